#pragma once
// The timeline widget follows the project model: its duration, its markers
// and the export jobs' keep ranges are the model's, whichever road changed them (an edit, a paste
// past the end, an undo, a load, a duration recalculation).  The duration
// is taken before the markers, since the widget clamps each marker to its
// own duration: a load that handed the markers over first drew them all at
// 0:00.

#include "project/project_model.h"

#include <QObject>
#include <QPointer>

namespace velmora::timeline {

class TimelineWidget;

class TimelineProjectFollower : public QObject {
    Q_OBJECT
public:
    // Follows `model` for `widget`; both outlive nothing here (the follower
    // is a child of the widget and checks the model).
    TimelineProjectFollower(ProjectModel &model, TimelineWidget &widget);

    // Brings the widget to the model's state at once (a new widget, a model
    // made before it).
    void show_state();

private:
    void follow(const ChangeSet &changes);

    QPointer<ProjectModel> model_;
    QPointer<TimelineWidget> widget_;
};

}  // namespace velmora::timeline
