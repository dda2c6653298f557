// The timeline navigator: handle sizes and spans at every zoom, drags of the
// body and the edges, wheel steps, and views that never feed back.

#include "shell/navigation_slider.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

using namespace velmora;

namespace {

// Tests the navigator in two layers: the pure functions that turn a time span into a handle width
// and back, and the slider widget that uses such a handle. Widget tests set a view, send press,
// move, release or wheel events, and then read the value, the handle rectangle or the signals. A
// drag of the body changes the value, while an edge drag or the wheel only emits a request. Most
// cases use a ten-minute timeline, which makes the expected numbers easy to work out.
constexpr double TEN_MINUTES_MS = 600000.0;

// Carries the left button as held down, so the slider takes the move as part of a drag. sendEvent
// delivers it before returning, so the result can be checked on the next line.
void move_to(QWidget *widget, const QPoint &pos) {
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool wheel(QWidget *widget, QPoint angle) {
    const QPointF pos(10, 5);
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    // Cleared first, so a true result means that the event was accepted during delivery.
    event.setAccepted(false);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

}  // namespace

class TestNavigationSlider : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // At zoom 8 the view is an eighth of the timeline, and so is the handle: 125 of 1000 px.
    // Deeper zooms are drawn wider than to scale: zoom 64 would be 15.6 px but gives 53.2. From
    // there each further factor of 16 halves the width, to 26.6 and then 13.3.
    void handle_widths_data() {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("width");
        QTest::newRow("whole") << 1.0 << 1000.0;
        QTest::newRow("to scale") << 8.0 << 125.0;
        QTest::newRow("1/64") << 64.0 << 53.2;
        QTest::newRow("1/1024") << 1024.0 << 26.6;
        QTest::newRow("1/16384") << 16384.0 << 13.3;
    }
    void handle_widths() {
        QFETCH(double, zoom);
        QFETCH(double, width);
        // The expected widths are written with one decimal, so the tolerance only has to cover
        // that rounding.
        QVERIFY(std::abs(navigator::visual_handle_width(1000, TEN_MINUTES_MS, TEN_MINUTES_MS / zoom) - width) < 0.06);
    }

    void never_narrower_than_seven_px() {
        // One millisecond of ten minutes on 100 px is far below a pixel, so the lower limit
        // applies. A timeline without length fills the whole width instead.
        QCOMPARE(navigator::visual_handle_width(100, TEN_MINUTES_MS, 1.0), 7.0);
        QCOMPARE(navigator::visual_handle_width(1000, 0.0, 0.0), 1000.0);
    }

    void edge_drag_spans() {
        // A 7 px handle asks for the smallest span: duration / 16384, rounded.
        QCOMPARE(navigator::span_for_visual_handle_width(1000, TEN_MINUTES_MS, 7.0), std::int64_t(37));
        // To scale above 8 %.
        QCOMPARE(navigator::span_for_visual_handle_width(1002, TEN_MINUTES_MS, 500.0), std::int64_t(300000));
        // The inverse of the widening law.
        const double w = navigator::visual_handle_width(1000, TEN_MINUTES_MS, TEN_MINUTES_MS / 1024.0);
        const auto span = navigator::span_for_visual_handle_width(1002, TEN_MINUTES_MS, w);
        // The span comes back in whole milliseconds, while the exact value is 585.9, hence the
        // tolerance.
        QVERIFY2(std::abs(double(span) - TEN_MINUTES_MS / 1024.0) < 2.0, qPrintable(QString::number(span)));
    }

    void whole_timeline_view() {
        TimelineNavigationSlider slider;
        slider.resize(400, 14);
        slider.set_timeline_view(0, 0, 0);
        QCOMPARE(slider.value(), 0);
        QCOMPARE(slider.view_start_ms(), std::int64_t(0));
        // The 400 px widget leaves 398 px for the handle, and a timeline without length fills all
        // of it.
        QCOMPARE(slider._resolved_handle_rect().width(), 398.0);
        // The view covers the full ten seconds, so there is nowhere to scroll and the drag must
        // leave the value at 0.
        slider.set_timeline_view(10000, 0, 10000);
        slider.show();
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(200, 7));
        move_to(&slider, QPoint(300, 7));
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(300, 7));
        QCOMPARE(slider.value(), 0);
    }

    void view_is_set_without_feedback() {
        TimelineNavigationSlider slider;
        slider.resize(1000, 14);
        QSignalSpy changed(&slider, &QSlider::valueChanged);
        slider.set_timeline_view(TEN_MINUTES_MS, 270000, 60000);
        // The last possible start is 600000 - 60000 = 540000 ms. A start at 270000 is half of
        // that, so the value is half of 1000000.
        QCOMPARE(slider.value(), 500000);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(slider.view_start_ms(), std::int64_t(270000));
        // The argument is a slider value, read here in place of the current one; the top value
        // gives the last possible start.
        QCOMPARE(slider.view_start_ms(1000000), std::int64_t(540000));
        // Out-of-range starts are clamped.
        slider.set_timeline_view(TEN_MINUTES_MS, 999999, 60000);
        QCOMPARE(slider.value(), 1000000);
    }

    void press_beside_the_handle_centres_it_and_drags() {
        TimelineNavigationSlider slider;
        slider.resize(1000, 14);
        slider.show();
        QVERIFY(QTest::qWaitForWindowExposed(&slider));
        // The view is a tenth of the timeline and starts at 0, so the handle lies at the far left
        // and x = 600 is well beside it.
        slider.set_timeline_view(TEN_MINUTES_MS, 0, 60000);
        QSignalSpy changed(&slider, &QSlider::valueChanged);
        // Kept to show at the end that dragging the body does not change the handle's width.
        const double h = slider._resolved_handle_rect().width();
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(600, 7));
        QVERIFY(slider.dragging());
        QVERIFY(slider.resize_edge().isEmpty());
        QVERIFY(std::abs(slider._resolved_handle_rect().center().x() - 600.0) < 0.01);
        QVERIFY(changed.count() >= 1);
        move_to(&slider, QPoint(700, 7));
        QVERIFY(std::abs(slider._resolved_handle_rect().center().x() - 700.0) < 1.0);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(700, 7));
        QVERIFY(!slider.dragging());
        QCOMPARE(slider._resolved_handle_rect().width(), h);
    }

    void edge_drag_asks_for_a_span() {
        TimelineNavigationSlider slider;
        slider.resize(1000, 14);
        slider.show();
        // The deepest zoom, where the handle is about 13.3 px wide.
        slider.set_timeline_view(TEN_MINUTES_MS, 0, TEN_MINUTES_MS / 16384.0);
        const QRectF rect = slider._resolved_handle_rect();
        QVERIFY(std::abs(rect.width() - 13.3) < 0.1);
        QSignalSpy spans(&slider, &TimelineNavigationSlider::zoom_span_requested);
        // Both edges are within reach of a narrow handle; the left one wins.
        QCOMPARE(slider._resize_edge_at(rect.left() + 3), QStringLiteral("left"));
        QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(int(rect.right()), 7));
        QCOMPARE(slider.resize_edge(), QStringLiteral("right"));
        move_to(&slider, QPoint(int(rect.left()) + 2, 7));  // narrower than 7 px
        QCOMPARE(spans.count(), 1);
        // The pull to 2 px is limited to a 7 px handle, which asks for the same 37 ms as in
        // edge_drag_spans.
        QCOMPARE(spans.at(0).at(0).toInt(), 37);
        QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(int(rect.left()) + 2, 7));
        QVERIFY(slider.resize_edge().isEmpty());
    }

    void wheel_steps() {
        TimelineNavigationSlider slider;
        QSignalSpy steps(&slider, &TimelineNavigationSlider::zoom_step_requested);
        // Only the direction counts: 360 gives a single step of 1, and a sideways -30 still gives
        // -1. A wheel event without movement is left unaccepted, as is any sent to a disabled
        // slider.
        QVERIFY(wheel(&slider, QPoint(0, 360)));
        QVERIFY(wheel(&slider, QPoint(-30, 0)));
        QVERIFY(!wheel(&slider, QPoint(0, 0)));
        QCOMPARE(steps.count(), 2);
        QCOMPARE(steps.at(0).at(0).toInt(), 1);
        QCOMPARE(steps.at(1).at(0).toInt(), -1);
        slider.setEnabled(false);
        QVERIFY(!wheel(&slider, QPoint(0, 120)));
        QCOMPARE(steps.count(), 2);
    }
};

QTEST_MAIN(TestNavigationSlider)
#include "tst_navigation_slider.moc"
