/*
 * Maps times to x positions for the horizontal view and y positions to track rows for the vertical
 * one. The viewport caches nothing: its conversions start from the visible bounds, derived anew
 * from the current zoom, centre and widths. The row layout does cache, so rebuild has to run after
 * a change of heights or top before its queries are right. Zoom helpers pick entries from the
 * fixed step list.
 */
#include "timeline/timeline_geometry.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

double TimelineViewport::usable_width() const { return std::max(1.0, widget_width - header_width - RIGHT_MARGIN_PX); }

std::pair<double, double> TimelineViewport::visible_bounds() const {
    if (duration_ms <= 0) return {0.0, 1.0};
    const double duration = double(duration_ms);
    if (zoom_factor <= 1.0) return {0.0, duration};
    const double span = std::max(1.0, duration / zoom_factor);
    double start = view_center_ms - span / 2.0;
    double end = view_center_ms + span / 2.0;
    // A span that crosses an edge is moved, not cut, so its width still matches the zoom. For
    // 10000 ms at zoom 4 and centre 500, -750..1750 becomes 0..2500.
    if (start < 0.0) {
        end += -start;
        start = 0.0;
    }
    if (end > duration) {
        start -= end - duration;
        end = duration;
    }
    return {std::max(0.0, start), std::max(1.0, end)};
}

double TimelineViewport::clamped_center(double center) const {
    const double duration = double(duration_ms);
    if (duration_ms <= 0 || zoom_factor <= 1.0) return duration / 2.0;
    const double half = duration / zoom_factor / 2.0;
    // For 10000 ms at zoom 4 the centre may lie in 1250..8750. The inner max keeps the upper bound
    // from falling below the lower one.
    return std::clamp(center, half, std::max(half, duration - half));
}

double TimelineViewport::x_for_ms(double ms) const {
    const auto [vs, ve] = visible_bounds();
    return header_width + usable_width() * (ms - vs) / std::max(1.0, ve - vs);
}

std::int64_t TimelineViewport::ms_for_x(double x, bool clip_drag) const {
    const auto [vs, ve] = visible_bounds();
    // During a clip drag the result can exceed the sequence duration, because the ratio may pass 1
    // and the time is not limited afterwards.
    const double ratio = std::clamp((x - header_width) / usable_width(), 0.0, clip_drag ? CLIP_DRAG_OVERSHOOT : 1.0);
    return round_half_even_int(vs + (ve - vs) * ratio);
}

std::int64_t TimelineViewport::snap_threshold_ms(double pixel_radius) const {
    const auto [vs, ve] = visible_bounds();
    // With 10000 ms across 1000 px, a radius of 8 px gives 80 ms.
    return std::max<std::int64_t>(1, round_half_even_int((ve - vs) * std::max(1.0, pixel_radius) / usable_width()));
}

double TimelineViewport::center_after_zoom(double anchor_ms, double new_zoom) const {
    const auto [ps, pe] = visible_bounds();
    // The anchor's fraction of the old span is reproduced in the new one. Anchor 2000 in 0..10000
    // is 0.2; at zoom 4 the span is 2500 and the centre 2750, so the view starts at 1500 and the
    // anchor is again 0.2 along.
    const double relative = (pe - ps) > 0.0 ? (anchor_ms - ps) / (pe - ps) : 0.5;
    const double new_span = duration_ms == 0 ? 1.0 : double(duration_ms) / new_zoom;
    return anchor_ms + (0.5 - relative) * new_span;
}

int nearest_zoom_step(double zoom_factor) {
    int best = 0;
    for (int i = 1; i < int(ZOOM_STEPS.size()); ++i) {
        if (std::fabs(ZOOM_STEPS[std::size_t(i)] - zoom_factor) < std::fabs(ZOOM_STEPS[std::size_t(best)] - zoom_factor)) best = i;
    }
    return best;
}

double zoom_step_factor(double zoom_factor, int direction) {
    // A factor between steps moves from its nearest step: 3.0 counts as 2.0, so one step up gives
    // 4.0.
    int index = nearest_zoom_step(zoom_factor);
    index += direction > 0 ? 1 : (direction < 0 ? -1 : 0);
    index = std::clamp(index, 0, int(ZOOM_STEPS.size()) - 1);
    return ZOOM_STEPS[std::size_t(index)];
}

int clamp_track_height(std::int64_t height_px) {
    // Limited in 64 bits first, so the narrowing to int cannot overflow.
    return int(std::clamp<std::int64_t>(height_px, MIN_TRACK_HEIGHT_PX, MAX_TRACK_HEIGHT_PX));
}

// Heights 60 and 80 from top 68 give tops 68 and 130 and bottom 212. The tops come out ascending
// for non-negative heights, which the binary search in row_at relies on.
void TrackRowLayout::rebuild(const std::vector<int> &heights, double timeline_top) {
    heights_ = heights;
    timeline_top_ = timeline_top;
    tops_.clear();
    tops_.reserve(heights.size());
    double top = timeline_top;
    for (int h : heights) {
        tops_.push_back(top);
        top += double(h + TRACK_GAP_PX);
    }
    bottom_ = top;
}

double TrackRowLayout::row_top(int row) const {
    const int clamped = std::clamp(row, 0, row_count());
    if (clamped < int(tops_.size())) return tops_[std::size_t(clamped)];
    return bottom_;
}

int TrackRowLayout::row_height(int row, int default_height) const {
    if (row < 0 || row >= row_count()) return default_height;
    return heights_[std::size_t(row)];
}

int TrackRowLayout::row_at(double y) const {
    if (y < timeline_top_ || tops_.empty()) return -1;
    // Finds the first top below the pointer; the row before it is the candidate. A y exactly on a
    // top belongs to the row that starts there.
    const auto it = std::upper_bound(tops_.begin(), tops_.end(), y);
    const int candidate = int(it - tops_.begin()) - 1;
    if (candidate < 0 || candidate >= row_count()) return -1;
    if (y < tops_[std::size_t(candidate)] + double(heights_[std::size_t(candidate)] + TRACK_GAP_PX)) return candidate;
    return -1;
}

int TrackRowLayout::boundary_row_at(double y, double tolerance) const {
    for (int row = 0; row < row_count(); ++row) {
        const double bottom = tops_[std::size_t(row)] + double(heights_[std::size_t(row)]);
        if (std::fabs(y - bottom) <= tolerance) return row;
    }
    return -1;
}

std::pair<int, int> TrackRowLayout::row_range_for_span(double top, double bottom) const {
    const int count = row_count();
    if (count == 0) return {0, -1};
    int first = row_at(top);
    int last = row_at(bottom);
    // A -1 does not tell on which side the rows were missed, so the edges are compared with the
    // top and bottom of the layout.
    if (first == -1) {
        if (top >= bottom_) return {0, -1};
        if (bottom >= timeline_top_) first = 0;
    }
    if (last == -1) last = bottom >= bottom_ ? count - 1 : first;
    // In a layout of five rows, a span over rows 2 and 3 gives 1..4; at the first or last row the
    // widening stops.
    first = std::max(0, first - 1);
    last = std::min(count - 1, last + 1);
    return {first, last};
}

int TrackRowLayout::minimum_height() const { return int(std::ceil(std::max(220.0, bottom_ + 42.0))); }

}  // namespace velmora::timeline
