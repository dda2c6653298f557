// The export batch runner on a fake host, with a stand-in worker starter
// that reports the worker's notifications itself: the order of the jobs,
// a failed job ending the batch, cancel and pause from the progress dialog,
// the engine plan of each queue id and its clearing, the batch lines of
// export.log, the success box, and the worker slot.
#include "core/errors.h"
#include "export/chunk_fanout_fixture.h"
#include "export/export_batch_runner.h"
#include "export/null_export_batch_host.h"
#include "export/export_progress_dialog.h"
#include "media/media.h"
#include "support/test_support.h"
#include "support/test_time.h"

#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QDir>
#include <QtTest>
#include <deque>
#include <set>
#include <deque>
#include <csignal>
#include <sys/types.h>

using namespace velmora;

namespace {

// A file that cannot be opened reads as empty text, so the checks for an empty log also hold when
// no log was ever created.
QString read_text(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Answers the runner from plain fields and records what it asks for. A test sets the fields before
// start_batch and reads the lists afterwards; everything not overridden here, and the services
// object, comes from the base class.
class FakeHost : public testing::NullExportBatchHost {
public:
    // The log gets a folder of its own, so a search through the output folder sees only what the
    // jobs left there.
    QTemporaryDir out;
    QTemporaryDir logs;
    // Status changes are written back into this list by queue id, which is how the tests see how
    // each job ended.
    QList<ExportQueueItem> queue;
    std::int64_t duration_ms = 60000;
    std::int64_t generation = 0;
    bool plan_ok = true;
    std::set<std::int64_t> unready_starts;  // ranges whose sources are not ready, by start
    QStringList messages;                   // "title|text" of every box, the success box too
    std::function<int(const QString &title, int buttons)> answer;  // default: Yes when asked, else OK
    // Zero is none of the box's buttons, so by default a complete batch opens neither its file nor
    // its folder.
    int success_answer = 0;
    QList<QUrl> opened;
    QStringList engine_messages;
    int plans = 0;
    int suspends = 0;
    int resumes = 0;
    // The planned job: profile, encoder choice and encoder, rendered by `selection`.
    QString plan_profile = STANDARD_MP4;
    // Kept apart from plan_profile, so a test that plans another container has to set both, or the
    // output names would get the wrong extension.
    QString naming_profile = STANDARD_MP4;  // the profile output names take their extension from
    QString plan_choice = QStringLiteral("auto_h264");
    QString plan_encoder = QStringLiteral("libx264");
    // The default selection has no engine programs. That is enough while a fake starter ends the
    // jobs, but a test that renders has to fill it in.
    engines::EngineSelection selection;
    ExportSettings settings;
    ExportSequenceFacts facts;
    std::function<SegmentCompositorRequest()> compositor;  // default: an empty request
    QStringList pending_probes;
    bool proxy_stops = true;
    QStringList steps;    // the batch start's calls into the window, in order
    QStringList preflight_order;  // the checks' calls that read sources and fill the context
    QStringList tracked;  // worker tracking: "started <category> <detail>", "finished <result>"

    bool has_exportable_sequence() const override { return true; }
    std::int64_t project_duration_ms() const override { return duration_ms; }
    std::int64_t project_generation() const override { return generation; }
    QStringList source_paths() const override { return {}; }
    std::vector<MsInterval> clip_spans() const override { return {{0, duration_ms}}; }
    // Throwing is how the host refuses a range. The text "source gone" comes back as the detail in
    // export.log and as the message of the ended batch.
    void assert_sources_ready(const MsInterval &range) override {
        if (unready_starts.count(range.first)) throw RuntimeError(QStringLiteral("source gone"));
    }
    ExportSettings export_settings() const override { return settings; }
    ExportSequenceFacts sequence_facts() const override { return facts; }
    SegmentCompositorRequest segment_compositor_request() const override { return compositor ? compositor() : SegmentCompositorRequest{}; }
    void recalculate_project_duration() override { steps << QStringLiteral("duration"); }
    void commit_pending_inspector_edits() override { steps << QStringLiteral("inspector"); }
    void validate_timeline_state() override { steps << QStringLiteral("repair"); }
    // The wait goes into the recorded step, so one comparison checks the order of the calls and
    // the 15000 ms limit together.
    bool stop_preview_proxy_work(int wait_ms) override {
        steps << QStringLiteral("proxy %1").arg(wait_ms);
        return proxy_stops;
    }
    QStringList pending_restore_probe_names() const override { return pending_probes; }
    void settle_content_ends() override { preflight_order << QStringLiteral("content-ends"); }
    void mark_worker_started(QThread *, const QString &category, const QString &detail) override {
        tracked << QStringLiteral("started ") + category + u' ' + detail;
    }
    void record_worker_finished(QThread *, const QString &result) override { tracked << QStringLiteral("finished ") + result; }
    QList<ExportQueueItem> export_queue() const override { return queue; }
    QueueNaming queue_naming() const override {
        QueueNaming naming;
        naming.profile = &export_profile(naming_profile);
        return naming;
    }
    // Only the statuses are taken over from the prepared jobs; names and ranges changed by the
    // preparation do not reach the queue.
    void apply_prepared_queue_items(const QList<ExportQueueItem> &items) override {
        for (const ExportQueueItem &item : items) set_queue_item_status(item.queue_id, item.status, true);
    }
    // An id that is not in the queue changes nothing, so jobs handed to start_batch without being
    // queued run without leaving a status here.
    void set_queue_item_status(const QString &queue_id, const QString &status, bool) override {
        for (ExportQueueItem &entry : queue)
            if (entry.queue_id == queue_id) entry.status = status;
    }
    QString resolve_output_dir() override { return out.path(); }
    QString standard_ffmpeg_path() const override { return QStringLiteral("/standard/ffmpeg"); }
    // Each job gets the same selection, encoder, choice and profile under its own queue id. A
    // failed plan returns before the map is filled, so it carries a message and no entries.
    engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &items) override {
        ++plans;
        engines::PlanOutcome outcome;
        if (!plan_ok) {
            outcome.message = engines::PlanMessage{QStringLiteral("engine"), QStringLiteral("no engine"), {}, {}};
            return outcome;
        }
        outcome.ok = true;
        for (const engines::PlanItem &item : items)
            outcome.plan[item.queue_id] = {selection, plan_encoder, plan_choice, plan_profile};
        return outcome;
    }
    void show_engine_message(int icon, const engines::PlanMessage &message) override {
        engine_messages << QString::number(icon) + u'|' + message.text;
    }
    // Engine tests that ran out of time: the next failed plan waits for
    // their check once; `after_check` is what runs when it ends.
    bool engine_check_pending = false;
    int engine_checks = 0;
    std::function<void()> after_check;
    // Returning true means the host has taken over the retry, and the runner must neither report
    // the failure nor go on. The flag is cleared first, so a plan that fails again during the
    // retry gets false and is reported instead of waiting forever.
    bool recheck_engines_then(std::function<void()> retry) override {
        if (!engine_check_pending) return false;
        engine_check_pending = false;
        ++engine_checks;
        after_check = std::move(retry);
        return true;
    }
    QString current_profile_key() const override { return plan_profile; }
    void fill_preflight_context(PreflightContext &context) override {
        preflight_order << QStringLiteral("context");
        // Existing programs, one clip over the whole sequence, content everywhere.
        context.ffmpeg_path = context.ffprobe_path = QCoreApplication::applicationFilePath();
        context.ffmpeg_exists = context.ffprobe_exists = true;
        context.clip_count = 1;
        context.project_duration_ms = duration_ms;
        context.canvas_width = 1920;
        context.canvas_height = 1080;
        context.range_has_content = [](std::int64_t, std::int64_t) { return true; };
        context.selected_encoder = [](QString *) -> std::optional<QString> { return QStringLiteral("libx264"); };
    }
    void suspend_preview_for_export() override { ++suspends; }
    void resume_preview_after_export() override { ++resumes; }
    QStringList details;  // the detail text of every box
    // Text and detail are recorded before the answer is computed, so an answer function can
    // already see them. success_dialog_answer adds to messages but not to details, so the two
    // lists share their positions only until a success box appears.
    int message(int, const QString &title, const QString &text, int buttons, int, const QString &detail) override {
        messages << title + u'|' + text;
        details << detail;
        if (answer) return answer(title, buttons);
        return (buttons & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
    }
    int success_dialog_answer(const QString &title, const QString &text, int) override {
        messages << title + u'|' + text;
        return success_answer;
    }
    bool open_with_desktop(const QUrl &url) override {
        opened << url;
        return true;
    }

    QStringList statuses() const {
        QStringList list;
        for (const ExportQueueItem &item : queue) list << item.status;
        return list;
    }
};

// Member order matters: the host is built before the runner that is given a reference to it, and
// destroyed after it. The closer comes last, so it stops before the runner it looks at is gone.
struct RunnerFixture {
    FakeHost host;
    ExportBatchRunner runner{host, host.services};

    // The error view of a failed batch waits for the user: closed once it shows.
    QTimer closer;

    // The tests read results right after start_batch although the jobs report from timer events,
    // so events are handled inside that call. This timer fires there too and clicks the close
    // button of a finished error view; without it a failed batch would wait for a user and the
    // test would hang.
    RunnerFixture() {
        runner.set_export_log_path(host.logs.filePath(QStringLiteral("export.log")));
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, &runner, [this] {
            ExportDialog *view = dialog();
            if (view && view->is_finished() && view->isVisible()) view->close_button()->click();
        });
        closer.start();
    }

    // Null once the batch has closed its dialog, so it may be dereferenced only from code that
    // runs during a batch.
    ExportDialog *dialog() const { return qobject_cast<ExportDialog *>(runner.dialog()); }
    QString log() const { return read_text(runner.export_log_path()); }
    // A starter whose jobs end with the given results on the next turn; it
    // writes the outputs of successful jobs.
    void finish_jobs(const std::function<bool(const ExportQueueItem &)> &succeeds, QStringList *started = nullptr) {
        // The starter's return value decides what happens next: an empty one means the worker is
        // running and will report, a text means the job could not be started. The fake reports are
        // put off by one turn of the event loop, so the starter has returned before its job ends,
        // as with a real thread.
        runner.set_worker_starter([this, succeeds, started](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            if (started) started->append(item.queue_id);
            const bool ok = succeeds(item);
            if (ok) {
                // The file has to exist, since a complete batch offers to open its output and the
                // tests resolve that path on disk.
                QFile file(output);
                if (file.open(QIODevice::WriteOnly)) file.write("done");
            }
            // The result and the path are captured by value because the starter's arguments are
            // gone when this runs. With the runner as context, a report still pending is dropped
            // if the runner is destroyed first.
            QTimer::singleShot(0, &runner, [this, ok, output] {
                // The text is the output path after a success and the error message after a
                // failure. The completed report comes first and the finished one second, since the
                // second settles the job with whatever result has arrived by then.
                runner.on_worker_completed(ok, ok ? output : QStringLiteral("encoder died"));
                runner.on_worker_finished();
            });
            return std::nullopt;
        });
    }
};

ExportQueueItem runner_job(const QString &id, std::int64_t start, std::int64_t end, const QString &name) {
    return ExportQueueItem{id, start, end, name, EXPORT_STATUS_WAITING};
}

// Sets or removes an environment variable for one scope and puts the old state back at its end.
// had_ keeps a variable that was unset apart from one that was set to nothing, which qgetenv alone
// cannot tell.
class EnvGuard {
public:
    // The old state is read in the initializer list, before the body changes the variable. Only
    // the pointer to the name is kept, so the name has to outlive the guard, as a string literal
    // does.
    EnvGuard(const char *name, const std::optional<QByteArray> &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        value ? (void)qputenv(name, *value) : (void)qunsetenv(name);
    }
    ~EnvGuard() { had_ ? (void)qputenv(name_, old_) : (void)qunsetenv(name_); }

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

// A real job: one generated 320x180 clip at 25 fps over the sequence, the
// CPU H.264 profile, rendered by a test engine around the installed ffmpeg.
// The engine refuses hardware decoding as a machine without a decoder does,
// and, while the marker file "slow" exists, reads its first input at its
// own pace so that a job lasts as long as its range.
struct RealJob {
    QTemporaryDir work;
    QString source;
    QString engine_ffmpeg;
    // A deque, because the compositor request points at a clip in it and adding at the end does
    // not move the clips already there.
    std::deque<LayerState> clips;
    std::optional<VideoInfo> media;

    // Fills in the clip, the engine and the host's plan, settings and facts. The compositor set
    // here holds the addresses of this object and of the host, so both have to stay where they are
    // until the batch has ended.
    bool prepare(FakeHost &host, double seconds, QString *why) {
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
            *why = QStringLiteral("ffmpeg missing");
            return false;
        }
        source = work.filePath(QStringLiteral("source.mp4"));
        if (!testing::make_test_video(source, seconds, QStringLiteral("25"), 1, why)) return false;
        media = media::probe_video(ffprobe, source);
        engine_ffmpeg = work.filePath(QStringLiteral("ffmpeg"));
        QFile script(engine_ffmpeg);
        if (!script.open(QIODevice::WriteOnly)) return false;
        // The wrapper ends in exec, so ffmpeg takes over the shell's process id and the id in the
        // log is the one that pause and cancel reach. The loop looks through all arguments before
        // anything is rendered, so an attempt with hardware decoding fails with code 1 at once.
        // -re goes in front of the other arguments and so applies to the first input.
        script.write(QStringLiteral("#!/bin/sh\n"
                                    "for a in \"$@\"; do\n"
                                    "  if [ \"$a\" = \"-hwaccel\" ]; then echo \"No device available for decoder\" >&2; exit 1; fi\n"
                                    "done\n"
                                    "if [ -e \"%1\" ]; then exec \"%2\" -re \"$@\"; fi\n"
                                    "exec \"%2\" \"$@\"\n")
                         .arg(work.filePath(QStringLiteral("slow")), ffmpeg)
                         .toUtf8());
        // Closed first, so the whole script is on disk, and then made executable; without that
        // permission the runner could not start it.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        clips.push_back(LayerState{});
        LayerState &clip = clips.back();
        clip.layer_id = QStringLiteral("clip1");
        clip.kind = ClipKind::Video;
        clip.path = source;
        clip.width = 320;
        clip.height = 180;
        clip.start_ms = 0;
        clip.end_ms = std::int64_t(seconds * 1000);
        // The length is taken from the probe and not from the requested seconds, since the
        // generated file need not last exactly that long.
        clip.source_duration_ms = media->duration_ms;
        clip.audio_enabled = true;

        auto audit = std::make_shared<engines::EngineAudit>(engines::EngineKind::GPL);
        // Only ffmpeg is wrapped. Probing goes to the installed ffprobe, so the refusal of
        // hardware decoding and the slow mode touch rendering alone.
        audit->paths = engines::EnginePaths{engines::EngineKind::GPL, work.path(), engine_ffmpeg, ffprobe};
        audit->available = true;
        // The third flag says that the encoder passed its real test; an entry with false there
        // counts as listed but failed.
        audit->encoder_tests[QStringLiteral("libx264")] = {true, true, true, QString(), 0.0};
        host.selection.kind = engines::EngineKind::GPL;
        host.selection.engine = audit;
        host.plan_profile = CPU_H264_MP4_GPL;
        host.plan_choice = QStringLiteral("libx264");
        host.plan_encoder = QStringLiteral("libx264");
        // The sequence is as long as the clip, so a job over the whole clip stays inside the range
        // check.
        host.duration_ms = clip.end_ms;
        host.settings.profile_key = CPU_H264_MP4_GPL;
        host.settings.encoder = QStringLiteral("libx264");
        host.settings.normalize = false;
        VideoInfo sequence = *media;
        host.facts = {sequence, 320, 180, 25, 1};
        // The request is built anew on each call and reads the host's duration and settings at
        // that time, so changes made after prepare still count.
        host.compositor = [this, &host, sequence] {
            SegmentCompositorRequest request;
            request.sequence_info = sequence;
            request.fps_num = 25;
            request.fps_den = 1;
            request.canvas_width = 320;
            request.canvas_height = 180;
            request.project_duration_ms = host.duration_ms;
            request.settings = host.settings;
            request.available_encoders = {QStringLiteral("libx264")};
            request.processor_count = 2;
            request.clips.push_back({&clips.front(), media, {320, 180}, {0, 0}});
            return request;
        };
        return true;
    }
    // The wrapper looks for the marker when it starts, so a change affects the next ffmpeg run and
    // not one already going.
    void set_slow(bool slow) {
        QFile marker(work.filePath(QStringLiteral("slow")));
        if (slow) {
            marker.open(QIODevice::WriteOnly);
        } else {
            marker.remove();
        }
    }
};

// The export.log of a batch with every "[YYYY-MM-DD HH:MM:SS] " stamp replaced by "[T] ".
QString masked_log(const QString &log) {
    // With the stamps masked, lines can be compared as fixed text, and counting "[T] " gives the
    // number of stamped entries.
    QString masked = log;
    masked.replace(QRegularExpression(QStringLiteral("\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] ")), QStringLiteral("[T] "));
    return masked;
}

// The process id an export_process_start event names, or 0.
qint64 started_pid(const QStringList &performance) {
    // The first start event wins. That is the running process only in a job with a single attempt;
    // after a fallback it would be the one that has already ended.
    for (const QString &line : performance) {
        const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("^export_process_start .* pid=(\\d+) ")).match(line);
        if (match.hasMatch()) return match.captured(1).toLongLong();
    }
    return 0;
}

bool process_alive(qint64 pid) {
    // A zombie has ended already; only its exit status waits to be collected.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    // The kernel removes the entry once the process has been collected, so a missing file means it
    // has ended. This reads /proc and so works only where that exists, as on Linux.
    if (!status.open(QIODevice::ReadOnly)) return false;
    return !status.readAll().contains("State:\tZ");
}

}  // namespace

class TestExportBatchRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jobs_run_in_order_and_a_failure_ends_the_batch() {
        RunnerFixture f;
        // The three lengths add up to 91 s, which the overall progress is measured against, and
        // they differ so that a percentage counted per job would give other numbers.
        f.host.queue = {runner_job("q1", 0, 60000, "one.mp4"), runner_job("q2", 0, 30000, "two.mp4"), runner_job("q3", 0, 1000, "three.mp4")};
        QStringList started;
        QList<int> progress_seen;
        QStringList active_plans;
        f.runner.set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started << item.queue_id;
            // The plan covers every job of the batch; the running one is active.
            active_plans << QString::number(f.runner.engine_plan().engines.size()) + u'/' + f.runner.active_profile_key() + u'/' +
                                f.runner.active_encoder_choice_key() + u'/' + f.runner.active_encoder_override() + u'/' +
                                f.host.queue[started.size() - 1].status;
            // The second of three jobs fails, so the test sees a job before the failure, the
            // failure itself, and one that must never start.
            const bool ok = item.queue_id != QStringLiteral("q2");
            if (ok) {
                QFile file(output);
                file.open(QIODevice::WriteOnly);
            }
            // item, ok and output are copied because the starter has returned by the time this
            // runs. The other locals are taken by reference, which holds since they live until
            // start_batch is over.
            QTimer::singleShot(0, &f.runner, [&, item, ok, output] {
                // A job that is not in the batch reports late: nothing moves.
                f.runner.on_worker_progress(QStringLiteral("stranger"), 90);
                progress_seen << f.dialog()->progress_bar()->value();
                // An empty phase text stands for the ordinary rendering phase and brings the
                // default title; a named phase such as validation also moves the queue status.
                f.runner.on_worker_phase(item.queue_id, QString());
                QCOMPARE(f.dialog()->title_label()->text(), QStringLiteral("現在の処理：映像と音声を処理しています"));
                f.runner.on_worker_phase(item.queue_id, QStringLiteral("出力を検証しています"));
                QCOMPARE(f.host.queue[started.size() - 1].status, EXPORT_STATUS_VALIDATING);
                // Half of the first job is 30 of 91 s, or 32.97 percent, shown as 33. Half of the
                // second is 60 + 15 = 75 of 91 s, or 82.4 percent, shown as 82.
                f.runner.on_worker_progress(item.queue_id, 50);
                progress_seen << f.dialog()->progress_bar()->value();
                f.runner.on_worker_completed(ok, ok ? output : QStringLiteral("encoder died"));
                f.runner.on_worker_finished();
                // on_worker_finished settles the job before it returns, so the dialog has already
                // turned into the error view here and the closer has had no turn yet to shut it.
                if (!ok) {
                    QCOMPARE(f.dialog()->windowTitle(), QStringLiteral("書き出しエラー"));
                    QCOMPARE(f.dialog()->details_box()->toPlainText(), QStringLiteral("encoder died"));
                }
            });
            return std::nullopt;
        });
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);

        QCOMPARE(started, (QStringList{"q1", "q2"}));
        QCOMPARE(f.host.statuses(), (QStringList{EXPORT_STATUS_DONE, EXPORT_STATUS_FAILED, EXPORT_STATUS_WAITING}));
        // The 3 counts the engines planned for the whole batch, though only two jobs get to run.
        // The status is still the preparing one, because the starter is called before any phase is
        // reported.
        const QString planned = QStringLiteral("3/standard_mp4/auto_h264/libx264/") + EXPORT_STATUS_PREPARING;
        QCOMPARE(active_plans, (QStringList{planned, planned}));
        // 60 s, 30 s and 1 s: the first at half is 30/91, the second at half 75/91;
        // each job starts with a busy bar that a stranger's report does not end.
        QCOMPARE(progress_seen, (QList<int>{-1, 33, -1, 82}));
        // The failed job's error log beside its output.
        const QString error_log = read_text(f.host.out.filePath(QStringLiteral("two.export_error.log")));
        QVERIFY2(error_log.startsWith(QStringLiteral("Velmora export queue error\n\nOutput: ") + f.host.out.filePath("two.mp4")),
                 qPrintable(error_log));
        QVERIFY(error_log.contains(QStringLiteral("\nError:\nencoder died\n")));
        // The batch's story in export.log, in order.
        const QString log = f.log();
        // Each search starts where the last line was found, so the lines must be in the log in
        // this order, with other lines allowed between them.
        qsizetype at = 0;
        for (const QString &line : {QStringLiteral("\n") + QString(80, u'=') +
                                        QStringLiteral("\nExport batch started: label=出力キュー items=3 output_dir=") +
                                        f.host.out.path() + QStringLiteral(" engine_policy=per-job-dual-ffmpeg"),
                                    QStringLiteral("Export item completed: output=one.mp4"),
                                    QStringLiteral("Export item failed: output=two.mp4 detail=encoder died"),
                                    QStringLiteral("Export batch finished: success=0 cancelled=0 completed=1/3 message=two.mp4")}) {
            const qsizetype found = log.indexOf(line, at);
            QVERIFY2(found >= 0, qPrintable(line + QStringLiteral("\n---\n") + log));
            at = found;
        }
        // The log ends with a newline, so its last section is empty and the last written line is
        // the one before it, section -2.
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] Export batch finished: "))
                    .match(log.section(u'\n', -2, -2))
                    .hasMatch());
        QCOMPARE(f.host.services.log_lines.filter(QStringLiteral("export_queue_")),
                 (QStringList{"export_queue_success output=one.mp4", "export_queue_failed output=two.mp4 message=encoder died"}));
        // The plan is gone with the batch; no success box after a failure.
        QVERIFY(f.runner.engine_plan().engines.empty() && f.runner.engine_plan().profiles.empty());
        QVERIFY(f.runner.active_profile_key().isEmpty() && !f.runner.engine_plan().active_selection);
        QVERIFY(!f.runner.dialog());
        QVERIFY(f.runner.batch_items().isEmpty());
        QVERIFY(f.host.messages.filter(QStringLiteral("完了")).isEmpty());
        // The preview was suspended for the batch and comes back on the next turn.
        QCOMPARE(f.host.suspends, 1);
        // The flag is still set right after start_batch, which shows that the preview does not
        // come back inside the call. QTRY_COMPARE then runs the event loop until it does.
        QVERIFY(f.runner.preview_suspended());
        QTRY_COMPARE(f.host.resumes, 1);
        QVERIFY(!f.runner.preview_suspended());
    }

    void a_complete_batch_offers_its_file_and_folder() {
        struct Case {
            int jobs;
            int answer;
            QString opened;  // file name, "folder", or empty
        };
        // Open is answered with the file of a batch of one job, Ignore with the output folder, and
        // 0, no button at all, with nothing.
        for (const Case &c : {Case{1, int(QMessageBox::Open), QStringLiteral("a.mp4")},
                              Case{2, int(QMessageBox::Ignore), QStringLiteral("folder")}, Case{2, 0, QString()}}) {
            RunnerFixture f;
            f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
            if (c.jobs == 2) f.host.queue << runner_job("q2", 1000, 2000, "b.mp4");
            f.host.success_answer = c.answer;
            QStringList started;
            f.finish_jobs([](const ExportQueueItem &) { return true; }, &started);
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QCOMPARE(started.size(), c.jobs);
            // arg replaces both places of %1, so one number gives the finished count and the
            // total, which are equal in a complete batch.
            QCOMPARE(f.host.messages.last(), QStringLiteral("出力キュー完了|%1/%1件を書き出しました。\n\n").arg(c.jobs) + f.host.out.path());
            QVERIFY(f.log().contains(QStringLiteral("Export batch finished: success=1 cancelled=0 completed=%1/%1 message=出力キューが完了しました。")
                                         .arg(c.jobs)));
            if (c.opened.isEmpty()) {
                QVERIFY(f.host.opened.isEmpty());
            } else {
                QCOMPARE(f.host.opened.size(), 1);
                const QString expected = c.opened == QStringLiteral("folder") ? f.host.out.path() : f.host.out.filePath(c.opened);
                // Both sides are made canonical, because the temporary folder may be reached
                // through a link and the URL may spell the path differently. The file has to exist
                // for this, which finish_jobs sees to.
                QCOMPARE(QFileInfo(f.host.opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
            }
        }
    }

    void a_confirmed_cancel_ends_the_batch_whatever_the_worker_reports() {
        RunnerFixture f;
        f.host.queue = {runner_job("q1", 0, 1000, "a.mp4"), runner_job("q2", 1000, 2000, "b.mp4")};
        // Declined: the job goes on and completes.
        QStringList started;
        // Only the cancel question is declined. The others still get Yes or OK, so the batch can
        // get past its own questions and reach the job.
        f.host.answer = [](const QString &title, int buttons) {
            if (title == QStringLiteral("書き出しをキャンセル")) return int(QMessageBox::No);
            return (buttons & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        f.runner.set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started << item.queue_id;
            QTimer::singleShot(0, &f.runner, [&, output] {
                f.runner.cancel_batch();
                QVERIFY(!f.runner.cancel_requested());
                // Without an answer function the host falls back to Yes, so the same call that was
                // declined a moment ago now goes through.
                f.host.answer = nullptr;
                // Confirmed: the worker's late success counts as cancelled.
                f.runner.cancel_batch();
                QVERIFY(f.runner.cancel_requested());
                QCOMPARE(f.dialog()->title_label()->text(), QStringLiteral("現在の処理：キャンセルしています"));
                QVERIFY(!f.dialog()->cancel_button()->isEnabled());
                // The success arrives after the confirmed cancel. It must neither mark the job as
                // done nor count as completed, hence 0/2 in the log line below.
                f.runner.on_worker_completed(true, output);
                f.runner.on_worker_finished();
            });
            return std::nullopt;
        });
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QCOMPARE(started, QStringList{QStringLiteral("q1")});
        QCOMPARE(f.host.statuses(), (QStringList{EXPORT_STATUS_CANCELLED, EXPORT_STATUS_WAITING}));
        QVERIFY(f.log().contains(QStringLiteral("Export item cancelled: output=a.mp4")));
        QVERIFY(f.log().contains(QStringLiteral("Export batch finished: success=0 cancelled=1 completed=0/2 message=書き出しをキャンセルしました。")));
        QVERIFY(!f.runner.dialog());  // a cancelled batch closes its dialog at once
        QVERIFY(f.runner.engine_plan().engines.empty());

        // The next preparation clears the request; a worker that ends without
        // a result fails its job.
        f.runner.set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
            QTimer::singleShot(0, &f.runner, [&] {
                // The finished report comes without a completed one before it, which leaves the
                // runner with no result for the job.
                f.runner.on_worker_finished();
                QCOMPARE(f.dialog()->details_box()->toPlainText(), EXPORT_NO_RESULT_MESSAGE);
            });
            return std::nullopt;
        });
        // The queue still holds the first job as cancelled. Starting it again works, so an earlier
        // end status does not keep a job out of a new batch.
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY(!f.runner.cancel_requested());
        QCOMPARE(f.host.statuses().first(), EXPORT_STATUS_FAILED);
    }

    void pause_and_cancel_between_jobs() {
        RunnerFixture f;
        f.host.queue = {runner_job("q1", 0, 1000, "a.mp4"), runner_job("q2", 1000, 2000, "b.mp4")};
        QStringList started;
        f.runner.set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started << item.queue_id;
            QTimer::singleShot(0, &f.runner, [&, output] {
                // The runner settles this job inside on_worker_finished but only schedules the
                // next one. The calls below therefore fall into the gap in which the batch is
                // running and has no worker.
                f.runner.on_worker_completed(true, output);
                f.runner.on_worker_finished();
                // The next job is scheduled and no worker exists: pause and
                // resume do nothing and ask nothing; a confirmed cancel ends
                // the batch before the next job starts.
                f.runner.pause_batch();
                f.runner.resume_batch();
                QVERIFY(!f.runner.paused());
                f.runner.cancel_batch();
            });
            return std::nullopt;
        });
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QCOMPARE(started, QStringList{QStringLiteral("q1")});
        // A cancel between two jobs leaves the finished one as done and the next one waiting,
        // since there is no running job to mark as cancelled.
        QCOMPARE(f.host.statuses(), (QStringList{EXPORT_STATUS_DONE, EXPORT_STATUS_WAITING}));
        QCOMPARE(f.host.messages.filter(QStringLiteral("書き出しを一時停止")).size(), 0);
        // The bar at the end of the pattern ties it to the title of the question, so a message
        // that merely begins with the same words is not counted.
        QCOMPARE(f.host.messages.filter(QStringLiteral("書き出しをキャンセル|")).size(), 1);
        QVERIFY(f.host.messages.filter(QStringLiteral("完了")).isEmpty());
        QVERIFY(!f.host.services.log_lines.contains(QStringLiteral("export_pause")));
    }

    void pause_asks_first_and_keeps_running_when_declined() {
        RunnerFixture f;
        QTemporaryDir dir;
        ExportWorkerOptions options;
        // The worker is never started, so the program need not exist. Creating it is enough to
        // fill the slot, and that alone makes pause_batch ask instead of doing nothing.
        options.command = {QStringLiteral("/nonexistent/ffmpeg")};
        options.output_path = dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker *worker = f.runner.create_worker(options);
        QVERIFY(worker);
        f.host.answer = [](const QString &, int) { return int(QMessageBox::No); };
        f.runner.pause_batch();
        QCOMPARE(f.host.messages, QStringList{QStringLiteral("書き出しを一時停止|現在の書き出しを一時停止しますか？")});
        QVERIFY(!f.runner.paused());
        f.runner.resume_batch();  // not paused: nothing to resume
        // Neither the declined pause nor the resume left a record, so both ended before anything
        // was done to the worker.
        QVERIFY(f.host.services.log_lines.isEmpty());
        f.runner.cancel_batch();  // declined as well
        QVERIFY(!f.runner.cancel_requested());
        // The runner deletes a worker when it ends. This one never ran and so never ends, which
        // leaves the deletion to the test.
        delete worker;
    }

    void refusals_before_the_first_job() {
        // The engine plan fails: its message, nothing planned, nothing started.
        {
            RunnerFixture f;
            f.host.plan_ok = false;
            f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
            bool started = false;
            f.runner.set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
                started = true;
                return std::nullopt;
            });
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            // The starter is the first place where a job would do work, so the flag shows that the
            // refusal came before it.
            QVERIFY(!started);
            QCOMPARE(f.host.engine_messages, QStringList{QStringLiteral("%1|no engine").arg(int(QMessageBox::Critical))});
            QVERIFY(f.runner.engine_plan().engines.empty());
            QCOMPARE(f.host.suspends, 0);
        }
        // The overwrite question answered No: the plan of the refused batch is dropped.
        {
            RunnerFixture f;
            f.host.queue = {runner_job("q1", 0, 1000, "there.mp4")};
            QFile existing(f.host.out.filePath(QStringLiteral("there.mp4")));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            // The file is empty; that it exists is enough to raise the overwrite question.
            existing.close();
            f.host.answer = [](const QString &, int) { return int(QMessageBox::No); };
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QCOMPARE(f.host.messages.last(), QStringLiteral("上書き確認|1件のファイルが既に存在します。すべて上書きしますか？\n\nthere.mp4"));
            QVERIFY(f.runner.engine_plan().engines.empty() && f.runner.engine_plan().encoders.empty());
            // A refused batch leaves its jobs waiting, so they can be started again without being
            // reset.
            QCOMPARE(f.host.statuses(), QStringList{EXPORT_STATUS_WAITING});
            QVERIFY(!f.runner.dialog());
            // Declining is not left without a word: the status line says
            // that nothing was written.
            QCOMPARE(f.host.services.status_texts().last(), OVERWRITE_DECLINED_MESSAGE);
        }
        // A job wholly after the end is a preflight error: the box, no batch.
        {
            RunnerFixture f;
            // The range starts at 70000 ms while the sequence lasts 60000. The empty log shows
            // that the refusal came before the line that opens a batch was written.
            f.runner.start_batch({runner_job("late", 70000, 80000, "late.mp4")}, EXPORT_LABEL_TIMELINE);
            QCOMPARE(f.host.messages.size(), 1);
            QVERIFY(f.host.messages[0].startsWith(QStringLiteral("書き出し前検査|")));
            QVERIFY(f.log().isEmpty());
        }
    }

    // In each case the job is refused after the batch has begun, so there is a log with a finished
    // line, but no worker ever reports. The arrangement is a function because each case is applied
    // to a fresh fixture.
    void a_job_stopped_before_its_worker_ends_the_batch() {
        // (what stops it, status it gets, export.log line or the message).
        struct Case {
            QString name;
            std::function<void(RunnerFixture &)> arrange;
            QString status;
            QString finished;
        };
        const QList<Case> cases = {
            {QStringLiteral("source"), [](RunnerFixture &f) { f.host.unready_starts = {0}; }, EXPORT_STATUS_SOURCE_ERROR,
             QStringLiteral("message=source gone")},
            {QStringLiteral("planning"),
             [](RunnerFixture &f) {
                 // A text returned by the starter means that the job could not be planned, and the
                 // text becomes the message of the batch.
                 f.runner.set_worker_starter([](const ExportQueueItem &, const QString &) -> std::optional<QString> {
                     return QStringLiteral("bad settings");
                 });
             },
             EXPORT_STATUS_SETTINGS_ERROR, QStringLiteral("message=bad settings")},
            {QStringLiteral("cancelled planning"),
             [](RunnerFixture &f) {
                 f.runner.set_worker_starter([&f](const ExportQueueItem &, const QString &) -> std::optional<QString> {
                     // The cancel is confirmed while the starter is still running. Its own text
                     // "stopped" must then give way: the job counts as cancelled and the batch
                     // ends with the cancel message.
                     f.runner.cancel_batch();
                     return QStringLiteral("stopped");
                 });
             },
             EXPORT_STATUS_CANCELLED, QStringLiteral("cancelled=1 completed=0/1 message=書き出しをキャンセルしました。")},
        };
        for (const Case &c : cases) {
            RunnerFixture f;
            f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
            c.arrange(f);
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QVERIFY2(f.host.statuses() == QStringList{c.status}, qPrintable(c.name));
            QVERIFY2(f.log().contains(QStringLiteral("Export batch finished: success=0 ")) && f.log().contains(c.finished),
                     qPrintable(c.name + u'\n' + f.log()));
            QVERIFY(f.runner.engine_plan().engines.empty());
        }
        // A source that is not ready is logged with its detail.
        RunnerFixture f;
        f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
        f.host.unready_starts = {0};
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY(f.log().contains(QStringLiteral("Export item blocked by source preflight: output=a.mp4 detail=source gone")));
    }

    // Follows the plan by hand through the steps a batch takes: configure_engine_plan fills it for
    // all jobs, activate_engine_for_item picks the entry of one, and clear_engine_plan drops both.
    // Activating needs an entry for the job's id and throws without one.
    void the_engine_plan_per_queue_id() {
        RunnerFixture f;
        const QList<ExportQueueItem> items = {runner_job("a", 0, 1000, "a.mp4"), runner_job("b", 1000, 2000, "b.mp4")};
        QVERIFY(!f.runner.engine_plan_holds(items));
        QVERIFY(f.runner.configure_engine_plan(items, true));
        QVERIFY(f.runner.engine_plan_holds(items));
        // Holding a plan is a matter of ids: the third job is refused because "c" was not planned,
        // although its range is the same as that of "a".
        QVERIFY(!f.runner.engine_plan_holds({runner_job("c", 0, 1000, "c.mp4")}));
        QCOMPARE(f.runner.engine_plan().encoders.at("b"), QStringLiteral("libx264"));
        // Outside a job the standard programs are the active ones.
        QCOMPARE(f.runner.active_ffmpeg_path(), QStringLiteral("/standard/ffmpeg"));
        f.runner.activate_engine_for_item(items[1]);
        QCOMPARE(f.runner.active_profile_key(), STANDARD_MP4);
        // The planned engine has no programs: the path is refused, the
        // diagnostic form says which one is missing.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, f.runner.active_ffmpeg_path());
        QVERIFY(f.runner.diagnostic_ffmpeg_path().startsWith(QStringLiteral("<missing planned LGPL binary: unset; ")));
        // A job the plan does not know.
        try {
            f.runner.activate_engine_for_item(runner_job("c", 0, 1000, "c.mp4"));
            // Reached only when nothing was thrown. QFAIL records the failure and returns from the
            // test, so the catch below is not involved.
            QFAIL("no refusal");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.message(), engines::PLAN_LOST_TEXT);
        }
        f.runner.clear_engine_plan();
        QVERIFY(f.runner.engine_plan().engines.empty() && f.runner.active_encoder_override().isEmpty());
        // A failed plan leaves nothing of the last one, and says nothing when told not to.
        QVERIFY(f.runner.configure_engine_plan(items, false));
        f.host.plan_ok = false;
        QVERIFY(!f.runner.configure_engine_plan(items, false));
        QVERIFY(f.runner.engine_plan().engines.empty());
        QVERIFY(f.host.engine_messages.isEmpty());
    }

    void text_preparation_stops_on_cancel_and_project_change() {
        RunnerFixture f;
        // The request remembers the project generation at this moment, and keep_responsive
        // compares the current one with it on each call. Long preparations call it to learn that
        // they have to stop, which it tells by throwing.
        const SegmentCompositorRequest request = f.runner.segment_compositor_request();
        QCOMPARE(request.ffmpeg_path, QStringLiteral("/standard/ffmpeg"));
        request.keep_responsive();  // nothing to stop yet
        f.host.generation += 1;
        try {
            request.keep_responsive();
            QFAIL("no project change");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.message(), EXPORT_PROJECT_CHANGED_MESSAGE);
        }
        // Each reason to stop is taken back before the next one is tried, so that every throw has
        // a single cause.
        f.host.generation -= 1;
        f.host.services.shutting_down = true;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, request.keep_responsive());
        f.host.services.shutting_down = false;
        // A confirmed cancel stays set until the next batch is prepared, so it stops a preparation
        // even with no batch running. Nothing takes it back here, which is why it is the last
        // case.
        f.runner.cancel_batch();  // confirmed, with no batch running
        try {
            request.keep_responsive();
            QFAIL("no cancel");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.message(), EXPORT_CANCELLED_TEXT);
        }
    }

    void one_worker_at_a_time() {
        RunnerFixture f;
        QTemporaryDir dir;
        ExportWorkerOptions options;
        // The program does not exist, so the worker fails quickly and the whole way from creation
        // to deletion runs without ffmpeg.
        options.command = {QStringLiteral("/nonexistent/ffmpeg"), dir.filePath(QStringLiteral("movie.mp4"))};
        options.output_path = dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker *worker = f.runner.create_worker(options);
        QVERIFY(worker);
        QCOMPARE(f.runner.current_worker(), worker);
        // The first worker has not even been started, yet the slot is taken: a second request gets
        // a null pointer and not a second worker.
        QVERIFY(!f.runner.create_worker(options));
        QVERIFY(!f.runner.pause_worker());  // nothing runs
        // The spy keeps its own record of the signal, so the count can still be read after the
        // runner has deleted the worker.
        QSignalSpy completed(worker, &ExportWorker::completed);
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(!f.runner.worker(), 30000);  // ended and deleted by the runner
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.at(0).at(0).toBool(), false);
        // The worker wrote its attempt into the runner's export.log.
        QVERIFY(f.log().contains(QStringLiteral("Return code: -1002")));
        // The slot is free again once the first worker is gone. This one is never started either,
        // so the test deletes it.
        QVERIFY(f.runner.create_worker(options) != nullptr);
        delete f.runner.current_worker();
    }

    void session_lines_are_time_stamped() {
        RunnerFixture f;
        f.runner.append_session_log(QStringLiteral("Batch start: 1 item"));
        // The pattern covers the whole log from start to end, so it also checks that the stamp and
        // the newline are added by the runner and that one call writes one line.
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] Batch start: 1 item\\n$"))
                    .match(f.log())
                    .hasMatch());
        // Without a log path nothing is written anywhere.
        f.runner.set_export_log_path(QString());
        // With an empty path the call has nowhere to write and must simply return.
        f.runner.append_session_log(QStringLiteral("lost"));
    }

    // Three one-second clips meeting at two cuts, dissolved for 0.5 s: the
    // real compositor, worker and ffmpeg make a 2 s file (2001 ms: the cuts
    // lie on the 30000/1001 grid), and the job is checked against that
    // length, not against the 3 s range.
    void a_transition_job_completes_with_the_overlapped_length() {
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) QSKIP("ffmpeg missing");
        QTemporaryDir media_dir;
        const QString source = media_dir.filePath(QStringLiteral("numbered.mp4"));
        QString error;
        // 150 frames at 30000/1001 last 5.005 s, enough for the third clip, which reads its source
        // from 1000 ms on for one second, with room to spare for the dissolves.
        QVERIFY2(testing::make_numbered_video(source, 150, QStringLiteral("30000/1001"), true, &error),
                 qPrintable(error));
        const VideoInfo info = media::probe_video(ffprobe, source);

        RunnerFixture f;
        f.host.settings.transition = QStringLiteral("クロスディゾルブ");
        f.host.settings.transition_duration_seconds = 0.5;
        f.host.settings.normalize = false;
        // A deque keeps the clips in place while the loop adds more. The request stores a pointer
        // to each, and a vector could move them when it grows.
        std::deque<LayerState> clips;
        SegmentCompositorRequest request;
        request.sequence_info = info;
        request.fps_num = 30000;
        request.fps_den = 1001;
        request.canvas_width = 64;
        request.canvas_height = 36;
        request.project_duration_ms = 3000;
        request.settings = f.host.settings;
        request.available_encoders = {QStringLiteral("libx264")};
        request.processor_count = 2;
        for (int k = 0; k < 3; ++k) {
            LayerState &clip = clips.emplace_back();
            clip.layer_id = QStringLiteral("clip%1").arg(k);
            clip.kind = ClipKind::Video;
            clip.path = source;
            clip.track_id = QStringLiteral("v1");
            clip.width = 64;
            clip.height = 36;
            clip.start_ms = 1000 * k;
            clip.end_ms = 1000 * (k + 1);
            // Two overlaps of 500 ms put the clips at 0, 500 and 1000 ms in the result, and their
            // source starts are moved by the same steps. Both sides of a dissolve therefore show
            // the same source frame, so the frame numbers stay readable through the blend.
            clip.source_in_ms = 500 * k;
            clip.source_duration_ms = info.duration_ms;
            clip.audio_enabled = true;
            request.clips.push_back({&clip, info, {64, 36}, {0, 0}});
        }
        auto audit = std::make_shared<engines::EngineAudit>();
        engines::EnginePaths paths;
        paths.ffmpeg = ffmpeg;
        paths.ffprobe = ffprobe;
        audit->paths = paths;
        f.host.selection = engines::EngineSelection{engines::EngineKind::LGPL, audit};
        // The host keeps a reference to the local request, and the request points at the local
        // clips, so both have to live until the wait below is over.
        f.host.compositor = [&request] { return request; };

        f.host.queue = {runner_job("t", 0, 3000, "dissolve.mp4")};
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        // The batch is over when the dialog is closed and the worker is gone. If that does not
        // happen in time, the statuses are printed to show how far the job got.
        QVERIFY2(testing::try_until([&] { return !f.runner.dialog() && !f.runner.current_worker(); }, 120000),
                 qPrintable(f.host.statuses().join(',')));
        QVERIFY2(f.host.queue[0].status == EXPORT_STATUS_DONE,
                 qPrintable(f.host.messages.join(QLatin1Char('\n')) + f.log().right(400)));
        const VideoInfo made = media::probe_video(ffprobe, f.host.out.filePath(QStringLiteral("dissolve.mp4")));
        // Three clips of 1000 ms less two overlaps of 500 ms make 2000 ms. The 100 ms allowed
        // cover the frame grid and the container's rounding, but not a missing overlap, which
        // would add 500.
        QVERIFY2(std::llabs(made.duration_ms - 2000) <= 100, qPrintable(QString::number(made.duration_ms)));
        // Two seconds at 30000/1001 frames per second are 59.94 frames, so 60 whole ones.
        QCOMPARE(testing::read_frame_numbers(f.host.out.filePath(QStringLiteral("dissolve.mp4"))).size(), 60);
    }

    // Three chunks of a 3 s timeline rendered by the real ffmpeg for each
    // profile family (MKV and MOV copy their chunk audio; MP4 joins FLAC
    // sidecars), joined by stream copy, validated and committed; the batch
    // writes its chunk log lines.
    void chunked_jobs_export_through_the_runner_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("file");
        QTest::newRow("mkv") << LOSSLESS_MASTER_MKV << "ffv1" << "ffv1" << "master.mkv";
        // The choice and the encoder are separate columns because they can differ: here the choice
        // is prores_lt and the encoder that runs is prores_ks.
        QTest::newRow("mov") << HIGH_QUALITY_MOV << "prores_lt" << "prores_ks" << "master.mov";
        QTest::newRow("mp4 sidecars") << CPU_H264_MP4_GPL << "libx264" << "libx264" << "movie.mp4";
    }
    void chunked_jobs_export_through_the_runner() {
        QFETCH(QString, profile);
        QFETCH(QString, choice);
        QFETCH(QString, encoder);
        QFETCH(QString, file);
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) QSKIP("ffmpeg missing");
        QTemporaryDir media_dir;
        const QString source = media_dir.filePath(QStringLiteral("numbered.mkv"));
        QString error;
        // 100 frames at 25 per second are 4 s of source. The last frame the clips use is number
        // 44, so no clip runs off its end.
        QVERIFY2(testing::make_numbered_video(source, 100, QStringLiteral("25"), true, &error), qPrintable(error));
        const VideoInfo info = media::probe_video(ffprobe, source);

        RunnerFixture f;
        // The profile goes to three places that must agree: the engine plan, the output naming
        // with its extension, and the settings the job is rendered with.
        f.host.plan_profile = profile;
        f.host.naming_profile = profile;
        f.host.plan_choice = choice;
        f.host.plan_encoder = encoder;
        f.host.settings.profile_key = profile;
        f.host.settings.encoder = choice;
        f.host.settings.normalize = false;
        f.host.settings.fps = QStringLiteral("25 fps");
        f.host.facts.fps_num = 25;
        f.host.facts.fps_den = 1;
        f.host.facts.reference = info;
        std::deque<LayerState> clips;
        SegmentCompositorRequest request;
        // The settings are copied here, so the host's have to be complete by now; a later change
        // would reach the runner but not the request.
        request.settings = f.host.settings;
        request.available_encoders = {encoder, QStringLiteral("aac")};
        // Thirty-six invisible shapes over the whole range: more inputs than
        // one ffmpeg run is given, so the job goes to chunks.
        testing::fill_chunk_fanout_timeline(clips, request, source, info, 1000);
        auto audit = std::make_shared<engines::EngineAudit>();
        engines::EnginePaths paths;
        paths.ffmpeg = ffmpeg;
        paths.ffprobe = ffprobe;
        audit->paths = paths;
        f.host.selection = engines::EngineSelection{
            profile == CPU_H264_MP4_GPL ? engines::EngineKind::GPL : engines::EngineKind::LGPL, audit};
        f.host.compositor = [&request] { return request; };
        // A range of 3000 ms divided by 1200 is 2.5, so three chunks are needed. The length is set
        // this short only to get several chunks out of a short clip.
        f.runner.set_chunk_length_ms(1200);
        // Without hardware decoding the run does not depend on what decoders the machine has.
        f.runner.set_hw_decode_enabled(false);
        f.host.queue = {runner_job("c", 0, 3000, file)};
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY2(testing::try_until([&] { return !f.runner.dialog() && !f.runner.current_worker(); }, 240000),
                 qPrintable(f.host.statuses().join(',')));
        const QString log = f.log();
        // Collected only for the failure message: the lines that report a failed step or the
        // chunked export, each cut to 600 characters so that long commands do not bury the reason.
        QStringList failures;
        for (const QString &line : log.split(u'\n'))
            if (line.contains(QStringLiteral("success=0")) || line.startsWith(QStringLiteral("Chunked export"))) failures << line.left(600);
        QVERIFY2(f.host.queue[0].status == EXPORT_STATUS_DONE,
                 qPrintable(f.host.messages.join(QLatin1Char('\n')).right(1500) + u'\n' + failures.join(u'\n')));
        QVERIFY(log.contains(QStringLiteral(" chunked=1 chunks=3 ")));
        QVERIFY(log.contains(QStringLiteral("Chunk compatibility comparison: index=3/3 success=1 detail=match")));
        QVERIFY(log.contains(QStringLiteral("Chunked export result: success=1 output=")));
        // Compared both ways: the line must be there for MP4 and must be absent for MKV and MOV,
        // which are joined by another route.
        QCOMPARE(log.contains(QStringLiteral("MP4 video concat duration write: success=1 chunks=3")), profile == CPU_H264_MP4_GPL);
        const QString output = f.host.out.filePath(file);
        const VideoInfo made = media::probe_video(ffprobe, output);
        QVERIFY2(std::llabs(made.duration_ms - 3000) <= 100, qPrintable(QString::number(made.duration_ms)));
        // Picture and sound both start at zero: a video shifted against the
        // audio (by the chunks' unmapped AAC priming, ~21 ms) is out of sync
        // even where a constant-rate decode does not yet repeat a frame.
        const auto [probed, probe_error] = probe_output_streams(ffprobe, output);
        QVERIFY2(probed, qPrintable(probe_error));
        // One stream for the picture and one for the sound. A leftover or lost stream would also
        // make the check of the start times below say less than it seems to.
        QCOMPARE(probed->streams.size(), std::size_t(2));
        for (const ProbedStream &stream : probed->streams)
            QVERIFY2(stream.start_ms && *stream.start_ms == 0,
                     qPrintable(stream.type + QStringLiteral(" starts at ") + QString::number(stream.start_ms.value_or(-1))));
        const QList<int> numbers = testing::read_frame_numbers(output);
        QStringList shown;
        for (int number : numbers) shown << QString::number(number);
        // 3 s at 25 frames per second. The count is checked before the list, so that a failure
        // prints all the numbers that were read.
        QVERIFY2(numbers.size() == 75, qPrintable(shown.join(u',')));
        // No frame repeated or lost at the seams.
        QList<int> expected;
        // Each second of the result shows 25 frames, starting 10 frames further into the source
        // than the one before: 0-24, 10-34, 20-44. A frame repeated or dropped where two chunks
        // meet breaks one of these runs, even when the total is still 75.
        for (int k = 0; k < 3; ++k)
            for (int frame = 0; frame < 25; ++frame) expected << 10 * k + frame;
        QCOMPARE(numbers, expected);
        QVERIFY(log.contains(QStringLiteral("Runtime input fanout retained after safe split search")));
    }

    void a_job_is_chunked_beyond_the_input_fan_out() {
        std::deque<LayerState> clips;
        // Builds as many shapes over the job's range as the cap allows, plus one with a range of
        // its own when asked, and returns the decision for a job over 0-1001 ms. The clips live
        // outside the lambda because the request points at them.
        const auto decision = [&](std::int64_t extra_start, std::int64_t extra_end, bool with_extra) {
            clips.clear();
            const int count = EXPORT_RUNTIME_INPUT_FANOUT_CAP + (with_extra ? 1 : 0);
            SegmentCompositorRequest request;
            for (int i = 0; i < count; ++i) {
                clips.push_back(LayerState{});
                LayerState &clip = clips.back();
                clip.layer_id = QStringLiteral("s%1").arg(i);
                clip.kind = ClipKind::Shape;
                // Each shape gets a track of its own, so all of them can cover the same time.
                clip.track_id = QStringLiteral("t%1").arg(i);
                const bool last = with_extra && i == count - 1;
                clip.start_ms = last ? extra_start : 0;
                clip.end_ms = last ? extra_end : 1001;
            }
            // The pointers are taken in a second loop, once all the clips exist and have their
            // final values.
            for (const LayerState &clip : clips) request.clips.push_back({&clip, std::nullopt, {64, 36}, {0, 0}});
            return export_chunk_decision(ExportPlanningContext(request), runner_job("a", 0, 1001, "a.mp4"),
                                         QStringLiteral("libx264"), export_profile(STANDARD_MP4));
        };
        QVERIFY(!decision(0, 0, false).chunked);  // exactly the cap
        // The extra shape starts 34 ms before the job's end at 1001, about one frame at
        // 30000/1001, and reaches far past it. Even so short an overlap counts as a full input and
        // takes the job over the cap.
        const ExportChunkDecision over = decision(967, 2002, true);
        QVERIFY(over.chunked);
        // The job is only a second long, so the split comes from the number of inputs and not from
        // the length.
        QVERIFY(!over.long_mode);
        QVERIFY(!decision(1001, 2002, true).chunked);  // touches the end only
    }

    // These expectations are what a finished file is checked against. First they are computed
    // directly from a profile and its default encoder, then through the runner, which takes the
    // profile from the active plan.
    void expectations_follow_the_profile_and_choice() {
        ExportSettings settings;
        settings.fps = QStringLiteral("25 fps");
        const ExportProfile &profile = export_profile(CPU_H264_MP4_GPL);
        const OutputExpectations expectations =
            export_output_expectations(profile, default_encoder_choice(profile), settings, ExportSequenceFacts{});
        QCOMPARE(expectations.container, QStringList{QStringLiteral("mp4")});
        QCOMPARE(expectations.video_codec, QStringList{QStringLiteral("h264")});
        QCOMPARE(expectations.audio_codec, QStringList{QStringLiteral("aac")});
        QCOMPARE(expectations.pix_fmt, QStringList{QStringLiteral("yuv420p")});
        QCOMPARE(expectations.frame_rate, QStringLiteral("25/1"));
        QVERIFY(expectations.output_dimensions.has_value());
        // "元動画" expects the reference video's own rate, as the output
        // filters render it; without a known rate, the sequence's.
        settings.fps = QStringLiteral("元動画");
        ExportSequenceFacts facts;
        facts.reference = VideoInfo{};
        // A known rate of 15 wins over the sequence's own rate. Zero stands for an unknown one and
        // leads to the sequence's rate, 30000/1001 in facts left at their defaults.
        facts.reference->fps = 15.0;
        QCOMPARE(export_output_expectations(profile, default_encoder_choice(profile), settings, facts).frame_rate,
                 QStringLiteral("15/1"));
        facts.reference->fps = 0.0;
        QCOMPARE(export_output_expectations(profile, default_encoder_choice(profile), settings, facts).frame_rate,
                 QStringLiteral("30000/1001"));
        // The runner reads the planned profile while a job runs.
        RunnerFixture f;
        // No job is active yet, so the standard profile with its MP4 container applies.
        QCOMPARE(f.runner.output_expectations().container, QStringList{QStringLiteral("mp4")});
        f.runner.set_active_plan(HIGH_QUALITY_MOV, QString(), QString());
        QCOMPARE(f.runner.output_expectations().container, QStringList{QStringLiteral("mov")});
    }

    void a_batch_starts_on_the_users_last_edits_and_a_stopped_proxy_builder() {
        {
            RunnerFixture f;
            f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
            f.finish_jobs([](const ExportQueueItem &) { return true; });
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            // The edits are committed first, then the timeline is repaired and its duration
            // measured anew. The proxy work is stopped only after the engine plan stands: when the
            // plan fails, the list ends at "duration".
            QCOMPARE(f.host.steps, (QStringList{"inspector", "repair", "duration", "proxy 15000"}));
            QCOMPARE(f.host.statuses(), QStringList{EXPORT_STATUS_DONE});
        }
        // The proxy builder does not stop: no batch, the warning, the plan gone.
        RunnerFixture f;
        f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
        // The plan has already been made when the proxy builder refuses to stop, so the runner has
        // to take it back along with the jobs and the output folder.
        f.host.proxy_stops = false;
        bool started = false;
        f.runner.set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
            started = true;
            return std::nullopt;
        });
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY(!started);
        QCOMPARE(f.host.messages.last(), QStringLiteral("書き出し準備中|プレビュープロキシ処理を安全に停止できなかったため、"
                                                        "書き出しを開始しませんでした。\n\n数秒後にもう一度書き出してください。"));
        QVERIFY(f.host.services.log_lines.contains(QStringLiteral("export_prepare_blocked reason=preview-proxy-still-running")));
        QVERIFY(f.runner.engine_plan().engines.empty() && f.runner.engine_plan().profiles.empty());
        QVERIFY(f.runner.active_profile_key().isEmpty());
        QVERIFY(f.runner.batch_items().isEmpty() && f.runner.output_dir().isEmpty());
        QVERIFY(!f.runner.dialog());
        QCOMPARE(f.host.suspends, 0);
        // The log stays empty because the batch never began; the refusal is found in the
        // performance records instead.
        QVERIFY(f.log().isEmpty());
    }

    // A plan refused while engine tests that ran out of time wait for their
    // check is no refusal: nothing is shown, the check runs, and the batch
    // starts over once it ended; refused then, it says so, once.
    void a_batch_waits_for_an_engine_check_data() {
        QTest::addColumn<bool>("passes");
        QTest::newRow("the check passes") << true;
        QTest::newRow("the check fails") << false;
    }
    void a_batch_waits_for_an_engine_check() {
        QFETCH(bool, passes);
        RunnerFixture f;
        f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
        f.finish_jobs([](const ExportQueueItem &) { return true; });
        // The plan fails while a check is pending, so the first start_batch returns with nothing
        // shown and nothing planned, and leaves its retry in after_check.
        f.host.plan_ok = false;
        f.host.engine_check_pending = true;
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QCOMPARE(f.host.engine_checks, 1);
        QVERIFY(f.host.engine_messages.isEmpty());
        QCOMPARE(f.host.steps, (QStringList{"inspector", "repair", "duration"}));
        QVERIFY(f.runner.engine_plan().engines.empty());
        QVERIFY(f.host.after_check);

        // Decides how the retry ends. The steps are emptied as well, so the list afterwards shows
        // only what the second start did.
        f.host.plan_ok = passes;
        f.host.steps.clear();
        f.host.after_check();
        // Still 1: the host's flag was used up by the first failure, so a second failed plan is
        // final and does not wait for another check.
        QCOMPARE(f.host.engine_checks, 1);
        if (passes) {
            // The batch starts over on the user's last edits.
            QCOMPARE(f.host.steps, (QStringList{"inspector", "repair", "duration", "proxy 15000"}));
            QCOMPARE(f.host.statuses(), QStringList{EXPORT_STATUS_DONE});
            QVERIFY(f.host.engine_messages.isEmpty());
        } else {
            // The 3 is the value of QMessageBox::Critical, written as the number the host records.
            QCOMPARE(f.host.engine_messages, QStringList{QStringLiteral("3|no engine")});
            QCOMPARE(f.host.steps, (QStringList{"inspector", "repair", "duration"}));
            QVERIFY(!f.runner.dialog());
        }
    }

    // Where each source really ends is read before the clips are measured
    // against their sources.
    void the_checks_read_source_ends_before_measuring_clips() {
        RunnerFixture f;
        // Runs the checks alone, without a batch, so the recorded order comes from them and from
        // nothing else.
        f.runner.collect_preflight_issues(f.host.out.path(), {runner_job("q1", 0, 1000, "a.mp4")});
        QCOMPARE(f.host.preflight_order, (QStringList{QStringLiteral("content-ends"), QStringLiteral("context")}));
    }

    void pending_restore_probes_block_the_batch() {
        RunnerFixture f;
        f.host.queue = {runner_job("q1", 0, 1000, "a.mp4")};
        // The names of the sources still being read are put into one issue with a line break
        // between them, so two sources make one error and not two.
        f.host.pending_probes = {QStringLiteral("clip.mp4"), QStringLiteral("voice.wav")};
        bool started = false;
        f.runner.set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
            started = true;
            return std::nullopt;
        });
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY(!started);
        QVERIFY(f.host.messages.last().startsWith(QStringLiteral("書き出し前検査|")));
        QVERIFY2(f.host.details.last().startsWith(QStringLiteral("[エラー] 素材: 素材情報を確認中です。解析完了後にもう一度書き出してください。"
                                                                 "\n    clip.mp4\nvoice.wav")),
                 qPrintable(f.host.details.last()));
    }

    void the_hardware_decode_policy() {
        struct Case {
            bool requested;
            QString encoder;
            bool deinterlace;
            std::int64_t inputs;
            bool use;
            QString reason;
        };
        // The rules are tried in order: not requested, a QSV encoder, deinterlacing, more than 12
        // inputs. 12 still passes and 13 does not, and a negative count is not over the limit. The
        // last row breaks all four rules at once and must report the first.
        const QList<Case> cases = {
            {false, "libx264", false, 1, false, "not-requested"},
            {true, "h264_qsv", false, 1, false, "qsv-encode-reserved"},
            {true, "libx264", true, 1, false, "deinterlace"},
            {true, "h264_nvenc", false, 13, false, "input-fanout"},
            {true, "h264_nvenc", false, 12, true, "hardware-enabled"},
            {true, "libx264", false, -5, true, "hardware-enabled"},
            {false, "h264_qsv", true, 40, false, "not-requested"},  // the first rule that applies
        };
        for (const Case &c : cases) {
            const HardwareDecodeDecision decision = export_hardware_decode_policy(c.requested, c.encoder, c.deinterlace, c.inputs);
            QCOMPARE(decision.use, c.use);
            QCOMPARE(decision.reason, c.reason);
        }
        // The switch is read once, when the runner is built.
        for (const auto &[value, enabled] : std::vector<std::pair<std::optional<QByteArray>, bool>>{
                 {std::nullopt, true}, {QByteArray("1"), false}, {QByteArray("0"), true}, {QByteArray("true"), true}}) {
            // Declared before the runner, so the variable is still set while the runner is built
            // and goes back to its old state only after the runner is gone. Only the exact value
            // "1" switches decoding off; "0", "true" and an unset variable leave it on.
            const EnvGuard env("NOVUE_DISABLE_HW_DECODE", value);
            FakeHost host;
            ExportBatchRunner runner(host, host.services);
            QCOMPARE(runner.hw_decode_enabled(), enabled);
            // Sets the variable to the opposite of what the runner has read. The value must not
            // change, or a running program would switch its behaviour halfway.
            qputenv("NOVUE_DISABLE_HW_DECODE", enabled ? "1" : "0");
            QCOMPARE(runner.hw_decode_enabled(), enabled);
        }
    }

    void estimates_count_one_input_per_segment_a_clip_overlaps() {
        std::deque<LayerState> clips;
        SegmentCompositorRequest request;
        request.fps_num = 25;
        request.fps_den = 1;
        // The request stores the address of the clip inside the deque, so a later change to an
        // entry of clips is seen through the request without adding it again.
        const auto add = [&](ClipKind kind, std::int64_t start, std::int64_t end, const QString &path) {
            clips.push_back(LayerState{});
            LayerState &clip = clips.back();
            clip.layer_id = QStringLiteral("c%1").arg(clips.size());
            clip.kind = kind;
            // An empty path is left unset and not stored as an empty text, since the checks ask
            // whether a path is there.
            if (!path.isEmpty()) clip.path = path;
            clip.start_ms = start;
            clip.end_ms = end;
            clip.source_duration_ms = 600000;
            request.clips.push_back({&clip, std::nullopt, {320, 180}, {0, 0}});
        };
        add(ClipKind::Video, 0, 10000, QStringLiteral("/media/a.mp4"));     // 3 segments
        add(ClipKind::Image, 4000, 6000, QStringLiteral("/media/b.png"));    // 1
        add(ClipKind::Text, 2000, 8000, QString());                          // cuts, no input
        add(ClipKind::Shape, 6000, 20000, QString());                        // 2 inside the range
        ExportJobEstimate estimate = estimate_export_job(request, {0, 10000});
        QCOMPARE(estimate.segments, 5);  // 0, 2000, 4000, 6000, 8000, 10000
        // The video overlaps all five segments, the image only 4000-6000, and the shape the two
        // from 6000 to 10000, which makes 8. The text clip adds the cuts at 2000 and 8000 and so
        // raises the count of the others without being an input itself.
        QCOMPARE(estimate.inputs, 5 + 1 + 2);
        // The video ends exactly where this range starts and so does not count; only the shape
        // reaches into it.
        estimate = estimate_export_job(request, {10000, 12000});
        QCOMPARE(estimate.segments, 1);
        QCOMPARE(estimate.inputs, 1);
        // Hardware decoding is asked for only with a video source.
        QVERIFY(export_requests_hardware_decode(request));
        // The clip stays in the request but has no file any more, and the image beside it, which
        // still has one, must not count as a video source.
        clips[0].path.reset();
        QVERIFY(!export_requests_hardware_decode(request));
        clips[0].path = QStringLiteral("/media/a.mp4");
        QVERIFY(!export_uses_deinterlace(request));
        clips[1].deinterlace_mode = QStringLiteral("tff");  // an image never counts
        QVERIFY(!export_uses_deinterlace(request));
        // "auto" on the video counts as deinterlacing, though it does not say yet whether any
        // frame will need it.
        clips[0].deinterlace_mode = QStringLiteral("auto");
        QVERIFY(export_uses_deinterlace(request));
    }

    void the_fallback_encoder_comes_from_the_active_engine() {
        struct Case {
            engines::EngineKind kind;
            QStringList passed;  // encoders whose real test passed
            QString primary;
            QString fallback;
        };
        // The fallback is another encoder that passed its test and that the engine may use.
        // libopenh264 or a second hardware encoder serves LGPL, and libx264 only GPL, so the last
        // row has no fallback although libx264 passed. The encoder that failed is never its own
        // fallback.
        const QList<Case> cases = {
            {engines::EngineKind::LGPL, {"h264_nvenc", "libopenh264"}, "h264_nvenc", "libopenh264"},
            {engines::EngineKind::LGPL, {"h264_nvenc", "h264_amf"}, "h264_amf", "h264_nvenc"},
            {engines::EngineKind::LGPL, {"h264_nvenc"}, "h264_nvenc", ""},
            {engines::EngineKind::GPL, {"h264_nvenc", "libx264"}, "h264_nvenc", "libx264"},
            {engines::EngineKind::LGPL, {"h264_nvenc", "libx264"}, "h264_nvenc", ""},
        };
        for (const Case &c : cases) {
            RunnerFixture f;
            auto audit = std::make_shared<engines::EngineAudit>(c.kind);
            audit->available = true;
            for (const QString &name : c.passed) audit->encoder_tests[name] = {true, true, true, QString(), 0.0};
            // This encoder is in each audit but failed its test. In the third row it is the only
            // other one left, and the result must still be empty.
            audit->encoder_tests[QStringLiteral("h264_mf")] = {true, true, false, QString(), 0.0};  // listed, failed
            f.host.selection.kind = c.kind;
            f.host.selection.engine = audit;
            const ExportQueueItem item = runner_job("q1", 0, 1000, "a.mp4");
            QVERIFY(f.runner.configure_engine_plan({item}, false));
            // The plan exists, but no job is active, so there is no engine to take a fallback
            // from. Only activating the job makes the answer depend on the audit.
            QCOMPARE(f.runner.single_export_fallback_encoder(c.primary), QString());  // no job runs yet
            f.runner.activate_engine_for_item(item);
            QCOMPARE(f.runner.single_export_fallback_encoder(c.primary), c.fallback);
        }
        // Only the automatic choice of the standard profile changes encoder.
        RunnerFixture f;
        f.host.plan_profile = CPU_H264_MP4_GPL;
        f.host.plan_choice = QStringLiteral("libx264");
        f.host.selection.engine = std::make_shared<engines::EngineAudit>(engines::EngineKind::GPL);
        f.host.selection.engine->available = true;
        // An encoder that could step in is there on purpose: the empty result below then comes
        // from the profile and the explicit choice, not from a lack of candidates.
        f.host.selection.engine->encoder_tests[QStringLiteral("libopenh264")] = {true, true, true, QString(), 0.0};
        const ExportQueueItem item = runner_job("q1", 0, 1000, "a.mp4");
        QVERIFY(f.runner.configure_engine_plan({item}, false));
        f.runner.activate_engine_for_item(item);
        QCOMPARE(f.runner.single_export_fallback_encoder(QStringLiteral("libx264")), QString());
    }

    void a_failed_hardware_attempt_is_rendered_by_the_fallback() {
        RunnerFixture f;
        RealJob real;
        QString why;
        // One second is enough here, as both attempts run at full speed without the slow marker.
        if (!real.prepare(f.host, 1.0, &why)) QSKIP(qPrintable(why));
        const QString destination = f.host.out.filePath(QStringLiteral("movie.mp4"));
        {
            QFile existing(destination);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            // The 15 bytes stand in the way of the output, so the overwrite question comes up and
            // is answered with Yes by default.
            existing.write("previous export");
        }
        f.runner.set_hw_decode_enabled(true);
        // The job is handed over directly and is not in the host's queue, so its outcome is read
        // from the messages, the log and the file.
        f.runner.start_batch({runner_job("q1", 0, 1000, "movie.mp4")}, EXPORT_LABEL_TIMELINE);
        QCOMPARE(f.host.messages.last(), QStringLiteral("タイムライン全体完了|1/1件を書き出しました。\n\n") + f.host.out.path());
        QFile output(destination);
        QVERIFY(output.open(QIODevice::ReadOnly));
        // The old content was far smaller, so a size above 1000 bytes shows that the new render
        // has taken its place.
        QVERIFY(output.size() > 1000);
        // Two attempts: the hardware decode failed, the software decode rendered.
        const QString log = f.log();
        QVERIFY(log.contains(QStringLiteral("FFmpeg attempt: libx264 / hardware decode\n")));
        QVERIFY(log.contains(QStringLiteral("\nNo device available for decoder\n")));
        QVERIFY(log.contains(QStringLiteral("Fallback: libx264 / hardware decode -> libx264 / software decode fallback; "
                                            "reason=return_code_1\n")));
        QVERIFY(log.contains(QStringLiteral("FFmpeg attempt: libx264 / software decode fallback\n")));
        // The attempts are labelled by encoder and decode mode; none may start with the word
        // Hardware.
        QVERIFY(!log.contains(QStringLiteral("FFmpeg attempt: Hardware")));
        // The worker was tracked while it ran; its process events are performance records.
        QCOMPARE(f.host.tracked, (QStringList{"started export output=movie.mp4", "finished finished"}));
        QCOMPARE(f.host.services.log_lines.filter(QRegularExpression(QStringLiteral("^export_process_(start|end) label="))).size(), 6);
        QVERIFY(!f.host.services.log_lines.filter(QRegularExpression(
                     QStringLiteral("^export_process_end label=libx264 / hardware decode code=1 "))).isEmpty());
        QVERIFY(!f.host.services.log_lines.filter(QRegularExpression(
            QStringLiteral("^export_queue_start index=1 output=movie.mp4 duration_ms=1000 effective_ms=1000 encoder=libx264 "
                           "final_audio_policy=single-pass final_timestamp_mode=make_zero hwdecode=True decode_modes=hardware "
                           "decode_reasons=hardware-enabled mode=single segments=1 collapsed=0 inputs=1 transitions=0 "
                           "transition_ms=- argv_chars=\\d+ filter_bytes=\\d+$"))).isEmpty());

        // The batch lines, byte for byte, time stamps masked.
        const QString out = f.host.out.path();
        // The first entry has its stamp on a line of its own, followed by the rule of 80 signs and
        // the text, but is a single entry with one stamp.
        const QStringList lines = {
            QStringLiteral("[T] \n") + QString(80, u'=') + QStringLiteral("\nExport batch started: label=タイムライン全体 items=1 output_dir=") +
                out + QStringLiteral(" engine_policy=per-job-dual-ffmpeg\n"),
            QStringLiteral("[T] Export item planning: index=1/1 output=") + destination + QStringLiteral(" profile=") +
                CPU_H264_MP4_GPL +
                QStringLiteral(" encoder_choice=libx264 encoder=libx264 estimated_segments=1 estimated_inputs=1 chunked_initial=0 "
                               "input_cap=35 hwdecode_input_threshold=12 estimated_decode=hardware decode_reason=hardware-enabled "
                               "argv_target=24000\n"),
            QStringLiteral("[T] Single export decode plan: estimated_inputs=1 actual_inputs=1 decode=hardware "
                           "decode_reason=hardware-enabled threshold=12\n"),
            QStringLiteral("[T] Export item started: index=1/1 output=") + destination +
                QStringLiteral(" range_ms=0-1000 duration_ms=1000 effective_ms=1000 profile=") + CPU_H264_MP4_GPL +
                QStringLiteral(" encoder_choice=libx264 encoder=libx264 engine=GPL ffmpeg=") + real.engine_ffmpeg +
                QStringLiteral(" expected_fps=25/1 final_audio_policy=single-pass final_timestamp_mode=make_zero hwdecode=1 "
                               "decode_modes=hardware decode_reasons=hardware-enabled chunked=0 chunks=0 segments=1 inputs=1 "
                               "transitions=0\n"),
            QStringLiteral("[T] Export item completed: output=movie.mp4\n"),
            QStringLiteral("[T] Export batch finished: success=1 cancelled=0 completed=1/1 message=タイムライン全体が完了しました。\n"),
        };
        const QString masked = masked_log(log);
        // As many stamps as expected lines, so no further stamped entry can hide between those
        // that are found below.
        QCOMPARE(masked.count(QStringLiteral("[T] ")), lines.size());
        qsizetype at = 0;
        for (const QString &line : lines) {
            const qsizetype found = masked.indexOf(line, at);
            // Each entry has to begin at the start of a log line, and the search goes on behind
            // the end of the last match, so no text is used for two entries.
            QVERIFY2(found >= 0 && (found == 0 || masked[found - 1] == u'\n'), qPrintable(line + QStringLiteral("\n---\n") + masked));
            at = found + line.size();
        }
    }

    void pause_resume_and_cancel_reach_ffmpeg() {
        RunnerFixture f;
        RealJob real;
        QString why;
        if (!real.prepare(f.host, 40.0, &why)) QSKIP(qPrintable(why));
        // Read at its own pace, the 40 s clip takes about 40 s to render. That leaves time to
        // pause, resume and cancel while ffmpeg is still working.
        real.set_slow(true);
        f.runner.set_hw_decode_enabled(false);
        const QString destination = f.host.out.filePath(QStringLiteral("movie.mp4"));
        const QByteArray previous("previous export, kept byte for byte");
        {
            QFile existing(destination);
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write(previous);
        }
        // -1 stands for no dialog and lies below any real percentage, so the waits below simply go
        // on until there is one.
        const auto percent = [&f] { return f.dialog() ? f.dialog()->progress_bar()->value() : -1; };
        qint64 pid = 0;
        qint64 cancel_to_end_ms = -1;
        bool driven = false;
        // Queued before start_batch, this runs from the event loop inside that call and drives the
        // running job from there.
        QTimer::singleShot(0, &f.runner, [&] {
            // Whatever fails below, the batch is cancelled so that the dialog closes.
            const auto always_cancel = qScopeGuard([&] {
                // A failed check returns from this lambda only. Without the cancel, start_batch
                // would go on until the slow job is over.
                if (f.runner.worker()) f.runner.cancel_batch();
            });
            // The first percent shows that ffmpeg is really rendering, so the process id is in the
            // records and there is something to pause.
            QVERIFY(testing::try_until([&] { return percent() >= 1; }, 60000));
            pid = started_pid(f.host.services.log_lines);
            QVERIFY(pid > 0 && process_alive(pid));
            f.runner.pause_batch();
            QVERIFY(f.runner.paused());
            QVERIFY(f.host.messages.filter(QStringLiteral("一時停止できません")).isEmpty());
            QVERIFY(f.host.services.log_lines.contains(QStringLiteral("export_pause")));
            QVERIFY(f.host.services.log_lines.contains(QStringLiteral("export_process_paused pid=%1").arg(pid)));
            QTest::qWait(testing::scaled_ms(300));  // reports read before the pause arrive
            const int held = percent();
            // At its own pace the job would move by nearly 4 percent in 1.5 s, so an unchanged
            // value means that ffmpeg is really stopped.
            QTest::qWait(1500);
            QCOMPARE(percent(), held);
            f.runner.resume_batch();
            QVERIFY(!f.runner.paused());
            QVERIFY(f.host.services.log_lines.contains(QStringLiteral("export_resume")));
            QVERIFY(testing::try_until([&] { return percent() > held; }, 30000));
            QElapsedTimer clock;
            clock.start();
            f.runner.cancel_batch();
            // The runner deletes the worker once it has ended, so a null pointer marks the end of
            // the cancel, ffmpeg included.
            QVERIFY(testing::try_until([&] { return !f.runner.worker(); }, 15000));
            cancel_to_end_ms = clock.elapsed();
            driven = true;
        });
        f.runner.start_batch({runner_job("q1", 0, 40000, "movie.mp4")}, EXPORT_LABEL_TIMELINE);
        // Set on the last line of the lambda. A check that failed earlier leaves it false, and the
        // test stops here instead of judging a run that was never driven to its end.
        QVERIFY(driven);
        // ffmpeg ended within the worker's stop bound, far from the 30 s it still had to render.
        QVERIFY2(cancel_to_end_ms < testing::scaled_ms_below(8000, 20000), qPrintable(QString::number(cancel_to_end_ms)));
        QVERIFY(!process_alive(pid));
        QFile kept(destination);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The old file is replaced only when a finished render is committed, so a cancelled job
        // leaves its bytes as they were.
        QCOMPARE(kept.readAll(), previous);
        // The partial files begin with a dot, and QDir leaves such names out unless Hidden is
        // asked for; without it the list would always be empty.
        QVERIFY(QDir(f.host.out.path()).entryList({QStringLiteral(".*partial*")}, QDir::Files | QDir::Hidden).isEmpty());
        QVERIFY(f.host.messages.filter(QStringLiteral("完了")).isEmpty());
        const QString log = f.log();
        QVERIFY(log.contains(QStringLiteral("\nexport_process_paused pid=%1\n").arg(pid)));
        QVERIFY(log.contains(QStringLiteral("\nexport_process_resumed pid=%1\n").arg(pid)));
        // With hardware decoding switched off, one software attempt and no fallback.
        QVERIFY(log.contains(QStringLiteral(" estimated_decode=software decode_reason=not-requested ")));
        QVERIFY(log.contains(QStringLiteral("\nFFmpeg attempt: libx264 / software decode\n")));
        QVERIFY(!log.contains(QStringLiteral("\nFallback: ")));
        QVERIFY(log.contains(QStringLiteral("\nCancellation requested\n")));
        QVERIFY(log.contains(QStringLiteral("\nExport result: cancelled\n")));
        QVERIFY(!log.contains(QStringLiteral("Transactional output commit:")));
        QVERIFY(log.contains(QStringLiteral("] Export item cancelled: output=movie.mp4\n")));
        QVERIFY(log.contains(QStringLiteral("] Export batch finished: success=0 cancelled=1 completed=0/1 "
                                            "message=書き出しをキャンセルしました。\n")));
        // The worker is recorded as finished after a cancel just as after a success, because this
        // tracks the thread and not the outcome of the job.
        QCOMPARE(f.host.tracked, (QStringList{"started export output=movie.mp4", "finished finished"}));
    }
};

// The runner shows a real dialog with a progress bar and buttons, so the tests need a QApplication
// and not just the core one.
QTEST_MAIN(TestExportBatchRunner)
#include "tst_export_batch_runner.moc"
