// The track-aware timeline patch: applied by the widget to rows drawn from
// the state before an edit, it draws what a full rebuild from the state
// after draws (row order, row fields, each row's clips), and gives way to the
// rebuild when more than eight tracks come and go at once.
#include "support/history_fixtures.h"
#include "timeline/timeline_payloads.h"
#include "timeline/timeline_widget.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::testing;

namespace {

// The rows as a text: one line per row, top first, with its fields and its
// clips in order with the marks each clip is drawn with.
QString rows_text(const std::vector<TrackPtr> &rows) {
    // The text holds values and no pointers, so rows patched in place and rows built anew compare
    // equal when their fields match.
    QStringList lines;
    for (const TrackPtr &track : rows) {
        QStringList clips;
        for (const ClipPtr &clip : track->clips)
            clips << QStringLiteral("%1@%2-%3%4%5")
                         .arg(clip->layer_id)
                         .arg(clip->start_ms)
                         .arg(clip->end_ms)
                         .arg(clip->locked ? QStringLiteral(" locked") : QString())
                         .arg(clip->visible ? QString() : QStringLiteral(" hidden"));
        lines << QStringLiteral("%1 %2 lock=%3 v=%4 has_v=%5: %6")
                     .arg(track->track_id, track->name)
                     .arg(track->locked)
                     .arg(track->video_enabled)
                     .arg(track->has_visual)
                     .arg(clips.join(u' '));
    }
    return lines.join(u'\n');
}

// Adds tracks n0, n1 and so on, each with one text clip c0, c1 and so on. Orders start at 10 to
// stay clear of the small project's tracks, and the removal case relies on these ids.
void add_tracks_with_clips(ProjectState &state, int count) {
    for (int i = 0; i < count; ++i) {
        const QString track_id = QStringLiteral("n%1").arg(i);
        add_track(state, make_track(track_id, 10 + i, QStringLiteral("N%1").arg(i)));
        add_clip(state, make_clip(QStringLiteral("c%1").arg(i), ClipKind::Text, track_id, 10 + i, 0, 1000));
    }
}

}  // namespace

// Tests the patch from two sides: applied to a widget and compared with a rebuild, and inspected
// directly for how it describes a new track.
class TestTimelineRowsPatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void patch_draws_what_a_rebuild_draws_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("patched");
        QTest::addColumn<int>("structural_tracks");
        QTest::addColumn<int>("updated");  // clip payloads sent as updates
        // Two updates because locking t0 changes how both of its clips, v1 and v2, are drawn.
        QTest::newRow("lock a track") << "lock" << true << 0 << 2;
        QTest::newRow("clip to another row") << "move_row" << true << 0 << 1;
        // No update although a clip is new: x2 travels inside its added track.
        QTest::newRow("one track added with a clip") << "add_track" << true << 1 << 0;
        QTest::newRow("eight tracks added") << "add_8" << true << 8 << 0;
        QTest::newRow("nine tracks added") << "add_9" << false << 9 << 0;
        // Arrivals and removals count together, 5 + 4 = 9, which is over the limit although
        // neither number is on its own.
        QTest::newRow("five added, four removed") << "add_5_remove_4" << false << 9 << 0;
        QTest::newRow("a track and its clip removed") << "remove_track" << true << 1 << 0;
        QTest::newRow("rows swapped") << "swap" << true << 0 << 0;
    }
    // The widget is filled from the state before the edit, then the same state object is edited,
    // and the patch is built from the result. Filling the widget any later would hide what the
    // patch has to change.
    void patch_draws_what_a_rebuild_draws() {
        QFETCH(QString, edit);
        QFETCH(bool, patched);
        QFETCH(int, structural_tracks);
        QFETCH(int, updated);
        ProjectState state = small_project();
        // The four tracks to be removed must exist before the widget is filled, or their removal
        // would not count as a change.
        if (edit == "add_5_remove_4") add_tracks_with_clips(state, 4);
        TimelineWidget widget;
        widget.resize(900, 500);
        widget.set_duration(10000);
        widget.set_timeline_tracks(build_timeline_tracks(state));
        // Taken before the edit, because timeline_rows_patch receives only the new state. The rows
        // shown until now are what it can compare with to find tracks that came or went.
        QStringList shown;
        for (const TrackPtr &track : widget.timeline_tracks) shown << track->track_id;

        TimelineRowsRequest request;
        if (edit == "lock") {
            state.tracks.at("t0").locked = true;
            request.affected_track_ids = {QStringLiteral("t0")};
            // The request names no clips; this flag has all clips of t0 sent again. Without it, as
            // in the next case, only the clips named in the request are updated.
            request.refresh_all_members_of_tracks = true;
        } else if (edit == "move_row") {
            state.layers.at("v2").track_id = QStringLiteral("t1");
            request.changed_ids = {QStringLiteral("v2")};
            request.affected_track_ids = {QStringLiteral("t0"), QStringLiteral("t1")};
        } else if (edit == "add_track") {
            add_track(state, make_track(QStringLiteral("t2"), 2, QStringLiteral("L3")));
            add_clip(state, make_clip(QStringLiteral("x2"), ClipKind::Text, QStringLiteral("t2"), 2, 0, 700));
            request.added_ids = {QStringLiteral("x2")};
        } else if (edit == "add_8" || edit == "add_9") {
            // The request stays empty on purpose: the new tracks have to be found by comparing the
            // state with the rows shown.
            add_tracks_with_clips(state, edit == "add_8" ? 8 : 9);
        } else if (edit == "add_5_remove_4") {
            for (int i = 0; i < 4; ++i) {
                state.tracks.remove(QStringLiteral("n%1").arg(i));
                state.layers.remove(QStringLiteral("c%1").arg(i));
                request.removed_ids.insert(QStringLiteral("c%1").arg(i));
            }
            // These tracks have no clips, so only the number of tracks can force the rebuild.
            for (int i = 0; i < 5; ++i)
                add_track(state, make_track(QStringLiteral("m%1").arg(i), 20 + i, QStringLiteral("M%1").arg(i)));
        } else if (edit == "remove_track") {
            state.tracks.remove(QStringLiteral("t1"));
            state.layers.remove(QStringLiteral("x1"));
            request.removed_ids = {QStringLiteral("x1")};
        } else {
            // Only the order changes, so no clip is sent and the new row order has to come from
            // the patch alone.
            state.tracks.at("t0").order = 1;
            state.tracks.at("t1").order = 0;
            request.affected_track_ids = {QStringLiteral("t0"), QStringLiteral("t1")};
        }

        const TimelineRowsPatch rows = timeline_rows_patch(state, {}, request, shown);
        QCOMPARE(rows.structural_tracks, structural_tracks);
        QCOMPARE(rows.patch.has_value(), patched);
        // Without a patch there is nothing to apply, and reading the empty optional below would be
        // undefined.
        if (!patched) return;
        QCOMPARE(int(rows.patch->clip_updates.size()), updated);
        widget.patch_timeline_data(*rows.patch);
        QCOMPARE(rows_text(widget.timeline_tracks), rows_text(build_timeline_tracks(state)));
        // The widget's own index of the clips follows the rows.
        for (const auto &[id, clip] : state.layers) {
            const auto record = widget._all_clip_records().constFind(id);
            QVERIFY2(record != widget._all_clip_records().constEnd(), qPrintable(id));
            // After a clip changes rows, the index must name its new track; v2 has to be found
            // under t1, not t0.
            QCOMPARE(record->track->track_id, clip.track_id);
        }
        // The loop above finds missing clips only. Equal sizes also rule out leftovers, such as x1
        // after its track was removed.
        QCOMPARE(widget._all_clip_records().size(), qsizetype(state.layers.size()));
    }

    // A track that arrives is sent whole at its display index, and its
    // clips are not sent a second time as updates.
    void an_added_track_arrives_whole_at_its_place() {
        ProjectState state = small_project();
        const QStringList shown{QStringLiteral("t1"), QStringLiteral("t0")};
        add_track(state, make_track(QStringLiteral("mid"), 0, QStringLiteral("L3")));
        // Rows are shown from the highest order down, so t0 at -1 falls below mid at 0.
        state.tracks.at("t0").order = -1;  // t1, mid, t0
        add_clip(state, make_clip(QStringLiteral("m1"), ClipKind::Text, QStringLiteral("mid"), 0, 0, 500));
        TimelineRowsRequest request;
        request.added_ids = {QStringLiteral("m1")};
        const TimelineRowsPatch rows = timeline_rows_patch(state, {}, request, shown);
        QVERIFY(rows.patch);
        QCOMPARE(rows.patch->added_tracks.size(), std::size_t(1));
        // The index counts in the final order, where mid stands between t1 at 0 and t0 at 2.
        QCOMPARE(rows.patch->added_tracks[0].first, 1);
        QCOMPARE(rows.patch->added_tracks[0].second.clips.size(), std::size_t(1));
        // m1 is listed in added_ids, but it already arrives inside its track.
        QVERIFY(rows.patch->clip_updates.empty());
        QCOMPARE(rows.patch->track_order, (QStringList{"t1", "mid", "t0"}));
        QCOMPARE(timeline_patch_metric_detail(*rows.patch),
                 QStringLiteral("updated=0 removed=0 tracks=0 added_tracks=1 added_track_clips=1 removed_tracks=0"));
    }
};

QTEST_MAIN(TestTimelineRowsPatch)
#include "tst_timeline_rows_patch.moc"
