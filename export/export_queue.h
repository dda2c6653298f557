#pragma once
// The export queue's status words and their colours.  The job record itself
// (ExportQueueItem) belongs to the project state (project/export_queue_item.h);
// the status is shown, never saved and never part of the edit history.

#include "core/json.h"
#include "project/export_queue_item.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora {

// Status words of a job (source texts; translated only when shown, while
// colour and comparisons always use the source word).  The waiting words
// come with the record.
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

// "書き出し中 42%": the status word while the worker reports progress
// (0..99; other values are held to that range).
QString export_exporting_status(int percent);

// The identifier of a still-frame export job: "frame-" and a new_queue_id().
QString new_frame_export_id();

// The colour a status word is drawn in, or an empty text for the table's
// normal text colour.
QString export_status_color(const QString &status);

}  // namespace velmora
