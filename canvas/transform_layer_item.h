#pragma once
// The Qt Quick layer item: the plain QObject behind one clip's delegate in
// the canvas scene.
//
// The main window creates one item per visual clip and drives it through the
// layer item interface.  The item keeps the authoritative copy of every
// value in its own fields and pushes only the values that changed into its
// row of the layer model (diff sync).  It never emits its own edit signals
// from setters: the canvas and its bridge emit them on its behalf when the
// scene commits a gesture.
//
// Content: pictures reach the scene as PNG files in the canvas's session
// cache subfolder, named from a sanitised layer id so that every file lands
// directly in that folder.  The item owns the files it writes (and thumbnails
// bound with set_thumbnail_path) and hands them to the session clean-up when
// they are replaced or released; shared thumbnails and paused stills belong
// to others and are never deleted here.  GUI thread only.

#include "canvas/layer_item.h"
#include "canvas/perspective.h"
#include "core/model.h"

#include <QList>
#include <QMatrix4x4>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <optional>
#include <utility>

class QMediaPlayer;
class QVideoFrame;

namespace velmora::canvas {

class QuickCanvasHost;
using RoleValues = QList<QPair<QString, QVariant>>;

inline const QString TEXT_PREVIEW_SAVE_FAILED_MESSAGE = QStringLiteral("テキストのプレビュー画像を保存できませんでした。");

// A canvas asset file name: "<id>_<purpose>_<8 hex>.velcache" with the id
// reduced to letters, digits, "_" and "-" (at most 64 characters).
QString canvas_asset_file_name(const QString &layer_id, const QString &purpose);

class TransformLayerItem : public QObject, public LayerItem {
    Q_OBJECT
public:
    TransformLayerItem(const QString &layer_id, double width, double height, ClipKind kind,
                       QObject *parent = nullptr);
    ~TransformLayerItem() override;

    // kind: as constructed; the row reports a base clip as a video clip.
    QObject *item_object() override { return this; }

    // ---- transform and effects (each pushes only on change) ----
    void set_geometry_values(double x, double y, double width, double height) override;
    void set_source_size(double width, double height) override;
    // Takes a box the bridge has already written into the row: the fields
    // change, nothing is pushed.
    void _store_geometry_without_push(const QRectF &box);
    void set_crop(double left, double top, double right, double bottom) override;
    void setOpacity(double opacity) override;
    void setVisible(bool visible) override;
    void setZValue(double value) override;
    void set_rotation(double rotation) override;
    void set_flips(bool horizontal, bool vertical) override;
    void set_anchor(double anchor_x, double anchor_y) override;
    void set_aspect_locked(bool locked) override;
    void setSelected(bool selected, bool primary = false) override;
    void set_locked(bool locked) override;
    void _set_crop_mode(bool active);
    void set_color_adjustments(double brightness, double contrast, double saturation, double temperature, double tint) override;
    void set_chroma_key(bool enabled, const QString &color, double similarity, double smoothness, double spill) override;
    void set_background_blur(bool enabled, double strength) override;
    void set_drop_shadow(bool enabled, double opacity, double blur, double offset_x, double offset_y) override;
    // An invalid corner list (after clamping) makes the call do nothing.
    void set_perspective(bool enabled, const QList<double> &values) override;
    // Restores the whole transform and raises the transform revision; one
    // push of 24 roles whatever the diff switch.
    void force_transform_resync(const TransformResync &values) override;
    void set_canvas_size(double width, double height) override;
    void set_snap_enabled(bool enabled) override;

    // ---- readers ----
    QRectF geometry_values() const override { return {_x, _y, _width, _height}; }
    QRectF full_local_rect() const override { return {0, 0, _width, _height}; }
    QRectF visible_local_rect() const override;
    std::array<int, 4> crop_values() const override { return {_crop_left, _crop_top, _crop_right, _crop_bottom}; }
    QSizeF source_size() const override { return {_source_width, _source_height}; }
    double rotation_value() const override { return _rotation; }
    std::pair<double, double> anchor_values() const override { return {_anchor_x, _anchor_y}; }
    QList<double> perspective_values() const override { return _perspective_values; }
    bool perspective_enabled() const { return _perspective_enabled; }
    QMatrix4x4 perspective_matrix() const { return _perspective_matrix().to_matrix(); }
    PerspectiveTransform _perspective_matrix() const;
    bool is_selected() const override { return _selected; }
    bool is_primary_selected() const { return _primary_selected; }
    bool is_locked() const override { return _locked; }
    bool is_visible() const override { return _visible; }
    double opacity() const override { return _opacity; }
    int transform_revision() const { return _transform_revision; }

    // ---- content ----
    void set_player(QMediaPlayer *player) override;
    void set_image(const QPixmap &pixmap) override;
    void set_thumbnail(const QPixmap &pixmap) override;
    void set_thumbnail_path(const QString &path) override;
    void set_thumbnail_path_shared(const QString &path) override;
    void clear_thumbnail_source() override;
    // The path of a fresh "thumb" asset file for the id; nothing is written.
    static QString allocate_thumbnail_path(const QString &layer_id);
    void set_high_res_still_path(const QString &path) override;
    void show_high_res_still(bool show) override;
    void clear_high_res_still() override;
    // Throws the rasteriser's errors or TEXT_PREVIEW_SAVE_FAILED_MESSAGE
    // after the style roles have been pushed.
    void set_text(const TextStyle &style) override;
    void set_color_matte(const QString &color) override;
    void set_shape(const ShapeContent &content) override;
    void begin_video_frame_wait() override;
    void show_thumbnail(bool show, bool force = false) override;
    bool begin_visual_bridge() override;
    void end_visual_bridge() override;
    bool has_live_video_frame() const override { return _has_live_video_frame; }
    qint64 video_frame_serial() const override { return _live_video_frame_serial; }
    bool has_thumbnail_source() const override { return !_thumbnail_url.isEmpty(); }
    // Called by the bridge when the scene presented a frame of this layer.
    void _on_video_frame_changed(const QVideoFrame *frame = nullptr, bool playback_active = false);
    // Hands every owned file to the clean-up (when delete_files) and forgets
    // every picture; pushes nothing.
    void release_cached_assets(bool delete_files = true);
    QSet<QString> owned_asset_paths() const { return _cached_asset_paths; }

    // ---- canvas side ----
    QVariantMap _row() const;
    void _update(const RoleValues &values);
    void _attach(QuickCanvasHost *view);
    void _detach();
    QuickCanvasHost *_view_host() const { return _view; }
    bool diff_sync_enabled() const { return _diff_sync_enabled; }

    // Written by the canvas and the bridge after a committed gesture, without
    // a push (the bridge has already written the row).
    double _x = 0.0, _y = 0.0, _width = 20.0, _height = 20.0;
    double _rotation = 0.0;

Q_SIGNALS:
    void geometry_changed(const QString &layer_id, const QRectF &rect);
    void rotation_changed(const QString &layer_id, double rotation);
    void anchor_changed(const QString &layer_id, double anchor_x, double anchor_y);
    void perspective_changed(const QString &layer_id, const QList<double> &values);
    void selected(const QString &layer_id);
    void selection_requested(const QString &layer_id, int modifiers);
    void context_menu_requested(const QString &layer_id, const QPoint &global_point);
    void double_clicked(const QString &layer_id);
    void snap_guides_changed(const QVariant &guides);

private:
    bool _unchanged(bool no_change) const { return _diff_sync_enabled && no_change; }
    QVariant _matrix_value() const;
    QString _cache_pixmap(const QPixmap &pixmap, const QString &purpose);
    void _refresh_text_asset();
    void _own(const QString &path) { _cached_asset_paths.insert(path); }
    void _disown_and_clean(const QString &path);

    bool _diff_sync_enabled = true;
    QuickCanvasHost *_view = nullptr;   // the owning canvas while attached; it detaches before it goes
    double _canvas_width = 1280.0, _canvas_height = 720.0;
    bool _snap_enabled = true;

    double _source_width = 1.0, _source_height = 1.0;
    int _crop_left = 0, _crop_top = 0, _crop_right = 0, _crop_bottom = 0;
    double _opacity = 1.0;
    bool _visible = true;
    bool _flip_horizontal = false, _flip_vertical = false;
    double _anchor_x = 0.5, _anchor_y = 0.5;
    double _brightness = 0.0, _contrast = 0.0, _saturation = 0.0, _temperature = 0.0, _tint = 0.0;
    bool _chroma_enabled = false;
    QString _chroma_color = QStringLiteral("#00ff00");
    double _chroma_similarity = 0.4, _chroma_smoothness = 0.08, _chroma_spill = 0.1;
    bool _blur_enabled = false;
    double _blur_strength = 0.55;
    bool _shadow_enabled = false;
    double _shadow_opacity = 0.5, _shadow_blur = 12.0, _shadow_offset_x = 8.0, _shadow_offset_y = 8.0;
    bool _perspective_enabled = false;
    QList<double> _perspective_values = DEFAULT_PERSPECTIVE_VALUES;
    int _transform_revision = 0;
    double _z = 0.0;
    bool _selected = false, _primary_selected = false;
    bool _aspect_locked = true;
    bool _locked = false;
    bool _crop_mode = false;

    // Content.
    QPointer<QMediaPlayer> _player;
    bool _has_live_video_frame = false;
    qint64 _live_video_frame_serial = 0;
    bool _visual_bridge_active = false;
    QString _image_url, _thumbnail_url, _still_url;
    bool _use_thumbnail = false, _use_still = false;
    TextStyle _text;
    QString _text_image_url, _text_shadow_url;
    int _text_image_width = 0, _text_image_height = 0;
    double _text_block_height = 0.0;
    int _text_padding = 0;
    std::optional<QVariantList> _text_asset_key;
    QStringList _text_asset_paths;
    QString _matte_color = QStringLiteral("#000000");
    ShapeContent _shape;
    QSet<QString> _cached_asset_paths;
};

}  // namespace velmora::canvas
