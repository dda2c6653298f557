#pragma once
// The editor of the text list's content column: a plain multiline editor
// opened in place by the panel's own code (the table has no edit
// triggers).  Ctrl+Enter (Cmd+Enter on macOS) or leaving the editor
// commits, Escape discards, Enter alone adds a line break.  The cell is
// never written: the committed text travels in `text_committed`, and the
// window applies it as one edit.  The delegate keeps no state; the edited
// row travels with the editor as its "textPanelRow" property.

#include <QStyledItemDelegate>

namespace velmora::timeline {

// The full text of a content cell, beside its shown preview.
constexpr int TEXT_PANEL_FULL_TEXT_ROLE = Qt::UserRole + 101;
// Row heights of the list while a row is edited and otherwise.
constexpr int TEXT_PANEL_EDITING_ROW_HEIGHT = 84;
constexpr int TEXT_PANEL_ROW_HEIGHT = 28;

class TextPanelContentDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

Q_SIGNALS:
    void editing_started(int row);
    void editing_finished(int row);
    void text_committed(int row, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

}  // namespace velmora::timeline
