#pragma once
// Pointer decisions of the timeline that need no window: which part of which
// clip a point hits (with the tie-breaks that favour the selection), the
// fade handle winner, the track header buttons, export range handles, the
// snapping of a pointer time to clip edges and the playhead, and the blank
// gap at a time.
//
// The widget gathers the candidates (through the clip index and its
// geometry) and asks these functions to decide.

#include "timeline/timeline_records.h"

#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::timeline {

constexpr double SNAP_RADIUS_PX = 6.0;
constexpr double PRECISION_SNAP_RADIUS_PX = 14.0;
constexpr double HANDLE_TOLERANCE_PX = 7.0;

enum class ClipHitMode { Start, End, Move };
QString clip_hit_mode_name(ClipHitMode mode);

struct ClipHit {
    ClipPtr clip;
    ClipHitMode mode = ClipHitMode::Move;
};

// The clip part under pointer x among a row's candidates (row order, the last
// painted on top), given each clip's start and end x.  Edges reach
// `tolerance_px` either side; edges of the primary selected clip win first,
// then edges of any selected clip, then any hit on a selected clip, then the
// topmost clip.
std::optional<ClipHit> pick_clip_hit(const std::vector<ClipPtr> &candidates, double pointer_x,
                                     const std::function<double(std::int64_t)> &x_for_ms,
                                     const QSet<QString> &selected_ids, const std::optional<QString> &primary_id,
                                     double tolerance_px = HANDLE_TOLERANCE_PX);

enum class FadeEdge { In, Out };
struct FadeHandleHit {
    ClipPtr clip;
    FadeEdge edge = FadeEdge::In;
    bool audio = false;  // channel: audio, else visual
    double distance = 0.0;
    int paint_rank = 0;  // 0 for the clip painted on top
};
// The winning fade handle: smallest (distance, paint rank) among hits on the
// primary selected clip, else on any selected clip, else all; remaining ties
// go to the first found.
std::optional<FadeHandleHit> pick_fade_handle(const std::vector<FadeHandleHit> &hits,
                                              const QSet<QString> &selected_ids,
                                              const std::optional<QString> &primary_id);

// Command of the track header button at (x, y within the row): "video",
// "audio", "lock" or "target", or none (also in the gaps between buttons).
std::optional<QString> header_action_for(const TimelineTrack &track, double x, double local_y, int row_height);

// Nearest export range handle within tolerance among the visible range ends:
// (range index, "start" or "end"); the earlier wins on equal distance.
std::optional<std::pair<int, QString>> find_range_handle(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges,
                                                         double x, std::pair<double, double> visible,
                                                         const std::function<double(double)> &x_for_ms,
                                                         double tolerance_px = HANDLE_TOLERANCE_PX);

// {0, duration} plus every clip's start and end on every track (locked ones
// too), without the excluded clips, sorted without repeats.
std::vector<std::int64_t> clip_edge_candidates(const std::vector<TrackPtr> &tracks, std::int64_t duration_ms,
                                               const QSet<QString> &excluded_ids = {});

struct SnapModifiers {
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
};
struct SnapResult {
    std::int64_t time_ms = 0;
    std::optional<std::int64_t> guide_ms;
};
struct SnapContext {
    std::int64_t duration_ms = 0;
    std::int64_t position_ms = 0;
    bool snap_enabled = true;
    std::int64_t threshold_ms = 1;            // for the normal radius
    std::int64_t precision_threshold_ms = 1;  // for the precision radius
};
// Snaps a pointer time to clip edges (and, with Ctrl or Shift, the playhead
// too, with a wider radius, even with snapping off).  Alt disables snapping.
SnapResult snap_pointer_time(double value_ms, const SnapModifiers &modifiers, const SnapContext &context,
                             const std::vector<TrackPtr> &tracks, const QSet<QString> &excluded_ids = {});

// The blank gap around a time on one row (or all rows when `row` is out of
// range): (left, right), or none when the time lies on a clip or no gap exists.
std::optional<std::pair<std::int64_t, std::int64_t>> gap_interval_at(const std::vector<TrackPtr> &tracks,
                                                                     double value_ms, int row,
                                                                     std::int64_t duration_ms);

}  // namespace velmora::timeline
