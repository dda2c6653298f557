#pragma once
// Keeping a clip's player on the position its clip should show: which
// drift is tolerated, trimmed by a small rate correction or corrected by a
// hard seek.  Plain values and functions; the preview controller applies
// the decision to the player (preview_drift.cpp).

#include <QString>
#include <optional>

namespace velmora {

// Qt 6.4's FFmpeg player restarts its audio output on every rate change,
// muted or not: a player with sound set from 1.0 to 1.005 and back every
// 2 s loses about half its sound, one changed every 250 ms falls silent and
// its picture crawls at a quarter of its speed.  A player without an audio
// stream takes rate changes smoothly.  So here a player with sound is never
// trimmed by rate: it is left, or re-seeked where the rules seek.
inline constexpr bool PLAYER_RATE_CHANGE_KEEPS_SOUND = false;

struct DriftSettings {
    double deadzone_ms = 80.0;                  // tolerated without correction
    double hard_seek_ms = 1200.0;               // a periodic hard seek from here
    double max_adjustment = 0.03;               // largest correction either way
    double hard_seek_cooldown_seconds = 2.0;    // between drift hard seeks of one player
    double audible_deadzone_ms = 24.0;          // inside an audible sync group
    double audible_hard_seek_ms = 420.0;
    double audible_max_adjustment = 0.015;      // with pitch compensation
    double audible_fallback_adjustment = 0.005; // without it
    double entry_threshold_ms = 40.0;           // an entering or forced clip
    double prepared_cut_threshold_ms = 260.0;   // a clip prepared for its cut
};

// What one pass knows of one active clip that holds a player.
struct DriftSituation {
    double signed_drift_ms = 0.0;  // target - player position; positive: the player is behind
    bool forced = false;           // a forced pass
    bool entered = false;          // the clip entered the active set in this pass
    bool prepared_cut = false;     // handed over from a split or preloaded and found ready
    bool periodic_due = false;
    bool is_master = false;
    bool audible = false;
    bool detached_member = false;  // detached audio enabled and the clip among the detached ids
    bool group_member = false;     // audible sync enabled and the clip in the sync group
    bool output_held = false;      // the clip's sound is held for the group
    bool pitch_compensation = false;
    bool cooldown = false;         // a drift hard seek less than the cool-down ago
    bool rate_change_keeps_sound = true;  // false: a rate trim would break the player's sound
};

struct DriftDecision {
    bool reset_rate = false;
    // Correction to set, with the largest adjustment it may use and the
    // reason written to the rate log.
    std::optional<double> correction;
    std::optional<double> max_adjustment;
    QString rate_reason;
    std::optional<QString> hard_seek_reason;

    bool leaves_player_alone() const { return !reset_rate && !correction && !hard_seek_reason; }
};

DriftDecision decide_preview_drift(const DriftSituation &situation, const DriftSettings &settings = {});

// The correction factor for a drift: 1 + drift / divisor, clamped to
// 1 +- limit.
double drift_rate_correction(double signed_drift_ms, double divisor, double limit);

// Whether a hard seek is still in its cool-down.  A player never seeked
// (last 0) is not.
bool hard_seek_cooldown_active(double now, double last_hard_seek_at, double cooldown_seconds);

// Whether a reported position ends a seek recovery aimed at `target_ms`.
inline constexpr double SEEK_RECOVERY_TOLERANCE_MS = 80.0;
bool seek_recovery_landed(double target_ms, double position_ms);

}  // namespace velmora
