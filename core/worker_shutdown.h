#pragma once
// The cancellation convention every background worker follows, so that the
// shutdown can stop it without knowing its kind: a worker says whether it
// runs, takes a stop request that returns at once, hands out its child
// processes (through thread-safe handles, never a bare pid that may have
// been reaped and reused), resumes a child it had suspended, and names
// itself for the shutdown log.

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace velmora {

// One child process of a worker.  The functions reach the process through
// the worker's own handle; each returns false when the process has ended,
// vanished or cannot be signalled.
struct WorkerProcessHandle {
    const void *identity = nullptr;            // the same process has the same identity
    std::function<std::optional<int>()> poll;  // the exit status once ended, else none
    std::function<bool()> terminate;
    std::function<bool()> kill;
};

// Implemented by the workers that can do more than take an interruption
// request: a cancel that ends their child, children to signal, a suspended
// child to resume.
class StoppableWorker {
public:
    virtual ~StoppableWorker() = default;
    // Flags the run as cancelled and ends its child when it has one; never waits.
    virtual void cancel_for_shutdown() = 0;
    virtual std::vector<WorkerProcessHandle> child_processes() const { return {}; }
    virtual bool child_suspended() const { return false; }
    virtual void resume_child() {}
};

}  // namespace velmora
