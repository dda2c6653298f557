// The project model on the main window: the window builds it, gives it the
// way to the edit history, and follows its `changed` signal.  Tracks,
// markers, the playhead and the selection are read from the model itself.
// The follower carries the announced clip records over to the runtimes
// (whose players and canvas items work from them), marks the preview's
// activity index stale when clip times may have moved, and brings the
// canvas, its items and the selection up to the state.  The timeline's
// rows, duration and markers, the layer table, the transport's range, the
// export actions and the inspector's controls follow the signal from their
// own folders (timeline/timeline_rows_follower.h,
// timeline/timeline_project_follower.h, LayerTableController, TransportBar,
// ExportRoadController, InspectorController::follow_project).
#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"
#include "mainwindow/runtime_teardown_host.h"
#include "mainwindow/timeline_payload_options.h"
#include "playback/runtime_membership.h"
#include "playback/runtime_stacking.h"

#include <QScopeGuard>
#include <algorithm>
#include <utility>

#include "timeline/timeline_payloads.h"
#include "timeline/timeline_widget.h"

namespace velmora {

void MainWindow::_create_project_model() {
    if (_project_model) return;
    _project_model = new ProjectModel(this);
    // The edit history, made after the model, records the edits whose
    // callers give no recorder of their own (_create_edit_history).
    // The records of the clips an edit or restore adds are settled before
    // the model takes them: the runtimes made for them hold nothing else.
    _project_model->set_clip_admission(
        [this](ProjectState &state, const QStringList &added_ids) { _admit_new_clips(state, added_ids); });
    connect(_project_model, &ProjectModel::changed, this, &MainWindow::_on_project_changed);
    // After the runtimes follow the clips: the ones that stay take their z.
    new RuntimeStackingFollower(*_project_model, layers, this);
    // After the runtimes too: the inspector reads the selected clip's record
    // from them.
    _inspector->follow_project(*_project_model);
}

const ProjectState &MainWindow::_project_state() {
    if (!_project_model) _create_project_model();
    return _project_model->state();
}

void MainWindow::_follow_playhead(std::int64_t position_ms) {
    if (!_project_model) _create_project_model();
    _project_model->follow_view(_project_model->selected_layer_id(), _project_model->selected_layer_ids(), position_ms);
}

void MainWindow::_follow_selection(const std::optional<QString> &primary_id, const QStringList &selected_ids) {
    if (!_project_model) _create_project_model();
    _project_model->follow_view(primary_id, selected_ids, _project_model->project_position_ms());
}

void MainWindow::_restore_project_members(const std::function<void(ProjectState &)> &change) {
    // The clips stay as they are; a restore of a state that names none of
    // them compares only the members.
    ProjectState state = _project_state();
    change(state);
    static const QStringList no_clips;
    _apply_project_state(std::move(state), {}, &no_clips);
}

EditResult MainWindow::_apply_project_edit(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                                           const EditRecorder &record) {
    _project_state();
    return _project_model->apply(label, edit, hint, record);
}

EditResult preview_clip_edit(MainWindow &window, const QString &clip_id, const ClipEdit &edit) {
    window._project_state();
    return window._project_model->apply_to_clip(QString(), clip_id, edit, caller_records_step);
}

namespace {

// Follows a change whose clips only joined at the end or left (a split, a
// deletion) by patching the window's runtime map; false, with nothing done,
// when the change needs a rebuild.  Changed records reach their runtimes and
// the items to redraw are listed as a rebuild lists them.
bool patch_window_runtimes(MainWindow &w, const ProjectState &state, const ChangeSet &changes,
                           const QSet<QString> &made_ids,
                           QList<std::pair<std::shared_ptr<LayerRuntime>, bool>> &kept_items, QSet<QString> &touched) {
    const bool tracks_changed =
        !changes.changed_tracks.isEmpty() || !changes.added_tracks.isEmpty() || !changes.removed_tracks.isEmpty();
    const std::optional<RuntimeMembershipPatch> patch = runtime_membership_patch(
        w.layers, state.layers, changes.added_clips, changes.removed_clips, made_ids, tracks_changed);
    if (!patch) return false;

    QList<std::shared_ptr<LayerRuntime>> removed;
    if (!patch->removed.isEmpty()) {
        // One pass over the map: removing clip by clip re-indexes every
        // runtime after each, which cost a deletion of 50 clips in thousands
        // most of its time.
        const QSet<QString> gone(patch->removed.begin(), patch->removed.end());
        OrderedMap<QString, std::shared_ptr<LayerRuntime>> kept;
        kept.reserve(w.layers.size());
        for (auto &[id, runtime] : w.layers) {
            if (gone.contains(id)) continue;
            kept.insert_or_assign(id, std::move(runtime));
        }
        for (const QString &id : patch->removed) removed.append(w.layers.value(id));
        w.layers = std::move(kept);
    }
    // A new clip's runtime the window already holds (a restore made it
    // before the change reached the model) takes its record.
    for (const QString &id : patch->held) {
        std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        runtime->state = state.layers.at(id);
        w.layers.insert(id, runtime);
    }
    for (const QString &id : patch->added) {
        const LayerState &layer = state.layers.at(id);
        std::shared_ptr<LayerRuntime> runtime = made_ids.contains(id) ? w.layers.value(id) : nullptr;
        if (!runtime) runtime = w._create_runtime_from_state(layer);
        // As on a rebuild, a media clip without a source path gets no runtime.
        if (!runtime) continue;
        runtime->state = layer;
        w.layers.insert(id, runtime);
    }
    for (const QString &id : changes.changed_clips) {
        const LayerState *layer = state.layers.find(id);
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        if (!layer || !runtime || made_ids.contains(id) || changes.added_clips.contains(id)) continue;
        const bool record_changed = !(runtime->state == *layer);
        runtime->state = *layer;
        if (record_changed) touched.insert(id);
        if (runtime->item) kept_items.append({runtime, record_changed});
    }
    tear_down_removed_runtimes(w, removed);
    return true;
}

}  // namespace

void MainWindow::_on_project_changed(const ChangeSet &changes) {
    // What the admission found of the added clips serves this change only.
    const auto forget_admitted = qScopeGuard([this] { _admitted_sources.clear(); });
    const ProjectState &state = _project_model->state();
    // Only the timing derived from the clips moved: no record did, and the
    // views that show the timing follow it themselves.
    if (changes.derived_timing) return;
    // Runtimes a restore made for its clips before handing the state over
    // (the records they hold are the state's): taken as they are.  A whole
    // state may bring them for any clip, a patch only for the clips it adds.
    QSet<QString> made;
    const auto take_made = [&](const QString &id) {
        const std::shared_ptr<LayerRuntime> runtime = layers.value(id);
        if (!runtime || !runtime->made_for_restore) return;
        runtime->made_for_restore = false;
        made.insert(id);
    };
    if (changes.whole_state) {
        for (const QString &id : layers.keys()) take_made(id);
    } else {
        for (const QString &id : changes.added_clips) take_made(id);
    }

    // ---- Runtimes -----------------------------------------------------------
    // Kept runtimes with canvas items, and whether their record changed: the
    // items show the old values (and their track's old lock) until the new
    // state is pushed to them.
    QList<std::pair<std::shared_ptr<LayerRuntime>, bool>> kept_items;
    // Clips whose runtime took a different record: the items to redraw.
    QSet<QString> touched = changes.changed_clips;
    const bool rebuild = changes.structure || !made.isEmpty() || layers.size() != state.layers.size();
    // Clips added at the end or removed while every other clip keeps
    // its place (a split, a deletion): the runtime map is patched; walking
    // and re-inserting thousands of runtimes cost such an edit a large part
    // of its time.
    // A whole state handed over without named clips (a load, a repair) is
    // rebuilt, which makes the canvas items of many fresh clips lazily.
    const bool patched =
        rebuild && !changes.whole_state && patch_window_runtimes(*this, state, changes, made, kept_items, touched);
    bool lazy_fresh_items = false;
    if (rebuild && !patched) {
        qsizetype fresh_count = 0;
        for (const auto &[id, layer] : state.layers)
            if (!layers.contains(id)) ++fresh_count;
        lazy_fresh_items = _canvas_items->defers_items_of(fresh_count);
        // Clips: exactly those of the state, in its order.
        OrderedMap<QString, std::shared_ptr<LayerRuntime>> rebuilt;
        for (const auto &[id, layer] : state.layers) {
            std::shared_ptr<LayerRuntime> runtime = layers.value(id);
            const bool fresh = !runtime;
            if (!runtime) runtime = _create_runtime_from_state(layer, std::nullopt, !lazy_fresh_items);
            // A media clip without a source path has nothing to show or play:
            // no runtime is made for it, and it is left out rather than
            // dereferenced.
            if (!runtime) continue;
            const bool kept = !fresh && !made.contains(id) && runtime->item;
            bool record_changed = false;
            // Only this follower writes the runtimes' records, so a record
            // the announcement does not name is already the model's.
            if (fresh || made.contains(id) || changes.changed_clips.contains(id)) {
                record_changed = !(runtime->state == layer);
                runtime->state = layer;
            }
            if (record_changed && !fresh && !made.contains(id)) touched.insert(id);
            if (kept) kept_items.append({runtime, record_changed});
            rebuilt.insert(id, runtime);
        }
        QList<std::shared_ptr<LayerRuntime>> removed;
        for (const QString &id : layers.keys())
            if (!rebuilt.contains(id)) removed.append(layers.value(id));
        layers = std::move(rebuilt);
        // Removed clips, whatever removed them: their players, canvas items
        // and per-clip bookkeeping go through the one teardown (a queued
        // waveform job passes to another clip of the same source, which is
        // why it runs once `layers` holds the clips that stay).
        tear_down_removed_runtimes(*this, removed);
    } else if (!patched) {
        // The same clips in the same order: only the changed records move.
        const QSet<QString> &ids = changes.changed_clips;
        for (const QString &id : ids) {
            const LayerState *layer = state.layers.find(id);
            const std::shared_ptr<LayerRuntime> runtime = layers.value(id);
            if (!layer || !runtime) continue;
            const bool record_changed = !(runtime->state == *layer);
            runtime->state = *layer;
            if (record_changed) touched.insert(id);
            if (runtime->item) kept_items.append({runtime, record_changed});
        }
        // Items of clips on a changed track show its lock and switches.
        if (!changes.changed_tracks.isEmpty()) {
            for (const auto &[id, runtime] : layers) {
                if (runtime && runtime->item && !ids.contains(id) && changes.changed_tracks.contains(runtime->state.track_id))
                    kept_items.append({runtime, false});
            }
        }
    }

    // ---- Tracks -----------------------------------------------------------------
    // Readers ask the model for a track by id; the items of its clips show a
    // new or changed track's lock and switches.
    QSet<QString> changed_tracks = changes.changed_tracks;
    for (const QString &id : changes.added_tracks) changed_tracks.insert(id);
    // A patched map listed only the changed clips' items; the items of clips
    // on a track whose record moved show its lock, switches and stacking too.
    if (patched && !changed_tracks.isEmpty()) {
        QSet<const LayerRuntime *> listed;
        for (const auto &[runtime, record_changed] : kept_items) listed.insert(runtime.get());
        for (const auto &[id, runtime] : layers) {
            if (runtime && runtime->item && !listed.contains(runtime.get()) &&
                changed_tracks.contains(runtime->state.track_id))
                kept_items.append({runtime, false});
        }
    }

    // The playhead's activity index is rebuilt only when clip times may have
    // moved; a 5,000-clip rebuild on every selection change cost an undo
    // most of its time.
    if (rebuild || !touched.isEmpty() || !changed_tracks.isEmpty()) _preview->mark_timeline_activity_index_dirty();

    // ---- Sequence settings -------------------------------------------------------
    // The canvas, the timeline's ruler and frame grid and the sequence page
    // follow the state's rate, mode and canvas, whichever road changed them
    // (the page, an undo, a load).  Before the items, which are placed on
    // the canvas as it now is.
    _follow_sequence_settings();

    // ---- Canvas items ----------------------------------------------------------
    // After the tracks, whose locks and switches the items show too.
    for (const auto &[runtime, record_changed] : kept_items)
        if (record_changed || changed_tracks.contains(runtime->state.track_id)) _apply_state_to_runtime(*runtime, true);

    // The preview shows the start page exactly while the sequence has no clip.
    if (rebuild) _update_empty_project_state();

    // ---- Selection and inspector -----------------------------------------------
    // (The timeline rows and the layer table follow the model from their own
    // folder, connected after this follower: TimelineRowsFollower and
    // LayerTableController::follow_project.)
    const bool rows_change = changes.structure || !made.isEmpty() || !changed_tracks.isEmpty();
    // The model compares a new selection with the one the views show (every
    // click reaches it through follow_view): a restore that brings back the
    // shown selection changes nothing on screen.
    const bool selection_change = changes.selection;
    const bool full_views = changes.rebuild_views;
    if (!rows_change && touched.isEmpty() && !selection_change && !full_views) return;
    // A new selection, or new rows, reach the canvas (selection marks, group
    // box), the timeline and the inspector; a changed selected clip is shown
    // anew by the canvas selection and the inspector.
    bool selection_touched = false;
    const QStringList &selected_ids = _project_model->selected_layer_ids();
    const QSet<QString> selected(selected_ids.begin(), selected_ids.end());
    for (const QString &id : touched) {
        if (selected.contains(id)) {
            selection_touched = true;
            break;
        }
    }
    // A changed selected clip's record reaches the inspector's controls
    // through the inspector's own follower of the model.
    if (_inspector->keeping_controls()) {
        // The inspector made this edit: the selection stays.
        if (selection_touched) _sync_canvas_selection();
    } else if (selection_change || rows_change || full_views) {
        select_layers(QStringList(_project_model->selected_layer_ids()), _project_model->selected_layer_id());
    } else if (selection_touched) {
        _sync_canvas_selection();
    }
    // The clips at the playhead and the selection get the items left unmade.
    if (lazy_fresh_items) _refresh_canvas_materialization();
}

}  // namespace velmora
