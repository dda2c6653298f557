// The graphics-view layer item, driven by mouse input on a real canvas view
// off screen: locked items ignore presses, Shift locks an axis, moves snap
// to the canvas edges and centre within ten screen pixels, resizes keep the
// anchor (or the text's top-left corner) in place within 20..16384, every
// release reports the geometry; and the setters: crops beyond the source,
// crossed corners, text shadows along the canvas axes, the video,
// thumbnail and paused still children.

#include "canvas/legacy_canvas_view.h"
#include "canvas/legacy_transform_layer_item.h"
#include "legacy_canvas_fixtures.h"

#include <QApplication>
#include <QGraphicsPixmapItem>
#include <QGraphicsVideoItem>
#include <QImage>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>

#include <cmath>
#include <memory>
#include <vector>

using namespace velmora::canvas;
using velmora::ClipKind;
using velmora::TextStyle;

namespace {

// The colour of the topmost picture child the item shows (an invalid
// colour when it shows none).
QColor shown_picture(const LegacyTransformLayerItem &item) {
    const QGraphicsPixmapItem *top = nullptr;
    for (QGraphicsItem *child : item.childItems()) {
        auto *picture = dynamic_cast<QGraphicsPixmapItem *>(child);
        // isVisible() also covers hidden parents, and pictures without a pixmap are passed over
        // since they draw nothing. Among the rest the highest z value wins; with equal values the
        // first one found stays.
        if (picture && picture->isVisible() && !picture->pixmap().isNull() && (!top || picture->zValue() > top->zValue()))
            top = picture;
    }
    // One pixel is enough because the test pictures are filled with a single colour. The invalid
    // colour lets a test compare against QColor() for "no picture shown".
    return top ? top->pixmap().toImage().pixelColor(0, 0) : QColor();
}

// A shown canvas at a fixed view scale with items of its own.
struct LegacyItemStage {
    // Must outlive the items' time in the scene, so it is declared first and destroyed last. The
    // destructor takes every item out of it beforehand.
    LegacyCanvasView view;
    std::vector<std::unique_ptr<LegacyTransformLayerItem>> items;

    LegacyItemStage(int canvas_width, int canvas_height, double scale) {
        view.set_canvas(canvas_width, canvas_height, QColor(Qt::black));
        // Leaves 80 pixels beyond the scaled canvas in both directions: a 1280 × 720 canvas at
        // scale 0.5 gets a 720 × 440 view.
        view.resize(int(canvas_width * scale) + 80, int(canvas_height * scale) + 80);
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) qWarning("canvas view not exposed");
        // Set after set_canvas and the show, so that a fitted scale does not remain. Tests turn
        // pixels into canvas units by this exact factor.
        view.setTransform(QTransform::fromScale(scale, scale));
    }
    ~LegacyItemStage() {
        for (auto &item : items) view.remove_layer_item(item.get());
    }
    // No source size is given, so the item takes the one it was built with: the size of the box.
    // Crops in these tests are therefore one source pixel to a canvas unit until a test sets
    // something else.
    LegacyTransformLayerItem *add(const QString &id, ClipKind kind, const QRectF &box) {
        items.push_back(std::make_unique<LegacyTransformLayerItem>(id, box.width(), box.height(), kind));
        LegacyTransformLayerItem *item = items.back().get();
        item->set_geometry_values(box.x(), box.y(), box.width(), box.height());
        view.add_layer_item(item);
        return item;
    }
    QPoint at(const QPointF &scene_point) const { return view.mapFromScene(scene_point); }
    // at() rounds to whole pixels, so a point sent through at() need not come back unchanged.
    // Tests that need the true canvas position of a press map the pixel back with this.
    QPointF scene(const QPoint &pixel) const { return view.mapToScene(pixel); }
    // Press, move and release are separate here so that a test can look at the item in the middle
    // of a gesture.
    void press(const QPoint &pixel, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mousePress(view.viewport(), Qt::LeftButton, modifiers, pixel);
    }
    void drag_to(const QPoint &pixel, Qt::KeyboardModifiers modifiers = {}) {
        velmora::test::send_drag_move(view.viewport(), pixel, modifiers);
    }
    void release(const QPoint &pixel, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, modifiers, pixel);
    }
};

QPixmap legacy_item_picture(int width, int height, const QColor &colour) {
    QPixmap picture(width, height);
    picture.fill(colour);
    return picture;
}

QImage legacy_item_render(QGraphicsScene *scene) {
    QImage image(320, 180, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels. Without the fill, two renders of the same scene could
    // differ where nothing is drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // Draws the 640 × 360 canvas at half size straight from the scene, so neither the window nor
    // its scale affects the comparison.
    scene->render(&painter, QRectF(0, 0, 320, 180), QRectF(0, 0, 640, 360));
    return image;
}

}  // namespace

class TestLegacyTransformLayerItem : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_locked_item_ignores_presses() {
        LegacyItemStage stage(640, 360, 1.0);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind::Color, QRectF(100, 100, 200, 100));
        // Selected first, because locking must also drop a selection that already exists, not only
        // refuse new ones.
        item->setSelected(true);
        item->set_locked(true);
        QVERIFY(!item->isSelected());
        QSignalSpy selected(item, &LegacyTransformLayerItem::selected);
        QSignalSpy geometry(item, &LegacyTransformLayerItem::geometry_changed);
        const QPoint centre = stage.at(QPointF(200, 150));
        stage.press(centre);
        stage.drag_to(centre + QPoint(40, 0));
        stage.release(centre + QPoint(40, 0));
        QCOMPARE(selected.count(), 0);
        QCOMPARE(geometry.count(), 0);
        QVERIFY(!item->isSelected());
        // The drag of 40 units in between must leave no trace, neither in the position nor in a
        // report at the release.
        QCOMPARE(item->geometry_values(), QRectF(100, 100, 200, 100));
        // Unlocking takes presses again.
        item->set_locked(false);
        stage.press(centre);
        stage.release(centre);
        QCOMPARE(selected.count(), 1);
        QVERIFY(item->isSelected());
    }

    void shift_locks_one_axis_data() {
        QTest::addColumn<QPoint>("step");
        QTest::addColumn<QString>("axis");
        QTest::addColumn<QPointF>("moved");
        QTest::newRow("mostly horizontal") << QPoint(3, 1) << QStringLiteral("x") << QPointF(3, 0);
        QTest::newRow("mostly vertical") << QPoint(1, -3) << QStringLiteral("y") << QPointF(0, -3);
        // Equal distances need a fixed answer, or the axis would be a matter of chance on a
        // diagonal start.
        QTest::newRow("a tie goes to x") << QPoint(1, 1) << QStringLiteral("x") << QPointF(1, 0);
        QTest::newRow("below one unit nothing locks") << QPoint(0, 0) << QString() << QPointF(0, 0);
    }
    void shift_locks_one_axis() {
        QFETCH(QPoint, step);
        QFETCH(QString, axis);
        QFETCH(QPointF, moved);
        LegacyItemStage stage(640, 360, 1.0);
        // The box is placed so that none of its edges or its centre comes within ten units of the
        // canvas edges or centre during these moves. The closest is the right edge at 307 against
        // 320, so snapping never mixes into the result.
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind::Color, QRectF(200, 100, 100, 50));
        const QPoint start = stage.at(QPointF(250, 125));
        stage.press(start);
        stage.drag_to(start + step, Qt::ShiftModifier);
        QCOMPARE(item->axis_lock(), axis);
        QCOMPARE(item->pos(), QPointF(200, 100) + moved);
        // Without Shift the lock goes and the move follows both axes.
        stage.drag_to(start + QPoint(6, 4));
        QCOMPARE(item->axis_lock(), QString());
        QCOMPARE(item->pos(), QPointF(206, 104));
        // Taken again when Shift comes back: (7, 9) from the press locks y.
        stage.drag_to(start + QPoint(7, 9), Qt::ShiftModifier);
        QCOMPARE(item->axis_lock(), QStringLiteral("y"));
        // x is back at 200 although the move before had it at 206. Moves are measured from the
        // press, not from the last position, so the locked axis returns to where the drag began.
        QCOMPARE(item->pos(), QPointF(200, 109));
        stage.release(start + QPoint(7, 9));
        // The lock belongs to one drag. Left over after the release, it would hold the next one to
        // the same axis.
        QCOMPARE(item->axis_lock(), QString());
    }

    void moves_snap_within_ten_screen_pixels_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<double>("x");
        QTest::addColumn<QVariant>("guide_x");
        // At view scale 0.5 ten screen pixels are 20 canvas units; the item
        // starts with its left edge at 205.
        QTest::newRow("left edge at 15 snaps to 0") << -95 << Qt::KeyboardModifiers() << 0.0 << QVariant(0.0);
        // 90 pixels are 180 units, so the edge would stand at 205 - 180 = 25, just outside the
        // reach of 20.
        QTest::newRow("left edge at 25 stays") << -90 << Qt::KeyboardModifiers() << 25.0 << QVariant();
        // The same 95 pixels as in the first row: the edge lies at 15, well in reach, and stays
        // there only because of Alt.
        QTest::newRow("Alt switches snapping off") << -95 << Qt::KeyboardModifiers(Qt::AltModifier) << 15.0 << QVariant();
        // 190 pixels are 380 units: the left edge comes to 585 and the centre to 635. The centre
        // is pulled 5 units to 640, which puts the left edge at 590. The guide marks the line that
        // was hit, not the item's edge.
        QTest::newRow("centre near the canvas centre") << 190 << Qt::KeyboardModifiers() << 590.0 << QVariant(640.0);
        // 480 pixels are 960 units, so the right edge comes to 1265, 15 short of 1280. The item
        // moves to 1180 to close the gap.
        QTest::newRow("right edge near the right border") << 480 << Qt::KeyboardModifiers() << 1180.0 << QVariant(1280.0);
    }
    void moves_snap_within_ten_screen_pixels() {
        QFETCH(int, pixels);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(double, x);
        QFETCH(QVariant, guide_x);
        LegacyItemStage stage(1280, 720, 0.5);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind::Color, QRectF(205, 200, 100, 50));
        // Snapping turns screen pixels into canvas units by this factor, so it is confirmed before
        // any distance is tested.
        QCOMPARE(item->_view_scale(), 0.5);
        QSignalSpy guides(item, &LegacyTransformLayerItem::snap_guides_changed);
        const QPoint start = stage.at(QPointF(255, 225));
        stage.press(start);
        stage.drag_to(start + QPoint(pixels, 0), modifiers);
        QCOMPARE(item->pos(), QPointF(x, 200));
        QVERIFY(!guides.isEmpty());
        const QVariantMap shown = guides.last().at(0).toMap();
        QCOMPARE(shown.value(QStringLiteral("x")), guide_x);
        // Vertically the box covers 200 to 250, far from 0, 360 and 720, so no guide may appear on
        // that axis.
        QVERIFY(!shown.value(QStringLiteral("y")).isValid());
        // The canvas shows the guide while the item reports it.
        QCOMPARE(stage.view.vertical_guide()->isVisible(), guide_x.isValid());
        stage.release(start + QPoint(pixels, 0), modifiers);
        // The release clears the guides.
        QVERIFY(!guides.last().at(0).toMap().value(QStringLiteral("x")).isValid());
        QVERIFY(!stage.view.vertical_guide()->isVisible());
    }

    void snapping_takes_the_first_of_equally_near_pairs() {
        // The width is chosen to make a tie. At x = 4 the left edge is 4 from 0, the centre is at
        // 4 + 632 = 636 and so 4 from 640, and the right edge at 1268 is 12 from 1280, out of
        // reach. Taking the centre would give x = 8 instead of 0.
        LegacyTransformLayerItem item(QStringLiteral("a"), 1264, 50, ClipKind::Color);
        // Left edge 4 from 0, centre 4 from 640 (no view: ten canvas units).
        const auto [position, guides] = item._snap_position(QPointF(4, 200), QString());
        QCOMPARE(position, QPointF(0, 200));
        QCOMPARE(guides.value(QStringLiteral("x")).toDouble(), 0.0);
        // A lock on "y" leaves x alone; one on "x" leaves y alone.
        QCOMPARE(item._snap_position(QPointF(4, 4), QStringLiteral("y")).first, QPointF(4, 0));
        // With x locked the item keeps its y of 4, although the canvas edge is in reach. Both lock
        // checks call _snap_position directly, without a drag.
        QCOMPARE(item._snap_position(QPointF(4, 4), QStringLiteral("x")).first, QPointF(0, 4));
    }

    void resizes_keep_the_anchor_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("anchor_x");
        QTest::addColumn<bool>("aspect_locked");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // For the first row the centre (200, 150) stays put and the corner goes to the mouse. It
        // ends 116 right of and 56 below the centre, so the box becomes 232 × 112 and starts at
        // (200 - 116, 150 - 56) = (84, 94).
        QTest::addColumn<QRectF>("expected");
        // A 200 × 100 box at (100, 100), pressed in its handle at (296, 196)
        // and dragged by (+20, +10) to (316, 206).
        QTest::newRow("image about its centre (200, 150)")
            << int(ClipKind::Image) << 0.5 << false << Qt::KeyboardModifiers() << QRectF(84, 94, 232, 112);
        // The fixed point is the right edge at x = 300, so there is no width between it and the
        // handle to measure. The 20 units of movement are added instead: the width becomes 220 and
        // the left side goes to 300 - 220 = 80. The height still grows about the middle.
        QTest::newRow("anchor at the right edge: the width follows the mouse")
            << int(ClipKind::Image) << 1.0 << false << Qt::KeyboardModifiers() << QRectF(80, 94, 220, 112);
        // The width of 232 leads and the start ratio of 2:1 gives a height of 116 instead of 112.
        // Half of that above the centre puts the top at 150 - 58 = 92.
        QTest::newRow("Shift keeps the start ratio")
            << int(ClipKind::Image) << 0.5 << false << Qt::KeyboardModifiers(Qt::ShiftModifier) << QRectF(84, 92, 232, 116);
        QTest::newRow("a locked aspect keeps the ratio")
            << int(ClipKind::Shape) << 0.5 << true << Qt::KeyboardModifiers() << QRectF(84, 92, 232, 116);
        // The corner at (100, 100) is fixed, so the size is the distance to the mouse at (316,
        // 206): 216 × 106. The anchor of 0.5 set in this row must have no influence.
        QTest::newRow("text from its top-left corner whatever its anchor")
            << int(ClipKind::Text) << 0.5 << false << Qt::KeyboardModifiers() << QRectF(100, 100, 216, 106);
    }
    void resizes_keep_the_anchor() {
        QFETCH(int, kind);
        QFETCH(double, anchor_x);
        QFETCH(bool, aspect_locked);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QRectF, expected);
        LegacyItemStage stage(640, 360, 1.0);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind(kind), QRectF(100, 100, 200, 100));
        // The picture is as large as the box, so the image's source size agrees with the box as it
        // does for the other kinds.
        if (ClipKind(kind) == ClipKind::Image) item->set_image(legacy_item_picture(200, 100, Qt::red));
        item->set_anchor(anchor_x, 0.5);
        item->set_aspect_locked(aspect_locked);
        // Inside the handle, (4, 4) from the corner; Shift at the press
        // selects nothing extra.
        const QPoint start = stage.at(QPointF(296, 196));
        const QPointF press = stage.scene(start);
        stage.press(start);
        // Makes sure the press caught the handle. On the body of the layer the same drag would
        // move it, and the figures below would mean nothing.
        QVERIFY(item->resizing());
        const QPoint end = start + QPoint(20, 10);
        stage.drag_to(end, modifiers);
        const QPointF moved = stage.scene(end) - press;
        // The expected boxes hold only for a movement of exactly (20, 10) canvas units, so the
        // mapping from pixels is confirmed first.
        QCOMPARE(moved, QPointF(20, 10));
        // Read before the release: the box has to follow the mouse during the drag and not only at
        // its end.
        const QRectF box = item->geometry_values();
        QVERIFY2(std::abs(box.x() - expected.x()) < 1e-6 && std::abs(box.y() - expected.y()) < 1e-6 &&
                     std::abs(box.width() - expected.width()) < 1e-6 &&
                     std::abs(box.height() - expected.height()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        // Connected after the drag, so the one signal counted can only come from the release.
        QSignalSpy geometry(item, &LegacyTransformLayerItem::geometry_changed);
        stage.release(end);
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.at(0).at(1).toRectF(), item->geometry_values());
    }

    void resizes_stay_within_20_and_16384() {
        LegacyItemStage stage(640, 360, 1.0);
        // Growing: with 10 of 200 source pixels visible, every visible unit
        // is 20 box units wide.
        LegacyTransformLayerItem *wide = stage.add(QStringLiteral("w"), ClipKind::Color, QRectF(100, 100, 200, 100));
        // The source is 200 pixels wide like the box, so only the last 10 units on the right
        // remain visible. The handle sits on that visible part, which is why the press at (296,
        // 196) still finds it.
        wide->set_crop(190, 0, 0, 0);
        wide->set_aspect_locked(false);
        const QPoint start = stage.at(QPointF(296, 196));
        stage.press(start);
        QVERIFY(wide->resizing());
        stage.drag_to(start + QPoint(420, 0));
        // The limit applies to the whole box, of which only a twentieth is visible here, and it is
        // reached exactly.
        QCOMPARE(wide->geometry_values().width(), 16384.0);
        stage.release(start + QPoint(420, 0));
        // Its box is now far larger than the canvas and could catch the presses meant for the next
        // layer.
        wide->setVisible(false);

        // Shrinking past the anchor.
        LegacyTransformLayerItem *small = stage.add(QStringLiteral("s"), ClipKind::Color, QRectF(300, 100, 200, 100));
        // Width and height must reach the lower limit each on its own. With the ratio of 2:1 kept,
        // 20 × 20 could not come out.
        small->set_aspect_locked(false);
        const QPoint corner = stage.at(QPointF(496, 196));
        stage.press(corner);
        QVERIFY(small->resizing());
        stage.drag_to(stage.at(QPointF(310, 110)));
        // The centre is (400, 150) and the mouse ends at (310, 110), past it on both axes. The box
        // must stop at the smallest size and not turn inside out.
        QCOMPARE(small->geometry_values().size(), QSizeF(20, 20));
        stage.release(stage.at(QPointF(310, 110)));
    }

    void a_click_without_movement_reports_the_unchanged_box() {
        LegacyItemStage stage(640, 360, 1.0);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind::Shape, QRectF(100, 100, 200, 100));
        QSignalSpy selected(item, &LegacyTransformLayerItem::selected);
        QSignalSpy geometry(item, &LegacyTransformLayerItem::geometry_changed);
        const QPoint centre = stage.at(QPointF(200, 150));
        stage.press(centre);
        stage.release(centre);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toString(), QStringLiteral("a"));
        // Whoever listens gets a report for a plain click as well and must expect a box equal to
        // the one already known.
        QCOMPARE(geometry.count(), 1);
        QCOMPARE(geometry.at(0).at(0).toString(), QStringLiteral("a"));
        QCOMPARE(geometry.at(0).at(1).toRectF(), QRectF(100, 100, 200, 100));
        // A press outside the visible (cropped) part reaches nothing.
        item->set_crop(100, 0, 0, 0);
        // Cropping 100 of 200 source pixels hides the box up to x = 200, so a press at x = 120
        // falls on the hidden half. It must not select the layer although the full box still
        // covers that point.
        stage.press(stage.at(QPointF(120, 150)));
        QCOMPARE(selected.count(), 1);
    }

    void double_clicks_open_text_mattes_and_shapes_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("opens");
        QTest::newRow("text") << int(ClipKind::Text) << true;
        QTest::newRow("matte") << int(ClipKind::Color) << true;
        // Text, mattes and shapes answer a double click; for video and images the signal has to
        // stay away.
        QTest::newRow("shape") << int(ClipKind::Shape) << true;
        QTest::newRow("video") << int(ClipKind::Video) << false;
        QTest::newRow("image") << int(ClipKind::Image) << false;
    }
    void double_clicks_open_text_mattes_and_shapes() {
        QFETCH(int, kind);
        QFETCH(bool, opens);
        LegacyItemStage stage(640, 360, 1.0);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind(kind), QRectF(50, 50, 200, 100));
        QSignalSpy opened(item, &LegacyTransformLayerItem::double_clicked);
        QTest::mouseDClick(stage.view.viewport(), Qt::LeftButton, {}, stage.at(QPointF(150, 100)));
        QCOMPARE(opened.count(), opens ? 1 : 0);
    }

    void context_menus_ask_with_the_screen_point() {
        LegacyItemStage stage(640, 360, 1.0);
        LegacyTransformLayerItem *video = stage.add(QStringLiteral("v"), ClipKind::Video, QRectF(350, 50, 200, 100));
        QSignalSpy selected(video, &LegacyTransformLayerItem::selected);
        QSignalSpy menu(video, &LegacyTransformLayerItem::context_menu_requested);
        const QPoint pixel = stage.at(QPointF(450, 100));
        const QPoint global = stage.view.viewport()->mapToGlobal(pixel);
        // Sends the same event twice in this test, before and after locking. It goes to the
        // viewport with the local and the global point, as a real right click would.
        const auto right_click = [&] {
            QContextMenuEvent event(QContextMenuEvent::Mouse, pixel, global);
            QApplication::sendEvent(stage.view.viewport(), &event);
        };
        right_click();
        // A right click selects the layer as well, so the menu refers to the layer under the
        // mouse.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(menu.count(), 1);
        QCOMPARE(menu.at(0).at(0).toString(), QStringLiteral("v"));
        QCOMPARE(menu.at(0).at(1).toPoint(), global);
        // Locked: nothing.
        video->set_locked(true);
        right_click();
        QCOMPARE(menu.count(), 1);
        QCOMPARE(selected.count(), 1);
    }

    void a_crop_beyond_the_source_is_stored_as_given() {
        LegacyTransformLayerItem item(QStringLiteral("a"), 960, 540, ClipKind::Video);
        item.set_source_size(1920, 1080);
        item.set_crop(0, 0, 5000, 0);
        const std::array<int, 4> expected{0, 0, 5000, 0};
        // The excess is kept and limited only when the visible part is worked out. A later, larger
        // source can therefore still use the full value.
        QCOMPARE(item.crop_values(), expected);
        // One source pixel stays visible (half a box unit here).
        QCOMPARE(item.visible_local_rect(), QRectF(0, 0, 0.5, 540));
        // The bounding rectangle shrinks to the visible part, so the scene does not look for the
        // layer where it shows nothing.
        QCOMPARE(item.boundingRect(), item.visible_local_rect());
        // Negative values become 0; halves round to even when read.
        item.set_crop(-4, 2.5, 3.5, 0);
        // 2.5 is the telling value: rounding halves up would give 3, rounding to even gives 2. 3.5
        // becomes 4 either way.
        const std::array<int, 4> rounded{0, 2, 4, 0};
        QCOMPARE(item.crop_values(), rounded);
    }

    void a_crossed_perspective_is_stored_and_changes_nothing_drawn() {
        LegacyItemStage stage(640, 360, 1.0);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("a"), ClipKind::Color, QRectF(100, 100, 200, 100));
        item->set_color_matte(QStringLiteral("#ff0000"));
        const QImage before = legacy_item_render(stage.view.scene());
        const QList<double> crossed{1, 0, 0, 0, 0, 1, 1, 1};
        item->set_perspective(true, crossed);
        QCOMPARE(item->perspective_values(), crossed);
        QVERIFY(item->perspective_enabled());
        // The two renders must match pixel for pixel. The values are kept and reported as enabled,
        // yet the matte is drawn as the plain box it was.
        QCOMPARE(legacy_item_render(stage.view.scene()), before);
        // Values are clamped; a list of the wrong length changes nothing.
        item->set_perspective(true, {-1, 0, 2, 0, 0, 1, 1, 1});
        // Clamping works on single values: -1 becomes 0, 2 becomes 1, and the other six stay as
        // given.
        QCOMPARE(item->perspective_values(), QList<double>({0, 0, 1, 0, 0, 1, 1, 1}));
        item->set_perspective(false, {0.1, 0.1});
        // The call before asked to switch the perspective off, but its list has two values instead
        // of eight. It is refused as a whole, so the flag stays on too.
        QVERIFY(item->perspective_enabled());
    }

    void the_text_shadow_keeps_its_offset_along_the_canvas_axes_data() {
        QTest::addColumn<double>("rotation");
        QTest::newRow("upright") << 0.0;
        QTest::newRow("quarter turn") << 90.0;
        QTest::newRow("oblique") << 30.0;
    }
    void the_text_shadow_keeps_its_offset_along_the_canvas_axes() {
        QFETCH(double, rotation);
        LegacyTransformLayerItem text(QStringLiteral("t"), 300, 120, ClipKind::Text);
        text.set_geometry_values(100, 100, 300, 120);
        text.set_rotation(rotation);
        QVERIFY(!text.text_shadow_child());
        text.set_drop_shadow(true, 0.6, 12, 10, 4);
        QVERIFY(text.text_shadow_child() && text.text_shadow_child()->isVisible());
        QCOMPARE(text.text_shadow_child()->opacity(), 0.6);
        // Subtracting the two mapped points cancels the item's own position and leaves the offset
        // as seen on the canvas. At a quarter turn the shadow has to sit at (4, -10) from the text
        // in the item's own coordinates to appear at (10, 4).
        const QPointF offset = text.mapToScene(text.text_shadow_child()->pos()) - text.mapToScene(text.text_child()->pos());
        QVERIFY2(std::abs(offset.x() - 10) < 1e-6 && std::abs(offset.y() - 4) < 1e-6,
                 qPrintable(QStringLiteral("%1, %2").arg(offset.x()).arg(offset.y())));
        // Rotating afterwards lays the shadow out again.
        text.set_rotation(rotation + 45);
        const QPointF turned = text.mapToScene(text.text_shadow_child()->pos()) - text.mapToScene(text.text_child()->pos());
        QVERIFY(std::abs(turned.x() - 10) < 1e-6 && std::abs(turned.y() - 4) < 1e-6);
        // A faint shadow hides it.
        text.set_drop_shadow(true, 0.0004, 12, 10, 4);
        // An opacity of 0.0004 is above zero but still counts as no shadow. The child is kept and
        // only hidden.
        QVERIFY(!text.text_shadow_child()->isVisible());

        LegacyTransformLayerItem shape(QStringLiteral("s"), 300, 120, ClipKind::Shape);
        shape.set_drop_shadow(true, 0.6, 12, 10, 4);
        QVERIFY(!shape.text_shadow_child());
        // Only text draws its shadow through a child of its own; a shape with the same settings
        // must not gain one.
        QVERIFY(shape.childItems().isEmpty());
    }

    void construction_by_kind() {
        LegacyTransformLayerItem video(QStringLiteral("v"), 10, 5, ClipKind::Base);
        QVERIFY(video.video_child());
        QCOMPARE(video.video_child()->aspectRatioMode(), Qt::IgnoreAspectRatio);
        // The box is raised to the smallest side of 20 in both directions, while the source size
        // below keeps the 10 × 5 it was given.
        QCOMPARE(video.full_local_rect(), QRectF(0, 0, 20, 20));
        QCOMPARE(video.source_size(), QSizeF(10, 5));
        QVERIFY(video.flags() & QGraphicsItem::ItemClipsChildrenToShape);
        LegacyTransformLayerItem text(QStringLiteral("t"), 300, 100, ClipKind::Text);
        QVERIFY(!text.video_child());
        QVERIFY(text.text_child() && !text.text_child()->pixmap().isNull());
        QCOMPARE(text.text_style().text, QStringLiteral("テキスト"));
        QCOMPARE(int(text.text_style().font_size), 48);
        // Text may run past its box.
        QVERIFY(!(text.flags() & QGraphicsItem::ItemClipsChildrenToShape));
        LegacyTransformLayerItem image(QStringLiteral("i"), 100, 100, ClipKind::Image);
        QVERIFY(!image.video_child() && !image.text_child());
        image.set_image(legacy_item_picture(40, 30, Qt::green));
        // The source size follows the picture, while the box stays at 100 × 100. The 4:3 picture
        // is therefore stretched to the square.
        QCOMPARE(image.source_size(), QSizeF(40, 30));
        // The picture fills the whole box.
        QCOMPARE(image.image_child()->mapRectToParent(image.image_child()->boundingRect()), QRectF(0, 0, 100, 100));
    }

    void thumbnails_until_the_first_frame() {
        LegacyTransformLayerItem item(QStringLiteral("v"), 160, 90, ClipKind::Video);
        QVERIFY(!item.has_thumbnail_source());
        // A bridge covers the video with the thumbnail, so without one there is nothing to show
        // and the call says no.
        QVERIFY(!item.begin_visual_bridge());
        item.set_thumbnail(legacy_item_picture(16, 9, Qt::blue));
        QVERIFY(item.has_thumbnail_source());
        QCOMPARE(item.thumbnail_child()->zValue(), 2.0);
        item.begin_video_frame_wait();
        QVERIFY(item.waiting_for_first_frame());
        QVERIFY(item.thumbnail_child()->isVisible());
        // An invalid frame counts nothing.
        item._on_video_frame(QVideoFrame());
        QCOMPARE(int(item.video_frame_serial()), 0);
        // The frame has a size and a pixel format but no picture written into it. Being valid is
        // all the counting needs, and calling _on_video_frame directly spares the test a media
        // file.
        QVideoFrame frame(QVideoFrameFormat(QSize(16, 16), QVideoFrameFormat::Format_BGRA8888));
        item._on_video_frame(frame);
        QCOMPARE(int(item.video_frame_serial()), 1);
        QVERIFY(item.has_live_video_frame());
        // The first valid frame trades places: thumbnail off, video on, without a further call.
        QVERIFY(!item.thumbnail_child()->isVisible());
        QVERIFY(item.video_child()->isVisible());
        // After a live frame only a forced request shows the thumbnail.
        item.show_thumbnail(true);
        QVERIFY(!item.thumbnail_child()->isVisible());
        item.show_thumbnail(true, true);
        QVERIFY(item.thumbnail_child()->isVisible());
        QVERIFY(!item.video_child()->isVisible());
        // A bridge keeps the thumbnail over new frames until it ends.
        QVERIFY(item.begin_visual_bridge());
        item._on_video_frame(frame);
        // Frames go on being counted under the bridge although the picture does not change, so the
        // serial cannot be used to tell what is on show.
        QCOMPARE(int(item.video_frame_serial()), 2);
        QVERIFY(item.thumbnail_child()->isVisible());
        item.end_visual_bridge();
        QVERIFY(!item.thumbnail_child()->isVisible());
        QVERIFY(item.video_child()->isVisible());
        item.clear_thumbnail_source();
        QVERIFY(!item.has_thumbnail_source());
    }

    // A paused still is shown in place of the video, not over it (the
    // layer's opacity applies to each child on its own), and stays while a
    // thumbnail is bound and hidden, another player is attached or a seek's
    // frame arrives; the frames of playback replace it.
    void a_paused_still_takes_the_video_place_until_played_frames() {
        LegacyItemStage stage(160, 90, 1.0);
        LegacyTransformLayerItem *item = stage.add(QStringLiteral("v"), ClipKind::Video, QRectF(0, 0, 160, 90));
        // At half opacity a still laid over a visible video would let the video shine through,
        // which is why the checks below want the video child hidden and not merely covered.
        item->setOpacity(0.5);
        QMediaPlayer player;
        item->set_player(&player);
        const QVideoFrame frame(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_BGRA8888));
        item->_on_video_frame(frame);
        QVERIFY(item->video_child()->isVisible());
        QCOMPARE(shown_picture(*item), QColor());

        QTemporaryDir folder;
        const QString still = folder.filePath(QStringLiteral("still.png"));
        QVERIFY(legacy_item_picture(16, 9, Qt::yellow).save(still));
        item->set_high_res_still_path(still);
        item->show_high_res_still(true);
        QCOMPARE(shown_picture(*item), QColor(Qt::yellow));
        QVERIFY(!item->video_child()->isVisible());
        // The window binds the clip's thumbnail while stopped.
        item->set_thumbnail(legacy_item_picture(16, 9, Qt::blue));
        // An ordinary, unforced request. With a still on show, the newly bound blue thumbnail must
        // stay hidden.
        item->show_thumbnail(true);
        QCOMPARE(shown_picture(*item), QColor(Qt::yellow));
        QVERIFY(!item->video_child()->isVisible());
        QMediaPlayer reloaded;
        // Attaching a player normally makes the video child visible, as
        // a_player_shows_its_video_through_the_child checks. Here the still has to hold it back.
        item->set_player(&reloaded);
        QVERIFY(!item->video_child()->isVisible());
        // A frame arriving while playback is off stands for the result of a seek and must leave
        // the still in place.
        item->_on_video_frame(frame);
        QCOMPARE(shown_picture(*item), QColor(Qt::yellow));
        QVERIFY(!item->video_child()->isVisible());

        // The view's playback state is what tells a played frame from a seek's. The same frame
        // object is sent again, so nothing else differs.
        stage.view.set_playback_active(true);
        item->_on_video_frame(frame);
        QCOMPARE(shown_picture(*item), QColor());
        QVERIFY(item->video_child()->isVisible());

        // Hidden by the window, the still gives the video back.
        stage.view.set_playback_active(false);
        item->show_high_res_still(true);
        QCOMPARE(shown_picture(*item), QColor(Qt::yellow));
        item->clear_high_res_still();
        QCOMPARE(shown_picture(*item), QColor());
        QVERIFY(item->video_child()->isVisible());
        // Clearing also forgets the picture, so a later request to show a still finds none and
        // leaves the video alone.
        item->show_high_res_still(true);
        QCOMPARE(shown_picture(*item), QColor());
        // The players are declared after the stage and so are destroyed before it. The item must
        // let go of its player while that still exists.
        item->set_player(nullptr);
    }

    void a_player_shows_its_video_through_the_child() {
        LegacyTransformLayerItem item(QStringLiteral("v"), 160, 90, ClipKind::Video);
        QMediaPlayer player;
        // Gives the item a live frame before the player comes, so the check below shows that
        // attaching a player resets that state.
        item._on_video_frame(QVideoFrame(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_BGRA8888)));
        item.set_player(&player);
        QCOMPARE(player.videoOutput(), static_cast<QObject *>(item.video_child()));
        QVERIFY(!item.has_live_video_frame());
        QVERIFY(item.video_child()->isVisible());
        item.set_player(nullptr);
        QVERIFY(!item.video_child()->isVisible());
        // The old player is left to its owner.
        QCOMPARE(player.videoOutput(), static_cast<QObject *>(item.video_child()));
        // Items without a video child only keep the player.
        LegacyTransformLayerItem matte(QStringLiteral("c"), 160, 90, ClipKind::Color);
        matte.set_player(&player);
        // A matte has no child to draw video with. It keeps the player, and the player's video
        // output stays as it was.
        QCOMPARE(matte.player(), &player);
    }
};

int main(int argc, char **argv) {
    // The view reads the switch while it is being built, so it has to be in place before the first
    // test creates one.
    qputenv("NOVUE_SOFTWARE_CANVAS", "1");
    QApplication app(argc, argv);
    TestLegacyTransformLayerItem test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legacy_transform_layer_item.moc"
