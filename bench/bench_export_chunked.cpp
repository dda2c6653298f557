// A generated 10-minute 720p timeline at 30000/1001 exported through the CPU
// H.264 MP4 profile twice in the same run: in one ffmpeg pass, and in five
// chunks joined by stream copy (video) with the sound from the chunks' FLAC
// sidecars.  Afterwards both outputs are decoded and every frame's time is
// read, to find repeated or lost frames where one chunk hands over to the
// next, at the start and at the end, and overall.
//
// The timeline: ten 60 s clips of one generated source, butted on the lower
// track (every cut a cross-dissolve), and five 116 s picture-in-picture clips
// of the same source on the upper track, 2 s clear of each 120 s mark.  Their
// ends are the only places the planner may cut, so each chunk boundary lies
// 2 s from a dissolve.
#include "bench/bench.h"
#include "core/errors.h"
#include "export/chunk_plan.h"
#include "export/export_batch_runner.h"
#include "export/export_worker.h"
#include "export/segment_compositor.h"
#include "media/media.h"
#include "media/stability.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cmath>
#include <deque>

namespace {

using namespace velmora;

constexpr std::int64_t CHUNKBENCH_TIMELINE_MS = 600000;
constexpr std::int64_t CHUNKBENCH_LOWER_CLIP_MS = 60000;
constexpr std::int64_t CHUNKBENCH_BLOCK_MS = 120000;
constexpr std::int64_t CHUNKBENCH_MARGIN_MS = 2000;
// Five chunks: each planned chunk is one 120 s block moved by up to 2 s
// to the nearest overlay end, and every longer range is split again.
constexpr std::int64_t CHUNKBENCH_CHUNK_LENGTH_MS = 125000;
constexpr std::int64_t CHUNKBENCH_FPS_NUM = 30000;
constexpr std::int64_t CHUNKBENCH_FPS_DEN = 1001;

QString chunkbench_make_source(const QString &ffmpeg, const QString &folder, QTextStream &out) {
    const QString path = QDir(folder).filePath(QStringLiteral("source.mp4"));
    const QStringList command{ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                              "testsrc2=size=1280x720:rate=30000/1001:duration=120", "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=48000:duration=120", "-c:v", "libx264", "-preset",
                              "ultrafast", "-g", "60", "-pix_fmt", "yuv420p", "-c:a", "aac", path};
    const media::CompletedProcess made = media::run_capture_interruptibly(nullptr, command, 900);
    if (made.exit_code != 0) {
        out << "ffmpeg failed: " << made.stderr_text << "\n";
        return QString();
    }
    return path;
}

// Every decoded video frame's presentation time in seconds, in
// presentation order, as the file stores it (ffprobe moves nothing to zero).
std::vector<double> chunkbench_frame_times(const QString &ffprobe, const QString &path, QString *error) {
    const QStringList command{ffprobe, "-v", "error", "-select_streams", "v:0", "-show_entries",
                              "frame=best_effort_timestamp_time", "-of", "csv=p=0", media::ffprobe_input_argument(path)};
    const media::CompletedProcess run = media::run_capture_interruptibly(nullptr, command, 3600);
    std::vector<double> times;
    if (run.exit_code != 0) {
        *error = run.stderr_text.right(800);
        return times;
    }
    // One line per frame; side data may add a field separator or an empty line.
    for (QString line : run.stdout_text.split(u'\n')) {
        line = line.trimmed();
        while (line.endsWith(u',')) line.chop(1);
        bool ok = false;
        const double time = line.section(u',', 0, 0).toDouble(&ok);
        if (ok) times.push_back(time);
    }
    return times;
}

// Repeated or lost frames near `at` (seconds): each step between two frames
// that lie within three frames of it must be one frame long, and at the
// file's start the first frame must show at zero.
std::int64_t chunkbench_errors_near(const std::vector<double> &times, double at, double frame) {
    std::int64_t errors = 0;
    if (times.empty()) return 1;
    if (at <= 0.0 && std::fabs(times.front()) > frame / 2) ++errors;
    for (std::size_t i = 1; i < times.size(); ++i) {
        if (times[i] < at - 3 * frame || times[i - 1] > at + 3 * frame) continue;
        const double steps = (times[i] - times[i - 1]) / frame;
        if (steps < 0.5) ++errors;  // a frame shown again (or out of order)
        else if (steps > 1.5) errors += std::llround(steps) - 1;  // frames lost
    }
    return errors;
}

void run_export_chunked(QTextStream &out) {
    const QString ffmpeg = media::find_binary(QStringLiteral("ffmpeg")).value_or(QString());
    const QString ffprobe = media::find_binary(QStringLiteral("ffprobe")).value_or(QString());
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        out << "ffmpeg not found\n";
        return;
    }
    QTemporaryDir dir;
    const QString source = chunkbench_make_source(ffmpeg, dir.path(), out);
    if (source.isEmpty()) return;
    const VideoInfo info = media::probe_video(ffprobe, source);

    ExportSettings settings;
    settings.profile_key = CPU_H264_MP4_GPL;
    settings.encoder = QStringLiteral("libx264");
    settings.normalize = false;
    settings.audio_bitrate = QStringLiteral("192 kbps");
    settings.transition = QStringLiteral("クロスディゾルブ");
    settings.transition_duration_seconds = 0.5;
    std::deque<LayerState> clips;
    SegmentCompositorRequest request;
    request.ffmpeg_path = ffmpeg;
    request.sequence_info = info;
    request.fps_num = CHUNKBENCH_FPS_NUM;
    request.fps_den = CHUNKBENCH_FPS_DEN;
    request.canvas_width = 1280;
    request.canvas_height = 720;
    request.project_duration_ms = CHUNKBENCH_TIMELINE_MS;
    request.settings = settings;
    request.available_encoders = {QStringLiteral("libx264"), QStringLiteral("aac")};
    request.processor_count = QThread::idealThreadCount();
    const auto add_clip = [&](const QString &id, const QString &track, std::int64_t start, std::int64_t end,
                              std::int64_t source_in, double x, double y, double width, double height, int z) {
        LayerState &clip = clips.emplace_back();
        clip.layer_id = id;
        clip.kind = ClipKind::Video;
        clip.path = source;
        clip.track_id = track;
        clip.x = x;
        clip.y = y;
        clip.width = width;
        clip.height = height;
        clip.z_index = z;
        clip.start_ms = start;
        clip.end_ms = end;
        clip.source_in_ms = source_in;
        clip.source_duration_ms = info.duration_ms;
        clip.audio_enabled = true;
    };
    for (int i = 0; i < int(CHUNKBENCH_TIMELINE_MS / CHUNKBENCH_LOWER_CLIP_MS); ++i)
        add_clip(QStringLiteral("low%1").arg(i), QStringLiteral("lower"), i * CHUNKBENCH_LOWER_CLIP_MS,
                 (i + 1) * CHUNKBENCH_LOWER_CLIP_MS, (i % 2) * CHUNKBENCH_LOWER_CLIP_MS, 0, 0, 1280, 720, 0);
    for (int i = 0; i < int(CHUNKBENCH_TIMELINE_MS / CHUNKBENCH_BLOCK_MS); ++i)
        add_clip(QStringLiteral("pip%1").arg(i), QStringLiteral("upper"), i * CHUNKBENCH_BLOCK_MS + CHUNKBENCH_MARGIN_MS,
                 (i + 1) * CHUNKBENCH_BLOCK_MS - CHUNKBENCH_MARGIN_MS, CHUNKBENCH_MARGIN_MS, 800, 40, 440, 248, 1);
    for (const LayerState &clip : clips) request.clips.push_back({&clip, info, {1280, 720}, {0, 0}});
    const ExportProfile &profile = export_profile(CPU_H264_MP4_GPL);
    const ExportEncoderChoice choice = default_encoder_choice(profile);
    ExportSequenceFacts facts;
    facts.fps_num = CHUNKBENCH_FPS_NUM;
    facts.fps_den = CHUNKBENCH_FPS_DEN;
    facts.reference = info;
    const OutputExpectations expectations = export_output_expectations(profile, choice, settings, facts);
    const double frame = double(CHUNKBENCH_FPS_DEN) / double(CHUNKBENCH_FPS_NUM);

    // One pass: the compositor's command run by the export worker (its
    // checks apart, as the chunked road's are below).
    const QString single_output = dir.filePath(QStringLiteral("single.mp4"));
    SegmentCompositorOptions single_options;
    single_options.filter_script_path = dir.filePath(QStringLiteral("single/filter_complex.txt"));
    SegmentCompositorResult command;
    std::unique_ptr<ExportWorker> single_worker;
    AttemptResult single_render;
    const double single_ms = velmora::bench::time_ms([&] {
        command = build_export_command(request, single_output, {{0, CHUNKBENCH_TIMELINE_MS}}, single_options);
        ExportWorkerOptions options;
        options.command = command.arguments;
        options.output_path = single_output;
        options.total_duration_ms = command.expected_duration_ms;
        options.ffprobe_path = ffprobe;
        single_worker = std::make_unique<ExportWorker>(options);
        single_render = single_worker->run_command(single_worker->bound_command(), QStringLiteral("CPU"));
    });
    if (single_render.code != 0) {
        out << "single pass failed: " << single_render.diagnostics.right(800) << "\n";
        return;
    }

    // Five chunks: planned, rendered, checked and joined by the chunked
    // worker; the clock stops where it starts checking the joined file.
    const QString chunked_output = dir.filePath(QStringLiteral("chunked.mp4"));
    const QString work = dir.filePath(QStringLiteral("chunks"));
    QDir().mkpath(work);
    const QString export_log = dir.filePath(QStringLiteral("export.log"));
    QElapsedTimer clock;
    clock.start();
    ExportPlanningContext planning(request);
    ChunkPlanRequest plan_request;
    plan_request.output_path = chunked_output;
    plan_request.item = ExportQueueItem{QStringLiteral("bench"), 0, CHUNKBENCH_TIMELINE_MS, QStringLiteral("chunked.mp4"),
                                        EXPORT_STATUS_WAITING};
    plan_request.temp_dir = work;
    plan_request.profile = &profile;
    plan_request.encoder = QStringLiteral("libx264");
    plan_request.pixel_format = choice.pixel_format;
    plan_request.fps_num = CHUNKBENCH_FPS_NUM;
    plan_request.fps_den = CHUNKBENCH_FPS_DEN;
    plan_request.normalize_audio = settings.normalize;
    plan_request.faststart = settings.faststart;
    plan_request.audio_bitrate = settings.audio_bitrate;
    plan_request.ffmpeg_path = ffmpeg;
    plan_request.windows_argv_rules = false;
    plan_request.chunk_length_ms = CHUNKBENCH_CHUNK_LENGTH_MS;
    ChunkedExportPlan plan;
    try {
        plan = build_chunked_export_plan(planning, plan_request, planning_compositor(planning));
    } catch (const Error &error) {
        out << "chunk plan failed: " << error.message() << "\n";
        return;
    }
    ChunkedExportWorkerOptions options = chunked_export_worker_options(plan, chunked_output, ffprobe, expectations);
    options.diagnostic_log_path = export_log;
    ChunkedExportWorker worker(options);
    std::atomic<qint64> validation_started_ns{-1};
    bool done = false;
    bool chunked_ok = false;
    QString chunked_message;
    QObject::connect(
        &worker, &ExportWorker::phase, &worker,
        [&](const QString &text) {
            if (text == QStringLiteral("出力ファイルを検証しています")) validation_started_ns = clock.nsecsElapsed();
        },
        Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::completed, &worker, [&](bool success, const QString &message) {
        done = true;
        chunked_ok = success;
        chunked_message = message;
    });
    worker.start();
    velmora::bench::wait_until([&] { return done; }, 4 * 3600 * 1000);
    worker.wait();
    const double total_ms = double(clock.nsecsElapsed()) / 1e6;
    if (!chunked_ok) {
        QFile log(export_log);
        out << "chunked export failed: " << chunked_message << "\n";
        if (log.open(QIODevice::ReadOnly)) out << QString::fromUtf8(log.readAll()).right(3000) << "\n";
        return;
    }
    const double chunked_ms = validation_started_ns >= 0 ? double(validation_started_ns) / 1e6 : total_ms;
    const double chunked_validate_ms = total_ms - chunked_ms;

    // The seams: where each chunk's planned length ends in the joined file,
    // plus the file's start and end.
    QString error;
    const std::vector<double> single_times = chunkbench_frame_times(ffprobe, single_worker->staging_path(), &error);
    const std::vector<double> chunked_times = chunkbench_frame_times(ffprobe, chunked_output, &error);
    if (!error.isEmpty()) out << "decode failed: " << error << "\n";
    const std::int64_t expected_frames =
        std::llround(double(plan.planned_duration_ms) / 1000.0 / frame);
    std::vector<double> seams{0.0};
    std::int64_t elapsed_ms = 0;
    for (const ExportChunkStage &stage : plan.stages) {
        elapsed_ms += std::max<std::int64_t>(1, stage.duration_ms);
        seams.push_back(double(elapsed_ms) / 1000.0);
    }
    std::int64_t seam_errors = 0;
    for (const double at : seams) seam_errors += chunkbench_errors_near(chunked_times, at, frame);
    // Overall: every frame of the plan, no more and no fewer.
    seam_errors += std::llabs(std::int64_t(chunked_times.size()) - expected_frames);
    out << "chunks=" << plan.stages.size() << "\n";
    out << "single_ms=" << QString::number(single_ms, 'f', 1) << "\n";
    out << "chunked_ms=" << QString::number(chunked_ms, 'f', 1) << "\n";
    out << "chunked_validate_ms=" << QString::number(chunked_validate_ms, 'f', 1) << "\n";
    out << "ratio=" << QString::number(chunked_ms / std::max(1.0, single_ms), 'f', 3) << "\n";
    out << "frames_expected=" << expected_frames << "\n";
    out << "frames_single=" << single_times.size() << "\n";
    out << "frames_chunked=" << chunked_times.size() << "\n";
    out << "seam_errors=" << seam_errors << "\n";
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        out << "kept=" << dir.path() << "\n";
    }
}

const velmora::bench::Registrar export_chunked_bench(
    "export-chunked",
    "10-minute 720p 2-track timeline with dissolves through CPU H.264 MP4: one pass vs five chunks joined, with a seam check",
    run_export_chunked, velmora::bench::Registrar::NamedOnly);

}  // namespace
