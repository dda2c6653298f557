// The menu bar, the timeline panel's keyboard shortcuts and the help
// dialogs.  The menus reuse actions and buttons the layout made, so they are
// built after it; the File and Edit actions made here are connected by the
// signal wiring (mainwindow_signals.cpp).
#include "mainwindow/app.h"

#include "canvas/shape_renderer.h"
#include "core/errors.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "shell/menu_model.h"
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

namespace {

// An action of the translated class, added to a menu.
ui::QAction *add_entry(::QMenu *menu, const QString &text, QObject *owner) {
    auto *action = new ui::QAction(text, owner);
    menu->addAction(action);
    return action;
}

// The platform's bindings of a standard key followed by extra keys, each
// key once: on X11 the Redo binding already holds Ctrl+Shift+Z.
QList<QKeySequence> standard_keys_with(QKeySequence::StandardKey key, const QList<QKeySequence> &extra) {
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (const QKeySequence &sequence : extra)
        if (!keys.contains(sequence)) keys << sequence;
    return keys;
}

}  // namespace

void MainWindow::_build_menu() {
    ::QMenuBar *bar = menuBar();
    const QStringList &titles = shell::menu_titles();
    auto next_menu = [&, index = 0]() mutable { return bar->addMenu(titles.at(index++)); };
    const auto target_track = [this] { return _layer_panel_target_track_id(); };

    // File.
    ::QMenu *file_menu = next_menu();
    new_project_action = add_entry(file_menu, QStringLiteral("新規プロジェクト"), this);
    new_project_action->setShortcut(QKeySequence::New);
    open_project_action = add_entry(file_menu, QStringLiteral("プロジェクトを開く…"), this);
    open_project_action->setShortcut(QKeySequence::Open);
    ::QMenu *recent_projects_menu = file_menu->addMenu(QStringLiteral("最近使ったプロジェクト"));
    _services->set_recent_projects_menu(recent_projects_menu);
    connect(recent_projects_menu, &::QMenu::aboutToShow, _services, [this] { _services->refresh_menu(); });
    file_menu->addSeparator();
    save_project_action = add_entry(file_menu, QStringLiteral("プロジェクトを保存"), this);
    save_project_action->setShortcut(QKeySequence::Save);
    save_as_project_action = add_entry(file_menu, QStringLiteral("名前を付けて保存…"), this);
    save_as_project_action->setShortcut(QKeySequence::SaveAs);
    file_menu->addSeparator();
    ::QMenu *preset_menu = file_menu->addMenu(QStringLiteral("ユーザープリセット"));
    connect(add_entry(preset_menu, QStringLiteral("バックアップを書き出す…"), this), &::QAction::triggered, this,
            [this] { _export_user_preset_bundle(); });
    connect(add_entry(preset_menu, QStringLiteral("バックアップを読み込む…"), this), &::QAction::triggered, this,
            [this] { _import_user_preset_bundle(); });
    file_menu->addSeparator();
    export_current_frame_action = add_entry(file_menu, QStringLiteral("現在フレームを画像として保存…"), this);
    export_current_frame_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+E")));
    export_current_frame_action->setStatusTip(QStringLiteral("現在の再生ヘッド位置の合成結果をPNGまたはJPEGで保存します"));

    // Edit.  The undo and redo actions exist since the history was made.
    ::QMenu *edit_menu = next_menu();
    edit_menu->addAction(undo_action);
    undo_action->setShortcut(QKeySequence::Undo);
    undo_action->setEnabled(false);
    edit_menu->addAction(redo_action);
    redo_action->setShortcuts(standard_keys_with(QKeySequence::Redo, {QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    redo_action->setEnabled(false);
    edit_menu->addSeparator();
    cut_clips_action = add_entry(edit_menu, QStringLiteral("クリップをカット"), this);
    cut_clips_action->setShortcut(QKeySequence::Cut);
    cut_clips_action->setStatusTip(QStringLiteral("選択中のクリップをクリップボードへ移し、タイムラインから削除します"));
    copy_clips_action = add_entry(edit_menu, QStringLiteral("クリップをコピー"), this);
    copy_clips_action->setShortcut(QKeySequence::Copy);
    copy_clips_action->setStatusTip(QStringLiteral("選択中のクリップを属性・キーフレーム・相対位置ごとコピーします"));
    paste_clips_action = add_entry(edit_menu, QStringLiteral("再生ヘッド位置に貼り付け"), this);
    paste_clips_action->setShortcut(QKeySequence::Paste);
    paste_clips_action->setStatusTip(QStringLiteral("コピーしたクリップ群の先頭を再生ヘッド位置に合わせて貼り付けます"));
    paste_clips_action->setEnabled(false);
    edit_menu->addSeparator();
    copy_effects_action = add_entry(edit_menu, QStringLiteral("エフェクトのみをコピー"), this);
    copy_effects_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+C")));
    copy_effects_action->setStatusTip(
        QStringLiteral("主選択クリップの基本変形・クロップ・4点変形・不透明度・音量・カラー調整・背景ぼかしをコピーします"));
    paste_effects_action = add_entry(edit_menu, QStringLiteral("選択クリップへエフェクトのみ貼り付け"), this);
    paste_effects_action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+V")));
    paste_effects_action->setStatusTip(QStringLiteral("コピーしたエフェクトを選択中の全クリップへ貼り付けます"));
    paste_effects_action->setEnabled(false);
    edit_menu->addSeparator();
    copy_text_style_action = add_entry(edit_menu, QStringLiteral("テキスト書式をコピー"), this);
    copy_text_style_action->setStatusTip(
        QStringLiteral("主選択テキストのフォント・文字サイズ・文字色・背景・揃えだけをコピーします"));
    copy_text_style_action->setEnabled(false);
    paste_text_style_action = add_entry(edit_menu, QStringLiteral("選択テキストへ書式を貼り付け"), this);
    paste_text_style_action->setStatusTip(
        QStringLiteral("コピーした書式を選択中の全テキストクリップへ1回のUndo履歴として貼り付けます"));
    paste_text_style_action->setEnabled(false);
    edit_menu->addSeparator();
    ripple_delete_action = add_entry(edit_menu, QStringLiteral("クリップのリップル削除（一時停止中）"), this);
    ripple_delete_action->setToolTip(QStringLiteral(
        "安全性を優先し、クリップ選択からのリップル削除は一時停止しています。空白上の右クリックをご利用ください。"));
    ripple_delete_action->setEnabled(false);

    // Clip: the adding entries read the layer page's target track when
    // they fire.
    ::QMenu *clip_menu = next_menu();
    connect(add_entry(clip_menu, QStringLiteral("動画を末尾に連結…"), this), &::QAction::triggered, this,
            [this] { append_video_to_sequence(QString()); });
    connect(add_entry(clip_menu, QStringLiteral("動画を現在位置へ追加…"), this), &::QAction::triggered, this,
            [this, target_track] { add_video_layer(QString(), std::nullopt, target_track()); });
    connect(add_entry(clip_menu, QStringLiteral("画像を追加…"), this), &::QAction::triggered, this,
            [this, target_track] { add_image_layer(QString(), std::nullopt, target_track()); });
    connect(add_entry(clip_menu, QStringLiteral("音声を追加…"), this), &::QAction::triggered, this,
            [this, target_track] { add_audio_layer(QString(), std::nullopt, target_track()); });
    connect(add_entry(clip_menu, QStringLiteral("テキストを追加"), this), &::QAction::triggered, this,
            [this, target_track] {
                TextLayerOptions options;
                options.target_track_id = target_track();
                options.open_editor = true;
                add_text_layer(options);
            });
    connect(add_entry(clip_menu, QStringLiteral("カラーマットを追加"), this), &::QAction::triggered, this,
            [this, target_track] { add_color_matte_layer(std::nullopt, std::nullopt, QString(), target_track()); });
    connect(add_entry(clip_menu, QStringLiteral("SRT字幕を読み込む…"), this), &::QAction::triggered, this,
            [this, target_track] { import_srt(target_track()); });
    ::QMenu *shape_menu = clip_menu->addMenu(QStringLiteral("図形を追加"));
    for (const auto &[shape_type, label] : canvas::SHAPE_TYPE_LABELS) {
        // Bare texts of Qt's menu: the translation filter translates them.
        connect(shape_menu->addAction(label), &::QAction::triggered, this,
                [this, target_track, shape_type] { add_shape_layer(shape_type, std::nullopt, std::nullopt, target_track()); });
    }
    clip_menu->addSeparator();
    connect(add_entry(clip_menu, QStringLiteral("再生ヘッドで選択を分割"), this), &::QAction::triggered, this,
            [this] { split_selected_at_playhead(); });
    connect(add_entry(clip_menu, QStringLiteral("再生ヘッドで全レイヤーを分割"), this), &::QAction::triggered, this,
            [this] { split_all_at_playhead(); });
    connect(add_entry(clip_menu, QStringLiteral("選択クリップを削除"), this), &::QAction::triggered, this,
            [this] { delete_selected_layer(); });

    // Media.
    ::QMenu *media_menu = next_menu();
    relink_selected_source_action = add_entry(media_menu, QStringLiteral("選択したオフライン素材を再リンク…"), this);
    connect(relink_selected_source_action, &::QAction::triggered, this, [this] { relink_selected_offline_source(); });
    search_offline_sources_action =
        add_entry(media_menu, QStringLiteral("フォルダーからオフライン素材を検索・一括再リンク…"), this);
    connect(search_offline_sources_action, &::QAction::triggered, this,
            [this] { search_and_relink_offline_sources(std::nullopt); });

    // The entries that open a settings-panel page; the workspace code
    // disables them while the panel is hidden.
    right_panel_content_actions.clear();
    const auto add_page_entry = [this](::QMenu *menu, const QString &text, const QString &key,
                                       const QString &shortcut = {}) {
        auto *action = add_entry(menu, text, this);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        connect(action, &::QAction::triggered, this, [this, key] { _show_right_tab(key); });
        right_panel_content_actions << action;
        return action;
    };

    // Effects: the last three press the inspector's own buttons.
    ::QMenu *effects_menu = next_menu();
    add_page_entry(effects_menu, QStringLiteral("エフェクト設定を選択"), QStringLiteral("composite"));
    effects_menu->addSeparator();
    connect(add_entry(effects_menu, QStringLiteral("選択素材をキャンバスにフィット"), this), &::QAction::triggered, this,
            [this] { _click_inspector_button(QStringLiteral("fit_layer_button")); });
    connect(add_entry(effects_menu, QStringLiteral("クロップをリセット"), this), &::QAction::triggered, this,
            [this] { _click_inspector_button(QStringLiteral("reset_crop_button")); });
    perspective_reset_action = add_entry(effects_menu, QStringLiteral("4点変形をリセット"), this);
    // The feature gating finds the entry by this name.
    perspective_reset_action->setObjectName(QStringLiteral("perspective_reset_action"));
    connect(perspective_reset_action, &::QAction::triggered, this,
            [this] { _click_inspector_button(QStringLiteral("perspective_reset_button")); });

    // Sequence.
    ::QMenu *sequence_menu = next_menu();
    add_page_entry(sequence_menu, QStringLiteral("シーケンス設定を選択"), QStringLiteral("sequence"));
    add_page_entry(sequence_menu, QStringLiteral("キャンバス設定を選択"), QStringLiteral("sequence"));
    add_page_entry(sequence_menu, QStringLiteral("フレームレート／タイムコードを選択"), QStringLiteral("sequence"));

    // Timeline.
    ::QMenu *timeline_menu = next_menu();
    connect(add_entry(timeline_menu, QStringLiteral("選択ツール"), this), &::QAction::triggered, this,
            [this] { set_timeline_tool(QStringLiteral("select")); });
    connect(add_entry(timeline_menu, QStringLiteral("カットツール"), this), &::QAction::triggered, this,
            [this] { set_timeline_tool(QStringLiteral("razor")); });
    timeline_menu->addSeparator();
    connect(add_entry(timeline_menu, QStringLiteral("レイヤーを追加"), this), &::QAction::triggered, this,
            [this] { add_empty_track(); });
    connect(add_entry(timeline_menu, QStringLiteral("現在位置へマーカーを追加"), this), &::QAction::triggered, this,
            [this] { add_marker_at_playhead(); });

    // View.
    ::QMenu *view_menu = next_menu();
    add_page_entry(view_menu, QStringLiteral("エフェクトを選択"), QStringLiteral("composite"), QStringLiteral("Ctrl+1"));
    add_page_entry(view_menu, QStringLiteral("シーケンスを選択"), QStringLiteral("sequence"), QStringLiteral("Ctrl+2"));
    add_page_entry(view_menu, QStringLiteral("レイヤーを選択"), QStringLiteral("layer"), QStringLiteral("Ctrl+3"));
    add_page_entry(view_menu, QStringLiteral("キューを選択"), QStringLiteral("queue"), QStringLiteral("Ctrl+4"));
    add_page_entry(view_menu, QStringLiteral("テキストを選択"), QStringLiteral("text"), QStringLiteral("Ctrl+5"));
    view_menu->addSeparator();
    ::QMenu *workspace_menu = view_menu->addMenu(QStringLiteral("ワークスペース"));
    // The same action objects as the workspace button's menu.
    for (const QString &key : {QStringLiteral("standard"), QStringLiteral("vertical"), QStringLiteral("detail")})
        if (const auto *found = workspace_layout_actions.find(key); found && *found) workspace_menu->addAction(*found);
    workspace_menu->addSeparator();
    right_panel_toggle_action = add_entry(workspace_menu, QStringLiteral("設定パネルを表示"), this);
    right_panel_toggle_action->setCheckable(true);
    right_panel_toggle_action->setChecked(true);
    connect(right_panel_toggle_action, &::QAction::triggered, this,
            [this](bool checked) { _set_right_panel_visible(checked); });
    if (workspace_reset_action) workspace_menu->addAction(workspace_reset_action);
    view_menu->addSeparator();
    timeline_details_action = add_entry(view_menu, QStringLiteral("タイムライン設定"), this);
    connect(timeline_details_action, &::QAction::triggered, this, [this] {
        if (timeline_display_details_button) timeline_display_details_button->showMenu();
    });
    view_menu->addSeparator();
    ::QMenu *language_menu = view_menu->addMenu(velmora::tr(QStringLiteral("言語")));
    ui_language_actions.clear();
    const QString stored = language_preference();
    bool first = true;
    for (const auto &[value, label] : language_options()) {
        // Qt's own action class: the endonyms must not pass the catalogue.
        auto *action = new ::QAction(first ? velmora::tr(label) : label, this);
        first = false;
        action->setCheckable(true);
        action->setChecked(value == stored);
        language_menu->addAction(action);
        connect(action, &::QAction::triggered, this, [this, value] { _set_ui_language_preference(value); });
        ui_language_actions.insert_or_assign(value, action);
    }

    // Export.
    ::QMenu *export_menu = next_menu();
    connect(add_entry(export_menu, QStringLiteral("書き出し設定…"), this), &::QAction::triggered, this,
            [this] { open_export_settings_dialog(); });
    connect(add_entry(export_menu, QStringLiteral("キューの書き出し設定…"), this), &::QAction::triggered, this,
            [this] { open_export_settings_dialog(); });
    export_menu->addSeparator();
    export_menu->addAction(export_current_frame_action);

    // Queue.
    ::QMenu *queue_menu = next_menu();
    add_page_entry(queue_menu, QStringLiteral("キューを選択"), QStringLiteral("queue"));
    queue_menu->addSeparator();
    connect(add_entry(queue_menu, QStringLiteral("現在位置を開始点に設定"), this), &::QAction::triggered, this,
            [this] { set_in_point(); });
    connect(add_entry(queue_menu, QStringLiteral("現在位置を終了点に設定"), this), &::QAction::triggered, this,
            [this] { set_out_point(); });
    connect(add_entry(queue_menu, QStringLiteral("選択範囲をキューに追加"), this), &::QAction::triggered, this,
            [this] { add_selected_range_to_queue(); });
    connect(add_entry(queue_menu, QStringLiteral("タイムライン全体を選択"), this), &::QAction::triggered, this,
            [this] { select_full_timeline_range(); });
    queue_menu->addSeparator();
    connect(add_entry(queue_menu, QStringLiteral("キューを空にする"), this), &::QAction::triggered, this,
            [this] { clear_export_queue(); });

    // Help.
    ::QMenu *help_menu = next_menu();
    connect(add_entry(help_menu, QStringLiteral("クイックスタート"), this), &::QAction::triggered, this,
            [this] { _show_quick_start(); });
    connect(add_entry(help_menu, QStringLiteral("ショートカット一覧"), this), &::QAction::triggered, this,
            [this] { _show_shortcut_reference(); });
    help_menu->addSeparator();
    connect(add_entry(help_menu, QStringLiteral("公式の使い方ページ"), this), &::QAction::triggered, this,
            [this] { _open_official_page(QStringLiteral("help")); });
    connect(add_entry(help_menu, QStringLiteral("サポートページ"), this), &::QAction::triggered, this,
            [this] { _open_official_page(QStringLiteral("support")); });
    help_menu->addSeparator();
    connect(add_entry(help_menu, QStringLiteral("ストレージ使用量と整理…"), this), &::QAction::triggered, this,
            [this] { _open_storage_maintenance(); });
    connect(add_entry(help_menu, QStringLiteral("現在のセッションログを開く"), this), &::QAction::triggered, this,
            [this] { _open_current_session_log_directory(); });
    connect(add_entry(help_menu, QStringLiteral("診断情報をコピー"), this), &::QAction::triggered, this,
            [this] { _copy_sanitized_diagnostics(); });
    help_menu->addSeparator();
    connect(add_entry(help_menu, QStringLiteral("更新を確認…"), this), &::QAction::triggered, this,
            [this] { _check_for_updates_manually(); });
    connect(add_entry(help_menu, QStringLiteral("更新確認の設定…"), this), &::QAction::triggered, this,
            [this] { _configure_update_source(); });
    auto_update_check_action = add_entry(help_menu, QStringLiteral("起動時に更新を確認"), this);
    auto_update_check_action->setCheckable(true);
    const Json update_config = _effective_update_config();
    const bool auto_check = update_config.is_object() && update_config.contains("auto_check")
                                ? update_config["auto_check"].is_boolean() && update_config["auto_check"].get<bool>()
                                : true;
    const bool has_source = update_config.is_object() && update_config.contains("manifest_url") &&
                            update_config["manifest_url"].is_string() &&
                            !update_config["manifest_url"].get<std::string>().empty();
    auto_update_check_action->setChecked(auto_check);
    auto_update_check_action->setEnabled(has_source);
    // Connected after the initial state, so building the menu stores nothing.
    connect(auto_update_check_action, &::QAction::toggled, this,
            [this](bool checked) { _set_auto_update_check_enabled(checked); });
    help_menu->addSeparator();
    auto *register_action = add_entry(help_menu, QStringLiteral(".velprjをVelmoraへ関連付ける…"), this);
    register_action->setEnabled(association_supported());
    connect(register_action, &::QAction::triggered, this, [this] { _register_project_file_association(); });
    auto *unregister_action = add_entry(help_menu, QStringLiteral(".velprjの関連付けを解除…"), this);
    unregister_action->setEnabled(association_supported());
    connect(unregister_action, &::QAction::triggered, this, [this] { _unregister_project_file_association(); });
    help_menu->addSeparator();
    connect(add_entry(help_menu, QStringLiteral("Velmoraについて"), this), &::QAction::triggered, this,
            [this] { _show_about_dialog(); });

    _refresh_recent_project_views();
}

void MainWindow::_click_inspector_button(const QString &object_name) {
    auto *button = findChild<QAbstractButton *>(object_name);
    if (button && button->isEnabled()) button->click();
}

void MainWindow::_setup_timeline_shortcuts() {
    const auto timeline_widget = [this] { return qobject_cast<timeline::TimelineWidget *>(timeline.data()); };
    for (const shell::TimelineShortcutSpec &spec : shell::timeline_shortcut_table()) {
        auto *shortcut = new QShortcut(QKeySequence(spec.key), timeline_panel ? static_cast<::QWidget *>(timeline_panel)
                                                                               : static_cast<::QWidget *>(this));
        // Only while the focus is in the timeline panel: the same keys type
        // text or move the cursor elsewhere.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int step = int(spec.argument);
        const double fraction = spec.argument;
        using C = shell::TimelineCommand;
        std::function<void()> run;
        switch (spec.command) {
        case C::ZoomStep:
            run = [timeline_widget, step] { if (auto *w = timeline_widget()) w->zoom_step(step); };
            break;
        case C::FitAll:
            run = [timeline_widget] { if (auto *w = timeline_widget()) w->fit_all(); };
            break;
        case C::PanFraction:
            run = [timeline_widget, fraction] { if (auto *w = timeline_widget()) w->pan_fraction(fraction); };
            break;
        case C::TogglePlayback: run = [this] { toggle_playback(); }; break;
        case C::DecreaseRate: run = [this] { _decrease_transport_playback_rate(); }; break;
        case C::IncreaseRate: run = [this] { _increase_transport_playback_rate(); }; break;
        case C::SeekFrames: run = [this, step] { seek_frames(step); }; break;
        case C::SeekStart: run = [this] { seek_to_position(0); }; break;
        // The duration of the moment of the key press: the timeline may
        // have grown since the shortcut was made.
        case C::SeekEnd: run = [this] { seek_to_position(project_duration_ms); }; break;
        case C::SeekEditPoint: run = [this, step] { seek_edit_point(step); }; break;
        case C::SetInPoint: run = [this] { set_in_point(); }; break;
        case C::SetOutPoint: run = [this] { set_out_point(); }; break;
        case C::SelectTool: run = [this] { set_timeline_tool(QStringLiteral("select")); }; break;
        case C::RazorTool: run = [this] { set_timeline_tool(QStringLiteral("razor")); }; break;
        case C::AddMarker: run = [this] { add_marker_at_playhead(); }; break;
        case C::DeleteNearestMarker: run = [this] { delete_nearest_marker(); }; break;
        case C::SplitSelected: run = [this] { split_selected_at_playhead(); }; break;
        case C::SplitAll: run = [this] { split_all_at_playhead(); }; break;
        case C::DeleteSelectedItem: run = [this] { delete_selected_timeline_item(); }; break;
        }
        connect(shortcut, &QShortcut::activated, this, run);
        _timeline_shortcuts.append(shortcut);
    }
    auto *hitch = new QShortcut(QKeySequence(shell::HITCH_MARKER_SHORTCUT), this);
    hitch->setContext(Qt::WindowShortcut);
    connect(hitch, &QShortcut::activated, this, [this] { _record_user_hitch_marker(); });
    _timeline_shortcuts.append(hitch);
}

// ------------------------------------------------------------ help dialogs

void MainWindow::_show_help_text(const QString &title, const QStringList &lines) {
    const QString body = shell::help_text_body(lines);
    if (_help_dialog_shown) {
        _help_dialog_shown(title, body);
        return;
    }
    ui::QDialog dialog(this);
    // The caller has translated the title already.
    dialog.::QDialog::setWindowTitle(title);
    dialog.resize(720, 520);
    auto *layout = new QVBoxLayout(&dialog);
    auto *text = new ui::QPlainTextEdit(&dialog);
    text->setReadOnly(true);
    text->setPlainText(body);
    layout->addWidget(text, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &::QDialog::reject);
    layout->addWidget(buttons);
    dialog.exec();
}

void MainWindow::_show_quick_start() {
    _show_help_text(velmora::tr(QStringLiteral("クイックスタート")), shell::quick_start_lines());
}

void MainWindow::_show_shortcut_reference() {
    _show_help_text(velmora::tr(QStringLiteral("ショートカット一覧")), shell::shortcut_reference_blocks());
}

void MainWindow::_show_about_dialog() {
    const QString title = velmora::tr(QStringLiteral("Velmoraについて"));
    const QString text = shell::about_text(APP_NAME);
    if (_help_dialog_shown) {
        _help_dialog_shown(title, text);
        return;
    }
    ::QMessageBox::about(this, title, text);
}

// ------------------------------------------------------------ language

void MainWindow::_set_ui_language_preference(const QString &value) {
    const QString before = language_preference();
    try {
        set_language_preference(value);
    } catch (const std::exception &error) {
        // The check goes back to the entry still stored.
        ui_language_actions.for_each([&](const QString &key, const QPointer<::QAction> &action) {
            if (action) action->setChecked(key == before);
        });
        _show_warning(QStringLiteral("言語設定"), velmora::tr(QStringLiteral("選択した言語を保存できませんでした。")) +
                                                   u'\n' + QString::fromUtf8(error.what()));
        return;
    }
    ui_language_actions.for_each([&](const QString &key, const QPointer<::QAction> &action) {
        if (action) action->setChecked(key == value);
    });
    // The interface keeps its language until the next start.
    if (value != before) {
        const QString title = velmora::tr(QStringLiteral("言語設定"));
        const QString text = velmora::tr(QStringLiteral("言語設定を保存しました。\n変更はVelmoraを次回起動したときに反映されます。"));
        if (_help_dialog_shown) {
            _help_dialog_shown(title, text);
            return;
        }
        ::QMessageBox::information(this, title, text);
    }
}

}  // namespace velmora
