// The timeline's wheel navigation command: Alt zooms exactly one step at the
// anchor, Ctrl pans (faster with Shift), a horizontal delta or Shift pans, a
// plain vertical wheel is declined, and an empty timeline declines all.  A
// plain wheel on the widget scrolls the rows in its scroll area instead.
#include "timeline/timeline_widget.h"
#include "timeline_fixtures.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace velmora::timeline;

namespace {
std::unique_ptr<TimelineWidget> zoomed_timeline() {
    auto widget = std::make_unique<TimelineWidget>();
    widget->resize(1128, 300);  // 1000 px of time right of the 128 px header
    widget->set_duration(100000);
    widget->set_zoom_factor(4.0, 50000.0);
    return widget;
}
double centre(const TimelineWidget &w) {
    const auto [start, end] = w._visible_bounds();
    return (start + end) / 2.0;
}
double span(const TimelineWidget &w) {
    const auto [start, end] = w._visible_bounds();
    return end - start;
}

// A timeline of six 180 px rows and a default one in a 300 px scroll area,
// scrolled to 400 px.
struct ScrolledTimeline {
    QScrollArea area;
    TimelineWidget *widget = new TimelineWidget;
    ScrolledTimeline() {
        using namespace velmora::timeline::testing;
        area.resize(1140, 300);
        area.setWidgetResizable(true);
        area.setWidget(widget);
        widget->set_duration(100000);
        std::vector<TrackPtr> tracks;
        for (int i = 0; i < 6; ++i) tracks.push_back(track(QStringLiteral("t%1").arg(i), {}, 180));
        tracks.push_back(track(QStringLiteral("t6")));
        widget->set_timeline_tracks(std::move(tracks));
        area.setAttribute(Qt::WA_DontShowOnScreen);
        area.show();
        bar()->setValue(400);
    }
    QScrollBar *bar() { return area.verticalScrollBar(); }
};

// Sends a wheel to the widget; answers whether it was accepted.
bool send_wheel(QWidget *target, QPointF pos, QPoint angle, QPoint pixel = {},
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(pos, target->mapToGlobal(pos), pixel, angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}
}  // namespace

class TestTimelineWheelNavigation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wheel_steps() {
        QCOMPARE(TimelineWidget::_wheel_steps_from_delta(240, 0), 2.0);
        QCOMPARE(TimelineWidget::_wheel_steps_from_delta(0, -20), -0.5);
        QCOMPARE(TimelineWidget::_wheel_steps_from_delta(120, 80), 1.0);  // the angle wins
        QCOMPARE(TimelineWidget::_wheel_steps_from_delta(0.5, 0.5), 0.0);
    }

    void empty_timeline_declines_everything() {
        TimelineWidget widget;
        widget.resize(800, 200);
        QVERIFY(!widget.handle_navigation_input(120, 0, Qt::AltModifier, 300));
        QVERIFY(!widget.handle_navigation_input(0, 0, Qt::NoModifier, 300, 120, 0));
    }

    void plain_vertical_is_declined() {
        auto widget = zoomed_timeline();
        const double before = centre(*widget);
        QVERIFY(!widget->handle_navigation_input(120, 0, Qt::NoModifier, 500));
        QCOMPARE(centre(*widget), before);
    }

    void alt_zooms_one_step_whatever_the_turn() {
        auto widget = zoomed_timeline();
        QVERIFY(widget->handle_navigation_input(600, 0, Qt::AltModifier, 628));
        QCOMPARE(widget->zoom_factor, 8.0);
        QVERIFY(widget->handle_navigation_input(-120, 0, Qt::AltModifier, 628));
        QCOMPARE(widget->zoom_factor, 4.0);
        // No steps: still a navigation command, nothing changes.
        QVERIFY(widget->handle_navigation_input(0, 0, Qt::AltModifier, 628));
        QCOMPARE(widget->zoom_factor, 4.0);
    }

    void pans_by_modifier_and_direction_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("angle_y");
        QTest::addColumn<double>("angle_x");
        QTest::addColumn<double>("fraction");
        QTest::newRow("ctrl forward pans earlier") << int(Qt::ControlModifier) << 120.0 << 0.0 << -0.14;
        QTest::newRow("ctrl shift faster") << int(Qt::ControlModifier | Qt::ShiftModifier) << -120.0 << 0.0 << 0.45;
        QTest::newRow("ctrl horizontal keeps direction") << int(Qt::ControlModifier) << 0.0 << 120.0 << 0.14;
        QTest::newRow("horizontal without modifier") << int(Qt::NoModifier) << 0.0 << 240.0 << 0.28;
        QTest::newRow("shift vertical") << int(Qt::ShiftModifier) << 120.0 << 0.0 << -0.14;
    }
    void pans_by_modifier_and_direction() {
        QFETCH(int, modifiers);
        QFETCH(double, angle_y);
        QFETCH(double, angle_x);
        QFETCH(double, fraction);
        auto widget = zoomed_timeline();
        const double before = centre(*widget);
        const double visible = span(*widget);
        QVERIFY(widget->handle_navigation_input(angle_y, 0, Qt::KeyboardModifiers(modifiers), 500, angle_x, 0));
        QVERIFY2(std::fabs(centre(*widget) - (before + fraction * visible)) <= 1.0,
                 qPrintable(QString::number(centre(*widget) - before)));
    }

    void plain_wheel_scrolls_rows_by_the_row_under_the_pointer_data() {
        QTest::addColumn<QString>("pointer");  // where the pointer was last seen
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<QPoint>("pixel");
        QTest::addColumn<int>("value");
        // 0.55 x 180 = 99 px per notch, backwards scrolls down.
        QTest::newRow("180 px row, one notch") << "row" << QPoint(0, 120) << QPoint() << 301;
        QTest::newRow("180 px row, notch back") << "row" << QPoint(0, -120) << QPoint() << 499;
        // No row: the default 86 px height gives 47 px.
        QTest::newRow("no row") << "none" << QPoint(0, 120) << QPoint() << 353;
        // Pixel deltas: 60 / 40 = 1.5 steps of 47 px, 70.5 rounded to even.
        QTest::newRow("pixel delta") << "none" << QPoint() << QPoint(0, 60) << 330;
        // 86 px default row: 47; 48 px minimum rows would still scroll 24+.
        QTest::newRow("default row") << "last row" << QPoint(0, 240) << QPoint() << 306;
    }
    void plain_wheel_scrolls_rows_by_the_row_under_the_pointer() {
        QFETCH(QString, pointer);
        QFETCH(QPoint, angle);
        QFETCH(QPoint, pixel);
        QFETCH(int, value);
        ScrolledTimeline f;
        TimelineWidget &w = *f.widget;
        const double y = pointer == u"row" ? w._row_top(2) + 50 : pointer == u"last row" ? w._row_top(6) + 20 : 20.0;
        QMouseEvent move(QEvent::MouseMove, QPointF(600, y), w.mapToGlobal(QPointF(600, y)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&w, &move);
        QCOMPARE(w._pointer_pos.y(), y);
        QVERIFY(send_wheel(&w, QPointF(600, y), angle, pixel));
        QCOMPARE(f.bar()->value(), value);
    }

    void navigation_wheel_zooms_without_scrolling() {
        ScrolledTimeline f;
        TimelineWidget &w = *f.widget;
        QVERIFY(send_wheel(&w, QPointF(600, 100), QPoint(0, 120), {}, Qt::AltModifier));
        QCOMPARE(w.zoom_factor, 2.0);
        QCOMPARE(f.bar()->value(), 400);
    }

    void plain_wheel_is_passed_on_without_duration_or_scroll_area() {
        // Ignored events go on to the parent.
        TimelineWidget empty;
        empty.resize(800, 300);
        QVERIFY(!send_wheel(&empty, QPointF(400, 100), QPoint(0, 120)));
        TimelineWidget alone;
        alone.resize(800, 300);
        alone.set_duration(10000);
        QVERIFY(!send_wheel(&alone, QPointF(400, 100), QPoint(0, 120)));
    }
};

QTEST_MAIN(TestTimelineWheelNavigation)
#include "tst_timeline_wheel_navigation.moc"
