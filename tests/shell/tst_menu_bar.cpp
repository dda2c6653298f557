// The menu bar view: every entry it connects itself becomes exactly one
// typed request with its argument; the page entries, the shape entries, the
// inputs that set the update and association entries, the shared workspace
// actions and the language checks.

#include "shell/main_layout.h"
#include "shell/menu_bar.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

using namespace velmora;

namespace {

// Builds a real menu bar on a main window and records each MenuRequest it sends. Every test makes
// its own Fixture, finds an action by its text or through a member of the view, triggers it and
// checks the recorded command and argument. The layout view is built before the menu bar, because
// the two share the workspace actions. The window owns the undo and redo actions, and the two
// Fixture arguments choose the starting state of the update entry.
struct Fixture {
    QMainWindow window;
    QList<MenuRequest> requests;
    // QPointer becomes null if the view is deleted, so neither of these two can dangle.
    QPointer<MainLayoutView> layout;
    QPointer<MenuBarView> menus;

    // The defaults mean no update source but automatic checking on, which gives an entry that is
    // ticked yet disabled.
    explicit Fixture(bool update_source_set = false, bool auto_check = true) {
        layout = new MainLayoutView(&window);
        MenuBarInputs inputs;
        inputs.undo_action = new ui::QAction(QStringLiteral("元に戻す"), &window);
        inputs.redo_action = new ui::QAction(QStringLiteral("やり直す"), &window);
        // The menu bar takes the reset action from this view, so the view has to exist first.
        inputs.layout = layout;
        inputs.shapes = {{QStringLiteral("rect"), QStringLiteral("四角形")},
                         {QStringLiteral("ellipse"), QStringLiteral("楕円")}};
        inputs.update_source_set = update_source_set;
        inputs.auto_update_check = auto_check;
        // Captures this, so the fixture must stay where it was built for as long as the menus can
        // send requests.
        inputs.on_request = [this](const MenuRequest &request) { requests << request; };
        menus = new MenuBarView(&window, std::move(inputs));
    }
    // Searches depth first and returns the first exact match, or null. An action's own text is
    // tested before its submenu is entered.
    QAction *entry(QMenu *menu, const QString &text) const {
        for (QAction *action : menu->actions()) {
            if (action->text() == text) return action;
            if (action->menu())
                if (QAction *inner = entry(action->menu(), text)) return inner;
        }
        return nullptr;
    }
    // Each action on the bar must carry a menu, since the search reads that menu's actions
    // straight away.
    QAction *entry(const QString &text) const {
        for (QAction *top : window.menuBar()->actions())
            if (QAction *found = entry(top->menu(), text)) return found;
        return nullptr;
    }
};

}  // namespace

class TestMenuBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void building_requests_nothing() {
        Fixture f;
        QCOMPARE(f.window.menuBar()->actions().size(), 11);
        // Setting the initial ticks while building must not count as a user's choice.
        QVERIFY(f.requests.isEmpty());
        QVERIFY(f.menus->auto_update_check_action->isChecked());
        QVERIFY(!f.menus->auto_update_check_action->isEnabled());
        QVERIFY(!f.menus->paste_clips_action->isEnabled());
        QCOMPARE(f.menus->perspective_reset_action->objectName(), QStringLiteral("perspective_reset_action"));
        // The actions belong to the window, not to the view.
        QCOMPARE(f.menus->save_project_action->parent(), &f.window);
    }

    // The text has to match the menu label exactly, so a renamed label fails its row. The command
    // travels as int, which QTest can store without registering the enum as a metatype.
    void entries_request_with_their_argument_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("argument");
        QTest::newRow("srt") << "SRT字幕を読み込む…" << int(MenuCommand::ImportSrt) << "";
        // The argument is the key from the fixture's shapes list, while the label is only what the
        // user sees.
        QTest::newRow("shape") << "楕円" << int(MenuCommand::AddShape) << "ellipse";
        // This row and the perspective row share one command; only the button name in the argument
        // tells them apart.
        QTest::newRow("fit") << "選択素材をキャンバスにフィット" << int(MenuCommand::ClickInspectorButton)
                             << "fit_layer_button";
        QTest::newRow("perspective") << "4点変形をリセット" << int(MenuCommand::ClickInspectorButton)
                                     << "perspective_reset_button";
        QTest::newRow("layer page") << "レイヤーを選択" << int(MenuCommand::ShowPage) << "layer";
        QTest::newRow("support") << "サポートページ" << int(MenuCommand::OpenOfficialPage) << "support";
        QTest::newRow("clear queue") << "キューを空にする" << int(MenuCommand::ClearQueue) << "";
        QTest::newRow("about") << "Velmoraについて" << int(MenuCommand::About) << "";
    }
    void entries_request_with_their_argument() {
        QFETCH(QString, text);
        QFETCH(int, command);
        QFETCH(QString, argument);
        Fixture f;
        QAction *action = f.entry(text);
        // A failed check returns from the test here, so the trigger below never runs on null.
        QVERIFY2(action, qPrintable(text));
        action->trigger();
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(int(f.requests.front().command), command);
        QCOMPARE(f.requests.front().argument, argument);
    }

    void page_entries_and_shared_workspace_actions() {
        Fixture f;
        QCOMPARE(f.menus->right_panel_content_actions.size(), 10);
        // Ten triggers must give ten requests, so an action wired twice or not at all shows in the
        // count.
        for (const QPointer<QAction> &action : f.menus->right_panel_content_actions) action->trigger();
        QCOMPARE(f.requests.size(), 10);
        for (const MenuRequest &request : f.requests) QCOMPARE(request.command, MenuCommand::ShowPage);
        // The View menu holds the workspace button's own actions.
        QVERIFY(f.entry(QStringLiteral("現在のレイアウトを初期化")) == f.layout->workspace_reset_action.data());
        f.requests.clear();
        // One trigger flips the toggle, and the request carries off, so the panel entry starts out
        // on.
        f.menus->right_panel_toggle_action->trigger();
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests.front().command, MenuCommand::SetRightPanelVisible);
        QVERIFY(!f.requests.front().checked);
    }

    void update_check_follows_its_inputs() {
        // With an update source the entry is enabled, and its tick follows the second argument.
        Fixture f(true, false);
        QVERIFY(f.menus->auto_update_check_action->isEnabled());
        QVERIFY(!f.menus->auto_update_check_action->isChecked());
        // setChecked emits toggled but not triggered, so the request has to depend on the change
        // of the tick.
        f.menus->auto_update_check_action->setChecked(true);
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests.front().command, MenuCommand::SetAutoUpdateCheck);
        QVERIFY(f.requests.front().checked);
    }

    void language_entries_check_one() {
        Fixture f;
        const QStringList values = f.menus->ui_language_actions.keys();
        // Guards the at(1) calls below, which need a second language.
        QVERIFY(values.size() >= 2);
        // Moves the tick without sending a request: the count is still one after the trigger
        // further down.
        f.menus->check_language(values.at(1));
        // A mismatch leaves only this callback; the lines after it still run, with the test
        // already marked as failed.
        f.menus->ui_language_actions.for_each([&](const QString &key, const QPointer<QAction> &action) {
            QCOMPARE(action->isChecked(), key == values.at(1));
        });
        f.menus->ui_language_actions.value(values.at(0))->trigger();
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests.front().command, MenuCommand::SetLanguage);
        QCOMPARE(f.requests.front().argument, values.at(0));
    }
};

QTEST_MAIN(TestMenuBar)
#include "tst_menu_bar.moc"
