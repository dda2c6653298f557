#pragma once
// Which wheel events the window hands to the timeline, and where.
//
// A wheel turned with Alt, Ctrl or Shift, or any horizontal wheel input,
// navigates the timeline whenever the pointer is over the ruler, the track
// view or the timeline itself; a plain vertical wheel is left to scroll the
// tracks.  These rules are plain functions so the tests need no window.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <Qt>

class QWheelEvent;

namespace velmora::shell {

// The modifiers that make a wheel a navigation command.
constexpr Qt::KeyboardModifiers NAVIGATION_MODIFIER_MASK =
    Qt::KeyboardModifiers(Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);

// The event's horizontal angle or pixel delta is not 0.
bool wheel_has_horizontal_delta(const QWheelEvent &event);
// A navigation candidate: a modifier of the mask, or a horizontal delta.
bool is_navigation_wheel(Qt::KeyboardModifiers modifiers, bool horizontal);

// Modifiers read from the operating system's asynchronous key state (Windows
// only; no modifier elsewhere).  A failing query ends the gathering.
Qt::KeyboardModifiers native_wheel_modifiers();

// Where a global point falls: over one of the targets (tried in order; a
// target counts only when it exists and is visible), with the x of the point
// in the timeline widget's coordinates.
struct WheelTarget {
    bool over = false;
    double anchor_x = 0.0;
};
WheelTarget timeline_wheel_target(const QList<QPointer<QWidget>> &targets, const QWidget *timeline,
                                  const QPoint &global_point);

}  // namespace velmora::shell
