/*
 * Runs a batch of export jobs one after another behind a modal progress dialog, from the first
 * checks to the closing message. start_batch plans the engines and checks the jobs;
 * start_next_item then turns one job into an ffmpeg command or a chunk plan and hands it to a
 * worker thread. Worker signals return through the on_worker slots, and on_worker_finished either
 * queues start_next_item again or ends in finish_batch. These steps share items_, index_, plan_,
 * statistics_ and the current temporary folder, so an item's engine must be activated before its
 * command is built, and its error log written before its folder is cleaned up.
 */
#include "export/export_batch_runner.h"

#include "core/errors.h"
#include "export/export_progress_dialog.h"
#include "i18n/localization.h"
#include "media/media_values.h"
#include "runtime/cache_housekeeping.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <set>
#include <utility>

namespace velmora {

namespace {
const QString LABEL_DEFAULT = QStringLiteral("書き出し");
// Shown while a job renders, and again after a resume or when a worker reports a blank phase.
const QString PROCESSING_TEXT = QStringLiteral("映像と音声を処理しています");
const QString PREPARING_TEXT = QStringLiteral("書き出しを準備しています");
// Milliseconds, so a batch waits up to 15 seconds for the proxy build before it is refused.
constexpr int PREVIEW_PROXY_STOP_WAIT_MS = 15000;
const QString WORKER_CATEGORY = QStringLiteral("export");
}  // namespace

// The hardware decoding switch is read from the environment once, here. Only the exact value "1"
// in NOVUE_DISABLE_HW_DECODE turns it off; an unset variable or "0" leaves it on, and a change
// made later does not reach this runner.
ExportBatchRunner::ExportBatchRunner(ExportBatchHost &host, HostServices &services, QObject *parent)
    : QObject(parent),
      host_(host),
      services_(services),
      hw_decode_enabled_(export_hw_decode_enabled_from_environment()) {}

ExportBatchRunner::~ExportBatchRunner() {
    // A window closing mid-export never destroys a running thread: the
    // worker then deletes itself once its thread has ended.
    if (QThread *worker = worker_.data()) {
        // A finished thread has no further finished signal to wait for, so it is queued for
        // deletion at once; a running one gets the deletion tied to that signal instead.
        if (worker->isFinished()) worker->deleteLater();
        else QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    }
}

QDialog *ExportBatchRunner::dialog() const { return dialog_.data(); }

// Gives null both when no dialog is open and when dialog_ holds another kind of dialog, so callers
// test the result each time before they use it.
ExportDialog *ExportBatchRunner::progress_dialog() const { return qobject_cast<ExportDialog *>(dialog_.data()); }

// ---- A batch ------------------------------------------------------------------------

bool ExportBatchRunner::ready_for_batch() {
    // A worker still held means a job is running, and there is one slot for it. The check comes
    // first so that a refused start leaves the host's edits and timeline untouched.
    if (!host_.has_exportable_sequence() || worker_) return false;
    // The export reads what the user last typed, on a repaired timeline.
    host_.commit_pending_inspector_edits();
    host_.validate_timeline_state();
    host_.recalculate_project_duration();
    return true;
}

// There are two ways into start_planned_batch: straight on when the engine plan succeeds, or later
// through after_check when the host agreed to test the engines again. In the second case
// configure_engine_plan returns false here and this call ends without a message.
void ExportBatchRunner::start_batch(const QList<ExportQueueItem> &items, const QString &label, bool queue_batch) {
    if (!ready_for_batch()) return;
    // A test of the engines that ran out of time is no refusal: the batch
    // starts over once the test was made again, and is refused then only
    // when it still cannot run.
    const QPointer<ExportBatchRunner> self(this);
    // The callback can run much later, so it holds the runner weakly and asks ready_for_batch
    // again: another batch may have started meanwhile, or the sequence may be gone. It passes no
    // retry of its own, which limits the engine test to one repeat per start.
    const auto after_check = [self, items, label, queue_batch] {
        if (self && self->ready_for_batch() && self->configure_engine_plan(items, true))
            self->start_planned_batch(items, label, queue_batch);
    };
    if (!configure_engine_plan(items, true, after_check)) return;
    start_planned_batch(items, label, queue_batch);
}

void ExportBatchRunner::start_planned_batch(const QList<ExportQueueItem> &items, const QString &label, bool queue_batch) {
    // A refused batch must not leave planned engines behind, or engine_plan_holds could take them
    // for the plan of a later check. The active fields are not touched, since no item has been
    // activated yet.
    const auto clear_plan_maps = [this] {
        plan_.engines.clear();
        plan_.encoders.clear();
        plan_.encoder_choices.clear();
        plan_.profiles.clear();
    };
    if (!prepare_batch(items, queue_batch)) {
        clear_plan_maps();
        return;
    }
    // A proxy build holds decoders ffmpeg may need; a batch never starts
    // beside one that would not stop.
    if (!host_.stop_preview_proxy_work(PREVIEW_PROXY_STOP_WAIT_MS)) {
        // prepare_batch has already filled the batch state, so it is undone by hand. finish_batch
        // would not fit here: no dialog is open and no batch start has been logged.
        items_.clear();
        index_ = 0;
        total_ms_ = 0;
        completed_ms_ = 0;
        cancel_requested_ = false;
        pending_result_.reset();
        output_dir_.clear();
        clear_engine_plan();
        services_.append_performance_log(QStringLiteral("export_prepare_blocked reason=preview-proxy-still-running"));
        host_.message(QMessageBox::Warning, QStringLiteral("書き出し準備中"),
                      velmora::tr(QStringLiteral("プレビュープロキシ処理を安全に停止できなかったため、書き出しを開始しませんでした。")) +
                          QStringLiteral("\n\n") + velmora::tr(QStringLiteral("数秒後にもう一度書き出してください。")),
                      QMessageBox::Ok, 0, {});
        return;
    }
    label_ = label.isEmpty() ? LABEL_DEFAULT : label;
    // Placed after the last refusal, so a batch that does not start leaves the preview alone. The
    // matching resume_preview is queued at the end of this method.
    suspend_preview();
    auto *dialog = new ExportDialog(host_.dialog_parent());
    dialog_ = dialog;
    dialog->setWindowTitle(velmora::tr_format(QStringLiteral("{0}を書き出し中"), velmora::tr(label_)));
    dialog->set_message(PREPARING_TEXT);
    dialog->set_output_path(output_dir_.isEmpty() ? QStringLiteral("未設定") : output_dir_);
    // The text starts with a line break, so the time stamp stands alone on its line and the 80
    // equals signs form a separator between batches in the log.
    append_session_log(QStringLiteral("\n") + QString(80, u'=') + QStringLiteral("\nExport batch started: label=") + label_ +
                       QStringLiteral(" items=") + QString::number(items_.size()) + QStringLiteral(" output_dir=") + output_dir_ +
                       QStringLiteral(" engine_policy=per-job-dual-ffmpeg"));
    paused_ = false;
    connect(dialog, &ExportDialog::pause_requested, this, [this] { pause_batch(); });
    connect(dialog, &ExportDialog::resume_requested, this, [this] { resume_batch(); });
    connect(dialog, &ExportDialog::cancel_requested, this, [this] { cancel_batch(); });
    // Queued rather than called, so the first item starts inside the event loop of exec(). Called
    // directly, an item that fails at once would reach finish_batch before the dialog was running.
    QTimer::singleShot(0, this, [this] { start_next_item(); });
    // Blocks until the dialog closes. The whole batch, with its worker signals and timers, runs
    // inside this call.
    dialog->exec();
    // dialog_ is cleared only while it still points at this dialog, so a pointer set to something
    // else in the meantime survives.
    if (dialog_ == dialog) dialog_ = nullptr;
    dialog->deleteLater();
    services_.append_performance_log(QStringLiteral("export-dialog-closed preview-resume-queued"));
    // Queued so that this call returns first and the deferred deletion of the dialog, posted just
    // before, is ahead of the preview's return.
    QTimer::singleShot(0, this, [this] { resume_preview(); });
}

// Passes the gates from cheapest to most final: any items, an output folder, preflight, at least
// one usable job, no source overwritten, consent to replace files. The batch fields are written
// only after the last one, so a refusal leaves them as they were. The list is taken by value
// because prepare_batch_items edits its statuses in place.
bool ExportBatchRunner::prepare_batch(QList<ExportQueueItem> items, bool queue_batch) {
    if (items.isEmpty()) {
        host_.message(QMessageBox::Information, QStringLiteral("書き出し対象がありません"), QStringLiteral("書き出す対象がありません。"),
                      QMessageBox::Ok, 0, {});
        return false;
    }
    const QString folder = host_.resolve_output_dir();
    if (folder.isEmpty()) return false;
    if (!run_preflight(folder, items)) return false;
    const PreparedBatchItems prepared =
        prepare_batch_items(items, host_.project_duration_ms(), host_.queue_naming(), queue_batch, host_.export_queue());
    // Done before the check for an empty result, so that range errors show in the queue even when
    // no job survives. Items that do not come from the queue have no rows to update.
    if (queue_batch) host_.apply_prepared_queue_items(items);
    if (prepared.kept.isEmpty()) {
        host_.message(QMessageBox::Warning, QStringLiteral("書き出しエラー"), QStringLiteral("書き出し可能なジョブがありません。"),
                      QMessageBox::Ok, 0, {});
        return false;
    }
    // Asked before the overwrite question because a source must not be replaced even with the
    // user's consent; there is no button here that goes on.
    const QStringList collisions = source_collision_names(prepared.kept, folder, resolved_source_set(host_.source_paths()));
    if (!collisions.isEmpty()) {
        host_.message(QMessageBox::Critical, QStringLiteral("ファイル名エラー"), source_collision_text(collisions), QMessageBox::Ok, 0,
                      {});
        return false;
    }
    const QStringList existing = existing_output_names(prepared.kept, folder);
    // Anything but Yes declines, closing the question included. One answer covers all existing
    // outputs of the batch.
    if (!existing.isEmpty() && host_.message(QMessageBox::Question, QStringLiteral("上書き確認"), overwrite_question_text(existing),
                                             QMessageBox::Yes | QMessageBox::No, 0, {}) != QMessageBox::Yes) {
        services_.show_status(OVERWRITE_DECLINED_MESSAGE, OVERWRITE_DECLINED_MESSAGE_MS);
        return false;
    }
    // Only the kept jobs run. total_ms_ comes from the same preparation, so the overall percent
    // counts the clamped ranges and not the ones first requested.
    items_ = prepared.kept;
    index_ = 0;
    total_ms_ = prepared.total_ms;
    completed_ms_ = 0;
    cancel_requested_ = false;
    paused_ = false;
    output_dir_ = folder;
    pending_result_.reset();
    return true;
}

// No dialog means no findings, and the batch goes on with a status line shown for 4 seconds.
// Otherwise a blocking finding stops it whatever button is pressed, and a finding that does not
// block needs an explicit Yes.
bool ExportBatchRunner::run_preflight(const QString &folder, const QList<ExportQueueItem> &items) {
    const std::optional<PreflightDialog> dialog = preflight_dialog(collect_preflight_issues(folder, items));
    if (!dialog) {
        services_.show_status(QStringLiteral("書き出し前検査が完了しました。問題はありません。"), 4000);
        return true;
    }
    const int answer = host_.message(dialog->icon, QStringLiteral("書き出し前検査"), dialog->text, dialog->buttons,
                                     dialog->default_button, dialog->details);
    return !dialog->blocking && answer == QMessageBox::Yes;
}

QList<PreflightIssue> ExportBatchRunner::collect_preflight_issues(const QString &folder, const QList<ExportQueueItem> &items) {
    PreflightContext context;
    context.leading = host_.preflight_leading_issues();
    host_.settle_stand_in_sources();
    host_.settle_content_ends();
    if (const auto pending = pending_restore_probe_preflight_issue(host_.pending_restore_probe_names()))
        context.leading.append(*pending);
    // The engine plan the batch will run with; built again without a dialog
    // when it does not cover these jobs under the profile now in force.
    if (!items.isEmpty() && !engine_plan_holds(items) && !configure_engine_plan(items, false))
        context.leading.append(engine_plan_issue(host_.restricted_use_detail(items), host_.engine_audit_error()));
    host_.fill_preflight_context(context);
    context.output_folder = folder;
    context.jobs = items;
    context.naming = host_.queue_naming();
    context.estimate = [this](const QList<ExportQueueItem> &valid_jobs,
                              std::int64_t free_bytes) -> std::optional<PreflightContext::SpaceEstimate> {
        return preflight_space_estimate(valid_jobs, free_bytes);
    };
    // The batch folder, jobs and naming are set after the host filled the context, so they win
    // over any values it put there.
    return collect_export_preflight_issues(context);
}

// Turns the jobs into lengths, a frame size, a rate and bitrates under the profile in force, then
// leaves the arithmetic to the free function of the same name. Gives nothing when no job has a
// positive length.
std::optional<PreflightContext::SpaceEstimate> ExportBatchRunner::preflight_space_estimate(const QList<ExportQueueItem> &jobs,
                                                                                           std::int64_t free_bytes) {
    const ExportSettings settings = host_.export_settings();
    const ExportSequenceFacts facts = host_.sequence_facts();
    SpaceEstimateInput input;
    input.profile = &profile_in_force(plan_.active_profile_key, settings);
    const ExportEncoderChoice choice = encoder_choice_in_force(plan_.active_encoder_choice_key, settings, *input.profile);
    input.encoder_choice_key = choice.key;
    const auto [width, height] =
        export_output_dimensions(settings.resolution, facts.reference, facts.canvas_width, facts.canvas_height);
    input.width = width;
    input.height = height;
    input.fps = export_output_fps(settings.fps, facts.reference, facts.fps_num, facts.fps_den);
    // A target bitrate counts only when the encoder has rate control and the bitrate mode is
    // chosen, with a floor of 500: a setting of 300 is estimated as 500, one of 8000 as 8000. In
    // the other modes 0 is passed on.
    input.video_kbps = choice.rate_control && settings.rate_mode == RATE_MODE_BITRATE
                           ? std::max<std::int64_t>(500, settings.bitrate_kbps)
                           : 0;
    input.audio_kbps = audio_kbps_of(settings.audio_bitrate);
    // Jobs that will render in chunks need room for the chunks and the
    // joined file at once, and MP4 ones for their audio sidecars.
    const SegmentCompositorRequest request = segment_compositor_request();
    // One planning context serves all jobs of the estimate, since the compositor request is the
    // same for them and only the range differs.
    const ExportPlanningContext planning(request);
    QString encoder;
    try {
        encoder = selected_encoder({*input.profile, choice, request.encoder_override, request.available_encoders,
                                    request.settings.export_speed})
                      .encoder;
    } catch (const Error &) {
        // No usable encoder is preflight's own finding; length rules still apply.
    }
    std::vector<std::int64_t> chunked_durations;
    for (const ExportQueueItem &job : jobs) {
        // Empty and reversed ranges are skipped. A job from 10000 to 70000 ms enters as 60000 ms;
        // if it will be chunked, the same length also counts towards the audio sidecars below.
        if (job.end_ms <= job.start_ms) continue;
        const bool chunked = export_chunk_decision(planning, job, encoder, *input.profile).chunked;
        input.jobs.append({job.end_ms - job.start_ms, chunked});
        if (chunked) chunked_durations.push_back(job.end_ms - job.start_ms);
    }
    if (input.jobs.isEmpty()) return std::nullopt;
    input.sidecar_bytes = double(estimated_mp4_audio_sidecar_bytes(*input.profile, chunked_durations));
    // The qualified name is needed: inside the class the plain name would find this method instead
    // of the free function.
    return velmora::preflight_space_estimate(input, free_bytes);
}

// One step of the batch: it ends the batch, fails the current item, or leaves a worker running and
// returns. index_ does not move here; on_worker_finished advances it after a success and queues
// the next step. A failure in any step ends the whole batch, and the later jobs are not tried.
void ExportBatchRunner::start_next_item() {
    // Shutdown is treated as a cancel, so no new worker starts while the program closes.
    if (services_.shutdown_in_progress()) cancel_requested_ = true;
    if (cancel_requested_) {
        finish_batch(false, EXPORT_CANCELLED_MESSAGE);
        return;
    }
    if (index_ >= items_.size()) {
        finish_batch(true, velmora::tr_format(QStringLiteral("{0}が完了しました。"), velmora::tr(label_)));
        return;
    }
    // A copy, because finish_batch clears items_ and planning runs the event loop through
    // keep_responsive; a reference into the list could go stale.
    const ExportQueueItem item = items_[index_];
    const QString output = QDir(output_dir_).filePath(item.filename);
    try {
        // Checks just the sources this job's range needs, right before its turn, since files may
        // have vanished while earlier jobs were rendering.
        host_.assert_sources_ready(MsInterval{item.start_ms, item.end_ms});
    } catch (const Error &e) {
        set_item_status(item.queue_id, EXPORT_STATUS_SOURCE_ERROR);
        append_session_log(QStringLiteral("Export item blocked by source preflight: output=") + item.filename +
                           QStringLiteral(" detail=") + e.message());
        finish_batch(false, e.message());
        return;
    }
    try {
        // Sets the active engine, encoder and profile that the command, the expectations and the
        // logs read from here on. It throws when the plan has no complete entry for this item.
        activate_engine_for_item(item);
    } catch (const Error &e) {
        set_item_status(item.queue_id, EXPORT_STATUS_ENGINE_ERROR);
        finish_batch(false, e.message());
        return;
    }
    set_item_status(item.queue_id, EXPORT_STATUS_PREPARING);
    if (ExportDialog *dialog = progress_dialog()) {
        // Planning has no percent to show; the bar becomes definite again with the first progress
        // report of the worker.
        dialog->set_indeterminate(true);
        dialog->set_message(PREPARING_TEXT);
        dialog->set_output_path(output);
    }
    // Kept for on_worker_finished, which needs the path for the error log after this method has
    // long returned.
    current_output_ = output;
    // Drops any older result. Otherwise a worker that ends without reporting could be judged by
    // the outcome of the job before it.
    pending_result_.reset();
    // Either route returns nothing when a worker was started and an error text when not. A starter
    // that was set replaces the planning and the worker start together.
    const std::optional<QString> planning_error =
        worker_starter_ ? worker_starter_(item, output) : start_worker_for_item(item, output);
    if (planning_error) {
        // A cancel during planning surfaces as an exception from keep_responsive and so arrives
        // here as an error text. The flag, not the text, decides whether it is shown as a cancel
        // or as a settings error.
        if (cancel_requested_) {
            set_item_status(item.queue_id, EXPORT_STATUS_CANCELLED);
            finish_batch(false, EXPORT_CANCELLED_MESSAGE);
        } else {
            set_item_status(item.queue_id, EXPORT_STATUS_SETTINGS_ERROR);
            finish_batch(false, *planning_error);
        }
        return;
    }
    set_item_status(item.queue_id, export_exporting_status(0));
    if (ExportDialog *dialog = progress_dialog()) dialog->set_message(PROCESSING_TEXT);
}

// The phase text goes to the dialog as it is, a blank one replaced by the general message. A text
// containing "検証" also moves the item to its validating status, so rewording that phase in the
// worker would silently lose the status.
void ExportBatchRunner::on_worker_phase(const QString &queue_id, const QString &phase) {
    const QString text = phase.trimmed().isEmpty() ? PROCESSING_TEXT : phase;
    if (ExportDialog *dialog = progress_dialog()) dialog->set_message(text);
    if (text.contains(QStringLiteral("検証"))) set_item_status(queue_id, EXPORT_STATUS_VALIDATING, false);
}

void ExportBatchRunner::on_worker_progress(const QString &queue_id, int percent) {
    // A late report of a job that is no longer in the batch changes nothing.
    ExportDialog *dialog = progress_dialog();
    // Looked up by id and not through index_, because a queued report can arrive after the batch
    // has moved on or been cleared.
    const auto item = std::find_if(items_.cbegin(), items_.cend(),
                                   [&](const ExportQueueItem &entry) { return entry.queue_id == queue_id; });
    if (!dialog || item == items_.cend()) return;
    const int clamped = std::clamp(percent, 0, 100);
    if (const auto status = status_for_progress(clamped)) set_item_status(queue_id, *status, false);
    // With a total of 40000 ms, 10000 ms completed and a 20000 ms job at 30 percent, the bar shows
    // (10000 + 6000) / 40000, which is 40 percent.
    dialog->set_progress(batch_overall_percent(completed_ms_, item->duration_ms(), clamped, total_ms_));
}

// Only stores the result. The thread is still ending at this point, so the item is judged in
// on_worker_finished, where the worker can be released and the next one created.
void ExportBatchRunner::on_worker_completed(bool success, const QString &message) {
    pending_result_ = WorkerResult{success, message};
}

// The one place where a started job ends. It releases the worker first, then judges the item from
// the stored result and the cancel flag, and last either goes on to the next item or finishes the
// batch.
void ExportBatchRunner::on_worker_finished(QThread *finished) {
    if (!finished) finished = worker_;
    if (finished) host_.record_worker_finished(finished, QStringLiteral("finished"));
    // Must be empty before the next item starts: create_worker and create_chunked_worker return
    // null while a worker is held, and ready_for_batch would refuse a new batch.
    if (worker_ == finished) worker_ = nullptr;
    if (finished) finished->deleteLater();
    paused_ = false;
    if (ExportDialog *dialog = progress_dialog()) dialog->set_paused(false);
    // Taken out and emptied in one step, so a result is used for one item only. A thread that
    // ended without reporting leaves it empty, which classify_item_end and effective_worker_result
    // turn into a failure with its own message.
    const std::optional<WorkerResult> pending = std::exchange(pending_result_, std::nullopt);
    const WorkerResult result = effective_worker_result(pending);
    // A worker can end after finish_batch has emptied the list; it was released above and there is
    // no item left to judge.
    if (index_ >= items_.size()) return;
    const ExportQueueItem item = items_[index_];
    switch (classify_item_end(cancel_requested_, pending)) {
    case ItemEnd::Cancelled:
    case ItemEnd::CancelledWithoutRequest:
        set_item_status(item.queue_id, EXPORT_STATUS_CANCELLED);
        append_session_log(QStringLiteral("Export item cancelled: output=") + item.filename);
        cleanup_current_artifacts();
        finish_batch(false, EXPORT_CANCELLED_MESSAGE);
        return;
    case ItemEnd::Failed:
        set_item_status(item.queue_id, EXPORT_STATUS_FAILED);
        // The performance log gets the first 300 characters of the message, while the session log
        // and the error log get all of it.
        services_.append_performance_log(QStringLiteral("export_queue_failed output=") + item.filename + QStringLiteral(" message=") +
                                     result.message.left(300));
        append_session_log(QStringLiteral("Export item failed: output=") + item.filename + QStringLiteral(" detail=") +
                           result.message);
        // Must come before the clean-up, which clears the script path and the temporary folder the
        // log copies from, and before finish_batch, which clears the engine plan and the output
        // path.
        write_error_log(current_output_, result.message);
        cleanup_current_artifacts();
        // The short text names the file, and the worker's message travels as the details, where
        // the error view shows it.
        finish_batch(false, item.filename + velmora::tr(QStringLiteral(" の書き出しに失敗しました。")), result.message);
        return;
    case ItemEnd::Succeeded:
        break;
    }
    set_item_status(item.queue_id, EXPORT_STATUS_DONE);
    // Adds the length of the job's range, the same measure total_ms_ is built from. After the
    // first of two 30000 ms jobs the bar therefore stands at 50 percent and the second one
    // continues from there.
    completed_ms_ += item.duration_ms();
    services_.append_performance_log(QStringLiteral("export_queue_success output=") + item.filename);
    append_session_log(QStringLiteral("Export item completed: output=") + item.filename);
    cleanup_current_artifacts();
    ++index_;
    // Queued so that this slot returns before the next item's planning starts, which can take a
    // while and runs events of its own.
    QTimer::singleShot(0, this, [this] { start_next_item(); });
}

// paused_ is set only once the worker confirms, so the flag, the dialog and the process agree.
// pause_worker looks the worker up again after the question, and one that is gone by then gives
// false and the warning.
void ExportBatchRunner::pause_batch() {
    if (!worker_ || paused_) return;
    if (host_.message(QMessageBox::Question, QStringLiteral("書き出しを一時停止"), QStringLiteral("現在の書き出しを一時停止しますか？"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}) != QMessageBox::Yes)
        return;
    if (!pause_worker()) {
        host_.message(QMessageBox::Warning, QStringLiteral("一時停止できません"), QStringLiteral("FFmpeg処理を一時停止できませんでした。"),
                      QMessageBox::Ok, 0, {});
        return;
    }
    paused_ = true;
    if (ExportDialog *dialog = progress_dialog()) {
        dialog->set_paused(true);
        dialog->set_message(QStringLiteral("書き出しを一時停止しています"));
    }
    services_.append_performance_log(QStringLiteral("export_pause"));
}

// When the worker cannot resume, paused_ stays set and the dialog keeps its paused state, so the
// user can try again.
void ExportBatchRunner::resume_batch() {
    if (!worker_ || !paused_) return;
    if (!resume_worker()) return;
    paused_ = false;
    if (ExportDialog *dialog = progress_dialog()) {
        dialog->set_paused(false);
        dialog->set_message(PROCESSING_TEXT);
    }
    services_.append_performance_log(QStringLiteral("export_resume"));
}

// Asks first, then only requests the cancel. The batch itself ends later: through
// on_worker_finished when a worker runs, through keep_responsive while a command is being planned,
// or at the next start_next_item between two jobs.
void ExportBatchRunner::cancel_batch() {
    if (host_.message(QMessageBox::Question, QStringLiteral("書き出しをキャンセル"),
                      velmora::tr(QStringLiteral("現在の書き出しをキャンセルしますか？")) + QStringLiteral("\n\n") +
                          velmora::tr(QStringLiteral("作成途中のファイルは削除されます。")),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No, {}) != QMessageBox::Yes)
        return;
    // Set before the worker is told, so that whatever result it then reports is judged with the
    // request already known.
    cancel_requested_ = true;
    if (ExportDialog *dialog = progress_dialog()) {
        dialog->set_message(QStringLiteral("キャンセルしています"));
        // Blocks further pause and cancel clicks while the worker winds down.
        dialog->set_actions_enabled(false);
    }
    if (worker_) {
        // A paused worker is set running again first, so that the cancel reaches one that can act
        // on it.
        if (paused_) resume_worker();
        paused_ = false;
        cancel_worker();
    }
}

// Keeps two records in step: the batch's own copy, from which finish_batch collects the completed
// files, and the host's queue that the user sees. Frequent progress and phase reports pass false
// for refresh.
void ExportBatchRunner::set_item_status(const QString &queue_id, const QString &status, bool refresh) {
    for (ExportQueueItem &item : items_)
        if (item.queue_id == queue_id) {
            item.status = status;
            break;
        }
    host_.set_queue_item_status(queue_id, status, refresh);
}

// The common end of a batch, for success, cancel and failure alike. It collects what it needs from
// items_, settles the progress dialog, clears the batch state, and only then shows a closing
// message, because that message runs an event loop in which the runner should already be idle.
void ExportBatchRunner::finish_batch(bool success, const QString &message, const QString &details) {
    // Failures before a worker ran arrive here with the folder still set. After on_worker_finished
    // has cleaned up, the path is empty and the call does nothing.
    cleanup_current_artifacts();
    QStringList completed_paths;
    // Collected before items_ is cleared, and from the recorded statuses, so files finished before
    // a later job failed still count in the log.
    for (const ExportQueueItem &item : items_)
        if (item.status == EXPORT_STATUS_DONE) completed_paths.append(QDir(output_dir_).filePath(item.filename));
    const int total = int(items_.size());
    const bool cancelled = cancel_requested_;
    // The message is filled in last on purpose: a "%1" inside it, for instance from a file name,
    // can then no longer be replaced by a later arg().
    append_session_log(QStringLiteral("Export batch finished: success=%1 cancelled=%2 completed=%3/%4 message=%5")
                           .arg(success ? 1 : 0)
                           .arg(cancelled ? 1 : 0)
                           .arg(completed_paths.size())
                           .arg(total)
                           .arg(message));
    ExportDialog *dialog = progress_dialog();
    if (dialog) {
        if (success && !cancelled) {
            dialog->set_progress(100);
            dialog->mark_completed(QStringLiteral("完了しました"));
            dialog->accept();
        } else if (cancelled) {
            dialog->mark_completed(QStringLiteral("キャンセルしました"));
            dialog->accept();
        } else {
            // Without separate details the message serves as both. Unlike the two other ends,
            // accept() is not called here, so the error can be read before the dialog is closed.
            dialog->show_error(message, details.isEmpty() ? message : details, export_log_path_);
        }
    }
    // label_ and output_dir_ are kept, since the closing messages below still read them.
    // cancel_requested_ is reset by prepare_batch when the next batch is set up.
    items_.clear();
    index_ = 0;
    pending_result_.reset();
    paused_ = false;
    current_output_.clear();
    clear_engine_plan();
    // Success is announced only when the completed files match the number of jobs. A failure gets
    // a message box only if there was no progress dialog to show it in.
    if (success && !cancelled && total > 0 && completed_paths.size() == total) {
        show_success_dialog(int(completed_paths.size()), total, completed_paths);
    } else if (!success && !cancelled && !dialog) {
        host_.message(QMessageBox::Critical, velmora::tr_format(QStringLiteral("{0}エラー"), velmora::tr(label_)), velmora::tr(message),
                      QMessageBox::Ok, 0, {});
    }
}

// The answer is a button code: Open opens the first completed file, Ignore opens the output
// folder, and anything else just closes. A file or folder that cannot be opened gives a warning
// but does not make the export a failure.
void ExportBatchRunner::show_success_dialog(int completed, int total, const QStringList &paths) {
    const QString title = velmora::tr_format(QStringLiteral("{0}完了"), velmora::tr(label_));
    const QString text = velmora::tr_format(QStringLiteral("{0}/{1}件を書き出しました。\n\n{2}"), completed, total,
                                            output_dir_.isEmpty() ? velmora::tr(QStringLiteral("保存先不明")) : output_dir_);
    const int answer = host_.success_dialog_answer(title, text, completed);
    if (answer == QMessageBox::Open) {
        // Resolved again now, because the file may have been moved or replaced while the question
        // was open. An empty result skips the desktop call.
        const QString file = resolved_export_output_file(output_dir_, paths.value(0));
        if (file.isEmpty() || !host_.open_with_desktop(QUrl::fromLocalFile(file)))
            host_.message(QMessageBox::Warning, QStringLiteral("書き出し完了"),
                          QStringLiteral("書き出しは完了しましたが、完成ファイルを開けませんでした。"), QMessageBox::Ok, 0, {});
    } else if (answer == QMessageBox::Ignore) {
        const QString resolved = resolved_export_output_directory(output_dir_);
        if (resolved.isEmpty() || !host_.open_with_desktop(QUrl::fromLocalFile(resolved)))
            host_.message(QMessageBox::Warning, QStringLiteral("書き出し完了"),
                          QStringLiteral("書き出しは完了しましたが、保存先を開けませんでした。"), QMessageBox::Ok, 0, {});
    }
}

// The flag pairs this call with resume_preview, which does nothing unless a suspension is
// outstanding.
void ExportBatchRunner::suspend_preview() {
    preview_suspended_ = true;
    host_.suspend_preview_for_export();
    services_.append_performance_log(QStringLiteral("export-preview-suspended"));
}

void ExportBatchRunner::resume_preview() {
    // At shutdown the preview stays suspended, as there is no use in starting it again for a
    // closing program.
    if (services_.shutdown_in_progress() || !preview_suspended_) return;
    services_.append_performance_log(QStringLiteral("export-preview-resume-start"));
    // Cleared before the host is called, so a second call arriving during the resume finds nothing
    // left to do.
    preview_suspended_ = false;
    host_.resume_preview_after_export();
    services_.append_performance_log(QStringLiteral("export-preview-resume-complete"));
}

// ---- The engine plan --------------------------------------------------------------------

bool ExportBatchRunner::configure_engine_plan(const QList<ExportQueueItem> &items, bool show_error,
                                              std::function<void()> retry) {
    // Emptied before planning, so a failed plan leaves no entries of an earlier one for
    // activate_engine_for_item to pick up.
    plan_.engines.clear();
    plan_.encoders.clear();
    plan_.encoder_choices.clear();
    plan_.profiles.clear();
    std::vector<engines::PlanItem> plan_items;
    for (const ExportQueueItem &item : items) plan_items.push_back({item.queue_id, item.start_ms, item.end_ms, item.filename});
    const engines::PlanOutcome outcome = host_.plan_export_engines(plan_items);
    if (!outcome.ok) {
        // True here means the host took over the callback and will run it after a new engine test.
        // No error is shown then, since the batch is postponed and not refused.
        if (retry && host_.recheck_engines_then(std::move(retry))) return false;
        if (show_error && outcome.message) host_.show_engine_message(int(QMessageBox::Critical), *outcome.message);
        return false;
    }
    // The four maps are filled together under one queue id; activate_engine_for_item treats an
    // entry missing from any of them as a lost plan. The active fields stay as they are until an
    // item's turn comes.
    for (const auto &[queue_id, planned] : outcome.plan) {
        plan_.engines[queue_id] = planned.selection;
        plan_.encoders[queue_id] = planned.encoder;
        plan_.encoder_choices[queue_id] = planned.choice_key;
        plan_.profiles[queue_id] = planned.profile_key;
    }
    return true;
}

// All four values are looked up before one is assigned, so a throw leaves the previous active plan
// whole and never a mix of two items.
void ExportBatchRunner::activate_engine_for_item(const ExportQueueItem &item) {
    const auto value = [&](const std::map<QString, QString> &map) {
        const auto found = map.find(item.queue_id);
        return found == map.end() ? QString() : found->second;
    };
    const auto selection = plan_.engines.find(item.queue_id);
    const QString encoder = value(plan_.encoders);
    const QString choice = value(plan_.encoder_choices);
    const QString profile = value(plan_.profiles);
    if (selection == plan_.engines.end() || encoder.isEmpty() || choice.isEmpty() || profile.isEmpty())
        throw RuntimeError(velmora::tr(engines::PLAN_LOST_TEXT));
    plan_.active_selection = selection->second;
    plan_.active_encoder_override = encoder;
    plan_.active_encoder_choice_key = choice;
    plan_.active_profile_key = profile;
}

// Unlike the clearing of the maps alone, this also drops the active selection, after which the
// host's standard ffmpeg and ffprobe are used.
void ExportBatchRunner::clear_engine_plan() { plan_ = ExportEnginePlan{}; }

// Sets the keys without a selection, so the binaries still follow whatever selection is active, or
// the host's standard ones.
void ExportBatchRunner::set_active_plan(const QString &profile_key, const QString &choice_key, const QString &encoder_override) {
    plan_.active_profile_key = profile_key;
    plan_.active_encoder_choice_key = choice_key;
    plan_.active_encoder_override = encoder_override;
}

// The plan holds when each job has an engine and was planned under the profile now chosen.
// Changing the profile after planning therefore makes it stale, even with the same jobs.
bool ExportBatchRunner::engine_plan_holds(const QList<ExportQueueItem> &items) const {
    const QString profile = host_.current_profile_key();
    for (const ExportQueueItem &item : items) {
        if (!plan_.engines.count(item.queue_id)) return false;
        const auto planned = plan_.profiles.find(item.queue_id);
        if (planned == plan_.profiles.end() || planned->second != profile) return false;
    }
    return true;
}

// Follows the active selection and falls back to the host's standard path only when there is none.
// A selection whose binary is missing is an error, not a reason to switch engines quietly.
QString ExportBatchRunner::active_ffmpeg_path() const {
    if (plan_.active_selection) return engines::active_export_binary(*plan_.active_selection, QStringLiteral("ffmpeg"));
    return host_.standard_ffmpeg_path();
}

QString ExportBatchRunner::active_ffprobe_path() const {
    if (plan_.active_selection) return engines::active_export_binary(*plan_.active_selection, QStringLiteral("ffprobe"));
    return host_.standard_ffprobe_path();
}

// For log lines, where an exception would hide the problem being logged. A missing binary becomes
// a text in angle brackets that names the engine kind, the planned path or "unset", and the error;
// it must not be run as a path.
QString ExportBatchRunner::diagnostic_ffmpeg_path() const {
    try {
        return active_ffmpeg_path();
    } catch (const Error &e) {
        const engines::EngineSelection *selection = plan_.active_selection ? &*plan_.active_selection : nullptr;
        const QString planned = selection && !selection->ffmpeg_path().isEmpty() ? selection->ffmpeg_path() : QStringLiteral("unset");
        return QStringLiteral("<missing planned ") + engines::selection_kind_label(selection) + QStringLiteral(" binary: ") + planned +
               QStringLiteral("; ") + e.message() + QLatin1Char('>');
    }
}

// ---- The job's command and worker ----------------------------------------------------------

SegmentCompositorRequest ExportBatchRunner::segment_compositor_request() const {
    // Resolved before the host builds its request, so a missing binary throws before that work is
    // done.
    const QString ffmpeg = active_ffmpeg_path();
    SegmentCompositorRequest request = host_.segment_compositor_request();
    // The host's request describes the current settings; these four fields replace its engine part
    // with what was planned for the running item, so a settings change during the batch does not
    // switch its encoder.
    request.ffmpeg_path = ffmpeg;
    request.active_profile_key = plan_.active_profile_key;
    request.active_choice_key = plan_.active_encoder_choice_key;
    request.encoder_override = plan_.active_encoder_override;
    // The project as it was when planning began. Opening another one changes the number, and
    // keep_responsive compares the two on each call.
    const std::int64_t generation = host_.project_generation();
    const QPointer<const ExportBatchRunner> self(this);
    // Text preparation yields to the event loop in 5 ms slices; a cancel, the
    // shutdown or another project opened meanwhile ends the build.
    request.keep_responsive = [self, generation] {
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers, 5);
        // The runner may have been deleted while events ran, hence the check of self before its
        // fields. Throwing is what unwinds the builder; start_worker_for_item catches it and
        // returns the text.
        if (!self || self->cancel_requested_ || self->services_.shutdown_in_progress()) throw RuntimeError(EXPORT_CANCELLED_TEXT);
        if (self->host_.project_generation() != generation) throw RuntimeError(velmora::tr(EXPORT_PROJECT_CHANGED_MESSAGE));
    };
    request.performance_log = [self](const QString &event) {
        if (self) self->services_.append_performance_log(event);
    };
    return request;
}

// Wraps the free builder of the same name: it adds the active plan through
// segment_compositor_request and copies the counts into statistics_. Returns the argument list and
// the encoder the builder really chose, which build_single_export_attempts compares with the one
// it asked for.
std::pair<QStringList, QString> ExportBatchRunner::build_export_command(const QString &output_path,
                                                                        const std::vector<MsInterval> &ranges,
                                                                        const SegmentCompositorOptions &options) {
    SegmentCompositorStatistics statistics;
    const auto store_counts = [&] {
        // The counts known before a refusal still describe this build.
        statistics_.collapsed_boundaries = statistics.collapsed_boundaries;
        statistics_.common_filter_estimated_bytes = statistics.memory.guarded_bytes;
        statistics_.lutyuv_nodes = statistics.memory.color_nodes;
        statistics_.gblur_nodes = statistics.memory.blur_nodes;
    };
    try {
        const SegmentCompositorResult result =
            velmora::build_export_command(segment_compositor_request(), output_path, ranges, options, &statistics);
        // On success the graph size, inputs, transitions, command and expected length are stored
        // as well; start_worker_for_item relies on the input count and the expected length right
        // afterwards.
        store_counts();
        statistics_.filter_graph_bytes = statistics.filter_graph_bytes;
        statistics_.composition_segments = statistics.composition_segments;
        statistics_.input_count = statistics.input_count;
        statistics_.transition_count = statistics.transition_count;
        statistics_.transition_durations_ms =
            QList<std::int64_t>(statistics.transition_durations_ms.begin(), statistics.transition_durations_ms.end());
        statistics_.command = result.arguments;
        statistics_.expected_duration_ms = result.expected_duration_ms;
        return {result.arguments, result.video_encoder};
    } catch (...) {
        // After a refusal only the collapsed boundaries and the memory estimate are updated, and
        // the exception goes on unchanged.
        store_counts();
        throw;
    }
}

// Uses the same profile and encoder choice lookups as the command, so the finished file is checked
// against what was really asked for.
OutputExpectations ExportBatchRunner::output_expectations() const {
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    return export_output_expectations(profile, encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile),
                                      settings, host_.sequence_facts());
}

QString ExportBatchRunner::single_export_fallback_encoder(const QString &primary_encoder) const {
    // The engine that renders this job decides which encoders passed their
    // real test; without an active engine there is nothing to fall back to.
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    std::optional<ActiveEngine> engine;
    // Both the selection and its audit must be present. Otherwise the engine stays empty and the
    // free function decides without a list of encoders.
    if (plan_.active_selection && plan_.active_selection->engine) {
        const engines::EngineAudit &audit = *plan_.active_selection->engine;
        ActiveEngine active;
        active.is_gpl = plan_.active_selection->kind == engines::EngineKind::GPL;
        for (const auto &[name, test] : audit.encoder_tests)
            if (audit.encoder_available(name)) active.available_encoders.insert(name);
        engine = active;
    }
    return velmora::single_export_fallback_encoder(
        primary_encoder, profile, encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile), engine);
}

// Builds the primary command and, where one applies, a fallback. A fallback encoder always comes
// with software decoding; without one, a primary that decodes in hardware gets the same encoder
// with software decoding. A primary already decoding in software with no other encoder gets no
// fallback, and the empty list says so to the callers.
ExportAttemptPair ExportBatchRunner::build_single_export_attempts(const QString &output_path,
                                                                  const std::vector<MsInterval> &ranges,
                                                                  const QString &filter_script_path, bool requested_hw_decode,
                                                                  const QString &selected_encoder,
                                                                  std::int64_t estimated_inputs, bool qsv_stable_mode) {
    const auto n = [](qint64 value) { return QString::number(value); };
    HardwareDecodeDecision decode = export_hardware_decode_policy(
        requested_hw_decode, selected_encoder, export_uses_deinterlace(host_.segment_compositor_request()), estimated_inputs);
    SegmentCompositorOptions options;
    options.hardware_decode = decode.use;
    options.filter_script_path = filter_script_path;
    options.qsv_stable_mode = qsv_stable_mode;
    // The real input count is known only after this build, which leaves it in statistics_; the
    // decode decision above rests on the estimate alone.
    std::pair<QStringList, QString> built = build_export_command(output_path, ranges, options);
    if (decode.use && statistics_.input_count > EXPORT_HW_DECODE_INPUT_THRESHOLD) {
        // The estimate missed inputs: that many hardware decoders at once
        // would exhaust the device, so this run decodes in software.
        const QString counts = QStringLiteral("estimated_inputs=") + n(estimated_inputs) + QStringLiteral(" actual_inputs=") +
                               n(statistics_.input_count) + QStringLiteral(" threshold=") + n(EXPORT_HW_DECODE_INPUT_THRESHOLD);
        append_session_log(QStringLiteral("Single export hardware decode disabled after command build: ") + counts);
        services_.append_performance_log(QStringLiteral("export-single-decode-rebuild ") + counts +
                                     QStringLiteral(" reason=actual-input-fanout"));
        decode = {false, QStringLiteral("actual-input-fanout")};
        options.hardware_decode = false;
        built = build_export_command(output_path, ranges, options);
    }
    append_session_log(QStringLiteral("Single export decode plan: estimated_inputs=") + n(estimated_inputs) +
                       QStringLiteral(" actual_inputs=") + n(statistics_.input_count) + QStringLiteral(" decode=") +
                       (decode.use ? QStringLiteral("hardware") : QStringLiteral("software")) +
                       QStringLiteral(" decode_reason=") + decode.reason + QStringLiteral(" threshold=") +
                       n(EXPORT_HW_DECODE_INPUT_THRESHOLD));
    ExportAttemptPair pair;
    pair.primary = built.first;
    pair.encoder = built.second;
    pair.hardware_decode = decode.use;
    pair.decode_reason = decode.reason;
    pair.primary_label = pair.encoder + (decode.use ? QStringLiteral(" / hardware decode") : QStringLiteral(" / software decode"));
    // The job's command and counts stay the primary's; the fallback only
    // rewrites the same filter script (decoding never changes the graph).
    const ExportCommandStatistics primary_statistics = statistics_;
    const QString fallback_encoder = single_export_fallback_encoder(pair.encoder);
    SegmentCompositorOptions software = options;
    software.hardware_decode = false;
    if (!fallback_encoder.isEmpty()) {
        // The stable mode was chosen for the primary encoder and is not carried over to another
        // one.
        software.qsv_stable_mode = false;
        // build_export_command takes its encoder from the active plan, so the override is swapped
        // for this one build. It is put back on success and on a throw alike, or the rest of the
        // job would work with the fallback encoder.
        const QString planned = std::exchange(plan_.active_encoder_override, fallback_encoder);
        try {
            built = build_export_command(output_path, ranges, software);
        } catch (...) {
            plan_.active_encoder_override = planned;
            statistics_ = primary_statistics;
            throw;
        }
        plan_.active_encoder_override = planned;
        statistics_ = primary_statistics;
        // The builder may settle on an encoder by its own rules. A different one would make the
        // fallback label wrong, so the item is refused instead.
        if (built.second != fallback_encoder)
            throw RuntimeError(velmora::tr(QStringLiteral("自動フォールバックのエンコーダー固定に失敗しました。")));
        pair.fallback = built.first;
        pair.fallback_label = fallback_encoder + QStringLiteral(" / software decode fallback");
    } else if (pair.hardware_decode) {
        // The graph and encoder stay the same and only the decoding changes, so the active plan
        // needs no swap here; just the statistics are restored.
        try {
            built = build_export_command(output_path, ranges, software);
        } catch (...) {
            statistics_ = primary_statistics;
            throw;
        }
        statistics_ = primary_statistics;
        pair.fallback = built.first;
        pair.fallback_label = pair.encoder + QStringLiteral(" / software decode fallback");
    }
    return pair;
}

// Returns nothing once a worker runs, or the error text that start_next_item puts on the item. All
// planning sits in one try block, so whatever step refuses, the temporary folder is given up in
// one place.
std::optional<QString> ExportBatchRunner::start_worker_for_item(const ExportQueueItem &item, const QString &output_path) {
    // One compositor command for the item's range, its graph in a filter
    // script inside the job's temporary folder, and its fallback, run by the
    // one export worker, which validates the output and commits it by
    // itself.  A refusal of the command builder is the item's planning error.
    const auto n = [](qint64 value) { return QString::number(value); };
    const std::vector<MsInterval> ranges{MsInterval{item.start_ms, item.end_ms}};
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    const QString choice_key = encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile).key;
    QString ffmpeg;
    QString ffprobe;
    ExportAttemptPair attempts;
    ExportJobEstimate estimate;
    std::optional<ChunkedExportPlan> chunk_plan;
    try {
        ffmpeg = active_ffmpeg_path();
        ffprobe = active_ffprobe_path();
        // A line break in the folder would split a line of the chunk lists.
        check_output_folder_path(output_path);
        const std::optional<QString> temp_dir = create_temp_dir();
        if (!temp_dir) throw RuntimeError(velmora::tr(QStringLiteral("一時フォルダを作成できませんでした。")));
        // Stored as soon as the folder exists, so the catch block below can find it if any later
        // step throws.
        current_temp_dir_ = *temp_dir;
        current_filter_script_ = QDir(*temp_dir).filePath(QStringLiteral("filter_complex.txt"));
        const SegmentCompositorRequest request = segment_compositor_request();
        const ExportEncoderChoice choice = encoder_choice_in_force(request.active_choice_key, request.settings, profile);
        const QString selected =
            selected_encoder({profile, choice, request.encoder_override, request.available_encoders, request.settings.export_speed})
                .encoder;
        ExportPlanningContext planning(request);
        // Hardware decoding needs both the environment switch and a request from the planning
        // context; the policy that follows may still turn it down because of the encoder,
        // deinterlacing or the input count.
        const bool requested = hw_decode_enabled_ && planning.requests_hardware_decode();
        const ExportChunkDecision decision = export_chunk_decision(planning, item, selected, profile);
        estimate = {decision.segments, decision.inputs};
        const HardwareDecodeDecision estimated_decode =
            export_hardware_decode_policy(requested, selected, planning.uses_deinterlace(), estimate.inputs);
        // Written before any command is built, so the log shows the estimates even when the
        // builder then refuses the job.
        append_session_log(QStringLiteral("Export item planning: index=") + n(index_ + 1) + u'/' + n(items_.size()) +
                           QStringLiteral(" output=") + output_path + QStringLiteral(" profile=") + profile.key +
                           QStringLiteral(" encoder_choice=") + choice_key + QStringLiteral(" encoder=") + selected +
                           QStringLiteral(" estimated_segments=") + n(estimate.segments) + QStringLiteral(" estimated_inputs=") +
                           n(estimate.inputs) + QStringLiteral(" chunked_initial=") + n(decision.chunked ? 1 : 0) +
                           QStringLiteral(" input_cap=") +
                           n(EXPORT_RUNTIME_INPUT_FANOUT_CAP) + QStringLiteral(" hwdecode_input_threshold=") +
                           n(EXPORT_HW_DECODE_INPUT_THRESHOLD) + QStringLiteral(" estimated_decode=") +
                           (estimated_decode.use ? QStringLiteral("hardware") : QStringLiteral("software")) +
                           QStringLiteral(" decode_reason=") + estimated_decode.reason + QStringLiteral(" argv_target=") +
                           n(WINDOWS_EXPORT_ARGV_TARGET));
        // Jobs already known to need chunks skip the single build. The others are built first,
        // because the true command length and input count can only be measured on the result.
        if (decision.chunked) {
            chunk_plan = build_chunked_plan(planning, item, output_path, requested, selected);
        } else {
            // The limit is 1200000 ms, or 20 minutes: an h264_qsv job of exactly that length gets
            // the stable mode, one of 1199999 ms does not.
            const bool qsv_stable = selected == QLatin1String("h264_qsv") && item.duration_ms() >= 1200000;
            attempts = build_single_export_attempts(output_path, ranges, current_filter_script_, requested, selected,
                                                    estimate.inputs, qsv_stable);
            // A command too long for the Windows process call, or one that
            // decodes more inputs than one ffmpeg run is given, is replaced
            // by chunks in the same folder.
            const std::int64_t longest =
                std::max(windows_command_line_length(attempts.primary),
                         attempts.fallback.isEmpty() ? std::int64_t(0) : windows_command_line_length(attempts.fallback));
            // The length counts only where Windows argument rules apply, while the input cap holds
            // everywhere. The command length includes the limit itself, the input count must go
            // above it.
            const bool argv = windows_argv_rules_ && longest >= WINDOWS_EXPORT_ARGV_TARGET;
            const bool fanout = statistics_.input_count > EXPORT_RUNTIME_INPUT_FANOUT_CAP;
            if (argv || fanout) {
                append_session_log(QStringLiteral("Single-command plan promoted to adaptive chunks: argv_chars=") + n(longest) +
                                   QStringLiteral(" inputs=") + n(statistics_.input_count) + QStringLiteral(" reason=") +
                                   (argv && fanout ? QStringLiteral("argv+fanout")
                                    : argv         ? QStringLiteral("argv")
                                                   : QStringLiteral("fanout")));
                // Replaces the statistics and the script path of the single command, whose
                // attempts are then no longer used.
                chunk_plan = build_chunked_plan(planning, item, output_path, requested, selected);
            }
        }
    } catch (const Error &error) {
        statistics_.command.clear();
        // Emptied before the folder is queued for removal, so the clean-up in finish_batch does
        // not queue it a second time. During shutdown it is left to the session clean-up.
        const QString planned_dir = std::exchange(current_temp_dir_, QString());
        current_filter_script_.clear();
        if (!planned_dir.isEmpty() && !services_.shutdown_in_progress() && !schedule_external_cleanup_path(planned_dir))
            services_.append_performance_log(QStringLiteral("export-temp-cleanup-deferred reason=enqueue-rejected setup=1"));
        return error.message();
    }
    // Checked before the single route, since a promoted job has both a chunk plan and the attempts
    // it replaced.
    if (chunk_plan) return start_chunked_worker(item, output_path, *chunk_plan, ffmpeg, ffprobe);
    ExportJobStartNote note;
    note.encoder = attempts.encoder;
    note.final_audio_policy = QStringLiteral("single-pass");
    note.final_timestamp_mode = QStringLiteral("make_zero");
    note.hardware_decode = attempts.hardware_decode;
    note.decode_modes = attempts.hardware_decode ? QStringLiteral("hardware") : QStringLiteral("software");
    note.decode_reasons = attempts.decode_reason;
    // The longer of the two command lines; a missing fallback counts as 0.
    note.argv_chars =
        std::max(windows_command_line_length(attempts.primary),
                 attempts.fallback.isEmpty() ? std::int64_t(0) : windows_command_line_length(attempts.fallback));
    // The options are filled only when start_job_worker asks for the worker, which it does before
    // returning, so the references to local variables stay valid.
    return start_job_worker(item, output_path, ffmpeg, note, [&] {
        ExportWorkerOptions options;
        options.command = attempts.primary;
        options.fallback_command = attempts.fallback;
        options.primary_label = attempts.primary_label;
        options.fallback_label = attempts.fallback_label;
        options.output_path = output_path;
        // The file is as long as the compositor made it: transitions overlap
        // their groups, so a range with cuts under a transition is shorter.
        options.total_duration_ms = statistics_.expected_duration_ms;
        options.expected_duration_ms = statistics_.expected_duration_ms;
        options.ffprobe_path = ffprobe;
        options.expectations = output_expectations();
        return create_worker(std::move(options));
    });
}

// The shared last step of single and chunked jobs: it writes both start records, creates the
// worker through the given function and starts it. The two routes differ only in the note and in
// that function.
std::optional<QString> ExportBatchRunner::start_job_worker(const ExportQueueItem &item, const QString &output_path,
                                                           const QString &ffmpeg, const ExportJobStartNote &note,
                                                           const std::function<ExportWorker *()> &create_job_worker) {
    // The counts are those of the job's command or of its whole chunked
    // plan (the plan leaves its totals in the statistics).  User text (the
    // output path) is joined, never put through arg(), so a "%1" in a file
    // name stays as it is.
    const auto n = [](qint64 value) { return QString::number(value); };
    const ExportSettings settings = host_.export_settings();
    const ExportProfile &profile = profile_in_force(plan_.active_profile_key, settings);
    const QString choice_key = encoder_choice_in_force(plan_.active_encoder_choice_key, settings, profile).key;
    const QString engine = engines::selection_kind_label(plan_.active_selection ? &*plan_.active_selection : nullptr);
    const std::int64_t effective_ms = statistics_.expected_duration_ms;
    QStringList transition_ms;
    for (const std::int64_t duration : statistics_.transition_durations_ms) transition_ms << n(duration);
    // The single route sets no chunk count, so this one value separates the two kinds in both
    // logs.
    const bool chunked = note.chunks > 0;
    append_session_log(QStringLiteral("Export item started: index=") + n(index_ + 1) + u'/' + n(items_.size()) +
                       QStringLiteral(" output=") + output_path + QStringLiteral(" range_ms=") + n(item.start_ms) + u'-' +
                       n(item.end_ms) + QStringLiteral(" duration_ms=") + n(item.duration_ms()) + QStringLiteral(" effective_ms=") +
                       n(effective_ms) + QStringLiteral(" profile=") + profile.key + QStringLiteral(" encoder_choice=") +
                       choice_key + QStringLiteral(" encoder=") + note.encoder + QStringLiteral(" engine=") + engine +
                       QStringLiteral(" ffmpeg=") + ffmpeg + QStringLiteral(" expected_fps=") + output_expectations().frame_rate +
                       QStringLiteral(" final_audio_policy=") + note.final_audio_policy + QStringLiteral(" final_timestamp_mode=") +
                       note.final_timestamp_mode + QStringLiteral(" hwdecode=") + n(note.hardware_decode ? 1 : 0) +
                       QStringLiteral(" decode_modes=") + note.decode_modes + QStringLiteral(" decode_reasons=") +
                       note.decode_reasons + QStringLiteral(" chunked=") + n(chunked ? 1 : 0) + QStringLiteral(" chunks=") +
                       n(note.chunks) + QStringLiteral(" segments=") + n(statistics_.composition_segments) +
                       QStringLiteral(" inputs=") + n(statistics_.input_count) + QStringLiteral(" transitions=") +
                       n(statistics_.transition_count));
    services_.append_performance_log(
        QStringLiteral("export_queue_start index=") + n(index_ + 1) + QStringLiteral(" output=") + item.filename +
        QStringLiteral(" duration_ms=") + n(item.duration_ms()) + QStringLiteral(" effective_ms=") + n(effective_ms) +
        QStringLiteral(" encoder=") + note.encoder + QStringLiteral(" final_audio_policy=") + note.final_audio_policy +
        QStringLiteral(" final_timestamp_mode=") + note.final_timestamp_mode + QStringLiteral(" hwdecode=") +
        (note.hardware_decode ? QStringLiteral("True") : QStringLiteral("False")) + QStringLiteral(" decode_modes=") +
        note.decode_modes + QStringLiteral(" decode_reasons=") + note.decode_reasons + QStringLiteral(" mode=") +
        (chunked ? QStringLiteral("chunked:") + n(note.chunks) : QStringLiteral("single")) + QStringLiteral(" segments=") +
        n(statistics_.composition_segments) + QStringLiteral(" collapsed=") + n(statistics_.collapsed_boundaries) +
        QStringLiteral(" inputs=") + n(statistics_.input_count) + QStringLiteral(" transitions=") +
        n(statistics_.transition_count) + QStringLiteral(" transition_ms=") +
        (transition_ms.isEmpty() ? QStringLiteral("-") : transition_ms.join(u',')) + QStringLiteral(" argv_chars=") +
        n(note.argv_chars) + QStringLiteral(" filter_bytes=") + n(statistics_.filter_graph_bytes));
    ExportWorker *worker = create_job_worker();
    // Null means another worker is still held. The folder prepared for this job is then given up
    // and the text becomes the item's error.
    if (!worker) {
        cleanup_current_artifacts();
        return velmora::tr(QStringLiteral("書き出し処理を開始できませんでした。"));
    }
    connect_and_start(worker, item);
    return std::nullopt;
}

// The order matters: the staging note is on disk and the signals are connected before the thread
// starts, so neither a kill nor a very early report falls into a gap.
void ExportBatchRunner::connect_and_start(ExportWorker *worker, const ExportQueueItem &item) {
    // The job's folder names the staging file, so that the session clean-up
    // after a killed program removes it together with the folder.
    if (!current_temp_dir_.isEmpty()) {
        QFile note(QDir(current_temp_dir_).filePath(EXPORT_STAGING_NOTE));
        // Only the file name is written, without its folder. A note that cannot be opened is
        // skipped and does not stop the export.
        if (note.open(QIODevice::WriteOnly | QIODevice::Truncate)) note.write(QFileInfo(worker->staging_path()).fileName().toUtf8());
    }
    host_.mark_worker_started(worker, WORKER_CATEGORY, QStringLiteral("output=") + item.filename);
    // Copied into the connections, so each report carries the id of its own job even when it is
    // delivered after index_ has moved on.
    const QString queue_id = item.queue_id;
    connect(worker, &ExportWorker::progress, this, [this, queue_id](int percent) { on_worker_progress(queue_id, percent); });
    connect(worker, &ExportWorker::phase, this, [this, queue_id](const QString &text) { on_worker_phase(queue_id, text); });
    // The worker's process events (start, first progress, pause, end) are
    // performance records of the session.
    connect(worker, &ExportWorker::diagnostic, this, [this](const QString &event) { services_.append_performance_log(event); });
    connect(worker, &ExportWorker::completed, this,
            [this](bool success, const QString &message) { on_worker_completed(success, message); });
    worker->start();
}

// Null when no worker is held or it has been deleted; the pause, resume and cancel helpers rest on
// that.
ExportWorker *ExportBatchRunner::current_worker() const { return qobject_cast<ExportWorker *>(worker_.data()); }

// Refuses a second worker while one is held, and fills in the session log path only when the
// caller gave none.
ExportWorker *ExportBatchRunner::create_worker(ExportWorkerOptions options) {
    if (worker_) return nullptr;
    if (options.diagnostic_log_path.isEmpty()) options.diagnostic_log_path = export_log_path_;
    return adopt_worker(new ExportWorker(std::move(options)));
}

ExportWorker *ExportBatchRunner::create_chunked_worker(ChunkedExportWorkerOptions options) {
    if (worker_) return nullptr;
    if (options.diagnostic_log_path.isEmpty()) options.diagnostic_log_path = export_log_path_;
    // Adopted through the base type, so pausing, cancelling and finishing work the same for both
    // kinds of job.
    return adopt_worker(new ChunkedExportWorker(std::move(options)));
}

// The worker is passed along with its finished signal, so the end is handled for that very thread
// even if worker_ has been emptied by then.
ExportWorker *ExportBatchRunner::adopt_worker(ExportWorker *worker) {
    // Parentless, and deleted only by the runner's own end of the job: a
    // deletion of its own, queued beside that end, could come first and
    // leave the end without its worker (untracked, its item unfinished).
    connect(worker, &QThread::finished, this, [this, worker] { on_worker_finished(worker); });
    worker_ = worker;
    return worker;
}

// False without a worker as well as when the worker refuses, so the caller needs one check for
// both.
bool ExportBatchRunner::pause_worker() {
    ExportWorker *worker = current_worker();
    return worker && worker->pause();
}

bool ExportBatchRunner::resume_worker() {
    ExportWorker *worker = current_worker();
    return worker && worker->resume();
}

void ExportBatchRunner::cancel_worker() {
    if (ExportWorker *worker = current_worker()) worker->cancel();
}

std::optional<QString> ExportBatchRunner::create_temp_dir() {
    // A fresh folder beside the output for the job's filter script; the
    // session clean-up owns it from here, so a crash never leaves it behind.
    const QDir folder(output_dir_);
    // Eight tries cover a name already taken. A folder that cannot be written to fails the same
    // way, and the limit keeps that from looping for ever.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // The prefix is followed by the first 12 of the 32 hex digits of a new UUID, so leftovers
        // of other runs are unlikely to share the name.
        const QString name = EXPORT_TEMP_PREFIX + QUuid::createUuid().toString(QUuid::Id128).left(12);
        if (!folder.mkdir(name)) continue;
        const QString path = folder.filePath(name);
        // An unregistered folder could outlive a crash, so it is removed again and the job is
        // refused rather than run in it.
        if (!register_external_cleanup_path(path)) {
            QDir(path).removeRecursively();
            return std::nullopt;
        }
        return path;
    }
    return std::nullopt;
}

// Can be called repeatedly: the path is taken out on the first call, so the second one from
// finish_batch finds it empty and queues nothing.
void ExportBatchRunner::cleanup_current_artifacts() {
    const QString temp_dir = std::exchange(current_temp_dir_, QString());
    current_filter_script_.clear();
    // During shutdown the session clean-up that runs after the program takes it.
    // A folder the queue refuses stays registered: the session clean-up
    // removes it after the program ends.
    if (temp_dir.isEmpty() || services_.shutdown_in_progress()) return;
    schedule_external_cleanup_path(temp_dir);
}

// ---- Logs --------------------------------------------------------------------------------

void ExportBatchRunner::append_session_log(const QString &text) {
    // One stamp is put before the whole text, so the further lines of a longer entry carry none.
    const QString stamped = QStringLiteral("[") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                            QStringLiteral("] ") + text;
    append_export_diagnostic(export_log_path_, stamped);
}

// Gathers the report from the shared state of the failed job, so it must run while statistics_,
// the active plan, the script path and the temporary folder are still those of that job.
void ExportBatchRunner::write_error_log(const QString &output_path, const QString &message) {
    ExportErrorLogInfo info;
    info.output_path = output_path;
    info.message = message;
    info.engine_label = engines::selection_kind_label(plan_.active_selection ? &*plan_.active_selection : nullptr);
    // Uses the lookup that may come back empty instead of active_ffmpeg_path, which can throw; a
    // missing binary must not prevent the log.
    info.ffmpeg_path = plan_.active_selection
                           ? engines::selection_binary(*plan_.active_selection, QStringLiteral("ffmpeg")).value_or(QString())
                           : host_.standard_ffmpeg_path();
    info.command = statistics_.command;
    info.filter_graph_bytes = statistics_.filter_graph_bytes;
    info.composition_segments = statistics_.composition_segments;
    info.collapsed_boundaries = statistics_.collapsed_boundaries;
    info.input_count = statistics_.input_count;
    info.session_log_path = export_log_path_;
    info.filter_script_path = current_filter_script_;
    info.temp_dir = current_temp_dir_;
    write_export_error_log(info);
}

// ---- Plain decisions -------------------------------------------------------------------------

bool export_hw_decode_enabled_from_environment() { return qEnvironmentVariable("NOVUE_DISABLE_HW_DECODE") != QLatin1String("1"); }

// Builds a whole planning context for one answer. start_worker_for_item keeps a context of its own
// and asks it several questions.
bool export_requests_hardware_decode(const SegmentCompositorRequest &request) {
    return ExportPlanningContext(request).requests_hardware_decode();
}

bool export_uses_deinterlace(const SegmentCompositorRequest &request) {
    return ExportPlanningContext(request).uses_deinterlace();
}

// Estimates from the range alone, segments first and inputs second, without building a command;
// the real input count of a build may differ.
ExportJobEstimate estimate_export_job(const SegmentCompositorRequest &request, const MsInterval &range) {
    const ExportPlanningContext context(request);
    return {context.estimated_segment_count(range.first, range.second),
            context.estimated_input_instances_for_range(range.first, range.second)};
}

// Describes what a finished file must look like to pass validation. Container and codecs come from
// the profile, while the rate and the frame size follow the settings and the sequence.
OutputExpectations export_output_expectations(const ExportProfile &profile, const ExportEncoderChoice &choice,
                                              const ExportSettings &settings, const ExportSequenceFacts &facts) {
    OutputExpectations expectations;
    expectations.container = {profile.muxer};
    expectations.video_codec = QStringList(profile.validation_video_codecs.begin(), profile.validation_video_codecs.end());
    expectations.audio_codec = QStringList(profile.validation_audio_codecs.begin(), profile.validation_audio_codecs.end());
    // The encoder choice may name its own pixel format, and that one wins; the profile's format
    // applies only when the choice leaves it blank.
    expectations.pix_fmt = {choice.pixel_format.isEmpty() ? profile.pixel_format : choice.pixel_format};
    const double source_fps = facts.reference ? facts.reference->fps : 0.0;
    const auto [num, den] = normalized_export_fps_ratio(settings.fps, facts.fps_num, facts.fps_den, source_fps);
    // Written as a fraction and not as a decimal, so 30000 over 1001 is expected as "30000/1001"
    // and loses nothing to rounding.
    expectations.frame_rate = QStringLiteral("%1/%2").arg(num).arg(den);
    expectations.output_dimensions =
        export_output_dimensions(settings.resolution, facts.reference, facts.canvas_width, facts.canvas_height);
    return expectations;
}

}  // namespace velmora
