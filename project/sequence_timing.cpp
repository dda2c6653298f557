/*
 * Computes rates, labels, time text and the duration plan from its arguments alone and changes no
 * project state. Rate lookups search the shared preset list, while timecode text and frame
 * rounding are handed to sequence_timecode. The planner works in one pass: it settles the length
 * first, then fits the playhead and the export jobs into it, and returns the result for the caller
 * to apply.
 */
#include "project/sequence_timing.h"

#include <algorithm>
#include <cmath>

namespace velmora {

std::pair<std::int64_t, std::int64_t> _closest_sequence_fps(double source_fps) {
    // NaN fails every comparison, so the <= 0 test alone would let it through; an infinite rate
    // would put every preset at the same infinite distance.
    if (!std::isfinite(source_fps) || source_fps <= 0.0)
        return {DEFAULT_SEQUENCE_FPS_NUM, DEFAULT_SEQUENCE_FPS_DEN};
    const sequence_timecode::FpsPreset *best = nullptr;
    double best_distance = 0.0;
    for (const auto &preset : SEQUENCE_FPS_PRESETS) {
        const double distance =
            std::fabs(sequence_timecode::fps_value(preset.numerator, preset.denominator) - source_fps);
        if (!best || distance < best_distance) {  // strict: ties keep the earlier preset
            best = &preset;
            best_distance = distance;
        }
    }
    return {best->numerator, best->denominator};
}

QString _sequence_fps_label(std::int64_t fps_num, std::int64_t fps_den) {
    for (const auto &preset : SEQUENCE_FPS_PRESETS) {
        // Both numbers must match exactly: 60/2 does not match a 30/1 preset and gets its text
        // from the division below.
        if (preset.numerator == fps_num && preset.denominator == fps_den) return preset.label;
    }
    const double rate = static_cast<double>(fps_num) / static_cast<double>(std::max<std::int64_t>(fps_den, 1));
    return QString::number(rate, 'g', 6) + QStringLiteral(" fps");
}

QString _format_project_time(std::int64_t ms, std::int64_t fps_num, std::int64_t fps_den, const QString &mode) {
    return sequence_timecode::format_timecode(ms, fps_num, fps_den, mode);
}

std::int64_t _quantize_sequence_ms(std::int64_t ms, std::int64_t fps_num, std::int64_t fps_den) {
    return sequence_timecode::quantize_ms(ms, fps_num, fps_den);
}

std::int64_t _sequence_end_ms(std::span<const SequenceClipExtent> clips) {
    std::int64_t end = 0;
    for (const auto &clip : clips) {
        if (clip.is_sequence) end = std::max(end, clip.end_ms);
    }
    return end;
}

DurationRecalcPlan plan_project_duration_recalculation(const DurationRecalcInput &input) {
    DurationRecalcPlan plan;
    std::int64_t content_end = 0;
    for (const std::int64_t end : input.clip_end_ms) content_end = std::max(content_end, end);
    // The floor only rises here: clip ends 4000 and 9000 with floor 12000 give 12000, and an end
    // of 15000 gives 15000. Without clips a negative floor becomes 0, so the clamp of the playhead
    // below has a valid range.
    plan.duration_floor_ms = std::max(content_end, std::max<std::int64_t>(input.duration_floor_ms, 0));
    plan.project_duration_ms = plan.duration_floor_ms;
    plan.duration_changed = plan.project_duration_ms != input.project_duration_ms;
    plan.position_ms = std::clamp<std::int64_t>(input.position_ms, 0, plan.project_duration_ms);

    for (std::size_t i = 0; i < input.export_jobs.size(); ++i) {
        const ExportJobRange &job = input.export_jobs[i];
        // With a duration of 10000, a job -500..12000 becomes 0..10000, while 10000..12000 is left
        // empty and dropped.
        const ExportJobRange clamped{std::max<std::int64_t>(job.start_ms, 0),
                                     std::min(job.end_ms, plan.project_duration_ms)};
        if (clamped.end_ms <= clamped.start_ms) {
            plan.export_queue_changed = true;
            continue;
        }
        if (clamped != job) plan.export_queue_changed = true;
        // Keeps the job's place in the old queue, since drops shift the places in the new one.
        plan.export_jobs.push_back({i, clamped});
    }

    if (plan.duration_changed) {
        plan.status_text = QStringLiteral("タイムライン長: ") +
                           _format_project_time(plan.project_duration_ms, input.fps_num, input.fps_den,
                                                input.timecode_mode);
    }
    return plan;
}

}  // namespace velmora
