#pragma once
// Which wheel events the window hands to the timeline, and where.
//
// A wheel turned with Alt, Ctrl or Shift, or any horizontal wheel input,
// navigates the timeline whenever the pointer is over the ruler, the track
// view or the timeline itself; a plain vertical wheel is left to scroll the
// tracks.  These rules are plain functions so the tests need no window.
//
// TimelineWheelRouter applies them for the main window: the window's
// application-wide event filter hands it every wheel, and on Windows its
// native filter hands it the wheel messages Qt may mangle.  It asks its host
// for the timeline's widgets and hands the navigation to the timeline
// through the host; it never scrolls anything itself.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <Qt>

#include <functional>
#include <memory>

class QAbstractNativeEventFilter;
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

// The part of a widget its ancestors leave on screen, in its own
// coordinates: its rectangle clipped by each parent up to its window.
QRect visible_part(const QWidget &widget);

// Where a global point falls: over the visible part of one of the targets
// (tried in order; a target counts only when it exists and is visible), with
// the x of the point in the timeline widget's coordinates.
struct WheelTarget {
    bool over = false;
    double anchor_x = 0.0;
};
WheelTarget timeline_wheel_target(const QList<QPointer<QWidget>> &targets, const QWidget *timeline,
                                  const QPoint &global_point);

class WheelRoutingHost {
public:
    virtual ~WheelRoutingHost() = default;
    // The timeline widget, or none before it exists.
    virtual QWidget *timeline() const = 0;
    // The places a navigation wheel is taken over, tried in order: the
    // ruler, the tracks' viewport, the timeline.
    virtual QList<QPointer<QWidget>> timeline_targets() const = 0;
    // The timeline's navigation input (vertical and horizontal angle and
    // pixel deltas, anchored at x in the timeline); true when it took it.
    virtual bool navigate_timeline(double angle_y, double pixel_y, Qt::KeyboardModifiers modifiers, double anchor_x,
                                   double angle_x, double pixel_x) = 0;
    // A point of the window in global coordinates.
    virtual QPoint map_to_global(const QPoint &window_point) const = 0;
    // The application's keyboard modifiers now.
    virtual Qt::KeyboardModifiers application_modifiers() const = 0;
    // The mouse cursor's global position now.
    virtual QPoint cursor_position() const = 0;
};

class TimelineWheelRouter {
public:
    explicit TimelineWheelRouter(std::unique_ptr<WheelRoutingHost> host);
    ~TimelineWheelRouter();

    // Test seam: the modifiers the asynchronous key state would add
    // (native_wheel_modifiers without it).
    std::function<Qt::KeyboardModifiers()> native_modifier_source;

    // The event's, the application's and the native modifiers together.
    Qt::KeyboardModifiers effective_modifiers(const QWheelEvent &event) const;
    // Where a global point falls; never over anything without a timeline.
    WheelTarget target_at(const QPoint &global_point) const;
    // A wheel the application filter saw: true when the timeline took it
    // (the event is then accepted).
    bool route_application_wheel(QWheelEvent &wheel);
    // A native wheel message (Windows): the wheel delta and whether it is
    // horizontal; true when the timeline took it.  Always false elsewhere.
    bool route_native_wheel(int delta, bool horizontal);

    // The application filter is installed (the window is the filter).
    bool global_filter_installed = false;
    // Windows only: installs the native filter on the application.
    void install_native_filter();
    QAbstractNativeEventFilter *native_filter() const { return native_filter_.get(); }

private:
    std::unique_ptr<WheelRoutingHost> host_;
    std::shared_ptr<QAbstractNativeEventFilter> native_filter_;
};

}  // namespace velmora::shell
