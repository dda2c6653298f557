/*
 * Runs an engine program as a child process and collects what it leaves behind. A caller typically
 * opens a capture file, passes its descriptor in an EngineSpawn, polls or waits on the returned
 * pid, then reads the end of the captured output. Nothing is remembered here between calls: pid
 * and descriptor belong to the caller. Once an exit has been reported the child is reaped, so its
 * pid must not be signalled or polled again.
 */
#include "engines/engine_process.h"

#include "core/child_spawn.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace velmora::engines {

namespace {

QString process_error_text(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

}  // namespace

// PATH is replaced, not extended, so programs in the user's own PATH are not found through it. The
// other inherited variables stay, except FFMPEG_DATADIR, which could point FFmpeg to another
// installation's presets.
QStringList _isolated_child_environment(const QString &engine_folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList search_path{QDir::toNativeSeparators(engine_folder)};
#ifdef Q_OS_WIN
    QString system_root = environment.value(QStringLiteral("SystemRoot"));
    if (system_root.isEmpty()) system_root = environment.value(QStringLiteral("WINDIR"));
    if (!system_root.isEmpty()) search_path << QDir(system_root).filePath(QStringLiteral("System32"));
    const QString separator = QStringLiteral(";");
#else
    const QString separator = QStringLiteral(":");
#endif
    environment.insert(QStringLiteral("PATH"), search_path.join(separator));
    environment.remove(QStringLiteral("FFMPEG_DATADIR"));
    return environment.toStringList();
}

pid_t spawn_engine_process(const EngineSpawn &spawn, QString *error) {
    // Started like every helper program, without copying the editor's
    // memory; the engine's folder and isolated environment are its own.
    ChildSpawn child;
    child.program = spawn.executable;
    child.arguments = spawn.arguments;
    child.stdout_fd = spawn.stdout_fd;
    child.stderr_fd = spawn.stderr_fd;
    child.own_process_group = true;
    // Signals the editor ignores must not stay ignored in the engine.
    child.reset_signals = true;
    child.die_with_parent = spawn.die_with_parent;
    child.working_folder = spawn.working_folder;
    child.environment = spawn.environment;
    int code = 0;
    const pid_t pid = spawn_child(child, &code);
    if (pid < 0 && error)
        *error = process_error_text(code) + QStringLiteral(": '") + spawn.executable + QLatin1Char('\'');
    return pid;
}

// Never blocks. Empty means still running; a normal exit gives its status, and death by a signal
// gives the negated number, so SIGKILL (9) becomes -9.
std::optional<int> poll_engine_exit(pid_t pid) {
    int status = 0;
    pid_t done = 0;
    do {
        done = ::waitpid(pid, &status, WNOHANG);
    } while (done < 0 && errno == EINTR);
    if (done == 0) return std::nullopt;
    if (done < 0) return -1;  // not our child any more: nothing to wait for
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    return -1;
}

std::optional<int> wait_engine_exit(pid_t pid, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(std::max(0.0, seconds));
    for (;;) {
        if (const auto code = poll_engine_exit(pid)) return code;
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

void signal_engine_process(pid_t pid, int signal_number, bool whole_group) {
    // To kill(), 0 means the caller's own group and -1 nearly every process, so a failed spawn's
    // pid must stop here.
    if (pid <= 0) return;
    if (whole_group)
        ::killpg(pid, signal_number);
    else
        ::kill(pid, signal_number);
}

int anonymous_capture_file(QString *error) {
    const QByteArray folder = QFile::encodeName(QDir::tempPath());
    int fd = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd >= 0) return fd;
    // File systems without unnamed files: a private name, removed at once.
    QByteArray pattern = folder + "/velmora_capture_XXXXXX";
    fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = process_error_text(errno);
        return -1;
    }
    ::unlink(pattern.constData());
    return fd;
}

// For 5000 bytes and a limit of 100, the limit rises to 1024 and reading starts at 3976.
QString read_capture_tail(int fd, qint64 limit) {
    limit = std::max<qint64>(1024, limit);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) return {};
    const qint64 size = st.st_size;
    qint64 offset = std::max<qint64>(0, size - limit);
    QByteArray bytes;
    bytes.resize(size - offset);
    qint64 filled = 0;
    while (filled < bytes.size()) {
        // pread leaves the file offset alone; a child writing through the same open file shares
        // that offset.
        const ssize_t n = ::pread(fd, bytes.data() + filled, size_t(bytes.size() - filled), offset + filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        filled += n;
    }
    bytes.truncate(filled);
    return QString::fromUtf8(bytes);
}

}  // namespace velmora::engines
