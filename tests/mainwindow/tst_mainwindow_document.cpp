// Project documents on the main window: Save and Save As, New, Open with
// its rollback, autosave and crash recovery, under the offscreen platform
// with real files, real workers and (where ffprobe exists) a real probe.

#include "document/autosave.h"
#include "export/export_road_controller.h"
#include "core/errors.h"
#include "history/history_diff.h"
#include "document/project_document.h"
#include "document/project_save.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "history/history_controller.h"
#include "document/project_load.h"
#include "support/modal_guard.h"
#include "support/test_support.h"
#include "window_fixture.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_widget.h"
#include "media/media_import_queue.h"
#include "canvas/canvas_items_controller.h"
#include "playback/preview_controller.h"
#include "shell/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSemaphore>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <unistd.h>

using namespace velmora;

namespace {

// Answers every modal message box that opens: records what it said and
// clicks the button named by `answer` (by its text), else the escape
// button, else the default one.
class ModalAnswerer : public QObject {
public:
    QStringList seen;  // "title|text|informative text"
    QString answer;
    std::optional<QMessageBox::StandardButton> standard_answer;

    ModalAnswerer() {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
        timer_.start();
    }

private:
    void poll() {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || box == last_) return;
        last_ = box;
        seen << box->windowTitle() + u'|' + box->text() + u'|' + box->informativeText();
        QAbstractButton *chosen = nullptr;
        if (standard_answer) chosen = box->button(*standard_answer);
        for (QAbstractButton *button : box->buttons()) {
            if (!chosen && !answer.isEmpty() && button->text() == answer) chosen = button;
        }
        if (!chosen) chosen = box->escapeButton();
        if (!chosen) chosen = box->defaultButton();
        if (!chosen && !box->buttons().isEmpty()) chosen = box->buttons().first();
        if (chosen) QTimer::singleShot(0, chosen, [chosen] { chosen->click(); });
    }
    QTimer timer_;
    QPointer<QMessageBox> last_;
};

// Makes the full rebuild of a load fail on a clip named "hostile", which
// the document validation lets through: the road of a document that cannot
// be applied.  Every other clip goes through the real rebuild.
void fail_rebuild_of_hostile_clips(MainWindow &w) {
    w.document()->document_snapshot_restore = [&w](const Json &snapshot, const QSet<QString> &offline, bool migrate) {
        for (const Json &item : snapshot.value("layers", Json::array())) {
            if (item.value("name", std::string()) == "hostile") throw RuntimeError(QStringLiteral("クリップを復元できません。"));
        }
        return w._restore_snapshot(snapshot, offline, migrate);
    };
}

// The fixtures hand their tracks and clips to the project model as a load
// does: the runtimes and views follow, and a save reads them from there.
void add_document_track(MainWindow &w, const QString &id) {
    test::load_change(w, [&](ProjectState &state) {
        TrackState track;
        track.track_id = id;
        track.name = id;
        state.tracks.insert_or_assign(id, track);
    });
}

// A one-second clip on the first track; `more` changes it before the model
// takes it.
void add_document_clip(MainWindow &w, const QString &id, const QString &name, ClipKind kind = ClipKind::Text,
                       const QString &path = {}, const std::function<void(LayerState &)> &more = {}) {
    test::load_change(w, [&](ProjectState &state) {
        LayerState clip;
        clip.layer_id = id;
        clip.name = name;
        clip.kind = kind;
        if (!path.isEmpty()) clip.path = path;
        clip.start_ms = 0;
        clip.end_ms = 1000;
        clip.track_id = state.tracks.isEmpty() ? QString() : state.tracks.keys().first();
        if (more) more(clip);
        state.layers.insert_or_assign(id, clip);
    });
}

// A clip the validator passes and the rebuild refuses.
LayerState hostile_clip() {
    LayerState hostile;
    hostile.layer_id = QStringLiteral("hhhhhhhhhh");
    hostile.name = QStringLiteral("hostile");
    hostile.kind = ClipKind::Text;
    hostile.end_ms = 1000;
    return hostile;
}

VideoInfo small_video_info() {
    VideoInfo info;
    info.duration_ms = 1000;
    info.width = 160;
    info.height = 90;
    info.fps = 25.0;
    return info;
}

// A window with a sequence, one track and one clip.
void make_project(MainWindow &w) {
    w.video_info = small_video_info();
    add_document_track(w, QStringLiteral("track_0000000001"));
    add_document_clip(w, QStringLiteral("aaaaaaaaaa"), QStringLiteral("タイトル"));
}

QByteArray read_file(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// A value other than the record's default for every field of a clip, by the
// name in the record's own field list.  A field the table misses fails the
// round-trip test, so a new field is carried through every road before it
// passes.  layer_id, kind and path identify the clip's source and cannot
// change in an undo step; they only differ from the default from the start.
Json non_default_clip_fields(const QString &path, const QString &track_id) {
    return Json{{"layer_id", "allfields01"}, {"name", "全フィールド"}, {"kind", "video"}, {"path", path.toStdString()},
                {"x", 12.5}, {"y", 7.25}, {"width", 150.0}, {"height", 80.0}, {"source_reference_id", "src-01"},
                {"timeline_role", "sequence"}, {"track_id", track_id.toStdString()}, {"opacity", 0.5},
                {"visible", false}, {"enabled", false}, {"rotation", 12.5}, {"flip_horizontal", true},
                {"flip_vertical", true}, {"anchor_x", 0.25}, {"anchor_y", 0.75}, {"perspective_enabled", true},
                {"perspective_tl_x", 0.1}, {"perspective_tl_y", 0.05}, {"perspective_tr_x", 0.9},
                {"perspective_tr_y", 0.1}, {"perspective_bl_x", 0.05}, {"perspective_bl_y", 0.9},
                {"perspective_br_x", 0.95}, {"perspective_br_y", 0.85}, {"start_ms", 100}, {"end_ms", 400},
                {"z_index", 1}, {"source_duration_ms", 1000}, {"source_in_ms", 50}, {"source_out_ms", 650},
                {"playback_rate", 2.0}, {"color_brightness", 0.2}, {"color_contrast", -0.1},
                {"color_saturation", 0.3}, {"color_temperature", -0.2}, {"color_tint", 0.15},
                {"chroma_key_enabled", true}, {"chroma_key_color", "#123456"}, {"chroma_key_similarity", 0.3},
                {"chroma_key_smoothness", 0.1}, {"chroma_key_spill", 0.2}, {"background_blur_enabled", true},
                {"background_blur_strength", 0.3}, {"drop_shadow_enabled", true}, {"drop_shadow_opacity", 0.3},
                {"drop_shadow_blur", 6.0}, {"drop_shadow_offset_x", 4.0}, {"drop_shadow_offset_y", -3.0},
                {"deinterlace_mode", "tff"}, {"crop_left", 2}, {"crop_top", 4}, {"crop_right", 6},
                {"crop_bottom", 8}, {"aspect_locked", false}, {"audio_enabled", true},
                {"selected_audio_stream", 1}, {"volume", 0.5}, {"fade_in_ms", 30}, {"fade_out_ms", 40},
                {"visual_fade_in_ms", 50}, {"visual_fade_out_ms", 60}, {"text", "別の文字"}, {"font_size", 30},
                {"font_color", "#112233"}, {"font_family", "Noto Sans"}, {"text_alignment", "right"},
                {"text_vertical_alignment", "bottom"}, {"text_background_color", "#445566"},
                {"text_background_opacity", 0.5}, {"matte_color", "#778899"}, {"shape_type", "ellipse"},
                {"shape_fill_enabled", false}, {"shape_fill_color", "#abcdef"}, {"shape_stroke_enabled", true},
                {"shape_stroke_color", "#fedcba"}, {"shape_stroke_width", 3.0}, {"shape_corner_radius", 5.0},
                {"keyframes", Json::array({KeyframeState{150, 1.0, 2.0, 100.0, 50.0, 0.5, 10.0}.to_dict()})},
                {"audio_keyframes", Json::array({AudioKeyframeState{200, 0.5}.to_dict()})}};
}

// The same for a track; "kind" is always "layer" and has no other value.
Json non_default_track_fields(const QString &track_id) {
    return Json{{"track_id", track_id.toStdString()}, {"name", "全フィールド トラック"}, {"kind", "layer"},
                {"order", 1}, {"video_enabled", false}, {"audio_enabled", false}, {"locked", true},
                {"persistent", true}};
}

// The fields of `expected` whose value `actual` does not hold, by name.
QStringList differing_fields(const Json &expected, const Json &actual) {
    QStringList out;
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        auto other = actual.find(it.key());
        if (other == actual.end() || !json_equal(it.value(), *other)) {
            out << QStringLiteral("%1: %2 != %3")
                       .arg(QString::fromStdString(it.key()),
                            QString::fromStdString(json_dump(it.value(), -1)),
                            other == actual.end() ? QStringLiteral("(missing)") : QString::fromStdString(json_dump(*other, -1)));
        }
    }
    return out;
}

bool save_idle(MainWindow &w) { return !w.document()->save().save_in_progress() && !w.document()->project_save_worker(); }

bool ffprobe_known(const MainWindow &w) { return w._engines->ffmpeg_path() && w._engines->ffprobe_path(); }

// Waits until the window's start-up calls that write to the status bar have
// run, so that a status text a test looks for is not replaced by them.
bool settle(MainWindow &w) {
    return QTest::qWaitFor([&] { return w._startup_trace.contains(QStringLiteral("_show_performance_status")); }, 3000);
}

// The first place where two JSON values differ, as a path ("" when equal).
QString first_difference(const Json &a, const Json &b, const QString &path = QStringLiteral("$")) {
    if (json_equal(a, b)) return {};
    if (a.is_object() && b.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (!b.contains(it.key())) return path + u'.' + QString::fromStdString(it.key()) + QStringLiteral(" (missing after)");
            const QString inner = first_difference(*it, b.at(it.key()), path + u'.' + QString::fromStdString(it.key()));
            if (!inner.isEmpty()) return inner;
        }
        return path + QStringLiteral(" (extra keys after)");
    }
    if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i) {
            const QString inner = first_difference(a[i], b[i], path + QStringLiteral("[%1]").arg(i));
            if (!inner.isEmpty()) return inner;
        }
    }
    return path + QStringLiteral(": ") + QString::fromStdString(a.dump()).left(200) + QStringLiteral(" != ") +
           QString::fromStdString(b.dump()).left(200);
}

// Everything of a project that a failed load must leave exactly as it was.
struct ProjectFacts {
    Json snapshot;
    QStringList undo_labels;
    QStringList redo_labels;
    qint64 position = 0;
    std::optional<qint64> in_ms;
    std::optional<qint64> out_ms;
    std::optional<QString> target_track;
    bool target_explicit = false;
    bool dirty = false;
    QString title;
    std::optional<QString> project_path;
    std::optional<QString> input_path;
    std::optional<VideoInfo> video_info;
    std::int64_t autosave_revision = 0;

    static ProjectFacts of(MainWindow &w) {
        ProjectFacts f;
        f.snapshot = w._editable_snapshot().to_json();
        for (const auto &command : w._history->undo_stack()) f.undo_labels << command->label;
        for (const auto &command : w._history->redo_stack()) f.redo_labels << command->label;
        f.position = w.project_model()->project_position_ms();
        f.in_ms = w.export_road()->in_ms();
        f.out_ms = w.export_road()->out_ms();
        f.target_track = w.target_track_id;
        f.target_explicit = w._target_track_state_explicit;
        f.dirty = w.document()->manual_save_dirty();
        f.title = w.windowTitle();
        f.project_path = w.document()->project_path();
        f.input_path = w.input_path;
        f.video_info = w.video_info;
        f.autosave_revision = w.document()->autosave().revision();
        return f;
    }
};

// The autosave a crashed earlier session (id "<pid>_<10 hex>") left behind
// in the recovery folder, without a project; its path.
QString write_crashed_session_autosave(const QString &session_id) {
    const QString path = QDir(resolve_autosave_root()).filePath(autosave_file_name(session_id));
    ProjectDocumentInputs inputs;
    inputs.autosave = AutosaveMetadata{QDateTime::currentDateTime(), QString(), session_id};
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(serialize_project_document(build_project_document(inputs)));
    return path;
}

}  // namespace

class TestMainWindowDocument : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;
    std::unique_ptr<QTemporaryDir> data_;
    std::unique_ptr<QTemporaryDir> work_;

    QString work(const QString &name) const { return work_->filePath(name); }

    // Writes a document whose snapshot holds the given clips (JSON forms).
    QString write_document(const QString &name, const Json &layers, const QString &reference = {}) {
        ProjectDocumentInputs inputs;
        inputs.reference_path = reference;
        inputs.snapshot = Json{{"tracks", Json::array()}, {"layers", layers}};
        inputs.reference_media = ReferenceMediaSummary::from_video_info(small_video_info());
        const QString path = work(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return {};
        file.write(serialize_project_document(build_project_document(inputs)));
        return path;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.filePath("config").toUtf8());
        qputenv("VELMORA_SESSION_LOG_DIR", home_.filePath("logs").toUtf8());
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        // The closes below run the real shutdown; the widest deadline keeps
        // a busy machine from ending the whole test process with 124.
        qputenv("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC", "60");
    }

    // Each test has its own recovery folder, so that an autosave left by one
    // test is never offered to the windows of another.
    void init() {
        data_ = std::make_unique<QTemporaryDir>();
        work_ = std::make_unique<QTemporaryDir>();
        QVERIFY(data_->isValid() && work_->isValid());
        qputenv("XDG_DATA_HOME", data_->path().toUtf8());
        QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora")).remove(QStringLiteral("v14/projects/recent"));
    }

    // ---------------------------------------------------------------- save

    void save_writes_a_valid_document_and_a_backup_from_the_second_save() {
        MainWindow w;
        make_project(w);
        const QString target = work(QStringLiteral("movie.velprj"));
        w.document()->project_file_dialog = [&](bool save, const QString &) -> std::optional<QString> {
            return save ? std::optional<QString>(target) : std::nullopt;
        };
        w.document()->mark_project_dirty();
        QCOMPARE(w.windowTitle(), APP_NAME + QStringLiteral(" *"));

        QVERIFY(w.document()->save_project());
        QTRY_VERIFY(save_idle(w));
        QCOMPARE(w.document()->project_path().value_or(QString()), target);
        QCOMPARE(w.windowTitle(), APP_NAME);
        QVERIFY(!w.document()->manual_save_dirty());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".tmp")));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".bak")));

        const QByteArray first = read_file(target);
        QVERIFY(first.startsWith("{\n  \"format\": \"velmora_project\",\n  \"version\": 25,"));
        QVERIFY(first.contains("タイトル"));  // written as itself, not escaped
        const Json document = parse_project_document(first);
        QStringList keys;
        for (auto it = document.begin(); it != document.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, (QStringList{"format", "version", "app_version", "reference_path", "base_path",
                                    "sequence_reference_mode", "reference_source_id", "source_references",
                                    "project_path", "missing_sources", "reference_media", "snapshot",
                                    "output_settings", "ui_state"}));
        QCOMPARE(json_qstring(document["project_path"]), target);
        QCOMPARE(document["snapshot"]["layers"].size(), std::size_t(1));

        // The second save over the file keeps the first content as ".bak".
        add_document_clip(w, QStringLiteral("bbbbbbbbbb"), QStringLiteral("second"));
        QVERIFY(w.document()->save_project(false, true));
        QCOMPARE(read_file(target + QStringLiteral(".bak")), first);
        QVERIFY(read_file(target).contains("second"));
        QVERIFY(!QFileInfo::exists(target + QStringLiteral(".tmp")));
        QCOMPARE(QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora"))
                     .value(QStringLiteral("v14/projects/recent"))
                     .toStringList(),
                 QStringList{target});
    }

    // A project saved with the keyboard and opened again reads as saved,
    // in the title and the header, once everything the load starts (the
    // reference probe, restore-time probes of the sources, the engine
    // audit) has answered.
    void saved_with_ctrl_s_reopens_clean_data() {
        QTest::addColumn<bool>("command_line");
        QTest::newRow("open action") << false;
        QTest::newRow("command line, as a double-click") << true;
    }
    void saved_with_ctrl_s_reopens_clean() {
        QFETCH(bool, command_line);
        ModalAnswerer boxes;
        const QString video = work(QStringLiteral("clip.mp4"));
        const QString target = work(QStringLiteral("keys.velprj"));
        const auto settled = [](MainWindow &w) {
            const media::RestoreProbeState &probes = w.media_import->restore_probes;
            return !w.document()->loading_project() && !w.media_import->reference_probe_worker() &&
                   !w.media_import->media_probe_worker() && !w.media_import->processing_job() &&
                   w.media_import->pending_jobs().isEmpty() && !probes.worker && !probes.running &&
                   probes.queue.isEmpty() && !probes.ui_flush_timer.active() && !w._engines->audit_pending() &&
                   save_idle(w);
        };
        const auto header = [](MainWindow &w) { return w.layout_view->project_header_label->text(); };
        {
            MainWindow w;
            if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
            QString error;
            QVERIFY2(velmora::testing::make_test_video(video, 1.3, QStringLiteral("25"), 1, &error), qPrintable(error));
            QVERIFY(settle(w));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QVERIFY(w.media_import->load_file(video));
            QTRY_VERIFY_WITH_TIMEOUT(settled(w) && w.layers.size() == 1, 20000);
            // An export setting other than a new window's.
            ExportSettingsDialog *d = w.export_road()->settings_dialog();
            QVERIFY(d && d->fps_combo->count() > 1);
            d->fps_combo->setCurrentIndex(d->fps_combo->currentIndex() == 0 ? 1 : 0);
            QCOMPARE(w.windowTitle(), APP_NAME + QStringLiteral(" *"));
            w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
            w.activateWindow();
            QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(target) && save_idle(w), 10000);
            QCOMPARE(w.windowTitle(), APP_NAME);
            QCOMPARE(header(w), QStringLiteral("keys.velprj"));
            w.document()->project_file_dialog = {};
        }

        // The command line opens the document at start-up, while the engine
        // audit may still run.
        std::unique_ptr<MainWindow> window =
            command_line ? std::make_unique<MainWindow>(target) : std::make_unique<MainWindow>();
        MainWindow &other = *window;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        if (!command_line) {
            QVERIFY(settle(other));
            other.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
            other.document()->open_project();
        }
        QTRY_VERIFY_WITH_TIMEOUT(other.document()->project_path().value_or(QString()) == target && settled(other) &&
                                     other.layers.size() == 1,
                                 20000);
        // Whatever the load started has run its course; what the user sees
        // says the project is as saved.
        QTest::qWait(200);
        QTRY_VERIFY(settled(other));
        // The engine audit enables and hides rows of the export combos when
        // it ends, also after the load applied the saved settings; Qt then
        // repeats the current text, which changes nothing.
        ExportSettingsDialog *d = other.export_road()->settings_dialog();
        auto *model = qobject_cast<QStandardItemModel *>(d->fps_combo->model());
        QVERIFY(model);
        QStandardItem *current = model->item(d->fps_combo->currentIndex());
        current->setEnabled(!current->isEnabled());
        current->setEnabled(!current->isEnabled());
        QCOMPARE(other.windowTitle(), APP_NAME);
        QCOMPARE(header(other), QStringLiteral("keys.velprj"));
        QVERIFY(!other.document()->manual_save_dirty());
        QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join(u'\n')));
    }

    void save_as_names_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("video name") << "clip.mp4" << "clip.velprj";
        QTest::newRow("no extension") << "clip" << "clip.velprj";
        QTest::newRow("upper-case extension") << "Clip.VELPRJ" << "Clip.VELPRJ";
    }
    void save_as_names() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        MainWindow w;
        make_project(w);
        w.document()->set_project_path(work(QStringLiteral("old.velprj")));
        QString proposed;
        w.document()->project_file_dialog = [&](bool, const QString &initial) -> std::optional<QString> {
            proposed = initial;
            return work(chosen);
        };
        QVERIFY(w.document()->save_project(true));
        QTRY_VERIFY(save_idle(w));
        QCOMPARE(proposed, work(QStringLiteral("old.velprj")));
        QVERIFY(QFileInfo(work(written)).isFile());
        QCOMPARE(w.document()->project_path().value_or(QString()), work(written));
    }

    void save_refusals_and_cancelled_dialog() {
        ModalAnswerer boxes;
        MainWindow w;
                QVERIFY(!w.document()->save_project());  // no sequence yet
        make_project(w);
        w.document()->project_file_dialog = [](bool, const QString &) { return std::optional<QString>(); };
        QVERIFY(!w.document()->save_project());  // dialog cancelled
        QVERIFY(!w.document()->save_dialog_active());
        QVERIFY(!w.document()->project_path());
        w.document()->set_loading_project(true);
        QVERIFY(!w.document()->save_project());
        w.document()->set_loading_project(false);
        QTRY_COMPARE(boxes.seen.size(), 2);
        QCOMPARE(boxes.seen[0], QStringLiteral("プロジェクト保存|先にシーケンスを作成してください。|"));
        QCOMPARE(boxes.seen[1],
                 QStringLiteral("プロジェクト復元中|プロジェクトの復元が完了してから保存してください。|"));
    }

    void burst_of_saves_costs_two_writes() {
        MainWindow w;
        make_project(w);
        w.document()->set_project_path(work(QStringLiteral("burst.velprj")));
        for (int i = 0; i < 3; ++i) {
            add_document_clip(w, QStringLiteral("c%1c%1c%1c%1c").arg(i).left(10), QStringLiteral("clip %1").arg(i));
            QVERIFY(w.document()->save_project());
        }
        QTRY_VERIFY(save_idle(w));
        QCOMPARE(w.document()->save().request_total(), std::int64_t(3));
        QCOMPARE(w.document()->save().completed_total(), std::int64_t(2));
        // The last request's document is the one on disk.
        QVERIFY(read_file(work(QStringLiteral("burst.velprj"))).contains("clip 2"));
    }

    // The writer streams the snapshot into the file from the shared clip
    // values; the bytes are those of the whole document built in one piece
    // and serialised at once, on both the background and the prompt's road.
    void saved_bytes_equal_the_whole_document_serialised_data() {
        QTest::addColumn<bool>("synchronous");
        QTest::newRow("background") << false;
        QTest::newRow("synchronous") << true;
    }
    void saved_bytes_equal_the_whole_document_serialised() {
        QFETCH(bool, synchronous);
        MainWindow w;
        make_project(w);
        for (int i = 0; i < 40; ++i) {
            add_document_clip(w, QStringLiteral("clip%1").arg(i, 6, 10, QLatin1Char('0')),
                              QStringLiteral("字幕 \"%1\"\n二行目").arg(i), ClipKind::Text, {}, [i](LayerState &clip) {
                                  clip.start_ms = i * 500;
                                  clip.end_ms = i * 500 + 400;
                                  clip.keyframes.push_back(KeyframeState{clip.start_ms, 1.0, 2.0, 100.0, 50.0, 0.5, 10.0});
                              });
        }
        const QString target = work(QStringLiteral("same.velprj"));
        w.document()->set_project_path(target);
        // The document as one value: the snapshot copied in and serialised
        // whole, after the repair the save command runs first.
        w._validate_timeline_state();
        Json whole = w._project_payload(false);
        whole["snapshot"] = sanitize_snapshot_for_document(w._editable_snapshot().to_json());
        const QByteArray expected = serialize_project_document(whole);
        QVERIFY(expected.contains("二行目"));
        QVERIFY(w.document()->save_project(false, synchronous));
        // The writer makes the clips' document form from what the request
        // captured: an edit made while it runs is not written.
        test::load_clip_change(w, QStringLiteral("clip000003"),
                               [](LayerState &clip) { clip.name = QStringLiteral("後からの変更"); });
        QCOMPARE(w.project_model()->state().layers.at(QStringLiteral("clip000003")).name, QStringLiteral("後からの変更"));
        QTRY_VERIFY(save_idle(w));
        QCOMPARE(read_file(target), expected);
    }

    // A save that cannot be written says so and loses nothing: the file keeps
    // its old bytes, no temporary file stays, the work stays marked unsaved.
    void failing_save_reports_and_keeps_the_old_file_data() {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only folder") << QStringLiteral("read-only");
        QTest::newRow("backup blocked by a folder") << QStringLiteral("backup");
    }
    void failing_save_reports_and_keeps_the_old_file() {
        QFETCH(QString, fault);
        // The superuser writes into read-only folders all the same.
        if (fault == QStringLiteral("read-only") && ::geteuid() == 0) QSKIP("the superuser ignores folder permissions");
        const QString folder = work(QStringLiteral("kept"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = folder + QStringLiteral("/kept.velprj");
        const QByteArray old_bytes = "{\"old\": true}\n";
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old_bytes);
        }
        if (fault == QStringLiteral("backup")) QVERIFY(QDir().mkpath(target + QStringLiteral(".bak")));
        ModalAnswerer boxes;
        MainWindow w;
        make_project(w);
        w.document()->set_project_path(target);
        w.document()->mark_project_dirty();
        if (fault == QStringLiteral("read-only")) QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        QVERIFY(w.document()->save_project());
        QTRY_VERIFY(save_idle(w));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen[0].startsWith(QStringLiteral("保存エラー|")), qPrintable(boxes.seen[0]));
        QCOMPARE(read_file(target), old_bytes);
        QCOMPARE(QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
        QVERIFY(w.document()->manual_save_dirty());
        QCOMPARE(w.document()->save().failed_total(), std::int64_t(1));
    }

    // Closing the window while a save runs: the window waits for the writer
    // before it goes, and the file is then either the old document or the
    // whole new one, with no temporary file left beside it.
    void close_during_a_save_waits_for_the_writer() {
        QPointer<MainWindow> w = new MainWindow;
        make_project(*w);
        test::load_change(*w, [](ProjectState &state) {
            for (int i = 0; i < 400; ++i) {
                LayerState clip;
                clip.layer_id = QStringLiteral("many%1").arg(i, 6, 10, QLatin1Char('0'));
                clip.name = QStringLiteral("多数 %1").arg(i);
                clip.end_ms = 1000;
                clip.track_id = state.tracks.keys().first();
                state.layers.insert_or_assign(clip.layer_id, clip);
            }
        });
        const QString target = work(QStringLiteral("closing_save.velprj"));
        w->document()->set_project_path(target);
        QVERIFY(w->document()->save_project(false, true));
        const QByteArray old_bytes = read_file(target);
        add_document_clip(*w, QStringLiteral("latest0001"), QStringLiteral("最後の変更"));
        w->document()->mark_project_dirty();
        w->document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        QVERIFY(w->document()->save_project());
        const QPointer<QThread> writer = w->document()->project_save_worker();
        QVERIFY(writer);
        w->close();
        QTRY_VERIFY(w.isNull());
        QVERIFY2(!writer || writer->isFinished(), "the window went while its save was still writing");
        const QByteArray written = read_file(target);
        QVERIFY(written == old_bytes || written.contains("最後の変更"));
        QVERIFY(parse_project_document(written).is_object());
        QCOMPARE(QDir(work(QString())).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // A save first repairs the timeline (the document holds a clip the
    // timeline can show), and Save and Save As are offered exactly while no
    // save runs.
    void save_repairs_first_and_holds_the_save_actions_while_it_runs() {
        MainWindow w;
        make_project(w);
        const QString target = work(QStringLiteral("repaired.velprj"));
        w.document()->set_project_path(target);
        test::load_clip_change(w, QStringLiteral("aaaaaaaaaa"), [](LayerState &clip) {
            clip.track_id = QStringLiteral("track_00000000ff");  // no such track
            clip.start_ms = 500;
            clip.end_ms = 500;  // no length
        });
        QAction *save = w.menus->save_project_action;
        QAction *save_as = w.menus->save_as_project_action;
        QVERIFY(save->isEnabled() && save_as->isEnabled());
        QVERIFY(w.document()->save_project());
        QVERIFY(!save->isEnabled());
        QVERIFY(!save_as->isEnabled());
        QTRY_VERIFY(save_idle(w));
        QVERIFY(save->isEnabled() && save_as->isEnabled());

        const Json document = Json::parse(read_file(target).toStdString());
        const Json &saved = document.at("snapshot").at("layers").at(0);
        QCOMPARE(saved.at("end_ms").get<std::int64_t>(), std::int64_t(501));
        bool track_saved = false;
        for (const Json &track : document.at("snapshot").at("tracks"))
            track_saved = track_saved || track.at("track_id") == saved.at("track_id");
        QVERIFY(track_saved);
        QVERIFY(w.project_model()->state().tracks.contains(QString::fromStdString(saved.at("track_id").get<std::string>())));
    }

    // A save of a project the repair would leave as it is writes the model's
    // project and hands nothing back through the model (a large project
    // would wait for that); the file holds an edit made through the model,
    // and a clip that needs the repair still gets it, in the file and on
    // the timeline.
    void save_of_a_sound_project_leaves_the_model_alone() {
        MainWindow w;
        make_project(w);
        const QString target = work(QStringLiteral("sound.velprj"));
        w.document()->set_project_path(target);
        QVERIFY(w.document()->save_project(false, true));  // the first save raises the duration floor to the clip's end
        const QStringList hint{QStringLiteral("aaaaaaaaaa")};
        const EditResult renamed = w.project_model()->apply(
            QStringLiteral("名前の変更"),
            [](ProjectState &state) -> std::optional<QString> {
                state.layers.at(QStringLiteral("aaaaaaaaaa")).name = QStringLiteral("モデルでの変更");
                return std::nullopt;
            },
            &hint);
        QVERIFY(renamed.applied);
        int announced = 0;
        QObject::connect(w.project_model(), &ProjectModel::changed, &w, [&announced] { ++announced; });
        QVERIFY(w.document()->save_project(false, true));
        QCOMPARE(announced, 0);
        QVERIFY(read_file(target).contains("モデルでの変更"));

        test::load_clip_change(w, QStringLiteral("aaaaaaaaaa"), [](LayerState &clip) { clip.end_ms = 0; });  // no length
        announced = 0;
        QVERIFY(w.document()->save_project(false, true));
        QVERIFY(announced > 0);
        QCOMPARE(w.project_model()->state().layers.at(QStringLiteral("aaaaaaaaaa")).end_ms, std::int64_t(1));
        QCOMPARE(w.layers.value(QStringLiteral("aaaaaaaaaa"))->state.end_ms, std::int64_t(1));
        const Json document = Json::parse(read_file(target).toStdString());
        QCOMPARE(document.at("snapshot").at("layers").at(0).at("end_ms").get<std::int64_t>(), std::int64_t(1));
        QCOMPARE(document.at("snapshot").at("layers").at(0).at("name").get<std::string>(), std::string("モデルでの変更"));
    }

    // A save and an autosave write the model's project, the one the views
    // show: a copy of a record left behind on a clip's runtime is not the
    // project.  The autosave takes the last history step when it still
    // holds the project's clips, and the model's state when a clip joined
    // since.
    void save_and_autosave_write_the_models_project_data() {
        QTest::addColumn<bool>("autosave");
        QTest::addColumn<bool>("added_past_the_step");
        QTest::newRow("save") << false << false;
        QTest::newRow("save of a clip added past the step") << false << true;
        QTest::newRow("autosave from the last step") << true << false;
        QTest::newRow("autosave of a clip added past the step") << true << true;
    }
    void save_and_autosave_write_the_models_project() {
        QFETCH(bool, autosave);
        QFETCH(bool, added_past_the_step);
        MainWindow w;
        make_project(w);
        w._reset_history();
        const QString target = work(QStringLiteral("owner.velprj"));
        w.document()->set_project_path(target);
        const QStringList hint{QStringLiteral("aaaaaaaaaa")};
        const EditResult renamed = w.project_model()->apply(
            QStringLiteral("名前の変更"),
            [](ProjectState &state) -> std::optional<QString> {
                state.layers.at(QStringLiteral("aaaaaaaaaa")).name = QStringLiteral("モデルの名前");
                return std::nullopt;
            },
            &hint);
        QVERIFY(renamed.applied);
        if (added_past_the_step) add_document_clip(w, QStringLiteral("bbbbbbbbbb"), QStringLiteral("後から"));
        w.layers.value(QStringLiteral("aaaaaaaaaa"))->state.name = QStringLiteral("古い写し");

        QString written = target;
        if (autosave) {
            written = w.document()->autosave_path();
            QVERIFY(!written.isEmpty());
            w.document()->write_autosave(true, true);
            QTRY_VERIFY(QFileInfo::exists(written) && !w.document()->autosave_worker());
        } else {
            QVERIFY(w.document()->save_project(false, true));
        }
        const Json document = read_project_document(written);
        const Json &saved = document.at("snapshot").at("layers");
        QCOMPARE(saved.size(), std::size_t(added_past_the_step ? 2 : 1));
        QCOMPARE(json_qstring(saved.at(0).at("name")), QStringLiteral("モデルの名前"));
        if (added_past_the_step) QCOMPARE(json_qstring(saved.at(1).at("name")), QStringLiteral("後から"));
    }

    void save_finishing_after_new_touches_only_recent_projects() {
        ModalAnswerer boxes;
        boxes.answer = QStringLiteral("保存せず続行");
        MainWindow w;
        make_project(w);
        const QString target = work(QStringLiteral("late.velprj"));
        w.document()->set_project_path(target);
        w.document()->mark_project_dirty();
        QVERIFY(w.document()->save_project());
        w.document()->new_project();  // the unsaved-changes question is answered "continue without saving"
        QCOMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].startsWith(QStringLiteral("未保存の変更|変更が保存されていません。")));
        QVERIFY(boxes.seen[0].contains(QStringLiteral("保存せずに新規プロジェクトを作成すると")));
        QTRY_VERIFY(save_idle(w));
        QVERIFY(QFileInfo(target).isFile());
        QVERIFY(!w.document()->project_path());
        QVERIFY(!w.document()->manual_save_dirty());
        QCOMPARE(w.windowTitle(), APP_NAME);
        QVERIFY(!w.video_info);
        QVERIFY(w.layers.isEmpty() && w.project_model()->state().tracks.isEmpty());
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30000));
        QCOMPARE(w._project_state().sequence_timecode_mode, QStringLiteral("NDF"));
        QCOMPARE(QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora"))
                     .value(QStringLiteral("v14/projects/recent"))
                     .toStringList(),
                 QStringList{target});
    }

    // After a 25 fps project, New shows the new project's rate on the
    // sequence page and the ruler, not the one the old project left there.
    void new_project_shows_its_own_rate() {
        MainWindow w;
        make_project(w);
        test::load_change(w, [&](ProjectState &state) {
            state.sequence_fps_num = 25;
            state.sequence_fps_den = 1;
        });
        w._apply_sequence_settings_to_widgets();
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("25 fps"));
        w.document()->new_project();  // nothing unsaved: no question
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30000));
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30000));
        QCOMPARE(w._project_state().sequence_fps_den, qint64(1001));
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));
        QCOMPARE(w.sequence_page->sequence_timecode_combo->currentText(), QStringLiteral("NDF"));
        QVERIFY(!w.sequence_page->apply_sequence_button->isEnabled());
    }

    void new_project_cancelled_keeps_the_project() {
        ModalAnswerer boxes;
        boxes.answer = QStringLiteral("キャンセル");
        MainWindow w;
        make_project(w);
        w.document()->mark_project_dirty();
        w.document()->new_project();
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(w.layers.size(), 1);
        QVERIFY(w.video_info);
        QVERIFY(w.document()->manual_save_dirty());
    }

    // The I and O marks belong to one project: opening another one, or
    // making a new one, leaves neither the marks nor the lines the timeline
    // draws for them, and the dialog's range button goes off.
    void marks_do_not_follow_into_the_next_project() {
        MainWindow w;
        make_project(w);
        test::load_change(w, [](ProjectState &state) { state.project_duration_ms = 1000; });  // the clip's end
        const QString target = work(QStringLiteral("plain.velprj"));
        w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
        QVERIFY(w.document()->save_project(false, true));
        w.document()->project_file_dialog = {};
        w.resize(1280, 800);
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.show();
        auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        ::QPushButton *range_button = w.export_road()->settings_dialog()->export_dialog_range_button;
        // Pixels of the in mark's line in what the timeline draws.
        const auto in_line_pixels = [timeline] {
            QCoreApplication::processEvents();
            const QImage image = timeline->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == QColor(0x58, 0xb7, 0x89);
            return count;
        };
        const auto set_marks = [&] {
            w._follow_playhead(200);
            w.set_in_point();
            w._follow_playhead(800);
            w.set_out_point();
            QVERIFY(w.export_road()->in_ms() && w.export_road()->out_ms());
            QCOMPARE(timeline->in_ms, w.export_road()->in_ms());
            QCOMPARE(timeline->out_ms, w.export_road()->out_ms());
        };
        const auto verify_no_marks = [&](const char *road) {
            QVERIFY2(!w.export_road()->in_ms() && !w.export_road()->out_ms(), road);
            QVERIFY2(!timeline->in_ms && !timeline->out_ms, road);
            QVERIFY2(!range_button->isEnabled(), road);
        };
        set_marks();
        QVERIFY(range_button->isEnabled());
        QVERIFY2(in_line_pixels() > 0, "the in mark is drawn");

        QVERIFY(w._project_load()->load_from_path(target, false));
        QTRY_VERIFY(!w.document()->loading_project() && !w._project_load()->has_pending_document());
        QCOMPARE(w.layers.size(), 1);
        verify_no_marks("open");
        QCOMPARE(in_line_pixels(), 0);

        set_marks();
        w.document()->new_project();  // nothing unsaved: no question
        QVERIFY(w.layers.isEmpty());
        verify_no_marks("new");
    }

    // What a stretch of editing leaves in the window's caches: the idle
    // clean-up keeps only what live clips use, and New leaves nothing of the
    // old project (clips, players, canvas items, waveforms, drawn waveform
    // images, thumbnails, undo steps).
    void memory_cleanup_and_new_release_the_old_clips_caches() {
        MainWindow w;
        make_project(w);
        add_document_clip(w, QStringLiteral("bbbbbbbbbb"), QStringLiteral("音声"), ClipKind::Audio, QStringLiteral("/tmp/b.wav"));
        media::WaveformQueueState &waves = w.media_import->waveforms;
        media::WaveformPeaks peaks;
        peaks.peaks = QByteArray(40, '\x40');
        peaks.duration_ms = 1000;
        waves.cache.insert_or_assign(QStringLiteral("key-live"), peaks);
        waves.cache.insert_or_assign(QStringLiteral("key-gone"), peaks);
        waves.layer_keys.insert_or_assign(QStringLiteral("bbbbbbbbbb"), QStringLiteral("key-live"));
        waves.layer_keys.insert_or_assign(QStringLiteral("cccccccccc"), QStringLiteral("key-gone"));  // a deleted clip
        waves.queue.append({QStringLiteral("cccccccccc"), QStringLiteral("key-gone"), QStringLiteral("/tmp/c.wav"), 0, 1000});
        waves.enqueued.insert(QStringLiteral("key-gone"));
        auto *timeline = dynamic_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        timeline::WaveformImageKey image_key;
        image_key.identity = QStringLiteral("key-gone");
        image_key.width = 100;
        image_key.height = 20;
        QImage image(100, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const_cast<timeline::WaveformRenderCache &>(timeline->waveform_render_cache()).store(image_key, image);
        QCOMPARE(timeline->waveform_render_cache().size(), 1);

        w._diagnostics->run_idle_memory_cleanup();
        QCOMPARE(waves.cache.keys(), QStringList{QStringLiteral("key-live")});
        QCOMPARE(waves.layer_keys.keys(), QStringList{QStringLiteral("bbbbbbbbbb")});
        QVERIFY(waves.queue.isEmpty());
        QVERIFY(waves.enqueued.isEmpty());
        QCOMPARE(timeline->waveform_render_cache().size(), 0);  // drawn again from live peaks on the next paint

        waves.layer_keys.insert_or_assign(QStringLiteral("bbbbbbbbbb"), QStringLiteral("key-live"));
        const_cast<timeline::WaveformRenderCache &>(timeline->waveform_render_cache()).store(image_key, image);
        w.document()->new_project();  // nothing unsaved: no question
        w._diagnostics->run_idle_memory_cleanup();  // the full clean-up New asked for
        QCOMPARE(w.layers.size(), 0);
        QCOMPARE(waves.cache.size(), 0);
        QCOMPARE(waves.layer_keys.size(), 0);
        QCOMPARE(timeline->waveform_render_cache().size(), 0);
        QCOMPARE(w.media_import->thumbnails.cache.size(), 0);
        QCOMPARE(w._preview->preview_loaded_player_count(), 0);
        QCOMPARE(w._preview->preview_live_player_count(), 0);
        QCOMPARE(w._canvas_items->materialized_ids().size(), 0);
        QCOMPARE(w._history->undo_stack().size(), 0);
    }

    // ---------------------------------------------------------------- open

    void open_through_the_reference_probe_and_offline() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        const QString video = work(QStringLiteral("ref.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(video, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        make_project(w);
        w.input_path = video;
        add_document_clip(w, QStringLiteral("vvvvvvvvvv"), QStringLiteral("ref"), ClipKind::Video, video);
        const QString target = work(QStringLiteral("with-video.velprj"));
        w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
        QVERIFY(w.document()->save_project(false, true));
        w.document()->project_file_dialog = {};

        // The window that opened it with its video is closed before the
        // video goes: its own offer of missing sources, queued as its load
        // ended, would otherwise find the file gone and ask too.
        {
            MainWindow other;
            QVERIFY(settle(other));
            QVERIFY(other._project_load()->load_from_path(target, false));
            QVERIFY(other.document()->loading_project());
            QVERIFY(other.media_import->reference_probe_worker());  // the reference video is probed
            // A second open while this one runs is refused with its own text.
            QVERIFY(!other._project_load()->load_from_path(target, false));
            QCOMPARE(other.statusBar()->currentMessage(),
                     QStringLiteral("別の動画を解析中です。完了後に再度開いてください。"));
            QTRY_VERIFY_WITH_TIMEOUT(!other.document()->loading_project(), 20000);
            QVERIFY(other.video_info);
            QCOMPARE(other.video_info->width, std::int64_t(160));
            QCOMPARE(other.video_info->height, std::int64_t(90));
            QCOMPARE(other.input_path.value_or(QString()), video);
            QCOMPARE(other.document()->project_path().value_or(QString()), target);
            QCOMPARE(other.layers.keys(), w.layers.keys());
            QVERIFY(!other.document()->manual_save_dirty());
            QCOMPARE(other.statusBar()->currentMessage(), QStringLiteral("プロジェクトを読み込みました：") + target);
            QVERIFY(!other._project_load()->checkpoint());
        }

        // The video is gone: the project is restored offline from the saved
        // values, the reference kept as a missing source.
        QVERIFY(QFile::remove(video));
        ModalAnswerer answerer;  // the recovery offer, answered "後で"
        answerer.answer = QStringLiteral("後で");
        MainWindow offline;
        QVERIFY(settle(offline));
        QVERIFY(offline._project_load()->load_from_path(target, false));
        QVERIFY(!offline.media_import->reference_probe_worker());
        QCOMPARE(offline.statusBar()->currentMessage(),
                 QStringLiteral("オフライン素材を保持したままプロジェクトを復元しています…"));
        QVERIFY(!offline._project_load()->load_from_path(target, false));
        QCOMPARE(offline.statusBar()->currentMessage(),
                 QStringLiteral("別のプロジェクトを復元中です。完了後に再度開いてください。"));
        QTRY_VERIFY(!offline.document()->loading_project());
        QVERIFY(offline.video_info);
        QCOMPARE(offline.video_info->width, std::int64_t(160));
        QCOMPARE(offline.input_path.value_or(QString()), video);
        QVERIFY(offline.media_import->references.missing_sources.contains(video));
        QCOMPARE(offline.layers.keys(), w.layers.keys());
        QCOMPARE(offline.document()->project_path().value_or(QString()), target);
        // The missing source is offered for recovery once the project is in.
        QTRY_COMPARE(answerer.seen.size(), 1);
        QVERIFY(answerer.seen[0].startsWith(QStringLiteral("オフライン素材を復旧|1素材（1クリップ）が見つかりません。|")));
        QTRY_COMPARE(offline.statusBar()->currentMessage(),
                     QStringLiteral("オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。"));
    }

    // A saved project opened again shows its clips: the canvas stands in
    // front of the start page, the transport is on and the export button
    // is enabled, whichever road the user took to open it.
    void reopened_project_shows_its_preview_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<bool>("with_video");
        QTest::newRow("open, reference video") << "open" << true;
        QTest::newRow("recent, reference video") << "recent" << true;
        QTest::newRow("command line, reference video") << "command line" << true;
        QTest::newRow("open, no reference video") << "open" << false;
        QTest::newRow("recent, no reference video") << "recent" << false;
    }
    void reopened_project_shows_its_preview() {
        QFETCH(QString, road);
        QFETCH(bool, with_video);
        ModalAnswerer boxes;
        QString target;
        {
            MainWindow w;
            if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
            make_project(w);
            if (with_video) {
                const QString video = work(QStringLiteral("ref.mp4"));
                QString error;
                QVERIFY2(velmora::testing::make_test_video(video, 1.0, QStringLiteral("25"), 0, &error), qPrintable(error));
                w.input_path = video;
                add_document_clip(w, QStringLiteral("vvvvvvvvvv"), QStringLiteral("ref"), ClipKind::Video, video);
            }
            target = work(QStringLiteral("again.velprj"));
            w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
            QVERIFY(w.document()->save_project(false, true));
            w.document()->project_file_dialog = {};
        }

        std::unique_ptr<MainWindow> other;
        if (road == u"command line") {
            other = std::make_unique<MainWindow>(target);
        } else {
            other = std::make_unique<MainWindow>();
            QVERIFY(settle(*other));
            QCOMPARE(other->layout_view->preview_surface_stack->currentWidget(),
                     other->layout_view->empty_project_widget.data());
            if (road == u"open") {
                other->document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
                other->document()->open_project();
            } else {
                // The start page lists the recent project; the user clicks it.
                QSettings(QStringLiteral("Velmora"), QStringLiteral("Velmora"))
                    .setValue(QStringLiteral("v14/projects/recent"), QStringList{target});
                other->_refresh_recent_project_views();
                QPushButton *entry = nullptr;
                for (QPushButton *button : other->layout_view->empty_recent_projects_group->findChildren<QPushButton *>())
                    if (button->text().contains(QStringLiteral("again"))) entry = button;
                QVERIFY(entry);
                QTest::mouseClick(entry, Qt::LeftButton);
            }
        }
        MainWindow &w = *other;
        // Shown as a user sees it: a native canvas window only stays behind
        // the start page when the page is in front.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(w.document()->project_path().value_or(QString()) == target &&
                                     !w.document()->loading_project() && !w.media_import->reference_probe_worker(),
                                 20000);
        QCOMPARE(w.layers.size(), with_video ? 2 : 1);
        QCOMPARE(w.layout_view->preview_surface_stack->currentWidget(), w.canvas_view.data());
        QVERIFY(!w.layout_view->empty_project_widget->isVisible());
        QVERIFY(w.canvas_view->isVisible());
        QVERIFY(w.transport_bar->preview_controls->isEnabled());
        QVERIFY(w.layout_view->toolbar_export_button->isEnabled());
    }

    void second_saved_video_becomes_the_reference() {
        // The missing first video is offered for recovery once the project
        // is in; the offer is answered "後で" whenever it comes.
        ModalAnswerer boxes;
        boxes.answer = QStringLiteral("後で");
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        const QString second = work(QStringLiteral("second.mp4"));
        QVERIFY(velmora::testing::make_test_video(second, 0.5, QStringLiteral("25"), 0));
        LayerState gone;
        gone.layer_id = QStringLiteral("gggggggggg");
        gone.name = QStringLiteral("gone");
        gone.kind = ClipKind::Video;
        gone.path = work(QStringLiteral("gone.mp4"));
        gone.end_ms = 500;
        LayerState kept = gone;
        kept.layer_id = QStringLiteral("kkkkkkkkkk");
        kept.path = second;
        const QString path = write_document(QStringLiteral("two.velprj"), Json::array({gone.to_dict(), kept.to_dict()}),
                                            *gone.path);
        QVERIFY(w._project_load()->load_from_path(path, false));
        QVERIFY(w.media_import->reference_probe_worker());
        QCOMPARE(w.input_path.value_or(QString()), second);
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project(), 20000);
        QCOMPARE(w.layers.size(), 2);
        QVERIFY(w.media_import->references.missing_sources.contains(*gone.path));
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].startsWith(QStringLiteral("オフライン素材を復旧|1素材（1クリップ）が見つかりません。|")));
    }

    // A document of an older version keeps its export ranges as keep ranges
    // only: reopened, each range after its start becomes a job named like a
    // job added now (the output name's stem and the range's place in the
    // saved list), not a fixed "output_NN".
    void legacy_keep_ranges_become_jobs_named_by_position() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        LayerState clip;
        clip.layer_id = QStringLiteral("tttttttttt");
        clip.name = QStringLiteral("title");
        clip.kind = ClipKind::Text;
        clip.end_ms = 4000;
        ProjectDocumentInputs inputs;
        inputs.snapshot = Json{{"tracks", Json::array()},
                               {"layers", Json::array({clip.to_dict()})},
                               {"keep_ranges", Json::array({Json::array({0, 1000}), Json::array({500, 500}),
                                                            Json::array({2000, 3000})})}};
        inputs.reference_media = ReferenceMediaSummary::from_video_info(small_video_info());
        inputs.output_settings = Json{{"output_name", "trailer.mp4"}};
        const QString path = work(QStringLiteral("legacy.velprj"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            Json document = build_project_document(inputs);
            document["snapshot"].erase("export_queue");
            QVERIFY(!document["snapshot"].contains("export_queue"));
            file.write(serialize_project_document(document));
        }
        QVERIFY(w._project_load()->load_from_path(path, false));
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project(), 20000);
        QCOMPARE(w.layers.size(), 1);
        QCOMPARE(w._project_state().export_queue.size(), 2);
        QCOMPARE(w._project_state().export_queue[0].filename, QStringLiteral("trailer_01.mp4"));
        QCOMPARE(w._project_state().export_queue[1].filename, QStringLiteral("trailer_03.mp4"));
        QCOMPARE(w._project_state().export_queue[1].start_ms, std::int64_t(2000));
        QCOMPARE(w._project_state().export_queue[1].end_ms, std::int64_t(3000));
        QVERIFY(w._project_state().export_queue[0].queue_id != w._project_state().export_queue[1].queue_id);
    }

    void failed_reference_probe_continues_offline() {
        // The source that cannot be read is offered for recovery once the
        // project is in; the offer is answered "後で" whenever it comes.
        ModalAnswerer boxes;
        boxes.answer = QStringLiteral("後で");
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        // A file that exists under a video name but is no video: its probe fails.
        const QString broken = work(QStringLiteral("broken.mp4"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a video");
        file.close();
        LayerState clip;
        clip.layer_id = QStringLiteral("bbbbbbbbbb");
        clip.name = QStringLiteral("broken");
        clip.kind = ClipKind::Video;
        clip.path = broken;
        clip.end_ms = 500;
        const QString path = write_document(QStringLiteral("broken.velprj"), Json::array({clip.to_dict()}), broken);
        QVERIFY(w._project_load()->load_from_path(path, false));
        QVERIFY(w.media_import->reference_probe_worker());
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project(), 20000);
        QVERIFY(!w._project_load()->checkpoint());
        QCOMPARE(w.document()->project_path().value_or(QString()), path);
        QCOMPARE(w.input_path.value_or(QString()), broken);
        QVERIFY(w.video_info);  // the placeholder from the saved values
        QCOMPARE(w.video_info->width, std::int64_t(160));
        QCOMPARE(w.layers.size(), 1);
        QVERIFY(w.media_import->references.forced_offline_paths.contains(QFileInfo(broken).canonicalFilePath()));
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].startsWith(QStringLiteral("オフライン素材を復旧|1素材（1クリップ）が見つかりません。|")));
        // The export summary says the reference is offline.
        w._refresh_export_ui_summary();
        ExportSettingsDialog *dialog = w.export_road()->settings_dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->source_name_label->text(), QStringLiteral("broken.mp4"));
        QCOMPARE(dialog->source_info_label->text(),
                 QStringLiteral("基準素材はオフラインです。保存済みのシーケンス情報で復元します。"));
    }

    // A document without a reference video is restored as an independent
    // sequence: while the load runs, the sequence rows of the export
    // settings say so; once it has ended they show the restored sequence.
    void offline_road_shows_its_source_labels_while_it_runs() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        QVERIFY(settle(w));
        ExportSettingsDialog *dialog = w.export_road()->settings_dialog();
        QVERIFY(dialog);
        const QString path = write_document(QStringLiteral("independent.velprj"), Json::array({hostile_clip().to_dict()}));
        QVERIFY(w._project_load()->load_from_path(path, false));
        QVERIFY(w.document()->loading_project());
        QCOMPARE(dialog->source_name_label->text(), QStringLiteral("画像シーケンス"));
        QCOMPARE(dialog->source_info_label->text(), QStringLiteral("基準動画を使用しない独立シーケンスを復元します。"));
        QTRY_VERIFY(!w.document()->loading_project());
        QCOMPARE(w.document()->project_path().value_or(QString()), path);
        QCOMPARE(dialog->source_name_label->text(), QStringLiteral("画像シーケンス"));
        QVERIFY2(dialog->source_info_label->text().endsWith(QStringLiteral("基準動画を使用しない独立シーケンス")),
                 qPrintable(dialog->source_info_label->text()));
    }

    void open_action_asks_first_and_refuses_old_formats() {
        ModalAnswerer boxes;
        boxes.answer = QStringLiteral("キャンセル");
        MainWindow w;
        make_project(w);
        QString asked;
        w.document()->project_file_dialog = [&](bool save, const QString &) -> std::optional<QString> {
            asked = save ? QStringLiteral("save") : QStringLiteral("open");
            return work(QStringLiteral("old.velmora"));
        };
        w.document()->open_project();  // clean project: no question, the old format is refused
        QCOMPARE(asked, QStringLiteral("open"));
        QCOMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0], PROJECT_LOAD_ERROR_TITLE +
                                    QStringLiteral("|この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj "
                                                   "形式との互換性はありません。|"));
        w.document()->mark_project_dirty();
        w.document()->open_project();  // unsaved changes: the question comes first, and "cancel" ends it
        QCOMPARE(boxes.seen.size(), 2);
        QVERIFY(boxes.seen[1].contains(QStringLiteral("保存せずに別のプロジェクトを開くと")));
        QCOMPARE(w.layers.size(), 1);
    }

    void open_refusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        QTest::newRow("legacy suffix")
            << "old.velmora" << QByteArray("{}")
            << "この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。";
        QTest::newRow("older version")
            << "v24.velprj" << QByteArray("{\"format\": \"velmora_project\", \"version\": 24, \"snapshot\": {}}")
            << "対応していないプロジェクトバージョンです: 24。この版は新しい .velprj / version 25 のみ開けます。";
        QTest::newRow("not a project") << "other.velprj" << QByteArray("{\"format\": \"other\"}")
                                       << "対応していないプロジェクト形式です。";
    }
    void open_refusals() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFile file(work(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        ModalAnswerer boxes;
        MainWindow w;
        make_project(w);
        const qint64 generation = w.document()->generation();
        QVERIFY(!w._project_load()->load_from_path(work(name), false));
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0], PROJECT_LOAD_ERROR_TITLE + u'|' + message + u'|');
        QCOMPARE(w.document()->generation(), generation);  // nothing was changed
        QCOMPARE(w.layers.size(), 1);
        QVERIFY(!w._project_load()->checkpoint());
    }

    void failed_apply_rolls_back_exactly() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        ModalAnswerer boxes;
        make_project(w);
        fail_rebuild_of_hostile_clips(w);
        add_document_clip(w, QStringLiteral("bbbbbbbbbb"), QStringLiteral("second"));
        const QString own = work(QStringLiteral("own.velprj"));
        w.document()->set_project_path(own);
        const auto step = std::make_shared<const HistoryCommand>(HistoryCommand{QStringLiteral("step"), HISTORY_MODE_SNAPSHOT});
        w._history->restore_history_state({step}, {step}, w._history->last_committed_snapshot());
        w._follow_playhead(1234);
        w.export_road()->set_marks(100, 900);
        w.target_track_id = QStringLiteral("track_0000000001");
        w._target_track_state_explicit = true;
        w.document()->mark_project_dirty();
        w.document()->autosave_timer()->stop();  // only the load itself may not write anything
        const std::int64_t revision = w.document()->autosave().revision();
        const QStringList clip_ids = w.layers.keys();
        // The sequence has no reference video: its placeholder follows the
        // canvas and the clips' duration, as every document build keeps it.
        test::load_change(w, [&](ProjectState &state) {
            state.project_duration_ms = 1000;  // the clip's end
        });
        w._sync_independent_sequence_info(false);
        const VideoInfo placeholder = *w.video_info;

        const QString path = write_document(QStringLiteral("hostile.velprj"), Json::array({hostile_clip().to_dict()}));
        QVERIFY(w._project_load()->load_from_path(path, false));  // the apply runs on the next turn
        QTRY_VERIFY(!w.document()->loading_project() && !w._project_load()->has_pending_document());
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0], PROJECT_LOAD_ERROR_TITLE +
                                    QStringLiteral("|クリップを復元できません。\n\n直前のプロジェクトと自動保存ファイルは変更していません。|"));
        QCOMPARE(w.layers.keys(), clip_ids);
        QCOMPARE(w.project_model()->state().tracks.keys(), QStringList{QStringLiteral("track_0000000001")});
        QCOMPARE(w._history->undo_stack().size(), 1);
        QCOMPARE(w._history->redo_stack().size(), 1);
        QCOMPARE(w.project_model()->project_position_ms(), qint64(1234));
        QCOMPARE(w.export_road()->in_ms().value_or(-1), qint64(100));
        QCOMPARE(w.export_road()->out_ms().value_or(-1), qint64(900));
        // ... and the timeline shows them again.
        auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        QCOMPARE(timeline->in_ms, std::optional<std::int64_t>(100));
        QCOMPARE(timeline->out_ms, std::optional<std::int64_t>(900));
        QCOMPARE(w.target_track_id.value_or(QString()), QStringLiteral("track_0000000001"));
        QVERIFY(w._target_track_state_explicit);
        QVERIFY(w.document()->manual_save_dirty());
        QCOMPARE(w.windowTitle(), APP_NAME + QStringLiteral(" *"));
        QCOMPARE(w.document()->autosave().revision(), revision);
        QCOMPARE(w.document()->project_path().value_or(QString()), own);
        QVERIFY(w.video_info);
        QCOMPARE(*w.video_info, placeholder);
        QVERIFY(!w._project_load()->checkpoint());
        QVERIFY(!QFileInfo::exists(own));           // the failed load wrote no document
        QVERIFY(!QFileInfo::exists(w.document()->autosave_path()));  // nor an autosave
    }

    void rollback_from_an_empty_window_leaves_it_empty() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        ModalAnswerer boxes;
        fail_rebuild_of_hostile_clips(w);
                const QString path = write_document(QStringLiteral("hostile.velprj"), Json::array({hostile_clip().to_dict()}));
        QVERIFY(w._project_load()->load_from_path(path, false));
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(!w.video_info);
        QVERIFY(!w.input_path);
        QVERIFY(!w.document()->project_path());
        QVERIFY(w.layers.isEmpty());
        // The window reads as empty again: no source named (the load's own
        // source labels are gone) and nothing to export.
        ExportSettingsDialog *dialog = w.export_road()->settings_dialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->source_name_label->text(), QStringLiteral("未選択"));
        QCOMPARE(dialog->source_info_label->text(), QStringLiteral("－"));
        QVERIFY(!w.layout_view->toolbar_export_button->isEnabled());
        QVERIFY(!w.export_road()->export_enabled());
    }

    // A project of several tracks and clips of every kind (a video on a
    // generated file, text with keyframes, a shape, a colour matte), saved
    // and opened in a fresh window, comes back as the same editable state.
    void save_and_reopen_gives_the_same_project() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        const QString video = work(QStringLiteral("source.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(video, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        w.video_info = small_video_info();
        w.input_path = video;
        const QStringList track_ids{QStringLiteral("track_0000000001"), QStringLiteral("track_0000000002"),
                                    QStringLiteral("track_0000000003")};
        test::load_change(w, [&](ProjectState &state) {
            for (int i = 0; i < track_ids.size(); ++i) {
                TrackState track;
                track.track_id = track_ids[i];
                track.name = QStringLiteral("トラック %1").arg(i + 1);
                track.order = i;
                track.audio_enabled = i != 2;
                track.locked = i == 1;
                state.tracks.insert_or_assign(track_ids[i], track);
            }
        });
        const auto add = [&](const LayerState &clip) {
            test::load_change(w, [&](ProjectState &state) { state.layers.insert_or_assign(clip.layer_id, clip); });
        };
        LayerState clip;
        clip.layer_id = QStringLiteral("vvvvvvvvvv");
        clip.name = QStringLiteral("source");
        clip.kind = ClipKind::Video;
        clip.path = video;
        clip.track_id = track_ids[0];
        clip.end_ms = 1000;
        clip.width = 160;
        clip.height = 90;
        clip.source_duration_ms = 1000;
        clip.source_out_ms = 1000;
        clip.audio_enabled = true;
        clip.volume = 0.75;
        clip.fade_in_ms = 120;
        add(clip);
        LayerState text;
        text.layer_id = QStringLiteral("tttttttttt");
        text.name = QStringLiteral("見出し");
        text.kind = ClipKind::Text;
        text.track_id = track_ids[1];
        text.start_ms = 200;
        text.end_ms = 900;
        text.text_style.text = QStringLiteral("こんにちは\n二行目");
        text.text_style.font_size = 36;
        text.text_style.font_color = QStringLiteral("#ff8800");
        text.text_style.text_alignment = TextAlignment::Center;
        text.keyframes = {KeyframeState{200, 10, 20, 100, 40, 1.0, 0.0}, KeyframeState{600, 50, 30, 120, 48, 0.5, 15.0}};
        add(text);
        LayerState shape;
        shape.layer_id = QStringLiteral("ssssssssss");
        shape.name = QStringLiteral("circle");
        shape.kind = ClipKind::Shape;
        shape.track_id = track_ids[2];
        shape.start_ms = 100;
        shape.end_ms = 700;
        shape.shape_type = QStringLiteral("ellipse");
        shape.shape_stroke_enabled = true;
        shape.shape_stroke_width = 6.5;
        shape.rotation = 30.0;
        add(shape);
        LayerState matte;
        matte.layer_id = QStringLiteral("mmmmmmmmmm");
        matte.name = QStringLiteral("matte");
        matte.kind = ClipKind::Color;
        matte.track_id = track_ids[2];
        matte.start_ms = 700;
        matte.end_ms = 1000;
        matte.matte_color = QStringLiteral("#123456");
        matte.opacity = 0.4;
        add(matte);
        // The window's own rebuild settles what it derives (stacking order,
        // durations), so the state compared is one the program produced.
        w._restore_snapshot(w._editable_snapshot(), {}, false);
        const Json before = w._editable_snapshot().to_json();
        QCOMPARE(before["layers"].size(), std::size_t(4));

        const QString target = work(QStringLiteral("round-trip.velprj"));
        w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
        QVERIFY(w.document()->save_project(false, true));
        QTRY_VERIFY(save_idle(w));
        // Saving gives each media clip its source reference id.
        const Json saved = w._editable_snapshot().to_json();
        QVERIFY(json_qstring(saved["layers"][0]["source_reference_id"]).startsWith(QStringLiteral("src_")));

        MainWindow other;
        QVERIFY(settle(other));
        QVERIFY(other._project_load()->load_from_path(target, false));
        QTRY_VERIFY_WITH_TIMEOUT(!other.document()->loading_project() && !other.media_import->reference_probe_worker(), 20000);
        QCOMPARE(other.document()->project_path().value_or(QString()), target);
        QCOMPARE(other.input_path.value_or(QString()), video);
        QVERIFY(!other.document()->manual_save_dirty());
        const Json after = other._editable_snapshot().to_json();
        QVERIFY2(json_equal(saved, after), qPrintable(first_difference(saved, after)));
    }

    // Every clip and track field set to a value other than its default goes
    // from the live window into the plain state, the snapshot and an undo
    // patch, back out by undo, in again by redo, and through a saved
    // document into a second window, unchanged.
    void every_field_survives_history_and_the_document() {
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        QVERIFY(settle(w));
        // On a busy machine the engines' audit can end without the four-point
        // filter after the project below uses it: the warning that follows is
        // not what this test looks at, so it is taken instead of waiting
        // modally (the window opened later does the same).
        QStringList first_engine_boxes;
        w._engines->set_message_box([&](int, const engines::PlanMessage &m) { first_engine_boxes << m.title; });
        const QString video = work(QStringLiteral("fields.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(video, 1.0, QStringLiteral("25"), 2, &error), qPrintable(error));
        w.video_info = small_video_info();
        w.input_path = video;

        const QString track_id = QStringLiteral("track_0000000002");
        const Json clip_fields = non_default_clip_fields(video, track_id);
        const Json track_fields = non_default_track_fields(track_id);
        // The tables cover the records' own field lists, each with a value
        // the record keeps and that is not its default.
        const LayerState changed_clip = LayerState::from_dict(clip_fields);
        const TrackState changed_track = TrackState::from_dict(track_fields);
        const Json clip_defaults = LayerState{}.to_dict();
        const Json track_defaults = TrackState{}.to_dict();
        for (const std::string_view name : LayerState::field_names()) {
            const std::string key(name);
            QVERIFY2(clip_fields.contains(key), qPrintable(QStringLiteral("no value for the clip field ") + QString::fromStdString(key)));
            QVERIFY2(json_equal(changed_clip.to_dict()[key], clip_fields[key]),
                     qPrintable(QStringLiteral("the record changes ") + QString::fromStdString(key)));
            QVERIFY2(!json_equal(clip_fields[key], clip_defaults[key]),
                     qPrintable(QStringLiteral("default value for ") + QString::fromStdString(key)));
        }
        for (auto it = track_defaults.begin(); it != track_defaults.end(); ++it) {
            QVERIFY2(track_fields.contains(it.key()), qPrintable(QString::fromStdString(it.key())));
            QVERIFY(json_equal(changed_track.to_dict()[it.key()], track_fields[it.key()]));
            QVERIFY(it.key() == "kind" || !json_equal(track_fields[it.key()], it.value()));
        }

        // The project before the edit: the same clip and track with every
        // field the edit may change at its default, except two that no clip
        // holds at their defaults: a clip always sits on a track (here the
        // bottom one), and its source length is the source's own, which
        // every restore takes from the probe.
        test::load_change(w, [&](ProjectState &state) {
            TrackState bottom;
            bottom.track_id = QStringLiteral("track_0000000001");
            bottom.name = QStringLiteral("L1");
            state.tracks.insert_or_assign(bottom.track_id, bottom);
            TrackState track;
            track.track_id = track_id;
            state.tracks.insert_or_assign(track_id, track);
            LayerState clip;
            clip.layer_id = changed_clip.layer_id;
            clip.kind = changed_clip.kind;
            clip.path = changed_clip.path;
            clip.track_id = bottom.track_id;
            clip.source_duration_ms = changed_clip.source_duration_ms;
            state.layers.insert_or_assign(clip.layer_id, clip);
        });
        w._reset_history();
        const Json clip_before = w.layers.value(changed_clip.layer_id)->state.to_dict();
        const Json track_before = w.project_model()->state().tracks.find(track_id)->to_dict();

        const auto live_clip = [&] { return w.layers.value(changed_clip.layer_id)->state.to_dict(); };
        const auto live_track = [&] { return w.project_model()->state().tracks.find(track_id)->to_dict(); };
        const auto snapshot_of = [](const MainWindow &window, const char *list, const char *id_key, const QString &id) {
            const Json snapshot = window._editable_snapshot().to_json();
            for (const Json &item : snapshot[list]) {
                if (item[id_key] == Json(id.toStdString())) return item;
            }
            return Json();
        };

        // live -> state -> snapshot -> patch
        test::load_change(w, [&](ProjectState &state) {
            state.layers.insert_or_assign(changed_clip.layer_id, changed_clip);
            state.tracks.insert_or_assign(track_id, changed_track);
        });
        w._recalculate_project_duration();  // as every edit does before its commit
        QCOMPARE(differing_fields(clip_fields, w._project_state().layers.at(changed_clip.layer_id).to_dict()).join(QStringLiteral("; ")), QString());
        QCOMPARE(differing_fields(clip_fields, snapshot_of(w, "layers", "layer_id", changed_clip.layer_id)).join(QStringLiteral("; ")), QString());
        QCOMPARE(differing_fields(track_fields, snapshot_of(w, "tracks", "track_id", track_id)).join(QStringLiteral("; ")), QString());
        w._commit_history(QStringLiteral("全フィールド"));
        QCOMPARE(w._history->undo_stack().size(), 1);
        const HistoryCommandPtr step = w._history->undo_stack().last();
        QCOMPARE(step->mode, QStringLiteral("diff"));
        const Json redo_patch = step->redo_payload();
        QCOMPARE(redo_patch["layers"][changed_clip.layer_id.toStdString()]["fields"].size(),
                 std::size_t(LayerState::field_names().size() - 4));  // all but layer_id, kind, path and the source length
        QCOMPARE(redo_patch["tracks"][track_id.toStdString()]["fields"].size(), std::size_t(track_defaults.size() - 2));

        const auto run = [&](bool redo) {
            QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
            redo ? w.history().redo() : w.history().undo();
            return (spy.size() > 0 || spy.wait(velmora::testing::scaled_ms(5000))) && spy.first().at(0).toBool();
        };
        // undo -> the defaults are back; redo -> every value is back.
        QVERIFY(run(false));
        QCOMPARE(differing_fields(clip_before, live_clip()).join(QStringLiteral("; ")), QString());
        QCOMPARE(differing_fields(track_before, live_track()).join(QStringLiteral("; ")), QString());
        QVERIFY(run(true));
        QCOMPARE(differing_fields(clip_fields, live_clip()).join(QStringLiteral("; ")), QString());
        QCOMPARE(differing_fields(track_fields, live_track()).join(QStringLiteral("; ")), QString());
        const Json committed = w._history->last_committed_snapshot()->to_json();
        const Json live = w._editable_snapshot().to_json();
        QVERIFY2(json_equal(committed, live), qPrintable(first_difference(committed, live)));

        // save -> open
        const QString target = work(QStringLiteral("fields.velprj"));
        w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
        QVERIFY(w.document()->save_project(false, true));
        QTRY_VERIFY(save_idle(w));
        MainWindow other;
        QVERIFY(settle(other));
        // On a busy machine the engines' audit can end without the four-point
        // filter, and the project uses it: the warning that follows is not
        // what this test looks at, so it is taken instead of waiting modally.
        QStringList engine_boxes;
        other._engines->set_message_box([&](int, const engines::PlanMessage &m) { engine_boxes << m.title; });
        QVERIFY(other._project_load()->load_from_path(target, false));
        QTRY_VERIFY_WITH_TIMEOUT(!other.document()->loading_project() && !other.media_import->reference_probe_worker(), 20000);
        QVERIFY(other.layers.contains(changed_clip.layer_id));
        QCOMPARE(differing_fields(clip_fields, other.layers.value(changed_clip.layer_id)->state.to_dict()).join(QStringLiteral("; ")), QString());
        QVERIFY(other.project_model()->state().tracks.contains(track_id));
        QCOMPARE(differing_fields(track_fields, other.project_model()->state().tracks.find(track_id)->to_dict()).join(QStringLiteral("; ")), QString());
    }

    // A document read on the reader thread opens as the same project as one
    // read on the window's thread: the same clips with the same values, the
    // same path.
    void reader_thread_opens_the_same_project() {
        Json layers = Json::array();
        for (int i = 0; i < 30; ++i) {
            LayerState clip;
            clip.layer_id = QStringLiteral("read%1").arg(i, 6, 10, QLatin1Char('0'));
            clip.name = QStringLiteral("読み込み %1").arg(i);
            clip.kind = i % 3 == 0 ? ClipKind::Color : ClipKind::Text;
            clip.start_ms = i * 300;
            clip.end_ms = i * 300 + 250;
            clip.keyframes.push_back(KeyframeState{clip.start_ms, 1.0, 2.0, 100.0, 50.0, 0.5, 10.0});
            layers.push_back(clip.to_dict());
        }
        const QString path = write_document(QStringLiteral("read_twice.velprj"), layers);
        std::vector<Json> opened;
        for (const bool reader_thread : {false, true}) {
            MainWindow w;
            if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
            ModalAnswerer boxes;
            if (reader_thread) w._project_load()->set_background_read_bytes(0);
            QVERIFY(w._project_load()->load_from_path(path, false));
            QCOMPARE(w._project_load()->reading_document(), reader_thread);
            QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project() && !w._project_load()->has_pending_document(), 20000);
            QCOMPARE(w.layers.size(), 30);
            QCOMPARE(w.document()->project_path().value_or(QString()), path);
            opened.push_back(w._editable_snapshot().to_json());
        }
        QVERIFY2(json_equal(opened[0], opened[1]), qPrintable(first_difference(opened[0], opened[1])));
    }

    // A failure at any stage of a load leaves the previous project exactly
    // as it was and says so in the load error box.
    void failed_load_stage_rolls_back_data() {
        QTest::addColumn<QString>("road");   // "probe", "broken" (probe fails), "offline", or the document text
        QTest::addColumn<QString>("stage");  // where the load fails ("" for a document refused on reading)
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("reader_thread");  // the document is read off the window's thread
        QTest::newRow("read: not JSON") << "{\"format\": " << "" << "JSONを読み取れません: " << false;
        QTest::newRow("read: not UTF-8") << "not-utf8" << "" << "" << false;
        QTest::newRow("validate") << "{\"format\": \"other\"}" << ""
                                  << "対応していないプロジェクト形式です。" << false;
        QTest::newRow("start, probe road") << "probe" << "start" << "" << false;
        QTest::newRow("teardown, probe road") << "probe" << "teardown" << "" << false;
        QTest::newRow("probe fails, offline teardown") << "broken" << "offline" << "" << false;
        QTest::newRow("teardown, offline road") << "offline" << "offline" << "" << false;
        QTest::newRow("apply, probe road") << "probe" << "apply" << "" << false;
        QTest::newRow("apply, offline road") << "offline" << "apply" << "" << false;
        QTest::newRow("restore") << "probe" << "restore" << "" << false;
        QTest::newRow("history") << "offline" << "history" << "" << false;
        QTest::newRow("commit, probe road") << "probe" << "commit" << "" << false;
        QTest::newRow("commit, offline road") << "offline" << "commit" << "" << false;
        QTest::newRow("reader thread, read: not JSON") << "{\"format\": " << "" << "JSONを読み取れません: " << true;
        QTest::newRow("reader thread, validate") << "{\"format\": \"other\"}" << ""
                                                 << "対応していないプロジェクト形式です。" << true;
        QTest::newRow("reader thread, apply, probe road") << "probe" << "apply" << "" << true;
        QTest::newRow("reader thread, restore") << "probe" << "restore" << "" << true;
        QTest::newRow("reader thread, commit, offline road") << "offline" << "commit" << "" << true;
    }
    void failed_load_stage_rolls_back() {
        QFETCH(QString, road);
        QFETCH(QString, stage);
        QFETCH(QString, message);
        QFETCH(bool, reader_thread);
        MainWindow w;
        if (!ffprobe_known(w)) QSKIP("ffmpeg/ffprobe are not installed");
        QVERIFY(settle(w));

        // The document to open.
        QString path;
        if (stage.isEmpty()) {
            path = work(QStringLiteral("refused.velprj"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(road == u"not-utf8" ? QByteArray("{\"format\": \"\xff\"}") : road.toUtf8());
            file.close();
        } else {
            QString reference;
            if (road == u"probe") {
                reference = work(QStringLiteral("ref.mp4"));
                QVERIFY(velmora::testing::make_test_video(reference, 0.5, QStringLiteral("25"), 0));
            } else if (road == u"broken") {
                reference = work(QStringLiteral("broken.mp4"));
                QFile file(reference);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write("not a video");
            } else {
                reference = work(QStringLiteral("gone.mp4"));
            }
            LayerState clip;
            clip.layer_id = QStringLiteral("dddddddddd");
            clip.name = QStringLiteral("from the document");
            clip.kind = ClipKind::Video;
            clip.path = reference;
            clip.end_ms = 500;
            path = write_document(QStringLiteral("staged.velprj"), Json::array({clip.to_dict()}), reference);
        }

        // The project that is open when the load fails.
        make_project(w);
        add_document_track(w, QStringLiteral("track_0000000002"));
        add_document_clip(w, QStringLiteral("bbbbbbbbbb"), QStringLiteral("second"), ClipKind::Shape, {},
                          [](LayerState &clip) { clip.track_id = QStringLiteral("track_0000000002"); });
        // The state compared is one the window's own rebuild produced.
        w._restore_snapshot(w._editable_snapshot(), {}, false);
        w.document()->set_project_path(work(QStringLiteral("own.velprj")));
        const auto step = std::make_shared<const HistoryCommand>(
            HistoryCommand{QStringLiteral("step"), HISTORY_MODE_SNAPSHOT});
        const auto later = std::make_shared<const HistoryCommand>(
            HistoryCommand{QStringLiteral("later"), HISTORY_MODE_SNAPSHOT});
        w._history->restore_history_state({step}, {later}, w._history->last_committed_snapshot());
        w._follow_playhead(1234);
        w.export_road()->set_marks(100, 900);
        w.target_track_id = QStringLiteral("track_0000000002");
        w._target_track_state_explicit = true;
        w.document()->mark_project_dirty();
        w.document()->autosave_timer()->stop();
        const ProjectFacts before = ProjectFacts::of(w);

        const QString injected = QStringLiteral("段階 %1 で失敗しました。").arg(stage);
        if (stage == u"restore") {
            // The load's rebuild fails; the rollback's own rebuild of the
            // previous project (which never migrates durations) goes through.
            w.document()->document_snapshot_restore = [&w, injected](const Json &snapshot, const QSet<QString> &offline, bool migrate) {
                if (migrate) throw RuntimeError(injected);
                return w._restore_snapshot(snapshot, offline, migrate);
            };
        } else if (!stage.isEmpty()) {
            w._project_load()->set_stage_fault([stage, injected](const QString &reached) {
                if (reached == stage) throw RuntimeError(injected);
            });
        }

        ModalAnswerer boxes;
        if (reader_thread) w._project_load()->set_background_read_bytes(0);
        w._project_load()->load_from_path(path, false);
        // Where a load that never ends stands, so that a failure says which
        // of its roads stopped.
        const auto load_state = [&w, &boxes] {
            const QThread *probe = w.media_import->reference_probe_worker();
            return QStringLiteral("loading=%1 pending=%2 probe=%3 boxes=%4 status=%5")
                .arg(w.document()->loading_project())
                .arg(w._project_load()->has_pending_document())
                .arg(!probe ? QStringLiteral("none") : probe->isRunning() ? QStringLiteral("running") : QStringLiteral("ended"))
                .arg(boxes.seen.size())
                .arg(w.statusBar()->currentMessage());
        };
        QTRY_VERIFY2_WITH_TIMEOUT(
            !w.document()->loading_project() && !w._project_load()->has_pending_document() && !w.media_import->reference_probe_worker(),
            qPrintable(load_state()), 20000);
        QTRY_COMPARE(boxes.seen.size(), 1);
        const QStringList box = boxes.seen[0].split(u'|');
        QCOMPARE(box.value(0), PROJECT_LOAD_ERROR_TITLE);
        if (stage.isEmpty()) {
            QVERIFY2(box.value(1).startsWith(message), qPrintable(box.value(1)));
        } else {
            QCOMPARE(box.value(1), injected + QStringLiteral("\n\n直前のプロジェクトと自動保存ファイルは変更していません。"));
        }
        QVERIFY(!w._project_load()->checkpoint());

        const ProjectFacts after = ProjectFacts::of(w);
        QVERIFY2(json_equal(before.snapshot, after.snapshot), qPrintable(first_difference(before.snapshot, after.snapshot)));
        QCOMPARE(after.undo_labels, before.undo_labels);
        QCOMPARE(after.redo_labels, before.redo_labels);
        QCOMPARE(after.position, before.position);
        QCOMPARE(after.in_ms, before.in_ms);
        QCOMPARE(after.out_ms, before.out_ms);
        QCOMPARE(after.target_track, before.target_track);
        QCOMPARE(after.target_explicit, before.target_explicit);
        QCOMPARE(after.dirty, before.dirty);
        QCOMPARE(after.title, before.title);
        QCOMPARE(after.project_path, before.project_path);
        QCOMPARE(after.input_path, before.input_path);
        QCOMPARE(after.video_info, before.video_info);
        QCOMPARE(after.autosave_revision, before.autosave_revision);
        QVERIFY(!QFileInfo::exists(*before.project_path));  // nothing was written
        QVERIFY(!QFileInfo::exists(w.document()->autosave_path()));
    }

    // ---------------------------------------------------- autosave, recovery

    void edits_without_a_sequence_change_nothing() {
        MainWindow w;
        w.document()->mark_project_dirty();
        QCOMPARE(w.windowTitle(), APP_NAME);
        QVERIFY(!w.document()->autosave().autosave_dirty());
        QVERIFY(!w.document()->autosave_timer()->isActive());
    }

    void autosave_after_the_quiet_period_and_recovery_after_a_crash() {
        {
            MainWindow check;
            if (!ffprobe_known(check)) QSKIP("ffmpeg/ffprobe are not installed");
        }
        const QString project = work(QStringLiteral("recorded.velprj"));
        QString left_behind;
        {
            auto *w = new MainWindow;
            QVERIFY(settle(*w));
            make_project(*w);
            w->document()->set_project_path(project);
            w->document()->mark_project_dirty();
            QVERIFY(w->document()->autosave_timer()->isActive());
            QCOMPARE(w->document()->autosave_timer()->interval(), AUTOSAVE_DELAY_MS);
            QVERIFY(!QFileInfo::exists(w->document()->autosave_path()));
            // The quiet period is the timer's, checked above: it ends now
            // rather than after its seconds.
            w->document()->autosave_timer()->start(0);
            QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(w->document()->autosave_path()), 8000);
            QTRY_VERIFY(!w->document()->autosave().autosave_dirty() && !w->document()->autosave_worker());
            left_behind = w->document()->autosave_path();
            QCOMPARE(QFileInfo(left_behind).fileName(), autosave_file_name(w->document()->autosave_session_id()));
            const Json document = read_project_document(left_behind);
            QCOMPARE(json_qstring(document["autosave"]["session_id"]), w->document()->autosave_session_id());
            QCOMPARE(json_qstring(document["autosave"]["project_path"]), project);
            QCOMPARE(w->statusBar()->currentMessage(), QStringLiteral("編集内容を自動保存しました。"));
            // A crash: the window goes away without closing.
            delete w;
        }
        QVERIFY(QFileInfo::exists(left_behind));

        ModalAnswerer boxes;
        boxes.standard_answer = QMessageBox::Yes;
        MainWindow next;
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY(boxes.seen[0].startsWith(
            QStringLiteral("編集内容の復旧|前回、正常終了前に保存された編集内容が見つかりました。|自動保存日時: ")));
        QVERIFY(boxes.seen[0].contains(QStringLiteral("プロジェクト: ") + project));
        QVERIFY(boxes.seen[0].endsWith(
            QStringLiteral("\n\nこの内容を復旧しますか？\n「いいえ」を選ぶと、この復旧データは破棄されます。")));
        QTRY_VERIFY(!next.document()->loading_project() && next.video_info);
        QCOMPARE(next.document()->project_path().value_or(QString()), project);
        QVERIFY(next.document()->manual_save_dirty());  // a recovered project reopens as changed
        QCOMPARE(next.document()->autosave().recovery_source(), left_behind);
        QCOMPARE(next.layers.size(), 1);
        // Its own autosave replaces the recovered file (its quiet period
        // cut short as above).
        QTRY_VERIFY(next.document()->autosave_timer()->isActive() || QFileInfo::exists(next.document()->autosave_path()));
        if (next.document()->autosave_timer()->isActive()) {
            QCOMPARE(next.document()->autosave_timer()->interval(), AUTOSAVE_DELAY_MS);
            next.document()->autosave_timer()->start(0);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(next.document()->autosave_path()), 8000);
        QTRY_VERIFY(!QFileInfo::exists(left_behind));
    }

    void declined_recovery_deletes_the_file() {
        const QString left_behind = write_crashed_session_autosave(QStringLiteral("1_00000000aa"));
        QVERIFY(QFileInfo::exists(left_behind));

        ModalAnswerer boxes;
        boxes.standard_answer = QMessageBox::No;
        MainWindow w(work(QStringLiteral("clip.mp4")));
        // Declined, the start-up goes on to the command line's file, which
        // does not exist: the load says so.
        QTRY_COMPARE(boxes.seen.size(), 2);
        QVERIFY(boxes.seen[0].contains(QStringLiteral("プロジェクト: 未保存のプロジェクト")));
        QVERIFY(boxes.seen[0].contains(QStringLiteral("基準素材: 画像シーケンス")));
        QVERIFY2(boxes.seen[1].startsWith(QStringLiteral("読み込みエラー|対応する動画ファイルを指定してください。")),
                 qPrintable(boxes.seen[1]));
        QTRY_VERIFY(!QFileInfo::exists(left_behind));
        // The start-up file then goes to the media opening.
        QTRY_VERIFY(w._startup_trace.contains(QStringLiteral("open:") + work(QStringLiteral("clip.mp4"))));
    }

    // A recovery question nobody answers cannot hang the test: the test-wide
    // guard answers it as Escape would ("No": the file goes) and reports it.
    void an_unanswered_recovery_question_is_closed_by_the_guard() {
        const QString left_behind = write_crashed_session_autosave(QStringLiteral("1_00000000cc"));
        QVERIFY(QFileInfo::exists(left_behind));

        testing::take_modal_boxes_closed_by_guard();
        testing::ExpectUnansweredModalBox expected;
        MainWindow w;
        QStringList closed;
        QVERIFY(QTest::qWaitFor([&] {
            closed += testing::take_modal_boxes_closed_by_guard();
            return !closed.isEmpty();
        }, 60000));
        QCOMPARE(closed.size(), 1);
        QVERIFY2(closed[0].startsWith(QStringLiteral("編集内容の復旧 | 前回、正常終了前に保存された編集内容が見つかりました。")),
                 qPrintable(closed[0]));
        QTRY_VERIFY(!QFileInfo::exists(left_behind));
    }

    // A rebuild from a snapshot with clips turns the export actions back on.
    void snapshot_rebuild_reenables_export() {
        MainWindow w;
        make_project(w);
        const Json snapshot = w._editable_snapshot().to_json();
        w._set_export_enabled(false);
        w._restore_snapshot(snapshot, {}, false);
        QVERIFY(w.export_road()->export_enabled());
    }

    // A second running copy never offers nor deletes the first copy's live
    // autosave; once that copy has ended, its file is a crash's leftover.
    void live_autosave_of_another_copy_is_left_alone() {
        // The other copy: this process's id form, its run lock held.
        const QString other_id = QString::number(::getpid()) + QStringLiteral("_00000000bb");
        const QString live = QDir(resolve_autosave_root()).filePath(autosave_file_name(other_id));
        ProjectDocumentInputs inputs;
        inputs.autosave = AutosaveMetadata{QDateTime::currentDateTime(), QString(), other_id};
        QFile file(live);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(serialize_project_document(build_project_document(inputs)));
        file.close();
        auto lock = std::make_unique<AutosaveRunLock>(resolve_autosave_root(), other_id);
        QVERIFY(lock->held());
        {
            ModalAnswerer boxes;
            boxes.standard_answer = QMessageBox::No;
            MainWindow second;
            QTRY_VERIFY(second._startup_trace.contains(QStringLiteral("_handle_startup_recovery")));
            QTest::qWait(50);
            QVERIFY2(boxes.seen.isEmpty(), qPrintable(boxes.seen.join(u'\n')));
            second.document()->cleanup_old_autosaves();
            QVERIFY(QFileInfo::exists(live));
        }
        // The copy ends (its lock file goes with it): the file is a leftover.
        lock->close_and_remove();
        ModalAnswerer boxes;
        boxes.standard_answer = QMessageBox::No;
        MainWindow later;
        QTRY_COMPARE(boxes.seen.size(), 1);
        QTRY_VERIFY(!QFileInfo::exists(live));
    }

    // The window writes the settings its export controls would hold: real
    // values in a new project, migrated names after a load, and the
    // requested encoder as a key.
    void output_settings_are_applied_and_written() {
        MainWindow w;
        Json written = w._output_settings_dict();
        QCOMPARE(json_qstring(written["preset"]), QStringLiteral("標準（シーケンスの解像度・推奨）"));
        QCOMPARE(written["bitrate"].get<int>(), 2500);
        QCOMPARE(json_qstring(written["output_dir"]), w._remembered_output_directory());
        w._apply_output_settings_dict(json_parse(std::string_view(
            R"({"preset": "講義動画・標準（推奨）", "encoder": "CPU / libx264", "output_dir": "/no/such/folder"})")));
        QCOMPARE(w.export_road()->requested_profile_key(), QStringLiteral("cpu_h264_mp4_gpl"));
        QCOMPARE(w.export_road()->requested_choice_encoder_key(), QStringLiteral("libx264"));
        written = w._output_settings_dict();
        QCOMPARE(json_qstring(written["preset"]), QStringLiteral("720p（HD・推奨）"));
        QCOMPARE(json_qstring(written["resolution"]), QStringLiteral("1280×720"));
        QCOMPARE(json_qstring(written["encoder"]), QStringLiteral("CPU / libx264（H.264・GPL）"));
        QCOMPARE(json_qstring(written["output_dir"]), w._remembered_output_directory());
        w.document()->new_project();
        written = w._output_settings_dict();
        QCOMPARE(json_qstring(written["export_profile"]), QStringLiteral("standard_mp4"));
        QCOMPARE(json_qstring(written["encoder"]), QStringLiteral("自動（推奨）"));
        QCOMPARE(json_qstring(written["preset"]), QStringLiteral("標準（シーケンスの解像度・推奨）"));
    }

    // A close with unsaved changes asks the question of New and Open; the
    // window goes, and this run's autosave with it, only after a save or a
    // discard.  The next start then has nothing to recover.
    void close_settles_unsaved_work_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("save_target_chosen");
        QTest::addColumn<bool>("closes");
        QTest::newRow("cancel") << int(MainWindow::UnsavedChangesAnswer::Cancel) << true << false;
        QTest::newRow("save") << int(MainWindow::UnsavedChangesAnswer::Save) << true << true;
        QTest::newRow("save, dialog cancelled") << int(MainWindow::UnsavedChangesAnswer::Save) << false << false;
        QTest::newRow("discard") << int(MainWindow::UnsavedChangesAnswer::Discard) << true << true;
    }
    void close_settles_unsaved_work() {
        QFETCH(int, answer);
        QFETCH(bool, save_target_chosen);
        QFETCH(bool, closes);
        QPointer<MainWindow> w = new MainWindow;
        make_project(*w);
        w->document()->mark_project_dirty();
        w->document()->write_autosave(true, true);
        const QString path = w->document()->autosave_path();
        QTRY_VERIFY(QFileInfo::exists(path) && !w->document()->autosave_worker());
        QList<MainWindow::UnsavedChangesQuestion> asked;
        w->document()->unsaved_changes_answer = [&](const MainWindow::UnsavedChangesQuestion &question) {
            asked << question;
            return MainWindow::UnsavedChangesAnswer(answer);
        };
        const QString target = work(QStringLiteral("closing.velprj"));
        w->document()->project_file_dialog = [&](bool, const QString &) {
            return save_target_chosen ? std::optional<QString>(target) : std::nullopt;
        };
        w->close();
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].text, QStringLiteral("変更が保存されていません。プロジェクトファイルを保存しますか？"));
        QCOMPARE(asked[0].discard_button, QStringLiteral("保存せず終了"));
        if (!closes) {
            QVERIFY(w);
            QVERIFY(w->document()->manual_save_dirty());
            QVERIFY2(QFileInfo::exists(path), "the autosave stays while the work is unsaved");
            QVERIFY(!w->_shutting_down());
            delete w.data();
            return;
        }
        QTRY_VERIFY(w.isNull());
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(QFileInfo::exists(target), answer == int(MainWindow::UnsavedChangesAnswer::Save));

        ModalAnswerer boxes;
        MainWindow next;
        QTRY_VERIFY(next._startup_trace.contains(QStringLiteral("_handle_startup_recovery")));
        QTest::qWait(50);
        QVERIFY(boxes.seen.isEmpty());
    }

    // A worker still running keeps the window open with the count in the
    // status bar; the close completes once it ends.
    void close_waits_for_a_running_worker() {
        QSemaphore release;
        struct StuckWorker : QThread {
            QSemaphore *gate = nullptr;
            void run() override { gate->acquire(); }
        };
        auto worker = std::make_unique<StuckWorker>();
        worker->gate = &release;
        worker->start();
        QPointer<MainWindow> w = new MainWindow;
        w->media_import->adopt_project_load_probe(worker.get(), QString());
        QVERIFY(!w->close());
        QTRY_VERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("1件")),
                     qPrintable(w->statusBar()->currentMessage()));
        QTest::qWait(300);
        QVERIFY(w);
        release.release();
        QTRY_VERIFY(w.isNull());
        QVERIFY(worker->wait(velmora::testing::scaled_ms(5000)));
    }

    void startup_document_is_opened_and_no_recovery_offered() {
        MainWindow first;
        if (!ffprobe_known(first)) QSKIP("ffmpeg/ffprobe are not installed");
        make_project(first);
        first.document()->write_autosave(true, true);  // an autosave of another run
        QTRY_VERIFY(QFileInfo::exists(first.document()->autosave_path()) && !first.document()->autosave_worker());
        const QString document = write_document(QStringLiteral("start.velprj"), Json::array());

        ModalAnswerer boxes;
        MainWindow w(document);
        QTRY_VERIFY(w.document()->project_path().value_or(QString()) == document);
        QVERIFY(boxes.seen.isEmpty());
        QVERIFY(QFileInfo::exists(first.document()->autosave_path()));
    }

    void legacy_startup_document_is_refused() {
        const QString legacy = work(QStringLiteral("old.nvproj"));
        QFile file(legacy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ModalAnswerer boxes;
        MainWindow w(legacy);
        QTRY_COMPARE(boxes.seen.size(), 1);
        QCOMPARE(boxes.seen[0], QStringLiteral("旧プロジェクト形式|この版では旧 .velmora / .nvproj プロジェクトを開けません。\n"
                                               "新しい .velprj 形式でプロジェクトを作成してください。|"));
        QVERIFY(!w.document()->startup_file());
    }

    // In another interface language the load error box and the validator's
    // filled-in messages are shown translated.
    void load_errors_are_shown_in_the_interface_language() {
        LocalizationSources english;
        english.preference = QStringLiteral("en");
        english.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), english);
        QCOMPARE(velmora::tr(QStringLiteral("クリップ設定が不正です: abc")), QStringLiteral("Invalid clip settings: abc"));
        QFile file(work(QStringLiteral("v24.velprj")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\"format\": \"velmora_project\", \"version\": 24, \"snapshot\": {}}");
        file.close();
        {
            ModalAnswerer boxes;
            MainWindow w;
            QVERIFY(!w._project_load()->load_from_path(work(QStringLiteral("v24.velprj")), false));
            QTRY_COMPARE(boxes.seen.size(), 1);
            QCOMPARE(boxes.seen[0], QStringLiteral("Project load error|Unsupported project version: 24. This version opens "
                                                   "only the new .velprj / version 25.|"));
        }
        LocalizationSources japanese;
        japanese.preference = QStringLiteral("ja");
        japanese.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), japanese);
        QCOMPARE(velmora::tr(QStringLiteral("保存エラー")), QStringLiteral("保存エラー"));
    }

    // ------------------------------------------------------ pure decisions

    void placeholder_reference_from_the_document() {
        const Json document = Json::parse(R"({
            "reference_media": {"width": 5, "fps": "x"},
            "snapshot": {"sequence": {"fps_num": 24000, "fps_den": 1001}, "canvas": {"height": 9000},
                         "sequence_duration_ms": 700,
                         "layers": [{"end_ms": 900, "kind": "audio"}, {"source_out_ms": 1200}]}})");
        const VideoInfo info = placeholder_reference_info(document, 30000, 1001);
        QCOMPARE(info.width, std::int64_t(16));
        QCOMPARE(info.height, std::int64_t(8192));
        QCOMPARE(info.fps, 24000.0 / 1001.0);
        QCOMPARE(info.duration_ms, std::int64_t(1200));
        QVERIFY(info.has_audio);
        QCOMPARE(info.audio_streams.size(), 1);
        QCOMPARE(info.audio_streams[0].duration_ms, std::int64_t(1200));
    }

    void saved_track_heights_are_clamped() {
        const OrderedMap<QString, int> heights =
            track_heights_from_ui_state(Json::parse(R"({"a": 20, "b": 500, "c": "abc", "": 60, "d": "70"})"));
        QCOMPARE(heights.keys(), (QList<QString>{"a", "b", "d"}));
        QCOMPARE(heights.value("a"), 48);
        QCOMPARE(heights.value("b"), 180);
        QCOMPARE(heights.value("d"), 70);
    }

    void reference_choice() {
        const Json document = Json::parse(R"({
            "reference_path": "/m/ref.mp4", "missing_sources": ["/m/ref.mp4"],
            "snapshot": {"layers": [{"path": "/m/a.png"}, {"path": "/m/b.mov"}, {"path": "/m/c.mp4"}]}})");
        const auto exists = [](const QString &path) { return path != u"/m/b.mov"; };
        const auto canonical = [](const QString &path) { return path; };
        ReferenceChoice choice = choose_project_reference(document, exists, canonical);
        // The reference is listed missing, so the first existing saved video is probed.
        QCOMPARE(choice.probe.value_or(QString()), QStringLiteral("/m/c.mp4"));
        QCOMPARE(choice.offline.value_or(QString()), QStringLiteral("/m/ref.mp4"));
        QCOMPARE(choice.missing, (QStringList{"/m/b.mov", "/m/ref.mp4"}));
        Json independent = document;
        independent["sequence_reference_mode"] = " Independent ";
        choice = choose_project_reference(independent, exists, canonical);
        QVERIFY(choice.independent && !choice.probe && !choice.offline);
    }
};

QTEST_MAIN(TestMainWindowDocument)
#include "tst_mainwindow_document.moc"
