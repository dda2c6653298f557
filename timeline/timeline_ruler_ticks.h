#pragma once
// The tick series of the timeline's rulers and grid: which time interval
// gets a labelled major tick and which a minor one for a visible span over
// a pixel width, and, when single frames are wide enough, the frame ruler
// that lists every frame in view.
//
// Plain functions of their arguments: the timeline widget's painting, its
// grid and the sticky ruler header call them with their own content width,
// so the rows and the ruler above them always agree.  Frame majors and
// minors count from frame 0 of the sequence, not from the visible start, so
// they stay put while the view pans.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::timeline {

// Default pixels a major step aims at.
constexpr double RULER_TARGET_PX = 112.0;
// Default narrowest frame (px) the frame ruler draws.
constexpr double FRAME_RULER_MIN_PX_PER_FRAME = 4.5;

// The major tick interval (whole ms) for `span_ms` shown over `pixel_width`:
// the first value of 1, 2, 5 ... 10000 ms, 15 s, 30 s, 1, 2, 5, 10, 20,
// 30 min, 1, 2, 5 h that is at least span × max(48, target) / width (at
// least 1 ms); 5 h above that.
std::int64_t nice_timeline_tick_ms(double span_ms, double pixel_width, double target_px = RULER_TARGET_PX);

// The minor interval of a major one: a fifth when the major divides by 5,
// else a half, at least 1 ms.
std::int64_t minor_timeline_tick_ms(std::int64_t major_ms);

// The first of 1, 2, 5, 10 times the raw step's power of ten that is at
// least the raw step (raised to 1 first): 1.2 -> 2, 3.35 -> 5, 11 -> 20.
std::int64_t nice_frame_step(double raw_frames);

// One frame of the frame ruler: its index from frame 0 and its start time
// (whole ms, halves up).
struct RulerFrame {
    std::int64_t index = 0;
    std::int64_t ms = 0;

    bool operator==(const RulerFrame &) const = default;
};

struct FrameRuler {
    std::vector<RulerFrame> frames;  // in time order, within start - 1 .. end + 1 ms
    std::int64_t major_step = 1;     // frames between labelled ticks
    std::int64_t minor_step = 1;     // frames between minor ticks
};

// The frame ruler of a visible span at a sequence rate, or none when a
// frame is narrower than max(2, `min_px_per_frame`) or when more frames
// than fit the width would be listed (the millisecond series is used then).
std::optional<FrameRuler> visible_frame_ruler(double start_ms, double end_ms, double pixel_width, std::int64_t fps_num,
                                              std::int64_t fps_den,
                                              double min_px_per_frame = FRAME_RULER_MIN_PX_PER_FRAME,
                                              double target_px = RULER_TARGET_PX);

// The millisecond ticks of a visible span: every multiple t of `minor_ms`
// from the one at or before `start_ms` while t <= end + minor, kept when
// t >= start; paired with whether t is a multiple of `major_ms`.
std::vector<std::pair<std::int64_t, bool>> millisecond_ticks(double start_ms, double end_ms, std::int64_t major_ms,
                                                             std::int64_t minor_ms);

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
