// The main window's construction and its start-up sequence.

#include "mainwindow/app.h"

#include "services/association_controller.h"

#include "canvas/canvas_items_controller.h"
#include "canvas/canvas_view.h"

#include "document/autosave.h"
#include "core/errors.h"
#include "core/resource_utils.h"
#include "engines/ffmpeg_engines.h"
#include "media/asset_workers.h"
#include "media/preview_proxy_worker.h"

#include "core/resource_utils.h"
#include "core/version_info.h"
#include "runtime/perceived_metrics.h"
#include "runtime/cache_housekeeping.h"
#include "shell/field_keys.h"

#include <QApplication>
#include <QAudioOutput>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QStackedLayout>
#include <QUuid>

#include <cstdlib>

namespace velmora {

namespace {

QString env_text(const char *name) { return qEnvironmentVariable(name); }
bool env_is_one(const char *name) { return qEnvironmentVariable(name) == QStringLiteral("1"); }

// The session log folder from the launcher; a program started without the
// launcher writes its logs to a per-user folder instead of the program
// folder, which a normal user may not be allowed to write.
QString resolve_log_directory() {
    const QString from_env = env_text("VELMORA_SESSION_LOG_DIR").trimmed();
    if (!from_env.isEmpty()) return QDir::cleanPath(QFileInfo(from_env).absoluteFilePath());
    return QDir(user_data_root()).filePath(QStringLiteral("logs"));
}

}  // namespace

MainWindow::MainWindow(const std::optional<QString> &initial_file, QWidget *parent) : ui::QMainWindow(parent) {
    // 1. The base class is constructed.
    _trace_step(1);
    // Selection limits that are not whole numbers end the start-up before
    // anything is built (the canvas reads them again when it is made).
    (void)canvas::CanvasItemsSettings::from_environment();
    // The shutdown flag is read from the start (and by the watchdog thread).
    _init_shutdown_sequence();

    // 2. Paths and logs.
    _trace_step(2);
    _application_root = application_root();
    _log_directory = resolve_log_directory();
    _create_export_runner(QDir(_log_directory).filePath(QStringLiteral("export.log")));
    _create_preview();
    // The monitor opens the performance log now, so that every later step
    // can log; its timers start with the monitor at step 24.
    _create_diagnostics(_log_directory, !env_is_one("NOVUE_DISABLE_PERF_MONITOR"));
    _preview->set_proxy_cache_root(QDir(_application_root).filePath(QStringLiteral("cache/preview_proxies")));

    // 3. Window settings.
    _trace_step(3);
    setAttribute(Qt::WA_DeleteOnClose, true);
    setWindowTitle(APP_NAME);
    const QString icon_path = asset_path(QStringLiteral("velmora_app.ico"));
    if (QFileInfo(icon_path).isFile()) setWindowIcon(QIcon(icon_path));
    resize(1480, 920);
    setMinimumSize(960, 680);
    setAcceptDrops(true);

    // 4. Preview fallback and export suspension flags keep their initial values.
    _trace_step(4);

    // 5. Engines: the standard engine's programs, when the engine subsystem
    // finds them; the audit itself runs later from the event loop.
    _trace_step(5);
    _create_engines();
    _engines->resolve_standard_engine(running_packaged());

    // 6. Sequence.
    _trace_step(6);
    default_still_duration_ms = _load_default_still_duration_ms();

    // 7-8. Transport, media import jobs, ranges and export queue keep their
    // initial values.
    _trace_step(7);
    _trace_step(8);

    // 9. The media import queue and its restore-time probe timers.
    _trace_step(9);
    _create_media_import();
    // Exactly "1" makes rebuilt clips probe their sources synchronously.
    media_import->restore_probes.async_enabled = qgetenv("VELMORA_DISABLE_ASYNC_RESTORE_PROBE") != "1";

    // 10. The activity leases mark this session's cache folder and log
    // folder as in use, so that clean-ups of other runs leave them alone.
    // The persistent waveform cache and the storage maintenance come with
    // them.  All three are closed in the destructor.
    _trace_step(10);
    _session_activity_lease = std::make_shared<SessionActivityLease>();
    _log_activity_lease = std::make_shared<SessionActivityLease>(_log_directory, current_session_id());
    _create_storage_maintenance();

    // 11-12. Canvas virtualisation, probe cache, thumbnails, bulk restore and
    // worker slots keep their initial values.
    _trace_step(11);
    _trace_step(12);

    // 13. Document maps and selection.
    _trace_step(13);
    _clipboard_generation = QUuid::createUuid().toString(QUuid::Id128);

    // 14. Project document state: the user services first (the document
    // reads the remembered export folder).
    _trace_step(14);
    _create_user_services();
    _create_update_and_association_services();

    // 15. Autosave.
    _trace_step(15);
    _init_document_controllers(initial_file);

    // 16. History.
    _trace_step(16);
    _create_edit_history();

    // 17. Preview pool settings; the canvas's diff switch for the summary.
    _trace_step(17);
    _qml_diff_sync_enabled = !env_is_one("NOVUE_DISABLE_QML_DIFF");

    // 18. Performance monitor state (made with the log at step 2).
    _trace_step(18);

    // 19. Preview synchronisation timers and the paused-still folder.
    _trace_step(19);
    QTimer *audio_sync_timer = _make_timer(20, false, true, nullptr);
    QTimer *seek_timer = _make_timer(70, true, false, nullptr);
    _preview->set_timers(seek_timer, audio_sync_timer, _make_timer(420, true, false, nullptr));
    _preview->make_paused_still_session_dir();
    _preview->connect_paused_stills();

    // 20. Memory clean-up and shutdown timers; the workspace controller
    // makes its own with the layout.
    _trace_step(20);

    // 21. The main player with its audio output, and the playback timer.
    _trace_step(21);
    // Without an audio device a QAudioOutput brings the media backend down.
    _preview->set_window_player(new QMediaPlayer(this),
                                QMediaDevices::audioOutputs().isEmpty() ? nullptr : new QAudioOutput(this));
    _preview->set_clock_timer(_make_timer(_preview->timer_base_interval_ms(), false, true, nullptr));

    // 22. The user interface.
    _trace_step(22);
    _build_ui();
    _update_transport_rate_ui();
    _update_empty_project_state();

    // 23. Event filters.
    _trace_step(23);
    _create_wheel_router();
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        wheel_router->global_filter_installed = true;
        // The window's input fields keep their keys while they hold typing;
        // Escape leaves a field for the timeline, whose keys then act.
        QCoreApplication::instance()->installEventFilter(new shell::FieldKeyFilter(
            this, [this] { if (timeline) timeline->setFocus(Qt::OtherFocusReason); }, this));
    }
    // Windows delivers some wheel gestures only as native messages: the
    // router's native filter hands them to the timeline.  Elsewhere it
    // stays absent.
    wheel_router->install_native_filter();

    // 24. Performance monitor and hang watchdog.
    _trace_step(24);
    _setup_performance_monitor();
    _diagnostics->start_watchdog();

    // 25. Menus, signals, shortcuts.
    _trace_step(25);
    _build_menu();
    _connect_signals();
    _setup_timeline_shortcuts();

    // 26. Calls queued for the first turns of the event loop.
    _trace_step(26);
    _schedule_startup_call(QStringLiteral("_update_empty_project_state"), 0, [this] { _update_empty_project_state(); });
    _schedule_startup_call(QStringLiteral("_refresh_layer_add_context"), 0, [this] { _refresh_layer_add_context(); });
    _schedule_startup_call(QStringLiteral("_restore_ui_layout"), 0, [this] { workspace->restore_ui_layout(); });
    _schedule_startup_call(QStringLiteral("_detect_encoders"), 0, [this] { _engines->detect_encoders(); });

    // 27. Calls made at once.
    _trace_step(27);
    _run_startup_call(QStringLiteral("_check_dependencies"), [this] { _engines->check_dependencies(); });
    _run_startup_call(QStringLiteral("_apply_preset"), [this] { _apply_preset(); });
    _run_startup_call(QStringLiteral("_on_export_profile_changed"), [this] { _on_export_profile_changed(); });
    _run_startup_call(QStringLiteral("_apply_canvas_settings"), [this] { _apply_canvas_settings(true); });

    // 28. The remaining start-up calls.
    _trace_step(28);
    _schedule_startup_call(QStringLiteral("_show_performance_status"), 250, [this] { _show_performance_status(); });
    _schedule_startup_call(QStringLiteral("_handle_startup_recovery"), 0, [this] { _document->handle_startup_recovery(); });
    _schedule_startup_call(QStringLiteral("refresh_project_file_association"), 1000,
                           [this] { refresh_project_file_association(); });
    _schedule_startup_call(QStringLiteral("_maybe_check_for_updates"), 5000, [this] { _maybe_check_for_updates(); });
    _schedule_startup_call(QStringLiteral("_prompt_project_association_once"), 7000,
                           [this] { _prompt_project_association_once(); });
}

MainWindow::~MainWindow() {
    // A field that loses focus while the children are taken apart (after the
    // members, the project model among them) must not apply its value.
    _updating_layer_ui = true;
    // The shutdown's deadline thread reads this window's clock: it is
    // released and joined before any member goes.
    if (_shutdown) _shutdown->cancel_hard_deadline(true);
    _document->stop_workers(_reference_probe_worker());
    _engines->stop_workers();
    // The preview's still and proxy workers are this window's children: a
    // thread still running when its parent goes ends the program, so each
    // is cancelled (its ffmpeg ended) and joined first.
    if (_preview) {
        if (auto *still = qobject_cast<media::FrameWorkerBase *>(_preview->still_worker_thread())) {
            still->cancel();
            still->wait();
        }
        if (auto *proxy = qobject_cast<media::PreviewProxyWorker *>(_preview->proxy_worker_thread())) {
            proxy->cancel();
            proxy->wait();
        }
    }
    _close_storage_maintenance();
    // The watchdog reads members of this object: it must end first.
    if (_diagnostics) {
        _diagnostics->stop_watchdog();
        _diagnostics->close_log_writer();
        _diagnostics->gc_pause_tracker().uninstall();
    }
    // The run ends: its lock files go with it instead of piling up.
    if (_session_activity_lease) _session_activity_lease->close_and_remove();
    if (_log_activity_lease) _log_activity_lease->close_and_remove();
    _document->close_run_lock();
}

void MainWindow::_trace_step(int step) { _startup_trace << QStringLiteral("step:%1").arg(step); }

void MainWindow::_run_startup_call(const QString &name, const std::function<void()> &call) {
    _startup_trace << name;
    call();
}

void MainWindow::_schedule_startup_call(const QString &name, int delay_ms, std::function<void()> call) {
    _startup_schedule.append({name, delay_ms});
    // Timers of equal delay fire in the order they were started; a
    // zero-delay call is a queued call behind those queued before it.
    QTimer::singleShot(delay_ms, Qt::PreciseTimer, this,
                       [this, name, call = std::move(call)] { _run_startup_call(name, call); });
}

QTimer *MainWindow::_make_timer(int interval_ms, bool single_shot, bool precise, void (MainWindow::*slot)()) {
    auto *timer = new QTimer(this);
    timer->setInterval(interval_ms);
    timer->setSingleShot(single_shot);
    if (precise) timer->setTimerType(Qt::PreciseTimer);
    if (slot) connect(timer, &QTimer::timeout, this, slot);
    return timer;
}

// ---------------------------------------------------------------------------
// Start-up entry points of the preview.
// ---------------------------------------------------------------------------

// The preview area shows the canvas once a clip exists, else the
// empty-project page; the Qt Quick canvas's native window container goes
// with the canvas, since a native window would otherwise stay on screen
// above the page.
void MainWindow::_update_empty_project_state() {
    if (!layout_view || !layout_view->preview_surface_stack || !canvas_view || !layout_view->empty_project_widget)
        return;
    const bool has_clips = !layers.isEmpty();
    QWidget *container = nullptr;
    if (canvas::CanvasView *quick = _quick_canvas()) container = quick->_container_widget();
    layout_view->show_start_page(has_clips, canvas_view, container);
    if (transport_bar && transport_bar->preview_controls) transport_bar->preview_controls->setEnabled(has_clips);
    _update_timeline_keyframe_buttons();
}

}  // namespace velmora
