// The menu bar's fixed data and the help texts: menu order, the timeline
// shortcut table, the quick start lines, the eight reference blocks and the
// about text.
#include "core/version_info.h"
#include "shell/menu_model.h"

#include <QSet>
#include <QtTest>

using namespace velmora;
using namespace velmora::shell;

// Checks the fixed tables and texts behind the menu bar without building any widget. The shortcut
// table is tested in two ways: chosen rows against their command and argument, and every row for a
// key that Qt can parse and that appears once. The help texts are checked for their number of
// lines or blocks and for some exact lines, so a changed label or key shows up here.
class TestMenuModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void menu_titles_in_bar_order() {
        QCOMPARE(menu_titles(), (QStringList{"ファイル", "編集", "クリップ", "素材", "エフェクト", "シーケンス", "タイムライン",
                                             "表示", "書き出し", "キュー", "ヘルプ"}));
    }

    // The argument's meaning depends on the command: -5.0 with SeekFrames is five frames back,
    // while -0.8 with PanFraction is part of a view. Rows such as FitAll and SeekEnd carry 0.0.
    void shortcut_table_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("command");
        QTest::addColumn<double>("argument");
        using C = TimelineCommand;
        QTest::newRow("plus") << "+" << int(C::ZoomStep) << 1.0;
        QTest::newRow("minus") << "-" << int(C::ZoomStep) << -1.0;
        QTest::newRow("backslash") << "\\" << int(C::FitAll) << 0.0;
        QTest::newRow("shift-left") << "Shift+Left" << int(C::SeekFrames) << -5.0;
        QTest::newRow("right") << "Right" << int(C::SeekFrames) << 1.0;
        QTest::newRow("end") << "End" << int(C::SeekEnd) << 0.0;
        QTest::newRow("up") << "Up" << int(C::SeekEditPoint) << -1.0;
        QTest::newRow("backspace") << "Backspace" << int(C::DeleteSelectedItem) << 0.0;
        QTest::newRow("shift-m") << "Shift+M" << int(C::DeleteNearestMarker) << 0.0;
        QTest::newRow("page-up") << "PageUp" << int(C::PanFraction) << -0.8;
        QTest::newRow("ctrl-shift-k") << "Ctrl+Shift+K" << int(C::SplitAll) << 0.0;
    }
    void shortcut_table() {
        QFETCH(QString, key);
        QFETCH(int, command);
        QFETCH(double, argument);
        const auto &table = timeline_shortcut_table();
        // Compares the key as text, so "Shift+Left" has to be spelled as in the table.
        const auto it = std::find_if(table.begin(), table.end(), [&](const auto &row) { return row.key == key; });
        // Keeps the lines below from reading through the end iterator when the key is absent.
        QVERIFY2(it != table.end(), qPrintable(key));
        QCOMPARE(int(it->command), command);
        // QCOMPARE treats doubles as equal within a relative tolerance, so an expected 0.0 matches
        // nothing but zero.
        QCOMPARE(it->argument, argument);
    }

    void every_shortcut_key_parses_once() {
        QSet<QString> keys;
        for (const auto &row : timeline_shortcut_table()) {
            // A word Qt does not know gives a sequence of an unknown key,
            // not an empty one: no press reaches its shortcut.
            const QKeySequence sequence = shortcut_key_sequence(row.key);
            // The count is tested first, so sequence[0] is read only when there is exactly one key
            // press.
            QVERIFY2(sequence.count() == 1 && sequence[0].key() != Qt::Key_unknown &&
                         !sequence.toString(QKeySequence::PortableText).isEmpty(),
                     qPrintable(row.key));
            // Has to come before the insert: a set swallows duplicates, and a repeated key would
            // otherwise show only in the total.
            QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
            keys.insert(row.key);
        }
        QCOMPARE(keys.size(), 27);
        // The hitch marker key is kept out of this table; the last reference block lists it
        // instead.
        QVERIFY(!keys.contains(HITCH_MARKER_SHORTCUT));
    }

    void quick_start_has_five_numbered_lines() {
        const QStringList lines = quick_start_lines();
        QCOMPARE(lines.size(), 5);
        // Index 0 must start with "1. " and index 4 with "5. ".
        for (int i = 0; i < 5; ++i) QVERIFY(lines.at(i).startsWith(QString::number(i + 1) + ". "));
        QCOMPARE(lines.at(1), QStringLiteral("2. 動画を現在位置へ追加… / 画像を追加… / SRT字幕を読み込む…"));
        QCOMPARE(lines.at(3), QStringLiteral("4. 選択範囲をキューに追加 (I / O)"));
        // Five lines separated by blank lines leave four gaps.
        QCOMPARE(help_text_body(lines).count(QStringLiteral("\n\n")), 4);
    }

    void shortcut_reference_has_eight_blocks() {
        const QStringList blocks = shortcut_reference_blocks();
        QCOMPARE(blocks.size(), 8);
        for (const QString &block : blocks) {
            QVERIFY(block.startsWith(QStringLiteral("【")));
            QVERIFY(!block.contains(QStringLiteral("\n\n")));  // the dialog separates the blocks
        }
        const QStringList edit = blocks.at(1).split(u'\n');
        QCOMPARE(edit.first(), QStringLiteral("【編集】"));
        QCOMPARE(edit.at(2), QStringLiteral("やり直す \u2014 Ctrl+Y / Ctrl+Shift+Z"));
        // Several actions can share one line; the keys after the dash then follow the order of the
        // labels.
        QCOMPARE(edit.at(3), QStringLiteral("クリップをカット / クリップをコピー / 再生ヘッド位置に貼り付け \u2014 Ctrl+X / Ctrl+C / Ctrl+V"));
        const QStringList mouse = blocks.at(5).split(u'\n');
        QCOMPARE(mouse.at(2), QStringLiteral("表示範囲を左右へ移動 \u2014 Ctrl+ホイール / Shift+ホイール / 横ホイール"));
        // The navigator line is the label alone.
        QCOMPARE(mouse.last(), QStringLiteral("下部ナビゲーション中央をドラッグして移動、両端をドラッグして拡大／縮小"));
        // Compared as a whole, so this also fixes the single line break between a heading and its
        // entry.
        QCOMPARE(blocks.at(7), QStringLiteral("【サポート・診断（性能計測ON時のみ）】\n操作の引っかかりを記録（性能計測ON時） \u2014 Ctrl+Alt+H"));
    }

    void about_text_names_the_site() {
        QCOMPARE(about_text(QStringLiteral("Velmora 1.0"), QStringLiteral("https://example.test")),
                 QStringLiteral("Velmora 1.0\n\nプレビューとタイムラインを中心に構成した動画編集ツールです。\n\nhttps://example.test/"));
        QVERIFY(OFFICIAL_SITE_ROOT.startsWith(QStringLiteral("https://")));
        // about_text adds the closing slash to a root without one, as the check above shows, so
        // the constant is stored without it.
        QVERIFY(!OFFICIAL_SITE_ROOT.endsWith(u'/'));
    }
};

// Runs with a core application only, so no test in this class may create a widget.
QTEST_GUILESS_MAIN(TestMenuModel)
#include "tst_menu_model.moc"
