/*
 * Runs external programs as child processes, captures the tail of their output under a time limit,
 * and uses this to ask ffprobe whether a media file holds a usable video stream. A capture starts
 * the child, publishes it in the owner's holder, then alternates short collect rounds with
 * interruption and deadline checks until the child is reaped and its pipes are done. The child's
 * lock covers descriptors, buffers and reaping, and signals are sent under it too, so a pid is not
 * signalled after it was reaped. The remaining helpers delete old partial proxy files, suspend or
 * resume a child's process group, and record when a worker's run ended.
 */
#include "media/stability.h"

#include "core/child_spawn.h"
#include "core/json.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>


namespace velmora::media {
namespace {

// How long dropping the handle of a running child waits for it to end after
// the kill signal before a detached reaper takes it over.
constexpr double KILLED_CHILD_REAP_SECONDS = 3.0;
// How long a collect keeps reading pipes that a grandchild still holds open
// after the child itself has ended.
constexpr double PIPE_GRACE_AFTER_EXIT_SECONDS = 0.2;
// Longest single poll, so that the end of a child whose pipes stay open is
// noticed promptly.
constexpr int POLL_SLICE_MS = 20;

// strerror answers in the locale's encoding, hence the local 8-bit decoding.
QString system_error_text(int error_number) { return QString::fromLocal8Bit(std::strerror(error_number)); }

// Gives the bytes the file system calls expect; cleanup_stale_proxy_parts turns them back with
// decodeName.
std::string encode_path(const QString &text) { return QFile::encodeName(text).toStdString(); }

// Appends data, keeping at most `limit` bytes at the end.  The buffer may
// grow to twice the limit before it is trimmed, so trimming stays cheap.
void append_tail(QByteArray &buffer, std::int64_t &dropped, const char *data, std::int64_t size,
                 std::int64_t limit) {
    // A limit of zero or less means that nothing is kept, not that the buffer is unbounded; the
    // bytes are still counted.
    if (limit <= 0) {
        dropped += size;
        return;
    }
    // The new block alone fills the limit, so everything buffered is older than the tail. With
    // limit 100, 40 bytes buffered and a block of 130, 40 + 30 = 70 bytes are dropped and the
    // block's last 100 remain.
    if (size >= limit) {
        dropped += buffer.size() + (size - limit);
        buffer = QByteArray(data + (size - limit), qsizetype(limit));
        return;
    }
    buffer.append(data, qsizetype(size));
    // With limit 100, a buffer of 150 that receives 60 more holds 210, over 200, so the oldest 110
    // go and 100 stay. More than another 100 bytes must then arrive before the next shift.
    if (buffer.size() > 2 * limit) {
        const std::int64_t excess = buffer.size() - limit;
        buffer.remove(0, qsizetype(excess));
        dropped += excess;
    }
}

// Removes the slack that append_tail tolerates: 150 bytes under a limit of 100 lose their oldest
// 50. A limit of zero needs no work, as append_tail stores nothing then.
void trim_to_limit(QByteArray &buffer, std::int64_t &dropped, std::int64_t limit) {
    if (limit > 0 && buffer.size() > limit) {
        const std::int64_t excess = buffer.size() - limit;
        buffer.remove(0, qsizetype(excess));
        dropped += excess;
    }
}

// The -1 left behind makes a second close harmless; closing the old number again could hit an
// unrelated descriptor that has since reused it.
void close_fd(int &fd) {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

}  // namespace

// The base class is initialised before the members, so the message reads the command before it is
// moved into command_.
ProcessTimeoutError::ProcessTimeoutError(QStringList command, double timeout_seconds)
    : TimeoutError(QStringLiteral("Command '%1' timed out after %2 seconds")
                       .arg(command.join(u' '), QString::number(timeout_seconds))),
      command_(std::move(command)),
      timeout_seconds_(timeout_seconds) {}


// ---------------------------------------------------------------------------
// ChildProcess

std::shared_ptr<ChildProcess> ChildProcess::start(const QStringList &command, const Options &options) {
    if (command.isEmpty() || command.front().isEmpty()) throw ProcessStartError(QStringLiteral("no program to start"));

    // -1 marks an end that was not opened, so close_all can run after any partial failure.
    int out_pipe[2] = {-1, -1};
    int err_pipe[2] = {-1, -1};
    // Merging needs a captured stdout; without one, stderr_to_stdout has no effect and
    // capture_stderr alone decides.
    const bool merge_stderr = options.stderr_to_stdout && options.capture_stdout;
    auto close_all = [&] {
        for (int *fd : {&out_pipe[0], &out_pipe[1], &err_pipe[0], &err_pipe[1]}) close_fd(*fd);
    };
    // O_CLOEXEC keeps these ends out of other programs started at the same time. An inherited
    // write end would stay open there and hold back the end of file that collect waits for.
    if ((options.capture_stdout && ::pipe2(out_pipe, O_CLOEXEC) != 0) ||
        (options.capture_stderr && !merge_stderr && ::pipe2(err_pipe, O_CLOEXEC) != 0)) {
        // Saved first, because the closes below may overwrite errno.
        const int error = errno;
        close_all();
        throw ProcessStartError(QStringLiteral("failed to start %1: %2").arg(command.front(), system_error_text(error)));
    }

    // Stdin reads the null device.  The child leads a process group of its
    // own (so stops and kills reach grandchildren), starts with default
    // signal dispositions and an empty mask, and dies with this process.
    ChildSpawn spawn;
    spawn.program = command.front();
    spawn.arguments = command.mid(1);
    spawn.stdout_fd = options.capture_stdout ? out_pipe[1] : -1;
    // When merged, both streams share one write end and err_pipe stays unopened.
    spawn.stderr_fd = merge_stderr ? out_pipe[1] : options.capture_stderr ? err_pipe[1] : -1;
    int error = 0;
    const pid_t pid = spawn_child(spawn, &error);
    // The parent must give up its write ends, since a reader sees end of file only after the last
    // one is closed. Doing it before the pid check leaves just the read ends for close_all on
    // failure.
    close_fd(out_pipe[1]);
    close_fd(err_pipe[1]);
    if (pid < 0) {
        close_all();
        throw ProcessStartError(QStringLiteral("failed to start %1: %2").arg(command.front(), system_error_text(error)));
    }

    std::shared_ptr<ChildProcess> child(new ChildProcess());
    child->command_ = command;
    child->pid_ = pid;
    child->limit_ = options.capture_limit_bytes;
    child->stdout_consumer_ = options.stdout_consumer;
    // From here the object owns the read ends and closes them in collect, close_stdout or the
    // destructor.
    child->stdout_fd_ = out_pipe[0];
    child->stderr_fd_ = err_pipe[0];
    return child;
}

ChildProcess::~ChildProcess() {
    std::lock_guard<std::mutex> guard(lock_);
    if (!reaped_ && pid_ > 0) {
        // Nobody else holds this handle any more: end the child and reap it
        // so that no zombie is left behind.  A killed child normally ends at
        // once; one held in the kernel (a hung network mount) must not hold
        // the thread that drops the handle, so after a bounded wait it is
        // handed to a detached reaper and the stop gives up here.
        ::kill(-pid_t(pid_), SIGKILL);
        ::kill(pid_t(pid_), SIGKILL);
        const double deadline = monotonic_seconds() + KILLED_CHILD_REAP_SECONDS;
        double step = 0.0005;
        while (!_reap_locked(false)) {
            const double left = deadline - monotonic_seconds();
            if (left <= 0) {
                // Copied by value, because the object no longer exists while the reaper thread
                // waits.
                const pid_t pid = pid_t(pid_);
                std::thread([pid] {
                    int status = 0;
                    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
                    }
                }).detach();
                break;
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(std::min(step, left)));
            // The pause doubles from 0.5 ms up to 10 ms, so a quick end is noticed quickly and a
            // slow one costs few wakeups.
            step = std::min(step * 2, 0.01);
        }
    }
    _close_pipes_locked();
}

// Takes the exit status once and remembers it; lock_ must be held. A normal exit keeps its code, a
// death by signal becomes the negated signal number (SIGKILL gives -9), and anything else becomes
// 255.
bool ChildProcess::_reap_locked(bool block) {
    if (reaped_) return true;
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid_t(pid_), &status, block ? 0 : WNOHANG);
        if (r == pid_t(pid_)) break;
        // Zero comes back only in the non-blocking form and means that the child still runs.
        if (r == 0) return false;
        if (errno == EINTR) continue;
        // The child is not ours to wait for any more (reaped elsewhere): its
        // status is unknown, which must never read as success.
        reaped_ = true;
        exit_code_ = 255;
        reaped_at_ = monotonic_seconds();
        return true;
    }
    reaped_ = true;
    if (WIFEXITED(status)) {
        exit_code_ = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        exit_code_ = -WTERMSIG(status);
    } else {
        exit_code_ = 255;
    }
    // Starts the grace period that collect grants to pipes still held open by grandchildren.
    reaped_at_ = monotonic_seconds();
    return true;
}

// lock_ must be held, and no other thread may be reading these descriptors.
void ChildProcess::_close_pipes_locked() {
    close_fd(stdout_fd_);
    close_fd(stderr_fd_);
}

std::optional<int> ChildProcess::poll() {
    std::lock_guard<std::mutex> guard(lock_);
    if (_reap_locked(false)) return exit_code_;
    return std::nullopt;
}

// A negative timeout waits without limit and zero checks once. It polls instead of blocking in
// waitpid so that lock_ is free between checks and other threads can still signal the child. The
// pipes are not read here, so a child stuck writing to a full pipe does not get unstuck by
// waiting.
bool ChildProcess::wait(double timeout_seconds) {
    const double deadline = monotonic_seconds() + timeout_seconds;
    double step = 0.0005;
    for (;;) {
        if (poll().has_value()) return true;
        const double left = deadline - monotonic_seconds();
        if (timeout_seconds >= 0 && left <= 0) return false;
        sleep_seconds(timeout_seconds >= 0 ? std::min(step, left) : step);
        step = std::min(step * 2, 0.01);
    }
}

bool ChildProcess::send_group_signal(int signal_number) {
    std::lock_guard<std::mutex> guard(lock_);
    // Reaping first makes sure that a child which already ended is not
    // signalled (its pid may be reused once reaped).
    if (_reap_locked(false)) return false;
    // A negative pid addresses the whole process group. A child that ends at this very moment
    // keeps its pid as a zombie, because reaping it needs the lock held here.
    if (::kill(-pid_t(pid_), signal_number) == 0) return true;
    // The child may have left its group; reach at least the child itself.
    return ::kill(pid_t(pid_), signal_number) == 0;
}

// A stopped process acts on SIGTERM only after it is continued, so SIGCONT follows; without it a
// suspended child would sit out the whole wait. The result reflects only the SIGTERM.
bool ChildProcess::terminate() {
    const bool sent = send_group_signal(SIGTERM);
    if (sent) send_group_signal(SIGCONT);
    return sent;
}

// SIGKILL also ends stopped processes, so no SIGCONT is needed.
bool ChildProcess::kill() { return send_group_signal(SIGKILL); }

// Reads output for up to wait_ms and returns true once the child is reaped and both pipes are
// done; false means call again, with the buffers carried over. A wait of zero still makes one
// round. collecting_ is a plain flag and not a count, so only one thread may collect at a time.
bool ChildProcess::collect(int wait_ms) {
    int out_fd, err_fd;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // While this is set, close_stdout merely leaves a request. The descriptors are polled and
        // read outside the lock, and closing one meanwhile could let its number be reused under
        // the reader.
        collecting_ = true;
        if (stdout_close_requested_) close_fd(stdout_fd_);
        out_fd = stdout_fd_;
        err_fd = stderr_fd_;
    }
    const double deadline = monotonic_seconds() + std::max(0, wait_ms) / 1000.0;
    bool finished = false;
    double idle_step = 0.0002;
    char chunk[65536];
    for (;;) {
        pollfd fds[2];
        int count = 0;
        if (out_fd >= 0) fds[count++] = {out_fd, POLLIN, 0};
        if (err_fd >= 0) fds[count++] = {err_fd, POLLIN, 0};
        const double left = deadline - monotonic_seconds();
        // Rounded up so that a remainder such as 0.3 ms polls for 1 ms instead of spinning at 0.
        // With 12.5 ms left the slice is 13, with 500 ms it is 20, and past the deadline it is 0.
        const int slice = int(std::clamp(std::ceil(left * 1000.0), 0.0, double(POLL_SLICE_MS)));
        if (count > 0) {
            const int ready = ::poll(fds, nfds_t(count), slice);
            if (ready < 0 && errno != EINTR) break;
            for (int i = 0; ready > 0 && i < count; ++i) {
                // Hang-up and error also lead to a read, which delivers any remaining data first
                // and then the end of file or error that retires the pipe.
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL))) continue;
                const bool is_out = fds[i].fd == out_fd;
                const ssize_t n = ::read(fds[i].fd, chunk, sizeof chunk);
                if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
                // The consumer runs without the lock, so it may call close_stdout on this object.
                // Bytes handed to it are neither buffered nor counted as dropped.
                if (n > 0 && is_out && stdout_consumer_) {
                    stdout_consumer_(chunk, qsizetype(n));
                    continue;
                }
                std::lock_guard<std::mutex> guard(lock_);
                // Zero is end of file and a negative value a lasting error; either way this pipe
                // is retired and the other one goes on.
                if (n <= 0) {
                    if (is_out) {
                        close_fd(stdout_fd_);
                        out_fd = -1;
                    } else {
                        close_fd(stderr_fd_);
                        err_fd = -1;
                    }
                } else if (is_out) {
                    append_tail(stdout_, stdout_dropped_, chunk, n, limit_);
                } else {
                    append_tail(stderr_, stderr_dropped_, chunk, n, limit_);
                }
            }
        } else if (slice > 0) {
            // Pipes closed, child not yet reaped: it is about to be.
            sleep_seconds(std::min(idle_step, slice / 1000.0));
            // Backs off from 0.2 ms to at most 5 ms between checks.
            idle_step = std::min(idle_step * 2, 0.005);
        }
        {
            std::lock_guard<std::mutex> guard(lock_);
            // Picks up a request that came in during the poll or from the consumer itself.
            if (stdout_close_requested_ && stdout_fd_ >= 0) {
                close_fd(stdout_fd_);
                out_fd = -1;
            }
            // Reaping alone is not enough, as the pipes may still hold output. If the child was
            // reaped at 10.0 s and a pipe is still open at 10.25 s, the 0.2 s grace is over and
            // the pipes are closed.
            if (_reap_locked(false)) {
                if (out_fd < 0 && err_fd < 0) {
                    finished = true;
                } else if (monotonic_seconds() - reaped_at_.value_or(0) > PIPE_GRACE_AFTER_EXIT_SECONDS) {
                    // A grandchild keeps the pipes open; the child's own
                    // answer is complete.
                    _close_pipes_locked();
                    out_fd = err_fd = -1;
                    finished = true;
                }
            }
        }
        if (finished || monotonic_seconds() >= deadline) break;
    }
    std::lock_guard<std::mutex> guard(lock_);
    collecting_ = false;
    // A request made after the last round would otherwise stay unserved, since close_stdout left
    // the closing to this call.
    if (stdout_close_requested_) close_fd(stdout_fd_);
    trim_to_limit(stdout_, stdout_dropped_, limit_);
    trim_to_limit(stderr_, stderr_dropped_, limit_);
    return finished;
}

// Closes at once when nobody collects; otherwise the collecting thread does it in its current
// round or on its way out. Once no reader is left, further writes by the child fail with a broken
// pipe.
void ChildProcess::close_stdout() {
    std::lock_guard<std::mutex> guard(lock_);
    stdout_close_requested_ = true;
    if (!collecting_) close_fd(stdout_fd_);
}

// Empties the buffer, so the next call returns only later output; the dropped count is left as it
// is.
QByteArray ChildProcess::take_stdout() {
    std::lock_guard<std::mutex> guard(lock_);
    return std::exchange(stdout_, QByteArray());
}

// During a collect the buffer may hold up to twice the limit, so the copy is cut to the same tail
// that the final trim would leave.
QByteArray ChildProcess::stdout_bytes() const {
    std::lock_guard<std::mutex> guard(lock_);
    QByteArray copy = stdout_;
    if (limit_ > 0 && copy.size() > limit_) copy.remove(0, qsizetype(copy.size() - limit_));
    return copy;
}

// Stays empty when stderr was merged, because that text then arrives through the stdout pipe.
QByteArray ChildProcess::stderr_bytes() const {
    std::lock_guard<std::mutex> guard(lock_);
    QByteArray copy = stderr_;
    if (limit_ > 0 && copy.size() > limit_) copy.remove(0, qsizetype(copy.size() - limit_));
    return copy;
}

// Counts the untrimmed slack as dropped already, to agree with stdout_bytes: with limit 100, 150
// bytes buffered and 70 dropped, the answer is 120.
std::int64_t ChildProcess::stdout_dropped() const {
    std::lock_guard<std::mutex> guard(lock_);
    return stdout_dropped_ + std::max<std::int64_t>(0, stdout_.size() - std::max<std::int64_t>(limit_, 0));
}

std::int64_t ChildProcess::stderr_dropped() const {
    std::lock_guard<std::mutex> guard(lock_);
    return stderr_dropped_ + std::max<std::int64_t>(0, stderr_.size() - std::max<std::int64_t>(limit_, 0));
}

// ---------------------------------------------------------------------------
// Capture and stop

void stop_process(ChildProcess *process, double timeout) {
    // Asks with SIGTERM, then forces with SIGKILL, waiting up to the timeout after each, so the
    // call can take twice the timeout. A null or already ended process is accepted, and exceptions
    // are absorbed so that destructors can call this.
    if (!process) return;
    try {
        if (!process->poll().has_value()) {
            process->terminate();
            if (!process->wait(timeout)) {
                process->kill();
                process->wait(timeout);
            }
        }
    } catch (...) {
    }
    // A separate try block, so that stdout is closed even when stopping threw.
    try {
        process->close_stdout();
    } catch (...) {
    }
}

namespace {

// Publishes the child in the owner's _capture_process for the duration of a
// capture, and on every way out stops a child that still runs and clears
// the member if it still refers to this child.
class CaptureScope {
public:
    CaptureScope(CaptureProcessHolder *holder, std::shared_ptr<ChildProcess> child)
        : holder_(holder), child_(std::move(child)) {
        // Without a holder the child is simply not published; the stop on leaving the scope still
        // applies.
        if (holder_) {
            std::lock_guard<std::mutex> guard(holder_->_capture_process_lock);
            holder_->_capture_process = child_;
        }
    }
    ~CaptureScope() {
        if (!child_->poll().has_value()) stop_process(child_.get(), 0.6);
        if (holder_) {
            std::lock_guard<std::mutex> guard(holder_->_capture_process_lock);
            // Another capture may have published its own child in the meantime, and that entry
            // must stay.
            if (holder_->_capture_process == child_) holder_->_capture_process.reset();
        }
    }

private:
    // Not owned; the holder must outlive the scope.
    CaptureProcessHolder *holder_;
    std::shared_ptr<ChildProcess> child_;
};

}  // namespace

// Returns for any exit code, so the caller must check it. A failed start, an interruption and a
// timeout are reported by exceptions, and the scope object ends a child that still runs in each of
// those cases.
CompletedProcess run_capture_interruptibly(QThread *owner, const QStringList &command, double timeout, bool text) {
    auto child = ChildProcess::start(command);
    // The cast yields null for a null owner or a thread that is no holder; both are allowed.
    CaptureScope scope(dynamic_cast<CaptureProcessHolder *>(owner), child);
    // Even a zero or negative timeout gives the child 0.1 s.
    const double deadline = monotonic_seconds() + std::max(0.1, timeout);
    for (;;) {
        if (owner && owner->isInterruptionRequested()) {
            stop_process(child.get(), 0.6);
            throw InterruptedError();
        }
        const double left = deadline - monotonic_seconds();
        if (left <= 0) {
            stop_process(child.get(), 0.6);
            throw ProcessTimeoutError(command, timeout);
        }
        // Rounds last at most 100 ms, which bounds how long an interruption request goes unnoticed
        // while output is awaited.
        if (child->collect(int(std::ceil(std::min(0.1, left) * 1000.0)))) {
            CompletedProcess result;
            result.command = command;
            // A finished collect has already reaped the child, so poll returns the stored code;
            // 255 merely keeps a missing status from reading as success.
            result.exit_code = child->poll().value_or(255);
            result.stdout_bytes = child->stdout_bytes();
            result.stderr_bytes = child->stderr_bytes();
            if (text) {
                // Invalid UTF-8 is replaced in the text; the exact bytes remain in stdout_bytes.
                result.stdout_text = QString::fromUtf8(result.stdout_bytes);
                result.stderr_text = QString::fromUtf8(result.stderr_bytes);
            }
            return result;
        }
    }
}

int background_creation_flags() { return 0; }

// ---------------------------------------------------------------------------
// Retrying file operations

int cleanup_stale_proxy_parts(const QString &folder, double older_than_seconds) {
    const std::string native = encode_path(folder);
    DIR *dir = ::opendir(native.c_str());
    if (!dir) return 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    // File times follow the wall clock, so the cutoff does too. At time 10000 with an age of 3600
    // the cutoff is 6400: a file from 6400 is removed, one from 6401 stays. Negative ages count as
    // 0.
    const long double cutoff = (long double)now.tv_sec + (long double)now.tv_nsec / 1e9L -
                               (long double)std::max(0.0, older_than_seconds);
    // Names are gathered first so that the directory does not change while it is being read.
    std::vector<std::string> names;
    while (dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        // Names beginning with a dot are partial files too (the proxy
        // worker hides its own, and ".part.mp4" is a stem-less one), so no
        // pattern treats a leading dot specially.
        if (::fnmatch("*.part.mp4", name, 0) == 0 || ::fnmatch("*.part*.mp4", name, 0) == 0 ||
            ::fnmatch(".*.part*.mp4", name, 0) == 0) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string &name : names) {
        const std::string full = native + "/" + name;
        struct stat info {};
        // The file may have disappeared since the listing, for instance because its writer renamed
        // it.
        if (::stat(full.c_str(), &info) != 0) continue;
        const long double mtime = (long double)info.st_mtim.tv_sec + (long double)info.st_mtim.tv_nsec / 1e9L;
        if (mtime > cutoff) continue;
        if (safe_unlink(QFile::decodeName(QByteArray::fromStdString(full)), 3, 0.03)) ++removed;
    }
    return removed;
}

// ---------------------------------------------------------------------------
// Readability check

namespace {

// An integer from a JSON member: integers, integral texts and finite reals
// (truncated); anything else is 0.
std::int64_t json_int_or_zero(const Json *value) {
    if (!value) return 0;
    if (value->is_number_integer()) return value->get<std::int64_t>();
    if (value->is_number_float()) {
        const double v = value->get<double>();
        // 1080.7 gives 1080, while NaN and the infinities give 0.
        return std::isfinite(v) ? std::int64_t(std::trunc(v)) : 0;
    }
    if (value->is_string()) {
        bool ok = false;
        const qint64 v = QString::fromStdString(value->get<std::string>()).trimmed().toLongLong(&ok);
        // The whole trimmed text must be an integer: " 1920 " gives 1920, but "1920.5" gives 0.
        return ok ? v : 0;
    }
    return 0;
}

// The result points into the object and is valid only while that object lives unchanged. Null
// means no such member or no object at all; a member holding JSON null still yields a pointer.
const Json *member_ptr(const Json &object, const char *key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

QString text_tail(const QString &text, int max_chars) {
    if (text.size() <= max_chars) return text;
    qsizetype from = text.size() - max_chars;
    // A cut inside a surrogate pair would leave half a character, so that half is skipped. For
    // 1500 units and a maximum of 1200 the tail starts at 300, or at 301 in that case, giving
    // 1199.
    if (from < text.size() && text.at(from).isLowSurrogate()) ++from;
    return text.mid(from);
}

// Returns true with an empty text, or false with the reason; failures do not leave as exceptions.
// The cheap file checks come before the process start. Success means that ffprobe reported a video
// stream with positive dimensions, not that its frames decode.
std::pair<bool, QString> validate_media_file(const QString &path, const QString &ffprobe_path, double timeout,
                                             std::int64_t minimum_size) {
    try {
        struct stat info {};
        if (::stat(encode_path(path).c_str(), &info) != 0) {
            const int error = errno;
            // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist
            // either.
            if (error == ENOENT || error == ENOTDIR) return {false, QStringLiteral("file does not exist")};
            return {false, QStringLiteral("stat failed: ") + system_error_text(error)};
        }
        if (!S_ISREG(info.st_mode)) return {false, QStringLiteral("file does not exist")};
        const std::int64_t size = info.st_size;
        // An empty file is refused even when minimum_size is zero or negative.
        if (size < std::max<std::int64_t>(1, minimum_size)) {
            return {false, QStringLiteral("file is too small (%1 bytes)").arg(size)};
        }
        struct stat probe_info {};
        // The path is checked as a file, so a bare program name is looked for in the working
        // directory and not along PATH.
        if (ffprobe_path.isEmpty() || ::stat(encode_path(ffprobe_path).c_str(), &probe_info) != 0 ||
            !S_ISREG(probe_info.st_mode)) {
            return {false, QStringLiteral("ffprobe is unavailable")};
        }
        // The "file:" prefix keeps a name that begins with "-" or looks like
        // a protocol from being read as an option or a protocol.
        const QStringList command{ffprobe_path,
                                  QStringLiteral("-v"),
                                  QStringLiteral("error"),
                                  QStringLiteral("-select_streams"),
                                  QStringLiteral("v:0"),
                                  QStringLiteral("-show_entries"),
                                  QStringLiteral("format=duration:stream=codec_type,width,height,duration"),
                                  QStringLiteral("-of"),
                                  QStringLiteral("json"),
                                  ffprobe_input_argument(path)};
        CompletedProcess completed;
        try {
            // No owner is passed, so this blocks the calling thread until ffprobe ends or the
            // timeout, at least one second, runs out.
            completed = run_capture_interruptibly(nullptr, command, std::max(1.0, timeout));
        } catch (const Error &e) {
            return {false, QStringLiteral("ffprobe failed: ") + e.message()};
        }
        if (completed.exit_code != 0) {
            QString text = completed.stderr_text;
            if (text.isEmpty()) text = completed.stdout_text;
            text = text.trimmed();
            if (text.isEmpty()) text = QStringLiteral("ffprobe rejected the file");
            // Keeps the end of the text, where the last messages stand.
            return {false, text_tail(text, 1200)};
        }
        Json payload;
        try {
            // Empty output counts as an empty object, so it ends as "no readable video stream" and
            // not as a parse error.
            payload = completed.stdout_bytes.isEmpty() ? Json::object() : json_parse(completed.stdout_bytes.toStdString());
        } catch (const std::exception &e) {
            return {false, QStringLiteral("invalid ffprobe response: ") + QString::fromUtf8(e.what())};
        }
        if (const Json *streams = member_ptr(payload, "streams"); streams && streams->is_array()) {
            for (const Json &stream : *streams) {
                const Json *type = member_ptr(stream, "codec_type");
                if (!type || !type->is_string() || type->get<std::string>() != "video") continue;
                if (json_int_or_zero(member_ptr(stream, "width")) > 0 && json_int_or_zero(member_ptr(stream, "height")) > 0) {
                    return {true, QString()};
                }
            }
        }
        return {false, QStringLiteral("no readable video stream")};
    } catch (const std::exception &e) {
        return {false, QStringLiteral("ffprobe failed: ") + QString::fromUtf8(e.what())};
    } catch (...) {
        return {false, QStringLiteral("ffprobe failed")};
    }
}

// The absolute form also makes the argument independent of the working directory.
QString ffprobe_input_argument(const QString &path) {
    return QStringLiteral("file:") + QFileInfo(path).absoluteFilePath();
}

// ---------------------------------------------------------------------------
// Suspension and completion stamps

bool _set_process_suspended(ChildProcess *process, bool suspended) {
    // SIGSTOP cannot be caught or ignored, and the signal reaches the whole group, so helpers of
    // the child pause with it. A child that has already ended gives false.
    if (!process) return false;
    try {
        return process->send_group_signal(suspended ? SIGSTOP : SIGCONT);
    } catch (...) {
        return false;
    }
}

void _mark_worker_run_completed(QObject *worker) {
    if (!worker) return;
    try {
        const double now = monotonic_seconds();
        // The atomic member can be read from another thread while it is written; a dynamic
        // property has no such protection.
        if (auto *stamp = dynamic_cast<RunCompletionStamp *>(worker)) {
            stamp->_velmora_run_completed_at.store(now);
        } else {
            worker->setProperty(RUN_COMPLETED_PROPERTY, now);
        }
    } catch (...) {
    }
}

// Nothing is returned until a run has been stamped. The value is on the monotonic clock, so it can
// be compared only with monotonic_seconds, not with the time of day.
std::optional<double> worker_run_completed_at(const QObject *worker) {
    if (!worker) return std::nullopt;
    if (auto *stamp = dynamic_cast<const RunCompletionStamp *>(worker)) {
        const double value = stamp->_velmora_run_completed_at.load();
        // NaN stands for a stamp that has not been set.
        if (std::isnan(value)) return std::nullopt;
        return value;
    }
    const QVariant value = worker->property(RUN_COMPLETED_PROPERTY);
    bool ok = false;
    // A property that was never set is an invalid variant and fails the conversion, so it cannot
    // pass for a completion at time 0.
    const double number = value.toDouble(&ok);
    if (!value.isValid() || !ok) return std::nullopt;
    return number;
}

}  // namespace velmora::media
