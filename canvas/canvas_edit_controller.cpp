/*
 * Turns changes made to layers on the canvas or in the inspector (box, rotation, mirroring,
 * anchor, four-corner warp, crop) into edits of the stored layer records. A handler typically
 * checks the clip, its kind and its lock through the host, passes an edit function to run, and
 * uses the result to decide what to send back to the canvas. Changes reported by the canvas are
 * already visible there, so a refusal has to push the stored state back; commands from the
 * inspector push to the canvas only after a successful edit. Crop goes its own way: it writes
 * through the host's crop edit during the drag and is committed when accepted.
 */
#include "canvas/canvas_edit_controller.h"

#include <cmath>

namespace velmora::canvas {

// Wraps the edit so that its result reaches both the host, as the return value, and the caller,
// through the local copy. The wrapper captures locals by reference, so run_edit must call it
// before returning. If the host does not call it, the caller gets a default result.
LayerEditResult CanvasEditController::run(const LayerEdit &edit, LayerEditStep step) {
    LayerEditResult result;
    host_.run_edit(
        [&](LayerRecords &records) {
            result = edit(records);
            return result;
        },
        step);
    return result;
}

// Nothing inspected, an id without a clip and a kind that cannot be transformed all give nullopt,
// so callers need a single test. The clip returned is a copy and does not follow later edits.
std::optional<LayerState> CanvasEditController::inspected_transformable() const {
    const std::optional<QString> id = host_.inspected_layer_id();
    std::optional<LayerState> clip = id ? host_.clip(*id) : std::nullopt;
    if (!clip || !is_transformable_kind(clip->kind)) return std::nullopt;
    return clip;
}

// Gate for the inspector commands. An empty answer means stop, and the user is told only when the
// reason is a lock. Pass true for refill_controls when the control itself already shows the new
// value, as a check box or number field does; plain commands such as a rotation step pass false.
std::optional<QString> CanvasEditController::unlocked_inspected_id(bool refill_controls) {
    const std::optional<LayerState> clip = inspected_transformable();
    if (!clip) return std::nullopt;
    if (host_.layer_locked(clip->layer_id)) {
        host_.show_locked_message();
        if (refill_controls) host_.restore_refused_controls();
        return std::nullopt;
    }
    return clip->layer_id;
}

// True only if this layer is the whole selection and also the primary one. With a and b selected
// and a primary, the answer for a is false, so the caller selects a anew before editing.
bool CanvasEditController::sole_primary(const QString &layer_id) const {
    const QStringList selected = host_.selected_ids();
    return selected.size() == 1 && selected.contains(layer_id) && host_.primary_id() == layer_id;
}

// Returns true when the caller must stop. It resets the inspector controls, which makes it
// unsuitable for the canvas handler below: there the item has to be put back instead.
bool CanvasEditController::perspective_refused() {
    if (host_.perspective_allowed()) return false;
    host_.show_restricted_notice(QStringLiteral("perspective"));
    host_.restore_refused_controls();
    return true;
}

// ------------------------------------------------------ move and resize

void CanvasEditController::on_canvas_item_geometry_changed(const QString &layer_id, const QRectF &rect) {
    if (!host_.clip(layer_id)) return;
    if (host_.layer_locked(layer_id)) {
        host_.show_locked_message();
        // The canvas already shows the refused box: put the stored one back.
        host_.push_state(layer_id);
        return;
    }
    // A box turned down by committed_layer_box does not reach the records; the item gets its
    // stored box back.
    if (!committed_layer_box(rect)) {
        host_.push_state(layer_id);
        return;
    }
    // A layer outside the selection becomes selected, while one inside a multiple selection only
    // becomes primary and the others stay selected. Rotation, anchor and warp differ: they select
    // the layer unless it is already the sole one.
    if (!host_.selected_ids().contains(layer_id)) {
        host_.select_layer(layer_id);
    } else if (host_.primary_id() != layer_id) {
        host_.select_layers(host_.selected_ids(), layer_id);
    }
    const std::int64_t playhead = host_.playhead_ms();
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return set_layer_box(records, {layer_id, rect, playhead}); },
        LayerEditStep::ChangedClips);
    if (result.changed() && result.keyframed) host_.sync_players();
}

// ---------------------------------------------------------- group transform

void CanvasEditController::on_group_geometry_changed(const QVariant &payload) {
    GroupTransformRequest request;
    request.entries = group_transform_entries(payload);
    request.playhead_ms = host_.playhead_ms();
    // Locked layers do not stop the group. They are listed in the request next to the full set of
    // entries, and apply_group_transform receives both.
    for (const auto &[id, box] : request.entries)
        if (host_.layer_locked(id)) request.locked_ids.insert(id);
    // Kept outside the edit because run returns only the general result, while the log line also
    // needs the changed and keyframed counts.
    GroupTransformResult result;
    run(
        [&](LayerRecords &records) {
            result = apply_group_transform(records, request);
            return result.edit;
        },
        LayerEditStep::ChangedClips);
    if (!result.edit.changed()) return;
    host_.sync_players();
    host_.schedule_paused_stills();
    host_.log(QStringLiteral("canvas-group-transform clips=%1 keyframed=%2")
                  .arg(result.changed_count)
                  .arg(result.keyframed_count));
}

// ---------------------------------------------------------------- rotation

void CanvasEditController::on_canvas_item_rotation_changed(const QString &layer_id, double degrees) {
    const std::optional<LayerState> clip = host_.clip(layer_id);
    if (!clip || !is_transformable_kind(clip->kind)) return;
    if (host_.layer_locked(layer_id)) {
        host_.show_locked_message();
        host_.push_rotation_flip(layer_id);
        return;
    }
    // NaN or an infinite angle would otherwise be passed on to the record, so the item is returned
    // to its stored rotation.
    if (!std::isfinite(degrees)) {
        host_.push_rotation_flip(layer_id);
        return;
    }
    if (!sole_primary(layer_id)) host_.select_layer(layer_id);
    // The false marks the value as an absolute angle. rotate_selected_layer fills the same request
    // with true and a difference in degrees.
    const RotationRequest request{layer_id, degrees, false, host_.playhead_ms(), host_.item_box(layer_id)};
    // The item already shows the rotation.
    run([&](LayerRecords &records) { return set_layer_rotation(records, request).edit; }, LayerEditStep::WholeProject);
}

void CanvasEditController::rotate_selected_layer(double delta) {
    const std::optional<QString> target = unlocked_inspected_id(false);
    if (!target) return;
    const QString layer_id = *target;
    const RotationRequest request{layer_id, delta, true, host_.playhead_ms(), host_.item_box(layer_id)};
    // Holds the complete result so that the resulting rotation, not the step that was asked for,
    // can be shown afterwards.
    RotationResult result;
    run(
        [&](LayerRecords &records) {
            result = set_layer_rotation(records, request);
            return result.edit;
        },
        LayerEditStep::WholeProject);
    if (!result.edit.changed()) return;
    // No drag has turned the item here, so unlike in the handler above the new rotation must be
    // sent to the canvas.
    host_.push_rotation_flip(layer_id);
    host_.show_rotation(result.rotation);
}

// --------------------------------------------------------------- mirroring

void CanvasEditController::set_selected_flip(const QString &axis, bool wanted) {
    // While the host fills the controls, their change signals arrive here too; without this test,
    // showing a value would be recorded as an edit.
    if (host_.controls_updating()) return;
    // The control already shows the refused value: it is refilled.
    const std::optional<QString> target = unlocked_inspected_id(true);
    if (!target) return;
    const QString layer_id = *target;
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return set_layer_flip(records, layer_id, flip_axis_of(axis), wanted); },
        LayerEditStep::WholeProject);
    if (!result.changed()) return;
    host_.push_rotation_flip(layer_id);
}

void CanvasEditController::reset_selected_rotation_flip() {
    const std::optional<QString> target = unlocked_inspected_id(false);
    if (!target) return;
    const QString layer_id = *target;
    // Playhead and box are read before the edit starts, so the reset works with the state the user
    // saw.
    const std::int64_t playhead = host_.playhead_ms();
    const std::optional<QRectF> box = host_.item_box(layer_id);
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return reset_layer_rotation_flip(records, layer_id, playhead, box); },
        LayerEditStep::WholeProject);
    if (!result.changed()) return;
    host_.push_rotation_flip(layer_id);
    host_.show_transform_reset();
}

// ------------------------------------------------------------------ anchor

void CanvasEditController::on_canvas_item_anchor_changed(const QString &layer_id, double anchor_x, double anchor_y) {
    const std::optional<LayerState> clip = host_.clip(layer_id);
    if (!clip || !is_transformable_kind(clip->kind)) return;
    if (host_.layer_locked(layer_id)) {
        host_.show_locked_message();
        // The clip copy was taken before any edit, so it still holds the stored anchor to put
        // back.
        host_.push_anchor(layer_id, clip->anchor_x, clip->anchor_y);
        return;
    }
    if (!std::isfinite(anchor_x) || !std::isfinite(anchor_y)) {
        host_.push_anchor(layer_id, clip->anchor_x, clip->anchor_y);
        return;
    }
    if (!sole_primary(layer_id)) host_.select_layer(layer_id);
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return set_layer_anchor(records, layer_id, anchor_x, anchor_y); },
        LayerEditStep::WholeProject);
    if (!result.changed()) return;
    // The stored (clamped) anchor, not the reported one.
    const std::optional<LayerState> stored = host_.clip(layer_id);
    if (!stored) return;
    host_.push_anchor(layer_id, stored->anchor_x, stored->anchor_y);
    host_.show_anchor(stored->anchor_x, stored->anchor_y);
}

void CanvasEditController::reset_selected_anchor() {
    const std::optional<QString> target = unlocked_inspected_id(false);
    if (!target) return;
    const QString layer_id = *target;
    // Uses the same edit as dragging the anchor; the extra argument gives this step its own label.
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return set_layer_anchor(records, layer_id, 0.5, 0.5, RESET_ANCHOR_LABEL); },
        LayerEditStep::WholeProject);
    if (!result.changed()) return;
    host_.push_anchor(layer_id, 0.5, 0.5);
}

// ---------------------------------------------------------- four-corner warp

void CanvasEditController::on_canvas_item_perspective_changed(const QString &layer_id, const QList<double> &values) {
    // Taken before the checks, so the metric covers selection, edit and the push to the canvas. It
    // is recorded only for a warp that changed the clip.
    const double started = services_.now();
    const std::optional<LayerState> clip = host_.clip(layer_id);
    if (!clip || !is_transformable_kind(clip->kind)) return;
    // Checked ahead of the lock, so a locked layer under the restriction shows just the one
    // notice.
    if (!host_.perspective_allowed()) {
        host_.push_perspective(layer_id);
        host_.show_restricted_notice(QStringLiteral("perspective"));
        return;
    }
    if (host_.layer_locked(layer_id)) {
        host_.show_locked_message();
        host_.push_perspective(layer_id);
        return;
    }
    if (!sole_primary(layer_id)) host_.select_layer(layer_id);
    const LayerEditResult result = run(
        [&](LayerRecords &records) {
            return set_layer_perspective(records,
                                         {layer_id, values, PERSPECTIVE_CANVAS_LABEL, CROSSED_CORNERS_MESSAGE});
        },
        LayerEditStep::WholeProject);
    // A refused edit differs from one that changed nothing: it carries a message, and the dragged
    // corners have to go back to the stored ones. An unchanged warp ends silently below.
    if (result.outcome == EditOutcome::Refused) {
        services_.show_status(result.message, {}, CROSSED_CORNERS_MESSAGE_MS);
        host_.push_perspective(layer_id);
        return;
    }
    if (!result.changed()) return;
    host_.push_perspective(layer_id);
    services_.record_metric(QStringLiteral("perspective-change"), started, QString(), 2.0);
}

void CanvasEditController::toggle_selected_perspective(bool wanted) {
    if (host_.controls_updating()) return;
    // Comes before the look at the inspected layer, so the notice appears even when no layer is
    // inspected.
    if (perspective_refused()) return;
    const std::optional<QString> target = unlocked_inspected_id(true);
    if (!target) return;
    const QString layer_id = *target;
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return set_layer_perspective_enabled(records, layer_id, wanted); },
        LayerEditStep::WholeProject);
    if (!result.changed()) return;
    host_.push_perspective(layer_id);
}

void CanvasEditController::apply_perspective_controls() {
    if (host_.controls_updating()) return;
    if (perspective_refused()) return;
    // Tests the clip without its lock first. Control values that cannot be read therefore end the
    // call before any message about a lock.
    if (!inspected_transformable()) return;
    const std::optional<QList<double>> values = host_.perspective_control_values();
    if (!values) return;
    const std::optional<QString> target = unlocked_inspected_id(true);
    if (!target) return;
    const QString layer_id = *target;
    PerspectiveRequest request;
    request.layer_id = layer_id;
    request.values = *values;
    request.label = PERSPECTIVE_CONTROLS_LABEL;
    request.refusal = PERSPECTIVE_INVALID_MESSAGE;
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return set_layer_perspective(records, request); },
        LayerEditStep::WholeProject);
    if (result.outcome == EditOutcome::Refused) {
        // When set, warning_answer takes the place of the host's warning. The controls are
        // refilled in either case, since they still show the refused corners.
        if (warning_answer) {
            warning_answer(PERSPECTIVE_WARNING_TITLE, result.message);
        } else {
            host_.show_warning(PERSPECTIVE_WARNING_TITLE, result.message);
        }
        host_.restore_refused_controls();
        return;
    }
    if (!result.changed()) return;
    host_.push_perspective(layer_id);
    host_.show_perspective_on();
}

// A preset is a one-off command, so there is no test for controls being filled, and a locked layer
// needs no refill.
void CanvasEditController::apply_perspective_preset(const QString &preset) {
    if (perspective_refused()) return;
    const std::optional<QString> target = unlocked_inspected_id(false);
    if (!target) return;
    const QString layer_id = *target;
    const LayerEditResult result = run(
        [&](LayerRecords &records) { return apply_layer_perspective_preset(records, layer_id, preset); },
        LayerEditStep::WholeProject);
    if (!result.changed()) return;
    host_.push_perspective(layer_id);
}

// -------------------------------------------------------------------- crop

void CanvasEditController::start_crop(const std::optional<QString> &layer_id) {
    // A given id wins over the primary layer. Of the reasons not to start, only a lock is
    // reported; a missing clip or item, unavailable cropping and an unsuitable kind end quietly.
    const std::optional<QString> id = layer_id ? layer_id : host_.primary_id();
    if (!id) return;
    const std::optional<LayerState> clip = host_.clip(*id);
    if (!clip || !host_.has_item(*id) || !host_.crop_available() || !is_croppable_kind(clip->kind)) return;
    if (host_.layer_locked(*id)) {
        host_.show_locked_message();
        return;
    }
    host_.pause_playback();
    host_.select_layer(*id);
    // The selection may have released or rebuilt items: crop the one the
    // clip holds now.
    if (!host_.has_item(*id)) return;
    host_.start_crop_mode(*id);
    services_.show_status(CROP_MODE_HINT, {}, 0);
}

void CanvasEditController::on_crop_changed(const QString &layer_id, const QList<int> &crop) {
    // The size test protects the four index accesses below. A locked layer is ignored without a
    // message, as this runs for every step of a drag.
    if (!host_.clip(layer_id) || host_.layer_locked(layer_id) || crop.size() != 4) return;
    // The item already shows the drag; only the record follows it, so the
    // crop boxes show it too.  The finished crop records the step.
    host_.run_crop_edit(layer_id, {crop[0], crop[1], crop[2], crop[3]});
}

void CanvasEditController::on_crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted) {
    // These conditions guard only the storing. The status message below appears even if the clip
    // has gone or is locked, because crop mode has ended either way.
    if (host_.clip(layer_id) && !host_.layer_locked(layer_id) && crop.size() == 4) {
        // A cancelled crop arrives with the crop from before crop mode, so
        // storing it restores the clip.
        host_.run_crop_edit(layer_id, {crop[0], crop[1], crop[2], crop[3]});
        host_.push_state(layer_id);
    }
    if (accepted) {
        // Only an accepted crop is committed; a cancelled one has just had its earlier values
        // written back and needs no step.
        host_.commit_crop();
        services_.show_status(CROP_ACCEPTED_MESSAGE, {}, CROP_RESULT_MESSAGE_MS);
    } else {
        services_.show_status(CROP_CANCELLED_MESSAGE, {}, CROP_RESULT_MESSAGE_MS);
    }
}

}  // namespace velmora::canvas
