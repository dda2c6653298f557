// Workspaces and responsive layout on a real main window: the three layouts,
// stored sizes restored and clamped, the settings panel, compact mode, the
// narrow-panel rules, page navigation and the layout saved and restored
// through the settings store.  Offscreen, with explicit window sizes.

#include "mainwindow/app.h"
#include "shell/workspace_layout.h"
#include "window_fixture.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QVBoxLayout>

using namespace velmora;

namespace {

// Runs the zero-delay calls a workspace operation queued, and the layout
// passes they cause.
void settle_workspaces() {
    // Each pass can deliver events posted by the one before, so a zero-delay call that queues
    // another, or posts a layout request, gets up to four rounds. Timers with a real delay are not
    // waited for.
    for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

// A shown window at a given size, past its start-up layout restore.
std::unique_ptr<MainWindow> shown_window(QSize size = QSize(1480, 920)) {
    // Gives back null when the window is not exposed in time or the layout restore does not show
    // up in the start-up trace within three seconds, so every caller checks the pointer before
    // using it. Settings a test wants restored must be written before this call.
    auto w = std::make_unique<MainWindow>();
    // The unique_ptr owns the window. With delete-on-close set, a close could let Qt delete it as
    // well, and the pointer would then free it a second time.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->resize(size);
    w->show();
    if (!QTest::qWaitForWindowExposed(w.get())) return nullptr;
    // The restore runs some time after the window is shown. Sizes set by a test before that point
    // would be overwritten by it, so the trace is polled until the step has been recorded.
    if (!QTest::qWaitFor([&] { return w->_startup_trace.contains(QStringLiteral("_restore_ui_layout")); }, 3000))
        return nullptr;
    settle_workspaces();
    return w;
}

// Length of the splitter along the direction it divides. The switch to another layout can turn a
// splitter round, so the orientation is asked each time rather than assumed.
int extent(const QSplitter *s) { return s->orientation() == Qt::Horizontal ? s->width() : s->height(); }

// The share of the first child; the window settles after the start-up
// restore (status bar, style), and Qt spreads such small changes over the
// children by their stretch factors.
double first_share(const QSplitter *s) {
    // sizes() leaves out the handle, so the share is of the space the two children really have:
    // {560, 440} gives 0.56. The splitter needs two children. If both were zero the result would
    // be NaN, which fails the tolerance checks that use it.
    const QList<int> sizes = s->sizes();
    return double(sizes.at(0)) / double(sizes.at(0) + sizes.at(1));
}

}  // namespace

// Each test builds its own window on an emptied settings store, so a value written before
// shown_window() is what that window's start-up reads, and a value read afterwards was put there
// by the window. Tests drive the workspace object directly or click the real buttons, call
// settle_workspaces() where queued work has to finish, then compare the widgets, the stored keys
// or both.
class TestMainWindowWorkspaces : public QObject {
    Q_OBJECT

private:
    // Built with the test object, so it exists before the first window and outlives the windows,
    // which are local to the test functions.
    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(home_.valid()); }
    // Qt Test runs this before each test function and again before each data row, so no row sees
    // sizes left by the one before.
    void init() { test::WindowHome::clear_settings(); }

    void first_start_uses_the_ratios() {
        auto w = shown_window();
        QVERIFY(w);
        QCOMPARE(w->workspace->key(), QStringLiteral("standard"));
        QVERIFY(!w->layout_view->right_panel->isHidden());
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 0);
        // The start-up split is checked with a tolerance of 0.02, so a share between 0.54 and 0.58
        // passes. The measured share is printed on failure because the condition alone would not
        // show it.
        QVERIFY2(std::abs(first_share(w->layout_view->preview_timeline_splitter) - 0.56) < 0.02,
                 qPrintable(QString::number(first_share(w->layout_view->preview_timeline_splitter))));
        QVERIFY(std::abs(first_share(w->layout_view->main_splitter) - 0.69) < 0.02);
        // Restoring the defaults on the settled window gives the ratio split exactly.
        w->workspace->restore_sizes(QStringLiteral("standard"), true);
        // The expected pair comes from the splitter's present extent and handle width, not from
        // fixed pixel numbers, so the exact comparison holds whatever height the window settled
        // at.
        const auto outer = default_splitter_sizes(extent(w->layout_view->preview_timeline_splitter),
                                                  w->layout_view->preview_timeline_splitter->handleWidth(), 0.56, 900);
        QCOMPARE(w->layout_view->preview_timeline_splitter->sizes(), (QList<int>{outer.first, outer.second}));
        const auto inner = default_splitter_sizes(extent(w->layout_view->main_splitter), w->layout_view->main_splitter->handleWidth(), 0.69, 760);
        QCOMPARE(w->layout_view->main_splitter->sizes(), (QList<int>{inner.first, inner.second}));
        // The menu action's check mark and the button's text and tooltip all have to agree with
        // the active layout key.
        QVERIFY(w->layout_view->workspace_layout_actions.value(QStringLiteral("standard"))->isChecked());
        QCOMPARE(w->layout_view->workspace_layout_button->text(), QStringLiteral("標準"));
        QCOMPARE(w->layout_view->workspace_layout_button->toolTip(), QStringLiteral("ワークスペース：標準レイアウト"));
    }

    void unknown_stored_layout_restores_standard() {
        // Written before the window exists, because the stored layout key is read during start-up.
        test::WindowHome::settings().setValue(workspace_keys::CURRENT, QStringLiteral("diagonal"));
        auto w = shown_window();
        QVERIFY(w);
        QCOMPARE(w->workspace->key(), QStringLiteral("standard"));
    }

    void stored_sizes_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<bool>("ratio");  // true: the ratio sizes
        // Two zeros add up to nothing, so they give no proportion to restore and the row expects
        // the 0.56 share instead.
        QTest::newRow("zeros") << QVariant(QVariantList{0, 0}) << true;
        // One size cannot describe a splitter with two children.
        QTest::newRow("one item") << QVariant(QVariantList{400}) << true;
        // A single unreadable entry is enough to drop the whole list; the valid 400 is not kept on
        // its own.
        QTest::newRow("not a number") << QVariant(QVariantList{400, QStringLiteral("x")}) << true;
        // This list is used, unlike those above: -5 counts as 0 and the total stays positive, so
        // the first child ends at its minimum size and not at the ratio.
        QTest::newRow("negative clamped") << QVariant(QVariantList{-5, 700}) << false;
    }
    void stored_sizes() {
        QFETCH(QVariant, stored);
        QFETCH(bool, ratio);
        // With the store otherwise empty the window opens in the standard layout, so the sizes are
        // stored under that layout's key.
        test::WindowHome::settings().setValue(workspace_keys::outer_sizes(QStringLiteral("standard")), stored);
        auto w = shown_window();
        QVERIFY(w);
        const QList<int> sizes = w->layout_view->preview_timeline_splitter->sizes();
        if (ratio) {
            QVERIFY2(std::abs(first_share(w->layout_view->preview_timeline_splitter) - 0.56) < 0.02,
                     qPrintable(QString::number(first_share(w->layout_view->preview_timeline_splitter))));
        } else {
            // [0, 700] is clamped to the top workspace's minimum of 260.
            QCOMPARE(sizes.at(0), 260);
        }
    }

    void switching_layouts_rearranges_the_panels() {
        auto w = shown_window();
        QVERIFY(w);
        w->workspace->apply_layout(QStringLiteral("vertical"));
        settle_workspaces();
        // The vertical layout has a horizontal outer splitter, with the preview on the left and
        // the top workspace on the right. The inner splitter is the vertical one and stacks the
        // settings panel over the timeline.
        QCOMPARE(w->layout_view->preview_timeline_splitter->orientation(), Qt::Horizontal);
        QCOMPARE(w->layout_view->preview_timeline_splitter->widget(0), w->layout_view->preview_panel.data());
        QCOMPARE(w->layout_view->preview_timeline_splitter->widget(1), w->layout_view->top_workspace.data());
        QCOMPARE(w->layout_view->main_splitter->orientation(), Qt::Vertical);
        QCOMPARE(w->layout_view->main_splitter->widget(0), w->layout_view->right_panel.data());
        QCOMPARE(w->layout_view->main_splitter->widget(1), w->timeline_panel.data());
        // Applying a layout stores its key at once; no separate save is called here.
        QCOMPARE(test::WindowHome::settings().value(workspace_keys::CURRENT).toString(), QStringLiteral("vertical"));
        QVERIFY(w->layout_view->workspace_layout_actions.value(QStringLiteral("vertical"))->isChecked());
        QVERIFY(!w->layout_view->workspace_layout_actions.value(QStringLiteral("standard"))->isChecked());
        // The top workspace's minimum size depends on the layout, so it has to be set again on
        // each switch. A minimum left from another layout would limit how far the splitters can
        // move.
        QCOMPARE(w->layout_view->top_workspace->minimumSize(), QSize(500, 460));
        // The standard layout's state was stored on the way out.
        QVERIFY(test::WindowHome::settings().contains(workspace_keys::outer_sizes(QStringLiteral("standard"))));

        w->workspace->apply_layout(QStringLiteral("detail"));
        settle_workspaces();
        // In the detail layout the preview and the settings panel change places between the
        // splitters: the panel becomes a direct child of the outer one, and the preview sits above
        // the timeline in the inner one.
        QCOMPARE(w->layout_view->preview_timeline_splitter->widget(0), w->layout_view->top_workspace.data());
        QCOMPARE(w->layout_view->preview_timeline_splitter->widget(1), w->layout_view->right_panel.data());
        QCOMPARE(w->layout_view->main_splitter->widget(0), w->layout_view->preview_panel.data());
        QCOMPARE(w->layout_view->main_splitter->widget(1), w->timeline_panel.data());
        // Each layout keeps its own page.
        w->workspace->show_right_tab(QStringLiteral("queue"));
        w->workspace->apply_layout(QStringLiteral("standard"));
        settle_workspaces();
        // The standard layout was left on page 0, so the queue page opened in the detail layout
        // must not follow it here.
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 0);
        w->workspace->apply_layout(QStringLiteral("detail"));
        settle_workspaces();
        // Page 4 is the queue page that was open when the detail layout was left.
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 4);
    }

    void hiding_the_panel_keeps_its_sizes() {
        auto w = shown_window();
        QVERIFY(w);
        // 900 and 500 are only a request, which Qt fits to the real extent and the children's
        // minimum sizes. The sizes are therefore read back after normalizing, and that list is the
        // reference for the rest of the test.
        w->layout_view->main_splitter->setSizes({900, 500});
        w->workspace->normalize_splitter_sizes();
        const QList<int> before = w->layout_view->main_splitter->sizes();
        QTest::mouseClick(w->layout_view->right_panel_toggle_button, Qt::LeftButton);
        settle_workspaces();
        QVERIFY(w->layout_view->right_panel->isHidden());
        QVERIFY(!w->workspace->right_panel_visible());
        // The page selector and the timeline's sequence button lead to pages inside the panel, so
        // both are disabled while it is hidden.
        QVERIFY(!w->layout_view->right_panel_selector->isEnabled());
        QVERIFY(!w->timeline_panel->sequence_panel_button->isEnabled());
        QCOMPARE(w->layout_view->right_panel_toggle_button->toolTip(), QStringLiteral("設定パネルを表示"));
        auto settings = test::WindowHome::settings();
        const QVariant stored = settings.value(workspace_keys::inner_sizes(QStringLiteral("standard")));
        // A hidden child counts as 0 in QSplitter::sizes(), so the sizes stored must be those from
        // before the panel went away.
        QCOMPARE(settings_int_list(stored), before);
        QCOMPARE(settings.value(workspace_keys::panel_visible(QStringLiteral("standard"))).toBool(), false);
        // Saving while hidden does not overwrite the sizes.
        w->workspace->save_layout_state();
        QCOMPARE(settings_int_list(test::WindowHome::settings().value(workspace_keys::inner_sizes(QStringLiteral("standard")))),
                 before);
        QTest::mouseClick(w->layout_view->right_panel_toggle_button, Qt::LeftButton);
        settle_workspaces();
        QVERIFY(!w->layout_view->right_panel->isHidden());
        // The comparison is exact: showing the panel again brings back the stored pair, not the
        // default ratio.
        QCOMPARE(w->layout_view->main_splitter->sizes(), before);
    }

    void reset_forgets_the_sizes() {
        auto w = shown_window();
        QVERIFY(w);
        // Hiding the panel first gives the reset a changed state to undo.
        w->workspace->set_right_panel_visible(false);
        w->workspace->reset_current_layout();
        settle_workspaces();
        QVERIFY(!w->layout_view->right_panel->isHidden());
        auto settings = test::WindowHome::settings();
        QVERIFY(!settings.contains(workspace_keys::outer_sizes(QStringLiteral("standard"))));
        // A missing key would read as false, so true shows that the reset stored the visible flag
        // and did not merely remove it.
        QCOMPARE(settings.value(workspace_keys::panel_visible(QStringLiteral("standard"))).toBool(), true);
    }

    void compact_below_1220_by_760_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("compact");
        // One dimension below its limit is enough for compact mode: 1219 is under 1220 although
        // 900 is well above 760. The next row does the same with the height, 759. At exactly 1220
        // by 760 the window is not compact, so both limits are exclusive.
        QTest::newRow("narrow") << QSize(1219, 900) << true;
        QTest::newRow("low") << QSize(1400, 759) << true;
        QTest::newRow("threshold") << QSize(1220, 760) << false;
    }
    void compact_below_1220_by_760() {
        QFETCH(QSize, size);
        QFETCH(bool, compact);
        auto w = shown_window();
        QVERIFY(w);
        // The debounce must not fire during the settle on a loaded machine:
        // the test checks that the resize started it, then applies by hand.
        w->workspace->responsive_timer()->setInterval(600000);
        w->resize(size);
        settle_workspaces();
        // Confirms that the window took the requested size. If a minimum size had held it larger,
        // the row would be testing another size than it names.
        QCOMPARE(w->size(), size);
        QVERIFY(w->workspace->responsive_timer()->isActive());
        // Stopped before the change is applied by hand, so that a later timeout cannot apply it a
        // second time.
        w->workspace->responsive_timer()->stop();
        w->workspace->apply_responsive_ui();
        QCOMPARE(w->workspace->compact(), compact);
        QCOMPARE(w->layout_view->workspace_header->height(), compact ? 29 : 32);
        // In compact mode the buttons lose their text, so an empty text must match the flag in
        // both directions: the roomy row also checks that the text is there.
        QCOMPARE(w->layout_view->toolbar_export_button->text().isEmpty(), compact);
        QCOMPARE(w->layout_view->workspace_layout_button->text().isEmpty(), compact);
        QCOMPARE(w->layout_view->right_panel_selector->maximumWidth(), compact ? 104 : 148);
        QCOMPARE(w->layout_view->preview_panel->minimumSize(), compact ? QSize(300, 190) : QSize(360, 220));
    }

    void narrow_transport_row() {
        // A width of 1200 is below the 1220 limit, so this window is compact although its height
        // is not.
        auto w = shown_window(QSize(1200, 900));
        QVERIFY(w);
        w->workspace->apply_responsive_ui(true);
        QVERIFY(w->workspace->compact());
        // The panel is resized directly, behind the splitter's back. The update must follow at
        // once, because the next layout pass may give the panel its old width again.
        w->layout_view->preview_panel->resize(540, w->layout_view->preview_panel->height());
        w->workspace->update_compact_preview_controls();
        QVERIFY(w->transport_bar->back_button->isHidden());
        QVERIFY(w->transport_bar->forward_button->isHidden());
        // At 540 only the two step buttons give way; the total duration still has room.
        QVERIFY(!w->transport_bar->playback_duration_label->isHidden());
        // A wide window leaves the compact layout; the same narrow preview then
        // keeps its five-second buttons.
        w->resize(1900, 1000);
        w->workspace->apply_responsive_ui(true);
        QVERIFY(!w->workspace->compact());
        w->layout_view->preview_panel->resize(540, w->layout_view->preview_panel->height());
        w->workspace->update_compact_preview_controls();
        QVERIFY(!w->transport_bar->back_button->isHidden());
        // At 400 the duration and its separator go too, even outside compact mode, and the tooltip
        // of the current time then says that something is left out.
        w->layout_view->preview_panel->resize(400, w->layout_view->preview_panel->height());
        w->workspace->update_compact_preview_controls();
        QVERIFY(w->transport_bar->playback_duration_label->isHidden());
        QVERIFY(w->transport_bar->time_separator_label->isHidden());
        QVERIFY(w->transport_bar->current_time_edit->toolTip().contains(QStringLiteral("省略中")));
    }

    void narrow_settings_panel() {
        auto w = shown_window();
        QVERIFY(w);
        // 389 and 390 sit on either side of the limit: one pixel below, the queue page's hint is
        // hidden and the folder label wraps; at 390 both return to normal.
        w->layout_view->right_panel->resize(389, 300);
        w->workspace->update_compact_right_panel();
        QVERIFY(w->export_road()->queue_view()->queue_export_hint->isHidden());
        QVERIFY(w->export_road()->queue_view()->queue_output_dir_label->wordWrap());
        w->layout_view->right_panel->resize(390, 300);
        w->workspace->update_compact_right_panel();
        QVERIFY(!w->export_road()->queue_view()->queue_export_hint->isHidden());
        QVERIFY(!w->export_road()->queue_view()->queue_output_dir_label->wordWrap());
    }

    void selector_and_pages_follow_each_other() {
        auto w = shown_window();
        QVERIFY(w);
        // The page must change within this call, since no events are processed before the check.
        w->layout_view->right_panel_selector->setCurrentIndex(4);
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 4);
        w->workspace->show_right_tab(QStringLiteral("output"));
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 1);
        // "output" is accepted as another key for page 1, but the selector reports that page as
        // "sequence".
        QCOMPARE(w->layout_view->right_panel_selector->currentData().toString(), QStringLiteral("sequence"));
        QTest::mouseClick(w->timeline_panel->sequence_panel_button, Qt::LeftButton);
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 1);
        // The layer page rebuilds a stale list as it is opened, before its
        // first paint, and it stays fresh.
        w->_layer_table_rows->mark_dirty();
        w->workspace->show_right_tab(QStringLiteral("layer"));
        QVERIFY(w->workspace->layer_panel_is_active());
        // Checked before any events run, so the rebuild must have happened inside
        // show_right_tab(). The second check, after settling, shows that nothing marked the list
        // stale again.
        QVERIFY(!w->_layer_table_rows->is_dirty());
        settle_workspaces();
        QVERIFY(!w->_layer_table_rows->is_dirty());
    }

    void inspector_section_navigation() {
        auto w = shown_window();
        QVERIFY(w);
        auto *content = new QWidget();
        content->setMinimumHeight(200);
        auto *section = new InspectorSection(QStringLiteral("シェイプ"), content, false);
        auto *page = w->_composite_scroll->widget();
        auto *spacer = new QWidget();
        // The spacer goes in before the section and pushes it some 3000 pixels down, so the scroll
        // bar leaves zero only if the navigation really scrolls to the section.
        spacer->setMinimumHeight(3000);
        page->layout()->addWidget(spacer);
        // Adding a widget to the layout makes the page its parent, so Qt deletes the section
        // together with the window.
        page->layout()->addWidget(section);
        w->inspector_sections.insert(QStringLiteral("shape"), section);
        // Starts on another page with the panel hidden, so the navigation has to show the panel,
        // change the page, expand the section and scroll.
        w->workspace->show_right_tab(QStringLiteral("queue"));
        w->workspace->set_right_panel_visible(false);
        settle_workspaces();
        // A key with no section does nothing, and in particular does not open the hidden panel.
        w->workspace->show_inspector_section(QStringLiteral("nothing"));
        QVERIFY(w->layout_view->right_panel->isHidden());
        w->workspace->show_inspector_section(QStringLiteral("shape"));
        settle_workspaces();
        QVERIFY(!w->layout_view->right_panel->isHidden());
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 0);
        QVERIFY(section->is_expanded());
        QVERIFY(w->_composite_scroll->verticalScrollBar()->value() > 0);
    }

    void layout_saved_and_restored() {
        {
            // The first window lives in its own block and is destroyed before the second is built,
            // so the second can get its state only from the settings store.
            auto w = shown_window();
            QVERIFY(w);
            w->workspace->apply_layout(QStringLiteral("detail"));
            settle_workspaces();
            w->workspace->show_right_tab(QStringLiteral("text"));
            // Only this section is collapsed. The canvas section is left alone and must still be
            // expanded in the second window, which shows that the state is kept per section.
            w->sequence_page->sequence_sections.value(QStringLiteral("fps"))->set_expanded(false);
            w->workspace->set_right_panel_visible(false);
            w->workspace->save_ui_layout();
            auto settings = test::WindowHome::settings();
            QCOMPARE(settings.value(workspace_keys::RIGHT_TAB).toString(), QStringLiteral("text"));
            QCOMPARE(settings.value(workspace_keys::sequence_section(QStringLiteral("fps"))).toBool(), false);
            QVERIFY(!settings.value(workspace_keys::WINDOW_GEOMETRY).toByteArray().isEmpty());
        }
        auto w = shown_window();
        QVERIFY(w);
        QCOMPARE(w->workspace->key(), QStringLiteral("detail"));
        QVERIFY(w->layout_view->right_panel->isHidden());
        // The page is restored even though the panel holding it stays hidden.
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 3);
        QCOMPARE(w->layout_view->right_panel_selector->currentData().toString(), QStringLiteral("text"));
        QVERIFY(!w->sequence_page->sequence_sections.value(QStringLiteral("fps"))->is_expanded());
        QVERIFY(w->sequence_page->sequence_sections.value(QStringLiteral("canvas"))->is_expanded());
    }

    void legacy_splitter_states_become_per_layout_sizes() {
        QByteArray outer_state, inner_state;
        QList<int> inner_sizes;
        {
            auto w = shown_window();
            QVERIFY(w);
            // The sizes are read back after Qt has fitted the request, so they match what
            // saveState() puts into the byte arrays.
            w->layout_view->main_splitter->setSizes({800, 600});
            inner_sizes = w->layout_view->main_splitter->sizes();
            outer_state = w->layout_view->preview_timeline_splitter->saveState();
            inner_state = w->layout_view->main_splitter->saveState();
        }
        // Comes after the first window is gone, so that nothing it stored remains and the
        // old-style keys are the only source of sizes for the second window.
        test::WindowHome::clear_settings();
        auto settings = test::WindowHome::settings();
        settings.setValue(workspace_keys::LEGACY_OUTER_STATE, outer_state);
        settings.setValue(workspace_keys::LEGACY_INNER_STATE, inner_state);
        // Writes the values out now, before the next window reads the store through settings
        // objects of its own.
        settings.sync();
        auto w = shown_window();
        QVERIFY(w);
        QCOMPARE(w->layout_view->main_splitter->sizes(), inner_sizes);
        // The sizes are not only applied but also written under the standard layout's own key.
        QCOMPARE(settings_int_list(test::WindowHome::settings().value(workspace_keys::inner_sizes(QStringLiteral("standard")))),
                 inner_sizes);
    }

    void closing_stores_the_layout() {
        auto w = shown_window();
        QVERIFY(w);
        w->workspace->apply_layout(QStringLiteral("vertical"));
        settle_workspaces();
        // Wipes the key that apply_layout() has just stored, so whatever is found below was
        // written by the close request.
        test::WindowHome::clear_settings();
        // The layout is stored by the close request itself, before the
        // shutdown that follows it.
        QVERIFY(!w->close());
        auto settings = test::WindowHome::settings();
        QCOMPARE(settings.value(workspace_keys::CURRENT).toString(), QStringLiteral("vertical"));
        QVERIFY(settings.contains(workspace_keys::WINDOW_GEOMETRY));
    }

    void legacy_right_tab_output_opens_the_sequence_page() {
        // An old stored page key has to lead to the same page 1 that show_right_tab() opens for
        // "output".
        test::WindowHome::settings().setValue(workspace_keys::RIGHT_TAB, QStringLiteral("output"));
        auto w = shown_window();
        QVERIFY(w);
        QCOMPARE(w->layout_view->right_tabs->currentIndex(), 1);
    }
};

QTEST_MAIN(TestMainWindowWorkspaces)
#include "tst_mainwindow_workspaces.moc"
