/*
 * Works out gains, waveform offsets, the choice of master and player corrections in functions that
 * keep no state between calls. The offset search scores one shift after another over the same
 * sample window, and its result is stored as a two-number JSON array in an ordered cache trimmed
 * from the front. The master picked from the ordered clips is the fixed member of the limited
 * match set and is left out of the fixed-offset test. The hold and detached-player decisions take
 * a reading and return an action, so the caller carries it out and keeps the seek times and leads.
 */
#include "playback/audio_sync.h"

#include "core/clip_evaluation.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

constexpr std::int64_t AUDIO_SEARCH_MIN_OVERLAP_MS = 2000;
constexpr std::int64_t AUDIO_SEARCH_MAX_WINDOW_MS = 8000;
constexpr std::int64_t AUDIO_SEARCH_MAX_SHIFT_MS = 1500;
constexpr std::int64_t AUDIO_SEARCH_SHIFT_STEP_MS = 25;
constexpr std::int64_t AUDIO_SEARCH_SAMPLE_STEP_MS = 50;
// The shortest window, 2000 ms sampled every 50 ms, yields 40 pairs, so at most eight samples may
// be missing before a shift is dropped.
constexpr int AUDIO_SEARCH_MIN_PAIRS = 32;
// Compared with a sum of squared deviations, not a mean, so it does not scale with the number of
// pairs.
constexpr double AUDIO_SEARCH_MIN_ENERGY = 1.0;
constexpr double AUDIO_SEARCH_TIE = 0.002;
constexpr double AUDIO_SEARCH_MIN_SCORE = 0.52;
constexpr std::int64_t DETACHED_AUDIO_TRIM_DIVISOR_MS = 8000;

const char *const AUDIO_OFFSET_CACHE_WORD = "preview-audio-offset-v1";

// The correlation of one shift, none when the pairs are too few or flat.
std::optional<double> audio_shift_score(const PeakLookup &reference, const PeakLookup &candidate,
                                        std::int64_t window_start, std::int64_t window_ms, std::int64_t shift) {
    std::vector<double> a;
    std::vector<double> b;
    // A sample counts only when both look-ups answer, which keeps a[i] and b[i] at the same t. The
    // shift moves the candidate's read alone; the reference window stays put for all shifts.
    for (std::int64_t t = window_start; t < window_start + window_ms; t += AUDIO_SEARCH_SAMPLE_STEP_MS) {
        const auto ra = reference(t);
        if (!ra) continue;
        const auto cb = candidate(t + shift);
        if (!cb) continue;
        a.push_back(*ra);
        b.push_back(*cb);
    }
    if (int(a.size()) < AUDIO_SEARCH_MIN_PAIRS) return std::nullopt;
    double mean_a = 0.0;
    double mean_b = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        mean_a += a[i];
        mean_b += b[i];
    }
    mean_a /= double(a.size());
    mean_b /= double(b.size());
    double covariance = 0.0;
    double energy_a = 0.0;
    double energy_b = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double da = a[i] - mean_a;
        const double db = b[i] - mean_b;
        covariance += da * db;
        energy_a += da * da;
        energy_b += db * db;
    }
    // A flat signal has an energy near 0 and would make the division below meaningless, so it
    // gives no score instead of a low one.
    if (energy_a < AUDIO_SEARCH_MIN_ENERGY || energy_b < AUDIO_SEARCH_MIN_ENERGY) return std::nullopt;
    return covariance / std::sqrt(energy_a * energy_b);
}

}  // namespace

// ---- Level -------------------------------------------------------------------

double preview_audio_level(const LayerState &state, std::int64_t position_ms) {
    const double position = double(position_ms);
    // The clamp comes after the product, so a boosted clip still fades from its boosted gain: a
    // volume of 1.5 at a fade factor of 0.5 gives 0.75.
    const double level = _interpolated_volume(state, position) *
                         _fade_factor(position, state.start_ms, state.end_ms, state.fade_in_ms, state.fade_out_ms);
    return std::clamp(level, 0.0, 1.0);
}

int clamped_audio_track(std::int64_t selected, int track_count) {
    // Without tracks the upper bound below would be -1, under the lower one, which std::clamp does
    // not allow.
    if (track_count <= 0) return 0;
    return int(std::clamp<std::int64_t>(selected, 0, track_count - 1));
}

bool preview_output_muted(bool audio_enabled, double level, bool sync_hold, bool detached) {
    return !audio_enabled || level <= AUDIO_MUTE_LEVEL || sync_hold || detached;
}

bool audio_volume_write_needed(const std::optional<double> &last, double level) {
    // With no earlier value the write is due at once, however small the level.
    return !last || std::abs(*last - level) > AUDIO_VOLUME_WRITE_STEP;
}

// ---- Waveform offset search --------------------------------------------------

std::optional<AudioOffsetMatch> search_audio_offset(std::int64_t reference_start, std::int64_t reference_end,
                                                    const PeakLookup &reference, std::int64_t candidate_start,
                                                    std::int64_t candidate_end, const PeakLookup &candidate,
                                                    std::int64_t position_ms) {
    const std::int64_t overlap_start = std::max(reference_start, candidate_start);
    const std::int64_t overlap_end = std::min(reference_end, candidate_end);
    // Spans that do not meet give a negative length and end here too.
    if (overlap_end - overlap_start < AUDIO_SEARCH_MIN_OVERLAP_MS) return std::nullopt;
    const std::int64_t window = std::min(AUDIO_SEARCH_MAX_WINDOW_MS, overlap_end - overlap_start);
    const std::int64_t half = window / 2;
    // The lower bound wins when the two cross.
    const std::int64_t centre = std::max(overlap_start + half, std::min(position_ms, overlap_end - half));
    // For an overlap of 5000 to 20000 and a position of 6000, the window is 8000 and half of it
    // 4000. The centre is then pushed from 6000 to 9000 and the window starts at 5000, inside the
    // overlap.
    const std::int64_t window_start = centre - half;

    // Lies below the lowest possible correlation of -1, so the first shift that has a score is
    // taken. If none has one, it also fails the minimum score at the end.
    double best_score = -2.0;
    std::int64_t best_shift = 0;
    for (std::int64_t shift = -AUDIO_SEARCH_MAX_SHIFT_MS; shift <= AUDIO_SEARCH_MAX_SHIFT_MS;
         shift += AUDIO_SEARCH_SHIFT_STEP_MS) {
        const auto score = audio_shift_score(reference, candidate, window_start, window, shift);
        if (!score) continue;
        const bool better = *score > best_score + AUDIO_SEARCH_TIE;
        // The scan starts at the most negative shift, so near-equal scores move the choice towards
        // zero: 0.900 at -50 gives way to 0.899 at -25. The lower score is then the one later
        // shifts are compared with.
        const bool tie_nearer_zero =
            std::abs(*score - best_score) <= AUDIO_SEARCH_TIE && std::abs(shift) < std::abs(best_shift);
        if (better || tie_nearer_zero) {
            best_score = *score;
            best_shift = shift;
        }
    }
    if (best_score < AUDIO_SEARCH_MIN_SCORE) return std::nullopt;
    return AudioOffsetMatch{best_score, best_shift};
}

Json audio_sync_cache_state_key(const LayerState &state) {
    // Rounded to six decimals so that rates differing by arithmetic noise share a key: 1.0000001
    // is stored as 1.
    const double rate = std::nearbyint(state.playback_rate * 1e6) / 1e6;
    return Json::array({state.layer_id.toStdString(), state.path.value_or(QString()).toStdString(),
                        state.selected_audio_stream, state.start_ms, state.end_ms, state.source_in_ms,
                        state.source_out_ms, rate});
}

QString audio_sync_offset_cache_key(const Json &reference_key, const Json &candidate_key) {
    // The pair is ordered, so swapping reference and candidate gives another key. This matters
    // because the sign of the cached shift depends on which clip is the reference.
    return QString::fromStdString(json_dump(Json::array({AUDIO_OFFSET_CACHE_WORD, reference_key, candidate_key}), -1));
}

Json audio_offset_cache_value(const AudioOffsetMatch &match) { return Json::array({match.score, match.shift_ms}); }

std::optional<AudioOffsetMatch> audio_offset_from_cache_value(const Json &value) {
    // The shape is checked before the elements are read, so a malformed entry counts as no match.
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return std::nullopt;
    return AudioOffsetMatch{value[0].get<double>(), value[1].get<std::int64_t>()};
}

void store_audio_offset_result(OrderedMap<QString, Json> &cache, const QString &key, const AudioOffsetMatch &match,
                               int limit) {
    // A limit of 0 or less is taken as 0 by the trimming below, which then drops the entry just
    // stored as well.
    cache.insert_or_assign(key, audio_offset_cache_value(match));
    while (cache.size() > std::max(0, limit)) cache.remove(cache.keys().first());
}

// ---- Master and groups ---------------------------------------------------------

QStringList order_audible_clips(QList<AudibleClip> clips) {
    std::stable_sort(clips.begin(), clips.end(), [](const AudibleClip &a, const AudibleClip &b) {
        if (a.is_sequence != b.is_sequence) return a.is_sequence;
        if (a.z_index != b.z_index) return a.z_index < b.z_index;
        if (a.start_ms != b.start_ms) return a.start_ms < b.start_ms;
        return a.id < b.id;
    });
    QStringList ids;
    for (const AudibleClip &clip : clips) ids.append(clip.id);
    return ids;
}

std::optional<QString> choose_audio_master(const std::optional<QString> &previous, const QStringList &ordered) {
    // A clip joining ahead in the order does not displace the master, so the offsets measured
    // against it keep their reference.
    if (previous && ordered.contains(*previous)) return previous;
    if (ordered.isEmpty()) return std::nullopt;
    return ordered.first();
}

AudioSyncMatches limit_high_precision_matches(const AudioSyncMatches &matches, const std::optional<QString> &master_id,
                                              int max_clips) {
    AudioSyncMatches limited;
    if (!master_id || !matches.contains(*master_id)) return limited;
    struct Entry {
        QString id;
        std::int64_t offset;
        double score;
    };
    QList<Entry> others;
    for (const auto &[id, value] : matches)
        if (id != *master_id) others.append({id, value.first, value.second});
    std::stable_sort(others.begin(), others.end(), [](const Entry &a, const Entry &b) {
        if (a.score != b.score) return a.score > b.score;
        if (std::abs(a.offset) != std::abs(b.offset)) return std::abs(a.offset) < std::abs(b.offset);
        return a.id < b.id;
    });
    // The master goes in before the limit is applied, so it is kept even when max_clips is 0 or
    // negative. With max_clips of 3, the first two of the sorted others follow it.
    limited.insert(*master_id, matches.at(*master_id));
    for (int i = 0; i < others.size() && i < max_clips - 1; ++i)
        limited.insert(others[i].id, {others[i].offset, others[i].score});
    return limited;
}

bool has_fixed_audio_offset(const AudioSyncMatches &set, const std::optional<QString> &master_id) {
    // Without a master id no member is exempt, and each one is tested.
    for (const auto &[id, value] : set)
        if ((!master_id || id != *master_id) && std::abs(value.first) >= AUDIO_FIXED_OFFSET_MS) return true;
    return false;
}

// ---- Sync hold -------------------------------------------------------------------

HoldClipVerdict hold_clip_verdict(const HoldClipReading &reading, double elapsed_ms, double timeout_ms, bool may_seek) {
    HoldClipVerdict verdict;
    // Tested before the timeout, so a clip whose media is not ready keeps the hold waiting however
    // long it has lasted.
    if (!reading.media_ready) {
        verdict.ready = false;
        return verdict;
    }
    // Once the timeout has passed, drift no longer blocks: a playing clip counts as ready and a
    // stopped one goes on to be started. Before that, a clip that may not seek waits without an
    // action.
    if (double(reading.drift_ms) > double(AUDIO_HOLD_READY_MS) && elapsed_ms < timeout_ms) {
        verdict.ready = false;
        if (may_seek) verdict.action = HoldClipAction::HardSeek;
        return verdict;
    }
    if (!reading.playing) {
        // Started now; it is counted as ready only once it runs.
        verdict.ready = false;
        verdict.action = HoldClipAction::Start;
    }
    return verdict;
}

// ---- Detached audio players --------------------------------------------------------

std::int64_t detached_audio_target(std::int64_t clip_target_ms, std::int64_t offset_ms, std::int64_t source_in_ms,
                                   std::int64_t source_out_ms) {
    const std::int64_t target = clip_target_ms + offset_ms;
    // The out point is exclusive, so a target of 5100 in a span of 1000 to 5000 becomes 4999. A
    // span whose out point is not after its in point is taken as open, and the target is merely
    // kept from going negative.
    if (source_out_ms > source_in_ms) return std::clamp(target, source_in_ms, source_out_ms - 1);
    return std::max<std::int64_t>(0, target);
}

DetachedAudioStep detached_audio_step(const DetachedAudioReading &reading) {
    DetachedAudioStep step;
    // A forced step skips the spacing between seeks, while an entered clip or a large drift has to
    // respect it. When the seek is not possible yet, the step stays None instead of falling
    // through to a trim.
    if (reading.forced || reading.entered || std::abs(reading.drift_ms) >= DETACHED_AUDIO_RESEEK_MS) {
        if (reading.ready && (reading.forced || reading.seconds_since_seek >= DETACHED_AUDIO_SEEK_SPACING_SECONDS))
            step.move = DetachedAudioMove::Seek;
        return step;
    }
    if (reading.periodic && reading.ready && !reading.rate_change_keeps_sound) {
        // A player that would drop its sound on a rate change is re-seeked
        // once it is far enough off to be muted anyway; closer, it is left.
        if (std::abs(reading.drift_ms) > DETACHED_AUDIO_AUDIBLE_MS &&
            reading.seconds_since_seek >= DETACHED_AUDIO_SEEK_SPACING_SECONDS)
            step.move = DetachedAudioMove::Seek;
        return step;
    }
    if (reading.periodic && reading.ready) {
        step.move = DetachedAudioMove::Trim;
        // A drift of 40 ms gives 0.005, which at a rate factor of 1.005 makes up 40 ms in 8 s.
        // From 120 ms on, the correction stays at its limit of 0.015. A drift of 0 still returns
        // Trim, with a correction of 0.
        step.correction = std::clamp(double(reading.drift_ms) / double(DETACHED_AUDIO_TRIM_DIVISOR_MS),
                                     -DETACHED_AUDIO_MAX_CORRECTION, DETACHED_AUDIO_MAX_CORRECTION);
    }
    return step;
}

std::int64_t detached_audio_seek_lead(std::int64_t lead_ms, std::int64_t drift_after_seek_ms) {
    if (std::abs(drift_after_seek_ms) >= DETACHED_AUDIO_RESEEK_MS) return lead_ms;
    // The new drift is added to the lead in use, so repeated landings refine it: a lead of 40 with
    // a drift of 30 becomes 70, and a following drift of -20 brings it to 50.
    return std::clamp<std::int64_t>(lead_ms + drift_after_seek_ms, -DETACHED_AUDIO_MAX_SEEK_LEAD_MS,
                                    DETACHED_AUDIO_MAX_SEEK_LEAD_MS);
}

bool detached_audio_sounds(bool ready, bool audio_enabled, double level, std::int64_t drift_ms) {
    return ready && audio_enabled && level > AUDIO_MUTE_LEVEL && std::abs(drift_ms) <= DETACHED_AUDIO_AUDIBLE_MS;
}

}  // namespace velmora
