// Undo history in a large project: snapshot capture, the patch of a
// one-field edit, undo and redo of that edit through the controller, and the
// size of the stored step.  The key=value lines put the targeted commit and
// the undo of a one-field edit beside one parse of the project's JSON text,
// at 500 and at 5,000 clips, so that a commit that grows with the project
// shows.
#include "bench/bench.h"
#include "bench/bench_projects.h"
#include "history/history_controller.h"
#include "history/state_history_host.h"
#include "tests/support/fake_host_services.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace {

using namespace velmora;

constexpr int HISTORY_CLIP_COUNT = 5000;
constexpr int HISTORY_TRACK_COUNT = 12;

ProjectState generate_project(int clip_count = HISTORY_CLIP_COUNT) {
    static const QList<ClipKind> kinds = {ClipKind::Video, ClipKind::Image, ClipKind::Audio,
                                      ClipKind::Text, ClipKind::Shape};
    ProjectState state = bench::project_with_tracks(HISTORY_TRACK_COUNT);
    for (int i = 0; i < clip_count; ++i) {
        LayerState c = bench::numbered_clip(i, HISTORY_TRACK_COUNT);
        c.kind = kinds[i % kinds.size()];
        if (c.kind != ClipKind::Text && c.kind != ClipKind::Shape) {
            c.path = QStringLiteral("/nonexistent/velmora-bench/source_%1.mp4").arg(i % 37);
        }
        c.start_ms = std::int64_t(i / HISTORY_TRACK_COUNT) * 1200;
        c.end_ms = c.start_ms + 1000;
        c.source_duration_ms = 60000;
        c.source_out_ms = 1000;
        c.width = 640;
        c.height = 360;
        for (int k = 0; k < 4; ++k) {
            KeyframeState kf;
            kf.time_ms = c.start_ms + k * 250;
            kf.x = k * 10.0;
            kf.y = k * 5.0;
            kf.width = 640;
            kf.height = 360;
            kf.opacity = 1.0 - k * 0.1;
            c.keyframes.append(kf);
            AudioKeyframeState akf;
            akf.time_ms = c.start_ms + k * 250;
            akf.volume = 1.0 - k * 0.2;
            c.audio_keyframes.append(akf);
        }
        state.layers.insert_or_assign(c.layer_id, c);
    }
    recalculate_project_duration(state);
    return state;
}

// Runs the restore to its end through the event loop; returns the time.
double timed_restore(EditHistoryController &history, bool redo) {
    QEventLoop loop;
    QObject::connect(&history, &EditHistoryController::history_restore_finished, &loop, &QEventLoop::quit);
    return bench::time_ms([&] {
        if (redo) history.redo();
        else history.undo();
        loop.exec();
    });
}

// The best of a few runs: one-off costs (first allocations, caches) would
// otherwise hide what a commit costs in steady use.
double best_of(int runs, const std::function<double()> &run) {
    double best = run();
    for (int i = 1; i < runs; ++i) best = std::min(best, run());
    return best;
}

// The figures the scale goals are read from, as key=value lines.
void scale_figures(QTextStream &out, int clip_count) {
    StateHistoryHost host;
    host.state = generate_project(clip_count);
    testing::FakeHostServices services;
    services.sequence = true;
    EditHistoryController history(host, services);
    history._reset_history();
    const std::string text = json_dump(host.capture_snapshot().to_json(), -1);
    const double parse_ms = best_of(3, [&] { return bench::time_ms([&] { (void)json_parse(text); }); });

    const QString target = QStringLiteral("layer-%1").arg(clip_count / 2, 5, 10, QLatin1Char('0'));
    int edit = 0;
    const double commit_ms = best_of(5, [&] {
        host.state.layers.at(target).opacity = 0.5 - 0.01 * ++edit;
        return bench::time_ms([&] { history._commit_history_for_layer_ids(QStringLiteral("不透明度"), {target}); });
    });
    const double undo_ms = best_of(3, [&] {
        const double ms = timed_restore(history, false);
        timed_restore(history, true);
        return ms;
    });
    out << "clips=" << clip_count << "\n";
    out << "parse_ms=" << parse_ms << "\n";
    out << "targeted_commit_ms=" << commit_ms << "\n";
    out << "undo_ms=" << undo_ms << "\n";
    if (!host.criticals.isEmpty()) out << "error: " << host.criticals.join(QStringLiteral("; ")) << "\n";
}

velmora::bench::Registrar history_bench{
    QStringLiteral("history"), QStringLiteral("undo history of a 5,000-clip project"), [](QTextStream &out) {
        StateHistoryHost host;
        host.state = generate_project();
        testing::FakeHostServices services;
        services.sequence = true;
        EditHistoryController history(host, services);
        history._reset_history();

        // What a window pays to hand its live clips to the restore roads as
        // a plain state.
        ProjectState copy;
        const double copy_ms = bench::time_ms([&] { copy = host.state; });
        out << "plain state copy: " << copy_ms << " ms\n";

        EditableSnapshot captured;
        const double capture_ms = bench::time_ms([&] { captured = host.capture_snapshot(); });
        out << "snapshot capture: " << capture_ms << " ms (" << HISTORY_CLIP_COUNT << " clips)\n";

        const QString target = QStringLiteral("layer-02500");
        host.state.layers.at(target).opacity = 0.5;
        std::pair<std::optional<HistoryCommand>, EditableSnapshot> built;
        const double build_ms = bench::time_ms([&] {
            built = build_targeted_layer_history_command(QStringLiteral("不透明度"), *history.last_committed_snapshot(),
                                                         layer_json_for_ids(host.state, {target}));
        });
        out << "patch build, one field of one clip: " << build_ms << " ms\n";

        const double commit_ms = bench::time_ms([&] { history._commit_history_for_layer_ids(QStringLiteral("不透明度"), {target}); });
        out << "targeted commit through the controller: " << commit_ms << " ms\n";
        const HistoryCommand &step = *history.undo_stack().last();
        out << "step mode: " << step.mode << ", changed clips: " << step.changed_layer_count << "\n";
        const std::size_t bytes = json_dump(step.undo_payload()).size() + json_dump(step.redo_payload()).size();
        out << "step size (both payloads as written JSON): " << bytes << " bytes\n";
        // What the step holds of its own: the id lists are the snapshots'.
        const std::size_t own = json_dump(step.undo_patch.body).size() + json_dump(step.redo_patch.body).size();
        out << "step size held by the step (changes, without the shared id lists): " << own << " bytes\n";

        EditableSnapshot patched;
        const double patch_ms = bench::time_ms(
            [&] { patched = apply_history_patch_to_snapshot(*history.last_committed_snapshot(), step.undo_patch); });
        out << "undo patch applied to the committed snapshot alone: " << patch_ms << " ms\n";
        ProjectState scratch = host.state;
        const double live_ms = bench::time_ms([&] { restore_history_patch(scratch, step.undo_payload(), true); });
        out << "undo patch applied to the plain state alone: " << live_ms << " ms\n";

        out << "undo: " << timed_restore(history, false) << " ms\n";
        out << "redo: " << timed_restore(history, true) << " ms\n";

        // The same edit as a whole-snapshot step, for comparison.
        const double general_ms = bench::time_ms([&] {
            host.state.layers.at(target).opacity = 0.25;
            history._commit_history(QStringLiteral("不透明度"));
        });
        out << "general commit (capture and compare): " << general_ms << " ms\n";
        host.state.canvas_color = QStringLiteral("#202020");
        history._commit_history(QStringLiteral("背景色"));
        const HistoryCommand &full = *history.undo_stack().last();
        out << "whole-snapshot step size: "
            << json_dump(full.undo_payload()).size() + json_dump(full.redo_payload()).size() << " bytes\n";
        out << "full undo: " << timed_restore(history, false) << " ms\n";
        out << "full redo: " << timed_restore(history, true) << " ms\n";
        if (!host.criticals.isEmpty()) out << "error: " << host.criticals.join(QStringLiteral("; ")) << "\n";

        scale_figures(out, 500);
        scale_figures(out, HISTORY_CLIP_COUNT);
    }};

}  // namespace
