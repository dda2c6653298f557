#pragma once
// Moving one track a row up or down the stacking order, by swapping it with
// its neighbour.  Plain state in, plain state out: the window's glue
// refreshes the views and records the history step.

#include "project/project_state.h"

#include <QString>

namespace velmora::timeline {

// The history label of a swap started from the timeline.
inline const QString TRACK_ORDER_SWAP_LABEL = QStringLiteral("タイムライン上でレイヤー順を変更");

enum class TrackSwapOutcome {
    Missing,  // no such track, or a direction other than -1 / +1
    AtEnd,    // no neighbour on that side: nothing happens
    Locked,   // the track or its neighbour is locked: refused
    Swapped,
};

struct TrackSwapResult {
    TrackSwapOutcome outcome = TrackSwapOutcome::Missing;
    QString neighbour_id;  // the track it traded places with (also when locked)
};

// Swaps `track_id` with the track displayed one row above it (direction -1)
// or below it (+1).  Tracks sharing an order value are first given distinct
// values that keep their displayed order, so the swap is always visible.
// Clip z values follow the new order.  Anything but Swapped leaves the state
// untouched.
TrackSwapResult swap_track_with_neighbour(ProjectState &state, const QString &track_id, int direction);

}  // namespace velmora::timeline
