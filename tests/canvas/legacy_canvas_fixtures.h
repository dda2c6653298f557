#pragma once
// Mouse input for the graphics-view canvas tests: a move with buttons and
// modifiers held, which QTest's own move cannot carry.

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace velmora::test {

inline void send_drag_move(QWidget *viewport, const QPoint &pixel, Qt::KeyboardModifiers modifiers = {},
                           Qt::MouseButtons buttons = Qt::LeftButton) {
    QMouseEvent event(QEvent::MouseMove, QPointF(pixel), QPointF(viewport->mapToGlobal(pixel)), Qt::NoButton, buttons,
                      modifiers);
    QApplication::sendEvent(viewport, &event);
}

}  // namespace velmora::test
