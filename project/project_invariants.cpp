/*
 * Checks a project state against the rules its clips, tracks, markers and selection must keep, and
 * gathers a text for each breach found instead of stopping at the first. The id checks come first;
 * then each clip is compared with its track, using ranks worked out once from the track order.
 * Markers and selection follow. The state is only read.
 */
#include "project/project_invariants.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

namespace velmora {

// Ranks are places in the sorted order, not the order values themselves: tracks created with
// orders 10, 5, 10 get ranks 1, 0, 2. The stable sort keeps creation order between equals.
QHash<QString, std::int64_t> track_ranks(const ProjectState &state) {
    std::vector<const TrackState *> ascending;
    for (const auto &[id, track] : state.tracks) ascending.push_back(&track);
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const TrackState *a, const TrackState *b) { return a->order < b->order; });
    QHash<QString, std::int64_t> ranks;
    for (std::size_t i = 0; i < ascending.size(); ++i) ranks.insert(ascending[i]->track_id, std::int64_t(i));
    return ranks;
}

namespace {

// The overlaps a clip may not hold once an edit has finished.
void check_clip_overlaps(const QString &id, const LayerState &clip, QStringList &broken) {
    const std::int64_t length = clip.end_ms - clip.start_ms;
    // Fades may meet but not cross: in a 1000 ms clip 400 + 600 passes and 400 + 601 is reported.
    // A clip without positive length is skipped, as the caller has already reported it.
    if (length > 0 && clip.visual_fade_in_ms + clip.visual_fade_out_ms > length)
        broken << QStringLiteral("clip %1 visual fades overlap").arg(id);
    if (length > 0 && clip.fade_in_ms + clip.fade_out_ms > length)
        broken << QStringLiteral("clip %1 audio fades overlap").arg(id);
    // Two keyframes at one time are a state stored projects can hold (the
    // keyframe table deletes every keyframe at a row's time), so they are
    // not a broken rule.
}

}  // namespace

QStringList check_project_invariants(const ProjectState &state) {
    QStringList broken;
    QSet<QString> seen;
    for (const auto &[id, clip] : state.layers) {
        if (clip.layer_id != id) broken << QStringLiteral("clip %1 stored under %2").arg(clip.layer_id, id);
        if (seen.contains(clip.layer_id)) broken << QStringLiteral("duplicate clip id %1").arg(clip.layer_id);
        seen.insert(clip.layer_id);
    }
    QSet<QString> track_ids;
    for (const auto &[id, track] : state.tracks) {
        if (track.track_id != id) broken << QStringLiteral("track %1 stored under %2").arg(track.track_id, id);
        // Older documents use a clip's id as its track's id, so only ids of
        // the same kind must differ.
        if (track_ids.contains(track.track_id)) broken << QStringLiteral("duplicate track id %1").arg(track.track_id);
        track_ids.insert(track.track_id);
    }
    const QHash<QString, std::int64_t> ranks = track_ranks(state);
    for (const auto &[id, clip] : state.layers) {
        // Without its track there is no rank to compare, and the clip's remaining checks are
        // skipped as well.
        if (!state.tracks.contains(clip.track_id)) {
            broken << QStringLiteral("clip %1 on missing track %2").arg(id, clip.track_id);
            continue;
        }
        if (clip.z_index != ranks.value(clip.track_id))
            broken << QStringLiteral("clip %1 z %2 but track rank %3").arg(id).arg(clip.z_index).arg(ranks.value(clip.track_id));
        // An end exactly at the limit, 360000000 ms, still passes.
        if (clip.start_ms < 0 || clip.end_ms > TIMELINE_MAX_MS)
            broken << QStringLiteral("clip %1 outside the timeline limits").arg(id);
        if (clip.end_ms <= clip.start_ms) broken << QStringLiteral("clip %1 ends before it starts").arg(id);
        check_clip_overlaps(id, clip, broken);
    }
    // Starting from the lowest value means the first marker is tested against 0 alone.
    std::int64_t previous = std::numeric_limits<std::int64_t>::min();
    QString previous_id;
    for (const Marker &marker : state.timeline_markers) {
        const bool before = marker.time_ms < previous || (marker.time_ms == previous && marker.marker_id < previous_id);
        if (before || marker.time_ms < 0) broken << QStringLiteral("markers out of order at %1").arg(marker.time_ms);
        // Keeping the highest time so far compares later markers with the peak, not with the one
        // just before: times 0, 500, 200, 300 report both 200 and 300.
        previous = std::max(previous, marker.time_ms);
        previous_id = marker.marker_id;
    }
    for (const QString &id : state.selected_layer_ids)
        if (!state.layers.contains(id)) broken << QStringLiteral("selection names missing clip %1").arg(id);
    if (state.selected_layer_id && !state.layers.contains(*state.selected_layer_id))
        broken << QStringLiteral("primary names missing clip %1").arg(*state.selected_layer_id);
    return broken;
}

}  // namespace velmora
