#include "engines/engine_process.h"

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace velmora::engines {

namespace {

QString process_error_text(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Writes the whole buffer; used between fork and exec, so only plain calls.
void write_all(int fd, const void *data, size_t size) {
    const char *p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        p += n;
        size -= size_t(n);
    }
}

}  // namespace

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
    // Everything the child needs is prepared before fork: between fork and
    // exec only async-signal-safe calls are allowed in a threaded program.
    std::vector<QByteArray> argv_bytes;
    argv_bytes.push_back(QFile::encodeName(spawn.executable));
    for (const QString &argument : spawn.arguments) argv_bytes.push_back(argument.toUtf8());
    std::vector<char *> argv;
    for (auto &bytes : argv_bytes) argv.push_back(bytes.data());
    argv.push_back(nullptr);
    std::vector<QByteArray> env_bytes;
    for (const QString &entry : spawn.environment) env_bytes.push_back(entry.toUtf8());
    std::vector<char *> envp;
    for (auto &bytes : env_bytes) envp.push_back(bytes.data());
    envp.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(spawn.working_folder);
    const QByteArray program = argv_bytes.front();

    const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null_fd < 0) {
        if (error) *error = process_error_text(errno);
        return -1;
    }
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        if (error) *error = process_error_text(errno);
        ::close(null_fd);
        return -1;
    }
    const int out_fd = spawn.stdout_fd >= 0 ? spawn.stdout_fd : null_fd;
    const int err_fd = spawn.stderr_fd >= 0 ? spawn.stderr_fd : null_fd;
    const pid_t parent = ::getpid();

    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        ::setpgid(0, 0);
        if (spawn.die_with_parent) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The parent may have ended before the request took effect.
            if (::getppid() != parent) ::_exit(127);
        }
        // Signals the editor ignores must not stay ignored in the engine.
        ::signal(SIGPIPE, SIG_DFL);
        if (::dup2(null_fd, STDIN_FILENO) < 0 || ::dup2(out_fd, STDOUT_FILENO) < 0 ||
            ::dup2(err_fd, STDERR_FILENO) < 0) {
            code = errno;
        } else if (!folder.isEmpty() && ::chdir(folder.constData()) != 0) {
            code = errno;
        } else {
            ::execve(program.constData(), argv.data(), envp.data());
            code = errno;
        }
        write_all(report[1], &code, sizeof code);
        ::_exit(127);
    }
    const int fork_errno = errno;
    ::close(report[1]);
    ::close(null_fd);
    if (pid < 0) {
        ::close(report[0]);
        if (error) *error = process_error_text(fork_errno);
        return -1;
    }
    // Also set from here, so the group exists whichever side runs first.
    ::setpgid(pid, pid);
    int child_errno = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &child_errno, sizeof child_errno);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == ssize_t(sizeof child_errno)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (error) *error = process_error_text(child_errno) + QStringLiteral(": '") + spawn.executable + QLatin1Char('\'');
        return -1;
    }
    return pid;
}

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
        const ssize_t n = ::pread(fd, bytes.data() + filled, size_t(bytes.size() - filled), offset + filled);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        filled += n;
    }
    bytes.truncate(filled);
    return QString::fromUtf8(bytes);
}

}  // namespace velmora::engines
