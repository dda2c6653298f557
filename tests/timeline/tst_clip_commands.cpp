// Splitting, deleting clips and tracks, moving tracks and switching their
// sound, as plain edits and through the clip command controller on a host
// whose project and history are the real editing core: every edit is
// applied, undone and redone with the invariant check after each.  The
// clip and track menus are checked as entry lists.
#include "clip_command_fakes.h"
#include "editing_fixtures.h"
#include "history/patch_restore.h"
#include "timeline/clip_command_controller.h"
#include "timeline/clip_commands.h"
#include "timeline/clip_menus.h"
#include "timeline/runtime_teardown.h"

#include <QMenu>
#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Each source path its own file: a restore takes a source's length from any
// clip of the same path.
const QString A = QStringLiteral("/nonexistent/velmora-test/a.mp4");
// Builds a path from a short name, so that clips which must not share a file can each get their
// own. The tests here edit records and need no such file on disk.
QString source(const char *name) { return QStringLiteral("/nonexistent/velmora-test/%1.mp4").arg(QLatin1String(name)); }

// One video clip "v" at 1000..5000 with source 10000..14000 on track "t0",
// a text clip "x" at 0..3000 on "t1", an audio clip "a" at 2000..6000 on "t2".
// At 24 fps every whole half second (and 2500 ms) is a frame boundary, so
// the cuts below land where they are asked for.
ProjectState split_project() {
    ProjectState state;
    // At 24 fps 500 ms are exactly 12 frames and 2500 ms are 60. A test that wants to see rounding
    // sets another rate.
    state.sequence_fps_num = 24;
    state.sequence_fps_den = 1;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    add_track(state, make_track(QStringLiteral("t1"), 1));
    add_track(state, make_track(QStringLiteral("t2"), 2));
    LayerState v = make_clip(QStringLiteral("v"), ClipKind::Video, QStringLiteral("t0"), 0, 1000, 5000, A);
    // The source range is 4000 ms long like the clip on the timeline. At rate 1 timeline time t
    // therefore shows source time 10000 + (t - 1000), the sum behind the split points below.
    v.source_in_ms = 10000;
    v.source_out_ms = 14000;
    v.source_duration_ms = 20000;
    add_clip(state, v);
    add_clip(state, make_clip(QStringLiteral("x"), ClipKind::Text, QStringLiteral("t1"), 1, 0, 3000));
    add_clip(state, make_clip(QStringLiteral("a"), ClipKind::Audio, QStringLiteral("t2"), 2, 2000, 6000, source("a_audio")));
    recalculate_project_duration(state);
    return state;
}

// Stands in for the id maker and hands out the given ids in order. The list sits behind a shared
// pointer because std::function may be copied, and all copies must take from one list. It must
// hold enough ids for the edit: takeFirst() needs a list that is not empty.
std::function<QString()> ids_from(QStringList ids) {
    auto shared = std::make_shared<QStringList>(std::move(ids));
    return [shared] { return shared->takeFirst(); };
}

// The whole edit state alike (what undo and redo compare).
bool same_state(const ProjectState &a, const ProjectState &b) {
    // Compares the snapshots as JSON, so a field that the editable snapshot leaves out does not
    // count as a difference.
    return editable_snapshot(a).to_json() == editable_snapshot(b).to_json();
}

// Times as text, so that a test can compare a whole list at once and a failure can print it.
QStringList keyframe_times(const QList<KeyframeState> &keyframes) {
    QStringList out;
    for (const KeyframeState &k : keyframes) out << QString::number(k.time_ms);
    return out;
}

// The entry with the text, searched through submenus.
const MenuEntry *find_entry(const QList<MenuEntry> &entries, const QString &text) {
    // Depth first, with an entry looked at before its children, so the first match in menu order
    // wins. The pointer leads into the given list and is good as long as that list lives; the
    // tests that go on using it keep the menu in a local.
    for (const MenuEntry &e : entries) {
        if (e.text == text) return &e;
        if (const MenuEntry *inner = find_entry(e.children, text)) return inner;
    }
    return nullptr;
}

QStringList texts(const QList<MenuEntry> &entries) {
    QStringList out;
    // Looks at the top level alone. Separators become "-", which lets a test compare the layout of
    // a menu together with its texts.
    for (const MenuEntry &e : entries) out << (e.is_separator() ? QStringLiteral("-") : e.text);
    return out;
}

auto pick(const QString &text) {
    // Makes the answer the fake host gives when a menu opens. The text is captured by value
    // because the menu opens later, when the argument may be gone. A text that is not in the menu
    // gives null, which is no choice.
    return [text](const QList<MenuEntry> &entries) { return find_entry(entries, text); };
}

// A teardown host over one clip's runtime that records each step and fails
// the steps named in `failing` the way the window's subsystems may.
class TeardownHost final : public RuntimeTeardownHost {
public:
    bool runtime = true;  // the runtime is still held (forget_runtime not called)
    bool players = false;
    bool retiring = false;
    // What the disposal queue answers. With false the queue has not taken the players, and the
    // teardown has to remove the canvas item itself.
    bool disposal_taken = true;
    bool item = true;
    // Can be taken once; take_waveform_key() leaves an empty string behind.
    QString waveform_key = QStringLiteral("wave-key");
    bool monitor = true;
    // Holds stage names such as "canvas", not the call names that go into the calls list.
    QSet<QString> failing;  // stages
    QStringList calls;
    QStringList log_lines;

    // Notes the call before it throws, so a failed step shows in the list as well and its place in
    // the order can be checked.
    void step(const QString &stage, const QString &call) {
        calls << call;
        if (failing.contains(stage)) throw RuntimeError(QStringLiteral("%1 failed").arg(stage));
    }
    bool retirement_owned_by_playback(const QString &) const override { return retiring; }
    bool holds_players(const QString &) const override { return players; }
    // Two ways to go wrong: the stage can throw, or the call can return false. The teardown has to
    // cope with both.
    bool queue_player_disposal(const QString &) override {
        step(QStringLiteral("retirement"), QStringLiteral("queue_disposal"));
        return disposal_taken;
    }
    bool has_canvas_item(const QString &) const override { return item; }
    void remove_canvas_item(const QString &) override { step(QStringLiteral("canvas"), QStringLiteral("remove_item")); }
    // Does not go through step(), so it cannot be made to fail. The tests rely on it to let the
    // item go even after the removal has thrown.
    void clear_canvas_item(const QString &) override {
        calls << QStringLiteral("clear_item");
        item = false;
    }
    void forget_runtime(const QString &) override {
        calls << QStringLiteral("forget");
        runtime = false;
    }
    void drop_thumbnail_request(const QString &) override { step(QStringLiteral("thumbnail"), QStringLiteral("thumbnail")); }
    // Exchange gives the old key and clears the field in one go, so a second call would get an
    // empty key.
    QString take_waveform_key(const QString &) override { return std::exchange(waveform_key, QString()); }
    void reassign_waveform_job(const QString &, const QString &key) override {
        // The key is part of the noted call, so the test sees that the key taken before is the one
        // passed on.
        step(QStringLiteral("waveform"), QStringLiteral("reassign ") + key);
    }
    void forget_playback_memberships(const QString &) override { calls << QStringLiteral("playback_sets"); }
    void mark_activity_index_dirty() override { calls << QStringLiteral("activity"); }
    bool performance_monitor_enabled() const override { return monitor; }
    // Kept apart from the calls, as the teardown's order is compared without the diagnostics.
    void log_performance(const QString &line) override { log_lines << line; }
};

}  // namespace

// Lets the outcome be a column type in addColumn and QFETCH. It has to stand outside any namespace
// and before the first use.
Q_DECLARE_METATYPE(velmora::timeline::SplitOutcome)

class TestClipCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- Splitting, plain ------------------------------------------------------
    void split_refusals_and_source_points_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<SplitOutcome>("outcome");
        QTest::addColumn<qint64>("source_split");  // the left part's new source out, when split
        // A cut has to fall strictly between start and end; on either edge one of the parts would
        // have no length.
        QTest::newRow("on the start") << "v" << 1.0 << qint64(1000) << false << SplitOutcome::Outside << qint64(0);
        QTest::newRow("on the end") << "v" << 1.0 << qint64(5000) << false << SplitOutcome::Outside << qint64(0);
        QTest::newRow("before the clip") << "v" << 1.0 << qint64(10) << false << SplitOutcome::Outside << qint64(0);
        // 1500 ms into the clip at rate 1, so the source point is 10000 + 1500 = 11500.
        QTest::newRow("inside") << "v" << 1.0 << qint64(2500) << false << SplitOutcome::Split << qint64(11500);
        // 1 ms at rate 0.25 is a quarter of a source millisecond and rounds to 0. The cut is
        // inside the clip on the timeline, yet the left part would have an empty source range, so
        // it is refused.
        QTest::newRow("rate 0.25, 1 ms in: source point on the in point")
            << "v" << 0.25 << qint64(1001) << false << SplitOutcome::Outside << qint64(0);
        QTest::newRow("rate 0.5, 1 ms in: 0.5 rounds to even 0")
            << "v" << 0.5 << qint64(1001) << false << SplitOutcome::Outside << qint64(0);
        // 3 ms at rate 0.5 are 1.5, rounded to 2, so the source point is 10002. Together with the
        // row before, where 0.5 goes to 0, this pins rounding to the even neighbour.
        QTest::newRow("rate 0.5, 3 ms in: 1.5 rounds to even 2")
            << "v" << 0.5 << qint64(1003) << false << SplitOutcome::Split << qint64(10002);
        // 2500 ms at rate 2 are 5000 ms of source, which gives 15000, beyond the out point at
        // 14000. The right part would have nothing to play.
        QTest::newRow("rate 2: source point past the out point")
            << "v" << 2.0 << qint64(3500) << false << SplitOutcome::Outside << qint64(0);
        QTest::newRow("locked track") << "v" << 1.0 << qint64(2500) << true << SplitOutcome::Locked << qint64(0);
        QTest::newRow("unknown clip") << "nope" << 1.0 << qint64(2500) << false << SplitOutcome::Missing << qint64(0);
    }
    void split_refusals_and_source_points() {
        QFETCH(QString, clip);
        QFETCH(double, rate);
        QFETCH(qint64, at);
        QFETCH(bool, locked);
        QFETCH(SplitOutcome, outcome);
        QFETCH(qint64, source_split);
        ProjectState state = split_project();
        // Just the rate changes and the source range stays, so the range no longer fits the clip's
        // length. That is what lets a cut inside the clip fall outside its source.
        state.layers.find(QStringLiteral("v"))->playback_rate = rate;
        state.tracks.find(QStringLiteral("t0"))->locked = locked;
        // Copied after the rate and the lock are set, so the comparison sees just what the split
        // does.
        const ProjectState before = state;
        const SplitResult r = split_clip(state, clip, at, ids_from({QStringLiteral("r1")}));
        QCOMPARE(r.outcome, outcome);
        // Each refusal, whatever its reason, must leave the project as it was, without a half-made
        // right part.
        if (outcome != SplitOutcome::Split) {
            QVERIFY(same_state(state, before));
            return;
        }
        const LayerState &left = state.layers.at(QStringLiteral("v"));
        const LayerState &right = state.layers.at(QStringLiteral("r1"));
        QCOMPARE(left.end_ms, at);
        // The right part starts where the left one ends, in the timeline and in the source, so
        // playback runs across the cut without a gap or a repeat.
        QCOMPARE(right.start_ms, at);
        QCOMPARE(right.end_ms, qint64(5000));
        QCOMPARE(left.source_out_ms, source_split);
        QCOMPARE(right.source_in_ms, source_split);
        // The right part keeps the old out point; splitting does not trim anything away.
        QCOMPARE(right.source_out_ms, qint64(14000));
        verify_invariants(state);
    }

    void split_round_trip_keeps_keyframes_and_fits_fades() {
        ProjectState state = split_project();
        LayerState &v = *state.layers.find(QStringLiteral("v"));
        // Placed around the cuts below: a cut at 4800 leaves all three to the left, while one at
        // 3000 falls exactly on the middle one.
        for (const std::int64_t t : {1500, 3000, 4500}) {
            KeyframeState k;
            k.time_ms = t;
            v.keyframes.append(k);
        }
        v.audio_keyframes.append(AudioKeyframeState{3000, 0.5});
        v.fade_in_ms = 300;
        v.fade_out_ms = 500;
        v.visual_fade_out_ms = 500;
        EditFixture f(state);
        round_trip(f, [&] {
            // Taken before the split, because split_clip changes the live state in place and the
            // step needs the state from before it.
            const SnapshotPtr base = f.history->_structural_history_base_for_live_graph();
            // The clip runs from 1000 to 5000, so the left part gets 3800 ms and the right part
            // 200 ms, shorter than the fades of 500 ms.
            const SplitResult r = split_clip(f.state(), QStringLiteral("v"), 4800, ids_from({QStringLiteral("r1")}));
            QCOMPARE(r.outcome, SplitOutcome::Split);
            // The left part is named as changed and the right part as added; with both lists undo
            // can restore the old clip and remove the new one.
            f.history->_commit_targeted_structural_layer_history(SPLIT_ONE_LABEL, base, {QStringLiteral("v")},
                                                                 {QStringLiteral("r1")});
        }, [](const ProjectState &s) {
            const LayerState &left = s.layers.at(QStringLiteral("v"));
            const LayerState &right = s.layers.at(QStringLiteral("r1"));
            QCOMPARE(keyframe_times(left.keyframes), (QStringList{"1500", "3000", "4500"}));
            QCOMPARE(keyframe_times(right.keyframes), QStringList{});
            // A fade stays with the edge it belongs to: the fade in with the left part's start,
            // the fades out with the right part's end. The two edges made by the cut get none, so
            // no dip appears at the cut.
            QCOMPARE(left.fade_in_ms, qint64(300));
            QCOMPARE(left.fade_out_ms, qint64(0));
            QCOMPARE(left.visual_fade_out_ms, qint64(0));
            QCOMPARE(right.fade_in_ms, qint64(0));
            QCOMPARE(right.fade_out_ms, qint64(200));  // the 500 ms fade fitted into 200 ms
            QCOMPARE(right.visual_fade_out_ms, qint64(200));
        });
        // A keyframe exactly at the cut lands on both parts.
        ProjectState again = f.state();
        // After the round trip the clip v runs from 1000 to 4800. The copy is cut so that the
        // fixture's project and history keep matching.
        QCOMPARE(split_clip(again, QStringLiteral("v"), 3000, ids_from({QStringLiteral("r2")})).outcome, SplitOutcome::Split);
        QCOMPARE(keyframe_times(again.layers.at(QStringLiteral("v")).keyframes), (QStringList{"1500", "3000"}));
        QCOMPARE(keyframe_times(again.layers.at(QStringLiteral("r2")).keyframes), (QStringList{"3000", "4500"}));
        // The single sound keyframe lies at 3000 too and is found on both sides of the cut, so
        // each part has the value at its edge.
        QCOMPARE(again.layers.at(QStringLiteral("v")).audio_keyframes.size(), 1);
        QCOMPARE(again.layers.at(QStringLiteral("r2")).audio_keyframes.size(), 1);
    }

    void base_clip_right_part_is_a_video() {
        ProjectState state = split_project();
        // The kind is changed in place, which gives a project as an old document would hold it.
        state.layers.find(QStringLiteral("v"))->kind = ClipKind::Base;
        QCOMPARE(split_clip(state, QStringLiteral("v"), 2000, ids_from({QStringLiteral("r")})).outcome, SplitOutcome::Split);
        QCOMPARE(state.layers.at(QStringLiteral("v")).kind, ClipKind::Base);
        // The new part does not take over the kind Base; it becomes an ordinary video clip while
        // the left part stays what it was.
        QCOMPARE(state.layers.at(QStringLiteral("r")).kind, ClipKind::Video);
        QCOMPARE(state.layers.keys().last(), QStringLiteral("r"));  // appended after the other clips
    }

    // The sequence's clip of an old document keeps the stored kind "base":
    // its split, with the left part changed and the right part added, is one
    // step that undo and redo carry out as a patch, whether it came from the
    // razor on one clip or from a cut over every track.
    void base_clip_split_is_one_undoable_step_data() {
        QTest::addColumn<bool>("all_tracks");
        QTest::newRow("one clip") << false;
        QTest::newRow("every track") << true;
    }
    void base_clip_split_is_one_undoable_step() {
        QFETCH(bool, all_tracks);
        ProjectState state = split_project();
        LayerState &v = *state.layers.find(QStringLiteral("v"));
        v.kind = ClipKind::Base;
        // Together with the kind this makes v the sequence's own clip, the case in which the two
        // parts of the split differ in kind.
        v.timeline_role = QStringLiteral("sequence");
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // The command over every track reads the playhead; the one on a single clip gets its time
        // as an argument. Both use 2500, so the two rows cut at the same place.
        host.position = 2500;
        QStringList restores;
        // Notes by which road each restore goes. The list is captured by reference, so it has to
        // live as long as the fixture can call the hook.
        f.host.before_restore = [&](const QString &road) { restores << road; };
        round_trip(f, [&] {
            if (all_tracks) c.split_all_at_playhead();
            else c.split_clip_at(QStringLiteral("v"), 2500);
        }, [&](const ProjectState &s) {
            QCOMPARE(s.layers.at(QStringLiteral("v")).kind, ClipKind::Base);
            QCOMPARE(s.layers.at(QStringLiteral("v")).end_ms, qint64(2500));
            // At 2500 the playhead crosses v, x and a: cutting all of them gives 3 + 3 clips,
            // cutting v alone gives 3 + 1.
            QCOMPARE(s.layers.size(), all_tracks ? 6 : 4);
        });
        QCOMPARE(f.history->undo_stack().size(), 1);
        QCOMPARE(f.history->undo_stack().last()->label,
                 all_tracks ? QStringLiteral("3クリップを一括分割") : SPLIT_ONE_LABEL);
        // The step keeps the difference and not two whole projects, which the restore as a patch
        // depends on.
        QVERIFY(f.history->undo_stack().last()->is_differential());
        // One entry for the undo and one for the redo. Any other word would mean that a restore
        // left the patch road.
        QCOMPARE(restores, (QStringList{"patch", "patch"}));
        // Makes sure that the patch was not given up on the way; on failure the log is printed to
        // show why.
        QVERIFY2(host.log_lines.filter(QStringLiteral("fallback")).isEmpty(), qPrintable(host.log_lines.join('\n')));
    }

    // The patch's guard still refuses a step that would turn a clip into
    // another kind, the stored "base" included.
    void history_patch_still_refuses_a_kind_change_data() {
        QTest::addColumn<int>("live");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("refused");
        // The first two rows are accepted and the rest refused. A live video with the stored word
        // "base" as its target passes, as both name a video clip here, but base to "video" is a
        // change of kind and does not.
        QTest::newRow("base stays base") << int(ClipKind::Base) << "base" << false;
        QTest::newRow("video read back from base") << int(ClipKind::Video) << "base" << false;
        QTest::newRow("base to video") << int(ClipKind::Base) << "video" << true;
        QTest::newRow("base to image") << int(ClipKind::Base) << "image" << true;
        QTest::newRow("video to audio") << int(ClipKind::Video) << "audio" << true;
    }
    void history_patch_still_refuses_a_kind_change() {
        QFETCH(int, live);
        QFETCH(QString, target);
        QFETCH(bool, refused);
        ProjectState state = split_project();
        state.layers.find(QStringLiteral("v"))->kind = ClipKind(live);
        Json fields = Json::object();
        // Each field names the value it expects to find and the one it sets. The expected 5000 is
        // v's real end, so the kind is what decides in every row.
        fields["end_ms"] = Json{{"expected", 5000}, {"target", 4000}};
        fields["kind"] = Json{{"expected", clip_kind_name(ClipKind(live)).toStdString()}, {"target", target.toStdString()}};
        Json patch = Json::object();
        // The ids of the project's clips in their order; a patch is made for one exact set of
        // clips.
        patch["expected_layer_ids"] = Json::array({"v", "x", "a"});
        patch["layers"] = Json{{"v", Json{{"fields", fields}}}};
        bool was_refused = false;
        try {
            // Works out a plan and is not asked to carry it out. The checks below read the plan's
            // target record, not the project.
            const PatchRestorePlan plan = validate_history_patch(state, patch, default_restore_source_services());
            QCOMPARE(plan.changed_layers.size(), std::size_t(1));
            // The kind stays that of the live clip. In the row with a live video and the target
            // "base" the clip remains a video and just its end moves to 4000.
            QCOMPARE(plan.changed_layers.front().target.kind, ClipKind(live));
            QCOMPARE(plan.changed_layers.front().target.end_ms, qint64(4000));
        } catch (const HistoryPatchRefused &) {
            // Catches the refusal by its own type, so any other exception still fails the test and
            // is not taken for a refusal.
            was_refused = true;
        }
        QCOMPARE(was_refused, refused);
    }

    void text_clips_split_without_a_source_range() {
        // A text clip has no media, so the check that refuses a video whose source point lies
        // outside its range must not apply. The range of 0 to 0 would fail it for any cut.
        ProjectState state = split_project();
        LayerState &x = *state.layers.find(QStringLiteral("x"));
        x.source_in_ms = 0;
        x.source_out_ms = 0;  // no source range, still split
        QCOMPARE(split_clip(state, QStringLiteral("x"), 1000, ids_from({QStringLiteral("r")})).outcome, SplitOutcome::Split);
        QCOMPARE(state.layers.at(QStringLiteral("r")).source_out_ms, qint64(0));
        QCOMPARE(state.layers.at(QStringLiteral("x")).end_ms, qint64(1000));
    }

    void crossing_clips_skip_locked_tracks_and_edges() {
        ProjectState state = split_project();
        // The ids come in the order of the project's clips. At 2500 the playhead is inside all
        // three: 1000 to 5000, 0 to 3000 and 2000 to 6000.
        QCOMPARE(clips_crossing(state, 2500), (QStringList{"v", "x", "a"}));
        QCOMPARE(clips_crossing(state, 3000), (QStringList{"v", "a"}));  // x ends at 3000
        state.tracks.find(QStringLiteral("t2"))->locked = true;
        // Locking t2 takes its clip out of the answer, so a cut over all tracks never gets to see
        // it.
        QCOMPARE(clips_crossing(state, 2500), (QStringList{"v", "x"}));
    }

    // ---- Splitting through the controller ----------------------------------------
    void split_commands_through_the_controller() {
        EditFixture f(split_project());
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        host.position = 2500;
        f.state().tracks.find(QStringLiteral("t2"))->locked = true;
        // Read inside the edit, right after the cut, because the round trip then undoes and redoes
        // the step and the selection at its end is not what this test is about.
        std::optional<QString> primary_after;
        QString last_added;
        round_trip(f, [&] {
            c.split_all_at_playhead();
            primary_after = f.state().selected_layer_id;
            last_added = f.state().layers.keys().last();
        }, [](const ProjectState &s) {
            QCOMPARE(s.layers.size(), 5);  // v and x split; the locked audio clip stays whole
            QCOMPARE(s.layers.at(QStringLiteral("a")).start_ms, qint64(2000));
            QCOMPARE(s.layers.at(QStringLiteral("a")).end_ms, qint64(6000));
        });
        QCOMPARE(f.history->undo_stack().last()->label, QStringLiteral("2クリップを一括分割"));
        // The fake host notes a status as text, a bar and the display time in milliseconds. The
        // beginning names the number of clips cut and the place of the cut.
        QVERIFY(host.statuses.last().startsWith(QStringLiteral("2クリップを 2500 で分割しました。|4000")));
        // The new primary is the last right part.
        QCOMPARE(primary_after, std::optional<QString>(last_added));

        // Only locked clips under the playhead: nothing crosses it.
        EditFixture g(split_project());
        ClipCommandFakeHost only_locked(g);
        ClipCommandController c2(only_locked, only_locked.services);
        // At 5500 the clip a, from 2000 to 6000, is the only one under the playhead. With its
        // track locked no clip is left to cut, and the message is the one for an empty place, not
        // the one for a lock.
        only_locked.position = 5500;
        g.state().tracks.find(QStringLiteral("t2"))->locked = true;
        c2.split_all_at_playhead();
        QCOMPARE(only_locked.statuses, QStringList{NO_CLIP_AT_PLAYHEAD_MESSAGE + QStringLiteral("|3000")});
        QVERIFY(g.history->undo_stack().isEmpty());
    }

    // A cut lands on the sequence's frame grid as moves and trims do: the
    // razor's time (or the playhead's) goes to the nearest frame boundary,
    // and a cut that the grid puts on the clip's edge is refused.
    void cuts_land_on_the_frame_grid_data() {
        QTest::addColumn<qint64>("fps_num");
        QTest::addColumn<qint64>("fps_den");
        QTest::addColumn<qint64>("requested");
        QTest::addColumn<bool>("all_tracks");
        QTest::addColumn<qint64>("landed");  // -1: refused
        // A frame lasts 1001 / 30 = 33.37 ms. 2500 lies nearest to frame 75, which starts at
        // 2502.5 and is stored as 2503.
        QTest::newRow("29.97, razor on one clip") << qint64(30000) << qint64(1001) << qint64(2500) << false << qint64(2503);
        QTest::newRow("29.97, razor over all tracks") << qint64(30000) << qint64(1001) << qint64(2500) << true << qint64(2503);
        // A frame lasts 40 ms, so 2020 is 50.5 frames. The half goes up to frame 51, at 2040,
        // while 2019 in the next row goes down to frame 50, at 2000.
        QTest::newRow("25, half a frame rounds up") << qint64(25) << qint64(1) << qint64(2020) << false << qint64(2040);
        QTest::newRow("25, just below half") << qint64(25) << qint64(1) << qint64(2019) << false << qint64(2000);
        // 1015 is 25.4 frames and goes to frame 25, at 1000, which is the clip's start. The time
        // asked for was inside the clip, but the check has to be made on the time after rounding.
        QTest::newRow("25, onto the start") << qint64(25) << qint64(1) << qint64(1015) << false << qint64(-1);
    }
    void cuts_land_on_the_frame_grid() {
        QFETCH(qint64, fps_num);
        QFETCH(qint64, fps_den);
        QFETCH(qint64, requested);
        QFETCH(bool, all_tracks);
        QFETCH(qint64, landed);
        ProjectState state = split_project();
        state.sequence_fps_num = fps_num;
        state.sequence_fps_den = fps_den;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // The list holds v alone, so both commands cut the same clip and must round alike; just
        // the way through the controller differs.
        if (all_tracks) c.split_clips_at({QStringLiteral("v")}, requested);
        else c.split_clip_at(QStringLiteral("v"), requested);
        if (landed < 0) {
            // A refusal leaves the three clips whole and shows one message.
            QCOMPARE(f.state().layers.size(), 3);
            QCOMPARE(host.statuses, QStringList{SPLIT_OUTSIDE_MESSAGE + QStringLiteral("|3000")});
            return;
        }
        QCOMPARE(f.state().layers.size(), 4);
        const LayerState &left = f.state().layers.at(QStringLiteral("v"));
        // The controller makes its own id for the right part, so the part is found by its place:
        // it is appended after the other clips.
        const LayerState &right = f.state().layers.at(f.state().layers.keys().last());
        QCOMPARE(left.end_ms, landed);
        QCOMPARE(right.start_ms, landed);
        // The source point follows the rounded time and not the one asked for: with the cut at
        // 2503 it is 10000 + 1503 = 11503. Taking it from 2500 would leave picture and timeline 3
        // ms apart.
        QCOMPARE(left.source_out_ms, 10000 + (landed - 1000));
        QCOMPARE(right.source_in_ms, left.source_out_ms);
        // The message names where the cut went.
        QVERIFY2(host.statuses.last().contains(QString::number(landed)), qPrintable(host.statuses.last()));
    }

    // Ctrl+Shift+K cuts what crosses the frame the cut lands on: with the
    // playhead a few ms before x's end, the grid puts the cut on that end,
    // so x is not cut.
    void split_all_at_playhead_takes_the_clips_the_landed_cut_crosses() {
        ProjectState state = split_project();
        // At 25 fps the frame is 40 ms long and 3000 is frame 75. The playhead at 2990 is 74.75
        // frames and goes up to it.
        state.sequence_fps_num = 25;
        state.sequence_fps_den = 1;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        host.position = 2990;  // lands on 3000, x's end
        c.split_all_at_playhead();
        QCOMPARE(f.state().layers.at(QStringLiteral("x")).end_ms, qint64(3000));
        // v and a do cross 3000, so both left parts end there. Choosing the clips by the
        // playhead's own time would have taken x along, whose end lies 10 ms after it.
        QCOMPARE(f.state().layers.at(QStringLiteral("v")).end_ms, qint64(3000));
        QCOMPARE(f.state().layers.at(QStringLiteral("a")).end_ms, qint64(3000));
        // Three clips and two new right parts.
        QCOMPARE(f.state().layers.size(), 5);
        QCOMPARE(f.history->undo_stack().last()->label, QStringLiteral("2クリップを一括分割"));
    }

    void split_selected_splits_only_the_primary() {
        EditFixture f(split_project());
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // Without a selection the command shows an information box and not a status message, and
        // it cuts nothing, even where a clip lies under the playhead.
        c.split_selected_at_playhead();
        QCOMPARE(host.infos, QStringList{SPLIT_BOX_TITLE + u'|' + SPLIT_NO_SELECTION_TEXT});

        // All three clips are selected and all three cross 2500, so a cut limited to x can come
        // just from its being the primary.
        f.state().selected_layer_ids = {QStringLiteral("v"), QStringLiteral("x"), QStringLiteral("a")};
        f.state().selected_layer_id = QStringLiteral("x");
        host.position = 2500;
        round_trip(f, [&] { c.split_selected_at_playhead(); }, [](const ProjectState &s) {
            QCOMPARE(s.layers.size(), 4);
            QCOMPARE(s.layers.at(QStringLiteral("x")).end_ms, qint64(2500));
            QCOMPARE(s.layers.at(QStringLiteral("v")).end_ms, qint64(5000));
        });
        QCOMPARE(f.history->undo_stack().last()->label, SPLIT_ONE_LABEL);
        // The time of the cut is part of the message; the 0 after the bar is the display time this
        // message is shown with.
        QVERIFY(host.statuses.last().startsWith(QStringLiteral("クリップを分割しました：2500|0")));
    }

    void split_refusals_record_nothing_data() {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("status");
        // The expected texts are built from the same constants the code uses, so a change of
        // wording does not break the rows, while a wrong choice of message does.
        QTest::newRow("on the edge") << qint64(1000) << false << SPLIT_OUTSIDE_MESSAGE + QStringLiteral("|3000");
        QTest::newRow("locked") << qint64(2500) << true
                                << LOCKED_LAYER_MESSAGE + QStringLiteral("|%1").arg(LOCKED_LAYER_MESSAGE_MS);
    }
    void split_refusals_record_nothing() {
        QFETCH(qint64, at);
        QFETCH(bool, locked);
        QFETCH(QString, status);
        EditFixture f(split_project());
        // Set after the fixture is built, directly on the live project and without a step, so the
        // undo stack is still empty when the cut is tried.
        f.state().tracks.find(QStringLiteral("t0"))->locked = locked;
        const ProjectState before = f.state();
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        c.split_clip_at(QStringLiteral("v"), at);
        QCOMPARE(host.statuses, QStringList{status});
        QVERIFY(same_state(f.state(), before));
        QVERIFY(f.history->undo_stack().isEmpty());
        // A razor cut over every track on locked clips only gets the locked message too.
        if (locked) {
            host.statuses.clear();
            // The command over several clips gets a list that holds nothing but a locked clip. It
            // has to explain itself with the locked message and not with the one for a cut outside
            // the clip.
            c.split_clips_at({QStringLiteral("v")}, at);
            QCOMPARE(host.statuses, QStringList{status});
        }
    }

    // ---- Deleting clips ---------------------------------------------------------------
    void delete_skips_locked_clips_and_selects_nothing_else() {
        // Five clips on three tracks; t_locked holds two of the five selected.
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t_locked"), 0));
        add_track(state, make_track(QStringLiteral("t1"), 1));
        add_track(state, make_track(QStringLiteral("t2"), 2));
        // Locked and free clips take turns in the project's order, so the deletion has to pick
        // them one by one and cannot take a run of neighbours.
        add_clip(state, make_clip(QStringLiteral("k1"), ClipKind::Text, QStringLiteral("t_locked"), 0, 0, 1000));
        add_clip(state, make_clip(QStringLiteral("c1"), ClipKind::Text, QStringLiteral("t1"), 1, 0, 1000));
        add_clip(state, make_clip(QStringLiteral("c2"), ClipKind::Video, QStringLiteral("t1"), 1, 1000, 2000, A));
        add_clip(state, make_clip(QStringLiteral("k2"), ClipKind::Text, QStringLiteral("t_locked"), 0, 1000, 2000));
        add_clip(state, make_clip(QStringLiteral("c3"), ClipKind::Audio, QStringLiteral("t2"), 2, 0, 3000, A));
        state.tracks.find(QStringLiteral("t_locked"))->locked = true;
        state.selected_layer_ids = {QStringLiteral("c1"), QStringLiteral("k1"), QStringLiteral("c2"), QStringLiteral("k2"),
                                    QStringLiteral("c3")};
        state.selected_layer_id = QStringLiteral("c2");
        recalculate_project_duration(state);
        // The latest end is c3's at 3000. After the deletion the last clip left ends at 2000,
        // which is how the check below can see that the duration has not followed it.
        const std::int64_t duration = state.project_duration_ms;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // With playback running the deletion has to stop it first; the check further down expects
        // exactly one pause.
        host.is_playing = true;
        round_trip(f, [&] { c.delete_selected_layer(); }, [&](const ProjectState &s) {
            QCOMPARE(s.layers.keys(), (QStringList{"k1", "k2"}));
            // The primary went: nothing is selected, so a second Delete
            // takes nothing the user did not pick.
            QCOMPARE(s.selected_layer_id, std::nullopt);
            QVERIFY(s.selected_layer_ids.isEmpty());
            QVERIFY(s.tracks.contains(QStringLiteral("t1")));  // emptied tracks stay
            QCOMPARE(s.project_duration_ms, duration);          // the duration never shrinks
        });
        QCOMPARE(f.history->undo_stack().last()->label, QStringLiteral("3クリップを削除"));
        // The first message tells how many of the selected clips stay behind: five selected, two
        // of them locked, three deleted.
        QCOMPARE(host.statuses.first(), QStringLiteral("ロック中の2クリップを除外して削除します。|4000"));
        QCOMPARE(host.pauses, 1);
        // Two clips are left, so exporting stays possible. The test that deletes every clip
        // expects "export 0" instead.
        QVERIFY(host.calls.contains(QStringLiteral("export 1")));
        QCOMPARE(host.log_lines.size(), 1);
        // Compared up to the last key; the value after it is not fixed by this test.
        QVERIFY(host.log_lines.first().startsWith(QStringLiteral("history-delete-structural operation=delete removed=3 shifted=0 structural=")));
    }

    // A deletion that only takes clips away keeps just their records in its
    // step; one that also renumbered the tracks keeps the whole change.
    void delete_step_holds_what_changed_data() {
        QTest::addColumn<int>("second_track_order");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("changed");
        // The orders 0 and 1 have no gap, so nothing about the tracks changes and the step can be
        // made from the clip's record alone.
        QTest::newRow("only clips removed") << 1 << QStringLiteral("structural") << 1;
        // The order 7 leaves a gap after 0, which the deletion closes. An empty mode tells the
        // test to check the result and the label, but not how the step is stored.
        QTest::newRow("tracks renumbered") << 7 << QString() << -1;
    }
    void delete_step_holds_what_changed() {
        QFETCH(int, second_track_order);
        QFETCH(QString, mode);
        QFETCH(int, changed);
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        add_track(state, make_track(QStringLiteral("t1"), second_track_order));
        add_clip(state, make_clip(QStringLiteral("a"), ClipKind::Text, QStringLiteral("t0"), 0, 0, 1000));
        add_clip(state, make_clip(QStringLiteral("b"), ClipKind::Text, QStringLiteral("t1"), 1, 0, 2000));
        add_clip(state, make_clip(QStringLiteral("c"), ClipKind::Text, QStringLiteral("t1"), 1, 2000, 3000));
        state.selected_layer_ids = {QStringLiteral("b")};
        state.selected_layer_id = QStringLiteral("b");
        recalculate_project_duration(state);
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        round_trip(f, [&] { c.delete_selected_layer(); }, [&](const ProjectState &s) {
            QCOMPARE(s.layers.keys(), (QStringList{"a", "c"}));
            // Holds in both rows: the order was 1 from the start or has been brought from 7 to 1.
            QCOMPARE(s.tracks.at(QStringLiteral("t1")).order, qint64(1));
        });
        // A failed QCOMPARE inside the lambda returns from the lambda and not from this method.
        // Without this line the test would go on and read steps that may not be there.
        if (QTest::currentTestFailed()) return;
        const HistoryCommandPtr step = f.history->undo_stack().last();
        QCOMPARE(step->label, QStringLiteral("1クリップを削除"));
        if (mode.isEmpty()) return;
        QCOMPARE(step->mode, mode);
        QCOMPARE(step->changed_layer_count, qint64(changed));
        // The redo side lists the removed clips by id. One entry shows that the clips a and c,
        // which did not change, are not stored with it.
        const Json *removed = step->redo_patch.find("removed_layers");
        QVERIFY(removed && removed->is_object());
        QCOMPARE(removed->size(), std::size_t(1));
        QVERIFY(removed->contains("b"));
    }

    void delete_refusals() {
        ProjectState state = split_project();
        state.tracks.find(QStringLiteral("t0"))->locked = true;
        // Just the primary is set and the list stays empty; the primary alone counts as a
        // selection here.
        state.selected_layer_id = QStringLiteral("v");
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        c.delete_selected_layer();  // only a locked clip
        QCOMPARE(host.statuses, QStringList{LOCKED_LAYER_MESSAGE + QStringLiteral("|%1").arg(LOCKED_LAYER_MESSAGE_MS)});
        QVERIFY(f.history->undo_stack().isEmpty());
        host.statuses.clear();
        // From here on the two refusals are silent ones: with nothing selected, and while the host
        // blocks editing, the key does nothing and shows nothing.
        f.state().selected_layer_id.reset();
        c.delete_selected_layer();  // nothing selected
        host.blocked = true;
        // There is now a clip that could be deleted, so the block is the one thing that keeps it
        // in the project.
        f.state().selected_layer_id = QStringLiteral("x");
        c.delete_selected_layer();  // a restore owns the project
        QVERIFY(host.statuses.isEmpty());
        QVERIFY(f.history->undo_stack().isEmpty());
        QCOMPARE(f.state().layers.size(), 3);
    }

    void delete_commits_an_active_crop_first() {
        ProjectState state = split_project();
        state.selected_layer_id = QStringLiteral("x");
        state.selected_layer_ids = {QStringLiteral("x")};
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // The crop is open on v while the selection is x, so finishing it is not a matter of the
        // clip being deleted.
        host.crop = QStringLiteral("v");
        c.delete_selected_layer();
        QCOMPARE(host.crop_ends, QStringList{QStringLiteral("accepted")});
        // The crop is recorded first and the deletion second. As two steps they can be undone one
        // at a time.
        QCOMPARE(f.history->undo_stack().size(), 2);
        QCOMPARE(f.history->undo_stack().first()->label, QStringLiteral("プレビュー上でクロップ"));
        QCOMPARE(f.history->undo_stack().last()->label, QStringLiteral("1クリップを削除"));
        // Undoes the deletion alone: x is back and v still has its accepted crop. Had the crop
        // been part of the deletion's step, the undo would have taken it back as well.
        QVERIFY(f.run(false));
        verify_invariants(f.state());
        QVERIFY(f.state().layers.contains(QStringLiteral("x")));
        QCOMPARE(f.state().layers.at(QStringLiteral("v")).crop_left, std::int64_t(10));
    }

    void deleting_every_clip_disables_exports() {
        ProjectState state = split_project();
        // The list is filled without a primary, the opposite of the case in which just the primary
        // is set; either half is enough for a deletion.
        state.selected_layer_ids = state.layers.keys();
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        round_trip(f, [&] { c.delete_selected_layer(); }, [](const ProjectState &s) {
            QVERIFY(s.layers.isEmpty());
            QVERIFY(!s.selected_layer_id);
        });
        // With no clips left there is nothing to export, and the controller has to tell the host
        // so.
        QVERIFY(host.calls.contains(QStringLiteral("export 0")));
    }

    // ---- Tearing a removed clip's runtime down ---------------------------------------------
    void runtime_teardown_steps_data() {
        QTest::addColumn<bool>("players");
        QTest::addColumn<bool>("retiring");
        QTest::addColumn<bool>("disposal_taken");
        QTest::addColumn<QStringList>("calls");
        // The part all rows share, in its fixed order: the runtime is forgotten, then the
        // thumbnail request, the waveform job, the playback lists and the activity index follow.
        const QStringList rest{"forget", "thumbnail", "reassign wave-key", "playback_sets", "activity"};
        QTest::newRow("no players: the item goes at once")
            << false << false << true << QStringList{"remove_item", "clear_item"} + rest;
        // No removal of the canvas item is expected here, as the queued disposal takes it along.
        // Removing it as well would handle the item twice.
        QTest::newRow("players: the disposal takes the item along")
            << true << false << true << QStringList{"queue_disposal"} + rest;
        // The queue is asked first and answers no; the teardown then goes on as if there were no
        // players.
        QTest::newRow("disposal refused: the item goes at once")
            << true << false << false << QStringList{"queue_disposal", "remove_item", "clear_item"} + rest;
        // Playback already owns the retirement, so neither a disposal nor the removal of the item
        // is expected, just the shared part.
        QTest::newRow("playback retires it already") << true << true << true << rest;
    }
    void runtime_teardown_steps() {
        QFETCH(bool, players);
        QFETCH(bool, retiring);
        QFETCH(bool, disposal_taken);
        QFETCH(QStringList, calls);
        TeardownHost host;
        host.players = players;
        host.retiring = retiring;
        host.disposal_taken = disposal_taken;
        // The answer is the list of failed steps; empty means that each step went through.
        QVERIFY(delete_runtime_without_refresh(host, QStringLiteral("c1")).isEmpty());
        // The whole list is compared, so a step that is left out, doubled or moved fails the test.
        QCOMPARE(host.calls, calls);
        QVERIFY(host.log_lines.isEmpty());
        QVERIFY(!host.runtime);
    }

    // Failing steps are collected, the teardown completes (the clip leaves
    // the runtimes, its item is let go, the bookkeeping is cleared) and one
    // diagnostic line names every failure in step order, while the monitor
    // is on.
    void runtime_teardown_failures_data() {
        QTest::addColumn<QStringList>("failing");
        QTest::addColumn<bool>("players");
        QTest::addColumn<bool>("monitor");
        QTest::addColumn<QString>("line");  // empty: none
        // The line names the clip and then, for each failure, the stage, the error's type and its
        // text, with colons between them.
        QTest::newRow("canvas")
            << QStringList{"canvas"} << false << true
            << "runtime-delete-cleanup-error layer=c1 canvas:RuntimeError:canvas failed";
        // The stages are given in reverse, so the order in the line must come from the teardown's
        // own steps. The failed disposal also counts as not taken, which is why the canvas is
        // tried and can fail after it.
        QTest::newRow("every stage, joined in order")
            << QStringList{"waveform", "thumbnail", "canvas", "retirement"} << true << true
            << "runtime-delete-cleanup-error layer=c1 retirement:RuntimeError:retirement failed;"
               "canvas:RuntimeError:canvas failed;thumbnail:RuntimeError:thumbnail failed;"
               "waveform:RuntimeError:waveform failed";
        // The monitor decides about the line alone. The failure is still in the returned list,
        // whose length the test checks in each row.
        QTest::newRow("monitor off: collected, not logged") << QStringList{"thumbnail"} << false << false << QString();
    }
    void runtime_teardown_failures() {
        QFETCH(QStringList, failing);
        QFETCH(bool, players);
        QFETCH(bool, monitor);
        QFETCH(QString, line);
        TeardownHost host;
        host.failing = QSet<QString>(failing.begin(), failing.end());
        host.players = players;
        host.monitor = monitor;
        const QList<TeardownFailure> failures = delete_runtime_without_refresh(host, QStringLiteral("c1"));
        // Each failing stage gives one entry, and no failure stops the steps that come after it.
        QCOMPARE(failures.size(), failing.size());
        QVERIFY(!host.runtime);
        // In the rows where the removal throws, the item is let go by the separate clearing call.
        // Without it the host would keep pointing at the item of a deleted clip.
        QVERIFY(!host.item);
        // These calls come after steps that have failed in some of the rows, so finding them shows
        // that the teardown ran to its end.
        for (const QString &done : {"forget", "playback_sets", "activity"}) QVERIFY2(host.calls.contains(done), qPrintable(done));
        QCOMPARE(host.log_lines, line.isEmpty() ? QStringList{} : QStringList{line});
    }

    // ---- Deleting a track ---------------------------------------------------------------
    void track_delete_labels_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("label");
        // The label comes back with its {0} slot still open, to be filled with the count later;
        // the track menu shows it with the number in place.
        QTest::newRow("three") << 3 << QStringLiteral("レイヤーを削除（素材 {0}件を含む）");
        QTest::newRow("none") << 0 << QStringLiteral("レイヤーを削除");
        // A count below zero takes the short label, so no negative number can reach the menu.
        QTest::newRow("negative counts as none") << -2 << QStringLiteral("レイヤーを削除");
    }
    void track_delete_labels() {
        QFETCH(int, count);
        QFETCH(QString, label);
        QCOMPARE(track_delete_action_label(count), label);
    }

    void deleting_a_track_with_clips_asks_and_clears_the_target() {
        ProjectState state = split_project();
        add_clip(state, make_clip(QStringLiteral("v2"), ClipKind::Video, QStringLiteral("t0"), 0, 5000, 6000, source("v2")));
        add_clip(state, make_clip(QStringLiteral("v3"), ClipKind::Video, QStringLiteral("t0"), 0, 6000, 7000, source("v3")));
        // The name looks like the second slot of the question. If the slots were filled one after
        // another, the count 3 would replace the {1} inside the name, so the text has to be filled
        // in one pass.
        state.tracks.find(QStringLiteral("t0"))->name = QStringLiteral("{1}<b>L</b>");
        state.selected_layer_id = QStringLiteral("v");
        // The selection reaches beyond the track: v goes with it and x on t1 stays. This is what
        // the check on the selection afterwards needs.
        state.selected_layer_ids = {QStringLiteral("v"), QStringLiteral("x")};
        recalculate_project_duration(state);
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        host.target = QStringLiteral("t0");
        // The first try is declined and must change nothing: three clips from split_project() and
        // the two added here remain.
        host.answer = false;
        c.delete_track(QStringLiteral("t0"));  // declined
        QCOMPARE(f.state().layers.size(), 5);
        QVERIFY(f.history->undo_stack().isEmpty());
        // The name is filled in as it is, slots and markup included.
        QCOMPARE(host.questions.first(),
                 TRACK_DELETE_LABEL + QStringLiteral("|レイヤー「{1}<b>L</b>」と、その中の素材 3件を削除します。\nよろしいですか？"));
        host.answer = true;
        round_trip(f, [&] { c.delete_track(QStringLiteral("t0")); }, [](const ProjectState &s) {
            QVERIFY(!s.tracks.contains(QStringLiteral("t0")));
            QCOMPARE(s.layers.keys(), (QStringList{"x", "a"}));
            // The primary went with the track: nothing is selected, not
            // even x, which was selected beside it.
            QCOMPARE(s.selected_layer_id, std::nullopt);
            QVERIFY(s.selected_layer_ids.isEmpty());
        });
        QCOMPARE(f.history->undo_stack().last()->label, TRACK_DELETE_LABEL);
        // The target named the deleted track. Left in place it would send later clips to a track
        // that does not exist.
        QVERIFY(!host.target);
    }

    void deleting_an_empty_track_asks_nothing() {
        ProjectState state = split_project();
        add_track(state, make_track(QStringLiteral("empty"), 3));
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // Set to refuse on purpose: if a question were asked it would be declined, the track would
        // stay and the test would fail.
        host.answer = false;
        round_trip(f, [&] { c.delete_track(QStringLiteral("empty")); },
                   [](const ProjectState &s) { QVERIFY(!s.tracks.contains(QStringLiteral("empty"))); });
        QVERIFY(host.questions.isEmpty());
    }

    // ---- Track rows, heights ----------------------------------------------------------------
    void track_moves_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("rows");  // top first afterwards
        // Rows are counted from the top, while orders grow from the bottom: t2 has the highest
        // order and so stands in row 0.
        const QStringList unchanged{"t2", "t1", "t0"};
        QTest::newRow("top to bottom") << "t2" << 2 << "" << int(TrackMoveOutcome::Moved) << QStringList{"t1", "t0", "t2"};
        // Rows outside the table are brought to its nearest end: 99 becomes the last row, 2, and
        // -5 becomes 0.
        QTest::newRow("past the last row goes to the bottom")
            << "t2" << 99 << "" << int(TrackMoveOutcome::Moved) << QStringList{"t1", "t0", "t2"};
        QTest::newRow("negative row goes to the top")
            << "t0" << -5 << "" << int(TrackMoveOutcome::Moved) << QStringList{"t0", "t2", "t1"};
        // The row aimed at belongs to a locked track, which refuses the move just as a lock on the
        // moved track does. A locked track passed on the way does not, although its own row
        // changes.
        QTest::newRow("onto a locked row") << "t2" << 2 << "t0" << int(TrackMoveOutcome::Locked) << unchanged;
        QTest::newRow("locked track") << "t2" << 2 << "t2" << int(TrackMoveOutcome::Locked) << unchanged;
        QTest::newRow("locked track in between moves along")
            << "t2" << 2 << "t1" << int(TrackMoveOutcome::Moved) << QStringList{"t1", "t0", "t2"};
        QTest::newRow("same row") << "t1" << 1 << "" << int(TrackMoveOutcome::SameRow) << unchanged;
        QTest::newRow("unknown") << "nope" << 0 << "" << int(TrackMoveOutcome::Missing) << unchanged;
    }
    void track_moves() {
        QFETCH(QString, track);
        QFETCH(int, row);
        QFETCH(QString, locked);
        QFETCH(int, outcome);
        QFETCH(QStringList, rows);
        ProjectState state = split_project();
        if (!locked.isEmpty()) state.tracks.find(locked)->locked = true;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        if (outcome == int(TrackMoveOutcome::Moved)) {
            // No extra check is passed to the round trip; the resulting order is compared below
            // for moved and refused rows alike.
            round_trip(f, [&] { c.track_reorder(track, row); });
            QCOMPARE(f.history->undo_stack().last()->label, TRACK_DRAG_REORDER_LABEL);
        } else {
            const ProjectState before = f.state();
            ProjectState probe = before;
            // The controller's command answers nothing, so the outcome is read from the plain
            // function on a copy. The live project is left for the controller's own try.
            QCOMPARE(int(move_track_to_row(probe, track, row)), outcome);
            c.track_reorder(track, row);
            QVERIFY(same_state(f.state(), before));
            QVERIFY(f.history->undo_stack().isEmpty());
            // A lock is explained to the user. An unknown track or a drop on the same row is
            // passed over without a message.
            QCOMPARE(host.statuses.isEmpty(), outcome != int(TrackMoveOutcome::Locked));
        }
        QStringList shown;
        for (const TrackState *t : ordered_tracks(f.state())) shown << t->track_id;
        QCOMPARE(shown, rows);
    }

    void track_heights_are_clamped_without_a_step_data() {
        QTest::addColumn<int>("given");
        QTest::addColumn<int>("stored");
        // The heights stored lie between 48 and 180: 200 is cut to 180, 30 is raised to 48 and 100
        // stays.
        QTest::newRow("200") << 200 << 180;
        QTest::newRow("30") << 30 << 48;
        QTest::newRow("100") << 100 << 100;
    }
    void track_heights_are_clamped_without_a_step() {
        QFETCH(int, given);
        QFETCH(int, stored);
        EditFixture f(split_project());
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        c.track_height_changed(QStringLiteral("t0"), given);
        // An empty id names no track and must be ignored. The checks see this by the single entry
        // in the heights and the single mark as changed.
        c.track_height_changed(QString(), given);
        QCOMPARE(host.heights, (QHash<QString, int>{{QStringLiteral("t0"), stored}}));
        QCOMPARE(host.dirty, 1);
        // A height is part of how the timeline looks and is saved with the project, but it must
        // not put a step between the user's edits.
        QVERIFY(f.history->undo_stack().isEmpty());
    }

    void table_row_drag_orders_tracks() {
        EditFixture f(split_project());
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // The table lists clips, top row first, and the tracks follow their clips: v, a, x stand
        // for t0, t2, t1. With one clip on each track the order is clear.
        round_trip(f, [&] { c.table_order_changed({QStringLiteral("v"), QStringLiteral("a"), QStringLiteral("x")}); });
        QStringList shown;
        for (const TrackState *t : ordered_tracks(f.state())) shown << t->track_id;
        QCOMPARE(shown, (QStringList{"t0", "t2", "t1"}));
        f.state().tracks.find(QStringLiteral("t1"))->locked = true;
        const ProjectState before = f.state();
        // x's track t1 is locked and would move from the bottom to the top, so the whole drag is
        // refused and no other track moves either.
        c.table_order_changed({QStringLiteral("x"), QStringLiteral("v"), QStringLiteral("a")});
        QVERIFY(same_state(f.state(), before));
        QCOMPARE(host.statuses.last(), TABLE_REORDER_LOCKED_MESSAGE + QStringLiteral("|4500"));
    }

    // A track without clips has no row: it keeps its order value, and while
    // it exists the table's order always differs from the tracks', so a
    // locked track refuses even a drag that changes nothing.
    void table_row_drag_with_an_empty_track_data() {
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("shown");  // top first; empty: refused
        // The table has no row for te, which has the highest order and stands above the rest. The
        // rows given are the order the tracks already have.
        QTest::newRow("rows unchanged") << "" << QStringList{"a", "x", "v"} << QStringList{"te", "t2", "t1", "t0"};
        QTest::newRow("reordered") << "" << QStringList{"v", "a", "x"} << QStringList{"te", "t0", "t2", "t1"};
        // An empty list stands for a refusal, in which the project, the history and the message
        // are checked instead of an order.
        QTest::newRow("rows unchanged, a locked track") << "t1" << QStringList{"a", "x", "v"} << QStringList{};
    }
    void table_row_drag_with_an_empty_track() {
        QFETCH(QString, locked);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        ProjectState state = split_project();
        add_track(state, make_track(QStringLiteral("te"), 3));
        if (!locked.isEmpty()) state.tracks.find(locked)->locked = true;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        const ProjectState before = f.state();
        c.table_order_changed(rows);
        verify_invariants(f.state());
        if (shown.isEmpty()) {
            QVERIFY(same_state(f.state(), before));
            QCOMPARE(host.statuses, QStringList{TABLE_REORDER_LOCKED_MESSAGE + QStringLiteral("|4500")});
            QVERIFY(f.history->undo_stack().isEmpty());
            return;
        }
        QStringList order;
        for (const TrackState *t : ordered_tracks(f.state())) order << t->track_id;
        QCOMPARE(order, shown);
        // The empty track keeps its value 3 and its place at the top, while the tracks with clips
        // share out the orders below it.
        QCOMPARE(f.state().tracks.at(QStringLiteral("te")).order, 3);
        QVERIFY(host.statuses.isEmpty());
    }

    // ---- Track switches and sound --------------------------------------------------------------
    void video_switch_is_one_step_also_when_locked() {
        ProjectState state = split_project();
        // A lock protects the clips of a track from editing; switching its picture on or off has
        // to work all the same.
        state.tracks.find(QStringLiteral("t0"))->locked = true;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        round_trip(f, [&] { c.track_toggle(QStringLiteral("t0"), QStringLiteral("video")); },
                   [](const ProjectState &s) { QVERIFY(!s.tracks.at(QStringLiteral("t0")).video_enabled); });
        QCOMPARE(f.history->undo_stack().last()->label, QStringLiteral("レイヤーの映像を切替"));
        // A held cut frame is dropped before the players follow the switch.
        const qsizetype cancel = host.calls.indexOf(QStringLiteral("cancel_cut_visual"));
        QVERIFY(cancel >= 0 && host.calls.indexOf(QStringLiteral("sync"), cancel) > cancel);
        // An unknown track and an unknown switch name are both passed over; the count of steps
        // below still stands at one.
        c.track_toggle(QStringLiteral("nope"), QStringLiteral("video"));
        c.track_toggle(QStringLiteral("t0"), QStringLiteral("other"));
        QCOMPARE(f.history->undo_stack().size(), 1);
    }

    // A track whose sound is off, with two clips known to carry sound and an
    // unprobed video, all with their own sound off.
    ProjectState muted_track() {
        // This helper stands among the slots, but QtTest runs just those private slots that take
        // nothing and return void. It returns a project and so is not run as a test.
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t"), 0));
        add_clip(state, make_clip(QStringLiteral("a1"), ClipKind::Audio, QStringLiteral("t"), 0, 0, 1000, A));
        add_clip(state, make_clip(QStringLiteral("v1"), ClipKind::Video, QStringLiteral("t"), 0, 1000, 2000, A));
        add_clip(state, make_clip(QStringLiteral("u1"), ClipKind::Video, QStringLiteral("t"), 0, 2000, 3000, A));
        for (auto &[id, clip] : state.layers) clip.audio_enabled = false;
        // With the track and all its clips silent, switching the track on alone would still give
        // no sound. That is the case in which the controller asks what to restore.
        state.tracks.find(QStringLiteral("t"))->audio_enabled = false;
        recalculate_project_duration(state);
        return state;
    }

    void audio_switch_restore_choices_data() {
        QTest::addColumn<int>("choice");
        QTest::addColumn<bool>("track_on");
        QTest::addColumn<QStringList>("clips_on");
        QTest::addColumn<QString>("label");  // empty: no step
        // The clip u1 is missing from the list on purpose: nobody knows yet whether its file has
        // sound, so its switch is left alone.
        QTest::newRow("restore all") << int(TrackAudioChoice::RestoreAll) << true << QStringList{"a1", "v1"}
                                     << TRACK_AUDIO_RESTORE_LABEL;
        QTest::newRow("track only") << int(TrackAudioChoice::TrackOnly) << true << QStringList{} << TRACK_AUDIO_LABEL;
        // Cancelling leaves the track's own switch off too, and with nothing changed no step is
        // recorded.
        QTest::newRow("cancel") << int(TrackAudioChoice::Cancel) << false << QStringList{} << QString();
    }
    void audio_switch_restore_choices() {
        QFETCH(int, choice);
        QFETCH(bool, track_on);
        QFETCH(QStringList, clips_on);
        QFETCH(QString, label);
        EditFixture f(muted_track());
        ClipCommandFakeHost host(f);
        // The host's answer to which videos carry sound. The audio clip a1 is not named here and
        // is still expected among the restored ones.
        host.known = {QStringLiteral("v1")};  // u1 is not probed yet
        host.restore_choice = TrackAudioChoice(choice);
        ClipCommandController c(host, host.services);
        // Shared by both branches: called once directly after a cancel, or handed to the round
        // trip.
        const auto check = [&](const ProjectState &s) {
            QCOMPARE(s.tracks.at(QStringLiteral("t")).audio_enabled, track_on);
            QStringList on;
            for (const auto &[id, clip] : s.layers)
                if (clip.audio_enabled) on << id;
            QCOMPARE(on, clips_on);
        };
        // A cancelled switch makes no step, so there would be nothing for a round trip to undo.
        if (label.isEmpty()) {
            c.track_toggle(QStringLiteral("t"), QStringLiteral("audio"));
            check(f.state());
            QVERIFY(f.history->undo_stack().isEmpty());
        } else {
            round_trip(f, [&] { c.track_toggle(QStringLiteral("t"), QStringLiteral("audio")); }, check);
            QCOMPARE(f.history->undo_stack().last()->label, label);
            // The overlapping sounds of a cut stop before the players follow.
            const qsizetype cancel = host.calls.indexOf(QStringLiteral("cancel_cut_audio"));
            QVERIFY(cancel >= 0 && host.calls.indexOf(QStringLiteral("sync"), cancel) > cancel);
        }
        // Undo and redo replay the recorded choice, so the question must have come up just once by
        // now.
        QCOMPARE(host.restore_prompts, 1);
    }

    void audio_switch_asks_only_when_every_clip_is_muted() {
        // One clip with its sound on: no prompt.
        ProjectState state = muted_track();
        // One clip that can be heard is enough: switching the track on then has an effect by
        // itself. The function passed in says which clips are known to carry sound, here the audio
        // clips.
        state.layers.find(QStringLiteral("u1"))->audio_enabled = true;
        QVERIFY(!track_audio_needs_prompt(state, QStringLiteral("t"), [](const LayerState &c) { return c.kind == ClipKind::Audio; }));
        // A locked track switches without asking.
        ProjectState locked = muted_track();
        // Every clip is still muted, so without the lock the question would come. Restoring would
        // change clips on a locked track, so just the track's own switch moves.
        locked.tracks.find(QStringLiteral("t"))->locked = true;
        EditFixture f(locked);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        round_trip(f, [&] { c.track_toggle(QStringLiteral("t"), QStringLiteral("audio")); },
                   [](const ProjectState &s) { QVERIFY(s.tracks.at(QStringLiteral("t")).audio_enabled); });
        QCOMPARE(host.restore_prompts, 0);
        // Switching off never asks.
        round_trip(f, [&] { c.track_toggle(QStringLiteral("t"), QStringLiteral("audio")); },
                   [](const ProjectState &s) { QVERIFY(!s.tracks.at(QStringLiteral("t")).audio_enabled); });
        QCOMPARE(host.restore_prompts, 0);
    }

    void restore_members_are_sorted_by_time() {
        ProjectState state = muted_track();
        // a1 is the first clip in the project's order but now starts at 5000, after v1 at 1000. A
        // list in project order would therefore come out wrong.
        state.layers.find(QStringLiteral("a1"))->start_ms = 5000;
        state.layers.find(QStringLiteral("a1"))->end_ms = 6000;
        // The function passed in leaves out u1, as if its sound were unknown, so that clip must
        // not appear in the answer.
        QCOMPARE(track_audio_restore_members(state, QStringLiteral("t"),
                                             [](const LayerState &c) { return c.layer_id != QStringLiteral("u1"); }),
                 (QStringList{"v1", "a1"}));
    }

    // ---- Menus --------------------------------------------------------------------------------
    void clip_menu_by_kind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("disabled");
        // An entry can be present and still disabled: an audio clip shows the crop entry greyed
        // out, while the entries for picture work are left out altogether.
        QTest::newRow("audio") << int(ClipKind::Audio) << QStringList{"コピー", "削除", "クロップ"}
                               << QStringList{"クロマキー", "インターレース解除", "回転・反転", "4点変形", "写真のズーム・パン（Ken Burns）"}
                               << QStringList{"クロップ", "キャンバスにフィット", "クロップをリセット"};
        QTest::newRow("video") << int(ClipKind::Video)
                               << QStringList{"クロマキー", "インターレース解除", "回転・反転", "4点変形", "クロップ"}
                               << QStringList{"テキストを編集", "写真のズーム・パン（Ken Burns）"}
                               << QStringList{"クロップをリセット"};
        QTest::newRow("text") << int(ClipKind::Text) << QStringList{"テキストを編集", "キャンバスにフィット"}
                              << QStringList{"回転・反転", "クロマキー", "4点変形"}
                              << QStringList{"クロップ", "クロップをリセット"};
        // A still picture has the entry for its motion, and with no motion saved the one that
        // removes it is there but disabled.
        QTest::newRow("image") << int(ClipKind::Image)
                               << QStringList{"写真のズーム・パン（Ken Burns）", "クロマキー", "回転・反転"}
                               << QStringList{"インターレース解除"} << QStringList{"写真モーションを解除"};
        QTest::newRow("colour matte") << int(ClipKind::Color) << QStringList{"カラーマット色を変更", "回転・反転"}
                                      << QStringList{"クロマキー"} << QStringList{"クロップ"};
    }
    void clip_menu_by_kind() {
        QFETCH(int, kind);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, disabled);
        ClipMenuFacts facts;
        facts.kind = ClipKind(kind);
        // The feature is there in each row, so where the four-point entry is absent the reason is
        // the clip's kind and nothing else.
        facts.perspective_available = true;
        const QList<MenuEntry> menu = clip_menu_entries(facts);
        // Searched through the submenus too, so an entry may move between levels without breaking
        // the row.
        for (const QString &text : present) QVERIFY2(find_entry(menu, text), qPrintable(text));
        for (const QString &text : absent) QVERIFY2(!find_entry(menu, text), qPrintable(text));
        for (const QString &text : disabled) {
            const MenuEntry *e = find_entry(menu, text);
            // The entry must exist before its state is read; the test on the pointer comes first
            // for that reason.
            QVERIFY2(e && !e->enabled, qPrintable(text));
        }
        // No doubled or dangling separators.
        const QStringList top = texts(menu);
        QVERIFY(top.first() != QStringLiteral("-"));
        // Starts at 1, since each entry is compared with the one before it. Entries are left out
        // by kind, and a group that vanishes must not leave two separators side by side.
        for (qsizetype i = 1; i < top.size(); ++i) QVERIFY2(!(top[i] == "-" && top[i - 1] == "-"), qPrintable(top.join(',')));
    }

    void clip_menu_special_cases() {
        ClipMenuFacts locked;
        locked.kind = ClipKind::Video;
        locked.locked = true;
        // On a locked track the clip's menu shrinks to the one entry that can help.
        QCOMPARE(texts(clip_menu_entries(locked)), QStringList{QStringLiteral("レイヤーのロックを解除")});
        ClipMenuFacts cropping;
        cropping.kind = ClipKind::Video;
        cropping.in_crop_mode = true;
        // While a crop is open it has to be accepted or cancelled first. Fitting is the one other
        // command offered, and it ends the crop itself.
        QCOMPARE(texts(clip_menu_entries(cropping)),
                 (QStringList{"クロップを確定", "クロップをキャンセル", "-", "キャンバスにフィット"}));
        // Four-point: disabled with saved values and no feature; absent otherwise.
        ClipMenuFacts saved;
        saved.kind = ClipKind::Video;
        // Saved values stay visible as a disabled entry, so the user can see that the clip has
        // them though the feature is not there to edit them.
        saved.perspective_saved = true;
        const QList<MenuEntry> with_saved = clip_menu_entries(saved);
        QVERIFY(find_entry(with_saved, QStringLiteral("4点変形")) && !find_entry(with_saved, QStringLiteral("4点変形"))->enabled);
        ClipMenuFacts plain;
        plain.kind = ClipKind::Video;
        QVERIFY(!find_entry(clip_menu_entries(plain), QStringLiteral("4点変形")));
        // Paste only with copied clips; relink only offline; ticks follow the clip.
        QVERIFY(!find_entry(clip_menu_entries(plain), QStringLiteral("ペースト")));
        // The same facts are filled up step by step, so each entry that was absent before can be
        // laid to the fact that was set.
        plain.clipboard_has_clips = true;
        plain.offline = true;
        plain.deinterlace_mode = QStringLiteral("tff");
        plain.flip_vertical = true;
        plain.has_crop = true;
        const QList<MenuEntry> full = clip_menu_entries(plain);
        QVERIFY(find_entry(full, QStringLiteral("ペースト")));
        QVERIFY(find_entry(full, QStringLiteral("オフライン素材を再リンク…")));
        // The mode "tff" ticks its own entry, and the entry for no deinterlacing loses its tick:
        // one of the group at a time.
        QVERIFY(find_entry(full, QStringLiteral("上フィールド優先"))->checked);
        QVERIFY(!find_entry(full, QStringLiteral("なし"))->checked);
        QVERIFY(find_entry(full, QStringLiteral("上下反転"))->checked);
        QVERIFY(find_entry(full, QStringLiteral("クロップをリセット"))->enabled);
        // Facts without effect categories keep the entry for all of them, but disabled, and the
        // entry for pasting effects is left out.
        QVERIFY(!find_entry(full, QStringLiteral("すべて"))->enabled);  // no effect categories
        QVERIFY(!find_entry(full, QStringLiteral("エフェクトを貼り付け")));
    }

    void track_menu_entries_follow_the_track() {
        // No track under the pointer: adding one is all there is to offer.
        QCOMPARE(texts(track_menu_entries(std::nullopt)), QStringList{QStringLiteral("レイヤーを追加")});
        // Locked, the current target, with 2 muted clips that can be restored and 3 clips in all;
        // the texts below show both numbers in their places.
        const QList<MenuEntry> locked = track_menu_entries(TrackMenuFacts{true, true, 2, 3});
        QCOMPARE(texts(locked), (QStringList{"レイヤーを追加", "-", "ターゲットレイヤーを解除", "レイヤーのロックを解除",
                                             "このレイヤー内の音声をすべてON（2件）", "レイヤーを削除（素材 3件を含む）"}));
        // On a locked track the target, sound and delete entries are disabled. Entry 3, which
        // unlocks the track, must stay usable or the lock could not be undone from here.
        for (qsizetype i : {2, 4, 5}) QVERIFY(!locked[i].enabled);
        QVERIFY(locked[3].enabled);
        const QList<MenuEntry> open = track_menu_entries(TrackMenuFacts{false, false, 0, 0});
        // With no muted clips the sound entry is not there at all, and with no clips the delete
        // entry has no count.
        QCOMPARE(texts(open), (QStringList{"レイヤーを追加", "-", "ターゲットレイヤーに設定", "レイヤーをロック", "レイヤーを削除"}));
    }

    void run_menu_entries_answers_the_chosen_entry() {
        ClipMenuFacts facts;
        facts.kind = ClipKind::Video;
        facts.flip_horizontal = true;
        const QList<MenuEntry> entries = clip_menu_entries(facts);
        // Builds the answer that takes the place of showing the menu, which would wait for a
        // click. It gets the finished QMenu and returns the action a user would have picked, or
        // null.
        const auto choose = [](const QString &text) {
            return [text](QMenu &menu, const QPoint &) -> QAction * {
                // Named as a std::function because it calls itself for the submenus. It captures
                // itself by reference, which holds since it is called and finished inside this
                // function.
                std::function<QAction *(QMenu &)> find = [&](QMenu &m) -> QAction * {
                    for (QAction *a : m.actions()) {
                        // A submenu's own action is searched inside first, so an entry is found at
                        // any depth.
                        if (a->menu())
                            if (QAction *inner = find(*a->menu())) return inner;
                        if (a->text() == text) return a;
                    }
                    return nullptr;
                };
                return find(menu);
            };
        };
        MenuChoice flip = run_menu_entries(nullptr, entries, {}, choose(QStringLiteral("左右反転")));
        QCOMPARE(flip.command, MenuCommand::FlipHorizontal);
        QVERIFY(!flip.checked);  // ticked before: choosing it unticks
        MenuChoice mode = run_menu_entries(nullptr, entries, {}, choose(QStringLiteral("下フィールド優先")));
        QCOMPARE(mode.command, MenuCommand::Deinterlace);
        // The entries of the group share one command, and the argument tells which field order was
        // picked.
        QCOMPARE(mode.argument, QStringLiteral("bff"));
        // A disabled entry, or none, chooses nothing.
        QCOMPARE(run_menu_entries(nullptr, entries, {}, choose(QStringLiteral("クロップをリセット"))).command, MenuCommand::None);
        QCOMPARE(run_menu_entries(nullptr, entries, {}, [](QMenu &, const QPoint &) { return nullptr; }).command, MenuCommand::None);
    }

    void layer_menu_selection_and_actions() {
        ProjectState state = split_project();
        state.selected_layer_ids = {QStringLiteral("v"), QStringLiteral("x")};
        state.selected_layer_id = QStringLiteral("v");
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        ClipCommandController c(host, host.services);
        // Inside the selection: kept, the clip becomes primary.
        c.show_layer_context_menu(QStringLiteral("x"), {});
        QCOMPARE(f.state().selected_layer_ids, (QStringList{"v", "x"}));
        QCOMPARE(f.state().selected_layer_id, std::optional<QString>(QStringLiteral("x")));
        // Outside: selected alone.
        c.show_layer_context_menu(QStringLiteral("a"), {});
        QCOMPARE(f.state().selected_layer_ids, QStringList{QStringLiteral("a")});
        // A locked clip: the unlock entry unlocks its track.
        f.state().tracks.find(QStringLiteral("t0"))->locked = true;
        host.choose = pick(QStringLiteral("レイヤーのロックを解除"));
        c.show_layer_context_menu(QStringLiteral("v"), {});
        // The lock belongs to the track, so the host is called with t0, the track of the clip, and
        // 0 for unlocked.
        QCOMPARE(host.calls.last(), QStringLiteral("lock t0 0"));
        // Taken back by hand, as the fake host notes the unlocking as a call; with the lock left
        // on, the next menu would again offer nothing else.
        f.state().tracks.find(QStringLiteral("t0"))->locked = false;
        // The cropped clip: fitting ends the crop accepted, then fits.
        host.crop = QStringLiteral("v");
        host.choose = pick(QStringLiteral("キャンバスにフィット"));
        // The entry is one of those left in the menu while the clip is being cropped, and choosing
        // it has to settle the crop before the fit is called.
        c.show_layer_context_menu(QStringLiteral("v"), {});
        QCOMPARE(host.crop_ends, QStringList{QStringLiteral("accepted")});
        QCOMPARE(host.calls.last(), QStringLiteral("fit"));
        // Delete from the menu deletes the selection as one step.
        host.choose = pick(QStringLiteral("削除"));
        const qsizetype steps = f.history->undo_stack().size();
        // x is not in the selection any more, so the click selects it alone and the deletion takes
        // x and no other clip.
        c.show_layer_context_menu(QStringLiteral("x"), {});
        QCOMPARE(f.history->undo_stack().size(), steps + 1);
        QVERIFY(!f.state().layers.contains(QStringLiteral("x")));
        // Other rooms' entries go to the host with their argument.
        host.choose = pick(QStringLiteral("上フィールド優先"));
        c.show_layer_context_menu(QStringLiteral("v"), {});
        // The controller does not carry out this command itself. It passes on the clip, the
        // command's number and the argument, here the field order.
        QCOMPARE(host.calls.last(), QStringLiteral("command v %1 tff").arg(int(MenuCommand::Deinterlace)));
    }

    void track_menu_restores_muted_sound_after_asking() {
        EditFixture f(muted_track());
        // The track itself is on and just its clips are silent; the menu entry is about the clips.
        f.state().tracks.find(QStringLiteral("t"))->audio_enabled = true;
        ClipCommandFakeHost host(f);
        host.known = {QStringLiteral("v1")};
        ClipCommandController c(host, host.services);
        // The text has to match the menu letter for letter, the count included: a1 as an audio
        // clip and v1 as a known video make two, u1 is not counted.
        host.choose = pick(QStringLiteral("このレイヤー内の音声をすべてON（2件）"));
        // Declined first: the question must stop the change before anything is recorded.
        host.answer = false;
        c.show_track_context_menu(QStringLiteral("t"), {});
        QVERIFY(f.history->undo_stack().isEmpty());
        host.answer = true;
        round_trip(f, [&] { c.show_track_context_menu(QStringLiteral("t"), {}); }, [](const ProjectState &s) {
            QVERIFY(s.layers.at(QStringLiteral("a1")).audio_enabled);
            QVERIFY(s.layers.at(QStringLiteral("v1")).audio_enabled);
            QVERIFY(!s.layers.at(QStringLiteral("u1")).audio_enabled);
        });
        QCOMPARE(f.history->undo_stack().last()->label, TRACK_AUDIO_RESTORE_LABEL);
        // The count in the message is that of the clips really switched on, the same two as in the
        // menu entry.
        QCOMPARE(host.statuses.last(), QStringLiteral("レイヤー「L1」の音声と波形を2件復帰しました。|3500"));
        // The delete entry of the track menu deletes the track with its clips.
        host.choose = pick(QStringLiteral("レイヤーを削除（素材 3件を含む）"));
        round_trip(f, [&] { c.show_track_context_menu(QStringLiteral("t"), {}); },
                   [](const ProjectState &s) { QVERIFY(s.tracks.isEmpty() && s.layers.isEmpty()); });
    }
};

// With the widgets module in use this creates a QApplication, which the QMenu objects built in the
// menu test need.
QTEST_MAIN(TestClipCommands)
#include "tst_clip_commands.moc"
