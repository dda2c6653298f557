/*
 * Edits a ProjectState in place: splits and deletes clips, deletes and reorders tracks, and
 * switches a track's sound. Refusals come back as outcome values or empty results, decided before
 * the state is changed, so the caller can choose what to tell the user. Clip and track deletion
 * share one sequence: remove the clips, reduce the selection to a surviving primary, renumber the
 * tracks, then recompute the project's duration. Row changes instead rewrite each moved track's
 * order number and then bring the clips' stacking into line with it.
 */
#include "timeline/clip_commands.h"

#include "core/clip_evaluation.h"
#include "core/sequence_timecode.h"
#include "timeline/track_editing.h"

#include <QUuid>

#include <algorithm>
#include <vector>

namespace velmora::timeline {

// Ten hex digits of a UUID hold 40 bits, so an id is unlikely to repeat but not certain to be
// unique. Check it against the layer map before use, as split_clip does.
QString new_layer_id() { return QUuid::createUuid().toString(QUuid::Id128).left(10).toLower(); }

// A negative time counts as 0. The split functions below use their time as given, so the rounding
// to a frame has to happen before they are called.
std::int64_t frame_aligned_cut_ms(const ProjectState &state, std::int64_t ms) {
    return sequence_timecode::quantize_ms(std::max<std::int64_t>(0, ms), state.sequence_fps_num, state.sequence_fps_den);
}

// ---- Splitting ---------------------------------------------------------------

namespace {

// Keeps the order of the input list; keep sees each key's time and nothing else of it.
template <class Keyframe>
QList<Keyframe> keyframes_where(const QList<Keyframe> &all, const std::function<bool(std::int64_t)> &keep) {
    QList<Keyframe> out;
    for (const Keyframe &k : all)
        if (keep(k.time_ms)) out.append(k);
    return out;
}

}  // namespace

// The left part keeps the clip's id and the right part gets a new one. Each check that can refuse
// comes before the first write. Example: a clip at 1000 to 5000 with source 2000 to 6000, cut at
// 3000 where the source offset is 2000, gives source_split 4000; the left part plays 2000 to 4000,
// the right part 4000 to 6000.
SplitResult split_clip(ProjectState &state, const QString &layer_id, std::int64_t split_ms,
                       const std::function<QString()> &make_id) {
    LayerState *clip = state.layers.find(layer_id);
    if (!clip) return {};
    if (track_is_locked(state, clip->track_id)) return {SplitOutcome::Locked, {}};
    const std::int64_t t = split_ms;
    // Both bounds are strict, since a cut on an edge would leave a part of zero length.
    if (!(clip->start_ms < t && t < clip->end_ms)) return {SplitOutcome::Outside, {}};
    const bool source_backed = clip->has_audio_source();
    std::int64_t source_split = 0;
    if (source_backed) {
        source_split = clip->source_in_ms + clip->source_offset_for_timeline_ms(t - clip->start_ms);
        // The source point is derived separately from t, so it needs its own test: on an edge, one
        // part would have no source to play.
        if (!(clip->source_in_ms < source_split && source_split < clip->source_out_ms))
            return {SplitOutcome::Outside, {}};
    }
    // make_id must hold a callable, as calling an empty std::function throws. An empty id from it
    // is replaced as well.
    QString right_id = make_id();
    // A clash with an existing id (vanishingly rare for random ids) draws again.
    while (right_id.isEmpty() || state.layers.contains(right_id)) right_id = new_layer_id();

    LayerState left = *clip;
    LayerState right = *clip;
    right.layer_id = right_id;
    // Only the left part may stay Base, so a split does not add a second Base clip.
    if (right.kind == ClipKind::Base) right.kind = ClipKind::Video;
    left.end_ms = t;
    right.start_ms = t;
    if (source_backed) {
        left.source_out_ms = source_split;
        right.source_in_ms = source_split;
    }
    // Key times are compared with the timeline time t itself, not with an offset into the clip. A
    // key exactly on the cut goes to both parts: keys at 1000, 3000 and 4000 cut at 3000 become
    // 1000, 3000 and 3000, 4000.
    left.keyframes = keyframes_where(clip->keyframes, [t](std::int64_t at) { return at <= t; });
    right.keyframes = keyframes_where(clip->keyframes, [t](std::int64_t at) { return at >= t; });
    left.audio_keyframes = keyframes_where(clip->audio_keyframes, [t](std::int64_t at) { return at <= t; });
    right.audio_keyframes = keyframes_where(clip->audio_keyframes, [t](std::int64_t at) { return at >= t; });
    // The cut is a hard edge: no fade runs into it from either side.
    left.visual_fade_out_ms = 0;
    left.fade_out_ms = 0;
    right.visual_fade_in_ms = 0;
    right.fade_in_ms = 0;
    // Runs after the new bounds are set, because a fade kept at an outer end was chosen for the
    // longer, uncut clip.
    _normalize_state_fades(left);
    _normalize_state_fades(right);

    *clip = std::move(left);
    // Inserting may move the map's storage, so the left part is written through the clip pointer
    // first and the pointer is not used again.
    state.layers.insert_or_assign(right_id, std::move(right));
    return {SplitOutcome::Split, right_id};
}

// Unknown and repeated ids are dropped first. all_locked is set only when at least one requested
// clip exists, which tells a locked request from an empty one.
SplitManyResult split_clips(ProjectState &state, const QStringList &layer_ids, std::int64_t split_ms,
                            const std::function<QString()> &make_id) {
    SplitManyResult result;
    QSet<QString> seen;
    for (const QString &id : layer_ids) {
        if (seen.contains(id) || !state.layers.contains(id)) continue;
        seen.insert(id);
        result.requested.append(id);
    }
    const QStringList unlocked = unlocked_layer_ids(state, result.requested);
    if (!result.requested.isEmpty() && unlocked.isEmpty()) {
        result.all_locked = true;
        return result;
    }
    for (const QString &id : unlocked) {
        const SplitResult one = split_clip(state, id, split_ms, make_id);
        // A clip that the time misses is passed over without failing the rest. split_ids and
        // new_ids grow together, so the same index names the two parts of one clip.
        if (one.outcome != SplitOutcome::Split) continue;
        result.split_ids.append(id);
        result.new_ids.append(one.new_id);
    }
    return result;
}

// Uses the same strict bounds as split_clip: at 2000, clips at 0 to 2000 and 2000 to 4000 are both
// left out. split_clip may still refuse a listed clip over its source range.
QStringList clips_crossing(const ProjectState &state, std::int64_t time_ms) {
    QStringList out;
    for (const auto &[id, clip] : state.layers) {
        if (track_is_locked(state, clip.track_id)) continue;
        if (clip.start_ms < time_ms && time_ms < clip.end_ms) out.append(id);
    }
    return out;
}

// ---- Deleting clips -------------------------------------------------------------

void keep_surviving_primary(ProjectState &state) {
    // Copied before the reset below. Other selected clips leave the selection even if they
    // survive; only the primary can stay.
    const std::optional<QString> primary = state.selected_layer_id;
    state.selected_layer_ids.clear();
    state.selected_layer_id.reset();
    if (primary && state.layers.contains(*primary)) {
        state.selected_layer_id = primary;
        state.selected_layer_ids = {*primary};
    }
}

namespace {

// Removes the clips in one pass (the map re-indexes once, not per clip).
void remove_clips(ProjectState &state, const QSet<QString> &ids) {
    // ids must all be in the map, or the reserved size comes out too small. Clips are moved out
    // and the map is replaced, so pointers or references to clips taken earlier must not be used
    // afterwards.
    InsertionOrderedMap<LayerState> kept;
    kept.reserve(state.layers.size() - ids.size());
    for (auto &[id, clip] : state.layers)
        if (!ids.contains(id)) kept.insert_or_assign(id, std::move(clip));
    state.layers = std::move(kept);
}

}  // namespace

QStringList deletion_candidates(const ProjectState &state) {
    QStringList ids = state.selected_layer_ids;
    // The single primary is used only when the list is empty, not when the list holds nothing but
    // missing ids.
    if (ids.isEmpty() && state.selected_layer_id) ids = {*state.selected_layer_id};
    QStringList out;
    for (const QString &id : ids)
        if (state.layers.contains(id) && !out.contains(id)) out.append(id);
    return out;
}

DeleteResult delete_clips(ProjectState &state, const QStringList &layer_ids) {
    DeleteResult result;
    QStringList existing;
    for (const QString &id : layer_ids)
        if (state.layers.contains(id) && !existing.contains(id)) existing.append(id);
    if (existing.isEmpty()) {
        result.nothing_selected = true;
        return result;
    }
    // With every clip locked, deleted_ids is empty and skipped_locked holds the count, while
    // nothing_selected stays false.
    result.deleted_ids = unlocked_layer_ids(state, existing);
    result.skipped_locked = int(existing.size() - result.deleted_ids.size());
    if (result.deleted_ids.isEmpty()) return result;
    // Track ids must be gathered now, as the clips are gone after remove_clips.
    for (const QString &id : result.deleted_ids) {
        const LayerState &clip = state.layers.at(id);
        if (!clip.track_id.isEmpty() && !result.affected_track_ids.contains(clip.track_id))
            result.affected_track_ids.append(clip.track_id);
    }
    const QSet<QString> deleted(result.deleted_ids.begin(), result.deleted_ids.end());
    // What else the deletion may touch, to tell whether it did.
    const InsertionOrderedMap<TrackState> tracks_before = state.tracks;
    const MarkerList markers_before = state.timeline_markers;
    const auto keep_ranges_before = state.keep_ranges;
    const QList<ExportQueueItem> queue_before = state.export_queue;
    std::vector<std::int64_t> kept_z;
    kept_z.reserve(std::size_t(state.layers.size()));
    // Pairs by position with the loop after the removal, which works because remove_clips keeps
    // the survivors' order. Survivors at 0 and 2 that end up at 0 and 1 count as restacked.
    for (const auto &[id, clip] : state.layers)
        if (!deleted.contains(id)) kept_z.push_back(clip.z_index);
    remove_clips(state, deleted);
    keep_surviving_primary(state);
    renumber_tracks(state);
    recalculate_project_duration(state);
    bool same_stacking = true;
    std::size_t i = 0;
    for (const auto &[id, clip] : state.layers) {
        if (i >= kept_z.size() || kept_z[i++] != clip.z_index) {
            same_stacking = false;
            break;
        }
    }
    bool same_tracks = state.tracks.size() == tracks_before.size();
    // The const reference gives both iterators in the loop below the same type, which a single
    // auto declaration requires. Sizes are compared first, so the second iterator cannot run past
    // its end.
    const InsertionOrderedMap<TrackState> &tracks_after = state.tracks;
    for (auto it = tracks_after.begin(), was = tracks_before.begin(); same_tracks && it != tracks_after.end(); ++it, ++was)
        same_tracks = it->first == was->first && it->second == was->second;
    // True only if the survivors' stacking, the tracks, markers, keep ranges and export queue all
    // came through unchanged; the caller can then treat the step as a pure removal.
    result.only_clips_removed = same_stacking && same_tracks &&
                                state.timeline_markers == markers_before && state.keep_ranges == keep_ranges_before &&
                                state.export_queue == queue_before;
    return result;
}

// ---- Deleting a track -------------------------------------------------------------

QString track_delete_action_label(int member_count) {
    // The {0} is left in the text for the caller to fill with the count.
    return member_count > 0 ? QStringLiteral("レイヤーを削除（素材 {0}件を含む）") : TRACK_DELETE_LABEL;
}

QStringList track_member_ids(const ProjectState &state, const QString &track_id) {
    QStringList out;
    for (const auto &[id, clip] : state.layers)
        if (clip.track_id == track_id) out.append(id);
    return out;
}

// target_track_id is read and written: it is cleared only when it names the deleted track. An
// empty or unknown id leaves everything as it was.
TrackDeleteResult delete_track(ProjectState &state, const QString &track_id, std::optional<QString> &target_track_id) {
    TrackDeleteResult result;
    if (track_id.isEmpty() || !state.tracks.contains(track_id)) return result;
    result.member_ids = track_member_ids(state, track_id);
    remove_clips(state, QSet<QString>(result.member_ids.begin(), result.member_ids.end()));
    if (target_track_id == track_id) {
        target_track_id.reset();
        result.target_cleared = true;
    }
    state.tracks.remove(track_id);
    keep_surviving_primary(state);
    renumber_tracks(state);
    recalculate_project_duration(state);
    result.deleted = true;
    return result;
}

// ---- Track rows and heights ---------------------------------------------------------

TrackMoveOutcome move_track_to_row(ProjectState &state, const QString &track_id, int target_row) {
    if (!state.tracks.contains(track_id)) return TrackMoveOutcome::Missing;
    if (track_is_locked(state, track_id)) return TrackMoveOutcome::Locked;
    const std::vector<const TrackState *> shown = ordered_tracks(state);
    const int count = int(shown.size());
    if (count < 2) return TrackMoveOutcome::TooFew;
    // A drop above or below the rows lands on the first or last one.
    const int row = std::clamp(target_row, 0, count - 1);
    if (shown[std::size_t(row)]->locked) return TrackMoveOutcome::Locked;
    QStringList rows;
    for (const TrackState *track : shown) rows.append(track->track_id);
    const int from = int(rows.indexOf(track_id));
    if (from == row) return TrackMoveOutcome::SameRow;
    rows.move(from, row);
    // The top row gets the highest order. With rows A, B, C, moving C to row 0 gives C 2, A 1 and
    // B 0.
    for (int i = 0; i < count; ++i) state.tracks.find(rows[i])->order = count - 1 - i;
    sync_track_z_indices(state);
    return TrackMoveOutcome::Moved;
}

TableOrderOutcome order_tracks_from_table(ProjectState &state, const QStringList &top_to_bottom_ids) {
    QStringList wanted;
    // A track takes its place from its first clip in the table; its later clips do not move it.
    for (const QString &id : top_to_bottom_ids) {
        const LayerState *clip = state.layers.find(id);
        if (clip && state.tracks.contains(clip->track_id) && !wanted.contains(clip->track_id))
            wanted.append(clip->track_id);
    }
    QStringList current;
    for (const TrackState *track : ordered_tracks(state)) current.append(track->track_id);
    if (wanted == current) return TableOrderOutcome::Unchanged;
    // Tested after the comparison, so an unchanged order is not reported as locked. One locked
    // track blocks the whole reorder.
    for (const auto &[id, track] : state.tracks)
        if (track.locked) return TableOrderOutcome::Locked;
    const int n = int(wanted.size());
    for (int i = 0; i < n; ++i) state.tracks.find(wanted[i])->order = n - 1 - i;
    sync_track_z_indices(state);
    return TableOrderOutcome::Reordered;
}

int clamp_track_height(int height_px) { return std::clamp(height_px, TRACK_HEIGHT_MIN, TRACK_HEIGHT_MAX); }

// ---- Track sound --------------------------------------------------------------------

QStringList track_audio_restore_members(const ProjectState &state, const QString &track_id, const KnownAudio &known) {
    std::vector<const LayerState *> members;
    // Without a known callback no clip qualifies.
    for (const auto &[id, clip] : state.layers)
        if (clip.track_id == track_id && clip.has_audio_source() && known && known(clip)) members.push_back(&clip);
    // The id breaks ties between clips with equal times, so the result does not depend on map
    // order.
    std::sort(members.begin(), members.end(), [](const LayerState *a, const LayerState *b) {
        return std::tie(a->start_ms, a->end_ms, a->layer_id) < std::tie(b->start_ms, b->end_ms, b->layer_id);
    });
    QStringList out;
    for (const LayerState *clip : members) out.append(clip->layer_id);
    return out;
}

// Asks only if switching the track on would leave its clips silent: one source clip with its own
// sound on is enough to answer false.
bool track_audio_needs_prompt(const ProjectState &state, const QString &track_id, const KnownAudio &known) {
    const TrackState *track = state.tracks.find(track_id);
    if (!track || track->audio_enabled || track->locked) return false;
    if (track_audio_restore_members(state, track_id, known).isEmpty()) return false;
    for (const auto &[id, clip] : state.layers)
        if (clip.track_id == track_id && clip.has_audio_source() && clip.audio_enabled) return false;
    return true;
}

QStringList apply_track_audio_state(ProjectState &state, const QString &track_id, bool enabled,
                                    const QStringList &restore_ids, const KnownAudio &known) {
    TrackState *track = state.tracks.find(track_id);
    if (!track) return {};
    QStringList restored;
    if (!restore_ids.isEmpty()) {
        const QStringList eligible = track_audio_restore_members(state, track_id, known);
        // The ids may be out of date by now, so each is checked again: clips that left the track,
        // already sound or repeat are dropped.
        for (const QString &id : restore_ids) {
            const LayerState *clip = state.layers.find(id);
            if (clip && clip->track_id == track_id && clip->has_audio_source() && eligible.contains(id) &&
                !clip->audio_enabled && !restored.contains(id))
                restored.append(id);
        }
    }
    // The track's switch is set even if no clip is restored, so an empty result does not mean that
    // nothing changed.
    track->audio_enabled = enabled;
    for (const QString &id : restored) state.layers.find(id)->audio_enabled = true;
    return restored;
}

}  // namespace velmora::timeline
