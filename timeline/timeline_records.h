#pragma once
// The records the timeline widget holds: tracks, clips and markers as the
// main window's editing controller builds them.
//
// The widget never owns project data.  It keeps its own copies of these
// records, shared between its track list and its clip record map through
// shared pointers, so that a change made in place during a gesture is seen
// through both.  The records are built directly from the project, never
// read from JSON.

#include "core/json.h"
#include "core/model.h"
#include "project/marker.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace velmora::timeline {

// Waveform peaks of one clip source: one byte 0..255 per 1/points_per_second s.
struct WaveformPeaks {
    QByteArray peaks;
    int points_per_second = 40;
    std::int64_t duration_ms = 0;
    bool empty() const { return peaks.isEmpty(); }
    bool operator==(const WaveformPeaks &) const = default;
};

// One opacity keyframe: time on the timeline in ms, opacity 0..1.
struct OpacityKeyframe {
    std::int64_t time_ms = 0;
    double opacity = 1.0;
    bool operator==(const OpacityKeyframe &) const = default;
};

// One volume keyframe: time on the timeline in ms, linear gain 0.001..4.
struct VolumeKeyframe {
    std::int64_t time_ms = 0;
    double volume = 1.0;
    bool operator==(const VolumeKeyframe &) const = default;
};

// One clip as the timeline shows it.  Times are integer ms on the timeline;
// `keyframes` are the times of the clip's transform keyframes, ascending.
struct TimelineClip {
    QString layer_id;
    QString track_id;
    QString name;
    ClipKind kind = ClipKind::Video;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    QString color;  // "#rrggbb", or empty for the kind's default colour
    std::vector<std::int64_t> keyframes;
    double opacity = 1.0;
    std::vector<OpacityKeyframe> opacity_keyframes;
    bool has_visual = true;
    bool has_audio_source = false;
    bool enabled = true;
    bool locked = false;
    bool visible = true;
    bool audio_enabled = true;
    double audio_volume = 1.0;
    std::vector<VolumeKeyframe> audio_keyframes;
    std::int64_t source_duration_ms = 0;
    std::int64_t source_in_ms = 0;
    std::int64_t source_out_ms = 0;  // 0: no out point
    double playback_rate = 1.0;
    std::int64_t visual_fade_in_ms = 0;
    std::int64_t visual_fade_out_ms = 0;
    std::int64_t audio_fade_in_ms = 0;
    std::int64_t audio_fade_out_ms = 0;
    QString thumbnail_path;
    QString waveform_key;
    WaveformPeaks waveform;

    bool operator==(const TimelineClip &) const = default;
};
using ClipPtr = std::shared_ptr<TimelineClip>;

// One track row.  `display_height` is the stored timeline height the main
// window offers; absent (or not an integer) means "use the default height".
struct TimelineTrack {
    QString track_id;
    QString name;
    QString kind = QStringLiteral("layer");
    std::optional<std::int64_t> display_height;
    bool video_enabled = true;
    bool audio_enabled = true;
    bool has_visual = true;
    bool has_audio = true;
    bool locked = false;
    std::vector<ClipPtr> clips;  // sorted by start, end, then layer id

    // A new track record holding its own copies of the clips.
    TimelineTrack deep_copy() const;
    // Replaces every field but the clips with the other record's.
    void merge_fields(const TimelineTrack &update);
};
using TrackPtr = std::shared_ptr<TimelineTrack>;

// A timeline marker is the project's marker record (project/marker.h).
using TimelineMarker = velmora::Marker;
inline const QString NEW_FRONT_TRACK_ID = QStringLiteral("__new_front__");
inline const QString NEW_BACK_TRACK_ID = QStringLiteral("__new_back__");
// Files dragged in from outside, outside every row: they would go to a new track.
inline const QString NEW_EXTERNAL_TRACK_ID = QStringLiteral("__new_external__");

// Where one clip lives: its row and the very records the track list holds.
struct ClipRecord {
    int row = -1;
    TrackPtr track;
    ClipPtr clip;
};

// Clips ordered for a row: by start, then end, then layer id (stable).
void sort_track_clips(std::vector<ClipPtr> &clips);

// Payload of `selected_layers_changed`.
struct TimelineSelection {
    QStringList layer_ids;
    std::optional<QString> primary_id;
};

// The incremental patch of the widget's records (keyword arguments of
// `patch_timeline_data`).  Clip and track updates keep their given order.
struct TimelinePatch {
    std::vector<std::pair<QString, TimelineClip>> clip_updates;
    QSet<QString> removed_layer_ids;
    std::vector<std::pair<QString, TimelineTrack>> track_updates;  // without clips
    std::vector<std::pair<int, TimelineTrack>> added_tracks;       // (row index, track with clips)
    QSet<QString> removed_track_ids;
    QStringList track_order;  // top row first; empty: order unchanged
};

}  // namespace velmora::timeline
