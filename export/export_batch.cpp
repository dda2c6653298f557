/*
 * Carries a batch of queue items from checking before the export to reporting after it. Item
 * ranges and names are settled first, and the kept items are then compared with the source media
 * and with files already in the output folder, giving the names shown in the two messages. While a
 * batch runs, progress is weighted by duration and a worker's outcome is sorted into one of four
 * ends. A failed item can leave a log and copies of its graph and manifest beside the output.
 * Apart from the item list edited in place, the functions share no state, and paths are compared
 * only after links are resolved.
 */
#include "export/export_batch.h"

#include "core/atomic_write.h"
#include "core/errors.h"
#include "core/numeric.h"
#include "i18n/localization.h"
#include "runtime/safe_fs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace velmora {

// Edits the caller's items in place, so rejected ones carry their error status back, while the
// returned list holds copies of the accepted ones in their original order.
PreparedBatchItems prepare_batch_items(QList<ExportQueueItem> &items, std::int64_t sequence_duration_ms,
                                       const QueueNaming &naming, bool queue_batch,
                                       const QList<ExportQueueItem> &queue) {
    PreparedBatchItems prepared;
    const std::int64_t limit = std::max<std::int64_t>(0, sequence_duration_ms);
    QSet<QString> kept_names;
    for (qsizetype index = 0; index < items.size(); ++index) {
        ExportQueueItem &item = items[index];
        item.start_ms = std::clamp<std::int64_t>(item.start_ms, 0, limit);
        item.end_ms = std::clamp<std::int64_t>(item.end_ms, 0, limit);
        // Clamping comes first, so a range wholly past the end collapses: with a 10000 ms
        // sequence, 12000 to 15000 becomes 10000 to 10000 and is rejected. A range of 8000 to
        // 15000 is kept as 8000 to 10000. A rejected item keeps its file name and adds nothing to
        // the total.
        if (item.end_ms <= item.start_ms) {
            item.status = EXPORT_STATUS_RANGE_ERROR;
            continue;
        }
        // The number passed is the position in the whole list from 1, so rejected items before
        // this one still count.
        item.filename = normalized_queue_filename(item.filename, int(index) + 1, naming);
        // Names are compared in lower case because Windows treats Clip.mp4 and clip.mp4 as the
        // same file.
        if (queue_batch && kept_names.contains(item.filename.toLower())) {
            // The queue's own rule gives the counter; jobs kept before this one
            // count as taken even when the queue still holds their old names.
            QList<ExportQueueItem> taken = queue;
            for (const ExportQueueItem &other : prepared.kept) taken.append(other);
            item.filename = unique_queue_filename(item.filename, taken, naming, item.queue_id);
        }
        item.status = EXPORT_STATUS_WAITING;
        kept_names.insert(item.filename.toLower());
        // The copy is taken once range, name and status are final; a later change to the item
        // would not reach it.
        prepared.kept.append(item);
        prepared.total_ms += item.duration_ms();
    }
    return prepared;
}

// Gives an empty string for a missing file, which the source set then leaves out, so an unresolved
// path can never match an output.
QString resolved_existing_path(const QString &path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    return info.canonicalFilePath();
}

QSet<QString> resolved_source_set(const QStringList &source_paths) {
    QSet<QString> sources;
    for (const QString &path : source_paths) {
        const QString resolved = resolved_existing_path(path);
        if (!resolved.isEmpty()) sources.insert(resolved);
    }
    return sources;
}

namespace {
// The output as the file system will see it: an existing file (or a link to
// one) resolved fully, otherwise the resolved folder joined with the name.
QString resolved_output_path(const QString &folder, const QString &name) {
    const QString joined = QDir(folder).filePath(name);
    const QFileInfo info(joined);
    // A link whose target is gone fails exists() but is still a link. Its canonical path is empty,
    // so it falls through to the resolved folder plus the name.
    if (info.exists() || info.isSymLink()) {
        const QString resolved = info.canonicalFilePath();
        if (!resolved.isEmpty()) return resolved;
    }
    const QString resolved_folder = QFileInfo(folder).canonicalFilePath();
    return QDir(resolved_folder.isEmpty() ? folder : resolved_folder).filePath(name);
}

QString listed(const QStringList &names) {
    return names.mid(0, EXPORT_BATCH_LISTED_NAMES).join(u'\n');
}
}  // namespace

// The set must hold resolved paths, as resolved_source_set builds them, since outputs are resolved
// before the lookup. A source reached through a linked folder is therefore still recognised.
QStringList source_collision_names(const QList<ExportQueueItem> &kept, const QString &folder,
                                   const QSet<QString> &resolved_sources) {
    QStringList names;
    for (const ExportQueueItem &item : kept)
        if (resolved_sources.contains(resolved_output_path(folder, item.filename))) names.append(item.filename);
    return names;
}

QStringList existing_output_names(const QList<ExportQueueItem> &kept, const QString &folder) {
    QStringList names;
    for (const ExportQueueItem &item : kept) {
        const QFileInfo info(QDir(folder).filePath(item.filename));
        // exists() follows links, so the second test is what reports a dangling link as a name
        // already taken.
        if (info.exists() || info.isSymLink()) names.append(item.filename);
    }
    return names;
}

QString overwrite_question_text(const QStringList &names) {
    return tr_count(QStringLiteral("{0}件のファイルが既に存在します。すべて上書きしますか？"), names.size(), qsizetype(names.size())) +
           QStringLiteral("\n\n") + listed(names);
}

QString source_collision_text(const QStringList &names) {
    return tr(QStringLiteral("元素材と同じ名前・場所へは書き出せません。")) + QStringLiteral("\n\n") + listed(names);
}

// Weights each item by its duration: with 10000 ms completed, a 20000 ms item at 50 percent and a
// total of 40000 ms, the result is 20000 / 40000, or 50. A total of zero is treated as 1 ms to
// avoid dividing by zero.
int batch_overall_percent(std::int64_t completed_ms, std::int64_t item_duration_ms, int item_percent,
                          std::int64_t total_ms) {
    const double done = double(completed_ms) + double(item_duration_ms) * double(item_percent) / 100.0;
    const double percent = done / double(std::max<std::int64_t>(1, total_ms)) * 100.0;
    return int(std::clamp<double>(round_half_even(percent), 0.0, 100.0));
}

WorkerResult effective_worker_result(const std::optional<WorkerResult> &result) {
    return result ? *result : WorkerResult{false, EXPORT_NO_RESULT_MESSAGE};
}

ItemEnd classify_item_end(bool cancel_requested, const std::optional<WorkerResult> &result) {
    const WorkerResult effective = effective_worker_result(result);
    // A cancel confirmed so late that the worker still finished counts as a
    // cancel: the user was told the file would not be kept.
    if (cancel_requested) return ItemEnd::Cancelled;
    // This end is recognised only by the word in the message, so rewording the worker's text
    // changes the classification. It is tested before the success flag and wins over it.
    if (effective.message.contains(QStringLiteral("キャンセル"))) return ItemEnd::CancelledWithoutRequest;
    return effective.success ? ItemEnd::Succeeded : ItemEnd::Failed;
}

std::optional<QString> status_for_progress(int percent) {
    if (percent >= 100) return std::nullopt;
    return export_exporting_status(percent);
}


std::int64_t windows_command_line_length(const QStringList &arguments) {
    // The extra one is the terminating null, which Windows counts towards its command line limit.
    return std::int64_t(windows_command_line(arguments).size()) + 1;
}

namespace {
QString with_last_extension(const QString &output_path, const QString &replacement) {
    const QFileInfo info(output_path);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last extension goes: clip.v2.mp4 gives the stem clip.v2. A dot in first place is
    // not an extension, so .mp4 stays whole and the suffix is added to it.
    const QString stem = dot > 0 ? name.left(dot) : name;
    return QDir(info.path()).filePath(stem + replacement);
}

// The copies and the log land in the user's output folder, where anything
// may already stand under their names: each is written to a fresh file and
// renamed into place, so a link planted there is replaced, never followed.
bool copy_keeping_times(const QString &from, const QString &to) {
    try {
        copy_file_with_times(from, to);
        return true;
    } catch (const Error &) {
        return false;
    }
}
}  // namespace

QString export_error_log_path(const QString &output_path) {
    return with_last_extension(output_path, QStringLiteral(".export_error.log"));
}
QString export_filter_script_copy_path(const QString &output_path) {
    return with_last_extension(output_path, QStringLiteral(".export_filter_complex.txt"));
}
QString export_chunk_manifest_copy_path(const QString &output_path) {
    return with_last_extension(output_path, QStringLiteral(".export_chunk_manifest.txt"));
}

// Returns the log's path, or nothing when there is no output path or a copy or the log itself
// cannot be written. An absent script or manifest is simply left out. The copies are made first
// because the log names them.
std::optional<QString> write_export_error_log(const ExportErrorLogInfo &info) {
    if (info.output_path.isEmpty()) return std::nullopt;
    QString filter_copy;
    QString manifest_copy;
    if (!info.filter_script_path.isEmpty() && QFileInfo(info.filter_script_path).isFile()) {
        filter_copy = export_filter_script_copy_path(info.output_path);
        if (!copy_keeping_times(info.filter_script_path, filter_copy)) return std::nullopt;
    }
    // An empty temp folder must not reach QDir, which would take it as the current directory and
    // could pick up an unrelated manifest.
    const QString manifest =
        info.temp_dir.isEmpty() ? QString() : QDir(info.temp_dir).filePath(QStringLiteral("chunk_manifest.txt"));
    if (!manifest.isEmpty() && QFileInfo(manifest).isFile()) {
        manifest_copy = export_chunk_manifest_copy_path(info.output_path);
        if (!copy_keeping_times(manifest, manifest_copy)) return std::nullopt;
    }
    QStringList lines;
    lines << QStringLiteral("Velmora export queue error") << QString() << QStringLiteral("Output: ") + info.output_path
          << QString() << QStringLiteral("Error:") << info.message << QString()
          << QStringLiteral("FFmpeg engine: ") + info.engine_label << QStringLiteral("FFmpeg binary: ") + info.ffmpeg_path
          << QStringLiteral("Command chars: ") + QString::number(windows_command_line_length(info.command))
          << QStringLiteral("Filter graph bytes: ") + QString::number(info.filter_graph_bytes)
          << QStringLiteral("Composition segments: ") + QString::number(info.composition_segments)
          << QStringLiteral("Collapsed sub-frame boundaries: ") + QString::number(info.collapsed_boundaries)
          << QStringLiteral("Input count: ") + QString::number(info.input_count)
          << QStringLiteral("Session export log: ") + info.session_log_path;
    if (!filter_copy.isEmpty()) lines << QString() << QStringLiteral("Filter graph: ") + filter_copy;
    if (!manifest_copy.isEmpty()) lines << QStringLiteral("Chunk manifest: ") + manifest_copy;
    lines << QString() << QStringLiteral("Command:") << windows_command_line(info.command);
    const QString log_path = export_error_log_path(info.output_path);
    if (!write_file_replace(log_path, (lines.join(u'\n') + u'\n').toUtf8())) return std::nullopt;
    return log_path;
}

QString resolved_export_output_directory(const QString &folder) {
    if (folder.isEmpty()) return {};
    const QFileInfo info(folder);
    if (!info.isDir()) return {};
    return info.canonicalFilePath();
}

// Returns the resolved path only when the real file lies directly in the folder. A file in a
// subfolder gives an empty string, and so does a link in the folder that points elsewhere. A
// relative file path is taken from the current directory, not from the folder.
QString resolved_export_output_file(const QString &folder, const QString &file) {
    const QString resolved_folder = resolved_export_output_directory(folder);
    if (resolved_folder.isEmpty() || file.isEmpty()) return {};
    const QFileInfo info(file);
    if (!info.exists()) return {};
    const QFileInfo resolved(info.canonicalFilePath());
    if (!resolved.isFile()) return {};
    if (QFileInfo(resolved.path()).canonicalFilePath() != resolved_folder) return {};
    return resolved.filePath();
}

}  // namespace velmora
