// The export road on the main window.  The road controller
// (export/export_road_controller.h) owns the marks, the queue commands, the
// settings dialog and queue page, the output folder, the start buttons and
// the batch runner (export/export_batch_runner.h), which owns the batch, the
// engine plan, the worker and export.log.  This file gives both their hosts
// over the live window (clips, engines, preview) and the project model (the
// queue, the sequence settings) and keeps the forwarders the window's
// builder and other window code call.
#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "export/effect_filters.h"
#include "export/export_user_presets.h"
#include "i18n/localization.h"
#include "services/preferences.h"
#include "timeline/timeline_widget.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <cmath>

namespace velmora {

namespace {

// The runner's view of the live window.
class MainWindowExportHost : public ExportBatchHost {
public:
    // Only a reference is kept, so the window has to outlive the host. Nothing is cached either:
    // each call reads the window or the model as it is at that moment.
    explicit MainWindowExportHost(MainWindow &window) : w(window) {}

    bool has_exportable_sequence() const override { return w.video_info && !w.layers.isEmpty(); }
    void recalculate_project_duration() override { w._recalculate_project_duration(); }
    // This is the stored value, not a fresh one. After clip changes, recalculate_project_duration
    // has to run before it is read.
    std::int64_t project_duration_ms() const override { return w.project_model()->state().project_duration_ms; }
    std::int64_t project_generation() const override { return w._document->generation(); }

    QStringList source_paths() const override { return w._export_road->source_paths(); }
    std::vector<MsInterval> clip_spans() const override { return w._export_road->clip_spans(); }

    // The road takes a list of ranges, and the runner checks one at a time, so the range is
    // wrapped into a list of one.
    void assert_sources_ready(const MsInterval &range) override { w._export_road->assert_sources_ready({range}); }
    ExportSettings export_settings() const override { return w._export_road->export_settings_snapshot(); }

    ExportSequenceFacts sequence_facts() const override {
        // The reference video comes from the window, while the canvas and the frame rate come from
        // the project model. All are copied into the result, so later edits do not reach facts
        // already handed out.
        const ProjectState &state = w.project_model()->state();
        return {w.video_info, state.canvas_width, state.canvas_height, state.sequence_fps_num, state.sequence_fps_den};
    }

    SegmentCompositorRequest segment_compositor_request() const override {
        return w._export_road->segment_compositor_request();
    }

    // Returned by value: the caller works on its own copy, and changes to the jobs go back through
    // apply_prepared_queue_items or set_queue_item_status.
    QList<ExportQueueItem> export_queue() const override { return w.project_model()->state().export_queue; }
    QueueNaming queue_naming() const override { return w._export_road->queue_naming(); }
    void apply_prepared_queue_items(const QList<ExportQueueItem> &items) override { w._export_road->apply_prepared_queue_items(items); }
    void set_queue_item_status(const QString &queue_id, const QString &status, bool refresh) override {
        w._export_road->set_queue_item_status(queue_id, status, refresh);
    }
    QString resolve_output_dir() override { return w._export_road->resolve_output_dir(); }

    // A missing path becomes an empty string, which fill_preflight_context below treats as a tool
    // that does not exist.
    QString standard_ffmpeg_path() const override { return w._engines->ffmpeg_path().value_or(QString()); }
    QString standard_ffprobe_path() const override { return w._engines->ffprobe_path().value_or(QString()); }

    engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &items) override {
        // The plan is made from the gated clips, the encoder availability and the chosen profile
        // as they stand at the time of the call. A plan made earlier does not follow later changes
        // to them.
        return engines::configure_export_engine_plan(w._engines->plan_context(), w._engines->host().gated_clips(), items,
                                                     w._export_road->current_plan_profile(),
                                                     w._export_road->current_plan_encoder_choice(),
                                                     w._engines->encoder_availability());
    }
    void show_engine_message(int icon, const engines::PlanMessage &message) override {
        w._engines->show_message(engines::MessageIcon(icon), message);
    }
    QString current_profile_key() const override { return w._export_road->current_plan_profile().key; }
    QString restricted_use_detail(const QList<ExportQueueItem> &items) const override {
        // Only the time ranges of the jobs matter here, not their names or states. They are
        // gathered first, so the feature uses are looked up once for the whole batch.
        std::vector<engines::TimeRange> ranges;
        for (const ExportQueueItem &item : items) ranges.emplace_back(item.start_ms, item.end_ms);
        return w._engines->restricted_use_detail(w._engines->restricted_feature_uses(engines::export_ranges(ranges), false));
    }
    QString engine_audit_error() const override { return w._engines->audit_error(); }
    bool recheck_engines_then(std::function<void()> retry) override { return w._engines->recheck_then(std::move(retry)); }

    QList<PreflightIssue> preflight_leading_issues() override {
        QList<PreflightIssue> leading;
        // Missing sources and the clips' offline flags, then a restat of every
        // source: a changed one has its re-probe queued by the restat itself.
        w.media_import->refresh_missing_sources();
        // An empty result means that no source has changed, and the list stays empty. Missing
        // sources are not reported in this list: they travel in the context's missing_sources,
        // which is why they are refreshed before this point.
        if (const auto changed = changed_sources_issue(w.media_import->refresh_project_source_identities())) leading.append(*changed);
        return leading;
    }
    void settle_stand_in_sources() override { w.media_import->settle_stand_in_records(); }
    void settle_content_ends() override { w.media_import->settle_content_end_checks(); }
    QStringList pending_restore_probe_names() const override { return w._pending_restore_probe_source_names(); }

    void fill_preflight_context(PreflightContext &context) override {
        context.ffmpeg_path = w._engines->ffmpeg_path().value_or(QString());
        context.ffprobe_path = w._engines->ffprobe_path().value_or(QString());
        // The path must name a regular file: an empty path or a folder counts as not there.
        context.ffmpeg_exists = !context.ffmpeg_path.isEmpty() && QFileInfo(context.ffmpeg_path).isFile();
        context.ffprobe_exists = !context.ffprobe_path.isEmpty() && QFileInfo(context.ffprobe_path).isFile();
        context.clip_count = w.layers.size();
        const ProjectState &project = w.project_model()->state();
        context.project_duration_ms = project.project_duration_ms;
        context.canvas_width = project.canvas_width;
        context.canvas_height = project.canvas_height;
        // One frame in milliseconds, rounded up, but never below 2. At 30/1 a frame lasts 33.3 and
        // gives 34, at 60000/1001 it lasts 16.7 and gives 17, and at 1000/1 the floor of 2
        // applies. A numerator of zero is raised to 1 so that the division holds.
        context.frame_tolerance_ms = std::max<std::int64_t>(
            2, std::int64_t(std::ceil(1000.0 * double(project.sequence_fps_den) /
                                      double(std::max<qint64>(1, project.sequence_fps_num)))));
        context.missing_sources = w.media_import->references.missing_sources.values();
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            // An entry without a runtime has no state to check and is passed over, although
            // clip_count above still includes it.
            if (!runtime) return;
            const LayerState &state = runtime->state;
            PreflightClip clip;
            // The context keeps the address of the live state and no ownership. It is good only
            // while the clip stays in the layers, so the context must not be kept across edits
            // that remove clips.
            clip.state = &state;
            const QString path = state.path.value_or(QString());
            clip.canonical_path = path.isEmpty() ? QString() : w.media_import->canonical_media_path(path);
            // A clip without a path, whose canonical path is therefore empty, is never counted as
            // forced offline.
            clip.forced_offline = !clip.canonical_path.isEmpty() && w.media_import->references.forced_offline_paths.contains(clip.canonical_path);
            clip.probed = runtime->video_info;
            // The stored state, the clip's own probe result, the canvas and the reference video
            // all go in, so a size can be worked out for a clip that has no probe result yet.
            clip.source_size =
                source_dimensions(state, runtime->video_info, project.canvas_width, project.canvas_height, w.video_info);
            // Two lengths may be known, the one saved in the project and the one probed from the
            // file, and zero means unknown. If both are known the shorter counts, otherwise the
            // known one. Saved 10000 and probed 9000 with a content end of 7000 first makes the
            // probed length 7000, and then the effective length 7000 too.
            const std::int64_t saved = state.source_duration_ms;
            std::int64_t probed = runtime->video_info ? runtime->video_info->duration_ms : 0;
            // A source cut short holds only up to its content end.
            if (runtime->video_info && runtime->video_info->content_end_ms > 0)
                probed = probed > 0 ? std::min(probed, runtime->video_info->content_end_ms) : runtime->video_info->content_end_ms;
            clip.effective_source_duration_ms =
                saved > 0 && probed > 0 ? std::min(saved, probed) : std::max<std::int64_t>(0, std::max(saved, probed));
            clip.timeline_capacity_ms = state.timeline_capacity_ms();
            const TrackState *track = project.tracks.find(state.track_id);
            // A track that cannot be found counts as having its audio on, so the clip's sound is
            // still checked.
            clip.track_audio_enabled = !track || track->audio_enabled;
            // The corner values matter only while perspective is enabled. Leftover bad values on a
            // clip that has it off do not make the clip invalid.
            clip.perspective_quad_valid = !state.perspective_enabled || perspective_values_valid(perspective_values(state));
            context.clips.append(clip);
        });
        // The two functions below are stored in the context and run after this method has
        // returned. They therefore capture the road alone, by value, and nothing local. The road
        // still has to exist when they are called.
        const QPointer<ExportRoadController> road = w._export_road;
        context.range_has_content = [road](std::int64_t start, std::int64_t end) {
            // The item is made only to carry the range to the road's test. It never enters the
            // queue, so its id and empty name have no effect there.
            return road->queue_item_has_content(ExportQueueItem{QStringLiteral("preflight"), start, end, QString()});
        };
        context.selected_encoder = [road](QString *error) -> std::optional<QString> {
            // The road reports a failed choice by throwing, but the preflight expects a value. The
            // message goes into error, which must not be null, and the result is empty. Exceptions
            // other than Error still pass through.
            try {
                return road->current_selected_encoder().encoder;
            } catch (const Error &e) {
                *error = e.message();
                return std::nullopt;
            }
        };
    }

    void commit_pending_inspector_edits() override {
        // Text typed in the inspector but not yet applied would be missing from the export. The
        // typed edits are tested first, so that an untouched page does not cause an edit of the
        // project.
        if (w.inspector_page && w.inspector_page->has_typed_edits()) w.apply_selected_layer_properties();
    }
    void validate_timeline_state() override { w._validate_timeline_state(); }
    bool stop_preview_proxy_work(int wait_ms) override {
        // The export reads the sources alone: a proxy build stops first, or
        // the export does not start.
        return w._preview->cancel_preview_proxy_queue(wait_ms);
    }
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void record_worker_finished(QThread *worker, const QString &result) override {
        w._record_worker_finished(worker, result);
    }

    void suspend_preview_for_export() override { w._preview->suspend_for_export(); }
    void resume_preview_after_export() override {
        // The preview is resumed at once, while the thumbnail work below waits for the event loop,
        // so this method returns before any of it starts.
        w._preview->resume_after_export();
        // Thumbnails held back by the export are asked for again.
        const QPointer<media::MediaImportQueue> queue = w.media_import;
        // The missing thumbnails are queued before the second timer starts a worker, which then
        // has something to pick up. Both calls use the window as context and are dropped if it
        // goes away first; the guarded pointer covers an import queue that is deleted earlier.
        QTimer::singleShot(0, &w, [queue] {
            if (queue) queue->queue_missing_visible_thumbnails();
        });
        QTimer::singleShot(0, &w, [queue] {
            if (queue) queue->start_next_thumbnail_worker();
        });
    }


    int message(int icon, const QString &title, const QString &text, int buttons, int default_button,
                const QString &details) override {
        // The runner's messages take the same way as the road's own, so an answer given there
        // holds for both.
        return w._export_road->message(icon, title, text, buttons, default_button, details);
    }
    int success_dialog_answer(const QString &title, const QString &text, int completed) override {
        return w._export_road->success_dialog_answer(title, text, completed);
    }

    bool open_with_desktop(const QUrl &url) override { return w._open_with_desktop(url); }
    QWidget *dialog_parent() override { return &w; }

private:
    MainWindow &w;
};

// The road's view of the live window.
class WindowExportRoadHost : public ExportRoadHost {
public:
    explicit WindowExportRoadHost(MainWindow &window) : w(window) {}

    bool has_clips() const override { return !w.layers.isEmpty(); }
    std::int64_t position_ms() const override { return w.project_model()->project_position_ms(); }
    void move_playhead(std::int64_t position_ms) override {
        // The playhead is moved first and the position display is refreshed after it, so the
        // display shows the new place.
        w._follow_playhead(position_ms);
        w._update_project_position_ui(false);
    }
    std::int64_t duration_ms() const override { return w.project_model()->state().project_duration_ms; }
    void recalculate_duration() override { w._recalculate_project_duration(); }
    std::int64_t fps_num() const override { return w.project_model()->state().sequence_fps_num; }
    std::int64_t fps_den() const override { return w.project_model()->state().sequence_fps_den; }
    QString timecode_mode() const override { return w.project_model()->state().sequence_timecode_mode; }
    QString sequence_name_stem() const override { return w._sequence_name_stem(); }

    std::vector<const LayerState *> clip_states() const override {
        // The pointers lead into the live runtimes and carry no ownership. They are for use right
        // after the call, before a clip is removed. Entries without a runtime are left out, so the
        // list can be shorter than the layers.
        std::vector<const LayerState *> clips;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime) clips.push_back(&runtime->state);
        });
        return clips;
    }
    std::vector<ExportCheckClip> check_clips() const override {
        std::vector<ExportCheckClip> clips;
        const ProjectState &project = w.project_model()->state();
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!runtime) return;
            // The video facts and the size are copies, but the state is again a pointer to the
            // live clip, with the same short life as in clip_states.
            clips.push_back({&runtime->state, runtime->video_info,
                             source_dimensions(runtime->state, runtime->video_info, project.canvas_width,
                                               project.canvas_height, w.video_info)});
        });
        return clips;
    }
    QHash<QString, const TrackState *> tracks() const override {
        QHash<QString, const TrackState *> tracks;
        // The track has to be bound by reference: the address of a loop copy would be invalid as
        // soon as the loop moved on. The map thus points into the project model and holds only
        // until the tracks change.
        for (const auto &[id, track] : w.project_model()->state().tracks) tracks.insert(id, &track);
        return tracks;
    }
    std::optional<VideoInfo> reference_video() const override { return w.video_info; }
    std::optional<QString> reference_path() const override { return w.input_path; }
    bool reference_offline() const override {
        // Without a reference path or an import queue there is nothing to look up, and the answer
        // is false. The path is made canonical first, because the offline set is searched with
        // canonical paths.
        return w.input_path && w.media_import &&
               w.media_import->references.forced_offline_paths.contains(w.media_import->canonical_media_path(*w.input_path));
    }
    std::int64_t canvas_width() const override { return w.project_model()->state().canvas_width; }
    std::int64_t canvas_height() const override { return w.project_model()->state().canvas_height; }
    QString canvas_color() const override { return w.project_model()->state().canvas_color; }
    // The export dialog's controls hold these values once they exist; until
    // then the applied output settings are the snapshot.
    Json output_settings() const override { return w._output_settings_dict(); }
    QSet<QString> available_encoders() const override { return w._engines->available_encoders(); }
    QStringList pending_probe_names() const override { return w._pending_restore_probe_source_names(); }
    SourceReadiness check_source_readiness() override {
        SourceReadiness sources;
        // Both refreshes run before the missing set is read, so the result describes the files as
        // they are now and not as they were at the last look.
        sources.changed_paths = w.media_import->refresh_project_source_identities();
        w.media_import->refresh_missing_sources();
        for (const QString &path : w.media_import->references.missing_sources.values()) sources.missing_paths << path;
        return sources;
    }

    // This hands out the model's own list, unlike the runner host's export_queue, which copies it.
    // A caller that needs the old jobs after set_export_queue has to copy them first.
    const QList<ExportQueueItem> &export_queue() const override { return w.project_model()->state().export_queue; }
    // The queue is part of the edit whose step the road commits itself, so
    // the model's edit records none; no clip is compared.
    void set_export_queue(const QList<ExportQueueItem> &queue) override {
        // The edit below takes the address of this list; being static, it stays valid however long
        // the address is held.
        static const QStringList no_clips;
        // The queue and the keep ranges change within one edit, so no reader finds new jobs beside
        // old ranges. The label is empty because the caller records the step. The lambda holds the
        // queue by reference, so it has to run before this method returns.
        w._apply_project_edit(
            QString(),
            [&queue](ProjectState &state) -> std::optional<QString> {
                state.export_queue = queue;
                sync_keep_ranges_from_queue(state);
                return std::nullopt;
            },
            &no_clips, caller_records_step);
    }
    void sync_keep_ranges() override { w._sync_keep_ranges_from_queue(); }
    void commit_history(const QString &label) override { w._commit_history(label); }
    void show_marks(const std::optional<qint64> &in_ms, const std::optional<qint64> &out_ms) override {
        // The same null test as elsewhere: without a timeline widget the marks simply are not
        // drawn.
        if (auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data())) widget->set_marks(in_ms, out_ms);
    }

    engines::EncoderAvailability encoder_availability() const override { return w._engines->encoder_availability(); }
    // Tests that ran out of time count as pending: a profile that waits for
    // one keeps its row selected.
    bool engine_audit_pending() const override { return w._engines->audit_pending() || w._engines->recheck_pending(); }

    QString remembered_output_directory() const override { return w._remembered_output_directory(); }
    QString default_output_directory() const override { return w._default_output_directory(); }
    void remember_output_directory(const QString &folder) override { w._remember_output_directory(folder); }
    std::optional<QString> existing_directory(const QString &text) const override {
        // The full qualification is needed. This method has the same name as the free function,
        // and an unqualified call would find the method itself and recurse without end.
        return ::velmora::existing_directory(text);
    }
    QString expanded_path(const QString &text) const override { return expand_user_path(text); }

    void set_toolbar_export_enabled(bool enabled) override {
        // The header button carries the style sheet's object name
        // ("primaryButton"), shared with other buttons: it is reached through
        // the layout that made it, never looked up by name.
        if (w.layout_view && w.layout_view->toolbar_export_button) w.layout_view->toolbar_export_button->setEnabled(enabled);
    }
    QWidget *dialog_parent() override { return &w; }

private:
    MainWindow &w;
};

}  // namespace

void MainWindow::_create_export_runner(const QString &export_log_path) {
    // Both hosts pass to the controller, which has the window as its parent. The runner host reads
    // _export_road, and that is set only after the constructor returns, so the constructor must
    // not call into those methods. _host_services has to exist before this, and the forwarders
    // below may run only after it.
    _export_road = new ExportRoadController(std::make_unique<WindowExportRoadHost>(*this),
                                            std::make_unique<MainWindowExportHost>(*this), *_host_services, export_log_path,
                                            this);
}

// ---- Forwarders of the window's builder and other window code --------------------------

void MainWindow::_build_export_dialog() {
    // The dialog has to be built before the user presets can be connected to it, so the order of
    // these two calls is fixed.
    ExportSettingsDialog *dialog = _export_road->build_settings_dialog(this);
    export_user_presets().connect_dialog(dialog);
}
// The page goes into the right-hand tabs, so the window layout must have been built by then.
void MainWindow::_build_queue_tab() { _export_road->build_queue_page(layout_view->right_tabs); }
void MainWindow::_refresh_range_table() { _export_road->refresh_queue(); }
void MainWindow::_refresh_export_ui_summary() { _export_road->refresh_summary(); }
void MainWindow::_set_export_enabled(bool enabled) { _export_road->set_export_enabled(enabled); }
void MainWindow::_apply_preset() { _export_road->apply_preset(); }

}  // namespace velmora
