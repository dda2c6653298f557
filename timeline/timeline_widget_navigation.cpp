// Wheel navigation of the timeline: one command that zooms at a point or
// pans the view.  The widget, its ruler header and the window's wheel
// routing all end here, so every wheel over the timeline behaves alike.  A
// plain vertical wheel scrolls the track rows instead.
#include "timeline/timeline_widget.h"

#include "core/numeric.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {
// One notch of a standard wheel is 120 angle units; fine-grained devices
// report pixels, of which 40 make one step.
constexpr double ANGLE_UNITS_PER_STEP = 120.0;
constexpr double PIXELS_PER_STEP = 40.0;
constexpr double PAN_FRACTION_PER_STEP = 0.14;
constexpr double FAST_PAN_FRACTION_PER_STEP = 0.45;
// A plain wheel step scrolls about half a row, never less than 24 px.
constexpr double ROW_SCROLL_FRACTION = 0.55;
constexpr int MIN_ROW_SCROLL_PX = 24;
}  // namespace

double TimelineWidget::_wheel_steps_from_delta(double angle_delta, double pixel_delta) {
    if (std::fabs(angle_delta) >= 1.0) return angle_delta / ANGLE_UNITS_PER_STEP;
    if (std::fabs(pixel_delta) >= 1.0) return pixel_delta / PIXELS_PER_STEP;
    return 0.0;
}

double TimelineWidget::_wheel_steps(const QWheelEvent *event) {
    if (!event) return 0.0;
    return _wheel_steps_from_delta(event->angleDelta().y(), event->pixelDelta().y());
}

bool TimelineWidget::handle_navigation_input(double angle_delta_y, double pixel_delta_y, Qt::KeyboardModifiers modifiers,
                                             double anchor_x, double angle_delta_x, double pixel_delta_x) {
    if (duration_ms <= 0) return false;
    const double vertical = _wheel_steps_from_delta(angle_delta_y, pixel_delta_y);
    const double horizontal = _wheel_steps_from_delta(angle_delta_x, pixel_delta_x);
    if (modifiers & Qt::AltModifier) {
        // Exactly one zoom step per command, whatever the size of the turn.
        const double steps = vertical != 0.0 ? vertical : horizontal;
        if (steps != 0.0) {
            const double x = std::clamp(anchor_x, _header_width, std::max(_header_width, double(width())));
            zoom_step(steps > 0.0 ? 1 : -1, double(_viewport().ms_for_x(x, false)));
        }
        return true;
    }
    if (modifiers & Qt::ControlModifier) {
        const double steps = vertical != 0.0 ? vertical : horizontal;
        const double factor = (modifiers & Qt::ShiftModifier) ? FAST_PAN_FRACTION_PER_STEP : PAN_FRACTION_PER_STEP;
        // A forward notch pans towards earlier times; a horizontal delta
        // keeps its own direction.
        if (steps != 0.0) pan_fraction(vertical != 0.0 ? -steps * factor : steps * factor);
        return true;
    }
    if (horizontal != 0.0) {
        pan_fraction(horizontal * PAN_FRACTION_PER_STEP);
        return true;
    }
    if (modifiers & Qt::ShiftModifier) {
        if (vertical != 0.0) pan_fraction(-vertical * PAN_FRACTION_PER_STEP);
        return true;
    }
    return false;
}

bool TimelineWidget::handle_navigation_wheel(QWheelEvent *event, std::optional<double> anchor_x) {
    if (!event) return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() | QApplication::keyboardModifiers();
    const double x = anchor_x ? *anchor_x : event->position().x();
    return handle_navigation_input(event->angleDelta().y(), event->pixelDelta().y(), modifiers, x,
                                   event->angleDelta().x(), event->pixelDelta().x());
}

int TimelineWidget::_row_scroll_step_px(int row) const {
    return int(std::max<std::int64_t>(MIN_ROW_SCROLL_PX,
                                      round_half_even_int(double(_track_height_for_row(row)) * ROW_SCROLL_FRACTION)));
}

void TimelineWidget::wheelEvent(QWheelEvent *event) {
    if (handle_navigation_wheel(event)) {
        event->accept();
        return;
    }
    if (duration_ms <= 0) {
        event->ignore();
        return;
    }
    // The rows scroll in the nearest ancestor that scrolls vertically: the
    // timeline's scroll area, whose viewport is the widget's parent.
    QAbstractScrollArea *area = nullptr;
    for (::QWidget *w = parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QAbstractScrollArea *>(w);
    if (!area || !area->verticalScrollBar()) {
        event->ignore();
        return;
    }
    const int distance = _row_scroll_step_px(_row_at(_pointer_pos.y()));
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(int(std::clamp<std::int64_t>(
        std::int64_t(bar->value()) - round_half_even_int(_wheel_steps(event) * double(distance)), bar->minimum(),
        bar->maximum())));
    event->accept();
}

}  // namespace velmora::timeline
