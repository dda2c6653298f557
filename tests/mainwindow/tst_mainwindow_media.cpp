// Media sources on the main window with real ffprobe and media generated
// at test time: drops and their refusals, the reference probe founding the
// sequence, the import queue (one file at a time, files changing under the
// probe), invalidation of a file rewritten in place, and moved media found
// again through the manifest when a project is reopened.  The import queue's
// own rules (job order, dropped answers, the probe cache) are tested on a
// fake host in tests/media/tst_media_import_queue.cpp.

#include "core/errors.h"
#include "core/json.h"
#include "export/export_road_controller.h"
#include "canvas/canvas_view.h"
#include "mainwindow/app.h"
#include "media/media.h"
#include "media/source_identity.h"
#include "media/source_relink.h"
#include "media/media_import_queue.h"
#include "media/relink_controller.h"
#include "runtime/perceived_metrics.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "support/test_time.h"
#include "timeline/timeline_widget.h"
#include "window_fixture.h"

#include <QApplication>
#include <QProcess>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QShortcut>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

using namespace velmora;

namespace {

// Answers every modal message box with its escape or default button and
// records "title|text".
class MediaBoxAnswerer : public QObject {
public:
    QStringList seen;
    MediaBoxAnswerer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box == last_) return;
            last_ = box;
            seen << box->windowTitle() + u'|' + box->text();
            QAbstractButton *button = box->escapeButton() ? box->escapeButton() : box->defaultButton();
            if (!button && !box->buttons().isEmpty()) button = box->buttons().first();
            if (button) QTimer::singleShot(0, button, [button] { button->click(); });
        });
        timer_.start();
    }

private:
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

QMimeData *mime_for(const QStringList &paths) {
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : paths) urls << QUrl::fromLocalFile(path);
    data->setUrls(urls);
    return data;
}

bool media_drop_on(MainWindow &w, const QStringList &paths) {
    std::unique_ptr<QMimeData> data(mime_for(paths));
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    w.dropEvent(&event);
    return event.isAccepted();
}

bool drag_accepted(MainWindow &w, const QStringList &paths) {
    std::unique_ptr<QMimeData> data(mime_for(paths));
    QDragEnterEvent event(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    event.setAccepted(false);
    w.dragEnterEvent(&event);
    return event.isAccepted();
}

QList<LayerState> clips_of(const MainWindow &w) {
    QList<LayerState> out;
    w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { out << runtime->state; });
    std::sort(out.begin(), out.end(), [](const LayerState &a, const LayerState &b) { return a.start_ms < b.start_ms; });
    return out;
}

void make_image(const QString &path, int width = 40, int height = 30) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

// The script is written by a child shell, never through a descriptor of
// this process: the window's workers fork while a test runs, and a child
// forked while the file was open for writing here would hold it open until
// its own exec, failing the script's start with "Text file busy".
QString write_probe_script(const QString &path, const QByteArray &body) {
    QProcess writer;
    writer.start(QStringLiteral("/bin/sh"),
                 {QStringLiteral("-c"), QStringLiteral("cat > \"$1\" && chmod 500 \"$1\""), QStringLiteral("sh"), path});
    if (!writer.waitForStarted(velmora::testing::scaled_ms(10000))) return {};
    writer.write("#!/bin/sh\n" + body + "\n");
    writer.closeWriteChannel();
    if (!writer.waitForFinished(velmora::testing::scaled_ms(10000)) || writer.exitCode() != 0) return {};
    return path;
}

QByteArray quoted(const QString &path) { return "'" + QFile::encodeName(path) + "'"; }

// Presses a key of the timeline panel the way its shortcut delivers it.
void press_shortcut(MainWindow &w, const QString &key) {
    for (QShortcut *shortcut : w.findChildren<QShortcut *>()) {
        if (shortcut->key() == QKeySequence(key)) {
            Q_EMIT shortcut->activated();
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no shortcut ") + key));
}

// The source findings of an export preflight over the whole sequence.
QStringList source_issues(MainWindow &w) {
    QTemporaryDir out;
    QStringList found;
    const ExportQueueItem item{QStringLiteral("job1"), 0, std::max<qint64>(1, w._project_state().project_duration_ms),
                               QStringLiteral("out.mp4")};
    for (const PreflightIssue &issue : w.export_road()->runner()->collect_preflight_issues(out.path(), {item}))
        if (issue.category == QStringLiteral("素材")) found << issue.summary;
    return found;
}

// The relink dialogs answered by the test: the recovery box's choice and
// the folder picked; messages and statuses are remembered, never shown.
class RelinkAnswers : public media::RelinkPrompts {
public:
    media::RecoveryChoice recovery = media::RecoveryChoice::Later;
    std::optional<QString> folder;
    QStringList recoveries;  // "title|text|enabled"
    QStringList messages;
    QStringList progress_titles;

    std::optional<QString> file;
    std::optional<QString> choose_file(const QString &, const QString &, const QString &) override { return file; }
    std::optional<QString> choose_folder(const QString &, const QString &) override { return folder; }
    void message(media::MessageLevel, const QString &title, const QString &text) override {
        messages << title + u'|' + text;
    }
    bool ask_yes_cancel(const QString &, const QString &) override { return false; }
    bool confirm_warnings(const QString &, const QString &, const QString &, const QString &, const QString &,
                          const QString &) override {
        return false;
    }
    media::RecoveryChoice offer_recovery(const QString &title, const QString &text, const QString &, const QString &,
                                         bool enabled) override {
        recoveries << title + u'|' + text + u'|' + (enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        return recovery;
    }
    void open_progress(media::RelinkProgress, const QString &title, const QString &, const QString &,
                       std::function<void()>) override {
        progress_titles << title;
    }
    void set_progress_text(media::RelinkProgress, const QString &) override {}
    void close_progress(media::RelinkProgress) override {}
};

}  // namespace

class TestMainWindowMedia : public QObject {
    Q_OBJECT

    // Per-user data, settings and logs of the windows; autosaves an earlier
    // window left are removed before each test.
    test::WindowHome window_home_;
    QTemporaryDir home_;
    std::unique_ptr<QTemporaryDir> work_;
    QString ffprobe_;
    QString video_;   // 1 s, 160x90 at 25 fps with audio
    QString video2_;  // 1 s, 160x90 at 25 fps, no audio

    QString work(const QString &name) const { return work_->filePath(name); }

    void prepare(MainWindow &w) {
        QVERIFY(QTest::qWaitFor([&] { return w._startup_trace.contains(QStringLiteral("_show_performance_status")); },
                                3000));
        if (!w._engines->ffprobe_path()) w._engines->set_ffprobe_path(ffprobe_);
        if (!w._engines->ffmpeg_path()) w._engines->set_ffmpeg_path(testing::find_program(QStringLiteral("ffmpeg")));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.isValid());
        QVERIFY(window_home_.valid());
        qputenv("HOME", home_.path().toUtf8());
        ffprobe_ = testing::find_program(QStringLiteral("ffprobe"));
        QVERIFY2(!ffprobe_.isEmpty(), "ffprobe is needed");
        video_ = home_.filePath(QStringLiteral("a.mp4"));
        video2_ = home_.filePath(QStringLiteral("b.mp4"));
        QVERIFY(testing::make_test_video(video_, 1.0, QStringLiteral("25"), 1));
        QVERIFY(testing::make_test_video(video2_, 1.0, QStringLiteral("25"), 0));
    }

    void init() {
        test::WindowHome::clear_settings();
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(work_->isValid());
    }

    void drag_enter_accepts_media_and_single_projects() {
        MainWindow w;
        prepare(w);
        QVERIFY(drag_accepted(w, {video_, work("x.png")}));
        QVERIFY(drag_accepted(w, {work("p.velprj")}));
        QVERIFY(!drag_accepted(w, {video_, work("notes.txt")}));
        QVERIFY(!drag_accepted(w, {}));
    }

    void three_images_found_a_still_sequence() {
        MainWindow w;
        prepare(w);
        QStringList images;
        for (int i = 0; i < 3; ++i) {
            images << work(QStringLiteral("i%1.png").arg(i));
            make_image(images.last());
        }
        QVERIFY(media_drop_on(w, images));
        QVERIFY(w.video_info.has_value());
        QVERIFY(!w.input_path);
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 3, 10000);
        const QList<LayerState> clips = clips_of(w);
        const qint64 still = w.default_still_duration_ms;
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(clips[i].kind, ClipKind::Image);
            QCOMPARE(clips[i].start_ms, i * still);
            QCOMPARE(clips[i].timeline_role, QStringLiteral("sequence"));
            QCOMPARE(clips[i].track_id, QStringLiteral("track_v1"));
        }
    }

    void legacy_project_drop_is_refused_with_a_warning() {
        MainWindow w;
        prepare(w);
        const QString legacy = work(QStringLiteral("old.nvproj"));
        QFile file(legacy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        MediaBoxAnswerer boxes;
        QVERIFY(media_drop_on(w, {legacy}));
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen.first().startsWith(QStringLiteral("旧プロジェクト形式|")));
        QVERIFY(!w.media_import->reference_probe_worker() && !w.video_info);
    }

    void audio_alone_is_refused() {
        MainWindow w;
        prepare(w);
        const QString audio = work(QStringLiteral("s.wav"));
        QVERIFY(testing::run_ffmpeg({"-f", "lavfi", "-i", "sine=duration=0.3", audio}));
        MediaBoxAnswerer boxes;
        QVERIFY(!media_drop_on(w, {audio}));
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen.first().startsWith(QStringLiteral("シーケンス未作成|")));
        QVERIFY(!w.video_info);
        QVERIFY(w.layers.isEmpty());
    }

    void folders_fifos_and_devices_are_refused() {
        MainWindow w;
        prepare(w);
        const QString folder = work(QStringLiteral("dir.mp4"));
        QVERIFY(QDir().mkdir(folder));
        const QString fifo = work(QStringLiteral("pipe.mp4"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!media_drop_on(w, {folder, fifo}));
        const QString message = w.statusBar()->currentMessage();
        QVERIFY2(message.contains(QStringLiteral("dir.mp4")) && message.contains(QStringLiteral("pipe.mp4")),
                 qPrintable(message));
        QVERIFY(!w.media_import->reference_probe_worker() && !w.video_info);
        MediaBoxAnswerer boxes;
        QVERIFY(!w.media_import->load_file(fifo));
        QCOMPARE(boxes.seen.size(), 1);
    }

    void video_founds_the_sequence_and_queued_files_follow() {
        MainWindow w;
        prepare(w);
        const QString image = work(QStringLiteral("still.png"));
        make_image(image);
        ExportSettingsDialog *dialog = w.export_road()->settings_dialog();
        QVERIFY(dialog);
        dialog->output_dir_edit->setText(work(QStringLiteral("elsewhere")));
        dialog->output_name_edit->setText(QStringLiteral("earlier.mp4"));
        QVERIFY(media_drop_on(w, {video_, video2_, image}));
        QVERIFY(w.media_import->reference_probe_worker());
        // While the reference is probed the output fields are named after it
        // and the summary says it is being analysed.
        QCOMPARE(dialog->output_dir_edit->text(), w._remembered_output_directory());
        QCOMPARE(dialog->output_name_edit->text(), QFileInfo(video_).completeBaseName() + QStringLiteral("_edited.mp4"));
        w._refresh_export_ui_summary();
        QCOMPARE(dialog->source_name_label->text(), QFileInfo(video_).fileName());
        QCOMPARE(dialog->source_info_label->text(), QStringLiteral("解析中…"));
        // Files dropped while the reference probe runs wait behind it as one
        // job; its image is skipped without a message.
        QVERIFY(media_drop_on(w, {video2_, image}));
        QCOMPARE(w.media_import->pending_jobs().size(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 4, 30000);
        QCOMPARE(w.input_path.value_or(QString()), QFileInfo(video_).canonicalFilePath());
        QCOMPARE(w._project_state().sequence_fps_num, 25);
        QCOMPARE(w._project_state().sequence_fps_den, 1);
        QCOMPARE(w._project_state().sequence_timecode_mode, QStringLiteral("NDF"));
        QCOMPARE(w._project_state().canvas_width, 160);
        QCOMPARE(w._project_state().canvas_height, 90);
        const QList<LayerState> clips = clips_of(w);
        QCOMPARE(clips[0].path.value_or(QString()), QFileInfo(video_).canonicalFilePath());
        QCOMPARE(clips[0].width, 160.0);
        QCOMPARE(clips[1].path.value_or(QString()), QFileInfo(video2_).canonicalFilePath());
        QCOMPARE(clips[1].start_ms, clips[0].end_ms);
        QCOMPARE(clips[2].kind, ClipKind::Image);  // the first drop's image, a sequence still
        QCOMPARE(clips[2].start_ms, clips[1].end_ms);
        QCOMPARE(clips[3].path.value_or(QString()), QFileInfo(video2_).canonicalFilePath());  // the second drop
        QCOMPARE(clips[3].start_ms, clips[2].end_ms);
        for (const LayerState &clip : clips) QCOMPARE(clip.timeline_role, QStringLiteral("sequence"));
        // Every probe went into the cache under its identity.
        QVERIFY(w.media_import->cached_probe_only(video2_, QStringLiteral("video")).has_value());
    }

    // Several videos dropped on the empty window: each appended clip moves
    // the playhead to its start, but while the import runs the paused
    // preview opens no source and makes no player (each open blocks the
    // window; each kept player holds its decoders' memory).  A heartbeat on
    // the window's thread watches the pool throughout.  Once the import is
    // done, the clip where the playhead rests is the one with a player and
    // shows its live frame there; playing from the start then runs through
    // every clip to the end as before.
    void dropped_videos_set_up_players_only_where_the_playhead_rests() {
        MainWindow w;
        prepare(w);
        w.show();
        const QString third = work(QStringLiteral("c.mp4"));
        QVERIFY(QFile::copy(video_, third));
        int beats = 0;
        int beats_importing = 0;
        qint64 made_while_importing = 0;
        int live_while_importing = 0;
        QTimer heartbeat;
        heartbeat.setInterval(5);
        connect(&heartbeat, &QTimer::timeout, [&] {
            ++beats;
            if (!w.media_import->import_busy()) return;
            ++beats_importing;
            made_while_importing = w._preview->counters().player_created_total;
            live_while_importing = std::max(live_while_importing, w._preview->preview_live_player_count());
        });
        heartbeat.start();
        QVERIFY(media_drop_on(w, {video_, video2_, third}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 3, 30000);
        QVERIFY(beats_importing > 0);
        QCOMPARE(made_while_importing, 0);
        QCOMPARE(live_while_importing, 0);

        const QList<LayerState> clips = clips_of(w);
        QCOMPARE(w.project_model()->project_position_ms(), clips[2].start_ms);
        const std::shared_ptr<LayerRuntime> resting = w.layers.value(clips[2].layer_id);
        QTRY_VERIFY_WITH_TIMEOUT(resting->player && resting->media_loaded && resting->item &&
                                     resting->item->has_live_video_frame(),
                                 20000);
        QVERIFY(std::abs(resting->player->position() - resting->state.source_in_ms) <= 40);
        QVERIFY(resting->item->is_visible());
        QVERIFY(!w.layers.value(clips[0].layer_id)->player);
        QVERIFY(!w.layers.value(clips[1].layer_id)->player);
        QCOMPARE(w._preview->counters().player_created_total, 1);
        QCOMPARE(w._preview->preview_live_player_count(), 1);

        // Playing from the start goes through every clip to the end.
        w.seek_to_position(0);
        QTRY_VERIFY_WITH_TIMEOUT(w.layers.value(clips[0].layer_id)->player, 20000);
        QSet<QString> played;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, [&] {
            for (const QString &id : w._preview->active_preview_ids().values()) {
                const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
                if (runtime && runtime->player && runtime->player->playbackState() == QMediaPlayer::PlayingState)
                    played.insert(id);
            }
        });
        watch.start();
        w._preview->toggle_playback();
        QVERIFY(w._preview->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!w._preview->playing(), 30000);
        QCOMPARE(w.project_model()->project_position_ms(), w._project_state().project_duration_ms);
        QCOMPARE(played, (QSet<QString>{clips[0].layer_id, clips[1].layer_id, clips[2].layer_id}));
        QVERIFY(beats > beats_importing);
    }

    // The first video alone founds the sequence: its clip is on the timeline
    // at once, selected, with the timeline spanning the sequence.
    void first_video_alone_is_on_the_timeline() {
        MainWindow w;
        prepare(w);
        QVERIFY(media_drop_on(w, {video_}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 30000);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(widget);
        QCOMPARE(widget->duration_ms, w._project_state().project_duration_ms);
        QVERIFY(w._project_state().project_duration_ms > 0);
        const QString id = clips_of(w).first().layer_id;
        QStringList on_timeline;
        for (const timeline::TrackPtr &track : widget->timeline_tracks)
            for (const timeline::ClipPtr &clip : track->clips) on_timeline << clip->layer_id;
        QCOMPARE(on_timeline, QStringList{id});
        QCOMPARE(widget->selected_layer_ids, QSet<QString>{id});
        QCOMPARE(w.project_model()->project_position_ms(), 0);
    }

    void tiny_source_is_scaled_to_the_smallest_canvas() {
        MainWindow w;
        prepare(w);
        const QString tiny = work(QStringLiteral("tiny.mp4"));
        QVERIFY(testing::run_ffmpeg({"-f", "lavfi", "-i", "testsrc2=size=32x32:rate=30000/1001:duration=0.5",
                                     "-c:v", "libx264", "-pix_fmt", "yuv420p", tiny}));
        QVERIFY(w.media_import->load_file(tiny));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 20000);
        QCOMPARE(w._project_state().canvas_width, 64);
        QCOMPARE(w._project_state().canvas_height, 64);
        QCOMPARE(w._project_state().sequence_fps_num, 30000);
        const LayerState clip = clips_of(w).first();
        QCOMPARE(clip.width, 64.0);
        QCOMPARE(clip.height, 64.0);
        QCOMPARE(w.media_import->references.saved_reference_media["width"].get<int>(), 32);
        // The canvas shown and the settings page take the founded size.
        QCOMPARE(w.sequence_page->canvas_width_spin->value(), 64);
        QCOMPARE(w.sequence_page->canvas_height_spin->value(), 64);
        if (canvas::CanvasView *quick = w._quick_canvas()) {
            QCOMPARE(quick->canvas_width, 64);
            QCOMPARE(quick->canvas_height, 64);
        }
    }

    void import_reprobes_a_file_changed_under_its_probe() {
        MainWindow w;
        prepare(w);
        QVERIFY(w.media_import->load_file(video_));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.video_info, 20000);
        // A stand-in ffprobe that rewrites the file before its first answer.
        const QString changing = work(QStringLiteral("changing.mp4"));
        QVERIFY(QFile::copy(video2_, changing));
        const QString marker = work(QStringLiteral("changed-once"));
        const QString counter = work(QStringLiteral("runs"));
        const QString script = write_probe_script(
            work(QStringLiteral("ffprobe-changing")),
            "echo run >> " + quoted(counter) + "\nif [ ! -e " + quoted(marker) + " ]; then touch " + quoted(marker) +
                "; cp " + quoted(video_) + " " + quoted(changing) + "; fi\nexec " + quoted(ffprobe_) + " \"$@\"");
        QVERIFY(!script.isEmpty());
        w._engines->set_ffprobe_path(script);
        w._add_paths_at_timeline_position({changing}, 0, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 2, 20000);
        QFile runs(counter);
        QVERIFY(runs.open(QIODevice::ReadOnly));
        // Two probes of one ffprobe run each, then, after the import, one
        // read of where the new content ends.
        QCOMPARE(runs.readAll().count('\n'), 3);
        // Imported from the new content: the copy of the video with audio.
        const LayerState imported = clips_of(w).last();
        QVERIFY(imported.audio_enabled);
    }

    void import_skips_a_file_deleted_under_its_probe() {
        // The stand-in probe is written before the window exists: a child
        // process the window forks while the script is still open for
        // writing would make running it fail with "Text file busy".
        const QString doomed = work(QStringLiteral("doomed.mp4"));
        const QString script = work(QStringLiteral("ffprobe-deleting"));
        {
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("#!/bin/sh\nrm -f '" + QFile::encodeName(doomed) + "'\nexec '" + QFile::encodeName(ffprobe_) +
                       "' \"$@\"\n");
        }
        QVERIFY(QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        MainWindow w;
        prepare(w);
        QVERIFY(w.media_import->load_file(video_));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.video_info, 20000);
        // The first clip's waveform and still are done first: their status
        // texts would otherwise replace the one looked at below.
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_and_assets_idle(*w.media_import), 30000);
        QVERIFY(QFile::copy(video2_, doomed));
        w._engines->set_ffprobe_path(script);
        w._add_paths_at_timeline_position({doomed}, 0, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import), 20000);
        QCOMPARE(w.layers.size(), 1);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("素材解析を省略しました：doomed.mp4 / 素材ファイルを読み込めません。"));
    }

    void reference_probe_retries_a_file_changed_under_it() {
        MainWindow w;
        prepare(w);
        const QString reference = work(QStringLiteral("ref.mp4"));
        QVERIFY(QFile::copy(video2_, reference));
        const QString marker = work(QStringLiteral("once"));
        const QString counter = work(QStringLiteral("count"));
        w._engines->set_ffprobe_path(write_probe_script(
            work(QStringLiteral("ffprobe-ref")),
            "echo run >> " + quoted(counter) + "\nif [ ! -e " + quoted(marker) + " ]; then touch " + quoted(marker) +
                "; cp " + quoted(video_) + " " + quoted(reference) + "; fi\nexec " + quoted(ffprobe_) + " \"$@\""));
        QVERIFY(w.media_import->load_file(reference));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 20000);
        QFile runs(counter);
        QVERIFY(runs.open(QIODevice::ReadOnly));
        // Two probes of one ffprobe run each, then, after the import, one
        // read of where the new content ends.
        QCOMPARE(runs.readAll().count('\n'), 3);
        QVERIFY(w.video_info->has_audio);  // the new content: the copy with audio
    }

    void reference_probe_failure_reports_the_waiting_files() {
        MainWindow w;
        prepare(w);
        const QString broken = work(QStringLiteral("broken.mp4"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        w._engines->set_ffprobe_path(write_probe_script(work(QStringLiteral("ffprobe-slow-fail")),
                                            "sleep 1\nexec " + quoted(ffprobe_) + " \"$@\""));
        MediaBoxAnswerer boxes;
        QVERIFY(w.media_import->load_file(broken));
        QVERIFY(media_drop_on(w, {video2_}));
        QTRY_VERIFY_WITH_TIMEOUT(!w.media_import->reference_probe_worker() && !boxes.seen.isEmpty(), 20000);
        QVERIFY(boxes.seen.first().startsWith(QStringLiteral("解析エラー|")));
        QVERIFY2(boxes.seen.first().endsWith(QStringLiteral("\n\n待機していた素材 1件も追加していません。")),
                 qPrintable(boxes.seen.first()));
        QVERIFY(!w.video_info);
        QCOMPARE(w.input_path.value_or(QString()), broken);
        QVERIFY(w.media_import->pending_jobs().isEmpty());
        QVERIFY(w.layers.isEmpty());
    }

    void cancelled_wait_skips_the_file_and_the_job_goes_on() {
        MainWindow w;
        prepare(w);
        QVERIFY(w.media_import->load_file(video_));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.video_info, 20000);
        const QString slow = work(QStringLiteral("slow.mp4"));
        QVERIFY(QFile::copy(video2_, slow));
        const QString marker = work(QStringLiteral("slow-once"));
        w._engines->set_ffprobe_path(write_probe_script(
            work(QStringLiteral("ffprobe-slow")),
            "if [ ! -e " + quoted(marker) + " ]; then touch " + quoted(marker) + "; exec sleep 60; fi\nexec " +
                quoted(ffprobe_) + " \"$@\""));
        w._add_paths_at_timeline_position({slow, video2_}, 0, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(w.media_import->media_probe_worker() && QFile::exists(marker), 10000);
        w.media_import->on_probe_waiting(w.media_import->media_probe_worker(), QStringLiteral("素材の読み込みに時間がかかっています。"));
        QVERIFY(w.media_import->media_probe_worker()->property("_velmora_wait_dialog").value<QObject *>());
        w.media_import->cancel_waiting_probe(w.media_import->media_probe_worker());
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("素材解析を省略しました：slow.mp4 / 素材の読み込みをキャンセルしました。"));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 2, 20000);
        QCOMPARE(clips_of(w).last().path.value_or(QString()), QFileInfo(video2_).canonicalFilePath());
    }

    void import_waits_while_edits_are_blocked() {
        MainWindow w;
        prepare(w);
        QVERIFY(w.media_import->load_file(video_));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.video_info, 20000);
        const QString started = work(QStringLiteral("probe-started"));
        w._engines->set_ffprobe_path(write_probe_script(work(QStringLiteral("ffprobe-late")),
                                            "touch " + quoted(started) + "\nsleep 1\nexec " + quoted(ffprobe_) + " \"$@\""));
        w._add_paths_at_timeline_position({video2_}, 0, std::nullopt);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(started), 10000);
        w._bulk_restore_in_progress = true;  // as during a long undo
        QTRY_VERIFY_WITH_TIMEOUT(w.media_import->media_probe_context().has_value() && !w.media_import->media_probe_worker(), 20000);
        QCOMPARE(w.layers.size(), 1);  // the probe is in; the clip waits for the edit to end
        QVERIFY(w.media_import->processing_job());
        w._bulk_restore_in_progress = false;
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 2, 20000);
    }

    // A file rewritten in place: its clips drop what they derived from the
    // old file, and playback (L included) and export preflight refuse until
    // the fresh probe of the new file is in; then both accept again by
    // themselves.
    void rewritten_source_is_probed_again_and_then_accepted() {
        MainWindow w;
        prepare(w);
        w.export_road()->set_message_answer([](int, const QString &, const QString &, int) { return 0; });
        const QString source = work(QStringLiteral("src.mp4"));
        QVERIFY(QFile::copy(video_, source));
        QVERIFY(w.media_import->load_file(source));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 20000);
        const QString id = w.layers.keys().first();
        std::shared_ptr<LayerRuntime> runtime = w.layers.at(id);
        QCOMPARE(runtime->video_info->audio_streams.size(), 1);
        runtime->thumbnail_cache_key = QStringLiteral("thumb");
        // The clip's own waveform key when its peaks were already read (the
        // wait above may outlast the waveform worker), so no entry of the
        // source is left under a key the clip no longer names.
        const QString wave_key = w.media_import->waveforms.layer_keys.value(id, QStringLiteral("wave"));
        w.media_import->waveforms.layer_keys.insert(id, wave_key);
        w.media_import->waveforms.cache.insert(wave_key, media::WaveformPeaks{QByteArray("\x10"), 40, 25});
        media::WaveformJob job;
        job.layer_id = id;
        job.key = wave_key;
        w.media_import->waveforms.queue.append(job);
        QVERIFY(w.media_import->cached_probe_only(source, QStringLiteral("video")));
        QVERIFY(!w.media_import->playback_blocked_by_changed_sources());
        QVERIFY(source_issues(w).isEmpty());

        // Rewritten in place by ffmpeg: a longer clip without sound, at the
        // same path.
        QString error;
        QVERIFY2(testing::make_test_video(source, 2.0, QStringLiteral("25"), 0, &error), qPrintable(error));
        struct timespec times[2] = {{0, UTIME_NOW}, {1900000000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0);
        QVERIFY(w.media_import->playback_blocked_by_changed_sources());
        const QString refusal = QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度再生してください。");
        QCOMPARE(w.statusBar()->currentMessage(), refusal);
        QVERIFY(!runtime->video_info);
        QVERIFY(!runtime->thumbnail_cache_key);
        QVERIFY(!w.media_import->waveforms.layer_keys.contains(id));
        QVERIFY(w.media_import->waveforms.cache.isEmpty());
        QVERIFY(w.media_import->waveforms.queue.isEmpty());
        QVERIFY(w._runtime_source_refresh_pending(*runtime));
        QVERIFY(!w.media_import->cached_probe_only(source, QStringLiteral("video")));
        // L asks for a start at 2x: refused, the transport stays paused at 1x.
        press_shortcut(w, QStringLiteral("L"));
        QVERIFY(!w._preview->playing());
        QCOMPARE(w._preview->transport_playback_rate(), 1.0);
        QCOMPARE(w.transport_bar->transport_rate_label->text(), QStringLiteral("1×"));
        QCOMPARE(w.statusBar()->currentMessage(), refusal);
        QVERIFY(source_issues(w).contains(
            QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度書き出してください。")));

        // The fresh probe of the new file arrives without any help.
        QTRY_VERIFY_WITH_TIMEOUT(runtime->video_info.has_value() && w._pending_restore_probe_source_names().isEmpty(),
                                 30000);
        QVERIFY(runtime->video_info->audio_streams.isEmpty());
        QVERIFY(std::abs(runtime->video_info->duration_ms - 2000) <= 100);
        QCOMPARE(runtime->state.source_duration_ms, runtime->video_info->duration_ms);
        QVERIFY(!w._runtime_source_refresh_pending(*runtime));
        QVERIFY(w.media_import->cached_probe_only(source, QStringLiteral("video")));
        QVERIFY(source_issues(w).isEmpty());
        QVERIFY(!w.media_import->playback_blocked_by_changed_sources());
        press_shortcut(w, QStringLiteral("L"));
        QVERIFY(w._preview->playing());
        QCOMPARE(w._preview->transport_playback_rate(), 2.0);
        w._pause_project_playback();
    }

    // A video rewritten in place while its loaded player sits under the
    // playhead: that player, which decoded the old file, is unloaded and
    // destroyed; no new one is made while the file awaits its fresh probe;
    // afterwards the clip gets a new player that reads the new file.
    void replaced_video_unloads_its_player_and_loads_the_new_file() {
        MainWindow w;
        prepare(w);
        w.show();
        const QString source = work(QStringLiteral("replaced.mp4"));
        QVERIFY(QFile::copy(video_, source));
        QVERIFY(w.media_import->load_file(source));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 20000);
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(w.layers.keys().first());
        QTRY_VERIFY_WITH_TIMEOUT(runtime->player && runtime->media_loaded &&
                                     std::abs(runtime->player->duration() - 1000) <= 100,
                                 20000);
        const QPointer<QMediaPlayer> old_player = runtime->player;
        const std::uint64_t old_serial = runtime->player_serial;
        const PreviewCounters before = w._preview->counters();

        QString error;
        QVERIFY2(testing::make_test_video(source, 2.0, QStringLiteral("25"), 0, &error), qPrintable(error));
        struct timespec times[2] = {{0, UTIME_NOW}, {1900000000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(source).constData(), times, 0);
        QVERIFY(w.media_import->playback_blocked_by_changed_sources());
        QVERIFY(!runtime->media_loaded);
        QVERIFY(w._runtime_source_refresh_pending(*runtime));
        // The old player goes through the unload queue and is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(old_player.isNull() &&
                                     w._preview->counters().player_destroyed_total == before.player_destroyed_total + 1,
                                 20000);
        // A pass while the probe is pending makes no player for the clip.
        if (w._runtime_source_refresh_pending(*runtime)) {
            w._sync_overlay_players(w.project_model()->project_position_ms(), true);
            QVERIFY(!runtime->player);
        }

        QTRY_VERIFY_WITH_TIMEOUT(!w._runtime_source_refresh_pending(*runtime) && runtime->player &&
                                     runtime->media_loaded && std::abs(runtime->player->duration() - 2000) <= 100,
                                 30000);
        QVERIFY(runtime->player_serial != old_serial);
        QCOMPARE(runtime->player->source(), QUrl::fromLocalFile(*runtime->state.path));
        QCOMPARE(w._preview->counters().player_created_total, before.player_created_total + 1);
        QCOMPARE(w._preview->preview_live_player_count(), 1);
    }

    // An image rewritten in place with another picture: the canvas shows the
    // new picture (what an export reads), not the one it loaded before.
    // The table and timeline patches are timed under the operation's name.
    void image_replaced_in_place_is_shown_anew() {
        // The performance monitor runs, so that the patches' timings are kept.
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        QVERIFY(w._diagnostics->enabled());
        prepare(w);
        w.layout_view->right_tabs->setCurrentIndex(w.workspace->right_tab_index(QStringLiteral("layer")));
        const QString image = work(QStringLiteral("swap.png"));
        make_image(image, 40, 30);
        QVERIFY(media_drop_on(w, {image}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 10000);
        const std::shared_ptr<LayerRuntime> runtime = w.layers.begin()->second;
        if (!runtime->item) w._materialize_canvas_item(*runtime);
        QVERIFY(runtime->item);
        QCOMPARE(runtime->item->source_size(), QSizeF(40, 30));
        QVERIFY(w.media_import->refresh_project_source_identities().isEmpty());

        make_image(image, 64, 48);
        struct timespec times[2] = {{0, UTIME_NOW}, {1900000000, 0}};
        ::utimensat(AT_FDCWD, QFile::encodeName(image).constData(), times, 0);
        const QString canonical = w.media_import->canonical_media_path(image);
        QCOMPARE(w.media_import->refresh_project_source_identities(), QStringList{canonical});
        QCOMPARE(runtime->item->source_size(), QSizeF(64, 48));
        QVERIFY(!w.media_import->references.forced_offline_paths.contains(canonical));
        QVERIFY(!runtime->offline);
        const PerceivedPerformanceMetrics &metrics = w._diagnostics->metrics();
        QVERIFY(metrics.operation_ms(QStringLiteral("source-replaced-layer-model")));
        QVERIFY(metrics.operation_ms(QStringLiteral("source-replaced-timeline")));
        QVERIFY(!metrics.operation_ms(QStringLiteral("source-replaced-ui-patch")));
    }

    void image_replaced_by_an_unreadable_file_goes_offline_and_is_reported_once() {
        MainWindow w;
        prepare(w);
        const QString image = work(QStringLiteral("pic.png"));
        make_image(image);
        QVERIFY(media_drop_on(w, {image}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 10000);
        QVERIFY(w.media_import->refresh_project_source_identities().isEmpty());
        QFile file(image);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture any more");
        file.close();
        const QString canonical = w.media_import->canonical_media_path(image);
        QCOMPARE(w.media_import->refresh_project_source_identities(), QStringList{canonical});
        QVERIFY(w.media_import->references.forced_offline_paths.contains(canonical));
        QVERIFY(w.media_import->refresh_project_source_identities().isEmpty());  // reported once
        QCOMPARE(w._refresh_project_missing_sources(), QStringList{image});
        QVERIFY(w.layers.begin()->second->offline);
    }

    void moved_project_finds_its_media_through_the_manifest() {
        const QString folder = work(QStringLiteral("project"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/media")));
        const QString media = folder + QStringLiteral("/media/clip.mp4");
        QVERIFY(QFile::copy(video_, media));
        const QString document = folder + QStringLiteral("/p.velprj");
        {
            MainWindow w;
            prepare(w);
            QVERIFY(w.media_import->load_file(media));
            QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 20000);
            w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(document); };
            QVERIFY(w.document()->save_project(false, true));
            QTRY_VERIFY_WITH_TIMEOUT(!w.document()->project_save_worker(), 10000);
            QVERIFY(!w.media_import->references.reference_source_id.isEmpty());
            QCOMPARE(int(w.media_import->references.manifest.size()), 1);
        }
        const QString moved = work(QStringLiteral("moved"));
        QVERIFY(QDir().rename(folder, moved));
        MainWindow other;
        prepare(other);
        QVERIFY(other._project_load()->load_from_path(moved + QStringLiteral("/p.velprj"), false));
        QTRY_VERIFY_WITH_TIMEOUT(!other.document()->loading_project() && !other.media_import->reference_probe_worker(), 20000);
        const QString found = moved + QStringLiteral("/media/clip.mp4");
        QCOMPARE(other.input_path.value_or(QString()), found);
        QCOMPARE(clips_of(other).first().path.value_or(QString()), found);
        QVERIFY(other._refresh_project_missing_sources().isEmpty());
        const Json &record = other.media_import->references.manifest.begin().value();
        QCOMPARE(json_qstring(record["absolute_path"]), found);
        QCOMPARE(record["manual_replacement"].get<bool>(), true);
        QVERIFY(other.media_import->references.manual_relink_changed_sources.contains(
            media::case_normalized(found) + QStringLiteral("\nvideo")));
    }

    // A saved project reopens with its clips at once, from the saved clip
    // (the source's background probe is held back here to look at that
    // state); the probe then makes the clip exact, and the clip's waveform
    // reaches the timeline.
    void reopened_project_shows_clips_at_once_then_exact_with_waveform() {
        const QString reference = work(QStringLiteral("ref.mp4"));
        const QString sound = work(QStringLiteral("sound.mp4"));
        QVERIFY(QFile::copy(video2_, reference));
        QVERIFY(QFile::copy(video_, sound));
        const QString document = work(QStringLiteral("reopen.velprj"));
        QString sound_id;
        {
            MainWindow w;
            prepare(w);
            QVERIFY(media_drop_on(w, {reference, sound}));
            QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 2, 30000);
            sound_id = clips_of(w)[1].layer_id;
            w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(document); };
            QVERIFY(w.document()->save_project(false, true));
            QTRY_VERIFY_WITH_TIMEOUT(!w.document()->project_save_worker(), 10000);
        }
        MainWindow other;
        prepare(other);
        QList<QPointer<QThread>> held;
        other.media_import->set_worker_starter([&](QThread *worker) {
            auto *probe = qobject_cast<media::MediaProbeWorker *>(worker);
            if (probe && other.media_import->restore_probes.worker == worker) held << worker;
            else worker->start();
        });
        QVERIFY(other._project_load()->load_from_path(document, false));
        QTRY_VERIFY_WITH_TIMEOUT(!other.document()->loading_project() && !other.media_import->reference_probe_worker() &&
                                     other.layers.contains(sound_id),
                                 20000);
        const QString canonical = other.media_import->canonical_media_path(sound);
        // Both sources wait for their probe (the reference's and the sound
        // clip's); the first is held unstarted.
        QTRY_VERIFY_WITH_TIMEOUT(other.media_import->restore_probes.worker &&
                                     held.contains(other.media_import->restore_probes.worker),
                                 10000);
        QVERIFY(other.media_import->restore_probe_pending(canonical, QStringLiteral("video")));
        const std::shared_ptr<LayerRuntime> runtime = other.layers.value(sound_id);
        QVERIFY(runtime->video_info);
        QVERIFY(!runtime->offline);
        QCOMPARE(runtime->video_info->audio_streams.size(), 1);
        QVERIFY(runtime->video_info->audio_streams[0].codec.isEmpty());  // the placeholder's
        QCOMPARE(runtime->state.source_duration_ms, 1000);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(other.timeline.data());
        QVERIFY(widget);
        QVERIFY(widget->_all_clip_records().contains(sound_id));
        QVERIFY(widget->_all_clip_records().value(sound_id).clip->waveform.empty());
        QVERIFY(other.media_import->waveforms.layer_keys.value(sound_id).isEmpty());  // waits for its probe

        other.media_import->set_worker_starter([](QThread *worker) { worker->start(); });
        other.media_import->restore_probes.worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(!other.media_import->restore_probe_pending(canonical, QStringLiteral("video")), 20000);
        QVERIFY(!runtime->video_info->audio_streams[0].codec.isEmpty());
        QCOMPARE(runtime->video_info->width, 160);
        QCOMPARE(other.media_import->restore_probes.failed_total, 0);
        QTRY_VERIFY_WITH_TIMEOUT(!widget->_all_clip_records().value(sound_id).clip->waveform.empty(), 30000);
        QCOMPARE(widget->_all_clip_records().value(sound_id).clip->waveform_key,
                 other.media_import->waveforms.layer_keys.value(sound_id));
        // The metadata is no undo step.
        QVERIFY(!other.undo_action->isEnabled());
    }

    // A restore-time probe's result repairs an untouched clip that spans a
    // saved full-source duration; a trimmed or retimed clip only takes the
    // new source duration.  Spans are rounded halves to even.  The repair
    // is no undo step.
    void restore_probe_repairs_untouched_full_source_clips_data() {
        QTest::addColumn<QList<qint64>>("saved");  // start, end, in, out, source duration
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("probed_ms");
        QTest::addColumn<QList<qint64>>("expected");  // end, in, out, source duration
        QTest::newRow("full source") << QList<qint64>{200, 700, 0, 500, 500} << 1.0 << qint64(600)
                                     << QList<qint64>{800, 0, 600, 600};
        QTest::newRow("trimmed in point") << QList<qint64>{200, 700, 50, 500, 500} << 1.0 << qint64(600)
                                          << QList<qint64>{700, 50, 500, 600};
        QTest::newRow("rate 2") << QList<qint64>{0, 5000, 0, 10000, 10000} << 2.0 << qint64(9000)
                                << QList<qint64>{4500, 0, 9000, 9000};
        // 1002 / 4 = 250.5 rounds to 250.
        QTest::newRow("rate 4, span 250") << QList<qint64>{0, 250, 0, 1002, 1002} << 4.0 << qint64(2000)
                                          << QList<qint64>{500, 0, 2000, 2000};
        QTest::newRow("rate 4, span 251") << QList<qint64>{0, 251, 0, 1002, 1002} << 4.0 << qint64(2000)
                                          << QList<qint64>{251, 0, 1002, 2000};
    }
    void restore_probe_repairs_untouched_full_source_clips() {
        QFETCH(QList<qint64>, saved);
        QFETCH(double, rate);
        QFETCH(qint64, probed_ms);
        QFETCH(QList<qint64>, expected);
        MainWindow w;
        prepare(w);
        QVERIFY(media_drop_on(w, {video2_}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 30000);
        const QString source = work(QStringLiteral("saved.wav"));
        {
            QFile written(source);
            QVERIFY(written.open(QIODevice::WriteOnly));
            written.write("sound");
        }
        LayerState state;
        state.layer_id = QStringLiteral("aaaaaaaaaa");
        state.kind = ClipKind::Audio;
        state.path = source;
        state.track_id = clips_of(w)[0].track_id;
        state.start_ms = saved[0];
        state.end_ms = saved[1];
        state.source_in_ms = saved[2];
        state.source_out_ms = saved[3];
        state.source_duration_ms = saved[4];
        state.playback_rate = rate;
        // The clip joins the project with a bare runtime, as a restore road
        // hands over the runtimes it made: its source is never probed here.
        ProjectState next = w._project_state();
        next.layers.insert_or_assign(state.layer_id, state);
        w._apply_project_state(std::move(next), {{state.layer_id, std::make_shared<LayerRuntime>()}});
        w._reset_history();
        QVERIFY(!w.undo_action->isEnabled());

        QList<QPointer<QThread>> held;
        w.media_import->set_worker_starter([&](QThread *worker) { held << worker; });
        w.media_import->queue_restore_source_probe(source, QStringLiteral("audio"), true);
        QTRY_COMPARE(held.size(), 1);
        auto *probe = qobject_cast<media::MediaProbeWorker *>(held.first().data());
        QVERIFY(probe);
        VideoInfo info;
        info.duration_ms = probed_ms;
        Q_EMIT probe->succeeded(probe->token(), probe->kind(), info);
        w.media_import->on_restore_probe_finished(probe);
        const LayerState &now = w.layers.value(state.layer_id)->state;
        QCOMPARE(now.start_ms, saved[0]);
        QCOMPARE(now.end_ms, expected[0]);
        QCOMPARE(now.source_in_ms, expected[1]);
        QCOMPARE(now.source_out_ms, expected[2]);
        QCOMPARE(now.source_duration_ms, expected[3]);
        QVERIFY(!w.undo_action->isEnabled());
    }

    // An imported video clip shows the still of its source-in point on its
    // canvas item and names the JPEG in its timeline record.  During
    // playback no thumbnail worker starts: a still that vanished is made
    // again only once playback is paused.
    void imported_video_shows_its_still_and_playback_holds_thumbnails() {
        // Long enough that playback is still running when the test looks.
        const QString longer = work(QStringLiteral("long.mp4"));
        QVERIFY(testing::make_test_video(longer, 30.0, QStringLiteral("25"), 0));
        MainWindow w;
        prepare(w);
        w.show();
        QVERIFY(media_drop_on(w, {longer}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 30000);
        const QString id = clips_of(w)[0].layer_id;
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(widget);
        auto shown_path = [&] { return widget->_all_clip_records().value(id).clip->thumbnail_path; };
        auto is_jpeg = [](const QString &path) {
            QFile file(path);
            return file.open(QIODevice::ReadOnly) && file.read(2) == QByteArray("\xff\xd8", 2);
        };
        QTRY_VERIFY_WITH_TIMEOUT(!shown_path().isEmpty(), 30000);
        const QString first = shown_path();
        QVERIFY2(is_jpeg(first), qPrintable(first));
        QVERIFY(runtime->thumbnail_cache_key);
        QCOMPARE(w.media_import->thumbnails.cache.value(*runtime->thumbnail_cache_key), first);
        QVERIFY(runtime->item && runtime->item->has_thumbnail_source());  // under the playhead: bound
        QVERIFY(w.media_import->thumbnails.bound_layer_ids.contains(id));
        QTRY_VERIFY_WITH_TIMEOUT(w.media_import->thumbnails.workers.isEmpty(), 30000);
        const std::int64_t started = w.media_import->thumbnail_jobs_started();
        QCOMPARE(started, 1);

        // Play with the space bar; the still vanishes behind the program's
        // back and the view changes (zoom key): nothing is made meanwhile.
        w.timeline->setFocusPolicy(Qt::StrongFocus);
        w.activateWindow();
        w.timeline->setFocus();
        QTRY_VERIFY(w.timeline->hasFocus());
        QTest::keyClick(w.timeline, Qt::Key_Space);
        QVERIFY(w._preview->playing());
        QVERIFY(QFile::remove(first));
        const std::int64_t views = w.media_import->thumbnails.view_generation;
        QTest::keyClick(w.timeline, Qt::Key_Equal);
        QTRY_VERIFY_WITH_TIMEOUT(w.media_import->thumbnails.view_generation > views, 10000);
        QVERIFY(w._preview->playing());
        QVERIFY(!runtime->thumbnail_cache_key);  // the binding refresh forgot the vanished file
        QVERIFY(w.media_import->thumbnails.workers.isEmpty());
        QCOMPARE(w.media_import->thumbnail_jobs_started(), started);

        // Pausing asks for the missing still: a new JPEG, bound and shown.
        QTest::keyClick(w.timeline, Qt::Key_Space);
        QVERIFY(!w._preview->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!shown_path().isEmpty() && shown_path() != first, 30000);
        QVERIFY2(is_jpeg(shown_path()), qPrintable(shown_path()));
        QCOMPARE(w.media_import->thumbnail_jobs_started(), started + 1);
        QVERIFY(runtime->item && runtime->item->has_thumbnail_source());
    }

    // A dropped clip with sound shows its waveform on the timeline, and the
    // waveform scale selector changes how tall it is drawn.
    void timeline_shows_waveform_and_follows_scale_selector() {
        MainWindow w;
        prepare(w);
        w.resize(1400, 900);
        w.show();
        QVERIFY(media_drop_on(w, {video_}));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 30000);
        const QString id = clips_of(w)[0].layer_id;
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(widget);
        QTRY_VERIFY_WITH_TIMEOUT(widget->_all_clip_records().contains(id) &&
                                     !widget->_all_clip_records().value(id).clip->waveform.empty(),
                                 30000);
        QTRY_VERIFY(widget->isVisible() && widget->width() > 400);
        const timeline::ClipRecord record = widget->_all_clip_records().value(id);
        const QRectF r = widget->_clip_rect(record.row, *record.clip);
        const int x = int(r.left() + r.width() * 0.5);
        const int centre_y = int(r.center().y());
        const int high_y = int(r.center().y() - (r.height() - 6.0) / 2.0 * 0.55);
        const QImage before = widget->grab().toImage();
        QVERIFY2(before.pixelColor(x, centre_y).lightness() > before.pixelColor(x, high_y).lightness() + 40,
                 qPrintable(before.pixelColor(x, centre_y).name() + u' ' + before.pixelColor(x, high_y).name()));

        QCOMPARE(w.timeline_panel->waveform_scale_combo->currentIndex(), 1);
        w.timeline_panel->waveform_scale_combo->setCurrentIndex(3);
        QCOMPARE(widget->amplitude_scale, 8.0);
        const QImage after = widget->grab().toImage();
        QVERIFY2(after.pixelColor(x, high_y).lightness() > before.pixelColor(x, high_y).lightness() + 40,
                 qPrintable(after.pixelColor(x, high_y).name() + u' ' + before.pixelColor(x, high_y).name()));
    }

    // A saved project whose sound source was moved away reopens with the
    // clip offline and offers recovery; a search of the chosen folder
    // relinks it, the clip gets its waveform back, and one undo step
    // "素材を再リンク" restores the old path.
    void moved_source_is_recovered_by_a_folder_search_and_undone_in_one_step() {
        const QString reference = work(QStringLiteral("ref.mp4"));
        const QString sound = work(QStringLiteral("sound.mp4"));
        QVERIFY(QFile::copy(video2_, reference));
        QVERIFY(QFile::copy(video_, sound));
        const QString document = work(QStringLiteral("recover.velprj"));
        QString sound_id;
        {
            MainWindow w;
            prepare(w);
            QVERIFY(media_drop_on(w, {reference, sound}));
            QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 2, 30000);
            sound_id = clips_of(w)[1].layer_id;
            w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(document); };
            QVERIFY(w.document()->save_project(false, true));
            QTRY_VERIFY_WITH_TIMEOUT(!w.document()->project_save_worker(), 10000);
        }
        const QString stash = work(QStringLiteral("stash"));
        QVERIFY(QDir().mkpath(stash + QStringLiteral("/deeper")));
        const QString moved = stash + QStringLiteral("/deeper/sound.mp4");
        QVERIFY(QFile::rename(sound, moved));

        RelinkAnswers answers;  // outlives the window that holds it
        answers.recovery = media::RecoveryChoice::OtherFolder;
        answers.folder = stash;
        MainWindow other;
        prepare(other);
        other._relink->set_prompts(answers);
        QVERIFY(other._project_load()->load_from_path(document, false));
        QTRY_VERIFY_WITH_TIMEOUT(!answers.messages.isEmpty(), 30000);
        QCOMPARE(answers.recoveries,
                 QStringList{QStringLiteral("オフライン素材を復旧|1素材（1クリップ）が見つかりません。|enabled")});
        QCOMPARE(answers.progress_titles, QStringList{QStringLiteral("オフライン素材を検索")});
        QVERIFY2(answers.messages.first().startsWith(
                     QStringLiteral("素材の再リンク|ファイルが見つかったため、1素材（1クリップ）を再リンクしました。")),
                 qPrintable(answers.messages.first()));
        const std::shared_ptr<LayerRuntime> runtime = other.layers.value(sound_id);
        QVERIFY(runtime);
        QCOMPARE(runtime->state.path.value_or(QString()), moved);
        QVERIFY(!runtime->offline);
        QVERIFY(other._refresh_project_missing_sources().isEmpty());
        QCOMPARE(other.undo_action->text(), QStringLiteral("元に戻す：オフライン素材を一括再リンク"));
        // The relinked clip is probed again and its waveform reaches the timeline.
        auto *widget = qobject_cast<timeline::TimelineWidget *>(other.timeline.data());
        QVERIFY(widget);
        QTRY_VERIFY_WITH_TIMEOUT(!widget->_all_clip_records().value(sound_id).clip->waveform.empty(), 30000);
        QVERIFY(!runtime->video_info->audio_streams.isEmpty());
        QVERIFY(!runtime->video_info->audio_streams[0].codec.isEmpty());

        other.undo_action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(other.layers.value(sound_id) &&
                                     other.layers.value(sound_id)->state.path.value_or(QString()) == sound,
                                 10000);
        QCOMPARE(other._refresh_project_missing_sources(), QStringList{sound});
        QVERIFY(other.layers.value(sound_id)->offline);

        // By hand now: the candidate is probed, matches the old source and
        // is relinked as one step "素材を再リンク".
        answers.file = moved;
        other._follow_selection(sound_id, other._project_state().selected_layer_ids);
        other._relink->relink_selected_offline_source();
        QTRY_VERIFY_WITH_TIMEOUT(answers.messages.size() == 2, 20000);
        QCOMPARE(answers.messages.last(), QStringLiteral("素材の再リンク|1素材（1クリップ）を再リンクしました。"));
        QCOMPARE(answers.progress_titles.last(), QStringLiteral("再リンク候補を確認"));
        QCOMPARE(other.layers.value(sound_id)->state.path.value_or(QString()), moved);
        QCOMPARE(other.undo_action->text(), QStringLiteral("元に戻す：素材を再リンク"));
        other.undo_action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(other.layers.value(sound_id)->state.path.value_or(QString()) == sound, 10000);
    }

    // The menu's manual relink refuses a clip that is online, through the
    // same dialogs.
    void manual_relink_of_an_online_clip_is_refused() {
        RelinkAnswers answers;
        MainWindow w;
        prepare(w);
        w._relink->set_prompts(answers);
        const QString reference = work(QStringLiteral("online.mp4"));
        QVERIFY(QFile::copy(video2_, reference));
        QVERIFY(w.media_import->load_file(reference));
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w.media_import) && w.layers.size() == 1, 20000);
        w._follow_selection(clips_of(w).first().layer_id, w._project_state().selected_layer_ids);
        w._relink->relink_selected_offline_source();
        QCOMPARE(answers.messages, QStringList{QStringLiteral("素材の再リンク|選択した素材は現在オンラインです。")});
        w._relink->search_and_relink_offline_sources();
        QCOMPARE(answers.messages.last(),
                 QStringLiteral("オフライン素材を検索|オフライン素材はありません。素材ファイルはすべてリンク済みです。"));
    }

    void missing_sources_and_offline_flags() {
        MainWindow w;
        prepare(w);
        auto add = [&](const QString &id, ClipKind kind, const std::optional<QString> &path) {
            LayerState clip;
            clip.layer_id = id;
            clip.kind = kind;
            clip.path = path;
            ProjectState next = w._project_state();
            next.layers.insert_or_assign(id, clip);
            w._apply_project_state(std::move(next), {{id, std::make_shared<LayerRuntime>()}});
        };
        add(QStringLiteral("a"), ClipKind::Video, video_);
        add(QStringLiteral("b"), ClipKind::Audio, work(QStringLiteral("gone.wav")));
        add(QStringLiteral("t"), ClipKind::Text, std::nullopt);
        QCOMPARE(w._refresh_project_missing_sources(), QStringList{work(QStringLiteral("gone.wav"))});
        QVERIFY(!w.layers.at(QStringLiteral("a"))->offline);
        QVERIFY(w.layers.at(QStringLiteral("b"))->offline);
        QVERIFY(!w.layers.at(QStringLiteral("t"))->offline);
        w.media_import->references.forced_offline_paths.insert(video_);
        QCOMPARE(w._refresh_project_missing_sources().size(), 2);
        QVERIFY(w.layers.at(QStringLiteral("a"))->offline);
        LayerState text = w.layers.at(QStringLiteral("t"))->state;
        QCOMPARE(w._ensure_state_source_reference_id(text), QString());
        const Json descriptors = w.media_import->source_descriptors(true);
        QCOMPARE(int(descriptors.size()), 2);
        QCOMPARE(w.media_import->source_reference_groups().size(), 2);
        QCOMPARE(w.media_import->source_reference_groups(true).size(), 2);
        w.layers.at(QStringLiteral("a"))->offline = false;
        // The group is named by the id the clip has or would be given; the
        // grouping writes no clip record, so every runtime still holds
        // exactly the model's clip.
        const LayerState &offline = w._project_state().layers.at(QStringLiteral("b"));
        const QString wanted = media::ensured_reference_id(
            {offline.layer_id, offline.kind, offline.path.value_or(QString()), offline.source_reference_id, false});
        QVERIFY(!wanted.isEmpty());
        QCOMPARE(w.media_import->source_reference_groups(true).keys(), QList<QString>{wanted});
        QCOMPARE(test::runtime_differences(w), QStringList());
    }
};

QTEST_MAIN(TestMainWindowMedia)
#include "tst_mainwindow_media.moc"
