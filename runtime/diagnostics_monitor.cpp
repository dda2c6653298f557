/*
 * Collects timing figures from the editor's event loop, shows them in a status line and writes
 * them to performance.log. Timers drive the periodic sampling, the heartbeat and the delayed
 * memory clean-up, while callers report ticks, seeks, operations and worker starts and ends. The
 * heartbeat stamp is shared with a watchdog thread, which appends a stack record when the stamp
 * grows too old and bypasses the buffered writer. A worker marked as started stays in a registry
 * until it has ended and can be deleted. At session end the last events are drained before the
 * writer closes, and the watchdog is joined before the object goes.
 */
#include "runtime/diagnostics_monitor.h"
#include "runtime/heap_release.h"

#include "core/version_info.h"
#include "runtime/buffered_log.h"
#include "runtime/perceived_metrics.h"
#include "runtime/performance_monitor.h"
#include "runtime/safe_fs.h"
#include "runtime/thread_stacks.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <filesystem>
#include <numeric>

namespace velmora {

namespace {

const char WATCHDOG_THREAD_NAME[] = "velmora-ui-watchdog";
const char WATCHDOG_THREAD_SHORT_NAME[] = "velmora-ui-wdog";  // 15 bytes for the system

// The stamps the registry leaves on a worker.
const char PROP_STARTED_AT[] = "_velmora_perf_started_at";
const char PROP_CATEGORY[] = "_velmora_perf_category";
const char PROP_DETAIL[] = "_velmora_perf_detail";
const char PROP_LIFECYCLE[] = "_velmora_lifecycle_connected";
// How soon a worker still finishing is looked at again for its release.
constexpr int DIAGNOSTICS_RELEASE_RETRY_MS = 5;

// Gives a value for these numeric types alone. An unset property yields an invalid QVariant and so
// nullopt, which lets the caller tell "never stamped" from a stamp of 0; a string is refused even
// if its text is a number.
std::optional<double> number_property(const QObject *object, const char *name) {
    const QVariant value = object->property(name);
    const int type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
        type == QMetaType::LongLong)
        return value.toDouble();
    return std::nullopt;
}

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// An empty list gives 0 instead of a division by zero, so the texts built before the first tick or
// seek show 0; {10, 20, 60} gives 30.
double mean(const QList<double> &values) {
    if (values.isEmpty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

// Passes a copy of the values, so the history keeps its order of arrival, which append_bounded
// relies on to drop the oldest.
double percentile(const QList<double> &values, double fraction) {
    return PerceivedPerformanceMetrics::_percentile(std::vector<double>(values.begin(), values.end()), fraction);
}

// Keeps the newest values: with capacity 3, appending 4 to {1, 2, 3} leaves {2, 3, 4}.
void append_bounded(QList<double> &list, double value, int capacity) {
    list.append(value);
    while (list.size() > capacity) list.removeFirst();
}

// The parent owns the timer, and it is returned stopped: the caller connects it first and starts
// it later.
QTimer *make_timer(QObject *parent, int interval_ms, bool single_shot, bool precise) {
    auto *timer = new QTimer(parent);
    timer->setInterval(interval_ms);
    timer->setSingleShot(single_shot);
    if (precise) timer->setTimerType(Qt::PreciseTimer);
    return timer;
}

}  // namespace

// ------------------------------------------------------------ construction

DiagnosticsMonitor::DiagnosticsMonitor(std::unique_ptr<DiagnosticsHost> host, HostServices &services, Options options,
                                       QObject *parent)
    : DiagnosticsMonitor(*host, services, std::move(options), parent) {
    // The delegated constructor has already bound host_ to the object. Moving the unique_ptr
    // transfers ownership without moving the host, so the reference stays valid. The pointer must
    // not be null, since it is dereferenced before this body runs.
    owned_host_ = std::move(host);
}

DiagnosticsMonitor::DiagnosticsMonitor(DiagnosticsHost &host, HostServices &services, Options options, QObject *parent)
    : QObject(parent), host_(host), services_(services), log_directory_(std::move(options.log_directory)), enabled_(options.enabled),
      release_heap_memory_(options.release_heap_memory ? std::move(options.release_heap_memory)
                                                       : std::function<std::int64_t()>(release_free_heap_memory)) {
    try {
        writer_ = std::make_shared<BufferedLineWriter>(QDir(log_directory_).filePath(QStringLiteral("performance.log")));
    } catch (...) {
        // Performance logging is off for this run; nothing else changes.
        writer_.reset();
    }
    sampler_ = std::make_shared<ProcessPerformanceSampler>();
    metrics_ = std::make_shared<PerceivedPerformanceMetrics>();
    gc_tracker_ = std::make_shared<GcPauseTracker>(*metrics_);
    // The tracker is installed just when diagnostics are on, yet the destructor and finish_session
    // uninstall it in either case.
    if (enabled_) gc_tracker_->install();
    const double now = services_.now();
    // The heartbeat and both log marks begin at the same moment, so the first log spacing counts
    // from construction and not from zero.
    heartbeat_last_.store(now);
    window_last_log_ = now;
    last_periodic_log_ = now;
    // The constructing thread is recorded as the UI thread whose stack the watchdog captures, so
    // the monitor has to be created on that thread.
    ui_thread_ident_ = current_thread_id();

    // Single shot: each clean-up needs a new request or a busy retry. The two timers below repeat
    // and are precise, because their spacing is itself part of what is measured or shown.
    cleanup_timer_ = make_timer(this, MEMORY_CLEANUP_DELAY_MS, true, false);
    connect(cleanup_timer_, &QTimer::timeout, this, &DiagnosticsMonitor::run_idle_memory_cleanup);
    monitor_timer_ = make_timer(this, MONITOR_INTERVAL_MS, false, true);
    connect(monitor_timer_, &QTimer::timeout, this, &DiagnosticsMonitor::update_monitor);
    heartbeat_timer_ = make_timer(this, options.heartbeat_interval_ms, false, true);
    connect(heartbeat_timer_, &QTimer::timeout, this, &DiagnosticsMonitor::sample_heartbeat);
}

DiagnosticsMonitor::~DiagnosticsMonitor() {
    // The watchdog reads this object: it ends first.
    stop_watchdog();
    close_log_writer();
    if (gc_tracker_) gc_tracker_->uninstall();
}

void DiagnosticsMonitor::set_sampler(std::shared_ptr<ProcessPerformanceSampler> sampler) {
    sampler_ = std::move(sampler);
}

// update_monitor measures its log spacing from these marks, so an earlier mark makes the next line
// of that kind due sooner.
void DiagnosticsMonitor::set_log_marks(double window_at, double runtime_at) {
    window_last_log_ = window_at;
    last_periodic_log_ = runtime_at;
}

// Null counts as not running. Any other pointer must lead to a live object, because the guard is
// made from it only here.
bool DiagnosticsMonitor::worker_is_running(QThread *worker) {
    const QPointer<QThread> alive(worker);
    return alive && alive->isRunning();
}

// --------------------------------------------------------------------- log

void DiagnosticsMonitor::append_log(const QString &event) {
    if (!writer_) return;
    try {
        writer_->append(performance_log_line(QDateTime::currentDateTime(), event, host_.performance_summary(false)));
    } catch (...) {
        // Logging never disturbs the editor.
    }
}

// Dropping the writer is what turns append_log into a no-op and makes a second close, as from the
// destructor after finish_session, return at once.
void DiagnosticsMonitor::close_log_writer() {
    if (!writer_) return;
    writer_->close(0.75);
    writer_.reset();
}

// ----------------------------------------------------------------- monitor

void DiagnosticsMonitor::start_monitor() {
    if (!enabled_) return;
    monitor_timer_->start();
    // The stamp is renewed before the timer starts; otherwise the time between construction and
    // this call would be reported as a stall by the first heartbeat.
    heartbeat_last_.store(services_.now());
    heartbeat_timer_->start();
}

void DiagnosticsMonitor::record_frame_swap(double timestamp) {
    if (enabled_) metrics_->record_qml_swap(timestamp);
}

// One sample serves the status line and the log lines of this tick, so their CPU and memory
// figures agree and the spacing tests use a single time.
void DiagnosticsMonitor::update_monitor() {
    if (!enabled_) return;
    const ProcessSample sample = sampler_->sample();
    const PreviewPlayerCounts players = host_.preview_player_counts();
    host_.show_monitor_line(QStringLiteral("CPU ") + fixed(sample.cpu_percent, 1) + QStringLiteral("% | RAM ") +
                            fixed(sample.rss_mb, 0) + QStringLiteral("MB | Tick ") + fixed(mean(tick_ms_), 1) + u'/' +
                            fixed(percentile(tick_ms_, 0.95), 1) + QStringLiteral("ms | Player ") +
                            QString::number(players.active) + u'/' + QString::number(players.loaded) + u'/' +
                            QString::number(players.objects));
    // The limit bounds the length of one log line and the work of one tick; finish_session drains
    // with the full pending limit at the end.
    const QStringList events = metrics_->drain_events(METRIC_EVENTS_PER_TICK);
    if (!events.isEmpty()) append_log(QStringLiteral("metrics-events | ") + events.join(QStringLiteral(" ; ")));
    const QString usage = QStringLiteral(" cpu=") + fixed(sample.cpu_percent, 2) + QStringLiteral("% rss=") +
                          fixed(sample.rss_mb, 1) + QStringLiteral("MB | ");
    // The window summary is taken only when its line is due, and it is written whether or not
    // playback runs.
    if (sample.wall_time - window_last_log_ >= MONITOR_LOG_SPACING_SECONDS) {
        window_last_log_ = sample.wall_time;
        append_log(QStringLiteral("metrics-window") + usage + metrics_->take_window_summary());
    }
    // The mark stays put while playback is stopped, so after a long pause the first tick of new
    // playback can log at once.
    if (host_.playback_active() && sample.wall_time - last_periodic_log_ >= MONITOR_LOG_SPACING_SECONDS) {
        last_periodic_log_ = sample.wall_time;
        append_log(QStringLiteral("runtime") + usage + host_.runtime_text(false));
    }
}

// --------------------------------------------------------------- heartbeat

void DiagnosticsMonitor::sample_heartbeat() {
    const double now = services_.now();
    // The gap spans the whole time since the previous beat, including the normal timer interval:
    // beats at 10.0 and 10.25 seconds give 250 ms. A clock that steps back gives 0.
    const double gap_ms = std::max(0.0, now - heartbeat_last_.load()) * 1000.0;
    heartbeat_last_.store(now);
    if (gap_ms >= UI_STALL_REPORT_MS)
        metrics_->record_ui_stall(gap_ms, host_.playback_active(), host_.playback_position_ms());
}

// ------------------------------------------------------------ hang watchdog

void DiagnosticsMonitor::start_watchdog() {
    // A second call while a thread exists does nothing; assigning over a joinable std::thread
    // would terminate the process.
    if (!enabled_ || watchdog_thread_) return;
    install_thread_stack_probe();
    // An earlier stop_watchdog leaves the stop flag set, and without clearing it the new loop
    // would end at its first wait.
    watchdog_stop_.clear();
    // The thread reads its own copy of the clock; tests replace the host's
    // clock only while no watchdog runs.
    watchdog_clock_ = host_.clock_copy();
    watchdog_thread_ = std::make_unique<std::thread>([this] {
        name_current_thread(QString::fromLatin1(WATCHDOG_THREAD_SHORT_NAME), QString::fromLatin1(WATCHDOG_THREAD_NAME));
        watchdog_loop();
    });
}

// Setting the flag ends the loop's wait, and the join then lasts until a record being written is
// finished. It can be called repeatedly or with no thread running.
void DiagnosticsMonitor::stop_watchdog() {
    watchdog_stop_.set();
    if (watchdog_thread_) {
        if (watchdog_thread_->joinable()) watchdog_thread_->join();
        watchdog_thread_.reset();
    }
}

void DiagnosticsMonitor::watchdog_loop() {
    // The tracker lives on this thread's stack and needs no lock; the heartbeat stamp is read
    // afresh on each poll because the UI thread keeps storing it.
    HangThresholdTracker tracker(heartbeat_last_.load());
    while (!watchdog_stop_.wait_for(WATCHDOG_POLL_SECONDS)) {
        const auto [gap, due] = tracker.observe(heartbeat_last_.load(), watchdog_clock_());
        // One poll can find several thresholds due, for instance after a long gap between polls,
        // and each gets its own record with the same gap.
        for (double threshold : due) write_hang_stack(gap, threshold);
    }
}

// Exceptions must end here: one that left the thread function would terminate the process.
void DiagnosticsMonitor::write_hang_stack(double gap_seconds, double threshold) const {
    // Runs on the watchdog thread: no Qt object is touched, the file is
    // written directly.
    try {
        // The UTF-16 form lets the path library convert the folder name, so characters outside
        // ASCII survive.
        const std::filesystem::path folder(log_directory_.toStdU16String());
        std::filesystem::create_directories(folder);
        const QList<ThreadStack> stacks = capture_thread_stacks(ui_thread_ident_);
        const QString text = ui_hang_record_text(QDateTime::currentDateTime(), services_.shutdown_in_progress(), gap_seconds,
                                                 threshold, ui_thread_ident_, host_.shutdown_phase(),
                                                 host_.shutdown_player_step(), APP_NAME, stacks);
        // Appended like every other log: created 0600, never through a link.
        append_file_nofollow(QDir(log_directory_).filePath(QStringLiteral("performance.log")), text.toUtf8());
    } catch (...) {
        // An incomplete or missing record is all that is lost.
    }
}

// ----------------------------------------------------------------- metrics

double DiagnosticsMonitor::record_operation_metric(const QString &category, double started_at, const QString &detail,
                                                   double threshold_ms) {
    // Seconds become milliseconds: a start at 5.000 and a clock at 5.012 give 12. The result is
    // returned even with diagnostics off, because run_idle_memory_cleanup puts it into its
    // summary.
    const double elapsed = std::max(0.0, (services_.now() - started_at) * 1000.0);
    if (enabled_) metrics_->record_operation(category, elapsed, detail, threshold_ms);
    return elapsed;
}

void DiagnosticsMonitor::record_playback_tick(double elapsed_ms) {
    if (!enabled_) return;
    const double value = std::max(0.0, elapsed_ms);
    append_bounded(tick_ms_, value, TICK_HISTORY);
    tick_total_ += 1;
    // Late means more than one and a half intervals: at 40 ms, a tick of 61 ms counts and one of
    // exactly 60 ms does not. The counters are never trimmed, unlike the history.
    if (value > 1.5 * host_.playback_tick_interval_ms()) late_ticks_ += 1;
}

void DiagnosticsMonitor::record_preview_seek(double elapsed_ms) {
    if (!enabled_) return;
    append_bounded(seek_ms_, std::max(0.0, elapsed_ms), SEEK_HISTORY);
}

// The average and p95 cover the bounded history, while the late and total counts cover all
// recorded ticks, so the two parts can describe different stretches of time.
QString DiagnosticsMonitor::tick_text() const {
    return QStringLiteral("tick avg=") + fixed(mean(tick_ms_), 2) + QStringLiteral("ms p95=") +
           fixed(percentile(tick_ms_, 0.95), 2) + QStringLiteral("ms late=") + QString::number(late_ticks_) + u'/' +
           QString::number(tick_total_);
}

QString DiagnosticsMonitor::seek_text() const {
    return QStringLiteral("seek avg=") + fixed(mean(seek_ms_), 2) + QStringLiteral("ms");
}

// ------------------------------------------------------------------ workers

void DiagnosticsMonitor::mark_worker_started(QThread *worker, const QString &category, const QString &detail) {
    try {
        if (!worker) return;
        // A restarted worker gets fresh stamps here, which record_worker_finished later measures
        // against. They are set even with diagnostics off, since the registry also handles the
        // worker's release.
        worker->setProperty(PROP_STARTED_AT, services_.now());
        worker->setProperty(PROP_CATEGORY, category);
        worker->setProperty(PROP_DETAIL, detail);
        tracked_workers_.insert(worker, QPointer<QThread>(worker));
        // The flag keeps a worker that is marked again from being connected twice, which would run
        // the release path twice for each finish. The raw key in the slot is used for the lookup
        // alone and is not dereferenced once the guard is null.
        if (!worker->property(PROP_LIFECYCLE).toBool()) {
            worker->setProperty(PROP_LIFECYCLE, true);
            // Made before the owner's own connection, so it runs first.
            connect(worker, &QThread::finished, this, [this, guarded = QPointer<QThread>(worker), key = worker] {
                if (guarded)
                    on_tracked_worker_finished(guarded);
                else
                    tracked_workers_.remove(key);  // deleted by its owner before the signal arrived
            });
        }
    } catch (...) {
        // Tracking never keeps a worker from running.
    }
}

void DiagnosticsMonitor::on_tracked_worker_finished(QThread *worker) {
    if (!worker) return;
    // During shutdown no worker is released from here; the host is asked to look at its shutdown
    // again in a later turn of the event loop.
    if (services_.shutdown_in_progress()) {
        QTimer::singleShot(0, this, [this] { host_.poll_shutdown(); });
        return;
    }
    // The release waits for a later turn of the event loop, so the owner's slots for the same
    // signal get their chance to use the worker first.
    QTimer::singleShot(0, this, [this, guarded = QPointer<QThread>(worker), key = worker] {
        if (guarded)
            release_worker(guarded);
        else
            tracked_workers_.remove(key);  // deleted by its owner meanwhile
    });
}

void DiagnosticsMonitor::release_worker(QThread *worker) {
    // A worker started again since its signal is running here and stays tracked; its next finish
    // brings it back.
    if (!worker || services_.shutdown_in_progress() || worker_is_running(worker)) return;
    // A thread stops reporting itself running as soon as it begins to
    // finish, while it is still posting its `finished` signal to the slots
    // of its owner.  Deleted then, those slots would arrive with a pointer
    // to a destroyed worker; it is released only once it has fully ended.
    if (!worker->wait(QDeadlineTimer(0))) {
        // The wait above has a deadline of zero and does not block the UI thread, so the check is
        // repeated by timer until the thread has ended.
        QTimer::singleShot(DIAGNOSTICS_RELEASE_RETRY_MS, this, [this, guarded = QPointer<QThread>(worker), key = worker] {
            if (guarded)
                release_worker(guarded);
            else
                tracked_workers_.remove(key);  // deleted by its owner meanwhile
        });
        return;
    }
    // A worker no longer in the registry is left alone, so a repeated release does not delete
    // twice. The guard is copied first because held points at the entry that remove destroys.
    if (const QPointer<QThread> *held = tracked_workers_.find(worker)) {
        const QPointer<QThread> owned = *held;
        tracked_workers_.remove(worker);
        if (owned) owned->deleteLater();
    }
}

// Must run while the worker still exists, since the start, category and detail are read from its
// properties. A worker that was never marked has no start stamp and is ignored.
void DiagnosticsMonitor::record_worker_finished(QThread *worker, const QString &result) {
    if (!worker || !enabled_) return;
    const std::optional<double> started = number_property(worker, PROP_STARTED_AT);
    if (!started) return;
    QString category = worker->property(PROP_CATEGORY).toString();
    if (category.isEmpty()) category = QStringLiteral("worker");
    // Trimming removes the leading blank left by an empty detail: "clip" and "ok" give "clip
    // result=ok", an empty detail gives "result=ok".
    const QString suffix = (worker->property(PROP_DETAIL).toString() + QStringLiteral(" result=") + result).trimmed();
    const double now = services_.now();
    const QString prefix = QStringLiteral("worker-") + category;
    // The worker's own stamp: the field of a worker that carries one (the
    // probe workers), else the property; both hold the same clock's seconds.
    const std::optional<double> completed = host_.worker_completed_at(worker);
    // A completion stamp older than the start cannot belong to this run, so only the total is
    // recorded then. With start 10.0, completion 10.2 and now 10.25, run is 200 ms, signal delay
    // 50 ms and total 250 ms.
    if (completed && *completed >= *started) {
        metrics_->record_operation(prefix + QStringLiteral("-run"), (*completed - *started) * 1000.0, suffix, 10.0);
        metrics_->record_operation(prefix + QStringLiteral("-signal-delay"), (now - *completed) * 1000.0, suffix, 50.0);
    }
    metrics_->record_operation(prefix + QStringLiteral("-total"), (now - *started) * 1000.0, suffix, 10.0);
}

// Entries whose worker was deleted or has stopped are passed over, so the summary covers running
// threads and not the whole registry.
QString DiagnosticsMonitor::active_worker_category_summary() const {
    QStringList categories;
    tracked_workers_.for_each([&](QThread *, const QPointer<QThread> &worker) {
        if (worker_is_running(worker)) categories << worker->property(PROP_CATEGORY).toString();
    });
    return worker_category_summary(categories);
}

// ------------------------------------------------------------- session end

void DiagnosticsMonitor::log_session_end_request() {
    if (enabled_) {
        const ProcessSample sample = sampler_->sample();
        append_log(QStringLiteral("session-end-request cpu=") + fixed(sample.cpu_percent, 2) + QStringLiteral("% rss=") +
                   fixed(sample.rss_mb, 1) + QStringLiteral("MB | ") + host_.runtime_text(false));
    }
    // Done even with diagnostics off.
    metrics_->set_playback_active(false);
}

void DiagnosticsMonitor::finish_session() {
    // The pending events have to be drained and logged before the writer closes below, or they
    // would be lost.
    const QStringList events = metrics_->drain_events(int(PerceivedPerformanceMetrics::PENDING_EVENT_LIMIT));
    if (!events.isEmpty())
        append_log(QStringLiteral("metrics-events-final | ") + events.join(QStringLiteral(" ; ")));
    append_log(QStringLiteral("session-end-complete"));
    close_log_writer();  // later appends do nothing
    if (gc_tracker_) gc_tracker_->uninstall();
    // The registry lets go of its workers; one still running is left to
    // end on its own (deleting a running thread would abort the process).
    tracked_workers_.for_each([](QThread *, const QPointer<QThread> &worker) {
        // deleteLater only posts the deletion, so no worker is destroyed while the registry is
        // being walked.
        if (worker && !worker->isRunning()) worker->deleteLater();
    });
    tracked_workers_.clear();
    // The watchdog can outlast the log writer because write_hang_stack appends to the file
    // directly.
    stop_watchdog();
    if (heartbeat_timer_) heartbeat_timer_->stop();
    if (monitor_timer_) monitor_timer_->stop();
}

// --------------------------------------------------------- memory clean-up

void DiagnosticsMonitor::schedule_memory_cleanup(const QString &reason, bool full, std::optional<int> delay_ms) {
    // Requests share one timer and one stored reason and full flag. Starting the timer again
    // replaces the pending delay with the one the merge returns, so several requests lead to one
    // clean-up.
    cleanup_timer_->start(merge_memory_cleanup_request(cleanup_reason_, cleanup_full_, reason, full, delay_ms));
}

void DiagnosticsMonitor::run_idle_memory_cleanup() {
    if (host_.idle_cleanup_blocked()) {
        // The stored request has not been taken yet, so reason and full flag survive until the
        // retry, including anything merged in meanwhile.
        cleanup_timer_->start(MEMORY_CLEANUP_BUSY_RETRY_MS);
        return;
    }
    const double started = services_.now();
    // Taken only once the clean-up is certain to run.
    const auto [reason, full] = take_memory_cleanup_request(cleanup_reason_, cleanup_full_);

    host_.prune_caches_for_idle_cleanup();

    // This program has no garbage collector.  The deep clean-up after a
    // project-wide change gives the heaps' free memory back to the system
    // instead (what a stretch of editing freed stays in them otherwise);
    // "collected" reports the KiB it released.
    const double gc_started = services_.now();
    // Whole KiB: 3145728 released bytes are reported as 3072, and less than 1024 bytes as 0. A
    // clean-up that is not full skips the release and reports 0.
    const std::int64_t collected = full ? release_heap_memory_() / 1024 : 0;
    const QString full_flag = full ? QStringLiteral("1") : QStringLiteral("0");
    const double gc_ms = record_operation_metric(QStringLiteral("gc-explicit"), gc_started,
                                                 QStringLiteral("reason=") + reason + QStringLiteral(" full=") +
                                                     full_flag + QStringLiteral(" collected=") +
                                                     QString::number(collected),
                                                 5.0);
    // Measured from before the cache pruning, so this total contains the heap release time that is
    // also given as gc.
    const double total_ms = record_operation_metric(QStringLiteral("memory-cleanup"), started,
                                                    QStringLiteral("reason=") + reason + QStringLiteral(" full=") +
                                                        full_flag + QStringLiteral(" gc=") + fixed(gc_ms, 2) +
                                                        QStringLiteral("ms"),
                                                    8.0);
    // The summary is kept even when diagnostics are off and the log line is skipped.
    cleanup_last_summary_ = reason + QStringLiteral(": ") + host_.memory_cache_summary() + QStringLiteral(" gc=") +
                            QString::number(collected) + QStringLiteral(" gc-ms=") + fixed(gc_ms, 2) +
                            QStringLiteral(" total-ms=") + fixed(total_ms, 2);
    if (enabled_) append_log(QStringLiteral("memory-cleanup ") + cleanup_last_summary_);
}

}  // namespace velmora

namespace velmora {

// Returns a copy of the guards, so the caller can walk it while the registry changes. An entry may
// be null when its owner has deleted the worker, so each needs a check before use.
QList<QPointer<QThread>> DiagnosticsMonitor::tracked_workers() const {
    QList<QPointer<QThread>> workers;
    tracked_workers_.for_each([&](QThread *, const QPointer<QThread> &worker) { workers << worker; });
    return workers;
}

// The entries stay in the registry; their guards become null once the posted deletions are carried
// out. Running workers are skipped because destroying a running QThread aborts the process.
void DiagnosticsMonitor::delete_idle_tracked_workers() {
    tracked_workers_.for_each([](QThread *, const QPointer<QThread> &worker) {
        if (worker && !worker->isRunning()) worker->deleteLater();
    });
}

}  // namespace velmora
