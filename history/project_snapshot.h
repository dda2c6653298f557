#pragma once
// The editable snapshot of a project state: what the history captures
// before and after an edit and the restore roads compare against.  The
// state itself belongs to the project folder and knows nothing of snapshots;
// this is the one place its JSON form for the history is made.

#include "core/deferred_snapshot.h"
#include "history/editable_snapshot.h"
#include "project/project_state.h"

#include <memory>

namespace velmora {

// What the snapshot builder needs of the state.
EditableSnapshotSource editable_snapshot_source(const ProjectState &state);
// A fresh editable snapshot of the state.
EditableSnapshot editable_snapshot(const ProjectState &state);
// The same, made later by whoever calls `make` (a writer thread) from a
// state nobody changes any more (see ProjectModel::shared_state), so the
// caller pays for nothing but the hand-over; `stream` offers it clip by clip
// to a writer instead.
DeferredSnapshot deferred_editable_snapshot(std::shared_ptr<const ProjectState> state);

}  // namespace velmora
