#pragma once
// Translated widget classes.
//
// Each class below carries the name of the Qt class it derives from and lives
// in `velmora::ui`, so window code written inside `namespace velmora::ui` (or
// with using-declarations of these names) reads like plain Qt code while
// every display text it hands over is translated at that moment.  Qt's own
// classes stay reachable as `::QLabel` etc.
//
// Rules the window code relies on:
// - Japanese source texts are handed to these classes as they are; `tr` and
//   `tr_format` are only for texts that go elsewhere (Qt's own classes,
//   painting, texts assembled from pieces).
// - User-authored and technical texts (clip and file names, paths, font and
//   preset names) go through the raw setters (`setRawText`, `setRawToolTip`,
//   `addRawItem`, `addRawItems`) and are never looked up.
// - Combo items, tab labels and localized table items keep their source text
//   beside the shown translation: `itemText`, `currentText`, `findText`,
//   `tabText` and `text` work on source texts whatever language is shown.
// - Qt's setters are not virtual: the translating setters are reached only
//   through these classes.  Texts Qt sets by itself are caught by the
//   application-wide translation filter.
// - When the catalogues are exchanged at run time every open widget shows its
//   texts again in the new language; raw texts stay as they are.
//
// These classes add no Q_OBJECT of their own, so their static `tr` hides
// Qt's per-class `tr`; a subclass that declares Q_OBJECT gets Qt's `tr` back
// and must call `velmora::tr` instead.

#include "i18n/localization.h"

#include <QAction>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QTextEdit>
#include <QToolButton>
#include <QWidget>

#include <optional>
#include <utility>

namespace velmora::ui {

// Item data role of a combo item's source text.
constexpr int I18N_SOURCE_ROLE = Qt::UserRole + 197;
// Item data role of a localized table item's source text.
constexpr int I18N_ITEM_SOURCE_ROLE = Qt::UserRole + 198;
// Item data role marking a combo item shown verbatim (not retranslated).
constexpr int I18N_RAW_ITEM_ROLE = Qt::UserRole + 199;

using velmora::RAW_TEXT_PROPERTY;
using velmora::RAW_TOOLTIP_PROPERTY;

// The source text of any table item: the stored source of a localized item,
// else the item's own text (the empty text for no item).
QString item_source_text(const ::QTableWidgetItem *item);

// The setters every translated widget shares, ahead of the Qt base class.
template <class Base>
class LocalizedPropertiesMixin : public Base {
public:
    using Base::Base;

    static QString tr(const QString &text) { return velmora::tr(text); }
    static QString tr(const char *text) { return velmora::tr(QString::fromUtf8(text)); }
    template <typename... Args>
    static QString tr_format(const QString &template_text, const Args &...values) {
        return velmora::tr_format(template_text, values...);
    }

    void setWindowTitle(const QString &title) { _set_translated_property(this, "windowTitle", title, TextMode::History); }
    void setToolTip(const QString &tip) {
        this->setProperty(RAW_TOOLTIP_PROPERTY, false);
        _set_translated_property(this, "toolTip", tip);
    }
    void setRawToolTip(const QString &tip) {
        this->setProperty(RAW_TOOLTIP_PROPERTY, true);
        _set_raw_property(this, "toolTip", tip);
    }
    void setStatusTip(const QString &tip) { _set_translated_property(this, "statusTip", tip); }
    void setWhatsThis(const QString &text) { _set_translated_property(this, "whatsThis", text); }
    void setAccessibleName(const QString &name) { _set_translated_property(this, "accessibleName", name); }
    void setAccessibleDescription(const QString &text) { _set_translated_property(this, "accessibleDescription", text); }

protected:
    void changeEvent(QEvent *event) override {
        Base::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) _retranslate_owned_texts();
    }
    // Texts the class keeps apart from Qt properties (items, tabs …).
    virtual void _retranslate_owned_texts() {}
};

class QWidget : public LocalizedPropertiesMixin<::QWidget> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
};

class QFrame : public LocalizedPropertiesMixin<::QFrame> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
};

class QDialog : public LocalizedPropertiesMixin<::QDialog> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
};

class QStatusBar : public LocalizedPropertiesMixin<::QStatusBar> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    // Shows the history-compatible translation; 0 ms keeps it until replaced.
    void showMessage(const QString &message, int timeout_ms = 0);
};

class QMainWindow : public LocalizedPropertiesMixin<::QMainWindow> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    // The window's translated status bar, created and installed on first use
    // (replacing a bar of another class).
    QStatusBar *statusBar();
    void setStatusBar(::QStatusBar *bar);

private:
    QPointer<::QStatusBar> _velmora_status_bar;
};

class QLabel : public LocalizedPropertiesMixin<::QLabel> {
public:
    explicit QLabel(::QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    explicit QLabel(const QString &text, ::QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    void setText(const QString &text);
    // Shows user or technical text verbatim, now and after any later pass.
    void setRawText(const QString &text);
};

class QPushButton : public LocalizedPropertiesMixin<::QPushButton> {
public:
    explicit QPushButton(::QWidget *parent = nullptr);
    explicit QPushButton(const QString &text, ::QWidget *parent = nullptr);
    QPushButton(const QIcon &icon, const QString &text, ::QWidget *parent = nullptr);
    void setText(const QString &text);
};

class QToolButton : public LocalizedPropertiesMixin<::QToolButton> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setText(const QString &text);
};

class QSlider : public LocalizedPropertiesMixin<::QSlider> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
};

class QCheckBox : public LocalizedPropertiesMixin<::QCheckBox> {
public:
    explicit QCheckBox(::QWidget *parent = nullptr);
    explicit QCheckBox(const QString &text, ::QWidget *parent = nullptr);
    void setText(const QString &text);
};

class QGroupBox : public LocalizedPropertiesMixin<::QGroupBox> {
public:
    explicit QGroupBox(::QWidget *parent = nullptr);
    explicit QGroupBox(const QString &title, ::QWidget *parent = nullptr);
    void setTitle(const QString &title);
};

class QAction : public ::QAction {
public:
    explicit QAction(QObject *parent = nullptr);
    explicit QAction(const QString &text, QObject *parent = nullptr);
    QAction(const QIcon &icon, const QString &text, QObject *parent = nullptr);

    static QString tr(const QString &text) { return velmora::tr(text); }
    static QString tr(const char *text) { return velmora::tr(QString::fromUtf8(text)); }

    // History-compatible: undo and redo entries show only the action word.
    void setText(const QString &text);
    void setToolTip(const QString &tip);
    void setStatusTip(const QString &tip);
    void setWhatsThis(const QString &text);
};

class QMenu : public LocalizedPropertiesMixin<::QMenu> {
public:
    explicit QMenu(::QWidget *parent = nullptr);
    explicit QMenu(const QString &title, ::QWidget *parent = nullptr);
    void setTitle(const QString &title);

    void addAction(::QAction *action) { ::QWidget::addAction(action); }
    ::QAction *addAction(const QString &text);
    ::QAction *addAction(const QIcon &icon, const QString &text);
    // Receiver, slot and shortcut forms: the text is translated, the rest
    // passes to Qt unchanged.
    template <typename... Args>
    ::QAction *addAction(const QString &text, Args &&...args) {
        return _remember_text(::QMenu::addAction(velmora::tr(text), std::forward<Args>(args)...), text);
    }
    template <typename... Args>
    ::QAction *addAction(const QIcon &icon, const QString &text, Args &&...args) {
        return _remember_text(::QMenu::addAction(icon, velmora::tr(text), std::forward<Args>(args)...), text);
    }

    using ::QMenu::addMenu;
    // A submenu made from a title is one of Qt's menus; the filter translates
    // the texts added to it later.
    ::QMenu *addMenu(const QString &title);
    ::QMenu *addMenu(const QIcon &icon, const QString &title);

private:
    static ::QAction *_remember_text(::QAction *action, const QString &source);
};

class QComboBox : public LocalizedPropertiesMixin<::QComboBox> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;

    void addItem(const QString &text, const QVariant &user_data = QVariant());
    void addItem(const QIcon &icon, const QString &text, const QVariant &user_data = QVariant());
    void addItems(const QStringList &texts);
    // Shown verbatim, kept as the item's source all the same.
    void addRawItem(const QString &text, const QVariant &user_data = QVariant());
    void addRawItem(const QIcon &icon, const QString &text, const QVariant &user_data = QVariant());
    void addRawItems(const QStringList &texts);
    void insertItem(int index, const QString &text, const QVariant &user_data = QVariant());
    void insertItem(int index, const QIcon &icon, const QString &text, const QVariant &user_data = QVariant());
    void insertItems(int index, const QStringList &texts);
    void setItemText(int index, const QString &text);

    // The item's source text (Qt's shown text for items without one).
    QString itemText(int index) const;
    // The current item's source; an editable combo's typed text when it
    // differs from the current item's shown text.
    QString currentText() const;
    // First item whose source equals the text exactly, else Qt's search for
    // the translated text under the flags; -1 when nothing matches.
    int findText(const QString &text,
                 Qt::MatchFlags flags = static_cast<Qt::MatchFlags>(Qt::MatchExactly | Qt::MatchCaseSensitive)) const;
    void setCurrentText(const QString &text);

protected:
    void _retranslate_owned_texts() override;

private:
    void _insert(int index, const QIcon *icon, const QString &text, const QVariant &user_data, bool raw);
};

class QFormLayout : public ::QFormLayout {
public:
    using ::QFormLayout::QFormLayout;
    using ::QFormLayout::addRow;
    using ::QFormLayout::insertRow;
    void addRow(const QString &label, ::QWidget *field);
    void addRow(const QString &label, ::QLayout *field);
    void insertRow(int row, const QString &label, ::QWidget *field);
    void insertRow(int row, const QString &label, ::QLayout *field);

private:
    void _remember_label(int row, const QString &source);
};

class QTabWidget : public LocalizedPropertiesMixin<::QTabWidget> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    int addTab(::QWidget *page);
    int addTab(::QWidget *page, const QString &label);
    int addTab(::QWidget *page, const QIcon &icon, const QString &label);
    int insertTab(int index, ::QWidget *page, const QString &label);
    int insertTab(int index, ::QWidget *page, const QIcon &icon, const QString &label);
    void setTabText(int index, const QString &label);
    // The tab's source label (Qt's shown label for a tab without one).
    QString tabText(int index) const;

protected:
    void _retranslate_owned_texts() override;

private:
    int _remember_label(int index, const QString &label);
};

// A table cell is user data (shown verbatim) until `setLocalizedText` marks
// it as a text of the interface; from then on `setText` translates and
// `text` returns the source.
class QTableWidgetItem : public ::QTableWidgetItem {
public:
    using ::QTableWidgetItem::QTableWidgetItem;
    QTableWidgetItem(const QTableWidgetItem &other) = default;
    QTableWidgetItem &operator=(const QTableWidgetItem &other) = default;

    void setLocalizedText(const QString &text);
    void setText(const QString &text);
    QString text() const;
    bool is_localized() const;
    ::QTableWidgetItem *clone() const override;
};

class QTableWidget : public LocalizedPropertiesMixin<::QTableWidget> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setHorizontalHeaderLabels(const QStringList &labels);
    void setVerticalHeaderLabels(const QStringList &labels);

protected:
    void _retranslate_owned_texts() override;
};

class QLineEdit : public LocalizedPropertiesMixin<::QLineEdit> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setPlaceholderText(const QString &text);
};

class QPlainTextEdit : public LocalizedPropertiesMixin<::QPlainTextEdit> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setPlaceholderText(const QString &text);
};

class QTextEdit : public LocalizedPropertiesMixin<::QTextEdit> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setPlaceholderText(const QString &text);
};

class QSpinBox : public LocalizedPropertiesMixin<::QSpinBox> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setPrefix(const QString &prefix);
    void setSuffix(const QString &suffix);
    void setSpecialValueText(const QString &text);
};

class QDoubleSpinBox : public LocalizedPropertiesMixin<::QDoubleSpinBox> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    void setPrefix(const QString &prefix);
    void setSuffix(const QString &suffix);
    void setSpecialValueText(const QString &text);
};

class QMessageBox : public LocalizedPropertiesMixin<::QMessageBox> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    using ::QMessageBox::addButton;

    // Title and text are history-compatible translations.
    static StandardButton information(::QWidget *parent, const QString &title, const QString &text,
                                      StandardButtons buttons = Ok, StandardButton default_button = NoButton);
    static StandardButton warning(::QWidget *parent, const QString &title, const QString &text,
                                  StandardButtons buttons = Ok, StandardButton default_button = NoButton);
    static StandardButton critical(::QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = Ok, StandardButton default_button = NoButton);
    static StandardButton question(::QWidget *parent, const QString &title, const QString &text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton default_button = NoButton);
    static void about(::QWidget *parent, const QString &title, const QString &text);

    void setText(const QString &text);
    void setInformativeText(const QString &text);
    void setDetailedText(const QString &text);
    ::QPushButton *addButton(const QString &text, ButtonRole role);
};

class QFileDialog : public LocalizedPropertiesMixin<::QFileDialog> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    // Caption and filter translated; the selected filter comes back as shown.
    static QString getOpenFileName(::QWidget *parent = nullptr, const QString &caption = QString(),
                                   const QString &dir = QString(), const QString &filter = QString(),
                                   QString *selected_filter = nullptr, Options options = Options());
    static QStringList getOpenFileNames(::QWidget *parent = nullptr, const QString &caption = QString(),
                                        const QString &dir = QString(), const QString &filter = QString(),
                                        QString *selected_filter = nullptr, Options options = Options());
    static QString getSaveFileName(::QWidget *parent = nullptr, const QString &caption = QString(),
                                   const QString &dir = QString(), const QString &filter = QString(),
                                   QString *selected_filter = nullptr, Options options = Options());
    static QString getExistingDirectory(::QWidget *parent = nullptr, const QString &caption = QString(),
                                        const QString &dir = QString(), Options options = ShowDirsOnly);
};

class QInputDialog : public LocalizedPropertiesMixin<::QInputDialog> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    static QString getText(::QWidget *parent, const QString &title, const QString &label,
                           ::QLineEdit::EchoMode echo = ::QLineEdit::Normal, const QString &text = QString(),
                           bool *ok = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(),
                           Qt::InputMethodHints hints = Qt::ImhNone);
    static int getInt(::QWidget *parent, const QString &title, const QString &label, int value = 0,
                      int minimum = -2147483647, int maximum = 2147483647, int step = 1, bool *ok = nullptr,
                      Qt::WindowFlags flags = Qt::WindowFlags());
    static double getDouble(::QWidget *parent, const QString &title, const QString &label, double value = 0,
                            double minimum = -2147483647, double maximum = 2147483647, int decimals = 1,
                            bool *ok = nullptr, Qt::WindowFlags flags = Qt::WindowFlags(), double step = 1);
    // Every entry is translated; the result is the chosen entry as shown.
    static QString getItem(::QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                           int current = 0, bool editable = true, bool *ok = nullptr,
                           Qt::WindowFlags flags = Qt::WindowFlags(), Qt::InputMethodHints hints = Qt::ImhNone);
};

class QColorDialog : public LocalizedPropertiesMixin<::QColorDialog> {
public:
    using LocalizedPropertiesMixin::LocalizedPropertiesMixin;
    static QColor getColor(const QColor &initial = Qt::white, ::QWidget *parent = nullptr,
                           const QString &title = QString(), ColorDialogOptions options = ColorDialogOptions());
};

class QProgressDialog : public LocalizedPropertiesMixin<::QProgressDialog> {
public:
    explicit QProgressDialog(::QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    // The label is history-compatible, the cancel button text translated.
    QProgressDialog(const QString &label, const QString &cancel_text, int minimum, int maximum,
                    ::QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    void setLabelText(const QString &text);
    void setCancelButtonText(const QString &text);

protected:
    void _retranslate_owned_texts() override;

private:
    std::optional<QString> _cancel_source;
};

}  // namespace velmora::ui
