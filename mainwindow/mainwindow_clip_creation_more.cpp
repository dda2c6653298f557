// The layer page's side of clip creation that needs its widgets: the layer
// page's target and placement line, and the layer table's context menu
// (whose commands run on the clip creation controller,
// timeline/clip_creation_controller.h).

#include "mainwindow/app.h"

#include "i18n/localization.h"
#include "media/media_import.h"
#include "timeline/layer_table.h"
#include "timeline/layer_table_menu.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/text_clip_edits.h"

#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace velmora {

// -------------------------------------------------------- layer page target

std::optional<QString> MainWindow::_layer_panel_target_track_id() {
    // The target is left stored when the page or its checkbox is missing or the box is unchecked,
    // so unchecking it pauses the target and checking it again brings it back.
    if (!layer_page || !layer_page->layer_add_to_selected_checkbox || !layer_page->layer_add_to_selected_checkbox->isChecked())
        return std::nullopt;
    if (!target_track_id) return std::nullopt;
    const TrackState *track = _project_state().tracks.find(*target_track_id);
    // The id can outlive its track, so the track is looked up on each call. A locked track counts
    // like a missing one: new clips must not be sent there.
    if (track && !track->locked) return target_track_id;
    // A target that vanished or was locked meanwhile is let go quietly.
    _set_target_track_id(std::nullopt, false, true);
    return std::nullopt;
}

void MainWindow::_refresh_layer_add_context() {
    if (!layer_page || !layer_page->layer_add_context_label) return;
    const bool add_to_target =
        layer_page->layer_add_to_selected_checkbox && layer_page->layer_add_to_selected_checkbox->isChecked();
    std::optional<QString> target_name;
    if (target_track_id) {
        // This is the same test as in _layer_panel_target_track_id, but a stale target is merely
        // left unnamed here, not cleared, so refreshing the label changes no target state.
        const TrackState *track = _project_state().tracks.find(*target_track_id);
        if (track && !track->locked) target_name = track->name;
    }
    const QString placement = timeline::layer_add_placement_text(
        add_to_target, target_name, [](const QString &text) { return velmora::tr(text); });
    layer_page->layer_add_context_label->setRawText(_format_project_time(_project_model->project_position_ms()) + QStringLiteral(" / ") + placement);
    layer_page->layer_add_context_label->setToolTip(QStringLiteral(
        "素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。"));
}

// ------------------------------------------------------- layer table menu

void MainWindow::_show_layer_table_context_menu(int row, const QPoint &global_pos) {
    // A negative row names no layer, so the table is not asked and runtime stays null, which leads
    // to the menu with the add commands below.
    const std::optional<QString> layer_id = row >= 0 ? _layer_id_from_table_row(row) : std::nullopt;
    // The shared pointer keeps the runtime alive while the menu's own event loop runs, even if the
    // layer leaves the map meanwhile.
    const std::shared_ptr<LayerRuntime> runtime = layer_id ? layers.value(*layer_id) : nullptr;
    // When _context_menu_chooser is set it picks the action and no menu is executed, so the
    // commands below can run without a blocking popup.
    const timeline::MenuRunner run = [this](::QMenu &menu, const QPoint &pos) {
        return _context_menu_chooser ? _context_menu_chooser(&menu, pos) : menu.exec(pos);
    };
    if (!runtime) {
        const timeline::LayerMenuCommand chosen = timeline::run_layer_table_menu(this, nullptr, global_pos, run);
        if (chosen == timeline::LayerMenuCommand::None) return;
        // Read after the menu closed: the target may have changed meanwhile.
        const std::optional<QString> target = _layer_panel_target_track_id();
        if (chosen == timeline::LayerMenuCommand::AddVideo) _clip_creation->add_video(QString(), std::nullopt, target);
        else if (chosen == timeline::LayerMenuCommand::AddImage) _clip_creation->add_image(QString(), std::nullopt, target);
        else if (chosen == timeline::LayerMenuCommand::AddAudio) _clip_creation->add_audio(QString(), std::nullopt, target);
        return;
    }
    const QString id = *layer_id;
    // Selecting comes before the menu because rename, relink and delete below take no id and work
    // on the current selection.
    select_layers({id}, id, true);
    const QString track_id = runtime->state.track_id;
    const TrackState *track = _project_state().tracks.find(track_id);
    const bool track_locked = track && track->locked;
    // These facts are fixed when the menu opens. With no target set, comparing the empty optional
    // with track_id gives false.
    const timeline::LayerMenuFacts facts{runtime->offline && media::is_media_clip_kind(runtime->state.kind),
                                         target_track_id == track_id, track_locked, runtime->state.enabled};
    using Command = timeline::LayerMenuCommand;
    const Command chosen = timeline::run_layer_table_menu(this, &facts, global_pos, run);
    if (chosen == Command::None) return;
    if (chosen == Command::Rename) {
        _clip_creation->rename_selected_layer();
    } else if (chosen == Command::Relink) {
        _relink->relink_selected_offline_source();
    } else if (chosen == Command::RenameTrack) {
        _clip_creation->rename_selected_track();
    } else if (chosen == Command::ToggleTarget) {
        if (_project_state().tracks.contains(track_id)) _toggle_target_track_id(track_id);
    } else if (chosen == Command::ToggleEnabled) {
        // Comparing the pointer, not just the id, also drops the command when another runtime has
        // taken the same id while the menu was open.
        if (layers.value(id) != runtime) return;
        _timeline_edits->set_clip_enabled(id, !runtime->state.enabled);
    } else if (chosen == Command::ToggleLock) {
        // The lock state is the one read before the menu opened, so the command sets the opposite
        // of what the menu was given.
        if (_project_state().tracks.contains(track_id)) _set_track_locked(track_id, !track_locked);
    } else if (chosen == Command::Delete) {
        delete_selected_layer();
    }
}

}  // namespace velmora
