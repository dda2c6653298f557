// Project documents on the main window: dirty marks and the autosave cycle,
// the save command, crash recovery at start-up, and the new-project reset
// with the whole-project teardown.  The save command and the autosave cycle
// are plain controllers (document/project_save.h, document/autosave.h); the window
// hands them what they need through the two adapters below.

#include "mainwindow/app.h"

#include "core/atomic_write.h"
#include "document/autosave.h"
#include "document/document_writer.h"
#include "core/errors.h"
#include "document/project_document.h"
#include "document/output_settings_defaults.h"
#include "document/project_save.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "document/project_load.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

namespace velmora {

namespace {

QString file_name_of(const QString &path) { return QFileInfo(path).fileName(); }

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

// Elapsed milliseconds turned back into the start time the metric expects.
double started_at(const MainWindow &window, double elapsed_ms) { return window._now() - elapsed_ms / 1000.0; }

class WindowProjectSaveHost : public ProjectSaveHost {
public:
    explicit WindowProjectSaveHost(MainWindow &window) : w(window) {}

    bool project_load_in_progress() const override {
        return w._autosave_loading_project || w._project_load->has_pending_document();
    }
    bool has_sequence() const override { return w.video_info.has_value(); }
    // A value typed into the inspector but not yet confirmed is committed
    // first.  Only typed values: a page filled before its clip changed (a
    // probe or a relink finishing) would otherwise write its stale values
    // back, or stop the save with a range warning for values nobody typed.
    // The timeline repair arrives with the editing code.
    void prepare_for_save() override {
        if (w.inspector_page && w.inspector_page->has_typed_edits()) w.apply_selected_layer_properties();
    }
    std::optional<QString> choose_save_path(const QString &proposed_path) override {
        w._project_save_dialog_active = true;
        if (w._preview->_paused_still_timer) w._preview->_paused_still_timer->stop();
        const double started = w._now();
        std::optional<QString> chosen;
        if (w._project_file_dialog) {
            chosen = w._project_file_dialog(true, proposed_path);
        } else {
            const QString path = ui::QFileDialog::getSaveFileName(&w, PROJECT_SAVE_DIALOG_TITLE, proposed_path,
                                                                  PROJECT_FILE_FILTER);
            if (!path.isEmpty()) chosen = path;
        }
        if (chosen && chosen->isEmpty()) chosen.reset();
        w._project_save_dialog_active = false;
        w._diagnostics->set_heartbeat_last(w._now());
        w._record_operation_metric(QStringLiteral("project-save-dialog"), started,
                                   QStringLiteral("accepted=%1").arg(chosen ? 1 : 0), 0.0);
        return chosen;
    }
    QString default_save_path() const override { return w._default_project_save_path(); }
    QString project_path() const override { return w.project_path.value_or(QString()); }
    void set_project_path(const QString &path) override {
        if (path.isEmpty())
            w.project_path.reset();
        else
            w.project_path = path;
        w._refresh_header_project_label();
    }
    void refresh_header_label() override { w._refresh_header_project_label(); }
    Json build_document() override { return w._project_payload(false); }
    std::int64_t autosave_revision() const override { return w._autosave->revision(); }
    void remember_recent_project(const QString &path) override { w._remember_recent_project(path); }
    void discard_autosave_and_recovery_source() override {
        w._discard_current_autosave();
        w._discard_recovery_source();
    }
    void set_manual_save_dirty(bool dirty) override { w._set_manual_save_dirty(dirty); }
    void show_information(const QString &title, const QString &text) override {
        w._show_document_message(int(::QMessageBox::Information), title, text);
    }
    void show_critical(const QString &title, const QString &text) override {
        w._show_document_message(int(::QMessageBox::Critical), title, text);
    }
    void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) override {
        w.statusBar()->showMessage(tr_format_values(source_template, arguments), timeout_ms);
    }
    QString translate(const QString &text) const override { return velmora::tr(text); }
    bool shutdown_in_progress() const override { return w._shutting_down(); }
    void apply_save_busy(bool busy) override {
        w._project_save_in_progress = busy;
        // The Save and Save As actions arrive with the menus.
        if (busy && w._preview->_paused_still_timer) w._preview->_paused_still_timer->stop();
    }
    void start_save_worker(const ProjectSaveRequest &request) override {
        auto *worker = new ProjectSaveWorker(request.token, request.output_path, request.document, true, &w);
        w.project_save_worker = worker;
        w._mark_worker_started(worker, QStringLiteral("project-save"), ProjectSaveController::worker_detail(request));
        ProjectSaveController *controller = w._project_save.get();
        QObject::connect(worker, &ProjectSaveWorker::succeeded, &w,
                         [controller](const QString &token, const QString &path, double elapsed_ms) {
                             controller->on_save_succeeded(token, path, elapsed_ms);
                         });
        QObject::connect(worker, &ProjectSaveWorker::failed, &w,
                         [controller](const QString &token, const QString &path, const QString &message,
                                      double elapsed_ms) { controller->on_save_failed(token, path, message, elapsed_ms); });
        QObject::connect(worker, &QThread::finished, &w, [this, worker] {
            w._record_worker_finished(worker, QStringLiteral("finished"));
            if (w.project_save_worker == worker) w.project_save_worker.clear();
            w._project_save->on_save_finished(worker->token());
        });
        worker->start();
    }
    // The thumbnail, proxy, waveform and paused-still queues arrive with the
    // media and playback code.
    void resume_background_work() override {}
    void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) override {
        w._record_operation_metric(category, started_at(w, elapsed_ms), detail, threshold_ms);
    }

private:
    MainWindow &w;
};

class WindowAutosaveHost : public AutosaveHost {
public:
    explicit WindowAutosaveHost(MainWindow &window) : w(window) {}

    bool has_sequence() const override { return w.video_info.has_value(); }
    bool project_owned_by_restore() const override { return w._autosave_loading_project || w._restoring_snapshot; }
    bool history_busy() const override { return w._document_history_busy(); }
    bool shutdown_in_progress() const override { return w._shutting_down(); }
    bool edits_blocked() const override { return w._edit_operation_blocked(false); }
    // Player retirement arrives with the playback code.
    bool player_eviction_backlogged() const override { return false; }
    void show_manual_save_dirty(bool dirty) override {
        w._manual_save_dirty = dirty;
        w.setWindowTitle(dirty ? APP_NAME + QStringLiteral(" *") : APP_NAME);
        w._refresh_header_project_label();
    }
    void start_timer(int interval_ms) override {
        if (w._autosave_timer) w._autosave_timer->start(interval_ms);
    }
    void stop_timer() override {
        if (w._autosave_timer) w._autosave_timer->stop();
    }
    Json build_autosave_document() override { return w._project_payload(true); }
    bool autosave_snapshot_reused() const override { return w._autosave_last_snapshot_reused; }
    SnapshotPtr autosave_document_snapshot() const override { return w._autosave_deferred_snapshot; }
    void start_autosave_worker(const AutosaveWriteRequest &request, const QString &path) override {
        auto *worker = new AutosaveWriteWorker(request.token, path, request.document, &w, request.snapshot);
        w.autosave_worker = worker;
        std::size_t layer_count = request.snapshot ? request.snapshot->layer_count() : 0;
        if (!request.snapshot && request.document) {
            const auto snapshot = request.document->find("snapshot");
            if (snapshot != request.document->end() && snapshot->is_object()) {
                const auto layers = snapshot->find("layers");
                if (layers != snapshot->end() && layers->is_array()) layer_count = layers->size();
            }
        }
        w._mark_worker_started(worker, QStringLiteral("autosave"),
                               QStringLiteral("revision=%1 layers=%2").arg(request.revision).arg(layer_count));
        AutosaveController *controller = w._autosave.get();
        QObject::connect(worker, &AutosaveWriteWorker::succeeded, &w,
                         [controller](const QString &token, double elapsed_ms) {
                             controller->on_write_succeeded(token, elapsed_ms);
                         });
        QObject::connect(worker, &AutosaveWriteWorker::failed, &w,
                         [controller](const QString &token, const QString &message, double elapsed_ms) {
                             controller->on_write_failed(token, message, elapsed_ms);
                         });
        QObject::connect(worker, &QThread::finished, &w, [this, worker] {
            w._record_worker_finished(worker, QStringLiteral("finished"));
            if (w.autosave_worker == worker) w.autosave_worker.clear();
            w._autosave->on_write_finished(worker->token());
        });
        worker->start();
    }
    void interrupt_autosave_worker() override {
        if (w.autosave_worker) w.autosave_worker->requestInterruption();
    }
    void show_status(const QString &source_template, const QStringList &arguments, int timeout_ms) override {
        w.statusBar()->showMessage(tr_format_values(source_template, arguments), timeout_ms);
    }
    QString translate(const QString &text) const override { return velmora::tr(text); }
    bool performance_monitor_on() const override { return w._diagnostics->enabled(); }
    void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) override {
        w._record_operation_metric(category, started_at(w, elapsed_ms), detail, threshold_ms);
    }

private:
    MainWindow &w;
};

}  // namespace

// ---------------------------------------------------------------------------
// Set-up and the workers' end
// ---------------------------------------------------------------------------

void MainWindow::_init_document_controllers() {
    _init_project_load();
    _project_save_host = std::make_shared<WindowProjectSaveHost>(*this);
    _project_save = std::make_shared<ProjectSaveController>(*_project_save_host);
    _autosave_host = std::make_shared<WindowAutosaveHost>(*this);
    _autosave = std::make_shared<AutosaveController>(*_autosave_host, _autosave_path, [this] { return _now(); });
    if (_autosave_timer) connect(_autosave_timer, &QTimer::timeout, this, [this] { _write_autosave(); });
    // Held for the whole run: another running copy sees that this run's
    // autosave is alive and neither offers nor deletes it.
    if (!_autosave_root.isEmpty()) _autosave_run_lock = std::make_shared<AutosaveRunLock>(_autosave_root, _autosave_session_id);
    // The export dialog's folder field starts on the remembered folder.
    _output_settings_state.output_dir = _remembered_output_directory();
}

int MainWindow::_wait_for_document_workers(int budget_ms) {
    QElapsedTimer elapsed;
    elapsed.start();
    int running = 0;
    const QPointer<QThread> probe_worker(media_import ? media_import->reference_probe_worker() : nullptr);
    for (QPointer<QThread> worker : {project_save_worker, probe_worker, autosave_worker}) {
        if (!worker) continue;
        // The autosave writer finishes its one file: stopping it half-way
        // would leave no autosave at all.
        if (worker != autosave_worker) worker->requestInterruption();
        const qint64 left = std::max<qint64>(0, budget_ms - elapsed.elapsed());
        if (worker->isRunning() && !worker->wait(QDeadlineTimer(left))) ++running;
    }
    return running;
}

void MainWindow::_stop_document_workers() {
    // Writers finish their one file (a project save is abandoned at its next
    // interruption test); the probe is asked to stop.  Each is waited for so
    // that no thread outlives the window that owns it.
    const QPointer<QThread> probe_worker(media_import ? media_import->reference_probe_worker() : nullptr);
    for (QPointer<QThread> worker : {project_save_worker, probe_worker, autosave_worker}) {
        if (!worker) continue;
        if (worker != autosave_worker) worker->requestInterruption();
        worker->wait(30000);
    }
}

// ---------------------------------------------------------------------------
// Dirty marks and the autosave cycle
// ---------------------------------------------------------------------------

void MainWindow::_mark_project_dirty() {
    if (_autosave) _autosave->mark_project_dirty();
}

void MainWindow::_mark_edit_operation(int quiet_ms) {
    if (_autosave) _autosave->mark_edit_operation(quiet_ms);
}

void MainWindow::_set_manual_save_dirty(bool dirty) { _autosave->set_manual_save_dirty(dirty); }

void MainWindow::_write_autosave(bool force, bool silent) {
    if (_autosave_path.isEmpty()) return;
    _autosave->write_autosave(force, silent);
}

SnapshotPtr MainWindow::_autosave_snapshot() {
    const SnapshotPtr committed = _committed_history_snapshot();
    QStringList layer_ids = layers.keys();
    QStringList track_ids = tracks.keys();
    if (committed && committed_snapshot_matches(*committed, layer_ids, track_ids)) {
        _autosave_last_snapshot_reused = true;
        return make_snapshot(autosave_snapshot_from_committed(*committed, selected_layer_id,
                                                              selected_layer_ids.values(), project_duration_ms));
    }
    _autosave_last_snapshot_reused = false;
    return make_snapshot(_editable_snapshot());
}

void MainWindow::_discard_current_autosave() { _autosave->discard_current_autosave(); }

void MainWindow::_discard_recovery_source() { _autosave->discard_recovery_source(); }

QString MainWindow::_resolve_autosave_root() { return resolve_autosave_root(); }

void MainWindow::_cleanup_old_autosaves() {
    if (_autosave_root.isEmpty()) return;
    cleanup_old_autosaves(_autosave_root, _autosave_path, QDateTime::currentDateTime(), autosave_writer_running);
}

std::optional<QString> MainWindow::_latest_recovery_candidate() {
    if (_autosave_root.isEmpty()) return std::nullopt;
    return latest_recovery_candidate(_autosave_root, _autosave_path, QDateTime::currentDateTime(),
                                     autosave_writer_running);
}

// ---------------------------------------------------------------------------
// Start-up: the command-line document or the recovery of a crash-left autosave
// ---------------------------------------------------------------------------

void MainWindow::_handle_startup_recovery() {
    if (_startup_initial_file) {
        const QString path = *_startup_initial_file;
        switch (startup_file_role(path)) {
        case StartupFileRole::ProjectDocument:
            _startup_initial_file.reset();
            _startup_trace << QStringLiteral("open:") + path;
            _load_project_from_path(path, false);
            return;
        case StartupFileRole::LegacyProject:
            _startup_initial_file.reset();
            _show_document_message(int(::QMessageBox::Warning), LEGACY_PROJECT_TITLE,
                                   velmora::tr(LEGACY_PROJECT_TEXT) + u'\n' + velmora::tr(LEGACY_PROJECT_HINT));
            return;
        case StartupFileRole::None:
        case StartupFileRole::ReferenceMedia:
            break;
        }
    }

    if (const std::optional<QString> candidate = _latest_recovery_candidate()) {
        std::optional<Json> document;
        try {
            document = read_project_document(*candidate);
        } catch (const std::exception &) {
            // A file that can no longer be read is not offered.
        }
        if (document) {
            RecoveryPromptValues values = recovery_prompt_values(*document, QFileInfo(*candidate).lastModified());
            // The fallback words are shown in the user's language; paths as they are.
            for (QString *value : {&values.project, &values.reference}) {
                if (*value == u"未保存のプロジェクト" || *value == u"画像シーケンス" || *value == u"不明")
                    *value = velmora::tr(*value);
            }
            const QStringList arguments{values.saved_at, values.project, values.reference};
            QStringList lines;
            for (const QString &line : RECOVERY_PROMPT_LINES)
                lines << (line.isEmpty() ? QString() : tr_format_values(line, arguments));
            ui::QMessageBox box(this);
            box.setIcon(::QMessageBox::Warning);
            box.setWindowTitle(RECOVERY_PROMPT_TITLE);
            box.setText(RECOVERY_PROMPT_TEXT);
            box.setInformativeText(lines.join(u'\n'));
            box.setStandardButtons(::QMessageBox::Yes | ::QMessageBox::No);
            box.setDefaultButton(::QMessageBox::Yes);
            const int answer = box.exec();
            if (answer == ::QMessageBox::Yes) {
                if (_load_project_from_path(*candidate, true)) return;
            } else {
                safe_unlink(*candidate, 1);
            }
        }
    }

    if (_startup_initial_file) {
        const QString path = *std::exchange(_startup_initial_file, std::nullopt);
        _open_startup_document(path);
    }
}

// Media loading arrives with the media code: a start-up file that is not a
// project document is recorded here, where the media code will open it as
// the reference video.
void MainWindow::_open_startup_document(const QString &path) { _startup_trace << QStringLiteral("open:") + path; }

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
    inputs.project_path = project_path.value_or(QString());
    inputs.missing_sources = media_import->references.missing_sources.values();
    if (video_info) inputs.reference_media = ReferenceMediaSummary::from_video_info(*video_info);
    // The autosave writer puts the snapshot into the document on its own
    // thread: the clips are shared with the history, never copied here.
    if (autosave) {
        _autosave_deferred_snapshot = _autosave_snapshot();
        inputs.snapshot = Json(nullptr);
    } else {
        inputs.snapshot = _document_editable_snapshot();
    }
    inputs.output_settings = _output_settings_dict();
    timeline_track_heights.for_each([&](const QString &id, int height) {
        inputs.ui_state.timeline_track_heights.emplace_back(id, std::int64_t(height));
    });
    inputs.ui_state.target_track_id = target_track_id.value_or(QString());
    if (autosave)
        inputs.autosave = AutosaveMetadata{QDateTime::currentDateTime(), project_path.value_or(QString()),
                                           _autosave_session_id};
    return build_project_document(inputs);
}

// The export dialog's controls hold the export settings; _output_settings_state
// keeps what no export control shows (preview quality, paused stills,
// transition) and stands in for the controls before the dialog is built.
Json MainWindow::_output_settings_dict() const { return _export_road->settings_over(_output_settings_state).to_dict(); }

void MainWindow::_apply_output_settings_dict(const Json &data) {
    const AppliedOutputSettings applied = apply_output_settings(
        _export_road->settings_over(_output_settings_state), data.is_object() ? data : Json::object(),
        [](const QString &folder) { return QFileInfo(folder).isDir(); });
    _output_settings_state = applied.settings;
    // The switch stays off while the program forces the feature off.
    if (_preview->_paused_still_forced_off) _output_settings_state.paused_high_res_still = false;
    _export_road->set_requested_choices(applied.requested_profile_key, applied.requested_encoder_key);
    _export_road->show_settings(_output_settings_state);
}

// ---------------------------------------------------------------------------
// Save command
// ---------------------------------------------------------------------------

bool MainWindow::save_project(bool save_as, bool synchronous) { return _project_save->save_project(save_as, synchronous); }

bool MainWindow::save_project_as() { return save_project(true, false); }

void MainWindow::_on_project_save_finished() {
    if (project_save_worker) {
        auto *worker = qobject_cast<ProjectSaveWorker *>(project_save_worker.data());
        if (worker) _project_save->on_save_finished(worker->token());
    }
}

void MainWindow::_advance_project_generation() {
    _project_save->advance_generation();
    _project_generation = _project_save->generation();
    media_import->references.forced_offline_paths.clear();
    media_import->references.manual_relink_changed_sources.clear();
}

QString MainWindow::_sequence_name_stem() const {
    return sequence_name_stem(input_path.value_or(QString()), project_path.value_or(QString()), naming_clips(layers));
}


QString MainWindow::_default_project_save_path() const {
    return default_project_save_path(project_path.value_or(QString()), input_path.value_or(QString()),
                                     naming_clips(layers), _remembered_output_directory());
}

QString MainWindow::_header_project_text() const {
    if (!project_path) return {};
    QString text = file_name_of(*project_path);
    if (_manual_save_dirty) text += QStringLiteral("  ● ") + velmora::tr(QStringLiteral("未保存の変更"));
    return text;
}


// ---------------------------------------------------------------------------
// New project and teardown
// ---------------------------------------------------------------------------

MainWindow::UnsavedChangesAnswer MainWindow::_ask_unsaved_changes(const UnsavedChangesQuestion &question) {
    if (_unsaved_changes_answerer) return _unsaved_changes_answerer(question);
    ui::QMessageBox box(this);
    box.setIcon(::QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("未保存の変更"));
    box.setText(question.text);
    box.setInformativeText(question.informative_text);
    ::QPushButton *save = box.addButton(QStringLiteral("保存"), ::QMessageBox::AcceptRole);
    ::QPushButton *discard = box.addButton(question.discard_button, ::QMessageBox::DestructiveRole);
    ::QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), ::QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == save) return UnsavedChangesAnswer::Save;
    if (clicked == discard) return UnsavedChangesAnswer::Discard;
    return UnsavedChangesAnswer::Cancel;
}

bool MainWindow::_confirm_project_transition(const QString &action_text) {
    if (!_manual_save_dirty) return true;
    switch (_ask_unsaved_changes(
        {QStringLiteral("変更が保存されていません。現在のプロジェクトを保存しますか？"),
         tr_format(QStringLiteral("保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。"), velmora::tr(action_text)),
         QStringLiteral("保存せず続行")})) {
    case UnsavedChangesAnswer::Save: return save_project(false, true);
    case UnsavedChangesAnswer::Discard: return true;
    case UnsavedChangesAnswer::Cancel: break;
    }
    return false;
}

void MainWindow::new_project() {
    if (_reference_probe_running() || _media_import_busy()) {
        _show_document_message(int(::QMessageBox::Information), QStringLiteral("素材解析中"),
                               QStringLiteral("現在の素材解析が完了してから新規プロジェクトを作成してください。"));
        return;
    }
    if (!_confirm_project_transition(QStringLiteral("新規プロジェクトを作成する"))) return;
    _advance_project_generation();
    _finish_canvas_crop_mode();
    _discard_current_autosave();
    _discard_recovery_source();
    _project_load->clear_restore_duration_migrated();
    _autosave_loading_project = false;
    _pause_playback_for_document();
    if (_preview->player) _preview->player->stop();
    _clear_layers();

    media_import->references.manifest = Json();
    media_import->references.reference_source_id.clear();
    media_import->references.saved_reference_media = Json();
    input_path.reset();
    video_info.reset();
    project_duration_ms = 0;
    sequence_duration_floor_ms = 0;
    project_position_ms = 0;

    // The canvas size and colour stay as they are.
    sequence_fps_num = 30000;
    sequence_fps_den = 1001;
    sequence_timecode_mode = QStringLiteral("NDF");
    _empty_sequence_settings_touched = false;
    preview_audio_sync_accuracy = QStringLiteral("auto");
    _preview->_preview_audio_sync_offset_cache.clear();

    media_import->clear_jobs();
    keep_ranges.clear();
    export_queue.clear();
    timeline_markers.clear();
    timeline_track_heights.clear();
    _export_road->set_marks(std::nullopt, std::nullopt);
    _refresh_range_table();
    _update_project_position_ui();
    _set_export_enabled(false);

    project_path.reset();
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

    _set_manual_save_dirty(false);
    _reset_history();
    _refresh_header_project_label();
    _update_empty_project_state();
    _schedule_memory_cleanup(QStringLiteral("new-project"), true);
}

void MainWindow::_clear_layers() {
    // Cut pre-rolls, deferred evictions and deferred player syncs.
    _preview->_preview_deferred_eviction_queue.clear();
    _preview->_preview_deferred_eviction_ids.clear();
    _preview->_preview_deferred_eviction_scheduled = false;
    _preview->_preview_pending_player_sync.clear();
    _preview->_preview_pending_sync_retry_scheduled = false;
    _preview->_preview_hot_preroll_ids.clear();
    _preview->_preview_cut_tail_ids.clear();
    _preview->_preview_cut_release_deadlines.clear();

    // Media work for the old clips: imports, relinks, restore-time probes,
    // waveforms, thumbnails, identities and changed sources.
    media_import->clear_for_new_document();

    // Proxies and paused stills.
    _preview->_preview_proxy_queue.clear();
    _preview->_preview_proxy_enqueued.clear();
    if (_preview->_paused_still_timer) _preview->_paused_still_timer->stop();
    ++_preview->_paused_still_generation;
    _preview->_paused_still_queue.clear();
    _preview->_paused_still_jobs.clear();
    _preview->_paused_still_cache.clear();
    _preview->_paused_still_cache_sizes.clear();

    // The clips with their players and canvas items (which arrive with the
    // playback and canvas code), the tracks and the selection.
    layers.clear();
    _canvas_items->forget_all();
    tracks.clear();
    timeline_track_heights.clear();
    target_track_id.reset();
    _target_track_state_explicit = false;
    selected_layer_id.reset();
    selected_layer_ids.clear();
    _canvas_items->clear_selection();
    _preview->_active_preview_ids.clear();
    _preview->_active_timeline_ids.clear();
    _preview->_preview_preloaded_ids.clear();
    _preview->_rebuild_timeline_activity_index();  // no clips: an empty, current index
    _layer_table_rows->forget_rows();
    _schedule_memory_cleanup(QStringLiteral("clear-layers"), true);
}

// ---------------------------------------------------------------------------
// Message boxes
// ---------------------------------------------------------------------------

void MainWindow::_show_document_message(int icon, const QString &title, const QString &text) {
    switch (::QMessageBox::Icon(icon)) {
    case ::QMessageBox::Critical:
        ui::QMessageBox::critical(this, title, text);
        break;
    case ::QMessageBox::Warning:
        ui::QMessageBox::warning(this, title, text);
        break;
    default:
        ui::QMessageBox::information(this, title, text);
        break;
    }
}

// ---------------------------------------------------------------------------
// Seams of the subsystems the document code calls
// ---------------------------------------------------------------------------

// Source references and missing sources: mainwindow_media.cpp.
void MainWindow::_schedule_missing_source_recovery_prompt() {}  // media: offline recovery prompt
// Export: the export actions follow this flag once they exist.
// The target track after a load: mainwindow_editing.cpp.
bool MainWindow::_reference_probe_running() const { return media_import && media_import->reference_probe_running(); }

}  // namespace velmora
