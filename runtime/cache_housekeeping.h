#pragma once
// The per-run session cache folder and its clean-up.
//
// Every run keeps its temporary images and render folders in one folder named
// by its session id.  Single files and registered temporary folders are
// removed by one background thread so that a deletion stalled by the file
// system never blocks the event loop or the shutdown; whatever the GUI process
// leaves behind is removed by the launcher's clean-up helper after it ends.
// A recursive removal only ever applies to a folder whose name carries one of
// the program's prefixes and whose owner marker names the session, and it
// never follows a link.
//
// No Qt object is touched here: usable from any thread and from the launcher
// before Qt is loaded.

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace velmora {

inline const char *const SESSION_CACHE_ROOT_ENV = "VELMORA_SESSION_CACHE_ROOT";
inline const char *const SESSION_ID_ENV = "VELMORA_SESSION_ID";
inline const QString SESSION_OWNER_FILE = QStringLiteral(".velmora-session-owner");
inline const QString EXTERNAL_CLEANUP_MANIFEST = QStringLiteral("external_cleanup.jsonl");
inline const QString EXTERNAL_OWNER_FILE = QStringLiteral(".velmora-export-owner");
inline const QString FRAME_OWNER_FILE = QStringLiteral(".velmora-frame-owner");
inline const QString INTERNAL_IMAGE_CACHE_SUFFIX = QStringLiteral(".velcache");
inline const QString EXPORT_TEMP_PREFIX = QStringLiteral(".velmora_export_");
// Inside an export temp folder: the name of the hidden staging file its job
// writes beside the output.  The session clean-up removes that file with the
// folder, so a killed export leaves nothing beside its destination.
inline const QString EXPORT_STAGING_NOTE = QStringLiteral(".velmora_staging");
// Removes the staging file an export temp folder notes, when it is a regular
// file directly beside the folder whose name is a staging name; true when
// nothing is left of it.
bool remove_noted_export_staging(const QString &export_temp_folder);
inline const QString FRAME_TEMP_PREFIX = QStringLiteral("velmora_frame_");
inline const QStringList SESSION_CACHE_SUBDIRECTORIES{QStringLiteral("quick_canvas"), QStringLiteral("frame_exports"),
                                                      QStringLiteral("paused_stills")};
constexpr int BACKGROUND_CLEANUP_QUEUE_LIMIT = 2048;
// A manifest larger than this, or the lines past the limit, are not read.
constexpr qint64 EXTERNAL_MANIFEST_MAX_BYTES = 524288;
constexpr int EXTERNAL_MANIFEST_MAX_LINES = 512;
// Owner markers are tiny; more than this is not a marker of ours.
constexpr qint64 OWNER_MARKER_MAX_BYTES = 512;
// The clean-up thread's name: the full name goes into logs and snapshots, the
// short one onto the thread itself (Linux allows 15 characters).
inline const QString CLEANUP_THREAD_NAME = QStringLiteral("velmora-cache-cleanup");
inline const char *const CLEANUP_THREAD_OS_NAME = "velmora-cleanup";
inline const QString SESSION_ACTIVITY_DIRECTORY = QStringLiteral(".velmora-activity");
inline const QString SESSION_ACTIVITY_LOCK_SUFFIX = QStringLiteral(".lock");

// ---- session ids ---------------------------------------------------------

// 1 to 128 characters: an ASCII letter or digit, then letters, digits, "_",
// "." or "-".  Surrounding white space is removed before the test.
bool is_valid_session_id(const QString &value);
// The stripped id; throws ValueError "invalid Velmora session id" otherwise.
QString strict_session_id(const QString &value);
// "direct_" + local "%Y%m%d_%H%M%S" + "_" + pid + "_" + 8 hex digits of a
// random UUID; fixed once per process.
QString direct_session_id();
// VELMORA_SESSION_ID when valid, else the direct session id.  Never throws.
QString current_session_id();

// ---- sessions root and session folder ------------------------------------

// The two allowed sessions roots in order of preference, resolved:
// user_data_root()/cache/sessions and <temp>/Velmora/cache/sessions.
QStringList allowed_session_cache_roots();
// Chooses and creates the sessions root and publishes it in
// VELMORA_SESSION_CACHE_ROOT.  Throws IoError "Velmora could not create a
// writable per-session cache root" when no allowed root can be created.
QString configure_session_cache_root();
// The session cache folder of the id (default: current_session_id()); with
// create, the folder and its owner marker are created.  Throws ValueError for
// an invalid id and IoError when the folder cannot be created.
QString session_cache_root(const std::optional<QString> &session_id = std::nullopt, bool create = false);
// One of SESSION_CACHE_SUBDIRECTORIES of this session's folder, created and
// registered for file clean-up.  Throws ValueError "unsupported Velmora cache
// kind: <name>" for any other name.
QString session_cache_subdir(const QString &name);

// ---- background clean-up -------------------------------------------------

struct BackgroundCleanupSnapshot {
    bool worker_alive = false;
    qint64 queued = 0;
    qint64 pending = 0;
    qint64 enqueued = 0;
    qint64 completed = 0;
    qint64 failed = 0;
    qint64 dropped = 0;
    qint64 session_directories = 0;
    qint64 frame_directories = 0;
    qint64 owned_external = 0;
    qint64 owned_frames = 0;
};

// The registries, the bounded queue and the clean-up thread of one process.
// The free functions below use the process-wide instance; tests make their
// own to control the capacity and hold the thread.
class SessionCacheHousekeeping {
public:
    explicit SessionCacheHousekeeping(int queue_limit = BACKGROUND_CLEANUP_QUEUE_LIMIT);
    ~SessionCacheHousekeeping();
    SessionCacheHousekeeping(const SessionCacheHousekeeping &) = delete;
    SessionCacheHousekeeping &operator=(const SessionCacheHousekeeping &) = delete;

    static SessionCacheHousekeeping &instance();

    QString session_cache_subdir(const QString &name);
    bool schedule_session_cache_file_cleanup(const QString &path);
    bool register_external_cleanup_path(const QString &path);
    bool schedule_external_cleanup_path(const QString &path);
    bool register_frame_temp_cleanup_path(const QString &path);
    bool schedule_frame_temp_cleanup(const QString &path);
    BackgroundCleanupSnapshot snapshot() const;

    // Called on the clean-up thread before each request is carried out.
    void set_before_request_hook(std::function<void()> hook);
    // Waits until no request is queued or running (for tests and shutdown
    // diagnostics); false when the time ran out.
    bool wait_idle(int timeout_ms) const;

    struct Request {
        QString kind;
        QString target;
        QString pending_key;
        QString ownership_key;
    };
    struct State;

private:
    bool _enqueue(const QString &kind, const QString &path, const QString &ownership_key);
    bool _ensure_thread();
    bool _schedule_owned(bool frame, const QString &path);

    std::shared_ptr<State> _state;
};

bool schedule_session_cache_file_cleanup(const QString &path);
bool register_external_cleanup_path(const QString &path);
bool schedule_external_cleanup_path(const QString &path);
bool register_frame_temp_cleanup_path(const QString &path);
bool schedule_frame_temp_cleanup(const QString &path);
BackgroundCleanupSnapshot background_cleanup_snapshot();

// ---- removal of a finished session ---------------------------------------

struct SessionCacheCleanupResult {
    QString status;  // "deleted", "missing", "external-deferred", "session-deferred", "unsafe-root", "owner-mismatch"
    int removed_external = 0;
    // For "session-deferred": why the activity lock could not be checked,
    // empty when a running session holds it.
    QString lock_failure;
};

// The export temp folders a finished session's manifest names and that still
// qualify for removal (prefix, real folder, no link on the way, owner marker
// naming session_id), in line order, each once.
QStringList read_external_cleanup_manifest(const QString &session_folder, const QString &session_id);
// Removes a finished session's export temp folders and then its session
// folder.  A session still running (its activity lock is held) is left alone
// with "session-deferred".  Throws ValueError for an invalid id and IoError
// when no sessions root can be created.
SessionCacheCleanupResult cleanup_session_cache(const QString &session_id);
// What a start finds of runs that ended without their clean-up (a killed
// program, a killed launcher): every session folder of the sessions root
// other than `own_session_id` whose owner marker names it goes through
// cleanup_session_cache, which leaves a session whose program still runs
// alone and removes, of an ended one, only the export work folders its
// manifest names and marks as its own, the staging files they note, and the
// session folder.  Returns the ids removed.  Never throws.
QStringList cleanup_abandoned_sessions(const QString &own_session_id);
// Exit code of the clean-up helper mode for a status: 0, 3, 75 or 76.
int cleanup_status_exit_code(const QString &status);

// The lock files killed runs left in the activity folder of `root` (a run
// removes its own when it ends; a killed one cannot): every
// "<session id>.lock" directly in "<root>/.velmora-activity" that is a
// regular file (never a link) and that no running program holds is removed
// while this call holds its lock, so that a program opening it meanwhile
// finds the name gone and locks a fresh file.  The lock of
// `own_session_id`, locks held by running programs and every other entry
// stay.  Returns the session ids whose locks went.  Never throws.
QStringList remove_released_activity_locks(const QString &root, const QString &own_session_id);

// ---- session activity lease ----------------------------------------------


// Proof that this process uses one session folder: an exclusive, non-blocking
// flock on "<root>/.velmora-activity/<id>.lock" beside the session folder.
// Constructed without a folder it uses (and creates) this session's cache
// folder.  Never throws; `held()` tells whether the lock was taken.
class SessionActivityLease {
public:
    SessionActivityLease();
    SessionActivityLease(const QString &session_folder, const QString &session_id);
    ~SessionActivityLease();
    SessionActivityLease(const SessionActivityLease &) = delete;
    SessionActivityLease &operator=(const SessionActivityLease &) = delete;

    bool held() const { return _held; }
    // Why the lock could not be checked: empty when it is held or when
    // another running session holds it, else the reason (a folder or file
    // that is not what it must be, or the system's error).
    QString failure_reason() const { return _failure_reason; }
    QString directory() const { return _directory; }
    QString path() const { return _path; }
    // Releases the lock; closing twice is harmless.
    void close();
    // Removes the lock file while the lock is still held, then releases it,
    // so that lock files of ended runs do not pile up.  A process that
    // opened the old file meanwhile finds after locking that the name no
    // longer leads to it and takes the lock again on a fresh file.
    void close_and_remove();

private:
    void _acquire(const QString &session_folder, const QString &session_id);
    bool _try_acquire(const QString &root, const QString &activity);

    bool _held = false;
    QString _failure_reason;
    int _fd = -1;
    QString _directory;
    QString _path;
};

}  // namespace velmora
