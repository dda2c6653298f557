// Edit history on the main window.  The controller (history_controller.h)
// owns the stacks and the staged undo/redo; this file gives it a host over
// the live window and hands the result of the two restore roads (patch and
// full rebuild, computed on a plain ProjectState) to the project model, whose
// announcement carries it onto the runtimes, members and views
// (mainwindow_project.cpp).
#include "mainwindow/app.h"

#include "canvas/canvas_interface.h"
#include "canvas/canvas_view.h"

#include "i18n/localization.h"
#include "history/patch_restore.h"
#include "history/scoped_flag.h"
#include "core/errors.h"
#include "history/snapshot_restore.h"
#include "export/export_road_controller.h"
#include "timeline/layer_table_controller.h"
#include "timeline/track_editing.h"
#include "media/source_identity.h"
#include "project/project_state.h"

#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>

namespace velmora {

namespace {

// The restore roads ask their sources through this: disk and saved clip as
// by default, and the runtimes they make are the window's, kept aside until
// the road has finished without error.
class WindowRestoreSources : public RestoreSourceServices {
public:
    explicit WindowRestoreSources(MainWindow &window) : window_(window) {}

    QHash<QString, std::shared_ptr<LayerRuntime>> made;

    // A live clip's probed duration vouches for its source; a clip that is
    // offline, or holds only the stand-in made from its saved fields, does
    // not.
    std::optional<std::int64_t> live_probe_duration_ms(const QString &layer_id) override {
        const std::shared_ptr<LayerRuntime> runtime = window_.layers.value(layer_id);
        if (!runtime || runtime->offline || !runtime->video_info || runtime->video_info->stand_in) return std::nullopt;
        if (runtime->video_info->duration_ms <= 0) return std::nullopt;
        return runtime->video_info->duration_ms;
    }
    // A source whose re-probe is still pending has no trusted duration yet.
    bool restore_probe_enqueued(const SourceKey &key) override {
        return window_.media_import && window_.media_import->restore_probe_pending(key.first, key.second);
    }
    // Metadata at once: the probe cache, else the saved clip's placeholder
    // while a background probe of the source is queued.
    RestoreMediaInfo _media_info_for_restore_with_authority(const LayerState &state, const QString &kind,
                                                            bool allow_full_source_duration_migration) override {
        const media::MediaImportQueue::RestoreMetadata found =
            window_.media_import->media_info_for_restore(state, kind, allow_full_source_duration_migration);
        return {found.info, found.authoritative};
    }
    VideoInfo _media_info_for_restore(const LayerState &state, const QString &kind) override {
        return window_.media_import->media_info_for_restore(state, kind).info;
    }
    bool source_changed(const SourceKey &key) override {
        const QString text = media::changed_key_text({key.first, key.second});
        return window_.media_import->changed_sources().contains(text) ||
               window_.media_import->references.manual_relink_changed_sources.contains(text);
    }
    QString _canonical_media_path(const QString &path) override { return window_.media_import->canonical_media_path(path); }

    std::optional<LayerState> _create_runtime_from_state(LayerState state,
                                                         const std::optional<VideoInfo> &info_override,
                                                         bool materialize_item,
                                                         std::optional<bool> source_exists_override) override {
        std::optional<LayerState> normalized = RestoreSourceServices::_create_runtime_from_state(
            std::move(state), info_override, materialize_item, source_exists_override);
        if (!normalized) return std::nullopt;
        std::shared_ptr<LayerRuntime> runtime = window_._create_runtime_from_state(
            std::move(*normalized), info_override, materialize_item, source_exists_override);
        if (!runtime) return std::nullopt;
        made.insert(runtime->state.layer_id, runtime);
        return runtime->state;
    }

private:
    MainWindow &window_;
};

// The history's view of the live window.
class MainWindowHistoryHost : public HistoryHost {
public:
    explicit MainWindowHistoryHost(MainWindow &window) : w(window) {}

    EditableSnapshot capture_snapshot() override { return w._editable_snapshot(); }
    // The model's state as an immutable shared value: the model copies
    // before it changes a state still held, so the worker reads the project
    // exactly as it stood at the call.
    DeferredSnapshot capture_snapshot_later() override {
        return w.project_model() ? deferred_editable_snapshot(w.project_model()->shared_state()) : DeferredSnapshot();
    }
    // The clips as the model holds them (a media clip without a source has
    // a record but no runtime): a step reads no record from the runtimes.
    std::set<std::string> live_layer_ids() const override { return w._project_state().layers.key_set(); }
    std::set<std::string> live_track_ids() const override {
        std::set<std::string> ids;
        for (const QString &id : w.project_model()->state().tracks.keys()) ids.insert(id.toStdString());
        return ids;
    }
    std::size_t live_layer_count() const override { return std::size_t(w._project_state().layers.size()); }
    bool has_layer(const QString &id) const override { return w._project_state().layers.contains(id); }
    std::vector<std::pair<std::string, Json>> layer_json(const QStringList &ids) const override {
        return layer_json_for_ids(w._project_state(), ids);
    }
    std::optional<QString> selected_layer_id() const override { return w.project_model()->selected_layer_id(); }
    QStringList selected_layer_ids() const override { return QStringList(w.project_model()->selected_layer_ids()); }
    std::int64_t project_duration_ms() const override { return w.project_model()->state().project_duration_ms; }

    bool restoring_snapshot() const override { return w._document->restoring_snapshot(); }
    bool bulk_restore_in_progress() const override { return w._bulk_restore_in_progress; }
    bool autosave_loading_project() const override { return w._document->loading_project(); }
    bool players_still_releasing() const override {
        return w._preview->players_still_releasing();
    }

    void pause_playback() override {
        // The transport's own pause: the clock, the players and their sound
        // stop, and the play button shows it.
        if (w._preview->playing()) w._preview->pause_project_playback();
    }
    void cancel_background_work_for_full_restore() override {
        // The waveform queue is emptied so that no job of a clip about to be
        // rebuilt starts, and a running decode delivers nothing; thumbnail
        // jobs go too (a late image is dropped).  Shown stills are hidden
        // (their files stay cached), and a running proxy build is told to
        // stop without waiting for it: the rebuild queues proxies anew.
        w._preview->cancel_paused_still_requests(true);
        w.media_import->cancel_thumbnail_requests();
        w.media_import->cancel_waveform_requests();
        w._preview->cancel_preview_proxy_queue(0);
    }
    // Each paragraph of the failure box is translated on its own.
    void show_critical(const QString &title, const QString &text) override {
        QStringList paragraphs = text.split(QStringLiteral("\n\n"));
        for (QString &paragraph : paragraphs) paragraph = translate_text(paragraph);
        ui::QMessageBox::critical(&w, title, paragraphs.join(QStringLiteral("\n\n")));
    }
    void open_restore_dialog(const QString &title, const QString &text) override {
        if (w._history_progress) w._history_progress->deleteLater();
        auto *dialog = new ui::QProgressDialog(&w);
        dialog->setWindowTitle(title);
        dialog->setLabelText(text);
        dialog->setCancelButton(nullptr);
        dialog->setRange(0, 0);
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        dialog->setMinimumWidth(420);
        dialog->show();
        w._history_progress = dialog;
    }
    void set_restore_dialog_text(const QString &text) override {
        if (w._history_progress) w._history_progress->setLabelText(text);
    }
    void close_restore_dialog() override {
        if (!w._history_progress) return;
        ui::QProgressDialog *dialog = w._history_progress;
        w._history_progress = nullptr;
        dialog->close();
        dialog->deleteLater();
    }
    bool restore_dialog_open() const override { return !w._history_progress.isNull(); }
    void set_wait_cursor() override { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    void restore_cursor() override {
        if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    void process_events_once() override { QCoreApplication::processEvents(); }
    void schedule_player_sync_retry() override { w._preview->schedule_pending_preview_sync_retry(); }

    bool restore_history_patch(const HistoryPatch &patch) override { return w._restore_history_patch(patch); }
    bool restore_snapshot(const EditableSnapshot &snapshot, bool allow_full_source_duration_migration) override {
        return w._restore_snapshot(snapshot, {}, allow_full_source_duration_migration);
    }

    void mark_history_moved(bool at_saved_state) override { w.document()->mark_history_moved(at_saved_state); }
    void record_operation_metric(const QString &category, const QElapsedTimer &started, const QString &detail,
                                 int threshold_ms) override {
        const double started_at = w._now() - double(started.nsecsElapsed()) / 1e9;
        w._record_operation_metric(category, started_at, detail, double(threshold_ms));
    }
    void update_history_actions(bool undo_enabled, const QString &undo_text, bool redo_enabled,
                                const QString &redo_text) override {
        if (w.undo_action) {
            w.undo_action->setText(undo_text);
            w.undo_action->setEnabled(undo_enabled);
        }
        if (w.redo_action) {
            w.redo_action->setText(redo_text);
            w.redo_action->setEnabled(redo_enabled);
        }
    }

private:
    MainWindow &w;
};

}  // namespace

// ------------------------------------------------------------ construction

void MainWindow::_create_edit_history() {
    // The model first: the history's host reads the project through it.
    _create_project_model();
    // Reads NOVUE_DISABLE_DIFF_UNDO once, now.
    _history = new EditHistoryController(std::make_unique<MainWindowHistoryHost>(*this), *_host_services, this);
    // Edits whose callers give no recorder become the history's default step.
    _project_model->set_commit_host(_history);
    connect(_history, &QObject::destroyed, _project_model,
            [model = _project_model.data()] { model->set_commit_host(nullptr); });
    // Where the history stands when the project is marked saved is the
    // place undo and redo make it saved again.
    connect(_document, &DocumentController::saved_state_marked, _history, &EditHistoryController::note_saved_state);

    // The menus add these actions and the signal wiring connects them; the
    // window carries them so that the shortcuts work from the start.
    undo_action = new ui::QAction(QStringLiteral("元に戻す"), this);
    undo_action->setShortcut(QKeySequence::Undo);
    undo_action->setShortcutContext(Qt::WindowShortcut);
    addAction(undo_action);
    redo_action = new ui::QAction(QStringLiteral("やり直す"), this);
    redo_action->setShortcut(QKeySequence::Redo);
    redo_action->setShortcutContext(Qt::WindowShortcut);
    addAction(redo_action);
    _history->_update_history_actions();
}

// ------------------------------------------------------------ live state

EditableSnapshot MainWindow::_editable_snapshot() const {
    // The model's project: only its follower writes the runtimes' records,
    // so nothing is read back from them.
    return editable_snapshot(_project_model ? _project_model->state() : ProjectState());
}

void MainWindow::_apply_project_state(ProjectState state,
                                      const QHash<QString, std::shared_ptr<LayerRuntime>> &made,
                                      const QStringList *changed_ids, const QString &metric_prefix,
                                      bool full_views) {
    if (!_project_model) _create_project_model();
    // The model announces the state; _on_project_changed carries it to the
    // runtimes (taking those made for the restore as they are) and the views.
    for (auto it = made.constBegin(); it != made.constEnd(); ++it) {
        if (!it.value()) continue;
        it.value()->made_for_restore = true;
        layers.insert(it.key(), it.value());
    }
    RestoreOptions options;
    options.whole_state = !changed_ids;
    options.rebuild_views = full_views;
    _project_model->restore(std::move(state), changed_ids, metric_prefix, options);
}

// ------------------------------------------------------------ controller

bool MainWindow::_edit_operation_blocked(bool show_status) {
    if (!_history) return _shutting_down();
    return _history->_edit_operation_blocked(show_status);
}

void MainWindow::_reset_history() {
    if (!_history) return;
    _history->_reset_history();
    // New resets after it marked the project saved: the empty history is
    // that saved state.
    if (_document && !_document->manual_save_dirty()) _history->note_saved_state();
}

void MainWindow::_commit_history(const QString &label) {
    if (_history) _history->_commit_history(label);
}

void MainWindow::_commit_history_for_layer_ids(const QString &label, const QStringList &layer_ids) {
    if (_history) _history->_commit_history_for_layer_ids(label, layer_ids);
}

SnapshotPtr MainWindow::_structural_history_base_for_live_graph() {
    return _history ? _history->_structural_history_base_for_live_graph() : make_snapshot(_editable_snapshot());
}

void MainWindow::_commit_targeted_structural_layer_history(const QString &label, const SnapshotPtr &base,
                                                           const QStringList &changed_ids,
                                                           const QStringList &added_ids) {
    if (_history) _history->_commit_targeted_structural_layer_history(label, base, changed_ids, added_ids);
}

void MainWindow::_commit_history_from_snapshots(const QString &label, const SnapshotPtr &before, SnapshotPtr after,
                                                const SnapshotCommitOptions &options) {
    if (_history) _history->_commit_history_from_snapshots(label, before, std::move(after), options);
}


// ------------------------------------------------------------ restore roads


bool MainWindow::_restore_history_patch(const HistoryPatch &patch) {
    if (!video_info) return false;
    double started = _now();
    ProjectState live = _project_state();
    WindowRestoreSources sources(*this);
    // Validation changes nothing; a refusal leaves through here untouched.
    const PatchRestorePlan plan = validate_history_patch(live, patch, sources);
    _record_operation_metric(QStringLiteral("history-patch-validate"), started, plan.validate_detail, 4.0);

    const bool structural = plan.structural;
    ScopedFlag restoring(_document->restoring_snapshot_flag(), ScopedFlag::OnExit::Clear);
    struct CleanupAtEnd {
        MainWindow &w;
        bool structural;
        ~CleanupAtEnd() {
            w._schedule_memory_cleanup(structural ? QStringLiteral("history-structural")
                                                  : QStringLiteral("history-differential"),
                                       false, 2800);
        }
    } cleanup{*this, structural};

    // The apply phase works on the plain state, not on the window's members:
    // when it fails half-way the live project stays as it was, which the
    // controller's rollback relies on.
    ProjectState state = std::move(live);
    PatchRestoreEffects effects;
    {
        ScopedFlag bulk(_bulk_restore_in_progress);
        started = _now();
        effects = apply_history_patch_plan(state, plan, _canvas_items->lazy_items(), sources);
        // The items made for the restore are counted before the selection
        // reaches the canvas.
        _canvas_items->note_materialized_all(effects.materialized_ids);
        // The model announces the restored state: the runtimes, their canvas
        // items, the timeline rows, the layer table and the selection follow
        // what changed.  New sequence settings, or more than eight tracks
        // coming and going at once, rebuild the rows and the table in full
        // instead of patching them.
        _apply_project_state(std::move(state), sources.made, &effects.changed_ids, {}, effects.full_refresh);
    }
    // A clip added back shares its source's still with the clips already
    // there (its waveform key is shared by the sweep posted below), so no
    // background work starts for it.
    media_import->inherit_thumbnails_for_added_clips(effects.added_ids);
    _recalculate_project_duration();
    _record_operation_metric(QStringLiteral("history-patch-apply-layers"), started, effects.apply_detail, 4.0);

    // The range table is refreshed when the ranges changed; the clip views
    // followed the model's announcement above.
    if (effects.ranges_changed) _refresh_range_table();
    _record_operation_metric(QStringLiteral("history-patch-selection"), _now(),
                             QStringLiteral("selected=%1").arg(_project_model->selected_layer_ids().size()), 4.0);
    // A hand-off or cross-fade between clips of the old track layout must not
    // finish on the restored one.
    if (effects.track_members_changed) _preview->cancel_cut_handoffs_for_track_members();
    // The set of clips with live preview audio starts empty and the players
    // are reconciled at the playhead; clips that came or went get their
    // player state pushed again, not only the changed positions.
    _preview->forget_active_audio();
    _sync_overlay_players(_project_model->project_position_ms(), structural);
    _record_operation_metric(QStringLiteral("history-patch-preview"), _now(),
                             QStringLiteral("structural=%1").arg(structural ? 1 : 0), 4.0);
    // The export actions followed the model's announcement (undoing the
    // deletion of the last clip gives the export its clips back).
    const QPointer<media::MediaImportQueue> queue = media_import;
    QTimer::singleShot(0, this, [queue] {
        if (queue) queue->request_all_layer_waveforms();
    });
    _preview->follow_history_patch(effects.unload_preview_ids, effects.proxy_refresh_ids);
    return effects.result();
}

bool MainWindow::_restore_snapshot(SnapshotRef snapshot, const QSet<QString> &forced_offline_paths,
                                   bool allow_full_source_duration_migration,
                                   std::shared_ptr<SnapshotRecords> records) {
    if (!video_info) return false;
    ScopedFlag restoring(_document->restoring_snapshot_flag(), ScopedFlag::OnExit::Clear);
    struct CleanupAtEnd {
        MainWindow &w;
        ~CleanupAtEnd() { w._schedule_memory_cleanup(QStringLiteral("history-restore"), true); }
    } cleanup{*this};

    // Restore-time source probes of the old project are dropped: a raised
    // generation makes a late answer stale, and a running worker is asked
    // to stop.
    media_import->cancel_restore_source_probes();

    SnapshotRestoreOptions options;
    for (const QString &path : forced_offline_paths) options.forced_offline_paths.insert(path);
    for (const QString &path : media_import->references.forced_offline_paths) options.forced_offline_paths.insert(path);
    options.allow_full_source_duration_migration = allow_full_source_duration_migration;
    options.decoded_records = std::move(records);
    options.reference_fps = video_info->fps;
    options.lazy_canvas_items = _canvas_items->lazy_items();
    options.selection_canvas_threshold = _canvas_items->settings().selection_threshold;
    options.autosave_loading_project = _document->loading_project();
    options.stage = [this](const QString &text) { _history->_set_history_restore_stage(text); };
    // Jobs made from a legacy document's keep ranges are named like jobs
    // added now, by their place in the saved list.
    const QPointer<ExportRoadController> road = _export_road;
    options.queue_default_filename = [road](int index) {
        return road ? road->queue_default_filename(index) : QStringLiteral("output_%1.mp4").arg(index, 2, 10, QLatin1Char('0'));
    };

    // Every clip gets a new runtime: no cut hand-off or cross-fade of the old
    // ones may finish on them.
    _preview->cancel_cut_handoffs_for_track_members();
    // The old clips' players are destroyed first, while the items that
    // show them still exist and before the rebuild replaces the runtimes
    // in `layers`.  A failure here leaves the project untouched for the
    // caller to report.
    QList<std::shared_ptr<LayerRuntime>> old_runtimes;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { old_runtimes.append(runtime); });
    // The retired runtimes get no player again, since they are about to be
    // replaced; a rebuild that fails keeps them, and they may play again.
    struct OldRuntimesKept {
        const QList<std::shared_ptr<LayerRuntime>> &runtimes;
        bool replaced = false;
        ~OldRuntimesKept() {
            if (replaced) return;
            for (const auto &runtime : runtimes)
                if (runtime) runtime->retired_for_clear = false;
        }
    } old_runtimes_kept{old_runtimes};
    _preview->retire_runtimes_for_clear(old_runtimes, QStringLiteral("snapshot-restore"));

    // The Qt Quick canvas lets go of every old item at once and takes the
    // rows of the new ones in one model reset when the rebuild ends, also
    // by an exception; the graphics-view canvas has its old items taken
    // off one by one.
    const double remove_started = _now();
    const QPointer<canvas::CanvasView> quick = _quick_canvas();
    if (quick) {
        quick->begin_bulk_layer_update(true);
    } else if (canvas::CanvasInterface *shown = _canvas()) {
        for (const auto &runtime : old_runtimes)
            if (runtime && runtime->item) shown->remove_layer_item(runtime->item.get());
    }
    const bool bulk = !quick.isNull();
    struct EndBulkCanvas {
        MainWindow &w;
        QPointer<canvas::CanvasView> quick;
        ~EndBulkCanvas() {
            if (!quick) return;
            quick->end_bulk_layer_update();
            ++w._bulk_restore_reset_total;
        }
    };
    // The layer table is rebuilt once, when the project is whole again; the
    // model's announcement in between only marks it stale.
    timeline::LayerTableController::RebuildHold table_hold(*_layer_table_rows);

    WindowRestoreSources sources(*this);
    SnapshotRestoreResult result;
    double create_started = 0.0;
    {
        const EndBulkCanvas end_bulk{*this, quick};
        // Runtimes are made while the flag holds; it is cleared again on
        // the way out, also by an exception.  The new project is computed
        // first, so a rebuild that fails leaves the live one whole.
        ScopedFlag bulk_flag(_bulk_restore_in_progress);
        create_started = _now();
        result = restore_project_from_snapshot(_project_state(), snapshot, options, sources);

        // Teardown of the old runtimes: their canvas items, players and
        // caches go with their subsystems.
        layers.clear();
        old_runtimes_kept.replaced = true;
        _canvas_items->forget_all();
        media_import->thumbnails.bound_layer_ids.clear();
        media_import->waveforms.layer_keys.clear();
        _record_operation_metric(QStringLiteral("history-restore-remove"), remove_started,
                                 QStringLiteral("target=%1 bulk=%2").arg(result.state.layers.size()).arg(bulk ? 1 : 0),
                                 8.0);
        _canvas_items->note_materialized_all(result.materialized_ids);
        // The rebuilt state is handed over, not copied: a copy of every clip
        // record cost a large open some hundreds of milliseconds.
        _apply_project_state(std::move(result.state), sources.made);
    }
    _bulk_restore_created_total += result.created_count;
    _record_operation_metric(QStringLiteral("history-restore-create"), create_started,
                             QStringLiteral("created=%1 bulk=%2 sources=%3 canvas_items=%4")
                                 .arg(result.created_count)
                                 .arg(bulk ? 1 : 0)
                                 .arg(result.fetched_source_infos)
                                 .arg(result.materialized_ids.size()),
                             8.0);
    if (result.restore_duration_migrated_since_load) _project_load()->note_restore_duration_migrated();
    for (const QString &line : result.performance_log) _append_performance_log(line);

    const double started = _now();
    _recalculate_project_duration();
    _refresh_range_table();
    // Every row of the layer table is new: one full rebuild (the timeline
    // and the canvas items followed the model's announcement above).
    table_hold.release_with_refresh(QStringLiteral("_restore_snapshot"), QStringLiteral("snapshot-restore"));
    // The rebuilt clips asked for no proxy while they were made: one sweep
    // asks for all.
    _preview->queue_all_preview_proxies(QStringLiteral("project-restore"));
    _record_operation_metric(QStringLiteral("history-restore-refresh"), started,
                             QStringLiteral("layers=%1").arg(layers.size()), 8.0);
    // Every clip has a new runtime: the players are reconciled at the
    // playhead with their whole state pushed.  Waveforms, thumbnails and
    // restore-time probes are swept by their subsystems (the proxies were
    // asked for above).
    const double preview_started = _now();
    _sync_overlay_players(_project_model->project_position_ms(), true);
    _record_operation_metric(QStringLiteral("history-restore-preview"), preview_started, QString(), 8.0);
    // The sources queued above are probed in the background, and the
    // rebuilt clips ask for their waveforms, once the restore has ended.
    const QPointer<media::MediaImportQueue> queue = media_import;
    QTimer::singleShot(0, this, [queue] {
        if (queue) queue->start_next_restore_source_probe();
    });
    QTimer::singleShot(0, this, [queue] {
        if (queue) queue->request_all_layer_waveforms();
    });
    QTimer::singleShot(0, this, [queue] {
        if (queue) queue->on_thumbnail_view_changed();
    });
    return result.metadata_updated();
}

}  // namespace velmora
