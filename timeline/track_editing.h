#pragma once
// The editing rules for tracks over a plain ProjectState, on top of the
// project's track rules (project/track_rules.h: ids, names, creation,
// stacking and the timeline repair): the display order, inferring tracks for
// documents without any, track locks and the target track.
//
// Nothing here touches a widget.  Every edit either succeeds as a whole or
// leaves the state exactly as it was.

#include "core/json.h"
#include "project/project_invariants.h"
#include "project/track_rules.h"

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

// Track ids, names, creation, stacking and the timeline repair are the
// project's (project/track_rules.h).
using velmora::new_track_id;
using velmora::next_track_name;
using velmora::next_track_order;
using velmora::CreateTrackOptions;
using velmora::create_track;
using velmora::track_for_state;
using velmora::sync_track_z_indices;
using velmora::renumber_tracks;
using velmora::validate_timeline_state;

// Display order: highest order first, equal orders in creation order.
std::vector<const TrackState *> ordered_tracks(const ProjectState &state);
// Builds tracks for a state that has none (see the header comment).
void infer_tracks_from_layers(ProjectState &state);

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
