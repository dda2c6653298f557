// The effects page and the layer page as built: section orders and headers,
// control ranges and formats, value labels driven by real input, the
// wheel-safety audit, and the layer page's table, menu and F2 shortcut.
#include "core/errors.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"
#include "inspector/layer_page.h"
#include "inspector/wrapping_row.h"
#include "i18n/localization.h"
#include "shell/widget_kit.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollArea>
#include <QMenu>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// Runs the call and returns the message of the Error it throws, or an empty string when it returns
// normally. Exceptions of another type pass through and fail the test.
QString error_of(const std::function<void()> &call) {
    try {
        call();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

}  // namespace

// Each slot builds its own page, window or table, so the tests share no members. The installed
// language is process-wide, though: the Japanese texts compared here hold only as long as a test
// that switches the language puts it back.
class TestInspectorPage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Controls keep the width their texts need and go on to a next line
    // when the row is narrower than all of them side by side.
    void wrapping_row_keeps_each_control_whole_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        // Three buttons of 100 px with 6 px gaps need 312 px on one line.
        QTest::newRow("room for all") << 400 << 1;
        QTest::newRow("exactly enough") << 312 << 1;
        // Two buttons and their gap take 206 px and the third would end at 312, so it moves to the
        // second line alone.
        QTest::newRow("one pixel short") << 311 << 2;
        // Two buttons side by side would need 206 px, so each line holds one.
        QTest::newRow("one each") << 150 << 3;
        // A control wider than the row still gets a line of its own at full width, and no empty
        // line is put before it, so the count stays at three.
        QTest::newRow("narrower than one") << 60 << 3;
    }
    void wrapping_row_keeps_each_control_whole() {
        QFETCH(int, width);
        QFETCH(int, lines);
        ::QWidget row;
        auto *layout = new WrappingRowLayout(&row);
        QList<QPushButton *> buttons;
        for (int i = 0; i < 3; ++i) {
            auto *button = new QPushButton(QStringLiteral("b%1").arg(i), &row);
            // A fixed size takes style and font out of the calculation, so the pixel numbers below
            // are exact on every platform.
            button->setFixedSize(100, 24);
            layout->addWidget(button);
            buttons << button;
        }
        QCOMPARE(layout->line_count(width), lines);
        // Each line is 24 px high with a 6 px gap between lines: one line gives 24, two give 54,
        // three give 84.
        QCOMPARE(layout->heightForWidth(width), lines * 24 + (lines - 1) * 6);
        // The minimum is the widest single control and not the sum, so the row never forces its
        // parent to 312 px and is free to wrap.
        QCOMPARE(layout->minimumSize().width(), 100);
        // The row is never shown, so no layout pass runs by itself; setting the geometry by hand
        // places the buttons at once.
        layout->setGeometry(QRect(0, 0, width, layout->heightForWidth(width)));
        for (QPushButton *button : buttons) QCOMPARE(button->geometry().width(), 100);
        // The lines are stacked, and a line starts at the left edge.
        QCOMPARE(buttons.last()->geometry().top(), lines == 1 ? 0 : (lines - 1) * 30);
        // On three lines the middle button opens a line. On two lines it would still sit on the
        // first, at 106 px.
        if (lines == 3) QCOMPARE(buttons[1]->geometry().left(), 0);
    }

    // The transform and four-point rows in English, at the widths the right
    // panel takes: no button is narrower than its translated text and no
    // number field narrower than its widest value, so nothing reads
    // "lip horizontall" or "50.".
    void english_rows_fit_their_texts_data() {
        QTest::addColumn<int>("width");
        QTest::newRow("narrow panel") << 280;
        QTest::newRow("default panel") << 340;
        QTest::newRow("wide panel") << 520;
    }
    // Builds the page in English inside a scroll area of the given width, opens the two sections
    // and compares each control's real width with the width its text or range asks for.
    void english_rows_fit_their_texts() {
        QFETCH(int, width);
        LocalizationSources english;
        english.preference = QStringLiteral("en");
        english.system_ui_languages = QStringList{};
        // The language is switched before the page is built, so that the page is built with the
        // English texts.
        bootstrap_localization(QCoreApplication::instance(), english);
        // The destructor restores Japanese on every way out, including the early return of a
        // failed check. It is declared before the scroll area, so the English page is destroyed
        // first and the later tests start in Japanese.
        struct BackToJapanese {
            ~BackToJapanese() {
                LocalizationSources japanese;
                japanese.preference = QStringLiteral("ja");
                bootstrap_localization(QCoreApplication::instance(), japanese);
            }
        } back;
        // Makes sure the translation is really in effect; otherwise the widths below would be
        // measured on Japanese texts and prove nothing.
        QCOMPARE(velmora::tr(QStringLiteral("左右反転")), QStringLiteral("Flip horizontally"));

        QScrollArea scroll;
        // The page then follows the width of the viewport. Without this it would keep its own size
        // and the three panel widths would make no difference.
        scroll.setWidgetResizable(true);
        auto *page = new InspectorPage();
        scroll.setWidget(page);
        // The perspective section starts collapsed, and controls in a collapsed section are not
        // visible and have no meaningful width.
        for (const QString &key : {QStringLiteral("transform"), QStringLiteral("perspective")})
            page->sections.at(key)->set_expanded(true);
        scroll.resize(width, 1400);
        scroll.show();
        QVERIFY(QTest::qWaitForWindowExposed(&scroll));
        // Lets pending layout requests run before the widths are read.
        QApplication::processEvents();
        QStringList cut;
        int checked = 0;
        for (const char *name : {"flip_horizontal_button", "flip_vertical_button", "reset_transform_button",
                                 "rotate_left_button", "rotate_right_button", "reset_anchor_button",
                                 "perspective_top_button", "perspective_bottom_button", "perspective_left_button",
                                 "perspective_right_button", "perspective_reset_button", "anchor_x_spin",
                                 "anchor_y_spin", "layer_x_spin", "layer_y_spin", "layer_width_spin",
                                 "layer_height_spin", "layer_rotation_spin"}) {
            ::QWidget *control = page->control(QString::fromLatin1(name));
            QVERIFY2(control, name);
            QVERIFY2(control->isVisible(), name);
            ++checked;
            // Buttons are held to their size hint, which covers the whole text. Spin boxes are
            // held to the smaller minimum hint, which Qt works out from the range of values.
            const int needed = qobject_cast<QAbstractSpinBox *>(control) ? control->minimumSizeHint().width()
                                                                         : control->sizeHint().width();
            // Shortfalls are collected instead of failing at once, so a single run names every
            // control that is cut, with its actual and needed width.
            if (control->width() < needed)
                cut << QStringLiteral("%1 %2 < %3").arg(QString::fromLatin1(name)).arg(control->width()).arg(needed);
        }
        // The number is the length of the name list above; both have to change together.
        QCOMPARE(checked, 18);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(", "))));
    }

    void sections_orders_and_headers() {
        InspectorPage page;
        QStringList keys = page.sections.keys();
        QStringList expected_insertion;
        for (const SectionSpec &spec : INSPECTOR_SECTIONS()) expected_insertion << spec.key;
        // The section map keeps its insertion order, which must be that of the section table. The
        // order on screen is a separate list and is read from the layout below.
        QCOMPARE(keys, expected_insertion);
        QCOMPARE(keys.mid(0, 3), (QStringList{"transform", "perspective", "timing"}));

        // The page shows the display order between the two bars and the
        // closing stretch.
        QStringList shown;
        // Items without a widget, such as the stretch, and widgets of another type give a null
        // cast and are skipped, so only the sections are collected, from top to bottom.
        for (int i = 0; i < page.page_layout->count(); ++i)
            if (auto *section = dynamic_cast<InspectorSection *>(page.page_layout->itemAt(i)->widget()))
                shown << section->property("inspectorSectionKey").toString();
        QCOMPARE(shown, INSPECTOR_DISPLAY_ORDER());
        QVERIFY(page.page_layout->itemAt(page.page_layout->count() - 1)->spacerItem());

        for (const auto &[key, section] : page.sections) {
            QCOMPARE(section->is_expanded(), key == QLatin1String("transform"));
            // The title shows only in the header.
            auto *box = qobject_cast<QGroupBox *>(section->content());
            QVERIFY2(box && box->title().isEmpty(), qPrintable(key));
        }
        // The arrow in the header text carries the state: pointing down for an open section,
        // pointing right for a collapsed one.
        QCOMPARE(page.sections.at("transform")->header_button->text(), QStringLiteral("▼  基本変形"));
        QCOMPARE(page.sections.at("crop")->header_button->text(), QStringLiteral("▶  クロップ"));
        // The engine gating shows and hides the perspective section by name.
        QCOMPARE(page.findChild<QWidget *>("perspective_section"), page.sections.at("perspective").data());
        // The page is never shown here, so isVisible() would be false for everything.
        // isVisibleTo() asks whether the group would appear once the page does.
        QVERIFY(!page.hidden_transition_group->isVisibleTo(&page));
        QVERIFY(!page.hidden_effect_text_group->isVisibleTo(&page));
    }

    void ranges_and_formats() {
        InspectorPage page;
        // Values outside the range are moved to the nearest end instead of being refused: 5 and
        // -10 both become 20.
        page.layer_width_spin->setValue(5);
        QCOMPARE(page.layer_width_spin->value(), 20);
        page.layer_height_spin->setValue(-10);
        QCOMPARE(page.layer_height_spin->value(), 20);
        QCOMPARE(page.layer_rotation_spin->minimum(), -3600.0);
        QCOMPARE(page.layer_rotation_spin->maximum(), 3600.0);
        QCOMPARE(page.layer_rotation_spin->decimals(), 1);
        QCOMPARE(page.layer_opacity_spin->suffix(), QStringLiteral(" %"));
        QCOMPARE(page.layer_opacity_spin->maximum(), 100);
        page.audio_fade_in_spin->setValue(1.234);
        // The text is rounded to two decimals before the unit is added, so 1.234 reads 1.23.
        QCOMPARE(page.audio_fade_in_spin->text(), QStringLiteral("1.23 秒"));
        page.visual_fade_out_spin->setValue(45.0);
        QCOMPARE(page.visual_fade_out_spin->value(), 30.0);
        QCOMPARE(page.perspective_spins.size(), 8);
        // The eight boxes hold the corners as X and Y pairs, from the upper left X at index 0 to
        // the lower right Y at index 7. Index 2 is therefore the X of the second corner.
        QCOMPARE(page.perspective_spins[2]->value(), 100);
        QCOMPARE(page.perspective_spins[0]->toolTip(), QStringLiteral("左上 X"));
        QCOMPARE(page.perspective_spins[7]->toolTip(), QStringLiteral("右下 Y"));
        // The check reads the item's data and not its text, so it does not depend on the language.
        QCOMPARE(page.deinterlace_combo->currentData().toString(), QStringLiteral("off"));
        QCOMPARE(page.audio_stream_combo->count(), 0);
        // No slider has moved yet, so the labels must be filled in while the page is built and not
        // only when a value changes.
        QCOMPARE(page.drop_shadow_blur_label->text(), QStringLiteral("12 px"));
        QCOMPARE(page.background_blur_strength_label->text(), QStringLiteral("55 %"));
        QCOMPARE(page.basic_transform_scrub_labels.size(), 8);
        QCOMPARE(page.effect_value_scrub_groups.keys(),
                 (QStringList{"crop", "perspective", "audio_volume", "fades", "shape_style"}));
        QStringList families;
        for (int i = 0; i < page.font_family_combo->count(); ++i) families << page.font_family_combo->itemText(i);
        QStringList unique = families;
        // removeDuplicates() keeps the first of equal entries, so the two lists differ only if a
        // family is offered twice.
        unique.removeDuplicates();
        QCOMPARE(families, unique);
    }

    void value_labels_follow_keyboard_input() {
        InspectorPage page;
        page.show();
        // Twenty-five presses must give +25 and thirty must give -30, which also checks that both
        // sliders start at 0 and move by one per press. Page Up moves the third by a whole page
        // step.
        const struct {
            QSlider *slider;
            QLabel *label;
            Qt::Key key;
            int presses;
            QString text;
        } rows[] = {{page.color_brightness_slider, page.color_brightness_label, Qt::Key_Right, 25, "+25"},
                    {page.color_tint_slider, page.color_tint_label, Qt::Key_Left, 30, "-30"},
                    {page.chroma_spill_slider, page.chroma_spill_label, Qt::Key_PageUp, 1, "20 %"}};
        for (const auto &row : rows) {
            row.slider->setFocus();
            for (int i = 0; i < row.presses; ++i) QTest::keyClick(row.slider, row.key);
            QCOMPARE(row.label->text(), row.text);
        }
        // A change made by code must reach the label just as a key press does, and zero is shown
        // without a sign.
        page.color_brightness_slider->setValue(0);
        QCOMPARE(page.color_brightness_label->text(), QStringLiteral("0"));
    }

    void wheel_safety_audit() {
        InspectorPage page;
        QCOMPARE(error_of([&] { audit_wheel_safe_controls(&page); }), QString());
        {
            QWidget window;
            new WheelSafeComboBox(&window);
            new QComboBox(&window);
            new QSpinBox(&window);
            // The window breaks both rules, with a plain combo box and a plain spin box, so the
            // message also shows that the combo box rule is reported first. The wheel-safe combo
            // box beside them does not hide the plain one.
            QCOMPARE(error_of([&] { audit_wheel_safe_controls(&window); }),
                     QStringLiteral("All pull-down controls must use WheelSafeComboBox"));
        }
        {
            QWidget window;
            new WheelSafeSpinBox(&window);
            new QDoubleSpinBox(&window);
            // With no combo box in the window, the numeric rule is the one reported. One plain
            // spin box is enough, even next to a wheel-safe one.
            QCOMPARE(error_of([&] { audit_wheel_safe_controls(&window); }),
                     QStringLiteral("All numeric controls must use click-first wheel-safe spin boxes"));
        }
    }

    void layer_page_table_and_menu() {
        auto *table = new QTableWidget(0, 9);
        LayerPage page(table);
        QHeaderView *header = table->horizontalHeader();
        // The -1 marks the stretch column, whose width depends on the table and is not compared.
        const QList<int> widths = {48, 170, -1, 38, 38, 38, 92, 94, 94};
        for (int i = 0; i < 9; ++i) {
            // Columns 1, 6, 7 and 8 can be dragged; 0, 3, 4 and 5 are fixed.
            const bool interactive = i == 1 || i >= 6;
            if (i == 2) QCOMPARE(header->sectionResizeMode(i), QHeaderView::Stretch);
            else QCOMPARE(header->sectionResizeMode(i), interactive ? QHeaderView::Interactive : QHeaderView::Fixed);
            if (widths[i] > 0) QCOMPARE(header->sectionSize(i), widths[i]);
        }
        QCOMPARE(table->horizontalHeaderItem(5)->text(), QStringLiteral("鍵"));
        // The limit has to stay below the narrowest column, 38 px, or the header could not keep
        // that width.
        QCOMPARE(header->minimumSectionSize(), 28);
        // Column 2 takes the spare room. If the last section stretched as well, it would not keep
        // its 94 px.
        QVERIFY(!header->stretchLastSection());
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
        // With edit triggers on, F2 could open a cell editor instead of reaching the rename
        // shortcut.
        QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(table->verticalHeader()->defaultSectionSize(), 25);

        QStringList shape_keys;
        for (const auto &[action, key] : page.add_shape_actions) shape_keys << key;
        QCOMPARE(shape_keys, (QStringList{"rectangle", "rounded_rectangle", "ellipse", "line", "arrow"}));
        QStringList shape_texts;
        for (QAction *action : page.add_shape_menu->actions()) shape_texts << action->text();
        QCOMPARE(shape_texts, (QStringList{"長方形", "角丸長方形", "楕円", "直線", "矢印"}));
        QStringList entries;
        // Separators become a bar, so the comparison checks where the group is split as well as
        // the texts.
        for (QAction *action : page.add_media_menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
        QCOMPARE(entries, (QStringList{"動画（合成）", "画像", "音声", "|", "テキスト", "カラーマット", "図形", "SRT字幕"}));
        QVERIFY(page.layer_add_to_selected_checkbox->isChecked());
    }

    void f2_on_the_table_asks_for_a_rename() {
        auto *table = new QTableWidget(0, 9);
        LayerPage page(table);
        // The window wiring routes the shortcut to the rename command.
        QSignalSpy renames(page.rename_layer_shortcut.data(), &QShortcut::activated);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // A shortcut fires only for the active window and the matching focus, so the window is
        // exposed and activated and the table focused before the key is sent.
        page.activateWindow();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_F2);
        // Exactly one: two enabled shortcuts on the same key would make Qt report an ambiguous
        // activation and leave this count at zero.
        QCOMPARE(renames.size(), 1);
    }
};

// The tests build widgets, so this main creates a full QApplication. The moc file is included
// after it because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestInspectorPage)
#include "tst_inspector_page.moc"
