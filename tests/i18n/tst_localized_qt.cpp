// The translated widget classes and the application-wide translation filter
// on real widgets under the offscreen platform.
#include "i18n_fixtures.h"

#include "i18n/localized_qt.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using velmora::testing::boot_fixture;
namespace ui = velmora::ui;

namespace {

// Delivers the language-change events that exchanging catalogues posts.
void settle() {
    // One pass may not be enough, because handling a language change can queue further events;
    // three passes let the follow-up work finish before a test compares texts.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// Loads the catalogue for `code` and then drains the event queue. Widgets that already exist get
// their new texts through queued events, so a comparison made straight after boot_fixture() could
// still see the old language.
void switch_language(const QString &code) {
    boot_fixture(code);
    settle();
}

// Runs `inspect` on the next modal dialog once it is shown (polling, since
// static dialog calls block in their own event loop), then lets `finish`
// close it.
void on_next_dialog(std::function<void(::QWidget *)> inspect_and_close) {
    // Must be armed before the blocking dialog call, since no test code after that call runs until
    // the dialog closes. The timer keeps firing inside the dialog's own event loop, and qApp as
    // parent keeps it alive after this function has returned.
    auto *timer = new QTimer(qApp);
    // The count is shared through a pointer because the lambda's captured copies are const; the
    // pointer is const too, but the integer it points to can still be raised.
    auto attempts = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, attempts, inspect_and_close] {
        ::QWidget *dialog = QApplication::activeModalWidget();
        // Ticks without a dialog are counted: the first 299 return here and the 300th falls
        // through. At 10 ms per tick the polling gives up after about 3 seconds, and `dialog` is
        // then null, so the callback is skipped.
        if (!dialog && ++*attempts < 300) return;
        // Stopped before the callback runs, so that events processed while the dialog is being
        // closed cannot fire the timer again and inspect a dialog twice.
        timer->stop();
        // Deferred deletion is needed because this lambda belongs to the timer's connection;
        // deleting the timer directly would destroy the lambda while it is still executing.
        timer->deleteLater();
        if (dialog) inspect_and_close(dialog);
    });
    timer->start(10);
}

}  // namespace

// Japanese source texts go in and the tests compare what comes out. Names with `ui::` are the
// translating classes, names with a leading `::` are Qt's own. A call such as
// combo.::QComboBox::itemText(0) bypasses the hiding member and reads the text actually displayed,
// while the plain call on combos, tabs and table cells returns the source.
class TestLocalizedQt : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a test that ends in
    // French or Japanese does not affect the next one.
    void init() { switch_language(QStringLiteral("en")); }
    // Runs once after the last test and leaves the process in the source language. No settle()
    // follows, as the tests' local widgets are gone by then.
    void cleanupTestCase() { boot_fixture(QStringLiteral("ja")); }

    // ---------------------------------------------------- labels, buttons

    void label_texts_and_raw_text() {
        // The text is translated during construction; neither showing the widget nor running the
        // event loop is needed for the comparison below.
        ui::QLabel label(QStringLiteral("ラベル"));
        QCOMPARE(label.text(), QStringLiteral("Label"));
        QVERIFY(!label.property(ui::RAW_TEXT_PROPERTY).isValid());  // the constructor leaves it alone
        ui::QLabel raw;
        // Raw text is stored as given and the property marks it, so later passes know to leave it
        // alone even though the catalogue has an entry for this very string.
        raw.setRawText(QStringLiteral("ラベル"));
        QCOMPARE(raw.text(), QStringLiteral("ラベル"));
        QCOMPARE(raw.property(ui::RAW_TEXT_PROPERTY).toBool(), true);
        // Showing and polishing are moments at which text could be translated behind the caller's
        // back; the raw label has to come through them unchanged.
        raw.show();
        label.show();
        settle();
        raw.ensurePolished();
        QCOMPARE(raw.text(), QStringLiteral("ラベル"));
        // The label displays "Label" at this point, yet must become "Étiquette". That works only
        // if the Japanese source was remembered, since the lookup starts from the source and not
        // from the displayed English.
        switch_language(QStringLiteral("fr"));
        QCOMPARE(label.text(), QStringLiteral("Étiquette"));
        QCOMPARE(raw.text(), QStringLiteral("ラベル"));
        // An ordinary setText() takes back the raw mark, so the same string that stayed Japanese
        // above is now translated, and into French, the language active at this point.
        raw.setText(QStringLiteral("ラベル"));
        QCOMPARE(raw.property(ui::RAW_TEXT_PROPERTY).toBool(), false);
        QCOMPARE(raw.text(), QStringLiteral("Étiquette"));
    }

    void buttons_translate_first_text() {
        ui::QPushButton plain(QStringLiteral("ボタン"));
        // The overload with an icon is a separate constructor and has to translate its text as
        // well.
        ui::QPushButton with_icon(QIcon(), QStringLiteral("保存"));
        ui::QCheckBox check(QStringLiteral("状態"));
        ui::QGroupBox group(QStringLiteral("タイトル"));
        ui::QToolButton tool;
        // Qt's tool button has no constructor taking a text, so the setter is the way in here.
        tool.setText(QStringLiteral("開く"));
        QCOMPARE(plain.text(), QStringLiteral("Button"));
        QCOMPARE(with_icon.text(), QStringLiteral("Save"));
        QCOMPARE(check.text(), QStringLiteral("Status"));
        QCOMPARE(group.title(), QStringLiteral("Title"));
        QCOMPARE(tool.text(), QStringLiteral("Open"));
        // Technical text passes unchanged.
        plain.setText(QStringLiteral("clip_01.mp4"));
        QCOMPARE(plain.text(), QStringLiteral("clip_01.mp4"));
    }

    void mixin_properties() {
        ui::QWidget widget;
        // Only the first line counts: the operation is reduced to its action word, the ellipsis is
        // kept and the second line with the detail is dropped, which gives "Redo…".
        widget.setWindowTitle(QStringLiteral("やり直しを準備しています…\nクリップ移動"));
        QCOMPARE(widget.windowTitle(), QStringLiteral("Redo") + QChar(0x2026));
        widget.setToolTip(QStringLiteral("ツールチップ"));
        QCOMPARE(widget.toolTip(), QStringLiteral("Tool tip"));
        // toBool() yields false both for a property set to false and for one never set, so this
        // holds whichever way an ordinary tooltip is marked.
        QCOMPARE(widget.property(ui::RAW_TOOLTIP_PROPERTY).toBool(), false);
        widget.setStatusTip(QStringLiteral("保存"));
        widget.setWhatsThis(QStringLiteral("開く"));
        widget.setAccessibleName(QStringLiteral("ラベル"));
        widget.setAccessibleDescription(QStringLiteral("状態"));
        QCOMPARE(widget.statusTip(), QStringLiteral("Save"));
        QCOMPARE(widget.whatsThis(), QStringLiteral("Open"));
        QCOMPARE(widget.accessibleName(), QStringLiteral("Label"));
        QCOMPARE(widget.accessibleDescription(), QStringLiteral("Status"));

        ui::QFrame raw_tip;
        // The raw mark covers the tooltip alone. The status tip set next on the same widget is
        // still translated and follows the switch to French as "État".
        raw_tip.setRawToolTip(QStringLiteral("ツールチップ"));
        raw_tip.setStatusTip(QStringLiteral("状態"));
        QCOMPARE(raw_tip.property(ui::RAW_TOOLTIP_PROPERTY).toBool(), true);
        raw_tip.show();
        settle();
        switch_language(QStringLiteral("fr"));
        QCOMPARE(raw_tip.toolTip(), QStringLiteral("ツールチップ"));
        QCOMPARE(raw_tip.statusTip(), QStringLiteral("État"));
        // This widget is never shown, so the language change by itself has to refresh its texts.
        QCOMPARE(widget.toolTip(), QStringLiteral("Infobulle"));
        // The French catalogue lacks the action word: English answers.
        QCOMPARE(widget.windowTitle(), QStringLiteral("Redo") + QChar(0x2026));
    }

    // ------------------------------------------------------------- combo

    void combo_keeps_source_texts() {
        ui::QComboBox combo;
        QStringList seen;
        // Connected to Qt's own signal, but the lambda calls the translating class's
        // currentText(). Adding the first item to an empty combo moves the index from -1 to 0 and
        // emits the signal during addItem(), so the source must already be available at that
        // moment.
        connect(&combo, &::QComboBox::currentIndexChanged, &combo, [&] { seen << combo.currentText(); });
        combo.addItem(QStringLiteral("コンボ項目A"));
        combo.addItems({QStringLiteral("コンボ項目B"), QStringLiteral("保存")});
        // Same string as item 0, but raw: it stays Japanese on screen. The second argument is the
        // item's user data, read back below as 42.
        combo.addRawItem(QStringLiteral("コンボ項目A"), 42);
        // The first item's selection signal already reads the source.
        QCOMPARE(seen, QStringList{QStringLiteral("コンボ項目A")});
        QCOMPARE(combo.count(), 4);
        // Two views of one item: the hiding itemText() returns the source that program logic can
        // compare against, the base version returns what the user sees.
        QCOMPARE(combo.itemText(0), QStringLiteral("コンボ項目A"));
        QCOMPARE(combo.::QComboBox::itemText(0), QStringLiteral("Combo item A"));
        QCOMPARE(combo.::QComboBox::itemText(3), QStringLiteral("コンボ項目A"));
        QCOMPARE(combo.itemData(3).toInt(), 42);
        QCOMPARE(combo.itemText(3), QStringLiteral("コンボ項目A"));
        QCOMPARE(combo.currentText(), QStringLiteral("コンボ項目A"));
        // The source text is accepted as a search key, so callers can look items up without
        // knowing the current language.
        QCOMPARE(combo.findText(QStringLiteral("コンボ項目B")), 1);
        QCOMPARE(combo.findText(QStringLiteral("Combo item B")), 1);  // Qt's search of the shown text
        QCOMPARE(combo.findText(QStringLiteral("なし")), -1);
        // A case-insensitive search matches a source only exactly, then Qt's
        // search of the translated text under the flags.
        QCOMPARE(combo.findText(QStringLiteral("save"), Qt::MatchFixedString), 2);
        // Without flags the search is exact and case-sensitive, so "save" does not match the
        // displayed "Save".
        QCOMPARE(combo.findText(QStringLiteral("save")), -1);
        // Selection by text accepts either form: the displayed "Combo item B" selects index 1, and
        // the source "保存" below selects index 2.
        combo.setCurrentText(QStringLiteral("Combo item B"));
        QCOMPARE(combo.currentIndex(), 1);
        combo.setCurrentText(QStringLiteral("保存"));
        QCOMPARE(combo.currentIndex(), 2);
        QCOMPARE(combo.currentText(), QStringLiteral("保存"));
        // An unknown text leaves the selection of a non-editable combo where it was, here at index
        // 2.
        combo.setCurrentText(QStringLiteral("存在しない"));
        QCOMPARE(combo.currentIndex(), 2);
        // An index past the end gives an empty string.
        QCOMPARE(combo.itemText(99), QString());

        // A negative index inserts at the front, so the source has to be stored with the item that
        // really ends up at row 0 and not looked up under -5.
        combo.insertItem(-5, QStringLiteral("開く"));
        QCOMPARE(combo.itemText(0), QStringLiteral("開く"));
        QCOMPARE(combo.::QComboBox::itemText(0), QStringLiteral("Open"));
        // The order is now 開く, 状態, 完了, コンボ項目A, コンボ項目B, 保存 and the raw item. Existing items moved
        // by three rows in total and must have taken their sources with them.
        combo.insertItems(1, {QStringLiteral("状態"), QStringLiteral("完了")});
        QCOMPARE(combo.itemText(1), QStringLiteral("状態"));
        QCOMPARE(combo.itemText(2), QStringLiteral("完了"));
        QCOMPARE(combo.::QComboBox::itemText(2), QStringLiteral("Done"));
        // Replacing the text also replaces the remembered source; after the switch below, row 0
        // reads "Enregistrer" for 保存 and nothing is left of 開く.
        combo.setItemText(0, QStringLiteral("保存"));
        QCOMPARE(combo.itemText(0), QStringLiteral("保存"));
        QCOMPARE(combo.::QComboBox::itemText(0), QStringLiteral("Save"));

        combo.show();
        switch_language(QStringLiteral("fr"));
        // Both row 3 and the raw row 6 have this source. The search returns the first match, so
        // `a` is 3, the translated item.
        const int a = combo.findText(QStringLiteral("コンボ項目A"));
        QCOMPARE(combo.::QComboBox::itemText(a), QStringLiteral("Élément A"));
        QCOMPARE(combo.::QComboBox::itemText(combo.count() - 1), QStringLiteral("コンボ項目A"));  // raw stays
        QCOMPARE(combo.::QComboBox::itemText(0), QStringLiteral("Enregistrer"));
        QCOMPARE(combo.itemText(a), QStringLiteral("コンボ項目A"));
    }

    void editable_combo_current_text() {
        ui::QComboBox combo;
        combo.setEditable(true);
        combo.addItems({QStringLiteral("保存"), QStringLiteral("開く")});
        QCOMPARE(combo.currentText(), QStringLiteral("保存"));
        // Once the edit field differs from the item's displayed text, currentText() has to return
        // what was typed and not the source of the item that is still current.
        combo.lineEdit()->setText(QStringLiteral("typed"));
        QCOMPARE(combo.currentText(), QStringLiteral("typed"));
        // Choosing an item overwrites the typed text with its translation, and currentText() goes
        // back to returning the source.
        combo.setCurrentIndex(1);
        QCOMPARE(combo.currentText(), QStringLiteral("開く"));
        ui::QComboBox empty;
        empty.setEditable(true);
        // There is no item to select, so the text goes into the edit field in translated form.
        // With no item behind it there is no source to map back to, and currentText() returns
        // "Save".
        empty.setCurrentText(QStringLiteral("保存"));
        QCOMPARE(empty.currentText(), QStringLiteral("Save"));  // shown as typed text
    }

    // --------------------------------------------------------------- tabs

    void tabs_keep_source_labels() {
        ui::QTabWidget tabs;
        QCOMPARE(tabs.addTab(new ::QWidget, QStringLiteral("タブ1")), 0);
        QCOMPARE(tabs.addTab(new ::QWidget), 1);
        // Inserting at the front moves the other tabs, leaving 状態 at 0, タブ1 at 1 and the
        // unlabelled tab at 2. The sources have to move with their tabs.
        QCOMPARE(tabs.insertTab(0, new ::QWidget, QIcon(), QStringLiteral("状態")), 0);
        QCOMPARE(tabs.tabText(1), QStringLiteral("タブ1"));
        QCOMPARE(tabs.::QTabWidget::tabText(1), QStringLiteral("Tab 1"));
        // A tab added without a label has no source and reads as empty until setTabText() gives it
        // one.
        QCOMPARE(tabs.tabText(2), QString());
        QCOMPARE(tabs.tabText(0), QStringLiteral("状態"));
        tabs.setTabText(2, QStringLiteral("保存"));
        QCOMPARE(tabs.tabText(2), QStringLiteral("保存"));
        QCOMPARE(tabs.::QTabWidget::tabText(2), QStringLiteral("Save"));
        // An index without a tab gives an empty string.
        QCOMPARE(tabs.tabText(7), QString());
        tabs.show();
        switch_language(QStringLiteral("fr"));
        QCOMPARE(tabs.::QTabWidget::tabText(0), QStringLiteral("État"));
        QCOMPARE(tabs.::QTabWidget::tabText(1), QStringLiteral("Onglet 1"));
        QCOMPARE(tabs.tabText(1), QStringLiteral("タブ1"));
    }

    // -------------------------------------------------------------- table

    void table_items_opt_in() {
        ui::QTableWidget table(2, 2);
        // Cells are untranslated by default, because they can hold user data that happens to equal
        // a catalogue entry. Text from the constructor or setText() is shown as given until the
        // cell opts in.
        auto *user_cell = new ui::QTableWidgetItem(QStringLiteral("完了"));
        auto *status_cell = new ui::QTableWidgetItem;
        // The table takes ownership of the cells; the local pointers stay usable as long as the
        // table exists and the cells are not replaced.
        table.setItem(0, 0, user_cell);
        table.setItem(0, 1, status_cell);
        QCOMPARE(user_cell->::QTableWidgetItem::text(), QStringLiteral("完了"));
        QVERIFY(!user_cell->is_localized());
        user_cell->setText(QStringLiteral("保存"));
        QCOMPARE(user_cell->::QTableWidgetItem::text(), QStringLiteral("保存"));
        // This call opts the cell in. From then on plain setText() translates too: 完了 below is
        // displayed as "Done" while text() returns the source.
        status_cell->setLocalizedText(QStringLiteral("状態"));
        QCOMPARE(status_cell->::QTableWidgetItem::text(), QStringLiteral("Status"));
        QCOMPARE(status_cell->text(), QStringLiteral("状態"));
        status_cell->setText(QStringLiteral("完了"));
        QCOMPARE(status_cell->::QTableWidgetItem::text(), QStringLiteral("Done"));
        QCOMPARE(status_cell->text(), QStringLiteral("完了"));
        // table.item() returns Qt's base type, whose text() is not virtual and would give the
        // displayed text. item_source_text() gets the source through the base pointer, falls back
        // to the plain text for cells that did not opt in, and returns an empty string for null.
        QCOMPARE(ui::item_source_text(table.item(0, 1)), QStringLiteral("完了"));
        QCOMPARE(ui::item_source_text(table.item(0, 0)), QStringLiteral("保存"));
        QCOMPARE(ui::item_source_text(nullptr), QString());
        // A clone belongs to no table, so the test owns it. It must keep the translating class as
        // well as the source, or a copied cell would stop following the language.
        std::unique_ptr<::QTableWidgetItem> copy(status_cell->clone());
        QVERIFY(dynamic_cast<ui::QTableWidgetItem *>(copy.get()));
        QCOMPARE(ui::item_source_text(copy.get()), QStringLiteral("完了"));

        // Header labels are translated without opting in, unlike cells. The header items come back
        // as Qt's base type, so text() reads the displayed string.
        table.setHorizontalHeaderLabels({QStringLiteral("状態"), QStringLiteral("タイトル")});
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("Status"));
        QCOMPARE(ui::item_source_text(table.horizontalHeaderItem(1)), QStringLiteral("タイトル"));
        table.setVerticalHeaderLabels({QStringLiteral("保存")});
        QCOMPARE(table.verticalHeaderItem(0)->text(), QStringLiteral("Save"));
        table.show();
        switch_language(QStringLiteral("fr"));
        QCOMPARE(table.horizontalHeaderItem(0)->text(), QStringLiteral("État"));
        QCOMPARE(table.horizontalHeaderItem(1)->text(), QStringLiteral("Titre"));
        QCOMPARE(table.verticalHeaderItem(0)->text(), QStringLiteral("Enregistrer"));
        QCOMPARE(status_cell->::QTableWidgetItem::text(), QStringLiteral("Done"));  // only English has it
        QCOMPARE(user_cell->::QTableWidgetItem::text(), QStringLiteral("保存"));  // user data stays
    }

    // ------------------------------------------- status bar and actions

    void main_window_status_bar() {
        ui::QMainWindow window;
        // The hiding statusBar() creates the translating bar on first use. It must install that
        // same bar in the window, as the comparison with Qt's own accessor shows, and later calls
        // must return it again.
        ui::QStatusBar *bar = window.statusBar();
        QVERIFY(bar);
        QCOMPARE(window.statusBar(), bar);
        QCOMPARE(window.::QMainWindow::statusBar(), static_cast<::QStatusBar *>(bar));
        // The message is reduced to its action word: the ending, the detail after the colon and
        // the part in brackets are dropped, leaving "Undo". The second argument is Qt's display
        // time in milliseconds.
        bar->showMessage(QStringLiteral("元に戻すしました：クリップ移動（差分）"), 5000);
        QCOMPARE(bar->currentMessage(), QStringLiteral("Undo"));
        bar->showMessage(QStringLiteral("保存"));
        QCOMPARE(bar->currentMessage(), QStringLiteral("Save"));
        // A bar of Qt's own class is replaced on the next request.
        window.setStatusBar(new ::QStatusBar);
        ui::QStatusBar *replacement = window.statusBar();
        // Only the pointer values are compared. The window has already been given another bar, so
        // the old one must not be dereferenced from here on.
        QVERIFY(replacement && replacement != bar);
        QCOMPARE(window.::QMainWindow::statusBar(), static_cast<::QStatusBar *>(replacement));
    }

    void actions_and_menus() {
        ui::QMenu menu(QStringLiteral("メニュー"));
        QCOMPARE(menu.title(), QStringLiteral("Menu"));
        ::QAction *save = menu.addAction(QStringLiteral("保存"));
        int triggered = 0;
        ::QAction *open = menu.addAction(QStringLiteral("開く"), &menu, [&triggered] { ++triggered; });
        ::QAction *with_icon = menu.addAction(QIcon(), QStringLiteral("状態"));
        ::QMenu *sub = menu.addMenu(QStringLiteral("項目"));
        QCOMPARE(save->text(), QStringLiteral("Save"));
        QCOMPARE(open->text(), QStringLiteral("Open"));
        QCOMPARE(with_icon->text(), QStringLiteral("Status"));
        QCOMPARE(sub->title(), QStringLiteral("Entry"));
        // Checks that the overload taking a callback still connects it: one trigger gives exactly
        // one call.
        open->trigger();
        QCOMPARE(triggered, 1);
        // Texts added later to Qt's submenu are caught by the filter.
        ::QAction *later = sub->addAction(QStringLiteral("タイトル"));
        QCOMPARE(later->text(), QStringLiteral("Title"));

        // The menu is the parent and so deletes the action. The detail after the colon is dropped,
        // giving "Undo" and later "Annuler".
        auto *undo = new ui::QAction(QStringLiteral("元に戻す：クリップ移動"), &menu);
        undo->setToolTip(QStringLiteral("ツールチップ"));
        undo->setStatusTip(QStringLiteral("保存"));
        // The qualified call selects the base function that adds an existing action. It does not
        // translate anything itself; the action has already done that in its own constructor and
        // setters.
        menu.::QWidget::addAction(undo);
        QCOMPARE(undo->text(), QStringLiteral("Undo"));
        QCOMPARE(undo->toolTip(), QStringLiteral("Tool tip"));
        QCOMPARE(undo->statusTip(), QStringLiteral("Save"));

        menu.show();
        switch_language(QStringLiteral("fr"));
        QCOMPARE(menu.title(), QStringLiteral("Menu FR"));
        QCOMPARE(save->text(), QStringLiteral("Enregistrer"));
        // The submenu and the action added to it follow the switch as well, so their sources were
        // recorded when they were first translated.
        QCOMPARE(sub->title(), QStringLiteral("Entrée"));
        QCOMPARE(later->text(), QStringLiteral("Titre"));
        QCOMPARE(undo->text(), QStringLiteral("Annuler"));
        QCOMPARE(undo->toolTip(), QStringLiteral("Infobulle"));
    }

    // ------------------------------------------------- forms and editors

    void form_layout_and_editors() {
        ui::QWidget page;
        auto *form = new ui::QFormLayout(&page);
        auto *field = new ui::QLineEdit;
        // The layout builds the label for this row itself, so its text has to be translated on the
        // way in; the test gets at the label afterwards through labelForField().
        form->addRow(QStringLiteral("ラベル"), field);
        // Inserting at row 0 pushes the first field's row down to 1.
        form->insertRow(0, QStringLiteral("状態"), new ::QLineEdit);
        auto *label = qobject_cast<::QLabel *>(form->labelForField(field));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Label"));
        field->setPlaceholderText(QStringLiteral("プレースホルダー"));
        field->setText(QStringLiteral("保存"));  // the edited text is never translated
        QCOMPARE(field->placeholderText(), QStringLiteral("Placeholder"));
        ui::QPlainTextEdit plain;
        plain.setPlaceholderText(QStringLiteral("保存"));
        ui::QTextEdit rich;
        rich.setPlaceholderText(QStringLiteral("開く"));
        QCOMPARE(plain.placeholderText(), QStringLiteral("Save"));
        QCOMPARE(rich.placeholderText(), QStringLiteral("Open"));
        ui::QSpinBox spin;
        // The translation of a suffix may carry its own spacing: 秒 becomes " s" with a leading
        // blank, so that a value reads "5 s".
        spin.setSuffix(QStringLiteral("秒"));
        spin.setPrefix(QStringLiteral("状態"));
        spin.setSpecialValueText(QStringLiteral("完了"));
        QCOMPARE(spin.suffix(), QStringLiteral(" s"));
        QCOMPARE(spin.prefix(), QStringLiteral("Status"));
        QCOMPARE(spin.specialValueText(), QStringLiteral("Done"));
        ui::QDoubleSpinBox real;
        real.setSuffix(QStringLiteral("秒"));
        QCOMPARE(real.suffix(), QStringLiteral(" s"));

        page.show();
        switch_language(QStringLiteral("fr"));
        QCOMPARE(label->text(), QStringLiteral("Étiquette"));
        QCOMPARE(field->placeholderText(), QStringLiteral("Texte indicatif"));
        QCOMPARE(field->text(), QStringLiteral("保存"));
        // No pointer to this row's field was kept, so the label is fetched by position: row 0,
        // label role.
        auto *state_label = qobject_cast<::QLabel *>(form->itemAt(0, ::QFormLayout::LabelRole)->widget());
        QCOMPARE(state_label->text(), QStringLiteral("État"));
    }

    // ------------------------------------------------------------ dialogs

    void message_box_and_progress_dialog() {
        ui::QMessageBox box;
        box.setText(QStringLiteral("保存"));
        box.setInformativeText(QStringLiteral("開く"));
        box.setDetailedText(QStringLiteral("状態"));
        ::QPushButton *button = box.addButton(QStringLiteral("完了"), ::QMessageBox::AcceptRole);
        QCOMPARE(box.text(), QStringLiteral("Save"));
        QCOMPARE(box.informativeText(), QStringLiteral("Open"));
        QCOMPARE(box.detailedText(), QStringLiteral("Status"));
        QCOMPARE(button->text(), QStringLiteral("Done"));

        // Label and cancel button are both translated in the constructor; the label keeps its
        // ellipsis after the action word, as the window title does.
        ui::QProgressDialog progress(QStringLiteral("やり直し処理中…"), QStringLiteral("保存"), 0, 10);
        QCOMPARE(progress.labelText(), QStringLiteral("Redo") + QChar(0x2026));
        const auto buttons = progress.findChildren<::QPushButton *>();
        // The cancel button is the dialog's only push button, which is what makes first() a
        // reliable way to reach it.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons.first()->text(), QStringLiteral("Save"));
        progress.setLabelText(QStringLiteral("保存"));
        QCOMPARE(progress.labelText(), QStringLiteral("Save"));
        progress.setCancelButtonText(QStringLiteral("開く"));
        QCOMPARE(progress.findChildren<::QPushButton *>().first()->text(), QStringLiteral("Open"));

        // show() does not block, unlike the static calls tested below, so both dialogs can be open
        // while the language changes.
        box.show();
        progress.show();
        switch_language(QStringLiteral("fr"));
        QCOMPARE(box.text(), QStringLiteral("Enregistrer"));
        QCOMPARE(progress.labelText(), QStringLiteral("Enregistrer"));
        // 完了 and 開く have no French entry, so these two buttons fall back to English while the
        // texts from 保存 turn French.
        QCOMPARE(button->text(), QStringLiteral("Done"));
        QCOMPARE(progress.findChildren<::QPushButton *>().first()->text(), QStringLiteral("Open"));
    }

    void static_message_box() {
        QString title;
        QString text;
        // Capturing the locals by reference works because the static call below does not return
        // until this callback has closed the box.
        on_next_dialog([&](::QWidget *dialog) {
            auto *box = qobject_cast<::QMessageBox *>(dialog);
            QVERIFY(box);
            title = box->windowTitle();
            text = box->text();
            box->done(::QMessageBox::Ok);
        });
        // Blocks until the callback calls done(). The title やり直しエラー is reduced to its action word,
        // "Redo".
        ui::QMessageBox::critical(nullptr, QStringLiteral("やり直しエラー"), QStringLiteral("保存"));
        QCOMPARE(title, QStringLiteral("Redo"));
        QCOMPARE(text, QStringLiteral("Save"));
    }

    void static_input_item() {
        QStringList shown;
        on_next_dialog([&](::QWidget *dialog) {
            auto *input = qobject_cast<::QInputDialog *>(dialog);
            QVERIFY(input);
            shown = input->comboBoxItems();
            shown << input->windowTitle() << input->labelText();
            // Picks the second entry by its displayed text, the way a user would, before
            // accepting.
            input->setTextValue(input->comboBoxItems().value(1));
            input->accept();
        });
        bool ok = false;
        const QString chosen = ui::QInputDialog::getItem(nullptr, QStringLiteral("タイトル"), QStringLiteral("ラベル"),
                                                         {QStringLiteral("保存"), QStringLiteral("開く")}, 0, false, &ok);
        QVERIFY(ok);
        QCOMPARE(shown, (QStringList{"Save", "Open", "Title", "Label"}));
        // The result is the translated entry and not its source, unlike currentText() of the
        // translating combo. A caller comparing it with 開く would find no match in English.
        QCOMPARE(chosen, QStringLiteral("Open"));
    }

    void static_input_and_colour_dialogs_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text") << "text";
        QTest::newRow("int") << "int";
        QTest::newRow("double") << "double";
        QTest::newRow("colour") << "colour";
    }
    void static_input_and_colour_dialogs() {
        QFETCH(QString, kind);
        QString title;
        QString label;
        on_next_dialog([&](::QWidget *dialog) {
            title = dialog->windowTitle();
            // The colour dialog has no label text, so `label` stays empty for that row and is not
            // compared at the end.
            if (auto *input = qobject_cast<::QInputDialog *>(dialog)) label = input->labelText();
            // The pointer is a plain widget, so the slot is called by name; this cancels input and
            // colour dialogs alike.
            QMetaObject::invokeMethod(dialog, "reject");
        });
        // Starts as true so that the final check proves the cancelled dialog really wrote false.
        bool ok = true;
        if (kind == u"text") {
            ui::QInputDialog::getText(nullptr, QStringLiteral("タイトル"), QStringLiteral("ラベル"), ::QLineEdit::Normal,
                                      QStringLiteral("保存"), &ok);
        } else if (kind == u"int") {
            ui::QInputDialog::getInt(nullptr, QStringLiteral("タイトル"), QStringLiteral("ラベル"), 5, 0, 10, 1, &ok);
        } else if (kind == u"double") {
            ui::QInputDialog::getDouble(nullptr, QStringLiteral("タイトル"), QStringLiteral("ラベル"), 0.5, 0, 1, 2, &ok);
        } else {
            // Qt's own dialog is requested because a native one would not appear as a modal widget
            // that the polling timer can find.
            const QColor colour = ui::QColorDialog::getColor(Qt::red, nullptr, QStringLiteral("タイトル"),
                                                             ::QColorDialog::DontUseNativeDialog);
            QVERIFY(!colour.isValid());  // cancelled
            // getColor() reports cancelling through an invalid colour and has no `ok` argument, so
            // the flag is set by hand for the common check below.
            ok = false;
        }
        QVERIFY(!ok);
        QCOMPARE(title, QStringLiteral("Title"));
        if (kind != u"colour") QCOMPARE(label, QStringLiteral("Label"));
    }

    void static_file_dialog_filter() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString caption;
        on_next_dialog([&](::QWidget *dialog) {
            auto *files = qobject_cast<::QFileDialog *>(dialog);
            QVERIFY(files);
            caption = files->windowTitle();
            // The file does not exist in the fresh temporary directory, so accepting the save
            // dialog raises no question about overwriting.
            files->selectFile(QDir(dir.path()).filePath(QStringLiteral("frame.png")));
            QMetaObject::invokeMethod(files, "accept");
        });
        QString selected_filter;
        const QString path = ui::QFileDialog::getSaveFileName(nullptr, QStringLiteral("保存"), dir.path(),
                                                              QStringLiteral("ファイル (*.png)"), &selected_filter,
                                                              ::QFileDialog::DontUseNativeDialog);
        QCOMPARE(caption, QStringLiteral("Save"));
        // Only the file name is compared, which keeps the check independent of how the directory
        // part is written.
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("frame.png"));
        // In a filter only the description is translated; the pattern in brackets has to survive
        // unchanged because the dialog matches files with it. The reported filter is the displayed
        // one, not the source.
        QCOMPARE(selected_filter, QStringLiteral("Files (*.png)"));
    }

    // ------------------------------------------------------- source language

    void japanese_shows_sources() {
        // In the source language the displayed text equals the source, so the checks below also
        // look at where the source is stored.
        switch_language(QStringLiteral("ja"));
        ui::QLabel label(QStringLiteral("ラベル"));
        ui::QComboBox combo;
        combo.addItem(QStringLiteral("保存"));
        ui::QTabWidget tabs;
        tabs.addTab(new ::QWidget, QStringLiteral("タブ1"));
        ui::QTableWidgetItem item;
        item.setLocalizedText(QStringLiteral("状態"));
        ui::QAction action(QStringLiteral("元に戻す：クリップ移動"));
        QCOMPARE(label.text(), QStringLiteral("ラベル"));
        QCOMPARE(combo.::QComboBox::itemText(0), QStringLiteral("保存"));
        // Sources are recorded even when nothing was translated: combos use an item role, tabs the
        // tab bar's tab data, table cells a role of their own. Without that record, a later switch
        // to English would have nothing to look up.
        QCOMPARE(combo.itemData(0, ui::I18N_SOURCE_ROLE).toString(), QStringLiteral("保存"));
        QCOMPARE(tabs.tabBar()->tabData(0).toString(), QStringLiteral("タブ1"));
        QCOMPARE(item.data(ui::I18N_ITEM_SOURCE_ROLE).toString(), QStringLiteral("状態"));
        // The shortening to an action word belongs to translation; in Japanese the full text
        // including the detail after the colon stays.
        QCOMPARE(action.text(), QStringLiteral("元に戻す：クリップ移動"));
        // Switching to English later shows them translated.
        label.show();
        combo.show();
        switch_language(QStringLiteral("en"));
        QCOMPARE(label.text(), QStringLiteral("Label"));
        QCOMPARE(combo.::QComboBox::itemText(0), QStringLiteral("Save"));
    }

    // -------------------------------------------------------- event filter

    void filter_translates_qt_widgets() {
        ::QWidget window;
        // These are Qt's own classes, which know nothing of translation. Their texts change only
        // when the application-wide filter sees an event for them, so the checks come after show()
        // and settle().
        auto *label = new ::QLabel(QStringLiteral("保存"), &window);
        auto *raw = new ::QLabel(QStringLiteral("開く"), &window);
        // The filter honours the same properties that setRawText() and setRawToolTip() set, so a
        // plain Qt widget can be excluded by setting them by hand. Each covers one text: this
        // label's tooltip is still translated.
        raw->setProperty(ui::RAW_TEXT_PROPERTY, true);
        raw->setToolTip(QStringLiteral("状態"));
        auto *raw_tip = new ::QPushButton(QStringLiteral("ボタン"), &window);
        raw_tip->setProperty(ui::RAW_TOOLTIP_PROPERTY, true);
        raw_tip->setToolTip(QStringLiteral("ツールチップ"));
        auto *group = new ::QGroupBox(QStringLiteral("タイトル"), &window);
        window.setWindowTitle(QStringLiteral("ラベル"));
        ::QMenuBar bar(&window);
        ::QMenu *file_menu = bar.addMenu(QStringLiteral("メニュー"));
        ::QAction *added = file_menu->addAction(QStringLiteral("保存"));
        QCOMPARE(added->text(), QStringLiteral("Save"));  // on ActionAdded
        window.show();
        settle();
        QCOMPARE(label->text(), QStringLiteral("Save"));
        QCOMPARE(raw->text(), QStringLiteral("開く"));
        QCOMPARE(raw->toolTip(), QStringLiteral("Status"));
        QCOMPARE(raw_tip->text(), QStringLiteral("Button"));
        QCOMPARE(raw_tip->toolTip(), QStringLiteral("ツールチップ"));
        QCOMPARE(group->title(), QStringLiteral("Title"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Label"));
        // A text set later through Qt's own setter is caught on the next pass.
        label->setText(QStringLiteral("開く"));
        // Qt's setter tells the filter nothing to act on here, so hiding and showing the label
        // forces another pass over it. The new text must then replace the source remembered for
        // 保存.
        label->hide();
        label->show();
        settle();
        QCOMPARE(label->text(), QStringLiteral("Open"));

        switch_language(QStringLiteral("fr"));
        QCOMPARE(label->text(), QStringLiteral("Open"));  // fr lacks it: English answers
        QCOMPARE(raw_tip->text(), QStringLiteral("Button"));
        QCOMPARE(group->title(), QStringLiteral("Titre"));
        QCOMPARE(added->text(), QStringLiteral("Enregistrer"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Étiquette"));
        QCOMPARE(raw->toolTip(), QStringLiteral("État"));
        // Going back to the source language has to restore the original from the remembered
        // source, as the widget itself displays "Titre" at this point.
        switch_language(QStringLiteral("ja"));
        QCOMPARE(group->title(), QStringLiteral("タイトル"));
        QCOMPARE(raw->text(), QStringLiteral("開く"));
    }

    void filter_leaves_untranslated_text_alone() {
        ::QLabel label(QStringLiteral("clip_01.mp4"));
        // Goes through the same pass as the labels above, but with a text that has no translation,
        // so the filter must neither change it nor attach properties to the widget.
        label.show();
        settle();
        QCOMPARE(label.text(), QStringLiteral("clip_01.mp4"));
        QVERIFY(label.dynamicPropertyNames().isEmpty());  // nothing remembered for plain data
    }
};

// Expands to a main() that creates the QApplication and runs the private slots. The moc include
// after it is required because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestLocalizedQt)
#include "tst_localized_qt.moc"
