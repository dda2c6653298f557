#pragma once
// The plain records of a project.

#include "core/json.h"
#include "core/text_style.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

// The kinds of clip.  A document stores the kind as its word ("base",
// "video", ...); the record and everything past the loader work with this
// enum.  Unknown stands for a word this program does not know (or none): such
// a clip shows nothing and plays nothing, and the record keeps the word so
// that saving writes it back unchanged.
enum class ClipKind : std::uint8_t { Base, Video, Image, Audio, Text, Color, Shape, Unknown };

// The stored word of a kind; "" for Unknown.
QString clip_kind_name(ClipKind kind);
// The kind a stored word names; Unknown for any other word (the match is
// exact: "Video" is not "video").
ClipKind clip_kind_from_name(QStringView word);
// The kind a clip's source is probed as, and the second half of its probe
// key: "audio" for audio clips, "video" for every other kind (an image is
// read by the video probe too).
QString source_kind_for(ClipKind kind);

// One audio stream of a probed source.
struct AudioStreamInfo {
    std::int64_t ordinal = 0;        // position among the source's audio streams, from 0
    std::int64_t stream_index = 0;   // the stream's index in the container
    QString codec;
    std::int64_t channels = 0;
    std::int64_t sample_rate = 0;
    std::int64_t start_time_ms = 0;  // relative to the source's timeline_origin_ms
    std::int64_t duration_ms = 0;
    QString language;
    QString title;

    bool operator==(const AudioStreamInfo &) const = default;
};

// What probing one source yields.  The main window keeps one for the
// sequence's reference video; its presence means that a sequence exists.
struct VideoInfo {
    std::int64_t duration_ms = 0;
    std::int64_t width = 0;   // displayed size, after the source's rotation; 0 for audio only
    std::int64_t height = 0;
    double fps = 0.0;         // 0.0 for an audio-only source
    bool has_audio = false;
    QList<AudioStreamInfo> audio_streams;
    QString source_timecode_mode;  // "DF", "NDF" or ""
    double source_rotation_degrees = 0.0;
    std::int64_t coded_width = 0;
    std::int64_t coded_height = 0;
    std::int64_t timeline_origin_ms = 0;
    // The first video stream's pixel format and colour tags as the probe
    // states them ("yuv420p", "bt709", "tv"); a tag the file does not state
    // is empty, and so is everything here when the source was not probed.
    QString pixel_format;
    QString color_space;
    QString color_range;
    // Made from a restored clip's saved fields while its source is not
    // probed yet: its streams are guesses, and nothing may render from it.
    bool stand_in = false;
    // Where the readable packets end when the file holds less than its
    // header states (a copy cut short); 0 when it holds its stated length or
    // its end could not be read.
    std::int64_t content_end_ms = 0;
    // A probe reads only the header; where the packets really end is read
    // afterwards, off the import road.  True from the probe until that read
    // has been made (content_end_ms means nothing before).
    bool content_end_pending = false;

    bool operator==(const VideoInfo &) const = default;
};

// One transform keyframe of a clip.  Times are absolute sequence positions.
struct KeyframeState {
    std::int64_t time_ms = 0;
    double x = 0.0;        // canvas pixels
    double y = 0.0;
    double width = 20.0;
    double height = 20.0;
    double opacity = 1.0;
    double rotation = 0.0; // degrees

    Json to_dict() const;
    // default_opacity is what a keyframe without its own opacity takes; the
    // clip loader passes the clip's clamped opacity.
    static KeyframeState from_dict(const Json &data, double default_opacity = 1.0);

    bool operator==(const KeyframeState &) const = default;
};

// One volume keyframe of a clip (linear gain).
struct AudioKeyframeState {
    std::int64_t time_ms = 0;
    double volume = 1.0;

    Json to_dict() const;
    static AudioKeyframeState from_dict(const Json &data, double default_volume = 1.0);

    bool operator==(const AudioKeyframeState &) const = default;
};

// One timeline track.  A track holds clips of every kind; its switches are
// non-destructive and never change the clips' own fields.
struct TrackState {
    QString track_id;
    QString name;
    QString kind = QStringLiteral("layer");  // always "layer"
    std::int64_t order = 0;                  // counted from the bottom track upward
    bool video_enabled = true;
    bool audio_enabled = true;
    bool locked = false;
    bool persistent = false;

    Json to_dict() const;
    static TrackState from_dict(const Json &data);

    bool operator==(const TrackState &) const = default;
};

// One clip.  The member names are also the keys of the JSON form, which
// lists them in this order (unknown_kind alone is no key: it is the "kind"
// word of a clip whose kind this program does not know; text_style is no key
// either: its own eight fields are, at its place).
struct LayerState {
    // Identity, source and canvas box.
    QString layer_id;
    QString name;
    ClipKind kind = ClipKind::Unknown;
    QString unknown_kind;                // the stored word when kind is Unknown; not a key of its own
    std::optional<QString> path;         // none for text, colour and shape clips
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
    QString source_reference_id;
    QString timeline_role = QStringLiteral("overlay");  // "sequence" for clips of the main sequence
    QString track_id;

    // Visibility and transform.
    double opacity = 1.0;
    bool visible = true;
    bool enabled = true;
    double rotation = 0.0;
    bool flip_horizontal = false;
    bool flip_vertical = false;
    double anchor_x = 0.5;
    double anchor_y = 0.5;

    // Perspective corners in unit coordinates of the box.
    bool perspective_enabled = false;
    double perspective_tl_x = 0.0;
    double perspective_tl_y = 0.0;
    double perspective_tr_x = 1.0;
    double perspective_tr_y = 0.0;
    double perspective_bl_x = 0.0;
    double perspective_bl_y = 1.0;
    double perspective_br_x = 1.0;
    double perspective_br_y = 1.0;

    // Timeline placement and source range, milliseconds.
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;             // exclusive
    std::int64_t z_index = 0;
    std::int64_t source_duration_ms = 0;
    std::int64_t source_in_ms = 0;
    std::int64_t source_out_ms = 0;      // not above source_in_ms: the span follows the clip length
    double playback_rate = 1.0;

    // Colour adjustment.
    double color_brightness = 0.0;
    double color_contrast = 0.0;
    double color_saturation = 0.0;
    double color_temperature = 0.0;
    double color_tint = 0.0;

    // Chroma key, background blur, drop shadow.
    bool chroma_key_enabled = false;
    QString chroma_key_color = QStringLiteral("#00ff00");
    double chroma_key_similarity = 0.4;
    double chroma_key_smoothness = 0.08;
    double chroma_key_spill = 0.1;
    bool background_blur_enabled = false;
    double background_blur_strength = 0.55;
    bool drop_shadow_enabled = false;
    double drop_shadow_opacity = 0.5;
    double drop_shadow_blur = 12.0;
    double drop_shadow_offset_x = 8.0;
    double drop_shadow_offset_y = 8.0;

    // Deinterlacing and crop (source pixels).
    QString deinterlace_mode = QStringLiteral("off");  // "off", "auto", "tff", "bff"
    std::int64_t crop_left = 0;
    std::int64_t crop_top = 0;
    std::int64_t crop_right = 0;
    std::int64_t crop_bottom = 0;
    bool aspect_locked = true;

    // Audio and fades.
    bool audio_enabled = false;
    std::int64_t selected_audio_stream = 0;  // ordinal of the played audio stream
    double volume = 1.0;                     // linear gain
    std::int64_t fade_in_ms = 0;
    std::int64_t fade_out_ms = 0;
    std::int64_t visual_fade_in_ms = 0;
    std::int64_t visual_fade_out_ms = 0;

    // Text and colour matte.  The text style's eight fields are keys of the
    // clip's own JSON form, here (TextStyle::field_names()).
    TextStyle text_style;
    QString matte_color = QStringLiteral("#000000");

    // Shape.
    QString shape_type = QStringLiteral("rectangle");  // "line", "arrow", "ellipse", "rectangle", "rounded_rectangle"
    bool shape_fill_enabled = true;
    QString shape_fill_color = QStringLiteral("#3b82f6");
    bool shape_stroke_enabled = false;
    QString shape_stroke_color = QStringLiteral("#ffffff");
    double shape_stroke_width = 4.0;
    double shape_corner_radius = 12.0;

    // Keyframes, in stored order (consumers sort copies by time).
    QList<KeyframeState> keyframes;
    QList<AudioKeyframeState> audio_keyframes;

    // The 83 field names in declared order: the keys of the JSON form.
    static const std::vector<std::string_view> &field_names();

    // JSON object of all fields in declared order; path "" when none.
    Json to_dict() const;
    // Builds a clip from its JSON form, converting and clamping every field;
    // raises ConversionError instead of returning a partial record.
    static LayerState from_dict(const Json &data);

    // Kind tests.
    // The word the JSON form stores under "kind": the kind's name, or the
    // kept word of an unknown kind.
    QString kind_word() const;
    bool is_base() const;
    bool is_sequence() const;
    bool has_visual() const;
    bool has_audio_source() const;
    // The clip shows its picture / plays its sound, given the track switches
    // of the holding track when one is given.
    bool visual_enabled_for(const TrackState *track = nullptr) const;
    bool audio_enabled_for(const TrackState *track = nullptr) const;

    // Timing, milliseconds.  The rate is playback_rate but never below 0.01.
    double _rate() const;
    std::int64_t timeline_duration_ms() const;
    std::int64_t source_play_duration_ms() const;
    std::int64_t timeline_capacity_ms() const;
    std::int64_t source_offset_for_timeline_ms(std::int64_t timeline_offset_ms) const;
    std::int64_t source_offset_for_timeline_ms(double timeline_offset_ms) const;

    bool operator==(const LayerState &) const = default;
};

}  // namespace velmora

// Clip kinds travel in queued signals and test data tables.
Q_DECLARE_METATYPE(velmora::ClipKind)
