/*
 * Applies volume edits to clip records: one level for a single clip, one level for several, and
 * the removal of a volume keyframe by table row. Each edit looks its clips up by id, changes them
 * in place and answers with a LayerEditResult, a default one when nothing moved. While a clip has
 * volume keyframes, the single-clip edit writes to those and leaves the clip's gain alone; the
 * batch edit clears them and sets the gain.
 */
#include "inspector/inspector_volume.h"

#include "core/clip_evaluation.h"
#include "inspector/transform_keyframes.h"

#include <algorithm>
#include <cmath>

namespace velmora::inspector {

namespace {

// A volume keyframe this close (ms) to a time is the one at that time.
constexpr std::int64_t VOLUME_NEAR_MS = 2;

// NaN and both infinities become 1.0 before the clamp, so positive infinity does not end up at the
// maximum. Without the check NaN would pass through std::clamp, whose comparisons are false for
// it.
double volume_gain_in_range(double gain) {
    return std::clamp(std::isfinite(gain) ? gain : 1.0, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
}

bool volume_gains_equal(double a, double b) { return std::fabs(a - b) <= GAIN_EQUAL_EPSILON; }

void sort_volume_keyframes(QList<AudioKeyframeState> &keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
}

}  // namespace

bool apply_volume_control_value(LayerState &clip, double gain, std::int64_t playhead_ms) {
    const double value = volume_gain_in_range(gain);
    if (clip.audio_keyframes.isEmpty()) {
        if (volume_gains_equal(clip.volume, value)) return false;
        clip.volume = value;
        return true;
    }
    // std::clamp needs low <= high, so the max folds a clip that ends before it starts to its
    // start. For a clip from 1000 to 5000, a playhead at 7000 gives 5000.
    const std::int64_t time_ms = std::clamp(playhead_ms, clip.start_ms, std::max(clip.start_ms, clip.end_ms));
    QList<AudioKeyframeState> &keys = clip.audio_keyframes;
    const auto near = [time_ms](const AudioKeyframeState &k) {
        // In 128 bits: stored times may lie anywhere.
        const __int128 d = __int128(k.time_ms) - __int128(time_ms);
        return (d < 0 ? -d : d) <= VOLUME_NEAR_MS;
    };
    // The first match in stored order takes the gain and keeps its own time: a keyframe at 1002
    // stays there when the playhead is at 1000.
    if (const auto it = std::find_if(keys.begin(), keys.end(), near); it != keys.end()) {
        if (volume_gains_equal(it->volume, value)) return false;
        it->volume = value;
        return true;
    }
    keys.append(AudioKeyframeState{time_ms, value});
    sort_volume_keyframes(keys);
    return true;
}

canvas::LayerEditResult set_volume_from_control(canvas::LayerRecords &layers, const QString &layer_id, double gain,
                                                std::int64_t playhead_ms) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || !clip->has_audio_source()) return {};
    if (!apply_volume_control_value(*clip, gain, playhead_ms)) return {};
    return canvas::changed_layer(layer_id, VOLUME_CONTROL_LABEL);
}

QString volume_batch_label(qsizetype count, double decibels) {
    // Composed from the template's parts so that the history shows it as
    // the translation patterns expect.
    QString label = VOLUME_BATCH_LABEL_TEMPLATE;
    label.replace(QStringLiteral("{0}"), QString::number(count));
    label.replace(QStringLiteral("{1}"), QString::number(decibels, 'f', 1));
    return label;
}

canvas::LayerEditResult apply_volume_to_clips(canvas::LayerRecords &layers, const QStringList &target_ids,
                                              double decibels,
                                              const std::function<bool(const LayerState &)> &has_audio_stream) {
    const double gain = _db_to_linear(decibels);
    canvas::LayerEditResult result;
    for (const QString &id : target_ids) {
        LayerState *clip = layers.find(id);
        // An empty has_audio_stream rejects every clip; calling it would throw.
        if (!clip || !clip->has_audio_source() || !(has_audio_stream && has_audio_stream(*clip))) continue;
        // An id listed twice counts once, as the label's number is the size of this list.
        if (result.changed_ids.contains(id)) continue;
        // Equal gain alone is no reason to skip: a clip with keyframes still has to lose them.
        if (volume_gains_equal(clip->volume, gain) && clip->audio_keyframes.isEmpty()) continue;
        clip->volume = gain;
        clip->audio_keyframes.clear();
        result.changed_ids.append(id);
    }
    if (result.changed_ids.isEmpty()) return {};
    result.outcome = canvas::EditOutcome::Changed;
    result.label = volume_batch_label(result.changed_ids.size(), decibels);
    return result;
}

canvas::LayerEditResult remove_audio_keyframe_at_row(canvas::LayerRecords &layers, const QString &layer_id, int row) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || row < 0 || row >= clip->audio_keyframes.size()) return {};
    // The row's keyframe in the stored list: the table shows them in time
    // order (stable), so equal times keep their stored order.
    QList<qsizetype> order(clip->audio_keyframes.size());
    // Maps table rows to stored positions without reordering the list itself. Stored times 500,
    // 100, 500 give 1, 0, 2, so row 1 removes the first 500 and row 2 the second.
    for (qsizetype i = 0; i < order.size(); ++i) order[i] = i;
    const QList<AudioKeyframeState> &keys = clip->audio_keyframes;
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[a].time_ms < keys[b].time_ms; });
    clip->audio_keyframes.removeAt(order[row]);
    return canvas::changed_layer(layer_id, VOLUME_KEYFRAME_DELETE_LABEL);
}

QString volume_keyframe_level_text(const AudioKeyframeState &keyframe) {
    return QString::number(_linear_to_db(keyframe.volume), 'f', 1) + QStringLiteral(" dB");
}

}  // namespace velmora::inspector
