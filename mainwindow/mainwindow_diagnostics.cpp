// The main window's run-time diagnostics: the performance log and its
// configuration summary, the live performance label, the GUI heartbeat and
// the hang watchdog, operation metrics, the worker registry and the idle
// memory clean-up.  All of it observes; none of it changes what editing,
// playback or export do.

#include "mainwindow/app.h"
#include "media/stability.h"
#include "runtime/safe_fs.h"

#include "document/project_save.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "mainwindow/thread_stacks.h"
#include "runtime/buffered_log.h"
#include "runtime/perceived_metrics.h"
#include "runtime/performance_monitor.h"

#include <QDir>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QStatusBar>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>

namespace velmora {

namespace {

constexpr int PERFORMANCE_TICK_HISTORY = 600;
constexpr int PERFORMANCE_SEEK_HISTORY = 120;
constexpr int MONITOR_INTERVAL_MS = 2000;
constexpr double MONITOR_LOG_SPACING_SECONDS = 10.0;
constexpr double UI_STALL_REPORT_MS = 120.0;
constexpr double WATCHDOG_POLL_SECONDS = 0.5;
constexpr int METRIC_EVENTS_PER_TICK = 80;
const char WATCHDOG_THREAD_NAME[] = "velmora-ui-watchdog";
const char WATCHDOG_THREAD_SHORT_NAME[] = "velmora-ui-wdog";  // 15 bytes for the system

const char PROP_STARTED_AT[] = "_velmora_perf_started_at";
const char PROP_CATEGORY[] = "_velmora_perf_category";
const char PROP_DETAIL[] = "_velmora_perf_detail";
const char PROP_LIFECYCLE[] = "_velmora_lifecycle_connected";

std::optional<double> number_property(const QObject *object, const char *name) {
    const QVariant value = object->property(name);
    const int type = value.metaType().id();
    if (type == QMetaType::Double || type == QMetaType::Float || type == QMetaType::Int ||
        type == QMetaType::LongLong)
        return value.toDouble();
    return std::nullopt;
}

QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

double mean(const QList<double> &values) {
    if (values.isEmpty()) return 0.0;
    return std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
}

void append_bounded(QList<double> &list, double value, int capacity) {
    list.append(value);
    while (list.size() > capacity) list.removeFirst();
}

QString env_or(const char *name, const QString &fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : fallback;
}

}  // namespace

// ------------------------------------------------------------ construction

std::shared_ptr<BufferedLineWriter> MainWindow::_make_performance_log_writer() const {
    try {
        return std::make_shared<BufferedLineWriter>(QDir(_log_directory).filePath(QStringLiteral("performance.log")));
    } catch (...) {
        // Performance logging is off for this run; nothing else changes.
        return nullptr;
    }
}

void MainWindow::_create_performance_primitives() {
    _performance_sampler = std::make_shared<ProcessPerformanceSampler>();
    _perceived_metrics = std::make_shared<PerceivedPerformanceMetrics>();
    _gc_pause_tracker = std::make_shared<GcPauseTracker>(*_perceived_metrics);
    if (_performance_monitor_enabled) _gc_pause_tracker->install();
}

void MainWindow::_close_performance_primitives() {
    if (_performance_log_writer) {
        _performance_log_writer->close(0.75);
        _performance_log_writer.reset();
    }
    if (_gc_pause_tracker) _gc_pause_tracker->uninstall();
}

double MainWindow::_percentile(const QList<double> &values, double percentile) {
    return PerceivedPerformanceMetrics::_percentile(std::vector<double>(values.begin(), values.end()), percentile);
}

// --------------------------------------------------- performance log line

void MainWindow::_append_performance_log(const QString &event) {
    if (!_performance_log_writer) return;
    try {
        _performance_log_writer->append(
            performance_log_line(QDateTime::currentDateTime(), event, _performance_summary(false)));
    } catch (...) {
        // Logging never disturbs the editor.
    }
}

QString MainWindow::_performance_summary(bool localized) const {
    const auto word = [localized](const QString &text) { return localized ? velmora::tr(text) : text; };
    QString proxy;
    if (const auto profile = _preview_profile()) {
        const auto &[width, height, fps] = *profile;
        const QString tmpl = QStringLiteral("{0}x{1} / {2}fps / GOP約1秒");
        const QStringList values{QString::number(width), QString::number(height), format_g(fps)};
        proxy = localized ? tr_format_values(tmpl, values) : _format_template(tmpl, values);
    } else {
        proxy = word(QStringLiteral("元動画"));
    }
    QString preload;
    if (_preview_preload_enabled) {
        const QStringList values{format_g(double(_preview_preload_horizon_ms) / 1000.0)};
        preload = localized ? tr_format_values(QStringLiteral("{0}秒"), values)
                            : _format_template(QStringLiteral("{0}秒"), values);
    } else {
        preload = word(QStringLiteral("無効"));
    }
    const QString candidates =
        word(_preview_active_window_enabled ? QStringLiteral("アクティブ窓") : QStringLiteral("全クリップ比較"));
    const QString sync = word(_qml_diff_sync_enabled ? QStringLiteral("差分通知") : QStringLiteral("v9.6互換比較"));
    const bool virtualized = qEnvironmentVariable("NOVUE_DISABLE_TIMELINE_VIRTUALIZATION") != QStringLiteral("1");
    const QString timeline_text = word(virtualized ? QStringLiteral("仮想化") : QStringLiteral("v9.9互換全走査"));
    const QString monitor = word(_performance_monitor_enabled ? QStringLiteral("2秒計測+体感計測") : QStringLiteral("OFF"));
    const QString decode =
        word(_export_hw_decode_enabled ? QStringLiteral("QSVはSW / その他HW+退避") : QStringLiteral("ソフトウェア"));
    const QStringList values{APP_NAME, _canvas_render_backend_name(), proxy, preload, candidates,
                             sync,     timeline_text, monitor, decode};
    const QString tmpl = QStringLiteral(
        "バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | "
        "タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}");
    return localized ? tr_format_values(tmpl, values) : _format_template(tmpl, values);
}

void MainWindow::_show_performance_status() {
    QString text = _performance_summary(true);
    if (!_preview_fallback_message.isEmpty()) text += QStringLiteral(" | ") + velmora::tr(_preview_fallback_message);
    statusBar()->showMessage(text, 12000);
    _append_performance_log(
        QStringLiteral("startup launch-mode=") + env_or("NOVUE_LAUNCH_MODE", QStringLiteral("<direct>")) +
        QStringLiteral(" qsg-request=") + env_or("QSG_RHI_BACKEND", QStringLiteral("<auto>")) +
        QStringLiteral(" video-decode-request=") +
        quoted_literal(env_or("QT_FFMPEG_DECODING_HW_DEVICE_TYPES", QStringLiteral("<qt-default>"))));
}

// ----------------------------------------------------------- monitor set-up

void MainWindow::_setup_performance_monitor() {
    auto *label = new ui::QLabel(QStringLiteral("性能計測: 準備中"));
    label->setMinimumWidth(390);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(QStringLiteral(
        "2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。"));
    statusBar()->addPermanentWidget(label);
    _performance_live_label = label;

    _performance_monitor_timer = _make_timer(MONITOR_INTERVAL_MS, false, true, &MainWindow::_update_performance_monitor);
    _ui_heartbeat_timer = _make_timer(_ui_heartbeat_interval_ms, false, true, &MainWindow::_sample_ui_heartbeat);

    if (_performance_monitor_enabled && canvas_view) {
        const QMetaObject *meta = canvas_view->metaObject();
        const int index = meta->indexOfSignal("frame_swapped(double)");
        if (index >= 0) {
            const int slot = metaObject()->indexOfSlot("_on_qml_frame_swapped(double)");
            if (slot >= 0) connect(canvas_view, meta->method(index), this, metaObject()->method(slot));
        }
    }
    _update_metrics_frame_budget();

    if (_performance_monitor_enabled) {
        _performance_monitor_timer->start();
        _ui_heartbeat_last.store(_now());
        _ui_heartbeat_timer->start();
    } else {
        label->setText(QStringLiteral("性能計測: OFF"));
    }
}

void MainWindow::_on_qml_frame_swapped(double timestamp) {
    if (_performance_monitor_enabled) _perceived_metrics->record_qml_swap(timestamp);
}

// ------------------------------------------------------------ monitor tick

void MainWindow::_update_performance_monitor() {
    if (!_performance_monitor_enabled) return;
    const ProcessSample sample = _performance_sampler->sample();
    const double tick_mean = mean(_performance_tick_ms);
    const double tick_p95 = _percentile(_performance_tick_ms, 0.95);
    const int loaded = _preview_loaded_player_count();
    const int objects = _preview_live_player_count();
    const qsizetype active = _active_preview_ids.size();
    if (auto *label = dynamic_cast<ui::QLabel *>(_performance_live_label.data())) {
        label->setRawText(QStringLiteral("CPU ") + fixed(sample.cpu_percent, 1) + QStringLiteral("% | RAM ") +
                       fixed(sample.rss_mb, 0) + QStringLiteral("MB | Tick ") + fixed(tick_mean, 1) + u'/' +
                       fixed(tick_p95, 1) + QStringLiteral("ms | Player ") + QString::number(active) + u'/' +
                       QString::number(loaded) + u'/' + QString::number(objects));
        label->setRawToolTip(_performance_runtime_text(true) +
                             velmora::tr(QStringLiteral("\nCPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。")));
    }
    const QStringList events = _perceived_metrics->drain_events(METRIC_EVENTS_PER_TICK);
    if (!events.isEmpty()) _append_performance_log(QStringLiteral("metrics-events | ") + events.join(QStringLiteral(" ; ")));
    const QString usage = QStringLiteral(" cpu=") + fixed(sample.cpu_percent, 2) + QStringLiteral("% rss=") +
                          fixed(sample.rss_mb, 1) + QStringLiteral("MB | ");
    if (sample.wall_time - _performance_window_last_log >= MONITOR_LOG_SPACING_SECONDS) {
        _performance_window_last_log = sample.wall_time;
        _append_performance_log(QStringLiteral("metrics-window") + usage + _perceived_metrics->take_window_summary());
    }
    if (project_playing && sample.wall_time - _performance_last_periodic_log >= MONITOR_LOG_SPACING_SECONDS) {
        _performance_last_periodic_log = sample.wall_time;
        _append_performance_log(QStringLiteral("runtime") + usage + _performance_runtime_text(false));
    }
}

// ----------------------------------------------------------------- heartbeat

void MainWindow::_sample_ui_heartbeat() {
    const double now = _now();
    const double gap_ms = std::max(0.0, now - _ui_heartbeat_last.load()) * 1000.0;
    _ui_heartbeat_last.store(now);
    if (gap_ms >= UI_STALL_REPORT_MS)
        _perceived_metrics->record_ui_stall(gap_ms, project_playing, project_position_ms);
}

// -------------------------------------------------------------- hang watchdog

void MainWindow::_start_ui_hang_watchdog() {
    if (!_performance_monitor_enabled || _ui_watchdog_thread) return;
    install_thread_stack_probe();
    _ui_watchdog_stop.clear();
    // The thread reads its own copy of the clock; tests replace the window's
    // clock only while no watchdog runs.
    _watchdog_clock = _monotonic_clock;
    _ui_watchdog_thread = std::make_unique<std::thread>([this] {
        name_current_thread(QString::fromLatin1(WATCHDOG_THREAD_SHORT_NAME), QString::fromLatin1(WATCHDOG_THREAD_NAME));
        _ui_hang_watchdog_loop();
    });
}

void MainWindow::_stop_ui_hang_watchdog() {
    _ui_watchdog_stop.set();
    if (_ui_watchdog_thread) {
        if (_ui_watchdog_thread->joinable()) _ui_watchdog_thread->join();
        _ui_watchdog_thread.reset();
    }
}

void MainWindow::_ui_hang_watchdog_loop() {
    HangThresholdTracker tracker(_ui_heartbeat_last.load());
    while (!_ui_watchdog_stop.wait_for(WATCHDOG_POLL_SECONDS)) {
        const auto [gap, due] = tracker.observe(_ui_heartbeat_last.load(), _watchdog_clock());
        for (double threshold : due) _write_ui_hang_stack(gap, threshold);
    }
}

void MainWindow::_write_ui_hang_stack(double gap_seconds, double threshold) {
    // Runs on the watchdog thread: no Qt object is touched, the file is
    // written directly.
    try {
        const std::filesystem::path folder(_log_directory.toStdU16String());
        std::filesystem::create_directories(folder);
        const QList<ThreadStack> stacks = capture_thread_stacks(_ui_thread_ident);
        const QString text = ui_hang_record_text(QDateTime::currentDateTime(), _shutdown_in_progress.load(), gap_seconds,
                                                 threshold, _ui_thread_ident, _shutdown_phase.get(),
                                                 _shutdown_player_step.get(), APP_NAME, stacks);
        // Appended like every other log: created 0600, never through a link.
        append_file_nofollow(QDir(_log_directory).filePath(QStringLiteral("performance.log")), text.toUtf8());
    } catch (...) {
        // An incomplete or missing record is all that is lost.
    }
}

// ------------------------------------------------------------------- metrics

double MainWindow::_record_operation_metric(const QString &category, double started_at, const QString &detail,
                                            double threshold_ms) {
    const double elapsed = std::max(0.0, (_now() - started_at) * 1000.0);
    if (_performance_monitor_enabled) _perceived_metrics->record_operation(category, elapsed, detail, threshold_ms);
    return elapsed;
}

void MainWindow::_record_playback_tick(double elapsed_ms) {
    if (!_performance_monitor_enabled) return;
    const double value = std::max(0.0, elapsed_ms);
    append_bounded(_performance_tick_ms, value, PERFORMANCE_TICK_HISTORY);
    _performance_tick_total += 1;
    const int interval = project_timer ? project_timer->interval() : _project_timer_base_interval_ms;
    if (value > 1.5 * interval) _performance_late_ticks += 1;
}

void MainWindow::_record_preview_seek(double elapsed_ms) {
    if (!_performance_monitor_enabled) return;
    append_bounded(_performance_seek_ms, std::max(0.0, elapsed_ms), PERFORMANCE_SEEK_HISTORY);
}

// ------------------------------------------------------------ worker tracking

void MainWindow::_mark_worker_started(QThread *worker, const QString &category, const QString &detail) {
    try {
        if (!worker) return;
        worker->setProperty(PROP_STARTED_AT, _now());
        worker->setProperty(PROP_CATEGORY, category);
        worker->setProperty(PROP_DETAIL, detail);
        _tracked_workers.insert(worker, QPointer<QThread>(worker));
        if (!worker->property(PROP_LIFECYCLE).toBool()) {
            worker->setProperty(PROP_LIFECYCLE, true);
            // Made before the owner's own connection, so it runs first.
            connect(worker, &QThread::finished, this, [this, guarded = QPointer<QThread>(worker), key = worker] {
                if (guarded)
                    _on_tracked_worker_finished(guarded);
                else
                    _tracked_workers.remove(key);  // deleted by its owner before the signal arrived
            });
        }
    } catch (...) {
        // Tracking never keeps a worker from running.
    }
}

void MainWindow::_on_tracked_worker_finished(QThread *worker) {
    if (!worker) return;
    if (_shutdown_in_progress.load()) {
        QTimer::singleShot(0, this, [this] { _poll_async_shutdown(); });
        return;
    }
    QTimer::singleShot(0, this, [this, guarded = QPointer<QThread>(worker), key = worker] {
        if (guarded)
            _release_tracked_worker(guarded);
        else
            _tracked_workers.remove(key);  // deleted by its owner meanwhile
    });
}

void MainWindow::_release_tracked_worker(QThread *worker) {
    if (!worker || _shutdown_in_progress.load() || _worker_is_running(worker)) return;
    if (const QPointer<QThread> *held = _tracked_workers.find(worker)) {
        const QPointer<QThread> owned = *held;
        _tracked_workers.remove(worker);
        if (owned) owned->deleteLater();
    }
}

void MainWindow::_record_worker_finished(QThread *worker, const QString &result) {
    if (!worker || !_performance_monitor_enabled) return;
    const std::optional<double> started = number_property(worker, PROP_STARTED_AT);
    if (!started) return;
    QString category = worker->property(PROP_CATEGORY).toString();
    if (category.isEmpty()) category = QStringLiteral("worker");
    const QString suffix =
        (worker->property(PROP_DETAIL).toString() + QStringLiteral(" result=") + result).trimmed();
    const double now = _now();
    const QString prefix = QStringLiteral("worker-") + category;
    // The worker's own stamp: the field of a worker that carries one (the
    // probe workers), else the property; both hold the same clock's seconds.
    const std::optional<double> completed = media::worker_run_completed_at(worker);
    if (completed && *completed >= *started) {
        _perceived_metrics->record_operation(prefix + QStringLiteral("-run"), (*completed - *started) * 1000.0, suffix, 10.0);
        _perceived_metrics->record_operation(prefix + QStringLiteral("-signal-delay"), (now - *completed) * 1000.0, suffix,
                                             50.0);
    }
    _perceived_metrics->record_operation(prefix + QStringLiteral("-total"), (now - *started) * 1000.0, suffix, 10.0);
}

QString MainWindow::_active_worker_category_summary() const {
    QStringList categories;
    _tracked_workers.for_each([&](QThread *, const QPointer<QThread> &worker) {
        if (_worker_is_running(worker)) categories << worker->property(PROP_CATEGORY).toString();
    });
    return worker_category_summary(categories);
}

// ------------------------------------------------------------ session end

void MainWindow::_log_session_end_request() {
    if (_performance_monitor_enabled) {
        const ProcessSample sample = _performance_sampler->sample();
        _append_performance_log(QStringLiteral("session-end-request cpu=") + fixed(sample.cpu_percent, 2) +
                                QStringLiteral("% rss=") + fixed(sample.rss_mb, 1) + QStringLiteral("MB | ") +
                                _performance_runtime_text(false));
    }
    _perceived_metrics->set_playback_active(false);
}

void MainWindow::_finish_session_diagnostics() {
    const QStringList events =
        _perceived_metrics->drain_events(int(PerceivedPerformanceMetrics::PENDING_EVENT_LIMIT));
    if (!events.isEmpty())
        _append_performance_log(QStringLiteral("metrics-events-final | ") + events.join(QStringLiteral(" ; ")));
    _append_performance_log(QStringLiteral("session-end-complete"));
    if (_performance_log_writer) {
        _performance_log_writer->close(0.75);
        _performance_log_writer.reset();  // later appends do nothing
    }
    if (_gc_pause_tracker) _gc_pause_tracker->uninstall();
    // The registry lets go of its workers; one still running is left to
    // end on its own (deleting a running thread would abort the process).
    _tracked_workers.for_each([](QThread *, const QPointer<QThread> &worker) {
        if (worker && !worker->isRunning()) worker->deleteLater();
    });
    _tracked_workers.clear();
    _stop_ui_hang_watchdog();
    if (_ui_heartbeat_timer) _ui_heartbeat_timer->stop();
    if (_performance_monitor_timer) _performance_monitor_timer->stop();
}

// -------------------------------------------------------- memory clean-up

void MainWindow::_schedule_memory_cleanup(const QString &reason, bool full, std::optional<int> delay_ms) {
    _memory_cleanup_timer->start(
        merge_memory_cleanup_request(_memory_cleanup_reason, _memory_cleanup_full, reason, full, delay_ms));
}

void MainWindow::_run_idle_memory_cleanup() {
    if (project_playing || (_history && _history->history_busy()) || _project_save_in_progress ||
        QGuiApplication::mouseButtons() != Qt::NoButton) {
        _memory_cleanup_timer->start(MEMORY_CLEANUP_BUSY_RETRY_MS);
        return;
    }
    const double started = _now();
    const auto [reason, full] = take_memory_cleanup_request(_memory_cleanup_reason, _memory_cleanup_full);

    _prune_media_caches_for_idle_cleanup();
    media_import->trim_probe_cache();

    // This program has no garbage collector: the collection step is empty
    // and collects nothing, but it is still measured and reported.
    const double gc_started = _now();
    const int collected = 0;
    const QString full_flag = full ? QStringLiteral("1") : QStringLiteral("0");
    const double gc_ms = _record_operation_metric(
        QStringLiteral("gc-explicit"), gc_started,
        QStringLiteral("reason=") + reason + QStringLiteral(" full=") + full_flag + QStringLiteral(" collected=") +
            QString::number(collected),
        5.0);
    const double total_ms = _record_operation_metric(
        QStringLiteral("memory-cleanup"), started,
        QStringLiteral("reason=") + reason + QStringLiteral(" full=") + full_flag + QStringLiteral(" gc=") +
            fixed(gc_ms, 2) + QStringLiteral("ms"),
        8.0);
    _memory_cleanup_last_summary = reason + QStringLiteral(": ") + _memory_cache_summary() + QStringLiteral(" gc=") +
                                   QString::number(collected) + QStringLiteral(" gc-ms=") + fixed(gc_ms, 2) +
                                   QStringLiteral(" total-ms=") + fixed(total_ms, 2);
    if (_performance_monitor_enabled)
        _append_performance_log(QStringLiteral("memory-cleanup ") + _memory_cleanup_last_summary);
}

// The waveform, proxy, thumbnail and paused-still caches are pruned by the
// media and playback code once it exists; until then they stay empty.
void MainWindow::_prune_media_caches_for_idle_cleanup() {}

// ------------------------------------------------------------------ texts

QString MainWindow::_memory_cache_summary() const {
    const auto kib = [](qint64 bytes) { return QString::number(bytes / 1024); };
    qint64 thumb_bytes = 0;
    media_import->thumbnails.cache_sizes.for_each([&](const QString &, qint64 size) { thumb_bytes += size; });
    qint64 still_bytes = 0;
    _paused_still_cache_sizes.for_each([&](const QString &, qint64 size) { still_bytes += size; });
    // The persistent waveform cache's pending writes and the canvas's cache
    // files read 0 while those objects do not exist.
    return QStringLiteral("cache wave=") + QString::number(media_import->waveforms.cache.size()) + QStringLiteral(" probe=") +
           QString::number(media_import->caches().probe_infos.size()) + QStringLiteral(" wave-persist=") +
           QString::number(media_import->waveforms.persistent_hits) + u'/' + QString::number(media_import->waveforms.persistent_misses) + u'/' +
           QString::number(media_import->waveforms.persistent_writes) + u'/' + QString::number(media_import->waveforms.persistent_write_drops) +
           QStringLiteral(" q=0 proxy=") + QString::number(_preview_proxy_results.size()) + QStringLiteral(" thumb=") +
           QString::number(media_import->thumbnails.cache.size()) + u'/' + kib(thumb_bytes) + QStringLiteral("KB still=") +
           QString::number(_paused_still_cache.size()) + u'/' + kib(still_bytes) +
           QStringLiteral("KB qml-files=0/0KB bound-thumb=") + QString::number(media_import->thumbnails.bound_layer_ids.size());
}

QString MainWindow::_history_runtime_summary() const {
    qsizetype undo_count = 0, redo_count = 0, full = 0, differential = 0, structural = 0;
    qint64 payload_layers = 0, changed = 0, fallback_total = 0;
    QList<std::pair<QString, qint64>> labels;
    if (_history) {
        const auto list_size = [](const HistoryPatch &patch, const char *key) -> qint64 {
            const Json *found = patch.find(key);
            return found && (found->is_array() || found->is_object()) ? qint64(found->size()) : 0;
        };
        undo_count = _history->undo_stack().size();
        redo_count = _history->redo_stack().size();
        for (const auto *stack : {&_history->undo_stack(), &_history->redo_stack()}) {
            for (const HistoryCommandPtr &command : *stack) {
                if (!command) continue;
                if (command->is_differential()) {
                    ++differential;
                    if (command->is_structural()) ++structural;
                    changed += std::max<qint64>(0, command->changed_layer_count);
                    for (const HistoryPatch *patch : {&command->undo_patch, &command->redo_patch})
                        payload_layers += list_size(*patch, "added_layers") + list_size(*patch, "removed_layers");
                } else {
                    ++full;
                    for (const SnapshotPtr &snapshot : {command->undo_snapshot, command->redo_snapshot})
                        payload_layers += snapshot ? qint64(snapshot->layer_count()) : 0;
                }
            }
        }
        fallback_total = _history->snapshot_fallback_total();
        _history->snapshot_fallback_labels().for_each(
            [&](const QString &label, int count) { labels.append({label, count}); });
    }
    std::stable_sort(labels.begin(), labels.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QStringList top;
    for (qsizetype i = 0; i < labels.size() && i < 3; ++i)
        top << labels[i].first + u':' + QString::number(labels[i].second);
    return QStringLiteral("history=%1/%2 full/diff/struct=%3/%4/%5 payload-layers=%6 changed=%7 fallback=%8[")
               .arg(undo_count)
               .arg(redo_count)
               .arg(full)
               .arg(differential)
               .arg(structural)
               .arg(payload_layers)
               .arg(changed)
               .arg(fallback_total) +
           (top.isEmpty() ? QStringLiteral("-") : top.join(u',')) + u']';
}

int MainWindow::_preview_loaded_player_count() const {
    // Clips whose runtime holds a player with its media loaded: the preview
    // runtimes arrive with the playback code.
    return 0;
}

QString MainWindow::_performance_runtime_text(bool localized) const {
    const auto n = [](qint64 v) { return QString::number(v); };
    qint64 preroll_samples = 0;
    _preview_hot_preroll_samples.for_each([&](const QString &, const QList<double> &s) { preroll_samples += s.size(); });
    const QString waveform = localized ? velmora::tr_format(QStringLiteral("{0}件 / hit {1}%"), 0, 0)
                                       : QStringLiteral("0件 / hit 0%");
    QStringList parts;
    parts << QStringLiteral("tick avg=") + fixed(mean(_performance_tick_ms), 2) + QStringLiteral("ms p95=") +
                 fixed(_percentile(_performance_tick_ms, 0.95), 2) + QStringLiteral("ms late=") +
                 n(_performance_late_ticks) + u'/' + n(_performance_tick_total);
    parts << QStringLiteral("transport=") + format_g(_transport_playback_rate) + QStringLiteral("x changes=") +
                 n(_transport_rate_change_total);
    parts << QStringLiteral("seek avg=") + fixed(mean(_performance_seek_ms), 2) + QStringLiteral("ms");
    parts << QStringLiteral("players active=") + n(_active_preview_ids.size()) + QStringLiteral(" loaded=") +
                 n(_preview_loaded_player_count()) + QStringLiteral(" objects=") + n(_preview_live_player_count()) +
                 QStringLiteral(" created/destroyed=") + n(_preview_player_created_total) + u'/' +
                 n(_preview_player_destroyed_total) + QStringLiteral(" retiring=") +
                 n(_preview_retiring_player_tokens.size()) + QStringLiteral(" pending-sync=") +
                 n(_preview_pending_player_sync.size()) + QStringLiteral(" alloc-block/retry=") +
                 n(_preview_player_allocation_blocked_total) + u'/' + n(_preview_player_allocation_retry_total) +
                 QStringLiteral(" cut-transfer=") + n(_preview_player_transfer_total) + u'/' +
                 n(_preview_player_transfer_failed_total) + QStringLiteral(" cut-preload=") +
                 n(_preview_cut_preload_hit_total) + u'/' + n(_preview_cut_preload_miss_total) +
                 QStringLiteral(" hot=") + n(_preview_hot_preroll_hit_total) + u'/' + n(_preview_hot_preroll_miss_total) +
                 QStringLiteral("/ready=") + n(_preview_hot_preroll_ready_total) + QStringLiteral("/start=") +
                 n(_preview_hot_preroll_started_total) + QStringLiteral(" slots=") + n(_preview_hot_preroll_ids.size()) +
                 u'/' + n(_preview_hot_preroll_slots) + QStringLiteral(" block=") +
                 n(_preview_hot_preroll_slot_blocked_total) + QStringLiteral(" corr=") +
                 n(_preview_hot_preroll_correction_total) + QStringLiteral("/final=") +
                 n(_preview_hot_preroll_final_correction_total) + QStringLiteral(" keep=") +
                 n(_preview_hot_preroll_backlog_preserved_total) + QStringLiteral(" handoff=") +
                 n(_preview_hot_preroll_handoff_total) + QStringLiteral(" audio-xf=") +
                 n(_preview_hot_preroll_audio_crossfade_total) + QStringLiteral(" tail=") +
                 n(_preview_hot_tail_release_total) + QStringLiteral(" hold=") + n(_preview_cut_boundary_hold_total) +
                 QStringLiteral(" defer-evict=") + n(_preview_cut_deferred_evict_total) + QStringLiteral("/pending=") +
                 n(_preview_deferred_eviction_ids.size()) + QStringLiteral(" timeout=") +
                 n(_preview_cut_timeout_release_total) + QStringLiteral(" lead=") + n(_preview_hot_preroll_last_lead_ms) +
                 QStringLiteral("ms/samples=") + n(preroll_samples) + QStringLiteral(" visual=") +
                 n(_preview_cut_visual_sink_total) + QStringLiteral("/present=") + n(_preview_cut_visual_presented_total) +
                 QStringLiteral("/bridge=") + n(_preview_cut_visual_bridge_total) + QStringLiteral("/bridge-timeout=") +
                 n(_preview_cut_visual_bridge_timeout_total);
    parts << QStringLiteral("clips=") + n(layers.size()) + QStringLiteral(" candidates=") + n(_preview_last_candidate_count);
    // The timeline and canvas summaries fall back to their "not available"
    // values while those widgets do not offer them.
    parts << QStringLiteral("waveform=") + waveform;
    parts << QStringLiteral("qml calls=0 roles=0 skipped=0");
    parts << QStringLiteral("timeline=") + _timeline_runtime_text(localized);
    parts << _memory_cache_summary();
    parts << _history_runtime_summary();
    parts << QStringLiteral("requests still=") + n(_paused_still_request_total) + QStringLiteral("/coal=") +
                 n(_paused_still_request_coalesced) + QStringLiteral(" thumb=") + n(media_import->thumbnails.request_total) +
                 QStringLiteral("/coal=") + n(media_import->thumbnails.request_coalesced) + QStringLiteral(" lod=") +
                 n(media_import->thumbnails.lod_suppressed_total) + QStringLiteral("/retry=") + n(media_import->thumbnails.retry_suppressed_total) +
                 QStringLiteral(" drop=") + n(media_import->thumbnails.request_discarded) + QStringLiteral(" defer=") +
                 n(media_import->thumbnails.request_deferred_playback) + QStringLiteral(" queue=") + n(media_import->thumbnails.queue.size()) +
                 QStringLiteral(" cache=") + n(media_import->thumbnails.cache_hits) + u'/' + n(media_import->thumbnails.cache_misses) +
                 QStringLiteral("/evict=") + n(media_import->thumbnails.cache_evicted) + u'/' + n(_paused_still_cache_evicted) +
                 QStringLiteral(" inherit=") + n(media_import->thumbnails.inherited_total) + QStringLiteral(" start=") +
                 n(media_import->thumbnails.visible_started) + u'/' + n(media_import->thumbnails.background_started) + QStringLiteral(" proxy=") +
                 n(_preview_proxy_request_total) + QStringLiteral("/coal=") + n(_preview_proxy_request_coalesced) +
                 QStringLiteral(" pause/restart=") + n(_preview_proxy_pause_total) + u'/' +
                 n(_preview_proxy_cancel_restart_total) + QStringLiteral(" restore-probe=") +
                 n(media_import->restore_probes.completed_total) + u'/' + n(media_import->restore_probes.failed_total) + QStringLiteral("/queue=") +
                 n(media_import->restore_probes.queue.size()) + QStringLiteral(" save=") + n(_project_save ? _project_save->request_total() : 0) + u'/' +
                 n(_project_save ? _project_save->completed_total() : 0) + u'/' +
                 n(_project_save ? _project_save->failed_total() : 0) + QStringLiteral("/coal=") +
                 n(_project_save ? _project_save->coalesced_total() : 0) + QStringLiteral(" bulk=") + n(_bulk_restore_created_total) + u'/' +
                 n(_bulk_restore_reset_total) + QStringLiteral(" ui-patch=table:") + n(_layer_table_patch_total) + u'/' +
                 n(_layer_table_patch_rows_total) + QStringLiteral(" timeline:") + n(_timeline_patch_total) + u'/' +
                 n(_timeline_patch_clips_total) + QStringLiteral(" full-table=") + n(_layer_table_full_refresh_total) +
                 u'/' + n(_layer_table_full_refresh_rows_total) + QStringLiteral("/blocked=") +
                 n(_layer_table_full_refresh_blocked_total) + QStringLiteral(" table-model=0/0KB canvas-items=") +
                 n(_canvas_materialized_ids.size()) + u'/' + n(layers.size()) + QStringLiteral("/mat=") +
                 n(_canvas_item_materialized_total) + QStringLiteral("/rel=") + n(_canvas_item_released_total) +
                 QStringLiteral(" selection=") + n(selected_layer_ids.size()) + QStringLiteral("/canvas=") +
                 n(_canvas_selection_ids.size()) + QStringLiteral("/virt=") + n(_selection_virtualized ? 1 : 0) +
                 QStringLiteral("/max=") + n(_selection_virtualized_max) + QStringLiteral(" wave-start=") +
                 n(media_import->waveforms.start_total) + QStringLiteral("/defer=") + n(media_import->waveforms.start_deferred_total) +
                 QStringLiteral(" workers=") + _active_worker_category_summary();
    parts << _perceived_metrics->rolling_summary();
    return parts.join(QStringLiteral(" | "));
}

}  // namespace velmora
