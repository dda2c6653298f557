// The batch runner's road for a job rendered in chunks: the plan built with
// the runner's compositor request, its log lines, and the chunked worker.
#include "export/export_batch_runner.h"

#include "core/errors.h"
#include "i18n/localization.h"

#include <QDir>

#include <set>

namespace velmora {

ChunkedExportPlan ExportBatchRunner::build_chunked_plan(ExportPlanningContext &planning, const ExportQueueItem &item,
                                                        const QString &output_path, bool requested_hw_decode,
                                                        const QString &encoder) {
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    const ExportEncoderChoice choice = encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile);
    const ExportSequenceFacts facts = host_.sequence_facts();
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
    request.performance_log = [this](const QString &line) { host_.append_performance_log(line); };
    // Every build of the plan sees the planning index through the request.
    const ChunkCompositor compositor = [&planning](const QString &output, const MsInterval &range,
                                                   const SegmentCompositorOptions &options) {
        ChunkCompositorBuild build;
        const SegmentCompositorResult result =
            velmora::build_export_command(planning.request(), output, {range}, options, &build.statistics);
        build.arguments = result.arguments;
        build.encoder = result.video_encoder;
        return build;
    };
    ChunkedExportPlan plan = build_chunked_export_plan(planning, request, compositor);
    statistics_.filter_graph_bytes = plan.filter_bytes;
    statistics_.composition_segments = plan.segments;
    statistics_.input_count = plan.inputs;
    statistics_.collapsed_boundaries = plan.collapsed_boundaries;
    statistics_.transition_durations_ms = plan.transition_durations_ms;
    statistics_.transition_count = plan.transition_durations_ms.size();
    statistics_.command = plan.final_command;
    statistics_.expected_duration_ms = plan.planned_duration_ms;
    if (!plan.stages.empty()) current_filter_script_ = plan.stages.front().filter_script;
    return plan;
}

std::optional<QString> ExportBatchRunner::start_chunked_worker(const ExportQueueItem &item, const QString &output_path,
                                                               const ChunkedExportPlan &plan, const QString &ffmpeg,
                                                               const QString &ffprobe) {
    const auto n = [](qint64 value) { return QString::number(value); };
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    const QString choice_key = encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile).key;
    const QString engine = engines::selection_kind_label(plan_.active_selection ? &*plan_.active_selection : nullptr);
    const OutputExpectations expectations = output_expectations();
    std::set<QString> modes, reasons;
    bool hardware = false;
    std::int64_t argv_chars = windows_command_line_length(plan.final_command);
    for (const ExportChunkStage &stage : plan.stages) {
        modes.insert(stage.decode_mode);
        reasons.insert(stage.decode_reason);
        hardware = hardware || stage.hardware_decode;
        argv_chars = std::max(argv_chars, windows_command_line_length(stage.command));
        if (!stage.fallback_command.isEmpty()) argv_chars = std::max(argv_chars, windows_command_line_length(stage.fallback_command));
    }
    const auto joined = [](const std::set<QString> &words, const QString &none) {
        return words.empty() ? none : QStringList(words.begin(), words.end()).join(u'+');
    };
    const QString decode_modes = joined(modes, QStringLiteral("software"));
    const QString decode_reasons = joined(reasons, QStringLiteral("unknown"));
    const QString audio_policy = plan.final_audio_policy.isEmpty() ? QStringLiteral("unknown") : plan.final_audio_policy;
    const QString timestamp_mode = plan.final_timestamp_mode.isEmpty() ? QStringLiteral("unknown") : plan.final_timestamp_mode;
    const std::int64_t effective_ms = plan.planned_duration_ms;
    QStringList transition_ms;
    for (const std::int64_t duration : plan.transition_durations_ms) transition_ms << n(duration);
    append_session_log(QStringLiteral("Export item started: index=") + n(index_ + 1) + u'/' + n(items_.size()) +
                       QStringLiteral(" output=") + output_path + QStringLiteral(" range_ms=") + n(item.start_ms) + u'-' +
                       n(item.end_ms) + QStringLiteral(" duration_ms=") + n(item.duration_ms()) + QStringLiteral(" effective_ms=") +
                       n(effective_ms) + QStringLiteral(" profile=") + profile.key + QStringLiteral(" encoder_choice=") +
                       choice_key + QStringLiteral(" encoder=") + plan.encoder + QStringLiteral(" engine=") + engine +
                       QStringLiteral(" ffmpeg=") + ffmpeg + QStringLiteral(" expected_fps=") + expectations.frame_rate +
                       QStringLiteral(" final_audio_policy=") + audio_policy + QStringLiteral(" final_timestamp_mode=") +
                       timestamp_mode + QStringLiteral(" hwdecode=") + n(hardware ? 1 : 0) + QStringLiteral(" decode_modes=") +
                       decode_modes + QStringLiteral(" decode_reasons=") + decode_reasons + QStringLiteral(" chunked=1 chunks=") +
                       n(qint64(plan.chunk_ranges.size())) + QStringLiteral(" segments=") + n(plan.segments) +
                       QStringLiteral(" inputs=") + n(plan.inputs) + QStringLiteral(" transitions=") +
                       n(plan.transition_durations_ms.size()));
    host_.append_performance_log(
        QStringLiteral("export_queue_start index=") + n(index_ + 1) + QStringLiteral(" output=") + item.filename +
        QStringLiteral(" duration_ms=") + n(item.duration_ms()) + QStringLiteral(" effective_ms=") + n(effective_ms) +
        QStringLiteral(" encoder=") + plan.encoder + QStringLiteral(" final_audio_policy=") + audio_policy +
        QStringLiteral(" final_timestamp_mode=") + timestamp_mode + QStringLiteral(" hwdecode=") +
        (hardware ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" decode_modes=") + decode_modes +
        QStringLiteral(" decode_reasons=") + decode_reasons + QStringLiteral(" mode=chunked:") + n(qint64(plan.chunk_ranges.size())) +
        QStringLiteral(" segments=") + n(plan.segments) + QStringLiteral(" collapsed=") + n(plan.collapsed_boundaries) +
        QStringLiteral(" inputs=") + n(plan.inputs) + QStringLiteral(" transitions=") + n(plan.transition_durations_ms.size()) +
        QStringLiteral(" transition_ms=") + (transition_ms.isEmpty() ? QStringLiteral("-") : transition_ms.join(u',')) +
        QStringLiteral(" argv_chars=") + n(argv_chars) + QStringLiteral(" filter_bytes=") + n(plan.filter_bytes));
    ChunkedExportWorkerOptions options;
    options.stages = plan.stages;
    options.final_command = plan.final_command;
    options.output_path = output_path;
    options.total_duration_ms = effective_ms;
    options.expected_duration_ms = effective_ms;
    options.ffprobe_path = ffprobe;
    options.expectations = expectations;
    ExportWorker *worker = create_chunked_worker(std::move(options));
    if (!worker) {
        cleanup_current_artifacts();
        return velmora::tr(QStringLiteral("書き出し処理を開始できませんでした。"));
    }
    connect_and_start(worker, item);
    return std::nullopt;
}

}  // namespace velmora
