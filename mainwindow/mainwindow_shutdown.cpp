// The shutdown on the main window.  The phase machine
// (runtime/shutdown_sequence.h) and the media teardown
// (playback/shutdown_teardown.h) own the rules; this file answers their
// questions over the live window: the unsaved-changes question, the worker
// slots, the preview's players and queues, the canvas and the logs.
#include "mainwindow/app.h"

#include "playback/shutdown_teardown.h"
#include "shell/wheel_routing.h"

#include <QStatusBar>
#include <QTimer>

namespace velmora {

namespace {

// Connects the shutdown phase machine and the media teardown to the live window through two
// adapter classes, each holding a reference to the window. A close request enters at closeEvent,
// which refuses it while the sequence runs. The sequence asks its host about unsaved work, quiets
// the window, collects the worker threads and then has the native teardown started. The teardown
// works through the second host and ends in _finalize_async_shutdown, which hands control back to
// the sequence. Both adapters check most subsystem pointers before use, because the sequence is
// created before those subsystems exist.
const char SHUTDOWN_CATEGORY_PROPERTY[] = "_velmora_perf_category";
// The disabled window is repainted this long after the close request, in a
// timer turn of its own.
constexpr int SHUTDOWN_DISABLED_REPAINT_DELAY_MS = 16;

// One worker thread under the cancellation convention: a worker that
// implements StoppableWorker is cancelled and hands out its children; any
// other is asked to stop through its interruption flag.
class ThreadShutdownWorker final : public ShutdownWorker {
public:
    // The pointer is kept twice: thread_ turns null when the thread object is deleted, while key_
    // keeps the original address for identity().
    ThreadShutdownWorker(QThread *thread, bool autosave) : thread_(thread), key_(thread), autosave_(autosave) {}

    // A thread object that has been deleted counts as not running, so a worker that removes itself
    // needs no special handling.
    bool is_running() const override { return thread_ && thread_->isRunning(); }
    void request_stop() override {
        if (!thread_) return;
        if (auto *stoppable = dynamic_cast<StoppableWorker *>(thread_.data()))
            stoppable->cancel_for_shutdown();
        else
            thread_->requestInterruption();
    }
    // A plain QThread has no known child processes, so it yields an empty list, as does a thread
    // that is already gone.
    std::vector<WorkerProcessHandle> processes() const override {
        const auto *stoppable = thread_ ? dynamic_cast<const StoppableWorker *>(thread_.data()) : nullptr;
        return stoppable ? stoppable->child_processes() : std::vector<WorkerProcessHandle>{};
    }
    bool suspended() const override {
        const auto *stoppable = thread_ ? dynamic_cast<const StoppableWorker *>(thread_.data()) : nullptr;
        return stoppable && stoppable->child_suspended();
    }
    // Does nothing for a plain or deleted thread, matching suspended(), which reports false for
    // both.
    void resume() override {
        if (auto *stoppable = thread_ ? dynamic_cast<StoppableWorker *>(thread_.data()) : nullptr) stoppable->resume_child();
    }
    // Prefers the category stored as a dynamic property on the thread. Without one, the Qt class
    // name is used, and a deleted thread is called "QThread".
    QString label() const override {
        if (!thread_) return QStringLiteral("QThread");
        const QString category = thread_->property(SHUTDOWN_CATEGORY_PROPERTY).toString();
        return category.isEmpty() ? QString::fromLatin1(thread_->metaObject()->className()) : category;
    }
    bool is_autosave() const override { return autosave_; }
    // Stays the same after the thread is deleted. The address is only for comparison and must not
    // be dereferenced.
    const void *identity() const override { return key_; }

private:
    QPointer<QThread> thread_;
    const void *key_;
    bool autosave_;
};

class MainWindowShutdownHost final : public ShutdownHost {
public:
    explicit MainWindowShutdownHost(MainWindow &window) : w(window) {}

    // One of the three conditions is enough: a busy edit history, a snapshot being restored or a
    // bulk restore in progress.
    bool restore_busy() const override {
        return w._document_history_busy() || w._document->restoring_snapshot() || w._bulk_restore_in_progress;
    }
    bool manual_save_dirty() const override { return w._document->manual_save_dirty(); }
    CloseAnswer ask_unsaved_changes() override {
        switch (w._document->ask_unsaved_changes(
            {QStringLiteral("変更が保存されていません。プロジェクトファイルを保存しますか？"),
             velmora::tr(QStringLiteral("保存せずに終了すると、今回の変更はプロジェクトファイルには反映されません。")),
             QStringLiteral("保存せず終了")})) {
        case MainWindow::UnsavedChangesAnswer::Save: return CloseAnswer::Save;
        case MainWindow::UnsavedChangesAnswer::Discard: return CloseAnswer::Discard;
        // Cancel leaves the switch and reaches the final return, so an answer outside the listed
        // cases also counts as Cancel and the work is kept.
        case MainWindow::UnsavedChangesAnswer::Cancel: break;
        }
        return CloseAnswer::Cancel;
    }
    // The first argument is false for a plain save, as in the Save action's handler; the Save As
    // action passes true.
    bool save_project() override { return w.document()->save_project(false, true); }
    // Discarding covers all three traces of the unsaved work: the dirty mark, the current autosave
    // and the recovery source. A trace left behind could bring back work the user chose to drop.
    void discard_unsaved_work() override {
        w.document()->set_manual_save_dirty(false);
        w.document()->discard_current_autosave();
        w.document()->discard_recovery_source();
    }
    void save_ui_layout() override { w.workspace->save_ui_layout(); }
    bool autosave_dirty() const override { return w._document->autosave().autosave_dirty(); }
    void write_final_autosave() override { w._document->write_autosave(true, true); }

    void prepare_for_shutdown() override {
        w.setAcceptDrops(false);
        if (QWidget *central = w.centralWidget()) {
            // The disabled look repaints the whole window, about as long
            // again as this turn's own work; it is drawn in a later turn so
            // that neither holds the window long.
            central->setUpdatesEnabled(false);
            central->setEnabled(false);
            // The central widget is the timer's context, so the call is dropped if the widget is
            // destroyed within the delay and the captured pointer is never used after that.
            QTimer::singleShot(SHUTDOWN_DISABLED_REPAINT_DELAY_MS, central,
                               [central] { central->setUpdatesEnabled(true); });
        }
        // Every timer of the window stops but the shutdown's own poll and the
        // hang watchdog's heartbeat, so a blocked GUI thread is still seen.
        const QTimer *poll = w._shutdown ? w._shutdown->timer() : nullptr;
        const QTimer *heartbeat = w._diagnostics ? w._diagnostics->heartbeat_timer() : nullptr;
        // findChildren searches recursively, so timers owned by child widgets and controllers stop
        // too. A new timer that must survive this point has to be excluded here like the other
        // two.
        for (QTimer *timer : w.findChildren<QTimer *>())
            if (timer != poll && timer != heartbeat) timer->stop();
        if (w._preview) w._preview->drop_pending_work_for_shutdown();
        // Only waiting thumbnail, waveform and import work is dropped here. Workers already
        // running are gathered by background_workers() and stopped through ThreadShutdownWorker.
        if (media::MediaImportQueue *queue = w.media_import) {
            queue->thumbnails.queue.clear();
            queue->thumbnails.jobs = {};
            queue->thumbnails.latest_token_by_layer = {};
            queue->thumbnails.token_by_key = {};
            queue->thumbnails.retry_after_playback.clear();
            queue->waveforms.queue.clear();
            queue->waveforms.enqueued.clear();
            queue->cancel_pending_imports();
        }
        if (w._export_road) w._export_road->runner()->request_cancel_for_shutdown();
    }
    void log_session_end_request() override {
        if (w._diagnostics) w._diagnostics->log_session_end_request();
    }
    // Layer sound is muted at once, on both the attached and the detached output, without stopping
    // or deleting any layer's player here. The play button goes back to its play icon.
    void stop_playback() override {
        PreviewController *preview = w._preview;
        if (!preview) return;
        preview->mark_stopped_for_shutdown();
        if (w._diagnostics) w._diagnostics->metrics().set_playback_active(false);
        if (w.transport_bar && w.transport_bar->play_button) {
            w.transport_bar->play_button->setText(QString());
            w.transport_bar->play_button->setIcon(w.transport_bar->play_icon);
            w.transport_bar->play_button->setToolTip(velmora::tr(QStringLiteral("再生／一時停止（Space）")));
        }
        w.layers.for_each([](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!runtime) return;
            if (runtime->audio_output) runtime->audio_output->setMuted(true);
            if (runtime->detached_audio_output) runtime->detached_audio_output->setMuted(true);
        });
    }

    // Gathers the threads from every slot that may hold one, in a fixed order, skipping empty
    // slots. The wrappers do not own the threads.
    std::vector<std::shared_ptr<ShutdownWorker>> background_workers() override {
        std::vector<std::shared_ptr<ShutdownWorker>> workers;
        QSet<const void *> seen;
        QThread *autosave = w._document ? w._document->autosave_worker() : nullptr;
        // A thread may sit in its own slot and also in the tracked list; the first sighting wins.
        // An autosave worker found in both places gives one entry, still flagged as autosave
        // because the flag compares addresses, not slots.
        const auto add = [&](QThread *thread) {
            if (!thread || seen.contains(thread)) return;
            seen.insert(thread);
            workers.push_back(std::make_shared<ThreadShutdownWorker>(thread, thread == autosave));
        };
        add(w._export_road ? w._export_road->runner()->worker() : nullptr);
        add(w._preview ? w._preview->proxy_worker_thread() : nullptr);
        add(w._reference_probe_worker());
        if (w.media_import) {
            add(w.media_import->media_probe_worker());
            add(w.media_import->relinks.manual_relink_probe_worker);
            add(w.media_import->restore_probes.worker);
        }
        add(autosave);
        if (w.media_import) add(w.media_import->waveforms.worker);
        add(w._preview ? w._preview->still_worker_thread() : nullptr);
        if (w.media_import)
            for (const QPointer<QThread> &thumbnail : w.media_import->thumbnails.workers) add(thumbnail);
        if (w._document) add(w._document->project_save_worker());
        if (w._diagnostics)
            for (const QPointer<QThread> &tracked : w._diagnostics->tracked_workers()) add(tracked);
        return workers;
    }
    // Refuses while an autosave worker is still running, so two writes never overlap through this
    // path. False also covers a window without a document.
    bool start_pending_autosave_write() override {
        if (!w._document) return false;
        const QThread *worker = w._document->autosave_worker();
        if (worker && worker->isRunning()) return false;
        return w._document->autosave().start_pending_write();
    }
    bool autosave_write_running() const override {
        const QThread *worker = w._document ? w._document->autosave_worker() : nullptr;
        return worker && worker->isRunning();
    }
    // Without a preview the default-constructed state is returned.
    ShutdownRetirementState preview_retirement() const override {
        ShutdownRetirementState state;
        if (w._preview) state = w._preview->retirement_state();
        return state;
    }
    void start_native_teardown() override { w._start_native_shutdown_teardown(); }

    void clear_paused_still_cache() override {
        if (w._preview) w._preview->clear_paused_still_cache();
    }
    void discard_current_autosave() override { w.document()->discard_current_autosave(); }
    void finish_session_diagnostics() override {
        if (w._diagnostics) w._diagnostics->finish_session();
    }
    void post_close() override {
        // The close runs in a later event loop turn, after the sequence's current call has
        // returned. This matters because the window has WA_DeleteOnClose set, so an accepted close
        // leads to its deletion, and the sequence is the window's child.
        QTimer::singleShot(0, &w, [window = QPointer<MainWindow>(&w)] {
            if (window) window->close();
        });
    }

private:
    MainWindow &w;
};

// Serves the media teardown. Phases, steps, traces and delayed calls are forwarded to the shutdown
// sequence, so both report into one state; without a sequence these calls do nothing and
// in_phase() is false.
class MainWindowTeardownHost final : public ShutdownTeardownHost {
public:
    explicit MainWindowTeardownHost(MainWindow &window) : w(window) {}

    bool in_phase(const QString &phase) const override { return w._shutdown && w._shutdown->in_phase(phase); }
    void set_phase(const QString &phase) override {
        if (w._shutdown) w._shutdown->set_phase(phase);
    }
    void set_step(const QString &step) override {
        if (w._shutdown) w._shutdown->set_player_step(step);
    }
    void trace(const QString &event) override {
        if (w._shutdown) w._shutdown->trace(event);
    }
    void post(int delay_ms, std::function<void()> call) override {
        if (w._shutdown) w._shutdown->post(delay_ms, std::move(call));
    }
    void finalize() override { w._finalize_async_shutdown(); }
    LayerRuntimeMap &layers() override { return w.layers; }
    // The filter flag is cleared together with the removal, so the wheel router does not go on
    // believing that the window still filters application events.
    void stop_monitor_and_event_filters() override {
        if (w._diagnostics && w._diagnostics->monitor_timer()) w._diagnostics->monitor_timer()->stop();
        if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(&w);
        if (w.wheel_router) w.wheel_router->global_filter_installed = false;
    }
    void cleanup_export_artifacts() override {
        if (w._export_road) w._export_road->runner()->forget_current_artifacts();
    }
    // An empty result means either that there is no Qt Quick canvas or that it shut down without
    // throwing. A std::exception becomes text, its type name followed by its message, so the
    // teardown can carry on.
    std::optional<QString> shutdown_canvas() override {
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) return std::nullopt;
        try {
            quick->shutdown();
        } catch (const std::exception &error) {
            return QString::fromLatin1(typeid(error).name()) + QStringLiteral(": ") + QString::fromUtf8(error.what());
        }
        return std::nullopt;
    }
    void delete_idle_tracked_workers() override {
        if (w._diagnostics) w._diagnostics->delete_idle_tracked_workers();
    }

private:
    MainWindow &w;
};

}  // namespace

// Runs at step 1 of the constructor, before the log folder, preview and diagnostics are made. The
// host must exist before the sequence, which is given a reference to it.
void MainWindow::_init_shutdown_sequence() {
    _shutdown_host = std::make_shared<MainWindowShutdownHost>(*this);
    _shutdown = new ShutdownSequence(*_shutdown_host, *_host_services, [this] { return _monotonic_clock(); }, this);
    // An unset variable is passed as nullopt and a set but empty one as an empty string, so the
    // parser can tell the two apart.
    _shutdown->set_hard_deadline_seconds(shutdown_hard_deadline_from_text(
        qEnvironmentVariableIsSet("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC")
            ? std::optional<QString>(qEnvironmentVariable("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC"))
            : std::nullopt));
    _shutdown->set_app_name(APP_NAME);
}

// Created on first use and then reused, since the preview does not exist when the sequence is
// made. Returns null while there is no preview.
ShutdownMediaTeardown *MainWindow::shutdown_teardown() {
    if (!_shutdown_teardown && _preview) {
        _shutdown_teardown_host = std::make_shared<MainWindowTeardownHost>(*this);
        _shutdown_teardown = new ShutdownMediaTeardown(*_shutdown_teardown_host, *_preview, this);
    }
    return _shutdown_teardown;
}

// Closing never tears the window down inside the request: the close is
// refused and the shutdown runs; its finalisation posts the close that is
// accepted.
void MainWindow::closeEvent(QCloseEvent *event) {
    // The session log folder is known only after the sequence was made.
    if (_shutdown && !_shutdown->in_progress()) _shutdown->set_log_directory(_log_directory);
    // The first request normally starts the shutdown and is ignored; the close sent by
    // post_close() arrives here again, and request_close() decides whether it is accepted. Without
    // a sequence the close is ignored.
    if (_shutdown && _shutdown->request_close())
        event->accept();
    else
        event->ignore();
}

void MainWindow::_poll_async_shutdown() {
    if (_shutdown) _shutdown->poll();
}

// Without a preview there is no media to take down, so finalisation is posted directly. Posting
// keeps it out of the sequence call that led here.
void MainWindow::_start_native_shutdown_teardown() {
    if (ShutdownMediaTeardown *teardown = shutdown_teardown())
        teardown->start();
    else if (_shutdown)
        _shutdown->post(0, [this] { _finalize_async_shutdown(); });
}

// Both routes end here: the teardown host's finalize() and the posted call used when there is no
// preview.
void MainWindow::_finalize_async_shutdown() {
    if (_shutdown) _shutdown->finalize();
}

}  // namespace velmora
