/*
 * Builds project states in memory, without a window or real media. The make functions return plain
 * values, and the add functions file them in the state under their own ids. The small project is
 * put together from these, then its derived parts are brought up to date last. A clip refers to
 * its track by id only, and nothing here checks that the track exists.
 */
#pragma once
// Small projects for the history tests: two tracks, a few clips with
// consistent stacking, and helpers to read failures.

#include "core/errors.h"
#include "mainwindow/project_state.h"

#include <QString>
#include <functional>

namespace velmora::testing {

inline TrackState make_track(const QString &id, std::int64_t order, const QString &name = QString()) {
    TrackState t;
    t.track_id = id;
    // Orders count from 0 but default names from 1, so order 0 is named L1.
    t.name = name.isEmpty() ? QStringLiteral("L%1").arg(order + 1) : name;
    t.order = order;
    return t;
}

inline LayerState make_clip(const QString &id, const QString &kind, const QString &track_id, std::int64_t z,
                            std::int64_t start, std::int64_t end, const QString &path = QString()) {
    LayerState c;
    c.layer_id = id;
    c.name = id;
    c.kind = kind;
    if (!path.isEmpty()) c.path = path;
    c.track_id = track_id;
    c.z_index = z;
    c.start_ms = start;
    c.end_ms = end;
    c.width = 320;
    c.height = 180;
    // Media clips get a source exactly as long as their place on the timeline: v2, from 4000 to
    // 6000, has a source of 2000 ms. Other kinds keep the default source fields.
    if (kind == QLatin1String("video") || kind == QLatin1String("audio")) {
        c.source_duration_ms = end - start;
        c.source_out_ms = end - start;
        c.audio_enabled = true;
    }
    return c;
}

// Adding an id that is already there replaces the earlier entry.
inline void add_track(ProjectState &state, const TrackState &track) { state.tracks.insert_or_assign(track.track_id, track); }
inline void add_clip(ProjectState &state, const LayerState &clip) { state.layers.insert_or_assign(clip.layer_id, clip); }

// Track t0 (bottom, order 0) with two video clips, track t1 with a text clip.
inline ProjectState small_project() {
    ProjectState state;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    add_track(state, make_track(QStringLiteral("t1"), 1));
    add_clip(state, make_clip(QStringLiteral("v1"), QStringLiteral("video"), QStringLiteral("t0"), 0, 0, 4000,
                              QStringLiteral("/nonexistent/velmora-test/a.mp4")));
    // Starts where v1 ends, so the two clips on t0 touch without overlapping.
    add_clip(state, make_clip(QStringLiteral("v2"), QStringLiteral("video"), QStringLiteral("t0"), 0, 4000, 6000,
                              QStringLiteral("/nonexistent/velmora-test/b.mp4")));
    add_clip(state, make_clip(QStringLiteral("x1"), QStringLiteral("text"), QStringLiteral("t1"), 1, 1000, 3000));
    state.timeline_markers = Json::array({Json{{"marker_id", "00000000a1"}, {"time_ms", 500}, {"name", "start"}, {"color", "#ffca28"}}});
    ExportQueueItem item;
    item.queue_id = QStringLiteral("q1");
    item.start_ms = 0;
    item.end_ms = 3000;
    item.filename = QStringLiteral("out_01.mp4");
    state.export_queue.append(item);
    // Both calls work on the state as it stands, so they follow the last clip and queue item.
    sync_keep_ranges_from_queue(state);
    recalculate_project_duration(state);
    return state;
}

// Returns the message of an E thrown by the call, or an empty string when nothing is thrown.
// Exceptions of other types pass through to the test.
template <class E = Error>
QString error_of(const std::function<void()> &call) {
    try {
        call();
    } catch (const E &error) {
        return error.message();
    }
    return QString();
}

}  // namespace velmora::testing
