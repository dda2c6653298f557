// Timeline wheel routing: the window's host of the router
// (shell/wheel_routing.h), which decides which wheels navigate the timeline.
// The window sees every wheel of the process first (it filters the
// application) and forwards it; the timeline scroll area routes what reaches
// it when that filter is absent.
#include "mainwindow/app.h"

#include "shell/wheel_routing.h"
#include "timeline/timeline_widget.h"

#include <QApplication>
#include <QCursor>
#include <QScrollArea>
#include <QWheelEvent>

namespace velmora {

namespace {

class WindowWheelRoutingHost final : public shell::WheelRoutingHost {
public:
    explicit WindowWheelRoutingHost(MainWindow &window) : w(window) {}

    QWidget *timeline() const override { return w.timeline; }
    QList<QPointer<QWidget>> timeline_targets() const override {
        return {w.timeline_panel->timeline_header,
                w.timeline_panel->timeline_scroll ? QPointer<::QWidget>(w.timeline_panel->timeline_scroll->viewport())
                                                  : QPointer<::QWidget>(),
                w.timeline};
    }
    bool navigate_timeline(double angle_y, double pixel_y, Qt::KeyboardModifiers modifiers, double anchor_x,
                           double angle_x, double pixel_x) override {
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        return widget && widget->handle_navigation_input(angle_y, pixel_y, modifiers, anchor_x, angle_x, pixel_x);
    }
    QPoint map_to_global(const QPoint &window_point) const override { return w.mapToGlobal(window_point); }
    Qt::KeyboardModifiers application_modifiers() const override { return QApplication::keyboardModifiers(); }
    QPoint cursor_position() const override { return QCursor::pos(); }

private:
    MainWindow &w;
};

}  // namespace

void MainWindow::_create_wheel_router() {
    wheel_router = std::make_unique<shell::TimelineWheelRouter>(std::make_unique<WindowWheelRoutingHost>(*this));
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    // Every event of the process passes here: only wheels are looked at.
    if (event->type() == QEvent::Wheel && wheel_router &&
        wheel_router->route_application_wheel(*static_cast<QWheelEvent *>(event)))
        return true;
    return ui::QMainWindow::eventFilter(watched, event);
}

bool MainWindow::_handle_native_timeline_wheel(int delta, bool horizontal) {
    return wheel_router && wheel_router->route_native_wheel(delta, horizontal);
}

// The scroll area's own route: the event's and the application's
// modifiers only; a plain vertical wheel scrolls the tracks.
void MainWindow::_install_timeline_scroll_wheel_route() {
    if (!timeline_panel->timeline_scroll) return;
    timeline_panel->timeline_scroll->navigation_wheel_router = [this](QWheelEvent *event) {
        auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data());
        if (!widget || !event) return false;
        const Qt::KeyboardModifiers modifiers = event->modifiers() | QApplication::keyboardModifiers();
        if (!shell::is_navigation_wheel(modifiers, shell::wheel_has_horizontal_delta(*event))) return false;
        // The timeline fills the viewport's width, so the event's x is the
        // timeline's x.
        return widget->handle_navigation_wheel(event, event->position().x());
    };
}

}  // namespace velmora
