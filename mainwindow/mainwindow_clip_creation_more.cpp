// Clip creation from the timeline and the layer table: files dropped on
// either, the timeline's add requests, the text dialog for new and existing
// text clips, renaming clips and tracks, empty tracks, the layer page's
// target and placement line, and the layer table's context menu.  The rules
// live in timeline/ (text_clip_edits) and media/ (which paths are taken);
// this file gathers the window's values, calls them, refreshes and commits.

#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "i18n/localization.h"
#include "shell/toolbar_icons.h"
#include "media/media_import.h"
#include "timeline/layer_table.h"
#include "timeline/text_clip_edits.h"
#include "timeline/text_edit_dialog.h"

#include <QMenu>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {

const QString LOCKED_DROP_TEXT = QStringLiteral("ドロップ先レイヤーはロック中のため、新規レイヤーへ追加します。");
constexpr int LOCKED_DROP_MESSAGE_MS = 4000;

}  // namespace

// ------------------------------------------------------------------ drops

QStringList MainWindow::_dropped_media_files(const QStringList &paths) {
    QStringList expanded;
    for (const QString &path : paths) {
        const QString resolved = media::resolved_media_path(path);
        if (!resolved.isEmpty()) expanded << resolved;
    }
    // Folders, pipes and devices would block or mislead the probe; missing
    // paths are dropped silently.
    const media::RegularFileFilter regular = media::keep_regular_files(expanded);
    if (!regular.refused.isEmpty()) {
        statusBar()->showMessage(velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT),
                                                    regular.refused.join(QStringLiteral(", "))),
                                 7000);
    }
    return regular.files;
}

std::optional<QString> MainWindow::_unlocked_drop_target(const std::optional<QString> &given) {
    std::optional<QString> target = given && !given->isEmpty() ? given : _layer_panel_target_track_id();
    if (target && _track_is_locked(*target)) {
        statusBar()->showMessage(velmora::tr(LOCKED_DROP_TEXT), LOCKED_DROP_MESSAGE_MS);
        target.reset();
    }
    return target;
}

void MainWindow::_on_timeline_files_dropped(const QStringList &paths, qint64 ms, const std::optional<QString> &track_id) {
    const QStringList kept = _dropped_media_files(paths);
    if (kept.isEmpty()) return;
    const std::optional<QString> target = _unlocked_drop_target(track_id);
    const qint64 start = std::max<qint64>(0, ms);
    if (!video_info) {
        _start_initial_media_from_drop(kept, start, target, media::ImportMode::Timeline);
        return;
    }
    _add_paths_at_timeline_position(kept, start, target);
}

void MainWindow::_on_layer_files_dropped_to_row(const QStringList &paths, int row) {
    _on_layer_files_dropped(QVariant(paths), row >= 0 ? _track_id_from_table_row(row) : std::nullopt);
}

void MainWindow::_on_layer_files_dropped(const QVariant &paths, const std::optional<QString> &target_track_id_given) {
    if (paths.typeId() != QMetaType::QStringList && paths.typeId() != QMetaType::QVariantList) return;
    QStringList given;
    for (const QVariant &entry : paths.toList()) given << entry.toString();
    const QStringList kept = _dropped_media_files(given);
    if (kept.isEmpty()) return;
    const std::optional<QString> target = _unlocked_drop_target(target_track_id_given);
    if (!video_info) {
        // Whatever row took the drop, the first video or still founds the
        // sequence.
        _start_initial_media_from_drop(kept, project_position_ms, std::nullopt, media::ImportMode::AppendSequence);
        return;
    }
    _add_paths_at_timeline_position(kept, project_position_ms, target);
}

void MainWindow::_add_paths_at_timeline_position(const QStringList &paths, qint64 start_ms,
                                                 const std::optional<QString> &target) {
    // The queue keeps only what is still a regular file, so probing never
    // meets a path that vanished since the drop.
    _queue_media_drop_job(paths, std::max<qint64>(0, start_ms), target, media::ImportMode::Timeline);
    QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
}

// --------------------------------------------------------- add requests

std::optional<QString> MainWindow::_timeline_add_target(const std::optional<QString> &track_id, bool &refused) {
    const std::optional<QString> target = track_id && !track_id->isEmpty() ? track_id : _layer_panel_target_track_id();
    refused = target && _track_is_locked(*target);
    if (refused) _show_locked_layer_message();
    return target;
}

void MainWindow::_on_timeline_text_add_requested(qint64, const std::optional<QString> &track_id) {
    bool refused = false;
    const std::optional<QString> target = _timeline_add_target(track_id, refused);
    if (refused) return;
    TextLayerOptions options;
    options.start_ms = std::max<qint64>(0, project_position_ms);
    options.target_track_id = target;
    options.open_editor = true;
    add_text_layer(options);
}

void MainWindow::_on_timeline_color_matte_add_requested(qint64, const std::optional<QString> &track_id) {
    bool refused = false;
    const std::optional<QString> target = _timeline_add_target(track_id, refused);
    if (refused) return;
    add_color_matte_layer(std::max<qint64>(0, project_position_ms), std::nullopt, QString(), target, true);
}

void MainWindow::_on_timeline_shape_add_requested(qint64, const std::optional<QString> &track_id, const QString &shape) {
    bool refused = false;
    const std::optional<QString> target = _timeline_add_target(track_id, refused);
    if (refused) return;
    add_shape_layer(shape, std::max<qint64>(0, project_position_ms), std::nullopt, target);
}

// ------------------------------------------------------------- text dialog

std::optional<canvas::TextStyleArguments> MainWindow::_run_text_edit_dialog(const canvas::TextStyleArguments &initial,
                                                                            const QString &title) {
    if (_text_edit_dialog_answer) return _text_edit_dialog_answer(initial, title);
    timeline::TextEditDialog dialog(initial, this, title);
    if (dialog.exec() != ::QDialog::Accepted) return std::nullopt;
    return dialog.values();
}

void MainWindow::edit_text_layer(const std::optional<QString> &layer_id) {
    const std::optional<QString> id = layer_id ? layer_id : selected_layer_id;
    const std::shared_ptr<LayerRuntime> runtime = id ? layers.value(*id) : nullptr;
    if (!runtime || runtime->state.kind != ClipKind::Text) return;
    if (_layer_is_locked(*id)) {
        _show_locked_layer_message();
        return;
    }
    const std::optional<canvas::TextStyleArguments> values =
        _run_text_edit_dialog(timeline::text_style_of(runtime->state), QStringLiteral("テキストを編集"));
    // The clip may have gone while the dialog was open.
    if (!values || layers.value(*id) != runtime) return;
    if (!timeline::apply_text_edit(runtime->state, *values, velmora::tr(QStringLiteral("テキスト")),
                                   &MainWindow::_minimum_text_box_height))
        return;
    _apply_state_to_runtime(*runtime);
    _refresh_layer_table();
    _refresh_layer_tracks();
    _load_selected_layer_into_controls();
    _refresh_text_panel_if_shown();
    _commit_history_for_layer_ids(QStringLiteral("テキストを編集"), {*id});
}

void MainWindow::_refresh_text_panel_if_shown() {
    if (layout_view->right_tabs && layout_view->right_tabs->isVisible() &&
        layout_view->right_tabs->currentIndex() == workspace->right_tab_index(QStringLiteral("text")))
        _refresh_text_panel();
    else
        _text_panel_dirty = true;
}

void MainWindow::_on_layer_edit_requested(const QString &layer_id) {
    const std::shared_ptr<LayerRuntime> runtime = layers.value(layer_id);
    if (!runtime) return;
    if (_layer_is_locked(layer_id)) {
        _show_locked_layer_message();
        return;
    }
    const ClipKind kind = runtime->state.kind;
    if (kind != ClipKind::Text && kind != ClipKind::Color && kind != ClipKind::Shape) return;
    _select_created_clip(layer_id);
    // The zero delay lets the double click end before a modal dialog opens.
    if (kind == ClipKind::Text) {
        QTimer::singleShot(0, this, [this, layer_id] { edit_text_layer(layer_id); });
    } else if (kind == ClipKind::Shape) {
        QTimer::singleShot(0, this, [this] { workspace->show_inspector_section(QStringLiteral("shape")); });
    } else {
        QTimer::singleShot(0, this, [this, layer_id] { edit_color_matte_layer(layer_id); });
    }
}

// ------------------------------------------------------------------ renames

std::optional<QString> MainWindow::_ask_rename(const QString &title, const QString &label, const QString &current) {
    if (_rename_input_answer) return _rename_input_answer(title, label, current);
    bool ok = false;
    const QString entry = ui::QInputDialog::getText(this, title, label, ::QLineEdit::Normal, current, &ok);
    if (!ok) return std::nullopt;
    return entry;
}

void MainWindow::rename_selected_layer() {
    const std::shared_ptr<LayerRuntime> runtime = selected_layer_id ? layers.value(*selected_layer_id) : nullptr;
    if (!runtime) return;
    const QString id = runtime->state.layer_id;
    if (_layer_is_locked(id)) {
        _show_locked_layer_message();
        return;
    }
    const std::optional<QString> entry =
        _ask_rename(QStringLiteral("素材名を変更"), QStringLiteral("素材名"), runtime->state.name);
    const std::optional<QString> name = timeline::accepted_rename(runtime->state.name, entry.value_or(QString()), entry.has_value());
    if (!name || layers.value(id) != runtime) return;
    const QString renamed = *name;
    run_layer_edit(*this, [&](canvas::LayerRecords &records) {
        LayerState *clip = records.find(id);
        if (!clip || clip->name == renamed) return canvas::LayerEditResult{};
        clip->name = renamed;
        return canvas::changed_layer(id, QStringLiteral("素材名を変更"));
    });
    _refresh_layer_table();
    _refresh_layer_tracks();
    _load_selected_layer_into_controls();
    _commit_history_for_layer_ids(QStringLiteral("素材名を変更"), {id});
}

void MainWindow::rename_selected_track() {
    const std::shared_ptr<LayerRuntime> runtime = selected_layer_id ? layers.value(*selected_layer_id) : nullptr;
    const std::shared_ptr<TrackState> track = runtime ? tracks.value(runtime->state.track_id) : nullptr;
    if (!track) return;
    if (track->locked) {
        _show_locked_layer_message();
        return;
    }
    const std::optional<QString> entry = _ask_rename(QStringLiteral("レイヤー名を変更"), QStringLiteral("レイヤー名"), track->name);
    const std::optional<QString> name = timeline::accepted_rename(track->name, entry.value_or(QString()), entry.has_value());
    if (!name || tracks.value(track->track_id) != track) return;
    track->name = *name;
    _refresh_layer_table();
    _refresh_layer_tracks();
    _refresh_layer_add_context();
    _commit_history(QStringLiteral("レイヤー名を変更"));
}

// ------------------------------------------------------------- empty tracks

void MainWindow::add_empty_track() {
    if (!video_info) {
        ui::QMessageBox::information(this, QStringLiteral("レイヤー追加"),
                                     QStringLiteral("先に動画を1本読み込んでシーケンスを作成してください。"));
        return;
    }
    const SnapshotPtr before = make_snapshot(_editable_snapshot());
    const std::optional<QString> id = _create_track();
    const std::shared_ptr<TrackState> track = id ? tracks.value(*id) : nullptr;
    if (!track) return;
    // Made by the user: kept even while it holds no clip.
    track->persistent = true;
    _set_target_track_id(track->track_id, false, false);
    _refresh_layer_tracks();
    _commit_history_from_snapshots(QStringLiteral("レイヤーを追加"), before);
    statusBar()->showMessage(
        velmora::tr_format(QStringLiteral("空のレイヤー {0} を追加しました。動画・画像・音声・テキストを配置できます。"), track->name),
        5000);
}

// -------------------------------------------------------- layer page target

std::optional<QString> MainWindow::_layer_panel_target_track_id() {
    if (!layer_page || !layer_page->layer_add_to_selected_checkbox || !layer_page->layer_add_to_selected_checkbox->isChecked())
        return std::nullopt;
    if (!target_track_id) return std::nullopt;
    const std::shared_ptr<TrackState> track = tracks.value(*target_track_id);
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
        const std::shared_ptr<TrackState> track = tracks.value(*target_track_id);
        if (track && !track->locked) target_name = track->name;
    }
    const QString placement = timeline::layer_add_placement_text(
        add_to_target, target_name, [](const QString &text) { return velmora::tr(text); });
    layer_page->layer_add_context_label->setRawText(_format_project_time(project_position_ms) + QStringLiteral(" / ") + placement);
    layer_page->layer_add_context_label->setToolTip(QStringLiteral(
        "素材は再生ヘッド位置へ追加されます。タイムライン左端の青いT、またはレイヤーの右クリックからターゲットを指定できます。"));
}

// ------------------------------------------------------- layer table menu

namespace {

::QAction *run_menu(MainWindow &w, ::QMenu &menu, const QPoint &global_pos) {
    return w._context_menu_chooser ? w._context_menu_chooser(&menu, global_pos) : menu.exec(global_pos);
}

}  // namespace

void MainWindow::_show_layer_table_context_menu(int row, const QPoint &global_pos) {
    const std::optional<QString> layer_id = row >= 0 ? _layer_id_from_table_row(row) : std::nullopt;
    const std::shared_ptr<LayerRuntime> runtime = layer_id ? layers.value(*layer_id) : nullptr;
    ui::QMenu menu(this);
    if (!runtime) {
        auto *add_menu = new ui::QMenu(QStringLiteral("素材を追加"), &menu);
        menu.addMenu(add_menu);
        ::QAction *video = add_menu->addAction(_toolbar_icon(QStringLiteral("video_add")), QStringLiteral("動画（合成）"));
        ::QAction *image = add_menu->addAction(_toolbar_icon(QStringLiteral("image_add")), QStringLiteral("画像"));
        ::QAction *audio = add_menu->addAction(_toolbar_icon(QStringLiteral("audio_add")), QStringLiteral("音声"));
        ::QAction *chosen = run_menu(*this, menu, global_pos);
        if (!chosen) return;
        // Read after the menu closed: the target may have changed meanwhile.
        const std::optional<QString> target = _layer_panel_target_track_id();
        if (chosen == video) add_video_layer(QString(), std::nullopt, target);
        else if (chosen == image) add_image_layer(QString(), std::nullopt, target);
        else if (chosen == audio) add_audio_layer(QString(), std::nullopt, target);
        return;
    }
    const QString id = *layer_id;
    select_layers({id}, id, true);
    const QString track_id = runtime->state.track_id;
    const std::shared_ptr<TrackState> track = tracks.value(track_id);
    const bool track_locked = track && track->locked;

    ::QAction *rename = menu.addAction(_toolbar_icon(QStringLiteral("rename")), QStringLiteral("素材名を変更（F2）"));
    ::QAction *relink = nullptr;
    if (runtime->offline && media::is_media_clip_kind(runtime->state.kind))
        relink = menu.addAction(QStringLiteral("オフライン素材を再リンク…"));
    ::QAction *rename_track = menu.addAction(QStringLiteral("レイヤー名を変更"));
    ::QAction *target = menu.addAction(target_track_id == track_id ? QStringLiteral("ターゲットレイヤーを解除")
                                                                   : QStringLiteral("このレイヤーをターゲットに設定"));
    target->setEnabled(!track_locked);
    menu.addSeparator();
    ::QAction *toggle_enabled =
        menu.addAction(runtime->state.enabled ? QStringLiteral("素材を無効化") : QStringLiteral("素材を有効化"));
    ::QAction *toggle_lock =
        menu.addAction(track_locked ? QStringLiteral("レイヤーのロックを解除") : QStringLiteral("レイヤーをロック"));
    menu.addSeparator();
    ::QAction *remove = menu.addAction(_toolbar_icon(QStringLiteral("delete")), QStringLiteral("素材を削除"));

    ::QAction *chosen = run_menu(*this, menu, global_pos);
    if (!chosen) return;
    if (chosen == rename) {
        rename_selected_layer();
    } else if (relink && chosen == relink) {
        relink_selected_offline_source();
    } else if (chosen == rename_track) {
        rename_selected_track();
    } else if (chosen == target) {
        if (tracks.contains(track_id)) _toggle_target_track_id(track_id);
    } else if (chosen == toggle_enabled) {
        if (_layer_is_locked(id)) {
            _show_locked_layer_message();
            return;
        }
        if (layers.value(id) != runtime) return;
        run_layer_edit(*this, [&](canvas::LayerRecords &records) {
            LayerState *clip = records.find(id);
            if (!clip) return canvas::LayerEditResult{};
            clip->enabled = !clip->enabled;
            return canvas::changed_layer(id, QStringLiteral("クリップの有効／無効を変更"));
        });
        _sync_overlay_players(project_position_ms, true);
        _refresh_layer_table();
        _refresh_layer_tracks();
        _commit_history_for_layer_ids(QStringLiteral("クリップの有効／無効を変更"), {id});
    } else if (chosen == toggle_lock) {
        if (tracks.contains(track_id)) _set_track_locked(track_id, !track_locked);
    } else if (chosen == remove) {
        delete_selected_layer();
    }
}

}  // namespace velmora
