// The JSON value model: key order, number kinds, non-finite tokens, depth
// limit and value equality.
#include "core/json.h"
#include "core/json_forms.h"

#include <QTest>
#include <cmath>

using velmora::Json;
using velmora::json_dump;
using velmora::json_equal;
using velmora::json_parse;

// The tests compare three readers: json_parse, which accepts NaN and Infinity,
// json_parse_standard, which refuses them and takes its depth limit as an argument, and
// json_parse_splitting, which must agree with json_parse. Many results are checked through their
// written form, because that shows key order and number kinds, which json_equal ignores.
class TestJson : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void keeps_key_order_and_number_kinds() {
        // An indent of -1 writes one line with a blank after each comma and colon, so the output
        // can match the input text exactly. The 25.0 must stay a real and be written with its
        // fraction, or it would come back as an integer.
        const Json v = json_parse(std::string_view(R"({"zeta": 25, "alpha": 25.0, "mid": [1, 2.5, -3]})"));
        QCOMPARE(QString::fromStdString(json_dump(v, -1)),
                 QStringLiteral(R"({"zeta": 25, "alpha": 25.0, "mid": [1, 2.5, -3]})"));
        QVERIFY(v["zeta"].is_number_integer());
        QVERIFY(v["alpha"].is_number_float());
    }

    void writes_two_space_indent_and_unescaped_text() {
        // The expected text shows that keys are not sorted, that text outside ASCII is written as
        // it is, and that empty lists and objects close on the same line even in the indented
        // form.
        Json v = Json::object();
        v["name"] = "テキスト";
        v["list"] = Json::array({1, Json::object()});
        v["empty"] = Json::array();
        QCOMPARE(QString::fromStdString(json_dump(v, 2)),
                 QString::fromUtf8("{\n  \"name\": \"テキスト\",\n  \"list\": [\n    1,\n    {}\n  ],\n  \"empty\": []\n}"));
    }

    void reads_and_writes_non_finite_tokens() {
        const Json v = json_parse(std::string_view("[NaN, Infinity, -Infinity]"));
        // NaN is unequal to itself, so it has to be tested with isnan. The two infinities need the
        // sign check as well, since isinf accepts both.
        QVERIFY(std::isnan(v[0].get<double>()));
        QVERIFY(std::isinf(v[1].get<double>()) && v[1].get<double>() > 0);
        QVERIFY(std::isinf(v[2].get<double>()) && v[2].get<double>() < 0);
        QCOMPARE(QString::fromStdString(json_dump(v, -1)), QStringLiteral("[NaN, Infinity, -Infinity]"));
    }

    void big_integers_and_escapes() {
        const Json v = json_parse(std::string_view(R"(["\u00e9\ud83d\ude00\n", 18446744073709551615, 99999999999999999999999])"));
        QCOMPARE(QString::fromStdString(v[0].get<std::string>()), QString::fromUtf8("é😀\n"));
        QVERIFY(v[1].is_number_unsigned());
        QVERIFY(v[2].is_number_float());
    }

    void refuses_bad_text_data() {
        QTest::addColumn<QByteArray>("text");
        // Some rows are near misses of accepted input: lowercase nan is refused although NaN is
        // read, and a raw control character inside a string is refused although its escaped form
        // is valid JSON. Empty input is an error too, not a null value.
        QTest::newRow("trailing data") << QByteArray("{} x");
        QTest::newRow("unterminated") << QByteArray("{\"a\": ");
        QTest::newRow("leading zero") << QByteArray("01");
        QTest::newRow("bare word") << QByteArray("nan");
        QTest::newRow("control char") << QByteArray("\"a\x01\"");
        QTest::newRow("empty") << QByteArray("");
        QTest::newRow("single quotes") << QByteArray("{'a': 1}");
    }
    void refuses_bad_text() {
        QFETCH(QByteArray, text);
        QVERIFY_THROWS_EXCEPTION(velmora::JsonParseError, json_parse(std::string_view(text.constData(), text.size())));
    }

    void limits_nesting_depth() {
        // The depth has to end in an exception rather than exhaust the stack. The second text
        // shows that 100 levels are still accepted, so lowering the limit below that breaks this
        // test.
        const std::string deep = std::string(10000, '[') + std::string(10000, ']');
        QVERIFY_THROWS_EXCEPTION(velmora::JsonParseError, json_parse(std::string_view(deep)));
        const std::string ok = std::string(100, '[') + std::string(100, ']');
        QVERIFY(json_parse(std::string_view(ok)).is_array());
    }

    void standard_reader_names_the_token_and_the_depth_fault_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("token");  // empty: too deep
        // The token carries its sign, so -Infinity must not be reported as Infinity. The deep rows
        // nest 40 levels against the limit of 32 passed below, a depth json_parse itself still
        // accepts.
        QTest::newRow("NaN") << QByteArray("{\"a\": [1, NaN]}") << QStringLiteral("NaN");
        QTest::newRow("Infinity") << QByteArray("[Infinity]") << QStringLiteral("Infinity");
        QTest::newRow("-Infinity") << QByteArray("{\"x\": -Infinity}") << QStringLiteral("-Infinity");
        QTest::newRow("deep list") << QByteArray(40, '[') + QByteArray(40, ']') << QString();
        QTest::newRow("deep object") << QByteArray("{\"a\":").repeated(40) + "1" + QByteArray(40, '}') << QString();
    }
    void standard_reader_names_the_token_and_the_depth_fault() {
        QFETCH(QByteArray, text);
        QFETCH(QString, token);
        const std::string_view view(text.constData(), std::size_t(text.size()));
        // A row passes only through one of the two handlers: accepting the text is a failure, and
        // the handler reached must fit the row, because an empty token stands for the depth error.
        // An exception of another type is not caught here and fails the test.
        try {
            velmora::json_parse_standard(view, 32);
            QFAIL("accepted");
        } catch (const velmora::JsonNonStandardNumberError &error) {
            QCOMPARE(QString::fromStdString(error.token()), token);
        } catch (const velmora::JsonTooDeepError &) {
            QVERIFY(token.isEmpty());
        }
        // The ordinary reader keeps reading the tokens.
        if (!token.isEmpty()) QVERIFY(!json_parse(view).is_null());
    }

    void standard_reader_keeps_1e400_apart_and_skips_a_byte_order_mark() {
        // 1e400 is correctly written JSON that is too large for a double, so it becomes infinity
        // without the error that the word Infinity would raise. The three bytes in front are the
        // UTF-8 byte order mark.
        const Json v = velmora::json_parse_standard(std::string_view("\xEF\xBB\xBF[1e400, 1500.0, 1500]"), 32);
        QVERIFY(std::isinf(v[0].get<double>()));
        QVERIFY(v[1].is_number_float());
        QVERIFY(v[2].is_number_integer());
    }

    void compact_form_has_no_blank() {
        // Only the blanks between tokens go away. The one inside "b c" is part of the value and
        // stays, and 2.0 keeps its fraction.
        const Json v = json_parse(std::string_view(R"({"名前": [1, 2.0, {"a": "b c"}], "e": {}, "l": []})"));
        QCOMPARE(QString::fromStdString(velmora::json_dump_compact(v)),
                 QStringLiteral(R"({"名前":[1,2.0,{"a":"b c"}],"e":{},"l":[]})"));
    }

    void equality_by_value_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("int equals real") << QByteArray("25") << QByteArray("25.0") << true;
        QTest::newRow("int differs from fraction") << QByteArray("25") << QByteArray("25.5") << false;
        QTest::newRow("object order ignored") << QByteArray(R"({"a":1,"b":2})") << QByteArray(R"({"b":2,"a":1.0})") << true;
        QTest::newRow("list order matters") << QByteArray("[1,2]") << QByteArray("[2,1]") << false;
        QTest::newRow("bool is not a number") << QByteArray("true") << QByteArray("1") << false;
        QTest::newRow("false is not zero") << QByteArray("false") << QByteArray("0") << false;
        QTest::newRow("NaN equals nothing") << QByteArray("NaN") << QByteArray("NaN") << false;
        QTest::newRow("missing key") << QByteArray(R"({"a":1})") << QByteArray(R"({"a":1,"b":null})") << false;
        // The real is exactly 2^64, one more than the integer. Converting the integer to a double
        // would round it up to the same value, so the two must be compared without that loss.
        QTest::newRow("huge unsigned vs real") << QByteArray("18446744073709551615") << QByteArray("1.8446744073709552e19") << false;
    }
    // A repeated key keeps its first place and takes the last value, in
    // small objects (plain scan) and large ones (hash index, rebuilt as the
    // list grows).  The large rows also hold the read to linear time: read
    // by a key search per insertion they take minutes and time out.
    void repeated_keys_keep_first_place_and_last_value_data() {
        // With 5 keys and a repeat at every second one, key0, key2 and key4 appear again at the
        // end. The object must still have 5 members in the order key0 to key4, with "again" as the
        // value of those three.
        QTest::addColumn<int>("key_count");
        QTest::addColumn<int>("repeat_every");
        QTest::newRow("small") << 5 << 2;
        QTest::newRow("at the scan limit") << 17 << 3;
        QTest::newRow("many keys, few repeats") << 300000 << 1000;
        QTest::newRow("many keys, every key twice") << 200000 << 1;
    }
    void repeated_keys_keep_first_place_and_last_value() {
        QFETCH(int, key_count);
        QFETCH(int, repeat_every);
        std::string text = "{";
        for (int i = 0; i < key_count; ++i) {
            if (i) text += ',';
            text += "\"key" + std::to_string(i) + "\":" + std::to_string(i);
        }
        // The repeats come after every first occurrence, with new values.
        for (int i = 0; i < key_count; i += repeat_every) text += ",\"key" + std::to_string(i) + "\":\"again\"";
        text += '}';
        const Json v = json_parse(std::string_view(text));
        // A repeat replaces a value and adds no member, so the size equals the number of different
        // keys. The loop below then checks each place: a repeated key that had moved to the end
        // would shift the ones after it.
        QCOMPARE(int(v.size()), key_count);
        int position = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++position) {
            const std::string expected_key = "key" + std::to_string(position);
            QVERIFY2(it.key() == expected_key, it.key().c_str());
            if (position % repeat_every == 0) QVERIFY2(it.value() == "again", expected_key.c_str());
            else QCOMPARE(it.value().get<int>(), position);
        }
    }

    // A large document read with its clip list in parts gives json_parse's
    // value (key order, number kinds, repeated keys) or json_parse's very
    // error.  The list is several megabytes, so it is always split.
    void split_read_equals_the_whole_read_data() {
        QTest::addColumn<QByteArray>("before");       // the text before the clip list's elements
        QTest::addColumn<QByteArray>("after");        // the text after them
        QTest::addColumn<QByteArray>("separator");    // between two elements
        QTest::addColumn<int>("broken_at");           // the element replaced by `broken`, or -1
        QTest::addColumn<QByteArray>("broken");
        // The clip list sits under snapshot, then layers, the path that
        // split_read_equals_the_whole_read passes to the splitting reader. The generated elements
        // go between these two texts.
        const QByteArray before = R"({"format": "f", "snapshot": {"tracks": [], "layers": [)";
        const QByteArray after = R"(], "canvas": {"width": 1}}, "tail": [1, 2.0]})";
        const QByteArray deep = QByteArray(300, '[') + QByteArray(300, ']');
        QTest::newRow("plain") << before << after << QByteArray(",") << -1 << QByteArray();
        QTest::newRow("spaced across lines") << QByteArray("\t" + before + "\r\n ") << QByteArray("\n " + after + "\n")
                                             << QByteArray(" ,\n\t") << -1 << QByteArray();
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF" + before) << after << QByteArray(",") << -1
                                         << QByteArray();
        QTest::newRow("list written twice: the last wins")
            << QByteArray(R"({"snapshot": {"layers": [1, 2], "x": 0, "layers": [)") << QByteArray("]}}")
            << QByteArray(",") << -1 << QByteArray();
        QTest::newRow("key written with an escape")
            << QByteArray(R"({"snapshot": {"layers": [7], "l\u0061yers": [)") << QByteArray("]}}") << QByteArray(",")
            << -1 << QByteArray();
        QTest::newRow("snapshot written twice")
            << QByteArray(R"({"snapshot": {"layers": [0]}, "snapshot": {"layers": [)") << QByteArray("]}}")
            << QByteArray(",") << -1 << QByteArray();
        // Here the path leads to an object, and the long list lies one level deeper under "a". The
        // splitting reader must not take that inner list for the clip list.
        QTest::newRow("list is an object's value") << QByteArray(R"({"snapshot": {"layers": {"a": [)")
                                                   << QByteArray("]}}}") << QByteArray(",") << -1 << QByteArray();
        // The broken elements stand in the middle, at the end and near the start, so faults fall
        // in different stretches of the list. The splitting reader has to report the same error
        // text as a read from the beginning.
        QTest::newRow("broken element in the middle")
            << before << after << QByteArray(",") << 12000 << QByteArray("{\"id\": tru}");
        QTest::newRow("unterminated string in the last element")
            << before << after << QByteArray(",") << 23999 << QByteArray("{\"id\": \"open}");
        QTest::newRow("control character in a string")
            << before << after << QByteArray(",") << 5 << QByteArray("{\"id\": \"a\x01b\"}");
        QTest::newRow("element nested too deep") << before << after << QByteArray(",") << 18000 << deep;
        // This one replacement holds two complete objects with no comma between them. Each is
        // valid by itself, so the fault shows only when the text between elements is checked as
        // well.
        QTest::newRow("elements without a comma") << before << after << QByteArray(",") << 12345
                                                  << QByteArray("{\"id\": 1} {\"id\": 2}");
        QTest::newRow("trailing comma") << before << QByteArray(",") + after << QByteArray(",") << -1 << QByteArray();
        QTest::newRow("data after the document") << before << after + " x" << QByteArray(",") << -1 << QByteArray();
        QTest::newRow("fault after the list") << before << QByteArray(R"(], "canvas": {"width": }}})")
                                              << QByteArray(",") << -1 << QByteArray();
        // These brackets close the list and the snapshot but not the outer object, so the list
        // itself reads without a fault and the error comes at the end of the text.
        QTest::newRow("unclosed document") << before << QByteArray("]}") << QByteArray(",") << -1 << QByteArray();
    }
    void split_read_equals_the_whole_read() {
        // A string that a reader not following quotes and escapes would
        // take for the end of an element or of the list.
        static const QByteArray TRICKY_NAME = QByteArrayLiteral("\"a \\\"]}\\\\ [{ , \\u00e9\"");
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, separator);
        QFETCH(int, broken_at);
        QFETCH(QByteArray, broken);
        // Elements whose strings hold brackets, quotes, commas and escapes,
        // with reals, non-finite tokens, nested lists and repeated keys.
        QByteArray text = before;
        // The separator goes in before the broken element too, so that element is the only fault
        // in the list. In the others "n" appears twice, first as i * 3 and then as i, and the
        // second value must win.
        for (int i = 0; i < 24000; ++i) {
            if (i) text += separator;
            if (i == broken_at) {
                text += broken;
                continue;
            }
            text += "{\"id\": \"c" + QByteArray::number(i) + "\", \"name\": " + TRICKY_NAME +
                    ", \"k\": [1, 2.5, {\"x\": [ ]}, NaN, -Infinity], \"n\": " + QByteArray::number(i * 3) +
                    ", \"n\": " + QByteArray::number(i) + "}";
        }
        text += after;
        const std::string_view view(text.constData(), std::size_t(text.size()));
        std::string whole_error;
        std::string whole_kind;
        Json whole;
        // The whole read sets the expected outcome, either a value or a kind of error with its
        // text. Handlers are tried in order, and limits_nesting_depth catches a depth failure as a
        // JsonParseError, so the narrower type comes first here. The other way round, it would be
        // recorded as "parse".
        try {
            whole = json_parse(view);
        } catch (const velmora::JsonTooDeepError &error) {
            whole_kind = "depth";
            whole_error = error.what();
        } catch (const velmora::JsonParseError &error) {
            whole_kind = "parse";
            whole_error = error.what();
        }
        // All four outcomes are covered. If only the whole read failed, the QVERIFY2 reports its
        // message. If only the split read failed, whole_kind is still empty and the comparison in
        // the handler fails.
        try {
            const Json split = velmora::json_parse_splitting(view, {"snapshot", "layers"});
            QVERIFY2(whole_error.empty(), ("the whole read failed: " + whole_error).c_str());
            // The written forms are compared instead of calling json_equal, which would treat the
            // NaN in the elements as a difference and would overlook a changed key order or an
            // integer turned into a real.
            QCOMPARE(json_dump(split, -1), json_dump(whole, -1));
        } catch (const velmora::JsonTooDeepError &error) {
            QCOMPARE(std::string("depth"), whole_kind);
            QCOMPARE(std::string(error.what()), whole_error);
        } catch (const velmora::JsonParseError &error) {
            QCOMPARE(std::string("parse"), whole_kind);
            QCOMPARE(std::string(error.what()), whole_error);
        }
    }

    void equality_by_value() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        const Json ja = json_parse(std::string_view(a.constData(), a.size()));
        const Json jb = json_parse(std::string_view(b.constData(), b.size()));
        // Both directions are checked, since mixed pairs such as an integer and a real, or objects
        // of different size, could be handled differently depending on which side comes first.
        QCOMPARE(json_equal(ja, jb), equal);
        QCOMPARE(json_equal(jb, ja), equal);
    }
};

QTEST_GUILESS_MAIN(TestJson)
#include "tst_json.moc"
