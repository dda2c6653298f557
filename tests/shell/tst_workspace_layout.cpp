// Workspace rules: layouts, default sizes, clamping, stored values, the
// compact threshold, narrow panels and the right panel keys.

#include "shell/workspace_layout.h"

#include <QtTest>

using namespace velmora;

// Checks the rules that decide panel order, splitter sizes, stored values and size limits, using
// plain numbers and strings. No widget or settings file is needed, as the functions take their
// input as arguments and return the result. The tests share no state. Most of the tables hold
// boundary cases, so a changed constant or comparison shows up as one named row failing.
class TestWorkspaceLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void layouts_in_menu_order() {
        QStringList keys;
        for (const auto &info : WORKSPACE_LAYOUTS()) keys << info.key;
        // The order is part of the check, not only the set of keys. An unknown key then resolves
        // to the standard layout instead of failing.
        QCOMPARE(keys, (QStringList{"standard", "vertical", "detail"}));
        QCOMPARE(workspace_layout(QStringLiteral("nonsense")).key, QStringLiteral("standard"));
        QCOMPARE(workspace_layout(QStringLiteral("detail")).inner_ratio, 0.42);
        // Stored keys are compared as literal text: altering the prefix would make values saved
        // under the old one unreachable.
        QCOMPARE(workspace_keys::prefix(QStringLiteral("vertical")), QStringLiteral("v14/workspace/vertical"));
        QCOMPARE(workspace_keys::outer_sizes(QStringLiteral("detail")), QStringLiteral("v14/workspace/detail/outer_sizes"));
    }

    void arrangements() {
        const auto vertical = workspace_arrangement(QStringLiteral("vertical"));
        // A horizontal outer splitter puts the preview beside the inner splitter, whose first
        // panel is the settings panel.
        QCOMPARE(vertical.outer_orientation, Qt::Horizontal);
        QCOMPARE(vertical.outer_first, WorkspacePanel::Preview);
        QCOMPARE(vertical.inner_first, WorkspacePanel::Settings);
        QCOMPARE(vertical.inner_stretch_first, 3);
        const auto detail = workspace_arrangement(QStringLiteral("detail"));
        QCOMPARE(detail.outer_second, WorkspacePanel::Settings);
        QCOMPARE(detail.inner_first, WorkspacePanel::Preview);
        QCOMPARE(detail.inner_second, WorkspacePanel::Timeline);
    }

    void default_sizes_data() {
        QTest::addColumn<int>("extent");
        QTest::addColumn<int>("handle");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<int>("fallback");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // The handle is taken off first: 890 - 7 = 883, then 883 * 0.56 = 494.48 rounds to 494 and
        // the second part gets the remaining 389.
        QTest::newRow("laid out") << 890 << 7 << 0.56 << 900 << 494 << 389;
        // An extent of 0 means there is no real size yet, so the fallback is split whole, without
        // subtracting the handle: 900 * 0.56 = 504, leaving 396.
        QTest::newRow("not laid out") << 0 << 7 << 0.56 << 900 << 504 << 396;
        QTest::newRow("halves to even") << 11 << 0 << 0.5 << 900 << 6 << 5;  // 5.5 -> 6
        // The handle is wider than the extent, so nothing is left to share. Both parts still get
        // 1, never 0 or a negative size.
        QTest::newRow("tiny") << 3 << 9 << 0.69 << 760 << 1 << 1;
    }
    void default_sizes() {
        QFETCH(int, extent);
        QFETCH(int, handle);
        QFETCH(double, ratio);
        QFETCH(int, fallback);
        QFETCH(int, first);
        QFETCH(int, second);
        QCOMPARE(default_splitter_sizes(extent, handle, ratio, fallback), std::make_pair(first, second));
    }

    void clamping_data() {
        QTest::addColumn<int>("available");
        QTest::addColumn<QList<int>>("current");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // Standard inner splitter, normal state: minimums 420 / 370, ratio 0.69.
        QTest::newRow("minimums do not fit") << 600 << QList<int>{100, 500} << 414 << 186;
        // The minimums need 420 + 370 = 790, more than 600, so the current sizes are ignored and
        // the ratio decides: 600 * 0.69 = 414, leaving 186. The opposite starting sizes give the
        // same result as the row above.
        QTest::newRow("minimums do not fit 2") << 600 << QList<int>{590, 10} << 414 << 186;
        // The panel that is too small is raised to its minimum and the other takes the rest: 1200
        // - 420 = 780. In the next row the second is raised to 370, which leaves 830.
        QTest::newRow("first too small") << 1200 << QList<int>{100, 1100} << 420 << 780;
        QTest::newRow("second too small") << 1200 << QList<int>{1100, 100} << 830 << 370;
        QTest::newRow("kept") << 1200 << QList<int>{700, 500} << 700 << 500;
        // Without current sizes the ratio gives 1200 * 0.69 = 828 and 372, and both already meet
        // their minimums.
        QTest::newRow("no sizes") << 1200 << QList<int>{} << 828 << 372;
    }
    void clamping() {
        QFETCH(int, available);
        QFETCH(QList<int>, current);
        QFETCH(int, first);
        QFETCH(int, second);
        const auto sizes =
            normalize_splitter_pair(available, inner_splitter_minimums(QStringLiteral("standard"), false), current);
        QVERIFY(sizes);
        QCOMPARE(*sizes, std::make_pair(first, second));
    }

    void tiny_splitter_is_left_alone() {
        // With an available size of 1 there is nothing to divide, so the result is an empty
        // optional and the caller gets no sizes to apply.
        QVERIFY(!normalize_splitter_pair(1, outer_splitter_minimums(QStringLiteral("standard"), true), {}));
    }

    void stored_booleans_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<bool>("expected");
        QTest::newRow("absent") << QVariant() << false << false;
        QTest::newRow("absent true") << QVariant() << true << true;
        // Text is trimmed and compared without regard to case. INI files hand booleans back as
        // text, so these rows matter for real stored values.
        QTest::newRow("text yes") << QVariant(QStringLiteral(" YES ")) << false << true;
        QTest::newRow("text on") << QVariant(QStringLiteral("on")) << false << true;
        QTest::newRow("text false") << QVariant(QStringLiteral("false")) << true << false;
        // The fallback applies only when the value is absent. Text that is present but not
        // recognised counts as false, even with a fallback of true.
        QTest::newRow("text other") << QVariant(QStringLiteral("maybe")) << true << false;
        QTest::newRow("bool") << QVariant(true) << false << true;
        QTest::newRow("zero") << QVariant(0) << true << false;
    }
    void stored_booleans() {
        QFETCH(QVariant, value);
        QFETCH(bool, fallback);
        QFETCH(bool, expected);
        QCOMPARE(settings_bool(value, fallback), expected);
    }

    void stored_lists_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QList<int>>("expected");
        QTest::newRow("numbers") << QVariant(QVariantList{500, 390}) << QList<int>{500, 390};
        QTest::newRow("text numbers") << QVariant(QStringList{"500", "390"}) << QList<int>{500, 390};
        // Negative sizes become 0 and the entry stays, so the pair keeps its length. Fractions are
        // cut, not rounded: 10.9 gives 10.
        QTest::newRow("negative") << QVariant(QVariantList{-5, 700}) << QList<int>{0, 700};
        QTest::newRow("fraction") << QVariant(QVariantList{10.9, 2.2}) << QList<int>{10, 2};
        // One unreadable entry empties the whole list, since half a pair of sizes could not be
        // applied.
        QTest::newRow("not a number") << QVariant(QVariantList{1, QStringLiteral("x")}) << QList<int>{};
        QTest::newRow("not a list") << QVariant(QStringLiteral("500")) << QList<int>{};
        QTest::newRow("absent") << QVariant() << QList<int>{};
    }
    void stored_lists() {
        QFETCH(QVariant, value);
        QFETCH(QList<int>, expected);
        QCOMPARE(settings_int_list(value), expected);
    }

    void compact_threshold() {
        // One pixel under either limit is compact; 1220x760 is the smallest size that is not.
        QVERIFY(is_compact_window(QSize(1219, 900)));
        QVERIFY(is_compact_window(QSize(1480, 759)));
        QVERIFY(!is_compact_window(QSize(1220, 760)));
        QCOMPARE(responsive_metrics(true).header_height, 29);
        QCOMPARE(responsive_metrics(false).header_height, 32);
        QCOMPARE(responsive_metrics(true).time_edit_max_width, 142);
    }

    void narrow_panels() {
        // At width 540 in compact mode the five-second buttons go while the total duration stays,
        // so the two parts have separate limits. The same width without compact mode keeps the
        // buttons.
        QVERIFY(!show_five_second_buttons(540, true));
        QVERIFY(show_total_duration(540, true));
        QVERIFY(show_five_second_buttons(540, false));
        QVERIFY(show_five_second_buttons(560, true));
        QVERIFY(!show_total_duration(429, false));
        QVERIFY(show_total_duration(430, false));
        QVERIFY(right_panel_is_narrow(389));
        QVERIFY(!right_panel_is_narrow(390));
    }

    void right_panel_keys() {
        // "output" shares the label of the sequence page, and an unknown key comes back unchanged.
        QCOMPARE(right_panel_source_label(QStringLiteral("output")), QStringLiteral("シーケンス"));
        QCOMPARE(right_panel_source_label(QStringLiteral("queue")), QStringLiteral("キュー"));
        QCOMPARE(right_panel_source_label(QStringLiteral("自由")), QStringLiteral("自由"));
        QCOMPARE(right_panel_key_for_label(QStringLiteral("レイヤー")), std::optional<QString>(QStringLiteral("layer")));
        // The reverse lookup accepts labels only, so passing a key finds nothing.
        QVERIFY(!right_panel_key_for_label(QStringLiteral("output")));
    }
};

QTEST_MAIN(TestWorkspaceLayout)
#include "tst_workspace_layout.moc"
