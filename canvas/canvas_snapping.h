#pragma once
// Snapping arithmetic of the Qt Quick canvas: the alignment targets (canvas
// edges and centre, other layers' visible boxes) and the nearest match for
// a move or a resize.  Plain functions over values; the canvas bridge feeds
// them from its layer items.  Every coordinate, size and threshold is in
// canvas pixels; a guide of -1 means none.

#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace velmora::canvas {

// A layer as the snapping sees it: its visible box in canvas pixels
// (position plus visible local box; rotation, flips and perspective aside).
struct SnapLayer {
    QString layer_id;
    bool visible = true;
    double opacity = 1.0;
    QRectF visual;
};

struct AlignmentTargets {
    QList<double> x;         // canvas 0, centre, width, then each layer's left, centre, right
    QList<double> y;
    QList<double> widths;    // peer visible widths
    QList<double> heights;
};

// Targets from the canvas and every visible layer (opacity above 0.005,
// locked ones included) outside `excluded`, in the given order.
AlignmentTargets alignment_targets(double canvas_width, double canvas_height, const QList<SnapLayer> &layers,
                                   const QSet<QString> &excluded);

// One axis of a move: the first (candidate, target) pair, candidates in
// order and targets in order, with the smallest distance within threshold.
struct AxisSnap {
    double correction = 0.0;
    double guide = -1.0;
};
AxisSnap snap_axis(const QList<double> &candidates, const QList<double> &targets, double threshold);

// A proposed size for one axis of a resize.
struct SizeProposal {
    double distance = 0.0;
    bool x_axis = true;
    double size = 0.0;
    double guide = -1.0;
};

// Resizing with the visible top-left fixed at (anchor_x, anchor_y): edges
// and centres on targets, then peer sizes.  Sizes below 20 are not proposed.
std::vector<SizeProposal> edge_size_proposals(const AlignmentTargets &targets, double anchor_x, double anchor_y,
                                              double width, double height, bool use_x, bool use_y);
// Resizing about a pivot (fractions of the visible box) that stays at
// (anchor_x, anchor_y): left edge, centre and right edge on targets, then
// peer sizes.
std::vector<SizeProposal> pivot_size_proposals(const AlignmentTargets &targets, double anchor_x, double anchor_y,
                                               double width, double height, double pivot_x, double pivot_y,
                                               bool use_x, bool use_y);
// The nearest proposal within threshold; ties go to the earliest.
std::optional<SizeProposal> nearest_proposal(const std::vector<SizeProposal> &proposals, double threshold);

// Which axes take part for a dominant axis text ("x", "y", anything else: both).
std::pair<bool, bool> snap_axes(const QString &dominant_axis);

}  // namespace velmora::canvas
