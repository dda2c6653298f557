/*
 * Ties one open project to its save command, autosave cycle, unsaved-changes questions and
 * start-up recovery. The save and autosave rules live in two controllers owned here. They call
 * back through two adapters, which read the state shared here (path, dirty flag, snapshots) or
 * pass the call to the window's host. A write travels from a controller through its adapter to a
 * worker thread started here, and the worker's signals carry the request's token back to that
 * controller. Loading stays unavailable until set_load_host has supplied its host.
 */
#include "document/document_controller.h"

#include "core/atomic_write.h"
#include "core/version_info.h"
#include "document/document_writer.h"
#include "document/project_load.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace velmora {

// The save command's view of the document: the controller answers what it
// holds, the host the rest.
class DocumentController::SaveAdapter : public ProjectSaveHost {
public:
    explicit SaveAdapter(DocumentController &document) : d(document) {}

    // True while the loading flag is set, and also while the load transaction still holds a
    // document it has not applied. load_ is null until set_load_host runs, hence the test.
    bool project_load_in_progress() const override { return d.loading_project_ || (d.load_ && d.load_->has_pending_document()); }
    // A value typed into the inspector but not yet confirmed is committed
    // first.  Only typed values: a page filled before its clip changed (a
    // probe or a relink finishing) would otherwise write its stale values
    // back, or stop the save with a range warning for values nobody typed.
    void prepare_for_save() override { d.host_.prepare_for_save(); }
    std::optional<QString> choose_save_path(const QString &proposed_path) override {
        return d.choose_save_path(proposed_path);
    }
    QString default_save_path() const override { return d.host_.default_save_path(); }
    // An empty string stands for a project without a file. set_project_path below turns it back
    // into nullopt, so project_path_ never receives an empty path from here.
    QString project_path() const override { return d.project_path_.value_or(QString()); }
    void set_project_path(const QString &path) override {
        d.set_project_path(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
    }
    // The deferred snapshot is cleared before the build, so one left from an earlier build cannot
    // be paired with this document.
    Json build_document() override {
        d.save_snapshot_ = {};
        return d.host_.build_document(false);
    }
    // Hands the snapshot over and leaves an empty one behind, so a second call without a new build
    // gets nothing.
    DeferredSnapshot take_document_snapshot() override { return std::exchange(d.save_snapshot_, DeferredSnapshot{}); }
    std::int64_t autosave_revision() const override { return d.autosave_->revision(); }
    void remember_recent_project(const QString &path) override { d.host_.remember_recent_project(path); }
    // Drops both this run's autosave and the file a recovered project came from, so neither is
    // left to be offered again at the next start.
    void discard_autosave_and_recovery_source() override {
        d.discard_current_autosave();
        d.discard_recovery_source();
    }
    void set_manual_save_dirty(bool dirty) override { d.set_manual_save_dirty(dirty); }
    void show_information(const QString &title, const QString &text) override {
        d.show_message(DocumentMessage::Information, title, text);
    }
    void show_critical(const QString &title, const QString &text) override {
        d.show_message(DocumentMessage::Critical, title, text);
    }
    QString translate(const QString &text) const override { return velmora::tr(text); }
    // Runs at both ends of a save. Leaving the busy state only restores the flag and the save
    // actions. Entering it also stops paused stills, and drops the pending ones when the save
    // dialog is open.
    void apply_save_busy(bool busy) override {
        d.save_in_progress_ = busy;
        d.host_.enable_save_actions(!busy);
        if (!busy) return;
        d.host_.stop_paused_stills();
        if (d.save_dialog_active_) d.host_.drop_pending_stills();
    }
    void start_save_worker(const ProjectSaveRequest &request) override { d.start_save_worker(request); }
    void resume_background_work() override { d.host_.resume_background_work(); }
    void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) override {
        d.record_elapsed_metric(category, elapsed_ms, detail, threshold_ms);
    }

private:
    DocumentController &d;
};

// The autosave cycle's view of the document.
class DocumentController::AutosaveAdapter : public AutosaveHost {
public:
    explicit AutosaveAdapter(DocumentController &document) : d(document) {}

    // Covers a load that owns the project and a snapshot restore. Changes made to the project
    // during either are not the user's edits and must not mark it dirty.
    bool project_owned_by_restore() const override { return d.loading_project_ || d.restoring_snapshot_; }
    bool history_busy() const override { return d.host_.history_busy(); }
    bool edits_blocked() const override { return d.host_.edits_blocked(); }
    bool player_eviction_backlogged() const override { return d.host_.preview_player_eviction_backlogged(); }
    void show_manual_save_dirty(bool dirty) override { d.show_manual_save_dirty(dirty); }
    // Starting a QTimer that already runs restarts it, so repeated calls push the write back. With
    // 2500 ms, calls at 0 s and 1 s lead to one timeout at about 3.5 s. The given interval also
    // replaces the one set in the constructor.
    void start_timer(int interval_ms) override {
        if (d.autosave_timer_) d.autosave_timer_->start(interval_ms);
    }
    void stop_timer() override {
        if (d.autosave_timer_) d.autosave_timer_->stop();
    }
    // The argument tells the host which document is wanted: true here for the autosave, false in
    // SaveAdapter::build_document for the project file.
    Json build_autosave_document() override { return d.host_.build_document(true); }
    bool autosave_snapshot_reused() const override { return d.autosave_snapshot_reused_; }
    // Valid for the last build only: take_autosave_snapshot and set_autosave_snapshot replace it
    // together with the reused flag.
    SnapshotPtr autosave_document_snapshot() const override { return d.autosave_snapshot_; }
    void start_autosave_worker(const AutosaveWriteRequest &request, const QString &path) override {
        d.start_autosave_worker(request, path);
    }
    // Only a request: the worker keeps running until it reaches an interruption test, and its
    // finished signal still arrives.
    void interrupt_autosave_worker() override {
        if (d.autosave_worker_) d.autosave_worker_->requestInterruption();
    }
    QString translate(const QString &text) const override { return velmora::tr(text); }
    bool performance_monitor_on() const override { return d.host_.performance_monitor_on(); }
    void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) override {
        d.record_elapsed_metric(category, elapsed_ms, detail, threshold_ms);
    }

private:
    DocumentController &d;
};

// The order matters: the session id names the autosave file, and the path goes into the autosave
// controller. Each adapter exists before the controller that takes it by reference.
DocumentController::DocumentController(DocumentHost &host, HostServices &services, const QString &autosave_root,
                                       std::optional<QString> startup_file, std::function<double()> now,
                                       QObject *parent)
    : QObject(parent), host_(host), services_(services), now_(std::move(now)), startup_file_(std::move(startup_file)),
      autosave_root_(autosave_root) {
    // One id serves both the autosave file and the run lock. That is how another running copy
    // finds the lock that belongs to a file.
    autosave_session_id_ = new_autosave_session_id();
    autosave_path_ = QDir(autosave_root_).filePath(autosave_file_name(autosave_session_id_));
    autosave_timer_ = new QTimer(this);
    autosave_timer_->setInterval(AUTOSAVE_DELAY_MS);
    // One timeout per start. After a write the timer stays idle until the cycle starts it again.
    autosave_timer_->setSingleShot(true);
    save_host_ = std::make_unique<SaveAdapter>(*this);
    save_ = std::make_unique<ProjectSaveController>(*save_host_, services_);
    autosave_host_ = std::make_unique<AutosaveAdapter>(*this);
    autosave_ = std::make_unique<AutosaveController>(*autosave_host_, services_, autosave_path_, now_);
    connect(autosave_timer_, &QTimer::timeout, this, [this] { write_autosave(); });
    // Held for the whole run: another running copy sees that this run's
    // autosave is alive and neither offers nor deletes it.
    if (!autosave_root_.isEmpty()) run_lock_ = std::make_unique<AutosaveRunLock>(autosave_root_, autosave_session_id_);
}

// load_ is a QObject child, so without the explicit delete it would go only in the QObject
// destructor, after the members, load_host_ among them, are already destroyed.
DocumentController::~DocumentController() {
    // The load goes before its host: a document still being read on a reader
    // thread is waited for while the host it calls exists.
    delete load_.data();
}

// The host is stored first because the transaction is built on a reference to it. Until this call
// load_ stays null, which is why its users test it.
void DocumentController::set_load_host(std::unique_ptr<ProjectLoadHost> load_host) {
    load_host_ = std::move(load_host);
    load_ = new ProjectLoadTransaction(*load_host_, services_, this);
}

// The save controller owns the counter and generation_ is a copy, so it must be read after the
// step. Source overrides belong to the project being left and are forgotten with it.
void DocumentController::advance_generation() {
    save_->advance_generation();
    generation_ = save_->generation();
    host_.forget_source_overrides();
}

void DocumentController::record_elapsed_metric(const QString &category, double elapsed_ms, const QString &detail,
                                               double threshold_ms) {
    // The service takes a start time in seconds while callers know the elapsed milliseconds, so
    // the start is worked back from now. At 100.0 s with 250 ms elapsed it is 99.75 s.
    services_.record_metric(category, now_() - elapsed_ms / 1000.0, detail, threshold_ms);
}

// ---------------------------------------------------------------------------
// Dirty marks and the autosave cycle
// ---------------------------------------------------------------------------

void DocumentController::show_manual_save_dirty(bool dirty) {
    // The flag is stored before the signals go out, so receivers that ask back see the new state.
    // confirm_transition later decides by this same flag.
    manual_save_dirty_ = dirty;
    host_.set_window_title(dirty ? APP_NAME + QStringLiteral(" *") : APP_NAME);
    Q_EMIT shown_state_changed(project_path_, manual_save_dirty_);
    // Sent after the general state signal and only when the mark goes away, not when it appears.
    if (!dirty) Q_EMIT saved_state_marked();
}

void DocumentController::set_project_path(const std::optional<QString> &path) {
    project_path_ = path;
    Q_EMIT shown_state_changed(project_path_, manual_save_dirty_);
}

void DocumentController::write_autosave(bool force, bool silent) {
    if (autosave_path_.isEmpty()) return;
    autosave_->write_autosave(force, silent);
}

// Builds the snapshot an autosave will write. It prefers the committed history snapshot, because
// that shares its clips and tracks and only the live selection and duration are replaced. A null
// or outdated one falls back to a fresh build. If the committed snapshot holds layers a and b
// while the live project has a, b and c, the ids differ and fresh() runs.
SnapshotPtr DocumentController::take_autosave_snapshot(const SnapshotPtr &committed, const AutosaveLiveProject &live,
                                                       const std::function<EditableSnapshot()> &fresh) {
    const bool reused = committed && committed_snapshot_matches(*committed, live.layer_ids, live.track_ids);
    // The conditional evaluates one side only, so the cost of fresh() is paid just when nothing
    // can be reused.
    SnapshotPtr snapshot = make_snapshot(reused ? autosave_snapshot_from_committed(*committed, live.selected_layer_id,
                                                                                   live.selected_layer_ids, live.duration_ms)
                                                : fresh());
    // Recorded here because the autosave controller does not get the return value. It asks for the
    // snapshot and the flag through AutosaveAdapter once the document is built.
    set_autosave_snapshot(snapshot, reused);
    return snapshot;
}

void DocumentController::set_autosave_snapshot(SnapshotPtr snapshot, bool reused) {
    autosave_snapshot_ = std::move(snapshot);
    autosave_snapshot_reused_ = reused;
}

void DocumentController::cleanup_old_autosaves() {
    if (autosave_root_.isEmpty()) return;
    velmora::cleanup_old_autosaves(autosave_root_, autosave_path_, QDateTime::currentDateTime(),
                                   autosave_writer_running);
}

// Without project_file the autosave of any project counts. With it, only one recorded for that
// saved project does. This run's own file and those of running copies are left out.
std::optional<QString> DocumentController::latest_recovery_candidate(const std::optional<QString> &project_file) {
    if (autosave_root_.isEmpty()) return std::nullopt;
    return velmora::latest_recovery_candidate(autosave_root_, autosave_path_, QDateTime::currentDateTime(),
                                              autosave_writer_running, project_file);
}

void DocumentController::close_run_lock() {
    if (run_lock_) run_lock_->close_and_remove();
}

// Starts one autosave write on its own thread. The signals are connected before start(), so even a
// write that ends at once is reported.
void DocumentController::start_autosave_worker(const AutosaveWriteRequest &request, const QString &path) {
    auto *worker = new AutosaveWriteWorker(request.token, path, request.document, this, request.snapshot);
    autosave_worker_ = worker;
    std::size_t layer_count = request.snapshot ? request.snapshot->layer_count() : 0;
    // With a shared snapshot the document's "snapshot" section holds null, so the count comes from
    // the snapshot itself. Otherwise the layers are counted in the JSON, and a missing or
    // differently shaped section leaves 0. The count only serves the worker's description, such as
    // "revision=7 layers=3".
    if (!request.snapshot && request.document) {
        const auto snapshot = request.document->find("snapshot");
        if (snapshot != request.document->end() && snapshot->is_object()) {
            const auto layers = snapshot->find("layers");
            if (layers != snapshot->end() && layers->is_array()) layer_count = layers->size();
        }
    }
    host_.mark_worker_started(worker, QStringLiteral("autosave"),
                              QStringLiteral("revision=%1 layers=%2").arg(request.revision).arg(layer_count));
    AutosaveController *controller = autosave_.get();
    connect(worker, &AutosaveWriteWorker::succeeded, this,
            [controller](const QString &token, double elapsed_ms) { controller->on_write_succeeded(token, elapsed_ms); });
    connect(worker, &AutosaveWriteWorker::failed, this,
            [controller](const QString &token, const QString &message, double elapsed_ms) {
                controller->on_write_failed(token, message, elapsed_ms);
            });
    // The finished signal arrives queued: the worker may already be gone
    // (released by the worker tracking) when it is handled.
    connect(worker, &QThread::finished, this,
            [this, guarded = QPointer<AutosaveWriteWorker>(worker), token = request.token] {
                if (guarded) host_.record_worker_finished(guarded);
                // Cleared only when it still names this worker, because a later write may have
                // taken the slot before this queued signal is handled.
                if (guarded && autosave_worker_ == guarded) autosave_worker_.clear();
                // The token was copied into the handler, so the controller hears of the end even
                // when the worker object is gone. It comes last so that the slot is already clear
                // if the controller starts its pending write from here.
                autosave_->on_write_finished(token);
            });
    worker->start();
}

// ---------------------------------------------------------------------------
// Save command
// ---------------------------------------------------------------------------

std::optional<QString> DocumentController::choose_save_path(const QString &proposed_path) {
    // True just while the dialog is open. apply_save_busy reads it to decide whether pending
    // stills are dropped.
    save_dialog_active_ = true;
    host_.stop_paused_stills();
    host_.drop_pending_stills();
    const double started = now_();
    std::optional<QString> chosen;
    // When set, this function replaces the Qt dialog. Its first argument is true for saving and
    // false for opening, as in choose_project_to_open.
    if (project_file_dialog) {
        chosen = project_file_dialog(true, proposed_path);
    } else {
        const QString path = ui::QFileDialog::getSaveFileName(host_.dialog_parent(), PROJECT_SAVE_DIALOG_TITLE,
                                                              proposed_path, PROJECT_FILE_FILTER);
        if (!path.isEmpty()) chosen = path;
    }
    // An empty path from the replacement function counts as a cancelled dialog, like the empty
    // string Qt returns.
    if (chosen && chosen->isEmpty()) chosen.reset();
    save_dialog_active_ = false;
    host_.note_heartbeat();
    // Only a cancelled dialog resumes the background work here. After a choice the save follows,
    // and the save controller has resume_background_work of its adapter for its end.
    if (!chosen) host_.resume_background_work();
    services_.record_metric(QStringLiteral("project-save-dialog"), started,
                            QStringLiteral("accepted=%1").arg(chosen ? 1 : 0), 0.0);
    return chosen;
}

void DocumentController::start_save_worker(const ProjectSaveRequest &request) {
    auto *worker =
        new ProjectSaveWorker(request.token, request.output_path, request.document, true, this, request.snapshot);
    project_save_worker_ = worker;
    host_.mark_worker_started(worker, QStringLiteral("project-save"), ProjectSaveController::worker_detail(request));
    ProjectSaveController *controller = save_.get();
    connect(worker, &ProjectSaveWorker::succeeded, this,
            [controller](const QString &token, const QString &path, double elapsed_ms) {
                controller->on_save_succeeded(token, path, elapsed_ms);
            });
    connect(worker, &ProjectSaveWorker::failed, this,
            [controller](const QString &token, const QString &path, const QString &message, double elapsed_ms) {
                controller->on_save_failed(token, path, message, elapsed_ms);
            });
    connect(worker, &QThread::finished, this, [this, worker] {
        host_.record_worker_finished(worker);
        if (project_save_worker_ == worker) project_save_worker_.clear();
        save_->on_save_finished(worker->token());
    });
    worker->start();
}

// Reports the end of the current save straight to the controller, by the worker's own token. Once
// the finished handler has cleared project_save_worker_ this does nothing.
void DocumentController::on_project_save_finished() {
    if (!project_save_worker_) return;
    if (auto *worker = qobject_cast<ProjectSaveWorker *>(project_save_worker_.data()))
        save_->on_save_finished(worker->token());
}

// ---------------------------------------------------------------------------
// Questions and messages
// ---------------------------------------------------------------------------

UnsavedChangesAnswer DocumentController::ask_unsaved_changes(const UnsavedChangesQuestion &question) {
    // When set, this function gives the answer and no box is shown.
    if (unsaved_changes_answer) return unsaved_changes_answer(question);
    ui::QMessageBox box(host_.dialog_parent());
    box.setIcon(::QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("未保存の変更"));
    box.setText(question.text);
    box.setInformativeText(question.informative_text);
    ::QPushButton *save = box.addButton(QStringLiteral("保存"), ::QMessageBox::AcceptRole);
    ::QPushButton *discard = box.addButton(question.discard_button, ::QMessageBox::DestructiveRole);
    ::QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), ::QMessageBox::RejectRole);
    // Enter saves and Escape cancels, so neither key discards work.
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    const QAbstractButton *clicked = box.clickedButton();
    if (clicked == save) return UnsavedChangesAnswer::Save;
    if (clicked == discard) return UnsavedChangesAnswer::Discard;
    // Whatever is neither save nor discard, closing the box included, counts as Cancel and keeps
    // the project open.
    return UnsavedChangesAnswer::Cancel;
}

// Tells whether the caller may leave the current project. A project without unsaved changes passes
// without a question. The action text is translated first and then fills {0} of the explanation.
bool DocumentController::confirm_transition(const QString &action_text) {
    if (!manual_save_dirty_) return true;
    switch (ask_unsaved_changes(
        {QStringLiteral("変更が保存されていません。現在のプロジェクトを保存しますか？"),
         tr_format(QStringLiteral("保存せずに{0}と、現在の変更はプロジェクトファイルへ反映されません。"), velmora::tr(action_text)),
         QStringLiteral("保存せず続行")})) {
    // The answer becomes the result of the save: when that reports false, the transition stops and
    // the changes stay open.
    case UnsavedChangesAnswer::Save: return save_project(false, true);
    case UnsavedChangesAnswer::Discard: return true;
    case UnsavedChangesAnswer::Cancel: break;
    }
    return false;
}

void DocumentController::new_project() {
    if (host_.media_analysis_running()) {
        show_message(DocumentMessage::Information, QStringLiteral("素材解析中"),
                     QStringLiteral("現在の素材解析が完了してから新規プロジェクトを作成してください。"));
        return;
    }
    // Nothing is touched before this answer, so a cancelled question leaves the project, its
    // autosave and its recovery source as they were.
    if (!confirm_transition(QStringLiteral("新規プロジェクトを作成する"))) return;
    advance_generation();
    host_.finish_canvas_crop_mode();
    discard_current_autosave();
    discard_recovery_source();
    if (load_) load_->clear_restore_duration_migrated();
    set_loading_project(false);
    host_.clear_project_for_new();
    set_project_path(std::nullopt);
    // Comes after the project was cleared, so a dirty mark set during the clearing does not stay
    // on the empty project.
    set_manual_save_dirty(false);
    host_.finish_new_project();
}

bool DocumentController::open_project() {
    if (host_.media_analysis_running()) {
        show_message(DocumentMessage::Information, QStringLiteral("素材解析中"),
                     QStringLiteral("現在の素材解析が完了してからプロジェクトを開いてください。"));
        return false;
    }
    // The file is chosen before the unsaved-changes question, so closing the dialog costs the user
    // no further question.
    const std::optional<QString> chosen = choose_project_to_open();
    if (!chosen) return false;
    if (!confirm_transition(QStringLiteral("別のプロジェクトを開く"))) return false;
    host_.finish_canvas_crop_mode();
    // The false marks an ordinary open. offer_recovery passes true for an autosave.
    return host_.open_document(*chosen, false);
}

std::optional<QString> DocumentController::choose_project_to_open() {
    std::optional<QString> chosen;
    if (project_file_dialog) {
        chosen = project_file_dialog(false, QString());
    } else {
        const QString path = ui::QFileDialog::getOpenFileName(host_.dialog_parent(), QStringLiteral("プロジェクトを開く"),
                                                              QString(), PROJECT_FILE_FILTER);
        if (!path.isEmpty()) chosen = path;
    }
    if (!chosen || chosen->isEmpty()) return std::nullopt;
    return chosen;
}

void DocumentController::show_message(DocumentMessage icon, const QString &title, const QString &text) {
    switch (icon) {
    case DocumentMessage::Critical:
        ui::QMessageBox::critical(host_.dialog_parent(), title, text);
        break;
    case DocumentMessage::Warning:
        ui::QMessageBox::warning(host_.dialog_parent(), title, text);
        break;
    case DocumentMessage::Information:
        ui::QMessageBox::information(host_.dialog_parent(), title, text);
        break;
    }
}

// ---------------------------------------------------------------------------
// Start-up: the command-line document or the recovery of a crash-left autosave
// ---------------------------------------------------------------------------

void DocumentController::handle_startup_recovery() {
    // A project file is dealt with completely in this block and a legacy file gets only its
    // warning. Media, or a path that is no regular file, stays in startup_file_ until recovery has
    // been offered.
    if (startup_file_) {
        // A copy, because the reset below destroys the string inside the optional while the path
        // is still needed.
        const QString path = *startup_file_;
        switch (startup_file_role(path)) {
        case StartupFileRole::ProjectDocument:
            startup_file_.reset();
            host_.note_startup_open(path);
            // A project whose run crashed is opened as a double-click does:
            // its unsaved edits are offered first, or they would wait for a
            // start without a file.  Autosaves of other projects wait.
            if (const std::optional<QString> candidate = latest_recovery_candidate(path)) {
                // A recovered autosave takes the place of the saved file, which is then not
                // opened. After a refusal, or an autosave that cannot be read, the saved project
                // opens as usual.
                if (offer_recovery(*candidate) == RecoveryAnswer::Recovered) return;
            }
            host_.open_document(path, false);
            return;
        case StartupFileRole::LegacyProject:
            // Returning after the warning leaves crash autosaves untouched, so they can still be
            // offered at a later start.
            startup_file_.reset();
            show_message(DocumentMessage::Warning, LEGACY_PROJECT_TITLE,
                         velmora::tr(LEGACY_PROJECT_TEXT) + u'\n' + velmora::tr(LEGACY_PROJECT_HINT));
            return;
        case StartupFileRole::None:
        case StartupFileRole::ReferenceMedia:
            break;
        }
    }

    if (const std::optional<QString> candidate = latest_recovery_candidate()) {
        // A recovered project ends the start-up here, so the file from the command line is not
        // opened over it.
        if (offer_recovery(*candidate) == RecoveryAnswer::Recovered) return;
    }

    if (startup_file_) {
        // The file is taken out before it is opened, so another call of this method would not open
        // it a second time.
        const QString path = *std::exchange(startup_file_, std::nullopt);
        host_.open_startup_file(path);
    }
}

// Recovered means the autosave is now the open project. Declined covers both a "No" and a recovery
// that failed to open. NotOffered means the user saw no prompt. Both callers go on with the normal
// start unless the result is Recovered.
DocumentController::RecoveryAnswer DocumentController::offer_recovery(const QString &candidate) {
    std::optional<Json> document;
    try {
        document = read_project_document(candidate);
    } catch (const std::exception &) {
        return RecoveryAnswer::NotOffered;  // a file that can no longer be read is not offered
    }
    // The file's modification time is passed along for autosaves that record no time of their own.
    RecoveryPromptValues values = recovery_prompt_values(*document, QFileInfo(candidate).lastModified());
    // The fallback words are shown in the user's language; paths as they are.
    for (QString *value : {&values.project, &values.reference}) {
        // Compares with the exact fallback words of recovery_prompt_values. Changing a word there
        // and not here would leave it untranslated.
        if (*value == u"未保存のプロジェクト" || *value == u"画像シーケンス" || *value == u"不明") *value = velmora::tr(*value);
    }
    // The order fixes the placeholders: {0} is the time, {1} the project and {2} the reference.
    // The empty entry among the prompt lines skips the formatting and becomes a blank line.
    const QStringList arguments{values.saved_at, values.project, values.reference};
    QStringList lines;
    for (const QString &line : RECOVERY_PROMPT_LINES) lines << (line.isEmpty() ? QString() : tr_format_values(line, arguments));
    ui::QMessageBox box(host_.dialog_parent());
    box.setIcon(::QMessageBox::Warning);
    box.setWindowTitle(RECOVERY_PROMPT_TITLE);
    box.setText(RECOVERY_PROMPT_TEXT);
    box.setInformativeText(lines.join(u'\n'));
    box.setStandardButtons(::QMessageBox::Yes | ::QMessageBox::No);
    box.setDefaultButton(::QMessageBox::Yes);
    if (box.exec() == ::QMessageBox::Yes) {
        // Returns before the deletion below, so an autosave that could not be opened stays in the
        // folder.
        return host_.open_document(candidate, true) ? RecoveryAnswer::Recovered : RecoveryAnswer::Declined;
    }
    // Reached only without a "Yes". The prompt has told the user that "No" discards the recovery
    // data.
    safe_unlink(candidate, 1);
    return RecoveryAnswer::Declined;
}

// ---------------------------------------------------------------------------
// Workers
// ---------------------------------------------------------------------------

int DocumentController::wait_for_workers(int budget_ms, QThread *probe) {
    // All workers share one budget. With 3000 ms and a save that takes 2200 ms, the probe gets 800
    // ms. If it uses them up, the autosave writer gets 0 and is merely tested. The result is the
    // number of threads still running.
    QElapsedTimer elapsed;
    elapsed.start();
    int running = 0;
    const QPointer<QThread> probe_worker(probe);
    // The list holds guarded pointers, so a worker deleted during an earlier wait reads as null
    // and is skipped.
    for (QPointer<QThread> worker : {project_save_worker_, probe_worker, autosave_worker_}) {
        if (!worker) continue;
        // The autosave writer finishes its one file: stopping it half-way
        // would leave no autosave at all.
        if (worker != autosave_worker_) worker->requestInterruption();
        // Must not go below 0, because QDeadlineTimer takes -1 as a deadline that never expires.
        const qint64 left = std::max<qint64>(0, budget_ms - elapsed.elapsed());
        if (worker->isRunning() && !worker->wait(QDeadlineTimer(left))) ++running;
    }
    return running;
}

void DocumentController::stop_workers(QThread *probe) {
    // Writers finish their one file (a project save is abandoned at its next
    // interruption test); the probe is asked to stop.  Each is waited for so
    // that no thread outlives the window that owns it.
    const QPointer<QThread> probe_worker(probe);
    for (QPointer<QThread> worker : {project_save_worker_, probe_worker, autosave_worker_}) {
        if (!worker) continue;
        if (worker != autosave_worker_) worker->requestInterruption();
        // Each worker has its own limit of 30 s, unlike the shared budget of wait_for_workers, so
        // three busy threads can hold the caller for up to 90 s.
        worker->wait(30000);
    }
}

}  // namespace velmora
