// The handlers of finished timeline gestures over the host's live project.
#include "timeline/timeline_edit_controller.h"

#include "i18n/localization.h"
#include "timeline/clip_edits.h"
#include "timeline/track_editing.h"
#include "timeline/track_order.h"
#include "timeline/volume_edits.h"

namespace velmora::timeline {

namespace {

// Waveform correlation is off until it proves stable; the preview's own
// drift correction keeps running meanwhile.
const QString AUDIO_SYNC_PAUSED_MESSAGE =
    QStringLiteral("音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。");
constexpr int AUDIO_SYNC_PAUSED_MESSAGE_MS = 6000;

// The volume edits log their time once it passes this (ms).
constexpr double VOLUME_EDIT_METRIC_THRESHOLD_MS = 8.0;
// The timing edits log each step (views, players, history) past the first,
// and the whole edit past the second (ms).
constexpr double TIMING_EDIT_STEP_THRESHOLD_MS = 4.0;
constexpr double TIMING_EDIT_TOTAL_THRESHOLD_MS = 8.0;

// Every value edit (opacity, fades, volume) through the model: a change is
// one step under the edit's own label, and the players follow (the rows
// drop the gesture's preview of an edit that changed nothing themselves).
// The model reads the changed ids the edit fills as its hint.
ValueEditResult run_value_edit(TimelineEditHost &host, const std::function<ValueEditResult(ProjectState &)> &edit) {
    ValueEditResult result;
    host.apply(
        QString(), [&](ProjectState &state) -> std::optional<QString> {
            result = edit(state);
            return std::nullopt;
        },
        EditHint(&result.changed_ids, QStringLiteral("history-patch")),
        [&](const QString &, const ChangeSet &) { host.commit(result.label); });
    if (result.changed_ids.isEmpty()) return result;
    host.sync_players();
    return result;
}

}  // namespace

void TimelineEditController::audio_sync_requested() {
    services_.show_status(AUDIO_SYNC_PAUSED_MESSAGE, {}, AUDIO_SYNC_PAUSED_MESSAGE_MS);
}

void TimelineEditController::show_locked_message() {
    services_.show_status(LOCKED_LAYER_MESSAGE, {}, LOCKED_LAYER_MESSAGE_MS);
}

void TimelineEditController::clips_timing_changed(const ClipTimingRequest &request) {
    if (host_.edit_blocked()) return;
    const double started = services_.now();
    // A move onto a new track is structural: its step is taken from a
    // snapshot before the edit.
    SnapshotPtr before;
    for (const ClipTimingChange &entry : request.changes) {
        const QString &target = entry.target_track_id;
        if ((target == NEW_FRONT_TRACK || target == NEW_BACK_TRACK) && services_.has_sequence()) {
            before = host_.structural_base();
            break;
        }
    }
    // The moved clips become the selection, and the duration follows them
    // within the edit, so that its step holds both; the timeline rows, the
    // layer table, the canvas and the inspector follow the model's
    // announcement.  The step is recorded at the end, once the players
    // follow.
    TimingEditResult result;
    const double refresh_started = services_.now();
    double history_seconds = 0.0;
    const EditResult applied = host_.apply(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            result = apply_clips_timing_changes(state, request);
            if (result.changed_ids.isEmpty()) return std::nullopt;
            state.selected_layer_ids = result.changed_ids;
            state.selected_layer_id = result.changed_ids.last();
            recalculate_project_duration(state);
            return std::nullopt;
        },
        EditHint(&result.changed_ids, QStringLiteral("edit-patch")),
        [&](const QString &, const ChangeSet &) {
            const double history_started = services_.now();
            if (result.tracks_created()) {
                if (before) host_.commit_from_base(result.label, before);
                else host_.commit(result.label);
            } else {
                host_.commit_for_layers(result.label, result.changed_ids);
            }
            history_seconds = services_.now() - history_started;
        });
    if (!applied.applied || applied.changes.empty()) return;
    for (const QString &id : result.thumbnail_reset_ids) host_.forget_thumbnail(id);
    const qsizetype changed = result.changed_ids.size();
    host_.recalculate_duration();
    services_.record_metric(QStringLiteral("edit-refresh"), refresh_started,
                            QStringLiteral("changed=%1 tracks=%2 full=%3")
                                .arg(changed)
                                .arg(result.affected_track_ids.size())
                                .arg(result.tracks_created() ? 1 : 0),
                            TIMING_EDIT_STEP_THRESHOLD_MS);
    // A paused player still shows the old source time of a moved or trimmed
    // clip: the players are put where the playhead now falls in each clip.
    const double sync_started = services_.now();
    host_.sync_players();
    services_.record_metric(QStringLiteral("edit-preview-sync"), sync_started, QStringLiteral("changed=%1").arg(changed),
                            TIMING_EDIT_STEP_THRESHOLD_MS);
    // Clips moved into or out of view change which stills are wanted.
    host_.thumbnail_view_changed();
    // The step was recorded as the model took the edit; its time is logged
    // here, in the order of the edit's parts.
    services_.record_metric(QStringLiteral("edit-history"), services_.now() - history_seconds, QStringLiteral("changed=%1").arg(changed),
                            TIMING_EDIT_STEP_THRESHOLD_MS);
    QStringList modes;
    for (const ClipDragMode mode : result.modes)
        modes << (mode == ClipDragMode::Move ? QStringLiteral("move")
                                             : mode == ClipDragMode::Start ? QStringLiteral("start") : QStringLiteral("end"));
    modes.sort();
    services_.record_metric(QStringLiteral("edit-total"), started,
                            QStringLiteral("changed=%1 modes=%2").arg(changed).arg(modes.join(u',')),
                            TIMING_EDIT_TOTAL_THRESHOLD_MS);
}

void TimelineEditController::layer_timing_changed(const ClipTimingChange &change) {
    if (host_.edit_blocked()) return;
    const QString &id = change.layer_id;
    if (!host_.has_layer(id) || !services_.has_sequence()) return;
    if (host_.layer_locked(id)) {
        show_locked_message();
        return;
    }
    clips_timing_changed(ClipTimingRequest{{change}});
}

void TimelineEditController::keyframe_value_changed(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms,
                                                    double opacity) {
    move_keyframe(layer_id, old_ms, new_ms, opacity, KEYFRAME_MOVE_LABEL);
}

void TimelineEditController::keyframe_timing_changed(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms) {
    move_keyframe(layer_id, old_ms, new_ms, std::nullopt, KEYFRAME_TIMING_LABEL);
}

void TimelineEditController::move_keyframe(const QString &layer_id, std::int64_t old_ms, std::int64_t new_ms,
                                           std::optional<double> opacity, const QString &label) {
    if (host_.edit_blocked()) return;
    KeyframeEditResult result;
    const QStringList changed_ids = {layer_id};
    // The playhead goes to the keyframe, so the preview shows its values;
    // the step is recorded once it is there.
    host_.apply(
        label,
        [&](ProjectState &state) -> std::optional<QString> {
            result = move_visual_keyframe(state, layer_id, old_ms, new_ms, opacity);
            return std::nullopt;
        },
        EditHint(&changed_ids, QStringLiteral("history-patch")),
        [&](const QString &step_label, const ChangeSet &) {
            host_.seek_to(result.target_ms);
            host_.sync_players();
            host_.commit(step_label);
        });
    if (!result.message.isEmpty())
        services_.show_status(result.message, {}, result.outcome == KeyframeEditOutcome::Locked ? LOCKED_LAYER_MESSAGE_MS
                                                                                        : KEYFRAME_COLLISION_MESSAGE_MS);
    // Changed, the row and the inspector (keyframes, values at the
    // playhead) followed the model; unchanged, the row drops the gesture's
    // preview itself.
}

void TimelineEditController::clip_opacity_changed(const ClipOpacityRequest &request) {
    if (host_.edit_blocked()) return;
    run_value_edit(host_, [&](ProjectState &state) { return apply_clip_opacity_changes(state, request); });
}

void TimelineEditController::clip_fade_changed(const ClipFadeRequest &request) {
    if (host_.edit_blocked()) return;
    run_value_edit(host_, [&](ProjectState &state) {
        return apply_clip_fade_changes(state, request,
                                       [this](const LayerState &clip) { return host_.has_audio_stream(clip.layer_id); });
    });
}

void TimelineEditController::clip_volume_changed(const ClipVolumeRequest &request) {
    if (host_.edit_blocked()) return;
    const double started = services_.now();
    const ValueEditResult result = run_value_edit(host_, [&](ProjectState &state) {
        return apply_clip_volume_changes(state, request,
                                         [this](const LayerState &clip) { return host_.has_audio_stream(clip.layer_id); });
    });
    const qsizetype count = result.changed_ids.size();
    if (count == 0) return;
    services_.record_metric(count > 1 ? QStringLiteral("audio-volume-envelope-group") : QStringLiteral("audio-volume-envelope"),
                            started, QStringLiteral("clips=%1").arg(count), VOLUME_EDIT_METRIC_THRESHOLD_MS);
}

void TimelineEditController::audio_keyframe_value_changed(const QString &layer_id, std::int64_t old_ms,
                                                          std::int64_t new_ms, double volume) {
    if (host_.edit_blocked()) return;
    const double started = services_.now();
    KeyframeEditResult result;
    const QStringList changed_ids{layer_id};
    // The playhead goes to the keyframe's new time before the step is
    // recorded.
    host_.apply(
        AUDIO_KEYFRAME_DRAG_LABEL,
        [&](ProjectState &state) -> std::optional<QString> {
            result = move_audio_keyframe(state, layer_id, old_ms, new_ms, volume);
            return std::nullopt;
        },
        EditHint(&changed_ids, QStringLiteral("history-patch")),
        [&](const QString &label, const ChangeSet &) {
            host_.seek_to(result.target_ms);
            host_.sync_players();
            host_.commit(label);
        });
    switch (result.outcome) {
    case KeyframeEditOutcome::Missing: return;
    case KeyframeEditOutcome::Locked: show_locked_message(); return;
    // The row puts the dragged keyframe back where the project has it.
    case KeyframeEditOutcome::Collision: services_.show_status(result.message, {}, AUDIO_KEYFRAME_COLLISION_MESSAGE_MS); return;
    case KeyframeEditOutcome::NoKeyframe:
    case KeyframeEditOutcome::Unchanged: return;
    case KeyframeEditOutcome::Changed: break;
    }
    services_.record_metric(QStringLiteral("audio-keyframe-drag"), started,
                            QStringLiteral("layer=%1 time=%2").arg(layer_id).arg(result.target_ms),
                            VOLUME_EDIT_METRIC_THRESHOLD_MS);
}

// ---- Tracks ---------------------------------------------------------------------

void TimelineEditController::set_track_locked(const QString &given_track_id, bool locked) {
    // A copy: the id may live in a table row that the refresh below rebuilds.
    const QString track_id = given_track_id;
    if (!host_.has_track(track_id) || host_.track_locked(track_id) == locked) return;
    SnapshotPtr before;
    if (services_.has_sequence()) before = host_.structural_base();
    std::optional<QString> target = host_.target_track();
    TrackLockResult result;
    // The rows, the table and the selection follow the model's announcement;
    // the step is recorded once the target, the crop and the message
    // followed the lock (none without a sequence).
    const QStringList no_clips;
    host_.apply(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            result = ::velmora::timeline::set_track_locked(state, track_id, locked, target);
            // The host keeps the target the lock left before the views
            // follow the lock.
            host_.set_target_track(target);
            return std::nullopt;
        },
        EditHint(&no_clips, QStringLiteral("track-lock")),
        [&](const QString &, const ChangeSet &) {
            if (result.target_cleared) set_target_track(std::nullopt, false, false);
            if (locked) host_.finish_canvas_crop();
            host_.show_message(velmora::tr(result.status_action) + QStringLiteral(": ") + host_.track_name(track_id),
                               TRACK_LOCK_MESSAGE_MS);
            if (before) host_.commit_from_base(result.history_label, before);
        });
}

void TimelineEditController::swap_track_order(const QString &given_track_id, int direction) {
    // A copy: the id may belong to a timeline row that the refresh rebuilds.
    const QString track_id = given_track_id;
    if (host_.edit_blocked()) return;
    TrackSwapResult result;
    const QStringList no_clips;
    host_.apply(
        TRACK_ORDER_SWAP_LABEL,
        [&](ProjectState &state) -> std::optional<QString> {
            result = swap_track_with_neighbour(state, track_id, direction);
            return std::nullopt;
        },
        EditHint(&no_clips, QStringLiteral("history-patch")),
        [&](const QString &label, const ChangeSet &) {
            host_.sync_players();
            host_.commit(label);
        });
    if (result.outcome == TrackSwapOutcome::Locked) show_locked_message();
}

void TimelineEditController::set_clip_enabled(const QString &layer_id, bool enabled) {
    const LayerState *clip = host_.state().layers.find(layer_id);
    if (!clip) return;
    if (host_.layer_locked(layer_id)) {
        // The table puts its box back by itself.
        show_locked_message();
        return;
    }
    if (clip->enabled == enabled) return;
    SnapshotPtr before;
    if (services_.has_sequence()) before = host_.structural_base();
    const QStringList changed_ids{layer_id};
    // The preview drops (or shows again) the clip's picture and sound at
    // once; the step (none without a sequence) follows.
    host_.apply(
        CLIP_ENABLED_LABEL,
        [&](ProjectState &state) -> std::optional<QString> {
            state.layers.find(layer_id)->enabled = enabled;
            return std::nullopt;
        },
        EditHint(&changed_ids, QStringLiteral("layer-check")),
        [&](const QString &label, const ChangeSet &) {
            host_.sync_players();
            if (before) host_.commit_from_base(label, before);
        });
}

void TimelineEditController::table_check_changed(const QString &layer_id, const QString &track_id, int column,
                                                 bool checked) {
    if (column == 0) {
        set_clip_enabled(layer_id, checked);
        return;
    }
    if (!host_.has_track(track_id)) return;
    if (column == 5 && host_.track_locked(track_id) != checked) {
        set_track_locked(track_id, checked);
        return;
    }
    if (column == 3 || column == 4) {
        const TrackState *track = host_.state().tracks.find(track_id);
        const bool current = track && (column == 3 ? track->video_enabled : track->audio_enabled);
        if (track && current != checked) {
            host_.toggle_track_channel(track_id, column == 3 ? QStringLiteral("video") : QStringLiteral("audio"));
            return;
        }
    }
    // A box set to the value the track already has changes nothing: the
    // table puts it back by itself.
}

// ---- Target track -------------------------------------------------------------

void TimelineEditController::set_target_track(const std::optional<QString> &track_id, bool announce, bool mark_dirty) {
    const TargetChange change = choose_target_track(host_.state(), host_.target_track(), track_id);
    if (change.outcome == TargetChangeOutcome::RefusedLocked) {
        if (announce) services_.show_status(change.message, {}, change.message_ms);
        sync_target_track();
        return;
    }
    host_.set_target_explicit(true);
    host_.set_target_track(change.target);
    host_.show_target_track(change.target);
    if (change.outcome == TargetChangeOutcome::Unchanged) return;
    if (mark_dirty) host_.mark_project_dirty();
    if (announce && !change.message.isEmpty()) {
        // The message names the track, so it is translated as a template.
        const QString name = change.target ? host_.track_name(*change.target) : QString();
        host_.show_message(change.outcome == TargetChangeOutcome::Set
                               ? tr_format(QStringLiteral("ターゲットレイヤーを「{0}」に設定しました。"), name)
                               : velmora::tr(change.message),
                           change.message_ms);
    }
}

void TimelineEditController::toggle_target_track(const QString &track_id) {
    if (host_.target_track() == track_id) set_target_track(std::nullopt);
    else set_target_track(track_id);
}

void TimelineEditController::sync_target_track() {
    const std::optional<QString> target = host_.target_track();
    if (target && (!host_.has_track(*target) || host_.track_locked(*target))) {
        host_.set_target_track(std::nullopt);
        host_.set_target_explicit(true);
    }
    host_.show_target_track(host_.target_track());
}

void TimelineEditController::ensure_default_target_track() {
    const ProjectState &state = host_.state();
    if (valid_target_track(state, host_.target_track())) {
        sync_target_track();
        return;
    }
    if (host_.target_explicit()) {
        host_.set_target_track(std::nullopt);
        sync_target_track();
        return;
    }
    set_target_track(default_target_track(state), false, false);
}

}  // namespace velmora::timeline
