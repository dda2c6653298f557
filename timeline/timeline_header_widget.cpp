/*
 * Draws the time ruler with its markers and playhead, and turns mouse, key and wheel input into
 * calls and signals on the timeline widget. It holds no copy of the view, markers or position:
 * they are read from the timeline at each paint or event, so a repaint is enough to follow a
 * change. Drawing and pointer input use a matching pair of time and x conversions. A left press
 * away from markers starts a scrub, moves continue it and a release ends it, with one flag
 * carrying that state. The timeline pointer is tested before use because the timeline can go away
 * first.
 */
#include "timeline/timeline_header_widget.h"

#include "core/numeric.h"
#include "timeline/timeline_ruler_ticks.h"
#include "timeline/timeline_widget.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace velmora::timeline {

namespace {

constexpr double CONTENT_RIGHT_MARGIN_PX = 10.0;
constexpr double BASE_LINE_Y = TimelineHeaderWidget::RULER_HEIGHT - 4;
constexpr double LABEL_WIDTH_PX = 92.0;
constexpr double LABEL_HEIGHT_PX = 17.0;
const QColor FALLBACK_MARKER_COLOR(QStringLiteral("#d1b85b"));
const QColor PLAYHEAD_COLOR(QStringLiteral("#df5c61"));

// Lines on whole pixels: positions are truncated, as the rows below draw them.
void vertical_line(QPainter &painter, double x, double top, double bottom) {
    const int xi = int(std::trunc(x));
    painter.drawLine(QPointF(xi, top), QPointF(xi, bottom));
}

}  // namespace

TimelineHeaderWidget::TimelineHeaderWidget(TimelineWidget *timeline, QAbstractScrollArea *scroll_area, ::QWidget *parent)
    : ui::QWidget(parent), timeline_(timeline), scroll_area_(scroll_area) {
    setFixedHeight(RULER_HEIGHT);
    // Tracking delivers moves with no button held, which is why mouseMoveEvent checks the buttons
    // itself.
    setMouseTracking(true);
    // Accepts focus by click and by Tab; without focus the marker and arrow keys would not arrive
    // here.
    setFocusPolicy(Qt::StrongFocus);
    // With this policy Qt emits customContextMenuRequested for a menu request, and the connection
    // below opens the menu.
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &::QWidget::customContextMenuRequested, this, [this](const QPoint &pos) { _show_context_menu_at(pos); });
    setToolTip(QStringLiteral(
        "クリック／ドラッグでフレーム単位に再生ヘッドを移動。左右キーで1フレーム、Shift＋左右で5フレーム。マーカーはDeleteで削除、右クリックで名前変更／削除。"));
    if (!timeline) return;
    // Shared by the three connections. update() only schedules a paint, so several signals in a
    // row can end in one repaint. Passing this as context drops the connections when the header is
    // destroyed.
    auto repaint = [this] { update(); };
    connect(timeline, &TimelineWidget::view_state_changed, this, repaint);
    connect(timeline, &TimelineWidget::playhead_repaint_requested, this, repaint);
    connect(timeline, &TimelineWidget::selected_layers_changed, this, repaint);
}

// ---- Time axis ------------------------------------------------------------

double TimelineHeaderWidget::_timeline_width() const {
    const double own = double(width());
    // When the timeline is narrower than this strip, its width sets the scale, so the ruler spans
    // the same area as the rows. The minimum of 1 covers widgets that have no width yet.
    return std::max(1.0, timeline_ ? std::min(own, double(timeline_->width())) : own);
}

// With header 128, width 1138 and bounds 0..10000, the usable width is 1000 and 2500 ms lies at x
// 378. Times outside the bounds are not limited and fall outside the content area, so drawing code
// filters them first.
double TimelineHeaderWidget::_x_for_ms(double ms) const {
    if (!timeline_) return 0.0;
    const double h = timeline_->_header_width;
    const double usable = std::max(1.0, _timeline_width() - h - CONTENT_RIGHT_MARGIN_PX);
    const auto [start, end] = timeline_->_visible_bounds();
    return h + usable * (ms - start) / std::max(1.0, end - start);
}

std::int64_t TimelineHeaderWidget::_ms_for_x(double x) const {
    if (!timeline_) return 0;
    const double h = timeline_->_header_width;
    const double usable = std::max(1.0, _timeline_width() - h - CONTENT_RIGHT_MARGIN_PX);
    const auto [start, end] = timeline_->_visible_bounds();
    // Unlike _x_for_ms this limits its input: an x over the header column gives the visible start,
    // and one past the content gives the visible end. Scrubbing beyond the strip therefore stops
    // at the edge of the view.
    const double r = std::clamp((x - h) / usable, 0.0, 1.0);
    return round_half_even_int(start + (end - start) * r);
}

std::optional<TimelineMarker> TimelineHeaderWidget::_marker_near_x(double x, double threshold_px) const {
    if (!timeline_) return std::nullopt;
    const auto [start, end] = timeline_->_visible_bounds();
    const TimelineMarker *best = nullptr;
    double best_distance = 0.0;
    // The list is in time order: a strict comparison keeps the earlier one
    // of two equally near markers.
    for (const TimelineMarker &marker : timeline_->markers) {
        const double t = double(marker.time_ms);
        // Markers out of view are left out, or a press near the edge could select one that is not
        // drawn.
        if (t < start || t > end) continue;
        // Measured in pixels, not milliseconds, so the reach of a press is the same at every zoom.
        const double distance = std::fabs(_x_for_ms(t) - x);
        if (!best || distance < best_distance) {
            best = &marker;
            best_distance = distance;
        }
    }
    if (!best || best_distance > threshold_px) return std::nullopt;
    // Returned as a copy, which stays usable if the timeline's marker list changes while a menu is
    // open.
    return *best;
}

double TimelineHeaderWidget::_label_left(double x, double header_width, double width) {
    // Centres the label on its tick and then keeps it inside the strip. With header 128 and width
    // 1138, a tick at 130 gets its label at 128 instead of 84, and one at 1128 gets 1044 instead
    // of 1082. In a very narrow strip the header limit wins.
    return std::max(header_width, std::min(x - LABEL_WIDTH_PX / 2.0, width - LABEL_WIDTH_PX - 2.0));
}

// ---- Painting ----------------------------------------------------------------

void TimelineHeaderWidget::paintEvent(QPaintEvent *event) {
    QPainter painter(this);
    // Later drawing covers earlier drawing, so the order matters: background, ticks, labels,
    // markers, and the playhead on top.
    painter.setClipRect(event->rect());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(rect(), QColor(QStringLiteral("#1a1e24")));
    if (!timeline_) return;
    const TimelineWidget &t = *timeline_;
    const double w = _timeline_width();
    const double h = t._header_width;
    const double ruler = double(RULER_HEIGHT);
    painter.fillRect(QRectF(0.0, 0.0, h - 2.0, ruler), QColor(QStringLiteral("#242930")));
    painter.fillRect(QRectF(h - 3.0, 0.0, 1.0, ruler), QColor(QStringLiteral("#3a4048")));

    const double content_width = std::max(1.0, w - h - CONTENT_RIGHT_MARGIN_PX);
    painter.setPen(QPen(QColor(QStringLiteral("#737d88")), 1.0));
    painter.drawLine(QPointF(h, BASE_LINE_Y), QPointF(h + content_width, BASE_LINE_Y));

    const auto [start, end] = t._visible_bounds();
    const double span = std::max(1.0, end - start);
    const std::int64_t major = nice_timeline_tick_ms(span, content_width);
    const std::int64_t minor = minor_timeline_tick_ms(major);
    // If this yields a result, one tick is drawn per listed frame and the millisecond steps above
    // go unused; otherwise the millisecond ticks are drawn.
    const auto frames = visible_frame_ruler(start, end, content_width, t._sequence_fps_num, t._sequence_fps_den);

    // Collected in either branch and drawn after the ticks, so tick lines never cross the text and
    // both kinds of ruler share one labelling loop.
    std::vector<std::pair<double, std::int64_t>> labels;  // (x, time) of every major tick
    if (frames) {
        for (const RulerFrame &frame : frames->frames) {
            const double x = _x_for_ms(double(frame.ms));
            double tick = 2.0;
            QColor colour(QStringLiteral("#48515b"));
            // The major step is tested first because a frame may be a multiple of both. With steps
            // 10 and 5, frame 20 gets the long tick and a label, 15 the middle tick and 13 the
            // short one.
            if (frame.index % frames->major_step == 0) {
                tick = 10.0;
                colour = QColor(QStringLiteral("#939ca6"));
                labels.emplace_back(x, frame.ms);
            } else if (frame.index % frames->minor_step == 0) {
                tick = 5.0;
                colour = QColor(QStringLiteral("#56606b"));
            }
            painter.setPen(QPen(colour, 1.0));
            // The tick height is measured up from the base line, but the line runs on down to the
            // lower edge of the strip.
            vertical_line(painter, x, BASE_LINE_Y - tick, ruler);
        }
    } else {
        for (const auto &[time, is_major] : millisecond_ticks(start, end, major, minor)) {
            const double x = _x_for_ms(double(time));
            painter.setPen(QPen(QColor(is_major ? QStringLiteral("#939ca6") : QStringLiteral("#56606b")), 1.0));
            vertical_line(painter, x, is_major ? 18.0 : 23.0, ruler);
            if (is_major) labels.emplace_back(x, time);
        }
    }
    painter.setPen(QColor(QStringLiteral("#aeb5bd")));
    for (const auto &[x, time] : labels) {
        painter.drawText(QRectF(_label_left(x, h, w), 0.0, LABEL_WIDTH_PX, LABEL_HEIGHT_PX), Qt::AlignCenter,
                         t._format_ruler_time(time));
    }

    for (const TimelineMarker &marker : t.markers) {
        const double time = double(marker.time_ms);
        if (time < start || time > end) continue;
        QColor colour(marker.color);
        // An empty or unreadable colour name would give an invalid QColor, so the marker is drawn
        // in the fallback colour.
        if (marker.color.isEmpty() || !colour.isValid()) colour = FALLBACK_MARKER_COLOR;
        // The selection is compared by id, so the highlight stays with its marker even if the time
        // changes.
        const bool selected = t._selected_marker_id == marker.marker_id;
        const double r = selected ? 6.0 : 4.0;
        painter.setPen(QPen(selected ? colour.lighter(155) : colour, selected ? 2.2 : 1.1));
        painter.setBrush(selected ? colour.lighter(125) : colour);
        const double x = _x_for_ms(time);
        vertical_line(painter, x, 13.0, ruler);
        // A downward triangle centred on the marker's line, larger and with a lower tip when
        // selected.
        const QPointF flag[3] = {QPointF(x - r, 11.0), QPointF(x + r, 11.0), QPointF(x, selected ? 20.0 : 18.0)};
        painter.drawPolygon(flag, 3);
    }

    const double position = double(t.position_ms);
    // The playhead needs tracks, a duration and a position in view. Both bounds are inclusive, so
    // it still shows at the very start and end.
    if (!t.timeline_tracks.empty() && t.duration_ms > 0 && position >= start && position <= end) {
        const double x = _x_for_ms(position);
        painter.setPen(QPen(PLAYHEAD_COLOR, 2.0));
        vertical_line(painter, x, 0.0, ruler);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PLAYHEAD_COLOR);
        const QPointF head[3] = {QPointF(x - 6.0, 0.0), QPointF(x + 6.0, 0.0), QPointF(x, 11.0)};
        painter.drawPolygon(head, 3);
    }
}

// ---- Pointer ---------------------------------------------------------------------

void TimelineHeaderWidget::repaint_both() {
    if (timeline_) timeline_->update();
    update();
}

// Callers must have checked timeline_, which is used here without a test.
void TimelineHeaderWidget::scrub_to(double x, Qt::KeyboardModifiers modifiers) {
    // The timeline snaps, aligns, shows the guide, seeks and repaints itself.
    timeline_->scrub_ruler_to_ms(_ms_for_x(x), modifiers);
    update();
}

void TimelineHeaderWidget::mousePressEvent(QMouseEvent *event) {
    // Accepted before the tests, so presses that do nothing here are not passed on to the parent
    // widget either.
    event->accept();
    if (event->button() != Qt::LeftButton || !timeline_ || timeline_->duration_ms <= 0) return;
    setFocus(Qt::MouseFocusReason);
    const double x = event->position().x();
    if (const auto marker = _marker_near_x(x, MARKER_PRESS_RADIUS_PX)) {
        // A marker press jumps to the marker and selects it for the keys;
        // it does not start a scrub that would drag the playhead off it.
        timeline_->select_marker(marker);
        Q_EMIT timeline_->mouse_seek_requested(timeline_->frame_aligned_ms(double(marker->time_ms)));
        repaint_both();
        return;
    }
    // Pressing elsewhere drops the marker selection, so a later Delete or F2 does not act on a
    // marker the user has moved away from.
    timeline_->select_marker(std::nullopt);
    // Set only on this path. After a marker press the flag stays false and mouseMoveEvent ignores
    // the drag.
    _scrubbing = true;
    scrub_to(x, event->modifiers());
}

void TimelineHeaderWidget::mouseMoveEvent(QMouseEvent *event) {
    event->accept();
    // The flag shows that the scrub began here; the button test stops it from following a pointer
    // whose button is no longer down.
    if (!_scrubbing || !event->buttons().testFlag(Qt::LeftButton)) return;
    // The timeline may have gone while the button was held.
    if (!timeline_) {
        _scrubbing = false;
        return;
    }
    scrub_to(event->position().x(), event->modifiers());
}

void TimelineHeaderWidget::mouseReleaseEvent(QMouseEvent *event) {
    event->accept();
    // After a marker press there was no scrub and nothing to finish.
    if (!_scrubbing) return;
    _scrubbing = false;
    // The snap guide belongs to the scrub and would otherwise stay visible after it, hence the
    // repaint of both widgets.
    if (timeline_) timeline_->_snap_guide_ms.reset();
    repaint_both();
}

// ---- Keys ----------------------------------------------------------------------------

void TimelineHeaderWidget::keyPressEvent(QKeyEvent *event) {
    if (!timeline_) {
        ui::QWidget::keyPressEvent(event);
        return;
    }
    TimelineWidget &t = *timeline_;
    const int key = event->key();
    // The marker keys apply only with a selection; without one, Delete, Backspace and F2 fall
    // through to the base class.
    const std::optional<TimelineMarker> marker = t.selected_marker();
    if (marker && (key == Qt::Key_Delete || key == Qt::Key_Backspace)) {
        // Only a request is emitted, with the marker attached; this widget does not edit the
        // marker list itself.
        Q_EMIT t.marker_action_requested(QStringLiteral("delete"), marker->time_ms, marker);
    } else if (marker && key == Qt::Key_F2) {
        Q_EMIT t.marker_action_requested(QStringLiteral("rename"), marker->time_ms, marker);
    } else if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const std::int64_t frames = event->modifiers().testFlag(Qt::ShiftModifier) ? 5 : 1;
        t.select_marker(std::nullopt);
        // The sign carries the direction: Shift with Left asks for -5 frames, plain Right for 1.
        Q_EMIT t.seek_requested(t.frame_step_ms(key == Qt::Key_Left ? -frames : frames));
        repaint_both();
    } else if (key == Qt::Key_Home) {
        t.select_marker(std::nullopt);
        Q_EMIT t.seek_requested(0);
    } else if (key == Qt::Key_End) {
        t.select_marker(std::nullopt);
        // The end itself, not a frame boundary: the last frame may be short.
        Q_EMIT t.seek_requested(t.duration_ms);
    } else {
        // The base class ignores keys it does not use, which lets them reach the parent, so this
        // branch returns before the accept below.
        ui::QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

// ---- Context menu ----------------------------------------------------------------------

void TimelineHeaderWidget::_show_context_menu_at(const QPoint &position) {
    if (!timeline_ || timeline_->duration_ms <= 0) return;
    setFocus(Qt::MouseFocusReason);
    // Not snapped: a marker goes where the user pointed, on its frame.
    const std::int64_t time = timeline_->frame_aligned_ms(double(_ms_for_x(double(position.x()))));
    // The time and the marker are both settled before the menu opens, so a view that moves
    // meanwhile cannot change what the chosen command acts on.
    const std::optional<TimelineMarker> nearest = _marker_near_x(double(position.x()), MARKER_MENU_RADIUS_PX);
    // With no marker in reach this clears the selection, so the highlight always matches the
    // entries offered.
    timeline_->select_marker(nearest);
    const auto chosen = run_timeline_menu(this, marker_menu_entries(nearest.has_value()), mapToGlobal(position), menu_runner);
    // The timeline is tested again because it may have been destroyed while the menu was open. A
    // dismissed menu gives no choice and changes nothing but the selection.
    if (!chosen || !timeline_) return;
    switch (chosen->command) {
    case TimelineMenuCommand::RenameMarker:
        if (nearest) Q_EMIT timeline_->marker_action_requested(QStringLiteral("rename"), nearest->time_ms, nearest);
        break;
    case TimelineMenuCommand::DeleteMarker:
        if (nearest) Q_EMIT timeline_->marker_action_requested(QStringLiteral("delete"), nearest->time_ms, nearest);
        break;
    case TimelineMenuCommand::AddMarker:
        // Adding passes no marker and uses the pointed time, whereas rename and delete pass the
        // marker's own time.
        Q_EMIT timeline_->marker_action_requested(QStringLiteral("add"), time, std::nullopt);
        break;
    default:
        break;
    }
}

// ---- Wheel --------------------------------------------------------------------------------

void TimelineHeaderWidget::wheelEvent(QWheelEvent *event) {
    // The timeline gets the first chance to use the wheel for navigation, with the pointer's x;
    // only what it declines scrolls the tracks.
    if (timeline_ && timeline_->handle_navigation_wheel(event, event->position().x())) {
        event->accept();
        return;
    }
    if (!timeline_ || !scroll_area_ || !scroll_area_->verticalScrollBar()) {
        // Ignoring the event lets the parent widget handle it.
        event->ignore();
        return;
    }
    // The pointer's y in header coordinates picks the row: with the
    // embedded ruler off, the timeline's first row starts 8 px down.
    const int distance = timeline_->_row_scroll_step_px(timeline_->_row_at(event->position().y()));
    QScrollBar *bar = scroll_area_->verticalScrollBar();
    // Positive steps lower the scroll value: from 200, one step with a row distance of 62 gives
    // 138. Fractions of a step scroll proportionally and are rounded to whole pixels.
    const std::int64_t value =
        std::int64_t(bar->value()) - round_half_even_int(TimelineWidget::_wheel_steps(event) * double(distance));
    // Limited to the bar's range while still in 64 bits, so the conversion to int cannot overflow.
    bar->setValue(int(std::clamp<std::int64_t>(value, bar->minimum(), bar->maximum())));
    event->accept();
}

}  // namespace velmora::timeline
