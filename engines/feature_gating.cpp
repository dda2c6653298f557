/*
 * Answers what the editor may offer by looking up keys in the capability map of an engine audit. A
 * feature name goes through a key table to a capability, and the two readings of the audit tell a
 * missing feature from one whose test ran out of time. feature_gates joins these lookups with the
 * notes to show, while another group of functions walks clips and export ranges to find uses of
 * perspective and word the warning about them. Apart from NoticeThrottle, which remembers a time,
 * nothing is carried from one call to the next.
 */
#include "engines/feature_gating.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora::engines {

const QStringList LGPL_H264_ENCODER_PRIORITY{QStringLiteral("h264_nvenc"), QStringLiteral("h264_qsv"),
                                             QStringLiteral("h264_amf"), QStringLiteral("h264_mf"),
                                             QStringLiteral("libopenh264")};
const QStringList HARDWARE_AUDIT_ENCODERS{QStringLiteral("h264_mf"), QStringLiteral("h264_nvenc"),
                                          QStringLiteral("h264_qsv"), QStringLiteral("h264_amf")};

namespace {

// The literals are read as UTF-8 because the label table holds Japanese text, which a Latin-1
// conversion would garble.
OrderedMap<QString> pairs(std::initializer_list<std::pair<const char *, const char *>> list) {
    OrderedMap<QString> map;
    for (const auto &[key, value] : list) map.insert(QString::fromUtf8(key), QString::fromUtf8(value));
    return map;
}

// Takes the place of an empty Translate: calling an empty std::function throws, so functions that
// assemble text swap this in and show the source text.
QString untranslated(const QString &text) { return text; }

// Fills "{0}" of a translated template with a value that is not translated.
QString fill_first_slot(const QString &template_text, const QString &value, const Translate &translate) {
    QString out = (translate ? translate : Translate(untranslated))(template_text);
    // The slot is filled after translation, so the translator is asked for the template with its
    // {0} and not for a text that changes with the value.
    return out.replace(QStringLiteral("{0}"), value);
}

}  // namespace

const OrderedMap<QString> GPL_FILTER_CAPABILITY_KEYS = pairs({{"perspective", "perspective"}});
const OrderedMap<QString> GPL_FILTER_LABELS = pairs({{"perspective", "4点変形"}});
const OrderedMap<QString> FFMPEG_FEATURE_CAPABILITY_KEYS =
    pairs({{"color_adjust", "color_adjust"},
           {"temperature_tint", "temperature_tint"},
           {"background_blur", "background_blur"},
           {"drop_shadow", "drop_shadow"},
           {"perspective", "perspective"}});

CapabilityMap engine_capabilities(const DualFFmpegAudit *audit) { return audit ? audit->capabilities() : CapabilityMap(); }

bool restricted_feature_available(const DualFFmpegAudit *audit, const QString &feature) {
    const QString *key = GPL_FILTER_CAPABILITY_KEYS.find(feature);
    return audit && key && engine_capabilities(audit).value(*key);
}

bool restricted_feature_unconfirmed(const DualFFmpegAudit *audit, const QString &feature) {
    const QString *key = GPL_FILTER_CAPABILITY_KEYS.find(feature);
    // True when the two readings disagree: the strict one says no and the one that counts
    // unfinished tests says yes. The null checks stand first because audit and key are both
    // dereferenced afterwards.
    return audit && key && !engine_capabilities(audit).value(*key) &&
           audit->capabilities(VerdictReading::PassedOrUnfinished).value(*key);
}

bool ffmpeg_feature_available(const DualFFmpegAudit *audit, const QString &feature) {
    const QString *key = FFMPEG_FEATURE_CAPABILITY_KEYS.find(feature);
    return audit && key && engine_capabilities(audit).value(*key);
}

QStringList encoders_from_engine_audit(const DualFFmpegAudit &audit) {
    const CapabilityMap caps = audit.capabilities();
    QStringList names = LGPL_H264_ENCODER_PRIORITY;
    names << QStringLiteral("libx264") << QStringLiteral("libx265") << QStringLiteral("prores_ks") << QStringLiteral("ffv1");
    QStringList out;
    for (const QString &name : names)
        if (caps.value(QStringLiteral("encoder_") + name)) out << name;
    return out;
}

QString encoder_summary_text(const QStringList &available_encoders, bool hardware_pending, bool shared_system_build,
                             const Translate &translate, RecheckState recheck) {
    // The order of this table fixes the order of the summary, whatever order the caller's list
    // has: libx264 followed by h264_qsv is shown as "QSV / libx264 (GPL)". A name outside the
    // table is left out.
    static const std::vector<std::pair<QString, QString>> labels{
        {"h264_nvenc", "NVENC"},        {"h264_qsv", "QSV"},          {"h264_amf", "AMF"},
        {"h264_mf", "Media Foundation"}, {"libopenh264", "OpenH264"}, {"libx264", "libx264 (GPL)"},
        {"libx265", "libx265 (GPL)"},   {"prores_ks", "ProRes"},      {"ffv1", "FFV1"}};
    const Translate tr = translate ? translate : Translate(untranslated);
    QStringList shown;
    for (const auto &[name, label] : labels)
        if (available_encoders.contains(name)) shown << label;
    QString text = shown.isEmpty() ? tr(QStringLiteral("利用可能なH.264エンコーダーなし")) : shown.join(QStringLiteral(" / "));
    if (shared_system_build) text += tr(QStringLiteral("（システムのFFmpegが標準版と機能拡張を兼用）"));
    if (hardware_pending) text += tr(QStringLiteral("（ハードウェアを逐次確認中）"));
    if (recheck == RecheckState::Waiting) text += tr(RECHECK_WAITING_SUFFIX);
    if (recheck == RecheckState::Running) text += tr(RECHECK_RUNNING_SUFFIX);
    return text;
}

QString check_failure_text(const QString &label, const CapabilityTest &test, const Translate &translate) {
    if (!test.tested || test.available) return {};
    const Translate tr = translate ? translate : Translate(untranslated);
    // A timeout is told apart before the general failure, as it says nothing about the component
    // itself. The time is shown in seconds with one decimal, so 12340 ms reads 12.3.
    if (test.timed_out)
        return tr(CHECK_TIMED_OUT_TEXT)
            .replace(QStringLiteral("{0}"), label)
            .replace(QStringLiteral("{1}"), QString::number(test.duration_ms / 1000.0, 'f', 1));
    return tr(CHECK_FAILED_TEXT).replace(QStringLiteral("{0}"), label).replace(QStringLiteral("{1}"), test.detail);
}

FeatureGates feature_gates(const DualFFmpegAudit *audit, bool audit_pending, bool project_has_saved_perspective) {
    // What the engines would offer once the tests that ran out of time pass:
    // a feature missing now but offered then is being checked, not missing.
    const CapabilityMap hoped = audit ? audit->capabilities(VerdictReading::PassedOrUnfinished) : CapabilityMap();
    // A group is available when every key in it is. If color_adjust has passed and the test behind
    // temperature_tint ran out of time, available is false and may_be is true, so the color group
    // is unconfirmed and carries the pending note instead of the missing one.
    const auto gate = [&](const QStringList &keys, const QString &missing_note, const QString &tooltip) {
        // Without an audit both start false, so the gate is neither available nor unconfirmed and
        // audit_pending alone picks the note.
        bool available = audit != nullptr;
        bool may_be = audit != nullptr;
        for (const QString &key : keys) {
            available = available && ffmpeg_feature_available(audit, key);
            may_be = may_be && hoped.value(FFMPEG_FEATURE_CAPABILITY_KEYS.value(key));
        }
        FeatureGate out;
        out.available = available;
        out.unconfirmed = !available && may_be;
        const QString note = audit_pending || out.unconfirmed ? COMMON_FEATURE_PENDING_NOTE : missing_note;
        out.note = available ? QString() : note;
        out.tooltip = available ? tooltip : note;
        return out;
    };
    FeatureGates gates;
    gates.color = gate({QStringLiteral("color_adjust"), QStringLiteral("temperature_tint")}, COMMON_FEATURE_MISSING_NOTE,
                       COLOR_AVAILABLE_TOOLTIP);
    gates.blur = gate({QStringLiteral("background_blur")}, COMMON_FEATURE_MISSING_NOTE, BLUR_AVAILABLE_TOOLTIP);
    gates.shadow = gate({QStringLiteral("drop_shadow")}, COMMON_FEATURE_MISSING_NOTE, COLOR_AVAILABLE_TOOLTIP);
    // Perspective's controls keep their own tooltips when available; while
    // the audit runs they carry the extension's note, as without it.
    gates.perspective = gate({QStringLiteral("perspective")}, GPL_FEATURE_NOTE, QString());
    // This must follow the gate call, which would have picked the general pending note. The flags
    // stay as computed, and gate_note_text still answers empty if the gate is available.
    if (audit_pending) gates.perspective.note = gates.perspective.tooltip = GPL_FEATURE_NOTE;
    const bool perspective = gates.perspective.available;
    gates.perspective_section_visible = perspective || project_has_saved_perspective;
    gates.perspective_reset_enabled = perspective;
    return gates;
}

QString gate_note_text(const FeatureGate &gate, const Translate &translate) {
    if (gate.available) return {};
    return NOTE_PREFIX + (translate ? translate(gate.note) : gate.note);
}

bool state_has_saved_perspective(const LayerState *state) {
    if (!state) return false;
    if (state->perspective_enabled) return true;
    // Each coordinate is paired with its default on the unit square, from top left (0, 0) to
    // bottom right (1, 1). An offset of 0.0004 still counts as the default, 0.001 does not.
    const std::pair<double, double> corners[] = {
        {state->perspective_tl_x, 0.0}, {state->perspective_tl_y, 0.0}, {state->perspective_tr_x, 1.0},
        {state->perspective_tr_y, 0.0}, {state->perspective_bl_x, 0.0}, {state->perspective_bl_y, 1.0},
        {state->perspective_br_x, 1.0}, {state->perspective_br_y, 1.0}};
    // The finite test is needed on its own: a comparison with NaN is false, so the tolerance check
    // would take NaN for a default.
    for (const auto &[value, default_value] : corners)
        if (!std::isfinite(value) || std::abs(value - default_value) > 0.0005) return true;
    return false;
}

std::vector<TimeRange> export_ranges(const std::vector<TimeRange> &items) {
    std::vector<TimeRange> out;
    for (const auto &[start, end] : items) {
        // Clamping comes before the comparison: (-500, 200) becomes (0, 200), while (-500, -100)
        // becomes (0, 0) and is dropped. If nothing is left, clip_in_ranges reads the empty list
        // as no limit.
        const std::int64_t s = std::max<std::int64_t>(0, start);
        const std::int64_t e = std::max<std::int64_t>(0, end);
        if (e > s) out.emplace_back(s, e);
    }
    return out;
}

bool clip_in_ranges(const LayerState &state, const std::vector<TimeRange> &ranges) {
    if (ranges.empty()) return true;
    // Both tests are strict, so touching is not overlapping: a clip from 0 to 1000 ms lies outside
    // a range that starts at 1000.
    for (const auto &[start, end] : ranges)
        if (state.end_ms > start && state.start_ms < end) return true;
    return false;
}

std::vector<RestrictedFeatureUse> restricted_feature_uses(const std::vector<GatedClip> &clips,
                                                          const std::vector<TimeRange> &ranges, bool include_inactive) {
    std::vector<RestrictedFeatureUse> uses;
    for (const GatedClip &clip : clips) {
        if (!clip.state) continue;
        const ClipKind kind = clip.state->kind;
        if (kind != ClipKind::Base && kind != ClipKind::Color && kind != ClipKind::Image && kind != ClipKind::Shape &&
            kind != ClipKind::Video)
            continue;
        if (!clip_in_ranges(*clip.state, ranges)) continue;
        if (!include_inactive && !clip.visual_enabled) continue;
        // The switch alone decides here. Moved corners with the switch off count as saved in
        // state_has_saved_perspective but are not a use that needs the extension.
        if (clip.state->perspective_enabled)
            uses.push_back({QStringLiteral("perspective"), GPL_FILTER_LABELS.value(QStringLiteral("perspective")),
                            clip.state->layer_id, clip.state->name, {}});
    }
    return uses;
}

QString restricted_use_detail(const std::vector<RestrictedFeatureUse> &uses, const Translate &translate) {
    const Translate tr = translate ? translate : Translate(untranslated);
    QStringList lines;
    for (const RestrictedFeatureUse &use : uses) {
        QString line = QStringLiteral("• ") + tr(use.label);
        if (!use.settings.isEmpty()) {
            QStringList settings;
            for (const QString &setting : use.settings) settings << tr(setting);
            line += QStringLiteral(" (") + settings.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        line += QStringLiteral(": ") + (use.layer_name.isEmpty() ? tr(QStringLiteral("名称なし")) : use.layer_name);
        line += QStringLiteral(" [") + use.layer_id + QLatin1Char(']');
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

QList<std::pair<QString, QString>> restricted_warning_signature(const std::vector<RestrictedFeatureUse> &uses) {
    QList<std::pair<QString, QString>> signature;
    for (const RestrictedFeatureUse &use : uses) signature.append({use.layer_id, use.feature});
    // Sorting makes the signature independent of clip order, so the same uses give an equal list
    // after clips are rearranged.
    std::sort(signature.begin(), signature.end());
    return signature;
}

QString restricted_warning_informative_text(const std::vector<RestrictedFeatureUse> &uses, const Translate &translate) {
    const Translate tr = translate ? translate : Translate(untranslated);
    std::set<QString> labels;
    for (const RestrictedFeatureUse &use : uses) labels.insert(tr(use.label));
    QStringList lines;
    for (const QString &label : labels) lines << QStringLiteral("・") + label;
    return fill_first_slot(RESTRICTED_WARNING_TEMPLATE, lines.join(QLatin1Char('\n')), tr);
}

// A refused call leaves the mark alone, so a burst cannot push the next notice further away: with
// one let through at 10.0, a call at 10.3 is refused and one at 10.5 passes. The mark starts at 0,
// so a first call below 0.5 is refused.
bool NoticeThrottle::allow(double now_seconds) {
    if (now_seconds - last_at_ < NOTICE_INTERVAL_SECONDS) return false;
    last_at_ = now_seconds;
    return true;
}

}  // namespace velmora::engines
