#pragma once
// The timeline's rows follow the project model: every announced change
// reaches the rows that show it, patched clip by clip or track by track
// when the change allows and rebuilt otherwise, whichever road made it (an
// edit, an undo or redo, a load, a relink).  A gesture the project did not
// take (a drag onto a locked row, a keyframe onto another one) leaves the
// widget's own preview in its rows: they show the model again.
//
// The follower must be connected after the clip runtimes follow the model:
// a row's copy of a clip reads what the runtime knows of its source (sound,
// waveform, still) through the host's payload options.

#include "project/project_model.h"
#include "core/host_services.h"
#include "timeline/timeline_payloads.h"

#include <QObject>
#include <QPointer>

namespace velmora::timeline {

class TimelineWidget;

// What the maker of a change asked of the views beyond the announcement.
enum class ViewRebuild {
    Patch,       // patch what the announcement names
    Redraw,      // a whole state handed over (a load, a repair): changed rows drawn anew
    Whole,       // every row and the table rebuilt (a history step over settings or many tracks)
};

// What an announced change asks of the views (a restore's options).
ViewRebuild view_rebuild_of(const ChangeSet &changes);

class TimelineRowsHost {
public:
    virtual ~TimelineRowsHost() = default;
    // How a clip's row copy is built: row heights, sound, waveform, still.
    virtual TimelinePayloadOptions payload_options() const = 0;
};

class TimelineRowsFollower : public QObject {
    Q_OBJECT
public:
    // Follows `model` for `widget` (the follower is a child of the widget);
    // the host outlives the follower.
    TimelineRowsFollower(const ProjectModel &model, TimelineWidget &widget, TimelineRowsHost &host,
                         HostServices &services);

    // Rebuilds every row from the model's state.
    void show_state();

Q_SIGNALS:
    // The rows were rebuilt or gained or lost tracks: row heights settled
    // and the target track may have lost its row.
    void rows_reshaped();
    // Clips arrived in the rows: the stills they want may be missing.
    void clips_arrived();

private:
    void follow(const ChangeSet &changes);
    // Timed as "<metric_prefix>-timeline" when a prefix is given; with the
    // model's selection (which the window's follower has just shown).
    void rebuild(const QString &metric_prefix, const QString &detail, bool with_selection = true);
    void apply(const TimelinePatch &patch, const QString &metric_prefix);

    QPointer<const ProjectModel> model_;
    QPointer<TimelineWidget> widget_;
    TimelineRowsHost &host_;
    HostServices &services_;
};

}  // namespace velmora::timeline
