#pragma once
// The shutdown sequence: what a close request of the main window does, and
// the phase machine that takes the editor apart afterwards without ever
// waiting inside one turn of the event loop.
//
// A close settles unsaved work, stores the layout, writes a last autosave
// while one is still due and refuses the close; it then begins the
// shutdown: workers are asked to stop, asked again at 4 s, their child
// processes terminated at 8 s and killed at 12 s; once none runs and the
// preview has no retirement under way the media teardown (a host step, see
// playback/shutdown_teardown.h) takes the players apart and hands back to
// the finalisation, which ends the session and closes the window for real.
// A deadline thread ends the process with exit code 124 when all this has
// not finished in time.  Every stage is traced to shutdown.log.
//
// The machine is a plain class: the clock and the poster (single-shot
// calls) are injected, everything it asks of the window goes through
// ShutdownHost, and the workers through ShutdownWorker, so tests drive it
// with a fake clock and fake workers.  What the deadline thread and the
// hang watchdog read is atomic or locked.

#include "core/host_services.h"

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
#include <optional>
#include <thread>
#include <vector>

#include "core/worker_shutdown.h"

class QDateTime;
class QTimer;

namespace velmora {

// The answer to the unsaved-changes question of a close.
enum class CloseAnswer { Save, Discard, Cancel };

// The interval of the shutdown poll timer.
constexpr int SHUTDOWN_POLL_MS = 100;
// How long a shutdown may take by default before the process is ended from
// outside the event loop, and the bounds of a configured deadline.
constexpr double SHUTDOWN_HARD_DEADLINE_SECONDS = 18.0;
constexpr double SHUTDOWN_HARD_DEADLINE_MIN_SECONDS = 10.0;
constexpr double SHUTDOWN_HARD_DEADLINE_MAX_SECONDS = 60.0;
// The escalations of the workers phase, in seconds since the request.
constexpr double SHUTDOWN_RECANCEL_AFTER_S = 4.0;
constexpr double SHUTDOWN_TERMINATE_AFTER_S = 8.0;
constexpr double SHUTDOWN_KILL_AFTER_S = 12.0;
constexpr double SHUTDOWN_WORKERS_TRACE_EVERY_S = 2.0;
constexpr double SHUTDOWN_RETIREMENT_TRACE_EVERY_S = 1.0;
constexpr int SHUTDOWN_RETIREMENT_REPOLL_MS = 32;

inline const QString SHUTDOWN_RESTORE_BUSY_TEXT =
    QStringLiteral("履歴またはプロジェクトの復元完了後に、もう一度終了してください。");
inline const QString SHUTDOWN_PROGRESS_TEXT = QStringLiteral("バックグラウンド処理を安全に終了しています…");
inline const QString SHUTDOWN_WAITING_TEXT = QStringLiteral("バックグラウンド処理を安全に終了しています… {0}件 / {1}秒");

// The deadline from the text of VELMORA_SHUTDOWN_HARD_DEADLINE_SEC: a
// decimal number clamped to 10..60 s; absent or unreadable text gives 18 s,
// NaN 60 s.
double shutdown_hard_deadline_from_text(const std::optional<QString> &text);
// One shutdown.log line: "[yyyy-MM-dd HH:mm:ss] +S.SSSs event\n" (elapsed
// never below zero).
QString shutdown_trace_line(const QDateTime &when, double elapsed_seconds, const QString &event);
// Appends `line` to `file_name` in `folder` (made with its parents when
// missing), opening and closing the file for this line alone.  Any
// file-system error drops the line; false then.
bool append_shutdown_log_line(const QString &folder, const QString &file_name, const QString &line);

// One background worker as the shutdown sees it (the convention of
// core/worker_shutdown.h, plus its label and whether it is the autosave
// writer, which is awaited and never asked to stop).
class ShutdownWorker {
public:
    virtual ~ShutdownWorker() = default;
    virtual bool is_running() const = 0;
    virtual void request_stop() = 0;
    virtual std::vector<WorkerProcessHandle> processes() const { return {}; }
    virtual bool suspended() const { return false; }
    virtual void resume() {}
    virtual QString label() const = 0;
    virtual bool is_autosave() const { return false; }
    // The object behind it, so that one worker listed twice counts once.
    virtual const void *identity() const { return this; }
};

// What preview playback still retires while the workers phase waits.
struct ShutdownRetirementState {
    int players = 0;
    int runtimes = 0;
    bool explicit_unload = false;
    bool deleted_disposal = false;
    bool detached_audio = false;
    bool busy() const { return players > 0 || runtimes > 0 || explicit_unload || deleted_disposal || detached_audio; }
};

class ShutdownHost {
public:
    virtual ~ShutdownHost() = default;

    // ---- The close request.
    // A history restore, snapshot restore or bulk restore owns the project.
    virtual bool restore_busy() const = 0;
    virtual bool manual_save_dirty() const = 0;
    // The window's unsaved-changes question.
    virtual CloseAnswer ask_unsaved_changes() = 0;
    // The synchronous save of the question; false when refused or failed.
    virtual bool save_project() = 0;
    // Unsaved work the user chose to drop: the manual dirty mark, this run's
    // autosave and the recovery source go.
    virtual void discard_unsaved_work() = 0;
    virtual void save_ui_layout() = 0;
    virtual bool autosave_dirty() const = 0;
    // A forced, silent autosave: starts a write or becomes the pending one.
    virtual void write_final_autosave() = 0;

    // ---- Shutdown begin.
    // Drops refused, central widget disabled, the window's timers stopped
    // (but the shutdown's and the hang watchdog's heartbeat), queued
    // background requests dropped, pending imports cancelled and the batch
    // cancel flag set.
    virtual void prepare_for_shutdown() = 0;
    // The "session-end-request" performance line (with a process sample
    // while the monitor is on).
    virtual void log_session_end_request() = 0;
    // Playback stopped, every audio output muted.
    virtual void stop_playback() = 0;

    // ---- Workers phase.
    // Built anew at each call, in the order of the slots, then the tracked
    // workers; one worker listed once.
    virtual std::vector<std::shared_ptr<ShutdownWorker>> background_workers() = 0;
    // Starts the coalesced autosave write when one is pending and the
    // autosave worker is idle; whether it started one.
    virtual bool start_pending_autosave_write() = 0;
    virtual bool autosave_write_running() const = 0;
    virtual ShutdownRetirementState preview_retirement() const = 0;
    // The media teardown; it ends by calling ShutdownSequence::finalize.
    virtual void start_native_teardown() = 0;

    // ---- Finalisation.
    virtual void clear_paused_still_cache() = 0;
    virtual void discard_current_autosave() = 0;
    // Pending metrics events and "session-end-complete" logged, the log
    // writer closed, the pause tracker uninstalled, the tracked workers
    // forgotten, the watchdog and the monitor timers stopped.
    virtual void finish_session_diagnostics() = 0;
    // Posts the close that is accepted now.
    virtual void post_close() = 0;
};

class ShutdownSequence : public QObject {
    Q_OBJECT

public:
    using Clock = std::function<double()>;
    // Runs `call` after `delay_ms` on the GUI thread.
    using Poster = std::function<void(int delay_ms, std::function<void()> call)>;
    // Ends the process; called on the deadline thread.
    using HardExit = std::function<void(int code)>;

    // `clock` is a monotonic clock in seconds (also read by the deadline
    // thread).  Without a poster, single-shot timers on this object post.
    ShutdownSequence(ShutdownHost &host, HostServices &services, Clock clock, QObject *parent = nullptr);
    ~ShutdownSequence() override;

    void set_poster(Poster poster) { poster_ = std::move(poster); }
    void set_hard_exit(HardExit exit) { hard_exit_ = std::move(exit); }
    // The session log folder of shutdown.log (and the deadline's performance line).
    void set_log_directory(const QString &folder) { log_directory_ = folder; }
    const QString &log_directory() const { return log_directory_; }
    void set_app_name(const QString &name) { app_name_ = name; }

    // ---- The close request: whether the window may close now.
    bool request_close();
    // Begins the shutdown; nothing while one runs.
    void begin();
    // One step of the workers phase.
    void poll();
    // The last phase; posted by the media teardown.
    void finalize();

    // Stops the worker's children: a suspended one resumed first, an ended
    // one passed over; terminated, or killed with `kill`.  The number of
    // processes signalled.
    static int force_worker_processes(const std::vector<std::shared_ptr<ShutdownWorker>> &workers, bool kill);

    // One shutdown.log line of the GUI thread.
    void trace(const QString &event);
    void post(int delay_ms, std::function<void()> call);

    // ---- State, read from any thread.
    bool in_progress() const { return in_progress_.load(); }
    // Marks the shutdown as running without a close request (tests).
    void set_in_progress(bool value) { in_progress_.store(value); }
    bool ready() const { return ready_.load(); }
    double started_at() const { return started_at_.load(); }
    QString phase() const;
    void set_phase(const QString &phase);
    QString player_step() const;
    void set_player_step(const QString &step);
    // True when phase() is `phase` and a shutdown runs: the guard of every step.
    bool in_phase(const QString &phase) const { return in_progress() && this->phase() == phase; }

    // ---- The deadline thread.
    // Starts it once: when the shutdown has not become ready within the
    // deadline (on the injected clock, looked at every `poll_seconds`), it
    // writes its line and ends the process with exit code 124.
    void start_hard_deadline_watchdog(double poll_seconds = 0.05);
    // Releases it; `join` waits for it to return.
    void cancel_hard_deadline(bool join);
    bool hard_deadline_started() const { return deadline_thread_ != nullptr; }
    int deadline_threads_started() const { return deadline_threads_started_; }
    double hard_deadline_seconds() const { return hard_deadline_seconds_.load(); }
    void set_hard_deadline_seconds(double seconds) { hard_deadline_seconds_.store(seconds); }

    bool cancel_reissued() const { return cancel_reissued_; }
    bool process_terminate_reissued() const { return terminate_reissued_; }
    bool process_kill_reissued() const { return kill_reissued_; }

    // The poll timer of the workers phase (100 ms, not started).
    QTimer *timer() const { return timer_; }

private:
    double elapsed() const;
    void run_deadline(double deadline, double poll_seconds, QString folder, QString app_name);
    static QStringList running_labels(const std::vector<std::shared_ptr<ShutdownWorker>> &workers);
    static std::vector<std::shared_ptr<ShutdownWorker>> running_of(const std::vector<std::shared_ptr<ShutdownWorker>> &workers);
    void stop_workers(const std::vector<std::shared_ptr<ShutdownWorker>> &running);

    ShutdownHost &host_;
    HostServices &services_;
    Clock clock_;
    Poster poster_;
    HardExit hard_exit_;
    QString log_directory_;
    QString app_name_;

    std::atomic<bool> in_progress_{false};
    std::atomic<bool> ready_{false};
    std::atomic<double> started_at_{0.0};
    mutable QMutex text_mutex_;
    QString phase_ = QStringLiteral("idle");
    QString player_step_ = QStringLiteral("-");

    std::optional<double> last_progress_log_at_;
    bool cancel_reissued_ = false;
    bool terminate_reissued_ = false;
    bool kill_reissued_ = false;

    // The deadline thread and its cancel event.
    std::mutex cancel_mutex_;
    std::condition_variable cancel_changed_;
    bool cancel_set_ = false;
    std::unique_ptr<std::thread> deadline_thread_;
    int deadline_threads_started_ = 0;
    std::atomic<double> hard_deadline_seconds_{SHUTDOWN_HARD_DEADLINE_SECONDS};
    QPointer<QTimer> timer_;
};

}  // namespace velmora
