// The export road's commands and views.  See export_road_controller.h.
#include "export/export_road_controller.h"

#include "core/sequence_timecode.h"
#include "export/export_queue_view.h"
#include "i18n/localization.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

namespace velmora {

// Connects the settings dialog, the queue page and the batch runner with the project, which is
// reached through the host. The host holds the queue: an edit copies it, changes the copy and
// gives it back through hand_queue, and the handlers of user edits then commit a history step. The
// marks live here, and a change to them is passed to the host before the range button is worked
// out again. The start buttons check or build their jobs, close the dialog and leave the runner's
// start to the event loop. dialog_ and view_ are set by the build methods, so code that can run
// earlier tests them.
ExportRoadController::ExportRoadController(std::unique_ptr<ExportRoadHost> host,
                                           std::unique_ptr<ExportBatchHost> batch_host, HostServices &services,
                                           const QString &export_log_path, QObject *parent)
    : QObject(parent), host_(std::move(host)), batch_host_(std::move(batch_host)), services_(services) {
    // batch_host_ is dereferenced here, so the caller must not pass null. Creating the runner in
    // the body guarantees that the members it is given are already set, whatever their order in
    // the class.
    runner_ = std::make_unique<ExportBatchRunner>(*batch_host_, services_);
    runner_->set_export_log_path(export_log_path);
}

ExportRoadController::~ExportRoadController() = default;

QString ExportRoadController::time_text(std::int64_t ms) const {
    // Rate and mode are read at each call, so a text already on screen keeps its old form until
    // the next refresh.
    return sequence_timecode::format_timecode(ms, host_->fps_num(), host_->fps_den(), host_->timecode_mode());
}

// ---- Views ---------------------------------------------------------------------------

ExportSettingsDialog *ExportRoadController::build_settings_dialog(QWidget *parent) {
    auto *dialog = new ExportSettingsDialog(parent);
    // Set before the connections below, because their handlers reach the dialog through this
    // member.
    dialog_ = dialog;
    connect(dialog->preset_combo, &::QComboBox::currentTextChanged, this, [this] { apply_preset(); });
    connect(dialog->rate_mode_combo, &::QComboBox::currentTextChanged, this, [this] { sync_setting_enabled_state(); });
    connect(dialog->output_browse_button, &::QPushButton::clicked, this, [this] { choose_output_directory(); });
    connect(dialog->output_file_browse_button, &::QPushButton::clicked, this, [this] { choose_output_file(); });
    // textChanged also fires when code sets the text, so a folder written by resolve_output_dir
    // reaches the summary without a further call.
    connect(dialog->output_dir_edit, &::QLineEdit::textChanged, this, [this] { refresh_summary(); });
    connect(dialog->output_name_edit, &::QLineEdit::textChanged, this, [this] { refresh_summary(); });
    connect(dialog->export_profile_combo, &::QComboBox::currentIndexChanged, this, [this] { on_profile_changed(); });
    connect(dialog->export_dialog_full_button, &::QPushButton::clicked, this, [this] { start_full_export_from_settings_dialog(); });
    connect(dialog->export_dialog_queue_button, &::QPushButton::clicked, this, [this] { start_queue_export_from_settings_dialog(); });
    connect(dialog->export_dialog_range_button, &::QPushButton::clicked, this, [this] { start_range_export_from_settings_dialog(); });
    // The settings' dirty marks for autosave are connected with the window's
    // wiring, after these handlers.
    set_export_enabled(false);
    return dialog;
}

ExportQueueView *ExportRoadController::build_queue_page(QTabWidget *tabs) {
    auto *view = new ExportQueueView(tabs);
    view_ = view;
    connect(view, &ExportQueueView::delete_requested, this, [this] { delete_selected_range(); });
    connect(view, &ExportQueueView::clear_requested, this, [this] { clear_export_queue(); });
    connect(view, &ExportQueueView::open_settings_requested, this, [this] { open_settings_dialog(); });
    connect(view, &ExportQueueView::row_activated, this, [this](int row) { seek_to_row(row); });
    connect(view, &ExportQueueView::filename_edited, this, [this](::QTableWidgetItem *item) { on_filename_edited(item); });
    tabs->addTab(view, QStringLiteral("キュー"));
    return view;
}

// ---- Messages --------------------------------------------------------------------------

int ExportRoadController::message(int icon, const QString &title, const QString &text, int buttons, int default_button,
                                  const QString &details) {
    // A set message_answer_ replaces the box altogether, so no window opens. It is not given the
    // default button or the details.
    if (message_answer_) return message_answer_(icon, title, text, buttons);
    ui::QMessageBox box(host_->dialog_parent());
    box.setIcon(QMessageBox::Icon(icon));
    box.setWindowTitle(title);
    box.setText(text);
    box.setStandardButtons(QMessageBox::StandardButtons(buttons));
    // Zero means that the caller names no default, and the choice is left to Qt.
    if (default_button) box.setDefaultButton(QMessageBox::StandardButton(default_button));
    if (!details.isEmpty()) box.setDetailedText(details);
    return box.exec();
}

// Reports the custom buttons as standard codes: Open for the finished file, Ignore for the output
// folder. Closing the box gives 0.
int ExportRoadController::success_dialog_answer(const QString &title, const QString &text, int completed) {
    // Open is offered when exactly one file was completed, as in the real box below, because with
    // several there is no single file to open.
    if (message_answer_)
        return message_answer_(QMessageBox::Information, title, text,
                               (completed == 1 ? int(QMessageBox::Open) : 0) | QMessageBox::Ignore | QMessageBox::Close);
    ui::QMessageBox box(host_->dialog_parent());
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(title);
    box.setText(text);
    ::QPushButton *open_file =
        completed == 1 ? box.addButton(velmora::tr(QStringLiteral("完成ファイルを開く")), QMessageBox::AcceptRole) : nullptr;
    ::QPushButton *open_folder = box.addButton(velmora::tr(QStringLiteral("保存先を開く")), QMessageBox::ActionRole);
    ::QPushButton *close = box.addButton(velmora::tr(QStringLiteral("閉じる")), QMessageBox::RejectRole);
    // Enter and Escape both lead to the close button, so neither opens a file or a folder by
    // accident.
    box.setDefaultButton(close);
    box.setEscapeButton(close);
    box.exec();
    // open_file is null unless one file was completed, and clickedButton can be null as well.
    // Without the first test two nulls would compare equal and count as Open.
    if (open_file && box.clickedButton() == open_file) return QMessageBox::Open;
    if (box.clickedButton() == open_folder) return QMessageBox::Ignore;
    return 0;
}

// ---- Marks and the queue tool ---------------------------------------------------------------

void ExportRoadController::set_marks(std::optional<qint64> in_ms, std::optional<qint64> out_ms) {
    // Both marks are replaced as given, so an empty value removes a mark. They are not snapped
    // here, unlike the one taken from the playhead in set_in_point.
    in_ms_ = in_ms;
    out_ms_ = out_ms;
    // The ruler and the range button show the marks now in force: a new
    // project or an opened one must not show the previous project's range.
    host_->show_marks(in_ms_, out_ms_);
    refresh_range_button();
}

void ExportRoadController::set_in_point() {
    if (!services_.has_sequence()) return;
    in_ms_ = snapped_mark_ms(host_->position_ms(), host_->fps_num(), host_->fps_den(), host_->duration_ms());
    // A new start drops the old end, which could now lie before it. The user therefore sets the
    // start first and the end second.
    out_ms_.reset();
    host_->show_marks(in_ms_, out_ms_);
    refresh_range_button();
    services_.show_status(velmora::tr(QStringLiteral("開始点 I：")) + time_text(*in_ms_));
}

void ExportRoadController::set_out_point() {
    if (!services_.has_sequence()) return;
    // The decision carries either a refusal or the new end. Both refusals return before out_ms_ is
    // written, so a refused mark leaves the earlier marks as they were.
    const OutMarkDecision decision =
        decide_out_mark(in_ms_, host_->position_ms(), host_->fps_num(), host_->fps_den(), host_->duration_ms());
    if (decision.refusal == MarkRefusal::MissingIn) {
        message(QMessageBox::Information, QStringLiteral("開始点が未指定です"),
                QStringLiteral("先に開始点 I を指定してください。"), QMessageBox::Ok);
        return;
    }
    if (decision.refusal == MarkRefusal::OutNotAfterIn) {
        message(QMessageBox::Warning, QStringLiteral("終了位置エラー"),
                QStringLiteral("終了点 O は開始点 I より後に指定してください。"), QMessageBox::Ok);
        return;
    }
    // The status text below reads the value through *out_ms_, so an accepted decision must carry
    // one.
    out_ms_ = decision.out_ms;
    host_->show_marks(in_ms_, out_ms_);
    refresh_range_button();
    services_.show_status(velmora::tr(QStringLiteral("終了点 O：")) + time_text(*out_ms_) +
                       velmora::tr(QStringLiteral(" － 追加ボタンでキューへ登録できます")));
}

void ExportRoadController::select_full_timeline_range() {
    if (!services_.has_sequence() || !host_->has_clips()) return;
    // Brings the duration up to date before it is tested and turned into marks.
    host_->recalculate_duration();
    if (host_->duration_ms() <= 0) {
        message(QMessageBox::Warning, QStringLiteral("範囲指定エラー"), QStringLiteral("選択できる有効クリップがありません。"),
                QMessageBox::Ok);
        return;
    }
    // The marks come from full_timeline_marks and not straight from 0 and the duration, because
    // the frame rate has a part in them.
    const auto [start, end] = full_timeline_marks(host_->duration_ms(), host_->fps_num(), host_->fps_den());
    in_ms_ = start;
    out_ms_ = end;
    host_->show_marks(in_ms_, out_ms_);
    refresh_range_button();
    services_.show_status(velmora::tr(QStringLiteral("タイムライン全体を選択しました：")) + time_text(start) +
                       velmora::tr(QStringLiteral(" ～ ")) + time_text(end));
}

void ExportRoadController::clear_marks() {
    in_ms_.reset();
    out_ms_.reset();
    host_->show_marks(in_ms_, out_ms_);
    refresh_range_button();
}

QueueToolMode ExportRoadController::set_queue_tool_mode(const QString &mode) {
    const QueueToolMode tool = queue_tool_mode_for(mode);
    // Stores the mode that the lookup returned, not the text passed in, so execute_queue_tool
    // later looks up a mode the table itself supplied.
    queue_tool_mode_ = tool.mode;
    return tool;
}

void ExportRoadController::execute_queue_tool() {
    switch (queue_tool_mode_for(queue_tool_mode_).command) {
    case QueueToolCommand::SetIn:
        set_in_point();
        break;
    case QueueToolCommand::SetOut:
        set_out_point();
        break;
    case QueueToolCommand::SelectFullTimeline:
        select_full_timeline_range();
        break;
    }
}

// ---- The queue --------------------------------------------------------------------------------
// The dialog's profile and encoder pull-downs are read through
// current_plan_profile and current_plan_encoder_choice, which honour an
// active plan first, as the settings snapshot does.

QueueNaming ExportRoadController::queue_naming() const {
    QueueNaming naming;
    // This is the address of the profile and not a copy, so the naming must not outlive the
    // profile that export_profile refers to.
    naming.profile = &export_profile(current_plan_profile().key);
    naming.base_text = dialog_ ? dialog_->output_name_edit->text() : QString();
    naming.sequence_stem = host_->sequence_name_stem();
    return naming;
}

QString ExportRoadController::queue_default_filename(int index) const {
    // The qualifier is required: inside the class the plain name would find this method and not
    // the free function. The same holds for the two wrappers further down.
    return velmora::queue_default_filename(index, queue_naming());
}

void ExportRoadController::show_output_for_reference_video(const QString &video_path) {
    if (!dialog_) return;
    dialog_->output_dir_edit->setText(host_->remembered_output_directory());
    // completeBaseName removes just the last suffix, so "trip.day1.mov" becomes "trip.day1_edited"
    // followed by the profile's extension.
    dialog_->output_name_edit->setText(QFileInfo(video_path).completeBaseName() + QStringLiteral("_edited") +
                                       export_profile(current_plan_profile().key).extension);
}

QString ExportRoadController::normalized_queue_filename(const QString &value, int fallback_index) const {
    return velmora::normalized_queue_filename(value, fallback_index, queue_naming());
}

QString ExportRoadController::unique_queue_filename(const QString &proposal,
                                                    const std::optional<QString> &ignore_queue_id) const {
    // The job with the ignored id does not count as a clash, so a job being renamed can keep its
    // own name.
    return velmora::unique_queue_filename(proposal, host_->export_queue(), queue_naming(), ignore_queue_id);
}

std::optional<ExportQueueItem> ExportRoadController::add_queue_item(std::int64_t start_ms, std::int64_t end_ms,
                                                                    const std::optional<QString> &filename) {
    QList<ExportQueueItem> queue = host_->export_queue();
    // Works on the local copy. If the range is refused, the method returns before hand_queue and
    // the project stays unchanged.
    auto item = add_export_queue_item(queue, start_ms, end_ms, host_->duration_ms(), queue_naming(), filename);
    if (!item) return item;
    // The queue must be handed over before the refresh, because refresh_queue reads it back from
    // the host.
    hand_queue(queue);
    refresh_queue();
    return item;
}

void ExportRoadController::add_selected_range_to_queue() {
    if (!services_.has_sequence() || !host_->has_clips()) return;
    const MarkedRange range = marked_range(in_ms_, out_ms_, host_->fps_num(), host_->fps_den());
    if (range.refusal == MarkRefusal::MissingMarks) {
        message(QMessageBox::Information, QStringLiteral("選択範囲が未指定です"),
                QStringLiteral("開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。"), QMessageBox::Ok);
        return;
    }
    if (range.refusal == MarkRefusal::OutNotAfterIn) {
        message(QMessageBox::Warning, QStringLiteral("選択範囲エラー"),
                QStringLiteral("終了点 O は開始点 I より後に指定してください。"), QMessageBox::Ok);
        return;
    }
    const auto item = add_queue_item(range.start_ms, range.end_ms);
    // A refused job leaves the marks in place, so the user can correct them.
    if (!item) return;
    clear_marks();
    // The history step follows both the new job and the cleared marks, so one step closes the
    // whole action.
    host_->commit_history(QStringLiteral("選択範囲を出力キューへ追加"));
    // The times come from the stored job, since clear_marks has already emptied in_ms_ and
    // out_ms_.
    services_.show_status(velmora::tr(QStringLiteral("キューへ追加しました：")) + item->filename + QStringLiteral(" / ") +
                       time_text(item->start_ms) + velmora::tr(QStringLiteral(" ～ ")) + time_text(item->end_ms));
}

void ExportRoadController::delete_selected_range() {
    if (!view_) return;
    const int row = view_->selected_row();
    QList<ExportQueueItem> queue = host_->export_queue();
    // Covers a missing selection, which is -1, and a row beyond the end of the queue; removeAt
    // needs a valid index.
    if (row < 0 || row >= queue.size()) return;
    queue.removeAt(row);
    hand_queue(queue);
    refresh_queue();
    host_->commit_history(QStringLiteral("出力キューから削除"));
}

void ExportRoadController::clear_export_queue() {
    if (host_->export_queue().isEmpty()) return;
    // Anything but an explicit Yes, including closing the box, leaves the queue alone.
    if (message(QMessageBox::Question, QStringLiteral("出力キューを空にする"),
                QStringLiteral("登録済みの出力ジョブをすべて削除しますか？"), QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    hand_queue({});
    refresh_queue();
    host_->commit_history(QStringLiteral("出力キューを空にする"));
}

void ExportRoadController::renormalize_queue_filenames() {
    QList<ExportQueueItem> queue = host_->export_queue();
    // An empty queue is neither handed over nor refreshed, so callers that need a new summary must
    // ask for it themselves.
    if (queue.isEmpty()) return;
    // The fallback number counts from 1 like the table's first column, so the job at index 0
    // passes 1.
    for (int i = 0; i < queue.size(); ++i) queue[i].filename = normalized_queue_filename(queue[i].filename, i + 1);
    hand_queue(queue);
    refresh_queue();
}

void ExportRoadController::seek_to_row(int row) {
    const QList<ExportQueueItem> &queue = host_->export_queue();
    if (row < 0 || row >= queue.size()) return;
    host_->move_playhead(queue[row].start_ms);
}

void ExportRoadController::on_filename_edited(::QTableWidgetItem *item) {
    // The table reports a change in whichever cell it happens, and the file name is in column 1.
    if (item->column() != 1) return;
    const int row = item->row();
    QList<ExportQueueItem> queue = host_->export_queue();
    if (row < 0 || row >= queue.size()) return;
    // Passing the job's own id keeps its present name from counting as taken.
    const QString name = unique_queue_filename(item->text(), queue[row].queue_id);
    queue[row].filename = name;
    // The page is not refreshed here on purpose: show_queue would replace this cell and delete the
    // item that the next line still reads. hand_queue also holds back the refresh that the model's
    // change signal could start.
    hand_queue(queue);
    // Before the correction the cell still holds what the user typed. It is rewritten just when
    // the unique name differs from that.
    if (name != item->text()) view_->correct_filename(item, name);
    host_->commit_history(QStringLiteral("キューのファイル名を変更"));
}

void ExportRoadController::refresh_queue() {
    host_->sync_keep_ranges();
    // The lambda is called while show_queue runs and is not kept, so capturing this is enough.
    if (view_) view_->show_queue(host_->export_queue(), [this](std::int64_t ms) { return time_text(ms); });
    refresh_summary();
}

void ExportRoadController::apply_prepared_queue_items(const QList<ExportQueueItem> &items) {
    QList<ExportQueueItem> queue = host_->export_queue();
    // Jobs are matched by id, so the order of the two lists does not matter, and an item whose job
    // has left the queue is ignored. Four fields are copied; the others keep the values they have
    // in the queue.
    for (const ExportQueueItem &item : items)
        for (ExportQueueItem &entry : queue)
            if (entry.queue_id == item.queue_id) {
                entry.start_ms = item.start_ms;
                entry.end_ms = item.end_ms;
                entry.filename = item.filename;
                entry.status = item.status;
                break;
            }
    hand_queue(queue);
    refresh_queue();
}

void ExportRoadController::set_queue_item_status(const QString &queue_id, const QString &status, bool refresh) {
    QList<ExportQueueItem> queue = host_->export_queue();
    // Stays -1 when no job has this id. Nothing is handed to the host then, and
    // show_running_status ignores the row.
    int row = -1;
    for (int i = 0; i < queue.size(); ++i)
        if (queue[i].queue_id == queue_id) {
            queue[i].status = status;
            row = i;
            break;
        }
    if (row >= 0) hand_queue(queue);
    // The full refresh rebuilds the table, the keep ranges and the summary. Without it one cell is
    // replaced and drawn in the progress colour whatever the status says, so a final status should
    // ask for the refresh.
    if (refresh)
        refresh_queue();
    else if (view_)
        view_->show_running_status(row, status);
}

// ---- Settings dialog and summaries --------------------------------------------------------------

void ExportRoadController::set_export_enabled(bool enabled) {
    // Stored first, because refresh_range_button at the end reads it.
    export_enabled_ = enabled;
    if (dialog_) dialog_->export_dialog_full_button->setEnabled(enabled);
    if (view_) view_->queue_open_output_button->setEnabled(enabled);
    host_->set_toolbar_export_enabled(enabled);
    // The queue button needs a job in addition to the general permission, so this method has to
    // run again when the queue becomes empty or gets its first job.
    if (dialog_) dialog_->export_dialog_queue_button->setEnabled(enabled && !host_->export_queue().isEmpty());
    refresh_range_button();
}

void ExportRoadController::follow_engines(const engines::EngineController &engines) {
    // The order matters: refreshing the profile rows can select another profile, and the encoder
    // rows are worked out from the one selected.
    const auto follow = [this] {
        refresh_profile_choice_state();
        refresh_encoder_choice_state();
    };
    connect(&engines, &engines::EngineController::export_choices_changed, this, follow);
    connect(&engines, &engines::EngineController::features_changed, this, follow);
}

void ExportRoadController::follow_project(ProjectModel &model) {
    // Removes the connections to the earlier model. Without this, calling the method again would
    // leave the old model driving the page or run the handler twice for the same one.
    if (model_) disconnect(model_, nullptr, this, nullptr);
    model_ = &model;
    connect(&model, &ProjectModel::changed, this, [this](const ChangeSet &changes) {
        if (!model_) return;
        // A recalculated duration moves no clip: only the range button's
        // bound may have moved.
        const bool wanted = services_.has_sequence() && !model_->state().layers.empty();
        // Removing the last layer makes wanted false while export_enabled_ is still true, so the
        // buttons are switched off. If the value is the same, a settings or queue change repeats
        // the present state, which works out the queue and range buttons again.
        if (!changes.derived_timing && wanted != export_enabled_) set_export_enabled(wanted);
        else if (changes.settings || changes.export_queue) set_export_enabled(export_enabled_);
        // The queue page shows the jobs an edit moved (a ripple shifts them);
        // a recalculated duration that clamps them shows them itself.
        if (changes.export_queue && !changes.derived_timing && !handing_queue_) refresh_queue();
    });
}

void ExportRoadController::hand_queue(const QList<ExportQueueItem> &queue) {
    // While this is true, the handler in follow_project does not refresh the page, which leaves
    // the refresh to the caller. The rollback restores the earlier value when the method ends, so
    // a nested call does not clear the flag too soon.
    const QScopedValueRollback handing(handing_queue_, true);
    host_->set_export_queue(queue);
}

void ExportRoadController::refresh_range_button() {
    if (!dialog_) return;
    const MarkedRange range = marked_range(in_ms_, out_ms_, host_->fps_num(), host_->fps_den());
    // The end is limited to the duration before the comparison. With a range from 8000 to 12000
    // and a duration of 10000, 10000 is above 8000 and the button is enabled; if the duration
    // falls to 7000, the test fails and it is disabled.
    dialog_->export_dialog_range_button->setEnabled(export_enabled_ && services_.has_sequence() && host_->has_clips() &&
                                                    range.refusal == MarkRefusal::None &&
                                                    std::min(range.end_ms, host_->duration_ms()) > range.start_ms);
}

void ExportRoadController::refresh_summary() {
    ExportSummaryInput input;
    input.queue = host_->export_queue();
    input.folder_text = output_folder_text();
    // The sequence rows are read from the project each time, not from the
    // labels: a label holds a translated text, which is no source text.
    ExportSummarySource facts =
        export_summary_source(host_->reference_path(), host_->reference_video(), host_->timecode_mode(),
                              host_->reference_offline());
    // Labels set through set_load_source_labels take the place of the project's own facts. An
    // empty name keeps the project's name, while the info text is replaced in either case.
    if (load_source_labels_) {
        if (!load_source_labels_->name.isEmpty()) {
            facts.name = load_source_labels_->name;
            facts.name_is_file = load_source_labels_->name_is_file;
        }
        // Translated here, so the labels must carry the source text and not a translation.
        facts.info = velmora::tr(load_source_labels_->info);
    }
    // A file name is shown as it is, since translating it could alter it; other names are texts to
    // translate. Without a reference video the sequence name stays empty.
    if (host_->reference_video()) input.sequence_name = facts.name_is_file ? facts.name : velmora::tr(facts.name);
    input.format_time = [this](std::int64_t ms) { return time_text(ms); };
    input.project_duration_ms = host_->duration_ms();
    const ExportSummaryTexts texts = export_summary_texts(input);
    if (view_) view_->show_summary(texts);
    if (dialog_) {
        dialog_->show_summary_source(facts, time_text(input.project_duration_ms));
        // The flag passed along requires a sequence, clips and at least one job together.
        dialog_->apply_summary(texts, services_.has_sequence() && host_->has_clips() && texts.count > 0);
    }
    refresh_range_button();
}

void ExportRoadController::set_load_source_labels(const std::optional<ExportSummarySource> &labels) {
    // Clearing labels that are not set changes nothing, so the summary is not rebuilt. Clearing
    // labels that are set brings the project's own facts back.
    if (!labels && !load_source_labels_) return;
    load_source_labels_ = labels;
    refresh_summary();
}

void ExportRoadController::open_settings_dialog() {
    if (!dialog_) return;
    // Comes before exec, which does not return until the dialog is closed.
    refresh_summary();
    dialog_->exec();
}

void ExportRoadController::apply_preset() {
    if (!dialog_) return;
    dialog_->apply_preset(export_profile(current_plan_profile().key));
    // A preset can change the values that the enabling depends on, so the enabling is worked out
    // after it.
    sync_setting_enabled_state();
}

void ExportRoadController::sync_setting_enabled_state() {
    if (!dialog_) return;
    ExportSettingsDialog &d = *dialog_;
    const ExportProfile &profile = export_profile(current_plan_profile().key);
    // If the key in force has no entry in the encoder table, the profile's default encoder decides
    // which controls are enabled.
    d.apply_enabling(export_control_enabling(d.preset_combo->currentText(), profile,
                                             encoder_choice(current_plan_encoder_choice().key)
                                                 .value_or(default_encoder_choice(profile)),
                                             d.rate_mode_combo->currentText()));
}

void ExportRoadController::choose_output_directory() {
    if (!dialog_) return;
    // The dialog opens in the typed folder if that exists and in the remembered one otherwise. The
    // remembered folder changes just when the user picks one.
    const auto typed = host_->existing_directory(dialog_->output_dir_edit->text());
    if (const auto chosen = dialog_->choose_output_directory(typed ? *typed : host_->remembered_output_directory()))
        host_->remember_output_directory(*chosen);
}

void ExportRoadController::choose_output_file() {
    if (!dialog_ || !services_.has_sequence()) return;
    const auto typed = host_->existing_directory(dialog_->output_dir_edit->text());
    const ExportProfile &profile = export_profile(current_plan_profile().key);
    // The suggestion gets the extension of the profile in force; the sequence name with "_edited"
    // is the fallback passed for a name that cannot be used.
    const QString suggested = normalized_output_filename(dialog_->output_name_edit->text(), profile,
                                                         host_->sequence_name_stem() + QStringLiteral("_edited"));
    if (const auto folder =
            dialog_->choose_output_file(typed ? *typed : host_->remembered_output_directory(), suggested, profile))
        host_->remember_output_directory(*folder);
}

OutputSettings ExportRoadController::settings_over(const OutputSettings &stored) const {
    // Without a dialog there is nothing to lay over the stored settings, so they come back
    // unchanged.
    if (!dialog_) return stored;
    return dialog_->settings_over(stored);
}

void ExportRoadController::show_settings(const OutputSettings &stored) {
    if (!dialog_) return;
    dialog_->show_settings(stored);
    // The rows of the loaded profile, its note and the enabling follow the
    // profile now shown; the handler also renormalises the queue's names.
    on_profile_changed();
}

QString ExportRoadController::output_folder_text() const {
    return dialog_ ? dialog_->output_dir_edit->text() : QString();
}

// ---- The output folder, the whole-timeline job and the start buttons --------------------------------

QString ExportRoadController::resolve_output_dir() {
    // The typed folder comes first, then the remembered one, and the default folder if the chosen
    // one cannot be used. An empty result means that none worked and the user has been told.
    QString folder = dialog_ ? host_->expanded_path(dialog_->output_dir_edit->text()) : QString();
    if (folder.isEmpty()) folder = host_->remembered_output_directory();
    QString first_error;
    // The second test confirms that the path really is a folder, and QFileInfo asks this of the
    // path as it is after mkpath.
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
        // The text is taken before the fallback is tried, because those calls can change the last
        // system error. The message then explains why the first folder failed.
        first_error = QFileInfo(folder).exists() ? velmora::tr(QStringLiteral("保存先がフォルダではありません。")) : qt_error_string();
        const QString fallback = host_->default_output_directory();
        // If the failed folder already was the default, a second attempt would bring nothing new.
        if (folder == fallback || !QDir().mkpath(fallback) || !QFileInfo(fallback).isDir()) {
            message(QMessageBox::Critical, QStringLiteral("保存先エラー"), first_error, QMessageBox::Ok);
            return {};
        }
        folder = fallback;
    }
    // Shows the folder really used, which can be the expanded path or the fallback and not what
    // was typed.
    if (dialog_) dialog_->output_dir_edit->setText(folder);
    host_->remember_output_directory(folder);
    return folder;
}

std::optional<ExportQueueItem> ExportRoadController::build_full_timeline_item() {
    if (!services_.has_sequence() || !host_->has_clips()) return std::nullopt;
    // The content end and the duration read below must both describe the present clips.
    host_->recalculate_duration();
    const std::int64_t content_end = effective_content_end_ms();
    if (content_end <= 0) {
        message(QMessageBox::Warning, QStringLiteral("書き出しエラー"), QStringLiteral("書き出し可能な有効クリップがありません。"),
                QMessageBox::Ok);
        return std::nullopt;
    }
    // Trimming also applies when there is no dialog. With content ending at 9000 and a duration of
    // 10000, the job ends at 9000 when trimmed and at 10000 when not.
    const bool trim = !dialog_ || dialog_->trim_trailing_blank_checkbox->isChecked();
    const std::int64_t end = trim ? content_end : host_->duration_ms();
    QString name = dialog_ ? dialog_->output_name_edit->text().trimmed() : QString();
    if (name.isEmpty())
        name = host_->sequence_name_stem() + QStringLiteral("_edited") + export_profile(current_plan_profile().key).extension;
    // The job gets a new id and is returned without being added to the host's queue. The lower
    // bound of 1 keeps its end after its start at 0.
    return ExportQueueItem{new_queue_id(), 0, std::max<std::int64_t>(1, end), normalized_queue_filename(name, 1),
                           EXPORT_STATUS_WAITING};
}

std::optional<ExportQueueItem> ExportRoadController::build_marked_range_item() {
    if (!services_.has_sequence() || !host_->has_clips()) return std::nullopt;
    const MarkedRange range = marked_range(in_ms_, out_ms_, host_->fps_num(), host_->fps_den());
    // Missing marks are reported before the recalculation, since no duration could make up for
    // them.
    if (range.refusal == MarkRefusal::MissingMarks) {
        message(QMessageBox::Information, QStringLiteral("選択範囲が未指定です"),
                QStringLiteral("開始点 I と終了点 O を設定してから、選択範囲をキューに追加してください。"), QMessageBox::Ok);
        return std::nullopt;
    }
    host_->recalculate_duration();
    // An end beyond the timeline is cut to the duration: 8000 to 12000 with a duration of 10000
    // gives a job from 8000 to 10000.
    const std::int64_t end = std::min(range.end_ms, host_->duration_ms());
    // The second test catches a range that was valid by its marks but has nothing left after the
    // cut, such as a start of 8000 with a duration of 7000.
    if (range.refusal == MarkRefusal::OutNotAfterIn || end <= range.start_ms) {
        message(QMessageBox::Warning, QStringLiteral("選択範囲エラー"),
                QStringLiteral("終了点 O は開始点 I より後に指定してください。"), QMessageBox::Ok);
        return std::nullopt;
    }
    QString name = dialog_ ? dialog_->output_name_edit->text().trimmed() : QString();
    if (name.isEmpty())
        name = host_->sequence_name_stem() + QStringLiteral("_edited") + export_profile(current_plan_profile().key).extension;
    // The name is built from the cut end, so it agrees with the range that is exported and not
    // with the mark.
    return ExportQueueItem{new_queue_id(), range.start_ms, end, marked_range_filename(name, range.start_ms, end, queue_naming()),
                           EXPORT_STATUS_WAITING};
}

void ExportRoadController::start_range_export_from_settings_dialog() {
    const auto item = build_marked_range_item();
    if (!item) return;
    // Closing comes before the start is scheduled, and the job is captured by value because item
    // is gone when the timer fires. With this as the timer's context, the start is dropped if the
    // controller is destroyed first.
    if (dialog_) dialog_->accept();
    // The marks stay: the same range can be exported again or queued.
    QTimer::singleShot(0, this, [this, job = *item] { runner_->start_batch({job}, EXPORT_LABEL_RANGE); });
}

void ExportRoadController::start_full_export_from_settings_dialog() {
    const auto item = build_full_timeline_item();
    if (!item) return;
    if (dialog_) dialog_->accept();
    // The zero delay returns to the event loop first, so the dialog's exec can end before the
    // batch begins.
    QTimer::singleShot(0, this, [this, job = *item] { runner_->start_batch({job}, EXPORT_LABEL_TIMELINE); });
}

void ExportRoadController::start_queue_export_from_settings_dialog() {
    // Returns before accept, so the dialog stays open behind the message.
    if (host_->export_queue().isEmpty()) {
        message(QMessageBox::Information, QStringLiteral("キューが空です"), QStringLiteral("書き出すキュージョブがありません。"),
                QMessageBox::Ok);
        return;
    }
    if (dialog_) dialog_->accept();
    // No jobs are captured here; start_export reads the queue when the timer fires, so a change
    // made in between is included.
    QTimer::singleShot(0, this, [this] { start_export(); });
}

void ExportRoadController::start_export() {
    // A copy: statuses and clamps change the queue while the batch runs.
    const QList<ExportQueueItem> items = host_->export_queue();
    // Of the three starts this is the one that passes true; the full and range exports run a
    // single job that was not put in the host's queue.
    runner_->start_batch(items, EXPORT_LABEL_QUEUE, true);
}

}  // namespace velmora
