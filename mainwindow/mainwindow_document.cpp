// Project documents on the main window.  The document controller
// (document/document_controller.h) owns the path, the dirty marks, the save
// command, New and Open, the autosave cycle and the recovery offer; this
// file gives it a host over the live window, builds the document from the
// project model (the window adds the reference media, the export settings
// and the timeline's row heights), and keeps the window's share of New with
// the whole-project teardown.

#include "mainwindow/app.h"

#include "document/autosave.h"
#include "document/document_controller.h"
#include "document/project_document.h"
#include "document/output_settings_defaults.h"
#include "document/project_save.h"
#include "i18n/localization.h"
#include "document/project_load.h"
#include "history/project_snapshot.h"
#include "project/timeline_repair_check.h"
#include "project/track_rules.h"
#include "shell/menu_bar.h"

#include <QDateTime>
#include <QFileInfo>
#include <QStatusBar>

#include <algorithm>

namespace velmora {

namespace {

// The clips as the naming rules see them.
std::vector<ClipNamingInfo> naming_clips(const OrderedMap<QString, std::shared_ptr<LayerRuntime>> &layers) {
    std::vector<ClipNamingInfo> clips;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        ClipNamingInfo clip;
        clip.start_ms = runtime->state.start_ms;
        clip.z_index = runtime->state.z_index;
        clip.name = runtime->state.name;
        clip.path = runtime->state.path.value_or(QString());
        clips.push_back(clip);
    });
    return clips;
}

// The project a save or an autosave writes: the model's, which takes the
// selection and the playhead as the user moves them.
const ProjectState &project_to_save(MainWindow &w) { return w._project_state(); }

// The document controller's view of the live window.
class WindowDocumentHost : public DocumentHost {
public:
    explicit WindowDocumentHost(MainWindow &window) : w(window) {}

    QWidget *dialog_parent() override { return &w; }
    bool history_busy() const override { return w._document_history_busy(); }
    bool edits_blocked() const override { return w._edit_operation_blocked(false); }
    bool preview_player_eviction_backlogged() const override {
        return w._preview && w._preview->preview_player_eviction_backlogged();
    }
    // Typed inspector values first, then the timeline repair: the document
    // holds a state the timeline can show.  The repair restores the whole
    // project through the model (the views follow its fixes), which holds
    // the window for a large project; it runs only when a read of the
    // model's clips finds work for it.
    void prepare_for_save() override {
        if (w.inspector_page && w.inspector_page->has_typed_edits()) w.apply_selected_layer_properties();
        const ProjectState &state = project_to_save(w);
        if (!timeline_state_needs_repair(state)) return;
        ProjectState repaired = state;
        validate_timeline_state(repaired);
        w._apply_project_state(std::move(repaired), {});
    }
    void enable_save_actions(bool enabled) override {
        if (!w.menus) return;
        if (w.menus->save_project_action) w.menus->save_project_action->setEnabled(enabled);
        if (w.menus->save_as_project_action) w.menus->save_as_project_action->setEnabled(enabled);
    }
    QString default_save_path() const override { return w._default_project_save_path(); }
    Json build_document(bool autosave) override { return w._project_payload(autosave); }
    void set_window_title(const QString &title) override { w.setWindowTitle(title); }
    void remember_recent_project(const QString &path) override { w._remember_recent_project(path); }
    void stop_paused_stills() override { w._preview->stop_paused_still_timer(); }
    void drop_pending_stills() override {
        w._preview->cancel_paused_still_requests();
        if (w.media_import) w.media_import->suspend_thumbnails_for_playback();
    }
    void resume_background_work() override {
        const QPointer<media::MediaImportQueue> queue = w.media_import;
        QTimer::singleShot(0, &w, [queue] {
            if (queue) queue->start_next_thumbnail_worker();
        });
        // A proxy build that ended while the dialog was open could not start
        // its successor: the queue starts again here too.
        const QPointer<PreviewController> preview = w._preview;
        QTimer::singleShot(0, &w, [preview] {
            if (preview) preview->start_next_preview_proxy();
        });
        QTimer::singleShot(0, &w, [queue] {
            if (queue) queue->start_next_waveform_worker();
        });
        if (!w._preview->playing()) w._preview->schedule_paused_high_res_stills();
    }
    void note_heartbeat() override { w._diagnostics->set_heartbeat_last(w._now()); }
    bool media_analysis_running() const override { return w._reference_probe_running() || w._media_import_busy(); }
    void finish_canvas_crop_mode() override { w._finish_canvas_crop_mode(); }
    void forget_source_overrides() override {
        if (!w.media_import) return;
        w.media_import->references.forced_offline_paths.clear();
        w.media_import->references.manual_relink_changed_sources.clear();
    }
    void clear_project_for_new() override { w._clear_project_for_new(); }
    void finish_new_project() override {
        w._reset_history();
        w._refresh_header_project_label();
        w._update_empty_project_state();
        w._schedule_memory_cleanup(QStringLiteral("new-project"), true);
    }
    bool open_document(const QString &path, bool recovery) override {
        return w._project_load()->load_from_path(path, recovery);
    }
    void note_startup_open(const QString &path) override { w._startup_trace << QStringLiteral("open:") + path; }
    void open_startup_file(const QString &path) override { w._open_startup_document(path); }
    void mark_worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void record_worker_finished(QThread *worker) override {
        w._record_worker_finished(worker, QStringLiteral("finished"));
    }
    bool performance_monitor_on() const override { return w._diagnostics->enabled(); }

private:
    MainWindow &w;
};

}  // namespace

// ---------------------------------------------------------------------------
// Set-up and the workers' end
// ---------------------------------------------------------------------------

void MainWindow::_init_document_controllers(const std::optional<QString> &initial_file) {
    _document_host = std::make_unique<WindowDocumentHost>(*this);
    _document = new DocumentController(*_document_host, *_host_services, resolve_autosave_root(), initial_file,
                                       [this] { return _now(); }, this);
    _document->set_load_host(_make_project_load_host());
    // The export dialog's folder field starts on the remembered folder.
    _output_settings_state.output_dir = _remembered_output_directory();
}

QThread *MainWindow::_reference_probe_worker() const {
    return media_import ? media_import->reference_probe_worker() : nullptr;
}

// ---------------------------------------------------------------------------
// Start-up: the command-line document or the recovery of a crash-left autosave
// ---------------------------------------------------------------------------

// A start-up file that is not a project document opens as the reference
// video; one that cannot be read says so there.
void MainWindow::_open_startup_document(const QString &path) {
    _startup_trace << QStringLiteral("open:") + path;
    media_import->load_file(path);
}

// ---------------------------------------------------------------------------
// The document
// ---------------------------------------------------------------------------

Json MainWindow::_project_payload(bool autosave) {
    // Each step reads what the one before updates.
    _sync_independent_sequence_info();
    _refresh_source_reference_manifest_for_save();
    _refresh_project_missing_sources();

    ProjectDocumentInputs inputs;
    inputs.reference_path = input_path.value_or(QString());
    inputs.reference_source_id = media_import->references.reference_source_id;
    inputs.source_references =
        media_import->references.manifest.is_object() ? media_import->references.manifest : Json::object();
    const QString project_path = _document->project_path().value_or(QString());
    inputs.project_path = project_path;
    inputs.missing_sources = media_import->references.missing_sources.values();
    if (video_info) inputs.reference_media = ReferenceMediaSummary::from_video_info(*video_info);
    // The writers put the snapshot into the document on their own thread:
    // a save takes the model's state as it stands, shared and never changed
    // again (the model copies before it changes a state still held), and
    // its writer turns the clips into their document form one by one as it
    // writes them.
    if (autosave) {
        const ProjectState &state = project_to_save(*this);
        _document->take_autosave_snapshot(
            _history ? _history->last_committed_snapshot() : nullptr,
            {state.layers.keys(), state.tracks.keys(), state.selected_layer_id, state.selected_layer_ids,
             state.project_duration_ms},
            [&state] { return editable_snapshot(state); });
    } else {
        project_to_save(*this);
        _document->set_save_snapshot(deferred_editable_snapshot(_project_model->shared_state()));
    }
    inputs.snapshot = Json(nullptr);
    inputs.output_settings = _output_settings_dict();
    timeline_track_heights.for_each([&](const QString &id, int height) {
        inputs.ui_state.timeline_track_heights.emplace_back(id, std::int64_t(height));
    });
    inputs.ui_state.target_track_id = target_track_id.value_or(QString());
    if (autosave)
        inputs.autosave = AutosaveMetadata{QDateTime::currentDateTime(), project_path, _document->autosave_session_id()};
    return build_project_document(inputs);
}

// The export dialog's controls hold the export settings; _output_settings_state
// keeps what no export control shows (preview quality, paused stills,
// transition) and stands in for the controls before the dialog is built.
Json MainWindow::_output_settings_dict() const {
    OutputSettings settings = _export_road->settings_over(_output_settings_state);
    // The preview's quality and still option are the transport bar's.
    if (transport_bar && transport_bar->preview_quality_combo)
        settings.preview_quality = transport_bar->preview_quality_combo->currentText();
    if (transport_bar && transport_bar->paused_still_checkbox)
        settings.paused_high_res_still = transport_bar->paused_still_checkbox->isChecked();
    // The transition between cuts is the inspector's (the export and the
    // document both read it from here).
    if (inspector_page && _inspector)
        std::tie(settings.transition, settings.transition_duration) = _inspector->transition_setting();
    return settings.to_dict();
}

void MainWindow::_apply_output_settings_dict(const Json &data) {
    const AppliedOutputSettings applied = apply_output_settings(
        _export_road->settings_over(_output_settings_state), data.is_object() ? data : Json::object(),
        [](const QString &folder) { return QFileInfo(folder).isDir(); });
    _output_settings_state = applied.settings;
    // The switch stays off while the program forces the feature off.
    if (_preview->paused_still_forced_off()) _output_settings_state.paused_high_res_still = false;
    _export_road->set_requested_choices(applied.requested_profile_key, applied.requested_encoder_key);
    _export_road->show_settings(_output_settings_state);
    // The preview's widgets take the stored choices; their change signals
    // reach the quality and still option slots.
    if (transport_bar && transport_bar->preview_quality_combo)
        transport_bar->preview_quality_combo->setCurrentText(_output_settings_state.preview_quality);
    if (transport_bar && transport_bar->paused_still_checkbox)
        transport_bar->paused_still_checkbox->setChecked(_output_settings_state.paused_high_res_still);
    if (inspector_page && _inspector)
        _inspector->show_transition_setting(_output_settings_state.transition, _output_settings_state.transition_duration);
}

// ---------------------------------------------------------------------------
// Save command
// ---------------------------------------------------------------------------

QString MainWindow::_sequence_name_stem() const {
    return sequence_name_stem(input_path.value_or(QString()), _document->project_path().value_or(QString()),
                              naming_clips(layers));
}


QString MainWindow::_default_project_save_path() const {
    return default_project_save_path(_document->project_path().value_or(QString()), input_path.value_or(QString()),
                                     naming_clips(layers), _remembered_output_directory());
}

// ---------------------------------------------------------------------------
// New project and teardown
// ---------------------------------------------------------------------------

// New: the window's share of emptying the project, between the document's
// own steps (DocumentController::new_project).
void MainWindow::_clear_project_for_new() {
    _pause_playback_for_document();
    _preview->stop_window_player();
    _clear_layers();

    media_import->references.manifest = Json();
    media_import->references.reference_source_id.clear();
    media_import->references.saved_reference_media = Json();
    input_path.reset();
    video_info.reset();
    _empty_sequence_settings_touched = false;
    _preview->clear_audio_sync_offsets();
    media_import->clear_jobs();
    timeline_track_heights.clear();
    // The model takes the new, empty project whole (its rate, no markers, no
    // length, no export jobs; the canvas size and colour stay as they are):
    // the page, the ruler's timecode and frame grid, the timeline's
    // duration, the transport and the export actions follow its
    // announcement, not the old project's.
    _restore_project_members([](ProjectState &state) {
        const ProjectState fresh;
        state.sequence_fps_num = fresh.sequence_fps_num;
        state.sequence_fps_den = fresh.sequence_fps_den;
        state.sequence_timecode_mode = fresh.sequence_timecode_mode;
        state.preview_audio_sync_accuracy = fresh.preview_audio_sync_accuracy;
        state.sequence_duration_floor_ms = 0;
        state.project_duration_ms = 0;
        state.project_position_ms = 0;
        state.export_queue.clear();
        state.keep_ranges.clear();
        state.timeline_markers.clear();
    });
    _apply_sequence_settings_to_widgets();
    _export_road->set_marks(std::nullopt, std::nullopt);
    _refresh_range_table();
    _update_project_position_ui();

    media_import->references.missing_sources.clear();
    _engines->reset_restricted_warning();
    _export_road->set_requested_choices({}, {});
    // The export controls go back to a fresh dialog's values, the output
    // folder to the remembered one and the output name empty.
    _output_settings_state = OutputSettings{};
    _output_settings_state.output_dir = _remembered_output_directory();
    _export_road->show_settings(_output_settings_state);
    _apply_preset();
    _export_road->select_default_choices();
}

void MainWindow::_clear_layers() {
    // Cut pre-rolls, deferred evictions and deferred player syncs.
    _preview->forget_pending_player_work();

    // Media work for the old clips: imports, relinks, restore-time probes,
    // waveforms, thumbnails, identities and changed sources.
    media_import->clear_for_new_document();

    // Proxies and paused stills.
    _preview->cancel_preview_proxy_queue(5000);
    _preview->cancel_paused_still_requests(true, true);

    // The clips with their players and canvas items, the tracks and the
    // selection.  The players are destroyed first, while the items that
    // show them still exist.
    QList<std::shared_ptr<LayerRuntime>> runtimes;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { runtimes.append(runtime); });
    _preview->retire_runtimes_for_clear(runtimes, QStringLiteral("project-clear"));
    layers.clear();
    _canvas_items->forget_all();
    timeline_track_heights.clear();
    target_track_id.reset();
    _target_track_state_explicit = false;
    _follow_selection(std::nullopt, {});
    _canvas_items->clear_selection();
    _preview->forget_active_clips();
    _layer_table_rows->forget_rows();
    // The emptied project (no clips, tracks or selection) reaches the model
    // like any other change, so the timeline, the layer table, the canvas
    // and the start page follow its announcement and no view keeps drawing
    // the old clips.
    ProjectState emptied = project_members(_project_state());
    emptied.tracks.clear();
    emptied.selected_layer_id.reset();
    emptied.selected_layer_ids.clear();
    _apply_project_state(std::move(emptied), {});
    _schedule_memory_cleanup(QStringLiteral("clear-layers"), true);
}

// ---------------------------------------------------------------------------
// Seams of the subsystems the document code calls
// ---------------------------------------------------------------------------

// Source references and missing sources: mainwindow_media.cpp.
// Export: the export actions follow this flag once they exist.
// The target track after a load: mainwindow_editing.cpp.
bool MainWindow::_reference_probe_running() const { return media_import && media_import->reference_probe_running(); }

}  // namespace velmora
