// The drift rules every active player passes on each synchronisation pass:
// which drift is tolerated, trimmed by a rate correction or re-seeked, for
// silent video, the audio master, audible sync group members, detached
// members and ungrouped audible clips, on entry and periodically.
#include "playback/drift.h"

#include <QTest>

using namespace velmora;

namespace {

// Checks the decision made for one player on one pass: leave it alone, reset its rate to 1.0, trim
// it or seek. A test row gives a clip kind and a drift, the helper turns them into a
// DriftSituation, the test adds its own flags and compares the returned DriftDecision. Qt Test
// runs a slot ending in _data first, then the slot of the same name once per row, so column order,
// streamed values and QFETCH types have to agree. The tests share no state, and many rows sit
// directly on either side of a limit.
enum class DriftClip { Silent, Master, GroupMember, Detached, Ungrouped };

// Marks the periodic check as due, so the periodic rule applies unless a test turns it off;
// entered, forced and the cool-down keep their defaults until a test sets them. Ungrouped has no
// flag of its own: it is the audible clip for which master, group and detached are all false.
DriftSituation drift_case(DriftClip clip, double drift_ms) {
    DriftSituation s;
    // Positive drift means the player is behind and has to speed up: 150 goes with a rate of
    // 1.015, -150 with 0.985.
    s.signed_drift_ms = drift_ms;
    s.periodic_due = true;
    s.is_master = clip == DriftClip::Master;
    s.audible = clip != DriftClip::Silent;
    s.group_member = clip == DriftClip::GroupMember;
    s.detached_member = clip == DriftClip::Detached;
    return s;
}

}  // namespace

// The macro specialises a Qt template, so it has to stand at global scope, outside the unnamed
// namespace, and before DriftClip is first used as a column type.
Q_DECLARE_METATYPE(DriftClip)

class TestDrift : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Periodic rule: -1 as expected correction means "reset to 1.0", 0 means
    // the player is left alone; a seek reason means a hard seek.
    void periodic_rule_data() {
        QTest::addColumn<DriftClip>("clip");
        QTest::addColumn<double>("drift_ms");
        QTest::addColumn<bool>("cooldown");
        QTest::addColumn<bool>("pitch");
        QTest::addColumn<bool>("held");
        QTest::addColumn<double>("correction");
        QTest::addColumn<QString>("seek");
        const QString none;
        const QString periodic = QStringLiteral("periodic-drift");
        QTest::newRow("silent 150 behind") << DriftClip::Silent << 150.0 << false << false << false << 1.015 << none;
        // The 150 ms rows move the rate by 0.0001 per millisecond. At that slope 400 ms would give
        // 1.04, so 1.03 is the cap at work.
        QTest::newRow("silent 400 behind caps at 3%") << DriftClip::Silent << 400.0 << false << false << false << 1.03 << none;
        QTest::newRow("silent 150 ahead") << DriftClip::Silent << -150.0 << false << false << false << 0.985 << none;
        QTest::newRow("silent 60 inside dead zone") << DriftClip::Silent << 60.0 << false << false << false << -1.0 << none;
        QTest::newRow("silent 80 still dead zone") << DriftClip::Silent << 80.0 << false << false << false << -1.0 << none;
        QTest::newRow("silent 1200 seeks") << DriftClip::Silent << 1200.0 << false << false << false << 0.0 << periodic;
        // The seek limit includes 1200 itself; one millisecond less is still trimmed, at the cap.
        QTest::newRow("silent 1199 trims") << DriftClip::Silent << 1199.0 << false << false << false << 1.03 << none;
        // The cool-down blocks the trim as well as the seek, so 1500 and 150 both end in a reset.
        QTest::newRow("silent 1500 in cool-down resets") << DriftClip::Silent << 1500.0 << true << false << false << -1.0 << none;
        QTest::newRow("silent 150 in cool-down resets") << DriftClip::Silent << 150.0 << true << false << false << -1.0 << none;
        QTest::newRow("group 100, no pitch comp") << DriftClip::GroupMember << 100.0 << false << false << false << 1.005 << none;
        // With pitch compensation 100 ms gives 100 / 8000 = 0.0125; without it the same drift
        // stops at 0.005. The 419 row reaches the compensated cap: 419 / 8000 is about 0.052, cut
        // to 0.015.
        QTest::newRow("group 100, pitch comp") << DriftClip::GroupMember << 100.0 << false << true << false << 1.0125 << none;
        QTest::newRow("group 24 dead zone") << DriftClip::GroupMember << 24.0 << false << false << false << -1.0 << none;
        QTest::newRow("group 419 trims") << DriftClip::GroupMember << 419.0 << false << true << false << 1.015 << none;
        QTest::newRow("group 420 seeks") << DriftClip::GroupMember << 420.0 << false << false << false << 0.0
                                         << QStringLiteral("audible-drift");
        QTest::newRow("group 420 in cool-down") << DriftClip::GroupMember << 420.0 << true << false << false << -1.0 << none;
        // Held output overrides the 420 ms seek limit: even 2000 ms only resets the rate.
        QTest::newRow("group held") << DriftClip::GroupMember << 2000.0 << false << false << true << -1.0 << none;
        // A group member without pitch compensation would stop at 1.005, so 1.015 shows that the
        // detached member follows the silent rule although it is audible.
        QTest::newRow("detached 150 trims like video") << DriftClip::Detached << 150.0 << false << false << false << 1.015 << none;
        QTest::newRow("detached 1300 seeks") << DriftClip::Detached << 1300.0 << false << false << false << 0.0 << periodic;
        QTest::newRow("master never trimmed") << DriftClip::Master << 300.0 << false << false << false << -1.0 << none;
        // The seek comes together with a reset here, unlike the silent and group seeks, whose 0
        // requires reset_rate to stay false.
        QTest::newRow("master far off seeks") << DriftClip::Master << -1300.0 << false << false << false << -1.0 << periodic;
        QTest::newRow("master far off, cool-down") << DriftClip::Master << 1300.0 << true << false << false << -1.0 << none;
        QTest::newRow("ungrouped audible not trimmed") << DriftClip::Ungrouped << 300.0 << false << false << false << -1.0 << none;
        QTest::newRow("ungrouped audible far off") << DriftClip::Ungrouped << 1250.0 << false << false << false << -1.0 << periodic;
    }
    void periodic_rule() {
        QFETCH(DriftClip, clip);
        QFETCH(double, drift_ms);
        QFETCH(bool, cooldown);
        QFETCH(bool, pitch);
        QFETCH(bool, held);
        QFETCH(double, correction);
        QFETCH(QString, seek);
        DriftSituation s = drift_case(clip, drift_ms);
        s.cooldown = cooldown;
        s.pitch_compensation = pitch;
        s.output_held = held;
        const DriftDecision d = decide_preview_drift(s);
        // A missing reason becomes a default QString, the same value as none in the table, so one
        // comparison covers rows with and without a seek.
        QCOMPARE(d.hard_seek_reason.value_or(QString()), seek);
        if (correction > 0) {
            // Has to come before the dereference below: QVERIFY returns from the test on failure,
            // so an empty optional is not read.
            QVERIFY(d.correction);
            QVERIFY(qAbs(*d.correction - correction) < 1e-9);
            QVERIFY(!d.reset_rate);
        } else {
            QVERIFY(!d.correction);
            QCOMPARE(d.reset_rate, correction < 0);
        }
    }

    // A trimmed group member passes its smaller limit on, so the rate call
    // cannot widen it; silent video uses the default limit.

    // A player whose sound a rate change would break is never trimmed: where
    // the rule would trim it is left at its rate, and the seeks stay.
    void players_with_sound_are_not_trimmed_data() {
        QTest::addColumn<DriftClip>("clip");
        QTest::addColumn<double>("drift_ms");
        QTest::addColumn<QString>("seek");
        const QString none;
        QTest::newRow("silent 150") << DriftClip::Silent << 150.0 << none;
        QTest::newRow("silent 1199") << DriftClip::Silent << 1199.0 << none;
        QTest::newRow("silent 1200 still seeks") << DriftClip::Silent << 1200.0 << QStringLiteral("periodic-drift");
        QTest::newRow("group 100") << DriftClip::GroupMember << 100.0 << none;
        QTest::newRow("group 420 still seeks") << DriftClip::GroupMember << 420.0 << QStringLiteral("audible-drift");
        QTest::newRow("detached 150") << DriftClip::Detached << 150.0 << none;
    }
    void players_with_sound_are_not_trimmed() {
        QFETCH(DriftClip, clip);
        QFETCH(double, drift_ms);
        QFETCH(QString, seek);
        DriftSituation s = drift_case(clip, drift_ms);
        // The only input that differs from the periodic table, where the same silent, group and
        // detached drifts are trimmed.
        s.rate_change_keeps_sound = false;
        const DriftDecision d = decide_preview_drift(s);
        QVERIFY(!d.correction);
        QCOMPARE(d.hard_seek_reason.value_or(QString()), seek);
        // Without a seek the decision has to be an explicit reset, as in the dead zone, not an
        // empty one.
        if (seek.isEmpty()) QVERIFY(d.reset_rate);
    }
    void trims_name_their_drift_and_limit() {
        DriftSituation group = drift_case(DriftClip::GroupMember, 100.0);
        DriftDecision d = decide_preview_drift(group);
        // The fallback of -1.0 turns a missing limit into a plain mismatch. The 0.005 is the cap
        // that holds a group member without pitch compensation at 1.005.
        QCOMPARE(d.max_adjustment.value_or(-1.0), 0.005);
        // The reason carries the signed drift without decimals, and its prefix tells the group
        // rule from the silent one.
        QCOMPARE(d.rate_reason, QStringLiteral("audible-drift=100"));
        d = decide_preview_drift(drift_case(DriftClip::Silent, -150.0));
        QVERIFY(!d.max_adjustment);
        QCOMPARE(d.rate_reason, QStringLiteral("drift=-150"));
    }

    void entry_rule_data() {
        QTest::addColumn<double>("drift_ms");
        QTest::addColumn<bool>("forced");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<bool>("cooldown");
        QTest::addColumn<QString>("seek");
        QTest::newRow("entered 40 resets") << 40.0 << false << false << false << QString();
        QTest::newRow("entered 41 seeks") << 41.0 << false << false << false << QStringLiteral("active-change");
        QTest::newRow("entered behind or ahead") << -41.0 << false << false << false << QStringLiteral("active-change");
        QTest::newRow("prepared cut 260 resets") << 260.0 << false << true << false << QString();
        QTest::newRow("prepared cut 261 recovers") << 261.0 << false << true << false
                                                   << QStringLiteral("cut-continuity-recover");
        // Forcing brings back the 40 ms limit: 41 seeks although a prepared cut alone would
        // tolerate up to 260.
        QTest::newRow("forced ignores preparation") << 41.0 << true << true << false << QStringLiteral("force-state");
        QTest::newRow("forced ignores cool-down") << 500.0 << true << false << true << QStringLiteral("force-state");
    }
    void entry_rule() {
        QFETCH(double, drift_ms);
        QFETCH(bool, forced);
        QFETCH(bool, prepared);
        QFETCH(bool, cooldown);
        QFETCH(QString, seek);
        // The entry limits do not depend on the role. The periodic check is due here too, yet a
        // silent clip 260 ms off at a prepared cut is reset, not trimmed, so the entry rule comes
        // first.
        for (const DriftClip clip : {DriftClip::Silent, DriftClip::Master, DriftClip::GroupMember}) {
            DriftSituation s = drift_case(clip, drift_ms);
            // Forced rows run with entered false, which shows that forcing is enough by itself to
            // apply this rule.
            s.entered = !forced;
            s.forced = forced;
            s.prepared_cut = prepared;
            s.cooldown = cooldown;
            const DriftDecision d = decide_preview_drift(s);
            QCOMPARE(d.hard_seek_reason.value_or(QString()), seek);
            QCOMPARE(d.reset_rate, seek.isEmpty());
            QVERIFY(!d.correction);
        }
    }

    void nothing_due_leaves_the_player_alone() {
        // With the check due, 900 ms would be trimmed at the 1.03 cap; neither entered nor forced
        // is set, so not even a reset may come back.
        DriftSituation s = drift_case(DriftClip::Silent, 900.0);
        s.periodic_due = false;
        QVERIFY(decide_preview_drift(s).leaves_player_alone());
    }

    void cooldown_and_recovery_bounds() {
        QVERIFY(!hard_seek_cooldown_active(100.0, 0.0, 2.0));  // never seeked
        // The arguments are now, the last seek and the length in the same unit: 1.99 elapsed is
        // still inside 2.0, exactly 2.0 is over.
        QVERIFY(hard_seek_cooldown_active(101.99, 100.0, 2.0));
        QVERIFY(!hard_seek_cooldown_active(102.0, 100.0, 2.0));
        // A landing counts up to 80 away on either side, both ends included.
        QVERIFY(seek_recovery_landed(5000, 4920));
        QVERIFY(seek_recovery_landed(5000, 5080));
        QVERIFY(!seek_recovery_landed(5000, 4919));
        QVERIFY(!seek_recovery_landed(5000, 5081));
    }
};

// Creates main() without an application object, so the code under test must not need an event
// loop. The moc include has to follow the class because Q_OBJECT is used in a .cpp file.
QTEST_APPLESS_MAIN(TestDrift)
#include "tst_drift.moc"
