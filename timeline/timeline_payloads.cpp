#include "timeline/timeline_payloads.h"

#include "timeline/track_editing.h"

#include <QColor>
#include <algorithm>
#include <cstdint>

namespace velmora::timeline {

const std::array<const char *, 8> &clip_palette() {
    static const std::array<const char *, 8> palette = {"#3d9bd6", "#9b6fd1", "#39ad78", "#d99032",
                                                        "#d95762", "#2fa9b6", "#c45b9a", "#687fd0"};
    return palette;
}

int clip_palette_index(const QString &layer_id) {
    // FNV-1a over the id's UTF-16 units: the same id gives the same index in
    // every run and on every machine (qHash is seeded per process).
    std::uint32_t hash = 2166136261u;
    for (const QChar unit : layer_id) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return int(hash % std::uint32_t(clip_palette().size()));
}

QString clip_display_color(const LayerState &clip) {
    if (clip.kind == ClipKind::Color && QColor::isValidColorName(clip.matte_color)) return clip.matte_color;
    if (clip.kind == ClipKind::Shape) {
        const QString colour = clip.shape_fill_enabled ? clip.shape_fill_color : clip.shape_stroke_color;
        if (QColor::isValidColorName(colour)) return colour;
    }
    return QString::fromLatin1(clip_palette()[std::size_t(clip_palette_index(clip.layer_id))]);
}

namespace {

// Clips of a row in drawing order: by start, then end, then id.
void sort_row(std::vector<const LayerState *> &clips) {
    std::sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) {
        if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
        if (a->end_ms != b->end_ms) return a->end_ms < b->end_ms;
        return a->layer_id < b->layer_id;
    });
}

}  // namespace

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
    std::stable_sort(keyframes.begin(), keyframes.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
    for (const KeyframeState &kf : keyframes) {
        c.keyframes.push_back(kf.time_ms);
        c.opacity_keyframes.push_back({kf.time_ms, kf.opacity});
    }
    c.opacity = clip.opacity;
    c.has_visual = clip.has_visual();
    c.has_audio_source = clip.has_audio_source();
    c.enabled = clip.enabled;
    c.locked = track.locked;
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
    c.audio_fade_in_ms = clip.fade_in_ms;
    c.audio_fade_out_ms = clip.fade_out_ms;
    return c;
}

std::vector<TrackPtr> build_timeline_tracks(const ProjectState &state, const TimelinePayloadOptions &options) {
    QHash<QString, std::vector<const LayerState *>> by_track;
    for (const auto &[id, clip] : state.layers) by_track[clip.track_id].push_back(&clip);
    std::vector<TrackPtr> out;
    for (const TrackState *track : ordered_tracks(state)) {
        auto payload = std::make_shared<TimelineTrack>();
        payload->track_id = track->track_id;
        payload->name = track->name;
        payload->kind = QStringLiteral("layer");
        payload->display_height = options.track_heights.value(track->track_id, 86);
        payload->video_enabled = track->video_enabled;
        payload->audio_enabled = track->audio_enabled;
        payload->locked = track->locked;
        payload->has_visual = false;
        payload->has_audio = false;
        std::vector<const LayerState *> clips = by_track.value(track->track_id);
        sort_row(clips);
        for (const LayerState *clip : clips) {
            auto c = std::make_shared<TimelineClip>(timeline_clip_for(*clip, *track, clip_display_color(*clip)));
            if (options.fill_waveform) options.fill_waveform(*clip, *c);
            payload->has_visual = payload->has_visual || clip->has_visual();
            if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip)) payload->has_audio = true;
            payload->clips.push_back(std::move(c));
        }
        out.push_back(std::move(payload));
    }
    return out;
}

std::optional<TimelinePatch> timeline_clip_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                                 const QSet<QString> &changed_ids,
                                                 const QHash<QString, ClipRecord> &current) {
    return timeline_membership_patch(state, options, changed_ids, {}, {}, current);
}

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
        rows.insert(clip->track_id, &*record);
    }
    for (const QString &id : removed_ids) {
        const auto record = current.constFind(id);
        if (state.layers.contains(id) || record == current.constEnd() || !record->track) return std::nullopt;
        if (!rows.contains(record->track->track_id)) rows.insert(record->track->track_id, &*record);
    }
    QSet<QString> added_rows;
    for (const QString &id : added_ids) {
        const LayerState *clip = state.layers.find(id);
        if (!clip || current.contains(id)) return std::nullopt;
        added_rows.insert(clip->track_id);
    }
    TimelinePatch patch;
    patch.removed_layer_ids = removed_ids;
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
        bool has_visual = false;
        bool has_audio = false;
        for (const LayerState *clip : clips) {
            const QString color = clip_display_color(*clip);
            has_visual = has_visual || clip->has_visual();
            if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip)) has_audio = true;
            const bool added = added_ids.contains(clip->layer_id);
            const auto record = current.constFind(clip->layer_id);
            if (!added && (record == current.constEnd() || !record->clip)) return std::nullopt;
            if (!added && !row_record) row_record = &*record;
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
int added_track_clip_count(const TimelinePatch &patch) {
    int clips = 0;
    for (const auto &[index, track] : patch.added_tracks) clips += int(track.clips.size());
    return clips;
}
}  // namespace

int timeline_patch_clip_count(const TimelinePatch &patch) {
    return int(patch.clip_updates.size()) + added_track_clip_count(patch) + int(patch.removed_layer_ids.size());
}

QString timeline_patch_metric_detail(const TimelinePatch &patch) {
    return QStringLiteral("updated=%1 removed=%2 tracks=%3 added_tracks=%4 added_track_clips=%5 removed_tracks=%6")
        .arg(patch.clip_updates.size())
        .arg(patch.removed_layer_ids.size())
        .arg(patch.track_updates.size())
        .arg(patch.added_tracks.size())
        .arg(added_track_clip_count(patch))
        .arg(patch.removed_track_ids.size());
}

}  // namespace velmora::timeline
