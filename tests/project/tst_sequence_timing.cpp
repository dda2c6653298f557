// The project's sequence timing: presets, labels, the sequence end and the
// planning of a duration recalculation.
#include "project/sequence_timing.h"

#include <QTest>
#include <cmath>

using namespace velmora;

namespace {

using RatePair = std::pair<std::int64_t, std::int64_t>;

// A 29.97 fps NDF sequence with nothing in it yet.
DurationRecalcInput empty_sequence() {
    // Fields not set here keep the defaults of DurationRecalcInput, so a test states just the
    // values it is about. At 30000/1001 a frame lasts about 33.37 ms, which is why whole seconds
    // do not fall on frame borders in the tests below.
    DurationRecalcInput input;
    input.fps_num = 30000;
    input.fps_den = 1001;
    input.timecode_mode = QStringLiteral("NDF");
    return input;
}

}  // namespace

// Qt Test runs the private slots as tests, except those ending in _data, which fill a table that
// the test of the same stem runs through once per row. The planning tests each build their own
// input and read the returned plan, so they share no state and their order does not matter.
class TestSequenceTiming : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presets_are_the_sequence_table() {
        QCOMPARE(SEQUENCE_FPS_PRESETS.size(), std::size_t(8));
        QCOMPARE(SEQUENCE_FPS_PRESETS.front().label, QStringLiteral("23.976 fps"));
        QCOMPARE(SEQUENCE_FPS_PRESETS.back().label, QStringLiteral("60 fps"));
    }

    // The column names and types must match the QFETCH calls in the test, because Qt looks the
    // values up by name at run time.
    void closest_sequence_fps_data() {
        QTest::addColumn<double>("fps");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::newRow("23.976") << 24000.0 / 1001.0 << qint64(24000) << qint64(1001);
        QTest::newRow("29.97 rounded") << 29.97 << qint64(30000) << qint64(1001);
        QTest::newRow("59.94") << 59.94 << qint64(60000) << qint64(1001);
        // 24.5 lies 0.5 from both 24 and 25, and the lower rate must win. The next row repeats
        // this with 40, which is 10 away from 30 and from 50.
        QTest::newRow("tie 24.5 keeps 24") << 24.5 << qint64(24) << qint64(1);
        QTest::newRow("tie 40 keeps 30") << 40.0 << qint64(30) << qint64(1);
        // 29.97 is 2.47 away and 25 is 2.5 away, so this row fails if the distance is taken to a
        // rate rounded to 30.
        QTest::newRow("27.5 nearer 29.97") << 27.5 << qint64(30000) << qint64(1001);
        // Rates outside the table go to its nearest end: 120 to the last entry, 1 to the first.
        QTest::newRow("120") << 120.0 << qint64(60) << qint64(1);
        QTest::newRow("1") << 1.0 << qint64(24000) << qint64(1001);
        // Zero, negative and NaN inputs must give 30000/1001 and not the nearest entry, which for
        // 0 would be 23.976. NaN needs its own row because every ordered comparison with it is
        // false, so a plain search for the smallest distance cannot settle it.
        QTest::newRow("zero") << 0.0 << qint64(30000) << qint64(1001);
        QTest::newRow("negative") << -25.0 << qint64(30000) << qint64(1001);
        QTest::newRow("nan") << double(NAN) << qint64(30000) << qint64(1001);
    }
    void closest_sequence_fps() {
        QFETCH(double, fps);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QCOMPARE(_closest_sequence_fps(fps), RatePair(num, den));
    }

    void sequence_fps_label_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("label");
        QTest::newRow("preset 29.97") << qint64(30000) << qint64(1001) << "29.97 fps";
        QTest::newRow("preset 23.976") << qint64(24000) << qint64(1001) << "23.976 fps";
        QTest::newRow("preset 50") << qint64(50) << qint64(1) << "50 fps";
        QTest::newRow("48") << qint64(48) << qint64(1) << "48 fps";
        QTest::newRow("119.88") << qint64(120000) << qint64(1001) << "119.88 fps";
        // Labels carry at most six significant digits: 1/3 becomes 0.333333, 12345.678 becomes
        // 12345.7, and 1000000, which needs seven digits, turns into 1e+06.
        QTest::newRow("six digits") << qint64(1) << qint64(3) << "0.333333 fps";
        QTest::newRow("rounded to six") << qint64(12345678) << qint64(1000) << "12345.7 fps";
        QTest::newRow("equal rate other terms") << qint64(60000) << qint64(2002) << "29.97 fps";
        QTest::newRow("50/2 is not the 25 preset pair") << qint64(50) << qint64(2) << "25 fps";
        // A zero denominator is expected to act like 1, giving 24 instead of a division by zero.
        QTest::newRow("zero denominator") << qint64(24) << qint64(0) << "24 fps";
        QTest::newRow("large") << qint64(1000000) << qint64(1) << "1e+06 fps";
    }
    void sequence_fps_label() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, label);
        QCOMPARE(_sequence_fps_label(num, den), label);
    }

    void format_and_quantize_at_sequence_rate() {
        // 60060 ms is exactly 1800 frames at 30000/1001. Drop-frame skips the labels 00 and 01 at
        // the start of this minute, so the same frame reads ;02 here and :00 without drop-frame.
        QCOMPARE(_format_project_time(60060, 30000, 1001, "DF"), QStringLiteral("00:01:00;02"));
        QCOMPARE(_format_project_time(60060, 30000, 1001, "NDF"), QStringLiteral("00:01:00:00"));
        QCOMPARE(_quantize_sequence_ms(1000, 30000, 1001), qint64(1001));
        QCOMPARE(_quantize_sequence_ms(20, 25, 1), qint64(40));
    }

    void sequence_end() {
        QCOMPARE(_sequence_end_ms({}), qint64(0));
        // A clip flagged false does not count, so 9000 is ignored. The short last clip shows that
        // the result is the largest end, not the end of the last entry.
        const std::vector<SequenceClipExtent> clips{{5000, true}, {9000, false}, {7000, true}, {100, true}};
        QCOMPARE(_sequence_end_ms(clips), qint64(7000));
        const std::vector<SequenceClipExtent> overlays{{9000, false}};
        QCOMPARE(_sequence_end_ms(overlays), qint64(0));
    }

    void recalculation_grows_to_the_content() {
        DurationRecalcInput input = empty_sequence();
        input.clip_end_ms = {4000, 15000, 9000};
        input.duration_floor_ms = 10000;
        input.project_duration_ms = 10000;
        // The position lies past the old length of 10000 but inside the new one of 15000. It must
        // survive, so it has to be clamped against the new length.
        input.position_ms = 12000;
        const DurationRecalcPlan plan = plan_project_duration_recalculation(input);
        QCOMPARE(plan.duration_floor_ms, qint64(15000));
        QCOMPARE(plan.project_duration_ms, qint64(15000));
        QCOMPARE(plan.position_ms, qint64(12000));
        QVERIFY(plan.duration_changed);
        // 15000 ms is 449.55 frames, which rounds to 450 and so reads as 15 full seconds.
        QCOMPARE(plan.status_text, QStringLiteral("タイムライン長: 00:00:15:00"));
        QVERIFY(!plan.export_queue_changed);
    }

    void recalculation_floor_keeps_old_length() {
        // The last clip was removed: nothing lowers the floor, so the length stays.
        DurationRecalcInput input = empty_sequence();
        input.duration_floor_ms = 30000;
        input.project_duration_ms = 30000;
        input.position_ms = 25000;
        input.export_jobs = {{1000, 30000}};
        const DurationRecalcPlan plan = plan_project_duration_recalculation(input);
        QCOMPARE(plan.duration_floor_ms, qint64(30000));
        QCOMPARE(plan.project_duration_ms, qint64(30000));
        QCOMPARE(plan.position_ms, qint64(25000));
        QVERIFY(!plan.duration_changed);
        QVERIFY(plan.status_text.isEmpty());
        QVERIFY(!plan.export_queue_changed);
        // The first number of a kept job is its index in the input queue. The outer parentheses
        // stop the macro from splitting its arguments at the commas inside the braces.
        QCOMPARE(plan.export_jobs, (std::vector<KeptExportJob>{{0, {1000, 30000}}}));
    }

    void recalculation_after_lowered_floor_drops_export_job() {
        // Trimming to the content lowers the floor first; the jobs follow.
        DurationRecalcInput input = empty_sequence();
        input.clip_end_ms = {5000};
        // With the floor still at 10000 the length could not shrink to the clip end at 5000.
        input.duration_floor_ms = 0;
        input.project_duration_ms = 10000;
        input.position_ms = 8000;
        // Against the new end of 5000, job 0 fits, job 1 is cut from 8000 to 5000, job 2 starts at
        // 6000 and is dropped, and job 3 fits. Job 3 keeps index 3 despite the gap, so a caller
        // can still match it to its original entry.
        input.export_jobs = {{0, 3000}, {1000, 8000}, {6000, 9000}, {2000, 4000}};
        const DurationRecalcPlan plan = plan_project_duration_recalculation(input);
        QCOMPARE(plan.project_duration_ms, qint64(5000));
        QCOMPARE(plan.duration_floor_ms, qint64(5000));
        QCOMPARE(plan.position_ms, qint64(5000));
        QVERIFY(plan.export_queue_changed);
        const std::vector<KeptExportJob> kept{{0, {0, 3000}}, {1, {1000, 5000}}, {3, {2000, 4000}}};
        QCOMPARE(plan.export_jobs, kept);
        QCOMPARE(plan.status_text, QStringLiteral("タイムライン長: 00:00:05:00"));
    }

    void recalculation_drops_job_ending_at_its_start() {
        // A job starting exactly at the new end has no length left.
        DurationRecalcInput input = empty_sequence();
        input.clip_end_ms = {5000};
        input.project_duration_ms = 5000;
        input.export_jobs = {{5000, 7000}};
        const DurationRecalcPlan plan = plan_project_duration_recalculation(input);
        QVERIFY(plan.export_queue_changed);
        QVERIFY(plan.export_jobs.empty());
        // The queue can change while the length does not, so the two flags have to be read
        // separately.
        QVERIFY(!plan.duration_changed);
    }

    void recalculation_clamps_negative_values() {
        DurationRecalcInput input = empty_sequence();
        input.clip_end_ms = {2000};
        input.duration_floor_ms = -500;
        input.project_duration_ms = 2000;
        input.position_ms = -40;
        // Moving the job's start from -100 to 0 counts as a queue change, even though no job is
        // dropped.
        input.export_jobs = {{-100, 1000}};
        const DurationRecalcPlan plan = plan_project_duration_recalculation(input);
        QCOMPARE(plan.duration_floor_ms, qint64(2000));
        QCOMPARE(plan.position_ms, qint64(0));
        QVERIFY(plan.export_queue_changed);
        QCOMPARE(plan.export_jobs, (std::vector<KeptExportJob>{{0, {0, 1000}}}));
    }

    void recalculation_status_uses_sequence_mode() {
        DurationRecalcInput input = empty_sequence();
        input.timecode_mode = QStringLiteral("DF");
        // 600001 ms is 17982.05 frames and rounds to 17982, the exact number of drop-frame labels
        // in ten minutes. Without drop-frame the same count would read 00:09:59:12.
        input.clip_end_ms = {600001};
        const DurationRecalcPlan plan = plan_project_duration_recalculation(input);
        QCOMPARE(plan.status_text, QStringLiteral("タイムライン長: 00:10:00;00"));
        QCOMPARE(plan.position_ms, qint64(0));
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file must be
// included after the class, since Q_OBJECT is used in a source file.
QTEST_GUILESS_MAIN(TestSequenceTiming)
#include "tst_sequence_timing.moc"
