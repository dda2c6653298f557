#pragma once
// Call stacks for the hang watchdog.  On this platform a thread's stack can
// only be taken from inside that thread, so the watchdog asks the GUI thread
// for its stack with a signal whose handler records the return addresses
// into a preallocated buffer; the other threads are listed by identifier and
// name only.

#include "runtime/diagnostics_support.h"

#include <QList>
#include <QString>

namespace velmora {

// Kernel identifier of the calling thread.
qint64 current_thread_id();

// Names the calling thread.  The system keeps at most 15 bytes of a thread
// name, so `short_name` goes to the system and `full_name` is remembered
// for the records this program writes.
void name_current_thread(const QString &short_name, const QString &full_name);

// Installs the stack probe's signal handler once per process.
void install_thread_stack_probe();

// Names of the process's threads by identifier, in the system's listing
// order (remembered full names where this program gave one).
QList<std::pair<qint64, QString>> list_process_threads();

// The stacks of the process's threads: the thread `ui_thread` with its call
// stack (taken within `wait_seconds`, else a line saying it was not taken),
// the others by identifier and name with a line saying that their stacks
// are not taken.  Runs on any thread except `ui_thread`.
QList<ThreadStack> capture_thread_stacks(qint64 ui_thread, double wait_seconds = 0.5);

}  // namespace velmora
