#pragma once
// The editor's one window.  It builds the subsystem controllers, hands each
// its host adapter (the mainwindow_*.cpp files answer from the members
// here), wires their signals, and keeps the forwarders that menus,
// shortcuts and the other rooms call under their old names.  All members
// are GUI-thread state, except what the hang watchdog reads through the
// diagnostics host, which is atomic or locked.

#include "core/host_services.h"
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
#include "inspector/effect_transfer_controller.h"
#include "inspector/inspector_controller.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"
#include "canvas/clip_placement.h"
#include "inspector/layer_page.h"
#include "inspector/text_style_controller.h"
#include "media/media_import_queue.h"
#include "media/relink_controller.h"
#include "media/source_relink.h"
#include "runtime/diagnostic_clock.h"
#include "runtime/shutdown_sequence.h"
#include "services/user_preset_bundle_controller.h"
#include "runtime/diagnostics_monitor.h"
#include "timeline/clip_clipboard_controller.h"
#include "timeline/clip_command_controller.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/layer_table_controller.h"
#include "timeline/marker_commands.h"
#include "timeline/ripple_controller.h"
#include "timeline/sequence_settings_controller.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/text_panel_controller.h"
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

struct LayerRuntime;
struct TrackState;
struct SnapshotRecords;
class FrameExportController;
class ShutdownMediaTeardown;
class ShutdownTeardownHost;
class FrameExportHost;
class ExportUserPresets;
class ExportUserPresetHost;
namespace canvas {
class CanvasView;
class CanvasInterface;
class LayerItem;
}

using TextLayerOptions = timeline::TextLayerOptions;
struct HistoryCommand;
struct ProjectLoadCheckpoint;
class SessionActivityLease;
struct UpdateConfig;
class UpdateCheckController;
class AssociationController;
class PersistentWaveformCache;
class StorageMaintenanceController;

// What a clip's source gives its runtime: the probe result (none for
// generated clips and images without one) and whether the source is missing.
struct ClipSource {
    std::optional<VideoInfo> info;
    bool offline = false;
    // `info` stands in for a probe (built from the saved clip): the clip's
    // recorded source length stays.
    bool placeholder = false;
};

class MainWindow : public ui::QMainWindow {
    Q_OBJECT

public:
    // `initial_file`: the document named on the command line, if any.
    explicit MainWindow(const std::optional<QString> &initial_file = std::nullopt, QWidget *parent = nullptr);
    ~MainWindow() override;

    // The services every controller shares (clock, metrics, sequence and
    // shutdown state), built first: the controllers made while the window
    // is built receive it (mainwindow_host_services.cpp).
    static std::unique_ptr<HostServices> _make_host_services(MainWindow &window);
    std::unique_ptr<HostServices> _host_services = _make_host_services(*this);

    // ---- Qt overrides ---------------------------------------------------
    bool eventFilter(QObject *watched, QEvent *event) override;  // timeline wheel routing
    void closeEvent(QCloseEvent *event) override;                 // asynchronous shutdown
    void resizeEvent(QResizeEvent *event) override;               // responsive layout
    void dragEnterEvent(QDragEnterEvent *event) override;         // media drops
    void dropEvent(QDropEvent *event) override;

    // ---- Start-up calls (each owned by its subsystem) --------------------
    void _update_empty_project_state();
    bool _handle_native_timeline_wheel(int delta, bool horizontal);  // Windows; true when the timeline took it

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
    bool _restore_history_patch(const HistoryPatch &patch);
    // `records`: the snapshot's clip and track records decoded beforehand.
    bool _restore_snapshot(SnapshotRef snapshot, const QSet<QString> &forced_offline_paths = {},
                           bool allow_full_source_duration_migration = false,
                           std::shared_ptr<SnapshotRecords> records = nullptr);
    // Construction: the controller, its host and the undo/redo actions.
    void _create_edit_history();
    // Undo, redo and the history's state: the actions and tests ask it.
    EditHistoryController &history() const { return *_history; }
    // Hands the state to the project model, whose `changed` signal carries
    // it to the runtimes and the views (the clips become exactly those of
    // the state, in its order; a clip keeps its runtime unless `made` holds
    // a new one for it, which joins `layers` marked as made for the
    // restore); `changed_ids` names the only clips
    // that may differ (a patch step), `metric_prefix` the operation the
    // views' patch timings are named after (empty: "history-patch");
    // `full_views` rebuilds the timeline rows and the layer table instead of
    // patching them.  A state handed over as a temporary is moved into the
    // model rather than copied.
    void _apply_project_state(ProjectState state,
                              const QHash<QString, std::shared_ptr<LayerRuntime>> &made,
                              const QStringList *changed_ids = nullptr, const QString &metric_prefix = {},
                              bool full_views = false);

    // ---- Project model (mainwindow_project.cpp) ------------------------------
    // The model owns the project state and every reader asks it; the
    // window keeps only the clips' runtimes (`layers`: players, canvas items,
    // caches), whose records the window's follower of `changed` writes.  The
    // timeline rows and the layer table follow the model from timeline/
    // (connected after the window), the inspector from inspector/.
    ProjectModel *project_model() const { return _project_model; }
    void _create_project_model();
    void _on_project_changed(const ChangeSet &changes);
    // The road of every edit controller's host: ProjectModel::apply, which
    // runs `edit` all or nothing, announces it and records its one history
    // step by `record` when given, else as the change set says.  The
    // runtimes of the clips the edit adds are made by the announcement's
    // follower from the model's records.
    EditResult _apply_project_edit(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                                   const EditRecorder &record = {});
    // The model's state: what every edit controller's host reads.
    const ProjectState &_project_state();
    // The playhead and the selection the user moves outside edits: the
    // model takes them without an announcement.
    void _follow_playhead(std::int64_t position_ms);
    void _follow_selection(const std::optional<QString> &primary_id, const QStringList &selected_ids);
    // A change of the members besides the clips that is no edit of the
    // user's (a new project, a sequence founded by its first source): the
    // model restores it, nothing is committed, and the views follow.
    void _restore_project_members(const std::function<void(ProjectState &)> &change);
    // The probe result and offline mark of a clip's source: `info_override`
    // when given; for video and audio else the probe cache, another clip's
    // probe of the same source, or a probe now; a placeholder built from the
    // saved clip when the source is missing or no probe program exists.
    // Nothing for a media clip without a source path.
    std::optional<ClipSource> _clip_source(const LayerState &state, const std::optional<VideoInfo> &info_override,
                                           std::optional<bool> source_exists_override);
    // What a clip's record takes from its runtime's making: its source
    // reference, "base" read as "video", a probed source's length.
    void _normalize_clip_record(LayerState &state, const ClipSource &source);
    // The project model's clip admission: each clip an edit or restore adds
    // (without a runtime a restore made for it) gets its normalised record,
    // and inside an edit its missing track, so the model holds what the
    // clip's runtime will.
    void _admit_new_clips(ProjectState &state, const QStringList &added_ids);
    // What the admission found of each clip's source, taken by the runtime
    // factory while the change is followed: a source is looked at (and an
    // unreadable one probed) once per added clip.
    QHash<QString, ClipSource> _admitted_sources;
    // Seam of the canvas and playback code: a clip's runtime made from its
    // state, normalised as the admission does.  The canvas item, players,
    // thumbnails, waveforms and proxies join it with their subsystems.
    std::shared_ptr<LayerRuntime> _create_runtime_from_state(LayerState state,
                                                             const std::optional<VideoInfo> &info_override = std::nullopt,
                                                             bool materialize_item = true,
                                                             std::optional<bool> source_exists_override = std::nullopt);

    // ---- Project documents, autosave and recovery (mainwindow_document*.cpp) -
    // The document controller (document/document_controller.h) owns the
    // commands; the window answers its hosts.
    DocumentController *document() const { return _document; }
    ProjectLoadTransaction *_project_load() const { return _document ? _document->load() : nullptr; }
    Json _project_payload(bool autosave = false);
    Json _output_settings_dict() const;
    void _apply_output_settings_dict(const Json &data);
    QString _sequence_name_stem() const;
    QString _default_project_save_path() const;
    void _refresh_header_project_label();
    void _remember_recent_project(const QString &path);
    using UnsavedChangesAnswer = velmora::UnsavedChangesAnswer;
    using UnsavedChangesQuestion = velmora::UnsavedChangesQuestion;
    // New's share of the window (DocumentController::new_project).
    void _clear_project_for_new();
    void _clear_layers();
    std::unique_ptr<ProjectLoadHost> _make_project_load_host();
    bool _reference_probe_running() const;
    bool _media_import_busy() const;
    bool _document_history_busy() const { return _history && _history->history_busy(); }
    // What the document code asks of the other rooms.
    void _pause_playback_for_document();
    void _finish_canvas_crop_mode();
    void _refresh_source_reference_manifest_for_save();
    QStringList _refresh_project_missing_sources();
    void _schedule_missing_source_recovery_prompt();
    void _set_export_enabled(bool enabled);
    void _ensure_default_target_track();
    void _restore_target_track_from_ui_state(const Json &ui_state);
    void _init_document_controllers(const std::optional<QString> &initial_file);
    QThread *_reference_probe_worker() const;

    // ---- Sequence frame timing (mainwindow_sequence.cpp) ------------------
    std::int64_t _sequence_end_ms() const;
    // Derives the duration, the playhead, the markers and the export jobs
    // from the clips (over `duration_floor_ms` when given, else the
    // project's floor) and hands them to the model, which announces what
    // moved.
    void _recalculate_project_duration(std::optional<std::int64_t> duration_floor_ms = std::nullopt);
    // Hands the model's timing, as `change` leaves it, back to the model.
    void _follow_timing(const std::function<void(SequenceTiming &)> &change);
    QString _format_project_time(std::int64_t ms) const;
    std::int64_t _quantize_sequence_ms(std::int64_t ms) const;
    std::int64_t _parse_project_time(const QString &text) const;
    void _sync_keep_ranges_from_queue();
    void _sync_independent_sequence_info(bool update_ui = true);
    void _refresh_range_table();
    void _update_project_position_ui(bool preserve_timeline_view = false);
    void _refresh_layer_add_context();
    void _apply_preset();
    void _on_export_profile_changed();
    void _apply_canvas_settings(bool force = false, bool commit_history = true);
    // Resizes the canvas in one model edit (with `also`'s settings), scaling
    // every clip's box once when asked; the caller records the step.
    void _resize_canvas(qint64 width, qint64 height, const QString &colour, bool scale_clips,
                        const std::function<void(ProjectState &)> &also = {});
    bool refresh_project_file_association();
    void _maybe_check_for_updates();
    void _prompt_project_association_once();
    void _build_ui();
    void _update_transport_rate_ui();
    void _build_menu();
    void _connect_signals();
    void _setup_timeline_shortcuts();
    int _load_default_still_duration_ms();
    void _open_startup_document(const QString &path);  // the command line's, from the recovery

    // ---- Media sources (mainwindow_media.cpp): forwarders to media/media_import_queue.h
    void _create_media_import();
    void open_file_dialog();
    bool _runtime_source_refresh_pending(const LayerRuntime &runtime);
    QString _ensure_state_source_reference_id(LayerState &state);
    // Clip creation (timeline/clip_creation_controller.h; mainwindow_clip_creation.cpp).
    static std::unique_ptr<timeline::ClipCreationHost> _make_clip_creation_host(MainWindow &window);
    std::unique_ptr<timeline::ClipCreationHost> _clip_creation_host = _make_clip_creation_host(*this);
    QPointer<timeline::ClipCreationController> _clip_creation =
        new timeline::ClipCreationController(*_clip_creation_host, *_host_services, this);
    timeline::ClipCreationController &clip_creation() const { return *_clip_creation; }
    std::optional<QString> _create_track(const QString &name = QString(), const QString &track_id = QString(),
                                         std::optional<qint64> order = std::nullopt);
    static int _minimum_text_box_height(const QString &text, int font_size, const QString &family = QStringLiteral("Meiryo"),
                                        double width = 16384);
    void _add_paths_at_timeline_position(const QStringList &paths, qint64 start_ms,
                                         const std::optional<QString> &target_track_id);
    std::function<QStringList()> _media_file_dialog;  // test seam: chooser in place of the open dialog
    void _show_layer_table_context_menu(int row, const QPoint &global_pos);
    void _connect_layer_page_signals();  // the layer page's buttons, the table's drops and menu
    // Test seam: picks an action of a context menu in place of its modal loop.
    std::function<::QAction *(::QMenu *, const QPoint &)> _context_menu_chooser;

    // ---- Diagnostics (runtime/diagnostics_monitor.h; mainwindow_diagnostics.cpp)
    void _create_diagnostics(const QString &log_directory, bool enabled);
    void _append_performance_log(const QString &event);
    QString _performance_summary(bool localized = false) const;
    void _show_performance_status();
    void _setup_performance_monitor();
    QString _performance_runtime_text(bool localized = false) const;
    double _record_operation_metric(const QString &category, double started_at, const QString &detail = {},
                                    double threshold_ms = 20.0);
    void _mark_worker_started(QThread *worker, const QString &category, const QString &detail = {});
    void _record_worker_finished(QThread *worker, const QString &result = QStringLiteral("finished"));
    void _schedule_memory_cleanup(const QString &reason, bool full = false,
                                  std::optional<int> delay_ms = std::nullopt);
    std::unique_ptr<DiagnosticsMonitor> _diagnostics;

    // ---- Preview playback (mainwindow_playback.cpp): forwarders to playback/preview_controller.h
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
    QPointer<PreviewController> _preview;
    // Monotonic clock in seconds (heartbeat, metrics, worker stamps); tests replace it.
    std::function<double()> _monotonic_clock = monotonic_seconds;
    double _now() const { return _monotonic_clock(); }
    // Start-up steps ("step:<n>") and calls in the order they ran; scheduled calls and delays.
    QStringList _startup_trace;
    QList<std::pair<QString, int>> _startup_schedule;

    // ==== Shell and runtime frame
    QString _application_root;
    QString _log_directory;  // never changes after construction (read by the watchdog)
    bool _qml_diff_sync_enabled = true;
    // Workspaces (shell/workspace_controller.h), wheel routing (shell/wheel_routing.h).
    QPointer<WorkspaceController> workspace;
    void _create_workspace_controller();
    std::unique_ptr<shell::TimelineWheelRouter> wheel_router;
    void _create_wheel_router();

    // ==== Project model and document
    std::optional<QString> input_path;
    std::optional<VideoInfo> video_info;
    bool _empty_sequence_settings_touched = false;
    bool _bulk_restore_in_progress = false;
    qint64 _bulk_restore_created_total = 0;
    qint64 _bulk_restore_reset_total = 0;
    OrderedMap<QString, std::shared_ptr<LayerRuntime>> layers;
    OrderedMap<QString, int> timeline_track_heights;
    // The document controller (a child of the window) and its host.
    std::unique_ptr<DocumentHost> _document_host;
    QPointer<DocumentController> _document;
    OutputSettings _output_settings_state;  // stands in for the export and preview widgets
    // The edit history: stacks, committed snapshot, busy and retry marks and
    // the fallback counters live in the controller (a child of the window),
    // which owns the host adapter that answers from the members here.
    QPointer<EditHistoryController> _history;
    // The project model (a child of the window); the edit history is its
    // commit host.
    QPointer<ProjectModel> _project_model;
    QPointer<ui::QProgressDialog> _history_progress;
    QPointer<ui::QAction> undo_action;
    QPointer<ui::QAction> redo_action;

    // ==== FFmpeg engines (engines/engine_controller.h; host in mainwindow_engines.cpp)
    std::unique_ptr<engines::EngineController> _engines;
    void _create_engines();
    void _apply_feature_gates();

    // ==== Media sources
    std::shared_ptr<media::MediaImportHost> _media_import_host;
    QPointer<media::MediaImportQueue> media_import;
    // Relinking offline sources (media/relink_controller.h; mainwindow_relink.cpp).
    std::unique_ptr<media::RelinkHost> _relink_host;
    std::unique_ptr<media::RelinkPrompts> _relink_prompts;
    QPointer<media::RelinkController> _relink;
    void _create_relink_controller();

    // ==== Timeline editing
    std::optional<QString> target_track_id;
    bool _target_track_state_explicit = false;
    bool _updating_layer_ui = false;
    QString _clipboard_generation;  // hexadecimal random UUID, fixed for the process
    // The Text page (timeline/text_panel_controller.h; host in
    // mainwindow_text_panel.cpp): its rows follow the project model.
    std::unique_ptr<timeline::TextPanelHost> _text_panel_host;
    QPointer<timeline::TextPanelController> _text_panel;
    // The timeline rows' host (mainwindow_editing.cpp): they follow the model.
    std::unique_ptr<timeline::TimelineRowsHost> _timeline_rows_host;

    // Tracks, locks and the target track (mainwindow_editing.cpp); rules in timeline/.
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
    // Timeline gesture handlers (timeline/timeline_edit_controller.h).
    static std::unique_ptr<timeline::TimelineEditHost> _make_timeline_edit_host(MainWindow &window);
    std::unique_ptr<timeline::TimelineEditHost> _timeline_edit_host = _make_timeline_edit_host(*this);
    std::unique_ptr<timeline::TimelineEditController> _timeline_edits =
        std::make_unique<timeline::TimelineEditController>(*_timeline_edit_host, *_host_services);
    timeline::TimelineEditController &timeline_edits() const { return *_timeline_edits; }
    // Clip clipboard and timeline markers (timeline/clip_clipboard_controller.h,
    // timeline/marker_commands.h; hosts in mainwindow_clipboard_markers.cpp),
    // made on first use: the clipboard id is fixed during construction.
    std::unique_ptr<timeline::ClipClipboardHost> _clip_clipboard_host;
    std::unique_ptr<timeline::ClipClipboardController> _clip_clipboard;
    std::unique_ptr<timeline::MarkerHost> _marker_host;
    std::unique_ptr<timeline::MarkerController> _markers;
    timeline::ClipClipboardController &clip_clipboard();
    timeline::MarkerController &markers();
    // The one-line text prompt of the controllers' hosts (marker and clip
    // names); none when cancelled.  `_text_prompt` answers it in tests.
    std::optional<QString> _ask_text_line(const QString &title, const QString &label, const QString &current);
    std::function<std::optional<QString>(const QString &title, const QString &label, const QString &current)> _text_prompt;
    // Splitting, deletion, the clip and track menus and the track controls
    // (timeline/clip_command_controller.h; mainwindow_clip_commands.cpp).
    static std::unique_ptr<timeline::ClipCommandHost> _make_clip_command_host(MainWindow &window);
    std::unique_ptr<timeline::ClipCommandHost> _clip_command_host = _make_clip_command_host(*this);
    std::unique_ptr<timeline::ClipCommandController> _clip_commands =
        std::make_unique<timeline::ClipCommandController>(*_clip_command_host, *_host_services);
    // Ripple delete (timeline/ripple_controller.h), on the same host.
    std::unique_ptr<timeline::RippleController> _ripple =
        std::make_unique<timeline::RippleController>(*_clip_command_host, *_host_services);
    // Test seams, empty in the program: the information box and the track
    // sound restore prompt.
    std::function<void(const QString &title, const QString &text)> _information_shown;
    std::function<timeline::TrackAudioChoice(const QString &track_name, int member_count)> _track_audio_restore_answer;
    // Layer table rows (timeline/layer_table_controller.h; mainwindow_layer_table.cpp).
    static std::unique_ptr<timeline::LayerTableHost> _make_layer_table_host(MainWindow &window);
    std::unique_ptr<timeline::LayerTableHost> _layer_table_host = _make_layer_table_host(*this);
    QPointer<timeline::LayerTableController> _layer_table_rows =
        new timeline::LayerTableController(*_layer_table_host, *_host_services, this);
    ::QWidget *_create_layer_table();
    void _refresh_layer_table_patch(const QStringList &changed_ids, const QSet<QString> &affected_track_ids);
    void select_layers(const QStringList &layer_ids, const std::optional<QString> &primary_id = std::nullopt,
                       bool from_table = false);
    std::optional<QString> _layer_id_from_table_row(int row) const;
    std::optional<QString> _track_id_from_table_row(int row) const;

    // ==== Preview canvas
    // Canvas items (canvas/canvas_items_controller.h; host in mainwindow_canvas.cpp).
    static std::unique_ptr<canvas::CanvasItemsHost> _make_canvas_items_host(MainWindow &window);
    std::unique_ptr<canvas::CanvasItemsHost> _canvas_items_host = _make_canvas_items_host(*this);
    std::unique_ptr<canvas::CanvasItemsController> _canvas_items =
        std::make_unique<canvas::CanvasItemsController>(*_canvas_items_host);
    canvas::CanvasItemsController &canvas_items() const { return *_canvas_items; }
    canvas::CanvasView *_quick_canvas() const;  // null on the graphics-view canvas
    canvas::CanvasInterface *_canvas() const;   // either canvas; null before the panel is built
    ::QWidget *_try_create_quick_canvas();  // null on the legacy road or when the scene fails
    ::QWidget *_create_legacy_canvas();     // the graphics-view canvas, for the rest of the run
    // The class pair of canvas and items the run uses: the graphics-view
    // pair once that canvas is built, the Qt Quick pair otherwise.
    canvas::CanvasClass _canvas_class() const;
    static inline QString _quick_canvas_scene_path;  // test seam: the scene file (empty: the program's)
    qint64 _next_z_index() const;
    void _wire_layer_item(canvas::LayerItem *item);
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

    // ---- Canvas edits become commits (canvas/canvas_edit_controller.h; mainwindow_canvas_edit.cpp)
    static std::unique_ptr<canvas::CanvasEditHost> _make_canvas_edit_host(MainWindow &window);
    std::unique_ptr<canvas::CanvasEditHost> _canvas_edit_host = _make_canvas_edit_host(*this);
    std::unique_ptr<canvas::CanvasEditController> _canvas_edit =
        std::make_unique<canvas::CanvasEditController>(*_canvas_edit_host, *_host_services);
    canvas::CanvasEditController &canvas_edits() const { return *_canvas_edit; }
    void _connect_canvas_edit_signals();
    void _wire_layer_item_edits(canvas::LayerItem *item);
    // The clip's warp (switch and corners) alone, and its rotation at the
    // playhead and mirroring alone, pushed to its canvas item, if any.
    void _apply_perspective_to_runtime(LayerRuntime &runtime);
    void _apply_rotation_flip_to_runtime(LayerRuntime &runtime);

    // ==== Layer inspector (inspector/inspector_controller.h; host in mainwindow_inspector.cpp)
    QPointer<inspector::InspectorPage> inspector_page;
    QPointer<inspector::LayerPage> layer_page;
    static std::unique_ptr<inspector::InspectorHost> _make_inspector_host(MainWindow &window);
    std::unique_ptr<inspector::InspectorHost> _inspector_host = _make_inspector_host(*this);
    QPointer<inspector::InspectorController> _inspector =
        new inspector::InspectorController(*_inspector_host, *_host_services, this);
    inspector::InspectorController &inspector_controller() const { return *_inspector; }
    void _connect_inspector_signals();
    void _load_selected_layer_into_controls() { _inspector->load_controls(); }
    LayerRuntime *_inspector_selected_runtime() const;
    std::pair<qint64, qint64> _source_dimensions(const LayerRuntime &runtime) const;
    // Effect copy, paste and the effect preset bar
    // (inspector/effect_transfer_controller.h; host in mainwindow_effect_transfer.cpp).
    static std::unique_ptr<inspector::EffectTransferHost> _make_effect_transfer_host(MainWindow &window);
    std::unique_ptr<inspector::EffectTransferHost> _effect_transfer_host = _make_effect_transfer_host(*this);
    QPointer<inspector::EffectTransferController> _effect_transfer =
        new inspector::EffectTransferController(*_effect_transfer_host, *_host_services, this);
    inspector::EffectTransferController &effect_transfer() const { return *_effect_transfer; }
    void _refresh_effect_user_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    // The window's inspector commands (mainwindow_inspector_apply.cpp).
    // The trigger is the box whose signal started the apply: only W and H
    // resize about the anchor; a save or an export applies as typed.
    void apply_selected_layer_properties(inspector::ApplyTrigger trigger = inspector::ApplyTrigger::Other);
    void reset_selected_crop();
    void set_selected_deinterlace_mode(const QString &mode);
    void apply_selected_playback_rate(std::optional<double> explicit_rate = std::nullopt);
    void edit_shape_layer(const std::optional<QString> &layer_id = std::nullopt);
    void edit_color_matte_layer(const std::optional<QString> &layer_id = std::nullopt);
    // The timeline panel's keyframe buttons follow the selected clip.
    void _connect_keyframe_signals();
    void _update_timeline_keyframe_buttons();

    // ==== Export
    // The export road (export/export_road_controller.h; mainwindow_export_runner.cpp).
    void _create_export_runner(const QString &export_log_path);
    ExportRoadController *export_road() const { return _export_road; }
    QPointer<ExportRoadController> _export_road;
    QStringList _pending_restore_probe_source_names() const;
    void set_in_point() { _export_road->set_in_point(); }
    void set_out_point() { _export_road->set_out_point(); }
    void add_selected_range_to_queue() { _export_road->add_selected_range_to_queue(); }
    void clear_export_queue() { _export_road->clear_export_queue(); }
    void open_export_settings_dialog() { _export_road->open_settings_dialog(); }

    // ---- Preferences, recent projects and help (services/user_services.h; mainwindow_services.cpp)
    UserServices *services() const { return _services; }
    void _create_user_services();
    QPointer<UserServices> _services;
    QString _default_output_directory() const;
    void _remember_output_directory(const QString &value);
    void _refresh_recent_project_views();
    void _open_official_page(const QString &section);
    void _open_current_session_log_directory();
    QString _sanitized_diagnostic_summary() const;
    void _copy_sanitized_diagnostics();
    bool _open_with_desktop(const QUrl &url);

    // ---- Update checks and the project file association
    // (services/update_check_controller.h, services/association_controller.h;
    // mainwindow_update_association.cpp)
    void _create_update_and_association_services();
    QPointer<UpdateCheckController> _update_checks;
    std::unique_ptr<AssociationController> _association;

    // ==== Runtime services
    int default_still_duration_ms = 5000;
    std::shared_ptr<SessionActivityLease> _session_activity_lease;
    std::shared_ptr<SessionActivityLease> _log_activity_lease;
    // Storage maintenance (services/storage_maintenance_controller.h;
    // mainwindow_storage.cpp), owner of the persistent waveform cache it
    // measures and clears, which the waveform workers read and fill.
    QPointer<StorageMaintenanceController> _storage_maintenance;
    void _create_storage_maintenance();
    std::shared_ptr<media::WaveformCacheStore> _waveform_cache_store() const;
    void _close_storage_maintenance();
    // The shutdown sequence (runtime/shutdown_sequence.h), a child of the window.
    std::shared_ptr<ShutdownHost> _shutdown_host;
    QPointer<ShutdownSequence> _shutdown;
    bool _shutting_down() const { return _shutdown && _shutdown->in_progress(); }
    void _init_shutdown_sequence();
    // The media teardown of the shutdown (playback/shutdown_teardown.h), made on first use.
    ShutdownMediaTeardown *shutdown_teardown();
    std::shared_ptr<ShutdownTeardownHost> _shutdown_teardown_host;
    QPointer<ShutdownMediaTeardown> _shutdown_teardown;
    void _start_native_shutdown_teardown();
    void _finalize_async_shutdown();

    // Widgets made by the window builder (read by the diagnostics).
    QPointer<QWidget> timeline;
    QString _timeline_runtime_text(bool localized) const;
    QPointer<QWidget> layer_table;
    QPointer<QWidget> canvas_view;

    // ==== Window layout (mainwindow_layout.cpp, mainwindow_workspaces.cpp)
    // The per-user settings store in which every "v14/" key lives.
    std::unique_ptr<QSettings> _ui_settings() const;
    QWidgetAction *add_dropdown_control(::QMenu *menu, const QString &label_text, ::QWidget *control, int width = 230);
    void _apply_v14_theme();
    void _connect_layout_signals();
    void _apply_preview_zoom_from_combo(int index);
    Q_SLOT void _sync_preview_zoom_combo(double factor);  // also a slot: optional canvas signal
    // Page builders.
    void _build_export_dialog();      // export
    void _build_composite_tab();      // layer inspector (also builds the layer page)
    void _build_text_tab();           // timeline editing
    void _build_queue_tab();          // export
    ::QWidget *_create_canvas_view();       // preview canvas: Qt Quick, else the graphics view
    ::QWidget *_create_timeline_widget();
    void _refresh_export_ui_summary();             // export
    QString _remembered_output_directory() const;  // runtime services

    void _refresh_layer_table();  // timeline editing
    void _refresh_text_panel();   // timeline editing

    // Sequence settings (timeline/sequence_settings_*.h; mainwindow_sequence_settings.cpp).
    // The window carries out an apply: it changes the canvas, clips and history.
    void _build_sequence_tab();
    void _apply_sequence_settings_to_widgets();
    void _apply_sequence_settings();
    void _carry_out_sequence_settings(const timeline::SequenceApplyRequest &request);
    // The canvas, the timeline's ruler and frame grid and the sequence page
    // brought up to the applied settings; called by the model's follower.
    void _follow_sequence_settings();
    bool _initialize_independent_still_sequence(const QString &first_image_path, qint64 duration_ms);
    QString _effective_preview_audio_sync_accuracy() const;
    timeline::SequenceSettingsController &sequence_settings() const { return *_sequence_settings; }
    int _current_default_still_duration_ms() const;  // new image clips' display time
    // Test seams, empty in the program: colour dialog, yes/no answer, preset name, warning.
    std::function<std::optional<QColor>(const QColor &)> _canvas_color_dialog;
    std::function<bool(const QString &title, const QString &text)> _question_answer;
    std::function<std::optional<QString>(const QString &title, const QString &proposed)> _preset_name_prompt;
    std::function<void(const QString &title, const QString &text)> _warning_shown;
    bool _ask_question(const QString &title, const QString &text);
    void _show_warning(const QString &title, const QString &text);

    // Root, panels (shell/main_layout.h); the transport row (playback/transport_bar.h).
    QPointer<MainLayoutView> layout_view;
    QPointer<TransportBar> transport_bar;
    QPointer<::QScrollArea> _composite_scroll;
    QPointer<::QWidget> _layer_scroll_page;
    OrderedMap<QString, QPointer<InspectorSection>> inspector_sections;
    QPointer<timeline::TimelinePanel> timeline_panel;
    QPointer<timeline::SequenceSettingsPage> sequence_page;
    std::unique_ptr<timeline::SequenceSettingsHost> _sequence_settings_host;
    QPointer<timeline::SequenceSettingsController> _sequence_settings;
    // Source labels the clip creation code resets; no page shows them.
    QPointer<ui::QLabel> source_name_label;
    QPointer<ui::QLabel> source_info_label;

    // ==== Menus (mainwindow_menus.cpp), signal wiring (mainwindow_signals.cpp)
    // The menu bar (shell/menu_bar.h); every entry's request comes to _on_menu_request.
    QPointer<MenuBarView> menus;
    void _on_menu_request(const MenuRequest &request);
    QPointer<::QShortcut> rename_layer_shortcut;  // F2 on the layer table
    void _set_ui_language_preference(const QString &value);
    void _connect_autosave_setting_signals();
    // The effects menu presses the inspector's buttons (by object name), so it
    // does exactly what the button does, and nothing while it is disabled.
    void _click_inspector_button(const QString &object_name);
    void _install_timeline_scroll_wheel_route();

    // The background work a new online video clip asks for.
    void _start_thumbnail_worker(const std::shared_ptr<LayerRuntime> &runtime, double seconds);
    void _queue_preview_proxy(const std::shared_ptr<LayerRuntime> &runtime);
    void _schedule_paused_high_res_stills(std::optional<int> delay_ms = std::nullopt);
    // Timeline editing.
    void cut_selected_clips();
    void copy_selected_clips();
    void paste_clips_at_playhead();
    void ripple_delete_selected(const std::optional<QStringList> &layer_ids = std::nullopt);
    std::optional<QString> _layer_panel_target_track_id();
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
    // Layer inspector.
    void copy_selected_effects(const QString &category);
    void paste_effects_to_selected(const QString &category);
    void copy_selected_text_style(std::optional<bool> use_text_panel = std::nullopt);
    void paste_text_style_to_selected(std::optional<bool> use_text_panel = std::nullopt);
    void _update_clipboard_actions();
    void _update_text_style_actions();
    void _export_user_preset_bundle();
    void _import_user_preset_bundle();
    // Text style transfer and presets, preset backups (inspector/text_style_controller.h,
    // services/user_preset_bundle_controller.h; mainwindow_user_presets.cpp).
    inspector::TextStyleController &text_styles();
    UserPresetBundleController &user_preset_bundles();
    void _refresh_text_style_user_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    void _refresh_all_user_preset_combos();
    std::unique_ptr<inspector::TextStyleHost> _text_style_host;
    QPointer<inspector::TextStyleController> _text_styles;
    std::unique_ptr<UserPresetBundleHost> _user_preset_bundle_host;
    QPointer<UserPresetBundleController> _user_preset_bundles;
    // Export user presets of the export settings dialog
    // (export/export_user_presets.h; mainwindow_user_presets.cpp).
    ExportUserPresets &export_user_presets();
    void _refresh_export_user_preset_combo(const std::optional<QString> &selected_name = std::nullopt);
    std::unique_ptr<ExportUserPresetHost> _export_user_preset_host;
    QPointer<ExportUserPresets> _export_user_presets;
    void add_or_update_audio_keyframe();
    void _on_timeline_audio_keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double volume);
    void _on_timeline_clip_volume_changed(const timeline::ClipVolumeRequest &request);
    // Export worker and export user road.
    void export_current_frame();
    // The still of the playhead (export/frame_export.h; mainwindow_frame_export.cpp).
    FrameExportController *frame_export();
    std::shared_ptr<FrameExportHost> _frame_export_host;
    QPointer<FrameExportController> _frame_export;
    void _execute_queue_tool();
    void _set_queue_tool_mode(const QString &mode);
    void _on_timeline_ranges_changed(const std::vector<std::pair<std::int64_t, std::int64_t>> &ranges);
    // Runtime services.
    void _open_storage_maintenance();
    void _check_for_updates_manually();
    void _configure_update_source();
    void _set_auto_update_check_enabled(bool enabled);
    UpdateConfig _effective_update_config();
    static bool association_supported();
    void _register_project_file_association();
    void _unregister_project_file_association();
    void _poll_async_shutdown();                 // one step of the asynchronous shutdown
    QString _canvas_render_backend_name() const;  // the preview renderer, for the summary

private:
    void _trace_step(int step);
    void _run_startup_call(const QString &name, const std::function<void()> &call);
    void _schedule_startup_call(const QString &name, int delay_ms, std::function<void()> call);
    QTimer *_make_timer(int interval_ms, bool single_shot, bool precise, void (MainWindow::*slot)());
};

}  // namespace velmora
