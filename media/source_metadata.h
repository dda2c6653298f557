#pragma once
// Metadata a clip can have before its source is probed, and the name its
// decoded waveform is kept under.  Plain values: no file access, no state.
// The import queue uses them when clips are rebuilt from saved state (a
// project opened, an undo) and when it queues waveform decodes.

#include "core/model.h"

#include <QString>
#include <cstdint>

namespace velmora::media {

// What a saved clip tells about its source, without touching the file:
// the longest of the saved source duration, the saved out point and the
// source span its timeline span plays (at least 1 ms); for a picture the
// visible size plus the crops (each side at least 2 px) at the sequence
// rate; one audio stream at the selected ordinal for a clip with sound.
// kind is the probe kind, "audio" or "video".
VideoInfo placeholder_media_info(const LayerState &state, const QString &kind, int sequence_fps_num,
                                 int sequence_fps_den);

// The key of one decoded audio stream: the source's canonical path, the
// stream ordinal, the file's size and modification time (so a rewritten
// file gets a new key) and the stream's start on the material clock.
QString waveform_cache_key_text(const QString &canonical, int ordinal, std::int64_t size_bytes,
                                std::int64_t mtime_ns, std::int64_t audio_start_ms);

}  // namespace velmora::media
