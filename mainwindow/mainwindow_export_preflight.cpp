// Preflight on the main window: gathers what the checks in
// export/export_preflight read (clips, sources, jobs, the output folder,
// the engine plan, the settings in force) and lets the media and engine
// code refresh their state first.  The findings are decided in export/.
#include "mainwindow/app.h"

#include "export/effect_filters.h"
#include "i18n/localization.h"
#include "media/source_identity.h"

#include <QFileInfo>
#include <cmath>

namespace velmora {

bool MainWindow::_export_engine_plan_holds(const QList<ExportQueueItem> &items) const {
    const QString profile = _current_export_profile().key;
    for (const ExportQueueItem &item : items) {
        if (!_export_engine_plan.count(item.queue_id)) return false;
        const auto planned = _export_profile_plan.find(item.queue_id);
        if (planned == _export_profile_plan.end() || planned->second != profile) return false;
    }
    return true;
}

QList<PreflightIssue> MainWindow::_collect_export_preflight_issues(const QString &folder, const QList<ExportQueueItem> &items) {
    PreflightContext context;
    // Missing sources and the clips' offline flags, then a restat of every
    // source: a changed one has its re-probe queued by the restat itself.
    _refresh_project_missing_sources();
    if (const auto changed = changed_sources_issue(_refresh_project_source_identities())) context.leading.append(*changed);
    const QStringList pending = _pending_restore_probe_source_names();
    if (!pending.isEmpty())
        context.leading.append({QStringLiteral("error"), QStringLiteral("素材"),
                                QStringLiteral("素材情報を確認中です。解析完了後にもう一度書き出してください。"), pending.join(u'\n')});
    // The engine plan the batch will run with; built again without a dialog
    // when it does not cover these jobs under the profile now in force.
    if (!items.isEmpty() && !_export_engine_plan_holds(items) && !_configure_export_engine_plan(items, false)) {
        context.leading.append(
            engine_plan_issue(_restricted_use_detail(_restricted_feature_uses(items)), _ffmpeg_engine_audit_error));
    }

    context.ffmpeg_path = ffmpeg_path.value_or(QString());
    context.ffprobe_path = ffprobe_path.value_or(QString());
    context.ffmpeg_exists = !context.ffmpeg_path.isEmpty() && QFileInfo(context.ffmpeg_path).isFile();
    context.ffprobe_exists = !context.ffprobe_path.isEmpty() && QFileInfo(context.ffprobe_path).isFile();
    context.clip_count = layers.size();
    context.project_duration_ms = project_duration_ms;
    context.canvas_width = canvas_width;
    context.canvas_height = canvas_height;
    context.frame_tolerance_ms = std::max<std::int64_t>(
        2, std::int64_t(std::ceil(1000.0 * double(sequence_fps_den) / double(std::max<qint64>(1, sequence_fps_num)))));
    context.missing_sources = media_import->references.missing_sources.values();
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        const LayerState &state = runtime->state;
        PreflightClip clip;
        clip.state = &state;
        const QString path = state.path.value_or(QString());
        clip.canonical_path = path.isEmpty() ? QString() : _canonical_media_path(path);
        clip.forced_offline = !clip.canonical_path.isEmpty() && media_import->references.forced_offline_paths.contains(clip.canonical_path);
        clip.probed = runtime->video_info;
        clip.source_size = source_dimensions(state, runtime->video_info, canvas_width, canvas_height, video_info);
        const std::int64_t saved = state.source_duration_ms;
        const std::int64_t probed = runtime->video_info ? runtime->video_info->duration_ms : 0;
        clip.effective_source_duration_ms =
            saved > 0 && probed > 0 ? std::min(saved, probed) : std::max<std::int64_t>(0, std::max(saved, probed));
        clip.timeline_capacity_ms = state.timeline_capacity_ms();
        const std::shared_ptr<TrackState> track = tracks.value(state.track_id);
        clip.track_audio_enabled = !track || track->audio_enabled;
        clip.perspective_quad_valid = !state.perspective_enabled || perspective_values_valid(perspective_values(state));
        context.clips.append(clip);
    });
    context.output_folder = folder;
    context.jobs = items;
    context.naming = _queue_naming();
    context.range_has_content = [this](std::int64_t start, std::int64_t end) {
        return _queue_item_has_export_content(ExportQueueItem{QStringLiteral("preflight"), start, end, QString()});
    };
    context.selected_encoder = [this](QString *error) -> std::optional<QString> {
        try {
            return _selected_encoder().encoder;
        } catch (const Error &e) {
            *error = e.message();
            return std::nullopt;
        }
    };
    context.estimate = [this](const QList<ExportQueueItem> &valid_jobs,
                              std::int64_t free_bytes) -> std::optional<PreflightContext::SpaceEstimate> {
        return _preflight_space_estimate(valid_jobs, free_bytes);
    };
    return collect_export_preflight_issues(context);
}

std::optional<PreflightContext::SpaceEstimate> MainWindow::_preflight_space_estimate(const QList<ExportQueueItem> &jobs,
                                                                                     std::int64_t free_bytes) {
    SpaceEstimateInput input;
    input.profile = &_current_export_profile_in_force();
    const ExportEncoderChoice choice = _current_export_encoder_choice_in_force();
    input.encoder_choice_key = choice.key;
    const auto [width, height] = _export_output_dimensions();
    input.width = width;
    input.height = height;
    input.fps = _export_output_fps();
    const ExportSettings settings = _export_settings_snapshot();
    input.video_kbps = choice.rate_control && settings.rate_mode == RATE_MODE_BITRATE
                           ? std::max<std::int64_t>(500, settings.bitrate_kbps)
                           : 0;
    input.audio_kbps = audio_kbps_of(settings.audio_bitrate);
    for (const ExportQueueItem &job : jobs) {
        if (job.end_ms <= job.start_ms) continue;
        input.jobs.append({job.end_ms - job.start_ms, _preflight_job_is_chunked(job)});
    }
    if (input.jobs.isEmpty()) return std::nullopt;
    // Export chunk planning: the audio scratch space of chunked MP4 jobs
    // joins the budget here once chunked renders exist.
    input.sidecar_bytes = 0;
    return preflight_space_estimate(input, free_bytes);
}

bool MainWindow::_preflight_job_is_chunked(const ExportQueueItem &job) const {
    // Export chunk planning decides long exports from the job's length and
    // segments; until it exists only the input fan-out sends a job to
    // chunks: more clip inputs than one ffmpeg process is given.
    std::int64_t inputs = 0;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        const LayerState &state = runtime->state;
        if (state.end_ms > job.start_ms && state.start_ms < job.end_ms) ++inputs;
    });
    return inputs > EXPORT_RUNTIME_INPUT_FANOUT_CAP;
}

}  // namespace velmora
