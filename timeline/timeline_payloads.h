#pragma once
// The copies of the project the timeline shows: one track payload per track
// in display order with its clips sorted by start, end and id, and each
// clip's display colour.  The main window builds them after every edit; the
// widget never sees LayerState or TrackState.

#include "project/project_state.h"
#include "timeline/timeline_records.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>
#include <vector>

namespace velmora::timeline {

// The eight clip colours.
const std::array<const char *, 8> &clip_palette();
// The palette entry of a clip, from its layer id alone: a clip keeps its
// colour whatever happens around it (a track added above, a clip moved
// before it, a reopened project).  A colour taken from the clip's place
// reshuffled every row below a new track.
int clip_palette_index(const QString &layer_id);
// A colour matte shows its colour, a shape its fill (or stroke) colour when
// valid; every other clip its own palette colour (clip_palette_index).
QString clip_display_color(const LayerState &clip);

struct TimelinePayloadOptions {
    // Requested row heights by track id (86 when absent).
    QHash<QString, int> track_heights;
    // Whether a clip's probed source lists an audio stream.
    std::function<bool(const LayerState &)> has_audio_stream;
    // The waveform key and decoded peaks a clip shows (left empty when the
    // clip has none yet).
    std::function<void(const LayerState &, TimelineClip &)> fill_waveform;
};
// Track payloads in display order (top first), each with its clips.
std::vector<TrackPtr> build_timeline_tracks(const ProjectState &state, const TimelinePayloadOptions &options = {});

// One clip's record as its row draws it, with the given colour.
TimelineClip timeline_clip_for(const LayerState &clip, const TrackState &track, const QString &color);

// The per-clip patch that brings rows showing an earlier state up to
// `state` when only the named clips changed: their records anew, plus any
// clip of their rows drawn in another colour than its own.  Nothing when the
// rows must be rebuilt instead: a named clip is missing from the state or
// from `current`, changed row, or its row's audio or visual marks change.
std::optional<TimelinePatch> timeline_clip_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                                 const QSet<QString> &changed_ids,
                                                 const QHash<QString, ClipRecord> &current);

// The same when clips were also added to or removed from rows that stay:
// the removed clips leave, the added ones arrive, and the clips of their
// rows drawn in another colour than their own are redrawn.  Nothing when an
// added clip's row shows no clip of the earlier state to vouch for it, a
// removed clip is unknown to `current`, or a row's marks change.
std::optional<TimelinePatch> timeline_membership_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                                       const QSet<QString> &changed_ids, const QSet<QString> &added_ids,
                                                       const QSet<QString> &removed_ids,
                                                       const QHash<QString, ClipRecord> &current);

// What an edit asks of the rows: the clips that changed, came or went, the
// tracks whose rows are redrawn, and those whose every clip is redrawn too
// (their lock and switches show on each clip).
struct TimelineRowsRequest {
    QSet<QString> changed_ids;
    QSet<QString> added_ids;
    QSet<QString> removed_ids;
    QSet<QString> affected_track_ids;
    bool refresh_all_members_of_tracks = false;
    QSet<QString> refresh_member_track_ids;
};

// More tracks than this appearing and disappearing at once (an undo of a
// large structural edit) rebuild the rows instead of patching them.
inline constexpr int TIMELINE_PATCH_MAX_TRACK_CHANGES = 8;

struct TimelineRowsPatch {
    std::optional<TimelinePatch> patch;  // none: the rows are rebuilt
    int structural_tracks = 0;           // tracks added plus tracks removed
};

// The patch that brings rows showing the tracks `shown_track_ids` up to
// `state`: tracks the rows lack arrive whole at their display index, rows of
// tracks gone leave, the requested tracks (the affected ones and those of
// the clips to update) get their row fields anew with the clips asked for,
// and the full row order is sent.  A clip that moved rows is sent once,
// with its new track.
TimelineRowsPatch timeline_rows_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                      const TimelineRowsRequest &request, const QStringList &shown_track_ids);

// The clips a patch carries (updated, in added tracks, removed) and the
// detail its timing is logged with.
int timeline_patch_clip_count(const TimelinePatch &patch);
QString timeline_patch_metric_detail(const TimelinePatch &patch);

}  // namespace velmora::timeline
