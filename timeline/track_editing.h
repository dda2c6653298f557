#pragma once
// The editing rules for tracks over a plain ProjectState: creating and
// naming tracks, their stacking order and the clip z values that follow it,
// inferring tracks for documents without any, the repair that runs before
// redraw, save and export, track locks and the target track.
//
// The main window's glue calls these and then refreshes its views and
// commits history; nothing here touches a widget.  Every edit either
// succeeds as a whole or leaves the state exactly as it was.

#include "core/json.h"
#include "project/project_invariants.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora::timeline {

// The time limit and the stacking ranks are the project's (project_invariants.h).
using velmora::TIMELINE_MAX_MS;
using velmora::track_ranks;

// The first track of a sequence.
inline const QString FIRST_TRACK_ID = QStringLiteral("track_v1");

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

// Display order: highest order first, equal orders in creation order.
std::vector<const TrackState *> ordered_tracks(const ProjectState &state);
// Every clip on an existing track takes its track's rank as z_index.
void sync_track_z_indices(ProjectState &state);
// Renumbers the orders 0..n-1 bottom to top and re-syncs z values.  Removes
// no track: differential undo patches rely on the track list staying put.
void renumber_tracks(ProjectState &state);
// Builds tracks for a state that has none (see the header comment).
void infer_tracks_from_layers(ProjectState &state);
// The repair: missing tracks created, start >= 0, end > start, fades fitted,
// dense orders, z values, duration floor raised.  Never touches source in
// and out points and never removes clips.
void validate_timeline_state(ProjectState &state);

// ---- Locks -----------------------------------------------------------------
inline const QString LOCKED_LAYER_MESSAGE =
    QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
constexpr int LOCKED_LAYER_MESSAGE_MS = 4500;

bool track_is_locked(const ProjectState &state, const QString &track_id);
bool layer_is_locked(const ProjectState &state, const QString &layer_id);
// The ids of existing clips on unlocked tracks, in the given order.
QStringList unlocked_layer_ids(const ProjectState &state, const QStringList &layer_ids);

struct TrackLockResult {
    bool changed = false;
    QStringList member_ids;       // clips of the track
    bool target_cleared = false;  // the track was the target
    QString status_action;        // "レイヤーをロック" / "レイヤーのロックを解除"
    QString history_label;        // "レイヤーをロック" / "レイヤーをロック解除"
};
constexpr int TRACK_LOCK_MESSAGE_MS = 3000;
// Locks or unlocks; on locking clears `target_track_id` when it is this
// track and prunes the track's clips from the selection (a lost primary
// goes to the first clip, in creation order, that is on an unlocked track).
TrackLockResult set_track_locked(ProjectState &state, const QString &track_id, bool locked,
                                 std::optional<QString> &target_track_id);

// ---- Target track ----------------------------------------------------------
// The target when it names an existing, unlocked track.
const TrackState *valid_target_track(const ProjectState &state, const std::optional<QString> &target_track_id);

enum class TargetChangeOutcome { RefusedLocked, Unchanged, Set, Cleared };
struct TargetChange {
    TargetChangeOutcome outcome = TargetChangeOutcome::Unchanged;
    std::optional<QString> target;  // the target after the call
    QString message;                // the announcement (source text, filled)
    int message_ms = 0;
};
// The decision of `_set_target_track_id`: an unknown id clears, a locked
// track is refused with its message, anything else becomes the target.
TargetChange choose_target_track(const ProjectState &state, const std::optional<QString> &current,
                                 const std::optional<QString> &requested);
// The default target after a document was opened without an explicit one:
// the primary clip's track, else the topmost unlocked track, else none.
std::optional<QString> default_target_track(const ProjectState &state);
// The target a document's UI state names ("target_track_id"), and whether
// it names one at all: a key present but empty or not a string is an
// explicit "no target".  A state that is no object names nothing.
struct SavedTargetTrack {
    std::optional<QString> track_id;
    bool explicit_choice = false;
};
SavedTargetTrack target_track_from_ui_state(const Json &ui_state);

// ---- Invariants ------------------------------------------------------------
// The check every editing test runs is the project's (project_invariants.h).
using velmora::check_project_invariants;

}  // namespace velmora::timeline
