// The export road on the main window: the settings dialog and queue page,
// the in and out marks and the queue commands, the output folder and the
// whole-timeline job (the batch itself is export/export_batch_runner.h,
// hosted in mainwindow_export_runner.cpp).  The decisions
// are made in export/; this file gathers the window's values, applies the
// results and shows the messages.
#include "mainwindow/app.h"

#include "core/sequence_timecode.h"
#include "i18n/localization.h"
#include "timeline/timeline_widget.h"
#include "services/preferences.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

namespace velmora {


// ---- Messages --------------------------------------------------------------------

int MainWindow::_export_message(int icon, const QString &title, const QString &text, int buttons, int default_button,
                                const QString &details) {
    // When _export_message_answer is set, it answers in place of the box and nothing is shown. It
    // gets the icon, title, text and button set, but neither the default button nor the details,
    // and its return value goes to the caller unchanged. Callers such as clear_export_queue
    // compare that value with a QMessageBox button, so it has to return one.
    if (_export_message_answer) return _export_message_answer(icon, title, text, buttons);
    ui::QMessageBox box(this);
    box.setIcon(QMessageBox::Icon(icon));
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::StandardButtons(buttons));
    // Zero is the value of NoButton: the box is then left to pick its default button by itself.
    if (default_button) box.setDefaultButton(QMessageBox::StandardButton(default_button));
    if (!details.isEmpty()) box.setDetailedText(details);
    return box.exec();
}

// ---- Naming and the queue ----------------------------------------------------------
// The dialog's profile and encoder pull-downs are read through the engine
// glue's _current_export_profile and _current_export_encoder_choice, which
// honour an active plan first, as the settings snapshot does.

QueueNaming MainWindow::_queue_naming() const {
    // Gathered anew on each call, so a change of the profile, the typed name or the sequence name
    // counts from the next name made. naming.profile is only an address: the profile that
    // export_profile returns has to outlive the naming. Without a settings panel the base text is
    // empty.
    QueueNaming naming;
    naming.profile = &export_profile(_current_export_profile().key);
    naming.base_text = _export_settings_panel ? _export_settings_panel->output_name_edit->text() : QString();
    naming.sequence_stem = _sequence_name_stem();
    return naming;
}

QString MainWindow::_normalized_queue_filename(const QString &value, int fallback_index) const {
    return normalized_queue_filename(value, fallback_index, _queue_naming());
}

QString MainWindow::_queue_default_filename(int index) const { return queue_default_filename(index, _queue_naming()); }

// The rename handler passes the edited job's own id as ignore_queue_id, since that job is already
// in the queue under its old name. A name for a job that is not queued yet has no id to pass.
QString MainWindow::_unique_queue_filename(const QString &proposal, const std::optional<QString> &ignore_queue_id) const {
    return unique_queue_filename(proposal, export_queue, _queue_naming(), ignore_queue_id);
}

std::optional<ExportQueueItem> MainWindow::_add_export_queue_item(qint64 start_ms, qint64 end_ms,
                                                                  const std::optional<QString> &filename) {
    // An empty result means that no job was made, and the table is then left as it is. The history
    // step is not committed here: the caller does that once its own changes are finished, as
    // add_selected_range_to_queue shows.
    auto item = add_export_queue_item(export_queue, start_ms, end_ms, project_duration_ms, _queue_naming(), filename);
    if (item) _refresh_range_table();
    return item;
}

namespace {
// The rate travels as numerator and denominator, so a rate such as 30000/1001 reaches the
// formatter without rounding.
QString sequence_time(std::int64_t ms, std::int64_t num, std::int64_t den, const QString &mode) {
    return sequence_timecode::format_timecode(ms, num, den, mode);
}
}  // namespace

void MainWindow::set_in_point() {
    if (!video_info) return;
    in_ms = snapped_mark_ms(project_position_ms, sequence_fps_num, sequence_fps_den, project_duration_ms);
    // An out mark is only accepted against the in mark of its time, so a new in mark drops it.
    // With marks at 2000 and 5000, moving the in mark to 6000 would otherwise leave a range that
    // ends before it starts. The user sets the out mark again afterwards.
    out_ms.reset();
    // The cast gives null when there is no timeline or the widget is of another type. The marks
    // are still kept in the window then; just the drawing is skipped.
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_marks(in_ms, out_ms);
    statusBar()->showMessage(velmora::tr(QStringLiteral("開始点 I：")) + sequence_time(*in_ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode));
}

void MainWindow::set_out_point() {
    if (!video_info) return;
    // The decision is made before anything is stored. Both refusals below return early, so an out
    // mark set earlier survives a failed attempt, and out_ms is written only from an accepted
    // decision.
    const OutMarkDecision decision =
        decide_out_mark(in_ms, project_position_ms, sequence_fps_num, sequence_fps_den, project_duration_ms);
    if (decision.refusal == MarkRefusal::MissingIn) {
        _export_message(QMessageBox::Information, QStringLiteral("開始点が未指定です"),
                        QStringLiteral("先に開始点 I を指定してください。"), QMessageBox::Ok);
        return;
    }
    if (decision.refusal == MarkRefusal::OutNotAfterIn) {
        _export_message(QMessageBox::Warning, QStringLiteral("終了位置エラー"),
                        QStringLiteral("終了点 O は開始点 I より後に指定してください。"), QMessageBox::Ok);
        return;
    }
    out_ms = decision.out_ms;
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_marks(in_ms, out_ms);
    statusBar()->showMessage(velmora::tr(QStringLiteral("終了点 O：")) + sequence_time(*out_ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode) +
                             velmora::tr(QStringLiteral(" － 追加ボタンでキューへ登録できます")));
}

void MainWindow::add_selected_range_to_queue() {
    if (!video_info || layers.isEmpty()) return;
    // The pair is checked again here, although set_out_point has checked it, because the two marks
    // are separate optional values and either may be empty. A refused range shows its message and
    // leaves the marks in place for correction.
    const MarkedRange range = marked_range(in_ms, out_ms, sequence_fps_num, sequence_fps_den);
    if (range.refusal == MarkRefusal::MissingMarks) {
        _export_message(QMessageBox::Information, QStringLiteral("選択範囲が未指定です"),
                        QStringLiteral("開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。"), QMessageBox::Ok);
        return;
    }
    if (range.refusal == MarkRefusal::OutNotAfterIn) {
        _export_message(QMessageBox::Warning, QStringLiteral("選択範囲エラー"),
                        QStringLiteral("終了点 O は開始点 I より後に指定してください。"), QMessageBox::Ok);
        return;
    }
    // The job is added and the table refreshed first, then the marks are cleared, and the history
    // step comes last, when both changes are done. If no job comes back, the marks stay and no
    // step is committed. The item is a copy, so the status line can still read its name and times
    // after the marks are gone.
    const auto item = _add_export_queue_item(range.start_ms, range.end_ms);
    if (!item) return;
    clear_marks();
    _commit_history(QStringLiteral("選択範囲を出力キューへ追加"));
    statusBar()->showMessage(velmora::tr(QStringLiteral("キューへ追加しました：")) + item->filename + QStringLiteral(" / ") +
                             sequence_time(item->start_ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode) +
                             QStringLiteral(" ～ ") +
                             sequence_time(item->end_ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode));
}

void MainWindow::select_full_timeline_range() {
    if (!video_info || layers.isEmpty()) return;
    // The stored duration may be behind the clips, so it is worked out again before it is tested
    // and before the marks are taken from it. A duration of zero or less means there is nothing to
    // select, and the old marks stay.
    _recalculate_project_duration();
    if (project_duration_ms <= 0) {
        _export_message(QMessageBox::Warning, QStringLiteral("範囲指定エラー"), QStringLiteral("選択できる有効クリップがありません。"),
                        QMessageBox::Ok);
        return;
    }
    const auto [start, end] = full_timeline_marks(project_duration_ms, sequence_fps_num, sequence_fps_den);
    // Both marks are replaced together, so no out mark from an earlier selection can pair with the
    // new start.
    in_ms = start;
    out_ms = end;
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_marks(in_ms, out_ms);
    statusBar()->showMessage(velmora::tr(QStringLiteral("タイムライン全体を選択しました：")) +
                             sequence_time(start, sequence_fps_num, sequence_fps_den, sequence_timecode_mode) + QStringLiteral(" ～ ") +
                             sequence_time(end, sequence_fps_num, sequence_fps_den, sequence_timecode_mode));
}

void MainWindow::clear_marks() {
    // Both marks are emptied before the timeline is told, so it receives two empty values in one
    // call and never a lone out mark.
    in_ms.reset();
    out_ms.reset();
    if (auto *widget = qobject_cast<timeline::TimelineWidget *>(timeline.data())) widget->set_marks(in_ms, out_ms);
}

void MainWindow::delete_selected_range() {
    if (!range_table) return;
    // The table selects whole rows and one at a time, so the first selected row is the whole
    // selection. A missing selection model counts as nothing selected.
    const auto rows = range_table->selectionModel() ? range_table->selectionModel()->selectedRows() : QModelIndexList{};
    if (rows.isEmpty()) return;
    const int row = rows.first().row();
    // Table rows and queue entries share their index because _refresh_range_table writes the rows
    // in queue order. The bounds check covers a row that no longer has a job behind it.
    if (row < 0 || row >= export_queue.size()) return;
    export_queue.removeAt(row);
    _refresh_range_table();
    _commit_history(QStringLiteral("出力キューから削除"));
}

void MainWindow::clear_export_queue() {
    if (export_queue.isEmpty()) return;
    // Anything but Yes keeps the queue, and that includes closing the box. An empty queue returned
    // above, so the question is not asked in vain and no empty history step arises.
    if (_export_message(QMessageBox::Question, QStringLiteral("出力キューを空にする"),
                        QStringLiteral("登録済みの出力ジョブをすべて削除しますか？"), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    export_queue.clear();
    _refresh_range_table();
    _commit_history(QStringLiteral("出力キューを空にする"));
}

void MainWindow::_seek_to_table_range(int row, int column) {
    (void)column;
    // The row is used as the queue index, and the playhead goes to the start of that job. A double
    // click on a file name also opens its editor, so both happen there; the queue itself is not
    // changed by the seek.
    if (row < 0 || row >= export_queue.size()) return;
    project_position_ms = export_queue[row].start_ms;
    _update_project_position_ui(false);
}

void MainWindow::_on_export_queue_item_changed(::QTableWidgetItem *item) {
    // Only a name typed by the user may pass. The flag is up while _refresh_range_table fills the
    // cells, and column 1 holds the file name, the one column left editable. Without these guards
    // a rebuild of the table would rename jobs and commit history steps.
    if (_updating_export_queue_table || !item || item->column() != 1) return;
    const int row = item->row();
    if (row < 0 || row >= export_queue.size()) return;
    // The typed text is turned into a usable name before it is stored, so the queue may hold
    // something other than what was typed. The cell is then brought into line with the queue, not
    // the other way round.
    const QString name = _unique_queue_filename(item->text(), export_queue[row].queue_id);
    export_queue[row].filename = name;
    if (name != item->text()) {
        // setText makes the table emit itemChanged again. Unblocked, that signal would enter this
        // handler a second time and commit a second history step for one rename.
        const QSignalBlocker block(range_table);
        item->setText(name);
    }
    _commit_history(QStringLiteral("キューのファイル名を変更"));
}

void MainWindow::_refresh_range_table() {
    // The timeline's ranges are brought up to date first and outside the table test, so they
    // follow the queue even while the queue page has not been built.
    _sync_keep_ranges_from_queue();
    if (range_table) {
        // The flag tells _on_export_queue_item_changed to ignore the fill, and the blocker keeps
        // the table from emitting signals at all. The blocker lasts to the end of this block; the
        // flag is lowered by hand below, so an early return added in between would leave renaming
        // dead.
        _updating_export_queue_table = true;
        const QSignalBlocker block(range_table);
        // The row count follows the queue, which drops surplus rows. The cells of the remaining
        // rows are replaced by setItem, which deletes the old item and takes ownership of the new
        // one.
        range_table->setRowCount(int(export_queue.size()));
        for (int row = 0; row < export_queue.size(); ++row) {
            const ExportQueueItem &job = export_queue[row];
            // These are the first five columns in header order. The number shown is the row plus
            // one, so the job at index 0 appears as 1. The length is held at zero or above: a
            // duration of -1000 would be shown as 0.
            const QStringList cells = {QString::number(row + 1), job.filename,
                                       sequence_time(job.start_ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode),
                                       sequence_time(job.end_ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode),
                                       sequence_time(std::max<qint64>(0, job.duration_ms()), sequence_fps_num, sequence_fps_den,
                                                     sequence_timecode_mode)};
            for (int column = 0; column < cells.size(); ++column) {
                auto *cell = new ::QTableWidgetItem(cells[column]);
                // The file name keeps the default item flags and so stays editable. The other
                // cells lose the editable flag, which is what limits the table's edit triggers to
                // this column.
                if (column == 1) cell->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
                else {
                    cell->setTextAlignment(Qt::AlignCenter);
                    cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
                }
                range_table->setItem(row, column, cell);
            }
            // The status sits apart from the plain cells because its text goes through
            // setLocalizedText, while the file name must appear exactly as it is stored. It fills
            // column 5, the last of the six.
            auto *status = new ui::QTableWidgetItem;
            status->setLocalizedText(job.status);
            status->setTextAlignment(Qt::AlignCenter);
            status->setFlags(status->flags() & ~Qt::ItemIsEditable);
            // An empty colour means the status has none of its own, and the cell then keeps the
            // table's normal text colour.
            const QString colour = export_status_color(job.status);
            if (!colour.isEmpty()) status->setForeground(QColor(colour));
            range_table->setItem(row, 5, status);
        }
        _updating_export_queue_table = false;
    }
    // The summary runs even without a table, because the settings dialog and the delete buttons
    // also depend on the queue.
    _refresh_export_ui_summary();
}

// ---- Settings dialog and queue page ---------------------------------------------------

void MainWindow::_build_export_dialog() {
    auto *dialog = new ExportSettingsDialog(this);
    // Both fields point to the same dialog, which the window owns as its parent. output_dir_edit
    // is a shortcut to the dialog's folder field: the summary and the folder lookup read it and
    // test that pointer by itself.
    _export_settings_panel = dialog;
    export_settings_dialog = dialog;
    output_dir_edit = dialog->output_dir_edit;
    connect(dialog->preset_combo, &::QComboBox::currentTextChanged, this, [this] { _apply_preset(); });
    connect(dialog->rate_mode_combo, &::QComboBox::currentTextChanged, this, [this] { _sync_setting_enabled_state(); });
    connect(dialog->output_browse_button, &::QPushButton::clicked, this, [this] { choose_output_directory(); });
    connect(dialog->output_file_browse_button, &::QPushButton::clicked, this, [this] { choose_output_file(); });
    // textChanged also fires when code sets the text, so the folder that
    // _resolve_export_output_dir writes back refreshes the summary without a further call.
    connect(dialog->output_dir_edit, &::QLineEdit::textChanged, this, [this] { _refresh_export_ui_summary(); });
    connect(dialog->output_name_edit, &::QLineEdit::textChanged, this, [this] { _refresh_export_ui_summary(); });
    connect(dialog->export_profile_combo, &::QComboBox::currentIndexChanged, this, [this] { _on_export_profile_changed(); });
    connect(dialog->export_dialog_full_button, &::QPushButton::clicked, this, [this] { _start_full_export_from_settings_dialog(); });
    connect(dialog->export_dialog_queue_button, &::QPushButton::clicked, this, [this] { _start_queue_export_from_settings_dialog(); });
    // The settings' dirty marks for autosave are connected with the window's
    // wiring (_connect_autosave_setting_signals), after these handlers.
    _set_export_enabled(false);
}

void MainWindow::_build_queue_tab() {
    auto *page = new ui::QWidget(layout_view->right_tabs);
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
    // The scroll area takes all the spare height. The action bar is added to the outer layout
    // further down, not to the scrolled workspace, so its button stays in view however far the
    // table is scrolled.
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
    // The path can be selected for copying, and plain text format keeps characters such as < or &
    // in a folder name from being read as markup.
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
    // The column order is fixed by use elsewhere: _refresh_range_table fills cells by index, with
    // the status at 5, and the rename handler reacts to column 1 alone. A moved or added column
    // has to be followed in both.
    range_table = new ui::QTableWidget(0, 6, panel);
    range_table->setObjectName(QStringLiteral("exportQueueTable"));
    range_table->setHorizontalHeaderLabels({QStringLiteral("No."), QStringLiteral("ファイル名"), QStringLiteral("開始"),
                                            QStringLiteral("終了"), QStringLiteral("区間長"), QStringLiteral("状態")});
    for (int c : {0, 2, 3, 4, 5}) range_table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    range_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    range_table->verticalHeader()->setVisible(false);
    range_table->setAlternatingRowColors(true);
    range_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // delete_selected_range acts on the first selected row only, so a wider selection mode would
    // need a loop there.
    range_table->setSelectionMode(QAbstractItemView::SingleSelection);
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
    // This has to come after the last widget is made, since findChildren sees only what exists by
    // now. It resets widths alone, so the minimum heights set above for the table and the button
    // remain.
    for (::QWidget *w : page->findChildren<::QWidget *>()) w->setMinimumWidth(0);

    connect(delete_range_button, &::QPushButton::clicked, this, [this] { delete_selected_range(); });
    connect(clear_queue_button, &::QPushButton::clicked, this, [this] { clear_export_queue(); });
    connect(queue_open_output_button, &::QPushButton::clicked, this, [this] { open_export_settings_dialog(); });
    connect(range_table, &::QTableWidget::cellDoubleClicked, this, [this](int row, int column) { _seek_to_table_range(row, column); });
    // itemChanged fires for changes made by code as well as for typed ones; the handler sorts them
    // out.
    connect(range_table, &::QTableWidget::itemChanged, this, [this](::QTableWidgetItem *item) { _on_export_queue_item_changed(item); });
    layout_view->right_tabs->addTab(page, QStringLiteral("キュー"));
}

void MainWindow::_set_export_enabled(bool enabled) {
    // The wish is stored apart from the buttons, because a button may stay off for reasons of its
    // own. With enabled true and an empty queue, the full export button goes on while the queue
    // button stays off.
    _export_actions_enabled = enabled;
    if (_export_settings_panel) _export_settings_panel->export_dialog_full_button->setEnabled(enabled);
    if (queue_open_output_button) queue_open_output_button->setEnabled(enabled);
    if (auto *header = findChild<::QAbstractButton *>(QStringLiteral("toolbar_export_button"))) header->setEnabled(enabled);
    if (_export_settings_panel)
        _export_settings_panel->export_dialog_queue_button->setEnabled(enabled && !export_queue.isEmpty());
}

void MainWindow::_refresh_export_ui_summary() {
    // Every value is collected here and the texts are built in a single call, so the queue page
    // and the dialog show the same count and folder. Missing controls give empty texts, which
    // allows a call before the dialog or the page exists.
    ExportSummaryInput input;
    input.queue = export_queue;
    input.folder_text = output_dir_edit ? output_dir_edit->text() : QString();
    input.sequence_name = _export_settings_panel ? _export_settings_panel->source_name_label->text() : QString();
    input.format_time = [this](std::int64_t ms) {
        return sequence_time(ms, sequence_fps_num, sequence_fps_den, sequence_timecode_mode);
    };
    input.project_duration_ms = project_duration_ms;
    const ExportSummaryTexts texts = export_summary_texts(input);
    if (queue_summary_label) queue_summary_label->setRawText(texts.queue_line);
    if (queue_output_dir_label) {
        queue_output_dir_label->setRawText(texts.folder_line);
        queue_output_dir_label->setRawToolTip(texts.folder_tooltip);
    }
    // The count from the finished texts decides the delete buttons too. The dialog's queue export
    // needs more than a job: a video and at least one clip must be there as well.
    if (delete_range_button) delete_range_button->setEnabled(texts.count > 0);
    if (clear_queue_button) clear_queue_button->setEnabled(texts.count > 0);
    if (_export_settings_panel)
        _export_settings_panel->apply_summary(texts, video_info.has_value() && !layers.isEmpty() && texts.count > 0);
}

void MainWindow::open_export_settings_dialog() {
    if (!_export_settings_panel) return;
    // The texts are refreshed before the dialog opens, since exec does not return until it is
    // closed.
    _refresh_export_ui_summary();
    _export_settings_panel->exec();
}

void MainWindow::_apply_preset() {
    if (!_export_settings_panel) return;
    _export_settings_panel->apply_preset(export_profile(_current_export_profile().key));
    // Called directly because the rate mode signal fires only on a change of text. A preset that
    // keeps the same rate mode would otherwise leave the other controls enabled as before.
    _sync_setting_enabled_state();
}

void MainWindow::_sync_setting_enabled_state() {
    if (!_export_settings_panel) return;
    ExportSettingsDialog &d = *_export_settings_panel;
    // Four choices decide together which controls are open: preset, profile, encoder and rate
    // mode. If the current encoder key is not known, the profile's default encoder stands in, so
    // there is always a choice to judge by.
    d.apply_enabling(export_control_enabling(d.preset_combo->currentText(), export_profile(_current_export_profile().key),
                                             encoder_choice(_current_export_encoder_choice().key).value_or(default_encoder_choice(export_profile(_current_export_profile().key))), d.rate_mode_combo->currentText()));
}

void MainWindow::choose_output_directory() {
    if (!_export_settings_panel) return;
    // The dialog starts in the typed folder if that exists, otherwise in the remembered one. Only
    // a folder really chosen is remembered; a cancelled dialog changes nothing.
    const auto typed = _existing_directory(output_dir_edit->text());
    if (const auto chosen = _export_settings_panel->choose_output_directory(typed ? *typed : _remembered_output_directory()))
        _remember_output_directory(*chosen);
}

void MainWindow::choose_output_file() {
    if (!_export_settings_panel || !video_info) return;
    const auto typed = _existing_directory(output_dir_edit->text());
    const ExportProfile &profile = export_profile(_current_export_profile().key);
    // The typed name is offered again in normalized form. The sequence stem with _edited goes
    // along as the fallback, so a sequence called demo passes demo_edited.
    const QString suggested = normalized_output_filename(_export_settings_panel->output_name_edit->text(), profile,
                                                         _sequence_name_stem() + QStringLiteral("_edited"));
    if (const auto folder = _export_settings_panel->choose_output_file(typed ? *typed : _remembered_output_directory(),
                                                                        suggested, profile))
        _remember_output_directory(*folder);
}

// ---- The output folder and the whole-timeline job ---------------------------------------

QString MainWindow::_resolve_export_output_dir() {
    // The typed folder comes first, with its user path expanded, and the remembered one serves
    // when the field is empty or absent. An empty return value means that no folder could be had
    // and the user has already been told.
    QString folder = output_dir_edit ? expand_user_path(output_dir_edit->text()) : QString();
    if (folder.isEmpty()) folder = _remembered_output_directory();
    QString first_error;
    // mkpath also succeeds for a folder that exists already. The second test looks at the result
    // itself, so a plain file of that name is turned down.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        // The reason is taken before the fallback is tried, because qt_error_string reports the
        // last system error and another mkpath could replace it. The message below therefore
        // speaks of the folder the user asked for.
        first_error = QFileInfo(folder).exists() ? velmora::tr(QStringLiteral("保存先がフォルダではありません。")) : qt_error_string();
        const QString fallback = _default_output_directory();
        // If the failed folder was the default one, there is nothing left to try. Otherwise the
        // default is created when needed and used without a message.
        if (folder == fallback || !QDir().mkpath(fallback) || !QFileInfo(fallback).isDir()) {
            _export_message(QMessageBox::Critical, QStringLiteral("保存先エラー"), first_error, QMessageBox::Ok);
            return {};
        }
        folder = fallback;
    }
    // The folder in use is written back and remembered, also when it is the fallback, so the field
    // shows where the files will go.
    if (output_dir_edit) output_dir_edit->setText(folder);
    _remember_output_directory(folder);
    return folder;
}

std::optional<ExportQueueItem> MainWindow::_build_full_timeline_export_item() {
    if (!video_info || layers.isEmpty()) return std::nullopt;
    _recalculate_project_duration();
    // The end of the content is tested, not the project duration: a timeline that has a length but
    // nothing to export is refused with a message.
    const std::int64_t content_end = _effective_export_content_end_ms();
    if (content_end <= 0) {
        _export_message(QMessageBox::Warning, QStringLiteral("書き出しエラー"), QStringLiteral("書き出し可能な有効クリップがありません。"),
                        QMessageBox::Ok);
        return std::nullopt;
    }
    // Without a panel the trailing blank is trimmed. For content ending at 8000 in a project of
    // 10000, trimming gives an end of 8000, and an unticked box gives 10000.
    const bool trim = !_export_settings_panel || _export_settings_panel->trim_trailing_blank_checkbox->isChecked();
    const std::int64_t end = trim ? content_end : project_duration_ms;
    QString name = _export_settings_panel ? _export_settings_panel->output_name_edit->text().trimmed() : QString();
    if (name.isEmpty()) name = _sequence_name_stem() + QStringLiteral("_edited") + export_profile(_current_export_profile().key).extension;
    // The item is only returned, not put into the queue, so its name is normalized but not made
    // unique against the queued jobs. It starts at 0, and the end is kept at 1 or more so that the
    // range is never empty.
    return ExportQueueItem{new_queue_id(), 0, std::max<std::int64_t>(1, end), _normalized_queue_filename(name, 1),
                           EXPORT_STATUS_WAITING};
}

}  // namespace velmora
