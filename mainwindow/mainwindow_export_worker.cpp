// The export command and worker on the main window: gathers the compositor
// request from the window's clips and settings, keeps the statistics of the
// last built command, and owns the one export worker of a batch (pause,
// resume and cancel from the GUI thread).  The batch runner calls these per
// queue item: build the command, create and start the worker, and read its
// `completed` result (the worker validates and commits on its own).
#include "mainwindow/app.h"

#include "core/errors.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

namespace velmora {

SegmentCompositorRequest MainWindow::_segment_compositor_request() const {
    SegmentCompositorRequest request;
    request.ffmpeg_path = _active_export_ffmpeg_path();
    request.sequence_info = video_info;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        request.clips.push_back({&runtime->state, runtime->video_info,
                                 source_dimensions(runtime->state, runtime->video_info, canvas_width, canvas_height, video_info),
                                 {0, 0}});
    });
    tracks.for_each([&](const QString &id, const std::shared_ptr<TrackState> &track) {
        if (track) request.tracks.insert(id, track.get());
    });
    request.fps_num = sequence_fps_num;
    request.fps_den = sequence_fps_den;
    request.canvas_width = canvas_width;
    request.canvas_height = canvas_height;
    request.canvas_color = canvas_color;
    request.project_duration_ms = project_duration_ms;
    request.settings = _export_settings_snapshot();
    request.active_profile_key = _active_export_profile_key;
    request.active_choice_key = _active_export_encoder_choice_key;
    request.encoder_override = _active_export_encoder_override;
    request.available_encoders = _engines->available_encoders();
    request.processor_count = QThread::idealThreadCount();
    const qint64 generation = _project_generation;
    const QPointer<const MainWindow> self(this);
    // Text preparation yields to the event loop in 5 ms slices; a cancel, the
    // shutdown or another project opened meanwhile ends the build.
    request.keep_responsive = [self, generation] {
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 5);
        if (!self || self->_export_batch_cancel_requested || self->_shutdown_in_progress.load())
            throw RuntimeError(EXPORT_CANCELLED_TEXT);
        if (self->_project_generation != generation) throw RuntimeError(velmora::tr(EXPORT_PROJECT_CHANGED_MESSAGE));
    };
    request.performance_log = [self](const QString &event) {
        if (self) const_cast<MainWindow *>(self.data())->_append_performance_log(event);
    };
    return request;
}

std::pair<QStringList, QString> MainWindow::_build_export_command(const QString &output_path,
                                                                  const std::vector<MsInterval> &ranges,
                                                                  const SegmentCompositorOptions &options) {
    SegmentCompositorStatistics statistics;
    const auto store = [&] {
        _last_export_collapsed_boundaries = statistics.collapsed_boundaries;
        _last_export_common_filter_estimated_bytes = statistics.memory.guarded_bytes;
        _last_export_lutyuv_nodes = statistics.memory.color_nodes;
        _last_export_gblur_nodes = statistics.memory.blur_nodes;
        _last_export_filter_graph_bytes = statistics.filter_graph_bytes;
        _last_export_composition_segments = statistics.composition_segments;
        _last_export_input_count = statistics.input_count;
        _last_export_transition_count = statistics.transition_count;
        _last_export_transition_durations_ms = QList<qint64>(statistics.transition_durations_ms.begin(),
                                                             statistics.transition_durations_ms.end());
    };
    try {
        const SegmentCompositorResult result =
            build_export_command(_segment_compositor_request(), output_path, ranges, options, &statistics);
        store();
        _last_export_command = result.arguments;
        return {result.arguments, result.video_encoder};
    } catch (...) {
        // The counts known before the refusal still describe this build.
        _last_export_collapsed_boundaries = statistics.collapsed_boundaries;
        _last_export_common_filter_estimated_bytes = statistics.memory.guarded_bytes;
        _last_export_lutyuv_nodes = statistics.memory.color_nodes;
        _last_export_gblur_nodes = statistics.memory.blur_nodes;
        throw;
    }
}

OutputExpectations MainWindow::_export_output_expectations() const {
    const ExportProfile &profile = _current_export_profile_in_force();
    const ExportEncoderChoice choice = _current_export_encoder_choice_in_force();
    OutputExpectations expectations;
    expectations.container = {profile.muxer};
    expectations.video_codec = QStringList(profile.validation_video_codecs.begin(), profile.validation_video_codecs.end());
    expectations.audio_codec = QStringList(profile.validation_audio_codecs.begin(), profile.validation_audio_codecs.end());
    expectations.pix_fmt = {choice.pixel_format.isEmpty() ? profile.pixel_format : choice.pixel_format};
    const ExportSettings settings = _export_settings_snapshot();
    const auto [num, den] = normalized_export_fps_ratio(settings.fps, sequence_fps_num, sequence_fps_den);
    expectations.frame_rate = QStringLiteral("%1/%2").arg(num).arg(den);
    expectations.output_dimensions = _export_output_dimensions();
    return expectations;
}

ExportWorker *MainWindow::_current_export_worker() const { return qobject_cast<ExportWorker *>(export_worker.data()); }

ExportWorker *MainWindow::_create_export_worker(ExportWorkerOptions options) {
    if (export_worker) return nullptr;
    if (options.diagnostic_log_path.isEmpty()) options.diagnostic_log_path = _export_log_path;
    // Parentless: the worker deletes itself once its thread has finished, so
    // a window closing mid-export never destroys a running thread.
    auto *worker = new ExportWorker(std::move(options));
    QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    export_worker = worker;
    return worker;
}

bool MainWindow::_pause_export_worker() {
    ExportWorker *worker = _current_export_worker();
    return worker && worker->pause();
}

bool MainWindow::_resume_export_worker() {
    ExportWorker *worker = _current_export_worker();
    return worker && worker->resume();
}

void MainWindow::_cancel_export_worker() {
    if (ExportWorker *worker = _current_export_worker()) worker->cancel();
}

void MainWindow::_append_export_session_log(const QString &text) {
    const QString stamped = QStringLiteral("[") +
                            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                            QStringLiteral("] ") + text;
    append_export_diagnostic(_export_log_path, stamped);
}

}  // namespace velmora
