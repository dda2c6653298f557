#pragma once
// The layer item interface: what the main window, the playback and the
// inspector call on a clip's canvas item, whichever canvas shows it.
//
// Two classes stand behind it: the Qt Quick item (a plain QObject feeding
// one row of the scene's model) and the graphics-view item (a real graphics
// item that draws itself and handles the mouse).  Both carry the same edit
// signals under the same names; item_object() is the QObject that emits
// them.  Members only the Qt Quick item can honour have a fallback here:
// the colour shaders are skipped, thumbnails and paused stills given as
// files are loaded as pictures, and a whole-transform restore becomes the
// single setters in a fixed order.  GUI thread only.

#include "canvas/perspective.h"
#include "core/model.h"

#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>
#include <utility>

class QMediaPlayer;
class QObject;

namespace velmora::canvas {

// The named arguments of force_transform_resync.
struct TransformResync {
    QRectF geometry;                          // x, y, width, height
    int crop_left = 0, crop_top = 0, crop_right = 0, crop_bottom = 0;
    bool perspective_enabled = false;
    QList<double> perspective_values = DEFAULT_PERSPECTIVE_VALUES;
    double rotation = 0.0;
    bool flip_horizontal = false;
    bool flip_vertical = false;
    double anchor_x = 0.5;
    double anchor_y = 0.5;
};

struct ShapeContent {
    QString shape_type = QStringLiteral("rectangle");
    bool fill_enabled = true;
    QString fill_color = QStringLiteral("#3b82f6");
    bool stroke_enabled = false;
    QString stroke_color = QStringLiteral("#ffffff");
    double stroke_width = 4.0;
    double corner_radius = 12.0;
    bool operator==(const ShapeContent &) const = default;
};

// The uncropped part of a layer box in its local coordinates: the crop in
// source pixels scaled to the box, at least one source pixel on each axis.
QRectF visible_crop_rect(double width, double height, double source_width, double source_height, double left,
                         double top, double right, double bottom);

// A text style as the items lay it out: the size a whole number of at
// least 8, the colours as "#" and six hexadecimal digits (black when
// invalid), the background opacity 0..1.
TextStyle normalized_item_text_style(const TextStyle &style);
// A shape as the items draw it: a known kind ("rectangle" otherwise),
// valid colours (the defaults otherwise), lines and arrows always stroked,
// the stroke 0.5..200 and the corner radius 0..50.
ShapeContent normalized_shape_content(const ShapeContent &content);

// Which pair of canvas and item classes the program runs on.
enum class CanvasClass { Quick, Legacy };

class LayerItem {
public:
    LayerItem(const QString &id, ClipKind item_kind) : layer_id(id), kind(item_kind) {}
    virtual ~LayerItem() = default;
    LayerItem(const LayerItem &) = delete;
    LayerItem &operator=(const LayerItem &) = delete;

    const QString layer_id;
    const ClipKind kind;  // as constructed

    // The object that emits geometry_changed, rotation_changed,
    // anchor_changed, perspective_changed, selected, context_menu_requested,
    // double_clicked and snap_guides_changed.
    virtual QObject *item_object() = 0;

    // ---- transform
    virtual void set_geometry_values(double x, double y, double width, double height) = 0;
    virtual QRectF geometry_values() const = 0;
    virtual QRectF full_local_rect() const = 0;
    virtual QRectF visible_local_rect() const = 0;
    virtual void set_source_size(double width, double height) = 0;
    virtual QSizeF source_size() const = 0;
    virtual void set_crop(double left, double top, double right, double bottom) = 0;
    virtual std::array<int, 4> crop_values() const = 0;
    virtual void set_rotation(double rotation) = 0;
    virtual double rotation_value() const = 0;
    virtual void set_anchor(double anchor_x, double anchor_y) = 0;
    virtual std::pair<double, double> anchor_values() const = 0;
    virtual void set_flips(bool horizontal, bool vertical) = 0;
    virtual void set_perspective(bool enabled, const QList<double> &values) = 0;
    virtual QList<double> perspective_values() const = 0;
    virtual void set_drop_shadow(bool enabled, double opacity, double blur, double offset_x, double offset_y) = 0;
    virtual void set_locked(bool locked) = 0;
    virtual bool is_locked() const = 0;
    virtual void set_aspect_locked(bool locked) = 0;
    virtual void set_canvas_size(double width, double height) = 0;
    virtual void set_snap_enabled(bool enabled) = 0;
    virtual void setSelected(bool selected, bool primary = false) = 0;
    virtual bool is_selected() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool is_visible() const = 0;
    virtual void setOpacity(double opacity) = 0;
    virtual double opacity() const = 0;
    virtual void setZValue(double value) = 0;

    // ---- content
    virtual void set_player(QMediaPlayer *player) = 0;
    virtual void begin_video_frame_wait() = 0;
    virtual bool has_live_video_frame() const = 0;
    virtual qint64 video_frame_serial() const = 0;
    virtual bool has_thumbnail_source() const = 0;
    virtual void show_thumbnail(bool show, bool force = false) = 0;
    virtual void set_thumbnail(const QPixmap &pixmap) = 0;
    virtual void clear_thumbnail_source() = 0;
    virtual bool begin_visual_bridge() = 0;
    virtual void end_visual_bridge() = 0;
    virtual void set_image(const QPixmap &pixmap) = 0;
    // Throws the rasteriser's errors.
    virtual void set_text(const TextStyle &style) = 0;
    virtual void set_color_matte(const QString &color) = 0;
    virtual void set_shape(const ShapeContent &content) = 0;
    // The paused still of a video clip: a picture file shown in place of
    // the video frame, until it is hidden or a frame arrives while the
    // canvas plays.  Both items keep it apart from the thumbnail.
    virtual void set_high_res_still_path(const QString &path) = 0;
    virtual void show_high_res_still(bool show) = 0;
    virtual void clear_high_res_still() = 0;

    // ---- members only the Qt Quick item honours; the fallbacks
    // The graphics-view canvas shows no colour adjustment, chroma key or
    // background blur.
    virtual void set_color_adjustments(double, double, double, double, double) {}
    virtual void set_chroma_key(bool, const QString &, double, double, double) {}
    virtual void set_background_blur(bool, double) {}
    // The picture loaded from the file.
    virtual void set_thumbnail_path(const QString &path) { set_thumbnail(QPixmap(path)); }
    virtual void set_thumbnail_path_shared(const QString &path) { set_thumbnail(QPixmap(path)); }
    // The single setters: crop, box, corners, rotation, mirrors, anchor.
    virtual void force_transform_resync(const TransformResync &values);
};

}  // namespace velmora::canvas
