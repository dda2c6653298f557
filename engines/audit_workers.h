#pragma once
// The worker threads of the engine audit: the start-up audit of both
// engines, the lazy test of the machine-dependent H.264 hardware encoders,
// one at a time, and the tests made again after they ran out of time.  Each reports through queued signals
// and emits nothing once cancelled; neither touches a widget.  The engine
// controller that starts a worker owns it (Qt parent) and deletes it after
// `finished`.

#include "core/worker_shutdown.h"
#include "engines/capability_audit.h"
#include "engines/ffmpeg_engines.h"

#include <QString>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace velmora::engines {

using DualAuditPtr = std::shared_ptr<DualFFmpegAudit>;
// Runs the audit of both engines for an application root; the cancel event
// is the worker's.  Replaced by tests to avoid live engines.
using DualAuditCall = std::function<DualFFmpegAudit(const QString &app_root, const CancelEvent *cancel_event)>;

// The audit the window runs at start-up: smoke tests on, 4 s query and
// smoke time-outs, everything else at its default.
DualFFmpegAudit run_startup_audit(const QString &app_root, const CancelEvent *cancel_event);

// The call an audit worker runs when it is given none: `run_startup_audit`
// unless the process named another.  A process that builds many windows over
// the same engines (a test executable) names a call that audits them once
// and hands each later window a copy, instead of repeating the engines'
// dozens of process starts for every window.  Set it before any window is
// built; an empty call restores the start-up audit.
void set_default_audit_call(DualAuditCall call);
DualAuditCall default_audit_call();
// The same for the runner of the hardware encoder tests: empty (each test
// runs its engine) unless the process named one.
void set_default_hardware_encoder_runner(Runner runner);
Runner default_hardware_encoder_runner();

// Both workers stop through their cancel event, which the audit's tools
// watch (a running ffmpeg is ended at its next poll); an interruption
// request alone would let the audit run to its end.
class DualFFmpegAuditWorker : public QThread, public StoppableWorker {
    Q_OBJECT

public:
    explicit DualFFmpegAuditWorker(const QString &app_root, DualAuditCall call = {}, QObject *parent = nullptr);
    // Sets the cancel event and requests interruption; safe from any thread.
    void cancel();
    void cancel_for_shutdown() override { cancel(); }

Q_SIGNALS:
    void succeeded(velmora::engines::DualAuditPtr audit);
    void failed(const QString &message);

protected:
    void run() override;

private:
    QString app_root_;
    DualAuditCall call_;
    CancelEvent cancel_event_;
};

// Makes again, with the longest bounds the audit accepts, the smoke tests of
// an engine that ran out of time.  `runner` empty: the direct runner.
RecheckedVerdicts run_capability_recheck(EngineAudit &engine, const Runner &runner, const CancelEvent *cancel_event);

class CapabilityRecheckWorker : public QThread, public StoppableWorker {
    Q_OBJECT

public:
    // `engines`: (engine key, audit) of the engines with unfinished tests;
    // the worker tests its own deep copies.
    CapabilityRecheckWorker(const std::vector<std::pair<QString, EngineAudit>> &engines, Runner runner = {},
                            QObject *parent = nullptr);
    void cancel();
    void cancel_for_shutdown() override { cancel(); }

Q_SIGNALS:
    // The new verdicts of one engine; not emitted once cancelled.
    void rechecked(const QString &engine_key, const velmora::engines::RecheckedVerdicts &verdicts);
    void failed(const QString &engine_key, const QString &message);

protected:
    void run() override;

private:
    bool cancelled() const;
    std::vector<std::pair<QString, EngineAudit>> engines_;
    Runner runner_;
    CancelEvent cancel_event_;
};

class HardwareEncoderAuditWorker : public QThread, public StoppableWorker {
    Q_OBJECT

public:
    // `engines`: (engine key, audit) in test order; the worker tests its
    // own deep copies.  `runner` empty: the brokered runner.
    HardwareEncoderAuditWorker(const std::vector<std::pair<QString, EngineAudit>> &engines, Runner runner = {},
                               QObject *parent = nullptr);
    void cancel();
    void cancel_for_shutdown() override { cancel(); }

Q_SIGNALS:
    void result_ready(const QString &engine_key, const QString &encoder, const velmora::engines::CapabilityTest &result);
    void failed(const QString &engine_key, const QString &encoder, const QString &message);

protected:
    void run() override;

private:
    bool cancelled() const;
    std::vector<std::pair<QString, EngineAudit>> engines_;
    Runner runner_;
    CancelEvent cancel_event_;
};

}  // namespace velmora::engines

Q_DECLARE_METATYPE(velmora::engines::DualAuditPtr)
Q_DECLARE_METATYPE(velmora::engines::CapabilityTest)
Q_DECLARE_METATYPE(velmora::engines::RecheckedVerdicts)
