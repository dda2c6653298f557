// Canvas snapping: the alignment targets, the move passes, the resize
// proposals (top-left and pivot), and the bridge's queries and group
// transform built on them, with snapping switched on and off.

#include "canvas/canvas_fixtures.h"
#include "canvas/canvas_snapping.h"
#include "canvas/quick_canvas_bridge.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

using namespace velmora::canvas;
using velmora::canvas::testing::FakeCanvasHost;

namespace {

bool near(double a, double b) { return std::fabs(a - b) < 1e-9; }

}  // namespace

class TestCanvasSnapping : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void targets_come_from_the_canvas_and_visible_layers() {
        const QList<SnapLayer> layers{{QStringLiteral("a"), true, 1.0, QRectF(10, 20, 100, 50)},
                                      {QStringLiteral("hidden"), false, 1.0, QRectF(0, 0, 5, 5)},
                                      {QStringLiteral("faded"), true, 0.005, QRectF(0, 0, 5, 5)},
                                      {QStringLiteral("self"), true, 1.0, QRectF(0, 0, 5, 5)}};
        const AlignmentTargets targets = alignment_targets(640, 360, layers, {QStringLiteral("self")});
        QCOMPARE(targets.x, (QList<double>{0, 320, 640, 10, 60, 110}));
        QCOMPARE(targets.y, (QList<double>{0, 180, 360, 20, 45, 70}));
        QCOMPARE(targets.widths, QList<double>{100});
        QCOMPARE(targets.heights, QList<double>{50});
    }

    void move_axis_picks_the_nearest_earliest_pair() {
        // Left 3 from 0 and right 3 from 100: the earlier candidate wins the tie.
        AxisSnap snap = snap_axis({3, 50, 103}, {0, 100}, 5);
        QCOMPARE(snap.correction, -3.0);
        QCOMPARE(snap.guide, 0.0);
        snap = snap_axis({3}, {0, 100}, 2.9);
        QCOMPARE(snap.guide, -1.0);
        QCOMPARE(snap.correction, 0.0);
        // A threshold of 0 snaps only exact coincidences.
        QCOMPARE(snap_axis({100}, {100}, 0).guide, 100.0);
        QCOMPARE(snap_axis({100.1}, {100}, 0).guide, -1.0);
    }

    void edge_proposals_keep_sizes_of_at_least_20() {
        AlignmentTargets targets;
        targets.x = {115};   // 15 beyond the fixed edge: only the centre can catch it
        const auto centre_only = edge_size_proposals(targets, 100, 0, 50, 50, true, true);
        QCOMPARE(centre_only.size(), size_t(1));
        QCOMPARE(centre_only[0].size, 30.0);
        targets.x = {108};   // neither: the centre would need a width of 16
        QVERIFY(edge_size_proposals(targets, 100, 0, 50, 50, true, true).empty());
        targets.x = {112};   // the centre on it: width 24
        const auto proposals = edge_size_proposals(targets, 100, 0, 20, 50, true, true);
        QCOMPARE(proposals.size(), size_t(1));
        QCOMPARE(proposals[0].size, 24.0);
        QCOMPARE(proposals[0].distance, 2.0);
    }

    void pivot_proposals_skip_the_pivot_side_data() {
        QTest::addColumn<double>("pivot");
        QTest::addColumn<int>("count");
        QTest::newRow("pivot 0 has no left edge") << 0.0 << 2;
        QTest::newRow("pivot 0.5 has no centre") << 0.5 << 2;
        QTest::newRow("pivot 1 has no right edge") << 1.0 << 2;
        QTest::newRow("pivot 0.25 has all three") << 0.25 << 3;
    }
    void pivot_proposals_skip_the_pivot_side() {
        QFETCH(double, pivot);
        QFETCH(int, count);
        AlignmentTargets targets;
        // A target far from the anchor on both sides gives positive sizes
        // for every coefficient whose sign matches; use one target on each
        // side so each coefficient yields exactly one proposal.
        targets.x = {1000, -1000};
        int made = 0;
        for (const SizeProposal &p : pivot_size_proposals(targets, 0, 0, 100, 100, pivot, 0.5, true, false)) {
            if (p.x_axis) ++made;
        }
        QCOMPARE(made, count);
    }

    void bridge_move_snaps_to_canvas_and_peers() {
        FakeCanvasHost host;
        host.add(QStringLiteral("a"), 100, 100)->set_geometry_values(0, 0, 100, 100);
        TransformLayerItem *peer = host.add(QStringLiteral("peer"), 100, 100);
        peer->set_geometry_values(300, 200, 100, 100);
        QuickCanvasBridge bridge(&host.model, &host);
        bridge.set_canvas(640, 360, QStringLiteral("#000000"));
        // Visible left 297 is 3 from the peer's left 300; top 4 from 0.
        QVariantMap result = bridge.snapMove(QStringLiteral("a"), 297, 4, 0, 0, 100, 100, 5, QString());
        QCOMPARE(result.value(QStringLiteral("x")).toDouble(), 300.0);
        QCOMPARE(result.value(QStringLiteral("guideX")).toDouble(), 300.0);
        QCOMPARE(result.value(QStringLiteral("y")).toDouble(), 0.0);
        QCOMPARE(result.value(QStringLiteral("guideY")).toDouble(), 0.0);
        // Locked to the y axis: x stays.
        result = bridge.snapMove(QStringLiteral("a"), 297, 4, 0, 0, 100, 100, 5, QStringLiteral("y"));
        QCOMPARE(result.value(QStringLiteral("x")).toDouble(), 297.0);
        QCOMPARE(result.value(QStringLiteral("guideX")).toDouble(), -1.0);
        // A negative threshold acts as 0.
        result = bridge.snapMove(QStringLiteral("a"), 297, 4, 0, 0, 100, 100, -5, QString());
        QCOMPARE(result.value(QStringLiteral("x")).toDouble(), 297.0);
        // Snapping switched off on the canvas.
        host.snapping = false;
        result = bridge.snapResize(QStringLiteral("a"), 0, 0, 5, 300, 1, 50, false, QString());
        QCOMPARE(result.value(QStringLiteral("width")).toDouble(), 20.0);
        QCOMPARE(result.value(QStringLiteral("height")).toDouble(), 300.0);
        QCOMPARE(result.value(QStringLiteral("guideY")).toDouble(), -1.0);
    }

    void bridge_resize_keeps_the_aspect_on_one_axis_snap() {
        FakeCanvasHost host;
        host.add(QStringLiteral("a"), 100, 50);
        QuickCanvasBridge bridge(&host.model, &host);
        bridge.set_canvas(640, 360, QStringLiteral("#000000"));
        // From the top-left (100, 100), width 216 puts the right edge 4 short
        // of the canvas centre line x = 320.
        const QVariantMap plain = bridge.snapResize(QStringLiteral("a"), 100, 100, 216, 108, 2, 5, false, QStringLiteral("x"));
        QCOMPARE(plain.value(QStringLiteral("width")).toDouble(), 220.0);
        QCOMPARE(plain.value(QStringLiteral("height")).toDouble(), 108.0);
        QCOMPARE(plain.value(QStringLiteral("guideX")).toDouble(), 320.0);
        const QVariantMap kept = bridge.snapResize(QStringLiteral("a"), 100, 100, 216, 108, 2, 5, true, QStringLiteral("x"));
        QVERIFY(near(kept.value(QStringLiteral("width")).toDouble(), 220.0));
        QVERIFY(near(kept.value(QStringLiteral("height")).toDouble(), 110.0));
        QCOMPARE(kept.value(QStringLiteral("guideY")).toDouble(), -1.0);
        // About a centre pivot at (320, 180): a width of 636 puts both edges
        // 2 from the canvas edges.
        const QVariantMap pivot = bridge.snapAnchoredResize(QStringLiteral("a"), 320, 180, 636, 100, 1, 3, false,
                                                            QStringLiteral("x"), 0.5, 0.5);
        QCOMPARE(pivot.value(QStringLiteral("width")).toDouble(), 640.0);
    }

    void group_drag_moves_scales_and_snaps() {
        FakeCanvasHost host;
        host.add(QStringLiteral("a"))->set_geometry_values(0, 0, 100, 100);
        host.add(QStringLiteral("b"))->set_geometry_values(200, 100, 100, 100);
        host.add(QStringLiteral("outside"))->set_geometry_values(500, 300, 40, 40);
        QuickCanvasBridge bridge(&host.model, &host);
        bridge.set_canvas(640, 360, QStringLiteral("#000000"));
        bridge.set_group_selection({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
        QVERIFY(bridge.groupSelectionActive());
        bridge.beginGroupTransform();
        // A resize wider than tall scales by the smaller factor.
        QVariantMap result = bridge.previewGroupGeometry(0, 0, 600, 300, true, false, 0, QString());
        QCOMPARE(result.value(QStringLiteral("width")).toDouble(), 450.0);
        QCOMPARE(result.value(QStringLiteral("height")).toDouble(), 300.0);
        QCOMPARE(host.layer_item(QStringLiteral("b"))->geometry_values(), QRectF(300, 150, 150, 150));
        // A move snaps the group box against the canvas and outside layers,
        // never against its members: the right edge 3 short of 500.
        bridge.beginGroupTransform();
        result = bridge.previewGroupGeometry(47, 10, 450, 300, false, true, 5, QString());
        QCOMPARE(result.value(QStringLiteral("x")).toDouble(), 50.0);
        QCOMPARE(result.value(QStringLiteral("guideX")).toDouble(), 500.0);
        QCOMPARE(bridge.guideX(), 500.0);
        QSignalSpy committed(&bridge, &QuickCanvasBridge::group_geometry_changed);
        bridge.commitGroupGeometry();
        QCOMPARE(bridge.guideX(), -1.0);
        const QVariantMap rects = committed.at(0).at(0).toMap();
        QCOMPARE(rects.value(QStringLiteral("a")).toRectF(), QRectF(50, 10, 150, 150));
        // One eligible member: inactive, bounds on that layer.
        host.layer_item(QStringLiteral("b"))->set_locked(true);
        bridge.set_group_selection({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
        QVERIFY(!bridge.groupSelectionActive());
        QCOMPARE(QRectF(bridge.groupX(), bridge.groupY(), bridge.groupWidth(), bridge.groupHeight()), QRectF(50, 10, 150, 150));
        result = bridge.previewGroupGeometry(1, 2, 3, 4, false, false, 0, QString());
        QCOMPARE(result.value(QStringLiteral("width")).toDouble(), 3.0);
    }
};

QTEST_MAIN(TestCanvasSnapping)
#include "tst_canvas_snapping.moc"
