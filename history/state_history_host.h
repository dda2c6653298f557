#pragma once
// A history host over a plain project state, with no runtimes or widgets:
// the restore roads change the state value only, and the messages and
// metrics are kept in lists (the status line and the log go through the
// services the controller is given).  Benchmarks and tests drive the history
// controller through it; the window's own host does the same work and adds
// its runtimes, canvas and widgets.

#include "history/history_controller.h"
#include "history/patch_restore.h"
#include "history/project_snapshot.h"
#include "history/snapshot_restore.h"

#include <QStringList>
#include <functional>

namespace velmora {

class StateHistoryHost : public HistoryHost {
public:
    ProjectState state;
    bool restoring = false;
    bool bulk_restoring = false;
    bool loading_project = false;
    bool players_releasing = false;
    bool lazy_canvas_items = true;
    RestoreSourceServices *services = &default_restore_source_services();
    // Called at the start of each restore road; a test may throw from it.
    std::function<void(const QString &road)> before_restore;
    // Receives the stage texts of a full rebuild (the controller's
    // _set_history_restore_stage).
    std::function<void(const QString &)> stage;

    QStringList criticals;
    QStringList metrics;  // "category detail"
    int dirty_marks = 0;
    bool at_saved_state = false;  // what the last mark said
    int pauses = 0;
    int background_cancels = 0;
    bool dialog_open = false;
    QStringList dialog_texts;
    bool undo_enabled = false, redo_enabled = false;
    QString undo_text, redo_text;
    PatchRestoreEffects last_patch_effects;
    SnapshotRestoreResult last_snapshot_result;

    EditableSnapshot capture_snapshot() override { return editable_snapshot(state); }
    // A copy of the state as it stands, which the worker alone then reads.
    DeferredSnapshot capture_snapshot_later() override {
        return deferred_editable_snapshot(std::make_shared<const ProjectState>(state));
    }
    std::set<std::string> live_layer_ids() const override { return state.layers.key_set(); }
    std::set<std::string> live_track_ids() const override { return state.tracks.key_set(); }
    bool has_layer(const QString &id) const override { return state.layers.contains(id); }
    std::vector<std::pair<std::string, Json>> layer_json(const QStringList &ids) const override {
        return layer_json_for_ids(state, ids);
    }
    std::optional<QString> selected_layer_id() const override { return state.selected_layer_id; }
    QStringList selected_layer_ids() const override { return state.selected_layer_ids; }
    std::int64_t project_duration_ms() const override { return state.project_duration_ms; }

    bool restoring_snapshot() const override { return restoring; }
    bool bulk_restore_in_progress() const override { return bulk_restoring; }
    bool autosave_loading_project() const override { return loading_project; }
    bool players_still_releasing() const override { return players_releasing; }

    void pause_playback() override { ++pauses; }
    void cancel_background_work_for_full_restore() override { ++background_cancels; }
    void show_critical(const QString &title, const QString &text) override { criticals.append(title + QLatin1Char('|') + text); }
    void open_restore_dialog(const QString &title, const QString &text) override {
        dialog_open = true;
        dialog_texts.append(text);
    }
    void set_restore_dialog_text(const QString &text) override { dialog_texts.append(text); }
    void close_restore_dialog() override { dialog_open = false; }
    bool restore_dialog_open() const override { return dialog_open; }

    bool restore_history_patch(const HistoryPatch &patch) override;
    bool restore_snapshot(const EditableSnapshot &snapshot, bool allow_full_source_duration_migration) override;

    void mark_history_moved(bool at_saved) override {
        if (restoring) return;
        ++dirty_marks;
        at_saved_state = at_saved;
    }
    void record_operation_metric(const QString &category, const QElapsedTimer &, const QString &detail, int) override {
        metrics.append(category + QLatin1Char(' ') + detail);
    }
    void update_history_actions(bool undo_on, const QString &undo_label, bool redo_on, const QString &redo_label) override {
        undo_enabled = undo_on;
        undo_text = undo_label;
        redo_enabled = redo_on;
        redo_text = redo_label;
    }

    // Without a window there is no cursor to change, no event loop turn to
    // give and no player to retry.
    void set_wait_cursor() override {}
    void restore_cursor() override {}
    void process_events_once() override {}
    void schedule_player_sync_retry() override {}
};

}  // namespace velmora
