/*
 * Display texts are translated here just before a Qt widget shows them, and the source is kept
 * wherever the text has to be translated again later. Texts that are Qt properties go through
 * `_set_translated_property`; combo items, tabs and table items carry their source in item or tab
 * data, and the progress dialog holds its cancel text in a member. On a LanguageChange event the
 * mixin's `changeEvent` calls `_retranslate_owned_texts`, which rebuilds the shown texts from
 * those stored sources. Getters such as `itemText` and `tabText` answer with the source, so the
 * Qt-qualified calls are the ones that deal in shown texts. The static dialog calls translate
 * once, at the call, and store nothing in this code.
 */
#include "i18n/localized_qt.h"

#include <QStandardItem>
#include <QStandardItemModel>
#include <QTabBar>

#include <algorithm>

namespace velmora::ui {
namespace {

// The texts a static dialog call shows, translated.
QStringList translated_all(const QStringList &texts) {
    QStringList result;
    result.reserve(texts.size());
    // Order and length are kept, so an index into the source list also fits the result; header
    // labels and `getItem` depend on that.
    for (const QString &text : texts) result << velmora::tr(text);
    return result;
}

}  // namespace

QString item_source_text(const ::QTableWidgetItem *item) {
    // A table cell that was never filled has no item, so null is ordinary input and yields an
    // empty text.
    if (!item) return {};
    const QVariant source = item->data(I18N_ITEM_SOURCE_ROLE);
    // The test is for validity, not emptiness: an empty source string still counts as a source.
    // `item->text()` is Qt's non-virtual getter here, so there is no recursion when
    // `QTableWidgetItem::text` calls this function.
    return source.isValid() ? source.toString() : item->text();
}

// ------------------------------------------------------------ status bar

void QStatusBar::showMessage(const QString &message, int timeout_ms) {
    ::QStatusBar::showMessage(_history_compatible_text(message), timeout_ms);
}

QStatusBar *QMainWindow::statusBar() {
    // The QPointer turns null when the bar is destroyed, so a deleted bar leads to a new one
    // instead of a dangling pointer. The class has no Q_OBJECT, which is why the check is a
    // dynamic_cast and not a qobject_cast.
    if (auto *bar = dynamic_cast<QStatusBar *>(_velmora_status_bar.data())) return bar;
    auto *bar = new QStatusBar(this);
    ::QMainWindow::setStatusBar(bar);  // disposes of a previous bar
    // The qualified call above skips this class's own `setStatusBar`, so the pointer has to be
    // recorded here; otherwise the next call would build yet another bar.
    _velmora_status_bar = bar;
    return bar;
}

// Accepts a plain Qt bar or null. `statusBar()` will not return either of them: its cast fails and
// it installs a translated bar in their place.
void QMainWindow::setStatusBar(::QStatusBar *bar) {
    ::QMainWindow::setStatusBar(bar);
    _velmora_status_bar = bar;
}

// ------------------------------------------------------ labels, buttons

QLabel::QLabel(::QWidget *parent, Qt::WindowFlags flags) : LocalizedPropertiesMixin(parent, flags) {}

QLabel::QLabel(const QString &text, ::QWidget *parent, Qt::WindowFlags flags)
    : LocalizedPropertiesMixin(parent, flags) {
    // The base gets no text; it is set afterwards through the helper, so that source and
    // translation are handled in one place.
    _set_translated_property(this, "text", text);
}

void QLabel::setText(const QString &text) {
    // Clears the mark a former `setRawText` may have left; without this the label would still
    // count as raw while showing a translated text.
    setProperty(RAW_TEXT_PROPERTY, false);
    _set_translated_property(this, "text", text);
}

void QLabel::setRawText(const QString &text) {
    // The mark is set before the text, so it already holds at the moment the text changes.
    setProperty(RAW_TEXT_PROPERTY, true);
    _set_raw_property(this, "text", text);
}

QPushButton::QPushButton(::QWidget *parent) : LocalizedPropertiesMixin(parent) {}

QPushButton::QPushButton(const QString &text, ::QWidget *parent) : LocalizedPropertiesMixin(parent) {
    _set_translated_property(this, "text", text);
}

QPushButton::QPushButton(const QIcon &icon, const QString &text, ::QWidget *parent)
    : LocalizedPropertiesMixin(icon, QString(), parent) {
    // The base constructor received the icon with an empty text, because a text passed there would
    // be shown without translation.
    _set_translated_property(this, "text", text);
}

void QPushButton::setText(const QString &text) { _set_translated_property(this, "text", text); }

void QToolButton::setText(const QString &text) { _set_translated_property(this, "text", text); }

QCheckBox::QCheckBox(::QWidget *parent) : LocalizedPropertiesMixin(parent) {}

QCheckBox::QCheckBox(const QString &text, ::QWidget *parent) : LocalizedPropertiesMixin(parent) {
    _set_translated_property(this, "text", text);
}

void QCheckBox::setText(const QString &text) { _set_translated_property(this, "text", text); }

QGroupBox::QGroupBox(::QWidget *parent) : LocalizedPropertiesMixin(parent) {}

QGroupBox::QGroupBox(const QString &title, ::QWidget *parent) : LocalizedPropertiesMixin(parent) {
    _set_translated_property(this, "title", title);
}

void QGroupBox::setTitle(const QString &title) { _set_translated_property(this, "title", title); }

// ---------------------------------------------------------------- actions

QAction::QAction(QObject *parent) : ::QAction(parent) {}

// Goes through this class's `setText`, so a text given at construction gets the same history mode
// as one set later.
QAction::QAction(const QString &text, QObject *parent) : ::QAction(parent) { setText(text); }

QAction::QAction(const QIcon &icon, const QString &text, QObject *parent) : ::QAction(icon, QString(), parent) {
    setText(text);
}

// The action text alone uses the history mode; the tips below are translated in the default mode.
void QAction::setText(const QString &text) { _set_translated_property(this, "text", text, TextMode::History); }
void QAction::setToolTip(const QString &tip) { _set_translated_property(this, "toolTip", tip); }
void QAction::setStatusTip(const QString &tip) { _set_translated_property(this, "statusTip", tip); }
void QAction::setWhatsThis(const QString &text) { _set_translated_property(this, "whatsThis", text); }

// ------------------------------------------------------------------ menus

QMenu::QMenu(::QWidget *parent) : LocalizedPropertiesMixin(parent) {}

QMenu::QMenu(const QString &title, ::QWidget *parent) : LocalizedPropertiesMixin(parent) {
    _set_translated_property(this, "title", title);
}

void QMenu::setTitle(const QString &title) { _set_translated_property(this, "title", title); }

::QAction *QMenu::_remember_text(::QAction *action, const QString &source) {
    // Qt's action shows the translation already; the record lets a later
    // language change find the source again.
    if (action) _set_translated_property(action, "text", source);
    return action;
}

::QAction *QMenu::addAction(const QString &text) { return _remember_text(::QMenu::addAction(velmora::tr(text)), text); }

::QAction *QMenu::addAction(const QIcon &icon, const QString &text) {
    // The action returned is Qt's own class, so a later `setText` on that pointer calls Qt's
    // setter and not the translating one.
    return _remember_text(::QMenu::addAction(icon, velmora::tr(text)), text);
}

::QMenu *QMenu::addMenu(const QString &title) {
    ::QMenu *menu = ::QMenu::addMenu(velmora::tr(title));
    // The title is already shown translated; this records its source on the submenu, as
    // `_remember_text` does for actions.
    _set_translated_property(menu, "title", title);
    return menu;
}

::QMenu *QMenu::addMenu(const QIcon &icon, const QString &title) {
    ::QMenu *menu = ::QMenu::addMenu(icon, velmora::tr(title));
    _set_translated_property(menu, "title", title);
    return menu;
}

// -------------------------------------------------------------- combo box

void QComboBox::_insert(int index, const QIcon *icon, const QString &text, const QVariant &user_data, bool raw) {
    const int before = count();
    // Out-of-range positions move to the nearest end: with 3 items, -1 becomes 0 and 9 becomes 3.
    const int at = std::clamp(index, 0, before);
    // A position at or past the maximum adds nothing. With a maximum of 3 and 3 items, appending
    // (position 3) is ignored, while inserting at 1 goes ahead and pushes out the last item.
    if (at >= maxCount()) return;
    const QString shown = raw ? text : velmora::tr(text);
    auto *standard_model = qobject_cast<QStandardItemModel *>(model());
    // The direct path builds a top-level item in column 0, so it fits only a standard model shown
    // from its root with that column displayed. Other setups take Qt's own insertion below.
    if (standard_model && !rootModelIndex().isValid() && modelColumn() == 0) {
        // The item arrives with its source, so that a handler of the
        // selection signals already reads the source text.
        auto item = std::make_unique<QStandardItem>(shown);
        if (icon && !icon->isNull()) item->setData(*icon, Qt::DecorationRole);
        // An invalid variant means no user data was given, and the role is then left unset.
        if (user_data.isValid()) item->setData(user_data, Qt::UserRole);
        // Raw items store their source too, so `itemText` and `findText` treat both kinds alike;
        // the raw mark on the next line is what keeps them out of retranslation.
        item->setData(text, I18N_SOURCE_ROLE);
        if (raw) item->setData(true, I18N_RAW_ITEM_ROLE);
        // The model takes ownership of the item, so the unique_ptr lets go of it exactly at the
        // hand-over.
        standard_model->insertRow(at, item.release());
        // Surplus rows are cut from the end: a maximum of 3 and 4 rows after the insertion removes
        // row 3.
        if (count() > maxCount()) standard_model->removeRows(maxCount(), count() - maxCount());
        return;
    }
    if (icon) {
        ::QComboBox::insertItem(at, *icon, shown, user_data);
    } else {
        ::QComboBox::insertItem(at, shown, user_data);
    }
    if (count() == before) return;
    // On this path the source is stored after Qt has inserted the item, so `itemText` returns the
    // shown text until this line has run.
    setItemData(at, text, I18N_SOURCE_ROLE);
    if (raw) setItemData(at, true, I18N_RAW_ITEM_ROLE);
}

// Appending is an insertion at `count()`. The null icon pointer stands for no icon, whereas the
// overloads with an icon pass its address.
void QComboBox::addItem(const QString &text, const QVariant &user_data) { _insert(count(), nullptr, text, user_data, false); }

void QComboBox::addItem(const QIcon &icon, const QString &text, const QVariant &user_data) {
    _insert(count(), &icon, text, user_data, false);
}

void QComboBox::addItems(const QStringList &texts) {
    for (const QString &text : texts) addItem(text);
}

void QComboBox::addRawItem(const QString &text, const QVariant &user_data) { _insert(count(), nullptr, text, user_data, true); }

void QComboBox::addRawItem(const QIcon &icon, const QString &text, const QVariant &user_data) {
    _insert(count(), &icon, text, user_data, true);
}

void QComboBox::addRawItems(const QStringList &texts) {
    for (const QString &text : texts) addRawItem(text);
}

void QComboBox::insertItem(int index, const QString &text, const QVariant &user_data) {
    _insert(index, nullptr, text, user_data, false);
}

void QComboBox::insertItem(int index, const QIcon &icon, const QString &text, const QVariant &user_data) {
    _insert(index, &icon, text, user_data, false);
}

void QComboBox::insertItems(int index, const QStringList &texts) {
    // For an index of 0 or more the texts keep their order: with 3 items and index 9, the first
    // two ask for rows 9 and 10 and land on 3 and 4.
    for (qsizetype k = 0; k < texts.size(); ++k) insertItem(index + static_cast<int>(k), texts[k]);
}

void QComboBox::setItemText(int index, const QString &text) {
    if (index >= 0) {
        // The source is replaced before the shown text, so code reacting to the text change
        // already reads the new source.
        setItemData(index, text, I18N_SOURCE_ROLE);
        // An invalid variant reads as false, so a formerly raw item takes part in retranslation
        // again.
        setItemData(index, QVariant(), I18N_RAW_ITEM_ROLE);
    }
    ::QComboBox::setItemText(index, velmora::tr(text));
}

QString QComboBox::itemText(int index) const {
    const QVariant source = itemData(index, I18N_SOURCE_ROLE);
    // An index out of range has no data either, and Qt's getter then returns an empty text.
    return source.isValid() ? source.toString() : ::QComboBox::itemText(index);
}

QString QComboBox::currentText() const {
    const int index = currentIndex();
    if (isEditable()) {
        const QString edited = ::QComboBox::currentText();
        // The edit field holds the shown text, so it is compared with the translation and not the
        // source. If source A is shown as B, a field reading B returns A, while a typed C comes
        // back as C.
        if (index < 0 || edited != ::QComboBox::itemText(index)) return edited;
    }
    return index < 0 ? QString() : itemText(index);
}

int QComboBox::findText(const QString &text, Qt::MatchFlags flags) const {
    for (int i = 0; i < count(); ++i) {
        const QVariant source = itemData(i, I18N_SOURCE_ROLE);
        // This pass ignores `flags`: it is an exact, case-sensitive comparison, and raw items
        // match as well.
        if (source.isValid() && source.toString() == text) return i;
    }
    // Reached when no stored source matches, for instance for items that carry none. Here `flags`
    // applies, and the search runs over shown texts, hence the translated needle.
    return ::QComboBox::findText(velmora::tr(text), flags);
}

void QComboBox::setCurrentText(const QString &text) {
    // Searching by source first lets callers select an item by its source text in whatever
    // language is shown. Without a match, Qt's setter puts the translation into the field of an
    // editable combo; a non-editable one keeps its selection.
    const int index = findText(text);
    if (index >= 0) {
        setCurrentIndex(index);
    } else {
        ::QComboBox::setCurrentText(velmora::tr(text));
    }
}

void QComboBox::_retranslate_owned_texts() {
    for (int i = 0; i < count(); ++i) {
        const QVariant source = itemData(i, I18N_SOURCE_ROLE);
        // Items without a source were not added through this class and stay as they are, like raw
        // ones.
        if (!source.isValid() || itemData(i, I18N_RAW_ITEM_ROLE).toBool()) continue;
        const QString shown = velmora::tr(source.toString());
        // Qt's setter is called by its qualified name because this class's `setItemText` would
        // store the translation as the new source, and the real source would be lost. Unchanged
        // texts are skipped to spare needless change signals.
        if (shown != ::QComboBox::itemText(i)) ::QComboBox::setItemText(i, shown);
    }
}

// ------------------------------------------------------------ form layout

void QFormLayout::_remember_label(int row, const QString &source) {
    // Qt makes a label of its own; it shows the translation and keeps the
    // source for a language change.
    if (QLayoutItem *item = itemAt(row, LabelRole))
        if (::QWidget *label = item->widget()) _set_translated_property(label, "text", source);
}

void QFormLayout::addRow(const QString &label, ::QWidget *field) {
    ::QFormLayout::addRow(velmora::tr(label), field);
    // Qt appends the row, so the new label sits in the last one.
    _remember_label(rowCount() - 1, label);
}

void QFormLayout::addRow(const QString &label, ::QLayout *field) {
    ::QFormLayout::addRow(velmora::tr(label), field);
    _remember_label(rowCount() - 1, label);
}

void QFormLayout::insertRow(int row, const QString &label, ::QWidget *field) {
    // Taken before the insertion, since Qt's range test uses the old count. With 3 rows, -1 or 7
    // appends and the label is found at row 3, while 1 stays 1.
    const int before = rowCount();
    ::QFormLayout::insertRow(row, velmora::tr(label), field);
    _remember_label(row < 0 || row > before ? rowCount() - 1 : row, label);
}

void QFormLayout::insertRow(int row, const QString &label, ::QLayout *field) {
    const int before = rowCount();
    ::QFormLayout::insertRow(row, velmora::tr(label), field);
    // The same mapping as in the widget overload: a row outside the old range ended up last.
    _remember_label(row < 0 || row > before ? rowCount() - 1 : row, label);
}

// ------------------------------------------------------------- tab widget

int QTabWidget::_remember_label(int index, const QString &label) {
    // The tab's data slot belongs to the source label. Other data stored there by window code
    // would be returned by `tabText` and shown at the next language change.
    if (index >= 0) tabBar()->setTabData(index, label);
    return index;
}

int QTabWidget::addTab(::QWidget *page) { return _remember_label(::QTabWidget::addTab(page, QString()), QString()); }

int QTabWidget::addTab(::QWidget *page, const QString &label) {
    return _remember_label(::QTabWidget::addTab(page, velmora::tr(label)), label);
}

int QTabWidget::addTab(::QWidget *page, const QIcon &icon, const QString &label) {
    return _remember_label(::QTabWidget::addTab(page, icon, velmora::tr(label)), label);
}

int QTabWidget::insertTab(int index, ::QWidget *page, const QString &label) {
    // The source is stored at the index Qt returns, not the one requested, because Qt appends the
    // page when the request is out of range. Until it is stored, `tabText` gives the shown label.
    return _remember_label(::QTabWidget::insertTab(index, page, velmora::tr(label)), label);
}

int QTabWidget::insertTab(int index, ::QWidget *page, const QIcon &icon, const QString &label) {
    return _remember_label(::QTabWidget::insertTab(index, page, icon, velmora::tr(label)), label);
}

void QTabWidget::setTabText(int index, const QString &label) {
    // Stored first, so that the source is already current when the shown label changes.
    tabBar()->setTabData(index, label);
    ::QTabWidget::setTabText(index, velmora::tr(label));
}

QString QTabWidget::tabText(int index) const {
    const QVariant source = tabBar()->tabData(index);
    return source.isValid() ? source.toString() : ::QTabWidget::tabText(index);
}

void QTabWidget::_retranslate_owned_texts() {
    for (int i = 0; i < count(); ++i) {
        const QVariant source = tabBar()->tabData(i);
        if (!source.isValid()) continue;
        const QString shown = velmora::tr(source.toString());
        // Qt's setter leaves the tab data alone; this class's `setTabText` would overwrite the
        // source with the translation.
        if (shown != ::QTabWidget::tabText(i)) ::QTabWidget::setTabText(i, shown);
    }
}

// ------------------------------------------------------------------ table

void QTableWidgetItem::setLocalizedText(const QString &text) {
    // Writing this role is also what marks the item as localized. It comes before the text, so a
    // handler of the following item change already reads the new source.
    setData(I18N_ITEM_SOURCE_ROLE, text);
    ::QTableWidgetItem::setText(velmora::tr(text));
}

void QTableWidgetItem::setText(const QString &text) {
    // The mark persists: once localized, an item stays so, and plain `setText` calls keep
    // translating. `setLocalizedText` ends in Qt's setter, so the two methods do not call each
    // other in a circle.
    if (is_localized()) {
        setLocalizedText(text);
    } else {
        ::QTableWidgetItem::setText(text);
    }
}

// Not virtual in Qt: through a `::QTableWidgetItem` pointer, `text()` gives the shown translation.
// Use `item_source_text` when holding such a pointer.
QString QTableWidgetItem::text() const { return item_source_text(this); }

// An empty source still makes the item localized, since validity and not content is tested.
bool QTableWidgetItem::is_localized() const { return data(I18N_ITEM_SOURCE_ROLE).isValid(); }

::QTableWidgetItem *QTableWidgetItem::clone() const { return new QTableWidgetItem(*this); }

namespace {

// Takes Qt's item class, because header items made by Qt carry the source role without being of
// this file's item class.
void retranslate_table_item(::QTableWidgetItem *item) {
    if (!item) return;
    const QVariant source = item->data(I18N_ITEM_SOURCE_ROLE);
    if (!source.isValid()) return;
    const QString shown = velmora::tr(source.toString());
    // The source role is not touched here, so the next language change starts from the same
    // source. Equal texts are not written, which avoids item change signals for cells that look
    // the same.
    if (shown != item->::QTableWidgetItem::text()) item->::QTableWidgetItem::setText(shown);
}

}  // namespace

void QTableWidget::setHorizontalHeaderLabels(const QStringList &labels) {
    ::QTableWidget::setHorizontalHeaderLabels(translated_all(labels));
    // Qt has filled the header items with translations; this adds the sources. Labels beyond the
    // existing columns are dropped: 5 labels on 3 columns store 3 sources, so the column count
    // must be set before this call.
    for (int i = 0; i < labels.size() && i < columnCount(); ++i)
        if (::QTableWidgetItem *item = horizontalHeaderItem(i)) item->setData(I18N_ITEM_SOURCE_ROLE, labels[i]);
}

void QTableWidget::setVerticalHeaderLabels(const QStringList &labels) {
    ::QTableWidget::setVerticalHeaderLabels(translated_all(labels));
    // As for the columns, the rows must exist before the labels are given.
    for (int i = 0; i < labels.size() && i < rowCount(); ++i)
        if (::QTableWidgetItem *item = verticalHeaderItem(i)) item->setData(I18N_ITEM_SOURCE_ROLE, labels[i]);
}

void QTableWidget::_retranslate_owned_texts() {
    // Missing items and items without a source fall through in `retranslate_table_item`, so user
    // data in ordinary cells keeps its text.
    for (int column = 0; column < columnCount(); ++column) retranslate_table_item(horizontalHeaderItem(column));
    for (int row = 0; row < rowCount(); ++row) {
        retranslate_table_item(verticalHeaderItem(row));
        for (int column = 0; column < columnCount(); ++column) retranslate_table_item(item(row, column));
    }
}

// ------------------------------------------------------- editors, spin boxes

void QLineEdit::setPlaceholderText(const QString &text) { _set_translated_property(this, "placeholderText", text); }
// The placeholder is the interface text here; `setPlainText` is not redefined by this class, so
// the content goes straight to Qt's setter.
void QPlainTextEdit::setPlaceholderText(const QString &text) {
    _set_translated_property(this, "placeholderText", text);
}
void QTextEdit::setPlaceholderText(const QString &text) { _set_translated_property(this, "placeholderText", text); }

void QSpinBox::setPrefix(const QString &prefix) { _set_translated_property(this, "prefix", prefix); }
void QSpinBox::setSuffix(const QString &suffix) { _set_translated_property(this, "suffix", suffix); }
void QSpinBox::setSpecialValueText(const QString &text) { _set_translated_property(this, "specialValueText", text); }
void QDoubleSpinBox::setPrefix(const QString &prefix) { _set_translated_property(this, "prefix", prefix); }
void QDoubleSpinBox::setSuffix(const QString &suffix) { _set_translated_property(this, "suffix", suffix); }
void QDoubleSpinBox::setSpecialValueText(const QString &text) {
    _set_translated_property(this, "specialValueText", text);
}

// ------------------------------------------------------------ message box

QMessageBox::StandardButton QMessageBox::information(::QWidget *parent, const QString &title, const QString &text,
                                                     StandardButtons buttons, StandardButton default_button) {
    // Qt builds the box itself inside this static call, so the setters further down are not
    // involved and both texts must be translated beforehand.
    return ::QMessageBox::information(parent, _history_compatible_text(title), _history_compatible_text(text),
                                      buttons, default_button);
}

QMessageBox::StandardButton QMessageBox::warning(::QWidget *parent, const QString &title, const QString &text,
                                                 StandardButtons buttons, StandardButton default_button) {
    return ::QMessageBox::warning(parent, _history_compatible_text(title), _history_compatible_text(text), buttons,
                                  default_button);
}

QMessageBox::StandardButton QMessageBox::critical(::QWidget *parent, const QString &title, const QString &text,
                                                  StandardButtons buttons, StandardButton default_button) {
    return ::QMessageBox::critical(parent, _history_compatible_text(title), _history_compatible_text(text), buttons,
                                   default_button);
}

QMessageBox::StandardButton QMessageBox::question(::QWidget *parent, const QString &title, const QString &text,
                                                  StandardButtons buttons, StandardButton default_button) {
    return ::QMessageBox::question(parent, _history_compatible_text(title), _history_compatible_text(text), buttons,
                                   default_button);
}

void QMessageBox::about(::QWidget *parent, const QString &title, const QString &text) {
    ::QMessageBox::about(parent, _history_compatible_text(title), _history_compatible_text(text));
}

// Unlike the static calls, these setters work on a box the caller owns and do not ask for the
// history mode.
void QMessageBox::setText(const QString &text) { _set_translated_property(this, "text", text); }
void QMessageBox::setInformativeText(const QString &text) { _set_translated_property(this, "informativeText", text); }
void QMessageBox::setDetailedText(const QString &text) { _set_translated_property(this, "detailedText", text); }

::QPushButton *QMessageBox::addButton(const QString &text, ButtonRole role) {
    ::QPushButton *button = ::QMessageBox::addButton(velmora::tr(text), role);
    // Qt's button already shows the translation; this records the source on the button itself, so
    // the box needs no list of its own.
    if (button) _set_translated_property(button, "text", text);
    return button;
}

// ----------------------------------------------------------- file dialogs

QString QFileDialog::getOpenFileName(::QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter, QString *selected_filter, Options options) {
    // The filter is looked up as one whole string, so a list joined with ";;" needs a catalogue
    // entry for the full list. `selected_filter` is passed on untouched: a preselection must
    // already be in the shown form to match.
    return ::QFileDialog::getOpenFileName(parent, velmora::tr(caption), dir, velmora::tr(filter), selected_filter,
                                          options);
}

QStringList QFileDialog::getOpenFileNames(::QWidget *parent, const QString &caption, const QString &dir,
                                          const QString &filter, QString *selected_filter, Options options) {
    return ::QFileDialog::getOpenFileNames(parent, velmora::tr(caption), dir, velmora::tr(filter), selected_filter,
                                           options);
}

QString QFileDialog::getSaveFileName(::QWidget *parent, const QString &caption, const QString &dir,
                                     const QString &filter, QString *selected_filter, Options options) {
    return ::QFileDialog::getSaveFileName(parent, velmora::tr(caption), dir, velmora::tr(filter), selected_filter,
                                          options);
}

QString QFileDialog::getExistingDirectory(::QWidget *parent, const QString &caption, const QString &dir,
                                          Options options) {
    return ::QFileDialog::getExistingDirectory(parent, velmora::tr(caption), dir, options);
}

// ---------------------------------------------------------- input dialogs

QString QInputDialog::getText(::QWidget *parent, const QString &title, const QString &label,
                              ::QLineEdit::EchoMode echo, const QString &text, bool *ok, Qt::WindowFlags flags,
                              Qt::InputMethodHints hints) {
    // `text` is the initial content of the field and not a caption, so it is passed on
    // untranslated.
    return ::QInputDialog::getText(parent, velmora::tr(title), velmora::tr(label), echo, text, ok, flags, hints);
}

int QInputDialog::getInt(::QWidget *parent, const QString &title, const QString &label, int value, int minimum,
                         int maximum, int step, bool *ok, Qt::WindowFlags flags) {
    return ::QInputDialog::getInt(parent, velmora::tr(title), velmora::tr(label), value, minimum, maximum, step, ok,
                                  flags);
}

double QInputDialog::getDouble(::QWidget *parent, const QString &title, const QString &label, double value,
                               double minimum, double maximum, int decimals, bool *ok, Qt::WindowFlags flags,
                               double step) {
    return ::QInputDialog::getDouble(parent, velmora::tr(title), velmora::tr(label), value, minimum, maximum,
                                     decimals, ok, flags, step);
}

QString QInputDialog::getItem(::QWidget *parent, const QString &title, const QString &label,
                              const QStringList &items, int current, bool editable, bool *ok, Qt::WindowFlags flags,
                              Qt::InputMethodHints hints) {
    // The translated list has the same order as `items`, so `current` still points at the intended
    // entry. To map the result back, compare it with the translated entries.
    return ::QInputDialog::getItem(parent, velmora::tr(title), velmora::tr(label), translated_all(items), current,
                                   editable, ok, flags, hints);
}

QColor QColorDialog::getColor(const QColor &initial, ::QWidget *parent, const QString &title,
                              ColorDialogOptions options) {
    return ::QColorDialog::getColor(initial, parent, velmora::tr(title), options);
}

// -------------------------------------------------------- progress dialog

QProgressDialog::QProgressDialog(::QWidget *parent, Qt::WindowFlags flags) : LocalizedPropertiesMixin(parent, flags) {}

// Qt offers no property for the cancel text, so it is translated directly for the base constructor
// and its source kept in `_cancel_source`. The label is a property: the base gets it empty and the
// body sets it.
QProgressDialog::QProgressDialog(const QString &label, const QString &cancel_text, int minimum, int maximum,
                                 ::QWidget *parent, Qt::WindowFlags flags)
    : LocalizedPropertiesMixin(QString(), velmora::tr(cancel_text), minimum, maximum, parent, flags),
      _cancel_source(cancel_text) {
    _set_translated_property(this, "labelText", label, TextMode::History);
}

void QProgressDialog::setLabelText(const QString &text) {
    _set_translated_property(this, "labelText", text, TextMode::History);
}

void QProgressDialog::setCancelButtonText(const QString &text) {
    // Must be updated together with the shown text; otherwise the next language change would bring
    // back the former button text.
    _cancel_source = text;
    ::QProgressDialog::setCancelButtonText(velmora::tr(text));
}

// Handles the cancel button alone, as the label is set through its property. After the constructor
// without texts the optional is empty, and Qt's default button text is left alone until
// `setCancelButtonText` is called.
void QProgressDialog::_retranslate_owned_texts() {
    // A null text means no cancel button; it stays that way.
    if (_cancel_source && !_cancel_source->isNull()) ::QProgressDialog::setCancelButtonText(velmora::tr(*_cancel_source));
}

}  // namespace velmora::ui
