#pragma once
// The editable snapshot of a project state: what the history captures
// before and after an edit and the restore roads compare against.  The
// state itself belongs to the project folder and knows nothing of snapshots;
// this is the one place its JSON form for the history is made.

#include "core/deferred_snapshot.h"
#include "history/editable_snapshot.h"
#include "project/project_state.h"

namespace velmora {

// What the snapshot builder needs of the state.
EditableSnapshotSource editable_snapshot_source(const ProjectState &state);
// A fresh editable snapshot of the state.
EditableSnapshot editable_snapshot(const ProjectState &state);
// The same, made later by whoever calls `make` (a writer thread): the state
// is kept as given, never changed again, so only the move of its values
// costs the caller.
DeferredSnapshot deferred_editable_snapshot(ProjectState state);

}  // namespace velmora
