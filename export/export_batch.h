#pragma once
// The two ends of an export batch that need no window: checking and naming
// the batch's jobs before it starts (ranges, case-variant duplicates, outputs
// that would overwrite a source, existing outputs), the overall progress and
// the outcome of each job while it runs, and the error log written beside a
// failed output with copies of the job's filter script and chunk manifest.

#include "export/export_queue.h"
#include "export/export_worker.h"
#include "export/export_queue_marks.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velmora {

// Names listed in the overwrite question and the source collision message.
constexpr int EXPORT_BATCH_LISTED_NAMES = 10;

// Jobs kept for a batch, after ranges were clamped and names made safe.
// `items` is updated in place: a job whose range is empty gets "範囲エラー",
// every kept job "待機中".
struct PreparedBatchItems {
    QList<ExportQueueItem> kept;
    std::int64_t total_ms = 0;
};
PreparedBatchItems prepare_batch_items(QList<ExportQueueItem> &items, std::int64_t sequence_duration_ms,
                                       const QueueNaming &naming, bool queue_batch,
                                       const QList<ExportQueueItem> &queue);

// The file itself when it exists, with every link followed; empty otherwise.
QString resolved_existing_path(const QString &path);

// The resolved source paths of the clips, one per given path; sources that
// do not exist are left out.
QSet<QString> resolved_source_set(const QStringList &source_paths);

// Names of kept jobs whose output (folder joined with name, links followed
// through the folder and an existing output) is one of the sources.
QStringList source_collision_names(const QList<ExportQueueItem> &kept, const QString &folder,
                                   const QSet<QString> &resolved_sources);
// Names of kept jobs whose output already exists.
QStringList existing_output_names(const QList<ExportQueueItem> &kept, const QString &folder);

// The overwrite question: "{n}件のファイルが…" translated, an empty line and
// the first ten names.  The collision message likewise.
QString overwrite_question_text(const QStringList &names);
QString source_collision_text(const QStringList &names);
// The status after the overwrite question was declined: the batch ends
// before it starts, and the user is told that no file was written.
inline const QString OVERWRITE_DECLINED_MESSAGE = QStringLiteral("上書きしなかったため、何も書き出していません。");
constexpr int OVERWRITE_DECLINED_MESSAGE_MS = 8000;

// Overall percent of a batch: (completed + item length × percent / 100)
// over the batch total (at least 1), halves to even, held to 0..100.
int batch_overall_percent(std::int64_t completed_ms, std::int64_t item_duration_ms, int item_percent,
                          std::int64_t total_ms);

// How a job ended, decided from the cancel request and the worker's result.
enum class ItemEnd { Succeeded, Cancelled, CancelledWithoutRequest, Failed };
struct WorkerResult {
    bool success = false;
    QString message;
};
inline const QString EXPORT_CANCELLED_MESSAGE = QStringLiteral("書き出しをキャンセルしました。");
inline const QString EXPORT_NO_RESULT_MESSAGE = QStringLiteral("書き出し処理が結果を返さず終了しました。");
// A missing result counts as a failure with EXPORT_NO_RESULT_MESSAGE.
ItemEnd classify_item_end(bool cancel_requested, const std::optional<WorkerResult> &result);
WorkerResult effective_worker_result(const std::optional<WorkerResult> &result);

// The status word for a worker's progress, or nothing when it stays (100 and
// above never change it).
std::optional<QString> status_for_progress(int percent);

// One argument list as one command line by the rules the Microsoft C runtime
// splits a command line with; the same text on every platform.
// Its length as process creation receives it: UTF-16 units plus the NUL.
std::int64_t windows_command_line_length(const QStringList &arguments);

// "<out>.export_error.log" and its two companions: the last extension of the
// output path replaced.
QString export_error_log_path(const QString &output_path);
QString export_filter_script_copy_path(const QString &output_path);
QString export_chunk_manifest_copy_path(const QString &output_path);

// What the error log reports.
struct ExportErrorLogInfo {
    QString output_path;
    QString message;
    QString engine_label;            // "GPL" or "LGPL"
    QString ffmpeg_path;
    QStringList command;
    std::int64_t filter_graph_bytes = 0;
    std::int64_t composition_segments = 0;
    std::int64_t collapsed_boundaries = 0;
    std::int64_t input_count = 0;
    QString session_log_path;
    QString filter_script_path;      // the current job's script, may not exist
    QString temp_dir;                // the current job's temporary folder, may be empty
};
// Copies the filter script and the chunk manifest when they exist, then
// writes the log; a file error stops the rest quietly.  Nothing without an
// output path.  Returns the log's path when it was written.
std::optional<QString> write_export_error_log(const ExportErrorLogInfo &info);

// The completed file may be opened only while it is a regular file directly
// inside the output folder (links followed on both); empty otherwise.
QString resolved_export_output_directory(const QString &folder);
QString resolved_export_output_file(const QString &folder, const QString &file);

}  // namespace velmora
