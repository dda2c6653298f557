// The close request and the shutdown state (see shutdown_sequence.h).
#include "runtime/shutdown_sequence.h"

#include <QMutexLocker>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace velmora {

ShutdownSequence::ShutdownSequence(ShutdownHost &host, std::function<double()> clock, QObject *parent)
    : QObject(parent), host_(host), clock_(std::move(clock)) {
    auto *timer = new QTimer(this);
    timer->setInterval(SHUTDOWN_POLL_MS);
    timer->setSingleShot(false);
    timer_ = timer;
}

ShutdownSequence::~ShutdownSequence() { cancel_hard_exit_deadline(); }

bool ShutdownSequence::request_close(int first_wait_ms) {
    const bool first_request = !in_progress_.load();
    if (first_request) {
        // A restore rebuilds the project on the GUI thread in stages; closing
        // between them would save or discard a half-built project.
        if (host_.restore_busy()) {
            host_.show_status(SHUTDOWN_RESTORE_BUSY_TEXT, {}, 3500);
            return false;
        }
        if (host_.manual_save_dirty()) {
            switch (host_.ask_unsaved_changes()) {
            case CloseAnswer::Cancel:
                return false;
            case CloseAnswer::Save:
                // A successful save has deleted this run's autosave itself;
                // a refused or failed one keeps the window and the autosave.
                if (!host_.save_project()) return false;
                break;
            case CloseAnswer::Discard:
                host_.discard_unsaved_work();
                break;
            }
        }
        host_.save_ui_layout();
        in_progress_.store(true);
        started_at_ = clock_();
        host_.log_session_end_request();
    }
    host_.show_status(SHUTDOWN_PROGRESS_TEXT, {}, 0);
    host_.repaint_status();
    // The first request waits; the retries only look, so that the window
    // keeps painting and answering between them.  Deleting a running thread
    // would abort the process and lose the file it writes.
    const int running = host_.wait_for_document_workers(first_request ? first_wait_ms : 0);
    if (running > 0) {
        host_.show_status(SHUTDOWN_WAITING_TEXT,
                          {QString::number(running), QString::number(clock_() - started_at_, 'f', 1)}, 0);
        host_.schedule_close_retry(CLOSE_RETRY_MS);
        return false;
    }
    if (!ready_) {
        ready_ = true;
        // Only unsaved work that was saved or discarded above, or none at
        // all, reaches here: this run's autosave has nothing left to recover.
        host_.discard_current_autosave();
        host_.finish_session_diagnostics();
    }
    cancel_hard_exit_deadline();
    return true;
}

QString ShutdownSequence::phase() const {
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

void ShutdownSequence::arm_hard_exit_deadline(double poll_seconds) {
    if (hard_exit_thread_) return;
    {
        std::lock_guard lock(cancel_mutex_);
        cancel_set_ = false;
    }
    const double armed_at = clock_();
    const double deadline = hard_deadline_seconds_;
    hard_exit_thread_ = std::make_unique<std::thread>(
        [this, armed_at, deadline, poll_seconds] { run_deadline(armed_at, deadline, poll_seconds); });
}

void ShutdownSequence::cancel_hard_exit_deadline() {
    if (!hard_exit_thread_) return;
    {
        std::lock_guard lock(cancel_mutex_);
        cancel_set_ = true;
    }
    cancel_changed_.notify_all();
    if (hard_exit_thread_->joinable()) hard_exit_thread_->join();
    hard_exit_thread_.reset();
}

// The thread wakes every `poll_seconds` and compares the injected clock, so
// that a clock that jumps (or a test's clock) is honoured without a wait of
// the whole deadline.
void ShutdownSequence::run_deadline(double armed_at, double deadline, double poll_seconds) {
    const auto poll = std::chrono::duration<double>(std::max(0.001, poll_seconds));
    std::unique_lock lock(cancel_mutex_);
    while (!cancel_set_) {
        if (clock_() - armed_at >= deadline) {
            lock.unlock();
            host_.hard_exit();
            return;
        }
        cancel_changed_.wait_for(lock, poll, [this] { return cancel_set_; });
    }
}

}  // namespace velmora
