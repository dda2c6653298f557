// The text editing dialog: how it takes its initial values, the size
// presets, the colour buttons and what it returns.
#include "canvas/text_renderer.h"
#include "shell/widget_kit.h"
#include "timeline/text_edit_dialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;

// Builds TextEditDialog objects directly and never runs them as modal windows. A TextStyle goes in
// through the constructor, the tests then work the public controls, and the results are read from
// the single getters or from values(), which gathers them into a new TextStyle. User actions are
// imitated by emitting a signal, clicking a button or setting a control, and the colour chooser is
// replaced by a callable so that no second window opens. Each slot makes its own dialog, so no
// state passes from one test to the next.
class TestTextEditDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first six columns fill the initial style and the other six hold what the dialog must
    // report for it. Every row starts from a usable set of values and spoils one aspect of it,
    // apart from the first row, which is valid throughout.
    void initial_values_are_normalised_data() {
        QTest::addColumn<QString>("font_color");
        QTest::addColumn<int>("size");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("vertical");
        QTest::addColumn<QString>("family");
        // Expected:
        QTest::addColumn<QString>("color_out");
        QTest::addColumn<int>("size_out");
        QTest::addColumn<QString>("opacity_label");
        QTest::addColumn<QString>("alignment_out");
        QTest::addColumn<QString>("vertical_out");
        QTest::addColumn<QString>("family_out");
        // Valid values survive, but the colour comes back in lower case and the opacity of 0.35 is
        // shown as a whole percentage.
        QTest::newRow("kept") << "#FF8800" << 48 << 0.35 << "center" << "bottom" << "Sans"
                              << "#ff8800" << 48 << "35 %" << "center" << "bottom" << "Sans";
        // A colour that cannot be parsed falls back to white instead of leaving the button without
        // one.
        QTest::newRow("unparsable colour") << "not a colour" << 48 << 0.0 << "left" << "top" << "Sans"
                                           << "#ffffff" << 48 << "0 %" << "left" << "top" << "Sans";
        // Sizes are held between 8 and 500: 700 comes down to 500 here, and 2 goes up to 8 in the
        // next row.
        QTest::newRow("size above the range") << "#ffffff" << 700 << 0.0 << "left" << "top" << "Sans"
                                              << "#ffffff" << 500 << "0 %" << "left" << "top" << "Sans";
        QTest::newRow("size below the range") << "#ffffff" << 2 << 0.0 << "left" << "top" << "Sans"
                                              << "#ffffff" << 8 << "0 %" << "left" << "top" << "Sans";
        // 12.5 rounds halves to even.
        QTest::newRow("opacity halves to even") << "#ffffff" << 48 << 0.125 << "left" << "top" << "Sans"
                                                << "#ffffff" << 48 << "12 %" << "left" << "top" << "Sans";
        // An opacity of 3.0 would be 300 %, so it is limited to 100 %.
        QTest::newRow("opacity clamped") << "#ffffff" << 48 << 3.0 << "left" << "top" << "Sans"
                                         << "#ffffff" << 48 << "100 %" << "left" << "top" << "Sans";
        QTest::newRow("unknown alignments") << "#ffffff" << 48 << 0.0 << "justify" << "middle" << "Sans"
                                            << "#ffffff" << 48 << "0 %" << "left" << "top" << "Sans";
        // A family made of blanks counts as none. The expected name is asked from the renderer,
        // since it need not be the same on every system.
        QTest::newRow("blank family") << "#ffffff" << 48 << 0.0 << "left" << "top" << "  "
                                      << "#ffffff" << 48 << "0 %" << "left" << "top" << canvas::default_text_family();
    }
    void initial_values_are_normalised() {
        QFETCH(QString, font_color);
        QFETCH(int, size);
        QFETCH(double, opacity);
        QFETCH(QString, alignment);
        QFETCH(QString, vertical);
        QFETCH(QString, family);
        TextStyle initial;
        initial.text = QStringLiteral("Line 1\nLine 2");
        initial.font_color = font_color;
        initial.font_size = size;
        initial.text_background_opacity = opacity;
        // The words become enum values before the dialog is built, and the checks turn them back
        // into words because the columns hold strings.
        initial.text_alignment = text_alignment_from_word(alignment);
        initial.text_vertical_alignment = text_vertical_alignment_from_word(vertical);
        initial.font_family = family;
        TextEditDialog dialog(initial);
        // QTEST compares with the named column of the current row, which is why the expected
        // columns are not fetched above.
        QTEST(dialog.font_color_value(), "color_out");
        QTEST(dialog.font_size_value(), "size_out");
        QTEST(dialog.background_opacity_label->text(), "opacity_label");
        QTEST(text_alignment_word(dialog.alignment_value()), "alignment_out");
        QTEST(text_vertical_alignment_word(dialog.vertical_alignment_value()), "vertical_out");
        QTEST(dialog.font_family_value(), "family_out");
        QCOMPARE(dialog.text_value(), initial.text);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("テキストを編集"));
    }

    void an_unknown_family_is_offered_first() {
        // Naming just the text leaves the other members of the style at their defaults.
        TextStyle initial{.text = QString()};
        initial.font_family = QStringLiteral("No Such Family 4711");
        TextEditDialog dialog(initial, nullptr, QStringLiteral("テキストを追加"));
        // The unknown family is added at index 0, so a clip keeps its font name even where that
        // font is not installed.
        QCOMPARE(dialog.font_combo->itemText(0), initial.font_family);
        QCOMPARE(dialog.font_family_value(), initial.font_family);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("テキストを追加"));
        // A typed family is returned trimmed.
        dialog.font_combo->lineEdit()->setText(QStringLiteral("  Typed Family "));
        // The text was put into the edit line without choosing a list item, so the getter has to
        // read the edit line and not the selected entry.
        QCOMPARE(dialog.font_family_value(), QStringLiteral("Typed Family"));
    }

    void size_presets_set_the_spin_box_only_when_chosen() {
        TextEditDialog dialog(TextStyle{.text = QString()});
        auto *presets = dialog.font_size_preset_combo.data();
        // The one extra entry is the first item, which stands before the presets.
        QCOMPARE(presets->count(), TextEditDialog::FONT_SIZE_PRESETS.size() + 1);
        const int index_96 = presets->findData(96);
        // findData returns -1 for a missing value, and index 0 belongs to the item without a size,
        // so a real preset must lie above 0.
        QVERIFY(index_96 > 0);
        // Qt sends activated for a choice made by the user and not for setCurrentIndex, so the
        // test emits it itself.
        Q_EMIT presets->activated(index_96);
        QCOMPARE(dialog.font_size_value(), 96);
        // The first item carries no size.
        Q_EMIT presets->activated(0);
        QCOMPARE(dialog.font_size_value(), 96);
        // The pull-down does not follow later spin box changes.
        presets->setCurrentIndex(index_96);
        dialog.font_size_spin->setValue(30);
        QCOMPARE(presets->currentIndex(), index_96);
        // The size returned is that of the spin box, 30, although the pull-down still shows 96.
        QCOMPARE(dialog.values().font_size, 30);
    }

    void colour_buttons_take_a_chosen_colour_and_ignore_a_cancel() {
        TextEditDialog dialog(TextStyle{.text = QString()});
        QStringList titles;
        // The chooser reads this variable by reference, so the test can switch from a chosen
        // colour to a cancel without replacing the callable.
        std::optional<QColor> answer = QColor(QStringLiteral("#204060"));
        dialog.color_chooser = [&](const QColor &current, const QString &title) {
            // Title and current colour are recorded together, which shows both which button asked
            // and which colour it offered as the starting point.
            titles << title + u'@' + current.name();
            return answer;
        };
        QTest::mouseClick(dialog.font_color_button, Qt::LeftButton);
        QCOMPARE(dialog.font_color_value(), QStringLiteral("#204060"));
        QCOMPARE(dialog.font_color_button->text(), QStringLiteral("#204060"));
        // A dark colour is labelled in white.
        QVERIFY2(dialog.font_color_button->styleSheet().contains(QStringLiteral("color:#ffffff")),
                 qPrintable(dialog.font_color_button->styleSheet()));
        // An empty optional is how the chooser reports a cancel.
        answer.reset();
        QTest::mouseClick(dialog.background_color_button, Qt::LeftButton);
        // The background keeps its initial black after the cancel.
        QCOMPARE(dialog.background_color_value(), QStringLiteral("#000000"));
        // Two entries mean one question per click, the cancelled one included. The first offers
        // white because the click had not yet changed the colour.
        QCOMPARE(titles, (QStringList{QStringLiteral("文字色@#ffffff"), QStringLiteral("テキスト背景色@#000000")}));
    }

    void values_return_what_the_controls_hold() {
        TextEditDialog dialog(TextStyle{.text = QString()});
        dialog.text_edit->setPlainText(QStringLiteral("A\nB"));
        // The slider counts in whole percent, so 40 has to come back as an opacity of 0.4, and the
        // label has to follow without further action.
        dialog.background_opacity_slider->setValue(40);
        // The checks below tie the positions to their meaning: index 2 is right, and index 1 of
        // the vertical list is centre. Reordering the items would break this.
        dialog.alignment_combo->setCurrentIndex(2);
        dialog.vertical_alignment_combo->setCurrentIndex(1);
        const TextStyle values = dialog.values();
        QCOMPARE(values.text, QStringLiteral("A\nB"));
        QCOMPARE(values.text_background_opacity, 0.4);
        QCOMPARE(dialog.background_opacity_label->text(), QStringLiteral("40 %"));
        QCOMPARE(values.text_alignment, TextAlignment::Right);
        QCOMPARE(values.text_vertical_alignment, TextVerticalAlignment::Center);
        QCOMPARE(values.text_background_color, QStringLiteral("#000000"));
        // An empty text is returned as it is; callers replace it.
        dialog.text_edit->clear();
        QCOMPARE(dialog.text_value(), QString());
    }
};

// Widgets need an application object, which this macro creates before the slots run.
QTEST_MAIN(TestTextEditDialog)
#include "tst_text_edit_dialog.moc"
