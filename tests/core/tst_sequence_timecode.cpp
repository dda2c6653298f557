// Frame timing of the sequence: exact frame conversions, drop-frame labels,
// timecode text both ways, and values far outside any sane project.
#include "core/errors.h"
#include "core/sequence_timecode.h"

#include <QTest>
#include <cmath>
#include <limits>

using namespace velmora;
namespace tc = velmora::sequence_timecode;

namespace {

// Pins the conversions between milliseconds, frame indexes, drop-frame labels and timecode text.
// Times go to the nearest frame and back to that frame's start, and labels and text are built on
// that index, so an error in the index shows up in the later tests too. Slots ending in _data
// supply rows, and Qt Test runs the slot of the same name once per row. Besides fixed rows, loops
// check that the conversions undo each other and that extreme inputs stop at a limit.
constexpr qint64 MAX64 = std::numeric_limits<qint64>::max();
constexpr qint64 MIN64 = std::numeric_limits<qint64>::min();

// The four messages are compared word for word with what the parser throws. Since each belongs to
// a different check, they also show which check rejected a text, and so the order of the checks.
const QString FORMAT_ERROR = QStringLiteral("フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。");
const QString RANGE_ERROR = QStringLiteral("タイムコードの分・秒・フレーム値が範囲外です。");
const QString DF_RATE_ERROR = QStringLiteral("ドロップフレームは29.97fpsまたは59.94fpsでのみ使用できます。");
const QString DROPPED_ERROR = QStringLiteral("このフレーム番号はドロップフレーム規則では使用されません。");

struct Rate {
    const char *name;
    qint64 num;
    qint64 den;
};
// These rates drive the round-trip loops, with the name serving as the failure message. 48 is not
// one of the presets, so the loops also cover a rate outside that list.
const Rate RATES[] = {{"23.976", 24000, 1001}, {"25", 25, 1},    {"29.97", 30000, 1001},
                      {"59.94", 60000, 1001},  {"60", 60, 1},    {"48", 48, 1}};

// Turns a thrown ValueError into its message so that it can be compared. A call that does not
// throw gives an empty string, which cannot match a non-empty expected message; other exception
// types pass through.
QString error_of(const std::function<void()> &call) {
    try {
        call();
    } catch (const ValueError &error) {
        return error.message();
    }
    return QString();
}

}  // namespace

class TestSequenceTimecode : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void presets_in_order() {
        const QStringList labels{"23.976 fps", "24 fps", "25 fps", "29.97 fps",
                                 "30 fps",     "50 fps", "59.94 fps", "60 fps"};
        // The size is checked before the loop because QCOMPARE leaves the function on failure, so
        // labels is never indexed past its eight entries.
        QCOMPARE(tc::FPS_PRESETS.size(), std::size_t(8));
        for (std::size_t i = 0; i < tc::FPS_PRESETS.size(); ++i) QCOMPARE(tc::FPS_PRESETS[i].label, labels[int(i)]);
        QCOMPARE(tc::FPS_PRESETS[0].numerator, 24000);
        QCOMPARE(tc::FPS_PRESETS[0].denominator, 1001);
        QCOMPARE(tc::FPS_PRESETS[6].numerator, 60000);
        QCOMPARE(tc::FPS_PRESETS[7].denominator, 1);
    }

    // The reduced columns hold the fraction in lowest terms, and nominal is the whole number of
    // frames counted per timecode second.
    void rate_values_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("reduced_num");
        QTest::addColumn<qint64>("reduced_den");
        QTest::addColumn<qint64>("nominal");
        QTest::addColumn<bool>("drop_frame");
        QTest::newRow("23.976") << qint64(24000) << qint64(1001) << qint64(24000) << qint64(1001) << qint64(24) << false;
        QTest::newRow("29.97") << qint64(30000) << qint64(1001) << qint64(30000) << qint64(1001) << qint64(30) << true;
        QTest::newRow("59.94") << qint64(60000) << qint64(1001) << qint64(60000) << qint64(1001) << qint64(60) << true;
        // 60000/2002 reduces to 30000/1001 but has no drop-frame support: that test looks at the
        // terms as given, while the fraction and the nominal rate come out the same as for 29.97.
        QTest::newRow("29.97 other terms") << qint64(60000) << qint64(2002) << qint64(30000) << qint64(1001) << qint64(30) << false;
        QTest::newRow("30") << qint64(30) << qint64(1) << qint64(30) << qint64(1) << qint64(30) << false;
        QTest::newRow("reduced 50/2") << qint64(50) << qint64(2) << qint64(25) << qint64(1) << qint64(25) << false;
        // Nominal rates round ties to the even number, so 2.5 gives 2 here and 3.5 gives 4 in the
        // next row.
        QTest::newRow("half to even down") << qint64(5) << qint64(2) << qint64(5) << qint64(2) << qint64(2) << false;
        QTest::newRow("half to even up") << qint64(7) << qint64(2) << qint64(7) << qint64(2) << qint64(4) << false;
        // 1/3 would round to 0, but a nominal rate of 0 would leave nothing to divide labels by,
        // so 1 is the lowest value.
        QTest::newRow("below 1 is 1") << qint64(1) << qint64(3) << qint64(1) << qint64(3) << qint64(1) << false;
        QTest::newRow("zero terms raised") << qint64(0) << qint64(0) << qint64(1) << qint64(1) << qint64(1) << false;
        // Each term below 1 is raised to 1 on its own before reducing. The two minus signs
        // therefore do not cancel into 30000/1001.
        QTest::newRow("negative terms raised") << qint64(-30000) << qint64(-1001) << qint64(1) << qint64(1) << qint64(1) << false;
        // A double cannot hold this value exactly, so the nominal rate has to be found in
        // integers.
        QTest::newRow("huge") << MAX64 << qint64(1) << MAX64 << qint64(1) << MAX64 << false;
    }
    void rate_values() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, reduced_num);
        QFETCH(qint64, reduced_den);
        QFETCH(qint64, nominal);
        QFETCH(bool, drop_frame);
        QCOMPARE(tc::fps_fraction(num, den), (tc::Fraction{reduced_num, reduced_den}));
        QCOMPARE(tc::fps_value(num, den), double(reduced_num) / double(reduced_den));
        QCOMPARE(tc::nominal_fps(num, den), nominal);
        QCOMPARE(tc::supports_drop_frame(num, den), drop_frame);
    }

    // For each time, index is the nearest frame with ties going up, and snapped is the start of
    // that frame in whole milliseconds.
    void frame_conversions_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("index");
        QTest::addColumn<qint64>("snapped");
        // 1000 ms is 29.97 frames, which rounds to frame 30, and 30 * 1001 / 30 gives a start of
        // 1001 ms. Snapping can therefore move a time forward.
        QTest::newRow("29.97 1000 snaps to 1001") << qint64(30000) << qint64(1001) << qint64(1000) << qint64(30) << qint64(1001);
        QTest::newRow("29.97 1001 exact") << qint64(30000) << qint64(1001) << qint64(1001) << qint64(30) << qint64(1001);
        QTest::newRow("29.97 20") << qint64(30000) << qint64(1001) << qint64(20) << qint64(1) << qint64(33);
        QTest::newRow("29.97 one hour") << qint64(30000) << qint64(1001) << qint64(3600000) << qint64(107892) << qint64(3599996);
        // A frame lasts 40 ms at 25 fps, so 20 ms is exactly half a frame and goes to frame 1,
        // while 19 ms is 0.475 of a frame and stays at 0.
        QTest::newRow("25 half frame rounds up") << qint64(25) << qint64(1) << qint64(20) << qint64(1) << qint64(40);
        QTest::newRow("25 below half") << qint64(25) << qint64(1) << qint64(19) << qint64(0) << qint64(0);
        QTest::newRow("25 1001") << qint64(25) << qint64(1) << qint64(1001) << qint64(25) << qint64(1000);
        QTest::newRow("23.976 1000") << qint64(24000) << qint64(1001) << qint64(1000) << qint64(24) << qint64(1001);
        // 3600000 * 24 / 1001 is 86313.69, so the frame is 86314, which starts at 3600013.08 ms.
        QTest::newRow("23.976 one hour") << qint64(24000) << qint64(1001) << qint64(3600000) << qint64(86314) << qint64(3600013);
        QTest::newRow("59.94 20") << qint64(60000) << qint64(1001) << qint64(20) << qint64(1) << qint64(17);
        QTest::newRow("59.94 day") << qint64(60000) << qint64(1001) << qint64(86399999) << qint64(5178821) << qint64(86399997);
        QTest::newRow("60 60060") << qint64(60) << qint64(1) << qint64(60060) << qint64(3604) << qint64(60067);
        QTest::newRow("48 20") << qint64(48) << qint64(1) << qint64(20) << qint64(1) << qint64(21);
        QTest::newRow("48 60060") << qint64(48) << qint64(1) << qint64(60060) << qint64(2883) << qint64(60063);
        QTest::newRow("negative time") << qint64(30000) << qint64(1001) << qint64(-500) << qint64(0) << qint64(0);
        // The lowest 64-bit value has no positive counterpart, so it must be clamped to 0 without
        // being negated first.
        QTest::newRow("most negative time") << qint64(25) << qint64(1) << MIN64 << qint64(0) << qint64(0);
        QTest::newRow("zero rate is 1 fps") << qint64(0) << qint64(0) << qint64(1500) << qint64(2) << qint64(2000);
        // The true rate of 0.25 fps makes 6000 ms 1.5 frames, rounded to 2. The nominal rate,
        // which is at least 1, would give 6 instead.
        QTest::newRow("fps below 1 kept exact") << qint64(1) << qint64(4) << qint64(6000) << qint64(2) << qint64(8000);
    }
    void frame_conversions() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, ms);
        QFETCH(qint64, index);
        QFETCH(qint64, snapped);
        QCOMPARE(tc::frame_index_from_ms(ms, num, den), index);
        // Each row also goes through the overload for real numbers, which must agree with the
        // integer one on whole milliseconds.
        QCOMPARE(tc::frame_index_from_ms(double(ms), num, den), index);
        QCOMPARE(tc::quantize_ms(ms, num, den), snapped);
        // Snapping equals finding the index and then taking that frame's start, so both routes
        // share one expected value.
        QCOMPARE(tc::ms_from_frame_index(index, num, den), snapped);
    }

    void frame_starts_round_half_up() {
        // The exact starts are 0, 33.37, 66.73 and 100.1 ms. Each is rounded from its own index,
        // so rounding errors do not add up over the frames.
        const qint64 ntsc[] = {0, 33, 67, 100};
        for (int i = 0; i < 4; ++i) QCOMPARE(tc::ms_from_frame_index(i, 30000, 1001), ntsc[i]);
        const qint64 film[] = {0, 42, 83, 125, 167, 209};
        for (int i = 0; i < 6; ++i) QCOMPARE(tc::ms_from_frame_index(i, 24000, 1001), film[i]);
        // 59.94: frame 30 starts at 500.5 ms, which rounds up.
        QCOMPARE(tc::ms_from_frame_index(30, 60000, 1001), qint64(501));
        // Negative indexes count as frame 0, so a start time is never below 0.
        QCOMPARE(tc::ms_from_frame_index(-3, 30000, 1001), qint64(0));
        QCOMPARE(tc::ms_from_frame_index(MIN64, 25, 1), qint64(0));
    }

    void real_milliseconds() {
        // Whole microseconds first, halves to even: 19.9995 ms is 20000 us
        // (a half frame at 25 fps, rounding up) while 19.4 ms stays below.
        QCOMPARE(tc::frame_index_from_ms(19.9995, 25, 1), qint64(1));
        // 19.4 ms is 19400 us, or 0.485 of a frame at 25 fps.
        QCOMPARE(tc::frame_index_from_ms(19.4, 25, 1), qint64(0));
        QCOMPARE(tc::frame_index_from_ms(0.0005, 1000, 1), qint64(0));   // 0.5 us -> 0 us
        QCOMPARE(tc::frame_index_from_ms(0.5, 1000, 1), qint64(1));      // half a frame rounds up
        QCOMPARE(tc::frame_index_from_ms(-0.2, 25, 1), qint64(0));
        QCOMPARE(tc::quantize_ms(1000.4, 30000, 1001), qint64(1001));
        // 60059.6 ms is 1799.99 frames, so it rounds to frame 1800, whose drop-frame label is
        // 1802: one minute and two frames.
        QCOMPARE(tc::format_timecode(60059.6, 30000, 1001, "DF"), QStringLiteral("00:01:00;02"));
        // Other integer types are exact integers, not reals.
        QCOMPARE(tc::frame_index_from_ms(20, 25, 1), qint64(1));
        QCOMPARE(tc::frame_index_from_ms(20u, 25, 1), qint64(1));
        // An unsigned value above the signed maximum must be clamped to it. Wrapping would turn it
        // into -1 and give frame 0.
        QCOMPARE(tc::frame_index_from_ms(std::numeric_limits<quint64>::max(), 1, 1000),
                 tc::frame_index_from_ms(MAX64, 1, 1000));
    }

    // Rounding a start to whole milliseconds moves it by at most 0.5 ms. That is less than half a
    // frame as long as a frame lasts more than 1 ms, so the index survives the trip.
    void frame_round_trip_all_rates() {
        // Below 1000 fps every frame start maps back to its own frame.
        for (const Rate &rate : RATES) {
            for (qint64 index = 0; index < 200000; index += 7) {
                const qint64 ms = tc::ms_from_frame_index(index, rate.num, rate.den);
                QVERIFY2(tc::frame_index_from_ms(ms, rate.num, rate.den) == index, rate.name);
                QVERIFY2(tc::quantize_ms(ms, rate.num, rate.den) == ms, rate.name);
            }
        }
    }

    void huge_terms_give_the_same_rate() {
        // 29.97 and 25 with both terms scaled by 2^48: the products no longer
        // fit 128 bits, yet every result must equal the plain rate's.
        const qint64 scale = qint64(1) << 48;
        // The scale still leaves the terms inside 64 bits: 30000 * 2^48 is about 8.4e18, below the
        // limit of about 9.2e18. A larger numerator in this list could overflow in the test
        // itself.
        for (const auto &[num, den] : {std::pair<qint64, qint64>{30000, 1001}, {25, 1}}) {
            std::vector<qint64> times{-7, std::numeric_limits<qint64>::max() / 1000};
            // Tripling reaches large times in few steps, and the next loop adds a dense run of
            // short times.
            for (qint64 ms = 0; ms < 50'000'000'000; ms = ms * 3 + 11) times.push_back(ms);
            for (qint64 ms = 0; ms < 5'000'000; ms += 997) times.push_back(ms);
            for (const qint64 ms : times) {
                QCOMPARE(tc::frame_index_from_ms(ms, num * scale, den * scale), tc::frame_index_from_ms(ms, num, den));
                QCOMPARE(tc::quantize_ms(ms, num * scale, den * scale), tc::quantize_ms(ms, num, den));
            }
            for (qint64 index = 0; index < 100000; index += 97)
                QCOMPARE(tc::ms_from_frame_index(index, num * scale, den * scale), tc::ms_from_frame_index(index, num, den));
        }
    }

    void hostile_values_saturate() {
        // Rate 1/1 written with huge terms: the products leave 128 bits.
        QCOMPARE(tc::frame_index_from_ms(MAX64, MAX64, MAX64), qint64(9223372036854776));
        // The true index is far above 64 bits and stops at the maximum. With the terms swapped,
        // the next line gets about 0.001 of a frame, which rounds to 0.
        QCOMPARE(tc::frame_index_from_ms(MAX64, MAX64, 1), MAX64);
        QCOMPARE(tc::frame_index_from_ms(MAX64, 1, MAX64), qint64(0));
        // MAX64 frames at MAX64 frames per second last exactly one second. The result is small
        // although the intermediate product is huge, so limiting the product too early would spoil
        // it.
        QCOMPARE(tc::ms_from_frame_index(MAX64, MAX64, 1), qint64(1000));
        QCOMPARE(tc::ms_from_frame_index(MAX64, 1, MAX64), MAX64);
        // The rate is 1 fps, so the exact answer is 1000 times the index. It still fits 64 bits
        // and must come out in full, not as the limit.
        QCOMPARE(tc::ms_from_frame_index(5'000'000'000'000'000, (qint64(1) << 62) + 1, (qint64(1) << 62) + 1),
                 qint64(5'000'000'000'000'000'000));
        QCOMPARE(tc::ms_from_frame_index(MAX64, 30000, 1001), MAX64);
        // The nearest frame start lies 7 ms below the largest time, so this result is an ordinary
        // snap and not a saturated value.
        QCOMPARE(tc::quantize_ms(MAX64, 30000, 1001), qint64(9223372036854775800));
        // Real times beyond the integer range are held at its ends before the conversion, so 1e300
        // and infinity act like MAX64. NaN counts as 0.
        QCOMPARE(tc::frame_index_from_ms(1e300, 30000, 1001), tc::frame_index_from_ms(MAX64, 30000, 1001));
        QCOMPARE(tc::frame_index_from_ms(double(INFINITY), 25, 1), tc::frame_index_from_ms(MAX64, 25, 1));
        QCOMPARE(tc::frame_index_from_ms(-double(INFINITY), 25, 1), qint64(0));
        QCOMPARE(tc::frame_index_from_ms(double(NAN), 25, 1), qint64(0));
        // The same time gives more hours in drop-frame than in the next line. A drop-frame hour
        // takes 107892 frames, a plain one 108000, so plain labels fall behind the clock at 29.97
        // fps.
        QCOMPARE(tc::format_timecode(MAX64, 30000, 1001, "DF"), QStringLiteral("2562050350065:33:56;00"));
        QCOMPARE(tc::format_timecode(MAX64, 30000, 1001), QStringLiteral("2559488299715:30:00:00"));
        QCOMPARE(tc::format_timecode(MAX64, 1, 1), QStringLiteral("2562047788015:12:56:00"));
        QCOMPARE(tc::format_timecode(MAX64, MAX64, 1), QStringLiteral("00:00:01:00"));  // the index saturates
        // The label is larger than the count because of the skipped numbers, so it passes the
        // 64-bit limit and stops there.
        QCOMPARE(tc::drop_frame_label_from_frame_count(MAX64, 30000, 1001), MAX64);
        // No saturation occurs in this direction: 35964 of each 36000 labels are real frames at
        // 59.94, so the count is about 0.999 of the label.
        QCOMPARE(tc::frame_count_from_drop_frame_label(MAX64, 60000, 1001), qint64(9214148664817921031));
    }

    // A label is the frame count plus the numbers skipped so far. Frame numbers are skipped in the
    // labels, and no frame itself is lost.
    void drop_frame_labels_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("label");
        QTest::newRow("29.97 start") << qint64(30000) << qint64(0) << qint64(0);
        QTest::newRow("29.97 last of minute 0") << qint64(30000) << qint64(1799) << qint64(1799);
        // Minute 1 skips two numbers, so frame 1800 gets label 1800 + 2 = 1802.
        QTest::newRow("29.97 first of minute 1") << qint64(30000) << qint64(1800) << qint64(1802);
        // Nine of the first ten minutes skip two numbers each, and 17982 + 9 * 2 = 18000. The
        // skips at minutes 1 to 9 are already included in the row below, where 17981 becomes
        // 17999.
        QTest::newRow("29.97 ten minutes") << qint64(30000) << qint64(17982) << qint64(18000);
        QTest::newRow("29.97 ten minutes minus 1") << qint64(30000) << qint64(17981) << qint64(17999);
        QTest::newRow("29.97 one hour") << qint64(30000) << qint64(107892) << qint64(108000);
        QTest::newRow("59.94 first of minute 1") << qint64(60000) << qint64(3600) << qint64(3604);
        // At 59.94 four numbers are skipped per minute, so ten minutes hold 36000 - 9 * 4 = 35964
        // frames.
        QTest::newRow("59.94 ten minutes") << qint64(60000) << qint64(35964) << qint64(36000);
        QTest::newRow("negative count") << qint64(30000) << qint64(-5) << qint64(0);
        QTest::newRow("no drop frame at 30") << qint64(30) << qint64(1800) << qint64(1800);
    }
    void drop_frame_labels() {
        QFETCH(qint64, num);
        QFETCH(qint64, count);
        QFETCH(qint64, label);
        // The denominator is derived from the numerator: 30 means 30/1 and other values are taken
        // over 1001. A row with another whole rate needs this line changed.
        const qint64 den = num == 30 ? 1 : 1001;
        QCOMPARE(tc::drop_frame_label_from_frame_count(count, num, den), label);
        // A negative count became label 0, so the way back gives 0 and not the original count.
        QCOMPARE(tc::frame_count_from_drop_frame_label(label, num, den), std::max<qint64>(count, 0));
    }

    void drop_frame_labels_skip_exactly_the_dropped_ones() {
        // Walk the frames and check that the labels skip exactly the first D
        // labels of each minute that is not a tenth minute, and that the
        // inverse gives the frame back.
        for (const qint64 num : {qint64(30000), qint64(60000)}) {
            const qint64 nominal = num / 1000;
            const qint64 dropped = nominal == 60 ? 4 : 2;
            // Starting at -1 makes the step to label 0 equal to 1, so the first frame needs no
            // special case.
            qint64 previous = -1;
            // 25 nominal minutes cross minutes 10 and 20, so the walk meets both the minutes that
            // skip labels and the ones that keep them.
            for (qint64 count = 0; count < nominal * 60 * 25; ++count) {
                const qint64 label = tc::drop_frame_label_from_frame_count(count, num, 1001);
                const qint64 minute = label / (nominal * 60);
                const qint64 in_minute = label % (nominal * 60);
                QVERIFY(!(minute % 10 != 0 && in_minute < dropped));
                const qint64 step = label - previous;
                // This is the first label after a gap. At 29.97 the labels go from 1799 to 1802, a
                // step of 3, which is the two dropped numbers plus one.
                if (minute % 10 != 0 && in_minute == dropped) {
                    QCOMPARE(step, dropped + 1);
                } else {
                    QCOMPARE(step, qint64(1));
                }
                QCOMPARE(tc::frame_count_from_drop_frame_label(label, num, 1001), count);
                previous = label;
            }
        }
    }

    void drop_frame_round_trip_wide_range() {
        for (const qint64 num : {qint64(30000), qint64(60000)}) {
            // The stride shares no factor with the ten-minute cycles of 17982 and 35964 frames, so
            // the samples fall at changing places within a cycle.
            for (qint64 count = 0; count < 4'000'000'000; count += 999'983) {
                const qint64 label = tc::drop_frame_label_from_frame_count(count, num, 1001);
                QCOMPARE(tc::frame_count_from_drop_frame_label(label, num, 1001), count);
            }
            // Near 2^60 neighbouring doubles are 256 apart, so steps of 13 frames would expose
            // label arithmetic done in floating point.
            const qint64 far = qint64(1) << 60;
            for (qint64 count = far; count < far + 100000; count += 13) {
                const qint64 label = tc::drop_frame_label_from_frame_count(count, num, 1001);
                QCOMPARE(tc::frame_count_from_drop_frame_label(label, num, 1001), count);
            }
        }
    }

    // In drop-frame mode the last separator is a semicolon, but just at rates that support it;
    // elsewhere the mode is ignored and colons are written.
    void format_timecode_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("text");
        // 60060 ms is frame 1800. Drop-frame gives it label 1802, hence ;02, while the plain row
        // below divides 1800 by 30 and gets exactly one minute.
        QTest::newRow("29.97 DF minute") << qint64(30000) << qint64(1001) << qint64(60060) << "DF" << "00:01:00;02";
        QTest::newRow("29.97 NDF minute") << qint64(30000) << qint64(1001) << qint64(60060) << "NDF" << "00:01:00:00";
        QTest::newRow("29.97 DF hour") << qint64(30000) << qint64(1001) << qint64(3600000) << "DF" << "01:00:00;00";
        // Frame 107892 is 3596 * 30 + 12, so after an hour of real time the plain label reads 59
        // minutes, 56 seconds and 12 frames.
        QTest::newRow("29.97 NDF hour") << qint64(30000) << qint64(1001) << qint64(3600000) << "NDF" << "00:59:56:12";
        QTest::newRow("29.97 DF ten minutes") << qint64(30000) << qint64(1001) << qint64(600001) << "DF" << "00:10:00;00";
        QTest::newRow("29.97 DF before minute") << qint64(30000) << qint64(1001) << qint64(60026) << "DF" << "00:00:59;29";
        QTest::newRow("29.97 DF ten hours") << qint64(30000) << qint64(1001) << qint64(36000000) << "DF" << "10:00:00;01";
        QTest::newRow("29.97 lower-case df") << qint64(30000) << qint64(1001) << qint64(60060) << "df" << "00:01:00;02";
        QTest::newRow("29.97 empty mode") << qint64(30000) << qint64(1001) << qint64(60060) << "" << "00:01:00:00";
        QTest::newRow("29.97 hours grow") << qint64(30000) << qint64(1001) << qint64(359999999) << "DF" << "100:00:00;11";
        QTest::newRow("59.94 DF minute") << qint64(60000) << qint64(1001) << qint64(60060) << "DF" << "00:01:00;04";
        QTest::newRow("59.94 DF day") << qint64(60000) << qint64(1001) << qint64(86399999) << "DF" << "24:00:00;05";
        QTest::newRow("59.94 NDF hour") << qint64(60000) << qint64(1001) << qint64(3600000) << "NDF" << "00:59:56:24";
        QTest::newRow("23.976 DF is NDF") << qint64(24000) << qint64(1001) << qint64(3600000) << "DF" << "00:59:56:10";
        // The last millisecond of the day rounds up to frame 2160000. Hours do not wrap at 24, so
        // the text is 24:00:00:00 and not zero.
        QTest::newRow("25 day") << qint64(25) << qint64(1) << qint64(86399999) << "NDF" << "24:00:00:00";
        // The 02 comes from rounding, not from skipped labels: 60060 ms is 1801.8 frames at 30
        // fps, so the frame is 1802, two past the minute.
        QTest::newRow("30 DF writes colons") << qint64(30) << qint64(1) << qint64(60060) << "DF" << "00:01:00:02";
        QTest::newRow("60000/2002 DF writes colons") << qint64(60000) << qint64(2002) << qint64(60060) << "DF" << "00:01:00:00";
        QTest::newRow("60") << qint64(60) << qint64(1) << qint64(60060) << "NDF" << "00:01:00:04";
        QTest::newRow("48") << qint64(48) << qint64(1) << qint64(60060) << "NDF" << "00:01:00:03";
        QTest::newRow("negative") << qint64(25) << qint64(1) << qint64(-40) << "NDF" << "00:00:00:00";
        QTest::newRow("1/1 ms") << qint64(0) << qint64(0) << qint64(3723000) << "NDF" << "01:02:03:00";
    }
    void format_timecode() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, ms);
        QFETCH(QString, mode);
        QFETCH(QString, text);
        QCOMPARE(tc::format_timecode(ms, num, den, mode), text);
        QCOMPARE(tc::format_timecode(double(ms), num, den, mode), text);
    }

    // The time is one where the two modes differ, so a changed default would be noticed.
    void format_timecode_default_mode_is_ndf() {
        QCOMPARE(tc::format_timecode(60060, 30000, 1001), QStringLiteral("00:01:00:00"));
    }

    // An empty error column marks a text that must be accepted. In rows with an error the ms value
    // is not looked at.
    void parse_timecode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("error");
        // Accepted texts.
        QTest::newRow("DF minute") << "00:01:00;02" << qint64(30000) << qint64(1001) << "NDF" << qint64(60060) << "";
        // Frame 17982 starts at 599999.4 ms; 600001 ms formats as this label too.
        QTest::newRow("DF ten minutes") << "00:10:00;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(599999) << "";
        QTest::newRow("DF hour") << "01:00:00;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(3599996) << "";
        // Numbers are skipped in second 0 of a minute, so ;00 is valid one second later. Label
        // 1830 less the two skipped is frame 1828, which starts at 60994.27 ms.
        QTest::newRow("DF second of dropped minute") << "00:01:01;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(60994) << "";
        QTest::newRow("NDF minute at 29.97") << "00:01:00:00" << qint64(30000) << qint64(1001) << "NDF" << qint64(60060) << "";
        QTest::newRow("empty mode is NDF") << "00:01:00:00" << qint64(30000) << qint64(1001) << "" << qint64(60060) << "";
        QTest::newRow("25 fps ten s") << "00:00:10:00" << qint64(25) << qint64(1) << "NDF" << qint64(10000) << "";
        // Frame 30 at 59.94 starts at 500.5 ms, and the half goes up.
        QTest::newRow("59.94 frame 30") << "00:00:00:30" << qint64(60000) << qint64(1001) << "NDF" << qint64(501) << "";
        QTest::newRow("59.94 DF minute") << "00:01:00;04" << qint64(60000) << qint64(1001) << "NDF" << qint64(60060) << "";
        QTest::newRow("single digits") << "0:1:0;2" << qint64(30000) << qint64(1001) << "NDF" << qint64(60060) << "";
        QTest::newRow("many hour digits") << "0001:00:00:00" << qint64(25) << qint64(1) << "NDF" << qint64(3600000) << "";
        QTest::newRow("blanks around") << "  00:00:01:00\t" << qint64(48) << qint64(1) << "NDF" << qint64(1000) << "";
        // The escape takes exactly four hex digits, so this is an ideographic space followed by
        // 00:00:01:00. Such blanks are trimmed from the ends like ASCII ones.
        QTest::newRow("ideographic space") << QStringLiteral("\u300000:00:01:00\u3000") << qint64(25) << qint64(1) << "NDF" << qint64(1000) << "";
        QTest::newRow("full-width digits") << QStringLiteral("００:０１:００;０２") << qint64(30000) << qint64(1001) << "NDF" << qint64(60060) << "";
        QTest::newRow("arabic-indic digits") << QStringLiteral("٠٠:٠٠:١٠:٠٠") << qint64(25) << qint64(1) << "NDF" << qint64(10000) << "";
        // Each of these digits takes two UTF-16 units in a QString, so digits have to be read and
        // counted by code point for the two-digit limit to hold.
        QTest::newRow("digits beyond the BMP") << QStringLiteral("𝟎𝟎:𝟎𝟎:𝟏𝟎:𝟎𝟎") << qint64(25) << qint64(1) << "NDF" << qint64(10000) << "";
        QTest::newRow("23.976") << "00:00:01:00" << qint64(24000) << qint64(1001) << "NDF" << qint64(1001) << "";
        // The hours do not fit 64 bits. Their digit count is not limited, so the text is valid and
        // the time stops at the maximum.
        QTest::newRow("huge hours saturate") << "99999999999999999999999:00:00:00" << qint64(25) << qint64(1) << "NDF" << MAX64 << "";
        QTest::newRow("huge hours DF saturate") << "99999999999999999999999:00:00;00" << qint64(30000) << qint64(1001) << "NDF" << MAX64 << "";
        QTest::newRow("huge rate") << "00:00:01:00" << MAX64 << qint64(1) << "NDF" << qint64(1000) << "";
        // Format.
        QTest::newRow("only the last may be ;") << "00;00;10;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("three parts") << "1:2:3" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("empty") << "" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("three frame digits") << "00:00:00:000" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << FORMAT_ERROR;
        // The value 100 is also out of range, but the shape of the text is judged first, so the
        // format message wins.
        QTest::newRow("three minute digits") << "00:100:00:00" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("sign") << "-1:00:00:00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("fraction") << "00:00:01.5:00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("five parts") << "0:00:00:00:00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("full-width colon") << QStringLiteral("00：00：01：00") << qint64(25) << qint64(1) << "NDF" << qint64(0) << FORMAT_ERROR;
        // Superscript two is a Unicode number but not a decimal digit, so the digit test must not
        // accept numeric characters in general.
        QTest::newRow("superscript is no digit") << QStringLiteral("00:00:0²:00") << qint64(25) << qint64(1) << "NDF" << qint64(0) << FORMAT_ERROR;
        QTest::newRow("blank inside") << "00: 00:01:00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << FORMAT_ERROR;
        // Range, tested before any drop-frame rule.
        QTest::newRow("minutes 60") << "00:60:00:00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << RANGE_ERROR;
        QTest::newRow("seconds 60") << "00:00:60:00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << RANGE_ERROR;
        // Frame numbers run from 0 to the nominal rate less one, so 29 is the last valid one at
        // 29.97.
        QTest::newRow("frames 30 at 29.97") << "00:00:00:30" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << RANGE_ERROR;
        // The semicolon is also wrong at 25 fps, but the range message has to come first.
        QTest::newRow("frames 25 at 25 before DF rate") << "00:00:00;25" << qint64(25) << qint64(1) << "NDF" << qint64(0) << RANGE_ERROR;
        QTest::newRow("range before dropped label") << "00:01:60;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << RANGE_ERROR;
        // Drop-frame at a rate without it, tested before dropped labels.
        QTest::newRow("DF at 25") << "00:00:10;00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << DF_RATE_ERROR;
        // This label would be a dropped one at 29.97. The rate is tested earlier, so the user
        // hears about the rate instead.
        QTest::newRow("DF at 25 dropped label") << "00:01:00;00" << qint64(25) << qint64(1) << "NDF" << qint64(0) << DF_RATE_ERROR;
        QTest::newRow("DF at 60000/2002") << "00:00:10;00" << qint64(60000) << qint64(2002) << "NDF" << qint64(0) << DF_RATE_ERROR;
        // The DF mode alone asks for drop-frame reading, even when the text has colons throughout.
        QTest::newRow("DF mode at 30 with colons") << "00:00:10:00" << qint64(30) << qint64(1) << "DF" << qint64(0) << DF_RATE_ERROR;
        // Dropped labels.
        QTest::newRow("dropped 00:01:00;00") << "00:01:00;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << DROPPED_ERROR;
        QTest::newRow("dropped 00:01:00;01") << "00:01:00;01" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << DROPPED_ERROR;
        // Minute 11 is not a multiple of ten, so it skips its first labels like minute 1 does; the
        // hour has no influence.
        QTest::newRow("dropped 01:11:00;00") << "01:11:00;00" << qint64(30000) << qint64(1001) << "NDF" << qint64(0) << DROPPED_ERROR;
        // Four numbers are dropped at 59.94, so ;03 is still missing and ;04 is the first valid
        // label.
        QTest::newRow("dropped at 59.94") << "00:01:00;03" << qint64(60000) << qint64(1001) << "NDF" << qint64(0) << DROPPED_ERROR;
        QTest::newRow("DF mode reads colons as DF") << "00:01:00:00" << qint64(30000) << qint64(1001) << "DF" << qint64(0) << DROPPED_ERROR;
        QTest::newRow("lower-case df mode") << "00:01:00:00" << qint64(30000) << qint64(1001) << "df" << qint64(0) << DROPPED_ERROR;
    }
    void parse_timecode() {
        QFETCH(QString, text);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, mode);
        QFETCH(qint64, ms);
        QFETCH(QString, error);
        if (error.isEmpty()) {
            QCOMPARE(tc::parse_timecode(text, num, den, mode), ms);
        } else {
            // The returned time is ignored. If the parser accepts the text, error_of gives an
            // empty string and the comparison fails.
            QCOMPARE(error_of([&] { tc::parse_timecode(text, num, den, mode); }), error);
        }
    }

    void parse_accepts_every_label_of_a_tenth_minute() {
        // Tenth minutes keep all their labels.
        QCOMPARE(tc::parse_timecode("00:20:00;00", 30000, 1001), qint64(1199999));
        // Label 36001 less the 36 numbers skipped in twenty minutes is frame 35965, which starts
        // at 1200032.17 ms.
        QCOMPARE(tc::parse_timecode("00:20:00;01", 30000, 1001), qint64(1200032));
        QCOMPARE(tc::parse_timecode("00:00:00;00", 60000, 1001), qint64(0));
    }

    void format_parse_round_trip() {
        // What is written reads back as the same frame, in both modes.
        for (const Rate &rate : RATES) {
            // DF is tried just at rates that support it, because the parser rejects that mode at
            // the others.
            const QStringList modes = tc::supports_drop_frame(rate.num, rate.den)
                                          ? QStringList{"NDF", "DF"} : QStringList{"NDF"};
            for (const QString &mode : modes) {
                for (qint64 ms = 0; ms < 8 * 3600 * 1000; ms += 12347) {
                    const QString text = tc::format_timecode(ms, rate.num, rate.den, mode);
                    // The text holds whole frames, so what comes back is the start of the nearest
                    // frame and not the original time.
                    QCOMPARE(tc::parse_timecode(text, rate.num, rate.den, mode), tc::quantize_ms(ms, rate.num, rate.den));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestSequenceTimecode)
#include "tst_sequence_timecode.moc"
