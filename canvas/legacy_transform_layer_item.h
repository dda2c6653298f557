#pragma once
// The layer item of the graphics-view canvas: a real graphics item in the
// canvas's scene that draws its clip, carries child items for its content
// (video, image, thumbnail, paused still, text and its shadow) and handles
// the mouse itself: selection, move with snapping to the canvas edges and
// centre, and resize from one corner handle about the anchor.
//
// Its position is the layer box's top-left corner in canvas pixels and its
// local origin is that corner.  The crop is realised by clipping the
// children to the visible rectangle (text may run past its box).  It has no
// rotation, anchor or corner handles and draws no perspective warp, colour
// adjustment, chroma key or background blur: corner values are stored only.
// GUI thread only.

#include "canvas/layer_item.h"
#include "core/model.h"

#include <QColor>
#include <QGraphicsObject>
#include <QMediaPlayer>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <utility>

class QGraphicsPixmapItem;
class QGraphicsVideoItem;
class QVideoFrame;

namespace velmora::canvas {

class LegacyTransformLayerItem : public QGraphicsObject, public LayerItem {
    Q_OBJECT
public:
    // The resize handle's side, in canvas units (it shrinks on screen when
    // the view zooms out).
    static constexpr double HANDLE_SIZE = 18.0;

    LegacyTransformLayerItem(const QString &layer_id, double width, double height, ClipKind kind,
                             QGraphicsItem *parent = nullptr);
    ~LegacyTransformLayerItem() override;

    QObject *item_object() override { return this; }

    // ---- transform (every call applies; nothing compares with the stored values)
    void set_geometry_values(double x, double y, double width, double height) override;
    QRectF geometry_values() const override { return {pos().x(), pos().y(), _width, _height}; }
    QRectF full_local_rect() const override { return {0, 0, _width, _height}; }
    QRectF visible_local_rect() const override { return _visible_rect(); }
    void set_source_size(double width, double height) override;
    QSizeF source_size() const override { return {_source_width, _source_height}; }
    // Each value at least 0 and no upper bound: a crop beyond the source
    // leaves one source pixel visible.
    void set_crop(double left, double top, double right, double bottom) override;
    std::array<int, 4> crop_values() const override;
    void set_rotation(double rotation) override;
    double rotation_value() const override { return _rotation; }
    void set_anchor(double anchor_x, double anchor_y) override;
    std::pair<double, double> anchor_values() const override { return {_anchor_x, _anchor_y}; }
    void set_flips(bool horizontal, bool vertical) override;
    std::pair<bool, bool> flips() const { return {_flip_horizontal, _flip_vertical}; }
    // Stored without a validity test; the picture stays rectangular.
    void set_perspective(bool enabled, const QList<double> &values) override;
    QList<double> perspective_values() const override { return _perspective_values; }
    bool perspective_enabled() const { return _perspective_enabled; }
    // Text items only; the blur is not drawn.
    void set_drop_shadow(bool enabled, double opacity, double blur, double offset_x, double offset_y) override;
    void set_locked(bool locked) override;
    bool is_locked() const override { return _locked; }
    void set_aspect_locked(bool locked) override { _aspect_locked = locked; }
    bool aspect_locked() const { return _aspect_locked; }
    void set_canvas_size(double width, double height) override;
    QSizeF canvas_size() const { return {_canvas_width, _canvas_height}; }
    void set_snap_enabled(bool enabled) override { _snap_enabled = enabled; }
    bool snap_enabled() const { return _snap_enabled; }
    // The graphics item's own selection (there is no primary here).
    void setSelected(bool selected, bool primary = false) override;
    bool is_selected() const override { return isSelected(); }
    void setVisible(bool visible) override { QGraphicsObject::setVisible(visible); }
    bool is_visible() const override { return isVisible(); }
    void setOpacity(double opacity) override { QGraphicsObject::setOpacity(opacity); }
    double opacity() const override { return QGraphicsObject::opacity(); }
    void setZValue(double value) override { QGraphicsObject::setZValue(value); }

    // ---- content
    void set_player(QMediaPlayer *player) override;
    QMediaPlayer *player() const { return _player.data(); }
    void begin_video_frame_wait() override;
    bool has_live_video_frame() const override { return _live_frame_seen; }
    qint64 video_frame_serial() const override { return _frame_serial; }
    bool has_thumbnail_source() const override;
    void show_thumbnail(bool show, bool force = false) override;
    void set_thumbnail(const QPixmap &pixmap) override;
    void clear_thumbnail_source() override;
    bool begin_visual_bridge() override;
    void end_visual_bridge() override;
    // A paused still is a picture child of its own above the thumbnail, so
    // that binding or hiding a thumbnail leaves it alone.  Shown, it takes
    // the place of the video until hidden or until a frame arrives while
    // the canvas plays.
    void set_high_res_still_path(const QString &path) override;
    void show_high_res_still(bool show) override;
    void clear_high_res_still() override;
    void set_image(const QPixmap &pixmap) override;
    void set_text(const TextStyle &style) override;
    const TextStyle &text_style() const { return _text; }
    void set_color_matte(const QString &color) override;
    QColor matte_color() const { return _matte_color; }
    void set_shape(const ShapeContent &content) override;
    const ShapeContent &shape_content() const { return _shape; }
    // The frame handler of the video child's sink.
    void _on_video_frame(const QVideoFrame &frame);

    // ---- the children (null until made)
    QGraphicsVideoItem *video_child() const { return _video_child; }
    QGraphicsPixmapItem *image_child() const { return _image_child; }
    QGraphicsPixmapItem *thumbnail_child() const { return _thumbnail_child; }
    QGraphicsPixmapItem *still_child() const { return _still_child; }
    QGraphicsPixmapItem *text_child() const { return _text_child; }
    QGraphicsPixmapItem *text_shadow_child() const { return _text_shadow_child; }
    bool waiting_for_first_frame() const { return _waiting_first_frame; }
    bool visual_bridge_active() const { return _visual_bridge; }

    // ---- interaction
    bool moving() const { return _moving; }
    bool resizing() const { return _resizing; }
    // "", "x" or "y".
    QString axis_lock() const { return _axis_lock; }
    QRectF _handle_rect() const;
    // The horizontal scale of the first view of the scene (at least 0.001;
    // 1 without a view).
    double _view_scale() const;
    // The snapped position and the guides ("x" and "y": a canvas
    // coordinate, or null where nothing snapped).
    std::pair<QPointF, QVariantMap> _snap_position(const QPointF &proposed, const QString &axis_lock) const;

    QRectF boundingRect() const override { return _visible_rect(); }
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

Q_SIGNALS:
    void geometry_changed(const QString &layer_id, const QRectF &rect);
    // Declared for the layer item interface; this item has no handles that
    // would emit them.
    void rotation_changed(const QString &layer_id, double rotation);
    void anchor_changed(const QString &layer_id, double anchor_x, double anchor_y);
    void perspective_changed(const QString &layer_id, const QList<double> &values);
    void selected(const QString &layer_id);
    void context_menu_requested(const QString &layer_id, const QPoint &global_point);
    void double_clicked(const QString &layer_id);
    void snap_guides_changed(const QVariant &guides);
    // The box moved or changed its size, crop or source size, by a setter or
    // by the mouse: what a crop overlay drawn over the layer shows.  Not a
    // finished edit (geometry_changed is that); rotation, mirrors and
    // corners do not count.
    void box_changed();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;

private:
    QRectF _visible_rect() const;
    // The resize anchor as fractions of the visible rectangle: the anchor
    // for pictures, mattes and shapes, the top-left corner for text.
    QPointF _resize_anchor_fractions() const;
    QPointF _resize_anchor_local() const;
    void _update_children();
    // Shows the video child where the player wants it and no thumbnail or
    // still covers it.
    void _update_video_visibility();
    // Whether the canvas this item is on is playing.
    bool _canvas_playing() const;
    void _update_transform_origin();
    void _resize_to(const QPointF &mouse_scene, bool keep_ratio);
    void _move_to(const QPointF &mouse_scene, Qt::KeyboardModifiers modifiers);

    double _width = 20.0, _height = 20.0;
    double _source_width = 1.0, _source_height = 1.0;
    double _crop_left = 0.0, _crop_top = 0.0, _crop_right = 0.0, _crop_bottom = 0.0;

    double _rotation = 0.0;
    double _anchor_x = 0.5, _anchor_y = 0.5;
    bool _flip_horizontal = false, _flip_vertical = false;
    bool _perspective_enabled = false;
    QList<double> _perspective_values = DEFAULT_PERSPECTIVE_VALUES;
    bool _aspect_locked = true;
    bool _locked = false;

    double _canvas_width = 1280.0, _canvas_height = 720.0;
    bool _snap_enabled = true;

    bool _resizing = false, _moving = false;
    QPointF _press_scene_pos, _start_pos;
    QString _axis_lock;
    double _resize_start_width = 0.0, _resize_start_height = 0.0, _resize_start_ratio = 1.0;
    QPointF _resize_anchor_scene, _resize_press_scene;

    QGraphicsVideoItem *_video_child = nullptr;
    QGraphicsPixmapItem *_image_child = nullptr;
    QGraphicsPixmapItem *_thumbnail_child = nullptr;
    QGraphicsPixmapItem *_still_child = nullptr;
    QGraphicsPixmapItem *_text_child = nullptr;
    QGraphicsPixmapItem *_text_shadow_child = nullptr;

    TextStyle _text;
    bool _shadow_enabled = false;
    double _shadow_opacity = 0.5, _shadow_offset_x = 0.0, _shadow_offset_y = 0.0;
    QColor _matte_color{QStringLiteral("#000000")};
    ShapeContent _shape;

    bool _live_frame_seen = false;
    qint64 _frame_serial = 0;
    bool _waiting_first_frame = false;
    bool _visual_bridge = false;
    // The video child is wanted: it has a player, or none was ever given.
    bool _video_wanted = true;
    QString _still_path;
    QPointer<QMediaPlayer> _player;
};

}  // namespace velmora::canvas
