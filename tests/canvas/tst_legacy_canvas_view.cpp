// The graphics-view canvas off screen on its software viewport: smooth
// scaling off exactly while playing, background presses, snap guides, the
// canvas size, the presentation count, and crop mode with its overlay
// driven by mouse and keys: edges stop two source pixels apart, corners
// take two sides, Escape restores the starting crop, Enter and a double
// click keep the new one, removing, destroying or replacing the cropped
// layer cancels, and the overlay follows its layer by itself.

#include "canvas/legacy_canvas_view.h"
#include "canvas/legacy_transform_layer_item.h"
#include "legacy_canvas_fixtures.h"

#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

using namespace velmora::canvas;
using velmora::ClipKind;

namespace {

// A canvas shown at view scale 1 with 200 × 100 layers whose source is
// 400 × 200 (two source pixels per canvas unit).
struct LegacyCanvasStage {
    // Declared before items, so C++ destroys it after them. The destructor body runs before either
    // member goes and takes the layers out while both still exist.
    LegacyCanvasView view;
    // The stage owns the layer items; the view and the tests hold plain pointers. Because each
    // item lives behind its own unique_ptr, those pointers stay good when the vector grows.
    std::vector<std::unique_ptr<LegacyTransformLayerItem>> items;

    LegacyCanvasStage() {
        view.set_canvas(640, 360, QColor(Qt::black));
        view.resize(720, 440);
        view.show();
        // A QVERIFY here would only leave the constructor and the test would go on regardless, so
        // a window that never appears is reported as a warning.
        if (!QTest::qWaitForWindowExposed(&view)) qWarning("canvas view not exposed");
        // Has to come last, since set_canvas fits the canvas into the view. At the identity
        // transform one canvas unit is one pixel, and the coordinates in these tests count on
        // that.
        view.setTransform(QTransform());
    }
    ~LegacyCanvasStage() {
        for (auto &item : items) view.remove_layer_item(item.get());
    }
    // The box is 200 × 100 for a 400 × 200 source, so a crop of 100 source pixels hides 50 canvas
    // units. The id is not checked for duplicates: one test adds "a" twice on purpose to replace
    // the layer being cropped.
    LegacyTransformLayerItem *add(const QString &id, const QPointF &at = QPointF(100, 100)) {
        items.push_back(std::make_unique<LegacyTransformLayerItem>(id, 200, 100, ClipKind::Color));
        LegacyTransformLayerItem *item = items.back().get();
        item->set_geometry_values(at.x(), at.y(), 200, 100);
        item->set_source_size(400, 200);
        view.add_layer_item(item);
        return item;
    }
    QPoint at(const QPointF &scene_point) const { return view.mapFromScene(scene_point); }
    // Sends one press, one move and one release, so the whole distance arrives in a single step.
    // The end pixel is worked out once, and the move and the release therefore hit the same spot.
    // Events go to the viewport because that is the widget on which a graphics view receives its
    // mouse input.
    void drag(const QPointF &from, const QPointF &to) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, {}, at(from));
        const QPoint pixel = at(to);
        velmora::test::send_drag_move(view.viewport(), pixel);
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, pixel);
    }
    void key(int key) { QTest::keyClick(&view, Qt::Key(key)); }
};

// The order is left, top, right, bottom, in source pixels. The array becomes a QList<int> so that
// it compares directly with the list carried by crop_changed and crop_finished.
QList<int> legacy_crop_of(const LegacyTransformLayerItem *item) {
    const std::array<int, 4> crop = item->crop_values();
    return {crop[0], crop[1], crop[2], crop[3]};
}

}  // namespace

class TestLegacyCanvasView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void software_viewport_drops_smooth_scaling_while_playing() {
        LegacyCanvasView view;
        QVERIFY(!view.opengl_viewport);
        QCOMPARE(view.render_backend_name(), QStringLiteral("ソフトウェア"));
        QCOMPARE(view.viewportUpdateMode(), QGraphicsView::MinimalViewportUpdate);
        QVERIFY(view.renderHints() & QPainter::SmoothPixmapTransform);
        view.set_playback_active(true);
        QVERIFY(view.playback_active());
        QVERIFY(!(view.renderHints() & QPainter::SmoothPixmapTransform));
        // Saying "playing" twice must not count as a change. If the second call stored the already
        // lowered hints as the ones to return to, the stop below would leave smooth scaling off.
        view.set_playback_active(true);
        QVERIFY(!(view.renderHints() & QPainter::SmoothPixmapTransform));
        view.set_playback_active(false);
        QVERIFY(view.renderHints() & QPainter::SmoothPixmapTransform);
    }

    void construction_stacks_background_guides_and_overlay() {
        LegacyCanvasView view;
        QCOMPARE(view.background_item()->rect(), QRectF(0, 0, 1280, 720));
        // Stacking goes by z value: the background at -10000 lies under the layers, the guides at
        // 900000 lie over them, and the crop overlay at 1000000, checked in another test, lies
        // over the guides.
        QCOMPARE(view.background_item()->zValue(), -10000.0);
        QCOMPARE(view.background_item()->brush().color(), QColor(Qt::black));
        for (QGraphicsLineItem *guide : {view.vertical_guide(), view.horizontal_guide()}) {
            QVERIFY(!guide->isVisible());
            QCOMPARE(guide->zValue(), 900000.0);
            QCOMPARE(guide->pen().color(), QColor(QStringLiteral("#ff4fd8")));
            QCOMPARE(guide->pen().style(), Qt::DashLine);
        }
        QCOMPARE(view.minimumSize(), QSize(640, 360));
        QCOMPARE(view.focusPolicy(), Qt::StrongFocus);
        QVERIFY(!view.crop_mode_active());
        QVERIFY(!view.crop_layer_id());
    }

    void background_presses_clear_the_selection_outside_crop_mode() {
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        item->setSelected(true);
        QSignalSpy cleared(&stage.view, &LegacyCanvasView::selection_cleared);
        stage.view.start_crop_mode(item);
        // (500, 300) is inside the 640 × 360 canvas but outside the layer, which ends at (300,
        // 200), so the press lands on the background. In crop mode it must neither drop the
        // selection nor end the crop.
        QTest::mouseClick(stage.view.viewport(), Qt::LeftButton, {}, stage.at(QPointF(500, 300)));
        QCOMPARE(cleared.count(), 0);
        QVERIFY(item->isSelected());
        QVERIFY(stage.view.crop_mode_active());
        stage.view.finish_crop_mode(true);
        // The very same press as before; only the end of crop mode makes it clear the selection
        // now.
        QTest::mouseClick(stage.view.viewport(), Qt::LeftButton, {}, stage.at(QPointF(500, 300)));
        QCOMPARE(cleared.count(), 1);
        QVERIFY(!item->isSelected());
        // A press on a layer selects it and clears nothing.
        QTest::mouseClick(stage.view.viewport(), Qt::LeftButton, {}, stage.at(QPointF(200, 150)));
        QCOMPARE(cleared.count(), 1);
        QVERIFY(item->isSelected());
        // Outside the canvas rectangle nothing is cleared either.
        QTest::mouseClick(stage.view.viewport(), Qt::LeftButton, {}, stage.at(QPointF(-20, 150)));
        // x = -20 lies in the margin the 720 pixel wide view leaves beside the 640 unit canvas.
        // The layer is still selected from the click before, so a wrongly cleared selection would
        // show here.
        QCOMPARE(cleared.count(), 1);
        QVERIFY(item->isSelected());
    }

    void snap_guides_follow_the_data_data() {
        QTest::addColumn<QVariant>("data");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("horizontal");
        // A whole number is as good as a fraction, and an invalid value under "y" means no guide
        // on that axis.
        QTest::newRow("x only") << QVariant(QVariantMap{{"x", 100}, {"y", QVariant()}}) << true << false;
        // Zero is a real position, the canvas edge, and must not be taken for "no guide".
        QTest::newRow("both") << QVariant(QVariantMap{{"x", 0.0}, {"y", 180.5}}) << true << true;
        // QVariant would readily turn this text into 100 and the truth value below into 1, so the
        // stored type has to decide and not whether a conversion works. The key that is absent in
        // these rows hides its guide too.
        QTest::newRow("a text is no number") << QVariant(QVariantMap{{"x", QStringLiteral("100")}}) << false << false;
        QTest::newRow("a truth value is no number") << QVariant(QVariantMap{{"y", true}}) << false << false;
        QTest::newRow("not a map") << QVariant(QVariantList{100, 100}) << false << false;
    }
    void snap_guides_follow_the_data() {
        QFETCH(QVariant, data);
        QFETCH(bool, vertical);
        QFETCH(bool, horizontal);
        LegacyCanvasView view;
        view.set_canvas(640, 360, QColor(Qt::black));
        // Both guides are shown first. Without this, the rows that expect a hidden guide would
        // pass even if show_snap_guides did nothing, because guides start out hidden.
        view.show_snap_guides(QVariantMap{{"x", 5}, {"y", 5}});
        view.show_snap_guides(data);
        QCOMPARE(view.vertical_guide()->isVisible(), vertical);
        QCOMPARE(view.horizontal_guide()->isVisible(), horizontal);
        const QVariantMap map = data.toMap();
        // A guide spans the whole canvas. The row "both" gives a vertical line from (0, 0) to (0,
        // 360) and a horizontal one from (0, 180.5) to (640, 180.5).
        if (vertical)
            QCOMPARE(view.vertical_guide()->line(), QLineF(map["x"].toDouble(), 0, map["x"].toDouble(), 360));
        if (horizontal)
            QCOMPARE(view.horizontal_guide()->line(), QLineF(0, map["y"].toDouble(), 640, map["y"].toDouble()));
    }

    void canvas_changes_reach_items_hide_guides_and_refit() {
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        // The stage never sets this on the item, so the size must have come from the view when the
        // layer was added.
        QCOMPARE(item->canvas_size(), QSizeF(640, 360));
        stage.view.show_snap_guides(QVariantMap{{"x", 100}, {"y", 100}});
        // The width of 8 is below the smallest side and becomes 16, while the height of 1920 is
        // kept. The item, the background and canvas_size() must all report the raised value, not
        // the requested one.
        stage.view.set_canvas(8, 1920, QColor(QStringLiteral("#123456")));
        QCOMPARE(stage.view.canvas_size(), QSize(16, 1920));
        QCOMPARE(item->canvas_size(), QSizeF(16, 1920));
        QCOMPARE(stage.view.background_item()->rect(), QRectF(0, 0, 16, 1920));
        QCOMPARE(stage.view.background_item()->brush().color(), QColor(QStringLiteral("#123456")));
        // Guides drawn for the old canvas would have the wrong length and place on the new one, so
        // a change of size hides them.
        QVERIFY(!stage.view.vertical_guide()->isVisible() && !stage.view.horizontal_guide()->isVisible());
        // Fitted: the whole canvas height shows in the view.
        const QRectF shown = stage.view.mapToScene(stage.view.viewport()->rect()).boundingRect();
        // The stage had set scale 1, at which a view 440 pixels high shows less than a quarter of
        // 1920 units. The check can therefore pass only if set_canvas fitted the view again.
        QVERIFY2(shown.top() <= 0.5 && shown.bottom() >= 1919.5,
                 qPrintable(QStringLiteral("%1..%2").arg(shown.top()).arg(shown.bottom())));
        // Switching snapping off reaches the items and hides the guides.
        stage.view.show_snap_guides(QVariantMap{{"x", 4}});
        stage.view.set_snap_enabled(false);
        QVERIFY(!item->snap_enabled());
        QVERIFY(!stage.view.vertical_guide()->isVisible());
        // Added after snapping went off. The view has to remember the setting and hand it to new
        // layers, not just pass it to those present at the time of the call.
        LegacyTransformLayerItem *later = stage.add(QStringLiteral("b"));
        QVERIFY(!later->snap_enabled());
        QCOMPARE(stage.view.layer_items().size(), 2);
    }

    void every_paint_is_a_presented_frame() {
        LegacyCanvasStage stage;
        // The spy is connected before the serial is read and no events run in between, so both
        // counts start from the same frame.
        QSignalSpy frames(&stage.view, &LegacyCanvasView::frame_swapped);
        const int before = stage.view.presentation_serial();
        // This only asks for a paint, which happens once the event loop runs; hence the waiting
        // check on the next line.
        stage.view.request_presentation_update();
        QTRY_VERIFY(stage.view.presentation_serial() > before);
        // More than one paint may have happened by now, so the number of signals is compared with
        // the growth of the serial and not with 1.
        QCOMPARE(frames.count(), stage.view.presentation_serial() - before);
        QVERIFY(frames.last().at(0).toDouble() > 0.0);
    }

    void crop_edges_stop_two_source_pixels_apart_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        // Crops are listed as left, top, right, bottom in source pixels, two to a canvas unit. In
        // the first row the mouse goes 500 units past the left edge, which would be 1000 pixels;
        // the crop stops at 400 - 2 = 398.
        QTest::addColumn<QList<int>>("crop");
        // The layer covers (100, 100)..(300, 200); its source is 400 × 200.
        QTest::newRow("left edge past the right one") << QPointF(100, 150) << QPointF(600, 150) << QList<int>{398, 0, 0, 0};
        // The mouse ends 80 units left of the layer. A crop cannot be negative, so the edge stays
        // at 0.
        QTest::newRow("left edge beyond the layer") << QPointF(100, 150) << QPointF(20, 150) << QList<int>{0, 0, 0, 0};
        QTest::newRow("left edge to a quarter") << QPointF(100, 150) << QPointF(150, 150) << QList<int>{100, 0, 0, 0};
        // Going up 180 units would take 360 of the 200 source rows; two rows are left, which gives
        // 198.
        QTest::newRow("bottom edge past the top") << QPointF(200, 200) << QPointF(200, 20) << QList<int>{0, 0, 0, 198};
        // The corner moves 50 units left and 25 down, so the right side loses 100 source pixels
        // and the top 50. The left and bottom sides must stay untouched.
        QTest::newRow("right-top corner takes two sides")
            << QPointF(300, 100) << QPointF(250, 125) << QList<int>{0, 50, 100, 0};
    }
    void crop_edges_stop_two_source_pixels_apart() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        QFETCH(QList<int>, crop);
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        QSignalSpy changed(&stage.view, &LegacyCanvasView::crop_changed);
        stage.view.start_crop_mode(item);
        QCOMPARE(stage.view.crop_overlay()->pos(), item->pos());
        stage.drag(from, to);
        QCOMPARE(legacy_crop_of(item), crop);
        // How many reports a drag sends is left open. What counts is that the last one carries the
        // final crop, the same one the item holds.
        QVERIFY(!changed.isEmpty());
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("a"));
        QCOMPARE(changed.last().at(1).value<QList<int>>(), crop);
        QCOMPARE(stage.view.crop_overlay()->drag_mode(), QString());
    }

    void crop_overlay_hit_test() {
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        stage.view.start_crop_mode(item);
        CropOverlayItem *overlay = stage.view.crop_overlay();
        QCOMPARE(overlay->edge_tolerance(), 12.0);
        QCOMPARE(overlay->handle_size(), 10.0);
        // Points are in overlay coordinates, where the uncropped layer covers (0, 0) to (200,
        // 100). The tolerance of 12 reaches inwards and outwards and includes its limit: (100,
        // -12) is still the top edge. Being near one edge line is not enough: (8, 115) is 8 from
        // the left side but 15 below the bottom, so it hits nothing.
        const struct {
            QPointF point;
            QString mode;
        } cases[] = {
            {{5, 5}, QStringLiteral("left_top")},      {{195, -8}, QStringLiteral("right_top")},
            {{-3, 97}, QStringLiteral("left_bottom")}, {{210, 110}, QStringLiteral("right_bottom")},
            {{8, 50}, QStringLiteral("left")},         {{190, 50}, QStringLiteral("right")},
            {{100, -12}, QStringLiteral("top")},       {{100, 90}, QStringLiteral("bottom")},
            {{100, 50}, QString()},                    {{-20, 50}, QString()},
            {{8, 115}, QString()},
        };
        for (const auto &c : cases)
            QVERIFY2(overlay->hit_mode(c.point) == c.mode,
                     qPrintable(QStringLiteral("(%1, %2): %3").arg(c.point.x()).arg(c.point.y()).arg(overlay->hit_mode(c.point))));
        // A visible box narrower than twice the tolerance: left wins.
        item->set_crop(190, 0, 190, 0);
        // Cropping 190 of 400 source pixels from either side leaves 20, or 10 canvas units, from x
        // = 95 to x = 105. The point at x = 100 is 5 units from both edges, so only the order of
        // the tests decides.
        QCOMPARE(item->visible_local_rect().width(), 10.0);
        QCOMPARE(overlay->hit_mode(QPointF(100, 50)), QStringLiteral("left"));
        // The view's zoom keeps the tolerance at 12 screen pixels.
        stage.view.setTransform(QTransform::fromScale(0.5, 0.5));
        // 12 screen pixels at scale 0.5 are 12 / 0.5 = 24 canvas units.
        QCOMPARE(overlay->edge_tolerance(), 24.0);
    }

    void escape_restores_and_enter_keeps_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Escape") << QStringLiteral("escape") << false;
        QTest::newRow("Return") << QStringLiteral("return") << true;
        QTest::newRow("Enter") << QStringLiteral("enter") << true;
        QTest::newRow("double click") << QStringLiteral("double") << true;
        QTest::newRow("Escape at the overlay") << QStringLiteral("overlay-escape") << false;
    }
    void escape_restores_and_enter_keeps() {
        QFETCH(QString, how);
        QFETCH(bool, accepted);
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        // Starting from a crop of 20 instead of none tells "restored to the start" apart from
        // "reset to zero". It also puts the left edge at x = 110, where the drag below has to take
        // hold.
        item->set_crop(20, 0, 0, 0);
        QSignalSpy finished(&stage.view, &LegacyCanvasView::crop_finished);
        stage.view.start_crop_mode(item);
        QCOMPARE(stage.view.crop_layer_id(), std::optional<QString>(QStringLiteral("a")));
        stage.drag(QPointF(110, 150), QPointF(150, 150));
        // The edge now lies 50 units inside the layer, which is 100 source pixels. Checked before
        // the crop is ended, so that a drag that missed the edge is not mistaken for a successful
        // Escape.
        QCOMPARE(legacy_crop_of(item), QList<int>({100, 0, 0, 0}));
        if (how == QStringLiteral("escape")) stage.key(Qt::Key_Escape);
        if (how == QStringLiteral("return")) stage.key(Qt::Key_Return);
        if (how == QStringLiteral("enter")) stage.key(Qt::Key_Enter);
        // The double click lands on the left edge at its new place, but without movement, so the
        // crop it keeps is still 100.
        if (how == QStringLiteral("double"))
            QTest::mouseDClick(stage.view.viewport(), Qt::LeftButton, {}, stage.at(QPointF(150, 150)));
        if (how == QStringLiteral("overlay-escape")) {
            // Hands the key straight to the overlay through the scene and so passes by the view's
            // own key handling. Both ways must end the crop with the same single report.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            stage.view.scene()->sendEvent(stage.view.crop_overlay(), &escape);
        }
        QCOMPARE(finished.count(), 1);
        const QList<int> expected = accepted ? QList<int>{100, 0, 0, 0} : QList<int>{20, 0, 0, 0};
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("a"));
        QCOMPARE(finished.at(0).at(1).value<QList<int>>(), expected);
        QCOMPARE(finished.at(0).at(2).toBool(), accepted);
        QCOMPARE(legacy_crop_of(item), expected);
        QVERIFY(!stage.view.crop_mode_active());
        QVERIFY(!stage.view.crop_layer_id());
        // Keys outside crop mode finish nothing.
        stage.key(Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
    }

    void crop_mode_hands_over_and_removal_cancels() {
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *a = stage.add(QStringLiteral("a"));
        LegacyTransformLayerItem *b = stage.add(QStringLiteral("b"), QPointF(350, 100));
        QSignalSpy finished(&stage.view, &LegacyCanvasView::crop_finished);
        stage.view.start_crop_mode(a);
        CropOverlayItem *first = stage.view.crop_overlay();
        // The same layer again only takes the focus back.
        stage.view.start_crop_mode(a);
        // Comparing the pointers shows that the running crop goes on with its overlay, and that
        // nothing was finished and started anew.
        QCOMPARE(stage.view.crop_overlay(), first);
        QCOMPARE(finished.count(), 0);
        // Another layer: the first crop is kept.
        a->set_crop(40, 0, 0, 0);
        // Starting on another layer ends the first crop as accepted. The report carries 40, set
        // from outside after the start, so the crop is read at the end and not remembered from the
        // beginning.
        stage.view.start_crop_mode(b);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("a"));
        QCOMPARE(finished.at(0).at(1).value<QList<int>>(), QList<int>({40, 0, 0, 0}));
        QVERIFY(finished.at(0).at(2).toBool());
        QCOMPARE(stage.view.crop_layer_id(), std::optional<QString>(QStringLiteral("b")));
        // Removing the cropped layer reports a cancelled crop first.
        b->set_crop(0, 0, 60, 0);
        stage.view.remove_layer_item(b);
        QCOMPARE(finished.count(), 2);
        QCOMPARE(finished.at(1).at(0).toString(), QStringLiteral("b"));
        // The 60 set during crop mode is not reported. A cancelled crop answers with the values it
        // started from, here all zero.
        QCOMPARE(finished.at(1).at(1).value<QList<int>>(), QList<int>({0, 0, 0, 0}));
        QVERIFY(!finished.at(1).at(2).toBool());
        QVERIFY(!stage.view.crop_mode_active());
        // Removing takes the item out of the scene but does not delete it; the stage still owns
        // it. The stage's destructor will call remove_layer_item for it once more, so a second
        // removal has to be harmless.
        QVERIFY(!b->scene());
    }

    void a_right_click_on_the_overlay_asks_for_the_menu() {
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        stage.view.start_crop_mode(item);
        QSignalSpy asked(&stage.view, &LegacyCanvasView::crop_context_requested);
        QSignalSpy item_menu(item, &LegacyTransformLayerItem::context_menu_requested);
        const QPoint pixel = stage.at(QPointF(200, 150));
        const QPoint global = stage.view.viewport()->mapToGlobal(pixel);
        QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, global);
        QApplication::sendEvent(stage.view.viewport(), &event);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("a"));
        QCOMPARE(asked.at(0).at(1).toPoint(), global);
        // The point also lies on the layer beneath the overlay. Only the overlay may answer, or
        // two menus would be asked for at once.
        QCOMPARE(item_menu.count(), 0);
        QVERIFY(stage.view.crop_mode_active());
    }

    // Whatever changes the cropped layer's box, the overlay is there at once,
    // with nobody telling the canvas: its right edge is caught where the
    // layer shows it now (outside the overlay's old box after a move or a
    // growth), and the layer's rotation stays off the overlay.
    void the_overlay_follows_its_layer_without_a_call_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("moved by a setter") << QStringLiteral("move");
        QTest::newRow("grown by a setter") << QStringLiteral("grow");
        QTest::newRow("moved by the scene") << QStringLiteral("scene");
        QTest::newRow("dragged by the mouse") << QStringLiteral("drag");
        QTest::newRow("cropped from outside") << QStringLiteral("crop");
        QTest::newRow("a new source size") << QStringLiteral("source");
    }
    void the_overlay_follows_its_layer_without_a_call() {
        QFETCH(QString, change);
        LegacyCanvasStage stage;
        // (100, 100)..(300, 200); 50 canvas units cropped from the left.
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        // With snapping on, a canvas line could pull the dragged layer away from where the mouse
        // puts it.
        item->set_snap_enabled(false);
        // Turned on purpose: an overlay that took over the layer's rotation would fail the check
        // for 0 further down.
        item->set_rotation(30);
        item->set_crop(100, 0, 0, 0);
        stage.view.start_crop_mode(item);
        CropOverlayItem *overlay = stage.view.crop_overlay();

        if (change == QStringLiteral("move")) item->set_geometry_values(400, 200, 200, 100);
        if (change == QStringLiteral("grow")) item->set_geometry_values(100, 100, 400, 200);
        if (change == QStringLiteral("scene")) item->setPos(380, 220);
        // A press inside the visible part, away from the overlay's edges,
        // reaches the layer under it.
        if (change == QStringLiteral("drag")) stage.drag(QPointF(225, 150), QPointF(465, 250));
        if (change == QStringLiteral("crop")) item->set_crop(100, 0, 40, 60);
        // Twice as many source pixels now share the same 200 units, so the 100 cropped pixels take
        // 25 units instead of 50 and the visible left edge moves although the crop values stay.
        if (change == QStringLiteral("source")) item->set_source_size(800, 200);
        QVERIFY(stage.view.crop_mode_active());
        QCOMPARE(stage.view.crop_overlay(), overlay);
        QCOMPARE(overlay->pos(), item->pos());
        QCOMPARE(overlay->full_rect(), item->full_local_rect());
        QCOMPARE(overlay->visible_rect(), item->visible_local_rect());
        // The scene finds items by their bounding rectangles. If the overlay kept its old one
        // after a change, presses on the new edge would never reach it.
        QVERIFY(overlay->sceneBoundingRect().contains(QRectF(item->pos(), item->full_local_rect().size())));
        QCOMPARE(overlay->rotation(), 0.0);
        QCOMPARE(overlay->zValue(), 1000000.0);

        const QRectF v = item->visible_local_rect();
        // The middle of the visible right edge, taken along the canvas axes because the overlay is
        // not turned. In the row "cropped from outside" the visible box is x 50 to 180 and y 0 to
        // 70, so the press goes to (280, 135).
        const QPointF edge = item->pos() + QPointF(v.right(), v.center().y());
        const QPointF layer_at = item->pos();
        const int right_before = item->crop_values()[2];
        QSignalSpy changed(&stage.view, &LegacyCanvasView::crop_changed);
        stage.drag(edge, edge - QPointF(20, 0));
        QVERIFY2(!changed.isEmpty(), "the right edge was not caught where the layer shows it");
        // Only the direction is checked, since 20 canvas units are 40 source pixels in most rows,
        // but 20 for the grown box and 80 for the wider source.
        QVERIFY(item->crop_values()[2] > right_before);
        // Had the layer taken the press instead of the overlay, it would have moved with the
        // mouse.
        QCOMPARE(item->pos(), layer_at);
    }

    // The cropped layer goes without being removed.  A new item of its clip
    // added in its place ends crop mode once, as cancelled, with the crop it
    // started from put back on the old item; an item destroyed (its owner
    // taken apart) ends it without a report.  Either way no overlay stays
    // and nothing of that crop answers any more.
    void crop_mode_ends_once_when_its_layer_goes_data() {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("destroyed") << true;
        QTest::newRow("replaced by a new item of its clip") << false;
    }
    void crop_mode_ends_once_when_its_layer_goes() {
        QFETCH(bool, destroyed);
        LegacyCanvasStage stage;
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"));
        stage.add(QStringLiteral("b"), QPointF(350, 100));
        item->set_crop(20, 0, 0, 0);
        QSignalSpy finished(&stage.view, &LegacyCanvasView::crop_finished);
        stage.view.start_crop_mode(item);
        stage.drag(QPointF(110, 150), QPointF(150, 150));
        QCOMPARE(legacy_crop_of(item), QList<int>({100, 0, 0, 0}));

        if (destroyed) {
            // Frees the first layer while it is still in the scene and being cropped. From here on
            // item points to nothing and must not be used in this branch or after it.
            stage.items.erase(stage.items.begin());
            QCOMPARE(finished.count(), 0);
        } else {
            // Same id, other place. The old item stays in the stage's list, so its restored crop
            // can still be read below.
            stage.add(QStringLiteral("a"), QPointF(100, 220));
            QCOMPARE(finished.count(), 1);
            QCOMPARE(finished.at(0).at(0).toString(), QStringLiteral("a"));
            QCOMPARE(finished.at(0).at(1).value<QList<int>>(), QList<int>({20, 0, 0, 0}));
            QVERIFY(!finished.at(0).at(2).toBool());
            QCOMPARE(legacy_crop_of(item), QList<int>({20, 0, 0, 0}));
        }
        const int reported = int(finished.count());
        QVERIFY(!stage.view.crop_mode_active());
        QVERIFY(!stage.view.crop_layer_id());
        QCOMPARE(stage.view.crop_overlay(), nullptr);
        // An overlay handed to deleteLater would stay until the event loop takes up the deletion.
        // This carries out such deletions now, so the search through the scene finds only what
        // would really remain.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QGraphicsItem *left : stage.view.scene()->items())
            QVERIFY(!qobject_cast<CropOverlayItem *>(left->toGraphicsObject()));
        stage.key(Qt::Key_Escape);
        // Escape and a direct call both try to end the crop again; neither may add a report to the
        // 0 or 1 already sent.
        stage.view.finish_crop_mode(true);
        QCOMPARE(finished.count(), reported);
    }
};

// The switch must be set before a view is built, because the viewport is chosen during
// construction. With it on, these tests need no OpenGL context.
int main(int argc, char **argv) {
    qputenv("NOVUE_SOFTWARE_CANVAS", "1");
    QApplication app(argc, argv);
    TestLegacyCanvasView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legacy_canvas_view.moc"
