/*
 * Answers which timeline layers are active at a playback position and which ones start soon after
 * it. Entries become two event lists, starts and ends, sorted by time, and rebuild has to run
 * again whenever the entries change. Forward queries move one cursor through each list and update
 * a shared active set, so steady playback handles only the events just passed; a backward jump
 * recomputes the set from the beginning. Looking ahead reads the sorted start times alone and
 * leaves the cursors untouched.
 */
#include "playback/activity_index.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// A time as whole milliseconds, or false when it is not a number.
bool to_ms(const QVariant &value, std::int64_t &out) {
    if (!value.isValid() || value.isNull()) return false;
    const auto type = value.metaType().id();
    // QVariant would convert the text "12" or a true value to a number, so both types are turned
    // away before the conversion.
    if (type == QMetaType::QString || type == QMetaType::Bool) return false;
    bool ok = false;
    const double real = value.toDouble(&ok);
    if (!ok || !std::isfinite(real)) return false;
    out = saturating_int64(std::trunc(real));
    return true;
}

// Counts the times at or before the value; the input must be sorted. For 10, 20, 20, 30 and the
// value 20 it gives 3, which is also the index of the first later event and so serves as a cursor.
std::size_t upper_bound_count(const std::vector<std::int64_t> &times, std::int64_t value) {
    return std::size_t(std::upper_bound(times.begin(), times.end(), value) - times.begin());
}

}  // namespace

void TimelineActivityIndex::rebuild(const std::vector<ActivityEntry> &entries) {
    _starts.clear();
    _ends.clear();
    for (const auto &entry : entries) {
        std::int64_t start = 0, end = 0;
        if (!to_ms(entry.start_ms, start) || !to_ms(entry.end_ms, end)) continue;
        if (entry.layer_id.isEmpty()) continue;
        // Queries clamp their position to 0 as well, so a clip with a negative start is already
        // active at 0.
        start = std::max<std::int64_t>(0, start);
        // A clip that does not end after it starts is still active for one
        // millisecond, so a zero-length clip stays findable.
        end = std::max(end, sat_add(start, 1));
        _starts.push_back({start, entry.layer_id});
        _ends.push_back({end, entry.layer_id});
    }
    const auto by_time_then_id = [](const Event &a, const Event &b) {
        return a.time != b.time ? a.time < b.time : a.id < b.id;
    };
    std::sort(_starts.begin(), _starts.end(), by_time_then_id);
    std::sort(_ends.begin(), _ends.end(), by_time_then_id);
    // These mirror the sorted events index by index, so a count found here can index the events
    // directly.
    _start_times.clear();
    _end_times.clear();
    for (const auto &e : _starts) _start_times.push_back(e.time);
    for (const auto &e : _ends) _end_times.push_back(e.time);
    _active.clear();
    _start_cursor = 0;
    _end_cursor = 0;
    // Makes the next query recompute the active set, since the old cursors mean nothing in the new
    // lists.
    _has_last = false;
    _last_position = 0;
    ++rebuild_count;
}

QSet<QString> TimelineActivityIndex::active_ids(std::int64_t position_ms) {
    const std::int64_t position = std::max<std::int64_t>(0, position_ms);
    ++query_count;
    if (!_has_last || position < _last_position) {
        _start_cursor = upper_bound_count(_start_times, position);
        _end_cursor = upper_bound_count(_end_times, position);
        _active.clear();
        for (std::size_t i = 0; i < _start_cursor; ++i) _active.insert(_starts[i].id);
        for (std::size_t i = 0; i < _end_cursor; ++i) _active.remove(_ends[i].id);
        events_processed += std::int64_t(_start_cursor + _end_cursor);
    } else {
        // Starts first, then ends: a clip both started and ended since the
        // previous query is added and removed again.
        while (_start_cursor < _starts.size() && _starts[_start_cursor].time <= position) {
            _active.insert(_starts[_start_cursor].id);
            ++_start_cursor;
            ++events_processed;
        }
        // The end is exclusive: a clip from 100 to 200 is active at 199 but no longer at 200.
        while (_end_cursor < _ends.size() && _ends[_end_cursor].time <= position) {
            _active.remove(_ends[_end_cursor].id);
            ++_end_cursor;
            ++events_processed;
        }
    }
    _has_last = true;
    _last_position = position;
    return _active;
}

QStringList TimelineActivityIndex::future_ids(std::int64_t position_ms, std::int64_t horizon_ms) const {
    const std::int64_t position = std::max<std::int64_t>(0, position_ms);
    const std::int64_t end = sat_add(position, std::max<std::int64_t>(0, horizon_ms));
    // A start exactly at the position is left out and one at the horizon is included: position
    // 1000 with horizon 500 covers 1001 to 1500.
    const std::size_t first = upper_bound_count(_start_times, position);
    const std::size_t last = upper_bound_count(_start_times, end);
    QStringList ids;
    for (std::size_t i = first; i < last; ++i) ids.append(_starts[i].id);
    return ids;
}

}  // namespace velmora
