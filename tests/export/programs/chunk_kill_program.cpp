// The program the chunked export kill test starts: the editor's own launcher
// (supervisor, GUI child and session clean-up) around one queue job that the
// export batch runner renders in three chunks from a tiny generated source.
// The test kills the GUI child at moments it picks from the files it sees;
// the supervisor then runs the session clean-up as it does for the editor.
//
// Everything comes from the environment, which the supervisor hands to its
// child unchanged:
//   VELMORA_CHUNK_KILL_MODE     "export" (the chunked job), "single" (the
//                               same three clips without the shapes, rendered
//                               in one ffmpeg run) or "idle" (start and quit)
//   VELMORA_CHUNK_KILL_SOURCE   the generated clip (25 fps, 64x36, with audio)
//   VELMORA_CHUNK_KILL_OUT      the output folder
//   VELMORA_CHUNK_KILL_FFMPEG   the ffmpeg the job renders with
//   VELMORA_CHUNK_KILL_FFPROBE  ffprobe
//   VELMORA_CHUNK_KILL_LOG      the export session log (export.log)
// The child prints "child-pid <pid>" first and "batch-end <status>" when the
// batch is over.
#include "engines/export_engine_plan.h"
#include "export/chunk_fanout_fixture.h"
#include "export/export_batch_runner.h"
#include "export/null_export_batch_host.h"
#include "export/export_profiles.h"
#include "export/export_progress_dialog.h"
#include "launcher/launcher.h"
#include "media/media.h"
#include "runtime/cache_housekeeping.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <deque>
#include <memory>

#include <unistd.h>

using namespace velmora;

namespace {

void kill_program_say(const QString &line) {
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

class KillProgramHost : public testing::NullExportBatchHost {
public:
    QString out;
    std::int64_t duration_ms = 1500;
    QList<ExportQueueItem> queue;
    engines::EngineSelection selection;
    ExportSettings settings;
    ExportSequenceFacts facts;
    SegmentCompositorRequest request;
    QString ffmpeg;

    bool has_exportable_sequence() const override { return true; }
    std::int64_t project_duration_ms() const override { return duration_ms; }
    QStringList source_paths() const override { return {}; }
    std::vector<MsInterval> clip_spans() const override { return {{0, duration_ms}}; }
    void assert_sources_ready(const MsInterval &) override {}
    ExportSettings export_settings() const override { return settings; }
    ExportSequenceFacts sequence_facts() const override { return facts; }
    SegmentCompositorRequest segment_compositor_request() const override { return request; }
    QList<ExportQueueItem> export_queue() const override { return queue; }
    QueueNaming queue_naming() const override {
        QueueNaming naming;
        naming.profile = &export_profile(CPU_H264_MP4_GPL);
        return naming;
    }
    void apply_prepared_queue_items(const QList<ExportQueueItem> &items) override {
        for (const ExportQueueItem &item : items) set_queue_item_status(item.queue_id, item.status, true);
    }
    void set_queue_item_status(const QString &queue_id, const QString &status, bool) override {
        for (ExportQueueItem &entry : queue)
            if (entry.queue_id == queue_id) entry.status = status;
    }
    QString resolve_output_dir() override { return out; }
    engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &items) override {
        engines::PlanOutcome outcome;
        outcome.ok = true;
        for (const engines::PlanItem &item : items)
            outcome.plan[item.queue_id] = {selection, QStringLiteral("libx264"), QStringLiteral("libx264"), CPU_H264_MP4_GPL};
        return outcome;
    }
    QString current_profile_key() const override { return CPU_H264_MP4_GPL; }
    void fill_preflight_context(PreflightContext &context) override {
        context.ffmpeg_path = context.ffprobe_path = ffmpeg;
        context.ffmpeg_exists = context.ffprobe_exists = true;
        context.clip_count = 3;
        context.project_duration_ms = duration_ms;
        context.canvas_width = 64;
        context.canvas_height = 36;
        context.range_has_content = [](std::int64_t, std::int64_t) { return true; };
        context.selected_encoder = [](QString *) -> std::optional<QString> { return QStringLiteral("libx264"); };
    }
    // The overwrite question is answered yes; every other box with OK.
    int message(int, const QString &, const QString &text, int buttons, int, const QString &) override {
        kill_program_say(QStringLiteral("message ") + QString(text).replace(u'\n', u' ').left(300));
        return (buttons & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
    }
    int success_dialog_answer(const QString &, const QString &, int) override { return 0; }
};

int kill_program_entry(int argc, char **argv) {
    QApplication app(argc, argv);
    // Like the editor, the run holds its session's activity lease: a start
    // of the program meanwhile leaves this session's files alone.
    SessionActivityLease lease;
    kill_program_say(QStringLiteral("child-pid %1").arg(::getpid()));
    const QString mode = qEnvironmentVariable("VELMORA_CHUNK_KILL_MODE");
    const bool single = mode == QLatin1String("single");
    if (mode != QLatin1String("export") && !single) {
        QTimer::singleShot(200, &app, &QCoreApplication::quit);
        return app.exec();
    }
    const QString source = qEnvironmentVariable("VELMORA_CHUNK_KILL_SOURCE");
    const QString ffprobe = qEnvironmentVariable("VELMORA_CHUNK_KILL_FFPROBE");
    const VideoInfo info = media::probe_video(ffprobe, source);

    KillProgramHost host;
    host.out = qEnvironmentVariable("VELMORA_CHUNK_KILL_OUT");
    host.ffmpeg = qEnvironmentVariable("VELMORA_CHUNK_KILL_FFMPEG");
    host.settings.profile_key = CPU_H264_MP4_GPL;
    host.settings.encoder = QStringLiteral("libx264");
    host.settings.normalize = false;
    host.settings.fps = QStringLiteral("25 fps");
    host.facts = {info, 64, 36, 25, 1};
    std::deque<LayerState> clips;
    host.request.settings = host.settings;
    host.request.available_encoders = {QStringLiteral("libx264"), QStringLiteral("aac")};
    // Three chunks of 500 ms, each cut where a clip ends.
    testing::fill_chunk_fanout_timeline(clips, host.request, source, info, host.duration_ms / 3);
    if (single) {
        // The clips alone: few inputs, one ffmpeg run.
        std::erase_if(host.request.clips, [](const auto &entry) { return entry.state->kind != ClipKind::Video; });
    }
    auto audit = std::make_shared<engines::EngineAudit>();
    engines::EnginePaths paths;
    paths.ffmpeg = host.ffmpeg;
    paths.ffprobe = ffprobe;
    audit->paths = paths;
    host.selection.kind = engines::EngineKind::GPL;
    host.selection.engine = audit;

    ExportBatchRunner runner(host, host.services);
    runner.set_export_log_path(qEnvironmentVariable("VELMORA_CHUNK_KILL_LOG"));
    if (!single) runner.set_chunk_length_ms(600);
    runner.set_hw_decode_enabled(false);
    // A finished batch's view waits for the user: closed once it shows.
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, &runner, [&runner] {
        auto *view = qobject_cast<ExportDialog *>(runner.dialog());
        if (view && view->is_finished() && view->isVisible()) view->close_button()->click();
    });
    closer.start();
    host.queue = {ExportQueueItem{QStringLiteral("k"), 0, host.duration_ms, QStringLiteral("movie.mp4"), EXPORT_STATUS_WAITING}};
    runner.start_batch(host.queue, EXPORT_LABEL_QUEUE, true);
    kill_program_say(QStringLiteral("batch-end ") + host.queue.front().status);
    // The editor stays open after a batch: so does this program, until the
    // test kills it (or, left alone, for a minute).
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}

}  // namespace

int main(int argc, char **argv) { return velmora::launcher::run_launcher(argc, argv, kill_program_entry); }
