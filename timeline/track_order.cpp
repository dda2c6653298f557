/*
 * Trades a track's order value with the track displayed next to it, then lets sync_track_z_indices
 * bring the clips in line. Each refusal returns before the first write to the state, so new checks
 * belong above the renumbering.
 */
#include "timeline/track_order.h"

#include "timeline/track_editing.h"

#include <utility>

namespace velmora::timeline {

TrackSwapResult swap_track_with_neighbour(ProjectState &state, const QString &track_id, int direction) {
    TrackSwapResult result;
    if ((direction != -1 && direction != 1) || !state.tracks.contains(track_id)) return result;
    // Top row first, as the timeline shows them.
    std::vector<QString> display;
    for (const TrackState *track : ordered_tracks(state)) display.push_back(track->track_id);
    // The search has no bound: it relies on the contains test above and on ordered_tracks listing
    // that track.
    int row = 0;
    while (display[std::size_t(row)] != track_id) ++row;
    const int other_row = row + direction;
    // Tested before the edge, so a locked top track moved up reports Locked, not AtEnd.
    if (track_is_locked(state, track_id)) {
        result.outcome = TrackSwapOutcome::Locked;
        return result;
    }
    if (other_row < 0 || other_row >= int(display.size())) {
        result.outcome = TrackSwapOutcome::AtEnd;
        return result;
    }
    // Set before the lock test so that a refusal caused by the neighbour names it.
    result.neighbour_id = display[std::size_t(other_row)];
    if (track_is_locked(state, result.neighbour_id)) {
        result.outcome = TrackSwapOutcome::Locked;
        return result;
    }
    TrackState *track = state.tracks.find(track_id);
    TrackState *neighbour = state.tracks.find(result.neighbour_id);
    if (track->order == neighbour->order) {
        // Equal values are ordered by creation, which a swap of values
        // cannot change: number the rows from the bottom first.
        const std::int64_t count = std::int64_t(display.size());
        // Orders 5, 5, 2 from the top become 2, 1, 0; swapping the first two rows then gives 1, 2,
        // 0.
        for (std::int64_t i = 0; i < count; ++i) state.tracks.find(display[std::size_t(i)])->order = count - 1 - i;
    }
    std::swap(track->order, neighbour->order);
    sync_track_z_indices(state);
    result.outcome = TrackSwapOutcome::Swapped;
    return result;
}

}  // namespace velmora::timeline
