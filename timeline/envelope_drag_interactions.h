#pragma once
// The drags on a clip's curves: a fade handle, the volume line, a volume
// keyframe, the opacity line and an opacity keyframe.  A press that hits one
// of them (TimelineWidget::_press_envelope_gesture) starts the matching
// gesture; each move writes provisional values into the widget's own clip
// records, recomputed from the values at press, and shows the value badge;
// the release sends one request, which the editing side applies as one step
// and answers with fresh track data.

#include "timeline/envelope_drags.h"
#include "timeline/timeline_interactions.h"
#include "timeline/timeline_records.h"

#include <QPointF>
#include <QString>
#include <vector>

namespace velmora::timeline {

// One clip of a fade, volume or opacity group with its values at press.
struct EnvelopeGroupClip {
    QString layer_id;
    int row = -1;
    ClipPtr clip;
    std::int64_t clip_start = 0;
    std::int64_t clip_end = 0;
    std::int64_t fade_in_ms = 0;
    std::int64_t fade_out_ms = 0;
    double volume = 1.0;
    std::vector<VolumeKeyframe> audio_keyframes;
    double opacity = 1.0;
    std::vector<OpacityKeyframe> opacity_keyframes;
};

// Dragging a fade handle: every clip of the group takes the requested
// length, cut to its own room.
class FadeDragInteraction : public TimelineInteraction {
public:
    FadeDragInteraction(TimelineWidget &widget, int row, const ClipPtr &clip, FadeEdge edge, FadeChannel channel,
                        Qt::KeyboardModifiers modifiers);
    bool valid() const { return !group_.empty(); }
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    void show_badge(std::int64_t length_ms, int clip_count);
    const EnvelopeGroupClip &pressed() const { return group_.front(); }

    FadeEdge edge_;
    FadeChannel channel_;
    std::vector<EnvelopeGroupClip> group_;  // the pressed clip first
    ClipFadeRequest request_;
};

// Dragging the volume or the opacity line: the whole group shifts by the
// same level (decibels for volume, additive for opacity).
class LevelLineDragInteraction : public TimelineInteraction {
public:
    enum class Kind { Volume, Opacity };
    LevelLineDragInteraction(TimelineWidget &widget, Kind kind, int row, const ClipPtr &clip, std::int64_t time_ms,
                             double value, const QPointF &pos, Qt::KeyboardModifiers modifiers);
    bool valid() const { return !group_.empty(); }
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;

private:
    void show_badge(double x, int clip_count);
    const EnvelopeGroupClip &pressed() const { return group_.front(); }

    Kind kind_;
    std::int64_t press_time_ = 0;
    double press_value_ = 0.0;  // dB for volume, opacity for opacity
    std::vector<EnvelopeGroupClip> group_;  // the pressed clip first
    ClipVolumeRequest volume_request_;
    ClipOpacityRequest opacity_request_;
};

// Dragging a volume or an opacity keyframe of one clip, in time and value;
// after 4 px the drag keeps to the direction it took.
class KeyframeDragInteraction : public TimelineInteraction {
public:
    enum class Kind { Volume, Opacity };
    KeyframeDragInteraction(TimelineWidget &widget, Kind kind, int row, const ClipPtr &clip, std::int64_t time_ms,
                            const QPointF &pos, Qt::KeyboardModifiers modifiers);
    void move(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    void release(const QPointF &pos, Qt::KeyboardModifiers modifiers) override;
    bool cancel_on_double_click() override;

private:
    std::int64_t dragged_time(const QPointF &pos, Qt::KeyboardModifiers modifiers);
    void apply_volume(std::int64_t time_ms, const QPointF &pos);
    void apply_opacity(std::int64_t time_ms, const QPointF &pos);
    void show_badge();
    void mirror_state();
    void end();

    Kind kind_;
    QString layer_id_;
    int row_ = -1;
    ClipPtr clip_;
    std::int64_t old_time_ = 0;
    std::int64_t new_time_ = 0;
    double old_value_ = 0.0;
    double new_value_ = 0.0;
    QPointF press_;
    DragAxis axis_ = DragAxis::Free;
    std::int64_t clip_start_ = 0;
    std::int64_t clip_end_ = 0;
    // The opacity keyframe's lists at press, put back when a double click
    // drops the drag.
    std::vector<std::int64_t> press_keyframes_;
    std::vector<OpacityKeyframe> press_opacity_keyframes_;
};

}  // namespace velmora::timeline
