/*
 * Turns export jobs into JSON entries and back, and derives from a queue the ranges to keep.
 * Reading fills gaps but rejects a wrong shape: a missing, null or empty field gets a default,
 * while an entry that is no object throws. Start and end are read independently, so a job may hold
 * a reversed range; the length and the keep ranges each deal with that themselves.
 */
#include "project/export_queue_item.h"

#include "core/errors.h"
#include "core/value_conversion.h"

#include <QUuid>
#include <algorithm>

namespace velmora {

// A reversed range counts as empty: 5000 to 3000 gives 0, not -2000.
std::int64_t ExportQueueItem::duration_ms() const {
    return end_ms > start_ms ? end_ms - start_ms : 0;
}

Json ExportQueueItem::to_dict() const {
    Json entry = Json::object();
    entry["queue_id"] = queue_id.toStdString();
    entry["start_ms"] = start_ms;
    entry["end_ms"] = end_ms;
    entry["filename"] = filename.toStdString();
    return entry;
}

namespace {

bool missing_or_empty(const Json &entry, const char *key) {
    auto it = entry.find(key);
    return it == entry.end() || it->is_null() || (it->is_string() && it->get_ref<const std::string &>().empty());
}

std::int64_t time_field(const Json &entry, const char *key) {
    if (missing_or_empty(entry, key)) return 0;
    return std::max<std::int64_t>(0, to_integer(entry.at(key)));
}

}  // namespace

ExportQueueItem ExportQueueItem::from_dict(const Json &entry, int fallback_index) {
    if (!entry.is_object()) throw ConversionError("export queue entry must be an object");
    ExportQueueItem item;
    item.queue_id = missing_or_empty(entry, "queue_id") ? new_queue_id() : text_form(entry.at("queue_id"));
    item.start_ms = time_field(entry, "start_ms");
    item.end_ms = time_field(entry, "end_ms");
    // The number is padded to at least two digits: index 3 gives output_03.mp4 and index 120 gives
    // output_120.mp4.
    item.filename = missing_or_empty(entry, "filename")
                        ? QStringLiteral("output_%1.mp4").arg(fallback_index, 2, 10, QLatin1Char('0'))
                        : text_form(entry.at("filename"));
    item.status = EXPORT_STATUS_WAITING;
    return item;
}

QString new_queue_id() {
    // The Id128 form has no braces or hyphens, so the ten characters kept are hexadecimal digits
    // throughout.
    return QUuid::createUuid().toString(QUuid::Id128).left(10).toLower();
}

std::vector<std::pair<std::int64_t, std::int64_t>> keep_ranges_from_queue(const QList<ExportQueueItem> &queue) {
    std::vector<std::pair<std::int64_t, std::int64_t>> ranges;
    for (const ExportQueueItem &item : queue) {
        if (item.end_ms > item.start_ms) {
            ranges.emplace_back(std::max<std::int64_t>(0, item.start_ms), std::max<std::int64_t>(0, item.end_ms));
        }
    }
    return ranges;
}

}  // namespace velmora
