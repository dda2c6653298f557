/*
 * Keeps the undo and redo stacks of a project and the committed snapshot that new steps are
 * measured against. A commit compares the live state, or just the clips named by the caller, with
 * that snapshot, builds a command and pushes it, which moves the snapshot forward. Undo and redo
 * run in two stages: the step is announced and the controller marked busy, then a timer restores
 * the project and moves the step to the other stack, or rolls back on an error. After a reset the
 * first snapshot may still be building on a worker, so code that reads it settles that job first.
 */
#include "history/history_controller.h"

#include "core/errors.h"
#include "history/patch_restore.h"

#include <QThreadPool>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <utility>

namespace velmora {
namespace {


// Keeps the first mention of each id and the given order, and drops ids with no live clip: "a",
// "b", "a", "x" with "x" deleted gives "a", "b".
QStringList unique_ids(const QStringList &ids, const HistoryHost &host) {
    QStringList out;
    for (const QString &id : ids) {
        if (!out.contains(id) && host.has_layer(id)) out.append(id);
    }
    return out;
}

// Whether the committed snapshot holds exactly the live clips and tracks.
// The snapshot's clip ids have no repeats, so the same count and each of
// them live means the same clips: listing every live clip in a sorted set
// cost a split or a deletion in a project of thousands of clips a large part
// of its time.
bool committed_graph_is_live(const EditableSnapshot &committed, const HistoryHost &host) {
    // A missing list or a different count ends the check before any clip is looked up. Just ids
    // are compared here: edited fields of a clip do not make the graph count as changed.
    const SharedJson &ids = committed.layer_id_list();
    if (!ids || !ids->is_array() || ids->size() != host.live_layer_count()) return false;
    for (const Json &id : *ids)
        if (!id.is_string() || !host.has_layer(QString::fromStdString(id.get<std::string>()))) return false;
    return snapshot_track_ids(committed) == host.live_track_ids();
}

}  // namespace

// The first match wins, and a cast also succeeds for derived classes. A kind must therefore be
// tested before the kinds it derives from, or its errors would be logged under the broader name.
QString error_kind_name(const std::exception &error) {
    if (dynamic_cast<const ConversionError *>(&error)) return QStringLiteral("ConversionError");
    if (dynamic_cast<const ValueError *>(&error)) return QStringLiteral("ValueError");
    if (dynamic_cast<const HistoryPatchRefused *>(&error)) return QStringLiteral("HistoryPatchRefused");
    if (dynamic_cast<const RuntimeError *>(&error)) return QStringLiteral("RuntimeError");
    if (dynamic_cast<const IoError *>(&error)) return QStringLiteral("IoError");
    if (dynamic_cast<const TimeoutError *>(&error)) return QStringLiteral("TimeoutError");
    if (dynamic_cast<const Error *>(&error)) return QStringLiteral("Error");
    if (dynamic_cast<const std::bad_alloc *>(&error)) return QStringLiteral("MemoryError");
    return QStringLiteral("Exception");
}

// The variable is read once, at construction. Just the exact value "1" switches differential steps
// off; unset or any other text leaves them on.
EditHistoryController::EditHistoryController(HistoryHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services),
      _differential_undo_enabled(qEnvironmentVariable("NOVUE_DISABLE_DIFF_UNDO") != QLatin1String("1")) {}

// The delegated constructor binds host_ to the object before ownership moves into owned_host_.
// Moving the unique_ptr does not move the object, so the reference stays valid.
EditHistoryController::EditHistoryController(std::unique_ptr<HistoryHost> host, HostServices &services, QObject *parent)
    : EditHistoryController(*host, services, parent) {
    owned_host_ = std::move(host);
}

EditHistoryController::~EditHistoryController() = default;

// Tells whether an edit must be refused now. During shutdown the answer is still yes, but no
// status text is shown even if the caller asked for one.
bool EditHistoryController::_edit_operation_blocked(bool show_status) {
    const bool shutdown = services_.shutdown_in_progress();
    const bool blocked = shutdown || _history_busy || host_.restoring_snapshot() || host_.bulk_restore_in_progress() ||
                         host_.autosave_loading_project();
    if (blocked && show_status && !shutdown) services_.show_status(HISTORY_EDIT_REFUSED_TEXT, 2500);
    return blocked;
}

// The base of a reset history while it is built.  Whoever claims the job
// first builds it: the worker, or the window's thread when it needs the base
// before any worker has started on it.  The job holds only what `make`
// captured (a state nobody changes), so it may outlive the controller.
struct EditHistoryController::PendingBase {
    std::function<SnapshotPtr()> make;
    std::atomic<bool> claimed{false};
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    SnapshotPtr made;
    std::exception_ptr error;

    // May be called from several threads. The atomic exchange lets one caller through to build; a
    // later caller returns at once, possibly before the result exists, and has to use wait() to
    // get it.
    void run() {
        if (claimed.exchange(true)) return;
        SnapshotPtr result;
        std::exception_ptr failure;
        try {
            result = make();
        } catch (...) {
            // An exception must not escape on a pool thread, where nobody would catch it. It is
            // kept and thrown again in wait(), on the thread that needs the base.
            failure = std::current_exception();
        }
        make = nullptr;  // lets the captured state go
        {
            // Result, error and flag change together under the lock, so a waiter that sees done
            // also sees the finished result or the error.
            const std::lock_guard<std::mutex> lock(mutex);
            made = std::move(result);
            error = failure;
            done = true;
        }
        finished.notify_all();
    }

    // Needs run() to have been called by someone, otherwise it blocks without end. The done flag
    // is checked before sleeping, so a job that finished earlier returns at once instead of
    // waiting for a notification already sent.
    SnapshotPtr wait() {
        std::unique_lock<std::mutex> lock(mutex);
        finished.wait(lock, [this] { return done; });
        if (error) std::rethrow_exception(error);
        return made;
    }
};

// Starts over with empty stacks, no saved place and a fresh base. Dropping _pending_base does not
// stop an older job: its lambda shares the object, so a worker can finish it and the result is
// simply not picked up.
void EditHistoryController::_reset_history() {
    _history_undo.clear();
    _history_redo.clear();
    _saved_place.reset();
    _pending_base.reset();
    _last_committed_snapshot = nullptr;
    if (services_.has_sequence()) {
        DeferredSnapshot later = host_.capture_snapshot_later();
        // A project with at least _background_base_clips clips has its base built on a worker; the
        // capture itself still happens here. With a threshold of 1000, a project of 999 clips is
        // built on the spot.
        if (later.make && later.layer_count >= _background_base_clips) {
            auto pending = std::make_shared<PendingBase>();
            pending->make = std::move(later.make);
            _pending_base = pending;
            std::function<void()> job = [pending] { pending->run(); };
            // A runner set on the controller takes the job in place of the global pool. It need
            // not have started by the time the base is wanted, since _settle_pending_base can
            // claim the job itself.
            if (_background_runner) _background_runner(std::move(job));
            else QThreadPool::globalInstance()->start(std::move(job));
        } else {
            // A host that returns no `make` cannot defer its capture, so a full snapshot is taken
            // instead.
            _last_committed_snapshot = later.make ? later.make() : make_snapshot(host_.capture_snapshot());
        }
    }
    _update_history_actions();
}

// Must run before _last_committed_snapshot is read or replaced: until then that pointer is null
// after a large project's reset, and a commit would take it for a history without a base.
void EditHistoryController::_settle_pending_base() {
    if (!_pending_base) return;
    // The job is taken out of the member first, so later calls return at once, whatever happens
    // below.
    const std::shared_ptr<PendingBase> pending = std::exchange(_pending_base, nullptr);
    QElapsedTimer started;
    started.start();
    // Builds the base on this thread if no worker has claimed it. If one has, this returns
    // immediately and wait() below blocks until the worker is done.
    pending->run();
    try {
        _last_committed_snapshot = pending->wait();
    } catch (const std::exception &error) {
        // Records the window holds always convert; should one not, the
        // project as it stands now is the best base left.
        services_.append_performance_log(QStringLiteral("history-base-fallback reason=%1").arg(error_kind_name(error)));
        _last_committed_snapshot = make_snapshot(host_.capture_snapshot());
    }
    const std::size_t clips = _last_committed_snapshot ? _last_committed_snapshot->layer_count() : 0;
    host_.record_operation_metric(QStringLiteral("history-base-wait"), started, QStringLiteral("layers=%1").arg(clips), 8);
}

SnapshotPtr EditHistoryController::_capture(const QString &category, const QString &detail, int threshold_ms) {
    QElapsedTimer started;
    started.start();
    SnapshotPtr snapshot = make_snapshot(host_.capture_snapshot());
    host_.record_operation_metric(category, started, detail, threshold_ms);
    return snapshot;
}

// Reads selection and length in the form the snapshot stores them, with null for a missing or
// empty primary id. A different form would make an unchanged selection look like an edit.
HistorySelection EditHistoryController::_live_selection() const {
    HistorySelection selection;
    const std::optional<QString> primary = host_.selected_layer_id();
    selection.selected_layer_id = primary && !primary->isEmpty() ? Json(primary->toStdString()) : Json(nullptr);
    Json ids = Json::array();
    for (const QString &id : host_.selected_layer_ids()) ids.push_back(id.toStdString());
    selection.selected_layer_ids = std::move(ids);
    selection.sequence_duration_ms = Json(host_.project_duration_ms());
    return selection;
}

// The saved state is remembered as the step on top of the undo stack. With no steps there is no
// top to point at, so a flag stands for the empty stack.
void EditHistoryController::note_saved_state() {
    _saved_place = _history_undo.isEmpty() ? HistorySavedPlace{true, {}} : HistorySavedPlace{false, _history_undo.last()};
}

// Example: after steps A and B the project is saved, so B is remembered. Undoing B leaves A on top
// and gives false; redoing B gives true again. If B has been freed, lock() gives null, which
// matches no step.
bool EditHistoryController::at_saved_state() const {
    if (!_saved_place) return false;
    if (_saved_place->empty_stack) return _history_undo.isEmpty();
    return !_history_undo.isEmpty() && _saved_place->top.lock() == _history_undo.last();
}

// Takes the new step and the state after it as the next base. The steps in the redo stack started
// from a state this edit has replaced, so they are dropped.
void EditHistoryController::_push_history(HistoryCommandPtr command, SnapshotPtr after) {
    _history_undo.append(std::move(command));
    while (_history_undo.size() > HISTORY_LIMIT) {
        // The state beneath the dropped step is out of reach from now on;
        // the state after it is where undoing everything ends.
        if (_saved_place) {
            // Must be decided before removeFirst, while the oldest step can still be compared. If
            // the save was made before that step, its state can no longer be reached; if made
            // right after it, undoing everything now leads there.
            if (_saved_place->empty_stack) _saved_place.reset();
            else if (_saved_place->top.lock() == _history_undo.first()) _saved_place = HistorySavedPlace{true, {}};
        }
        _history_undo.removeFirst();
    }
    _history_redo.clear();
    _last_committed_snapshot = std::move(after);
    _update_history_actions();
    // Comes after the stack change, since at_saved_state() looks at the top of the undo stack.
    host_.mark_history_moved(at_saved_state());
}

// The whole-project way to record an edit: capture everything, compare it with the committed
// snapshot and build a step from the difference. The narrower commits fall back to it when they
// cannot describe the change themselves.
void EditHistoryController::_commit_history(const QString &label) {
    if (host_.restoring_snapshot() || !services_.has_sequence()) return;
    _settle_pending_base();
    QElapsedTimer started;
    started.start();
    EditableSnapshot captured = host_.capture_snapshot();
    host_.record_operation_metric(QStringLiteral("history-snapshot"), started,
                                  QStringLiteral("label=%1 layers=%2").arg(label).arg(captured.layer_count()), 8);
    SnapshotPtr capture = make_snapshot(std::move(captured));
    // Without a base there is nothing to undo to, so this capture becomes the base and no step is
    // made. The next real change is the first that can be undone.
    if (!_last_committed_snapshot) {
        _last_committed_snapshot = capture;
        return;
    }
    // An edit that changed nothing leaves both stacks alone, so the redo steps survive it.
    if (snapshot_equal(*capture, *_last_committed_snapshot)) return;
    started.restart();
    HistoryBuildOptions options;
    options.force_snapshot = !_differential_undo_enabled;
    auto command = std::make_shared<const HistoryCommand>(
        build_history_command(label, *_last_committed_snapshot, *capture, options));
    host_.record_operation_metric(QStringLiteral("history-build"), started,
                                  QStringLiteral("label=%1 differential=%2 changed=%3")
                                      .arg(label)
                                      .arg(command->is_differential() ? 1 : 0)
                                      .arg(command->changed_layer_count),
                                  8);
    // Reads the command, so it has to come before the pointer is moved into the stack on the next
    // statement.
    _record_history_representation(label, *command);
    _push_history(std::move(command), std::move(capture));
}

// Chooses the cheaper path when just clips changed. A change set naming two clips goes to the
// targeted commit; the same set with a marker change as well needs the full capture, since the
// targeted one reads clips, selection and length but no markers.
void EditHistoryController::commit_edit(const QString &label, const ChangeSet &changes) {
    if (changes.structure || !changes.changed_tracks.isEmpty() || changes.settings || changes.markers ||
        changes.export_queue)
        _commit_history(label);
    else _commit_history_for_layer_ids(label, changes.touched_clips());
}

// Records a change to the named clips without capturing the rest of the project. What lies outside
// them is taken from the committed snapshot, so the caller has to name every clip it touched.
void EditHistoryController::_commit_history_for_layer_ids(const QString &label, const QStringList &layer_ids) {
    if (host_.restoring_snapshot() || !services_.has_sequence()) return;
    _settle_pending_base();
    const QStringList ids = unique_ids(layer_ids, host_);
    // With no live clip among the ids nothing is recorded, and the committed snapshot stays as it
    // was.
    if (ids.isEmpty()) return;
    if (!_last_committed_snapshot) {
        _commit_history(label);
        return;
    }
    QElapsedTimer started;
    started.start();
    std::pair<std::optional<HistoryCommand>, EditableSnapshot> built;
    try {
        built = build_targeted_layer_history_command(label, *_last_committed_snapshot, host_.layer_json(ids),
                                                     _live_selection());
    } catch (const std::exception &) {
        // Whatever kept the targeted step from being built, the full commit reads the live project
        // afresh and does not depend on the ids.
        _commit_history(label);
        return;
    }
    host_.record_operation_metric(QStringLiteral("history-target-capture"), started,
                                  QStringLiteral("label=%1 layers=%2").arg(label).arg(ids.size()), 4);
    SnapshotPtr after = make_snapshot(std::move(built.second));
    // No command means there is nothing worth a step, but the returned snapshot still becomes the
    // base, so the next commit is compared with the current state.
    if (!built.first) {
        _last_committed_snapshot = std::move(after);
        return;
    }
    // The count is read here because the next statement moves the command out of `built`.
    const std::int64_t changed = built.first->changed_layer_count;
    _push_history(std::make_shared<const HistoryCommand>(std::move(*built.first)), std::move(after));
    services_.append_performance_log(QStringLiteral("history-targeted label=%1 changed=%2").arg(label).arg(changed));
}

// Gives the "before" snapshot for an edit that adds or removes clips, so it has to be called
// before that edit touches the project. When clips and tracks still match the last commit, the
// committed snapshot is reused and a full capture avoided.
SnapshotPtr EditHistoryController::_structural_history_base_for_live_graph() {
    _settle_pending_base();
    if (_last_committed_snapshot && committed_graph_is_live(*_last_committed_snapshot, host_)) {
        // A new top level over the committed clips and tracks.
        EditableSnapshot base = *_last_committed_snapshot;
        // Selection and length can change without a step being recorded, so the live values
        // replace the committed ones. They are set on a copy, because the committed snapshot is
        // shared and must not change.
        const HistorySelection selection = _live_selection();
        base.set("selected_layer_id", *selection.selected_layer_id);
        base.set("selected_layer_ids", *selection.selected_layer_ids);
        base.set("sequence_duration_ms", *selection.sequence_duration_ms);
        return make_snapshot(std::move(base));
    }
    return _capture(QStringLiteral("history-structural-base-fallback"),
                    QStringLiteral("layers=%1").arg(host_.live_layer_ids().size()), 8);
}

// Records added, removed and changed clips against a base taken before the edit. Changed and added
// ids have to be live by now and removed ones gone: the first two lists are filtered by
// unique_ids, the third is checked below.
void EditHistoryController::_commit_targeted_structural_layer_history(const QString &label, const SnapshotPtr &base,
                                                                      const QStringList &changed_ids,
                                                                      const QStringList &added_ids,
                                                                      const QStringList &removed_ids) {
    if (host_.restoring_snapshot() || !services_.has_sequence()) return;
    _settle_pending_base();
    const QStringList changed = unique_ids(changed_ids, host_);
    const QStringList added = unique_ids(added_ids, host_);
    QElapsedTimer started;
    started.start();
    std::pair<std::optional<HistoryCommand>, EditableSnapshot> built;
    try {
        // Thrown inside the try on purpose of reaching the fallback: a missing base ends in the
        // same whole-project commit as a failed build.
        if (!base) throw ValueError("history base snapshot is missing");
        std::vector<std::string> removed;
        for (const QString &id : removed_ids) {
            // A clip said to be removed that is still there would vanish
            // from the committed state: the whole-project step is taken.
            if (host_.has_layer(id)) throw ValueError("history removed layer is still live: " + id.toStdString());
            // A repeated id is passed on once, so "a", "b", "a" names two removed clips.
            if (std::find(removed.begin(), removed.end(), id.toStdString()) == removed.end())
                removed.push_back(id.toStdString());
        }
        built = build_targeted_structural_layer_history_command(label, *base, host_.layer_json(changed),
                                                                host_.layer_json(added), removed, _live_selection());
    } catch (const std::exception &error) {
        services_.append_performance_log(QStringLiteral("history-targeted-structural-fallback label=%1 reason=%2")
                                         .arg(label, error_kind_name(error)));
        // The caller's base is preferred because it was taken right before the edit. If there is
        // no committed snapshot either, the call below just adopts the live state as the new base.
        _commit_history_from_snapshots(label, base ? base : _last_committed_snapshot);
        return;
    }
    host_.record_operation_metric(QStringLiteral("history-targeted-structural-capture"), started,
                                  QStringLiteral("label=%1 changed=%2 added=%3 removed=%4")
                                      .arg(label)
                                      .arg(changed.size())
                                      .arg(added.size())
                                      .arg(removed_ids.size()),
                                  4);
    SnapshotPtr after = make_snapshot(std::move(built.second));
    if (!built.first) {
        _last_committed_snapshot = std::move(after);
        return;
    }
    const std::int64_t count = built.first->changed_layer_count;
    _push_history(std::make_shared<const HistoryCommand>(std::move(*built.first)), std::move(after));
    services_.append_performance_log(QStringLiteral("history-targeted-structural label=%1 changed=%2").arg(label).arg(count));
}

// Records the step between two given snapshots. Without `after` the live project is captured;
// without `before` the state becomes the base and no step is made.
void EditHistoryController::_commit_history_from_snapshots(const QString &label, const SnapshotPtr &before,
                                                           SnapshotPtr after, const SnapshotCommitOptions &options) {
    if (host_.restoring_snapshot() || !services_.has_sequence()) return;
    _settle_pending_base();
    if (!after) after = make_snapshot(host_.capture_snapshot());
    if (!before) {
        _last_committed_snapshot = std::move(after);
        return;
    }
    if (snapshot_equal(*after, *before)) {
        _last_committed_snapshot = std::move(after);
        return;
    }
    // A difference in selection alone moves the base but adds no step, so clicking on clips
    // neither fills the undo stack nor clears the redo steps.
    if (snapshot_equal_apart_from_selection(*before, *after)) {
        _last_committed_snapshot = std::move(after);
        services_.append_performance_log(QStringLiteral("history-selection-only label=%1").arg(label));
        return;
    }
    QElapsedTimer started;
    started.start();
    HistoryBuildOptions build;
    build.force_snapshot = !_differential_undo_enabled;
    // The limit follows the project, so its size alone does not rule out a differential step.
    // 10000 clips before and 10001 after give 10065; with 500 clips the floor of 4096 applies.
    build.max_diff_layers = int(std::max<std::size_t>({4096, before->layer_count() + 64, after->layer_count() + 64}));
    // Negative limits from the caller count as 0.
    build.max_structural_layers = std::max(0, options.max_structural_layers);
    build.max_structural_tracks = std::max(0, options.max_structural_tracks);
    build.ignored_layer_fields = options.ignored_layer_fields;
    build.ignored_track_fields = options.ignored_track_fields;
    build.patchable_project_fields = options.patchable_project_fields;
    auto command = std::make_shared<const HistoryCommand>(build_history_command(label, *before, *after, build));
    host_.record_operation_metric(QStringLiteral("history-build"), started,
                                  QStringLiteral("label=%1 differential=%2 structural=%3 changed=%4 tracks=%5")
                                      .arg(label)
                                      .arg(command->is_differential() ? 1 : 0)
                                      .arg(command->is_structural() ? 1 : 0)
                                      .arg(command->changed_layer_count)
                                      .arg(command->changed_track_count),
                                  8);
    _record_history_representation(label, *command);
    _push_history(std::move(command), std::move(after));
}

// Counts the edits that ended up as whole snapshots although differential steps are enabled. With
// them switched off every step has that form, so counting would say nothing. The totals per label
// feed history_runtime_summary.
void EditHistoryController::_record_history_representation(const QString &label, const HistoryCommand &command) {
    if (command.mode != HISTORY_MODE_SNAPSHOT || !_differential_undo_enabled) return;
    ++_history_snapshot_fallback_total;
    const QString key = label.isEmpty() ? QStringLiteral("(unnamed)") : label;
    _history_snapshot_fallback_labels.insert(key, _history_snapshot_fallback_labels.value(key, 0) + 1);
    services_.append_performance_log(QStringLiteral("history-full-fallback label=%1 layers=%2 tracks=%3")
                                     .arg(label)
                                     .arg(command.redo_snapshot ? command.redo_snapshot->layer_count() : 0)
                                     .arg(command.redo_snapshot ? command.redo_snapshot->track_count() : 0));
}

// Has to be called after each change to the stacks or to the busy flag. While busy both actions
// are disabled, but their texts go on naming the step on top.
void EditHistoryController::_update_history_actions() {
    const bool undo_enabled = !_history_busy && !_history_undo.isEmpty();
    const bool redo_enabled = !_history_busy && !_history_redo.isEmpty();
    const QString undo_text = _history_undo.isEmpty()
                                  ? QStringLiteral("元に戻す")
                                  : QStringLiteral("元に戻す：") + _history_undo.last()->label;
    const QString redo_text = _history_redo.isEmpty()
                                  ? QStringLiteral("やり直す")
                                  : QStringLiteral("やり直す：") + _history_redo.last()->label;
    host_.update_history_actions(undo_enabled, undo_text, redo_enabled, redo_text);
}

QString EditHistoryController::_operation_word(bool is_redo) const {
    return is_redo ? QStringLiteral("やり直し") : QStringLiteral("元に戻す");
}

// The step stays on its stack while the restore is pending; _perform_history_restore moves it once
// the project has been restored.
void EditHistoryController::undo() {
    if (_history_undo.isEmpty() || _history_busy) return;
    _begin_history_restore(_history_undo.last(), false);
}

void EditHistoryController::redo() {
    if (_history_redo.isEmpty() || _history_busy) return;
    _begin_history_restore(_history_redo.last(), true);
}

// First stage of undo and redo. It checks that the players have let go, marks the controller busy,
// tells the user and leaves the work to a timer, so control returns to the event loop before the
// project changes.
void EditHistoryController::_begin_history_restore(const HistoryCommandPtr &command, bool is_redo) {
    if (host_.players_still_releasing()) {
        host_.pause_playback();
        // Pressing undo several times while the players release schedules a single retry, so the
        // step is not restored once per press.
        if (!_history_retirement_retry_scheduled) {
            _history_retirement_retry_scheduled = true;
            services_.show_status(HISTORY_WAITING_FOR_PLAYERS_TEXT, 0);
            // The lambda copies the command pointer, since the reference it came from may point
            // into a stack that changes meanwhile. With `this` as context, the timer does not fire
            // once the controller is gone.
            QTimer::singleShot(HISTORY_RETIREMENT_RETRY_MS, this, [this, command, is_redo] {
                _retry_history_restore_after_retirement(command, is_redo);
            });
        }
        return;
    }
    // Set before any timer is started, so a second undo or redo returns early.
    // _perform_history_restore clears it again, whether or not the restore worked.
    _history_busy = true;
    host_.pause_playback();
    _update_history_actions();
    const QString word = _operation_word(is_redo);
    const QString &label = command->label;
    if (command->is_differential()) {
        services_.show_status(QStringLiteral("%1処理中：%2（%3 %4クリップ）")
                              .arg(word, label,
                                   command->is_structural() ? QStringLiteral("構造差分") : QStringLiteral("差分"))
                              .arg(command->changed_layer_count),
                          0);
        // The zero delay lets the status text be handled by the event loop before the patch
        // occupies this thread.
        QTimer::singleShot(0, this, [this, command, is_redo] { _perform_history_restore(command, is_redo); });
        return;
    }
    host_.cancel_background_work_for_full_restore();
    host_.open_restore_dialog(word + QStringLiteral("処理中"), word + QStringLiteral("を準備しています…\n") + label);
    services_.show_status(word + QStringLiteral("処理中：") + label, 0);
    host_.set_wait_cursor();
    // A full restore blocks this thread for a while, so pending events are handled once here to
    // give the dialog and cursor a chance to appear first.
    host_.process_events_once();
    QTimer::singleShot(HISTORY_FULL_RESTORE_DELAY_MS, this,
                       [this, command, is_redo] { _perform_history_restore(command, is_redo); });
}

// The project may have moved on during the wait. The step is restored just if it is still the top
// of its stack, so an edit or a reset in between drops the request.
void EditHistoryController::_retry_history_restore_after_retirement(const HistoryCommandPtr &command, bool is_redo) {
    // Cleared first, so that _begin_history_restore can schedule another wait if the players are
    // still not released.
    _history_retirement_retry_scheduled = false;
    if (services_.shutdown_in_progress() || _history_busy || host_.restoring_snapshot()) return;
    const QList<HistoryCommandPtr> &stack = is_redo ? _history_redo : _history_undo;
    if (stack.isEmpty() || stack.last() != command) return;
    _begin_history_restore(command, is_redo);
}

// Differential steps open no dialog, so for them this does nothing and handles no events.
void EditHistoryController::_set_history_restore_stage(const QString &text) {
    if (!host_.restore_dialog_open()) return;
    host_.set_restore_dialog_text(text);
    host_.process_events_once();
}

// Second stage: restores the project, moves the step to the other stack and derives the new
// committed snapshot. If something throws, the catch block puts step and project back as far as it
// can; the lines after it run in both cases and end the busy state.
void EditHistoryController::_perform_history_restore(const HistoryCommandPtr &command, bool is_redo) {
    _settle_pending_base();
    QElapsedTimer total;
    total.start();
    const QString word = _operation_word(is_redo);
    const QString &label = command->label;
    const HistoryPatch &patch = is_redo ? command->redo_patch : command->undo_patch;
    const SnapshotPtr &snapshot = is_redo ? command->redo_snapshot : command->undo_snapshot;
    SnapshotPtr rollback;
    bool success = false;
    bool moved = false;
    QList<HistoryCommandPtr> &from = is_redo ? _history_redo : _history_undo;
    QList<HistoryCommandPtr> &to = is_redo ? _history_undo : _history_redo;
    try {
        // Taken inside the try, so a failing capture is reported like any other error. In that
        // case rollback stays null and the project has not been touched yet.
        if (command->is_structural()) rollback = make_snapshot(host_.capture_snapshot());
        bool metadata_updated = false;
        if (command->is_differential()) {
            // A true result means the host changed project data during the restore, so the
            // committed snapshot is captured anew below instead of being derived from the step.
            metadata_updated = host_.restore_history_patch(patch);
        } else {
            _set_history_restore_stage(word + QStringLiteral("処理中…\nレイヤーとタイムラインを復元しています"));
            if (!snapshot) throw ValueError("history snapshot is missing");
            metadata_updated = host_.restore_snapshot(*snapshot, false);
        }

        // The step is looked up rather than assumed to be last, so another entry is never removed
        // by mistake.
        const qsizetype index = from.lastIndexOf(command);
        if (index >= 0) from.removeAt(index);
        to.append(command);
        moved = true;

        QElapsedTimer started;
        started.start();
        SnapshotPtr committed;
        if (metadata_updated) {
            committed = make_snapshot(host_.capture_snapshot());
        } else if (command->is_differential()) {
            try {
                if (!_last_committed_snapshot) throw ValueError("history snapshot is missing");
                // Applying the same patch to the old committed snapshot gives the new one without
                // capturing the whole project.
                committed = make_snapshot(apply_history_patch_to_snapshot(*_last_committed_snapshot, patch));
            } catch (const ValueError &error) {
                services_.append_performance_log(QStringLiteral("history-patch-snapshot-fallback reason=%1").arg(error.message()));
                committed = make_snapshot(host_.capture_snapshot());
            }
        } else {
            // The step's snapshot is immutable: share it.
            committed = snapshot;
        }
        _last_committed_snapshot = committed;
        host_.record_operation_metric(command->is_differential() ? QStringLiteral("history-patch-snapshot")
                                                                 : QStringLiteral("history-restore-snapshot"),
                                      started, QStringLiteral("layers=%1").arg(committed->layer_count()), 4);

        services_.show_status(QStringLiteral("%1しました：%2（%3）")
                              .arg(word, label,
                                   command->is_differential() ? QStringLiteral("差分") : QStringLiteral("完全復元")),
                          6000);
        // Has to follow the move between the stacks, as the saved mark depends on which step is
        // now on top of the undo stack.
        host_.mark_history_moved(at_saved_state());
        success = true;
    } catch (const std::exception &error) {
        if (moved) {
            // The live project goes back to the state before the step, so the
            // step goes back to where it was.
            const qsizetype index = to.lastIndexOf(command);
            if (index >= 0) to.removeAt(index);
            from.append(command);
        }
        QString note;
        // A refused patch is treated as one that left the project untouched: for a step that is
        // not structural, nothing is rolled back and the committed snapshot stays the base.
        const bool refused = dynamic_cast<const HistoryPatchRefused *>(&error) != nullptr;
        // A structural step rebuilds from the capture taken before it; any
        // other step that may have changed the live project rebuilds from the
        // committed snapshot, which describes the state before the restore.
        SnapshotPtr back = command->is_structural() ? rollback : (refused ? nullptr : _last_committed_snapshot);
        bool rebased = false;
        if (back) {
            try {
                host_.restore_snapshot(*back, false);
                services_.append_performance_log(
                    QStringLiteral("history-rollback success=1 reason=%1").arg(error_kind_name(error)));
                if (!command->is_structural()) note = QStringLiteral("編集内容は復元前の状態に戻しました。");
            } catch (const std::exception &second) {
                services_.append_performance_log(QStringLiteral("history-rollback success=0 reason=%1 rollback=%2")
                                                 .arg(error_kind_name(error), error_kind_name(second)));
                // The rollback failed too, so the committed snapshot no longer matches the project
                // and is replaced below.
                rebased = true;
            }
        } else if (!refused && !command->is_structural()) {
            rebased = true;
        }
        if (rebased) {
            // The live project is in a state no step describes: the next step
            // starts from what it holds now.
            try {
                _last_committed_snapshot = make_snapshot(host_.capture_snapshot());
                note = QStringLiteral("復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。");
            } catch (const std::exception &) {
            }
        }
        QString text = QStringLiteral("履歴の復元中にエラーが発生しました。\n\n") + QString::fromUtf8(error.what());
        if (!note.isEmpty()) text += QStringLiteral("\n\n") + note;
        host_.show_critical(word + QStringLiteral("エラー"), text);
    }
    host_.record_operation_metric(is_redo ? QStringLiteral("history-redo") : QStringLiteral("history-undo"), total,
                                  QStringLiteral("label=%1 differential=%2 success=%3")
                                      .arg(command->label)
                                      .arg(command->is_differential() ? 1 : 0)
                                      .arg(success ? 1 : 0),
                                  8);
    // Cleared before the actions are updated, because they read this flag and would otherwise stay
    // disabled.
    _history_busy = false;
    _update_history_actions();
    host_.schedule_player_sync_retry();
    if (host_.restore_dialog_open()) host_.close_restore_dialog();
    host_.restore_cursor();
    // Sent last, when the controller is no longer busy and the dialog is closed, so a receiver can
    // start the next undo or redo from its slot.
    Q_EMIT history_restore_finished(success);
}

// Sums up both stacks in one line for diagnostics. A null history is allowed and gives zeros:
// "history=0/0 full/diff/struct=0/0/0 payload-layers=0 changed=0 fallback=0[-]".
QString history_runtime_summary(const EditHistoryController *history) {
    qsizetype undo_count = 0, redo_count = 0, full = 0, differential = 0, structural = 0;
    qint64 payload_layers = 0, changed = 0, fallback_total = 0;
    QList<std::pair<QString, qint64>> labels;
    if (history) {
        // A patch need not hold every key; a missing one, or one that is neither array nor object,
        // counts as 0 entries.
        const auto list_size = [](const HistoryPatch &patch, const char *key) -> qint64 {
            const Json *found = patch.find(key);
            return found && (found->is_array() || found->is_object()) ? qint64(found->size()) : 0;
        };
        undo_count = history->undo_stack().size();
        redo_count = history->redo_stack().size();
        for (const auto *stack : {&history->undo_stack(), &history->redo_stack()}) {
            for (const HistoryCommandPtr &command : *stack) {
                if (!command) continue;
                if (command->is_differential()) {
                    ++differential;
                    // Structural steps are counted as differential too: one full, one plain
                    // differential and one structural step give 1/2/1, not 1/1/1.
                    if (command->is_structural()) ++structural;
                    changed += std::max<qint64>(0, command->changed_layer_count);
                    for (const HistoryPatch *patch : {&command->undo_patch, &command->redo_patch})
                        payload_layers += list_size(*patch, "added_layers") + list_size(*patch, "removed_layers");
                } else {
                    ++full;
                    // Both sides count, even where they share clips in memory: a full step from
                    // 100 to 101 clips adds 201. The number shows how many clips the steps refer
                    // to, not how much memory they take.
                    for (const SnapshotPtr &snapshot : {command->undo_snapshot, command->redo_snapshot})
                        payload_layers += snapshot ? qint64(snapshot->layer_count()) : 0;
                }
            }
        }
        fallback_total = history->snapshot_fallback_total();
        history->snapshot_fallback_labels().for_each(
            [&](const QString &label, int count) { labels.append({label, count}); });
    }
    // Highest count first; labels with equal counts keep the order in which they were visited. The
    // three leading ones are printed, such as "trim:5,cut:2" for two labels.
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

}  // namespace velmora
