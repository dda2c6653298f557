// Timeline wheel routing: a wheel with Alt, Ctrl or Shift, or any
// horizontal wheel, navigates the timeline whenever the pointer is over its
// ruler or its tracks, whichever child would otherwise take it.  The window
// sees every wheel of the process first (it filters the application); the
// timeline scroll area routes what reaches it when that filter is absent.
#include "mainwindow/app.h"

#include "shell/wheel_routing.h"
#include "timeline/timeline_widget.h"

#include <QApplication>
#include <QCursor>
#include <QScrollArea>
#include <QWheelEvent>

#include <cmath>

namespace velmora {

Qt::KeyboardModifiers MainWindow::_native_wheel_modifiers() { return shell::native_wheel_modifiers(); }

Qt::KeyboardModifiers MainWindow::_effective_wheel_modifiers(const QWheelEvent &event) const {
    const Qt::KeyboardModifiers native = _native_modifier_source ? _native_modifier_source() : _native_wheel_modifiers();
    return event.modifiers() | QApplication::keyboardModifiers() | native;
}

std::pair<bool, double> MainWindow::_timeline_wheel_target(const QPoint &global_point) const {
    if (!timeline) return {false, 0.0};
    const QList<QPointer<::QWidget>> targets = {
        timeline_panel->timeline_header, timeline_panel->timeline_scroll ? QPointer<::QWidget>(timeline_panel->timeline_scroll->viewport()) : QPointer<::QWidget>(),
        timeline};
    const shell::WheelTarget target = shell::timeline_wheel_target(targets, timeline, global_point);
    return {target.over, target.anchor_x};
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event) {
    // Every event of the process passes here: only wheels are looked at.
    if (event->type() != QEvent::Wheel) return ui::QMainWindow::eventFilter(watched, event);
    auto *wheel = static_cast<QWheelEvent *>(event);
    const Qt::KeyboardModifiers modifiers = _effective_wheel_modifiers(*wheel);
    if (shell::is_navigation_wheel(modifiers, shell::wheel_has_horizontal_delta(*wheel))) {
        QPoint global = QPoint(int(std::lround(wheel->globalPosition().x())), int(std::lround(wheel->globalPosition().y())));
        if (global.isNull()) global = mapToGlobal(wheel->position().toPoint());
        const auto [over, anchor_x] = _timeline_wheel_target(global);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data());
        if (over && widget &&
            widget->handle_navigation_input(wheel->angleDelta().y(), wheel->pixelDelta().y(), modifiers, anchor_x,
                                            wheel->angleDelta().x(), wheel->pixelDelta().x())) {
            wheel->accept();
            return true;
        }
    }
    return ui::QMainWindow::eventFilter(watched, event);
}

bool MainWindow::_handle_native_timeline_wheel(int delta, bool horizontal) {
#ifndef Q_OS_WIN
    // Only Windows delivers native wheel messages that Qt may mangle.
    (void)delta;
    (void)horizontal;
    return false;
#else
    auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data());
    if (!widget) return false;
    const Qt::KeyboardModifiers modifiers = QApplication::keyboardModifiers() | _native_wheel_modifiers();
    if (!horizontal && !(modifiers & shell::NAVIGATION_MODIFIER_MASK)) return false;
    // The cursor now, not the point stored in the message.
    const auto [over, anchor_x] = _timeline_wheel_target(QCursor::pos());
    if (!over) return false;
    return widget->handle_navigation_input(horizontal ? 0.0 : double(delta), 0.0, modifiers, anchor_x,
                                           horizontal ? double(delta) : 0.0, 0.0);
#endif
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
