#pragma once
// File-system primitives that never follow a link where following one could
// turn a clean-up or a log write into an action on somebody else's files.
// Plain functions on paths; no Qt object, usable before Qt is loaded and from
// any thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <sys/types.h>

namespace velmora {

// A leading "~" (alone or followed by "/") replaced by the home folder.
QString expand_home(const QString &path);
// Home mark expanded, made absolute against the working folder, "." and ".."
// collapsed; no file-system access.
QString lexical_path(const QString &path);
// The lexical path with every link of its existing leading part followed;
// the parts that do not exist stay as written.
QString resolved_path(const QString &path);
// The form under which paths are compared and stored in maps (the lexical
// path; this platform's file names are case-sensitive).
QString path_key(const QString &path);
// The last part of a path ("" for "/").
QString path_name(const QString &path);
// The lexical parent of a path.
QString path_parent(const QString &path);

// The path itself (not what it points to) is a symbolic link.  This platform's
// counterpart of a reparse point; false when the path cannot be examined.
bool is_link_or_reparse_point(const QString &path);
// The path itself is a directory / regular file and not a link.
bool is_real_directory(const QString &path);
bool is_real_regular_file(const QString &path);
// Something (a file, folder or dangling link) exists at the path itself.
bool path_entry_exists(const QString &path);

// Creates the folder and its missing parents with the given mode for each new
// level.  True when the path then is a directory (links followed: an
// existing parent may legitimately be a link, such as a relocated home).
bool make_directories(const QString &path, mode_t mode = 0700);

// Removes a folder and everything in it without ever following a link: the
// folder is opened with O_NOFOLLOW, each entry is examined with fstatat on the
// open parent, links are unlinked as links, and subfolders are entered through
// openat(O_NOFOLLOW).  A folder that does not exist counts as removed; a path
// that is a link (or no folder) is refused.  Returns true when nothing is left.
bool remove_tree_nofollow(const QString &path, QString *error = nullptr);

// Deletes one file (or link, as a link); a missing file counts as done.
bool unlink_file(const QString &path, QString *error = nullptr);

// Reads at most max_bytes of a regular file, refusing a final link.
std::optional<QByteArray> read_small_file_nofollow(const QString &path, qint64 max_bytes);

// Replaces a file whole: writes a fresh private temporary file beside it and
// renames it over the target (a link at the target is replaced, never
// followed).  Returns false on any failure and leaves the old file.
bool write_file_replace(const QString &path, const QByteArray &bytes);

// Creates a new file (0600, never through a link) with the given content;
// false when something already exists there or the write fails.
bool create_file_exclusive(const QString &path, const QByteArray &bytes);

// Appends to a file, creating it 0600 when missing; refuses a final link and
// anything that is not a regular file.  With sync the data is flushed to disk
// before the call returns.
bool append_file_nofollow(const QString &path, const QByteArray &bytes, bool sync = false);

// Opens a file for appending as above; returns the descriptor or -1.  The
// descriptor is close-on-exec.
int open_append_nofollow(const QString &path);

// The system temporary folder (TMPDIR or /tmp).
QString system_temp_folder();

// The nested folders `parts` inside the shared temporary folder, each created
// 0700 when missing and each checked without following links: a real
// directory, owned by this user, writable by nobody else.  Returns the
// innermost folder, or empty when a level cannot be created or verified (for
// instance when another user owns "Velmora" there).
QString ensure_private_temp_chain(const QStringList &parts);

// A fresh private folder (mkdtemp, 0700) in the temporary folder whose name
// starts with the prefix; empty on failure.
QString make_private_temp_dir(const QString &prefix);

// CR and LF written as the two characters "\r" and "\n", so that a value
// (a file name, a message) cannot start a forged log line.
QString escape_line_breaks(const QString &text);

}  // namespace velmora
