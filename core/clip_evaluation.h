#pragma once
// Evaluation of a clip's fades, gain and keyframed properties at a sequence
// position, and of the matching position in its source.
//
// Preview, timeline drawing, the inspector and export all call these, so
// that what is previewed is what is exported.  They read nothing but the
// clip they are given.  Keyframe lists are evaluated in time order through a
// stably sorted copy (equal times keep their stored order); the stored list
// is left alone except by _upsert_geometry_keyframe.

#include "core/model.h"
#include "core/value_conversion.h"

#include <QRectF>
#include <concepts>
#include <cstdint>
#include <optional>
#include <utility>

namespace velmora {

// Lowest and highest linear gain of a clip, and the decibel range the
// interface shows.
constexpr double MIN_LINEAR_GAIN = 0.001;
constexpr double MAX_LINEAR_GAIN = 4.0;
constexpr double MIN_GAIN_DB = -60.0;
constexpr double MAX_GAIN_DB = 0.0;

// Box of a clip on the canvas at a position.
struct ClipGeometry {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;

    bool operator==(const ClipGeometry &) const = default;
};

// (fade in, fade out) fitted to the duration: each clamped to 0..duration,
// and when together they exceed it, scaled to fill it exactly without
// overlapping (fade in rounded with halves to even, fade out the rest).
std::pair<std::int64_t, std::int64_t> _normalized_fade_pair(std::int64_t duration, std::int64_t fade_in,
                                                            std::int64_t fade_out);

// Fade envelope in 0..1 at a position of a clip covering start..end
// (end exclusive).
double _fade_factor(double position, std::int64_t start, std::int64_t end, std::int64_t fade_in,
                    std::int64_t fade_out);

// Decibels (clamped to -60..0) to a linear gain in 0.001..4, and a linear gain
// (clamped to 0.001..4) to decibels in -60..0.  A NaN input counts as 0 dB.
double _db_to_linear(double decibels);
double _linear_to_db(double gain);

// Keyframes sorted by time with a stable sort (a copy; the clip is unchanged).
QList<KeyframeState> sorted_keyframes(const QList<KeyframeState> &keyframes);
QList<AudioKeyframeState> sorted_keyframes(const QList<AudioKeyframeState> &keyframes);

// The clip's linear gain at a position, interpolated in decibels between
// volume keyframes.
double _interpolated_volume(const LayerState &clip, double position);

// Fits the picture and sound fade pairs of the clip to its length in place;
// true when any of the four fade fields changed.
bool _normalize_state_fades(LayerState &clip);

ClipGeometry _interpolated_geometry(const LayerState &clip, double position);
double _interpolated_opacity(const LayerState &clip, double position);
double _interpolated_rotation(const LayerState &clip, double position);

// Updates the geometry keyframe within 2 ms of the time (clamped into the
// clip) or inserts one and re-sorts the list; true when one was inserted.
// Opacity and rotation default to their interpolated values at the time.
bool _upsert_geometry_keyframe(LayerState &clip, std::int64_t time_ms, const QRectF &rect,
                               std::optional<double> opacity = std::nullopt,
                               std::optional<double> rotation = std::nullopt);
// A real time is converted to an integer first (NaN or infinite: ConversionError).
template <std::floating_point Real>
bool _upsert_geometry_keyframe(LayerState &clip, Real time_ms, const QRectF &rect,
                               std::optional<double> opacity = std::nullopt,
                               std::optional<double> rotation = std::nullopt) {
    return _upsert_geometry_keyframe(clip, real_to_integer(double(time_ms)), rect, opacity, rotation);
}

// Position in the clip's source (milliseconds) that a sequence position shows.
std::int64_t _preview_target_position_for_state(const LayerState &clip, std::int64_t position_ms);
// A real position is converted to an integer first (NaN or infinite: ConversionError).
template <std::floating_point Real>
std::int64_t _preview_target_position_for_state(const LayerState &clip, Real position_ms) {
    return _preview_target_position_for_state(clip, real_to_integer(double(position_ms)));
}

}  // namespace velmora
