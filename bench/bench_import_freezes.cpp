// Dropping short 720p clips on the real window: one clip on the empty
// window, then, after New, thirteen at once, through the window's own drop
// handler (the first founds the sequence, the rest are appended to it).  A heartbeat timer on the window's thread
// measures how long the window stops answering (the longest gap between
// two beats, and the total and count of gaps over 200 ms); the resident
// memory is read once each import has settled.  The goals: no gap over
// 200 ms on an idle machine, and rss_mb_13 within 1.5 times rss_mb_1.
//
// Runs off screen; with VELMORA_TEST_DISPLAY it shows on that display.
#include "bench/bench.h"
#include "bench/bench_window.h"
#include "tests/support/imports_idle.h"
#include "mainwindow/app.h"
#include "playback/preview_controller.h"
#include "runtime/performance_monitor.h"

#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

// A named namespace: the benchmarks are compiled as one unit.
namespace import_freezes {

using namespace velmora;

constexpr int CLIPS = 13;
constexpr qint64 FREEZE_MS = 200;

bool generate_clip(const QString &ffmpeg, const QString &path, int index) {
    QProcess process;
    process.start(ffmpeg,
                  {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                   QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                   QStringLiteral("-i"), QStringLiteral("testsrc2=size=1280x720:rate=30:duration=2"),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=2").arg(220 + 40 * index),
                   QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                   QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                   QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), path});
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Gaps between the beats of a 10 ms timer on the window's thread.
class Heartbeat {
public:
    Heartbeat() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { beat(); });
    }
    void start() {
        longest_ms_ = total_ms_ = 0;
        count_ = 0;
        clock_.start();
        timer_.start();
    }
    void stop() {
        beat();
        timer_.stop();
    }
    qint64 longest_ms() const { return longest_ms_; }
    qint64 total_ms() const { return total_ms_; }
    int count() const { return count_; }

private:
    void beat() {
        const qint64 gap = clock_.restart();
        longest_ms_ = std::max(longest_ms_, gap);
        if (gap > FREEZE_MS) {
            total_ms_ += gap;
            ++count_;
        }
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 longest_ms_ = 0;
    qint64 total_ms_ = 0;
    int count_ = 0;
};

double rss_mb() { return double(current_rss_bytes()) / 1048576.0; }

void drop_paths(MainWindow &w, const QStringList &paths) {
    QList<QUrl> urls;
    for (const QString &path : paths) urls << QUrl::fromLocalFile(path);
    QMimeData data;
    data.setUrls(urls);
    const QPointF at(w.width() / 2.0, w.height() / 2.0);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    w.dropEvent(&drop);
}

void run_import_freezes(QTextStream &out) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < CLIPS; ++i) {
        paths << dir.filePath(QStringLiteral("clip%1.mp4").arg(i, 2, 10, QChar(u'0')));
        if (ffmpeg.isEmpty() || !generate_clip(ffmpeg, paths.last(), i)) {
            out << "skipped=ffmpeg-missing\n";
            return;
        }
    }
    Heartbeat heartbeat;
    QElapsedTimer start_clock;
    start_clock.start();
    auto window = std::make_unique<MainWindow>();
    MainWindow &w = *window;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1480, 920);
    w.show();
    // Start-up: from construction until the window's thread first turns
    // its loop with the window shown.
    heartbeat.start();
    bench::wait_until([] { return true; }, 0);
    QCoreApplication::processEvents();
    out << "start_to_window_ms=" << start_clock.elapsed() << "\n";
    bench::settle_window(w, 60000);

    const auto settle = [&](int clip_count) {
        const bool imported = bench::wait_until(
            [&] { return testing::imports_idle(*w.media_import) && int(w.layers.size()) == clip_count; }, 180000);
        // The players the imports made, moved or let go settle too.
        bench::wait_until([&] { return !w._preview->players_still_releasing(); }, 20000);
        bench::wait_until([] { return false; }, 1500);
        return imported;
    };
    const auto report = [&](const QString &phase) {
        out << phase << "_longest_gap_ms=" << heartbeat.longest_ms() << "\n";
        out << phase << "_freeze_total_ms=" << heartbeat.total_ms() << "\n";
        out << phase << "_freezes=" << heartbeat.count() << "\n";
    };

    heartbeat.start();
    drop_paths(w, {paths.first()});
    if (!settle(1)) {
        out << "error=the first clip was not imported\n";
        return;
    }
    heartbeat.stop();
    const double rss_1 = rss_mb();
    report(QStringLiteral("import_1"));
    out << "rss_mb_1=" << QString::number(rss_1, 'f', 1) << "\n";
    out << "players_1=" << w._preview->preview_live_player_count() << "\n";
    out.flush();

    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.document()->new_project();
    bench::wait_until([&] { return w.layers.empty() && !w._preview->players_still_releasing(); }, 20000);
    bench::wait_until([] { return false; }, 1500);

    heartbeat.start();
    drop_paths(w, paths);
    if (!settle(CLIPS)) {
        out << "error=the clips were not imported (" << w.layers.size() << " of " << CLIPS << ")\n";
        return;
    }
    heartbeat.stop();
    const double rss_13 = rss_mb();
    report(QStringLiteral("import_13"));
    out << "rss_mb_13=" << QString::number(rss_13, 'f', 1) << "\n";
    out << "rss_ratio_13_to_1=" << QString::number(rss_13 / std::max(1.0, rss_1), 'f', 2) << "\n";
    out << "players_13=" << w._preview->preview_live_player_count() << "\n";

    heartbeat.start();
    w.close();
    bench::wait_until([&] { return w.isHidden(); }, 30000);
    heartbeat.stop();
    report(QStringLiteral("close"));
}

const bench::Registrar import_freezes_bench(
    QStringLiteral("import-freezes"),
    QStringLiteral("window freezes and resident memory while 1, then (after New) 13 short 720p clips are dropped "
                   "on the real window"),
    run_import_freezes, bench::Registrar::NamedOnly);

}  // namespace import_freezes
