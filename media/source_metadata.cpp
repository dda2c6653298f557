/*
 * Derives, from a clip's saved state alone, a description of its source with duration, frame size,
 * rate and audio stream, and builds the text key for one decoded audio stream. Both are plain
 * calculations on their arguments; the description carries stand_in to show that it was derived
 * and not read from the file.
 */
#include "media/source_metadata.h"

#include "core/numeric.h"

#include <algorithm>

namespace velmora::media {

namespace {

// The visible size rounded (halves to even), plus the crops truncated to
// whole pixels: the frame the clip was cut from.
std::int64_t source_extent(double visible, std::int64_t crop_a, std::int64_t crop_b) {
    // Each part is clamped by itself: a negative crop counts as 0 and a visible size below 2
    // counts as 2. A visible width of 1280.5 with crops 100 and 0 gives 1280 + 100 = 1380.
    const std::int64_t shown = std::max<std::int64_t>(2, round_half_even_int(visible));
    return std::max<std::int64_t>(2, shown + std::max<std::int64_t>(0, crop_a) + std::max<std::int64_t>(0, crop_b));
}

}  // namespace

VideoInfo placeholder_media_info(const LayerState &state, const QString &kind, int sequence_fps_num,
                                 int sequence_fps_den) {
    const bool audio = kind == u"audio";
    VideoInfo info;
    // An in point of 2000 with an offset of 5000 gives a played end of 7000, which then wins over
    // a saved duration of 6000.
    const std::int64_t played = state.source_in_ms + state.source_offset_for_timeline_ms(state.timeline_duration_ms());
    info.duration_ms = std::max({std::int64_t(1), std::max<std::int64_t>(0, state.source_duration_ms),
                                 std::max<std::int64_t>(0, state.source_out_ms), played});
    if (!audio) {
        info.width = source_extent(state.width, state.crop_left, state.crop_right);
        info.height = source_extent(state.height, state.crop_top, state.crop_bottom);
        info.fps = double(sequence_fps_num) / double(std::max(1, sequence_fps_den));
    }
    if (audio || state.has_audio_source()) {
        AudioStreamInfo stream;
        stream.ordinal = std::max<std::int64_t>(0, state.selected_audio_stream);
        stream.stream_index = stream.ordinal;
        stream.duration_ms = info.duration_ms;
        info.audio_streams.append(stream);
    }
    info.has_audio = !info.audio_streams.isEmpty();
    info.stand_in = true;
    return info;
}

QString waveform_cache_key_text(const QString &canonical, int ordinal, std::int64_t size_bytes,
                                std::int64_t mtime_ns, std::int64_t audio_start_ms) {
    return QStringLiteral("waveform-alignment-v2::") + canonical + QStringLiteral("::") +
           QString::number(std::max(0, ordinal)) + QStringLiteral("::") + QString::number(size_bytes) + u':' +
           QString::number(mtime_ns) + QStringLiteral("::audio-start=") + QString::number(audio_start_ms);
}

}  // namespace velmora::media
