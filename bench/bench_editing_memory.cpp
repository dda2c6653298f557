// Memory over a stretch of real editing: rounds of importing new files,
// editing the new clips (split, move, a text and a shape clip, a deletion,
// undo and redo) and playing the round's part of the sequence, in the real
// window, then New.  Prints the resident memory after each round and after
// New as ratios against the same run's figures (the empty window at the
// start, and the first round), so machines of any size compare; and what the
// window still holds after the last round and after New (clips, players,
// canvas items, cached waveforms, thumbnails, stills and undo steps), which
// tells what a growth is made of.  The goal: after New the memory falls
// back near the first round's figure, and every count of the old project's
// things is 0.
//
// Needs an X display (VELMORA_TEST_DISPLAY or DISPLAY, an Xvfb server as
// ./test.sh starts) so the canvas presents as on a desktop, and plays
// through the default audio device when there is one.
#include "bench/bench.h"
#include "tests/support/imports_idle.h"
#include "canvas/canvas_items_controller.h"
#include "canvas/canvas_view.h"
#include "core/clock.h"
#include "history/history_controller.h"
#include "mainwindow/app.h"
#include "media/media_import_queue.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "playback/preview_player.h"
#include "runtime/heap_release.h"
#include "runtime/performance_monitor.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/timeline_edit_controller.h"
#include "timeline/timeline_widget.h"

#include <QGuiApplication>
#include <QStatusBar>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <memory>

namespace {

using namespace velmora;

constexpr int ROUNDS = 8;
constexpr int FILES_PER_ROUND = 3;
constexpr double FILE_SECONDS = 2.0;

// Generates every round's files up front, two processes at a time, so no
// encoder runs while the window is measured; empty on success.
QString generate_editing_files(const QStringList &paths) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) return QStringLiteral("ffmpeg-missing");
    for (int first = 0; first < paths.size(); first += 2) {
        QList<std::shared_ptr<QProcess>> running;
        for (int i = first; i < std::min<int>(first + 2, paths.size()); ++i) {
            auto process = std::make_shared<QProcess>();
            process->start(ffmpeg,
                           {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                            QStringLiteral("-nostdin"), QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                            QStringLiteral("-i"),
                            QStringLiteral("testsrc2=size=1280x720:rate=30:duration=%1").arg(FILE_SECONDS),
                            QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                            QStringLiteral("sine=frequency=%1:duration=%2").arg(200 + 15 * i).arg(FILE_SECONDS),
                            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                            QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                            QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-shortest"), paths[i]});
            running << process;
        }
        for (const auto &process : running) {
            const bool done = process->waitForFinished(120000);
            if (!done || process->exitCode() != 0) {
                if (!done) process->kill();
                return QStringLiteral("generation-failed");
            }
        }
    }
    return {};
}

double rss_mb() { return double(current_rss_bytes()) / 1048576.0; }
QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Lets queued work, deferred deletions and retirements of the last step run.
void settle(int ms) { bench::wait_until([] { return false; }, ms); }

// With VELMORA_BENCH_EDITING_TRACE set, each step's clip count and status
// line go to standard error.
void trace_step(MainWindow &w, const char *what) {
    if (qEnvironmentVariableIsSet("VELMORA_BENCH_EDITING_TRACE"))
        QTextStream(stderr) << "editing-memory: " << what << " clips=" << w.layers.size() << " status="
                            << w.statusBar()->currentMessage() << "\n";
}

// What the window holds that belongs to a project, as key=value words.
QString held_counts(MainWindow &w) {
    const PreviewController &p = *w._preview;
    int canvas_items = 0;
    if (const canvas::CanvasView *quick = w._quick_canvas()) canvas_items = quick->layer_items().size();
    int timeline_thumbnails = 0;
    qint64 waveform_images = 0;
    if (auto *timeline = dynamic_cast<timeline::TimelineWidget *>(w.timeline.data())) {
        timeline_thumbnails = timeline->timeline_thumbnails().cached_count();
        waveform_images = timeline->waveform_render_cache().size();
    }
    return QStringLiteral("clips=%1 players_loaded=%2 players_live=%3 canvas_items=%4 materialized=%5 "
                          "waveforms=%6 waveform_keys=%7 waveform_images=%8 thumbnails=%9 timeline_thumbnails=%10 "
                          "stills=%11 probe_infos=%12 undo_steps=%13 disposal_queue=%14")
        .arg(w.layers.size())
        .arg(p.preview_loaded_player_count())
        .arg(p.preview_live_player_count())
        .arg(canvas_items)
        .arg(w._canvas_items->materialized_ids().size())
        .arg(w.media_import->waveforms.cache.size())
        .arg(w.media_import->waveforms.layer_keys.size())
        .arg(waveform_images)
        .arg(w.media_import->thumbnails.cache.size())
        .arg(timeline_thumbnails)
        .arg(p.paused_still_cache().size())
        .arg(w.media_import->caches().probe_infos.size())
        .arg(w._history ? w._history->undo_stack().size() : 0)
        .arg(p.deleted_runtime_queue().size());
}

// The layer ids of the clips that came with the last import.
QStringList new_ids(const MainWindow &w, const QSet<QString> &before) {
    QStringList ids;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &) {
        if (!before.contains(id)) ids << id;
    });
    return ids;
}

QSet<QString> ids_of(const MainWindow &w) {
    QSet<QString> ids;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &) { ids.insert(id); });
    return ids;
}

// The edits of one round on its new clips, each a step of its own, with the
// window's queued work run between them as between a user's clicks.
void edit_round(MainWindow &w, const QStringList &ids, qint64 round_start_ms) {
    if (ids.isEmpty()) return;
    const auto state_of = [&](const QString &id) { return w.layers.at(id)->state; };
    const LayerState first = state_of(ids[0]);
    w.split_clip_at(ids[0], (first.start_ms + first.end_ms) / 2);
    settle(50);
    trace_step(w, "edit");
    if (ids.size() > 1 && w.layers.contains(ids[1])) {
        const LayerState second = state_of(ids[1]);
        timeline::ClipTimingRequest move;
        timeline::ClipTimingChange change;
        change.layer_id = second.layer_id;
        change.mode = timeline::ClipDragMode::Move;
        change.orig_start = second.start_ms;
        change.orig_end = second.end_ms;
        change.new_start = second.start_ms + 100;
        change.new_end = second.end_ms + 100;
        change.source_track_id = second.track_id;
        move.changes.append(change);
        w.timeline_edits().clips_timing_changed(move);
        settle(50);
        trace_step(w, "edit");
    }
    timeline::TextLayerOptions text;
    text.start_ms = round_start_ms;
    text.end_ms = round_start_ms + 1500;
    text.style.text = QStringLiteral("round %1").arg(round_start_ms);
    w.clip_creation().add_text(text);
    settle(50);
    trace_step(w, "edit");
    w.clip_creation().add_shape(QStringLiteral("rectangle"), round_start_ms);
    settle(50);
    trace_step(w, "edit");
    if (ids.size() > 2 && w.layers.contains(ids[2])) {
        w.select_layers({ids[2]}, ids[2]);
        w.delete_selected_layer();
        settle(50);
        trace_step(w, "edit");
    }
    // Undo and redo may wait for the players' safe release; each is
    // finished before the next step, as a user sees it done.
    const auto history_idle = [&] {
        return !w._history || (!w._history->history_busy() && !w._history->retirement_retry_scheduled());
    };
    w.history().undo();
    bench::wait_until(history_idle, 30000);
    settle(50);
    trace_step(w, "edit");
    w.history().redo();
    bench::wait_until(history_idle, 30000);
    settle(50);
    trace_step(w, "edit");
    w.select_layers({});
}

void run_editing_memory(QTextStream &out) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        out << "skipped=needs an X display: set VELMORA_TEST_DISPLAY (or DISPLAY) to an Xvfb server as ./test.sh does\n";
        return;
    }
    if (!preview_audio_output_available())
        out << "note=no audio device: the players run silently (start a PulseAudio null sink as ./test.sh does)\n";
    // The heap policy the program's entry sets before its window exists.
    configure_heap_for_media_buffers();
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < ROUNDS * FILES_PER_ROUND; ++i)
        paths << dir.filePath(QStringLiteral("edit%1.mp4").arg(i, 2, 10, QLatin1Char('0')));
    if (const QString error = generate_editing_files(paths); !error.isEmpty()) {
        out << "skipped=" << error << "\n";
        return;
    }
    MainWindow w;
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.resize(1480, 920);
    w.show();
    // The engines' start-up audit runs ffmpeg for a while; the start is the
    // window once that is over.
    bench::wait_until(
        [&] { return !w._engines->audit_pending() && !w._engines->audit_worker() && !w._engines->hardware_audit_worker(); },
        120000);
    settle(500);
    const double start = rss_mb();
    out << "rss_mb_start=" << fixed(start, 1) << "\n";
    double first_round = 0.0;
    bool failed = false;
    for (int round = 1; round <= ROUNDS && !failed; ++round) {
        const QSet<QString> before = ids_of(w);
        const QStringList round_paths = paths.mid((round - 1) * FILES_PER_ROUND, FILES_PER_ROUND);
        const qint64 round_start_ms = w.video_info ? w._sequence_end_ms() : 0;
        // The first files make the sequence as the open button does; later
        // ones are dropped at the sequence's end.
        if (round == 1) {
            w._media_file_dialog = [round_paths] { return round_paths; };
            w.open_file_dialog();
        } else {
            w._add_paths_at_timeline_position(round_paths, round_start_ms, w._layer_panel_target_track_id());
        }
        if (!bench::wait_until([&] { return testing::imports_idle(*w.media_import) && w.layers.size() >= before.size() + FILES_PER_ROUND; },
                               120000)) {
            out << "error=round " << round << " import did not finish (clips=" << w.layers.size() << ")\n";
            failed = true;
            break;
        }
        settle(200);
        trace_step(w, "imported");
        edit_round(w, new_ids(w, before), round_start_ms);
        // The round's part of the sequence plays to the end.
        w._set_project_position(round_start_ms, true);
        settle(100);
        w._preview->toggle_playback();
        const int limit_ms = int(FILE_SECONDS * FILES_PER_ROUND * 1000.0) * 4 + 30000;
        if (!bench::wait_until([&] { return !w._preview->playing(); }, limit_ms)) {
            out << "error=round " << round << " play-through did not end\n";
            w._preview->pause_project_playback();
            failed = true;
        }
        settle(800);
        trace_step(w, "played");
        const double now = rss_mb();
        if (round == 1) first_round = now;
        out << "rss_mb_round_" << round << "=" << fixed(now, 1) << "\n";
        out.flush();
    }
    const double last_round = rss_mb();
    out << "held_after_rounds=" << held_counts(w) << "\n";
    w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
        return MainWindow::UnsavedChangesAnswer::Discard;
    };
    w.document()->new_project();
    // The clean-up New schedules, and the players' staged disposal.
    settle(3000);
    const double after_new = rss_mb();
    out << "held_after_new=" << held_counts(w) << "\n";
    out << "rss_mb_after_new=" << fixed(after_new, 1) << "\n";
    if (start > 0.0 && first_round > 0.0) {
        out << "ratio_last_round_to_start=" << fixed(last_round / start, 2) << "\n";
        out << "ratio_last_round_to_round_1=" << fixed(last_round / first_round, 2) << "\n";
        out << "ratio_after_new_to_start=" << fixed(after_new / start, 2) << "\n";
        out << "ratio_after_new_to_round_1=" << fixed(after_new / first_round, 2) << "\n";
    }
    w.close();
    bench::wait_until([&] { return w.isHidden(); }, 20000);
}

const bench::Registrar editing_memory_bench(
    QStringLiteral("editing-memory"),
    QStringLiteral("resident memory over 8 rounds of import, edits and play in the real window, then New, as "
                   "ratios against the start of the run (needs an X display)"),
    run_editing_memory, bench::Registrar::NamedOnly);

}  // namespace
