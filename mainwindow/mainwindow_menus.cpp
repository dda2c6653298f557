// The menu bar's inputs and the requests of its entries (the view is
// shell/menu_bar.h), the timeline panel's keyboard shortcuts and the help
// dialogs.  The menus reuse actions and buttons the layout made, so they are
// built after it; the File and Edit actions of the menu bar are connected by
// the signal wiring (mainwindow_signals.cpp).
#include "mainwindow/app.h"

#include "canvas/shape_renderer.h"
#include "core/errors.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "shell/menu_bar.h"
#include "shell/menu_model.h"
#include "services/update_checker.h"
#include "services/user_services.h"
#include "timeline/timeline_widget.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QKeySequence>
#include <QMenuBar>
#include <QMessageBox>
#include <QShortcut>
#include <QVBoxLayout>

#include <exception>

namespace velmora {

// Collects what the menu bar needs, builds it, then hands its parts to their users. The undo and
// redo actions, the layout view, the services and the workspace are all used here, so they have to
// exist before this runs. The recent project views are refreshed last, once the services hold the
// new recent projects menu.
void MainWindow::_build_menu() {
    MenuBarInputs inputs;
    inputs.undo_action = undo_action;
    inputs.redo_action = redo_action;
    inputs.layout = layout_view;
    inputs.shapes = canvas::SHAPE_TYPE_LABELS;
    // Read once, so the check mark of the automatic check and the flag for a configured source
    // describe the same configuration. Only an empty manifest URL counts as no source.
    const UpdateConfig update_config = _effective_update_config();
    inputs.auto_update_check = update_config.auto_check;
    inputs.update_source_set = !update_config.manifest_url.isEmpty();
    inputs.association_supported = association_supported();
    // Every entry of the view that sends a request arrives in _on_menu_request; the view itself
    // needs no knowledge of the window's methods.
    inputs.on_request = [this](const MenuRequest &request) { _on_menu_request(request); };
    // The inputs are moved into the view, so they must not be read after this line. What the code
    // below needs is taken from the view instead.
    menus = new MenuBarView(this, std::move(inputs));
    _services->set_recent_projects_menu(menus->recent_projects_menu);
    // These actions are created with the view, so the workspace can receive them only after the
    // constructor has run.
    workspace->widgets.right_panel_toggle_action = menus->right_panel_toggle_action;
    workspace->widgets.right_panel_content_actions = menus->right_panel_content_actions;
    _refresh_recent_project_views();
}

// Carries out one menu entry. The command picks the case, argument carries text such as a page,
// shape, language or button name, and checked carries the new state of a toggle entry. There is no
// default, so a command without a case does nothing; a new entry needs its own case here.
void MainWindow::_on_menu_request(const MenuRequest &request) {
    using C = MenuCommand;
    // The adding entries read the layer page's target track when they fire.
    switch (request.command) {
    case C::RecentProjectsAboutToShow: _services->refresh_menu(); break;
    case C::ExportUserPresets: _export_user_preset_bundle(); break;
    case C::ImportUserPresets: _import_user_preset_bundle(); break;
    // The adding entries have no path to offer and pass an empty one. Appending is also the one
    // media entry that passes no target track; the others hand over the layer page's track.
    case C::AppendVideo: _clip_creation->append_video(QString()); break;
    case C::AddVideo: _clip_creation->add_video(QString(), std::nullopt, _layer_panel_target_track_id()); break;
    case C::AddImage: _clip_creation->add_image(QString(), std::nullopt, _layer_panel_target_track_id()); break;
    case C::AddAudio: _clip_creation->add_audio(QString(), std::nullopt, _layer_panel_target_track_id()); break;
    // The braces give options a scope of its own. Without them the later case labels would jump
    // past its initialization, which C++ rejects.
    case C::AddText: {
        TextLayerOptions options;
        options.target_track_id = _layer_panel_target_track_id();
        options.open_editor = true;
        _clip_creation->add_text(options);
        break;
    }
    case C::AddColorMatte:
        _clip_creation->add_color_matte(std::nullopt, std::nullopt, QString(), _layer_panel_target_track_id());
        break;
    case C::ImportSrt: _clip_creation->import_srt(QString(), 0, _layer_panel_target_track_id()); break;
    case C::AddShape:
        _clip_creation->add_shape(request.argument, std::nullopt, std::nullopt, _layer_panel_target_track_id());
        break;
    case C::SplitSelected: split_selected_at_playhead(); break;
    case C::SplitAll: split_all_at_playhead(); break;
    case C::DeleteSelectedClip: delete_selected_layer(); break;
    case C::RelinkSelectedSource: _relink->relink_selected_offline_source(); break;
    case C::SearchOfflineSources: _relink->search_and_relink_offline_sources(std::nullopt); break;
    case C::ShowPage: workspace->show_right_tab(request.argument); break;
    case C::ClickInspectorButton: _click_inspector_button(request.argument); break;
    case C::SelectTool: set_timeline_tool(QStringLiteral("select")); break;
    case C::RazorTool: set_timeline_tool(QStringLiteral("razor")); break;
    case C::AddTrack: _clip_creation->add_empty_track(); break;
    case C::AddMarker: add_marker_at_playhead(); break;
    case C::SetRightPanelVisible: workspace->set_right_panel_visible(request.checked); break;
    case C::ShowTimelineDetails:
        // Opens the menu attached to the panel's details button, so the entries exist once and the
        // menu bar repeats none of them. Without the button the entry does nothing.
        if (timeline_panel->timeline_display_details_button) timeline_panel->timeline_display_details_button->showMenu();
        break;
    case C::SetLanguage: _set_ui_language_preference(request.argument); break;
    case C::OpenExportSettings: open_export_settings_dialog(); break;
    case C::SetInPoint: set_in_point(); break;
    case C::SetOutPoint: set_out_point(); break;
    case C::AddRangeToQueue: add_selected_range_to_queue(); break;
    case C::SelectFullRange: _export_road->select_full_timeline_range(); break;
    case C::ClearQueue: clear_export_queue(); break;
    case C::QuickStart: menus->show_quick_start(); break;
    case C::ShortcutReference: menus->show_shortcut_reference(); break;
    case C::OpenOfficialPage: _open_official_page(request.argument); break;
    case C::StorageMaintenance: _open_storage_maintenance(); break;
    case C::OpenSessionLog: _open_current_session_log_directory(); break;
    case C::CopyDiagnostics: _copy_sanitized_diagnostics(); break;
    case C::CheckForUpdates: _check_for_updates_manually(); break;
    case C::ConfigureUpdateSource: _configure_update_source(); break;
    case C::SetAutoUpdateCheck: _set_auto_update_check_enabled(request.checked); break;
    case C::RegisterAssociation: _register_project_file_association(); break;
    case C::UnregisterAssociation: _unregister_project_file_association(); break;
    case C::About: menus->show_about(APP_NAME); break;
    }
}

// Lets a menu entry reuse an inspector button: findChild searches the window's whole object tree
// by object name, and click() triggers whatever is connected to the button. A missing or disabled
// button makes the entry a silent no-op, so renaming a button also means changing the name its
// menu entry sends.
void MainWindow::_click_inspector_button(const QString &object_name) {
    auto *button = findChild<QAbstractButton *>(object_name);
    if (button && button->isEnabled()) button->click();
}

// Gives the shortcuts one shared handler: the menu view makes them from its specs and calls run
// with the spec of the pressed key. Many cases call the same methods as the menu entries, so a
// change to those methods affects both ways in.
void MainWindow::_setup_timeline_shortcuts() {
    // Looked up on each key press instead of being captured once. qobject_cast returns null for a
    // null pointer or another widget type, and the zoom, fit and pan cases then do nothing.
    const auto timeline_widget = [this] { return qobject_cast<timeline::TimelineWidget *>(timeline.data()); };
    auto run = [this, timeline_widget](const shell::TimelineShortcutSpec &spec) {
        // One number serves two kinds of commands. The step commands need a whole number and the
        // conversion drops the fraction, so 0.25 gives step 0 but fraction 0.25, while -1 gives
        // step -1. A fractional argument therefore only makes sense for PanFraction.
        const int step = int(spec.argument);
        const double fraction = spec.argument;
        using C = shell::TimelineCommand;
        switch (spec.command) {
        case C::ZoomStep:
            if (auto *w = timeline_widget()) w->zoom_step(step);
            break;
        case C::FitAll:
            if (auto *w = timeline_widget()) w->fit_all();
            break;
        case C::PanFraction:
            if (auto *w = timeline_widget()) w->pan_fraction(fraction);
            break;
        case C::TogglePlayback: _preview->toggle_playback(); break;
        case C::DecreaseRate: _preview->decrease_transport_playback_rate(); break;
        case C::IncreaseRate: _preview->increase_transport_playback_rate(); break;
        case C::SeekFrames: _preview->seek_frames(step); break;
        case C::SeekStart: seek_to_position(0); break;
        // The duration of the moment of the key press: the timeline may
        // have grown since the shortcut was made.
        case C::SeekEnd: seek_to_position(_project_model->state().project_duration_ms); break;
        case C::SeekEditPoint: _preview->seek_edit_point(step); break;
        case C::SetInPoint: set_in_point(); break;
        case C::SetOutPoint: set_out_point(); break;
        case C::SelectTool: set_timeline_tool(QStringLiteral("select")); break;
        case C::RazorTool: set_timeline_tool(QStringLiteral("razor")); break;
        case C::AddMarker: add_marker_at_playhead(); break;
        case C::DeleteNearestMarker: delete_nearest_marker(); break;
        case C::SplitSelected: split_selected_at_playhead(); break;
        case C::SplitAll: split_all_at_playhead(); break;
        case C::DeleteSelectedItem: delete_selected_timeline_item(); break;
        }
    };
    // The hitch marker comes through a callback of its own and has no case in run.
    menus->build_timeline_shortcuts(timeline_panel, run, [this] { _record_user_hitch_marker(); });
}

// ------------------------------------------------------------ language

void MainWindow::_set_ui_language_preference(const QString &value) {
    // Has to be read before the new value is stored: it is needed to restore the check mark after
    // a failure and to tell whether anything changed.
    const QString before = language_preference();
    try {
        // A throw leads to the warning and the early return, so a failed save is never followed by
        // the message that the setting was saved.
        set_language_preference(value);
    } catch (const std::exception &error) {
        // The check goes back to the entry still stored.
        if (menus) menus->check_language(before);
        _show_warning(QStringLiteral("言語設定"), velmora::tr(QStringLiteral("選択した言語を保存できませんでした。")) +
                                                   u'\n' + QString::fromUtf8(error.what()));
        return;
    }
    // Sets the mark even when the same language was picked again. Only the message below depends
    // on a real change, so choosing the current entry twice stores it twice but shows nothing.
    if (menus) menus->check_language(value);
    // The interface keeps its language until the next start.
    if (value != before) {
        const QString title = velmora::tr(QStringLiteral("言語設定"));
        const QString text = velmora::tr(QStringLiteral("言語設定を保存しました。\n変更はVelmoraを次回起動したときに反映されます。"));
        if (menus) menus->show_information(title, text);
    }
}

}  // namespace velmora
