#pragma once
// The track rules every part of the program shares over a plain
// ProjectState: making and naming tracks, the stacking order the clip z
// values follow, and the one timeline repair that runs before a save, before
// an export batch and after every history restore.  The timeline's editing
// rules (timeline/track_editing.h) build on these.

#include "project/project_invariants.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace velmora {

// "track_" and the first 10 lower-case hexadecimal digits of a random UUID.
QString new_track_id();
// "L" and the smallest whole number >= 1 that no track's name uses.
QString next_track_name(const ProjectState &state);
// Highest order plus one; 0 without tracks.
std::int64_t next_track_order(const ProjectState &state);

struct CreateTrackOptions {
    QString name;                        // empty: the next free L-name
    QString track_id;                    // empty: a new id
    std::optional<std::int64_t> order;   // none: on top
    bool persistent = false;
};
// Creates a track, or returns the existing one with that id (its kind set to
// "layer" and persistent raised when asked; name and order untouched).
TrackState &create_track(ProjectState &state, const CreateTrackOptions &options = {});
// The clip's track, created with the clip's track id (a new one when empty)
// when missing; the clip then names it.
TrackState &track_for_state(ProjectState &state, LayerState &clip);

// Every clip on an existing track takes its track's rank as z_index.
void sync_track_z_indices(ProjectState &state);
// Renumbers the orders 0..n-1 bottom to top (equal orders in creation order)
// and re-syncs z values.  Removes no track: differential undo patches rely
// on the track list staying put.
void renumber_tracks(ProjectState &state);

// The timeline repair.  It never removes a clip and never touches source in
// and out points or media; it makes the state one the timeline can show:
// - every track's kind becomes "layer";
// - a clip on a missing track gets that track (created with the clip's
//   track id, or a new id when it had none, on top with the next free name);
// - start_ms is clamped to 0..TIMELINE_MAX_MS - 1 and end_ms to
//   start_ms + 1..TIMELINE_MAX_MS, and the fade pairs fit the new length;
// - track orders become 0..n-1 and each clip's z index its track's rank;
// - sequence_duration_floor_ms rises to the latest clip end (never falls).
// Clips that overlap on one track stay as they are: which one the user
// meant to keep is not the repair's to decide.
void validate_timeline_state(ProjectState &state);

}  // namespace velmora
