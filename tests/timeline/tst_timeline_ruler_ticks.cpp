// The ruler's tick series: the major interval is the smallest series value
// at least 112 px wide (15 s and 30 s, never 20 s or 50 s; 5 h at most), the
// minor a fifth or a half, and the frame ruler appears only from 4.5 px per
// frame, with majors and minors counted from frame 0.
#include "timeline/timeline_ruler_ticks.h"

#include <QtTest>

using namespace velmora::timeline;

class TestTimelineRulerTicks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void major_and_minor_intervals_data() {
        QTest::addColumn<double>("span_ms");
        QTest::addColumn<double>("width_px");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::newRow("60 s in 1000 px") << 60000.0 << 1000.0 << qint64(10000) << qint64(2000);
        QTest::newRow("10 s in 1000 px") << 10000.0 << 1000.0 << qint64(2000) << qint64(400);
        // 11.2 s and 22.4 s of raw interval: the clock steps, not 20 s / 50 s.
        QTest::newRow("15 s step") << 100000.0 << 1000.0 << qint64(15000) << qint64(3000);
        QTest::newRow("30 s step") << 200000.0 << 1000.0 << qint64(30000) << qint64(6000);
        QTest::newRow("exactly on a series value") << 5000.0 << 112.0 << qint64(5000) << qint64(1000);
        QTest::newRow("100 h in 500 px, largest") << 360000000.0 << 500.0 << qint64(18000000) << qint64(3600000);
        QTest::newRow("tiny span gives 1 ms") << 1.0 << 1000.0 << qint64(1) << qint64(1);
        QTest::newRow("2 ms major halves") << 15.0 << 1000.0 << qint64(2) << qint64(1);
        QTest::newRow("zero width counts as 1 px") << 1000.0 << 0.0 << qint64(120000) << qint64(24000);
    }
    void major_and_minor_intervals() {
        QFETCH(double, span_ms);
        QFETCH(double, width_px);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QCOMPARE(nice_timeline_tick_ms(span_ms, width_px), major);
        QCOMPARE(minor_timeline_tick_ms(major), minor);
    }

    void target_is_at_least_48_px() {
        // A smaller target than 48 px is raised: 1 s over 1000 px at 48 px
        // wants 48 ms, so 50 ms.
        QCOMPARE(nice_timeline_tick_ms(1000.0, 1000.0, 10.0), 50);
        QCOMPARE(nice_timeline_tick_ms(1000.0, 1000.0, 200.0), 200);
    }

    void frame_steps_data() {
        QTest::addColumn<double>("raw");
        QTest::addColumn<qint64>("step");
        QTest::newRow("below 1") << 0.2 << qint64(1);
        QTest::newRow("1.2") << 1.2 << qint64(2);
        QTest::newRow("3.35") << 3.35 << qint64(5);
        QTest::newRow("exactly 5") << 5.0 << qint64(5);
        QTest::newRow("5.5 needs 10") << 5.5 << qint64(10);
        QTest::newRow("11") << 11.0 << qint64(20);
        QTest::newRow("24.8") << 24.8 << qint64(50);
        QTest::newRow("not a number") << std::nan("") << qint64(1);
    }
    void frame_steps() {
        QFETCH(double, raw);
        QFETCH(qint64, step);
        QCOMPARE(nice_frame_step(raw), step);
    }

    void frame_ruler_threshold_and_steps_data() {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("present");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        // 29.97 fps: 33.4 px per frame.
        QTest::newRow("1 s in 1000 px") << 0.0 << 1000.0 << 1000.0 << true << qint64(5) << qint64(1);
        // 3.3 px per frame: below 4.5.
        QTest::newRow("10 s in 1000 px") << 0.0 << 10000.0 << 1000.0 << false << qint64(0) << qint64(0);
        // 4.5006 px per frame: still drawn; 4.4999 is not.
        QTest::newRow("just at 4.5 px") << 0.0 << 7414.0 << 1000.0 << true << qint64(50) << qint64(10);
        QTest::newRow("just below 4.5 px") << 0.0 << 7415.0 << 1000.0 << false << qint64(0) << qint64(0);
        // 116.8 px per frame: every frame is a major.
        QTest::newRow("112 px or more per frame") << 0.0 << 100.0 << 350.0 << true << qint64(1) << qint64(1);
        // 16.7 px per frame: major 10, minor a fifth.
        QTest::newRow("major 10, minor 2") << 0.0 << 2000.0 << 1000.0 << true << qint64(10) << qint64(2);
        // 66.7 px per frame: major 2, minor a half.
        QTest::newRow("major 2, minor 1") << 0.0 << 500.0 << 1000.0 << true << qint64(2) << qint64(1);
    }
    void frame_ruler_threshold_and_steps() {
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(double, width);
        QFETCH(bool, present);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        const auto ruler = visible_frame_ruler(start, end, width, 30000, 1001);
        QCOMPARE(ruler.has_value(), present);
        if (!ruler) return;
        QCOMPARE(ruler->major_step, major);
        QCOMPARE(ruler->minor_step, minor);
    }

    void frame_ruler_lists_frames_from_frame_zero() {
        // 29.97 fps from 1000 to 1200 ms: frames 29..36 around the span are
        // candidates; listed are those whose start lies within 999..1201.
        const auto ruler = visible_frame_ruler(1000.0, 1200.0, 1000.0, 30000, 1001);
        QVERIFY(ruler);
        QList<qint64> indexes, times;
        for (const RulerFrame &f : ruler->frames) {
            indexes << f.index;
            times << f.ms;
        }
        // Frame 30 starts at 1001 ms (1001 exactly), frame 36 at 1201.2 -> 1201.
        QCOMPARE(indexes, (QList<qint64>{30, 31, 32, 33, 34, 35, 36}));
        QCOMPARE(times.front(), 1001);
        QCOMPARE(times.back(), 1201);
        // Majors stay on multiples of the step whatever the visible start.
        QCOMPARE(ruler->major_step, 1);
        const auto panned = visible_frame_ruler(1010.0, 1210.0, 1000.0, 30000, 1001);
        QVERIFY(panned);
        QCOMPARE(panned->frames.front().index, 31);
    }

    void minimum_frame_width_is_at_least_2_px() {
        // 1 s at 25 fps over 60 px is 2.4 px per frame: drawn with a 1 px
        // minimum; 1.9 px per frame is below the 2 px floor.
        QVERIFY(visible_frame_ruler(0.0, 1000.0, 60.0, 25, 1, 1.0).has_value());
        QVERIFY(!visible_frame_ruler(0.0, 1000.0, 47.5, 25, 1, 1.0).has_value());
    }

    void frame_ruler_tolerates_broken_rates() {
        // Rates are raised to at least 1/1: one frame per second.
        const auto ruler = visible_frame_ruler(0.0, 3000.0, 900.0, 0, 0);
        QVERIFY(ruler);
        QCOMPARE(ruler->frames.size(), std::size_t(4));
        QCOMPARE(ruler->frames.back().ms, 3000);
    }

    void millisecond_ticks_from_the_minor_before_start() {
        const auto ticks = millisecond_ticks(1500.0, 4100.0, 2000, 1000);
        QList<qint64> times;
        QList<bool> majors;
        for (const auto &[t, major] : ticks) {
            times << t;
            majors << major;
        }
        // 1000 is before the start; 5000 lies within end + minor.
        QCOMPARE(times, (QList<qint64>{2000, 3000, 4000, 5000}));
        QCOMPARE(majors, (QList<bool>{true, false, true, false}));
    }
};

QTEST_MAIN(TestTimelineRulerTicks)
#include "tst_timeline_ruler_ticks.moc"
