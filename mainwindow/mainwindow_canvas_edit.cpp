// Canvas edits become commits: the main window's slots for the gestures the
// user finishes on the preview canvas (move and resize, rotation, anchor,
// four-corner warp, crop, group transform), and the
// transform commands of the inspector and the clip menu (quarter turns,
// mirroring, resets, the warp switch, corner boxes and presets).
//
// The canvas previews every gesture on its own and reports only the end of
// it, so each slot here stores the reported value in the clip record and
// makes exactly one undo step.  The rules (kinds, clamps, presets) live in
// canvas/canvas_edits.*.

#include "mainwindow/app.h"

#include "canvas/canvas_edits.h"
#include "canvas/canvas_view.h"
#include "canvas/perspective.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"

#include <QCursor>
#include <QSignalBlocker>
#include <QStatusBar>

#include <cmath>

namespace velmora {

namespace {

// Message texts of the canvas edits (shown translated).
const QString CROSSED_CORNERS_MESSAGE = QStringLiteral("四隅が交差する変形は適用できません。");
const QString PERSPECTIVE_WARNING_TITLE = QStringLiteral("4点変形");
const QString PERSPECTIVE_INVALID_MESSAGE = QStringLiteral("四隅が交差する、または面積が小さすぎる形は設定できません。");
const QString CROP_MODE_HINT = QStringLiteral("クロップモード：黄枠の辺／角をドラッグ。Enterまたはダブルクリックで確定、Escでキャンセル。");
const QString CROP_ACCEPTED_MESSAGE = QStringLiteral("クロップを確定しました。");
const QString CROP_CANCELLED_MESSAGE = QStringLiteral("クロップをキャンセルしました。");
constexpr int CROSSED_CORNERS_MESSAGE_MS = 3500;
constexpr int CROP_RESULT_MESSAGE_MS = 3000;

LayerRuntime *runtime_of(const MainWindow &w, const QString &layer_id) {
    const auto *found = w.layers.find(layer_id);
    return found && *found ? found->get() : nullptr;
}

bool has_transform_keyframes(const LayerState &state) { return !state.keyframes.isEmpty(); }

// The box a keyframe written at the playhead keeps: what the canvas item
// shows, or without an item the box interpolated there.
QRectF shown_box(const LayerRuntime &runtime, double position) {
    if (runtime.item) return runtime.item->geometry_values();
    const ClipGeometry g = _interpolated_geometry(runtime.state, position);
    return {g.x, g.y, g.width, g.height};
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
    const std::optional<QRectF> box = canvas::committed_layer_box(rect);
    if (!box) {
        _apply_state_to_runtime(*runtime);
        return;
    }
    if (!selected_layer_ids.contains(layer_id)) {
        select_layer(layer_id);
    } else if (selected_layer_id != layer_id) {
        select_layers(QStringList(selected_layer_ids.values()), layer_id);
    }
    LayerState &s = runtime->state;
    const bool keyframed = has_transform_keyframes(s);
    if (keyframed) {
        _upsert_geometry_keyframe(s, project_position_ms, *box);
        _refresh_keyframe_table();
        _refresh_layer_tracks();
        _sync_overlay_players(project_position_ms, true);
    } else {
        s.x = box->x();
        s.y = box->y();
        s.width = box->width();
        s.height = box->height();
    }
    if (selected_layer_id == layer_id) _load_selected_layer_into_controls();
    _commit_history_for_layer_ids(keyframed ? QStringLiteral("キーフレーム位置・サイズを変更")
                                            : QStringLiteral("レイヤーを移動／サイズ変更"),
                                  {layer_id});
}

// ---------------------------------------------------------- group transform

void MainWindow::_on_canvas_group_geometry_changed(const QVariant &payload) {
    const QList<std::pair<QString, QRectF>> entries = canvas::group_transform_entries(payload);
    QStringList existing;
    qint64 changed = 0;
    qint64 keyframed = 0;
    for (const auto &[id, box] : entries) {
        LayerRuntime *runtime = runtime_of(*this, id);
        if (!runtime) continue;
        existing << id;
        if (_layer_is_locked(id)) continue;
        LayerState &s = runtime->state;
        const LayerState before = s;
        const bool has_keys = has_transform_keyframes(s);
        if (has_keys) {
            _upsert_geometry_keyframe(s, project_position_ms, box);
        } else {
            s.x = box.x();
            s.y = box.y();
            s.width = box.width();
            s.height = box.height();
        }
        if (s == before) continue;
        ++changed;
        if (has_keys) ++keyframed;
    }
    if (changed == 0) return;
    _refresh_keyframe_table();
    _refresh_layer_tracks();
    _load_selected_layer_into_controls();
    _sync_overlay_players(project_position_ms, true);
    // The paused high-resolution stills follow with the playback code.
    _commit_history_for_layer_ids(QString::number(changed) + QStringLiteral("クリップをグループ変形"), existing);
    _append_performance_log(QStringLiteral("canvas-group-transform clips=%1 keyframed=%2").arg(changed).arg(keyframed));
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
    LayerState &s = runtime->state;
    const bool keyframed = has_transform_keyframes(s);
    const double position = double(project_position_ms);
    if (keyframed) {
        const QRectF rect = shown_box(*runtime, position);
        _upsert_geometry_keyframe(s, project_position_ms, rect, _interpolated_opacity(s, position), degrees);
    } else {
        s.rotation = degrees;
    }
    // The item already shows the rotation.
    _refresh_keyframe_table();
    _load_selected_layer_into_controls();
    _commit_history(keyframed ? QStringLiteral("キーフレーム回転を変更") : QStringLiteral("レイヤーを回転"));
}

void MainWindow::rotate_selected_layer(double delta) {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    LayerState &s = runtime->state;
    const double position = double(project_position_ms);
    const double rotation = _interpolated_rotation(s, position) + delta;
    const bool keyframed = has_transform_keyframes(s);
    if (keyframed) {
        const QRectF rect = shown_box(*runtime, position);
        _upsert_geometry_keyframe(s, project_position_ms, rect, _interpolated_opacity(s, position), rotation);
    } else {
        s.rotation = rotation;
    }
    _apply_rotation_flip_to_runtime(*runtime);
    if (keyframed) _refresh_keyframe_table();
    if (inspector_page)
        set_blocked<::QDoubleSpinBox, double>(inspector_page->layer_rotation_spin, &::QDoubleSpinBox::setValue, rotation);
    _commit_history(QStringLiteral("レイヤーを90度回転"));
}

// --------------------------------------------------------------- mirroring

void MainWindow::set_selected_flip(const QString &axis, bool wanted) {
    if (_updating_layer_ui) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        // The flip button already shows the refused state: refill it.
        _load_selected_layer_into_controls();
        return;
    }
    bool &field = axis == QLatin1String("horizontal") ? runtime->state.flip_horizontal : runtime->state.flip_vertical;
    if (field == wanted) return;
    field = wanted;
    _apply_rotation_flip_to_runtime(*runtime);
    _commit_history(QStringLiteral("レイヤーの反転を変更"));
}

void MainWindow::reset_selected_rotation_flip() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    LayerState &s = runtime->state;
    const double position = double(project_position_ms);
    const double current = _interpolated_rotation(s, position);
    const bool rotated = std::fabs(current) > canvas::ROTATION_EPSILON;
    if (!rotated && !s.flip_horizontal && !s.flip_vertical) return;
    const bool keyframed = has_transform_keyframes(s);
    if (keyframed && rotated) {
        const QRectF rect = shown_box(*runtime, position);
        _upsert_geometry_keyframe(s, project_position_ms, rect, _interpolated_opacity(s, position), 0.0);
    } else if (!keyframed) {
        s.rotation = 0.0;
    }
    s.flip_horizontal = false;
    s.flip_vertical = false;
    _apply_rotation_flip_to_runtime(*runtime);
    if (keyframed) _refresh_keyframe_table();
    if (inspector::InspectorPage *p = inspector_page) {
        set_blocked<::QDoubleSpinBox, double>(p->layer_rotation_spin, &::QDoubleSpinBox::setValue, 0.0);
        set_blocked<::QAbstractButton, bool>(p->flip_horizontal_button, &::QAbstractButton::setChecked, false);
        set_blocked<::QAbstractButton, bool>(p->flip_vertical_button, &::QAbstractButton::setChecked, false);
    }
    _commit_history(QStringLiteral("回転・反転をリセット"));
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
    LayerState &s = runtime->state;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        if (runtime->item) runtime->item->set_anchor(s.anchor_x, s.anchor_y);
        return;
    }
    if (!std::isfinite(anchor_x) || !std::isfinite(anchor_y)) return;
    if (!sole_primary(*this, layer_id)) select_layer(layer_id);
    const double ax = std::clamp(anchor_x, 0.0, 1.0);
    const double ay = std::clamp(anchor_y, 0.0, 1.0);
    if (std::fabs(ax - s.anchor_x) <= canvas::ANCHOR_EPSILON && std::fabs(ay - s.anchor_y) <= canvas::ANCHOR_EPSILON) return;
    s.anchor_x = ax;
    s.anchor_y = ay;
    if (runtime->item) runtime->item->set_anchor(ax, ay);
    if (inspector::InspectorPage *p = inspector_page) {
        set_blocked<::QDoubleSpinBox, double>(p->anchor_x_spin, &::QDoubleSpinBox::setValue, ax * 100.0);
        set_blocked<::QDoubleSpinBox, double>(p->anchor_y_spin, &::QDoubleSpinBox::setValue, ay * 100.0);
    }
    _commit_history(QStringLiteral("アンカーポイントを変更"));
}

void MainWindow::reset_selected_anchor() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    LayerState &s = runtime->state;
    if (std::fabs(s.anchor_x - 0.5) <= canvas::ANCHOR_EPSILON && std::fabs(s.anchor_y - 0.5) <= canvas::ANCHOR_EPSILON) return;
    s.anchor_x = 0.5;
    s.anchor_y = 0.5;
    if (runtime->item) runtime->item->set_anchor(0.5, 0.5);
    _load_selected_layer_into_controls();
    _commit_history(QStringLiteral("アンカーポイントを中央へ戻す"));
}

// ---------------------------------------------------------- four-corner warp

QList<double> MainWindow::_perspective_values(const LayerState &s) {
    return {s.perspective_tl_x, s.perspective_tl_y, s.perspective_tr_x, s.perspective_tr_y,
            s.perspective_bl_x, s.perspective_bl_y, s.perspective_br_x, s.perspective_br_y};
}

bool MainWindow::_perspective_values_valid(const QList<double> &values) {
    return canvas::_valid_perspective_values(values);
}

bool MainWindow::_set_perspective_values(LayerState &s, const QList<double> &values) {
    const QList<double> clamped = canvas::clamp_perspective_values(values);
    if (!canvas::_valid_perspective_values(clamped)) return false;
    s.perspective_tl_x = clamped[0];
    s.perspective_tl_y = clamped[1];
    s.perspective_tr_x = clamped[2];
    s.perspective_tr_y = clamped[3];
    s.perspective_bl_x = clamped[4];
    s.perspective_bl_y = clamped[5];
    s.perspective_br_x = clamped[6];
    s.perspective_br_y = clamped[7];
    return true;
}

void MainWindow::_apply_perspective_to_runtime(LayerRuntime &runtime) {
    if (canvas::TransformLayerItem *item = runtime.item.get())
        item->set_perspective(runtime.state.perspective_enabled, _perspective_values(runtime.state));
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
    LayerState &s = runtime->state;
    const bool previous_enabled = s.perspective_enabled;
    const QList<double> previous_values = _perspective_values(s);
    s.perspective_enabled = true;
    if (!_set_perspective_values(s, values)) {
        statusBar()->showMessage(velmora::tr(CROSSED_CORNERS_MESSAGE), CROSSED_CORNERS_MESSAGE_MS);
        s.perspective_enabled = previous_enabled;
        _set_perspective_values(s, previous_values);
        _apply_perspective_to_runtime(*runtime);
        return;
    }
    _apply_perspective_to_runtime(*runtime);
    _load_selected_layer_into_controls();
    _commit_history(QStringLiteral("4点変形を変更"));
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
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        _load_selected_layer_into_controls();
        return;
    }
    if (runtime->state.perspective_enabled == wanted) return;
    runtime->state.perspective_enabled = wanted;
    _apply_perspective_to_runtime(*runtime);
    _load_selected_layer_into_controls();
    _commit_history(QStringLiteral("4点変形を切替"));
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
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        _load_selected_layer_into_controls();
        return;
    }
    QList<double> values;
    for (const QPointer<WheelSafeSpinBox> &spin : p->perspective_spins) values << (spin ? spin->value() / 100.0 : 0.0);
    LayerState &s = runtime->state;
    const bool previous_enabled = s.perspective_enabled;
    const QList<double> previous_values = _perspective_values(s);
    if (!_set_perspective_values(s, values)) {
        s.perspective_enabled = previous_enabled;
        _set_perspective_values(s, previous_values);
        if (_canvas_edit_warning_answer) {
            _canvas_edit_warning_answer(PERSPECTIVE_WARNING_TITLE, PERSPECTIVE_INVALID_MESSAGE);
        } else {
            ui::QMessageBox::warning(this, PERSPECTIVE_WARNING_TITLE, PERSPECTIVE_INVALID_MESSAGE);
        }
        _load_selected_layer_into_controls();
        return;
    }
    s.perspective_enabled = true;
    _apply_perspective_to_runtime(*runtime);
    set_blocked<::QAbstractButton, bool>(p->perspective_checkbox, &::QAbstractButton::setChecked, true);
    _commit_history(QStringLiteral("4点変形を数値変更"));
}

void MainWindow::_apply_perspective_preset(const QString &preset) {
    if (!_inspector_engine_features().perspective) {
        _show_restricted_feature_notice(QStringLiteral("perspective"));
        _load_selected_layer_into_controls();
        return;
    }
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !canvas::is_transformable_kind(runtime->state.kind)) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const std::optional<canvas::PerspectivePreset> chosen = canvas::perspective_preset(preset);
    if (!chosen) return;
    LayerState &s = runtime->state;
    s.perspective_enabled = chosen->enabled;
    _set_perspective_values(s, chosen->corners);
    _apply_perspective_to_runtime(*runtime);
    _load_selected_layer_into_controls();
    _commit_history(QStringLiteral("4点変形プリセットを適用"));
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
    // The item already shows the drag; only the record follows it.
    _apply_crop_geometry_change(*runtime, crop[0], crop[1], crop[2], crop[3]);
    if (selected_layer_id == layer_id) _load_selected_layer_into_controls();
}

void MainWindow::_on_interactive_crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted) {
    LayerRuntime *runtime = runtime_of(*this, layer_id);
    if (runtime && !_layer_is_locked(layer_id) && crop.size() == 4) {
        // A cancelled crop arrives with the crop from before crop mode, so
        // storing it restores the clip.
        _apply_crop_geometry_change(*runtime, crop[0], crop[1], crop[2], crop[3]);
        _apply_state_to_runtime(*runtime);
        if (selected_layer_id == layer_id) _load_selected_layer_into_controls();
    }
    if (accepted) {
        _commit_history(QStringLiteral("プレビュー上でクロップ"));
        statusBar()->showMessage(velmora::tr(CROP_ACCEPTED_MESSAGE), CROP_RESULT_MESSAGE_MS);
    } else {
        statusBar()->showMessage(velmora::tr(CROP_CANCELLED_MESSAGE), CROP_RESULT_MESSAGE_MS);
    }
}

}  // namespace velmora
