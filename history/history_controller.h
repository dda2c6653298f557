#pragma once
// The edit history controller: turns each commit into at most one undo step,
// keeps the undo and redo stacks, the last committed snapshot and the place
// where the project was last saved, refuses edits while a restore or load
// owns the project, and runs undo and redo in stages from the event loop.  Everything it needs of the window goes
// through HistoryHost, so the controller runs against a small fake in tests.

#include "history/editable_snapshot.h"
#include "history/history_diff.h"
#include "core/deferred_snapshot.h"
#include "core/host_services.h"
#include "core/ordered_map.h"
#include "project/project_model.h"

#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

using HistoryCommandPtr = std::shared_ptr<const HistoryCommand>;

class HistoryHost {
public:
    virtual ~HistoryHost() = default;

    // Live project.
    virtual EditableSnapshot capture_snapshot() = 0;     // _editable_snapshot
    // The same snapshot of the project as it stands now, made later by
    // whoever calls `make` (a worker thread): the base a reset history
    // starts from, which in a large project takes long enough to build that
    // a window just opened would not answer meanwhile.  Made at once unless
    // the host can hand over a state nobody changes any more.
    virtual DeferredSnapshot capture_snapshot_later() { return DeferredSnapshot::ready(make_snapshot(capture_snapshot())); }
    virtual std::set<std::string> live_layer_ids() const = 0;
    virtual std::set<std::string> live_track_ids() const = 0;
    // Whether a live clip has the id; a commit asks this of the few clips it
    // names instead of listing every clip.
    virtual bool has_layer(const QString &id) const { return live_layer_ids().count(id.toStdString()) > 0; }
    // How many clips the project holds; a structural step asks this instead
    // of listing every clip.
    virtual std::size_t live_layer_count() const { return live_layer_ids().size(); }
    // JSON forms of the given clips (ids without a clip are skipped).
    virtual std::vector<std::pair<std::string, Json>> layer_json(const QStringList &ids) const = 0;
    virtual std::optional<QString> selected_layer_id() const = 0;
    virtual QStringList selected_layer_ids() const = 0;
    virtual std::int64_t project_duration_ms() const = 0;

    // Flags of other subsystems that block editing.
    virtual bool restoring_snapshot() const = 0;
    virtual bool bulk_restore_in_progress() const = 0;
    virtual bool autosave_loading_project() const = 0;
    // Preview players of deleted clips are still being released.
    virtual bool players_still_releasing() const = 0;

    // Effects.
    virtual void pause_playback() = 0;
    // Stops work a full rebuild would make stale: paused stills, thumbnail
    // requests, the waveform queue, the preview proxy queue.
    virtual void cancel_background_work_for_full_restore() = 0;
    virtual void show_critical(const QString &title, const QString &text) = 0;
    // The window-modal busy dialog of a full restore (range 0..0, no cancel
    // button, at least 420 pixels wide).
    virtual void open_restore_dialog(const QString &title, const QString &text) = 0;
    virtual void set_restore_dialog_text(const QString &text) = 0;
    virtual void close_restore_dialog() = 0;
    virtual bool restore_dialog_open() const = 0;
    virtual void set_wait_cursor() = 0;
    virtual void restore_cursor() = 0;
    virtual void process_events_once() = 0;
    virtual void schedule_player_sync_retry() = 0;

    // The two restore roads.  Each returns whether clip source metadata was
    // updated, and throws with a message meant for the user.
    virtual bool restore_history_patch(const HistoryPatch &patch) = 0;
    virtual bool restore_snapshot(const EditableSnapshot &snapshot, bool allow_full_source_duration_migration) = 0;

    // A step was committed, undone or redone: the project changed.
    // `at_saved_state` tells that the undo stack stands exactly where it
    // stood when the project was last saved, opened or made
    // (EditHistoryController::note_saved_state), so that the project holds
    // the saved edits again.
    virtual void mark_history_moved(bool at_saved_state) = 0;
    virtual void record_operation_metric(const QString &category, const QElapsedTimer &started, const QString &detail,
                                         int threshold_ms) = 0;
    virtual void update_history_actions(bool undo_enabled, const QString &undo_text, bool redo_enabled,
                                        const QString &redo_text) = 0;
};

struct SnapshotCommitOptions {
    int max_structural_layers = 64;
    int max_structural_tracks = 8;
    std::set<std::string> ignored_layer_fields;
    std::set<std::string> ignored_track_fields;
    std::vector<std::string> patchable_project_fields;
};

constexpr int HISTORY_LIMIT = 100;
constexpr int HISTORY_RETIREMENT_RETRY_MS = 32;
constexpr int HISTORY_FULL_RESTORE_DELAY_MS = 30;
// A reset history of at least this many clips has its base built by a
// worker while the window goes on.
constexpr std::size_t HISTORY_BACKGROUND_BASE_CLIPS = 1000;

inline const QString HISTORY_EDIT_REFUSED_TEXT =
    QStringLiteral("履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。");
inline const QString HISTORY_WAITING_FOR_PLAYERS_TEXT = QStringLiteral("Playerの安全な解放完了後に履歴を復元します…");

// The name written after "reason=" for an error: its kind.
QString error_kind_name(const std::exception &error);

// Where the undo stack stood when the project was last saved: empty, or
// with `top` on top.  Weak: a step dropped from both stacks can never be on
// top again.
struct HistorySavedPlace {
    bool empty_stack = false;
    std::weak_ptr<const HistoryCommand> top;
};

// The history state a project load keeps and its rollback puts back.
// Commands and snapshots are never changed once made, so sharing them is a
// copy.
struct HistoryCheckpoint {
    QList<HistoryCommandPtr> undo;
    QList<HistoryCommandPtr> redo;
    SnapshotPtr committed;
    // Where the project was last saved (see EditHistoryController::note_saved_state).
    std::optional<HistorySavedPlace> saved_place;
};

// Also the project model's commit host: an edit whose caller gives no
// recorder becomes the default step (see commit_edit).
class EditHistoryController : public QObject, public ProjectCommitHost {
    Q_OBJECT

public:
    EditHistoryController(HistoryHost &host, HostServices &services, QObject *parent = nullptr);
    // The same, owning its host (the window hands over its adapter).
    EditHistoryController(std::unique_ptr<HistoryHost> host, HostServices &services, QObject *parent = nullptr);
    ~EditHistoryController() override;
    HistoryHost &host() const { return host_; }

    bool _edit_operation_blocked(bool show_status = true);
    // Empties the stacks and takes the live project as the base of the next
    // step.  In a large project a worker builds that base from the project
    // as it stands at the reset; until it is done the history has a pending
    // base, and whatever reads or replaces the base first waits for it (or
    // builds it at once when the worker has not started yet), so the first
    // step after the reset undoes to exactly the reset's state.
    void _reset_history();
    // A worker still builds the base of the reset history.
    bool base_pending() const { return bool(_pending_base); }
    // Where the base's build runs (the global thread pool unless a test
    // holds the job), and from how many clips on.
    using BackgroundRunner = std::function<void(std::function<void()> job)>;
    void set_background_runner(BackgroundRunner runner) { _background_runner = std::move(runner); }
    void set_background_base_clips(std::size_t clips) { _background_base_clips = clips; }

    void _commit_history(const QString &label);
    void _commit_history_for_layer_ids(const QString &label, const QStringList &layer_ids);
    // The default step of an applied edit: over the clips it touched when
    // only clip records changed, else over the whole project.
    void commit_edit(const QString &label, const ChangeSet &changes) override;
    SnapshotPtr _structural_history_base_for_live_graph();
    // `removed_ids` name clips of `base` the edit removed; the step then
    // holds their records, not a copy of the whole project.
    void _commit_targeted_structural_layer_history(const QString &label, const SnapshotPtr &base,
                                                   const QStringList &changed_ids, const QStringList &added_ids,
                                                   const QStringList &removed_ids = {});
    void _commit_history_from_snapshots(const QString &label, const SnapshotPtr &before, SnapshotPtr after = nullptr,
                                        const SnapshotCommitOptions &options = {});
    void _record_history_representation(const QString &label, const HistoryCommand &command);
    void _update_history_actions();

    void undo();
    void redo();
    void _begin_history_restore(const HistoryCommandPtr &command, bool is_redo);
    void _retry_history_restore_after_retirement(const HistoryCommandPtr &command, bool is_redo);
    void _perform_history_restore(const HistoryCommandPtr &command, bool is_redo);
    void _set_history_restore_stage(const QString &text);

    // State, read by the window and by tests.
    const QList<HistoryCommandPtr> &undo_stack() const { return _history_undo; }
    const QList<HistoryCommandPtr> &redo_stack() const { return _history_redo; }
    SnapshotPtr last_committed_snapshot() {
        _settle_pending_base();
        return _last_committed_snapshot;
    }
    // Re-bases the history on a state reached without a step (restore-time
    // probes that updated clip durations, a load rollback).
    void set_last_committed_snapshot(SnapshotPtr snapshot) {
        _pending_base.reset();
        _last_committed_snapshot = std::move(snapshot);
    }
    // Puts back the stacks and the committed snapshot a load checkpoint kept
    // (a failed project load rolls back to them).
    void restore_history_state(QList<HistoryCommandPtr> undo, QList<HistoryCommandPtr> redo, SnapshotPtr committed) {
        _pending_base.reset();
        _history_undo = std::move(undo);
        _history_redo = std::move(redo);
        _last_committed_snapshot = std::move(committed);
        _saved_place.reset();
    }
    // The stacks, the committed snapshot and the saved place as one value,
    // and the way back (the undo and redo actions follow).
    std::shared_ptr<HistoryCheckpoint> capture_checkpoint() {
        _settle_pending_base();
        return std::make_shared<HistoryCheckpoint>(
            HistoryCheckpoint{_history_undo, _history_redo, _last_committed_snapshot, _saved_place});
    }
    void restore_checkpoint(const std::shared_ptr<HistoryCheckpoint> &checkpoint) {
        if (!checkpoint) return;
        restore_history_state(checkpoint->undo, checkpoint->redo, checkpoint->committed);
        _saved_place = checkpoint->saved_place;
        _update_history_actions();
    }
    // The project as it stands was saved, opened or made new: the undo
    // stack's present place is the saved state, which undo and redo may
    // come back to.  A reset forgets it.
    void note_saved_state();
    // The undo stack stands where it stood at the last note_saved_state:
    // the same step on top (none for an empty stack).  Steps are never
    // changed once made, so the same top means the same edits.
    bool at_saved_state() const;
    bool differential_undo_enabled() const { return _differential_undo_enabled; }
    bool history_busy() const { return _history_busy; }
    bool retirement_retry_scheduled() const { return _history_retirement_retry_scheduled; }
    int snapshot_fallback_total() const { return _history_snapshot_fallback_total; }
    const OrderedMap<QString, int> &snapshot_fallback_labels() const { return _history_snapshot_fallback_labels; }

Q_SIGNALS:
    // A restore finished (successfully or not); tests and the window's
    // follow-up work wait for it.
    void history_restore_finished(bool success);

private:
    struct PendingBase;
    // The pending base becomes the committed snapshot: waited for, or built
    // here when no worker has taken it yet.  Every road that reads or
    // replaces the committed snapshot calls this first.
    void _settle_pending_base();
    void _push_history(HistoryCommandPtr command, SnapshotPtr after);
    SnapshotPtr _capture(const QString &category, const QString &detail, int threshold_ms);
    HistorySelection _live_selection() const;
    QString _operation_word(bool is_redo) const;

    std::unique_ptr<HistoryHost> owned_host_;
    HistoryHost &host_;
    HostServices &services_;
    QList<HistoryCommandPtr> _history_undo;
    QList<HistoryCommandPtr> _history_redo;
    SnapshotPtr _last_committed_snapshot;
    std::shared_ptr<PendingBase> _pending_base;
    BackgroundRunner _background_runner;
    std::size_t _background_base_clips = HISTORY_BACKGROUND_BASE_CLIPS;
    bool _differential_undo_enabled = true;
    int _history_snapshot_fallback_total = 0;
    OrderedMap<QString, int> _history_snapshot_fallback_labels;  // in the order first counted
    bool _history_busy = false;
    bool _history_retirement_retry_scheduled = false;
    // Where the undo stack stood when the project was last saved; none when
    // that place is unknown or can no longer be reached.
    std::optional<HistorySavedPlace> _saved_place;
};

// The history's line of the performance log's runtime text: the stacks'
// sizes, their kinds of command, the clips they carry and the snapshot
// fallbacks (the three most frequent labels); zeros without a history.
QString history_runtime_summary(const EditHistoryController *history);

}  // namespace velmora
