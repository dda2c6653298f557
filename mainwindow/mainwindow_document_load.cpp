// Opening a project document as a transaction: read and validate it, take a
// checkpoint of the whole editing state, tear the project down and rebuild
// it from the document (after a probe of its reference video, or offline
// from the saved values), then commit, or roll back to the checkpoint on any
// failure.  A failed load writes neither the document nor the autosave.

#include "mainwindow/app.h"

#include "document/autosave.h"
#include "document/document_validation.h"
#include "core/errors.h"
#include "document/project_document.h"
#include "document/project_save.h"
#include "core/value_conversion.h"
#include "core/version_info.h"
#include "export/document_queue_reader.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "history/history_controller.h"
#include "document/project_load.h"
#include "media/media.h"

#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace velmora {

namespace {

inline const QString LEGACY_SUFFIX_REFUSAL =
    QStringLiteral("この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。");
inline const QString ROLLBACK_UNCHANGED_NOTE = QStringLiteral("直前のプロジェクトと自動保存ファイルは変更していません。");

QString error_text(const std::exception &error) {
    if (const auto *own = dynamic_cast<const Error *>(&error)) return own->message();
    return QString::fromUtf8(error.what());
}

// The canonical form of a source path: the resolved file when it exists,
// else the cleaned absolute path.
QString canonical_source_path(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

const Json &member_or_empty(const Json &object, const char *key) {
    static const Json empty = Json::object();
    if (!object.is_object()) return empty;
    const auto it = object.find(key);
    return it == object.end() ? empty : *it;
}

}  // namespace

// ---------------------------------------------------------------------------
// The open action and the start of a load
// ---------------------------------------------------------------------------

// The refusals a load and its offline road share: no engine, a reference
// probe or a media import running (each says so).
bool MainWindow::_project_load_blocked() {
    if (!ffmpeg_path || !ffprobe_path) {
        _check_dependencies();
        return true;
    }
    if (_reference_probe_running()) {
        statusBar()->showMessage(velmora::tr(QStringLiteral("別の動画を解析中です。完了後に再度開いてください。")), 5000);
        return true;
    }
    if (_media_import_busy()) {
        statusBar()->showMessage(velmora::tr(QStringLiteral("素材解析の完了後に再度開いてください。")), 5000);
        return true;
    }
    return false;
}

void MainWindow::open_project() {
    if (_reference_probe_running() || _media_import_busy()) {
        _show_document_message(int(::QMessageBox::Information), QStringLiteral("素材解析中"),
                               QStringLiteral("現在の素材解析が完了してからプロジェクトを開いてください。"));
        return;
    }
    std::optional<QString> chosen;
    if (_project_file_dialog) {
        chosen = _project_file_dialog(false, QString());
    } else {
        const QString path = ui::QFileDialog::getOpenFileName(this, QStringLiteral("プロジェクトを開く"), QString(),
                                                              PROJECT_FILE_FILTER);
        if (!path.isEmpty()) chosen = path;
    }
    if (!chosen || chosen->isEmpty()) return;
    if (!_confirm_project_transition(QStringLiteral("別のプロジェクトを開く"))) return;
    _finish_canvas_crop_mode();
    _load_project_from_path(*chosen, false);
}

bool MainWindow::_load_project_from_path(const QString &path, bool recovery) {
    if (!recovery && !path.toLower().endsWith(PROJECT_EXTENSION)) {
        _show_document_message(int(::QMessageBox::Critical), PROJECT_LOAD_ERROR_TITLE, LEGACY_SUFFIX_REFUSAL);
        return false;
    }
    Json document;
    try {
        document = read_project_document(path);
        validate_project_document(document, export_queue_entry_reader());
    } catch (const std::exception &error) {
        _show_document_message(int(::QMessageBox::Critical), PROJECT_LOAD_ERROR_TITLE, error_text(error));
        return false;
    }

    // Sources are resolved against the project the document belongs to: its
    // own path, or for an autosave the project it was recorded for.
    QString resolution_path = path;
    std::optional<QString> recorded_project;
    if (recovery) {
        QString recorded = json_qstring(member_or_empty(member_or_empty(document, "autosave"), "project_path"));
        if (recorded.isEmpty()) recorded = json_qstring(member_or_empty(document, "project_path"));
        if (!recorded.isEmpty()) recorded_project = recorded;
        resolution_path = recorded;
    }
    if (!resolution_path.isEmpty()) _resolve_project_document_sources(document, resolution_path);

    const ReferenceChoice choice = choose_project_reference(
        document, [](const QString &candidate) { return QFileInfo(candidate).isFile(); }, canonical_source_path);

    if (_project_load_blocked()) return false;
    if (_autosave_loading_project || _pending_project_data) {
        statusBar()->showMessage(velmora::tr(QStringLiteral("別のプロジェクトを復元中です。完了後に再度開いてください。")),
                                 5000);
        return false;
    }

    // From here on every failure rolls back to this checkpoint.
    _pending_project_load_checkpoint = _capture_project_load_checkpoint();
    _pending_project_target_path = recovery ? recorded_project : std::optional<QString>(path);
    _pending_project_recovery_source = recovery ? std::optional<QString>(path) : std::nullopt;

    _advance_project_generation();
    const Json &missing = member_or_empty(document, "missing_sources");
    if (missing.is_array()) {
        for (const Json &item : missing) {
            const QString source = json_qstring(item);
            if (!source.isEmpty()) media_import->references.forced_offline_paths.insert(canonical_source_path(source));
        }
    }
    media_import->references.missing_sources.clear();
    for (const QString &source : choice.missing) media_import->references.missing_sources.insert(source);
    _restore_duration_migrated_since_load = false;
    const auto version = document_integer(member_or_empty(document, "version"));
    _pending_project_version = version ? int(*version) : PROJECT_FORMAT_VERSION;
    _pending_project_is_recovery = recovery;
    _pending_project_offline_fallback_requested = false;
    _pending_project_offline_fallback_reason.clear();
    _pending_project_forced_offline_reference.clear();
    _autosave_loading_project = true;
    _pending_project_data = document;

    try {
        _project_load_stage(QStringLiteral("start"));
        const bool started = choice.probe ? _start_project_reference_probe(*choice.probe)
                                          : _prepare_offline_project_restore(document, choice.offline);
        if (!started) {
            _rollback_pending_project_load(QStringLiteral("プロジェクトの読み込みを開始できませんでした。"), false);
            return false;
        }
    } catch (const std::exception &error) {
        _rollback_pending_project_load(error_text(error), true);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The online road: the document's reference video is probed first
// ---------------------------------------------------------------------------

// The load's part of opening a reference video: the project is cleared, the
// video becomes the reference and its probe starts.  Opening a video outside
// a load (and its waiting dialog) arrives with the media code.
bool MainWindow::_start_project_reference_probe(const QString &path) {
    if (!ffprobe_path) return false;
    _pause_playback_for_document();
    if (player) player->stop();
    _clear_layers();
    input_path = path;
    video_info.reset();
    _project_load_stage(QStringLiteral("teardown"));

    auto *worker = new media::ProbeWorker(*ffprobe_path, path, this);
    media_import->adopt_project_load_probe(worker, path);
    _mark_worker_started(worker, QStringLiteral("probe"), QStringLiteral("path=") + QFileInfo(path).fileName());
    const qint64 generation = _project_generation;
    connect(worker, &media::ProbeWorker::succeeded, this, [this, worker, generation](const VideoInfo &info) {
        if (media_import->reference_probe_worker() != worker || generation != _project_generation) return;
        _on_project_reference_probe_succeeded(info);
    });
    connect(worker, &media::ProbeWorker::failed, this, [this, worker, generation](const QString &message) {
        if (media_import->reference_probe_worker() != worker || generation != _project_generation) return;
        _on_project_reference_probe_failed(message);
    });
    connect(worker, &QThread::finished, this, [this, worker] {
        _record_worker_finished(worker, QStringLiteral("finished"));
        if (!media_import->release_reference_probe(worker)) return;
        _on_project_reference_probe_finished();
    });
    worker->start();
    return true;
}

void MainWindow::_on_project_reference_probe_succeeded(const VideoInfo &info) {
    // During a load the sequence settings come from the document, not from
    // the probe.
    video_info = info;
    _restore_pending_project_after_reference_probe();
}

void MainWindow::_on_project_reference_probe_failed(const QString &message) {
    _request_pending_project_offline_fallback(message);
}

void MainWindow::_on_project_reference_probe_finished() {
    if (!_pending_project_offline_fallback_requested || !_pending_project_data) return;
    const QString reason = _pending_project_offline_fallback_reason;
    try {
        if (_prepare_offline_project_restore(*_pending_project_data, input_path)) return;
    } catch (const std::exception &error) {
        _rollback_pending_project_load(error_text(error), true);
        return;
    }
    const QString shown = velmora::tr(reason.isEmpty() ? QStringLiteral("基準素材を解析できませんでした。") : reason);
    _rollback_pending_project_load(shown + QStringLiteral("\n\n") +
                                   velmora::tr(QStringLiteral("保存済みの編集状態も復元できませんでした。")));
}

bool MainWindow::_request_pending_project_offline_fallback(const QString &reason) {
    if (!_pending_project_data) return false;
    _pending_project_offline_fallback_requested = true;
    _pending_project_offline_fallback_reason = reason;
    if (input_path && !input_path->isEmpty()) {
        _pending_project_forced_offline_reference = canonical_source_path(*input_path);
        media_import->references.forced_offline_paths.insert(_pending_project_forced_offline_reference);
    }
    media_import->clear_pending_jobs();
    statusBar()->showMessage(
        velmora::tr(QStringLiteral("基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…")), 6000);
    return true;
}

// ---------------------------------------------------------------------------
// The offline road
// ---------------------------------------------------------------------------

VideoInfo MainWindow::_project_reference_placeholder_info(const Json &document) const {
    return placeholder_reference_info(document, sequence_fps_num, sequence_fps_den);
}

bool MainWindow::_prepare_offline_project_restore(const Json &document, const std::optional<QString> &reference) {
    std::optional<QString> kept = reference;
    if (kept && !has_video_extension(*kept)) kept.reset();
    const bool independent =
        json_qstring(member_or_empty(document, "sequence_reference_mode")).trimmed().toLower() == u"independent" || !kept;
    if (_project_load_blocked()) return false;
    media_import->clear_pending_jobs();
    _pause_playback_for_document();
    if (player) player->stop();
    _clear_layers();

    project_duration_ms = 0;
    sequence_duration_floor_ms = 0;
    project_position_ms = 0;
    input_path = kept;
    video_info = _project_reference_placeholder_info(document);
    in_ms.reset();
    out_ms.reset();
    keep_ranges.clear();
    export_queue.clear();
    _refresh_range_table();
    _project_load_stage(QStringLiteral("offline"));
    // The source labels, the timeline's marks and the position slider
    // arrive with the window layout and the timeline.
    _set_export_enabled(false);
    statusBar()->showMessage(velmora::tr(independent ? QStringLiteral("独立シーケンスを復元しています…")
                                                     : QStringLiteral("オフライン素材を保持したままプロジェクトを復元しています…")));
    QTimer::singleShot(0, this, [this] { _restore_pending_project_after_reference_probe(); });
    return true;
}

// ---------------------------------------------------------------------------
// Applying the document, commit and rollback
// ---------------------------------------------------------------------------

void MainWindow::_restore_pending_project_after_reference_probe() {
    bool recovered = false;
    try {
        if (_shutdown_in_progress.load()) {
            _pending_project_data.reset();
            _pending_project_is_recovery = false;
            _pending_project_offline_fallback_requested = false;
            _pending_project_offline_fallback_reason.clear();
            _pending_project_forced_offline_reference.clear();
            _pending_project_load_checkpoint.reset();
            _pending_project_target_path.reset();
            _pending_project_recovery_source.reset();
            _autosave_loading_project = false;
            return;
        }
        if (!_pending_project_data) {
            _pending_project_offline_fallback_requested = false;
            _pending_project_offline_fallback_reason.clear();
            return;
        }
        const Json document = std::move(*_pending_project_data);
        _pending_project_data.reset();
        _pending_project_offline_fallback_requested = false;
        _pending_project_offline_fallback_reason.clear();
        const QString forced_reference = std::exchange(_pending_project_forced_offline_reference, QString());

        _install_source_reference_manifest(document);
        const Json &output_settings = member_or_empty(document, "output_settings");
        _apply_output_settings_dict(output_settings.is_object() ? output_settings : Json::object());
        const Json &ui_state = member_or_empty(document, "ui_state");
        _restore_target_track_from_ui_state(ui_state);
        const Json &heights = member_or_empty(ui_state, "timeline_track_heights");
        if (heights.is_object()) timeline_track_heights = track_heights_from_ui_state(heights);
        _project_load_stage(QStringLiteral("apply"));

        QSet<QString> forced;
        if (!forced_reference.isEmpty()) forced.insert(forced_reference);
        _document_restore_snapshot(member_or_empty(document, "snapshot"), forced, true);
        _ensure_default_target_track();
        if (!input_path) {
            _sync_independent_sequence_info();
            if (!layers.isEmpty()) _set_export_enabled(true);
        }
        _reset_history();
        _project_load_stage(QStringLiteral("history"));
        recovered = _pending_project_is_recovery;
        _commit_pending_project_load(recovered);
    } catch (const std::exception &error) {
        const QString kind = error_kind_name(error);
        _append_performance_log(QStringLiteral("project-load-rollback reason=%1: %2").arg(kind, error_text(error)));
        _rollback_pending_project_load(error_text(error), true);
        return;
    }

    try {
        if (recovered)
            statusBar()->showMessage(velmora::tr(QStringLiteral("自動保存された編集内容を復元しました。")), 8000);
        else
            statusBar()->showMessage(
                tr_format(QStringLiteral("プロジェクトを読み込みました：{0}"), project_path.value_or(QString())));
        _pending_project_is_recovery = false;
        _autosave_loading_project = false;
        const bool migrated = std::exchange(_restore_duration_migrated_since_load, false);
        if (recovered || migrated) {
            _mark_project_dirty();
            if (migrated && !recovered && project_path) _remember_recent_project(*project_path);
        } else {
            _set_manual_save_dirty(false);
            if (project_path) _remember_recent_project(*project_path);
        }
        _schedule_missing_source_recovery_prompt();
        QTimer::singleShot(250, this, [this] { _warn_if_project_uses_unavailable_restricted_features(); });
        // The waiting media drop jobs arrive with the media code.
    } catch (const std::exception &error) {
        _rollback_pending_project_load(error_text(error), true);
    }
}

void MainWindow::_commit_pending_project_load(bool recovered_project) {
    _project_load_stage(QStringLiteral("commit"));
    if (recovered_project) {
        project_path = _pending_project_target_path;
        _autosave->set_recovery_source(_pending_project_recovery_source.value_or(QString()));
    } else {
        _discard_current_autosave();
        _discard_recovery_source();
        project_path = _pending_project_target_path;
    }
    _pending_project_load_checkpoint.reset();
    _pending_project_target_path.reset();
    _pending_project_recovery_source.reset();
    _project_restricted_warning_signature.clear();
    _refresh_header_project_label();
}

std::shared_ptr<ProjectLoadCheckpoint> MainWindow::_capture_project_load_checkpoint() {
    auto checkpoint = std::make_shared<ProjectLoadCheckpoint>();
    ProjectLoadCheckpoint &c = *checkpoint;
    c.snapshot = _editable_snapshot();
    c.output_settings = _output_settings_dict();
    c.video_info = video_info;
    c.input_path = input_path;
    c.project_path = project_path;
    c.project_duration_ms = project_duration_ms;
    c.sequence_duration_floor_ms = sequence_duration_floor_ms;
    c.project_position_ms = project_position_ms;
    c.in_ms = in_ms;
    c.out_ms = out_ms;
    c.target_track_id = target_track_id;
    c.target_track_explicit = _target_track_state_explicit;
    c.timeline_track_heights = timeline_track_heights;
    c.empty_sequence_settings_touched = _empty_sequence_settings_touched;
    c.source_references = media_import->references;
    c.changed_sources = media_import->changed_sources();
    c.source_caches = media_import->caches();
    c.preview_audio_sync_offset_cache = _preview_audio_sync_offset_cache;
    c.manual_dirty = _autosave->manual_save_dirty();
    c.autosave_dirty = _autosave->autosave_dirty();
    c.autosave_revision = _autosave->revision();
    c.autosave_recovery_source = _autosave->recovery_source();
    c.history = _capture_history_checkpoint();
    c.save = _project_save->capture_checkpoint();
    c.restricted_signature = _project_restricted_warning_signature;
    c.restore_duration_migrated = _restore_duration_migrated_since_load;
    return checkpoint;
}

void MainWindow::_rollback_pending_project_load(const QString &message, bool show_error) {
    const std::shared_ptr<ProjectLoadCheckpoint> checkpoint = std::exchange(_pending_project_load_checkpoint, nullptr);
    _pending_project_data.reset();
    _pending_project_is_recovery = false;
    _pending_project_offline_fallback_requested = false;
    _pending_project_offline_fallback_reason.clear();
    _pending_project_forced_offline_reference.clear();
    _pending_project_target_path.reset();
    _pending_project_recovery_source.reset();
    _autosave_loading_project = false;
    _restore_duration_migrated_since_load = false;

    if (!checkpoint) {
        if (show_error) _show_document_message(int(::QMessageBox::Critical), PROJECT_LOAD_ERROR_TITLE, message);
        return;
    }

    QString restore_failure;
    try {
        const ProjectLoadCheckpoint &c = *checkpoint;
        _pause_playback_for_document();
        if (player) player->stop();
        _clear_layers();

        // The caches first, so that the rebuild finds its probe results.
        media_import->caches() = c.source_caches;
        _preview_audio_sync_offset_cache = c.preview_audio_sync_offset_cache;
        project_path = c.project_path;
        input_path = c.input_path;
        video_info = c.video_info;
        media_import->references = c.source_references;
        media_import->changed_sources() = c.changed_sources;
        timeline_track_heights = c.timeline_track_heights;
        _empty_sequence_settings_touched = c.empty_sequence_settings_touched;
        target_track_id = c.target_track_id;
        _target_track_state_explicit = c.target_track_explicit;
        if (c.output_settings.is_object()) _apply_output_settings_dict(c.output_settings);

        const bool was_empty = !c.video_info;
        _autosave_loading_project = true;
        const Json snapshot = c.snapshot.to_json();
        if (was_empty) video_info = _project_reference_placeholder_info(Json{{"snapshot", snapshot}});
        _document_restore_snapshot(snapshot, c.source_references.forced_offline_paths, false);
        // The rebuild may have chosen its own target track; the saved one wins.
        target_track_id = c.target_track_id;
        _target_track_state_explicit = c.target_track_explicit;
        if (was_empty) {
            video_info.reset();
            input_path = c.input_path;
            project_duration_ms = std::max<qint64>(0, c.project_duration_ms);
            sequence_duration_floor_ms = std::max<qint64>(0, c.sequence_duration_floor_ms);
            _update_empty_project_state();
        }

        in_ms = c.in_ms;
        out_ms = c.out_ms;
        project_position_ms = c.project_position_ms;
        _update_project_position_ui();
        _set_export_enabled(!layers.isEmpty() && video_info.has_value());

        _restore_history_checkpoint(c.history);
        _autosave->restore_state(c.manual_dirty, c.autosave_dirty, c.autosave_revision, c.autosave_recovery_source);
        _project_restricted_warning_signature = c.restricted_signature;
        _restore_duration_migrated_since_load = c.restore_duration_migrated;
        _project_save->restore_checkpoint(c.save);
        _autosave_loading_project = false;
        _refresh_header_project_label();
    } catch (const std::exception &error) {
        restore_failure = error_text(error);
        _autosave_loading_project = false;
        project_path.reset();
        input_path.reset();
        video_info.reset();
        try {
            _clear_layers();
        } catch (...) {
        }
        try {
            _set_export_enabled(false);
        } catch (...) {
        }
    }

    if (show_error || !restore_failure.isEmpty()) {
        QString text = velmora::tr(message);
        if (!restore_failure.isEmpty())
            text += QStringLiteral("\n\n") +
                    tr_format(QStringLiteral("元の編集状態の画面復元にも失敗しました: {0}"), velmora::tr(restore_failure));
        text += QStringLiteral("\n\n") + velmora::tr(ROLLBACK_UNCHANGED_NOTE);
        _show_document_message(int(::QMessageBox::Critical), PROJECT_LOAD_ERROR_TITLE, text);
    }
}

// ---------------------------------------------------------------------------
// The snapshot entry points
// ---------------------------------------------------------------------------

Json MainWindow::_document_editable_snapshot() { return _editable_snapshot().to_json(); }

bool MainWindow::_document_restore_snapshot(const Json &snapshot, const QSet<QString> &forced_offline_paths,
                                            bool allow_full_source_duration_migration) {
    if (_document_snapshot_restore)
        return _document_snapshot_restore(snapshot, forced_offline_paths, allow_full_source_duration_migration);
    return _restore_snapshot(snapshot, forced_offline_paths, allow_full_source_duration_migration);
}

}  // namespace velmora
