/*
 * Resolves paths as text or through links, and creates, reads, writes and removes files with POSIX
 * calls that examine the entry itself. The pattern for reading, appending and tree removal is to
 * open with O_NOFOLLOW and then work on the descriptor, so that a later change of the name cannot
 * redirect the work. Tree removal recurses between two helpers, one making a single pass over a
 * folder and the other repeating passes until the folder is empty. Failures come back as false, an
 * empty value or -1, with a message in some functions.
 */
#include "runtime/safe_fs.h"

#include "core/atomic_write.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora {
namespace {

// Folders nested deeper than this are not entered by the removal; a session
// cache never comes near it, and the bound keeps the descriptor use finite.
constexpr int REMOVE_TREE_MAX_DEPTH = 128;

// The result is a temporary that lives until the end of the full expression: passing its
// constData() straight to a system call is fine, keeping that pointer is not.
QByteArray native(const QString &path) { return QFile::encodeName(path); }

// An empty HOME counts as unset; the user database comes next and the root folder last, so the
// result is not empty merely because HOME is missing.
QString home_folder() {
    const char *home = std::getenv("HOME");
    if (home && *home) return QFile::decodeName(home);
    if (const passwd *pw = getpwuid(getuid()); pw && pw->pw_dir) return QFile::decodeName(pw->pw_dir);
    return QDir::rootPath();
}

bool lstat_path(const QString &path, struct stat *st) {
    if (path.isEmpty()) return false;
    return ::lstat(native(path).constData(), st) == 0;
}

// Reads errno, so it has to be called before another system call can overwrite the value.
QString errno_text(const QString &what, const QString &path) {
    return what + QStringLiteral(" ") + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Declared early because the pass and this function call each other, once per folder level.
bool clear_directory_fd(int dir_fd, int depth, QString *error);

// One pass over the open folder `dir_fd`, removing what it lists; *saw tells
// whether it listed anything.  Never follows a link.
bool clear_directory_pass(int dir_fd, int depth, QString *error, bool *saw) {
    ::lseek(dir_fd, 0, SEEK_SET);
    // closedir() also closes the descriptor given to fdopendir(), so the listing gets a duplicate
    // and dir_fd stays usable for the calls below and for the next pass. Duplicates share one read
    // position, which is why the rewind above is needed: without it a second pass would start at
    // the end and see nothing.
    const int list_fd = ::dup(dir_fd);
    if (list_fd < 0) return false;
    DIR *dir = ::fdopendir(list_fd);
    if (!dir) {
        ::close(list_fd);
        return false;
    }
    // A failed entry only clears this flag; the loop goes on and removes what it can.
    bool ok = true;
    while (dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        *saw = true;
        struct stat st {};
        // A link is reported as a link here, so it takes the unlink branch and its target is not
        // touched. ENOENT means the entry vanished after it was listed, which is the wanted
        // outcome.
        if (::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            // O_NOFOLLOW is repeated because the name may have been exchanged for a link since
            // fstatat looked at it.
            const int child = ::openat(dir_fd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                ok = false;
                continue;
            }
            const bool cleared = clear_directory_fd(child, depth + 1, error);
            ::close(child);
            // A folder can be removed only once empty, so clearing comes first. The message is set
            // only if clearing succeeded, to keep a more precise one from a deeper level.
            if (!cleared || ::unlinkat(dir_fd, name, AT_REMOVEDIR) != 0) {
                if (cleared && error) *error = QStringLiteral("cannot remove folder ") + QFile::decodeName(name);
                ok = false;
            }
        } else if (::unlinkat(dir_fd, name, 0) != 0 && errno != ENOENT) {
            if (error) *error = QStringLiteral("cannot remove ") + QFile::decodeName(name);
            ok = false;
        }
    }
    ::closedir(dir);
    return ok;
}

// Removes everything inside the open folder `dir_fd`.  A listing that runs
// while its entries are removed may skip some, so passes repeat until one
// finds the folder empty.
bool clear_directory_fd(int dir_fd, int depth, QString *error) {
    // The top folder has depth 0, so depth 128 is still cleared and 129 is refused. Each level
    // holds descriptors open while its children are processed.
    if (depth > REMOVE_TREE_MAX_DEPTH) {
        if (error) *error = QStringLiteral("folder nesting too deep");
        return false;
    }
    // Success needs a pass that lists nothing, so at most three passes remove entries and the
    // fourth can only confirm. An already empty folder takes one pass.
    for (int pass = 0; pass < 4; ++pass) {
        bool saw = false;
        if (!clear_directory_pass(dir_fd, depth, error, &saw)) return false;
        if (!saw) return true;
    }
    if (error) *error = QStringLiteral("folder keeps filling while it is removed");
    return false;
}

}  // namespace

// mid(1) keeps the slash, so with home "/home/u" the path "~/a" becomes "/home/u/a". A form such
// as "~name/a" is returned unchanged.
QString expand_home(const QString &path) {
    if (path == QStringLiteral("~")) return home_folder();
    if (path.startsWith(QStringLiteral("~/"))) return home_folder() + path.mid(1);
    return path;
}

// An empty path means the working folder. In "/w", "a/../b" becomes "/w/b".
QString lexical_path(const QString &path) {
    QString expanded = expand_home(path);
    if (expanded.isEmpty()) expanded = QStringLiteral(".");
    if (!QDir::isAbsolutePath(expanded)) expanded = QDir::currentPath() + u'/' + expanded;
    return QDir::cleanPath(expanded);
}

QString resolved_path(const QString &path) {
    const QString lexical = lexical_path(path);
    // Follow links in the longest leading part that exists; keep the rest.
    QString head = lexical;
    QStringList tail;
    while (true) {
        char buffer[PATH_MAX];
        // realpath fails unless the whole path exists, so each failure moves the last part of head
        // to tail. If "/a/link" points to "/b" and "x" is missing, "/a/link/x/y" leaves tail as y,
        // x and head resolving to "/b". Reading tail backwards then gives "/b/x/y".
        if (::realpath(native(head).constData(), buffer)) {
            QString result = QFile::decodeName(buffer);
            for (auto it = tail.crbegin(); it != tail.crend(); ++it) {
                result = (result == QStringLiteral("/") ? result : result + u'/') + *it;
            }
            return QDir::cleanPath(result);
        }
        // The parent of "/" is "/" again, so without this check the loop would not end.
        if (head == QStringLiteral("/") || head.isEmpty()) return lexical;
        tail.append(path_name(head));
        head = path_parent(head);
    }
}

QString path_key(const QString &path) { return lexical_path(path); }

// Cleaning first drops a trailing slash, so "/a/b/" yields "b" rather than an empty name.
QString path_name(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    return slash < 0 ? clean : clean.mid(slash + 1);
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
QString path_parent(const QString &path) {
    const QString clean = QDir::cleanPath(path);
    const qsizetype slash = clean.lastIndexOf(u'/');
    if (slash < 0) return QStringLiteral(".");
    if (slash == 0) return QStringLiteral("/");
    return clean.left(slash);
}

bool is_link_or_reparse_point(const QString &path) {
    struct stat st {};
    return lstat_path(path, &st) && S_ISLNK(st.st_mode);
}

bool is_real_directory(const QString &path) {
    struct stat st {};
    return lstat_path(path, &st) && S_ISDIR(st.st_mode);
}

bool is_real_regular_file(const QString &path) {
    struct stat st {};
    return lstat_path(path, &st) && S_ISREG(st.st_mode);
}

bool path_entry_exists(const QString &path) {
    struct stat st {};
    return lstat_path(path, &st);
}

bool make_directories(const QString &path, mode_t mode) {
    const QString target = lexical_path(path);
    struct stat st {};
    // This also ends the recursion: climbing through the parents stops at the first one that
    // exists, at the latest "/".
    if (::stat(native(target).constData(), &st) == 0) return S_ISDIR(st.st_mode);
    const QString parent = path_parent(target);
    if (parent != target && !make_directories(parent, mode)) return false;
    // EEXIST is accepted because another process may have created the level in the meantime; the
    // stat that follows decides whether it is a folder.
    if (::mkdir(native(target).constData(), mode) != 0 && errno != EEXIST) return false;
    return ::stat(native(target).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool remove_tree_nofollow(const QString &path, QString *error) {
    // The lexical form has no trailing slash; with one, lstat would follow a link instead of
    // reporting it.
    const QByteArray name = native(lexical_path(path));
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        if (errno == ENOENT) return true;
        if (error) *error = errno_text(QStringLiteral("cannot examine"), path);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        if (error) *error = QStringLiteral("refusing to remove a link or non-folder: ") + path;
        return false;
    }
    // The check above went by name, so O_NOFOLLOW makes the open fail if a link has taken the
    // folder's place since.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (error) *error = errno_text(QStringLiteral("cannot open"), path);
        return false;
    }
    const bool cleared = clear_directory_fd(fd, 0, error);
    ::close(fd);
    if (!cleared) {
        // Some failures below set no message. This text fills in only if the string is still
        // empty, so callers should pass an empty one.
        if (error && error->isEmpty()) *error = QStringLiteral("cannot empty ") + path;
        return false;
    }
    if (::rmdir(name.constData()) != 0 && errno != ENOENT) {
        if (error) *error = errno_text(QStringLiteral("cannot remove"), path);
        return false;
    }
    return true;
}

bool unlink_file(const QString &path, QString *error) {
    const QByteArray name = native(lexical_path(path));
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) return errno == ENOENT;
    if (S_ISDIR(st.st_mode)) {
        if (error) *error = QStringLiteral("not a file: ") + path;
        return false;
    }
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        if (error) *error = errno_text(QStringLiteral("cannot delete"), path);
        return false;
    }
    return true;
}

std::optional<QByteArray> read_small_file_nofollow(const QString &path, qint64 max_bytes) {
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; fstat on the descriptor
    // then rejects anything but a regular file. The path is used as given, without expanding "~".
    const int fd = ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray data;
    // A longer file is cut without notice: 10 bytes with a limit of 4 return the first 4. A limit
    // of 0 or less returns empty data, not nullopt.
    data.resize(static_cast<qsizetype>(std::max<qint64>(0, max_bytes)));
    qsizetype total = 0;
    // One read may deliver less than asked, so it repeats until the buffer is full or the file
    // ends.
    while (total < data.size()) {
        const ssize_t n = ::read(fd, data.data() + total, static_cast<size_t>(data.size() - total));
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        total += n;
    }
    ::close(fd);
    data.truncate(total);
    return data;
}

namespace {

// One write may take only part of the data, so it resumes at done. After a false return, some
// leading bytes may already be written.
bool write_all(int fd, const QByteArray &bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += n;
    }
    return true;
}

}  // namespace

bool write_file_replace(const QString &path, const QByteArray &bytes) {
    const QString target = lexical_path(path);
    // The temporary file sits in the target's own folder because rename cannot cross file systems:
    // "/d/cfg" is written through "/d/.cfg.XXXXXX".
    QByteArray temp = native(path_parent(target) + QStringLiteral("/.") + path_name(target) + QStringLiteral(".XXXXXX"));
    // Replaces the X characters inside temp, so temp names the real file from here on. The file is
    // created 0600, and the target has that mode after the rename.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    // close comes first in the expression so that it runs even after a failed write; it can itself
    // report a write error.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(temp.constData(), native(target).constData()) == 0;
    if (!ok) ::unlink(temp.constData());
    return ok;
}

bool create_file_exclusive(const QString &path, const QByteArray &bytes) {
    const QByteArray name = native(path);
    // O_EXCL joins the existence check and the creation in one step. It also means that the unlink
    // below, after a failed write, concerns a file this call created.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    ok = (::close(fd) == 0) && ok;
    if (!ok) ::unlink(name.constData());
    return ok;
}

// The caller owns the returned descriptor and must close it. F_SETFL sets the status flags as a
// whole, so O_APPEND has to be named again there or appending would be lost.
int open_append_nofollow(const QString &path) {
    const int fd = ::open(native(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK,
                          0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    // The non-blocking flag only guarded the open against a planted FIFO.
    ::fcntl(fd, F_SETFL, O_WRONLY | O_APPEND);
    return fd;
}

bool append_file_nofollow(const QString &path, const QByteArray &bytes, bool sync) {
    const int fd = open_append_nofollow(path);
    if (fd < 0) return false;
    bool ok = write_all(fd, bytes);
    // The flush needs the open descriptor, so it precedes close. A false result does not mean that
    // nothing was appended.
    if (ok && sync) ok = ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    return ok;
}

QString system_temp_folder() { return QDir::cleanPath(QDir::tempPath()); }

QString ensure_private_temp_chain(const QStringList &parts) {
    QString current = system_temp_folder();
    for (const QString &part : parts) {
        // A part must be one plain name; a slash or ".." could lead out of the chain.
        if (part.isEmpty() || part.contains(u'/') || part == QStringLiteral(".") || part == QStringLiteral(".."))
            return {};
        current += u'/' + part;
        // Each level is checked before the next is built on it. On failure, levels already created
        // stay in place, and an empty list returns the temporary folder itself.
        if (!ensure_private_directory(current)) return {};
    }
    return current;
}

QString make_private_temp_dir(const QString &prefix) {
    QByteArray pattern = native(system_temp_folder() + u'/' + prefix + QStringLiteral("XXXXXX"));
    // mkdtemp writes the chosen name into pattern, which is then decoded as the result.
    if (!::mkdtemp(pattern.data())) return {};
    return QFile::decodeName(pattern);
}

// Existing backslashes are not doubled, so the original text cannot be recovered with certainty
// from the result.
QString escape_line_breaks(const QString &text) {
    QString out = text;
    out.replace(u'\r', QStringLiteral("\\r"));
    out.replace(u'\n', QStringLiteral("\\n"));
    return out;
}

}  // namespace velmora
