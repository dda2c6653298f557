// The sticky ruler header over a real timeline widget: marker picks and
// scrubs with snapping, the key table, the marker menu, the wheel handed to
// navigation first, the narrower width used for the axis, and what it
// paints (sampled at a few pixels).
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"
#include "timeline_fixtures.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

constexpr int WIDTH = 1128;  // 990 px of clip area: 20 s at 20.2 ms per px
constexpr std::int64_t DURATION = 20000;

// A timeline as the window runs it (embedded ruler off) at 30000/1001, one
// 180 px track with a clip 5000-7000, markers m1 at 10000 and m2 at 15000.
struct HeaderFixture {
    QScrollArea area;
    TimelineWidget *timeline = new TimelineWidget;
    std::unique_ptr<TimelineHeaderWidget> header;
    explicit HeaderFixture(int timeline_width = WIDTH, int header_width = WIDTH) {
        area.setWidgetResizable(false);
        area.setWidget(timeline);
        timeline->set_embedded_ruler(false);
        timeline->resize(timeline_width, 1200);
        timeline->set_duration(DURATION);
        timeline->set_timeline_tracks({track("t1", {clip("a", 5000, 7000)}, 180), track("t2"), track("t3"),
                                       track("t4"), track("t5"), track("t6")});
        timeline->set_markers({Json{{"marker_id", "m1"}, {"time_ms", 10000}, {"color", "#40a0ff"}},
                               Json{{"marker_id", "m2"}, {"time_ms", 15000}, {"color", "not a colour"}}});
        area.resize(timeline_width + 20, 400);
        header = std::make_unique<TimelineHeaderWidget>(timeline, &area);
        header->resize(header_width, TimelineHeaderWidget::RULER_HEIGHT);
        area.setAttribute(Qt::WA_DontShowOnScreen);
        area.show();
    }
    QPoint at_ms(double ms, double offset_px = 0.0) const {
        return QPoint(int(std::lround(header->_x_for_ms(ms) + offset_px)), 15);
    }
    QStringList selected() const { return timeline->_selected_marker_id ? QStringList{*timeline->_selected_marker_id} : QStringList{}; }
};

QAction *header_find_action(const QMenu &menu, const QString &text) {
    for (QAction *action : menu.actions())
        if (action->text() == text) return action;
    return nullptr;
}

QStringList header_texts_of(const QMenu &menu) {
    QStringList texts;
    for (QAction *action : menu.actions()) texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

bool send_key(QWidget &target, int key, Qt::KeyboardModifiers modifiers = {}) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&target, &event);
    return event.isAccepted();
}

bool header_send_wheel(QWidget &target, QPointF pos, QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(pos, target.mapToGlobal(pos), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
    return event.isAccepted();
}

QColor header_pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

}  // namespace

class TestTimelineHeaderWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void paints_with_and_without_its_timeline() {
        auto fixture = std::make_unique<HeaderFixture>();
        TimelineHeaderWidget &header = *fixture->header;
        QCOMPARE(header.height(), TimelineHeaderWidget::RULER_HEIGHT);
        QVERIFY(!header.grab().isNull());
        fixture->area.takeWidget();
        delete fixture->timeline;
        QVERIFY(!header.timeline());
        QVERIFY(!header.grab().isNull());
        QTest::mousePress(&header, Qt::LeftButton, {}, QPoint(500, 15));
        QVERIFY(!header.scrubbing());
        QVERIFY(!send_key(header, Qt::Key_Home));
    }

    void press_near_a_marker_picks_it_farther_scrubs_data() {
        QTest::addColumn<double>("offset_px");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<qint64>("seek_ms");
        // 9 px: the marker's frame (10000 ms is frame 299.7 -> 300, 10010 ms).
        QTest::newRow("9 px picks") << 9.0 << true << qint64(10010);
        QTest::newRow("9 px left picks") << -9.0 << true << qint64(10010);
        // 11 px: the pointer time 10222 ms on its frame, 10210 ms.
        QTest::newRow("11 px scrubs") << 11.0 << false << qint64(10210);
    }
    void press_near_a_marker_picks_it_farther_scrubs() {
        QFETCH(double, offset_px);
        QFETCH(bool, picked);
        QFETCH(qint64, seek_ms);
        HeaderFixture f;
        f.timeline->select_marker(f.timeline->markers.back());
        QSignalSpy seeks(f.timeline, &TimelineWidget::mouse_seek_requested);
        QTest::mousePress(f.header.get(), Qt::LeftButton, {}, f.at_ms(10000, offset_px));
        QCOMPARE(seeks.count(), 1);
        QCOMPARE(seeks.first().at(0).toLongLong(), seek_ms);
        QCOMPARE(f.header->scrubbing(), !picked);
        QCOMPARE(f.selected(), picked ? QStringList{"m1"} : QStringList{});
        QTest::mouseRelease(f.header.get(), Qt::LeftButton, {}, f.at_ms(10000, offset_px));
        QVERIFY(!f.header->scrubbing());
    }

    void scrub_snaps_aligns_and_shows_the_guide_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("press_ms");
        QTest::addColumn<double>("offset_px");
        QTest::addColumn<qint64>("seek_ms");
        QTest::addColumn<qint64>("guide_ms");  // -1: none
        // 3.5 px right of the clip's start: snapped to 5000, its frame 5005.
        QTest::newRow("clip edge within 6 px") << int(Qt::NoModifier) << 5000.0 << 3.5 << qint64(5005) << qint64(5005);
        // Alt never snaps: the pointer's 5071 ms on its frame (152, 5072 ms).
        QTest::newRow("alt") << int(Qt::AltModifier) << 5000.0 << 3.5 << qint64(5072) << qint64(-1);
        // 10 px from the playhead at 12000: only Ctrl's 14 px reach it (12012).
        QTest::newRow("ctrl reaches the playhead") << int(Qt::ControlModifier) << 12000.0 << 10.0 << qint64(12012) << qint64(12012);
        QTest::newRow("plain misses the playhead") << int(Qt::NoModifier) << 12000.0 << 10.0 << qint64(12212) << qint64(-1);
    }
    void scrub_snaps_aligns_and_shows_the_guide() {
        QFETCH(int, modifiers);
        QFETCH(double, press_ms);
        QFETCH(double, offset_px);
        QFETCH(qint64, seek_ms);
        QFETCH(qint64, guide_ms);
        HeaderFixture f;
        f.timeline->set_position(12000);
        QSignalSpy seeks(f.timeline, &TimelineWidget::mouse_seek_requested);
        const QPoint pos(int(f.header->_x_for_ms(press_ms) + offset_px), 15);
        QTest::mousePress(f.header.get(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), pos);
        QCOMPARE(seeks.count(), 1);
        QCOMPARE(seeks.last().at(0).toLongLong(), seek_ms);
        QCOMPARE(f.timeline->_snap_guide_ms.value_or(-1), guide_ms);
        // A drag seeks at every move; the release clears the guide.
        QMouseEvent move(QEvent::MouseMove, QPointF(pos.x() + 200, 15), f.header->mapToGlobal(QPointF(pos.x() + 200, 15)),
                         Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(f.header.get(), &move);
        QCOMPARE(seeks.count(), 2);
        QVERIFY(seeks.last().at(0).toLongLong() > seek_ms);
        QTest::mouseRelease(f.header.get(), Qt::LeftButton, {}, pos);
        QVERIFY(!f.timeline->_snap_guide_ms);
        QVERIFY(!f.header->scrubbing());
        // Without the button a move is only a move.
        QMouseEvent hover(QEvent::MouseMove, QPointF(300, 15), f.header->mapToGlobal(QPointF(300, 15)), Qt::NoButton,
                          Qt::NoButton, {});
        QApplication::sendEvent(f.header.get(), &hover);
        QCOMPARE(seeks.count(), 2);
    }

    void only_the_left_button_and_a_duration_press() {
        HeaderFixture f;
        QSignalSpy seeks(f.timeline, &TimelineWidget::mouse_seek_requested);
        QTest::mousePress(f.header.get(), Qt::RightButton, {}, QPoint(500, 15));
        QTest::mousePress(f.header.get(), Qt::MiddleButton, {}, QPoint(500, 15));
        f.timeline->set_duration(0);
        QTest::mousePress(f.header.get(), Qt::LeftButton, {}, QPoint(500, 15));
        QCOMPARE(seeks.count(), 0);
        QVERIFY(!f.header->scrubbing());
    }

    void keys_data() {
        QTest::addColumn<qint64>("position_ms");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<qint64>("seek_ms");
        // Frame 10 at 29.97 fps starts at 334 ms.
        QTest::newRow("shift right: five frames") << qint64(334) << int(Qt::Key_Right) << int(Qt::ShiftModifier) << qint64(501);
        QTest::newRow("right: one frame") << qint64(334) << int(Qt::Key_Right) << int(Qt::NoModifier) << qint64(367);
        QTest::newRow("shift left") << qint64(334) << int(Qt::Key_Left) << int(Qt::ShiftModifier) << qint64(167);
        QTest::newRow("left at frame 0 stays") << qint64(0) << int(Qt::Key_Left) << int(Qt::NoModifier) << qint64(0);
        QTest::newRow("right at the end stays") << qint64(DURATION) << int(Qt::Key_Right) << int(Qt::NoModifier) << qint64(DURATION);
        QTest::newRow("home") << qint64(5000) << int(Qt::Key_Home) << int(Qt::NoModifier) << qint64(0);
        // The duration itself, not a frame boundary (20000 ms is frame 599.4).
        QTest::newRow("end") << qint64(5000) << int(Qt::Key_End) << int(Qt::NoModifier) << qint64(DURATION);
    }
    void keys() {
        QFETCH(qint64, position_ms);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(qint64, seek_ms);
        HeaderFixture f;
        f.timeline->set_position(position_ms);
        f.timeline->select_marker(f.timeline->markers.front());
        QSignalSpy seeks(f.timeline, &TimelineWidget::seek_requested);
        QSignalSpy actions(f.timeline, &TimelineWidget::marker_action_requested);
        QVERIFY(send_key(*f.header, key, Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(seeks.count(), 1);
        QCOMPARE(seeks.first().at(0).toLongLong(), seek_ms);
        QCOMPARE(actions.count(), 0);
        QVERIFY(f.selected().isEmpty());
    }

    void marker_keys_need_a_selected_marker_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("action");
        QTest::newRow("delete") << int(Qt::Key_Delete) << "delete";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "delete";
        QTest::newRow("f2") << int(Qt::Key_F2) << "rename";
    }
    void marker_keys_need_a_selected_marker() {
        QFETCH(int, key);
        QFETCH(QString, action);
        HeaderFixture f;
        QSignalSpy actions(f.timeline, &TimelineWidget::marker_action_requested);
        // Not consumed without a selected marker: the window's own keys run.
        QVERIFY(!send_key(*f.header, key));
        QCOMPARE(actions.count(), 0);
        f.timeline->select_marker(f.timeline->markers.back());
        QVERIFY(send_key(*f.header, key));
        QCOMPARE(actions.count(), 1);
        QCOMPARE(actions.first().at(0).toString(), action);
        QCOMPARE(actions.first().at(1).toLongLong(), 15000);
        const auto marker = actions.first().at(2).value<std::optional<TimelineMarker>>();
        QVERIFY(marker);
        QCOMPARE(marker->marker_id, QStringLiteral("m2"));
    }

    void equally_near_markers_give_the_earlier_one() {
        HeaderFixture f;
        f.timeline->set_markers({Json{{"marker_id", "late"}, {"time_ms", 10100}}, Json{{"marker_id", "early"}, {"time_ms", 10000}}});
        const double mid = (f.header->_x_for_ms(10000) + f.header->_x_for_ms(10100)) / 2.0;
        const auto near = f.header->_marker_near_x(mid);
        QVERIFY(near);
        QCOMPARE(near->marker_id, QStringLiteral("early"));
        // Markers outside the visible span are never hit.
        f.timeline->set_zoom_factor(4.0, 2000.0);
        QVERIFY(!f.header->_marker_near_x(f.header->_x_for_ms(10000)));
    }

    void context_menu_offers_marker_entries_within_12_px_data() {
        QTest::addColumn<double>("at_ms");
        QTest::addColumn<double>("offset_px");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("action");  // empty: nothing emitted
        QTest::addColumn<qint64>("action_ms");
        QTest::addColumn<QString>("selected");
        const QStringList near = {"マーカー名を変更", "マーカーを削除", "-", "ここにマーカーを追加"};
        QTest::newRow("11 px: rename") << 10000.0 << 11.0 << "マーカー名を変更" << near << "rename" << qint64(10000) << "m1";
        QTest::newRow("11 px: delete") << 10000.0 << -11.0 << "マーカーを削除" << near << "delete" << qint64(10000) << "m1";
        QTest::newRow("dismissed keeps the pick") << 10000.0 << 11.0 << "" << near << "" << qint64(0) << "m1";
        // Near the clip's start, between frames: the pointer's frame, not
        // the clip edge a scrub would snap to.
        QTest::newRow("add, not snapped") << 5000.0 << 3.5 << "ここにマーカーを追加"
                                          << QStringList{"ここにマーカーを追加"} << "add" << qint64(5072) << "";
    }
    void context_menu_offers_marker_entries_within_12_px() {
        QFETCH(double, at_ms);
        QFETCH(double, offset_px);
        QFETCH(QString, choice);
        QFETCH(QStringList, entries);
        QFETCH(QString, action);
        QFETCH(qint64, action_ms);
        QFETCH(QString, selected);
        HeaderFixture f;
        f.timeline->select_marker(f.timeline->markers.back());
        QStringList shown;
        f.header->menu_runner = [&](QMenu &menu, const QPoint &) -> QAction * {
            shown = header_texts_of(menu);
            return choice.isEmpty() ? nullptr : header_find_action(menu, choice);
        };
        QSignalSpy actions(f.timeline, &TimelineWidget::marker_action_requested);
        const QPoint pos(int(f.header->_x_for_ms(at_ms) + offset_px), 15);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, f.header->mapToGlobal(pos));
        QApplication::sendEvent(f.header.get(), &event);
        QCOMPARE(shown, entries);
        QCOMPARE(f.selected(), selected.isEmpty() ? QStringList{} : QStringList{selected});
        QCOMPARE(actions.count(), action.isEmpty() ? 0 : 1);
        if (action.isEmpty()) return;
        QCOMPARE(actions.first().at(0).toString(), action);
        QCOMPARE(actions.first().at(1).toLongLong(), action_ms);
        const auto marker = actions.first().at(2).value<std::optional<TimelineMarker>>();
        QCOMPARE(marker.has_value(), action != u"add");
    }

    void no_menu_without_a_duration() {
        HeaderFixture f;
        f.timeline->set_duration(0);
        bool ran = false;
        f.header->menu_runner = [&](QMenu &, const QPoint &) -> QAction * {
            ran = true;
            return nullptr;
        };
        f.header->_show_context_menu_at(QPoint(500, 15));
        QVERIFY(!ran);
    }

    void narrower_width_is_used_for_ticks_and_pointer_data() {
        QTest::addColumn<int>("timeline_width");
        QTest::addColumn<int>("header_width");
        QTest::newRow("header wider") << 800 << WIDTH;
        QTest::newRow("header narrower") << WIDTH << 800;
    }
    void narrower_width_is_used_for_ticks_and_pointer() {
        QFETCH(int, timeline_width);
        QFETCH(int, header_width);
        HeaderFixture f(timeline_width, header_width);
        QCOMPARE(f.header->_timeline_width(), 800.0);
        QCOMPARE(f.header->_x_for_ms(double(DURATION)), 790.0);
        QCOMPARE(f.header->_ms_for_x(790.0), DURATION);
        QCOMPARE(f.header->_ms_for_x(2000.0), DURATION);  // clamped to the span
        // The marker at 10000 lies at 128 + 331 = 459 px in both cases.
        QSignalSpy seeks(f.timeline, &TimelineWidget::mouse_seek_requested);
        QTest::mousePress(f.header.get(), Qt::LeftButton, {}, QPoint(459, 15));
        QCOMPARE(f.selected(), QStringList{"m1"});
    }

    void wheel_goes_to_navigation_first_then_scrolls_rows_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("scrolled");  // px the rows scroll up for one forward notch
        QTest::addColumn<double>("zoom");
        QTest::newRow("alt zooms") << int(Qt::AltModifier) << 20.0 << 0 << 2.0;
        // From 8 px down the pointer lies in the first (180 px) row: 99 px.
        QTest::newRow("plain over the first row") << int(Qt::NoModifier) << 20.0 << 99 << 1.0;
        // Above 8 px no row: the default 86 px height, 47 px.
        QTest::newRow("plain above the rows") << int(Qt::NoModifier) << 4.0 << 47 << 1.0;
    }
    void wheel_goes_to_navigation_first_then_scrolls_rows() {
        QFETCH(int, modifiers);
        QFETCH(double, y);
        QFETCH(int, scrolled);
        QFETCH(double, zoom);
        HeaderFixture f;
        f.area.verticalScrollBar()->setValue(300);
        QVERIFY(header_send_wheel(*f.header, QPointF(600, y), QPoint(0, 120), Qt::KeyboardModifiers(modifiers)));
        QCOMPARE(f.area.verticalScrollBar()->value(), 300 - scrolled);
        QCOMPARE(f.timeline->zoom_factor, zoom);
    }

    void wheel_without_scroll_area_is_ignored() {
        TimelineWidget timeline;
        timeline.resize(WIDTH, 300);
        timeline.set_duration(DURATION);
        TimelineHeaderWidget header(&timeline);
        header.resize(WIDTH, 30);
        QVERIFY(!header_send_wheel(header, QPointF(600, 20), QPoint(0, 120)));
    }

    void paints_columns_ticks_markers_and_playhead() {
        HeaderFixture f;
        f.timeline->set_position(12500);  // 128 + 618.75 px: on no tick
        const QImage image = f.header->grab().toImage();
        const QColor background(QStringLiteral("#1a1e24"));
        QCOMPARE(header_pixel(image, 10, 20), QColor(QStringLiteral("#242930")));
        QCOMPARE(header_pixel(image, 125, 20), QColor(QStringLiteral("#3a4048")));
        QCOMPARE(header_pixel(image, 126, 20), background);
        // The playhead's 2 px line covers the two pixels left and right of x 746.
        QCOMPARE(header_pixel(image, 745, 22), QColor(QStringLiteral("#df5c61")));
        QCOMPARE(header_pixel(image, 746, 22), QColor(QStringLiteral("#df5c61")));
        QCOMPARE(header_pixel(image, 746, 3), QColor(QStringLiteral("#df5c61")));  // its head
        // Without tracks no playhead.
        f.timeline->set_timeline_tracks({});
        QCOMPARE(f.header->grab().toImage().pixelColor(746, 22), background);
    }

    void selected_marker_is_drawn_larger_and_lighter() {
        HeaderFixture f;
        const QImage plain = f.header->grab().toImage();
        f.timeline->select_marker(f.timeline->markers.front());
        const QImage picked = f.header->grab().toImage();
        // m1 at x 623: its flag reaches 18 px unselected, 20 px selected.
        const QColor fill(QStringLiteral("#40a0ff"));
        QCOMPARE(plain.pixelColor(623, 13).rgb(), fill.rgb());
        QCOMPARE(picked.pixelColor(623, 13).rgb(), fill.lighter(125).rgb());
        // The marker without a valid colour is drawn in the fallback.
        QCOMPARE(plain.pixelColor(int(f.header->_x_for_ms(15000)), 13).rgb(), QColor(QStringLiteral("#d1b85b")).rgb());
    }

    void frame_ruler_ticks_major_frames_tall_and_odd_frames_short() {
        HeaderFixture f;
        // 2.5 s over 990 px: 13.2 px per frame, majors every 10 frames,
        // minors every 2.  Frame 300 (10010 ms) is a major, 301 neither.
        f.timeline->set_zoom_factor(8.0, 10000.0);
        f.timeline->set_timeline_tracks({});
        const QImage image = f.header->grab().toImage();
        const QColor background(QStringLiteral("#1a1e24"));
        const int major_x = int(f.header->_x_for_ms(10010));
        const int other_x = int(f.header->_x_for_ms(10043));
        QVERIFY(image.pixelColor(major_x, 21) != background);
        QVERIFY(image.pixelColor(other_x, 28) != background);
        QCOMPARE(image.pixelColor(other_x, 21), background);
    }

    void labels_stay_inside_the_edges_data() {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("left");
        QTest::newRow("middle: centred") << 600.0 << 554.0;
        QTest::newRow("near the right edge: ends 2 px before it") << 1100.0 << 1034.0;
        QTest::newRow("near the header: starts at its edge") << 140.0 << 128.0;
    }
    void labels_stay_inside_the_edges() {
        QFETCH(double, x);
        QFETCH(double, left);
        QCOMPARE(TimelineHeaderWidget::_label_left(x, 128.0, 1128.0), left);
    }

    // The header drawn above a populated timeline starts with its own
    // background (the painting tests write the picture for people).
    void renders_a_populated_timeline_with_its_header() {
        HeaderFixture f;
        std::vector<TrackPtr> tracks;
        for (int row = 0; row < 4; ++row) {
            std::vector<ClipPtr> clips;
            for (int i = 0; i < 4; ++i) {
                ClipPtr c = clip(QStringLiteral("c%1_%2").arg(row).arg(i), 600 + i * 4800 + row * 700, 4200 + i * 4800 + row * 700);
                c->kind = row == 3 ? ClipKind::Audio : row == 2 ? ClipKind::Text : ClipKind::Video;
                clips.push_back(c);
            }
            tracks.push_back(track(QStringLiteral("t%1").arg(row), std::move(clips)));
        }
        f.timeline->set_timeline_tracks(std::move(tracks));
        f.timeline->set_selected_layers({QStringLiteral("c1_1")}, QStringLiteral("c1_1"));
        f.timeline->set_position(8300);
        f.timeline->select_marker(f.timeline->markers.front());
        f.timeline->resize(WIDTH, int(f.timeline->_tracks_bottom()) + 20);
        const QImage ruler = f.header->grab().toImage();
        const QImage rows = f.timeline->grab().toImage();
        QImage picture(WIDTH, ruler.height() + rows.height(), QImage::Format_RGB32);
        picture.fill(Qt::black);
        {
            QPainter painter(&picture);
            painter.drawImage(0, 0, ruler);
            painter.drawImage(0, ruler.height(), rows);
        }
        QCOMPARE(picture.pixelColor(10, 5), QColor(QStringLiteral("#242930")));
    }
};

QTEST_MAIN(TestTimelineHeaderWidget)
#include "tst_timeline_header_widget.moc"
