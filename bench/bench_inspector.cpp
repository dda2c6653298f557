// Cost of filling the layer inspector when the selection changes: a
// keyframed clip is loaded into every control of the effects page in a
// window whose project holds 5000 clips.
#include "bench/bench.h"
#include "bench/bench_projects.h"

#include "mainwindow/app.h"

#include <memory>

using namespace velmora;

namespace {

constexpr int INSPECTOR_CLIP_COUNT = 5000;
constexpr int INSPECTOR_TRACK_COUNT = 12;
constexpr int LOADS = 200;

// Clips fill the tracks in columns of twelve: clip i starts at (i / 12) * 1200 ms and lasts 1000
// ms, leaving 200 ms before the next column. Clip 2500 falls in column 208 and starts at 249600
// ms.
ProjectState keyframed_project() {
    // The order matters to the benchmark below: indices divisible by 5, such as 0 and 2500, become
    // video clips.
    static const QList<ClipKind> kinds = {ClipKind::Video, ClipKind::Image, ClipKind::Audio,
                                      ClipKind::Text, ClipKind::Shape};
    ProjectState state = bench::project_with_tracks(INSPECTOR_TRACK_COUNT);
    for (int i = 0; i < INSPECTOR_CLIP_COUNT; ++i) {
        LayerState c = bench::numbered_clip(i, INSPECTOR_TRACK_COUNT);
        c.kind = kinds[i % kinds.size()];
        c.start_ms = std::int64_t(i / INSPECTOR_TRACK_COUNT) * 1200;
        c.end_ms = c.start_ms + 1000;
        c.width = 640;
        c.height = 360;
        // Keyframes sit 0, 250, 500 and 750 ms after the clip's start, with opacity falling from
        // 1.0 to 0.7.
        for (int k = 0; k < 4; ++k) {
            KeyframeState kf;
            kf.time_ms = c.start_ms + k * 250;
            kf.x = k * 10.0;
            kf.width = 640;
            kf.height = 360;
            kf.opacity = 1.0 - k * 0.1;
            c.keyframes.append(kf);
        }
        state.layers.insert_or_assign(c.layer_id, c);
    }
    return state;
}

bench::Registrar inspector_load{
    "inspector", "load a keyframed clip into the inspector on a selection change, 5000-clip project",
    [](QTextStream &out) {
        // Set before the window is constructed, so the setting is already in place while the
        // window starts up.
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        auto window = std::make_unique<MainWindow>();
        VideoInfo info;
        info.width = 1920;
        info.height = 1080;
        info.fps = 30.0;
        window->video_info = info;
        window->_apply_project_state(keyframed_project(), {});
        // Alternate between two video clips so that every load changes the
        // controls' values.
        const QString first = QStringLiteral("layer-00000");
        const QString second = QStringLiteral("layer-02500");
        // 300 ms lies inside the first clip, between its keyframes at 250 and 500 ms, and well
        // before the second clip begins.
        window->_follow_playhead(300);
        const double ms = bench::time_ms([&] {
            for (int i = 0; i < LOADS; ++i) {
                // Reading the project state for its selected ids is part of the timed span, along
                // with the selection change and the load.
                window->_follow_selection((i % 2) ? second : first, window->_project_state().selected_layer_ids);
                window->_load_selected_layer_into_controls();
            }
        });
        out << "clips=" << INSPECTOR_CLIP_COUNT << "\n";
        // The mean of one pass, selection change included, not of the load call alone.
        out << "load_ms=" << ms / LOADS << "\n";
    }};

}  // namespace
