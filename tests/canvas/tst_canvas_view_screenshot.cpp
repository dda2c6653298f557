// The preview canvas drawn for real: an image, a text, a shape and a colour
// matte on a 640 x 360 canvas, each sampled at its place, saved as
// artefacts/preview-canvas.png in the build tree.  Needs the X server that
// ./test.sh starts (VELMORA_TEST_DISPLAY) and an OpenGL scene graph; it
// skips without them.

#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"
#include "runtime/session_env_fixture.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QtTest>

#include <memory>
#include <vector>

using namespace velmora::canvas;

class TestCanvasViewScreenshot : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void clips_show_at_their_places() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        velmora::testing::IsolatedUserFolders folders;
        CanvasView view;
        // The canvas fills the view exactly: 640 x 360 pixels at scale 1
        // with the scene's margin around it.
        view.set_canvas(640, 360, QColor(QStringLiteral("#000000")));
        std::vector<std::unique_ptr<TransformLayerItem>> items;
        auto add = [&](const QString &id, const QString &kind, const QRectF &box) {
            items.push_back(std::make_unique<TransformLayerItem>(id, box.width(), box.height(), kind));
            TransformLayerItem *item = items.back().get();
            item->set_geometry_values(box.x(), box.y(), box.width(), box.height());
            return item;
        };
        QImage red(64, 64, QImage::Format_RGB32);
        red.fill(QColor(QStringLiteral("#ff0000")));
        TransformLayerItem *image = add(QStringLiteral("image"), QStringLiteral("image"), QRectF(20, 20, 120, 120));
        image->set_image(QPixmap::fromImage(red));
        TransformLayerItem *shape = add(QStringLiteral("shape"), QStringLiteral("shape"), QRectF(400, 40, 160, 100));
        ShapeContent rectangle;
        rectangle.fill_color = QStringLiteral("#0000ff");
        shape->set_shape(rectangle);
        shape->set_source_size(160, 100);
        TransformLayerItem *matte = add(QStringLiteral("matte"), QStringLiteral("color"), QRectF(20, 220, 120, 100));
        matte->set_color_matte(QStringLiteral("#00ff00"));
        TransformLayerItem *text = add(QStringLiteral("text"), QStringLiteral("text"), QRectF(300, 220, 300, 120));
        TextContent content;
        content.text = QStringLiteral("██████");
        content.font_size = 72;
        content.family = QStringLiteral("DejaVu Sans");
        content.background_color = QStringLiteral("#ffff00");
        content.background_opacity = 1.0;
        text->set_text(content);
        for (auto &item : items) view.add_layer_item(item.get());

        view.resize(652, 372);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QQuickView *quick = view._view_window();
        if (!quick->rendererInterface() ||
            quick->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("no OpenGL scene graph on this display");
        const int before = view.presentation_serial();
        view.request_presentation_update();
        QTRY_VERIFY(view.presentation_serial() > before);
        QImage frame;
        QTRY_VERIFY((frame = quick->grabWindow()).isNull() == false);

        const QString folder = QDir(velmora::testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(frame.save(QDir(folder).filePath(QStringLiteral("preview-canvas.png"))));

        // Canvas (x, y) lies at view (x, y) plus the scene's centring offset.
        const double scale = std::min(frame.width() / 652.0, frame.height() / 372.0);
        auto at = [&](double x, double y) {
            const double ox = (frame.width() - 640 * scale) / 2.0;
            const double oy = (frame.height() - 360 * scale) / 2.0;
            return frame.pixelColor(int(ox + x * scale), int(oy + y * scale));
        };
        const struct {
            const char *what;
            QPointF point;
            QColor expected;
        } samples[] = {
            {"image", {80, 80}, QColor(255, 0, 0)},
            {"shape", {480, 90}, QColor(0, 0, 255)},
            {"matte", {80, 270}, QColor(0, 255, 0)},
            {"empty canvas", {250, 180}, QColor(0, 0, 0)},
        };
        for (const auto &sample : samples) {
            const QColor got = at(sample.point.x(), sample.point.y());
            const int distance = std::abs(got.red() - sample.expected.red()) +
                                 std::abs(got.green() - sample.expected.green()) +
                                 std::abs(got.blue() - sample.expected.blue());
            QVERIFY2(distance < 60, qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(sample.what), got.name())));
        }
        // The text box shows its picture: something other than the canvas.
        bool text_drawn = false;
        for (int y = 225; y < 335 && !text_drawn; y += 4)
            for (int x = 305; x < 595 && !text_drawn; x += 4) text_drawn = at(x, y).lightness() > 100;
        QVERIFY(text_drawn);
        view.shutdown();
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
    TestCanvasViewScreenshot test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_canvas_view_screenshot.moc"
