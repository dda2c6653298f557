#pragma once
// Starting and waiting for the launcher's child processes without Qt and
// without a shell: an argument vector is executed as given.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace velmora::launcher {

// Starts `program` with the argument vector `arguments` (argv[0] included)
// and the environment `environment` ("NAME=value" entries).  The child's
// standard output / error are the given descriptors (-1: inherited).  Returns
// the child's pid; on failure -1 with a description in *error.
pid_t spawn_process(const std::string &program, const std::vector<std::string> &arguments,
                    const std::vector<std::string> &environment, int stdout_fd, int stderr_fd, std::string *error);

// Waits at most timeout_ms for the child to end.  Returns its code (the exit
// status, or minus the signal number for a child killed by a signal), nothing
// when it still runs; throws std::system_error when waiting fails.
std::optional<int> wait_for_exit(pid_t pid, int timeout_ms);

// This process's environment with each of `overrides` ("NAME=value") set and
// each name in `removed` taken out.
std::vector<std::string> environment_with(const std::vector<std::string> &overrides,
                                          const std::vector<std::string> &removed = {});

}  // namespace velmora::launcher
