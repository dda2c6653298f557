#include "timeline/timeline_ruler_ticks.h"

#include "core/sequence_timecode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::timeline {

namespace {

// Past 10 s the series follows clock divisions (15 s, 30 s, minutes,
// hours) rather than 20 s and 50 s, so labels read as round times.
constexpr std::array<std::int64_t, 24> MS_SERIES = {
    1,     2,     5,      10,     20,     50,     100,     200,     500,     1000,    2000,    5000,
    10000, 15000, 30000,  60000,  120000, 300000, 600000,  1200000, 1800000, 3600000, 7200000, 18000000};

}  // namespace

std::int64_t nice_timeline_tick_ms(double span_ms, double pixel_width, double target_px) {
    const double raw = std::max(1.0, span_ms * std::max(48.0, target_px) / std::max(1.0, pixel_width));
    for (std::int64_t step : MS_SERIES) {
        if (double(step) >= raw) return step;
    }
    return MS_SERIES.back();
}

std::int64_t minor_timeline_tick_ms(std::int64_t major_ms) {
    const std::int64_t minor = major_ms % 5 == 0 ? major_ms / 5 : major_ms / 2;
    return std::max<std::int64_t>(1, minor);
}

std::int64_t nice_frame_step(double raw) {
    raw = std::isfinite(raw) ? std::max(1.0, raw) : 1.0;
    const double decade = std::pow(10.0, std::max(0.0, std::floor(std::log10(raw))));
    for (double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * decade >= raw) return std::max<std::int64_t>(1, std::int64_t(factor * decade));
    }
    return std::max<std::int64_t>(1, std::int64_t(10.0 * decade));
}

std::optional<FrameRuler> visible_frame_ruler(double start_ms, double end_ms, double pixel_width,
                                              std::int64_t fps_num, std::int64_t fps_den, double min_frame_px,
                                              double target_px) {
    const double span = std::max(1.0, end_ms - start_ms);
    const double width = std::max(1.0, pixel_width);
    const std::int64_t num = std::max<std::int64_t>(1, fps_num);
    const std::int64_t den = std::max<std::int64_t>(1, fps_den);
    const double frame_ms = 1000.0 * double(den) / double(num);
    const double frame_px = width * frame_ms / span;
    const double threshold = std::max(2.0, min_frame_px);
    if (frame_px < threshold) return std::nullopt;

    const double frames_per_ms = double(num) / (1000.0 * double(den));
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t(std::floor(start_ms * frames_per_ms)) - 1);
    const std::int64_t last = std::max(first, std::int64_t(std::ceil(end_ms * frames_per_ms)) + 1);
    if (last - first + 1 > std::max<std::int64_t>(8, std::int64_t(width / threshold + 10.0))) return std::nullopt;

    FrameRuler ruler;
    ruler.major_step = nice_frame_step(target_px / std::max(threshold, frame_px));
    if (ruler.major_step % 5 == 0) {
        ruler.minor_step = ruler.major_step / 5;
    } else if (ruler.major_step % 2 == 0) {
        ruler.minor_step = ruler.major_step / 2;
    }
    ruler.minor_step = std::max<std::int64_t>(1, ruler.minor_step);
    ruler.frames.reserve(std::size_t(last - first + 1));
    for (std::int64_t index = first; index <= last; ++index) {
        const std::int64_t time = sequence_timecode::ms_from_frame_index(index, num, den);
        if (double(time) >= start_ms - 1.0 && double(time) <= end_ms + 1.0) ruler.frames.emplace_back(index, time);
    }
    return ruler;
}

RulerTickSeries ruler_tick_series(double visible_start, double visible_end, double pixel_width,
                                  std::int64_t fps_num, std::int64_t fps_den,
                                  const std::function<double(double)> &x_for_ms) {
    RulerTickSeries series;
    const double span = std::max(1.0, visible_end - visible_start);
    series.frame_ruler = visible_frame_ruler(visible_start, visible_end, pixel_width, fps_num, fps_den);
    series.major_ms = nice_timeline_tick_ms(span, pixel_width);
    series.minor_ms = minor_timeline_tick_ms(series.major_ms);
    if (const std::optional<FrameRuler> &ruler = series.frame_ruler) {
        for (const auto &[index, time] : ruler->frames) {
            if (ruler->major_step > 1 && index % ruler->major_step == 0) {
                series.grid.emplace_back(x_for_ms(double(time)), true);
            } else if (ruler->minor_step > 1 && index % ruler->minor_step == 0) {
                series.grid.emplace_back(x_for_ms(double(time)), false);
            }
        }
        return series;
    }
    const std::int64_t minor = series.minor_ms;
    for (std::int64_t t = std::int64_t(std::floor(visible_start / double(minor))) * minor;
         double(t) <= visible_end + double(minor); t += minor) {
        if (double(t) < visible_start) continue;
        series.grid.emplace_back(x_for_ms(double(t)), t % series.major_ms == 0);
    }
    return series;
}

}  // namespace velmora::timeline
