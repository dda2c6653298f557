// The queue page's widgets and their rows.  See export_queue_view.h.
#include "export/export_queue_view.h"

#include "export/export_settings_dialog.h"

#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace velmora {

// Builds the page's widgets and turns their clicks and edits into signals, while three show
// methods carry data the other way. show_queue rebuilds the table, show_running_status replaces
// one status cell, and show_summary sets the bar's lines and the two delete buttons. A table row
// stands for the queue entry at the same position, so row numbers go stale if the queue changes
// without a new show_queue. The table's signals are blocked whenever these methods write to it,
// since a write would otherwise look like a rename by the user.
ExportQueueView::ExportQueueView(::QWidget *parent) : ui::QWidget(parent) {
    auto *page = this;
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new ::QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto *workspace = new ui::QWidget(scroll);
    workspace->setObjectName(QStringLiteral("queueWorkspace"));
    auto *column = new QVBoxLayout(workspace);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(7);
    scroll->setWidget(workspace);
    outer->addWidget(scroll, 1);

    auto *summary = new ui::QFrame(workspace);
    summary->setObjectName(QStringLiteral("exportSummaryBar"));
    auto *summary_layout = new QVBoxLayout(summary);
    summary_layout->setContentsMargins(9, 7, 9, 7);
    summary_layout->setSpacing(2);
    queue_summary_label = new ui::QLabel(QStringLiteral("キューは空です"), summary);
    queue_summary_label->setObjectName(QStringLiteral("exportSummaryPrimary"));
    queue_summary_label->setWordWrap(true);
    queue_output_dir_label = new ui::QLabel(QStringLiteral("保存先：未設定"), summary);
    queue_output_dir_label->setObjectName(QStringLiteral("exportSummarySecondary"));
    queue_output_dir_label->setWordWrap(true);
    queue_output_dir_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    queue_output_dir_label->setTextFormat(Qt::PlainText);
    summary_layout->addWidget(queue_summary_label);
    summary_layout->addWidget(queue_output_dir_label);
    column->addWidget(summary);

    auto *panel = new ui::QWidget(workspace);
    panel->setObjectName(QStringLiteral("queueTablePanel"));
    auto *panel_layout = new QVBoxLayout(panel);
    panel_layout->setContentsMargins(0, 0, 0, 0);
    panel_layout->setSpacing(5);
    range_table = new ui::QTableWidget(0, 6, panel);
    range_table->setObjectName(QStringLiteral("exportQueueTable"));
    range_table->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("ファイル名"), QStringLiteral("開始"),
                                            QStringLiteral("終了"), QStringLiteral("区間長"), QStringLiteral("状態")});
    // The name column takes whatever width the content-sized columns leave over.
    for (int c : {0, 2, 3, 4, 5}) range_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    range_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    range_table->verticalHeader()->setVisible(false);
    range_table->setAlternatingRowColors(true);
    range_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    range_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // These triggers apply to the whole table; which cells really open an editor is decided by the
    // item flags set in show_queue.
    range_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    range_table->setMinimumHeight(260);
    range_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    range_table->setShowGrid(false);
    range_table->setWordWrap(false);
    panel_layout->addWidget(range_table, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    delete_range_button = new ui::QPushButton(QStringLiteral("選択ジョブを削除"), panel);
    clear_queue_button = new ui::QPushButton(QStringLiteral("すべて削除"), panel);
    clear_queue_button->setObjectName(QStringLiteral("dangerButton"));
    buttons->addWidget(delete_range_button);
    buttons->addWidget(clear_queue_button);
    panel_layout->addLayout(buttons);
    column->addWidget(panel, 1);

    auto *bar = new ui::QWidget(page);
    bar->setObjectName(QStringLiteral("exportActionBar"));
    auto *bar_layout = new QHBoxLayout(bar);
    bar_layout->setContentsMargins(8, 6, 8, 6);
    bar_layout->setSpacing(5);
    queue_export_hint = new ui::QLabel(QStringLiteral("映像・音声・保存先を確認してから書き出します"), bar);
    queue_export_hint->setObjectName(QStringLiteral("mutedLabel"));
    queue_export_hint->setWordWrap(true);
    queue_open_output_button = new ui::QPushButton(QStringLiteral("書き出し設定を開く"), bar);
    queue_open_output_button->setObjectName(QStringLiteral("primaryButton"));
    queue_open_output_button->setMinimumHeight(34);
    bar_layout->addWidget(queue_export_hint, 1);
    bar_layout->addWidget(queue_open_output_button, 0, Qt::AlignRight);
    outer->addWidget(bar);
    // findChildren searches the whole tree below the page, so this has to stay after the last
    // widget is created; one added later would keep its own minimum width. The minimum heights set
    // above are not touched.
    for (::QWidget *w : page->findChildren<::QWidget *>()) w->setMinimumWidth(0);

    connect(delete_range_button, &::QPushButton::clicked, this, [this] { Q_EMIT delete_requested(); });
    connect(clear_queue_button, &::QPushButton::clicked, this, [this] { Q_EMIT clear_requested(); });
    connect(queue_open_output_button, &::QPushButton::clicked, this, [this] { Q_EMIT open_settings_requested(); });
    // The name cells also open their editor on a double click, so there one double click both
    // starts editing and reports the row.
    connect(range_table, &::QTableWidget::cellDoubleClicked, this, [this](int row, int) { Q_EMIT row_activated(row); });
    connect(range_table, &::QTableWidget::itemChanged, this, [this](::QTableWidgetItem *item) {
        // itemChanged also fires when code changes a cell, not just when the user does, hence the
        // test for a running refill.
        if (!updating_ && item) Q_EMIT filename_edited(item);
    });
}

void ExportQueueView::show_queue(const QList<ExportQueueItem> &queue,
                                 const std::function<QString(std::int64_t)> &format_time) {
    updating_ = true;
    // The blocker silences the table's signals, while updating_ makes the itemChanged handler
    // ignore a change even if one gets through. The blocker restores the earlier state when the
    // method returns.
    const QSignalBlocker block(range_table);
    // Shrinking drops the surplus rows with their items; the rows that remain get new items below,
    // and setItem deletes the ones it replaces. Item pointers kept from before this call must not
    // be used afterwards.
    range_table->setRowCount(int(queue.size()));
    for (int row = 0; row < queue.size(); ++row) {
        const ExportQueueItem &job = queue[row];
        // The number shown counts from 1, so queue index 0 appears as 1. A job whose duration is
        // negative is shown with a length of zero.
        const QStringList cells = {QString::number(row + 1), job.filename, format_time(job.start_ms),
                                   format_time(job.end_ms), format_time(std::max<qint64>(0, job.duration_ms()))};
        for (int column = 0; column < cells.size(); ++column) {
            auto *cell = new ::QTableWidgetItem(cells[column]);
            if (column == 1) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            else {
                cell->setTextAlignment(Qt::AlignCenter);
                // Removing the flag here leaves column 1 as the editable one, which is the column
                // on_filename_edited accepts.
                cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
            }
            range_table->setItem(row, column, cell);
        }
        auto *status = new ui::QTableWidgetItem;
        status->setLocalizedText(job.status);
        status->setTextAlignment(Qt::AlignCenter);
        status->setFlags(status->flags() & ~Qt::ItemIsEditable);
        const QString colour = export_status_color(job.status);
        // A status without a colour of its own keeps the table's normal text colour.
        if (!colour.isEmpty()) status->setForeground(QColor(colour));
        range_table->setItem(row, 5, status);
    }
    updating_ = false;
}

void ExportQueueView::show_running_status(int row, const QString &status) {
    // set_queue_item_status passes -1 when it finds no job with the given id, and the table may
    // hold fewer rows than the queue; both cases end here without a change.
    if (row < 0 || row >= range_table->rowCount()) return;
    auto *cell = new ui::QTableWidgetItem;
    cell->setLocalizedText(status);
    cell->setTextAlignment(Qt::AlignCenter);
    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    cell->setForeground(QColor(EXPORT_STATUS_PROGRESS_COLOR));
    // This method does not set updating_, so the blocker alone keeps the new status cell from
    // being reported as an edit.
    const QSignalBlocker block(range_table);
    // The table takes ownership of the new cell and deletes the old status item.
    range_table->setItem(row, 5, cell);
}

void ExportQueueView::show_summary(const ExportSummaryTexts &texts) {
    queue_summary_label->setRawText(texts.queue_line);
    queue_output_dir_label->setRawText(texts.folder_line);
    queue_output_dir_label->setRawToolTip(texts.folder_tooltip);
    // With no jobs there is nothing to delete. The test looks at the job count and not at the
    // selection, so the delete button can be enabled with no row selected; selected_row then gives
    // -1.
    delete_range_button->setEnabled(texts.count > 0);
    clear_queue_button->setEnabled(texts.count > 0);
}

int ExportQueueView::selected_row() const {
    // selectedRows lists rows that are selected across all columns, which the SelectRows behaviour
    // set in the constructor provides. Single selection means the list holds one row at most.
    const auto rows = range_table->selectionModel() ? range_table->selectionModel()->selectedRows() : QModelIndexList{};
    return rows.isEmpty() ? -1 : rows.first().row();
}

void ExportQueueView::correct_filename(::QTableWidgetItem *item, const QString &name) {
    // Without the blocker, setText would raise itemChanged, and the controller would handle its
    // own correction as a second rename with a second history step.
    const QSignalBlocker block(range_table);
    item->setText(name);
}

}  // namespace velmora
