#pragma once
// One export job of the queue as the project keeps it: a range of the
// sequence, an output file name and a status word.  The project state, the
// edit history and the export runner share this record; the export folder
// adds the other status words, their colours and the worker's use of them.
// The status is shown, never saved and never part of the edit history.

#include "core/json.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace velmora {

// The status a job waits with until the runner takes it (source text,
// translated only when shown).
inline const QString EXPORT_STATUS_WAITING = QStringLiteral("待機中");
// The status every job left in the queue shows after a ripple delete moved
// or cut the ranges: it waits again, with the range it now has.
inline const QString EXPORT_STATUS_WAITING_AFTER_RIPPLE = QStringLiteral("待機");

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

// The first 10 lower-case hexadecimal digits of a random UUID.
QString new_queue_id();

// The keep ranges mirrored from the queue: (start, end) of every job whose
// end is above its start, each at least 0, in queue order.
std::vector<std::pair<std::int64_t, std::int64_t>> keep_ranges_from_queue(const QList<ExportQueueItem> &queue);

}  // namespace velmora
