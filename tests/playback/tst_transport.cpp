// The J/K/L transport and the playback clock: rate steps, clock intervals,
// the rate label, native player rates, and the tick target with and
// without an audio master, on an injected clock.
#include "playback/transport.h"

#include <QTest>
#include <limits>

using namespace velmora;

class TestTransport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs rate_steps once for each row added here and fetches the columns by name, so the
    // names and types must match the QFETCH lines.
    void rate_steps_data() {
        QTest::addColumn<double>("current");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("expected");
        QTest::newRow("L from 1") << 1.0 << 1 << 2.0;
        QTest::newRow("L from 3") << 3.0 << 1 << 4.0;
        // The two directions differ at their ends: a step up from 4 starts again at 1, while a
        // step down from 1 stays there.
        QTest::newRow("L from 4 wraps") << 4.0 << 1 << 1.0;
        QTest::newRow("J from 1 stays") << 1.0 << -1 << 1.0;
        QTest::newRow("J from 4") << 4.0 << -1 << 3.0;
        // Direction 0 only snaps to the table. 2.5 is equally far from 2 and 3, and the lower one
        // wins.
        QTest::newRow("tie takes the lower") << 2.5 << 0 << 2.0;
        // The rate is snapped before it is stepped: 2.6 becomes 3, and one step up gives 4.
        QTest::newRow("off-table nearest then next") << 2.6 << 1 << 4.0;
        QTest::newRow("unreadable is 1") << std::numeric_limits<double>::quiet_NaN() << 1 << 2.0;
    }
    void rate_steps() {
        QFETCH(double, current);
        QFETCH(int, direction);
        QFETCH(double, expected);
        QCOMPARE(transport_rate_step(current, direction), expected);
    }

    void intervals_and_labels_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QString>("label");
        QTest::newRow("1x") << 1.0 << 50 << QStringLiteral("1×");
        QTest::newRow("2x") << 2.0 << 25 << QStringLiteral("2×");
        // The interval is 50 ms divided by the rate: 50 / 3 = 16.7 rounds to 17. At 4x the result
        // would be 12.5, but the interval does not go below 16.
        QTest::newRow("3x") << 3.0 << 17 << QStringLiteral("3×");
        QTest::newRow("4x") << 4.0 << 16 << QStringLiteral("4×");
        QTest::newRow("below 1 clamps") << 0.5 << 50 << QStringLiteral("1×");
        QTest::newRow("above 4 clamps") << 9.0 << 16 << QStringLiteral("4×");
    }
    void intervals_and_labels() {
        QFETCH(double, rate);
        QFETCH(int, interval);
        QFETCH(QString, label);
        QCOMPARE(transport_timer_interval_ms(rate), interval);
        QCOMPARE(transport_rate_text(rate), label);
    }

    // The arguments are the clip's rate, a correction factor and the transport rate. The first two
    // are limited on their own, then the product is limited again, so the last limit matters even
    // when each input was in range.
    void native_player_rate_is_clamped() {
        QCOMPARE(transport_actual_playback_rate(1.0, 1.0, 2.0), 2.0);
        QCOMPARE(transport_actual_playback_rate(8.0, 1.0, 4.0), 16.0);   // clip 4 x 4
        QCOMPARE(transport_actual_playback_rate(0.1, 0.1, 1.0), 0.25);   // 0.25 x 0.5 floors at 0.25
        QCOMPARE(transport_actual_playback_rate(1.0, 1.02, 1.0), 1.02);
        // A clip rate that is not a number counts as 1, which leaves the transport's 3.
        QCOMPARE(transport_actual_playback_rate(std::numeric_limits<double>::quiet_NaN(), 1.0, 3.0), 3.0);
    }

    void keys_drive_the_transport() {
        TransportState paused;
        // Space toggles, while K only ever pauses and so has no effect on a paused transport.
        QCOMPARE(transport_space(paused).effect, TransportKeyEffect::StartPlayback);
        QCOMPARE(transport_k(paused).effect, TransportKeyEffect::None);
        const auto l = transport_l(paused);
        QCOMPARE(l.effect, TransportKeyEffect::RateChanged);
        QVERIFY(l.then_start);  // L while paused plays at 2x
        QCOMPARE(transport_j(paused).effect, TransportKeyEffect::RateAtMinimum);

        // Playing at the top rate. L does not ask for a start here because playback is already
        // running, and J has room to step down, unlike in the paused state at 1x.
        TransportState playing{true, 4.0, 16};
        QCOMPARE(transport_space(playing).effect, TransportKeyEffect::PausePlayback);
        QCOMPARE(transport_k(playing).effect, TransportKeyEffect::PausePlayback);
        QVERIFY(!transport_l(playing).then_start);
        QCOMPARE(transport_j(playing).effect, TransportKeyEffect::RateChanged);
    }

    // Positions are in milliseconds and the clock's time is in seconds. The rate multiplies the
    // whole time since the anchor: the same 0.5 s gives 1000 + 500 at 1x and 1000 + 1500 at 3x. A
    // caller that changes the rate during playback must therefore anchor again, or the playhead
    // jumps.
    void wall_clock_target_scales_with_the_rate() {
        double now = 100.0;
        PlaybackClock clock;
        clock.anchor(1000, now);
        now += 0.5;
        QCOMPARE(clock.wall_target(now, 1.0), 1500);
        QCOMPARE(clock.wall_target(now, 3.0), 2500);
    }

    void tick_follows_the_master_within_its_bounds_data() {
        QTest::addColumn<qint64>("master_behind_ms");
        QTest::addColumn<bool>("follows");
        QTest::newRow("500 behind follows the master") << qint64(500) << true;
        QTest::newRow("1799 behind still follows") << qint64(1799) << true;
        // The limit itself is excluded: a master 1800 ms behind the wall clock is no longer
        // followed, one 1799 ms behind is.
        QTest::newRow("1800 behind follows the wall clock") << qint64(1800) << false;
        QTest::newRow("ahead by 900 follows") << qint64(-900) << true;
    }
    void tick_follows_the_master_within_its_bounds() {
        QFETCH(qint64, master_behind_ms);
        QFETCH(bool, follows);
        PlaybackClock clock;
        clock.anchor(0, 10.0);
        const double now = 15.0;  // wall target 5000
        AudioMasterSample master;
        master.clip_start_ms = 0;
        master.clip_end_ms = 20000;
        master.source_in_ms = 2000;
        // The inverse of the mapping under test, which is clip start plus the player's offset from
        // source_in_ms. For 500 behind, the player stands at 6500 and maps back to 4500 on the
        // timeline.
        master.player_position_ms = 2000 + 5000 - master_behind_ms;
        const auto decision = playback_tick_target(clock, now, 1.0, 60000, master);
        QCOMPARE(decision.follows_master, follows);
        QCOMPARE(decision.target_ms, follows ? 5000 - master_behind_ms : 5000);
        QVERIFY(!decision.reaches_end);
    }

    void master_outside_its_widened_span_is_ignored() {
        PlaybackClock clock;
        clock.anchor(0, 0.0);
        AudioMasterSample master;
        master.clip_start_ms = 1000;
        master.clip_end_ms = 2000;
        master.player_position_ms = 1101;  // maps to 2101, 101 after the end
        // The wall target is 2000, so the master is only 101 ms away from it, well within the
        // drift limit. The span, widened by 100 ms at its end, is what rules it out.
        QVERIFY(!playback_tick_target(clock, 2.0, 1.0, 60000, master).follows_master);
        master.player_position_ms = 1100;  // 2100: on the widened edge
        QVERIFY(playback_tick_target(clock, 2.0, 1.0, 60000, master).follows_master);
        // The clip's own rate divides the source offset.
        master.clip_playback_rate = 2.0;
        master.player_position_ms = 1600;  // 1000 + 1600 / 2 = 1800
        QCOMPARE(playback_tick_target(clock, 2.0, 1.0, 60000, master).target_ms, 1800);
    }

    // A master behind the playhead (the clip that entered at a cut became
    // master while its player ran a little behind) holds the playhead; the
    // wall clock behind it does too.  Ahead of it, both move it on.
    void tick_never_moves_the_playhead_back_data() {
        // Timeline positions are not negative here, so -1 can stand for a tick without a master.
        QTest::addColumn<qint64>("master_ms");  // timeline position the master reports; -1 none
        QTest::addColumn<qint64>("playhead_ms");
        QTest::addColumn<qint64>("target_ms");
        QTest::addColumn<bool>("follows");
        // The wall target is 5500 in every row. This master lies 80 ms before its clip's start,
        // which the widened span still admits. It stays the followed source although the playhead,
        // not its position, decides the target.
        QTest::newRow("master 80 behind holds") << qint64(4920) << qint64(5000) << qint64(5000) << true;
        QTest::newRow("master 30 ahead moves on") << qint64(5030) << qint64(5000) << qint64(5030) << true;
        // Without a master the wall target of 5500 is behind the playhead at 5600, so the playhead
        // is kept.
        QTest::newRow("wall behind holds") << qint64(-1) << qint64(5600) << qint64(5600) << false;
        QTest::newRow("wall ahead moves on") << qint64(-1) << qint64(4900) << qint64(5500) << false;
    }
    void tick_never_moves_the_playhead_back() {
        QFETCH(qint64, master_ms);
        QFETCH(qint64, playhead_ms);
        QFETCH(qint64, target_ms);
        QFETCH(bool, follows);
        PlaybackClock clock;
        clock.anchor(0, 10.0);
        std::optional<AudioMasterSample> master;
        if (master_ms >= 0) {
            master = AudioMasterSample{};
            master->clip_start_ms = 5000;  // the clip entered at the cut at 5000
            master->clip_end_ms = 9000;
            master->source_in_ms = 3000;
            // Turns the timeline position into the player's own: 4920 becomes 2920, just before
            // source_in_ms.
            master->player_position_ms = 3000 + master_ms - 5000;
        }
        const auto decision = playback_tick_target(clock, 15.5, 1.0, 60000, master, playhead_ms);
        QCOMPARE(decision.target_ms, target_ms);
        QCOMPARE(decision.follows_master, follows);
        QVERIFY(!decision.reaches_end);
    }

    void end_of_sequence_lands_exactly_on_the_duration() {
        PlaybackClock clock;
        clock.anchor(9990, 0.0);
        // The wall target is 9990 + 50 = 10040, past the duration of 10007. The target is cut to
        // the duration itself, so the overshoot of a tick never shows.
        const auto decision = playback_tick_target(clock, 0.05, 1.0, 10007, std::nullopt);
        QVERIFY(decision.reaches_end);
        QCOMPARE(decision.target_ms, 10007);
    }
};

QTEST_APPLESS_MAIN(TestTransport)
#include "tst_transport.moc"
