// The window's signal wiring: the one place where the actions, buttons and
// widgets of the window, the timeline widget and the window's own media
// player are bound to the handlers of the subsystems that own them.  It runs
// once, after the layout and the menus are built; the autosave dirty marks
// are connected last, so each runs after the control's own handler.
//
// Every sender lives in the GUI thread: each handler runs inside the
// emitting call.  The inspector's, the canvas edits' and the layer page's
// own connections are made by their glue (_connect_inspector_signals,
// _connect_canvas_edit_signals, _connect_layer_page_signals), called from
// here; the export road controller wires its own dialog and queue page.
#include "mainwindow/app.h"
#include "timeline/layer_table.h"

#include "timeline/timeline_header_widget.h"
#include "mainwindow/timeline_payload_options.h"
#include "timeline/timeline_project_follower.h"
#include "timeline/timeline_widget.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>

#include <memory>
#include <utility>

namespace velmora {

void MainWindow::_connect_signals() {
    // Layout controls and the sequence page (workspace header, right panel,
    // preview zoom, sequence settings).
    _connect_layout_signals();
    _preview->connect_timers();  // reads the active window switch, now
    _connect_inspector_signals();
    _connect_keyframe_signals();
    _connect_canvas_edit_signals();

    // Menu actions and the clipboard.  `triggered` carries a checked flag:
    // the handlers get the constants below, never that flag.
    connect(menus->new_project_action, &::QAction::triggered, this, [this] { _document->new_project(); });
    connect(menus->open_project_action, &::QAction::triggered, this, [this] { _document->open_project(); });
    connect(menus->save_project_action, &::QAction::triggered, this, [this] { _document->save_project(false); });
    connect(menus->save_as_project_action, &::QAction::triggered, this, [this] { _document->save_project(true); });
    connect(menus->export_current_frame_action, &::QAction::triggered, this, [this] { export_current_frame(); });
    connect(undo_action, &::QAction::triggered, _history, &EditHistoryController::undo);
    connect(redo_action, &::QAction::triggered, _history, &EditHistoryController::redo);
    connect(menus->cut_clips_action, &::QAction::triggered, this, [this] { cut_selected_clips(); });
    connect(menus->copy_clips_action, &::QAction::triggered, this, [this] { copy_selected_clips(); });
    connect(menus->paste_clips_action, &::QAction::triggered, this, [this] { paste_clips_at_playhead(); });
    connect(menus->copy_effects_action, &::QAction::triggered, this, [this] { copy_selected_effects(QStringLiteral("all")); });
    connect(menus->paste_effects_action, &::QAction::triggered, this,
            [this] { paste_effects_to_selected(QStringLiteral("all")); });
    connect(menus->copy_text_style_action, &::QAction::triggered, this, [this] { copy_selected_text_style(std::nullopt); });
    connect(menus->paste_text_style_action, &::QAction::triggered, this, [this] { paste_text_style_to_selected(std::nullopt); });
    connect(menus->ripple_delete_action, &::QAction::triggered, this, [this] { ripple_delete_selected(std::nullopt); });
    if (QClipboard *clipboard = QGuiApplication::clipboard()) {
        connect(clipboard, &QClipboard::dataChanged, this, [this] { _update_clipboard_actions(); });
        _update_clipboard_actions();
    }
    // The toolbar's undo and redo buttons mirror their actions.
    connect(undo_action, &::QAction::changed, this, [this] {
        if (timeline_panel->toolbar_undo_button && undo_action) timeline_panel->toolbar_undo_button->setEnabled(undo_action->isEnabled());
    });
    connect(redo_action, &::QAction::changed, this, [this] {
        if (timeline_panel->toolbar_redo_button && redo_action) timeline_panel->toolbar_redo_button->setEnabled(redo_action->isEnabled());
    });
    if (timeline_panel->toolbar_undo_button) timeline_panel->toolbar_undo_button->setEnabled(undo_action->isEnabled());
    if (timeline_panel->toolbar_redo_button) timeline_panel->toolbar_redo_button->setEnabled(redo_action->isEnabled());

    // Workspace header.
    connect(timeline_panel->toolbar_undo_button, &::QPushButton::clicked, _history, &EditHistoryController::undo);
    connect(timeline_panel->toolbar_redo_button, &::QPushButton::clicked, _history, &EditHistoryController::redo);
    connect(layout_view->toolbar_export_button, &::QPushButton::clicked, this, [this] { open_export_settings_dialog(); });
    if (layout_view->right_tabs) workspace->sync_right_panel_selector(layout_view->right_tabs->currentIndex());

    // Preview transport and preview settings.
    connect(transport_bar->play_button, &::QPushButton::clicked, this, [this] { _preview->toggle_playback(); });
    connect(transport_bar->back_button, &::QPushButton::clicked, this, [this] { _preview->seek_relative(-5000); });
    connect(transport_bar->forward_button, &::QPushButton::clicked, this, [this] { _preview->seek_relative(5000); });
    connect(transport_bar->frame_back_button, &::QPushButton::clicked, this, [this] { _preview->seek_frames(-1); });
    connect(transport_bar->frame_forward_button, &::QPushButton::clicked, this, [this] { _preview->seek_frames(1); });
    connect(transport_bar->current_time_edit, &::QLineEdit::returnPressed, this, [this] { jump_to_time(); });
    connect(transport_bar->current_time_edit, &::QLineEdit::textEdited, this,
            [this](const QString &text) { _on_current_time_text_edited(text); });
    connect(transport_bar->current_time_edit, &::QLineEdit::editingFinished, this, [this] { _restore_uncommitted_current_time(); });
    connect(transport_bar->export_current_frame_button, &::QPushButton::clicked, this, [this] { export_current_frame(); });
    connect(transport_bar->position_slider, &::QSlider::sliderMoved, this,
            [this](int position_ms) { _preview->seek_to_frame_position_from_mouse(position_ms); });
    connect(transport_bar->preview_quality_combo, &::QComboBox::currentIndexChanged, _preview,
            [this] { _preview->on_preview_quality_changed(); });
    // The preview canvas reports its zoom only when it offers the signal;
    // without it the zoom choice cannot follow, so it is disabled.
    if (canvas_view && canvas_view->metaObject()->indexOfSignal("zoom_changed(double)") >= 0) {
        connect(canvas_view, SIGNAL(zoom_changed(double)), this, SLOT(_sync_preview_zoom_combo(double)));
    } else if (transport_bar->preview_zoom_combo) {
        transport_bar->preview_zoom_combo->setEnabled(false);
    }
    connect(transport_bar->paused_still_checkbox, &::QCheckBox::toggled, _preview,
            [this](bool checked) { _preview->on_paused_still_toggled(checked); });
    // The stills follow the tracks' switches whichever road changed them.
    if (_project_model)
        connect(_project_model, &ProjectModel::changed, _preview, [this](const ChangeSet &changes) {
            _preview->follow_project_change(_project_model->state(), changes);
        });

    // Timeline view and navigator.
    auto *timeline_widget = qobject_cast<timeline::TimelineWidget *>(timeline.data());
    // The timeline's rows, duration and markers, the layer table, the
    // transport's range and the export actions follow the model from their
    // own folders, after the window's follower has carried the change to the
    // runtimes the rows and the table read.
    if (_project_model) {
        if (timeline_widget) {
            (new timeline::TimelineProjectFollower(*_project_model, *timeline_widget))->show_state();
            _timeline_rows_host = make_timeline_rows_host(*this);
            auto *rows =
                new timeline::TimelineRowsFollower(*_project_model, *timeline_widget, *_timeline_rows_host, *_host_services);
            connect(rows, &timeline::TimelineRowsFollower::rows_reshaped, this, [this] { _take_timeline_row_heights(*this); });
            // New clips' stills are looked for on the next turn, as after a
            // scroll.
            connect(rows, &timeline::TimelineRowsFollower::clips_arrived, this,
                    [this] { QTimer::singleShot(0, this, [this] { _on_thumbnail_view_changed(); }); });
        }
        _layer_table_rows->follow_project(*_project_model);
        transport_bar->follow_project(*_project_model);
        _export_road->follow_project(*_project_model);
    }
    connect(timeline_panel->timeline_zoom_combo, &::QComboBox::currentIndexChanged, this, [this] { _apply_timeline_zoom(); });
    if (timeline_widget) {
        connect(timeline_widget, &timeline::TimelineWidget::zoom_factor_changed, this,
                [this](double factor) { _sync_zoom_combo(factor); });
        connect(timeline_widget, &timeline::TimelineWidget::view_state_changed, this, [this] {
            _sync_timeline_horizontal_scrollbar();
            // Thumbnails follow on the next turn, after the view settled.
            QTimer::singleShot(0, this, [this] { _on_thumbnail_view_changed(); });
        });
        connect(timeline_widget, &timeline::TimelineWidget::track_height_changed, this,
                [this](const QString &track_id, int height) { _on_timeline_track_height_changed(track_id, height); });
    }
    connect(timeline_panel->timeline_horizontal_scroll, &::QAbstractSlider::valueChanged, this,
            [this](int value) { _on_timeline_horizontal_scrollbar_changed(value); });
    if (timeline_panel->timeline_scroll && timeline_panel->timeline_scroll->verticalScrollBar()) {
        connect(timeline_panel->timeline_scroll->verticalScrollBar(), &::QScrollBar::valueChanged, this,
                [this] { QTimer::singleShot(0, this, [this] { _on_thumbnail_view_changed(); }); });
    }
    connect(timeline_panel->timeline_horizontal_scroll, &TimelineNavigationSlider::zoom_span_requested, this,
            [this](int span_ms) { _on_timeline_navigation_zoom_span_requested(span_ms); });
    connect(timeline_panel->timeline_horizontal_scroll, &TimelineNavigationSlider::zoom_step_requested, this, [this](int direction) {
        if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data()))
            widget->zoom_step(direction, double(_project_model->project_position_ms()));
    });
    connect(timeline_panel->waveform_scale_combo, &::QComboBox::currentIndexChanged, this, [this] { _apply_waveform_scale(); });
    connect(timeline_panel->timeline_snap_checkbox, &::QPushButton::toggled, this, [this](bool checked) {
        if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data()))
            widget->set_timeline_snap_enabled(checked);
    });

    // Timeline toolbar and its long-press menus.
    connect(timeline_panel->select_tool_button, &::QPushButton::clicked, this, [this] { set_timeline_tool(QStringLiteral("select")); });
    connect(timeline_panel->razor_tool_button, &::QPushButton::clicked, this, [this] { set_timeline_tool(QStringLiteral("razor")); });
    connect(timeline_panel->razor_single_action, &::QAction::triggered, this, [this] { _set_razor_scope(false); });
    connect(timeline_panel->razor_all_action, &::QAction::triggered, this, [this] { _set_razor_scope(true); });
    connect(timeline_panel->razor_all_checkbox, &::QCheckBox::toggled, this, [this](bool checked) {
        if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_razor_all_tracks(checked);
    });
    connect(timeline_panel->split_playhead_button, &::QPushButton::clicked, this, [this] { split_selected_at_playhead(); });
    connect(timeline_panel->split_all_playhead_button, &::QPushButton::clicked, this, [this] { split_all_at_playhead(); });
    connect(timeline_panel->add_track_button, &::QPushButton::clicked, this, [this] { _clip_creation->add_empty_track(); });
    connect(timeline_panel->add_marker_button, &::QPushButton::clicked, this, [this] { add_marker_at_playhead(); });
    connect(timeline_panel->previous_marker_button, &::QPushButton::clicked, this, [this] { seek_marker(-1); });
    connect(timeline_panel->next_marker_button, &::QPushButton::clicked, this, [this] { seek_marker(1); });
    connect(timeline_panel->queue_tool_button, &::QPushButton::clicked, this, [this] { _execute_queue_tool(); });
    connect(timeline_panel->queue_add_button, &::QPushButton::clicked, this, [this] { add_selected_range_to_queue(); });
    connect(timeline_panel->timeline_keyframe_add_button, &::QPushButton::clicked, this, [this] { _inspector->add_timeline_keyframe_auto(); });
    connect(timeline_panel->timeline_keyframe_delete_button, &::QPushButton::clicked, this, [this] { _inspector->delete_timeline_keyframe_auto(); });
    connect(timeline_panel->timeline_add_transform_keyframe_action, &::QAction::triggered, this,
            [this] { _inspector->add_timeline_keyframe(QStringLiteral("visual")); });
    connect(timeline_panel->timeline_add_audio_keyframe_action, &::QAction::triggered, this,
            [this] { _inspector->add_timeline_keyframe(QStringLiteral("audio")); });
    connect(timeline_panel->timeline_delete_transform_keyframe_action, &::QAction::triggered, this,
            [this] { _inspector->delete_timeline_keyframe(QStringLiteral("visual")); });
    connect(timeline_panel->timeline_delete_audio_keyframe_action, &::QAction::triggered, this,
            [this] { _inspector->delete_timeline_keyframe(QStringLiteral("audio")); });
    connect(timeline_panel->queue_set_in_action, &::QAction::triggered, this, [this] { _set_queue_tool_mode(QStringLiteral("in")); });
    connect(timeline_panel->queue_set_out_action, &::QAction::triggered, this, [this] { _set_queue_tool_mode(QStringLiteral("out")); });
    connect(timeline_panel->queue_select_full_action, &::QAction::triggered, this,
            [this] { _set_queue_tool_mode(QStringLiteral("full")); });
    connect(timeline_panel->ripple_delete_button, &::QPushButton::clicked, this, [this] { ripple_delete_selected(std::nullopt); });

    // Signals of the timeline widget.  `layer_selected` and
    // `playhead_repaint_requested` stay unconnected: the window follows
    // `selected_layers_changed`, and the ruler repaints on the latter.
    if (timeline_widget) {
        using W = timeline::TimelineWidget;
        connect(timeline_widget, &W::seek_requested, this, [this](qint64 ms) { _preview->seek_to_frame_position(ms); });
        connect(timeline_widget, &W::mouse_seek_requested, this,
                [this](qint64 ms) { _preview->seek_to_frame_position_from_mouse(ms); });
        connect(timeline_widget, &W::ranges_changed, this,
                [this](const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges) {
                    _on_timeline_ranges_changed(ranges);
                });
        connect(timeline_widget, &W::selected_layers_changed, this,
                [this](const timeline::TimelineSelection &selection) { _on_timeline_selection_changed(selection); });
        connect(timeline_widget, &W::layer_timing_changed, this,
                [this](const timeline::ClipTimingChange &change) { _timeline_edits->layer_timing_changed(change); });
        connect(timeline_widget, &W::clips_timing_changed, this,
                [this](const timeline::ClipTimingRequest &request) { _timeline_edits->clips_timing_changed(request); });
        connect(timeline_widget, &W::ripple_delete_requested, this,
                [this](const timeline::RippleDeleteRequest &request) { _on_timeline_ripple_delete_requested(request); });
        connect(timeline_widget, &W::audio_sync_requested, this,
                [this](const timeline::AudioSyncRequest &request) { _on_timeline_audio_sync_requested(request); });
        connect(timeline_widget, &W::clip_split_requested, this,
                [this](const QString &layer_id, qint64 ms) { split_clip_at(layer_id, ms); });
        connect(timeline_widget, &W::clips_split_requested, this,
                [this](const QStringList &layer_ids, qint64 ms) { split_clips_at(layer_ids, ms); });
        connect(timeline_widget, &W::track_toggle_requested, this,
                [this](const QString &track_id, const QString &channel) { _on_timeline_track_toggle(track_id, channel); });
        connect(timeline_widget, &W::track_order_requested, this,
                [this](const QString &track_id, int direction) { _on_timeline_track_order(track_id, direction); });
        connect(timeline_widget, &W::track_reorder_requested, this,
                [this](const QString &track_id, int row) { _on_timeline_track_reorder(track_id, row); });
        connect(timeline_widget, &W::media_files_dropped, this,
                [this](const QStringList &paths, qint64 ms, const std::optional<QString> &track_id) {
                    _clip_creation->on_timeline_files_dropped(paths, ms, track_id);
                });
        connect(timeline_widget, &W::layer_context_menu_requested, this,
                [this](const QString &layer_id, const QPoint &pos) { _show_layer_context_menu(layer_id, pos); });
        connect(timeline_widget, &W::track_context_menu_requested, this,
                [this](const QString &track_id, const QPoint &pos) { _show_track_context_menu(track_id, pos); });
        connect(timeline_widget, &W::clip_paste_requested, this, [this] { paste_clips_at_playhead(); });
        connect(timeline_widget, &W::text_add_requested, this,
                [this](qint64, const std::optional<QString> &track_id) { _clip_creation->on_text_add_requested(track_id); });
        connect(timeline_widget, &W::color_matte_add_requested, this,
                [this](qint64, const std::optional<QString> &track_id) {
                    _clip_creation->on_color_matte_add_requested(track_id);
                });
        connect(timeline_widget, &W::shape_add_requested, this,
                [this](qint64, const std::optional<QString> &track_id, const QString &shape) {
                    _clip_creation->on_shape_add_requested(track_id, shape);
                });
        connect(timeline_widget, &W::layer_edit_requested, this,
                [this](const QString &layer_id) { _clip_creation->on_layer_edit_requested(layer_id); });
        connect(timeline_widget, &W::keyframe_timing_changed, this,
                [this](const QString &layer_id, qint64 old_ms, qint64 new_ms) {
                    _timeline_edits->keyframe_timing_changed(layer_id, old_ms, new_ms);
                });
        connect(timeline_widget, &W::keyframe_value_changed, this,
                [this](const QString &layer_id, qint64 old_ms, qint64 new_ms, double opacity) {
                    _timeline_edits->keyframe_value_changed(layer_id, old_ms, new_ms, opacity);
                });
        connect(timeline_widget, &W::clip_fade_changed, this,
                [this](const timeline::ClipFadeRequest &request) { _timeline_edits->clip_fade_changed(request); });
        connect(timeline_widget, &W::clip_opacity_changed, this,
                [this](const timeline::ClipOpacityRequest &request) { _timeline_edits->clip_opacity_changed(request); });
        connect(timeline_widget, &W::audio_keyframe_value_changed, this,
                [this](const QString &layer_id, qint64 old_ms, qint64 new_ms, double volume) {
                    _on_timeline_audio_keyframe_value_changed(layer_id, old_ms, new_ms, volume);
                });
        connect(timeline_widget, &W::clip_volume_changed, this,
                [this](const timeline::ClipVolumeRequest &request) { _on_timeline_clip_volume_changed(request); });
        // The timeline's and its ruler's own menus run through the window's
        // chooser, so tests answer them as they answer every context menu.
        const timeline::MenuRunner run_menu = [this](::QMenu &menu, const QPoint &pos) {
            return _context_menu_chooser ? _context_menu_chooser(&menu, pos) : menu.exec(pos);
        };
        timeline_widget->menu_runner = run_menu;
        if (auto *header = qobject_cast<timeline::TimelineHeaderWidget *>(timeline_panel->timeline_header.data()))
            header->menu_runner = run_menu;
        connect(timeline_widget, &W::marker_action_requested, this,
                [this](const QString &action, qint64 ms, const std::optional<timeline::TimelineMarker> &marker) {
                    _on_timeline_marker_action(action, ms, marker);
                });
    }

    // F2 renames the selected clip while the window is active: the layer
    // table owns the shortcut, with Qt's default window context.
    // The layer page made it already; two F2 shortcuts on one window would
    // be ambiguous and neither would fire.
    if (layer_page && layer_page->rename_layer_shortcut) {
        rename_layer_shortcut = layer_page->rename_layer_shortcut.data();
    } else if (layer_table) {
        rename_layer_shortcut = new QShortcut(QKeySequence(Qt::Key_F2), layer_table);
    }
    if (rename_layer_shortcut) {
        connect(rename_layer_shortcut, &QShortcut::activated, this, [this] { _clip_creation->rename_selected_layer(); });
    }

    _connect_layer_page_signals();

    // Empty-project screen.
    connect(layout_view->empty_load_video_button, &::QPushButton::clicked, this, [this] { open_file_dialog(); });
    connect(layout_view->empty_open_project_button, &::QPushButton::clicked, this, [this] { _document->open_project(); });

    // The window's own media player carries no behaviour but its errors.
    connect(_preview->window_player(), &QMediaPlayer::errorOccurred, this,
            [this](QMediaPlayer::Error, const QString &text) { _on_player_error(text); });

    // The scroll area's wheel route stands behind the window's filter.
    _install_timeline_scroll_wheel_route();

    _connect_autosave_setting_signals();
}

void MainWindow::_connect_layer_page_signals() {
    if (layer_page) {
        inspector::LayerPage *page = layer_page.data();
        // The target is read when the command fires, never when wired.
        const auto target = [this] { return _layer_panel_target_track_id(); };
        connect(page->append_video_button, &::QToolButton::clicked, this, [this] { _clip_creation->append_video(QString()); });
        connect(page->add_empty_track_button, &::QToolButton::clicked, this, [this] { _clip_creation->add_empty_track(); });
        connect(page->add_video_action, &::QAction::triggered, this,
                [this, target] { _clip_creation->add_video(QString(), std::nullopt, target()); });
        connect(page->add_image_action, &::QAction::triggered, this,
                [this, target] { _clip_creation->add_image(QString(), std::nullopt, target()); });
        connect(page->add_audio_action, &::QAction::triggered, this,
                [this, target] { _clip_creation->add_audio(QString(), std::nullopt, target()); });
        connect(page->add_text_action, &::QAction::triggered, this, [this, target] {
            TextLayerOptions options;
            options.open_editor = true;
            options.target_track_id = target();
            _clip_creation->add_text(options);
        });
        connect(page->add_color_matte_action, &::QAction::triggered, this,
                [this, target] { _clip_creation->add_color_matte(std::nullopt, std::nullopt, QString(), target()); });
        for (const auto &[action, shape_type] : page->add_shape_actions) {
            const QString shape = shape_type;
            connect(action, &::QAction::triggered, this,
                    [this, target, shape] { _clip_creation->add_shape(shape, std::nullopt, std::nullopt, target()); });
        }
        connect(page->import_srt_action, &::QAction::triggered, this,
                [this, target] { _clip_creation->import_srt(QString(), _project_model->project_position_ms(), target()); });
        connect(page->layer_add_to_selected_checkbox, &::QCheckBox::toggled, this, [this] { _refresh_layer_add_context(); });
        connect(page->delete_layer_button, &::QPushButton::clicked, this, [this] { delete_selected_layer(); });
        connect(page->rename_layer_button, &::QPushButton::clicked, this, [this] { _clip_creation->rename_selected_layer(); });
    }
    if (auto *table = qobject_cast<timeline::LayerTableWidget *>(layer_table.data())) {
        connect(table, &timeline::LayerTableWidget::files_dropped_to_row, this,
                [this](const QStringList &paths, int row) { _clip_creation->on_layer_files_dropped_to_row(paths, row); });
        connect(table, &timeline::LayerTableWidget::delete_requested, this, [this] { delete_selected_layer(); });
        connect(_layer_table_rows, &timeline::LayerTableController::layer_order_requested, this,
                [this](const QStringList &ids) { _on_layer_order_changed(ids); });
        connect(table, &timeline::LayerTableWidget::context_menu_requested, this,
                [this](int row, const QPoint &global_pos) { _show_layer_table_context_menu(row, global_pos); });
    }
}

void MainWindow::_connect_autosave_setting_signals() {
    // Connected last: each control's own handler of the same signal has run
    // when the project is marked dirty.  Changes made by the program, such
    // as a preset filling the fields, count as well.
    const auto dirty = [this] {
        if (_document) _document->mark_project_dirty();
    };
    ExportSettingsDialog *d = _export_road->settings_dialog();
    QList<::QComboBox *> combos{transport_bar->preview_quality_combo};
    QList<::QSpinBox *> spins;
    QList<::QCheckBox *> boxes{transport_bar->paused_still_checkbox};
    QList<::QLineEdit *> edits;
    if (d) {
        combos << d->export_profile_combo << d->preset_combo << d->resolution_combo << d->fps_combo << d->encoder_combo
               << d->export_speed_combo << d->rate_mode_combo << d->audio_bitrate_combo;
        spins << d->quality_spin << d->bitrate_spin;
        boxes << d->normalize_checkbox << d->faststart_checkbox << d->trim_trailing_blank_checkbox;
        edits << d->output_dir_edit;
        edits << d->output_name_edit;
    }
    for (::QComboBox *combo : combos) {
        if (!combo) continue;
        // Only a new current row is a change of the setting.  Qt repeats the
        // text signal when the current row's flags change (the engine audit
        // enables and hides rows, also after a load or a save), and a text
        // remembered from the last signal goes stale whenever the program
        // sets a row with the signals blocked (a load applying its output
        // settings), so the text alone cannot tell.
        // The mark still waits for the text signal, which follows the index
        // signal, so that the combo's own text handlers (a preset filling the
        // fields) have run before it.
        auto moved = std::make_shared<bool>(false);
        connect(combo, &::QComboBox::currentIndexChanged, this, [moved] { *moved = true; });
        connect(combo, &::QComboBox::currentTextChanged, this, [this, moved] {
            if (std::exchange(*moved, false) && _document) _document->mark_project_dirty();
        });
    }
    for (::QSpinBox *spin : spins)
        if (spin) connect(spin, &::QSpinBox::valueChanged, this, dirty);
    for (::QCheckBox *box : boxes)
        if (box) connect(box, &::QCheckBox::toggled, this, dirty);
    for (::QLineEdit *edit : edits)
        if (edit) connect(edit, &::QLineEdit::textChanged, this, dirty);
}

}  // namespace velmora
