/*
 * Builds small project states by hand and supplies the table of edits that history tests run
 * through. `small_project` puts tracks and clips together from the `make_` and `add_` helpers,
 * then derives the dependent values once everything is in place. `add_history_edit_rows` turns the
 * edit table into Qt Test rows and belongs in a `_data` slot. Everything is inline so several test
 * programs can include it.
 */
#pragma once
// Small projects for the history tests: two tracks, a few clips with
// consistent stacking, and helpers to read failures.

#include "core/errors.h"
#include "project/project_state.h"

#include <QString>
#include <QTest>
#include <functional>
#include <vector>

namespace velmora::testing {

inline TrackState make_track(const QString &id, std::int64_t order, const QString &name = QString()) {
    TrackState t;
    t.track_id = id;
    // The default name counts from one: order 0 becomes "L1".
    t.name = name.isEmpty() ? QStringLiteral("L%1").arg(order + 1) : name;
    t.order = order;
    return t;
}

// The id doubles as the clip's name. Nothing is checked here: the caller must pass an existing
// track, a stacking value that suits it and an end after the start.
inline LayerState make_clip(const QString &id, ClipKind kind, const QString &track_id, std::int64_t z,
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
    if (kind == ClipKind::Video || kind == ClipKind::Audio) {
        // The source is made exactly as long as the clip on the timeline: 4000 to 6000 gives a
        // duration and an out point of 2000.
        c.source_duration_ms = end - start;
        c.source_out_ms = end - start;
        c.audio_enabled = true;
    }
    return c;
}

// Adding an id that is already present replaces the old entry. Neither helper updates the project
// duration, so call `recalculate_project_duration` after the last change.
inline void add_track(ProjectState &state, const TrackState &track) { state.tracks.insert_or_assign(track.track_id, track); }
inline void add_clip(ProjectState &state, const LayerState &clip) { state.layers.insert_or_assign(clip.layer_id, clip); }

// Track t0 (bottom, order 0) with two video clips, track t1 with a text clip.
inline ProjectState small_project() {
    ProjectState state;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    add_track(state, make_track(QStringLiteral("t1"), 1));
    // The two clips meet at 4000 without overlapping. The paths name files that do not exist, so
    // tests using this project must not need to open the media.
    add_clip(state, make_clip(QStringLiteral("v1"), ClipKind::Video, QStringLiteral("t0"), 0, 0, 4000,
                              QStringLiteral("/nonexistent/velmora-test/a.mp4")));
    add_clip(state, make_clip(QStringLiteral("v2"), ClipKind::Video, QStringLiteral("t0"), 0, 4000, 6000,
                              QStringLiteral("/nonexistent/velmora-test/b.mp4")));
    add_clip(state, make_clip(QStringLiteral("x1"), ClipKind::Text, QStringLiteral("t1"), 1, 1000, 3000));
    state.timeline_markers = {Marker{QStringLiteral("00000000a1"), 500, QStringLiteral("start"), QStringLiteral("#ffca28")}};
    ExportQueueItem item;
    item.queue_id = QStringLiteral("q1");
    item.start_ms = 0;
    item.end_ms = 3000;
    item.filename = QStringLiteral("out_01.mp4");
    state.export_queue.append(item);
    // These two calls work from the finished state, so they come after the clips and the queue
    // item. Additions made later need them again.
    sync_keep_ranges_from_queue(state);
    recalculate_project_duration(state);
    return state;
}

// The kinds of edit a round-trip test performs, with the history mode each
// records with patch steps enabled and with NOVUE_DISABLE_DIFF_UNDO=1.
struct HistoryEditRow {
    const char *edit;
    const char *mode;
    const char *mode_disabled;
};

// Built once on first use and kept until the program ends, so the returned reference stays valid.
inline const std::vector<HistoryEditRow> &history_edit_rows() {
    static const std::vector<HistoryEditRow> rows{
        {"move clip", "diff", "snapshot"},
        {"opacity", "diff", "diff"},
        {"rename track", "diff", "snapshot"},
        {"add clip", "snapshot", "snapshot"},
        {"add clip (before)", "structural", "snapshot"},
        {"remove clip", "structural", "snapshot"},
        {"split", "structural", "structural"},
        {"add track", "structural", "snapshot"},
        {"sequence settings", "diff", "snapshot"},
        {"canvas", "snapshot", "snapshot"},
        {"markers", "diff", "snapshot"},
        {"export queue", "diff", "snapshot"},
        {"selection only", "snapshot", "snapshot"},
    };
    return rows;
}

// Adds the columns edit, diff_disabled and mode with a row per edit kind
// and switch.
inline void add_history_edit_rows() {
    // Qt Test needs the columns before the first row, and the values below must follow the same
    // order and types.
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("diff_disabled");
    QTest::addColumn<QString>("mode");
    for (const HistoryEditRow &row : history_edit_rows()) {
        // Each of the 13 edits yields two rows, 26 in all. The second has a suffix in its tag so
        // that a failure shows which switch setting it came from.
        QTest::newRow(row.edit) << QString::fromLatin1(row.edit) << false << QString::fromLatin1(row.mode);
        QTest::newRow(qPrintable(QStringLiteral("%1, diff undo disabled").arg(row.edit)))
            << QString::fromLatin1(row.edit) << true << QString::fromLatin1(row.mode_disabled);
    }
}

// Returns the message of the error thrown by `call`, or an empty string if nothing was thrown.
// Only `E` and types derived from it are caught; another exception passes through to the test.
// Name a narrower `E` to require a particular kind of error.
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
