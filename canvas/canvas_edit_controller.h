#pragma once
// Canvas edits become commits: the rules behind the gestures the user
// finishes on the preview canvas (move and resize, rotation, anchor,
// four-corner warp, crop, group transform) and behind the transform
// commands of the inspector and the clip menu (quarter turns, mirroring,
// resets, the warp switch, corner boxes and presets).
//
// The canvas previews every gesture on its own and reports only its end.
// Each command checks the lock, builds a typed request, asks the host to run
// the plain edit of canvas/canvas_edits.h on the project model's road, puts
// the item back when the edit was refused, and makes exactly one undo step
// under the edit's label.  The window builds one controller and answers it
// through a CanvasEditHost (mainwindow/mainwindow_canvas_edit.cpp); the
// controller never touches an item, a widget or the history itself, and it
// knows nothing of the inspector's crop rules (the host runs the crop).

#include "canvas/canvas_edits.h"
#include "core/host_services.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora::canvas {

// Message texts of the canvas edits (source texts, translated when shown).
inline const QString PERSPECTIVE_WARNING_TITLE = QStringLiteral("4点変形");
inline const QString CROP_MODE_HINT =
    QStringLiteral("クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。");
inline const QString CROP_ACCEPTED_MESSAGE = QStringLiteral("クロップを確定しました。");
inline const QString CROP_CANCELLED_MESSAGE = QStringLiteral("クロップをキャンセルしました。");
inline constexpr int CROSSED_CORNERS_MESSAGE_MS = 3500;
inline constexpr int CROP_RESULT_MESSAGE_MS = 3000;

class CanvasEditHost {
public:
    virtual ~CanvasEditHost() = default;

    // ---- the clips
    // The clip's record; none when there is no such clip.
    virtual std::optional<LayerState> clip(const QString &layer_id) const = 0;
    // The box the clip's canvas item shows, when it holds an item.
    virtual std::optional<QRectF> item_box(const QString &layer_id) const = 0;
    virtual bool layer_locked(const QString &layer_id) const = 0;
    // The clip the inspector shows (the primary selection), if any.
    virtual std::optional<QString> inspected_layer_id() const = 0;
    virtual std::int64_t playhead_ms() const = 0;
    // Whether the inspector is filling its controls (their signals are no
    // edits then).
    virtual bool controls_updating() const = 0;
    // Whether the engine allows the four-corner warp.
    virtual bool perspective_allowed() const = 0;

    // ---- the selection
    virtual QStringList selected_ids() const = 0;
    virtual std::optional<QString> primary_id() const = 0;
    virtual void select_layer(const QString &layer_id) = 0;
    virtual void select_layers(const QStringList &layer_ids, const QString &primary_id) = 0;

    // ---- the model's road
    // Runs the edit over the project model's clip records, all or nothing,
    // and records `step` under the label the edit returned as the model
    // takes it; the model announces the clips it changed.
    virtual void run_edit(const LayerEdit &edit, LayerEditStep step) = 0;
    // The inspector's crop of the clip (left, top, right, bottom) on the
    // same road, unrecorded: a crop is recorded once it is finished.
    virtual void run_crop_edit(const QString &layer_id, const std::array<int, 4> &crop) = 0;
    // One undo step of a finished crop, under the inspector's crop label.
    virtual void commit_crop() = 0;

    // ---- the clip's canvas item
    // The whole stored state pushed to the item (a refused gesture).
    virtual void push_state(const QString &layer_id) = 0;
    virtual void push_rotation_flip(const QString &layer_id) = 0;
    virtual void push_anchor(const QString &layer_id, double anchor_x, double anchor_y) = 0;
    virtual void push_perspective(const QString &layer_id) = 0;

    // ---- the views (the keyframe table, the timeline, the layer table and
    // the inspector's controls follow the model's announcement of an edit)
    virtual void sync_players() = 0;
    // Full-quality stills of the resting playhead are asked for anew.
    virtual void schedule_paused_stills() = 0;
    // A refused command: the inspector's controls, which already show the
    // value the user asked for, are filled from the unchanged clip again.
    virtual void restore_refused_controls() = 0;
    // The inspector's transform controls, set without their signals.
    virtual void show_rotation(double degrees) = 0;
    virtual void show_anchor(double anchor_x, double anchor_y) = 0;
    virtual void show_transform_reset() = 0;
    virtual void show_perspective_on() = 0;
    // The inspector's corner boxes (0..1 each), none without the page.
    virtual std::optional<QList<double>> perspective_control_values() const = 0;

    // ---- crop mode
    // Whether the canvas can crop (the Qt Quick canvas runs).
    virtual bool crop_available() const = 0;
    virtual bool has_item(const QString &layer_id) const = 0;
    virtual void pause_playback() = 0;
    // Starts crop mode on the clip's current item.
    virtual void start_crop_mode(const QString &layer_id) = 0;

    // ---- messages and metrics
    virtual void show_locked_message() = 0;
    virtual void show_restricted_notice(const QString &feature) = 0;
    virtual void show_warning(const QString &title, const QString &text) = 0;
    virtual void log(const QString &line) = 0;
};

class CanvasEditController {
public:
    CanvasEditController(CanvasEditHost &host, HostServices &services) : host_(host), services_(services) {}

    // Test seam, empty in the program: answers the warning box of the
    // commands (title, text) in place of the host's modal box.
    std::function<void(const QString &title, const QString &text)> warning_answer;

    // ---- finished canvas gestures
    void on_canvas_item_geometry_changed(const QString &layer_id, const QRectF &rect);
    void on_group_geometry_changed(const QVariant &payload);
    void on_canvas_item_rotation_changed(const QString &layer_id, double degrees);
    void on_canvas_item_anchor_changed(const QString &layer_id, double anchor_x, double anchor_y);
    void on_canvas_item_perspective_changed(const QString &layer_id, const QList<double> &values);
    void on_crop_changed(const QString &layer_id, const QList<int> &crop);
    void on_crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted);

    // ---- commands of the inspector and the clip menu
    void rotate_selected_layer(double delta);
    void set_selected_flip(const QString &axis, bool wanted);
    void reset_selected_rotation_flip();
    void reset_selected_anchor();
    void toggle_selected_perspective(bool wanted);
    void apply_perspective_controls();
    void apply_perspective_preset(const QString &preset);
    // Crop mode on the clip (the primary selection when none is named).
    void start_crop(const std::optional<QString> &layer_id = std::nullopt);

private:
    // The edit run on the model's road; its result.
    LayerEditResult run(const LayerEdit &edit, LayerEditStep step);
    // The inspected clip when it can rotate, mirror and warp.
    std::optional<LayerState> inspected_transformable() const;
    // The inspected clip's id for an inspector command, unless its track is
    // locked: then the lock message is shown and, with `refill_controls`, the
    // controls show the clip's values again.
    std::optional<QString> unlocked_inspected_id(bool refill_controls);
    bool sole_primary(const QString &layer_id) const;
    // Refuses (with the notice and refilled controls) when the engine
    // forbids the warp.
    bool perspective_refused();

    CanvasEditHost &host_;
    HostServices &services_;
};

}  // namespace velmora::canvas
