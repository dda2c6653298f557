#pragma once
// The large projects the editing, inspector and history benchmarks share:
// numbered tracks and clips spread over them, so each benchmark only says
// what its clips hold.

#include "history/project_snapshot.h"

namespace velmora::bench {

// A project with `track_count` tracks "track-0" .. in order, and no clips.
inline ProjectState project_with_tracks(int track_count) {
    ProjectState state;
    for (int t = 0; t < track_count; ++t) {
        TrackState track;
        track.track_id = QStringLiteral("track-%1").arg(t);
        track.name = QStringLiteral("L%1").arg(t + 1);
        track.order = t;
        state.tracks.insert_or_assign(track.track_id, track);
    }
    return state;
}

// Clip number i: id "layer-00042", its name, and its track and stacking
// taken round-robin over the tracks.
inline LayerState numbered_clip(int i, int track_count) {
    LayerState c;
    c.layer_id = QStringLiteral("layer-%1").arg(i, 5, 10, QLatin1Char('0'));
    c.name = QStringLiteral("クリップ %1").arg(i);
    c.track_id = QStringLiteral("track-%1").arg(i % track_count);
    c.z_index = i % track_count;
    return c;
}

}  // namespace velmora::bench
