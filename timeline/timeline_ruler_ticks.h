#pragma once
// Tick series of the timeline's time axis, shared by the rows' grid, the
// embedded ruler and the sticky ruler header above the scroll area.
//
// Wide views tick on a millisecond series (1-2-5 up to 10 s, then 15 s,
// 30 s, minutes and hours); once single frames are at least 4.5 px wide the
// axis ticks on frames instead, counted from frame 0 of the sequence so the
// ticks stay put while the view pans.  Everything here is plain arithmetic
// on its arguments.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::timeline {

constexpr double RULER_TARGET_TICK_PX = 112.0;
constexpr double RULER_MIN_FRAME_PX = 4.5;

// The major tick interval in whole ms: the first value of the series that is
// at least span × max(48, target) / width; 5 h at most.
std::int64_t nice_timeline_tick_ms(double span_ms, double pixel_width, double target_px = RULER_TARGET_TICK_PX);
// The minor interval of a major one: a fifth when divisible by 5, else a
// half, at least 1 ms.
std::int64_t minor_timeline_tick_ms(std::int64_t major_ms);
// Whole frames on a 1-2-5 series, at least `raw` and at least 1.
std::int64_t nice_frame_step(double raw);

// The frames of a view wide enough to draw one by one.
struct FrameRuler {
    std::vector<std::pair<std::int64_t, std::int64_t>> frames;  // (frame index, ms), ascending
    std::int64_t major_step = 1;                                  // frames
    std::int64_t minor_step = 1;                                  // frames
};
// The frame ruler of start..end ms shown in `pixel_width` px at the rate
// fps_num / fps_den, or none when frames are narrower than
// max(2, min_frame_px) px or too many to list.
std::optional<FrameRuler> visible_frame_ruler(double start_ms, double end_ms, double pixel_width,
                                              std::int64_t fps_num, std::int64_t fps_den,
                                              double min_frame_px = RULER_MIN_FRAME_PX,
                                              double target_px = RULER_TARGET_TICK_PX);

// (x, major) pairs in ascending x.
using RulerTicks = std::vector<std::pair<double, bool>>;

// Everything one view's axis needs, computed once per paint.
struct RulerTickSeries {
    std::optional<FrameRuler> frame_ruler;
    std::int64_t major_ms = 1;
    std::int64_t minor_ms = 1;
    // Grid lines: with a frame ruler the frames on a major step (when above
    // 1) or else on a minor step (when above 1), other frames none; without
    // one every minor time in the view, major on multiples of major_ms.
    RulerTicks grid;
};

// The tick series of the view visible_start..visible_end shown in
// `pixel_width` px; `x_for_ms` places a time on screen.
RulerTickSeries ruler_tick_series(double visible_start, double visible_end, double pixel_width,
                                  std::int64_t fps_num, std::int64_t fps_den,
                                  const std::function<double(double)> &x_for_ms);

}  // namespace velmora::timeline
