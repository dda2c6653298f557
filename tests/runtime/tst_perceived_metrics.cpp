// Latency store: thresholds, event lines, bounded lists and summaries.
#include "runtime/perceived_metrics.h"

#include <QTest>

#include <numeric>

using namespace velmora;

namespace {

// Checks a store that turns latency measurements into samples, event lines and summaries. A record
// call adds a sample to a bounded rolling list and, when its threshold is met, a pending event
// that drain_events later formats and removes. Summaries are read either from the rolling lists or
// from a window that restarts each time it is taken. The cases pass times in seconds and use a
// fixed wall clock, so whole output lines can be compared.
const QDateTime FIXED_NOW(QDate(2026, 12, 14), QTime(14, 3, 7, 215));

// Injected in place of the real clock, which makes events start with at=14:03:07.215.
WallClock fixed_clock() {
    return [] { return FIXED_NOW; };
}

// Gives 1 to n in order, so a percentile picked by rank has the same value as its rank.
std::vector<double> one_to(int n) {
    std::vector<double> values(static_cast<std::size_t>(n));
    std::iota(values.begin(), values.end(), 1.0);
    return values;
}

}  // namespace

class TestPerceivedMetrics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frame_swaps_need_active_playback() {
        PerceivedPerformanceMetrics metrics(fixed_clock());
        metrics.record_qml_swap(0.0);
        metrics.record_qml_swap(5.0);
        QCOMPARE(metrics.qml_frame_ms().size(), std::size_t(0));

        metrics.set_playback_active(true);
        metrics.record_qml_swap(10.0);  // first after start: reference only
        QCOMPARE(metrics.qml_frame_ms().size(), std::size_t(0));
        // The gap from 10.0 to 10.5 s is stored in milliseconds, as 500.
        metrics.record_qml_swap(10.5);
        QCOMPARE(metrics.qml_frame_ms().values(), std::vector<double>{500.0});

        // Pausing forgets the reference, so the pause itself is no gap.
        metrics.set_playback_active(false);
        metrics.record_qml_swap(20.0);
        metrics.set_playback_active(true);
        // The swap at 20.0 was ignored while paused and this one only sets a new reference, so the
        // count stays at 1.
        metrics.record_qml_swap(30.0);
        QCOMPARE(metrics.qml_frame_ms().size(), std::size_t(1));

        // A clock going backwards gives a gap of 0, not a negative one.
        metrics.record_qml_swap(29.0);
        QCOMPARE(metrics.qml_frame_ms().values().back(), 0.0);
    }

    void frame_gap_threshold_data() {
        QTest::addColumn<double>("fps");
        QTest::addColumn<double>("gap_seconds");
        QTest::addColumn<bool>("event");
        QTest::addColumn<QString>("expected_ms");
        // An event needs a gap of at least twice the expected frame interval, and never less than
        // 100 ms. At 10 fps that is 2 x 100 = 200 ms; at 30 fps twice the interval is about 66.67
        // ms and at 60 fps about 33.33 ms, so the floor applies.
        QTest::newRow("default 99.9 ms: sample only") << 0.0 << 0.0999 << false << "33.33";
        QTest::newRow("default 100 ms: event") << 0.0 << 0.1 << true << "33.33";
        QTest::newRow("10 fps 199.9 ms: sample only") << 10.0 << 0.1999 << false << "100.00";
        QTest::newRow("10 fps 200 ms: event") << 10.0 << 0.2 << true << "100.00";
        QTest::newRow("60 fps floor stays 100 ms") << 60.0 << 0.1 << true << "16.67";
        QTest::newRow("60 fps 99 ms below floor") << 60.0 << 0.099 << false << "16.67";
    }
    void frame_gap_threshold() {
        QFETCH(double, fps);
        QFETCH(double, gap_seconds);
        QFETCH(bool, event);
        QFETCH(QString, expected_ms);
        PerceivedPerformanceMetrics metrics(fixed_clock());
        metrics.set_expected_frame_rate(fps);
        metrics.set_playback_active(true);
        metrics.record_qml_swap(0.0);
        metrics.record_qml_swap(gap_seconds);
        // The sample is kept whether or not the gap is long enough for an event.
        QCOMPARE(metrics.qml_frame_ms().size(), std::size_t(1));
        const QStringList lines = metrics.drain_events();
        if (!event) {
            QVERIFY(lines.isEmpty());
            return;
        }
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0], QStringLiteral("at=14:03:07.215 qml-frame-gap duration=%1ms playback=1 expected_ms=%2")
                               .arg(QString::number(gap_seconds * 1000, 'f', 2), expected_ms));
    }

    void expected_frame_rate_data() {
        QTest::addColumn<std::optional<double>>("fps");
        QTest::addColumn<double>("interval_ms");
        QTest::newRow("absent means 30") << std::optional<double>() << 1000.0 / 30;
        QTest::newRow("zero means 30") << std::optional<double>(0.0) << 1000.0 / 30;
        QTest::newRow("500 clamps to 240") << std::optional<double>(500.0) << 1000.0 / 240;
        QTest::newRow("0.5 clamps to 1") << std::optional<double>(0.5) << 1000.0;
        // Only an absent rate or exactly zero selects the default of 30. A negative rate is
        // clamped to 1 like any other value that is too low.
        QTest::newRow("negative clamps to 1") << std::optional<double>(-25.0) << 1000.0;
        QTest::newRow("25") << std::optional<double>(25.0) << 40.0;
    }
    void expected_frame_rate() {
        QFETCH(std::optional<double>, fps);
        QFETCH(double, interval_ms);
        PerceivedPerformanceMetrics metrics;
        // Setting 24 first shows that an absent rate resets to 30 and does not keep the previous
        // one.
        metrics.set_expected_frame_rate(24.0);
        metrics.set_expected_frame_rate(fps);
        QCOMPARE(metrics.expected_frame_interval_ms(), interval_ms);
    }

    void event_lines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("line");
        // From 500 ms on, the same call is logged as ui-freeze in place of ui-stall.
        QTest::newRow("ui stall below 500") << 0 << "at=14:03:07.215 ui-stall duration=499.90ms playback=0 position_ms=12";
        QTest::newRow("ui freeze at 500") << 1 << "at=14:03:07.215 ui-freeze duration=500.00ms playback=1 position_ms=960";
        // A duration that is zero or negative is left out of the line, while a negative position
        // is printed as it is.
        QTest::newRow("ui stall negative has no duration")
            << 2 << "at=14:03:07.215 ui-stall playback=1 position_ms=-5";
        // The drift is given as -12.5 and printed as a magnitude. Positions lose their fraction,
        // 1488.2 to 1488 and 1500.9 to 1500.
        QTest::newRow("hard seek") << 3
                                   << "at=14:03:07.215 hard-seek duration=3.25ms reason=drift layer=L1 master=1 "
                                      "drift_ms=12.50 current=1488 target=1500 call_ms=3.25";
        // With no call time the duration field disappears but call_ms stays as 0.00. The target
        // -20.7 becomes -20, so fractions are cut towards zero.
        QTest::newRow("hard seek without call time")
            << 4 << "at=14:03:07.215 hard-seek reason=cut layer=L2 master=0 drift_ms=40.00 current=0 target=-20 call_ms=0.00";
        QTest::newRow("seek recovered") << 5
                                        << "at=14:03:07.215 seek-recovered duration=42.00ms reason=cut layer=L2 "
                                           "target=1000 position=1040";
        QTest::newRow("seek recovered at zero latency")
            << 6 << "at=14:03:07.215 seek-recovered reason=pause layer=L3 target=0 position=0";
        QTest::newRow("gc pause at 5") << 7 << "at=14:03:07.215 gc-pause duration=5.00ms generation=2 collected=10 uncollectable=1";
        QTest::newRow("manual marker") << 8 << "at=14:03:07.215 user-hitch-marker playback=0 position_ms=77";
        QTest::newRow("operation at threshold") << 9 << "at=14:03:07.215 timeline-drag duration=8.00ms clips=3";
        QTest::newRow("operation with empty detail") << 10 << "at=14:03:07.215 project-save duration=25.50ms";
        // A threshold of 0 logs even an operation recorded with -1.0 ms, whose duration counts as
        // zero and is therefore omitted.
        QTest::newRow("zero duration, empty detail") << 11 << "at=14:03:07.215 always-logged";
    }
    void event_lines() {
        QFETCH(int, kind);
        QFETCH(QString, line);
        PerceivedPerformanceMetrics metrics(fixed_clock());
        switch (kind) {
        case 0: metrics.record_ui_stall(499.9, false, 12); break;
        case 1: metrics.record_ui_stall(500.0, true, 960); break;
        case 2: metrics.record_ui_stall(-3.0, true, -5); break;
        // The target position is passed before the current one, the reverse of their order in the
        // printed line.
        case 3: metrics.record_hard_seek("drift", -12.5, "L1", 1500.9, 1488.2, true, 3.25); break;
        case 4: metrics.record_hard_seek("cut", 40.0, "L2", -20.7, 0.4, false); break;
        case 5: metrics.record_seek_recovery("cut", "L2", 42.0, 1000, 1040); break;
        case 6: metrics.record_seek_recovery("pause", "L3", 0.0, 0, 0); break;
        case 7: metrics.record_gc(2, 5.0, 10, 1); break;
        case 8: metrics.record_manual_marker(77, false); break;
        case 9: metrics.record_operation("timeline-drag", 8.0, "clips=3", 8.0); break;
        case 10: metrics.record_operation("project-save", 25.5); break;
        case 11: metrics.record_operation("always-logged", -1.0, QString(), 0.0); break;
        }
        QCOMPARE(metrics.drain_events(), QStringList{line});
        QCOMPARE(metrics.pending_event_count(), std::size_t(0));
    }

    void samples_without_events() {
        PerceivedPerformanceMetrics metrics(fixed_clock());
        metrics.record_gc(0, 4.99, 1, 0);
        // A negative pause is stored as 0.0 and does not pull the figures below zero.
        metrics.record_gc(1, -2.0, 0, 0);
        metrics.record_operation("timeline-drag", 7.99, "clips=3", 8.0);
        // Even 1,000,000 ms stays silent here, because this call sets its own threshold at
        // 1,999,998.
        metrics.record_operation("thumbnail-decode", 1e6, QString(), 999999.0 * 2);
        QVERIFY(metrics.drain_events().isEmpty());
        QCOMPARE(metrics.gc_pause_ms().values(), (std::vector<double>{4.99, 0.0}));
        QCOMPARE(metrics.operation_ms("timeline-drag")->values(), std::vector<double>{7.99});
        QCOMPARE(metrics.operation_ms("thumbnail-decode")->size(), std::size_t(1));
        // A name never recorded gives a null pointer, so callers must check before using the list.
        QVERIFY(metrics.operation_ms("never-used") == nullptr);

        metrics.record_hard_seek("drift", -7.0, "L", 0, 0, false);
        QCOMPARE(metrics.hard_seek_drifts_ms().values(), std::vector<double>{7.0});
    }

    void rolling_lists_keep_the_newest() {
        PerceivedPerformanceMetrics metrics(fixed_clock());
        // 301 values from 0 to 300 go into lists that hold 300, so only the oldest value, 0, falls
        // out and 1 moves to the front.
        for (int i = 0; i < 301; ++i) {
            metrics.record_operation("edit", i, QString(), 999999.0);
            metrics.record_ui_stall(i, false, 0);
            metrics.record_gc(0, i, 0, 0);
        }
        for (const RollingSamples *list :
             {metrics.operation_ms("edit"), &metrics.ui_stall_ms(), &metrics.gc_pause_ms()}) {
            QCOMPARE(list->size(), std::size_t(300));
            QCOMPARE(list->values().front(), 1.0);
            QCOMPARE(list->values().back(), 300.0);
        }
        // Seek drifts have a larger limit of 600; again the first of 601 values is the one
        // dropped.
        for (int i = 0; i < 601; ++i) metrics.record_hard_seek("r", i, "L", 0, 0, false);
        QCOMPARE(metrics.hard_seek_drifts_ms().size(), std::size_t(600));
        QCOMPARE(metrics.hard_seek_drifts_ms().values().front(), 1.0);

        metrics.set_playback_active(true);
        // 3602 swaps make 3601 gaps, one more than the limit of 3600. Each gap is 31.25 ms.
        for (int i = 0; i <= 3601; ++i) metrics.record_qml_swap(i * 0.03125);
        QCOMPARE(metrics.qml_frame_ms().size(), std::size_t(3600));
    }

    void pending_events_are_bounded() {
        // One counter drives both the clock and the detail text. It is declared before the store
        // because the clock lambda refers to it.
        int tick = 0;
        PerceivedPerformanceMetrics metrics([&tick] { return FIXED_NOW.addMSecs(tick); });
        // The threshold of 0 makes each call an event. The queue holds 2000, so the event with i=0
        // is lost and i=1 becomes the oldest.
        for (tick = 0; tick < 2001; ++tick) metrics.record_operation("op", 1.0, QStringLiteral("i=%1").arg(tick), 0.0);
        QCOMPARE(metrics.pending_event_count(), std::size_t(2000));
        QCOMPARE(metrics.pending_events().front().detail, QStringLiteral("i=1"));
        QCOMPARE(metrics.pending_events().back().detail, QStringLiteral("i=2000"));

        // A limit of zero or less returns nothing and leaves the queue as it was.
        QVERIFY(metrics.drain_events(-1).isEmpty());
        QVERIFY(metrics.drain_events(0).isEmpty());
        // Draining takes the oldest events first. Their times are those of recording, 215 + 1 and
        // 215 + 2 ms, not of draining.
        const QStringList first = metrics.drain_events(2);
        QCOMPARE(first, (QStringList{"at=14:03:07.216 op duration=1.00ms i=1", "at=14:03:07.217 op duration=1.00ms i=2"}));
        // Without an argument at most 80 lines are taken. With the 2 before, 82 are gone, and
        // asking for 5000 returns just the remaining 1918.
        QCOMPARE(metrics.drain_events().size(), 80);
        QCOMPARE(metrics.drain_events(5000).size(), 2000 - 82);
        QCOMPARE(metrics.pending_event_count(), std::size_t(0));
    }

    void wall_clock_has_truncated_milliseconds() {
        // 7 ms must be padded to three digits, or .7 would read as 700 ms.
        PerceivedPerformanceMetrics metrics([] { return QDateTime(QDate(2026, 1, 2), QTime(9, 5, 0, 7)); });
        metrics.record_manual_marker(0, true);
        QCOMPARE(metrics.pending_events().front().wall_clock, QStringLiteral("09:05:00.007"));
    }

    void percentile_data() {
        QTest::addColumn<std::vector<double>>("values");
        QTest::addColumn<double>("p");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << std::vector<double>{} << 0.95 << 0.0;
        QTest::newRow("one value p95") << std::vector<double>{7.5} << 0.95 << 7.5;
        QTest::newRow("one value p99") << std::vector<double>{7.5} << 0.99 << 7.5;
        // The result is an actual sample at rank p x n, rounded up, with no interpolation: 0.95 x
        // 20 = 19, while 0.99 x 20 = 19.8 gives rank 20.
        QTest::newRow("20 values p95 is 19th") << one_to(20) << 0.95 << 19.0;
        QTest::newRow("20 values p99 is 20th") << one_to(20) << 0.99 << 20.0;
        QTest::newRow("100 values p95") << one_to(100) << 0.95 << 95.0;
        QTest::newRow("100 values p99") << one_to(100) << 0.99 << 99.0;
        // The values are ranked in sorted order 1, 3, 5, 9; rank 0.5 x 4 = 2 picks 3.
        QTest::newRow("unsorted input") << std::vector<double>{9, 1, 5, 3} << 0.5 << 3.0;
        QTest::newRow("p 0 clamps to smallest") << std::vector<double>{9, 1, 5} << 0.0 << 1.0;
        // The rank is kept between 1 and n, so an out-of-range p still picks an existing sample.
        QTest::newRow("p above 1 clamps to largest") << std::vector<double>{9, 1, 5} << 2.0 << 9.0;
    }
    void percentile() {
        QFETCH(std::vector<double>, values);
        QFETCH(double, p);
        QFETCH(double, expected);
        QCOMPARE(PerceivedPerformanceMetrics::_percentile(values, p), expected);
    }

    void summaries() {
        PerceivedPerformanceMetrics metrics(fixed_clock());
        const QString empty = "qml-frame n=0 budget=33.33ms | ui-stall n=0 | hard-seek-drift n=0 | gc n=0";
        QCOMPARE(metrics.rolling_summary(), empty);
        QCOMPARE(metrics.take_window_summary(), empty);

        metrics.set_expected_frame_rate(10.0);
        metrics.set_playback_active(true);
        // With a 100 ms budget, 150 and 600 exceed 1.25x, and only 600 exceeds 2x, 4x and 500 ms.
        // The p95 rank is 0.95 x 3 = 2.85, rounded up to 3, hence 600.
        for (double t : {0.0, 0.05, 0.2, 0.8}) metrics.record_qml_swap(t);  // gaps 50, 150, 600
        metrics.record_ui_stall(130.0, true, 0);
        metrics.record_ui_stall(720.25, true, 0);
        metrics.record_hard_seek("drift", -80.0, "L", 0, 0, false);
        metrics.record_operation("zeta", 1.0, QString(), 999999.0);
        metrics.record_operation("alpha", 2.0, QString(), 999999.0);
        metrics.record_operation("alpha", 4.0, QString(), 999999.0);
        // The capital letter tests the sort order: names are compared by character code, which
        // puts Beta before alpha.
        metrics.record_operation("Beta", 3.0, QString(), 999999.0);

        const QString four = "qml-frame n=3 budget=100.00ms p95=600.00ms p99=600.00ms max=600.00ms "
                             ">1.25x=2 >2x=1 >4x=1 >500=1 | ui-stall n=2 p95=720.25ms p99=720.25ms max=720.25ms | "
                             "hard-seek-drift n=1 p95=80.00ms p99=80.00ms max=80.00ms | gc n=0";
        // Named operations are absent from the rolling summary and appear only in the window
        // summary below.
        QCOMPARE(metrics.rolling_summary(), four);
        QCOMPARE(metrics.take_window_summary(),
                 four + " | Beta n=1 p95=3.00ms p99=3.00ms max=3.00ms | alpha n=2 p95=4.00ms p99=4.00ms "
                        "max=4.00ms | zeta n=1 p95=1.00ms p99=1.00ms max=1.00ms");

        // The window starts over; the rolling lists do not.
        QCOMPARE(metrics.take_window_summary(),
                 QStringLiteral("qml-frame n=0 budget=100.00ms | ui-stall n=0 | hard-seek-drift n=0 | gc n=0"));
        QCOMPARE(metrics.rolling_summary(), four);

        // After the restart the window counts only this one alpha, not the two before it.
        metrics.record_operation("alpha", 6.0, QString(), 999999.0);
        QVERIFY(metrics.take_window_summary().endsWith(" | gc n=0 | alpha n=1 p95=6.00ms p99=6.00ms max=6.00ms"));
    }

    void frame_summary_counts_strictly_above_budget() {
        PerceivedPerformanceMetrics metrics(fixed_clock());
        metrics.set_expected_frame_rate(1.0);  // budget 1000 ms
        metrics.set_playback_active(true);
        // These times are exact in binary, so a gap can equal a limit precisely. 1250 is not above
        // 1.25x and 2000 is not above 2x, which leaves counts of 2, 1 and 0.
        for (double t : {0.0, 1.25, 3.25, 7.25}) metrics.record_qml_swap(t);  // 1250, 2000, 4000
        QCOMPARE(metrics.rolling_summary().section(" | ", 0, 0),
                 QStringLiteral("qml-frame n=3 budget=1000.00ms p95=4000.00ms p99=4000.00ms max=4000.00ms "
                                ">1.25x=2 >2x=1 >4x=0 >500=3"));
    }

    void gc_tracker() {
        PerceivedPerformanceMetrics metrics(fixed_clock());
        double now = 1.0;
        GcPauseTracker tracker(metrics, [&now] { return now; });
        // install() leaves the tracker uninstalled here, so the case drives it by calling
        // _callback directly.
        tracker.install();  // nothing to hook into here
        QVERIFY(!tracker.installed());
        QVERIFY(metrics.rolling_summary().endsWith(" | gc n=0"));

        // The braces hold generation, collected and uncollectable; an empty entry is printed as 0.
        tracker._callback("stop", {1, 5, 0});  // no start seen: ignored
        tracker._callback("start", {1, {}, {}});
        now = 1.012;
        // An unknown phase neither ends nor restarts the running measurement, so the next stop
        // still measures from 1.0.
        tracker._callback("other", {1, {}, {}});
        tracker._callback("stop", {1, 3, {}});
        // The first stop used up the start time, so a repeated stop adds no second sample.
        tracker._callback("stop", {1, 3, {}});  // already taken
        tracker._callback("start", {{}, {}, {}});
        now = 1.0125;
        // This pause lasts 0.5 ms: it becomes the second sample but stays under the 5 ms needed
        // for an event, so one line is drained below.
        tracker._callback("stop", {{}, {}, {}});
        QCOMPARE(metrics.gc_pause_ms().size(), std::size_t(2));
        // The expected value repeats the subtraction because 1.012 - 1.0 is not exactly 0.012 in
        // binary.
        QCOMPARE(metrics.gc_pause_ms().values().front(), (1.012 - 1.0) * 1000.0);
        QCOMPARE(metrics.drain_events(),
                 QStringList{"at=14:03:07.215 gc-pause duration=12.00ms generation=1 collected=3 uncollectable=0"});
        tracker.uninstall();
    }
};

QTEST_GUILESS_MAIN(TestPerceivedMetrics)
#include "tst_perceived_metrics.moc"
