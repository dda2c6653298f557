#include "core/child_spawn.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

extern char **environ;

namespace velmora {

namespace {

// Between fork and exec only async-signal-safe calls are allowed: this
// process runs other threads.
void write_errno(int fd, int code) {
    const char *p = reinterpret_cast<const char *>(&code);
    size_t left = sizeof code;
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        p += n;
        left -= size_t(n);
    }
}

// Puts `from` on `target`; a descriptor already in place loses its
// close-on-exec mark instead.
bool place(int from, int target) {
    if (from == target) {
        const int flags = ::fcntl(target, F_GETFD);
        return flags >= 0 && ::fcntl(target, F_SETFD, flags & ~FD_CLOEXEC) == 0;
    }
    return ::dup2(from, target) >= 0;
}

}  // namespace

bool children_die_with_parent() {
#ifdef Q_OS_LINUX
    return true;
#else
    return false;
#endif
}

pid_t spawn_child(const ChildSpawn &spawn, int *error) {
    const auto fail = [error](int code) {
        if (error) *error = code;
        return pid_t(-1);
    };
    if (spawn.program.isEmpty()) return fail(ENOENT);
    // The search path is read here, not in the child, where it could not be.
    QString program = spawn.program;
    if (!program.contains(u'/')) {
        program = QStandardPaths::findExecutable(program);
        if (program.isEmpty()) return fail(ENOENT);
    }
    std::vector<QByteArray> storage;
    storage.push_back(QFile::encodeName(program));
    storage.push_back(QFile::encodeName(spawn.program));
    for (const QString &argument : spawn.arguments) storage.push_back(QFile::encodeName(argument));
    std::vector<char *> argv;
    for (size_t i = 1; i < storage.size(); ++i) argv.push_back(storage[i].data());
    argv.push_back(nullptr);
    const char *path = storage.front().constData();

    const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null_fd < 0) return fail(errno);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int code = errno;
        ::close(null_fd);
        return fail(code);
    }
    const int in_fd = spawn.stdin_fd >= 0 ? spawn.stdin_fd : null_fd;
    const int out_fd = spawn.stdout_fd >= 0 ? spawn.stdout_fd : null_fd;
    const int err_fd = spawn.stderr_fd >= 0 ? spawn.stderr_fd : null_fd;
    const pid_t parent = ::getpid();
    sigset_t empty;
    sigemptyset(&empty);

    const pid_t pid = ::fork();
    if (pid == 0) {
        if (spawn.own_process_group) ::setpgid(0, 0);
#ifdef Q_OS_LINUX
        if (spawn.die_with_parent) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The parent may have died before the request was made: then
            // nobody is left to wait for this child.
            if (::getppid() != parent) ::_exit(127);
        }
#endif
        if (spawn.reset_signals) {
            struct sigaction action {};
            action.sa_handler = SIG_DFL;
            sigemptyset(&action.sa_mask);
            for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
                if (signal_number == SIGKILL || signal_number == SIGSTOP) continue;
                ::sigaction(signal_number, &action, nullptr);
            }
            ::sigprocmask(SIG_SETMASK, &empty, nullptr);
        }
        int code = 0;
        if (!place(in_fd, STDIN_FILENO) || !place(out_fd, STDOUT_FILENO) || !place(err_fd, STDERR_FILENO)) {
            code = errno;
        } else {
            ::execve(path, argv.data(), environ);
            code = errno;
        }
        write_errno(report[1], code);
        ::_exit(127);
    }
    const int fork_error = errno;
    ::close(report[1]);
    ::close(null_fd);
    if (pid < 0) {
        ::close(report[0]);
        return fail(fork_error);
    }
    // Also set from here, so the group exists whichever side runs first.
    if (spawn.own_process_group) ::setpgid(pid, pid);
    int child_error = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &child_error, sizeof child_error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == ssize_t(sizeof child_error)) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return fail(child_error ? child_error : ECHILD);
    }
    return pid;
}

}  // namespace velmora
