#pragma once
// The keys of the window's input fields.  A text field keeps its own keys
// (typing, its own undo and redo) while it holds an edit the user has not
// committed; otherwise the keys go where the rest of the window sends them:
//
// - Undo and redo inside a field undo the field's own typing while there is
//   uncommitted typing, else the window's undo and redo act on the project.
// - A space typed into a numeric field does nothing: it is no part of a
//   number, and Qt's spin boxes would otherwise take it as a blank entry.
// - Escape drops the uncommitted typing of a field (the field shows what it
//   showed before) and leaves it: the focus goes where `leave` puts it.
//
// Only fields of the window given at construction are looked at: dialogs
// (where Escape closes the dialog) and the cell editors of tables and lists
// (whose delegates own Escape) keep Qt's own behaviour.  Installed on the
// application, so that it sees the shortcut questions before the fields do.

#include <QObject>
#include <QPointer>

#include <functional>

class QLineEdit;
class QWidget;

namespace velmora::shell {

class FieldKeyFilter : public QObject {
    Q_OBJECT

public:
    // `window`: the fields looked at are inside it; `leave`: moves the focus
    // out of a field after Escape (the focus is cleared when empty).
    FieldKeyFilter(QWidget *window, std::function<void()> leave, QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The line edit that holds the text of `widget` when it is one of the
    // window's fields (a line edit or a spin box's own edit), else none.
    QLineEdit *field_edit(QObject *widget) const;
    // Whether the field holds typing the user has not committed yet.
    static bool has_uncommitted_edit(const QLineEdit *edit);

private:
    // Remembers the committed text of `edit` and follows it from now on.
    void track(QLineEdit *edit);
    void mark_committed(QLineEdit *edit);
    void revert_and_leave(QLineEdit *edit);

    QPointer<QWidget> window_;
    std::function<void()> leave_;
    // Set while a Return key is handed on to its field.
    bool delivering_return_ = false;
};

}  // namespace velmora::shell
