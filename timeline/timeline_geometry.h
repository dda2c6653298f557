#pragma once
// Where things are on the timeline: the visible time span for a zoom and a
// centre, times to x coordinates and back, and the vertical layout of the
// track rows with its cached row tops.
//
// Plain values only; the widget owns one viewport and one row layout and
// routes painting, hit testing and the main window's thumbnail scheduling
// through them, so every caller sees the same geometry.

#include <QRectF>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora::timeline {

// Selectable zoom factors; the last is the zoom limit.
inline constexpr std::array<double, 15> ZOOM_STEPS = {1.0,    2.0,    4.0,    8.0,    16.0,   32.0,    64.0,   128.0,
                                                      256.0,  512.0,  1024.0, 2048.0, 4096.0, 8192.0,  16384.0};
constexpr double MIN_ZOOM_FACTOR = 1.0;
constexpr double MAX_ZOOM_FACTOR = 16384.0;
constexpr double HEADER_WIDTH_PX = 128.0;
constexpr double RIGHT_MARGIN_PX = 10.0;
constexpr int TRACK_GAP_PX = 2;
constexpr int MIN_TRACK_HEIGHT_PX = 48;
constexpr int MAX_TRACK_HEIGHT_PX = 180;
constexpr int MIN_DEFAULT_TRACK_HEIGHT_PX = 56;
constexpr int MAX_DEFAULT_TRACK_HEIGHT_PX = 110;
// While a clip drag runs, a pointer right of the clip area reaches this far
// past the visible end (as a fraction of the usable width).
constexpr double CLIP_DRAG_OVERSHOOT = 1.08;

// The horizontal view: which span of the sequence shows in the clip area.
struct TimelineViewport {
    std::int64_t duration_ms = 0;
    double zoom_factor = 1.0;
    double view_center_ms = 0.0;
    double widget_width = 0.0;
    double header_width = HEADER_WIDTH_PX;

    // max(1, widget width - header - right margin).
    double usable_width() const;
    // (start, end) of the visible span, reals.
    std::pair<double, double> visible_bounds() const;
    // The centre limited so that the visible span lies inside the sequence.
    double clamped_center(double center) const;
    // x of a time; times outside the span map outside the clip area.
    double x_for_ms(double ms) const;
    // Time at x, limited to the visible span (or up to 8 % past its end
    // during a clip drag), rounded halves to even.
    std::int64_t ms_for_x(double x, bool clip_drag = false) const;
    // A pixel radius expressed in ms at the current zoom, at least 1.
    std::int64_t snap_threshold_ms(double pixel_radius) const;
    // Centre that keeps `anchor_ms` at the same x after zooming to `new_zoom`
    // (before clamping).
    double center_after_zoom(double anchor_ms, double new_zoom) const;
};

// Index into ZOOM_STEPS of the step nearest to a factor (ties: the smaller).
int nearest_zoom_step(double zoom_factor);
// The step `direction` entries away from the nearest one, kept in the list.
double zoom_step_factor(double zoom_factor, int direction);

// Per-track height clamped to 48..180 px.
int clamp_track_height(std::int64_t height_px);

// The vertical layout of the rows: row tops cached, searched by bisection.
class TrackRowLayout {
public:
    // Lays out rows of these heights starting at `timeline_top`; each row is
    // followed by a 2 px gap that belongs to it for pointer purposes.
    void rebuild(const std::vector<int> &heights, double timeline_top);

    int row_count() const { return int(heights_.size()); }
    double timeline_top() const { return timeline_top_; }
    // Top of the row; the index is clamped to 0..row count, the row count
    // (or a missing cache entry) gives the bottom of the rows.
    double row_top(int row) const;
    int row_height(int row, int default_height) const;
    // Bottom of the rows: top of the last row + its height + the gap.
    double tracks_bottom() const { return bottom_; }
    // Row under y (its gap included), or -1.
    int row_at(double y) const;
    // First row whose lower edge (above its gap) lies within tolerance of y, or -1.
    int boundary_row_at(double y, double tolerance = 2.5) const;
    // Rows a rectangle from top to bottom touches, widened by one row each
    // way; empty (first > last) when none.
    std::pair<int, int> row_range_for_span(double top, double bottom) const;
    // max(220, bottom + 42), rounded up.
    int minimum_height() const;

private:
    std::vector<int> heights_;
    std::vector<double> tops_;
    double timeline_top_ = 68.0;
    double bottom_ = 68.0;
};

}  // namespace velmora::timeline
