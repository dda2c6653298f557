#pragma once
// The queue page of the right panel: the summary bar (jobs and output
// folder), the job table, the delete and clear buttons and the action bar
// that opens the export settings.  The export road controller
// (export_road_controller.h) builds it, hands it the rows to show and
// listens to what the user asks for; the page keeps no queue of its own and
// never edits one: a renamed cell, a delete or a clear is only reported.

#include "export/export_queue.h"
#include "i18n/localized_qt.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

class QTabWidget;

namespace velmora {

struct ExportSummaryTexts;

class ExportQueueView : public ui::QWidget {
    Q_OBJECT

public:
    // Builds the page with every widget, object name and text of the queue
    // tab; the caller adds it to the tab widget.
    explicit ExportQueueView(::QWidget *parent = nullptr);

    // Rewrites every row from the queue; `format_time` gives the sequence
    // time texts.  The table's own change signal stays quiet meanwhile.
    void show_queue(const QList<ExportQueueItem> &queue, const std::function<QString(std::int64_t)> &format_time);
    // Only the status cell of one row, in the colour of a running job.
    void show_running_status(int row, const QString &status);
    // The summary bar's lines and the buttons that need jobs.
    void show_summary(const ExportSummaryTexts &texts);
    // The first selected row, or -1.
    int selected_row() const;
    // Puts an adjusted name back into a renamed cell without reporting it.
    void correct_filename(::QTableWidgetItem *item, const QString &name);

    QPointer<ui::QLabel> queue_summary_label;
    QPointer<ui::QLabel> queue_output_dir_label;
    QPointer<ui::QTableWidget> range_table;
    QPointer<ui::QPushButton> delete_range_button;
    QPointer<ui::QPushButton> clear_queue_button;
    QPointer<ui::QLabel> queue_export_hint;
    QPointer<ui::QPushButton> queue_open_output_button;

Q_SIGNALS:
    void delete_requested();
    void clear_requested();
    void open_settings_requested();
    // A double click on a row: the playhead goes to the job's start.
    void row_activated(int row);
    // The user typed a new file name into a row's name cell.
    void filename_edited(::QTableWidgetItem *item);

private:
    bool updating_ = false;
};

}  // namespace velmora
