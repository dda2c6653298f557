// The canvas bridge: zoom steps and pan limits, the interactivity guard of
// the scene's calls, geometry, rotation and anchor commits, perspective
// previews and commits, guides, freeze and the group box.

#include "canvas/quick_canvas_bridge.h"
#include "canvas/canvas_fixtures.h"
#include "canvas/transform_layer_item.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWindow>

#include <memory>
#include <thread>

using namespace velmora::canvas;
using velmora::canvas::testing::FakeCanvasHost;

// Drives the canvas bridge through its public calls and checks what comes back through its signals
// and properties, the model's rows and the layer items. Tests that need only view state pair a
// bare layer model with the bridge; those that touch layers take a fake host, let it add the
// items, and give the bridge both the host's model and the host. Every slot builds its own
// objects, so no state passes between tests. Within a slot the order matters, since later signal
// counts and frame serials build on the earlier calls.
class TestQuickCanvasBridge : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The expected values form the ladder 0.5, 1, 2, 4. A value halfway between two steps goes to
    // the lower one: 0.75 is 0.25 away from both 0.5 and 1.0 and must give 0.5.
    void zoom_steps_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("step");
        QTest::newRow("0.75 ties down") << 0.75 << 0.5;
        QTest::newRow("1.5 ties down") << 1.5 << 1.0;
        QTest::newRow("3 ties down") << 3.0 << 2.0;
        QTest::newRow("10 clamps") << 10.0 << 4.0;
        QTest::newRow("0.1 clamps") << 0.1 << 0.5;
        QTest::newRow("near 2") << 2.2 << 2.0;
    }
    void zoom_steps() {
        QFETCH(double, value);
        QFETCH(double, step);
        QuickLayerModel model;
        QuickCanvasBridge bridge(&model);
        bridge.setViewZoom(value);
        QCOMPARE(bridge.viewZoom(), step);
    }

    void zoom_signals_and_wheel_steps() {
        QuickLayerModel model;
        QuickCanvasBridge bridge(&model);
        QSignalSpy view(&bridge, &QuickCanvasBridge::viewChanged);
        QSignalSpy factor(&bridge, &QuickCanvasBridge::zoomFactorChanged);
        // Setting the zoom it already has still emits viewChanged, while zoomFactorChanged is kept
        // for a real change of step.
        bridge.setViewZoom(1.0);                 // re-applying the current zoom
        QCOMPARE(view.count(), 1);
        QCOMPARE(factor.count(), 0);
        // A delta of zero counts as a step down, so the zoom goes from 1.0 to 0.5.
        bridge.adjustViewZoom(0);                // zero steps out
        QCOMPARE(bridge.viewZoom(), 0.5);
        QCOMPARE(factor.count(), 1);
        QCOMPARE(factor.last().at(0).toDouble(), 0.5);
        bridge.adjustViewZoom(-120);             // stays at the smallest step
        QCOMPARE(bridge.viewZoom(), 0.5);
        // Three steps climb from 0.5 through 1 and 2 to 4; the fourth has to stay at the top.
        for (int i = 0; i < 4; ++i) bridge.adjustViewZoom(120);
        QCOMPARE(bridge.viewZoom(), 4.0);
        // The count is taken here so that the next check sees only the step tried at the upper
        // limit, which leaves the zoom alone but still emits viewChanged once.
        const int views = int(view.count());
        bridge.adjustViewZoom(120);
        QCOMPARE(bridge.viewZoom(), 4.0);
        QCOMPARE(view.count(), views + 1);
    }

    void pan_is_limited_by_the_container() {
        QuickLayerModel model;
        QuickCanvasBridge bridge(&model);
        bridge.set_canvas(1280, 720, QStringLiteral("#000000"));
        QWindow window;
        // The viewport is 12 pixels smaller than the window each way, and 640 / 1280 and 360 / 720
        // both give 0.5.
        window.resize(652, 372);                 // viewport 640 x 360: base scale 0.5
        bridge.set_container(&window);
        bridge.panViewBy(50, 50);                // ignored at zoom 1
        QCOMPARE(bridge.viewPanX(), 0.0);
        // The limit is half of what sticks out: (1280 - 640) / 2 = 320 and (720 - 360) / 2 = 180.
        bridge.setViewZoom(2.0);                 // 1280 x 720 shown in 640 x 360: limits 320, 180
        // Opposite signs test the positive limit on one axis and the negative limit on the other.
        bridge.panViewBy(1000, -1000);
        QCOMPARE(bridge.viewPanX(), 320.0);
        QCOMPARE(bridge.viewPanY(), -180.0);
        QSignalSpy view(&bridge, &QuickCanvasBridge::viewChanged);
        // X already sits at its limit and could not move further, so it is Y, free to move back
        // from -180, that shows the small move being dropped.
        bridge.panViewBy(0.005, 0.005);          // too small a move
        QCOMPARE(view.count(), 0);
        bridge.setViewZoom(1.0);                 // back to the fit: recentred
        QCOMPARE(bridge.viewPanX(), 0.0);
        QCOMPARE(bridge.viewPanY(), 0.0);
        // The pan was just recentred, so it needs a zoom above 1 and a fresh move before the reset
        // has anything to clear.
        bridge.setViewZoom(4.0);
        bridge.panViewBy(10, 10);
        bridge.resetViewPan();
        QCOMPARE(bridge.viewPanX(), 0.0);
        // A canvas narrower than the viewport at this zoom keeps its axis at 0.
        window.resize(4000, 372);
        // The height still holds the base scale at 0.5, so zoom 2 shows 1280 x 720 in a viewport
        // of 3988 x 360. Nothing sticks out sideways, while Y keeps its limit of 180 and accepts
        // the full 100.
        bridge.setViewZoom(2.0);
        bridge.panViewBy(100, 100);
        QCOMPARE(bridge.viewPanX(), 0.0);
        QCOMPARE(bridge.viewPanY(), 100.0);
    }

    void guarded_calls_need_an_interactive_row_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("hidden") << "hidden";
        QTest::newRow("locked") << "locked";
        QTest::newRow("faded out") << "faded";
        QTest::newRow("no row") << "missing";
    }
    // Runs once for each state and makes the same six calls, none of which may emit a signal or
    // write to the row.
    void guarded_calls_need_an_interactive_row() {
        QFETCH(QString, state);
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        if (state == QStringLiteral("hidden")) item->setVisible(false);
        if (state == QStringLiteral("locked")) item->set_locked(true);
        // The opacity is small but not zero, so the guard has to treat a nearly transparent layer
        // as not interactive, not just one at exactly 0.
        if (state == QStringLiteral("faded")) item->setOpacity(0.005);
        // The item "a" exists in this case too; only the id passed to the calls has no row.
        const QString id = state == QStringLiteral("missing") ? QStringLiteral("ghost") : QStringLiteral("a");
        QuickCanvasBridge bridge(&host.model, &host);
        QSignalSpy selected(&bridge, &QuickCanvasBridge::layer_selected);
        QSignalSpy geometry(&bridge, &QuickCanvasBridge::geometry_changed);
        QSignalSpy crop(&bridge, &QuickCanvasBridge::crop_changed);
        QSignalSpy menu(&bridge, &QuickCanvasBridge::context_menu_requested);
        QSignalSpy double_click(&bridge, &QuickCanvasBridge::layer_double_clicked);
        // Rotation is watched on the item because that is where a committed rotation is reported.
        QSignalSpy rotation(item, &TransformLayerItem::rotation_changed);
        bridge.selectLayer(id, 0);
        bridge.commitGeometry(id, 5, 5, 100, 100);
        bridge.requestCrop(id, 1, 2, 3, 4);
        bridge.requestContextMenu(id, 3, 4);
        bridge.requestDoubleClick(id);
        bridge.commitRotation(id, 45);
        // Counts can't be negative, so a sum of zero means that each spy stayed empty.
        QCOMPARE(selected.count() + geometry.count() + crop.count() + menu.count() + double_click.count() +
                     rotation.count(), 0);
        // The refused commit asked for x = 5, so a row still at 0 shows that the model was not
        // written either.
        QCOMPARE(host.model.value(QStringLiteral("a"), QStringLiteral("layerX")).toDouble(), 0.0);
    }

    void commits_write_the_row_and_report() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        QuickCanvasBridge bridge(&host.model, &host);
        QSignalSpy geometry(&bridge, &QuickCanvasBridge::geometry_changed);
        // The width of 5 is below the minimum and becomes 20, while 60 passes unchanged. The
        // signal and the model row must both carry the corrected width.
        bridge.commitGeometry(QStringLiteral("a"), 12, 34, 5, 60);
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.at(0).at(1).toRectF(), QRectF(12, 34, 20, 60));
        QCOMPARE(host.model.value(QStringLiteral("a"), QStringLiteral("layerWidth")).toDouble(), 20.0);

        QSignalSpy item_rotation(item, &TransformLayerItem::rotation_changed);
        bridge.commitRotation(QStringLiteral("a"), 30);
        QCOMPARE(item_rotation.count(), 1);
        QCOMPARE(item->rotation_value(), 30.0);
        QCOMPARE(host.model.value(QStringLiteral("a"), QStringLiteral("layerRotation")).toDouble(), 30.0);

        QSignalSpy item_anchor(item, &TransformLayerItem::anchor_changed);
        // Anchors are held within 0 to 1, so 1.5 becomes 1.0 and -0.5 becomes 0.0, both in the
        // signal and in the item.
        bridge.commitAnchor(QStringLiteral("a"), 1.5, -0.5);
        QCOMPARE(item_anchor.count(), 1);
        QCOMPARE(item_anchor.at(0).at(1).toDouble(), 1.0);
        QCOMPARE(item_anchor.at(0).at(2).toDouble(), 0.0);
        QCOMPARE(item->anchor_values(), std::make_pair(1.0, 0.0));

        QSignalSpy crop(&bridge, &QuickCanvasBridge::crop_changed);
        bridge.requestCrop(QStringLiteral("a"), 1, 2, 3, 4);
        QCOMPARE(crop.at(0).at(1).value<QList<int>>(), (QList<int>{1, 2, 3, 4}));
        QSignalSpy menu(&bridge, &QuickCanvasBridge::context_menu_requested);
        bridge.requestContextMenu(QStringLiteral("a"), 10.5, 11.5);   // halves to even, unmapped without a container
        QCOMPARE(menu.at(0).at(1).toPoint(), QPoint(10, 12));
        QSignalSpy finished(&bridge, &QuickCanvasBridge::crop_finish_requested);
        bridge.finishCrop(false);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
    }

    void perspective_previews_and_commits() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        QuickCanvasBridge bridge(&host.model, &host);
        QSignalSpy committed(&bridge, &QuickCanvasBridge::perspective_changed);
        // Read as x, y pairs, the eight numbers are the corners (0.1, 0), (1, 0), (0, 1) and (1,
        // 1).
        bridge.previewPerspective(QStringLiteral("a"), 0.1, 0, 1, 0, 0, 1, 1, 1);
        bridge.commitPerspective(QStringLiteral("a"), 0.1, 0, 1, 0, 0, 1, 1, 1);
        QVERIFY(!item->perspective_enabled());   // editing not available
        QCOMPARE(committed.count(), 0);
        bridge.set_perspective_editing_available(true);
        // The last coordinate, 1.5, lies outside the unit range and must be stored as 1.0.
        bridge.previewPerspective(QStringLiteral("a"), 0.1, 0, 1, 0, 0, 1, 1, 1.5);
        QVERIFY(item->perspective_enabled());
        QCOMPARE(item->perspective_values().last(), 1.0);
        // A concave list leaves the item as it is but is still reported.
        bridge.previewPerspective(QStringLiteral("a"), 0, 0, 1, 0, 0, 1, 0.4, 0.4);
        // Index 6 is the x of the last corner. It would read 0.4 had the concave list been
        // applied; 1.0 is left from the preview before.
        QCOMPARE(item->perspective_values().at(6), 1.0);
        bridge.commitPerspective(QStringLiteral("a"), 0, 0, 1, 0, 0, 1, 0.4, 0.4);
        // A single report after a preview and a commit also shows that previews do not emit
        // perspective_changed.
        QCOMPARE(committed.count(), 1);
        QCOMPARE(committed.at(0).at(1).value<QList<double>>(), (QList<double>{0, 0, 1, 0, 0, 1, 0.4, 0.4}));
        // A list holding a NaN is not reported at all, unlike the concave one, so the count stays
        // at 1.
        bridge.commitPerspective(QStringLiteral("a"), 0, 0, 1, 0, 0, 1, qQNaN(), 1);
        QCOMPARE(committed.count(), 1);
    }

    void guides_freeze_and_canvas() {
        QuickLayerModel model;
        QuickCanvasBridge bridge(&model);
        QSignalSpy guides(&bridge, &QuickCanvasBridge::guidesChanged);
        bridge.setGuides(-1, 5);
        QCOMPARE(bridge.guideX(), -1.0);
        QCOMPARE(bridge.guideY(), 5.0);
        // Any negative guide is treated as -1, so -3 changes nothing and no second signal follows.
        bridge.setGuides(-3, 5);
        QCOMPARE(guides.count(), 1);
        QSignalSpy freeze(&bridge, &QuickCanvasBridge::freezeChanged);
        // Without a source there is nothing to show, so the request to be visible is refused
        // silently.
        bridge.set_freeze_source(QString(), true);
        QVERIFY(!bridge.freezeVisible());
        QCOMPARE(freeze.count(), 0);
        bridge.set_freeze_source(QStringLiteral("file:///f.png"), true);
        QVERIFY(bridge.freezeVisible());
        QSignalSpy canvas(&bridge, &QuickCanvasBridge::canvasChanged);
        // The width is raised to the minimum of 16, and 1920.5 gives 1920, where rounding halves
        // up would give 1921.
        bridge.set_canvas(3.4, 1920.5, QStringLiteral("#112233"));
        QCOMPARE(bridge.canvasWidth(), 16);
        QCOMPARE(bridge.canvasHeight(), 1920);
        // The same values again must not emit canvasChanged a second time.
        bridge.set_canvas(3.4, 1920.5, QStringLiteral("#112233"));
        QCOMPARE(canvas.count(), 1);
    }

    void video_frames_reach_the_item() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("v"));
        // The still has to be set and shown first, so that the row's useStill is true before any
        // frame arrives.
        item->set_high_res_still_path(QStringLiteral("/s.png"));
        item->show_high_res_still(true);
        QuickCanvasBridge bridge(&host.model, &host);
        bridge.videoFrameArrived(QStringLiteral("v"));
        // An id without an item is ignored and must not raise the serial of "v".
        bridge.videoFrameArrived(QStringLiteral("nobody"));
        QCOMPARE(item->video_frame_serial(), 1);
        QVERIFY(host.model.value(QStringLiteral("v"), QStringLiteral("useStill")).toBool());
        // Outside playback a frame raises the serial but leaves the still up; once playback is on,
        // the next frame replaces it.
        bridge.set_playback(true);
        bridge.videoFrameArrived(QStringLiteral("v"));
        QVERIFY(!host.model.value(QStringLiteral("v"), QStringLiteral("useStill")).toBool());
    }

    // The delegates' sinks are watched from here: each frame, delivered on
    // the decoder's thread, reaches the item of the layer the sink shows
    // now, and a sink gone is forgotten.
    void watched_sinks_reach_their_layer() {
        FakeCanvasHost host;
        TransformLayerItem *first = host.add(QStringLiteral("a"));
        TransformLayerItem *second = host.add(QStringLiteral("b"));
        QuickCanvasBridge bridge(&host.model, &host);
        auto sink = std::make_unique<QVideoSink>();
        bridge.watchVideoSink(QStringLiteral("a"), sink.get());
        // A second connection for the same sink would count one frame twice and take the serial to
        // 2.
        bridge.watchVideoSink(QStringLiteral("a"), sink.get());  // once only
        bridge.watchVideoSink(QStringLiteral("a"), &bridge);     // not a sink: ignored
        const QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_RGBA8888));
        std::thread decoder([&] { sink->setVideoFrame(frame); });
        // The lambda holds the sink and the frame by reference, so the thread must end before
        // either is touched again. The retrying compare then runs the event loop until the frame
        // has reached the item.
        decoder.join();
        QTRY_COMPARE(first->video_frame_serial(), 1);
        // Watching the same sink under another id moves it: the next frame raises only the serial
        // of "b", and "a" stays at 1.
        bridge.watchVideoSink(QStringLiteral("b"), sink.get());
        sink->setVideoFrame(QVideoFrame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_RGBA8888)));
        QTRY_COMPARE(second->video_frame_serial(), 1);
        QCOMPARE(first->video_frame_serial(), 1);
        // A new sink may be allocated at the address of the destroyed one, so a remembered pointer
        // could be mistaken for it.
        sink.reset();
        auto other = std::make_unique<QVideoSink>();
        bridge.watchVideoSink(QStringLiteral("a"), other.get());
        other->setVideoFrame(QVideoFrame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_RGBA8888)));
        QTRY_COMPARE(first->video_frame_serial(), 2);
        // A canvas shutting down lets go of the sinks, and frames already on
        // their way find no canvas.
        other->setVideoFrame(QVideoFrame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_RGBA8888)));
        bridge.forget_video_sinks();
        bridge.set_owner(nullptr);
        other->setVideoFrame(QVideoFrame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_RGBA8888)));
        // Runs the event loop for a moment, so that a frame wrongly let through would show up
        // before the compare. The serial of 3 includes the frame sent before the sinks were
        // forgotten, but not the one sent after.
        QTest::qWait(20);
        QCOMPARE(first->video_frame_serial(), 3);
    }

    void group_box_moves_its_members() {
        FakeCanvasHost host;
        TransformLayerItem *a = host.add(QStringLiteral("a"));
        TransformLayerItem *b = host.add(QStringLiteral("b"));
        TransformLayerItem *locked = host.add(QStringLiteral("c"));
        a->set_geometry_values(0, 0, 100, 100);
        b->set_geometry_values(200, 100, 100, 100);
        locked->set_locked(true);
        QuickCanvasBridge bridge(&host.model, &host);
        // Without the locked "c" only one member remains, which is not enough for a group.
        bridge.set_group_selection({QStringLiteral("a"), QStringLiteral("c")}, QStringLiteral("a"));
        QVERIFY(!bridge.groupSelectionActive());   // the locked layer is not a member
        bridge.set_group_selection({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, QStringLiteral("a"));
        QVERIFY(bridge.groupSelectionActive());
        // The box is the union of the two members: "b" ends at 200 + 100 = 300 across and 100 +
        // 100 = 200 down.
        QCOMPARE(QRectF(bridge.groupX(), bridge.groupY(), bridge.groupWidth(), bridge.groupHeight()), QRectF(0, 0, 300, 200));
        bridge.beginGroupTransform();
        // The size stays 300 x 200, so this is a pure move by (10, 20). The commit takes no
        // arguments and reports the rectangles this preview led to.
        bridge.previewGroupGeometry(10, 20, 300, 200, false, false, 8, QString());
        QSignalSpy committed(&bridge, &QuickCanvasBridge::group_geometry_changed);
        bridge.commitGroupGeometry();
        const QVariantMap rects = committed.at(0).at(0).toMap();
        // The map's keys come out sorted, so the list can be compared directly, and the locked "c"
        // must not be in it.
        QCOMPARE(rects.keys(), (QStringList{"a", "b"}));
        // "b" keeps its size and its place within the box: 200 + 10 = 210 and 100 + 20 = 120.
        QCOMPARE(rects.value(QStringLiteral("b")).toRectF(), QRectF(210, 120, 100, 100));
    }
};

// Supplies main() with the application object and event loop the window and the waits rely on. The
// moc output is included below because the Q_OBJECT class is defined in a source file, not a
// header.
QTEST_MAIN(TestQuickCanvasBridge)
#include "tst_quick_canvas_bridge.moc"
