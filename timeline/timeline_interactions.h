#pragma once
// The pointer gestures of the timeline widget, one small class each: a press
// picks one (see TimelineWidget::mousePressEvent), moves with the left
// button held go to it, and the next release of any button ends it with at
// most one signal.  During a gesture only the widget's own copies of the
// track and clip payloads change; the project model never does.

#include "timeline/clip_drag.h"
#include "timeline/timeline_requests.h"

#include <QPointF>
#include <QSet>
#include <QString>
#include <Qt>
#include <optional>
#include <vector>

namespace velmora::timeline {

class TimelineWidget;

class TimelineInteraction {
public:
    explicit TimelineInteraction(TimelineWidget &widget) : widget_(widget) {}
    virtual ~TimelineInteraction() = default;
    virtual void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) = 0;
    virtual void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) = 0;
    // True while a move should still be treated as hover (a blank press
    // before its marquee starts).
    virtual bool moves_as_hover() const { return false; }
    // A double click ends the gesture without its signal when this says so
    // (true); the gesture has then cleared its own feedback.
    virtual bool cancel_on_double_click() { return false; }

protected:
    TimelineWidget &widget_;
};

// Scrubbing on the embedded ruler: every position seeks, frame-aligned.
class RulerScrubInteraction : public TimelineInteraction {
public:
    RulerScrubInteraction(TimelineWidget &widget, const QPointF &pos, Qt::KeyboardModifiers modifiers);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    void seek(const QPointF &pos, Qt::KeyboardModifiers modifiers);
};

// Dragging a row's bottom edge: the height follows within 48..180 px.
class TrackResizeInteraction : public TimelineInteraction {
public:
    TrackResizeInteraction(TimelineWidget &widget, int row, const QPointF &pos);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    QString track_id_;
    int row_ = -1;
    double press_y_ = 0.0;
    int start_height_ = 0;
};

// Dragging a row's grip: the drop row is the nearest unlocked row.
class TrackReorderInteraction : public TimelineInteraction {
public:
    TrackReorderInteraction(TimelineWidget &widget, int row, const QPointF &pos);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    QString track_id_;
    int source_row_ = -1;
};

// Dragging an export range edge; the ranges are merged on release.
class RangeHandleInteraction : public TimelineInteraction {
public:
    RangeHandleInteraction(TimelineWidget &widget, int index, const QString &edge);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    int index_ = 0;
    QString edge_;
};

// A press on nothing: a click seeks (and clears the selection), a drag of
// 5 px or more draws a marquee that selects the clips it touches.
class BlankPressInteraction : public TimelineInteraction {
public:
    BlankPressInteraction(TimelineWidget &widget, const QPointF &pos, Qt::KeyboardModifiers modifiers);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    bool moves_as_hover() const override;

private:
    bool additive() const;
    QPointF press_;
    Qt::KeyboardModifiers press_modifiers_;
    QSet<QString> base_selection_;
};

// Moving clips (the body) or trimming them (an edge), with the selection
// as a group.  Each move recomputes the changes from the press values.
class ClipDragInteraction : public TimelineInteraction {
public:
    // Builds the group; `valid()` is false when the pressed clip is unknown.
    ClipDragInteraction(TimelineWidget &widget, int row, const ClipPtr &clip, const QString &mode, const QPointF &pos,
                        Qt::KeyboardModifiers modifiers);
    bool valid() const { return !group_.empty(); }
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    void move_body(const QPointF &pos, Qt::KeyboardModifiers modifiers);
    void trim(const QPointF &pos, Qt::KeyboardModifiers modifiers);
    bool snapping(Qt::KeyboardModifiers modifiers) const;
    QSet<QString> group_ids() const;
    const DragGroupRecord &primary() const;
    void publish(QList<ClipTimingChange> changes);

    QString layer_id_;
    QString mode_;
    std::int64_t press_ms_ = 0;
    int primary_row_ = -1;
    std::vector<DragGroupRecord> group_;
};

}  // namespace velmora::timeline
