// Matching live values against a patch's expectations, and merging changes.
#include "core/errors.h"
#include "history/history_restore.h"

#include <QTest>

using namespace velmora;

namespace {
Json J(const char *text) { return json_parse(std::string_view(text)); }
}  // namespace

// Matching is tested on its own first, then through merge_history_change, which takes a change in
// two forms: one expected/target pair per field under "fields", or one pair for the whole object.
class TestHistoryRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void values_match_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("match");
        // The difference here is 4e-7 and matches, while the next row's 2e-6 does not, so the
        // tolerance lies between the two.
        QTest::newRow("within tolerance") << "0.5000004" << "0.5" << true;
        QTest::newRow("beyond tolerance") << "0.500002" << "0.5" << false;
        QTest::newRow("int and real") << "3" << "3.0000001" << true;
        QTest::newRow("bool exact") << "true" << "true" << true;
        QTest::newRow("bool against bool") << "false" << "true" << false;
        QTest::newRow("bool against number") << "true" << "1" << false;
        QTest::newRow("false against zero") << "false" << "0.0" << false;
        QTest::newRow("shorter list") << "[1, 2]" << "[1, 2, 3]" << false;
        // Numbers inside lists and objects get the same tolerance: 0.1 and 0.1000001 are 1e-7
        // apart, two levels down.
        QTest::newRow("nested tolerance") << R"({"a": [0.1, {"b": 2}]})" << R"({"a": [0.1000001, {"b": 2.0}]})" << true;
        // A key holding null is not the same as a missing key.
        QTest::newRow("object key sets") << R"({"a": 1})" << R"({"a": 1, "b": null})" << false;
        QTest::newRow("text") << R"("x")" << R"("x")" << true;
        QTest::newRow("null vs 0") << "null" << "0" << false;
        QTest::newRow("NaN") << "NaN" << "NaN" << false;
        // The first number is 2^53 + 1, which a double cannot hold. Compared as doubles both would
        // become 9007199254740992 and match, so integers must be compared as integers.
        QTest::newRow("huge ints differ") << "9007199254740993" << "9007199254740992" << false;
    }
    void values_match() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, match);
        QCOMPARE(history_values_match(json_parse(a), json_parse(b)), match);
        // The swapped call checks that the result does not depend on which side is live.
        QCOMPARE(history_values_match(json_parse(b), json_parse(a)), match);
    }

    void merge_field_form() {
        const Json live = J(R"({"opacity": 0.5000004, "x": 1.0, "source_duration_ms": 900})");
        // The live 0.5000004 passes against 0.5. The expected duration of 1 is far from the live
        // 900, yet it causes no refusal because the field is factual.
        const auto r = merge_history_change(live, J(R"({"fields": {"opacity": {"expected": 0.5, "target": 0.8},
            "source_duration_ms": {"expected": 1, "target": 2}}})"), QStringLiteral("clip"), LAYER_FACTUAL_FIELDS);
        QCOMPARE(r.object["opacity"].get<double>(), 0.8);
        // The change does not name x, so it must come over from the live object.
        QCOMPARE(r.object["x"].get<double>(), 1.0);
        QCOMPARE(r.object["source_duration_ms"].get<int>(), 900);  // factual: the live value stays
        QVERIFY(r.factual_ignored);
    }

    void merge_refusals_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        QTest::newRow("stale value") << R"({"fields": {"opacity": {"expected": 0.500002, "target": 1.0}}})"
                                     << "差分履歴の適用前状態が一致しません：clip（opacity）";
        QTest::newRow("field without target") << R"({"fields": {"x": {"expected": 1.0}}})"
                                              << "差分履歴のフィールドデータが不正です：clip/x";
        // A malformed whole form gets the same message as a stale one, without a field name.
        QTest::newRow("whole form not objects") << R"({"expected": 1, "target": {}})"
                                                << "差分履歴の適用前状態が一致しません：clip";
        QTest::newRow("whole form stale") << R"({"expected": {"opacity": 0.4, "x": 1.0}, "target": {}})"
                                          << "差分履歴の適用前状態が一致しません：clip";
    }
    void merge_refusals() {
        QFETCH(QString, change);
        QFETCH(QString, message);
        const Json live = J(R"({"opacity": 0.5, "x": 1.0})");
        try {
            merge_history_change(live, json_parse(change), QStringLiteral("clip"), LAYER_FACTUAL_FIELDS);
            // Reached when the merge returns normally, so a change that is wrongly accepted fails
            // the row.
            QFAIL("expected a refusal");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.message(), message);
        }
    }

    void merge_whole_form_keeps_factual_live_value() {
        const Json live = J(R"({"x": 1.0, "source_duration_ms": 900})");
        // The expected 500 disagrees with the live 900 without a refusal, and the target 500 does
        // not replace it.
        const auto r = merge_history_change(live, J(R"({"expected": {"x": 1.0, "source_duration_ms": 500},
            "target": {"x": 2.0, "source_duration_ms": 500}})"), QStringLiteral("clip"), LAYER_FACTUAL_FIELDS);
        QVERIFY(r.factual_ignored);
        QCOMPARE(r.object["x"].get<double>(), 2.0);
        QCOMPARE(r.object["source_duration_ms"].get<int>(), 900);
    }
};

QTEST_GUILESS_MAIN(TestHistoryRestore)
#include "tst_history_restore.moc"
