#pragma once
// The window's frame of widgets: the central root with its header (project
// name, workspace layout menu, settings panel toggle and page selector, the
// export button), the two splitters of the workspace, the preview panel with
// its surface stack and start page, and the settings panel with its hidden
// tab stack.
//
// The main window makes one view, which builds its widgets in the steps the
// window calls in order (the canvas, the transport row, the pages and the
// timeline panel are made by their own subsystems between the steps and
// handed in).  The view keeps the widgets as checked pointers for the
// workspace rules and the rest of the window; it joins the window only once
// the root is built, so that the window deletes it after the widgets and
// every pointer read through it during teardown is checked, never dangling.
// It decides nothing: the
// header's workspace entries and the splitters' drags come out as signals.

#include "i18n/localized_qt.h"
#include "core/ordered_map.h"
#include "shell/widget_kit.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QAction;
class QHBoxLayout;
class QMainWindow;
class QSplitter;
class QStackedLayout;
class QVBoxLayout;

namespace velmora {

class MainLayoutView : public QObject {
    Q_OBJECT

public:
    // Builds the root, the header and the splitters into `window`'s central
    // widget.
    explicit MainLayoutView(::QMainWindow *window);

    // The preview panel, first in the inner splitter.
    void build_preview_panel();
    // The surface stack under the preview: the start page, then `canvas`.
    void build_preview_surface(::QWidget *canvas);
    // The surface and the transport row into the preview panel.
    void add_transport_row(::QWidget *transport_row);
    // The settings panel, second in the inner splitter, and its tab stack
    // (the pages are added by their subsystems).
    void build_settings_panel();

    // The header's project name: the file's name with the unsaved mark, and
    // the path as the tool tip (none before the first save).
    void show_project_name(const std::optional<QString> &project_path, bool manual_save_dirty);
    // The preview surface shows the canvas (and the canvas's own window
    // `canvas_container`, when it has one) once the project has clips, the
    // start page before.
    void show_start_page(bool has_clips, ::QWidget *canvas, ::QWidget *canvas_container);

    // Root and header.
    QPointer<QVBoxLayout> root_layout;
    QPointer<ui::QWidget> workspace_header;
    QPointer<QHBoxLayout> workspace_header_layout;
    QPointer<ui::QLabel> project_header_label;
    QPointer<ui::QToolButton> workspace_layout_button;
    QPointer<ui::QMenu> workspace_layout_menu;
    OrderedMap<QString, QPointer<::QAction>> workspace_layout_actions;
    QPointer<::QAction> workspace_reset_action;
    QPointer<ui::QToolButton> right_panel_toggle_button;
    QPointer<WheelSafeComboBox> right_panel_selector;
    QPointer<ui::QPushButton> toolbar_export_button;
    // Splitters and panels.
    QPointer<ui::QWidget> workspace_host;
    QPointer<QVBoxLayout> workspace_host_layout;
    QPointer<::QSplitter> preview_timeline_splitter;
    QPointer<ui::QWidget> top_workspace;
    QPointer<VisibleSplitter> main_splitter;
    QPointer<ui::QWidget> preview_panel;
    QPointer<QVBoxLayout> preview_layout;
    QPointer<ui::QWidget> preview_surface_host;
    QPointer<QStackedLayout> preview_surface_stack;
    QPointer<ui::QWidget> empty_project_widget;
    QPointer<QVBoxLayout> empty_project_layout;
    QPointer<ui::QPushButton> empty_load_video_button;
    QPointer<ui::QPushButton> empty_open_project_button;
    QPointer<ui::QGroupBox> empty_recent_projects_group;
    QPointer<QVBoxLayout> empty_recent_projects_layout;
    // Settings panel.
    QPointer<ui::QWidget> right_panel;
    QPointer<ui::QTabWidget> right_tabs;

Q_SIGNALS:
    void workspace_layout_chosen(const QString &key);
    void workspace_reset_requested();
    // Either splitter was dragged.
    void splitter_moved();
};

}  // namespace velmora
