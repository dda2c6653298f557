// Value functions of the media module, table-driven.
#include "core/errors.h"
#include "media/media_values.h"

#include <QTest>

using namespace velmora;

class TestMediaValues : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_timecode_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("error");
        const QString format = QStringLiteral("時刻は 00:00:00.000 の形式で入力してください。");
        QTest::newRow("comma decimal") << "1,5" << qint64(1500) << "";
        QTest::newRow("minutes unlimited") << "90:00" << qint64(5400000) << "";
        QTest::newRow("seconds only") << "75" << qint64(75000) << "";
        QTest::newRow("hms with fraction") << " 1:02:03.004 " << qint64(3723004) << "";
        QTest::newRow("half ms to even") << "0.0005" << qint64(0) << "";
        QTest::newRow("blanks in parts") << "1: 30.5" << qint64(90500) << "";
        QTest::newRow("empty") << "   " << qint64(0) << QStringLiteral("時刻を入力してください。");
        QTest::newRow("minutes 60") << "1:60:00" << qint64(0) << QStringLiteral("分は0～59の範囲で入力してください。");
        QTest::newRow("seconds 60") << "0:60" << qint64(0) << QStringLiteral("秒は0～59.999の範囲で入力してください。");
        QTest::newRow("four parts") << "1:2:3:4" << qint64(0) << format;
        QTest::newRow("inf") << "inf" << qint64(0) << format;
        QTest::newRow("nan") << "nan" << qint64(0) << format;
        QTest::newRow("fractional minutes") << "1.5:00" << qint64(0) << format;
        QTest::newRow("word") << "abc" << qint64(0) << format;
        QTest::newRow("negative") << "-1:00" << qint64(0) << QStringLiteral("時刻には0以上の値を指定してください。");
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
                QFAIL("expected a value error");
            } catch (const ValueError &e) {
                QCOMPARE(e.message(), error);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestMediaValues)
#include "tst_media_values.moc"
