// A generated 10-clip, 2-track, 60 s 720p (or 1080p) timeline exported through the
// segment compositor and the worker's supervised ffmpeg run (validation
// timed apart), against one hand-written ffmpeg command that renders the same
// picture and sound with the same colour conversions and encoder settings,
// in the same run: wall time and the processor time of the ffmpeg runs.
#include "bench/bench.h"
#include "export/effect_filters.h"
#include "export/export_worker.h"
#include "export/segment_compositor.h"
#include "media/media.h"
#include "media/stability.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <deque>

#include <sys/resource.h>

namespace {

using namespace velmora;

constexpr std::int64_t EXPORT_CLIP_MS = 12000;
constexpr int CLIPS_PER_TRACK = 5;

// The size of the source, the canvas and the output of a benchmark row.
struct FrameSize {
    int width = 1280;
    int height = 720;
};

QString make_source(const QString &ffmpeg, const QString &folder, const FrameSize &size, QTextStream &out) {
    const QString path = QDir(folder).filePath(QStringLiteral("source.mp4"));
    const QStringList command{ffmpeg, "-hide_banner", "-loglevel", "error", "-nostdin", "-y", "-f", "lavfi", "-i",
                              QStringLiteral("testsrc2=size=%1x%2:rate=30:duration=12").arg(size.width).arg(size.height), "-f", "lavfi", "-i",
                              "sine=frequency=440:sample_rate=48000:duration=12", "-c:v", "libx264", "-preset",
                              "ultrafast", "-pix_fmt", "yuv420p", "-c:a", "aac", path};
    const media::CompletedProcess made = media::run_capture_interruptibly(nullptr, command, 300);
    if (made.exit_code != 0) {
        out << "ffmpeg failed: " << made.stderr_text << "\n";
        return QString();
    }
    return path;
}

// The encoder part of the compositor's command: from "-map_metadata" up to
// the output options, so the hand-written command encodes the same way.
QStringList encoder_arguments(const QStringList &command) {
    const qsizetype start = command.indexOf(QStringLiteral("-map_metadata"));
    const qsizetype end = command.indexOf(QStringLiteral("-progress"));
    return command.mid(start, end - start);
}

// One track of a benchmark timeline: five 12 s clips of the source, placed
// and adjusted alike (a width or height of 0 is the canvas's).
struct TrackLook {
    double x = 0, y = 0, width = 0, height = 0;
    double opacity = 1.0;
    double brightness = 0.0;
};

// Processor time (user and system, ms) of the finished children so far.
double children_cpu_ms() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto ms = [](const timeval &t) { return double(t.tv_sec) * 1000.0 + double(t.tv_usec) / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The structural similarity of two videos' pictures ("All" of ffmpeg's ssim
// filter), or -1 when they cannot be compared.
double ssim_between(const QString &ffmpeg, const QString &first, const QString &second) {
    const QStringList command{ffmpeg, "-hide_banner", "-nostdin", "-i", media::ffprobe_input_argument(first), "-i",
                              media::ffprobe_input_argument(second), "-lavfi", "[0:v][1:v]ssim", "-f", "null", "-"};
    const media::CompletedProcess run = media::run_capture_interruptibly(nullptr, command, 3600);
    const qsizetype at = run.stderr_text.lastIndexOf(QStringLiteral("All:"));
    if (run.exit_code != 0 || at < 0) return -1.0;
    return run.stderr_text.mid(at + 4).section(u' ', 0, 0).toDouble();
}

// Exports the timeline of `looks` (track 0 lowest) through the compositor
// and the worker, renders the same picture and sound with one hand-written
// command, and prints both times, their ratio and the pictures' similarity.
void run_export_row(QTextStream &out, const FrameSize &size, QList<TrackLook> looks) {
    for (TrackLook &look : looks) {
        if (look.width <= 0) look.width = size.width;
        if (look.height <= 0) look.height = size.height;
    }
    const QString ffmpeg = media::find_binary(QStringLiteral("ffmpeg")).value_or(QString());
    const QString ffprobe = media::find_binary(QStringLiteral("ffprobe")).value_or(QString());
    if (ffmpeg.isEmpty() || ffprobe.isEmpty()) {
        out << "ffmpeg not found\n";
        return;
    }
    QTemporaryDir dir;
    const QString source = make_source(ffmpeg, dir.path(), size, out);
    if (source.isEmpty()) return;
    const VideoInfo info = media::probe_video(ffprobe, source);

    std::deque<LayerState> clips;
    SegmentCompositorRequest request;
    request.ffmpeg_path = ffmpeg;
    request.sequence_info = info;
    request.fps_num = 30;
    request.fps_den = 1;
    request.canvas_width = size.width;
    request.canvas_height = size.height;
    request.project_duration_ms = EXPORT_CLIP_MS * CLIPS_PER_TRACK;
    request.settings.profile_key = CPU_H264_MP4_GPL;
    request.settings.encoder = QStringLiteral("libx264");
    request.settings.normalize = false;
    request.available_encoders = {QStringLiteral("libx264")};
    request.processor_count = QThread::idealThreadCount();  // as the window passes it
    for (int track = 0; track < looks.size(); ++track) {
        const TrackLook &look = looks[track];
        for (int i = 0; i < CLIPS_PER_TRACK; ++i) {
            LayerState clip;
            clip.layer_id = QStringLiteral("t%1c%2").arg(track).arg(i);
            clip.kind = ClipKind::Video;
            clip.path = source;
            clip.track_id = QStringLiteral("track%1").arg(track);
            clip.x = look.x;
            clip.y = look.y;
            clip.width = look.width;
            clip.height = look.height;
            clip.opacity = look.opacity;
            clip.color_brightness = look.brightness;
            clip.start_ms = i * EXPORT_CLIP_MS;
            clip.end_ms = (i + 1) * EXPORT_CLIP_MS;
            clip.z_index = track;
            clip.source_duration_ms = info.duration_ms;
            clip.audio_enabled = true;
            clips.push_back(clip);
        }
    }
    for (const LayerState &clip : clips) request.clips.push_back({&clip, info, {size.width, size.height}, {0, 0}});

    const QString destination = dir.filePath(QStringLiteral("export.mp4"));
    SegmentCompositorOptions options;
    options.filter_script_path = dir.filePath(QStringLiteral("work/filter_complex.txt"));
    SegmentCompositorResult command;
    ExportWorkerOptions worker_options;
    std::unique_ptr<ExportWorker> worker;
    AttemptResult render;
    const double export_cpu_start = children_cpu_ms();
    const double export_ms = velmora::bench::time_ms([&] {
        command = build_export_command(request, destination, {{0, EXPORT_CLIP_MS * CLIPS_PER_TRACK}}, options);
        worker_options.command = command.arguments;
        worker_options.output_path = destination;
        worker_options.total_duration_ms = command.expected_duration_ms;
        worker_options.ffprobe_path = ffprobe;
        worker = std::make_unique<ExportWorker>(worker_options);
        render = worker->run_command(worker->bound_command(), QStringLiteral("CPU"));
    });
    const double export_cpu_ms = children_cpu_ms() - export_cpu_start;
    bool valid = render.code == 0;
    const double validate_ms = velmora::bench::time_ms([&] {
        if (!valid) return;
        const auto [probed, message] = probe_output_streams(ffprobe, worker->staging_path());
        valid = probed && validate_media_timing(*probed, command.expected_duration_ms,
                                                final_duration_tolerance_ms(*probed), true, true)
                              .valid;
        valid = valid && worker->run_command(full_decode_validation_command(ffmpeg, worker->staging_path()),
                                             QStringLiteral("Full video/audio decode validation"), 99.0, 0.0)
                                 .code == 0;
        valid = valid && commit_export_output(worker->staging_path(), destination).first;
    });

    // The same picture and sound written by hand: each track's clips
    // concatenated, sized, adjusted and faded as a person would write it,
    // laid over the black canvas in track order, the sound mixed.
    QStringList hand{ffmpeg, "-y", "-hide_banner", "-loglevel", "error", "-nostdin"};
    const int inputs = int(looks.size()) * CLIPS_PER_TRACK;
    for (int i = 0; i < inputs; ++i) hand << "-t" << "12" << "-i" << media::ffprobe_input_argument(source);
    QString graph;
    QString base;
    const bool plain_base = looks[0].x == 0 && looks[0].y == 0 && looks[0].width == size.width && looks[0].height == size.height &&
                            looks[0].opacity >= 1.0 && looks[0].brightness == 0.0;
    if (!plain_base) {
        graph += QStringLiteral("color=c=black:s=%1x%2:r=30:d=60[canvas];").arg(size.width).arg(size.height);
        base = QStringLiteral("canvas");
    }
    QString mix;
    for (int track = 0; track < looks.size(); ++track) {
        const TrackLook &look = looks[track];
        QString video, audio;
        for (int i = 0; i < CLIPS_PER_TRACK; ++i) {
            video += QStringLiteral("[%1:v]").arg(track * CLIPS_PER_TRACK + i);
            audio += QStringLiteral("[%1:a]").arg(track * CLIPS_PER_TRACK + i);
        }
        graph += video + QStringLiteral("concat=n=%1:v=1:a=0").arg(CLIPS_PER_TRACK);
        if (look.width != size.width || look.height != size.height) graph += QStringLiteral(",scale=%1:%2").arg(look.width).arg(look.height);
        // The file is BT.709 and the source untagged (read as BT.601), so
        // each track is converted as the program converts its layers.
        if (look.brightness != 0.0) {
            // The luma lifted by the same share of the component's full scale,
            // then limited to displayable colours before the layer is blended.
            graph += QStringLiteral(",lutyuv=y='min(max(val+%1*255,0),255)',format=rgba").arg(look.brightness * 0.6);
            if (look.opacity < 1.0) graph += QStringLiteral(",colorchannelmixer=aa=%1").arg(look.opacity);
            graph += QLatin1Char(',') + bt709_composite_conversion() + QStringLiteral(",format=yuva420p");
        } else {
            graph += QLatin1Char(',') + source_bt709_conversion(info);
            if (look.opacity < 1.0) graph += QStringLiteral(",format=yuva420p,lut=a='val*%1'").arg(look.opacity);
        }
        graph += QStringLiteral("[v%1];").arg(track);
        graph += audio + QStringLiteral("concat=n=%1:v=0:a=1[a%2];").arg(CLIPS_PER_TRACK).arg(track);
        mix += QStringLiteral("[a%1]").arg(track);
        if (base.isEmpty()) {
            base = QStringLiteral("v%1").arg(track);
            continue;
        }
        graph += QStringLiteral("[%1][v%2]overlay=x=%3:y=%4[c%2];").arg(base).arg(track).arg(look.x).arg(look.y);
        base = QStringLiteral("c%1").arg(track);
    }
    graph += QStringLiteral("[%1]format=yuv420p[vout];%2amix=inputs=%3:normalize=0[aout]").arg(base, mix).arg(looks.size());
    const QString hand_output = dir.filePath(QStringLiteral("hand.mp4"));
    hand << "-filter_complex" << graph << "-map" << "[vout]" << "-map" << "[aout]" << encoder_arguments(command.arguments)
         << "-f" << "mp4" << hand_output;
    int hand_code = -1;
    const double hand_cpu_start = children_cpu_ms();
    const double hand_ms = velmora::bench::time_ms([&] {
        hand_code = media::run_capture_interruptibly(nullptr, hand, 3600).exit_code;
    });
    const double hand_cpu_ms = children_cpu_ms() - hand_cpu_start;
    const double ssim = valid && hand_code == 0 ? ssim_between(ffmpeg, destination, hand_output) : -1.0;
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_KEEP")) {
        dir.setAutoRemove(false);
        QFile kept(dir.filePath(QStringLiteral("command.txt")));
        if (kept.open(QIODevice::WriteOnly)) kept.write(command.arguments.join(u'\n').toUtf8());
        QFile kept_hand(dir.filePath(QStringLiteral("hand.txt")));
        if (kept_hand.open(QIODevice::WriteOnly)) kept_hand.write(hand.join(u'\n').toUtf8());
        out << "kept=" << dir.path() << "\n";
    }
    out << "export_ms=" << QString::number(export_ms, 'f', 1) << "\n";
    out << "validate_ms=" << QString::number(validate_ms, 'f', 1) << "\n";
    out << "handwritten_ffmpeg_ms=" << QString::number(hand_ms, 'f', 1) << "\n";
    out << "ratio=" << QString::number(export_ms / std::max(1.0, hand_ms), 'f', 3) << "\n";
    out << "export_cpu_ms=" << QString::number(export_cpu_ms, 'f', 1) << "\n";
    out << "handwritten_cpu_ms=" << QString::number(hand_cpu_ms, 'f', 1) << "\n";
    out << "cpu_ratio=" << QString::number(export_cpu_ms / std::max(1.0, hand_cpu_ms), 'f', 3) << "\n";
    out << "ssim_vs_reference=" << QString::number(ssim, 'f', 4) << "\n";
    out << "export_valid=" << (valid ? 1 : 0) << " handwritten_code=" << hand_code << "\n";
}

const velmora::bench::Registrar export_bench(
    "export", "10-clip 2-track 60 s 720p export through the compositor and worker vs a hand-written ffmpeg command",
    [](QTextStream &out) { run_export_row(out, FrameSize{}, {TrackLook{}, TrackLook{640, 360, 640, 360}}); });

const velmora::bench::Registrar export_1080_bench(
    "export-1080", "the export row at 1920x1080: 10 clips on 2 tracks, 60 s, vs a hand-written ffmpeg command",
    [](QTextStream &out) { run_export_row(out, FrameSize{1920, 1080}, {TrackLook{}, TrackLook{960, 540, 960, 540}}); },
    velmora::bench::Registrar::NamedOnly);

const velmora::bench::Registrar export_heavy_bench(
    "export-heavy",
    "20-clip 4-track 60 s 720p export, each track with opacity, a transform and a colour adjustment, vs a hand-written command",
    [](QTextStream &out) {
        run_export_row(out, FrameSize{}, {TrackLook{0, 0, 1280, 720, 0.9, 0.05}, TrackLook{640, 0, 640, 360, 0.8, 0.1},
                             TrackLook{0, 360, 640, 360, 0.7, -0.1}, TrackLook{320, 180, 640, 360, 0.6, 0.15}});
    });

}  // namespace
