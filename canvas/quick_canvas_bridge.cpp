/*
 * Carries pointer gestures from the Qt Quick scene to the program, and canvas state back to the
 * scene. Setters store a value and emit its notify signal; the scene's slots work out snapped
 * boxes, preview them on the layer items or hand out finished edits as signals. Geometry, rotation
 * and anchor commits first pass _layer_interactive, then update the model row, then emit. A group
 * drag runs over shared state: beginGroupTransform records start boxes and an origin,
 * previewGroupGeometry maps each step from them, and commitGroupGeometry sends out the latest
 * boxes. Zoom, pan and window size meet in _clamp_view_pan.
 */
#include "canvas/quick_canvas_bridge.h"

#include "canvas/quick_canvas_host.h"
#include "canvas/transform_layer_item.h"
#include "canvas/video_frame_relay.h"
#include "core/numeric.h"

#include <QMediaPlayer>
#include <QSet>
#include <QVideoSink>

#include <algorithm>
#include <cmath>

namespace velmora::canvas {
namespace {

// Builds the answer for snapping turned off: both values go back as they came and the guides read
// -1, so the scene finds the same keys as in a snapped result.
QVariantMap snap_result(const QString &first, double a, const QString &second, double b) {
    return {{first, a}, {second, b}, {QStringLiteral("guideX"), -1.0}, {QStringLiteral("guideY"), -1.0}};
}

}  // namespace

QuickCanvasBridge::QuickCanvasBridge(QuickLayerModel *model, QuickCanvasHost *owner, QObject *parent)
    : QObject(parent), model_(model), _owner(owner) {}

// ---- canvas operations -------------------------------------------------------------

void QuickCanvasBridge::set_container(QWindow *container) { _container = container; }

void QuickCanvasBridge::set_canvas(double width, double height, const QString &color) {
    const int w = std::max(16, int(round_half_even_int(width)));
    const int h = std::max(16, int(round_half_even_int(height)));
    // The early return needs the diff switch as well as equal values. With the switch off, an
    // unchanged canvas still emits canvasChanged.
    if (qml_diff_sync_enabled() && w == _canvas_width && h == _canvas_height && color == _background) return;
    _canvas_width = w;
    _canvas_height = h;
    _background = color;
    Q_EMIT canvasChanged();
}

void QuickCanvasBridge::set_guides(std::optional<double> x, std::optional<double> y) {
    // Two empty optionals compare equal, so hiding guides that are already hidden emits nothing
    // while the diff switch is on.
    if (qml_diff_sync_enabled() && x == _guide_x && y == _guide_y) return;
    _guide_x = x;
    _guide_y = y;
    Q_EMIT guidesChanged();
}

void QuickCanvasBridge::set_playback(bool active) {
    if (active == _playback) return;
    _playback = active;
    Q_EMIT playbackChanged();
}

void QuickCanvasBridge::set_freeze_source(const QString &source, bool visible) {
    const bool shown = visible && !source.isEmpty();
    // Compares the effective visibility, not the requested one: asking to show an empty source
    // counts as hidden and emits nothing if that is already the state.
    if (source == _freeze_source && shown == _freeze_visible) return;
    _freeze_source = source;
    _freeze_visible = shown;
    Q_EMIT freezeChanged();
}

void QuickCanvasBridge::set_perspective_editing_available(bool available) {
    if (available == _perspective_editing_available) return;
    _perspective_editing_available = available;
    Q_EMIT perspectiveEditingChanged();
}

// Filters on the layer items rather than the model rows. The primary id is stored as given, even
// if that layer was filtered out, and the bounds are worked out for a single remaining member too,
// although the group is then inactive.
void QuickCanvasBridge::set_group_selection(const QStringList &layer_ids, const QString &primary_id) {
    _group_ids.clear();
    _group_start.clear();
    if (_owner) {
        for (const QString &id : layer_ids) {
            // _group_start doubles as the set of ids already taken. Without this test an id listed
            // twice would count as two members and make a group out of one layer.
            if (id.isEmpty() || _group_start.contains(id)) continue;
            TransformLayerItem *item = _owner->layer_item(id);
            if (!item || item->is_locked() || !item->is_visible() || item->opacity() <= 0.005) continue;
            _group_ids << id;
            _group_start.insert(id, item->geometry_values());
        }
    }
    _group_primary_id = primary_id;
    _group_active = _group_ids.size() > 1;
    // The live boxes must be filled before the bounds are updated, because _update_group_bounds
    // reads _group_current and not _group_start.
    _group_current = _group_start;
    _update_group_bounds(true);
}

// Takes the union of the live member boxes as the group box. With update_origin that box also
// becomes the reference from which previewGroupGeometry scales, so it must be set together with
// _group_start. Emits groupChanged on every call, also for an empty group.
void QuickCanvasBridge::_update_group_bounds(bool update_origin) {
    if (_group_current.isEmpty()) {
        _group_x = _group_y = _group_width = _group_height = 0.0;
        if (update_origin) _group_origin = QRectF();
    } else {
        double left = 0, top = 0, right = 0, bottom = 0;
        // The first box found seeds the extremes. Starting from the zeros instead would stretch
        // the union to the canvas corner: boxes spanning x 100..200 and 150..300 must give left
        // 100 and width 200, not left 0 and width 300.
        bool first = true;
        for (const QString &id : std::as_const(_group_ids)) {
            const auto found = _group_current.constFind(id);
            if (found == _group_current.constEnd()) continue;
            const QRectF &box = found.value();
            left = first ? box.left() : std::min(left, box.left());
            top = first ? box.top() : std::min(top, box.top());
            right = first ? box.right() : std::max(right, box.right());
            bottom = first ? box.bottom() : std::max(bottom, box.bottom());
            first = false;
        }
        _group_x = left;
        _group_y = top;
        // A side of at least 1 keeps the origin usable as a divisor when previewGroupGeometry
        // turns a snapped size into a scale.
        _group_width = std::max(1.0, right - left);
        _group_height = std::max(1.0, bottom - top);
        if (update_origin) _group_origin = QRectF(_group_x, _group_y, _group_width, _group_height);
    }
    Q_EMIT groupChanged();
}

bool QuickCanvasBridge::_snapping_on() const { return !_owner || _owner->snap_enabled(); }

// Collects the visible box of each layer item in canvas pixels for the snap queries. The excluded
// ids are handed on to alignment_targets, not filtered here; callers pass the dragged layers so
// that these do not act as their own targets.
AlignmentTargets QuickCanvasBridge::_alignment_targets(const QSet<QString> &excluded) const {
    QList<SnapLayer> layers;
    if (_owner) {
        for (TransformLayerItem *item : _owner->layer_items()) {
            // The visible part is relative to the layer's full box, so it is shifted by that box's
            // corner: a local rect at (10, 5) in a box at (100, 50) lands at (110, 55).
            const QRectF local = item->visible_local_rect();
            const QRectF box = item->geometry_values();
            layers.append({item->layer_id, item->is_visible(), item->opacity(), local.translated(box.topLeft())});
        }
    }
    return alignment_targets(_canvas_width, _canvas_height, layers, excluded);
}

bool QuickCanvasBridge::_layer_interactive(const QString &layer_id) const {
    // model_ is a guarded pointer that turns null once the model is destroyed, so a late call from
    // the scene is refused here instead of reading a dead model.
    if (!model_ || !model_->has_layer(layer_id)) return false;
    if (model_->value(layer_id, QStringLiteral("locked"), false).toBool()) return false;
    if (!model_->value(layer_id, QStringLiteral("layerVisible"), false).toBool()) return false;
    return model_->value(layer_id, QStringLiteral("layerOpacity"), 0.0).toDouble() > 0.005;
}

// ---- view zoom and pan ---------------------------------------------------------------

int QuickCanvasBridge::nearest_zoom_step(double value) {
    int best = 0;
    for (int i = 1; i < VIEW_ZOOM_STEPS.size(); ++i) {
        // The strict comparison keeps the earlier step on a tie: 3.0 is 1.0 away from both 2.0 and
        // 4.0, and 2.0 stays.
        if (std::fabs(VIEW_ZOOM_STEPS[i] - value) < std::fabs(VIEW_ZOOM_STEPS[best] - value)) best = i;
    }
    return best;
}

// Limits the pan to the part of the zoomed canvas that overhangs the viewport. Reads the zoom,
// canvas size and window size as they stand, so call it after changing the zoom. Without a window
// the pan is left as it is.
void QuickCanvasBridge::_clamp_view_pan() {
    if (!_container) return;
    const double viewport_w = std::max(1.0, double(_container->width()) - 12.0);
    const double viewport_h = std::max(1.0, double(_container->height()) - 12.0);
    // The scale at which the whole canvas fits the viewport; the smaller ratio wins so that
    // neither side sticks out at zoom 1. The lower bounds keep the divisors and the scale above
    // zero.
    const double base = std::max(0.0001, std::min(viewport_w / std::max(1, _canvas_width),
                                                  viewport_h / std::max(1, _canvas_height)));
    // Half the overhang lies on each side of the centre. A 1280x720 canvas in a 1292x732 window
    // has a 1280x720 viewport and base 1, so zoom 2 allows a pan of 640 by 360 either way. The
    // floor of 0 keeps the clamp range below valid when the canvas is smaller than the viewport.
    const double limit_x = std::max(0.0, (_canvas_width * base * _view_zoom - viewport_w) / 2.0);
    const double limit_y = std::max(0.0, (_canvas_height * base * _view_zoom - viewport_h) / 2.0);
    _view_pan_x = std::clamp(_view_pan_x, -limit_x, limit_x);
    _view_pan_y = std::clamp(_view_pan_y, -limit_y, limit_y);
}

void QuickCanvasBridge::setViewZoom(double value) {
    // NaN and infinity fall back to 1.0 before the clamp, which would let NaN through to the step
    // search.
    const double clamped = std::clamp(std::isfinite(value) ? value : 1.0, 0.5, 4.0);
    const double step = VIEW_ZOOM_STEPS[nearest_zoom_step(clamped)];
    const bool changed = std::fabs(step - _view_zoom) > 0.000001;
    _view_zoom = step;
    _clamp_view_pan();
    // Recentres explicitly because _clamp_view_pan does nothing while there is no window, which
    // would leave an old pan in place.
    if (_view_zoom <= 1.0) {
        _view_pan_x = 0.0;
        _view_pan_y = 0.0;
    }
    // Both signals go out after zoom and pan have settled, so handlers read matching values.
    // viewChanged is sent even for an unchanged step, since the clamp may have moved the pan.
    if (changed) Q_EMIT zoomFactorChanged(step);
    Q_EMIT viewChanged();
}

void QuickCanvasBridge::adjustViewZoom(double wheel_delta) {
    int index = nearest_zoom_step(_view_zoom);
    // A delta of exactly 0 counts as a step out. At either end of the list the clamp below holds
    // the index, so 4.0 stays 4.0.
    index += wheel_delta > 0 ? 1 : -1;
    index = std::clamp(index, 0, int(VIEW_ZOOM_STEPS.size()) - 1);
    setViewZoom(VIEW_ZOOM_STEPS[index]);
}

void QuickCanvasBridge::panViewBy(double dx, double dy) {
    if (_view_zoom <= 1.0) return;
    const double old_x = _view_pan_x;
    const double old_y = _view_pan_y;
    _view_pan_x = old_x + dx;
    _view_pan_y = old_y + dy;
    _clamp_view_pan();
    // At the limit the clamp gives back the old pan, and no signal is needed. Moves of 0.01 or
    // less on both axes are undone too, so the stored pan stays equal to what the scene was last
    // told.
    if (std::fabs(_view_pan_x - old_x) <= 0.01 && std::fabs(_view_pan_y - old_y) <= 0.01) {
        _view_pan_x = old_x;
        _view_pan_y = old_y;
        return;
    }
    Q_EMIT viewChanged();
}

void QuickCanvasBridge::resetViewPan() {
    if (std::fabs(_view_pan_x) <= 0.01 && std::fabs(_view_pan_y) <= 0.01) return;
    _view_pan_x = 0.0;
    _view_pan_y = 0.0;
    Q_EMIT viewChanged();
}

// ---- selection and snapping ------------------------------------------------------------

void QuickCanvasBridge::selectLayer(const QString &layer_id, int modifiers) {
    if (!_layer_interactive(layer_id)) return;
    Q_EMIT layer_selected(layer_id, modifiers);
}

// Only reports the request. The group state here stays as it is until set_group_selection is
// called.
void QuickCanvasBridge::clearSelection() { Q_EMIT selection_cleared(); }

// Moves are given for the full box, but the visible part is what snaps; offset_x and offset_y lead
// from one to the other. Each axis is matched on its own, so x and y may snap to different layers.
QVariantMap QuickCanvasBridge::snapMove(const QString &layer_id, double full_x, double full_y, double offset_x,
                                        double offset_y, double visible_w, double visible_h, double threshold,
                                        const QString &axis_lock) {
    if (!_snapping_on()) return snap_result(QStringLiteral("x"), full_x, QStringLiteral("y"), full_y);
    // A negative threshold is treated as 0.
    const double limit = std::max(0.0, threshold);
    const AlignmentTargets targets = _alignment_targets({layer_id});
    const QString lock = axis_lock.toLower();
    AxisSnap x_snap;
    AxisSnap y_snap;
    // A lock on one axis skips the search on the other, which then keeps its default AxisSnap.
    if (lock != QStringLiteral("y")) {
        const double left = full_x + offset_x;
        // Left edge, centre and right edge may each meet a target. With full_x 90, offset_x 10 and
        // visible_w 100, the candidates are 100, 150 and 200.
        x_snap = snap_axis({left, left + visible_w / 2.0, left + visible_w}, targets.x, limit);
    }
    if (lock != QStringLiteral("x")) {
        const double top = full_y + offset_y;
        y_snap = snap_axis({top, top + visible_h / 2.0, top + visible_h}, targets.y, limit);
    }
    // The correction found for the visible part applies unchanged to the full box, because the two
    // differ by a fixed offset: a correction of 3 turns a full_x of 90 into 93.
    return {{QStringLiteral("x"), full_x + x_snap.correction},
            {QStringLiteral("y"), full_y + y_snap.correction},
            {QStringLiteral("guideX"), x_snap.guide},
            {QStringLiteral("guideY"), y_snap.guide}};
}

namespace {

// Applies the chosen size proposal: with keep_aspect both sides scale by
// the same factor, otherwise only the chosen side changes.
QVariantMap apply_size_proposal(double w, double h, const std::optional<SizeProposal> &chosen, bool keep_aspect,
                                bool guard_divisor) {
    double guide_x = -1.0;
    double guide_y = -1.0;
    if (chosen) {
        if (keep_aspect) {
            // The factor comes from the side that snapped. For 200x100 and a proposed width of 220
            // it is 1.1, which gives 220x110. Both callers pass sides of at least 20, so the
            // divisor is not zero.
            const double base = chosen->x_axis ? w : h;
            const double factor = chosen->size / (guard_divisor ? std::max(1.0, base) : base);
            // The floor of 20 is applied to each side separately, so it takes precedence over the
            // proportions: 100x25 scaled by 0.6 becomes 60x20, not 60x15.
            w = std::max(20.0, w * factor);
            h = std::max(20.0, h * factor);
        } else if (chosen->x_axis) {
            w = std::max(20.0, chosen->size);
        } else {
            h = std::max(20.0, chosen->size);
        }
        (chosen->x_axis ? guide_x : guide_y) = chosen->guide;
    }
    return {{QStringLiteral("width"), w},
            {QStringLiteral("height"), h},
            {QStringLiteral("guideX"), guide_x},
            {QStringLiteral("guideY"), guide_y}};
}

}  // namespace

// Looks for sizes that bring an edge of the box, laid out from the anchor point, onto a target,
// and takes the nearest one within the threshold. The ratio argument is not read: with keep_aspect
// the proportions come from the two sides passed in.
QVariantMap QuickCanvasBridge::snapResize(const QString &layer_id, double anchor_x, double anchor_y, double visible_w,
                                          double visible_h, double, double threshold, bool keep_aspect,
                                          const QString &dominant_axis) {
    // The minimum is applied before the snapping test, so a result with snapping off also has
    // sides of at least 20.
    const double w = std::max(20.0, visible_w);
    const double h = std::max(20.0, visible_h);
    if (!_snapping_on()) return snap_result(QStringLiteral("width"), w, QStringLiteral("height"), h);
    const auto [use_x, use_y] = snap_axes(dominant_axis);
    const auto proposals = edge_size_proposals(_alignment_targets({layer_id}), anchor_x, anchor_y, w, h, use_x, use_y);
    return apply_size_proposal(w, h, nearest_proposal(proposals, std::max(0.0, threshold)), keep_aspect, false);
}

// Follows the same path as snapResize, but gets its proposals from pivot_size_proposals, which
// also takes the pivot into account.
QVariantMap QuickCanvasBridge::snapAnchoredResize(const QString &layer_id, double anchor_x, double anchor_y,
                                                  double visible_w, double visible_h, double, double threshold,
                                                  bool keep_aspect, const QString &dominant_axis, double pivot_x,
                                                  double pivot_y) {
    const double w = std::max(20.0, visible_w);
    const double h = std::max(20.0, visible_h);
    if (!_snapping_on()) return snap_result(QStringLiteral("width"), w, QStringLiteral("height"), h);
    const auto [use_x, use_y] = snap_axes(dominant_axis);
    const auto proposals = pivot_size_proposals(_alignment_targets({layer_id}), anchor_x, anchor_y, w, h, pivot_x,
                                                pivot_y, use_x, use_y);
    return apply_size_proposal(w, h, nearest_proposal(proposals, std::max(0.0, threshold)), keep_aspect, true);
}

// Must run before the first preview of a drag. It reads the members' boxes afresh, since they may
// have changed since the group was selected or last dragged. A member without an item gets no
// start box and is skipped by the later loops.
void QuickCanvasBridge::beginGroupTransform() {
    if (!_group_active || !_owner) return;
    _group_start.clear();
    for (const QString &id : std::as_const(_group_ids)) {
        if (TransformLayerItem *item = _owner->layer_item(id)) _group_start.insert(id, item->geometry_values());
    }
    _group_current = _group_start;
    _update_group_bounds(true);
}

// Maps the start boxes from _group_origin into the requested box at each step. Nothing builds on
// the previous step, so rounding and minimum sizes do not add up during a drag and a later call
// fully replaces an earlier one.
QVariantMap QuickCanvasBridge::previewGroupGeometry(double x, double y, double width, double height, bool resizing,
                                                    bool snapping, double threshold, const QString &dominant_axis) {
    auto result = [&](double rx, double ry, double rw, double rh, double gx, double gy) {
        return QVariantMap{{QStringLiteral("x"), rx},      {QStringLiteral("y"), ry},
                           {QStringLiteral("width"), rw},  {QStringLiteral("height"), rh},
                           {QStringLiteral("guideX"), gx}, {QStringLiteral("guideY"), gy}};
    };
    // Without a group the request is echoed unsnapped and without the minimum size, so the scene
    // still gets a complete map.
    if (!_group_active || _group_start.isEmpty()) return result(x, y, width, height, -1.0, -1.0);
    const QRectF origin = _group_origin;
    width = std::max(20.0, width);
    height = std::max(20.0, height);
    const double limit = std::max(0.0, threshold);
    double guide_x = -1.0;
    double guide_y = -1.0;
    if (snapping && _snapping_on()) {
        // All members are left out of the targets, otherwise the group would snap to its own
        // moving layers.
        const QSet<QString> members(_group_ids.begin(), _group_ids.end());
        const AlignmentTargets targets = _alignment_targets(members);
        if (resizing) {
            const auto [use_x, use_y] = snap_axes(dominant_axis);
            const auto chosen = nearest_proposal(edge_size_proposals(targets, x, y, width, height, use_x, use_y), limit);
            if (chosen) {
                // A snapped side sets the scale for both: an origin of 400x200 with a proposed
                // width of 440 gives 1.1 and a box of 440x220. The origin's sides are at least 1
                // here.
                const double scale = chosen->size / (chosen->x_axis ? origin.width() : origin.height());
                width = std::max(20.0, origin.width() * scale);
                height = std::max(20.0, origin.height() * scale);
                (chosen->x_axis ? guide_x : guide_y) = chosen->guide;
            }
        } else {
            // These sx and sy are snap results local to this block, apart from the scale factors
            // of the same names further down.
            const AxisSnap sx = snap_axis({x, x + width / 2.0, x + width}, targets.x, limit);
            const AxisSnap sy = snap_axis({y, y + height / 2.0, y + height}, targets.y, limit);
            x += sx.correction;
            y += sy.correction;
            guide_x = sx.guide;
            guide_y = sy.guide;
        }
    }
    double sx = width / std::max(1.0, origin.width());
    double sy = height / std::max(1.0, origin.height());
    if (resizing) {
        // The smaller factor keeps the proportions and fits the group inside the requested box: an
        // origin of 400x200 asked to become 600x240 gives 1.5 and 1.2, so 1.2 is used and the box
        // is 480x240.
        const double factor = std::min(sx, sy);
        sx = sy = factor;
        width = origin.width() * factor;
        height = origin.height() * factor;
    }
    for (const QString &id : std::as_const(_group_ids)) {
        const auto found = _group_start.constFind(id);
        if (found == _group_start.constEnd()) continue;
        const QRectF &r = found.value();
        // The distance from the origin corner scales with the group: with origin x 100, member x
        // 300, new x 120 and factor 1.5 the member lands at 120 + 200 * 1.5 = 420. The minimum of
        // 20 holds for each member, so a strongly shrunk one may reach past the group box.
        const QRectF box(x + (r.x() - origin.x()) * sx, y + (r.y() - origin.y()) * sy, std::max(20.0, r.width() * sx),
                         std::max(20.0, r.height() * sy));
        // The live box is recorded even when there is no item to move, because commitGroupGeometry
        // hands out this map.
        _group_current.insert(id, box);
        if (_owner) {
            if (TransformLayerItem *item = _owner->layer_item(id)) {
                item->set_geometry_values(box.x(), box.y(), box.width(), box.height());
            }
        }
    }
    // The bounds are set directly instead of through _update_group_bounds, and _group_origin is
    // left alone, as it must stay fixed for the rest of the drag.
    _group_x = x;
    _group_y = y;
    _group_width = width;
    _group_height = height;
    // A negative guide means none; 0 is a real guide at the canvas edge.
    set_guides(guide_x < 0 ? std::nullopt : std::optional<double>(guide_x),
               guide_y < 0 ? std::nullopt : std::optional<double>(guide_y));
    Q_EMIT groupChanged();
    return result(x, y, width, height, guide_x, guide_y);
}

// Sends the live boxes, or the start boxes if no preview ran. Unlike commitGeometry it does not
// write the model rows. _group_start also stays as it was, so the next drag needs
// beginGroupTransform to start from the new boxes.
void QuickCanvasBridge::commitGroupGeometry() {
    if (!_group_active || _group_current.isEmpty()) return;
    QVariantMap rects;
    for (auto it = _group_current.constBegin(); it != _group_current.constEnd(); ++it) rects.insert(it.key(), it.value());
    set_guides(std::nullopt, std::nullopt);
    Q_EMIT group_geometry_changed(rects);
}

// ---- commits -----------------------------------------------------------------------------

void QuickCanvasBridge::commitGeometry(const QString &layer_id, double x, double y, double width, double height) {
    if (!_layer_interactive(layer_id)) return;
    const double w = std::max(20.0, width);
    const double h = std::max(20.0, height);
    // The row is written before the signal, so a handler that reads the model sees the new box.
    // The signal carries the limited sides, the same values as the row.
    model_->update(layer_id, {{QStringLiteral("layerX"), x},
                              {QStringLiteral("layerY"), y},
                              {QStringLiteral("layerWidth"), w},
                              {QStringLiteral("layerHeight"), h}});
    Q_EMIT geometry_changed(layer_id, QRectF(x, y, w, h));
}

// Rejects the whole set if the count is not 8 or one value is not finite; finite values out of
// range are pulled in, so 1.2 becomes 1.0 and -0.1 becomes 0.0.
std::optional<QList<double>> QuickCanvasBridge::_normalized_perspective_values(const QList<double> &values) const {
    if (values.size() != 8) return std::nullopt;
    QList<double> out;
    for (double value : values) {
        // Must come before the clamp, which would pass NaN on unchanged.
        if (!std::isfinite(value)) return std::nullopt;
        out << std::clamp(value, 0.0, 1.0);
    }
    return out;
}

void QuickCanvasBridge::previewPerspective(const QString &layer_id, double tl_x, double tl_y, double tr_x, double tr_y,
                                           double bl_x, double bl_y, double br_x, double br_y) {
    if (!_perspective_editing_available) return;
    const auto values = _normalized_perspective_values({tl_x, tl_y, tr_x, tr_y, bl_x, bl_y, br_x, br_y});
    if (!values || !_owner) return;
    // A preview changes only the layer item and emits no signal from the bridge; commitPerspective
    // does the reverse and leaves the item alone.
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) item->set_perspective(true, *values);
}

void QuickCanvasBridge::commitPerspective(const QString &layer_id, double tl_x, double tl_y, double tr_x, double tr_y,
                                          double bl_x, double bl_y, double br_x, double br_y) {
    if (!_perspective_editing_available) return;
    const auto values = _normalized_perspective_values({tl_x, tl_y, tr_x, tr_y, bl_x, bl_y, br_x, br_y});
    if (!values) return;
    Q_EMIT perspective_changed(layer_id, *values);
}

// Updates the row, then the bridge's listeners, then the item, whose own signal is emitted last.
// The angle is stored as given, without wrapping it into one turn.
void QuickCanvasBridge::commitRotation(const QString &layer_id, double rotation) {
    if (!_layer_interactive(layer_id)) return;
    model_->update(layer_id, {{QStringLiteral("layerRotation"), rotation}});
    Q_EMIT rotation_changed(layer_id, rotation);
    if (!_owner) return;
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) {
        // The field is set directly, so the item's signal has to be emitted by hand on the next
        // line.
        item->_rotation = rotation;
        Q_EMIT item->rotation_changed(layer_id, rotation);
    }
}

void QuickCanvasBridge::commitAnchor(const QString &layer_id, double anchor_x, double anchor_y) {
    if (!_layer_interactive(layer_id)) return;
    // Clamped once up front, so the row, both signals and the item get the same numbers.
    const double ax = std::clamp(anchor_x, 0.0, 1.0);
    const double ay = std::clamp(anchor_y, 0.0, 1.0);
    model_->update(layer_id, {{QStringLiteral("anchorX"), ax}, {QStringLiteral("anchorY"), ay}});
    Q_EMIT anchor_changed(layer_id, ax, ay);
    if (!_owner) return;
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) {
        item->set_anchor(ax, ay);
        Q_EMIT item->anchor_changed(layer_id, ax, ay);
    }
}

void QuickCanvasBridge::requestDoubleClick(const QString &layer_id) {
    if (!_layer_interactive(layer_id)) return;
    Q_EMIT layer_double_clicked(layer_id);
}

void QuickCanvasBridge::requestContextMenu(const QString &layer_id, double local_x, double local_y) {
    if (!_layer_interactive(layer_id)) return;
    const QPoint local(int(round_half_even_int(local_x)), int(round_half_even_int(local_y)));
    // Without a window there is nothing to map through, and the point goes out in view
    // coordinates.
    const QPoint global = _container ? _container->mapToGlobal(local) : local;
    Q_EMIT context_menu_requested(layer_id, global);
}

void QuickCanvasBridge::requestCrop(const QString &layer_id, int left, int top, int right, int bottom) {
    if (!_layer_interactive(layer_id)) return;
    // The order left, top, right, bottom is part of the signal's contract. The row is not changed
    // here.
    Q_EMIT crop_changed(layer_id, {left, top, right, bottom});
}

void QuickCanvasBridge::finishCrop(bool accepted) { Q_EMIT crop_finish_requested(accepted); }

void QuickCanvasBridge::videoFrameArrived(const QString &layer_id) {
    if (!_owner) return;
    // No frame is handed over, only the playback state; the item is told that something new was
    // presented.
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) item->_on_video_frame_changed(nullptr, _playback);
}

// Sinks are keyed by address, and the frame handler looks the layer id up at each call, so a sink
// given to another layer reports under the new id without a new connection.
void QuickCanvasBridge::watchVideoSink(const QString &layer_id, QObject *sink) {
    auto *video_sink = qobject_cast<QVideoSink *>(sink);
    if (!video_sink) return;
    // A delegate given another layer keeps its sink: only the name changes.
    const bool watched = _video_sink_layers.contains(video_sink);
    _video_sink_layers.insert(video_sink, layer_id);
    // A second connection would report each frame twice.
    if (watched) return;
    // A slot without arguments: a queued call then carries no copy of the
    // frame either.
    connect(video_sink, &QVideoSink::videoFrameChanged, this,
            [this, video_sink] { videoFrameArrived(_video_sink_layers.value(video_sink)); });
    // Drops the entry with the sink. A later sink created at the same address would otherwise
    // count as watched and never be connected.
    connect(video_sink, &QObject::destroyed, this, [this, video_sink] { _video_sink_layers.remove(video_sink); });
}

void QuickCanvasBridge::attachPlayerOutput(QObject *player, QObject *output) {
    // The scene passes plain objects; one that is not a QMediaPlayer arrives at the relay as null.
    VideoFrameRelay::attach(qobject_cast<QMediaPlayer *>(player), output);
}

void QuickCanvasBridge::forget_video_sinks() {
    // Removes every connection from the sink to this object, the one for destroyed included. The
    // keys still point to live sinks because destroyed ones remove themselves. Clearing the table
    // afterwards lets watchVideoSink connect the same sink again.
    for (auto it = _video_sink_layers.cbegin(); it != _video_sink_layers.cend(); ++it) disconnect(it.key(), nullptr, this, nullptr);
    _video_sink_layers.clear();
}

void QuickCanvasBridge::setGuides(double x, double y) {
    const std::optional<double> gx = x < 0 ? std::nullopt : std::optional<double>(x);
    const std::optional<double> gy = y < 0 ? std::nullopt : std::optional<double>(y);
    // Unlike set_guides, this compares whatever the diff switch says, so repeated calls with the
    // same guides during a drag emit nothing.
    if (gx == _guide_x && gy == _guide_y) return;
    _guide_x = gx;
    _guide_y = gy;
    Q_EMIT guidesChanged();
}

}  // namespace velmora::canvas
