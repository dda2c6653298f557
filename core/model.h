#pragma once
// The plain records of a project.

#include <QList>
#include <QString>
#include <cstdint>

namespace velmora {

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

    bool operator==(const VideoInfo &) const = default;
};

}  // namespace velmora
