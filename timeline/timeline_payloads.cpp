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
        std::sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) {
            if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
            if (a->end_ms != b->end_ms) return a->end_ms < b->end_ms;
            return a->layer_id < b->layer_id;
        });
        int clip_index = 0;
        for (const LayerState *clip : clips) {
            auto c = std::make_shared<TimelineClip>();
            c->layer_id = clip->layer_id;
            c->track_id = track->track_id;
            c->name = clip->name;
            c->kind = clip->kind;
            c->start_ms = clip->start_ms;
            c->end_ms = clip->end_ms;
            c->color = clip_display_color(*clip, track_index, clip_index++);
            std::vector<KeyframeState> keyframes(clip->keyframes.begin(), clip->keyframes.end());
            std::stable_sort(keyframes.begin(), keyframes.end(), [](const auto &a, const auto &b) { return a.time_ms < b.time_ms; });
            for (const KeyframeState &kf : keyframes) {
                c->keyframes.push_back(kf.time_ms);
                c->opacity_keyframes.push_back({kf.time_ms, kf.opacity});
            }
            c->opacity = clip->opacity;
            c->has_visual = clip->has_visual();
            c->has_audio_source = clip->has_audio_source();
            c->enabled = clip->enabled;
            c->locked = track->locked;
            c->visible = clip->visual_enabled_for(track);
            c->audio_enabled = clip->audio_enabled_for(track);
            c->audio_volume = clip->volume;
            for (const AudioKeyframeState &kf : clip->audio_keyframes) c->audio_keyframes.push_back({kf.time_ms, kf.volume});
            c->source_duration_ms = clip->source_duration_ms;
            c->source_in_ms = clip->source_in_ms;
            c->source_out_ms = clip->source_out_ms;
            c->playback_rate = clip->playback_rate;
            c->visual_fade_in_ms = clip->visual_fade_in_ms;
            c->visual_fade_out_ms = clip->visual_fade_out_ms;
            c->audio_fade_in_ms = clip->fade_in_ms;
            c->audio_fade_out_ms = clip->fade_out_ms;
            payload->has_visual = payload->has_visual || clip->has_visual();
            if (clip->has_audio_source() && options.has_audio_stream && options.has_audio_stream(*clip)) payload->has_audio = true;
            payload->clips.push_back(std::move(c));
        }
        out.push_back(std::move(payload));
        ++track_index;
    }
    return out;
}

}  // namespace velmora::timeline
