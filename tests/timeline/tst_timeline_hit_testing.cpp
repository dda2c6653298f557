// Clip part and fade handle tie-breaks, header buttons, range handles,
// pointer snapping and gaps.
#include "timeline/timeline_hit_testing.h"
#include "timeline_fixtures.h"

#include <QTest>

using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// One pixel per millisecond from x 0.
double x_of(std::int64_t ms) { return double(ms); }

}  // namespace

// Checks the functions that turn a pointer position on the timeline into a clip part, fade handle,
// header button, range handle, snapped time or gap. Table-driven tests come in pairs: Qt Test runs
// the slot ending in _data first, then calls the slot of the same name once per row, and QFETCH
// reads the columns by name and type, so both must change together. The other tests build their
// clips and tracks inline. No state is shared between tests; each builds its own input and
// compares the returned value. Positions are in the same units as times, so distances can be read
// straight from the numbers.
class TestTimelineHitTesting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clip_hit_tie_breaks_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QString>("mode");
        // a 0..100, b 50..200 (on top), c 204..300.
        QTest::newRow("overlap picks the top clip") << 70.0 << QStringList{} << QString() << "b" << "move";
        QTest::newRow("topmost before edges") << 98.0 << QStringList{} << QString() << "b" << "move";
        // At 98 the pointer is inside b but 2 px from the end of a at 100. Selecting a is what
        // lets its covered edge win over the body of b, compared with the row above.
        QTest::newRow("selected edge under top clip") << 98.0 << QStringList{"a"} << QString() << "a" << "end";
        // 202 is 2 px from both the end of b at 200 and the start of c at 204, so distance cannot
        // decide.
        QTest::newRow("between ends of two selected: end wins") << 202.0 << QStringList{"b", "c"} << QString() << "b" << "end";
        // Same tie as the row above, but naming c as primary turns the result from an end into a
        // start.
        QTest::newRow("primary edge first") << 202.0 << QStringList{"b", "c"} << "c" << "c" << "start";
        // 201 is 1 px from the end of b and 3 px from the start of c.
        QTest::newRow("nearest selected edge") << 201.0 << QStringList{"b", "c"} << QString() << "b" << "end";
        // 55 is 5 px from the start of b at 50, yet well inside a, whose selection makes the press
        // a move.
        QTest::newRow("selected body beats topmost edge") << 55.0 << QStringList{"a"} << QString() << "a" << "move";
        QTest::newRow("outside tolerance") << 320.0 << QStringList{} << QString() << "" << "";
    }
    void clip_hit_tie_breaks() {
        QFETCH(double, x);
        QFETCH(QStringList, selected);
        QFETCH(QString, primary);
        QFETCH(QString, clip);
        QFETCH(QString, mode);
        // The fixture helper is written with its full namespace because the fetched QString named
        // clip hides it in this scope. The row order puts b after a, which places b on top where
        // they overlap.
        const std::vector<ClipPtr> row{velmora::timeline::testing::clip("a", 0, 100), velmora::timeline::testing::clip("b", 50, 200), velmora::timeline::testing::clip("c", 204, 300)};
        const QSet<QString> selection(selected.begin(), selected.end());
        // The table cannot hold an optional, so an empty primary stands for no primary clip.
        const auto hit = pick_clip_hit(row, x, x_of, selection,
                                       primary.isEmpty() ? std::nullopt : std::optional<QString>(primary));
        if (clip.isEmpty()) {
            QVERIFY(!hit);
            return;
        }
        QVERIFY(hit);
        QCOMPARE(hit->clip->layer_id, clip);
        QCOMPARE(clip_hit_mode_name(hit->mode), mode);
    }

    // Both clips span 0..100, so the choice rests on the hit values and on the selection. The
    // primary clip wins at distance 8 against 1; with no selection or primary, the closer hit,
    // which also has the lower rank, wins.
    void fade_handle_prefers_primary() {
        const ClipPtr primary = clip("p", 0, 100);
        const ClipPtr other = clip("o", 0, 100);
        const std::vector<FadeHandleHit> hits{{other, FadeEdge::In, false, 1.0, 0}, {primary, FadeEdge::Out, false, 8.0, 1}};
        auto best = pick_fade_handle(hits, {"p"}, QStringLiteral("p"));
        QVERIFY(best);
        QCOMPARE(best->clip->layer_id, QStringLiteral("p"));
        best = pick_fade_handle(hits, {}, std::nullopt);
        QCOMPARE(best->clip->layer_id, QStringLiteral("o"));
        // Equal distance and rank: the first found (visual "in") wins.
        const std::vector<FadeHandleHit> tie{{other, FadeEdge::In, false, 3.0, 0}, {other, FadeEdge::Out, true, 3.0, 0}};
        best = pick_fade_handle(tie, {}, std::nullopt);
        QVERIFY(best->edge == FadeEdge::In && !best->audio);
    }

    // The rows pin both ends of the button band. In an 86 px row y 29 and 49 hit while 28.9 and
    // 49.5 miss; in a 48 px row the band moves up, with 25 and 45 hitting and 24 missing.
    void header_buttons_data() {
        QTest::addColumn<int>("row_height");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("command");
        QTest::newRow("86 px top") << 86 << 10.0 << 29.0 << false << "video";
        QTest::newRow("86 px bottom") << 86 << 10.0 << 49.0 << false << "video";
        QTest::newRow("86 px below") << 86 << 10.0 << 49.5 << false << "";
        QTest::newRow("86 px above") << 86 << 10.0 << 28.9 << false << "";
        QTest::newRow("48 px top") << 48 << 10.0 << 25.0 << false << "video";
        QTest::newRow("48 px bottom") << 48 << 10.0 << 45.0 << false << "video";
        QTest::newRow("48 px above") << 48 << 10.0 << 24.0 << false << "";
        QTest::newRow("x 28 is video") << 86 << 28.0 << 30.0 << false << "video";
        QTest::newRow("x 30 is a gap") << 86 << 30.0 << 30.0 << false << "";
        QTest::newRow("audio") << 86 << 32.0 << 30.0 << false << "audio";
        QTest::newRow("lock on locked") << 86 << 82.0 << 30.0 << true << "lock";
        QTest::newRow("target") << 86 << 86.0 << 30.0 << false << "target";
        // The lock button still answers on a locked track, but the target button does not.
        QTest::newRow("no target when locked") << 86 << 100.0 << 30.0 << true << "";
    }
    void header_buttons() {
        QFETCH(int, row_height);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, locked);
        QFETCH(QString, command);
        TimelineTrack t;
        t.locked = locked;
        const auto got = header_action_for(t, x, y, row_height);
        // No action becomes an empty string, matching the rows whose expected command is empty.
        QCOMPARE(got.value_or(QString()), command);
    }

    void header_buttons_follow_capabilities() {
        TimelineTrack t;
        t.has_visual = false;
        t.has_audio = false;
        // x 10 and y 30 would hit the video button in the table above, so the missing capability
        // is what removes it.
        QVERIFY(!header_action_for(t, 10.0, 30.0, 86));
        QVERIFY(!header_action_for(t, 40.0, 30.0, 86));
    }

    void range_handles() {
        const std::vector<std::pair<std::int64_t, std::int64_t>> ranges{{100, 200}, {206, 400}};
        // 203 lies 3 from the end of the first range at 200 and 3 from the start of the second at
        // 206.
        const auto handle = find_range_handle(ranges, 203.0, {0.0, 1000.0}, [](double ms) { return ms; });
        QVERIFY(handle);
        QCOMPARE(handle->first, 0);  // equal distance: the earlier range
        QCOMPARE(handle->second, QStringLiteral("end"));
        QVERIFY(!find_range_handle(ranges, 100.0, {150.0, 1000.0}, [](double ms) { return ms; }));  // start not visible
        // 110 is visible but 10 away from the nearest handle, which is too far.
        QVERIFY(!find_range_handle(ranges, 110.0, {0.0, 1000.0}, [](double ms) { return ms; }));
    }

    void snapping_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("modifiers");  // 1 alt, 2 ctrl, 4 shift
        QTest::addColumn<bool>("snap_on");
        QTest::addColumn<qint64>("expected");
        QTest::addColumn<bool>("guide");
        // Thresholds 60 ms (normal) and 140 ms (precision); edges 0, 1000, 1100, 5000; playhead 3000.
        QTest::newRow("within 60 snaps") << 1045.0 << 0 << true << qint64(1000) << true;
        // 1050 is exactly 50 from both 1000 and 1100.
        QTest::newRow("tie goes earlier") << 1050.0 << 0 << true << qint64(1000) << true;
        // 930 is 70 short of 1000: outside 60, inside 140. The next two rows reach the same edge
        // with a modifier.
        QTest::newRow("70 away only with precision") << 930.0 << 0 << true << qint64(930) << false;
        QTest::newRow("ctrl widens") << 930.0 << 2 << true << qint64(1000) << true;
        QTest::newRow("shift widens") << 930.0 << 4 << true << qint64(1000) << true;
        // 1 | 2 | 4 sets all three modifiers; alt keeps 1001 although 1000 is 1 ms away.
        QTest::newRow("alt wins over everything") << 1001.0 << (1 | 2 | 4) << true << qint64(1001) << false;
        QTest::newRow("off does not snap") << 1010.0 << 0 << false << qint64(1010) << false;
        QTest::newRow("shift snaps even when off") << 1010.0 << 4 << false << qint64(1000) << true;
        // The playhead at 3000 is 30 away, within the normal threshold, so its absence in normal
        // mode is not a matter of distance.
        QTest::newRow("playhead only in precision") << 3030.0 << 0 << true << qint64(3030) << false;
        QTest::newRow("playhead with shift") << 3030.0 << 4 << true << qint64(3000) << true;
        // Alt turns snapping off, yet the time is still limited to 5000, and no guide is reported
        // for that limit.
        QTest::newRow("clamped to the duration") << 9000.0 << 1 << true << qint64(5000) << false;
    }
    void snapping() {
        QFETCH(double, value);
        QFETCH(int, modifiers);
        QFETCH(bool, snap_on);
        QFETCH(qint64, expected);
        QFETCH(bool, guide);
        const std::vector<TrackPtr> tracks{track("t1", {clip("a", 1000, 1100)})};
        SnapContext context;
        context.duration_ms = 5000;
        context.position_ms = 3000;
        context.snap_enabled = snap_on;
        context.threshold_ms = 60;
        context.precision_threshold_ms = 140;
        // Unpacks the bits in the order alt, ctrl, shift; 4 gives false, false, true.
        const SnapModifiers m{bool(modifiers & 1), bool(modifiers & 2), bool(modifiers & 4)};
        const SnapResult r = snap_pointer_time(value, m, context, tracks);
        QCOMPARE(r.time_ms, expected);
        QCOMPARE(r.guide_ms.has_value(), guide);
    }

    void precision_snap_leaves_out_excluded_clip() {
        const std::vector<TrackPtr> tracks{track("t1", {clip("a", 1000, 1100), clip("b", 1180, 1300)})};
        SnapContext context{5000, 4000, true, 60, 140};
        // The end of a at 1100 is only 10 away but excluded, so the start of b at 1180, 90 away
        // and inside 140, is taken.
        QCOMPARE(snap_pointer_time(1090, {false, false, true}, context, tracks, {"a"}).time_ms, std::int64_t(1180));
        // In normal mode nothing is excluded.
        QCOMPARE(snap_pointer_time(1090, {}, context, tracks, {"a"}).time_ms, std::int64_t(1100));
    }

    // Excluding a removes 100, while 300 and 400 come from b on the locked track. The timeline
    // ends 0 and 1000 are candidates too. The list comparison also requires ascending order
    // without duplicates.
    void edge_candidates_include_locked_tracks() {
        auto locked = track("t2", {clip("b", 300, 400)});
        locked->locked = true;
        const std::vector<TrackPtr> tracks{track("t1", {clip("a", 100, 300)}), locked};
        const auto got = clip_edge_candidates(tracks, 1000, {"a"});
        QCOMPARE(QList<std::int64_t>(got.begin(), got.end()), (QList<std::int64_t>{0, 300, 400, 1000}));
    }

    void gaps_data() {
        QTest::addColumn<qint64>("b_start");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("left");
        QTest::addColumn<qint64>("right");
        // a ends at 1000 and b starts at 1003, so the 3 ms between them does not count as a gap.
        // Here -1 means that no gap is expected.
        QTest::newRow("within 5 ms merges") << qint64(1003) << 1001.0 << 0 << qint64(-1) << qint64(-1);
        QTest::newRow("gap between") << qint64(1500) << 1200.0 << 0 << qint64(1000) << qint64(1500);
        QTest::newRow("on a clip start") << qint64(1500) << 0.0 << 0 << qint64(-1) << qint64(-1);
        QTest::newRow("after the last clip") << qint64(1500) << 3000.0 << 0 << qint64(2000) << qint64(5000);
        QTest::newRow("empty row") << qint64(1500) << 100.0 << 1 << qint64(0) << qint64(5000);
        // Row -1 looks at all tracks together: the first alone would leave 1000..1500 free, but c
        // starts at 1200 on the second and cuts it short.
        QTest::newRow("all rows") << qint64(1500) << 1100.0 << -1 << qint64(1000) << qint64(1200);
    }
    void gaps() {
        QFETCH(qint64, b_start);
        QFETCH(double, value);
        QFETCH(int, row);
        QFETCH(qint64, left);
        QFETCH(qint64, right);
        const std::vector<TrackPtr> tracks{track("t1", {clip("a", 0, 1000), clip("b", b_start, 2000)}),
                                           track("t2", {clip("c", 1200, 1300)})};
        // Row 1 needs an empty second track, while row -1 needs c on it, so the call below picks
        // between two track lists.
        const std::vector<TrackPtr> one_empty{tracks[0], track("t2")};
        const auto gap = gap_interval_at(row == 1 ? one_empty : tracks, value, row, 5000);
        if (left < 0) {
            QVERIFY(!gap);
        } else {
            QVERIFY(gap);
            QCOMPARE(*gap, std::make_pair(std::int64_t(left), std::int64_t(right)));
        }
    }
};

// Supplies main(), which runs the private slots. The moc include has to follow because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestTimelineHitTesting)
#include "tst_timeline_hit_testing.moc"
