// The window layout: the order in which the central widget tree is built.
// The frame (header, splitters, preview panel, settings panel) is the view
// of shell/main_layout.h, the transport row the bar of
// playback/transport_bar.h, the workspace rules the controller of
// shell/workspace_controller.h; this file builds them in order with the
// pages and the timeline panel of other subsystems between the steps, and
// keeps the preview zoom combo in both directions, the header's project name
// and the theme.

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"

#include "core/version_info.h"
#include "shell/theme.h"
#include "shell/toolbar_icons.h"
#include "shell/window_layout.h"
#include "shell/workspace_controller.h"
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

std::unique_ptr<QSettings> MainWindow::_ui_settings() const {
    return std::make_unique<QSettings>(SETTINGS_ORGANIZATION, SETTINGS_APPLICATION);
}

QWidgetAction *MainWindow::add_dropdown_control(::QMenu *menu, const QString &label_text, ::QWidget *control,
                                                int width) {
    return velmora::add_dropdown_control(menu, label_text, control, width);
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
    // 1. Root, header and splitters (shell/main_layout.h).
    layout_view = new MainLayoutView(this);
    _create_workspace_controller();
    connect(layout_view, &MainLayoutView::workspace_layout_chosen, this,
            [this](const QString &key) { workspace->apply_layout(key); });
    connect(layout_view, &MainLayoutView::workspace_reset_requested, this,
            [this] { workspace->reset_current_layout(); });
    connect(layout_view, &MainLayoutView::splitter_moved, this, [this] {
        if (workspace) workspace->responsive_timer()->start();
    });

    // 2. Preview panel: canvas, surface host, empty-project page.
    layout_view->build_preview_panel();
    canvas_view = _create_canvas_view();
    canvas_view->setMinimumHeight(150);
    layout_view->build_preview_surface(canvas_view);

    // 3. Transport row and the preview settings menu (playback/transport_bar.h).
    transport_bar = new TransportBar(_preview->_paused_still_enabled, _preview->_paused_still_forced_off,
                                     layout_view->preview_panel, this);
    layout_view->add_transport_row(transport_bar->preview_controls);

    // 4. Settings panel and its pages.
    layout_view->build_settings_panel();
    _build_export_dialog();
    if (output_dir_edit) output_dir_edit->setText(_remembered_output_directory());
    _build_composite_tab();
    _build_sequence_tab();
    layout_view->right_tabs->addTab(_layer_scroll_page, QStringLiteral("レイヤー"));
    _build_text_tab();
    _build_queue_tab();
    layout_view->right_tabs->setCurrentIndex(0);

    // 5. Timeline panel.
    timeline_panel = new ui::QWidget();
    timeline_panel->setObjectName(QStringLiteral("panelSurface"));
    timeline_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    auto *timeline_layout = new QVBoxLayout(timeline_panel);
    timeline_layout->setContentsMargins(6, 6, 6, 6);
    timeline_layout->setSpacing(4);
    layout_view->preview_timeline_splitter->addWidget(timeline_panel);
    layout_view->preview_timeline_splitter->setStretchFactor(0, 5);
    layout_view->preview_timeline_splitter->setStretchFactor(1, 4);
    layout_view->preview_timeline_splitter->setSizes({500, 390});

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

    // 6. Finish.
    WorkspaceWidgets &parts = workspace->widgets;
    parts.canvas_view = canvas_view;
    parts.timeline_panel = timeline_panel;
    parts.timeline_tool_row = timeline_tool_row;
    parts.sequence_panel_button = sequence_panel_button;
    parts.transport_layout = transport_bar->preview_controls_layout;
    parts.back_button = transport_bar->back_button;
    parts.forward_button = transport_bar->forward_button;
    parts.time_separator_label = transport_bar->time_separator_label;
    parts.playback_duration_label = transport_bar->playback_duration_label;
    parts.current_time_edit = transport_bar->current_time_edit;
    parts.queue_export_hint = queue_export_hint;
    parts.queue_output_dir_label = queue_output_dir_label;
    parts.composite_scroll = _composite_scroll;
    workspace->set_ready();
    workspace->update_controls();
    _apply_v14_theme();
    workspace->apply_responsive_ui(true);
    _refresh_header_project_label();
    _refresh_export_ui_summary();
    _refresh_recent_project_views();
    statusBar()->showMessage(QStringLiteral("動画を読み込んでください。"));
}

void MainWindow::_apply_v14_theme() { setStyleSheet(v14_theme_style_sheet()); }

void MainWindow::_apply_preview_zoom_from_combo(int index) {
    const double factor = transport_bar ? transport_bar->zoom_factor_at(index) : 1.0;
    // The canvas takes the factor through its set_preview_zoom once the
    // preview canvas exists; the placeholder canvas has no zoom.
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("set_preview_zoom(double)") >= 0)
        QMetaObject::invokeMethod(canvas_view, "set_preview_zoom", Q_ARG(double, factor));
}

void MainWindow::_sync_preview_zoom_combo(double factor) {
    if (transport_bar) transport_bar->sync_zoom_combo(factor);
}

void MainWindow::_refresh_header_project_label() {
    if (layout_view) layout_view->show_project_name(project_path, _manual_save_dirty);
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
void MainWindow::_build_text_tab() { layout_view->right_tabs->addTab(scroll_page(nullptr), QStringLiteral("テキスト")); }

}  // namespace velmora

namespace velmora {

// The connections of the layout's controls, the workspace controls and the
// sequence page's staged widgets.
void MainWindow::_connect_layout_signals() {
    connect(layout_view->right_panel_toggle_button, &::QToolButton::clicked, this,
            [this](bool checked) { workspace->set_right_panel_visible(checked); });
    connect(layout_view->right_panel_selector, &::QComboBox::currentIndexChanged, this,
            [this](int index) { workspace->on_right_panel_selector_changed(index); });
    connect(layout_view->right_tabs, &::QTabWidget::currentChanged, this, [this](int index) {
        workspace->sync_right_panel_selector(index);
        workspace->on_right_panel_page_changed(index);
    });
    connect(sequence_panel_button, &::QPushButton::clicked, this,
            [this] { workspace->show_right_tab(QStringLiteral("sequence")); });
    connect(transport_bar->preview_zoom_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) { _apply_preview_zoom_from_combo(index); });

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
