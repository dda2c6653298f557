#pragma once
// The project model: the one owner of the live ProjectState.  Edits run
// through `apply` all or nothing, undo and redo hand their restored state to
// `restore`, and either way the model announces what changed with one
// `changed(ChangeSet)` signal, which the views and the clip runtimes follow
// instead of being refreshed by hand.
//
// The model knows nothing of the edit history (the history library depends
// on this one): an applied edit is recorded once, by the recorder its caller
// hands to `apply` with it, else through the ProjectCommitHost its builder
// (the window) gives it, which takes the default step.  A restore is never
// committed: it is the history putting a step back.  The model refuses one
// thing itself: an edit asked while it announces a change (a follower must
// not change what it follows); otherwise an edit function's refusal leaves
// the state exactly as it was.

#include "project/project_state.h"

#include <QMetaType>
#include <QObject>

#include <memory>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace velmora {

// What one edit or restore changed.  Clip and track ids are the state's;
// an id is in at most one of a kind's sets.
struct ChangeSet {
    QSet<QString> changed_clips;  // kept clips whose record differs
    QSet<QString> added_clips;
    QSet<QString> removed_clips;
    QSet<QString> changed_tracks;  // kept tracks whose record differs
    QSet<QString> added_tracks;
    QSet<QString> removed_tracks;
    bool markers = false;
    // Sequence rate, mode and audio accuracy, the canvas, the duration floor
    // and the duration.
    bool settings = false;
    bool export_queue = false;  // the queue or its keep ranges
    bool selection = false;     // the selected clips or the primary one
    bool playhead = false;
    // Only values derived from the clips moved (the duration and floor, and
    // the playhead, markers and export jobs clamped to it), by
    // `ProjectModel::follow_timing`: no record was restored, so followers
    // holding runtimes or copies of records have nothing to take.
    bool derived_timing = false;
    // Clips or tracks were added or removed, or the order of either changed:
    // row layouts are rebuilt rather than patched.
    bool structure = false;
    // Set by a restore, from its RestoreOptions.
    bool whole_state = false;
    bool rebuild_views = false;
    // The operation that made the change, as the views name the timing of
    // their patches ("<prefix>-timeline", "<prefix>-layer-model").
    QString metric_prefix = QStringLiteral("history-patch");

    bool empty() const;
    // Changed and added clips: the records the views take anew.
    QStringList touched_clips() const;
    bool operator==(const ChangeSet &) const = default;
};

// The differences between two states.  With `hint`, only the named clips
// (and added or removed ones) are compared record by record: the others
// are taken to be unchanged, which is what makes a patch of a few clips in
// thousands cheap.  Tracks, markers and settings are always compared.
ChangeSet diff_project_states(const ProjectState &before, const ProjectState &after,
                              const QStringList *hint = nullptr);

// What a duration recalculation derives from the clips.
struct SequenceTiming {
    std::int64_t duration_floor_ms = 0;
    std::int64_t project_duration_ms = 0;
    std::int64_t project_position_ms = 0;
    MarkerList timeline_markers;
    QList<ExportQueueItem> export_queue;
    std::vector<std::pair<std::int64_t, std::int64_t>> keep_ranges;
};

// The timing the state holds now, to change a field of before it is handed
// back through `ProjectModel::follow_timing`.
SequenceTiming sequence_timing_of(const ProjectState &state);

// The timing of a sequence that starts over (a new reference video, a load
// rolled back, a still sequence whose founding was abandoned): no length and
// no duration floor, the playhead at 0, no export jobs and no keep ranges.
// The markers stay as the state holds them.
SequenceTiming cleared_sequence_timing(const ProjectState &state);

// How a restore asks the followers of the model to take it.
struct RestoreOptions {
    // A whole state handed over without naming the clips that may differ
    // (a load, a repair, a snapshot undo): the runtimes and the rows it
    // changes are made anew rather than patched.
    bool whole_state = false;
    // The timeline rows and the layer table rebuilt rather than patched (a
    // history step over many tracks or the settings).
    bool rebuild_views = false;
};

// Records each applied edit whose caller gave no recorder, once, after the
// model holds the new state and has announced it: the default step.
class ProjectCommitHost {
public:
    virtual ~ProjectCommitHost() = default;
    virtual void commit_edit(const QString &label, const ChangeSet &changes) = 0;
};

// An edit over the state: nothing when it went through, else the refusal
// shown to the user.  It may leave the state half changed when it refuses
// or throws; the model drops that copy.
using ProjectEdit = std::function<std::optional<QString>(ProjectState &)>;
// An edit over one clip's record, refusing as a ProjectEdit does.
using ClipEdit = std::function<std::optional<QString>(LayerState &)>;

// Completes the records of clips an edit or a restore adds (the ids name
// them, in the state's order) before the model takes the state: what a
// clip needs to be shown and played (its track, its kind's current name,
// its source's probed length) becomes part of the same change, so that
// what follows the model finds nothing to add.  It may throw an Error,
// which refuses an edit as the edit's own refusal would.
using ClipAdmission = std::function<void(ProjectState &state, const QStringList &added_ids)>;

// Records an applied edit as its history step, in place of the commit host's
// default step (a structural step from a base taken before the edit, a step
// over named clips): given the edit's label and what it changed.  It runs
// once the model holds the new state and has announced it; an edit it starts
// is recorded on its own.
using EditRecorder = std::function<void(const QString &label, const ChangeSet &changes)>;

// What the caller of an edit tells the model beside the edit, for the
// followers' sake: `clips` names the clips the edit may touch (added and
// removed ones are found anyway) and is read once the edit has run, so an
// edit may fill the list it points to; `metric_prefix` names the operation
// the views time their patches after (the model's default when empty).
struct EditHint {
    const QStringList *clips = nullptr;
    QString metric_prefix;
    EditHint() = default;
    // A list of clips alone is the usual hint.
    EditHint(const QStringList *touched) : clips(touched) {}  // NOLINT(google-explicit-constructor)
    EditHint(const QStringList *touched, QString prefix) : clips(touched), metric_prefix(std::move(prefix)) {}
};

struct EditResult {
    bool applied = false;
    QString refusal;  // the edit's message when it refused
    // Refused without running: asked while the model announced a change
    // (see ProjectModel::announcing).
    bool refused_while_announcing = false;
    ChangeSet changes;
};

class ProjectModel : public QObject {
    Q_OBJECT
public:
    explicit ProjectModel(QObject *parent = nullptr);

    // Not owned; may be null (edits without a recorder are then not
    // recorded).
    void set_commit_host(ProjectCommitHost *host) { commit_host_ = host; }
    // Runs over the clips every edit and restore adds; none by default.
    void set_clip_admission(ClipAdmission admission) { clip_admission_ = std::move(admission); }

    // The state, with the selection and playhead the user last moved.
    const ProjectState &state() const {
        if (view_pending_) settle_view(true);
        return *state_;
    }
    // The same without bringing the selection and playhead up to date,
    // which costs a copy of the state while a save holds it: for readers of
    // clips, tracks and settings on every playback tick.
    const ProjectState &stored_state() const { return *state_; }
    // The state as an immutable shared value, for a reader on another
    // thread (a save's writer): the model never changes a state it has
    // handed out, it replaces it (copying it first where only part of it
    // changes) while the value is still held.
    std::shared_ptr<const ProjectState> shared_state();

    // The selection and the playhead as the user last moved them.  The
    // selection is handed out as a value: a caller may pass it on to a
    // change of the selection.
    std::optional<QString> selected_layer_id() const { return view_.selected_layer_id; }
    QStringList selected_layer_ids() const { return view_.selected_layer_ids; }
    std::int64_t project_position_ms() const { return view_.project_position_ms; }

    // Runs `edit` on a copy of the state.  On success the copy becomes the
    // state, `changed` is emitted and the edit recorded once under `label`,
    // by `recorder` when given, else by the commit host (an edit that
    // changed nothing is neither announced nor recorded).  A
    // refusal, or an Error thrown by the edit, leaves the state untouched and
    // returns its message.  Asked while the model announces a change, the
    // edit does not run: the result says so (`refused_while_announcing`) and
    // a warning names the label, since the edit would be announced inside
    // the announcement its caller follows, to followers that have not seen
    // that one yet.  The clips the edit adds pass the clip admission once
    // it has run.  This is the one road of every edit.
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint = {},
                     const EditRecorder &recorder = {});

    // The same for an edit of one clip's record alone, which is all a copy
    // is made of: cheap enough for a value drag's preview in a project of
    // thousands of clips.  The edit may change any field but the clip's id;
    // a clip the state lacks is refused with an empty message.  Refused
    // while the model announces a change, and recorded, as `apply` is.
    EditResult apply_to_clip(const QString &label, const QString &clip_id, const ClipEdit &edit,
                             const EditRecorder &recorder = {});

    // Replaces the state with a restored one (undo, redo, a loaded
    // document) and announces the difference; nothing is committed.  A
    // restore is announced even when it changed nothing, so that followers
    // holding their own copies (runtimes made for the restore) take them.
    // The clips it adds pass the clip admission first.
    // `metric_prefix` names the operation in the announcement (the default
    // when empty); `options` say how the followers take it (copied into the
    // announcement).
    ChangeSet restore(ProjectState state, const QStringList *hint = nullptr, const QString &metric_prefix = {},
                      const RestoreOptions &options = {});

    // Takes the timing a duration recalculation derived from the clips
    // (`duration_floor_ms`, `project_duration_ms`, `project_position_ms`,
    // the clamped markers, export queue and keep ranges) and announces the
    // fields that moved, with `derived_timing` set; nothing else of the state
    // changes and nothing is committed.  The timeline's length, the
    // transport's range and the markers follow this announcement.
    ChangeSet follow_timing(const SequenceTiming &timing);

    // Takes records of existing clips whose source facts a probe settled
    // (the source's length, whether it has sound, an untouched clip that
    // spans its whole source stretched to it) and announces the clips that
    // differ as changed; nothing is committed, as the facts are no edit of
    // the user's.  A record of a clip the state lacks is ignored.
    // `metric_prefix` names the operation in the announcement.
    ChangeSet follow_sources(const QList<LayerState> &clips, const QString &metric_prefix = {});

    // Takes what the user changes outside edits, which every view already
    // shows: the selection (a click on the timeline, the table or the
    // canvas) and the playhead (seeks, playback).  An edit that starts
    // reads them from here; nothing is announced or committed.  Playback
    // calls this on every tick, so it never copies the state: while a save
    // holds it, the values wait beside it and reach the state once the model
    // owns it alone again or changes it.
    void follow_view(const std::optional<QString> &selected_id, const QStringList &selected_ids,
                     std::int64_t position_ms);

    // True while an edit given to `apply` runs: a change its owner makes
    // to the model then would be lost to the edit's copy.
    bool applying() const { return applying_; }
    // True while `changed` is being emitted (its slots run): the state is
    // the announced one, and an edit asked now is refused.
    bool announcing() const { return announcing_ > 0; }

Q_SIGNALS:
    void changed(const velmora::ChangeSet &changes);

private:
    // The state as the edit left it: changed in place when nobody else holds
    // it, so that a reference taken through state() keeps naming the model's
    // state, else replaced.
    void replace_state(ProjectState next);
    // The state to change in place; a copy first while it is handed out.
    ProjectState &own_state();
    // The selection and playhead of `view_` written into the state: in
    // place when nobody else holds it, else into a copy when `copy`.
    void settle_view(bool copy) const;
    // `view_` taken from the state that just replaced the old one.
    void view_from_state();
    // Whether `next`'s selection and playhead differ from the ones shown.
    void compare_view(const ProjectState &next, ChangeSet &changes) const;
    // The clip admission over the clips `next` holds and the state lacks.
    void admit_new_clips(ProjectState &next) const;
    // Emits `changed` with the announcing mark up, also when a slot throws.
    void announce(const ChangeSet &changes);
    // Records an announced edit: by `recorder` when given, else by the
    // commit host.
    void record(const QString &label, const ChangeSet &changes, const EditRecorder &recorder);
    // The refusal of an edit asked while announcing; nothing when it may run.
    std::optional<EditResult> refuse_while_announcing(const QString &label) const;

    struct View {
        std::optional<QString> selected_layer_id;
        QStringList selected_layer_ids;
        std::int64_t project_position_ms = 0;
    };
    mutable std::shared_ptr<ProjectState> state_ = std::make_shared<ProjectState>();
    View view_;
    mutable bool view_pending_ = false;  // `view_` not yet written into the state
    ProjectCommitHost *commit_host_ = nullptr;
    ClipAdmission clip_admission_;
    bool applying_ = false;
    int announcing_ = 0;
};

}  // namespace velmora

Q_DECLARE_METATYPE(velmora::ChangeSet)
