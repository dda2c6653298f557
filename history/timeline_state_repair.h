#pragma once
// The repair of the plain project state that every history restore and load
// runs after its clips are made: it never removes a clip and never touches
// source in and out points, it only makes the state one the timeline can
// show (every clip on an existing track, a positive length, fades that fit,
// dense track orders, a duration floor that covers the content).
//
// The timeline code brings its own repair with the same rules and hooks it in
// through SnapshotRestoreOptions::validate_timeline_state; this one serves
// until then and wherever no window is involved.

#include "history/project_snapshot.h"

namespace velmora {

// Repairs `state` in place:
// - every track's kind becomes "layer";
// - a clip on a missing track gets that track (a new id when it had none),
//   appended after the others; start_ms at least 0, end_ms at least
//   start_ms + 1, and its fade pairs fitted to its length;
// - track orders are renumbered 0, 1, ... in their present order (empty
//   tracks stay) and each clip's z index follows its track's position;
// - sequence_duration_floor_ms rises to the latest clip end (never falls).
void repair_timeline_state(ProjectState &state);

}  // namespace velmora
