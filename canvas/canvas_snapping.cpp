/*
 * Turns layer boxes into guide lines and peer sizes, then searches them for the closest match to
 * what a drag yields. For a move, snap_axis picks the match directly; for a resize, one of the two
 * proposal builders lists sizes and nearest_proposal picks from them. The builders apply no
 * threshold, so their lists can hold far-off entries until nearest_proposal drops them. List order
 * matters throughout, because equal distances go to the earlier entry and canvas lines precede
 * layer lines.
 */
#include "canvas/canvas_snapping.h"

#include <algorithm>
#include <cmath>

namespace velmora::canvas {

AlignmentTargets alignment_targets(double canvas_width, double canvas_height, const QList<SnapLayer> &layers,
                                   const QSet<QString> &excluded) {
    AlignmentTargets targets;
    targets.x = {0.0, canvas_width / 2.0, canvas_width};
    targets.y = {0.0, canvas_height / 2.0, canvas_height};
    for (const SnapLayer &layer : layers) {
        if (excluded.contains(layer.layer_id) || !layer.visible || layer.opacity <= 0.005) continue;
        const QRectF &box = layer.visual;
        targets.x << box.left() << box.left() + box.width() / 2.0 << box.left() + box.width();
        targets.y << box.top() << box.top() + box.height() / 2.0 << box.top() + box.height();
        // Only layers feed the peer sizes; the canvas takes part in a resize through its edge and
        // centre lines.
        targets.widths << box.width();
        targets.heights << box.height();
    }
    return targets;
}

AxisSnap snap_axis(const QList<double> &candidates, const QList<double> &targets, double threshold) {
    AxisSnap snap;
    // Starting above the threshold lets a distance exactly equal to it still win. With candidate
    // 98, targets 100 and 96 and threshold 5, both lie 2 away, so the first stays: correction 2,
    // guide 100.
    double best = threshold + 1.0;
    for (double candidate : candidates) {
        for (double target : targets) {
            const double distance = std::fabs(target - candidate);
            if (distance <= threshold && distance < best) {
                best = distance;
                snap.correction = target - candidate;
                snap.guide = target;
            }
        }
    }
    return snap;
}

namespace {

void add_peer_proposals(std::vector<SizeProposal> &out, const QList<double> &peers, double size, bool x_axis,
                        double guide_origin, double guide_factor) {
    for (double peer : peers) {
        if (peer < 20.0) continue;
        // The guide marks where the right or bottom edge lands at the peer's size.
        out.push_back({std::fabs(size - peer), x_axis, peer, guide_origin + peer * guide_factor});
    }
}

}  // namespace

std::vector<SizeProposal> edge_size_proposals(const AlignmentTargets &targets, double anchor_x, double anchor_y,
                                              double width, double height, bool use_x, bool use_y) {
    std::vector<SizeProposal> out;
    auto axis = [&](const QList<double> &lines, const QList<double> &peers, double anchor, double size, bool x_axis) {
        for (double t : lines) {
            if (t - anchor >= 20.0) out.push_back({std::fabs(anchor + size - t), x_axis, t - anchor, t});
            if (2.0 * (t - anchor) >= 20.0) out.push_back({std::fabs(anchor + size / 2.0 - t), x_axis, 2.0 * (t - anchor), t});
        }
        add_peer_proposals(out, peers, size, x_axis, anchor, 1.0);
    };
    if (use_x) axis(targets.x, targets.widths, anchor_x, width, true);
    if (use_y) axis(targets.y, targets.heights, anchor_y, height, false);
    return out;
}

std::vector<SizeProposal> pivot_size_proposals(const AlignmentTargets &targets, double anchor_x, double anchor_y,
                                               double width, double height, double pivot_x, double pivot_y,
                                               bool use_x, bool use_y) {
    std::vector<SizeProposal> out;
    auto axis = [&](const QList<double> &lines, const QList<double> &peers, double anchor, double size, double pivot,
                    bool x_axis) {
        const double coefficients[3] = {-pivot, 0.5 - pivot, 1.0 - pivot};
        for (double t : lines) {
            for (double c : coefficients) {
                // A line through the pivot stays put at any size, and dividing by its zero
                // coefficient must be avoided.
                if (std::fabs(c) <= 0.000001) continue;
                // With pivot 0.25 and anchor 100, a right edge on 250 gives 150 / 0.75 = 200. A
                // target on the wrong side of the pivot gives a negative size, which the minimum
                // rejects.
                const double proposed = (t - anchor) / c;
                if (proposed >= 20.0) out.push_back({std::fabs(anchor + size * c - t), x_axis, proposed, t});
            }
        }
        add_peer_proposals(out, peers, size, x_axis, anchor, 1.0 - pivot);
    };
    if (use_x) axis(targets.x, targets.widths, anchor_x, width, std::clamp(pivot_x, 0.0, 1.0), true);
    if (use_y) axis(targets.y, targets.heights, anchor_y, height, std::clamp(pivot_y, 0.0, 1.0), false);
    return out;
}

// Both axes compete for one result, so x_axis tells the caller which size to change.
std::optional<SizeProposal> nearest_proposal(const std::vector<SizeProposal> &proposals, double threshold) {
    std::optional<SizeProposal> best;
    for (const SizeProposal &proposal : proposals) {
        if (proposal.distance > threshold) continue;
        if (!best || proposal.distance < best->distance) best = proposal;
    }
    return best;
}

std::pair<bool, bool> snap_axes(const QString &dominant_axis) {
    const QString axis = dominant_axis.toLower();
    // Each axis is dropped only when the other is named, so empty or unknown text keeps both.
    return {axis != QStringLiteral("y"), axis != QStringLiteral("x")};
}

}  // namespace velmora::canvas
