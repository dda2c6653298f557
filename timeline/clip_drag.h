#pragma once
// The arithmetic of a clip move or trim drag, apart from the widget: the
// group records taken at press, the source headroom of a trim, the bounds
// that keep every clip of a trimmed group valid, the magnetic snapping of
// the dragged edges and the change list a drag reports.  The timeline
// widget's drag interaction calls these; tests call them directly.

#include "core/json.h"
#include "timeline/timeline_records.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace velmora::timeline {

// One clip of a dragged group, as it was at press.
struct DragGroupRecord {
    QString layer_id;
    ClipPtr clip;  // the widget's own payload, changed live while dragging
    std::int64_t orig_start = 0;
    std::int64_t orig_end = 0;
    QString source_track_id;
    int row = -1;
    QString track_kind = QStringLiteral("video");
    std::int64_t source_duration_ms = 0;
    std::int64_t source_in_ms = 0;
    std::int64_t source_out_ms = 0;
    double playback_rate = 1.0;  // 1.0 when the payload had 0
    // A source of known length bounds trims; a source that reported no
    // length (0) bounds nothing, like a clip without media.
    bool has_source = false;
};

// Source time left on one side, as timeline time: floor(max(0, s) / rate)
// with the rate 1.0 when not finite or zero, clamped to 0.25..4.
std::int64_t source_headroom_timeline_ms(std::int64_t source_ms, double rate);

// (lower, upper) bounds of a trim delta for the whole group: every clip
// keeps at least 1 ms, starts never go below 0, sourced clips reveal no
// source beyond their media, and an unsourced end stays within the sequence.
std::pair<std::int64_t, std::int64_t> trim_delta_bounds(const std::vector<DragGroupRecord> &group, const QString &mode,
                                                        std::int64_t sequence_duration_ms);

struct ClipSnap {
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::optional<std::int64_t> guide_ms;
};
// Snaps the dragged edges to the nearest candidate within the threshold:
// "move" shifts both edges by the best (candidate, moving edge) pair,
// "start" and "end" move only that edge and never past the other one.
// `candidates` are sorted ascending without repeats.
ClipSnap snap_clip_edges(const std::vector<std::int64_t> &candidates, std::int64_t threshold_ms, const QString &mode,
                         std::int64_t start, std::int64_t end, const std::vector<std::int64_t> &moving_edges = {});

// The source in-point a start-trimmed clip shows while dragging, so its
// thumbnail and waveform slide with the edge.
std::int64_t provisional_source_in_ms(const DragGroupRecord &record, std::int64_t new_start);

}  // namespace velmora::timeline
