/*
 * Edits the tracks and clips of a state in place. Track creation fills whatever the options leave
 * out from the state as it stands, and clips reach it through their track id. The repair runs in
 * stages: it gives each clip an existing track and a valid range, then renumbers the tracks and
 * passes their ranks to the clips, and lastly raises the duration floor.
 */
#include "project/track_rules.h"

#include "core/clip_evaluation.h"

#include <QSet>
#include <QUuid>
#include <algorithm>
#include <limits>
#include <vector>

namespace velmora {

QString new_track_id() {
    // Id128 prints the digits without braces or hyphens, so the ten characters taken are all
    // hexadecimal.
    const QString hex = QUuid::createUuid().toString(QUuid::Id128).toLower();
    return QStringLiteral("track_") + hex.left(10);
}

QString next_track_name(const ProjectState &state) {
    QSet<QString> used;
    for (const auto &[id, track] : state.tracks) used.insert(track.name);
    // Fills gaps: with L1 and L3 in use the result is L2. It ends because the used names are
    // finite.
    for (qint64 n = 1;; ++n) {
        const QString name = QStringLiteral("L%1").arg(n);
        if (!used.contains(name)) return name;
    }
}

std::int64_t next_track_order(const ProjectState &state) {
    if (state.tracks.isEmpty()) return 0;
    // Starting from the smallest value keeps negative orders right: -5 and -3 give -2, not 1.
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (const auto &[id, track] : state.tracks) highest = std::max(highest, track.order);
    return highest + 1;
}

TrackState &create_track(ProjectState &state, const CreateTrackOptions &options) {
    const QString id = options.track_id.isEmpty() ? new_track_id() : options.track_id;
    if (TrackState *existing = state.tracks.find(id)) {
        existing->kind = QStringLiteral("layer");
        if (options.persistent) existing->persistent = true;
        return *existing;
    }
    TrackState track;
    track.track_id = id;
    track.kind = QStringLiteral("layer");
    track.order = options.order.value_or(next_track_order(state));
    track.name = options.name.isEmpty() ? next_track_name(state) : options.name;
    track.persistent = options.persistent;
    state.tracks.insert_or_assign(id, track);
    // Returns the stored track, not the local copy, so the caller's changes reach the state.
    return state.tracks.at(id);
}

TrackState &track_for_state(ProjectState &state, LayerState &clip) {
    if (TrackState *track = clip.track_id.isEmpty() ? nullptr : state.tracks.find(clip.track_id)) {
        track->kind = QStringLiteral("layer");
        return *track;
    }
    CreateTrackOptions options;
    options.track_id = clip.track_id;
    TrackState &track = create_track(state, options);
    // Needed when the clip had no track id: it must take the generated one, or the next lookup
    // would create another track.
    clip.track_id = track.track_id;
    return track;
}

void sync_track_z_indices(ProjectState &state) {
    const QHash<QString, std::int64_t> ranks = track_ranks(state);
    for (auto &[id, clip] : state.layers) {
        const auto it = ranks.constFind(clip.track_id);
        // A clip whose track has no rank keeps its old z value.
        if (it != ranks.constEnd()) clip.z_index = *it;
    }
}

void renumber_tracks(ProjectState &state) {
    // Tracks by ascending order, ties kept in creation order.
    std::vector<TrackState *> ascending;
    ascending.reserve(std::size_t(state.tracks.size()));
    // Sorting pointers leaves the map itself in creation order; only the order values change.
    // Orders 5, 2, 5 become 1, 0, 2.
    for (auto &[id, track] : state.tracks) ascending.push_back(&track);
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const TrackState *a, const TrackState *b) { return a->order < b->order; });
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        ascending[i]->order = std::int64_t(i);
        ascending[i]->kind = QStringLiteral("layer");
    }
    sync_track_z_indices(state);
}

void validate_timeline_state(ProjectState &state) {
    for (auto &[id, track] : state.tracks) track.kind = QStringLiteral("layer");
    std::int64_t latest_end = 0;
    for (auto &[id, clip] : state.layers) {
        // May add to the tracks but not to the clips being walked, so the loop stays valid. Tracks
        // added here get their final order from the renumbering after the loop.
        track_for_state(state, clip);
        // The start goes first because it sets the end's lower limit, and it stops one short of
        // the maximum to leave room for 1 ms. A clip -200..-50 becomes 0..1. The fades follow,
        // since they depend on the final length.
        clip.start_ms = std::clamp<std::int64_t>(clip.start_ms, 0, TIMELINE_MAX_MS - 1);
        clip.end_ms = std::clamp<std::int64_t>(clip.end_ms, clip.start_ms + 1, TIMELINE_MAX_MS);
        _normalize_state_fades(clip);
        latest_end = std::max(latest_end, clip.end_ms);
    }
    renumber_tracks(state);
    state.sequence_duration_floor_ms = std::max(state.sequence_duration_floor_ms, latest_end);
    sync_track_z_indices(state);
}

}  // namespace velmora
