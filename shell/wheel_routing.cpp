#include "shell/wheel_routing.h"

#include "shell/widget_kit.h"

#include <QCoreApplication>
#include <QWheelEvent>

#include <cmath>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace velmora::shell {

bool wheel_has_horizontal_delta(const QWheelEvent &event) {
    return event.angleDelta().x() != 0 || event.pixelDelta().x() != 0;
}

bool is_navigation_wheel(Qt::KeyboardModifiers modifiers, bool horizontal) {
    return horizontal || (modifiers & NAVIGATION_MODIFIER_MASK);
}

Qt::KeyboardModifiers native_wheel_modifiers() {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
#ifdef Q_OS_WIN
    // With Alt held the native menu bar may swallow the modifier flags of
    // Qt's wheel event; the asynchronous key state still sees the keys.
    const std::pair<int, Qt::KeyboardModifier> keys[] = {
        {VK_CONTROL, Qt::ControlModifier}, {VK_MENU, Qt::AltModifier}, {VK_SHIFT, Qt::ShiftModifier}};
    for (const auto &[virtual_key, modifier] : keys) {
        const SHORT state = GetAsyncKeyState(virtual_key);
        if (state & 0x8000) modifiers |= modifier;
    }
#endif
    return modifiers;
}

QRect visible_part(const QWidget &widget) {
    QRect visible = widget.rect();
    QPoint offset;  // of `widget` in the ancestor reached so far
    for (const QWidget *child = &widget; !child->isWindow() && child->parentWidget(); child = child->parentWidget()) {
        offset += child->pos();
        visible &= child->parentWidget()->rect().translated(-offset);
    }
    return visible;
}

WheelTarget timeline_wheel_target(const QList<QPointer<QWidget>> &targets, const QWidget *timeline,
                                  const QPoint &global_point) {
    if (!timeline) return {};
    for (const QPointer<QWidget> &target : targets) {
        if (!target || !target->isVisible()) continue;
        // Only the part on screen: the timeline inside its scroll area
        // reaches far above and below the viewport once the tracks are
        // scrolled, over the preview and the panels around it.
        if (!visible_part(*target).contains(target->mapFromGlobal(global_point))) continue;
        // Over the ruler too, the anchor is measured where the timeline
        // draws its times.
        return {true, double(timeline->mapFromGlobal(global_point).x())};
    }
    return {};
}

TimelineWheelRouter::TimelineWheelRouter(std::unique_ptr<WheelRoutingHost> host) : host_(std::move(host)) {}

// The native filter leaves the application as it is destroyed.
TimelineWheelRouter::~TimelineWheelRouter() = default;

Qt::KeyboardModifiers TimelineWheelRouter::effective_modifiers(const QWheelEvent &event) const {
    const Qt::KeyboardModifiers native = native_modifier_source ? native_modifier_source() : native_wheel_modifiers();
    return event.modifiers() | host_->application_modifiers() | native;
}

WheelTarget TimelineWheelRouter::target_at(const QPoint &global_point) const {
    QWidget *timeline = host_->timeline();
    if (!timeline) return {};
    return timeline_wheel_target(host_->timeline_targets(), timeline, global_point);
}

bool TimelineWheelRouter::route_application_wheel(QWheelEvent &wheel) {
    const Qt::KeyboardModifiers modifiers = effective_modifiers(wheel);
    if (!is_navigation_wheel(modifiers, wheel_has_horizontal_delta(wheel))) return false;
    QPoint global = QPoint(int(std::lround(wheel.globalPosition().x())), int(std::lround(wheel.globalPosition().y())));
    if (global.isNull()) global = host_->map_to_global(wheel.position().toPoint());
    const WheelTarget target = target_at(global);
    if (target.over && host_->timeline() &&
        host_->navigate_timeline(wheel.angleDelta().y(), wheel.pixelDelta().y(), modifiers, target.anchor_x,
                                 wheel.angleDelta().x(), wheel.pixelDelta().x())) {
        wheel.accept();
        return true;
    }
    return false;
}

bool TimelineWheelRouter::route_native_wheel(int delta, bool horizontal) {
#ifndef Q_OS_WIN
    // Only Windows delivers native wheel messages that Qt may mangle.
    (void)delta;
    (void)horizontal;
    return false;
#else
    if (!host_->timeline()) return false;
    const Qt::KeyboardModifiers modifiers = host_->application_modifiers() | native_wheel_modifiers();
    if (!horizontal && !(modifiers & NAVIGATION_MODIFIER_MASK)) return false;
    // The cursor now, not the point stored in the message.
    const WheelTarget target = target_at(host_->cursor_position());
    if (!target.over) return false;
    return host_->navigate_timeline(horizontal ? 0.0 : double(delta), 0.0, modifiers, target.anchor_x,
                                    horizontal ? double(delta) : 0.0, 0.0);
#endif
}

void TimelineWheelRouter::install_native_filter() {
#ifdef Q_OS_WIN
    // Windows delivers some wheel gestures only as native messages: a
    // native filter hands them to the timeline.  Elsewhere it stays absent.
    if (!QCoreApplication::instance()) return;
    native_filter_ = std::make_shared<WindowsTimelineWheelFilter>(
        [this](int delta, bool horizontal) { return route_native_wheel(delta, horizontal); });
    QCoreApplication::instance()->installNativeEventFilter(native_filter_.get());
#endif
}

}  // namespace velmora::shell
