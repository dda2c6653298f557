/*
 * Decides what the keyframe tools may do with a clip and carries the edits out on clip records.
 * The capabilities, drawn from the clip, its lock and its probe, drive the button states and the
 * choice between transform and volume. For a delete at the playhead, the frame rate gives a
 * tolerance, the nearest-keyframe search turns it into a list index, and the removal takes that
 * index. The record edits find the clip by id and return an empty result when nothing applies. No
 * state is kept between calls, so an index holds only until its list changes.
 */
#include "inspector/transform_keyframes.h"

#include "core/clip_evaluation.h"
#include "inspector/inspector_rules.h"
#include "media/media_values.h"

#include <algorithm>
#include <cmath>

namespace velmora::inspector {

namespace {

// One search for both keyframe types, which need only a time_ms. The whole list is scanned, so it
// need not be sorted. With target 1000 and tolerance 22, times 985, 1010 and 1015 lie 15, 10 and
// 15 away and give index 1; times 990 and 1010 tie and give index 0.
template <class Keyframe>
std::optional<qsizetype> nearest_index(const QList<Keyframe> &keyframes, std::int64_t target_ms,
                                       std::int64_t tolerance_ms) {
    std::optional<qsizetype> best;
    // Distances in 128 bits: stored times come from documents and may sit
    // anywhere in the 64-bit range.
    __int128 best_distance = 0;
    for (qsizetype i = 0; i < keyframes.size(); ++i) {
        __int128 distance = __int128(keyframes[i].time_ms) - __int128(target_ms);
        if (distance < 0) distance = -distance;
        if (distance > tolerance_ms) continue;
        // Strictly nearer only: on a tie the earlier one in the list stays.
        if (!best || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace

// Without a probe, audio stays false even for a clip whose kind carries sound. The order of the
// tests matters, as probe must be known to hold a value before it is dereferenced.
KeyframeCapabilities keyframe_capabilities(const LayerState *clip, bool locked, const std::optional<VideoInfo> &probe) {
    if (!clip || locked) return {};
    return {clip->has_visual(), clip->has_audio_source() && probe && !probe->audio_streams.isEmpty()};
}

std::int64_t keyframe_delete_tolerance_ms(std::int64_t fps_num, std::int64_t fps_den) {
    const __int128 num = std::max<std::int64_t>(1, fps_num);
    const __int128 den = std::max<std::int64_t>(1, fps_den);
    // Adding num - 1 before the division rounds up: 25/1 gives 574 / 25 = 22, and 30000/1001 gives
    // 580549 / 30000 = 19. At 1000/1 the result is 1, which the last line lifts to 2. The product
    // needs 128 bits because a large den would overflow 64, and the bound keeps the narrowing in
    // range.
    const __int128 scaled = 550 * den;
    const __int128 rounded_up = (scaled + num - 1) / num;
    const __int128 bounded = std::min<__int128>(rounded_up, INT64_MAX);
    return std::max<std::int64_t>(2, std::int64_t(bounded));
}

std::optional<qsizetype> keyframe_index_near(const QList<KeyframeState> &keyframes, std::int64_t target_ms,
                                             std::int64_t tolerance_ms) {
    return nearest_index(keyframes, target_ms, tolerance_ms);
}

std::optional<qsizetype> keyframe_index_near(const QList<AudioKeyframeState> &keyframes, std::int64_t target_ms,
                                             std::int64_t tolerance_ms) {
    return nearest_index(keyframes, target_ms, tolerance_ms);
}

TransformKeyframeValues keyframe_values_for_add(const LayerState &clip, const std::optional<QRectF> &item_rect,
                                                std::int64_t playhead_ms, double opacity_percent,
                                                double rotation_box) {
    TransformKeyframeValues values;
    if (item_rect) {
        values.rect = *item_rect;
    } else {
        // Where the clip is shown at the playhead: its own fields while it has
        // no keyframe, the animated box once it has, since its own fields are
        // then hidden and would make it jump.
        const ClipGeometry g = _interpolated_geometry(clip, double(playhead_ms));
        values.rect = QRectF(g.x, g.y, g.width, g.height);
    }
    // 75 becomes 0.75; no clamping happens here.
    values.opacity = opacity_percent / 100.0;
    values.rotation = clip_flags(clip.kind, false, false).transformable ? rotation_box : clip.rotation;
    return values;
}

// Exact match, with no tolerance: a keyframe one millisecond away stays, while several at the same
// time all go.
qsizetype remove_transform_keyframes_at(LayerState &clip, std::int64_t time_ms) {
    return clip.keyframes.removeIf([time_ms](const KeyframeState &k) { return k.time_ms == time_ms; });
}

QStringList keyframe_table_cells(const KeyframeState &k) {
    return {media::format_ms(double(k.time_ms)),
            QString::number(k.x, 'f', 0),
            QString::number(k.y, 'f', 0),
            QString::number(k.width, 'f', 0),
            QString::number(k.height, 'f', 0),
            QString::number(k.rotation, 'f', 1) + QStringLiteral("°"),
            QString::number(k.opacity * 100.0, 'f', 0) + QStringLiteral("%"),
            QString()};
}

TimelineKeyframeControls timeline_keyframe_controls(const KeyframeCapabilities &capabilities) {
    return {capabilities.visual || capabilities.audio, capabilities.visual, capabilities.audio};
}

KeyframeKind auto_add_kind(const KeyframeCapabilities &capabilities) {
    if (capabilities.visual) return KeyframeKind::Transform;
    if (capabilities.audio) return KeyframeKind::Volume;
    return KeyframeKind::None;
}

KeyframeKind auto_delete_kind(const KeyframeCapabilities &capabilities, bool transform_at_playhead,
                              bool volume_at_playhead) {
    // Keyframes actually at the playhead are tried before the fallback. Otherwise a clip with both
    // capabilities would always answer Transform, and a volume keyframe alone at the playhead
    // could not be reached.
    if (capabilities.visual && transform_at_playhead) return KeyframeKind::Transform;
    if (capabilities.audio && volume_at_playhead) return KeyframeKind::Volume;
    if (capabilities.visual) return KeyframeKind::Transform;
    if (capabilities.audio) return KeyframeKind::Volume;
    return KeyframeKind::None;
}

KeyframeKind keyframe_kind_of(const QString &word) {
    return word == QLatin1String("audio") ? KeyframeKind::Volume : KeyframeKind::Transform;
}

QString keyframe_kind_word(KeyframeKind kind) {
    // None also yields the transform word.
    return kind == KeyframeKind::Volume ? QStringLiteral("音量") : QStringLiteral("変形");
}

// ---------------------------------------------------------------------------
// Keyframe edits over clip records.

canvas::LayerEditResult upsert_transform_keyframe(canvas::LayerRecords &layers, const QString &layer_id,
                                                  std::int64_t playhead_ms, const TransformKeyframeValues &values) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || !clip->has_visual()) return {};
    // The result below reports a change whatever this call altered, so writing the same values
    // again still counts as an edit.
    _upsert_geometry_keyframe(*clip, playhead_ms, values.rect, values.opacity, values.rotation);
    return canvas::changed_layer(layer_id, KEYFRAME_UPSERT_LABEL, true);
}

canvas::LayerEditResult upsert_volume_keyframe(canvas::LayerRecords &layers, const QString &layer_id,
                                               std::int64_t time_ms, double gain) {
    LayerState *clip = layers.find(layer_id);
    if (!clip || !clip->has_audio_source()) return {};
    // The finite test comes first because std::clamp lets NaN through. NaN and infinity both
    // become 1.0, whereas a finite 6 becomes 4 and 0 becomes 0.001.
    const double value = std::clamp(std::isfinite(gain) ? gain : 1.0, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
    QList<AudioKeyframeState> &keys = clip->audio_keyframes;
    // Distances in 128 bits, as above: stored times may be anywhere.
    const auto near = [time_ms](const AudioKeyframeState &k) {
        const __int128 d = __int128(k.time_ms) - __int128(time_ms);
        return (d < 0 ? -d : d) <= VOLUME_KEYFRAME_NEAR_MS;
    };
    // For time 1000, a keyframe at 1002 takes the gain and stays at 1002; one at 1003 is too far,
    // so a new keyframe is added.
    if (const auto it = std::find_if(keys.begin(), keys.end(), near); it != keys.end()) {
        it->volume = value;
    } else {
        keys.append(AudioKeyframeState{time_ms, value});
        std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    }
    return canvas::changed_layer(layer_id, VOLUME_KEYFRAME_UPSERT_LABEL);
}

canvas::LayerEditResult remove_transform_keyframes_at(canvas::LayerRecords &layers, const QString &layer_id,
                                                      std::int64_t time_ms) {
    LayerState *clip = layers.find(layer_id);
    // The overload for a single clip does the removal inside the condition, and its count tells
    // whether there is a change to report.
    if (!clip || remove_transform_keyframes_at(*clip, time_ms) == 0) return {};
    return canvas::changed_layer(layer_id, KEYFRAME_TABLE_DELETE_LABEL, true);
}

canvas::LayerEditResult remove_keyframe_at_index(canvas::LayerRecords &layers, const QString &layer_id,
                                                 KeyframeKind kind, qsizetype index) {
    LayerState *clip = layers.find(layer_id);
    // A negative index is refused here for both kinds; the upper bound is tested against the list
    // of the kind asked for, so an index from one list must not be passed with the other kind.
    if (!clip || index < 0) return {};
    if (kind == KeyframeKind::Volume && index < clip->audio_keyframes.size()) {
        clip->audio_keyframes.removeAt(index);
        return canvas::changed_layer(layer_id, VOLUME_KEYFRAME_DELETE_LABEL);
    }
    if (kind == KeyframeKind::Transform && index < clip->keyframes.size()) {
        clip->keyframes.removeAt(index);
        return canvas::changed_layer(layer_id, TRANSFORM_KEYFRAME_DELETE_LABEL, true);
    }
    return {};
}

}  // namespace velmora::inspector
