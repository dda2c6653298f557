// The text list's inline editor: it opens on the full text with everything
// selected, Ctrl+Enter commits the typed text without writing the cell,
// Enter alone adds a line break, Escape discards, and losing the focus
// commits; the row travels with the editor to every signal.
#include "timeline/text_panel_delegate.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using namespace velmora::timeline;

namespace {

// The delegate is a child of the table, so it is deleted with it. Cell (2, 4) holds two different
// strings, the one-line display text and, under the role, the text with its real line break, so a
// test can tell which of the two the editor took.
struct Table {
    QTableWidget table{3, 5};
    TextPanelContentDelegate *delegate = new TextPanelContentDelegate(&table);

    Table() {
        // Without triggers, keys and clicks on the table open no editor; the edit() call in open()
        // still does, so the test decides when editing starts.
        table.setEditTriggers(QAbstractItemView::NoEditTriggers);
        table.setItemDelegateForColumn(4, delegate);
        auto *item = new QTableWidgetItem(QStringLiteral("A ↵ B"));
        item->setData(TEXT_PANEL_FULL_TEXT_ROLE, QStringLiteral("A\nB"));
        table.setItem(2, 4, item);
        table.resize(600, 300);
        table.show();
    }
    // Item views parent their editors to the viewport, so the search starts there. The result is
    // null when no plain text editor was opened, which is why callers check it before use.
    QPlainTextEdit *open() {
        table.edit(table.model()->index(2, 4));
        return table.viewport()->findChild<QPlainTextEdit *>();
    }
};

}  // namespace

class TestTextPanelDelegate : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void editor_opens_on_the_full_text() {
        Table t;
        QSignalSpy started(t.delegate, &TextPanelContentDelegate::editing_started);
        QPlainTextEdit *editor = t.open();
        QVERIFY(editor);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().at(0).toInt(), 2);
        QCOMPARE(editor->toPlainText(), QStringLiteral("A\nB"));
        // "A", the line break and "B" make 3. Qt's selectedText() gives the break as U+2029 and
        // not as a newline, so the length is compared and not the string.
        QCOMPARE(editor->textCursor().selectedText().size(), 3);  // all selected
        QVERIFY(editor->minimumHeight() >= 76);
        QVERIFY(editor->tabChangesFocus());
    }

    void keys_commit_or_discard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("committed");
        QTest::newRow("Ctrl+Return commits") << int(Qt::Key_Return) << int(Qt::ControlModifier) << true;
        // The keypad's Enter brings KeypadModifier along with Control, so a handler testing the
        // modifiers for equality with Control alone would fail this row.
        QTest::newRow("Ctrl+Enter commits") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << true;
        QTest::newRow("Meta+Return commits") << int(Qt::Key_Return) << int(Qt::MetaModifier) << true;
        QTest::newRow("Escape discards") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
    }
    void keys_commit_or_discard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, committed);
        Table t;
        QSignalSpy commits(t.delegate, &TextPanelContentDelegate::text_committed);
        QSignalSpy finished(t.delegate, &TextPanelContentDelegate::editing_finished);
        QPlainTextEdit *editor = t.open();
        QVERIFY(editor);
        // Everything is selected on opening, so the X replaces both old lines; the plain Return
        // and the Y then build the text expected below.
        QTest::keyClicks(editor, QStringLiteral("X"));
        QTest::keyClick(editor, Qt::Key_Return);  // Enter alone: a line break
        QTest::keyClicks(editor, QStringLiteral("Y"));
        QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A second commit, for example when the closing editor loses the focus, would make this 2.
        QCOMPARE(commits.size(), committed ? 1 : 0);
        if (committed) {
            QCOMPARE(commits.first().at(0).toInt(), 2);
            QCOMPARE(commits.first().at(1).toString(), QStringLiteral("X\nY"));
        }
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toInt(), 2);
        // The cell is never written by the editor.
        QCOMPARE(t.table.item(2, 4)->data(TEXT_PANEL_FULL_TEXT_ROLE).toString(), QStringLiteral("A\nB"));
        QCOMPARE(t.table.item(2, 4)->text(), QStringLiteral("A ↵ B"));
    }
};

QTEST_MAIN(TestTextPanelDelegate)
#include "tst_text_panel_delegate.moc"
