/*
 * Holds the project state and, for edits, restores and followed values, works out a ChangeSet that
 * goes out with the changed signal. Edits run on a copy and reach the model only if they succeed;
 * they are then announced and recorded, while restores and the follow calls are not recorded. The
 * selection and playhead live in view_ and may run ahead of the stored state, so edits start from
 * there. The state is shared by pointer and copied before a write while someone else holds it.
 */
#include "project/project_model.h"

#include "core/errors.h"

#include <QDebug>

#include <utility>

namespace velmora {

// The metric prefix and the flags for derived timing, whole state and rebuilt views do not count,
// so apply and follow_sources may set the prefix before asking whether anything changed.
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
    // j walks the new ids while the loop walks the old ones. From A B C to A C D the removed B is
    // skipped and A and C match in turn, so the order holds; from A C to C A the old A meets C and
    // the test fails.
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

// With a hint, only the clips it names are compared by value, which spares a full comparison; a
// changed clip it leaves out goes unreported. Added and removed clips are found without it.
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

namespace {

// Runs an edit over the copy it may change: false, with the refusal in
// `result`, when it refused or threw.
template <class Edit, class Target>
bool edit_went_through(const Edit &edit, Target &copy, EditResult &result) {
    // A refused or throwing edit may leave the copy half changed, so callers must drop it.
    // Exceptions not derived from Error pass through.
    try {
        if (std::optional<QString> refusal = edit(copy)) {
            result.refusal = *refusal;
            return false;
        }
    } catch (const Error &error) {
        result.refusal = error.message();
        return false;
    }
    return true;
}

}  // namespace

ProjectModel::ProjectModel(QObject *parent) : QObject(parent) {
    static const int registered = qRegisterMetaType<velmora::ChangeSet>("velmora::ChangeSet");
    Q_UNUSED(registered);
}

void ProjectModel::announce(const ChangeSet &changes) {
    // A depth and not a flag, because a listener may call restore or a follow method, which can
    // announce again: the inner return brings 2 back to 1 and edits stay refused. The destructor
    // lowers it even when a listener throws.
    struct Announcing {
        int &depth;
        explicit Announcing(int &d) : depth(d) { ++depth; }
        ~Announcing() { --depth; }
    } announcing{announcing_};
    Q_EMIT changed(changes);
}

// Listeners still being told of one change would otherwise find a state that already holds the
// next.
std::optional<EditResult> ProjectModel::refuse_while_announcing(const QString &label) const {
    if (announcing_ == 0) return std::nullopt;
    qWarning().noquote() << "project edit refused while the project model announces a change:"
                         << (label.isEmpty() ? QStringLiteral("(no label)") : label);
    EditResult refused;
    refused.refused_while_announcing = true;
    return refused;
}

void ProjectModel::record(const QString &label, const ChangeSet &changes, const EditRecorder &recorder) {
    // A recorder given by the caller takes the place of the commit host; with neither, the edit
    // stays unrecorded.
    if (recorder) recorder(label, changes);
    else if (commit_host_) commit_host_->commit_edit(label, changes);
}

EditResult ProjectModel::apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                               const EditRecorder &recorder) {
    if (std::optional<EditResult> refused = refuse_while_announcing(label)) return *refused;
    EditResult result;
    ProjectState next = *state_;
    // The edit starts from the selection and playhead the user sees.
    next.selected_layer_id = view_.selected_layer_id;
    next.selected_layer_ids = view_.selected_layer_ids;
    next.project_position_ms = view_.project_position_ms;
    {
        // Put back also when the edit throws past the model.
        struct Applying {
            bool &flag;
            // The former value is put back, not false, so an apply started inside another edit
            // does not clear the outer one's mark.
            const bool outer;
            ~Applying() { flag = outer; }
        } applying{applying_, std::exchange(applying_, true)};
        if (!edit_went_through(edit, next, result)) return result;
        // Clips the edit added are admitted before anything is replaced, so a failure here refuses
        // the whole edit.
        if (clip_admission_ && !edit_went_through(
                                   [this](ProjectState &state) -> std::optional<QString> {
                                       admit_new_clips(state);
                                       return std::nullopt;
                                   },
                                   next, result))
            return result;
    }
    result.changes = diff_project_states(*state_, next, hint.clips);
    // The stored state may lag behind the view, so the diff's selection and playhead flags are
    // overwritten: with 1000 stored, 1500 shown and 1500 after the edit, the playhead has not
    // moved.
    compare_view(next, result.changes);
    if (!hint.metric_prefix.isEmpty()) result.changes.metric_prefix = hint.metric_prefix;
    result.applied = true;
    // An edit that changes nothing still counts as applied, but is neither announced nor recorded.
    if (result.changes.empty()) return result;
    // State and view are in place before the signal goes out, so listeners read the new values;
    // recording comes last.
    replace_state(std::move(next));
    view_from_state();
    announce(result.changes);
    record(label, result.changes, recorder);
    return result;
}

// Copies one clip instead of the whole project. Selection, playhead and clip admission play no
// part, since the clip already exists and the edit is given nothing else.
EditResult ProjectModel::apply_to_clip(const QString &label, const QString &clip_id, const ClipEdit &edit,
                                       const EditRecorder &recorder) {
    if (std::optional<EditResult> refused = refuse_while_announcing(label)) return *refused;
    EditResult result;
    const LayerState *held = state_->layers.find(clip_id);
    if (!held) return result;
    LayerState next = *held;
    if (!edit_went_through(edit, next, result)) return result;
    // The record stays under its key: a changed id would part the two.
    next.layer_id = clip_id;
    result.applied = true;
    // held points into the current state, which own_state may replace, so it must not be read
    // after the write below.
    if (next == *held) return result;
    result.changes.changed_clips.insert(clip_id);
    // A state a save holds is copied first, and only then changed.
    *own_state().layers.find(clip_id) = std::move(next);
    announce(result.changes);
    record(label, result.changes, recorder);
    return result;
}

// New means absent from the current state_, so this has to run before replace_state; afterwards no
// clip would look new. A clip that a restore brings back counts as new too.
void ProjectModel::admit_new_clips(ProjectState &next) const {
    if (!clip_admission_) return;
    QStringList added;
    for (const auto &[id, clip] : next.layers)
        if (!state_->layers.contains(id)) added.append(id);
    if (!added.isEmpty()) clip_admission_(next, added);
}

ChangeSet ProjectModel::restore(ProjectState state, const QStringList *hint, const QString &metric_prefix,
                                const RestoreOptions &options) {
    // A throw from the admission is not caught here, but it comes before the first change to the
    // model, which stays as it was.
    admit_new_clips(state);
    ChangeSet changes = diff_project_states(*state_, state, hint);
    compare_view(state, changes);
    if (!metric_prefix.isEmpty()) changes.metric_prefix = metric_prefix;
    changes.whole_state = options.whole_state;
    changes.rebuild_views = options.rebuild_views;
    replace_state(std::move(state));
    view_from_state();
    announce(changes);
    return changes;
}

SequenceTiming sequence_timing_of(const ProjectState &state) {
    SequenceTiming timing;
    timing.duration_floor_ms = state.sequence_duration_floor_ms;
    timing.project_duration_ms = state.project_duration_ms;
    timing.project_position_ms = state.project_position_ms;
    timing.timeline_markers = state.timeline_markers;
    timing.export_queue = state.export_queue;
    timing.keep_ranges = state.keep_ranges;
    return timing;
}

SequenceTiming cleared_sequence_timing(const ProjectState &state) {
    SequenceTiming timing;
    timing.timeline_markers = state.timeline_markers;
    return timing;
}

ChangeSet ProjectModel::follow_timing(const SequenceTiming &timing) {
    ChangeSet changes;
    const ProjectState &now = *state_;
    changes.settings = now.sequence_duration_floor_ms != timing.duration_floor_ms ||
                       now.project_duration_ms != timing.project_duration_ms;
    changes.playhead = view_.project_position_ms != timing.project_position_ms;
    changes.markers = now.timeline_markers != timing.timeline_markers;
    changes.export_queue = now.export_queue != timing.export_queue || now.keep_ranges != timing.keep_ranges;
    if (changes.empty()) return changes;
    changes.derived_timing = true;
    // own_state may put a new object behind state_, so now is not read past this point.
    ProjectState &state = own_state();
    state.sequence_duration_floor_ms = timing.duration_floor_ms;
    state.project_duration_ms = timing.project_duration_ms;
    state.project_position_ms = timing.project_position_ms;
    // apply takes the playhead from view_, so writing the state alone would let the next edit put
    // the former one back.
    view_.project_position_ms = timing.project_position_ms;
    state.timeline_markers = timing.timeline_markers;
    state.export_queue = timing.export_queue;
    state.keep_ranges = timing.keep_ranges;
    announce(changes);
    return changes;
}

ChangeSet ProjectModel::follow_sources(const QList<LayerState> &clips, const QString &metric_prefix) {
    ChangeSet changes;
    if (!metric_prefix.isEmpty()) changes.metric_prefix = metric_prefix;
    // Nothing new: a state handed out is not copied for nothing.
    for (const LayerState &clip : clips) {
        // Clips the project does not hold are passed over, so this can update a clip but not add
        // one.
        const LayerState *held = state_->layers.find(clip.layer_id);
        if (held && !(*held == clip)) changes.changed_clips.insert(clip.layer_id);
    }
    if (changes.empty()) return changes;
    ProjectState &state = own_state();
    for (const LayerState &clip : clips)
        if (changes.changed_clips.contains(clip.layer_id)) *state.layers.find(clip.layer_id) = clip;
    announce(changes);
    return changes;
}

// Sends no signal and records nothing; a moving playhead updates view_ and, where that needs no
// copy, the state.
void ProjectModel::follow_view(const std::optional<QString> &selected_id, const QStringList &selected_ids,
                               std::int64_t position_ms) {
    if (view_.selected_layer_id == selected_id && view_.selected_layer_ids == selected_ids &&
        view_.project_position_ms == position_ms)
        return;
    view_.selected_layer_id = selected_id;
    if (view_.selected_layer_ids != selected_ids) view_.selected_layer_ids = selected_ids;
    view_.project_position_ms = position_ms;
    // A state a save holds is not copied for a tick: it takes the values
    // once the model owns it alone again.
    view_pending_ = true;
    settle_view(false);
}

// The returned pointer raises the use count, so while the caller holds it the next write goes to a
// copy and the caller's state stays as handed out.
std::shared_ptr<const ProjectState> ProjectModel::shared_state() {
    // A state handed out carries the selection and playhead shown now.
    if (view_pending_) settle_view(true);
    return state_;
}

void ProjectModel::settle_view(bool copy) const {
    if (state_.use_count() > 1) {
        // view_pending_ stays set here, so a later call finishes the work.
        if (!copy) return;
        state_ = std::make_shared<ProjectState>(*state_);
    }
    ProjectState &state = *state_;
    state.selected_layer_id = view_.selected_layer_id;
    if (state.selected_layer_ids != view_.selected_layer_ids) state.selected_layer_ids = view_.selected_layer_ids;
    state.project_position_ms = view_.project_position_ms;
    view_pending_ = false;
}

// The reverse of settle_view, run once the state is replaced. Without it the next edit, which
// starts from view_, would put the former selection and playhead back.
void ProjectModel::view_from_state() {
    view_.selected_layer_id = state_->selected_layer_id;
    view_.selected_layer_ids = state_->selected_layer_ids;
    view_.project_position_ms = state_->project_position_ms;
    view_pending_ = false;
}

void ProjectModel::compare_view(const ProjectState &next, ChangeSet &changes) const {
    changes.selection = view_.selected_layer_id != next.selected_layer_id ||
                        view_.selected_layer_ids != next.selected_layer_ids;
    changes.playhead = view_.project_position_ms != next.project_position_ms;
}

void ProjectModel::replace_state(ProjectState next) {
    // Holders of the old pointer keep their state untouched; a sole owner reuses the object.
    if (state_.use_count() > 1) state_ = std::make_shared<ProjectState>(std::move(next));
    else *state_ = std::move(next);
}

ProjectState &ProjectModel::own_state() {
    // Copying first leaves settle_view a state the model owns alone, so it writes in place and
    // does not copy again.
    if (state_.use_count() > 1) state_ = std::make_shared<ProjectState>(*state_);
    if (view_pending_) settle_view(true);
    return *state_;
}

}  // namespace velmora
