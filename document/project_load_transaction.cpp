// The project load transaction (see project_load_transaction.h).
#include "document/project_load_transaction.h"

#include "core/errors.h"
#include "core/value_conversion.h"
#include "core/version_info.h"
#include "document/document_validation.h"
#include "document/project_document.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <memory>
#include <utility>

namespace velmora {

namespace {

// Hands a document to a worker to be freed when it goes out of scope.
struct ReleasedOffThread {
    // Must hold the last share: the destructor moves it into the worker's task, and the document
    // is freed there only if nobody else keeps it.
    std::shared_ptr<Json> document;
    ~ReleasedOffThread() {
        if (document) QThreadPool::globalInstance()->start([document = std::move(document)]() mutable { document.reset(); });
    }
};

// The program's own errors carry their text as a QString; for other exceptions what() is read as
// UTF-8.
QString error_text(const std::exception &error) {
    if (const auto *own = dynamic_cast<const Error *>(&error)) return own->message();
    return QString::fromUtf8(error.what());
}

// Gives an empty object for a missing key, so calls can be nested. A key that is present is
// returned as it is, whatever its type, so callers still check for arrays or text.
const Json &member_or_empty(const Json &object, const char *key) {
    static const Json empty = Json::object();
    if (!object.is_object()) return empty;
    const auto it = object.find(key);
    return it == object.end() ? empty : *it;
}

}  // namespace

// Fills {0}, {1} and so on with the arguments by position, replacing every occurrence; the
// template is used as given, without looking up a translation.
QString ProjectLoadHost::translate(const QString &source_template, const QStringList &arguments) const {
    QString text = source_template;
    for (int i = 0; i < arguments.size(); ++i) text.replace(QStringLiteral("{%1}").arg(i), arguments[i]);
    return text;
}

// canonicalFilePath() is empty for a file that does not exist, so a missing source falls back to
// its cleaned absolute path and can still be compared with others. Symbolic links are resolved
// only for existing files.
QString canonical_source_path(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

ProjectLoadTransaction::ProjectLoadTransaction(ProjectLoadHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services), pending_version_(PROJECT_FORMAT_VERSION) {}

// The reader thread uses the host through a plain pointer, so it has to end before the transaction
// goes away. Closing during a large read therefore blocks until the read is done.
ProjectLoadTransaction::~ProjectLoadTransaction() {
    if (reader_) reader_->wait();
}

// ---------------------------------------------------------------------------
// The start of a load
// ---------------------------------------------------------------------------

// What the reading of a document gives the load: read on the window's
// thread or on a reader thread, which then hands it back whole.
struct ProjectLoadTransaction::ReadDocument {
    // The file actually read; for a recovery this is the autosave, not the project it was made
    // for.
    QString path;
    bool recovery = false;
    Json document;
    QString error;  // not empty: the document cannot be opened
    // Set only for a recovery whose document names a project, and later becomes the target path of
    // the load.
    std::optional<QString> recorded_project;
    ReferenceChoice choice;
    // The snapshot's records, decoded beside the parse (on the reader
    // thread for a large document) once the sources are resolved.
    std::shared_ptr<SnapshotRecords> records;
};

// For a large document this runs on the reader thread, so the host methods called here must not
// touch widgets. A file that cannot be read or validated is reported through read.error, which
// begin_load shows on the window's thread.
void ProjectLoadTransaction::read_document(ProjectLoadHost &host, ReadDocument &read) {
    try {
        read.document = read_project_document(read.path);
        host.validate_document(read.document);
    } catch (const std::exception &error) {
        read.document = Json();
        read.error = error_text(error);
        return;
    }

    // Sources are resolved against the project the document belongs to: its
    // own path, or for an autosave the project it was recorded for.
    QString resolution_path = read.path;
    // The autosave section's path is tried first, then the document's own project_path. An
    // autosave recorded for "/work/a.velprj" is resolved against that path rather than the
    // autosave's folder; when neither names a project, nothing is resolved.
    if (read.recovery) {
        QString recorded = json_qstring(member_or_empty(member_or_empty(read.document, "autosave"), "project_path"));
        if (recorded.isEmpty()) recorded = json_qstring(member_or_empty(read.document, "project_path"));
        if (!recorded.isEmpty()) read.recorded_project = recorded;
        resolution_path = recorded;
    }
    // Has to come before the next two steps, which read the source paths: the reference choice
    // tests them on disk and the decoded records carry them on.
    if (!resolution_path.isEmpty()) host.resolve_document_sources(read.document, resolution_path);

    read.choice = choose_project_reference(
        read.document, [](const QString &candidate) { return QFileInfo(candidate).isFile(); }, canonical_source_path);
    read.records = std::make_shared<SnapshotRecords>(decode_snapshot_records(member_or_empty(read.document, "snapshot")));
}

// True means only that a load has started. For a large file even reading errors come later,
// through the host's error box, so callers cannot take the result as success.
bool ProjectLoadTransaction::load_from_path(const QString &path, bool recovery) {
    // Only an ordinary open is held to the project extension; a recovery may read a file with
    // another suffix.
    if (!recovery && !path.toLower().endsWith(PROJECT_EXTENSION)) {
        host_.show_load_error(LEGACY_SUFFIX_REFUSAL);
        return false;
    }
    auto read = std::make_shared<ReadDocument>();
    read->path = path;
    read->recovery = recovery;
    // A file that does not exist has size 0, so with a positive threshold it is read right here
    // and its error is shown before this method returns.
    if (QFileInfo(path).size() < background_read_bytes_) {
        read_document(host_, *read);
        return begin_load(*read);
    }

    // A large document: the refusals that need no document come first, so
    // a refused load starts no reader.
    if (reading_document_ || host_.loading_project() || pending_document_) {
        services_.show_status(QStringLiteral("別のプロジェクトを復元中です。完了後に再度開いてください。"), {}, 5000);
        return false;
    }
    if (load_blocked()) return false;
    // Both flags stand while the reader works, so another open is refused in the meantime.
    reading_document_ = true;
    host_.set_loading_project(true);
    ProjectLoadHost *host = &host_;
    QThread *reader = QThread::create([host, read] { read_document(*host, *read); });
    reader_ = reader;
    reader->setObjectName(QStringLiteral("velmora-project-read"));
    connect(reader, &QThread::finished, reader, &QObject::deleteLater);
    const QPointer<ProjectLoadTransaction> self(this);
    // With this object as context, the handler runs on its thread rather than on the reader, and
    // the captured shared pointer keeps the result alive until then.
    connect(reader, &QThread::finished, this, [self, read] {
        if (!self) return;
        self->reading_document_ = false;
        // begin_load refuses to start while a project is loading, so the flag raised for the
        // reading must come down first.
        self->host_.set_loading_project(false);
        if (self->services_.shutdown_in_progress()) return;
        self->begin_load(*read);
    });
    reader->start();
    return true;
}

// Shows the reason itself, so callers simply stop when it returns true. It is asked before a large
// read, again when the load begins and again before the offline clear, since a probe or an import
// may have started in between.
bool ProjectLoadTransaction::load_blocked() {
    if (!host_.engines_available()) {
        host_.check_engines();
        return true;
    }
    if (host_.reference_probe_running()) {
        services_.show_status(QStringLiteral("別の動画を解析中です。完了後に再度開いてください。"), {}, 5000);
        return true;
    }
    if (host_.media_import_busy()) {
        services_.show_status(QStringLiteral("素材解析の完了後に再度開いてください。"), {}, 5000);
        return true;
    }
    return false;
}

// Every refusal before the checkpoint leaves the editing state untouched and needs no rollback.
// After it, the document waits in pending_document_ for a later step, reached through the
// reference probe or a zero timer.
bool ProjectLoadTransaction::begin_load(ReadDocument &read) {
    if (!read.error.isEmpty()) {
        host_.show_load_error(read.error);
        return false;
    }
    const QString &path = read.path;
    const bool recovery = read.recovery;
    const std::optional<QString> &recorded_project = read.recorded_project;
    const ReferenceChoice &choice = read.choice;
    // Only the document is moved out here; the references above still point into `read`, which has
    // to outlive this call.
    Json document = std::move(read.document);

    if (load_blocked()) return false;
    if (host_.loading_project() || pending_document_) {
        services_.show_status(QStringLiteral("別のプロジェクトを復元中です。完了後に再度開いてください。"), {}, 5000);
        return false;
    }

    // From here on every failure rolls back to this checkpoint.
    checkpoint_ = capture_checkpoint();
    // An autosave of "a.velprj" gets that project as its target and the autosave file as its
    // recovery source. An autosave that names no project leaves the target empty, so the restored
    // project has no path.
    target_path_ = recovery ? recorded_project : std::optional<QString>(path);
    recovery_source_ = recovery ? std::optional<QString>(path) : std::nullopt;

    host_.advance_project_generation();
    const Json &missing = member_or_empty(document, "missing_sources");
    if (missing.is_array()) {
        // Put into the same canonical form that choose_project_reference compares, so both treat
        // the same files as offline.
        for (const Json &item : missing) {
            const QString source = json_qstring(item);
            if (!source.isEmpty()) host_.add_forced_offline_path(canonical_source_path(source));
        }
    }
    host_.set_missing_sources(choice.missing);
    restore_duration_migrated_ = false;
    // A version that cannot be read as an integer is taken as the current format version.
    const auto version = document_integer(member_or_empty(document, "version"));
    pending_version_ = version ? int(*version) : PROJECT_FORMAT_VERSION;
    pending_is_recovery_ = recovery;
    offline_fallback_requested_ = false;
    offline_fallback_reason_.clear();
    forced_offline_reference_.clear();
    host_.set_loading_project(true);
    pending_document_ = std::move(document);
    pending_records_ = std::move(read.records);

    try {
        stage(QStringLiteral("start"));
        bool started = false;
        // With a video to probe, the load goes on when the worker reports back; without one, the
        // offline road schedules the restore itself. Either way the document has not been applied
        // when this method returns.
        if (choice.probe) {
            started = host_.tear_down_for_reference_probe(*choice.probe);
            if (started) {
                stage(QStringLiteral("teardown"));
                host_.start_reference_probe_worker(*choice.probe);
            }
        } else {
            started = prepare_offline_restore(*pending_document_, choice.offline);
        }
        if (!started) {
            // Puts the old state back without an error box; the message is shown only if that
            // restore fails too.
            rollback(QStringLiteral("プロジェクトの読み込みを開始できませんでした。"), false);
            return false;
        }
    } catch (const std::exception &error) {
        rollback(error_text(error), true);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------
// The online road's outcomes
// ---------------------------------------------------------------------------

void ProjectLoadTransaction::on_reference_probe_finished() {
    // Acts only when request_offline_fallback was called for a load still pending, so after a
    // successful probe this does nothing.
    if (!offline_fallback_requested_ || !pending_document_) return;
    const QString reason = offline_fallback_reason_;
    try {
        // A false result means that another activity blocked the restore; the load then rolls back
        // below, with the probe's reason at the head of the message.
        if (prepare_offline_restore(*pending_document_, host_.reference_path())) return;
    } catch (const std::exception &error) {
        rollback(error_text(error), true);
        return;
    }
    const QString shown = host_.translate(reason.isEmpty() ? QStringLiteral("基準素材を解析できませんでした。") : reason);
    rollback(shown + QStringLiteral("\n\n") + host_.translate(QStringLiteral("保存済みの編集状態も復元できませんでした。")));
}

// Only records the wish and prepares the window; the restore starts in
// on_reference_probe_finished. False tells the caller that no document is pending, so there is
// nothing to fall back to.
bool ProjectLoadTransaction::request_offline_fallback(const QString &reason) {
    if (!pending_document_) return false;
    offline_fallback_requested_ = true;
    offline_fallback_reason_ = reason;
    const std::optional<QString> reference = host_.reference_path();
    if (reference && !reference->isEmpty()) {
        // Marked offline at the host and remembered here as well, because
        // restore_after_reference_probe passes it to the snapshot restore as a forced offline
        // source.
        forced_offline_reference_ = canonical_source_path(*reference);
        host_.add_forced_offline_path(forced_offline_reference_);
    }
    host_.clear_pending_media_drops();
    host_.show_source_labels({}, false, QStringLiteral("オフライン復元準備中"));
    services_.show_status(QStringLiteral("基準素材を読み込めないため、保存済みの編集状態をオフラインで復元します…"), {}, 6000);
    return true;
}

// Withdraws only the fallback request; the pending document and its checkpoint stay.
void ProjectLoadTransaction::clear_offline_fallback() {
    offline_fallback_requested_ = false;
    offline_fallback_reason_.clear();
    forced_offline_reference_.clear();
}

// Unlike clear_pending, leaves the checkpoint and the target paths in place, so a rollback
// afterwards can still bring back the former state.
void ProjectLoadTransaction::abandon_pending_document() {
    pending_document_.reset();
    pending_records_.reset();
    pending_is_recovery_ = false;
}

// ---------------------------------------------------------------------------
// The offline road
// ---------------------------------------------------------------------------

bool ProjectLoadTransaction::prepare_offline_restore(const Json &document, const std::optional<QString> &reference) {
    // A reference without a video extension is dropped, and without a reference the window shows
    // an independent sequence whatever mode the document states.
    std::optional<QString> kept = reference;
    if (kept && !has_video_extension(*kept)) kept.reset();
    const bool independent =
        json_qstring(member_or_empty(document, "sequence_reference_mode")).trimmed().toLower() == u"independent" || !kept;
    // Checked before the clear below, while the window still holds its state.
    if (load_blocked()) return false;
    host_.clear_for_offline_restore(document, kept);
    stage(QStringLiteral("offline"));
    // The clear took the range marks away and announced the cleared timing;
    // the timeline and the position slider follow it from the project model.
    if (independent)
        host_.show_source_labels(QStringLiteral("画像シーケンス"), false,
                                 QStringLiteral("基準動画を使用しない独立シーケンスを復元します。"));
    else
        host_.show_source_labels(QFileInfo(*kept).fileName(), true,
                                 QStringLiteral("基準素材はオフラインです。保存済みのシーケンス情報で復元します。"));
    host_.set_export_enabled(false);
    services_.show_status(independent ? QStringLiteral("独立シーケンスを復元しています…")
                                  : QStringLiteral("オフライン素材を保持したままプロジェクトを復元しています…"),
                      {}, 0);
    // Deferred to the next turn of the event loop so that the caller finishes first: the document
    // passed in may be *pending_document_ itself, which the restore moves away.
    QTimer::singleShot(0, this, [this] { restore_after_reference_probe(); });
    return true;
}

// ---------------------------------------------------------------------------
// Applying the document, commit and rollback
// ---------------------------------------------------------------------------

void ProjectLoadTransaction::clear_pending() {
    // Leaves checkpoint_ alone: rollback takes it out before calling this, and the shutdown path
    // resets it on its own.
    pending_document_.reset();
    pending_records_.reset();
    pending_is_recovery_ = false;
    offline_fallback_requested_ = false;
    offline_fallback_reason_.clear();
    forced_offline_reference_.clear();
    target_path_.reset();
    recovery_source_.reset();
}

void ProjectLoadTransaction::restore_after_reference_probe() {
    bool recovered = false;
    try {
        // While the program is closing, the load is dropped without a rollback, since rebuilding
        // the old state would serve no one.
        if (services_.shutdown_in_progress()) {
            clear_pending();
            checkpoint_.reset();
            host_.set_loading_project(false);
            return;
        }
        // Nothing to apply when no document is pending, for instance after it was abandoned; a
        // leftover fallback request is cleared so that it cannot affect a later load.
        if (!pending_document_) {
            offline_fallback_requested_ = false;
            offline_fallback_reason_.clear();
            return;
        }
        // The parsed document of a large project is millions of small
        // values: letting go of them held the window for a second and more
        // after the project was shown, so a worker frees them once the
        // rebuild no longer reads them (also when it fails).
        const ReleasedOffThread held{std::make_shared<Json>(std::move(*pending_document_))};
        // Valid until `held` leaves the try block. On an exception that happens before the catch
        // body runs, so the rollback must not read the document.
        const Json &document = *held.document;
        // A moved-from optional still counts as holding a value, so it is reset for the checks
        // that take pending_document_ as a sign of a running load.
        pending_document_.reset();
        std::shared_ptr<SnapshotRecords> records = std::move(pending_records_);
        offline_fallback_requested_ = false;
        offline_fallback_reason_.clear();
        // Taken and cleared in one step, so the next load does not inherit this forced reference.
        const QString forced_reference = std::exchange(forced_offline_reference_, QString());

        host_.apply_document_settings(document);
        stage(QStringLiteral("apply"));

        QSet<QString> forced;
        if (!forced_reference.isEmpty()) forced.insert(forced_reference);
        // The two long steps of a large open, logged once it has committed:
        // the rebuild of the project and the history's first snapshot.
        QElapsedTimer step;
        step.start();
        host_.restore_document_snapshot(member_or_empty(document, "snapshot"), std::move(records), forced, true);
        host_.finish_document_restore();
        const double restore_ms = double(step.nsecsElapsed()) / 1.0e6;
        step.restart();
        // Follows the rebuild so that the history begins with the loaded project and not with the
        // state before it.
        host_.reset_history();
        const double history_ms = double(step.nsecsElapsed()) / 1.0e6;
        stage(QStringLiteral("history"));
        recovered = pending_is_recovery_;
        // The point of no return: commit drops the checkpoint, so an exception after this line can
        // still be reported but no longer brings the former project back.
        commit(recovered);
        services_.append_performance_log(QStringLiteral("project-load-apply restore=%1ms history=%2ms")
                                         .arg(restore_ms, 0, 'f', 2)
                                         .arg(history_ms, 0, 'f', 2));
    } catch (const std::exception &error) {
        const QString kind = host_.error_kind_name(error);
        services_.append_performance_log(QStringLiteral("project-load-rollback reason=%1: %2").arg(kind, error_text(error)));
        rollback(error_text(error), true);
        return;
    }

    try {
        // In a try of its own because the load is already committed. A failure here clears the
        // loading state and shows the error, while the loaded project stays in place.
        finish_load(recovered);
    } catch (const std::exception &error) {
        rollback(error_text(error), true);
    }
}

void ProjectLoadTransaction::finish_load(bool recovered) {
    if (recovered)
        services_.show_status(QStringLiteral("自動保存された編集内容を復元しました。"), {}, 8000);
    else
        services_.show_status(QStringLiteral("プロジェクトを読み込みました：{0}"),
                          {host_.project_path().value_or(QString())}, 0);
    pending_is_recovery_ = false;
    host_.set_loading_project(false);
    // Read and cleared together, so a later load starts without the mark.
    const bool migrated = std::exchange(restore_duration_migrated_, false);
    const std::optional<QString> project = host_.project_path();
    // A recovered or migrated project differs from the file on disk, so it is marked as changed
    // and can be saved. A recovered one is not added to the recent projects, while a migrated one
    // still is.
    if (recovered || migrated) {
        host_.mark_project_dirty();
        if (migrated && !recovered && project) host_.remember_recent_project(*project);
    } else {
        host_.set_manual_save_dirty(false);
        if (project) host_.remember_recent_project(*project);
    }
    host_.schedule_missing_source_recovery_prompt();
    QTimer::singleShot(RESTRICTED_FEATURE_WARNING_DELAY_MS, this,
                       [this] { host_.warn_if_project_uses_unavailable_restricted_features(); });
    QTimer::singleShot(0, this, [this] { host_.start_next_media_drop_job(); });
}

// The two roads treat autosaves differently. A recovery keeps its autosave file and records it as
// the recovery source, since the restored edits are not yet in a project file; an ordinary open
// discards the autosaves, and does so while the host still holds the former project path.
void ProjectLoadTransaction::commit(bool recovered_project) {
    stage(QStringLiteral("commit"));
    if (recovered_project) {
        host_.set_project_path(target_path_);
        host_.set_autosave_recovery_source(recovery_source_.value_or(QString()));
    } else {
        host_.discard_current_autosave();
        host_.discard_recovery_source();
        host_.set_project_path(target_path_);
    }
    checkpoint_.reset();
    target_path_.reset();
    recovery_source_.reset();
    host_.clear_restricted_warning_signature();
}

// The migration mark belongs to this object and not to the host, so it is added by hand.
// begin_load has to call this before it resets the mark, or a rollback would bring back the wrong
// value.
std::shared_ptr<ProjectLoadCheckpoint> ProjectLoadTransaction::capture_checkpoint() {
    auto checkpoint = std::make_shared<ProjectLoadCheckpoint>();
    host_.capture_editing_state(*checkpoint);
    checkpoint->restore_duration_migrated = restore_duration_migrated_;
    return checkpoint;
}

void ProjectLoadTransaction::rollback(const QString &message, bool show_error) {
    // Taken out of the member first, so a second rollback finds no checkpoint and cannot restore
    // the same state twice.
    const std::shared_ptr<ProjectLoadCheckpoint> checkpoint = std::exchange(checkpoint_, nullptr);
    clear_pending();
    host_.set_loading_project(false);
    restore_duration_migrated_ = false;

    // No checkpoint means that the load was already committed or had not begun, so there is no
    // earlier state to put back and only the message remains.
    if (!checkpoint) {
        if (show_error) host_.show_load_error(message);
        return;
    }

    QString restore_failure;
    try {
        host_.restore_editing_state(*checkpoint);
        // Set only after the host has restored its state; if that throws, the mark stays false, in
        // line with the cleared window.
        restore_duration_migrated_ = checkpoint->restore_duration_migrated;
    } catch (const std::exception &error) {
        restore_failure = error_text(error);
        // Lowered once more because the failed restore may have raised it before throwing; left
        // up, it would make every later load be refused.
        host_.set_loading_project(false);
        host_.clear_after_failed_rollback();
    }

    // A silent rollback still speaks up when the old state could not be restored, because the
    // user's former project is then no longer in the window.
    if (show_error || !restore_failure.isEmpty()) {
        QString text = host_.translate(message);
        if (!restore_failure.isEmpty())
            text += QStringLiteral("\n\n") + host_.translate(QStringLiteral("元の編集状態の画面復元にも失敗しました: {0}"),
                                                             {host_.translate(restore_failure)});
        text += QStringLiteral("\n\n") + host_.translate(ROLLBACK_UNCHANGED_NOTE);
        host_.show_load_error(text);
    }
}

}  // namespace velmora
