#pragma once
// How the window builds and patches the timeline's copies of its clips: the
// stored row heights, whether a clip's probed source has sound, and the
// waveform key and peaks and the cached thumbnail file the media queue
// holds for a clip.  Shared by the
// full rebuild, the model's clip patches and the media queue's patches.

#include "timeline/timeline_payloads.h"

#include <QStringList>

namespace velmora {

class MainWindow;

timeline::TimelinePayloadOptions window_timeline_payload_options(const MainWindow &w);

// Patches the timeline rows of the named clips (a full rebuild when a
// patch cannot carry the change).
void _patch_timeline_clips(MainWindow &w, const QStringList &layer_ids,
                           const QString &metric_prefix = QStringLiteral("history-patch"));
// Rebuilds every timeline row from `state` (the model's, when it follows
// the model's announcement: no copy of the project is made).
void _show_timeline_rows(MainWindow &w, const ProjectState &state);
// Hands a patch to the timeline, counts it and times it as
// "<metric_prefix>-timeline".
void _apply_timeline_patch(MainWindow &w, const timeline::TimelinePatch &patch,
                           const QString &metric_prefix = QStringLiteral("history-patch"));
// Brings the timeline rows up to `state` for what `request` names: tracks
// the rows lack or no longer have, the requested tracks' row fields and
// clips.  More tracks than the patch carries rebuild the rows, timed as
// "<metric_prefix>-timeline" with "mode=full structural_tracks=<n>".
void _refresh_layer_tracks_patch(MainWindow &w, const ProjectState &state, const timeline::TimelineRowsRequest &request,
                                 const QString &metric_prefix = QStringLiteral("history-patch"));

}  // namespace velmora
