// The timeline widget's intake, patches, setters, view operations, track
// image cache in real paints, and its hit tests through its own geometry.
#include "timeline/timeline_widget.h"
#include "core/sequence_timecode.h"
#include "timeline_fixtures.h"

#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>
#include <cstdio>
#include <stdexcept>
#include <unistd.h>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// 1000 usable pixels in the clip area.
constexpr int WIDGET_WIDTH = 1000 + 128 + 10;

// The usable width is 1000 px, so the default duration gives 10 ms a pixel. Many expected
// positions below rest on that ratio, and on x = 128 being time 0.
std::unique_ptr<TimelineWidget> make_plain_widget(std::int64_t duration = 10000) {
    auto w = std::make_unique<TimelineWidget>();
    w->resize(WIDGET_WIDTH, 600);
    // Shown (off screen): rendering a hidden widget sends it a resize event
    // each time, which drops every cached track image.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->set_duration(duration);
    return w;
}

// Three tracks: t1 (a, b), t2 (c), t3 (d).
std::vector<TrackPtr> widget_three_tracks() {
    // d overlaps a in time but sits in another row, so tests at 500 ms can tell rows apart.
    return {track("t1", {clip("a", 0, 1000), clip("b", 2000, 3000)}), track("t2", {clip("c", 5000, 6000)}),
            track("t3", {clip("d", 100, 900)})};
}

// Works on a copy, because the source points to the record the widget holds. Changing that in
// place would move the clip before the patch is applied.
TimelineClip moved(const ClipPtr &source, const QString &track_id, std::int64_t start, std::int64_t end) {
    TimelineClip c = *source;
    c.track_id = track_id;
    c.start_ms = start;
    c.end_ms = end;
    return c;
}

QStringList row_ids(const TimelineWidget &w) {
    QStringList ids;
    for (const TrackPtr &t : w.timeline_tracks) ids << t->track_id;
    return ids;
}

// Everything written to standard output while fn runs.
QByteArray capture_stdout(const std::function<void()> &fn) {
    // Swaps the file descriptor rather than a stream object, so output is caught however it
    // reaches standard output. If the temporary file cannot be opened, fn is not run and the
    // result is empty. fn must not throw, or standard output stays redirected.
    QTemporaryFile file;
    if (!file.open()) return {};
    // Text buffered earlier must go to the real output first, or it would end up in the file.
    std::fflush(stdout);
    const int saved = dup(fileno(stdout));
    dup2(file.handle(), fileno(stdout));
    fn();
    // Flush again before switching back, or what fn printed would still be in the buffer and go to
    // the real output.
    std::fflush(stdout);
    dup2(saved, fileno(stdout));
    close(saved);
    // The duplicated descriptor shares its offset with the file, which now stands at the end of
    // the written text.
    file.seek(0);
    return file.readAll();
}

}  // namespace

// Slots each build a fresh widget and read its underscore members and counters directly. Renaming
// or recounting one of those in the widget means changing the expectations here.
class TestTimelineWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // ---- intake ----------------------------------------------------------------

    void empty_intake() {
        auto w = make_plain_widget();
        w->set_timeline_tracks({});
        // 68 px is where rows start under the embedded ruler, and with no rows the bottom is the
        // same place.
        QCOMPARE(w->_tracks_bottom(), 68.0);
        QCOMPARE(w->minimumHeight(), 220);
        QCOMPARE(w->_row_at(100.0), -1);
        // Row 0 does not exist here; asking for it must give an empty answer, not read past the
        // list.
        QVERIFY(w->_clips_for_window(0, 0, 1000).empty());
    }

    void stored_heights_win_and_clamp() {
        auto w = make_plain_widget();
        // Incoming heights are held to 48..180: 300 becomes 180 and 10 becomes 48. t4 names no
        // height and gets the default 86.
        w->set_timeline_tracks({track("t1", {}, 120), track("t2", {}, 300), track("t3", {}, 10), track("t4")});
        QCOMPARE(w->_track_height_for_row(0), 120);
        QCOMPARE(w->_track_height_for_row(1), 180);
        QCOMPARE(w->_track_height_for_row(2), 48);
        QCOMPARE(w->_track_height_for_row(3), 86);
        // A row takes its height plus a gap of 2 px, so the second starts at 68 + 120 + 2.
        QCOMPARE(w->_row_top(1), 68.0 + 122.0);
        // t1 now brings 60, but its stored 120 counts. t5 is new, so its own 70 is taken.
        w->set_timeline_tracks({track("t1", {}, 60), track("t5", {}, 70)});
        QCOMPARE(w->_track_height_for_row(0), 120);  // the stored height wins
        QCOMPARE(w->_track_height_for_row(1), 70);
        QVERIFY2(!w->track_heights().contains(QStringLiteral("t2")), "heights of gone tracks are forgotten");
        // The top, both rows with their gaps, and 42 px below the last row: 68 + 122 + 72 + 42 =
        // 304.
        QCOMPARE(w->minimumHeight(), int(68 + 122 + 72 + 42));
    }

    void embedded_ruler_moves_rows() {
        auto w = make_plain_widget();
        w->set_timeline_tracks({track("t1")});
        QCOMPARE(w->_row_top(0), 68.0);
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        w->set_embedded_ruler(false);
        // Without the ruler the rows start at 8 px instead of 68.
        QCOMPARE(w->_timeline_top, 8);
        QCOMPARE(w->_row_top(0), 8.0);
        QCOMPARE(w->_row_at(7.0), -1);
        QCOMPARE(w->_row_at(95.9), 0);  // the gap below the row belongs to it
        // The row with its gap spans 8 to 96 px, and the end is exclusive.
        QCOMPARE(w->_row_at(96.0), -1);
        QCOMPARE(view.count(), 1);
        w->set_embedded_ruler(true);
        QCOMPARE(w->_row_top(0), 68.0);
    }

    void full_reset_bumps_revisions_and_drops_gone_ones() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        w->set_timeline_tracks({track("t1"), track("t2")});
        // Two intakes, two raises, although the track itself is still there. t3 left with the
        // second intake, so its revision entry must go too, or entries would pile up.
        QCOMPARE(w->_timeline_static_cache.revision(QStringLiteral("t1")), 2);
        QVERIFY(!w->_timeline_static_cache.revisions().contains(QStringLiteral("t3")));
    }

    // ---- patches ---------------------------------------------------------------

    void clip_patch_touches_only_its_tracks() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        // Painting once fills the cache with one image per row; without it the check that t3's
        // image survives would prove nothing.
        w->grab();
        QCOMPARE(w->_timeline_static_cache.size(), 3);
        const std::int64_t rebuilds = w->_virtual_stats.index_rebuilds;
        // Kept to compare pointers at the end: the patched clip must be a new record, not this one
        // changed in place.
        const ClipPtr a = w->_all_clip_records().value(QStringLiteral("a")).clip;

        TimelinePatch patch;
        patch.clip_updates.emplace_back(QStringLiteral("a"), moved(a, QStringLiteral("t2"), 100, 200));
        w->patch_timeline_data(patch);

        // Moving a clip from t1 to t2 changes the look of both, so both revisions rise and both
        // images go. t3 stays at the 1 it got from the intake.
        QCOMPARE(w->_timeline_static_cache.revision(QStringLiteral("t1")), 2);
        QCOMPARE(w->_timeline_static_cache.revision(QStringLiteral("t2")), 2);
        QCOMPARE(w->_timeline_static_cache.revision(QStringLiteral("t3")), 1);
        QCOMPARE(w->_timeline_static_cache.size(), 1);  // t3's image survives
        // A patch like this one repairs the indexes of the rows it touches; the counter rises with
        // a full rebuild, which must not happen here.
        QCOMPARE(w->_virtual_stats.index_rebuilds, rebuilds);
        QCOMPARE(ids_of(w->timeline_tracks[0]->clips), QStringList{QStringLiteral("b")});
        // a now starts at 100, so it stands before c, which starts at 5000.
        QCOMPARE(ids_of(w->timeline_tracks[1]->clips), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        // Asks the index as well as the track list, since the two are kept separately and could
        // drift apart.
        QCOMPARE(ids_of(w->_clips_for_window(1, 0, 10000)), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QVERIFY(w->_clips_for_window(0, 0, 1500).empty());
        // The record must follow the clip to its new row.
        QCOMPARE(w->_all_clip_records().value(QStringLiteral("a")).row, 1);
        QCOMPARE(w->_virtual_stats.total_clips, 4);
        QVERIFY2(w->_all_clip_records().value(QStringLiteral("a")).clip != a, "a patch copies the record");
    }

    void removing_a_clip_updates_the_count() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        TimelinePatch patch;
        patch.removed_layer_ids = {QStringLiteral("b")};
        w->patch_timeline_data(patch);
        QCOMPARE(w->_virtual_stats.total_clips, 3);
        QVERIFY(!w->_all_clip_records().contains(QStringLiteral("b")));
        // The window covers b's old place, 2000..3000. A stale index would still return the clip
        // here.
        QVERIFY(w->_clips_for_window(0, 1500, 3500).empty());
    }

    void update_to_unknown_track_removes_the_clip() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        const ClipPtr c = w->_all_clip_records().value(QStringLiteral("c")).clip;
        TimelinePatch patch;
        // No track has this id, so the clip has nowhere to go. It leaves its old track and the
        // records instead of staying where it was.
        patch.clip_updates.emplace_back(QStringLiteral("c"), moved(c, QStringLiteral("nowhere"), 0, 10));
        w->patch_timeline_data(patch);
        QVERIFY(w->timeline_tracks[1]->clips.empty());
        QVERIFY(!w->_all_clip_records().contains(QStringLiteral("c")));
    }

    void partial_track_order_data() {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("structural");
        QTest::newRow("named first, rest after") << QStringList{"t3", "t1"} << QStringList{"t3", "t1", "t2", "t4"} << true;
        // Naming t1 and t2 leaves the rows as they are, so nothing is rebuilt and the images are
        // kept.
        QTest::newRow("same order") << QStringList{"t1", "t2"} << QStringList{"t1", "t2", "t3", "t4"} << false;
        // The empty id takes no place; t4 moves to the front and the others keep their order
        // behind it.
        QTest::newRow("empty ids ignored") << QStringList{"", "t4"} << QStringList{"t4", "t1", "t2", "t3"} << true;
    }
    void partial_track_order() {
        QFETCH(QStringList, order);
        QFETCH(QStringList, expected);
        QFETCH(bool, structural);
        auto w = make_plain_widget();
        std::vector<TrackPtr> tracks = widget_three_tracks();
        // A clip in t4 makes it possible to check that records follow their row: e goes to row 3
        // in the first case and to row 0 in the last.
        tracks.push_back(track("t4", {clip("e", 0, 10)}));
        w->set_timeline_tracks(tracks);
        w->grab();
        const std::int64_t rebuilds = w->_virtual_stats.index_rebuilds;
        TimelinePatch patch;
        patch.track_order = order;
        w->patch_timeline_data(patch);
        QCOMPARE(row_ids(*w), expected);
        // A real change of order costs exactly one rebuild and drops the images; an order that
        // changes nothing costs neither.
        QCOMPARE(w->_virtual_stats.index_rebuilds, rebuilds + (structural ? 1 : 0));
        QCOMPARE(w->_timeline_static_cache.size(), structural ? 0 : 4);
        QCOMPARE(w->_all_clip_records().value(QStringLiteral("e")).row, int(expected.indexOf(QStringLiteral("t4"))));
    }

    // Two kinds change the set of rows. The other two cannot be applied locally: one names a clip
    // that has no record, the other would change the id by which a track is found.
    void structural_and_unsafe_patches_rebuild_everything_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("added track") << 0;
        QTest::newRow("removed track") << 1;
        QTest::newRow("unknown removed clip") << 2;
        QTest::newRow("track update changes the id") << 3;
    }
    void structural_and_unsafe_patches_rebuild_everything() {
        QFETCH(int, kind);
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        w->grab();
        const std::int64_t rebuilds = w->_virtual_stats.index_rebuilds;
        TimelinePatch patch;
        if (kind == 0) {
            TimelineTrack added = *track("t9", {clip("z", 10, 20)}, 100);
            // The number is the row the track is inserted at, so t9 lands between t1 and t2.
            patch.added_tracks.emplace_back(1, added);
        } else if (kind == 1) {
            patch.removed_track_ids = {QStringLiteral("t1")};
        } else if (kind == 2) {
            patch.removed_layer_ids = {QStringLiteral("never-seen")};
        } else {
            TimelineTrack update = *w->timeline_tracks[0];
            update.track_id = QStringLiteral("renamed");
            patch.track_updates.emplace_back(QStringLiteral("t1"), update);
        }
        w->patch_timeline_data(patch);
        // Whatever the kind, the result is the same: no image left and one full rebuild.
        QCOMPARE(w->_timeline_static_cache.size(), 0);
        QCOMPARE(w->_virtual_stats.index_rebuilds, rebuilds + 1);
        if (kind == 0) {
            QCOMPARE(row_ids(*w), (QStringList{"t1", "t9", "t2", "t3"}));
            QCOMPARE(w->_track_height_for_row(1), 100);
            // t1 takes 86 + 2 and t9 takes 100 + 2, so the third row starts at 258.
            QCOMPARE(w->_row_top(2), 68.0 + 88.0 + 102.0);
            QCOMPARE(w->_all_clip_records().value(QStringLiteral("z")).row, 1);
            // c belongs to t2, which the insertion moved from row 1 to row 2.
            QCOMPARE(w->_all_clip_records().value(QStringLiteral("c")).row, 2);
        } else if (kind == 1) {
            QCOMPARE(row_ids(*w), (QStringList{"t2", "t3"}));
            QVERIFY(!w->_all_clip_records().contains(QStringLiteral("a")));
            // a and b went with t1; c and d are left.
            QCOMPARE(w->_virtual_stats.total_clips, 2);
        }
    }

    void track_update_keeps_clips() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        // Names neither clips nor a track id. The patch must take over the name and the lock, yet
        // leave both clips and the id t1 in place.
        TimelineTrack update;
        update.name = QStringLiteral("renamed");
        update.locked = true;
        patch_with_track_update(*w, update);
        QCOMPARE(w->timeline_tracks[0]->name, QStringLiteral("renamed"));
        QVERIFY(w->_track_is_locked(0));
        QCOMPARE(w->timeline_tracks[0]->clips.size(), std::size_t(2));
        QCOMPARE(w->timeline_tracks[0]->track_id, QStringLiteral("t1"));
    }

    // ---- setters ---------------------------------------------------------------

    void markers_are_normalised() {
        auto w = make_plain_widget(5000);
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        // With 5000 ms of duration, six entries leave four: the plain string and the one with time
        // "abc" are dropped. m1 is pulled back from 9000 to 5000 and m5 raised from -40 to 0, then
        // the list is sorted by time.
        const QList<Json> entries{
            Json("not a record"),
            Json{{"marker_id", "m1"}, {"time_ms", 9000}, {"name", "end"}},
            Json{{"marker_id", "m2"}, {"time_ms", 100}},
            Json{{"marker_id", "m3"}, {"time_ms", "abc"}},
            Json{{"marker_id", "m4"}, {"time_ms", 100}, {"name", ""}, {"color", "#112233"}},
            Json{{"marker_id", "m5"}, {"time_ms", -40}},
        };
        w->set_markers(entries);
        // One signal for the whole list, not one per marker.
        QCOMPARE(view.count(), 1);
        QCOMPARE(w->markers.size(), std::size_t(4));
        QCOMPARE(w->markers[0].marker_id, QStringLiteral("m5"));
        QCOMPARE(w->markers[0].time_ms, std::int64_t(0));
        QCOMPARE(w->markers[1].marker_id, QStringLiteral("m2"));  // equal times keep their order
        // The default name counts the place in the input, including the entries that were dropped:
        // m2 was third there although it is second now.
        QCOMPARE(w->markers[1].name, QStringLiteral("マーカー 3"));
        QCOMPARE(w->markers[1].color, QStringLiteral("#ffca28"));
        QCOMPARE(w->markers[2].marker_id, QStringLiteral("m4"));
        // An empty name is treated like a missing one, and m4 was the fifth entry.
        QCOMPARE(w->markers[2].name, QStringLiteral("マーカー 5"));
        QCOMPARE(w->markers[2].color, QStringLiteral("#112233"));
        QCOMPARE(w->markers[3].time_ms, std::int64_t(5000));
        QCOMPARE(w->markers[3].name, QStringLiteral("end"));
    }

    void marker_selection() {
        auto w = make_plain_widget(5000);
        w->set_markers({Json{{"marker_id", "m1"}, {"time_ms", 10}}});
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        // Nothing was selected before, so clearing is no change and sends no signal.
        w->select_marker(std::nullopt);
        QCOMPARE(view.count(), 0);
        w->select_marker(w->markers[0]);
        QCOMPARE(view.count(), 1);
        QCOMPARE(w->selected_marker()->marker_id, QStringLiteral("m1"));
        w->select_marker(w->markers[0]);
        QCOMPARE(view.count(), 1);
        w->set_markers({Json{{"marker_id", "m2"}, {"time_ms", 10}}});
        // m1 is not in the new list, and a selection pointing at a missing marker must not stay.
        QVERIFY(!w->_selected_marker_id);
        QVERIFY(!w->selected_marker());
    }

    void playhead_moves_without_moving_a_zoomed_view() {
        auto w = make_plain_widget(100000);
        // Zoom 4 shows 25000 ms. The anchor at 12500 keeps its place an eighth of the way in, so
        // 9375 to 34375 is visible.
        w->set_zoom_factor(4.0, 12500.0);
        const double center = w->view_center_ms;
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        QSignalSpy strip(w.get(), &TimelineWidget::playhead_repaint_requested);
        // With false the view stays put even though 90000 is far outside it; just the strip around
        // the playhead asks for a repaint.
        w->set_position(90000, false);
        QCOMPARE(w->view_center_ms, center);
        QCOMPARE(w->position_ms, std::int64_t(90000));
        QCOMPARE(view.count(), 0);
        QCOMPARE(strip.count(), 1);
        w->set_position(90000, false);
        QCOMPARE(strip.count(), 1);  // no change, no repaint
        // The last 8 % begin at 32375. Following centres the view on the playhead, so 20500 to
        // 45500 is shown afterwards.
        w->set_position(33000, true);  // inside the last 8 % of the span: the view follows
        QCOMPARE(w->view_center_ms, 33000.0);
        QCOMPARE(view.count(), 1);
        w->set_position(-50);
        QCOMPARE(w->position_ms, std::int64_t(0));
    }

    void playhead_strip_is_narrow() {
        auto w = make_plain_widget(10000);
        const QRect strip = w->_playhead_strip_rect(1000, 1200);
        // At 10 ms a pixel 1000 ms lies 100 px into the clip area. The strip covers the old and
        // the new playhead with 8 px to the left and 9 px to the right.
        QCOMPARE(strip.left(), 128 + 100 - 8);
        // QRect::right() is the last pixel inside, hence the + 1 to get the edge.
        QCOMPARE(strip.right() + 1, 128 + 120 + 9);
        QCOMPARE(strip.height(), w->height());
        // At time 0 the margin reaches into the header column, as the playhead's drawing may.
        QCOMPARE(w->_playhead_strip_rect(0, 0).left(), 120);
    }

    void playhead_at_zoom_one_never_moves_view() {
        auto w = make_plain_widget(10000);
        // 9990 lies near the right end, where a zoomed view would follow. At zoom 1 the whole
        // duration is visible, so the centre stays at half of it.
        w->set_position(9990, true);
        QCOMPARE(w->view_center_ms, 5000.0);
    }

    void frame_alignment_edges() {
        auto w = make_plain_widget(10000);
        QCOMPARE(w->frame_aligned_ms(20000.0), std::int64_t(10000));
        QCOMPARE(w->frame_aligned_ms(-5.0), std::int64_t(0));
        QCOMPARE(w->frame_aligned_ms(9999.6), std::int64_t(10000));  // the duration itself, off a frame boundary
        QCOMPARE(w->frame_aligned_ms(50.0), sequence_timecode::quantize_ms(std::int64_t(50), 30000, 1001));
        // The playhead is at 0, so a step back is held there.
        QCOMPARE(w->frame_step_ms(-1), std::int64_t(0));
        QCOMPARE(w->frame_step_ms(5), sequence_timecode::ms_from_frame_index(5, 30000, 1001));
        w->set_position(10000);
        // Ten frames on from the end would pass the duration, so the step stops at it.
        QCOMPARE(w->frame_step_ms(10), std::int64_t(10000));
        // A zero rate is raised to 1 so that later divisions hold, and an empty mode falls back to
        // NDF.
        w->set_sequence_timecode(0, 0, QStringLiteral(""));
        QCOMPARE(w->_sequence_fps_num, std::int64_t(1));
        QCOMPARE(w->_timecode_mode, QStringLiteral("NDF"));
    }

    void duration_changes() {
        // Built by hand, since make_plain_widget() would already set a duration and the first one
        // is what is tested.
        auto w = std::make_unique<TimelineWidget>();
        w->resize(WIDGET_WIDTH, 600);
        w->set_zoom_factor(4.0);
        w->set_position(3000);
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        w->set_duration(100000);  // first duration of a zoomed view: centred on the playhead, clamped
        // Zoom 4 shows 25000 ms, so a centre below 12500 would put the start of the view before 0.
        QCOMPARE(w->view_center_ms, 12500.0);
        w->set_duration(100000);
        QCOMPARE(view.count(), 2);  // also when nothing changed
        w->set_position(80000);
        w->set_duration(50000);
        // The playhead stood at 80000, past the new end, and is pulled back to it; the view may
        // not reach past it either.
        QCOMPARE(w->position_ms, std::int64_t(50000));
        QCOMPARE(w->_visible_bounds().second, 50000.0);
        w->set_zoom_factor(1.0);
        w->set_duration(8000);
        // At zoom 1 the centre always moves to half the new duration.
        QCOMPARE(w->view_center_ms, 4000.0);
    }

    void view_and_timecode_changes_drop_track_images() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        w->grab();
        QCOMPARE(w->_timeline_static_cache.size(), 3);
        w->set_sequence_timecode(25, 1, QStringLiteral("df"));
        // The mode is stored in capitals whatever the caller passes.
        QCOMPARE(w->_timecode_mode, QStringLiteral("DF"));
        QCOMPARE(w->_timeline_static_cache.size(), 0);
        w->grab();
        // The same rate and mode again (the window hands them over on every
        // project change) keep the images.
        w->set_sequence_timecode(25, 1, QStringLiteral(" DF "));
        // Spaces around the mode are trimmed before the comparison, so " DF " is no change.
        QCOMPARE(w->_timeline_static_cache.size(), 3);
        // invalidations counts dropped images, so the difference shows the drop even if a repaint
        // has refilled the cache since.
        const std::int64_t dropped = w->_timeline_static_cache.invalidations;
        w->resize(WIDGET_WIDTH + 40, 600);  // a shown widget may repaint at once, so count the drops
        QCOMPARE(w->_timeline_static_cache.invalidations, dropped + 3);
        w->grab();
        w->set_amplitude_scale(w->amplitude_scale + 0.0005);  // too small a change to matter
        QCOMPARE(w->_timeline_static_cache.size(), 3);
        w->set_amplitude_scale(4.0);
        // The amplitude shapes what is drawn into the images, so a real change must drop them.
        QCOMPARE(w->_timeline_static_cache.size(), 0);
    }

    void ranges_editing_switch() {
        auto w = make_plain_widget(10000);
        w->set_ranges({{1000, 2000}});
        // A handle can be caught a few pixels beside the edge; here 3 px to the right of it.
        QVERIFY(w->_find_range_handle(w->_x_for_ms(1000) + 3.0));
        // Stands in for a press on the start of range 0, so that the switch is thrown in the
        // middle of a drag.
        w->_drag_target = std::make_pair(0, QStringLiteral("start"));
        w->set_ranges_editable(false);
        // Switching editing off must end a running drag, or the next mouse move would still change
        // the range.
        QVERIFY(!w->_drag_target);
        QVERIFY(!w->_find_range_handle(w->_x_for_ms(1000)));
    }

    void selection_keeps_primary() {
        auto w = make_plain_widget();
        w->set_selected_layers({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("b"));
        QCOMPARE(w->selected_layer_id, std::optional<QString>(QStringLiteral("b")));
        // zz is not among the selected ids. b is still selected and was primary before, so it
        // stays primary; the empty id is not counted.
        w->set_selected_layers({QStringLiteral("a"), QStringLiteral("b"), QString()}, QStringLiteral("zz"));
        QCOMPARE(w->selected_layer_id, std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(w->selected_layer_ids.size(), 2);
        QSignalSpy spy(w.get(), &TimelineWidget::selected_layers_changed);
        w->set_selected_layers({});
        // Calls from outside are not echoed back as a signal, which keeps a caller that listens to
        // it out of a loop.
        QCOMPARE(spy.count(), 0);
        QVERIFY(!w->selected_layer_id);
    }

    void target_track_must_exist() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        w->set_target_track_id(QStringLiteral("t2"));
        QCOMPARE(w->target_track_id, std::optional<QString>(QStringLiteral("t2")));
        // An unknown id clears the target instead of leaving t2, so the target never names a
        // missing track.
        w->set_target_track_id(QStringLiteral("gone"));
        QVERIFY(!w->target_track_id);
    }

    // ---- view ------------------------------------------------------------------

    void zoom_limits_and_signals() {
        auto w = make_plain_widget(100000);
        QSignalSpy zoom(w.get(), &TimelineWidget::zoom_factor_changed);
        // The factor is held to 1..16384.
        w->set_zoom_factor(50000.0);
        QCOMPARE(w->zoom_factor, 16384.0);
        w->set_zoom_factor(0.5);
        QCOMPARE(w->zoom_factor, 1.0);
        QCOMPARE(w->_visible_bounds(), std::make_pair(0.0, 100000.0));
        w->set_zoom_factor(1.0);  // signals even when nothing changed
        QCOMPARE(zoom.count(), 3);
        w->set_zoom_factor(3.0);
        // Steps go by powers of two, counted from the one at or below the present factor. 3 counts
        // as 2, so a step up gives 4 and a step down gives 1.
        w->zoom_step(1);
        QCOMPARE(w->zoom_factor, 4.0);
        w->set_zoom_factor(3.0);
        w->zoom_step(-1);
        QCOMPARE(w->zoom_factor, 1.0);
        w->zoom_step(0);
        // Three signals from above, two set calls and two steps make seven. A step of 0 adds none.
        QCOMPARE(zoom.count(), 7);
    }

    void zoom_keeps_anchor_x() {
        auto w = make_plain_widget(100000);
        // Shows 25000 to 75000, so 40000 sits at 0.3 of the width, x = 428. At zoom 8 the span is
        // 12500, and the view must start at 36250 to keep it there.
        w->set_zoom_factor(2.0, 50000.0);
        const double x_before = w->_x_for_ms(40000.0);
        w->set_zoom_factor(8.0, 40000.0);
        QCOMPARE(w->_x_for_ms(40000.0), x_before);
    }

    void fit_all_when_fitted_emits_nothing() {
        auto w = make_plain_widget(10000);
        QSignalSpy zoom(w.get(), &TimelineWidget::zoom_factor_changed);
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        w->fit_all();
        // Unlike set_zoom_factor(1.0), which signals each time, fit_all() on a fitted view is
        // silent.
        QCOMPARE(zoom.count() + view.count(), 0);
        w->set_zoom_factor(4.0);
        w->fit_all();
        QCOMPARE(w->zoom_factor, 1.0);
        QCOMPARE(w->view_center_ms, 5000.0);
        // One signal for zooming in and one for fitting.
        QCOMPARE(zoom.count(), 2);
    }

    void view_start_and_pan() {
        auto w = make_plain_widget(100000);
        w->set_zoom_factor(4.0);
        w->set_view_start_ms(1e9);
        // The span is 25000, so the latest possible start is 75000.
        QCOMPARE(w->_visible_bounds(), std::make_pair(75000.0, 100000.0));
        // The fraction is of the visible span: half of 25000 is 12500 earlier. A pan that is too
        // large stops at 0 and keeps the span.
        w->pan_fraction(-0.5);
        QCOMPARE(w->_visible_bounds(), std::make_pair(62500.0, 87500.0));
        w->pan_fraction(-100.0);
        QCOMPARE(w->_visible_bounds(), std::make_pair(0.0, 25000.0));
        w->set_zoom_factor(1.0);
        // Created after the zoom call, because that one signals even without a change.
        QSignalSpy zoom(w.get(), &TimelineWidget::zoom_factor_changed);
        w->set_view_start_ms(500.0);  // at zoom 1 this is fit_all, already fitted
        QCOMPARE(zoom.count(), 0);
    }

    void track_height_and_amplitude() {
        auto w = make_plain_widget();
        w->set_timeline_tracks({track("t1", {}, 150), track("t2")});
        QSignalSpy view(w.get(), &TimelineWidget::view_state_changed);
        // The common height is held to 56..110, a narrower range than the 48..180 of a single
        // track, and it replaces the 150 that t1 had stored.
        w->set_track_height(200);
        QCOMPARE(w->_track_height, 110);
        QCOMPARE(w->_track_height_for_row(0), 110);
        QCOMPARE(w->_track_height_for_row(1), 110);
        QCOMPARE(view.count(), 1);
        w->set_track_height(10);
        QCOMPARE(w->_track_height_for_row(0), 56);
        w->set_amplitude_scale(0.5);
        QCOMPARE(w->amplitude_scale, 1.0);
    }

    // ---- cached track images in real paints ------------------------------------

    void paint_misses_then_hits() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        w->grab();
        // One lookup per row, and nothing stored yet.
        QCOMPARE(w->_timeline_static_cache.misses, 3);
        QCOMPARE(w->_timeline_static_cache.hits, 0);
        QCOMPARE(w->_virtual_stats.clips_considered, 4);
        w->grab();
        QCOMPARE(w->_timeline_static_cache.hits, 3);
        QCOMPARE(w->_virtual_stats.clips_considered, 4);  // a hit considers no clips
        // Three images are held, and 3 of the 6 lookups so far were hits, hence 50%.
        QVERIFY2(w->timeline_virtualization_summary().contains(QStringLiteral(" static=ON:3/50%/")),
                 qPrintable(w->timeline_virtualization_summary()));
        // Selection is drawn over the images, never into them.
        w->set_selected_layers({QStringLiteral("a")});
        w->grab();
        // The selection is no part of the key, so the images are still found; a is counted as one
        // clip drawn on top.
        QCOMPARE(w->_timeline_static_cache.misses, 3);
        QCOMPARE(w->_timeline_static_cache.dynamic_overlay_clips, 1);
    }

    void zoomed_paint_considers_only_visible_clips() {
        auto w = make_plain_widget(1000000);
        std::vector<ClipPtr> clips;
        // One clip a second, 900 ms long, over the whole 1000 s.
        for (int i = 0; i < 1000; ++i) clips.push_back(clip(QStringLiteral("c%1").arg(i), i * 1000, i * 1000 + 900));
        w->set_timeline_tracks({track("t1", clips)});
        w->set_zoom_factor(100.0, 0.0);  // 10 s visible
        w->grab();
        // About ten clips start within the visible 10 s, and one more is allowed for the edge.
        // Scanning the whole track would count 1000.
        QVERIFY2(w->_virtual_stats.clips_considered <= 11, qPrintable(QString::number(w->_virtual_stats.clips_considered)));
    }

    void cache_failure_falls_back_to_live_painting() {
        auto w = make_plain_widget();
        w->set_timeline_tracks(widget_three_tracks());
        int faults = 0;
        // The widget calls this hook for each row on the cached path. It counts before it throws,
        // so the failing row is included in faults.
        w->_static_cache_fault = [&faults](int row) {
            ++faults;
            if (row == 0) throw std::runtime_error("boom");
        };
        const QByteArray out = capture_stdout([&] { w->grab(); });
        // The text is compared whole, which also proves that it is printed once and not again for
        // each row.
        QCOMPARE(out, QByteArray("timeline static cache disabled after error: boom\n"));
        QCOMPARE(faults, 3);  // later rows of the same paint keep the cached path
        QVERIFY(!w->_timeline_static_cache_enabled);
        const QString summary = w->timeline_virtualization_summary();
        QVERIFY2(summary.contains(QStringLiteral(" static=OFF:")), qPrintable(summary));
        QVERIFY2(summary.contains(QStringLiteral(" fail=1 ")), qPrintable(summary));
        // Live painting considers clips again in each paint, unlike a cache hit, so the next grab
        // must add all four.
        const std::int64_t considered = w->_virtual_stats.clips_considered;
        w->grab();
        QCOMPARE(faults, 3);  // from the next paint on every row is live
        QCOMPARE(w->_virtual_stats.clips_considered, considered + 4);
    }

    void static_cache_switch_is_read_at_construction() {
        qputenv("NOVUE_DISABLE_TIMELINE_STATIC_CACHE", "1");
        qputenv("NOVUE_DISABLE_TIMELINE_VIRTUALIZATION", "1");
        auto w = make_plain_widget();
        // Unset as soon as the widget exists: the variables belong to the process and would also
        // switch off the widgets of later slots.
        qunsetenv("NOVUE_DISABLE_TIMELINE_STATIC_CACHE");
        qunsetenv("NOVUE_DISABLE_TIMELINE_VIRTUALIZATION");
        QVERIFY(!w->_timeline_static_cache_enabled);
        QVERIFY(!w->_timeline_virtualization_enabled);
        w->set_timeline_tracks(widget_three_tracks());
        // No index is built, so queries and patches must work from the track lists alone and still
        // give the same answers and counts.
        QVERIFY(w->_track_clip_indexes.empty());
        QCOMPARE(w->_virtual_stats.total_clips, 4);
        TimelinePatch patch;
        patch.removed_layer_ids = {QStringLiteral("a")};
        w->patch_timeline_data(patch);
        QCOMPARE(w->_virtual_stats.total_clips, 3);
        QCOMPARE(ids_of(w->_clips_for_window(0, 0, 5000)), QStringList{QStringLiteral("b")});
        w->grab();
        QCOMPARE(w->_timeline_static_cache.size(), 0);
        // One paint of three rows, with the three clips left after the patch.
        QVERIFY(w->timeline_virtualization_summary().startsWith(QStringLiteral("OFF rows=3.0/3 clips=3.0/3 ")));
    }

    // ---- hit testing through the widget's geometry -----------------------------

    void clip_at_through_geometry() {
        auto w = make_plain_widget(10000);  // 10 ms a pixel
        w->set_embedded_ruler(false);
        w->set_timeline_tracks(widget_three_tracks());
        const double y0 = w->_row_top(0) + 20.0;
        auto hit = w->_clip_at(QPointF(w->_x_for_ms(500), y0));
        QVERIFY(hit);
        QCOMPARE(hit->clip->layer_id, QStringLiteral("a"));
        QCOMPARE(hit->mode, QStringLiteral("move"));
        // 5 px left of b is blank, but close enough to catch its start edge for trimming.
        hit = w->_clip_at(QPointF(w->_x_for_ms(2000) - 5.0, y0));
        QCOMPARE(hit->clip->layer_id, QStringLiteral("b"));
        QCOMPARE(hit->mode, QStringLiteral("start"));
        QVERIFY(!w->_clip_at(QPointF(50.0, y0)));                      // header column
        QVERIFY(!w->_clip_at(QPointF(w->_x_for_ms(1500), y0)));        // blank
        // Changed on the shared record with no further call: hit tests read the lock at the time
        // of the call. d covers 500 ms, so only the lock can hide it.
        w->timeline_tracks[2]->locked = true;
        QVERIFY(!w->_clip_at(QPointF(w->_x_for_ms(500), w->_row_top(2) + 20.0)));
    }

    void marquee_and_razor_skip_locked_rows() {
        auto w = make_plain_widget(10000);
        auto tracks = widget_three_tracks();
        tracks[2]->locked = true;
        w->set_timeline_tracks(tracks);
        // Spans 0 to 9000 ms over the full height of the rows, so it touches each of the four
        // clips.
        const QRectF all(w->_x_for_ms(0), w->_row_top(0), w->_x_for_ms(9000) - w->_x_for_ms(0), w->_tracks_bottom() - w->_row_top(0));
        QCOMPARE(w->_selection_ids_in_rect(all), (QSet<QString>{"a", "b", "c"}));
        // d also covers 500 ms, but its row is locked and must not be cut.
        QCOMPARE(w->_clips_crossing_time(500), QStringList{QStringLiteral("a")});
        QVERIFY(w->_clips_crossing_time(1000).isEmpty());  // an end is not crossing
        // The gap runs from the end of a to the start of b.
        QCOMPARE(w->_gap_interval_at(1500, 0), std::make_optional(std::make_pair(std::int64_t(1000), std::int64_t(2000))));
    }

    void header_action_through_rows() {
        auto w = make_plain_widget();
        w->set_timeline_tracks({track("t1"), track("t2", {}, 48)});
        const double top1 = w->_row_top(1);
        // In a row of the smallest height, 48 px, the button is still there; 25 px below the row
        // top hits it and 24 px does not.
        QCOMPARE(w->_header_action_at(QPointF(10.0, top1 + 25.0)), std::make_optional(std::make_pair(QStringLiteral("t2"), QStringLiteral("video"))));
        QVERIFY(!w->_header_action_at(QPointF(10.0, top1 + 24.0)));
        // The same height, but x = 200 is past the 128 px header.
        QVERIFY(!w->_header_action_at(QPointF(200.0, top1 + 25.0)));
    }

    void fade_handle_of_primary_wins() {
        auto w = make_plain_widget(10000);
        w->set_timeline_tracks({track("t1", {clip("p", 0, 2000), clip("o", 1000, 3000)})});
        auto &clips = w->timeline_tracks[0]->clips;
        for (const ClipPtr &c : clips) c->has_visual = true;
        clips[0]->visual_fade_out_ms = 520;   // handle at 1480 ms -> x 128 + 148
        clips[1]->visual_fade_in_ms = 560;    // handle at 1560 ms -> x 128 + 156
        w->set_selected_layers({QStringLiteral("p")}, QStringLiteral("p"));
        const QRectF r = w->_clip_rect(0, *clips[0]);
        const double y = r.top() + 3.5;      // opacity 1 for both
        // x = 283 is 7 px from p's handle at 276 and 1 px from o's at 284. p wins although it is
        // farther away, because it is the primary selection.
        auto hit = w->_fade_handle_at(QPointF(128.0 + 155.0, y));
        QVERIFY(hit);
        QCOMPARE(hit->clip->layer_id, QStringLiteral("p"));
        QCOMPARE(hit->edge, QStringLiteral("out"));
        w->set_selected_layers({});
        // With nothing selected that preference is gone, and the nearer handle of o is taken.
        hit = w->_fade_handle_at(QPointF(128.0 + 155.0, y));
        QCOMPARE(hit->clip->layer_id, QStringLiteral("o"));
        w->set_razor_mode(true);
        // In razor mode a click cuts, so fade handles must not catch it.
        QVERIFY(!w->_fade_handle_at(QPointF(128.0 + 155.0, y)));
    }

    void envelope_lines_and_keyframes() {
        auto w = make_plain_widget(10000);  // 10 ms a pixel
        w->set_embedded_ruler(false);
        ClipPtr visual = clip("v", 0, 5000);
        visual->opacity = 0.5;
        visual->keyframes = {1000, 3000};
        // The single opacity keyframe overrides the clip's own 0.5, and its time is also that of
        // the second transform keyframe.
        visual->opacity_keyframes = {{3000, 0.2}};
        ClipPtr sound = clip("s", 0, 4000);
        sound->kind = ClipKind::Audio;
        sound->has_visual = false;
        sound->has_audio_source = true;
        sound->audio_volume = 0.1;
        sound->audio_keyframes = {{1000, 0.1}};
        w->set_timeline_tracks({track("t1", {visual}), track("t2", {sound})});
        const QRectF vr = w->_clip_rect(0, *visual);
        const QRectF sr = w->_clip_rect(1, *sound);

        // The opacity line between keyframes: 0.2 everywhere (one keyframe).
        const double line_y = opacity_y(vr, 0.2);
        // The line can be caught 6 px away but not 7 px away.
        auto hit = w->_opacity_line_at(QPointF(w->_x_for_ms(2000), line_y + 6.0));
        QVERIFY(hit);
        QCOMPARE(hit->clip->layer_id, QStringLiteral("v"));
        QCOMPARE(hit->value, 0.2);
        QVERIFY(!w->_opacity_line_at(QPointF(w->_x_for_ms(2000), line_y + 7.0)));
        QVERIFY(!w->_opacity_line_at(QPointF(w->_x_for_ms(2000), sr.center().y())));  // audio-only clip below

        // Transform keyframes take the opacity keyframe of exactly their time.
        hit = w->_keyframe_at(QPointF(w->_x_for_ms(3000) + 8.0, opacity_y(vr, 0.2) - 9.0));
        QVERIFY(hit);
        QCOMPARE(hit->time_ms, std::int64_t(3000));
        QVERIFY(!w->_keyframe_at(QPointF(w->_x_for_ms(3000) + 9.0, opacity_y(vr, 0.2))));

        // The volume line sits at -20 dB, two thirds up the wave rectangle.
        const double volume_line = volume_y(sr, 0.1);
        // 20 x log10(0.1) is -20 dB. Compared with a tolerance, since the logarithm need not come
        // out exact.
        QVERIFY(std::fabs(volume_line - (audio_wave_rect(sr).bottom() - audio_wave_rect(sr).height() * 2.0 / 3.0)) < 1e-9);
        hit = w->_audio_volume_line_at(QPointF(w->_x_for_ms(2000), volume_line - 6.5));
        QVERIFY(hit);
        QVERIFY(std::fabs(hit->value - 0.1) < 1e-9);
        // The audio keyframe has the same reach as the transform one, here to the left and below.
        hit = w->_audio_keyframe_at(QPointF(w->_x_for_ms(1000) - 8.0, volume_line + 9.0));
        QVERIFY(hit);
        QCOMPARE(hit->time_ms, std::int64_t(1000));

        w->set_razor_mode(true);
        QVERIFY(!w->_audio_volume_line_at(QPointF(w->_x_for_ms(2000), volume_line)));
        // Razor mode is switched off first, so that the lock alone explains the next miss.
        w->set_razor_mode(false);
        w->timeline_tracks[1]->locked = true;
        QVERIFY(!w->_audio_volume_line_at(QPointF(w->_x_for_ms(2000), volume_line)));
    }

    void snapping_uses_view_thresholds() {
        auto w = make_plain_widget(10000);  // 10 ms a pixel: 60 and 140 ms
        w->set_timeline_tracks({track("t1", {clip("a", 1000, 2000)})});
        // The reach is 6 px, or 14 px with Ctrl: 1055 is 55 ms from the clip start and snaps, 1070
        // is 70 ms away and needs Ctrl.
        QCOMPARE(w->_snap_pointer_time(1055).time_ms, std::int64_t(1000));
        QCOMPARE(w->_snap_pointer_time(1070).time_ms, std::int64_t(1070));
        QCOMPARE(w->_snap_pointer_time(1070, Qt::ControlModifier).time_ms, std::int64_t(1000));
        QCOMPARE(w->_snap_pointer_time(1070, Qt::ShiftModifier | Qt::AltModifier).time_ms, std::int64_t(1070));
        w->set_timeline_snap_enabled(false);
        QCOMPARE(w->_snap_pointer_time(1010).time_ms, std::int64_t(1010));
        // While snapping is switched off, holding Shift brings it back.
        QCOMPARE(w->_snap_pointer_time(1010, Qt::ShiftModifier).time_ms, std::int64_t(1000));
    }

    void hover_inspector_keeps_newer_value() {
        auto w = make_plain_widget();
        w->_set_hover_inspector(QStringLiteral("1"), QPointF(300, 100), QStringLiteral("#ffd166"));
        // A delay of 0 means the clear waits for the event loop, so the second value is set before
        // it runs.
        w->_schedule_inspector_clear(0);
        w->_set_hover_inspector(QStringLiteral("2"), QPointF(300, 100), QStringLiteral("#ffd166"));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // The clear was meant for "1". It must notice that a newer value has taken its place and
        // leave that alone.
        QVERIFY(w->_hover_inspector);
        QCOMPARE(w->_hover_inspector->text, QStringLiteral("2"));
        w->_schedule_inspector_clear(0);
        // With no newer value in between, the same kind of clear does remove the inspector.
        QTRY_VERIFY_WITH_TIMEOUT(!w->_hover_inspector, 1000);
    }

    void time_window_for_rect() {
        auto w = make_plain_widget(10000);
        QCOMPARE(w->_time_window_for_rect(QRectF(0, 0, 100, 10)), std::make_pair(0.0, 0.0));  // header only
        // The rectangle covers 1000 to 1500 ms. The window is widened by 30 ms, 3 px, on each
        // side, so that clips just outside whose edges reach in are painted too.
        QCOMPARE(w->_time_window_for_rect(QRectF(128 + 100, 0, 50, 10)), std::make_pair(970.0, 1530.0));
    }

private:
    // Stands under plain private, not under the slots, so QtTest does not run it as a test. The
    // update is addressed to t1 by the pair's first member, whatever id the update itself carries.
    static void patch_with_track_update(TimelineWidget &w, const TimelineTrack &update) {
        TimelinePatch patch;
        patch.track_updates.emplace_back(QStringLiteral("t1"), update);
        w.patch_timeline_data(patch);
    }
};

// Creates the application object, without which no widget can be built.
QTEST_MAIN(TestTimelineWidget)
#include "tst_timeline_widget.moc"
