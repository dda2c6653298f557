/*
 * Repairs a project state in passes whose order matters. Clips first get an existing track and
 * valid times, which may add tracks; then all tracks are sorted and renumbered; only then can z
 * indexes be read from the final positions.
 */
#include "history/timeline_state_repair.h"

#include "core/clip_evaluation.h"

#include <algorithm>
#include <map>
#include <vector>

namespace velmora {

void repair_timeline_state(ProjectState &state) {
    for (auto &[id, track] : state.tracks) track.kind = QStringLiteral("layer");

    std::int64_t content_end = 0;
    for (auto &[id, clip] : state.layers) {
        if (clip.track_id.isEmpty() || !state.tracks.contains(clip.track_id)) {
            TrackState track;
            track.track_id = clip.track_id.isEmpty() ? QStringLiteral("track_") + new_marker_id() : clip.track_id;
            track.name = QStringLiteral("L%1").arg(state.tracks.size() + 1);
            track.kind = QStringLiteral("layer");
            // Starting from -1 gives the first track of an empty project order 0; with orders 0
            // and 5 present the new one gets 6.
            std::int64_t last = -1;
            for (const auto &[other_id, other] : state.tracks) last = std::max(last, other.order);
            track.order = last + 1;
            clip.track_id = track.track_id;
            state.tracks.insert_or_assign(track.track_id, track);
        }
        clip.start_ms = std::max<std::int64_t>(0, clip.start_ms);
        // Uses the start already raised to 0, so a clip from -50 to -10 becomes 0 to 1.
        clip.end_ms = std::max(clip.start_ms + 1, clip.end_ms);
        _normalize_state_fades(clip);
        content_end = std::max(content_end, clip.end_ms);
    }

    std::vector<TrackState *> ordered;
    for (auto &[id, track] : state.tracks) ordered.push_back(&track);
    std::stable_sort(ordered.begin(), ordered.end(), [](const TrackState *a, const TrackState *b) {
        // Equal orders are settled by track id, so the numbering does not depend on the order the
        // tracks are stored in.
        return a->order != b->order ? a->order < b->order : a->track_id < b->track_id;
    });
    std::map<QString, std::int64_t> position;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        ordered[i]->order = std::int64_t(i);
        position[ordered[i]->track_id] = std::int64_t(i);
    }
    for (auto &[id, clip] : state.layers) {
        const auto it = position.find(clip.track_id);
        if (it != position.end()) clip.z_index = it->second;
    }
    state.sequence_duration_floor_ms = std::max(state.sequence_duration_floor_ms, content_end);
}

}  // namespace velmora
