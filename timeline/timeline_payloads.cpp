/*
 * Turns the project state into the plain rows and clips the timeline draws, either as a complete
 * list or as a patch for what changed. The complete build and the patches share the same helpers
 * for colour, clip order, clip fields and row marks, so a patched row matches a rebuilt one. Clips
 * are grouped by track through pointers into the state, which must stay unchanged during a call.
 * One kind of patch can add, remove and refresh rows; the other covers clips alone and answers
 * none when a row would have to change as well.
 */
#include "timeline/timeline_payloads.h"

#include "timeline/track_editing.h"

#include <QColor>
#include <algorithm>
#include <cstdint>

namespace velmora::timeline {

// The order and the number of entries decide which colour an id gets, so editing the table
// recolours existing clips. The static local is built on first use, and the returned reference
// stays valid.
const std::array<const char *, 8> &clip_palette() {
    static const std::array<const char *, 8> palette = {"#3d9bd6", "#9b6fd1", "#39ad78", "#d99032",
                                                        "#d95762", "#2fa9b6", "#c45b9a", "#687fd0"};
    return palette;
}

// Returns an index from 0 to 7 into the palette. The id "a", for example, gives 4 and so
// "#d95762".
int clip_palette_index(const QString &layer_id) {
    // FNV-1a over the id's UTF-16 units: the same id gives the same index in
    // every run and on every machine (qHash is seeded per process).
    std::uint32_t hash = 2166136261u;
    for (const QChar unit : layer_id) {
        hash ^= unit.unicode();
        // Unsigned 32-bit arithmetic wraps on overflow by definition, and the hash depends on it;
        // a signed type would not do.
        hash *= 16777619u;
    }
    // The remainder is taken while the hash is unsigned and only then cast, so the index cannot be
    // negative.
    return int(hash % std::uint32_t(clip_palette().size()));
}

// Prefers the clip's own colour and falls back to the palette, so the result is a valid colour
// name even if a stored one is malformed.
QString clip_display_color(const LayerState &clip) {
    if (clip.kind == ClipKind::Color && QColor::isValidColorName(clip.matte_color)) return clip.matte_color;
    if (clip.kind == ClipKind::Shape) {
        // A shape without fill is known by its outline, so the stroke colour stands in. An invalid
        // name falls through to the palette instead of trying the other colour.
        const QString colour = clip.shape_fill_enabled ? clip.shape_fill_color : clip.shape_stroke_color;
        if (QColor::isValidColorName(colour)) return colour;
    }
    return QString::fromLatin1(clip_palette()[std::size_t(clip_palette_index(clip.layer_id))]);
}

namespace {

// Clips of a row in drawing order: by start, then end, then id.
void sort_row(std::vector<const LayerState *> &clips) {
    // The id as last key makes the order complete: two clips with equal times still sort the same
    // way whatever order they were collected in, which `std::sort` alone does not promise.
    std::sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) {
        if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
        if (a->end_ms != b->end_ms) return a->end_ms < b->end_ms;
        return a->layer_id < b->layer_id;
    });
}

}  // namespace

// Copies one clip's values into a payload that holds no pointer to the state. The colour is passed
// in because callers choose it, and in one case compare it, before building the clip.
TimelineClip timeline_clip_for(const LayerState &clip, const TrackState &track, const QString &color) {
    TimelineClip c;
    c.layer_id = clip.layer_id;
    c.track_id = track.track_id;
    c.name = clip.name;
    c.kind = clip.kind;
    c.start_ms = clip.start_ms;
    c.end_ms = clip.end_ms;
    c.color = color;
    std::vector<KeyframeState> keyframes(clip.keyframes.begin(), clip.keyframes.end());
    // Sorts a copy, since the state is read-only here. The stable sort keeps keyframes of equal
    // time in their stored order.
    std::stable_sort(keyframes.begin(), keyframes.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    for (const KeyframeState &kf : keyframes) {
        // Both lists are filled in the same pass, so entry i of each belongs to the same keyframe.
        c.keyframes.push_back(kf.time_ms);
        c.opacity_keyframes.push_back({kf.time_ms, kf.opacity});
    }
    c.opacity = clip.opacity;
    c.has_visual = clip.has_visual();
    c.has_audio_source = clip.has_audio_source();
    c.enabled = clip.enabled;
    // The lock comes from the track, so every clip of a locked track is marked as locked.
    c.locked = track.locked;
    // Visibility and sound are asked of the clip together with its track, whereas `enabled` above
    // is the clip's own switch.
    c.visible = clip.visual_enabled_for(&track);
    c.audio_enabled = clip.audio_enabled_for(&track);
    c.audio_volume = clip.volume;
    for (const AudioKeyframeState &kf : clip.audio_keyframes) c.audio_keyframes.push_back({kf.time_ms, kf.volume});
    c.source_duration_ms = clip.source_duration_ms;
    c.source_in_ms = clip.source_in_ms;
    c.source_out_ms = clip.source_out_ms;
    c.playback_rate = clip.playback_rate;
    c.visual_fade_in_ms = clip.visual_fade_in_ms;
    c.visual_fade_out_ms = clip.visual_fade_out_ms;
    // The clip's unprefixed fade fields are the audio ones; the visual fades have their own fields
    // above.
    c.audio_fade_in_ms = clip.fade_in_ms;
    c.audio_fade_out_ms = clip.fade_out_ms;
    return c;
}

namespace {

// A track's row fields (no clips); its V and A marks from its clips.
TimelineTrack track_row_fields(const TrackState &track, const std::vector<const LayerState *> &clips,
                               const TimelinePayloadOptions &options) {
    TimelineTrack payload;
    payload.track_id = track.track_id;
    payload.name = track.name;
    payload.kind = QStringLiteral("layer");
    // A track with no stored height gets 86.
    payload.display_height = options.track_heights.value(track.track_id, 86);
    payload.video_enabled = track.video_enabled;
    payload.audio_enabled = track.audio_enabled;
    payload.locked = track.locked;
    // These marks say what the row's clips contain, while the enabled flags above are the track's
    // switches. An empty row has neither mark.
    payload.has_visual = false;
    payload.has_audio = false;
    for (const LayerState *clip : clips) {
        payload.has_visual = payload.has_visual || clip->has_visual();
        // The audio mark needs the callback to confirm a stream in the source. Without a callback
        // the mark stays off, even for clips that name an audio source.
        if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip))
            payload.has_audio = true;
    }
    return payload;
}

// The waveform is filled in last, so the callback finds the other fields already set. It runs once
// per clip that is sent, which is why patches send as few clips as they can.
TimelineClip shown_clip(const LayerState &clip, const TrackState &track, const TimelinePayloadOptions &options) {
    TimelineClip shown = timeline_clip_for(clip, track, clip_display_color(clip));
    if (options.fill_waveform) options.fill_waveform(clip, shown);
    return shown;
}

}  // namespace

// Builds the complete list with fresh objects, one row per ordered track. A clip whose track is
// not among the ordered tracks appears in no row.
std::vector<TrackPtr> build_timeline_tracks(const ProjectState &state, const TimelinePayloadOptions &options) {
    QHash<QString, std::vector<const LayerState *>> by_track;
    // One pass groups the clips, instead of a search through all layers for each track.
    for (const auto &[id, clip] : state.layers) by_track[clip.track_id].push_back(&clip);
    std::vector<TrackPtr> out;
    for (const TrackState *track : ordered_tracks(state)) {
        // A track without clips yields an empty list here and still gets its row.
        std::vector<const LayerState *> clips = by_track.value(track->track_id);
        sort_row(clips);
        auto payload = std::make_shared<TimelineTrack>(track_row_fields(*track, clips, options));
        for (const LayerState *clip : clips)
            payload->clips.push_back(std::make_shared<TimelineClip>(shown_clip(*clip, *track, options)));
        out.push_back(std::move(payload));
    }
    return out;
}

// Builds a patch against the rows on screen, given by id. When too many rows come or go, the
// result carries just the count in `structural_tracks`, so the caller can tell it was not patched.
TimelineRowsPatch timeline_rows_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                      const TimelineRowsRequest &request, const QStringList &shown_track_ids) {
    TimelineRowsPatch out;
    const std::vector<const TrackState *> order = ordered_tracks(state);
    const QSet<QString> shown(shown_track_ids.begin(), shown_track_ids.end());
    QSet<QString> added_tracks;
    QStringList track_order;
    for (const TrackState *track : order) {
        track_order.append(track->track_id);
        if (!shown.contains(track->track_id)) added_tracks.insert(track->track_id);
    }
    QSet<QString> removed_tracks;
    for (const QString &id : shown_track_ids)
        if (!state.tracks.contains(id)) removed_tracks.insert(id);
    // With rows A, B, C shown and A, C, D in the state, D is added and B removed, which counts 2.
    // Tracks that merely changed places are not counted; `track_order` carries their new order.
    out.structural_tracks = int(added_tracks.size() + removed_tracks.size());
    if (out.structural_tracks > TIMELINE_PATCH_MAX_TRACK_CHANGES) return out;

    // Clips to update: the changed and added ones that exist.
    QSet<QString> update_ids;
    // Starts from the tracks the caller names and gains the present track of each changed or added
    // clip. The track a clip has left is refreshed only if the caller named it.
    QSet<QString> requested = request.affected_track_ids;
    for (const QSet<QString> *ids : {&request.changed_ids, &request.added_ids}) {
        for (const QString &id : *ids) {
            const LayerState *clip = state.layers.find(id);
            // An id no longer in the state is skipped; deletions reach the patch through
            // `removed_ids`.
            if (!clip) continue;
            update_ids.insert(id);
            requested.insert(clip->track_id);
        }
    }
    // For these tracks each clip is sent again, not just the changed ones. A track named here but
    // not in `wanted` is still skipped by the loop below.
    QSet<QString> member_tracks = request.refresh_member_track_ids;
    if (request.refresh_all_members_of_tracks) member_tracks.unite(request.affected_track_ids);

    const QSet<QString> wanted = requested + added_tracks;
    QHash<QString, std::vector<const LayerState *>> by_track;
    for (const auto &[id, clip] : state.layers)
        if (wanted.contains(clip.track_id)) by_track[clip.track_id].push_back(&clip);

    TimelinePatch patch;
    patch.removed_layer_ids = request.removed_ids;
    // The index counts every ordered track, skipped ones included, so an added row carries its
    // position in the final order.
    for (int index = 0; index < int(order.size()); ++index) {
        const TrackState &track = *order[std::size_t(index)];
        if (!wanted.contains(track.track_id)) continue;
        // The lookup creates an empty list for a wanted track without clips, so a row that has
        // just lost its last clip still gets its marks updated.
        std::vector<const LayerState *> &clips = by_track[track.track_id];
        sort_row(clips);
        TimelineTrack row = track_row_fields(track, clips, options);
        if (added_tracks.contains(track.track_id)) {
            // A new row arrives whole; its clips are not sent again.
            for (const LayerState *clip : clips)
                row.clips.push_back(std::make_shared<TimelineClip>(shown_clip(*clip, track, options)));
            patch.added_tracks.emplace_back(index, std::move(row));
            continue;
        }
        const bool every_clip = member_tracks.contains(track.track_id);
        for (const LayerState *clip : clips)
            if (every_clip || update_ids.contains(clip->layer_id))
                patch.clip_updates.emplace_back(clip->layer_id, shown_clip(*clip, track, options));
        // An existing row is sent with its fields alone and an empty clip list; its changed clips
        // travel separately in `clip_updates`.
        patch.track_updates.emplace_back(track.track_id, std::move(row));
    }
    patch.removed_track_ids = removed_tracks;
    patch.track_order = track_order;
    out.patch = std::move(patch);
    return out;
}

// The case where no clip was added or removed. A clip that moved to another track gives none, like
// the other mismatches found below.
std::optional<TimelinePatch> timeline_clip_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                                 const QSet<QString> &changed_ids,
                                                 const QHash<QString, ClipRecord> &current) {
    return timeline_membership_patch(state, options, changed_ids, {}, {}, current);
}

// Sends clips but no row fields, so it is valid only while the V and A marks of each touched row
// stay as drawn. It checks this against `current`, the records of the earlier state, and answers
// none when they differ or cannot be compared.
std::optional<TimelinePatch> timeline_membership_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                                       const QSet<QString> &changed_ids, const QSet<QString> &added_ids,
                                                       const QSet<QString> &removed_ids,
                                                       const QHash<QString, ClipRecord> &current) {
    // Each row touched, with a record of the earlier state that says how the
    // row was drawn.
    QHash<QString, const ClipRecord *> rows;
    for (const QString &id : changed_ids) {
        const LayerState *clip = state.layers.find(id);
        const auto record = current.constFind(id);
        if (!clip || record == current.constEnd() || !record->track || record->track->track_id != clip->track_id)
            return std::nullopt;
        // The pointer leads into `current`, which is not modified here. One record per row is
        // enough, because it is used for the row's track and not for its clip.
        rows.insert(clip->track_id, &*record);
    }
    // A removed clip must be gone from the state and known from before; its old record also tells
    // which row it left.
    for (const QString &id : removed_ids) {
        const auto record = current.constFind(id);
        if (state.layers.contains(id) || record == current.constEnd() || !record->track) return std::nullopt;
        if (!rows.contains(record->track->track_id)) rows.insert(record->track->track_id, &*record);
    }
    QSet<QString> added_rows;
    // An added clip must be in the state and new to `current`. Its row may have no record yet; the
    // loop below then takes one from another clip of that row.
    for (const QString &id : added_ids) {
        const LayerState *clip = state.layers.find(id);
        if (!clip || current.contains(id)) return std::nullopt;
        added_rows.insert(clip->track_id);
    }
    TimelinePatch patch;
    patch.removed_layer_ids = removed_ids;
    // With no row touched the patch is empty, which means success with nothing to send and differs
    // from answering none.
    if (rows.isEmpty() && added_rows.isEmpty()) return patch;
    QSet<QString> wanted(added_rows);
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) wanted.insert(it.key());
    QHash<QString, std::vector<const LayerState *>> by_track;
    for (const auto &[id, clip] : state.layers)
        if (wanted.contains(clip.track_id)) by_track[clip.track_id].push_back(&clip);
    for (const TrackState *track : ordered_tracks(state)) {
        if (!wanted.contains(track->track_id)) continue;
        std::vector<const LayerState *> &clips = by_track[track->track_id];
        sort_row(clips);
        const ClipRecord *row_record = rows.value(track->track_id);
        // The marks are worked out again from the whole row, not from the changed clips alone.
        // Removing a row's last clip with sound turns `has_audio` from true to false, so the row
        // no longer matches and the answer is none.
        bool has_visual = false;
        bool has_audio = false;
        for (const LayerState *clip : clips) {
            const QString color = clip_display_color(*clip);
            has_visual = has_visual || clip->has_visual();
            if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip)) has_audio = true;
            const bool added = added_ids.contains(clip->layer_id);
            const auto record = current.constFind(clip->layer_id);
            // A clip not listed as added must have been drawn before. This check also makes it
            // valid to read `record` in the lines that follow.
            if (!added && (record == current.constEnd() || !record->clip)) return std::nullopt;
            if (!added && !row_record) row_record = &*record;
            // A clip not named as changed is sent too if its colour differs from the one drawn.
            // `added` is tested first because an added clip has no record to read.
            if (added || changed_ids.contains(clip->layer_id) || record->clip->color != color) {
                TimelineClip updated = timeline_clip_for(*clip, *track, color);
                if (options.fill_waveform) options.fill_waveform(*clip, updated);
                patch.clip_updates.emplace_back(clip->layer_id, std::move(updated));
            }
        }
        // The row as drawn before: a row with nothing of the earlier state
        // left to show it cannot be checked, and is rebuilt.
        if (!row_record || !row_record->track || row_record->track->track_id != track->track_id ||
            row_record->track->has_visual != has_visual || row_record->track->has_audio != has_audio)
            return std::nullopt;
    }
    return patch;
}

namespace {
// Clips inside newly added rows are not in `clip_updates`, so they are counted apart.
int added_track_clip_count(const TimelinePatch &patch) {
    int clips = 0;
    for (const auto &[index, track] : patch.added_tracks) clips += int(track.clips.size());
    return clips;
}
}  // namespace

// Counts the clips a patch touches: 3 updates, one added row of 4 clips and 2 removals give 9.
// Updates and removals of rows do not count.
int timeline_patch_clip_count(const TimelinePatch &patch) {
    return int(patch.clip_updates.size()) + added_track_clip_count(patch) + int(patch.removed_layer_ids.size());
}

QString timeline_patch_metric_detail(const TimelinePatch &patch) {
    // Each `arg` fills the lowest marker still left, so the chain must follow the order of the
    // fields. The same example reads updated=3, removed=2, added_tracks=1 and added_track_clips=4.
    return QStringLiteral("updated=%1 removed=%2 tracks=%3 added_tracks=%4 added_track_clips=%5 removed_tracks=%6")
        .arg(patch.clip_updates.size())
        .arg(patch.removed_layer_ids.size())
        .arg(patch.track_updates.size())
        .arg(patch.added_tracks.size())
        .arg(added_track_clip_count(patch))
        .arg(patch.removed_track_ids.size());
}

}  // namespace velmora::timeline
