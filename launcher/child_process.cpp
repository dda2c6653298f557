/*
 * Starts a child from an argument vector and an environment list, and waits for it with a time
 * limit. Both lists are plain strings that are turned into null-terminated pointer arrays just for
 * the spawn. Waiting reaps the child, so once a code has been returned the pid must not be waited
 * for again; after a timeout it may be.
 */
#include "launcher/child_process.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char **environ;

namespace velmora::launcher {
namespace {

// The pointers borrow the strings' memory, so `items` must outlive the result and stay unchanged.
// The closing null marks the end of the array for the spawn call.
std::vector<char *> c_vector(const std::vector<std::string> &items) {
    std::vector<char *> out;
    out.reserve(items.size() + 1);
    for (const std::string &item : items) out.push_back(const_cast<char *>(item.c_str()));
    out.push_back(nullptr);
    return out;
}

// Exit status 3 gives 3; a child killed by signal 9 gives -9.
int code_of(int status) {
    if (WIFSIGNALED(status)) return -WTERMSIG(status);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

// Reaps the child if it has ended; nothing when it still runs.
std::optional<int> try_reap(pid_t pid) {
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return code_of(status);
        if (done == 0) return std::nullopt;
        // A signal that interrupts the call says nothing about the child, so the question is asked
        // again.
        if (errno == EINTR) continue;
        throw std::system_error(errno, std::generic_category(), "waitpid");
    }
}

// "A=b=c" gives "A"; an entry without "=" is returned whole.
std::string name_of(const std::string &entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

pid_t spawn_process(const std::string &program, const std::vector<std::string> &arguments,
                    const std::vector<std::string> &environment, int stdout_fd, int stderr_fd, std::string *error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
    if (stderr_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stderr_fd, STDERR_FILENO);
    std::vector<char *> argv = c_vector(arguments);
    std::vector<char *> envp = c_vector(environment);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, so `rc` and not errno is described. It does not
    // search PATH.
    const int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (error) *error = "cannot start " + program + ": " + std::strerror(rc);
        return -1;
    }
    return pid;
}

std::optional<int> wait_for_exit(pid_t pid, int timeout_ms) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(0, timeout_ms));
    // A process descriptor wakes us the moment the child ends; where the
    // kernel refuses one, short polls do the same job.
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    while (true) {
        // The child is asked before the clock, so a timeout of 0 still reports one that has
        // already ended.
        if (std::optional<int> code = try_reap(pid)) {
            if (pidfd >= 0) ::close(pidfd);
            return code;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            if (pidfd >= 0) ::close(pidfd);
            return std::nullopt;
        }
        if (pidfd >= 0) {
            pollfd entry{pidfd, POLLIN, 0};
            ::poll(&entry, 1, static_cast<int>(left));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::min<long long>(left, 10)));
        }
    }
}

// Overridden names are dropped from the inherited entries first, so an override replaces the old
// value instead of standing beside it.
std::vector<std::string> environment_with(const std::vector<std::string> &overrides,
                                          const std::vector<std::string> &removed) {
    std::vector<std::string> names = removed;
    for (const std::string &entry : overrides) names.push_back(name_of(entry));
    std::vector<std::string> out;
    for (char **entry = environ; entry && *entry; ++entry) {
        const std::string text(*entry);
        bool skip = false;
        for (const std::string &name : names) skip = skip || name_of(text) == name;
        if (!skip) out.push_back(text);
    }
    out.insert(out.end(), overrides.begin(), overrides.end());
    return out;
}

}  // namespace velmora::launcher
