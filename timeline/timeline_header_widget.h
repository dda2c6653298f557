#pragma once
// The sticky ruler above the timeline's scroll area: time ticks with
// timecode labels, the markers and the playhead of the timeline it follows.
//
// It reads the timeline's view (visible span, header width, markers,
// playhead) and never keeps its own copy, so it cannot disagree with the
// rows below it.  A left press seeks and a drag scrubs, through the same
// step as the timeline's own ruler (snapping, frame alignment, the snap
// guide, `mouse_seek_requested`), so the window seeks the playhead for both
// alike.  Marker hits, keys and the context menu are a seam the ruler
// gesture work fills in.

#include "i18n/localized_qt.h"

#include <QPointer>

namespace velmora::timeline {

class TimelineWidget;

class TimelineHeaderWidget : public ui::QWidget {
    Q_OBJECT
public:
    static constexpr int HEADER_HEIGHT_PX = 30;

    // Follows `timeline`, which may be destroyed first.
    explicit TimelineHeaderWidget(TimelineWidget *timeline, ::QWidget *parent = nullptr);

    TimelineWidget *timeline() const { return timeline_; }

    // True from a left press on the ruler until the button is released.
    bool scrubbing() const { return scrubbing_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Only the left button, and only while the timeline has a duration:
    // anything else leaves the playhead alone.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<TimelineWidget> timeline_;
    bool scrubbing_ = false;
};

}  // namespace velmora::timeline
