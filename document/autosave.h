#pragma once
// Autosave files and crash recovery.
//
// Each run writes its autosave document into one file of a per-user
// recovery folder, "session_<pid>_<10 hex>.velautosave", 2.5 s after the
// last edit.  A clean end deletes it; after a crash it stays and the next
// start offers the newest valid one.  The folder holds the user's work in
// clear, so it is private: created 0700, and an existing folder is used
// only when it is a real directory (never a link) owned by this user and
// not writable by others.

#include "core/atomic_write.h"  // ensure_private_directory
#include "core/host_services.h"
#include "core/json.h"
#include "core/snapshot_value.h"
#include "document/project_document.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace velmora {

inline const QString AUTOSAVE_SUFFIX = QStringLiteral(".velautosave");
inline const QString AUTOSAVE_PREFIX = QStringLiteral("session_");
constexpr int AUTOSAVE_DELAY_MS = 2500;
constexpr int AUTOSAVE_RETRY_MS = 8000;
constexpr int EDIT_QUIET_MS = 1500;
constexpr std::int64_t AUTOSAVE_MAX_AGE_SECONDS = 2592000;  // 30 days
constexpr int AUTOSAVE_KEEP_NEWEST = 10;

// The process id, "_" and 10 lower-case hexadecimal digits of a random UUID.
QString new_autosave_session_id();
// "session_" + id + ".velautosave".
QString autosave_file_name(const QString &session_id);

// The folders the recovery folder may live in, in order of preference.
struct RecoveryRoots {
    QString data_root;           // the platform's per-user data folder
    QString application_folder;  // the executable's folder
    QString temp_folder;         // the system's temporary folder
    QString namespace_name;      // "NovueEditor", or "VelmoraStabilityPreview" in private builds
};
RecoveryRoots default_recovery_roots();

// The recovery folder: <data root>/<namespace>/recovery; else
// <application folder>/recovery; else <temp>/<namespace>/recovery; and when
// that shared place cannot be verified either, a fresh private folder made
// by mkdtemp in the temporary folder.  Raises IoError only when even that
// fails.
QString resolve_autosave_root(const RecoveryRoots &roots = default_recovery_roots());

// One file of the recovery folder, as lstat sees it.
struct AutosaveFileEntry {
    QString path;
    std::int64_t mtime_ns = 0;
    bool regular = false;  // a regular file (not a link, folder or device)
};
// The entries named "session_*.velautosave", newest first.  Raises IoError
// when the folder cannot be listed.
std::vector<AutosaveFileEntry> list_autosave_files(const QString &folder);

// Deletes the autosave files of other runs that are more than 30 days old
// or not among the newest 10 positions (this run's own file keeps its
// position but is never deleted).  Errors on one file skip it; a folder
// that cannot be listed ends the clean-up.  Stale temporary files of
// killed autosave writes go too (remove_stale_temporaries_in).  Returns the
// deleted paths.
// An autosave whose writer still runs (another running copy of the
// program) is neither deleted nor offered: `writer_running`, when given,
// answers for a path; autosave_session_id gives the run it belongs to.
using AutosaveWriterRunning = std::function<bool(const QString &path)>;
QStringList cleanup_old_autosaves(const QString &folder, const QString &own_path, const QDateTime &now,
                                  const AutosaveWriterRunning &writer_running = {});
// The session id in an autosave file name, nothing for another name.
std::optional<QString> autosave_session_id(const QString &path);

// Proof that a run still writes its autosave: an exclusive flock on
// "session_<id>.lock" beside the autosave file, held for the whole run.
// Never throws; `held()` tells whether the lock was taken.
class AutosaveRunLock {
public:
    AutosaveRunLock(const QString &folder, const QString &session_id);
    ~AutosaveRunLock();
    AutosaveRunLock(const AutosaveRunLock &) = delete;
    AutosaveRunLock &operator=(const AutosaveRunLock &) = delete;
    bool held() const { return fd_ >= 0; }
    QString path() const { return path_; }
    // Removes the lock file while still holding it, then releases it.
    void close_and_remove();

private:
    int fd_ = -1;
    QString path_;
};

// Deletes the run locks of the folder that no running copy of the program
// holds (left by killed runs), never this run's own; returns their paths.
// A run that opened such a file just before finds after locking that the
// name no longer leads to it and locks a fresh one.
QStringList remove_stale_run_locks(const QString &folder, const QString &own_path);

// Whether the run that writes the autosave at `path` still runs: the
// process named by its session id ("<pid>_<hex>") is alive and holds the
// run's lock.  A file of another form, or a lock nobody holds, is a
// crash's leftover.
bool autosave_writer_running(const QString &path);

// Whether a parsed file may be offered for recovery: an object whose
// `version` is the integer 25 (the validator's integer rule, so a file the
// loader would refuse is never offered), whose `format` is the project tag
// and whose `autosave` section is present and not empty.
bool is_recovery_candidate_document(const Json &document);

// After the clean-up: the newest regular autosave file of another run that
// reads as UTF-8 JSON and passes is_recovery_candidate_document.
// With `project_file`, only an autosave of that saved project counts (its
// recorded project path names the same file).
std::optional<QString> latest_recovery_candidate(const QString &folder, const QString &own_path, const QDateTime &now,
                                                 const AutosaveWriterRunning &writer_running = {},
                                                 const std::optional<QString> &project_file = std::nullopt);
// The project file an autosave document belongs to: the section's
// `project_path`, else the document's; empty for a never-saved project.
QString recovery_project_path(const Json &document);

// What the recovery prompt shows for a candidate.
struct RecoveryPromptValues {
    QString saved_at;   // `saved_at` of the section, else the file's local modification time
    QString project;    // section project path, else document project path, else "未保存のプロジェクト"
    QString reference;  // reference_path, else base_path, else "画像シーケンス" / "不明"
};
RecoveryPromptValues recovery_prompt_values(const Json &document, const QDateTime &file_modified);

// The recovery prompt's texts (Japanese source texts; the window translates
// them and fills in {0}).
inline const QString RECOVERY_PROMPT_TITLE = QStringLiteral("編集内容の復旧");
inline const QString RECOVERY_PROMPT_TEXT = QStringLiteral("前回、正常終了前に保存された編集内容が見つかりました。");
inline const QStringList RECOVERY_PROMPT_LINES = {
    QStringLiteral("自動保存日時: {0}"), QStringLiteral("プロジェクト: {1}"), QStringLiteral("基準素材: {2}"), QString(),
    QStringLiteral("この内容を復旧しますか？"), QStringLiteral("「いいえ」を選ぶと、この復旧データは破棄されます。")};
inline const QString LEGACY_PROJECT_TITLE = QStringLiteral("旧プロジェクト形式");
inline const QString LEGACY_PROJECT_TEXT = QStringLiteral("この版では旧 .velmora / .nvproj プロジェクトを開けません。");
inline const QString LEGACY_PROJECT_HINT = QStringLiteral("新しい .velprj 形式でプロジェクトを作成してください。");

// What start-up does with the file named on the command line.
enum class StartupFileRole {
    None,            // no start-up file, or not a regular file: recovery may be offered
    ProjectDocument, // ".velprj": opened without recovery; no recovery is offered
    LegacyProject,   // ".nvproj" or ".velmora": the old-format warning, nothing else
    ReferenceMedia,  // anything else: opened as the reference video after recovery was offered
};
StartupFileRole startup_file_role(const QString &path);

// --- the autosave cycle ----------------------------------------------------------

struct AutosaveWriteRequest {
    QString token;
    DocumentPtr document;
    // When set, the document's "snapshot" section is left for the writer
    // to fill from this shared snapshot (see DocumentWriteThread).
    SnapshotPtr snapshot;
    std::int64_t revision = 0;
    bool silent = false;
};

// What the autosave cycle needs of the window.
class AutosaveHost {
public:
    virtual ~AutosaveHost() = default;
    // A load owns the project or a restore runs: edits do not mark dirty.
    virtual bool project_owned_by_restore() const = 0;
    // The history controller is busy (besides the above): nothing is written.
    virtual bool history_busy() const = 0;
    virtual bool edits_blocked() const = 0;
    virtual bool player_eviction_backlogged() const = 0;
    // Title " *" and the header's unsaved mark.
    virtual void show_manual_save_dirty(bool dirty) = 0;
    // The single-shot autosave timer.
    virtual void start_timer(int interval_ms) = 0;
    virtual void stop_timer() = 0;
    // The autosave document; may raise IoError, ValueError.
    virtual Json build_autosave_document() = 0;
    // Whether the last build reused the committed history snapshot.
    virtual bool autosave_snapshot_reused() const = 0;
    // The snapshot the last built document leaves to the writer (its
    // "snapshot" section then holds null), or none when the document holds
    // its snapshot itself.
    virtual SnapshotPtr autosave_document_snapshot() const = 0;
    // Makes, registers ("autosave") and starts an AutosaveWriteWorker for the
    // request on autosave_path(), its signals connected to the controller.
    virtual void start_autosave_worker(const AutosaveWriteRequest &request, const QString &path) = 0;
    // Asks the running autosave worker to stop.
    virtual void interrupt_autosave_worker() = 0;
    virtual QString translate(const QString &text) const = 0;
    virtual bool performance_monitor_on() const = 0;
    virtual void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) = 0;
};

class AutosaveController {
public:
    // `now` is a monotonic clock in seconds.
    AutosaveController(AutosaveHost &host, HostServices &services, QString autosave_path,
                       std::function<double()> now = {});

    const QString &autosave_path() const { return path_; }

    // An edit the edit history does not hold (output settings, a track's
    // height, a recovered project): from now on no undo leads back to the
    // saved state.
    void mark_project_dirty();
    // A history step was committed, undone or redone.  `at_saved_state`:
    // the history stands where it stood at the last save, open or New, so
    // the unsaved mark goes, unless an edit outside the history came since.
    void mark_history_moved(bool at_saved_state);
    void mark_edit_operation(int quiet_ms = EDIT_QUIET_MS);
    // Sets the unsaved mark outright (a save, an open, New, a failed save).
    void set_manual_save_dirty(bool dirty);
    void write_autosave(bool force = false, bool silent = false);
    void start_autosave_write(const AutosaveWriteRequest &request);
    // Starts the coalesced pending write, when there is one; whether it did.
    bool start_pending_write();

    void on_write_succeeded(const QString &token, double elapsed_ms);
    void on_write_failed(const QString &token, const QString &message, double elapsed_ms);
    void on_write_finished(const QString &token);

    void discard_current_autosave();
    void discard_recovery_source();
    void set_recovery_source(const QString &path) { recovery_source_ = path; }
    const QString &recovery_source() const { return recovery_source_; }

    bool manual_save_dirty() const { return manual_dirty_; }
    bool autosave_dirty() const { return autosave_dirty_; }
    std::int64_t revision() const { return revision_; }
    double quiet_until() const { return quiet_until_; }
    bool worker_running() const { return !running_token_.isEmpty(); }
    const std::optional<AutosaveWriteRequest> &pending() const { return pending_; }
    const QString &last_error() const { return last_error_; }

    // Load checkpoint support: the flags a rolled-back load puts back.
    void restore_state(bool manual_dirty, bool autosave_dirty, std::int64_t revision, const QString &recovery_source);

private:
    // The guards every dirty mark shares; false when the mark is ignored.
    bool may_mark_dirty() const;
    void mark_changed(bool manual_dirty);
    void show_manual_dirty(bool dirty);

    AutosaveHost &host_;
    HostServices &services_;
    QString path_;
    std::function<double()> now_;
    bool manual_dirty_ = false;
    // Set by an edit outside the history and by an unsaved mark set
    // outright; cleared when the project is marked saved.
    bool changed_outside_history_ = false;
    bool autosave_dirty_ = false;
    std::int64_t revision_ = 0;
    double quiet_until_ = 0.0;
    QString running_token_;
    std::optional<AutosaveWriteRequest> pending_;
    struct Context {
        std::int64_t revision = 0;
        bool silent = true;
    };
    QHash<QString, Context> contexts_;
    QSet<QString> ignored_tokens_;
    QString last_error_;
    QString recovery_source_;
};

// Whether the committed history snapshot still describes the live project:
// it holds lists of layers and tracks with the same non-empty ids, in
// number and set, as the live clips and tracks.
bool committed_snapshot_matches(const EditableSnapshot &committed, const QStringList &live_layer_ids,
                                const QStringList &live_track_ids);
// The committed snapshot with the live selection and project duration; it
// shares the committed clips and tracks.
EditableSnapshot autosave_snapshot_from_committed(const EditableSnapshot &committed,
                                                  const std::optional<QString> &selected_layer_id,
                                                  const QStringList &selected_layer_ids,
                                                  std::int64_t sequence_duration_ms);

}  // namespace velmora
