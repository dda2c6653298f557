// Cost of the inspector's edits in a window whose project holds 5000
// clips: one apply started by the W box (the edit, the patched clip row and
// timeline track, the history step), one coalesced preview of a value drag,
// the end of a drag (the clip handed to the model, the views patched, the
// per-clip history step) and one volume level set on 50 selected clips.
#include "bench/bench.h"
#include "bench/bench_projects.h"

#include "inspector/inspector_page.h"
#include "mainwindow/app.h"

#include <memory>

using namespace velmora;

namespace {

constexpr int EDITS_CLIP_COUNT = 5000;
constexpr int EDITS_TRACK_COUNT = 12;
constexpr int EDITS_APPLIES = 40;
constexpr int EDITS_FLUSHES = 200;
constexpr int EDITS_DRAGS = 40;
constexpr int EDITS_BATCHES = 20;
constexpr int EDITS_BATCH_CLIPS = 50;

ProjectState inspector_edits_project() {
    static const QList<ClipKind> kinds = {ClipKind::Video, ClipKind::Image, ClipKind::Audio, ClipKind::Text,
                                          ClipKind::Shape};
    ProjectState state = bench::project_with_tracks(EDITS_TRACK_COUNT);
    for (int i = 0; i < EDITS_CLIP_COUNT; ++i) {
        LayerState c = bench::numbered_clip(i, EDITS_TRACK_COUNT);
        c.kind = kinds[i % kinds.size()];
        c.start_ms = std::int64_t(i / EDITS_TRACK_COUNT) * 1200;
        c.end_ms = c.start_ms + 1000;
        c.width = 640;
        c.height = 360;
        // Media clips need a source path to get a runtime; the files need
        // not exist (they show offline).
        if (c.kind == ClipKind::Video || c.kind == ClipKind::Audio || c.kind == ClipKind::Image)
            c.path = QStringLiteral("/nonexistent/velmora-bench/%1.media").arg(c.layer_id);
        if (c.kind == ClipKind::Video || c.kind == ClipKind::Audio) {
            c.source_duration_ms = 1000;
            c.source_out_ms = 1000;
            c.audio_enabled = true;
        }
        state.layers.insert_or_assign(c.layer_id, c);
    }
    return state;
}

bench::Registrar inspector_edits{
    "inspector-edits",
    "inspector edits in a 5000-clip project: a W-box apply, a drag preview flush, the end of a drag, a 50-clip volume",
    [](QTextStream &out) {
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        auto window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1920;
        info.height = 1080;
        info.fps = 30.0;
        w.video_info = info;
        w._apply_project_state(inspector_edits_project(), {});
        w._recalculate_project_duration();
        // Every video and audio clip has a probed sound stream.
        VideoInfo probed;
        probed.width = 1920;
        probed.height = 1080;
        probed.has_audio = true;
        probed.audio_streams = {AudioStreamInfo{}};
        QStringList sound_ids;
        for (const auto &[id, runtime] : w.layers) {
            if (runtime->state.kind != ClipKind::Video && runtime->state.kind != ClipKind::Audio) continue;
            runtime->video_info = probed;
            sound_ids.append(id);
        }
        w._reset_history();
        inspector::InspectorPage *page = w.inspector_page;
        inspector::InspectorController &inspector = w.inspector_controller();
        const QString clip_id = QStringLiteral("layer-02500");  // a video clip mid-project
        w.select_layers({clip_id}, clip_id);
        w._follow_playhead(w.layers.value(clip_id)->state.start_ms + 500);

        // The W box: each apply resizes about the anchor and records a step.
        const double apply_total = bench::time_ms([&] {
            for (int i = 0; i < EDITS_APPLIES; ++i) {
                page->layer_width_spin->setValue(640 + (i % 2 ? 20 : 40));
                w.apply_selected_layer_properties(inspector::ApplyTrigger::Width);
            }
        });

        // One drag with many previews, each flush timed on its own.
        double flush_total = 0.0;
        inspector.begin_basic_transform_scrub(QStringLiteral("width"));
        for (int i = 0; i < EDITS_FLUSHES; ++i) {
            page->layer_width_spin->setValue(600 + i % 100);
            inspector.queue_basic_transform_scrub_preview();
            flush_total += bench::time_ms([&] { inspector.flush_basic_transform_scrub_preview(); });
        }
        inspector.finish_basic_transform_scrub();

        // Drags of one preview each: the end is timed (its preview is still
        // waiting and runs inside).
        double finish_total = 0.0;
        for (int i = 0; i < EDITS_DRAGS; ++i) {
            inspector.begin_basic_transform_scrub(QStringLiteral("width"));
            page->layer_width_spin->setValue(500 + (i % 2 ? 10 : 30));
            inspector.queue_basic_transform_scrub_preview();
            finish_total += bench::time_ms([&] { inspector.finish_basic_transform_scrub(); });
        }

        // One level for 50 selected clips with sound, alternating levels so
        // that each run changes them all.
        const QStringList batch = sound_ids.mid(0, EDITS_BATCH_CLIPS);
        w.select_layers(batch, batch.first());
        const double batch_total = bench::time_ms([&] {
            for (int i = 0; i < EDITS_BATCHES; ++i) {
                page->audio_volume_spin->setValue(i % 2 ? -3.0 : -6.0);
                inspector.apply_audio_volume_to_selected();
            }
        });
        // The single-shot timers of the drags fire into idle state.
        bench::wait_until([] { return false; }, 40);

        out << "clips=" << EDITS_CLIP_COUNT << "\n";
        out << "apply_ms=" << apply_total / EDITS_APPLIES << "\n";
        out << "scrub_flush_ms=" << flush_total / EDITS_FLUSHES << "\n";
        out << "scrub_finish_ms=" << finish_total / EDITS_DRAGS << "\n";
        out << "batch_volume_ms=" << batch_total / EDITS_BATCHES << "\n";
    }};

}  // namespace
