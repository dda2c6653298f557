// The transport row: the paused-stills option starts from the preview's
// state, the row holds its controls in the order the workspace rules and the
// theme expect, and the settings menu carries quality, zoom and the option.

#include "playback/transport_bar.h"

#include <QHBoxLayout>
#include <QMenu>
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
