// Value functions of the media module, table-driven.
#include "core/errors.h"
#include "media/media_values.h"

#include <QTest>

using namespace velmora;

// Checks the value functions for timecodes, frame rates, ranges and deinterlacing against tables
// of literal inputs and results. Each slot ending in _data fills the rows, and Qt Test then runs
// the slot of the same name once per row. QFETCH finds a column by its name and type, so both must
// match between the two slots. The class has no fields, so the slots share nothing and can run in
// any order.
class TestMediaValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_timecode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("error");
        const QString format = QStringLiteral("時刻は 00:00:00.000 の形式で入力してください。");
        // A comma counts as the decimal point: 1,5 is 1.5 seconds, so 1500 ms.
        QTest::newRow("comma decimal") << "1,5" << qint64(1500) << "";
        // With two parts the first is minutes without an upper limit: 90 * 60 * 1000 = 5400000.
        // With three parts, as in "1:60:00" below, minutes stop at 59.
        QTest::newRow("minutes unlimited") << "90:00" << qint64(5400000) << "";
        QTest::newRow("seconds only") << "75" << qint64(75000) << "";
        QTest::newRow("hms with fraction") << " 1:02:03.004 " << qint64(3723004) << "";
        // 0.0005 s is half a millisecond, a tie between 0 and 1. The even neighbour 0 wins, where
        // rounding half up would give 1.
        QTest::newRow("half ms to even") << "0.0005" << qint64(0) << "";
        QTest::newRow("blanks in parts") << "1: 30.5" << qint64(90500) << "";
        QTest::newRow("empty") << "   " << qint64(0) << QStringLiteral("時刻を入力してください。");
        QTest::newRow("minutes 60") << "1:60:00" << qint64(0) << QStringLiteral("分は0～59の範囲で入力してください。");
        // The limit on seconds holds only after a minutes part: "75" alone is accepted above,
        // "0:60" is not.
        QTest::newRow("seconds 60") << "0:60" << qint64(0) << QStringLiteral("秒は0～59.999の範囲で入力してください。");
        QTest::newRow("four parts") << "1:2:3:4" << qint64(0) << format;
        QTest::newRow("inf") << "inf" << qint64(0) << format;
        QTest::newRow("nan") << "nan" << qint64(0) << format;
        QTest::newRow("fractional minutes") << "1.5:00" << qint64(0) << format;
        QTest::newRow("word") << "abc" << qint64(0) << format;
        QTest::newRow("negative") << "-1:00" << qint64(0) << QStringLiteral("時刻には0以上の値を指定してください。");
        // Twenty digits of hours do not fit in 64 bits. The text must end in the format error, not
        // in a wrapped number.
        QTest::newRow("huge") << "99999999999999999999:00:00" << qint64(0) << format;
    }
    void parse_timecode() {
        QFETCH(QString, text);
        QFETCH(qint64, ms);
        QFETCH(QString, error);
        if (error.isEmpty()) {
            QCOMPARE(qint64(media::parse_timecode(text)), ms);
        } else {
            try {
                media::parse_timecode(text);
                // Reached only when nothing was thrown. An exception of another type is not caught
                // here and leaves the slot.
                QFAIL("expected a value error");
            } catch (const ValueError &e) {
                QCOMPARE(e.message(), error);
            }
        }
    }

    void format_ms_data() {
        QTest::addColumn<double>("ms");
        QTest::addColumn<bool>("millis");
        QTest::addColumn<QString>("text");
        QTest::newRow("h m s ms") << 3723004.0 << true << "01:02:03.004";
        QTest::newRow("negative clamps") << -5.0 << true << "00:00:00.000";
        // Two digits are the least width for hours, not a limit: 360000000 / 3600000 = 100.
        QTest::newRow("hundred hours") << 360000000.0 << true << "100:00:00.000";
        // Rounding would give 00:00:02.000. The fraction of a millisecond is cut off instead.
        QTest::newRow("fraction truncated") << 1999.9 << true << "00:00:01.999";
        QTest::newRow("no millis not carried") << 59999.0 << false << "00:00:59";
        QTest::newRow("no millis") << 3723004.0 << false << "01:02:03";
        QTest::newRow("zero") << 0.0 << true << "00:00:00.000";
        QTest::newRow("nan") << qQNaN() << true << "00:00:00.000";
    }
    void format_ms() {
        QFETCH(double, ms);
        QFETCH(bool, millis);
        QFETCH(QString, text);
        QCOMPARE(media::format_ms(ms, millis), text);
    }

    void parse_fps_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("fps");
        QTest::newRow("ntsc") << "30000/1001" << 30000.0 / 1001.0;
        QTest::newRow("integer ratio") << "25/1" << 25.0;
        QTest::newRow("plain") << "23.976" << 23.976;
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("zero over zero") << "0/0" << 0.0;
        QTest::newRow("zero denominator") << "30/0" << 0.0;
        // The first slash leaves "30" and "1/2". The second piece is no number, so the rate is 0.
        QTest::newRow("split at first slash") << "30/1/2" << 0.0;
        QTest::newRow("word") << "fast" << 0.0;
        QTest::newRow("infinite") << "inf" << 0.0;
        QTest::newRow("blanks") << " 50 / 2 " << 25.0;
    }
    void parse_fps() {
        QFETCH(QString, text);
        QFETCH(double, fps);
        // QCOMPARE allows doubles a tiny relative difference, but a row that expects 0.0 passes
        // only on an exact zero.
        QCOMPARE(media::parse_fps(text), fps);
    }

    void merge_ranges_data() {
        using Input = std::vector<std::pair<double, double>>;
        using Output = std::vector<media::MsRange>;
        QTest::addColumn<Input>("ranges");
        QTest::addColumn<qint64>("tolerance");
        QTest::addColumn<Output>("merged");
        // The gap of 3 is within the tolerance of 5, so the first two join. {300, 300} has no
        // length and is dropped.
        QTest::newRow("within tolerance") << Input{{0, 100}, {103, 200}, {300, 300}} << qint64(5) << Output{{0, 200}};
        QTest::newRow("tolerance zero") << Input{{0, 100}, {103, 200}, {300, 300}} << qint64(0)
                                        << Output{{0, 100}, {103, 200}};
        // Input order must not matter. {10, 20} lies inside {0, 50} and must not pull its end
        // back, then {40, 70} extends it to 70.
        QTest::newRow("unsorted and nested") << Input{{500, 600}, {0, 50}, {10, 20}, {40, 70}} << qint64(0)
                                             << Output{{0, 70}, {500, 600}};
        QTest::newRow("touching") << Input{{0, 10}, {10, 20}} << qint64(0) << Output{{0, 20}};
        QTest::newRow("reversed dropped") << Input{{50, 10}} << qint64(5) << Output{};
        // {-50, -10} clamps to {0, 0} and is dropped as empty, while {-5, 20} becomes {0, 20}.
        QTest::newRow("negative clamped") << Input{{-50, -10}, {-5, 20}} << qint64(0) << Output{{0, 20}};
        // Cut to whole milliseconds the ranges are {0, 10} and {15, 20}. A gap equal to the
        // tolerance still joins.
        QTest::newRow("truncated") << Input{{0.9, 10.7}, {15.2, 20.9}} << qint64(5) << Output{{0, 20}};
        QTest::newRow("empty") << Input{} << qint64(5) << Output{};
    }
    void merge_ranges() {
        using Input = std::vector<std::pair<double, double>>;
        using Output = std::vector<media::MsRange>;
        // The alias is needed: the comma inside the pair type would split the macro's arguments.
        QFETCH(Input, ranges);
        QFETCH(qint64, tolerance);
        QFETCH(Output, merged);
        QCOMPARE(media::merge_ranges(ranges, tolerance), merged);
    }

    void deinterlace_filter_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("filter");
        QTest::newRow("auto") << "auto" << "bwdif=mode=send_frame:parity=auto:deint=all";
        QTest::newRow("tff upper") << "TFF" << "bwdif=mode=send_frame:parity=tff:deint=all";
        QTest::newRow("bff") << "bff" << "bwdif=mode=send_frame:parity=bff:deint=all";
        QTest::newRow("off") << "off" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("unknown") << "yadif" << "";
    }
    void deinterlace_filter() {
        QFETCH(QString, mode);
        QFETCH(QString, filter);
        const auto result = media::deinterlace_filter(mode);
        // An empty filter column stands for "no value", so a function that returned an empty
        // string would fail here.
        QCOMPARE(result.has_value(), !filter.isEmpty());
        if (result) QCOMPARE(*result, filter);
    }
};

QTEST_GUILESS_MAIN(TestMediaValues)
#include "tst_media_values.moc"
