// The timeline edit controller on a fake host over a plain project and the
// real history: each finished gesture changes the project once and records
// one step (undone and redone with the invariant check), a move onto a new
// track records a structural step from a base taken before the edit, and
// refused or empty gestures change nothing and only redraw the rows.
#include "editing_fixtures.h"
#include "support/fake_host_services.h"
#include "history/project_snapshot.h"
#include "timeline/clip_edits.h"
#include "timeline/timeline_edit_controller.h"
#include "timeline/volume_edits.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Stands in for the application around the controller. Edits really change the fixture's state and
// its history, so undo can be checked, while the remaining calls are only counted or listed for
// the tests to compare. It keeps a reference to the fixture, which must therefore outlive it; the
// tests declare the fixture first.
class FakeEditHost final : public TimelineEditHost {
public:
    explicit FakeEditHost(EditFixture &fixture) : f(fixture) {
        services.clock = [] { return 12.5; };
    }
    EditFixture &f;
    bool blocked = false;
    velmora::testing::FakeHostServices services{true};
    // Clips that count as having a sound stream. It starts empty, so a test of an audio fade or a
    // volume line must add its clips here before the controller will change them.
    QSet<QString> audio_ids;
    int recalculations = 0;
    // Counts the requests for a base snapshot, which tells a structural step from one that was
    // recorded without a base.
    int bases = 0;
    // One entry for each applied edit: the ids joined by commas, "*" when the hint carries no list
    // at all, and an empty string when it carries a list without ids. The last two mean different
    // things.
    QStringList applied_hints;  // the changed ids handed with each carry-back
    QStringList applied_prefixes;  // the operation each carry-back names
    QStringList forgotten_thumbnails;
    QStringList commits;  // "kind:label"

    bool edit_blocked() override { return blocked; }
    const ProjectState &state() const override { return f.state(); }
    // The model's road over the fixture's state: all or nothing, a change is
    // recorded once (by the edit's recorder when it has one).
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        // The lists are filled inside the callback, which runs when the edit changed something, so
        // a refused edit leaves no entry in them. A recorder passed along with the edit decides
        // how the step is stored; without one the whole project is committed and the step shows up
        // as "full:".
        return apply_edit_to(f.state(), label, edit, hint,
                             [&](const QString &step, const ChangeSet &changes) {
                                 applied_hints << (hint.clips ? hint.clips->join(u',') : QStringLiteral("*"));
                                 applied_prefixes << hint.metric_prefix;
                                 if (record) record(step, changes);
                                 else commit(step);
                             },
                             {});
    }
    bool has_layer(const QString &layer_id) const override { return f.state().layers.contains(layer_id); }
    // Finds the clip's track in two lookups. An unknown clip, or one whose track is missing,
    // counts as not locked, so the controller has to deal with unknown ids apart from this answer.
    bool layer_locked(const QString &layer_id) const override {
        const LayerState *clip = f.state().layers.find(layer_id);
        const TrackState *track = clip ? f.state().tracks.find(clip->track_id) : nullptr;
        return track && track->locked;
    }
    bool has_audio_stream(const QString &layer_id) const override { return audio_ids.contains(layer_id); }
    void forget_thumbnail(const QString &layer_id) override { forgotten_thumbnails << layer_id; }
    // Besides counting, this does the real calculation, so the project that goes into the history
    // has the duration that fits its clips.
    void recalculate_duration() override {
        ++recalculations;
        recalculate_project_duration(f.state());
    }
    SnapshotPtr structural_base() override {
        ++bases;
        return make_snapshot(editable_snapshot(f.state()));
    }
    // The three commit methods put a different prefix before the label, "full:", "layers:" or
    // "base:", and then call the matching history method. A test can thus read from one string
    // both the label and the road by which the step was recorded.
    void commit(const QString &label) override {
        commits << QStringLiteral("full:") + label;
        f.history->_commit_history(label);
    }
    void commit_for_layers(const QString &label, const QStringList &layer_ids) override {
        commits << QStringLiteral("layers:") + label;
        f.history->_commit_history_for_layer_ids(label, layer_ids);
    }
    void commit_from_base(const QString &label, const SnapshotPtr &base) override {
        commits << QStringLiteral("base:") + label;
        f.history->_commit_history_from_snapshots(label, base);
    }
    // Membership, name and lock are looked up in the state at each call, so the controller sees a
    // lock or a new track as soon as an edit has made it. A missing track has an empty name and is
    // not locked.
    bool has_track(const QString &track_id) const override { return f.state().tracks.contains(track_id); }
    QString track_name(const QString &track_id) const override {
        const TrackState *track = f.state().tracks.find(track_id);
        return track ? track->name : QString();
    }
    bool track_locked(const QString &track_id) const override {
        const TrackState *track = f.state().tracks.find(track_id);
        return track && track->locked;
    }
    std::optional<QString> target_track() const override { return target; }
    void set_target_track(const std::optional<QString> &track_id) override { target = track_id; }
    // Tells an empty target that was chosen from one that was never set; only the latter may be
    // replaced by the default target.
    bool target_explicit() const override { return target_chosen; }
    void set_target_explicit(bool chosen) override { target_chosen = chosen; }
    // No target is listed as "-", so showing an empty target still leaves an entry.
    void show_target_track(const std::optional<QString> &track_id) override { shown_targets << track_id.value_or("-"); }
    void mark_project_dirty() override { ++dirty_marks; }
    void finish_canvas_crop() override { ++crops_finished; }
    void show_message(const QString &text, int) override { messages << text; }
    void sync_players() override { ++player_syncs; }
    // Only notes the request and leaves the track's flags as they are, so a test reads the switch
    // from this list and not from the state.
    void toggle_track_channel(const QString &track_id, const QString &channel) override {
        toggles << track_id + u':' + channel;
    }
    void seek_to(std::int64_t position_ms) override { seeks << position_ms; }
    void thumbnail_view_changed() override { ++thumbnail_view_changes; }
    // The services' clock stands still: every metric starts at 12.5 s.
    // The metrics recorded, each as "category detail started=… threshold=…".
    QStringList metrics() const {
        // The category comes first, followed by a space, so a line reads like "edit-total
        // changed=1 modes=move started=12.5 threshold=8" and its first word is the name of the
        // metric.
        QStringList lines;
        for (const auto &metric : services.metrics)
            lines << QStringLiteral("%1 %2 started=%3 threshold=%4")
                         .arg(metric.category, metric.detail)
                         .arg(metric.started_at)
                         .arg(metric.threshold_ms);
        return lines;
    }

    std::optional<QString> target;
    bool target_chosen = false;
    QStringList shown_targets;
    int dirty_marks = 0;
    int crops_finished = 0;
    QStringList messages;
    int player_syncs = 0;
    QStringList toggles;  // "track:channel" handed to the track header's switch
    QList<std::int64_t> seeks;
    int thumbnail_view_changes = 0;
};

// Builds the change a finished drag reports: where the clip was, where it was let go and, when
// given, the track it was dropped on. With the default empty target the change names no other
// track and only the times count.
ClipTimingChange edit_change(const QString &id, ClipDragMode mode, std::int64_t orig_start, std::int64_t orig_end,
                             std::int64_t new_start, std::int64_t new_end, const QString &target = {}) {
    ClipTimingChange entry;
    entry.layer_id = id;
    entry.mode = mode;
    entry.orig_start = orig_start;
    entry.orig_end = orig_end;
    entry.new_start = new_start;
    entry.new_end = new_end;
    entry.target_track_id = target;
    return entry;
}

// The small project at 30 fps, where whole-frame times stay as they are.
ProjectState project30() {
    ProjectState state = small_project();
    // A time in ms is a whole frame when ms * 30 / 1000 is whole: 4500 is frame 135 and 1200 is
    // frame 36. Tests that expect times back unchanged should pick such values.
    state.sequence_fps_num = 30;
    state.sequence_fps_den = 1;
    return state;
}

// v1 and v2 carry sound; v1 has volume keyframes at 500 (0.5) and 1500 (1.0).
ProjectState volume_project() {
    ProjectState state = project30();
    state.layers.at("v1").audio_keyframes = {AudioKeyframeState{500, 0.5}, AudioKeyframeState{1500, 1.0}};
    return state;
}

ProjectState locked_project() {
    ProjectState state = project30();
    // The lock on t1 makes x1 the clip to use for a locked refusal, while v1 and v2 stay free to
    // change.
    state.tracks.at("t1").locked = true;
    return state;
}

}  // namespace

class TestTimelineEditController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_move_along_a_track_is_one_step_over_the_moved_clip() {
        EditFixture f(project30());
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        // round_trip runs the gesture first and then hands the state to the second function, which
        // holds the expected result. The gesture moves v2 by 2000 ms and keeps its length of 2000
        // ms.
        round_trip(f, [&] {
            edits.clips_timing_changed(
                ClipTimingRequest{{edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 6000, 8000)}});
        }, [](const ProjectState &s) {
            QCOMPARE(s.layers.at("v2").start_ms, std::int64_t(6000));
            QCOMPARE(s.layers.at("v2").end_ms, std::int64_t(8000));
        });
        // Only v2 changed and no track was added, so the step is recorded for the listed clips and
        // no base snapshot is asked for.
        QCOMPARE(host.commits, QStringList{QStringLiteral("layers:1クリップを一括移動")});
        QCOMPARE(host.applied_hints, QStringList{QStringLiteral("v2")});
        QCOMPARE(host.recalculations, 1);
        QCOMPARE(host.bases, 0);
        // The moved clip became the selection.
        QCOMPARE(f.state().selected_layer_id, std::optional<QString>(QStringLiteral("v2")));
        // The thumbnail scheduler looks at the view again, and each step of
        // the edit is timed.
        QCOMPARE(host.thumbnail_view_changes, 1);
        // Keeps only the first word of each metric, so this comparison is about which steps are
        // timed and in what order; the details are checked separately below.
        QStringList steps;
        for (const QString &metric : host.metrics()) steps << metric.section(u' ', 0, 0);
        QCOMPARE(steps, (QStringList{QStringLiteral("edit-refresh"), QStringLiteral("edit-preview-sync"),
                                     QStringLiteral("edit-history"), QStringLiteral("edit-total")}));
        // The number after "tracks=" is left open on purpose: the text is checked only up to that
        // point and from "full=0" to the end.
        QVERIFY2(host.metrics()[0].contains(QStringLiteral("changed=1 tracks=")) &&
                     host.metrics()[0].endsWith(QStringLiteral("full=0 started=12.5 threshold=4")),
                 qPrintable(host.metrics()[0]));
        QCOMPARE(host.metrics()[1], QStringLiteral("edit-preview-sync changed=1 started=12.5 threshold=4"));
        QCOMPARE(host.metrics()[3], QStringLiteral("edit-total changed=1 modes=move started=12.5 threshold=8"));
    }

    // A keyframe dragged along the timeline takes the playhead with it, so
    // the preview shows the moved keyframe's values.
    void a_keyframe_drag_moves_the_playhead_to_it() {
        ProjectState state = project30();
        // Two keyframes are needed: the first is dragged to 1200, the second to the clip's end,
        // and that second one is then the obstacle for the refused drag.
        state.layers.at("v1").keyframes = {KeyframeState{500, 0, 0, 100, 100, 1.0, 0},
                                           KeyframeState{2000, 0, 0, 100, 100, 1.0, 0}};
        EditFixture f(state);
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        round_trip(f, [&] { edits.keyframe_value_changed(QStringLiteral("v1"), 500, 1200, 0.5); },
                   [](const ProjectState &s) { QCOMPARE(s.layers.at("v1").keyframes.first().time_ms, std::int64_t(1200)); });
        QCOMPARE(host.seeks, QList<std::int64_t>{1200});
        // Beyond the clip the keyframe stops at its end, and so does the playhead.
        edits.keyframe_timing_changed(QStringLiteral("v1"), 2000, 9000);
        // 9000 is cut to 4000, the end of v1, and the seek goes to the time the keyframe really
        // got, not to the one asked for.
        QCOMPARE(host.seeks, (QList<std::int64_t>{1200, 4000}));
        // Onto another keyframe: refused, the playhead stays.
        edits.keyframe_value_changed(QStringLiteral("v1"), 1200, 3999, 0.5);
        // 3999 is 1 ms short of the keyframe now at 4000 and still counts as landing on it, so no
        // third seek follows.
        QCOMPARE(host.seeks.size(), 2);
    }

    void a_move_onto_a_new_track_records_a_structural_step() {
        EditFixture f;
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        round_trip(f, [&] {
            // The times are the same before and after, so the new track is the whole of the edit.
            // A check for movement that looked at times alone would drop this gesture.
            edits.clips_timing_changed(ClipTimingRequest{
                {edit_change(QStringLiteral("x1"), ClipDragMode::Move, 1000, 3000, 1000, 3000, NEW_BACK_TRACK)}});
        }, [](const ProjectState &s) { QCOMPARE(s.tracks.size(), std::size_t(3)); });
        QCOMPARE(host.bases, 1);
        QCOMPARE(host.commits.size(), 1);
        QVERIFY2(host.commits.first().startsWith(QStringLiteral("base:")), qPrintable(host.commits.first()));

        // Without a sequence there is no base: the whole project is the step.
        EditFixture g;
        FakeEditHost no_sequence(g);
        no_sequence.services.sequence = false;
        TimelineEditController(no_sequence, no_sequence.services)
            .clips_timing_changed(ClipTimingRequest{
                {edit_change(QStringLiteral("x1"), ClipDragMode::Move, 1000, 3000, 1000, 3000, NEW_FRONT_TRACK)}});
        QCOMPARE(no_sequence.bases, 0);
        // value(0) gives an empty string when nothing was committed, so the check then fails in
        // the normal way instead of reading past the end of the list.
        QVERIFY(no_sequence.commits.value(0).startsWith(QStringLiteral("full:")));
    }

    // Every refused or empty gesture leaves the project and the history as
    // they were (the rows drop the timeline's preview themselves).
    void refused_gestures_change_nothing_data() {
        // Each row names a gesture for the chain of branches in the test and the status text it
        // should leave. An empty status means that the refusal is silent.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QString>("status");
        QTest::newRow("blocked") << "blocked" << QString();
        QTest::newRow("no movement") << "same" << QString();
        QTest::newRow("one clip on a locked track") << "locked" << LOCKED_LAYER_MESSAGE;
        QTest::newRow("one unknown clip") << "unknown" << QString();
        QTest::newRow("one clip without a sequence") << "no sequence" << QString();
        QTest::newRow("keyframe of a locked clip") << "locked keyframe" << LOCKED_LAYER_MESSAGE;
        QTest::newRow("opacity of nothing") << "opacity" << QString();
    }
    void refused_gestures_change_nothing() {
        QFETCH(QString, gesture);
        QFETCH(QString, status);
        // All rows share the project with t1 locked. Only the rows that use x1 are touched by the
        // lock; the others have to be refused for their own reason.
        EditFixture f(locked_project());
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        // Both are taken before the gesture: the capture shows a change to the project, the stack
        // size shows an extra step even if the project looks the same afterwards.
        const Json before = f.capture();
        const qsizetype steps = f.history->undo_stack().size();
        if (gesture == QLatin1String("blocked")) {
            // The gesture is the valid move of v2 from the tests above, so the blocked flag is the
            // only thing that can stop it.
            host.blocked = true;
            edits.clips_timing_changed(
                ClipTimingRequest{{edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 6000, 8000)}});
        } else if (gesture == QLatin1String("same")) {
            edits.clips_timing_changed(
                ClipTimingRequest{{edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 4000, 6000)}});
        } else if (gesture == QLatin1String("locked")) {
            // This is the entry for a single clip, which answers a locked track with a message.
            // The two branches before it use the entry that takes a list.
            edits.layer_timing_changed(edit_change(QStringLiteral("x1"), ClipDragMode::Move, 1000, 3000, 2000, 4000));
        } else if (gesture == QLatin1String("unknown")) {
            edits.layer_timing_changed(edit_change(QStringLiteral("nope"), ClipDragMode::Move, 0, 10, 10, 20));
        } else if (gesture == QLatin1String("no sequence")) {
            // Here the missing sequence stops the edit altogether, unlike the move onto a new
            // track through the list entry, which goes on without a sequence and records the whole
            // project.
            host.services.sequence = false;
            edits.layer_timing_changed(edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 6000, 8000));
        } else if (gesture == QLatin1String("locked keyframe")) {
            edits.keyframe_timing_changed(QStringLiteral("x1"), 0, 500);
        } else {
            // A request without clips has to pass through as nothing to do, without a message.
            edits.clip_opacity_changed(ClipOpacityRequest{});
        }
        QVERIFY2(f.capture() == before, "the project changed");
        QCOMPARE(f.history->undo_stack().size(), steps);
        QVERIFY(host.commits.isEmpty());
        // Reads an empty string when no message was sent, which is what the silent rows expect.
        QCOMPARE(host.services.status_texts().value(0), status);
        QCOMPARE(host.player_syncs, 0);
    }

    // The preview follows every applied gesture at once: a paused player
    // would otherwise keep showing the clip's old source time, a switched-off
    // clip its picture.
    void applied_gestures_resync_the_players_once_data() {
        // The rows cover several entry points of the controller, since each has to ask for the
        // player sync itself or through a shared path; a new kind of gesture deserves a row here.
        QTest::addColumn<QString>("gesture");
        QTest::newRow("move") << "move";
        QTest::newRow("start trim") << "trim";
        QTest::newRow("move onto a new track") << "new track";
        QTest::newRow("opacity") << "opacity";
        QTest::newRow("fade") << "fade";
        QTest::newRow("clip switched off") << "table";
    }
    void applied_gestures_resync_the_players_once() {
        QFETCH(QString, gesture);
        // The 30 fps project keeps the trim to 4500 on a whole frame.
        EditFixture f(project30());
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        if (gesture == QLatin1String("move")) {
            edits.clips_timing_changed(
                ClipTimingRequest{{edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 6000, 8000)}});
        } else if (gesture == QLatin1String("trim")) {
            // Start mode moves only the front edge: the clip begins at 4500 instead of 4000 and
            // still ends at 6000.
            edits.clips_timing_changed(
                ClipTimingRequest{{edit_change(QStringLiteral("v2"), ClipDragMode::Start, 4000, 6000, 4500, 6000)}});
        } else if (gesture == QLatin1String("new track")) {
            edits.clips_timing_changed(ClipTimingRequest{
                {edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 4000, 6000, NEW_FRONT_TRACK)}});
        } else if (gesture == QLatin1String("opacity")) {
            edits.clip_opacity_changed(ClipOpacityRequest{{ClipOpacityChange{QStringLiteral("v1"), 0.5, {}}}});
        } else if (gesture == QLatin1String("fade")) {
            // The visual channel is used because the host lists no clip with a sound stream here;
            // the same fade on the audio channel would change nothing and leave no commit to
            // count.
            edits.clip_fade_changed(ClipFadeRequest{{ClipFadeChange{QStringLiteral("v1"), 500, 0, FadeChannel::Visual}}});
        } else {
            // Column 0 is the clip's own box, so unticking it switches v1 off.
            edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("t0"), 0, false);
        }
        QCOMPARE(host.commits.size(), 1);
        // Exactly one: 0 would leave the preview on the old picture, and 2 would mean that two
        // layers of the code each ask for the sync.
        QCOMPARE(host.player_syncs, 1);
    }

    void locking_the_target_track_clears_the_target_in_one_step() {
        EditFixture f;
        FakeEditHost host(f);
        // t1 has to be the target beforehand, otherwise the cleared target below would prove
        // nothing.
        host.target = QStringLiteral("t1");
        TimelineEditController edits(host, host.services);
        round_trip(f, [&] { edits.set_track_locked(QStringLiteral("t1"), true); },
                   [](const ProjectState &s) { QVERIFY(s.tracks.at("t1").locked); });
        QVERIFY(!host.target);
        // The empty target is marked as chosen, so a later call for the default target does not
        // put one back.
        QVERIFY(host.target_chosen);
        QCOMPARE(host.crops_finished, 1);
        QCOMPARE(host.commits.size(), 1);
        // The message ends with the track's name: the track with id t1 is called L2, as t0 is
        // called L1.
        QVERIFY(host.messages.last().endsWith(QStringLiteral(": L2")));
        // Locking it again changes nothing.
        edits.set_track_locked(QStringLiteral("t1"), true);
        // The count stays at 1 from the first lock, so setting a value the track already has must
        // not add an undo step.
        QCOMPARE(host.commits.size(), 1);
    }

    void the_target_track_refuses_a_locked_track_and_announces_a_change() {
        EditFixture f(locked_project());
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        // The refusal must leave everything alone: the target stays empty and the project is not
        // marked as changed. The reason goes out through the services' status, while the news of a
        // successful change uses the host's message.
        edits.set_target_track(QStringLiteral("t1"));
        QVERIFY(!host.target);
        QCOMPARE(host.services.status_texts().size(), 1);  // the refusal
        QCOMPARE(host.dirty_marks, 0);

        edits.set_target_track(QStringLiteral("t0"));
        QCOMPARE(host.target.value_or(QString()), QStringLiteral("t0"));
        // Setting a target by hand also marks it as chosen, marks the project as changed and shows
        // the track in the view.
        QVERIFY(host.target_chosen);
        QCOMPARE(host.dirty_marks, 1);
        QCOMPARE(host.messages.last(), QStringLiteral("ターゲットレイヤーを「L1」に設定しました。"));
        QCOMPARE(host.shown_targets.last(), QStringLiteral("t0"));
        // Toggling the track that is already the target clears it, and that counts as a second
        // change to the project.
        edits.toggle_target_track(QStringLiteral("t0"));
        QVERIFY(!host.target);
        QCOMPARE(host.dirty_marks, 2);
    }

    void after_a_load_the_default_target_applies_unless_none_was_chosen() {
        EditFixture f;
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        edits.ensure_default_target_track();
        // Compared with the shared function rather than a fixed id, so the test follows the rule
        // for the default wherever it leads.
        QCOMPARE(host.target, default_target_track(f.state()));
        QVERIFY2(host.dirty_marks == 0 && host.messages.isEmpty(), "a default target is neither a change nor news");

        host.target.reset();
        host.target_chosen = true;  // the document chose no target
        edits.ensure_default_target_track();
        QVERIFY(!host.target);

        // Nothing in the project has this id. The sync drops such a target, as can be needed when
        // the track it named has been removed.
        host.target = QStringLiteral("gone");
        edits.sync_target_track();
        QVERIFY2(!host.target, "a missing track is no target");
    }

    void table_check_boxes_switch_clips_and_lock_tracks() {
        EditFixture f;
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        round_trip(f, [&] { edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("t0"), 0, false); },
                   [](const ProjectState &s) { QVERIFY(!s.layers.at("v1").enabled); });
        // The switched clip is recorded against a base snapshot, although no track is added or
        // removed.
        QCOMPARE(host.commits.value(0), QStringLiteral("base:") + CLIP_ENABLED_LABEL);
        // Column 5 is the track's lock box. It acts on the track of the row, so the clip id
        // matters only for column 0.
        edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("t0"), 5, true);
        QVERIFY(f.state().tracks.at("t0").locked);
        // A switched clip on a locked track is refused; a box already at the
        // track's value changes nothing (the table puts both boxes back).
        edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("t0"), 0, true);
        // v1 is still off from the first call, because its track is now locked and ticking the box
        // again is refused with the message checked next.
        QVERIFY(!f.state().layers.at("v1").enabled);
        QCOMPARE(host.services.status_texts().last(), LOCKED_LAYER_MESSAGE);
        edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("t0"), 5, true);
        // Each road names itself to the views: the switched clip and the
        // lock carry their state back; the refusals apply nothing.
        QCOMPARE(host.applied_prefixes, (QStringList{"layer-check", "track-lock"}));
        QCOMPARE(host.applied_hints.last(), QString());  // the lock names no clip: none changed
    }

    // A timing edit's carry-back is named "edit-patch"; the value edits,
    // which have no name of their own here, keep the default.
    void timing_edits_name_their_patches() {
        EditFixture f(project30());
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        edits.clips_timing_changed(
            ClipTimingRequest{{edit_change(QStringLiteral("v2"), ClipDragMode::Move, 4000, 6000, 6000, 8000)}});
        edits.clip_opacity_changed(ClipOpacityRequest{{ClipOpacityChange{QStringLiteral("v1"), 0.5, {}}}});
        // The second name comes with the hint when the edit sets none, so this also fixes that
        // default.
        QCOMPARE(host.applied_prefixes, (QStringList{"edit-patch", "history-patch"}));
    }

    // The V and A boxes switch the track as its header buttons do; a box
    // set to the value the track already has only snaps back.
    void table_track_switch_boxes_data() {
        // Columns 3 and 4 are the video and audio boxes. The flags say how the track stands before
        // the click and "checked" what the box now shows; a toggle is due only when the two
        // differ.
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("video_on");
        QTest::addColumn<bool>("audio_on");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("toggle");  // empty: the box snaps back
        QTest::newRow("V unticked") << 3 << true << true << false << "t0:video";
        QTest::newRow("V ticked again") << 3 << false << true << true << "t0:video";
        QTest::newRow("V already on") << 3 << true << true << true << "";
        QTest::newRow("A unticked") << 4 << true << true << false << "t0:audio";
        QTest::newRow("A ticked again") << 4 << true << false << true << "t0:audio";
        QTest::newRow("A already off") << 4 << true << false << false << "";
    }
    void table_track_switch_boxes() {
        QFETCH(int, column);
        QFETCH(bool, video_on);
        QFETCH(bool, audio_on);
        QFETCH(bool, checked);
        QFETCH(QString, toggle);
        EditFixture f;
        // The flags are written straight into the state before the controller exists, so this
        // setup adds no step to the history.
        f.state().tracks.at("t0").video_enabled = video_on;
        f.state().tracks.at("t0").audio_enabled = audio_on;
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        // Since the host's switch flips the track, calling it for a box that already agrees would
        // turn the track the wrong way. For example, video on and box ticked must lead to no call.
        edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("t0"), column, checked);
        QCOMPARE(host.toggles, toggle.isEmpty() ? QStringList() : QStringList{toggle});
        // An unknown track changes nothing.
        edits.table_check_changed(QStringLiteral("v1"), QStringLiteral("gone"), column, !checked);
        QCOMPARE(host.toggles.size(), toggle.isEmpty() ? 0 : 1);
    }

    void a_fade_asks_the_host_for_the_audio_stream() {
        EditFixture f;
        FakeEditHost host(f);
        TimelineEditController edits(host, host.services);
        // The same request is sent twice. First the host lists no stream for v1 and nothing
        // happens; once v1 is added the fade of 500 ms is applied, so the host's answer alone
        // makes the difference.
        const ClipFadeRequest request{{ClipFadeChange{QStringLiteral("v1"), 500, 0, FadeChannel::Audio}}};
        edits.clip_fade_changed(request);
        QVERIFY2(host.commits.isEmpty(), "an audio fade on a clip without an audio stream changes nothing");

        host.audio_ids << QStringLiteral("v1");
        round_trip(f, [&] { edits.clip_fade_changed(request); },
                   [](const ProjectState &s) { QCOMPARE(s.layers.at("v1").fade_in_ms, std::int64_t(500)); });
        QCOMPARE(host.commits.size(), 1);
        QCOMPARE(host.applied_hints.last(), QStringLiteral("v1"));
    }

    // The gains and the keyframe gains listed at exactly a stored time, as
    // one step; a listed time without a stored keyframe adds none.
    void a_volume_line_drag_is_one_step_over_its_clips() {
        EditFixture f(volume_project());
        FakeEditHost host(f);
        host.audio_ids << QStringLiteral("v1") << QStringLiteral("v2");
        TimelineEditController edits(host, host.services);
        // Of the three listed times 500 and 1500 exist in v1 and take the gains 0.25 and 0.5; 999
        // matches no keyframe and is passed over, so the list still has two entries.
        ClipVolumeChange first{QStringLiteral("v1"), 0.5, {{500, 0.25}, {999, 0.1}, {1500, 0.5}}};
        ClipVolumeChange second{QStringLiteral("v2"), 9.0, {}};  // above the gain range
        round_trip(f, [&] { edits.clip_volume_changed(ClipVolumeRequest{{first, second}}); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("v1").volume, 0.5);
                       QCOMPARE(s.layers.at("v1").audio_keyframes,
                                (QList<AudioKeyframeState>{{500, 0.25}, {1500, 0.5}}));
                       // 9.0 was asked for; the gain is cut to the upper limit of 4.0 and the clip
                       // is still changed, not skipped.
                       QCOMPARE(s.layers.at("v2").volume, 4.0);
                   });
        // The number in the label counts the clips that changed. The whole project is recorded
        // here, even though the hint below names just the two clips.
        QCOMPARE(host.commits, QStringList{QStringLiteral("full:2クリップの音量を一括変更")});
        QCOMPARE(host.applied_hints, QStringList{QStringLiteral("v1,v2")});
        QCOMPARE(host.player_syncs, 1);
        // Timed from before the edit, under the group's name.
        QCOMPARE(host.metrics(), QStringList{QStringLiteral("audio-volume-envelope-group clips=2 started=12.5 threshold=8")});
    }

    // One changed clip has its own label and metric, also when the request
    // listed more clips than could change.
    void a_volume_line_drag_on_one_changed_clip() {
        EditFixture f(volume_project());
        FakeEditHost host(f);
        host.audio_ids << QStringLiteral("v1");  // v2 has no probed stream
        TimelineEditController edits(host, host.services);
        // Both clips ask for 0.5, but only v1 has a stream. The label and the "clips=1" below must
        // follow what was changed, not the two entries in the request.
        const ClipVolumeRequest request{{{QStringLiteral("v1"), 0.5, {}}, {QStringLiteral("v2"), 0.5, {}}}};
        round_trip(f, [&] { edits.clip_volume_changed(request); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("v1").volume, 0.5);
                       // The skipped clip keeps its gain and does not stop the other one from
                       // being changed.
                       QCOMPARE(s.layers.at("v2").volume, 1.0);
                   });
        QCOMPARE(host.commits, QStringList{QStringLiteral("full:タイムライン上でクリップ音量を変更")});
        QCOMPARE(host.metrics(), QStringList{QStringLiteral("audio-volume-envelope clips=1 started=12.5 threshold=8")});
    }

    void a_volume_line_drag_skips_what_it_may_not_change_data() {
        // Each row breaks one condition for changing v1, and the request is otherwise one that
        // would be applied.
        QTest::addColumn<QString>("case_");
        QTest::newRow("no audio stream") << "no stream";
        QTest::newRow("locked track") << "locked";
        QTest::newRow("clip without sound") << "text";
        QTest::newRow("within 0.0001") << "same";
        QTest::newRow("keyframe times that do not match") << "times";
    }
    void a_volume_line_drag_skips_what_it_may_not_change() {
        QFETCH(QString, case_);
        ProjectState state = volume_project();
        if (case_ == QLatin1String("locked")) state.tracks.at("t0").locked = true;
        EditFixture f(state);
        FakeEditHost host(f);
        // x1 is listed as well, so in the "text" row a missing stream cannot be the reason for the
        // refusal; it has to be the kind of clip.
        if (case_ != QLatin1String("no stream")) host.audio_ids << QStringLiteral("v1") << QStringLiteral("x1");
        TimelineEditController edits(host, host.services);
        const Json before = f.capture();
        ClipVolumeChange edit_change{QStringLiteral("v1"), 0.5, {}};
        if (case_ == QLatin1String("text")) edit_change.layer_id = QStringLiteral("x1");
        // Both differences are 0.00005, from a clip gain of 1.0 and a keyframe gain of 0.5, so
        // they fall under the limit of 0.0001 and count as no change.
        if (case_ == QLatin1String("same")) edit_change = {QStringLiteral("v1"), 1.00005, {{500, 0.50005}}};
        // The clip gain equals the stored 1.0, and the times are each 1 ms off the keyframes at
        // 500 and 1500. A volume line needs the exact time, unlike the drag of a single keyframe,
        // which accepts 501 for 500.
        if (case_ == QLatin1String("times")) edit_change = {QStringLiteral("v1"), 1.0, {{501, 0.1}, {1499, 0.1}}};
        edits.clip_volume_changed(ClipVolumeRequest{{edit_change}});
        QVERIFY(host.commits.isEmpty());
        // A request that changes nothing must not be timed either, or it would show up among the
        // real edits.
        QVERIFY(host.metrics().isEmpty());
        QVERIFY(f.capture() == before);
    }

    // The keyframe near the old time moves to the new time (kept inside the
    // clip) with the new gain, the list stays sorted and the playhead follows.
    void a_volume_keyframe_drag_is_one_step_and_seeks() {
        EditFixture f(volume_project());
        FakeEditHost host(f);
        // No clip is listed with a sound stream in this test, so dragging an existing volume
        // keyframe does not depend on the probed stream as the volume line does.
        TimelineEditController edits(host, host.services);
        // 501 finds the keyframe at 500, and 9000 is cut to the clip's end at 4000. The moved
        // keyframe thus passes the one at 1500 and must come second in the list.
        round_trip(f, [&] { edits.audio_keyframe_value_changed(QStringLiteral("v1"), 501, 9000, 0.25); },
                   [](const ProjectState &s) {
                       QCOMPARE(s.layers.at("v1").audio_keyframes,
                                (QList<AudioKeyframeState>{{1500, 1.0}, {4000, 0.25}}));
                   });
        QCOMPARE(host.commits, QStringList{QStringLiteral("full:") + AUDIO_KEYFRAME_DRAG_LABEL});
        // The playhead goes to 4000, the time after the cut, and not to the 9000 that was asked
        // for.
        QCOMPARE(host.seeks, QList<std::int64_t>{4000});
        // The time named is where the keyframe landed, inside the clip.
        QCOMPARE(host.metrics(), QStringList{QStringLiteral("audio-keyframe-drag layer=v1 time=4000 started=12.5 threshold=8")});
    }

    void a_volume_keyframe_drag_refused_data() {
        // This column doubles as the name of the case: "locked" and "blocked" stand for v1 under
        // that condition, and only "zz" is passed on as an id.
        QTest::addColumn<QString>("layer");
        QTest::addColumn<qint64>("old_ms");
        QTest::addColumn<qint64>("new_ms");
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("status");
        // 1502 is 2 ms away from the keyframe at 1500 and already counts as the same place, so the
        // drag is refused with a message instead of leaving two keyframes side by side.
        QTest::newRow("onto another keyframe") << "v1" << qint64(500) << qint64(1502) << 0.5
                                               << AUDIO_KEYFRAME_COLLISION_MESSAGE;
        // 503 is 3 ms from the keyframe at 500, too far to find it, while 501 in the test above is
        // near enough.
        QTest::newRow("no keyframe near the old time") << "v1" << qint64(503) << qint64(800) << 0.5 << QString();
        // The time and the gain of 0.5 both equal what is stored at 500, so a press and release
        // without movement makes no step.
        QTest::newRow("plain click") << "v1" << qint64(500) << qint64(500) << 0.5 << QString();
        QTest::newRow("locked track") << "locked" << qint64(500) << qint64(800) << 0.5 << LOCKED_LAYER_MESSAGE;
        QTest::newRow("unknown clip") << "zz" << qint64(500) << qint64(800) << 0.5 << QString();
        QTest::newRow("blocked") << "blocked" << qint64(500) << qint64(800) << 0.5 << QString();
    }
    void a_volume_keyframe_drag_refused() {
        QFETCH(QString, layer);
        QFETCH(qint64, old_ms);
        QFETCH(qint64, new_ms);
        QFETCH(double, volume);
        QFETCH(QString, status);
        ProjectState state = volume_project();
        if (layer == QLatin1String("locked")) state.tracks.at("t0").locked = true;
        EditFixture f(state);
        FakeEditHost host(f);
        host.blocked = layer == QLatin1String("blocked");
        TimelineEditController edits(host, host.services);
        const Json before = f.capture();
        // Every case except the unknown clip works on v1, so the lock or the block is what refuses
        // it and not a wrong id.
        const QString id = layer == QLatin1String("zz") ? layer : QStringLiteral("v1");
        edits.audio_keyframe_value_changed(id, old_ms, new_ms, volume);
        QVERIFY(host.commits.isEmpty());
        QVERIFY(f.capture() == before);
        // The whole list is compared, so a silent refusal must send no message and the others
        // exactly one.
        QCOMPARE(host.services.status_texts(), status.isEmpty() ? QStringList() : QStringList{status});
        // The playhead must stay put when the keyframe did, otherwise the preview would jump to a
        // time where nothing was moved.
        QVERIFY(host.seeks.isEmpty());
        QVERIFY(host.metrics().isEmpty());
    }
};

QTEST_MAIN(TestTimelineEditController)
#include "tst_timeline_edit_controller.moc"
