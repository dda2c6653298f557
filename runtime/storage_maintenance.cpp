/*
 * Measures cache folders and deletes old session folders without following links out of the tree.
 * The two cleanup entry points scan a sessions root, set aside the active and locked sessions,
 * sort the rest newest first and remove those past the number to keep. Each removal takes the
 * session's lock, plans the whole tree without touching it, and then deletes by descriptor while
 * comparing device and inode with the plan. The lock is held from before the plan until after the
 * deletion. Results travel as CleanupReport counts, and failures are counted there.
 */
#include "runtime/storage_maintenance.h"

#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {

namespace {

// Paths go to the system calls as bytes in the file system's encoding, not as UTF-16.
QByteArray storage_native(const QString &path) { return QFile::encodeName(path); }

// Reports on the entry itself, so a link shows up as a link and fails the directory and
// regular-file tests built on this.
bool storage_lstat(const QString &path, struct stat *st) {
    if (path.isEmpty()) return false;
    return ::lstat(storage_native(path).constData(), st) == 0;
}

// An empty test means the work cannot be cancelled. A test that throws counts as a cancellation,
// which stops the work instead of letting the exception leave a half-done deletion.
bool storage_cancelled(const CancelTest &cancelled) {
    if (!cancelled) return false;
    try {
        return cancelled();
    } catch (...) {
        return true;
    }
}

bool storage_is_dot(const char *name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

// An open folder listing that closes itself.
class StorageDirReader {
public:
    // Takes ownership of the descriptor.
    explicit StorageDirReader(int fd) {
        // A negative descriptor is accepted and leaves ok() false, so callers can pass the result
        // of an open straight in.
        if (fd >= 0) {
            _dir = ::fdopendir(fd);
            // fdopendir takes the descriptor over only when it succeeds; on failure it has to be
            // closed here.
            if (!_dir) ::close(fd);
        }
    }
    ~StorageDirReader() {
        if (_dir) ::closedir(_dir);
    }
    StorageDirReader(const StorageDirReader &) = delete;
    StorageDirReader &operator=(const StorageDirReader &) = delete;
    bool ok() const { return _dir != nullptr; }
    // The stream keeps ownership of this descriptor; it serves for fstatat calls and must not be
    // closed by the caller.
    int fd() const { return _dir ? ::dirfd(_dir) : -1; }
    // The next entry name other than "." and ".."; null at the end or on an
    // error (then *failed is set).
    const char *next(bool *failed) {
        *failed = false;
        while (true) {
            // readdir returns null both at the end and on an error, and leaves errno alone at the
            // end. Clearing it first is what tells the two apart.
            errno = 0;
            const dirent *entry = ::readdir(_dir);
            if (!entry) {
                *failed = errno != 0;
                return nullptr;
            }
            // The name lies in the stream's own buffer, so it has to be used or copied before the
            // next call.
            if (!storage_is_dot(entry->d_name)) return entry->d_name;
        }
    }

private:
    DIR *_dir = nullptr;
};

// O_NOFOLLOW refuses a link in the last component only; links in earlier components are still
// followed.
int storage_open_dir_nofollow(const QByteArray &path) {
    return ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

// Adds field by field, so reports of several sessions can be folded into one in any order.
CleanupReport _merge_cleanup_reports(const CleanupReport &a, const CleanupReport &b) {
    CleanupReport r;
    r.removed_directories = a.removed_directories + b.removed_directories;
    r.removed_files = a.removed_files + b.removed_files;
    r.removed_bytes = a.removed_bytes + b.removed_bytes;
    r.kept_directories = a.kept_directories + b.kept_directories;
    r.skipped_entries = a.skipped_entries + b.skipped_entries;
    r.errors = a.errors + b.errors;
    return r;
}

// ---- link-safe path guards -----------------------------------------------

QString _lexical_absolute(const QString &path) { return lexical_path(path); }

// Answers false for any status; on this platform links are recognised by the file type in the
// lstat result.
bool _is_reparse_stat(const struct stat &) { return false; }

bool _is_direct_directory(const QString &path) {
    struct stat st {};
    return storage_lstat(path, &st) && S_ISDIR(st.st_mode) && !_is_reparse_stat(st);
}

bool _is_direct_regular_file(const QString &path) {
    struct stat st {};
    return storage_lstat(path, &st) && S_ISREG(st.st_mode) && !_is_reparse_stat(st);
}

// The child has to sit exactly one level below the root: for /data/s, /data/s/a qualifies, while
// /data/s/a/b and /data/s itself do not. Both ends must also be real entries of the expected type,
// not links.
bool _validated_direct_child(const QString &root, const QString &child, bool directory) {
    if (root.isEmpty() || child.isEmpty()) return false;
    const QString root_abs = _lexical_absolute(root);
    const QString child_abs = _lexical_absolute(child);
    if (!_is_direct_directory(root_abs) || child_abs == root_abs || path_parent(child_abs) != root_abs) return false;
    return directory ? _is_direct_directory(child_abs) : _is_direct_regular_file(child_abs);
}

bool _ensure_direct_directory(const QString &path) {
    if (path.isEmpty()) return false;
    const QString target = _lexical_absolute(path);
    // Only a missing entry is created, with access for the owner alone. The result of the creation
    // is not looked at, because the test below decides in either case, also when a file or a link
    // holds the name.
    if (!path_entry_exists(target)) make_directories(target, 0700);
    return _is_direct_directory(target);
}

// Returns the number of files removed and their bytes: {1, size} on success, {0, 0} for a missing
// entry, a link, a folder or a refused unlink. The size is read beforehand, as the path has none
// afterwards.
std::pair<int, qint64> _safe_unlink_direct(const QString &path) {
    struct stat st {};
    const QString target = _lexical_absolute(path);
    if (!storage_lstat(target, &st) || !S_ISREG(st.st_mode) || _is_reparse_stat(st)) return {0, 0};
    if (::unlink(storage_native(target).constData()) != 0) return {0, 0};
    return {1, std::max<qint64>(0, st.st_size)};
}

// Tells whether the path still leads to the file that is open, which fails once the file has been
// removed or replaced. The session lock relies on this before and after locking.
bool _opened_file_matches_path(const QString &path, int fd) {
    struct stat by_path {};
    struct stat by_fd {};
    if (fd < 0 || !storage_lstat(path, &by_path) || ::fstat(fd, &by_fd) != 0) return false;
    if (!S_ISREG(by_path.st_mode) || _is_reparse_stat(by_path)) return false;
    if (!S_ISREG(by_fd.st_mode) || _is_reparse_stat(by_fd)) return false;
    // An inode number of 0 is taken as no usable identity; then the two type tests above decide
    // alone.
    if (by_path.st_ino != 0 && by_fd.st_ino != 0) {
        return by_path.st_ino == by_fd.st_ino && by_path.st_dev == by_fd.st_dev;
    }
    return true;
}

// Returns the trimmed text of the marker, or an empty string on every failure, so callers compare
// it with the session name they expect. The file is checked by path, opened, and checked again by
// descriptor to make sure both are the same file.
QString _read_direct_owner(const QString &path) {
    constexpr qint64 limit = OWNER_MARKER_MAX_BYTES;
    struct stat before {};
    if (!storage_lstat(path, &before) || !S_ISREG(before.st_mode) || _is_reparse_stat(before) || before.st_size > limit)
        return {};
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place; the type test
    // on the descriptor then turns it away.
    const int fd = ::open(storage_native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat opened {};
    const bool same = ::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && !_is_reparse_stat(opened) &&
                      opened.st_size == before.st_size &&
                      (before.st_ino == 0 || opened.st_ino == 0 ||
                       (before.st_ino == opened.st_ino && before.st_dev == opened.st_dev));
    if (!same) {
        ::close(fd);
        return {};
    }
    // One byte more than the limit is read, so a file that grew after the size check shows itself
    // by filling the buffer and is refused below.
    QByteArray data(limit + 1, '\0');
    qsizetype total = 0;
    while (total < data.size()) {
        const ssize_t n = ::read(fd, data.data() + total, size_t(data.size() - total));
        if (n < 0) {
            // A read interrupted by a signal has delivered nothing and is simply repeated.
            if (errno == EINTR) continue;
            ::close(fd);
            return {};
        }
        if (n == 0) break;
        total += n;
    }
    ::close(fd);
    if (total > limit) return {};
    data.truncate(total);
    // Stateless makes a sequence cut off at the end count as an error instead of being kept for a
    // following call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(data);
    // Has to come after the conversion to QString above, because that is when the bytes are
    // decoded and errors are noted.
    if (decoder.hasError()) return {};
    return text.trimmed();
}

// ---- session activity locks ----------------------------------------------

bool _lock_descriptor_nonblocking(int fd) {
    if (fd < 0) return false;
    ::lseek(fd, 0, SEEK_SET);
    // The lock is exclusive and not waited for: if another open of the file holds it, this fails
    // at once. It is advisory, so it works between programs that take it too.
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

void _unlock_descriptor(int fd) {
    if (fd < 0) return;
    ::lseek(fd, 0, SEEK_SET);
    ::flock(fd, LOCK_UN);
}

// The source is left with -1, so that just one of the two objects unlocks and closes the
// descriptor.
SessionGuard::SessionGuard(SessionGuard &&other) noexcept
    : _fd(std::exchange(other._fd, -1)), _lock_path(std::move(other._lock_path)) {}

SessionGuard &SessionGuard::operator=(SessionGuard &&other) noexcept {
    if (this != &other) {
        // The lock held so far is given up before the new one is taken over; without this its
        // descriptor would leak and stay locked.
        release();
        _fd = std::exchange(other._fd, -1);
        _lock_path = std::move(other._lock_path);
    }
    return *this;
}

SessionGuard::~SessionGuard() { release(); }

void SessionGuard::release() {
    // Makes a second release do nothing, so an explicit release may be followed by the destructor.
    if (_fd < 0) return;
    _unlock_descriptor(_fd);
    ::close(_fd);
    _fd = -1;
}

void SessionGuard::remove_lock_file_and_release() {
    // Unlinked while the lock is still held, and only if the path still names this very file.
    // Anyone who opened the old file meanwhile gets the lock afterwards, but finds in the path
    // check that the file is gone.
    if (_fd >= 0 && _opened_file_matches_path(_lock_path, _fd)) ::unlink(storage_native(_lock_path).constData());
    release();
}

// Takes the activity lock of a session that nobody uses. The lock file lies beside the sessions:
// for /r/abc it is "abc" plus the suffix in the activity folder of /r. An empty result means in
// use or not determinable, and callers treat both as a reason to keep the session.
std::optional<SessionGuard> _acquire_inactive_session_guard(const QString &session_folder) {
    if (session_folder.trimmed().isEmpty()) return std::nullopt;
    const QString folder = _lexical_absolute(session_folder);
    const QString root = path_parent(folder);
    const QString activity = root + u'/' + SESSION_ACTIVITY_DIRECTORY;
    if (!_is_direct_directory(root) || !_validated_direct_child(root, folder) || !_validated_direct_child(root, activity))
        return std::nullopt;
    const QString lock = activity + u'/' + path_name(folder) + SESSION_ACTIVITY_LOCK_SUFFIX;
    if (!_validated_direct_child(activity, lock, false)) return std::nullopt;
    // Opened without O_CREAT: a session that has no lock file gets no guard and so is not deleted.
    const int fd = ::open(storage_native(lock).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    // The path is compared before locking, so that a file swapped in since the check above is not
    // locked.
    if (!_opened_file_matches_path(lock, fd) || !_lock_descriptor_nonblocking(fd)) {
        ::close(fd);
        return std::nullopt;
    }
    // Its holder may have removed the file between our open and our lock.
    if (!_opened_file_matches_path(lock, fd)) {
        _unlock_descriptor(fd);
        ::close(fd);
        return std::nullopt;
    }
    return SessionGuard(fd, lock);
}

// Accepts an empty guard, so callers need not test first.
void _release_session_guard(std::optional<SessionGuard> &guard) {
    if (guard) guard->release();
    guard.reset();
}

// Takes the lock for a moment and gives it back. The answer can be outdated as soon as it returns,
// so a deletion has to take its own guard.
bool _session_activity_is_locked(const QString &session_folder) {
    std::optional<SessionGuard> guard = _acquire_inactive_session_guard(session_folder);
    const bool locked = !guard;
    _release_session_guard(guard);
    return locked;
}

// ---- bounded measurement ---------------------------------------------------

UsageSnapshot cache_usage_snapshot(const QString &root, int max_entries, int max_depth, const CancelTest &cancelled) {
    UsageSnapshot snapshot;
    const QString absolute = _lexical_absolute(root);
    struct stat st {};
    if (::lstat(storage_native(absolute).constData(), &st) != 0) {
        // A folder that does not exist counts as empty, not as a failed measurement.
        if (errno == ENOENT || errno == ENOTDIR) return snapshot;
        snapshot.skipped_entries = 1;
        snapshot.complete = false;
        return snapshot;
    }
    if (!S_ISDIR(st.st_mode) || _is_reparse_stat(st)) {
        snapshot.skipped_entries = 1;
        snapshot.complete = false;
        return snapshot;
    }
    // At least one entry is allowed and the depth is not negative, whatever the caller passes.
    const qint64 entry_limit = std::max(1, max_entries);
    const int depth_limit = std::max(0, max_depth);
    qint64 visited = 0;
    // Marks the result as incomplete and returns the totals reached so far, so a stopped
    // measurement still gives a lower bound.
    const auto stop = [&snapshot] {
        snapshot.skipped_entries += 1;
        snapshot.complete = false;
        return snapshot;
    };
    // An explicit stack of paths replaces recursion, so a deep tree uses neither call stack nor
    // one open descriptor per level.
    std::vector<std::pair<QByteArray, int>> stack{{storage_native(absolute), 0}};
    while (!stack.empty()) {
        if (storage_cancelled(cancelled)) return stop();
        auto [folder, depth] = std::move(stack.back());
        stack.pop_back();
        // A folder replaced by a link since it was listed fails to open here and is counted as
        // skipped.
        StorageDirReader reader(storage_open_dir_nofollow(folder));
        if (!reader.ok()) {
            snapshot.skipped_entries += 1;
            snapshot.complete = false;
            continue;
        }
        bool failed = false;
        while (const char *name = reader.next(&failed)) {
            if (storage_cancelled(cancelled)) return stop();
            // With a limit of 3 the fourth entry ends the walk and is not measured. The count runs
            // over the whole tree, not per folder.
            if (++visited > entry_limit) return stop();
            struct stat entry {};
            // Links and entries that vanished are skipped without marking the result incomplete,
            // since there is nothing of theirs to measure.
            if (::fstatat(reader.fd(), name, &entry, AT_SYMLINK_NOFOLLOW) != 0 || S_ISLNK(entry.st_mode) ||
                _is_reparse_stat(entry)) {
                snapshot.skipped_entries += 1;
                continue;
            }
            if (S_ISREG(entry.st_mode)) {
                snapshot.file_count += 1;
                // Adds the logical size, not the blocks in use, and a file with two hard links in
                // the tree is counted twice.
                snapshot.total_bytes += std::max<qint64>(0, entry.st_size);
            } else if (S_ISDIR(entry.st_mode)) {
                snapshot.directory_count += 1;
                // The root has depth 0. With max_depth 1 its subfolders are entered, while theirs
                // are counted as directories but not opened, and the result is marked incomplete.
                if (depth >= depth_limit) {
                    snapshot.skipped_entries += 1;
                    snapshot.complete = false;
                } else {
                    stack.emplace_back(folder + '/' + name, depth + 1);
                }
            } else {
                snapshot.skipped_entries += 1;
            }
        }
        if (failed) {
            snapshot.skipped_entries += 1;
            snapshot.complete = false;
        }
    }
    return snapshot;
}

// ---- bounded tree removal --------------------------------------------------

namespace {

using FolderIdentities = QHash<QByteArray, std::pair<dev_t, ino_t>>;

// "a/b/c" gives "a/b"; a name without a slash gives an empty path, which stands for the root.
QByteArray removal_parent(const QByteArray &relative) {
    const qsizetype slash = relative.lastIndexOf('/');
    return slash < 0 ? QByteArray() : relative.left(slash);
}

QByteArray removal_name(const QByteArray &relative) {
    const qsizetype slash = relative.lastIndexOf('/');
    return slash < 0 ? relative : relative.mid(slash + 1);
}

// Opens a folder below the root one component at a time, never through a
// link, and checks each folder against the identity the plan recorded.
// -1 with errno ENOENT when a folder on the way is gone.
int removal_open_relative(int root_fd, const QByteArray &relative, const FolderIdentities &identities) {
    // A duplicate, so the caller can close the result while the root descriptor stays open. An
    // empty path returns it directly.
    int current = ::dup(root_fd);
    if (current < 0 || relative.isEmpty()) return current;
    QByteArray walked;
    for (const QByteArray &part : relative.split('/')) {
        walked = walked.isEmpty() ? part : walked + '/' + part;
        // Opening from the previous descriptor ties the step to the folder just checked, even if
        // that folder is renamed meanwhile.
        const int next = ::openat(current, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // Saved because close may change errno, and callers tell a vanished folder from a failure
        // by it.
        const int saved = errno;
        ::close(current);
        if (next < 0) {
            errno = saved;
            return -1;
        }
        struct stat st {};
        const auto expected = identities.constFind(walked);
        // A folder without a recorded identity is refused as well, so planning has to record a
        // folder before it opens it.
        if (::fstat(next, &st) != 0 || expected == identities.cend() || expected->first != st.st_dev ||
            expected->second != st.st_ino) {
            ::close(next);
            errno = EXDEV;  // not the folder that was planned
            return -1;
        }
        current = next;
    }
    return current;
}

// The descriptor of the folder last opened, kept while entries of one folder
// follow each other.
class RemovalParentCache {
public:
    // Both the root descriptor and the identities are borrowed and must outlive the cache.
    RemovalParentCache(int root_fd, const FolderIdentities &identities) : _root(root_fd), _identities(identities) {}
    ~RemovalParentCache() { drop(); }
    // The returned descriptor belongs to the cache and is valid until the next open() or drop(),
    // so callers must not close it. A failed open is not remembered; the next call for that folder
    // tries again.
    int open(const QByteArray &relative) {
        if (_fd >= 0 && _relative == relative) return _fd;
        drop();
        _fd = removal_open_relative(_root, relative, _identities);
        _relative = relative;
        return _fd;
    }
    void drop() {
        if (_fd >= 0) ::close(_fd);
        _fd = -1;
    }

private:
    int _root;
    const FolderIdentities &_identities;
    int _fd = -1;
    QByteArray _relative;
};

}  // namespace

// Lists the tree below `child` without deleting anything. It is all or nothing: a cancellation,
// too many entries, a change during the walk or a read error gives no plan, so the removal does
// not start on a partial list.
std::optional<RemovalPlan> _plan_direct_tree_removal(const QString &root, const QString &child, int max_entries,
                                                     const CancelTest &cancelled) {
    const QString root_abs = _lexical_absolute(root);
    const QString child_abs = _lexical_absolute(child);
    if (!_validated_direct_child(root_abs, child_abs)) return std::nullopt;
    const int root_fd = storage_open_dir_nofollow(storage_native(root_abs));
    if (root_fd < 0) return std::nullopt;
    // Closes the root on every one of the early returns below.
    struct RootCloser {
        int fd;
        ~RootCloser() { ::close(fd); }
    } root_closer{root_fd};

    RemovalPlan plan;
    plan.root = root_abs;
    const qint64 limit = std::max(1, max_entries);
    qint64 visited = 0;
    FolderIdentities identities;
    std::vector<RemovalPlan::Folder> expanded;
    // Paths are kept relative to the root and begin with the child's own name, so the child itself
    // is among the folders to delete.
    std::vector<QByteArray> stack{storage_native(path_name(child_abs))};
    while (!stack.empty()) {
        if (storage_cancelled(cancelled)) return std::nullopt;
        const QByteArray relative = stack.back();
        stack.pop_back();
        // The folder's own status, read in its (verified) parent.
        const int parent = removal_open_relative(root_fd, removal_parent(relative), identities);
        if (parent < 0) return std::nullopt;
        struct stat st {};
        const bool stat_ok = ::fstatat(parent, removal_name(relative).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        ::close(parent);
        if (!stat_ok || !S_ISDIR(st.st_mode)) return std::nullopt;  // vanished or replaced meanwhile
        // Recorded before the folder is opened, because the open compares it with this entry; a
        // folder swapped between the two steps is then refused.
        identities.insert(relative, {st.st_dev, st.st_ino});
        const int fd = removal_open_relative(root_fd, relative, identities);
        StorageDirReader reader(fd);
        if (!reader.ok()) return std::nullopt;
        expanded.push_back({relative, st.st_dev, st.st_ino});
        bool failed = false;
        while (const char *name = reader.next(&failed)) {
            if (storage_cancelled(cancelled)) return std::nullopt;
            // Counts what lies below the child, not the child itself. Going past the limit gives
            // up the whole plan.
            if (++visited > limit) return std::nullopt;
            struct stat entry {};
            if (::fstatat(reader.fd(), name, &entry, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
            const QByteArray entry_relative = relative + '/' + name;
            if (S_ISLNK(entry.st_mode) || _is_reparse_stat(entry)) {
                // A link is planned as a file of 0 bytes: unlinking removes the link and leaves
                // its target alone.
                plan.files.push_back({entry_relative, 0});
            } else if (S_ISREG(entry.st_mode)) {
                // The size is kept in the plan, and the removal adds it to its byte count without
                // reading it again.
                plan.files.push_back({entry_relative, std::max<qint64>(0, entry.st_size)});
            } else if (S_ISDIR(entry.st_mode)) {
                stack.push_back(entry_relative);
            } else {
                plan.files.push_back({entry_relative, 0});
                plan.skipped_entries += 1;
            }
        }
        if (failed) return std::nullopt;
    }
    // Folders were expanded parents first: reversed, each one follows all it holds.
    plan.folders.assign(expanded.rbegin(), expanded.rend());
    return plan;
}

// Deletes the planned files first and then the folders. Entries added since planning are not
// touched; they make the removal of their folder fail, which is counted as an error. Entries that
// are already gone are passed over.
CleanupReport _remove_planned_tree(const RemovalPlan &plan, const CancelTest &cancelled) {
    CleanupReport report;
    report.skipped_entries = plan.skipped_entries;
    if (plan.folders.empty()) return report;
    const int root_fd = storage_open_dir_nofollow(storage_native(plan.root));
    if (root_fd < 0) {
        report.errors += 1;
        return report;
    }
    // Rebuilt from the plan, so each folder opened on the way must still be the one that was
    // planned.
    FolderIdentities identities;
    for (const RemovalPlan::Folder &folder : plan.folders) identities.insert(folder.relative, {folder.device, folder.inode});
    RemovalParentCache parents(root_fd, identities);
    // The single way out once the root is open: it closes both descriptors and notes a
    // cancellation as one skipped entry.
    const auto finish = [&](bool was_cancelled) {
        parents.drop();
        ::close(root_fd);
        if (was_cancelled) report.skipped_entries += 1;
        return report;
    };
    for (const RemovalPlan::Entry &entry : plan.files) {
        if (storage_cancelled(cancelled)) return finish(true);
        // Planning listed the files folder by folder, so neighbours mostly share the cached
        // descriptor.
        const int parent = parents.open(removal_parent(entry.relative));
        if (parent < 0) {
            // ENOENT means the folder has gone, and its files with it, which is what was wanted;
            // other failures count.
            if (errno != ENOENT) report.errors += 1;
            continue;
        }
        const QByteArray name = removal_name(entry.relative);
        struct stat st {};
        if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) report.errors += 1;
            continue;
        }
        // Without AT_REMOVEDIR this refuses a directory, so a folder that has taken a file's name
        // is left in place.
        if (::unlinkat(parent, name.constData(), 0) == 0) {
            report.removed_files += 1;
            report.removed_bytes += entry.size;
        } else if (errno != ENOENT) {
            report.errors += 1;
        }
    }
    for (const RemovalPlan::Folder &folder : plan.folders) {
        if (storage_cancelled(cancelled)) return finish(true);
        const QByteArray parent_relative = removal_parent(folder.relative);
        // The root itself is not in the identities: it is the open root.
        const int parent = parent_relative.isEmpty() ? ::dup(root_fd) : parents.open(parent_relative);
        if (parent < 0) {
            if (errno != ENOENT) report.errors += 1;
            continue;
        }
        const QByteArray name = removal_name(folder.relative);
        struct stat st {};
        bool removed = false;
        bool vanished = false;
        if (::fstatat(parent, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            vanished = errno == ENOENT;
        } else if (S_ISDIR(st.st_mode) && st.st_dev == folder.device && st.st_ino == folder.inode) {
            // Removes only an empty folder, and only after device and inode agree with the plan. A
            // different folder under the same name is left alone and ends up as an error below.
            removed = ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
        }
        // Only the duplicate of the root is closed here; another parent belongs to the cache.
        if (parent_relative.isEmpty()) ::close(parent);
        if (removed) {
            report.removed_directories += 1;
        } else if (!vanished) {
            report.errors += 1;
        }
    }
    return finish(false);
}

// ---- sessions roots ----------------------------------------------------------

namespace {

// A session that may be deleted; the modification time and the name set its place in the order.
struct SessionCandidate {
    qint64 mtime_ns = 0;
    QString name;
    QString path;
};

// When `early` is set it is the final report, and the callers return it without looking at the
// candidates.
struct SessionScan {
    std::optional<CleanupReport> early;  // the scan ended the operation
    std::vector<SessionCandidate> candidates;
    qint64 kept = 0;
    qint64 skipped = 0;
};

// The entry name itself matches the id pattern (no surrounding white space).
bool session_name_matches(const QString &name) { return name == name.trimmed() && is_valid_session_id(name); }

// Sorts the entries of a sessions root into kept, skipped and candidates, and deletes nothing. The
// tests run from cheap to costly, with the lock last. `owner_test` also demands a marker file that
// names the session.
SessionScan scan_sessions_root(const QString &root, const QString &active, bool owner_test, const CancelTest &cancelled) {
    SessionScan scan;
    struct stat st {};
    if (::lstat(storage_native(root).constData(), &st) != 0) {
        // A root that does not exist has nothing to clean, so the report is empty and shows no
        // error.
        if (errno == ENOENT || errno == ENOTDIR) {
            scan.early = CleanupReport{};
        } else {
            scan.early = CleanupReport{0, 0, 0, 0, 1, 1};
        }
        return scan;
    }
    if (!S_ISDIR(st.st_mode) || _is_reparse_stat(st)) {
        scan.early = CleanupReport{0, 0, 0, 0, 1, 1};
        return scan;
    }
    StorageDirReader reader(storage_open_dir_nofollow(storage_native(root)));
    if (!reader.ok()) {
        scan.early = CleanupReport{0, 0, 0, 0, 0, 1};
        return scan;
    }
    qint64 visited = 0;
    bool failed = false;
    while (const char *raw = reader.next(&failed)) {
        if (storage_cancelled(cancelled)) {
            scan.early = CleanupReport{0, 0, 0, scan.kept, scan.skipped + 1, 0};
            return scan;
        }
        // Too many entries end the operation before anything is deleted, because the newest
        // sessions cannot be told from a partial list.
        if (++visited > _MAX_SESSION_ROOT_ENTRIES) {
            scan.early = CleanupReport{0, 0, 0, scan.kept, scan.skipped + 1, 1};
            return scan;
        }
        const QString name = QFile::decodeName(raw);
        // This folder holds the lock files and is not a session, so it appears in no count.
        if (name == SESSION_ACTIVITY_DIRECTORY) continue;
        const QString folder = root + u'/' + name;
        // The name must also survive the way to QString and back; otherwise the path built from it
        // would lead to a different entry.
        if (!session_name_matches(name) || QFile::encodeName(name) != QByteArray(raw)) {
            scan.skipped += 1;
            continue;
        }
        if (!_validated_direct_child(root, folder)) {
            scan.skipped += 1;
            continue;
        }
        // The active session is kept before the owner and lock tests and does not use up a place
        // among the recent ones.
        if (name == active) {
            scan.kept += 1;
            continue;
        }
        // A missing or unreadable marker reads as empty and so differs from the name; such a
        // folder is skipped, not deleted.
        if (owner_test && _read_direct_owner(folder + u'/' + SESSION_OWNER_FILE) != name) {
            scan.skipped += 1;
            continue;
        }
        if (_session_activity_is_locked(folder)) {
            scan.kept += 1;
            continue;
        }
        struct stat own {};
        if (::lstat(storage_native(folder).constData(), &own) != 0) {
            scan.skipped += 1;
            continue;
        }
        // Seconds and nanoseconds join in one number for comparing: 5 s and 7 ns give 5000000007.
        const qint64 mtime_ns = qint64(own.st_mtim.tv_sec) * 1000000000LL + qint64(own.st_mtim.tv_nsec);
        scan.candidates.push_back({mtime_ns, name, folder});
    }
    // A listing that broke off may lack the newest sessions, so its candidates are dropped rather
    // than ranked.
    if (failed) {
        scan.early = CleanupReport{0, 0, 0, 0, 0, 1};
        return scan;
    }
    // Newest first, so the ones to keep stand at the front. Equal times are settled by name, which
    // makes the order independent of the directory listing.
    std::sort(scan.candidates.begin(), scan.candidates.end(), [](const SessionCandidate &a, const SessionCandidate &b) {
        if (a.mtime_ns != b.mtime_ns) return a.mtime_ns > b.mtime_ns;
        return a.name > b.name;
    });
    return scan;
}

QString active_session_name(const std::optional<QString> &current_session) {
    // A blank name counts as none given, and the id of the running session is used, so that it
    // stays protected.
    if (current_session && !current_session->trimmed().isEmpty()) return current_session->trimmed();
    return current_session_id().trimmed();
}

// Deletes the candidates past the kept ones, each under its guard.
CleanupReport remove_session_candidates(const QString &root, const SessionScan &scan, int keep_recent, bool owner_test,
                                        const CancelTest &cancelled) {
    const qint64 keep = std::max(0, keep_recent);
    const qint64 count = qint64(scan.candidates.size());
    CleanupReport report;
    // With 5 candidates and 2 to keep, indices 2 to 4 are tried and 2 is added to the kept count.
    // With 5 to keep and 3 candidates the loop does not run.
    report.kept_directories = scan.kept + std::min(keep, count);
    report.skipped_entries = scan.skipped;
    for (qint64 index = keep; index < count; ++index) {
        const SessionCandidate &candidate = scan.candidates[size_t(index)];
        if (storage_cancelled(cancelled)) {
            report.skipped_entries += 1;
            return report;
        }
        // Tested again because the folder may have changed since the scan; a mismatch now is an
        // error, not just a skip.
        if (owner_test && (!_validated_direct_child(root, candidate.path) ||
                           _read_direct_owner(candidate.path + u'/' + SESSION_OWNER_FILE) != candidate.name)) {
            report.skipped_entries += 1;
            report.errors += 1;
            continue;
        }
        // Held while planning and deleting, so the session cannot be taken into use in between. If
        // it became active after the scan it is kept.
        std::optional<SessionGuard> guard = _acquire_inactive_session_guard(candidate.path);
        if (!guard) {
            report.kept_directories += 1;
            continue;
        }
        const std::optional<RemovalPlan> plan =
            _plan_direct_tree_removal(root, candidate.path, DEFAULT_REMOVAL_MAX_ENTRIES, cancelled);
        if (!plan) {
            _release_session_guard(guard);
            // An empty plan does not tell its cause, so the test is asked again: a cancellation
            // ends the run, while another failure costs this session only.
            if (storage_cancelled(cancelled)) {
                report.skipped_entries += 1;
                return report;
            }
            report.skipped_entries += 1;
            report.errors += 1;
            continue;
        }
        const CleanupReport removed = _remove_planned_tree(*plan, cancelled);
        report = _merge_cleanup_reports(report, removed);
        // Once the session is gone its lock file has nothing left to guard.
        if (removed.errors == 0 && removed.removed_directories == qint64(plan->folders.size()))
            guard->remove_lock_file_and_release();
        // Does nothing more to the lock when the branch above has already given it up.
        _release_session_guard(guard);
    }
    return report;
}

}  // namespace

// Goes by name, lock and age alone: log folders are not asked for an owner marker.
CleanupReport prune_old_session_logs(const QString &log_sessions_root, const std::optional<QString> &current_session,
                                     int keep_recent, const CancelTest &cancelled) {
    const QString root = _lexical_absolute(log_sessions_root);
    const SessionScan scan = scan_sessions_root(root, active_session_name(current_session), false, cancelled);
    if (scan.early) return *scan.early;
    return remove_session_candidates(root, scan, keep_recent, false, cancelled);
}

CleanupReport cleanup_owned_session_caches(const std::optional<QString> &sessions_root,
                                           const std::optional<QString> &current_session, int keep_recent,
                                           const CancelTest &cancelled) {
    // Settled first, since it protects the session and also helps to find the default root.
    const QString active = active_session_name(current_session);
    QString root;
    if (sessions_root && !sessions_root->trimmed().isEmpty()) {
        root = _lexical_absolute(*sessions_root);
    } else {
        // An id that fails the pattern is not passed on; the cache root is then asked for without
        // one.
        const std::optional<QString> id = is_valid_session_id(active) ? std::optional<QString>(active) : std::nullopt;
        // One session's cache folder lies directly in the sessions root, so its parent is the
        // folder to scan.
        root = path_parent(session_cache_root(id, false));
    }
    const SessionScan scan = scan_sessions_root(root, active, true, cancelled);
    if (scan.early) return *scan.early;
    return remove_session_candidates(root, scan, keep_recent, true, cancelled);
}

}  // namespace velmora
