/*
 * Works out what a clip looks and sounds like at a sequence position: its fade envelope, gain,
 * box, opacity, rotation and matching source time. The keyframed properties run through the
 * interpolate template, which picks the enclosing pair of keyframes and leaves reading and
 * blending to the lambdas its callers pass in. Fade lengths go through _normalized_fade_pair both
 * when a factor is computed and when they are written back to a clip. No state is kept between
 * calls. Only _normalize_state_fades and _upsert_geometry_keyframe change the clip, and the latter
 * reads the current animation before it edits the list.
 */
#include "core/clip_evaluation.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Nearest integer to numerator / denominator with halves to the even
// neighbour, computed exactly (numerator >= 0, denominator > 0).
i128 round_half_even_ratio(i128 numerator, i128 denominator) {
    // For 25 / 10 the quotient is 2 and twice the remainder is 10, equal to the denominator, so
    // the tie stays at the even 2; 75 / 10 ties too and goes from 7 up to 8. Doubling the
    // remainder keeps the test in integers.
    const i128 quotient = numerator / denominator;
    const i128 twice_remainder = 2 * (numerator - quotient * denominator);
    if (twice_remainder < denominator) return quotient;
    if (twice_remainder > denominator) return quotient + 1;
    return (quotient % 2 == 0) ? quotient : quotient + 1;
}

double clamp_unit(double value) { return clamp_or_default(value, 0.0, 1.0, 1.0); }

double clamp_gain(double value) { return clamp_or_default(value, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN, 1.0); }

template <typename Keyframe>
bool earlier(const Keyframe &a, const Keyframe &b) {
    // Must stay strict: std::stable_sort requires a strict ordering, and is_sorted then accepts
    // neighbours with equal times as being in order.
    return a.time_ms < b.time_ms;
}

template <typename Keyframe>
QList<Keyframe> stably_sorted(const QList<Keyframe> &keyframes) {
    // QList shares its data until it is written to; the non-const begin() below detaches this
    // copy, so the caller's list keeps its order.
    QList<Keyframe> copy = keyframes;
    std::stable_sort(copy.begin(), copy.end(), earlier<Keyframe>);
    return copy;
}

// Evaluates a keyframed value: the own value without keyframes, the end
// keyframes' values at and beyond the ends, otherwise `between` on the first
// pair (in time order) that encloses the position.
template <typename Keyframe, typename Result, typename ValueOf, typename Between>
Result interpolate(const QList<Keyframe> &stored, double position, const Result &own_value, ValueOf value_of,
                   Between between) {
    if (stored.isEmpty()) return own_value;
    // The stored list is almost always in time order already; a stable sort
    // of a sorted list is the list itself, so the copy is needed only when
    // it is not.
    const bool in_order = std::is_sorted(stored.begin(), stored.end(), earlier<Keyframe>);
    // Taking the stored list here only shares its data, so the usual case copies no keyframes.
    const QList<Keyframe> sorted = in_order ? stored : stably_sorted(stored);
    // Both end tests come before the search, so a single keyframe holds its value everywhere.
    // Where several keyframes share the last time, the last of them wins.
    if (position <= double(sorted.front().time_ms)) return value_of(sorted.front());
    if (position >= double(sorted.back().time_ms)) return value_of(sorted.back());
    for (qsizetype i = 0; i + 1 < sorted.size(); ++i) {
        const Keyframe &left = sorted[i];
        const Keyframe &right = sorted[i + 1];
        // Both bounds are inclusive and the first match wins. With keyframes at 0, 100, 100 and
        // 200, position 100 falls in the first pair and gives the earlier of the two at 100; just
        // past 100 the later one takes over, which makes a hard jump.
        if (double(left.time_ms) <= position && position <= double(right.time_ms)) {
            // The floor of 1 keeps the division defined for a pair without length.
            const double span = double(std::max<std::int64_t>(1, sat_sub(right.time_ms, left.time_ms)));
            const double ratio = (position - double(left.time_ms)) / span;
            return between(value_of(left), value_of(right), ratio);
        }
    }
    return value_of(sorted.back());  // only reachable with a NaN position
}

double lerp(double a, double b, double ratio) { return a + (b - a) * ratio; }

}  // namespace

std::pair<std::int64_t, std::int64_t> _normalized_fade_pair(std::int64_t duration, std::int64_t fade_in,
                                                            std::int64_t fade_out) {
    // A negative duration counts as 0, which forces both fades to 0.
    const std::int64_t length = std::max<std::int64_t>(0, duration);
    std::int64_t in = clamp_value<std::int64_t>(fade_in, 0, length);
    std::int64_t out = clamp_value<std::int64_t>(fade_out, 0, length);
    // Two 64-bit lengths can overflow when added, and their product below even more so; both fit
    // in 128 bits.
    const i128 total = i128(in) + i128(out);
    // Fades of 800 and 600 in a duration of 1000 total 1400: the fade in becomes 800 * 1000 / 1400
    // = 571.4, rounded to 571, and the fade out takes the remaining 429.
    if (length > 0 && total > i128(length)) {
        // Scale both by length / total: the fade in is rounded and the fade
        // out takes the rest, so they meet exactly without overlapping.
        in = std::int64_t(round_half_even_ratio(i128(in) * i128(length), total));
        out = std::max<std::int64_t>(0, length - in);
    }
    return {in, out};
}

double _fade_factor(double position, std::int64_t start, std::int64_t end, std::int64_t fade_in,
                    std::int64_t fade_out) {
    // NaN is tested by name because every comparison with it is false and it would slip past the
    // range tests. An empty or reversed range gives 0 everywhere.
    if (std::isnan(position) || position < double(start) || position >= double(end)) return 0.0;
    const std::int64_t duration = std::max<std::int64_t>(1, sat_sub(end, start));
    // After fitting, the two ramps can touch but not overlap. For a clip over 0..1000 with fades
    // of 200 and 300, position 50 gives 50 / 200 = 0.25, position 500 gives 1 and position 850
    // gives 150 / 300 = 0.5.
    const auto [in, out] = _normalized_fade_pair(duration, fade_in, fade_out);
    double factor = 1.0;
    if (in > 0 && position < double(start) + double(in)) {
        factor = std::min(factor, (position - double(start)) / double(in));
    }
    if (out > 0 && position > double(end) - double(out)) {
        factor = std::min(factor, (double(end) - position) / double(out));
    }
    return clamp_value(factor, 0.0, 1.0);
}

double _db_to_linear(double decibels) {
    const double db = std::isnan(decibels) ? MAX_GAIN_DB : clamp_value(decibels, MIN_GAIN_DB, MAX_GAIN_DB);
    // Twenty decibels are a factor of ten in amplitude: -20 dB gives 0.1 and the floor of -60 dB
    // gives 0.001.
    return clamp_value(std::pow(10.0, db / 20.0), MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
}

double _linear_to_db(double gain) {
    if (std::isnan(gain)) return MAX_GAIN_DB;
    // The lower bound keeps zero and negative gains away from the logarithm; they come out as -60
    // dB.
    const double linear = clamp_value(gain, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
    return clamp_value(20.0 * std::log10(linear), MIN_GAIN_DB, MAX_GAIN_DB);
}

QList<KeyframeState> sorted_keyframes(const QList<KeyframeState> &keyframes) { return stably_sorted(keyframes); }

QList<AudioKeyframeState> sorted_keyframes(const QList<AudioKeyframeState> &keyframes) {
    return stably_sorted(keyframes);
}

// Halfway between keyframes of 0.1 and 1.0, that is -20 dB and 0 dB, the ramp stands at -10 dB, a
// gain of about 0.316, where a linear blend would give 0.55.
double _interpolated_volume(const LayerState &clip, double position) {
    return interpolate(
        clip.audio_keyframes, position, clamp_gain(clip.volume),
        [](const AudioKeyframeState &k) { return clamp_gain(k.volume); },
        [](double a, double b, double ratio) {
            // Gain changes are heard in decibels, so the ramp runs linearly there.
            return _db_to_linear(lerp(_linear_to_db(a), _linear_to_db(b), ratio));
        });
}

bool _normalize_state_fades(LayerState &clip) {
    // A clip without length is treated as 1 ms long, so fades of 5 and 5 there become 0 and 1.
    const std::int64_t duration = std::max<std::int64_t>(1, sat_sub(clip.end_ms, clip.start_ms));
    const auto [visual_in, visual_out] = _normalized_fade_pair(duration, clip.visual_fade_in_ms, clip.visual_fade_out_ms);
    const auto [audio_in, audio_out] = _normalized_fade_pair(duration, clip.fade_in_ms, clip.fade_out_ms);
    // Compared before the fields are overwritten below, otherwise no change would ever be seen. A
    // second call on an unchanged clip returns false, since fitted fades already fit.
    const bool changed = visual_in != clip.visual_fade_in_ms || visual_out != clip.visual_fade_out_ms ||
                         audio_in != clip.fade_in_ms || audio_out != clip.fade_out_ms;
    clip.visual_fade_in_ms = visual_in;
    clip.visual_fade_out_ms = visual_out;
    clip.fade_in_ms = audio_in;
    clip.fade_out_ms = audio_out;
    return changed;
}

ClipGeometry _interpolated_geometry(const LayerState &clip, double position) {
    return interpolate(
        clip.keyframes, position, ClipGeometry{clip.x, clip.y, clip.width, clip.height},
        [](const KeyframeState &k) { return ClipGeometry{k.x, k.y, k.width, k.height}; },
        [](const ClipGeometry &a, const ClipGeometry &b, double ratio) {
            return ClipGeometry{lerp(a.x, b.x, ratio), lerp(a.y, b.y, ratio), lerp(a.width, b.width, ratio),
                                lerp(a.height, b.height, ratio)};
        });
}

double _interpolated_opacity(const LayerState &clip, double position) {
    return interpolate(
        clip.keyframes, position, clamp_unit(clip.opacity), [](const KeyframeState &k) { return clamp_unit(k.opacity); },
        [](double a, double b, double ratio) { return clamp_unit(lerp(a, b, ratio)); });
}

// Angles are blended as plain numbers without wrapping at a full turn: halfway from 350 to 10 is
// 180, not 0.
double _interpolated_rotation(const LayerState &clip, double position) {
    return interpolate(
        clip.keyframes, position, clip.rotation, [](const KeyframeState &k) { return k.rotation; },
        [](double a, double b, double ratio) { return lerp(a, b, ratio); });
}

bool _upsert_geometry_keyframe(LayerState &clip, std::int64_t time_ms, const QRectF &rect,
                               std::optional<double> opacity, std::optional<double> rotation) {
    // The outer max makes the start win if the clip's end lies before it.
    const std::int64_t time = std::max(clip.start_ms, std::min(clip.end_ms, time_ms));
    // Evaluated before the list changes, so a new keyframe continues the
    // current animation instead of jumping.
    const double new_opacity = opacity ? clamp_unit(*opacity) : _interpolated_opacity(clip, double(time));
    const double new_rotation = rotation ? *rotation : _interpolated_rotation(clip, double(time));
    const double width = std::max(20.0, rect.width());
    const double height = std::max(20.0, rect.height());

    for (KeyframeState &k : clip.keyframes) {
        // Widened to 128 bits so that times far apart cannot overflow the subtraction.
        const i128 difference = i128(k.time_ms) - i128(time);
        // The first match in stored order is updated, not the nearest one, and it keeps its own
        // time. Its whole state is replaced, including opacity and rotation.
        if (difference >= -2 && difference <= 2) {
            k.x = rect.x();
            k.y = rect.y();
            k.width = width;
            k.height = height;
            k.opacity = new_opacity;
            k.rotation = new_rotation;
            return false;
        }
    }
    clip.keyframes.push_back(KeyframeState{time, rect.x(), rect.y(), width, height, new_opacity, new_rotation});
    // Sorts the entire stored list, so one that was out of order before is put right as well.
    std::stable_sort(clip.keyframes.begin(), clip.keyframes.end(), earlier<KeyframeState>);
    return true;
}

std::int64_t _preview_target_position_for_state(const LayerState &clip, std::int64_t position_ms) {
    const std::int64_t offset = sat_sub(position_ms, clip.start_ms);
    std::int64_t target = std::max<std::int64_t>(0, sat_add(clip.source_in_ms, clip.source_offset_for_timeline_ms(offset)));
    // The source end is exclusive: with an end of 1500 the last position is 1499. An end at or
    // before the source start sets no upper limit.
    if (clip.source_out_ms > clip.source_in_ms) target = std::min(target, clip.source_out_ms - 1);
    // A hostile negative trim range must not yield a position before the
    // source's start.
    return std::max<std::int64_t>(0, target);
}

}  // namespace velmora
