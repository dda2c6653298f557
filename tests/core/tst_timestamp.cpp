// The time stamps of documents and preset records: the offset from UTC is
// always written as "+hh:mm" or "-hh:mm", also when it is zero.
#include "core/timestamp.h"

#include <QTest>

using namespace velmora;

// Each row pairs a time with its expected text. The text has to match exactly, because a reader
// may depend on its fixed form.
class TestTimestamp : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void offsets_are_spelled_out_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        const QDate day(2026, 1, 2);
        // The 678 ms must not appear in the text: each expected string goes straight from the
        // seconds to the offset.
        const QTime time(3, 4, 5, 678);
        QTest::newRow("utc") << QDateTime(day, time, Qt::UTC) << "2026-01-02T03:04:05+00:00";
        QTest::newRow("zero offset") << QDateTime(day, time, Qt::OffsetFromUTC, 0) << "2026-01-02T03:04:05+00:00";
        QTest::newRow("east") << QDateTime(day, time, Qt::OffsetFromUTC, 9 * 3600) << "2026-01-02T03:04:05+09:00";
        // 5 * 3600 + 45 * 60 = 20700 s, which checks that the minutes of an offset survive.
        QTest::newRow("quarter hours") << QDateTime(day, time, Qt::OffsetFromUTC, 5 * 3600 + 45 * 60)
                                       << "2026-01-02T03:04:05+05:45";
        // The minus covers hours and minutes together: -12600 s must give -03:30.
        QTest::newRow("west") << QDateTime(day, time, Qt::OffsetFromUTC, -(3 * 3600 + 30 * 60))
                              << "2026-01-02T03:04:05-03:30";
    }
    void offsets_are_spelled_out() {
        QFETCH(QDateTime, time);
        QFETCH(QString, text);
        QCOMPARE(iso_offset_timestamp(time), text);
    }
};

QTEST_GUILESS_MAIN(TestTimestamp)
#include "tst_timestamp.moc"
