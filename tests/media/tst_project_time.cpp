// A time typed against the sequence: frame timecode when the text has the
// shape of one, clock time otherwise, each with its own error text.
#include "core/errors.h"
#include "media/media_values.h"

#include <QTest>
#include <functional>

using namespace velmora;

namespace {

// An empty result means that nothing was thrown. Only ValueError is caught, so any other exception
// escapes to the test and is not mistaken for an expected message.
QString time_error_of(const std::function<void()> &call) {
    try {
        call();
    } catch (const ValueError &error) {
        return error.message();
    }
    return QString();
}

}  // namespace

// Each row carries either a result in ms or an error text, and the body chooses its check by
// whether the error is empty.
class TestProjectTime : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_project_time_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("error");
        // One minute plus 30.5 seconds is 90.5 s. The sequence rate plays no part in clock time.
        QTest::newRow("clock m:s.f") << "1:30.5" << qint64(30000) << qint64(1001) << "NDF" << qint64(90500) << "";
        QTest::newRow("clock seconds") << "90" << qint64(30000) << qint64(1001) << "NDF" << qint64(90000) << "";
        QTest::newRow("clock h:m:s is not frames") << "1:2:3" << qint64(30000) << qint64(1001) << "NDF" << qint64(3723000) << "";
        // One second of timecode is 30 frames, and 30 * 1001 / 30000 s gives 1001 ms, not 1000.
        QTest::newRow("three colons are frames") << "0:0:1:0" << qint64(30000) << qint64(1001) << "NDF" << qint64(1001) << "";
        QTest::newRow("frames trimmed") << "  0:0:1:0  " << qint64(25) << qint64(1) << "NDF" << qint64(1000) << "";
        // The semicolon means drop frame even in an NDF sequence. Labels 00 and 01 are skipped at
        // minute one, so ;02 is frame 1800, and 1800 * 1001 / 30000 s is 60060 ms.
        QTest::newRow("semicolon is frames") << "00:01:00;02" << qint64(30000) << qint64(1001) << "NDF" << qint64(60060) << "";
        // A frame at 25 lasts 40 ms; the typed 20 ms stays as it is.
        QTest::newRow("frames not snapped in clock") << "0:00.020" << qint64(25) << qint64(1) << "NDF" << qint64(20) << "";
        QTest::newRow("clock empty") << "   " << qint64(30000) << qint64(1001) << "NDF" << qint64(0)
                                     << QStringLiteral("時刻を入力してください。");
        QTest::newRow("clock minutes") << "0:60:00" << qint64(30000) << qint64(1001) << "NDF" << qint64(0)
                                       << QStringLiteral("分は0～59の範囲で入力してください。");
        // The semicolon alone selects the frame format, so the text fails as a timecode and is not
        // retried as clock time.
        QTest::newRow("semicolon with clock shape") << "1;30" << qint64(30000) << qint64(1001) << "NDF" << qint64(0)
                                                    << QStringLiteral("フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。");
        QTest::newRow("four colons") << "0:0:0:1:0" << qint64(30000) << qint64(1001) << "NDF" << qint64(0)
                                     << QStringLiteral("フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。");
        // The opposite of the semicolon row: here the sequence's mode applies, and frame 00 of
        // minute one is a dropped label.
        QTest::newRow("DF sequence reads colons as DF") << "00:01:00:00" << qint64(30000) << qint64(1001) << "DF" << qint64(0)
                                                        << QStringLiteral("このフレーム番号はドロップフレーム規則では使用されません。");
        // At 25 frames a second the frame field runs from 0 to 24.
        QTest::newRow("frames out of range") << "0:0:0:25" << qint64(25) << qint64(1) << "NDF" << qint64(0)
                                             << QStringLiteral("タイムコードの分・秒・フレーム値が範囲外です。");
    }
    void parse_project_time() {
        QFETCH(QString, text);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, mode);
        QFETCH(qint64, ms);
        QFETCH(QString, error);
        // The success branch would let an exception escape, so a row that expects a failure has to
        // fill in its error text.
        if (error.isEmpty()) {
            QCOMPARE(_parse_project_time(text, num, den, mode), ms);
        } else {
            QCOMPARE(time_error_of([&] { _parse_project_time(text, num, den, mode); }), error);
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectTime)
#include "tst_project_time.moc"
