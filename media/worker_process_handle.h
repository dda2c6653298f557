#pragma once
// A worker's child process as the shutdown reaches it: through the shared
// handle the worker keeps, which knows when its child has been reaped, so a
// signal never goes to a pid that was reused.
#include "core/worker_shutdown.h"
#include "media/stability.h"

namespace velmora::media {

inline WorkerProcessHandle worker_process_handle(const std::shared_ptr<ChildProcess> &process) {
    WorkerProcessHandle handle;
    handle.identity = process.get();
    handle.poll = [process] { return process->poll(); };
    handle.terminate = [process] { return process->terminate(); };
    handle.kill = [process] { return process->kill(); };
    return handle;
}

inline std::vector<WorkerProcessHandle> worker_process_handles(const std::shared_ptr<ChildProcess> &process) {
    if (!process) return {};
    return {worker_process_handle(process)};
}

}  // namespace velmora::media
