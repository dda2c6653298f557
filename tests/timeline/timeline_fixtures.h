#pragma once
// Small tracks and clips built in code for the timeline tests.
#include "timeline/timeline_records.h"

#include <memory>

namespace velmora::timeline::testing {

inline ClipPtr clip(const QString &id, std::int64_t start, std::int64_t end, const QString &track_id = QStringLiteral("t1")) {
    auto c = std::make_shared<TimelineClip>();
    c->layer_id = id;
    c->track_id = track_id;
    c->name = id;
    c->start_ms = start;
    c->end_ms = end;
    return c;
}

inline TrackPtr track(const QString &id, std::vector<ClipPtr> clips = {}, std::optional<std::int64_t> display_height = {}) {
    auto t = std::make_shared<TimelineTrack>();
    t->track_id = id;
    t->name = id;
    t->display_height = display_height;
    for (ClipPtr &c : clips) c->track_id = id;
    t->clips = std::move(clips);
    return t;
}

inline QStringList ids_of(const std::vector<ClipPtr> &clips) {
    QStringList ids;
    for (const ClipPtr &c : clips) ids << c->layer_id;
    return ids;
}

}  // namespace velmora::timeline::testing

// Selections travel through signal spies in several tests; declared once
// here, as the tests of the folder are compiled together.
Q_DECLARE_METATYPE(velmora::timeline::TimelineSelection)
