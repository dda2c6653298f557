// The window tests build hundreds of windows over the same installed engines.
// Each window's start-up audit started some forty ffmpeg processes (queries,
// then smoke tests of every filter and encoder of both engines), which was
// most of the CPU a window test spent, and most windows were closed before
// their audit ended.  Here the audit runs once per process for real, with
// the shipped limits, on a thread of its own that outlives the window that
// asked first; every window's worker waits for it (or for its own cancel)
// and takes a copy, so that what one window learns later (the hardware
// encoder tests) stays its own.  A result that is incomplete (cancelled, a
// test out of time, or an engine that did not pass) is handed to the windows that waited for it
// but never kept: the next window audits again, as the program would.
// The tests of the audit itself set their own call on their windows.
//
// The hardware encoder tests that follow each audit fail on a machine
// without the vendors' drivers; a failure is kept and answered again to the
// next window that runs the same command (the output file's temporary
// folder aside).  A run that succeeds is never kept: its verdict also reads
// the file it wrote.
#include "engines/audit_workers.h"
#include "engines/tool_runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <map>
#include <memory>
#include <thread>

namespace velmora::testing {
namespace {

using engines::DualFFmpegAudit;

// What decides which engines an audit finds: the application folder and the
// environment the engine search reads.
QString audit_key(const QString &app_root) {
    QString key = app_root;
    for (const char *name : {"PATH", "VELMORA_DEV_FFMPEG_LGPL_ROOT", "LOCALAPPDATA"})
        key += QLatin1Char('\n') + qEnvironmentVariable(name);
    return key;
}

DualFFmpegAudit copy_of(const DualFFmpegAudit &audit) {
    DualFFmpegAudit copy;
    *copy.lgpl = *audit.lgpl;
    *copy.gpl = *audit.gpl;
    copy.audited_at_utc = audit.audited_at_utc;
    return copy;
}

// Kept only when every test ended in its time: a test that ran out of time
// on a busy machine is checked again by the window, as in the program.
bool complete(const DualFFmpegAudit &audit) {
    return !audit.cancelled() && !audit.has_unfinished_tests() && audit.lgpl->available &&
           (audit.gpl->available || !audit.gpl->present);
}

// One audit of one key: running, or ended with `result`.
struct SharedAudit {
    bool running = false;
    bool kept = false;
    std::uint64_t round = 0;  // counts the audits that ended
    DualFFmpegAudit result;
};

struct SharedAudits {
    QMutex mutex;
    QWaitCondition ended;
    std::map<QString, SharedAudit> audits;
    // The thread of the audit running, and its cancel: the application's
    // end cancels and joins it.
    std::unique_ptr<std::thread> thread;
    engines::CancelEvent cancel;
};

SharedAudits &shared() {
    static SharedAudits all;
    return all;
}

void stop_shared_audit() {
    SharedAudits &all = shared();
    all.cancel.set();
    std::unique_ptr<std::thread> thread;
    {
        QMutexLocker lock(&all.mutex);
        thread = std::move(all.thread);
    }
    if (thread && thread->joinable()) thread->join();
    all.cancel.clear();
}

DualFFmpegAudit shared_startup_audit(const QString &app_root, const engines::CancelEvent *cancel_event) {
    SharedAudits &all = shared();
    const QString key = audit_key(app_root);
    QMutexLocker lock(&all.mutex);
    SharedAudit &audit = all.audits[key];
    if (audit.kept) return copy_of(audit.result);
    if (!audit.running) {
        // The thread of an earlier key that ended is joined before the next starts.
        if (all.thread && all.thread->joinable()) {
            std::unique_ptr<std::thread> done = std::move(all.thread);
            lock.unlock();
            done->join();
            lock.relock();
        }
        if (!audit.running && !audit.kept) {
            audit.running = true;
            static const bool stopped_at_the_end = [] {
                qAddPostRoutine(stop_shared_audit);
                return true;
            }();
            Q_UNUSED(stopped_at_the_end);
            all.thread = std::make_unique<std::thread>([&all, &audit, app_root] {
                DualFFmpegAudit result = engines::run_startup_audit(app_root, &all.cancel);
                QMutexLocker done(&all.mutex);
                audit.kept = complete(result);
                audit.result = std::move(result);
                audit.running = false;
                ++audit.round;
                all.ended.wakeAll();
            });
        }
        if (audit.kept) return copy_of(audit.result);
    }
    const std::uint64_t round = audit.round;
    while (audit.round == round) {
        if (cancel_event && cancel_event->is_set()) {
            DualFFmpegAudit cancelled;
            cancelled.lgpl->cancelled = true;
            cancelled.gpl->cancelled = true;
            return cancelled;
        }
        all.ended.wait(&all.mutex, 50);
    }
    return copy_of(audit.result);
}

engines::ToolResult shared_hardware_encoder_run(const QString &executable, const QStringList &arguments,
                                               double timeout, const QString &cwd) {
    static QMutex mutex;
    static std::map<QString, engines::ToolResult> failures;
    const QString temporary = QDir::tempPath() + QLatin1Char('/');
    QString key = executable;
    for (const QString &argument : arguments)
        key += QLatin1Char('\n') + (argument.startsWith(temporary) ? QFileInfo(argument).fileName() : argument);
    {
        QMutexLocker lock(&mutex);
        if (const auto found = failures.find(key); found != failures.end()) return found->second;
    }
    engines::ToolResult result = engines::run_tool_brokered(executable, arguments, timeout, cwd);
    if (result.returncode != 0 && !result.timed_out && !result.cancelled) {
        QMutexLocker lock(&mutex);
        failures.try_emplace(key, result);
    }
    return result;
}

const bool installed = [] {
    engines::set_default_audit_call(shared_startup_audit);
    engines::set_default_hardware_encoder_runner(shared_hardware_encoder_run);
    return true;
}();

}  // namespace
}  // namespace velmora::testing
