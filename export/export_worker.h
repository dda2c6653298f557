#pragma once
// The single-pass export worker: runs one composed ffmpeg command on its own
// thread into a hidden staging file, watches ffmpeg's "-progress" output for
// a process that never starts or stops advancing, falls back once to a second
// command, retries a stalled run once, lets the user pause by suspending the
// child, and on success validates the staging file (length, profile, full
// decode) and commits it over the destination in one atomic replace.
//
// The destination is never written by ffmpeg: a failure, a cancellation or a
// child killed by a signal deletes the staging file and leaves the
// destination exactly as it was.  The worker owns the child through one
// thread-safe handle; pause, resume and cancel may be called from the GUI
// thread at any time.  Each attempt is recorded in export.log.
//
// Used by the export batch runner (one worker per queue item, never
// restarted) and the asynchronous shutdown (cancel, then the process handle).

#include "core/worker_shutdown.h"
#include "export/output_validation.h"
#include "media/stability.h"

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace velmora {

inline constexpr int EXPORT_PROCESS_STALL_RETURN_CODE = -1003;
inline constexpr int EXPORT_STARTUP_TIMEOUT_RETURN_CODE = -1001;
inline constexpr int EXPORT_PROCESS_START_FAILED_RETURN_CODE = -1002;
// The child did not end after the terminate and kill signals and their
// bounded waits: the attempt is abandoned, never retried beside it.
inline constexpr int EXPORT_PROCESS_UNSTOPPABLE_RETURN_CODE = -1004;
inline constexpr double STANDARD_STARTUP_TIMEOUT_SECONDS = 45.0;
inline constexpr double EXTENDED_STARTUP_TIMEOUT_SECONDS = 180.0;
inline constexpr double FOUR_K_STARTUP_TIMEOUT_SECONDS = 300.0;
inline constexpr std::int64_t FOUR_K_PIXEL_THRESHOLD = 3840LL * 2160LL;
inline const QString EXPORT_CANCELLED_TEXT = QStringLiteral("書き出しをキャンセルしました。");

// Writer of export.log entries.  Opens the file for appending (creating its
// folder); a failed open or write closes the sink for good and is otherwise
// ignored, so the log never fails or slows an export.  An empty path writes
// nothing.
class ExportDiagnosticSink {
public:
    explicit ExportDiagnosticSink(const QString &path);
    ~ExportDiagnosticSink();
    ExportDiagnosticSink(const ExportDiagnosticSink &) = delete;
    ExportDiagnosticSink &operator=(const ExportDiagnosticSink &) = delete;

    void write(const QString &text);
    // Separator, label, start time, the quoted command, every filter script
    // it names, and the raw-output begin line.
    void write_attempt_header(const QString &label, const QStringList &command);
    void finish_attempt(int return_code, double elapsed_seconds);
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// One worker event line (no time stamp) appended to the log.
void append_export_diagnostic(const QString &path, const QString &text);
// The command line as the Windows C runtime would split it back.
QString windows_command_line(const QStringList &command);

// Watches the progress keys of one attempt.
class ExportProgressWatchdog {
public:
    struct Observation {
        bool became_first = false;
        bool advanced = false;
    };
    Observation observe(const QString &line, double active_elapsed);
    double stalled_for(double active_elapsed) const;
    // "out_time_us=<v> frame=<v> total_size=<v>", "unknown" when unseen.
    QString summary() const;
    bool first_progress() const { return first_progress_; }

private:
    bool first_progress_ = false;
    double last_advancement_ = 0.0;
    std::optional<std::int64_t> last_[3];
    std::optional<std::int64_t> maximum_[3];
};

struct StartupTimeoutPolicy {
    double seconds = STANDARD_STARTUP_TIMEOUT_SECONDS;
    QString policy = QStringLiteral("standard");
};

struct ExportWorkerOptions {
    QStringList command;     // primary ffmpeg arguments, executable first, destination among them
    QString output_path;     // the destination
    std::int64_t total_duration_ms = 1;  // time base of the percentage
    QString ffprobe_path;    // empty: the length check is skipped
    std::optional<std::int64_t> expected_duration_ms;
    QStringList fallback_command;  // empty: no fallback
    QString primary_label = QStringLiteral("Hardware");
    QString fallback_label = QStringLiteral("Software");
    QString diagnostic_log_path;  // export.log, or empty
    OutputExpectations expectations;
    // Monotonic seconds; tests inject a faster clock instead of waiting.
    std::function<double()> clock;
    // Ends a running child (terminate, then kill, each with a bounded wait);
    // empty: media::stop_process.  Tests stand in for a child that no signal
    // ends.
    std::function<void(media::ChildProcess &)> stop_child;
};

struct AttemptResult {
    int code = 0;
    QString diagnostics;
    double active_seconds = 0.0;
};

class ExportWorker : public QThread, public StoppableWorker {
    Q_OBJECT
public:
    explicit ExportWorker(ExportWorkerOptions options, QObject *parent = nullptr);
    ~ExportWorker() override;

    // GUI thread: suspend or resume the running ffmpeg; true when the worker
    // is (or already was) in the requested state.
    bool pause();
    bool resume();
    // GUI thread: the run ends with the cancellation result.  A paused child
    // is resumed first so that it can end.
    void cancel();
    bool is_cancelled() const { return cancelled_.load(); }
    void cancel_for_shutdown() override { cancel(); }
    std::vector<WorkerProcessHandle> child_processes() const override;
    bool child_suspended() const override { return is_paused(); }
    void resume_child() override { resume(); }
    bool is_paused() const;

    // The running child, or null; the shutdown may terminate it directly.
    std::shared_ptr<media::ChildProcess> process() const;

    const QString &final_output_path() const { return final_output_path_; }
    const QString &staging_path() const { return staging_path_; }
    const QStringList &bound_command() const { return command_; }
    const QStringList &bound_fallback_command() const { return fallback_command_; }
    bool output_commands_bound() const { return output_commands_bound_; }

    static StartupTimeoutPolicy startup_timeout_policy(
        const QStringList &command, const QString &label,
        const std::optional<std::pair<std::int64_t, std::int64_t>> &expected_output_dimensions);
    static double stall_timeout_seconds();

    // One supervised ffmpeg run on the worker thread.  The percentage is
    // progress_start + progress_span x (output time / time_base_ms), where a
    // time base of 0 means the job's total duration.  Throws
    // media::ProcessStartError when the program cannot be started.
    AttemptResult run_command(const QStringList &command, const QString &label, double progress_start = 0.0,
                              double progress_span = 100.0, std::int64_t time_base_ms = 0);

Q_SIGNALS:
    void progress(int percent);
    void log(const QString &text);
    void diagnostic(const QString &text);
    void phase(const QString &text);
    void completed(bool success, const QString &message);

protected:
    void run() override;

    // How an attempt reports: the chunked worker logs the label alone and
    // keeps a longer diagnostic tail.
    struct AttemptStyle {
        bool label_only_log = false;
        int max_diagnostic_lines = 500;
        int dropped_diagnostic_lines = 100;
    };
    void set_attempt_style(const AttemptStyle &style) { attempt_style_ = style; }

    double now() const;
    double active_elapsed(double started) const;
    void set_process(std::shared_ptr<media::ChildProcess> process);
    void remove_partial_output();
    void fail(const QString &event_line, const QString &message);
    void write_event(const QString &text);
    // The length check of the staging file: the final tolerance for the
    // number of chunks joined, and, when known, the sum of the verified
    // chunk lengths the joined file must match as well.
    std::pair<bool, QString> validate_output_duration(double timeout_seconds = 30.0, int stage_count = 1,
                                                      std::optional<std::int64_t> chunk_total_ms = std::nullopt);
    std::pair<bool, QString> validate_output_profile(double timeout_seconds = 30.0);
    struct DecodeCheck {
        bool valid = false;
        QString message;
        double seconds = 0.0;
    };
    DecodeCheck validate_output_decode(std::int64_t time_base_ms = 0);
    // Moves the verified staging file over the destination unless a cancel
    // came first: none when cancelled, else (committed, message).
    std::optional<std::pair<bool, QString>> commit_unless_cancelled();
    const ExportWorkerOptions &options() const { return options_; }
    std::int64_t expected_duration_ms() const { return expected_duration_ms_; }

private:

    ExportWorkerOptions options_;
    QString final_output_path_;
    QString staging_path_;
    QStringList command_;
    QStringList fallback_command_;
    bool output_commands_bound_ = false;
    std::int64_t total_duration_ms_ = 1;
    std::int64_t expected_duration_ms_ = 1;

    std::atomic<bool> cancelled_{false};
    AttemptStyle attempt_style_;
    std::mutex commit_lock_;           // the commit and the cancel request, one at a time
    mutable std::mutex process_lock_;  // guards process_
    std::shared_ptr<media::ChildProcess> process_;
    mutable std::mutex pause_lock_;    // guards the pause fields
    bool paused_ = false;
    double pause_started_at_ = 0.0;
    double pause_accumulated_ = 0.0;
};

}  // namespace velmora
