#pragma once
// The decisions that send a long or heavy export job to chunks, and where
// its chunks may be cut.  A chunk runs in a fresh ffmpeg process, so its
// filter graph, its command line and the number of inputs it decodes must
// stay bounded; these functions estimate those figures without building a
// command, pick split points on the sequence frame grid that never cut
// through a transition, measure a command the way the Windows process call
// receives it, and size the disk budget of the MP4 audio sidecars.
//
// Everything is computed from the compositor's view of the clips (the
// SegmentCompositorRequest).  While one chunked plan is built the context
// carries a planning index (export intervals by clip record, the job's video
// cuts and its frame-safe boundaries) so that the recursive split searches
// do not recompute them; ScopedPlanningIndex sets it and puts back what was
// there before on every way out.

#include "export/export_profiles.h"
#include "export/export_queue.h"
#include "export/export_timing.h"
#include "export/segment_compositor.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

namespace velmora {

// Longest chunk when nothing else shortens it, and the floor of a shortened one.
inline constexpr std::int64_t EXPORT_CHUNK_LENGTH_MS = 1800000;
inline constexpr std::int64_t EXPORT_SHORTEST_CHUNK_LENGTH_MS = 10000;
// Most composition segments per chunk when no effect costs filter memory.
inline constexpr std::int64_t EXPORT_CHUNK_SEGMENT_TARGET = 500;

// Whether the Windows command-line rules act (split at the target, fail at
// the hard limit).  The build platform by default; tests run both branches.
#ifdef Q_OS_WIN
inline constexpr bool EXPORT_WINDOWS_ARGV_RULES_DEFAULT = true;
#else
inline constexpr bool EXPORT_WINDOWS_ARGV_RULES_DEFAULT = false;
#endif

// The command line as the Windows process call receives it (C runtime
// quoting), in UTF-16 code units including the terminating NUL.  Computed on
// every platform.
std::int64_t export_command_line_length(const QStringList &command);

// Whether one ffmpeg run may decode its video inputs in hardware, and the
// word that says why (or why not): "not-requested", "qsv-encode-reserved",
// "deinterlace", "input-fanout" or "hardware-enabled".  Many parallel
// hardware decoders exhaust the device, QSV needs the device for its own
// encoder, and deinterlacing wants software frames.
struct HardwareDecodeDecision {
    bool use = false;
    QString reason;
};
HardwareDecodeDecision export_hardware_decode_policy(bool requested, const QString &encoder, bool uses_deinterlace,
                                                     std::int64_t input_count);

// The three members of the planning index; absent outside a plan.
struct ExportPlanningIndex {
    std::optional<std::unordered_map<const LayerState *, MsInterval>> interval_cache;
    std::optional<std::vector<std::int64_t>> video_cuts;           // ascending
    std::optional<std::vector<std::int64_t>> segment_boundaries;   // ascending, range ends included
};

// The compositor's view of one project, and the estimates over it.
class ExportPlanningContext {
public:
    explicit ExportPlanningContext(SegmentCompositorRequest request);

    // The request, pointing at the planning index while one is set.
    SegmentCompositorRequest request() const;
    ExportTimeline timeline() const;
    ExportPlanningIndex &index() { return index_; }
    const ExportPlanningIndex &index() const { return index_; }

    // Whether any visible base or video clip is deinterlaced (all clips).
    bool uses_deinterlace() const;
    // Hardware decoding is worth asking for when some video clip has a source.
    bool requests_hardware_decode() const;
    std::int64_t frame_tolerance_ms() const;

    // start, end and the ends of every enabled clip's overlap with the
    // range; sorted.  The end is raised to at least start + 1.
    std::vector<std::int64_t> segment_boundaries(std::int64_t start_ms, std::int64_t end_ms) const;
    // Boundaries minus 1, at least 1; always from the clips.
    std::int64_t estimated_segment_count(std::int64_t start_ms, std::int64_t end_ms) const;
    // The same, from the planning index when one is set.
    std::int64_t estimated_segment_count_for_range(std::int64_t start_ms, std::int64_t end_ms) const;
    // Media inputs the compositor will put on the command line: one per
    // composition segment a clip with a source overlaps.
    std::int64_t estimated_input_instances_for_range(std::int64_t start_ms, std::int64_t end_ms) const;
    // A point strictly inside the range at which it can be rendered as two
    // independent ranges: on the frame grid, never closer to an effective
    // transition cut than the transition needs; none when no such point exists.
    std::optional<std::int64_t> adaptive_split_point(std::int64_t start_ms, std::int64_t end_ms,
                                                     std::optional<std::int64_t> preferred_ms = std::nullopt) const;
    // Most composition segments per chunk, 1..500, from the peak filter
    // memory that colour, blur and shadow nodes need at one moment.
    std::int64_t chunk_segment_target(std::int64_t start_ms, std::int64_t end_ms) const;
    // The expected output length of the range (transitions overlap).
    std::int64_t expected_output_duration_ms(std::int64_t start_ms, std::int64_t end_ms) const;

private:
    SegmentCompositorRequest request_;
    mutable ExportPlanningIndex index_;
};

// Sets the planning index of one job for its lifetime and restores the three
// members exactly as they were (absent ones removed again) on every way out.
class ScopedPlanningIndex {
public:
    ScopedPlanningIndex(ExportPlanningContext &context, std::int64_t start_ms, std::int64_t end_ms);
    ~ScopedPlanningIndex();
    ScopedPlanningIndex(const ScopedPlanningIndex &) = delete;
    ScopedPlanningIndex &operator=(const ScopedPlanningIndex &) = delete;

private:
    ExportPlanningContext &context_;
    ExportPlanningIndex saved_;
};

// The segment target for a peak of filter memory: 500 without a peak, else
// the budget (1 GiB less 128 MiB, over 1.75, times 0.7) over the peak, 1..500.
std::int64_t chunk_segment_target_for_peak(std::int64_t peak_bytes);

// Whether a job goes chunked by length or segments: segments above the
// target; "h264_qsv" from 45 min; MOV and MKV masters from 30 min; anything
// from 2 h.  Thresholds are inclusive.
bool should_use_long_export_mode(std::int64_t duration_ms, const QString &encoder, std::int64_t segment_count,
                                 std::int64_t segment_target, const ExportProfile &profile);

// The long-mode decision or more inputs than one ffmpeg run is given.
struct ExportChunkDecision {
    std::int64_t segments = 1;
    std::int64_t inputs = 0;
    std::int64_t segment_target = EXPORT_CHUNK_SEGMENT_TARGET;
    bool long_mode = false;
    bool chunked = false;
};
ExportChunkDecision export_chunk_decision(const ExportPlanningContext &context, const ExportQueueItem &item,
                                          const QString &encoder, const ExportProfile &profile);

// MP4 with AAC: the audio is joined from exact-sample FLAC sidecars.
bool export_profile_uses_audio_sidecars(const ExportProfile &profile);
// Disk budget of the sidecars of the given chunked jobs (48 kHz 16-bit
// stereo PCM plus 5 %); 0 unless the profile is MP4 with AAC.
std::int64_t estimated_mp4_audio_sidecar_bytes(const ExportProfile &profile, const std::vector<std::int64_t> &chunked_durations_ms);

}  // namespace velmora
