// The workspace controller on a fake host and a real layout view: switches
// before and after the layout is ready, the guard against a switch inside a
// switch, hiding and showing the settings panel, the compact chrome, the
// pages that report when shown, and the stored layout round trip.

#include "shell/main_layout.h"
#include "shell/workspace_controller.h"
#include "shell/workspace_layout.h"

#include <QAction>
#include <QBoxLayout>
#include <QMainWindow>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

struct FakeWorkspaceHost final : WorkspaceHost {
    QString settings_path;
    QSize size{1480, 920};
    QByteArray geometry;
    QByteArray restored_geometry;
    QStringList calls;
    // Runs after "updates:off" is logged, while the controller is still in the middle of its
    // switch. That makes it the place from which a test can re-enter the controller.
    std::function<void()> on_updates_disabled;  // runs inside a switch

    // Opens a new object on every call and reads `settings_path` at that moment, so a test may
    // point the host at another file after the fixture is built.
    std::unique_ptr<QSettings> settings() const override {
        return std::make_unique<QSettings>(settings_path, QSettings::IniFormat);
    }
    QSize window_size() const override { return size; }
    QByteArray save_window_geometry() const override { return geometry; }
    void restore_window_geometry(const QByteArray &value) override { restored_geometry = value; }
    void set_window_updates_enabled(bool enabled) override {
        calls << (enabled ? QStringLiteral("updates:on") : QStringLiteral("updates:off"));
        if (!enabled && on_updates_disabled) on_updates_disabled();
    }
    void update_empty_project_state() override { calls << QStringLiteral("empty_state"); }
    void request_preview_update() override { calls << QStringLiteral("preview_update"); }
    void settings_page_shown(const QString &key) override { calls << QStringLiteral("page:") + key; }
    OrderedMap<QString, QPointer<InspectorSection>> inspector_sections() const override { return {}; }
    OrderedMap<QString, QPointer<InspectorSection>> sequence_sections() const override { return {}; }
};

// A window with the layout's frame, the five pages and a timeline panel,
// and the controller over them.
struct WorkspaceFixture {
    // Declared before `window`, so it is destroyed after it: the settings directory still exists
    // while the window and its children are torn down.
    QTemporaryDir dir;
    QMainWindow window;
    // Not owned here. The controller takes the host over in the constructor, so this pointer is
    // valid only as long as the controller lives.
    FakeWorkspaceHost *host = nullptr;
    QPointer<MainLayoutView> view;
    QPointer<WorkspaceController> controller;
    QPointer<QWidget> timeline_panel;

    // Passing false skips the final `set_ready`, which leaves the controller in the state it has
    // before the layout is complete.
    explicit WorkspaceFixture(bool ready = true) {
        auto fake = std::make_unique<FakeWorkspaceHost>();
        fake->settings_path = dir.filePath(QStringLiteral("ui.ini"));
        // The raw pointer must be taken before the `std::move` below, which leaves `fake` null.
        host = fake.get();
        view = new MainLayoutView(&window);
        controller = new WorkspaceController(std::move(fake), view, &window);
        view->build_preview_panel();
        view->build_preview_surface(new QWidget());
        // The transport row's parts the compact rules touch.
        auto *transport = new QWidget();
        // The controller reaches these parts through its `widgets` fields, so they are filled in
        // before `set_ready` and before a test changes the chrome.
        controller->widgets.transport_layout = new QHBoxLayout(transport);
        controller->widgets.current_time_edit = new CurrentTimeEdit(transport);
        view->add_transport_row(transport);
        view->build_settings_panel();
        // The tabs can only be added once `build_settings_panel` has run. Tests find a page with
        // `right_tab_index` and a key such as "queue" instead of relying on this order.
        for (const QString &label : {QStringLiteral("エフェクト"), QStringLiteral("シーケンス"), QStringLiteral("レイヤー"),
                                     QStringLiteral("テキスト"), QStringLiteral("キュー")})
            view->right_tabs->addTab(new QWidget(), label);
        timeline_panel = new QWidget();
        view->preview_timeline_splitter->addWidget(timeline_panel);
        controller->widgets.timeline_panel = timeline_panel;
        controller->widgets.timeline_tool_row = new QHBoxLayout(timeline_panel);
        // Matches the fake host's default size. The two are separate values: changing `host->size`
        // later does not resize this window.
        window.resize(1480, 920);
        if (ready) controller->set_ready();
    }
    // Returned by value although `QSettings` cannot be copied, which works because C++17 builds
    // the result in place. `QSettings` objects on the same file in one process share their data,
    // so a test sees the controller's writes without a sync.
    QSettings settings() const { return QSettings(host->settings_path, QSettings::IniFormat); }
};

}  // namespace

// Each test builds its own `WorkspaceFixture`, drives the controller, then checks three places:
// the widgets in the view, the calls logged by the host and the values in the settings file. A new
// controller starts on the "standard" layout, and several tests rely on that without setting it.
class TestWorkspaceController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void before_ready_only_remembers() {
        WorkspaceFixture f(false);
        f.controller->apply_layout(QStringLiteral("detail"));
        f.controller->set_right_panel_visible(false);
        QCOMPARE(f.controller->key(), QStringLiteral("detail"));
        // This getter reports the remembered wish, while the `isHidden` check below looks at the
        // real widget. Before `set_ready` the two are meant to differ.
        QVERIFY(!f.controller->right_panel_visible());
        // Nothing moved, nothing stored, nothing asked of the host.
        QCOMPARE(f.view->main_splitter->widget(0), f.view->preview_panel.data());
        // `isHidden` tells whether the widget itself was hidden explicitly. `isVisible` would be
        // false in any case here, as the window is never shown.
        QVERIFY(!f.view->right_panel->isHidden());
        QVERIFY(f.host->calls.isEmpty());
        QVERIFY(!f.settings().contains(workspace_keys::CURRENT));
        // An unknown key falls back to the standard layout.
        f.controller->apply_layout(QStringLiteral("nonsense"));
        // The fallback replaces the remembered "detail"; an unknown key does not simply leave the
        // earlier choice in place.
        QCOMPARE(f.controller->key(), QStringLiteral("standard"));
    }

    void switching_moves_the_panels_and_stores_the_key_data() {
        QTest::addColumn<QString>("key");
        // One row per known layout, so a layout added to the list is tested without a change here.
        // The "standard" row applies the layout that is already current, and it must still go
        // through the full switch.
        for (const auto &info : WORKSPACE_LAYOUTS()) QTest::newRow(qPrintable(info.key)) << info.key;
    }
    void switching_moves_the_panels_and_stores_the_key() {
        QFETCH(QString, key);
        WorkspaceFixture f;
        f.controller->apply_layout(key);
        QCOMPARE(f.controller->key(), key);
        // The expected positions come from the same rule table the layout names refer to. For
        // "detail", `main_splitter` must hold the preview and then the timeline, with the settings
        // panel second in the outer splitter.
        const WorkspaceArrangement arrangement = workspace_arrangement(key);
        auto panel = [&](WorkspacePanel which) -> QWidget * {
            switch (which) {
            case WorkspacePanel::Preview: return f.view->preview_panel;
            case WorkspacePanel::Settings: return f.view->right_panel;
            case WorkspacePanel::Timeline: return f.timeline_panel;
            case WorkspacePanel::TopWorkspace: return f.view->top_workspace;
            }
            // The switch covers the panels without a default case; this return covers an enum
            // value outside the listed ones.
            return nullptr;
        };
        // `preview_timeline_splitter` is the outer splitter and `main_splitter` the inner one,
        // whatever panels they hold in a given layout.
        QCOMPARE(f.view->preview_timeline_splitter->orientation(), arrangement.outer_orientation);
        QCOMPARE(f.view->preview_timeline_splitter->widget(0), panel(arrangement.outer_first));
        QCOMPARE(f.view->preview_timeline_splitter->widget(1), panel(arrangement.outer_second));
        QCOMPARE(f.view->main_splitter->widget(0), panel(arrangement.inner_first));
        QCOMPARE(f.view->main_splitter->widget(1), panel(arrangement.inner_second));
        QCOMPARE(f.settings().value(workspace_keys::CURRENT).toString(), key);
        // Painting is held around the move, the start page follows it.
        QCOMPARE(f.host->calls.mid(0, 3),
                 (QStringList{"updates:off", "updates:on", "empty_state"}));
        QVERIFY(!f.controller->switching());
        // The chosen layout's menu entry alone is checked.
        f.view->workspace_layout_actions.for_each([&](const QString &entry, const QPointer<QAction> &action) {
            // Checks each entry in both directions: the chosen one must be checked and the others
            // must be unchecked.
            QCOMPARE(action->isChecked(), entry == key);
        });
    }

    void a_switch_inside_a_switch_is_ignored() {
        WorkspaceFixture f;
        // The inner call arrives while "detail" is being applied. Without the guard it would
        // disable updates again, run this callback again and recurse without end. With it, the key
        // stays "detail" and "updates:off" is logged once.
        f.host->on_updates_disabled = [&] { f.controller->apply_layout(QStringLiteral("vertical")); };
        f.controller->apply_layout(QStringLiteral("detail"));
        QCOMPARE(f.controller->key(), QStringLiteral("detail"));
        QCOMPARE(f.host->calls.count(QStringLiteral("updates:off")), 1);
    }

    void hiding_the_panel_updates_the_controls_and_the_store() {
        WorkspaceFixture f;
        auto *toggle_action = new QAction(&f.window);
        toggle_action->setCheckable(true);
        auto *page_action = new QAction(&f.window);
        // Assigned after the fixture has called `set_ready`, so the controller has to read these
        // fields when the panel is toggled, not keep a copy from start-up.
        f.controller->widgets.right_panel_toggle_action = toggle_action;
        f.controller->widgets.right_panel_content_actions = {page_action};
        f.controller->set_right_panel_visible(false);
        QVERIFY(f.view->right_panel->isHidden());
        QVERIFY(!f.controller->right_panel_visible());
        QVERIFY(!f.view->right_panel_toggle_button->isChecked());
        // The text names what the next click will do, so a hidden panel offers "show" and, further
        // down, a visible one offers "hide".
        QCOMPARE(f.view->right_panel_toggle_button->toolTip(), QStringLiteral("設定パネルを表示"));
        QVERIFY(!f.view->right_panel_selector->isEnabled());
        QVERIFY(!toggle_action->isChecked());
        QCOMPARE(toggle_action->text(), QStringLiteral("設定パネルを表示"));
        QVERIFY(!page_action->isEnabled());
        // Visibility is stored under the key of the current layout, which is "standard" here
        // because no other has been applied.
        QCOMPARE(f.settings().value(workspace_keys::panel_visible(QStringLiteral("standard"))).toBool(), false);
        // Looks for the call anywhere in the log, as its place among the others is not part of the
        // rule.
        QVERIFY(f.host->calls.contains(QStringLiteral("preview_update")));

        f.controller->set_right_panel_visible(true);
        QVERIFY(!f.view->right_panel->isHidden());
        QVERIFY(f.view->right_panel_toggle_button->isChecked());
        QVERIFY(page_action->isEnabled());
        QCOMPARE(toggle_action->text(), QStringLiteral("設定パネルを非表示"));
        QCOMPARE(f.settings().value(workspace_keys::panel_visible(QStringLiteral("standard"))).toBool(), true);
    }

    void compact_chrome_follows_the_window_size_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("compact");
        QTest::newRow("large") << QSize(1480, 920) << false;
        // Either side being too small is enough: one pixel under the width limit is compact at
        // full height, and the next row does the same for the height.
        QTest::newRow("narrow") << QSize(COMPACT_WIDTH_BELOW - 1, 920) << true;
        QTest::newRow("low") << QSize(1480, COMPACT_HEIGHT_BELOW - 1) << true;
        // The limits themselves still count as large, since the comparison is strictly "below".
        QTest::newRow("at the threshold") << QSize(COMPACT_WIDTH_BELOW, COMPACT_HEIGHT_BELOW) << false;
    }
    void compact_chrome_follows_the_window_size() {
        QFETCH(QSize, size);
        QFETCH(bool, compact);
        WorkspaceFixture f;
        // The size is changed on the host and not on the window, which stays at 1480x920. The
        // compact rows can therefore pass only if the controller asks the host for the size.
        f.host->size = size;
        f.controller->apply_responsive_ui(true);
        QCOMPARE(f.controller->compact(), compact);
        const ResponsiveMetrics &m = responsive_metrics(compact);
        QCOMPARE(f.view->workspace_header->height(), m.header_height);
        // The metrics decide whether the export button keeps its text, so an empty text is
        // expected exactly when `export_button_text` is false.
        QCOMPARE(f.view->toolbar_export_button->text().isEmpty(), !m.export_button_text);
        QCOMPARE(f.view->workspace_layout_button->toolButtonStyle(),
                 compact ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }

    void pages_report_when_shown() {
        WorkspaceFixture f;
        // The handler is called directly with a tab index, so the test does not depend on which
        // tab is current or on a change signal being sent.
        f.controller->on_right_panel_page_changed(f.controller->right_tab_index(QStringLiteral("layer")));
        f.controller->on_right_panel_page_changed(f.controller->right_tab_index(QStringLiteral("text")));
        f.controller->on_right_panel_page_changed(f.controller->right_tab_index(QStringLiteral("queue")));
        f.controller->on_right_panel_page_changed(-1);
        // Compares the whole log: the queue page and index -1 add nothing, and neither does
        // building the fixture.
        QCOMPARE(f.host->calls, (QStringList{"page:layer", "page:text"}));
        QCOMPARE(f.controller->right_tab_index(QStringLiteral("nonsense")), -1);
    }

    void the_selector_and_the_pages_follow_each_other() {
        WorkspaceFixture f;
        // Looks the item up by the key stored as its data, not by its visible label. The result is
        // a selector index, which the handler must turn into a tab index; the opposite direction
        // below starts from a tab index.
        const int queue_item = f.view->right_panel_selector->findData(QStringLiteral("queue"));
        f.controller->on_right_panel_selector_changed(queue_item);
        QCOMPARE(f.view->right_tabs->currentIndex(), f.controller->right_tab_index(QStringLiteral("queue")));
        f.controller->sync_right_panel_selector(f.controller->right_tab_index(QStringLiteral("sequence")));
        QCOMPARE(f.view->right_panel_selector->currentData().toString(), QStringLiteral("sequence"));
    }

    void the_stored_layout_comes_back() {
        // Lives outside both fixtures because each fixture's own directory is removed with it, and
        // the second one has to read what the first one saved.
        QTemporaryDir shared;
        const QString path = shared.filePath(QStringLiteral("ui.ini"));
        {
            WorkspaceFixture f;
            // Redirected before the first layout change, so the key written by `apply_layout` and
            // the values written by `save_ui_layout` land in the same file.
            f.host->settings_path = path;
            f.host->geometry = QByteArray("geometry");
            f.controller->apply_layout(QStringLiteral("vertical"));
            f.controller->show_right_tab(QStringLiteral("queue"));
            f.controller->save_ui_layout();
            QSettings stored(path, QSettings::IniFormat);
            QCOMPARE(stored.value(workspace_keys::CURRENT).toString(), QStringLiteral("vertical"));
            QCOMPARE(stored.value(workspace_keys::RIGHT_TAB).toString(), QStringLiteral("queue"));
            QCOMPARE(stored.value(workspace_keys::WINDOW_GEOMETRY).toByteArray(), QByteArray("geometry"));
        }
        // A new window and controller, still on the default layout, so the values checked below
        // can only come from the stored file.
        WorkspaceFixture f;
        f.host->settings_path = path;
        f.controller->restore_ui_layout();
        QCOMPARE(f.host->restored_geometry, QByteArray("geometry"));
        QCOMPARE(f.controller->key(), QStringLiteral("vertical"));
        QCOMPARE(f.view->right_tabs->currentIndex(), f.controller->right_tab_index(QStringLiteral("queue")));
        // Restoring the tab must also bring the selector along, or the two would show different
        // pages.
        QCOMPARE(f.view->right_panel_selector->currentData().toString(), QStringLiteral("queue"));
    }
};

QTEST_MAIN(TestWorkspaceController)
#include "tst_workspace_controller.moc"
