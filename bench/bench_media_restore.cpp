// Reopening a large project cut from a few sources, in the real window:
// 2,000 clips on 10 tracks from 20 generated sources.  Counts the ffprobe
// runs of the restore-time probes and the waveform decodes, then zooms the
// timeline to 10 s and times the stills of the visible clips and a warm
// repaint with stills and waveforms.
//
// Goals: probes equal the distinct sources, decodes the sources' sound
// streams, thumbnail jobs in the fitted view only for the clips under the
// playhead, and a warm repaint under 16 ms.
#include "bench/bench.h"
#include "bench/bench_projects.h"
#include "document/document_writer.h"
#include "document/project_document.h"
#include "history/project_snapshot.h"
#include "mainwindow/app.h"
#include "media/asset_workers.h"
#include "media/media.h"
#include "media/media_import_queue.h"
#include "core/clock.h"
#include "playback/layer_runtime.h"
#include "timeline/timeline_widget.h"

#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace velmora;

constexpr int SOURCE_COUNT = 20;
constexpr int RESTORE_TRACK_COUNT = 10;
constexpr int RESTORE_CLIP_COUNT = 2000;
constexpr std::int64_t RESTORE_CLIP_MS = 1000;
constexpr std::int64_t SOURCE_MS = 3000;
constexpr std::int64_t ZOOMED_SPAN_MS = 10000;

using bench::wait_until;

QString ms_text(double ms) { return QString::number(ms, 'f', 1); }

// Tiny sources: 160x90 at 25 frames a second with a tone of its own each.
QStringList make_sources(const QString &ffmpeg, const QString &folder, QTextStream &out) {
    QStringList sources;
    for (int i = 0; i < SOURCE_COUNT; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("source_%1.mp4").arg(i, 2, 10, QChar(u'0')));
        const QString seconds = QString::number(double(SOURCE_MS) / 1000.0);
        const QStringList command{ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y",
                                  "-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=" + seconds,
                                  "-f", "lavfi", "-i",
                                  QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=").arg(200 + 40 * i) + seconds,
                                  "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac",
                                  "-shortest", path};
        const media::CompletedProcess made = media::run_capture_interruptibly(nullptr, command, 120);
        if (made.exit_code != 0) {
            out << "ffmpeg failed: " << made.stderr_text << "\n";
            return {};
        }
        sources << path;
    }
    return sources;
}

// Clip i sits on track i % 10, the (i / 10)-th second of the timeline, cut
// from one of the sources at 0 or 1 s.
QString write_project(const QStringList &sources, const QString &folder) {
    ProjectState state = bench::project_with_tracks(RESTORE_TRACK_COUNT);
    state.sequence_fps_num = 25;
    state.sequence_fps_den = 1;
    state.canvas_width = 160;
    state.canvas_height = 90;
    for (int i = 0; i < RESTORE_CLIP_COUNT; ++i) {
        LayerState c = bench::numbered_clip(i, RESTORE_TRACK_COUNT);
        const int slot = i / RESTORE_TRACK_COUNT;
        c.kind = ClipKind::Video;
        c.path = sources[(slot + i % RESTORE_TRACK_COUNT) % SOURCE_COUNT];
        c.start_ms = slot * RESTORE_CLIP_MS;
        c.end_ms = c.start_ms + RESTORE_CLIP_MS;
        c.source_in_ms = (slot % 2) * 1000;
        c.source_out_ms = c.source_in_ms + RESTORE_CLIP_MS;
        c.source_duration_ms = SOURCE_MS;
        c.width = 160;
        c.height = 90;
        state.layers.insert_or_assign(c.layer_id, c);
    }
    state.project_duration_ms = (RESTORE_CLIP_COUNT / RESTORE_TRACK_COUNT) * RESTORE_CLIP_MS;
    ProjectDocumentInputs inputs;
    inputs.reference_path = sources.first();
    inputs.snapshot = editable_snapshot(state).to_json();
    const QString path = QDir(folder).filePath(QStringLiteral("restore.velprj"));
    atomic_write_project_json(path, build_project_document(inputs), false);
    return path;
}

// The visible clips wide enough for a still, and the requests of those the
// thumbnail scheduler has named a still for.
struct VisibleStills {
    int wide_clips = 0;
    QList<timeline::ThumbnailRequest> requests;
};

VisibleStills visible_stills(timeline::TimelineWidget &widget) {
    VisibleStills found;
    const auto [start, end] = widget._visible_bounds();
    for (int row = 0; row < int(widget.timeline_tracks.size()); ++row) {
        for (const timeline::ClipPtr &clip : widget._clips_for_window(row, start, end)) {
            const QRectF rect = widget._clip_rect(row, *clip);
            if (rect.width() < timeline::TimelineWidget::TIMELINE_THUMBNAIL_MIN_CLIP_WIDTH) continue;
            ++found.wide_clips;
            if (clip->thumbnail_path.isEmpty()) continue;
            if (auto request = timeline::thumbnail_request_key(clip->thumbnail_path, 42, 24)) found.requests << *request;
        }
    }
    return found;
}

// No thumbnail job waits or runs.
bool thumbnails_idle(const media::MediaImportQueue &queue) {
    if (!queue.thumbnails.queue.isEmpty()) return false;
    for (const QPointer<QThread> &worker : queue.thumbnails.workers)
        if (worker) return false;
    return true;
}

void run_media_restore(QTextStream &out) {
    const QString ffprobe = media::find_binary(QStringLiteral("ffprobe")).value_or(QString());
    const QString ffmpeg = media::find_binary(QStringLiteral("ffmpeg")).value_or(QString());
    if (ffprobe.isEmpty() || ffmpeg.isEmpty()) {
        out << "ffmpeg or ffprobe not found\n";
        return;
    }
    QTemporaryDir folder;
    const QStringList sources = make_sources(ffmpeg, folder.path(), out);
    if (sources.isEmpty()) return;
    const QString document = write_project(sources, folder.path());

    MainWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1600, 1000);
    w.show();
    wait_until([&] { return w._startup_trace.contains(QStringLiteral("_show_performance_status")); }, 10000);
    if (!w._engines->ffprobe_path()) w._engines->set_ffprobe_path(ffprobe);
    if (!w._engines->ffmpeg_path()) w._engines->set_ffmpeg_path(ffmpeg);
    int probes = 0;
    int decodes = 0;
    w.media_import->set_worker_starter([&](QThread *worker) {
        if (qobject_cast<media::MediaProbeWorker *>(worker)) ++probes;
        if (qobject_cast<media::WaveformWorker *>(worker)) ++decodes;
        worker->start();
    });
    const bool loaded = w._project_load()->load_from_path(document, false);
    const bool settled = loaded && wait_until(
                                       [&] {
                                           media::MediaImportQueue &q = *w.media_import;
                                           return !w.document()->loading_project() && !q.reference_probe_worker() &&
                                                  w.layers.size() == RESTORE_CLIP_COUNT && !q.restore_probes.worker &&
                                                  q.restore_probes.queue.isEmpty() && !q.waveforms.worker &&
                                                  q.waveforms.queue.isEmpty() &&
                                                  q.restore_probes.pending_layer_ids.isEmpty() &&
                                                  q.restore_probes.pending_track_ids.isEmpty() &&
                                                  q.restore_probes.pending_timing_ids.isEmpty();
                                       },
                                       300000);
    out << "clips=" << w.layers.size() << "\n";
    out << "sources=" << sources.size() << "\n";
    out << "restore_probes=" << probes << "\n";
    out << "waveform_decodes=" << decodes << "\n";
    auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
    if (!settled || !widget) {
        out << "note=" << (settled ? "no timeline" : "the restore did not settle") << "\n";
        return;
    }

    // The fitted view: clips are a few pixels wide, so only the clips under
    // the playhead should ask for a still.  The view change reaches the
    // scheduler a turn later, so a few turns pass before it is seen idle.
    widget->fit_all();
    wait_until([] { return false; }, 200);
    wait_until([&] { return thumbnails_idle(*w.media_import); }, 60000);
    const std::int64_t thumbnail_jobs_fitted = w.media_import->thumbnail_jobs_started();

    const std::int64_t fitted_view_generation = w.media_import->thumbnails.view_generation;
    const double zoom_started = monotonic_seconds();
    widget->set_zoom_factor(double(widget->duration_ms) / double(ZOOMED_SPAN_MS), 0.0);
    // Once the scheduler has seen the zoomed view and its jobs are done,
    // every still it made is named in the timeline's clip records; the
    // timeline then loads and publishes them.  Only clips with a canvas
    // item (under the playhead or selected) get stills made, so not every
    // wide clip is named.
    timeline::TimelineThumbnailPreloader &stills = widget->timeline_thumbnails();
    VisibleStills visible;
    const bool all_ready = wait_until(
        [&] {
            if (w.media_import->thumbnails.view_generation == fitted_view_generation ||
                !thumbnails_idle(*w.media_import))
                return false;
            visible = visible_stills(*widget);
            for (const auto &request : visible.requests)
                if (!stills.ready(request)) return false;
            return !stills.publish_timer().isActive();
        },
        60000);
    const double visible_stills_ms = (monotonic_seconds() - zoom_started) * 1000.0;
    const std::int64_t thumbnail_jobs_zoomed = w.media_import->thumbnail_jobs_started() - thumbnail_jobs_fitted;
    out << "thumbnail_jobs_fitted=" << thumbnail_jobs_fitted << "\n";
    out << "thumbnail_jobs_zoomed=" << thumbnail_jobs_zoomed << "\n";
    out << "visible_stills_ms=" << (all_ready ? ms_text(visible_stills_ms) : QStringLiteral("timeout")) << "\n";
    if (!all_ready) {
        int ready = 0;
        int failed = 0;
        for (const auto &request : visible.requests) {
            ready += stills.ready(request) ? 1 : 0;
            failed += stills.failed(request) ? 1 : 0;
        }
        out << "note=stills_timeout wide=" << visible.wide_clips << " named=" << visible.requests.size()
            << " ready=" << ready << " failed=" << failed << " queued=" << stills.queued_count() << " decodes=" << stills.decodes_started()
            << " cached=" << stills.cached_count() << " gen=" << stills.generation() << "\n";
    }

    // Warm: the track images, stills and waveform images are all built.
    for (int i = 0; i < 3; ++i) widget->repaint();
    constexpr int REPAINTS = 30;
    const double total = bench::time_ms([&] {
        for (int i = 0; i < REPAINTS; ++i) widget->repaint();
    });
    out << "repaint_warm_ms=" << QString::number(total / REPAINTS, 'f', 3) << "\n";
    out << "visible_clips=" << visible.wide_clips << "\n";
    out << "visible_stills=" << visible.requests.size() << "\n";
    out << "waveform_images=" << widget->waveform_render_cache().size() << "\n";

    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
    wait_until([&] { return w.isHidden(); }, 20000);
}

const bench::Registrar media_restore_bench{
    QStringLiteral("media-restore"),
    QStringLiteral("reopening 2000 clips on 10 tracks from 20 generated sources: probes, waveform decodes, "
                   "stills when zoomed to 10 s and a warm repaint"),
    run_media_restore};

}  // namespace
