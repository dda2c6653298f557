/*
 * Turns one measured drift into one decision: leave the player alone, reset its rate, trim the
 * rate or seek hard. A forced or entering clip is settled first; otherwise nothing happens until
 * the periodic check is due, and the clip's role then picks the thresholds. No state is kept
 * between calls, so the caller supplies the cool-down and the last seek time.
 */
#include "playback/drift.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

QString drift_words(const char *prefix, double signed_drift_ms) {
    return QString::fromLatin1(prefix) + QString::number(qint64(std::llround(signed_drift_ms)));
}

}  // namespace

double drift_rate_correction(double signed_drift_ms, double divisor, double limit) {
    // A player that is behind has a positive drift and is sped up. With divisor 8000, 60 ms gives
    // 1.0075, which a limit of 0.005 cuts to 1.005.
    return std::clamp(1.0 + signed_drift_ms / divisor, 1.0 - limit, 1.0 + limit);
}

bool hard_seek_cooldown_active(double now, double last_hard_seek_at, double cooldown_seconds) {
    return last_hard_seek_at > 0.0 && now - last_hard_seek_at < cooldown_seconds;
}

bool seek_recovery_landed(double target_ms, double position_ms) {
    return std::abs(position_ms - target_ms) <= SEEK_RECOVERY_TOLERANCE_MS;
}

DriftDecision decide_preview_drift(const DriftSituation &s, const DriftSettings &settings) {
    DriftDecision decision;
    const double drift = std::abs(s.signed_drift_ms);
    if (s.forced || s.entered) {
        // Forcing overrides preparation: with the default settings a prepared clip 100 ms off is
        // left unseeked on entry (limit 260) but is seeked in a forced pass (limit 40).
        const bool prepared = s.prepared_cut && !s.forced;
        const double threshold = prepared ? settings.prepared_cut_threshold_ms : settings.entry_threshold_ms;
        if (drift > threshold)
            decision.hard_seek_reason = s.forced ? QStringLiteral("force-state")
                                        : prepared ? QStringLiteral("cut-continuity-recover")
                                                   : QStringLiteral("active-change");
        else
            decision.reset_rate = true;
        return decision;
    }
    if (!s.periodic_due) return decision;

    const bool periodic_seek = drift >= settings.hard_seek_ms && !s.cooldown;
    const auto trim = [&](const char *prefix, double divisor, double limit, bool pass_limit) {
        decision.correction = drift_rate_correction(s.signed_drift_ms, divisor, limit);
        if (pass_limit) decision.max_adjustment = limit;
        decision.rate_reason = drift_words(prefix, s.signed_drift_ms);
    };
    if (s.is_master || (s.audible && !s.detached_member && !s.group_member)) {
        // Never trimmed: the master leads the playhead, and an ungrouped
        // audible clip would be heard changing pitch.
        decision.reset_rate = true;
        if (periodic_seek) decision.hard_seek_reason = QStringLiteral("periodic-drift");
        return decision;
    }
    if (s.audible && s.group_member && !s.detached_member) {
        // Tested first, so a held clip is not seeked here however far it has drifted.
        if (s.output_held) {
            decision.reset_rate = true;
        } else if (drift >= settings.audible_hard_seek_ms && !s.cooldown) {
            decision.hard_seek_reason = QStringLiteral("audible-drift");
        } else if (s.cooldown || drift <= settings.audible_deadzone_ms || !s.rate_change_keeps_sound) {
            decision.reset_rate = true;
        } else {
            const double limit =
                s.pitch_compensation ? settings.audible_max_adjustment : settings.audible_fallback_adjustment;
            // With the defaults and pitch compensation, 200 ms asks for 1.025 and is clamped to
            // 1.015.
            trim("audible-drift=", 8000.0, limit, true);
        }
        return decision;
    }
    // Silent video and detached members: their sound, if any, plays elsewhere.
    if (periodic_seek) {
        decision.hard_seek_reason = QStringLiteral("periodic-drift");
    } else if (s.cooldown || drift <= settings.deadzone_ms || !s.rate_change_keeps_sound) {
        decision.reset_rate = true;
    } else {
        // Here 200 ms gives 1.02; the default limit of 0.03 takes hold from 300 ms.
        trim("drift=", 10000.0, settings.max_adjustment, false);
    }
    return decision;
}

}  // namespace velmora
