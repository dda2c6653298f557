/*
 * Edits the content column in a multi-line editor laid over the cell and reports the result by
 * signals instead of writing to the table's model. The view opens an editor through createEditor
 * and setEditorData, a commit passes through setModelData, and destroyEditor ends the edit. The
 * row number travels as a property on the editor, so the signals at the start, the commit and the
 * end name the same row.
 */
#include "timeline/text_panel_delegate.h"

#include "i18n/localized_qt.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace velmora::timeline {

namespace {

const char *const ROW_PROPERTY = "textPanelRow";

}  // namespace

QWidget *TextPanelContentDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const {
    auto *editor = new ui::QPlainTextEdit(parent);
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(76);
    editor->setToolTip(QStringLiteral("改行できます。Ctrl+Enterで確定、Escでキャンセルします。"));
    // Remembers the row at opening; setModelData and destroyEditor read it back from here and not
    // from the index they are given.
    editor->setProperty(ROW_PROPERTY, index.row());
    editor->installEventFilter(const_cast<TextPanelContentDelegate *>(this));
    Q_EMIT const_cast<TextPanelContentDelegate *>(this)->editing_started(index.row());
    return editor;
}

void TextPanelContentDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
    auto *edit = qobject_cast<::QPlainTextEdit *>(editor);
    if (!edit) return;
    // Prefers the full text: an editor filled from the preview would commit the preview in place
    // of the clip's text.
    const QVariant full = index.data(TEXT_PANEL_FULL_TEXT_ROLE);
    // User text: set as it is, never translated.
    edit->::QPlainTextEdit::setPlainText(full.isValid() ? full.toString() : index.data(Qt::DisplayRole).toString());
    edit->selectAll();
}

void TextPanelContentDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &) const {
    auto *edit = qobject_cast<::QPlainTextEdit *>(editor);
    if (!edit) return;
    // The model is left alone, so the cell keeps its old text until the controller's edit has gone
    // through and the rows are rebuilt.
    Q_EMIT const_cast<TextPanelContentDelegate *>(this)->text_committed(editor->property(ROW_PROPERTY).toInt(),
                                                                        edit->toPlainText());
}

void TextPanelContentDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                    const QModelIndex &) const {
    editor->setGeometry(option.rect);
}

void TextPanelContentDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const {
    // Read before the base class disposes of the editor. Commit and cancel both end here, so the
    // controller gets its closing signal either way.
    const int row = editor->property(ROW_PROPERTY).toInt();
    QStyledItemDelegate::destroyEditor(editor, index);
    Q_EMIT const_cast<TextPanelContentDelegate *>(this)->editing_finished(row);
}

bool TextPanelContentDelegate::eventFilter(QObject *watched, QEvent *event) {
    auto *editor = qobject_cast<::QPlainTextEdit *>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Qt maps Command to the control modifier and Control to the meta modifier on macOS, so
        // either key works there.
        if (enter && (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            // The commit has to come before the close, while the editor still holds the text.
            Q_EMIT commitData(editor);
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // No commitData is sent on this path, so the typed text is dropped.
            Q_EMIT closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
            return true;
        }
        // Enter alone is a line break in the editor.
        if (enter) return false;
    }
    // Losing the focus commits and closes (the base class does so).
    return QStyledItemDelegate::eventFilter(watched, event);
}

}  // namespace velmora::timeline
