#include "canvas/quick_canvas_bridge.h"

#include "canvas/quick_canvas_host.h"
#include "canvas/transform_layer_item.h"
#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora::canvas {
namespace {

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
    if (qml_diff_sync_enabled() && w == _canvas_width && h == _canvas_height && color == _background) return;
    _canvas_width = w;
    _canvas_height = h;
    _background = color;
    Q_EMIT canvasChanged();
}

void QuickCanvasBridge::set_guides(std::optional<double> x, std::optional<double> y) {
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

// The group of a multiple selection: the eligible members (unlocked,
// visible, not faded out, by the items' own values) and the box around
// their full layer boxes.  Snapping of group drags belongs to the canvas
// snapping engine and is not applied here.
void QuickCanvasBridge::set_group_selection(const QStringList &layer_ids, const QString &primary_id) {
    QStringList members;
    QRectF bounds;
    if (_owner) {
        for (const QString &id : layer_ids) {
            TransformLayerItem *item = _owner->layer_item(id);
            if (!item || item->is_locked() || !item->is_visible() || item->opacity() <= 0.005) continue;
            if (members.contains(id)) continue;
            members << id;
            bounds = bounds.isNull() ? item->geometry_values() : bounds.united(item->geometry_values());
        }
    }
    const bool active = members.size() > 1;
    _group_ids = active ? members : QStringList();
    _group_active = active;
    _group_x = active ? bounds.x() : 0.0;
    _group_y = active ? bounds.y() : 0.0;
    _group_width = active ? bounds.width() : 0.0;
    _group_height = active ? bounds.height() : 0.0;
    _group_primary_id = active ? primary_id : QString();
    Q_EMIT groupChanged();
}

bool QuickCanvasBridge::_layer_interactive(const QString &layer_id) const {
    if (!model_ || !model_->has_layer(layer_id)) return false;
    if (model_->value(layer_id, QStringLiteral("locked"), false).toBool()) return false;
    if (!model_->value(layer_id, QStringLiteral("layerVisible"), false).toBool()) return false;
    return model_->value(layer_id, QStringLiteral("layerOpacity"), 0.0).toDouble() > 0.005;
}

// ---- view zoom and pan ---------------------------------------------------------------

int QuickCanvasBridge::nearest_zoom_step(double value) {
    int best = 0;
    for (int i = 1; i < VIEW_ZOOM_STEPS.size(); ++i) {
        if (std::fabs(VIEW_ZOOM_STEPS[i] - value) < std::fabs(VIEW_ZOOM_STEPS[best] - value)) best = i;
    }
    return best;
}

void QuickCanvasBridge::_clamp_view_pan() {
    if (!_container) return;
    const double viewport_w = std::max(1.0, double(_container->width()) - 12.0);
    const double viewport_h = std::max(1.0, double(_container->height()) - 12.0);
    const double base = std::max(0.0001, std::min(viewport_w / std::max(1, _canvas_width),
                                                  viewport_h / std::max(1, _canvas_height)));
    const double limit_x = std::max(0.0, (_canvas_width * base * _view_zoom - viewport_w) / 2.0);
    const double limit_y = std::max(0.0, (_canvas_height * base * _view_zoom - viewport_h) / 2.0);
    _view_pan_x = std::clamp(_view_pan_x, -limit_x, limit_x);
    _view_pan_y = std::clamp(_view_pan_y, -limit_y, limit_y);
}

void QuickCanvasBridge::setViewZoom(double value) {
    const double clamped = std::clamp(std::isfinite(value) ? value : 1.0, 0.5, 4.0);
    const double step = VIEW_ZOOM_STEPS[nearest_zoom_step(clamped)];
    const bool changed = std::fabs(step - _view_zoom) > 0.000001;
    _view_zoom = step;
    _clamp_view_pan();
    if (_view_zoom <= 1.0) {
        _view_pan_x = 0.0;
        _view_pan_y = 0.0;
    }
    if (changed) Q_EMIT zoomFactorChanged(step);
    Q_EMIT viewChanged();
}

void QuickCanvasBridge::adjustViewZoom(double wheel_delta) {
    int index = nearest_zoom_step(_view_zoom);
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

void QuickCanvasBridge::clearSelection() { Q_EMIT selection_cleared(); }

// The snap queries answer the proposed values unchanged until the canvas
// snapping engine (canvas snapping and group transform) fills them in.
QVariantMap QuickCanvasBridge::snapMove(const QString &, double full_x, double full_y, double, double, double, double,
                                        double, const QString &) {
    return snap_result(QStringLiteral("x"), full_x, QStringLiteral("y"), full_y);
}

QVariantMap QuickCanvasBridge::snapResize(const QString &, double, double, double visible_w, double visible_h, double,
                                          double, bool, const QString &) {
    return snap_result(QStringLiteral("width"), visible_w, QStringLiteral("height"), visible_h);
}

QVariantMap QuickCanvasBridge::snapAnchoredResize(const QString &, double, double, double visible_w, double visible_h,
                                                  double, double, bool, const QString &, double, double) {
    return snap_result(QStringLiteral("width"), visible_w, QStringLiteral("height"), visible_h);
}

void QuickCanvasBridge::beginGroupTransform() {
    if (!_group_active) return;
    set_group_selection(_group_ids, _group_primary_id);
}

// Moves or scales every member about the group box's top-left; the members'
// boxes scale with the group box.
QVariantMap QuickCanvasBridge::previewGroupGeometry(double x, double y, double width, double height, bool, bool,
                                                    double, const QString &) {
    QVariantMap result{{QStringLiteral("x"), x},           {QStringLiteral("y"), y},
                       {QStringLiteral("width"), width},   {QStringLiteral("height"), height},
                       {QStringLiteral("guideX"), -1.0},   {QStringLiteral("guideY"), -1.0}};
    if (!_group_active || !_owner) return result;
    const double sx = width / std::max(1.0, _group_width);
    const double sy = height / std::max(1.0, _group_height);
    for (const QString &id : std::as_const(_group_ids)) {
        TransformLayerItem *item = _owner->layer_item(id);
        if (!item) continue;
        const QRectF box = item->geometry_values();
        item->set_geometry_values(x + (box.x() - _group_x) * sx, y + (box.y() - _group_y) * sy, box.width() * sx,
                                  box.height() * sy);
    }
    _group_x = x;
    _group_y = y;
    _group_width = std::max(1.0, width);
    _group_height = std::max(1.0, height);
    Q_EMIT groupChanged();
    return result;
}

void QuickCanvasBridge::commitGroupGeometry() {
    if (!_group_active) return;
    QVariantMap rects;
    if (_owner) {
        for (const QString &id : std::as_const(_group_ids)) {
            if (TransformLayerItem *item = _owner->layer_item(id)) rects.insert(id, item->geometry_values());
        }
    }
    set_guides(std::nullopt, std::nullopt);
    Q_EMIT group_geometry_changed(rects);
}

// ---- commits -----------------------------------------------------------------------------

void QuickCanvasBridge::commitGeometry(const QString &layer_id, double x, double y, double width, double height) {
    if (!_layer_interactive(layer_id)) return;
    const double w = std::max(20.0, width);
    const double h = std::max(20.0, height);
    model_->update(layer_id, {{QStringLiteral("layerX"), x},
                              {QStringLiteral("layerY"), y},
                              {QStringLiteral("layerWidth"), w},
                              {QStringLiteral("layerHeight"), h}});
    Q_EMIT geometry_changed(layer_id, QRectF(x, y, w, h));
}

std::optional<QList<double>> QuickCanvasBridge::_normalized_perspective_values(const QList<double> &values) const {
    if (values.size() != 8) return std::nullopt;
    QList<double> out;
    for (double value : values) {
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
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) item->set_perspective(true, *values);
}

void QuickCanvasBridge::commitPerspective(const QString &layer_id, double tl_x, double tl_y, double tr_x, double tr_y,
                                          double bl_x, double bl_y, double br_x, double br_y) {
    if (!_perspective_editing_available) return;
    const auto values = _normalized_perspective_values({tl_x, tl_y, tr_x, tr_y, bl_x, bl_y, br_x, br_y});
    if (!values) return;
    Q_EMIT perspective_changed(layer_id, *values);
}

void QuickCanvasBridge::commitRotation(const QString &layer_id, double rotation) {
    if (!_layer_interactive(layer_id)) return;
    model_->update(layer_id, {{QStringLiteral("layerRotation"), rotation}});
    Q_EMIT rotation_changed(layer_id, rotation);
    if (!_owner) return;
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) {
        item->_rotation = rotation;
        Q_EMIT item->rotation_changed(layer_id, rotation);
    }
}

void QuickCanvasBridge::commitAnchor(const QString &layer_id, double anchor_x, double anchor_y) {
    if (!_layer_interactive(layer_id)) return;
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
    const QPoint global = _container ? _container->mapToGlobal(local) : local;
    Q_EMIT context_menu_requested(layer_id, global);
}

void QuickCanvasBridge::requestCrop(const QString &layer_id, int left, int top, int right, int bottom) {
    if (!_layer_interactive(layer_id)) return;
    Q_EMIT crop_changed(layer_id, {left, top, right, bottom});
}

void QuickCanvasBridge::finishCrop(bool accepted) { Q_EMIT crop_finish_requested(accepted); }

void QuickCanvasBridge::videoFrameArrived(const QString &layer_id) {
    if (!_owner) return;
    if (TransformLayerItem *item = _owner->layer_item(layer_id)) item->_on_video_frame_changed(nullptr, _playback);
}

void QuickCanvasBridge::setGuides(double x, double y) {
    const std::optional<double> gx = x < 0 ? std::nullopt : std::optional<double>(x);
    const std::optional<double> gy = y < 0 ? std::nullopt : std::optional<double>(y);
    if (gx == _guide_x && gy == _guide_y) return;
    _guide_x = gx;
    _guide_y = gy;
    Q_EMIT guidesChanged();
}

}  // namespace velmora::canvas
