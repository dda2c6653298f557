// The window layout: the central widget tree of the editor (header, preview
// panel with its transport row, settings panel, timeline panel), the
// preview zoom combo in both directions, the header's project name and the
// theme.  The rules live in shell/; this file builds and names the widgets.

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"

#include "core/version_info.h"
#include "shell/theme.h"
#include "shell/toolbar_icons.h"
#include "shell/window_layout.h"
#include "shell/workspace_layout.h"

#include <QDir>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace velmora {

namespace {

ui::QLabel *make_label(const QString &text, const QString &object_name, ::QWidget *parent) {
    auto *label = new ui::QLabel(text, parent);
    if (!object_name.isEmpty()) label->setObjectName(object_name);
    return label;
}

}  // namespace

std::unique_ptr<QSettings> MainWindow::_ui_settings() const {
    return std::make_unique<QSettings>(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
}

QWidgetAction *MainWindow::add_dropdown_control(::QMenu *menu, const QString &label_text, ::QWidget *control,
                                                int width) {
    auto *row = new ui::QWidget(menu);
    row->setMinimumWidth(width);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(8);
    auto *label = make_label(label_text, QStringLiteral("menuControlLabel"), row);
    label->setMinimumWidth(62);
    layout->addWidget(label);
    layout->addWidget(control, 1);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(row);
    menu->addAction(action);
    return action;
}

std::pair<::QWidget *, QHBoxLayout *> MainWindow::make_timeline_group() {
    auto *group = new ui::QWidget(timeline_toolbar);
    group->setObjectName(QStringLiteral("timelineToolGroup"));
    auto *layout = new QHBoxLayout(group);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->setSpacing(3);
    return {group, layout};
}

void MainWindow::_build_ui() {
    // 1. Root and header.
    auto *central = new ui::QWidget(this);
    central->setObjectName(QStringLiteral("appRoot"));
    setCentralWidget(central);
    root_layout = new QVBoxLayout(central);

    workspace_header = new ui::QWidget(central);
    workspace_header->setObjectName(QStringLiteral("workspaceHeader"));
    workspace_header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    workspace_header_layout = new QHBoxLayout(workspace_header);

    project_header_label = make_label(QStringLiteral("プロジェクト名未設定"), QStringLiteral("projectHeaderLabel"),
                                      workspace_header);
    // The project name is the user's file name: shown as plain text.
    project_header_label->setTextFormat(Qt::PlainText);
    project_header_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    project_header_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    workspace_layout_button = new ui::QToolButton(workspace_header);
    workspace_layout_button->setObjectName(QStringLiteral("workspaceLayoutButton"));
    workspace_layout_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    workspace_layout_button->setPopupMode(::QToolButton::InstantPopup);
    workspace_layout_button->setFixedHeight(25);
    workspace_layout_button->setToolTip(QStringLiteral("ワークスペースレイアウトを切り替えます。"));

    right_panel_toggle_button = new ui::QToolButton(workspace_header);
    right_panel_toggle_button->setObjectName(QStringLiteral("rightPanelToggleButton"));
    right_panel_toggle_button->setCheckable(true);
    right_panel_toggle_button->setChecked(true);
    right_panel_toggle_button->setIcon(_toolbar_icon(QStringLiteral("panel_hide")));
    right_panel_toggle_button->setIconSize(QSize(17, 17));
    right_panel_toggle_button->setFixedSize(28, 25);
    right_panel_toggle_button->setToolTip(QStringLiteral("設定パネルを非表示"));

    right_panel_selector = new WheelSafeComboBox(workspace_header);
    right_panel_selector->setObjectName(QStringLiteral("rightPanelSelector"));
    right_panel_selector->setFixedHeight(25);
    right_panel_selector->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    right_panel_selector->setToolTip(QStringLiteral("設定パネルに表示する内容を選択します。"));
    right_panel_selector->setAccessibleName(QStringLiteral("設定パネルの表示内容"));
    const QList<std::tuple<QString, QString, QString>> selector_items = {
        {QStringLiteral("composite"), QStringLiteral("エフェクト"), QStringLiteral("composite")},
        {QStringLiteral("sequence"), QStringLiteral("シーケンス"), QStringLiteral("sequence")},
        {QStringLiteral("layers"), QStringLiteral("レイヤー"), QStringLiteral("layer")},
        {QStringLiteral("text_add"), QStringLiteral("テキスト"), QStringLiteral("text")},
        {QStringLiteral("queue"), QStringLiteral("キュー"), QStringLiteral("queue")}};
    for (const auto &[icon, label, key] : selector_items) right_panel_selector->addItem(_toolbar_icon(icon), label, key);

    toolbar_export_button =
        new ui::QPushButton(_toolbar_icon(QStringLiteral("export")), QStringLiteral("書き出し"), workspace_header);
    toolbar_export_button->setObjectName(QStringLiteral("primaryButton"));
    toolbar_export_button->setIconSize(QSize(16, 16));
    toolbar_export_button->setToolTip(QStringLiteral("書き出し設定を開く"));
    toolbar_export_button->setAccessibleName(QStringLiteral("書き出し設定を開く"));
    toolbar_export_button->setEnabled(false);

    workspace_header_layout->addWidget(project_header_label, 1);
    workspace_header_layout->addWidget(workspace_layout_button);
    workspace_header_layout->addWidget(right_panel_toggle_button);
    workspace_header_layout->addWidget(right_panel_selector);
    workspace_header_layout->addSpacing(6);
    workspace_header_layout->addWidget(toolbar_export_button);

    workspace_layout_menu = new ui::QMenu(workspace_layout_button);
    for (const WorkspaceLayoutInfo &info : WORKSPACE_LAYOUTS()) {
        auto *action = new ui::QAction(_toolbar_icon(info.icon), info.label, workspace_layout_menu);
        action->setCheckable(true);
        workspace_layout_menu->addAction(action);
        const QString key = info.key;
        connect(action, &::QAction::triggered, this, [this, key] { _apply_workspace_layout(key); });
        workspace_layout_actions.insert(key, action);
    }
    workspace_layout_menu->addSeparator();
    workspace_reset_action = workspace_layout_menu->addAction(QStringLiteral("現在のレイアウトを初期化"));
    connect(workspace_reset_action, &::QAction::triggered, this, [this] { _reset_current_workspace_layout(); });
    workspace_layout_button->setMenu(workspace_layout_menu);
    root_layout->addWidget(workspace_header);

    // 2. Splitters and the workspace host.
    preview_timeline_splitter = new ::QSplitter(Qt::Vertical);
    workspace_host = new ui::QWidget(central);
    workspace_host->setObjectName(QStringLiteral("workspaceHost"));
    workspace_host_layout = new QVBoxLayout(workspace_host);
    workspace_host_layout->setContentsMargins(0, 0, 0, 0);
    workspace_host_layout->setSpacing(0);
    workspace_host_layout->addWidget(preview_timeline_splitter);
    root_layout->addWidget(workspace_host, 1);
    preview_timeline_splitter->setChildrenCollapsible(false);
    preview_timeline_splitter->setHandleWidth(7);
    preview_timeline_splitter->setOpaqueResize(false);

    top_workspace = new ui::QWidget();
    top_workspace->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    auto *top_layout = new QVBoxLayout(top_workspace);
    top_layout->setContentsMargins(0, 0, 0, 0);
    main_splitter = new VisibleSplitter(Qt::Horizontal);
    main_splitter->setObjectName(QStringLiteral("mainWorkspaceSplitter"));
    main_splitter->setChildrenCollapsible(false);
    main_splitter->setHandleWidth(9);
    main_splitter->setOpaqueResize(false);
    for (::QSplitter *splitter : {static_cast<::QSplitter *>(preview_timeline_splitter),
                                  static_cast<::QSplitter *>(main_splitter)})
        connect(splitter, &::QSplitter::splitterMoved, this, [this] {
            if (_responsive_ui_timer) _responsive_ui_timer->start();
        });
    top_layout->addWidget(main_splitter);
    preview_timeline_splitter->addWidget(top_workspace);

    // 3. Preview panel: canvas, surface host, empty-project page.
    preview_panel = new ui::QWidget();
    preview_panel->setObjectName(QStringLiteral("panelSurface"));
    preview_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto *preview_layout = new QVBoxLayout(preview_panel);
    preview_layout->setContentsMargins(6, 6, 6, 6);
    preview_layout->setSpacing(4);
    main_splitter->addWidget(preview_panel);

    canvas_view = _create_canvas_view();
    canvas_view->setMinimumHeight(150);
    preview_surface_host = new ui::QWidget(preview_panel);
    preview_surface_host->setObjectName(QStringLiteral("previewSurfaceHost"));
    preview_surface_stack = new QStackedLayout(preview_surface_host);
    preview_surface_stack->setContentsMargins(0, 0, 0, 0);

    empty_project_widget = new ui::QWidget(preview_surface_host);
    empty_project_widget->setObjectName(QStringLiteral("emptyProjectWidget"));
    empty_project_layout = new QVBoxLayout(empty_project_widget);
    empty_project_layout->setSpacing(10);
    empty_project_layout->addStretch(1);
    auto *empty_title = make_label(QStringLiteral("素材を読み込んで編集を始めます"), QStringLiteral("emptyProjectTitle"),
                                   empty_project_widget);
    empty_title->setAlignment(Qt::AlignCenter);
    empty_project_layout->addWidget(empty_title);
    auto *empty_message = make_label(
        QStringLiteral("動画または画像をこの画面へドラッグ＆ドロップするか、下のボタンから読み込んでください。\n"
                       "画像だけの場合は1920×1080・30fps NDFのシーケンスを自動作成します。"),
        QStringLiteral("emptyProjectMessage"), empty_project_widget);
    empty_message->setAlignment(Qt::AlignCenter);
    empty_message->setWordWrap(true);
    empty_project_layout->addWidget(empty_message);
    auto *button_row = new ui::QWidget(empty_project_widget);
    auto *button_row_layout = new QHBoxLayout(button_row);
    button_row_layout->setContentsMargins(0, 4, 0, 0);
    button_row_layout->setSpacing(8);
    empty_load_video_button = new ui::QPushButton(QStringLiteral("動画・画像を読み込む"), button_row);
    empty_load_video_button->setObjectName(QStringLiteral("primaryButton"));
    empty_open_project_button = new ui::QPushButton(QStringLiteral("プロジェクトを開く"), button_row);
    button_row_layout->addStretch(1);
    button_row_layout->addWidget(empty_load_video_button);
    button_row_layout->addWidget(empty_open_project_button);
    button_row_layout->addStretch(1);
    empty_project_layout->addWidget(button_row);
    empty_recent_projects_group = new ui::QGroupBox(QStringLiteral("最近使ったプロジェクト"), empty_project_widget);
    empty_recent_projects_group->setObjectName(QStringLiteral("emptyRecentProjectsGroup"));
    empty_recent_projects_layout = new QVBoxLayout(empty_recent_projects_group);
    empty_recent_projects_layout->setContentsMargins(10, 8, 10, 8);
    empty_recent_projects_layout->setSpacing(4);
    empty_recent_projects_group->hide();
    empty_project_layout->addWidget(empty_recent_projects_group);
    empty_project_layout->addStretch(1);
    preview_surface_stack->addWidget(empty_project_widget);
    preview_surface_stack->addWidget(canvas_view);

    // 4. Transport row and the preview settings menu.
    preview_controls = new ui::QWidget(preview_panel);
    preview_controls->setObjectName(QStringLiteral("previewControls"));
    preview_controls->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    preview_controls_layout = new QHBoxLayout(preview_controls);
    auto transport_button = [this](const QString &icon, const QString &tip, int width = 28) {
        auto *button = new ui::QPushButton(preview_controls);
        _configure_icon_button(button, icon, tip, {false, QStringLiteral("previewTransport"), width});
        return button;
    };
    back_button = transport_button(QStringLiteral("seek_back_5"), QStringLiteral("5秒戻る"));
    frame_back_button = transport_button(QStringLiteral("frame_back"), QStringLiteral("1フレーム戻る（←）"));
    play_button = transport_button(QStringLiteral("play"), QStringLiteral("再生／一時停止（Space）"), 31);
    frame_forward_button = transport_button(QStringLiteral("frame_forward"), QStringLiteral("1フレーム進む（→）"));
    forward_button = transport_button(QStringLiteral("seek_forward_5"), QStringLiteral("5秒進む"));
    _play_icon = _toolbar_icon(QStringLiteral("play"));
    _pause_icon = _toolbar_icon(QStringLiteral("pause"));
    position_slider = new ui::QSlider(Qt::Horizontal, preview_controls);
    position_slider->setRange(0, 0);
    current_time_edit = new CurrentTimeEdit(preview_controls);
    current_time_edit->setObjectName(QStringLiteral("currentTimeEdit"));
    current_time_edit->setAlignment(Qt::AlignCenter);
    current_time_edit->setText(QStringLiteral("00:00:00.000"));
    current_time_edit->setToolTip(QStringLiteral("現在の再生時間です。クリックして直接入力し、Enterで移動します。\n"
                                                 "通常の入力欄と同様にCtrl+C／Ctrl+Vでコピー・貼り付けできます。"));
    jump_time_edit = current_time_edit;
    time_separator_label = make_label(QStringLiteral("/"), QStringLiteral("mutedLabel"), preview_controls);
    playback_duration_label = new ui::QLabel(preview_controls);
    playback_duration_label->setObjectName(QStringLiteral("durationTimeDisplay"));
    playback_duration_label->setRawText(QStringLiteral("00:00:00.000"));
    playback_duration_label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    playback_duration_label->setToolTip(QStringLiteral("タイムライン全体の長さです。ドラッグしてコピーできます。"));
    transport_rate_label = make_label(QStringLiteral("1×"), QStringLiteral("transportRateLabel"), preview_controls);
    transport_rate_label->setAlignment(Qt::AlignCenter);
    transport_rate_label->setMinimumWidth(34);
    transport_rate_label->setMaximumWidth(44);
    transport_rate_label->setToolTip(
        QStringLiteral("一時的なプレビュー再生速度です。Lで速く、Jで遅くします。停止すると1倍へ戻ります。"));
    export_current_frame_button =
        transport_button(QStringLiteral("camera"), QStringLiteral("現在のフレームを画像として保存（Ctrl+Shift+E）"));

    preview_quality_combo = new WheelSafeComboBox(this);
    preview_quality_combo->setMinimumWidth(205);
    preview_quality_combo->addItems(PREVIEW_QUALITY_ITEMS());
    preview_quality_combo->setToolTip(
        QStringLiteral("超軽量：起動時の既定値・低スペックPC向け\n軽量：動きの確認を少し滑らかにしたい場合\n"
                       "標準：細部を確認しながら編集\n元動画：最終画質確認向け（高負荷）\n\n"
                       "プロキシはプレビュー専用で、書き出しには常に元素材を使用します。"));
    preview_quality_combo->setCurrentText(PREVIEW_QUALITY_ITEMS().front());
    if (const auto profile = preview_quality_for_profile(qEnvironmentVariable("NOVUE_PREVIEW_PROFILE")))
        preview_quality_combo->setCurrentText(*profile);
    preview_zoom_combo = new WheelSafeComboBox(this);
    for (const auto &[label, factor] : PREVIEW_ZOOM_ITEMS()) preview_zoom_combo->addItem(label, factor);
    preview_zoom_combo->setCurrentIndex(1);
    preview_zoom_combo->setToolTip(
        QStringLiteral("プレビューの表示倍率です。書き出しサイズには影響しません。\n"
                       "Ctrl+ホイールでも変更できます。200%以上では中ボタンドラッグで表示位置を移動できます。"));
    paused_still_checkbox = new ui::QCheckBox(QStringLiteral("停止中は高精細"));
    paused_still_checkbox->setChecked(_preview->_paused_still_enabled);
    paused_still_checkbox->setEnabled(!_preview->_paused_still_forced_off);
    paused_still_checkbox->setToolTip(
        QStringLiteral("再生中は選択中のプロキシを使用し、停止・シーク完了後だけ元素材から静止画を表示します。\n"
                       "音声同期と書き出しには影響しません。低スペックPC向けに静止画生成は1件ずつ処理します。"));

    preview_settings_button = new ui::QToolButton(preview_controls);
    preview_settings_button->setIcon(_toolbar_icon(QStringLiteral("gear")));
    preview_settings_button->setIconSize(QSize(17, 17));
    preview_settings_button->setProperty("previewTransport", true);
    preview_settings_button->setFixedSize(28, 25);
    preview_settings_button->setPopupMode(::QToolButton::InstantPopup);
    preview_settings_button->setToolTip(QStringLiteral("プレビュー設定"));
    preview_settings_button->setAccessibleName(QStringLiteral("プレビュー設定"));
    preview_settings_menu = new ui::QMenu(preview_settings_button);
    add_dropdown_control(preview_settings_menu, QStringLiteral("品質"), preview_quality_combo, 330);
    add_dropdown_control(preview_settings_menu, QStringLiteral("表示倍率"), preview_zoom_combo, 250);
    auto *still_row = new ui::QWidget(preview_settings_menu);
    auto *still_row_layout = new QHBoxLayout(still_row);
    still_row_layout->setContentsMargins(8, 4, 8, 4);
    still_row_layout->addWidget(paused_still_checkbox);
    auto *still_action = new QWidgetAction(preview_settings_menu);
    still_action->setDefaultWidget(still_row);
    preview_settings_menu->addAction(still_action);
    preview_settings_button->setMenu(preview_settings_menu);

    for (::QWidget *widget : std::initializer_list<::QWidget *>{
             back_button, frame_back_button, play_button, frame_forward_button, forward_button, transport_rate_label})
        preview_controls_layout->addWidget(widget);
    preview_controls_layout->addWidget(position_slider, 1);
    for (::QWidget *widget : std::initializer_list<::QWidget *>{current_time_edit, time_separator_label,
                                                                 playback_duration_label, export_current_frame_button,
                                                                 preview_settings_button})
        preview_controls_layout->addWidget(widget);
    preview_layout->addWidget(preview_surface_host, 1);
    preview_layout->addWidget(preview_controls);

    // 5. Settings panel and its pages.
    right_panel = new ui::QWidget();
    right_panel->setObjectName(QStringLiteral("panelSurface"));
    right_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *right_layout = new QVBoxLayout(right_panel);
    right_layout->setContentsMargins(6, 6, 6, 6);
    main_splitter->addWidget(right_panel);
    main_splitter->setStretchFactor(0, 5);
    main_splitter->setStretchFactor(1, 2);
    main_splitter->setSizes({1010, 450});
    right_tabs = new ui::QTabWidget(right_panel);
    right_tabs->setObjectName(QStringLiteral("rightPanelStack"));
    right_tabs->setDocumentMode(true);
    right_tabs->setMinimumWidth(0);
    right_tabs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    right_tabs->tabBar()->hide();
    right_layout->addWidget(right_tabs, 1);
    _build_export_dialog();
    if (output_dir_edit) output_dir_edit->setText(_remembered_output_directory());
    _build_composite_tab();
    _build_sequence_tab();
    right_tabs->addTab(_layer_scroll_page, QStringLiteral("レイヤー"));
    _build_text_tab();
    _build_queue_tab();
    right_tabs->setCurrentIndex(0);

    // 6. Timeline panel.
    timeline_panel = new ui::QWidget();
    timeline_panel->setObjectName(QStringLiteral("panelSurface"));
    timeline_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto *timeline_layout = new QVBoxLayout(timeline_panel);
    timeline_layout->setContentsMargins(6, 6, 6, 6);
    timeline_layout->setSpacing(4);
    preview_timeline_splitter->addWidget(timeline_panel);
    preview_timeline_splitter->setStretchFactor(0, 5);
    preview_timeline_splitter->setStretchFactor(1, 4);
    preview_timeline_splitter->setSizes({500, 390});

    timeline = _create_timeline_widget();
    timeline->setToolTip(velmora::tr(QStringLiteral(
        "選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。")));

    timeline_toolbar = new ui::QWidget(timeline_panel);
    timeline_toolbar->setObjectName(QStringLiteral("timelineToolbar"));
    timeline_toolbar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    timeline_toolbar->setFixedHeight(34);
    timeline_tool_row = new QHBoxLayout(timeline_toolbar);
    auto tool_button = [this](const QString &icon, const QString &tip, bool checkable = false) {
        auto *button = new ui::QPushButton(timeline_toolbar);
        _configure_icon_button(button, icon, tip, {checkable});
        return button;
    };
    auto long_press_button = [this](const QString &icon, const QString &tip, bool checkable = false) {
        auto *button = new LongPressMenuButton(timeline_toolbar);
        _configure_icon_button(button, icon, tip, {checkable});
        return button;
    };
    auto checkable_action = [](::QMenu *menu, const QString &text, bool checked) {
        ::QAction *action = menu->addAction(velmora::tr(text));
        _set_translated_property(action, "text", text);
        action->setCheckable(true);
        action->setChecked(checked);
        return action;
    };

    auto [edit_group, edit_layout] = make_timeline_group();
    select_tool_button = tool_button(QStringLiteral("select"), QStringLiteral("選択ツール（V）"), true);
    select_tool_button->setChecked(true);
    razor_tool_button = long_press_button(
        QStringLiteral("cut"), QStringLiteral("カットツール（C）\n長押し：通常カット／全レイヤーカットを選択"), true);
    razor_scope_menu = new ui::QMenu(razor_tool_button);
    razor_single_action = checkable_action(razor_scope_menu, QStringLiteral("カットツール"), true);
    razor_all_action = checkable_action(razor_scope_menu, QStringLiteral("全レイヤーカットツール"), false);
    razor_tool_button->set_long_press_menu(razor_scope_menu);
    add_track_button = tool_button(QStringLiteral("layer_add"), QStringLiteral("空レイヤーを追加"));
    for (::QWidget *w : std::initializer_list<::QWidget *>{select_tool_button, razor_tool_button, add_track_button})
        edit_layout->addWidget(w);

    auto [marker_group, marker_layout] = make_timeline_group();
    previous_marker_button = tool_button(QStringLiteral("marker_prev"), QStringLiteral("前のマーカーへ移動"));
    add_marker_button = tool_button(QStringLiteral("marker"), QStringLiteral("現在位置へマーカーを追加（M）"));
    next_marker_button = tool_button(QStringLiteral("marker_next"), QStringLiteral("次のマーカーへ移動"));
    for (::QWidget *w : std::initializer_list<::QWidget *>{previous_marker_button, add_marker_button, next_marker_button})
        marker_layout->addWidget(w);

    queue_tool_button = long_press_button(QStringLiteral("queue_in"),
                                          QStringLiteral("開始点を設定（I）\n長押し：I／O設定・全体選択"));
    queue_tool_menu = new ui::QMenu(queue_tool_button);
    queue_set_in_action = checkable_action(queue_tool_menu, QStringLiteral("開始点を設定（I）"), true);
    queue_set_out_action = checkable_action(queue_tool_menu, QStringLiteral("終了点を設定（O）"), false);
    queue_select_full_action = checkable_action(queue_tool_menu, QStringLiteral("タイムライン全体を選択"), false);
    queue_tool_button->set_long_press_menu(queue_tool_menu);
    queue_add_button = tool_button(QStringLiteral("queue_add"), QStringLiteral("選択範囲をキューに追加"));
    timeline_keyframe_add_button = long_press_button(
        QStringLiteral("keyframe_add"), QStringLiteral("現在位置へキーフレームを追加／更新\n長押し：変形／音量を選択"));
    timeline_keyframe_add_menu = new ui::QMenu(timeline_keyframe_add_button);
    timeline_add_transform_keyframe_action =
        timeline_keyframe_add_menu->addAction(QStringLiteral("変形キーフレームを追加／更新"));
    timeline_add_audio_keyframe_action =
        timeline_keyframe_add_menu->addAction(QStringLiteral("音量キーフレームを追加／更新"));
    timeline_keyframe_add_button->set_long_press_menu(timeline_keyframe_add_menu);
    timeline_keyframe_delete_button = long_press_button(
        QStringLiteral("keyframe_delete"), QStringLiteral("現在位置のキーフレームを削除\n長押し：変形／音量を選択"));
    timeline_keyframe_delete_menu = new ui::QMenu(timeline_keyframe_delete_button);
    timeline_delete_transform_keyframe_action =
        timeline_keyframe_delete_menu->addAction(QStringLiteral("現在位置の変形キーフレームを削除"));
    timeline_delete_audio_keyframe_action =
        timeline_keyframe_delete_menu->addAction(QStringLiteral("現在位置の音量キーフレームを削除"));
    timeline_keyframe_delete_button->set_long_press_menu(timeline_keyframe_delete_menu);
    toolbar_undo_button = tool_button(QStringLiteral("undo"), QStringLiteral("元に戻す（Ctrl+Z）"));
    toolbar_redo_button = tool_button(QStringLiteral("redo"), QStringLiteral("やり直す（Ctrl+Y / Ctrl+Shift+Z）"));

    auto [display_group, display_layout] = make_timeline_group();
    timeline_snap_checkbox = tool_button(
        QStringLiteral("snap"), QStringLiteral("スナップ：クリップ端へ吸着します。Altを押している間は一時解除します。"), true);
    timeline_snap_checkbox->setChecked(true);
    sequence_panel_button = tool_button(QStringLiteral("sequence"), QStringLiteral("シーケンス設定を表示"));
    timeline_display_details_button = new ui::QToolButton(timeline_toolbar);
    timeline_display_details_button->setIcon(_toolbar_icon(QStringLiteral("gear")));
    timeline_display_details_button->setIconSize(QSize(17, 17));
    timeline_display_details_button->setProperty("timelineTool", true);
    timeline_display_details_button->setFixedSize(28, 25);
    timeline_display_details_button->setPopupMode(::QToolButton::InstantPopup);
    timeline_display_details_button->setToolTip(QStringLiteral("タイムライン設定"));
    timeline_display_details_button->setAccessibleName(QStringLiteral("タイムライン設定"));
    timeline_settings_menu = new ui::QMenu(timeline_display_details_button);
    waveform_scale_combo = new WheelSafeComboBox(this);
    waveform_scale_combo->addItems({QStringLiteral("1倍"), QStringLiteral("2倍"), QStringLiteral("4倍"),
                                    QStringLiteral("8倍")});
    waveform_scale_combo->setCurrentIndex(1);
    waveform_scale_combo->setToolTip(QStringLiteral("音声波形の表示振幅だけを変更します。"));
    add_dropdown_control(timeline_settings_menu, QStringLiteral("波形"), waveform_scale_combo);
    timeline_display_details_button->setMenu(timeline_settings_menu);
    for (::QWidget *w : std::initializer_list<::QWidget *>{timeline_snap_checkbox, sequence_panel_button,
                                                           timeline_display_details_button})
        display_layout->addWidget(w);

    timeline_tool_row->addWidget(edit_group);
    timeline_tool_row->addWidget(marker_group);
    timeline_tool_row->addSpacing(2);
    timeline_tool_row->addWidget(queue_tool_button);
    timeline_tool_row->addSpacing(10);
    timeline_tool_row->addWidget(queue_add_button);
    timeline_tool_row->addSpacing(10);
    timeline_tool_row->addWidget(timeline_keyframe_add_button);
    timeline_tool_row->addWidget(timeline_keyframe_delete_button);
    timeline_tool_row->addSpacing(10);
    timeline_tool_row->addWidget(toolbar_undo_button);
    timeline_tool_row->addWidget(toolbar_redo_button);
    timeline_tool_row->addStretch(1);
    timeline_tool_row->addWidget(display_group);

    // Widgets the wiring connects but that are never shown.
    razor_all_checkbox = new ui::QCheckBox(timeline_toolbar);
    razor_all_checkbox->hide();
    razor_all_checkbox->setEnabled(false);
    split_playhead_button = new ui::QPushButton(timeline_toolbar);
    split_playhead_button->hide();
    split_all_playhead_button = new ui::QPushButton(timeline_toolbar);
    split_all_playhead_button->hide();
    timeline_zoom_combo = new WheelSafeComboBox(timeline_toolbar);
    for (double factor : _timeline_zoom_steps()) timeline_zoom_combo->addItem(timeline_zoom_label(factor));
    timeline_zoom_combo->hide();
    track_height_combo = new WheelSafeComboBox(timeline_toolbar);
    track_height_combo->addItem(QStringLiteral("標準"), 86);
    track_height_combo->hide();
    ripple_delete_button = new ui::QPushButton(QStringLiteral("空白右クリックでリップル削除"), timeline_toolbar);
    ripple_delete_button->setEnabled(false);
    ripple_delete_button->hide();

    timeline_scroll = new TimelineScrollArea(timeline_panel);
    timeline_scroll->setWidgetResizable(true);
    timeline_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    timeline_scroll->setMinimumHeight(80);
    timeline_scroll->setWidget(timeline);
    timeline_scroll->set_timeline_widget(timeline);
    timeline_header = _create_timeline_header();
    timeline_horizontal_scroll = new TimelineNavigationSlider(timeline_panel);
    timeline_horizontal_scroll->setObjectName(QStringLiteral("timelineHorizontalScroll"));
    timeline_horizontal_scroll->setFixedHeight(14);
    timeline_horizontal_scroll->hide();
    timeline_horizontal_scroll->setToolTip(
        QStringLiteral("拡大中のタイムライン表示範囲を左右へ移動します。\n"
                       "ハンドル幅は高倍率でも差が分かるよう対数圧縮して表示します。"));
    timeline_layout->addWidget(timeline_toolbar);
    timeline_layout->addWidget(timeline_header);
    timeline_layout->addWidget(timeline_scroll, 1);
    timeline_layout->addWidget(timeline_horizontal_scroll);

    // 7. Finish.
    _workspace_layout_ready = true;
    _update_workspace_controls();
    _apply_v14_theme();
    _apply_responsive_ui(true);
    _refresh_header_project_label();
    _refresh_export_ui_summary();
    _refresh_recent_project_views();
    statusBar()->showMessage(QStringLiteral("動画を読み込んでください。"));
}

void MainWindow::_apply_v14_theme() { setStyleSheet(v14_theme_style_sheet()); }

void MainWindow::_apply_preview_zoom_from_combo(int index) {
    const double factor = preview_zoom_combo ? zoom_factor_of(preview_zoom_combo->itemData(index)) : 1.0;
    // The canvas takes the factor through its set_preview_zoom once the
    // preview canvas exists; the placeholder canvas has no zoom.
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("set_preview_zoom(double)") >= 0)
        QMetaObject::invokeMethod(canvas_view, "set_preview_zoom", Q_ARG(double, factor));
}

void MainWindow::_sync_preview_zoom_combo(double factor) {
    if (!preview_zoom_combo) return;
    QList<QVariant> factors;
    for (int i = 0; i < preview_zoom_combo->count(); ++i) factors << preview_zoom_combo->itemData(i);
    const int index = nearest_zoom_index(factors, factor);
    if (index < 0) return;
    const bool blocked = preview_zoom_combo->blockSignals(true);
    preview_zoom_combo->setCurrentIndex(index);
    preview_zoom_combo->blockSignals(blocked);
}

void MainWindow::_refresh_header_project_label() {
    if (!project_header_label) return;
    project_header_label->setRawText(header_project_text(_document->project_path(), _document->manual_save_dirty(),
                                                         [](const QString &text) { return velmora::tr(text); }));
    // Tool tips take markup when a text looks like it: a path that does is
    // escaped so that it is shown as written.
    const QString path = _document->project_path().value_or(QString());
    project_header_label->setRawToolTip(Qt::mightBeRichText(path) ? QStringLiteral("<p style='white-space:pre'>") +
                                                                        path.toHtmlEscaped() + QStringLiteral("</p>")
                                                                  : path);
}

// ---------------------------------------------------------------------------
// Seams of other subsystems' widgets and pages.  Each builds a container
// with the object names and members the layout, the theme and the workspace
// rules rely on; the owning subsystem replaces the body with its real widget.

namespace {

// A placeholder surface: an empty widget that paints its own background.
::QWidget *placeholder_widget(const QString &object_name) {
    auto *widget = new ::QWidget();
    if (!object_name.isEmpty()) widget->setObjectName(object_name);
    widget->setAttribute(Qt::WA_StyledBackground, true);
    return widget;
}

ui::QWidget *scroll_page(::QScrollArea **scroll_out, const QString &object_name = {}) {
    auto *page = new ui::QWidget();
    if (!object_name.isEmpty()) page->setObjectName(object_name);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new ::QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(::QFrame::NoFrame);
    auto *content = new ui::QWidget();
    content->setProperty("rightPanelRow", true);
    new QVBoxLayout(content);
    scroll->setWidget(content);
    layout->addWidget(scroll);
    if (scroll_out) *scroll_out = scroll;
    return page;
}

}  // namespace

// Preview canvas: the Qt Quick canvas; when it cannot start, a fixed dark
// surface in place of the legacy canvas.
::QWidget *MainWindow::_create_canvas_view() {
    if (::QWidget *quick = _try_create_quick_canvas()) return quick;
    ::QWidget *canvas = placeholder_widget({});
    canvas->setStyleSheet(QStringLiteral("background: #080a0c;"));
    return canvas;
}

// Layer inspector: the effects and layer pages are built in
// mainwindow_inspector.cpp.

// Timeline editing: the text and subtitle list page.
void MainWindow::_build_text_tab() { right_tabs->addTab(scroll_page(nullptr), QStringLiteral("テキスト")); }

}  // namespace velmora

namespace velmora {

// The connections of the layout's controls, the workspace controls and the
// sequence page's staged widgets.
void MainWindow::_connect_layout_signals() {
    connect(right_panel_toggle_button, &::QToolButton::clicked, this,
            [this](bool checked) { _set_right_panel_visible(checked); });
    connect(right_panel_selector, &::QComboBox::currentIndexChanged, this,
            [this](int index) { _on_right_panel_selector_changed(index); });
    connect(right_tabs, &::QTabWidget::currentChanged, this, [this](int index) {
        _sync_right_panel_selector(index);
        _on_right_panel_page_changed(index);
    });
    connect(sequence_panel_button, &::QPushButton::clicked, this, [this] { _show_right_tab(QStringLiteral("sequence")); });
    connect(preview_zoom_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) { _apply_preview_zoom_from_combo(index); });
    connect(_responsive_ui_timer, &QTimer::timeout, this, [this] { _apply_responsive_ui(); });

    auto pending = [this] { _mark_sequence_settings_pending(); };
    connect(sequence_fps_combo, &::QComboBox::currentTextChanged, this, pending);
    connect(sequence_timecode_combo, &::QComboBox::currentTextChanged, this, pending);
    connect(audio_sync_accuracy_combo, &::QComboBox::currentIndexChanged, this, pending);
    connect(canvas_preset_combo, &::QComboBox::currentTextChanged, this, pending);
    connect(canvas_width_spin, &::QSpinBox::valueChanged, this, pending);
    connect(canvas_height_spin, &::QSpinBox::valueChanged, this, pending);
    connect(scale_layers_checkbox, &::QCheckBox::toggled, this, pending);
    connect(canvas_preset_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) { _on_canvas_preset_changed(canvas_preset_combo->itemText(index)); });
    connect(canvas_color_button, &::QPushButton::clicked, this, [this] { choose_canvas_color(); });
    connect(apply_sequence_button, &::QPushButton::clicked, this, [this] { _apply_sequence_settings(); });
    // Snapping is never staged: the canvas takes it at once.
    connect(snap_checkbox, &::QCheckBox::toggled, this, [this](bool enabled) {
        if (canvas::CanvasView *quick = _quick_canvas()) quick->set_snap_enabled(enabled);
    });
}

}  // namespace velmora
