// The wheel routing rules: which wheels are navigation candidates and which
// widget a global point falls on, with the anchor in timeline coordinates.
#include "shell/wheel_routing.h"

#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

using namespace velmora::shell;

class TestWheelRouting : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        QVERIFY(wheel_has_horizontal_delta(event({0, 0}, {-120, 0})));
        QVERIFY(wheel_has_horizontal_delta(event({3, 0}, {0, 0})));
    }

    void native_modifiers_are_empty_here() {
#ifndef Q_OS_WIN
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
        inspector->setGeometry(0, 30, 40, 170);
        root.show();
        const QList<QPointer<QWidget>> targets = {ruler, timeline};

        // Over the ruler: the x is measured in the timeline.
        WheelTarget over_ruler = timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 10)));
        QVERIFY(over_ruler.over);
        QCOMPARE(over_ruler.anchor_x, 60.0);
        WheelTarget over_timeline = timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 100)));
        QVERIFY(over_timeline.over);
        QCOMPARE(over_timeline.anchor_x, 60.0);
        // Not over any target.
        QVERIFY(!timeline_wheel_target(targets, timeline, inspector->mapToGlobal(QPoint(5, 5))).over);
        // A hidden ruler is no target.
        ruler->hide();
        QVERIFY(!timeline_wheel_target(targets, timeline, root.mapToGlobal(QPoint(100, 10))).over);
        // Without a timeline nothing is routed.
        const WheelTarget none = timeline_wheel_target(targets, nullptr, root.mapToGlobal(QPoint(100, 100)));
        QVERIFY(!none.over);
        QCOMPARE(none.anchor_x, 0.0);
        // A target that is gone is skipped.
        QList<QPointer<QWidget>> with_gone = {QPointer<QWidget>(), timeline};
        QVERIFY(timeline_wheel_target(with_gone, timeline, root.mapToGlobal(QPoint(100, 100))).over);
    }
};

QTEST_MAIN(TestWheelRouting)
#include "tst_wheel_routing.moc"
