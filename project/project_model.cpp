#include "project/project_model.h"

#include "core/errors.h"

#include <utility>

namespace velmora {

bool ChangeSet::empty() const {
    return changed_clips.isEmpty() && added_clips.isEmpty() && removed_clips.isEmpty() && changed_tracks.isEmpty() &&
           added_tracks.isEmpty() && removed_tracks.isEmpty() && !markers && !settings && !export_queue &&
           !selection && !playhead && !structure;
}

QStringList ChangeSet::touched_clips() const {
    QStringList ids(changed_clips.begin(), changed_clips.end());
    for (const QString &id : added_clips) ids.append(id);
    return ids;
}

namespace {

// Whether the ids of `after` follow those of `before` in the same order,
// once the removed ones are skipped and the added ones were appended.
template <class V>
bool same_order(const InsertionOrderedMap<V> &before, const InsertionOrderedMap<V> &after) {
    const QStringList old_keys = before.keys();
    const QStringList new_keys = after.keys();
    qsizetype j = 0;
    for (const QString &key : old_keys) {
        if (!after.contains(key)) continue;
        while (j < new_keys.size() && !before.contains(new_keys[j])) ++j;
        if (j >= new_keys.size() || new_keys[j] != key) return false;
        ++j;
    }
    return true;
}

}  // namespace

ChangeSet diff_project_states(const ProjectState &before, const ProjectState &after, const QStringList *hint) {
    ChangeSet changes;
    for (const auto &[id, clip] : after.layers) {
        const LayerState *old = before.layers.find(id);
        if (!old) changes.added_clips.insert(id);
        else if (!hint && !(*old == clip)) changes.changed_clips.insert(id);
    }
    if (hint) {
        for (const QString &id : *hint) {
            const LayerState *old = before.layers.find(id);
            const LayerState *now = after.layers.find(id);
            if (old && now && !(*old == *now)) changes.changed_clips.insert(id);
        }
    }
    for (const auto &[id, clip] : before.layers)
        if (!after.layers.contains(id)) changes.removed_clips.insert(id);

    for (const auto &[id, track] : after.tracks) {
        const TrackState *old = before.tracks.find(id);
        if (!old) changes.added_tracks.insert(id);
        else if (!(*old == track)) changes.changed_tracks.insert(id);
    }
    for (const auto &[id, track] : before.tracks)
        if (!after.tracks.contains(id)) changes.removed_tracks.insert(id);

    changes.markers = before.timeline_markers != after.timeline_markers;
    changes.settings = before.sequence_fps_num != after.sequence_fps_num ||
                       before.sequence_fps_den != after.sequence_fps_den ||
                       before.sequence_timecode_mode != after.sequence_timecode_mode ||
                       before.preview_audio_sync_accuracy != after.preview_audio_sync_accuracy ||
                       before.canvas_width != after.canvas_width || before.canvas_height != after.canvas_height ||
                       before.canvas_color != after.canvas_color ||
                       before.sequence_duration_floor_ms != after.sequence_duration_floor_ms ||
                       before.project_duration_ms != after.project_duration_ms;
    changes.export_queue = before.export_queue != after.export_queue || before.keep_ranges != after.keep_ranges;
    changes.selection =
        before.selected_layer_id != after.selected_layer_id || before.selected_layer_ids != after.selected_layer_ids;
    changes.playhead = before.project_position_ms != after.project_position_ms;
    changes.structure = !changes.added_clips.isEmpty() || !changes.removed_clips.isEmpty() ||
                        !changes.added_tracks.isEmpty() || !changes.removed_tracks.isEmpty() ||
                        !same_order(before.layers, after.layers) || !same_order(before.tracks, after.tracks);
    return changes;
}

ProjectModel::ProjectModel(QObject *parent) : QObject(parent) {
    static const int registered = qRegisterMetaType<velmora::ChangeSet>("velmora::ChangeSet");
    Q_UNUSED(registered);
}

EditResult ProjectModel::apply(const QString &label, const ProjectEdit &edit, const QStringList *hint,
                               const QString &metric_prefix) {
    EditResult result;
    ProjectState next = state_;
    try {
        if (std::optional<QString> refusal = edit(next)) {
            result.refusal = *refusal;
            return result;
        }
    } catch (const Error &error) {
        result.refusal = error.message();
        return result;
    }
    result.changes = diff_project_states(state_, next, hint);
    if (!metric_prefix.isEmpty()) result.changes.metric_prefix = metric_prefix;
    result.applied = true;
    if (result.changes.empty()) return result;
    state_ = std::move(next);
    Q_EMIT changed(result.changes);
    if (commit_host_) commit_host_->commit_edit(label, result.changes);
    return result;
}

EditResult ProjectModel::apply_to_clip(const QString &label, const QString &clip_id, const ClipEdit &edit,
                                       const QString &metric_prefix) {
    EditResult result;
    LayerState *held = state_.layers.find(clip_id);
    if (!held) return result;
    LayerState next = *held;
    try {
        if (std::optional<QString> refusal = edit(next)) {
            result.refusal = *refusal;
            return result;
        }
    } catch (const Error &error) {
        result.refusal = error.message();
        return result;
    }
    // The record stays under its key: a changed id would part the two.
    next.layer_id = clip_id;
    if (!metric_prefix.isEmpty()) result.changes.metric_prefix = metric_prefix;
    result.applied = true;
    if (next == *held) return result;
    result.changes.changed_clips.insert(clip_id);
    *held = std::move(next);
    Q_EMIT changed(result.changes);
    if (commit_host_) commit_host_->commit_edit(label, result.changes);
    return result;
}

ChangeSet ProjectModel::restore(ProjectState state, const QStringList *hint, const QString &metric_prefix) {
    ChangeSet changes = diff_project_states(state_, state, hint);
    if (!metric_prefix.isEmpty()) changes.metric_prefix = metric_prefix;
    state_ = std::move(state);
    Q_EMIT changed(changes);
    return changes;
}

ChangeSet ProjectModel::follow_timing(const SequenceTiming &timing) {
    ChangeSet changes;
    changes.settings = state_.sequence_duration_floor_ms != timing.duration_floor_ms ||
                       state_.project_duration_ms != timing.project_duration_ms;
    changes.playhead = state_.project_position_ms != timing.project_position_ms;
    changes.markers = state_.timeline_markers != timing.timeline_markers;
    changes.export_queue = state_.export_queue != timing.export_queue || state_.keep_ranges != timing.keep_ranges;
    if (changes.empty()) return changes;
    changes.derived_timing = true;
    state_.sequence_duration_floor_ms = timing.duration_floor_ms;
    state_.project_duration_ms = timing.project_duration_ms;
    state_.project_position_ms = timing.project_position_ms;
    state_.timeline_markers = timing.timeline_markers;
    state_.export_queue = timing.export_queue;
    state_.keep_ranges = timing.keep_ranges;
    Q_EMIT changed(changes);
    return changes;
}

void ProjectModel::follow_view(const std::optional<QString> &selected_id, const QStringList &selected_ids,
                               std::int64_t position_ms) {
    state_.selected_layer_id = selected_id;
    if (state_.selected_layer_ids != selected_ids) state_.selected_layer_ids = selected_ids;
    state_.project_position_ms = position_ms;
}

void ProjectModel::take_shown(ProjectState state) { state_ = std::move(state); }

void ProjectModel::take_shown(const ProjectState &state, const QStringList &clip_ids) {
    InsertionOrderedMap<LayerState> clips = std::move(state_.layers);
    state_ = state;  // a state without clips is cheap to copy
    state_.layers = std::move(clips);
    for (const QString &id : clip_ids) {
        if (const LayerState *clip = state.layers.find(id)) state_.layers.insert_or_assign(id, *clip);
        else state_.layers.erase(id);
    }
}

}  // namespace velmora
