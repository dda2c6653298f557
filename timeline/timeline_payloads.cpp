#include "timeline/timeline_payloads.h"

#include "timeline/track_editing.h"

#include <QColor>
#include <algorithm>

namespace velmora::timeline {

const std::array<const char *, 8> &clip_palette() {
    static const std::array<const char *, 8> palette = {"#3d9bd6", "#9b6fd1", "#39ad78", "#d99032",
                                                        "#d95762", "#2fa9b6", "#c45b9a", "#687fd0"};
    return palette;
}

QString clip_display_color(const LayerState &clip, int track_index, int clip_index) {
    if (clip.kind == ClipKind::Color && QColor::isValidColorName(clip.matte_color)) return clip.matte_color;
    if (clip.kind == ClipKind::Shape) {
        const QString colour = clip.shape_fill_enabled ? clip.shape_fill_color : clip.shape_stroke_color;
        if (QColor::isValidColorName(colour)) return colour;
    }
    return QString::fromLatin1(clip_palette()[std::size_t((track_index + clip_index) % 8)]);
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
    int track_index = 0;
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
        int clip_index = 0;
        for (const LayerState *clip : clips) {
            auto c = std::make_shared<TimelineClip>(
                timeline_clip_for(*clip, *track, clip_display_color(*clip, track_index, clip_index++)));
            if (options.fill_waveform) options.fill_waveform(*clip, *c);
            payload->has_visual = payload->has_visual || clip->has_visual();
            if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip)) payload->has_audio = true;
            payload->clips.push_back(std::move(c));
        }
        out.push_back(std::move(payload));
        ++track_index;
    }
    return out;
}

std::optional<TimelinePatch> timeline_clip_patch(const ProjectState &state, const TimelinePayloadOptions &options,
                                                 const QSet<QString> &changed_ids,
                                                 const QHash<QString, ClipRecord> &current) {
    QSet<QString> rows;
    for (const QString &id : changed_ids) {
        const LayerState *clip = state.layers.find(id);
        const auto record = current.constFind(id);
        if (!clip || record == current.constEnd() || !record->track || record->track->track_id != clip->track_id)
            return std::nullopt;
        rows.insert(clip->track_id);
    }
    TimelinePatch patch;
    if (rows.isEmpty()) return patch;
    QHash<QString, std::vector<const LayerState *>> by_track;
    for (const auto &[id, clip] : state.layers)
        if (rows.contains(clip.track_id)) by_track[clip.track_id].push_back(&clip);
    int track_index = 0;
    for (const TrackState *track : ordered_tracks(state)) {
        const int index = track_index++;
        if (!rows.contains(track->track_id)) continue;
        std::vector<const LayerState *> &clips = by_track[track->track_id];
        sort_row(clips);
        bool has_visual = false;
        bool has_audio = false;
        int clip_index = 0;
        for (const LayerState *clip : clips) {
            const QString color = clip_display_color(*clip, index, clip_index++);
            has_visual = has_visual || clip->has_visual();
            if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip)) has_audio = true;
            const auto record = current.constFind(clip->layer_id);
            if (record == current.constEnd() || !record->clip) return std::nullopt;
            if (changed_ids.contains(clip->layer_id) || record->clip->color != color) {
                TimelineClip updated = timeline_clip_for(*clip, *track, color);
                if (options.fill_waveform) options.fill_waveform(*clip, updated);
                patch.clip_updates.emplace_back(clip->layer_id, std::move(updated));
            }
        }
        const ClipRecord &any = current.value(clips.empty() ? QString() : clips.front()->layer_id);
        if (!any.track || any.track->has_visual != has_visual || any.track->has_audio != has_audio) return std::nullopt;
    }
    return patch;
}

}  // namespace velmora::timeline
