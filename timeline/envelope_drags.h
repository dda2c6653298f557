#pragma once
// The values behind the fade, level and keyframe drags on timeline clips:
// how long a dragged fade may be in each clip of the group, how a level
// shift in decibels or in opacity moves every value of a clip, when a
// keyframe drag locks to one axis and where its time snaps, and the texts
// of the value badge.  The drag gestures (envelope_drag_interactions.h)
// call these with the values they recorded at the press, so a long drag
// never accumulates rounding.

#include "timeline/timeline_envelope.h"
#include "timeline/timeline_hit_testing.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::timeline {

// The badge accents of the drags.
inline const QString VISUAL_FADE_ACCENT = QStringLiteral("#ffd166");
inline const QString AUDIO_LEVEL_ACCENT = QStringLiteral("#79f2a6");
inline const QString VOLUME_KEYFRAME_ACCENT = QStringLiteral("#9cffbd");
inline const QString OPACITY_LINE_ACCENT = QStringLiteral("#b8e8ff");
inline const QString OPACITY_KEYFRAME_ACCENT = QStringLiteral("#ffe082");

// How far a keyframe drag travels before it keeps to one direction.
constexpr double KEYFRAME_AXIS_LOCK_PX = 4.0;

// A clip's fade pair of one channel, as its payload holds it (never negative).
std::pair<std::int64_t, std::int64_t> clip_fade_pair(const TimelineClip &clip, FadeChannel channel);
void set_clip_fade_pair(TimelineClip &clip, FadeChannel channel, std::int64_t fade_in_ms, std::int64_t fade_out_ms);

// The fade length a pointer time asks for on the pressed clip
// (start..end with the fades at press): from the start for a fade in, from
// the end for a fade out, never into the room the clip's other fade takes.
std::int64_t requested_fade_length(FadeEdge edge, std::int64_t time_ms, std::int64_t start_ms, std::int64_t end_ms,
                                   std::int64_t fade_in_ms, std::int64_t fade_out_ms);
// The fade pair a group clip (its length and fades at press) takes for a
// requested length: the dragged edge cut to the clip's room, the other kept.
std::pair<std::int64_t, std::int64_t> group_fade_pair(FadeEdge edge, std::int64_t requested_ms, std::int64_t start_ms,
                                                      std::int64_t end_ms, std::int64_t fade_in_ms,
                                                      std::int64_t fade_out_ms);

// A gain moved by a level shift in decibels on the envelope's scale: the
// result lies in 0.001..1, so a level above 0 dB comes down to 0 dB at most.
double shifted_volume(double volume_at_press, double shift_db);
// An opacity moved by an additive shift, clipped to 0..1.
double shifted_opacity(double opacity_at_press, double shift);

enum class DragAxis { Free, Horizontal, Vertical };
// The axis after a move of (dx, dy) from the press: a locked axis stays;
// once the pointer is 4 px away it locks, vertical when |dy| > |dx|.
DragAxis locked_axis(DragAxis current, double dx, double dy);

// The snap target of a dragged keyframe time: the nearest of the clip's
// start and end (and the playhead when given) within the threshold; on a tie
// the first of start, end, playhead.
std::optional<std::int64_t> keyframe_snap_target(std::int64_t time_ms, std::int64_t clip_start, std::int64_t clip_end,
                                                 std::optional<std::int64_t> playhead_ms, std::int64_t threshold_ms);

// "-6.0 dB": a gain as its level with one decimal.
QString level_badge_text(double gain);
// "50%": an opacity as a whole percentage.
QString opacity_badge_text(double opacity);
// "映像IN 1.50秒", followed by " / 3クリップ" when more than one clip changes.
QString fade_badge_text(FadeChannel channel, FadeEdge edge, std::int64_t length_ms, int clip_count);

}  // namespace velmora::timeline
