#pragma once
// A tiny timeline that goes to chunks: three 64x36 video clips cut back to
// back from one generated source (the k-th from 400 ms further into it) and
// thirty-six invisible shapes over all of them, more inputs than one ffmpeg
// run is given.  Shared by the batch runner's real chunked exports and the
// chunked export kill test's program.
#include "core/model.h"
#include "export/segment_compositor.h"

#include <QString>

#include <cstdint>
#include <deque>

namespace velmora::testing {

// Fills `request` (25 fps, 64x36, the given settings and encoders) with the
// clips, which `clips` owns; each video clip lasts `clip_ms`.
inline void fill_chunk_fanout_timeline(std::deque<LayerState> &clips, SegmentCompositorRequest &request, const QString &source,
                                       const VideoInfo &info, std::int64_t clip_ms) {
    const std::int64_t total_ms = 3 * clip_ms;
    request.sequence_info = info;
    request.fps_num = 25;
    request.fps_den = 1;
    request.canvas_width = 64;
    request.canvas_height = 36;
    request.project_duration_ms = total_ms;
    request.processor_count = 2;
    for (int k = 0; k < 3; ++k) {
        LayerState &clip = clips.emplace_back();
        clip.layer_id = QStringLiteral("clip%1").arg(k);
        clip.kind = ClipKind::Video;
        clip.path = source;
        clip.track_id = QStringLiteral("v1");
        clip.width = 64;
        clip.height = 36;
        clip.start_ms = clip_ms * k;
        clip.end_ms = clip_ms * (k + 1);
        clip.source_in_ms = 400 * k;
        clip.source_duration_ms = info.duration_ms;
        clip.audio_enabled = true;
        request.clips.push_back({&clip, info, {64, 36}, {0, 0}});
    }
    for (int k = 0; k < 36; ++k) {
        LayerState &shape = clips.emplace_back();
        shape.layer_id = QStringLiteral("shape%1").arg(k);
        shape.kind = ClipKind::Shape;
        shape.track_id = QStringLiteral("s%1").arg(k);
        shape.width = 8;
        shape.height = 8;
        shape.opacity = 0.0;
        shape.start_ms = 0;
        shape.end_ms = total_ms;
        request.clips.push_back({&shape, std::nullopt, {8, 8}, {0, 0}});
    }
}

}  // namespace velmora::testing
