/*
 * Builds the main window's widget tree and later switches what parts of it show. The constructor
 * makes the header and two nested splitters, a vertical one whose first pane holds a horizontal
 * one. The build methods then fill the horizontal splitter, and their order matters:
 * build_preview_panel, build_preview_surface and add_transport_row use each other's widgets in
 * that sequence, and build_settings_panel must follow build_preview_panel because it addresses the
 * panes by index. User choices leave as signals, while show_project_name and show_start_page bring
 * state in.
 */
#include "shell/main_layout.h"

#include "i18n/localization.h"
#include "shell/toolbar_icons.h"
#include "shell/window_layout.h"
#include "shell/workspace_layout.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace velmora {

MainLayoutView::MainLayoutView(::QMainWindow *window) {
    // Root and header.
    auto *central = new ui::QWidget(window);
    central->setObjectName(QStringLiteral("appRoot"));
    window->setCentralWidget(central);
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
    // The toggle starts checked, which goes with the hide icon and tool tip set below: the panel
    // counts as shown at first. Code that flips the state has to change the icon and tool tip
    // along with it.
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
    // Each tuple is icon name, label, key. The key is stored as the item's data and can differ
    // from the icon name: the layers icon goes with the key layer, text_add with text. Read the
    // choice from the item data, not from the label.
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

    // Only the label has a stretch, so it takes the spare width and pushes the controls to the far
    // end of the header.
    workspace_header_layout->addWidget(project_header_label, 1);
    workspace_header_layout->addWidget(workspace_layout_button);
    workspace_header_layout->addWidget(right_panel_toggle_button);
    workspace_header_layout->addWidget(right_panel_selector);
    workspace_header_layout->addSpacing(6);
    workspace_header_layout->addWidget(toolbar_export_button);

    workspace_layout_menu = new ui::QMenu(workspace_layout_button);
    for (const WorkspaceLayoutInfo &info : WORKSPACE_LAYOUTS()) {
        auto *action = new ui::QAction(_toolbar_icon(info.icon), info.label, workspace_layout_menu);
        // The actions are put in no exclusive group here, so a click changes only the clicked
        // action's mark. The workspace_layout_actions map lets other code find an action by its
        // key and set the marks to match the layout.
        action->setCheckable(true);
        workspace_layout_menu->addAction(action);
        // Copied out of the loop's reference so that the lambda holds its own key when the action
        // is triggered later.
        const QString key = info.key;
        connect(action, &::QAction::triggered, this, [this, key] { Q_EMIT workspace_layout_chosen(key); });
        workspace_layout_actions.insert(key, action);
    }
    workspace_layout_menu->addSeparator();
    workspace_reset_action = workspace_layout_menu->addAction(QStringLiteral("現在のレイアウトを初期化"));
    connect(workspace_reset_action, &::QAction::triggered, this, [this] { Q_EMIT workspace_reset_requested(); });
    workspace_layout_button->setMenu(workspace_layout_menu);
    root_layout->addWidget(workspace_header);

    // Splitters and the workspace host.
    preview_timeline_splitter = new ::QSplitter(Qt::Vertical);
    workspace_host = new ui::QWidget(central);
    workspace_host->setObjectName(QStringLiteral("workspaceHost"));
    workspace_host_layout = new QVBoxLayout(workspace_host);
    workspace_host_layout->setContentsMargins(0, 0, 0, 0);
    workspace_host_layout->setSpacing(0);
    // The splitter was made without a parent; adding it here gives it to workspace_host, which
    // then deletes it.
    workspace_host_layout->addWidget(preview_timeline_splitter);
    root_layout->addWidget(workspace_host, 1);
    preview_timeline_splitter->setChildrenCollapsible(false);
    preview_timeline_splitter->setHandleWidth(7);
    // Without opaque resizing the panes change size when the handle is released, not during the
    // drag. Their contents are not laid out again at each mouse move, and splitter_moved is sent
    // for the finished drag.
    preview_timeline_splitter->setOpaqueResize(false);

    top_workspace = new ui::QWidget();
    // Ignored makes the splitter disregard the height the contents would prefer, so they do not
    // dictate the split.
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
        connect(splitter, &::QSplitter::splitterMoved, this, [this] { Q_EMIT splitter_moved(); });
    top_layout->addWidget(main_splitter);
    preview_timeline_splitter->addWidget(top_workspace);
    // Last, so that the window deletes its central widget before the view.
    setParent(window);
}

// Adds the first pane of main_splitter, index 0, which build_settings_panel relies on. The panel's
// preferred width is ignored, so the splitter's sizes and stretch decide it.
void MainLayoutView::build_preview_panel() {
    preview_panel = new ui::QWidget();
    preview_panel->setObjectName(QStringLiteral("panelSurface"));
    preview_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    preview_layout = new QVBoxLayout(preview_panel);
    preview_layout->setContentsMargins(6, 6, 6, 6);
    preview_layout->setSpacing(4);
    main_splitter->addWidget(preview_panel);
}

// Builds a stack of two pages, the start page and the canvas, but does not place it in the panel;
// add_transport_row does that. The start page is added first, and a stacked layout makes its first
// page current, so it is the one shown until show_start_page switches.
void MainLayoutView::build_preview_surface(::QWidget *canvas) {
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
    preview_surface_stack->addWidget(canvas);
}

// Completes the preview panel and needs preview_surface_host from build_preview_surface. The
// surface takes the spare height through its stretch, and the row goes beneath it.
void MainLayoutView::add_transport_row(::QWidget *transport_row) {
    preview_layout->addWidget(preview_surface_host, 1);
    preview_layout->addWidget(transport_row);
}

void MainLayoutView::build_settings_panel() {
    right_panel = new ui::QWidget();
    right_panel->setObjectName(QStringLiteral("panelSurface"));
    right_panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *right_layout = new QVBoxLayout(right_panel);
    right_layout->setContentsMargins(6, 6, 6, 6);
    main_splitter->addWidget(right_panel);
    // Pane 0 is the preview and pane 1 this panel, so both must have been added in that order. The
    // larger factor favours the preview when the window grows. The sizes act as weights when they
    // do not add up to the real width: 1460 pixels for the two panes gives 1010 and 450, 730 gives
    // about 505 and 225, as far as minimum sizes allow.
    main_splitter->setStretchFactor(0, 5);
    main_splitter->setStretchFactor(1, 2);
    main_splitter->setSizes({1010, 450});
    right_tabs = new ui::QTabWidget(right_panel);
    right_tabs->setObjectName(QStringLiteral("rightPanelStack"));
    right_tabs->setDocumentMode(true);
    right_tabs->setMinimumWidth(0);
    // The ignored policy keeps the pages' own width hints from dictating how narrow the panel can
    // be dragged.
    right_tabs->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // With the tab bar hidden the user has no tabs to click, so pages have to be switched from
    // code.
    right_tabs->tabBar()->hide();
    right_layout->addWidget(right_tabs, 1);
}

void MainLayoutView::show_project_name(const std::optional<QString> &project_path, bool manual_save_dirty) {
    if (!project_header_label) return;
    project_header_label->setRawText(header_project_text(project_path, manual_save_dirty,
                                                         [](const QString &text) { return velmora::tr(text); }));
    // Tool tips take markup when a text looks like it: a path that does is
    // escaped so that it is shown as written.
    const QString path = project_path.value_or(QString());
    // A folder name that looks like a bold tag would otherwise be rendered as markup. The pre
    // style keeps runs of blanks, which markup would collapse. With no project the path is empty
    // and there is no tool tip.
    project_header_label->setRawToolTip(Qt::mightBeRichText(path) ? QStringLiteral("<p style='white-space:pre'>") +
                                                                        path.toHtmlEscaped() + QStringLiteral("</p>")
                                                                  : path);
}

// Shows either the canvas or the start page. The canvas must be the widget given to
// build_preview_surface, since the stack can switch only to pages it holds; canvas_container may
// be null. setCurrentWidget does nothing when the page is already current, so the explicit show
// and hide calls settle the visibility in that case too.
void MainLayoutView::show_start_page(bool has_clips, ::QWidget *canvas, ::QWidget *canvas_container) {
    if (!preview_surface_stack || !canvas || !empty_project_widget) return;
    if (has_clips) {
        empty_project_widget->hide();
        preview_surface_stack->setCurrentWidget(canvas);
        canvas->show();
        if (canvas_container) canvas_container->show();
    } else {
        canvas->hide();
        if (canvas_container) canvas_container->hide();
        preview_surface_stack->setCurrentWidget(empty_project_widget);
        empty_project_widget->show();
    }
}

}  // namespace velmora
