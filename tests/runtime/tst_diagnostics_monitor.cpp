// The diagnostics monitor on a fake host: log lines, the monitor pass, the
// heartbeat and hang watchdog, tick and operation metrics, the worker
// registry, the session end and the idle memory clean-up.  Time comes from
// a hand-driven clock; nothing waits on machine speed.

#include "runtime/buffered_log.h"
#include "support/fake_host_services.h"
#include "runtime/diagnostics_monitor.h"
#include "runtime/perceived_metrics.h"
#include "runtime/performance_monitor.h"

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

using namespace velmora;

namespace {

// A worker that runs until released.
class HeldWorker : public QThread {
public:
    // The semaphore starts with no tokens, so run() blocks until a test calls gate.release(). A
    // token released early is kept, which means the order of start() and release() cannot lose the
    // wake-up.
    QSemaphore gate;
    void run() override { gate.acquire(); }
    // QObject::receivers() is protected, so the count has to be exposed from inside the subclass.
    // It lets a test show that registering a worker twice leaves a single connection.
    int finished_receivers() const { return receivers(SIGNAL(finished())); }
};

// Queries answer from public fields that a test sets directly, and actions leave a count or a list
// entry behind. A test can therefore drive the monitor and see what it asked for without any real
// player, cache or window.
class FakeDiagnosticsHost : public DiagnosticsHost {
public:
    // Time in seconds, shared by every closure handed out below. It is atomic because the watchdog
    // thread reads it while the test moves it, and held by shared_ptr so a closure stays valid on
    // its own. Tests that pass 1000.0 as a start time rely on this initial value.
    std::shared_ptr<std::atomic<double>> clock = std::make_shared<std::atomic<double>>(1000.0);
    bool playing = false;
    qint64 position_ms = 0;
    int tick_interval_ms = 50;
    bool blocked = false;
    int prunes = 0;
    int shutdown_polls = 0;
    velmora::testing::FakeHostServices services;
    QString phase = QStringLiteral("idle");  // read by the watchdog only while set before it starts
    QStringList monitor_lines;
    PreviewPlayerCounts players;

    FakeDiagnosticsHost() {
        // The closure captures the pointer, not the host, so services.clock and clock_copy()
        // follow the same value and set_now() moves both at once.
        services.clock = [c = clock] { return c->load(); };
    }

    void set_now(double t) { clock->store(t); }
    std::function<double()> clock_copy() const override {
        return [c = clock] { return c->load(); };
    }
    // The two texts differ so that a test can tell which form was requested. The log checks expect
    // the plain "summary", the form for localized == false.
    QString performance_summary(bool localized) const override {
        return localized ? QStringLiteral("summary-localized") : QStringLiteral("summary");
    }
    QString runtime_text(bool) const override { return QStringLiteral("runtime-text"); }
    bool playback_active() const override { return playing; }
    qint64 playback_position_ms() const override { return position_ms; }
    int playback_tick_interval_ms() const override { return tick_interval_ms; }
    PreviewPlayerCounts preview_player_counts() const override { return players; }
    void show_monitor_line(const QString &text) override { monitor_lines << text; }
    bool idle_cleanup_blocked() const override { return blocked; }
    void prune_caches_for_idle_cleanup() override { ++prunes; }
    QString memory_cache_summary() const override { return QStringLiteral("cache wave=0"); }
    std::optional<double> worker_completed_at(QThread *worker) const override {
        bool ok = false;
        const double value = worker->property("_velmora_run_completed_at").toDouble(&ok);
        return ok ? std::optional<double>(value) : std::nullopt;
    }
    QString shutdown_phase() const override { return phase; }
    QString shutdown_player_step() const override { return QStringLiteral("-"); }
    void poll_shutdown() override { ++shutdown_polls; }
};

}  // namespace

// Qt Test runs each private slot as a test, apart from init() and the _data functions that feed
// rows to the slot of the same name. Monitors are locals of a test while the host lives until the
// next init(), so a monitor is gone before its host is replaced.
class TestDiagnosticsMonitor : public QObject {
    Q_OBJECT

private:
    // One directory serves all tests of the run, so files left by one test are visible to the next
    // unless they are removed.
    QTemporaryDir dir_;
    std::unique_ptr<FakeDiagnosticsHost> host_;
    int heap_releases_ = 0;  // calls of the monitor's heap release made by make()

    // Builds a monitor on the current host_ with a counting stub for the heap release. Host values
    // that the constructor reads, such as the clock, must be set before this call.
    std::unique_ptr<DiagnosticsMonitor> make(bool enabled = true) {
        // The directory is shared between tests, so an old log would satisfy or spoil the text
        // searches and line counts of the next one.
        QFile::remove(log_path());
        DiagnosticsMonitor::Options options;
        options.log_directory = dir_.path();
        options.enabled = enabled;
        // The process's real heaps would answer whatever they hold.
        heap_releases_ = 0;
        // Returning 0 fixes the gc=0 part of the clean-up summary. The count shows whether a
        // clean-up went as far as releasing heap memory.
        options.release_heap_memory = [this] {
            ++heap_releases_;
            return std::int64_t(0);
        };
        return std::make_unique<DiagnosticsMonitor>(*host_, host_->services, options);
    }
    QString log_path() const { return dir_.filePath(QStringLiteral("performance.log")); }
    // Closes the writer first, so lines still buffered are in the file before it is read. The
    // monitor logs nothing through that writer afterwards, so call this once the actions under
    // test are done. With no writer left it reads the file as it stands, and a file that cannot be
    // opened gives an empty string.
    QString read_log(DiagnosticsMonitor &monitor) {
        if (auto *writer = monitor.log_writer()) writer->close(2.0);
        QFile file(log_path());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Takes the pending metric events out of the buffer. Tests also call it just to discard
    // earlier events, so that later size checks count their own events alone.
    static QStringList drain(DiagnosticsMonitor &monitor) { return monitor.metrics().drain_events(2000); }

private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. A fresh host keeps the
    // shutdown flag, the clock and the counters of one test out of the next.
    void init() { host_ = std::make_unique<FakeDiagnosticsHost>(); }

    void construction_stamps_the_clock_and_leaves_timers_idle() {
        // Set before make(), because the constructor takes its first heartbeat stamp from the
        // clock.
        host_->set_now(42.0);
        auto monitor = make();
        QCOMPARE(monitor->heartbeat_last(), 42.0);
        QVERIFY(monitor->log_writer());
        QVERIFY(!monitor->monitor_timer()->isActive());
        QVERIFY(!monitor->heartbeat_timer()->isActive());
        QVERIFY(!monitor->memory_cleanup_timer()->isActive());
        QCOMPARE(monitor->monitor_timer()->interval(), 2000);
        QCOMPARE(monitor->heartbeat_timer()->interval(), 50);
        QCOMPARE(monitor->memory_cleanup_timer()->interval(), 650);
        QVERIFY(monitor->memory_cleanup_timer()->isSingleShot());
        // Starting stamps the heartbeat again. Without that, the second between construction and
        // start would count as a gap in the first sample.
        host_->set_now(43.0);
        monitor->start_monitor();
        QVERIFY(monitor->monitor_timer()->isActive());
        QVERIFY(monitor->heartbeat_timer()->isActive());
        QCOMPARE(monitor->heartbeat_last(), 43.0);
    }

    // Lines carry the host's summary; a line break in the event cannot start
    // a forged line, and after the writer closes appends do nothing.
    void log_lines_cannot_be_forged() {
        auto monitor = make();
        // The event holds a real CR and LF followed by text shaped like a line prefix. The log
        // must show them as the visible characters \r\n within one line, with the host summary
        // still at the end.
        monitor->append_log(QStringLiteral("open path=/x/a\r\n[2026-01-01 00:00:00] forged"));
        const QString log = read_log(*monitor);
        QVERIFY2(log.contains(QStringLiteral("] open path=/x/a\\r\\n[2026-01-01 00:00:00] forged | summary\n")),
                 qPrintable(log));
        QVERIFY(!log.contains(QStringLiteral("\n[2026-01-01 00:00:00] forged")));
        monitor->close_log_writer();
        QVERIFY(!monitor->log_writer());
        // The writer is already gone here, so read_log() just reads the file. The append must
        // neither crash nor reopen the log.
        monitor->append_log(QStringLiteral("after-close"));
        QVERIFY(!read_log(*monitor).contains(QStringLiteral("after-close")));
    }

    // Runs four monitor passes at chosen times. The sampler has its own wall and CPU sources,
    // separate from the host clock, so each pass sees exactly the values set just before it.
    void monitor_pass() {
        auto monitor = make();
        ProcessPerformanceSampler::Sources sources;
        // The lambdas and the test share these values, so a later assignment through the pointer
        // is what the sampler reads next.
        auto wall = std::make_shared<double>(500.0);
        auto cpu = std::make_shared<double>(0.0);
        sources.monotonic = [wall] { return *wall; };
        sources.cpu_seconds = [cpu] { return *cpu; };
        sources.rss_bytes = [] { return std::int64_t(300) * 1048576; };
        sources.processors = 2;
        monitor->set_sampler(std::make_shared<ProcessPerformanceSampler>(sources));
        // Both log marks start at 500, the sampler's first time. The pass at 502 is then too early
        // for a window line or a runtime line and only updates the monitor text and flushes the
        // events.
        monitor->set_log_marks(500.0, 500.0);
        host_->players = {3, 2, 5};
        drain(*monitor);
        // Ticks of 10 and 30 ms appear in the monitor line as "Tick 20.0/30.0ms", the average
        // first.
        monitor->record_playback_tick(10.0);
        monitor->record_playback_tick(30.0);
        // The minimum of 0.0 lets the 12 ms operation through whatever its length. It waits in the
        // event buffer until the next pass writes it to the log as a metrics-events line.
        monitor->metrics().record_operation(QStringLiteral("cut-clips"), 12.0, QStringLiteral("n=1"), 0.0);

        *wall = 502.0;
        *cpu = 1.0;  // 1 s of CPU in 2 s on 2 processors: 25 %
        monitor->update_monitor();
        QCOMPARE(host_->monitor_lines, QStringList{QStringLiteral("CPU 25.0% | RAM 300MB | Tick 20.0/30.0ms | Player 3/2/5")});

        *wall = 510.0;  // 10 s after the last window line; not playing: no runtime line
        monitor->update_monitor();
        host_->playing = true;
        *wall = 519.0;  // playing, but only 9 s since the last window line
        monitor->update_monitor();
        *wall = 520.5;
        // 10.5 s after the window line at 510, so a second one is due. The runtime line was
        // written at 519, only 1.5 s earlier, so it is not repeated.
        monitor->update_monitor();
        const QString log = read_log(*monitor);
        QVERIFY2(log.contains(QStringLiteral("] metrics-events | at=")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral(" cut-clips duration=12.00ms n=1 | summary")));
        QCOMPARE(log.count(QStringLiteral("] metrics-window cpu=")), 2);  // at 510 and 520.5
        // The CPU source stays at 1.0 after the first pass, so later passes see no CPU time used
        // and report 0.00%. The memory source gives 300 * 1048576 bytes, shown as 300.0MB.
        QVERIFY(log.contains(QStringLiteral("] metrics-window cpu=0.00% rss=300.0MB | qml-frame n=0")));
        QCOMPARE(log.count(QStringLiteral("] runtime cpu=")), 1);  // at 519 only
        QVERIFY(log.contains(QStringLiteral("] runtime cpu=0.00% rss=300.0MB | runtime-text | summary")));
    }

    void disabled_monitor_records_nothing() {
        auto monitor = make(false);
        monitor->start_monitor();
        monitor->start_watchdog();
        QVERIFY(!monitor->monitor_timer()->isActive());
        QVERIFY(!monitor->heartbeat_timer()->isActive());
        QVERIFY(!monitor->watchdog_running());
        host_->set_now(1000.5);
        // The elapsed time is still returned when nothing is recorded: (1000.5 - 1000.0) s is 500
        // ms. Callers can use the result without asking whether monitoring is on.
        QCOMPARE(monitor->record_operation_metric(QStringLiteral("paste-total"), 1000.0, {}, 0.0), 500.0);
        monitor->record_playback_tick(80.0);
        monitor->record_preview_seek(80.0);
        QCOMPARE(monitor->tick_total(), 0);
        QVERIFY(monitor->seek_samples_ms().isEmpty());
        monitor->update_monitor();
        QVERIFY(host_->monitor_lines.isEmpty());
        QVERIFY(drain(*monitor).isEmpty());
        // The clean-up still runs but writes no line.
        monitor->schedule_memory_cleanup(QStringLiteral("cut-clips"));
        // Called directly instead of waiting for the 650 ms timer.
        monitor->run_idle_memory_cleanup();
        QVERIFY(monitor->memory_cleanup_last_summary().startsWith(QStringLiteral("cut-clips: cache wave=0")));
        QVERIFY(!read_log(*monitor).contains(QStringLiteral("memory-cleanup")));
    }

    // Each row is a gap between two heartbeats and the event it must cause; an empty name means
    // none. Both limits are inclusive: 120 ms is already a stall and 500 ms already a freeze.
    void heartbeat_thresholds_data() {
        QTest::addColumn<double>("gap_ms");
        QTest::addColumn<QString>("event");
        QTest::newRow("119.9 ms") << 119.9 << QString();
        QTest::newRow("120 ms") << 120.0 << "ui-stall";
        QTest::newRow("499 ms") << 499.0 << "ui-stall";
        QTest::newRow("500 ms") << 500.0 << "ui-freeze";
    }
    void heartbeat_thresholds() {
        QFETCH(double, gap_ms);
        QFETCH(QString, event);
        auto monitor = make();
        host_->playing = true;
        host_->position_ms = 1234;
        drain(*monitor);
        // Replaces the stamp from construction, so the gap seen by the sample is exactly the row's
        // value. For 120 ms the clock goes from 64.0 to 64.12.
        monitor->set_heartbeat_last(64.0);
        host_->set_now(64.0 + gap_ms / 1000.0);
        monitor->sample_heartbeat();
        // The sample moves the stamp forward whether or not it reported an event. Otherwise one
        // stall would be measured again, and longer, at the next sample.
        QCOMPARE(monitor->heartbeat_last(), 64.0 + gap_ms / 1000.0);
        const QStringList events = drain(*monitor);
        if (event.isEmpty()) {
            QVERIFY2(events.isEmpty(), qPrintable(events.join(";")));
        } else {
            QCOMPARE(events.size(), 1);
            // The leading space and the trailing " duration=" pin the whole event name, so a
            // longer name that merely contains it would not match.
            QVERIFY2(events.first().contains(u' ' + event + QStringLiteral(" duration=")), qPrintable(events.first()));
        }
    }

    // The watchdog compares the heartbeat with its copy of the host clock,
    // dumps each threshold once per stall and reads the shutdown phase from
    // the host.
    void watchdog_dumps_each_threshold_once() {
        auto monitor = make();
        // Reads the file while the writer is still open. read_log() would close the writer, and
        // the watchdog has more to write.
        const auto log_text = [&] {
            QFile f(log_path());
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
        };
        // A heartbeat at 100.0 and a clock at 102.5 give a gap of 2.50 s, past the 2 s threshold
        // but well short of 10 s, so just the first dump is due.
        monitor->set_heartbeat_last(100.0);
        host_->set_now(102.5);
        // With this flag set the dump is headed shutdown-hang-stack and carries the host's phase
        // and step. Flag and phase are both in place before the thread starts.
        host_->services.shutting_down.store(true);
        host_->phase = QStringLiteral("workers");
        monitor->start_watchdog();
        QVERIFY(monitor->watchdog_running());
        // The watchdog runs on a real thread, so the test polls for its output. The 5000 ms is
        // only an upper limit; the gap itself comes from the hand-driven clock.
        QTRY_VERIFY_WITH_TIMEOUT(log_text().contains(QStringLiteral("threshold=2s")), 5000);
        const QString header = QStringLiteral("shutdown-hang-stack gap=2.50s threshold=2s ui_thread=") +
                               QString::number(monitor->ui_thread_ident()) + QStringLiteral(" phase=workers step=- | ");
        QVERIFY2(log_text().contains(header), qPrintable(log_text()));
        // The heartbeat has not moved, so the gap is now 11 s and crosses the 10 s threshold
        // within the same stall. The 2 s dump must not come a second time, which the count below
        // checks.
        host_->set_now(111.0);
        QTRY_VERIFY_WITH_TIMEOUT(log_text().contains(QStringLiteral("threshold=10s")), 5000);
        QVERIFY(log_text().contains(QStringLiteral(" velmora-ui-watchdog ---")));
        QCOMPARE(log_text().count(QStringLiteral("threshold=2s")), 1);
        monitor->stop_watchdog();
        QVERIFY(!monitor->watchdog_running());
    }

    // The hang dump goes to the log like every other line: the file is
    // private, and a link planted under its name is never written through.
    void hang_dump_is_private_and_never_through_a_link() {
        auto monitor = make();
        // With the writer closed and the file removed, write_hang_stack() is what creates the
        // file, so the permissions checked below are its own doing. It also shows that the dump
        // does not need the writer.
        monitor->close_log_writer();
        QFile::remove(log_path());
        monitor->write_hang_stack(2.5, 2.0);
        QVERIFY(QFileInfo(log_path()).size() > 0);
        // Masks out the group and other bits for reading and writing and expects none of them. The
        // owner's bits are left open.
        QCOMPARE(QFileInfo(log_path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                        QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        // QFile::link() fails if its name is taken, so the first dump has to go before the link is
        // made.
        QFile::remove(log_path());
        const QString victim = dir_.filePath(QStringLiteral("victim.txt"));
        {
            QFile file(victim);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("untouched");
        }
        QVERIFY(QFile::link(victim, log_path()));
        // The log path now leads to another file. The unchanged content read back below proves
        // that the dump neither appended to that file nor truncated it.
        monitor->write_hang_stack(2.5, 2.0);
        QFile file(victim);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("untouched"));
        QFile::remove(log_path());
    }

    // At an interval of 50 ms a tick of 75 ms is still on time and 76 ms is late. The same 76 ms
    // is on time at 60 ms, so the limit grows with the interval the host reports.
    void playback_tick_lateness_data() {
        QTest::addColumn<int>("interval");
        QTest::addColumn<double>("elapsed");
        QTest::addColumn<int>("late");
        QTest::newRow("75 ms of 50") << 50 << 75.0 << 0;
        QTest::newRow("76 ms of 50") << 50 << 76.0 << 1;
        QTest::newRow("76 ms of 60") << 60 << 76.0 << 0;
        QTest::newRow("negative") << 50 << -3.0 << 0;
    }
    void playback_tick_lateness() {
        QFETCH(int, interval);
        QFETCH(double, elapsed);
        QFETCH(int, late);
        auto monitor = make();
        host_->tick_interval_ms = interval;
        monitor->record_playback_tick(elapsed);
        QCOMPARE(monitor->late_ticks(), qint64(late));
        QCOMPARE(monitor->tick_total(), 1);
        // A negative duration is stored as 0.0, so it cannot pull the average down; it still
        // counts as a tick.
        QCOMPARE(monitor->tick_samples_ms(), QList<double>{std::max(0.0, elapsed)});
        // The first tick plus 700 more make 701 in total, while the sample list stops at 600. The
        // total keeps counting after old samples are dropped.
        for (int i = 0; i < 700; ++i) monitor->record_playback_tick(1.0);
        QCOMPARE(monitor->tick_samples_ms().size(), 600);
        QCOMPARE(monitor->tick_total(), 701);
        // Seeks have a shorter list: of 130 samples 120 stay. All are 2.0 ms, so the average does
        // not depend on which ones were dropped.
        for (int i = 0; i < 130; ++i) monitor->record_preview_seek(2.0);
        QCOMPARE(monitor->seek_samples_ms().size(), 120);
        QCOMPARE(monitor->seek_text(), QStringLiteral("seek avg=2.00ms"));
    }

    void operation_metric() {
        auto monitor = make();
        drain(*monitor);
        // 8 ms after the start passed below, right at the minimum of 8.0, and the event must still
        // be recorded. Subtracting such clock values leaves a rounding error, hence the tolerance
        // in the check.
        host_->set_now(1000.008);
        const double elapsed =
            monitor->record_operation_metric(QStringLiteral("paste-history"), 1000.0, QStringLiteral("clips=2"), 8.0);
        QVERIFY(qAbs(elapsed - 8.0) < 1e-6);
        const QStringList events = drain(*monitor);
        QCOMPARE(events.size(), 1);
        QVERIFY(events.first().contains(QStringLiteral(" paste-history duration=8.00ms clips=2")));
        host_->set_now(999.0);  // a clock reading before the start counts as 0
        QCOMPARE(monitor->record_operation_metric(QStringLiteral("x"), 1000.0), 0.0);
    }

    void worker_registration_and_release() {
        auto monitor = make();
        drain(*monitor);
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // registry has deleted a worker.
        QPointer<HeldWorker> probe = new HeldWorker;
        QPointer<HeldWorker> wave = new HeldWorker;
        monitor->mark_worker_started(probe, QStringLiteral("probe"), QStringLiteral("path=a.mp4"));
        monitor->mark_worker_started(probe, QStringLiteral("probe"), QStringLiteral("path=a.mp4"));  // one connection
        QCOMPARE(probe->finished_receivers(), 1);
        monitor->mark_worker_started(wave, QStringLiteral("waveform"));
        QCOMPARE(monitor->tracked_worker_count(), 2);
        QCOMPARE(monitor->active_worker_category_summary(), QStringLiteral("none"));  // not started yet
        probe->start();
        wave->start();
        QCOMPARE(monitor->active_worker_category_summary(), QStringLiteral("probe:1,waveform:1"));

        // The owner's finished slot runs after the registry's handler.
        QObject owner;
        QStringList order;
        // Connected after mark_worker_started(), so this slot is queued behind the registry's own.
        // It moves the clock to 1000.5 before recording, which stands for the time the signal took
        // to be handled.
        connect(probe, &QThread::finished, &owner, [&] {
            order << QStringLiteral("owner");
            host_->set_now(1000.5);
            monitor->record_worker_finished(probe, QStringLiteral("finished"));
        });
        // Stamped before the gate opens, so it is there when the worker finishes. Started at
        // 1000.0, completed at 1000.2 and handled at 1000.5: 200 ms of run, 300 ms of signal delay
        // and 500 ms in total.
        probe->setProperty("_velmora_run_completed_at", 1000.2);
        probe->gate.release();
        // The wait runs the event loop, which delivers the queued finished slots and any deferred
        // deletion. A plain check would run before either.
        QTRY_VERIFY(!probe);  // released by the registry and deleted
        QCOMPARE(order, QStringList{QStringLiteral("owner")});
        QCOMPARE(monitor->tracked_worker_count(), 1);
        QCOMPARE(monitor->active_worker_category_summary(), QStringLiteral("waveform:1"));

        const QStringList events = drain(*monitor);
        QCOMPARE(events.size(), 3);
        QVERIFY(events[0].contains(QStringLiteral(" worker-probe-run duration=200.00ms path=a.mp4 result=finished")));
        QVERIFY(events[1].contains(QStringLiteral(" worker-probe-signal-delay duration=300.00ms")));
        QVERIFY(events[2].contains(QStringLiteral(" worker-probe-total duration=500.00ms")));

        // Without a completion stamp only the total is recorded.
        host_->set_now(1001.0);
        wave->setProperty("_velmora_perf_started_at", 1000.0);
        // The worker is still blocked on its gate here. Recording the result writes the metric,
        // 1001.0 - 1000.0 = 1000 ms, but the worker leaves the registry only after its thread has
        // ended.
        monitor->record_worker_finished(wave, QStringLiteral("cancelled"));
        const QStringList wave_events = drain(*monitor);
        QCOMPARE(wave_events.size(), 1);
        QVERIFY(wave_events.first().contains(QStringLiteral(" worker-waveform-total duration=1000.00ms result=cancelled")));
        wave->gate.release();
        QTRY_VERIFY(!wave);
        QCOMPARE(monitor->tracked_worker_count(), 0);

        // A worker never registered records nothing.
        HeldWorker stranger;
        // Neither an unregistered worker nor a null pointer may produce an event, so callers can
        // report a finish without checking first.
        monitor->record_worker_finished(&stranger);
        monitor->record_worker_finished(nullptr);
        QVERIFY(drain(*monitor).isEmpty());
    }

    void worker_deleted_by_its_owner_leaves_the_registry() {
        auto monitor = make();
        QPointer<HeldWorker> worker = new HeldWorker;
        monitor->mark_worker_started(worker, QStringLiteral("thumbnail"));
        QObject owner;
        // The owner deletes the worker itself in its finished slot. The registry must then drop
        // its entry without touching or deleting the worker again.
        connect(worker, &QThread::finished, &owner, [&] { delete worker.data(); });
        worker->start();
        worker->gate.release();
        QTRY_VERIFY(!worker);
        QTRY_COMPARE(monitor->tracked_worker_count(), 0);
    }

    // A thread posts its `finished` to one slot after another while it
    // ends.  Here the worker stalls between the tracking's slot and its
    // owner's: the tracking must not delete it in between, or the owner's
    // slot arrives with a pointer to a destroyed worker.
    void worker_is_released_only_after_its_owner_heard_it_finish() {
        auto monitor = make();
        QPointer<HeldWorker> worker = new HeldWorker;
        monitor->mark_worker_started(worker, QStringLiteral("paused-still"));
        // Slots run in the order they were connected, so this must stand between the registration
        // and the owner's connection. Being direct, it sleeps on the worker's thread: the
        // registry's call is posted, 300 ms pass, and only then is the owner's posted. A registry
        // that deleted the worker on its first call would do so within that pause.
        connect(
            worker, &QThread::finished, worker, [] { QThread::msleep(300); }, Qt::DirectConnection);
        QObject owner;
        int heard = 0;
        bool alive_when_heard = false;
        // The guard is a QPointer of its own, so a worker deleted too early shows up as null
        // instead of being used after its end.
        connect(worker, &QThread::finished, &owner, [&, guard = QPointer<HeldWorker>(worker)] {
            ++heard;
            alive_when_heard = !guard.isNull();
        });
        worker->start();
        worker->gate.release();
        QTRY_COMPARE(heard, 1);
        QVERIFY(alive_when_heard);
        QTRY_VERIFY(!worker);
        QTRY_COMPARE(monitor->tracked_worker_count(), 0);
    }

    // During the shutdown a finished worker is kept for the shutdown to
    // collect, and the host is asked to look again.
    void running_worker_is_not_released_during_shutdown() {
        auto monitor = make();
        QPointer<HeldWorker> worker = new HeldWorker;
        monitor->mark_worker_started(worker, QStringLiteral("export"));
        worker->start();
        monitor->release_worker(worker);  // still running: stays registered
        QCOMPARE(monitor->tracked_worker_count(), 1);
        // Set before the gate opens, so the finished handler already sees the shutdown and keeps
        // the worker instead of releasing it.
        host_->services.shutting_down.store(true);
        worker->gate.release();
        worker->wait();
        // wait() ends with the thread, but the finished handler is still queued for this thread;
        // the polling wait delivers it. The host is asked once, and the worker stays both alive
        // and registered.
        QTRY_COMPARE(host_->shutdown_polls, 1);
        QVERIFY(worker);
        QCOMPARE(monitor->tracked_worker_count(), 1);
        host_->services.shutting_down.store(false);
        // With the shutdown flag cleared and the thread ended, the same call that did nothing
        // earlier removes the entry at once. The object itself goes later, through the event loop.
        monitor->release_worker(worker);
        QCOMPARE(monitor->tracked_worker_count(), 0);
        QTRY_VERIFY(!worker);
    }

    void session_end_closes_everything() {
        auto monitor = make();
        monitor->start_monitor();
        monitor->start_watchdog();
        // Never started, so it has no running thread to wait for and finish_session() can let it
        // go.
        QPointer<HeldWorker> done = new HeldWorker;
        monitor->mark_worker_started(done, QStringLiteral("probe"));
        // Left in the buffer on purpose: the session end has to flush it as metrics-events-final,
        // or the last operations of a session would be missing from the log.
        monitor->metrics().record_operation(QStringLiteral("paste-total"), 30.0, QStringLiteral("clips=1"), 0.0);
        monitor->metrics().set_playback_active(true);
        // Comes before finish_session(), because it still needs the open writer for its line. It
        // also switches off the playback state set just above.
        monitor->log_session_end_request();
        QVERIFY(!monitor->metrics().playback_active());
        monitor->finish_session();
        QVERIFY(!monitor->log_writer());
        QCOMPARE(monitor->tracked_worker_count(), 0);
        QVERIFY(!monitor->watchdog_running());
        QVERIFY(!monitor->heartbeat_timer()->isActive());
        QVERIFY(!monitor->monitor_timer()->isActive());
        QTRY_VERIFY(!done);  // a stopped worker is let go
        monitor->append_log(QStringLiteral("after-end"));
        const QString log = read_log(*monitor);
        QVERIFY2(log.contains(QStringLiteral("] session-end-request cpu=")), qPrintable(log));
        QVERIFY(log.contains(QStringLiteral("MB | runtime-text | summary")));
        QVERIFY(log.contains(QStringLiteral("] metrics-events-final | at=")));
        QVERIFY(log.contains(QStringLiteral(" paste-total duration=30.00ms clips=1 | summary")));
        // The remaining events must come before the completion line, which closes the session in
        // the log.
        QVERIFY(log.indexOf(QStringLiteral("metrics-events-final")) < log.indexOf(QStringLiteral("session-end-complete")));
        QVERIFY(!log.contains(QStringLiteral("after-end")));
    }

    void memory_cleanup_merges_and_waits_while_blocked() {
        auto monitor = make();
        drain(*monitor);
        // Uses the default delay of 650 ms and asks for no full clean-up.
        monitor->schedule_memory_cleanup(QStringLiteral("cut-clips"));
        QVERIFY(monitor->memory_cleanup_timer()->isActive());
        QCOMPARE(monitor->memory_cleanup_timer()->interval(), 650);
        monitor->schedule_memory_cleanup(QStringLiteral("history-restore"), true);
        // The newest request sets the reason and the delay, but its false does not cancel the full
        // clean-up asked for just before. Merging can add that flag, not remove it.
        monitor->schedule_memory_cleanup(QStringLiteral("history-differential"), false, 2800);
        QCOMPARE(monitor->memory_cleanup_timer()->interval(), 2800);

        host_->blocked = true;
        // A blocked run does no work and starts the timer again with 1500 ms. The pending request
        // keeps its full flag, and the summary still holds its initial text.
        monitor->run_idle_memory_cleanup();
        QCOMPARE(monitor->memory_cleanup_timer()->interval(), 1500);
        QCOMPARE(monitor->memory_cleanup_last_summary(), QStringLiteral("未実行"));
        QCOMPARE(host_->prunes, 0);
        QCOMPARE(heap_releases_, 0);
        QVERIFY(monitor->memory_cleanup_full());

        host_->blocked = false;
        monitor->run_idle_memory_cleanup();
        QCOMPARE(host_->prunes, 1);
        QCOMPARE(heap_releases_, 1);  // the merged request is a deep one
        QCOMPARE(monitor->memory_cleanup_last_summary(),
                 QStringLiteral("history-differential: cache wave=0 gc=0 gc-ms=0.00 total-ms=0.00"));
        // A finished run clears the flag and the reason, so the next request starts from nothing
        // and does not inherit a full clean-up.
        QVERIFY(!monitor->memory_cleanup_full());
        QVERIFY(monitor->memory_cleanup_reason().isEmpty());
        // With a clock that never moves no metric reaches its threshold; the
        // log line is still written when monitoring runs.
        QVERIFY(read_log(*monitor).contains(QStringLiteral("] memory-cleanup history-differential: cache wave=0 gc=0")));
    }

    void memory_cleanup_full_flag_reaches_the_metric() {
        // Every clock reading advances 10 ms, so both metrics log.
        struct SteppingHost : FakeDiagnosticsHost {
            double t = 2000.0;
            SteppingHost() {
                // Replaces the clock set by the base constructor. It captures this, so the host
                // must stay in place and outlive the monitor; declaring it before the monitor
                // ensures that.
                services.clock = [this] { return t += 0.01; };
            }
        };
        SteppingHost stepping;
        DiagnosticsMonitor::Options options;
        options.log_directory = dir_.path();
        // 3 << 20 is 3145728 bytes. The metric and the summary give it in units of 1024 bytes,
        // hence the 3072 expected below.
        options.release_heap_memory = [] { return std::int64_t(3) << 20; };
        // Built directly because make() always uses host_, whose clock stands still between calls
        // of set_now().
        DiagnosticsMonitor stepped(stepping, stepping.services, options);
        stepped.schedule_memory_cleanup(QStringLiteral("cut-clips"));
        stepped.schedule_memory_cleanup(QStringLiteral("new-project"), true);
        stepped.metrics().drain_events(2000);
        stepped.run_idle_memory_cleanup();
        const QString events = stepped.metrics().drain_events(2000).join(u'\n');
        // One clock step lies between the readings around the heap release, so its duration is
        // exactly 10.00 ms. The whole clean-up spans more readings, so the check below leaves its
        // duration open.
        QVERIFY2(events.contains(QStringLiteral("gc-explicit duration=10.00ms reason=new-project full=1 collected=3072")),
                 qPrintable(events));
        QVERIFY(events.contains(QStringLiteral("memory-cleanup duration=")));
        QVERIFY(events.contains(QStringLiteral("reason=new-project full=1 gc=10.00ms")));
        QVERIFY2(stepped.memory_cleanup_last_summary().contains(QStringLiteral(" gc=3072 ")),
                 qPrintable(stepped.memory_cleanup_last_summary()));
    }
};

// Supplies main() with an application object, which the timers and queued signals in these tests
// need. The moc output is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_MAIN(TestDiagnosticsMonitor)
#include "tst_diagnostics_monitor.moc"
