#pragma once
// Process and file helpers shared by every background worker that runs an
// FFmpeg child or writes an output file: a child process handle that owns its
// pid and reaped state, an interruptible output capture, a bounded stop,
// deletes and atomic replaces that retry while a file is held, removal of
// stale partial proxies, suspension of a running child, a readability check
// of a finished video, and the completion stamp for worker metrics.
//
// Children are always started from an argument vector (never through a
// shell) in a process group of their own, so a stop, a kill or a suspension
// reaches everything the child started.

#include "core/errors.h"
#include "core/clock.h"
#include "core/file_retry.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

class QThread;

namespace velmora::media {

// Text of the error raised when the owner thread asked to be interrupted.
inline constexpr const char *INTERRUPTED_TEXT = "処理を中止しました。";

// Largest tail of each output stream that a capture keeps.  A child that
// prints more loses its oldest output, never the memory of the editor.
inline constexpr std::int64_t DEFAULT_CAPTURE_LIMIT_BYTES = 4 * 1024 * 1024;

// Raised by run_capture_interruptibly when the owner thread's interruption
// was requested.
class InterruptedError : public RuntimeError {
public:
    InterruptedError() : RuntimeError(INTERRUPTED_TEXT) {}
};

// Raised when a child did not finish within its time-out.
class ProcessTimeoutError : public TimeoutError {
public:
    ProcessTimeoutError(QStringList command, double timeout_seconds);
    const QStringList &command() const { return command_; }
    double timeout_seconds() const { return timeout_seconds_; }

private:
    QStringList command_;
    double timeout_seconds_;
};

// Raised when a child process cannot be started (the text names the program
// and the system's reason).
class ProcessStartError : public IoError {
public:
    using IoError::IoError;
};

// Worker start and completion stamps use velmora::monotonic_seconds.
using velmora::monotonic_seconds;

// One running (or finished) child process.  All members are thread-safe: the
// pid and the reaped state are guarded by one lock, and signals are sent only
// while the child is known not to have been reaped, so a recycled pid is
// never hit.  A child killed by a signal reports the negated signal number as
// its exit code, never 0.
class ChildProcess {
public:
    struct Options {
        bool capture_stdout = true;
        bool capture_stderr = true;
        // Standard error goes into the standard output pipe, so a reader of
        // one stream sees both in the order the child wrote them
        // (capture_stderr is then ignored).
        bool stderr_to_stdout = false;
        std::int64_t capture_limit_bytes = DEFAULT_CAPTURE_LIMIT_BYTES;
        // When set, standard output is handed here chunk by chunk, on the
        // thread that collects, instead of being kept: a reader of a long
        // stream sees every byte, however fast the child writes.
        std::function<void(const char *data, qsizetype size)> stdout_consumer;
    };

    // Starts the program (first element; a path, or a bare name looked up on
    // the search path) with the remaining elements as its arguments.
    // Standard input reads from /dev/null.  Throws ProcessStartError.
    static std::shared_ptr<ChildProcess> start(const QStringList &command, const Options &options);
    static std::shared_ptr<ChildProcess> start(const QStringList &command) { return start(command, Options{}); }

    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    std::int64_t pid() const { return pid_; }
    const QStringList &command() const { return command_; }

    // The exit code when the child has ended (and is now reaped), otherwise
    // none.  Never blocks.
    std::optional<int> poll();
    // Waits up to timeout_seconds (negative: without limit) for the child to
    // end; true when it has ended.
    bool wait(double timeout_seconds);
    // Ask the child's process group to end (the stop signal followed by the
    // continue signal, so a suspended child can act on it).  False when the
    // child has already been reaped or the signal failed.
    bool terminate();
    // End the child's process group at once.
    bool kill();
    // Stop or continue the whole process group.
    bool send_group_signal(int signal_number);

    // Reads whatever output arrives within wait_ms (while the child runs),
    // keeping the tail of each stream.  Returns true when the child has
    // ended and its output has been collected.  One thread reads the output
    // of a child; the other members may be called from any thread meanwhile.
    bool collect(int wait_ms);
    // Closes the standard output pipe (deferred to the end of a running
    // collect).  A closed pipe is no longer read.
    void close_stdout();

    // The collected output so far (a tail of at most the capture limit).
    QByteArray stdout_bytes() const;
    // Hands over the standard output collected so far and empties the
    // buffer, for readers that consume a long output as it streams.
    QByteArray take_stdout();
    QByteArray stderr_bytes() const;
    // Bytes dropped from the front of each stream to honour the limit.
    std::int64_t stdout_dropped() const;
    std::int64_t stderr_dropped() const;

private:
    ChildProcess() = default;
    bool _reap_locked(bool block);
    void _close_pipes_locked();

    QStringList command_;
    std::int64_t pid_ = -1;
    std::int64_t limit_ = DEFAULT_CAPTURE_LIMIT_BYTES;
    std::function<void(const char *, qsizetype)> stdout_consumer_;

    mutable std::mutex lock_;
    bool reaped_ = false;
    int exit_code_ = 0;
    std::optional<double> reaped_at_;  // monotonic seconds when reaped

    // Pipes: -1 when absent or closed.  collecting_ marks a collect() in
    // progress; a close requested meanwhile is carried out when it ends.
    int stdout_fd_ = -1;
    int stderr_fd_ = -1;
    bool collecting_ = false;
    bool stdout_close_requested_ = false;
    QByteArray stdout_;
    QByteArray stderr_;
    std::int64_t stdout_dropped_ = 0;
    std::int64_t stderr_dropped_ = 0;
};

// What a finished capture yields.
struct CompletedProcess {
    QStringList command;
    int exit_code = 0;
    QByteArray stdout_bytes;
    QByteArray stderr_bytes;
    // Decoded as UTF-8 (undecodable bytes replaced) in text mode; empty otherwise.
    QString stdout_text;
    QString stderr_text;
};

// A worker that wants its capture child reachable from other threads (a
// cancel on the GUI thread, the shutdown's forced termination) derives from
// this beside QThread.  The lock is held only to read or write the member.
class CaptureProcessHolder {
public:
    virtual ~CaptureProcessHolder() = default;
    std::mutex _capture_process_lock;
    std::shared_ptr<ChildProcess> _capture_process;
};

// Starts the command and collects its output while watching the owner's
// interruption flag (owner may be null: no interruption).  Raises
// InterruptedError, ProcessTimeoutError or ProcessStartError; never leaves a
// running child behind.  The time-out is at least 0.1 s.
CompletedProcess run_capture_interruptibly(QThread *owner, const QStringList &command, double timeout,
                                           bool text = true);

// Terminates a running child, waits up to timeout, kills it and waits once
// more; finally closes its standard output pipe.  Never raises.
void stop_process(ChildProcess *process, double timeout = 3.0);
inline void stop_process(const std::shared_ptr<ChildProcess> &process, double timeout = 3.0) {
    stop_process(process.get(), timeout);
}

// Process creation flags for background children: none on this platform
// (the children are lowered in priority only on Windows).
int background_creation_flags();

// Sleeps for the given seconds; injectable so tests need not wait.
// The retrying file operations live in core so that the document writers
// use the same ones.
using velmora::FileOperation;
using velmora::Sleeper;
using velmora::_retry_with_backoff;
using velmora::is_transient_file_error;
using velmora::replace_with_retry;
using velmora::safe_unlink;
using velmora::sleep_seconds;

// Removes partial proxy files ("*.part*.mp4", hidden ones included) directly
// in the folder that were last modified more than older_than_seconds ago.
// Returns the number removed.
int cleanup_stale_proxy_parts(const QString &folder, double older_than_seconds = 900.0);

// Checks that a finished file holds a readable video stream: (valid, reason),
// the reason empty when valid.  Never raises.
std::pair<bool, QString> validate_media_file(const QString &path, const QString &ffprobe_path,
                                             double timeout = 5.0, std::int64_t minimum_size = 1024);

// The argument that names an input file to ffprobe or ffmpeg: "file:" and
// the absolute path, so that a name beginning with "-" or looking like a
// protocol ("concat:", "http:", "pipe:") is always read as a plain file.
QString ffprobe_input_argument(const QString &path);

// Suspends (true) or resumes (false) a running child and everything in its
// process group.  False when there is no child, it has ended, or the signal
// failed.
bool _set_process_suspended(ChildProcess *process, bool suspended);
inline bool _set_process_suspended(const std::shared_ptr<ChildProcess> &process, bool suspended) {
    return _set_process_suspended(process.get(), suspended);
}

// Name of the dynamic property that carries the completion stamp of a worker
// that has no RunCompletionStamp member.
inline constexpr const char *RUN_COMPLETED_PROPERTY = "_velmora_run_completed_at";

// A worker derives from this beside QThread to carry its completion stamp in
// a field that the GUI thread may read while the worker thread writes it.
class RunCompletionStamp {
public:
    virtual ~RunCompletionStamp() = default;
    // Monotonic seconds, or NaN before the run completed.
    std::atomic<double> _velmora_run_completed_at{std::numeric_limits<double>::quiet_NaN()};
};

// Stamps the worker with the current monotonic reading (seconds): in its
// RunCompletionStamp field when it has one, else in its
// "_velmora_run_completed_at" property.  Called on the worker's thread just
// before the final result signal.  Never raises.
void _mark_worker_run_completed(QObject *worker);
// The stamp, or none when the worker has not been stamped.
std::optional<double> worker_run_completed_at(const QObject *worker);

// The last max_chars characters of a text.
QString text_tail(const QString &text, int max_chars);

}  // namespace velmora::media
