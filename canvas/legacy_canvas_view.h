#pragma once
// The graphics-view preview canvas: the fallback the window runs on when
// the Qt Quick canvas is switched off or cannot start.  A QGraphicsView over
// its own scene, in which the graphics-view layer items are scene items
// that draw themselves and handle their own moves and resizes; the canvas
// only turns their snap guide requests into guide lines, fits the canvas
// into the view and runs crop mode with an overlay drawn over the cropped
// layer.
//
// It has no group selection, bulk updates, export freeze, zoom or pan,
// perspective editing, scene statistics or ordered teardown: the window
// takes its simpler paths for those.  GUI thread only; painting and its
// presentation count happen in the view's paint event.

#include "canvas/canvas_interface.h"
#include "canvas/legacy_transform_layer_item.h"

#include <QColor>
#include <QGraphicsObject>
#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsScene;

namespace velmora::canvas {

// The crop editor over one layer: shades the cropped-away parts, outlines
// the visible part with eight handles and a rule-of-thirds grid, and turns
// drags on its handles and edges into crops in whole source pixels.  It
// follows the layer's position, box, crop and source size by itself, from
// the layer's box_changed (not its rotation, mirrors or warp).
class CropOverlayItem : public QGraphicsObject {
    Q_OBJECT
public:
    explicit CropOverlayItem(LegacyTransformLayerItem *target);

    QPointer<LegacyTransformLayerItem> target;
    // "", or the handle or edge being dragged: "left_top", "right_top",
    // "left_bottom", "right_bottom", "left", "right", "top", "bottom".
    QString drag_mode() const { return _drag_mode; }

    // Announces a geometry change, takes the target's position and boxes,
    // repaints.  The boxes are kept here, so that the area the overlay
    // covered before a change is repainted too.
    void sync_to_target();
    // The target's full and visible local boxes as last taken.
    QRectF full_rect() const { return _full; }
    QRectF visible_rect() const { return _visible; }
    // The horizontal scale of the first view of the scene (at least 0.001).
    double _view_scale() const;
    // 10 and 12 screen pixels at any zoom.
    double handle_size() const { return 10.0 / _view_scale(); }
    double edge_tolerance() const { return 12.0 / _view_scale(); }
    // The handle or edge under a local point; "" for none.
    QString hit_mode(const QPointF &point) const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    void crop_changed(const QList<int> &crop);
    void finish_requested(bool accepted);
    void context_menu_requested(const QPoint &global_point);

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void _drag_to(const QPointF &point);

    QString _drag_mode;
    QRectF _full, _visible;
};

class LegacyCanvasView : public QGraphicsView, public CanvasInterface {
    Q_OBJECT
    Q_PROPERTY(bool crop_mode_active READ crop_mode_active)
    Q_PROPERTY(QString render_backend_name READ render_backend_name)

public:
    explicit LegacyCanvasView(QWidget *parent = nullptr);
    ~LegacyCanvasView() override;

    int canvas_width = 1280;
    int canvas_height = 720;
    QColor background_color{QStringLiteral("#000000")};
    // Chosen once at construction and kept.
    bool opengl_viewport = false;

    // ---- canvas interface
    QWidget *canvas_widget() override { return this; }
    QSize canvas_size() const override { return {canvas_width, canvas_height}; }
    QColor canvas_color() const override { return background_color; }
    void set_canvas(double width, double height, const QColor &color) override;
    void add_layer_item(LayerItem *item) override;
    void remove_layer_item(LayerItem *item) override;
    void set_snap_enabled(bool enabled) override;
    void show_snap_guides(const QVariant &data) override;
    void start_crop_mode(LayerItem *item) override;
    Q_INVOKABLE void finish_crop_mode(bool accepted = true) override;
    bool crop_mode_active() const override { return _crop_overlay != nullptr; }
    std::optional<QString> crop_layer_id() const override;
    Q_INVOKABLE void set_playback_active(bool active) override;
    QString render_backend_name() const override;
    Q_INVOKABLE int presentation_serial() const override { return _presentation_serial; }
    Q_INVOKABLE void request_presentation_update() override;
    void fit_canvas() override;

    bool snap_enabled() const { return _snap_enabled; }
    bool playback_active() const { return _playback_active; }
    QGraphicsRectItem *background_item() const { return _background; }
    QGraphicsLineItem *vertical_guide() const { return _vertical_guide; }
    QGraphicsLineItem *horizontal_guide() const { return _horizontal_guide; }
    CropOverlayItem *crop_overlay() const { return _crop_overlay; }
    QList<LegacyTransformLayerItem *> layer_items() const;

Q_SIGNALS:
    void selection_cleared();
    void frame_swapped(double timestamp);
    void crop_changed(const QString &layer_id, const QList<int> &crop);
    void crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted);
    void crop_context_requested(const QString &layer_id, const QPoint &global_point);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // The view's scale changed (a resize, a new canvas): the overlay's
    // handles keep their size on screen.
    void _rescale_crop_overlay();
    // Takes the overlay away and forgets the crop; reports nothing.
    void _drop_crop_overlay();

    QGraphicsScene *_scene = nullptr;
    QGraphicsRectItem *_background = nullptr;
    QGraphicsLineItem *_vertical_guide = nullptr;
    QGraphicsLineItem *_horizontal_guide = nullptr;
    QPointer<CropOverlayItem> _crop_overlay;
    QString _crop_target_id;
    std::optional<std::array<int, 4>> _crop_initial;
    bool _snap_enabled = true;
    bool _playback_active = false;
    int _presentation_serial = 0;
};

}  // namespace velmora::canvas
