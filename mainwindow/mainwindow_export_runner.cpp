// The export batch runner on the main window.  The runner
// (export/export_batch_runner.h) owns the batch, the engine plan, the worker
// and export.log; this file gives it a host over the live window (clips,
// queue table, settings, engines, preview, message boxes) and keeps the two
// start buttons of the settings dialog.
#include "mainwindow/app.h"

#include "export/effect_filters.h"
#include "i18n/localization.h"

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
    explicit MainWindowExportHost(MainWindow &window) : w(window) {}

    bool shutdown_in_progress() const override { return w._shutting_down(); }
    bool has_exportable_sequence() const override { return w.video_info && !w.layers.isEmpty(); }
    void recalculate_project_duration() override { w._recalculate_project_duration(); }
    std::int64_t project_duration_ms() const override { return w.project_duration_ms; }
    std::int64_t project_generation() const override { return w._document->generation(); }

    QStringList source_paths() const override {
        QStringList sources;
        QSet<QString> seen;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!runtime || !runtime->state.path || runtime->state.path->isEmpty()) return;
            if (seen.contains(*runtime->state.path)) return;
            seen.insert(*runtime->state.path);
            sources.append(*runtime->state.path);
        });
        return sources;
    }

    std::vector<MsInterval> clip_spans() const override {
        std::vector<MsInterval> spans;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime) spans.emplace_back(runtime->state.start_ms, runtime->state.end_ms);
        });
        return spans;
    }

    void assert_sources_ready(const MsInterval &range) override { w._assert_export_sources_ready({range}); }
    ExportSettings export_settings() const override { return w._export_settings_snapshot(); }

    ExportSequenceFacts sequence_facts() const override {
        return {w.video_info, w.canvas_width, w.canvas_height, w.sequence_fps_num, w.sequence_fps_den};
    }

    SegmentCompositorRequest segment_compositor_request() const override {
        SegmentCompositorRequest request;
        request.sequence_info = w.video_info;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!runtime) return;
            request.clips.push_back({&runtime->state, runtime->video_info,
                                     source_dimensions(runtime->state, runtime->video_info, w.canvas_width, w.canvas_height,
                                                       w.video_info),
                                     {0, 0}});
        });
        w.tracks.for_each([&](const QString &id, const std::shared_ptr<TrackState> &track) {
            if (track) request.tracks.insert(id, track.get());
        });
        request.fps_num = w.sequence_fps_num;
        request.fps_den = w.sequence_fps_den;
        request.canvas_width = w.canvas_width;
        request.canvas_height = w.canvas_height;
        request.canvas_color = w.canvas_color;
        request.project_duration_ms = w.project_duration_ms;
        request.settings = w._export_settings_snapshot();
        request.available_encoders = w._engines->available_encoders();
        request.processor_count = QThread::idealThreadCount();
        return request;
    }

    QList<ExportQueueItem> export_queue() const override { return w.export_queue; }
    QueueNaming queue_naming() const override { return w._queue_naming(); }

    void apply_queue_statuses(const QList<ExportQueueItem> &items) override {
        for (const ExportQueueItem &item : items)
            for (ExportQueueItem &entry : w.export_queue)
                if (entry.queue_id == item.queue_id) {
                    entry.status = item.status;
                    break;
                }
        w._refresh_range_table();
    }

    void set_queue_item_status(const QString &queue_id, const QString &status, bool refresh) override {
        int row = -1;
        for (int i = 0; i < w.export_queue.size(); ++i)
            if (w.export_queue[i].queue_id == queue_id) {
                w.export_queue[i].status = status;
                row = i;
                break;
            }
        if (refresh) {
            w._refresh_range_table();
        } else if (w.range_table && row >= 0 && row < w.range_table->rowCount()) {
            auto *cell = new ui::QTableWidgetItem;
            cell->setLocalizedText(status);
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            cell->setForeground(QColor(EXPORT_STATUS_PROGRESS_COLOR));
            const QSignalBlocker block(w.range_table);
            w.range_table->setItem(row, 5, cell);
        }
    }

    QString resolve_output_dir() override { return w._resolve_export_output_dir(); }

    QString standard_ffmpeg_path() const override { return w._engines->ffmpeg_path().value_or(QString()); }
    QString standard_ffprobe_path() const override { return w._engines->ffprobe_path().value_or(QString()); }

    engines::PlanOutcome plan_export_engines(const std::vector<engines::PlanItem> &items) override {
        return engines::configure_export_engine_plan(w._engines->plan_context(), w._engine_host->gated_clips(), items,
                                                     w._current_export_profile(), w._current_export_encoder_choice(),
                                                     w._engines->encoder_availability());
    }
    void show_engine_message(int icon, const engines::PlanMessage &message) override {
        w._engines->show_message(engines::MessageIcon(icon), message);
    }
    QString current_profile_key() const override { return w._current_export_profile().key; }
    QString restricted_use_detail(const QList<ExportQueueItem> &items) const override {
        return w._restricted_use_detail(w._restricted_feature_uses(items));
    }
    QString engine_audit_error() const override { return w._engines->audit_error(); }

    QList<PreflightIssue> preflight_leading_issues() override {
        QList<PreflightIssue> leading;
        // Missing sources and the clips' offline flags, then a restat of every
        // source: a changed one has its re-probe queued by the restat itself.
        w._refresh_project_missing_sources();
        if (const auto changed = changed_sources_issue(w._refresh_project_source_identities())) leading.append(*changed);
        const QStringList pending = w._pending_restore_probe_source_names();
        if (!pending.isEmpty())
            leading.append({QStringLiteral("error"), QStringLiteral("素材"),
                            QStringLiteral("素材情報を確認中です。解析完了後にもう一度書き出してください。"), pending.join(u'\n')});
        return leading;
    }

    void fill_preflight_context(PreflightContext &context) override {
        context.ffmpeg_path = w._engines->ffmpeg_path().value_or(QString());
        context.ffprobe_path = w._engines->ffprobe_path().value_or(QString());
        context.ffmpeg_exists = !context.ffmpeg_path.isEmpty() && QFileInfo(context.ffmpeg_path).isFile();
        context.ffprobe_exists = !context.ffprobe_path.isEmpty() && QFileInfo(context.ffprobe_path).isFile();
        context.clip_count = w.layers.size();
        context.project_duration_ms = w.project_duration_ms;
        context.canvas_width = w.canvas_width;
        context.canvas_height = w.canvas_height;
        context.frame_tolerance_ms = std::max<std::int64_t>(
            2, std::int64_t(std::ceil(1000.0 * double(w.sequence_fps_den) / double(std::max<qint64>(1, w.sequence_fps_num)))));
        context.missing_sources = w.media_import->references.missing_sources.values();
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!runtime) return;
            const LayerState &state = runtime->state;
            PreflightClip clip;
            clip.state = &state;
            const QString path = state.path.value_or(QString());
            clip.canonical_path = path.isEmpty() ? QString() : w._canonical_media_path(path);
            clip.forced_offline = !clip.canonical_path.isEmpty() && w.media_import->references.forced_offline_paths.contains(clip.canonical_path);
            clip.probed = runtime->video_info;
            clip.source_size = source_dimensions(state, runtime->video_info, w.canvas_width, w.canvas_height, w.video_info);
            const std::int64_t saved = state.source_duration_ms;
            const std::int64_t probed = runtime->video_info ? runtime->video_info->duration_ms : 0;
            clip.effective_source_duration_ms =
                saved > 0 && probed > 0 ? std::min(saved, probed) : std::max<std::int64_t>(0, std::max(saved, probed));
            clip.timeline_capacity_ms = state.timeline_capacity_ms();
            const std::shared_ptr<TrackState> track = w.tracks.value(state.track_id);
            clip.track_audio_enabled = !track || track->audio_enabled;
            clip.perspective_quad_valid = !state.perspective_enabled || perspective_values_valid(perspective_values(state));
            context.clips.append(clip);
        });
        MainWindow *window = &w;
        context.range_has_content = [window](std::int64_t start, std::int64_t end) {
            return window->_queue_item_has_export_content(ExportQueueItem{QStringLiteral("preflight"), start, end, QString()});
        };
        context.selected_encoder = [window](QString *error) -> std::optional<QString> {
            try {
                return window->_selected_encoder().encoder;
            } catch (const Error &e) {
                *error = e.message();
                return std::nullopt;
            }
        };
    }

    void suspend_preview_for_export() override {
        // While ffmpeg runs the preview holds no decoders: pending syncs are
        // dropped, playback pauses, the canvas keeps its last picture and every
        // loaded player is handed to the playback teardown.
        w._preview->_preview_suspended_for_export = true;
        w._preview->_preview_pending_player_sync.clear();
        w._pause_project_playback();
        if (w.canvas_view && w.canvas_view->metaObject()->indexOfMethod("freeze_for_export()") >= 0)
            QMetaObject::invokeMethod(w.canvas_view, "freeze_for_export", Qt::DirectConnection);
        QList<std::shared_ptr<LayerRuntime>> loaded;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime && runtime->player && runtime->media_loaded) loaded << runtime;
        });
        for (const std::shared_ptr<LayerRuntime> &runtime : loaded) w._preview->_queue_preview_player_eviction(runtime, QStringLiteral("export"));
        w._preview->_active_preview_ids.clear();
    }

    void resume_preview_after_export() override {
        w._preview->_preview_suspended_for_export = false;
        w._sync_overlay_players(w.project_position_ms, true);
        // The frozen picture stays a little longer while the players catch up.
        if (w.canvas_view && w.canvas_view->metaObject()->indexOfMethod("clear_export_freeze()") >= 0) {
            const QPointer<QWidget> canvas = w.canvas_view;
            QTimer::singleShot(350, &w, [canvas] {
                if (canvas) QMetaObject::invokeMethod(canvas, "clear_export_freeze", Qt::DirectConnection);
            });
        }
    }

    void show_status(const QString &text, int timeout_ms) override { w.statusBar()->showMessage(text, timeout_ms); }

    int message(int icon, const QString &title, const QString &text, int buttons, int default_button,
                const QString &details) override {
        return w._export_message(icon, title, text, buttons, default_button, details);
    }

    int success_dialog_answer(const QString &title, const QString &text, int completed) override {
        if (w._export_message_answer)
            return w._export_message_answer(QMessageBox::Information, title, text,
                                            (completed == 1 ? int(QMessageBox::Open) : 0) | QMessageBox::Ignore | QMessageBox::Close);
        ui::QMessageBox box(&w);
        box.setIcon(QMessageBox::Information);
        box.setWindowTitle(title);
        box.setText(text);
        ::QPushButton *open_file =
            completed == 1 ? box.addButton(velmora::tr(QStringLiteral("完成ファイルを開く")), QMessageBox::AcceptRole) : nullptr;
        ::QPushButton *open_folder = box.addButton(velmora::tr(QStringLiteral("保存先を開く")), QMessageBox::ActionRole);
        ::QPushButton *close = box.addButton(velmora::tr(QStringLiteral("閉じる")), QMessageBox::RejectRole);
        box.setDefaultButton(close);
        box.setEscapeButton(close);
        box.exec();
        if (open_file && box.clickedButton() == open_file) return QMessageBox::Open;
        if (box.clickedButton() == open_folder) return QMessageBox::Ignore;
        return 0;
    }

    bool open_with_desktop(const QUrl &url) override { return w._open_with_desktop(url); }
    void append_performance_log(const QString &line) override { w._append_performance_log(line); }
    QWidget *dialog_parent() override { return &w; }

private:
    MainWindow &w;
};

}  // namespace

void MainWindow::_create_export_runner(const QString &export_log_path) {
    _export_host = std::make_shared<MainWindowExportHost>(*this);
    _export_runner = new ExportBatchRunner(*_export_host, this);
    _export_runner->set_export_log_path(export_log_path);
}

bool MainWindow::_preview_suspended_for_export() const { return _preview && _preview->_preview_suspended_for_export; }

// ---- The start buttons ----------------------------------------------------------------

void MainWindow::_start_full_export_from_settings_dialog() {
    const auto item = _build_full_timeline_export_item();
    if (!item) return;
    if (_export_settings_panel) _export_settings_panel->accept();
    QTimer::singleShot(0, this, [this, job = *item] { _export_runner->start_batch({job}, EXPORT_LABEL_TIMELINE); });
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
    _export_runner->start_batch(items, EXPORT_LABEL_QUEUE, true);
}

}  // namespace velmora
