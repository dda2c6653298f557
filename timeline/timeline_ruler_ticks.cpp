/*
 * Works out which times or frames get major and minor marks for a visible span over a pixel width.
 * ruler_tick_series() ties the steps together: it first asks visible_frame_ruler() whether single
 * frames are wide enough, and only when it gets none does it fill the grid from
 * millisecond_ticks(). Both paths pick a "nice" major step from a raw pixel target and derive the
 * minor step from it. The functions keep no state, so the same arguments give the same ticks.
 */
#include "timeline/timeline_ruler_ticks.h"

#include "core/sequence_timecode.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velmora::timeline {

namespace {

// 1-2-5 up to 10 s, then the steps a clock reader expects (15 s and 30 s
// rather than 20 s and 50 s), up to 5 h.
constexpr std::array<std::int64_t, 24> TICK_SERIES_MS = {
    1,     2,     5,     10,     20,     50,     100,    200,     500,     1000,    2000,    5000,
    10000, 15000, 30000, 60000, 120000, 300000, 600000, 1200000, 1800000, 3600000, 7200000, 18000000};

}  // namespace

// 60000 ms over 1200 px at the default target gives raw = 60000 * 112 / 1200 = 5600, so the step
// is 10000 ms. A width below 1 px counts as 1, which keeps the division defined.
std::int64_t nice_timeline_tick_ms(double span_ms, double pixel_width, double target_px) {
    const double raw = std::max(1.0, span_ms * std::max(48.0, target_px) / std::max(1.0, pixel_width));
    for (const std::int64_t step : TICK_SERIES_MS) {
        if (double(step) >= raw) return step;
    }
    return TICK_SERIES_MS.back();
}

// 15000 gives 3000 and 2 gives 1; for 1 the integer half is 0 and is raised to 1, so callers can
// divide by the result.
std::int64_t minor_timeline_tick_ms(std::int64_t major_ms) {
    const std::int64_t minor = major_ms % 5 == 0 ? major_ms / 5 : major_ms / 2;
    return std::max<std::int64_t>(1, minor);
}

std::int64_t nice_frame_step(double raw_frames) {
    // NaN and infinity become 1 here, before log10() and the integer casts below would have to
    // deal with them.
    const double raw = std::isfinite(raw_frames) ? std::max(1.0, raw_frames) : 1.0;
    // The power of ten at or below raw: for 11 it is 10, and the loop then tries 10 and 20 and
    // returns 20.
    const double e = std::pow(10.0, std::max(0.0, std::floor(std::log10(raw))));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * e >= raw) return std::max<std::int64_t>(1, std::int64_t(factor * e));
    }
    return std::max<std::int64_t>(1, std::int64_t(10.0 * e));
}

std::optional<FrameRuler> visible_frame_ruler(double start_ms, double end_ms, double pixel_width, std::int64_t fps_num,
                                              std::int64_t fps_den, double min_px_per_frame, double target_px) {
    const double span = std::max(1.0, end_ms - start_ms);
    const double width = std::max(1.0, pixel_width);
    const std::int64_t num = std::max<std::int64_t>(1, fps_num);
    const std::int64_t den = std::max<std::int64_t>(1, fps_den);
    // Milliseconds per frame; at 30000/1001 this is about 33.37.
    const double frame_ms = 1000.0 * double(den) / double(num);
    const double px_per_frame = width * frame_ms / span;
    const double threshold = std::max(2.0, min_px_per_frame);
    // Written as a negated >= so that a NaN width per frame also yields no ruler.
    if (!(px_per_frame >= threshold)) return std::nullopt;

    const double frames_per_ms = double(num) / (1000.0 * double(den));
    // One spare frame is taken on each side because frame times are whole milliseconds; the test
    // in the loop drops those out of view. Clamping to 0 keeps frames before the sequence start
    // out.
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t(std::floor(start_ms * frames_per_ms)) - 1);
    const std::int64_t last = std::max(first, std::int64_t(std::ceil(end_ms * frames_per_ms)) + 1);
    // Bounds the list before it is filled: 900 px at a threshold of 4.5 allows 210 frames.
    const std::int64_t room = std::max<std::int64_t>(8, std::int64_t(width / threshold) + 10);
    if (last - first + 1 > room) return std::nullopt;

    FrameRuler ruler;
    // At 30 fps, 2000 ms over 1200 px makes a frame 20 px wide; 112 / 20 = 5.6 gives a major step
    // of 10 and a minor step of 2.
    ruler.major_step = nice_frame_step(target_px / std::max(threshold, px_per_frame));
    if (ruler.major_step % 5 == 0) ruler.minor_step = ruler.major_step / 5;
    else if (ruler.major_step % 2 == 0) ruler.minor_step = ruler.major_step / 2;
    else ruler.minor_step = 1;
    ruler.minor_step = std::max<std::int64_t>(1, ruler.minor_step);
    for (std::int64_t index = first; index <= last; ++index) {
        const std::int64_t ms = sequence_timecode::ms_from_frame_index(index, num, den);
        if (start_ms - 1.0 <= double(ms) && double(ms) <= end_ms + 1.0) ruler.frames.push_back({index, ms});
    }
    return ruler;
}

std::vector<std::pair<std::int64_t, bool>> millisecond_ticks(double start_ms, double end_ms, std::int64_t major_ms,
                                                             std::int64_t minor_ms) {
    const std::int64_t minor = std::max<std::int64_t>(1, minor_ms);
    const std::int64_t major = std::max<std::int64_t>(1, major_ms);
    std::vector<std::pair<std::int64_t, bool>> ticks;
    // floor() rather than a plain cast keeps the first multiple at or before a negative start too.
    // With start 1030 and minor 200 the loop begins at 1000, which the test below drops, so 1200
    // is the first tick.
    for (auto t = std::int64_t(std::floor(start_ms / double(minor))) * minor; double(t) <= end_ms + double(minor);
         t += minor) {
        if (double(t) >= start_ms) ticks.emplace_back(t, t % major == 0);
    }
    return ticks;
}

RulerTickSeries ruler_tick_series(double visible_start, double visible_end, double pixel_width,
                                  std::int64_t fps_num, std::int64_t fps_den,
                                  const std::function<double(double)> &x_for_ms) {
    RulerTickSeries series;
    const double span = std::max(1.0, visible_end - visible_start);
    series.frame_ruler = visible_frame_ruler(visible_start, visible_end, pixel_width, fps_num, fps_den);
    // The millisecond steps are filled in even when a frame ruler exists and the grid does not use
    // them.
    series.major_ms = nice_timeline_tick_ms(span, pixel_width);
    series.minor_ms = minor_timeline_tick_ms(series.major_ms);
    if (const std::optional<FrameRuler> &ruler = series.frame_ruler) {
        for (const RulerFrame &frame : ruler->frames) {
            // Majors are tested first, since a frame on a major step is also on a minor one. A
            // step of 1 draws no lines, as otherwise each frame would get one.
            if (ruler->major_step > 1 && frame.index % ruler->major_step == 0) {
                series.grid.emplace_back(x_for_ms(double(frame.ms)), true);
            } else if (ruler->minor_step > 1 && frame.index % ruler->minor_step == 0) {
                series.grid.emplace_back(x_for_ms(double(frame.ms)), false);
            }
        }
        return series;
    }
    for (const auto &[t, major] : millisecond_ticks(visible_start, visible_end, series.major_ms, series.minor_ms))
        series.grid.emplace_back(x_for_ms(double(t)), major);
    return series;
}

}  // namespace velmora::timeline
