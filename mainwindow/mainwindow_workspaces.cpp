// The window's host of the workspace controller (shell/workspace_controller.h):
// the settings store, the window's size, geometry and painting, the start
// page, the canvas repaint and the settings pages that refresh when shown.
// The workspace rules and state live in the controller.

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"
#include "shell/workspace_controller.h"

#include <QResizeEvent>
#include <QSettings>

namespace velmora {

namespace {

class WindowWorkspaceHost final : public WorkspaceHost {
public:
    explicit WindowWorkspaceHost(MainWindow &window) : w(window) {}

    std::unique_ptr<QSettings> settings() const override { return w._ui_settings(); }
    QSize window_size() const override { return w.size(); }
    QByteArray save_window_geometry() const override { return w.saveGeometry(); }
    void restore_window_geometry(const QByteArray &geometry) override { w.restoreGeometry(geometry); }
    void set_window_updates_enabled(bool enabled) override { w.setUpdatesEnabled(enabled); }
    void update_empty_project_state() override { w._update_empty_project_state(); }
    void request_preview_update() override {
        if (!w.canvas_view) return;
        w.canvas_view->updateGeometry();
        w.canvas_view->update();
        // The Qt Quick canvas draws in its own window: it is asked for a frame.
        if (canvas::CanvasInterface *quick = w._canvas()) quick->request_presentation_update();
    }
    void settings_page_shown(const QString &key) override {
        if (key == QStringLiteral("layer") && w._layer_table_rows->is_dirty())
            QTimer::singleShot(0, &w, [window = &w] {
                if (window->_layer_table_rows->is_dirty()) window->_refresh_layer_table();  // once, however many signals asked
            });
        else if (key == QStringLiteral("text") && w._text_panel)
            w._text_panel->page_shown();
    }
    OrderedMap<QString, QPointer<InspectorSection>> inspector_sections() const override { return w.inspector_sections; }
    OrderedMap<QString, QPointer<InspectorSection>> sequence_sections() const override {
        if (!w.sequence_page) return {};
        return w.sequence_page->sequence_sections;
    }

private:
    MainWindow &w;
};

}  // namespace

void MainWindow::_create_workspace_controller() {
    workspace = new WorkspaceController(std::make_unique<WindowWorkspaceHost>(*this), layout_view, this);
}

void MainWindow::resizeEvent(QResizeEvent *event) {
    ui::QMainWindow::resizeEvent(event);
    if (workspace) workspace->responsive_timer()->start();
}

}  // namespace velmora
