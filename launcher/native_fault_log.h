#pragma once
// Fatal native faults (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT) of the GUI
// process leave their signal and the faulting thread's call stack in the
// already-open native crash log; the process then dies by the same signal, so
// the supervisor sees the crash.

namespace velmora::launcher {

// Arms the handler on an open descriptor (kept open by the caller).  The
// handler runs on an alternate stack and only makes async-signal-safe calls.
bool enable_native_fault_handler(int fd);
// Restores the previous handlers; harmless when nothing is armed.
void disable_native_fault_handler();

}  // namespace velmora::launcher
