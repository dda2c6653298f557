// Drag arithmetic: source headroom, group trim bounds and edge snapping.
#include "timeline/clip_drag.h"

#include <QtTest>

#include <limits>

using namespace velmora::timeline;

namespace {

// Whether the clip counts as sourced depends on the duration alone, so the default of 0 gives an
// unsourced clip even when in and out points are passed.
DragGroupRecord record(std::int64_t start, std::int64_t end, std::int64_t duration = 0, std::int64_t in = 0,
                       std::int64_t out = 0, double rate = 1.0) {
    DragGroupRecord r;
    r.orig_start = start;
    r.orig_end = end;
    r.source_duration_ms = duration;
    r.source_in_ms = in;
    r.source_out_ms = out;
    r.playback_rate = rate;
    r.has_source = duration != 0;
    return r;
}

}  // namespace

class TestClipDrag : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected value is the source time divided by the rate, rounded down, with the rate held
    // to 0.25..4. Zero, NaN and infinity are replaced by 1 before that limit applies.
    void headroom_data() {
        QTest::addColumn<std::int64_t>("source");
        QTest::addColumn<double>("rate");
        QTest::addColumn<std::int64_t>("expected");
        QTest::newRow("rate 2") << std::int64_t(1000) << 2.0 << std::int64_t(500);
        QTest::newRow("rate clamped to 4") << std::int64_t(1000) << 10.0 << std::int64_t(250);
        QTest::newRow("zero rate is 1") << std::int64_t(1000) << 0.0 << std::int64_t(1000);
        // NaN needs its own rule because it fails every comparison, so a plain clamp would let it
        // through to the integer conversion.
        QTest::newRow("nan rate is 1") << std::int64_t(999) << std::nan("") << std::int64_t(999);
        // 1001 / 2 is 500.5. Rounding up would promise timeline that the source cannot fill.
        QTest::newRow("floor") << std::int64_t(1001) << 2.0 << std::int64_t(500);
        QTest::newRow("negative source") << std::int64_t(-50) << 1.0 << std::int64_t(0);
        QTest::newRow("rate 0.5") << std::int64_t(1000) << 0.5 << std::int64_t(2000);
        QTest::newRow("rate clamped to 0.25") << std::int64_t(1000) << 0.1 << std::int64_t(4000);
        QTest::newRow("999 at rate 4 rounds down") << std::int64_t(999) << 4.0 << std::int64_t(249);
        // Infinity is treated as no usable rate, not as a very large one. Clamping it to 4 would
        // give 250.
        QTest::newRow("infinite rate is 1") << std::int64_t(1000) << std::numeric_limits<double>::infinity()
                                            << std::int64_t(1000);
        // Unlike 0, a negative rate does go through the clamp: 100 / 0.25 = 400.
        QTest::newRow("negative rate clamps to 0.25") << std::int64_t(100) << -2.0 << std::int64_t(400);
    }
    void headroom() {
        QFETCH(std::int64_t, source);
        QFETCH(double, rate);
        QFETCH(std::int64_t, expected);
        QCOMPARE(source_headroom_timeline_ms(source, rate), expected);
    }

    void group_bounds_follow_tightest_clip() {
        // The group range is the overlap of the clips' own ranges. At the end edge the unsourced
        // clip could grow by 10000 - 1002 = 8998, but the sourced one has only (20000 - 6000) / 2
        // = 7000 left, so 7000 wins. That clip would then end at 15000, so the sequence end does
        // not hold sourced clips.
        const std::vector<DragGroupRecord> group = {record(1000, 1002), record(3000, 8000, 20000, 1000, 6000, 2.0)};
        // A 2 ms clip lets the start go at most 1 ms later; the sourced clip
        // at most 500 ms earlier.
        QCOMPARE(trim_delta_bounds(group, QStringLiteral("start"), 10000), (std::pair<std::int64_t, std::int64_t>(-500, 1)));
        // End: the 2 ms clip stops at 1 ms shorter; the unsourced one at the sequence end.
        QCOMPARE(trim_delta_bounds(group, QStringLiteral("end"), 10000), (std::pair<std::int64_t, std::int64_t>(-1, 7000)));
    }

    void start_trim_of_clip_used_from_its_first_ms_cannot_go_earlier() {
        // There are 4000 ms of free timeline before this clip, but its in point of 0 leaves no
        // earlier source, so the source decides.
        const std::vector<DragGroupRecord> group = {record(4000, 6000, 9000, 0, 2000)};
        QCOMPARE(trim_delta_bounds(group, QStringLiteral("start"), 10000).first, std::int64_t(0));
        // Without a source only the timeline start bounds it.
        QCOMPARE(trim_delta_bounds({record(4000, 6000)}, QStringLiteral("start"), 10000).first, std::int64_t(-4000));
    }

    void provisional_in_point_uses_the_headroom_rate_rule() {
        // A rate of 0 counts as 1, as in the headroom that bounds the drag.
        const DragGroupRecord r = record(1000, 2000, 8000, 500, 1500, 0.0);
        // The start moves 400 ms later, so 500 + 400 * 1 = 900. Multiplying by the raw rate of 0
        // would leave it at 500.
        QCOMPARE(provisional_source_in_ms(r, 1400), std::int64_t(900));
    }

    void snapping_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<std::int64_t>("start");
        QTest::addColumn<std::int64_t>("end");
        QTest::addColumn<std::int64_t>("expected_start");
        QTest::addColumn<std::int64_t>("expected_end");
        QTest::addColumn<std::int64_t>("guide");  // -1: none
        // Candidates 0, 1000, 5000; threshold 50.
        QTest::newRow("move snaps the nearer edge") << "move" << std::int64_t(1030) << std::int64_t(4990)
                                                    << std::int64_t(1040) << std::int64_t(5000) << std::int64_t(5000);
        QTest::newRow("move out of reach") << "move" << std::int64_t(1100) << std::int64_t(2100)
                                           << std::int64_t(1100) << std::int64_t(2100) << std::int64_t(-1);
        QTest::newRow("start snaps") << "start" << std::int64_t(960) << std::int64_t(2000)
                                     << std::int64_t(1000) << std::int64_t(2000) << std::int64_t(1000);
        // 1000 is only 10 ms away, but snapping there would leave a clip of zero length, so the
        // snap is dropped along with its guide.
        QTest::newRow("start never past end") << "start" << std::int64_t(990) << std::int64_t(1000)
                                              << std::int64_t(990) << std::int64_t(1000) << std::int64_t(-1);
        QTest::newRow("end snaps") << "end" << std::int64_t(0) << std::int64_t(4960)
                                   << std::int64_t(0) << std::int64_t(5000) << std::int64_t(5000);
        QTest::newRow("equal distance takes lower") << "end" << std::int64_t(0) << std::int64_t(3000)
                                                    << std::int64_t(0) << std::int64_t(3000) << std::int64_t(-1);
    }
    void snapping() {
        QFETCH(QString, mode);
        QFETCH(std::int64_t, start);
        QFETCH(std::int64_t, end);
        QFETCH(std::int64_t, expected_start);
        QFETCH(std::int64_t, expected_end);
        QFETCH(std::int64_t, guide);
        const ClipSnap snap = snap_clip_edges({0, 1000, 5000}, 50, mode, start, end);
        QCOMPARE(snap.start, expected_start);
        QCOMPARE(snap.end, expected_end);
        // The -1 can stand for no guide because every candidate here is zero or more.
        QCOMPARE(snap.guide_ms.value_or(-1), guide);
    }

    void provisional_in_point_with_unknown_length_is_unbounded() {
        DragGroupRecord r = record(1000, 2000, 0, 500, 0, 2.0);
        // With a duration of 0 there is no upper limit: 500 + 400 * 2 = 1300.
        QCOMPARE(provisional_source_in_ms(r, 1400), std::int64_t(1300));
        // Only the duration changes here, has_source stays false, and the limit still applies. The
        // in point stops at 899, one before the end, so at least 1 ms of source remains.
        r.source_duration_ms = 900;
        QCOMPARE(provisional_source_in_ms(r, 1400), std::int64_t(899));
        // 500 - 1000 * 2 would be -1500, which is held to 0.
        QCOMPARE(provisional_source_in_ms(r, 0), std::int64_t(0));
    }
};

QTEST_GUILESS_MAIN(TestClipDrag)
#include "tst_clip_drag.moc"
