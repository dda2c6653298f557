// The batch runner's road for a job rendered in chunks: the plan built with
// the runner's compositor request, its log lines, and the chunked worker.
#include "export/export_batch_runner.h"

#include <set>

namespace velmora {

// Everything the planner needs is read again from the host under the active profile and encoder
// choice, so activate_engine_for_item and create_temp_dir must have run for this item first. The
// plan's totals replace whatever a single-command build left in statistics_, because
// start_job_worker and write_error_log read them from there.
ChunkedExportPlan ExportBatchRunner::build_chunked_plan(ExportPlanningContext &planning, const ExportQueueItem &item,
                                                        const QString &output_path, bool requested_hw_decode,
                                                        const QString &encoder) {
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    const ExportEncoderChoice choice = encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile);
    const ExportSequenceFacts facts = host_.sequence_facts();
    // Without a reference the source rate is passed as 0.0. export_output_expectations derives its
    // ratio by the same call from the same facts, so the planned rate and the validated one agree.
    const double source_fps = facts.reference ? facts.reference->fps : 0.0;
    const auto [fps_num, fps_den] = normalized_export_fps_ratio(settings.fps, facts.fps_num, facts.fps_den, source_fps);
    ChunkPlanRequest request;
    request.output_path = output_path;
    request.item = item;
    request.temp_dir = current_temp_dir_;
    request.requested_hw_decode = requested_hw_decode;
    request.profile = &profile;
    request.encoder = encoder;
    request.pixel_format = choice.pixel_format;
    request.fps_num = fps_num;
    request.fps_den = fps_den;
    request.normalize_audio = settings.normalize;
    request.faststart = settings.faststart;
    request.audio_bitrate = settings.audio_bitrate;
    request.ffmpeg_path = active_ffmpeg_path();
    request.windows_argv_rules = windows_argv_rules_;
    request.chunk_length_ms = chunk_length_ms_;
    request.session_log = [this](const QString &line) { append_session_log(line); };
    request.performance_log = [this](const QString &line) { services_.append_performance_log(line); };
    ChunkedExportPlan plan = build_chunked_export_plan(planning, request, planning_compositor(planning));
    statistics_.filter_graph_bytes = plan.filter_bytes;
    statistics_.composition_segments = plan.segments;
    statistics_.input_count = plan.inputs;
    statistics_.collapsed_boundaries = plan.collapsed_boundaries;
    statistics_.transition_durations_ms = plan.transition_durations_ms;
    statistics_.transition_count = plan.transition_durations_ms.size();
    statistics_.command = plan.final_command;
    statistics_.expected_duration_ms = plan.planned_duration_ms;
    // An error log copies the script named here, and a chunked plan keeps its scripts in its
    // stages, so the first stage's script stands for the job. With no stages the path set earlier
    // stays.
    if (!plan.stages.empty()) current_filter_script_ = plan.stages.front().filter_script;
    return plan;
}

std::optional<QString> ExportBatchRunner::start_chunked_worker(const ExportQueueItem &item, const QString &output_path,
                                                               const ChunkedExportPlan &plan, const QString &ffmpeg,
                                                               const QString &ffprobe) {
    // Sets drop repeats and sort the words: stages decoding as software, hardware, software are
    // noted as "hardware+software".
    std::set<QString> modes, reasons;
    ExportJobStartNote note;
    // argv_chars ends as the longest command line of the job, fallbacks included: a final command
    // of 900 units with stages of 1500 and 1200 gives 1500.
    note.argv_chars = windows_command_line_length(plan.final_command);
    for (const ExportChunkStage &stage : plan.stages) {
        modes.insert(stage.decode_mode);
        reasons.insert(stage.decode_reason);
        note.hardware_decode = note.hardware_decode || stage.hardware_decode;
        note.argv_chars = std::max(note.argv_chars, windows_command_line_length(stage.command));
        if (!stage.fallback_command.isEmpty())
            note.argv_chars = std::max(note.argv_chars, windows_command_line_length(stage.fallback_command));
    }
    const auto joined = [](const std::set<QString> &words, const QString &none) {
        return words.empty() ? none : QStringList(words.begin(), words.end()).join(u'+');
    };
    note.encoder = plan.encoder;
    note.decode_modes = joined(modes, QStringLiteral("software"));
    note.decode_reasons = joined(reasons, QStringLiteral("unknown"));
    note.final_audio_policy = plan.final_audio_policy.isEmpty() ? QStringLiteral("unknown") : plan.final_audio_policy;
    note.final_timestamp_mode = plan.final_timestamp_mode.isEmpty() ? QStringLiteral("unknown") : plan.final_timestamp_mode;
    // A count above zero is what makes start_job_worker log the job as chunked.
    note.chunks = std::int64_t(plan.chunk_ranges.size());
    // start_job_worker calls the lambda before it returns, so capturing the plan and the paths by
    // reference holds. create_chunked_worker gives null while another worker is held, which comes
    // back as the item's error text.
    return start_job_worker(item, output_path, ffmpeg, note, [&] {
        return create_chunked_worker(chunked_export_worker_options(plan, output_path, ffprobe, output_expectations()));
    });
}

}  // namespace velmora
