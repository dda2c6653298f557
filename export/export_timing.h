#pragma once
// The time arithmetic every export planner shares: the sequence frame grid
// in milliseconds, the frame-aligned interval each clip occupies, the
// normalisation of split points onto the grid (counting what it had to drop),
// the video cuts where a transition may apply, transition groups and the
// expected length of an exported range, the end of the real content and
// whether a queue job covers any, and the safe source length of a clip.
//
// Everything reads an ExportTimeline (clips, tracks, sequence rate and the
// transition setting) and changes nothing but the optional interval cache.
// Times are integer milliseconds of the sequence.

#include "core/model.h"
#include "export/export_queue.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace velmora {

using MsInterval = std::pair<std::int64_t, std::int64_t>;

// What the export planners know of the sequence.  The clip and track
// records are owned by the caller and must outlive the timeline.
struct ExportTimeline {
    std::vector<const LayerState *> clips;      // in clip map order
    QHash<QString, const TrackState *> tracks;  // by track id
    std::int64_t fps_num = 30000;
    std::int64_t fps_den = 1001;
    QString transition = QStringLiteral("なし");
    double transition_duration_seconds = 0.5;
    // Planning indexes that the chunk planner sets while it builds one plan:
    // intervals by clip record (identity, not layer id), and the ascending
    // video cuts.  Absent otherwise.
    std::unordered_map<const LayerState *, MsInterval> *interval_cache = nullptr;
    const std::vector<std::int64_t> *video_cuts = nullptr;

    // The clip's track, or nothing when the id is unknown.
    const TrackState *track_of(const LayerState &clip) const;
    bool visual_enabled(const LayerState &clip) const;
    bool audio_enabled(const LayerState &clip) const;
};

// 1000 x den / num milliseconds (each term at least 1).
double export_frame_duration_ms(std::int64_t fps_num, std::int64_t fps_den);
// The shortest distance two split points keep: the frame duration rounded
// up, at least 2 (34 at 30000/1001, 40 at 25 fps).
std::int64_t export_frame_tolerance_ms(std::int64_t fps_num, std::int64_t fps_den);

// The clip's frame-aligned interval, at least one frame long; a clip whose
// source runs out ends where it does.  Read from and stored into the
// timeline's interval cache when there is one.
MsInterval effective_export_interval(const ExportTimeline &timeline, const LayerState &clip);

struct ExportBoundaries {
    std::vector<std::int64_t> split_times;  // range start, interior points, range end
    std::set<std::int64_t> effective_cuts;  // interior points that are transition cuts
    std::int64_t collapsed = 0;             // points dropped or merged, once per drop
    bool operator==(const ExportBoundaries &) const = default;
};

// Split points of one range: the candidates (clip boundaries and transition
// cuts) clustered, moved onto the frame grid and thinned so that every point
// keeps a frame tolerance from its neighbours.  The range ends never move.
ExportBoundaries frame_safe_export_boundaries(std::int64_t start, std::int64_t end,
                                              const std::set<std::int64_t> &layer_boundaries,
                                              const std::set<std::int64_t> &transition_cuts, std::int64_t fps_num,
                                              std::int64_t fps_den);

// Ranges merged (sorted, empty ones dropped, those within 5 ms joined).
std::vector<MsInterval> merged_export_ranges(const std::vector<MsInterval> &ranges);

// Where two video clips meet on one track, inside the ranges; ascending.
std::vector<std::int64_t> video_cut_boundaries_for_ranges(const ExportTimeline &timeline,
                                                          const std::vector<MsInterval> &ranges);
// The lengths of the pieces the ranges fall into at the video cuts.
std::vector<std::int64_t> transition_group_durations_ms(const ExportTimeline &timeline,
                                                        const std::vector<MsInterval> &ranges);
// The frame counts of the same pieces on the sequence grid; pieces that
// hold no frame are left out.
std::vector<std::int64_t> transition_group_frames(const ExportTimeline &timeline, const std::vector<MsInterval> &ranges);

// How groups of whole frames join by transitions: each further group
// overlaps the picture so far by min(requested, half the group, half the
// running total) frames, the requested length being the transition time's
// nearest frame count (at least 1).  Offsets and overlaps stay whole frames,
// so every frame after a transition shows the source frame it shows on the
// timeline.
struct TransitionFrameJoin {
    std::vector<std::int64_t> overlap_frames;  // one per join, in order
    std::int64_t total_frames = 0;             // frames of the joined picture
};
TransitionFrameJoin transition_frame_join(const std::vector<std::int64_t> &group_frames, double transition_seconds,
                                          std::int64_t fps_num, std::int64_t fps_den);
// Exact microseconds of `frames` frames at the rate, rounded down.
std::int64_t frame_span_us(std::int64_t frames, std::int64_t fps_num, std::int64_t fps_den);

// The length the exported file must have, at least 1 ms.  With a transition
// it is the joined frames' length, rounded down to whole milliseconds, so
// that exactly those frames start inside it.
std::int64_t expected_output_duration_ms(const ExportTimeline &timeline, const std::vector<MsInterval> &ranges);

// The largest clip end among clips that are seen with some opacity or heard
// with some volume; 0 when none is.
std::int64_t effective_export_content_end_ms(const ExportTimeline &timeline);
// Whether a contributing clip overlaps the job's range.
bool queue_item_has_export_content(const ExportTimeline &timeline, const ExportQueueItem &item);

// The smaller positive one of the saved and the probed source length; 0 when
// neither is known.
std::int64_t effective_source_duration_ms(const LayerState &clip, const std::optional<VideoInfo> &probed);

}  // namespace velmora
