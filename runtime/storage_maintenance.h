#pragma once
// Measuring and cleaning the storage the program owns outside the user's
// documents: the persistent waveform cache, the per-session cache folders
// and the per-session log folders.
//
// Four rules hold for every operation here:
// - only direct children of a validated root are touched, and no symbolic
//   link is ever followed (a link met inside a tree goes as a link);
// - every directory walk is bounded and can be cancelled between entries;
// - a session whose program still runs holds the flock of its activity lock
//   file, and only a session whose lock can be taken here is deleted (a
//   session folder without a lock file counts as running);
// - nothing raises for a missing, unreadable or unsafe entry: the results
//   count what was removed, kept, skipped and failed.
//
// Plain functions on paths, no Qt object: they run on the storage
// maintenance worker's thread.

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace velmora {

// Returns true when the caller wants the operation to stop.
using CancelTest = std::function<bool()>;

// One measurement of a folder tree.
struct UsageSnapshot {
    qint64 file_count = 0;
    qint64 directory_count = 0;  // the measured root itself not included
    qint64 total_bytes = 0;
    qint64 skipped_entries = 0;
    bool complete = true;

    bool operator==(const UsageSnapshot &) const = default;
};

// What one clean-up did.
struct CleanupReport {
    qint64 removed_directories = 0;
    qint64 removed_files = 0;
    qint64 removed_bytes = 0;
    qint64 kept_directories = 0;
    qint64 skipped_entries = 0;
    qint64 errors = 0;

    bool operator==(const CleanupReport &) const = default;
};

CleanupReport _merge_cleanup_reports(const CleanupReport &a, const CleanupReport &b);

inline constexpr int _MAX_SESSION_ROOT_ENTRIES = 100000;
inline constexpr int DEFAULT_USAGE_MAX_ENTRIES = 100000;
inline constexpr int DEFAULT_USAGE_MAX_DEPTH = 64;
inline constexpr int DEFAULT_REMOVAL_MAX_ENTRIES = 100000;

// ---- link-safe path guards -----------------------------------------------

// A leading home mark expanded, made absolute, "." and ".." collapsed; no
// link resolved.
QString _lexical_absolute(const QString &path);
// The path itself is a directory / regular file, not a link.
bool _is_direct_directory(const QString &path);
bool _is_direct_regular_file(const QString &path);
// This platform has no reparse points: always false.
bool _is_reparse_stat(const struct stat &st);
// The child's lexical parent is exactly the root, the root is a real
// directory, and the child a real directory (or, with directory false, a real
// regular file).
bool _validated_direct_child(const QString &root, const QString &child, bool directory = true);
// Creates the folder and its parents when missing; true when it then is a
// real directory (the folder itself not a link).
bool _ensure_direct_directory(const QString &path);
// Deletes a real regular file: (1, its size), else (0, 0).
std::pair<int, qint64> _safe_unlink_direct(const QString &path);
// Both the path (not followed) and the open file are the same plain regular
// file: when both report a file number, number and device agree.
bool _opened_file_matches_path(const QString &path, int fd);
// At most 512 bytes of strict UTF-8, trimmed; empty for anything else.
QString _read_direct_owner(const QString &path);

// ---- session activity locks ----------------------------------------------

// Flock of the open file (at offset 0), failing at once when held elsewhere.
bool _lock_descriptor_nonblocking(int fd);
void _unlock_descriptor(int fd);

// An open, locked activity lock file proving that a session is not running.
class SessionGuard {
public:
    SessionGuard() = default;
    SessionGuard(int fd, QString lock_path) : _fd(fd), _lock_path(std::move(lock_path)) {}
    SessionGuard(SessionGuard &&other) noexcept;
    SessionGuard &operator=(SessionGuard &&other) noexcept;
    SessionGuard(const SessionGuard &) = delete;
    SessionGuard &operator=(const SessionGuard &) = delete;
    ~SessionGuard();

    bool held() const { return _fd >= 0; }
    int fd() const { return _fd; }
    const QString &lock_path() const { return _lock_path; }
    // The session is gone: its lock file is removed while the lock is still
    // held (a lease that opened it meanwhile sees the name lead elsewhere and
    // opens it again), then the lock is released.
    void remove_lock_file_and_release();
    void release();

private:
    int _fd = -1;
    QString _lock_path;
};

std::optional<SessionGuard> _acquire_inactive_session_guard(const QString &session_folder);
void _release_session_guard(std::optional<SessionGuard> &guard);
// True for a running session, a session without a lock file, and any doubt.
bool _session_activity_is_locked(const QString &session_folder);

// ---- bounded measurement ---------------------------------------------------

UsageSnapshot cache_usage_snapshot(const QString &root, int max_entries = DEFAULT_USAGE_MAX_ENTRIES,
                                   int max_depth = DEFAULT_USAGE_MAX_DEPTH, const CancelTest &cancelled = {});

// ---- bounded tree removal --------------------------------------------------

// All that one session folder holds, found by one bounded walk.  Paths are
// relative to the root's open descriptor, so that the removal reaches every
// entry through verified folder descriptors and never through a link.
struct RemovalPlan {
    struct Entry {
        QByteArray relative;  // components joined by "/" below the root
        qint64 size = 0;
    };
    struct Folder {
        QByteArray relative;
        dev_t device = 0;
        ino_t inode = 0;
    };
    QString root;
    std::vector<Entry> files;      // files and links, in walk order
    std::vector<Folder> folders;   // each folder after all it holds; the child itself last
    qint64 skipped_entries = 0;
};

std::optional<RemovalPlan> _plan_direct_tree_removal(const QString &root, const QString &child,
                                                     int max_entries = DEFAULT_REMOVAL_MAX_ENTRIES,
                                                     const CancelTest &cancelled = {});
CleanupReport _remove_planned_tree(const RemovalPlan &plan, const CancelTest &cancelled = {});

// ---- sessions roots ----------------------------------------------------------

// Deletes ended sessions' log folders beyond the `keep_recent` newest; the
// current session's, running sessions' and lock-less folders stay.
CleanupReport prune_old_session_logs(const QString &log_sessions_root,
                                     const std::optional<QString> &current_session = std::nullopt, int keep_recent = 10,
                                     const CancelTest &cancelled = {});
// Deletes ended sessions' cache folders (whose owner marker names them)
// beyond the `keep_recent` newest.  Without a root, the parent of this
// session's cache folder; that default throws when it cannot be determined.
CleanupReport cleanup_owned_session_caches(const std::optional<QString> &sessions_root = std::nullopt,
                                           const std::optional<QString> &current_session = std::nullopt,
                                           int keep_recent = 0, const CancelTest &cancelled = {});

}  // namespace velmora
