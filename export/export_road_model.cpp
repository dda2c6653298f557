// The export model of the road controller: snapshots of the settings,
// clips and sequence that the export decisions read.  Every decision is
// made by the plain functions of export/; nothing here branches on export
// rules.  See export_road_controller.h.
#include "export/export_road_controller.h"

#include "export/effect_filters.h"

#include <QSet>
#include <QThread>

namespace velmora {

// Built anew from the host at each call and never cached, so a later change in the dialog does not
// reach a copy already taken. A method that needs several values should take one snapshot and read
// them all from it.
ExportSettings ExportRoadController::export_settings_snapshot() const {
    // The export dialog's controls hold these values; the host lays them
    // over the stored output settings.
    return ExportSettings::from_output_settings(host_->output_settings());
}

// The result is a view, not a full copy: clips and tracks point at the host's records, and the two
// planning indexes point into this controller's members. Use it at once, before the project
// changes or the planner restores its indexes.
ExportTimeline ExportRoadController::export_timeline() const {
    ExportTimeline timeline;
    timeline.clips = host_->clip_states();
    timeline.tracks = host_->tracks();
    timeline.fps_num = host_->fps_num();
    timeline.fps_den = host_->fps_den();
    const ExportSettings settings = export_settings_snapshot();
    timeline.transition = settings.transition;
    timeline.transition_duration_seconds = settings.transition_duration_seconds;
    // Attached only while the planner has set them. The address taken is that of the value inside
    // the optional, so resetting the optional would leave the timeline with a dangling pointer.
    if (planning_interval_cache_) timeline.interval_cache = &*planning_interval_cache_;
    if (planning_video_cuts_) timeline.video_cuts = &*planning_video_cuts_;
    return timeline;
}

ExportCheckContext ExportRoadController::export_check_context() const {
    ExportCheckContext context;
    context.has_reference_video = host_->reference_video().has_value();
    context.clips = host_->check_clips();
    context.canvas_width = host_->canvas_width();
    context.canvas_height = host_->canvas_height();
    context.project_duration_ms = host_->duration_ms();
    context.pending_probe_names = host_->pending_probe_names();
    return context;
}

// ---- Settings and encoder arguments ----------------------------------------------

const ExportProfile &ExportRoadController::current_profile_in_force() const {
    // The settings snapshot is a temporary that is gone on return, so the returned reference has
    // to name a profile that outlives it, not something held inside the settings.
    return profile_in_force(runner_->active_profile_key(), export_settings_snapshot());
}

ExportEncoderChoice ExportRoadController::current_encoder_choice_in_force() const {
    // The choice is resolved against the profile in force, not the dialog's row, so that during a
    // job both come from the same plan.
    return encoder_choice_in_force(runner_->active_encoder_choice_key(), export_settings_snapshot(),
                                   current_profile_in_force());
}

SelectedEncoder ExportRoadController::current_selected_encoder() const {
    // Takes four settings snapshots in all: one for the profile, two for the encoder choice (which
    // asks for the profile again) and one for the speed.
    return selected_encoder({current_profile_in_force(), current_encoder_choice_in_force(), runner_->active_encoder_override(),
                             host_->available_encoders(), export_settings_snapshot().export_speed});
}

QStringList ExportRoadController::current_rate_control_options(const QString &encoder) const {
    const ExportSettings settings = export_settings_snapshot();
    // During a job the encoder choice comes from its plan, while rate mode, quality and bitrate
    // are still read from the current settings.
    return rate_control_options(encoder, current_encoder_choice_in_force(), settings.rate_mode, settings.quality,
                                settings.bitrate_kbps);
}

std::pair<std::int64_t, std::int64_t> ExportRoadController::output_dimensions() const {
    return export_output_dimensions(export_settings_snapshot().resolution, host_->reference_video(), host_->canvas_width(),
                                    host_->canvas_height());
}

double ExportRoadController::output_fps() const {
    // The sequence rate is passed as two integers, so a rate such as 30000/1001 reaches the
    // calculation unrounded.
    return export_output_fps(export_settings_snapshot().fps, host_->reference_video(), host_->fps_num(), host_->fps_den());
}

QStringList ExportRoadController::current_video_output_filters(const QString &pixel_format) const {
    const ExportSettings settings = export_settings_snapshot();
    // These values are matched by position; the two rate integers have the same type, so swapping
    // them would still compile.
    return video_output_filters(
        {settings.resolution, settings.fps, pixel_format, host_->reference_video(), host_->fps_num(), host_->fps_den()});
}

// ---- Timing ------------------------------------------------------------------------

std::int64_t ExportRoadController::frame_tolerance_ms() const {
    return export_frame_tolerance_ms(host_->fps_num(), host_->fps_den());
}

MsInterval ExportRoadController::effective_interval(const LayerState &clip) const {
    // Planners ask this for every clip: the interval needs only the rate and
    // the planning cache, not a snapshot of the whole sequence.
    ExportTimeline timeline;
    timeline.fps_num = host_->fps_num();
    timeline.fps_den = host_->fps_den();
    // The cache is keyed by the record's address, so pass the host's own record: a copy has
    // another address and cannot match its entry.
    if (planning_interval_cache_) timeline.interval_cache = &*planning_interval_cache_;
    return effective_export_interval(timeline, clip);
}

std::vector<std::int64_t> ExportRoadController::video_cut_boundaries(const std::vector<MsInterval> &ranges) const {
    return video_cut_boundaries_for_ranges(export_timeline(), ranges);
}

std::int64_t ExportRoadController::effective_content_end_ms() const {
    return effective_export_content_end_ms(export_timeline());
}

bool ExportRoadController::queue_item_has_content(const ExportQueueItem &item) const {
    // Each call gathers the whole timeline again, so checking 20 jobs gathers it 20 times.
    return queue_item_has_export_content(export_timeline(), item);
}

// ---- Source and safety checks ----------------------------------------------------------

void ExportRoadController::validate_project(const std::vector<MsInterval> &ranges) const {
    // Judges the clips as last probed, without the restat that assert_sources_ready does first.
    validate_export_project(export_check_context(), ranges);
}

void ExportRoadController::assert_sources_ready(const std::vector<MsInterval> &ranges) {
    // A source changed on disk since it was probed stops the job; its
    // re-probe is queued by the restat itself.
    const SourceReadiness sources = host_->check_source_readiness();
    // The restat stands in its own statement above because C++ does not fix the order in which
    // arguments are evaluated. The context must be read after it, so that its pending probe names
    // can include a re-probe just queued.
    assert_export_sources_ready(sources, export_check_context(), ranges);
}

// ---- What the batch runner reads of the clips ------------------------------------------

QStringList ExportRoadController::source_paths() const {
    QStringList sources;
    // The set only answers whether a path was seen; the list keeps the clip order. Clips using
    // a.mp4, b.mp4, a.mp4 give a.mp4, b.mp4. Paths are compared as exact text.
    QSet<QString> seen;
    for (const LayerState *state : host_->clip_states()) {
        if (!state->path || state->path->isEmpty()) continue;
        if (seen.contains(*state->path)) continue;
        seen.insert(*state->path);
        sources.append(*state->path);
    }
    return sources;
}

std::vector<MsInterval> ExportRoadController::clip_spans() const {
    std::vector<MsInterval> spans;
    // One span for each clip, unsorted and unmerged: clips at 0-5000 and 3000-8000 give both
    // spans. Clips without a path count too, so indexes here do not line up with source_paths.
    for (const LayerState *state : host_->clip_states()) spans.emplace_back(state->start_ms, state->end_ms);
    return spans;
}

SegmentCompositorRequest ExportRoadController::segment_compositor_request() const {
    SegmentCompositorRequest request;
    request.sequence_info = host_->reference_video();
    // Reads check_clips instead of clip_states because the compositor also needs the probed source
    // and its size, which may cost a read of an image header.
    for (const ExportCheckClip &clip : host_->check_clips())
        request.clips.push_back({clip.state, clip.probed, clip.source_size, {0, 0}});
    // These are pointers to the host's track records, so the request must not outlive them,
    // whereas the settings below are a copy fixed at this moment.
    request.tracks = host_->tracks();
    request.fps_num = host_->fps_num();
    request.fps_den = host_->fps_den();
    request.canvas_width = host_->canvas_width();
    request.canvas_height = host_->canvas_height();
    request.canvas_color = host_->canvas_color();
    request.project_duration_ms = host_->duration_ms();
    request.settings = export_settings_snapshot();
    request.available_encoders = host_->available_encoders();
    request.processor_count = QThread::idealThreadCount();
    return request;
}

}  // namespace velmora
