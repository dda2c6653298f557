/*
 * Converts a clip's opacity, volume and fade settings to drawing positions and back, and evaluates
 * them at a point in time. Keyframes are first copied into a clamped, time-sorted list, and one
 * shared search then interpolates in that list, in plain values for opacity and in decibels for
 * volume. The effective volume is the keyframed volume times the fade ramp, and the inverse
 * divides by the same ramp. The functions keep no state between calls and leave the clip
 * unchanged. The last part builds zigzag points, badge positions and badge texts.
 */
#include "timeline/timeline_envelope.h"

#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "i18n/localization.h"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

constexpr double OPACITY_BAND_INSET = 3.5;

// Returns the bottom y and the height of the band, so callers measure upwards from the bottom. A
// rectangle with top 10 and height 47 gives bottom 53.5 and span 40, which puts opacity 0.25 at y
// 43.5. The minimum span of 1 keeps opacity_for_y from dividing by zero in very low rectangles.
std::pair<double, double> opacity_band(const QRectF &r) {
    const double top = r.top() + OPACITY_BAND_INSET;
    const double bottom = r.bottom() - OPACITY_BAND_INSET;
    return {bottom, std::max(1.0, bottom - top)};
}

// NaN needs its own test because std::clamp would hand it back unchanged.
double clamp_gain(double value) {
    return std::isnan(value) ? 1.0 : std::clamp(value, MIN_LINEAR_GAIN, MAX_LINEAR_GAIN);
}

// The keys must be non-empty and sorted by time, since front() and back() are read unconditionally
// and supply the values held outside the keyed range.
template <typename Key, typename Value, typename Lerp>
double keyed_value(const std::vector<Key> &keys, double time_ms, Value value_of, Lerp lerp) {
    const double v = round_half_even(time_ms);
    if (v <= double(keys.front().time_ms)) return value_of(keys.front());
    if (v >= double(keys.back().time_ms)) return value_of(keys.back());
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const Key &a = keys[i];
        const Key &b = keys[i + 1];
        // The first pair that contains the time wins. With keys at 0, 100, 100 and 200, time 100
        // takes the first key at 100, while 101 already interpolates from the second one.
        if (double(a.time_ms) <= v && v <= double(b.time_ms)) {
            const double ratio = (v - double(a.time_ms)) / double(std::max<std::int64_t>(1, b.time_ms - a.time_ms));
            return lerp(value_of(a), value_of(b), ratio);
        }
    }
    // A NaN time fails each comparison above and ends here with the last key's value.
    return value_of(keys.back());
}

}  // namespace

double clamp_opacity(double value) { return std::isnan(value) ? 1.0 : std::clamp(value, 0.0, 1.0); }

double opacity_y(const QRectF &clip_rect, double opacity) {
    const auto [bottom, span] = opacity_band(clip_rect);
    return bottom - clamp_opacity(opacity) * span;
}

double opacity_for_y(const QRectF &clip_rect, double y) {
    const auto [bottom, span] = opacity_band(clip_rect);
    return clamp_opacity((bottom - y) / span);
}

std::vector<OpacityKeyframe> opacity_keyframes(const TimelineClip &clip) {
    std::vector<OpacityKeyframe> keys;
    keys.reserve(clip.opacity_keyframes.size());
    for (const OpacityKeyframe &k : clip.opacity_keyframes) keys.push_back({k.time_ms, clamp_opacity(k.opacity)});
    // Stability matters for keys that share a time: their stored order decides which one
    // keyed_value picks.
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    return keys;
}

// The clip's own opacity counts only while it has no keyframes; a single keyframe replaces it over
// the whole clip.
double opacity_at(const TimelineClip &clip, double time_ms) {
    const std::vector<OpacityKeyframe> keys = opacity_keyframes(clip);
    if (keys.empty()) return clamp_opacity(clip.opacity);
    return clamp_opacity(keyed_value(
        keys, time_ms, [](const OpacityKeyframe &k) { return k.opacity; },
        [](double a, double b, double r) { return a + (b - a) * r; }));
}

double linear_to_db(double gain) { return velmora::_linear_to_db(gain); }
double db_to_linear(double level_db) { return velmora::_db_to_linear(level_db); }

QRectF audio_wave_rect(const QRectF &r) {
    return QRectF(r.left() + 2.0, r.top() + 23.0, std::max(1.0, r.width() - 4.0), std::max(8.0, r.height() - 27.0));
}

// A clip rectangle with top 0 and height 87 has a wave area from 23 to 83, so one pixel is one
// decibel. Gain 0.1 is -20 dB, ratio 40/60, and lands at y 43. Gains above 1.0 share the top edge.
double volume_y(const QRectF &clip_rect, double volume) {
    const QRectF w = audio_wave_rect(clip_rect);
    const double ratio = std::clamp((linear_to_db(volume) + 60.0) / 60.0, 0.0, 1.0);
    return w.bottom() - ratio * std::max(1.0, w.height());
}

// Positions above or below the wave area count as its edges. Because the top means 0 dB, a stored
// gain above 1.0 reads back from its own y as 1.0.
double volume_for_y(const QRectF &clip_rect, double y) {
    const QRectF w = audio_wave_rect(clip_rect);
    const double ratio = (w.bottom() - y) / std::max(1.0, w.height());
    return db_to_linear(std::clamp(ratio * 60.0 - 60.0, -60.0, 0.0));
}

std::vector<VolumeKeyframe> audio_keyframes(const TimelineClip &clip) {
    std::vector<VolumeKeyframe> keys;
    keys.reserve(clip.audio_keyframes.size());
    for (const VolumeKeyframe &k : clip.audio_keyframes) keys.push_back({k.time_ms, clamp_gain(k.volume)});
    std::stable_sort(keys.begin(), keys.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    return keys;
}

double audio_volume_at(const TimelineClip &clip, double time_ms) {
    // A stored volume of exactly 0 is read as 1.0, not raised to the minimum gain. The result is
    // used only when there are no keyframes.
    const double base = clamp_gain(clip.audio_volume == 0.0 ? 1.0 : clip.audio_volume);
    const std::vector<VolumeKeyframe> keys = audio_keyframes(clip);
    if (keys.empty()) return base;
    return keyed_value(
        keys, time_ms, [](const VolumeKeyframe &k) { return k.volume; },
        [](double a, double b, double r) {
            // Halfway between gains 1.0 and 0.01 the levels 0 and -40 dB give -20 dB, a gain of
            // 0.1; mixing the gains directly would give 0.505.
            const double da = linear_to_db(a);
            return db_to_linear(da + (linear_to_db(b) - da) * r);
        });
}

std::pair<std::int64_t, std::int64_t> normalized_fades(const TimelineClip &clip, FadeChannel channel) {
    // At least 1, so the clamps below have a valid range even for an empty or reversed clip.
    const std::int64_t duration = std::max<std::int64_t>(1, sat_sub(clip.end_ms, clip.start_ms));
    const bool visual = channel == FadeChannel::Visual;
    std::int64_t fade_in = std::clamp<std::int64_t>(visual ? clip.visual_fade_in_ms : clip.audio_fade_in_ms, 0, duration);
    std::int64_t fade_out = std::clamp<std::int64_t>(visual ? clip.visual_fade_out_ms : clip.audio_fade_out_ms, 0, duration);
    if (fade_in + fade_out > duration) {
        // Fades of 800 and 700 ms in a 1000 ms clip become 533 and 467. The fade out takes the
        // remainder, so rounding cannot make the sum differ from the duration.
        fade_in = round_half_even_int(double(fade_in) * double(duration) / double(fade_in + fade_out));
        fade_out = std::max<std::int64_t>(0, duration - fade_in);
    }
    return {fade_in, fade_out};
}

double audio_fade_gain(const TimelineClip &clip, double time_ms) {
    const double start = double(clip.start_ms);
    const double end = double(clip.end_ms);
    // Times outside the clip take the gain of its nearest edge. The inner max keeps the bounds
    // ordered when the end lies before the start.
    const double v = std::clamp(round_half_even(time_ms), start, std::max(start, end));
    const auto [fade_in, fade_out] = normalized_fades(clip, FadeChannel::Audio);
    double gain = 1.0;
    // With a 200 ms fade in, 50 ms after the start gives 0.25. A zero-length fade is skipped, so
    // the edge keeps full gain.
    if (fade_in > 0 && v < start + double(fade_in)) {
        gain = std::min(gain, std::max(0.0, (v - start) / double(std::max<std::int64_t>(1, fade_in))));
    }
    if (fade_out > 0 && v > end - double(fade_out)) {
        gain = std::min(gain, std::max(0.0, (end - v) / double(std::max<std::int64_t>(1, fade_out))));
    }
    return std::clamp(gain, 0.0, 1.0);
}

double audio_effective_volume_at(const TimelineClip &clip, double time_ms) {
    return std::max(MIN_LINEAR_GAIN, audio_volume_at(clip, time_ms) * audio_fade_gain(clip, time_ms));
}

double audio_volume_from_effective(const TimelineClip &clip, double time_ms, double effective) {
    const double g = audio_fade_gain(clip, time_ms);
    // A point a fade silences cannot say which volume was meant.
    if (g <= 0.001) return audio_volume_at(clip, time_ms);
    // At fade gain 0.5, an effective 0.3 means volume 0.6; an effective 0.8 would need 1.6 and is
    // limited to 1.0.
    return std::clamp(effective / g, MIN_LINEAR_GAIN, 1.0);
}

QPolygonF zigzag_points(const QPointF &a, const QPointF &b, double wavelength, double amplitude) {
    QPolygonF points;
    points << a;
    const QPointF d = b - a;
    const double length = std::hypot(d.x(), d.y());
    // The length test also keeps coinciding points away from the division below.
    if (length >= 10.0) {
        const QPointF normal(-d.y() / length, d.x() / length);
        // A 40 px segment at wavelength 8 has 5 steps, hence 4 inner points shifted to alternating
        // sides. The end points are not shifted, so adjoining segments meet exactly.
        const int steps = std::max(2, int(length / std::max(4.0, wavelength)));
        for (int i = 1; i < steps; ++i) {
            const double shift = (i % 2 == 1) ? amplitude : -amplitude;
            points << a + d * (double(i) / steps) + normal * shift;
        }
    }
    points << b;
    return points;
}

QRectF value_badge_rect(const QPointF &anchor, double text_advance, double font_height, const QSizeF &widget_size,
                        double header_width) {
    const double w = text_advance + 12.0;
    const double h = std::max(18.0, font_height + 6.0);
    // The outer max wins: in a widget too narrow for the badge, it stays clear of the header and
    // runs over the right edge instead.
    const double x = std::max(header_width + 2.0, std::min(anchor.x() + 9.0, widget_size.width() - w - 4.0));
    const double y = std::max(2.0, std::min(anchor.y() - h - 8.0, widget_size.height() - h - 3.0));
    return QRectF(x, y, w, h);
}

QString seconds_label(double value_ms) {
    const double seconds = std::isnan(value_ms) ? 0.0 : std::max(0.0, value_ms / 1000.0);
    return velmora::tr_format(QStringLiteral("{0}秒"), QString::number(seconds, 'f', 2));
}

QString fade_badge_label(FadeChannel channel, bool fade_in) {
    if (channel == FadeChannel::Audio) return velmora::tr(fade_in ? QStringLiteral("音量IN") : QStringLiteral("音量OUT"));
    return velmora::tr(fade_in ? QStringLiteral("映像IN") : QStringLiteral("映像OUT"));
}

QString multi_clip_badge_suffix(int count) {
    if (count <= 1) return QString();
    return velmora::tr_format(QStringLiteral(" / {0}クリップ"), count);
}

}  // namespace velmora::timeline
