// The bounded walk of outside JSON and the strict value readers.
#include "services/portable_json.h"

#include "core/json_forms.h"

#include <QTest>

#include <limits>

using namespace velmora;

// Checks the limits put on JSON from outside and the readers that take single values from it. The
// tree tests parse text or build values directly and pass them to one safety check, mostly in
// pairs at a limit and just past it. The value tests run the same input through the float and the
// integer reader with the range 0 to 10, which shows where the two differ.
class TestPortableJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tree_limits_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("safe");
        QTest::newRow("scalars") << QByteArray(R"([null, true, false, 1, -2.5, "x"])") << true;
        // The root is level 0: 25 nested lists reach level 24.
        QTest::newRow("depth 24") << QByteArray(25, '[') + QByteArray(25, ']') << true;
        // The innermost of 26 lists sits at level 25, one past the limit.
        QTest::newRow("depth 25") << QByteArray(26, '[') + QByteArray(26, ']') << false;
        // The integer limit is inclusive and applies to both signs.
        QTest::newRow("9e15 integer") << QByteArray("[9000000000000000, -9000000000000000]") << true;
        QTest::newRow("9e15 + 1") << QByteArray("[9000000000000001]") << false;
        QTest::newRow("huge unsigned") << QByteArray("[18446744073709551615]") << false;
        QTest::newRow("9e15 real") << QByteArray("[9e15]") << true;
        // The number is beyond the range of a double (about 1.8e308). The parser still has to
        // return a value for it, because the refusal is expected from the tree check and not from
        // an exception.
        QTest::newRow("1e400") << QByteArray("[1e400]") << false;
        QTest::newRow("-1e400") << QByteArray("{\"a\": -1e400}") << false;
        QTest::newRow("256-character name") << "{\"" + QByteArray(256, 'k') + "\": 1}" << true;
        QTest::newRow("257-character name") << "{\"" + QByteArray(257, 'k') + "\": 1}" << false;
        // 256 two-byte characters are 256 characters, not 512.
        QTest::newRow("name counts code points") << "{\"" + QString(256, QChar(0xe9)).toUtf8() + "\": 1}" << true;
        QTest::newRow("250000-character text") << "[\"" + QByteArray(250000, 'a') + "\"]" << true;
        QTest::newRow("250001-character text") << "[\"" + QByteArray(250001, 'a') + "\"]" << false;
    }
    void tree_limits() {
        QFETCH(QByteArray, text);
        QFETCH(bool, safe);
        // The view only borrows the bytes of text, which stays alive for the whole comparison.
        QCOMPARE(portable_json_tree_is_safe(json_parse(std::string_view(text.constData(), std::size_t(text.size())))), safe);
    }

    void tree_size_limits() {
        Json list = Json::array();
        for (int i = 0; i < 10000; ++i) list.push_back(i);
        QVERIFY(portable_json_tree_is_safe(list));
        // This is entry 10001; the limit counts entries of a single list, whatever they hold.
        list.push_back(1);
        QVERIFY(!portable_json_tree_is_safe(list));
        Json object = Json::object();
        // The names run from "0" to "999", so "x" below is a new, 1001st member and does not
        // replace one.
        for (int i = 0; i < 1000; ++i) object[std::to_string(i)] = i;
        QVERIFY(portable_json_tree_is_safe(object));
        object["x"] = 1;
        QVERIFY(!portable_json_tree_is_safe(object));
        // The root, ten lists and 99989 leaves are 100000 nodes; one more is too many.
        Json root = Json::array();
        for (int l = 0; l < 10; ++l) root.push_back(Json::array());
        // Lists 0 to 8 receive 10000 leaves each and list 9 the other 9989, so no list exceeds its
        // own limit while the whole tree reaches its total.
        for (int i = 0; i < 99989; ++i) root[std::size_t(i / 10000)].push_back(0);
        QVERIFY(portable_json_tree_is_safe(root));
        root[0].push_back(0);
        QVERIFY(!portable_json_tree_is_safe(root));
    }

    void values_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("is_float");  // passes portable_finite_float(v, 0, 10)
        QTest::addColumn<bool>("is_int");    // passes portable_bounded_int(v, 0, 10)
        QTest::newRow("integer") << "3" << true << true;
        QTest::newRow("real") << "3.5" << true << false;
        // The stored type decides, not the value: 3.0 is refused as an integer although it is
        // whole, and 1e0 likewise.
        QTest::newRow("whole real") << "3.0" << true << false;
        QTest::newRow("exponent") << "1e0" << true << false;
        // A boolean is not taken as the number 1, in either reader.
        QTest::newRow("true") << "true" << false << false;
        QTest::newRow("text") << "\"3\"" << false << false;
        QTest::newRow("below") << "-1" << false << false;
        QTest::newRow("above") << "10.5" << false << false;
        QTest::newRow("upper bound") << "10" << true << true;
    }
    void values() {
        QFETCH(QString, value);
        QFETCH(bool, is_float);
        QFETCH(bool, is_int);
        const Json v = json_parse(value);
        QCOMPARE(portable_finite_float(v, 0, 10).has_value(), is_float);
        QCOMPARE(portable_bounded_int(v, 0, 10).has_value(), is_int);
        // NaN compares false with both bounds, so a check that only looks for values below or
        // above the range would let it through.
        QVERIFY(!portable_finite_float(Json(std::numeric_limits<double>::quiet_NaN()), -1e300, 1e300));
        QCOMPARE(portable_bool(Json(true)), std::optional<bool>(true));
        // The strictness holds the other way too: the number 1 is not read as true.
        QVERIFY(!portable_bool(Json(1)));
    }
};

QTEST_MAIN(TestPortableJson)
#include "tst_portable_json.moc"
