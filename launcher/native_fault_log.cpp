/*
 * Reports a fatal signal, with its number, thread and backtrace, to a descriptor supplied by the
 * caller, then lets the process die by that same signal. Enabling prepares the unwinder and a
 * spare stack, publishes the descriptor and then installs the handler; disabling works in reverse,
 * restoring the earlier actions before withdrawing the descriptor. The descriptor is not closed
 * here, so the caller must keep it open while the handler is armed.
 */
#include "launcher/native_fault_log.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace velmora::launcher {
namespace {

constexpr int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
constexpr int FAULT_SIGNAL_COUNT = sizeof(FAULT_SIGNALS) / sizeof(FAULT_SIGNALS[0]);
constexpr int MAX_FRAMES = 128;
constexpr size_t ALT_STACK_SIZE = 256 * 1024;

std::atomic<int> crash_fd{-1};
// Entry i holds the earlier action of FAULT_SIGNALS[i].
struct sigaction previous[FAULT_SIGNAL_COUNT];
bool armed = false;
alignas(16) char alternate_stack[ALT_STACK_SIZE];

const char *signal_name(int sig) {
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void write_text(int fd, const char *text) {
    size_t left = std::strlen(text);
    // A write may take only part of the text, so the loop goes on from where it stopped; an error
    // drops the rest.
    while (left > 0) {
        const ssize_t n = ::write(fd, text, left);
        if (n <= 0) return;
        text += n;
        left -= static_cast<size_t>(n);
    }
}

// Decimal text of a non-negative number into buffer (async-signal-safe).
const char *decimal(long value, char *buffer, size_t size) {
    char *end = buffer + size - 1;
    *end = '\0';
    char *p = end;
    const bool negative = value < 0;
    unsigned long v = negative ? static_cast<unsigned long>(-value) : static_cast<unsigned long>(value);
    // Digits are filled in from the end backwards, and one pass is made even for 0. The loop bound
    // keeps one byte for the sign.
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && p > buffer + 1);
    if (negative) *--p = '-';
    return p;
}

void fault_handler(int sig, siginfo_t *, void *) {
    const int fd = crash_fd.load();
    if (fd >= 0) {
        char number[32];
        write_text(fd, "\n===== native fault: ");
        write_text(fd, signal_name(sig));
        write_text(fd, " (signal ");
        write_text(fd, decimal(sig, number, sizeof number));
        write_text(fd, ") in thread ");
        write_text(fd, decimal(static_cast<long>(::gettid()), number, sizeof number));
        write_text(fd, " =====\n");
        void *frames[MAX_FRAMES];
        const int count = ::backtrace(frames, MAX_FRAMES);
        ::backtrace_symbols_fd(frames, count, fd);
        write_text(fd, "===== end of native fault =====\n");
        ::fsync(fd);
    }
    // Die by the same signal with its default action, so the parent sees it.
    struct sigaction dfl {};
    // The signal stays blocked while its handler runs, so the raised one takes effect when the
    // handler returns.
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    ::raise(sig);
}

}  // namespace

bool enable_native_fault_handler(int fd) {
    if (fd < 0) return false;
    // Arming twice would otherwise save this handler itself in previous and lose the original
    // actions.
    if (armed) disable_native_fault_handler();
    // backtrace loads its unwinder on first use; do that now, outside any
    // signal handler.
    void *warm[2];
    ::backtrace(warm, 2);
    stack_t stack {};
    // The alternate stack applies to the calling thread only.
    stack.ss_sp = alternate_stack;
    stack.ss_size = ALT_STACK_SIZE;
    ::sigaltstack(&stack, nullptr);
    crash_fd.store(fd);
    struct sigaction action {};
    action.sa_sigaction = fault_handler;
    // SA_ONSTACK lets the handler run even when the fault is an overflow of the normal stack.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < FAULT_SIGNAL_COUNT; ++i) ::sigaction(FAULT_SIGNALS[i], &action, &previous[i]);
    armed = true;
    return true;
}

void disable_native_fault_handler() {
    if (!armed) return;
    for (int i = 0; i < FAULT_SIGNAL_COUNT; ++i) ::sigaction(FAULT_SIGNALS[i], &previous[i], nullptr);
    crash_fd.store(-1);
    armed = false;
}

}  // namespace velmora::launcher
