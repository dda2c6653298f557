#pragma once
// The capability audit: whether each engine build may be used at all, and
// which of the filters and encoders the editor cares about it really
// provides.  It fails closed: an engine is available only when its files
// match the trusted hashes, it identifies itself consistently, its build
// configuration fits its licence mode and a basic encode plus the smoke
// tests of the components in question pass.  Everything doubtful becomes an
// issue and leaves the engine or the component unavailable; the audit never
// raises for a fault of an engine.  A smoke test that ran out of time is no
// verdict: the component stays unavailable, marked unfinished, until the
// test is made again with a longer bound (recheck_unfinished_tests).  Only
// the basic run decides whether an engine may be used; a component whose
// test failed is unavailable alone.
//
// Every engine process goes through a tool runner (tool_runner.h) and a
// per-engine deadline; identity queries run on six threads at once, smoke
// tests on four.  Pool threads only run a test and return its verdict: every
// write to an EngineAudit happens on the auditing thread.
//
// Where the standard engine is the system's own ffmpeg (no engine folder is
// shipped), the licence identity test of the shipped standard build is not
// applied to it, and when that build is a GPL build it is audited again for
// the extension slot by the extension's own rules; one build then serves
// both slots.

#include "engines/ffmpeg_engines.h"
#include "engines/tool_runner.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace velmora::engines {

inline const QString COMMON_FILTER_SMOKE_PROFILE =
    QStringLiteral("quill34-lutyuv-colorchannelmixer-gblur-setparams-v1");
inline const QString EXPORT_PROFILE_SMOKE_PROFILE = QStringLiteral("quill34-mp4-mov-mkv-v1");
inline const QString GPL_CPU_ENCODER_SMOKE_PROFILE = QStringLiteral("quill34-gpl-cpu-mp4-v1");

extern const QStringList _LGPL_FORBIDDEN_CONFIGURE_OPTIONS;
extern const QStringList _SHARED_DLL_PREFIXES;
extern const std::set<QString> _INTEGRITY_ISSUE_CODES;
// The 45 filters that evidence-based audits treat as listed.
extern const QStringList _RELEASE_VERIFIED_GENERAL_FILTERS;

inline const QString DEADLINE_EXHAUSTED_TEXT = QStringLiteral("FFmpeg audit global deadline exhausted");

// Expected digests of one engine: file name -> digest.  Absent: no trusted
// manifest; empty: a manifest that lists nothing.
using ExpectedHashes = std::optional<OrderedMap<QString>>;

// Keys reduced to their last path component and lower-cased, values trimmed
// and lower-cased.
OrderedMap<QString> _normalized_expected_hashes(const OrderedMap<QString> &hashes);
// The digest expected for a file name, or the empty text.
QString _expected_hash_for(const ExpectedHashes &hashes, const QString &file_name);

// Options of one engine audit.
struct AuditOptions {
    double timeout = 8.0;          // identity queries, 0.25..30 s
    double smoke_timeout = 4.0;    // smoke tests, 0.25..8 s
    double audit_deadline = 20.0;  // the whole audit of one engine, 5..60 s
    bool startup_fast = false;     // release evidence may replace the live queries
    bool run_smoke = true;
    // Empty: run_tool, given the cancellation inputs.  A supplied runner
    // gets only the time-out and the working folder.
    Runner runner;
    const CancelEvent *cancel_event = nullptr;
    CancelRequested cancel_requested;
    // Monotonic seconds for the deadline; empty: monotonic_seconds.  Tests
    // move it to spend the budget without waiting.
    std::function<double()> clock;
};

// Audits one engine pair.
EngineAudit audit_engine(const EnginePaths &paths, const ExpectedHashes &expected_sha256 = std::nullopt,
                         const AuditOptions &options = {});

// Options of the audit of both engines.
struct DualAuditOptions {
    QString app_root;                  // empty: the application root
    std::optional<bool> frozen;        // default: whether this is a packaged build
    bool allow_source_path = true;
    // Caller-provided digests per engine kind ("lgpl" or "LGPL", "gpl" or "GPL").
    std::map<QString, OrderedMap<QString>> expected_hashes;
    std::optional<bool> require_hash_manifest;  // default: frozen
    AuditOptions audit{8.0, 4.0, 20.0, true, true, {}, nullptr, {}, {}};
};

// Audits the standard engine, then the extension engine.  Raises only for
// faults that are not an engine's.
DualFFmpegAudit audit_dual_engines(const DualAuditOptions &options = {});

// True when one system build serves both slots (both available).
bool shares_one_system_build(const DualFFmpegAudit &audit);

// The bounds of a test made again after it ran out of time: the longest
// the audit accepts (its smoke and deadline ceilings).
inline constexpr double RECHECK_SMOKE_TIMEOUT = 8.0;
inline constexpr double RECHECK_AUDIT_DEADLINE = 60.0;

// The verdicts of tests made again, by what they test.
struct RecheckedVerdicts {
    std::optional<CapabilityTest> basic_smoke;
    std::map<QString, CapabilityTest> filter_tests;
    std::map<QString, CapabilityTest> encoder_tests;
    bool empty() const;
};

// Makes again, on the calling thread, every smoke test of `engine` that ran
// out of time, with the options' smoke time-out and a deadline of their
// own counted from now (runner and cancellation as for audit_engine), and
// applies the verdicts to `engine`.  A test that runs out of time again
// stays unfinished.  A cancelled check changes nothing and answers nothing.
RecheckedVerdicts recheck_unfinished_tests(EngineAudit &engine, const AuditOptions &options);

// Stores verdicts made again where the engine's verdict is still unfinished
// (a verdict stored meanwhile is newer), then records the smoke findings and
// the status again: a component that passed becomes available, one that
// failed stays unavailable alone, and the engine follows its basic run.
void apply_rechecked_verdicts(EngineAudit &engine, const RecheckedVerdicts &verdicts);

// Runs one encoder test later, on demand, and stores the verdict in the
// engine's encoder_tests under the normalised name.  `runner` empty: the
// brokered runner.
CapabilityTest audit_encoder_capability(EngineAudit &engine, const QString &encoder, double smoke_timeout = 4.0,
                                        const Runner &runner = {}, const CancelEvent *cancel_event = nullptr,
                                        const CancelRequested &cancel_requested = {});

// The smoke tests.
CapabilityTest _basic_engine_smoke(const EnginePaths &paths, const Runner &runner, double timeout);
CapabilityTest _filter_smoke(const EnginePaths &paths, const QString &name, bool listed, const Runner &runner,
                             double timeout);
CapabilityTest _encoder_smoke(const EnginePaths &paths, const QString &name, bool listed, const Runner &runner,
                              double timeout, std::optional<bool> full_decode = std::nullopt);
// The arguments of one encoder's test encode into `output`.
QStringList _encoder_smoke_arguments(const QString &name, const QString &output);

// The evidence map, or an empty map when there is no valid evidence.
OrderedMap<QString> _load_static_audit_evidence(const EnginePaths &paths);

// An audit that starts no process, carrying the given (code, message) errors.
EngineAudit _manifest_blocked_audit(const EnginePaths &paths, const std::vector<std::pair<QString, QString>> &issues,
                                    const QString &manifest_path = {});
// (code, message) pairs of a manifest that was not found or is invalid.
std::vector<std::pair<QString, QString>> _manifest_failure_messages(const QString &label,
                                                                    const HashManifest &manifest);

// Appends an issue.
void _add_issue(EngineAudit &audit, const QString &severity, const QString &code, const QString &message);

}  // namespace velmora::engines
