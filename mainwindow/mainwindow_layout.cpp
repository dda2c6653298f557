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
#include "export/export_queue_view.h"
#include "shell/theme.h"
#include "shell/toolbar_icons.h"
#include "shell/window_layout.h"
#include "shell/workspace_controller.h"
#include "shell/workspace_layout.h"
#include "timeline/sequence_settings_controller.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_widget.h"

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
    transport_bar = new TransportBar(_preview->paused_still_enabled(), _preview->paused_still_forced_off(),
                                     layout_view->preview_panel, this);
    layout_view->add_transport_row(transport_bar->preview_controls);

    // 4. Settings panel and its pages.
    layout_view->build_settings_panel();
    _build_export_dialog();
    if (auto *dialog = _export_road->settings_dialog()) dialog->output_dir_edit->setText(_remembered_output_directory());
    _build_composite_tab();
    _build_sequence_tab();
    layout_view->right_tabs->addTab(_layer_scroll_page, QStringLiteral("レイヤー"));
    _build_text_tab();
    _build_queue_tab();
    layout_view->right_tabs->setCurrentIndex(0);

    // 5. Timeline panel.
    timeline_panel = new timeline::TimelinePanel();
    layout_view->preview_timeline_splitter->addWidget(timeline_panel);
    layout_view->preview_timeline_splitter->setStretchFactor(0, 5);
    layout_view->preview_timeline_splitter->setStretchFactor(1, 4);
    layout_view->preview_timeline_splitter->setSizes({500, 390});

    timeline = _create_timeline_widget();
    timeline->setToolTip(velmora::tr(QStringLiteral(
        "選択したクリップ上端の黄色ハンドルを左右へドラッグすると、映像・音声のフェード時間を調整できます。")));
    timeline_panel->build_contents(qobject_cast<timeline::TimelineWidget *>(timeline.data()));

    // 6. Finish.
    WorkspaceWidgets &parts = workspace->widgets;
    parts.canvas_view = canvas_view;
    parts.timeline_panel = timeline_panel;
    parts.timeline_tool_row = timeline_panel->timeline_tool_row;
    parts.sequence_panel_button = timeline_panel->sequence_panel_button;
    parts.transport_layout = transport_bar->preview_controls_layout;
    parts.back_button = transport_bar->back_button;
    parts.forward_button = transport_bar->forward_button;
    parts.time_separator_label = transport_bar->time_separator_label;
    parts.playback_duration_label = transport_bar->playback_duration_label;
    parts.current_time_edit = transport_bar->current_time_edit;
    if (ExportQueueView *queue = _export_road->queue_view()) {
        parts.queue_export_hint = queue->queue_export_hint;
        parts.queue_output_dir_label = queue->queue_output_dir_label;
    }
    parts.composite_scroll = _composite_scroll;
    workspace->set_ready();
    workspace->update_controls();
    _apply_v14_theme();
    workspace->apply_responsive_ui(true);
    // The header names the project as the document announces it.
    connect(_document, &DocumentController::shown_state_changed, layout_view, &MainLayoutView::show_project_name);
    _refresh_header_project_label();
    _refresh_export_ui_summary();
    _refresh_recent_project_views();
    statusBar()->showMessage(QStringLiteral("動画を読み込んでください。"));
}

void MainWindow::_apply_v14_theme() { setStyleSheet(v14_theme_style_sheet()); }

void MainWindow::_apply_preview_zoom_from_combo(int index) {
    const double factor = transport_bar ? transport_bar->zoom_factor_at(index) : 1.0;
    // The canvas takes the factor through its set_preview_zoom once the
    // preview canvas exists; the graphics-view canvas has no zoom.
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("set_preview_zoom(double)") >= 0)
        QMetaObject::invokeMethod(canvas_view, "set_preview_zoom", Q_ARG(double, factor));
}

void MainWindow::_sync_preview_zoom_combo(double factor) {
    if (transport_bar) transport_bar->sync_zoom_combo(factor);
}

void MainWindow::_refresh_header_project_label() {
    if (layout_view) layout_view->show_project_name(_document->project_path(), _document->manual_save_dirty());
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

// Preview canvas: the Qt Quick canvas; when it is switched off or cannot
// start, the graphics-view canvas for the rest of the run.
::QWidget *MainWindow::_create_canvas_view() {
    if (::QWidget *quick = _try_create_quick_canvas()) return quick;
    return _create_legacy_canvas();
}

// Layer inspector: the effects and layer pages are built in
// mainwindow_inspector.cpp.

// Timeline editing: the Text page is built in mainwindow_text_panel.cpp.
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
    connect(timeline_panel->sequence_panel_button, &::QPushButton::clicked, this,
            [this] { workspace->show_right_tab(QStringLiteral("sequence")); });
    connect(transport_bar->preview_zoom_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) { _apply_preview_zoom_from_combo(index); });

    timeline::SequenceSettingsPage *page = sequence_page;
    auto pending = [this] { _sequence_settings->mark_pending(); };
    connect(page->sequence_fps_combo, &::QComboBox::currentTextChanged, this, pending);
    connect(page->sequence_timecode_combo, &::QComboBox::currentTextChanged, this, pending);
    connect(page->audio_sync_accuracy_combo, &::QComboBox::currentIndexChanged, this, pending);
    connect(page->canvas_preset_combo, &::QComboBox::currentTextChanged, this, pending);
    connect(page->canvas_width_spin, &::QSpinBox::valueChanged, this, pending);
    connect(page->canvas_height_spin, &::QSpinBox::valueChanged, this, pending);
    connect(page->scale_layers_checkbox, &::QCheckBox::toggled, this, pending);
    connect(page->canvas_preset_combo, &::QComboBox::currentIndexChanged, this,
            [page](int index) { page->on_canvas_preset_changed(page->canvas_preset_combo->itemText(index)); });
    connect(page->canvas_color_button, &::QPushButton::clicked, this, [this] { _sequence_settings->choose_canvas_color(); });
    connect(page->apply_sequence_button, &::QPushButton::clicked, this, [this] { _apply_sequence_settings(); });
    connect(page->snap_checkbox, &::QCheckBox::toggled, this, [this](bool enabled) {
        if (canvas::CanvasInterface *quick = _canvas()) quick->set_snap_enabled(enabled);
    });
}

}  // namespace velmora
