#pragma once
// The canvas interface: what the main window calls on its preview canvas,
// whichever of the two canvases it runs on (the Qt Quick view or the
// graphics-view fallback).  Members only the Qt Quick canvas has (group
// selection, bulk updates, export freeze, zoom, diagnostics of the scene)
// stay on that class; the window asks for it and takes a simpler path
// without it.  Both canvases also emit selection_cleared, frame_swapped,
// crop_changed, crop_finished and crop_context_requested under the same
// names.  GUI thread only.

#include <QColor>
#include <QSize>
#include <QString>
#include <QVariant>

#include <optional>

class QWidget;

namespace velmora::canvas {

class LayerItem;

// The guides of a snap guide request: a map with "x" and "y", where only a
// number shows that guide (anything that is not a map counts as empty).
struct SnapGuides {
    std::optional<double> x;
    std::optional<double> y;
};
SnapGuides snap_guides_from(const QVariant &data);

class CanvasInterface {
public:
    virtual ~CanvasInterface() = default;

    // The widget the window places in its preview panel.
    virtual QWidget *canvas_widget() = 0;

    // The canvas size (each at least 16) and colour it holds now.
    virtual QSize canvas_size() const = 0;
    virtual QColor canvas_color() const = 0;
    virtual void set_canvas(double width, double height, const QColor &color) = 0;
    // Items of the other canvas's class are ignored.
    virtual void add_layer_item(LayerItem *item) = 0;
    virtual void remove_layer_item(LayerItem *item) = 0;
    virtual void set_snap_enabled(bool enabled) = 0;
    virtual void show_snap_guides(const QVariant &data) = 0;
    // Crop mode follows its item by itself: a move, resize or crop of the
    // item reaches the crop display without a call.  It ends exactly once,
    // through crop_finished: accepted or cancelled here, by a crop started
    // on another item (accepted), and cancelled when the cropped item is
    // removed, replaced by a new item of its clip or let go by a clearing
    // batch.  Only an item destroyed without being removed (its owner taken
    // apart) ends it without a report.
    virtual void start_crop_mode(LayerItem *item) = 0;
    virtual void finish_crop_mode(bool accepted = true) = 0;
    virtual bool crop_mode_active() const = 0;
    virtual std::optional<QString> crop_layer_id() const = 0;
    virtual void set_playback_active(bool active) = 0;
    virtual QString render_backend_name() const = 0;
    virtual int presentation_serial() const = 0;
    virtual void request_presentation_update() = 0;
    virtual void fit_canvas() = 0;
};

}  // namespace velmora::canvas
