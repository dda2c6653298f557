#pragma once
// Envelope mathematics of the timeline: where a clip's opacity and audio
// volume sit inside its rectangle, which value a vertical position means, the
// opacity and volume at a timeline time from the clip's keyframes, and the
// audio fade ramps.
//
// The widget evaluates its own record copies with these functions; they use
// the same clamps as the project's clip evaluation (gains 0.001..4, levels
// -60..0 dB) so the timeline shows what preview and export will do.

#include "timeline/timeline_records.h"

#include <QPolygonF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora::timeline {

// Opacity 0..1; a value that is not a number gives 1.0.
double clamp_opacity(double value);
// y of an opacity in the clip rectangle's opacity band, and back.
double opacity_y(const QRectF &clip_rect, double opacity);
double opacity_for_y(const QRectF &clip_rect, double y);
// The clip's opacity keyframes, clamped and sorted by time (stable).
std::vector<OpacityKeyframe> opacity_keyframes(const TimelineClip &clip);
// Opacity at a time, interpolated linearly between keyframes.
double opacity_at(const TimelineClip &clip, double time_ms);

// Gain to level: gain clamped to 0.001..4, level clamped to -60..0 dB.
double linear_to_db(double gain);
// Level to gain: level clamped to -60..0 dB, so the gain lies in 0.001..1.
double db_to_linear(double level_db);

// The audio wave rectangle of a clip rectangle; volume runs from its bottom
// (-60 dB) to its top (0 dB), linear in decibels.
QRectF audio_wave_rect(const QRectF &clip_rect);
double volume_y(const QRectF &clip_rect, double volume);
double volume_for_y(const QRectF &clip_rect, double y);

// The clip's volume keyframes, clamped to 0.001..4 and sorted by time (stable).
std::vector<VolumeKeyframe> audio_keyframes(const TimelineClip &clip);
// Volume at a time: interpolated in decibels between keyframes (so never above
// 1.0 there), the stored gain at and beyond the end keyframes.
double audio_volume_at(const TimelineClip &clip, double time_ms);

enum class FadeChannel { Visual, Audio };
// (fade in, fade out) in ms limited to the clip, scaled down together when
// they overlap.
std::pair<std::int64_t, std::int64_t> normalized_fades(const TimelineClip &clip, FadeChannel channel);
// Fade ramp factor 0..1 at a time, linear in gain; overlapping ramps take the smaller.
double audio_fade_gain(const TimelineClip &clip, double time_ms);
// Keyframed volume times the fade ramp, at least 0.001.
double audio_effective_volume_at(const TimelineClip &clip, double time_ms);
// The volume that gives this effective volume at the time (at most 1.0); the
// volume unchanged where a fade silences the clip.
double audio_volume_from_effective(const TimelineClip &clip, double time_ms, double effective);

// "{0}秒" with two decimals, translated.
QString seconds_label(double value_ms);
// "映像IN", "映像OUT", "音量IN" or "音量OUT", translated.
QString fade_badge_label(FadeChannel channel, bool fade_in);
// " / {0}クリップ" for more than one clip, else empty.
QString multi_clip_badge_suffix(int count);

// Points of the zigzag that audio lines are drawn with: a straight line
// below 10 px, else alternating offsets of `amplitude` across the segment,
// one step per `wavelength` (at least 4 px, at least 2 steps).
QPolygonF zigzag_points(const QPointF &a, const QPointF &b, double wavelength = 8.0, double amplitude = 1.8);

// Where a value badge of this text width and font height goes: up and to the
// right of its anchor, pushed back inside the widget and never over the
// track header column.
QRectF value_badge_rect(const QPointF &anchor, double text_advance, double font_height, const QSizeF &widget_size,
                        double header_width);

}  // namespace velmora::timeline
