#pragma once
// Which clips are active at a playhead position, and which start shortly
// after it.  Two cursors walk sorted start and end events forward, so a
// tick costs the clip boundaries passed since the previous query; a query
// behind the previous one recomputes by binary search.

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace velmora {

// One clip span as the index takes it; times may arrive as any number and
// are converted to whole milliseconds (start at least 0, end after start).
struct ActivityEntry {
    QVariant start_ms;
    QVariant end_ms;
    QString layer_id;
};

class TimelineActivityIndex {
public:
    // Replaces all content.  Entries whose times are not numbers or whose id
    // is empty are skipped silently.
    void rebuild(const std::vector<ActivityEntry> &entries = {});
    // Ids active at the position (start <= p < end); a fresh set.
    QSet<QString> active_ids(std::int64_t position_ms);
    // Ids starting after the position and at most `horizon_ms` after it, in
    // start order (ties by id); moves no cursor and counts no query.
    QStringList future_ids(std::int64_t position_ms, std::int64_t horizon_ms) const;
    int entry_count() const { return int(_starts.size()); }

    std::int64_t rebuild_count = 0;
    std::int64_t query_count = 0;
    std::int64_t events_processed = 0;

private:
    struct Event {
        std::int64_t time;
        QString id;
    };
    std::vector<Event> _starts;
    std::vector<Event> _ends;
    std::vector<std::int64_t> _start_times;
    std::vector<std::int64_t> _end_times;
    QSet<QString> _active;
    std::size_t _start_cursor = 0;
    std::size_t _end_cursor = 0;
    bool _has_last = false;
    std::int64_t _last_position = 0;
};

}  // namespace velmora
