#pragma once
// The sticky ruler above the timeline's scroll area: time ticks with
// timecode labels, the markers and the playhead of the timeline it follows.
//
// It reads the timeline's view (visible span, header width, markers,
// playhead) and never keeps its own copy, so it cannot disagree with the
// rows below it.  Seeking, scrubbing and the marker commands are a seam the
// ruler gesture work fills in.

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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<TimelineWidget> timeline_;
};

}  // namespace velmora::timeline
