#pragma once
// The bounds a source must keep to be usable in the editor, in one place.
// A probe whose answer lies beyond them fails with the matching text (the
// import skips the file, the first video founds no sequence, a restored
// clip stays offline), so nothing of such a file reaches the project; an
// image is measured against the same frame bounds before it becomes a clip.
// A frame rate the editor cannot use is not a refusal: the clip follows the
// sequence's rate, and the import says so.

#include "core/model.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace velmora::media {

// A decoded frame is held at four bytes a pixel, several at a time (the
// preview, its stills, the export): 8192 × 8192 pixels is already 256 MiB a
// frame.  A larger frame (16000 × 16000 would be 1 GiB) is refused.  One
// side may reach SOURCE_MAX_FRAME_SIDE when the other is short (panoramas).
inline constexpr std::int64_t SOURCE_MAX_FRAME_SQUARE_SIDE = 8192;
inline constexpr std::int64_t SOURCE_MAX_FRAME_PIXELS = SOURCE_MAX_FRAME_SQUARE_SIDE * SOURCE_MAX_FRAME_SQUARE_SIDE;
inline constexpr std::int64_t SOURCE_MAX_FRAME_SIDE = 16384;

// Broadcast and camera files carry at most a few dozen sound streams (one
// per channel); a file with more is refused rather than listing hundreds
// of streams in the inspector and the export.
inline constexpr int SOURCE_MAX_AUDIO_STREAMS = 64;

// A video whose frame rate lies outside these bounds (an unknown rate reads
// as 0) has no rate the editor can use; it is imported all the same, with a
// warning, and follows the sequence's rate.
inline constexpr double SOURCE_MIN_FPS = 1.0;
inline constexpr double SOURCE_MAX_FPS = 1000.0;

// Source texts ({0}... filled by the check; translated when shown).
inline const QString SOURCE_FRAME_TOO_LARGE_TEXT =
    QStringLiteral("映像のサイズが大きすぎるため読み込めません（{0}×{1}。上限は{2}×{3}相当、一辺{4}ピクセルまで）。");
inline const QString SOURCE_TOO_MANY_AUDIO_STREAMS_TEXT =
    QStringLiteral("音声ストリームが多すぎるため読み込めません（{0}本。上限は{1}本）。");
inline const QString SOURCE_UNUSABLE_FPS_TEXT =
    QStringLiteral("フレームレートを読み取れない素材です。シーケンスのフレームレートで扱います：{0}");

// The refusal of a frame of this size (its untranslated text), or none.
std::optional<QString> frame_size_refusal(std::int64_t width, std::int64_t height);
// The refusal of a probed source, or none: its frame size (video probes)
// and its number of sound streams.
std::optional<QString> probed_source_refusal(const VideoInfo &info);
// Whether a probed video's frame rate is one the editor can use.
bool usable_source_fps(double fps);

}  // namespace velmora::media
