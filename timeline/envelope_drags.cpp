/*
 * Computes the values and badge texts that a fade, level or keyframe drag works with. No state is
 * kept between calls, and only set_clip_fade_pair changes an argument. For a fade,
 * requested_fade_length turns the pointer time into a length on the pressed clip, and
 * group_fade_pair then fits that length to another clip's own room.
 */
#include "timeline/envelope_drags.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

// Clamp that tolerates an empty range (a fade longer than its clip at press
// leaves no room at all): the lower bound wins.
std::int64_t clamp_room(std::int64_t value, std::int64_t room) { return std::max<std::int64_t>(0, std::min(value, room)); }

}  // namespace

// Negative stored lengths read as 0, so the room left beside a fade never exceeds the clip's
// length.
std::pair<std::int64_t, std::int64_t> clip_fade_pair(const TimelineClip &clip, FadeChannel channel) {
    const bool visual = channel == FadeChannel::Visual;
    return {std::max<std::int64_t>(0, visual ? clip.visual_fade_in_ms : clip.audio_fade_in_ms),
            std::max<std::int64_t>(0, visual ? clip.visual_fade_out_ms : clip.audio_fade_out_ms)};
}

void set_clip_fade_pair(TimelineClip &clip, FadeChannel channel, std::int64_t fade_in_ms, std::int64_t fade_out_ms) {
    if (channel == FadeChannel::Visual) {
        clip.visual_fade_in_ms = fade_in_ms;
        clip.visual_fade_out_ms = fade_out_ms;
    } else {
        clip.audio_fade_in_ms = fade_in_ms;
        clip.audio_fade_out_ms = fade_out_ms;
    }
}

std::int64_t requested_fade_length(FadeEdge edge, std::int64_t time_ms, std::int64_t start_ms, std::int64_t end_ms,
                                   std::int64_t fade_in_ms, std::int64_t fade_out_ms) {
    // At least 1 ms, so a clip of zero or negative extent still has a length. In a clip 1000..5000
    // with a 500 ms fade out, a fade in dragged to 4800 asks for 3800 and gets 3500.
    const std::int64_t length = std::max<std::int64_t>(1, sat_sub(end_ms, start_ms));
    if (edge == FadeEdge::In) return clamp_room(sat_sub(time_ms, start_ms), length - fade_out_ms);
    return clamp_room(sat_sub(end_ms, time_ms), length - fade_in_ms);
}

std::pair<std::int64_t, std::int64_t> group_fade_pair(FadeEdge edge, std::int64_t requested_ms, std::int64_t start_ms,
                                                      std::int64_t end_ms, std::int64_t fade_in_ms,
                                                      std::int64_t fade_out_ms) {
    const std::int64_t length = std::max<std::int64_t>(1, sat_sub(end_ms, start_ms));
    // A request of 3000 ms on a 2000 ms clip with a 500 ms fade out gives {1500, 500}.
    if (edge == FadeEdge::In) return {clamp_room(requested_ms, length - fade_out_ms), fade_out_ms};
    return {fade_in_ms, clamp_room(requested_ms, length - fade_in_ms)};
}

double shifted_volume(double volume_at_press, double shift_db) {
    return db_to_linear(linear_to_db(volume_at_press) + shift_db);
}

double shifted_opacity(double opacity_at_press, double shift) { return clamp_opacity(opacity_at_press + shift); }

DragAxis locked_axis(DragAxis current, double dx, double dy) {
    if (current != DragAxis::Free) return current;
    // The larger distance counts, not the sum: (3, -3) stays free and (3, -5) locks vertical,
    // while an exact diagonal such as (4, 4) locks horizontal.
    if (std::max(std::fabs(dx), std::fabs(dy)) < KEYFRAME_AXIS_LOCK_PX) return DragAxis::Free;
    return std::fabs(dy) > std::fabs(dx) ? DragAxis::Vertical : DragAxis::Horizontal;
}

std::optional<std::int64_t> keyframe_snap_target(std::int64_t time_ms, std::int64_t clip_start, std::int64_t clip_end,
                                                 std::optional<std::int64_t> playhead_ms, std::int64_t threshold_ms) {
    std::vector<std::int64_t> candidates{clip_start, clip_end};
    if (playhead_ms) candidates.push_back(*playhead_ms);
    std::optional<std::int64_t> best;
    std::int64_t best_distance = 0;
    for (const std::int64_t candidate : candidates) {
        const std::int64_t distance = std::llabs(sat_sub(candidate, time_ms));
        // Strictly nearer only: on a tie the earlier candidate stays.
        if (!best || distance < best_distance) {
            best = candidate;
            best_distance = distance;
        }
    }
    // The threshold itself still snaps: time 1040 in a clip 1000..5000 goes to 1000 with a
    // threshold of 40, but gets no target with 39.
    if (!best || best_distance > threshold_ms) return std::nullopt;
    return best;
}

QString level_badge_text(double gain) {
    const double tenths = round_half_even(linear_to_db(gain) * 10.0);
    // A level that rounds to zero reads "0.0 dB", not "-0.0 dB".
    return QString::number(tenths == 0.0 ? 0.0 : tenths / 10.0, 'f', 1) + QStringLiteral(" dB");
}

QString opacity_badge_text(double opacity) {
    // Clipping before scaling keeps the text within 0% to 100%; a half rounds to the even number,
    // so 0.125 reads 12%.
    return QString::number(round_half_even_int(clamp_opacity(opacity) * 100.0)) + QStringLiteral("%");
}

QString fade_badge_text(FadeChannel channel, FadeEdge edge, std::int64_t length_ms, int clip_count) {
    return fade_badge_label(channel, edge == FadeEdge::In) + QStringLiteral(" ") + seconds_label(double(length_ms)) +
           multi_clip_badge_suffix(clip_count);
}

}  // namespace velmora::timeline
