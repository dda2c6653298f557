// The wheel routing rules: which wheels are navigation candidates and which
// widget a global point falls on, with the anchor in timeline coordinates;
// and the router on a fake host: which wheels reach the timeline, with which
// modifiers and anchor, and which are left to the widgets.
#include "shell/wheel_routing.h"

#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace velmora::shell;

namespace {

// A ruler above a timeline that starts 40 px right of the ruler, beside an
// unrelated panel; the timeline's navigation is recorded and answered.
struct FakeWheelHost final : WheelRoutingHost {
    // Guarded pointers that the tests fill in after construction. They turn null if the widget
    // dies, and a test may clear one to play a missing timeline.
    QPointer<QWidget> ruler, timeline_widget;
    // What the host reports as the application's modifiers, kept apart from those in the event so
    // that a test can tell the two sources apart.
    Qt::KeyboardModifiers application = Qt::NoModifier;
    // The answer navigate_timeline() gives; false plays a timeline that refuses the wheel.
    bool takes = true;
    // The fields follow the parameter order of navigate_timeline(), because the record is filled
    // by position. Six values of which five are doubles would swap silently if the order changed.
    struct Call {
        double angle_y, pixel_y;
        Qt::KeyboardModifiers modifiers;
        double anchor_x, angle_x, pixel_x;
    };
    QList<Call> calls;

    QWidget *timeline() const override { return timeline_widget; }
    // The timeline is listed beside the ruler even when it is null, so the router also meets an
    // empty entry here.
    QList<QPointer<QWidget>> timeline_targets() const override { return {ruler, timeline_widget}; }
    bool navigate_timeline(double angle_y, double pixel_y, Qt::KeyboardModifiers modifiers, double anchor_x,
                           double angle_x, double pixel_x) override {
        // Recorded before answering, so a refused wheel is counted as well.
        calls.append({angle_y, pixel_y, modifiers, anchor_x, angle_x, pixel_x});
        return takes;
    }
    // Maps from the ruler's parent, the root of the tests, so the ruler must be set and have a
    // parent before this is called.
    QPoint map_to_global(const QPoint &point) const override { return ruler->parentWidget()->mapToGlobal(point); }
    Qt::KeyboardModifiers application_modifiers() const override { return application; }
    QPoint cursor_position() const override { return {}; }
};

// Builds a wheel with an angle delta and no pixel delta. The global point is also passed as the
// local position, as there is no receiving widget to measure from; the events go straight to the
// router.
QWheelEvent wheel_at(const QPoint &global, QPoint angle, Qt::KeyboardModifiers modifiers) {
    return QWheelEvent(QPointF(global), QPointF(global), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                       false);
}

}  // namespace

class TestWheelRouting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Alt, Ctrl or Shift turns a vertical wheel into a candidate, while Meta and the keypad flag
    // do not. A horizontal wheel needs no modifier. The flags travel as int and are turned back
    // into Qt::KeyboardModifiers in the test.
    void candidates_data() {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("candidate");
        QTest::newRow("plain vertical") << int(Qt::NoModifier) << false << false;
        QTest::newRow("plain horizontal") << int(Qt::NoModifier) << true << true;
        QTest::newRow("alt") << int(Qt::AltModifier) << false << true;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << false << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << false << true;
        QTest::newRow("meta only") << int(Qt::MetaModifier) << false << false;
        QTest::newRow("keypad only") << int(Qt::KeypadModifier) << false << false;
    }
    void candidates() {
        QFETCH(int, modifiers);
        QFETCH(bool, horizontal);
        QFETCH(bool, candidate);
        QCOMPARE(is_navigation_wheel(Qt::KeyboardModifiers(modifiers), horizontal), candidate);
    }

    void horizontal_delta_from_angle_or_pixels() {
        const auto event = [](QPoint pixel, QPoint angle) {
            return QWheelEvent(QPointF(1, 1), QPointF(1, 1), pixel, angle, Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
        };
        QVERIFY(!wheel_has_horizontal_delta(event({0, 0}, {0, 120})));
        // The sign must not matter: -120 counts as much as 120.
        QVERIFY(wheel_has_horizontal_delta(event({0, 0}, {-120, 0})));
        // Some devices, such as touchpads, report pixels, so a pixel delta must count even when
        // the angle is zero.
        QVERIFY(wheel_has_horizontal_delta(event({3, 0}, {0, 0})));
    }

    void native_modifiers_are_empty_here() {
#ifndef Q_OS_WIN
        // Compared only off Windows, where no native source of modifiers is read and the result
        // must stay empty.
        QCOMPARE(native_wheel_modifiers(), Qt::KeyboardModifiers(Qt::NoModifier));
#endif
    }

    void targets_and_anchor() {
        // A ruler above a timeline that starts 40 px right of the ruler.
        QWidget root;
        root.resize(400, 200);
        auto *ruler = new QWidget(&root);
        ruler->setGeometry(0, 0, 400, 30);
        auto *timeline = new QWidget(&root);
        timeline->setGeometry(40, 30, 360, 170);
        auto *inspector = new QWidget(&root);
        // Fills the 40 px to the left of the timeline, giving a visible place below the ruler that
        // belongs to no target.
        inspector->setGeometry(0, 30, 40, 170);
        root.show();
        const QList<QPointer<QWidget>> targets = {ruler, timeline};

        // Over the ruler: the x is measured in the timeline.
        WheelTarget over_ruler = timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 10)));
        QVERIFY(over_ruler.over);
        // Root x 100 minus the timeline's left edge at 40 gives 60. Measured in the ruler, which
        // starts at 0, it would have been 100.
        QCOMPARE(over_ruler.anchor_x, 60.0);
        WheelTarget over_timeline = timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 100)));
        QVERIFY(over_timeline.over);
        // The same root x gives the same anchor as over the ruler, so zooming keeps the same place
        // whichever of the two is under the pointer.
        QCOMPARE(over_timeline.anchor_x, 60.0);
        // Not over any target.
        QVERIFY(!timeline_wheel_target(targets, timeline, inspector->mapToGlobal(QPoint(5, 5))).over);
        // A hidden ruler is no target.
        ruler->hide();
        QVERIFY(!timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 10))).over);
        // Without a timeline nothing is routed.
        const WheelTarget none = timeline_wheel_target(targets, nullptr, root.mapToGlobal(QPoint(100, 100)));
        // The timeline is still in the target list and under the point, yet without the separate
        // timeline pointer there is nothing to measure the anchor in, so the result stays at its
        // defaults.
        QVERIFY(!none.over);
        QCOMPARE(none.anchor_x, 0.0);
        // A target that is gone is skipped.
        QList<QPointer<QWidget>> with_gone = {QPointer<QWidget>(), timeline};
        QVERIFY(timeline_wheel_target(with_gone, timeline, root.mapToGlobal(QPoint(100, 100))).over);
    }

    // Scrolled tracks: the timeline reaches far above its viewport, over the
    // preview, but only the part its parents leave on screen is a target.
    void targets_only_where_visible() {
        QWidget root;
        root.resize(400, 300);
        auto *preview = new QWidget(&root);
        preview->setGeometry(0, 0, 400, 150);
        auto *frame = new QWidget(&root);  // narrower than the viewport it holds
        frame->setGeometry(0, 150, 300, 150);
        auto *viewport = new QWidget(frame);
        viewport->setGeometry(0, 0, 400, 150);
        auto *timeline = new QWidget(viewport);
        // In the root the timeline runs from y = 150 - 400 = -250 down to 449, so it lies behind
        // the preview as well as in the viewport.
        timeline->setGeometry(0, -400, 400, 700);
        root.show();
        const QList<QPointer<QWidget>> targets = {timeline};

        // In the timeline's own coordinates: the viewport's top edge is at y = 400, the frame lets
        // 150 px of height through, and its width of 300 cuts the 400 px of the timeline.
        QCOMPARE(visible_part(*timeline), QRect(0, 400, 300, 150));
        const QPoint over_preview = root.mapToGlobal(QPoint(100, 100));
        // Confirms the setup: root (100, 100) is (100, 350) in the timeline and so inside its
        // rectangle. A plain rectangle test would wrongly report a hit in the next line.
        QVERIFY(timeline->rect().contains(timeline->mapFromGlobal(over_preview)));
        QVERIFY(!timeline_wheel_target(targets, timeline, over_preview).over);
        // Right of the frame the viewport goes on, clipped away.
        QVERIFY(!timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(350, 200))).over);
        const WheelTarget over_tracks = timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 200)));
        QVERIFY(over_tracks.over);
        // Root (100, 200) is (100, 450) in the timeline, within the visible 400 to 549. The frame,
        // viewport and timeline all start at x = 0, so the anchor equals the root's x.
        QCOMPARE(over_tracks.anchor_x, 100.0);
    }

    // The event's modifiers and the application's have separate columns, since either may make a
    // wheel a navigation wheel. The point is in root coordinates; the last row's x = 5 lies left
    // of the timeline, so Ctrl alone is not enough there.
    void router_hands_navigation_wheels_to_the_timeline_data() {
        QTest::addColumn<QPoint>("point");  // in the root
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("application");
        QTest::addColumn<bool>("routed");
        QTest::newRow("alt over the ruler") << QPoint(100, 10) << QPoint(0, 120) << int(Qt::AltModifier)
                                            << int(Qt::NoModifier) << true;
        QTest::newRow("ctrl over the timeline") << QPoint(100, 100) << QPoint(0, -120) << int(Qt::ControlModifier)
                                                << int(Qt::NoModifier) << true;
        QTest::newRow("horizontal without modifier") << QPoint(100, 100) << QPoint(120, 0) << int(Qt::NoModifier)
                                                     << int(Qt::NoModifier) << true;
        QTest::newRow("application shift") << QPoint(100, 100) << QPoint(0, 120) << int(Qt::NoModifier)
                                           << int(Qt::ShiftModifier) << true;
        QTest::newRow("plain vertical scrolls") << QPoint(100, 100) << QPoint(0, 120) << int(Qt::NoModifier)
                                                << int(Qt::NoModifier) << false;
        QTest::newRow("ctrl over the other panel") << QPoint(5, 100) << QPoint(0, 120) << int(Qt::ControlModifier)
                                                   << int(Qt::NoModifier) << false;
    }
    void router_hands_navigation_wheels_to_the_timeline() {
        QFETCH(QPoint, point);
        QFETCH(QPoint, angle);
        QFETCH(int, modifiers);
        QFETCH(int, application);
        QFETCH(bool, routed);
        QWidget root;
        root.resize(400, 200);
        auto *ruler = new QWidget(&root);
        ruler->setGeometry(0, 0, 400, 30);
        auto *timeline = new QWidget(&root);
        timeline->setGeometry(40, 30, 360, 170);
        root.show();
        auto fake = std::make_unique<FakeWheelHost>();
        // The router takes over the host, so a raw pointer is kept for setting it up and reading
        // its calls. It is valid only while the router lives.
        FakeWheelHost *host = fake.get();
        host->ruler = ruler;
        host->timeline_widget = timeline;
        host->application = Qt::KeyboardModifiers(application);
        TimelineWheelRouter router(std::move(fake));
        // Replaces the native source with an empty one, so keys held on the real keyboard cannot
        // change the outcome.
        router.native_modifier_source = [] { return Qt::KeyboardModifiers(); };

        QWheelEvent event = wheel_at(root.mapToGlobal(point), angle, Qt::KeyboardModifiers(modifiers));
        // A new event starts out accepted. Clearing the flag first makes an accepted event below
        // the router's own doing.
        event.ignore();
        QCOMPARE(router.route_application_wheel(event), routed);
        QCOMPARE(event.isAccepted(), routed);
        // A wheel that is not routed must not even be offered to the timeline.
        QCOMPARE(host->calls.size(), routed ? 1 : 0);
        // Without a routed wheel the list is empty, and front() would have nothing to return.
        if (!routed) return;
        const FakeWheelHost::Call call = host->calls.front();
        QCOMPARE(call.angle_y, double(angle.y()));
        QCOMPARE(call.angle_x, double(angle.x()));
        // The timeline receives both sources joined. In the application shift row the event
        // carries none and the host Shift, so Shift is expected.
        QCOMPARE(call.modifiers, Qt::KeyboardModifiers(modifiers | application));
        // The timeline starts at x = 40, so the first row's point (100, 10) over the ruler gives
        // an anchor of 60.
        QCOMPARE(call.anchor_x, double(point.x() - 40));
    }

    void router_leaves_what_the_timeline_refuses() {
        QWidget root;
        root.resize(400, 200);
        auto *ruler = new QWidget(&root);
        ruler->setGeometry(0, 0, 400, 30);
        auto *timeline = new QWidget(&root);
        timeline->setGeometry(40, 30, 360, 170);
        root.show();
        auto fake = std::make_unique<FakeWheelHost>();
        FakeWheelHost *host = fake.get();
        host->ruler = ruler;
        host->timeline_widget = timeline;
        host->takes = false;
        TimelineWheelRouter router(std::move(fake));
        // The native modifiers join the event's.
        router.native_modifier_source = [] { return Qt::KeyboardModifiers(Qt::AltModifier); };
        // A plain vertical wheel over the timeline would not be a candidate; Alt from the native
        // source makes it one.
        QWheelEvent event = wheel_at(root.mapToGlobal(QPoint(100, 100)), QPoint(0, 120), Qt::NoModifier);
        event.ignore();
        QVERIFY(!router.route_application_wheel(event));
        QVERIFY(!event.isAccepted());
        // The timeline was asked once and said no, so the event stays ignored and can go on to the
        // widgets.
        QCOMPARE(host->calls.size(), 1);
        QCOMPARE(host->calls.front().modifiers, Qt::KeyboardModifiers(Qt::AltModifier));
        // Without a timeline nothing is asked.
        host->timeline_widget = nullptr;
        // The same event can be used again because the refusal left it ignored. The count staying
        // at 1 shows that the host was not called a second time.
        QVERIFY(!router.route_application_wheel(event));
        QCOMPARE(host->calls.size(), 1);
#ifndef Q_OS_WIN
        // The native route exists only on Windows.
        host->timeline_widget = timeline;
        // The timeline is put back first, so its absence cannot be the reason for the false.
        QVERIFY(!router.route_native_wheel(120, true));
        QVERIFY(!router.native_filter());
        router.install_native_filter();
        // Off Windows installing does nothing, so there is no filter before or after the call.
        QVERIFY(!router.native_filter());
#endif
    }
};

// Supplies the QApplication and runs the slots; a slot ending in _data feeds its rows to the slot
// of the same name without that ending.
QTEST_MAIN(TestWheelRouting)
#include "tst_wheel_routing.moc"
