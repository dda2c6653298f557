// The export model on the main window: snapshots of the settings, clips and
// sequence that the export decisions read, and the window's names for them.
// Every decision is made in export/; nothing here branches on export rules.
#include "mainwindow/app.h"

#include "export/effect_filters.h"
#include "history/restore_sources.h"

namespace velmora {

ExportSettings MainWindow::_export_settings_snapshot() const {
    // The export dialog's controls hold these values once they exist; until
    // then the applied output settings are the snapshot.
    return ExportSettings::from_output_settings(_output_settings_dict());
}

ExportTimeline MainWindow::_export_timeline() const {
    ExportTimeline timeline;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) timeline.clips.push_back(&runtime->state);
    });
    tracks.for_each([&](const QString &id, const std::shared_ptr<TrackState> &track) {
        if (track) timeline.tracks.insert(id, track.get());
    });
    timeline.fps_num = sequence_fps_num;
    timeline.fps_den = sequence_fps_den;
    const ExportSettings settings = _export_settings_snapshot();
    timeline.transition = settings.transition;
    timeline.transition_duration_seconds = settings.transition_duration_seconds;
    if (_export_planning_interval_cache) timeline.interval_cache = &*_export_planning_interval_cache;
    if (_export_planning_video_cuts) timeline.video_cuts = &*_export_planning_video_cuts;
    return timeline;
}

ExportCheckContext MainWindow::_export_check_context() const {
    ExportCheckContext context;
    context.has_reference_video = video_info.has_value();
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        context.clips.push_back({&runtime->state, runtime->video_info,
                                 source_dimensions(runtime->state, runtime->video_info, canvas_width, canvas_height, video_info)});
    });
    context.canvas_width = canvas_width;
    context.canvas_height = canvas_height;
    context.project_duration_ms = project_duration_ms;
    context.pending_probe_names = _pending_restore_probe_source_names();
    return context;
}

// ---- Settings and encoder arguments ----------------------------------------------

const ExportProfile &MainWindow::_current_export_profile_in_force() const {
    return profile_in_force(_export_runner->active_profile_key(), _export_settings_snapshot());
}

ExportEncoderChoice MainWindow::_current_export_encoder_choice_in_force() const {
    return encoder_choice_in_force(_export_runner->active_encoder_choice_key(), _export_settings_snapshot(),
                                   _current_export_profile_in_force());
}

SelectedEncoder MainWindow::_selected_encoder() const {
    return selected_encoder({_current_export_profile_in_force(), _current_export_encoder_choice_in_force(),
                             _export_runner->active_encoder_override(), _engines->available_encoders(), _export_settings_snapshot().export_speed});
}

QStringList MainWindow::_rate_control_options(const QString &encoder) const {
    const ExportSettings settings = _export_settings_snapshot();
    return rate_control_options(encoder, _current_export_encoder_choice_in_force(), settings.rate_mode, settings.quality,
                                settings.bitrate_kbps);
}

std::pair<std::int64_t, std::int64_t> MainWindow::_export_output_dimensions() const {
    return export_output_dimensions(_export_settings_snapshot().resolution, video_info, canvas_width, canvas_height);
}

double MainWindow::_export_output_fps() const {
    return export_output_fps(_export_settings_snapshot().fps, video_info, sequence_fps_num, sequence_fps_den);
}

QStringList MainWindow::_video_output_filters(const QString &pixel_format) const {
    const ExportSettings settings = _export_settings_snapshot();
    return video_output_filters({settings.resolution, settings.fps, pixel_format, video_info, sequence_fps_num, sequence_fps_den});
}

// ---- Timing ------------------------------------------------------------------------

std::int64_t MainWindow::_export_frame_tolerance_ms() const {
    return export_frame_tolerance_ms(sequence_fps_num, sequence_fps_den);
}

MsInterval MainWindow::_effective_export_interval(const LayerState &clip) const {
    // Planners ask this for every clip: the interval needs only the rate and
    // the planning cache, not a snapshot of the whole sequence.
    ExportTimeline timeline;
    timeline.fps_num = sequence_fps_num;
    timeline.fps_den = sequence_fps_den;
    if (_export_planning_interval_cache) timeline.interval_cache = &*_export_planning_interval_cache;
    return effective_export_interval(timeline, clip);
}

std::vector<std::int64_t> MainWindow::_video_cut_boundaries_for_ranges(const std::vector<MsInterval> &ranges) const {
    return video_cut_boundaries_for_ranges(_export_timeline(), ranges);
}

std::int64_t MainWindow::_effective_export_content_end_ms() const { return effective_export_content_end_ms(_export_timeline()); }

bool MainWindow::_queue_item_has_export_content(const ExportQueueItem &item) const {
    return queue_item_has_export_content(_export_timeline(), item);
}

std::int64_t MainWindow::_effective_source_duration_ms(const LayerRuntime &runtime) {
    return effective_source_duration_ms(runtime.state, runtime.video_info);
}

// ---- Source and safety checks ----------------------------------------------------------

QStringList MainWindow::_pending_restore_probe_source_names() const {
    // media: the restore-time probes answer through the same source services
    // as the restore roads; until they exist no probe is ever pending.
    RestoreSourceServices sources;
    std::vector<const LayerState *> clips;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) clips.push_back(&runtime->state);
    });
    return pending_restore_probe_source_names(clips, [&](const QString &path, const QString &kind) {
        return sources.restore_probe_enqueued({sources._canonical_media_path(path), kind});
    });
}

void MainWindow::_validate_export_project(const std::vector<MsInterval> &ranges) const {
    validate_export_project(_export_check_context(), ranges);
}

void MainWindow::_assert_export_sources_ready(const std::vector<MsInterval> &ranges) {
    SourceReadiness sources;
    // A source changed on disk since it was probed stops the job; its
    // re-probe is queued by the restat itself.
    sources.changed_paths = _refresh_project_source_identities();
    _refresh_project_missing_sources();
    for (const QString &path : media_import->references.missing_sources.values()) sources.missing_paths << path;
    assert_export_sources_ready(sources, _export_check_context(), ranges);
}

}  // namespace velmora
