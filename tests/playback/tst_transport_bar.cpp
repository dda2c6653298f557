// The transport row: the paused-stills option starts from the preview's
// state, the row holds its controls in the order the workspace rules and the
// theme expect, and the settings menu carries quality, zoom and the option.

#include "playback/transport_bar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;

class TestTransportBar : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void paused_still_option_starts_from_the_preview_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("forced_off");
        QTest::newRow("on") << true << false;
        QTest::newRow("off") << false << false;
        QTest::newRow("forced off") << false << true;
    }
    void paused_still_option_starts_from_the_preview() {
        QFETCH(bool, enabled);
        QFETCH(bool, forced_off);
        QWidget panel;
        QObject owner;
        auto *bar = new TransportBar(enabled, forced_off, &panel, &owner);
        QCOMPARE(bar->parent(), &owner);
        QCOMPARE(bar->preview_controls->parentWidget(), &panel);
        QCOMPARE(bar->paused_still_checkbox->isChecked(), enabled);
        QCOMPARE(bar->paused_still_checkbox->isEnabled(), !forced_off);
    }

    // The playhead moves the slider and the time field without their
    // signals; a time the user is typing stays until it is committed (or
    // dropped), which shows the playhead again and selects it.
    void playhead_display_keeps_a_time_being_typed() {
        QWidget panel;
        QObject owner;
        auto *bar = new TransportBar(true, false, &panel, &owner);
        bar->position_slider->setRange(0, 10000);
        QSignalSpy slider_moves(bar->position_slider.data(), &QSlider::valueChanged);
        QSignalSpy text_changes(bar->current_time_edit.data(), &QLineEdit::textChanged);
        bar->show_position(2500, QStringLiteral("00:00:02.500"));
        QCOMPARE(bar->position_slider->value(), 2500);
        QCOMPARE(bar->current_time_edit->text(), QStringLiteral("00:00:02.500"));
        QCOMPARE(slider_moves.count(), 0);
        QCOMPARE(text_changes.count(), 0);
        QVERIFY(!bar->time_edit_pending());

        panel.show();
        QVERIFY(QTest::qWaitForWindowActive(&panel));
        bar->current_time_edit->setFocus();
        QTRY_VERIFY(bar->current_time_edit->hasFocus());
        bar->current_time_edit->selectAll();
        QTest::keyClicks(bar->current_time_edit.data(), QStringLiteral("7"));
        QVERIFY(bar->time_edit_pending());
        bar->show_position(3000, QStringLiteral("00:00:03.000"));
        QCOMPARE(bar->position_slider->value(), 3000);
        QCOMPARE(bar->current_time_edit->text(), QStringLiteral("7"));  // the typed time stays

        text_changes.clear();
        bar->show_committed_time(QStringLiteral("00:00:03.000"), true);
        QCOMPARE(bar->current_time_edit->text(), QStringLiteral("00:00:03.000"));
        QCOMPARE(bar->current_time_edit->selectedText(), QStringLiteral("00:00:03.000"));
        QCOMPARE(text_changes.count(), 0);
        QVERIFY(!bar->time_edit_pending());
        // Without a typed time the focused field follows the playhead.
        bar->show_position(4000, QStringLiteral("00:00:04.000"));
        QCOMPARE(bar->current_time_edit->text(), QStringLiteral("00:00:04.000"));
    }

    void row_order_and_settings_menu() {
        QWidget panel;
        QObject owner;
        auto *bar = new TransportBar(true, false, &panel, &owner);
        QCOMPARE(bar->preview_controls->objectName(), QStringLiteral("previewControls"));
        QList<QWidget *> row;
        for (int i = 0; i < bar->preview_controls_layout->count(); ++i)
            row << bar->preview_controls_layout->itemAt(i)->widget();
        const QList<QWidget *> expected = {bar->back_button,          bar->frame_back_button,
                                           bar->play_button,          bar->frame_forward_button,
                                           bar->forward_button,       bar->transport_rate_label,
                                           bar->position_slider,      bar->current_time_edit,
                                           bar->time_separator_label, bar->playback_duration_label,
                                           bar->export_current_frame_button, bar->preview_settings_button};
        QCOMPARE(row, expected);
        // Only the slider stretches.
        QCOMPARE(bar->preview_controls_layout->stretch(6), 1);
        QCOMPARE(bar->jump_time_edit.data(), bar->current_time_edit.data());
        QCOMPARE(bar->play_button->width(), 31);
        QCOMPARE(bar->preview_settings_button->menu(), bar->preview_settings_menu.data());
        QCOMPARE(bar->preview_settings_menu->actions().size(), 3);
        // The menu's rows hold the combos and the option.
        for (QWidget *control : std::initializer_list<QWidget *>{bar->preview_quality_combo, bar->preview_zoom_combo,
                                                                 bar->paused_still_checkbox})
            QVERIFY(bar->preview_settings_menu->isAncestorOf(control));
        QCOMPARE(bar->preview_zoom_combo->currentIndex(), 1);
        // The bar outlives its row: deleting the row leaves checked pointers.
        delete bar->preview_controls.data();
        QVERIFY(!bar->play_button);
        QVERIFY(!bar->preview_quality_combo);
    }
};

QTEST_MAIN(TestTransportBar)
#include "tst_transport_bar.moc"
