/*
 * Runs engine audits on background threads and hands the outcome back as signals. A worker's
 * constructor copies its engines or its call and, where one applies, falls back to the
 * process-wide default; run() then does the blocking audit on the new thread, while cancel() sets
 * the event that the audit code polls. Cancellation is checked again before each emit, so the
 * outcome of a stopped audit is dropped. The process-wide defaults are plain statics without a
 * lock, so they have to be set before workers are built.
 */
#include "engines/audit_workers.h"

#include "engines/feature_gating.h"

#include <exception>

namespace velmora::engines {

DualFFmpegAudit run_startup_audit(const QString &app_root, const CancelEvent *cancel_event) {
    DualAuditOptions options;
    options.app_root = app_root;
    options.audit.timeout = 4.0;
    options.audit.smoke_timeout = 4.0;
    options.audit.cancel_event = cancel_event;
    return audit_dual_engines(options);
}

namespace {

DualAuditCall &process_default_audit_call() {
    static DualAuditCall call;
    return call;
}

Runner &process_default_hardware_encoder_runner() {
    static Runner runner;
    return runner;
}

}  // namespace

void set_default_audit_call(DualAuditCall call) { process_default_audit_call() = std::move(call); }

void set_default_hardware_encoder_runner(Runner runner) { process_default_hardware_encoder_runner() = std::move(runner); }

Runner default_hardware_encoder_runner() { return process_default_hardware_encoder_runner(); }

DualAuditCall default_audit_call() {
    const DualAuditCall &call = process_default_audit_call();
    return call ? call : DualAuditCall(run_startup_audit);
}

DualFFmpegAuditWorker::DualFFmpegAuditWorker(const QString &app_root, DualAuditCall call, QObject *parent)
    : QThread(parent), app_root_(app_root), call_(call ? std::move(call) : default_audit_call()) {
    // Signals that cross threads are queued, and Qt can copy a queued argument only if its type is
    // registered with the meta-type system.
    qRegisterMetaType<DualAuditPtr>();
}

void DualFFmpegAuditWorker::cancel() {
    cancel_event_.set();
    requestInterruption();
}

void DualFFmpegAuditWorker::run() {
    try {
        // The result travels as a shared pointer, so a queued signal copies the pointer and not
        // both engine audits.
        auto audit = std::make_shared<DualFFmpegAudit>(call_(app_root_, &cancel_event_));
        if (!isInterruptionRequested()) Q_EMIT succeeded(audit);
    } catch (const std::exception &e) {
        if (!isInterruptionRequested()) Q_EMIT failed(QString::fromUtf8(e.what()));
    } catch (...) {
        if (!isInterruptionRequested()) Q_EMIT failed(QString());
    }
}

RecheckedVerdicts run_capability_recheck(EngineAudit &engine, const Runner &runner, const CancelEvent *cancel_event) {
    AuditOptions options;
    options.smoke_timeout = RECHECK_SMOKE_TIMEOUT;
    options.audit_deadline = RECHECK_AUDIT_DEADLINE;
    options.runner = runner;
    options.cancel_event = cancel_event;
    return recheck_unfinished_tests(engine, options);
}

CapabilityRecheckWorker::CapabilityRecheckWorker(const std::vector<std::pair<QString, EngineAudit>> &engines,
                                                 Runner runner, QObject *parent)
    : QThread(parent), engines_(engines), runner_(std::move(runner)) {
    qRegisterMetaType<RecheckedVerdicts>();
}

void CapabilityRecheckWorker::cancel() {
    cancel_event_.set();
    requestInterruption();
}

bool CapabilityRecheckWorker::cancelled() const { return cancel_event_.is_set() || isInterruptionRequested(); }

void CapabilityRecheckWorker::run() {
    // The audit is bound by reference because the recheck writes its new verdicts into the
    // worker's own copy. An exception is reported under that engine's key and the loop goes on
    // with the next engine.
    for (auto &[engine_key, audit] : engines_) {
        if (cancelled()) return;
        try {
            const RecheckedVerdicts verdicts = run_capability_recheck(audit, runner_, &cancel_event_);
            if (cancelled()) return;
            Q_EMIT rechecked(engine_key, verdicts);
        } catch (const std::exception &e) {
            if (!cancelled()) Q_EMIT failed(engine_key, QString::fromUtf8(e.what()));
        }
    }
}

HardwareEncoderAuditWorker::HardwareEncoderAuditWorker(const std::vector<std::pair<QString, EngineAudit>> &engines,
                                                       Runner runner, QObject *parent)
    : QThread(parent), engines_(engines), runner_(runner ? std::move(runner) : default_hardware_encoder_runner()) {
    qRegisterMetaType<CapabilityTest>();
}

void HardwareEncoderAuditWorker::cancel() {
    cancel_event_.set();
    requestInterruption();
}

bool HardwareEncoderAuditWorker::cancelled() const { return cancel_event_.is_set() || isInterruptionRequested(); }

void HardwareEncoderAuditWorker::run() {
    try {
        for (auto &[engine_key, audit] : engines_) {
            for (const QString &encoder : HARDWARE_AUDIT_ENCODERS) {
                if (cancelled()) return;
                CapabilityTest result;
                // The inner try confines a failure to one encoder: it is reported with its engine
                // and encoder, and the next encoder still runs. The outer handler has no such pair
                // to name and sends empty keys.
                try {
                    // The interruption flag is passed as a second stop condition beside the event,
                    // so either one ends a running test.
                    result = audit_encoder_capability(audit, encoder, 8.0, runner_, &cancel_event_,
                                                      [this] { return isInterruptionRequested(); });
                } catch (const std::exception &e) {
                    if (!cancelled()) Q_EMIT failed(engine_key, encoder, QString::fromUtf8(e.what()));
                    continue;
                }
                if (cancelled()) return;
                Q_EMIT result_ready(engine_key, encoder, result);
            }
        }
    } catch (const std::exception &e) {
        if (!cancelled()) Q_EMIT failed(QString(), QString(), QString::fromUtf8(e.what()));
    }
}

}  // namespace velmora::engines
