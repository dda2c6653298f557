// The relink controller on fake hosts and a fake clock, over real files:
// the manual relink (refusals, the verification probe, the confirmation, a
// candidate changed under the check), relink application (retiring players
// polled every 50 ms up to 12.0 s, the final identity check, one undo step
// for every clip of a source, the report) and the recovery after a restore
// (the prompt, the preflight of files back at their saved paths, the folder
// search and its cancel).  Workers are never started: each test emits their
// answers and reports their end.

#include "media/media.h"
#include "media/offline_search_worker.h"
#include "media/relink_controller.h"
#include "media/source_metadata.h"
#include "media_queue_fakes.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::media;

namespace {

// One message box as it was shown, kept so that a test can check level, title and wording
// together.
struct ShownMessage {
    MessageLevel level;
    QString title;
    QString text;
};

// Answers every dialog from the test's script and remembers what it showed.
class ScriptedPrompts : public RelinkPrompts {
public:
    // Without a value the dialog counts as cancelled; the same holds for `folder` below.
    std::optional<QString> file;
    std::optional<QString> folder;
    bool yes = false;
    bool accept_warnings = false;
    // Later is the passive choice: a test that does not script the recovery box gets no search
    // started from it.
    RecoveryChoice recovery = RecoveryChoice::Later;
    std::function<void()> while_open;  // runs while a question box is open

    QList<ShownMessage> messages;
    QStringList file_titles;
    QStringList file_filters;
    QStringList folder_titles;
    QStringList folder_starts;
    QStringList questions;
    // Keeps the wording of a warning box, button labels included, in the order of the call's
    // arguments.
    struct Confirmation {
        QString title, text, informative, details, accept, reject;
    };
    QList<Confirmation> confirmations;
    struct Recovery {
        QString title, text, informative, details;
        // Whether the box was asked to enable its project-folder button.
        bool project_folder_enabled = false;
    };
    QList<Recovery> recoveries;
    QMap<int, QString> progress_open;  // kind -> title of the open dialog
    // Not cleared when a dialog closes, so the last text can still be read afterwards. Whether a
    // dialog is open is answered by `progress_open` alone.
    QMap<int, QString> progress_text;
    // Also survives the closing of its dialog. Calling an entry plays the user pressing Cancel.
    QMap<int, std::function<void()>> progress_cancel;

    // The start folder is ignored; title and filter are recorded before the scripted answer goes
    // back.
    std::optional<QString> choose_file(const QString &title, const QString &, const QString &filter) override {
        file_titles << title;
        file_filters << filter;
        return file;
    }
    std::optional<QString> choose_folder(const QString &title, const QString &start) override {
        folder_titles << title;
        folder_starts << start;
        return folder;
    }
    void message(MessageLevel level, const QString &title, const QString &text) override {
        messages.append({level, title, text});
    }
    // Title and text are joined with a bar so that one comparison covers both.
    bool ask_yes_cancel(const QString &title, const QString &text) override {
        questions << title + u'|' + text;
        // Runs after the box is recorded and before the answer is returned, which is where a real
        // modal box would let the outside world change.
        if (while_open) while_open();
        return yes;
    }
    bool confirm_warnings(const QString &title, const QString &text, const QString &informative,
                          const QString &details, const QString &accept, const QString &reject) override {
        confirmations.append({title, text, informative, details, accept, reject});
        // The same hook as in the yes/cancel question, so a test can alter the candidate file
        // under either box.
        if (while_open) while_open();
        return accept_warnings;
    }
    RecoveryChoice offer_recovery(const QString &title, const QString &text, const QString &informative,
                                  const QString &details, bool enabled) override {
        recoveries.append({title, text, informative, details, enabled});
        return recovery;
    }
    void open_progress(RelinkProgress which, const QString &title, const QString &text, const QString &,
                       std::function<void()> cancelled) override {
        progress_open[int(which)] = title;
        progress_text[int(which)] = text;
        // The callback is only stored here. Nothing is cancelled unless a test calls it.
        progress_cancel[int(which)] = std::move(cancelled);
    }
    void set_progress_text(RelinkProgress which, const QString &text) override { progress_text[int(which)] = text; }
    void close_progress(RelinkProgress which) override { progress_open.remove(int(which)); }

    // A dialog is open from open_progress() to close_progress(), whatever happens to its text in
    // between.
    bool open(RelinkProgress which) const { return progress_open.contains(int(which)); }
    QStringList texts() const {
        QStringList out;
        for (const ShownMessage &shown : messages) out << shown.text;
        return out;
    }
};

// Holds the clips the controller reads and also carries out its writes on them, so later calls see
// the relinked state. Missing sources and the manifest are kept in the queue it refers to, as the
// controller shares that queue.
class FakeRelinkHost : public RelinkHost {
public:
    explicit FakeRelinkHost(MediaImportQueue &queue) : queue_(queue) {}

    QList<RelinkClip> clips;
    // Only the presence of a path counts, because no worker is started that would run it.
    // Resetting it plays a machine without ffprobe.
    std::optional<QString> ffprobe = QStringLiteral("/nonexistent/ffprobe");
    std::optional<QString> selected;
    std::optional<QString> project;
    std::optional<QString> input;
    Json manifest;  // what the manifest said when the project was saved

    velmora::testing::FakeHostServices services{true};
    // Collects the ids from all retire requests in the order they came.
    QStringList retired;
    int pauses = 0;
    // One label for each committed undo step, so its size tells whether several clips moved in one
    // step.
    QStringList commits;
    // One entry for each clip written, in contrast to `commits`.
    QList<ClipRelink> written;
    QString reference_path;
    int proxy_requests = 0;
    QStringList workers_started;

    std::optional<QString> ffprobe_path() override { return ffprobe; }
    std::optional<QString> selected_clip_id() override { return selected; }
    QList<RelinkClip> relink_clips() override { return clips; }
    // Looks at the disk again, replaces the queue's set of missing paths and derives each clip's
    // offline flag from it. A stale flag set by a test is corrected here, in either direction.
    void find_missing_sources() override {
        QList<SourceClip> sources;
        for (const RelinkClip &clip : clips)
            sources.append({clip.state.layer_id, clip.state.kind, clip.state.path.value_or(QString()),
                            clip.state.source_reference_id, clip.offline});
        // The empty second argument means that no path is forced offline, so presence on disk
        // decides.
        const QStringList missing = missing_source_paths(sources, {});
        queue_.references.missing_sources.clear();
        for (const QString &path : missing) queue_.references.missing_sources.insert(path);
        // Clips of other kinds are always set online, even if their path is among the missing
        // ones.
        for (RelinkClip &clip : clips)
            clip.offline = is_media_clip_kind(clip.state.kind) && missing.contains(clip.state.path.value_or(QString()));
    }
    // Uses the offline flags as they stand, without a new look at the disk, and the manifest saved
    // by the test instead of the queue's current one.
    Json offline_source_descriptors() override {
        QList<SourceClip> sources;
        for (const RelinkClip &clip : clips)
            sources.append({clip.state.layer_id, clip.state.kind, clip.state.path.value_or(QString()),
                            clip.state.source_reference_id, clip.offline});
        return source_reference_descriptors(sources, true, manifest);
    }
    std::optional<QString> project_path() override { return project; }
    std::optional<QString> input_path() override { return input; }

    void pause_playback() override { ++pauses; }
    // Only records the ids. The players stay until the test clears `native_media` and `retiring`,
    // which gives it control over how long the controller waits.
    void retire_players(const QStringList &ids) override { retired << ids; }
    // Hands back the function that will close the step. A label lands in `commits` when that
    // function is called, not when the step begins.
    std::function<void(const QString &)> begin_history_step() override {
        return [this](const QString &label) { commits << label; };
    }
    // Applies each relink to the clip with its layer id: new path, online again and, if supplied,
    // the probed information. The commit comes once, after the loop, so all clips share a single
    // undo step.
    void relink_clip_sources(const QList<ClipRelink> &relinks, const QString &label,
                             const std::function<void(const QString &)> &commit) override {
        for (const ClipRelink &relink : relinks) {
            written << relink;
            for (RelinkClip &clip : clips) {
                if (clip.state.layer_id != relink.layer_id) continue;
                clip.state.path = relink.path;
                clip.offline = false;
                // Without cached information the clip keeps what it had, so relinking without a
                // probe does not erase it.
                if (relink.cached) clip.info = relink.cached;
            }
        }
        // The function may be empty, in which case the clips change without a history entry.
        if (commit) commit(label);
    }
    void set_reference_video_path(const QString &path) override { reference_path = path; }
    // Builds the records from the clips as they are now and passes the queue's present manifest
    // along before replacing it.
    void rebuild_source_manifest() override {
        Json items = Json::array();
        for (const RelinkClip &clip : clips)
            items.push_back(Json{{"layer_id", clip.state.layer_id.toStdString()},
                                 {"kind", clip.state.kind_word().toStdString()},
                                 {"path", clip.state.path.value_or(QString()).toStdString()},
                                 {"source_reference_id", clip.state.source_reference_id.toStdString()}});
        queue_.references.manifest = build_source_reference_manifest(items, project, queue_.references.manifest);
    }
    // Counts requests whatever the path, so a test can check for one request per source and not
    // one per clip.
    void queue_preview_proxies(const QString &) override { ++proxy_requests; }
    // Category and detail become a single string, matching the way the tests spell the expected
    // entry.
    void worker_started(QThread *, const QString &category, const QString &detail) override {
        workers_started << category + u' ' + detail;
    }

    RelinkClip *clip(const QString &id) {
        for (RelinkClip &found : clips)
            if (found.state.layer_id == id) return &found;
        return nullptr;
    }
    QStringList status_texts() const {
        QStringList out;
        for (const auto &status : services.statuses) out << status.text;
        return out;
    }

private:
    MediaImportQueue &queue_;

public:
    // The hooks this test does not watch.
    void worker_finished(QThread *worker) override {}
};

// The controller over the queue bench, the fake host and scripted prompts,
// its later steps and its deadline on the bench's fake clock.
struct RelinkBench {
    // Declared in order of dependence: the host needs the queue, and the controller needs host,
    // prompts and queue. Reordering these members would hand out references to objects not yet
    // built.
    QueueBench queue_bench;
    FakeRelinkHost host{queue_bench.queue};
    ScriptedPrompts prompts;
    RelinkController relink{host, host.services, prompts, queue_bench.queue};
    // Guarded pointers turn null when a worker is deleted, so the lookups below skip it and do not
    // touch freed memory.
    QList<QPointer<QThread>> started;

    RelinkBench() {
        relink.set_scheduler(queue_bench.clock.scheduler());
        // Deadline and polling share one time source. The controller wants seconds, so 12000 ms on
        // the fake clock reads as 12.0.
        relink.set_clock([this] { return double(queue_bench.clock.now_ms) / 1000.0; });
        // The worker is noted and never run; the tests emit its signals themselves.
        relink.set_worker_starter([this](QThread *worker) { started << worker; });
    }
    FakeClock &clock() { return queue_bench.clock; }
    MediaImportQueue &queue() { return queue_bench.queue; }

    // Searches from the newest worker backwards, so after a repeated check this is the second
    // probe. Returns null if none was started; casting a deleted worker's null pointer also gives
    // null and is passed over.
    MediaProbeWorker *probe() const {
        for (auto it = started.rbegin(); it != started.rend(); ++it)
            if (auto *worker = qobject_cast<MediaProbeWorker *>(it->data())) return worker;
        return nullptr;
    }
    // The same backward search for the folder search worker. A null result is how a test shows
    // that no search began.
    OfflineMediaSearchWorker *search() const {
        for (auto it = started.rbegin(); it != started.rend(); ++it)
            if (auto *worker = qobject_cast<OfflineMediaSearchWorker *>(it->data())) return worker;
        return nullptr;
    }
    // Counts probe workers that still exist; one already deleted has a null pointer and drops out.
    int probes_started() const {
        int count = 0;
        for (const QPointer<QThread> &worker : started)
            if (qobject_cast<MediaProbeWorker *>(worker.data())) ++count;
        return count;
    }
    // The running probe answers, then ends.
    void probe_succeeds(const VideoInfo &info) {
        // A failed QVERIFY in a helper returns from the helper alone. The test is marked failed,
        // but its body goes on.
        MediaProbeWorker *worker = probe();
        QVERIFY(worker);
        // Token and kind are taken from the worker itself, because an answer with another token is
        // ignored.
        Q_EMIT worker->succeeded(worker->token(), worker->kind(), info);
        // The thread never ran, so it cannot report its own end. The call is made by hand, after
        // the answer, in the order a real thread would produce.
        relink.on_manual_probe_finished(worker);
    }
    // The failing counterpart, with the same order of answer first and end second.
    void probe_fails(const QString &message) {
        MediaProbeWorker *worker = probe();
        QVERIFY(worker);
        Q_EMIT worker->failed(worker->token(), worker->kind(), message);
        relink.on_manual_probe_finished(worker);
    }
};

// The clip shows 1000 ms of a longer source. The reference id is derived from the normalized path,
// so clips made with the same path share one id and count as parts of one source.
LayerState clip_state(const QString &id, ClipKind kind, const QString &path, std::int64_t source_duration_ms = 10000) {
    LayerState state;
    state.layer_id = id;
    state.kind = kind;
    state.path = path;
    state.start_ms = 0;
    state.end_ms = 1000;
    state.source_duration_ms = source_duration_ms;
    state.source_out_ms = 1000;
    state.width = 320;
    state.height = 180;
    state.source_reference_id = source_reference_id(normalized_absolute_path(path));
    return state;
}

// The offline flag is simply set, with no look at the disk, so a test can also build a clip whose
// flag is out of date. Audio clips get no item.
RelinkClip offline_clip(const QString &id, ClipKind kind, const QString &path, std::int64_t duration = 10000) {
    RelinkClip clip;
    clip.state = clip_state(id, kind, path, duration);
    clip.offline = true;
    clip.has_item = kind != ClipKind::Audio;
    return clip;
}

// Frame rate and stream format are fixed, so tests vary only what the comparison looks at:
// duration, size and number of audio streams. Zero streams also clears `has_audio`.
VideoInfo video_info(std::int64_t duration_ms, std::int64_t width = 1920, std::int64_t height = 1080,
                     int audio_streams = 1) {
    VideoInfo info;
    info.duration_ms = duration_ms;
    info.width = width;
    info.height = height;
    info.fps = 25.0;
    for (int i = 0; i < audio_streams; ++i) {
        AudioStreamInfo stream;
        stream.ordinal = i;
        // Audio ordinals start at 0 and container stream indexes at 1, so ordinal 0 is stream 1.
        stream.stream_index = i + 1;
        stream.codec = QStringLiteral("aac");
        stream.channels = 2;
        stream.sample_rate = 48000;
        info.audio_streams << stream;
    }
    info.has_audio = audio_streams > 0;
    return info;
}

}  // namespace

class TestRelinkController : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Appended to the folder names. All tests and data rows share one temporary directory, and the
    // counter keeps their files apart.
    int serial_ = 0;

    // A fresh folder for one test.
    QString folder(const QString &name) {
        // For example, folder("moved") gives "moved1" and the next call, for whatever name, ends
        // in 2.
        const QString path = dir_.filePath(name + QString::number(++serial_));
        QDir().mkpath(path);
        return path;
    }
    // Creates the parent folders and returns the path, so it can be used inside an expression.
    // Writing to an existing path replaces the contents, which is how tests change a candidate.
    // The bytes need not be real media because nothing decodes them.
    static QString write(const QString &path, const QByteArray &data = "media bytes") {
        QDir().mkpath(QFileInfo(path).absolutePath());
        testing::write_file(path, data);
        return path;
    }

    // One offline source "clip.mp4" split into `count` clips (missing at
    // old/, its candidate at new/), with the controller's selection on c0.
    struct Moved {
        // A path that is deliberately never created, so the source is missing on disk as well as
        // by flag.
        QString old_path;
        QString new_path;
        // The reference id shared by the clips of the source, used as the key in relink requests.
        QString id;
    };
    Moved moved_source(RelinkBench &bench, int count = 1, ClipKind kind = ClipKind::Video,
                       const QString &name = QStringLiteral("clip.mp4")) {
        const QString root = folder(QStringLiteral("moved"));
        // Only the file under new/ is written. The old path is just a string.
        Moved moved{root + QStringLiteral("/old/") + name, write(root + QStringLiteral("/new/") + name), {}};
        for (int i = 0; i < count; ++i)
            bench.host.clips << offline_clip(QStringLiteral("c%1").arg(i), kind, moved.old_path);
        // The clips have the same path and therefore the same id, so the first one speaks for all.
        moved.id = bench.host.clips.first().state.source_reference_id;
        bench.host.selected = QStringLiteral("c0");
        // The file dialog will answer with the moved file unless the test says otherwise.
        bench.prompts.file = moved.new_path;
        return moved;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(dir_.isValid()); }

    // ---- Manual relink --------------------------------------------------

    void manual_relink_refusals_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        // Tells refusals made before the file dialog opens from the one that depends on the chosen
        // file.
        QTest::addColumn<bool>("asked_for_file");
        QTest::newRow("nothing selected") << "none" << int(MessageLevel::Information)
                                          << "オフラインの動画・画像・音声クリップを選択してください。" << false;
        QTest::newRow("text clip") << "text" << int(MessageLevel::Information)
                                   << "オフラインの動画・画像・音声クリップを選択してください。" << false;
        QTest::newRow("online clip") << "online" << int(MessageLevel::Information)
                                     << "選択した素材は現在オンラインです。" << false;
        QTest::newRow("incompatible file") << "suffix" << int(MessageLevel::Warning)
                                           << "選択したクリップ種別と互換性のないファイルです。" << true;
    }
    void manual_relink_refusals() {
        QFETCH(QString, setup);
        QFETCH(int, level);
        QFETCH(QString, text);
        QFETCH(bool, asked_for_file);
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        if (setup == u"none") bench.host.selected.reset();
        if (setup == u"text") {
            // A text clip has neither a media kind nor a path, so both are changed together.
            bench.host.clips.first().state.kind = ClipKind::Text;
            bench.host.clips.first().state.path.reset();
        }
        if (setup == u"online") bench.host.clips.first().state.path = moved.new_path;  // offline mark is stale
        // The file exists, so the refusal is about its suffix and not about a missing candidate.
        if (setup == u"suffix") bench.prompts.file = write(QFileInfo(moved.new_path).absolutePath() + "/notes.txt");
        bench.relink.relink_selected_offline_source();
        // Exactly one box: a refusal must not be followed by a second message from a later stage.
        QCOMPARE(bench.prompts.messages.size(), 1);
        QCOMPARE(int(bench.prompts.messages[0].level), level);
        QCOMPARE(bench.prompts.messages[0].title, QStringLiteral("素材の再リンク"));
        QCOMPARE(bench.prompts.messages[0].text, text);
        QCOMPARE(!bench.prompts.file_titles.isEmpty(), asked_for_file);
        // No row gets as far as a worker, not even the one with a chosen file, because its kind is
        // checked before probing.
        QVERIFY(bench.started.isEmpty());
        QVERIFY(bench.host.written.isEmpty());
    }

    // Cancelling the file dialog ends the action; the dialog starts with
    // the filter of the clip's kind.
    void cancelled_file_dialog_changes_nothing() {
        RelinkBench bench;
        moved_source(bench, 1, ClipKind::Audio, QStringLiteral("voice.wav"));
        // An empty answer is a cancelled dialog. It ends quietly, with neither a message nor a
        // write.
        bench.prompts.file.reset();
        bench.relink.relink_selected_offline_source();
        QCOMPARE(bench.prompts.file_titles, QStringList{QStringLiteral("オフライン素材を再リンク")});
        // An audio clip may also take its sound from a video file, and the filter offers both
        // kinds.
        QVERIFY(bench.prompts.file_filters[0].startsWith(QStringLiteral("音声・動画 (*.mp3")));
        QVERIFY(bench.prompts.messages.isEmpty());
        QVERIFY(bench.host.written.isEmpty());
    }

    // An image, or a window without ffprobe, skips the probe and the
    // warnings: every clip of the source moves in one step at once.
    void image_or_no_ffprobe_relinks_without_probe_data() {
        // Two separate reasons lead to the same path: a still has nothing to verify this way, and
        // without ffprobe there is nothing to verify with.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("ffprobe");
        QTest::newRow("image") << int(ClipKind::Image) << true;
        QTest::newRow("video without ffprobe") << int(ClipKind::Video) << false;
    }
    void image_or_no_ffprobe_relinks_without_probe() {
        QFETCH(int, kind);
        QFETCH(bool, ffprobe);
        RelinkBench bench;
        const Moved moved = moved_source(bench, 3, ClipKind(kind),
                                         ClipKind(kind) == ClipKind::Image ? QStringLiteral("still.png")
                                                                           : QStringLiteral("clip.mp4"));
        // For the image row the tool stays available, which shows that the kind alone is enough to
        // skip the probe.
        if (!ffprobe) bench.host.ffprobe.reset();
        bench.relink.relink_selected_offline_source();
        QCOMPARE(bench.probes_started(), 0);
        QVERIFY(bench.prompts.confirmations.isEmpty());
        QCOMPARE(bench.host.written.size(), 3);
        for (const RelinkClip &clip : bench.host.clips) QCOMPARE(*clip.state.path, moved.new_path);
        // Three clips written and one label: the whole source is undone in a single step.
        QCOMPARE(bench.host.commits, QStringList{QStringLiteral("素材を再リンク")});
        QCOMPARE(bench.prompts.texts(), QStringList{QStringLiteral("1素材（3クリップ）を再リンクしました。")});
    }

    // A probe without warnings relinks every split clip of the source as one
    // step: the manifest marks the replacement, the source is probed again,
    // its stills, waveforms and proxies are asked for.
    void probed_candidate_relinks_every_clip_of_the_source() {
        RelinkBench bench;
        // Three clips of one source, yet one probe must do for all of them.
        const Moved moved = moved_source(bench, 3);
        bench.relink.relink_selected_offline_source();
        QCOMPARE(bench.probes_started(), 1);
        QVERIFY(bench.prompts.open(RelinkProgress::ManualProbe));
        QCOMPARE(bench.prompts.progress_open[int(RelinkProgress::ManualProbe)], QStringLiteral("再リンク候補を確認"));
        QCOMPARE(bench.prompts.progress_text[int(RelinkProgress::ManualProbe)],
                 QStringLiteral("候補ファイルの素材情報を確認しています…"));
        // The log detail carries the file name only, not its folder.
        QCOMPARE(bench.host.workers_started, QStringList{QStringLiteral("manual-relink-probe kind=video path=clip.mp4")});
        // The clips say 10000 ms and the candidate has 10000 ms. With no probed size or streams on
        // the old side there is nothing else to compare, so no box opens.
        bench.probe_succeeds(video_info(10000));

        QVERIFY(!bench.prompts.open(RelinkProgress::ManualProbe));
        QVERIFY(bench.prompts.confirmations.isEmpty());
        QCOMPARE(bench.host.services.log_lines, QStringList{QStringLiteral("manual-relink-metadata-check path=clip.mp4 warnings=0")});
        QCOMPARE(bench.host.written.size(), 3);
        QCOMPARE(bench.host.commits, QStringList{QStringLiteral("素材を再リンク")});
        QCOMPARE(bench.prompts.texts(), QStringList{QStringLiteral("1素材（3クリップ）を再リンクしました。")});
        // The probe's result was remembered and reached every clip at once.
        for (const ClipRelink &write : bench.host.written) {
            // The information has to be in the write itself, so that the clips do not wait for the
            // second probe to learn their length.
            QVERIFY(write.cached);
            QCOMPARE(write.cached->duration_ms, 10000);
        }
        // The record stays under the old reference id although the path is new. value() falls back
        // to false if the mark is absent, so a missing mark fails here too.
        const Json &record = bench.queue().references.manifest.at(moved.id.toStdString());
        QVERIFY(record.value("manual_replacement", false));
        // Changed sources are keyed by canonical path and kind, so the key is rebuilt for the new
        // file.
        const QString key = changed_key_text({canonical_media_path(moved.new_path), QStringLiteral("video")});
        QVERIFY(bench.queue().changed_sources().contains(key));
        QVERIFY(bench.queue().references.manual_relink_changed_sources.contains(key));
        // Although the candidate was just checked, a regular probe is still queued for it under
        // its new path.
        QVERIFY(bench.queue().restore_probe_pending(canonical_media_path(moved.new_path), QStringLiteral("video")));
        // One request for the source, not three for its clips.
        QCOMPARE(bench.host.proxy_requests, 1);
        // Once the end was reported the controller must let go of the worker, or the next manual
        // relink would be refused as still running.
        QVERIFY(!bench.relink.manual_probe_worker());
    }

    // Large differences ask first; declining keeps everything, accepting
    // relinks.  The box names the candidate and lists the warnings.
    void warnings_need_confirmation_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("declined") << false;
        QTest::newRow("accepted") << true;
    }
    void warnings_need_confirmation() {
        QFETCH(bool, accept);
        RelinkBench bench;
        moved_source(bench, 2);
        // One clip with probed information is enough to give the old source a size and a stream
        // count. Without it only the duration could differ.
        bench.host.clips[0].info = video_info(10000);
        bench.prompts.accept_warnings = accept;
        bench.relink.relink_selected_offline_source();
        // All three facts differ: 10 s against 60 s, 1920x1080 against 640x360, and one audio
        // stream against two. Hence three warnings.
        bench.probe_succeeds(video_info(60000, 640, 360, 2));
        QCOMPARE(bench.prompts.confirmations.size(), 1);
        const auto &box = bench.prompts.confirmations[0];
        QCOMPARE(box.title, QStringLiteral("再リンク候補の確認"));
        QCOMPARE(box.text, QStringLiteral("旧素材と候補ファイルの情報が大きく異なります。"));
        QCOMPARE(box.informative, QStringLiteral("別の素材を選択している可能性があります。\nclip.mp4\n\n"
                                                 "内容を確認し、このファイルで再リンクする場合だけ続行してください。"));
        // One line for each warning, with the duration first.
        QCOMPARE(box.details.split(u'\n').size(), 3);
        QVERIFY(box.details.startsWith(QStringLiteral("尺が大きく異なります：旧素材 10.000秒 / 候補 60.000秒")));
        QCOMPARE(box.accept, QStringLiteral("このファイルで再リンク"));
        QCOMPARE(box.reject, QStringLiteral("キャンセル"));
        QCOMPARE(bench.host.services.log_lines, QStringList{QStringLiteral("manual-relink-metadata-check path=clip.mp4 warnings=3")});
        if (accept) {
            QCOMPARE(bench.host.commits, QStringList{QStringLiteral("素材を再リンク")});
        } else {
            // Declining leaves the clips offline and the history empty. A status for 5000 ms is
            // the sole trace, not a further box.
            QVERIFY(bench.host.written.isEmpty());
            QVERIFY(bench.host.commits.isEmpty());
            QCOMPARE(bench.host.services.statuses.size(), 1);
            QCOMPARE(bench.host.services.statuses[0].text, QStringLiteral("素材の再リンクをキャンセルしました。"));
            QCOMPARE(bench.host.services.statuses[0].timeout_ms, 5000);
        }
    }

    // A failed probe offers the relink without the check.
    void failed_probe_offers_relink_without_check_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("cancel") << false;
        QTest::newRow("yes") << true;
    }
    void failed_probe_offers_relink_without_check() {
        QFETCH(bool, yes);
        RelinkBench bench;
        moved_source(bench);
        // Scripted before the relink starts, because the question opens while the failure is being
        // delivered.
        bench.prompts.yes = yes;
        bench.relink.relink_selected_offline_source();
        bench.probe_fails(QStringLiteral("ffprobe broke"));
        QCOMPARE(bench.prompts.questions,
                 QStringList{QStringLiteral("再リンク候補を確認できませんでした|候補ファイルの尺・解像度・音声構成を確認できませんでした。\n"
                                            "ffprobe broke\n\n検査なしでこのファイルへ再リンクしますか？")});
        // The failure alone decides nothing: the clip is written after a yes and left alone after
        // a cancel.
        QCOMPARE(bench.host.written.size(), yes ? 1 : 0);
        QVERIFY(bench.prompts.messages.size() == (yes ? 1 : 0));
    }

    // A candidate changed while the box is open is probed again, never
    // relinked unchecked; the second, unchanged check relinks.
    void candidate_changed_during_confirmation_is_probed_again() {
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        // 10000 ms against the probed 60000 forces the warning box open, and the hook needs an
        // open box to run.
        bench.host.clips[0].info = video_info(10000);
        bench.prompts.accept_warnings = true;
        // The new text is 32 bytes long against 11 before, so the change does not rest on the
        // timestamp alone.
        bench.prompts.while_open = [&] { write(moved.new_path, "rewritten while the box was open"); };
        bench.relink.relink_selected_offline_source();
        // Answer and end are sent separately here, because the state between the two is what
        // matters. probe_succeeds() would send both at once.
        MediaProbeWorker *first = bench.probe();
        Q_EMIT first->succeeded(first->token(), first->kind(), video_info(60000));
        // The user accepted, but for contents that no longer exist, so the acceptance must not
        // count.
        QVERIFY(bench.host.written.isEmpty());
        QCOMPARE(bench.host.status_texts(),
                 QStringList{QStringLiteral("候補ファイルの内容が確認中に変わったため、最新の状態をもう一度確認します。")});
        QCOMPARE(bench.host.services.statuses[0].timeout_ms, 6000);
        QCOMPARE(bench.probes_started(), 1);  // the running worker is left to finish
        // The second check may start only after the first worker is gone, since one manual probe
        // runs at a time.
        bench.relink.on_manual_probe_finished(first);
        // The repeat is a scheduled step and not a direct call, so the fake clock has to run it.
        bench.clock().settle();
        QCOMPARE(bench.probes_started(), 2);
        // Without this the second box would rewrite the file again and the check would go round
        // once more.
        bench.prompts.while_open = nullptr;
        bench.probe_succeeds(video_info(60000));
        QCOMPARE(bench.host.written.size(), 1);
        QCOMPARE(bench.host.commits, QStringList{QStringLiteral("素材を再リンク")});
    }

    // A second probe while one runs is refused; late or foreign answers
    // (other token, cancelled media work) change nothing.
    void second_probe_and_stale_answers_are_refused() {
        RelinkBench bench;
        moved_source(bench);
        bench.relink.relink_selected_offline_source();
        // The first probe has neither answered nor ended, so this call is refused with a message
        // and leaves the running check as it is.
        bench.relink.relink_selected_offline_source();
        QCOMPARE(bench.probes_started(), 1);
        QCOMPARE(bench.prompts.texts(), QStringList{QStringLiteral("現在、別の再リンク候補を確認中です。")});
        MediaProbeWorker *worker = bench.probe();
        // The answer is complete and valid apart from its token, so the token is what gets it
        // ignored.
        Q_EMIT worker->succeeded(QStringLiteral("other-token"), worker->kind(), video_info(10000));
        QVERIFY(bench.host.written.isEmpty());
        // Cancelling the queue's imports reaches the relink controller as well and closes its
        // dialog at once, before the worker has ended.
        bench.queue().cancel_pending_imports();
        QVERIFY(!bench.prompts.open(RelinkProgress::ManualProbe));
        // Now the token is the right one, but the check it belongs to was cancelled. The answer
        // must still be dropped.
        Q_EMIT worker->succeeded(worker->token(), worker->kind(), video_info(10000));
        bench.relink.on_manual_probe_finished(worker);
        // Runs whatever was scheduled, to show that the cancelled check does not start itself
        // again.
        bench.clock().settle();
        QVERIFY(bench.host.written.isEmpty());
        QCOMPARE(bench.probes_started(), 1);
        QVERIFY(!bench.relink.manual_probe_worker());
    }

    // Cancelling the check's dialog ends it: a late answer (even from a
    // thread that already ended) relinks nothing.
    void cancelled_probe_ignores_its_late_answer() {
        RelinkBench bench;
        moved_source(bench);
        // If the late failure did open its question, this yes would relink the clip and the test
        // would notice.
        bench.prompts.yes = true;
        bench.relink.relink_selected_offline_source();
        // Plays the Cancel button through the callback the controller gave when it opened the
        // dialog.
        bench.prompts.progress_cancel[int(RelinkProgress::ManualProbe)]();
        MediaProbeWorker *worker = bench.probe();
        // Both kinds of answer are tried, since success and failure take different ways through
        // the controller.
        Q_EMIT worker->succeeded(worker->token(), worker->kind(), video_info(10000));
        Q_EMIT worker->failed(worker->token(), worker->kind(), QStringLiteral("late"));
        bench.relink.on_manual_probe_finished(worker);
        QVERIFY(bench.prompts.questions.isEmpty());
        QVERIFY(bench.prompts.messages.isEmpty());
        QVERIFY(bench.host.written.isEmpty());
        QVERIFY(!bench.prompts.open(RelinkProgress::ManualProbe));
        // Cancelling does not stop the worker at once; it is released when its end is reported.
        QVERIFY(!bench.relink.manual_probe_worker());
    }

    // What is expected of the old source: the prevailing duration only when
    // the clips agree, a real probe's size and streams, never an all-offline
    // placeholder, and the reference video's saved metadata above all.
    void previous_metadata_rules() {
        const std::pair<int, int> rate{30, 1};
        // The clips carry no probed information yet, so at first only their recorded source
        // durations can speak.
        RelinkClip a = offline_clip(QStringLiteral("a"), ClipKind::Video, QStringLiteral("/x/a.mp4"), 10000);
        RelinkClip b = a;
        b.state.layer_id = QStringLiteral("b");
        RelinkClip c = a;
        c.state.layer_id = QStringLiteral("c");
        c.state.source_duration_ms = 10100;  // within the threshold
        // 10000, 10000 and 10100 lie close enough together to agree, and the most frequent value
        // is taken, not an average.
        Json expected = manual_relink_previous_metadata({a, b, c}, false, Json(), rate);
        QCOMPARE(expected, Json({{"duration_ms", 10000}}));

        c.state.source_duration_ms = 30000;  // beyond it: no duration at all
        c.info = video_info(7000, 640, 480, 2);
        // The recorded 10000 and 30000 contradict each other and are dropped. The 7000 expected
        // below comes from c's real probe, which also supplies size and streams.
        expected = manual_relink_previous_metadata({a, c}, false, Json(), rate);
        QCOMPARE(expected, Json({{"width", 640}, {"height", 480}, {"audio_stream_count", 2}, {"duration_ms", 7000}}));

        // The synthetic information of an all-offline restore is never used.
        RelinkClip placeholder = a;
        placeholder.info = placeholder_media_info(a.state, QStringLiteral("video"), rate.first, rate.second);
        // The rate is part of the test, because a placeholder is recognised by matching what would
        // be generated for that clip at that rate.
        QVERIFY(relink_info_is_placeholder(placeholder, rate));
        QVERIFY(!relink_info_is_placeholder(c, rate));
        expected = manual_relink_previous_metadata({placeholder}, false, Json(), rate);
        // The clip's recorded duration still counts. Only the invented information, with its size
        // and streams, is left out.
        QCOMPARE(expected, Json({{"duration_ms", 10000}}));

        // The reference video keeps its saved expectations (0 streams too).
        const Json saved{{"duration_ms", 42000}, {"width", 1280}, {"height", 0}, {"audio_stream_count", 0}};
        // `true` marks the source as the reference video, so the saved 42000 replaces the clip's
        // 10000.
        expected = manual_relink_previous_metadata({placeholder}, true, saved, rate);
        QCOMPARE(expected, Json({{"duration_ms", 42000}, {"width", 1280}, {"audio_stream_count", 0}}));
    }

    // ---- Application ----------------------------------------------------

    // Players of the targets retire first (polled every 50 ms); a second
    // request meanwhile is refused; once gone, the relink applies.
    void pending_relink_waits_for_players_and_refuses_others() {
        RelinkBench bench;
        const Moved moved = moved_source(bench, 2);
        // Of the two clips only c1 has a live player, so only c1 needs retiring. The relink of c0
        // waits with it all the same.
        bench.host.clips[1].native_media = true;
        OrderedMap<QString, QString> relinks;
        // Requests are keyed by source reference id, not by clip, so one entry moves both clips.
        relinks.insert(moved.id, moved.new_path);
        bench.relink.request_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual());
        QCOMPARE(bench.host.pauses, 1);
        QCOMPARE(bench.host.retired, QStringList{QStringLiteral("c1")});
        QCOMPARE(bench.host.status_texts(),
                 QStringList{QStringLiteral("既存のプレビューPlayerを安全に退役させてから再リンクします…")});
        QVERIFY(bench.relink.relink_pending());
        // The same request again, refused because one is pending. The first request stays in force
        // and keeps polling.
        bench.relink.request_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual());
        QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("別の素材再リンク処理が完了するまでお待ちください。"));
        QCOMPARE(bench.host.services.statuses.last().timeout_ms, 5000);
        // 500 ms is ten polls. Each finds the player still there and schedules the next.
        bench.clock().advance(500);
        QVERIFY(bench.host.written.isEmpty());
        bench.host.clips[1].native_media = false;
        // Losing the player is not enough. While it sits in the teardown queue it may still hold
        // the old file, so the wait goes on.
        bench.host.clips[1].retiring = true;  // still in the teardown queue
        bench.clock().advance(500);
        QVERIFY(bench.host.written.isEmpty());
        bench.host.clips[1].retiring = false;
        // Polls fall on multiples of 50 ms after the request. 1000 ms have passed, so nothing may
        // happen at 1049 and the relink applies at 1050.
        bench.clock().advance(49);
        QVERIFY(bench.host.written.isEmpty());
        bench.clock().advance(1);
        // Both clips are written together, the one without a player included.
        QCOMPARE(bench.host.written.size(), 2);
        QCOMPARE(bench.host.commits, QStringList{QStringLiteral("素材を再リンク")});
        QVERIFY(!bench.relink.relink_pending());
    }

    // Players that never retire abandon the relink at 12.0 s with a
    // warning; nothing changes.
    void players_not_retired_in_time_abandon_the_relink() {
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        // This flag is never cleared, so each poll finds the player still in place.
        bench.host.clips[0].native_media = true;
        OrderedMap<QString, QString> relinks;
        relinks.insert(moved.id, moved.new_path);
        bench.relink.request_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual());
        // At 11.95 s the deadline of 12.0 s has not passed, so the request must still be waiting
        // without a message.
        bench.clock().advance(11950);
        QVERIFY(bench.prompts.messages.isEmpty());
        QVERIFY(bench.relink.relink_pending());
        // This takes the clock to 12.05 s, past the deadline and over the next poll, which is
        // where the time is checked.
        bench.clock().advance(100);
        QCOMPARE(bench.prompts.messages.size(), 1);
        QCOMPARE(int(bench.prompts.messages[0].level), int(MessageLevel::Warning));
        QCOMPARE(bench.prompts.messages[0].text,
                 QStringLiteral("プレビューPlayerの安全な退役が時間内に完了しなかったため、再リンクを中止しました。"));
        QVERIFY(bench.host.written.isEmpty());
        QVERIFY(bench.host.commits.isEmpty());
        // The pending request is cleared, so a later relink is not refused because of this one.
        QVERIFY(!bench.relink.relink_pending());
        QCOMPARE(*bench.host.clips[0].state.path, moved.old_path);
    }

    // A candidate changed after the request (while players retire) is left
    // out: with others left, a status gives the count; alone, it stops.
    void candidate_changed_before_application_data() {
        QTest::addColumn<bool>("two_sources");
        QTest::newRow("one of two") << true;
        QTest::newRow("the only one") << false;
    }
    void candidate_changed_before_application() {
        QFETCH(bool, two_sources);
        RelinkBench bench;
        const Moved a = moved_source(bench, 1, ClipKind::Video, QStringLiteral("a.mp4"));
        OrderedMap<QString, QString> relinks;
        relinks.insert(a.id, a.new_path);
        Moved b;
        if (two_sources) {
            const QString root = folder(QStringLiteral("second"));
            // Only the new file is written; the id is filled in below, once the clip exists.
            b = {root + "/old/b.mp4", write(root + "/new/b.mp4"), {}};
            bench.host.clips << offline_clip(QStringLiteral("b0"), ClipKind::Video, b.old_path);
            b.id = bench.host.clips.last().state.source_reference_id;
            relinks.insert(b.id, b.new_path);
        }
        // The live player keeps the request waiting and so opens a gap between the first identity
        // check and the last.
        bench.host.clips[0].native_media = true;
        bench.relink.request_source_relinks(relinks, BATCH_RELINK_LABEL, RelinkReport{});
        // The path stays the same and the file still exists. Only its contents differ from what
        // the request recorded, so a check for existence would miss this.
        write(a.new_path, "changed after the request");
        // With the player gone the next poll, 50 ms later, makes the final check and applies what
        // is left.
        bench.host.clips[0].native_media = false;
        bench.clock().advance(50);
        if (two_sources) {
            QCOMPARE(bench.host.services.statuses.last().text, QStringLiteral("確認後に内容が変わった候補 1件を除外しました。"));
            QCOMPARE(bench.host.services.statuses.last().timeout_ms, 7000);
            // Source b is relinked normally: one changed candidate does not hold back the others.
            QCOMPARE(bench.host.written.size(), 1);
            QCOMPARE(bench.host.written[0].layer_id, QStringLiteral("b0"));
            QCOMPARE(bench.host.commits, QStringList{BATCH_RELINK_LABEL});
        } else {
            // With its only candidate dropped the action has nothing left to do, so it ends with a
            // message and no empty undo step.
            QCOMPARE(bench.prompts.texts(),
                     QStringList{QStringLiteral("候補ファイルの内容が確認後に変わったため、再リンクを中止しました。もう一度選択してください。")});
            QVERIFY(bench.host.written.isEmpty());
            QVERIFY(bench.host.commits.isEmpty());
        }
    }

    // Candidates that are gone, not files, of an incompatible kind or not
    // the expected file are refused before anything happens.
    void unusable_candidates_are_refused() {
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        OrderedMap<QString, QString> relinks;
        // Two entries fail in one request for different reasons: the first has a valid id but no
        // file, the second a valid file but an id no clip carries.
        relinks.insert(moved.id, moved.old_path);  // missing
        relinks.insert(QStringLiteral("no-such-id"), moved.new_path);
        bench.relink.request_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual());
        OrderedMap<QString, QString> folder_candidate;
        // The folder exists, so a mere test for existence would let it through.
        folder_candidate.insert(moved.id, QFileInfo(moved.new_path).absolutePath());
        bench.relink.request_source_relinks(folder_candidate, RELINK_LABEL, RelinkReport::manual());
        OrderedMap<QString, QString> good;
        good.insert(moved.id, moved.new_path);
        OrderedMap<QString, MediaIdentity> expected;
        // The path is right, but the two figures of 1 do not describe the file written above. The
        // candidate is therefore not the one that was verified.
        expected.insert(moved.id, MediaIdentity{canonical_media_path(moved.new_path), 1, 1});
        bench.relink.request_source_relinks(good, RELINK_LABEL, RelinkReport::manual(), expected);
        // Three requests give the same message three times, so the text does not depend on which
        // check failed.
        QCOMPARE(bench.prompts.texts(), QStringList(3, QStringLiteral("適用できる再リンク候補がありません。")));
        QVERIFY(bench.host.written.isEmpty());
        // Playback is left running, because candidates are sorted out before anything is paused or
        // retired.
        QCOMPARE(bench.host.pauses, 0);
    }

    // A relinked reference video moves the sequence's input path.
    void reference_video_relink_moves_the_input_path() {
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        // Set by hand in place of a manifest refresh, to make the moved source the one the
        // sequence refers to.
        bench.queue().references.reference_source_id = moved.id;
        OrderedMap<QString, QString> relinks;
        relinks.insert(moved.id, moved.new_path);
        // Calls the application step directly. Without live players there is nothing to wait for.
        bench.relink.apply_source_relinks(relinks, RELINK_LABEL, RelinkReport::manual());
        QCOMPARE(bench.host.reference_path, moved.new_path);
    }

    void report_texts_data() {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<qint64>("ambiguous");
        QTest::addColumn<qint64>("scanned");
        QTest::addColumn<QString>("text");
        // With no ambiguous source and nothing scanned the block of counts is left out entirely.
        QTest::newRow("manual") << false << qint64(0) << qint64(0) << "2素材（5クリップ）を再リンクしました。";
        QTest::newRow("found") << true << qint64(0) << qint64(0)
                               << "ファイルが見つかったため、2素材（5クリップ）を再リンクしました。";
        // Either number above zero brings in the whole block, and the file count gets separators:
        // 1234567 is shown as 1,234,567.
        QTest::newRow("with counts") << true << qint64(1) << qint64(1234567)
                                     << "ファイルが見つかったため、2素材（5クリップ）を再リンクしました。\n\n"
                                        "候補競合: 1素材\n未解決: 0素材\n確認ファイル数: 1,234,567";
        // The scanned count alone is enough, and the zero counts are then spelled out. At 999
        // there is no separator yet.
        QTest::newRow("scanned only") << false << qint64(0) << qint64(999)
                                      << "2素材（5クリップ）を再リンクしました。\n\n候補競合: 0素材\n未解決: 0素材\n確認ファイル数: 999";
    }
    void report_texts() {
        QFETCH(bool, automatic);
        QFETCH(qint64, ambiguous);
        QFETCH(qint64, scanned);
        QFETCH(QString, text);
        // The unresolved count is not set by any row, so its default shows as 0 in the texts.
        RelinkReport report;
        report.automatic = automatic;
        report.ambiguous = ambiguous;
        report.scanned = scanned;
        QCOMPARE(relink_report_text(2, 5, report), text);
        // The first separator comes in at four digits; 100 must not get a leading comma.
        QCOMPARE(comma_grouped(1000), QStringLiteral("1,000"));
        QCOMPARE(comma_grouped(100), QStringLiteral("100"));
    }

    // ---- Recovery and the folder search ---------------------------------

    // No prompt while every medium is present, nor once media work was
    // cancelled after scheduling.
    void recovery_prompt_only_for_missing_media() {
        RelinkBench bench;
        const QString root = folder(QStringLiteral("present"));
        // offline_clip() sets the flag, so it is cleared on the following line to match the file
        // that was just written.
        RelinkClip clip = offline_clip(QStringLiteral("c0"), ClipKind::Video, write(root + "/here.mp4"));
        clip.offline = false;
        bench.host.clips << clip;
        bench.relink.schedule_missing_source_recovery_prompt();
        // The prompt is a scheduled step. Without running the clock the list would be empty even
        // if the prompt were wrongly due.
        bench.clock().settle();
        QVERIFY(bench.prompts.recoveries.isEmpty());

        // Adds a source that really is missing to the same bench, so from here on only the
        // cancellation can keep the prompt away.
        moved_source(bench);
        bench.relink.schedule_missing_source_recovery_prompt();
        // Comes after the scheduling and before the step runs, so the step has to notice that the
        // media work it belonged to has ended.
        bench.queue().cancel_pending_imports();
        bench.clock().settle();
        QVERIFY(bench.prompts.recoveries.isEmpty());
    }

    // The box counts sources and clips, lists the paths; the project-folder
    // button needs a saved project; "後で" leaves a hint in the status bar.
    void recovery_prompt_texts_and_later_data() {
        QTest::addColumn<bool>("saved");
        QTest::newRow("never saved") << false;
        QTest::newRow("saved") << true;
    }
    void recovery_prompt_texts_and_later() {
        QFETCH(bool, saved);
        RelinkBench bench;
        // Three clips of one file, so the two counts in the text differ and cannot be swapped
        // unnoticed.
        const Moved moved = moved_source(bench, 3);
        // The project file itself is not created; the button depends on the project having a path.
        if (saved) bench.host.project = QFileInfo(moved.new_path).absolutePath() + "/../project.velprj";
        bench.relink.schedule_missing_source_recovery_prompt();
        QVERIFY(bench.prompts.recoveries.isEmpty());  // from a zero-delay shot
        bench.clock().settle();
        QCOMPARE(bench.prompts.recoveries.size(), 1);
        const auto &box = bench.prompts.recoveries[0];
        QCOMPARE(box.title, QStringLiteral("オフライン素材を復旧"));
        QCOMPARE(box.text, QStringLiteral("1素材（3クリップ）が見つかりません。"));
        QVERIFY(box.informative.startsWith(QStringLiteral("プロジェクトはオフラインクリップを保持したまま開きました。\n")));
        // The path is listed once although three clips read it.
        QCOMPARE(box.details, moved.old_path);
        QCOMPARE(box.project_folder_enabled, saved);
        // The scripted answer is the default, Later, so the box ends in a hint and no search.
        QCOMPARE(bench.host.status_texts(),
                 QStringList{QStringLiteral("オフライン素材は［素材］メニューまたはクリップ右クリックから再リンクできます。")});
        QCOMPARE(bench.host.services.statuses[0].timeout_ms, 7000);
    }

    // Media back at their saved paths are relinked without a folder dialog.
    void preflight_relinks_media_back_at_saved_paths() {
        RelinkBench bench;
        const QString root = folder(QStringLiteral("back"));
        const QString path = write(root + "/clip.mp4");
        bench.host.clips << offline_clip(QStringLiteral("c0"), ClipKind::Video, path)
                         << offline_clip(QStringLiteral("c1"), ClipKind::Video, path);
        // Records the file in the manifest while it is present, giving the preflight something to
        // compare with later.
        bench.host.rebuild_source_manifest();  // saved while the file was there
        bench.host.manifest = bench.queue().references.manifest;
        // Renaming instead of deleting and rewriting keeps the contents, so the file that returns
        // is the same one the manifest recorded.
        QFile::rename(path, path + ".away");
        // Run while the file is away, this marks both clips offline. It is not repeated after the
        // file returns, so the flags stay behind the disk.
        bench.host.find_missing_sources();
        QFile::rename(path + ".away", path);  // back, the clips still offline
        // Called without a folder, so a folder dialog would follow if the preflight had left
        // anything to search for.
        bench.relink.search_and_relink_offline_sources();
        QVERIFY(bench.prompts.folder_titles.isEmpty());
        QVERIFY(!bench.search());
        QCOMPARE(bench.host.written.size(), 2);
        // The preflight's relink is labelled like a batch one, although the user chose neither a
        // folder nor a file.
        QCOMPARE(bench.host.commits, QStringList{BATCH_RELINK_LABEL});
        QCOMPARE(bench.prompts.texts(),
                 QStringList{QStringLiteral("ファイルが見つかったため、1素材（2クリップ）を再リンクしました。")});
    }

    // The search: its dialog, its progress, its refusal of a second one,
    // and a result with matches relinked with the search's counts.
    void folder_search_relinks_matches() {
        RelinkBench bench;
        const Moved moved = moved_source(bench, 2);
        bench.prompts.folder = QFileInfo(moved.new_path).absolutePath();
        // The project is placed in the old folder, away from the folder chosen, so the start
        // folder and the search root cannot be confused.
        bench.host.project = QFileInfo(moved.old_path).absolutePath() + "/p.velprj";
        bench.relink.search_and_relink_offline_sources();
        QCOMPARE(bench.prompts.folder_titles, QStringList{QStringLiteral("オフライン素材を検索するフォルダー")});
        // The dialog starts in the folder of the project file, taken from its path; that folder
        // does not exist on disk here.
        QCOMPARE(bench.prompts.folder_starts, QStringList{QFileInfo(moved.old_path).absolutePath()});
        OfflineMediaSearchWorker *worker = bench.search();
        QVERIFY(worker);
        QCOMPARE(worker->folder(), bench.prompts.folder);
        // The detail gives the number of sources, one for two clips, and only the last part of the
        // search folder.
        QCOMPARE(bench.host.workers_started, QStringList{QStringLiteral("offline-source-search sources=1 root=new")});
        QCOMPARE(bench.prompts.progress_text[int(RelinkProgress::OfflineSearch)],
                 QStringLiteral("素材フォルダーを索引化しています…"));
        // 1250 is shown as 1,250 and the path is cut to its last folder name, which keeps the
        // dialog text short.
        Q_EMIT worker->progress(1250, QStringLiteral("/some/where/media"));
        QCOMPARE(bench.prompts.progress_text[int(RelinkProgress::OfflineSearch)],
                 QStringLiteral("1,250ファイルを確認中…\nmedia"));
        // The first search is still running. The second call is refused by a message and must not
        // open another folder dialog or worker.
        bench.relink.search_and_relink_offline_sources();
        QCOMPARE(bench.prompts.texts(), QStringList{QStringLiteral("現在、別の素材検索を実行中です。")});

        OfflineSearchResult result;
        result.matches.append({moved.id, moved.new_path});
        // A match travels with the identity the file had when it was found, paired by source id.
        // Taking it freshly here lets the later check for a changed candidate pass.
        result.match_identities.append({moved.id, bench.queue().fresh_reference_probe_identity(moved.new_path)});
        result.unresolved << QStringLiteral("gone");
        result.scanned = 4321;
        Q_EMIT worker->succeeded(result);
        // The dialog closes on the answer itself, before the thread has reported its end.
        QVERIFY(!bench.prompts.open(RelinkProgress::OfflineSearch));
        // Reports the end after the answer, since the worker was never started and cannot do it
        // alone.
        bench.relink.on_search_finished(worker);
        QCOMPARE(bench.host.written.size(), 2);
        QCOMPARE(bench.host.commits, QStringList{BATCH_RELINK_LABEL});
        // The report joins both halves: 1 source and 2 clips from the relink, 1 unresolved and
        // 4,321 files from the search.
        QCOMPARE(bench.prompts.texts().last(),
                 QStringLiteral("ファイルが見つかったため、1素材（2クリップ）を再リンクしました。\n\n"
                                "候補競合: 0素材\n未解決: 1素材\n確認ファイル数: 4,321"));
        QVERIFY(!bench.relink.search_worker());
    }

    // Only ambiguous and unresolved sources: the information box with the
    // counts, nothing relinked.
    void search_without_match_names_the_counts() {
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        // A folder passed as the argument replaces the question, as for a button that already
        // knows where to look.
        bench.relink.search_and_relink_offline_sources(QFileInfo(moved.new_path).absolutePath());
        QVERIFY(bench.prompts.folder_titles.isEmpty());  // the given folder
        OfflineSearchResult result;
        // Two files fit the same source. Neither is chosen, because a guess could link the wrong
        // one.
        result.ambiguous.append({moved.id, {QStringLiteral("/a/clip.mp4"), QStringLiteral("/b/clip.mp4")}});
        result.unresolved << QStringLiteral("x") << QStringLiteral("y");
        result.scanned = 12000;
        Q_EMIT bench.search()->succeeded(result);
        // One ambiguous source and two unresolved ones are counted separately, and the text points
        // to the manual relink for renamed files.
        QCOMPARE(bench.prompts.texts(),
                 QStringList{QStringLiteral("自動再リンクできる一意の候補は見つかりませんでした。\n\n候補競合: 1素材\n未解決: 2素材\n"
                                            "確認ファイル数: 12,000\n\n改名済みの素材は、オフラインクリップを右クリックして手動で指定してください。")});
        QVERIFY(bench.host.written.isEmpty());
    }

    // A cancelled search shows and changes nothing.
    void cancelled_search_shows_nothing() {
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        bench.relink.search_and_relink_offline_sources(QFileInfo(moved.new_path).absolutePath());
        OfflineMediaSearchWorker *worker = bench.search();
        // Plays the Cancel button of the search dialog while the worker is still at work.
        bench.prompts.progress_cancel[int(RelinkProgress::OfflineSearch)]();
        OfflineSearchResult result;
        // A real match on purpose: if the late result were heeded, the clip would move and the
        // last check would fail.
        result.matches.append({moved.id, moved.new_path});
        Q_EMIT worker->succeeded(result);  // a late answer
        // A late failure is tried too, as it would otherwise open an error box for a search the
        // user has already given up.
        Q_EMIT worker->failed(QStringLiteral("late"));
        bench.relink.on_search_finished(worker);
        QVERIFY(bench.prompts.messages.isEmpty());
        QVERIFY(!bench.prompts.open(RelinkProgress::OfflineSearch));
        QVERIFY(bench.host.written.isEmpty());
        QCOMPARE(*bench.host.clips[0].state.path, moved.old_path);
    }

    void search_refusals_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        // This row and the next are refused before a worker exists; the third fails while one is
        // running and has a title of its own.
        QTest::newRow("nothing offline") << "online" << "オフライン素材を検索"
                                         << "オフライン素材はありません。素材ファイルはすべてリンク済みです。";
        QTest::newRow("missing folder") << "folder" << "オフライン素材を検索" << "検索フォルダーが見つかりません。";
        QTest::newRow("search error") << "error" << "オフライン素材の検索エラー" << "disk on fire";
    }
    void search_refusals() {
        QFETCH(QString, setup);
        QFETCH(QString, title);
        QFETCH(QString, text);
        RelinkBench bench;
        const Moved moved = moved_source(bench);
        if (setup == u"online") {
            // Path and flag change together, so the clip is online both on disk and in its record.
            bench.host.clips[0].state.path = moved.new_path;
            bench.host.clips[0].offline = false;
        }
        // For the folder row the path ends in a directory that was never made. The other rows use
        // the real one.
        const QString root = setup == u"folder" ? QFileInfo(moved.new_path).absolutePath() + "/nowhere"
                                                 : QFileInfo(moved.new_path).absolutePath();
        bench.relink.search_and_relink_offline_sources(root);
        // The text of the worker's failure reaches the box unchanged, as the row expects it word
        // for word.
        if (setup == u"error") Q_EMIT bench.search()->failed(QStringLiteral("disk on fire"));
        // One box in each case, so neither a refusal nor a failed search adds a report of its own.
        QCOMPARE(bench.prompts.messages.size(), 1);
        QCOMPARE(bench.prompts.messages[0].title, title);
        QCOMPARE(bench.prompts.messages[0].text, text);
        QVERIFY(bench.host.written.isEmpty());
    }
};

// Generates the main() that runs the slots in order. The moc output follows because the Q_OBJECT
// class lives in this source file and not in a header.
QTEST_MAIN(TestRelinkController)
#include "tst_relink_controller.moc"
