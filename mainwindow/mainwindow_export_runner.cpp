// The export batch runner on the main window: the two start buttons, one
// job after another through 0 ms timers inside the progress dialog's loop,
// the worker's notifications, pause, resume and cancel, and the batch's end.
// Outcomes are decided in export/export_batch; this file applies them.
#include "mainwindow/app.h"

#include "i18n/localization.h"
#include "runtime/cache_housekeeping.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QUuid>
#include <algorithm>

namespace velmora {

namespace {
const QString LABEL_QUEUE = QStringLiteral("出力キュー");
const QString LABEL_TIMELINE = QStringLiteral("タイムライン全体");
const QString LABEL_DEFAULT = QStringLiteral("書き出し");
}  // namespace

// ---- Batch runner -------------------------------------------------------------------

void MainWindow::_start_full_export_from_settings_dialog() {
    const auto item = _build_full_timeline_export_item();
    if (!item) return;
    if (_export_settings_panel) _export_settings_panel->accept();
    QTimer::singleShot(0, this, [this, job = *item] { _start_export_batch({job}, LABEL_TIMELINE); });
}

void MainWindow::_start_queue_export_from_settings_dialog() {
    if (export_queue.isEmpty()) {
        _export_message(QMessageBox::Information, QStringLiteral("キューが空です"), QStringLiteral("書き出すキュージョブがありません。"),
                        QMessageBox::Ok);
        return;
    }
    if (_export_settings_panel) _export_settings_panel->accept();
    QTimer::singleShot(0, this, [this] { start_export(); });
}

void MainWindow::start_export() {
    // A copy: statuses and clamps change the queue while the batch runs.
    const QList<ExportQueueItem> items = export_queue;
    _start_export_batch(items, LABEL_QUEUE, true);
}

void MainWindow::_start_export_batch(const QList<ExportQueueItem> &items, const QString &label, bool queue_batch) {
    if (!video_info || layers.isEmpty() || export_worker) return;
    _recalculate_project_duration();
    if (!_configure_export_engine_plan(items, true)) return;
    if (!_prepare_export_batch(items, queue_batch)) {
        _export_engine_plan.clear();
        _export_encoder_plan.clear();
        _export_encoder_choice_plan.clear();
        _export_profile_plan.clear();
        return;
    }
    _export_batch_label = label.isEmpty() ? LABEL_DEFAULT : label;
    _suspend_preview_for_export();
    auto *dialog = new ExportDialog(this);
    export_dialog = dialog;
    dialog->setWindowTitle(velmora::tr_format(QStringLiteral("{0}を書き出し中"), velmora::tr(_export_batch_label)));
    dialog->set_message(QStringLiteral("書き出しを準備しています"));
    dialog->set_output_path(_export_batch_output_dir.isEmpty() ? QStringLiteral("未設定") : _export_batch_output_dir);
    _append_export_batch_line(QStringLiteral("\n") + QString(80, u'=') + QStringLiteral("\nExport batch started: label=") +
                               _export_batch_label + QStringLiteral(" items=") + QString::number(_export_batch_items.size()) +
                               QStringLiteral(" output_dir=") + _export_batch_output_dir +
                               QStringLiteral(" engine_policy=per-job-dual-ffmpeg"));
    _export_batch_paused = false;
    connect(dialog, &ExportDialog::pause_requested, this, [this] { _pause_export_batch(); });
    connect(dialog, &ExportDialog::resume_requested, this, [this] { _resume_export_batch(); });
    connect(dialog, &ExportDialog::cancel_requested, this, [this] { _cancel_export_batch(); });
    QTimer::singleShot(0, this, [this] { _start_next_export_queue_item(); });
    dialog->exec();
    if (export_dialog == dialog) export_dialog = nullptr;
    dialog->deleteLater();
    _append_performance_log(QStringLiteral("export-dialog-closed preview-resume-queued"));
    QTimer::singleShot(0, this, [this] { _resume_preview_after_export(); });
}

void MainWindow::_start_next_export_queue_item() {
    if (_shutdown_in_progress) _export_batch_cancel_requested = true;
    if (_export_batch_cancel_requested) {
        _finish_export_batch(false, EXPORT_CANCELLED_MESSAGE);
        return;
    }
    if (_export_batch_index >= _export_batch_items.size()) {
        _finish_export_batch(true, velmora::tr_format(QStringLiteral("{0}が完了しました。"), velmora::tr(_export_batch_label)));
        return;
    }
    const ExportQueueItem item = _export_batch_items[_export_batch_index];
    const QString output = QDir(_export_batch_output_dir).filePath(item.filename);
    try {
        _assert_export_sources_ready({MsInterval{item.start_ms, item.end_ms}});
    } catch (const Error &e) {
        _set_queue_item_status(item.queue_id, EXPORT_STATUS_SOURCE_ERROR);
        _append_export_batch_line(QStringLiteral("Export item blocked by source preflight: output=") + item.filename +
                                   QStringLiteral(" detail=") + e.message());
        _finish_export_batch(false, e.message());
        return;
    }
    try {
        _activate_export_engine_for_item(item);
    } catch (const Error &e) {
        _set_queue_item_status(item.queue_id, EXPORT_STATUS_ENGINE_ERROR);
        _finish_export_batch(false, e.message());
        return;
    }
    _set_queue_item_status(item.queue_id, EXPORT_STATUS_PREPARING);
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) {
        dialog->set_indeterminate(true);
        dialog->set_message(QStringLiteral("書き出しを準備しています"));
        dialog->set_output_path(output);
    }
    _export_batch_current_output = output;
    _export_batch_pending_result.reset();
    const std::optional<QString> planning_error =
        _export_worker_starter ? _export_worker_starter(item, output) : _start_export_worker_for_item(item, output);
    if (planning_error) {
        if (_export_batch_cancel_requested) {
            _set_queue_item_status(item.queue_id, EXPORT_STATUS_CANCELLED);
            _finish_export_batch(false, EXPORT_CANCELLED_MESSAGE);
        } else {
            _set_queue_item_status(item.queue_id, EXPORT_STATUS_SETTINGS_ERROR);
            _finish_export_batch(false, *planning_error);
        }
        return;
    }
    _set_queue_item_status(item.queue_id, export_exporting_status(0));
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) dialog->set_message(QStringLiteral("映像と音声を処理しています"));
}

void MainWindow::_append_export_batch_line(const QString &line) {
    // The export session log's writer belongs to the worker road, which
    // stamps every line; until the two meet, batch lines are appended here
    // with the same stamp.  File errors are ignored: logging never stops an export.
    if (_export_log_path.isEmpty()) return;
    QFile file(_export_log_path);
    if (!file.open(QIODevice::Append | QIODevice::Text)) return;
    file.write((QDateTime::currentDateTime().toString(Qt::ISODateWithMs) + u' ' + line + u'\n').toUtf8());
}

std::optional<QString> MainWindow::_create_export_temp_dir() {
    // A fresh folder beside the output for the job's filter script; the
    // session clean-up owns it from here, so a crash never leaves it behind.
    const QDir folder(_export_batch_output_dir);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = EXPORT_TEMP_PREFIX + QUuid::createUuid().toString(QUuid::Id128).left(12);
        if (!folder.mkdir(name)) continue;
        const QString path = folder.filePath(name);
        if (!register_external_cleanup_path(path)) {
            QDir(path).removeRecursively();
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

void MainWindow::_cleanup_current_export_artifacts() {
    const QString temp_dir = std::exchange(_export_batch_current_temp_dir, QString());
    _export_batch_current_filter_script.clear();
    // During shutdown the session clean-up that runs after the program takes it.
    // A folder the queue refuses stays registered: the session clean-up
    // removes it after the program ends.
    if (temp_dir.isEmpty() || _shutdown_in_progress) return;
    schedule_external_cleanup_path(temp_dir);
}

std::optional<QString> MainWindow::_start_export_worker_for_item(const ExportQueueItem &item, const QString &output_path) {
    // One compositor command for the item's range, its graph in a filter
    // script inside the job's temporary folder, run by the one export
    // worker, which validates the output and commits it by itself.  A
    // refusal of the command builder is the item's planning error.
    QStringList command;
    QString ffprobe;
    const std::optional<QString> temp_dir = _create_export_temp_dir();
    if (!temp_dir) return velmora::tr(QStringLiteral("一時フォルダを作成できませんでした。"));
    _export_batch_current_temp_dir = *temp_dir;
    _export_batch_current_filter_script = QDir(*temp_dir).filePath(QStringLiteral("filter_complex.txt"));
    try {
        ffprobe = _active_export_ffprobe_path();
        SegmentCompositorOptions compositor;
        compositor.filter_script_path = _export_batch_current_filter_script;
        command = _build_export_command(output_path, {MsInterval{item.start_ms, item.end_ms}}, compositor).first;
    } catch (const Error &error) {
        _last_export_command.clear();
        const QString planned_dir = std::exchange(_export_batch_current_temp_dir, QString());
        _export_batch_current_filter_script.clear();
        if (!_shutdown_in_progress && !schedule_external_cleanup_path(planned_dir))
            _append_performance_log(QStringLiteral("export-temp-cleanup-deferred reason=enqueue-rejected setup=1"));
        return error.message();
    }
    // User text (the output path) is joined, never put through arg(), so a
    // "%1" in a file name stays as it is.
    const QString encoder = _active_export_encoder_override;
    const auto n = [](qint64 value) { return QString::number(value); };
    const QString engine =
        engines::selection_kind_label(_active_export_engine_selection ? &*_active_export_engine_selection : nullptr);
    _append_export_batch_line(
        QStringLiteral("Export item started: index=") + n(_export_batch_index + 1) + u'/' + n(_export_batch_items.size()) +
        QStringLiteral(" output=") + output_path + QStringLiteral(" range_ms=") + n(item.start_ms) + u'-' + n(item.end_ms) +
        QStringLiteral(" duration_ms=") + n(item.duration_ms()) + QStringLiteral(" profile=") +
        _current_export_profile_in_force().key + QStringLiteral(" encoder_choice=") +
        _current_export_encoder_choice_in_force().key + QStringLiteral(" encoder=") + encoder + QStringLiteral(" engine=") +
        engine + QStringLiteral(" chunked=0 segments=") + n(_last_export_composition_segments) + QStringLiteral(" inputs=") +
        n(_last_export_input_count) + QStringLiteral(" transitions=") + n(_last_export_transition_count));
    _append_performance_log(QStringLiteral("export_queue_start index=") + n(_export_batch_index + 1) +
                            QStringLiteral(" output=") + item.filename + QStringLiteral(" duration_ms=") +
                            n(item.duration_ms()) + QStringLiteral(" encoder=") + encoder +
                            QStringLiteral(" mode=single segments=") + n(_last_export_composition_segments) +
                            QStringLiteral(" collapsed=") + n(_last_export_collapsed_boundaries) + QStringLiteral(" inputs=") +
                            n(_last_export_input_count) + QStringLiteral(" transitions=") + n(_last_export_transition_count) +
                            QStringLiteral(" filter_bytes=") + n(_last_export_filter_graph_bytes));
    ExportWorkerOptions options;
    options.command = command;
    options.output_path = output_path;
    options.total_duration_ms = std::max<std::int64_t>(1, item.end_ms - item.start_ms);
    options.expected_duration_ms = item.end_ms - item.start_ms;
    options.ffprobe_path = ffprobe;
    options.expectations = _export_output_expectations();
    ExportWorker *worker = _create_export_worker(std::move(options));
    if (!worker) {
        _cleanup_current_export_artifacts();
        return velmora::tr(QStringLiteral("書き出し処理を開始できませんでした。"));
    }
    const QString queue_id = item.queue_id;
    connect(worker, &ExportWorker::progress, this, [this, queue_id](int percent) { _on_export_queue_progress(queue_id, percent); });
    connect(worker, &ExportWorker::phase, this, [this, queue_id](const QString &text) { _on_export_queue_phase(queue_id, text); });
    connect(worker, &ExportWorker::completed, this,
            [this](bool success, const QString &message) { _on_export_queue_worker_completed(success, message); });
    connect(worker, &QThread::finished, this, [this] { _on_export_queue_worker_finished(); });
    worker->start();
    return std::nullopt;
}

void MainWindow::_on_export_queue_phase(const QString &queue_id, const QString &phase) {
    const QString text = phase.trimmed().isEmpty() ? QStringLiteral("映像と音声を処理しています") : phase;
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) dialog->set_message(text);
    if (text.contains(QStringLiteral("検証"))) _set_queue_item_status(queue_id, EXPORT_STATUS_VALIDATING, false);
}

void MainWindow::_on_export_queue_progress(const QString &queue_id, int percent) {
    // A late report of a job that is no longer in the batch changes nothing.
    auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data());
    const auto item = std::find_if(_export_batch_items.cbegin(), _export_batch_items.cend(),
                                   [&](const ExportQueueItem &entry) { return entry.queue_id == queue_id; });
    if (!dialog || item == _export_batch_items.cend()) return;
    const int clamped = std::clamp(percent, 0, 100);
    if (const auto status = status_for_progress(clamped)) _set_queue_item_status(queue_id, *status, false);
    dialog->set_progress(batch_overall_percent(_export_batch_completed_ms, item->duration_ms(), clamped, _export_batch_total_ms));
}

void MainWindow::_on_export_queue_worker_completed(bool success, const QString &message) {
    _export_batch_pending_result = WorkerResult{success, message};
}

void MainWindow::_on_export_queue_worker_finished() {
    QThread *finished = qobject_cast<QThread *>(sender());
    if (!finished) finished = export_worker;
    if (export_worker == finished) export_worker = nullptr;
    if (finished) finished->deleteLater();
    _export_batch_paused = false;
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) dialog->set_paused(false);
    const std::optional<WorkerResult> pending = _export_batch_pending_result;
    _export_batch_pending_result.reset();
    const WorkerResult result = effective_worker_result(pending);
    if (_export_batch_index >= _export_batch_items.size()) return;
    const ExportQueueItem item = _export_batch_items[_export_batch_index];
    switch (classify_item_end(_export_batch_cancel_requested, pending)) {
    case ItemEnd::Cancelled:
    case ItemEnd::CancelledWithoutRequest:
        _set_queue_item_status(item.queue_id, EXPORT_STATUS_CANCELLED);
        _append_export_batch_line(QStringLiteral("Export item cancelled: output=") + item.filename);
        _cleanup_current_export_artifacts();
        _finish_export_batch(false, EXPORT_CANCELLED_MESSAGE);
        return;
    case ItemEnd::Failed:
        _set_queue_item_status(item.queue_id, EXPORT_STATUS_FAILED);
        _append_performance_log(QStringLiteral("export_queue_failed output=") + item.filename + QStringLiteral(" message=") +
                                result.message.left(300));
        _append_export_batch_line(QStringLiteral("Export item failed: output=") + item.filename + QStringLiteral(" detail=") +
                                   result.message);
        _write_export_error_log(_export_batch_current_output, result.message);
        _cleanup_current_export_artifacts();
        _finish_export_batch(false, item.filename + velmora::tr(QStringLiteral(" の書き出しに失敗しました。")), result.message);
        return;
    case ItemEnd::Succeeded:
        break;
    }
    _set_queue_item_status(item.queue_id, EXPORT_STATUS_DONE);
    _export_batch_completed_ms += item.duration_ms();
    _append_performance_log(QStringLiteral("export_queue_success output=") + item.filename);
    _append_export_batch_line(QStringLiteral("Export item completed: output=") + item.filename);
    _cleanup_current_export_artifacts();
    ++_export_batch_index;
    QTimer::singleShot(0, this, [this] { _start_next_export_queue_item(); });
}

void MainWindow::_pause_export_batch() {
    if (!export_worker || _export_batch_paused) return;
    if (_export_message(QMessageBox::Question, QStringLiteral("書き出しを一時停止"), QStringLiteral("現在の書き出しを一時停止しますか？"),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    bool paused = false;
    QMetaObject::invokeMethod(export_worker, "pause", Qt::DirectConnection, Q_RETURN_ARG(bool, paused));
    if (!paused) {
        _export_message(QMessageBox::Warning, QStringLiteral("一時停止できません"), QStringLiteral("FFmpeg処理を一時停止できませんでした。"),
                        QMessageBox::Ok);
        return;
    }
    _export_batch_paused = true;
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) {
        dialog->set_paused(true);
        dialog->set_message(QStringLiteral("書き出しを一時停止しています"));
    }
    _append_performance_log(QStringLiteral("export_pause"));
}

void MainWindow::_resume_export_batch() {
    if (!export_worker || !_export_batch_paused) return;
    bool resumed = false;
    QMetaObject::invokeMethod(export_worker, "resume", Qt::DirectConnection, Q_RETURN_ARG(bool, resumed));
    if (!resumed) return;
    _export_batch_paused = false;
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) {
        dialog->set_paused(false);
        dialog->set_message(QStringLiteral("映像と音声を処理しています"));
    }
    _append_performance_log(QStringLiteral("export_resume"));
}

void MainWindow::_cancel_export_batch() {
    if (_export_message(QMessageBox::Question, QStringLiteral("書き出しをキャンセル"),
                        velmora::tr(QStringLiteral("現在の書き出しをキャンセルしますか？")) + QStringLiteral("\n\n") +
                            velmora::tr(QStringLiteral("作成途中のファイルは削除されます。")),
                        QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
        return;
    _export_batch_cancel_requested = true;
    if (auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data())) {
        dialog->set_message(QStringLiteral("キャンセルしています"));
        dialog->set_actions_enabled(false);
    }
    if (export_worker) {
        if (_export_batch_paused) QMetaObject::invokeMethod(export_worker, "resume", Qt::DirectConnection);
        _export_batch_paused = false;
        QMetaObject::invokeMethod(export_worker, "cancel", Qt::DirectConnection);
    }
}

void MainWindow::_set_queue_item_status(const QString &queue_id, const QString &status, bool refresh) {
    for (ExportQueueItem &item : _export_batch_items)
        if (item.queue_id == queue_id) {
            item.status = status;
            break;
        }
    int row = -1;
    for (int i = 0; i < export_queue.size(); ++i)
        if (export_queue[i].queue_id == queue_id) {
            export_queue[i].status = status;
            row = i;
            break;
        }
    if (refresh) {
        _refresh_range_table();
    } else if (range_table && row >= 0 && row < range_table->rowCount()) {
        auto *cell = new ui::QTableWidgetItem;
        cell->setLocalizedText(status);
        cell->setTextAlignment(Qt::AlignCenter);
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setForeground(QColor(EXPORT_STATUS_PROGRESS_COLOR));
        const QSignalBlocker block(range_table);
        range_table->setItem(row, 5, cell);
    }
}

void MainWindow::_finish_export_batch(bool success, const QString &message, const QString &details) {
    _cleanup_current_export_artifacts();
    QStringList completed_paths;
    for (const ExportQueueItem &item : _export_batch_items)
        if (item.status == EXPORT_STATUS_DONE) completed_paths.append(QDir(_export_batch_output_dir).filePath(item.filename));
    const int total = int(_export_batch_items.size());
    const bool cancelled = _export_batch_cancel_requested;
    _append_export_batch_line(QStringLiteral("Export batch finished: success=%1 cancelled=%2 completed=%3/%4 message=%5")
                                   .arg(success ? 1 : 0)
                                   .arg(cancelled ? 1 : 0)
                                   .arg(completed_paths.size())
                                   .arg(total)
                                   .arg(message));
    auto *dialog = qobject_cast<ExportDialog *>(export_dialog.data());
    if (dialog) {
        if (success && !cancelled) {
            dialog->set_progress(100);
            dialog->mark_completed(QStringLiteral("完了しました"));
            dialog->accept();
        } else if (cancelled) {
            dialog->mark_completed(QStringLiteral("キャンセルしました"));
            dialog->accept();
        } else {
            dialog->show_error(message, details.isEmpty() ? message : details, _export_log_path);
        }
    }
    _export_batch_items.clear();
    _export_batch_index = 0;
    _export_batch_pending_result.reset();
    _export_batch_paused = false;
    _export_batch_current_output.clear();
    _active_export_engine_selection.reset();
    _active_export_encoder_override.clear();
    _active_export_encoder_choice_key.clear();
    _active_export_profile_key.clear();
    _export_engine_plan.clear();
    _export_encoder_plan.clear();
    _export_encoder_choice_plan.clear();
    _export_profile_plan.clear();
    if (success && !cancelled && total > 0 && completed_paths.size() == total) {
        _show_export_success_dialog(_export_batch_label, int(completed_paths.size()), total, _export_batch_output_dir, completed_paths);
    } else if (!success && !cancelled && !dialog) {
        _export_message(QMessageBox::Critical, velmora::tr_format(QStringLiteral("{0}エラー"), velmora::tr(_export_batch_label)), velmora::tr(message), QMessageBox::Ok);
    }
}

void MainWindow::_suspend_preview_for_export() {
    // While ffmpeg runs the preview holds no decoders: pending syncs are
    // dropped, playback pauses, the canvas keeps its last picture and every
    // loaded player is handed to the playback teardown.
    _preview->_preview_suspended_for_export = true;
    _preview->_preview_pending_player_sync.clear();
    _pause_project_playback();
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("freeze_for_export()") >= 0)
        QMetaObject::invokeMethod(canvas_view, "freeze_for_export", Qt::DirectConnection);
    QList<std::shared_ptr<LayerRuntime>> loaded;
    layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && runtime->player && runtime->media_loaded) loaded << runtime;
    });
    for (const std::shared_ptr<LayerRuntime> &runtime : loaded) _preview->_queue_preview_player_eviction(runtime, QStringLiteral("export"));
    _preview->_active_preview_ids.clear();
    _append_performance_log(QStringLiteral("export-preview-suspended"));
}

void MainWindow::_resume_preview_after_export() {
    if (_shutdown_in_progress || !_preview->_preview_suspended_for_export) return;
    _append_performance_log(QStringLiteral("export-preview-resume-start"));
    _preview->_preview_suspended_for_export = false;
    _sync_overlay_players(project_position_ms, true);
    // The frozen picture stays a little longer while the players catch up.
    if (canvas_view && canvas_view->metaObject()->indexOfMethod("clear_export_freeze()") >= 0) {
        const QPointer<QWidget> canvas = canvas_view;
        QTimer::singleShot(350, this, [canvas] {
            if (canvas) QMetaObject::invokeMethod(canvas, "clear_export_freeze", Qt::DirectConnection);
        });
    }
    _append_performance_log(QStringLiteral("export-preview-resume-complete"));
}

}  // namespace velmora
