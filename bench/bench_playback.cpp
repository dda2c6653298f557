// Preview playback: the synchronisation pass on a 200-clip sequence with 8
// clips active at a time (its tick rate), a cut where all 8 change while
// playing (the pass itself, and the time until every entering clip holds a
// player, through the pool's evictions and retries), and the time from the
// program's own paused seek to the frame presented on the canvas for a
// generated 1080p clip.
#include "bench/bench.h"
#include "core/clock.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"

#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace velmora;

constexpr int PLAYBACK_CLIP_COUNT = 200;
constexpr int ACTIVE_COUNT = 8;  // one clip per row at any time
constexpr std::int64_t PLAYBACK_CLIP_MS = 1000;
constexpr int TICKS = 2000;
constexpr std::int64_t SEEK_TARGET_MS = 1500;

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

using bench::wait_until;

QString playback_ms_text(double ms) { return QString::number(ms, 'f', 3); }

void show(MainWindow &w) {
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1280, 800);
    w.show();
    wait_until([&] { return w.isVisible(); }, 5000);
}

void close(MainWindow &w) {
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
    wait_until([&] { return w.isHidden(); }, 20000);
}

void sync_pass_and_cut(QTextStream &out, const QString &small) {
    MainWindow w;
    show(w);
    const std::int64_t duration = (PLAYBACK_CLIP_COUNT / ACTIVE_COUNT) * PLAYBACK_CLIP_MS;
    VideoInfo sequence;
    sequence.duration_ms = duration;
    sequence.fps = 25.0;
    w.video_info = sequence;
    w._follow_timing([&](SequenceTiming &timing) { timing.project_duration_ms = duration; });
    // The clips go into the project model with runtimes made here (no
    // probe runs); the window's runtimes follow the model.
    const QString track = w._create_track().value_or(QString());
    ProjectState clips = w._project_state();
    QHash<QString, std::shared_ptr<LayerRuntime>> made;
    for (int i = 0; i < PLAYBACK_CLIP_COUNT; ++i) {
        LayerState clip;
        clip.layer_id = QStringLiteral("clip%1").arg(i, 3, 10, QLatin1Char('0'));
        clip.kind = ClipKind::Video;
        clip.path = small;
        clip.track_id = track;
        clip.start_ms = std::int64_t(i / ACTIVE_COUNT) * PLAYBACK_CLIP_MS;
        clip.end_ms = clip.start_ms + PLAYBACK_CLIP_MS;
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state = clip;
        runtime->video_info = VideoInfo{};
        made.insert(clip.layer_id, runtime);
        clips.layers.insert_or_assign(clip.layer_id, clip);
    }
    w._apply_project_state(std::move(clips), made);
    w._preview->mark_timeline_activity_index_dirty();
    w._sync_overlay_players(100, true);
    // Ticks inside one row of clips: positions advance as playback would.
    const double tick_ms = bench::time_ms([&] {
        for (int i = 0; i < TICKS; ++i) w._sync_overlay_players(100 + (i % 800), false);
    });
    out << "ticks_per_s=" << QString::number(TICKS / (tick_ms / 1000.0), 'f', 0) << "\n";

    // The cut while playing: all eight clips leave and eight new ones
    // enter.  The pass serves what the budget allows at once; the others
    // wait for the idle players to be evicted and are served by the
    // targeted retries that follow, as in the program.
    QStringList entering;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime->state.start_ms == PLAYBACK_CLIP_MS) entering << id;
    });
    const auto served = [&] {
        int count = 0;
        for (const QString &id : entering)
            if (w.layers.value(id)->player) ++count;
        return count;
    };
    w._preview->set_playing_for_test(true);
    w._follow_playhead(PLAYBACK_CLIP_MS);
    const double started = monotonic_seconds();
    const double cut_ms = bench::time_ms([&] { w._sync_overlay_players(PLAYBACK_CLIP_MS, false); });
    out << "cut_pass_ms=" << playback_ms_text(cut_ms) << "\n";
    out << "cut_pass_served=" << served() << "/" << entering.size() << "\n";
    const bool all = wait_until([&] { return served() == entering.size(); }, 60000);
    out << "cut_all_players_ms="
        << (all ? playback_ms_text((monotonic_seconds() - started) * 1000.0) : QStringLiteral("timeout")) << "\n";
    w._preview->set_playing_for_test(false);
    close(w);
}

void seek_to_frame(QTextStream &out, const QString &large) {
    MainWindow w;
    show(w);
    if (!w._quick_canvas()) {
        out << "seek_to_frame_ms=skipped-no-canvas\n";
        close(w);
        return;
    }
    VideoInfo probe;
    probe.width = 1920;
    probe.height = 1080;
    probe.duration_ms = 3000;
    probe.fps = 25.0;
    w.video_info = probe;
    w._restore_project_members([](ProjectState &state) {
        state.project_duration_ms = 3000;
        state.sequence_fps_num = 25;
        state.sequence_fps_den = 1;
    });
    w._engines->set_ffprobe_path(QStandardPaths::findExecutable(QStringLiteral("ffprobe")));
    const std::optional<QString> id = w.clip_creation().add_video(large, 0, std::nullopt, probe);
    const auto runtime = id ? w.layers.value(*id) : nullptr;
    if (!runtime) {
        out << "seek_to_frame_ms=no-clip\n";
        close(w);
        return;
    }
    const auto frames = [&] { return runtime->item ? runtime->item->video_frame_serial() : 0; };
    // The paused playhead's frame first: the clip is shown as opened.
    if (!wait_until([&] { return frames() > 0; }, 20000)) {
        out << "seek_to_frame_ms=timeout-first-frame\n";
        close(w);
        return;
    }
    wait_until([] { return false; }, 300);  // let the first frame settle
    const qint64 before = frames();
    const double started = monotonic_seconds();
    // The program's seek: the ruler's and keys' road, with its debounce.
    w._preview->seek_to_frame_position(SEEK_TARGET_MS);
    const bool presented = wait_until(
        [&] {
            return frames() > before && runtime->player &&
                   std::abs(runtime->player->position() - SEEK_TARGET_MS) <= 80;
        },
        20000);
    out << "seek_to_frame_ms="
        << (presented ? QString::number((monotonic_seconds() - started) * 1000.0, 'f', 1) : QStringLiteral("timeout"))
        << "\n";
    close(w);
}

void run_playback(QTextStream &out) {
    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("small.mp4"));
    const QString large = dir.filePath(QStringLiteral("large.mp4"));
    if (!generate_clip(small, QStringLiteral("160x90")) || !generate_clip(large, QStringLiteral("1920x1080"))) {
        out << "skipped=ffmpeg-missing\n";
        return;
    }
    sync_pass_and_cut(out, small);
    seek_to_frame(out, large);
}

const bench::Registrar playback_bench(QStringLiteral("playback"),
                                      QStringLiteral("sync pass ticks with 200 clips, a cut while playing, a paused seek "
                                                     "to its presented frame"),
                                      run_playback);

}  // namespace
