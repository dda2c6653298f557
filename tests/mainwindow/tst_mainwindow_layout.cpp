// The window layout on a real main window: pages, header, transport, tool
// bar, zoom combo, preview profile and theme, under the offscreen platform.

#include "mainwindow/app.h"
#include "shell/theme.h"
#include "window_fixture.h"

#include <QScrollArea>
#include <QSignalSpy>
#include <QSplitter>
#include <QStackedLayout>

using namespace velmora;

// Builds a fresh MainWindow in each test and reads its widgets directly, comparing indexes, object
// names, texts and rendered colours with fixed expected values. The tests depend on nothing from
// one another: the home is shared by the whole run, while the settings are cleared before each
// test. Two tests are driven by tables, where Qt Test runs the slot once for each row of the
// matching _data function. Most checks need no visible window; the theme test shows one because it
// reads pixels.
class TestMainWindowLayout : public QObject {
    Q_OBJECT

private:
    // A member rather than a local, so it exists before initTestCase runs and outlives the
    // windows, which are locals of the test slots.
    test::WindowHome home_;

private Q_SLOTS:
    // A failure here makes Qt Test skip the test functions, so no window is built on an invalid
    // home.
    void initTestCase() { QVERIFY(home_.valid()); }
    // Qt Test calls this before each data row as well as before each plain test, so rows of one
    // table do not share settings either.
    void init() { test::WindowHome::clear_settings(); }

    void right_panel_pages_in_order() {
        MainWindow w;
        QCOMPARE(w.layout_view->right_tabs->count(), 5);
        const QStringList labels{"エフェクト", "シーケンス", "レイヤー", "テキスト", "キュー"};
        for (int i = 0; i < labels.size(); ++i) QCOMPARE(w.layout_view->right_tabs->tabText(i), labels.at(i));
        QCOMPARE(w.layout_view->right_tabs->currentIndex(), 0);
        // isHidden() is used because the window is never shown: isVisible() would be false for any
        // child, while isHidden() is true just for a widget hidden in its own right.
        QVERIFY(w.layout_view->right_tabs->tabBar()->isHidden());
        QCOMPARE(w.layout_view->right_tabs->objectName(), QStringLiteral("rightPanelStack"));
        QStringList keys;
        // The selector's item data must stay parallel to the pages, since both are addressed by
        // index: entry 2 is "layer", tab 2 is レイヤー and page 2 is the layer scroll page. Moving a
        // page means moving all three.
        for (int i = 0; i < w.layout_view->right_panel_selector->count(); ++i)
            keys << w.layout_view->right_panel_selector->itemData(i).toString();
        QCOMPARE(keys, (QStringList{"composite", "sequence", "layer", "text", "queue"}));
        // "output" is not among the selector's keys, yet it resolves to 1, the index of
        // "sequence". An unknown key gives -1 rather than falling back to a page.
        QCOMPARE(w.workspace->right_tab_index(QStringLiteral("output")), 1);
        QCOMPARE(w.workspace->right_tab_index(QStringLiteral("nothing")), -1);
        QVERIFY(w._composite_scroll);
        QCOMPARE(w.layout_view->right_tabs->widget(2), w._layer_scroll_page.data());
    }

    void tree_names_and_order() {
        MainWindow w;
        QCOMPARE(w.centralWidget()->objectName(), QStringLiteral("appRoot"));
        QCOMPARE(w.layout_view->workspace_header->objectName(), QStringLiteral("workspaceHeader"));
        QCOMPARE(w.layout_view->preview_timeline_splitter->widget(0), w.layout_view->top_workspace.data());
        QCOMPARE(w.layout_view->preview_timeline_splitter->widget(1), w.timeline_panel.data());
        QCOMPARE(w.layout_view->main_splitter->widget(0), w.layout_view->preview_panel.data());
        QCOMPARE(w.layout_view->main_splitter->widget(1), w.layout_view->right_panel.data());
        QCOMPARE(w.layout_view->main_splitter->handleWidth(), 9);
        QCOMPARE(w.layout_view->preview_timeline_splitter->handleWidth(), 7);
        // Without opaque resize the panes take their new size when the handle is released, not
        // continuously during the drag.
        QVERIFY(!w.layout_view->main_splitter->opaqueResize());
        QCOMPARE(w.layout_view->preview_surface_stack->widget(0), w.layout_view->empty_project_widget.data());
        QCOMPARE(w.layout_view->preview_surface_stack->widget(1), w.canvas_view.data());
        QCOMPARE(w.canvas_view->minimumHeight(), 150);
        // Transport row in order.
        QList<QWidget *> row;
        // itemAt(i)->widget() is null for spacers and nested layouts, so they drop out and the
        // comparison covers the widgets alone. It also covers the list's length, so an added
        // widget must be entered in the expected row.
        for (int i = 0; i < w.transport_bar->preview_controls_layout->count(); ++i)
            if (QWidget *widget = w.transport_bar->preview_controls_layout->itemAt(i)->widget()) row << widget;
        const QList<QWidget *> expected{w.transport_bar->back_button, w.transport_bar->frame_back_button, w.transport_bar->play_button, w.transport_bar->frame_forward_button,
                                        w.transport_bar->forward_button, w.transport_bar->transport_rate_label, w.transport_bar->position_slider,
                                        w.transport_bar->current_time_edit, w.transport_bar->time_separator_label, w.transport_bar->playback_duration_label,
                                        w.transport_bar->export_current_frame_button, w.transport_bar->preview_settings_button};
        QCOMPARE(row, expected);
        QCOMPARE(w.transport_bar->play_button->size(), QSize(31, 25));
        QCOMPARE(w.transport_bar->back_button->property("previewTransport").toBool(), true);
        // Both names must point to one and the same widget, not to two that are kept equal.
        QCOMPARE(w.transport_bar->jump_time_edit.data(), w.transport_bar->current_time_edit.data());
        QCOMPARE(w.timeline_panel->select_tool_button->property("timelineTool").toBool(), true);
        QVERIFY(w.timeline_panel->select_tool_button->isChecked());
        QVERIFY(!w.layout_view->toolbar_export_button->isEnabled());
        QCOMPARE(w.timeline_panel->timeline_scroll->timeline_widget(), w.timeline.data());
        QCOMPARE(w.timeline_panel->timeline_header->height(), 30);
        QVERIFY(w.timeline_panel->timeline_horizontal_scroll->isHidden());
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("動画を読み込んでください。"));
    }

    void long_press_menus_and_hidden_widgets() {
        MainWindow w;
        QCOMPARE(w.timeline_panel->razor_tool_button->long_press_menu(), w.timeline_panel->razor_scope_menu.data());
        QVERIFY(w.timeline_panel->razor_single_action->isChecked());
        QVERIFY(!w.timeline_panel->razor_all_action->isChecked());
        QVERIFY(w.timeline_panel->queue_set_in_action->isCheckable() && w.timeline_panel->queue_set_in_action->isChecked());
        QCOMPARE(w.timeline_panel->queue_tool_menu->actions().size(), 3);
        QCOMPARE(w.timeline_panel->timeline_keyframe_delete_menu->actions().size(), 2);
        QCOMPARE(w.export_road()->queue_tool_mode(), QStringLiteral("in"));
        QCOMPARE(w.timeline_panel->timeline_zoom_combo->count(), 15);
        QCOMPARE(w.timeline_panel->timeline_zoom_combo->itemText(0), QStringLiteral("全体"));
        QCOMPARE(w.timeline_panel->timeline_zoom_combo->itemText(1), QStringLiteral("2倍"));
        QCOMPARE(w.timeline_panel->track_height_combo->itemData(0).toInt(), 86);
        // Checked for both states because hiding does not disable: click() on a hidden button
        // still triggers it while it is enabled.
        QVERIFY(w.timeline_panel->ripple_delete_button->isHidden() && !w.timeline_panel->ripple_delete_button->isEnabled());
        QVERIFY(w.timeline_panel->razor_all_checkbox->isHidden() && !w.timeline_panel->razor_all_checkbox->isEnabled());
        QCOMPARE(w.timeline_panel->waveform_scale_combo->currentIndex(), 1);
        // Every combo box of the tree is wheel-safe.
        for (QComboBox *combo : w.findChildren<QComboBox *>())
            QVERIFY2(dynamic_cast<WheelSafeComboBox *>(combo), qPrintable(combo->objectName()));
    }

    // The label need not equal the factor. Among the labels this test names, 3.0 lies midway
    // between 200% and 400% and 0.75 midway between 50% and 100%; both take the lower one. 8.0
    // lies beyond 400% and stops there.
    void preview_zoom_combo_follows_the_canvas_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("label");
        QTest::newRow("3.0") << 3.0 << "200%";
        QTest::newRow("0.75") << 0.75 << "50%";
        QTest::newRow("8.0") << 8.0 << "400%";
    }
    void preview_zoom_combo_follows_the_canvas() {
        QFETCH(double, factor);
        QFETCH(QString, label);
        MainWindow w;
        QCOMPARE(w.transport_bar->preview_zoom_combo->currentText(), QStringLiteral("100%（全体表示）"));
        // Created after the window, so index changes made during construction are not counted.
        QSignalSpy changed(w.transport_bar->preview_zoom_combo.data(), &QComboBox::currentIndexChanged);
        w._sync_preview_zoom_combo(factor);
        QCOMPARE(w.transport_bar->preview_zoom_combo->currentText(), label);
        // The text has changed but no signal was sent, so following the canvas is not taken for a
        // choice in the combo. This must be read before the setCurrentIndex below, which may emit
        // the signal itself.
        QCOMPARE(changed.count(), 0);
        // Choosing an item on the placeholder canvas changes nothing.
        w.transport_bar->preview_zoom_combo->setCurrentIndex(0);
        QCOMPARE(w.transport_bar->preview_zoom_combo->currentIndex(), 0);
    }

    void preview_profile_from_the_environment_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("item");
        QTest::newRow("unset") << QByteArray() << "超軽量プロキシ（480×270 / 15fps）";
        // The spaces and the capital letter are deliberate input: " Standard " must be recognised
        // like "standard". An unknown value such as "turbo" gives the same item as an unset
        // variable.
        QTest::newRow("standard") << QByteArray(" Standard ") << "標準プロキシ（960×540 / 24fps）";
        QTest::newRow("normal") << QByteArray("normal") << "軽量プロキシ（640×360 / 20fps）";
        QTest::newRow("unknown") << QByteArray("turbo") << "超軽量プロキシ（480×270 / 15fps）";
    }
    void preview_profile_from_the_environment() {
        QFETCH(QByteArray, value);
        QFETCH(QString, item);
        // A null QByteArray stands for "not set" and differs from an empty value, which would
        // still define the variable.
        if (value.isNull())
            qunsetenv("NOVUE_PREVIEW_PROFILE");
        else
            qputenv("NOVUE_PREVIEW_PROFILE", value);
        MainWindow w;
        // The profile is taken up while the window is constructed, so the variable can go at once.
        // It is removed before the comparison because a failing QCOMPARE returns from the function
        // and would leave the value set for later windows.
        qunsetenv("NOVUE_PREVIEW_PROFILE");
        QCOMPARE(w.transport_bar->preview_quality_combo->currentText(), item);
    }

    void header_project_label() {
        MainWindow w;
        QCOMPARE(w.layout_view->project_header_label->text(), QStringLiteral("プロジェクト名未設定"));
        QCOMPARE(w.layout_view->project_header_label->textFormat(), Qt::PlainText);
        // The header follows the document's path and mark as they change.
        // A never-saved project shows no unsaved mark.
        w.document()->set_manual_save_dirty(true);
        QCOMPARE(w.layout_view->project_header_label->text(), QStringLiteral("プロジェクト名未設定"));
        QVERIFY(w.layout_view->project_header_label->toolTip().isEmpty());
        const QString plain = QStringLiteral("/tmp/work/clip.velprj");
        // The unsaved flag set earlier still holds, so gaining a path is enough to bring up the
        // mark: the label depends on both.
        w.document()->set_project_path(plain);
        QCOMPARE(w.layout_view->project_header_label->text(), QStringLiteral("clip.velprj  ● 未保存の変更"));
        QCOMPARE(w.layout_view->project_header_label->toolTip(), plain);
        // A name that looks like markup is shown as written.
        const QString path = QStringLiteral("/tmp/work/<b>clip.velprj");
        w.document()->set_project_path(path);
        QCOMPARE(w.layout_view->project_header_label->text(), QStringLiteral("<b>clip.velprj  ● 未保存の変更"));
        // Tool tips have no plain text mode and Qt detects markup in them by itself, so the path
        // has to be escaped here, unlike in the plain text label.
        QVERIFY(w.layout_view->project_header_label->toolTip().contains(QStringLiteral("&lt;b&gt;clip.velprj")));
        w.document()->set_manual_save_dirty(false);
        QCOMPARE(w.layout_view->project_header_label->text(), QStringLiteral("<b>clip.velprj"));
    }

    void theme_is_applied_and_export_button_keeps_its_look() {
        MainWindow w;
        QCOMPARE(w.styleSheet(), v14_theme_style_sheet());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Must be grabbed before setEnabled(true). Sampling 3 pixels from the left at half height
        // stays near the edge, and the same colour is expected in both states.
        const QImage disabled = w.layout_view->toolbar_export_button->grab().toImage();
        w.layout_view->toolbar_export_button->setEnabled(true);
        const QImage enabled = w.layout_view->toolbar_export_button->grab().toImage();
        QCOMPARE(disabled.pixelColor(3, disabled.height() / 2).name(), QStringLiteral("#505862"));
        QCOMPARE(enabled.pixelColor(3, enabled.height() / 2).name(), QStringLiteral("#505862"));
        // A disabled timeline tool button keeps its colours too.
        w.timeline_panel->add_track_button->setEnabled(false);
        const QImage tool = w.timeline_panel->add_track_button->grab().toImage();
        QCOMPARE(tool.pixelColor(3, tool.height() / 2).name(), QStringLiteral("#24282d"));
        // The rate label's hook re-polishes on a live widget.
        set_theme_property(w.transport_bar->transport_rate_label, "accelerated", true);
        QCOMPARE(w.transport_bar->transport_rate_label->palette().color(QPalette::WindowText).name(), QStringLiteral("#78c7ff"));
        w.close();
    }
};

// Creates the application object before the test object, as widgets require. The .moc include
// below is needed because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestMainWindowLayout)
#include "tst_mainwindow_layout.moc"
