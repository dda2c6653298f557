#pragma once
// Plain decisions of the preview's sound: the level and mute of a clip's
// output, the waveform offset search that tells how far a clip's sound is
// shifted against the audio master, the cache key of its results, the
// choice of the master and of the high-precision set, the sync hold's
// release check and the rules that drive a detached audio player.  The
// preview controller applies them (preview_audio.cpp); nothing here
// touches a player.

#include "core/json.h"
#include "core/model.h"
#include "core/ordered_map.h"
#include "playback/drift.h"
#include "timeline/timeline_waveform.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace velmora {

// Sync modes: the sequence setting or the forced environment word.
inline const QString AUDIO_SYNC_AUTO = QStringLiteral("auto");
inline const QString AUDIO_SYNC_HIGH = QStringLiteral("high");
inline const QString AUDIO_SYNC_STANDARD = QStringLiteral("standard");
inline const QString AUDIO_SYNC_OFF = QStringLiteral("off");

inline constexpr double AUDIO_MUTE_LEVEL = 0.0001;        // at or below: the output is muted
inline constexpr double AUDIO_VOLUME_WRITE_STEP = 0.002;  // smaller changes are not written
inline constexpr std::int64_t AUDIO_FIXED_OFFSET_MS = 25;  // a shift this large asks for a detached player
inline constexpr std::int64_t AUDIO_HOLD_READY_MS = 35;
inline constexpr std::int64_t DETACHED_AUDIO_RESEEK_MS = 420;
inline constexpr double DETACHED_AUDIO_SEEK_SPACING_SECONDS = 0.2;
inline constexpr std::int64_t DETACHED_AUDIO_AUDIBLE_MS = 55;
inline constexpr double DETACHED_AUDIO_MAX_CORRECTION = 0.015;
inline constexpr int DETACHED_AUDIO_DISPOSAL_DELAY_MS = 320;
inline constexpr int DETACHED_AUDIO_DISPOSAL_RETRY_MS = 96;
inline constexpr int DETACHED_AUDIO_DISPOSAL_NEXT_MS = 64;

// The peaks of a clip's waveform as the search reads them (one byte per
// 1000 / points_per_second ms of source time): the timeline's record, read
// through the timeline's own look-up.
using AudioPeaks = timeline::WaveformPeaks;

// ---- Level ---------------------------------------------------------------

// The clip's keyframed gain times its audio fade at a timeline position,
// clamped to 0..1: the preview never amplifies.
double preview_audio_level(const LayerState &state, std::int64_t position_ms);
// The stream actually selected: the clip's choice clamped to the tracks the
// player lists (a choice past the end plays the last track).
int clamped_audio_track(std::int64_t selected, int track_count);
bool preview_output_muted(bool audio_enabled, double level, bool sync_hold, bool detached);
bool audio_volume_write_needed(const std::optional<double> &last, double level);

// ---- Waveform offset search ----------------------------------------------

// The peak (0..255) of the clip's source at a timeline time; none outside
// the clip's span (end excluded) or the peak data.
using timeline::waveform_peak_at;

struct AudioOffsetMatch {
    double score = 0.0;
    std::int64_t shift_ms = 0;
    bool operator==(const AudioOffsetMatch &) const = default;
};

// A peak lookup at a timeline time.
using PeakLookup = std::function<std::optional<int>(std::int64_t project_ms)>;

// The Pearson correlation of the reference's peaks against the candidate's
// shifted by -1500..+1500 ms in 25 ms steps, over a window of at most
// 8000 ms of their common span centred near `position_ms`.  A positive
// shift: the candidate's sound at t + shift matches the reference's at t.
// None below an overlap of 2000 ms or a best score of 0.52.
std::optional<AudioOffsetMatch> search_audio_offset(std::int64_t reference_start, std::int64_t reference_end,
                                                    const PeakLookup &reference, std::int64_t candidate_start,
                                                    std::int64_t candidate_end, const PeakLookup &candidate,
                                                    std::int64_t position_ms);

// The eight values that identify a clip's sound for the cache, and the key
// of a (reference, candidate) pair; keys compare as exact text.
Json audio_sync_cache_state_key(const LayerState &state);
QString audio_sync_offset_cache_key(const Json &reference_key, const Json &candidate_key);
Json audio_offset_cache_value(const AudioOffsetMatch &match);
std::optional<AudioOffsetMatch> audio_offset_from_cache_value(const Json &value);
// Appends (or replaces) and drops the oldest entries past `limit`.
void store_audio_offset_result(OrderedMap<QString, Json> &cache, const QString &key, const AudioOffsetMatch &match,
                               int limit);

// ---- Master and groups -----------------------------------------------------

// Clip id to (offset ms, score), in match order; the master is (0, 1.0).
using AudioSyncMatches = OrderedMap<QString, std::pair<std::int64_t, double>>;

struct AudibleClip {
    QString id;
    bool is_sequence = false;
    std::int64_t z_index = 0;
    std::int64_t start_ms = 0;
};
// Sequence clips first, then z ascending, then start, then id.
QStringList order_audible_clips(QList<AudibleClip> clips);
// The previous master while it is still audible, else the first in order.
std::optional<QString> choose_audio_master(const std::optional<QString> &previous, const QStringList &ordered);
// The master and the best `max_clips - 1` others (score descending, then
// smaller absolute offset, then id); empty without the master among them.
AudioSyncMatches limit_high_precision_matches(const AudioSyncMatches &matches, const std::optional<QString> &master_id,
                                              int max_clips);
// Whether a member other than the master is shifted by 25 ms or more.
bool has_fixed_audio_offset(const AudioSyncMatches &set, const std::optional<QString> &master_id);

// ---- Sync hold -------------------------------------------------------------

struct HoldClipReading {
    bool media_ready = false;
    std::int64_t drift_ms = 0;  // absolute
    bool playing = false;
};
enum class HoldClipAction { None, HardSeek, Start };
// One held clip in the release check: whether it keeps the hold waiting
// and what to do to it.  `may_seek`: no seek pending and the last hard seek
// lies a cool-down back.
struct HoldClipVerdict {
    bool ready = true;
    HoldClipAction action = HoldClipAction::None;
};
HoldClipVerdict hold_clip_verdict(const HoldClipReading &reading, double elapsed_ms, double timeout_ms, bool may_seek);

// ---- Detached audio players ------------------------------------------------

// The source target of a detached player: the clip's target plus its
// offset, inside the clip's source span.
std::int64_t detached_audio_target(std::int64_t clip_target_ms, std::int64_t offset_ms, std::int64_t source_in_ms,
                                   std::int64_t source_out_ms);

struct DetachedAudioReading {
    bool forced = false;
    bool entered = false;  // the clip's own player became active in this pass
    bool periodic = false;
    bool ready = false;
    std::int64_t drift_ms = 0;  // signed: positive when the player is behind
    double seconds_since_seek = 1e9;
    // Whether the player keeps sounding through a change of its rate.  Where
    // it does not, a drift is corrected by a re-seek instead of a trim.
    bool rate_change_keeps_sound = PLAYER_RATE_CHANGE_KEEPS_SOUND;
};
enum class DetachedAudioMove { None, Seek, Trim };
struct DetachedAudioStep {
    DetachedAudioMove move = DetachedAudioMove::None;
    double correction = 0.0;  // for Trim: the rate factor is 1 + correction
};
DetachedAudioStep detached_audio_step(const DetachedAudioReading &reading);
// The lead a detached player is next seeked with, from its lead and the
// drift read on the first check after a seek: a player that lands behind
// by a steady amount (its output starting late) is seeked that much ahead.
// A reading as far off as a re-seek is not a landing and changes nothing.
inline constexpr std::int64_t DETACHED_AUDIO_MAX_SEEK_LEAD_MS = 300;
std::int64_t detached_audio_seek_lead(std::int64_t lead_ms, std::int64_t drift_after_seek_ms);
bool detached_audio_sounds(bool ready, bool audio_enabled, double level, std::int64_t drift_ms);

}  // namespace velmora
