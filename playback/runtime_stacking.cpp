/*
 * A project change that may move z leads to one pass over the runtimes, which compares each
 * recorded z with the clip's and writes the differing ones to the record and to the canvas item,
 * if there is one.
 */
#include "playback/runtime_stacking.h"

namespace velmora {

bool change_may_restack(const ChangeSet &changes) {
    return changes.structure || !changes.changed_tracks.isEmpty() || !changes.added_tracks.isEmpty() ||
           !changes.removed_tracks.isEmpty();
}

QStringList restack_runtimes(StackedRuntimes &runtimes, const ProjectState &state) {
    QStringList restacked;
    for (const auto &[id, runtime] : runtimes) {
        if (!runtime) continue;
        const LayerState *clip = state.layers.find(id);
        // A runtime whose clip is not in the state keeps its z and is not reported.
        if (!clip || clip->z_index == runtime->state.z_index) continue;
        runtime->state.z_index = clip->z_index;
        if (runtime->item) runtime->item->setZValue(double(clip->z_index));
        restacked.append(id);
    }
    return restacked;
}

RuntimeStackingFollower::RuntimeStackingFollower(ProjectModel &model, StackedRuntimes &runtimes, QObject *parent)
    : QObject(parent), model_(&model), runtimes_(runtimes) {
    connect(&model, &ProjectModel::changed, this, &RuntimeStackingFollower::follow);
}

void RuntimeStackingFollower::follow(const ChangeSet &changes) {
    // The guarded pointer reads null once the model is destroyed.
    if (!model_ || !change_may_restack(changes)) return;
    restack_runtimes(runtimes_, model_->state());
}

}  // namespace velmora
