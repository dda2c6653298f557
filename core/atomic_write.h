#pragma once
// Durable replacement of a file by new content.
//
// The new content goes to a temporary file beside the target (same folder,
// so the final rename never crosses file systems), is flushed to the disk,
// and then renamed over the target in one step; the folder entry is flushed
// too.  A reader therefore always finds either the complete old file or the
// complete new one, also after a power loss.  No temporary file is left
// behind when any step fails.

#include "core/file_retry.h"  // safe_unlink for callers of the writers
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

namespace velmora {

// Names derived from a target path: the whole file name with ".tmp" or
// ".bak" appended (project.velprj -> project.velprj.tmp / .bak).
QString temporary_name_for(const QString &target);
QString backup_name_for(const QString &target);

// Creates a folder and its missing parents.  Raises IoError with the
// system's description when it cannot.
void make_directories(const QString &path);

// Whether `path` is a folder this user alone controls: a real directory
// (links are not followed), owned by the effective user, not writable by
// group or others.
bool is_private_directory(const QString &path);

// Creates `path` with mode 0700 when missing, or accepts it when it is
// already a private directory.  False (with the reason) when it is not.
bool ensure_private_directory(const QString &path, QString *error = nullptr);

// Copies `source` to `destination` (replacing it, never writing through a
// link) with the source's permission bits and access/modification times,
// flushed to the disk.  Raises IoError.
void copy_file_with_times(const QString &source, const QString &destination);

// Stages of a write where a caller may stop it or a test may inject a fault.
enum class WriteStage {
    BeforeTemporary,  // nothing written yet
    TemporaryWritten, // the temporary file holds the new content, flushed
    BeforeReplace,    // a backup (when asked for) has been made
};

struct AtomicWriteOptions {
    // Before the replace, copy the existing target (if any) to its ".bak"
    // name with the old timestamps.
    bool keep_backup = false;
    // Called at every stage.  Returning false abandons the write quietly
    // (the temporary file is deleted, the target untouched) and
    // atomic_write_file returns false.  It may also raise, which fails the
    // write like any other error.
    std::function<bool(WriteStage)> checkpoint;
};

// Writes `content` to `target` durably: folder created when missing, a
// temporary file created exclusively beside it, written and fsync'ed, the
// backup made when asked, rename(2) over the target, the folder fsync'ed.
// Returns true when the target now holds the content, false when the
// checkpoint abandoned it.  Raises IoError (with the system's description)
// on failure; the target then keeps its old content and the temporary file
// is gone unless the system refused even its deletion.
bool atomic_write_file(const QString &target, const QByteArray &content, const AtomicWriteOptions &options = {});

// The same for content made while it is written: `produce` hands the bytes
// to the sink it is given, piece by piece, so that a large document never
// has to stand whole in memory.  An exception from `produce` fails the
// write like any other error (the temporary file is deleted, the target
// untouched) and reaches the caller.
using ContentSink = std::function<void(const char *data, qsizetype size)>;
using ContentProducer = std::function<void(const ContentSink &write)>;
bool atomic_write_file(const QString &target, const ContentProducer &produce, const AtomicWriteOptions &options = {});

// Temporary files a killed or crashed writer left behind are as large as
// the document; every write would otherwise leave one more.  A writer holds
// an exclusive lock (flock) on its temporary file until its rename, so a
// file nobody has locked, not touched for this long, belongs to no running
// writer (the time covers the instant between a file's creation and its
// lock).
constexpr int STALE_TEMPORARY_GRACE_SECONDS = 60;

// Removes the stale temporary files of `target` ("<name>.tmp",
// "<name>.<8 hex>.tmp" and the same of its ".bak"): regular files only,
// never through a link, none a running writer holds.  Returns the removed
// paths; never raises.  atomic_write_file calls it before each write.
QStringList remove_stale_temporaries(const QString &target);
// The same for every temporary file in `folder` whose name, without the
// temporary ending, ends in `document_suffix` (the session clean-up of a
// folder of documents).
QStringList remove_stale_temporaries_in(const QString &folder, const QString &document_suffix);

// The text of the current errno with the path, as the errors above carry it.
QString system_error_text(int error_number, const QString &path);

}  // namespace velmora
