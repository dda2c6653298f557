#include "canvas/canvas_view.h"

#include "canvas/quick_canvas_bridge.h"
#include "canvas/quick_layer_model.h"
#include "canvas/transform_layer_item.h"
#include "runtime/cache_housekeeping.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlError>
#include <QQuickView>
#include <QResizeEvent>
#include <QUrl>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <stdexcept>

namespace velmora::canvas {

namespace {

double monotonic_seconds() {
    using clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(clock::now().time_since_epoch()).count();
}

template <typename Step>
void guarded(Step &&step) {
    // Teardown steps run on their own: a failure of one never stops the next.
    try {
        step();
    } catch (...) {
    }
}

}  // namespace

QString quick_render_backend_name(const QString &backend_variable) {
    const QString backend = backend_variable.trimmed().isEmpty() ? QStringLiteral("auto") : backend_variable;
    return QStringLiteral("Qt Quick (") + backend + QStringLiteral(")");
}

CanvasView::CanvasView(QWidget *parent, const QString &scene_path) : QWidget(parent) {
    _view = new QQuickView();
    // The render thread may emit frameSwapped; the serial is only touched on
    // the GUI thread.
    _frame_connection = connect(_view, &QQuickView::frameSwapped, this, &CanvasView::_on_frame_swapped,
                                Qt::QueuedConnection);
    _model = new QuickLayerModel(_view);
    _bridge = new QuickCanvasBridge(_model, this, _view);

    connect(_bridge, &QuickCanvasBridge::layer_selected, this, &CanvasView::_route_selection);
    connect(_bridge, &QuickCanvasBridge::geometry_changed, this,
            [this](const QString &id, const QRectF &rect) { _route_geometry(id, rect); });
    connect(_bridge, &QuickCanvasBridge::group_geometry_changed, this, &CanvasView::group_geometry_changed);
    connect(_bridge, &QuickCanvasBridge::perspective_changed, this, [this](const QString &id, const QList<double> &v) {
        if (TransformLayerItem *item = layer_item(id)) Q_EMIT item->perspective_changed(id, v);
    });
    // Rotation and anchor commits reach the item from the bridge itself (it
    // emits the item's own signal); routing the bridge's copies here as well
    // would report every rotation or anchor drag twice.
    connect(_bridge, &QuickCanvasBridge::context_menu_requested, this, [this](const QString &id, const QPoint &p) {
        if (TransformLayerItem *item = layer_item(id)) Q_EMIT item->context_menu_requested(id, p);
    });
    connect(_bridge, &QuickCanvasBridge::layer_double_clicked, this, [this](const QString &id) {
        if (TransformLayerItem *item = layer_item(id)) Q_EMIT item->double_clicked(id);
    });
    connect(_bridge, &QuickCanvasBridge::selection_cleared, this, &CanvasView::selection_cleared);
    connect(_bridge, &QuickCanvasBridge::crop_changed, this,
            [this](const QString &id, const QList<int> &crop) { _route_crop(id, QVariant::fromValue(crop)); });
    connect(_bridge, &QuickCanvasBridge::crop_finish_requested, this, [this](bool accepted) { finish_crop_mode(accepted); });
    connect(_bridge, &QuickCanvasBridge::zoomFactorChanged, this, &CanvasView::zoom_changed);

    _view->setResizeMode(QQuickView::SizeRootObjectToView);
    _view->rootContext()->setContextProperty(QStringLiteral("quickCanvasBridge"), _bridge);
    _view->rootContext()->setContextProperty(QStringLiteral("quickLayerModel"), _model);
    const QString scene = scene_path.isEmpty()
                              ? QDir(quick_canvas_resource_root()).filePath(QStringLiteral("QuickCanvas.qml"))
                              : scene_path;
    _view->setSource(QUrl::fromLocalFile(QFileInfo(scene).absoluteFilePath()));
    if (_view->status() == QQuickView::Error) {
        QStringList messages;
        for (const QQmlError &error : _view->errors()) messages << error.toString();
        const QString text = SCENE_LOAD_FAILED_PREFIX + messages.join(QLatin1Char('\n'));
        disconnect(_frame_connection);
        // Nothing further is built; the view and its children go with it.
        delete _view.data();
        throw std::runtime_error(text.toStdString());
    }

    _container = QWidget::createWindowContainer(_view, this);
    _container->setFocusPolicy(Qt::StrongFocus);
    _container->setMinimumSize(160, 90);
    _container->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    _container->installEventFilter(this);
    _view->installEventFilter(this);
    _bridge->set_container(_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_container);
    setMinimumSize(280, 158);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
}

CanvasView::~CanvasView() {
    shutdown();
    // A view that never reached its container (or lost it) is ours to free.
    if (_retired_view && !_retired_container) delete _retired_view.data();
}

// ---------------------------------------------------------------- items

QList<TransformLayerItem *> CanvasView::layer_items() const {
    QList<TransformLayerItem *> out;
    for (const QString &id : _item_order) {
        if (TransformLayerItem *item = _items.value(id)) out << item;
    }
    return out;
}

TransformLayerItem *CanvasView::layer_item(const QString &layer_id) const { return _items.value(layer_id); }

std::optional<QString> CanvasView::crop_layer_id() const {
    if (!_crop_item) return std::nullopt;
    return _crop_layer_id;
}

// Items of the graphics-view class never join this canvas.
void CanvasView::add_layer_item(LayerItem *item) {
    if (auto *quick = dynamic_cast<TransformLayerItem *>(item)) add_layer_item(quick);
}

void CanvasView::remove_layer_item(LayerItem *item) {
    if (auto *quick = dynamic_cast<TransformLayerItem *>(item)) remove_layer_item(quick);
}

void CanvasView::start_crop_mode(LayerItem *item) {
    if (auto *quick = dynamic_cast<TransformLayerItem *>(item)) start_crop_mode(quick);
}

void CanvasView::add_layer_item(TransformLayerItem *item) {
    if (!item) return;
    const QString id = item->layer_id;
    if (TransformLayerItem *previous = _items.value(id); previous && previous != item) {
        // A new item for the cropped clip replaces the cropped one: that
        // crop ends, cancelled, while the old item can still take its
        // starting crop back.
        if (_crop_item == previous) finish_crop_mode(false);
        disconnect(previous, nullptr, this, nullptr);
    }
    if (!_items.contains(id)) _item_order << id;
    _items.insert(id, item);
    // An item destroyed while registered takes its row with it, so the
    // scene never keeps a clip whose record is gone.
    connect(item, &QObject::destroyed, this, [this, id, item](QObject *) {
        if (_items.contains(id) && (_items.value(id).isNull() || _items.value(id) == item)) {
            _items.remove(id);
            _item_order.removeAll(id);
            if (_bulk_layer_update_depth > 0) {
                _bulk_layer_rebuild_pending = true;
            } else if (_model) {
                _model->remove(id);
            }
        }
    });
    item->_attach(this);
    item->set_canvas_size(canvas_width, canvas_height);
    item->set_snap_enabled(_snap_enabled);
    if (_bulk_layer_update_depth > 0) {
        _bulk_layer_rebuild_pending = true;
    } else if (_model) {
        _model->add(item->_row());
    }
}

void CanvasView::remove_layer_item(TransformLayerItem *item) {
    if (!item) return;
    const QString id = item->layer_id;
    if (_items.value(id) != item) {
        item->_detach();
        item->release_cached_assets();
        return;
    }
    if (_crop_item == item) finish_crop_mode(false);
    // The row goes before the asset files, so the scene never shows a row
    // whose pictures are being deleted.
    if (_bulk_layer_update_depth > 0) {
        _bulk_layer_rebuild_pending = true;
    } else if (_model) {
        _model->remove(id);
    }
    _items.remove(id);
    _item_order.removeAll(id);
    disconnect(item, nullptr, this, nullptr);
    item->_detach();
    item->release_cached_assets();
}

void CanvasView::begin_bulk_layer_update(bool clear_existing) {
    // A clearing batch lets go of every item, the cropped one too (a history
    // restore rebuilds the clips' items): its crop ends as a removal ends
    // it, cancelled and reported once, while the item is still registered.
    if (clear_existing && _bulk_layer_update_depth == 0 && _crop_item) finish_crop_mode(false);
    ++_bulk_layer_update_depth;
    if (_bulk_layer_update_depth != 1) return;
    _bulk_layer_rebuild_pending = clear_existing;
    if (!clear_existing) return;
    for (TransformLayerItem *item : layer_items()) {
        item->_detach();
        item->release_cached_assets();
    }
    _items.clear();
    _item_order.clear();
}

void CanvasView::end_bulk_layer_update() {
    if (_bulk_layer_update_depth <= 0) return;
    --_bulk_layer_update_depth;
    if (_bulk_layer_update_depth > 0 || !_bulk_layer_rebuild_pending) return;
    QList<QVariantMap> rows;
    for (TransformLayerItem *item : layer_items()) rows << item->_row();
    if (_model) _model->replace_all(rows);
    _bulk_layer_rebuild_pending = false;
}

// ------------------------------------------------------------ selection

void CanvasView::set_selection(const QStringList &layer_ids, const std::optional<QString> &primary_id) {
    QStringList selected;
    for (const QString &id : layer_ids) {
        TransformLayerItem *item = layer_item(id);
        if (item && !item->is_locked() && !selected.contains(id)) selected << id;
    }
    QString primary;
    if (primary_id && selected.contains(*primary_id)) {
        primary = *primary_id;
    } else if (!selected.isEmpty()) {
        primary = selected.first();
    }
    for (TransformLayerItem *item : layer_items()) {
        const bool on = selected.contains(item->layer_id);
        item->setSelected(on, on && item->layer_id == primary);
    }
    QStringList sorted = selected;
    std::sort(sorted.begin(), sorted.end());
    if (_bridge) _bridge->set_group_selection(sorted, primary);
}

void CanvasView::_route_selection(const QString &layer_id, int modifiers) {
    TransformLayerItem *item = layer_item(layer_id);
    if (!item) return;
    Q_EMIT item->selection_requested(layer_id, modifiers);
    Q_EMIT selection_requested(layer_id, modifiers);
}

void CanvasView::_route_geometry(const QString &layer_id, const QVariant &rect) {
    TransformLayerItem *item = layer_item(layer_id);
    if (!item || !rect.canConvert<QRectF>()) return;
    const QRectF box = rect.toRectF();
    // The bridge already wrote the row; the item only takes the values.
    item->_store_geometry_without_push(box);
    Q_EMIT item->geometry_changed(layer_id, box);
}

void CanvasView::_route_crop(const QString &layer_id, const QVariant &crop) {
    TransformLayerItem *item = layer_item(layer_id);
    if (!item) return;
    const QList<int> values = crop.value<QList<int>>();
    if (values.size() != 4) return;
    item->set_crop(values[0], values[1], values[2], values[3]);
    Q_EMIT crop_changed(layer_id, values);
}

// ------------------------------------------------------------ crop mode

// The scene's crop editor is drawn from the item's row, so it follows every
// move, resize and crop of the item without being told.
void CanvasView::start_crop_mode(TransformLayerItem *item) {
    if (!item || _crop_item == item) return;
    if (_crop_item) finish_crop_mode(true);
    _crop_item = item;
    _crop_layer_id = item->layer_id;
    _crop_initial = item->crop_values();
    // An item destroyed without being removed first (its owner is being
    // taken apart, the window at its end) leaves crop mode without a report:
    // nobody is left to record it, and nothing stays pointing at the item.
    _crop_item_destroyed = connect(item, &QObject::destroyed, this, [this] { _forget_crop_mode(); });
    item->_set_crop_mode(true);
    if (_container) _container->setFocus(Qt::OtherFocusReason);
}

void CanvasView::finish_crop_mode(bool accepted) {
    if (!_crop_item) return;
    TransformLayerItem *item = _crop_item;
    if (!accepted && _crop_initial) {
        const auto &c = *_crop_initial;
        item->set_crop(c[0], c[1], c[2], c[3]);
    }
    const auto crop = item->crop_values();
    item->_set_crop_mode(false);
    const QString id = _crop_layer_id;
    _forget_crop_mode();
    Q_EMIT crop_finished(id, QList<int>{crop[0], crop[1], crop[2], crop[3]}, accepted);
}

void CanvasView::_forget_crop_mode() {
    disconnect(_crop_item_destroyed);
    _crop_item = nullptr;
    _crop_layer_id.clear();
    _crop_initial.reset();
}

bool CanvasView::_handle_crop_key(int key) {
    if (!_crop_item) return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        finish_crop_mode(true);
        return true;
    }
    if (key == Qt::Key_Escape) {
        finish_crop_mode(false);
        return true;
    }
    return false;
}

void CanvasView::keyPressEvent(QKeyEvent *event) {
    // Keyboard focus of a window container differs on X11: Enter and Escape
    // may land on this widget instead of the scene while cropping.
    if (_handle_crop_key(event->key())) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CanvasView::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress && (watched == _container || watched == _view)) {
        if (_handle_crop_key(static_cast<QKeyEvent *>(event)->key())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------- canvas and zoom

void CanvasView::set_canvas(double width, double height, const QColor &color) {
    // The frame the scene scales into view; bounded like the legacy view's
    // boxes, so that no value read from a document sizes a picture beyond it.
    canvas_width = int(std::clamp<double>(std::round(width), 16.0, QUICK_CANVAS_MAX_SIDE));
    canvas_height = int(std::clamp<double>(std::round(height), 16.0, QUICK_CANVAS_MAX_SIDE));
    background_color = color;
    for (TransformLayerItem *item : layer_items()) item->set_canvas_size(canvas_width, canvas_height);
    if (_bridge) _bridge->set_canvas(canvas_width, canvas_height, color.name(QColor::HexRgb).toLower());
    _apply_zoom();
}

void CanvasView::_apply_zoom() {
    if (_bridge) _bridge->setViewZoom(_bridge->viewZoom());
}

void CanvasView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    _apply_zoom();
}

void CanvasView::set_preview_zoom(double factor) {
    if (_bridge) _bridge->setViewZoom(factor);
}

double CanvasView::preview_zoom() const { return _bridge ? _bridge->viewZoom() : 1.0; }

void CanvasView::set_snap_enabled(bool enabled) {
    _snap_enabled = enabled;
    for (TransformLayerItem *item : layer_items()) item->set_snap_enabled(enabled);
    if (!enabled && _bridge) _bridge->set_guides(std::nullopt, std::nullopt);
}

void CanvasView::show_snap_guides(const QVariant &data) {
    const SnapGuides guides = snap_guides_from(data);
    if (_bridge) _bridge->set_guides(guides.x, guides.y);
}

void CanvasView::set_playback_active(bool active) {
    if (_bridge) _bridge->set_playback(active);
}

void CanvasView::set_perspective_editing_available(bool available) {
    if (_bridge) _bridge->set_perspective_editing_available(available);
}

// ---------------------------------------------------------- presentation

void CanvasView::_on_frame_swapped() {
    const double now = monotonic_seconds();
    ++_presentation_serial;
    Q_EMIT frame_swapped(now);
}

void CanvasView::request_presentation_update() {
    if (!_view) return;
    _view->requestUpdate();
    if (!_view->isVisible()) _view->update();
}

QString CanvasView::render_backend_name() const {
    return quick_render_backend_name(qEnvironmentVariable("QSG_RHI_BACKEND"));
}

// ---------------------------------------------------------- export freeze

QImage CanvasView::_grab_picture() {
    QImage image;
    if (_view) image = _view->grabWindow();
    if (image.isNull() && _container) image = _container->grab().toImage();
    return image;
}

bool CanvasView::freeze_for_export() {
    const QImage image = _grab_picture();
    if (image.isNull()) return false;
    QString folder;
    try {
        folder = quick_canvas_session_cache_dir();
    } catch (...) {
        return false;
    }
    const QString name = EXPORT_FREEZE_PREFIX + QUuid::createUuid().toString(QUuid::Id128).left(8).toLower() +
                         INTERNAL_IMAGE_CACHE_SUFFIX;
    const QString path = QDir(folder).filePath(name);
    if (!image.save(path, "PNG")) return false;
    if (_bridge) _bridge->set_freeze_source(QUrl::fromLocalFile(path).toString(), true);
    return true;
}

void CanvasView::clear_export_freeze() {
    if (_bridge) _bridge->set_freeze_source(QString(), false);
}

// ------------------------------------------------------------- diagnostics

QVariantMap CanvasView::qml_sync_stats() const { return _model ? _model->sync_stats() : QVariantMap(); }

void CanvasView::reset_qml_sync_stats() {
    if (_model) _model->reset_sync_stats();
}

int CanvasView::qml_cache_file_count() const {
    int count = 0;
    for (TransformLayerItem *item : layer_items()) count += int(item->owned_asset_paths().size());
    return count;
}

qint64 CanvasView::qml_cache_file_bytes() const {
    qint64 bytes = 0;
    for (TransformLayerItem *item : layer_items()) {
        for (const QString &path : item->owned_asset_paths()) {
            const QFileInfo info(path);
            if (info.exists()) bytes += info.size();
        }
    }
    return bytes;
}

// ---------------------------------------------------------------- shutdown

void CanvasView::shutdown() {
    if (_shutdown_started) return;
    _shutdown_started = true;
    guarded([&] {
        if (_crop_item) _crop_item->_set_crop_mode(false);
        _forget_crop_mode();
    });
    guarded([&] {
        if (_bridge) {
            _bridge->set_playback(false);
            _bridge->set_container(nullptr);
            // The bridge outlives this canvas until its view is deleted; the
            // players' sinks must not reach the canvas through it meanwhile.
            _bridge->forget_video_sinks();
            _bridge->set_owner(nullptr);
        }
    });
    guarded([&] {
        // Detaching the players while the items are still attached clears
        // each row's player role first, so the scene lets go of them.
        for (TransformLayerItem *item : layer_items()) {
            guarded([&] { item->set_player(nullptr); });
            item->_detach();
        }
    });
    guarded([&] {
        if (_model) _model->clear();
    });
    guarded([&] { disconnect(_frame_connection); });
    guarded([&] {
        if (_view) {
            _view->setSource(QUrl());
            _view->rootContext()->setContextProperty(QStringLiteral("quickLayerModel"), nullptr);
            _view->rootContext()->setContextProperty(QStringLiteral("quickCanvasBridge"), nullptr);
        }
    });
    guarded([&] {
        if (_container) {
            _container->hide();
            _container->setEnabled(false);
        }
    });
    guarded([&] {
        if (_view) {
            _view->hide();
            _view->close();
        }
    });
    guarded([&] {
        for (TransformLayerItem *item : layer_items()) item->release_cached_assets(false);
        _items.clear();
        _item_order.clear();
    });
    guarded([&] { _retire_view(); });
}

// The view is not deleted here but kept, hidden and empty, until the canvas
// itself goes with the window.  Deleting it makes the render thread destroy
// its graphics context while the GUI thread waits, and with Mesa's software
// renderer that alone holds the GUI thread for 40 to 50 ms, longer than any
// other step of the shutdown; once the window has closed nobody sees it.
// What can go now goes now: the scene graph's nodes and textures.  The
// members forget the view from here on.
void CanvasView::_retire_view() {
    _retired_view = _view;
    _retired_container = _container;
    _view = nullptr;
    _container = nullptr;
    if (_retired_view) {
        _retired_view->setPersistentSceneGraph(false);
        _retired_view->releaseResources();
    }
}

}  // namespace velmora::canvas
