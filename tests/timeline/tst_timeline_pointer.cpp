// Pointer gestures of the real timeline widget driven by QTest mouse input;
// positions come from the widget's own geometry functions.
#include "timeline/timeline_widget.h"
#include "timeline_fixtures.h"

#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Sends synthetic presses, moves and releases to a real timeline widget and checks the signals it
// emits and the state it holds afterwards. Each test builds its own widget with
// make_pointer_widget, turns times and rows into pixels with the widget's geometry, plays the
// gesture and reads the last emission from a QSignalSpy. Tests that prepare a selection, ranges or
// the razor mode do so before creating their spies, so those setup calls are not counted. Expected
// times are often read back from the pixel used, because a time rounded to a pixel may not convert
// back to the same millisecond.
constexpr int POINTER_WIDGET_WIDTH = 1000 + 128 + 10;

std::unique_ptr<TimelineWidget> make_pointer_widget(std::vector<TrackPtr> tracks, std::int64_t duration = 10000) {
    auto w = std::make_unique<TimelineWidget>();
    w->resize(POINTER_WIDGET_WIDTH, 600);
    // Set before show(), so the widget counts as visible and handles mouse input without a window
    // appearing on the screen.
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->set_duration(duration);
    w->set_timeline_tracks(std::move(tracks));
    // With snapping on, a dragged edge could settle on a nearby snap target instead of the
    // pointer's time, and the expected values would no longer follow from the gesture alone.
    w->set_timeline_snap_enabled(false);
    // At 25 frames per second a frame lasts 40 ms, and an expected time such as 2999 ms would fall
    // between two frames.
    w->set_sequence_timecode(1000, 1, QStringLiteral("NDF"));  // every millisecond is a frame
    return w;
}

// Three tracks: t1 (a, b), t2 (c), t3 (d).
std::vector<TrackPtr> pointer_three_tracks() {
    // Row 0 has a gap from 1000 to 2000 ms for presses on blank space, and d (100..900) lies
    // within a's time span so that one razor time can cut clips on two rows.
    return {track("t1", {clip("a", 0, 1000), clip("b", 2000, 3000)}), track("t2", {clip("c", 5000, 6000)}),
            track("t3", {clip("d", 100, 900)})};
}

// Gives the pixel nearest to the time, at half the height of the row. Rows count from 0 at the
// top, so t1 is row 0.
QPoint pointer_at(const TimelineWidget &w, double ms, int row) {
    return QPoint(int(std::lround(w._x_for_ms(ms))), int(w._row_top(row) + w._track_height_for_row(row) / 2.0));
}

// A press, moves through the points, and a release at the last one.
void drag(TimelineWidget &w, const QPoint &from, const std::vector<QPoint> &path, Qt::KeyboardModifiers mods = {}) {
    QTest::mousePress(&w, Qt::LeftButton, mods, from);
    // QTest::mouseMove takes no modifiers, so mods reach the widget only with the press and the
    // release.
    for (const QPoint &p : path) QTest::mouseMove(&w, p);
    // An empty path means a press and release on the same spot; calling back() on an empty vector
    // would be undefined.
    QTest::mouseRelease(&w, Qt::LeftButton, mods, path.empty() ? from : path.back());
}

// The spy must hold at least one emission, since last() on an empty list is undefined. Check its
// size first.
QList<ClipTimingChange> changes_of(const QSignalSpy &spy) { return spy.last().at(0).value<ClipTimingRequest>().changes; }

ClipTimingChange change_for(const QList<ClipTimingChange> &changes, const char *id) {
    for (const ClipTimingChange &c : changes)
        if (c.layer_id == QLatin1String(id)) return c;
    // An id that is not in the list gives a default record, so the lookup itself never stops a
    // test; the comparison that follows has to notice it.
    return {};
}

}  // namespace

// QTest pairs each slot with the _data slot of the same name and runs it once for each row. No
// widget is shared between runs, so the tests do not depend on their order.
class TestTimelinePointer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QTest calls this once before the first test. The types must be registered by then, because
    // QSignalSpy stores signal arguments as QVariants and needs their metatypes.
    void initTestCase() {
        qRegisterMetaType<TimelineSelection>();
        register_timeline_request_types();
    }

    void blank_click_seeks_and_drag_draws_marquee_data() {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("marquee");
        QTest::newRow("4 px is a click") << 4 << false;
        QTest::newRow("5 px is a marquee") << 5 << true;
    }
    // Both outcomes clear the selection and announce it once; what separates a click from a
    // marquee is whether a seek is requested.
    void blank_click_seeks_and_drag_draws_marquee() {
        QFETCH(int, distance);
        QFETCH(bool, marquee);
        auto w = make_pointer_widget(pointer_three_tracks());
        // Selecting c first gives the gesture something to clear. An empty selection at the end
        // would otherwise prove nothing.
        w->set_selected_layers({QStringLiteral("c")});
        QSignalSpy seeks(w.get(), &TimelineWidget::mouse_seek_requested);
        QSignalSpy selections(w.get(), &TimelineWidget::selected_layers_changed);
        // From the blank gap of row 0 at 1200 ms towards b (2000..3000).
        const QPoint from = pointer_at(*w, 1500, 0);
        const QPoint to = from + QPoint(distance, 0);
        drag(*w, from, {to});
        QCOMPARE(selections.size(), 1);
        const auto selection = selections.last().at(0).value<TimelineSelection>();
        if (marquee) {
            QCOMPARE(seeks.size(), 0);
            QVERIFY(selection.layer_ids.isEmpty());  // a marquee over nothing clears
        } else {
            QCOMPARE(seeks.size(), 1);
            // The seek is expected at the release pixel, 4 px to the right of the press.
            QCOMPARE(seeks.last().at(0).toLongLong(), w->_ms_for_x(to.x()));
            QVERIFY(selection.layer_ids.isEmpty());
            QVERIFY(!selection.primary_id);
        }
    }

    // The marquee spans about 1500..2500 ms and so meets b (2000..3000). c starts at 5000, outside
    // it, and is in the result only because Ctrl adds to the earlier selection.
    void marquee_collects_unlocked_clips_and_adds_with_ctrl() {
        auto tracks = pointer_three_tracks();
        tracks[2]->locked = true;
        auto w = make_pointer_widget(tracks);
        w->set_selected_layers({QStringLiteral("c")});
        QSignalSpy selections(w.get(), &TimelineWidget::selected_layers_changed);
        // The start lies between a's end at 1000 and b's start at 2000, 2 px below the top of the
        // row. A press on a clip would begin a move instead of a marquee.
        const QPoint from(int(w->_x_for_ms(1500)), int(w->_row_top(0)) + 2);
        const QPoint to = pointer_at(*w, 2500, 2);  // across rows 0..2, b and d's row (locked)
        drag(*w, from, {from + QPoint(10, 10), to}, Qt::ControlModifier);
        QCOMPARE(selections.size(), 1);
        QStringList ids = selections.last().at(0).value<TimelineSelection>().layer_ids;
        // Sorted because the order in which the marquee collects the clips is not part of what is
        // checked.
        ids.sort();
        QCOMPARE(ids, (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
    }

    // The four clicks build on each other: a alone, then a and c, then the same pair with a as
    // primary, then c alone. Changing or reordering one click changes what the later ones should
    // give.
    void click_selection_rules() {
        auto w = make_pointer_widget(pointer_three_tracks());
        QSignalSpy selections(w.get(), &TimelineWidget::selected_layers_changed);
        QSignalSpy clicks(w.get(), &TimelineWidget::layer_timing_changed);
        // The first argument only labels the call for the reader; the time and the row decide
        // which clip is hit.
        const auto click = [&](const char *, double ms, int row, Qt::KeyboardModifiers mods) {
            QTest::mouseClick(w.get(), Qt::LeftButton, mods, pointer_at(*w, ms, row));
        };
        click("a", 500, 0, {});
        QCOMPARE(w->selected_layer_ids, QSet<QString>{QStringLiteral("a")});
        click("c", 5500, 1, Qt::ShiftModifier);
        QCOMPARE(w->selected_layer_ids, (QSet<QString>{QStringLiteral("a"), QStringLiteral("c")}));
        // The clip clicked last with Shift becomes the primary one.
        QCOMPARE(w->selected_layer_id, std::optional<QString>(QStringLiteral("c")));
        click("a", 500, 0, {});  // already selected: the group stays
        QCOMPARE(w->selected_layer_ids.size(), 2);
        QCOMPARE(w->selected_layer_id, std::optional<QString>(QStringLiteral("a")));
        click("a", 500, 0, Qt::ControlModifier);
        // Ctrl on a selected clip takes it out of the group, and the primary role passes from a to
        // the remaining c.
        QCOMPARE(w->selected_layer_ids, QSet<QString>{QStringLiteral("c")});
        QCOMPARE(w->selected_layer_id, std::optional<QString>(QStringLiteral("c")));
        // The third click counts too: the set of ids stayed the same, but the primary clip went
        // from c to a.
        QCOMPARE(selections.size(), 4);
        // A click that never moved reports the press record with unchanged times.
        QCOMPARE(clicks.size(), 4);
        const ClipTimingChange record = clicks.last().at(0).value<ClipTimingChange>();
        // The last click removed a from the selection, yet the record still names a, the clip that
        // was pressed.
        QCOMPARE(record.layer_id, QStringLiteral("a"));
        QCOMPARE(record.new_start, std::optional<std::int64_t>(0));
        QCOMPARE(record.orig_start, record.new_start);
        QCOMPARE(record.new_end, record.orig_end);
        QVERIFY(record.mode == ClipDragMode::Move);
    }

    // The pixel at 5500 ms lies within c (5000..6000). The lock on its track alone makes the click
    // count as blank space, so it seeks and reports no clip.
    void click_on_locked_track_is_blank() {
        auto tracks = pointer_three_tracks();
        tracks[1]->locked = true;
        auto w = make_pointer_widget(tracks);
        QSignalSpy seeks(w.get(), &TimelineWidget::mouse_seek_requested);
        QSignalSpy clicks(w.get(), &TimelineWidget::layer_timing_changed);
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, pointer_at(*w, 5500, 1));
        QCOMPARE(clicks.size(), 0);
        QCOMPARE(seeks.size(), 1);
    }

    // The drag asks for 5500 ms to the left, but b starts at 2000 and stops the whole group there.
    // Both clips move by -2000, b to 0 and c from 5000 to 3000, which keeps their distance of 3000
    // ms.
    void move_group_never_before_zero() {
        auto w = make_pointer_widget(pointer_three_tracks());
        w->set_selected_layers({QStringLiteral("b"), QStringLiteral("c")});
        QSignalSpy timing(w.get(), &TimelineWidget::clips_timing_changed);
        drag(*w, pointer_at(*w, 5500, 1), {pointer_at(*w, 3000, 1), pointer_at(*w, 0, 1)});
        QCOMPARE(timing.size(), 1);
        const QList<ClipTimingChange> changes = changes_of(timing);
        QCOMPARE(changes.size(), qsizetype(2));
        QCOMPARE(change_for(changes, "b").new_start, std::optional<std::int64_t>(0));
        QCOMPARE(change_for(changes, "c").new_start, std::optional<std::int64_t>(3000));
        // The pointer stayed in row 1, so c keeps its own track.
        QCOMPARE(change_for(changes, "c").target_track_id, QStringLiteral("t2"));
        QVERIFY(!w->gesture_active());
    }

    void move_across_rows_and_onto_new_tracks_data() {
        QTest::addColumn<int>("where");  // 0: one row down, 1: above the rows, 2: below the rows
        QTest::addColumn<QString>("target_a");
        QTest::addColumn<QString>("target_c");
        QTest::newRow("one row down") << 0 << "t2" << "t2";  // c would land on locked t3
        QTest::newRow("above first row") << 1 << "__new_front__" << "__new_front__";
        QTest::newRow("below last row") << 2 << "__new_back__" << "__new_back__";
    }
    // a is dragged from row 0 with c selected one row below it. One row down, a reaches t2 while c
    // stays on t2 because t3 is locked. Outside the rows both clips get the same marker in place
    // of a track id, so their row distance is not kept.
    void move_across_rows_and_onto_new_tracks() {
        QFETCH(int, where);
        QFETCH(QString, target_a);
        QFETCH(QString, target_c);
        auto tracks = pointer_three_tracks();
        tracks[2]->locked = true;
        auto w = make_pointer_widget(tracks);
        w->set_selected_layers({QStringLiteral("a"), QStringLiteral("c")});
        QSignalSpy timing(w.get(), &TimelineWidget::clips_timing_changed);
        const QPoint from = pointer_at(*w, 500, 0);
        QPoint to = pointer_at(*w, 500, 1);
        if (where == 1) to.setY(int(w->_timeline_top) - 20);
        if (where == 2) to.setY(int(w->_tracks_bottom()) + 5);
        // The horizontal position is the same at the press and the release, so only the row can
        // change.
        drag(*w, from, {from + QPoint(0, 8), to});
        QCOMPARE(timing.size(), 1);
        const QList<ClipTimingChange> changes = changes_of(timing);
        QCOMPARE(change_for(changes, "a").target_track_id, target_a);
        QCOMPARE(change_for(changes, "c").target_track_id, target_c);
    }

    void move_overshoots_visible_end_by_eight_percent() {
        auto w = make_pointer_widget({track("t1", {clip("a", 9000, 10000)})});
        QSignalSpy timing(w.get(), &TimelineWidget::clips_timing_changed);
        const QPoint from = pointer_at(*w, 9500, 0);
        // The first move starts the drag. The second ends 400 px beyond the widget's right edge,
        // where the pointer's time has to be limited.
        drag(*w, from, {from + QPoint(50, 0), QPoint(w->width() + 400, from.y())});
        const ClipTimingChange change = change_for(changes_of(timing), "a");
        // The pointer time runs to 8 % of the visible span past the end.
        const auto [visible_start, visible_end] = w->_visible_bounds();
        // With 0..10000 ms visible the limit would be 10000 + 0.08 * 10000 = 10800. A press read
        // as 9500 would then move the clip by 1300, from 9000 to 10300.
        const std::int64_t overshoot_end = std::llround(visible_end + 0.08 * (visible_end - visible_start));
        QCOMPARE(change.new_start.value_or(-1), 9000 + overshoot_end - w->_ms_for_x(from.x()));
    }

    // Each target lies at or beyond the limit under test, so the expected times are the limits
    // themselves and do not depend on pixel rounding.
    void trims_are_bounded_data() {
        QTest::addColumn<QString>("edge");
        QTest::addColumn<std::int64_t>("source_duration");
        QTest::addColumn<std::int64_t>("target_ms");
        QTest::addColumn<std::int64_t>("expected_start");
        QTest::addColumn<std::int64_t>("expected_end");
        // Source in 1000 at rate 2: at most 500 ms earlier.
        QTest::newRow("start by source headroom") << "start" << std::int64_t(8000) << std::int64_t(0) << std::int64_t(1500) << std::int64_t(3000);
        // Source 8000, out 3000 at rate 2: 2500 ms of timeline left.
        QTest::newRow("end by source headroom") << "end" << std::int64_t(8000) << std::int64_t(9900) << std::int64_t(2000) << std::int64_t(5500);
        // A source that reported no length: bounded by the sequence end.
        QTest::newRow("end with unknown source") << "end" << std::int64_t(0) << std::int64_t(10000) << std::int64_t(2000) << std::int64_t(10000);
        // The pointer goes past the clip's end at 3000, and the start stops at 2999 instead of
        // crossing it.
        QTest::newRow("start keeps 1 ms") << "start" << std::int64_t(8000) << std::int64_t(3500) << std::int64_t(2999) << std::int64_t(3000);
    }
    void trims_are_bounded() {
        QFETCH(QString, edge);
        QFETCH(std::int64_t, source_duration);
        QFETCH(std::int64_t, target_ms);
        QFETCH(std::int64_t, expected_start);
        QFETCH(std::int64_t, expected_end);
        ClipPtr c = clip("m", 2000, 3000);
        c->source_duration_ms = source_duration;
        // These values have to agree with the clip's length: 2000 ms of source, from 1000 to 3000,
        // played at rate 2 fill the 1000 ms between 2000 and 3000 on the timeline.
        c->source_in_ms = 1000;
        c->source_out_ms = 3000;
        c->playback_rate = 2.0;
        auto w = make_pointer_widget({track("t1", {c})});
        QSignalSpy timing(w.get(), &TimelineWidget::clips_timing_changed);
        const QRectF rect = w->_clip_rect(0, *c);
        // The press lands about 1 px inside the clip, close enough to its edge to trim it; a press
        // near the middle would move the clip.
        const QPoint from(int(edge == "start" ? rect.left() + 1 : rect.right() - 1), int(rect.center().y()));
        const QPoint to(int(std::lround(w->_x_for_ms(double(target_ms)))), from.y());
        // A short outward move starts the trim before the pointer jumps to the target.
        drag(*w, from, {from + QPoint(edge == "start" ? -6 : 6, 0), to});
        QCOMPARE(timing.size(), 1);
        const ClipTimingChange change = change_for(changes_of(timing), "m");
        QVERIFY(change.mode == (edge == "start" ? ClipDragMode::Start : ClipDragMode::End));
        // value_or(-1) turns a missing time into a value that no row expects, so the comparison
        // fails and prints it.
        QCOMPARE(change.new_start.value_or(-1), expected_start);
        QCOMPARE(change.new_end.value_or(-1), expected_end);
    }

    // Row heights stay within 48 to 180 px. Each 400 px drag is longer than that whole range, so
    // it reaches the limit from any height the row may have.
    void track_resize_is_clamped() {
        auto w = make_pointer_widget(pointer_three_tracks());
        QSignalSpy heights(w.get(), &TimelineWidget::track_height_changed);
        const double bottom = w->_row_top(0) + w->_track_height_for_row(0);
        const QPoint from(400, int(std::lround(bottom)));
        drag(*w, from, {from + QPoint(0, 400)});
        QCOMPARE(heights.last().at(1).toInt(), 180);
        // The first drag made the row 180 px high, so its lower edge has to be located again
        // before the next press.
        const double bottom2 = w->_row_top(0) + w->_track_height_for_row(0);
        const QPoint from2(400, int(std::lround(bottom2)));
        drag(*w, from2, {from2 - QPoint(0, 400)});
        QCOMPARE(heights.last().at(1).toInt(), 48);
        const double bottom3 = w->_row_top(0) + w->_track_height_for_row(0);
        drag(*w, QPoint(400, int(std::lround(bottom3))), {});
        // Three gestures give exactly three signals, so a height is reported once per gesture and
        // not again for its moves.
        QCOMPARE(heights.size(), 3);
        QCOMPARE(heights.last().at(1).toInt(), 48);  // unchanged but still reported
    }

    // t1 is dropped on row 3, but rows 2 and 3 are locked. The nearest unlocked row is 1, and that
    // index is requested.
    void reorder_lands_on_unlocked_rows() {
        auto tracks = pointer_three_tracks();
        tracks.push_back(track("t4"));
        tracks[2]->locked = true;
        tracks[3]->locked = true;
        auto w = make_pointer_widget(tracks);
        QSignalSpy reorders(w.get(), &TimelineWidget::track_reorder_requested);
        const QPoint grip = w->_track_reorder_grip_rect(0).center().toPoint();
        drag(*w, grip, {grip + QPoint(0, 10), pointer_at(*w, 500, 3)});
        QCOMPARE(reorders.size(), 1);
        QCOMPARE(reorders.last().at(0).toString(), QStringLiteral("t1"));
        QCOMPARE(reorders.last().at(1).toInt(), 1);  // nearest unlocked to row 3
        // A locked row's grip does nothing.
        const QPoint locked_grip = w->_track_reorder_grip_rect(2).center().toPoint();
        // The target row 0 is unlocked, so the missing request can only come from the lock on the
        // dragged row.
        drag(*w, locked_grip, {pointer_at(*w, 500, 0)});
        QCOMPARE(reorders.size(), 1);
    }

    // A plain click cuts the clip under the pointer, and a click with Shift cuts the clips on
    // every row at that time. At 500 ms these are a (0..1000) and d (100..900), while b and c lie
    // elsewhere.
    void razor_splits_strictly_inside() {
        auto w = make_pointer_widget(pointer_three_tracks());
        w->set_razor_mode(true);
        QSignalSpy one(w.get(), &TimelineWidget::clip_split_requested);
        QSignalSpy all(w.get(), &TimelineWidget::clips_split_requested);
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, pointer_at(*w, 500, 0));
        QCOMPARE(one.size(), 1);
        QCOMPARE(one.last().at(0).toString(), QStringLiteral("a"));
        QCOMPARE(one.last().at(1).toLongLong(), w->_ms_for_x(pointer_at(*w, 500, 0).x()));
        QTest::mouseClick(w.get(), Qt::LeftButton, Qt::ShiftModifier, pointer_at(*w, 500, 0));
        QCOMPARE(all.size(), 1);
        QStringList ids = all.last().at(0).toStringList();
        QCOMPARE(ids, (QStringList{QStringLiteral("a"), QStringLiteral("d")}));
        // On the clip's own edge nothing is cut.
        const QPoint edge(int(std::lround(w->_x_for_ms(0))) + 1, pointer_at(*w, 0, 0).y());
        const std::int64_t t = w->_ms_for_x(edge.x());
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, edge);
        // Depending on the scale, the pixel next to the edge reads as 0 or as a later time. At 0
        // it is a's own start and nothing is cut; after 0 it is inside a and counts as a second
        // split.
        QCOMPARE(one.size(), t > 0 ? 2 : 1);
    }

    // Moving the first range's end from 2000 to about 3998 leaves a gap of some 2 ms before 4000.
    // The two ranges become one, with the start of the first and the end of the second.
    void range_handles_merge_within_five_ms() {
        auto w = make_pointer_widget(pointer_three_tracks());
        w->set_ranges({{1000, 2000}, {4000, 5000}});
        QSignalSpy ranges(w.get(), &TimelineWidget::ranges_changed);
        // The end handle of the first range, dragged next to the second.
        const int y = int(w->_tracks_bottom()) + 10;
        const QPoint from(int(std::lround(w->_x_for_ms(2000))), y);
        const QPoint to(int(std::lround(w->_x_for_ms(3998))), y);
        drag(*w, from, {from + QPoint(5, 0), to});
        QCOMPARE(ranges.size(), 1);
        const std::int64_t end = w->_ms_for_x(to.x());
        // The pixel may not read back as exactly 3998. This check names a width that is too coarse
        // as the cause, instead of leaving a puzzling merge failure below.
        QVERIFY2(4000 - end <= 5, "the test needs the end within 5 ms of the next range");
        QCOMPARE(w->ranges.size(), std::size_t(1));
        QCOMPARE(w->ranges.front(), (std::pair<std::int64_t, std::int64_t>(1000, 5000)));
    }

    // Uses QTest directly because drag() releases the left button. The release of the other button
    // has to commit the move once and leave no gesture active.
    void right_release_ends_left_drag() {
        auto w = make_pointer_widget(pointer_three_tracks());
        QSignalSpy timing(w.get(), &TimelineWidget::clips_timing_changed);
        const QPoint from = pointer_at(*w, 500, 0);
        QTest::mousePress(w.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w.get(), from + QPoint(40, 0));
        QTest::mouseRelease(w.get(), Qt::RightButton, {}, from + QPoint(40, 0));
        QCOMPARE(timing.size(), 1);
        QVERIFY(!w->gesture_active());
    }
};

QTEST_MAIN(TestTimelinePointer)
#include "tst_timeline_pointer.moc"
