// The close request and the shutdown phase machine (see shutdown_sequence.h).
#include "runtime/shutdown_sequence.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace velmora {

namespace {

const QString SHUTDOWN_LOG_NAME = QStringLiteral("shutdown.log");
const QString SHUTDOWN_PERFORMANCE_LOG_NAME = QStringLiteral("performance.log");

// Whole seconds only; the finer timing of a trace line comes from its elapsed field.
QString shutdown_stamp(const QDateTime &when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

}  // namespace

// Starts from the default, lets readable text replace it and clamps the result: "25" gives 25, " 5
// " is trimmed and raised to 10, "600" is cut to 60, and "soon" or absent text keeps 18.
double shutdown_hard_deadline_from_text(const std::optional<QString> &text) {
    double seconds = SHUTDOWN_HARD_DEADLINE_SECONDS;
    if (text) {
        bool ok = false;
        const QString trimmed = text->trimmed();
        const double parsed = trimmed.toDouble(&ok);
        if (ok)
            seconds = parsed;
        else if (trimmed.compare(QStringLiteral("nan"), Qt::CaseInsensitive) == 0)
            seconds = std::nan("");
    }
    // NaN has to be caught before the clamp: its comparisons are false, so std::clamp would hand
    // it back, and the deadline thread's test against it would never come true.
    if (std::isnan(seconds)) return SHUTDOWN_HARD_DEADLINE_MAX_SECONDS;
    return std::clamp(seconds, SHUTDOWN_HARD_DEADLINE_MIN_SECONDS, SHUTDOWN_HARD_DEADLINE_MAX_SECONDS);
}

QString shutdown_trace_line(const QDateTime &when, double elapsed_seconds, const QString &event) {
    // A clock that ran backwards or gave no finite value is written as zero, so the field keeps
    // its form; 1.23456 appears as "+1.235s".
    const double elapsed = std::isfinite(elapsed_seconds) ? std::max(0.0, elapsed_seconds) : 0.0;
    return QStringLiteral("[") + shutdown_stamp(when) + QStringLiteral("] +") + QString::number(elapsed, 'f', 3) +
           QStringLiteral("s ") + event + QLatin1Char('\n');
}

bool append_shutdown_log_line(const QString &folder, const QString &file_name, const QString &line) {
    // Until a log directory is set the line is dropped here, and the shutdown goes on without a
    // trace.
    if (folder.isEmpty()) return false;
    if (!QDir().mkpath(folder)) return false;
    QFile file(QDir(folder).filePath(file_name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray bytes = line.toUtf8();
    // QFile::write returns -1 on an error, so the comparison with the size catches a failure as
    // well as a short write.
    const bool written = file.write(bytes) == bytes.size();
    file.flush();
    file.close();
    return written;
}

// The host and the services are held by reference and must outlive this object. The clock is also
// called on the deadline thread, so it has to allow calls from two threads.
ShutdownSequence::ShutdownSequence(ShutdownHost &host, HostServices &services, Clock clock, QObject *parent)
    : QObject(parent), host_(host), services_(services), clock_(std::move(clock)) {
    // Owned by this object through the QObject parent; begin() starts it and poll() stops it once
    // the workers phase is over.
    auto *timer = new QTimer(this);
    timer->setInterval(SHUTDOWN_POLL_MS);
    timer->setSingleShot(false);
    connect(timer, &QTimer::timeout, this, [this] { poll(); });
    timer_ = timer;
    // std::_Exit ends the process without running destructors or exit handlers, so a GUI thread
    // that hangs cannot hold it up.
    hard_exit_ = [](int code) { std::_Exit(code); };
}

// The join is required: destroying a std::thread that is still joinable ends the program, and
// run_deadline reads members of this object until it returns.
ShutdownSequence::~ShutdownSequence() { cancel_hard_deadline(true); }

// ---- State -----------------------------------------------------------------------------

QString ShutdownSequence::phase() const {
    // The copy is made under the lock because the deadline thread reads the text while the GUI
    // thread may be replacing it. The mutex is not recursive, so a caller must not hold it
    // already.
    QMutexLocker lock(&text_mutex_);
    return phase_;
}

void ShutdownSequence::set_phase(const QString &phase) {
    QMutexLocker lock(&text_mutex_);
    phase_ = phase;
}

QString ShutdownSequence::player_step() const {
    QMutexLocker lock(&text_mutex_);
    return player_step_;
}

void ShutdownSequence::set_player_step(const QString &step) {
    QMutexLocker lock(&text_mutex_);
    player_step_ = step;
}

// Zero until a shutdown runs, since started_at_ has no meaning before begin() has stored it.
double ShutdownSequence::elapsed() const { return in_progress() ? clock_() - started_at_.load() : 0.0; }

// The result of the append is ignored on purpose of the flow: a log that cannot be written must
// not hold up the shutdown.
void ShutdownSequence::trace(const QString &event) {
    append_shutdown_log_line(log_directory_, SHUTDOWN_LOG_NAME,
                             shutdown_trace_line(QDateTime::currentDateTime(), elapsed(), event));
}

void ShutdownSequence::post(int delay_ms, std::function<void()> call) {
    if (poster_) {
        poster_(delay_ms, std::move(call));
        return;
    }
    // Naming this object as the context drops the call when the object is destroyed first. An
    // injected poster has no such tie, so it must not run a call after that, as the lambdas posted
    // here capture `this`.
    QTimer::singleShot(delay_ms, this, std::move(call));
}

// ---- The close request -----------------------------------------------------------------

bool ShutdownSequence::request_close() {
    if (ready()) return true;
    if (!in_progress()) {
        // A restore rebuilds the project on the GUI thread in stages; closing
        // between them would save or discard a half-built project.
        if (host_.restore_busy()) {
            services_.show_status(SHUTDOWN_RESTORE_BUSY_TEXT, {}, 3500);
            return false;
        }
        // Asked before anything is stopped, so that Cancel or a failed save leaves the editor
        // running as it was.
        if (host_.manual_save_dirty()) {
            switch (host_.ask_unsaved_changes()) {
            case CloseAnswer::Cancel:
                return false;
            case CloseAnswer::Save:
                // A successful save has deleted this run's autosave and the
                // recovery source; a refused or failed one keeps everything.
                if (!host_.save_project()) return false;
                break;
            case CloseAnswer::Discard:
                host_.discard_unsaved_work();
                break;
            }
        }
    }
    host_.save_ui_layout();
    // The last autosave, while one is due and the workers phase (which
    // awaits it) has not ended: a write started later would race the
    // finalisation that deletes the file.
    const QString current = phase();
    const bool autosave_awaited =
        current == QStringLiteral("idle") || current == QStringLiteral("preflight") || current == QStringLiteral("workers");
    // Comes before begin(), so that a write started here is already under way when begin() lists
    // the workers.
    if (autosave_awaited && host_.autosave_dirty()) host_.write_final_autosave();
    begin();
    return false;
}

void ShutdownSequence::begin() {
    // The flag is not cleared after completion, so one object runs the sequence once.
    if (in_progress()) return;
    in_progress_.store(true);
    set_phase(QStringLiteral("preflight"));
    // Stored before the first trace line and before the deadline thread starts, because both
    // measure from it.
    started_at_.store(clock_());
    last_progress_log_at_.reset();
    cancel_reissued_ = terminate_reissued_ = kill_reissued_ = false;
    set_player_step(QStringLiteral("preflight"));

    trace(QStringLiteral("shutdown-request"));
    // Started ahead of the host calls below, so that a preflight step that hangs is covered by the
    // deadline too.
    start_hard_deadline_watchdog();
    services_.show_status(SHUTDOWN_PROGRESS_TEXT, {}, 0);
    host_.prepare_for_shutdown();
    host_.log_session_end_request();
    host_.stop_playback();

    trace(QStringLiteral("shutdown-preflight-complete"));
    trace(QStringLiteral("shutdown-workers-scan-begin"));
    // Listed after prepare_for_shutdown() has dropped the queued requests, so work still waiting
    // in a queue is not started behind this list.
    const auto running = running_of(host_.background_workers());
    const QString count = QString::number(running.size());
    trace(QStringLiteral("shutdown-workers-scan-complete count=") + count);
    trace(QStringLiteral("workers-cancel-request count=") + count);
    stop_workers(running);

    // Set after the stop requests: poll() returns at its phase guard until then, even when a host
    // call above lets one through.
    set_phase(QStringLiteral("workers"));
    set_player_step(QStringLiteral("workers"));
    if (timer_) timer_->start();
    // The first poll comes with the next turn of the event loop and does not wait out the 100 ms
    // interval.
    post(0, [this] { poll(); });
}

// ---- Workers phase -----------------------------------------------------------------------

std::vector<std::shared_ptr<ShutdownWorker>> ShutdownSequence::running_of(
    const std::vector<std::shared_ptr<ShutdownWorker>> &workers) {
    // Keeps the order of the list, passes over null entries and takes the first of several entries
    // with one identity.
    std::vector<std::shared_ptr<ShutdownWorker>> running;
    QSet<const void *> seen;
    for (const auto &worker : workers) {
        if (!worker || seen.contains(worker->identity())) continue;
        seen.insert(worker->identity());
        // Stays false when is_running() throws, so a worker that can no longer answer does not
        // hold the phase open.
        bool alive = false;
        try {
            alive = worker->is_running();
        } catch (...) {
        }
        if (alive) running.push_back(worker);
    }
    return running;
}

QStringList ShutdownSequence::running_labels(const std::vector<std::shared_ptr<ShutdownWorker>> &workers) {
    QStringList labels;
    for (const auto &worker : workers) labels << worker->label();
    return labels;
}

void ShutdownSequence::stop_workers(const std::vector<std::shared_ptr<ShutdownWorker>> &running) {
    for (const auto &worker : running) {
        // The autosave writer finishes its file; the shutdown waits for it.
        if (worker->is_autosave()) continue;
        // One worker that throws must not keep the others from getting their request.
        try {
            worker->request_stop();
        } catch (...) {
        }
    }
}

// Works through the workers one by one: resume, list the processes, then signal those still
// running. The count covers signals that reported success, not processes that have ended.
int ShutdownSequence::force_worker_processes(const std::vector<std::shared_ptr<ShutdownWorker>> &workers, bool kill) {
    int count = 0;
    for (const auto &worker : workers) {
        if (!worker) continue;
        try {
            // A suspended child cannot act on a termination until continued.
            if (worker->suspended()) worker->resume();
        } catch (...) {
        }
        std::vector<WorkerProcessHandle> processes;
        try {
            processes = worker->processes();
        } catch (...) {
            continue;
        }
        QSet<const void *> seen;
        for (const WorkerProcessHandle &process : processes) {
            // Handles without an identity cannot be compared, so each of them is handled as a
            // process of its own.
            if (process.identity && seen.contains(process.identity)) continue;
            seen.insert(process.identity);
            try {
                // poll() yields a value once the process has ended, and a process that has ended
                // gets no signal.
                if (process.poll && process.poll().has_value()) continue;
                const auto &signal = kill ? process.kill : process.terminate;
                if (signal && signal()) ++count;
            } catch (...) {
                // A vanished process or a refused signal is passed over.
            }
        }
    }
    return count;
}

// Runs from the timer and from posted calls. Its stages are a pending autosave, running workers,
// and the preview's retirement; each returns while it has something to wait for, and the teardown
// starts when none has.
void ShutdownSequence::poll() {
    // Late timer ticks and posted polls end here once the phase has moved on.
    if (!in_phase(QStringLiteral("workers"))) return;
    // A coalesced autosave behind the one that ran is written before the
    // workers are counted, so the phase waits for it too.
    if (host_.start_pending_autosave_write()) return;

    const auto running = running_of(host_.background_workers());
    const double now = clock_();
    if (!running.empty()) {
        // Measured from the close request, not from the start of this phase. With a start at 100.0
        // and a clock of 108.5 it is 8.5, so the repeated cancel and the termination are due and
        // the kill is not.
        const double seconds = now - started_at_.load();
        services_.show_status(SHUTDOWN_WAITING_TEXT, {QString::number(running.size()), QString::number(seconds, 'f', 1)}, 0);
        const QString count = QString::number(running.size());
        // Tested in this order in one poll: a GUI thread blocked beyond 12 s
        // fires all three, in order.
        if (seconds >= SHUTDOWN_RECANCEL_AFTER_S && !cancel_reissued_) {
            // The flag is set before the work, so this escalation is not repeated by a later poll.
            cancel_reissued_ = true;
            stop_workers(running);
            trace(QStringLiteral("workers-cancel-reissued count=") + count + QStringLiteral(" [") +
                  running_labels(running).join(QLatin1Char(',')) + QLatin1Char(']'));
        }
        if (seconds >= SHUTDOWN_TERMINATE_AFTER_S && !terminate_reissued_) {
            terminate_reissued_ = true;
            const int signalled = force_worker_processes(running, false);
            trace(QStringLiteral("workers-process-terminate count=") + QString::number(signalled) +
                  QStringLiteral(" running=") + count);
        }
        if (seconds >= SHUTDOWN_KILL_AFTER_S && !kill_reissued_) {
            kill_reissued_ = true;
            const int signalled = force_worker_processes(running, true);
            trace(QStringLiteral("workers-process-kill count=") + QString::number(signalled) + QStringLiteral(" running=") +
                  count);
        }
        // Empty at the start, so the first poll with running workers logs at once; after that a
        // line follows at intervals of 2 s or more.
        if (!last_progress_log_at_ || now - *last_progress_log_at_ >= SHUTDOWN_WORKERS_TRACE_EVERY_S) {
            trace(QStringLiteral("workers-wait count=") + count + QStringLiteral(" [") +
                  running_labels(running).join(QLatin1Char(',')) + QLatin1Char(']'));
            last_progress_log_at_ = now;
        }
        return;
    }

    // Reached with no worker running, so the preview is the last thing to wait for.
    const ShutdownRetirementState retirement = host_.preview_retirement();
    if (retirement.busy()) {
        set_player_step(QStringLiteral("retirement-drain"));
        // The time stamp is shared with the workers wait: if that logged at 3.0 s and the
        // retirement starts at 3.2 s, its first line comes at 4.0 s or later.
        if (!last_progress_log_at_ || now - *last_progress_log_at_ >= SHUTDOWN_RETIREMENT_TRACE_EVERY_S) {
            const auto flag = [](bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); };
            trace(QStringLiteral("shutdown-retirement-wait players=") + QString::number(retirement.players) +
                  QStringLiteral(" runtimes=") + QString::number(retirement.runtimes) + QStringLiteral(" explicit=") +
                  flag(retirement.explicit_unload) + QStringLiteral(" deleted=") + flag(retirement.deleted_disposal) +
                  QStringLiteral(" audio=") + flag(retirement.detached_audio));
            last_progress_log_at_ = now;
        }
        post(SHUTDOWN_RETIREMENT_REPOLL_MS, [this] { poll(); });
        return;
    }

    // Stopped before the teardown starts, so that the interval brings no further poll into this
    // branch.
    if (timer_) timer_->stop();
    services_.append_performance_log(QStringLiteral("shutdown-stage workers-complete"));
    trace(QStringLiteral("workers-complete"));
    host_.start_native_teardown();
}

// ---- Finalisation --------------------------------------------------------------------------

void ShutdownSequence::finalize() {
    if (!in_progress()) return;
    const QString current = phase();
    if (current == QStringLiteral("complete")) return;
    // An autosave write still under way is awaited (the deadline bounds
    // the wait): deleting the file under it would leave a stale autosave.
    if (host_.autosave_write_running()) {
        // The phase is left as it was during this wait, so a deadline line names the stage that
        // led here.
        post(SHUTDOWN_RETIREMENT_REPOLL_MS, [this] { finalize(); });
        return;
    }
    set_phase(QStringLiteral("finalize"));
    host_.clear_paused_still_cache();
    host_.discard_current_autosave();
    host_.finish_session_diagnostics();
    set_phase(QStringLiteral("complete"));
    set_player_step(QStringLiteral("complete"));
    // Must come before post_close(): request_close() accepts the window's close by this flag, and
    // without it the posted close would be refused.
    ready_.store(true);
    trace(QStringLiteral("shutdown-ready-close"));
    // After the ready flag: a deadline expiring now sees it and does nothing.
    cancel_hard_deadline(false);
    host_.post_close();
}

// ---- The deadline thread -------------------------------------------------------------------

void ShutdownSequence::start_hard_deadline_watchdog(double poll_seconds) {
    // The pointer is kept after a cancel, so a second call does not start another thread.
    if (deadline_thread_) return;
    {
        std::lock_guard lock(cancel_mutex_);
        cancel_set_ = false;
    }
    ++deadline_threads_started_;
    // Deadline, folder and name are copied into the thread; later setter calls do not reach it,
    // and it shares no QString with the GUI thread here.
    deadline_thread_ = std::make_unique<std::thread>(
        [this, deadline = hard_deadline_seconds(), poll_seconds, folder = log_directory_, name = app_name_] {
            run_deadline(deadline, poll_seconds, folder, name);
        });
}

// Without `join` the thread is just told to stop, which keeps the GUI thread from waiting; the
// destructor collects it later.
void ShutdownSequence::cancel_hard_deadline(bool join) {
    {
        // The flag changes under the mutex the waiting thread uses, so the wake-up cannot fall
        // between its test and its wait.
        std::lock_guard lock(cancel_mutex_);
        cancel_set_ = true;
    }
    cancel_changed_.notify_all();
    if (join && deadline_thread_) {
        if (deadline_thread_->joinable()) deadline_thread_->join();
    }
}

// The thread wakes every `poll_seconds` and compares the injected clock, so
// that a test's clock is honoured without waiting for the whole deadline.
void ShutdownSequence::run_deadline(double deadline, double poll_seconds, QString folder, QString app_name) {
    // The lower bound of 1 ms keeps a zero or negative interval from turning the loop into a busy
    // one.
    const auto poll = std::chrono::duration<double>(std::max(0.001, poll_seconds));
    std::unique_lock lock(cancel_mutex_);
    while (!cancel_set_) {
        // Tested before the first wait, so a deadline already passed takes effect at once.
        if (clock_() - started_at_.load() >= deadline) {
            // Released before the file work, so that a cancel from the GUI thread does not block
            // on a slow disk.
            lock.unlock();
            if (ready_.load()) return;
            QString phase_text = phase();
            QString step_text = player_step();
            if (phase_text.isEmpty()) phase_text = QStringLiteral("unknown");
            if (step_text.isEmpty()) step_text = QStringLiteral("-");
            const QString event = QStringLiteral("shutdown-hard-deadline phase=") + phase_text + QStringLiteral(" step=") +
                                  step_text + QStringLiteral(" deadline=") + QString::number(deadline, 'f', 1) +
                                  QStringLiteral("s");
            const QDateTime now = QDateTime::currentDateTime();
            // The performance line follows only when the shutdown log could be written. Both use
            // one time stamp, and a deadline of 18 reads "deadline=18.0s" in them.
            if (append_shutdown_log_line(folder, SHUTDOWN_LOG_NAME,
                                         shutdown_trace_line(now, clock_() - started_at_.load(), event)))
                append_shutdown_log_line(folder, SHUTDOWN_PERFORMANCE_LOG_NAME,
                                         QStringLiteral("[") + shutdown_stamp(now) + QStringLiteral("] ") + event +
                                             QStringLiteral(" | ") + app_name + QLatin1Char('\n'));
            hard_exit_(124);
            // Reached when an injected exit function returns; the default one does not.
            return;
        }
        // The predicate ends the wait as soon as a cancel is set and sends a spurious wake-up back
        // to waiting.
        cancel_changed_.wait_for(lock, poll, [this] { return cancel_set_; });
    }
}

}  // namespace velmora
