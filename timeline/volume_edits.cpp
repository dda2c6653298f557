/*
 * Applies volume edits to clips in a project state, either as a batch of gains or as one keyframe
 * moved in time and gain. The batch works on clip copies and stores them after the last entry is
 * judged, while the keyframe move edits the clip in place once its checks have passed. Both refuse
 * locked tracks and limit gains through the same helper.
 */
#include "timeline/volume_edits.h"

#include "core/clip_evaluation.h"
#include "timeline/track_editing.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velmora::timeline {

namespace {

constexpr double GAIN_EPSILON = 0.0001;
constexpr std::int64_t KEYFRAME_NEAR_MS = 2;

// The fallback is clamped too, so the result lies in range even when the stored gain does not.
// Infinity counts as unusable and takes the fallback instead of the maximum.
double clamped_gain_or(double value, double fallback) {
    return std::clamp(std::isfinite(value) ? value : fallback, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
}

// A clip whose track does not exist counts as unlocked.
bool on_locked_track(const ProjectState &state, const LayerState &clip) {
    const TrackState *track = state.tracks.find(clip.track_id);
    return track && track->locked;
}

}  // namespace

ValueEditResult apply_clip_volume_changes(ProjectState &state, const ClipVolumeRequest &request,
                                          const std::function<bool(const LayerState &)> &has_audio_stream) {
    ValueEditResult result;
    std::vector<std::pair<QString, LayerState>> staged;
    for (const ClipVolumeChange &entry : request.changes) {
        const LayerState *current = state.layers.find(entry.layer_id);
        // An empty has_audio_stream rejects every clip.
        if (!current || on_locked_track(state, *current) || !current->has_audio_source() ||
            !(has_audio_stream && has_audio_stream(*current))) {
            continue;
        }
        LayerState clip = *current;
        const double gain = clamped_gain_or(entry.volume, clip.volume);
        bool changed = std::fabs(gain - clip.volume) > GAIN_EPSILON;
        clip.volume = gain;
        QHash<std::int64_t, double> by_time;
        for (const auto &[time_ms, value] : entry.audio_keyframes) {
            // Skipping keeps the keyframe's present gain; passing the value on would set it to
            // 1.0.
            if (!std::isfinite(value)) continue;
            by_time.insert(time_ms, clamped_gain_or(value, 1.0));  // a later entry at the same time wins
        }
        for (AudioKeyframeState &key : clip.audio_keyframes) {
            const auto it = by_time.constFind(key.time_ms);
            if (it == by_time.constEnd()) continue;
            if (std::fabs(*it - key.volume) > GAIN_EPSILON) changed = true;
            key.volume = *it;
        }
        // Repeated entries for a clip each start from the unedited state, so they do not add up:
        // the first one that changes something wins. A gain of 0.50005 against 0.5 alone is
        // dropped here.
        if (!changed || result.changed_ids.contains(entry.layer_id)) continue;
        result.changed_ids.append(entry.layer_id);
        staged.emplace_back(entry.layer_id, std::move(clip));
    }
    // Storing late lets has_audio_stream see the unedited state throughout.
    for (auto &[id, clip] : staged) state.layers.at(id) = std::move(clip);
    const qsizetype n = result.changed_ids.size();
    if (n == 1) result.label = QStringLiteral("タイムライン上でクリップ音量を変更");
    else if (n > 1) result.label = QString::number(n) + QStringLiteral("クリップの音量を一括変更");
    return result;
}

KeyframeEditResult move_audio_keyframe(ProjectState &state, const QString &layer_id, std::int64_t old_ms,
                                       std::int64_t new_ms, double volume) {
    KeyframeEditResult result;
    LayerState *clip = state.layers.find(layer_id);
    if (!clip) return result;
    if (on_locked_track(state, *clip)) {
        result.outcome = KeyframeEditOutcome::Locked;
        result.message = LOCKED_LAYER_MESSAGE;
        return result;
    }
    QList<AudioKeyframeState> &keys = clip->audio_keyframes;
    const auto near = [](std::int64_t a, std::int64_t b) { return std::llabs(a - b) <= KEYFRAME_NEAR_MS; };
    qsizetype index = -1;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // The first match in list order wins, not the closest: with keys at 100 and 103, old_ms
        // 102 picks 100.
        if (near(keys[i].time_ms, old_ms)) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        result.outcome = KeyframeEditOutcome::NoKeyframe;
        return result;
    }
    // The inner max keeps the bounds valid for std::clamp when a clip ends before it starts. In a
    // clip from 1000 to 3000, 3500 becomes 3000.
    const std::int64_t target = std::clamp(new_ms, clip->start_ms, std::max(clip->start_ms, clip->end_ms));
    result.target_ms = target;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        // Compared after clamping, so a drag past the end can collide with a key at the end. With
        // another key at 500, a target of 502 is refused and 503 is accepted.
        if (i != index && near(keys[i].time_ms, target)) {
            result.outcome = KeyframeEditOutcome::Collision;
            result.message = AUDIO_KEYFRAME_COLLISION_MESSAGE;
            return result;
        }
    }
    const double gain = clamped_gain_or(volume, keys[index].volume);
    // A plain click on a keyframe sends its own values: nothing to record.
    if (keys[index].time_ms == target && std::fabs(keys[index].volume - gain) <= GAIN_EPSILON) {
        result.outcome = KeyframeEditOutcome::Unchanged;
        return result;
    }
    keys[index] = AudioKeyframeState{target, gain};
    // Restores time order after the move; index may no longer point at the moved key.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    result.outcome = KeyframeEditOutcome::Changed;
    return result;
}

}  // namespace velmora::timeline
