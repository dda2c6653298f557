#pragma once
// The Qt Quick preview canvas: a widget around a QQuickView that shows the
// scene "QuickCanvas.qml" fed by the layer model and driven through the
// canvas bridge.
//
// The canvas owns the view, its window container, the model and the bridge;
// the layer items belong to the main window's clip records and are only
// registered here.  It batches layer changes into one model reset, routes
// the bridge's signals to the items, runs crop mode, freezes the picture
// during an export and tears everything down in a fixed order.  GUI thread
// only; the view's frame-swapped notification is delivered queued.

#include "canvas/canvas_interface.h"
#include "canvas/quick_canvas_bridge.h"
#include "canvas/quick_canvas_host.h"
#include "canvas/quick_layer_model.h"
#include "canvas/transform_layer_item.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QQuickView>
#include <QWidget>

#include <array>
#include <optional>

namespace velmora::canvas {

// The text construction fails with when the scene does not load; the view's
// error messages follow, one per line.
inline const QString SCENE_LOAD_FAILED_PREFIX = QStringLiteral("Qt Quick preview failed to load:\n");
// File names of the export freeze picture start with this.
inline const QString EXPORT_FREEZE_PREFIX = QStringLiteral("export_freeze_");
// The largest canvas side the view takes (pixels).
constexpr double QUICK_CANVAS_MAX_SIDE = 16384.0;

// The "Qt Quick (<backend>)" label from the backend variable's value
// ("auto" when unset or empty).
QString quick_render_backend_name(const QString &backend_variable);

class CanvasView : public QWidget, public QuickCanvasHost, public CanvasInterface {
    Q_OBJECT
    Q_PROPERTY(bool crop_mode_active READ crop_mode_active)
    Q_PROPERTY(QString render_backend_name READ render_backend_name)

public:
    // scene_path: the scene file; empty means "QuickCanvas.qml" in the
    // program's resource root.  Throws std::runtime_error with
    // SCENE_LOAD_FAILED_PREFIX and the view's messages when it does not load.
    explicit CanvasView(QWidget *parent = nullptr, const QString &scene_path = QString());
    ~CanvasView() override;

    int canvas_width = 1280;
    int canvas_height = 720;
    QColor background_color{QStringLiteral("#000000")};

    // ---- canvas interface ----
    // Members the fallback surface lacks are invokable, so the window can
    // probe for them by name.
    QWidget *canvas_widget() override { return this; }
    QSize canvas_size() const override { return {canvas_width, canvas_height}; }
    QColor canvas_color() const override { return background_color; }
    void set_canvas(double width, double height, const QColor &color) override;
    void add_layer_item(TransformLayerItem *item);
    void remove_layer_item(TransformLayerItem *item);
    void add_layer_item(LayerItem *item) override;
    void remove_layer_item(LayerItem *item) override;
    Q_INVOKABLE void set_snap_enabled(bool enabled) override;
    // A map with "x" and "y": a number shows that guide, anything else hides it.
    void show_snap_guides(const QVariant &data) override;
    void start_crop_mode(TransformLayerItem *item);
    void start_crop_mode(LayerItem *item) override;
    Q_INVOKABLE void finish_crop_mode(bool accepted = true) override;
    bool crop_mode_active() const override { return _crop_item != nullptr; }
    std::optional<QString> crop_layer_id() const override;
    Q_INVOKABLE void set_playback_active(bool active) override;
    QString render_backend_name() const override;
    Q_INVOKABLE int presentation_serial() const override { return _presentation_serial; }
    Q_INVOKABLE void request_presentation_update() override;
    void fit_canvas() override {}
    void set_selection(const QStringList &layer_ids, const std::optional<QString> &primary_id);
    Q_INVOKABLE void begin_bulk_layer_update(bool clear_existing = false);
    Q_INVOKABLE void end_bulk_layer_update();
    Q_INVOKABLE bool freeze_for_export();
    Q_INVOKABLE void clear_export_freeze();
    Q_INVOKABLE void set_preview_zoom(double factor);
    Q_INVOKABLE double preview_zoom() const;
    Q_INVOKABLE void set_perspective_editing_available(bool available);
    Q_INVOKABLE QVariantMap qml_sync_stats() const;
    Q_INVOKABLE void reset_qml_sync_stats();
    Q_INVOKABLE int qml_cache_file_count() const;
    Q_INVOKABLE qint64 qml_cache_file_bytes() const;
    // Runs once: ends crop mode, stops playback in the scene, detaches every
    // item's player, clears the layer model, unloads the scene, hides the
    // view and releases its scene graph; the view and its container go with
    // the canvas (see _retire_view).  From here on every member answers as if
    // the view were gone.
    Q_INVOKABLE void shutdown();

    // ---- canvas host (items and bridge) ----
    QuickLayerModel *layer_model() override { return _model; }
    int bulk_depth() const override { return _bulk_layer_update_depth; }
    void mark_rows_rebuild_pending() override { _bulk_layer_rebuild_pending = true; }
    QList<TransformLayerItem *> layer_items() const override;
    TransformLayerItem *layer_item(const QString &layer_id) const override;
    bool snap_enabled() const override { return _snap_enabled; }

    QuickCanvasBridge *bridge() const { return _bridge; }
    QQuickView *_view_window() const { return _view; }
    QWidget *_container_widget() const { return _container; }
    bool shutdown_started() const { return _shutdown_started; }
    // The view that shutdown retired, until the canvas goes.
    QQuickView *_retired_view_window() const { return _retired_view; }

Q_SIGNALS:
    void selection_cleared();
    void frame_swapped(double timestamp);
    void crop_changed(const QString &layer_id, const QList<int> &crop);
    void crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted);
    void crop_context_requested(const QString &layer_id, const QList<int> &crop);
    void zoom_changed(double factor);
    void group_geometry_changed(const QVariantMap &rects);
    void selection_requested(const QString &layer_id, int modifiers);

protected:
    // The picture the export freeze shows: the view's window, else the
    // container widget; a null image when neither can be grabbed.
    virtual QImage _grab_picture();
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void _on_frame_swapped();
    void _route_selection(const QString &layer_id, int modifiers);
    void _route_geometry(const QString &layer_id, const QVariant &rect);
    void _route_crop(const QString &layer_id, const QVariant &crop);
    bool _handle_crop_key(int key);
    // Forgets the cropped item, its id and its starting crop; reports nothing.
    void _forget_crop_mode();
    void _apply_zoom();
    void _retire_view();

    bool _snap_enabled = true;
    QPointer<TransformLayerItem> _crop_item;
    // The cropped item's id, which crop_finished reports.
    QString _crop_layer_id;
    std::optional<std::array<int, 4>> _crop_initial;
    QMetaObject::Connection _crop_item_destroyed;
    // Registration order kept by the id list; the map keeps the items.
    QStringList _item_order;
    QHash<QString, QPointer<TransformLayerItem>> _items;
    int _bulk_layer_update_depth = 0;
    bool _bulk_layer_rebuild_pending = false;
    bool _shutdown_started = false;
    int _presentation_serial = 0;
    QPointer<QQuickView> _view;
    QPointer<QuickLayerModel> _model;
    QPointer<QuickCanvasBridge> _bridge;
    QPointer<QWidget> _container;
    // The view and container that shutdown retired; they go with the canvas.
    QPointer<QQuickView> _retired_view;
    QPointer<QWidget> _retired_container;
    QMetaObject::Connection _frame_connection;
};

}  // namespace velmora::canvas
