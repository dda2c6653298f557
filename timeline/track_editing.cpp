/*
 * Orders the tracks of a project, creates tracks for clips when there are none, locks and unlocks
 * tracks, and settles which track is the target for new material. The functions keep no state of
 * their own: they work on the ProjectState and the target id handed in by the caller. The lock
 * ties them together, since locking a track takes away its selection and its role as target, and
 * the target functions refuse or pass over locked tracks. Status texts and labels are returned in
 * the results and left to the caller to show.
 */
#include "timeline/track_editing.h"

#include "core/clip_evaluation.h"

#include <QSet>
#include <algorithm>

namespace velmora::timeline {

// Highest order first; tracks of equal order keep their sequence from state.tracks. The pointers
// refer into the state, so the list must not be used after its tracks are removed.
std::vector<const TrackState *> ordered_tracks(const ProjectState &state) {
    std::vector<const TrackState *> out;
    out.reserve(std::size_t(state.tracks.size()));
    for (const auto &[id, track] : state.tracks) out.push_back(&track);
    std::stable_sort(out.begin(), out.end(), [](const TrackState *a, const TrackState *b) { return a->order > b->order; });
    return out;
}

void infer_tracks_from_layers(ProjectState &state) {
    // Existing tracks only get their kind unified; clips and track order stay untouched.
    if (!state.tracks.isEmpty()) {
        for (auto &[id, track] : state.tracks) track.kind = QStringLiteral("layer");
        return;
    }
    std::vector<LayerState *> clips;
    for (auto &[id, clip] : state.layers) clips.push_back(&clip);
    // Tracks are created from the lowest z_index upwards, and clips of equal z_index keep their
    // stored sequence.
    std::stable_sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) { return a->z_index < b->z_index; });
    for (LayerState *clip : clips) {
        if (clip->is_sequence()) {
            CreateTrackOptions first;
            first.track_id = FIRST_TRACK_ID;
            first.name = QStringLiteral("L1");
            first.order = 0;
            create_track(state, first);
            clip->track_id = FIRST_TRACK_ID;
            continue;
        }
        CreateTrackOptions options;
        options.track_id = clip->track_id;
        // The clip takes the id that create_track returns and not the one it asked for, so it
        // refers to the track that was really made.
        clip->track_id = create_track(state, options).track_id;
    }
    sync_track_z_indices(state);
}

// An empty or unknown track id counts as unlocked.
bool track_is_locked(const ProjectState &state, const QString &track_id) {
    const TrackState *track = track_id.isEmpty() ? nullptr : state.tracks.find(track_id);
    return track && track->locked;
}

bool layer_is_locked(const ProjectState &state, const QString &layer_id) {
    const LayerState *clip = state.layers.find(layer_id);
    return clip && track_is_locked(state, clip->track_id);
}

// Keeps the given order. Ids without a clip are dropped as well, so this is stricter than asking
// layer_is_locked, which answers false for them.
QStringList unlocked_layer_ids(const ProjectState &state, const QStringList &layer_ids) {
    QStringList out;
    for (const QString &id : layer_ids) {
        const LayerState *clip = state.layers.find(id);
        if (clip && !track_is_locked(state, clip->track_id)) out.append(id);
    }
    return out;
}

TrackLockResult set_track_locked(ProjectState &state, const QString &track_id, bool locked,
                                 std::optional<QString> &target_track_id) {
    TrackLockResult result;
    TrackState *track = state.tracks.find(track_id);
    // An unknown track or a lock already in the wanted state returns with changed false and
    // nothing modified.
    if (!track || track->locked == locked) return result;
    result.changed = true;
    track->locked = locked;
    track->kind = QStringLiteral("layer");
    for (const auto &[id, clip] : state.layers)
        if (clip.track_id == track_id) result.member_ids.append(id);
    result.status_action = locked ? QStringLiteral("レイヤーをロック") : QStringLiteral("レイヤーのロックを解除");
    result.history_label = locked ? QStringLiteral("レイヤーをロック") : QStringLiteral("レイヤーをロック解除");
    // Unlocking does not bring back a selection or target that the lock removed.
    if (!locked) return result;

    if (target_track_id && *target_track_id == track_id) {
        target_track_id.reset();
        result.target_cleared = true;
    }
    const QSet<QString> members(result.member_ids.begin(), result.member_ids.end());
    QStringList kept;
    for (const QString &id : state.selected_layer_ids)
        if (!members.contains(id)) kept.append(id);
    state.selected_layer_ids = kept;
    if (state.selected_layer_id && members.contains(*state.selected_layer_id)) {
        state.selected_layer_id.reset();
        // The new primary is the first clip in stored order whose track is not locked. It need not
        // be among the ids kept above, hence the append. If there is none, the primary stays
        // empty.
        for (const auto &[id, clip] : state.layers) {
            if (members.contains(id) || track_is_locked(state, clip.track_id)) continue;
            state.selected_layer_id = id;
            if (!state.selected_layer_ids.contains(id)) state.selected_layer_ids.append(id);
            break;
        }
    }
    return result;
}

const TrackState *valid_target_track(const ProjectState &state, const std::optional<QString> &target_track_id) {
    if (!target_track_id || target_track_id->isEmpty()) return nullptr;
    const TrackState *track = state.tracks.find(*target_track_id);
    return track && !track->locked ? track : nullptr;
}

TargetChange choose_target_track(const ProjectState &state, const std::optional<QString> &current,
                                 const std::optional<QString> &requested) {
    TargetChange change;
    std::optional<QString> wanted = requested;
    // A request for an empty or missing track is treated as a wish to clear the target. This also
    // ensures that the at calls below find their track.
    if (wanted && (wanted->isEmpty() || !state.tracks.contains(*wanted))) wanted.reset();
    if (wanted && state.tracks.at(*wanted).locked) {
        change.outcome = TargetChangeOutcome::RefusedLocked;
        // A refusal hands back the current target, so the caller can adopt change.target whatever
        // the outcome.
        change.target = current;
        change.message = QStringLiteral("レイヤー「%1」はロック中のためターゲットにできません。").arg(state.tracks.at(*wanted).name);
        change.message_ms = 3500;
        return change;
    }
    change.target = wanted;
    // Two empty values are equal too, so clearing when no target is set gives Unchanged and no
    // message.
    if (wanted == current) {
        change.outcome = TargetChangeOutcome::Unchanged;
        return change;
    }
    if (wanted) {
        change.outcome = TargetChangeOutcome::Set;
        change.message = QStringLiteral("ターゲットレイヤーを「%1」に設定しました。").arg(state.tracks.at(*wanted).name);
        change.message_ms = 2500;
    } else {
        change.outcome = TargetChangeOutcome::Cleared;
        change.message = QStringLiteral("ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。");
        change.message_ms = 3000;
    }
    return change;
}

// Prefers the track of the primary selected clip. If that is locked or missing, the unlocked track
// with the highest order is used: with orders 2 (locked), 1 and 0, the track of order 1.
std::optional<QString> default_target_track(const ProjectState &state) {
    if (state.selected_layer_id) {
        if (const LayerState *clip = state.layers.find(*state.selected_layer_id)) {
            const TrackState *track = state.tracks.find(clip->track_id);
            if (track && !track->locked) return track->track_id;
        }
    }
    for (const TrackState *track : ordered_tracks(state))
        if (!track->locked) return track->track_id;
    return std::nullopt;
}

SavedTargetTrack target_track_from_ui_state(const Json &ui_state) {
    SavedTargetTrack saved;
    if (!ui_state.is_object()) return saved;
    const auto it = ui_state.find("target_track_id");
    // The key alone makes the choice explicit, even if its value is null or not a string. A caller
    // can thus tell a saved absence of a target from a state that never stored one.
    saved.explicit_choice = it != ui_state.end();
    const QString id = saved.explicit_choice && it->is_string() ? json_qstring(*it) : QString();
    if (!id.isEmpty()) saved.track_id = id;
    return saved;
}

}  // namespace velmora::timeline
