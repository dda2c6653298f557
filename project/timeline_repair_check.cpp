/*
 * Predicts whether the timeline repair would alter a state, without copying or changing it. The
 * constructor checks the tracks and stores their ranks, each offered clip is then tested against
 * those ranks and the repair's limits, and the final question adds the duration floor. The first
 * finding settles the answer, so later clips are skipped and the ranks may stay incomplete.
 */
#include "project/timeline_repair_check.h"

#include "core/clip_evaluation.h"
#include "core/numeric.h"

#include <algorithm>

namespace velmora {

TimelineRepairCheck::TimelineRepairCheck(const std::vector<std::pair<QString, const TrackState *>> &tracks) {
    std::vector<const TrackState *> ascending;
    ascending.reserve(tracks.size());
    for (const auto &[id, track] : tracks) {
        // An empty id counts as work because the repair never matches a clip to a track by an
        // empty id; it makes a new track instead.
        if (!track || track->kind != QStringLiteral("layer") || id != track->track_id || id.isEmpty()) {
            found_ = true;
            return;
        }
        ascending.push_back(track);
    }
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const TrackState *a, const TrackState *b) { return a->order < b->order; });
    // Equal orders are caught here too: 0, 1, 1 fails at the third track, whose rank is 2.
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        // Renumbering would move an order that is not its rank already.
        if (ascending[i]->order != std::int64_t(i)) {
            found_ = true;
            return;
        }
        ranks_.insert(ascending[i]->track_id, std::int64_t(i));
    }
}

void TimelineRepairCheck::offer(const LayerState &clip) {
    if (found_) return;
    const auto rank = ranks_.constFind(clip.track_id);
    // The same limits the repair clamps to. A clip 500..500 fails, as its end would become 501.
    // The start is tested first, so adding 1 to it cannot overflow.
    const bool clamped = clip.start_ms < 0 || clip.start_ms > TIMELINE_MAX_MS - 1 || clip.end_ms < clip.start_ms + 1 ||
                         clip.end_ms > TIMELINE_MAX_MS;
    // A track without a rank is one the repair would have to create.
    if (rank == ranks_.constEnd() || *rank != clip.z_index || clamped) {
        found_ = true;
        return;
    }
    const std::int64_t duration = std::max<std::int64_t>(1, sat_sub(clip.end_ms, clip.start_ms));
    const auto visual = _normalized_fade_pair(duration, clip.visual_fade_in_ms, clip.visual_fade_out_ms);
    const auto audio = _normalized_fade_pair(duration, clip.fade_in_ms, clip.fade_out_ms);
    if (visual != std::pair(clip.visual_fade_in_ms, clip.visual_fade_out_ms) ||
        audio != std::pair(clip.fade_in_ms, clip.fade_out_ms)) {
        found_ = true;
        return;
    }
    latest_end_ = std::max(latest_end_, clip.end_ms);
}

bool TimelineRepairCheck::needs_repair(std::int64_t duration_floor_ms) const {
    // A floor equal to the latest end needs no repair; one millisecond less does.
    return found_ || duration_floor_ms < latest_end_;
}

bool timeline_state_needs_repair(const ProjectState &state) {
    std::vector<std::pair<QString, const TrackState *>> tracks;
    tracks.reserve(std::size_t(state.tracks.size()));
    for (const auto &[id, track] : state.tracks) tracks.emplace_back(id, &track);
    TimelineRepairCheck check(tracks);
    for (const auto &[id, clip] : state.layers) check.offer(clip);
    return check.needs_repair(state.sequence_duration_floor_ms);
}

}  // namespace velmora
