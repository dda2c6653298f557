#include "shell/wheel_routing.h"

#include <QWheelEvent>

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

WheelTarget timeline_wheel_target(const QList<QPointer<QWidget>> &targets, const QWidget *timeline,
                                  const QPoint &global_point) {
    if (!timeline) return {};
    for (const QPointer<QWidget> &target : targets) {
        if (!target || !target->isVisible()) continue;
        if (!target->rect().contains(target->mapFromGlobal(global_point))) continue;
        // Over the ruler too, the anchor is measured where the timeline
        // draws its times.
        return {true, double(timeline->mapFromGlobal(global_point).x())};
    }
    return {};
}

}  // namespace velmora::shell
