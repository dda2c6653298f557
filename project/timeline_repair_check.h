#pragma once
// Whether the timeline repair (validate_timeline_state, track_rules.h) would
// change anything, found by reading the clips where they are: a save of a
// sound project then neither copies every clip nor hands them all back
// through the model.

#include "project/project_invariants.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora {

// It may answer yes for a state the repair would leave as it is (a track
// filed under another id than its own), never no for one it would change.
// Tracks are given in creation order; each clip is offered once.
class TimelineRepairCheck {
public:
    explicit TimelineRepairCheck(const std::vector<std::pair<QString, const TrackState *>> &tracks);
    void offer(const LayerState &clip);
    // After the last clip: whether the repair has work, given the
    // sequence's duration floor.
    bool needs_repair(std::int64_t duration_floor_ms) const;

private:
    QHash<QString, std::int64_t> ranks_;
    std::int64_t latest_end_ = 0;
    bool found_ = false;
};

// The same check over a plain state.
bool timeline_state_needs_repair(const ProjectState &state);

}  // namespace velmora
