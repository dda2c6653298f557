// The window's side of the run-time diagnostics: the adapter that answers
// the DiagnosticsMonitor (runtime/diagnostics_monitor.h), the configuration
// summary and the runtime line, which read the state of every subsystem,
// the live label in the status bar, and the forwarders other code calls.
// The monitor owns the log, timers, watchdog, samples and worker registry.

#include "mainwindow/app.h"
#include "canvas/canvas_view.h"
#include "timeline/layer_table.h"
#include "timeline/timeline_widget.h"
#include "runtime/waveform_cache.h"
#include "media/stability.h"

#include "document/project_save.h"
#include "core/version_info.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "runtime/perceived_metrics.h"
#include "services/storage_maintenance_controller.h"

#include <QGuiApplication>
#include <QMetaMethod>
#include <QStatusBar>

#include <algorithm>

namespace velmora {

namespace {

// The fallback applies when the variable is unset. One that is set but empty yields an empty
// string, so the two cases stay distinguishable in the log.
QString env_or(const char *name, const QString &fallback) {
    return qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : fallback;
}

// The Qt Quick canvas's asset files in the session cache, "count/KiB"; the
// graphics-view canvas keeps none.
QString qml_cache_files_text(const MainWindow &w) {
    const canvas::CanvasView *quick = w._quick_canvas();
    if (!quick) return QStringLiteral("0/0");
    // Integer division rounds down: 3 files of 2047 bytes in total read as 3/1.
    return QString::number(quick->qml_cache_file_count()) + u'/' + QString::number(quick->qml_cache_file_bytes() / 1024);
}

// The layer table's rows and the estimate of their payload, "rows/KiB".
QString table_model_text(const MainWindow &w) {
    // The window holds a general widget pointer; the cast gives null both for a missing table and
    // for a widget of another class, and then zeros are reported.
    const auto *table = dynamic_cast<const timeline::LayerTableWidget *>(w.layer_table.data());
    if (!table) return QStringLiteral("0/0");
    return QString::number(table->rowCount()) + u'/' + QString::number(table->estimated_payload_bytes() / 1024);
}

// The cache line of the runtime text.
QString memory_cache_text(const MainWindow &w) {
    const auto kib = [](qint64 bytes) { return QString::number(bytes / 1024); };
    // The total is summed anew on each call, so the cost grows with the number of recorded
    // thumbnail sizes.
    qint64 thumb_bytes = 0;
    w.media_import->thumbnails.cache_sizes.for_each([&](const QString &, qint64 size) { thumb_bytes += size; });
    const PreviewDiagnostics preview = w._preview->diagnostics();
    // The canvas's cache files read 0 while that object does not exist.
    const PersistentWaveformCache *wave_cache =
        w._storage_maintenance ? w._storage_maintenance->persistent_waveform_cache().get() : nullptr;
    // Without storage maintenance or its waveform cache there is no writer queue to ask, and q=
    // reads 0.
    const qint64 wave_pending = wave_cache ? wave_cache->writer_snapshot().pending : 0;
    // The slash groups depend on their order. wave-persist= lists hits, misses, writes and dropped
    // writes, so 8/2/1/1 means 8 hits, 2 misses, 1 write and 1 drop. thumb= and still= give a
    // count and then whole KiB, so 3 thumbnails of 1536 bytes in total read 3/1KB.
    return QStringLiteral("cache wave=") + QString::number(w.media_import->waveforms.cache.size()) + QStringLiteral(" probe=") +
           QString::number(w.media_import->caches().probe_infos.size()) + QStringLiteral(" wave-persist=") +
           QString::number(w.media_import->waveforms.persistent_hits) + u'/' + QString::number(w.media_import->waveforms.persistent_misses) + u'/' +
           QString::number(w.media_import->waveforms.persistent_writes) + u'/' + QString::number(w.media_import->waveforms.persistent_write_drops) +
           QStringLiteral(" q=") + QString::number(wave_pending) + QStringLiteral(" proxy=") + QString::number(preview.proxy_result_count) + QStringLiteral(" thumb=") +
           QString::number(w.media_import->thumbnails.cache.size()) + u'/' + kib(thumb_bytes) + QStringLiteral("KB still=") +
           QString::number(preview.still_cache_count) + u'/' + kib(preview.still_cache_bytes) +
           QStringLiteral("KB qml-files=") + qml_cache_files_text(w) + QStringLiteral("KB bound-thumb=") +
           QString::number(w.media_import->thumbnails.bound_layer_ids.size());
}

}  // namespace

// ---------------------------------------------------------------- the host

class WindowDiagnosticsHost : public DiagnosticsHost {
public:
    // Storing just the reference lets the host be made before the window's other parts exist. The
    // preview is dereferenced without a test in several answers, so it must exist before the
    // monitor asks for them.
    explicit WindowDiagnosticsHost(MainWindow &window) : w(window) {}

    std::function<double()> clock_copy() const override { return w._monotonic_clock; }
    QString performance_summary(bool localized) const override { return w._performance_summary(localized); }
    QString runtime_text(bool localized) const override { return w._performance_runtime_text(localized); }
    bool playback_active() const override { return w._preview->playing(); }
    qint64 playback_position_ms() const override { return w.project_model()->project_position_ms(); }
    int playback_tick_interval_ms() const override {
        return w._preview->tick_interval_ms();
    }
    PreviewPlayerCounts preview_player_counts() const override {
        return {w._preview->active_preview_ids().size(), w._preview->preview_loaded_player_count(),
                w._preview->preview_live_player_count()};
    }
    void show_monitor_line(const QString &text) override {
        // live_label is a plain QLabel pointer, and the raw setters belong to ui::QLabel, hence
        // the cast. Before the label is set up or after it is destroyed the pointer is null and
        // the line is skipped.
        if (auto *label = dynamic_cast<ui::QLabel *>(live_label.data())) {
            label->setRawText(text);
            // The tooltip rebuilds the whole runtime text for each line shown, so work added to
            // _performance_runtime_text is also paid here.
            label->setRawToolTip(w._performance_runtime_text(true) +
                                 velmora::tr(QStringLiteral(
                                     "\nCPUはPC全体換算。Tickは平均/95%点。性能計測は再生処理を変更しません。")));
        }
    }
    bool idle_cleanup_blocked() const override {
        // Any one of four things holds cleanup back: playback, a busy history, a running save or a
        // pressed mouse button, which may be a drag in progress. A missing history or document
        // does not block.
        return w._preview->playing() || (w._history && w._history->history_busy()) || (w._document && w._document->save_in_progress()) ||
               QGuiApplication::mouseButtons() != Qt::NoButton;
    }
    // Waveforms first (keys, queue and payloads of live clips only, and the
    // timeline's drawn waveform images, which the next paint redraws); the
    // proxy bookkeeping keeps the live clips' keys, the probe cache is
    // trimmed, the thumbnail queue, bindings and cache are pruned, and the
    // paused-still cache last.
    void prune_caches_for_idle_cleanup() override {
        // The set takes the id of each layer in the map, whether enabled or not, so a disabled
        // clip still counts as live when the waveforms are pruned.
        QSet<QString> live;
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &) { live.insert(id); });
        w.media_import->prune_waveforms(live);
        // This step is skipped when there is no timeline widget; the other caches are still
        // pruned.
        if (auto *timeline = dynamic_cast<timeline::TimelineWidget *>(w.timeline.data()))
            timeline->clear_waveform_render_cache();
        w._preview->prune_preview_proxy_keys();
        w.media_import->trim_probe_cache();
        w.media_import->prune_thumbnail_waiting_queue();
        w.media_import->refresh_visible_thumbnail_bindings();
        w.media_import->prune_thumbnail_cache();
        w._preview->prune_paused_still_cache();
    }
    QString memory_cache_summary() const override { return memory_cache_text(w); }
    std::optional<double> worker_completed_at(QThread *worker) const override {
        return media::worker_run_completed_at(worker);
    }
    // The shutdown's members are atomic or locked: safe on the watchdog thread.
    QString shutdown_phase() const override { return w._shutdown->phase(); }
    QString shutdown_player_step() const override { return w._shutdown->player_step(); }
    void poll_shutdown() override { w._poll_async_shutdown(); }

    MainWindow &w;
    // Null until _setup_performance_monitor stores the label, and null again once the status bar
    // has destroyed it.
    QPointer<QLabel> live_label;  // the status bar's monitor label
};

// The monitor is created even when enabled is false, because the forwarders below and the summary
// call it without testing for null. It takes ownership of the host, which refers back to this
// window. _host_services must already be set.
void MainWindow::_create_diagnostics(const QString &log_directory, bool enabled) {
    DiagnosticsMonitor::Options options;
    options.log_directory = log_directory;
    options.enabled = enabled;
    _diagnostics =
        std::make_unique<DiagnosticsMonitor>(std::make_unique<WindowDiagnosticsHost>(*this), *_host_services, options);
}

// --------------------------------------------------- performance log line

void MainWindow::_append_performance_log(const QString &event) {
    // Unlike the other forwarders this one tests for the monitor, so it can be called before
    // _create_diagnostics; the event is then dropped.
    if (_diagnostics) _diagnostics->append_log(event);
}

QString MainWindow::_performance_summary(bool localized) const {
    // With localized false the source text passes through unchanged, so that form does not depend
    // on the language chosen in the interface.
    const auto word = [localized](const QString &text) { return localized ? velmora::tr(text) : text; };
    const PreviewDiagnostics preview = _preview->diagnostics();
    QString proxy;
    // A proxy profile is optional. With one, its width, height and frame rate fill the template,
    // as in 1280x720; without one the summary names the source video instead.
    if (const auto &profile = preview.proxy_profile) {
        const auto &[width, height, fps] = *profile;
        const QString tmpl = QStringLiteral("{0}x{1} / {2}fps / GOP約1秒");
        const QStringList values{QString::number(width), QString::number(height), format_g(fps)};
        proxy = localized ? tr_format_values(tmpl, values) : _format_template(tmpl, values);
    } else {
        proxy = word(QStringLiteral("元動画"));
    }
    QString preload;
    if (preview.preload_enabled) {
        // The division is done in double so that fractions survive: a horizon of 2500 ms becomes
        // 2.5 seconds, where integer division would give 2.
        const QStringList values{format_g(double(preview.preload_horizon_ms) / 1000.0)};
        preload = localized ? tr_format_values(QStringLiteral("{0}秒"), values)
                            : _format_template(QStringLiteral("{0}秒"), values);
    } else {
        preload = word(QStringLiteral("無効"));
    }
    const QString candidates =
        word(preview.active_window_enabled ? QStringLiteral("アクティブ窓") : QStringLiteral("全クリップ比較"));
    const QString sync = word(_qml_diff_sync_enabled ? QStringLiteral("差分通知") : QStringLiteral("v9.6互換比較"));
    // Only the exact value 1 turns this off; an unset or empty variable, 0 or true all leave it
    // on. The summary reads the environment here and does not ask the timeline widget.
    const bool virtualized = qEnvironmentVariable("NOVUE_DISABLE_TIMELINE_VIRTUALIZATION") != QStringLiteral("1");
    const QString timeline_text = word(virtualized ? QStringLiteral("仮想化") : QStringLiteral("v9.9互換全走査"));
    const QString monitor = word(_diagnostics->enabled() ? QStringLiteral("2秒計測+体感計測") : QStringLiteral("OFF"));
    const QString decode =
        word(_export_road->hw_decode_enabled() ? QStringLiteral("QSVはSW / その他HW+退避") : QStringLiteral("ソフトウェア"));
    // The nine values fill {0} to {8} by position, so a value inserted in the middle shifts the
    // later ones and needs the template below renumbered. Those that go through word() are already
    // in the chosen language.
    const QStringList values{APP_NAME, _canvas_render_backend_name(), proxy, preload, candidates,
                             sync,     timeline_text, monitor, decode};
    const QString tmpl = QStringLiteral(
        "バージョン: {0} | プレビュー描画: {1} | プロキシ: {2} | 先読み: {3} | 再生処理: {4} | QML同期: {5} | "
        "タイムライン: {6} | 性能計測: {7} | 書き出しデコード: {8}");
    return localized ? tr_format_values(tmpl, values) : _format_template(tmpl, values);
}

void MainWindow::_show_performance_status() {
    // The configuration summary is for the log and the diagnostics; the
    // user is told only what concerns them: a preview that fell back.
    if (!_preview->fallback_message().isEmpty())
        statusBar()->showMessage(velmora::tr(_preview->fallback_message()), 12000);
    // These are the settings requested through the environment, not what Qt finally chose. An
    // unset variable is logged as a bracketed marker. The decoder value is quoted because it can
    // be a comma-separated list.
    _append_performance_log(
        QStringLiteral("startup launch-mode=") + env_or("NOVUE_LAUNCH_MODE", QStringLiteral("<direct>")) +
        QStringLiteral(" qsg-request=") + env_or("QSG_RHI_BACKEND", QStringLiteral("<auto>")) +
        QStringLiteral(" video-decode-request=") +
        quoted_literal(env_or("QT_FFMPEG_DECODING_HW_DEVICE_TYPES", QStringLiteral("<qt-default>"))));
}

// ----------------------------------------------------------- monitor set-up

void MainWindow::_setup_performance_monitor() {
    auto *label = new ui::QLabel(QStringLiteral("性能計測: 準備中"));
    label->setObjectName(QStringLiteral("performanceLiveLabel"));
    label->setMinimumWidth(390);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setToolTip(QStringLiteral(
        "2秒ごとの軽量計測です。CPUはPC全体換算、RAMはこのアプリの常駐メモリ、Tickは50ms再生更新の平均/95%点です。"));
    // The status bar becomes the label's parent and deletes it, so the raw new above needs no
    // matching delete.
    statusBar()->addPermanentWidget(label);
    // The cast is unchecked. It holds because _create_diagnostics gives the monitor a
    // WindowDiagnosticsHost, so that method must run first, and putting in another host class
    // there would break this line.
    static_cast<WindowDiagnosticsHost &>(_diagnostics->host()).live_label = label;

    // With monitoring off, or before there is a canvas, no connection is made and frames are not
    // reported to the monitor.
    if (_diagnostics->enabled() && canvas_view) {
        const QMetaObject *meta = canvas_view->metaObject();
        // The signal is looked up by its text at run time, so a canvas class without it is simply
        // skipped: the index is then -1. Renaming the signal or changing its parameter still
        // compiles but ends the frame timing silently, so this string must change with it.
        const int index = meta->indexOfSignal("frame_swapped(double)");
        if (index >= 0) {
            // The slot is found by its text as well. record_frame_swap must stay a declared slot
            // taking one double, to match the signal, or the connection is silently left out.
            const int slot = _diagnostics->metaObject()->indexOfSlot("record_frame_swap(double)");
            if (slot >= 0)
                connect(canvas_view, meta->method(index), _diagnostics.get(), _diagnostics->metaObject()->method(slot));
        }
    }

    // The frame budget the monitor measures against: the preview profile's
    // rate, else the reference's, else 30.
    _preview->update_metrics_frame_budget();
    // Starting comes last, when the label is in place and the frame budget is set. With monitoring
    // off the monitor is not started, so the label's first text, which says the measurement is
    // being prepared, has to be replaced here.
    if (_diagnostics->enabled())
        _diagnostics->start_monitor();
    else
        label->setText(QStringLiteral("性能計測: OFF"));
}

// ------------------------------------------------------------- forwarders

double MainWindow::_record_operation_metric(const QString &category, double started_at, const QString &detail,
                                            double threshold_ms) {
    // The monitor is dereferenced without a test here and in the three forwarders below, so
    // _create_diagnostics must have run before any operation or worker is reported.
    return _diagnostics->record_operation_metric(category, started_at, detail, threshold_ms);
}

void MainWindow::_mark_worker_started(QThread *worker, const QString &category, const QString &detail) {
    // The category and detail are given at the start because _record_worker_finished passes on
    // just the worker and its result.
    _diagnostics->mark_worker_started(worker, category, detail);
}

void MainWindow::_record_worker_finished(QThread *worker, const QString &result) {
    _diagnostics->record_worker_finished(worker, result);
}

void MainWindow::_schedule_memory_cleanup(const QString &reason, bool full, std::optional<int> delay_ms) {
    // An empty delay_ms is handed on as it is, leaving the choice of delay to the monitor.
    _diagnostics->schedule_memory_cleanup(reason, full, delay_ms);
}

// ------------------------------------------------------------------ texts

QString MainWindow::_performance_runtime_text(bool localized) const {
    const auto n = [](qint64 v) { return QString::number(v); };
    // The preview's counters are fetched once for the sections built here, while memory_cache_text
    // fetches its own set. The method also reads widgets, so it belongs on the GUI thread.
    const PreviewDiagnostics preview = _preview->diagnostics();
    // Without a timeline widget both patch counters read 0 instead of dropping out of the text, so
    // the layout of the line stays the same.
    const auto *timeline_view = qobject_cast<const timeline::TimelineWidget *>(timeline.data());
    const qint64 timeline_patches = timeline_view ? timeline_view->patch_total() : 0;
    const qint64 timeline_patch_clips = timeline_view ? timeline_view->patch_clips_total() : 0;
    const QString waveform = localized ? velmora::tr_format(QStringLiteral("{0}件 / hit {1}%"), 0, 0)
                                       : QStringLiteral("0件 / hit 0%");
    QStringList parts;
    parts << _diagnostics->tick_text();
    parts << _preview->transport_runtime_text();
    parts << _diagnostics->seek_text();
    parts << _preview->players_runtime_text();
    parts << QStringLiteral("clips=") + n(layers.size()) + QStringLiteral(" candidates=") + n(preview.last_candidate_count);
    // The timeline and canvas summaries fall back to their "not available"
    // values while those widgets do not offer them.
    parts << QStringLiteral("waveform=") + waveform;
    parts << QStringLiteral("qml calls=0 roles=0 skipped=0");
    parts << QStringLiteral("timeline=") + _timeline_runtime_text(localized);
    parts << memory_cache_text(*this);
    // The history may not exist, so a raw pointer that can be null is passed and the summary
    // function has to cope with it.
    parts << history_runtime_summary(_history.data());
    // One long section of counters, where a slash joins related numbers. save= lists requested,
    // completed and failed saves, then the coalesced ones: 5/4/0/coal=1 means 5 requests, 4
    // completed, none failed and 1 merged. Without a document these read 0. evict= pairs two
    // caches, thumbnails first and paused stills second. table-model= already contains its own
    // slash, rows before KiB.
    parts << QStringLiteral("requests still=") + n(preview.still_request_total) + QStringLiteral("/coal=") +
                 n(preview.still_request_coalesced) + QStringLiteral(" thumb=") + n(media_import->thumbnails.request_total) +
                 QStringLiteral("/coal=") + n(media_import->thumbnails.request_coalesced) + QStringLiteral(" lod=") +
                 n(media_import->thumbnails.lod_suppressed_total) + QStringLiteral("/retry=") + n(media_import->thumbnails.retry_suppressed_total) +
                 QStringLiteral(" drop=") + n(media_import->thumbnails.request_discarded) + QStringLiteral(" defer=") +
                 n(media_import->thumbnails.request_deferred_playback) + QStringLiteral(" queue=") + n(media_import->thumbnails.queue.size()) +
                 QStringLiteral(" cache=") + n(media_import->thumbnails.cache_hits) + u'/' + n(media_import->thumbnails.cache_misses) +
                 QStringLiteral("/evict=") + n(media_import->thumbnails.cache_evicted) + u'/' + n(preview.still_cache_evicted) +
                 QStringLiteral(" inherit=") + n(media_import->thumbnails.inherited_total) + QStringLiteral(" start=") +
                 n(media_import->thumbnails.visible_started) + u'/' + n(media_import->thumbnails.background_started) + QStringLiteral(" proxy=") +
                 n(preview.proxy_request_total) + QStringLiteral("/coal=") + n(preview.proxy_request_coalesced) +
                 QStringLiteral(" pause/restart=") + n(preview.proxy_pause_total) + u'/' +
                 n(preview.proxy_cancel_restart_total) + QStringLiteral(" restore-probe=") +
                 n(media_import->restore_probes.completed_total) + u'/' + n(media_import->restore_probes.failed_total) + QStringLiteral("/queue=") +
                 n(media_import->restore_probes.queue.size()) + QStringLiteral(" save=") + n(_document ? _document->save().request_total() : 0) + u'/' +
                 n(_document ? _document->save().completed_total() : 0) + u'/' +
                 n(_document ? _document->save().failed_total() : 0) + QStringLiteral("/coal=") +
                 n(_document ? _document->save().coalesced_total() : 0) + QStringLiteral(" bulk=") + n(_bulk_restore_created_total) + u'/' +
                 n(_bulk_restore_reset_total) + QStringLiteral(" ui-patch=table:") + n(_layer_table_rows->counters().patch_total) + u'/' +
                 n(_layer_table_rows->counters().patch_rows_total) + QStringLiteral(" timeline:") + n(timeline_patches) + u'/' +
                 n(timeline_patch_clips) + QStringLiteral(" full-table=") + n(_layer_table_rows->counters().full_refresh_total) +
                 u'/' + n(_layer_table_rows->counters().full_refresh_rows_total) + QStringLiteral("/blocked=") +
                 n(_layer_table_rows->counters().full_refresh_blocked_total) + QStringLiteral(" table-model=") + table_model_text(*this) + QStringLiteral("KB canvas-items=") +
                 n(_canvas_items->materialized_ids().size()) + u'/' + n(layers.size()) + QStringLiteral("/mat=") +
                 n(_canvas_items->materialized_total()) + QStringLiteral("/rel=") + n(_canvas_items->released_total()) +
                 QStringLiteral(" selection=") + n(_project_model->selected_layer_ids().size()) + QStringLiteral("/canvas=") +
                 n(_canvas_items->canvas_selection_ids().size()) + QStringLiteral("/virt=") + n(_canvas_items->selection_virtualized() ? 1 : 0) +
                 QStringLiteral("/max=") + n(_canvas_items->virtualized_max()) + QStringLiteral(" wave-start=") +
                 n(media_import->waveforms.start_total) + QStringLiteral("/defer=") + n(media_import->waveforms.start_deferred_total) +
                 QStringLiteral(" workers=") + _diagnostics->active_worker_category_summary();
    parts << _diagnostics->metrics().rolling_summary();
    // Sections are joined in the order they were added, and an empty one still leaves its
    // separator, so a section keeps its position in the line.
    return parts.join(QStringLiteral(" | "));
}

}  // namespace velmora
