// The timeline navigator (see navigation_slider.h).

#include "shell/navigation_slider.h"

#include "core/numeric.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora {

namespace navigator {

namespace {
// Views of 8 % of the timeline or more are drawn to scale.
constexpr double TO_SCALE_RATIO = 0.08;
// Floor for the drawn handle, so that a very small span still leaves something to grab.
constexpr double MIN_HANDLE_PX = 7.0;
// Limits how far an edge drag can zoom in: on a one-hour timeline of 3600000 ms the smallest span
// is about 220 ms.
constexpr double MAX_ZOOM = 16384.0;
}  // namespace

double visual_handle_width(double width_px, double duration_ms, double span_ms) {
    const double w = std::max(1.0, width_px);
    // An empty timeline, or a span that covers all of it, fills the whole width. This also keeps a
    // zero duration out of the division below.
    if (duration_ms <= 0.0 || span_ms >= duration_ms) return w;
    // The lower bound keeps a negative span from reaching pow, where a negative base would give
    // NaN.
    const double r = std::clamp(span_ms / duration_ms, 1e-9, 1.0);
    const double v = r >= TO_SCALE_RATIO ? r : TO_SCALE_RATIO * std::pow(r / TO_SCALE_RATIO, 0.25);
    return std::max(MIN_HANDLE_PX, std::min(w, w * v));
}

// Undoes the fourth root with a fourth power, so any change to one law must be made in the other.
// With width_px 1002 the usable width is 1000, a 40 px handle is a share of 0.04, and 0.08 * 0.5^4
// gives 0.005, or 3000 ms of a 600000 ms timeline.
std::int64_t span_for_visual_handle_width(double width_px, double duration_ms, double handle_width_px) {
    const double available = std::max(1.0, width_px - 2.0);
    const double u = std::clamp(handle_width_px / available, 0.0, 1.0);
    double r = 0.0;
    if (u >= TO_SCALE_RATIO)
        r = u;
    else if (u > 0.0)
        r = TO_SCALE_RATIO * std::pow(u / TO_SCALE_RATIO, 4.0);
    // The floor is never below 1 ms, so even an empty timeline yields a span of 1 and not 0.
    const double minimum_span = duration_ms > 0.0 ? std::max(1.0, duration_ms / MAX_ZOOM) : 1.0;
    return round_half_even_int(std::max(minimum_span, std::min(duration_ms, duration_ms * r)));
}

// Keeps a margin of 1 px at each side and spreads the slider range over the travel that the handle
// leaves free. With 800 px of travel, value 500000 puts the left edge at 401.
QRectF handle_rect(double width_px, double height_px, double duration_ms, double span_ms, int value) {
    const double available = std::max(1.0, width_px - 2.0);
    const double h = std::min(available, visual_handle_width(width_px, duration_ms, span_ms));
    const double travel = std::max(0.0, available - h);
    const double left = 1.0 + travel * value / double(TimelineNavigationSlider::NORMALIZED_MAX);
    return QRectF(left, 2.0, h, std::max(4.0, height_px - 4.0));
}

// The value is a share of the largest possible start, not of the duration, so the maximum means
// that the view touches the end. For a duration of 10000, a span of 2000 and a start of 2000, the
// largest start is 8000 and the value 250000.
int value_for_view(double duration_ms, double start_ms, double span_ms) {
    const double duration = std::max(0.0, duration_ms);
    const double span = std::clamp(span_ms, 0.0, duration);
    const double max_start = std::max(0.0, duration - span);
    // With the whole timeline in view there is nowhere to pan, and the division below would be by
    // zero.
    if (max_start <= 0.0) return 0;
    const double start = std::clamp(start_ms, 0.0, max_start);
    const auto value = round_half_even_int(double(TimelineNavigationSlider::NORMALIZED_MAX) * start / max_start);
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, TimelineNavigationSlider::NORMALIZED_MAX));
}

}  // namespace navigator

TimelineNavigationSlider::TimelineNavigationSlider(::QWidget *parent) : ui::QSlider(Qt::Horizontal, parent) {
    setRange(0, NORMALIZED_MAX);
    // Without focus the slider receives no key presses, so clicking it leaves the keyboard with
    // the widget that had it.
    setFocusPolicy(Qt::NoFocus);
    // Needed for the edge cursor in mouseMoveEvent: otherwise Qt sends move events only while a
    // button is held.
    setMouseTracking(true);
    setToolTip(QStringLiteral("中央をドラッグ：表示位置を移動／両端をドラッグ：再生ヘッド中心で拡大縮小／ホイール：段階ズーム"));
}

void TimelineNavigationSlider::set_timeline_view(double duration_ms, double start_ms, double span_ms) {
    const double duration = std::max(0.0, duration_ms);
    const double span = std::clamp(span_ms, 0.0, duration);
    const double max_start = std::max(0.0, duration - span);
    const double start = std::clamp(start_ms, 0.0, max_start);
    const int value = navigator::value_for_view(duration, start, span);
    // The value is compared as well, because a pan drag moves it without touching the stored
    // times. A view equal to the stored one must still be able to put the handle back.
    if (std::abs(_duration_ms - duration) <= 0.5 && std::abs(_span_ms - span) <= 0.5 &&
        std::abs(_start_ms - start) <= 0.5 && this->value() == value)
        return;
    _duration_ms = duration;
    _span_ms = span;
    _start_ms = start;
    // The earlier blocking state is restored afterwards, so a caller that had already blocked
    // signals keeps them blocked.
    const bool blocked = blockSignals(true);
    setValue(value);
    blockSignals(blocked);
    // A new span can change the handle's width while the value stays the same, so the repaint is
    // requested explicitly.
    update();
}

// Reverses value_for_view using the stored duration and span: with a largest start of 8000 ms,
// value 250000 gives 2000.
std::int64_t TimelineNavigationSlider::view_start_ms(std::optional<int> value) const {
    const double max_start = std::max(0.0, _duration_ms - _span_ms);
    if (max_start <= 0.0) return 0;
    return round_half_even_int(max_start * value.value_or(this->value()) / double(NORMALIZED_MAX));
}

double TimelineNavigationSlider::_visual_handle_width() const {
    return navigator::visual_handle_width(width(), _duration_ms, _span_ms);
}

std::int64_t TimelineNavigationSlider::_span_for_visual_handle_width(double handle_width_px) const {
    return navigator::span_for_visual_handle_width(width(), _duration_ms, handle_width_px);
}

// Worked out from the current size and value, whereas _handle_rect keeps the rectangle of the last
// paint or press.
QRectF TimelineNavigationSlider::_resolved_handle_rect() const {
    return navigator::handle_rect(width(), height(), _duration_ms, _span_ms, value());
}

// The grab zone is a third of the handle, held between 4 and 8 px, and reaches to both sides of
// the edge. A 15 px handle gets 5 px. On a 7 px handle the two zones overlap in the middle, and
// there the left edge wins because it is tested first.
QString TimelineNavigationSlider::_resize_edge_at(double x) const {
    const QRectF rect = _resolved_handle_rect();
    const double threshold = std::min(8.0, std::max(4.0, rect.width() / 3.0));
    if (std::abs(x - rect.left()) <= threshold) return QStringLiteral("left");
    if (std::abs(x - rect.right()) <= threshold) return QStringLiteral("right");
    return {};
}

// Reverses the placement in handle_rect, including its 1 px margin. Signals are not blocked here,
// unlike in set_timeline_view, so a pan is announced through the slider's value change.
void TimelineNavigationSlider::_set_from_handle_left(double left) {
    const double available = std::max(1.0, width() - 2.0);
    const double h = std::min(available, _visual_handle_width());
    const double travel = std::max(0.0, available - h);
    if (travel <= 0.0) {
        setValue(0);
        return;
    }
    const double fraction = std::clamp((left - 1.0) / travel, 0.0, 1.0);
    setValue(static_cast<int>(round_half_even_int(NORMALIZED_MAX * fraction)));
}

void TimelineNavigationSlider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double w = width();
    const double h = height();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(QStringLiteral("#171a1e")));
    painter.drawRoundedRect(QRectF(1, 3, std::max(1.0, w - 2), std::max(3.0, h - 6)), 3, 3);
    // Stored so that painted_handle_rect can report what was drawn.
    _handle_rect = _resolved_handle_rect();
    const bool enabled = isEnabled();
    painter.setBrush(QColor(enabled ? QStringLiteral("#5b6570") : QStringLiteral("#343a41")));
    painter.drawRoundedRect(_handle_rect, 3, 3);
    if (enabled && underMouse()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(QStringLiteral("#7d8792")), 1.0));
        painter.drawRoundedRect(_handle_rect.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    }
    // The grip lines sit 4 px inside each edge, so from 16 px on they are at least 8 px apart;
    // narrower handles go without them.
    if (enabled && _handle_rect.width() >= 16.0) {
        painter.setPen(QPen(QColor(QStringLiteral("#a8b1ba")), 1.0));
        const double top = _handle_rect.top() + 3;
        const double bottom = _handle_rect.bottom() - 3;
        painter.drawLine(QPointF(_handle_rect.left() + 4, top), QPointF(_handle_rect.left() + 4, bottom));
        painter.drawLine(QPointF(_handle_rect.right() - 4, top), QPointF(_handle_rect.right() - 4, bottom));
    }
}

void TimelineNavigationSlider::wheelEvent(QWheelEvent *event) {
    int delta = event->angleDelta().y();
    // Falls back to the horizontal axis, so a sideways wheel zooms too. Only the sign is used,
    // which makes one event one step whatever its size.
    if (delta == 0) delta = event->angleDelta().x();
    if (delta == 0 || !isEnabled()) {
        event->ignore();
        return;
    }
    Q_EMIT zoom_step_requested(delta > 0 ? 1 : -1);
    event->accept();
}

void TimelineNavigationSlider::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        event->ignore();
        return;
    }
    const double x = event->position().x();
    _handle_rect = _resolved_handle_rect();
    // The edge is tested before the body, because the edge zones reach into the handle and would
    // otherwise start a pan.
    _resize_edge = _resize_edge_at(x);
    // Frozen for the whole drag: the view may be updated while the edge moves, and measuring from
    // a moving rectangle would shift the anchor.
    _resize_origin_rect = _handle_rect;
    _dragging = true;
    if (!_resize_edge.isEmpty()) {
        _drag_offset = 0.0;
    } else if (x >= _handle_rect.left() && x <= _handle_rect.right()) {
        // Remembers where the handle was grabbed, so that this point stays under the pointer while
        // panning.
        _drag_offset = x - _handle_rect.left();
    } else {
        // A press beside the handle centres it under the pointer at once.
        _drag_offset = _handle_rect.width() / 2.0;
        _set_from_handle_left(x - _drag_offset);
    }
    event->accept();
}

void TimelineNavigationSlider::mouseMoveEvent(QMouseEvent *event) {
    const double x = event->position().x();
    if (_dragging) {
        if (!_resize_edge.isEmpty()) {
            // The width is measured from the edge opposite the dragged one. With the right edge at
            // 300 on press, dragging the left edge to 250 asks for 50 px.
            double wanted = _resize_edge == QStringLiteral("left") ? _resize_origin_rect.right() - x
                                                                   : x - _resize_origin_rect.left();
            wanted = std::clamp(wanted, 7.0, std::max(1.0, width() - 2.0));
            Q_EMIT zoom_span_requested(static_cast<int>(_span_for_visual_handle_width(wanted)));
        } else {
            _set_from_handle_left(x - _drag_offset);
        }
        event->accept();
        return;
    }
    if (isEnabled() && !_resize_edge_at(x).isEmpty())
        setCursor(Qt::SizeHorCursor);
    else
        setCursor(Qt::ArrowCursor);
    ui::QSlider::mouseMoveEvent(event);
}

void TimelineNavigationSlider::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton) {
        _dragging = false;
        _resize_edge.clear();
        event->accept();
        return;
    }
    ui::QSlider::mouseReleaseEvent(event);
}

}  // namespace velmora
