// Transform keyframe glue: the inspector's keyframe section (table, add or
// update at the playhead, delete the chosen row, seek by double-click) and
// the timeline panel's two keyframe buttons with their long-press actions.
// The rules (capabilities, the keyframe at the playhead, the values a
// keyframe takes, what a plain click picks) live in
// inspector/transform_keyframes.*; this file moves values between the clip,
// the controls and the history, one undo step per command.

#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/transform_keyframes.h"

#include <QItemSelectionModel>
#include <QStatusBar>
#include <QTableWidget>

#include <algorithm>

namespace velmora {

using namespace inspector;

namespace {

// Takes the untranslated source text and looks up the translation itself, so callers hand over the
// message constants as they stand. A text that is already translated or has values filled in does
// not belong here; the delete command formats its message and calls the status bar directly.
void show_keyframe_status(MainWindow &window, const QString &source_text) {
    window.statusBar()->showMessage(velmora::tr(source_text), KEYFRAME_STATUS_MS);
}

}  // namespace

// Needs the inspector page and the timeline panel to be built already. Without the page it returns
// before connecting anything and leaves the timeline buttons as they are; the button update at the
// end dereferences the panel. The lambdas drop the checked argument that the clicked signal
// carries, since the commands take none.
void MainWindow::_connect_keyframe_signals() {
    InspectorPage *p = inspector_page;
    if (!p) return;
    connect(p->add_keyframe_button, &::QPushButton::clicked, this, [this] { add_or_update_keyframe(); });
    connect(p->delete_keyframe_button, &::QPushButton::clicked, this, [this] { delete_selected_keyframe(); });
    connect(p->keyframe_table, &::QTableWidget::cellDoubleClicked, this,
            [this](int row, int column) { _seek_to_keyframe(row, column); });
    // Nothing is selected yet: the timeline buttons start disabled.
    _update_timeline_keyframe_buttons();
}

// The first value is for transform keyframes, the second for volume keyframes. With no clip
// selected both are false, so callers need no null test of their own. The lock state goes into the
// rule along with the clip, so these answers must be read again after a selection or lock change.
std::pair<bool, bool> MainWindow::_selected_keyframe_capabilities() const {
    const LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime) return {false, false};
    const KeyframeCapabilities capabilities =
        keyframe_capabilities(&runtime->state, _layer_is_locked(runtime->state.layer_id), runtime->video_info);
    return {capabilities.visual, capabilities.audio};
}

// Returns an index into the list that belongs to the kind: the volume list for a volume kind, the
// transform list for everything else. The index holds only until that list changes, so use it at
// once and with the same kind.
std::optional<qsizetype> MainWindow::_keyframe_at_playhead(const QString &kind) const {
    const LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime) return std::nullopt;
    // The playhead is first snapped to the sequence's frame grid, then compared within a tolerance
    // derived from the frame rate. A keyframe therefore need not sit on the exact millisecond of
    // the playhead to be found.
    const std::int64_t target = _quantize_sequence_ms(project_position_ms);
    const std::int64_t tolerance = keyframe_delete_tolerance_ms(sequence_fps_num, sequence_fps_den);
    if (keyframe_kind_of(kind) == KeyframeKind::Volume)
        return keyframe_index_near(runtime->state.audio_keyframes, target, tolerance);
    return keyframe_index_near(runtime->state.keyframes, target, tolerance);
}

// With no clip selected a null state goes to the fill function instead of returning early, so the
// table does not go on being treated as the previous clip's. The volume table is refreshed from
// here too.
void MainWindow::_refresh_keyframe_table() {
    if (!inspector_page) return;
    const LayerRuntime *runtime = _inspector_selected_runtime();
    inspector::InspectorController::fill_keyframe_table(*inspector_page->keyframe_table,
                                                        runtime ? &runtime->state : nullptr);
    _refresh_audio_keyframe_table();
}

// Shared tail of the add and delete commands, to be called only when the edit reported a change,
// because it records an undo step unconditionally. The views, players and controls are brought up
// to date first and the history step comes last. For a volume edit the transform table is left
// alone; for a transform edit both tables are refilled.
void MainWindow::_finish_keyframe_edit(LayerRuntime &runtime, const QString &label, bool volume) {
    if (volume) {
        _refresh_audio_keyframe_table();
    } else {
        _refresh_keyframe_table();
        // The per-tick pass places keyframed clips only; a clip that has
        // just lost its last transform keyframe goes back to its own box,
        // opacity and rotation here.
        if (runtime.state.keyframes.isEmpty() && runtime.item) _apply_state_to_runtime(runtime);
    }
    _refresh_layer_tracks();
    _sync_overlay_players(project_position_ms, true);
    _load_selected_layer_into_controls();
    // Only this clip changed: the step is taken from it alone, which stays
    // cheap in projects of thousands of clips.
    _commit_history_for_layer_ids(label, {runtime.state.layer_id});
}

// Returns silently when no clip is selected or the clip has no picture, but tells the user when it
// is locked. The values are collected before the edit starts, from what the user currently sees
// rather than from the stored clip alone.
void MainWindow::add_or_update_keyframe() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const LayerState &clip = runtime->state;
    if (!clip.has_visual()) return;
    // Stays empty when the clip has no canvas item, and the helper must then do without an
    // on-screen box.
    std::optional<QRectF> item_rect;
    if (runtime->item) item_rect = runtime->item->geometry_values();
    const double position = double(project_position_ms);
    // Without the page the boxes would show the clip's values at the
    // playhead; read those directly.
    const double opacity_percent = inspector_page ? double(inspector_page->layer_opacity_spin->value())
                                                  : _interpolated_opacity(clip, position) * 100.0;
    const double rotation_box = inspector_page ? inspector_page->layer_rotation_spin->value()
                                               : _interpolated_rotation(clip, position);
    // Opacity is passed in percent whichever source it came from: an interpolated 0.35 arrives as
    // 35, the same scale as the spin box.
    const TransformKeyframeValues values =
        keyframe_values_for_add(clip, item_rect, project_position_ms, opacity_percent, rotation_box);
    const QString layer_id = clip.layer_id;
    const canvas::LayerEditResult result = run_inspector_edit(*this, [&](canvas::LayerRecords &records) {
        return upsert_transform_keyframe(records, layer_id, project_position_ms, values);
    });
    // An edit that changed nothing ends here, leaving no empty undo step behind.
    if (result.changed()) _finish_keyframe_edit(*runtime, result.label, false);
}

// Works from the row chosen in the table, not from the playhead, unlike the timeline panel's
// delete command.
void MainWindow::delete_selected_keyframe() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (runtime && _layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    if (!runtime || !inspector_page) return;
    ::QTableWidget *table = inspector_page->keyframe_table;
    const QModelIndexList rows = table->selectionModel() ? table->selectionModel()->selectedRows() : QModelIndexList();
    if (rows.isEmpty()) return;
    // The order of selected rows is not relied on: with rows 5, 2 and 7 selected, row 2 is taken
    // and only its time is deleted.
    const int row = std::min_element(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) {
                        return a.row() < b.row();
                    })->row();
    const ::QTableWidgetItem *cell = table->item(row, 0);
    if (!cell) return;
    // A table left behind by an edit elsewhere may name a time the clip no
    // longer has: then nothing changes and nothing is recorded.
    const QString layer_id = runtime->state.layer_id;
    // The time comes from the data stored in the first column's cell, not from its displayed text,
    // so formatting cannot alter it.
    const std::int64_t time_ms = cell->data(Qt::UserRole).toLongLong();
    const canvas::LayerEditResult result = run_inspector_edit(
        *this, [&](canvas::LayerRecords &records) { return remove_transform_keyframes_at(records, layer_id, time_ms); });
    if (result.changed()) _finish_keyframe_edit(*runtime, result.label, false);
}

// The clicked column is ignored because the time is stored in column 0 of the row. There is no
// lock test, since seeking does not edit the clip.
void MainWindow::_seek_to_keyframe(int row, int) {
    if (!inspector_page) return;
    if (const ::QTableWidgetItem *cell = inspector_page->keyframe_table->item(row, 0))
        seek_to_position(cell->data(Qt::UserRole).toLongLong());
}

// The two buttons act as the gate for the whole update: if either is absent, the menu actions are
// not touched. The actions are then checked one by one, as each may be absent on its own.
void MainWindow::_update_timeline_keyframe_buttons() {
    if (!timeline_panel->timeline_keyframe_add_button || !timeline_panel->timeline_keyframe_delete_button) return;
    const auto [visual, audio] = _selected_keyframe_capabilities();
    const TimelineKeyframeControls controls = timeline_keyframe_controls({visual, audio});
    timeline_panel->timeline_keyframe_add_button->setEnabled(controls.buttons);
    timeline_panel->timeline_keyframe_delete_button->setEnabled(controls.buttons);
    for (::QAction *action : {timeline_panel->timeline_add_transform_keyframe_action.data(), timeline_panel->timeline_delete_transform_keyframe_action.data()})
        if (action) action->setEnabled(controls.transform_actions);
    for (::QAction *action : {timeline_panel->timeline_add_audio_keyframe_action.data(), timeline_panel->timeline_delete_audio_keyframe_action.data()})
        if (action) action->setEnabled(controls.audio_actions);
}

// The kind chosen here is passed on by name, and the called method checks the capability again
// before it edits.
void MainWindow::_add_timeline_keyframe_auto() {
    const auto [visual, audio] = _selected_keyframe_capabilities();
    switch (auto_add_kind({visual, audio})) {
    case KeyframeKind::Transform: _add_timeline_keyframe(QStringLiteral("visual")); break;
    case KeyframeKind::Volume: _add_timeline_keyframe(QStringLiteral("audio")); break;
    case KeyframeKind::None: show_keyframe_status(*this, KEYFRAME_ADD_NO_CLIP_MESSAGE); break;
    }
}

// Any kind that does not resolve to volume is treated as transform. When the clip lacks the
// capability the user gets a message instead of silence.
void MainWindow::_add_timeline_keyframe(const QString &kind) {
    const auto [visual, audio] = _selected_keyframe_capabilities();
    if (keyframe_kind_of(kind) == KeyframeKind::Volume) {
        if (audio) add_or_update_audio_keyframe();
        else show_keyframe_status(*this, KEYFRAME_NO_AUDIO_MESSAGE);
        return;
    }
    if (visual) add_or_update_keyframe();
    else show_keyframe_status(*this, KEYFRAME_NO_VISUAL_MESSAGE);
}

void MainWindow::_delete_timeline_keyframe_auto() {
    const auto [visual, audio] = _selected_keyframe_capabilities();
    // Tests whether an index was found, not its value, so a keyframe at index 0 counts as present.
    // The playhead lookup is skipped when the clip lacks that capability.
    const bool transform_here = visual && _keyframe_at_playhead(QStringLiteral("visual"));
    const bool volume_here = audio && _keyframe_at_playhead(QStringLiteral("audio"));
    switch (auto_delete_kind({visual, audio}, transform_here, volume_here)) {
    case KeyframeKind::Transform: _delete_timeline_keyframe(QStringLiteral("visual")); break;
    case KeyframeKind::Volume: _delete_timeline_keyframe(QStringLiteral("audio")); break;
    case KeyframeKind::None: show_keyframe_status(*this, KEYFRAME_DELETE_NO_CLIP_MESSAGE); break;
    }
}

// Checks selection and lock itself because it can be reached with an explicit kind, without the
// automatic choice.
void MainWindow::_delete_timeline_keyframe(const QString &kind) {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime) return;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const KeyframeKind which = keyframe_kind_of(kind);
    const std::optional<qsizetype> index = _keyframe_at_playhead(kind);
    if (!index) {
        statusBar()->showMessage(tr_format(KEYFRAME_NONE_AT_PLAYHEAD_TEMPLATE, velmora::tr(keyframe_kind_word(which))),
                                 KEYFRAME_STATUS_MS);
        return;
    }
    const QString layer_id = runtime->state.layer_id;
    // Removes by position, so the index must come from the lookup just above with no change to the
    // clip's keyframes in between. The same kind selects the list to search, the list to edit and
    // the table to refresh.
    const canvas::LayerEditResult result = run_inspector_edit(
        *this, [&](canvas::LayerRecords &records) { return remove_keyframe_at_index(records, layer_id, which, *index); });
    if (result.changed()) _finish_keyframe_edit(*runtime, result.label, which == KeyframeKind::Volume);
}

}  // namespace velmora
