// The composition on the real window: a project with a generated video
// clip, an image, a text and a shape, made through the window's own clip
// commands, shows each at its place on the Qt Quick canvas (the video with
// frames from its preview player).  The picture is kept as
// artefacts/preview-canvas.png in the build tree.  Needs the X server that
// ./test.sh starts (VELMORA_TEST_DISPLAY) and an OpenGL scene graph; it
// skips without them.

#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QStackedLayout>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

namespace {

VideoInfo screenshot_probe(int width, int height, qint64 duration_ms) {
    VideoInfo info;
    info.width = width;
    info.height = height;
    info.duration_ms = duration_ms;
    info.fps = 25.0;
    info.has_audio = false;
    return info;
}

}  // namespace

class TestMainWindowCanvasScreenshot : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    void a_project_shows_every_clip_kind_at_its_place() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        QVERIFY(home_.valid());
        test::WindowHome::clear_settings();
        QTemporaryDir media;
        const QString video_path = media.filePath(QStringLiteral("magenta.mp4"));
        QString error;
        if (!testing::run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                  QStringLiteral("color=c=0xff00ff:size=160x90:rate=25:duration=4"), QStringLiteral("-c:v"),
                                  QStringLiteral("libx264"), QStringLiteral("-preset"), QStringLiteral("ultrafast"),
                                  QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"), video_path},
                                 &error))
            QSKIP(qPrintable(QStringLiteral("no test video: ") + error));
        const QString image_path = media.filePath(QStringLiteral("red.png"));
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(QColor(QStringLiteral("#ff0000")));
        QVERIFY(red.save(image_path));

        MainWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1480, 920);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP(qPrintable(QStringLiteral("no Qt Quick canvas: ") + w._preview->fallback_message()));

        // A 640 x 360 sequence.
        w.sequence_page->canvas_width_spin->setValue(640);
        w.sequence_page->canvas_height_spin->setValue(360);
        w._apply_canvas_settings(true);
        w.video_info = screenshot_probe(640, 360, 10000);
        test::load_change(w, [&](ProjectState &state) { state.project_duration_ms = 10000; });
        w._engines->set_ffprobe_path(QStringLiteral("/usr/bin/ffprobe"));

        TextLayerOptions text_options;
        text_options.start_ms = 0;
        text_options.end_ms = 4000;
        text_options.style.text = QStringLiteral("██████");
        text_options.style.font_size = 72;
        text_options.style.font_family = QStringLiteral("DejaVu Sans");
        text_options.style.text_background_color = QStringLiteral("#ffff00");
        text_options.style.text_background_opacity = 1.0;
        const std::optional<QString> video = w.clip_creation().add_video(video_path, 0, std::nullopt, screenshot_probe(160, 90, 4000));
        const std::optional<QString> image = w.clip_creation().add_image(image_path, 0);
        const std::optional<QString> text = w.clip_creation().add_text(text_options);
        const std::optional<QString> shape = w.clip_creation().add_shape(QStringLiteral("rectangle"), 0, 4000);
        QVERIFY(video && image && text && shape);
        // The page swapped to the canvas once clips exist.
        QCOMPARE(w.layout_view->preview_surface_stack->currentWidget(), w.canvas_view.data());

        // Each clip at a box of its own.
        const struct {
            QString id;
            QRectF box;
        } boxes[] = {
            {*video, {200, 20, 160, 90}},
            {*image, {20, 20, 120, 120}},
            {*text, {300, 220, 300, 120}},
            {*shape, {400, 130, 160, 70}},
        };
        for (const auto &entry : boxes) {
            test::load_clip_change(w, entry.id, [&](LayerState &s) {
                s.x = entry.box.x();
                s.y = entry.box.y();
                s.width = entry.box.width();
                s.height = entry.box.height();
                if (entry.id == *shape) s.shape_fill_color = QStringLiteral("#0000ff");
            });
        }
        w.select_layer(std::nullopt);

        QQuickView *view = quick->_view_window();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        if (!view->rendererInterface() || view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("no OpenGL scene graph on this display");

        // The playhead inside the clips: the video's preview player shows
        // its frame through the canvas item.
        w._set_project_position(500);
        canvas::LayerItem *video_item = w.layers.value(*video)->item.get();
        QVERIFY(video_item);
        QVERIFY(w.layers.value(*video)->player);
        QTRY_VERIFY_WITH_TIMEOUT(video_item->has_live_video_frame(), 15000);
        const int serial = quick->presentation_serial();
        quick->request_presentation_update();
        QTRY_VERIFY(quick->presentation_serial() > serial);
        QImage frame;
        QTRY_VERIFY(!(frame = view->grabWindow()).isNull());

        const QString folder = QDir(testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(frame.save(QDir(folder).filePath(QStringLiteral("preview-canvas.png"))));

        // The scene fits the canvas into the view less 6 pixels a side and
        // centres it.
        const double ratio = frame.devicePixelRatio();
        const double view_w = frame.width() / ratio;
        const double view_h = frame.height() / ratio;
        const double scale = std::min((view_w - 12) / 640.0, (view_h - 12) / 360.0);
        const double ox = (view_w - 640 * scale) / 2.0;
        const double oy = (view_h - 360 * scale) / 2.0;
        auto at = [&](double x, double y) {
            return frame.pixelColor(int((ox + x * scale) * ratio), int((oy + y * scale) * ratio));
        };
        const struct {
            const char *what;
            QPointF point;
            QColor expected;
        } samples[] = {
            {"video", {280, 65}, QColor(255, 0, 255)},
            {"image", {80, 80}, QColor(255, 0, 0)},
            {"shape", {480, 165}, QColor(0, 0, 255)},
            {"text background", {590, 330}, QColor(255, 255, 0)},
            {"empty canvas", {200, 250}, QColor(0, 0, 0)},
        };
        for (const auto &sample : samples) {
            const QColor got = at(sample.point.x(), sample.point.y());
            const int distance = std::abs(got.red() - sample.expected.red()) +
                                 std::abs(got.green() - sample.expected.green()) +
                                 std::abs(got.blue() - sample.expected.blue());
            QVERIFY2(distance < 60, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(sample.what), got.name())));
        }
        // The text's glyphs are drawn over its background.
        bool glyphs = false;
        for (int y = 225; y < 335 && !glyphs; y += 4)
            for (int x = 305; x < 595 && !glyphs; x += 4) glyphs = at(x, y).blue() > 200;
        QVERIFY(glyphs);
        // Closing tears the canvas down with a player still attached.
        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
        QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), 20000);
    }
};

int main(int argc, char **argv) {
    // A real X server with Mesa's OpenGL when the test script provides one.
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestMainWindowCanvasScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_canvas_screenshot.moc"
