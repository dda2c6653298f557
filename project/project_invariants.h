#pragma once
// The rules every sound project state keeps, and the stacking rank the
// clips' z values follow.  Every editing test runs the check after an edit,
// its undo and its redo; the timeline's track rules use the ranks.  Nothing
// here repairs a state: the timeline's validation does that.

#include "project/project_state.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace velmora {

// Latest time any clip may reach on the timeline (100 hours).  Times read
// from gesture payloads are clamped to 0..TIMELINE_MAX_MS before any
// arithmetic, so that no sum of two of them can overflow.
constexpr std::int64_t TIMELINE_MAX_MS = 100LL * 3600 * 1000;

// Rank of each track id in ascending order (0 = bottom), ties in creation order.
QHash<QString, std::int64_t> track_ranks(const ProjectState &state);

// The broken rules of a state, one text each; empty when sound: duplicate
// or mismatched ids, clips on missing tracks, z values off their track's
// rank (wrong stacking), ends not after starts, times outside
// 0..TIMELINE_MAX_MS, overlaps no edit may leave (a fade in running into the
// fade out of the same clip, two transform keyframes of a clip at one time),
// markers out of order, selections naming missing clips.
QStringList check_project_invariants(const ProjectState &state);

}  // namespace velmora
