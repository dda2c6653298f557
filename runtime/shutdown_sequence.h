#pragma once
// The shutdown sequence: what a close request of the main window does, and
// the shutdown state the rest of the program reads (whether a shutdown runs,
// its phase and player step for the hang watchdog, when it started).  The
// window builds one, hands it a ShutdownHost over itself and forwards its
// closeEvent here; the unsaved-changes question, the save, the layout and
// the diagnostics stay with the window and are asked through the host.
//
// Today a close settles unsaved work, waits a bounded time for the document
// workers and ends the session's diagnostics; a worker still running keeps
// the window open and the close is tried again.  The escalation (worker
// cancel, terminate and kill at 4, 8 and 12 s), the player teardown behind
// presentation fences and shutdown.log are not built yet: their state is
// kept here, empty, for the code that will fill it.  It refuses a first
// close while a history or project restore owns the project.

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/ordered_map.h"

class QTimer;

namespace velmora {

struct LayerRuntime;

// The answer to the unsaved-changes question of a close.
enum class CloseAnswer { Save, Discard, Cancel };

// How long a close that waits for a worker takes before it looks again.
constexpr int CLOSE_RETRY_MS = 100;
// The interval of the shutdown poll timer.
constexpr int SHUTDOWN_POLL_MS = 100;
// How long a shutdown may take before the process is ended from outside the
// event loop.
constexpr double SHUTDOWN_HARD_DEADLINE_SECONDS = 18.0;

inline const QString SHUTDOWN_RESTORE_BUSY_TEXT =
    QStringLiteral("履歴またはプロジェクトの復元完了後に、もう一度終了してください。");
inline const QString SHUTDOWN_PROGRESS_TEXT = QStringLiteral("バックグラウンド処理を安全に終了しています…");
inline const QString SHUTDOWN_WAITING_TEXT = QStringLiteral("バックグラウンド処理を安全に終了しています… {0}件 / {1}秒");

class ShutdownHost {
public:
    virtual ~ShutdownHost() = default;

    // A history restore, snapshot restore or bulk restore owns the project.
    virtual bool restore_busy() const = 0;
    virtual bool manual_save_dirty() const = 0;
    // The window's unsaved-changes question.
    virtual CloseAnswer ask_unsaved_changes() = 0;
    // The save of the unsaved-changes question; false when refused or failed.
    virtual bool save_project() = 0;
    // Unsaved work the user chose to drop: the manual dirty mark, this run's
    // autosave and the recovery source go.
    virtual void discard_unsaved_work() = 0;
    virtual void save_ui_layout() = 0;
    virtual void log_session_end_request() = 0;
    // The status bar: the source template is translated and "{n}" filled.
    virtual void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) = 0;
    // Paints the status bar at once (the close waits on the GUI thread).
    virtual void repaint_status() {}
    // Waits at most `wait_ms` for the document workers; returns how many
    // still run.
    virtual int wait_for_document_workers(int wait_ms) = 0;
    // Asks for another close after `delay_ms`.
    virtual void schedule_close_retry(int delay_ms) = 0;
    virtual void discard_current_autosave() = 0;
    virtual void finish_session_diagnostics() = 0;
    // Called on the deadline thread when a shutdown outlives its deadline.
    virtual void hard_exit() = 0;
};

class ShutdownSequence : public QObject {
    Q_OBJECT

public:
    // `clock` is a monotonic clock in seconds; it is also read by the
    // deadline thread.
    ShutdownSequence(ShutdownHost &host, std::function<double()> clock, QObject *parent = nullptr);
    ~ShutdownSequence() override;

    // One close request; returns whether the window may close.  The first
    // request waits up to `first_wait_ms` for the document workers, a retry
    // only looks.
    bool request_close(int first_wait_ms);
    // One step of the asynchronous shutdown, run when a tracked worker
    // finishes during a shutdown.  Nothing to advance until the worker
    // escalation and player teardown exist.
    void poll() {}

    // Read from any thread.
    bool in_progress() const { return in_progress_.load(); }
    // Marks the shutdown as running (or not) without a close request; tests
    // and a hard stop use it.
    void set_in_progress(bool value) { in_progress_.store(value); }
    bool ready() const { return ready_; }
    double started_at() const { return started_at_; }

    // The hang watchdog reads these from its own thread.
    QString phase() const;
    void set_phase(const QString &phase);
    QString player_step() const;
    void set_player_step(const QString &step);

    // The deadline thread: ends the process through the host when the
    // shutdown has not finished `hard_deadline_seconds()` after it was armed.
    // A close that completes cancels it.  Arming it belongs to the worker
    // escalation, which is not built yet.
    void arm_hard_exit_deadline(double poll_seconds = 0.25);
    void cancel_hard_exit_deadline();
    bool hard_exit_armed() const { return hard_exit_thread_ != nullptr; }
    double hard_deadline_seconds() const { return hard_deadline_seconds_; }
    void set_hard_deadline_seconds(double seconds) { hard_deadline_seconds_ = seconds; }

    // The poll timer of the asynchronous shutdown (100 ms, not started).
    QTimer *timer() const { return timer_; }

private:
    void run_deadline(double armed_at, double deadline, double poll_seconds);

    ShutdownHost &host_;
    std::function<double()> clock_;
    std::atomic<bool> in_progress_{false};
    bool ready_ = false;
    double started_at_ = 0.0;
    mutable QMutex text_mutex_;
    QString phase_ = QStringLiteral("idle");
    QString player_step_ = QStringLiteral("-");

    // The deadline thread and its cancel event.
    std::mutex cancel_mutex_;
    std::condition_variable cancel_changed_;
    bool cancel_set_ = false;
    std::unique_ptr<std::thread> hard_exit_thread_;
    double hard_deadline_seconds_ = SHUTDOWN_HARD_DEADLINE_SECONDS;
    QPointer<QTimer> timer_;

    // State of the worker escalation and the player teardown, which are not
    // built yet: the progress log time, the reissued cancel / terminate /
    // kill requests, the deferred delete passes, the players waiting to be
    // quiesced and detached, the native objects waiting for deletion, the
    // players' labels, the runtimes and audio outputs left behind by label.
    double last_progress_log_at_ = 0.0;
    bool cancel_reissued_ = false;
    bool process_terminate_reissued_ = false;
    bool process_kill_reissued_ = false;
    int deferred_delete_pass_ = 0;
    QList<std::shared_ptr<LayerRuntime>> player_quiesce_queue_;
    QList<std::shared_ptr<LayerRuntime>> player_detach_queue_;
    QList<QPointer<QObject>> native_delete_queue_;
    OrderedMap<quintptr, QString> player_labels_;
    OrderedMap<QString, std::shared_ptr<LayerRuntime>> orphan_runtime_by_label_;
    OrderedMap<QString, QPointer<QObject>> detached_audio_by_label_;
};

}  // namespace velmora
