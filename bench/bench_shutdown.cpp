// Closing the real window: with 0, 4 and 16 preview players loaded and
// playing (generated clips with picture and sound, stacked on tracks of
// their own so that every one of them is at the playhead), the time from
// the close request to the end of the event loop that the window's
// destruction quits, as the program's own entry does.  Meanwhile a zero
// timer marks every turn of the GUI thread's event loop; the longest gap
// between two turns (the close request itself included) is the longest the
// window stood still.  Goal: max_gui_stall_ms under 50.  The last turn,
// the one that destroys the hidden window and ends the loop, is followed by
// no other: it is printed on its own (destroy_turn_ms_N) and is not a gap.
// It is the longest turn of all: the canvas's Qt Quick view, kept hidden
// since the teardown, goes with the window, and with it the graphics
// context, whose destruction the GUI thread waits for.
//
// The window answers its unsaved-changes question with "discard", so the
// figures are of the shutdown, not of a save.  Before each close the
// start-up audit, the import and the workers it started have settled, so
// the three runs differ only in their players.
//
// Needs an X display (VELMORA_TEST_DISPLAY or DISPLAY, an Xvfb server as
// ./test.sh starts) so the canvas presents as on a desktop, and plays into
// the default audio device (./test.sh's PulseAudio null sink); it only runs
// when named: `velmora_bench shutdown`.  With VELMORA_BENCH_SHUTDOWN_TRACE
// set, each run also prints its shutdown.log lines.
#include "bench/bench.h"
#include "tests/support/imports_idle.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "playback/preview_player.h"
#include "runtime/diagnostics_monitor.h"
#include "runtime/shutdown_sequence.h"
#include "shell/main_layout.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <memory>

namespace {

using namespace velmora;
using bench::wait_until;

constexpr double SHUTDOWN_BENCH_CLIP_SECONDS = 8.0;
constexpr int SHUTDOWN_BENCH_MAX_PLAYERS = 16;
// How long the project plays before the close: every player is past its
// start and decoding.
constexpr int SHUTDOWN_BENCH_PLAY_MS = 600;
// Gaps between turns from this long on are listed in the trace.
constexpr double SHUTDOWN_BENCH_REPORTED_GAP_MS = 20.0;

bool shutdown_bench_generate(const QString &ffmpeg, const QString &path, int index) {
    QProcess process;
    process.start(ffmpeg,
                  {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                   QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                   QStringLiteral("-i"),
                   QStringLiteral("testsrc2=size=320x180:rate=25:duration=%1").arg(SHUTDOWN_BENCH_CLIP_SECONDS),
                   QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                   QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2")
                       .arg(200 + 30 * index)
                       .arg(SHUTDOWN_BENCH_CLIP_SECONDS),
                   QStringLiteral("-af"), QStringLiteral("volume=0.05"), QStringLiteral("-c:v"), QStringLiteral("libx264"),
                   QStringLiteral("-preset"), QStringLiteral("ultrafast"), QStringLiteral("-g"), QStringLiteral("25"),
                   QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"),
                   QStringLiteral("-shortest"), path});
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// No worker of the window runs: the start-up audits are over and the
// thumbnails and waveforms of the import are made.
bool shutdown_bench_workers_idle(const MainWindow &w) {
    if (w._engines->audit_pending() || w._engines->audit_worker() || w._engines->hardware_audit_worker() ||
        w._engines->hardware_audit_pending())
        return false;
    const auto running = [](const QThread *thread) { return thread && thread->isRunning(); };
    const auto any_running = [&](const QList<QPointer<QThread>> &threads) {
        return std::any_of(threads.begin(), threads.end(), [&](const QPointer<QThread> &t) { return running(t.data()); });
    };
    if (w._diagnostics && any_running(w._diagnostics->tracked_workers())) return false;
    return !any_running(w.media_import->thumbnails.workers) && !running(w.media_import->waveforms.worker.data()) &&
           !running(w._preview->still_worker_thread()) && !running(w._preview->proxy_worker_thread());
}

struct ShutdownBenchRun {
    QString failure;
    int players = 0;       // players loaded at the close
    bool playing = false;  // the project played at the close
    double close_ms = 0.0;
    double max_stall_ms = 0.0;
    double destroy_turn_ms = 0.0;  // from the last turn before the destruction to the loop's end
    // Where the shutdown stood on either side of the longest gap.
    QString stall_from, stall_to;
    QStringList trace;
    // Every gap of SHUTDOWN_BENCH_REPORTED_GAP_MS or more, in order.
    QStringList gaps;
};

QString shutdown_bench_position(const MainWindow *w) {
    if (!w || !w->_shutdown) return QStringLiteral("destroyed");
    return w->_shutdown->phase() + u'/' + w->_shutdown->player_step();
}

// One window: `paths` opened as a user does, each clip moved to a track of
// its own at 0 ms, played, then closed and timed.
ShutdownBenchRun shutdown_bench_close(const QStringList &paths) {
    ShutdownBenchRun run;
    QPointer<MainWindow> w = new MainWindow;  // deletes itself once the close is accepted
    w->resize(1480, 920);
    w->show();
    wait_until([&] { return w->isVisible(); }, 5000);
    const auto fail = [&](const QString &why) {
        run.failure = why;
        if (w) {
            w->document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
                return MainWindow::UnsavedChangesAnswer::Discard;
            };
            w->close();
            wait_until([&] { return w.isNull(); }, 60000);
        }
        return run;
    };
    if (!paths.isEmpty()) {
        w->_media_file_dialog = [paths] { return paths; };
        w->layout_view->empty_load_video_button->click();
        if (!wait_until([&] { return testing::imports_idle(*w->media_import) && w->layers.size() == paths.size(); }, 180000))
            return fail(QStringLiteral("import-failed layers=%1").arg(w->layers.size()));
        // The import lays the clips one after another on one track; each
        // goes to a track of its own at 0 ms, so all are at the playhead.
        QStringList tracks;
        for (qsizetype i = 1; i < paths.size(); ++i) {
            const std::optional<QString> track = w->_create_track();
            if (!track) return fail(QStringLiteral("track-not-created"));
            tracks << *track;
        }
        // Laid out in the project model, which the runtimes follow.
        qsizetype next_track = 0;
        bool first = true;
        ProjectState laid_out = w->_project_state();
        for (auto &[id, s] : laid_out.layers) {
            const qint64 length = s.end_ms - s.start_ms;
            if (!first && next_track < tracks.size()) s.track_id = tracks[next_track++];
            first = false;
            s.start_ms = 0;
            s.end_ms = length;
        }
        w->_apply_project_state(std::move(laid_out), {});
        w->_preview->mark_timeline_activity_index_dirty();
        w->_recalculate_project_duration();
    }
    wait_until([&] { return shutdown_bench_workers_idle(*w); }, 120000);
    w->_set_project_position(0, true);
    if (!wait_until([&] { return w->_preview->preview_loaded_player_count() == paths.size(); }, 60000))
        return fail(QStringLiteral("players-not-loaded loaded=%1").arg(w->_preview->preview_loaded_player_count()));
    if (!paths.isEmpty()) {
        w->_preview->toggle_playback();
        wait_until([] { return false; }, SHUTDOWN_BENCH_PLAY_MS);
    }
    run.players = w->_preview->preview_loaded_player_count();
    run.playing = w->_preview->playing();
    const QString log_folder = w->_log_directory;
    QFile::remove(QDir(log_folder).filePath(QStringLiteral("shutdown.log")));
    w->document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };

    // The program's entry ends its event loop when the window is destroyed.
    QEventLoop loop;
    QObject::connect(w, &QObject::destroyed, &loop, [&loop] { loop.exit(0); });
    // A run that outlives the hard deadline is ended by the window itself;
    // this only bounds a window whose deadline never fires.
    QTimer::singleShot(int(w->_shutdown->hard_deadline_seconds() * 1000.0) + 10000, &loop, [&loop] { loop.exit(1); });
    QElapsedTimer clock;
    qint64 last_turn_ns = 0, longest_ns = 0;
    QString last_position;
    bool destroyed = false;
    const auto turn = [&] {
        const qint64 now = clock.nsecsElapsed();
        if (destroyed) return;
        if (!w) {
            // The turn that destroyed the window: the loop ends with it.
            destroyed = true;
            run.destroy_turn_ms = double(now - last_turn_ns) / 1e6;
            return;
        }
        const QString position = shutdown_bench_position(w);
        if (double(now - last_turn_ns) / 1e6 >= SHUTDOWN_BENCH_REPORTED_GAP_MS)
            run.gaps << QStringLiteral("%1 ms at +%2 ms: %3 -> %4")
                            .arg(double(now - last_turn_ns) / 1e6, 0, 'f', 1)
                            .arg(double(last_turn_ns) / 1e6, 0, 'f', 1)
                            .arg(last_position, position);
        if (now - last_turn_ns > longest_ns) {
            longest_ns = now - last_turn_ns;
            run.stall_from = last_position;
            run.stall_to = position;
        }
        last_turn_ns = now;
        last_position = position;
    };
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, turn);
    ticker.start(0);
    last_position = shutdown_bench_position(w);
    clock.start();
    w->close();
    const int code = loop.exec();
    const qint64 end_ns = clock.nsecsElapsed();
    ticker.stop();
    run.close_ms = double(end_ns) / 1e6;
    if (!destroyed) run.destroy_turn_ms = double(end_ns - last_turn_ns) / 1e6;
    if (run.destroy_turn_ms >= SHUTDOWN_BENCH_REPORTED_GAP_MS)
        run.gaps << QStringLiteral("%1 ms at +%2 ms: %3 -> destroyed (the last turn)")
                        .arg(run.destroy_turn_ms, 0, 'f', 1)
                        .arg(double(last_turn_ns) / 1e6, 0, 'f', 1)
                        .arg(last_position);
    run.max_stall_ms = double(longest_ns) / 1e6;
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_SHUTDOWN_TRACE")) {
        QFile log(QDir(log_folder).filePath(QStringLiteral("shutdown.log")));
        if (log.open(QIODevice::ReadOnly))
            run.trace = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    if (code != 0) {
        run.failure = QStringLiteral("not-closed phase=%1").arg(shutdown_bench_position(w));
        if (w) delete w.data();
    }
    return run;
}

void run_shutdown_bench(QTextStream &out) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        out << "skipped=needs an X display: set VELMORA_TEST_DISPLAY (or DISPLAY) to an Xvfb server as ./test.sh does\n";
        return;
    }
    if (!preview_audio_output_available())
        out << "note=no audio device: the players run silently (start a PulseAudio null sink as ./test.sh does)\n";
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        out << "skipped=ffmpeg-missing\n";
        return;
    }
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < SHUTDOWN_BENCH_MAX_PLAYERS; ++i) {
        paths << dir.filePath(QStringLiteral("clip%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
        if (!shutdown_bench_generate(ffmpeg, paths.last(), i)) {
            out << "skipped=generation-failed\n";
            return;
        }
    }
    double max_stall = 0.0;
    QString stall_where;
    bool complete = true;
    for (const int players : {0, 4, 16}) {
        const ShutdownBenchRun run = shutdown_bench_close(paths.mid(0, players));
        const QString suffix = QString::number(players);
        if (!run.failure.isEmpty()) {
            out << "failed_" << suffix << "=" << run.failure << "\n";
            complete = false;
        }
        out << "close_ms_" << suffix << "=" << QString::number(run.close_ms, 'f', 1) << "\n";
        // What explains the figure above.
        out << "loaded_players_" << suffix << "=" << run.players << "\n";
        out << "playing_" << suffix << "=" << (run.playing ? 1 : 0) << "\n";
        out << "max_gui_stall_ms_" << suffix << "=" << QString::number(run.max_stall_ms, 'f', 1) << "\n";
        out << "max_gui_stall_at_" << suffix << "=" << run.stall_from << " -> " << run.stall_to << "\n";
        out << "destroy_turn_ms_" << suffix << "=" << QString::number(run.destroy_turn_ms, 'f', 1) << "\n";
        for (const QString &line : run.trace) out << "trace_" << suffix << "=" << line << "\n";
        if (!run.trace.isEmpty())
            for (const QString &gap : run.gaps) out << "gap_" << suffix << "=" << gap << "\n";
        out.flush();
        if (run.max_stall_ms > max_stall) {
            max_stall = run.max_stall_ms;
            stall_where = QStringLiteral("%1 players, %2 -> %3").arg(players).arg(run.stall_from, run.stall_to);
        }
    }
    out << "max_gui_stall_ms=" << QString::number(max_stall, 'f', 1) << "\n";
    out << "max_gui_stall_where=" << stall_where << "\n";
    out << "goal_met=" << (complete && max_stall < 50.0 ? 1 : 0) << "\n";
}

const bench::Registrar shutdown_bench(QStringLiteral("shutdown"),
                                      QStringLiteral("close request to the end of the event loop with 0, 4 and 16 "
                                                     "playing preview players in the real window, and the longest "
                                                     "GUI-thread stall meanwhile (needs an X display)"),
                                      run_shutdown_bench, bench::Registrar::NamedOnly);

}  // namespace
