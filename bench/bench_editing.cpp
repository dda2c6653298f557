// Timeline editing in a large project: the time from the release of a clip
// move to the timeline and the layer table showing it (the edit, its history
// step and both refreshes), for one clip and for a group of 50, through the
// main window's own handler.
#include "bench/bench.h"
#include "bench/bench_projects.h"
#include "bench/bench_window.h"
#include "mainwindow/app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStringList>
#include <QThread>

namespace {

using namespace velmora;

constexpr int CLIP_COUNT = 5000;
constexpr int SMALL_CLIP_COUNT = 500;
constexpr int TRACK_COUNT = 12;

ProjectState editing_project(int clip_count = CLIP_COUNT) {
    ProjectState state = bench::project_with_tracks(TRACK_COUNT);
    for (int i = 0; i < clip_count; ++i) {
        LayerState c = bench::numbered_clip(i, TRACK_COUNT);
        // Generated clips: every one gets its runtime, as a project's clips
        // with sources on disk do (an image clip without a file gets none).
        c.kind = i % 3 == 0 ? ClipKind::Text : ClipKind::Color;
        c.start_ms = std::int64_t(i / TRACK_COUNT) * 1200;
        c.end_ms = c.start_ms + 1000;
        state.layers.insert_or_assign(c.layer_id, c);
    }
    state.sequence_fps_num = 30;
    state.sequence_fps_den = 1;
    return state;
}

void settle(MainWindow &window) { bench::settle_window(window, 300000); }

timeline::ClipTimingRequest move_payload(int first, int count, std::int64_t delta_ms) {
    timeline::ClipTimingRequest request;
    for (int i = first; i < first + count; ++i) {
        const std::int64_t start = std::int64_t(i / TRACK_COUNT) * 1200;
        timeline::ClipTimingChange change;
        change.layer_id = QStringLiteral("layer-%1").arg(i, 5, 10, QLatin1Char('0'));
        change.mode = timeline::ClipDragMode::Move;
        change.orig_start = start;
        change.orig_end = start + 1000;
        change.new_start = start + delta_ms;
        change.new_end = start + 1000 + delta_ms;
        change.target_track_id = QStringLiteral("track-%1").arg(i % TRACK_COUNT);
        request.changes.append(change);
    }
    return request;
}

// Every figure names the size of the project it was measured in, in one
// form: "split_5000clips_ms=", "split_500clips_ms=".
void editing_figure(QTextStream &out, const char *name, int clip_count, double ms) {
    out << name << '_' << clip_count << "clips_ms=" << QString::number(ms, 'f', 2) << "\n";
}

QString clip_id(int i) { return QStringLiteral("layer-%1").arg(i, 5, 10, QLatin1Char('0')); }

// Splitting one clip, deleting one and deleting 50, then cutting 50 and
// pasting them back at the playhead, through the window's own commands,
// each with its history step and both views patched.  `cut_first` is the
// first of the 50 clips cut.
void split_delete_cut_paste(MainWindow &window, QTextStream &out, int clip_count, int cut_first) {
    const QString split = clip_id(24);
    const std::int64_t middle = window.layers.value(split)->state.start_ms + 500;
    const double split_ms = bench::time_ms([&] { window.split_clip_at(split, middle); });
    settle(window);
    window.select_layers({clip_id(36)}, clip_id(36));
    const double one_ms = bench::time_ms([&] { window.delete_selected_layer(); });
    settle(window);
    QStringList group;
    for (int i = 120; i < 170; ++i) group << clip_id(i);
    window.select_layers(group, group.first());
    const double group_ms = bench::time_ms([&] { window.delete_selected_layer(); });
    settle(window);
    editing_figure(out, "split", clip_count, split_ms);
    editing_figure(out, "delete_one", clip_count, one_ms);
    editing_figure(out, "delete_50", clip_count, group_ms);

    // Cut 50 clips (copy, removal, patched refresh, structural step), then
    // paste them back at the playhead.
    QStringList cut_ids;
    for (int i = cut_first; i < cut_first + 50; ++i) cut_ids << clip_id(i);
    window.select_layers(cut_ids, cut_ids.first());
    const double cut = bench::time_ms([&] { window.cut_selected_clips(); });
    editing_figure(out, "cut_50", clip_count, cut);
    settle(window);
    window._set_project_position(30000);
    const double paste = bench::time_ms([&] { window.paste_clips_at_playhead(); });
    editing_figure(out, "paste_50", clip_count, paste);
    settle(window);
}

// A window showing a project of `clip_count` clips, settled.
void load_project(MainWindow &window, int clip_count) {
    VideoInfo info;
    info.width = 1280;
    info.height = 720;
    info.fps = 30.0;
    info.duration_ms = 60000;
    window.video_info = info;
    window._apply_project_state(editing_project(clip_count), {});
    window._recalculate_project_duration();
    window._reset_history();
    window._refresh_layer_tracks();
    window.layout_view->right_tabs->setCurrentIndex(window.workspace->right_tab_index(QStringLiteral("layer")));
    window._refresh_layer_table();
    window.select_layers({}, std::nullopt);
    settle(window);
}

const bench::Registrar editing_bench(QStringLiteral("editing"),
                                     QStringLiteral("clip move, split, deletion, cut and paste in projects of 5,000 and 500 clips"),
                                     [](QTextStream &out) {
    // The layer page in front, so the table is patched at once; the canvas
    // keeps only the items the playhead and selection need, as after a
    // project load (which makes them lazily).
    MainWindow window;
    load_project(window, CLIP_COUNT);

    const double one = bench::time_ms([&] { window.timeline_edits().clips_timing_changed(move_payload(0, 1, 100)); });
    const double group = bench::time_ms([&] { window.timeline_edits().clips_timing_changed(move_payload(600, 50, 100)); });
    editing_figure(out, "move_one", CLIP_COUNT, one);
    editing_figure(out, "move_group", CLIP_COUNT, group);
    // What the move left queued is no part of its undo.
    settle(window);
    // Undo of the group move until the clip is back, with the timeline and
    // the layer table redrawn.
    const QString moved = QStringLiteral("layer-00600");
    const std::int64_t before = window.layers.value(moved)->state.start_ms;
    const double undo = bench::time_ms([&] {
        window.history().undo();
        for (int i = 0; i < 1000 && window.layers.value(moved)->state.start_ms == before; ++i)
            QCoreApplication::processEvents();
    });
    editing_figure(out, "undo_group", CLIP_COUNT, undo);
    settle(window);
    // Splitting and deleting should not grow with the clip count: the same
    // commands in a 500-clip project give the figures to compare.
    split_delete_cut_paste(window, out, CLIP_COUNT, 1200);
    MainWindow small;
    load_project(small, SMALL_CLIP_COUNT);
    // The larger window's timed moves and undo paid its first edit's one-time
    // set-up (the first history base, the first canvas item made, the first
    // inspector load); the smaller one pays it here, untimed, so that the two
    // sizes compare the commands themselves.
    small.timeline_edits().clips_timing_changed(move_payload(0, 1, 100));
    settle(small);
    small.history().undo();
    settle(small);
    split_delete_cut_paste(small, out, SMALL_CLIP_COUNT, 300);
});

}  // namespace
