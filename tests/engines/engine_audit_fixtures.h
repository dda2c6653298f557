/*
 * Builds engine audit values by hand, so tests can state what an engine offers without running it.
 * A test takes a ready-made spec or changes one, and hands an LGPL and a GPL spec to make_audit,
 * which copies each into its half of a dual audit through fill. Listed and tested names are kept
 * apart on purpose: a name may be listed with no test result, and fill does not check that a
 * tested name is listed.
 */
#pragma once
// Engine audit records built in code: an engine that passed or failed the
// given tests, without any engine process.  Shared by the selection, gating
// and export plan tests.

#include "engines/ffmpeg_engines.h"

#include <QStringList>

namespace velmora::testing {

using namespace velmora::engines;

struct EngineSpec {
    bool available = true;
    bool has_paths = true;
    QStringList listed_filters;
    QStringList passed_filters;   // tests that passed
    QStringList failed_filters;   // tests that ran and failed
    QStringList listed_encoders;
    QStringList passed_encoders;
    QStringList failed_encoders;
    QString root;  // engine folder; empty: a path that does not exist
    QString source = SOURCE_BUNDLED;
};

// Writes only what the spec asks for on top of the audit's current state, so it expects a fresh
// audit whose kind is already set; the kind picks the default folder name.
inline void fill(EngineAudit &audit, const EngineSpec &spec) {
    audit.available = spec.available;
    audit.installed = spec.has_paths;
    audit.status = spec.available ? QStringLiteral("available") : QStringLiteral("invalid");
    if (spec.available) audit.basic_smoke = CapabilityTest{true, true, true, "generated a one-frame rawvideo NUT file", 1.0};
    if (spec.has_paths) {
        const QString root = spec.root.isEmpty() ? QStringLiteral("/opt/velmora/program/ffmpeg-") + engine_kind_text(audit.kind)
                                                 : spec.root;
        audit.paths = EnginePaths{audit.kind, root, root + "/ffmpeg", root + "/ffprobe", spec.source, std::nullopt};
    }
    for (const auto &n : spec.listed_filters) audit.listed_filters.insert(n);
    for (const auto &n : spec.passed_filters) audit.filter_tests[n] = CapabilityTest{true, true, true, "smoke passed", 1.0};
    // Runs after the passed names, so a filter named in both lists ends as failed.
    for (const auto &n : spec.failed_filters) audit.filter_tests[n] = CapabilityTest{true, true, false, "exit=1; x", 1.0};
    for (const auto &n : spec.listed_encoders) audit.listed_encoders.insert(n);
    for (const auto &n : spec.passed_encoders)
        audit.encoder_tests[n] = CapabilityTest{true, true, true, "smoke passed", 1.0};
    for (const auto &n : spec.failed_encoders)
        audit.encoder_tests[n] = CapabilityTest{true, true, false, "exit=1; x", 1.0};
}

inline DualFFmpegAudit make_audit(const EngineSpec &lgpl, const EngineSpec &gpl) {
    DualFFmpegAudit audit;
    fill(*audit.lgpl, lgpl);
    fill(*audit.gpl, gpl);
    return audit;
}

inline const QStringList COMMON{"colorchannelmixer", "gblur", "lutyuv", "setparams"};

inline EngineSpec healthy_lgpl() {
    EngineSpec s;
    // tpad and overlay are listed but have no test result, unlike the common filters.
    s.listed_filters = COMMON + QStringList{"tpad", "overlay"};
    s.passed_filters = COMMON;
    s.listed_encoders = {"ffv1", "prores_ks", "h264_nvenc", "aac", "libopenh264"};
    s.passed_encoders = {"ffv1", "prores_ks", "libopenh264"};
    return s;
}

inline EngineSpec healthy_gpl() {
    EngineSpec s;
    s.listed_filters = COMMON + QStringList{"perspective", "tpad"};
    s.passed_filters = COMMON + QStringList{"perspective"};
    s.listed_encoders = {"libx264", "libx265", "aac"};
    s.passed_encoders = {"libx264", "libx265"};
    return s;
}

// Neither available nor installed: fill leaves the paths unset and all lists empty.
inline EngineSpec missing_engine() {
    EngineSpec s;
    s.available = false;
    s.has_paths = false;
    return s;
}

}  // namespace velmora::testing
