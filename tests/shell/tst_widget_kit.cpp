// The widget kit driven through real input: wheel-safe inputs, scrubbing,
// collapsible sections, the long-press button, the splitter drag guide,
// dialog fitting, the icon buttons and the native wheel filter.

#include "shell/theme.h"
#include "shell/toolbar_icons.h"
#include "shell/widget_kit.h"

#include <QApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace velmora;

namespace {

// Sends one wheel notch (delta 120) at the widget's centre; returns whether
// the widget took it (an ignored wheel goes on to the panel around it).
bool kit_wheel(QWidget *widget, int delta = 120) {
    // Local and global position must name the same spot, so the global one is mapped from this
    // centre.
    const QPointF pos = QRectF(widget->rect()).center();
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Starts as accepted, so false means that a handler ignored it. An ignored wheel is passed to
    // the parents, but the plain QWidget panels of these tests ignore wheels too and do not turn
    // the answer back to true.
    event.setAccepted(true);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

// Sends a move with held buttons and modifiers, which QTest::mouseMove() has no parameters for. A
// move has no button of its own, so the held ones go into the buttons argument and the button
// argument stays NoButton.
void mouse_move(QWidget *widget, const QPoint &pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = {}) {
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, buttons, mods);
    QApplication::sendEvent(widget, &event);
}


}  // namespace

class TestWidgetKit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wheel_never_changes_a_combo_box() {
        QWidget panel;
        auto *combo = new WheelSafeComboBox(&panel);
        combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        // The middle entry, so that a step in either direction would be noticed.
        combo->setCurrentIndex(1);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // A QComboBox normally has WheelFocus, which lets a wheel notch over it take the focus.
        // ClickFocus leaves that out.
        QCOMPARE(combo->focusPolicy(), Qt::ClickFocus);
        QVERIFY(!kit_wheel(combo));
        QCOMPARE(combo->currentIndex(), 1);
        // Even with the focus.
        QTest::mouseClick(combo, Qt::LeftButton);
        QApplication::processEvents();
        // The click has opened the popup, which would otherwise take the input meant for the box.
        combo->hidePopup();
        combo->setFocus();
        // The opposite direction this time, now with the focus set.
        QVERIFY(!kit_wheel(combo, -120));
        QCOMPARE(combo->currentIndex(), 1);
    }

    void spin_box_takes_the_wheel_only_after_a_press() {
        QWidget panel;
        auto *spin = new WheelSafeSpinBox(&panel);
        // A second input that can take the focus away later; it is moved down so it does not cover
        // the first.
        auto *other = new WheelSafeDoubleSpinBox(&panel);
        other->move(0, 40);
        spin->setRange(0, 100);
        spin->setValue(10);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QVERIFY(!kit_wheel(spin));
        QCOMPARE(spin->value(), 10);
        // Focus alone (tab) does not arm it.
        spin->setFocus(Qt::TabFocusReason);
        kit_wheel(spin);
        QCOMPARE(spin->value(), 10);
        // The click goes to the embedded line edit and the press after it to the spin box itself,
        // the two places where a user's press can land. After both, the box must be armed.
        QTest::mouseClick(spin->findChild<QLineEdit *>(), Qt::LeftButton);
        QTest::mousePress(spin, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(spin, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(spin->wheel_armed());
        spin->setFocus(Qt::MouseFocusReason);
        QVERIFY(kit_wheel(spin));
        // One notch of 120 is one step, 10 to 11.
        QCOMPARE(spin->value(), 11);
        // Losing the focus disarms it again.
        other->setFocus(Qt::MouseFocusReason);
        panel.activateWindow();
        // The armed state ends with the focus, so a wheel passing over the box later cannot change
        // the value; it stays 11.
        QVERIFY(!spin->wheel_armed());
        kit_wheel(spin);
        QCOMPARE(spin->value(), 11);
    }

    void spin_arrows_are_painted_over_the_theme() {
        QWidget panel;
        panel.setStyleSheet(v14_theme_style_sheet());
        auto *spin = new WheelSafeSpinBox(&panel);
        spin->resize(120, 30);
        panel.resize(200, 60);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QStyleOptionSpinBox option;
        // initFrom() fills just the general part of the option, such as the rectangle, state and
        // palette. The sub-controls have to be named separately.
        option.initFrom(spin);
        option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
        // Asking the widget's own style gives the places the theme assigns to the arrows, so the
        // sample points follow if the theme changes the button sizes.
        const QRect up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin);
        const QRect down = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, spin);
        // The centre of an empty rectangle would be a meaningless sample point.
        QVERIFY(!up.isEmpty() && !down.isEmpty());
        QImage image = spin->grab().toImage();
        // The arrow's colour must be found at the centre of its button; a bare button background
        // there would mean the arrow is missing.
        QCOMPARE(image.pixelColor(up.center()).name(), QStringLiteral("#aeb6bf"));
        QCOMPARE(image.pixelColor(down.center()).name(), QStringLiteral("#aeb6bf"));
        spin->setEnabled(false);
        // The first image still shows the enabled state, so a new one is needed after disabling.
        image = spin->grab().toImage();
        QCOMPARE(image.pixelColor(up.center()).name(), QStringLiteral("#626a73"));
    }

    void scrub_rates_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("expected");
        // Start 50, drag 20 px at sensitivity 0.5.
        QTest::newRow("plain") << int(Qt::NoModifier) << 60.0;
        // Plain dragging adds 20 × 0.5 = 10 and ends at 60. Shift makes that a tenth, 50 + 1 = 51,
        // and Ctrl ten times as much, 50 + 100 = 150. Held together they cancel out, giving 60
        // again.
        QTest::newRow("shift fine") << int(Qt::ShiftModifier) << 51.0;
        QTest::newRow("ctrl coarse") << int(Qt::ControlModifier) << 150.0;
        QTest::newRow("both plain") << int(Qt::ShiftModifier | Qt::ControlModifier) << 60.0;
    }
    void scrub_rates() {
        QFETCH(int, modifiers);
        QFETCH(double, expected);
        QWidget panel;
        auto *spin = new WheelSafeDoubleSpinBox(&panel);
        // The default maximum of a QDoubleSpinBox is 99.99, which would cut off the 150 of the
        // Ctrl row.
        spin->setRange(-1000, 1000);
        spin->setValue(50);
        auto *label = new ScrubbableValueLabel(QStringLiteral("X"), spin, 0.5, &panel);
        label->move(0, 40);
        label->resize(60, 20);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Creating the label is enough to mark the spin box; nothing in this test sets the
        // property.
        QCOMPARE(spin->property("flatNumeric").toBool(), true);
        QCOMPARE(label->objectName(), QStringLiteral("scrubbableValueLabel"));
        QSignalSpy started(label, &ScrubbableValueLabel::scrub_started);
        QSignalSpy changed(label, &ScrubbableValueLabel::scrub_changed);
        QSignalSpy finished(label, &ScrubbableValueLabel::scrub_finished);
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
        // The modifiers are given on the move alone, not on the press, so the rate has to be taken
        // from the move event.
        mouse_move(label, QPoint(30, 10), Qt::LeftButton, Qt::KeyboardModifiers(modifiers));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(30, 10));
        QCOMPARE(spin->value(), expected);
        QCOMPARE(started.count(), 1);
        // The release is at the point of the last move, so it brings no second change.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(finished.count(), 1);
    }

    void scrub_click_focuses_and_limit_stops_changes() {
        QWidget panel;
        auto *spin = new WheelSafeSpinBox(&panel);
        spin->setRange(0, 10);
        // One below the maximum, so the first short drag already reaches the limit.
        spin->setValue(9);
        auto *label = new ScrubbableValueLabel(QStringLiteral("X"), spin, 1.0, &panel);
        label->move(0, 40);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Keyboard focus is given only within the active window, and hasFocus() is checked below.
        panel.activateWindow();
        QSignalSpy changed(label, &ScrubbableValueLabel::scrub_changed);
        QSignalSpy finished(label, &ScrubbableValueLabel::scrub_finished);
        // A click without movement: no change, the spin box gets the focus.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(changed.count(), 0);
        // Each press and release ends a scrub, even one that changed nothing.
        QCOMPARE(finished.count(), 1);
        QVERIFY(spin->hasFocus());
        // The whole text is selected, so typing replaces the value at once.
        QCOMPARE(spin->findChild<QLineEdit *>()->selectedText(), QStringLiteral("9"));
        // Dragging past the limit: one change to 10, then none.
        QTest::mousePress(label, Qt::LeftButton, {}, QPoint(5, 5));
        // 2 px at sensitivity 1.0 would give 9 + 2 = 11, which the range cuts to 10: the one
        // change that is counted.
        mouse_move(label, QPoint(7, 5), Qt::LeftButton);
        // 25 px would give 34, cut to 10 again. The value does not move, so no signal may follow.
        mouse_move(label, QPoint(30, 5), Qt::LeftButton);
        QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(30, 5));
        QCOMPARE(spin->value(), 10);
        QCOMPARE(changed.count(), 1);
        // The spies keep counting over the whole test: one finish from the click and one from the
        // drag.
        QCOMPARE(finished.count(), 2);
    }

    void inspector_section_collapses_and_expands() {
        auto *content = new QWidget();
        InspectorSection section(QStringLiteral("変形"), content, false);
        section.show();
        QCOMPARE(section.objectName(), QStringLiteral("inspectorSection"));
        QCOMPARE(section.header_button->objectName(), QStringLiteral("inspectorHeader"));
        QCOMPARE(content->objectName(), QStringLiteral("inspectorContent"));
        QVERIFY(!section.is_expanded());
        // isHidden() reports the widget's own hidden flag, while isVisible() would also depend on
        // its parents being shown.
        QVERIFY(content->isHidden());
        // The header's text begins with the arrow and two blanks, and the arrow changes with the
        // state: right when collapsed, down when expanded.
        QVERIFY(section.header_button->text().startsWith(QStringLiteral("▶  ")));
        QTest::mouseClick(section.header_button, Qt::LeftButton);
        QVERIFY(section.is_expanded());
        QVERIFY(!content->isHidden());
        QVERIFY(section.header_button->text().startsWith(QStringLiteral("▼  ")));
        // set_expanded with the same state still applies it.
        content->hide();
        // The content was hidden behind the section's back, so the section still counts as
        // expanded. Returning early for an unchanged state would leave the content hidden.
        section.set_expanded(true);
        QVERIFY(!content->isHidden());
    }

    void group_box_content_loses_its_title() {
        auto *group = new QGroupBox(QStringLiteral("title"));
        // Building the section is what changes the group box. The header already carries a title,
        // so the box must lose its own title and its frame.
        InspectorSection section(QStringLiteral("x"), group, true);
        QVERIFY(group->title().isEmpty());
        QVERIFY(group->isFlat());
    }

    void long_press_opens_the_menu_without_a_click() {
        QWidget panel;
        auto *button = new LongPressMenuButton(&panel);
        button->resize(40, 25);
        QMenu menu;
        menu.addAction(QStringLiteral("a"));
        button->set_long_press_menu(&menu);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QSignalSpy clicked(button, &QPushButton::clicked);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // The press starts the timer, and the menu opens when it fires.
        QVERIFY(button->long_press_timer()->isActive());
        QCOMPARE(button->long_press_timer()->interval(), 480);
        // The timer fires while the button is held.
        button->_show_long_press_menu();
        QVERIFY(button->long_press_triggered());
        QVERIFY(menu.isVisible());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        // The release that ends a long press must be swallowed, or opening the menu would also
        // trigger the button's action.
        QCOMPARE(clicked.count(), 0);
        menu.hide();
        // A release before the timer fires is an ordinary click.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // A new press clears the flag of the one before; otherwise this click would be swallowed
        // as well.
        QVERIFY(!button->long_press_triggered());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
        // The release has to stop the timer, or the menu would open after the button was let go.
        QVERIFY(!button->long_press_timer()->isActive());
        QCOMPARE(clicked.count(), 1);
    }

    void button_without_menu_never_opens_one() {
        QWidget panel;
        auto *button = new LongPressMenuButton(&panel);
        panel.show();
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        // Without a menu the timer is not even started. Calling the handler directly, as below,
        // must do nothing too, so both ways in are covered.
        QVERIFY(!button->long_press_timer()->isActive());
        button->_show_long_press_menu();
        QVERIFY(!button->long_press_triggered());
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    }

    void splitter_guide_stays_inside_and_hides() {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *splitter = new VisibleSplitter(Qt::Horizontal);
        splitter->addWidget(new QWidget());
        splitter->addWidget(new QWidget());
        layout->addWidget(splitter);
        window.resize(400, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // QSplitter keeps handle 0 hidden, so the handle between the first two widgets is number
        // 1. The cast gives null unless the splitter creates its own kind of handle.
        auto *handle = dynamic_cast<VisibleSplitterHandle *>(splitter->handle(1));
        QVERIFY(handle);
        // A QWidget subclass paints a style sheet background only with this attribute.
        QVERIFY(handle->testAttribute(Qt::WA_StyledBackground));
        // The press starts the drag and brings up the guide, so the checks on the guide have to
        // come after it.
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 5));
        QVERIFY(handle->dragging());
        QFrame *guide = handle->drag_guide();
        QVERIFY(guide);
        QCOMPARE(guide->objectName(), QStringLiteral("splitterDragGuide"));
        QVERIFY(guide->isVisible());
        QCOMPARE(guide->width(), 5);
        QCOMPARE(guide->height(), splitter->height());
        // Far beyond the splitter's right edge: clamped to it.
        handle->_position_drag_guide(splitter->mapToGlobal(QPoint(5000, 10)));
        // The last column inside the splitter is at width - 1. It is mapped to global coordinates
        // because the guide's geometry is compared in those.
        const int right = splitter->mapToGlobal(QPoint(splitter->width() - 1, 0)).x();
        // The limit applies to the guide's centre and not to its edge: at 5 px wide it reaches 2
        // px beyond the splitter.
        QCOMPARE(guide->geometry().center().x(), right);
        // Deactivating the window hides the guide.
        QEvent deactivate(QEvent::WindowDeactivate);
        // Sent straight to the handle. No mouse release follows when a window loses activation in
        // mid-drag, so this event must end the drag as well as hide the guide.
        QApplication::sendEvent(handle, &deactivate);
        QVERIFY(!guide->isVisible());
        QVERIFY(!handle->dragging());
    }

    void dialog_fitting_data() {
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("minimum");
        // The expected size is 72 px less than the available area each way: 1024 - 72 = 952 and
        // 700 - 72 = 628.
        QTest::newRow("shrunk") << QSize(1024, 700) << QSize(952, 628) << QSize(720, 540);
        // 72 px less would leave 428 × 378, but the size stops at 480 × 420. The minimum of 720 ×
        // 540 has to come down with it, since a dialog cannot be smaller than its minimum.
        QTest::newRow("floor") << QSize(500, 450) << QSize(480, 420) << QSize(480, 420);
        // With room to spare the dialog gets 980 × 720 and does not grow with the screen.
        QTest::newRow("roomy") << QSize(1920, 1080) << QSize(980, 720) << QSize(720, 540);
    }
    void dialog_fitting() {
        QFETCH(QSize, available);
        QFETCH(QSize, size);
        QFETCH(QSize, minimum);
        QDialog dialog;
        DialogFitOptions options;
        // Passing the area in keeps the expected sizes independent of the screen the test runs on.
        options.available = available;
        _fit_dialog_to_available_screen(&dialog, options);
        QCOMPARE(dialog.size(), size);
        QCOMPARE(dialog.minimumSize(), minimum);
    }

    void icon_button_configuration() {
        QPushButton button(QStringLiteral("text"));
        _configure_icon_button(&button, QStringLiteral("cut"), QStringLiteral("カットツール（C）\n長押し：選択"),
                               {true, QStringLiteral("previewTransport"), 31});
        // The button was created with a text, which must be cleared so that the icon stands alone.
        QVERIFY(button.text().isEmpty());
        QCOMPARE(button.iconSize(), QSize(17, 17));
        QVERIFY(button.isCheckable());
        QCOMPARE(button.toolTip(), QStringLiteral("カットツール（C）\n長押し：選択"));
        // The accessible name is the tooltip's first line; the long-press hint after the line
        // break is left out.
        QCOMPARE(button.accessibleName(), QStringLiteral("カットツール（C）"));
        QCOMPARE(button.property("previewTransport").toBool(), true);
        // The 31 of the options is the width, while the height is 25. Equal minimum and maximum
        // sizes, checked next, mean that a layout cannot stretch the button.
        QCOMPARE(button.size(), QSize(31, 25));
        QCOMPARE(button.minimumSize(), button.maximumSize());
    }

    void native_filter_data() {
        QTest::addColumn<unsigned>("message");
        QTest::addColumn<quint64>("wparam");
        QTest::addColumn<bool>("handled");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("horizontal");
        QTest::newRow("wheel up") << 522u << (quint64(120) << 16) << true << 120 << false;
        // The delta is the upper 16 bits of wparam, read as a signed number: 0xff88 is 65416, and
        // 65416 - 65536 = -120. Read without the sign it would scroll the wrong way.
        QTest::newRow("wheel down") << 522u << (quint64(0xff88) << 16) << true << -120 << false;
        QTest::newRow("horizontal") << 526u << (quint64(240) << 16) << true << 240 << true;
        // The lower 16 bits are all set and the upper ones zero, so the delta is 0 and the set
        // bits must not leak into it.
        QTest::newRow("zero delta") << 522u << quint64(0x0000ffff) << false << 0 << false;
        QTest::newRow("other message") << 512u << (quint64(120) << 16) << false << 0 << false;
    }
    void native_filter() {
        QFETCH(unsigned, message);
        QFETCH(quint64, wparam);
        QFETCH(bool, handled);
        QFETCH(int, delta);
        QFETCH(bool, horizontal);
        int seen_delta = 0;
        bool seen_horizontal = false;
        // Records what the filter hands on and answers true, so a wheel with a delta counts as
        // handled.
        WindowsTimelineWheelFilter filter([&](int d, bool h) {
            seen_delta = d;
            seen_horizontal = h;
            return true;
        });
        QCOMPARE(filter.handle_wheel_message(message, wparam), handled);
        // For rows that are not handled, the starting values 0 and false must still be there.
        QCOMPARE(seen_delta, delta);
        QCOMPARE(seen_horizontal, horizontal);
        // On this system the native path never handles a message.
        qintptr result = 7;
        // The message pointer is null, so the filter has to turn the event down by its type
        // without reading the message.
        QVERIFY(!filter.nativeEventFilter(QByteArrayLiteral("xcb_generic_event_t"), nullptr, &result));
        // The result began as 7, so 0 shows that the filter writes it even when it declines the
        // event.
        QCOMPARE(result, qintptr(0));
    }

    void timeline_scroll_area_routes_navigation_wheels() {
        TimelineScrollArea area;
        auto *content = new QWidget();
        // 2000 px of content in an area 100 px high leaves plenty to scroll, so a wheel that gets
        // through moves the scroll bar.
        content->resize(100, 2000);
        area.setWidget(content);
        area.resize(100, 100);
        area.show();
        int routed = 0;
        area.navigation_wheel_router = [&](QWheelEvent *) {
            ++routed;
            return true;
        };
        // Without a timeline widget nothing is routed.
        kit_wheel(area.viewport(), -120);
        QCOMPARE(routed, 0);
        // The router is set but was not asked, and the wheel scrolled down in the ordinary way.
        QVERIFY(area.verticalScrollBar()->value() > 0);
        // Back to the top, so that any scrolling by the next wheel would show.
        area.verticalScrollBar()->setValue(0);
        area.set_timeline_widget(content);
        kit_wheel(area.viewport(), -120);
        QCOMPARE(routed, 1);
        // A wheel the router takes must not scroll the area as well.
        QCOMPARE(area.verticalScrollBar()->value(), 0);
    }

    void current_time_edit_selects_all_on_focus() {
        QWidget panel;
        auto *edit = new CurrentTimeEdit(&panel);
        edit->setText(QStringLiteral("00:00:01.000"));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The edit can receive the keyboard focus only in an active window.
        panel.activateWindow();
        QTest::mouseClick(edit, Qt::LeftButton);
        // A mouse press also places the text cursor, which clears a selection made as the focus
        // arrived. The selection may therefore come a little later, and the macro keeps the event
        // loop running until it does.
        QTRY_COMPARE(edit->selectedText(), QStringLiteral("00:00:01.000"));
    }
};

QTEST_MAIN(TestWidgetKit)
#include "tst_widget_kit.moc"
