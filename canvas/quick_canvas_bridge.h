#pragma once
// The one object the canvas scene "QuickCanvas.qml" talks to.
//
// The Qt Quick canvas publishes it to the scene as `quickCanvasBridge`
// beside the layer model `quickLayerModel`.  Toward the scene it offers
// read-only notify properties and the slots the scene calls for its pointer
// gestures; toward the program it emits each finished edit as a signal.  It
// keeps no document state and holds no editing rules: committed edits leave
// as signals and come back through the layer items.
//
// Guarded slots drop calls for layers whose row is locked, hidden, faded
// out (opacity 0.005 or less) or missing, so that presses queued by stale
// delegates never reach the program.  No slot raises to the scene; result
// maps are always complete.  GUI thread only.

#include "canvas/canvas_snapping.h"
#include "canvas/quick_layer_model.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWindow>

#include <optional>

namespace velmora::canvas {

class QuickCanvasHost;

inline const QList<double> VIEW_ZOOM_STEPS{0.5, 1.0, 2.0, 4.0};

class QuickCanvasBridge : public QObject {
    Q_OBJECT
    Q_PROPERTY(int canvasWidth READ canvasWidth NOTIFY canvasChanged)
    Q_PROPERTY(int canvasHeight READ canvasHeight NOTIFY canvasChanged)
    Q_PROPERTY(QString backgroundColor READ backgroundColor NOTIFY canvasChanged)
    Q_PROPERTY(double guideX READ guideX NOTIFY guidesChanged)
    Q_PROPERTY(double guideY READ guideY NOTIFY guidesChanged)
    Q_PROPERTY(bool playbackActive READ playbackActive NOTIFY playbackChanged)
    Q_PROPERTY(QString freezeSource READ freezeSource NOTIFY freezeChanged)
    Q_PROPERTY(bool freezeVisible READ freezeVisible NOTIFY freezeChanged)
    Q_PROPERTY(bool groupSelectionActive READ groupSelectionActive NOTIFY groupChanged)
    Q_PROPERTY(double groupX READ groupX NOTIFY groupChanged)
    Q_PROPERTY(double groupY READ groupY NOTIFY groupChanged)
    Q_PROPERTY(double groupWidth READ groupWidth NOTIFY groupChanged)
    Q_PROPERTY(double groupHeight READ groupHeight NOTIFY groupChanged)
    Q_PROPERTY(QString groupPrimaryId READ groupPrimaryId NOTIFY groupChanged)
    Q_PROPERTY(double viewZoom READ viewZoom NOTIFY viewChanged)
    Q_PROPERTY(double viewPanX READ viewPanX NOTIFY viewChanged)
    Q_PROPERTY(double viewPanY READ viewPanY NOTIFY viewChanged)
    Q_PROPERTY(bool perspectiveEditingAvailable READ perspectiveEditingAvailable NOTIFY perspectiveEditingChanged)

public:
    // model: the layer model the scene reads (not owned).  owner: the canvas
    // that created the bridge, or null (then snapping is on and nothing that
    // needs layer items happens).
    QuickCanvasBridge(QuickLayerModel *model, QuickCanvasHost *owner = nullptr, QObject *parent = nullptr);

    // ---- properties ----
    int canvasWidth() const { return _canvas_width; }
    int canvasHeight() const { return _canvas_height; }
    QString backgroundColor() const { return _background; }
    double guideX() const { return _guide_x.value_or(-1.0); }
    double guideY() const { return _guide_y.value_or(-1.0); }
    bool playbackActive() const { return _playback; }
    QString freezeSource() const { return _freeze_source; }
    bool freezeVisible() const { return _freeze_visible; }
    bool groupSelectionActive() const { return _group_active; }
    double groupX() const { return _group_x; }
    double groupY() const { return _group_y; }
    double groupWidth() const { return _group_width; }
    double groupHeight() const { return _group_height; }
    QString groupPrimaryId() const { return _group_primary_id; }
    double viewZoom() const { return _view_zoom; }
    double viewPanX() const { return _view_pan_x; }
    double viewPanY() const { return _view_pan_y; }
    bool perspectiveEditingAvailable() const { return _perspective_editing_available; }

    // ---- operations for the canvas ----
    // The window that hosts the scene: its size limits the pan and it maps
    // context-menu points to the screen.  Null after teardown.
    void set_container(QWindow *container);
    // Width and height become whole numbers of at least 16; the colour is
    // stored as given.  Emits canvasChanged unless nothing changed (diff on).
    void set_canvas(double width, double height, const QString &color);
    void set_guides(std::optional<double> x, std::optional<double> y);
    void set_playback(bool active);
    // Visible only when asked for and the source is not empty.
    void set_freeze_source(const QString &source, bool visible);
    void set_perspective_editing_available(bool available);
    // Rebuilds the group from the selection: the unlocked, visible, not
    // faded-out members with their full boxes; active with two or more.
    void set_group_selection(const QStringList &layer_ids, const QString &primary_id);
    void set_owner(QuickCanvasHost *owner) { _owner = owner; }

    // Whether the scene may act on the layer: its row reads locked false,
    // visible true and opacity above 0.005.
    bool _layer_interactive(const QString &layer_id) const;

public Q_SLOTS:
    // Sets the zoom step nearest to value (ties to the smaller step), clamps
    // the pan; recentres at a zoom of 1 or less.
    void setViewZoom(double value);
    // One step in (delta above 0) or out.
    void adjustViewZoom(double wheel_delta);
    // dx, dy in view pixels; ignored at a zoom of 1 or less.
    void panViewBy(double dx, double dy);
    void resetViewPan();
    // Guarded: emits layer_selected with the Qt keyboard modifier bits.
    void selectLayer(const QString &layer_id, int modifiers = 0);
    void clearSelection();
    // Snap queries (canvas pixels), pure: the nearest canvas edge or centre,
    // or other layer's visible edge, centre or size within threshold.
    // Results: "x", "y" (or "width", "height") and "guideX", "guideY" (-1
    // when no guide).  axis_lock "x" or "y" keeps the move on that axis;
    // dominant_axis "x" or "y" snaps only that axis.
    QVariantMap snapMove(const QString &layer_id, double full_x, double full_y, double offset_x, double offset_y,
                         double visible_w, double visible_h, double threshold, const QString &axis_lock);
    QVariantMap snapResize(const QString &layer_id, double anchor_x, double anchor_y, double visible_w,
                           double visible_h, double ratio, double threshold, bool keep_aspect,
                           const QString &dominant_axis);
    QVariantMap snapAnchoredResize(const QString &layer_id, double anchor_x, double anchor_y, double visible_w,
                                   double visible_h, double ratio, double threshold, bool keep_aspect,
                                   const QString &dominant_axis, double pivot_x, double pivot_y);
    // Group gestures; each does nothing while no group is active.  A group
    // drag starts from the members' present boxes, moves or scales (always
    // proportionally, about the top-left) every member at each step and
    // hands out the final boxes with group_geometry_changed.
    void beginGroupTransform();
    QVariantMap previewGroupGeometry(double x, double y, double width, double height, bool resizing, bool snapping,
                                     double threshold, const QString &dominant_axis);
    void commitGroupGeometry();
    // Guarded: writes the full box into the row (sides at least 20) and
    // emits geometry_changed.
    void commitGeometry(const QString &layer_id, double x, double y, double width, double height);
    // Perspective corners as eight separate reals (fractions of the visible
    // box); dropped while perspective editing is unavailable or when a
    // value is not finite.
    void previewPerspective(const QString &layer_id, double tl_x, double tl_y, double tr_x, double tr_y, double bl_x,
                            double bl_y, double br_x, double br_y);
    void commitPerspective(const QString &layer_id, double tl_x, double tl_y, double tr_x, double tr_y, double bl_x,
                           double bl_y, double br_x, double br_y);
    // Guarded: degrees.
    void commitRotation(const QString &layer_id, double rotation);
    // Guarded: fractions of the visible box, clamped 0..1.
    void commitAnchor(const QString &layer_id, double anchor_x, double anchor_y);
    void requestDoubleClick(const QString &layer_id);
    // Guarded: local_x, local_y in view pixels from the view's top-left.
    void requestContextMenu(const QString &layer_id, double local_x, double local_y);
    // Guarded: whole source pixels cut from each side.
    void requestCrop(const QString &layer_id, int left, int top, int right, int bottom);
    void finishCrop(bool accepted);
    // The layer's video delegate presented a frame.
    void videoFrameArrived(const QString &layer_id);
    // Calls videoFrameArrived for each frame the sink of a layer's video
    // delegate receives.  The connection is made here rather than in the
    // scene: a scene handler is handed every frame as a script value, which
    // keeps the frame's picture alive until the script heap is next
    // collected, hundreds of megabytes a minute while playing.
    void watchVideoSink(const QString &layer_id, QObject *sink);
    // Shows a player on a layer's video delegate (through the player's frame
    // relay when it has one, so that its decoder keeps one sink).
    void attachPlayerOutput(QObject *player, QObject *output);
    // Stops watching every sink (the canvas is shutting down).
    void forget_video_sinks();
    // A negative coordinate hides that guide.
    void setGuides(double x, double y);

Q_SIGNALS:
    void canvasChanged();
    void guidesChanged();
    void playbackChanged();
    void freezeChanged();
    void groupChanged();
    void viewChanged();
    void perspectiveEditingChanged();
    void zoomFactorChanged(double zoom);

    void layer_selected(const QString &layer_id, int modifiers);
    void geometry_changed(const QString &layer_id, const QRectF &rect);
    void group_geometry_changed(const QVariantMap &rects);
    void rotation_changed(const QString &layer_id, double rotation);
    void anchor_changed(const QString &layer_id, double anchor_x, double anchor_y);
    void perspective_changed(const QString &layer_id, const QList<double> &values);
    void context_menu_requested(const QString &layer_id, const QPoint &global_point);
    void layer_double_clicked(const QString &layer_id);
    void selection_cleared();
    void crop_changed(const QString &layer_id, const QList<int> &crop);
    void crop_finish_requested(bool accepted);

private:
    // The video sinks of the delegates, with the layer each shows.
    QHash<const QObject *, QString> _video_sink_layers;
    // The zoom step nearest to value, ties to the earlier (smaller) one.
    static int nearest_zoom_step(double value);
    void _clamp_view_pan();
    std::optional<QList<double>> _normalized_perspective_values(const QList<double> &values) const;
    bool _snapping_on() const;
    AlignmentTargets _alignment_targets(const QSet<QString> &excluded) const;
    void _update_group_bounds(bool update_origin);

    QPointer<QuickLayerModel> model_;
    QuickCanvasHost *_owner = nullptr;   // the canvas; it outlives the bridge (the bridge is its view's child)
    int _canvas_width = 1280;
    int _canvas_height = 720;
    QString _background = QStringLiteral("#000000");
    std::optional<double> _guide_x;
    std::optional<double> _guide_y;
    bool _playback = false;
    QPointer<QWindow> _container;
    QString _freeze_source;
    bool _freeze_visible = false;
    bool _group_active = false;
    double _group_x = 0.0, _group_y = 0.0, _group_width = 0.0, _group_height = 0.0;
    QString _group_primary_id;
    QStringList _group_ids;
    QHash<QString, QRectF> _group_start;     // member boxes when the current drag began
    QHash<QString, QRectF> _group_current;   // live member boxes
    QRectF _group_origin;                    // the group box when the current drag began
    bool _perspective_editing_available = false;
    double _view_zoom = 1.0;
    double _view_pan_x = 0.0;
    double _view_pan_y = 0.0;
};

}  // namespace velmora::canvas
