#pragma once
// The copies of the project the timeline shows: one track payload per track
// in display order with its clips sorted by start, end and id, and each
// clip's display colour.  The main window builds them after every edit; the
// widget never sees LayerState or TrackState.

#include "history/project_state.h"
#include "timeline/timeline_records.h"

#include <QHash>
#include <functional>
#include <vector>

namespace velmora::timeline {

// The eight clip colours, chosen by (track index + clip index) modulo 8.
const std::array<const char *, 8> &clip_palette();
// A colour matte shows its colour, a shape its fill (or stroke) colour when
// valid; every other clip the palette colour of its position.
QString clip_display_color(const LayerState &clip, int track_index, int clip_index);

struct TimelinePayloadOptions {
    // Requested row heights by track id (86 when absent).
    QHash<QString, int> track_heights;
    // Whether a clip's probed source lists an audio stream.
    std::function<bool(const LayerState &)> has_audio_stream;
};
// Track payloads in display order (top first), each with its clips.
std::vector<TrackPtr> build_timeline_tracks(const ProjectState &state, const TimelinePayloadOptions &options = {});

}  // namespace velmora::timeline
