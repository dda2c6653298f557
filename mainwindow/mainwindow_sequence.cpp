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

// Reads the rate and mode from the model on every call and caches neither, so a changed setting
// applies to the next conversion. Changes to the timing go the other way: a copy is altered and
// handed back through follow_timing, not edited in place. The recalculation collects the clip
// ends, publishes the new timing and only then refreshes the views, because those refreshes read
// the project state again.
std::int64_t MainWindow::_sequence_end_ms() const {
    std::vector<SequenceClipExtent> extents;
    extents.reserve(static_cast<std::size_t>(layers.size()));
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) extents.push_back({runtime->state.end_ms, runtime->state.is_sequence()});
    });
    // The leading :: selects the namespace function; the bare name would find this member, which
    // takes no arguments.
    return ::velmora::_sequence_end_ms(extents);
}

QString MainWindow::_format_project_time(std::int64_t ms) const {
    const ProjectState &state = _project_model->state();
    return ::velmora::_format_project_time(ms, state.sequence_fps_num, state.sequence_fps_den,
                                           state.sequence_timecode_mode);
}

// The mode is not passed on, since drop-frame numbering changes the labels of frames and not their
// positions.
std::int64_t MainWindow::_quantize_sequence_ms(std::int64_t ms) const {
    const ProjectState &state = _project_model->state();
    return ::velmora::_quantize_sequence_ms(ms, state.sequence_fps_num, state.sequence_fps_den);
}

std::int64_t MainWindow::_parse_project_time(const QString &text) const {
    const ProjectState &state = _project_model->state();
    return ::velmora::_parse_project_time(text, state.sequence_fps_num, state.sequence_fps_den,
                                          state.sequence_timecode_mode);
}

void MainWindow::_recalculate_project_duration(std::optional<std::int64_t> duration_floor_ms) {
    ProjectState timing = project_members(_project_state());
    // Tests whether a floor was given, not its value: 0 replaces the stored floor, while an empty
    // optional keeps it.
    if (duration_floor_ms) timing.sequence_duration_floor_ms = *duration_floor_ms;
    std::vector<std::int64_t> clip_end_ms;
    clip_end_ms.reserve(std::size_t(layers.size()));
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) clip_end_ms.push_back(runtime->state.end_ms);
    });
    const DurationRecalcPlan plan = recalculate_project_duration(timing, std::move(clip_end_ms));
    // The model takes the new timing; the timeline's duration and markers
    // and the transport's range follow its announcement.
    _project_model->follow_timing(sequence_timing_of(timing));
    // Must follow the publication above: it reads the project duration from the model and would
    // otherwise fit the sequence info to the old length.
    _sync_independent_sequence_info();
    if (plan.export_queue_changed) {
        _sync_keep_ranges_from_queue();
        _refresh_range_table();
    }
    _update_project_position_ui(true);
    if (!plan.status_text.isEmpty()) statusBar()->showMessage(velmora::tr(plan.status_text));
}

// The callback edits a local copy that is published once after it returns, so it must not keep the
// reference.
void MainWindow::_follow_timing(const std::function<void(SequenceTiming &)> &change) {
    SequenceTiming timing = sequence_timing_of(_project_state());
    change(timing);
    _project_model->follow_timing(timing);
}

void MainWindow::_sync_keep_ranges_from_queue() {
    const ProjectState &state = _project_state();
    auto ranges = keep_ranges_from_queue(state.export_queue);
    // Publishes only when the ranges differ, which spares the model's followers an empty
    // announcement. The timeline widget below is given the ranges in either case.
    if (ranges != state.keep_ranges) {
        SequenceTiming timing = sequence_timing_of(state);
        timing.keep_ranges = ranges;
        _project_model->follow_timing(timing);
    }
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_ranges(ranges);
}

}  // namespace velmora
