// Memory over repeated playback: a generated four-clip project (picture and
// sound) opened in the real window and played through ten times, printing
// the resident memory after the 1st, 5th and 10th play-through.  What one
// play-through keeps (players, decoded frames, canvas textures, asset
// files, logs) shows as growth from rss_mb_1 to rss_mb_10; the goal is
// rss_mb_10 within 1.2 times rss_mb_1.
//
// Needs an X display (VELMORA_TEST_DISPLAY or DISPLAY, an Xvfb server as
// ./test.sh starts) so the canvas presents as on a desktop, and plays
// through the default audio device (./test.sh's PulseAudio null sink);
// without a display it says so and stops, without a device it plays
// silently and says so.
#include "bench/bench.h"
#include "tests/support/imports_idle.h"
#include "core/clock.h"
#include "mainwindow/app.h"
#include "playback/preview_player.h"
#include "runtime/performance_monitor.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using namespace velmora;

constexpr int CLIPS = 4;
constexpr double CLIP_SECONDS = 1.5;
constexpr int PLAYS = 10;

bool generate_memory_clip(const QString &path, int index) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return false;
    QProcess process;
    process.start(ffmpeg,
                  {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                   QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("testsrc2=size=1280x720:rate=30:duration=%1").arg(CLIP_SECONDS),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=%1:duration=%2").arg(220 * (index + 1)).arg(CLIP_SECONDS),
                   QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                   QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                   QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), path});
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

using bench::wait_until;

QString rss_text() { return QString::number(double(current_rss_bytes()) / 1048576.0, 'f', 1); }

void run_playback_memory(QTextStream &out) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        out << "skipped=needs an X display: set VELMORA_TEST_DISPLAY (or DISPLAY) to an Xvfb server as ./test.sh does\n";
        return;
    }
    if (!preview_audio_output_available())
        out << "note=no audio device: the players run silently (start a PulseAudio null sink as ./test.sh does)\n";
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < CLIPS; ++i) {
        paths << dir.filePath(QStringLiteral("clip%1.mp4").arg(i));
        if (!generate_memory_clip(paths.last(), i)) {
            out << "skipped=ffmpeg-missing\n";
            return;
        }
    }
    MainWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1480, 920);
    w.show();
    w._media_file_dialog = [paths] { return paths; };
    if (w.layout_view->empty_load_video_button) w.layout_view->empty_load_video_button->click();
    if (!wait_until([&] { return testing::imports_idle(*w.media_import) && w.layers.size() == CLIPS; }, 120000)) {
        out << "error=the clips were not opened\n";
    } else {
        out << "rss_mb_opened=" << rss_text() << "\n";
        const int limit_ms = int(CLIPS * CLIP_SECONDS * 1000.0) * 4 + 30000;
        for (int play = 1; play <= PLAYS; ++play) {
            // Space at the end rewinds and plays.
            w._preview->toggle_playback();
            if (!wait_until([&] { return !w._preview->playing(); }, limit_ms)) {
                out << "error=play-through " << play << " did not end\n";
                w._preview->pause_project_playback();
                break;
            }
            // Retirements and deferred deletions of this run settle.
            wait_until([] { return false; }, 500);
            if (play == 1 || play == 5 || play == 10) out << "rss_mb_" << play << "=" << rss_text() << "\n";
            out.flush();
        }
    }
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.close();
    wait_until([&] { return w.isHidden(); }, 20000);
}

const bench::Registrar playback_memory_bench(QStringLiteral("playback-memory"),
                                             QStringLiteral("resident memory after 1, 5 and 10 play-throughs of a four-clip "
                                                            "project in the real window (needs an X display)"),
                                             run_playback_memory);

}  // namespace
