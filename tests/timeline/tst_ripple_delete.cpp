// Ripple delete: the clip cases against a removed interval (source points,
// keyframes, fades, kinds), the source check that refuses before anything
// changes, markers, playhead and export queue following the removal, and
// the gap ripple through the controller on a host whose project and history
// are the real editing core: applied, undone and redone with the invariant
// check after each.  Also the waveform look-up the preview's audio sync uses.
#include "clip_command_fakes.h"
#include "editing_fixtures.h"
#include "timeline/ripple_controller.h"
#include "timeline/ripple_delete.h"
#include "timeline/timeline_waveform.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Each clip gets a path of its own under a folder that is not meant to exist, so a test can tell
// sources apart by path without supplying a media file.
QString ripple_source(const char *name) {
    return QStringLiteral("/nonexistent/velmora-test/%1.mp4").arg(QLatin1String(name));
}

// Right parts get "r1", "r2", ... in the order they are made.
std::function<QString()> ripple_ids() {
    // The counter sits behind a shared_ptr because std::function copies its callable: all copies
    // of one returned function go on counting together instead of starting again at r1. A new call
    // to ripple_ids() starts a new count, so each test can expect r1 for its first right part.
    auto next = std::make_shared<int>(0);
    return [next] { return QStringLiteral("r%1").arg(++*next); };
}

// A video clip "c" on "t0" at the given times with source 10000 onwards
// (as long as the clip at rate 1, or `source_span` when given), a text
// clip "x" on "t1" at 0..1000 that every interval below leaves alone.
ProjectState ripple_project(std::int64_t a, std::int64_t b, double rate = 1.0, std::int64_t source_span = -1) {
    // The negative default of source_span means "derive it from the times and the rate"; 0 would
    // count as a given span.
    ProjectState state;
    velmora::testing::add_track(state, velmora::testing::make_track(QStringLiteral("t0"), 0));
    velmora::testing::add_track(state, velmora::testing::make_track(QStringLiteral("t1"), 1));
    LayerState c = velmora::testing::make_clip(QStringLiteral("c"), ClipKind::Video, QStringLiteral("t0"), 0, a, b, ripple_source("c"));
    c.playback_rate = rate;
    c.source_in_ms = 10000;
    // For 3500..8000 at rate 2 the derived span is 4500 * 2 = 9000, so the source runs
    // 10000..19000. Passing a shorter span instead is how the source check tests make a cut run
    // out of material.
    c.source_out_ms = 10000 + (source_span >= 0 ? source_span : std::int64_t(double(b - a) * rate));
    // 60000 lies well past the out points used in these tests, so the limit that a cut meets is
    // source_out_ms and not the length of the media.
    c.source_duration_ms = 60000;
    velmora::testing::add_clip(state, c);
    velmora::testing::add_clip(state, velmora::testing::make_clip(QStringLiteral("x"), ClipKind::Text, QStringLiteral("t1"), 1, 0, 1000));
    // Must come after both clips are in, because the gap tests hold their interval to the project
    // duration: with c at 6000..8000 that is 8000.
    recalculate_project_duration(state);
    return state;
}

// Turns the key times into one list, so a single comparison checks the number of keyframes, their
// order and their times together.
QStringList ripple_times(const QList<KeyframeState> &keyframes) {
    QStringList out;
    for (const KeyframeState &k : keyframes) out << QString::number(k.time_ms);
    return out;
}

// Puts timeline and source range into one string, so a failure shows all four numbers at once. A
// text clip without source times reads "src 0-0".
QString ripple_span(const LayerState &clip) {
    return QStringLiteral("%1-%2 src %3-%4")
        .arg(clip.start_ms)
        .arg(clip.end_ms)
        .arg(clip.source_in_ms)
        .arg(clip.source_out_ms);
}

// The job starts out as 完了 on purpose for the comparison later: the queue test expects 待機 after
// the ripple, which a job left as it was made would not show.
ExportQueueItem ripple_job(const char *id, std::int64_t start, std::int64_t end) {
    ExportQueueItem item;
    item.queue_id = QString::fromLatin1(id);
    item.start_ms = start;
    item.end_ms = end;
    item.filename = QStringLiteral("%1.mp4").arg(QLatin1String(id));
    item.status = QStringLiteral("完了");
    return item;
}

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The slots share no members: each one builds its own project, so they can be run
// alone or in another order. The early ones call the ripple functions directly on a ProjectState,
// the later ones go through RippleController with a fake host, and the last ones check waveform
// levels.
class TestRippleDelete : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- The clip cases, removing [4000, 6000) ---------------------------------
    void clip_cases_data() {
        // A column's type must match both the values streamed into it and the QFETCH that reads
        // it. That is why the rows spell out qint64(...): a bare int literal would be stopped at
        // run time as a type mismatch.
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("left");   // "" when deleted
        QTest::addColumn<QString>("right");  // "" when not cut in two
        QTest::newRow("before: ends at the interval's start") << qint64(1000) << qint64(4000) << 1.0
                                                              << "1000-4000 src 10000-13000" << "";
        // The interval is half open, so a clip starting at 6000 loses nothing. It moves 2000
        // earlier as a whole and keeps its source range.
        QTest::newRow("after: starts at the interval's end") << qint64(6000) << qint64(9000) << 1.0
                                                             << "4000-7000 src 10000-13000" << "";
        QTest::newRow("inside") << qint64(4200) << qint64(5800) << 1.0 << "" << "";
        QTest::newRow("exactly the interval") << qint64(4000) << qint64(6000) << 1.0 << "" << "";
        // The left part keeps 1000 ms, source 10000..11000. The right part begins at old time
        // 6000, which is 3000 into the clip, hence source 13000; it is placed at 4000, where the
        // interval began.
        QTest::newRow("spanning") << qint64(3000) << qint64(8000) << 1.0 << "3000-4000 src 10000-11000"
                                  << "4000-6000 src 13000-15000";
        // Source offsets are timeline offsets times the rate: the left part takes 500 * 2 = 1000
        // of source, and the right part starts at 10000 + (6000 - 3500) * 2 = 15000. Mapping
        // without the rate would give 12500.
        QTest::newRow("spanning at rate 2, 500 ms after the clip's start")
            << qint64(3500) << qint64(8000) << 2.0 << "3500-4000 src 10000-11000" << "4000-6000 src 15000-19000";
        QTest::newRow("tail in the interval") << qint64(3000) << qint64(5000) << 1.0 << "3000-4000 src 10000-11000"
                                              << "";
        // Nothing of the clip lies past 6000, so it is shortened only. An added part here would be
        // a clip of zero length.
        QTest::newRow("tail ending at the interval's end") << qint64(3000) << qint64(6000) << 1.0
                                                           << "3000-4000 src 10000-11000" << "";
        // The first 1000 ms of the clip (5000..6000) are removed, so its source in point moves to
        // 11000. What remains starts at 4000 and ends at 9000 - 2000 = 7000.
        QTest::newRow("head in the interval") << qint64(5000) << qint64(9000) << 1.0 << "4000-7000 src 11000-14000"
                                              << "";
        // Here the clip loses the full 2000 ms from its head, so the in point moves to 12000. The
        // clip keeps its start and its id, since no left part remains.
        QTest::newRow("head starting at the interval's start") << qint64(4000) << qint64(9000) << 1.0
                                                               << "4000-7000 src 12000-15000" << "";
    }
    void clip_cases() {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(double, rate);
        QFETCH(QString, left);
        QFETCH(QString, right);
        ProjectState state = ripple_project(a, b, rate);
        // Both clips are selected with x as the primary. The rows either delete, trim, cut or move
        // c, and the same selection is expected after each of them.
        state.selected_layer_ids = {QStringLiteral("c"), QStringLiteral("x")};
        state.selected_layer_id = QStringLiteral("x");
        const RippleResult result = ripple_remove_intervals(state, {{4000, 6000}}, ripple_ids());
        QVERIFY(result.removed);
        verify_invariants(state);
        QCOMPARE(result.removed_ms, qint64(2000));
        // find gives a null pointer for a missing clip, which is turned into an empty string to
        // match the "" of the data row. A null QString and an empty one compare equal, so the two
        // forms may be mixed.
        const LayerState *clip = state.layers.find(QStringLiteral("c"));
        QCOMPARE(clip ? ripple_span(*clip) : QString(), left);
        // Trimming or cutting must not list c as removed: its id lives on in the left part, or in
        // the remaining tail when the head was cut.
        QCOMPARE(result.clips.removed_ids, left.isEmpty() ? QStringList{"c"} : QStringList{});
        const LayerState *part = state.layers.find(QStringLiteral("r1"));
        QCOMPARE(part ? ripple_span(*part) : QString(), right);
        if (part) {
            QCOMPARE(result.clips.added_ids, QStringList{"r1"});
            // The map leads from the new id to the clip it was cut from. The controller test sees
            // the same pair reach the host as "waveform m>r1".
            QCOMPARE(result.clips.right_to_left.value(QStringLiteral("r1")), QStringLiteral("c"));
            QCOMPARE(part->track_id, QStringLiteral("t0"));
            QCOMPARE(state.layers.keys().last(), QStringLiteral("r1"));  // appended after the other clips
        }
        // The untouched clip before the interval; the primary survived and
        // stays selected alone (no other clip is picked for the user).
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("x"))), QStringLiteral("0-1000 src 0-0"));
        // The expected value is wrapped in std::optional because QCOMPARE wants the same type on
        // both sides.
        QCOMPARE(state.selected_layer_id, std::optional<QString>(QStringLiteral("x")));
        QCOMPARE(state.selected_layer_ids, QStringList{QStringLiteral("x")});
    }

    // At rate 2, a 1000 ms interval starting 500 ms into the clip: the left
    // part's source ends at in + 1000, the right part's starts at in + 3000.
    void rate_two_cut_maps_into_the_source() {
        ProjectState state = ripple_project(2000, 6000, 2.0);
        QVERIFY(ripple_remove_intervals(state, {{2500, 3500}}, ripple_ids()).removed);
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("c"))), QStringLiteral("2000-2500 src 10000-11000"));
        // The source was 10000..18000. The right part lasts 6000 - 3500 = 2500 ms on the timeline
        // and 18000 - 13000 = 5000 in the source, so it still plays at rate 2.
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("r1"))), QStringLiteral("2500-5000 src 13000-18000"));
    }

    // A cut falling on or beyond a source point refuses the whole ripple
    // before anything changes.
    void source_check_refuses_data() {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("span");  // the clip's source length
        QTest::addColumn<bool>("allowed");
        // At rate 2 the right part would start at source 10000 + 3000 * 2 = 16000, but a span of
        // 5000 ends the source at 15000.
        QTest::newRow("spanning, right part past the source out") << qint64(3000) << qint64(8000) << 2.0 << qint64(5000)
                                                                  << false;
        // The right part would run from 13000 to 13000. An empty source range is refused as well,
        // not just a reversed one.
        QTest::newRow("spanning, right part exactly at the out point") << qint64(3000) << qint64(8000) << 1.0
                                                                       << qint64(3000) << false;
        // This row differs from the one above by a single source ms: 13000..13001 is enough for
        // the right part to exist, so the ripple is allowed.
        QTest::newRow("spanning, one source ms left") << qint64(3000) << qint64(8000) << 1.0 << qint64(3001) << true;
        // A clip that only loses its head is tested too: its in point would move to 11000, which
        // is also its out point.
        QTest::newRow("head, new in at the out point") << qint64(5000) << qint64(9000) << 1.0 << qint64(1000) << false;
        // The left part lasts 10 ms on the timeline, which is 0.1 ms of source and rounds to
        // nothing. The right part would be fine, starting near 10020 of 10400, so the refusal
        // comes from the left part alone.
        QTest::newRow("spanning at rate 0.01: left part without source")
            << qint64(3990) << qint64(8000) << 0.01 << qint64(400) << false;
    }
    void source_check_refuses() {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(double, rate);
        QFETCH(qint64, span);
        QFETCH(bool, allowed);
        ProjectState state = ripple_project(a, b, rate, span);
        // The check that only answers and the call that removes must agree on each row; callers
        // could otherwise be promised a ripple that is then refused.
        QCOMPARE(can_ripple_remove_intervals(state, {{4000, 6000}}), allowed);
        // The whole editable state is captured as JSON, so any change made before the refusal
        // shows up, whichever field it touches.
        const Json before = editable_snapshot(state).to_json();
        RippleClipChanges changes;
        QCOMPARE(ripple_remove_interval(state, 4000, 6000, false, changes, ripple_ids()), allowed);
        if (!allowed) {
            QVERIFY(editable_snapshot(state).to_json() == before);
            QVERIFY(changes.added_ids.isEmpty() && changes.removed_ids.isEmpty());
        }
    }

    // Two intervals are tested in the removal's order: the later one first,
    // then the earlier one against the clips it already cut.
    void source_check_walks_the_intervals_latest_first() {
        // Source 10000..16000 for 0..6000.  Removing [4000, 5000) first cuts
        // the clip at source 14000 and 15000; removing [1000, 2000) then cuts
        // the left part that is left, at 11000 and 12000.
        ProjectState state = ripple_project(0, 6000, 1.0, 6000);
        // Taking the later interval first keeps the earlier one's times valid. In the other order,
        // removing 1000..2000 would shift the material at 4000..5000 to 3000..4000, and the second
        // cut would hit the wrong place.
        QVERIFY(can_ripple_remove_intervals(state, {{1000, 2000}, {4000, 5000}}));
        const RippleResult result = ripple_remove_intervals(state, {{1000, 2000}, {4000, 5000}}, ripple_ids());
        QVERIFY(result.removed);
        // The merged list is reported in ascending order and in the original times, although the
        // removal works from the back.
        QCOMPARE(result.merged, (RippleIntervals{{1000, 2000}, {4000, 5000}}));
        QCOMPARE(result.removed_ms, qint64(2000));
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("c"))), QStringLiteral("0-1000 src 10000-11000"));
        // r1: the later cut's right part, moved by the earlier removal; r2:
        // the earlier cut's right part, which ends where r1 starts.
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("r1"))), QStringLiteral("3000-4000 src 15000-16000"));
        // After the first removal c was 0..4000 with source 10000..14000. Cutting out 1000..2000
        // leaves 2000..4000 on the right, source 12000..14000, which then moves to 1000..3000.
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("r2"))), QStringLiteral("1000-3000 src 12000-14000"));
        QCOMPARE(result.clips.right_to_left.value(QStringLiteral("r2")), QStringLiteral("c"));
        verify_invariants(state);
        // Intervals within 5 ms of each other are one.
        QCOMPARE(merge_ripple_intervals({{4000, 5000}, {1000, 2000}, {2005, 3000}, {7000, 7000}, {-50, 10}}),
                 (RippleIntervals{{0, 10}, {1000, 3000}, {4000, 5000}}));
        // With just an empty interval there is nothing to remove, and the answer is false rather
        // than a ripple of 0 ms.
        QVERIFY(!can_ripple_remove_intervals(state, {{3000, 3000}}));
    }

    void keyframes_fades_and_kinds_follow_the_parts() {
        ProjectState state = ripple_project(3000, 8000);
        LayerState &c = *state.layers.find(QStringLiteral("c"));
        // Cutting a Base clip must not give a second one: the left part stays Base and the right
        // part is expected as a plain Video clip.
        c.kind = ClipKind::Base;
        c.timeline_role = QStringLiteral("sequence");
        // One key for each position against the interval 4000..6000: well before, on its start,
        // inside, on its end and after. The key at 5000 disappears, 6000 lands on 4000 and 7500 on
        // 5500. Both parts therefore have a key at 4000, one as its end and one as its start.
        for (const std::int64_t t : {3000, 4000, 5000, 6000, 7500}) {
            KeyframeState k;
            k.time_ms = t;
            c.keyframes.append(k);
        }
        // One key falls on each side of the interval: 3500 stays with the left part, and 6500 goes
        // to the right part as 4500.
        c.audio_keyframes = {AudioKeyframeState{3500, 0.5}, AudioKeyframeState{6500, 0.25}};
        // 300 ms fits into both parts, which are 1000 and 2000 ms long. The values checked below
        // are thus changed by the cut itself and not by fitting a fade to a short part.
        c.fade_in_ms = 300;
        c.fade_out_ms = 300;
        c.visual_fade_in_ms = 300;
        c.visual_fade_out_ms = 300;
        // A clip after the interval with keyframes that move with it.
        LayerState after = velmora::testing::make_clip(QStringLiteral("y"), ClipKind::Text, QStringLiteral("t1"), 1, 6500, 9000);
        KeyframeState k;
        k.time_ms = 7000;
        after.keyframes.append(k);
        velmora::testing::add_clip(state, after);
        QVERIFY(ripple_remove_intervals(state, {{4000, 6000}}, ripple_ids()).removed);
        const LayerState &left = state.layers.at(QStringLiteral("c"));
        const LayerState &right = state.layers.at(QStringLiteral("r1"));
        QCOMPARE(left.kind, ClipKind::Base);
        QCOMPARE(right.kind, ClipKind::Video);
        QCOMPARE(ripple_times(left.keyframes), (QStringList{"3000", "4000"}));
        QCOMPARE(ripple_times(right.keyframes), (QStringList{"4000", "5500"}));
        // The sizes are compared first because a failed QCOMPARE leaves the test, so first() below
        // is not reached on an empty list.
        QCOMPARE(left.audio_keyframes.size(), 1);
        QCOMPARE(right.audio_keyframes.size(), 1);
        QCOMPARE(right.audio_keyframes.first().time_ms, qint64(4500));
        // The cut is a hard edge: the fade-in stays on the left part, the
        // fade-out on the right, and neither part fades at the cut.
        QCOMPARE(left.fade_in_ms, qint64(300));
        QCOMPARE(left.visual_fade_in_ms, qint64(300));
        QCOMPARE(left.fade_out_ms, qint64(0));
        QCOMPARE(left.visual_fade_out_ms, qint64(0));
        QCOMPARE(right.fade_in_ms, qint64(0));
        QCOMPARE(right.visual_fade_in_ms, qint64(0));
        QCOMPARE(right.fade_out_ms, qint64(300));
        QCOMPARE(right.visual_fade_out_ms, qint64(300));
        // The clip y sits on another track than the one that was cut. Its key and both its ends
        // move by the same 2000 ms, so the key stays 500 ms into the clip.
        QCOMPARE(ripple_times(state.layers.at(QStringLiteral("y")).keyframes), QStringList{"5000"});
        QCOMPARE(ripple_span(state.layers.at(QStringLiteral("y"))), QStringLiteral("4500-7000 src 0-0"));
        verify_invariants(state);
    }

    // Cutting at 4000 leaves a left part of 300 ms under a fade-in of 500. The fade must shrink to
    // fit without being lost.
    void fades_longer_than_a_part_are_fitted() {
        ProjectState state = ripple_project(3700, 8000);
        LayerState &c = *state.layers.find(QStringLiteral("c"));
        c.fade_in_ms = 500;
        c.fade_out_ms = 300;
        c.visual_fade_in_ms = 500;
        c.visual_fade_out_ms = 300;
        QVERIFY(ripple_remove_intervals(state, {{4000, 6000}}, ripple_ids()).removed);
        const LayerState &left = state.layers.at(QStringLiteral("c"));  // 300 ms long
        // Only the range is checked, not an exact length: the fade has to survive and may not be
        // longer than the part. The message prints the value found, which a plain QVERIFY would
        // hide.
        QVERIFY2(left.fade_in_ms > 0 && left.fade_in_ms <= 300, qPrintable(QString::number(left.fade_in_ms)));
        QVERIFY2(left.visual_fade_in_ms > 0 && left.visual_fade_in_ms <= 300, qPrintable(QString::number(left.visual_fade_in_ms)));
        QCOMPARE(left.fade_out_ms, qint64(0));
        // The right part is 2000 ms long, so its fade-out fits and must come through unchanged.
        QCOMPARE(state.layers.at(QStringLiteral("r1")).fade_out_ms, qint64(300));
        QCOMPARE(state.layers.at(QStringLiteral("r1")).fade_in_ms, qint64(0));
        verify_invariants(state);
    }

    // ---- Times, markers, playhead and the export queue ---------------------------
    void time_after_removal_data() {
        // The input is a double because fractional times occur as well, while the result is a
        // whole number of ms.
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("inside lands on the start") << 5000.0 << qint64(4000);
        QTest::newRow("at the end") << 6000.0 << qint64(4000);
        QTest::newRow("at the start stays") << 4000.0 << qint64(4000);
        QTest::newRow("after") << 7000.0 << qint64(5000);
        QTest::newRow("before") << 100.0 << qint64(100);
        // Both intervals lie before this time, so both lengths come off: 12000 - 1000 - 2000 =
        // 9000.
        QTest::newRow("after both intervals") << 12000.0 << qint64(9000);
        // The time first falls back to the start of its own interval, 10000, and then moves by the
        // 2000 ms removed before that: 8000.
        QTest::newRow("inside the second lands on its shifted start") << 10500.0 << qint64(8000);
        // 6500.5 - 2000 = 4500.5, exactly halfway. Rounding half to even gives 4500, where
        // rounding half up would give 4501.
        QTest::newRow("half rounds to even") << 6500.5 << qint64(4500);
        QTest::newRow("negative is 0") << -20.0 << qint64(0);
    }
    void time_after_removal() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        // The intervals are passed with the later one first, and the expected values are in terms
        // of the original timeline.
        QCOMPARE(time_after_removed_intervals(value, {{10000, 11000}, {4000, 6000}}), expected);
    }

    void markers_playhead_floor_and_queue_follow() {
        ProjectState state = ripple_project(0, 1000);
        // The clip is moved to 8000..9000, behind the interval, with its source range left alone.
        // The removal then only shifts it, and what the test sees concerns the markers, playhead,
        // floor and queue.
        state.layers.find(QStringLiteral("c"))->end_ms = 9000;
        state.layers.find(QStringLiteral("c"))->start_ms = 8000;
        state.timeline_markers = {Marker{QStringLiteral("00000000a1"), 4000, QStringLiteral("a"), DEFAULT_MARKER_COLOR},
                                  Marker{QStringLiteral("00000000a2"), 5000, QStringLiteral("b"), DEFAULT_MARKER_COLOR},
                                  Marker{QStringLiteral("00000000a3"), 6000, QStringLiteral("c"), DEFAULT_MARKER_COLOR},
                                  Marker{QStringLiteral("00000000a4"), 7000, QStringLiteral("d"), DEFAULT_MARKER_COLOR}};
        // One job for each position against 4000..6000. Only "inside" loses its whole range and is
        // dropped; "across" shrinks by the full 2000, "tail" and "head" lose the part inside, and
        // "later" just moves.
        state.export_queue = {ripple_job("inside", 4500, 5500), ripple_job("before", 1000, 2000),
                              ripple_job("across", 3000, 8000), ripple_job("tail", 3000, 5000),
                              ripple_job("head", 5000, 7000), ripple_job("later", 6500, 7500)};
        // The keep ranges mirror the queue, so they are brought in line before the ripple; the
        // checks at the end expect them to match the queue again.
        sync_keep_ranges_from_queue(state);
        // The floor of 12000 lies above the last clip's end at 9000, so it decides the duration.
        // If the ripple shortened the clips but not the floor, the sequence would stay 12000 long.
        state.sequence_duration_floor_ms = 12000;
        recalculate_project_duration(state);
        state.project_position_ms = 4500;
        const RippleResult result = ripple_remove_intervals(state, {{4000, 6000}}, ripple_ids());
        QVERIFY(result.removed);
        // Four markers, but the one at 4000 is already on the interval's start and does not move,
        // so it is not counted. Those at 5000 and 6000 land on 4000 and the one at 7000 on 5000;
        // markers that meet at one time are all kept.
        QCOMPARE(result.markers_moved, 3);
        QStringList marker_times;
        for (const Marker &m : state.timeline_markers) marker_times << QString::number(m.time_ms);
        QCOMPARE(marker_times, (QStringList{"4000", "4000", "4000", "5000"}));
        QCOMPARE(state.project_position_ms, qint64(4000));
        QCOMPARE(state.sequence_duration_floor_ms, qint64(10000));
        QCOMPARE(state.project_duration_ms, qint64(10000));
        QStringList jobs;
        for (const ExportQueueItem &item : state.export_queue)
            jobs << QStringLiteral("%1 %2-%3 %4").arg(item.queue_id).arg(item.start_ms).arg(item.end_ms).arg(item.status);
        // Each remaining job now reads 待機, including "before", whose times did not change.
        QCOMPARE(jobs, (QStringList{"before 1000-2000 待機", "across 3000-6000 待機", "tail 3000-4000 待機",
                                    "head 4000-5000 待機", "later 4500-5500 待機"}));
        QCOMPARE(state.keep_ranges.size(), std::size_t(5));
        // The ranges follow the order of the queue, so index 1 belongs to "across" now that
        // "inside" is gone.
        QCOMPARE(state.keep_ranges[1], (std::pair<std::int64_t, std::int64_t>{3000, 6000}));
        verify_invariants(state);
    }

    void playhead_follows_data() {
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("before") << qint64(3000) << qint64(3000);
        QTest::newRow("at the start") << qint64(4000) << qint64(4000);
        QTest::newRow("inside") << qint64(4500) << qint64(4000);
        QTest::newRow("at the end") << qint64(6000) << qint64(4000);
        QTest::newRow("after") << qint64(7000) << qint64(5000);
    }
    void playhead_follows() {
        QFETCH(qint64, playhead);
        QFETCH(qint64, expected);
        // Neither clip overlaps 4000..6000, so no cut has to pass the source check and the call
        // succeeds in each row.
        ProjectState state = ripple_project(7000, 9000);
        state.project_position_ms = playhead;
        RippleClipChanges changes;
        QVERIFY(ripple_remove_interval(state, 4000, 6000, false, changes, ripple_ids()));
        QCOMPARE(state.project_position_ms, expected);
    }

    // ---- The gap's tests before anything changes ---------------------------------
    void gap_plan_data() {
        QTest::addColumn<QString>("locked_track");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        // The enum travels as an int and is cast back to one for the comparison.
        QTest::addColumn<int>("check");
        QTest::addColumn<qint64>("held_end");
        // Clip "c" on t0 at 6000..8000, "x" on t1 at 0..1000; duration 8000.
        QTest::newRow("a gap") << "" << qint64(2000) << qint64(6000) << int(GapRippleCheck::Ready) << qint64(6000);
        // A lock matters only when the ripple would touch the locked track. The clip x on t1 ends
        // at 1000, before the gap, and would not move.
        QTest::newRow("locked clip ending before the gap") << "t1" << qint64(2000) << qint64(6000)
                                                           << int(GapRippleCheck::Ready) << qint64(6000);
        // Ending exactly where the gap starts counts as before it, in keeping with the half-open
        // interval.
        QTest::newRow("locked clip ending exactly at the gap's start") << "t1" << qint64(1000) << qint64(6000)
                                                                       << int(GapRippleCheck::Ready) << qint64(6000);
        // The clip c starts at 6000, where the gap ends, and would have to move. Its locked track
        // therefore stops the ripple for all tracks.
        QTest::newRow("locked clip after the gap") << "t0" << qint64(2000) << qint64(6000)
                                                   << int(GapRippleCheck::Locked) << qint64(6000);
        // The lock is reported ahead of the missing gap, so a user with both problems hears about
        // the lock first.
        QTest::newRow("locked wins over an empty gap") << "t0" << qint64(3000) << qint64(3000)
                                                       << int(GapRippleCheck::Locked) << qint64(3000);
        QTest::newRow("empty gap") << "" << qint64(3000) << qint64(3000) << int(GapRippleCheck::NoGap) << qint64(3000);
        // An end before the start is raised to the start, giving 3000..3000, and so counts as
        // empty.
        QTest::newRow("reversed gap") << "" << qint64(3000) << qint64(2000) << int(GapRippleCheck::NoGap) << qint64(3000);
        QTest::newRow("past the duration is held to it") << "" << qint64(7000) << qint64(20000)
                                                         << int(GapRippleCheck::Ready) << qint64(8000);
        // The end is held to the duration of 8000, which is also the start, so nothing remains to
        // remove.
        QTest::newRow("starting at the duration") << "" << qint64(8000) << qint64(9000) << int(GapRippleCheck::NoGap)
                                                  << qint64(8000);
    }
    void gap_plan() {
        QFETCH(QString, locked_track);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(int, check);
        QFETCH(qint64, held_end);
        ProjectState state = ripple_project(6000, 8000);
        if (!locked_track.isEmpty()) state.tracks.find(locked_track)->locked = true;
        const GapRipplePlan plan = plan_gap_ripple(state, start, end);
        QCOMPARE(int(plan.check), check);
        // Only the end is compared, since that is the side the plan is expected to adjust in these
        // rows.
        QCOMPARE(plan.interval.second, held_end);
    }

    // ---- Through the controller ---------------------------------------------------
    // A 2 s gap between two clips on t0 while a clip on t1 runs across it:
    // the t1 clip is cut in two, everything after the gap moves 2 s earlier,
    // all as one undo step.
    void gap_ripple_is_one_undoable_step() {
        ProjectState state;
        velmora::testing::add_track(state, velmora::testing::make_track(QStringLiteral("t0"), 0));
        velmora::testing::add_track(state, velmora::testing::make_track(QStringLiteral("t1"), 1));
        velmora::testing::add_clip(state, velmora::testing::make_clip(QStringLiteral("a"), ClipKind::Video, QStringLiteral("t0"), 0, 0, 3000, ripple_source("a")));
        velmora::testing::add_clip(state, velmora::testing::make_clip(QStringLiteral("b"), ClipKind::Video, QStringLiteral("t0"), 0, 5000, 8000, ripple_source("b")));
        LayerState across = velmora::testing::make_clip(QStringLiteral("m"), ClipKind::Audio, QStringLiteral("t1"), 1, 1000, 7000, ripple_source("m"));
        velmora::testing::add_clip(state, across);
        state.timeline_markers = {Marker{QStringLiteral("00000000a1"), 4000, QStringLiteral("m"), DEFAULT_MARKER_COLOR}};
        // The job runs across the gap, so it must shrink to 2000..6000 and stay in the queue,
        // which the host later sees as one job left.
        state.export_queue = {ripple_job("q", 2000, 8000)};
        sync_keep_ranges_from_queue(state);
        recalculate_project_duration(state);
        state.project_position_ms = 6000;
        // The project is complete before the fixture takes it, so the history starts empty and the
        // ripple becomes the first step in it.
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        // The host is given the same playhead as the project, 6000, so that the shift to 4000 can
        // be checked on the host as well.
        host.position = 6000;
        host.is_playing = true;
        // The fraction is deliberate: 5200.4 - 2000 is expected back as the whole number 3200.
        host.view_start = 5200.4;
        host.scroll = 300;
        host.scroll_maximum = 120;  // the rows got shorter
        RippleController c(host, host.services);
        // Replaces the controller's own id source with a counted one, so that the right part can
        // be looked up as r1 in the checks below.
        c.make_layer_id = ripple_ids();
        round_trip(f, [&] { c.on_request(RippleDeleteRequest{RippleDeleteMode::Gap, 3000, 5000}); },
                   [](const ProjectState &s) {
                       QCOMPARE(ripple_span(s.layers.at(QStringLiteral("a"))), QStringLiteral("0-3000 src 0-3000"));
                       QCOMPARE(ripple_span(s.layers.at(QStringLiteral("b"))), QStringLiteral("3000-6000 src 0-3000"));
                       // The clip m had source 0..6000 for 1000..7000. The gap takes 2000..4000
                       // out of that: m keeps 0..2000, and r1 has 4000..6000 and starts at 3000,
                       // right where m ends.
                       QCOMPARE(ripple_span(s.layers.at(QStringLiteral("m"))), QStringLiteral("1000-3000 src 0-2000"));
                       QCOMPARE(ripple_span(s.layers.at(QStringLiteral("r1"))), QStringLiteral("3000-5000 src 4000-6000"));
                       // The marker at 4000 was inside the gap and falls on the gap's start.
                       QCOMPARE(s.timeline_markers.front().time_ms, qint64(3000));
                       QCOMPARE(s.export_queue.first().end_ms, qint64(6000));
                       QCOMPARE(s.project_duration_ms, qint64(6000));
                   });
        QCOMPARE(f.history->undo_stack().last()->label, RIPPLE_GAP_LABEL);
        QCOMPARE(host.pauses, 1);
        QCOMPARE(host.position, qint64(4000));
        QCOMPARE(host.view_start, std::optional<double>(3200));
        // The old scroll value of 300 is beyond the new maximum, so it is held to 120.
        QCOMPARE(host.scroll, 120);
        QVERIFY(host.calls.contains(QStringLiteral("waveform m>r1")));
        QVERIFY(host.calls.contains(QStringLiteral("export 1")));
        QCOMPARE(host.statuses.last(), QStringLiteral("リップル削除：2000 を全レイヤーから詰めました／マーカー 1件を追従。|5000"));
        QVERIFY(host.log_lines.contains(QStringLiteral("ripple-markers-shifted count=1 removed_ms=2000")));
        // The trailing space in the filter shows that the line goes on after the counts; the rest
        // is left open. Requiring exactly one match also catches a step logged twice.
        QVERIFY2(host.log_lines.filter(QStringLiteral("history-ripple-delete-structural removed=0 added=1 shifted=2 "))
                         .size() == 1,
                 qPrintable(host.log_lines.join('\n')));
        QCOMPARE(host.services.metric_lines().filter(QStringLiteral("ripple-delete-total")),
                 QStringList{"ripple-delete-total removed=0 added=1 shifted=2 markers=1"});
        QVERIFY(host.infos.isEmpty());
    }

    // A blank offered on one track that a clip of another track runs
    // across: the ripple would cut that clip, so it asks first, and No
    // leaves the project as it was.  A blank no clip overlaps closes
    // without a question.
    void a_ripple_that_cuts_a_clip_asks_first() {
        // The clip c runs 1000..5000, so the gap 2000..3000 lies wholly inside it and closing it
        // would cut c in two.
        EditFixture f(ripple_project(1000, 5000));
        ClipCommandFakeHost host(f);
        RippleController c(host, host.services);
        c.make_layer_id = ripple_ids();
        const Json before = f.capture();
        host.answer = false;
        c.ripple_delete_gap(2000, 3000);
        QCOMPARE(host.questions, QStringList{RIPPLE_BOX_TITLE + QStringLiteral(
                                                 "|空白 1000 を全レイヤーから詰めると、ほかのレイヤーのクリップ 1件が"
                                                 "短くなるか、分割または削除されます。\nよろしいですか？")});
        // Both checks are needed: the project must be unchanged, and no empty step may be left for
        // the user to undo.
        QVERIFY(f.capture() == before);
        QVERIFY(f.history->undo_stack().isEmpty());

        // Here x ends at 1000 and c starts at 2000, so both only touch the gap. Touching is not
        // overlapping, and no question is due.
        EditFixture g(ripple_project(2000, 5000));
        ClipCommandFakeHost clear(g);
        RippleController d(clear, clear.services);
        d.make_layer_id = ripple_ids();
        // Kept at No on purpose: if a question were asked after all, the ripple would not happen
        // and the check of c's new place would fail too.
        clear.answer = false;
        d.ripple_delete_gap(1000, 2000);
        QVERIFY(clear.questions.isEmpty());
        QCOMPARE(ripple_span(g.state().layers.at(QStringLiteral("c"))), QStringLiteral("1000-4000 src 10000-13000"));
        QCOMPARE(g.history->undo_stack().size(), 1);
    }

    void clips_cut_by_a_removal_data() {
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("spanning") << qint64(3000) << qint64(7000) << QStringList{"c"};
        QTest::newRow("tail inside") << qint64(3000) << qint64(5000) << QStringList{"c"};
        QTest::newRow("head inside") << qint64(5000) << qint64(7000) << QStringList{"c"};
        // A clip that would vanish altogether counts as cut just like one that is shortened or
        // split, so the user is told about it.
        QTest::newRow("inside") << qint64(4200) << qint64(5800) << QStringList{"c"};
        QTest::newRow("ends at the start") << qint64(3000) << qint64(4000) << QStringList{};
        QTest::newRow("starts at the end") << qint64(6000) << qint64(7000) << QStringList{};
    }
    void clips_cut_by_a_removal() {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(QStringList, cut);
        QCOMPARE(clips_cut_by_removal(ripple_project(a, b), {4000, 6000}), cut);  // x (0..1000) lies before
    }

    // The gap a track without clips offers is the whole sequence: every
    // clip goes, every queue job drops, every marker lands on 0 and the
    // sequence ends at 0, as one undo step.
    void whole_sequence_gap_empties_the_project() {
        ProjectState state = velmora::testing::small_project();
        // A marker near the end of the sequence, to show that late markers too come back to 0 and
        // do not stay beyond the new end.
        state.timeline_markers.push_back(Marker{QStringLiteral("00000000a2"), 5500, QStringLiteral("late"), DEFAULT_MARKER_COLOR});
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        RippleController c(host, host.services);
        // No id source is set here: with the whole sequence removed, no clip has a right part that
        // would need one. The gap's end is read from the fixture, so it follows whatever duration
        // the project has.
        round_trip(f, [&] { c.ripple_delete_gap(0, f.state().project_duration_ms); }, [](const ProjectState &s) {
            QVERIFY(s.layers.isEmpty());
            QVERIFY(s.export_queue.isEmpty());
            QVERIFY(s.keep_ranges.empty());
            // The loop alone would pass with no markers at all; the count of 2 in the status line
            // below covers that.
            for (const Marker &m : s.timeline_markers) QCOMPARE(m.time_ms, qint64(0));
            QCOMPARE(s.project_duration_ms, qint64(0));
            QCOMPARE(s.selected_layer_id, std::nullopt);
        });
        QVERIFY(host.calls.contains(QStringLiteral("export 0")));
        QCOMPARE(host.statuses.last(), QStringLiteral("リップル削除：6000 を全レイヤーから詰めました／マーカー 2件を追従。|5000"));
    }

    // A trailing blank after the last clip shortens the sequence and moves
    // no clip.
    void trailing_blank_shortens_the_sequence() {
        ProjectState state = velmora::testing::small_project();
        // The floor reaches 3000 ms past the last clip's end at 6000, which makes the trailing
        // blank. The duration has to be recalculated before the fixture takes the state.
        state.sequence_duration_floor_ms = 9000;
        recalculate_project_duration(state);
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        RippleController c(host, host.services);
        // A copy, not a reference: the state in the fixture changes during the round trip, and the
        // clips are compared with how they were.
        const ProjectState before = f.state();
        round_trip(f, [&] { c.ripple_delete_gap(6000, 9000); }, [&](const ProjectState &s) {
            QCOMPARE(s.project_duration_ms, qint64(6000));
            for (const auto &[id, clip] : s.layers) QCOMPARE(ripple_span(clip), ripple_span(before.layers.at(id)));
        });
        // No marker moved, so the part of the message about markers is left out.
        QCOMPARE(host.statuses.last(), QStringLiteral("リップル削除：3000 を全レイヤーから詰めました。|5000"));
    }

    void refusals_change_nothing_data() {
        QTest::addColumn<QString>("case_name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("info");
        QTest::newRow("locked clip after the gap")
            << "locked" << RIPPLE_LOCKED_MESSAGE + QStringLiteral("|5000") << QString();
        QTest::newRow("empty gap") << "empty" << QString() << RIPPLE_BOX_TITLE + u'|' + RIPPLE_NO_GAP_TEXT;
        // Running out of source is reported with the same text as a missing gap; no separate
        // message exists for it in this test.
        QTest::newRow("cut past a source out point")
            << "source" << QString() << RIPPLE_BOX_TITLE + u'|' + RIPPLE_NO_GAP_TEXT;
    }
    void refusals_change_nothing() {
        QFETCH(QString, case_name);
        QFETCH(QString, status);
        QFETCH(QString, info);
        ProjectState state = ripple_project(3000, 8000);
        // The key at 7000 lies after the interval and would move to 5000, so a ripple that was
        // refused halfway would show here.
        state.layers.find(QStringLiteral("c"))->audio_keyframes = {AudioKeyframeState{7000, 0.5}};
        if (case_name == u"locked") state.tracks.find(QStringLiteral("t0"))->locked = true;
        // Removing 4000..6000 would start the right part at source 13000, past this shortened out
        // point of 12500.
        if (case_name == u"source") state.layers.find(QStringLiteral("c"))->source_out_ms = 12500;
        state.project_position_ms = 7000;
        EditFixture f(state);
        ClipCommandFakeHost host(f);
        host.position = 7000;
        // View, scroll and playhead are set to values that a ripple would change: the view start
        // would go to 4000 and the playhead to 5000.
        host.view_start = 6000;
        host.scroll = 40;
        RippleController c(host, host.services);
        const Json before = f.capture();
        if (case_name == u"empty") c.ripple_delete_gap(5000, 5000);
        else c.ripple_delete_gap(4000, 6000);
        QVERIFY2(f.capture() == before, "a refused ripple changed the project");
        verify_invariants(f.state());
        QVERIFY(f.history->undo_stack().isEmpty());
        // The whole lists are compared, so a refusal speaks once and in one way only: a status for
        // the lock, an info box for the other two.
        QCOMPARE(host.statuses, status.isEmpty() ? QStringList{} : QStringList{status});
        QCOMPARE(host.infos, info.isEmpty() ? QStringList{} : QStringList{info});
        // What the user sees stays where it was.
        QCOMPARE(host.position, qint64(7000));
        QCOMPARE(host.view_start, std::optional<double>(6000));
        QCOMPARE(host.scroll, 40);
    }

    void switched_off_clip_ripple_only_says_so() {
        EditFixture f;
        ClipCommandFakeHost host(f);
        RippleController c(host, host.services);
        const Json before = f.capture();
        c.on_request(RippleDeleteRequest{RippleDeleteMode::Selection, 0, 1000});
        c.ripple_delete_selected();
        // Three calls are made, the last with the host blocked, and exactly two statuses are
        // expected in all.
        host.blocked = true;
        c.ripple_delete_selected();
        QCOMPARE(host.statuses, (QStringList{RIPPLE_SELECTION_PAUSED_MESSAGE + QStringLiteral("|5000"),
                                             RIPPLE_CLIPS_PAUSED_MESSAGE + QStringLiteral("|6000")}));
        QVERIFY(f.capture() == before);
        QVERIFY(f.history->undo_stack().isEmpty());
    }

    // ---- Waveform look-up -----------------------------------------------------
    void waveform_peak_at_data() {
        QTest::addColumn<qint64>("at");
        QTest::addColumn<int>("points_per_second");
        QTest::addColumn<int>("expected");  // -1: none
        // Clip 1000..2000, source from 500, peaks 0..99 at 40 points a second.
        QTest::newRow("at the start: the source in point") << qint64(1000) << 40 << 20;
        // At 1500 the clip is 500 ms in, at source 500 + 500 = 1000. At 40 points a second that is
        // index 40.
        QTest::newRow("inside") << qint64(1500) << 40 << 40;
        // Source 1499 gives 59.96, which is cut down to 59 and not rounded up to the next point.
        QTest::newRow("last ms") << qint64(1999) << 40 << 59;
        QTest::newRow("at the end: none") << qint64(2000) << 40 << -1;
        QTest::newRow("before the clip") << qint64(999) << 40 << -1;
        QTest::newRow("no point rate") << qint64(1500) << 0 << -1;
        // At 100 points a second, source 1000 asks for index 100, one past the last peak at 99.
        // The answer is none, not the last level.
        QTest::newRow("beyond the peaks") << qint64(1500) << 100 << -1;
    }
    void waveform_peak_at() {
        QFETCH(qint64, at);
        QFETCH(int, points_per_second);
        QFETCH(int, expected);
        LayerState clip = velmora::testing::make_clip(QStringLiteral("a"), ClipKind::Audio, QStringLiteral("t0"), 0, 1000, 2000, ripple_source("w"));
        clip.source_in_ms = 500;
        clip.source_out_ms = 1500;
        WaveformPeaks peaks;
        // Each peak holds its own index as its level, so the expected level in a row is also the
        // index that was read.
        for (int i = 0; i < 100; ++i) peaks.peaks.append(char(i));
        peaks.points_per_second = points_per_second;
        const std::optional<int> level = timeline::waveform_peak_at(clip, peaks, at);
        QCOMPARE(level.value_or(-1), expected);
        // Levels above 127 come back as themselves, not as negative bytes.
        peaks.peaks.fill(char(250));
        if (expected >= 0) QCOMPARE(timeline::waveform_peak_at(clip, peaks, at).value_or(-1), 250);
        // The time lies inside the clip, so only the empty peaks can be the reason for getting
        // none.
        QVERIFY(!timeline::waveform_peak_at(clip, WaveformPeaks{}, 1500));
    }
};

// Supplies main() with the application object. The moc output has to be included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestRippleDelete)
#include "tst_ripple_delete.moc"
