// Sequence frame timing on the main window: the sequence rate and mode
// applied to the stateless timecode functions, and the duration
// recalculation that keeps playhead, markers and export ranges in step with
// the clips.
#include "mainwindow/app.h"

#include "timeline/timeline_widget.h"

#include "i18n/localization.h"
#include "project/project_state.h"
#include "media/media_values.h"
#include "project/sequence_timing.h"
#include "timeline/timeline_widget.h"

#include <QStatusBar>
#include <algorithm>

namespace velmora {

std::int64_t MainWindow::_sequence_end_ms() const {
    std::vector<SequenceClipExtent> extents;
    extents.reserve(static_cast<std::size_t>(layers.size()));
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) extents.push_back({runtime->state.end_ms, runtime->state.is_sequence()});
    });
    return ::velmora::_sequence_end_ms(extents);
}

QString MainWindow::_format_project_time(std::int64_t ms) const {
    return ::velmora::_format_project_time(ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode);
}

std::int64_t MainWindow::_quantize_sequence_ms(std::int64_t ms) const {
    return ::velmora::_quantize_sequence_ms(ms, sequence_fps_num, sequence_fps_den);
}

std::int64_t MainWindow::_parse_project_time(const QString &text) const {
    return ::velmora::_parse_project_time(text, sequence_fps_num, sequence_fps_den, sequence_timecode_mode);
}

void MainWindow::_recalculate_project_duration(bool allow_shrink) {
    (void)allow_shrink;
    DurationRecalcInput input;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) input.clip_end_ms.push_back(runtime->state.end_ms);
    });
    input.duration_floor_ms = sequence_duration_floor_ms;
    input.project_duration_ms = project_duration_ms;
    input.position_ms = project_position_ms;
    for (const ExportQueueItem &item : export_queue) input.export_jobs.push_back({item.start_ms, item.end_ms});
    input.fps_num = sequence_fps_num;
    input.fps_den = sequence_fps_den;
    input.timecode_mode = sequence_timecode_mode;
    const DurationRecalcPlan plan = plan_project_duration_recalculation(input);

    sequence_duration_floor_ms = plan.duration_floor_ms;
    project_duration_ms = plan.project_duration_ms;
    _sync_independent_sequence_info();
    if (!timeline_markers.isEmpty()) {
        Json markers = Json::array();
        for (const Json &marker : std::as_const(timeline_markers)) markers.push_back(marker);
        timeline_markers.clear();
        for (const Marker &marker : normalize_markers(markers, project_duration_ms)) timeline_markers.append(marker.to_dict());
    }
    project_position_ms = plan.position_ms;
    if (plan.export_queue_changed) {
        QList<ExportQueueItem> kept;
        for (const KeptExportJob &job : plan.export_jobs) {
            ExportQueueItem item = export_queue.at(static_cast<qsizetype>(job.index));
            item.start_ms = job.range.start_ms;
            item.end_ms = job.range.end_ms;
            kept.append(item);
        }
        export_queue = kept;
        _sync_keep_ranges_from_queue();
        _refresh_range_table();
    }
    // The model takes the new timing; the timeline's duration and markers
    // and the transport's range follow its announcement.
    _hand_timing_to_model();
    _update_project_position_ui(true);
    if (!plan.status_text.isEmpty()) statusBar()->showMessage(velmora::tr(plan.status_text));
}

void MainWindow::_hand_timing_to_model() {
    if (!_project_model) return;
    SequenceTiming timing;
    timing.duration_floor_ms = sequence_duration_floor_ms;
    timing.project_duration_ms = project_duration_ms;
    timing.project_position_ms = project_position_ms;
    ProjectState members;
    _live_project_members(members);
    timing.timeline_markers = std::move(members.timeline_markers);
    timing.export_queue = std::move(members.export_queue);
    timing.keep_ranges = std::move(members.keep_ranges);
    _project_model->follow_timing(timing);
}

void MainWindow::_sync_keep_ranges_from_queue() {
    keep_ranges.clear();
    const auto ranges = keep_ranges_from_queue(export_queue);
    for (const auto &[start, end] : ranges) keep_ranges.append({start, end});
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_ranges(ranges);
}

}  // namespace velmora
