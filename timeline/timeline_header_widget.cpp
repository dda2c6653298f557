#include "timeline/timeline_header_widget.h"

#include "timeline/timeline_widget.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace velmora::timeline {

TimelineHeaderWidget::TimelineHeaderWidget(TimelineWidget *timeline, ::QWidget *parent)
    : ui::QWidget(parent), timeline_(timeline) {
    setFixedHeight(HEADER_HEIGHT_PX);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    if (!timeline) return;
    auto repaint = [this] { update(); };
    connect(timeline, &TimelineWidget::view_state_changed, this, repaint);
    connect(timeline, &TimelineWidget::playhead_repaint_requested, this, repaint);
    connect(timeline, &TimelineWidget::selected_layers_changed, this, repaint);
}

void TimelineHeaderWidget::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    painter.setClipRect(event->rect());
    painter.fillRect(rect(), QColor(20, 25, 31));
    painter.setPen(QColor(QStringLiteral("#3a444f")));
    painter.drawLine(QPointF(0.0, height() - 0.5), QPointF(width(), height() - 0.5));
    if (!timeline_) return;
    const TimelineWidget &t = *timeline_;
    const double left = t._header_width;
    const double right = left + t._viewport().usable_width();
    // The ruler shares the timeline's x mapping; only its width may differ
    // (a vertical scroll bar), which the clip area's right edge absorbs.
    painter.setPen(QColor(QStringLiteral("#aab3bc")));
    for (const auto &[x, major] : t._grid_ticks()) {
        if (x < left || x > right) continue;
        painter.drawLine(QPointF(x, height() - (major ? 10.0 : 5.0)), QPointF(x, height()));
        if (major) painter.drawText(QPointF(x + 3.0, height() - 13.0), t._format_ruler_time(t._ms_for_x(x)));
    }
    for (const TimelineMarker &marker : t.markers) {
        const double x = t._x_for_ms(double(marker.time_ms));
        if (x < left || x > right) continue;
        const bool selected = t._selected_marker_id == marker.marker_id;
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(marker.color));
        const QPointF flag[3] = {QPointF(x - 5.0, 2.0), QPointF(x + 5.0, 2.0), QPointF(x, selected ? 14.0 : 10.0)};
        painter.drawPolygon(flag, 3);
    }
    const double playhead_x = t._x_for_ms(double(t.position_ms));
    if (playhead_x >= left && playhead_x <= right) {
        painter.setPen(QPen(QColor(QStringLiteral("#ff5a5f")), 1.5));
        painter.drawLine(QPointF(playhead_x, 0.0), QPointF(playhead_x, double(height())));
    }
}

// The header's x is the timeline's x: both share the left edge and the
// header column, so the pointer maps through the timeline's own axis.
void TimelineHeaderWidget::mousePressEvent(QMouseEvent *event) {
    event->accept();
    if (event->button() != Qt::LeftButton || !timeline_ || timeline_->duration_ms <= 0) return;
    setFocus(Qt::MouseFocusReason);
    scrubbing_ = true;
    timeline_->scrub_ruler_to_x(event->position().x(), event->modifiers());
    update();
}

void TimelineHeaderWidget::mouseMoveEvent(QMouseEvent *event) {
    event->accept();
    if (!scrubbing_ || !event->buttons().testFlag(Qt::LeftButton)) return;
    // The timeline may have lost its last clip while the button was held.
    if (!timeline_) {
        scrubbing_ = false;
        return;
    }
    timeline_->scrub_ruler_to_x(event->position().x(), event->modifiers());
    update();
}

void TimelineHeaderWidget::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    if (!scrubbing_) return;
    scrubbing_ = false;
    if (timeline_) timeline_->end_ruler_scrub();
    update();
}

}  // namespace velmora::timeline
