// Visible span, time-to-x mapping, zoom steps and the row layout.
#include "timeline/timeline_geometry.h"

#include <QTest>

using namespace velmora::timeline;

namespace {

// A clip area of exactly 1000 usable pixels.
TimelineViewport viewport(std::int64_t duration, double zoom = 1.0, double center = 0.0) {
    TimelineViewport v;
    v.duration_ms = duration;
    v.zoom_factor = zoom;
    v.view_center_ms = center;
    v.widget_width = 1000.0 + HEADER_WIDTH_PX + RIGHT_MARGIN_PX;
    return v;
}

}  // namespace

class TestTimelineGeometry : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void zero_duration_maps_to_unit_span() {
        const TimelineViewport v = viewport(0);
        QCOMPARE(v.visible_bounds(), std::make_pair(0.0, 1.0));
        QCOMPARE(v.x_for_ms(0.5), HEADER_WIDTH_PX + 500.0);
        QCOMPARE(v.ms_for_x(0.0), std::int64_t(0));
        QCOMPARE(v.ms_for_x(5000.0), std::int64_t(1));
    }

    void zoomed_view_is_clamped_into_the_sequence() {
        TimelineViewport v = viewport(100000, 4.0, 5000.0);
        v.view_center_ms = v.clamped_center(v.view_center_ms);
        QCOMPARE(v.view_center_ms, 12500.0);
        QCOMPARE(v.visible_bounds(), std::make_pair(0.0, 25000.0));
        // Bounds shift back inside even for an unclamped centre past the end.
        v.view_center_ms = 99000.0;
        QCOMPARE(v.visible_bounds(), std::make_pair(75000.0, 100000.0));
    }

    void x_and_ms_round_trip() {
        const TimelineViewport v = viewport(10000);
        QCOMPARE(v.x_for_ms(2500.0), HEADER_WIDTH_PX + 250.0);
        QCOMPARE(v.ms_for_x(HEADER_WIDTH_PX + 250.0), std::int64_t(2500));
        QCOMPARE(v.x_for_ms(20000.0), HEADER_WIDTH_PX + 2000.0);  // not clamped
        QCOMPARE(v.ms_for_x(10.0), std::int64_t(0));               // header column gives the start
        QCOMPARE(v.ms_for_x(HEADER_WIDTH_PX + 2000.0), std::int64_t(10000));
        QCOMPARE(v.ms_for_x(HEADER_WIDTH_PX + 2000.0, true), std::int64_t(10800));  // 8 % overshoot while dragging
        // Halves go to the even neighbour: 0.25 px of 10 ms a pixel is 2.5 ms.
        QCOMPARE(v.ms_for_x(HEADER_WIDTH_PX + 0.25), std::int64_t(2));
    }

    void snap_threshold_in_ms() {
        const TimelineViewport v = viewport(10000);
        QCOMPARE(v.snap_threshold_ms(6.0), std::int64_t(60));
        QCOMPARE(v.snap_threshold_ms(14.0), std::int64_t(140));
        QCOMPARE(v.snap_threshold_ms(0.1), std::int64_t(10));  // radius at least 1 px
        QCOMPARE(viewport(10).snap_threshold_ms(1.0), std::int64_t(1));
    }

    void zoom_keeps_anchor_in_place() {
        const TimelineViewport before = viewport(100000);
        const double anchor = 30000.0;
        TimelineViewport after = before;
        after.zoom_factor = 4.0;
        after.view_center_ms = after.clamped_center(before.center_after_zoom(anchor, 4.0));
        QCOMPARE(after.x_for_ms(anchor), before.x_for_ms(anchor));
    }

    void zoom_steps_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("direction");
        QTest::addColumn<double>("expected");
        QTest::newRow("3 up goes to 4") << 3.0 << 1 << 4.0;
        QTest::newRow("3 down goes to 1 (tie picks 2)") << 3.0 << -1 << 1.0;
        QTest::newRow("top stays") << 16384.0 << 1 << 16384.0;
        QTest::newRow("bottom stays") << 1.0 << -1 << 1.0;
        QTest::newRow("between steps") << 700.0 << 1 << 1024.0;
    }
    void zoom_steps() {
        QFETCH(double, zoom);
        QFETCH(int, direction);
        QFETCH(double, expected);
        QCOMPARE(zoom_step_factor(zoom, direction), expected);
    }

    void row_layout() {
        TrackRowLayout rows;
        rows.rebuild({86, 48}, 8.0);
        QCOMPARE(rows.row_top(0), 8.0);
        QCOMPARE(rows.row_top(1), 96.0);
        QCOMPARE(rows.tracks_bottom(), 146.0);
        QCOMPARE(rows.row_top(2), 146.0);   // the row count gives the bottom
        QCOMPARE(rows.row_top(-3), 8.0);    // negative rows clamp to row 0
        QCOMPARE(rows.row_at(7.9), -1);     // above the timeline top
        QCOMPARE(rows.row_at(93.0), 0);
        QCOMPARE(rows.row_at(95.9), 0);     // the 2 px gap belongs to the row above
        QCOMPARE(rows.row_at(96.0), 1);
        QCOMPARE(rows.row_at(145.9), 1);
        QCOMPARE(rows.row_at(146.0), -1);   // below the last row's gap
        QCOMPARE(rows.boundary_row_at(94.0 + 2.5), 0);
        QCOMPARE(rows.boundary_row_at(94.0 - 2.6), -1);
        QCOMPARE(rows.minimum_height(), 220);
        rows.rebuild({180, 180}, 68.0);
        QCOMPARE(rows.minimum_height(), 68 + 364 + 42);
    }

    void empty_layout() {
        TrackRowLayout rows;
        rows.rebuild({}, 68.0);
        QCOMPARE(rows.tracks_bottom(), 68.0);
        QCOMPARE(rows.row_at(100.0), -1);
        const auto [first, last] = rows.row_range_for_span(0.0, 500.0);
        QVERIFY(first > last);
    }

    void row_range_widens_by_a_row_data() {
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // Six rows of 48 px from y 8: row r covers 8 + 50 r .. 8 + 50 r + 50.
        QTest::newRow("rows 2 to 3 give 1 to 4") << 110.0 << 200.0 << 1 << 4;
        QTest::newRow("ruler only gives row 0") << 0.0 << 5.0 << 0 << 0;
        QTest::newRow("below the rows gives none") << 308.0 << 400.0 << 0 << -1;
        QTest::newRow("past the bottom reaches the last row") << 260.0 << 900.0 << 4 << 5;
        QTest::newRow("from the ruler into row 1") << 0.0 << 60.0 << 0 << 2;
    }
    void row_range_widens_by_a_row() {
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(int, first);
        QFETCH(int, last);
        TrackRowLayout rows;
        rows.rebuild(std::vector<int>(6, 48), 8.0);
        const auto range = rows.row_range_for_span(top, bottom);
        if (last < first) {
            QVERIFY(range.second < range.first);
        } else {
            QCOMPARE(range, std::make_pair(first, last));
        }
    }
};

QTEST_MAIN(TestTimelineGeometry)
#include "tst_timeline_geometry.moc"
