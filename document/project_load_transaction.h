#pragma once
// Opening a project document as a transaction.  The controller reads and
// validates the document, takes a checkpoint of the whole editing state,
// has the project torn down and rebuilt from the document (after a probe of
// its reference video, or offline from the saved values), then commits, or
// rolls back to the checkpoint on any failure: a failed load writes neither
// the document nor the autosave, and the previous project comes back.
//
// It owns the pending load (the document, its version, whether it is a
// recovery, the offline fallback and its reason, the reference forced
// offline, the checkpoint, the target path and recovery source), the
// duration-migration mark of the load and the stage seam through which tests
// make a stage fail.  The window answers through ProjectLoadHost over the
// live project (held by the project model), the reference probe worker (the
// media import queue's) and the message boxes.  It
// refuses a second load while one is pending, and a load while the host says
// loading is blocked.

#include "core/host_services.h"
#include "core/json.h"
#include "core/snapshot_records.h"
#include "document/project_load.h"

#include <QObject>
#include <QPointer>
#include <QThread>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace velmora {

inline const QString LEGACY_SUFFIX_REFUSAL =
    QStringLiteral("この版は .velprj プロジェクトのみ開けます。旧 .velmora / .nvproj 形式との互換性はありません。");
inline const QString ROLLBACK_UNCHANGED_NOTE = QStringLiteral("直前のプロジェクトと自動保存ファイルは変更していません。");
// How long after a load the restricted-feature warning looks at the project.
constexpr int RESTRICTED_FEATURE_WARNING_DELAY_MS = 250;

class ProjectLoadHost {
public:
    virtual ~ProjectLoadHost() = default;

    // Messages.  The error box is titled PROJECT_LOAD_ERROR_TITLE; its text
    // is shown as given.  `translate` translates a source template and fills
    // "{n}", for a composed message.
    virtual void show_load_error(const QString &text) = 0;
    virtual QString translate(const QString &source_template, const QStringList &arguments = {}) const;

    // Reading.  Raises with a message for the user when the document is not
    // one this version loads.  A large document is read, validated and
    // resolved on a reader thread: these two touch nothing but the document.
    virtual void validate_document(const Json &document) = 0;
    // Resolves the document's relative sources against a project path.
    virtual void resolve_document_sources(Json &document, const QString &project_path) = 0;
    // What a load waits for (see ProjectLoadTransaction::load_blocked):
    // both engine programs found (when not, `check_engines` runs the engine
    // check again, which says what is missing), the reference probe of an
    // opened video, a media import.
    virtual bool engines_available() const = 0;
    virtual void check_engines() = 0;
    virtual bool reference_probe_running() const = 0;
    virtual bool media_import_busy() const = 0;
    // The window's "a load owns the project" flag, read by the autosave,
    // save and history code.
    virtual bool loading_project() const = 0;
    virtual void set_loading_project(bool loading) = 0;

    // The checkpoint: everything but the load's own state.  The restore
    // raises when the previous project cannot be rebuilt.
    virtual void capture_editing_state(ProjectLoadCheckpoint &checkpoint) = 0;
    virtual void restore_editing_state(const ProjectLoadCheckpoint &checkpoint) = 0;
    // After a failed restore: no project, no reference, export off.
    virtual void clear_after_failed_rollback() = 0;

    // The start of a load.
    virtual void advance_project_generation() = 0;
    virtual void add_forced_offline_path(const QString &canonical_path) = 0;
    virtual void set_missing_sources(const QStringList &missing) = 0;
    virtual void clear_pending_media_drops() = 0;

    // The online road: the project is cleared and the path becomes the
    // reference (false when there is no probe program), then the probe
    // worker starts; its outcome comes back through
    // restore_after_reference_probe / request_offline_fallback /
    // on_reference_probe_finished.
    virtual bool tear_down_for_reference_probe(const QString &path) = 0;
    virtual void start_reference_probe_worker(const QString &path) = 0;
    virtual std::optional<QString> reference_path() const = 0;

    // The offline road: the project is cleared, the kept reference (or none)
    // installed with the document's placeholder information.
    virtual void clear_for_offline_restore(const Json &document, const std::optional<QString> &kept_reference) = 0;
    virtual void set_export_enabled(bool enabled) = 0;
    // The sequence's source labels while a load prepares or runs its offline
    // road, until the load ends: `name` (a source text, or the reference
    // file's name when `name_is_file`; empty keeps the name shown) and
    // `info` (a source text).
    virtual void show_source_labels(const QString &name, bool name_is_file, const QString &info) = 0;

    // Applying the document: source manifest, output settings, target track
    // and track heights; then the snapshot; then the defaults a restored
    // project needs (target track, independent sequence information).
    // `records` are the snapshot's clip and track records, decoded when the
    // document was read (null when they were not); the rebuild takes them.
    virtual void apply_document_settings(const Json &document) = 0;
    virtual void restore_document_snapshot(const Json &snapshot, std::shared_ptr<SnapshotRecords> records,
                                           const QSet<QString> &forced_offline_paths,
                                           bool allow_full_source_duration_migration) = 0;
    virtual void finish_document_restore() = 0;
    virtual void reset_history() = 0;
    virtual QString error_kind_name(const std::exception &error) const = 0;

    // The commit and what follows it.
    virtual std::optional<QString> project_path() const = 0;
    virtual void set_project_path(const std::optional<QString> &path) = 0;
    virtual void set_autosave_recovery_source(const QString &path) = 0;
    virtual void discard_current_autosave() = 0;
    virtual void discard_recovery_source() = 0;
    virtual void clear_restricted_warning_signature() = 0;
    virtual void mark_project_dirty() = 0;
    virtual void set_manual_save_dirty(bool dirty) = 0;
    virtual void remember_recent_project(const QString &path) = 0;
    virtual void schedule_missing_source_recovery_prompt() = 0;
    virtual void warn_if_project_uses_unavailable_restricted_features() = 0;
    // Media dropped while the load owned the project waited; the next job
    // starts once the load has ended.
    virtual void start_next_media_drop_job() = 0;
};

// The canonical form of a source path: the resolved file when it exists,
// else the cleaned absolute path.
QString canonical_source_path(const QString &path);

class ProjectLoadTransaction : public QObject {
    Q_OBJECT

public:
    ProjectLoadTransaction(ProjectLoadHost &host, HostServices &services, QObject *parent = nullptr);
    // Waits for a reader thread still running: it calls the host, which must
    // outlive it.
    ~ProjectLoadTransaction() override;

    // Opens `path` (an autosave file when `recovery`); false when the load
    // did not start.  The rest runs from the probe's outcome or the event
    // loop.  A file of background_read_bytes() or more is read, validated and
    // resolved on a reader thread while the window goes on answering (the
    // load owns the project meanwhile); true then means the read started,
    // and a document that cannot be opened is reported when the read ends,
    // with nothing changed.
    bool load_from_path(const QString &path, bool recovery);
    // The refusals a load and its offline road share, each saying why: no
    // engine (the engine check runs again), a reference probe running, a
    // media import running.  True when the load must not go on.
    bool load_blocked();
    qint64 background_read_bytes() const { return background_read_bytes_; }
    void set_background_read_bytes(qint64 bytes) { background_read_bytes_ = bytes; }
    // A reader thread is reading a document for a load.
    bool reading_document() const { return reading_document_; }
    bool prepare_offline_restore(const Json &document, const std::optional<QString> &reference);
    // The reference probe failed or was cancelled: the load goes on offline
    // once the probe has finished.  False when no load is pending.
    bool request_offline_fallback(const QString &reason);
    void on_reference_probe_finished();
    // Applies the pending document, then commits or rolls back.
    void restore_after_reference_probe();
    void commit(bool recovered_project);
    std::shared_ptr<ProjectLoadCheckpoint> capture_checkpoint();
    void rollback(const QString &message, bool show_error = true);

    // Test seam, empty in the program: called as a load passes each of its
    // later stages ("start", "teardown", "offline", "apply", "history",
    // "commit"); a test raises from it to make that stage fail.
    void set_stage_fault(std::function<void(const QString &stage)> fault) { stage_fault_ = std::move(fault); }
    void stage(const QString &name) {
        if (stage_fault_) stage_fault_(name);
    }

    // The pending load, read by the reference probe code and tests.
    bool has_pending_document() const { return pending_document_.has_value(); }
    const std::optional<Json> &pending_document() const { return pending_document_; }
    // The pending snapshot's records, decoded where the document was read.
    const std::shared_ptr<SnapshotRecords> &pending_records() const { return pending_records_; }
    int pending_version() const { return pending_version_; }
    bool pending_is_recovery() const { return pending_is_recovery_; }
    bool offline_fallback_requested() const { return offline_fallback_requested_; }
    const QString &offline_fallback_reason() const { return offline_fallback_reason_; }
    const QString &forced_offline_reference() const { return forced_offline_reference_; }
    const std::shared_ptr<ProjectLoadCheckpoint> &checkpoint() const { return checkpoint_; }
    const std::optional<QString> &target_path() const { return target_path_; }
    const std::optional<QString> &recovery_source() const { return recovery_source_; }

    // A probe that answered after all: the offline fallback is off.
    void clear_offline_fallback();
    // A reference probe failure without a load to fall back to, or a plain
    // video opened: the pending document (if any) and its recovery flag go.
    void abandon_pending_document();
    void clear_recovery_flag() { pending_is_recovery_ = false; }

    // Whether a restore since the load began moved clip durations to their
    // sources' (the project then counts as changed).
    bool restore_duration_migrated() const { return restore_duration_migrated_; }
    void note_restore_duration_migrated() { restore_duration_migrated_ = true; }
    void clear_restore_duration_migrated() { restore_duration_migrated_ = false; }

private:
    struct ReadDocument;
    // Reads, validates and resolves a document; the error text in `error`.
    static void read_document(ProjectLoadHost &host, ReadDocument &read);
    bool begin_load(ReadDocument &read);
    void clear_pending();
    void finish_load(bool recovered);

    ProjectLoadHost &host_;
    HostServices &services_;
    std::optional<Json> pending_document_;
    std::shared_ptr<SnapshotRecords> pending_records_;
    int pending_version_;
    bool pending_is_recovery_ = false;
    bool offline_fallback_requested_ = false;
    QString offline_fallback_reason_;
    QString forced_offline_reference_;
    std::shared_ptr<ProjectLoadCheckpoint> checkpoint_;
    std::optional<QString> target_path_;
    std::optional<QString> recovery_source_;
    bool restore_duration_migrated_ = false;
    // Documents this large are read off the window's thread: a plain parse
    // of a few megabytes already holds the window longer than a frame.
    qint64 background_read_bytes_ = 4 * 1024 * 1024;
    bool reading_document_ = false;
    QPointer<QThread> reader_;
    std::function<void(const QString &stage)> stage_fault_;
};

}  // namespace velmora
