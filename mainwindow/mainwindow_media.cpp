// Media sources on the main window: drops and the open dialog, the
// reference probe that founds a sequence, the one-file-at-a-time import
// queue, the probe cache, source identities with the invalidation of what
// was derived from a changed file, and the source reference manifest.
//
// The rules live in media/ (media_import, source_identity, source_relink);
// this file keeps the window's members in step with them.  Late results
// are made inert by the import generation, the project generation, tokens
// and the media identity taken before the work began.

#include "canvas/canvas_view.h"
#include "core/errors.h"
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "media/asset_workers.h"
#include "media/media.h"
#include "media/media_import.h"
#include "media/media_values.h"
#include "media/source_identity.h"
#include "media/source_relink.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace velmora {

namespace {

const char *WAIT_DIALOG_PROPERTY = "_velmora_wait_dialog";

QString new_token() { return QUuid::createUuid().toString(QUuid::Id128); }

QString file_name(const QString &path) { return QFileInfo(path).fileName(); }

QString text_of(const Json &object, const char *key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it == object.end() ? QString() : json_qstring(*it);
}

qint64 integer_of(const Json &object, const char *key) {
    if (!object.is_object()) return 0;
    const auto it = object.find(key);
    return it != object.end() && it->is_number_integer() ? it->get<qint64>() : 0;
}

std::optional<QString> optional_text(const Json &object, const char *key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return std::nullopt;
    return json_qstring(*it);
}

Json optional_json(const std::optional<QString> &value) { return value ? json_from(*value) : Json(); }

QStringList list_of(const Json &object, const char *key) {
    QStringList out;
    if (!object.is_object()) return out;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return out;
    for (const Json &item : *it) {
        if (item.is_string()) out << json_qstring(item);
    }
    return out;
}

Json json_list(const QStringList &values) {
    Json list = Json::array();
    for (const QString &value : values) list.push_back(value.toStdString());
    return list;
}

bool is_media_clip_kind(ClipKind kind) { return media::is_media_clip_kind(kind); }

QString error_message(const std::exception &error) { return QString::fromUtf8(error.what()); }

}  // namespace

// ---------------------------------------------------------------------------
// Drops and the open dialog
// ---------------------------------------------------------------------------

namespace {

QStringList local_paths(const QMimeData *data) {
    QStringList paths;
    if (!data) return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    if (media::drag_accepts(local_paths(event->mimeData()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dropEvent(QDropEvent *event) {
    QStringList paths;
    for (const QString &path : local_paths(event->mimeData())) paths << media::resolved_media_path(path);
    if (paths.size() == 1 && _source_path_is_file(paths.first())) {
        const QString suffix = media::path_suffix(paths.first());
        if (media::LEGACY_PROJECT_SUFFIXES.contains(suffix)) {
            ui::QMessageBox::warning(this, QStringLiteral("旧プロジェクト形式"),
                                     QStringLiteral("この版では旧 .velmora / .nvproj プロジェクトを開けません。\n"
                                                    "新しい .velprj 形式でプロジェクトを作成してください。"));
            event->acceptProposedAction();
            return;
        }
        if (suffix == media::PROJECT_FILE_SUFFIX) {
            if (_reference_probe_running() || _media_import_busy()) {
                ui::QMessageBox::information(this, QStringLiteral("素材解析中"),
                                             QStringLiteral("現在の素材解析が完了してからプロジェクトを開いてください。"));
                event->ignore();
                return;
            }
            if (!_confirm_project_transition(QStringLiteral("別のプロジェクトを開く"))) return;
            _finish_canvas_crop_mode();
            if (_load_project_from_path(paths.first(), false)) event->acceptProposedAction();
            return;
        }
    }
    const media::RegularFileFilter regular = media::keep_regular_files(paths);
    if (!regular.refused.isEmpty()) {
        statusBar()->showMessage(velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT),
                                                    regular.refused.join(QStringLiteral(", "))),
                                 7000);
    }
    QStringList kept;
    for (const QString &path : regular.files) {
        if (media::has_media_suffix(path)) kept << path;
    }
    if (kept.isEmpty()) return;
    if (!video_info) {
        if (!_start_initial_media_from_drop(kept, project_position_ms, std::nullopt,
                                            media::IMPORT_MODE_APPEND_SEQUENCE))
            return;
    } else {
        _add_paths_at_timeline_position(kept, project_position_ms, _layer_panel_target_track_id());
    }
    event->acceptProposedAction();
}

void MainWindow::open_file_dialog() {
    QStringList chosen;
    if (_media_file_dialog) {
        chosen = _media_file_dialog();
    } else {
        chosen = ui::QFileDialog::getOpenFileNames(
            this, QStringLiteral("動画・画像からシーケンスを作成"), QString(),
            QStringLiteral("動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)"));
    }
    if (chosen.isEmpty()) return;
    const media::RegularFileFilter regular = media::keep_regular_files(chosen);
    if (!regular.refused.isEmpty()) {
        ui::QMessageBox::warning(this, QStringLiteral("読み込みエラー"),
                                 velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT),
                                                    regular.refused.join(QStringLiteral(", "))));
    }
    if (regular.files.isEmpty()) return;
    _start_initial_media_from_drop(regular.files, 0, std::nullopt, media::IMPORT_MODE_APPEND_SEQUENCE_MEDIA);
}

bool MainWindow::_start_initial_media_from_drop(const QStringList &paths, qint64 start_ms,
                                                const std::optional<QString> &target_track_id_, const QString &mode) {
    if (_reference_probe_running()) {
        _queue_media_drop_job(paths, start_ms, target_track_id_, mode);
        return true;
    }
    const media::InitialMediaPlan plan = media::plan_initial_media(paths);
    if (plan.reference_video) {
        if (!load_file(*plan.reference_video)) return false;
        if (!plan.others.isEmpty())
            _queue_media_drop_job(plan.others, 0, std::nullopt, media::IMPORT_MODE_APPEND_SEQUENCE_MEDIA);
        return true;
    }
    if (!plan.first_image) {
        ui::QMessageBox::information(this, QStringLiteral("シーケンス未作成"),
                                     QStringLiteral("新規プロジェクトでは、最初に動画または画像を読み込んでください。"));
        return false;
    }
    const std::optional<QString> id = add_image_layer(*plan.first_image, 0, std::nullopt, true);
    if (!id || !layers.contains(*id)) return false;
    if (!plan.others.isEmpty()) {
        const auto &state = layers.at(*id)->state;
        _queue_media_drop_job(plan.others, state.end_ms, state.track_id, media::IMPORT_MODE_APPEND_SEQUENCE_MEDIA);
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
    }
    return true;
}

// ---------------------------------------------------------------------------
// The reference probe
// ---------------------------------------------------------------------------

bool MainWindow::load_file(const QString &file_name_text) {
    const QString path = media::resolved_media_path(file_name_text);
    if (!_source_path_is_file(path) || !media::has_video_suffix(path)) {
        ui::QMessageBox::warning(this, QStringLiteral("読み込みエラー"),
                                 QStringLiteral("対応する動画ファイルを指定してください。"));
        return false;
    }
    if (!ffprobe_path || !ffmpeg_path) {
        _check_dependencies();
        return false;
    }
    if (_reference_probe_running()) {
        // Queued behind the running probe, so that the message is true.
        _queue_media_drop_job({path}, 0, std::nullopt, media::IMPORT_MODE_APPEND_SEQUENCE);
        statusBar()->showMessage(velmora::tr(QStringLiteral("別の動画を解析中です。追加素材は完了後に読み込みます。")),
                                 5000);
        return false;
    }
    if (_media_import_busy()) {
        statusBar()->showMessage(
            velmora::tr(QStringLiteral("追加素材の解析が完了してから別の動画を開いてください。")), 5000);
        return false;
    }
    const bool load_pending = _pending_project_data.has_value();
    if (!load_pending) _advance_project_generation();
    _pending_media_drop_jobs.clear();
    _processing_media_drop_job = false;
    _pause_playback_for_document();
    if (player) player->stop();
    _clear_layers();
    project_duration_ms = 0;
    sequence_duration_floor_ms = 0;
    project_position_ms = 0;
    if (!load_pending) {
        _discard_current_autosave();
        _discard_recovery_source();
        project_path.reset();
        _project_missing_sources.clear();
        _source_reference_manifest = Json::object();
        _reference_source_id.clear();
        _saved_reference_media_metadata = Json::object();
    }
    input_path = path;
    video_info.reset();
    in_ms.reset();
    out_ms.reset();
    keep_ranges.clear();
    export_queue.clear();
    _refresh_range_table();
    // The source labels, output fields and the timeline's marks arrive with
    // the window layout and the timeline.
    _set_export_enabled(false);
    statusBar()->showMessage(velmora::tr(QStringLiteral("動画情報を解析しています…")));
    _start_reference_probe(path);
    return true;
}

void MainWindow::_start_reference_probe(const QString &path, int retry_count) {
    if (!ffprobe_path) return;
    const media::MediaIdentity identity = _fresh_reference_probe_identity(path);
    auto *worker = new media::ProbeWorker(*ffprobe_path, path, this);
    probe_worker = worker;
    _probe_context = Json{{"worker", quintptr(worker)},
                          {"generation", _project_generation},
                          {"path", path.toStdString()},
                          {"canonical", std::get<0>(identity).toStdString()},
                          {"identity", media::identity_to_json(identity)},
                          {"identity_retry_count", std::max(0, retry_count)},
                          {"identity_retry_requested", false}};
    _mark_worker_started(worker, QStringLiteral("probe"),
                         QStringLiteral("path=%1 identity-retry=%2").arg(file_name(path)).arg(std::max(0, retry_count)));
    connect(worker, &media::ProbeWorker::succeeded, this, &MainWindow::_on_probe_succeeded);
    connect(worker, &media::ProbeWorker::failed, this, &MainWindow::_on_probe_failed);
    connect(worker, &media::ProbeWorkerBase::waiting, this,
            [this, worker](const QString &message) { _on_media_probe_waiting(worker, message); });
    connect(worker, &QThread::finished, this, [this, worker] { _on_probe_finished(worker); });
    worker->start();
}

QString MainWindow::_reference_probe_signal_disposition(QThread *worker) {
    if (!_probe_context.is_object()) return QStringLiteral("current");
    QThread *emitter = worker ? worker : probe_worker.data();
    const auto ignore = QStringLiteral("ignore");
    if (!emitter || emitter != probe_worker || quintptr(emitter) != quintptr(integer_of(_probe_context, "worker")))
        return ignore;
    if (_shutdown_in_progress.load() || emitter->isInterruptionRequested()) return ignore;
    if (integer_of(_probe_context, "generation") != _project_generation || !input_path) return ignore;
    if (_canonical_media_path(*input_path) != text_of(_probe_context, "canonical")) return ignore;
    const media::MediaIdentity now = _fresh_reference_probe_identity(*input_path);
    if (media::identity_to_json(now) == _probe_context["identity"]) return QStringLiteral("current");
    _probe_context["identity_retry_requested"] = true;
    statusBar()->showMessage(
        velmora::tr(QStringLiteral("オンラインファイルの取得を待って、最新の状態を確認しています…")), 6000);
    return QStringLiteral("retry");
}

namespace {

// Whether a reference probe signal comes from the current, running worker.
bool current_reference_sender(MainWindow &w, QObject *sender) {
    if (w._shutdown_in_progress.load()) return false;
    auto *worker = qobject_cast<QThread *>(sender);
    if (worker && (worker != w.probe_worker || worker->isInterruptionRequested())) return false;
    return w._reference_probe_signal_disposition(worker) == QLatin1String("current");
}

}  // namespace

void MainWindow::_on_probe_succeeded(const VideoInfo &info) {
    QObject *emitter = sender();
    if (!current_reference_sender(*this, emitter)) return;
    _pending_project_offline_fallback_requested = false;
    _pending_project_offline_fallback_reason.clear();
    _pending_project_forced_offline_reference.clear();
    if (input_path) _forced_offline_media_paths.remove(_canonical_media_path(*input_path));

    video_info = info;
    _saved_reference_media_metadata = Json{{"duration_ms", std::max<qint64>(0, info.duration_ms)},
                                           {"width", std::max<qint64>(0, info.width)},
                                           {"height", std::max<qint64>(0, info.height)},
                                           {"audio_stream_count", qint64(info.audio_streams.size())}};
    if (input_path) _remember_probe_result(*input_path, QStringLiteral("video"), info);
    if (!_pending_project_data && !_empty_sequence_settings_touched) {
        const auto [num, den] = _closest_sequence_fps(info.fps);
        sequence_fps_num = num;
        sequence_fps_den = den;
        sequence_timecode_mode = media::reference_timecode_mode(info.source_timecode_mode, info.fps, num, den);
        if (info.width > 0 && info.height > 0) {
            const auto [width, height] = media::reference_canvas_size(info.width, info.height);
            canvas_width = width;
            canvas_height = height;
            // The canvas itself takes the new size too, or the first clip is
            // placed for a canvas that the preview does not show.
            if (canvas::CanvasView *quick = _quick_canvas())
                quick->set_canvas(double(canvas_width), double(canvas_height), QColor(canvas_color));
        }
        _apply_sequence_settings_to_widgets();
    }
    _update_metrics_frame_budget();
    _set_export_enabled(true);
    if (_pending_project_data) {
        _restore_pending_project_after_reference_probe();
        return;
    }

    sequence_duration_floor_ms = info.duration_ms;
    _create_track(QStringLiteral("L1"), QStringLiteral("track_v1"), 0);
    const LayerState state = media::first_sequence_clip(new_token().left(10), input_path.value_or(QString()), info,
                                                        canvas_width, canvas_height);
    std::shared_ptr<LayerRuntime> runtime = _create_runtime_from_state(state, info);
    if (!runtime) {
        _handle_current_reference_probe_failure(QStringLiteral("最初の動画クリップを作成できませんでした。"));
        return;
    }
    layers.insert(state.layer_id, runtime);
    target_track_id.reset();
    _target_track_state_explicit = true;
    _sync_target_track_ui();
    _layer_table_dirty = true;
    _refresh_layer_table();
    _recalculate_project_duration();
    selected_layer_id = state.layer_id;
    selected_layer_ids.clear();
    selected_layer_ids.insert(state.layer_id);
    // The new clip must be on the timeline at once: the user edits it there.
    _refresh_layer_tracks();
    _reset_history();
    _set_project_position(0, true);
    statusBar()->showMessage(
        velmora::tr(QStringLiteral("読み込み完了。最初の動画も通常クリップとして削除・移動できます。")));
    // The clip's waveform is requested by the waveform queue once it exists.
    _pending_project_is_recovery = false;
    _autosave_loading_project = false;
    _restore_duration_migrated_since_load = false;
    _mark_project_dirty();
    _update_empty_project_state();
    QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
}

void MainWindow::_on_probe_failed(const QString &message) {
    if (!current_reference_sender(*this, sender())) return;
    _handle_current_reference_probe_failure(message);
}

void MainWindow::_handle_current_reference_probe_failure(const QString &message) {
    const int waiting = media::queued_file_count(_pending_media_drop_jobs);
    _pending_media_drop_jobs.clear();
    const QString dropped = velmora::tr_format(QStringLiteral("待機していた素材 {0}件も追加していません。"), waiting);
    if (_request_pending_project_offline_fallback(message)) {
        QString text = velmora::tr(
            QStringLiteral("基準素材を解析できないため、保存済みの編集状態をオフラインで復元します。"));
        if (waiting > 0) text += u' ' + dropped;
        statusBar()->showMessage(text, 8000);
        return;
    }
    _pending_project_data.reset();
    _pending_project_is_recovery = false;
    _autosave_loading_project = false;
    QString text = velmora::tr(message);
    if (waiting > 0) text += QStringLiteral("\n\n") + dropped;
    ui::QMessageBox::critical(this, QStringLiteral("解析エラー"), text);
}

void MainWindow::_on_probe_finished(QThread *worker) {
    _record_worker_finished(worker, QStringLiteral("finished"));
    const bool mine = _probe_context.is_object() && quintptr(integer_of(_probe_context, "worker")) == quintptr(worker);
    const bool retry = mine && _probe_context.value("identity_retry_requested", false);
    const qint64 generation = mine ? integer_of(_probe_context, "generation") : -1;
    const int retry_count = mine ? int(integer_of(_probe_context, "identity_retry_count")) : 0;
    const QString path = mine ? text_of(_probe_context, "path") : QString();
    const bool interrupted = !worker || worker->isInterruptionRequested();
    const bool was_current = worker && probe_worker == worker;
    if (was_current) probe_worker.clear();
    if (mine) _probe_context = Json();
    const bool shutdown = _shutdown_in_progress.load();

    if (was_current && retry && !interrupted && generation == _project_generation && input_path &&
        _canonical_media_path(*input_path) == _canonical_media_path(path) && !shutdown) {
        _start_reference_probe(*input_path, retry_count + 1);
        return;
    }
    if (was_current && _pending_project_offline_fallback_requested && _pending_project_data && !shutdown) {
        _on_project_reference_probe_finished();
        return;
    }
    if (video_info && !_pending_media_drop_jobs.isEmpty() && !shutdown)
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
}

// ---------------------------------------------------------------------------
// The import queue
// ---------------------------------------------------------------------------

void MainWindow::_queue_media_drop_job(const QStringList &paths, qint64 start_ms,
                                       const std::optional<QString> &target_track_id_, const QString &mode) {
    const QStringList kept = media::keep_regular_files(paths).files;
    if (kept.isEmpty()) return;
    _pending_media_drop_jobs.append(
        media::media_import_job_to_json({kept, std::max<qint64>(0, start_ms), target_track_id_, mode}));
    statusBar()->showMessage(velmora::tr_format(QStringLiteral("素材解析中のため、{0}件を安全に待機しています。"),
                                                media::queued_file_count(_pending_media_drop_jobs)));
}

void MainWindow::_start_next_media_drop_job() {
    if (_shutdown_in_progress.load() || _processing_media_drop_job || !video_info || _reference_probe_running() ||
        _worker_is_running(media_probe_worker) || _pending_media_drop_jobs.isEmpty())
        return;
    const media::MediaImportJob job = media::media_import_job_from_json(_pending_media_drop_jobs.takeFirst());
    _processing_media_drop_job = true;
    _continue_media_drop_job(job.paths, job.start_ms, job.target_track_id, job.mode, _media_import_generation);
}

namespace {

void start_media_probe_worker(MainWindow &w, const Json &context, const QString &detail) {
    const QString path = text_of(context, "path");
    const QString kind = text_of(context, "kind");
    auto *worker = new media::MediaProbeWorker(*w.ffprobe_path, path, kind, text_of(context, "token"), &w);
    w.media_probe_worker = worker;
    w._mark_worker_started(worker, QStringLiteral("media-probe"), detail);
    QObject::connect(worker, &media::MediaProbeWorker::succeeded, &w, &MainWindow::_on_media_probe_succeeded);
    QObject::connect(worker, &media::MediaProbeWorker::failed, &w, &MainWindow::_on_media_probe_failed);
    QObject::connect(worker, &media::ProbeWorkerBase::waiting, &w,
                     [&w, worker](const QString &message) { w._on_media_probe_waiting(worker, message); });
    QObject::connect(worker, &QThread::finished, &w, [&w, worker] { w._on_media_probe_finished(worker); });
    worker->start();
}

}  // namespace

void MainWindow::_continue_media_drop_job(const QStringList &paths, qint64 cursor_ms,
                                          const std::optional<QString> &target, const QString &mode,
                                          qint64 generation) {
    if (generation != _media_import_generation) return;
    if (_shutdown_in_progress.load()) {
        _finish_media_drop_job(generation);
        return;
    }
    const auto again = [this, paths, cursor_ms, target, mode, generation](int delay_ms) {
        QTimer::singleShot(delay_ms, this, [this, paths, cursor_ms, target, mode, generation] {
            _continue_media_drop_job(paths, cursor_ms, target, mode, generation);
        });
    };
    if (_edit_operation_blocked(false)) {
        again(80);
        return;
    }
    if (_worker_is_running(media_probe_worker)) {
        again(20);
        return;
    }
    if (paths.isEmpty()) {
        _finish_media_drop_job(generation);
        return;
    }
    const QString path = media::resolved_media_path(paths.first());
    const QStringList remaining = paths.mid(1);
    const QString name = file_name(path);
    const auto go_on = [this, remaining, mode, generation](qint64 cursor, const std::optional<QString> &track) {
        QTimer::singleShot(0, this, [this, remaining, cursor, track, mode, generation] {
            _continue_media_drop_job(remaining, cursor, track, mode, generation);
        });
    };
    qint64 cursor = cursor_ms;
    try {
        if (mode == media::IMPORT_MODE_APPEND_SEQUENCE_MEDIA) cursor = std::max<qint64>(cursor, _sequence_end_ms());
        QString kind;
        switch (media::import_action_for(path, mode)) {
        case media::ImportAction::SkipSilently:
            go_on(cursor, target);
            return;
        case media::ImportAction::SkipUnjoinable:
            statusBar()->showMessage(
                velmora::tr_format(QStringLiteral("シーケンスへ連結できない素材を省略しました：{0}"), name), 4000);
            go_on(cursor, target);
            return;
        case media::ImportAction::SkipUnsupported:
            statusBar()->showMessage(velmora::tr_format(QStringLiteral("未対応ファイルを省略しました：{0}"), name),
                                     4000);
            go_on(cursor, target);
            return;
        case media::ImportAction::AddImage: {
            const bool as_sequence = mode == media::IMPORT_MODE_APPEND_SEQUENCE_MEDIA;
            std::optional<QString> track = target;
            if (!as_sequence && !(track && tracks.contains(*track))) track = _create_track();
            const std::optional<QString> id = add_image_layer(path, cursor, track, as_sequence);
            if (id && layers.contains(*id)) {
                const LayerState &state = layers.at(*id)->state;
                go_on(state.end_ms, state.track_id);
            } else {
                go_on(cursor, target);
            }
            return;
        }
        case media::ImportAction::ImportSubtitles: {
            import_srt(path, cursor, target);
            std::optional<QString> track = target;
            if (!track && selected_layer_id && layers.contains(*selected_layer_id))
                track = layers.at(*selected_layer_id)->state.track_id;
            go_on(cursor, track);
            return;
        }
        case media::ImportAction::ProbeVideo:
            kind = QStringLiteral("video");
            break;
        case media::ImportAction::ProbeAudio:
            kind = QStringLiteral("audio");
            break;
        }
        const media::MediaIdentity identity = _fresh_reference_probe_identity(path);
        Json context{{"path", path.toStdString()},
                     {"kind", kind.toStdString()},
                     {"remaining", json_list(remaining)},
                     {"cursor_ms", cursor},
                     {"target_track_id", optional_json(target)},
                     {"mode", mode.toStdString()},
                     {"generation", generation},
                     {"identity", media::identity_to_json(identity)},
                     {"identity_retry_requested", false}};
        if (const std::optional<VideoInfo> cached = _cached_probe_only(path, kind)) {
            _complete_media_probe_import(context, *cached);
            return;
        }
        if (!ffprobe_path) throw RuntimeError(QStringLiteral("ffprobe が見つかりません。"));
        context["token"] = new_token().toStdString();
        _media_probe_context = context;
        start_media_probe_worker(*this, context, QStringLiteral("kind=%1 path=%2").arg(kind, name));
        statusBar()->showMessage(velmora::tr_format(QStringLiteral("素材を解析しています：{0}"), name));
    } catch (const std::exception &error) {
        statusBar()->showMessage(velmora::tr_format(QStringLiteral("素材の追加を省略しました：{0} / {1}"), name,
                                                    velmora::tr(error_message(error))),
                                 7000);
        go_on(cursor, target);
    }
}

void MainWindow::_on_media_probe_succeeded(const QString &token, const QString &kind, const VideoInfo &info) {
    const Json context = _media_probe_context;
    if (!context.is_object() || integer_of(context, "generation") != _media_import_generation ||
        text_of(context, "token") != token)
        return;
    const QString path = text_of(context, "path");
    if (media::identity_to_json(_fresh_reference_probe_identity(path)) != context["identity"]) {
        _request_media_import_identity_retry(context);
        return;
    }
    _forced_offline_media_paths.remove(_canonical_media_path(path));
    _remember_probe_result(path, kind, info);
    _complete_media_probe_import(context, info);
}

void MainWindow::_request_media_import_identity_retry(const Json &context) {
    if (integer_of(context, "generation") != _media_import_generation || _shutdown_in_progress.load()) return;
    Json marked = context;
    marked["identity_retry_requested"] = true;
    _media_probe_context = marked;
    statusBar()->showMessage(
        velmora::tr_format(QStringLiteral("素材の内容が変わったため、最新の状態をもう一度確認しています：{0}"),
                           file_name(text_of(context, "path"))),
        6000);
    // A running worker restarts the context when it finishes.
    if (!_worker_is_running(media_probe_worker))
        QTimer::singleShot(0, this, [this] { _restart_media_import_probe(_media_probe_context); });
}

void MainWindow::_restart_media_import_probe(const Json &context) {
    if (_shutdown_in_progress.load() || !context.is_object() || context != _media_probe_context ||
        integer_of(context, "generation") != _media_import_generation || _worker_is_running(media_probe_worker))
        return;
    Json restarted = context;
    const QString path = text_of(context, "path");
    const QString kind = text_of(context, "kind");
    restarted["identity"] = media::identity_to_json(_fresh_reference_probe_identity(path));
    restarted["identity_retry_requested"] = false;
    if (!_source_path_is_file(path) || !ffprobe_path) {
        restarted["token"] = new_token().toStdString();
        _media_probe_context = restarted;
        _on_media_probe_failed(text_of(restarted, "token"), kind, QStringLiteral("素材ファイルを読み込めません。"));
        return;
    }
    if (const std::optional<VideoInfo> cached = _cached_probe_only(path, kind)) {
        _media_probe_context = restarted;
        _complete_media_probe_import(restarted, *cached);
        return;
    }
    restarted["token"] = new_token().toStdString();
    _media_probe_context = restarted;
    start_media_probe_worker(*this, restarted, QStringLiteral("identity-retry kind=%1 path=%2").arg(kind, file_name(path)));
}

void MainWindow::_complete_media_probe_import(const Json &context, const VideoInfo &info) {
    const qint64 generation = integer_of(context, "generation");
    if (generation != _media_import_generation) return;
    if (_shutdown_in_progress.load()) {
        if (context == _media_probe_context) _media_probe_context = Json();
        _finish_media_drop_job(generation);
        return;
    }
    if (_edit_operation_blocked(false)) {
        QTimer::singleShot(80, this, [this, context, info] { _complete_media_probe_import(context, info); });
        return;
    }
    const QString path = text_of(context, "path");
    if (media::identity_to_json(_fresh_reference_probe_identity(path)) != context["identity"]) {
        _request_media_import_identity_retry(context);
        return;
    }
    _media_probe_context = Json();
    const QString mode = text_of(context, "mode");
    qint64 cursor = integer_of(context, "cursor_ms");
    std::optional<QString> target = optional_text(context, "target_track_id");
    try {
        std::optional<QString> id;
        if (mode == media::IMPORT_MODE_APPEND_SEQUENCE || mode == media::IMPORT_MODE_APPEND_SEQUENCE_MEDIA) {
            id = append_video_to_sequence(path, info);
        } else if (text_of(context, "kind") == u"audio") {
            id = add_audio_layer(path, cursor, target, info);
        } else {
            id = add_video_layer(path, cursor, target, info);
        }
        if (id && layers.contains(*id)) {
            cursor = layers.at(*id)->state.end_ms;
            target = layers.at(*id)->state.track_id;
        }
    } catch (const std::exception &error) {
        statusBar()->showMessage(velmora::tr_format(QStringLiteral("素材の追加を省略しました：{0} / {1}"),
                                                    file_name(path), velmora::tr(error_message(error))),
                                 7000);
    }
    const QStringList remaining = list_of(context, "remaining");
    QTimer::singleShot(0, this, [this, remaining, cursor, target, mode, generation] {
        _continue_media_drop_job(remaining, cursor, target, mode, generation);
    });
}

void MainWindow::_on_media_probe_failed(const QString &token, const QString &kind, const QString &message) {
    (void)kind;
    const Json context = _media_probe_context;
    if (!context.is_object() || integer_of(context, "generation") != _media_import_generation ||
        text_of(context, "token") != token)
        return;
    const bool cancelled = media_probe_worker && media_probe_worker->isInterruptionRequested();
    const QString path = text_of(context, "path");
    if (!cancelled && !_shutdown_in_progress.load() &&
        media::identity_to_json(_fresh_reference_probe_identity(path)) != context["identity"]) {
        _request_media_import_identity_retry(context);
        return;
    }
    _media_probe_context = Json();
    statusBar()->showMessage(velmora::tr_format(QStringLiteral("素材解析を省略しました：{0} / {1}"), file_name(path),
                                                velmora::tr(message)),
                             7000);
    const QStringList remaining = list_of(context, "remaining");
    const qint64 cursor = integer_of(context, "cursor_ms");
    const std::optional<QString> target = optional_text(context, "target_track_id");
    const QString mode = text_of(context, "mode");
    const qint64 generation = integer_of(context, "generation");
    QTimer::singleShot(0, this, [this, remaining, cursor, target, mode, generation] {
        _continue_media_drop_job(remaining, cursor, target, mode, generation);
    });
}

void MainWindow::_on_media_probe_finished(QThread *worker) {
    _record_worker_finished(worker, QStringLiteral("finished"));
    if (worker && media_probe_worker == worker) media_probe_worker.clear();
    const Json context = _media_probe_context;
    if (context.is_object() && context.value("identity_retry_requested", false) &&
        integer_of(context, "generation") == _media_import_generation && !_shutdown_in_progress.load())
        QTimer::singleShot(0, this, [this] { _restart_media_import_probe(_media_probe_context); });
}

void MainWindow::_finish_media_drop_job(qint64 generation) {
    if (generation != _media_import_generation) return;
    _processing_media_drop_job = false;
    _media_probe_context = Json();
    if (!_pending_media_drop_jobs.isEmpty() && !_shutdown_in_progress.load())
        QTimer::singleShot(0, this, [this] { _start_next_media_drop_job(); });
}

bool MainWindow::_media_import_busy() const {
    return _processing_media_drop_job || !_pending_media_drop_jobs.isEmpty() || _worker_is_running(media_probe_worker) ||
           _worker_is_running(manual_relink_probe_worker);
}

void MainWindow::_cancel_pending_media_imports() {
    ++_media_import_generation;
    ++_offline_recovery_prompt_generation;
    _pending_source_relinks.clear();
    if (offline_search_worker) offline_search_worker->requestInterruption();
    _offline_search_context = Json();
    if (_offline_search_dialog) _offline_search_dialog->close();
    if (manual_relink_probe_worker) manual_relink_probe_worker->requestInterruption();
    _manual_relink_probe_context = Json();
    if (_manual_relink_probe_dialog) _manual_relink_probe_dialog->close();
    _pending_media_drop_jobs.clear();
    _processing_media_drop_job = false;
    _media_probe_context = Json();
    if (media_probe_worker) media_probe_worker->requestInterruption();
    // The restore-time probes cancel their own queue with their subsystem.
}

// ---------------------------------------------------------------------------
// Waiting notice of the probe workers
// ---------------------------------------------------------------------------

void MainWindow::_on_media_probe_waiting(QThread *worker, const QString &message) {
    if (_shutdown_in_progress.load() || !worker || worker->isInterruptionRequested() || !worker->isRunning()) return;
    if (worker != probe_worker && worker != media_probe_worker && worker != manual_relink_probe_worker &&
        worker != restore_probe_worker)
        return;
    const QString shown = velmora::tr(message);
    statusBar()->showMessage(shown);
    if (worker == manual_relink_probe_worker) {
        if (auto *dialog = dynamic_cast<ui::QProgressDialog *>(_manual_relink_probe_dialog.data()))
            dialog->setLabelText(message);
        return;
    }
    if (worker->property(WAIT_DIALOG_PROPERTY).value<QObject *>()) return;
    auto *dialog = new ui::QProgressDialog(message, QStringLiteral("キャンセル"), 0, 0, this);
    dialog->setWindowTitle(QStringLiteral("素材を読み込み中"));
    dialog->setWindowModality(Qt::NonModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    worker->setProperty(WAIT_DIALOG_PROPERTY, QVariant::fromValue<QObject *>(dialog));
    const QPointer<QThread> guarded(worker);
    connect(dialog, &::QProgressDialog::canceled, this, [this, guarded] {
        if (guarded) _cancel_waiting_media_probe(guarded);
    });
    connect(worker, &QThread::finished, this, [this, guarded] {
        if (guarded) _close_waiting_media_probe_dialog(guarded);
    });
    dialog->show();
}

void MainWindow::_close_waiting_media_probe_dialog(QThread *worker) {
    if (!worker) return;
    QPointer<QObject> dialog = worker->property(WAIT_DIALOG_PROPERTY).value<QObject *>();
    worker->setProperty(WAIT_DIALOG_PROPERTY, QVariant());
    auto *progress = qobject_cast<::QProgressDialog *>(dialog.data());
    if (!progress) return;
    progress->blockSignals(true);  // closing is no cancel
    progress->close();
    progress->deleteLater();
}

void MainWindow::_cancel_waiting_media_probe(QThread *worker) {
    if (!worker) return;
    if (!worker->isRunning()) {
        _close_waiting_media_probe_dialog(worker);
        return;
    }
    worker->requestInterruption();
    _close_waiting_media_probe_dialog(worker);
    const QString message = QStringLiteral("素材の読み込みをキャンセルしました。");
    if (worker == media_probe_worker && _media_probe_context.is_object()) {
        _on_media_probe_failed(text_of(_media_probe_context, "token"), text_of(_media_probe_context, "kind"), message);
    } else if (worker == probe_worker) {
        _pending_media_drop_jobs.clear();
        if (_request_pending_project_offline_fallback(message)) {
            statusBar()->showMessage(
                velmora::tr(QStringLiteral("素材取得を中止し、保存済みの編集状態をオフラインで復元します。")), 6000);
        } else {
            _pending_project_data.reset();
            _pending_project_is_recovery = false;
            _autosave_loading_project = false;
            statusBar()->showMessage(velmora::tr(message), 5000);
        }
    } else if (worker == restore_probe_worker) {
        statusBar()->showMessage(velmora::tr(message), 5000);
    }
}

// ---------------------------------------------------------------------------
// The probe cache
// ---------------------------------------------------------------------------

QString MainWindow::_probe_cache_key(const QString &path, const QString &kind) {
    return media::probe_cache_key_text(media::probe_cache_key(_media_identity(path), kind));
}

std::optional<VideoInfo> MainWindow::_cached_probe_only(const QString &path, const QString &kind) {
    const QString key = _probe_cache_key(path, kind);
    const Json *found = _probe_info_cache.find(key);
    if (!found) return std::nullopt;
    const Json entry = *found;
    _probe_info_cache.remove(key);
    _probe_info_cache.insert(key, entry);
    return media::video_info_from_json(entry);
}

void MainWindow::_store_probe_cache_entry(const QString &key, const VideoInfo &info) {
    _probe_info_cache.remove(key);
    _probe_info_cache.insert(key, media::video_info_to_json(info));
    while (_probe_info_cache.size() > std::max(0, _probe_info_cache_limit)) _probe_info_cache.take_first_key();
}

void MainWindow::_remember_probe_result(const QString &path, const QString &kind, const VideoInfo &info) {
    _store_probe_cache_entry(_probe_cache_key(path, kind), info);
}

VideoInfo MainWindow::_cached_media_probe(const QString &path, const QString &kind) {
    if (!ffprobe_path) throw RuntimeError(QStringLiteral("ffprobe が見つかりません。"));
    if (const std::optional<VideoInfo> cached = _cached_probe_only(path, kind)) return *cached;
    const double started = _now();
    const VideoInfo info = kind == u"audio" ? media::probe_audio(*ffprobe_path, path, 30.0)
                                            : media::probe_video(*ffprobe_path, path, 30.0);
    _record_operation_metric(QStringLiteral("ffprobe-sync-restore"), started,
                             QStringLiteral("kind=%1 path=%2").arg(kind, file_name(path)), 8.0);
    _remember_probe_result(path, kind, info);
    return info;
}

// ---------------------------------------------------------------------------
// Source identities and invalidation
// ---------------------------------------------------------------------------

QString MainWindow::_canonical_media_path(const QString &path) {
    if (const QString *known = _canonical_media_path_cache.find(path)) return *known;
    const QString made = media::canonical_media_path(path);
    _canonical_media_path_cache.insert(path, made);
    if (!_canonical_media_path_cache.contains(made)) _canonical_media_path_cache.insert(made, made);
    return made;
}

media::MediaIdentity MainWindow::_media_identity(const QString &path) {
    const QString canonical = _canonical_media_path(path);
    if (const Json *cached = _media_identity_cache.find(canonical)) {
        if (const auto identity = media::identity_from_json(*cached)) return *identity;
    }
    const media::MediaIdentity made = media::stat_identity(canonical);
    _media_identity_cache.insert(canonical, media::identity_to_json(made));
    return made;
}

namespace {

std::optional<media::MediaIdentity> cached_identity(MainWindow &w, const QString &canonical) {
    const Json *cached = w._media_identity_cache.find(canonical);
    return cached ? media::identity_from_json(*cached) : std::nullopt;
}

}  // namespace

media::MediaIdentity MainWindow::_refresh_media_identity(const QString &path) {
    const QString canonical = _canonical_media_path(path);
    const std::optional<media::MediaIdentity> cached = cached_identity(*this, canonical);
    bool changed = false;
    bool readable = false;
    const media::MediaIdentity now = media::revalidated_identity(cached, canonical, false, &changed, &readable);
    // A failed stat leaves the cache as it was: a file briefly unreachable
    // is not a change.
    if (readable) _media_identity_cache.insert(canonical, media::identity_to_json(now));
    if (changed) _invalidate_source_derived_state(canonical);
    return now;
}

media::MediaIdentity MainWindow::_fresh_reference_probe_identity(const QString &path) {
    const QString canonical = _canonical_media_path(path);
    bool changed = false;
    const media::MediaIdentity now =
        media::revalidated_identity(cached_identity(*this, canonical), canonical, true, &changed);
    _media_identity_cache.insert(canonical, media::identity_to_json(now));
    if (changed) _invalidate_source_derived_state(canonical);
    return now;
}

void MainWindow::_invalidate_source_derived_state(const QString &canonical) {
    // Disk caches stay: their keys hold the identity, which has changed.
    const QString prefix = canonical + u'\n';
    for (const QString &key : _probe_info_cache.keys()) {
        if (key.startsWith(prefix)) _probe_info_cache.remove(key);
    }
    _preview_audio_sync_offset_cache.clear();

    QList<std::shared_ptr<LayerRuntime>> affected;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && runtime->state.path && !runtime->state.path->isEmpty() &&
            _canonical_media_path(*runtime->state.path) == canonical)
            affected << runtime;
    });
    if (affected.isEmpty()) return;

    if (project_playing) _pause_playback_for_document();
    // Paused stills of the old file are dropped (the playback code hides
    // the shown ones when it exists).
    ++_paused_still_generation;
    _paused_still_queue.clear();
    _paused_still_jobs.clear();

    QSet<QString> waveform_keys;
    for (const auto &runtime : affected) {
        const QString key = _layer_waveform_keys.value(runtime->state.layer_id);
        if (!key.isEmpty()) waveform_keys.insert(key);
    }
    _waveform_queue.erase(std::remove_if(_waveform_queue.begin(), _waveform_queue.end(),
                                         [&](const Json &job) { return waveform_keys.contains(text_of(job, "key")); }),
                          _waveform_queue.end());
    for (const QString &key : waveform_keys) {
        _waveform_enqueued.remove(key);
        _waveform_cache.remove(key);
    }
    if (auto *running = qobject_cast<media::WaveformWorker *>(waveform_worker.data())) {
        if (waveform_keys.contains(running->token)) running->cancel();
    }

    QStringList stale_proxies;
    for (const auto &[key, job] : _preview_proxy_jobs) {
        const QString source = text_of(job, "source_path");
        if (!source.isEmpty() && _canonical_media_path(source) == canonical) stale_proxies << key;
    }
    for (const QString &key : stale_proxies) {
        _preview_proxy_queue.erase(std::remove_if(_preview_proxy_queue.begin(), _preview_proxy_queue.end(),
                                                  [&](const Json &job) { return text_of(job, "key") == key; }),
                                   _preview_proxy_queue.end());
        _preview_proxy_enqueued.remove(key);
        _preview_proxy_jobs.remove(key);
        _preview_proxy_results.remove(key);
    }
    if (preview_proxy_worker && stale_proxies.contains(preview_proxy_worker->property("token").toString()))
        preview_proxy_worker->requestInterruption();

    QSet<QString> probe_kinds;
    std::optional<bool> image_readable;
    for (const auto &runtime : affected) {
        const QString id = runtime->state.layer_id;
        _layer_waveform_keys.remove(id);
        _thumbnail_latest_token_by_layer.remove(id);
        _thumbnail_bound_layer_ids.remove(id);
        runtime->thumbnail_cache_key.reset();
        runtime->media_loaded = false;
        const QString kind = media::source_kind_of_clip(runtime->state.kind);
        if (kind == u"video" || kind == u"audio") {
            runtime->video_info.reset();
            _changed_media_sources.insert(media::changed_key_text({canonical, kind}));
            probe_kinds.insert(kind);
        } else if (kind == u"image") {
            if (!image_readable) {
                image_readable = !QImageReader(*runtime->state.path).read().isNull();
                if (*image_readable) {
                    _forced_offline_media_paths.remove(canonical);
                } else {
                    _forced_offline_media_paths.insert(canonical);
                }
            }
            _changed_media_sources.insert(media::changed_key_text({canonical, kind}));
        }
    }
    _layer_table_dirty = true;
    _timeline_activity_index_dirty = true;
    for (const QString &kind : {QStringLiteral("video"), QStringLiteral("audio")}) {
        if (probe_kinds.contains(kind)) _queue_restore_source_probe(canonical, kind);
    }
}

QStringList MainWindow::_refresh_project_source_identities() {
    QStringList paths;
    QSet<QString> project;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || !runtime->state.path || runtime->state.path->isEmpty()) return;
        const QString canonical = _canonical_media_path(*runtime->state.path);
        if (project.contains(canonical)) return;
        project.insert(canonical);
        paths << *runtime->state.path;
    });
    for (const QString &path : paths) _refresh_media_identity(path);
    QSet<QString> changed;
    QStringList images;
    for (const QString &text : QStringList(_changed_media_sources.values())) {
        const media::ChangedSourceKey key = media::changed_key_from_text(text);
        if (!project.contains(key.first)) continue;
        changed.insert(key.first);
        if (key.second == u"audio" || key.second == u"video") {
            _queue_restore_source_probe(key.first, key.second);
        } else if (key.second == u"image") {
            images << text;
        }
    }
    // An image needs no probe: it is reported once.
    for (const QString &text : images) _changed_media_sources.remove(text);
    QStringList sorted(changed.begin(), changed.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

bool MainWindow::_runtime_source_refresh_pending(const LayerRuntime &runtime) {
    if (!runtime.state.path || runtime.state.path->isEmpty()) return false;
    const QString kind = media::source_kind_of_clip(runtime.state.kind);
    if (kind != u"video" && kind != u"audio") return false;
    return _changed_media_sources.contains(
        media::changed_key_text({_canonical_media_path(*runtime.state.path), kind}));
}

bool MainWindow::_source_path_is_file(const QString &path) const { return media::source_path_is_file(path); }

bool MainWindow::_playback_blocked_by_changed_sources() {
    if (_refresh_project_source_identities().isEmpty()) return false;
    statusBar()->showMessage(
        velmora::tr(QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度再生してください。")));
    return true;
}

void MainWindow::_queue_restore_source_probe(const QString &canonical, const QString &kind) {
    // Restore-time probes fill this: a fresh probe of the source installs
    // the new information and removes its changed-source key.
    (void)canonical;
    (void)kind;
}

// ---------------------------------------------------------------------------
// Source references and missing sources
// ---------------------------------------------------------------------------

namespace {

QList<media::SourceClip> source_clips(const MainWindow &w) {
    QList<media::SourceClip> clips;
    w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        const LayerState &state = runtime->state;
        clips.append({state.layer_id, state.kind, state.path.value_or(QString()), state.source_reference_id,
                      runtime->offline});
    });
    return clips;
}

}  // namespace

QStringList MainWindow::_refresh_project_missing_sources() {
    QSet<QString> forced;
    for (const QString &path : _forced_offline_media_paths) forced.insert(_canonical_media_path(path));
    const QStringList missing = media::missing_source_paths(source_clips(*this), forced);
    const QSet<QString> missing_set(missing.begin(), missing.end());
    _project_missing_sources.clear();
    for (const QString &path : missing) _project_missing_sources.insert(path);
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        const ClipKind kind = runtime->state.kind;
        const bool sourced = runtime->state.path && !runtime->state.path->isEmpty() && kind != ClipKind::Text &&
                             kind != ClipKind::Color && kind != ClipKind::Shape;
        runtime->offline = sourced && missing_set.contains(*runtime->state.path);
    });
    return missing;
}

QString MainWindow::_ensure_state_source_reference_id(LayerState &state) {
    state.source_reference_id = media::ensured_reference_id(
        {state.layer_id, state.kind, state.path.value_or(QString()), state.source_reference_id, false});
    return state.source_reference_id;
}

void MainWindow::_refresh_source_reference_manifest_for_save() {
    Json items = Json::array();
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || !is_media_clip_kind(runtime->state.kind) || !runtime->state.path ||
            runtime->state.path->isEmpty())
            return;
        items.push_back(Json{{"layer_id", runtime->state.layer_id.toStdString()},
                             {"kind", runtime->state.kind_word().toStdString()},
                             {"path", runtime->state.path->toStdString()},
                             {"source_reference_id", runtime->state.source_reference_id.toStdString()}});
    });
    const Json manifest = media::build_source_reference_manifest(items, project_path, _source_reference_manifest);
    for (const Json &item : items) {
        const QString id = text_of(item, "layer_id");
        if (std::shared_ptr<LayerRuntime> *runtime = layers.find(id); runtime && *runtime)
            (*runtime)->state.source_reference_id = text_of(item, "source_reference_id");
    }
    _source_reference_manifest = manifest;
    if (!_reference_source_id.isEmpty() && !manifest.contains(_reference_source_id.toStdString()))
        _reference_source_id.clear();
    if (_reference_source_id.isEmpty() && input_path && !input_path->isEmpty()) {
        const QString wanted = media::case_normalized(media::normalized_absolute_path(*input_path));
        for (auto it = manifest.begin(); it != manifest.end(); ++it) {
            if (media::case_normalized(text_of(it.value(), "absolute_path")) == wanted) {
                _reference_source_id = QString::fromStdString(it.key());
                break;
            }
        }
    }
}

void MainWindow::_install_source_reference_manifest(const Json &document) {
    const Json stored = document.is_object() && document.contains("source_references") ? document["source_references"]
                                                                                        : Json();
    _source_reference_manifest = media::normalize_reference_manifest(stored);
    _manual_relink_changed_sources = media::manual_replacement_changed_keys(_source_reference_manifest, document);
    _saved_reference_media_metadata = media::saved_reference_media_metadata(
        document.is_object() && document.contains("reference_media") ? document["reference_media"] : Json());
    QString reference_path = media::_bounded_text(document.value("reference_path", Json()));
    if (reference_path.isEmpty()) reference_path = media::_bounded_text(document.value("base_path", Json()));
    const QString id = media::normalize_reference_id(document.value("reference_source_id", Json()), reference_path);
    _reference_source_id = !id.isEmpty() && _source_reference_manifest.contains(id.toStdString()) ? id : QString();
}

void MainWindow::_resolve_project_document_sources(Json &document, const QString &project_path_for_sources) {
    media::resolve_project_document_sources(document, project_path_for_sources);
}

OrderedMap<QString, QList<std::shared_ptr<LayerRuntime>>> MainWindow::_source_runtime_groups(bool offline_only) {
    OrderedMap<QString, QList<std::shared_ptr<LayerRuntime>>> groups;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        const QString id = _ensure_state_source_reference_id(runtime->state);
        if (id.isEmpty() || (offline_only && !runtime->offline)) return;
        if (auto *group = groups.find(id)) {
            group->append(runtime);
        } else {
            groups.insert(id, {runtime});
        }
    });
    return groups;
}

Json MainWindow::_source_reference_descriptors(bool offline_only) {
    _refresh_source_reference_manifest_for_save();
    return media::source_reference_descriptors(source_clips(*this), offline_only, _source_reference_manifest);
}

void MainWindow::import_srt(const QString &path, qint64 start_offset_ms, const std::optional<QString> &target) {
    // Subtitle import (text clips per cue) arrives with the editing code.
    (void)path;
    (void)start_offset_ms;
    (void)target;
}

}  // namespace velmora
