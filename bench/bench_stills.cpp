// Paused stills: for a generated 3840 x 2160 H.264 clip on a 1920 x 1080
// canvas, the time from the end of the still debounce (the timer's slot) to
// the still shown on the clip, one bare ffmpeg extraction of the same frame
// at the same size for comparison, and the time to show it again from the
// cache after the playhead moved away and back.
#include "bench/bench.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>

namespace velmora {
namespace {

// Returns the first runtime that for_each visits, or null when there is none. The project built
// below holds a single clip, so the first one is the clip under test.
std::shared_ptr<LayerRuntime> stills_bench_clip(MainWindow &w) {
    std::shared_ptr<LayerRuntime> found;
    w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!found) found = runtime;
    });
    return found;
}

// Counts the still as shown only when the runtime carries a key, the cache has an entry for that
// key and no still worker thread remains. The last condition makes the timed waits include the end
// of the worker.
bool stills_bench_shown(MainWindow &w, const std::shared_ptr<LayerRuntime> &runtime) {
    return runtime && runtime->paused_still_key && w._preview->paused_still_cache().find(*runtime->paused_still_key) &&
           !w._preview->still_worker_thread();
}

void stills_bench(QTextStream &out) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        out << "skipped=no ffmpeg\n";
        return;
    }
    // Declared before the window and therefore destroyed after it, so the clip file exists for as
    // long as the window may read it.
    QTemporaryDir dir;
    const QString clip = dir.filePath(QStringLiteral("uhd.mp4"));
    QProcess make;
    make.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                        QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                        QStringLiteral("testsrc2=size=3840x2160:rate=25"), QStringLiteral("-t"), QStringLiteral("2"),
                        QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                        QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), clip});
    // A timeout or a failed start makes waitForFinished return false; an ffmpeg built without
    // libx264 starts but exits with a non-zero code. Both end the benchmark with a reason instead
    // of figures.
    if (!make.waitForFinished(120000) || make.exitCode() != 0) {
        out << "skipped=clip not made\n";
        return;
    }

    MainWindow w;
    ProjectState state;
    TrackState track;
    track.track_id = QStringLiteral("t0");
    state.tracks.insert_or_assign(track.track_id, track);
    LayerState layer;
    layer.layer_id = QStringLiteral("v1");
    layer.kind = ClipKind::Video;
    layer.track_id = track.track_id;
    layer.path = clip;
    // The layer spans 0 to 2000 ms, the full two seconds generated above, so the playhead
    // positions used later, 1000 and 1500, both fall inside it.
    layer.start_ms = 0;
    layer.end_ms = 2000;
    layer.width = 1920;
    layer.height = 1080;
    layer.source_duration_ms = 2000;
    state.layers.insert_or_assign(layer.layer_id, layer);
    VideoInfo sequence;
    sequence.width = 1920;
    sequence.height = 1080;
    sequence.fps = 25.0;
    sequence.duration_ms = 2000;
    w.video_info = sequence;
    w._apply_project_state(state, {});
    w._recalculate_project_duration();
    if (!stills_bench_clip(w)) {
        out << "skipped=clip not opened\n";
        return;
    }
    // Keeps the rate and duration of the sequence and replaces only the size, so the runtime
    // describes the 3840 x 2160 file while the sequence and the canvas stay at 1920 x 1080.
    VideoInfo probed = sequence;
    probed.width = 3840;
    probed.height = 2160;
    stills_bench_clip(w)->video_info = probed;
    const auto runtime = stills_bench_clip(w);
    w._restore_project_members([](ProjectState &state) {
        state.canvas_width = 1920;
        state.canvas_height = 1080;
    });
    // The still waits for thumbnails: measure from a quiet start.
    bench::wait_until([&] {
        // The workers are held by QPointer, which turns null once the thread object is destroyed,
        // so none_of is true only when every thumbnail thread is gone.
        const auto &workers = w.media_import->thumbnails.workers;
        return std::none_of(workers.begin(), workers.end(), [](const QPointer<QThread> &t) { return !t.isNull(); }) &&
               !w._preview->paused_still_timer()->isActive() && !w._preview->still_worker_thread();
    }, 60000);
    w._preview->cancel_paused_still_requests(true, true);

    const qint64 position = 1000;
    // Source time and target size both come from the preview, so the bare run extracts the frame
    // the application would. ffmpeg takes seconds: a source time of 1000 ms is passed as "1.000".
    const double seek = double(w._preview->paused_still_source_ms(*runtime, position)) / 1000.0;
    const auto [width, height] = w._preview->paused_still_target_size(*runtime);

    // One bare extraction of the same frame at the same size.
    const QString bare_out = dir.filePath(QStringLiteral("bare.jpg"));
    QProcess bare;
    const double bare_ms = bench::time_ms([&] {
        // With -ss ahead of -i, ffmpeg seeks in the input rather than decoding everything before
        // the frame and throwing it away.
        bare.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                            QStringLiteral("-y"), QStringLiteral("-ss"), QString::number(seek, 'f', 3),
                            QStringLiteral("-i"), clip, QStringLiteral("-frames:v"), QStringLiteral("1"),
                            QStringLiteral("-vf"), QStringLiteral("scale=%1:%2").arg(width).arg(height),
                            QStringLiteral("-q:v"), QStringLiteral("3"), bare_out});
        bare.waitForFinished(60000);
    });

    // Moving the playhead stays outside the timed part. The timed lambda then calls the
    // preparation directly, so the debounce delay is not in the figure.
    w._follow_playhead(position);
    const double still_ms = bench::time_ms([&] {
        w._preview->prepare_paused_high_res_stills();
        bench::wait_until([&] { return stills_bench_shown(w, runtime); }, 60000);
    });
    // Taken before the still is hidden again; it tells a wait that ended with a still from one
    // that ran into its limit.
    const bool made = stills_bench_shown(w, runtime);

    // Away and back: the cache answers.
    w._preview->hide_paused_high_res_stills();
    // Goes to 1500 ms and back to 1000 ms, with the remembered signature emptied in between, so
    // the second request starts without it.
    w._follow_playhead(1500);
    w._preview->set_paused_still_last_signature_for_test(std::nullopt);
    w._follow_playhead(position);
    const double cached_ms = bench::time_ms([&] {
        w._preview->prepare_paused_high_res_stills();
        bench::wait_until([&] { return stills_bench_shown(w, runtime); }, 60000);
    });

    out << "still_size=" << width << "x" << height << "\n";
    out << "still_made=" << (made ? "true" : "false") << "\n";
    out << "still_ms=" << QString::number(still_ms, 'f', 1) << "\n";
    out << "bare_ffmpeg_ms=" << QString::number(bare_ms, 'f', 1) << "\n";
    // A still of 300 ms against a bare run of 200 ms prints 1.50; a bare time of zero prints 0.00
    // instead of dividing by it.
    out << "ratio=" << QString::number(bare_ms > 0 ? still_ms / bare_ms : 0.0, 'f', 2) << "\n";
    out << "cached_ms=" << QString::number(cached_ms, 'f', 1) << "\n";
    // The set-up changed the project, so closing may ask about unsaved changes. The answer is
    // supplied here because nobody is present to give it.
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
}

const bench::Registrar stills_bench_registrar(
    QStringLiteral("stills"),
    QStringLiteral("paused still of a 3840x2160 clip on a 1920x1080 canvas against one bare ffmpeg extraction"),
    stills_bench);

}  // namespace
}  // namespace velmora
