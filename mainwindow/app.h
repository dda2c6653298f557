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
#include "engines/export_engine_plan.h"
#include "export/export_batch.h"
#include "export/export_batch_runner.h"
#include "export/export_checks.h"
#include "export/export_preflight.h"
#include "export/export_progress_dialog.h"
#include "export/export_profiles.h"
#include "export/export_queue.h"
#include "export/export_queue_marks.h"
#include "export/export_settings_dialog.h"
#include "export/export_settings.h"
#include "export/export_timing.h"
#include "export/export_worker.h"
#include "export/segment_compositor.h"
#include "i18n/localized_qt.h"
#include "runtime/diagnostics_support.h"
#include "history/history_controller.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "core/ordered_map.h"
#include "history/project_snapshot.h"
#include "project/project_model.h"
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
#include "timeline/timeline_records.h"
#include "timeline/timeline_requests.h"
#include "shell/menu_model.h"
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

// The keyword arguments of MainWindow::add_text_layer with their defaults.
struct TextLayerOptions {
    std::optional<qint64> start_ms;
    std::optional<qint64> end_ms;
    std::optional<QString> text;
    int font_size = 48;
    QString font_color = QStringLiteral("#ffffff");
    QString font_family = QStringLiteral("Meiryo");
    QString text_alignment = QStringLiteral("left");
    QString text_vertical_alignment = QStringLiteral("top");
    QString text_background_color = QStringLiteral("#000000");
    double text_background_opacity = 0.0;
    std::optional<QString> target_track_id;
    std::optional<QString> track_name;
    bool commit_history = true;
    bool open_editor = false;
    bool refresh_ui = true;
};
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
    bool _restore_history_patch(const Json &patch);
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
    bool _export_actions_enabled = false;  // what the export actions show once they exist
    void _ensure_default_target_track();
    void _restore_target_track_from_ui_state(const Json &ui_state);
    void _resolve_project_document_sources(Json &document, const QString &project_path_for_sources);
    // The controller made at construction (`initial_file`: the document of
    // the command line); the reference probe its workers' waits include.
    void _init_document_controllers(const std::optional<QString> &initial_file);
    QThread *_reference_probe_worker() const;
    // Message boxes of the document code (title and text are source texts).
    void _show_document_message(DocumentMessage icon, const QString &title, const QString &text);

    // ---- Export model (mainwindow_export.cpp) --------------------------------
    // Snapshots of what the export decisions read, and the window's names
    // for the export model's functions (export/export_*.h, effect_filters.h).
    ExportSettings _export_settings_snapshot() const;
    ExportTimeline _export_timeline() const;
    ExportCheckContext _export_check_context() const;
    const ExportProfile &_current_export_profile_in_force() const;
    ExportEncoderChoice _current_export_encoder_choice_in_force() const;
    SelectedEncoder _selected_encoder() const;
    QStringList _rate_control_options(const QString &encoder) const;
    std::pair<std::int64_t, std::int64_t> _export_output_dimensions() const;
    double _export_output_fps() const;
    QStringList _video_output_filters(const QString &pixel_format) const;
    std::int64_t _export_frame_tolerance_ms() const;
    MsInterval _effective_export_interval(const LayerState &clip) const;
    std::vector<std::int64_t> _video_cut_boundaries_for_ranges(const std::vector<MsInterval> &ranges) const;
    std::int64_t _effective_export_content_end_ms() const;
    bool _queue_item_has_export_content(const ExportQueueItem &item) const;
    static std::int64_t _effective_source_duration_ms(const LayerRuntime &runtime);
    QStringList _pending_restore_probe_source_names() const;
    void _validate_export_project(const std::vector<MsInterval> &ranges) const;
    void _assert_export_sources_ready(const std::vector<MsInterval> &ranges);

    // ---- Export batch runner (mainwindow_export_runner.cpp) ----------------
    // The runner owns the batch, its engine plan, the worker and export.log;
    // the window gives it a host and keeps the start buttons.
    void _create_export_runner(const QString &export_log_path);
    // While an export runs the preview holds no decoders.
    bool _preview_suspended_for_export() const;
    std::shared_ptr<ExportBatchHost> _export_host;
    QPointer<ExportBatchRunner> _export_runner;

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
    void _restore_ui_layout();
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
    // Clip creation (mainwindow_clip_creation.cpp): each returns the new
    // clip's id, or none (cancelled, refused, failed or handed to the media
    // import queue).  An empty path asks with a file dialog.
    std::optional<QString> _create_track(const QString &name = QString(), const QString &track_id = QString(),
                                         std::optional<qint64> order = std::nullopt);
    QString _compatible_track(const QString &kind, const std::optional<QString> &target_track_id);
    std::optional<QString> add_video_layer(const QString &path = QString(), std::optional<qint64> start_ms = std::nullopt,
                                           const std::optional<QString> &target_track_id = std::nullopt,
                                           const std::optional<VideoInfo> &info_override = std::nullopt);
    std::optional<QString> add_audio_layer(const QString &path = QString(), std::optional<qint64> start_ms = std::nullopt,
                                           const std::optional<QString> &target_track_id = std::nullopt,
                                           const std::optional<VideoInfo> &info_override = std::nullopt);
    std::optional<QString> add_image_layer(const QString &path = QString(), std::optional<qint64> start_ms = std::nullopt,
                                           const std::optional<QString> &target_track_id = std::nullopt,
                                           bool as_sequence = false, std::optional<QVariant> duration_ms = std::nullopt);
    std::optional<QString> append_video_to_sequence(const QString &path = QString(),
                                                    const std::optional<VideoInfo> &info_override = std::nullopt);
    std::optional<QString> add_color_matte_layer(std::optional<qint64> start_ms = std::nullopt,
                                                 std::optional<qint64> end_ms = std::nullopt,
                                                 const QString &color = QString(),
                                                 const std::optional<QString> &target_track_id = std::nullopt,
                                                 bool open_color_dialog = true);
    std::optional<QString> add_shape_layer(const QString &shape_type = QStringLiteral("rectangle"),
                                           std::optional<qint64> start_ms = std::nullopt,
                                           std::optional<qint64> end_ms = std::nullopt,
                                           const std::optional<QString> &target_track_id = std::nullopt);
    std::optional<QString> add_text_layer(const TextLayerOptions &options);
    qint64 _default_text_end_ms(qint64 start_ms) const;
    static int _minimum_text_box_height(const QString &text, int font_size, const QString &family = QStringLiteral("Meiryo"),
                                        double width = 16384);
    void _on_layer_files_dropped(const QVariant &paths, const std::optional<QString> &target_track_id = std::nullopt);
    // Double click on a clip: the editor of its kind.
    void _on_layer_edit_requested(const QString &layer_id);
    // The created clip becomes the selection, also on the canvas.
    void _select_created_clip(const QString &layer_id);
    // Test seams, empty in the program: answers in place of the modal
    // colour and open dialogs.
    std::function<std::optional<QColor>(const QColor &)> _clip_color_dialog;
    std::function<QStringList(const QString &title, const QString &filter, bool many)> _clip_file_dialog;
    // One file from the add commands' dialog (or its answerer); empty when cancelled.
    QString _ask_clip_file(const QString &title, const QString &filter);
    void import_srt(const QString &path, qint64 start_offset_ms, const std::optional<QString> &target_track_id);
    void _add_paths_at_timeline_position(const QStringList &paths, qint64 start_ms,
                                         const std::optional<QString> &target_track_id);
    // Test seam, empty in the program: a chooser in place of the open dialog.
    std::function<QStringList()> _media_file_dialog;
    // Drops, add requests, the text dialog, renames and empty tracks
    // (mainwindow_clip_creation_more.cpp).
    // Dropped paths expanded and resolved; only regular files stay (the
    // others are named in the status bar, missing ones dropped silently).
    QStringList _dropped_media_files(const QStringList &paths);
    // The given track, else the layer page's target; none (announced) when
    // that track is locked, so that the drop lands on a new track.
    std::optional<QString> _unlocked_drop_target(const std::optional<QString> &given);
    void _on_layer_files_dropped_to_row(const QStringList &paths, int row);
    // The target of a timeline add request; `refused` when it is locked
    // (the locked message has been shown).
    std::optional<QString> _timeline_add_target(const std::optional<QString> &track_id, bool &refused);
    // The text dialog's values when accepted, none when cancelled.
    std::optional<canvas::TextStyleArguments> _run_text_edit_dialog(const canvas::TextStyleArguments &initial,
                                                                    const QString &title);
    void edit_text_layer(const std::optional<QString> &layer_id = std::nullopt);
    // After text clips changed: the text page is rebuilt when it is shown,
    // else marked stale for its next showing.
    void _refresh_text_panel_if_shown();
    // The typed entry when the rename dialog was accepted.
    std::optional<QString> _ask_rename(const QString &title, const QString &label, const QString &current);
    void rename_selected_track();
    void _show_layer_table_context_menu(int row, const QPoint &global_pos);
    // The layer page's add commands, target box, rename and delete buttons
    // and the layer table's drops and menu (wired once by _connect_signals).
    void _connect_layer_page_signals();
    // Test seams, empty in the program: answers in place of the modal text
    // dialog (initial values, title) and the rename input (title, label,
    // current name); none means cancelled.
    std::function<std::optional<canvas::TextStyleArguments>(const canvas::TextStyleArguments &, const QString &)>
        _text_edit_dialog_answer;
    std::function<std::optional<QString>(const QString &, const QString &, const QString &)> _rename_input_answer;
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
    QString _memory_cache_summary() const;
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
    // Seam: the media and preview caches pruned by the idle clean-up arrive
    // with their subsystems.
    void _prune_media_caches_for_idle_cleanup();
    // The monitor goes before its host (members end in reverse order).
    std::unique_ptr<DiagnosticsHost> _diagnostics_host;
    std::unique_ptr<DiagnosticsMonitor> _diagnostics;

    // ---- Preview playback (mainwindow_playback.cpp) -------------------------
    // The preview controller owns the transport, seeks, the activity index
    // and the players; the window builds it with its host, wires its timers
    // and keeps these forwarders for menus, shortcuts and other window code.
    void _create_preview();
    void _connect_playback_signals();
    void toggle_playback();                    // Space
    void _increase_transport_playback_rate();  // L
    void _decrease_transport_playback_rate();  // J
    void _pause_project_playback();            // K, and every pause before edits
    void _set_project_position(qint64 position_ms, bool force_players = true, bool preserve_timeline_view = false);
    void seek_to_position(qint64 position_ms);
    void seek_to_frame_position(qint64 position_ms);
    void _seek_to_frame_position_from_mouse(qint64 position_ms);
    void seek_relative(qint64 offset_ms);
    void seek_frames(int frame_count);
    void seek_edit_point(int direction);
    void jump_to_time();
    void _on_current_time_text_edited(const QString &text);
    void _restore_uncommitted_current_time();
    void _on_player_error(const QString &error_text);
    void _mark_timeline_activity_index_dirty();
    void _sync_overlay_players(qint64 position_ms, bool force_state = false,
                               const std::optional<QString> &preferred_pending_id = std::nullopt);
    std::shared_ptr<PreviewHost> _playback_host;
    // Made at the start of construction; a child of the window.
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
    QList<QObject *> _timeline_shortcuts;
    bool _qml_diff_sync_enabled = true;
    QString _workspace_layout_key = QStringLiteral("standard");
    bool _workspace_layout_ready = false;
    bool _right_panel_visible = true;
    bool _workspace_switching = false;
    bool _compact_ui_active = false;
    QPointer<QTimer> _responsive_ui_timer;
    std::shared_ptr<QAbstractNativeEventFilter> _timeline_native_wheel_filter;  // Windows only
    bool _timeline_global_wheel_filter_installed = false;

    // =======================================================================
    // Project model and document
    // =======================================================================
    QString _loaded_project_requested_encoder_key;
    QString _loaded_project_requested_profile_key;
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
    // the notice throttle; its host is the adapter in mainwindow_engines.cpp.
    std::unique_ptr<engines::EngineHost> _engine_host;
    std::unique_ptr<engines::EngineController> _engines;

    // ---- FFmpeg engines (mainwindow_engines.cpp) ---------------------------
    void _create_engines();
    void _refresh_restricted_feature_ui();
    // Forwarders for the start-up calls and the other subsystems.
    bool _restricted_feature_available(const QString &feature) const {
        return _engines->restricted_feature_available(feature);
    }
    bool _ffmpeg_feature_available(const QString &feature) const { return _engines->ffmpeg_feature_available(feature); }
    static bool _state_has_saved_perspective(const LayerState *state) {
        return engines::state_has_saved_perspective(state);
    }
    bool _project_has_saved_perspective() const { return _engines->project_has_saved_perspective(); }
    void _warn_if_project_uses_unavailable_restricted_features() {
        _engines->warn_if_project_uses_unavailable_restricted_features();
    }
    void _show_restricted_feature_notice(const QString &feature) { _engines->show_restricted_feature_notice(feature); }
    void _show_common_ffmpeg_feature_notice(const QString &label) { _engines->show_common_feature_notice(label); }
    std::vector<engines::RestrictedFeatureUse> _restricted_feature_uses(
        const std::optional<QList<ExportQueueItem>> &export_items = std::nullopt, bool include_inactive = false) const;
    QString _restricted_use_detail(const std::vector<engines::RestrictedFeatureUse> &uses) const;
    engines::PlanProfile _current_export_profile() const;
    engines::PlanEncoderChoice _current_export_encoder_choice() const;
    void _refresh_export_profile_choice_state();
    void _refresh_encoder_choice_state();
    QStringList _export_required_filters(const std::optional<QList<ExportQueueItem>> &export_items = std::nullopt) const;
    QString _requested_export_encoder_key() const;
    // A new project: the standard MP4 profile and the automatic encoder,
    // the choice rows and the gated controls refreshed.
    void _select_default_export_choices();

    // =======================================================================
    // Media sources
    // =======================================================================
    std::shared_ptr<media::MediaImportHost> _media_import_host;
    QPointer<media::MediaImportQueue> media_import;

    // =======================================================================
    // Timeline editing
    // =======================================================================
    qint64 _layer_table_full_refresh_total = 0;
    qint64 _layer_table_full_refresh_rows_total = 0;
    qint64 _layer_table_full_refresh_blocked_total = 0;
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
    bool _syncing_layer_table_selection = false;
    bool audio_waveform_auto_sync_enabled = false;
    QString _clipboard_generation;  // hexadecimal random UUID, fixed for the process
    QList<Json> timeline_markers;
    OrderedMap<QString, int> _layer_table_row_by_id;
    bool _layer_table_dirty = true;
    bool _text_panel_dirty = false;
    qint64 _timeline_patch_total = 0;
    qint64 _timeline_patch_clips_total = 0;
    qint64 _layer_table_patch_total = 0;
    qint64 _layer_table_patch_rows_total = 0;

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
    void _on_timeline_clips_timing_changed(const timeline::ClipTimingRequest &request);
    void _on_timeline_layer_timing_changed(const timeline::ClipTimingChange &change);
    void _on_timeline_keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double opacity);
    void _on_timeline_keyframe_timing_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms);
    // Both keyframe drags: the move, its messages, the refresh and one step.
    void _move_timeline_keyframe(const QString &layer_id, qint64 old_ms, qint64 new_ms, std::optional<double> opacity,
                                 const QString &label);
    void _on_timeline_clip_opacity_changed(const timeline::ClipOpacityRequest &request);
    void _on_timeline_clip_fade_changed(const timeline::ClipFadeRequest &request);
    // Layer table and selection (mainwindow_layer_table.cpp).
    ::QWidget *_create_layer_table();
    // Rows of the changed clips (and every clip of the affected tracks) moved
    // to their sorted places; a full refresh when the table is stale, and
    // only a dirty mark while the layer page is not in front.
    void _refresh_layer_table_patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids);
    void select_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id = std::nullopt,
                       bool from_table = false);
    void _restore_layer_table_selection();
    void _on_layer_table_selection();
    void _on_layer_table_check_state_changed(const QString &layer_id, const QString &track_id, int column, bool checked);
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
    std::unique_ptr<canvas::TransformLayerItem> _build_canvas_item(LayerRuntime &runtime);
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

    // ---- Canvas edits become commits (mainwindow_canvas_edit.cpp) ----------
    // Finished canvas gestures (move, resize, rotate, anchor, corners, crop,
    // group transform) and the transform commands of the inspector and the
    // clip menu, each one undo step.
    void _on_canvas_item_geometry_changed(const QString &layer_id, const QRectF &rect);
    void _on_canvas_item_rotation_changed(const QString &layer_id, double degrees);
    void _on_canvas_item_anchor_changed(const QString &layer_id, double anchor_x, double anchor_y);
    void _on_canvas_item_perspective_changed(const QString &layer_id, const QList<double> &values);
    void _on_canvas_group_geometry_changed(const QVariant &payload);
    void start_interactive_crop(const std::optional<QString> &layer_id = std::nullopt);
    void _on_interactive_crop_changed(const QString &layer_id, const QList<int> &crop);
    void _on_interactive_crop_finished(const QString &layer_id, const QList<int> &crop, bool accepted);
    void _toggle_selected_perspective(bool wanted);
    void _apply_perspective_controls();
    void _apply_perspective_preset(const QString &preset);
    void rotate_selected_layer(double delta);
    void set_selected_flip(const QString &axis, bool wanted);
    void reset_selected_rotation_flip();
    void reset_selected_anchor();
    void _apply_perspective_to_runtime(LayerRuntime &runtime);
    void _apply_rotation_flip_to_runtime(LayerRuntime &runtime);
    // The canvas's own signals (crop, group transform) and the transform
    // tool controls of the inspector; called once from _connect_signals.
    void _connect_canvas_edit_signals();
    // The item signals of a finished canvas gesture; called by _wire_layer_item.
    void _wire_layer_item_edits(canvas::TransformLayerItem *item);
    // Test seam, empty in the program: answers the warning box of the canvas
    // edit commands (title, text) in place of a modal box.
    std::function<void(const QString &title, const QString &text)> _canvas_edit_warning_answer;

    // =======================================================================
    // Preview playback: the playhead.  Everything else of the preview lives
    // in the controller (_preview).
    // =======================================================================
    qint64 project_position_ms = 0;

    // =======================================================================
    // Layer inspector
    // =======================================================================
    Json _text_style_clipboard;
    // Layer inspector glue (mainwindow_inspector.cpp): the effects page and
    // the layer page hold the controls; their object names are the control
    // names the engine gating and the tests look for.
    QPointer<inspector::InspectorPage> inspector_page;
    QPointer<inspector::LayerPage> layer_page;
    // The inspector's running state (engine features and their test
    // override, the colour question, the apply trigger, queued slider
    // commits); its host adapter lives in mainwindow_inspector.cpp.
    static std::unique_ptr<inspector::InspectorHost> _make_inspector_host(MainWindow &window);
    std::unique_ptr<inspector::InspectorHost> _inspector_host = _make_inspector_host(*this);
    QPointer<inspector::InspectorController> _inspector = new inspector::InspectorController(*_inspector_host, this);
    inspector::InspectorController &inspector_controller() const { return *_inspector; }
    void _connect_inspector_signals();
    void _load_selected_layer_into_controls();
    LayerRuntime *_inspector_selected_runtime() const;
    bool _inspector_track_locked(const LayerState &state) const;
    void _inspector_show_locked_message();
    inspector::EngineFeatures _inspector_engine_features() const;
    std::optional<QColor> _inspector_pick_colour(const QString &title, const QColor &initial);
    std::pair<qint64, qint64> _source_dimensions(const LayerRuntime &runtime) const;
    void _refresh_keyframe_table();
    void _refresh_audio_keyframe_table();
    void _update_text_background_opacity_label(int value);
    void _sync_transition_enabled();
    void _update_chroma_color_button(const QString &colour);
    void _set_chroma_controls_enabled(bool supported);
    void _set_shape_color_button(::QPushButton *button, const QString &prefix, const QString &colour);
    void _update_shape_control_state(const std::optional<QString> &shape_type = std::nullopt);
    // Effect controls: push to the canvas item, live preview, commit (one
    // undo step per gesture), reset.
    // Push the effect values to the clip's canvas item: the stored ones, or
    // `shown` (a slider preview that is not stored yet).
    void _apply_color_adjustments_to_runtime(LayerRuntime &runtime, const LayerState *shown = nullptr);
    void _apply_chroma_key_to_runtime(LayerRuntime &runtime, const LayerState *shown = nullptr);
    void _apply_background_blur_to_runtime(LayerRuntime &runtime, const LayerState *shown = nullptr);
    void _apply_drop_shadow_to_runtime(LayerRuntime &runtime, const LayerState *shown = nullptr);
    bool _preview_selected_color_adjustments(int value = 0);
    void _commit_selected_color_adjustments();
    void _queue_color_adjustment_commit(::QSlider *slider);
    void reset_selected_color_adjustments();
    bool _preview_selected_chroma_key(int value = 0);
    void _commit_selected_chroma_key();
    void _queue_chroma_key_commit(::QSlider *slider);
    void reset_selected_chroma_key();
    void _apply_chroma_key_preset(int index);
    void choose_chroma_key_color();
    void set_selected_chroma_key_preset(const QString &preset);
    bool _preview_selected_background_blur(int value = 0);
    void _commit_selected_background_blur();
    bool _preview_selected_drop_shadow(int value = 0);
    void _commit_selected_drop_shadow();
    void reset_selected_drop_shadow();
    void _queue_slider_commit(::QSlider *slider, void (MainWindow::*commit)());
    // Applying the fields and the one-step controls
    // (mainwindow_inspector_apply.cpp).
    void _connect_inspector_apply_signals();
    void apply_selected_layer_properties();
    void reset_selected_crop();
    void _apply_selected_font_size_preset();
    void choose_font_color();
    void choose_text_background_color();
    static QString _normalized_deinterlace_mode(const QString &value);
    static std::optional<QString> _ffmpeg_deinterlace_filter(const LayerState &state);
    void set_selected_deinterlace_mode(const QString &mode);
    void _commit_selected_deinterlace(int index);
    // Playback: the clip's player, proxy and paused stills no longer match
    // its deinterlace mode.
    void _invalidate_preview_for_deinterlace(LayerRuntime &runtime);
    void apply_selected_playback_rate(std::optional<double> explicit_rate = std::nullopt);
    void _commit_selected_shape_controls();
    void choose_shape_fill_color();
    void choose_shape_stroke_color();
    void edit_shape_layer(const std::optional<QString> &layer_id = std::nullopt);
    void edit_color_matte_layer(const std::optional<QString> &layer_id = std::nullopt);
    void choose_color_matte_color();

    // Transform keyframes (mainwindow_keyframes.cpp): the inspector's
    // keyframe section and the timeline panel's keyframe buttons.
    void _connect_keyframe_signals();
    void add_or_update_keyframe();
    void delete_selected_keyframe();
    void _seek_to_keyframe(int row, int column);
    void _update_timeline_keyframe_buttons();
    // (transform keyframes allowed, volume keyframes allowed) for the
    // selected clip; both false without a clip or on a locked track.
    std::pair<bool, bool> _selected_keyframe_capabilities() const;
    // Index, in the selected clip's stored list, of the keyframe of that kind
    // ("audio": volume, else transform) that counts as the one at the
    // playhead's frame; none without a clip or such a keyframe.
    std::optional<qsizetype> _keyframe_at_playhead(const QString &kind) const;
    // Shared tail of every keyframe command: tables, canvas, timeline,
    // players, inspector, then one undo step under the label.
    void _finish_keyframe_edit(LayerRuntime &runtime, const QString &label, bool volume);

    // =======================================================================
    // Export
    // =======================================================================
    std::optional<qint64> in_ms;
    std::optional<qint64> out_ms;
    QList<std::pair<qint64, qint64>> keep_ranges;
    QList<ExportQueueItem> export_queue;
    bool _updating_export_queue_table = false;
    bool _export_hw_decode_enabled = true;  // export

    // ---- Export user road: queue and marks, settings dialog, the output
    // folder (mainwindow_export_road.cpp) and the start buttons
    // (mainwindow_export_runner.cpp).
    QPointer<ExportSettingsDialog> _export_settings_panel;  // export_settings_dialog, typed
    QPointer<ui::QLabel> queue_summary_label;
    QPointer<ui::QTableWidget> range_table;
    QPointer<ui::QPushButton> delete_range_button;
    QPointer<ui::QPushButton> clear_queue_button;
    QPointer<ui::QPushButton> queue_open_output_button;
    // Test seam, empty in the program: answers the export road's message
    // boxes (icon, source-text title and text, buttons) with the pressed button.
    std::function<int(int icon, const QString &title, const QString &text, int buttons)> _export_message_answer;
    int _export_message(int icon, const QString &title, const QString &text, int buttons,
                        int default_button = 0, const QString &details = {});
    QueueNaming _queue_naming() const;
    QString _normalized_queue_filename(const QString &value, int fallback_index) const;
    QString _queue_default_filename(int index) const;
    QString _unique_queue_filename(const QString &proposal, const std::optional<QString> &ignore_queue_id = std::nullopt) const;
    std::optional<ExportQueueItem> _add_export_queue_item(qint64 start_ms, qint64 end_ms,
                                                          const std::optional<QString> &filename = std::nullopt);
    void set_in_point();
    void set_out_point();
    void add_selected_range_to_queue();
    void select_full_timeline_range();
    void delete_selected_range();
    void clear_export_queue();
    void clear_marks();
    void _seek_to_table_range(int row, int column);
    void _on_export_queue_item_changed(::QTableWidgetItem *item);
    void open_export_settings_dialog();
    void _sync_setting_enabled_state();
    void choose_output_directory();
    void choose_output_file();
    void _start_full_export_from_settings_dialog();
    void _start_queue_export_from_settings_dialog();
    void start_export();
    // The output folder made and remembered, or empty after an error box.
    QString _resolve_export_output_dir();
    std::optional<ExportQueueItem> _build_full_timeline_export_item();
    // The stored output settings with the export dialog's controls laid over
    // them (mainwindow_export_queue.cpp): what saving records and what every
    // export decision reads.
    OutputSettings _output_settings_with_export_controls() const;
    // Shows the stored output settings in the export dialog's controls
    // (after a load or a new project) and refreshes the dependent rows.
    void _show_output_settings_in_export_dialog();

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
    // Planning indexes the chunk planner sets while it builds one plan and
    // restores afterwards: export intervals by clip record, and video cuts.
    mutable std::optional<std::unordered_map<const LayerState *, MsInterval>> _export_planning_interval_cache;
    std::optional<std::vector<std::int64_t>> _export_planning_video_cuts;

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
    std::pair<::QWidget *, QHBoxLayout *> make_timeline_group();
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
    // in-widget ruler and range-handle dragging off, and its sticky ruler
    // header (made after the widget, which it follows).
    ::QWidget *_create_timeline_widget();
    ::QWidget *_create_timeline_header();
    QList<double> _timeline_zoom_steps() const;  // the timeline's ZOOM_STEPS
    void _refresh_export_ui_summary();             // export
    QString _remembered_output_directory() const;  // runtime services

    // Workspaces and responsive layout.
    QString _workspace_settings_prefix(const QString &key = {}) const;
    std::pair<std::pair<int, int>, std::pair<int, int>> _workspace_default_sizes(const QString &key = {}) const;
    void _save_workspace_layout_state(const QString &key = {});
    void _restore_workspace_sizes(const QString &key, bool use_defaults = false);
    void _request_workspace_preview_update();
    void _configure_workspace_structure(const QString &key);
    void _apply_workspace_layout(const QString &key, bool save_current = true, bool use_defaults = false,
                                 std::optional<bool> panel_visible = std::nullopt);
    void _set_right_panel_visible(bool visible);
    void _reset_current_workspace_layout();
    void _update_workspace_controls();
    void _apply_responsive_ui(bool force = false);
    void _update_compact_preview_controls();
    void _update_compact_right_panel();
    void _normalize_splitter_sizes();
    int _right_tab_index(const QString &key) const;
    void _show_right_tab(const QString &key);
    void _show_inspector_section(const QString &key);
    void _on_right_panel_selector_changed(int index);
    void _sync_right_panel_selector(int index);
    void _on_right_panel_page_changed(int index);
    bool _layer_panel_is_active() const;
    void _save_ui_layout();
    void _refresh_layer_table();  // timeline editing
    void _refresh_text_panel();   // timeline editing

    // Sequence settings page and presets.
    void _build_sequence_tab();
    void _mark_sequence_settings_pending();
    void _set_sequence_pending_state(bool pending);
    void _apply_sequence_settings_to_widgets();
    void _apply_sequence_settings();
    bool _initialize_independent_still_sequence(const QString &first_image_path, qint64 duration_ms);
    Json _current_sequence_user_preset_payload() const;
    static std::optional<Json> _normalized_sequence_user_preset_payload(const Json &stored);
    void _refresh_sequence_user_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    void _update_sequence_user_preset_buttons();
    void _save_current_sequence_user_preset();
    void _delete_selected_sequence_user_preset();
    void _apply_selected_sequence_user_preset();
    static QString _audio_sync_accuracy_label(const QString &mode);
    QString _selected_audio_sync_accuracy() const;
    QString _effective_preview_audio_sync_accuracy() const;
    void _show_preview_audio_sync_status(const QString &token, const QString &message);
    void _reset_preview_audio_sync_runtime(bool resync = false);
    void _on_canvas_preset_changed(const QString &name);  // preview canvas
    void choose_canvas_color();                           // preview canvas
    // Test seam, empty in the program: answers the canvas colour dialog
    // (given the starting colour) in place of the modal dialog; none cancels.
    std::function<std::optional<QColor>(const QColor &)> _canvas_color_dialog;
    void _restyle_canvas_color_button(const QColor &colour);
    QColor _pending_canvas_colour() const { return _sequence_pending_canvas_color; }
    // The page's staged values (applied or not).
    std::tuple<qint64, qint64, QString> _page_sequence_rate_and_mode() const;
    // User preset stores (the inspector's preset code shares them).
    Json _load_user_preset_store(const QString &kind) const;
    void _save_user_preset_store(const QString &kind, const Json &store);
    std::optional<QString> _prompt_user_preset_name(const QString &title, const QString &proposed);
    // Still display time (preferences).
    int _current_default_still_duration_ms() const;
    void _persist_default_still_duration();
    // Test seams, empty in the program: the answer of a yes/no question box
    // (title and text are source texts), and the name prompt of presets.
    std::function<bool(const QString &title, const QString &text)> _question_answer;
    std::function<std::optional<QString>(const QString &title, const QString &proposed)> _preset_name_prompt;
    std::function<void(const QString &title, const QString &text)> _warning_shown;
    bool _ask_question(const QString &title, const QString &text);
    void _show_warning(const QString &title, const QString &text);

    // Root and header.
    QPointer<QVBoxLayout> root_layout;
    QPointer<ui::QWidget> workspace_header;
    QPointer<QHBoxLayout> workspace_header_layout;
    QPointer<ui::QLabel> project_header_label;
    QPointer<ui::QToolButton> workspace_layout_button;
    QPointer<ui::QMenu> workspace_layout_menu;
    OrderedMap<QString, QPointer<::QAction>> workspace_layout_actions;
    QPointer<::QAction> workspace_reset_action;
    QPointer<ui::QToolButton> right_panel_toggle_button;
    QPointer<WheelSafeComboBox> right_panel_selector;
    QPointer<ui::QPushButton> toolbar_export_button;
    // Menu members of the menus (filled by the menu builder).
    QPointer<::QAction> right_panel_toggle_action;
    QList<QPointer<::QAction>> right_panel_content_actions;
    // Splitters and panels.
    QPointer<ui::QWidget> workspace_host;
    QPointer<QVBoxLayout> workspace_host_layout;
    QPointer<::QSplitter> preview_timeline_splitter;
    QPointer<ui::QWidget> top_workspace;
    QPointer<VisibleSplitter> main_splitter;
    QPointer<ui::QWidget> preview_panel;
    QPointer<ui::QWidget> preview_surface_host;
    QPointer<QStackedLayout> preview_surface_stack;
    QPointer<ui::QWidget> empty_project_widget;
    QPointer<QVBoxLayout> empty_project_layout;
    QPointer<ui::QPushButton> empty_load_video_button;
    QPointer<ui::QPushButton> empty_open_project_button;
    QPointer<ui::QGroupBox> empty_recent_projects_group;
    QPointer<QVBoxLayout> empty_recent_projects_layout;
    QPointer<ui::QWidget> preview_controls;
    QPointer<QHBoxLayout> preview_controls_layout;
    // Transport row and preview settings.
    QPointer<ui::QPushButton> back_button;
    QPointer<ui::QPushButton> frame_back_button;
    QPointer<ui::QPushButton> play_button;
    QPointer<ui::QPushButton> frame_forward_button;
    QPointer<ui::QPushButton> forward_button;
    QPointer<ui::QLabel> transport_rate_label;
    QPointer<ui::QSlider> position_slider;
    QPointer<CurrentTimeEdit> current_time_edit;
    QPointer<CurrentTimeEdit> jump_time_edit;  // the same widget
    QPointer<ui::QLabel> time_separator_label;
    QPointer<ui::QLabel> playback_duration_label;
    QPointer<ui::QPushButton> export_current_frame_button;
    QPointer<ui::QToolButton> preview_settings_button;
    QPointer<ui::QMenu> preview_settings_menu;
    QIcon _play_icon;
    QIcon _pause_icon;
    QPointer<WheelSafeComboBox> preview_quality_combo;
    QPointer<WheelSafeComboBox> preview_zoom_combo;
    QPointer<ui::QCheckBox> paused_still_checkbox;
    // Settings panel.
    QPointer<ui::QWidget> right_panel;
    QPointer<ui::QTabWidget> right_tabs;
    QPointer<::QScrollArea> _composite_scroll;
    QPointer<::QWidget> _layer_scroll_page;
    OrderedMap<QString, QPointer<InspectorSection>> inspector_sections;
    QPointer<ui::QDialog> export_settings_dialog;
    QPointer<ui::QLineEdit> output_dir_edit;
    QPointer<ui::QLabel> queue_export_hint;
    QPointer<ui::QLabel> queue_output_dir_label;
    // Timeline panel.
    QPointer<ui::QWidget> timeline_panel;
    QPointer<ui::QWidget> timeline_toolbar;
    QPointer<QHBoxLayout> timeline_tool_row;
    QPointer<::QWidget> timeline_header;
    QPointer<TimelineScrollArea> timeline_scroll;
    QPointer<TimelineNavigationSlider> timeline_horizontal_scroll;
    QPointer<ui::QPushButton> select_tool_button;
    QPointer<LongPressMenuButton> razor_tool_button;
    QPointer<ui::QPushButton> add_track_button;
    QPointer<ui::QPushButton> previous_marker_button;
    QPointer<ui::QPushButton> add_marker_button;
    QPointer<ui::QPushButton> next_marker_button;
    QPointer<LongPressMenuButton> queue_tool_button;
    QPointer<ui::QPushButton> queue_add_button;
    QPointer<LongPressMenuButton> timeline_keyframe_add_button;
    QPointer<LongPressMenuButton> timeline_keyframe_delete_button;
    QPointer<ui::QPushButton> toolbar_undo_button;
    QPointer<ui::QPushButton> toolbar_redo_button;
    QPointer<ui::QPushButton> timeline_snap_checkbox;
    QPointer<ui::QPushButton> sequence_panel_button;
    QPointer<ui::QToolButton> timeline_display_details_button;
    QPointer<ui::QMenu> razor_scope_menu;
    QPointer<::QAction> razor_single_action;
    QPointer<::QAction> razor_all_action;
    QPointer<ui::QMenu> queue_tool_menu;
    QPointer<::QAction> queue_set_in_action;
    QPointer<::QAction> queue_set_out_action;
    QPointer<::QAction> queue_select_full_action;
    QPointer<ui::QMenu> timeline_keyframe_add_menu;
    QPointer<::QAction> timeline_add_transform_keyframe_action;
    QPointer<::QAction> timeline_add_audio_keyframe_action;
    QPointer<ui::QMenu> timeline_keyframe_delete_menu;
    QPointer<::QAction> timeline_delete_transform_keyframe_action;
    QPointer<::QAction> timeline_delete_audio_keyframe_action;
    QString queue_tool_mode = QStringLiteral("in");
    QPointer<ui::QMenu> timeline_settings_menu;
    QPointer<WheelSafeComboBox> waveform_scale_combo;
    QPointer<ui::QCheckBox> razor_all_checkbox;
    QPointer<ui::QPushButton> split_playhead_button;
    QPointer<ui::QPushButton> split_all_playhead_button;
    QPointer<WheelSafeComboBox> timeline_zoom_combo;
    QPointer<WheelSafeComboBox> track_height_combo;
    QPointer<ui::QPushButton> ripple_delete_button;
    // Sequence settings page.
    bool _sequence_settings_pending = false;
    QColor _sequence_pending_canvas_color{QStringLiteral("#000000")};
    OrderedMap<QString, QPointer<InspectorSection>> sequence_sections;
    QPointer<WheelSafeComboBox> sequence_user_preset_combo;
    QPointer<ui::QPushButton> sequence_user_preset_apply_button;
    QPointer<ui::QPushButton> sequence_user_preset_save_button;
    QPointer<ui::QPushButton> sequence_user_preset_delete_button;
    QPointer<WheelSafeComboBox> canvas_preset_combo;
    QPointer<WheelSafeSpinBox> canvas_width_spin;
    QPointer<WheelSafeSpinBox> canvas_height_spin;
    QPointer<ui::QPushButton> canvas_color_button;
    QPointer<ui::QCheckBox> scale_layers_checkbox;
    QPointer<ui::QCheckBox> snap_checkbox;
    QPointer<WheelSafeComboBox> sequence_fps_combo;
    QPointer<WheelSafeComboBox> sequence_timecode_combo;
    QPointer<WheelSafeDoubleSpinBox> default_still_duration_spin;
    QPointer<WheelSafeComboBox> audio_sync_accuracy_combo;
    QPointer<ui::QLabel> sequence_apply_hint;
    QPointer<ui::QPushButton> apply_sequence_button;
    QPointer<ui::QLabel> source_name_label;
    QPointer<ui::QLabel> source_info_label;


    // =======================================================================
    // Menus, shortcuts and help (mainwindow_menus.cpp), signal wiring
    // (mainwindow_signals.cpp), timeline wheel routing
    // (mainwindow_wheel_routing.cpp)
    // =======================================================================
    QPointer<ui::QAction> new_project_action;
    QPointer<ui::QAction> open_project_action;
    QPointer<ui::QAction> save_project_action;
    QPointer<ui::QAction> save_as_project_action;
    QPointer<ui::QAction> export_current_frame_action;  // in the File and the Export menu
    QPointer<ui::QAction> cut_clips_action;
    QPointer<ui::QAction> copy_clips_action;
    QPointer<ui::QAction> paste_clips_action;
    QPointer<ui::QAction> copy_effects_action;
    QPointer<ui::QAction> paste_effects_action;
    QPointer<ui::QAction> copy_text_style_action;
    QPointer<ui::QAction> paste_text_style_action;
    QPointer<ui::QAction> ripple_delete_action;
    QPointer<ui::QAction> relink_selected_source_action;
    QPointer<ui::QAction> search_offline_sources_action;
    QPointer<ui::QAction> perspective_reset_action;
    QPointer<ui::QAction> timeline_details_action;
    OrderedMap<QString, QPointer<::QAction>> ui_language_actions;
    QPointer<ui::QAction> auto_update_check_action;
    QPointer<::QShortcut> rename_layer_shortcut;  // F2 on the layer table
    void _show_help_text(const QString &title, const QStringList &lines);
    void _show_quick_start();
    void _show_shortcut_reference();
    void _show_about_dialog();
    void _set_ui_language_preference(const QString &value);
    void _connect_autosave_setting_signals();
    // The effects menu's entries press the inspector's buttons (found by
    // object name), so they do exactly what the button does, and nothing
    // while it is disabled or absent.
    void _click_inspector_button(const QString &object_name);
    // Test seam, empty in the program: shown in place of the modal help and
    // about dialogs and the language information box (title and text).
    std::function<void(const QString &title, const QString &text)> _help_dialog_shown;
    // Wheel routing.
    static Qt::KeyboardModifiers _native_wheel_modifiers();
    Qt::KeyboardModifiers _effective_wheel_modifiers(const QWheelEvent &event) const;
    std::pair<bool, double> _timeline_wheel_target(const QPoint &global_point) const;
    // Test seam: the modifiers the asynchronous key state would add.
    std::function<Qt::KeyboardModifiers()> _native_modifier_source;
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
    void rename_selected_layer();
    void _on_layer_order_changed(const QStringList &layer_ids);
    void set_timeline_tool(const QString &tool);
    void add_empty_track();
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
    void _on_timeline_files_dropped(const QStringList &paths, qint64 ms, const std::optional<QString> &track_id);
    void _show_layer_context_menu(const QString &layer_id, const QPoint &global_pos);
    void _show_track_context_menu(const QString &track_id, const QPoint &global_pos);
    void _on_timeline_text_add_requested(qint64 ms, const std::optional<QString> &track_id);
    void _on_timeline_color_matte_add_requested(qint64 ms, const std::optional<QString> &track_id);
    void _on_timeline_shape_add_requested(qint64 ms, const std::optional<QString> &track_id, const QString &shape);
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
    void _add_timeline_keyframe_auto();
    void _delete_timeline_keyframe_auto();
    void _add_timeline_keyframe(const QString &kind);
    void _delete_timeline_keyframe(const QString &kind);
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
