#pragma once
// The sequence timing of the project, kept free of widgets: the rate
// presets, labels, project time text, the end of the main sequence and the
// planning of a duration recalculation.  The main window's methods of the
// same names wrap these with its current sequence rate and mode.  Reading a
// typed time also accepts clock time, whose parser is the media folder's
// (media/media_values.h, _parse_project_time).

#include "core/sequence_timecode.h"

#include <QString>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace velmora {

// The offered sequence rates, in the order of the sequence settings list.
inline const std::vector<sequence_timecode::FpsPreset> &SEQUENCE_FPS_PRESETS = sequence_timecode::FPS_PRESETS;

// The sequence rate the window starts with.
constexpr std::int64_t DEFAULT_SEQUENCE_FPS_NUM = 30000;
constexpr std::int64_t DEFAULT_SEQUENCE_FPS_DEN = 1001;

// The preset pair nearest to a source's frame rate; on equal distance the
// earlier preset wins.  A missing rate (0, negative or not a finite number)
// gives 30000/1001.
std::pair<std::int64_t, std::int64_t> _closest_sequence_fps(double source_fps);

// The preset label of the pair, else the rate with at most six significant
// digits and no trailing zeros followed by " fps" ("48 fps").
QString _sequence_fps_label(std::int64_t fps_num, std::int64_t fps_den);

// Timecode of a time at the sequence rate and mode.
QString _format_project_time(std::int64_t ms, std::int64_t fps_num, std::int64_t fps_den, const QString &mode);

// The nearest frame boundary at the sequence rate.
std::int64_t _quantize_sequence_ms(std::int64_t ms, std::int64_t fps_num, std::int64_t fps_den);

// What the sequence end needs to know of a clip.
struct SequenceClipExtent {
    std::int64_t end_ms = 0;
    bool is_sequence = false;  // the clip belongs to the main sequence
};

// The largest end among main-sequence clips; 0 when there is none.
std::int64_t _sequence_end_ms(std::span<const SequenceClipExtent> clips);

// One export queue job's range, as the recalculation sees it.
struct ExportJobRange {
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    bool operator==(const ExportJobRange &) const = default;
};

// A job that survives a recalculation: its position in the queue before and
// its range after clamping.
struct KeptExportJob {
    std::size_t index = 0;
    ExportJobRange range;
    bool operator==(const KeptExportJob &) const = default;
};

// What a duration recalculation starts from.
struct DurationRecalcInput {
    std::vector<std::int64_t> clip_end_ms;  // end_ms of every clip
    std::int64_t duration_floor_ms = 0;     // sequence_duration_floor_ms
    std::int64_t project_duration_ms = 0;
    std::int64_t position_ms = 0;           // project_position_ms
    std::vector<ExportJobRange> export_jobs;  // in queue order
    std::int64_t fps_num = DEFAULT_SEQUENCE_FPS_NUM;
    std::int64_t fps_den = DEFAULT_SEQUENCE_FPS_DEN;
    QString timecode_mode = QStringLiteral("NDF");
};

// The result of a duration recalculation.  The main window applies it in
// this order:
//  1. sequence_duration_floor_ms = duration_floor_ms and
//     project_duration_ms = project_duration_ms;
//  2. _sync_independent_sequence_info();
//  3. timeline->set_duration(project_duration_ms);
//  4. when markers exist, they are normalised (clamped to the duration);
//  5. the position slider's range becomes 0 .. project_duration_ms and
//     project_position_ms = position_ms;
//  6. when export_queue_changed, the queue becomes the jobs named by
//     export_jobs (each the old job at `index` with the clamped range), then
//     _sync_keep_ranges_from_queue() and _refresh_range_table();
//  7. _update_project_position_ui() with the timeline view preserved;
//  8. when status_text is not empty, it is shown in the status bar without a
//     time-out.
// The recalculation never shrinks the sequence by itself: a caller that wants
// it shorter lowers the floor before asking.
struct DurationRecalcPlan {
    std::int64_t duration_floor_ms = 0;
    std::int64_t project_duration_ms = 0;
    std::int64_t position_ms = 0;  // clamped into 0 .. project_duration_ms
    bool duration_changed = false;
    std::vector<KeptExportJob> export_jobs;  // the kept jobs, clamped, in queue order
    bool export_queue_changed = false;       // a job was clamped or dropped
    QString status_text;                     // "タイムライン長: " + duration, or empty
};

DurationRecalcPlan plan_project_duration_recalculation(const DurationRecalcInput &input);

}  // namespace velmora
