#pragma once
// The open project document as the program holds it: its path, the unsaved
// and autosave marks, the save command and the autosave cycle with their
// writer threads, the crash-recovery offer at start-up, the unsaved-changes
// question of New, Open and close, and the document's message boxes.
//
// The window builds one controller, hands it a DocumentHost over the live
// project and forwards its menu commands here; the save and autosave rules
// themselves stay in ProjectSaveController and AutosaveController, which
// this controller drives as their host.  It never sees the window: the
// document to write, whether a sequence exists and whether a load, the
// history or a restore owns the project are questions to the host.  The
// load transaction (project_load_transaction.h) it owns too, with the
// window's adapter for it, so that one object holds every road into and out
// of a document.  Dialogs answer through the test seams below when those
// are set; the controller shows nothing else of its own.

#include "core/host_services.h"
#include "core/json.h"
#include "core/snapshot_value.h"
#include "document/autosave.h"
#include "document/project_load_transaction.h"
#include "document/project_save.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace velmora {

// The unsaved-changes question of New, Open and close: title "未保存の変更",
// the given texts and three buttons.
enum class UnsavedChangesAnswer { Save, Discard, Cancel };
struct UnsavedChangesQuestion {
    QString text;
    QString informative_text;  // already translated where it has a part
    QString discard_button;
};

// The icon of a document message box.
enum class DocumentMessage { Information, Warning, Critical };

// What an autosave reads of the live project to tell whether the committed
// history snapshot still describes it.
struct AutosaveLiveProject {
    QStringList layer_ids;
    QStringList track_ids;
    std::optional<QString> selected_layer_id;
    QStringList selected_layer_ids;
    std::int64_t duration_ms = 0;
};

// What the document needs of the live project and the window around it.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // The parent of the document's dialogs and message boxes.
    virtual QWidget *dialog_parent() = 0;

    // The live project.
    virtual bool history_busy() const = 0;
    virtual bool edits_blocked() const = 0;
    // Preview players still wait to be retired: an autosave waits for them.
    virtual bool preview_player_eviction_backlogged() const = 0;
    // A value typed into the inspector but not yet confirmed is committed.
    virtual void prepare_for_save() = 0;
    virtual QString default_save_path() const = 0;
    // The whole document; an autosave leaves its snapshot for the writer
    // (see set_autosave_snapshot), and so may a save (see set_save_snapshot).
    virtual Json build_document(bool autosave) = 0;

    // Effects on the window.
    virtual void set_window_title(const QString &title) = 0;
    virtual void remember_recent_project(const QString &path) = 0;
    // The paused high-resolution stills wait while a save runs or its
    // dialog is open.
    virtual void stop_paused_stills() = 0;
    // While the save dialog is open, pending still requests are dropped too
    // (shown stills stay) and a running thumbnail job is cancelled (it runs
    // again afterwards); a running save only holds new ones back.
    virtual void drop_pending_stills() = 0;
    // Save and Save As are offered exactly while no save runs.
    virtual void enable_save_actions(bool enabled) = 0;
    // The save dialog closed or the last write ended: background work held
    // back by the save may start again on the next event-loop turn.
    virtual void resume_background_work() = 0;
    // The hang watchdog learns that the modal save dialog has closed.
    virtual void note_heartbeat() = 0;

    // New and Open.  A reference probe or a media import is running: both
    // wait for it.
    virtual bool media_analysis_running() const = 0;
    // Crop mode on the canvas ends (kept) before the project is replaced.
    virtual void finish_canvas_crop_mode() = 0;
    // A new generation of the project: the sources the old one forced
    // offline or relinked by hand are forgotten.
    virtual void forget_source_overrides() = 0;
    // New, around the document's own steps: the window empties the project
    // (players, clips, sources, sequence timing and settings, marks, export
    // settings), then, once the document has no path and nothing unsaved,
    // empties the history and shows the empty project.
    virtual void clear_project_for_new() = 0;
    virtual void finish_new_project() = 0;

    // Start-up: a project document or an autosave opened (false when the
    // load did not start), and a start-up file that is no document.
    virtual bool open_document(const QString &path, bool recovery) = 0;
    virtual void note_startup_open(const QString &path) = 0;
    virtual void open_startup_file(const QString &path) = 0;

    // Diagnostics.
    virtual void mark_worker_started(QThread *worker, const QString &category, const QString &detail) = 0;
    virtual void record_worker_finished(QThread *worker) = 0;
    virtual bool performance_monitor_on() const = 0;
};

class DocumentController : public QObject {
    Q_OBJECT

Q_SIGNALS:
    // The project path or the unsaved-changes mark changed: the header that
    // names the project follows.
    void shown_state_changed(const std::optional<QString> &project_path, bool manual_save_dirty);
    // The unsaved mark went: the project holds what was saved (a save, an
    // open, New, or undo and redo back to that state).  The edit history
    // notes its place, which undo and redo may come back to.
    void saved_state_marked();

public:
    // `autosave_root` empty: no autosave, no recovery, no run lock.
    // `startup_file`: the document named on the command line, if any.
    DocumentController(DocumentHost &host, HostServices &services, const QString &autosave_root,
                       std::optional<QString> startup_file, std::function<double()> now, QObject *parent = nullptr);
    ~DocumentController() override;

    // The load transaction over the window's adapter (owned from here on).
    void set_load_host(std::unique_ptr<ProjectLoadHost> load_host);
    ProjectLoadTransaction *load() const { return load_; }

    // ---- The document's state -----------------------------------------
    const std::optional<QString> &project_path() const { return project_path_; }
    void set_project_path(const std::optional<QString> &path);
    bool manual_save_dirty() const { return manual_save_dirty_; }
    // A load (or the reference probe of an opened video) owns the project.
    bool loading_project() const { return loading_project_; }
    void set_loading_project(bool loading) { loading_project_ = loading; }
    // A history restore or a full rebuild owns the project; held by the
    // restore roads through a scoped flag.
    bool restoring_snapshot() const { return restoring_snapshot_; }
    bool &restoring_snapshot_flag() { return restoring_snapshot_; }
    // Raised by New, Open and a reference probe: late answers of the old
    // project's workers are stale, and the old project's source overrides
    // are forgotten.
    std::int64_t generation() const { return generation_; }
    void advance_generation();
    bool save_in_progress() const { return save_in_progress_; }
    bool save_dialog_active() const { return save_dialog_active_; }
    // How long one close request waits for the document workers before it
    // leaves the window open and tries again.
    int close_worker_wait_ms() const { return close_worker_wait_ms_; }
    void set_close_worker_wait_ms(int wait_ms) { close_worker_wait_ms_ = wait_ms; }
    // The start-up file not handled yet.
    const std::optional<QString> &startup_file() const { return startup_file_; }

    const QString &autosave_root() const { return autosave_root_; }
    const QString &autosave_session_id() const { return autosave_session_id_; }
    const QString &autosave_path() const { return autosave_path_; }
    QTimer *autosave_timer() const { return autosave_timer_; }
    QThread *autosave_worker() const { return autosave_worker_; }
    QThread *project_save_worker() const { return project_save_worker_; }
    ProjectSaveController &save() const { return *save_; }
    AutosaveController &autosave() const { return *autosave_; }

    // ---- Dirty marks and the autosave cycle -----------------------------
    void mark_project_dirty() { autosave_->mark_project_dirty(); }
    void mark_history_moved(bool at_saved_state) { autosave_->mark_history_moved(at_saved_state); }
    void mark_edit_operation(int quiet_ms) { autosave_->mark_edit_operation(quiet_ms); }
    void set_manual_save_dirty(bool dirty) { autosave_->set_manual_save_dirty(dirty); }
    void write_autosave(bool force = false, bool silent = false);
    // The snapshot the last autosave document leaves to its writer, and
    // whether it was the committed one reused.
    void set_autosave_snapshot(SnapshotPtr snapshot, bool reused);
    // Chooses and sets that snapshot: the committed history snapshot with
    // the live selection and length while it holds exactly the live clips
    // and tracks (it shares their records, so the autosave after an edit
    // copies nothing), else `fresh`'s snapshot of the live project.
    SnapshotPtr take_autosave_snapshot(const SnapshotPtr &committed, const AutosaveLiveProject &live,
                                       const std::function<EditableSnapshot()> &fresh);
    // The snapshot the save document being built leaves to its writer: the
    // writer makes it from the captured project and streams it into the
    // file, so the window never converts the clips into the document.
    void set_save_snapshot(DeferredSnapshot snapshot) { save_snapshot_ = std::move(snapshot); }
    void discard_current_autosave() { autosave_->discard_current_autosave(); }
    void discard_recovery_source() { autosave_->discard_recovery_source(); }
    void cleanup_old_autosaves();
    std::optional<QString> latest_recovery_candidate(const std::optional<QString> &project_file = std::nullopt);
    // Held for the whole run; closed and removed when the run ends.
    void close_run_lock();

    // ---- Save command ----------------------------------------------------
    bool save_project(bool save_as = false, bool synchronous = false) { return save_->save_project(save_as, synchronous); }
    void on_project_save_finished();

    // ---- New and Open ------------------------------------------------------
    // New: refused while media are analysed, then the unsaved-changes
    // question; the old project, its autosave and recovery source, its path
    // and its history go, and the empty project is shown.
    void new_project();
    // Open: refused while media are analysed, then the open dialog and the
    // unsaved-changes question; false when no load started.
    bool open_project();

    // ---- Questions and messages ------------------------------------------
    UnsavedChangesAnswer ask_unsaved_changes(const UnsavedChangesQuestion &question);
    // Unsaved changes are saved, dropped or keep the project (false).
    bool confirm_transition(const QString &action_text);
    // The open dialog's choice; none when cancelled.
    std::optional<QString> choose_project_to_open();
    void show_message(DocumentMessage icon, const QString &title, const QString &text);
    // The command-line document (after the offer of its own unsaved edits
    // when a crash left them), else the offer of a crash-left autosave, then
    // the start-up file that is no document.
    void handle_startup_recovery();

    // ---- Workers ------------------------------------------------------------
    // Asks the document workers (and `probe`, a load's reference probe) to
    // stop and waits for them at most budget_ms in all; the number still
    // running.  The autosave writer finishes its one file.
    int wait_for_workers(int budget_ms, QThread *probe);
    // Waits for each, so that no thread outlives its owner.
    void stop_workers(QThread *probe);

    // Test seams, empty in the program: a file chooser in place of the file
    // dialogs (save: true for the save dialog), the unsaved-changes answer
    // in place of its message box, and a wrapper around the full rebuild of
    // a load, through which tests make a document fail to apply.
    std::function<std::optional<QString>(bool save, const QString &proposed)> project_file_dialog;
    std::function<UnsavedChangesAnswer(const UnsavedChangesQuestion &)> unsaved_changes_answer;
    std::function<bool(const Json &, const QSet<QString> &, bool)> document_snapshot_restore;

private:
    enum class RecoveryAnswer { Recovered, Declined, NotOffered };
    // Shows the recovery question for the candidate; Yes starts its load.
    RecoveryAnswer offer_recovery(const QString &candidate);

    // The save command's and the autosave cycle's hosts (document_controller.cpp).
    class SaveAdapter;
    class AutosaveAdapter;
    friend class SaveAdapter;
    friend class AutosaveAdapter;
    void start_save_worker(const ProjectSaveRequest &request);
    void start_autosave_worker(const AutosaveWriteRequest &request, const QString &path);
    void show_manual_save_dirty(bool dirty);
    std::optional<QString> choose_save_path(const QString &proposed_path);
    // Elapsed milliseconds turned back into the start time the metric expects.
    void record_elapsed_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms);

    DocumentHost &host_;
    HostServices &services_;
    std::function<double()> now_;
    std::optional<QString> project_path_;
    std::optional<QString> startup_file_;
    QString autosave_root_;
    QString autosave_session_id_;
    QString autosave_path_;
    QPointer<QTimer> autosave_timer_;
    QPointer<QThread> autosave_worker_;
    QPointer<QThread> project_save_worker_;
    bool manual_save_dirty_ = false;
    bool loading_project_ = false;
    bool restoring_snapshot_ = false;
    bool save_in_progress_ = false;
    bool save_dialog_active_ = false;
    bool autosave_snapshot_reused_ = false;
    SnapshotPtr autosave_snapshot_;
    DeferredSnapshot save_snapshot_;
    std::int64_t generation_ = 0;
    int close_worker_wait_ms_ = 2000;
    // The save command and the autosave cycle: they own the save requests
    // and contexts, the save generation, the dirty flags, the revision and
    // the recovery source.
    std::unique_ptr<SaveAdapter> save_host_;
    std::unique_ptr<AutosaveAdapter> autosave_host_;
    std::unique_ptr<ProjectSaveController> save_;
    std::unique_ptr<AutosaveController> autosave_;
    // Another running copy sees that this run's autosave is alive and
    // neither offers nor deletes it.
    std::unique_ptr<AutosaveRunLock> run_lock_;
    std::unique_ptr<ProjectLoadHost> load_host_;
    QPointer<ProjectLoadTransaction> load_;
};

}  // namespace velmora
