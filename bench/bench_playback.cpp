// Preview playback: the synchronisation pass on a 200-clip sequence with 8
// clips active at a time (its tick rate, and one pass at a cut where all 8
// change), and the time from a seek to the first frame presented for a
// generated 1080p clip.
#include "bench/bench.h"
#include "core/clock.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"
#include "playback/preview_player.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace {

using namespace velmora;

constexpr int CLIP_COUNT = 200;
constexpr int ACTIVE_COUNT = 8;  // one clip per row at any time
constexpr std::int64_t CLIP_MS = 1000;
constexpr int TICKS = 2000;

bool generate_clip(const QString &path, const QString &size) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return false;
    QProcess process;
    process.start(ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                           QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                           QStringLiteral("testsrc2=size=%1:rate=25:duration=3").arg(size),
                           QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), path});
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

bool wait_until(const std::function<bool()> &done, int timeout_ms) {
    const double deadline = monotonic_seconds() + timeout_ms / 1000.0;
    while (!done()) {
        if (monotonic_seconds() > deadline) return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void run(QTextStream &out) {
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.mp4"));
    const QString large = dir.filePath(QStringLiteral("large.mp4"));
    if (!generate_clip(small, QStringLiteral("160x90")) || !generate_clip(large, QStringLiteral("1920x1080"))) {
        out << "skipped=ffmpeg-missing\n";
        return;
    }
    {
        MainWindow w;
        const std::int64_t duration = (CLIP_COUNT / ACTIVE_COUNT) * CLIP_MS;
        VideoInfo sequence;
        sequence.duration_ms = duration;
        sequence.fps = 25.0;
        w.video_info = sequence;
        w.project_duration_ms = duration;
        for (int i = 0; i < CLIP_COUNT; ++i) {
            auto runtime = std::make_shared<LayerRuntime>();
            runtime->state.layer_id = QStringLiteral("clip%1").arg(i, 3, 10, QLatin1Char('0'));
            runtime->state.kind = ClipKind::Video;
            runtime->state.path = small;
            runtime->state.start_ms = std::int64_t(i / ACTIVE_COUNT) * CLIP_MS;
            runtime->state.end_ms = runtime->state.start_ms + CLIP_MS;
            runtime->video_info = VideoInfo{};
            w.layers.insert(runtime->state.layer_id, runtime);
        }
        w._preview->_mark_timeline_activity_index_dirty();
        w._sync_overlay_players(100, true);
        // Ticks inside one row of clips: positions advance as playback would.
        const double tick_ms = bench::time_ms([&] {
            for (int i = 0; i < TICKS; ++i) w._sync_overlay_players(100 + (i % 800), false);
        });
        out << "ticks_per_s=" << QString::number(TICKS / (tick_ms / 1000.0), 'f', 0) << "\n";
        // The cut: all eight clips leave and eight new ones enter.
        const double cut_ms = bench::time_ms([&] { w._sync_overlay_players(CLIP_MS, false); });
        out << "cut_pass_ms=" << QString::number(cut_ms, 'f', 3) << "\n";
    }
    {
        QObject parent;
        LayerRuntime runtime;
        const auto pair = create_preview_player(&parent);
        runtime.player = pair.player;
        QVideoSink sink;
        pair.player->setVideoSink(&sink);
        qint64 frames = 0;
        QObject::connect(&sink, &QVideoSink::videoFrameChanged, &sink, [&](const QVideoFrame &frame) {
            if (frame.isValid()) ++frames;
        });
        load_preview_source(runtime, large, 1.0);
        if (!wait_until([&] { return preview_media_ready(pair.player->mediaStatus()); }, 20000)) {
            out << "seek_to_frame_ms=timeout\n";
            return;
        }
        pair.player->pause();
        wait_until([&] { return frames > 0; }, 5000);
        const qint64 before = frames;
        const double started = monotonic_seconds();
        pair.player->setPosition(1500);
        const bool presented = wait_until([&] { return frames > before; }, 20000);
        out << "seek_to_frame_ms="
            << (presented ? QString::number((monotonic_seconds() - started) * 1000.0, 'f', 1) : QStringLiteral("timeout"))
            << "\n";
    }
}

const bench::Registrar registrar(QStringLiteral("playback"),
                                 QStringLiteral("sync pass ticks with 200 clips, a cut pass, seek to first frame"),
                                 run);

}  // namespace
