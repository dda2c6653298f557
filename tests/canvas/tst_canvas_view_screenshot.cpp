// The preview canvas on a real screen: a playing generated video, an image,
// a text, a shape and a colour matte on a 640 x 360 canvas, each sampled at
// its place and saved as artefacts/preview-canvas-items.png in the build tree;
// presented frames counted, the export freeze grabbed, keyboard focus in
// crop mode.  Needs the X server that ./test.sh starts
// (VELMORA_TEST_DISPLAY) and an OpenGL scene graph; it skips without them.

#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"
#include "runtime/session_env_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora::canvas;
using velmora::TextAlignment;
using velmora::TextStyle;
using velmora::TextVerticalAlignment;
using velmora::ClipKind;

namespace {

// Shows the canvas at its size and answers whether an OpenGL scene graph
// draws it.
bool show_with_opengl(CanvasView &view, const QSize &size) {
    // Returning false here means "cannot test on this display": each caller turns it into a skip,
    // not a failure.
    view.resize(size);
    view.show();
    // The scene graph only starts once its window is exposed, so the renderer query below has to
    // come after this wait.
    if (!QTest::qWaitForWindowExposed(&view)) return false;
    QQuickView *quick = view._view_window();
    if (!QTest::qWaitFor([quick] { return quick->rendererInterface() != nullptr; }, 5000)) return false;
    // The check turns away only Qt's software renderer. That the remaining choice is OpenGL comes
    // from QSG_RHI_BACKEND, which main sets together with the test display.
    return quick->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
}

}  // namespace

// Runs the real CanvasView in a real window, so every slot follows one order: isolated user
// folders, then the view, then show_with_opengl, then the checks, then view.shutdown(). The
// folders are declared before the view so that they outlive it. Waits go through the QTRY macros
// because frames, focus and video arrive through the event loop.
class TestCanvasViewScreenshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function, and a skip here skips that function. The
    // platform is xcb when main found VELMORA_TEST_DISPLAY, or when the caller's own environment
    // selects it.
    void init() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
    }

    // Builds one layer per clip kind in boxes that do not overlap, so the stacking order cannot
    // affect a sample. The window is then shown, the video played until a frame arrives, the
    // window grabbed, and single pixels compared with the colours put in.
    void clips_show_at_their_places() {
        velmora::testing::IsolatedUserFolders folders;
        // A solid magenta video, playing in the layer at the canvas's top.
        QTemporaryDir media;
        // The file lives in the temporary folder, which is declared before the view and the player
        // and is therefore deleted after both are gone.
        const QString video_path = media.filePath(QStringLiteral("magenta.mp4"));
        QString error;
        // Four seconds at 25 frames a second give 100 identical frames, so it does not matter
        // which one is on screen when the player pauses. An ffmpeg that is absent or cannot encode
        // this leads to a skip, since the canvas is not at fault.
        if (!velmora::testing::run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                           QStringLiteral("color=c=0xff00ff:size=160x90:rate=25:duration=4"),
                                           QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                                           QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"),
                                           QStringLiteral("yuv420p"), video_path},
                                          &error))
            QSKIP(qPrintable(QStringLiteral("no test video: ") + error));
        CanvasView view;
        // The canvas fills the view exactly: 640 x 360 pixels at scale 1
        // with the scene's margin around it.
        view.set_canvas(640, 360, QColor(QStringLiteral("#000000")));
        // The vector owns the layers while the view gets raw pointers. Holding them through
        // unique_ptr keeps those pointers valid when the vector grows.
        std::vector<std::unique_ptr<TransformLayerItem>> items;
        // The box gives both the item's own size and its place on the canvas, so each layer starts
        // out unscaled. The returned pointer is for setting content and stays owned by the vector.
        auto add = [&](const QString &id, ClipKind kind, const QRectF &box) {
            items.push_back(std::make_unique<TransformLayerItem>(id, box.width(), box.height(), kind));
            TransformLayerItem *item = items.back().get();
            item->set_geometry_values(box.x(), box.y(), box.width(), box.height());
            return item;
        };
        // A square picture for a square 120 x 120 box: it fills the box without bars, whatever way
        // it is fitted.
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(QColor(QStringLiteral("#ff0000")));
        TransformLayerItem *image = add(QStringLiteral("image"), ClipKind::Image, QRectF(20, 20, 120, 120));
        image->set_image(QPixmap::fromImage(red));
        TransformLayerItem *shape = add(QStringLiteral("shape"), ClipKind::Shape, QRectF(400, 40, 160, 100));
        ShapeContent rectangle;
        rectangle.fill_color = QStringLiteral("#0000ff");
        shape->set_shape(rectangle);
        shape->set_source_size(160, 100);
        TransformLayerItem *matte = add(QStringLiteral("matte"), ClipKind::Color, QRectF(20, 220, 120, 100));
        matte->set_color_matte(QStringLiteral("#00ff00"));
        TransformLayerItem *text = add(QStringLiteral("text"), ClipKind::Text, QRectF(300, 220, 300, 120));
        TextStyle content;
        content.text = QStringLiteral("██████");
        content.font_size = 72;
        content.font_family = QStringLiteral("DejaVu Sans");
        // An opaque yellow background on a black canvas gives the text check further down bright
        // pixels to find.
        content.text_background_color = QStringLiteral("#ffff00");
        content.text_background_opacity = 1.0;
        text->set_text(content);
        TransformLayerItem *video = add(QStringLiteral("video"), ClipKind::Video, QRectF(200, 20, 160, 90));
        video->set_source_size(160, 90);
        for (auto &item : items) view.add_layer_item(item.get());

        // 652 x 372 is the 640 x 360 canvas plus 12 pixels each way, a margin of 6 on every side.
        if (!show_with_opengl(view, QSize(652, 372))) QSKIP("no OpenGL scene graph on this display");
        QQuickView *quick = view._view_window();
        QMediaPlayer player;
        player.setSource(QUrl::fromLocalFile(video_path));
        // The layer is connected before playback starts, so that the first decoded frames already
        // have an output to go to.
        video->set_player(&player);
        player.play();
        // The scene reports each frame of the layer's video output.
        QTRY_VERIFY_WITH_TIMEOUT(video->has_live_video_frame(), 10000);
        player.pause();
        // The serial is read before the request, so the wait ends only on a frame presented after
        // the video picture had arrived. Without it the grab could show an older scene.
        const int before = view.presentation_serial();
        view.request_presentation_update();
        QTRY_VERIFY(view.presentation_serial() > before);
        QImage frame;
        // The grab is assigned inside the condition, so each retry takes a new one until a picture
        // comes back.
        QTRY_VERIFY((frame = quick->grabWindow()).isNull() == false);

        const QString folder = QDir(velmora::testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        // Saved before any colour is checked, so the picture is there to look at when a comparison
        // below fails.
        QVERIFY(frame.save(QDir(folder).filePath(QStringLiteral("preview-canvas-items.png"))));

        // Canvas (x, y) lies at view (x, y) plus the scene's centring offset.
        const double scale = std::min(frame.width() / 652.0, frame.height() / 372.0);
        // Works from the grabbed size, which may differ from the window size on a scaled display.
        // A 652 x 372 grab has scale 1 and offsets of 6, so canvas (80, 80) reads pixel (86, 86);
        // a 1304 x 744 grab has scale 2 and offsets of 12, and reads (172, 172).
        auto at = [&](double x, double y) {
            const double ox = (frame.width() - 640 * scale) / 2.0;
            const double oy = (frame.height() - 360 * scale) / 2.0;
            return frame.pixelColor(int(ox + x * scale), int(oy + y * scale));
        };
        // The first four points are the centres of their boxes, far from blended edges: the
        // video's is 200 + 160 / 2 = 280 by 20 + 90 / 2 = 65. The last point lies outside every
        // box.
        const struct {
            const char *what;
            QPointF point;
            QColor expected;
        } samples[] = {
            {"image", {80, 80}, QColor(255, 0, 0)},
            {"video", {280, 65}, QColor(255, 0, 255)},
            {"shape", {480, 90}, QColor(0, 0, 255)},
            {"matte", {80, 270}, QColor(0, 255, 0)},
            {"empty canvas", {250, 180}, QColor(0, 0, 0)},
        };
        for (const auto &sample : samples) {
            const QColor got = at(sample.point.x(), sample.point.y());
            // Sums the differences of the three channels. The limit of 60 leaves room for the
            // colour loss of video encoding, yet any two expected colours are at least 255 apart,
            // so one layer cannot pass for another.
            const int distance = std::abs(got.red() - sample.expected.red()) +
                                 std::abs(got.green() - sample.expected.green()) +
                                 std::abs(got.blue() - sample.expected.blue());
            QVERIFY2(distance < 60, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(sample.what), got.name())));
        }
        // The text box shows its picture: something other than the canvas.
        bool text_drawn = false;
        // Walks a 4 pixel grid that stays 5 pixels inside the text box and stops at the first
        // bright hit. Pure yellow has a lightness of about 127 and black has 0, so 100 separates
        // them.
        for (int y = 225; y < 335 && !text_drawn; y += 4)
            for (int x = 305; x < 595 && !text_drawn; x += 4) text_drawn = at(x, y).lightness() > 100;
        QVERIFY(text_drawn);
        // The player is the last of these objects to be declared and so the first to be destroyed;
        // the layer has to let go of it before that.
        video->set_player(nullptr);
        view.shutdown();
    }

    void presented_frames_advance_the_serial() {
        velmora::testing::IsolatedUserFolders folders;
        CanvasView view;
        if (!show_with_opengl(view, QSize(320, 180))) QSKIP("no OpenGL scene graph on this display");
        // The spy and the starting serial are taken back to back, after the window is up, so that
        // both counts begin at the same frame.
        QSignalSpy swapped(&view, &CanvasView::frame_swapped);
        const int before = view.presentation_serial();
        // Each round waits for its own frame before asking for the next; three requests made at
        // once could be merged into a single frame.
        for (int i = 0; i < 3; ++i) {
            const int serial = view.presentation_serial();
            view.request_presentation_update();
            QTRY_VERIFY(view.presentation_serial() > serial);
        }
        // At least three, not exactly three: the window may also present frames nobody here asked
        // for.
        QVERIFY(view.presentation_serial() - before >= 3);
        // One signal per counted frame, stamped with a rising clock.
        QCOMPARE(swapped.size(), view.presentation_serial() - before);
        for (int i = 1; i < swapped.size(); ++i)
            QVERIFY(swapped[i][0].toDouble() >= swapped[i - 1][0].toDouble());
        // After shutdown the serial stands still.
        view.shutdown();
        // Pending events are delivered after the reading, so a late frame notice would show up as
        // a changed serial.
        const int stopped = view.presentation_serial();
        QCoreApplication::processEvents();
        QCOMPARE(view.presentation_serial(), stopped);
    }

    // Follows one freeze from start to end: a frame is presented, the grab is written to a file,
    // the bridge offers that file to the scene, and clearing hides it again.
    void the_export_freeze_shows_a_grab_of_the_view() {
        velmora::testing::IsolatedUserFolders folders;
        CanvasView view;
        view.set_canvas(320, 180, QColor(QStringLiteral("#336699")));
        if (!show_with_opengl(view, QSize(332, 192))) QSKIP("no OpenGL scene graph on this display");
        view.request_presentation_update();
        QTRY_VERIFY(view.presentation_serial() > 0);   // a frame to grab
        QVERIFY(view.freeze_for_export());
        QVERIFY(view.bridge()->freezeVisible());
        // The bridge hands out a URL for the scene to load, so it is turned back into a path
        // before the file checks.
        const QString file = QUrl(view.bridge()->freezeSource()).toLocalFile();
        QVERIFY2(QRegularExpression(QStringLiteral("^export_freeze_[0-9a-f]{8}\\.velcache$"))
                     .match(QFileInfo(file).fileName())
                     .hasMatch(),
                 qPrintable(file));
        QCOMPARE(QFileInfo(file).dir().dirName(), QStringLiteral("quick_canvas"));
        // The format is named because the .velcache suffix tells Qt nothing about the PNG data
        // inside.
        const QImage picture(file, "PNG");
        QVERIFY(!picture.isNull());
        // The grab is the canvas as shown: its colour in the middle.
        const QColor middle = picture.pixelColor(picture.width() / 2, picture.height() / 2);
        QVERIFY2(std::abs(middle.red() - 0x33) + std::abs(middle.green() - 0x66) + std::abs(middle.blue() - 0x99) < 30,
                 qPrintable(middle.name()));
        view.clear_export_freeze();
        QVERIFY(!view.bridge()->freezeVisible());
        // Clearing only hides the picture; the file itself must still be on disk afterwards.
        QVERIFY(QFileInfo::exists(file));
        view.shutdown();
    }

    // Checks both ways out of crop mode on the same item. The third argument of crop_finished
    // tells them apart: false after Escape, true after Return.
    void crop_mode_gives_the_scene_the_keyboard() {
        velmora::testing::IsolatedUserFolders folders;
        CanvasView view;
        TransformLayerItem item(QStringLiteral("c"), 200, 100, ClipKind::Color);
        item.set_geometry_values(20, 20, 200, 100);
        view.add_layer_item(&item);
        if (!show_with_opengl(view, QSize(400, 240))) QSKIP("no OpenGL scene graph on this display");
        // A window inside the view can only receive keyboard focus while the view is the active
        // window, so activation comes before crop mode.
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        QSignalSpy finished(&view, &CanvasView::crop_finished);
        view.start_crop_mode(&item);
        QTRY_COMPARE(QGuiApplication::focusWindow(), static_cast<QWindow *>(view._view_window()));
        // Escape typed into the scene's window cancels the crop.
        QTest::keyClick(view._view_window(), Qt::Key_Escape);
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished[0][2].toBool(), false);
        // Starting again on the same item also shows that a cancelled crop leaves the view able to
        // enter the mode anew.
        view.start_crop_mode(&item);
        QTest::keyClick(view._view_window(), Qt::Key_Return);
        QTRY_COMPARE(finished.size(), 2);
        QCOMPARE(finished[1][2].toBool(), true);
        // The item is declared after the view and is destroyed before it, so it is taken out of
        // the view first.
        view.remove_layer_item(&item);
        view.shutdown();
    }
};

// Written out in place of QTEST_MAIN because the environment must be set before QApplication is
// constructed, which is when Qt picks its platform plugin. Without the variable nothing is
// changed, and init skips the tests unless the platform is xcb anyway.
int main(int argc, char **argv) {
    // A real X server with Mesa's OpenGL when the test script provides one.
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestCanvasViewScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_canvas_view_screenshot.moc"
