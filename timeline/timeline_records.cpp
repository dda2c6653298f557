#include "timeline/timeline_records.h"

#include "core/value_conversion.h"

#include <algorithm>

namespace velmora::timeline {

namespace {

const Json *field(const Json &object, const char *key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

QString text_field(const Json &object, const char *key, const QString &fallback = QString()) {
    const Json *value = field(object, key);
    if (!value) return fallback;
    try {
        return to_text(*value);
    } catch (const std::exception &) {
        return fallback;
    }
}

std::int64_t int_field(const Json &object, const char *key, std::int64_t fallback = 0) {
    const Json *value = field(object, key);
    if (!value) return fallback;
    try {
        return to_integer(*value);
    } catch (const std::exception &) {
        return fallback;
    }
}

double real_field(const Json &object, const char *key, double fallback) {
    const Json *value = field(object, key);
    return value ? to_real_or(*value, fallback) : fallback;
}

bool bool_field(const Json &object, const char *key, bool fallback) {
    const Json *value = field(object, key);
    return value ? truth_value(*value) : fallback;
}

}  // namespace

TimelineClip TimelineClip::from_json(const Json &p) {
    TimelineClip c;
    if (!p.is_object()) return c;
    c.layer_id = text_field(p, "layer_id");
    c.track_id = text_field(p, "track_id");
    c.name = text_field(p, "name");
    c.kind = clip_kind_from_name(text_field(p, "kind", clip_kind_name(c.kind)));
    c.start_ms = int_field(p, "start_ms");
    c.end_ms = int_field(p, "end_ms");
    c.color = text_field(p, "color");
    if (const Json *keys = field(p, "keyframes"); keys && keys->is_array()) {
        for (const Json &k : *keys) {
            try {
                c.keyframes.push_back(to_integer(k));
            } catch (const std::exception &) {
                // An unreadable keyframe time draws no mark.
            }
        }
        std::stable_sort(c.keyframes.begin(), c.keyframes.end());
    }
    c.opacity = real_field(p, "opacity", 1.0);
    if (const Json *keys = field(p, "opacity_keyframes"); keys && keys->is_array()) {
        for (const Json &k : *keys) {
            if (!k.is_object() || !field(k, "time_ms")) continue;
            try {
                c.opacity_keyframes.push_back({to_integer(k["time_ms"]), real_field(k, "opacity", c.opacity)});
            } catch (const std::exception &) {
            }
        }
    }
    c.has_visual = bool_field(p, "has_visual", true);
    c.has_audio_source = bool_field(p, "has_audio_source", false);
    c.enabled = bool_field(p, "enabled", true);
    c.locked = bool_field(p, "locked", false);
    c.visible = bool_field(p, "visible", true);
    c.audio_enabled = bool_field(p, "audio_enabled", true);
    c.audio_volume = real_field(p, "audio_volume", 1.0);
    if (const Json *keys = field(p, "audio_keyframes"); keys && keys->is_array()) {
        for (const Json &k : *keys) {
            if (!k.is_object() || !field(k, "time_ms")) continue;
            try {
                const std::int64_t t = to_integer(k["time_ms"]);
                const Json *v = field(k, "volume");
                c.audio_keyframes.push_back({t, v ? to_real(*v) : c.audio_volume});
            } catch (const std::exception &) {
            }
        }
    }
    c.source_duration_ms = int_field(p, "source_duration_ms");
    c.source_in_ms = int_field(p, "source_in_ms");
    c.source_out_ms = int_field(p, "source_out_ms");
    c.playback_rate = real_field(p, "playback_rate", 1.0);
    c.visual_fade_in_ms = int_field(p, "visual_fade_in_ms");
    c.visual_fade_out_ms = int_field(p, "visual_fade_out_ms");
    c.audio_fade_in_ms = int_field(p, "audio_fade_in_ms");
    c.audio_fade_out_ms = int_field(p, "audio_fade_out_ms");
    c.thumbnail_path = text_field(p, "thumbnail_path");
    c.waveform_key = text_field(p, "waveform_key");
    if (const Json *w = field(p, "waveform"); w && w->is_object()) {
        if (const Json *peaks = field(*w, "peaks")) {
            if (peaks->is_array()) {
                for (const Json &v : *peaks) {
                    c.waveform.peaks.append(char(std::clamp<std::int64_t>(v.is_number() ? v.get<std::int64_t>() : 0, 0, 255)));
                }
            } else if (peaks->is_binary()) {
                const auto &bytes = peaks->get_binary();
                c.waveform.peaks = QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
            }
        }
        c.waveform.points_per_second = int(int_field(*w, "points_per_second", 40));
        c.waveform.duration_ms = int_field(*w, "duration_ms");
    }
    return c;
}

TimelineTrack TimelineTrack::deep_copy() const {
    TimelineTrack copy = *this;
    for (ClipPtr &clip : copy.clips) clip = std::make_shared<TimelineClip>(*clip);
    return copy;
}

void TimelineTrack::merge_fields(const TimelineTrack &update) {
    std::vector<ClipPtr> own = std::move(clips);
    *this = update;
    clips = std::move(own);
}

TimelineTrack TimelineTrack::from_json(const Json &p) {
    TimelineTrack t;
    if (!p.is_object()) return t;
    t.track_id = text_field(p, "track_id");
    t.name = text_field(p, "name");
    t.kind = text_field(p, "kind", t.kind);
    // Only a whole number is a height; anything else leaves the choice to the widget.
    if (const Json *h = field(p, "display_height"); h && h->is_number_integer()) t.display_height = h->get<std::int64_t>();
    t.video_enabled = bool_field(p, "video_enabled", true);
    t.audio_enabled = bool_field(p, "audio_enabled", true);
    t.has_visual = bool_field(p, "has_visual", true);
    t.has_audio = bool_field(p, "has_audio", true);
    t.locked = bool_field(p, "locked", false);
    if (const Json *clips = field(p, "clips"); clips && clips->is_array()) {
        for (const Json &c : *clips) t.clips.push_back(std::make_shared<TimelineClip>(TimelineClip::from_json(c)));
    }
    return t;
}

std::vector<TrackPtr> tracks_from_json(const Json &payloads) {
    std::vector<TrackPtr> tracks;
    if (!payloads.is_array()) return tracks;
    for (const Json &p : payloads) tracks.push_back(std::make_shared<TimelineTrack>(TimelineTrack::from_json(p)));
    return tracks;
}

Json TimelineMarker::to_json() const {
    Json m = Json::object();
    m["marker_id"] = marker_id.toStdString();
    m["time_ms"] = time_ms;
    m["name"] = name.toStdString();
    m["color"] = color.toStdString();
    return m;
}

void sort_track_clips(std::vector<ClipPtr> &clips) {
    std::stable_sort(clips.begin(), clips.end(), [](const ClipPtr &a, const ClipPtr &b) {
        if (a->start_ms != b->start_ms) return a->start_ms < b->start_ms;
        if (a->end_ms != b->end_ms) return a->end_ms < b->end_ms;
        return a->layer_id < b->layer_id;
    });
}

}  // namespace velmora::timeline
