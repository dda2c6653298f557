// Canvas edits become commits: the main window's slots for the gestures the
// user finishes on the preview canvas (move and resize, rotation, anchor,
// four-corner warp, crop, group transform), and the
// transform commands of the inspector and the clip menu (quarter turns,
// mirroring, resets, the warp switch, corner boxes and presets).
//
// The canvas previews every gesture on its own and reports only the end of
// it.  Each slot checks the lock, builds a typed request, runs the plain
// edit of canvas/canvas_edits.h (or inspector/inspector_apply.h for a crop)
// on a copy of the live project, carries the result back
// (mainwindow/layer_edit_road.h) and makes exactly one undo step under the
// edit's label.

#include "mainwindow/app.h"

#include "canvas/canvas_edits.h"
#include "canvas/canvas_view.h"
#include "canvas/perspective.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_page.h"
#include "mainwindow/layer_edit_road.h"

#include <QCursor>
#include <QSignalBlocker>
#include <QStatusBar>

#include <cmath>

namespace velmora {

namespace {

// Message texts of the canvas edits (shown translated).
const QString PERSPECTIVE_WARNING_TITLE = QStringLiteral("4点変形");
const QString CROP_MODE_HINT = QStringLiteral("クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。");
const QString CROP_ACCEPTED_MESSAGE = QStringLiteral("クロップを確定しました。");
const QString CROP_CANCELLED_MESSAGE = QStringLiteral("クロップをキャンセルしました。");
constexpr int CROSSED_CORNERS_MESSAGE_MS = 3500;
constexpr int CROP_RESULT_MESSAGE_MS = 3000;

LayerRuntime *runtime_of(const MainWindow &w, const QString &layer_id) {
    const auto *found = w.layers.find(layer_id);
    return found && *found ? found->get() : nullptr;
}

// The box the clip's canvas item shows, when it has an item: a keyframe
// written at the playhead keeps it, so the clip does not jump.
std::optional<QRectF> item_box(const LayerRuntime &runtime) {
    if (runtime.item) return runtime.item->geometry_values();
    return std::nullopt;
}

// The crop a canvas crop gesture reports (left, top, right, bottom) for the
// clip's source.
inspector::CropRequest crop_request(const MainWindow &w, const LayerRuntime &runtime, const QList<int> &crop) {
    inspector::CropRequest request;
    request.layer_id = runtime.state.layer_id;
    std::tie(request.source_width, request.source_height) = w._source_dimensions(runtime);
    request.left = crop[0];
    request.top = crop[1];
    request.right = crop[2];
    request.bottom = crop[3];
    return request;
}

// Whether the clip is already the whole selection and its primary.
bool sole_primary(const MainWindow &w, const QString &layer_id) {
    return w.selected_layer_ids.size() == 1 && w.selected_layer_ids.contains(layer_id) && w.selected_layer_id == layer_id;
}

template <typename W, typename V>
void set_blocked(W *widget, void (W::*setter)(V), V value) {
    if (!widget) return;
    const QSignalBlocker blocker(widget);
    (widget->*setter)(value);
}

}  // namespace

// ---------------------------------------------------------------- wiring

void MainWindow::_wire_layer_item_edits(canvas::TransformLayerItem *item) {
    if (!item) return;
    connect(item, &canvas::TransformLayerItem::geometry_changed, this,
            [this](const QString &id, const QRectF &rect) { _on_canvas_item_geometry_changed(id, rect); });
    connect(item, &canvas::TransformLayerItem::rotation_changed, this,
            [this](const QString &id, double degrees) { _on_canvas_item_rotation_changed(id, degrees); });
    connect(item, &canvas::TransformLayerItem::anchor_changed, this,
            [this](const QString &id, double ax, double ay) { _on_canvas_item_anchor_changed(id, ax, ay); });
    connect(item, &canvas::TransformLayerItem::perspective_changed, this,
            [this](const QString &id, const QList<double> &values) { _on_canvas_item_perspective_changed(id, values); });
}

void MainWindow::_connect_canvas_edit_signals() {
    if (canvas::CanvasView *quick = _quick_canvas()) {
        connect(quick, &canvas::CanvasView::crop_changed, this,
                [this](const QString &id, const QList<int> &crop) { _on_interactive_crop_changed(id, crop); });
        connect(quick, &canvas::CanvasView::crop_finished, this,
                [this](const QString &id, const QList<int> &crop, bool accepted) {
                    _on_interactive_crop_finished(id, crop, accepted);
                });
        connect(quick, &canvas::CanvasView::group_geometry_changed, this,
                [this](const QVariantMap &rects) { _on_canvas_group_geometry_changed(QVariant(rects)); });
        // Declared by the canvas for a right click on the crop overlay; such
        // a click arrives as the item's context-menu request today.
        connect(quick, &canvas::CanvasView::crop_context_requested, this, [this](const QString &id, const QList<int> &) {
            _show_layer_context_menu(id, QCursor::pos());
        });
    }
    inspector::InspectorPage *p = inspector_page;
    if (!p) return;
    connect(p->rotate_left_button, &::QPushButton::clicked, this, [this] { rotate_selected_layer(-90.0); });
    connect(p->rotate_right_button, &::QPushButton::clicked, this, [this] { rotate_selected_layer(90.0); });
    connect(p->flip_horizontal_button, &::QPushButton::toggled, this,
            [this](bool checked) { set_selected_flip(QStringLiteral("horizontal"), checked); });
    connect(p->flip_vertical_button, &::QPushButton::toggled, this,
            [this](bool checked) { set_selected_flip(QStringLiteral("vertical"), checked); });
    connect(p->reset_transform_button, &::QPushButton::clicked, this, [this] { reset_selected_rotation_flip(); });
    connect(p->reset_anchor_button, &::QPushButton::clicked, this, [this] { reset_selected_anchor(); });
    connect(p->perspective_checkbox, &::QCheckBox::toggled, this,
            [this](bool checked) { _toggle_selected_perspective(checked); });
    for (const QPointer<WheelSafeSpinBox> &spin : p->perspective_spins)
        connect(spin, &::QSpinBox::editingFinished, this, [this] { _apply_perspective_controls(); });
    const std::pair<::QPushButton *, const char *> presets[] = {{p->perspective_reset_button, "reset"},
                                                                {p->perspective_top_button, "top"},
                                                                {p->perspective_bottom_button, "bottom"},
                                                                {p->perspective_left_button, "left"},
                                                                {p->perspective_right_button, "right"}};
    for (const auto &[button, key] : presets) {
        const QString preset = QString::fromLatin1(key);
        connect(button, &::QPushButton::clicked, this, [this, preset] { _apply_perspective_preset(preset); });
    }
}

// ------------------------------------------------------ move and resize

void MainWindow::_on_canvas_item_geometry_changed(const QString &layer_id, const QRectF &rect) {
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (!runtime) return;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        // The canvas already shows the refused box: put the stored one back.
        _apply_state_to_runtime(*runtime);
        return;
    }
    if (!canvas::committed_layer_box(rect)) {
        _apply_state_to_runtime(*runtime);
        return;
    }
    if (!selected_layer_ids.contains(layer_id)) {
        select_layer(layer_id);
    } else if (selected_layer_id != layer_id) {
        select_layers(QStringList(selected_layer_ids.values()), layer_id);
    }
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_box(records, {layer_id, rect, project_position_ms});
    });
    if (!result.changed()) return;
    if (result.keyframed) {
        _refresh_keyframe_table();
        _refresh_layer_tracks();
        _sync_overlay_players(project_position_ms, true);
    }
    if (selected_layer_id == layer_id) _load_selected_layer_into_controls();
    _commit_history_for_layer_ids(result.label, result.changed_ids);
}

// ---------------------------------------------------------- group transform

void MainWindow::_on_canvas_group_geometry_changed(const QVariant &payload) {
    canvas::GroupTransformRequest request;
    request.entries = canvas::group_transform_entries(payload);
    request.playhead_ms = project_position_ms;
    for (const auto &[id, box] : request.entries)
        if (_layer_is_locked(id)) request.locked_ids.insert(id);
    const canvas::GroupTransformResult result = run_layer_edit(
        *this, [&](canvas::LayerRecords &records) { return canvas::apply_group_transform(records, request); });
    if (!result.edit.changed()) return;
    _refresh_keyframe_table();
    _refresh_layer_tracks();
    _load_selected_layer_into_controls();
    _sync_overlay_players(project_position_ms, true);
    // The paused high-resolution stills follow with the playback code.
    _commit_history_for_layer_ids(result.edit.label, result.edit.changed_ids);
    _append_performance_log(QStringLiteral("canvas-group-transform clips=%1 keyframed=%2")
                                .arg(result.changed_count)
                                .arg(result.keyframed_count));
}

// ---------------------------------------------------------------- rotation

void MainWindow::_on_canvas_item_rotation_changed(const QString &layer_id, double degrees) {
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        _apply_rotation_flip_to_runtime(*runtime);
        return;
    }
    if (!std::isfinite(degrees)) {
        _apply_rotation_flip_to_runtime(*runtime);
        return;
    }
    if (!sole_primary(*this, layer_id)) select_layer(layer_id);
    const canvas::RotationResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_rotation(records, {layer_id, degrees, false, project_position_ms, item_box(*runtime)});
    });
    if (!result.edit.changed()) return;
    // The item already shows the rotation.
    _refresh_keyframe_table();
    _load_selected_layer_into_controls();
    _commit_history(result.edit.label);
}

void MainWindow::rotate_selected_layer(double delta) {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const canvas::RotationResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_rotation(records, {layer_id, delta, true, project_position_ms, item_box(*runtime)});
    });
    if (!result.edit.changed()) return;
    _apply_rotation_flip_to_runtime(*runtime);
    if (result.edit.keyframed) _refresh_keyframe_table();
    if (inspector_page)
        set_blocked<::QDoubleSpinBox, double>(inspector_page->layer_rotation_spin, &::QDoubleSpinBox::setValue,
                                              result.rotation);
    _commit_history(result.edit.label);
}

// --------------------------------------------------------------- mirroring

void MainWindow::set_selected_flip(const QString &axis, bool wanted) {
    if (_updating_layer_ui) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        // The flip button already shows the refused state: refill it.
        _load_selected_layer_into_controls();
        return;
    }
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_flip(records, layer_id, canvas::flip_axis_of(axis), wanted);
    });
    if (!result.changed()) return;
    _apply_rotation_flip_to_runtime(*runtime);
    _commit_history(result.label);
}

void MainWindow::reset_selected_rotation_flip() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::reset_layer_rotation_flip(records, layer_id, project_position_ms, item_box(*runtime));
    });
    if (!result.changed()) return;
    _apply_rotation_flip_to_runtime(*runtime);
    if (result.keyframed) _refresh_keyframe_table();
    if (inspector::InspectorPage *p = inspector_page) {
        set_blocked<::QDoubleSpinBox, double>(p->layer_rotation_spin, &::QDoubleSpinBox::setValue, 0.0);
        set_blocked<::QAbstractButton, bool>(p->flip_horizontal_button, &::QAbstractButton::setChecked, false);
        set_blocked<::QAbstractButton, bool>(p->flip_vertical_button, &::QAbstractButton::setChecked, false);
    }
    _commit_history(result.label);
}

void MainWindow::_apply_rotation_flip_to_runtime(LayerRuntime &runtime) {
    canvas::TransformLayerItem *item = runtime.item.get();
    if (!item) return;
    item->set_rotation(_interpolated_rotation(runtime.state, double(project_position_ms)));
    item->set_flips(runtime.state.flip_horizontal, runtime.state.flip_vertical);
}

// ------------------------------------------------------------------ anchor

void MainWindow::_on_canvas_item_anchor_changed(const QString &layer_id, double anchor_x, double anchor_y) {
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        if (runtime->item) runtime->item->set_anchor(runtime->state.anchor_x, runtime->state.anchor_y);
        return;
    }
    if (!std::isfinite(anchor_x) || !std::isfinite(anchor_y)) return;
    if (!sole_primary(*this, layer_id)) select_layer(layer_id);
    const canvas::LayerEditResult result = run_layer_edit(
        *this, [&](canvas::LayerRecords &records) { return canvas::set_layer_anchor(records, layer_id, anchor_x, anchor_y); });
    if (!result.changed()) return;
    const double ax = runtime->state.anchor_x;
    const double ay = runtime->state.anchor_y;
    if (runtime->item) runtime->item->set_anchor(ax, ay);
    if (inspector::InspectorPage *p = inspector_page) {
        set_blocked<::QDoubleSpinBox, double>(p->anchor_x_spin, &::QDoubleSpinBox::setValue, ax * 100.0);
        set_blocked<::QDoubleSpinBox, double>(p->anchor_y_spin, &::QDoubleSpinBox::setValue, ay * 100.0);
    }
    _commit_history(result.label);
}

void MainWindow::reset_selected_anchor() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_anchor(records, layer_id, 0.5, 0.5, canvas::RESET_ANCHOR_LABEL);
    });
    if (!result.changed()) return;
    if (runtime->item) runtime->item->set_anchor(0.5, 0.5);
    _load_selected_layer_into_controls();
    _commit_history(result.label);
}

// ---------------------------------------------------------- four-corner warp

void MainWindow::_apply_perspective_to_runtime(LayerRuntime &runtime) {
    if (canvas::TransformLayerItem *item = runtime.item.get())
        item->set_perspective(runtime.state.perspective_enabled, canvas::perspective_values(runtime.state));
}

void MainWindow::_on_canvas_item_perspective_changed(const QString &layer_id, const QList<double> &values) {
    const double started = _now();
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (!_inspector_engine_features().perspective) {
        _apply_perspective_to_runtime(*runtime);
        _show_restricted_feature_notice(QStringLiteral("perspective"));
        return;
    }
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        _apply_perspective_to_runtime(*runtime);
        return;
    }
    if (!sole_primary(*this, layer_id)) select_layer(layer_id);
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_perspective(
            records, {layer_id, values, canvas::PERSPECTIVE_CANVAS_LABEL, canvas::CROSSED_CORNERS_MESSAGE});
    });
    if (result.outcome == canvas::EditOutcome::Refused) {
        statusBar()->showMessage(velmora::tr(result.message), CROSSED_CORNERS_MESSAGE_MS);
        _apply_perspective_to_runtime(*runtime);
        return;
    }
    if (!result.changed()) return;
    _apply_perspective_to_runtime(*runtime);
    _load_selected_layer_into_controls();
    _commit_history(result.label);
    _record_operation_metric(QStringLiteral("perspective-change"), started, QString(), 2.0);
}

void MainWindow::_toggle_selected_perspective(bool wanted) {
    if (_updating_layer_ui) return;
    if (!_inspector_engine_features().perspective) {
        _show_restricted_feature_notice(QStringLiteral("perspective"));
        _load_selected_layer_into_controls();
        return;
    }
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        _load_selected_layer_into_controls();
        return;
    }
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::set_layer_perspective_enabled(records, layer_id, wanted);
    });
    if (!result.changed()) return;
    _apply_perspective_to_runtime(*runtime);
    _load_selected_layer_into_controls();
    _commit_history(result.label);
}

void MainWindow::_apply_perspective_controls() {
    if (_updating_layer_ui) return;
    if (!_inspector_engine_features().perspective) {
        _show_restricted_feature_notice(QStringLiteral("perspective"));
        _load_selected_layer_into_controls();
        return;
    }
    LayerRuntime *runtime = _inspector_selected_runtime();
    inspector::InspectorPage *p = inspector_page;
    if (!runtime || !p || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        _load_selected_layer_into_controls();
        return;
    }
    canvas::PerspectiveRequest request;
    request.layer_id = layer_id;
    for (const QPointer<WheelSafeSpinBox> &spin : p->perspective_spins)
        request.values << (spin ? spin->value() / 100.0 : 0.0);
    request.label = canvas::PERSPECTIVE_CONTROLS_LABEL;
    request.refusal = canvas::PERSPECTIVE_INVALID_MESSAGE;
    const canvas::LayerEditResult result = run_layer_edit(
        *this, [&](canvas::LayerRecords &records) { return canvas::set_layer_perspective(records, request); });
    if (result.outcome == canvas::EditOutcome::Refused) {
        if (_canvas_edit_warning_answer) {
            _canvas_edit_warning_answer(PERSPECTIVE_WARNING_TITLE, result.message);
        } else {
            ui::QMessageBox::warning(this, PERSPECTIVE_WARNING_TITLE, result.message);
        }
        _load_selected_layer_into_controls();
        return;
    }
    if (!result.changed()) return;
    _apply_perspective_to_runtime(*runtime);
    set_blocked<::QAbstractButton, bool>(p->perspective_checkbox, &::QAbstractButton::setChecked, true);
    _commit_history(result.label);
}

void MainWindow::_apply_perspective_preset(const QString &preset) {
    if (!_inspector_engine_features().perspective) {
        _show_restricted_feature_notice(QStringLiteral("perspective"));
        _load_selected_layer_into_controls();
        return;
    }
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    const QString layer_id = runtime->state.layer_id;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const canvas::LayerEditResult result = run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        return canvas::apply_layer_perspective_preset(records, layer_id, preset);
    });
    if (!result.changed()) return;
    _apply_perspective_to_runtime(*runtime);
    _load_selected_layer_into_controls();
    _commit_history(result.label);
}

// -------------------------------------------------------------------- crop

void MainWindow::start_interactive_crop(const std::optional<QString> &layer_id) {
    const std::optional<QString> id = layer_id ? layer_id : selected_layer_id;
    if (!id) return;
    LayerRuntime *runtime = runtime_of(*this, *id);
    canvas::CanvasView *quick = _quick_canvas();
    if (!runtime || !runtime->item || !quick || !canvas::is_croppable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(*id)) {
        _show_locked_layer_message();
        return;
    }
    if (_preview->project_playing) _pause_project_playback();
    select_layer(*id);
    // The selection may have released or rebuilt items: crop the one the
    // clip holds now.
    runtime = runtime_of(*this, *id);
    if (!runtime || !runtime->item) return;
    quick->start_crop_mode(runtime->item.get());
    statusBar()->showMessage(velmora::tr(CROP_MODE_HINT), 0);
}

void MainWindow::_on_interactive_crop_changed(const QString &layer_id, const QList<int> &crop) {
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (!runtime || _layer_is_locked(layer_id) || crop.size() != 4) return;
    // The item already shows the drag; only the record follows it, so the
    // crop boxes show it too.  The finished crop records the step.
    run_layer_edit(*this, [&](canvas::LayerRecords &records) { return inspector::set_layer_crop(records, crop_request(*this, *runtime, crop)); });
    if (selected_layer_id == layer_id) _load_selected_layer_into_controls();
}

void MainWindow::_on_interactive_crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted) {
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (runtime && !_layer_is_locked(layer_id) && crop.size() == 4) {
        // A cancelled crop arrives with the crop from before crop mode, so
        // storing it restores the clip.
        run_layer_edit(*this, [&](canvas::LayerRecords &records) { return inspector::set_layer_crop(records, crop_request(*this, *runtime, crop)); });
        _apply_state_to_runtime(*runtime);
        if (selected_layer_id == layer_id) _load_selected_layer_into_controls();
    }
    if (accepted) {
        _commit_history(inspector::CANVAS_CROP_LABEL);
        statusBar()->showMessage(velmora::tr(CROP_ACCEPTED_MESSAGE), CROP_RESULT_MESSAGE_MS);
    } else {
        statusBar()->showMessage(velmora::tr(CROP_CANCELLED_MESSAGE), CROP_RESULT_MESSAGE_MS);
    }
}

}  // namespace velmora
