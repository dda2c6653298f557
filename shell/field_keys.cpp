#include "shell/field_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace velmora::shell {

namespace {

// The text a field showed when its value was last set or committed.
constexpr char COMMITTED_TEXT[] = "velmoraCommittedText";

bool is_redo_key(const QKeyEvent &key) {
    if (key.matches(QKeySequence::Redo)) return true;
    const QKeySequence pressed(key.keyCombination());
    return pressed == QKeySequence(QStringLiteral("Ctrl+Y")) || pressed == QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
}

bool is_return_key(const QKeyEvent &key) { return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter; }

}  // namespace

FieldKeyFilter::FieldKeyFilter(QWidget *window, std::function<void()> leave, QObject *parent)
    : QObject(parent), window_(window), leave_(std::move(leave)) {}

QLineEdit *FieldKeyFilter::field_edit(QObject *object) const {
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget || !window_ || widget->window() != window_) return nullptr;
    QLineEdit *edit = nullptr;
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(widget))
        edit = spin->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    else
        edit = qobject_cast<QLineEdit *>(widget);
    if (!edit || edit->isReadOnly()) return nullptr;
    // Cell editors belong to their view's delegate.
    for (QWidget *up = edit->parentWidget(); up && up != window_; up = up->parentWidget())
        if (qobject_cast<QAbstractItemView *>(up)) return nullptr;
    return edit;
}

bool FieldKeyFilter::has_uncommitted_edit(const QLineEdit *edit) { return edit && edit->isModified(); }

void FieldKeyFilter::track(QLineEdit *edit) {
    if (edit->property(COMMITTED_TEXT).isValid()) return;
    edit->setProperty(COMMITTED_TEXT, edit->text());
    // A text set by the program (a refill, a spin box showing its value) is
    // what the field commits to; the user's typing marks the field modified.
    connect(edit, &QLineEdit::textChanged, edit, [edit] {
        if (!edit->isModified()) edit->setProperty(COMMITTED_TEXT, edit->text());
    });
}

void FieldKeyFilter::mark_committed(QLineEdit *edit) {
    edit->setModified(false);
    edit->setProperty(COMMITTED_TEXT, edit->text());
}

void FieldKeyFilter::revert_and_leave(QLineEdit *edit) {
    if (has_uncommitted_edit(edit)) {
        const QVariant committed = edit->property(COMMITTED_TEXT);
        if (committed.isValid()) edit->setText(committed.toString());
        edit->setModified(false);
    }
    if (leave_)
        leave_();
    else if (QWidget *focus = qobject_cast<QWidget *>(edit->parent()); focus && qobject_cast<QAbstractSpinBox *>(focus))
        focus->clearFocus();
    else
        edit->clearFocus();
}

bool FieldKeyFilter::eventFilter(QObject *watched, QEvent *event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress && type != QEvent::FocusIn) return false;
    QLineEdit *edit = field_edit(watched);
    if (!edit) return false;
    track(edit);
    if (type == QEvent::FocusIn) return false;
    auto *key = static_cast<QKeyEvent *>(event);

    if (type == QEvent::ShortcutOverride) {
        // Declining the override hands the key to the window's undo or redo.
        const bool window_undo = key->matches(QKeySequence::Undo) &&
                                 (!has_uncommitted_edit(edit) || !edit->isUndoAvailable());
        const bool window_redo = !key->matches(QKeySequence::Undo) && is_redo_key(*key) && !edit->isRedoAvailable();
        if (window_undo || window_redo) {
            event->ignore();
            return true;
        }
        return false;
    }

    // Key presses.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        revert_and_leave(edit);
        return true;
    }
    if (key->key() == Qt::Key_Space && qobject_cast<QAbstractSpinBox *>(edit->parent())) return true;
    if (is_return_key(*key) && !delivering_return_) {
        // The field commits what it holds: deliver the key first, then
        // remember the text as committed.
        const QPointer<QLineEdit> field(edit);
        delivering_return_ = true;
        QCoreApplication::sendEvent(watched, event);
        delivering_return_ = false;
        if (field) mark_committed(field);
        return true;
    }
    return false;
}

}  // namespace velmora::shell
