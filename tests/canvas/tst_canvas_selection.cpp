// A press on a canvas layer: Ctrl toggles, Shift adds, a plain press inside
// a group only moves the primary, locked clips never stay in the base set.

#include "canvas/canvas_selection.h"

#include <QtTest>

using namespace velmora::canvas;

// Checks canvas_selection_after_press against a table, with no canvas or widget involved. Each row
// holds the selection and primary before the press, the pressed clip, the modifier bits, and the
// selection and primary expected afterwards. Qt Test pairs the two slots by the _data suffix and
// runs press_rules once per row, so a new rule needs only a new row.
class TestCanvasSelection : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void press_rules_data() {
        QTest::addColumn<QStringList>("current");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("expected_primary");
        // Plain ints, because QFETCH must read the type the column was declared with.
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        // "L" is a locked clip left over in the selection.
        QTest::newRow("plain press on an unselected clip selects it alone")
            << QStringList{"a", "b"} << "a" << "c" << 0 << QStringList{"c"} << "c";
        QTest::newRow("plain press inside a group keeps the group")
            << QStringList{"a", "b", "c"} << "a" << "b" << 0 << QStringList{"a", "b", "c"} << "b";
        QTest::newRow("plain press on the only selected clip")
            << QStringList{"a"} << "a" << "a" << 0 << QStringList{"a"} << "a";
        QTest::newRow("a group of one unlocked clip is no group")
            << QStringList{"a", "L"} << "a" << "a" << 0 << QStringList{"a"} << "a";
        QTest::newRow("ctrl removes from a group, primary stays")
            << QStringList{"a", "b", "c"} << "a" << "b" << ctrl << QStringList{"a", "c"} << "a";
        // With only b left, this row does not pin which clip becomes primary when several remain.
        QTest::newRow("ctrl removing the primary picks a remaining clip")
            << QStringList{"a", "b"} << "a" << "a" << ctrl << QStringList{"b"} << "b";
        // Toggling a off would leave nothing selected, so the press keeps it.
        QTest::newRow("ctrl on the single selected clip keeps it")
            << QStringList{"a"} << "a" << "a" << ctrl << QStringList{"a"} << "a";
        QTest::newRow("ctrl adds and makes primary")
            << QStringList{"a"} << "a" << "b" << ctrl << QStringList{"a", "b"} << "b";
        QTest::newRow("shift adds and makes primary")
            << QStringList{"a", "b"} << "a" << "c" << shift << QStringList{"a", "b", "c"} << "c";
        QTest::newRow("shift on a selected clip only makes it primary")
            << QStringList{"a", "b"} << "a" << "b" << shift << QStringList{"a", "b"} << "b";
        // L is also the old primary here; it drops out and b is appended after a.
        QTest::newRow("locked clips leave the base set")
            << QStringList{"L", "a"} << "L" << "b" << shift << QStringList{"a", "b"} << "b";
        // Shift alone would give {a, b} with b as primary, as in the row for a selected clip
        // above, so {a} shows that Ctrl decided.
        QTest::newRow("ctrl wins over shift")
            << QStringList{"a", "b"} << "a" << "b" << (ctrl | shift) << QStringList{"a"} << "a";
        QTest::newRow("from nothing")
            << QStringList{} << QString() << "a" << ctrl << QStringList{"a"} << "a";
    }
    void press_rules() {
        QFETCH(QStringList, current);
        QFETCH(QString, primary);
        QFETCH(QString, pressed);
        QFETCH(int, modifiers);
        QFETCH(QStringList, expected);
        QFETCH(QString, expected_primary);
        // An empty primary in the table means none and is passed as nullopt.
        const CanvasSelectionChange change = canvas_selection_after_press(
            current, primary.isEmpty() ? std::nullopt : std::optional<QString>(primary), pressed, modifiers,
            [](const QString &id) { return id == QStringLiteral("L"); });
        // List comparison depends on order, so added clips must come last.
        QCOMPARE(change.layer_ids, expected);
        QCOMPARE(change.primary.value_or(QString()), expected_primary);
    }
};

QTEST_MAIN(TestCanvasSelection)
#include "tst_canvas_selection.moc"
