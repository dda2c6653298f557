// The export batch runner on a fake host, with a stand-in worker starter
// that reports the worker's notifications itself: the order of the jobs,
// a failed job ending the batch, cancel and pause from the progress dialog,
// the engine plan of each queue id and its clearing, the batch lines of
// export.log, the success box, and the worker slot.
#include "core/errors.h"
#include "export/export_batch_runner.h"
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
#include <QtTest>
#include <deque>
#include <set>

using namespace velmora;

namespace {

QString read_text(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class FakeHost : public ExportBatchHost {
public:
    QTemporaryDir out;
    QTemporaryDir logs;
    QList<ExportQueueItem> queue;
    std::int64_t duration_ms = 60000;
    std::int64_t generation = 0;
    bool shutdown = false;
    bool plan_ok = true;
    std::set<std::int64_t> unready_starts;  // ranges whose sources are not ready, by start
    QStringList messages;                   // "title|text" of every box, the success box too
    std::function<int(const QString &title, int buttons)> answer;  // default: Yes when asked, else OK
    int success_answer = 0;
    QList<QUrl> opened;
    QStringList engine_messages;
    QStringList performance;
    int plans = 0;
    // What a job composes from and the engine its plan runs; a host without
    // them plans an engine-less job whose commands are never built.
    ExportSettings settings;
    SegmentCompositorRequest compositor;
    std::optional<engines::EngineSelection> selection;
    int suspends = 0;
    int resumes = 0;

    bool shutdown_in_progress() const override { return shutdown; }
    bool has_exportable_sequence() const override { return true; }
    std::int64_t project_duration_ms() const override { return duration_ms; }
    std::int64_t project_generation() const override { return generation; }
    QStringList source_paths() const override { return {}; }
    std::vector<MsInterval> clip_spans() const override { return {{0, duration_ms}}; }
    void assert_sources_ready(const MsInterval &range) override {
        if (unready_starts.count(range.first)) throw RuntimeError(QStringLiteral("source gone"));
    }
    ExportSettings export_settings() const override { return settings; }
    ExportSequenceFacts sequence_facts() const override { return {}; }
    SegmentCompositorRequest segment_compositor_request() const override { return compositor; }
    QList<ExportQueueItem> export_queue() const override { return queue; }
    QueueNaming queue_naming() const override {
        QueueNaming naming;
        naming.profile = &export_profile(STANDARD_MP4);
        return naming;
    }
    void apply_queue_statuses(const QList<ExportQueueItem> &items) override {
        for (const ExportQueueItem &item : items) set_queue_item_status(item.queue_id, item.status, true);
    }
    void set_queue_item_status(const QString &queue_id, const QString &status, bool) override {
        for (ExportQueueItem &entry : queue)
            if (entry.queue_id == queue_id) entry.status = status;
    }
    QString resolve_output_dir() override { return out.path(); }
    QString standard_ffmpeg_path() const override { return QStringLiteral("/standard/ffmpeg"); }
    engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &items) override {
        ++plans;
        engines::PlanOutcome outcome;
        if (!plan_ok) {
            outcome.message = engines::PlanMessage{QStringLiteral("engine"), QStringLiteral("no engine"), {}, {}};
            return outcome;
        }
        outcome.ok = true;
        for (const engines::PlanItem &item : items)
            outcome.plan[item.queue_id] = {selection.value_or(engines::EngineSelection{}), QStringLiteral("libx264"), QStringLiteral("auto_h264"),
                                           STANDARD_MP4};
        return outcome;
    }
    void show_engine_message(int icon, const engines::PlanMessage &message) override {
        engine_messages << QString::number(icon) + u'|' + message.text;
    }
    QString current_profile_key() const override { return STANDARD_MP4; }
    void fill_preflight_context(PreflightContext &context) override {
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
    int message(int, const QString &title, const QString &text, int buttons, int, const QString &) override {
        messages << title + u'|' + text;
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
    void append_performance_log(const QString &line) override { performance << line; }

    QStringList statuses() const {
        QStringList list;
        for (const ExportQueueItem &item : queue) list << item.status;
        return list;
    }
};

struct Fixture {
    FakeHost host;
    ExportBatchRunner runner{host};

    // The error view of a failed batch waits for the user: closed once it shows.
    QTimer closer;

    Fixture() {
        runner.set_export_log_path(host.logs.filePath(QStringLiteral("export.log")));
        closer.setInterval(10);
        QObject::connect(&closer, &QTimer::timeout, &runner, [this] {
            ExportDialog *view = dialog();
            if (view && view->is_finished() && view->isVisible()) view->close_button()->click();
        });
        closer.start();
    }

    ExportDialog *dialog() const { return qobject_cast<ExportDialog *>(runner.dialog()); }
    QString log() const { return read_text(runner.export_log_path()); }
    // A starter whose jobs end with the given results on the next turn; it
    // writes the outputs of successful jobs.
    void finish_jobs(const std::function<bool(const ExportQueueItem &)> &succeeds, QStringList *started = nullptr) {
        runner.set_worker_starter([this, succeeds, started](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            if (started) started->append(item.queue_id);
            const bool ok = succeeds(item);
            if (ok) {
                QFile file(output);
                if (file.open(QIODevice::WriteOnly)) file.write("done");
            }
            QTimer::singleShot(0, &runner, [this, ok, output] {
                runner.on_worker_completed(ok, ok ? output : QStringLiteral("encoder died"));
                runner.on_worker_finished();
            });
            return std::nullopt;
        });
    }
};

ExportQueueItem job(const QString &id, std::int64_t start, std::int64_t end, const QString &name) {
    return ExportQueueItem{id, start, end, name, EXPORT_STATUS_WAITING};
}

}  // namespace

class TestExportBatchRunner : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jobs_run_in_order_and_a_failure_ends_the_batch() {
        Fixture f;
        f.host.queue = {job("q1", 0, 60000, "one.mp4"), job("q2", 0, 30000, "two.mp4"), job("q3", 0, 1000, "three.mp4")};
        QStringList started;
        QList<int> progress_seen;
        QStringList active_plans;
        f.runner.set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started << item.queue_id;
            // The plan covers every job of the batch; the running one is active.
            active_plans << QString::number(f.runner.engine_plan().engines.size()) + u'/' + f.runner.active_profile_key() + u'/' +
                                f.runner.active_encoder_choice_key() + u'/' + f.runner.active_encoder_override() + u'/' +
                                f.host.queue[started.size() - 1].status;
            const bool ok = item.queue_id != QStringLiteral("q2");
            if (ok) {
                QFile file(output);
                file.open(QIODevice::WriteOnly);
            }
            QTimer::singleShot(0, &f.runner, [&, item, ok, output] {
                // A job that is not in the batch reports late: nothing moves.
                f.runner.on_worker_progress(QStringLiteral("stranger"), 90);
                progress_seen << f.dialog()->progress_bar()->value();
                f.runner.on_worker_phase(item.queue_id, QString());
                QCOMPARE(f.dialog()->title_label()->text(), QStringLiteral("現在の処理：映像と音声を処理しています"));
                f.runner.on_worker_phase(item.queue_id, QStringLiteral("出力を検証しています"));
                QCOMPARE(f.host.queue[started.size() - 1].status, EXPORT_STATUS_VALIDATING);
                f.runner.on_worker_progress(item.queue_id, 50);
                progress_seen << f.dialog()->progress_bar()->value();
                f.runner.on_worker_completed(ok, ok ? output : QStringLiteral("encoder died"));
                f.runner.on_worker_finished();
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
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}"))
                    .match(log.section(u'\n', -2, -2))
                    .hasMatch());
        QCOMPARE(f.host.performance.filter(QStringLiteral("export_queue_")),
                 (QStringList{"export_queue_success output=one.mp4", "export_queue_failed output=two.mp4 message=encoder died"}));
        // The plan is gone with the batch; no success box after a failure.
        QVERIFY(f.runner.engine_plan().engines.empty() && f.runner.engine_plan().profiles.empty());
        QVERIFY(f.runner.active_profile_key().isEmpty() && !f.runner.engine_plan().active_selection);
        QVERIFY(!f.runner.dialog());
        QVERIFY(f.runner.batch_items().isEmpty());
        QVERIFY(f.host.messages.filter(QStringLiteral("完了")).isEmpty());
        // The preview was suspended for the batch and comes back on the next turn.
        QCOMPARE(f.host.suspends, 1);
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
        for (const Case &c : {Case{1, int(QMessageBox::Open), QStringLiteral("a.mp4")},
                              Case{2, int(QMessageBox::Ignore), QStringLiteral("folder")}, Case{2, 0, QString()}}) {
            Fixture f;
            f.host.queue = {job("q1", 0, 1000, "a.mp4")};
            if (c.jobs == 2) f.host.queue << job("q2", 1000, 2000, "b.mp4");
            f.host.success_answer = c.answer;
            QStringList started;
            f.finish_jobs([](const ExportQueueItem &) { return true; }, &started);
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QCOMPARE(started.size(), c.jobs);
            QCOMPARE(f.host.messages.last(), QStringLiteral("出力キュー完了|%1/%1件を書き出しました。\n\n").arg(c.jobs) + f.host.out.path());
            QVERIFY(f.log().contains(QStringLiteral("Export batch finished: success=1 cancelled=0 completed=%1/%1 message=出力キューが完了しました。")
                                         .arg(c.jobs)));
            if (c.opened.isEmpty()) {
                QVERIFY(f.host.opened.isEmpty());
            } else {
                QCOMPARE(f.host.opened.size(), 1);
                const QString expected = c.opened == QStringLiteral("folder") ? f.host.out.path() : f.host.out.filePath(c.opened);
                QCOMPARE(QFileInfo(f.host.opened[0].toLocalFile()).canonicalFilePath(), QFileInfo(expected).canonicalFilePath());
            }
        }
    }

    void a_confirmed_cancel_ends_the_batch_whatever_the_worker_reports() {
        Fixture f;
        f.host.queue = {job("q1", 0, 1000, "a.mp4"), job("q2", 1000, 2000, "b.mp4")};
        // Declined: the job goes on and completes.
        QStringList started;
        f.host.answer = [](const QString &title, int buttons) {
            if (title == QStringLiteral("書き出しをキャンセル")) return int(QMessageBox::No);
            return (buttons & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        };
        f.runner.set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started << item.queue_id;
            QTimer::singleShot(0, &f.runner, [&, output] {
                f.runner.cancel_batch();
                QVERIFY(!f.runner.cancel_requested());
                f.host.answer = nullptr;
                // Confirmed: the worker's late success counts as cancelled.
                f.runner.cancel_batch();
                QVERIFY(f.runner.cancel_requested());
                QCOMPARE(f.dialog()->title_label()->text(), QStringLiteral("現在の処理：キャンセルしています"));
                QVERIFY(!f.dialog()->cancel_button()->isEnabled());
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
                f.runner.on_worker_finished();
                QCOMPARE(f.dialog()->details_box()->toPlainText(), EXPORT_NO_RESULT_MESSAGE);
            });
            return std::nullopt;
        });
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY(!f.runner.cancel_requested());
        QCOMPARE(f.host.statuses().first(), EXPORT_STATUS_FAILED);
    }

    void pause_and_cancel_between_jobs() {
        Fixture f;
        f.host.queue = {job("q1", 0, 1000, "a.mp4"), job("q2", 1000, 2000, "b.mp4")};
        QStringList started;
        f.runner.set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started << item.queue_id;
            QTimer::singleShot(0, &f.runner, [&, output] {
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
        QCOMPARE(f.host.statuses(), (QStringList{EXPORT_STATUS_DONE, EXPORT_STATUS_WAITING}));
        QCOMPARE(f.host.messages.filter(QStringLiteral("書き出しを一時停止")).size(), 0);
        QCOMPARE(f.host.messages.filter(QStringLiteral("書き出しをキャンセル|")).size(), 1);
        QVERIFY(f.host.messages.filter(QStringLiteral("完了")).isEmpty());
        QVERIFY(!f.host.performance.contains(QStringLiteral("export_pause")));
    }

    void pause_asks_first_and_keeps_running_when_declined() {
        Fixture f;
        QTemporaryDir dir;
        ExportWorkerOptions options;
        options.command = {QStringLiteral("/nonexistent/ffmpeg")};
        options.output_path = dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker *worker = f.runner.create_worker(options);
        QVERIFY(worker);
        f.host.answer = [](const QString &, int) { return int(QMessageBox::No); };
        f.runner.pause_batch();
        QCOMPARE(f.host.messages, QStringList{QStringLiteral("書き出しを一時停止|現在の書き出しを一時停止しますか？")});
        QVERIFY(!f.runner.paused());
        f.runner.resume_batch();  // not paused: nothing to resume
        QVERIFY(f.host.performance.isEmpty());
        f.runner.cancel_batch();  // declined as well
        QVERIFY(!f.runner.cancel_requested());
        delete worker;
    }

    void refusals_before_the_first_job() {
        // The engine plan fails: its message, nothing planned, nothing started.
        {
            Fixture f;
            f.host.plan_ok = false;
            f.host.queue = {job("q1", 0, 1000, "a.mp4")};
            bool started = false;
            f.runner.set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
                started = true;
                return std::nullopt;
            });
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QVERIFY(!started);
            QCOMPARE(f.host.engine_messages, QStringList{QStringLiteral("%1|no engine").arg(int(QMessageBox::Critical))});
            QVERIFY(f.runner.engine_plan().engines.empty());
            QCOMPARE(f.host.suspends, 0);
        }
        // The overwrite question answered No: the plan of the refused batch is dropped.
        {
            Fixture f;
            f.host.queue = {job("q1", 0, 1000, "there.mp4")};
            QFile existing(f.host.out.filePath(QStringLiteral("there.mp4")));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.close();
            f.host.answer = [](const QString &, int) { return int(QMessageBox::No); };
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QCOMPARE(f.host.messages.last(), QStringLiteral("上書き確認|1件のファイルが既に存在します。すべて上書きしますか？\n\nthere.mp4"));
            QVERIFY(f.runner.engine_plan().engines.empty() && f.runner.engine_plan().encoders.empty());
            QCOMPARE(f.host.statuses(), QStringList{EXPORT_STATUS_WAITING});
            QVERIFY(!f.runner.dialog());
        }
        // A job wholly after the end is a preflight error: the box, no batch.
        {
            Fixture f;
            f.runner.start_batch({job("late", 70000, 80000, "late.mp4")}, EXPORT_LABEL_TIMELINE);
            QCOMPARE(f.host.messages.size(), 1);
            QVERIFY(f.host.messages[0].startsWith(QStringLiteral("書き出し前検査|")));
            QVERIFY(f.log().isEmpty());
        }
    }

    void a_job_stopped_before_its_worker_ends_the_batch() {
        // (what stops it, status it gets, export.log line or the message).
        struct Case {
            QString name;
            std::function<void(Fixture &)> arrange;
            QString status;
            QString finished;
        };
        const QList<Case> cases = {
            {QStringLiteral("source"), [](Fixture &f) { f.host.unready_starts = {0}; }, EXPORT_STATUS_SOURCE_ERROR,
             QStringLiteral("message=source gone")},
            {QStringLiteral("planning"),
             [](Fixture &f) {
                 f.runner.set_worker_starter([](const ExportQueueItem &, const QString &) -> std::optional<QString> {
                     return QStringLiteral("bad settings");
                 });
             },
             EXPORT_STATUS_SETTINGS_ERROR, QStringLiteral("message=bad settings")},
            {QStringLiteral("cancelled planning"),
             [](Fixture &f) {
                 f.runner.set_worker_starter([&f](const ExportQueueItem &, const QString &) -> std::optional<QString> {
                     f.runner.cancel_batch();
                     return QStringLiteral("stopped");
                 });
             },
             EXPORT_STATUS_CANCELLED, QStringLiteral("cancelled=1 completed=0/1 message=書き出しをキャンセルしました。")},
        };
        for (const Case &c : cases) {
            Fixture f;
            f.host.queue = {job("q1", 0, 1000, "a.mp4")};
            c.arrange(f);
            f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
            QVERIFY2(f.host.statuses() == QStringList{c.status}, qPrintable(c.name));
            QVERIFY2(f.log().contains(QStringLiteral("Export batch finished: success=0 ")) && f.log().contains(c.finished),
                     qPrintable(c.name + u'\n' + f.log()));
            QVERIFY(f.runner.engine_plan().engines.empty());
        }
        // A source that is not ready is logged with its detail.
        Fixture f;
        f.host.queue = {job("q1", 0, 1000, "a.mp4")};
        f.host.unready_starts = {0};
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY(f.log().contains(QStringLiteral("Export item blocked by source preflight: output=a.mp4 detail=source gone")));
    }

    void the_engine_plan_per_queue_id() {
        Fixture f;
        const QList<ExportQueueItem> items = {job("a", 0, 1000, "a.mp4"), job("b", 1000, 2000, "b.mp4")};
        QVERIFY(!f.runner.engine_plan_holds(items));
        QVERIFY(f.runner.configure_engine_plan(items, true));
        QVERIFY(f.runner.engine_plan_holds(items));
        QVERIFY(!f.runner.engine_plan_holds({job("c", 0, 1000, "c.mp4")}));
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
            f.runner.activate_engine_for_item(job("c", 0, 1000, "c.mp4"));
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
        Fixture f;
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
        f.host.generation -= 1;
        f.host.shutdown = true;
        QVERIFY_THROWS_EXCEPTION(RuntimeError, request.keep_responsive());
        f.host.shutdown = false;
        f.runner.cancel_batch();  // confirmed, with no batch running
        try {
            request.keep_responsive();
            QFAIL("no cancel");
        } catch (const RuntimeError &error) {
            QCOMPARE(error.message(), EXPORT_CANCELLED_TEXT);
        }
    }

    void one_worker_at_a_time() {
        Fixture f;
        QTemporaryDir dir;
        ExportWorkerOptions options;
        options.command = {QStringLiteral("/nonexistent/ffmpeg"), dir.filePath(QStringLiteral("movie.mp4"))};
        options.output_path = dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker *worker = f.runner.create_worker(options);
        QVERIFY(worker);
        QCOMPARE(f.runner.current_worker(), worker);
        QVERIFY(!f.runner.create_worker(options));
        QVERIFY(!f.runner.pause_worker());  // nothing runs
        QSignalSpy completed(worker, &ExportWorker::completed);
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(!f.runner.worker(), 30000);  // deleted itself after finishing
        QCOMPARE(completed.count(), 1);
        QCOMPARE(completed.at(0).at(0).toBool(), false);
        // The worker wrote its attempt into the runner's export.log.
        QVERIFY(f.log().contains(QStringLiteral("Return code: -1002")));
        QVERIFY(f.runner.create_worker(options) != nullptr);
        delete f.runner.current_worker();
    }

    void session_lines_are_time_stamped() {
        Fixture f;
        f.runner.append_session_log(QStringLiteral("Batch start: 1 item"));
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] Batch start: 1 item\\n$"))
                    .match(f.log())
                    .hasMatch());
        // Without a log path nothing is written anywhere.
        f.runner.set_export_log_path(QString());
        f.runner.append_batch_line(QStringLiteral("lost"));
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
        QVERIFY2(testing::make_numbered_video(source, 150, QStringLiteral("30000/1001"), true, &error),
                 qPrintable(error));
        const VideoInfo info = media::probe_video(ffprobe, source);

        Fixture f;
        f.host.settings.transition = QStringLiteral("クロスディゾルブ");
        f.host.settings.transition_duration_seconds = 0.5;
        f.host.settings.normalize = false;
        std::deque<LayerState> clips;
        SegmentCompositorRequest &request = f.host.compositor;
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

        f.host.queue = {job("t", 0, 3000, "dissolve.mp4")};
        f.runner.start_batch(f.host.queue, EXPORT_LABEL_QUEUE, true);
        QVERIFY2(testing::try_until([&] { return !f.runner.dialog() && !f.runner.current_worker(); }, 120000),
                 qPrintable(f.host.statuses().join(',')));
        QVERIFY2(f.host.queue[0].status == EXPORT_STATUS_DONE,
                 qPrintable(f.host.messages.join(QLatin1Char('\n')) + f.log().right(400)));
        const VideoInfo made = media::probe_video(ffprobe, f.host.out.filePath(QStringLiteral("dissolve.mp4")));
        QVERIFY2(std::llabs(made.duration_ms - 2000) <= 100, qPrintable(QString::number(made.duration_ms)));
        QCOMPARE(testing::read_frame_numbers(f.host.out.filePath(QStringLiteral("dissolve.mp4"))).size(), 60);
    }

    void a_job_is_chunked_beyond_the_input_fan_out() {
        std::vector<MsInterval> spans(EXPORT_RUNTIME_INPUT_FANOUT_CAP, MsInterval{0, 1000});
        const ExportQueueItem first = job("a", 0, 1000, "a.mp4");
        QVERIFY(!export_job_is_chunked(spans, first));  // exactly the cap
        spans.push_back({999, 2000});
        QVERIFY(export_job_is_chunked(spans, first));
        spans.back() = {1000, 2000};  // touches the end only
        QVERIFY(!export_job_is_chunked(spans, first));
    }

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
        // The runner reads the planned profile while a job runs.
        Fixture f;
        QCOMPARE(f.runner.output_expectations().container, QStringList{QStringLiteral("mp4")});
        f.runner.set_active_plan(HIGH_QUALITY_MOV, QString(), QString());
        QCOMPARE(f.runner.output_expectations().container, QStringList{QStringLiteral("mov")});
    }
};

QTEST_MAIN(TestExportBatchRunner)
#include "tst_export_batch_runner.moc"
