// Rounding rules and overflow-safe integer helpers.
#include "core/numeric.h"

#include <QTest>
#include <cmath>

using namespace velmora;

// Checks the rounding and saturating integer helpers against fixed results. Two rules are kept
// apart here: doubles go to the nearest integer with ties to the even one, while integer ratios
// send ties upward, so 2.5 becomes 2 but 5/2 becomes 3. Results past the 64-bit range must stop at
// the nearer limit rather than wrap.
class TestNumeric : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void round_half_even_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("0.5") << 0.5 << qint64(0);
        QTest::newRow("1.5") << 1.5 << qint64(2);
        QTest::newRow("2.5") << 2.5 << qint64(2);
        QTest::newRow("-2.5") << -2.5 << qint64(-2);
        QTest::newRow("-3.5") << -3.5 << qint64(-4);
        QTest::newRow("2.4999") << 2.4999 << qint64(2);
        QTest::newRow("2.5001") << 2.5001 << qint64(3);
        // NaN has no nearest integer, so its result is fixed at 0.
        QTest::newRow("nan") << double(NAN) << qint64(0);
        QTest::newRow("+inf saturates") << double(INFINITY) << qint64(INT64_MAX_VALUE);
        QTest::newRow("-1e300 saturates") << -1e300 << qint64(INT64_MIN_VALUE);
    }
    void round_half_even() {
        QFETCH(double, value);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(round_half_even_int(value)), expected);
    }

    void round_half_up_ratio_rounds_halves_up() {
        QCOMPARE(qint64(round_half_up_ratio(1, 2)), qint64(1));
        QCOMPARE(qint64(round_half_up_ratio(3, 2)), qint64(2));
        QCOMPARE(qint64(round_half_up_ratio(5, 2)), qint64(3));
        QCOMPARE(qint64(round_half_up_ratio(4, 3)), qint64(1));
        QCOMPARE(qint64(round_half_up_ratio(0, 7)), qint64(0));
    }

    void saturating_arithmetic() {
        QCOMPARE(qint64(sat_add(INT64_MAX_VALUE, 1)), qint64(INT64_MAX_VALUE));
        QCOMPARE(qint64(sat_sub(INT64_MIN_VALUE, 1)), qint64(INT64_MIN_VALUE));
        // The true product is near -2^64, so the limit follows the product's sign.
        QCOMPARE(qint64(sat_mul(INT64_MAX_VALUE, -2)), qint64(INT64_MIN_VALUE));
        QCOMPARE(qint64(sat_mul(3, 4)), qint64(12));
    }
};

QTEST_GUILESS_MAIN(TestNumeric)
#include "tst_numeric.moc"
