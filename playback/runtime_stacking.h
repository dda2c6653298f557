#pragma once
// The clips' stacking on the canvas follows the project model.  A clip's z
// is its track's rank, so a track reordered, added or removed restacks
// clips that the edit itself never named: the runtimes (which the preview's
// sync plan and still ordering read) and their canvas items take the
// model's z whichever road changed the tracks (an edit, an undo, a load).

#include "core/ordered_map.h"
#include "playback/layer_runtime.h"
#include "project/project_model.h"

#include <QObject>
#include <QStringList>

#include <memory>

namespace velmora {

using StackedRuntimes = OrderedMap<QString, std::shared_ptr<LayerRuntime>>;

// Whether `changes` may have moved any clip's z: the tracks or the clip set
// changed.
bool change_may_restack(const ChangeSet &changes);

// Gives every runtime whose clip's z in `state` differs that z, on its
// record and its canvas item; the ids restacked, in clip order.
QStringList restack_runtimes(StackedRuntimes &runtimes, const ProjectState &state);

class RuntimeStackingFollower : public QObject {
    Q_OBJECT
public:
    // Follows `model` for `runtimes`, which must outlive the follower (the
    // window holds both and parents the follower).  Connected after the
    // follower that makes and drops runtimes, so it sees the clips that stay.
    RuntimeStackingFollower(ProjectModel &model, StackedRuntimes &runtimes, QObject *parent);

private:
    void follow(const ChangeSet &changes);

    QPointer<ProjectModel> model_;
    StackedRuntimes &runtimes_;
};

}  // namespace velmora
