#include "canvas/legacy_transform_layer_item.h"
#include "canvas/legacy_canvas_view.h"
#include "canvas/video_frame_relay.h"

#include "canvas/shape_renderer.h"
#include "canvas/text_renderer.h"
#include "i18n/localization.h"

#include <QCursor>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsVideoItem>
#include <QGraphicsView>
#include <QMediaPlayer>
#include <QPainter>
#include <QPainterPath>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velmora::canvas {
namespace {

const QColor LEGACY_SELECTION_COLOUR{QStringLiteral("#4db8ff")};
const QColor LEGACY_EMPTY_FILL{QStringLiteral("#202731")};
constexpr double LEGACY_MIN_BOX = 20.0;
constexpr double LEGACY_MAX_BOX = 16384.0;
constexpr double LEGACY_SNAP_PIXELS = 10.0;

// A content child: drawn by the item, never hit by the mouse.
void make_passive(QGraphicsItem *child) {
    child->setAcceptedMouseButtons(Qt::NoButton);
    child->setAcceptHoverEvents(false);
}

// The first candidate and target pair within the threshold, nearest first
// (equal distances keep the pair found first).
std::optional<std::pair<double, double>> legacy_snap_pair(const std::array<double, 3> &candidates,
                                                          const std::array<double, 3> &targets, double threshold) {
    std::optional<std::pair<double, double>> best;
    double best_distance = 0.0;
    for (const double candidate : candidates) {
        for (const double target : targets) {
            const double distance = std::fabs(target - candidate);
            if (distance > threshold) continue;
            if (!best || distance < best_distance) {
                best = std::make_pair(candidate, target);
                best_distance = distance;
            }
        }
    }
    return best;
}

}  // namespace

LegacyTransformLayerItem::LegacyTransformLayerItem(const QString &id, double width, double height, ClipKind item_kind,
                                                   QGraphicsItem *parent)
    : QGraphicsObject(parent), LayerItem(id, item_kind) {
    _width = std::max(LEGACY_MIN_BOX, width);
    _height = std::max(LEGACY_MIN_BOX, height);
    _source_width = std::max(1.0, width);
    _source_height = std::max(1.0, height);
    setFlag(QGraphicsItem::ItemIsSelectable, true);
    setFlag(QGraphicsItem::ItemSendsGeometryChanges, true);
    // The crop is this clipping; text may run past its box.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape, item_kind != ClipKind::Text);
    setAcceptHoverEvents(true);
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
    if (item_kind == ClipKind::Base || item_kind == ClipKind::Video) {
        _video_child = new QGraphicsVideoItem(this);
        make_passive(_video_child);
        _video_child->setAspectRatioMode(Qt::IgnoreAspectRatio);
        _video_child->setSize(QSizeF(_width, _height));
        // An item whose sink cannot be reached never counts frames.
        if (QVideoSink *sink = _video_child->videoSink())
            connect(sink, &QVideoSink::videoFrameChanged, this, &LegacyTransformLayerItem::_on_video_frame);
    }
    if (item_kind == ClipKind::Text) {
        _text_child = new QGraphicsPixmapItem(this);
        make_passive(_text_child);
        TextStyle placeholder;
        placeholder.text = velmora::tr(QStringLiteral("テキスト"));
        placeholder.font_size = 48;
        placeholder.font_color = QStringLiteral("#ffffff");
        placeholder.font_family = QStringLiteral("Meiryo");
        set_text(placeholder);
    }
    _update_transform_origin();
}

LegacyTransformLayerItem::~LegacyTransformLayerItem() = default;

// ---- geometry ---------------------------------------------------------------------

QRectF LegacyTransformLayerItem::_visible_rect() const {
    return visible_crop_rect(_width, _height, _source_width, _source_height, _crop_left, _crop_top, _crop_right,
                             _crop_bottom);
}

// Every move, whoever makes it (a setter, the mouse, the scene), is told.
QVariant LegacyTransformLayerItem::itemChange(GraphicsItemChange change, const QVariant &value) {
    if (change == ItemPositionHasChanged) Q_EMIT box_changed();
    return QGraphicsObject::itemChange(change, value);
}

QPainterPath LegacyTransformLayerItem::shape() const {
    QPainterPath path;
    path.addRect(_visible_rect());
    return path;
}

void LegacyTransformLayerItem::_update_transform_origin() {
    const QRectF v = _visible_rect();
    setTransformOriginPoint(v.x() + _anchor_x * v.width(), v.y() + _anchor_y * v.height());
}

void LegacyTransformLayerItem::set_geometry_values(double x, double y, double width, double height) {
    prepareGeometryChange();
    _width = std::max(LEGACY_MIN_BOX, width);
    _height = std::max(LEGACY_MIN_BOX, height);
    setPos(x, y);
    _update_children();
    _update_transform_origin();
    Q_EMIT box_changed();
}

void LegacyTransformLayerItem::set_source_size(double width, double height) {
    prepareGeometryChange();
    _source_width = std::max(1.0, width);
    _source_height = std::max(1.0, height);
    _update_children();
    _update_transform_origin();
    Q_EMIT box_changed();
}

void LegacyTransformLayerItem::set_crop(double left, double top, double right, double bottom) {
    prepareGeometryChange();
    _crop_left = std::max(0.0, left);
    _crop_top = std::max(0.0, top);
    _crop_right = std::max(0.0, right);
    _crop_bottom = std::max(0.0, bottom);
    _update_children();
    _update_transform_origin();
    Q_EMIT box_changed();
}

std::array<int, 4> LegacyTransformLayerItem::crop_values() const {
    return {int(std::nearbyint(_crop_left)), int(std::nearbyint(_crop_top)), int(std::nearbyint(_crop_right)),
            int(std::nearbyint(_crop_bottom))};
}

void LegacyTransformLayerItem::set_rotation(double rotation) {
    _rotation = rotation;
    _update_transform_origin();
    QGraphicsObject::setRotation(rotation);
    // The shadow keeps its offset along the canvas axes.
    if (kind == ClipKind::Text) _update_children();
}

void LegacyTransformLayerItem::set_anchor(double anchor_x, double anchor_y) {
    _anchor_x = std::clamp(anchor_x, 0.0, 1.0);
    _anchor_y = std::clamp(anchor_y, 0.0, 1.0);
    _update_transform_origin();
    QGraphicsObject::setRotation(_rotation);
}

void LegacyTransformLayerItem::set_flips(bool horizontal, bool vertical) {
    _flip_horizontal = horizontal;
    _flip_vertical = vertical;
    const QPointF centre = _visible_rect().center();
    QTransform mirror;
    mirror.translate(centre.x(), centre.y());
    mirror.scale(horizontal ? -1.0 : 1.0, vertical ? -1.0 : 1.0);
    mirror.translate(-centre.x(), -centre.y());
    setTransform(mirror);
}

void LegacyTransformLayerItem::set_perspective(bool enabled, const QList<double> &values) {
    if (values.size() != 8) return;
    QList<double> clamped;
    for (const double value : values) clamped << std::clamp(value, 0.0, 1.0);
    _perspective_enabled = enabled;
    _perspective_values = clamped;
}

void LegacyTransformLayerItem::set_drop_shadow(bool enabled, double opacity, double, double offset_x, double offset_y) {
    if (kind != ClipKind::Text) return;
    _shadow_enabled = enabled;
    _shadow_opacity = std::clamp(opacity, 0.0, 1.0);
    _shadow_offset_x = offset_x;
    _shadow_offset_y = offset_y;
    _update_children();
}

void LegacyTransformLayerItem::set_locked(bool locked) {
    _locked = locked;
    if (locked) {
        QGraphicsObject::setSelected(false);
        _moving = false;
        _resizing = false;
        _axis_lock.clear();
        setAcceptedMouseButtons(Qt::NoButton);
        setAcceptHoverEvents(false);
        unsetCursor();
    } else {
        setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton);
        setAcceptHoverEvents(true);
    }
    update();
}

void LegacyTransformLayerItem::set_canvas_size(double width, double height) {
    _canvas_width = std::max(1.0, width);
    _canvas_height = std::max(1.0, height);
}

void LegacyTransformLayerItem::setSelected(bool selected_value, bool) { QGraphicsObject::setSelected(selected_value); }

// ---- content -----------------------------------------------------------------------

void LegacyTransformLayerItem::set_player(QMediaPlayer *player) {
    if (player == _player.data()) return;
    _player = player;
    _live_frame_seen = false;
    _waiting_first_frame = false;
    _visual_bridge = false;
    if (!_video_child) return;
    if (!player) {
        // The old player belongs to its owner, who disposes of it.
        _video_wanted = false;
    } else if (VideoFrameRelay *relay = VideoFrameRelay::of(player)) {
        // The player keeps its own sink; only where it forwards changes.
        relay->set_target(_video_child->videoSink());
        _video_wanted = true;
    } else {
        player->setVideoOutput(_video_child);
        _video_wanted = player->videoOutput() == _video_child;
        if (!_video_wanted) _player = nullptr;
    }
    _update_video_visibility();
}

void LegacyTransformLayerItem::set_image(const QPixmap &pixmap) {
    if (!_image_child) {
        _image_child = new QGraphicsPixmapItem(this);
        make_passive(_image_child);
    }
    _image_child->setPixmap(pixmap);
    set_source_size(pixmap.width(), pixmap.height());
}

void LegacyTransformLayerItem::set_thumbnail(const QPixmap &pixmap) {
    if (!_thumbnail_child) {
        _thumbnail_child = new QGraphicsPixmapItem(this);
        make_passive(_thumbnail_child);
        _thumbnail_child->setZValue(2.0);
    }
    _thumbnail_child->setPixmap(pixmap);
    _update_children();
}

bool LegacyTransformLayerItem::has_thumbnail_source() const {
    return _thumbnail_child && !_thumbnail_child->pixmap().isNull();
}

void LegacyTransformLayerItem::clear_thumbnail_source() {
    _waiting_first_frame = false;
    if (!_thumbnail_child) return;
    _thumbnail_child->hide();
    _thumbnail_child->setPixmap(QPixmap());
    _update_video_visibility();
}

void LegacyTransformLayerItem::set_text(const TextStyle &style) {
    _text = normalized_item_text_style(style);
    if (!_text_child) {
        _text_child = new QGraphicsPixmapItem(this);
        make_passive(_text_child);
    }
    _update_children();
    update();
}

void LegacyTransformLayerItem::set_color_matte(const QString &color) {
    const QColor value(color.trimmed());
    _matte_color = value.isValid() ? value : QColor(Qt::black);
    update();
}

void LegacyTransformLayerItem::set_shape(const ShapeContent &content) {
    _shape = normalized_shape_content(content);
    update();
}

void LegacyTransformLayerItem::begin_video_frame_wait() {
    _waiting_first_frame = has_thumbnail_source() && !_live_frame_seen;
    if (_thumbnail_child) _thumbnail_child->setVisible(_waiting_first_frame);
    _video_wanted = true;
    _update_video_visibility();
}

void LegacyTransformLayerItem::_on_video_frame(const QVideoFrame &frame) {
    if (!frame.isValid()) return;
    _live_frame_seen = true;
    ++_frame_serial;
    if (_waiting_first_frame && !_visual_bridge) {
        _waiting_first_frame = false;
        if (_thumbnail_child) _thumbnail_child->hide();
    }
    // Played frames replace the paused still; frames of a seek while
    // paused leave it on screen.
    if (_still_child && _still_child->isVisibleTo(this) && _canvas_playing()) _still_child->hide();
    _update_video_visibility();
}

void LegacyTransformLayerItem::show_thumbnail(bool show, bool force) {
    if (!show) _visual_bridge = false;
    const bool shown = show && has_thumbnail_source() && (force || !_live_frame_seen);
    _waiting_first_frame = false;
    if (_thumbnail_child) _thumbnail_child->setVisible(shown);
    _video_wanted = true;
    _update_video_visibility();
}

bool LegacyTransformLayerItem::begin_visual_bridge() {
    if (!has_thumbnail_source()) return false;
    _visual_bridge = true;
    _waiting_first_frame = false;
    _thumbnail_child->show();
    _update_video_visibility();
    return true;
}

void LegacyTransformLayerItem::end_visual_bridge() {
    _visual_bridge = false;
    if (_thumbnail_child) _thumbnail_child->hide();
    _video_wanted = true;
    _update_video_visibility();
}

void LegacyTransformLayerItem::set_high_res_still_path(const QString &path) { _still_path = path; }

void LegacyTransformLayerItem::show_high_res_still(bool show) {
    if (show && !_still_path.isEmpty()) {
        const QPixmap still(_still_path);
        if (still.isNull()) return;
        if (!_still_child) {
            _still_child = new QGraphicsPixmapItem(this);
            make_passive(_still_child);
            _still_child->setZValue(3.0);
        }
        _still_child->setPixmap(still);
        _still_child->show();
        _update_children();
    } else if (_still_child) {
        _still_child->hide();
        _still_child->setPixmap(QPixmap());
    }
    _update_video_visibility();
}

void LegacyTransformLayerItem::clear_high_res_still() {
    _still_path.clear();
    show_high_res_still(false);
}

void LegacyTransformLayerItem::_update_video_visibility() {
    if (!_video_child) return;
    // The layer's opacity applies to each child on its own: a picture drawn
    // over the frame would let the frame show through it.
    const bool covered = (_thumbnail_child && _thumbnail_child->isVisibleTo(this)) ||
                         (_still_child && _still_child->isVisibleTo(this));
    _video_child->setVisible(_video_wanted && !covered);
}

bool LegacyTransformLayerItem::_canvas_playing() const {
    if (!scene()) return false;
    for (QGraphicsView *view : scene()->views()) {
        if (auto *canvas = qobject_cast<LegacyCanvasView *>(view)) return canvas->playback_active();
    }
    return false;
}

void LegacyTransformLayerItem::_update_children() {
    if (_video_child) {
        _video_child->setPos(0, 0);
        _video_child->setSize(QSizeF(_width, _height));
    }
    for (QGraphicsPixmapItem *picture : {_image_child, _thumbnail_child, _still_child}) {
        if (!picture || picture->pixmap().isNull()) continue;
        const QPixmap &pixmap = picture->pixmap();
        picture->setPos(0, 0);
        picture->setTransform(QTransform::fromScale(_width / std::max(1, pixmap.width()),
                                                    _height / std::max(1, pixmap.height())));
    }
    if (!_text_child) return;
    const int size = int(_text.font_size);
    const TextRaster raster =
        render_text_block(_text.text, size, _text.font_family, _text.font_color, _width, _text.text_alignment);
    _text_child->setPixmap(QPixmap::fromImage(raster.image));
    const double y = vertical_text_offset(_height, raster.block_height, _text.text_vertical_alignment);
    const QPointF text_pos(-raster.padding, y - raster.padding);
    _text_child->setPos(text_pos);
    if (_shadow_enabled && _shadow_opacity > 0.0005) {
        if (!_text_shadow_child) {
            _text_shadow_child = new QGraphicsPixmapItem(this);
            make_passive(_text_shadow_child);
            _text_shadow_child->setZValue(-0.1);
        }
        const TextRaster shadow = render_text_block(_text.text, size, _text.font_family, QStringLiteral("#000000"),
                                                    _width, _text.text_alignment);
        _text_shadow_child->setPixmap(QPixmap::fromImage(shadow.image));
        _text_shadow_child->setPos(text_pos + text_shadow_local_offset(_shadow_offset_x, _shadow_offset_y, _rotation));
        _text_shadow_child->setOpacity(_shadow_opacity);
        _text_shadow_child->show();
    } else if (_text_shadow_child) {
        _text_shadow_child->hide();
    }
}

// ---- painting -------------------------------------------------------------------

double LegacyTransformLayerItem::_view_scale() const {
    QGraphicsScene *owner = scene();
    if (!owner || owner->views().isEmpty()) return 1.0;
    return std::max(0.001, owner->views().constFirst()->transform().m11());
}

QRectF LegacyTransformLayerItem::_handle_rect() const {
    const QRectF v = _visible_rect();
    return {v.right() - HANDLE_SIZE, v.bottom() - HANDLE_SIZE, HANDLE_SIZE, HANDLE_SIZE};
}

void LegacyTransformLayerItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const QRectF v = _visible_rect();
    if (kind == ClipKind::Color) {
        painter->fillRect(v, _matte_color);
    } else if (kind == ClipKind::Shape) {
        ShapeStyle style;
        style.fill_enabled = _shape.fill_enabled;
        style.fill_color = _shape.fill_color;
        style.stroke_enabled = _shape.stroke_enabled;
        style.stroke_color = _shape.stroke_color;
        style.stroke_width = _shape.stroke_width;
        style.corner_radius = _shape.corner_radius;
        paint_shape(*painter, v, _shape.shape_type, style);
    } else if (kind == ClipKind::Text && _text.text_background_opacity > 0.0001) {
        QColor background(_text.text_background_color);
        background.setAlphaF(float(_text.text_background_opacity));
        painter->fillRect(v, background);
    } else if (!_video_child && !_image_child && !_thumbnail_child && !_text_child) {
        painter->fillRect(v, LEGACY_EMPTY_FILL);
    }
    if (isSelected() && !_locked) {
        const double pen_width = 2.0 / _view_scale();
        painter->setPen(QPen(LEGACY_SELECTION_COLOUR, pen_width));
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(v);
        painter->setPen(QPen(QColor(QStringLiteral("#ffffff")), pen_width));
        painter->setBrush(LEGACY_SELECTION_COLOUR);
        painter->drawRect(_handle_rect());
    }
}

// ---- mouse ------------------------------------------------------------------------

QPointF LegacyTransformLayerItem::_resize_anchor_fractions() const {
    switch (kind) {
    case ClipKind::Base:
    case ClipKind::Color:
    case ClipKind::Image:
    case ClipKind::Shape:
    case ClipKind::Video:
        return {_anchor_x, _anchor_y};
    default:
        return {0.0, 0.0};
    }
}

QPointF LegacyTransformLayerItem::_resize_anchor_local() const {
    const QRectF v = _visible_rect();
    const QPointF f = _resize_anchor_fractions();
    return {v.x() + f.x() * v.width(), v.y() + f.y() * v.height()};
}

void LegacyTransformLayerItem::hoverMoveEvent(QGraphicsSceneHoverEvent *event) {
    setCursor(_handle_rect().contains(event->pos()) ? Qt::SizeFDiagCursor : Qt::SizeAllCursor);
    QGraphicsObject::hoverMoveEvent(event);
}

void LegacyTransformLayerItem::mousePressEvent(QGraphicsSceneMouseEvent *event) {
    if (_locked) {
        event->ignore();
        return;
    }
    Q_EMIT selected(layer_id);
    QGraphicsObject::setSelected(true);
    if (event->button() != Qt::LeftButton) {
        QGraphicsObject::mousePressEvent(event);
        return;
    }
    if (_handle_rect().contains(event->pos())) {
        const QRectF v = _visible_rect();
        _resizing = true;
        _resize_start_width = v.width();
        _resize_start_height = v.height();
        _resize_start_ratio = v.width() / std::max(1.0, v.height());
        _resize_anchor_scene = mapToScene(_resize_anchor_local());
        _resize_press_scene = event->scenePos();
    } else {
        _moving = true;
        _press_scene_pos = event->scenePos();
        _start_pos = pos();
        _axis_lock.clear();
    }
    event->accept();
}

void LegacyTransformLayerItem::_resize_to(const QPointF &m, bool keep_ratio) {
    const QPointF f = _resize_anchor_fractions();
    double width = 1.0 - f.x() > 0.05 ? (m.x() - _resize_anchor_scene.x()) / (1.0 - f.x())
                                      : _resize_start_width + (m.x() - _resize_press_scene.x());
    double height = 1.0 - f.y() > 0.05 ? (m.y() - _resize_anchor_scene.y()) / (1.0 - f.y())
                                       : _resize_start_height + (m.y() - _resize_press_scene.y());
    width = std::max(LEGACY_MIN_BOX, width);
    height = std::max(LEGACY_MIN_BOX, height);
    if (keep_ratio) {
        const double ratio = std::max(0.001, _resize_start_ratio);
        const double width_change = std::fabs(width - _resize_start_width) / std::max(1.0, _resize_start_width);
        const double height_change = std::fabs(height - _resize_start_height) / std::max(1.0, _resize_start_height);
        if (width_change >= height_change)
            height = width / ratio;
        else
            width = height * ratio;
    }
    // The visible size back to the whole box.
    const double box_width = std::clamp(
        width * _source_width / std::max(1.0, _source_width - _crop_left - _crop_right), LEGACY_MIN_BOX, LEGACY_MAX_BOX);
    const double box_height = std::clamp(height * _source_height / std::max(1.0, _source_height - _crop_top - _crop_bottom),
                                         LEGACY_MIN_BOX, LEGACY_MAX_BOX);
    prepareGeometryChange();
    _width = box_width;
    _height = box_height;
    _update_children();
    _update_transform_origin();
    // The anchor stays where it was on screen.
    const QPointF remembered = parentItem() ? parentItem()->mapFromScene(_resize_anchor_scene) : _resize_anchor_scene;
    setPos(pos() + remembered - mapToParent(_resize_anchor_local()));
    // The size changed even where the anchor kept the position.
    Q_EMIT box_changed();
}

void LegacyTransformLayerItem::_move_to(const QPointF &m, Qt::KeyboardModifiers modifiers) {
    QPointF delta = m - _press_scene_pos;
    if (modifiers & Qt::ShiftModifier) {
        if (_axis_lock.isEmpty() && (std::fabs(delta.x()) >= 1.0 || std::fabs(delta.y()) >= 1.0))
            _axis_lock = std::fabs(delta.x()) >= std::fabs(delta.y()) ? QStringLiteral("x") : QStringLiteral("y");
        if (_axis_lock == QStringLiteral("x")) delta.setY(0.0);
        if (_axis_lock == QStringLiteral("y")) delta.setX(0.0);
    } else {
        _axis_lock.clear();
    }
    QPointF result = _start_pos + delta;
    QVariantMap guides{{QStringLiteral("x"), QVariant()}, {QStringLiteral("y"), QVariant()}};
    if (_snap_enabled && !(modifiers & Qt::AltModifier)) std::tie(result, guides) = _snap_position(result, _axis_lock);
    setPos(result);
    Q_EMIT snap_guides_changed(guides);
}

std::pair<QPointF, QVariantMap> LegacyTransformLayerItem::_snap_position(const QPointF &proposed,
                                                                         const QString &axis_lock) const {
    const double threshold = LEGACY_SNAP_PIXELS / _view_scale();
    const QRectF v = _visible_rect();
    QPointF result = proposed;
    QVariantMap guides{{QStringLiteral("x"), QVariant()}, {QStringLiteral("y"), QVariant()}};
    if (axis_lock != QStringLiteral("y")) {
        const std::array<double, 3> candidates{proposed.x() + v.left(), proposed.x() + v.center().x(),
                                               proposed.x() + v.right()};
        if (const auto pair = legacy_snap_pair(candidates, {0.0, _canvas_width / 2.0, _canvas_width}, threshold)) {
            result.rx() += pair->second - pair->first;
            guides[QStringLiteral("x")] = pair->second;
        }
    }
    if (axis_lock != QStringLiteral("x")) {
        const std::array<double, 3> candidates{proposed.y() + v.top(), proposed.y() + v.center().y(),
                                               proposed.y() + v.bottom()};
        if (const auto pair = legacy_snap_pair(candidates, {0.0, _canvas_height / 2.0, _canvas_height}, threshold)) {
            result.ry() += pair->second - pair->first;
            guides[QStringLiteral("y")] = pair->second;
        }
    }
    return {result, guides};
}

void LegacyTransformLayerItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event) {
    if (_resizing) {
        _resize_to(event->scenePos(), _aspect_locked || (event->modifiers() & Qt::ShiftModifier));
        event->accept();
    } else if (_moving) {
        _move_to(event->scenePos(), event->modifiers());
        event->accept();
    } else {
        QGraphicsObject::mouseMoveEvent(event);
    }
}

void LegacyTransformLayerItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event) {
    if (_resizing) {
        _resizing = false;
    } else if (_moving) {
        _moving = false;
        _axis_lock.clear();
        Q_EMIT snap_guides_changed(QVariantMap{{QStringLiteral("x"), QVariant()}, {QStringLiteral("y"), QVariant()}});
    } else {
        QGraphicsObject::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    // Also after a click that did not move: the window commits what it gets.
    Q_EMIT geometry_changed(layer_id, geometry_values());
}

void LegacyTransformLayerItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) {
    if (_locked) {
        event->ignore();
        return;
    }
    const bool editable = kind == ClipKind::Text || kind == ClipKind::Color || kind == ClipKind::Shape;
    if (event->button() == Qt::LeftButton && editable) {
        Q_EMIT selected(layer_id);
        Q_EMIT double_clicked(layer_id);
        event->accept();
        return;
    }
    QGraphicsObject::mouseDoubleClickEvent(event);
}

void LegacyTransformLayerItem::contextMenuEvent(QGraphicsSceneContextMenuEvent *event) {
    if (_locked) {
        event->ignore();
        return;
    }
    Q_EMIT selected(layer_id);
    Q_EMIT context_menu_requested(layer_id, event->screenPos());
    event->accept();
}

}  // namespace velmora::canvas
