// Process and file helpers: child processes, captures, stops, suspension,
// retrying deletes and replaces, stale partial files and the readability
// check of finished videos.
#include "media/stability.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::media;
using velmora::testing::write_file;
using velmora::testing::write_script;

namespace {

// The script travels as one argument, so quoting inside it is the shell's business; paths placed
// into a script need their own quotes, as in the pid file test.
QStringList sh(const QString &script) { return {QStringLiteral("/bin/sh"), QStringLiteral("-c"), script}; }

// The scheduler state letter of a process ('R', 'S', 'T', 'Z' ...), or 0
// when the process no longer exists.
char stability_process_state(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    const QByteArray line = file.readAll();
    // The second field of the stat line is the program name in parentheses, and that name may
    // itself hold spaces or a closing parenthesis. Searching from the end finds the true end of
    // the field. In "12 (a) b) S 1" the last ')' is at index 8, and the state letter S stands two
    // further on, at index 10.
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size()) return 0;
    return line.at(close + 2);
}

// A zombie counts as not running. A grandchild is not this process's child, so the test cannot
// reap it, and a killed one may linger as 'Z' for a while.
bool process_running(qint64 pid) {
    const char state = stability_process_state(pid);
    return state != 0 && state != 'Z' && state != 'X';
}

// Waits until pred holds or the time runs out.
bool wait_until(const std::function<bool()> &pred, int timeout_ms = 3000) {
    QElapsedTimer timer;
    timer.start();
    // The predicate is tested before the clock, so it runs at least once, and some callers rely on
    // its side effect of collecting output. After a false result the time limit decides whether
    // another 5 ms round follows.
    while (!pred()) {
        if (timer.elapsed() > velmora::testing::scaled_ms(timeout_ms)) return false;
        QThread::msleep(5);
    }
    return true;
}

// Backdates a file by setting both its access and modification time. A failed QCOMPARE in here
// records the failure but returns from this helper only, not from the test that called it.
void set_age(const QString &path, double seconds_ago) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const double when = double(now.tv_sec) + now.tv_nsec / 1e9 - seconds_ago;
    timespec times[2];
    // The moment is split into whole seconds and nanoseconds: 1000.25 gives tv_sec 1000 and
    // tv_nsec 250000000. A double holds present-day epoch seconds to well under a microsecond,
    // ample for ages that differ by a second.
    times[0].tv_sec = times[1].tv_sec = time_t(when);
    times[0].tv_nsec = times[1].tv_nsec = long((when - double(time_t(when))) * 1e9);
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// A thread that runs one capture and keeps what came of it.
class CaptureThread : public QThread, public CaptureProcessHolder {
public:
    // The object passes itself to the capture, which makes it both the source of the interruption
    // request and the holder where the running child is published. result, error and interrupted
    // are written by run() without a lock, so read them only after wait() has returned true.
    CaptureThread(QStringList command, double timeout) : command_(std::move(command)), timeout_(timeout) {}
    void run() override {
        try {
            result = run_capture_interruptibly(this, command_, timeout_);
        } catch (const InterruptedError &e) {
            // The specific handler stands before the general one, so that an interruption sets the
            // flag as well as the message. After either handler result keeps its default value.
            error = e.message();
            interrupted = true;
        } catch (const Error &e) {
            error = e.message();
        }
        // Stored after the handlers, so a normal end and both caught failures get a time. It is
        // taken on the capture thread itself, which leaves out the delay until the waiting test
        // wakes up.
        ended_at.store(monotonic_seconds());
    }
    // Returns a copy of the shared pointer taken under the holder's lock. The copy keeps the child
    // object alive even if the capture clears the member right afterwards.
    std::shared_ptr<ChildProcess> published() {
        std::lock_guard<std::mutex> guard(_capture_process_lock);
        return _capture_process;
    }
    CompletedProcess result;
    QString error;
    bool interrupted = false;
    std::atomic<double> ended_at{0};

private:
    QStringList command_;
    double timeout_;
};

// Has the stamp as a base class, in contrast to a plain QObject, so completion_stamp can exercise
// both ways of storing the time.
class StampedObject : public QObject, public RunCompletionStamp {};

}  // namespace

// Qt Test runs the private slots in the order of declaration, after initTestCase. Most tests share
// the one temporary folder, so a new test needs file names that no other test uses there.
class TestStability : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // Path of the ffprobe program, filled in by initTestCase and passed explicitly to each check
    // that needs the real tool.
    QString ffprobe_;
    QString video_;
    // A readable media file without a video stream, which separates "cannot be read" from "has no
    // video".
    QString audio_only_;

    QString path(const QString &name) const { return dir_.filePath(name); }

private Q_SLOTS:
    // A failure in this slot keeps Qt Test from running the test functions, so they may rely on
    // the three paths being set.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        velmora::testing::require_ffprobe(&ffprobe_);
        QString error;
        video_ = path(QStringLiteral("clip.mp4"));
        QVERIFY2(velmora::testing::make_test_video(video_, 0.5, QStringLiteral("25"), 0, &error), qPrintable(error));
        audio_only_ = path(QStringLiteral("tone.m4a"));
        QVERIFY2(velmora::testing::run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                               QStringLiteral("sine=frequency=440:sample_rate=48000:duration=0.5"),
                                               QStringLiteral("-c:a"), QStringLiteral("aac"), audio_only_},
                                              &error),
                 qPrintable(error));
    }

    // --- capture -------------------------------------------------------

    void capture_collects_both_streams_and_exit_code() {
        // The doubled backslashes leave \303\251 for the shell's printf, which turns the octal
        // escapes into the bytes C3 A9, the UTF-8 form of é. Text and bytes can then be compared
        // separately.
        const CompletedProcess done =
            run_capture_interruptibly(nullptr, sh(QStringLiteral("printf 'out\\303\\251'; printf 'err' >&2; exit 3")), 5);
        QCOMPARE(done.exit_code, 3);
        QCOMPARE(done.stdout_text, QStringLiteral("outé"));
        QCOMPARE(done.stderr_text, QStringLiteral("err"));
        QCOMPARE(done.stdout_bytes, QByteArray("out\xc3\xa9"));
        QCOMPARE(done.command, sh(QStringLiteral("printf 'out\\303\\251'; printf 'err' >&2; exit 3")));
    }

    void capture_binary_mode_keeps_bytes_and_replaces_nothing() {
        // The last argument switches text decoding off, so only stdout_bytes is filled. The
        // expected array states its length of 3 because a plain C string would end at the zero
        // byte in the middle.
        const CompletedProcess done = run_capture_interruptibly(nullptr, sh(QStringLiteral("printf '\\377\\000a'")), 5, false);
        QCOMPARE(done.stdout_bytes, QByteArray("\xff\0a", 3));
        QVERIFY(done.stdout_text.isEmpty());
        // The byte FF cannot occur in valid UTF-8, so decoding has to replace it with U+FFFD while
        // the letter after it survives.
        const CompletedProcess text = run_capture_interruptibly(nullptr, sh(QStringLiteral("printf '\\377a'")), 5);
        QCOMPARE(text.stdout_text, QString(QChar(0xFFFD)) + QStringLiteral("a"));
    }

    void arguments_are_never_read_by_a_shell() {
        // Each element reaches the program unchanged, metacharacters included.
        const QString tricky = QStringLiteral("a b; echo injected $(id) `id` > /dev/null");
        // The -n stands after the first operand, so echo prints it as text instead of taking it as
        // an option. Any shell on the way would have split the string at the semicolon and run the
        // substitutions.
        const CompletedProcess done =
            run_capture_interruptibly(nullptr, {QStringLiteral("/bin/echo"), tricky, QStringLiteral("-n")}, 5);
        QCOMPARE(done.stdout_text, tricky + QStringLiteral(" -n\n"));
    }

    void start_failure_raises_the_system_error() {
        try {
            run_capture_interruptibly(nullptr, {path(QStringLiteral("no-such-program"))}, 5);
            QFAIL("expected a start error");
        } catch (const ProcessStartError &e) {
            QVERIFY(e.message().contains(QStringLiteral("no-such-program")));
        }
    }

    void child_killed_by_signal_never_reads_as_success() {
        // $$ is the shell's own process id, so the direct child ends by a signal. The exit code is
        // then the negated signal number, -9 here and -15 for SIGTERM below, which cannot be
        // confused with an ordinary exit status.
        const CompletedProcess done = run_capture_interruptibly(nullptr, sh(QStringLiteral("kill -9 $$")), 5);
        QCOMPARE(done.exit_code, -SIGKILL);
        const CompletedProcess term = run_capture_interruptibly(nullptr, sh(QStringLiteral("kill -TERM $$")), 5);
        QCOMPARE(term.exit_code, -SIGTERM);
    }

    void timeout_zero_still_gives_a_tenth_of_a_second() {
        QElapsedTimer timer;
        timer.start();
        try {
            run_capture_interruptibly(nullptr, {QStringLiteral("sleep"), QStringLiteral("30")}, 0);
            QFAIL("expected a time-out");
        } catch (const ProcessTimeoutError &e) {
            // The exception reports the time-out as requested, 0, and not the tenth of a second
            // that was actually applied.
            QCOMPARE(e.timeout_seconds(), 0.0);
            QCOMPARE(e.command(), QStringList({QStringLiteral("sleep"), QStringLiteral("30")}));
        }
        // The lower bound leaves 5 ms for timer granularity below the 100 ms minimum.
        QVERIFY(timer.elapsed() >= 95);
        QVERIFY2(timer.elapsed() < velmora::testing::scaled_ms_below(1500, 20000), qPrintable(QString::number(timer.elapsed())));
        // A quick child finishes inside the minimum time-out.  A busy machine
        // may not start it in time once; a few tries keep this from reading
        // the load instead of the rule.
        bool finished = false;
        for (int attempt = 0; attempt < 5 && !finished; ++attempt) {
            try {
                QCOMPARE(run_capture_interruptibly(nullptr, {QStringLiteral("true")}, 0).exit_code, 0);
                finished = true;
            } catch (const ProcessTimeoutError &) {
            }
        }
        QVERIFY2(finished, "a quick child never finished inside the minimum time-out");
    }

    void timeout_stops_the_whole_process_group() {
        const QString pid_file = path(QStringLiteral("grandchild.pid"));
        QElapsedTimer timer;
        timer.start();
        // The shell starts sleep in the background, writes its pid through $! and then waits, so
        // two processes are alive when the time runs out. Stopping the shell alone would leave
        // sleep running. The pid goes through a file because the call throws and returns no
        // output.
        QVERIFY_THROWS_EXCEPTION(ProcessTimeoutError,
                                 run_capture_interruptibly(
                                     nullptr, sh(QStringLiteral("sleep 30 & echo $! > '%1'; wait").arg(pid_file)), 0.3));
        QVERIFY(timer.elapsed() < velmora::testing::scaled_ms_below(2000, 20000));
        QFile file(pid_file);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 grandchild = file.readAll().trimmed().toLongLong();
        QVERIFY(grandchild > 0);
        // The signal to the grandchild takes effect asynchronously, hence polling instead of a
        // single look.
        QVERIFY(wait_until([&] { return !process_running(grandchild); }));
    }

    void interruption_ends_the_capture_quickly_and_clears_the_member() {
        CaptureThread thread({QStringLiteral("sleep"), QStringLiteral("30")}, 60);
        thread.start();
        // Interrupting before the child is published would test an early exit instead of the
        // stopping of a live process. The pid is noted now because the member is empty once the
        // capture has ended.
        QVERIFY(wait_until([&] { return thread.published() != nullptr; }));
        const qint64 pid = thread.published()->pid();
        QThread::msleep(50);
        const double requested = monotonic_seconds();
        thread.requestInterruption();
        QVERIFY(thread.wait(velmora::testing::scaled_ms(5000)));
        QVERIFY(thread.interrupted);
        QCOMPARE(thread.error, QStringLiteral("処理を中止しました。"));
        // Noticed within 0.1 s, then at most 0.6 s after terminate and 0.6 s
        // after kill (a little slack for a loaded machine).
        QVERIFY2(thread.ended_at.load() - requested < 0.1 + 0.6 + 0.6 + 0.2,
                 qPrintable(QString::number(thread.ended_at.load() - requested)));
        QVERIFY(thread.published() == nullptr);
        QVERIFY(!process_running(pid));
    }

    void published_child_can_be_stopped_from_another_thread() {
        CaptureThread thread({QStringLiteral("sleep"), QStringLiteral("30")}, 60);
        thread.start();
        QVERIFY(wait_until([&] { return thread.published() != nullptr; }));
        // The stop comes from the test thread while the capture thread is still waiting for the
        // same child. The capture sees an ordinary end by signal, so it returns a result with
        // -SIGTERM and raises no error.
        stop_process(thread.published(), 1.0);
        QVERIFY(thread.wait(velmora::testing::scaled_ms(5000)));
        QVERIFY(thread.error.isEmpty());
        QCOMPARE(thread.result.exit_code, -SIGTERM);
        QVERIFY(thread.published() == nullptr);
    }

    void capture_keeps_only_a_bounded_tail() {
        // 24 MiB of output: only the last 4 MiB are kept.
        const CompletedProcess done = run_capture_interruptibly(
            nullptr, sh(QStringLiteral("head -c 25165824 /dev/zero | tr '\\0' a; printf END")), 30, false);
        QCOMPARE(done.exit_code, 0);
        // The stream is 25165824 letters plus END. The tail therefore holds END and, in front of
        // it, as many letters as fill the limit to the byte.
        QCOMPARE(qint64(done.stdout_bytes.size()), DEFAULT_CAPTURE_LIMIT_BYTES);
        QVERIFY(done.stdout_bytes.endsWith("aaaEND"));

        ChildProcess::Options options;
        options.capture_limit_bytes = 100;
        auto child = ChildProcess::start(sh(QStringLiteral("seq 1 100000")), options);
        // Collecting inside the predicate drains the pipe while waiting. Without a reader seq
        // would block as soon as the pipe is full and never finish.
        QVERIFY(wait_until([&] { return child->collect(100); }, 10000));
        const QByteArray tail = child->stdout_bytes();
        QCOMPARE(tail.size(), 100);
        QVERIFY(tail.endsWith("99999\n100000\n"));
        // The numbers 1 to 100000 with their line ends take 588895 bytes. With 100 kept, 588795
        // are dropped, comfortably above the bound.
        QVERIFY(child->stdout_dropped() > 500000);
    }

    void output_of_a_lingering_grandchild_does_not_hold_the_capture() {
        // The child ends at once, a grandchild keeps the pipe open.
        QElapsedTimer timer;
        timer.start();
        // The background sleep inherits the standard output, so end of file would come only after
        // 30 seconds. The capture must finish on the exit of the child itself, well before its own
        // time-out of 10 seconds.
        const CompletedProcess done =
            run_capture_interruptibly(nullptr, sh(QStringLiteral("echo ready; (sleep 30) & exit 0")), 10);
        QCOMPARE(done.exit_code, 0);
        QCOMPARE(done.stdout_text, QStringLiteral("ready\n"));
        QVERIFY2(timer.elapsed() < velmora::testing::scaled_ms_below(2000, 9000), qPrintable(QString::number(timer.elapsed())));
    }

    // --- stop and suspension ----------------------------------------------

    void stop_kills_a_child_that_ignores_terminate() {
        // The word go is printed after the trap is set. Waiting for it makes sure that SIGTERM
        // does not arrive while the shell would still die from it.
        auto child = ChildProcess::start(sh(QStringLiteral("trap '' TERM; echo go; while :; do sleep 0.05; done")));
        QVERIFY(wait_until([&] { child->collect(20); return child->stdout_bytes().contains("go"); }));
        QElapsedTimer timer;
        timer.start();
        stop_process(child, 0.3);
        // The stop has to wait out the grace of 0.3 s before it kills; 50 ms are allowed for timer
        // inaccuracy.
        QVERIFY(timer.elapsed() >= 250);
        QVERIFY(timer.elapsed() < velmora::testing::scaled_ms(2000));
        QCOMPARE(child->poll(), std::optional<int>(-SIGKILL));
        // Further stops and signals to a reaped child are harmless no-ops.
        stop_process(child, 0.3);
        QVERIFY(!child->terminate());
        QVERIFY(!child->kill());
    }

    void suspension_stops_and_continues_the_group() {
        auto child = ChildProcess::start(sh(QStringLiteral("sleep 30 & echo $!; wait")));
        // The line end shows that the whole number has arrived. Without that check a partial read
        // could turn pid 4711 into 47.
        QVERIFY(wait_until([&] { child->collect(20); return child->stdout_bytes().endsWith("\n"); }));
        const qint64 grandchild = child->stdout_bytes().trimmed().toLongLong();
        QVERIFY(grandchild > 0);

        QVERIFY(_set_process_suspended(child, true));
        // Both processes must reach 'T', which shows that the signal went to the group and not
        // just to the shell. After continuing, both sleep again in 'S': the shell in wait, the
        // other in its timer.
        QVERIFY(wait_until([&] { return stability_process_state(child->pid()) == 'T' && stability_process_state(grandchild) == 'T'; }));
        QVERIFY(_set_process_suspended(child, false));
        QVERIFY(wait_until([&] { return stability_process_state(child->pid()) == 'S' && stability_process_state(grandchild) == 'S'; }));

        // A suspended child still ends on a stop (terminate also continues it).
        QVERIFY(_set_process_suspended(child, true));
        QVERIFY(wait_until([&] { return stability_process_state(child->pid()) == 'T'; }));
        QElapsedTimer timer;
        timer.start();
        // The grace is long, so that a stop that waits it out shows however
        // busy the machine is.
        stop_process(child, 30.0);
        QVERIFY(timer.elapsed() < velmora::testing::scaled_ms_below(1000, 20000));
        QVERIFY(child->poll().has_value());
        QVERIFY(wait_until([&] { return !process_running(grandchild); }));
    }

    void suspension_of_an_ended_or_missing_process_fails() {
        QVERIFY(!_set_process_suspended(static_cast<ChildProcess *>(nullptr), true));
        auto child = ChildProcess::start({QStringLiteral("true")});
        QVERIFY(child->wait(5));
        QVERIFY(!_set_process_suspended(child, true));
        QVERIFY(!_set_process_suspended(child, false));
        // Ended but not yet reaped: still reported as ended.
        auto quick = ChildProcess::start({QStringLiteral("true")});
        // Reading the state from /proc does not reap the child, so it stays a zombie. A signal
        // sent to a zombie succeeds on Linux, which means that the result of sending it cannot
        // tell that the process has ended.
        QVERIFY(wait_until([&] { return stability_process_state(quick->pid()) == 'Z'; }));
        QVERIFY(!_set_process_suspended(quick, true));
        // The refused suspension must not lose the exit status; poll still delivers it.
        QCOMPARE(quick->poll(), std::optional<int>(0));
    }

    void dropping_a_handle_ends_and_reaps_its_child() {
        qint64 pid = 0;
        {
            auto child = ChildProcess::start({QStringLiteral("sleep"), QStringLiteral("30")});
            pid = child->pid();
            QVERIFY(process_running(pid));
        }
        // Zero means that the process entry is gone altogether, a stricter demand than
        // process_running, which would accept a zombie. There is no waiting here, so the handle
        // must have reaped the child before its scope was left.
        QCOMPARE(stability_process_state(pid), char(0));
    }

    // --- retrying file operations -----------------------------------------

    void backoff_schedule_data() {
        // Each delay is 1.7 times the one before, limited by the cap: 0.417605 grows to 0.7099285,
        // which the cap of 0.5 cuts and the cap of 0.75 lets through. No sleep follows the last
        // try, so 8 attempts give 7 sleeps.
        QTest::addColumn<int>("attempts");
        QTest::addColumn<double>("cap");
        QTest::addColumn<QList<double>>("sleeps");
        QTest::newRow("delete defaults")
            << 8 << 0.5 << QList<double>{0.05, 0.085, 0.1445, 0.24565, 0.417605, 0.5, 0.5};
        QTest::newRow("replace defaults")
            << 10 << 0.75 << QList<double>{0.05, 0.085, 0.1445, 0.24565, 0.417605, 0.709929, 0.75, 0.75, 0.75};
        QTest::newRow("two tries sleep once") << 2 << 0.5 << QList<double>{0.05};
        QTest::newRow("zero tries still try once") << 0 << 0.5 << QList<double>{};
    }
    void backoff_schedule() {
        QFETCH(int, attempts);
        QFETCH(double, cap);
        QFETCH(QList<double>, sleeps);
        QList<double> slept;
        int tries = 0;
        int last = 0;
        // The operation reports an errno value, with 0 for success. The sleeper only records the
        // delays, so the whole schedule runs without waiting.
        QVERIFY(!_retry_with_backoff([&] { ++tries; return EBUSY; }, attempts, 0.05, cap,
                                     [&](double s) { slept << s; }, &last));
        QCOMPARE(tries, std::max(1, attempts));
        QCOMPARE(last, EBUSY);
        QCOMPARE(slept.size(), sleeps.size());
        // The tolerance also covers the table's rounding: 0.7099285 is listed as 0.709929, a
        // difference of 0.0000005.
        for (int i = 0; i < sleeps.size(); ++i) QVERIFY2(qAbs(slept[i] - sleeps[i]) < 1e-6, qPrintable(QString::number(slept[i])));
    }

    void backoff_edge_rules() {
        QList<double> slept;
        const Sleeper record = [&](double s) { slept << s; };
        // A zero first delay grows to the 0.01 floor.
        QVERIFY(!_retry_with_backoff([] { return EACCES; }, 3, 0.0, 0.5, record));
        // The floor applies to the grown delay only; the first sleep is still made with the 0 that
        // was asked for.
        QCOMPARE(slept, (QList<double>{0.0, 0.01}));
        // A negative first delay counts as 0.
        slept.clear();
        QVERIFY(!_retry_with_backoff([] { return EPERM; }, 2, -1.0, 0.5, record));
        QCOMPARE(slept, QList<double>{0.0});
        // Success after a transient failure.
        slept.clear();
        int tries = 0;
        // The first two calls return ETXTBSY and the third returns 0, so two sleeps lie between
        // three tries.
        QVERIFY(_retry_with_backoff([&] { return ++tries < 3 ? ETXTBSY : 0; }, 8, 0.05, 0.5, record));
        QCOMPARE(tries, 3);
        QCOMPARE(slept.size(), 2);
        // Any other failure ends at once.
        slept.clear();
        tries = 0;
        // EROFS is not among the codes that are retried, unlike EBUSY, EACCES, EPERM and ETXTBSY
        // in the cases above.
        QVERIFY(!_retry_with_backoff([&] { ++tries; return EROFS; }, 8, 0.05, 0.5, record));
        QCOMPARE(tries, 1);
        QVERIFY(slept.isEmpty());
    }

    void safe_unlink_cases() {
        QList<double> slept;
        const Sleeper record = [&](double s) { slept << s; };
        // Missing: deleted, no sleep.
        QVERIFY(safe_unlink(path(QStringLiteral("never-there")), 8, 0.05, record));
        QVERIFY(slept.isEmpty());
        // Present: deleted.
        const QString file = path(QStringLiteral("to-delete.bin"));
        write_file(file, "x");
        QVERIFY(safe_unlink(file, 8, 0.05, record));
        QVERIFY(!QFile::exists(file));
        QVERIFY(slept.isEmpty());
        // A folder is not a transient failure: false at once.
        QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("a-folder")));
        // On Linux, unlink answers EISDIR for a folder, which waiting cannot change.
        QVERIFY(!safe_unlink(path(QStringLiteral("a-folder")), 8, 0.05, record));
        QVERIFY(slept.isEmpty());
        // A file the system refuses to delete stays: two tries sleep once.
        QVERIFY(!safe_unlink(QStringLiteral("/proc/version"), 2, 0.05, record));
        QCOMPARE(slept, QList<double>{0.05});
        QVERIFY(QFile::exists(QStringLiteral("/proc/version")));
    }

    void replace_with_retry_cases() {
        QList<double> slept;
        const Sleeper record = [&](double s) { slept << s; };
        const QString source = path(QStringLiteral("replace-src.tmp"));
        const QString destination = path(QStringLiteral("replace-dst.bin"));
        write_file(source, "new");
        write_file(destination, "old");
        QVERIFY(replace_with_retry(source, destination, 10, 0.05, record));
        QVERIFY(!QFile::exists(source));
        QFile read(destination);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), QByteArray("new"));
        QVERIFY(slept.isEmpty());
        // A missing source is no permission failure: false at once.
        QVERIFY(!replace_with_retry(path(QStringLiteral("missing-src")), destination, 10, 0.05, record));
        QVERIFY(slept.isEmpty());
        // A replace across file systems cannot succeed by waiting: false at
        // once, the source left where it is.
        write_file(source, "again");
        QVERIFY(!replace_with_retry(source, QStringLiteral("/proc/velmora-replace"), 10, 0.05, record));
        QVERIFY(QFile::exists(source));
        QVERIFY(slept.isEmpty());
    }

    // --- stale partial proxies --------------------------------------------

    void stale_proxy_parts_age_rule() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        struct Entry {
            const char *name;
            double age;
            bool removed;
        };
        // The ages 899 and 901 enclose the default age limit. The 5000 second rows are old enough,
        // so their names alone decide: a number after "part" and an empty stem match, while
        // another extension, capital letters or a missing "part" do not.
        const Entry entries[] = {
            {"young.part.mp4", 899, false},     {"old.part.mp4", 901, true},
            {".hidden.part1.mp4", 901, true},   {"numbered.part2.mp4", 901, true},
            {"finished.mp4", 5000, false},      {"other.part.mov", 5000, false},
            {".part.mp4", 5000, true},          {"UPPER.PART.MP4", 5000, false},
            {".young.part.mp4", 100, false},
        };
        for (const Entry &entry : entries) {
            const QString file = folder.filePath(QString::fromLatin1(entry.name));
            write_file(file, "p");
            set_age(file, entry.age);
        }
        // An old partial file one level down shows that the cleanup does not descend into
        // subfolders.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("nested")));
        const QString nested = folder.filePath(QStringLiteral("nested/deep.part.mp4"));
        write_file(nested, "p");
        set_age(nested, 5000);

        QCOMPARE(cleanup_stale_proxy_parts(folder.path()), 4);
        for (const Entry &entry : entries) {
            QCOMPARE(QFile::exists(folder.filePath(QString::fromLatin1(entry.name))), !entry.removed);
        }
        QVERIFY(QFile::exists(nested));
        // A zero age takes every partial file; a missing folder gives 0.
        QCOMPARE(cleanup_stale_proxy_parts(folder.path(), 0.0), 2);
        QCOMPARE(cleanup_stale_proxy_parts(folder.filePath(QStringLiteral("missing"))), 0);
    }

    // --- readability check ------------------------------------------------

    void validate_media_file_cases() {
        QCOMPARE(validate_media_file(video_, ffprobe_, 5.0 * velmora::testing::time_scale()), std::make_pair(true, QString()));
        QCOMPARE(validate_media_file(path(QStringLiteral("missing.mp4")), ffprobe_),
                 std::make_pair(false, QStringLiteral("file does not exist")));
        QCOMPARE(validate_media_file(dir_.path(), ffprobe_), std::make_pair(false, QStringLiteral("file does not exist")));
        QCOMPARE(validate_media_file(audio_only_, ffprobe_, 5.0 * velmora::testing::time_scale()),
                 std::make_pair(false, QStringLiteral("no readable video stream")));
        QCOMPARE(validate_media_file(video_, QString()), std::make_pair(false, QStringLiteral("ffprobe is unavailable")));
        QCOMPARE(validate_media_file(video_, path(QStringLiteral("no-ffprobe"))),
                 std::make_pair(false, QStringLiteral("ffprobe is unavailable")));

        // Too small: refused before any probe runs.
        const QString marker = path(QStringLiteral("probe-ran"));
        const QString spy = path(QStringLiteral("spy-ffprobe"));
        // The script leaves a marker file behind, so the test can tell whether the probe was
        // started at all, and it fails without printing anything.
        write_script(spy, "touch '" + QFile::encodeName(marker) + "'; exit 1");
        const QString small = path(QStringLiteral("small.mp4"));
        write_file(small, QByteArray(1023, 'x'));
        QCOMPARE(validate_media_file(small, spy), std::make_pair(false, QStringLiteral("file is too small (1023 bytes)")));
        QVERIFY(!QFile::exists(marker));
        // The fourth argument lowers the minimum size to 0, so the same file now reaches the
        // probe. As the script gives no output, the general message takes the place of an error
        // text.
        QCOMPARE(validate_media_file(small, spy, 5.0, 0).second, QStringLiteral("ffprobe rejected the file"));
        QVERIFY(QFile::exists(marker));

        // ffprobe's own complaint about a damaged file, tail of it.
        const QString garbage = path(QStringLiteral("garbage.mp4"));
        write_file(garbage, QByteArray(4096, '\x07'));
        const auto damaged = validate_media_file(garbage, ffprobe_, 5.0 * velmora::testing::time_scale());
        QVERIFY(!damaged.first);
        QVERIFY(!damaged.second.isEmpty());
        QVERIFY(damaged.second.size() <= 1200);

        const QString chatty = path(QStringLiteral("chatty-ffprobe"));
        write_script(chatty, "head -c 5000 /dev/zero | tr '\\0' e >&2; echo END >&2; exit 1");
        const auto long_error = validate_media_file(video_, chatty);
        // The output is trimmed before it is cut: 1197 letters and END make exactly 1200
        // characters. Cutting first would have spent one of them on the line end.
        QCOMPARE(long_error.second.size(), 1200);
        QVERIFY(long_error.second.endsWith(QStringLiteral("eeeEND")));

        const QString stdout_only = path(QStringLiteral("stdout-ffprobe"));
        // With nothing on the error stream, the message comes from standard output, without its
        // surrounding blanks.
        write_script(stdout_only, "echo '  said on stdout  '; exit 2");
        QCOMPARE(validate_media_file(video_, stdout_only).second, QStringLiteral("said on stdout"));

        const QString not_json = path(QStringLiteral("notjson-ffprobe"));
        write_script(not_json, "echo 'not json'");
        QVERIFY(validate_media_file(video_, not_json).second.startsWith(QStringLiteral("invalid ffprobe response: ")));

        const QString silent = path(QStringLiteral("silent-ffprobe"));
        // Success with empty output counts as a response without streams, not as an invalid one.
        write_script(silent, "exit 0");
        QCOMPARE(validate_media_file(video_, silent).second, QStringLiteral("no readable video stream"));

        const QString odd_size = path(QStringLiteral("oddsize-ffprobe"));
        // The first stream has a width that is no number and must be passed over without ending
        // the search. The second gives its width as the string "160", which is accepted like a
        // number.
        write_script(odd_size,
                     "echo '{\"streams\":[{\"codec_type\":\"video\",\"width\":\"wide\",\"height\":90},"
                     "{\"codec_type\":\"video\",\"width\":\"160\",\"height\":90}]}'");
        QCOMPARE(validate_media_file(video_, odd_size), std::make_pair(true, QString()));

        const QString slow = path(QStringLiteral("slow-ffprobe"));
        // exec replaces the shell with sleep, so the process that was started is itself the one
        // that hangs.
        write_script(slow, "exec sleep 30");
        QElapsedTimer timer;
        timer.start();
        // The requested 0.1 s is raised to a minimum of one second, and the time-out comes back as
        // a message rather than as an exception.
        QVERIFY(validate_media_file(video_, slow, 0.1).second.startsWith(QStringLiteral("ffprobe failed: ")));
        QVERIFY(timer.elapsed() >= 950);  // at least one second
        QVERIFY(timer.elapsed() < velmora::testing::scaled_ms_below(3000, 20000));
    }

    void validate_media_file_reads_unusual_names_as_files() {
        // A leading dash usually marks an option, and concat: is an FFmpeg protocol prefix. Both
        // copies have the content of the good clip, so nothing but the name could make the check
        // fail.
        for (const QString &name : {QStringLiteral("-foo.mp4"), QStringLiteral("concat:x.mp4")}) {
            const QString copy = path(name);
            QVERIFY(QFile::copy(video_, copy));
            QCOMPARE(validate_media_file(copy, ffprobe_, 5.0 * velmora::testing::time_scale()), std::make_pair(true, QString()));
        }
    }

    // --- completion stamp ---------------------------------------------------

    void completion_stamp() {
        QObject plain;
        QVERIFY(!worker_run_completed_at(&plain).has_value());
        const double before = monotonic_seconds();
        _mark_worker_run_completed(&plain);
        const auto stamp = worker_run_completed_at(&plain);
        QVERIFY(stamp.has_value());
        // The stamp lies between two readings of the same monotonic clock, so changes to the
        // system time cannot upset the comparison.
        QVERIFY(*stamp >= before && *stamp <= monotonic_seconds());
        QCOMPARE(plain.property(RUN_COMPLETED_PROPERTY).toDouble(), *stamp);

        StampedObject stamped;
        QVERIFY(!worker_run_completed_at(&stamped).has_value());
        _mark_worker_run_completed(&stamped);
        QVERIFY(worker_run_completed_at(&stamped).has_value());
        // An object with the stamp base keeps the time there, and the dynamic property used for
        // plain objects stays unset.
        QVERIFY(!stamped.property(RUN_COMPLETED_PROPERTY).isValid());
        // Marking a null object must simply return; the test passes by not crashing.
        _mark_worker_run_completed(nullptr);
        QCOMPARE(background_creation_flags(), 0);
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is defined in a source file rather than in a header.
QTEST_GUILESS_MAIN(TestStability)
#include "tst_stability.moc"
