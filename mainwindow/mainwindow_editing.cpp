// Timeline editing glue of the main window: tracks, locks, the target track
// and the handlers of finished timeline gestures.  Each handler gathers the
// live state, calls one plain edit of timeline/, hands the result to the
// project model (whose announcement redraws the timeline, the layer table,
// the canvas and the inspector), and commits one history step.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "timeline/clip_edits.h"
#include "timeline/timeline_payloads.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QStatusBar>

namespace velmora {

namespace {

timeline::TimelineWidget *timeline_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::TimelineWidget *>(widget.data());
}

}  // namespace

// The timeline's signals are wired with every other control in
// _connect_signals; these two slots are the editing side of them.
void MainWindow::_on_timeline_selection_changed(const timeline::TimelineSelection &selection) {
    select_layers(selection.layer_ids, selection.primary_id);
}

void MainWindow::_on_timeline_track_height_changed(const QString &track_id, int height_px) {
    if (tracks.contains(track_id)) timeline_track_heights.insert_or_assign(track_id, height_px);
}

void MainWindow::_show_editing_status(const QString &source_text, int timeout_ms) {
    statusBar()->showMessage(velmora::tr(source_text), timeout_ms);
}

bool MainWindow::_track_is_locked(const QString &track_id) const {
    const auto track = tracks.value(track_id);
    return track && track->locked;
}

bool MainWindow::_layer_is_locked(const QString &layer_id) const {
    const auto runtime = layers.value(layer_id);
    return runtime && _track_is_locked(runtime->state.track_id);
}

QStringList MainWindow::_unlocked_layer_ids(const QStringList &layer_ids) const {
    QStringList out;
    for (const QString &id : layer_ids)
        if (layers.contains(id) && !_layer_is_locked(id)) out.append(id);
    return out;
}

void MainWindow::_show_locked_layer_message() {
    _show_editing_status(timeline::LOCKED_LAYER_MESSAGE, timeline::LOCKED_LAYER_MESSAGE_MS);
}

void MainWindow::_validate_timeline_state() {
    ProjectState state = _live_project_state();
    timeline::validate_timeline_state(state);
    _apply_project_state(state, {});
}

void MainWindow::_refresh_layer_tracks() {
    auto *widget = timeline_of(timeline);
    if (!widget) return;
    timeline::TimelinePayloadOptions options;
    for (const auto &[id, height] : timeline_track_heights) options.track_heights.insert(id, height);
    options.has_audio_stream = [this](const LayerState &clip) {
        const auto runtime = layers.value(clip.layer_id);
        return runtime && runtime->video_info && runtime->video_info->has_audio;
    };
    widget->set_timeline_tracks(timeline::build_timeline_tracks(_live_project_state(), options));
    widget->set_selected_layers(QStringList(selected_layer_ids.values()), selected_layer_id);
    for (auto it = widget->track_heights().constBegin(); it != widget->track_heights().constEnd(); ++it)
        if (tracks.contains(it.key())) timeline_track_heights.insert_or_assign(it.key(), it.value());
    _sync_target_track_ui();
}

void MainWindow::_set_track_locked(const QString &given_track_id, bool locked) {
    // A copy: the id may live in a table row that the refresh below rebuilds.
    const QString track_id = given_track_id;
    if (!tracks.contains(track_id) || _track_is_locked(track_id) == locked) return;
    SnapshotPtr before;
    if (video_info) before = std::make_shared<EditableSnapshot>(_editable_snapshot());
    ProjectState state = _live_project_state();
    const timeline::TrackLockResult result = timeline::set_track_locked(state, track_id, locked, target_track_id);
    if (!result.changed) return;
    // The rows, the table and the selection follow the model's announcement.
    _apply_project_state(state, {});
    if (result.target_cleared) _set_target_track_id(std::nullopt, false, false);
    if (locked) _finish_canvas_crop_mode();
    const QString name = tracks.value(track_id) ? tracks.value(track_id)->name : QString();
    statusBar()->showMessage(velmora::tr(result.status_action) + QStringLiteral(": ") + name, timeline::TRACK_LOCK_MESSAGE_MS);
    if (before) _commit_history_from_snapshots(result.history_label, before);
}

void MainWindow::_set_target_track_id(const std::optional<QString> &track_id, bool announce, bool mark_dirty) {
    const timeline::TargetChange change = timeline::choose_target_track(_live_project_state(), target_track_id, track_id);
    if (change.outcome == timeline::TargetChangeOutcome::RefusedLocked) {
        if (announce) _show_editing_status(change.message, change.message_ms);
        _sync_target_track_ui();
        return;
    }
    _target_track_state_explicit = true;
    target_track_id = change.target;
    if (auto *widget = timeline_of(timeline)) widget->set_target_track_id(target_track_id);
    _refresh_layer_add_context();
    if (change.outcome == timeline::TargetChangeOutcome::Unchanged) return;
    if (mark_dirty) _mark_project_dirty();
    if (announce && !change.message.isEmpty()) {
        // The message names the track, so it is translated as a template.
        const QString name = target_track_id && tracks.value(*target_track_id) ? tracks.value(*target_track_id)->name : QString();
        statusBar()->showMessage(change.outcome == timeline::TargetChangeOutcome::Set
                                     ? tr_format(QStringLiteral("ターゲットレイヤーを「{0}」に設定しました。"), name)
                                     : velmora::tr(change.message),
                                 change.message_ms);
    }
}

void MainWindow::_toggle_target_track_id(const QString &track_id) {
    if (target_track_id == track_id) _set_target_track_id(std::nullopt);
    else _set_target_track_id(track_id);
}

void MainWindow::_sync_target_track_ui() {
    if (target_track_id && (!tracks.contains(*target_track_id) || _track_is_locked(*target_track_id))) {
        target_track_id.reset();
        _target_track_state_explicit = true;
    }
    if (auto *widget = timeline_of(timeline)) widget->set_target_track_id(target_track_id);
    _refresh_layer_add_context();
}

void MainWindow::_ensure_default_target_track() {
    const ProjectState state = _live_project_state();
    if (timeline::valid_target_track(state, target_track_id)) {
        _sync_target_track_ui();
        return;
    }
    if (_target_track_state_explicit) {
        target_track_id.reset();
        _sync_target_track_ui();
        return;
    }
    _set_target_track_id(timeline::default_target_track(state), false, false);
}

void MainWindow::_restore_target_track_from_ui_state(const Json &ui_state) {
    if (!ui_state.is_object()) {
        target_track_id.reset();
        _target_track_state_explicit = false;
        return;
    }
    const auto it = ui_state.find("target_track_id");
    _target_track_state_explicit = it != ui_state.end();
    const QString id = _target_track_state_explicit && it->is_string() ? json_qstring(*it) : QString();
    target_track_id = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
}

// ---- Edit handlers ------------------------------------------------------------------

void MainWindow::_on_timeline_clips_timing_changed(const timeline::ClipTimingRequest &request) {
    if (_edit_operation_blocked()) return;
    // A move onto a new track is structural: its step is taken from a
    // snapshot before the edit.
    SnapshotPtr before;
    for (const timeline::ClipTimingChange &entry : request.changes) {
        const QString &target = entry.target_track_id;
        if ((target == timeline::NEW_FRONT_TRACK || target == timeline::NEW_BACK_TRACK) && video_info) {
            before = std::make_shared<EditableSnapshot>(_editable_snapshot());
            break;
        }
    }
    ProjectState state = _live_project_state();
    const timeline::TimingEditResult result = timeline::apply_clips_timing_changes(state, request);
    if (result.changed_ids.isEmpty()) {
        _refresh_layer_tracks();
        return;
    }
    for (const QString &id : result.thumbnail_reset_ids) {
        if (const auto runtime = layers.value(id)) runtime->thumbnail_cache_key.reset();
        media_import->thumbnails.bound_layer_ids.remove(id);
    }
    // The moved clips become the selection; the timeline rows, the layer
    // table, the canvas and the inspector follow the model's announcement.
    state.selected_layer_ids = result.changed_ids;
    state.selected_layer_id = result.changed_ids.last();
    _apply_project_state(state, {}, &result.changed_ids);
    _recalculate_project_duration();
    if (result.tracks_created()) {
        if (before) _commit_history_from_snapshots(result.label, before);
        else _commit_history(result.label);
    } else {
        _commit_history_for_layer_ids(result.label, result.changed_ids);
    }
}

void MainWindow::_on_timeline_layer_timing_changed(const timeline::ClipTimingChange &change) {
    if (_edit_operation_blocked()) return;
    const QString &id = change.layer_id;
    if (!layers.contains(id) || !video_info) return;
    if (_layer_is_locked(id)) {
        _show_locked_layer_message();
        return;
    }
    _on_timeline_clips_timing_changed(timeline::ClipTimingRequest{{change}});
}

void MainWindow::_on_timeline_keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double opacity) {
    _move_timeline_keyframe(layer_id, old_ms, new_ms, opacity, timeline::KEYFRAME_MOVE_LABEL);
}

void MainWindow::_on_timeline_keyframe_timing_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms) {
    _move_timeline_keyframe(layer_id, old_ms, new_ms, std::nullopt, timeline::KEYFRAME_TIMING_LABEL);
}

void MainWindow::_move_timeline_keyframe(const QString &layer_id, qint64 old_ms, qint64 new_ms,
                                         std::optional<double> opacity, const QString &label) {
    if (_edit_operation_blocked()) return;
    ProjectState state = _live_project_state();
    const auto result = timeline::move_visual_keyframe(state, layer_id, old_ms, new_ms, opacity);
    if (!result.message.isEmpty())
        _show_editing_status(result.message, result.outcome == timeline::KeyframeEditOutcome::Locked
                                                 ? timeline::LOCKED_LAYER_MESSAGE_MS
                                                 : timeline::KEYFRAME_COLLISION_MESSAGE_MS);
    if (result.outcome == timeline::KeyframeEditOutcome::Missing || result.outcome == timeline::KeyframeEditOutcome::Locked) return;
    const bool changed = result.outcome == timeline::KeyframeEditOutcome::Changed;
    if (changed) {
        const QStringList changed_ids = {layer_id};
        _apply_project_state(state, {}, &changed_ids);
    }
    // Unchanged, the row drops the gesture's preview; changed, the row and
    // the inspector (keyframes, values at the playhead) followed the model.
    if (!changed) {
        _refresh_layer_tracks();
        return;
    }
    _commit_history(label);
}

void MainWindow::_on_timeline_clip_opacity_changed(const timeline::ClipOpacityRequest &request) {
    if (_edit_operation_blocked()) return;
    ProjectState state = _live_project_state();
    const timeline::ValueEditResult result = timeline::apply_clip_opacity_changes(state, request);
    if (result.changed_ids.isEmpty()) {
        _refresh_layer_tracks();
        return;
    }
    _apply_project_state(state, {}, &result.changed_ids);
    _commit_history(result.label);
}

void MainWindow::_on_timeline_clip_fade_changed(const timeline::ClipFadeRequest &request) {
    if (_edit_operation_blocked()) return;
    ProjectState state = _live_project_state();
    const timeline::ValueEditResult result = timeline::apply_clip_fade_changes(state, request, [this](const LayerState &clip) {
        const auto runtime = layers.value(clip.layer_id);
        return runtime && runtime->video_info && runtime->video_info->has_audio;
    });
    if (result.changed_ids.isEmpty()) {
        _refresh_layer_tracks();
        return;
    }
    _apply_project_state(state, {}, &result.changed_ids);
    _commit_history(result.label);
}

}  // namespace velmora
