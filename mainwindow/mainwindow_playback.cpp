// Preview playback on the main window.  The controller
// (playback/preview_controller.h) owns the transport, seeks, the activity
// index, the players and their suspension during an export; this file
// gives it a host over the live window (the canvas's export freeze too),
// keeps the forwarders other window code calls (menus and shortcuts call
// the controller), and carries the transport widgets: the rate label, the
// play button, the slider and the time field.
#include "mainwindow/app.h"

#include "canvas/canvas_view.h"
#include "core/errors.h"
#include "i18n/localization.h"
#include "playback/preview_controller.h"
#include "playback/transport.h"
#include "runtime/perceived_metrics.h"
#include "shell/widget_kit.h"
#include "timeline/timeline_widget.h"

#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>

namespace velmora {

namespace {

// The preview's view of the live window.
class MainWindowPreviewHost : public PreviewHost {
public:
    // Keeps a reference to the window, so the host must not be used after the window is gone.
    // Members are read anew on each call, which is why many methods check again whether a part of
    // the window exists.
    explicit MainWindowPreviewHost(MainWindow &window) : w(window) {}

    LayerRuntimeMap &layers() override { return w.layers; }
    const TrackState *track(const QString &track_id) const override {
        return w.project_model()->stored_state().tracks.find(track_id);
    }
    qint64 duration_ms() const override { return w.project_model()->stored_state().project_duration_ms; }
    qint64 position_ms() const override { return w.project_model()->project_position_ms(); }
    // Moves the playhead through the window's _follow_playhead, whereas position_ms reads the
    // model directly.
    void set_position_ms(qint64 position_ms) override { w._follow_playhead(position_ms); }
    // The rate is passed as two integers, so a rate such as 30000/1001 stays exact instead of
    // being rounded to 29.97.
    qint64 fps_numerator() const override { return w.project_model()->state().sequence_fps_num; }
    qint64 fps_denominator() const override { return w.project_model()->state().sequence_fps_den; }
    // Builds a new list from the model's ranges, so the caller's result does not change when the
    // model does.
    QList<std::pair<qint64, qint64>> keep_ranges() const override {
        const auto &ranges = w.project_model()->state().keep_ranges;
        return QList<std::pair<qint64, qint64>>(ranges.begin(), ranges.end());
    }

    // Any one of the three counts as busy: a history step, a snapshot being restored or a bulk
    // restore.
    bool project_restore_busy() const override {
        return w._document_history_busy() || w._document->restoring_snapshot() || w._bulk_restore_in_progress;
    }
    bool source_reload_pending(const LayerRuntime &runtime) override {
        return w._runtime_source_refresh_pending(runtime);
    }
    bool source_path_is_file(const QString &path) const override { return media::source_path_is_file(path); }
    bool media_import_running() const override { return w._media_import_busy(); }
    bool playback_blocked_by_changed_sources() override { return w.media_import->playback_blocked_by_changed_sources(); }

    void update_position_ui(bool preserve_timeline_view) override {
        w._update_project_position_ui(preserve_timeline_view);
    }
    void update_transport_ui() override { w._update_transport_rate_ui(); }
    // The button shows an icon only, hence the cleared text. The icon stands for what a press will
    // do: pause while playing, play while paused.
    void show_playing_state(bool playing) override {
        if (!w.transport_bar->play_button) return;
        w.transport_bar->play_button->setText(QString());
        w.transport_bar->play_button->setIcon(playing ? w.transport_bar->pause_icon : w.transport_bar->play_icon);
    }
    // The perceived metrics learn whether playback runs.
    void playback_active_changed(bool active) override {
        // Comes before the check for the import queue, so the metrics learn of the change even
        // when there is no queue and the rest is skipped.
        if (w._diagnostics) w._diagnostics->metrics().set_playback_active(active);
        // Thumbnails never decode beside playback: starting cancels the
        // running job (it runs again first); pausing binds the stills under
        // the playhead and asks for the missing ones.
        if (!w.media_import) return;
        if (active) {
            w.media_import->suspend_thumbnails_for_playback();
            return;
        }
        w.media_import->refresh_visible_thumbnail_bindings();
        w.media_import->queue_missing_visible_thumbnails();
        const QPointer<media::MediaImportQueue> queue = w.media_import;
        // The start waits for the next turn of the event loop. The window as context drops the
        // call if it is destroyed first, and the QPointer turns null if only the queue is gone, so
        // the lambda never reaches a deleted object.
        QTimer::singleShot(0, &w, [queue] {
            if (queue) queue->start_next_thumbnail_worker();
        });
    }
    // The stills are bound anew on each change of the active clips, but missing ones are requested
    // only while paused. Requesting them during playback would bring back the decoding that
    // playback_active_changed suspends.
    void active_clips_changed() override {
        if (!w.media_import) return;
        w.media_import->refresh_visible_thumbnail_bindings();
        if (!w._preview->playing()) w.media_import->queue_missing_visible_thumbnails();
    }
    void materialize_canvas_items(const QSet<QString> &active_ids) override {
        w._refresh_canvas_materialization(active_ids);
    }
    bool materialize_canvas_item(LayerRuntime &runtime) override { return w._materialize_canvas_item(runtime); }
    // Eager items stay for the whole project.
    void release_canvas_item(LayerRuntime &runtime) override {
        if (w._canvas_items->lazy_items()) w._release_canvas_item(runtime);
    }
    void set_canvas_playback_active(bool active) override {
        if (canvas::CanvasInterface *quick = w._canvas()) quick->set_playback_active(active);
    }
    // A canvas off the screen (the start page covers it while no clip
    // exists) presents no frames: the presentation fences then wait as for a
    // canvas without presentation signals instead of running to their bound.
    std::optional<qint64> presentation_serial() const override {
        canvas::CanvasInterface *canvas = w._canvas();
        // isVisible() is also false when a parent widget is hidden, so a canvas on a page that is
        // not showing is covered by this check.
        if (!canvas || !w.canvas_view || !w.canvas_view->isVisible()) return std::nullopt;
        return canvas->presentation_serial();
    }
    void request_presentation_update() override {
        if (canvas::CanvasInterface *quick = w._canvas()) quick->request_presentation_update();
    }
    QObject *player_parent() override { return &w; }
    // The method is found by name through the meta object, so the canvas view can be of a type
    // that lacks it; then nothing happens. The direct connection runs the freeze before this
    // returns, so the export does not go on with a live canvas. Renaming the method or changing
    // its signature would switch the freeze off without a compile error.
    void freeze_canvas_for_export() override {
        if (w.canvas_view && w.canvas_view->metaObject()->indexOfMethod("freeze_for_export()") >= 0)
            QMetaObject::invokeMethod(w.canvas_view, "freeze_for_export", Qt::DirectConnection);
    }
    // Counterpart of the freeze, with the same lookup by name. Both names have to stay in step
    // with the canvas view, or a frozen canvas would not be released.
    void clear_canvas_export_freeze() override {
        if (w.canvas_view && w.canvas_view->metaObject()->indexOfMethod("clear_export_freeze()") >= 0)
            QMetaObject::invokeMethod(w.canvas_view, "clear_export_freeze", Qt::DirectConnection);
    }

    bool performance_monitor_enabled() const override { return w._diagnostics && w._diagnostics->enabled(); }
    QString runtime_statistics_text() const override { return w._performance_runtime_text(false); }
    QVariantMap canvas_sync_stats() const override {
        // The sync statistics belong to the concrete CanvasView, not to the interface the other
        // methods use. Without such a view the result is an empty map.
        const canvas::CanvasView *quick = w._quick_canvas();
        return quick ? quick->qml_sync_stats() : QVariantMap();
    }
    void reset_canvas_sync_stats() override {
        if (canvas::CanvasView *quick = w._quick_canvas()) quick->reset_qml_sync_stats();
    }
    void record_operation_metric(const QString &category, double started_at, const QString &detail,
                                 double threshold_ms) override {
        w._record_operation_metric(category, started_at, detail, threshold_ms);
    }
    void record_playback_tick(double elapsed_ms) override { w._diagnostics->record_playback_tick(elapsed_ms); }
    void record_preview_seek(double elapsed_ms) override { w._diagnostics->record_preview_seek(elapsed_ms); }
    void record_hard_seek(const QString &reason, double drift_ms, const QString &layer_id, double target_ms,
                          double current_ms, bool is_master, double call_ms) override {
        w._diagnostics->metrics().record_hard_seek(reason, drift_ms, layer_id, target_ms, current_ms, is_master,
                                                   call_ms);
    }
    void record_seek_recovery(const QString &reason, const QString &layer_id, double latency_ms, qint64 target_ms,
                              qint64 position_ms) override {
        w._diagnostics->metrics().record_seek_recovery(reason, layer_id, latency_ms, target_ms, position_ms);
    }
    // Takes a clip's item off the canvas and clears the records kept under its id. The result is
    // true in every case, even when there was no canvas or the id is in use again.
    bool remove_canvas_item(LayerRuntime &runtime) override {
        // Has to come before the reset: the canvas needs the pointer to find the item, and after
        // the reset get() would return null.
        if (canvas::CanvasInterface *quick = w._canvas()) quick->remove_layer_item(runtime.item.get());
        runtime.item.reset();
        // The id may belong to a clip an undo brought back meanwhile.
        const QString &id = runtime.state.layer_id;
        // The records are dropped only if no layer carries the id now. If clip A was deleted and
        // an undo restored it before this ran, its new item keeps its canvas entry and its
        // thumbnail binding.
        if (!w.layers.find(id)) {
            w._canvas_items->forget(id);
            if (w.media_import) w.media_import->thumbnails.bound_layer_ids.remove(id);
        }
        return true;
    }
    std::optional<AudioPeaks> waveform_for_layer(const QString &layer_id) const override {
        // A missing import queue and a layer without a waveform give the same answer, nullopt, so
        // callers need only one check.
        const auto *peaks = w.media_import ? w.media_import->layer_waveform(layer_id) : nullptr;
        if (!peaks) return std::nullopt;
        return AudioPeaks{peaks->peaks, peaks->points_per_second};
    }
    QString canonical_media_path(const QString &path) const override { return w.media_import->canonical_media_path(path); }
    QString effective_audio_sync_accuracy() const override { return w._effective_preview_audio_sync_accuracy(); }
    // Readies the still at a clip's in-point, using only what the thumbnail cache already holds.
    // Nothing is decoded or requested here: on a miss the clip is left without a bound still. A
    // clip without an item or a path is skipped.
    void prepare_cut_bridge_thumbnail(LayerRuntime &runtime) override {
        if (!w.media_import || !runtime.item || !runtime.state.path) return;
        const QString &id = runtime.state.layer_id;
        // The key combines path, time and deinterlace mode, so a change to any of them asks for
        // another still. The time is the in-point in seconds, but at least 0.1: an in-point of
        // 2500 ms gives 2.5, while 0 ms and 50 ms both give 0.1.
        const QString key = w.media_import->thumbnail_request_key(
            *runtime.state.path, std::max(0.1, double(runtime.state.source_in_ms) / 1000.0),
            runtime.state.deinterlace_mode);
        // A still bound under another key shows a different moment or mode. It is unbound before
        // the lookup, so the old picture cannot remain.
        if (runtime.thumbnail_cache_key != key) {
            runtime.thumbnail_cache_key.reset();
            w.media_import->clear_thumbnail_binding(id);
        }
        const std::optional<QString> cached = w.media_import->touch_thumbnail_cache(key);
        if (!cached) {
            runtime.thumbnail_cache_key.reset();
            w.media_import->clear_thumbnail_binding(id);
            return;
        }
        w.media_import->apply_thumbnail_cache(id, key, *cached, true);
    }

    // Background preview assets: proxies and paused stills.
    std::optional<QString> ffmpeg_path() const override { return w._engines ? w._engines->ffmpeg_path() : std::nullopt; }
    std::optional<QString> ffprobe_path() const override {
        return w._engines ? w._engines->ffprobe_path() : std::nullopt;
    }
    // The audited encoders, and the standard engine's own H.264 encoder
    // when its audit lists it (the proxies' encoder on this platform).
    QSet<QString> available_encoders() const override {
        if (!w._engines) return {};
        // A local copy, so the encoder added below does not enter the engines' own set.
        QSet<QString> encoders = w._engines->available_encoders();
        const auto &audit = w._engines->audit();
        // Each part is tested before the next one uses it, since the audit and its engine entry
        // may both be absent. The encoder is added only when that engine is available and lists
        // it; if it is already in the set, the insert changes nothing.
        if (audit && audit->lgpl && audit->lgpl->available && audit->lgpl->listed_encoders.count(QStringLiteral("libx264")))
            encoders.insert(QStringLiteral("libx264"));
        return encoders;
    }
    // An open save dialog counts as saving, even though no writing has begun.
    bool save_busy() const override {
        return w._document && (w._document->save_in_progress() || w._document->save_dialog_active());
    }
    bool encoder_audit_busy() const override {
        return w._engines && (w._engines->hardware_audit_pending() || w._engines->hardware_audit_worker());
    }
    // Waiting probes count as well as a running one. Between two probes there may be no worker,
    // but a queue with entries still reports busy.
    bool restore_probes_busy() const override {
        return w.media_import && (w.media_import->restore_probes.worker || !w.media_import->restore_probes.queue.isEmpty());
    }
    bool thumbnail_worker_running() const override {
        if (!w.media_import) return false;
        const auto &workers = w.media_import->thumbnails.workers;
        // The entries are QPointers, so one whose thread object has been deleted is null and does
        // not count. A list holding only such entries reports no running worker.
        return std::any_of(workers.begin(), workers.end(), [](const QPointer<QThread> &t) { return !t.isNull(); });
    }
    // Deferred like the start after a pause, so the caller finishes its own step before a worker
    // can begin.
    void start_next_thumbnail_worker_later() override {
        const QPointer<media::MediaImportQueue> queue = w.media_import;
        QTimer::singleShot(0, &w, [queue] {
            if (queue) queue->start_next_thumbnail_worker();
        });
    }
    std::pair<qint64, qint64> canvas_size() const override {
        const ProjectState &state = w.project_model()->state();
        return {state.canvas_width, state.canvas_height};
    }
    std::tuple<QString, std::int64_t, std::int64_t> media_identity(const QString &path) override {
        // Without an import queue the base class answers, so the caller gets an identity either
        // way.
        if (w.media_import) return w.media_import->media_identity(path);
        return PreviewHost::media_identity(path);
    }
    bool paused_still_box_checked() const override {
        // A missing box counts as checked, so the paused still stays on unless a box exists and
        // has been cleared.
        return !w.transport_bar || !w.transport_bar->paused_still_checkbox ||
               w.transport_bar->paused_still_checkbox->isChecked();
    }
    void uncheck_paused_still_box() override {
        if (!w.transport_bar || !w.transport_bar->paused_still_checkbox) return;
        // Holds back the box's signals until the function ends. Otherwise this change would run
        // the connected handlers as if the user had cleared the box.
        const QSignalBlocker blocker(w.transport_bar->paused_still_checkbox);
        w.transport_bar->paused_still_checkbox->setChecked(false);
    }
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void record_worker_finished(QThread *worker) override { w._record_worker_finished(worker); }
    void schedule_memory_cleanup(const QString &reason) override { w._schedule_memory_cleanup(reason); }
    QString preview_quality_text() const override {
        return w.transport_bar && w.transport_bar->preview_quality_combo
                   ? w.transport_bar->preview_quality_combo->currentText()
                   : QString();
    }
    void set_expected_frame_rate(double fps) override {
        if (w._diagnostics) w._diagnostics->metrics().set_expected_frame_rate(fps);
    }
    // Returns 0.0 while no video info is present, so callers must handle zero before dividing by
    // the rate.
    double reference_frame_rate() const override { return w.video_info ? w.video_info->fps : 0.0; }
    QString user_cache_root() const override {
        return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    }
    QString application_root() const override { return w._application_root; }
    void note_heartbeat() override {
        if (w._diagnostics) w._diagnostics->set_heartbeat_last(w._now());
    }

private:
    MainWindow &w;
};

}  // namespace

// ---------------------------------------------------------------------------
// Wiring

void MainWindow::_create_preview() {
    // The controller takes ownership of the host, and the host refers back to this window. Both
    // therefore depend on the window being alive. The forwarders below use _preview without a
    // check, so this has to run before any of them.
    _preview = new PreviewController(std::make_unique<MainWindowPreviewHost>(*this), *_host_services, this);
    _preview->read_asset_switches();
}

void MainWindow::_pause_playback_for_document() { _pause_project_playback(); }

// ---------------------------------------------------------------------------
// Forwarders called by other window code (menus and shortcuts call the
// controller itself)

void MainWindow::_pause_project_playback() { _preview->pause_project_playback(); }
void MainWindow::_set_project_position(qint64 position_ms, bool force_players, bool preserve_timeline_view) {
    _preview->set_project_position(position_ms, force_players, preserve_timeline_view);
}
void MainWindow::seek_to_position(qint64 position_ms) { _preview->seek_to_position(position_ms); }
void MainWindow::_sync_overlay_players(qint64 position_ms, bool force_state,
                                       const std::optional<QString> &preferred_pending_id) {
    _preview->sync_overlay_players(position_ms, force_state, preferred_pending_id);
}

// ---------------------------------------------------------------------------
// Transport widgets

void MainWindow::_update_transport_rate_ui() {
    transport_bar->show_rate(_preview->transport_playback_rate(), _preview->playing());
}

// ---------------------------------------------------------------------------
// Playhead widgets and the time field

void MainWindow::_update_project_position_ui(bool preserve_timeline_view) {
    // The slider's range and the total follow the model (TransportBar).
    transport_bar->show_position(_project_model->project_position_ms(), _format_project_time(_project_model->project_position_ms()));
    // The flag is inverted on the way: preserving the view means passing false to the timeline
    // widget. Any other widget type is skipped.
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data()))
        widget->set_position(_project_model->project_position_ms(), !preserve_timeline_view);
    _refresh_layer_add_context();
}

// Pauses as soon as the user types, because otherwise the playhead would run on while a time is
// being entered. The text itself is not read until jump_to_time.
void MainWindow::_on_current_time_text_edited(const QString &) {
    if (_preview->playing()) _pause_project_playback();
}

// Puts the model's position back into the time field, but only if an edit is pending there.
void MainWindow::_restore_uncommitted_current_time() {
    if (transport_bar->time_edit_pending()) transport_bar->show_committed_time(_format_project_time(_project_model->project_position_ms()));
}

// Applies the typed time in stages: without a video the field is simply restored, unreadable or
// too large input is refused with a warning, and only a time that passes both checks reaches the
// seek.
void MainWindow::jump_to_time() {
    if (!transport_bar->current_time_edit) return;
    if (!video_info) {
        _restore_uncommitted_current_time();
        return;
    }
    // Shared by both refusals: after the warning the field returns to the model's position, so the
    // rejected text does not stay. The playhead is not moved.
    const auto refuse = [&](const QString &message) {
        ui::QMessageBox::warning(this, QStringLiteral("時刻入力エラー"), message);
        transport_bar->show_committed_time(_format_project_time(_project_model->project_position_ms()), true);
    };
    qint64 time = 0;
    try {
        // Signals bad input by throwing, so no special return value has to be checked. Only Error
        // is treated as bad input; another exception type would pass through.
        time = _parse_project_time(transport_bar->current_time_edit->text());
    } catch (const Error &error) {
        refuse(QString::fromUtf8(error.what()));
        return;
    }
    // The end itself is allowed: with a duration of 10000 ms, 10000 is accepted and 10001 is
    // refused.
    if (time > _project_model->state().project_duration_ms) {
        refuse(velmora::tr_format_values(QStringLiteral("タイムラインの長さを超えています。\n{0}"),
                         {_format_project_time(_project_model->state().project_duration_ms)}));
        return;
    }
    seek_to_position(time);
    // Shows the position the model holds after the seek, not the typed text, so the field agrees
    // with the playhead even if the two differ.
    transport_bar->show_committed_time(_format_project_time(_project_model->project_position_ms()), true);
}

void MainWindow::_on_player_error(const QString &error_text) {
    // Reported in the status bar, so an error during playback does not interrupt the user with a
    // dialog. An empty text leaves the current message as it is.
    if (!error_text.isEmpty()) statusBar()->showMessage(velmora::tr_format_values(QStringLiteral("プレビュー再生エラー: {0}"), {error_text}));
}

}  // namespace velmora
