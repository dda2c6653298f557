/*
 * Shows the layer items in a graphics scene fitted to the view and runs crop mode through an
 * overlay item laid on one layer. A drag on the overlay is turned into source pixels and set on
 * the target; the target's box_changed then realigns the overlay, and the view passes the new crop
 * on with the layer id. start_crop_mode records the crop to return to, finish_crop_mode keeps or
 * restores it and reports the result, and _drop_crop_overlay clears the overlay, the recorded crop
 * and the id together. The layer items are owned outside the scene and must leave it before it is
 * destroyed.
 */
#include "canvas/legacy_canvas_view.h"

#include <QCursor>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace velmora::canvas {
namespace {

// The overlay stacks above the snap guides, and the background lies far below both.
constexpr double CROP_OVERLAY_Z = 1000000.0;
constexpr double LEGACY_GUIDE_Z = 900000.0;
constexpr double LEGACY_BACKGROUND_Z = -10000.0;
// At least this many source pixels stay visible on each axis.
constexpr int CROP_MIN_VISIBLE = 2;

// Scene lengths divided by this scale keep their size on screen: at 0.5, a pen of 2.0 / 0.5 = 4
// units is drawn 2 pixels wide. Without a scene or view it is 1.0, and the floor of 0.001 keeps
// the divisor off zero.
double first_view_scale(const QGraphicsScene *scene) {
    if (!scene || scene->views().isEmpty()) return 1.0;
    return std::max(0.001, scene->views().constFirst()->transform().m11());
}

// Shared by the overlay and the view, so both end crop mode on the same keys; Escape alone
// cancels.
bool is_finish_key(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

QList<int> crop_list(const std::array<int, 4> &crop) { return {crop[0], crop[1], crop[2], crop[3]}; }

}  // namespace

// ---- crop overlay --------------------------------------------------------------------

CropOverlayItem::CropOverlayItem(LegacyTransformLayerItem *target_item) : target(target_item) {
    setZValue(CROP_OVERLAY_Z);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    setAcceptHoverEvents(true);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    if (!target_item) return;
    // Whatever moves, resizes or crops the layer (the window's pushes, an
    // undo, the layer's own drag, a drag on this overlay) moves the overlay.
    connect(target_item, &LegacyTransformLayerItem::box_changed, this, &CropOverlayItem::sync_to_target);
    // The signal reports later changes only, so the present box is fetched once here.
    sync_to_target();
}

double CropOverlayItem::_view_scale() const { return first_view_scale(scene()); }

// The full box, widened by the edge tolerance so that the handles drawn
// on its border are whole and can be caught from outside too.
QRectF CropOverlayItem::boundingRect() const {
    // The larger of the grab distance and half a handle, plus one screen pixel for the outlines;
    // anything painted outside this rectangle could leave traces behind.
    const double margin = std::max(edge_tolerance(), handle_size() / 2.0) + 1.0 / _view_scale();
    return _full.adjusted(-margin, -margin, margin, margin);
}

QPainterPath CropOverlayItem::shape() const {
    QPainterPath path;
    const double t = edge_tolerance();
    // The whole layer box belongs to the hit area, not just the crop border. Presses inside it
    // reach the overlay first, and mousePressEvent passes on those that miss an edge.
    path.addRect(_full.adjusted(-t, -t, t, t));
    return path;
}

void CropOverlayItem::sync_to_target() {
    // Must come before _full changes, since the scene indexes the item by the old bounding
    // rectangle. It is also needed when only the view scale has changed, because the margin
    // depends on that scale.
    prepareGeometryChange();
    if (target) {
        _full = target->full_local_rect();
        _visible = target->visible_local_rect();
        setPos(target->pos());
    }
    update();
}

QString CropOverlayItem::hit_mode(const QPointF &p) const {
    const QRectF v = _visible;
    const double t = edge_tolerance();
    // The range along the edge is widened by the tolerance too, so a corner can be caught from
    // diagonally outside.
    const bool near_left = std::fabs(p.x() - v.left()) <= t && v.top() - t <= p.y() && p.y() <= v.bottom() + t;
    const bool near_right = std::fabs(p.x() - v.right()) <= t && v.top() - t <= p.y() && p.y() <= v.bottom() + t;
    const bool near_top = std::fabs(p.y() - v.top()) <= t && v.left() - t <= p.x() && p.x() <= v.right() + t;
    const bool near_bottom = std::fabs(p.y() - v.bottom()) <= t && v.left() - t <= p.x() && p.x() <= v.right() + t;
    // Corners are tested before sides, as a point near a corner is near two edges at once. The
    // names put the horizontal side first and the vertical side last; _drag_to reads them by
    // prefix and suffix, so "left_top" moves both left and top.
    if (near_left && near_top) return QStringLiteral("left_top");
    if (near_right && near_top) return QStringLiteral("right_top");
    if (near_left && near_bottom) return QStringLiteral("left_bottom");
    if (near_right && near_bottom) return QStringLiteral("right_bottom");
    if (near_left) return QStringLiteral("left");
    if (near_right) return QStringLiteral("right");
    if (near_top) return QStringLiteral("top");
    if (near_bottom) return QStringLiteral("bottom");
    return {};
}

void CropOverlayItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    if (!target) return;
    const QRectF v = _visible;
    const QRectF f = _full;
    const double scale = _view_scale();
    const QColor shade(0, 0, 0, 145);
    const auto band = [&](double x, double y, double w, double h) {
        if (w > 0 && h > 0) painter->fillRect(QRectF(x, y, w, h), shade);
    };
    // The upper and lower bands span the full width and the side bands only the height of the
    // visible part. No area is covered twice, which would show as a darker patch with a
    // translucent shade.
    band(f.left(), f.top(), f.width(), v.top() - f.top());
    band(f.left(), v.bottom(), f.width(), f.bottom() - v.bottom());
    band(f.left(), v.top(), v.left() - f.left(), v.height());
    band(v.right(), v.top(), f.right() - v.right(), v.height());

    const QColor yellow(QStringLiteral("#ffd54f"));
    // Widths are divided by the view scale here and below, so that the frame and grid stay equally
    // thin at any zoom.
    painter->setPen(QPen(yellow, 2.0 / scale));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(v);

    const double h = handle_size();
    painter->setPen(QPen(QColor(QStringLiteral("#222222")), 1.0 / scale));
    painter->setBrush(yellow);
    const QPointF centres[] = {v.topLeft(),  QPointF(v.center().x(), v.top()),    v.topRight(),
                               QPointF(v.left(), v.center().y()), QPointF(v.right(), v.center().y()),
                               v.bottomLeft(), QPointF(v.center().x(), v.bottom()), v.bottomRight()};
    for (const QPointF &c : centres) painter->drawRect(QRectF(c.x() - h / 2.0, c.y() - h / 2.0, h, h));

    QPen grid(QColor(QStringLiteral("#ffffff")), 1.0 / scale, Qt::DashLine);
    painter->setPen(grid);
    painter->setBrush(Qt::NoBrush);
    for (int i = 1; i <= 2; ++i) {
        // Lines at one and two thirds of the visible part: with a width of 300 they stand 100 and
        // 200 from its left edge.
        const double x = v.left() + v.width() * i / 3.0;
        const double y = v.top() + v.height() * i / 3.0;
        painter->drawLine(QPointF(x, v.top()), QPointF(x, v.bottom()));
        painter->drawLine(QPointF(v.left(), y), QPointF(v.right(), y));
    }
}

void CropOverlayItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event) {
    const QString mode = hit_mode(event->pos());
    if (mode == QStringLiteral("left_top") || mode == QStringLiteral("right_bottom"))
        setCursor(Qt::SizeFDiagCursor);
    else if (mode == QStringLiteral("right_top") || mode == QStringLiteral("left_bottom"))
        setCursor(Qt::SizeBDiagCursor);
    else if (mode == QStringLiteral("left") || mode == QStringLiteral("right"))
        setCursor(Qt::SizeHorCursor);
    else if (mode == QStringLiteral("top") || mode == QStringLiteral("bottom"))
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::ArrowCursor);
    QGraphicsObject::hoverMoveEvent(event);
}

void CropOverlayItem::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    // Cleared for any button, so that a press which starts no drag cannot continue an earlier one.
    _drag_mode.clear();
    if (event->button() == Qt::LeftButton) _drag_mode = hit_mode(event->pos());
    if (_drag_mode.isEmpty()) {
        // Handed on to the items below.
        event->ignore();
        return;
    }
    // Takes the scene's keyboard focus, so that Enter and Escape can arrive here after a drag.
    setFocus();
    event->accept();
}

void CropOverlayItem::_drag_to(const QPointF &point) {
    if (!target) return;
    const QRectF f = _full;
    const QSizeF source = target->source_size();
    // Layer units per source pixel: a box 960 wide on a 1920 source gives 0.5, so a pointer at x =
    // 100 means a left crop of 200.
    const double scale_x = f.width() / std::max(1.0, source.width());
    const double scale_y = f.height() / std::max(1.0, source.height());
    std::array<int, 4> crop = target->crop_values();
    // References into the array: changing a side here changes what is set and reported below, and
    // sides not being dragged keep their value.
    int &left = crop[0], &top = crop[1], &right = crop[2], &bottom = crop[3];
    // A pointer beyond the box counts as on its edge, so dragging outside cannot ask for a
    // negative crop.
    const double x = std::clamp(point.x(), f.left(), f.right());
    const double y = std::clamp(point.y(), f.top(), f.bottom());
    const int whole_width = int(source.width());
    const int whole_height = int(source.height());
    const auto nearest = [](double value) { return int(std::nearbyint(value)); };
    // The opposite crop sets the limit: on a source 100 wide with right = 30, left stops at 68 and
    // two pixels remain. The outer max wins on sources too small for that, giving 0. Left and top
    // are measured from the local origin, so the full box is taken to start at 0.
    if (_drag_mode.startsWith(QStringLiteral("left")))
        left = std::max(0, std::min(nearest(x / scale_x), whole_width - right - CROP_MIN_VISIBLE));
    if (_drag_mode.startsWith(QStringLiteral("right")))
        right = std::max(0, std::min(nearest((f.right() - x) / scale_x), whole_width - left - CROP_MIN_VISIBLE));
    if (_drag_mode.endsWith(QStringLiteral("top")))
        top = std::max(0, std::min(nearest(y / scale_y), whole_height - bottom - CROP_MIN_VISIBLE));
    if (_drag_mode.endsWith(QStringLiteral("bottom")))
        bottom = std::max(0, std::min(nearest((f.bottom() - y) / scale_y), whole_height - top - CROP_MIN_VISIBLE));
    // Set before the signal goes out, so a receiver that reads the target finds the new crop
    // already there.
    target->set_crop(left, top, right, bottom);
    Q_EMIT crop_changed(crop_list(crop));
    update();
}

void CropOverlayItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event) {
    if (_drag_mode.isEmpty()) {
        QGraphicsObject::mouseMoveEvent(event);
        return;
    }
    _drag_to(event->pos());
    event->accept();
}

void CropOverlayItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    if (_drag_mode.isEmpty()) {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    // Ends the drag only; crop mode goes on until finish_requested is sent.
    _drag_mode.clear();
    event->accept();
}

void CropOverlayItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        event->accept();
        Q_EMIT finish_requested(true);
        return;
    }
    QGraphicsObject::mouseDoubleClickEvent(event);
}

void CropOverlayItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event) {
    event->accept();
    Q_EMIT context_menu_requested(event->screenPos());
}

void CropOverlayItem::keyPressEvent(QKeyEvent *event) {
    if (!is_finish_key(event->key())) {
        QGraphicsObject::keyPressEvent(event);
        return;
    }
    event->accept();
    // Enter and Return accept the crop, Escape asks for the initial one back.
    Q_EMIT finish_requested(event->key() != Qt::Key_Escape);
}

// ---- the canvas --------------------------------------------------------------------------

LegacyCanvasView::LegacyCanvasView(QWidget *parent) : QGraphicsView(parent) {
    _scene = new QGraphicsScene(this);
    setScene(_scene);
    _scene->setSceneRect(0, 0, canvas_width, canvas_height);
    _background = _scene->addRect(QRectF(0, 0, canvas_width, canvas_height), Qt::NoPen, background_color);
    _background->setZValue(LEGACY_BACKGROUND_Z);
    QPen guide_pen(QColor(QStringLiteral("#ff4fd8")), 1.5, Qt::DashLine);
    // Goes through the addresses of the two members, so one loop creates both guides. They stay in
    // the scene from here on and are only shown, moved and hidden.
    for (QGraphicsLineItem **guide : {&_vertical_guide, &_horizontal_guide}) {
        *guide = new QGraphicsLineItem();
        (*guide)->setPen(guide_pen);
        (*guide)->setZValue(LEGACY_GUIDE_Z);
        (*guide)->hide();
        _scene->addItem(*guide);
    }
    setRenderHint(QPainter::Antialiasing, true);
    setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The exact value "1" keeps the software viewport without trying for a context; any other
    // value, or none, leads to the probe.
    if (qEnvironmentVariable("NOVUE_SOFTWARE_CANVAS") != QStringLiteral("1")) {
        // Only where a context can be made at all; otherwise the software
        // viewport stays.
        QOpenGLContext probe;
        if (probe.create()) {
            setViewport(new QOpenGLWidget());
            opengl_viewport = true;
        }
    }
    // Chosen after the viewport, as it depends on which one is in place: an OpenGL widget does not
    // suit partial repaints, while the software one gains from redrawing little.
    setViewportUpdateMode(opengl_viewport ? QGraphicsView::FullViewportUpdate
                                          : QGraphicsView::MinimalViewportUpdate);
    // The view no longer restores the painter between items, so an item's paint has to set the pen
    // and brush it uses, as the crop overlay does.
    setOptimizationFlag(QGraphicsView::DontSavePainterState, true);
    // The cached background has to be dropped by hand when it changes, which set_canvas does.
    setCacheMode(QGraphicsView::CacheBackground);
    setDragMode(QGraphicsView::NoDrag);
    setStyleSheet(QStringLiteral("background:#101318; border:1px solid #303844;"));
    setMinimumSize(640, 360);
    setFocusPolicy(Qt::StrongFocus);
    // Scroll bars that come and go during a fit would resize the viewport and set off another fit
    // from resizeEvent.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// A scene deletes the items still in it, so the layer items are taken out first; the background
// and guides are left for it to delete.
LegacyCanvasView::~LegacyCanvasView() {
    // The overlay goes first: a layer item that dies from here on finds no
    // crop mode on a canvas half taken apart.
    delete _crop_overlay.data();
    // The layer items belong to the clips' records, not to the scene.
    for (LegacyTransformLayerItem *item : layer_items()) _scene->removeItem(item);
}

QList<LegacyTransformLayerItem *> LegacyCanvasView::layer_items() const {
    QList<LegacyTransformLayerItem *> found;
    // Returns a fresh list from the lowest item to the highest, so callers may take items out of
    // the scene while walking it. The cast leaves out the background, the guides and the crop
    // overlay.
    for (QGraphicsItem *item : _scene->items(Qt::AscendingOrder)) {
        if (item->parentItem()) continue;
        if (auto *layer = dynamic_cast<LegacyTransformLayerItem *>(item)) found << layer;
    }
    return found;
}

void LegacyCanvasView::set_canvas(double width, double height, const QColor &color) {
    // Sizes are cut to whole pixels and kept at 16 or more, so the fit below always has a real
    // rectangle.
    canvas_width = int(std::max(16.0, width));
    canvas_height = int(std::max(16.0, height));
    background_color = color;
    _scene->setSceneRect(0, 0, canvas_width, canvas_height);
    _background->setRect(0, 0, canvas_width, canvas_height);
    _background->setBrush(color);
    for (LegacyTransformLayerItem *item : layer_items()) item->set_canvas_size(canvas_width, canvas_height);
    // The guide lines were laid out for the old canvas size; the next snap signal places them
    // anew.
    _vertical_guide->hide();
    _horizontal_guide->hide();
    resetCachedContent();
    fit_canvas();
    // Follows the fit because the overlay's margin is worked out from the new view scale.
    _rescale_crop_overlay();
}

void LegacyCanvasView::add_layer_item(LayerItem *layer) {
    auto *item = dynamic_cast<LegacyTransformLayerItem *>(layer);
    if (!item) return;
    // A new item for the cropped clip replaces the one under the overlay:
    // that crop ends, cancelled, before the old item is left behind.
    if (_crop_overlay && _crop_overlay->target && _crop_overlay->target != item &&
        _crop_overlay->target->layer_id == item->layer_id)
        finish_crop_mode(false);
    // The item gets the canvas size and snap state before it enters the scene, as later changes
    // reach only items already in it.
    item->set_canvas_size(canvas_width, canvas_height);
    item->set_snap_enabled(_snap_enabled);
    // The unique connection lets the same item be added twice without its guides being handled
    // twice.
    connect(item, &LegacyTransformLayerItem::snap_guides_changed, this, &LegacyCanvasView::show_snap_guides,
            Qt::UniqueConnection);
    if (item->scene() != _scene) _scene->addItem(item);
}

void LegacyCanvasView::remove_layer_item(LayerItem *layer) {
    auto *item = dynamic_cast<LegacyTransformLayerItem *>(layer);
    if (!item) return;
    // Crop mode ends while the item is still in place, so its initial crop can be put back and
    // reported.
    if (_crop_overlay && _crop_overlay->target == item) finish_crop_mode(false);
    disconnect(item, &LegacyTransformLayerItem::snap_guides_changed, this, &LegacyCanvasView::show_snap_guides);
    if (item->scene() == _scene) _scene->removeItem(item);
}

void LegacyCanvasView::set_snap_enabled(bool enabled) {
    _snap_enabled = enabled;
    for (LegacyTransformLayerItem *item : layer_items()) item->set_snap_enabled(enabled);
    // A guide visible at this moment would otherwise stay on the canvas after snapping is off.
    if (!enabled) {
        _vertical_guide->hide();
        _horizontal_guide->hide();
    }
}

void LegacyCanvasView::show_snap_guides(const QVariant &data) {
    const SnapGuides guides = snap_guides_from(data);
    // The axes are independent: a snap at x = 960 alone shows a vertical line over the full canvas
    // height and hides the horizontal one.
    if (guides.x) {
        _vertical_guide->setLine(*guides.x, 0, *guides.x, canvas_height);
        _vertical_guide->show();
    } else {
        _vertical_guide->hide();
    }
    if (guides.y) {
        _horizontal_guide->setLine(0, *guides.y, canvas_width, *guides.y);
        _horizontal_guide->show();
    } else {
        _horizontal_guide->hide();
    }
}

void LegacyCanvasView::start_crop_mode(LayerItem *layer) {
    auto *item = dynamic_cast<LegacyTransformLayerItem *>(layer);
    if (!item) return;
    // A second start on the same layer only returns the focus. Recording the crop again would make
    // Escape go back to a half-edited state.
    if (_crop_overlay && _crop_overlay->target == item) {
        _crop_overlay->setFocus();
        return;
    }
    // Moving to another layer accepts the crop in progress. It has to happen before the next two
    // lines, since ending crop mode clears the fields they fill.
    if (_crop_overlay) finish_crop_mode(true);
    _crop_initial = item->crop_values();
    _crop_target_id = item->layer_id;
    auto *overlay = new CropOverlayItem(item);
    _crop_overlay = overlay;
    // The connections hold their own copy of the id, independent of _crop_target_id, which is
    // cleared when the overlay is dropped.
    const QString id = item->layer_id;
    connect(overlay, &CropOverlayItem::crop_changed, this, [this, id](const QList<int> &crop) { Q_EMIT crop_changed(id, crop); });
    connect(overlay, &CropOverlayItem::finish_requested, this, [this](bool accepted) { finish_crop_mode(accepted); });
    connect(overlay, &CropOverlayItem::context_menu_requested, this,
            [this, id](const QPoint &point) { Q_EMIT crop_context_requested(id, point); });
    // An item destroyed under the overlay without being removed first (its
    // owner is being taken apart, the window at its end) leaves crop mode
    // without a report: nobody is left to record it, and nothing stays
    // pointing at the item.
    connect(item, &QObject::destroyed, overlay, [this, overlay] {
        if (_crop_overlay == overlay) _drop_crop_overlay();
    });
    _scene->addItem(overlay);
    // The first sync ran in the constructor, before the overlay had a scene, and so used a view
    // scale of 1.0; this one uses the real scale.
    overlay->sync_to_target();
    // Both calls are needed: the first picks the item that gets keys within the scene, the second
    // brings the keyboard to the view itself.
    overlay->setFocus();
    setFocus();
}

void LegacyCanvasView::_rescale_crop_overlay() {
    if (_crop_overlay) _crop_overlay->sync_to_target();
}

void LegacyCanvasView::finish_crop_mode(bool accepted) {
    if (!_crop_overlay) return;
    LegacyTransformLayerItem *item = _crop_overlay->target;
    // Restoring comes before the crop is read below, so a cancelled crop is reported with its
    // initial values.
    if (!accepted && _crop_initial && item) {
        const std::array<int, 4> &initial = *_crop_initial;
        item->set_crop(initial[0], initial[1], initial[2], initial[3]);
    }
    // A target already gone reports the crop it started with.
    const std::array<int, 4> crop = item ? item->crop_values() : _crop_initial.value_or(std::array<int, 4>{0, 0, 0, 0});
    // Copied because dropping the overlay clears the member. The signal follows the drop, so a
    // receiver finds crop mode already over and may start a new one.
    const QString id = _crop_target_id;
    _drop_crop_overlay();
    Q_EMIT crop_finished(id, crop_list(crop), accepted);
    setFocus();
}

void LegacyCanvasView::_drop_crop_overlay() {
    CropOverlayItem *overlay = _crop_overlay;
    if (!overlay) return;
    // Leaving the scene takes the overlay off the canvas at once, while its deletion waits for the
    // event loop. The call can come from a signal the overlay sends in its own mouse or key
    // handler, and deleting it there would destroy an object still running.
    _scene->removeItem(overlay);
    overlay->deleteLater();
    _crop_overlay = nullptr;
    _crop_initial.reset();
    _crop_target_id.clear();
}

std::optional<QString> LegacyCanvasView::crop_layer_id() const {
    if (!_crop_overlay) return std::nullopt;
    return _crop_target_id;
}

void LegacyCanvasView::set_playback_active(bool active) {
    if (active == _playback_active) return;
    _playback_active = active;
    // The graphics card scales for free; the software viewport drops smooth
    // scaling while playing.
    if (opengl_viewport) return;
    // Smooth scaling is off while playing and back on afterwards; the update redraws a paused
    // picture at full quality.
    setRenderHint(QPainter::SmoothPixmapTransform, !active);
    viewport()->update();
}

QString LegacyCanvasView::render_backend_name() const {
    return opengl_viewport ? QStringLiteral("OpenGL") : QStringLiteral("ソフトウェア");
}

void LegacyCanvasView::request_presentation_update() { viewport()->update(); }

void LegacyCanvasView::fit_canvas() {
    if (canvas_width > 0 && canvas_height > 0)
        fitInView(QRectF(0, 0, canvas_width, canvas_height), Qt::KeepAspectRatio);
}

void LegacyCanvasView::paintEvent(QPaintEvent *event) {
    QGraphicsView::paintEvent(event);
    // Seconds on the steady clock, which does not follow changes of the system time; useful for
    // intervals, not as a time of day.
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // Counted before the signal, so a receiver that reads the serial sees this paint included.
    ++_presentation_serial;
    Q_EMIT frame_swapped(now);
}

void LegacyCanvasView::resizeEvent(QResizeEvent *event) {
    QGraphicsView::resizeEvent(event);
    // The fit changes the view scale, so it has to precede the overlay's rescale.
    fit_canvas();
    _rescale_crop_overlay();
}

void LegacyCanvasView::mousePressEvent(QMouseEvent *event) {
    // True only when the background itself is the topmost item under the pointer; in crop mode a
    // press there leaves the selection alone.
    const bool clears = itemAt(event->position().toPoint()) == _background && !_crop_overlay;
    if (clears) {
        _scene->clearSelection();
        Q_EMIT selection_cleared();
    }
    // The scene drops its selection on any press no item takes; only the
    // background outside crop mode clears it here.
    const QList<QGraphicsItem *> kept = clears ? QList<QGraphicsItem *>() : _scene->selectedItems();
    QGraphicsView::mousePressEvent(event);
    // An unaccepted press means no item took it, so the selection noted beforehand is put back.
    // After a press on the background that list is empty and nothing returns.
    if (!event->isAccepted())
        for (QGraphicsItem *item : kept) item->setSelected(true);
}

void LegacyCanvasView::keyPressEvent(QKeyEvent *event) {
    // Caught before the scene sees the key, so crop mode ends even when the focus lies on an item
    // other than the overlay.
    if (_crop_overlay && is_finish_key(event->key())) {
        event->accept();
        finish_crop_mode(event->key() != Qt::Key_Escape);
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

}  // namespace velmora::canvas
