#pragma once
// The editor's run-time diagnostics: the performance log writer, the two
// second performance monitor, the GUI heartbeat and the hang watchdog
// thread, playback tick and seek samples, operation metrics, the worker
// registry and the idle memory clean-up.  The window builds one
// DiagnosticsMonitor and answers its questions through DiagnosticsHost; the
// monitor observes and reports, and never changes what editing, playback or
// export do.  Tests run it on a fake host and drive time through the host's
// clock.

#include "runtime/diagnostics_support.h"
#include "core/host_services.h"
#include "core/ordered_map.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace velmora {

class BufferedLineWriter;
class GcPauseTracker;
class PerceivedPerformanceMetrics;
class ProcessPerformanceSampler;

// How many preview players are active, loaded and alive (the numbers of the
// live monitor line).
struct PreviewPlayerCounts {
    qint64 active = 0;
    qint64 loaded = 0;
    qint64 objects = 0;
};

// What the monitor asks of the rest of the program.  Every call is made on
// the GUI thread, except those marked "watchdog thread", which must be safe
// to call from there while the GUI thread is stuck.
class DiagnosticsHost {
public:
    virtual ~DiagnosticsHost() = default;
    // A copy of the services' clock, for the watchdog thread.
    virtual std::function<double()> clock_copy() const = 0;
    // The configuration summary that closes every log line.
    virtual QString performance_summary(bool localized) const = 0;
    // The whole runtime line (tick, transport, players, caches, history,
    // workers, perceived metrics).
    virtual QString runtime_text(bool localized) const = 0;
    virtual bool playback_active() const = 0;
    virtual qint64 playback_position_ms() const = 0;
    // The playback timer's interval: a tick longer than 1.5 times it is late.
    virtual int playback_tick_interval_ms() const = 0;
    virtual PreviewPlayerCounts preview_player_counts() const = 0;
    // The live monitor line was sampled: the host shows it (with the runtime
    // text as its tool tip).
    virtual void show_monitor_line(const QString &text) = 0;
    // Whether the idle clean-up must wait: playback, an undo or redo, a save
    // or a mouse button held down.
    virtual bool idle_cleanup_blocked() const = 0;
    // The caches the idle clean-up prunes, and their summary afterwards.
    virtual void prune_caches_for_idle_cleanup() = 0;
    virtual QString memory_cache_summary() const = 0;
    // A worker's completion stamp in the monitor's clock, when it has one
    // (a field of the probe workers, else a property).
    virtual std::optional<double> worker_completed_at(QThread *worker) const = 0;
    // The shutdown's phase (watchdog thread as well as GUI thread).
    virtual QString shutdown_phase() const = 0;
    virtual QString shutdown_player_step() const = 0;
    // A tracked worker finished while the shutdown runs: the shutdown looks
    // again (called from the event loop, after the finished signal).
    virtual void poll_shutdown() = 0;
};

class DiagnosticsMonitor : public QObject {
    Q_OBJECT

public:
    static constexpr int TICK_HISTORY = 600;
    static constexpr int SEEK_HISTORY = 120;
    static constexpr int MONITOR_INTERVAL_MS = 2000;
    static constexpr double MONITOR_LOG_SPACING_SECONDS = 10.0;
    static constexpr double UI_STALL_REPORT_MS = 120.0;
    static constexpr double WATCHDOG_POLL_SECONDS = 0.5;
    static constexpr int METRIC_EVENTS_PER_TICK = 80;

    struct Options {
        QString log_directory;  // performance.log and the hang records go there
        bool enabled = true;    // false: no timers, no watchdog, no metrics
        int heartbeat_interval_ms = 50;
        // Gives the heaps' free memory back to the system and answers the
        // bytes released (the deep clean-up's collection step); none: the
        // process's own heaps.
        std::function<std::int64_t()> release_heap_memory;
    };

    // Makes the log writer (none when the file cannot be opened: logging is
    // then off for the run), the sampler and metrics, installs the
    // collection-pause tracker when enabled, and stamps the heartbeat and
    // both log marks with the services' clock.  `host` and `services` outlive
    // the monitor; the watchdog thread asks `services` whether shutdown has
    // begun.
    DiagnosticsMonitor(DiagnosticsHost &host, HostServices &services, Options options, QObject *parent = nullptr);
    // The monitor owns `host` (the window's adapter).
    DiagnosticsMonitor(std::unique_ptr<DiagnosticsHost> host, HostServices &services, Options options,
                       QObject *parent = nullptr);
    DiagnosticsHost &host() const { return host_; }
    // Stops the watchdog and closes the writer.
    ~DiagnosticsMonitor() override;

    bool enabled() const { return enabled_; }
    const QString &log_directory() const { return log_directory_; }
    double now() const { return services_.now(); }

    // ---- log -----------------------------------------------------------
    // One line "[time] event | summary" to performance.log; nothing once the
    // writer is closed or when it could not be made.  Never throws.
    void append_log(const QString &event);
    BufferedLineWriter *log_writer() const { return writer_.get(); }
    // Closes the writer at once (later appends do nothing).
    void close_log_writer();

    // ---- monitor -------------------------------------------------------
    // Starts the monitor and heartbeat timers when enabled.
    void start_monitor();
    // One monitor pass: the live line, pending metric events, and the window
    // and (while playing) runtime lines at most every 10 s of sample time.
    void update_monitor();
    QTimer *monitor_timer() const { return monitor_timer_; }
    QTimer *heartbeat_timer() const { return heartbeat_timer_; }
    ProcessPerformanceSampler &sampler() const { return *sampler_; }
    void set_sampler(std::shared_ptr<ProcessPerformanceSampler> sampler);
    // The sample times of the last window and runtime lines.
    void set_log_marks(double window_at, double runtime_at);
    PerceivedPerformanceMetrics &metrics() const { return *metrics_; }
    GcPauseTracker &gc_pause_tracker() const { return *gc_tracker_; }
    // The canvas presented a frame at `timestamp`.
    Q_SLOT void record_frame_swap(double timestamp);

    // ---- heartbeat and hang watchdog ------------------------------------
    void sample_heartbeat();
    double heartbeat_last() const { return heartbeat_last_.load(); }
    void set_heartbeat_last(double at) { heartbeat_last_.store(at); }
    // Kernel thread id of the GUI thread, taken at construction.
    qint64 ui_thread_ident() const { return ui_thread_ident_; }
    // Starts the watchdog thread (once; not when disabled).  It reads a copy
    // of the host's clock taken now.
    void start_watchdog();
    void stop_watchdog();
    bool watchdog_running() const { return bool(watchdog_thread_); }
    // One hang record appended to performance.log; runs on the watchdog
    // thread and touches no Qt object.
    void write_hang_stack(double gap_seconds, double threshold) const;

    // ---- metrics -------------------------------------------------------
    // Milliseconds since `started_at` (never negative), recorded when enabled.
    double record_operation_metric(const QString &category, double started_at, const QString &detail = {},
                                   double threshold_ms = 20.0);
    void record_playback_tick(double elapsed_ms);
    void record_preview_seek(double elapsed_ms);
    const QList<double> &tick_samples_ms() const { return tick_ms_; }
    const QList<double> &seek_samples_ms() const { return seek_ms_; }
    qint64 late_ticks() const { return late_ticks_; }
    qint64 tick_total() const { return tick_total_; }
    // "tick avg=… p95=… late=…/…" and "seek avg=…ms": the monitor's own parts
    // of the runtime line.
    QString tick_text() const;
    QString seek_text() const;

    // ---- workers -------------------------------------------------------
    // Registers a worker with its category; the registry owns it until it is
    // released after finishing (then it is deleted later).
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail = {});
    // Records the run, signal delay and total of a registered worker.
    void record_worker_finished(QThread *worker, const QString &result = QStringLiteral("finished"));
    // Lets go of a stopped worker (not during the shutdown).
    void release_worker(QThread *worker);
    qsizetype tracked_worker_count() const { return tracked_workers_.size(); }
    void forget_tracked_workers() { tracked_workers_.clear(); }
    // The registered workers, in registration order.
    QList<QPointer<QThread>> tracked_workers() const;
    // Deferred deletion of every registered worker that no longer runs.
    void delete_idle_tracked_workers();
    QString active_worker_category_summary() const;

    // ---- session ends --------------------------------------------------
    void log_session_end_request();
    // The last metric events and "session-end-complete"; then the writer,
    // the pause tracker, the registry, the watchdog and the timers close.
    void finish_session();

    // ---- idle memory clean-up ------------------------------------------
    void schedule_memory_cleanup(const QString &reason, bool full = false, std::optional<int> delay_ms = std::nullopt);
    void run_idle_memory_cleanup();
    QTimer *memory_cleanup_timer() const { return cleanup_timer_; }
    const QString &memory_cleanup_reason() const { return cleanup_reason_; }
    bool memory_cleanup_full() const { return cleanup_full_; }
    const QString &memory_cleanup_last_summary() const { return cleanup_last_summary_; }

    static bool worker_is_running(QThread *worker);

private:
    void on_tracked_worker_finished(QThread *worker);
    void watchdog_loop();

    // First of the members: it ends after everything that may still ask it.
    std::unique_ptr<DiagnosticsHost> owned_host_;
    DiagnosticsHost &host_;
    HostServices &services_;
    QString log_directory_;  // never changes (read by the watchdog)
    bool enabled_ = true;
    std::function<std::int64_t()> release_heap_memory_;
    std::shared_ptr<BufferedLineWriter> writer_;
    std::shared_ptr<ProcessPerformanceSampler> sampler_;
    std::shared_ptr<PerceivedPerformanceMetrics> metrics_;
    std::shared_ptr<GcPauseTracker> gc_tracker_;
    std::atomic<double> heartbeat_last_{0.0};  // written by the GUI thread, read by the watchdog
    double window_last_log_ = 0.0;
    double last_periodic_log_ = 0.0;
    QList<double> tick_ms_;  // newest TICK_HISTORY
    QList<double> seek_ms_;  // newest SEEK_HISTORY
    qint64 late_ticks_ = 0;
    qint64 tick_total_ = 0;
    QPointer<QTimer> monitor_timer_;
    QPointer<QTimer> heartbeat_timer_;
    qint64 ui_thread_ident_ = 0;
    ThreadEvent watchdog_stop_;
    std::unique_ptr<std::thread> watchdog_thread_;
    std::function<double()> watchdog_clock_;  // fixed at the watchdog's start
    QPointer<QTimer> cleanup_timer_;
    QString cleanup_reason_;  // reason and depth of the next clean-up
    bool cleanup_full_ = false;
    QString cleanup_last_summary_ = QStringLiteral("未実行");
    OrderedMap<QThread *, QPointer<QThread>> tracked_workers_;
};

}  // namespace velmora
