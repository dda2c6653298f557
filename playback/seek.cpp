/*
 * Plain arithmetic on millisecond positions decides where a seek, a frame step, an edit-point jump
 * or a delayed seek lands, while a small coalescer holds the latest requested position until its
 * deadline. Nothing here reads a clock or a player: callers pass in the time and the clip data.
 */
#include "playback/seek.h"

#include "core/numeric.h"
#include "core/sequence_timecode.h"

#include <algorithm>
#include <set>

namespace velmora {

std::int64_t clamp_playhead(std::int64_t position_ms, std::int64_t duration_ms) {
    // The upper bound is raised to 0 because std::clamp is undefined when it lies below the lower
    // one, as with a negative duration.
    return std::clamp<std::int64_t>(position_ms, 0, std::max<std::int64_t>(0, duration_ms));
}

std::int64_t frame_seek_target(std::int64_t position_ms, std::int64_t duration_ms, std::int64_t fps_numerator,
                               std::int64_t fps_denominator) {
    const std::int64_t clamped = clamp_playhead(position_ms, duration_ms);
    if (clamped >= duration_ms) return std::max<std::int64_t>(0, duration_ms);
    // Clamped again, as a quantised time need not lie within the duration.
    return clamp_playhead(sequence_timecode::quantize_ms(clamped, fps_numerator, fps_denominator), duration_ms);
}

std::int64_t frame_step_target(std::int64_t playhead_ms, int frame_count, std::int64_t fps_numerator,
                               std::int64_t fps_denominator) {
    const std::int64_t current = sequence_timecode::frame_index_from_ms(playhead_ms, fps_numerator, fps_denominator);
    const std::int64_t target = std::max<std::int64_t>(0, sat_add(current, frame_count));
    return sequence_timecode::ms_from_frame_index(target, fps_numerator, fps_denominator);
}

std::int64_t edit_point_target(std::int64_t playhead_ms, int direction, std::int64_t duration_ms,
                               const QList<std::pair<std::int64_t, std::int64_t>> &keep_ranges,
                               const QList<std::pair<std::int64_t, std::int64_t>> &clip_spans) {
    std::set<std::int64_t> points{0, duration_ms};
    for (const auto &[a, b] : keep_ranges) points.insert({a, b});
    for (const auto &[a, b] : clip_spans) points.insert({a, b});
    if (direction > 0) {
        // With the playhead at 1000, a point at 1002 is skipped and 1003 is taken; backwards, 998
        // is skipped and 997 taken.
        const auto it = points.upper_bound(playhead_ms + EDIT_POINT_TOLERANCE_MS);
        return it == points.end() ? duration_ms : *it;
    }
    const auto it = points.lower_bound(playhead_ms - EDIT_POINT_TOLERANCE_MS);
    return it == points.begin() ? 0 : *std::prev(it);
}

void SeekCoalescer::request(std::int64_t position_ms, std::int64_t now_ms) {
    _pending = position_ms;
    _deadline_ms = now_ms + PREVIEW_SEEK_DEBOUNCE_MS;
}

std::optional<std::int64_t> SeekCoalescer::take_due(std::int64_t now_ms) {
    // Requests at 0 and 50 give a deadline of 120, and a call at exactly 120 is already due.
    if (!_pending || now_ms < _deadline_ms) return std::nullopt;
    return std::exchange(_pending, std::nullopt);
}

std::int64_t pending_seek_target(std::int64_t pending_ms, std::int64_t source_in_ms, std::int64_t source_out_ms) {
    std::int64_t target = std::max<std::int64_t>(0, pending_ms);
    // The out-point is exclusive: in 1000, out 5000 and pending 5000 give 4999.
    if (source_out_ms > source_in_ms) target = std::min(target, source_out_ms - 1);
    return target;
}

}  // namespace velmora
