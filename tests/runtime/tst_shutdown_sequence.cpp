// The close request and the shutdown phase machine against a fake window:
// the unsaved-changes answers and the refusal while a restore owns the
// project; the shutdown.log trace of a clean close; the worker escalation
// on an injected clock with fake workers that stop, ignore the stop or hold
// a child (real sleeping and stopped children for the signals); the
// autosave writer awaited; preview retirement awaited; the deadline thread
// on an injected clock and, in a child process, on the real one.
#include "runtime/shutdown_sequence.h"
#include "support/fake_host_services.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmora;

namespace {

// A child process recorded, not real: what the escalation asked of it.
struct RecordedShutdownProcess {
    QStringList *calls = nullptr;
    QString name;
    bool ended = false;
    WorkerProcessHandle handle() {
        WorkerProcessHandle h;
        h.identity = this;
        h.poll = [this]() -> std::optional<int> { return ended ? std::optional<int>(0) : std::nullopt; };
        h.terminate = [this] {
            *calls << QStringLiteral("terminate ") + name;
            return true;
        };
        h.kill = [this] {
            *calls << QStringLiteral("kill ") + name;
            return true;
        };
        return h;
    }
};

// A real child: `sleep`, optionally stopped with SIGSTOP.
struct SleepingShutdownChild {
    pid_t pid = -1;
    std::optional<int> status;
    explicit SleepingShutdownChild(bool stopped = false) {
        // The write end closes on exec: once the read sees its end, the
        // child runs `sleep`, and a signal no longer meets this program's
        // own handlers in the forked copy.
        int gate[2];
        if (::pipe2(gate, O_CLOEXEC) != 0) return;
        pid = ::fork();
        if (pid == 0) {
            ::execlp("sleep", "sleep", "60", static_cast<char *>(nullptr));
            ::_exit(127);
        }
        ::close(gate[1]);
        char byte;
        while (::read(gate[0], &byte, 1) > 0) {
        }
        ::close(gate[0]);
        if (stopped) {
            ::kill(pid, SIGSTOP);
            int raw = 0;
            ::waitpid(pid, &raw, WUNTRACED);
        }
    }
    ~SleepingShutdownChild() {
        if (!status && pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }
    std::optional<int> poll() {
        if (status) return status;
        int raw = 0;
        if (::waitpid(pid, &raw, WNOHANG) == pid) status = raw;
        return status;
    }
    bool ended_within(int ms) {
        QDeadlineTimer deadline(velmora::testing::scaled_ms(ms));
        while (!poll() && !deadline.hasExpired()) QThread::msleep(5);
        return status.has_value();
    }
    WorkerProcessHandle handle() {
        WorkerProcessHandle h;
        h.identity = this;
        h.poll = [this] { return poll(); };
        h.terminate = [this] { return !poll() && ::kill(pid, SIGTERM) == 0; };
        h.kill = [this] { return !poll() && ::kill(pid, SIGKILL) == 0; };
        return h;
    }
};

enum class StopBehaviour { Stops, Ignores };

struct FakeShutdownWorker : ShutdownWorker {
    QString name;
    StopBehaviour behaviour = StopBehaviour::Stops;
    bool running = true;
    bool autosave = false;
    bool is_suspended = false;
    int stop_requests = 0;
    QStringList *calls = nullptr;
    std::vector<std::function<WorkerProcessHandle()>> children;

    bool is_running() const override { return running; }
    void request_stop() override {
        ++stop_requests;
        if (calls) *calls << QStringLiteral("stop ") + name;
        if (behaviour == StopBehaviour::Stops) running = false;
    }
    std::vector<WorkerProcessHandle> processes() const override {
        std::vector<WorkerProcessHandle> out;
        for (const auto &child : children) out.push_back(child());
        return out;
    }
    bool suspended() const override { return is_suspended; }
    void resume() override {
        if (calls) *calls << QStringLiteral("resume ") + name;
        is_suspended = false;
    }
    QString label() const override { return name; }
    bool is_autosave() const override { return autosave; }
};

struct FakeShutdownHost : ShutdownHost {
    QStringList events;
    velmora::testing::FakeHostServices services;
    bool busy = false;
    bool dirty = false;
    bool autosave_is_dirty = false;
    CloseAnswer answer = CloseAnswer::Cancel;
    bool save_succeeds = true;
    bool autosave_pending = false;
    bool autosave_running = false;
    ShutdownRetirementState retirement;
    std::vector<std::shared_ptr<ShutdownWorker>> workers;

    bool restore_busy() const override { return busy; }
    bool manual_save_dirty() const override { return dirty; }
    CloseAnswer ask_unsaved_changes() override {
        events << QStringLiteral("ask");
        return answer;
    }
    bool save_project() override {
        events << QStringLiteral("save");
        if (save_succeeds) dirty = false;
        return save_succeeds;
    }
    void discard_unsaved_work() override {
        events << QStringLiteral("discard-unsaved");
        dirty = false;
        autosave_is_dirty = false;
    }
    void save_ui_layout() override { events << QStringLiteral("layout"); }
    bool autosave_dirty() const override { return autosave_is_dirty; }
    void write_final_autosave() override { events << QStringLiteral("final-autosave"); }
    // A status joins the events in order, filled: "status text (ms)".
    FakeShutdownHost() {
        services.on_status = [this](const velmora::testing::FakeHostServices::Status &status) {
            QString text = status.text;
            for (int i = 0; i < status.arguments.size(); ++i)
                text.replace(QStringLiteral("{%1}").arg(i), status.arguments[i]);
            events << QStringLiteral("status %1 (%2)").arg(text).arg(status.timeout_ms);
        };
    }
    void prepare_for_shutdown() override { events << QStringLiteral("prepare"); }
    void log_session_end_request() override { events << QStringLiteral("session-end-request"); }
    void stop_playback() override { events << QStringLiteral("stop-playback"); }
    std::vector<std::shared_ptr<ShutdownWorker>> background_workers() override { return workers; }
    bool start_pending_autosave_write() override {
        if (!autosave_pending || autosave_running) return false;
        autosave_pending = false;
        autosave_running = true;
        events << QStringLiteral("autosave-write-started");
        for (auto &worker : workers)
            if (worker->is_autosave()) static_cast<FakeShutdownWorker *>(worker.get())->running = true;
        return true;
    }
    bool autosave_write_running() const override { return autosave_running; }
    ShutdownRetirementState preview_retirement() const override { return retirement; }
    void start_native_teardown() override { events << QStringLiteral("teardown"); }
    void clear_paused_still_cache() override { events << QStringLiteral("paused-still-cache"); }
    void discard_current_autosave() override { events << QStringLiteral("discard-autosave"); }
    void finish_session_diagnostics() override { events << QStringLiteral("finish-diagnostics"); }
    void post_close() override { events << QStringLiteral("post-close"); }
};

struct ShutdownFixture {
    FakeShutdownHost host;
    QTemporaryDir logs;
    std::shared_ptr<std::atomic<double>> now = std::make_shared<std::atomic<double>>(100.0);
    std::unique_ptr<ShutdownSequence> shutdown =
        std::make_unique<ShutdownSequence>(host, host.services, [clock = now] { return clock->load(); });
    QList<std::pair<int, std::function<void()>>> posted;
    std::shared_ptr<std::atomic<int>> exits = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> exit_code = std::make_shared<std::atomic<int>>(-1);

    ShutdownFixture() {
        shutdown->set_log_directory(logs.filePath(QStringLiteral("session")));
        shutdown->set_app_name(QStringLiteral("Velmora test"));
        shutdown->set_poster([this](int delay, std::function<void()> call) { posted.append({delay, std::move(call)}); });
        shutdown->set_hard_exit([exits = exits, code = exit_code](int value) {
            code->store(value);
            exits->fetch_add(1);
        });
    }
    ~ShutdownFixture() { shutdown.reset(); }
    // Runs what was posted so far (not what those calls post).
    QList<int> run_posted() {
        QList<int> delays;
        const auto calls = std::exchange(posted, {});
        for (const auto &[delay, call] : calls) {
            delays << delay;
            call();
        }
        return delays;
    }
    void poll_at(double seconds_since_request) {
        *now = shutdown->started_at() + seconds_since_request;
        shutdown->poll();
    }
    QString log_path(const QString &name = QStringLiteral("shutdown.log")) const {
        return QDir(logs.filePath(QStringLiteral("session"))).filePath(name);
    }
    QStringList log_lines(const QString &name = QStringLiteral("shutdown.log")) const {
        QFile file(log_path(name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The events of shutdown.log without their stamps.
    QStringList traced() const {
        QStringList events;
        for (const QString &line : log_lines()) events << line.section(QLatin1Char(' '), 3);
        return events;
    }
    std::shared_ptr<FakeShutdownWorker> add_worker(const QString &name, StopBehaviour behaviour, QStringList *calls = nullptr) {
        auto worker = std::make_shared<FakeShutdownWorker>();
        worker->name = name;
        worker->behaviour = behaviour;
        worker->calls = calls;
        host.workers.push_back(worker);
        return worker;
    }
};

const QString PROGRESS = QStringLiteral("status ") + SHUTDOWN_PROGRESS_TEXT + QStringLiteral(" (0)");

}  // namespace

class TestShutdownSequence : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A clean close, end to end on the fake window: refused at once, the
    // shutdown traced in order, the first poll ends the workers phase and
    // starts the teardown in the same turn; the finalisation ends the
    // session, posts the close, and that close is accepted.
    void clean_close_runs_every_phase_in_order() {
        ShutdownFixture f;
        f.host.autosave_is_dirty = true;
        QCOMPARE(f.shutdown->phase(), QStringLiteral("idle"));
        QCOMPARE(f.shutdown->player_step(), QStringLiteral("-"));
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(f.host.events, (QStringList{QStringLiteral("layout"), QStringLiteral("final-autosave"), PROGRESS,
                                             QStringLiteral("prepare"), QStringLiteral("session-end-request"),
                                             QStringLiteral("stop-playback")}));
        QVERIFY(f.shutdown->in_progress());
        QCOMPARE(f.shutdown->phase(), QStringLiteral("workers"));
        QCOMPARE(f.shutdown->player_step(), QStringLiteral("workers"));
        QVERIFY(f.shutdown->timer()->isActive());
        QCOMPARE(f.shutdown->started_at(), 100.0);
        QCOMPARE(f.run_posted(), QList<int>{0});
        QVERIFY(!f.shutdown->timer()->isActive());
        QCOMPARE(f.host.events.last(), QStringLiteral("teardown"));
        QCOMPARE(f.host.services.log_lines, QStringList{QStringLiteral("shutdown-stage workers-complete")});

        f.host.events.clear();
        *f.now = 101.5;
        f.shutdown->finalize();
        QCOMPARE(f.host.events, (QStringList{QStringLiteral("paused-still-cache"), QStringLiteral("discard-autosave"),
                                             QStringLiteral("finish-diagnostics"), QStringLiteral("post-close")}));
        QVERIFY(f.shutdown->ready());
        QCOMPARE(f.shutdown->phase(), QStringLiteral("complete"));
        QCOMPARE(f.shutdown->player_step(), QStringLiteral("complete"));
        QCOMPARE(f.traced(), (QStringList{QStringLiteral("shutdown-request"), QStringLiteral("shutdown-preflight-complete"),
                                          QStringLiteral("shutdown-workers-scan-begin"),
                                          QStringLiteral("shutdown-workers-scan-complete count=0"),
                                          QStringLiteral("workers-cancel-request count=0"),
                                          QStringLiteral("workers-complete"), QStringLiteral("shutdown-ready-close")}));
        // The posted close is accepted; a late finalisation or poll does nothing.
        f.host.events.clear();
        QVERIFY(f.shutdown->request_close());
        f.shutdown->finalize();
        f.shutdown->poll();
        QVERIFY(f.host.events.isEmpty());
        QCOMPARE(f.shutdown->deadline_threads_started(), 1);
    }

    // Each line: "[date time] +S.SSSs event"; elapsed never negative.
    void trace_lines_carry_stamp_and_elapsed_seconds() {
        const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
        QCOMPARE(shutdown_trace_line(when, 12.3456, QStringLiteral("workers-complete")),
                 QStringLiteral("[2026-03-04 05:06:07] +12.346s workers-complete\n"));
        QCOMPARE(shutdown_trace_line(when, -0.5, QStringLiteral("x")), QStringLiteral("[2026-03-04 05:06:07] +0.000s x\n"));

        ShutdownFixture f;
        *f.now = 200.0;
        QVERIFY(!f.shutdown->request_close());
        *f.now = 201.25;
        f.shutdown->trace(QStringLiteral("probe"));
        const QStringList lines = f.log_lines();
        QVERIFY(QRegularExpression(QStringLiteral("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] \\+0\\.000s shutdown-request$"))
                    .match(lines.first())
                    .hasMatch());
        QVERIFY2(lines.last().endsWith(QStringLiteral("] +1.250s probe")), qPrintable(lines.last()));
    }

    void hard_deadline_from_environment_text_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("present");
        QTest::addColumn<double>("seconds");
        QTest::newRow("absent") << QString() << false << 18.0;
        QTest::newRow("not a number") << "abc" << true << 18.0;
        QTest::newRow("empty") << "" << true << 18.0;
        QTest::newRow("below the floor") << "5" << true << 10.0;
        QTest::newRow("above the ceiling") << "90" << true << 60.0;
        QTest::newRow("fraction kept") << "25.5" << true << 25.5;
        QTest::newRow("blanks around") << " 30 " << true << 30.0;
        QTest::newRow("nan") << "nan" << true << 60.0;
    }
    void hard_deadline_from_environment_text() {
        QFETCH(QString, text);
        QFETCH(bool, present);
        QFETCH(double, seconds);
        QCOMPARE(shutdown_hard_deadline_from_text(present ? std::optional<QString>(text) : std::nullopt), seconds);
    }

    // While a restore owns the project the close is refused with its message
    // and no shutdown starts; once it is over a close goes through.
    void close_is_refused_while_a_restore_is_busy() {
        ShutdownFixture f;
        f.host.busy = true;
        f.host.dirty = true;
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(f.host.events,
                 QStringList{QStringLiteral("status ") + SHUTDOWN_RESTORE_BUSY_TEXT + QStringLiteral(" (3500)")});
        QVERIFY(!f.shutdown->in_progress());
        QVERIFY(!f.shutdown->hard_deadline_started());
        QVERIFY(!QFileInfo::exists(f.log_path()));

        f.host.busy = false;
        f.host.answer = CloseAnswer::Discard;
        QVERIFY(!f.shutdown->request_close());
        QVERIFY(f.shutdown->in_progress());
    }

    void unsaved_changes_answer_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("save_succeeds");
        QTest::addColumn<bool>("shuts_down");
        QTest::addColumn<QStringList>("before_layout");
        QTest::newRow("cancel") << int(CloseAnswer::Cancel) << true << false << QStringList{QStringLiteral("ask")};
        QTest::newRow("save") << int(CloseAnswer::Save) << true << true
                              << QStringList{QStringLiteral("ask"), QStringLiteral("save")};
        QTest::newRow("save refused or failed") << int(CloseAnswer::Save) << false << false
                                                << QStringList{QStringLiteral("ask"), QStringLiteral("save")};
        QTest::newRow("discard") << int(CloseAnswer::Discard) << true << true
                                 << QStringList{QStringLiteral("ask"), QStringLiteral("discard-unsaved")};
    }
    // Unsaved work is settled before anything of the shutdown happens; a
    // cancelled or failed save tears nothing down, so a later close asks
    // again.  After a save or a discard no final autosave is written.
    void unsaved_changes_answer() {
        QFETCH(int, answer);
        QFETCH(bool, save_succeeds);
        QFETCH(bool, shuts_down);
        QFETCH(QStringList, before_layout);
        ShutdownFixture f;
        f.host.dirty = true;
        f.host.answer = CloseAnswer(answer);
        f.host.save_succeeds = save_succeeds;
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(f.host.events.mid(0, before_layout.size()), before_layout);
        QCOMPARE(f.shutdown->in_progress(), shuts_down);
        QVERIFY(!f.host.events.contains(QStringLiteral("final-autosave")));
        if (shuts_down) {
            QCOMPARE(f.host.events.value(before_layout.size()), QStringLiteral("layout"));
            QVERIFY(f.host.events.contains(QStringLiteral("prepare")));
        } else {
            QCOMPARE(f.host.events, before_layout);
            QVERIFY(!f.shutdown->hard_deadline_started());
            f.host.events.clear();
            f.shutdown->request_close();
            QCOMPARE(f.host.events.value(0), QStringLiteral("ask"));
        }
    }

    // A repeated close during the shutdown asks nothing, stores the layout
    // again, writes a due autosave only while the workers phase still
    // awaits it, and starts no second deadline thread.
    void repeated_close_asks_nothing_and_starts_no_second_deadline() {
        ShutdownFixture f;
        f.host.dirty = true;
        f.host.answer = CloseAnswer::Discard;
        f.add_worker(QStringLiteral("export"), StopBehaviour::Ignores);
        QVERIFY(!f.shutdown->request_close());
        f.host.events.clear();
        f.host.dirty = true;
        f.host.autosave_is_dirty = true;
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(f.host.events, (QStringList{QStringLiteral("layout"), QStringLiteral("final-autosave")}));
        QCOMPARE(f.shutdown->deadline_threads_started(), 1);

        // Past the workers phase no autosave write starts any more.
        f.host.workers.clear();
        f.run_posted();
        QCOMPARE(f.host.events.last(), QStringLiteral("teardown"));
        f.shutdown->set_phase(QStringLiteral("player-detach"));
        f.host.events.clear();
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(f.host.events, QStringList{QStringLiteral("layout")});
    }

    // A worker that stops on the first request ends the phase at the first
    // poll; one that ignores it meets the 4, 8 and 12 s escalations and a
    // wait trace at most every 2 s.  A suspended child is resumed before it
    // is signalled; an ended child is passed over and not counted.
    void escalation_follows_the_clock() {
        ShutdownFixture f;
        QStringList calls;
        auto stops = f.add_worker(QStringLiteral("probe"), StopBehaviour::Stops, &calls);
        auto stubborn = f.add_worker(QStringLiteral("export"), StopBehaviour::Ignores, &calls);
        auto suspended = f.add_worker(QStringLiteral("preview-proxy"), StopBehaviour::Ignores, &calls);
        auto autosave = f.add_worker(QStringLiteral("autosave"), StopBehaviour::Ignores, &calls);
        autosave->autosave = true;
        autosave->running = false;
        RecordedShutdownProcess ffmpeg{&calls, QStringLiteral("ffmpeg")};
        RecordedShutdownProcess proxy{&calls, QStringLiteral("proxy")};
        RecordedShutdownProcess ended{&calls, QStringLiteral("ended"), true};
        stubborn->children = {[&] { return ffmpeg.handle(); }, [&] { return ended.handle(); }};
        suspended->children = {[&] { return proxy.handle(); }, [&] { return proxy.handle(); }};
        suspended->is_suspended = true;

        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(calls, (QStringList{QStringLiteral("stop probe"), QStringLiteral("stop export"),
                                     QStringLiteral("stop preview-proxy")}));
        calls.clear();
        for (double at : {0.0, 1.0, 1.99, 2.0, 3.9, 4.0, 5.0, 8.0, 9.0, 12.0, 12.5}) f.poll_at(at);
        QCOMPARE(calls, (QStringList{QStringLiteral("stop export"), QStringLiteral("stop preview-proxy"),
                                     QStringLiteral("terminate ffmpeg"), QStringLiteral("resume preview-proxy"),
                                     QStringLiteral("terminate proxy"), QStringLiteral("kill ffmpeg"),
                                     QStringLiteral("kill proxy")}));
        QCOMPARE(f.traced().mid(5),
                 (QStringList{QStringLiteral("workers-wait count=2 [export,preview-proxy]"),
                              QStringLiteral("workers-wait count=2 [export,preview-proxy]"),
                              QStringLiteral("workers-cancel-reissued count=2 [export,preview-proxy]"),
                              QStringLiteral("workers-wait count=2 [export,preview-proxy]"),
                              QStringLiteral("workers-process-terminate count=2 running=2"),
                              QStringLiteral("workers-wait count=2 [export,preview-proxy]"),
                              QStringLiteral("workers-process-kill count=2 running=2"),
                              QStringLiteral("workers-wait count=2 [export,preview-proxy]")}));
        QCOMPARE(f.traced().at(3), QStringLiteral("shutdown-workers-scan-complete count=3"));
        QVERIFY(f.host.events.contains(QStringLiteral("status バックグラウンド処理を安全に終了しています… 2件 / 12.5秒 (0)")));
        QCOMPARE(f.shutdown->phase(), QStringLiteral("workers"));

        // The workers end: the next poll leaves the phase.
        stubborn->running = false;
        suspended->running = false;
        f.poll_at(13.0);
        QCOMPARE(f.traced().last(), QStringLiteral("workers-complete"));
        QCOMPARE(f.host.events.last(), QStringLiteral("teardown"));
    }

    // The first poll after the GUI thread was blocked for 13 s fires the
    // three escalations in one go, in order, then the wait trace.
    void first_poll_after_a_blocked_gui_thread_fires_all_three_in_order() {
        ShutdownFixture f;
        QStringList calls;
        auto stubborn = f.add_worker(QStringLiteral("waveform"), StopBehaviour::Ignores, &calls);
        RecordedShutdownProcess child{&calls, QStringLiteral("ffmpeg")};
        stubborn->children = {[&] { return child.handle(); }};
        QVERIFY(!f.shutdown->request_close());
        calls.clear();
        f.poll_at(13.0);
        QCOMPARE(f.traced().mid(5), (QStringList{QStringLiteral("workers-cancel-reissued count=1 [waveform]"),
                                                  QStringLiteral("workers-process-terminate count=1 running=1"),
                                                  QStringLiteral("workers-process-kill count=1 running=1"),
                                                  QStringLiteral("workers-wait count=1 [waveform]")}));
        QCOMPARE(calls, (QStringList{QStringLiteral("stop waveform"), QStringLiteral("terminate ffmpeg"),
                                     QStringLiteral("kill ffmpeg")}));
        QVERIFY(f.shutdown->cancel_reissued() && f.shutdown->process_terminate_reissued() &&
                f.shutdown->process_kill_reissued());
    }

    // Real children: a sleeping one and a stopped one both end on the
    // termination (the stopped one is continued first); the same child
    // listed twice counts once, and one that has ended is not counted.
    void terminating_ends_sleeping_and_stopped_children() {
        SleepingShutdownChild sleeping;
        SleepingShutdownChild stopped(true);
        QStringList calls;
        auto holder = std::make_shared<FakeShutdownWorker>();
        holder->name = QStringLiteral("thumbnail");
        holder->calls = &calls;
        holder->children = {[&] { return sleeping.handle(); }, [&] { return sleeping.handle(); }};
        auto proxy = std::make_shared<FakeShutdownWorker>();
        proxy->name = QStringLiteral("preview-proxy");
        proxy->is_suspended = true;
        proxy->calls = &calls;
        proxy->children = {[&] { return stopped.handle(); }};
        // The fake's resume continues the real child.
        struct Resuming : FakeShutdownWorker {
            SleepingShutdownChild *child = nullptr;
            void resume() override {
                FakeShutdownWorker::resume();
                ::kill(child->pid, SIGCONT);
            }
        };
        auto resuming = std::make_shared<Resuming>();
        resuming->name = proxy->name;
        resuming->is_suspended = true;
        resuming->calls = &calls;
        resuming->children = proxy->children;
        resuming->child = &stopped;

        QCOMPARE(ShutdownSequence::force_worker_processes({holder, resuming}, false), 2);
        QVERIFY(sleeping.ended_within(5000));
        QVERIFY(stopped.ended_within(5000));
        QVERIFY(WIFSIGNALED(*sleeping.status) && WTERMSIG(*sleeping.status) == SIGTERM);
        QVERIFY(WIFSIGNALED(*stopped.status) && WTERMSIG(*stopped.status) == SIGTERM);
        QCOMPARE(ShutdownSequence::force_worker_processes({holder, resuming}, true), 0);
    }

    // The autosave writer is never asked to stop; a coalesced write behind
    // it is started once it is idle, the phase waits for both, and the
    // finalisation waits for a write still under way before it deletes the
    // file.
    void autosave_writer_is_awaited() {
        ShutdownFixture f;
        auto autosave = f.add_worker(QStringLiteral("autosave"), StopBehaviour::Ignores);
        autosave->autosave = true;
        f.host.autosave_pending = true;
        f.host.autosave_running = true;
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(autosave->stop_requests, 0);
        f.poll_at(0.1);
        QVERIFY(!f.host.events.contains(QStringLiteral("autosave-write-started")));
        // The first write ends; the pending one starts and is waited for.
        autosave->running = false;
        f.host.autosave_running = false;
        f.poll_at(0.2);
        QCOMPARE(f.host.events.last(), QStringLiteral("autosave-write-started"));
        f.poll_at(0.3);
        QVERIFY(!f.host.events.contains(QStringLiteral("teardown")));
        QCOMPARE(autosave->stop_requests, 0);
        f.poll_at(5.0);
        QCOMPARE(autosave->stop_requests, 0);
        autosave->running = false;
        f.poll_at(5.1);
        QCOMPARE(f.host.events.last(), QStringLiteral("teardown"));

        // A write still running when finalisation comes is awaited.
        f.host.autosave_running = true;
        f.shutdown->set_phase(QStringLiteral("deferred-delete"));
        f.posted.clear();
        f.shutdown->finalize();
        QVERIFY(!f.host.events.contains(QStringLiteral("discard-autosave")));
        QVERIFY(!f.shutdown->ready());
        f.host.autosave_running = false;
        QCOMPARE(f.run_posted(), QList<int>{SHUTDOWN_RETIREMENT_REPOLL_MS});
        QVERIFY(f.host.events.contains(QStringLiteral("discard-autosave")));
        QVERIFY(f.shutdown->ready());
    }

    // No worker runs but preview playback still retires players: the phase
    // waits, re-polling after 32 ms, tracing at most once a second.
    void preview_retirement_holds_the_workers_phase() {
        ShutdownFixture f;
        f.host.retirement.players = 2;
        f.host.retirement.detached_audio = true;
        QVERIFY(!f.shutdown->request_close());
        QCOMPARE(f.run_posted(), QList<int>{0});
        QCOMPARE(f.shutdown->player_step(), QStringLiteral("retirement-drain"));
        *f.now = f.shutdown->started_at() + 0.5;
        QCOMPARE(f.run_posted(), QList<int>{SHUTDOWN_RETIREMENT_REPOLL_MS});
        *f.now = f.shutdown->started_at() + 1.0;
        f.run_posted();
        QCOMPARE(f.traced().filter(QStringLiteral("shutdown-retirement-wait")),
                 (QStringList{QStringLiteral("shutdown-retirement-wait players=2 runtimes=0 explicit=0 deleted=0 audio=1"),
                              QStringLiteral("shutdown-retirement-wait players=2 runtimes=0 explicit=0 deleted=0 audio=1")}));
        QVERIFY(!f.host.events.contains(QStringLiteral("teardown")));
        f.host.retirement = {};
        f.run_posted();
        QCOMPARE(f.host.events.last(), QStringLiteral("teardown"));
    }

    // A log folder that cannot be written: the shutdown runs to the end
    // without a trace and without a message.
    void unwritable_log_folder_stops_nothing() {
        ShutdownFixture f;
        QFile blocker(f.logs.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A file where the folder should be: neither mkpath nor open can succeed.
        f.shutdown->set_log_directory(f.logs.filePath(QStringLiteral("blocked/session")));
        QVERIFY(!f.shutdown->request_close());
        f.run_posted();
        f.shutdown->finalize();
        QVERIFY(f.shutdown->ready());
        QVERIFY(f.host.events.contains(QStringLiteral("post-close")));
        QVERIFY(QFileInfo(f.logs.filePath(QStringLiteral("blocked"))).isFile());
    }

    // The deadline on the injected clock: a shutdown stuck in the workers
    // phase ends the process once with 124, after writing its line to both
    // logs; a shutdown that became ready in time ends nothing.
    void deadline_ends_a_stuck_shutdown_once() {
        ShutdownFixture f;
        f.shutdown->set_hard_deadline_seconds(18.0);
        f.add_worker(QStringLiteral("update-check"), StopBehaviour::Ignores);
        QVERIFY(!f.shutdown->request_close());
        *f.now = f.shutdown->started_at() + 17.9;
        QTest::qWait(60);
        QCOMPARE(f.exits->load(), 0);
        *f.now = f.shutdown->started_at() + 18.0;
        QTRY_COMPARE(f.exits->load(), 1);
        QCOMPARE(f.exit_code->load(), 124);
        // The window's own 100 ms poll may still add its lines after it.
        QCOMPARE(f.traced().filter(QStringLiteral("shutdown-hard-deadline")),
                 QStringList{QStringLiteral("shutdown-hard-deadline phase=workers step=workers deadline=18.0s")});
        const QStringList performance = f.log_lines(QStringLiteral("performance.log"));
        QCOMPARE(performance.size(), 1);
        QVERIFY2(performance[0].endsWith(
                     QStringLiteral("] shutdown-hard-deadline phase=workers step=workers deadline=18.0s | Velmora test")),
                 qPrintable(performance[0]));
        f.shutdown->cancel_hard_deadline(true);
        QCOMPARE(f.exits->load(), 1);
    }

    void deadline_does_nothing_after_finalisation() {
        ShutdownFixture f;
        QVERIFY(!f.shutdown->request_close());
        f.run_posted();
        f.shutdown->finalize();
        *f.now = f.shutdown->started_at() + 100.0;
        QTest::qWait(100);
        f.shutdown.reset();
        QCOMPARE(f.exits->load(), 0);
    }

    // The phase and the player step are read from the watchdog's thread.
    void phase_and_step_are_shared_with_other_threads() {
        ShutdownFixture f;
        f.shutdown->set_phase(QStringLiteral("player-detach"));
        f.shutdown->set_player_step(QStringLiteral("destroy:QMediaPlayer"));
        QString phase, step;
        std::thread reader([&] {
            phase = f.shutdown->phase();
            step = f.shutdown->player_step();
        });
        reader.join();
        QCOMPARE(phase, QStringLiteral("player-detach"));
        QCOMPARE(step, QStringLiteral("destroy:QMediaPlayer"));
    }

    // In a child process, on the real clock: VELMORA_SHUTDOWN_HARD_DEADLINE_SEC
    // of 5 gives 10 s; a worker that never stops holds the workers phase and
    // the process ends with 124 after writing the deadline line.
    void deadline_ends_the_real_process_with_124() {
        if (qEnvironmentVariableIsSet("VELMORA_SHUTDOWN_CHILD_LOG")) {
            run_stuck_shutdown_child();
            return;
        }
        QTemporaryDir logs;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELMORA_SHUTDOWN_CHILD_LOG"), logs.path());
        env.insert(QStringLiteral("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC"), QStringLiteral("5"));
        child.setProcessEnvironment(env);
        // The same test file, this function alone.
        const QStringList arguments{QStringLiteral("tst_shutdown_sequence"),
                                    QStringLiteral("deadline_ends_the_real_process_with_124")};
        QElapsedTimer clock;
        clock.start();
        child.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY(child.waitForStarted(velmora::testing::scaled_ms(10000)));
        QVERIFY(child.waitForFinished(velmora::testing::scaled_ms(10000) + 10000));
        const qint64 took_ms = clock.elapsed();
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 124);
        QVERIFY2(took_ms >= 9900, qPrintable(QString::number(took_ms)));
        QFile log(QDir(logs.path()).filePath(QStringLiteral("shutdown.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(QStringLiteral("s shutdown-hard-deadline phase=workers step=workers deadline=10.0s\n")),
                 qPrintable(text));
        QFile performance(QDir(logs.path()).filePath(QStringLiteral("performance.log")));
        QVERIFY(performance.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(performance.readAll())
                    .contains(QStringLiteral("] shutdown-hard-deadline phase=workers step=workers deadline=10.0s | ")));
    }

private:
    // The child's side: a real clock, the deadline read from the
    // environment, the real exit, and a worker that never stops.
    static void run_stuck_shutdown_child() {
        static FakeShutdownHost host;
        auto stuck = std::make_shared<FakeShutdownWorker>();
        stuck->name = QStringLiteral("storage-maintenance");
        stuck->behaviour = StopBehaviour::Ignores;
        host.workers.push_back(stuck);
        QElapsedTimer real;
        real.start();
        auto *shutdown = new ShutdownSequence(host, host.services, [real] { return double(real.nsecsElapsed()) / 1e9; });
        shutdown->set_log_directory(qEnvironmentVariable("VELMORA_SHUTDOWN_CHILD_LOG"));
        shutdown->set_hard_deadline_seconds(shutdown_hard_deadline_from_text(
            qEnvironmentVariable("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC")));
        shutdown->request_close();
        // The event loop runs the polls until the deadline ends the process.
        QTest::qWait(60000);
        QFAIL("the deadline did not end the process");
    }
};

QTEST_GUILESS_MAIN(TestShutdownSequence)
#include "tst_shutdown_sequence.moc"
