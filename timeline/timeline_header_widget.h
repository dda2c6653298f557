#pragma once
// The sticky ruler above the timeline's scroll area: time or frame ticks
// with timecode labels, the markers and the playhead of the timeline it
// follows, 30 px high, so the ruler stays in view while the rows scroll.
//
// It keeps no time model of its own: it reads the timeline's view (visible
// span, header width, markers, playhead, duration, frame rate) and never
// copies it, so it cannot disagree with the rows below it.  Everything it
// does is reported through the timeline's own signals (`mouse_seek_requested`,
// `seek_requested`, `marker_action_requested`) or handed to the timeline's
// wheel navigation; only the marker selection and the snap guide are
// written into the timeline directly.  Its time axis runs over the narrower
// of its own and the timeline's width, so ticks and pointer agree with the
// clip area even when a scroll bar narrows one of them.

#include "i18n/localized_qt.h"
#include "timeline/timeline_menus.h"
#include "timeline/timeline_records.h"

#include <QPointer>

#include <cstdint>
#include <optional>

class QAbstractScrollArea;

namespace velmora::timeline {

class TimelineWidget;

class TimelineHeaderWidget : public ui::QWidget {
    Q_OBJECT
public:
    static constexpr int RULER_HEIGHT = 30;
    // A left press this close to a marker picks it; the menu reaches a bit further.
    static constexpr double MARKER_PRESS_RADIUS_PX = 10.0;
    static constexpr double MARKER_MENU_RADIUS_PX = 12.0;

    // Follows `timeline` and scrolls `scroll_area` vertically for a plain
    // wheel; either may be destroyed first.
    explicit TimelineHeaderWidget(TimelineWidget *timeline, QAbstractScrollArea *scroll_area = nullptr,
                                  ::QWidget *parent = nullptr);

    TimelineWidget *timeline() const { return timeline_; }

    // True from a left press on the ruler away from markers until the
    // button is released.
    bool scrubbing() const { return _scrubbing; }

    // max(1, min(own width, the timeline's width)).
    double _timeline_width() const;
    // The clip area's time axis over the width in use.
    double _x_for_ms(double ms) const;
    std::int64_t _ms_for_x(double x) const;
    // The visible marker nearest to x within the threshold (the earlier on
    // a tie), or none.
    std::optional<TimelineMarker> _marker_near_x(double x, double threshold_px = MARKER_PRESS_RADIUS_PX) const;
    // Left edge of a 92 px label centred on x: kept right of the header
    // column and 2 px inside the right edge where there is room.
    static double _label_left(double x, double header_width, double width);
    // The marker menu at a widget position.
    void _show_context_menu_at(const QPoint &position);

    // Runs the marker menu; the menu's modal loop when empty.
    MenuRunner menu_runner;

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Only the left button, and only while the timeline has a duration:
    // anything else leaves the playhead alone.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // One scrub step at the header's x: the pointer time snapped as the
    // modifiers ask, moved to a frame boundary, the guide shown there, one seek.
    void scrub_to(double x, Qt::KeyboardModifiers modifiers);
    void repaint_both();

    QPointer<TimelineWidget> timeline_;
    QPointer<QAbstractScrollArea> scroll_area_;
    bool _scrubbing = false;
};

}  // namespace velmora::timeline
