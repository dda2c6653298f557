/*
 * Takes the call stack of one chosen thread by sending it a signal, and lists the process's other
 * threads by name. A capture clears the shared globals, publishes the target's kernel id, signals
 * the thread and polls until the handler reports completion or time runs out; the frames are then
 * turned into text on the requesting thread. Handler and requester settle who owns the frame
 * buffer through one atomic id. Names come from a mutex-guarded table first and from /proc
 * otherwise.
 */
#include "runtime/thread_stacks.h"

#include "runtime/buffered_log.h"
#include "runtime/cache_housekeeping.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMutex>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <cxxabi.h>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <signal.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace velmora {
namespace {

constexpr int MAX_FRAMES = 128;
constexpr int PROBE_SIGNAL = SIGUSR2;

// Written only by the signal handler while a capture is pending.
void *g_frames[MAX_FRAMES];
std::atomic<int> g_frame_count{0};
// Doubles as the claim token: the target's kernel id while a request is open, 0 once the handler
// has claimed it or the requester has withdrawn it.
std::atomic<long> g_target_tid{0};
std::atomic<bool> g_done{false};
std::once_flag g_install_once;
std::mutex g_capture_mutex;

QMutex g_names_mutex;
// Callers must hold g_names_mutex for as long as they use the returned reference.
QHash<qint64, QString> &full_names() {
    static QHash<qint64, QString> names;
    return names;
}

void probe_handler(int) {
    // The signal can land between a failing call and the interrupted code's check of errno, so the
    // value is put back on exit.
    const int saved_errno = errno;
    // Claiming the request first means a signal that arrives after the
    // requester gave up never writes into a buffer that is being read.
    long expected = static_cast<long>(syscall(SYS_gettid));
    if (g_target_tid.compare_exchange_strong(expected, 0)) {
        // The frames and their count are stored before g_done, so a requester that sees g_done set
        // can read both.
        g_frame_count.store(backtrace(g_frames, MAX_FRAMES));
        g_done.store(true);
    }
    errno = saved_errno;
}

QString demangled_frame(const char *symbol) {
    // "binary(mangled+0x1f) [0xaddr]" -> "binary(demangled+0x1f) [0xaddr]"
    QString text = QString::fromLocal8Bit(symbol);
    const char *open = std::strchr(symbol, '(');
    const char *plus = open ? std::strchr(open, '+') : nullptr;
    // No name between '(' and '+', as in "app(+0x1f) [0x1]", leaves the line as it is. For
    // "app(_Z3foov+0x1f) [0x1]" the part _Z3foov becomes foo(), giving "app(foo()+0x1f) [0x1]".
    if (!open || !plus || plus == open + 1) return text;
    const std::string mangled(open + 1, plus);
    int status = 0;
    char *name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        text = QString::fromLocal8Bit(symbol, open + 1 - symbol) + QString::fromLocal8Bit(name) +
               QString::fromLocal8Bit(plus);
    }
    std::free(name);
    return text;
}

QString thread_name(qint64 tid) {
    {
        QMutexLocker lock(&g_names_mutex);
        const QString full = full_names().value(tid);
        if (!full.isEmpty()) return full;
    }
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(tid));
    // A thread that has already ended has no comm file, so its name comes back empty.
    if (!comm.open(QIODevice::ReadOnly)) return {};
    const QString name = QString::fromUtf8(comm.readAll()).trimmed();
    // Threads of the runtime primitives carry a shortened system name.
    if (name == QLatin1String(BufferedLineWriter::WRITER_THREAD_SHORT_NAME))
        return QString::fromLatin1(BufferedLineWriter::WRITER_THREAD_NAME);
    if (name == QLatin1String(CLEANUP_THREAD_OS_NAME)) return CLEANUP_THREAD_NAME;
    return name;
}

}  // namespace

qint64 current_thread_id() { return static_cast<qint64>(syscall(SYS_gettid)); }

void name_current_thread(const QString &short_name, const QString &full_name) {
    pthread_setname_np(pthread_self(), short_name.left(15).toUtf8().constData());
    QMutexLocker lock(&g_names_mutex);
    full_names().insert(current_thread_id(), full_name);
}

void install_thread_stack_probe() {
    std::call_once(g_install_once, [] {
        // The first backtrace() loads the unwinder; do it here, not inside
        // the signal handler.
        void *warm[4];
        backtrace(warm, 4);
        struct sigaction action {};
        action.sa_handler = probe_handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(PROBE_SIGNAL, &action, nullptr);
    });
}

QList<std::pair<qint64, QString>> list_process_threads() {
    QList<std::pair<qint64, QString>> threads;
    QDir task(QStringLiteral("/proc/self/task"));
    QList<qint64> ids;
    for (const QString &entry : task.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint64 id = entry.toLongLong(&ok);
        if (ok) ids << id;
    }
    // Sorted as numbers, 999 comes before 1000; sorted as text it would come after.
    std::sort(ids.begin(), ids.end());
    for (qint64 id : ids) threads.append({id, thread_name(id)});
    return threads;
}

QList<ThreadStack> capture_thread_stacks(qint64 ui_thread, double wait_seconds) {
    install_thread_stack_probe();
    std::lock_guard capture_lock(g_capture_mutex);
    ThreadStack ui;
    ui.id = ui_thread;
    ui.name = thread_name(ui_thread);
    ui.has_stack = true;

    // The results are reset before the id is published, because the handler may run as soon as it
    // sees its own id.
    g_done.store(false);
    g_frame_count.store(0);
    g_target_tid.store(static_cast<long>(ui_thread));
    bool captured = false;
    if (syscall(SYS_tgkill, getpid(), static_cast<pid_t>(ui_thread), PROBE_SIGNAL) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wait_seconds);
        while (!g_done.load() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Withdraws the request. A nonzero old value means the handler never claimed it, and a late
    // signal will now find 0 and leave the buffer alone.
    if (g_target_tid.exchange(0) == 0) {
        // The handler claimed the request: it is writing or has written.
        const auto grace = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (!g_done.load() && std::chrono::steady_clock::now() < grace)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    captured = g_done.load();
    if (captured) {
        const int count = g_frame_count.load();
        char **symbols = backtrace_symbols(g_frames, count);
        // Innermost frames are the handler and the signal trampoline.
        const int skip = std::min(count, 2);
        // Walks from the outermost caller inwards: with 10 frames, indexes 9 down to 2 give 8
        // lines. With 2 or fewer, no line is added here and the placeholder below is used.
        for (int i = count - 1; i >= skip; --i)
            ui.lines << (symbols ? demangled_frame(symbols[i]) : QStringLiteral("[%1]").arg(quintptr(g_frames[i]), 0, 16));
        std::free(symbols);
    }
    if (ui.lines.isEmpty()) ui.lines << QStringLiteral("(call stack not taken)");

    QList<ThreadStack> stacks{ui};
    for (const auto &[id, name] : list_process_threads()) {
        if (id == ui_thread) continue;
        ThreadStack other;
        other.id = id;
        other.name = name;
        other.has_stack = true;
        other.lines << QStringLiteral("(call stack not taken on this platform)");
        stacks << other;
    }
    return stacks;
}

}  // namespace velmora
