#pragma once
// The editor's one window and the controller of the whole program.
//
// MainWindow is declared here once, with the state that every subsystem of
// the editor shares.  Each subsystem writes its methods in its own source
// file (mainwindow_shell.cpp for the constructor and the start-up calls,
// mainwindow_diagnostics.cpp for the host of the diagnostics monitor, ...).
// All members are GUI-thread state, touched only there, except the few the
// hang watchdog reads through the diagnostics host, which are atomic or
// locked.
//
// Members of subsystems that do not exist yet are declared with their names
// and initial values; their behaviour arrives with those subsystems.  Their
// start-up entry points are stand-ins that do nothing visible (see
// mainwindow_shell.cpp).

#include "core/json.h"
#include "core/model.h"
#include "document/project_document.h"
#include "document/document_controller.h"
#include "document/project_load_transaction.h"
#include "engines/audit_workers.h"
#include "engines/engine_controller.h"
#include "export/export_progress_dialog.h"
#include "export/export_road_controller.h"  // the export model, queue, dialog and batch runner
#include "i18n/localized_qt.h"
#include "runtime/diagnostics_support.h"
#include "history/history_controller.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "core/ordered_map.h"
#include "history/project_snapshot.h"
#include "project/project_model.h"
#include "canvas/canvas_edit_controller.h"
#include "canvas/canvas_items_controller.h"
#include "inspector/inspector_controller.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"
#include "canvas/clip_placement.h"
#include "inspector/layer_page.h"
#include "media/media_import_queue.h"
#include "media/source_relink.h"
#include "runtime/diagnostic_clock.h"
#include "runtime/shutdown_sequence.h"
#include "runtime/diagnostics_monitor.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/layer_table_controller.h"
#include "timeline/sequence_settings_controller.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_edit_controller.h"
#include "timeline/timeline_panel.h"
#include "timeline/timeline_records.h"
#include "timeline/timeline_requests.h"
#include "playback/transport_bar.h"
#include "shell/main_layout.h"
#include "shell/menu_bar.h"
#include "shell/menu_model.h"
#include "shell/wheel_routing.h"
#include "shell/workspace_controller.h"
#include "shell/navigation_slider.h"
#include "shell/widget_kit.h"
#include "services/user_services.h"

#include <QAudioOutput>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMediaPlayer>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

class QCloseEvent;
class QDragEnterEvent;
class QDropEvent;
class QResizeEvent;
class QAbstractNativeEventFilter;
class QBoxLayout;
class QHBoxLayout;
class QScrollArea;
class QSettings;
class QSplitter;
class QStackedLayout;
class QVBoxLayout;
class QWidgetAction;
class QShortcut;
class QWheelEvent;

namespace velmora {

// Types of other subsystems, held here by shared pointer until they exist.
struct LayerRuntime;
struct TrackState;
namespace canvas {
class CanvasView;
}

// The keyword arguments of a new text clip (clip creation's).
using TextLayerOptions = timeline::TextLayerOptions;
struct HistoryCommand;
struct ProjectLoadCheckpoint;
class SessionActivityLease;

class MainWindow : public ui::QMainWindow {
    Q_OBJECT

public:
    // `initial_file`: the document named on the command line, if any.
    explicit MainWindow(const std::optional<QString> &initial_file = std::nullopt, QWidget *parent = nullptr);
    ~MainWindow() override;

    // ---- Qt overrides ---------------------------------------------------
    bool eventFilter(QObject *watched, QEvent *event) override;  // timeline wheel routing
    void closeEvent(QCloseEvent *event) override;                 // asynchronous shutdown
    void resizeEvent(QResizeEvent *event) override;               // responsive layout
    void dragEnterEvent(QDragEnterEvent *event) override;         // media drops
    void dropEvent(QDropEvent *event) override;

    // ---- Start-up calls (each owned by its subsystem) --------------------
    void _update_empty_project_state();
    // Timeline wheel routing of a native wheel message (Windows): the wheel
    // delta and whether it is horizontal; true when the timeline took it.
    bool _handle_native_timeline_wheel(int delta, bool horizontal);

    // ---- Edit history (mainwindow_history.cpp) ------------------------------
    EditableSnapshot _editable_snapshot() const;
    bool _edit_operation_blocked(bool show_status = true);
    void _reset_history();
    void _commit_history(const QString &label);
    void _commit_history_for_layer_ids(const QString &label, const QStringList &layer_ids);
    // The base of a split-like edit; taken before the edit changes anything.
    SnapshotPtr _structural_history_base_for_live_graph();
    void _commit_targeted_structural_layer_history(const QString &label, const SnapshotPtr &base,
                                                   const QStringList &changed_ids, const QStringList &added_ids);
    void _commit_history_from_snapshots(const QString &label, const SnapshotPtr &before, SnapshotPtr after = nullptr,
                                        const SnapshotCommitOptions &options = {});
    void _update_history_actions();
    void undo();
    void redo();
    bool _restore_history_patch(const HistoryPatch &patch);
    bool _restore_snapshot(SnapshotRef snapshot, const QSet<QString> &forced_offline_paths = {},
                           bool allow_full_source_duration_migration = false);
    void _set_history_restore_stage(const QString &text);
    // Construction: the controller, its host and the undo/redo actions.
    void _create_edit_history();
    // The live project as a plain state value, and the way back: the state
    // carried over to `layers`, `tracks` and the project members.  The
    // clips become exactly those of the state, in its order; a clip keeps its
    // live runtime (with the state pushed into it) unless `made` holds a new
    // one for it.
    ProjectState _live_project_state() const;
    // The project members other than the clips, into `state`.
    void _live_project_members(ProjectState &state) const;
    // Hands the state to the project model, whose `changed` signal carries
    // it to the runtimes and the views; `changed_ids` names the only clips
    // that may differ (a patch step).
    void _apply_project_state(const ProjectState &state,
                              const QHash<QString, std::shared_ptr<LayerRuntime>> &made,
                              const QStringList *changed_ids = nullptr);

    // ---- Project model (mainwindow_project.cpp) ------------------------------
    // The model owns the project state; the members below (`layers`,
    // `tracks`, the sequence, canvas, queue and marker members) mirror it for
    // their many readers.  The window follows `changed`: runtimes, the
    // timeline rows (patched per clip when it can), the layer table, the
    // canvas items and the inspector.
    ProjectModel *project_model() const { return _project_model; }
    void _create_project_model();
    void _on_project_changed(const ChangeSet &changes);
    // Hands edits made directly on the runtimes to the model before they are
    // committed: the named clips, or everything.
    void _sync_project_model(const QStringList *layer_ids = nullptr) const;
    // Seam of the canvas and playback code: a clip's runtime made from its
    // state.  The canvas item, players, thumbnails, waveforms and proxies
    // join it with their subsystems.
    std::shared_ptr<LayerRuntime> _create_runtime_from_state(const LayerState &state,
                                                             const std::optional<VideoInfo> &info_override = std::nullopt,
                                                             bool materialize_item = true,
                                                             std::optional<bool> source_exists_override = std::nullopt);
    // The failure box of an undo or redo: each paragraph translated on its own.
    void _show_history_error(const QString &title, const QString &text);

    // ---- Project documents, autosave and recovery (mainwindow_document*.cpp) -
    // The document controller (document/document_controller.h) owns the
    // project path, the dirty marks, the save command, the autosave cycle,
    // the recovery offer, the load transaction and the document's test
    // seams; a child of the window, made at construction with its host.
    DocumentController *document() const { return _document; }
    ProjectLoadTransaction *_project_load() const { return _document ? _document->load() : nullptr; }
    // Forwarders for menus, shortcuts and the other rooms.
    void _mark_project_dirty();
    void _mark_edit_operation(int quiet_ms = 1500);
    void _set_manual_save_dirty(bool dirty);
    void _write_autosave(bool force = false, bool silent = false);
    void _discard_current_autosave();
    void _discard_recovery_source();
    // The autosave's snapshot, the committed one when it still matches.
    SnapshotPtr _autosave_snapshot();
    // The document and its sections.
    Json _project_payload(bool autosave = false);
    Json _output_settings_dict() const;
    void _apply_output_settings_dict(const Json &data);
    // Save command.
    bool save_project(bool save_as = false, bool synchronous = false);
    bool save_project_as();
    void _advance_project_generation();
    QString _sequence_name_stem() const;
    QString _default_project_save_path() const;
    void _refresh_header_project_label();
    void _remember_recent_project(const QString &path);
    // New project and teardown.
    using UnsavedChangesAnswer = velmora::UnsavedChangesAnswer;
    using UnsavedChangesQuestion = velmora::UnsavedChangesQuestion;
    bool _confirm_project_transition(const QString &action_text);
    void new_project();
    void _clear_layers();
    // Opening a document: the load transaction's window host
    // (mainwindow_document_load.cpp).
    void open_project();
    bool _load_project_from_path(const QString &path, bool recovery);
    std::unique_ptr<ProjectLoadHost> _make_project_load_host();
    bool _project_load_blocked();
    VideoInfo _project_reference_placeholder_info(const Json &document) const;
    // The reference video probe worker of a document load.
    void _start_project_reference_probe(const QString &path);
    bool _reference_probe_running() const;
    bool _media_import_busy() const;
    bool _document_history_busy() const { return _history && _history->history_busy(); }
    // The snapshot entry points the document code goes through.
    Json _document_editable_snapshot();
    bool _document_restore_snapshot(const Json &snapshot, const QSet<QString> &forced_offline_paths,
                                    bool allow_full_source_duration_migration);
    // Seams of subsystems the document code calls (each does nothing
    // visible until its subsystem exists).
    void _pause_playback_for_document();
    void _finish_canvas_crop_mode();
    void _install_source_reference_manifest(const Json &document);
    void _refresh_source_reference_manifest_for_save();
    QStringList _refresh_project_missing_sources();
    void _schedule_missing_source_recovery_prompt();
    void _set_export_enabled(bool enabled);
    void _ensure_default_target_track();
    void _restore_target_track_from_ui_state(const Json &ui_state);
    void _resolve_project_document_sources(Json &document, const QString &project_path_for_sources);
    // The controller made at construction (`initial_file`: the document of
    // the command line); the reference probe its workers' waits include.
    void _init_document_controllers(const std::optional<QString> &initial_file);
    QThread *_reference_probe_worker() const;
    // Message boxes of the document code (title and text are source texts).
    void _show_document_message(DocumentMessage icon, const QString &title, const QString &text);

    // ---- Sequence frame timing (mainwindow_sequence.cpp) ------------------
    std::int64_t _sequence_end_ms() const;
    // `allow_shrink` is accepted and has no effect: a caller that wants a
    // shorter sequence lowers `sequence_duration_floor_ms` first.
    void _recalculate_project_duration(bool allow_shrink = false);
    static std::pair<std::int64_t, std::int64_t> _closest_sequence_fps(double source_fps);
    QString _sequence_fps_label() const;
    QString _format_project_time(std::int64_t ms) const;
    std::int64_t _quantize_sequence_ms(std::int64_t ms) const;
    std::int64_t _parse_project_time(const QString &text) const;
    void _normalize_markers();
    void _sync_keep_ranges_from_queue();
    void _sync_independent_sequence_info(bool update_ui = true);
    void _refresh_range_table();
    void _update_project_position_ui(bool preserve_timeline_view = false);
    void _refresh_layer_add_context();
    void _detect_encoders() { _engines->detect_encoders(); }
    void _check_dependencies() { _engines->check_dependencies(); }
    void _apply_preset();
    void _on_export_profile_changed();
    void _apply_canvas_settings(bool force = false, bool commit_history = true);
    void _handle_startup_recovery();
    bool refresh_project_file_association();
    void _maybe_check_for_updates();
    void _prompt_project_association_once();
    void _build_ui();
    void _update_transport_rate_ui();
    void _build_menu();
    void _connect_signals();
    void _setup_timeline_shortcuts();
    int _load_default_still_duration_ms();
    QString _create_paused_still_session_dir();
    // Seam of the project opening road: the document of the command line is
    // handed here by the start-up recovery.
    void _open_startup_document(const QString &path);

    // ---- Media sources (mainwindow_media.cpp) ------------------------------
    // The import queue (media/media_import_queue.h) owns the reference
    // probe, the import jobs, the probe cache and the source identities;
    // these forward to it for menus, clip creation and the other rooms.
    void _create_media_import();
    bool load_file(const QString &file_name);
    void open_file_dialog();
    bool _start_initial_media_from_drop(const QStringList &paths, qint64 start_ms,
                                        const std::optional<QString> &target_track_id, media::ImportMode mode);
    void _queue_media_drop_job(const QStringList &paths, qint64 start_ms, const std::optional<QString> &target_track_id,
                               media::ImportMode mode = media::ImportMode::Timeline);
    void _start_next_media_drop_job();
    std::optional<VideoInfo> _cached_probe_only(const QString &path, const QString &kind);
    VideoInfo _cached_media_probe(const QString &path, const QString &kind);
    QString _canonical_media_path(const QString &path);
    media::MediaIdentity _media_identity(const QString &path);
    media::MediaIdentity _refresh_media_identity(const QString &path);
    QStringList _refresh_project_source_identities();
    bool _runtime_source_refresh_pending(const LayerRuntime &runtime);
    bool _source_path_is_file(const QString &path) const;
    QString _ensure_state_source_reference_id(LayerState &state);
    Json _source_reference_descriptors(bool offline_only);
    OrderedMap<QString, QList<std::shared_ptr<LayerRuntime>>> _source_runtime_groups(bool offline_only = false);
    // Start of playback: refuses (with a status message) while changed
    // sources are being read again.  The playback code calls it.
    bool _playback_blocked_by_changed_sources();
    // Clip creation (timeline/clip_creation_controller.h): the controller
    // builds the new clips' records and takes them on the model's road, and
    // holds the dialog seams; its host adapter and these forwarders (for the
    // menus, the media queue and the timeline) live in
    // mainwindow_clip_creation.cpp.  Each add returns the new clip's id, or
    // none (cancelled, refused, failed or handed to the media import queue).
    static std::unique_ptr<timeline::ClipCreationHost> _make_clip_creation_host(MainWindow &window);
    std::unique_ptr<timeline::ClipCreationHost> _clip_creation_host = _make_clip_creation_host(*this);
    QPointer<timeline::ClipCreationController> _clip_creation =
        new timeline::ClipCreationController(*_clip_creation_host, this);
    timeline::ClipCreationController &clip_creation() const { return *_clip_creation; }
    std::optional<QString> _create_track(const QString &name = QString(), const QString &track_id = QString(),
                                         std::optional<qint64> order = std::nullopt);
    static int _minimum_text_box_height(const QString &text, int font_size, const QString &family = QStringLiteral("Meiryo"),
                                        double width = 16384);
    void import_srt(const QString &path, qint64 start_offset_ms, const std::optional<QString> &target_track_id);
    void _add_paths_at_timeline_position(const QStringList &paths, qint64 start_ms,
                                         const std::optional<QString> &target_track_id);
    // Test seam, empty in the program: a chooser in place of the open dialog.
    std::function<QStringList()> _media_file_dialog;
    // After text clips changed: the text page is rebuilt when it is shown,
    // else marked stale for its next showing.
    void _refresh_text_panel_if_shown();
    void _show_layer_table_context_menu(int row, const QPoint &global_pos);
    // The layer page's add commands, target box, rename and delete buttons
    // and the layer table's drops and menu (wired once by _connect_signals).
    void _connect_layer_page_signals();
    // Test seam, empty in the program: picks an action of a context menu in
    // place of its modal loop (the menu, the global position).
    std::function<::QAction *(::QMenu *, const QPoint &)> _context_menu_chooser;

    // ---- Runtime services used by the shell and the diagnostics ----------
    static bool _worker_is_running(QThread *worker);

    // ---- Diagnostics (mainwindow_diagnostics.cpp) ---------------------------
    // The monitor owns the performance log, the monitor and heartbeat timers,
    // the hang watchdog, the tick and seek samples, the worker registry and
    // the idle memory clean-up; the window answers it through its host and
    // keeps the texts that read every subsystem.
    void _create_diagnostics(const QString &log_directory, bool enabled);
    void _append_performance_log(const QString &event);
    QString _performance_summary(bool localized = false) const;
    void _show_performance_status();
    void _setup_performance_monitor();
    QString _performance_runtime_text(bool localized = false) const;
    QString _history_runtime_summary() const;
    double _record_operation_metric(const QString &category, double started_at, const QString &detail = {},
                                    double threshold_ms = 20.0);
    // At the shutdown request: the "session-end-request" line; playback
    // metrics off.  When the shutdown is complete: the last metric events,
    // "session-end-complete", and the monitor closed.
    void _log_session_end_request() { _diagnostics->log_session_end_request(); }
    void _finish_session_diagnostics() { _diagnostics->finish_session(); }
    void _mark_worker_started(QThread *worker, const QString &category, const QString &detail = {});
    void _record_worker_finished(QThread *worker, const QString &result = QStringLiteral("finished"));
    void _schedule_memory_cleanup(const QString &reason, bool full = false,
                                  std::optional<int> delay_ms = std::nullopt);
    // The monitor owns its host, the adapter in mainwindow_diagnostics.cpp.
    std::unique_ptr<DiagnosticsMonitor> _diagnostics;

    // ---- Preview playback (mainwindow_playback.cpp) -------------------------
    // The preview controller owns the transport, seeks, the activity index
    // and the players (menus and shortcuts call it as `_preview->...`); the
    // window builds it with its host and keeps the transport widgets'
    // handlers and the forwarders much of its code calls.
    void _create_preview();
    void _pause_project_playback();  // K, and every pause before edits
    void _set_project_position(qint64 position_ms, bool force_players = true, bool preserve_timeline_view = false);
    void seek_to_position(qint64 position_ms);
    void jump_to_time();
    void _on_current_time_text_edited(const QString &text);
    void _restore_uncommitted_current_time();
    void _on_player_error(const QString &error_text);
    void _sync_overlay_players(qint64 position_ms, bool force_state = false,
                               const std::optional<QString> &preferred_pending_id = std::nullopt);
    // Made at the start of construction; a child of the window that owns
    // its host, the adapter in mainwindow_playback.cpp.
    QPointer<PreviewController> _preview;

    // ---- Playback queries read by the diagnostics (playback subsystem) -----
    void _update_metrics_frame_budget();

    // Monotonic clock in seconds used by the heartbeat, metrics and worker
    // stamps (the diagnostics monitor reads it through its host); tests
    // replace it to drive time without sleeping.
    std::function<double()> _monotonic_clock = monotonic_seconds;
    double _now() const { return _monotonic_clock(); }

    // Start-up steps and calls in the order they ran ("step:<n>" for the
    // constructor's steps, the method name for each start-up call), and the
    // calls the constructor scheduled with their delays, so the start-up
    // order can be checked.
    QStringList _startup_trace;
    QList<std::pair<QString, int>> _startup_schedule;

    // =======================================================================
    // Shell and runtime frame
    // =======================================================================
    QString _application_root;
    QString _log_directory;  // never changes after construction (read by the watchdog)
    bool _qml_diff_sync_enabled = true;
    // The workspace and responsive-layout state and rules
    // (shell/workspace_controller.h), made with the layout.
    QPointer<WorkspaceController> workspace;
    void _create_workspace_controller();
    // Timeline wheel routing (shell/wheel_routing.h).
    std::unique_ptr<shell::TimelineWheelRouter> wheel_router;
    void _create_wheel_router();

    // =======================================================================
    // Project model and document
    // =======================================================================
    std::optional<QString> input_path;
    std::optional<VideoInfo> video_info;
    qint64 project_duration_ms = 0;
    qint64 sequence_duration_floor_ms = 0;
    qint64 sequence_fps_num = 30000;
    qint64 sequence_fps_den = 1001;
    QString sequence_timecode_mode = QStringLiteral("NDF");
    bool _empty_sequence_settings_touched = false;
    QString preview_audio_sync_accuracy = QStringLiteral("auto");
    bool _bulk_restore_in_progress = false;
    qint64 _bulk_restore_created_total = 0;
    qint64 _bulk_restore_reset_total = 0;
    OrderedMap<QString, std::shared_ptr<LayerRuntime>> layers;
    OrderedMap<QString, std::shared_ptr<TrackState>> tracks;
    OrderedMap<QString, int> timeline_track_heights;
    QString canvas_color = QStringLiteral("#000000");
    // The document (path, marks, save, autosave, load) and its host; the
    // controller is a child of the window and has stopped its workers in
    // the window's destructor.
    std::unique_ptr<DocumentHost> _document_host;
    QPointer<DocumentController> _document;
    // Output settings as last applied (the export widgets that hold them
    // arrive with the export subsystem).
    OutputSettings _output_settings_state;  // stands in for the export and preview widgets
    // The edit history: stacks, committed snapshot, busy and retry marks and
    // the fallback counters live in the controller (a child of the window),
    // which owns the host adapter that answers from the members here.
    QPointer<EditHistoryController> _history;
    // The project model (a child of the window), the way its edits reach the
    // history, and what a carry-back in progress hands over with the state.
    QPointer<ProjectModel> _project_model;
    std::unique_ptr<ProjectCommitHost> _project_commit_host;
    struct ProjectCarry {
        const QHash<QString, std::shared_ptr<LayerRuntime>> *made = nullptr;
        const QStringList *hint = nullptr;
    };
    std::optional<ProjectCarry> _project_carry;
    QPointer<ui::QProgressDialog> _history_progress;
    QPointer<ui::QAction> undo_action;
    QPointer<ui::QAction> redo_action;

    // =======================================================================
    // FFmpeg engines
    // =======================================================================
    // The controller owns the standard engine's programs, the audits and
    // their workers, the encoders found, the restricted-feature warning and
    // the notice throttle; it owns its host, the adapter in
    // mainwindow_engines.cpp, with the refresh of the gated controls and
    // the forwarders the start-up calls and the other subsystems call.
    std::unique_ptr<engines::EngineController> _engines;
    void _create_engines();
    void _refresh_restricted_feature_ui();
    bool _restricted_feature_available(const QString &f) const { return _engines->restricted_feature_available(f); }
    bool _ffmpeg_feature_available(const QString &feature) const { return _engines->ffmpeg_feature_available(feature); }
    static bool _state_has_saved_perspective(const LayerState *s) { return engines::state_has_saved_perspective(s); }
    bool _project_has_saved_perspective() const { return _engines->project_has_saved_perspective(); }
    void _warn_if_project_uses_unavailable_restricted_features() {
        _engines->warn_if_project_uses_unavailable_restricted_features();
    }
    void _show_restricted_feature_notice(const QString &feature) { _engines->show_restricted_feature_notice(feature); }
    void _show_common_ffmpeg_feature_notice(const QString &label) { _engines->show_common_feature_notice(label); }

    // =======================================================================
    // Media sources
    // =======================================================================
    std::shared_ptr<media::MediaImportHost> _media_import_host;
    QPointer<media::MediaImportQueue> media_import;

    // =======================================================================
    // Timeline editing
    // =======================================================================
    std::optional<QString> target_track_id;
    bool _target_track_state_explicit = false;
    std::optional<QString> selected_layer_id;
    OrderedSet<QString> selected_layer_ids;
    bool _updating_layer_ui = false;
    // Set while an edit made in the inspector, or a bookkeeping write the
    // user did not make (source reference ids at save), is carried back: the
    // model's change signal then leaves the inspector's controls as the user
    // holds them (a slider mid-step, typed text not yet confirmed).
    bool _keep_inspector_controls = false;
    QString _clipboard_generation;  // hexadecimal random UUID, fixed for the process
    QList<Json> timeline_markers;
    bool _text_panel_dirty = false;
    qint64 _timeline_patch_total = 0;
    qint64 _timeline_patch_clips_total = 0;

    // Tracks, locks, the target track and the timeline edit handlers
    // (mainwindow_editing.cpp); the rules live in timeline/.
    bool _track_is_locked(const QString &track_id) const;
    bool _layer_is_locked(const QString &layer_id) const;
    QStringList _unlocked_layer_ids(const QStringList &layer_ids) const;
    void _show_locked_layer_message();
    void _show_editing_status(const QString &source_text, int timeout_ms);
    void _set_track_locked(const QString &track_id, bool locked);
    void _validate_timeline_state();
    void _set_target_track_id(const std::optional<QString> &track_id, bool announce = true, bool mark_dirty = true);
    void _toggle_target_track_id(const QString &track_id);
    void _sync_target_track_ui();
    void _refresh_layer_tracks();
    // The handlers of finished timeline gestures (clip timing, keyframe
    // drags, opacity, fades) live in the controller; its host adapter is in
    // mainwindow_editing.cpp.
    static std::unique_ptr<timeline::TimelineEditHost> _make_timeline_edit_host(MainWindow &window);
    std::unique_ptr<timeline::TimelineEditHost> _timeline_edit_host = _make_timeline_edit_host(*this);
    std::unique_ptr<timeline::TimelineEditController> _timeline_edits =
        std::make_unique<timeline::TimelineEditController>(*_timeline_edit_host);
    timeline::TimelineEditController &timeline_edits() const { return *_timeline_edits; }
    // Layer table and selection (mainwindow_layer_table.cpp).  The
    // controller owns the table's rows, stale mark and counters; its host
    // adapter answers from the members here.
    static std::unique_ptr<timeline::LayerTableHost> _make_layer_table_host(MainWindow &window);
    std::unique_ptr<timeline::LayerTableHost> _layer_table_host = _make_layer_table_host(*this);
    QPointer<timeline::LayerTableController> _layer_table_rows =
        new timeline::LayerTableController(*_layer_table_host, this);
    ::QWidget *_create_layer_table();
    // Forwarders to the controller's patch (see LayerTableController::patch).
    void _refresh_layer_table_patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids);
    void select_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id = std::nullopt,
                       bool from_table = false);
    std::optional<QString> _layer_id_from_table_row(int row) const;
    std::optional<QString> _track_id_from_table_row(int row) const;

    // =======================================================================
    // Preview canvas
    // =======================================================================
    // The canvas size in pixels, held here until the canvas widget exists
    // and takes it.
    qint64 canvas_width = 1280;
    qint64 canvas_height = 720;
    // Which clips hold canvas items and what the canvas shows of the
    // selection; its host adapter lives in mainwindow_canvas.cpp.
    static std::unique_ptr<canvas::CanvasItemsHost> _make_canvas_items_host(MainWindow &window);
    std::unique_ptr<canvas::CanvasItemsHost> _canvas_items_host = _make_canvas_items_host(*this);
    std::unique_ptr<canvas::CanvasItemsController> _canvas_items =
        std::make_unique<canvas::CanvasItemsController>(*_canvas_items_host);
    canvas::CanvasItemsController &canvas_items() const { return *_canvas_items; }
    // The Qt Quick canvas when it runs, else null (the fallback surface).
    canvas::CanvasView *_quick_canvas() const;
    // The Qt Quick canvas, or null when the legacy road is chosen or the
    // scene fails (the reason is kept in _preview_fallback_message).
    ::QWidget *_try_create_quick_canvas();
    // Test seam, set before a window is built: the scene file the Qt Quick
    // canvas loads; empty: the program's own.
    static inline QString _quick_canvas_scene_path;
    qint64 _next_z_index() const;
    void _wire_layer_item(canvas::TransformLayerItem *item);
    QSet<QString> _active_visual_ids_at_playhead();
    bool _materialize_canvas_item(LayerRuntime &runtime);
    bool _release_canvas_item(LayerRuntime &runtime);
    void _refresh_canvas_materialization(const std::optional<QSet<QString>> &active_ids = std::nullopt);
    void _apply_state_to_runtime(LayerRuntime &runtime, bool force_transform_resync = false);
    // The canvas's share of select_layers: the (reduced) selection on the
    // canvas and the items it needs, and the status of a reduced selection.
    void _sync_canvas_selection();
    // Ends crop mode (kept) unless it works on the new primary.
    void _finish_crop_mode_for_selection(const std::optional<QString> &primary_id);
    // Selection slots of the canvas (mainwindow_canvas_items.cpp): one clip
    // or none as the whole selection, and a press on a canvas layer with its
    // keyboard modifier bits.
    void select_layer(const std::optional<QString> &layer_id, bool from_table = false);
    void _on_canvas_selection_requested(const QString &layer_id, int modifiers);

    // ---- Canvas edits become commits (canvas/canvas_edit_controller.h) ------
    // The controller turns finished canvas gestures and the inspector's and
    // clip menu's transform commands into undo steps; its host adapter and
    // the wiring live in mainwindow_canvas_edit.cpp.
    static std::unique_ptr<canvas::CanvasEditHost> _make_canvas_edit_host(MainWindow &window);
    std::unique_ptr<canvas::CanvasEditHost> _canvas_edit_host = _make_canvas_edit_host(*this);
    std::unique_ptr<canvas::CanvasEditController> _canvas_edit =
        std::make_unique<canvas::CanvasEditController>(*_canvas_edit_host);
    canvas::CanvasEditController &canvas_edits() const { return *_canvas_edit; }
    // The canvas's own signals (crop, group transform) and the transform
    // tool controls of the inspector; called once from _connect_signals.
    void _connect_canvas_edit_signals();
    // The item signals of a finished canvas gesture; called by _wire_layer_item.
    void _wire_layer_item_edits(canvas::TransformLayerItem *item);

    // =======================================================================
    // Preview playback: the playhead.  Everything else of the preview lives
    // in the controller (_preview).
    // =======================================================================
    qint64 project_position_ms = 0;

    // =======================================================================
    // Layer inspector
    // =======================================================================
    // The effects page and the layer page hold the controls; their object
    // names are the control names the engine gating and the tests look for.
    QPointer<inspector::InspectorPage> inspector_page;
    QPointer<inspector::LayerPage> layer_page;
    // The inspector (inspector/inspector_controller.h) fills the page, runs
    // its effect, colour, shape and keyframe commands and keeps its running
    // state; its host adapter lives in mainwindow_inspector.cpp.
    static std::unique_ptr<inspector::InspectorHost> _make_inspector_host(MainWindow &window);
    std::unique_ptr<inspector::InspectorHost> _inspector_host = _make_inspector_host(*this);
    QPointer<inspector::InspectorController> _inspector = new inspector::InspectorController(*_inspector_host, this);
    inspector::InspectorController &inspector_controller() const { return *_inspector; }
    void _connect_inspector_signals();
    void _load_selected_layer_into_controls() { _inspector->load_controls(); }
    LayerRuntime *_inspector_selected_runtime() const;
    inspector::EngineFeatures _inspector_engine_features() const { return _inspector->engine_features(); }
    std::pair<qint64, qint64> _source_dimensions(const LayerRuntime &runtime) const;
    void _refresh_keyframe_table() { _inspector->refresh_keyframe_table(); }
    // The window's commands of the inspector (mainwindow_inspector_apply.cpp):
    // they need the timeline, the playback and the media state.
    void apply_selected_layer_properties();
    void reset_selected_crop();
    void set_selected_deinterlace_mode(const QString &mode);
    void apply_selected_playback_rate(std::optional<double> explicit_rate = std::nullopt);
    void edit_shape_layer(const std::optional<QString> &layer_id = std::nullopt);
    void edit_color_matte_layer(const std::optional<QString> &layer_id = std::nullopt);
    // The timeline panel's keyframe buttons follow the selected clip.
    void _connect_keyframe_signals();
    void _update_timeline_keyframe_buttons();

    // =======================================================================
    // Export
    // =======================================================================
    QList<std::pair<qint64, qint64>> keep_ranges;
    QList<ExportQueueItem> export_queue;
    // The road controller (mainwindow_export_runner.cpp builds it with its two
    // hosts) owns the marks, the queue commands, the export model, the settings
    // dialog, the queue page, the output folder, the start buttons and the
    // batch runner; these forwarders serve menus and other window code.
    void _create_export_runner(const QString &export_log_path);
    ExportRoadController *export_road() const { return _export_road; }
    QPointer<ExportRoadController> _export_road;
    // What the export model asks of the window's sources (mainwindow_export.cpp).
    static std::int64_t _effective_source_duration_ms(const LayerRuntime &runtime);
    QStringList _pending_restore_probe_source_names() const;
    int _export_message(int icon, const QString &title, const QString &text, int buttons) {
        return _export_road->message(icon, title, text, buttons);
    }
    void set_in_point() { _export_road->set_in_point(); }
    void set_out_point() { _export_road->set_out_point(); }
    void add_selected_range_to_queue() { _export_road->add_selected_range_to_queue(); }
    void select_full_timeline_range() { _export_road->select_full_timeline_range(); }
    void clear_export_queue() { _export_road->clear_export_queue(); }
    void open_export_settings_dialog() { _export_road->open_settings_dialog(); }

    // ---- Preferences, recent projects and help (mainwindow_services.cpp).
    // The user services (services/user_services.h) own the recent-project
    // menu, the start screen's list, the export folder memory and the
    // desktop opener with its test seam; a child of the window.
    UserServices *services() const { return _services; }
    void _create_user_services();
    QPointer<UserServices> _services;
    QString _default_output_directory() const;
    static std::optional<QString> _existing_directory(const QString &value);
    void _remember_output_directory(const QString &value);
    void _refresh_recent_project_views();
    void _open_official_page(const QString &section);
    void _open_current_session_log_directory();
    QString _sanitized_diagnostic_summary() const;
    void _copy_sanitized_diagnostics();
    bool _open_with_desktop(const QUrl &url);

    // =======================================================================
    // Runtime services
    // =======================================================================
    int default_still_duration_ms = 5000;
    std::shared_ptr<SessionActivityLease> _session_activity_lease;
    std::shared_ptr<SessionActivityLease> _log_activity_lease;
    // The shutdown sequence (runtime/shutdown_sequence.h), a child of the
    // window: the close request, and the shutdown flag, phase and player
    // step that the hang watchdog thread and the rest of the window read.
    std::shared_ptr<ShutdownHost> _shutdown_host;
    QPointer<ShutdownSequence> _shutdown;
    bool _shutting_down() const { return _shutdown && _shutdown->in_progress(); }
    void _init_shutdown_sequence();

    // Widgets made by the window builder (read by the diagnostics).
    QPointer<QWidget> timeline;
    // Timeline glue (mainwindow_timeline.cpp): the timeline's piece of the
    // runtime text.
    QString _timeline_runtime_text(bool localized) const;
    QPointer<QWidget> layer_table;
    QPointer<QWidget> canvas_view;

    // =======================================================================
    // Window layout (mainwindow_layout.cpp), workspaces and responsive layout
    // (mainwindow_workspaces.cpp), sequence settings page
    // (mainwindow_sequence_settings.cpp)
    // =======================================================================
    // The per-user settings store in which every "v14/" key lives.
    std::unique_ptr<QSettings> _ui_settings() const;
    // Builders of the layout (steps of _build_ui).
    QWidgetAction *add_dropdown_control(::QMenu *menu, const QString &label_text, ::QWidget *control, int width = 230);
    void _apply_v14_theme();
    // The connections of the layout's own controls and of the sequence page
    // (made by the signal wiring).
    void _connect_layout_signals();
    void _apply_preview_zoom_from_combo(int index);
    Q_SLOT void _sync_preview_zoom_combo(double factor);  // also a slot: optional canvas signal
    // The page builders of other subsystems; until those exist each builds
    // its page's container with the members the layout and the workspace
    // rules touch.
    void _build_export_dialog();      // export
    void _build_composite_tab();      // layer inspector (also builds the layer page)
    void _build_text_tab();           // timeline editing
    void _build_queue_tab();          // export
    // Seams of the widgets other subsystems own: each returns a placeholder
    // until its subsystem replaces the body.
    ::QWidget *_create_canvas_view();       // preview canvas (the legacy road's placeholder)
    // Timeline glue (mainwindow_timeline.cpp): the timeline widget, with the
    // in-widget ruler and range-handle dragging off.
    ::QWidget *_create_timeline_widget();
    void _refresh_export_ui_summary();             // export
    QString _remembered_output_directory() const;  // runtime services

    void _refresh_layer_table();  // timeline editing
    void _refresh_text_panel();   // timeline editing

    // Sequence settings page and presets: the page (a view in timeline/),
    // its controller and the controller's host adapter
    // (mainwindow_sequence_settings.cpp).  The window keeps applying the
    // page, which changes the canvas, the clips and the history.
    void _build_sequence_tab();
    void _apply_sequence_settings_to_widgets();
    void _apply_sequence_settings();
    // The window's side of an apply the controller decided.
    void _carry_out_sequence_settings(const timeline::SequenceApplyRequest &request);
    bool _initialize_independent_still_sequence(const QString &first_image_path, qint64 duration_ms);
    QString _effective_preview_audio_sync_accuracy() const;
    void _show_preview_audio_sync_status(const QString &token, const QString &message);
    void _reset_preview_audio_sync_runtime(bool resync = false);
    timeline::SequenceSettingsController &sequence_settings() const { return *_sequence_settings; }
    // The still display time new image clips take (the page's, normalised).
    int _current_default_still_duration_ms() const;
    // Test seams, empty in the program: the canvas colour dialog (given the
    // starting colour; none cancels), the answer of a yes/no question box
    // (title and text are source texts), and the name prompt of presets.
    std::function<std::optional<QColor>(const QColor &)> _canvas_color_dialog;
    std::function<bool(const QString &title, const QString &text)> _question_answer;
    std::function<std::optional<QString>(const QString &title, const QString &proposed)> _preset_name_prompt;
    std::function<void(const QString &title, const QString &text)> _warning_shown;
    bool _ask_question(const QString &title, const QString &text);
    void _show_warning(const QString &title, const QString &text);

    // Root and header, splitters and panels, the settings panel's frame
    // (shell/main_layout.h), and the transport row under the preview
    // (playback/transport_bar.h).
    QPointer<MainLayoutView> layout_view;
    QPointer<TransportBar> transport_bar;
    // Settings panel pages.
    QPointer<::QScrollArea> _composite_scroll;
    QPointer<::QWidget> _layer_scroll_page;
    OrderedMap<QString, QPointer<InspectorSection>> inspector_sections;
    // Timeline panel: the view owns the toolbar, its menus and combos, the
    // ruler header, the scroll area and the navigation slider.
    QPointer<timeline::TimelinePanel> timeline_panel;
    // Sequence settings page: the view owns the widgets and the staged
    // colour; the controller owns the staging rules and the presets.
    QPointer<timeline::SequenceSettingsPage> sequence_page;
    std::unique_ptr<timeline::SequenceSettingsHost> _sequence_settings_host;
    QPointer<timeline::SequenceSettingsController> _sequence_settings;
    // Source labels the clip creation code resets; no page shows them.
    QPointer<ui::QLabel> source_name_label;
    QPointer<ui::QLabel> source_info_label;


    // =======================================================================
    // Menus, shortcuts and help (mainwindow_menus.cpp), signal wiring
    // (mainwindow_signals.cpp), timeline wheel routing
    // (mainwindow_wheel_routing.cpp)
    // =======================================================================
    // The menu bar and its actions (shell/menu_bar.h); each entry's request
    // comes to _on_menu_request.
    QPointer<MenuBarView> menus;
    void _on_menu_request(const MenuRequest &request);
    QPointer<::QShortcut> rename_layer_shortcut;  // F2 on the layer table
    void _set_ui_language_preference(const QString &value);
    void _connect_autosave_setting_signals();
    // The effects menu's entries press the inspector's buttons (found by
    // object name), so they do exactly what the button does, and nothing
    // while it is disabled or absent.
    void _click_inspector_button(const QString &object_name);
    // Wheel routing: the scroll area's own route.
    void _install_timeline_scroll_wheel_route();

    // -----------------------------------------------------------------------
    // Handlers of subsystems built in parallel, and of the runtime services.
    // Until each owner's real method arrives, mainwindow_handler_seams.cpp
    // holds a stand-in that only records its call in `_seam_calls` (name
    // and arguments) and shows nothing.  Delete the stand-in when the real
    // method lands.
    // -----------------------------------------------------------------------
    QStringList _seam_calls;
    void _record_seam_call(const QString &name, const QStringList &arguments = {});
    // Media sources and playback: the background work a new online video
    // clip asks for (its canvas thumbnail at a source time in seconds, its
    // preview proxy, the paused high-resolution stills).
    void _start_thumbnail_worker(const std::shared_ptr<LayerRuntime> &runtime, double seconds);
    void _queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime);
    void _schedule_paused_high_res_stills(std::optional<int> delay_ms = std::nullopt);
    // Timeline editing.
    void cut_selected_clips();
    void copy_selected_clips();
    void paste_clips_at_playhead();
    void ripple_delete_selected(const std::optional<QStringList> &layer_ids = std::nullopt);
    std::optional<QString> _layer_panel_target_track_id();
    void import_srt(const std::optional<QString> &target_track_id);
    void split_selected_at_playhead();
    void split_all_at_playhead();
    void delete_selected_layer();
    void _on_layer_order_changed(const QStringList &layer_ids);
    void set_timeline_tool(const QString &tool);
    void add_marker_at_playhead();
    void delete_nearest_marker();
    void delete_selected_timeline_item();
    void _record_user_hitch_marker();
    void _set_razor_scope(bool all_tracks);
    void seek_marker(int direction);
    void _apply_timeline_zoom();
    void _sync_zoom_combo(double factor);
    void _sync_timeline_horizontal_scrollbar();
    void _on_timeline_horizontal_scrollbar_changed(int value);
    void _on_timeline_navigation_zoom_span_requested(int span_ms);
    void _apply_waveform_scale();
    void _on_timeline_track_height_changed(const QString &track_id, int height_px);
    void _on_timeline_selection_changed(const timeline::TimelineSelection &selection);
    void _on_timeline_ripple_delete_requested(const timeline::RippleDeleteRequest &request);
    void _on_timeline_audio_sync_requested(const timeline::AudioSyncRequest &request);
    void split_clip_at(const QString &layer_id, qint64 ms);
    void split_clips_at(const QStringList &layer_ids, qint64 ms);
    void _on_timeline_track_toggle(const QString &track_id, const QString &channel);
    void _on_timeline_track_order(const QString &track_id, int direction);
    void _on_timeline_track_reorder(const QString &track_id, int row);
    void _show_layer_context_menu(const QString &layer_id, const QPoint &global_pos);
    void _show_track_context_menu(const QString &track_id, const QPoint &global_pos);
    void _on_timeline_marker_action(const QString &action, qint64 ms, const std::optional<timeline::TimelineMarker> &marker);
    // Preview canvas and clip creation.
    void _on_thumbnail_view_changed();
    // Playback transport.
    void _on_preview_quality_changed();
    void _on_paused_still_toggled(bool checked);
    // Layer inspector.
    void copy_selected_effects(const QString &category);
    void paste_effects_to_selected(const QString &category);
    void copy_selected_text_style(std::optional<bool> use_text_panel = std::nullopt);
    void paste_text_style_to_selected(std::optional<bool> use_text_panel = std::nullopt);
    void _update_clipboard_actions();
    void _update_text_style_actions();
    void _export_user_preset_bundle();
    void _import_user_preset_bundle();
    void add_or_update_audio_keyframe();
    void _on_timeline_audio_keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double volume);
    void _on_timeline_clip_volume_changed(const timeline::ClipVolumeRequest &request);
    // Export worker and export user road.
    void export_current_frame();
    void _execute_queue_tool();
    void _set_queue_tool_mode(const QString &mode);
    void _on_timeline_ranges_changed(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges);
    // Media sources.
    void relink_selected_offline_source();
    void search_and_relink_offline_sources(const std::optional<QString> &folder = std::nullopt);
    // Runtime services.
    void _open_storage_maintenance();
    void _check_for_updates_manually();
    void _configure_update_source();
    void _set_auto_update_check_enabled(bool enabled);
    Json _effective_update_config();
    static bool association_supported();
    void _register_project_file_association();
    void _unregister_project_file_association();
    // Runtime services: one step of the asynchronous shutdown.
    void _poll_async_shutdown();
    // Canvas: name of the preview renderer for the configuration summary.
    QString _canvas_render_backend_name() const;

private:
    void _trace_step(int step);
    void _run_startup_call(const QString &name, const std::function<void()> &call);
    void _schedule_startup_call(const QString &name, int delay_ms, std::function<void()> call);
    QTimer *_make_timer(int interval_ms, bool single_shot, bool precise, void (MainWindow::*slot)());
};

}  // namespace velmora
