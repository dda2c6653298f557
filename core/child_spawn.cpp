#include "core/child_spawn.h"

#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifdef Q_OS_LINUX
#include <sched.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#endif

extern char **environ;

namespace velmora {

namespace {

// Everything the child does, prepared before it exists.  On Linux the child
// runs in this process's memory until it calls execve (see spawn_child), so
// it must neither allocate nor take a lock nor touch anything another thread
// may change: it reads this record and makes plain system calls.
struct ChildPlan {
    const char *path = nullptr;
    char *const *argv = nullptr;
    char *const *envp = nullptr;
    const char *folder = nullptr;  // none: stay where the editor is
    int in_fd = -1;
    int out_fd = -1;
    int err_fd = -1;
    int report_fd = -1;
    pid_t parent = -1;
    bool own_process_group = true;
    bool reset_signals = true;
    bool die_with_parent = true;
    // The starting thread's signal mask, which the child keeps unless it
    // resets its signals: the thread blocks every signal while it starts
    // the child, and the child inherits that.
    sigset_t caller_mask;
};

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

[[noreturn]] void run_child(const ChildPlan &plan) {
    if (plan.own_process_group) ::setpgid(0, 0);
#ifdef Q_OS_LINUX
    if (plan.die_with_parent) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent may have died before the request was made: then
        // nobody is left to wait for this child.
        if (::getppid() != plan.parent) ::_exit(127);
    }
#endif
    // Every signal is blocked here.  A handler of the editor's must not run
    // in the child before execve (it would run on the editor's memory), so
    // handled signals go back to their default before any is unblocked;
    // execve would reset them anyway.
    struct sigaction to_default {};
    to_default.sa_handler = SIG_DFL;
    sigemptyset(&to_default.sa_mask);
    for (int signal_number = 1; signal_number < NSIG; ++signal_number) {
        if (signal_number == SIGKILL || signal_number == SIGSTOP) continue;
        if (!plan.reset_signals) {
            struct sigaction current {};
            if (::sigaction(signal_number, nullptr, &current) != 0) continue;
            if (current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) continue;
        }
        ::sigaction(signal_number, &to_default, nullptr);
    }
    sigset_t empty;
    sigemptyset(&empty);
    ::sigprocmask(SIG_SETMASK, plan.reset_signals ? &empty : &plan.caller_mask, nullptr);
    int code = 0;
    if (!place(plan.in_fd, STDIN_FILENO) || !place(plan.out_fd, STDOUT_FILENO) ||
        !place(plan.err_fd, STDERR_FILENO)) {
        code = errno;
    } else if (plan.folder && ::chdir(plan.folder) != 0) {
        code = errno;
    } else {
        ::execve(plan.path, plan.argv, plan.envp);
        code = errno;
    }
    write_errno(plan.report_fd, code);
    ::_exit(127);
}

#ifdef Q_OS_LINUX
int child_entry(void *plan) { run_child(*static_cast<const ChildPlan *>(plan)); }

// Enough for the system calls the child makes; execve replaces it.
constexpr size_t CHILD_STACK_BYTES = 64 * 1024;
#endif

// Starts the child.  On Linux it shares this process's memory and the
// starting thread waits until it has called execve or ended (what
// posix_spawn does, plus the parent-death request it cannot make): fork
// would mark the whole editor copy-on-write, and every thread, the window's
// among them, would then fault on its next write to each page.
pid_t start_child(ChildPlan &plan) {
#ifdef Q_OS_LINUX
    void *stack = ::mmap(nullptr, CHILD_STACK_BYTES, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                         -1, 0);
    if (stack == MAP_FAILED) return -1;
    const pid_t pid = ::clone(child_entry, static_cast<char *>(stack) + CHILD_STACK_BYTES,
                              CLONE_VM | CLONE_VFORK | SIGCHLD, &plan);
    const int code = errno;
    ::munmap(stack, CHILD_STACK_BYTES);
    errno = code;
    return pid;
#else
    const pid_t pid = ::fork();
    if (pid == 0) run_child(plan);
    return pid;
#endif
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
    std::vector<QByteArray> environment_storage;
    std::vector<char *> envp;
    if (spawn.environment) {
        for (const QString &entry : *spawn.environment) environment_storage.push_back(QFile::encodeName(entry));
        for (QByteArray &entry : environment_storage) envp.push_back(entry.data());
        envp.push_back(nullptr);
    }
    const QByteArray folder = QFile::encodeName(spawn.working_folder);

    const int null_fd = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (null_fd < 0) return fail(errno);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        const int code = errno;
        ::close(null_fd);
        return fail(code);
    }
    ChildPlan plan;
    plan.path = storage.front().constData();
    plan.argv = argv.data();
    plan.envp = spawn.environment ? envp.data() : environ;
    plan.folder = folder.isEmpty() ? nullptr : folder.constData();
    plan.in_fd = spawn.stdin_fd >= 0 ? spawn.stdin_fd : null_fd;
    plan.out_fd = spawn.stdout_fd >= 0 ? spawn.stdout_fd : null_fd;
    plan.err_fd = spawn.stderr_fd >= 0 ? spawn.stderr_fd : null_fd;
    plan.report_fd = report[1];
    plan.parent = ::getpid();
    plan.own_process_group = spawn.own_process_group;
    plan.reset_signals = spawn.reset_signals;
    plan.die_with_parent = spawn.die_with_parent;

    // No signal may reach the child until it has set its dispositions.
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &plan.caller_mask);
    const pid_t pid = start_child(plan);
    const int start_error = errno;
    ::pthread_sigmask(SIG_SETMASK, &plan.caller_mask, nullptr);
    ::close(report[1]);
    ::close(null_fd);
    if (pid < 0) {
        ::close(report[0]);
        return fail(start_error);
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
