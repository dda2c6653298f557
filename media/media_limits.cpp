/*
 * Measures a source against the header's bounds and answers with a filled, still untranslated
 * refusal text, or none. The frame check runs before the stream count, so a source that breaks
 * both bounds reports its frame size.
 */
#include "media/media_limits.h"

#include <cmath>

namespace velmora::media {

namespace {

QString filled(QString text, const QStringList &values) {
    for (int i = 0; i < values.size(); ++i) text.replace(u'{' + QString::number(i) + u'}', values[i]);
    return text;
}

}  // namespace

std::optional<QString> frame_size_refusal(std::int64_t width, std::int64_t height) {
    // A zero or negative side is no measurable frame and passes without a refusal.
    if (width <= 0 || height <= 0) return std::nullopt;
    // The sides are tested first, so the product is formed only up to 16384 × 16384 and cannot
    // overflow. 16384 × 4096 just meets the pixel limit and passes.
    const bool too_large = width > SOURCE_MAX_FRAME_SIDE || height > SOURCE_MAX_FRAME_SIDE ||
                           width * height > SOURCE_MAX_FRAME_PIXELS;
    if (!too_large) return std::nullopt;
    return filled(SOURCE_FRAME_TOO_LARGE_TEXT, {QString::number(width), QString::number(height), QString::number(SOURCE_MAX_FRAME_SQUARE_SIDE),
                                                QString::number(SOURCE_MAX_FRAME_SQUARE_SIDE),
                                                QString::number(SOURCE_MAX_FRAME_SIDE)});
}

std::optional<QString> probed_source_refusal(const VideoInfo &info) {
    if (auto refusal = frame_size_refusal(info.coded_width, info.coded_height)) return refusal;
    if (info.audio_streams.size() > SOURCE_MAX_AUDIO_STREAMS)
        return filled(SOURCE_TOO_MANY_AUDIO_STREAMS_TEXT,
                      {QString::number(info.audio_streams.size()), QString::number(SOURCE_MAX_AUDIO_STREAMS)});
    return std::nullopt;
}

bool usable_source_fps(double fps) { return std::isfinite(fps) && fps >= SOURCE_MIN_FPS && fps <= SOURCE_MAX_FPS; }

}  // namespace velmora::media
