// Log line format, hang thresholds and records, clean-up request merging.

#include "core/version_info.h"
#include "runtime/diagnostics_support.h"
#include "runtime/thread_stacks.h"

#include <QRegularExpression>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <thread>

using namespace velmora;

// Pins the exact text and timing rules of the runtime diagnostics helpers. The log, hang and
// clean-up cases feed fixed times and numbers to one helper and compare its full result. The stack
// and naming cases run a second std::thread, signal progress through atomics, and read plain data
// such as a captured stack only after that thread has finished writing it. Hang tracking and
// clean-up merging carry state between calls, so the order of the calls inside those cases
// matters.
class TestDiagnosticsSupport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void log_line_format() {
        // The 890 ms are there to be dropped: the line shows whole seconds, cut off at 07 and not
        // rounded up to 08.
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7, 890));
        QCOMPARE(performance_log_line(at, QStringLiteral("startup launch-mode=<direct>"), QStringLiteral("バージョン: X")),
                 QStringLiteral("[2026-03-04 05:06:07] startup launch-mode=<direct> | バージョン: X\n"));
    }

    void log_line_cannot_be_forged() {
        const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
        // A raw line break in either field would start a second line that reads like a genuine
        // record, so both the context and the state text carry one.
        const QString line = performance_log_line(
            at, QStringLiteral("open path=a\n[2026-01-01 00:00:00] forged\r"), QStringLiteral("s\nx"));
        // The one newline left is the terminator; those from the input have become a backslash and
        // a letter.
        QCOMPARE(line.count(u'\n'), 1);
        QVERIFY(line.endsWith(u'\n'));
        QVERIFY(!line.contains(u'\r'));
        QVERIFY(line.contains(QStringLiteral("path=a\\n[2026-01-01 00:00:00] forged\\r | s\\nx")));
    }

    void quoted_literal_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma") << "," << "','";
        QTest::newRow("default") << "<qt-default>" << "'<qt-default>'";
        QTest::newRow("single quote") << "it's" << "\"it's\"";
        // Single quotes are the normal wrapper. Text holding only a single quote switches to
        // double quotes, and text holding both kinds goes back to single quotes with the inner
        // single quote escaped.
        QTest::newRow("both quotes") << "a'b\"c" << "'a\\'b\"c'";
        QTest::newRow("backslash") << "C:\\x" << "'C:\\\\x'";
        QTest::newRow("controls") << "a\nb\tc\x01" << "'a\\nb\\tc\\x01'";
        QTest::newRow("empty") << "" << "''";
    }
    void quoted_literal() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // The namespace is spelled out because this slot has the same name and would hide the
        // function inside the class.
        QCOMPARE(velmora::quoted_literal(text), expected);
    }

    void hang_thresholds_for_a_35_second_block() {
        HangThresholdTracker tracker(100.0);
        QList<double> dumped;
        // Steps of 0.5 are exact in binary, so the gaps land precisely on 2, 10 and 30. The last
        // gap is 35 s, and the many polls in between add nothing because a threshold is reported
        // once per block.
        for (double t = 100.5; t <= 135.0; t += 0.5) dumped << tracker.observe(100.0, t).second;
        QCOMPARE(dumped, (QList<double>{2.0, 10.0, 30.0}));
        // The heartbeat resumes, then a new block dumps again from 2 s.
        QVERIFY(tracker.observe(135.2, 135.5).second.isEmpty());
        // The newer heartbeat value is what arms the thresholds again: 137.2 - 135.2 reaches 2 s.
        // At 139.0 the gap is 3.8 s, with 2 already reported and 10 not yet reached.
        QCOMPARE(tracker.observe(135.2, 137.2).second, (QList<double>{2.0}));
        QVERIFY(tracker.observe(135.2, 139.0).second.isEmpty());
    }

    void hang_threshold_boundaries() {
        HangThresholdTracker tracker(0.0);
        // The pair holds the gap in seconds first, then the thresholds newly reached by this call.
        auto [gap, due] = tracker.observe(0.0, 1.99);
        QVERIFY(due.isEmpty());
        QCOMPARE(gap, 1.99);
        // A threshold counts as reached when the gap equals it.
        QCOMPARE(tracker.observe(0.0, 2.0).second, (QList<double>{2.0}));
        // A long jump reaches several thresholds in one pass, ascending.
        QCOMPARE(tracker.observe(0.0, 125.0).second, (QList<double>{10.0, 30.0, 120.0}));
        // With 120 already reported, even a gap of 500 s brings up no further threshold for the
        // same block.
        QVERIFY(tracker.observe(0.0, 500.0).second.isEmpty());
        // A heartbeat in the future never gives a negative gap.
        HangThresholdTracker ahead(10.0);
        QCOMPARE(ahead.observe(10.0, 5.0).first, 0.0);
    }

    void hang_record_text() {
        const QDateTime at(QDate(2026, 1, 2), QTime(3, 4, 5));
        ThreadStack gui{7, QStringLiteral("velmora"), {QStringLiteral("main"), QStringLiteral("exec")}, true};
        ThreadStack other{9, QStringLiteral("velmora-ui-watchdog"), {QStringLiteral("loop")}, true};
        ThreadStack nameless{11, QString(), {QStringLiteral("f")}, true};
        ThreadStack stackless{12, QStringLiteral("idle"), {}, false};
        // The GUI thread is deliberately not first in the list, so the order checked below has to
        // come from the record builder.
        const QList<ThreadStack> threads{other, gui, nameless, stackless};

        // At 2 s the record holds only the GUI thread's stack, although four threads are passed
        // in. The gap is printed with two decimals, 2.345 as 2.35, and the threshold without any.
        const QString early = ui_hang_record_text(at, false, 2.345, 2.0, 7, QStringLiteral("idle"), QStringLiteral("-"),
                                                  APP_NAME, threads);
        QCOMPARE(early, QStringLiteral("[2026-01-02 03:04:05] ui-hang-stack gap=2.35s threshold=2s ui_thread=7 "
                                       "phase=idle step=- | ") +
                            APP_NAME + QStringLiteral("\n  --- thread 7 velmora ---\n  main\n  exec\n"));

        // The true flag changes the tag to shutdown-hang-stack. An empty phase is shown as a dash,
        // and the newline in the step is escaped to keep the header on one line.
        const QString late = ui_hang_record_text(at, true, 10.0, 10.0, 7, QString(), QStringLiteral("detach\nx"),
                                                 APP_NAME, threads);
        QVERIFY(late.startsWith(QStringLiteral("[2026-01-02 03:04:05] shutdown-hang-stack gap=10.00s threshold=10s "
                                               "ui_thread=7 phase=- step=detach\\nx | ")));
        // GUI thread first, then the others in listing order; stackless skipped.
        const qsizetype gui_at = late.indexOf(QStringLiteral("--- thread 7 velmora ---"));
        const qsizetype other_at = late.indexOf(QStringLiteral("--- thread 9 velmora-ui-watchdog ---"));
        const qsizetype nameless_at = late.indexOf(QStringLiteral("--- thread 11 unknown ---"));
        // indexOf gives -1 for a missing heading, so this chain proves presence as well as order.
        QVERIFY(gui_at > 0 && other_at > gui_at && nameless_at > other_at);
        QVERIFY(!late.contains(QStringLiteral("thread 12")));
    }

    void gui_thread_stack_is_taken_by_signal() {
        install_thread_stack_probe();
        // The id has to be read here, on the thread to be captured, because the helper would get
        // its own.
        const qint64 main_id = current_thread_id();
        QList<ThreadStack> stacks;
        std::atomic<bool> done{false};
        std::thread helper([&] {
            name_current_thread(QStringLiteral("velmora-ui-wdog"), QStringLiteral("velmora-ui-watchdog"));
            // The helper asks for the stack while the test thread sits in the sleep loop below, so
            // the target is alive and able to take the signal for up to 2 s.
            stacks = capture_thread_stacks(main_id, 2.0);
            done = true;
        });
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        helper.join();
        QVERIFY(!stacks.isEmpty());
        QCOMPARE(stacks.first().id, main_id);
        QVERIFY(stacks.first().lines.size() > 2);
        QVERIFY(!stacks.first().lines.first().contains(QStringLiteral("not taken")));
    }

    void unanswered_probe_is_reported_not_waited_for() {
        install_thread_stack_probe();
        std::atomic<qint64> id{0};
        std::atomic<bool> stop{false}, unblock{false};
        std::thread deaf([&] {
            sigset_t set;
            sigemptyset(&set);
            sigaddset(&set, SIGUSR2);
            // The mask is set before the id is published. Once the main thread sees a nonzero id,
            // the signal is certain to be blocked.
            pthread_sigmask(SIG_BLOCK, &set, nullptr);
            id = current_thread_id();
            while (!unblock) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The late signal is delivered now and must change nothing.
            pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
            while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        while (!id) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The probe gets 50 ms to be answered. The blocked thread cannot answer, so its entry
        // keeps the id and carries a placeholder line instead of frames.
        const QList<ThreadStack> stacks = capture_thread_stacks(id, 0.05);
        QCOMPARE(stacks.first().id, id.load());
        QCOMPARE(stacks.first().lines, QStringList{QStringLiteral("(call stack not taken)")});
        unblock = true;
        // Gives the unblocked thread time to take the pending signal before the next request
        // starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // A later request to another thread is answered normally.
        const qint64 main_id = current_thread_id();
        QList<ThreadStack> again;
        std::atomic<bool> done{false};
        std::thread helper([&] {
            again = capture_thread_stacks(main_id, 2.0);
            done = true;
        });
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        helper.join();
        // The formerly deaf thread is kept alive until here, so its late answer and the new
        // request can meet in one process.
        stop = true;
        deaf.join();
        QVERIFY(!again.first().lines.first().contains(QStringLiteral("not taken")));
    }

    void thread_names_keep_the_full_name() {
        std::atomic<bool> named{false}, stop{false};
        std::atomic<qint64> id{0};
        std::thread t([&] {
            // Linux keeps at most 15 bytes of a thread name. The short form is exactly 15 long,
            // while the full one has 19 and must be remembered elsewhere.
            name_current_thread(QStringLiteral("velmora-ui-wdog"), QStringLiteral("velmora-ui-watchdog"));
            id = current_thread_id();
            named = true;
            while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        });
        while (!named) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        QString found;
        for (const auto &[tid, name] : list_process_threads())
            if (tid == id) found = name;
        QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id.load()));
        QVERIFY(comm.open(QIODevice::ReadOnly));
        const QString system_name = QString::fromUtf8(comm.readAll()).trimmed();
        // The thread may end only now, since both the thread listing and its /proc entry were read
        // while it was running.
        stop = true;
        t.join();
        QCOMPARE(found, QStringLiteral("velmora-ui-watchdog"));
        QCOMPARE(system_name, QStringLiteral("velmora-ui-wdog"));
    }

    void memory_cleanup_requests_merge() {
        QString reason;
        bool full = false;
        // The pending reason and full flag belong to the caller and are updated in place; the
        // return value is the delay in milliseconds, 650 when none is given.
        QCOMPARE(merge_memory_cleanup_request(reason, full, QStringLiteral("cut-clips"), false), 650);
        QCOMPARE(merge_memory_cleanup_request(reason, full, QStringLiteral("history-restore"), true), 650);
        QCOMPARE(merge_memory_cleanup_request(reason, full, QStringLiteral("delete-clips"), false, 2800), 2800);
        // An empty reason is stored as "idle" and replaces the earlier one, so the latest request
        // names the run.
        QCOMPARE(merge_memory_cleanup_request(reason, full, QString(), false, 10), 250);  // at least 250 ms
        QCOMPARE(reason, QStringLiteral("idle"));
        QVERIFY(full);  // a full request stays full until the run
        const auto [taken_reason, taken_full] = take_memory_cleanup_request(reason, full);
        QCOMPARE(taken_reason, QStringLiteral("idle"));
        QVERIFY(taken_full);
        QVERIFY(!full);
        QVERIFY(reason.isEmpty());
        // Taking again with nothing pending still yields "idle" and not an empty reason.
        QCOMPARE(take_memory_cleanup_request(reason, full).first, QStringLiteral("idle"));
    }

    void worker_category_summary() {
        QCOMPARE(velmora::worker_category_summary({}), QStringLiteral("none"));
        // Equal names are counted together, and an empty name is counted as "worker".
        QCOMPARE(velmora::worker_category_summary({QStringLiteral("waveform"), QStringLiteral("probe"), QString(),
                                                   QStringLiteral("probe")}),
                 QStringLiteral("probe:2,waveform:1,worker:1"));
    }

    void thread_event_waits_and_wakes() {
        ThreadEvent event;
        QVERIFY(!event.wait_for(0.01));
        // set() may run before or during the wait below; either way the wait must return true,
        // because the event stays set until clear().
        std::thread t([&] { event.set(); });
        QVERIFY(event.wait_for(5.0));
        t.join();
        event.clear();
        QVERIFY(!event.is_set());
    }
};

QTEST_GUILESS_MAIN(TestDiagnosticsSupport)
#include "tst_diagnostics_support.moc"
