// The canvas scene file against its contract: it loads with the bridge and
// the layer model as context properties, draws one delegate per row bound to
// the row's roles, calls the bridge, and tolerates both properties becoming
// null at teardown.  Created without a window, so no graphics context is
// needed.

#include "canvas/canvas_fixtures.h"
#include "canvas/quick_canvas_bridge.h"
#include "canvas/quick_layer_model.h"
#include "canvas/shader_tools.h"
#include "runtime/session_env_fixture.h"
#include "support/test_time.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace velmora::canvas;
using velmora::TextAlignment;
using velmora::TextStyle;
using velmora::TextVerticalAlignment;
using velmora::ClipKind;
using velmora::canvas::testing::FakeCanvasHost;

namespace {

void collect_delegates(QQuickItem *item, QList<QQuickItem *> &out) {
    if (item->property("layerId").isValid() && item->property("transformRevision").isValid()) out << item;
    for (QQuickItem *child : item->childItems()) collect_delegates(child, out);
}

QQuickItem *find_item(QQuickItem *item, const QString &name) {
    if (item->objectName() == name) return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = find_item(child, name)) return found;
    }
    return nullptr;
}

QList<QQuickItem *> delegates(QObject *root) {
    QList<QQuickItem *> out;
    collect_delegates(qobject_cast<QQuickItem *>(root), out);
    return out;
}

// A shown scene of 652 x 372 view pixels over a 640 x 360 canvas: the fit
// scale is 1 and canvas (x, y) sits at view (x + 6, y + 6).
struct ShownScene {
    FakeCanvasHost host;
    QuickCanvasBridge bridge{&host.model, &host};
    QQuickView view;

    bool show() {
        bridge.set_canvas(640, 360, QStringLiteral("#000000"));
        view.rootContext()->setContextProperty(QStringLiteral("quickCanvasBridge"), &bridge);
        view.rootContext()->setContextProperty(QStringLiteral("quickLayerModel"), &host.model);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl::fromLocalFile(QDir(quick_canvas_resource_root()).filePath(QStringLiteral("QuickCanvas.qml"))));
        view.resize(652, 372);
        view.show();
        return view.status() == QQuickView::Ready && QTest::qWaitForWindowExposed(&view);
    }
    // A layer of the given kind with its full box at `box`.
    TransformLayerItem *layer(const QString &id, const QRectF &box, ClipKind kind) {
        TransformLayerItem *item = host.add(id, box.width(), box.height(), kind);
        item->set_geometry_values(box.x(), box.y(), box.width(), box.height());
        return item;
    }
    static QPoint at(double canvas_x, double canvas_y) { return QPoint(int(canvas_x) + 6, int(canvas_y) + 6); }
    void drag(const QPoint &from, const QPoint &to, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::mousePress(&view, Qt::LeftButton, modifiers, from);
        // Moves carry the held button and modifiers, as a real pointer's do.
        for (const QPoint &point : {(from + to) / 2, to}) {
            QMouseEvent move(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, Qt::LeftButton, modifiers);
            QCoreApplication::sendEvent(&view, &move);
        }
        QTest::mouseRelease(&view, Qt::LeftButton, modifiers, to);
    }
};

}  // namespace

class TestQuickCanvasScene : public QObject {
    Q_OBJECT

    QStringList warnings_;
    std::unique_ptr<velmora::testing::IsolatedUserFolders> folders_;

private Q_SLOTS:
    // Image layers write their pictures into the session cache.
    void initTestCase() { folders_ = std::make_unique<velmora::testing::IsolatedUserFolders>(); }

    void scene_loads_and_follows_the_model() {
        FakeCanvasHost host;
        QuickCanvasBridge bridge(&host.model, &host);
        TransformLayerItem *video = host.add(QStringLiteral("v"), 320, 180, ClipKind::Base);
        host.add(QStringLiteral("t"), 300, 100, ClipKind::Text);
        host.add(QStringLiteral("s"), 100, 100, ClipKind::Shape);

        QQmlEngine engine;
        QObject::connect(&engine, &QQmlEngine::warnings, this, [this](const QList<QQmlError> &errors) {
            for (const QQmlError &error : errors) warnings_ << error.toString();
        });
        engine.rootContext()->setContextProperty(QStringLiteral("quickCanvasBridge"), &bridge);
        engine.rootContext()->setContextProperty(QStringLiteral("quickLayerModel"), &host.model);
        const QString path = QDir(quick_canvas_resource_root()).filePath(QStringLiteral("QuickCanvas.qml"));
        QQmlComponent component(&engine, QUrl::fromLocalFile(path));
        std::unique_ptr<QObject> root(component.create());
        QVERIFY2(root, qPrintable(component.errorString()));
        auto *root_item = qobject_cast<QQuickItem *>(root.get());
        QVERIFY(root_item);
        root_item->setSize(QSizeF(1292, 732));

        QList<QQuickItem *> layers = delegates(root.get());
        QCOMPARE(layers.size(), 3);
        QQuickItem *layer = nullptr;
        for (QQuickItem *item : layers) {
            if (item->property("layerId").toString() == QStringLiteral("v")) layer = item;
        }
        QVERIFY(layer);
        QCOMPARE(layer->property("kind").toString(), QStringLiteral("video"));

        // Row values drive the delegate.
        video->set_geometry_values(40, 50, 320, 180);
        video->setZValue(7);
        QCOMPARE(layer->x(), 40.0);
        QCOMPARE(layer->y(), 50.0);
        QCOMPARE(layer->z(), 7.0);
        video->setVisible(false);
        QVERIFY(!layer->isVisible());
        video->setVisible(true);

        // A drag's transient values are dropped when the revision changes.
        layer->setProperty("dragging", true);
        layer->setProperty("dragX", 500.0);
        QCOMPARE(layer->x(), 500.0);
        TransformResync resync;
        resync.geometry = QRectF(60, 70, 320, 180);
        video->force_transform_resync(resync);
        QVERIFY(!layer->property("dragging").toBool());
        QCOMPARE(layer->x(), 60.0);

        // The bridge's view values reach the scene.
        bridge.set_canvas(1920, 1080, QStringLiteral("#123456"));
        QCOMPARE(root_item->property("canvasWidth").toInt(), 1920);
        bridge.setViewZoom(2.0);
        QCOMPARE(root_item->property("viewZoom").toDouble(), 2.0);

        // Removing a row removes its delegate.
        host.model.remove(QStringLiteral("s"));
        QCOMPARE(delegates(root.get()).size(), 2);

        // Teardown: both context properties become null.
        engine.rootContext()->setContextProperty(QStringLiteral("quickLayerModel"), nullptr);
        engine.rootContext()->setContextProperty(QStringLiteral("quickCanvasBridge"), nullptr);
        QCOMPARE(delegates(root.get()).size(), 0);
        QCOMPARE(root_item->property("canvasWidth").toInt(), 1280);
        QVERIFY2(warnings_.isEmpty(), qPrintable(warnings_.join(u'\n')));
    }

    // Needs a GPU scene graph (Xvfb with Mesa in CI); the software renderer
    // of the offscreen platform cannot run shaders, so the test skips there.
    void colour_shader_runs_in_a_real_scene_data() {
        QTest::addColumn<double>("brightness");
        QTest::addColumn<bool>("key");
        QTest::addColumn<int>("min_red");
        QTest::addColumn<int>("max_red");
        QTest::newRow("no adjustment") << 0.0 << false << 120 << 136;
        QTest::newRow("brighter") << 0.5 << false << 176 << 208;
        QTest::newRow("keyed out") << 0.0 << true << 0 << 8;
    }
    void colour_shader_runs_in_a_real_scene() {
        QFETCH(double, brightness);
        QFETCH(bool, key);
        QFETCH(int, min_red);
        QFETCH(int, max_red);
        FakeCanvasHost host;
        QuickCanvasBridge bridge(&host.model, &host);
        bridge.set_canvas(640, 360, QStringLiteral("#000000"));
        TransformLayerItem *matte = host.add(QStringLiteral("m"), 640, 360, ClipKind::Color);
        matte->set_color_matte(QStringLiteral("#808080"));
        matte->set_color_adjustments(brightness, 0, 0, 0, 0);
        if (key) matte->set_chroma_key(true, QStringLiteral("#808080"), 0.4, 0.08, 0.0);
        QQuickView view;
        view.rootContext()->setContextProperty(QStringLiteral("quickCanvasBridge"), &bridge);
        view.rootContext()->setContextProperty(QStringLiteral("quickLayerModel"), &host.model);
        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.setSource(QUrl::fromLocalFile(QDir(quick_canvas_resource_root()).filePath(QStringLiteral("QuickCanvas.qml"))));
        QVERIFY2(view.status() == QQuickView::Ready, qPrintable(view.errors().isEmpty() ? QString() : view.errors().first().toString()));
        view.resize(652, 372);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) QSKIP("the window was never shown");
        const QImage frame = view.grabWindow();
        if (!view.rendererInterface() || view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software ||
            frame.isNull()) {
            QSKIP("no GPU scene graph on this platform");
        }
        const QColor centre = frame.pixelColor(frame.width() / 2, frame.height() / 2);
        QVERIFY2(centre.red() >= min_red && centre.red() <= max_red, qPrintable(centre.name()));
    }

    void pointer_gestures_call_the_bridge() {
        ShownScene scene;
        TransformLayerItem *item = scene.layer(QStringLiteral("a"), QRectF(100, 50, 200, 100), ClipKind::Video);
        QVERIFY(scene.show());
        QSignalSpy selected(&scene.bridge, &QuickCanvasBridge::layer_selected);
        QSignalSpy geometry(&scene.bridge, &QuickCanvasBridge::geometry_changed);
        QSignalSpy cleared(&scene.bridge, &QuickCanvasBridge::selection_cleared);
        QSignalSpy menu(&scene.bridge, &QuickCanvasBridge::context_menu_requested);

        QTest::mouseClick(&scene.view, Qt::LeftButton, Qt::ShiftModifier, ShownScene::at(150, 100));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(1).toInt(), int(Qt::ShiftModifier));
        scene.drag(ShownScene::at(150, 100), ShownScene::at(190, 120));
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.at(0).at(1).toRectF(), QRectF(140, 70, 200, 100));
        QTest::mouseClick(&scene.view, Qt::RightButton, Qt::NoModifier, ShownScene::at(200, 100));
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(1).toPoint(), ShownScene::at(200, 100));
        QTest::mouseClick(&scene.view, Qt::LeftButton, Qt::NoModifier, ShownScene::at(600, 300));
        QCOMPARE(cleared.count(), 1);

        // A locked layer takes no gesture.
        item->set_locked(true);
        QTest::mouseClick(&scene.view, Qt::LeftButton, Qt::NoModifier, ShownScene::at(200, 100));
        QCOMPARE(selected.count(), 2);  // only the earlier press and the drag's press

        // Ctrl with the wheel zooms the view.
        const QPointF point = ShownScene::at(320, 180);
        QWheelEvent wheel(point, scene.view.mapToGlobal(point), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&scene.view, &wheel);
        QCOMPARE(scene.bridge.viewZoom(), 2.0);
    }

    void moves_snap_and_groups_drag_together() {
        ShownScene scene;
        TransformLayerItem *a = scene.layer(QStringLiteral("a"), QRectF(100, 50, 200, 100), ClipKind::Video);
        QVERIFY(scene.show());
        QSignalSpy geometry(&scene.bridge, &QuickCanvasBridge::geometry_changed);
        QSignalSpy guides(&scene.bridge, &QuickCanvasBridge::guidesChanged);
        // The right edge lands 3 pixels short of the canvas centre line.
        scene.drag(ShownScene::at(150, 100), ShownScene::at(167, 100));
        QCOMPARE(geometry.last().at(1).toRectF(), QRectF(120, 50, 200, 100));
        QVERIFY(guides.count() >= 2);              // shown while dragging, hidden at the end
        QCOMPARE(scene.bridge.guideX(), -1.0);
        // Alt moves freely.  (The main window answers each commit by pushing
        // the clip's transform back; here the layer is put back by hand.)
        const auto place = [](TransformLayerItem *item, const QRectF &box) {
            TransformResync values;
            values.geometry = box;
            item->force_transform_resync(values);
        };
        place(a, QRectF(100, 50, 200, 100));
        scene.drag(ShownScene::at(150, 100), ShownScene::at(167, 100), Qt::AltModifier);
        QCOMPARE(geometry.last().at(1).toRectF(), QRectF(117, 50, 200, 100));

        TransformLayerItem *b = scene.host.add(QStringLiteral("b"), 100, 100, ClipKind::Shape);
        place(a, QRectF(100, 50, 200, 100));
        place(b, QRectF(400, 200, 100, 100));
        scene.bridge.set_group_selection({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
        QSignalSpy group(&scene.bridge, &QuickCanvasBridge::group_geometry_changed);
        // Inside the group frame but on no layer: the frame moves both.
        scene.drag(ShownScene::at(350, 100), ShownScene::at(330, 90), Qt::AltModifier);
        QCOMPARE(group.count(), 1);
        const QVariantMap rects = group.at(0).at(0).toMap();
        QCOMPARE(rects.value(QStringLiteral("a")).toRectF(), QRectF(80, 40, 200, 100));
        QCOMPARE(rects.value(QStringLiteral("b")).toRectF(), QRectF(380, 190, 100, 100));
    }

    void handles_resize_rotate_and_warp() {
        ShownScene scene;
        TransformLayerItem *item = scene.layer(QStringLiteral("a"), QRectF(100, 50, 200, 100), ClipKind::Video);
        item->setSelected(true, true);
        scene.bridge.set_perspective_editing_available(true);
        QVERIFY(scene.show());
        QSignalSpy geometry(&scene.bridge, &QuickCanvasBridge::geometry_changed);
        QSignalSpy rotation(item, &TransformLayerItem::rotation_changed);
        QSignalSpy perspective(&scene.bridge, &QuickCanvasBridge::perspective_changed);

        QQuickItem *handle = find_item(scene.view.rootObject(), QStringLiteral("resizeHandle"));
        QVERIFY(handle && handle->isVisible());
        // The handle beyond the bottom-right corner (its centre 12 pixels out
        // on each axis) resizes about the centre anchor, keeping the aspect:
        // the corner moves by (100, 50), the box doubles.
        scene.drag(ShownScene::at(312, 162), ShownScene::at(412, 212));
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.at(0).at(1).toRectF(), QRectF(0, 0, 400, 200));

        // The same layer again at its old box, then rotated by a quarter turn
        // about its anchor (200, 100): from straight above to the right.
        item->force_transform_resync([] {
            TransformResync values;
            values.geometry = QRectF(100, 50, 200, 100);
            return values;
        }());
        scene.drag(ShownScene::at(200, 50 - 36 + 6), ShownScene::at(300, 100));
        QCOMPARE(rotation.count(), 1);
        QVERIFY2(std::fabs(rotation.at(0).at(1).toDouble() - 90.0) < 2.0, qPrintable(rotation.at(0).at(1).toString()));
        item->set_rotation(0);
        item->force_transform_resync([] {
            TransformResync values;
            values.geometry = QRectF(100, 50, 200, 100);
            return values;
        }());

        // The top-left perspective handle previews into the item and commits.
        scene.drag(ShownScene::at(100, 50), ShownScene::at(120, 60));
        QCOMPARE(perspective.count(), 1);
        const QList<double> corners = perspective.at(0).at(1).value<QList<double>>();
        QVERIFY(std::fabs(corners.at(0) - 0.1) < 0.011);
        QVERIFY(std::fabs(corners.at(1) - 0.1) < 0.011);
        QVERIFY(item->perspective_enabled());
    }

    void crop_editor_reports_crops_and_finishes() {
        ShownScene scene;
        TransformLayerItem *item = scene.layer(QStringLiteral("a"), QRectF(100, 50, 200, 100), ClipKind::Video);
        item->_set_crop_mode(true);
        QVERIFY(scene.show());
        QSignalSpy crop(&scene.bridge, &QuickCanvasBridge::crop_changed);
        QSignalSpy finished(&scene.bridge, &QuickCanvasBridge::crop_finish_requested);
        // Dragging the left edge 20 canvas pixels inwards crops 20 source pixels.
        scene.drag(ShownScene::at(110, 100), ShownScene::at(130, 100));
        QVERIFY(crop.count() >= 1);
        QCOMPARE(crop.last().at(1).value<QList<int>>(), (QList<int>{20, 0, 0, 0}));
        // The canvas gives the scene's window the keyboard focus in crop mode.
        scene.view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&scene.view));
        QTest::keyClick(&scene.view, Qt::Key_Escape);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        QTest::mouseDClick(&scene.view, Qt::LeftButton, Qt::NoModifier, ShownScene::at(200, 100));
        QCOMPARE(finished.last().at(0).toBool(), true);
    }

    void drop_shadow_of_a_picture_layer_data() {
        QTest::addColumn<double>("blur");
        QTest::newRow("sharp") << 0.0;
        QTest::newRow("blurred") << 12.0;
    }
    void drop_shadow_of_a_picture_layer() {
        QFETCH(double, blur);
        ShownScene scene;
        scene.bridge.set_canvas(640, 360, QStringLiteral("#ff0000"));
        TransformLayerItem *matte = scene.layer(QStringLiteral("m"), QRectF(100, 50, 200, 100), ClipKind::Color);
        matte->set_color_matte(QStringLiteral("#ffffff"));
        matte->set_drop_shadow(true, 1.0, blur, 50, 50);
        QVERIFY(scene.show());
        scene.bridge.set_canvas(640, 360, QStringLiteral("#ff0000"));
        const QImage frame = scene.view.grabWindow();
        if (scene.view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software || frame.isNull()) {
            QSKIP("no GPU scene graph on this platform");
        }
        // The shadow spans (150, 100) to (350, 200).
        QCOMPARE(frame.pixelColor(ShownScene::at(200, 100)), QColor(Qt::white));     // the layer
        QVERIFY(frame.pixelColor(ShownScene::at(300, 170)).red() < 30);              // inside its shadow
        QCOMPARE(frame.pixelColor(ShownScene::at(500, 300)), QColor(Qt::red));        // the canvas
        // A blurred shadow spreads beyond its outline; a sharp one does not.
        const int beyond = frame.pixelColor(ShownScene::at(351, 170)).red();
        if (blur > 0) QVERIFY2(beyond < 230, qPrintable(QString::number(beyond)));
        else QCOMPARE(beyond, 255);
    }

    // A layer scaled far beyond the canvas (here 120000 pixels a side) is
    // drawn from pictures of bounded size: the shape's raster, its effect
    // texture and its shadow texture stay within 4096 pixels a side, and the
    // shape still fills what the canvas shows of it.
    void huge_layers_draw_from_bounded_pictures() {
        ShownScene scene;
        scene.bridge.set_canvas(640, 360, QStringLiteral("#000000"));
        TransformLayerItem *shape = scene.layer(QStringLiteral("s"), QRectF(-60000, -60000, 120000, 120000), ClipKind::Shape);
        ShapeContent content;
        content.fill_color = QStringLiteral("#00ff00");
        shape->set_shape(content);
        shape->set_drop_shadow(true, 1.0, 0.0, 10, 10);
        shape->set_color_adjustments(0.1, 0, 0, 0, 0);
        QVERIFY(scene.show());
        QQuickItem *root = scene.view.rootObject();
        QQuickItem *raster = find_item(root, QStringLiteral("shapeCanvas"));
        QQuickItem *effect = find_item(root, QStringLiteral("contentSource"));
        QVERIFY(raster && effect);
        QVERIFY2(raster->width() <= 4096 && raster->height() <= 4096,
                 qPrintable(QStringLiteral("%1 x %2").arg(raster->width()).arg(raster->height())));
        const QSize texture = effect->property("textureSize").toSize();
        QVERIFY2(texture.width() <= 4096 && texture.height() <= 4096 && texture.width() >= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(texture.width()).arg(texture.height())));
        // The raster is stretched back to the layer's size.
        const QRectF shown = raster->mapRectToItem(raster->parentItem(), QRectF(0, 0, raster->width(), raster->height()));
        QCOMPARE(shown.size(), QSizeF(120000, 120000));
        if (scene.view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software || scene.view.grabWindow().isNull()) {
            QSKIP("no GPU scene graph on this platform");
        }
        // The shape's raster is painted a frame or two after it is shown.
        QColor middle;
        const bool painted = velmora::testing::try_until(
            [&] {
                middle = scene.view.grabWindow().pixelColor(ShownScene::at(320, 180));
                return middle.green() > 200 && middle.red() < 80;
            },
            5000);
        QVERIFY2(painted, qPrintable(middle.name()));
    }

    void perspective_warps_the_visible_box() {
        ShownScene scene;
        scene.bridge.set_canvas(640, 360, QStringLiteral("#ff0000"));
        TransformLayerItem *matte = scene.layer(QStringLiteral("m"), QRectF(100, 50, 200, 100), ClipKind::Color);
        matte->set_color_matte(QStringLiteral("#ffffff"));
        // The top-left corner moves to the middle of the top edge.
        matte->set_perspective(true, {0.5, 0, 1, 0, 0, 1, 1, 1});
        QVERIFY(scene.show());
        scene.bridge.set_canvas(640, 360, QStringLiteral("#ff0000"));
        const QImage frame = scene.view.grabWindow();
        if (scene.view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software || frame.isNull()) {
            QSKIP("no GPU scene graph on this platform");
        }
        QCOMPARE(frame.pixelColor(ShownScene::at(110, 55)), QColor(Qt::red));      // cut away by the warp
        QCOMPARE(frame.pixelColor(ShownScene::at(290, 55)), QColor(Qt::white));    // the top-right corner stays
        QCOMPARE(frame.pixelColor(ShownScene::at(105, 145)), QColor(Qt::white));   // the bottom-left corner stays
    }

    void text_layers_show_their_raster_and_background() {
        ShownScene scene;
        scene.bridge.set_canvas(640, 360, QStringLiteral("#ff0000"));
        TransformLayerItem *text = scene.layer(QStringLiteral("t"), QRectF(100, 50, 300, 120), ClipKind::Text);
        TextStyle content;
        content.text = QStringLiteral("WWWW");
        content.font_size = 80;
        content.font_family = QStringLiteral("DejaVu Sans");
        content.font_color = QStringLiteral("#ffffff");
        content.text_background_color = QStringLiteral("#0000ff");
        content.text_background_opacity = 1.0;
        text->set_text(content);
        QVERIFY(scene.show());
        scene.bridge.set_canvas(640, 360, QStringLiteral("#ff0000"));
        if (scene.view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
            QSKIP("no GPU scene graph on this platform");
        }
        const auto white_in_box = [&] {
            const QImage frame = scene.view.grabWindow();
            int white = 0;
            for (int y = 56; y < 176; y += 2)
                for (int x = 106; x < 406; x += 2) white += frame.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
            return white;
        };
        QTRY_VERIFY(white_in_box() > 100);                    // the glyphs, loaded asynchronously
        const QImage frame = scene.view.grabWindow();
        QCOMPARE(frame.pixelColor(ShownScene::at(395, 165)), QColor(Qt::blue));   // the box background
        QCOMPARE(frame.pixelColor(ShownScene::at(420, 100)), QColor(Qt::red));    // outside the box
    }

    void background_blur_covers_the_canvas() {
        ShownScene scene;
        scene.bridge.set_canvas(640, 360, QStringLiteral("#0000ff"));
        TransformLayerItem *image = scene.host.add(QStringLiteral("i"), 100, 60, ClipKind::Image);
        QPixmap red(100, 60);
        red.fill(Qt::red);
        image->set_image(red);
        image->set_geometry_values(270, 150, 100, 60);
        image->set_background_blur(true, 0.55);
        QVERIFY(scene.show());
        scene.bridge.set_canvas(640, 360, QStringLiteral("#0000ff"));
        if (scene.view.rendererInterface()->graphicsApi() == QSGRendererInterface::Software) {
            QSKIP("no GPU scene graph on this platform");
        }
        // Far from the layer the canvas shows the blurred red backdrop, not blue.
        QTRY_VERIFY(scene.view.grabWindow().pixelColor(ShownScene::at(20, 20)).red() > 200);
        QVERIFY(scene.view.grabWindow().pixelColor(ShownScene::at(20, 20)).blue() < 50);
        image->set_background_blur(false, 0.55);
        QTRY_VERIFY(scene.view.grabWindow().pixelColor(ShownScene::at(20, 20)).blue() > 200);
    }

    void scene_uses_the_compiled_shaders() {
        QFile scene(QDir(quick_canvas_resource_root()).filePath(QStringLiteral("QuickCanvas.qml")));
        QVERIFY(scene.open(QIODevice::ReadOnly));
        const QByteArray text = scene.readAll();
        for (const auto &[source, compiled] : color_adjust_shader_pairs()) {
            QVERIFY(text.contains('"' + compiled.toUtf8() + '"'));
            QVERIFY(QFileInfo::exists(QDir(quick_canvas_resource_root()).filePath(compiled)));
        }
    }
};

int main(int argc, char **argv) {
    // The scene's rendering checks need a GPU scene graph: under ./test.sh
    // they draw on its X server with Mesa's OpenGL instead of skipping
    // off screen.
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestQuickCanvasScene test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_quick_canvas_scene.moc"
