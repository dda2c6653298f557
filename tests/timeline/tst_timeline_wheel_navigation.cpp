// The timeline's wheel navigation command: Alt zooms exactly one step at the
// anchor, Ctrl pans (faster with Shift), a horizontal delta or Shift pans, a
// plain vertical wheel is declined, and an empty timeline declines all.
#include "timeline/timeline_widget.h"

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
};

QTEST_MAIN(TestTimelineWheelNavigation)
#include "tst_timeline_wheel_navigation.moc"
