/*
 * Pushes model values into the widget through one slot, follow: the duration is compared on every
 * change, while keep ranges go over only when flagged, and markers when flagged or when the
 * duration moved.
 */
#include "timeline/timeline_project_follower.h"

#include "timeline/timeline_widget.h"

namespace velmora::timeline {

TimelineProjectFollower::TimelineProjectFollower(ProjectModel &model, TimelineWidget &widget)
    : QObject(&widget), model_(&model), widget_(&widget) {
    connect(&model, &ProjectModel::changed, this, &TimelineProjectFollower::follow);
}

// Raises the flags by hand so that ranges and markers are sent even if the duration already
// matches.
void TimelineProjectFollower::show_state() {
    ChangeSet all;
    all.settings = true;
    all.markers = true;
    all.export_queue = true;
    follow(all);
}

void TimelineProjectFollower::follow(const ChangeSet &changes) {
    if (!model_ || !widget_) return;
    const ProjectState &state = model_->state();
    // The duration first: the markers are clamped to it.
    const bool length_moved = widget_->duration_ms != state.project_duration_ms;
    if (length_moved) widget_->set_duration(state.project_duration_ms);
    // The export jobs' keep ranges drawn under the ruler.
    if (changes.export_queue) widget_->set_ranges(state.keep_ranges);
    // Markers clamped to a 5000 ms duration would stay at 5000 after it grows to 10000, so they
    // are sent again.
    if (changes.markers || length_moved) {
        QList<Json> markers;
        markers.reserve(qsizetype(state.timeline_markers.size()));
        for (const Marker &marker : state.timeline_markers) markers.append(marker.to_dict());
        widget_->set_markers(markers);
    }
}

}  // namespace velmora::timeline
