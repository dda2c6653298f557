#pragma once
// One export job of the queue: a range of the sequence, an output file name
// and a status word.  The status is shown, never saved and never part of the
// edit history.

#include "core/json.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora {

// Status words of a job (source texts; translated only when shown, while
// colour and comparisons always use the source word).
inline const QString EXPORT_STATUS_WAITING = QStringLiteral("待機中");
inline const QString EXPORT_STATUS_WAITING_AFTER_RIPPLE = QStringLiteral("待機");
inline const QString EXPORT_STATUS_RANGE_ERROR = QStringLiteral("範囲エラー");
inline const QString EXPORT_STATUS_SOURCE_ERROR = QStringLiteral("素材確認エラー");
inline const QString EXPORT_STATUS_ENGINE_ERROR = QStringLiteral("エンジンエラー");
inline const QString EXPORT_STATUS_PREPARING = QStringLiteral("準備中");
inline const QString EXPORT_STATUS_SETTINGS_ERROR = QStringLiteral("設定エラー");
inline const QString EXPORT_STATUS_EXPORTING_TEMPLATE = QStringLiteral("書き出し中 {0}%");
inline const QString EXPORT_STATUS_VALIDATING = QStringLiteral("検証中");
inline const QString EXPORT_STATUS_CANCELLED = QStringLiteral("キャンセル済み");
inline const QString EXPORT_STATUS_FAILED = QStringLiteral("失敗");
inline const QString EXPORT_STATUS_DONE = QStringLiteral("完了");
// The colour progress updates draw the status cell in.
inline const QString EXPORT_STATUS_PROGRESS_COLOR = QStringLiteral("#d1b477");

// Identifier of the single job that estimates segment counts for chunk
// planning; it never enters the queue.
inline const QString SEGMENT_PROBE_QUEUE_ID = QStringLiteral("segment-probe");

struct ExportQueueItem {
    QString queue_id;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    QString filename;
    QString status = EXPORT_STATUS_WAITING;

    std::int64_t duration_ms() const;

    // The queue entry of documents and snapshots: queue_id, start_ms,
    // end_ms, filename, in this order.  The status is not part of it.
    Json to_dict() const;

    // Reads an entry; `fallback_index` is the entry's position counted from
    // 1.  A missing or empty id gets a fresh one, times are read as integers
    // (missing or empty as 0) and raised to 0, a missing or empty file name
    // becomes "output_NN.mp4".  Throws ConversionError when a time cannot be
    // converted to an integer, or the entry is not an object.
    static ExportQueueItem from_dict(const Json &entry, int fallback_index);

    bool operator==(const ExportQueueItem &) const = default;
};

// "書き出し中 42%": the status word while the worker reports progress
// (0..99; other values are held to that range).
QString export_exporting_status(int percent);

// The first 10 lower-case hexadecimal digits of a random UUID.
QString new_queue_id();
// The identifier of a still-frame export job: "frame-" and 10 such digits.
QString new_frame_export_id();

// The keep ranges mirrored from the queue: (start, end) of every job whose
// end is above its start, each at least 0, in queue order.
std::vector<std::pair<std::int64_t, std::int64_t>> keep_ranges_from_queue(const QList<ExportQueueItem> &queue);

// The colour a status word is drawn in, or an empty text for the table's
// normal text colour.
QString export_status_color(const QString &status);

}  // namespace velmora
