// The preview canvas's colours against ffmpeg's own decode of the source, on
// a real screen: a BT.709-tagged colour-bars clip filling a 320 x 180 canvas
// with a yellow title below its bars, read back from the window while the
// clip plays, when a seek has landed while it is paused, and with the paused
// high-resolution still shown in its place.  Every bar and the title must be
// within 3 levels per channel of the reference.  Needs the X server that
// ./test.sh starts (VELMORA_TEST_DISPLAY) and an OpenGL scene graph; it
// skips without them.

#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"
#include "canvas/video_frame_relay.h"
#include "media/asset_workers.h"
#include "runtime/session_env_fixture.h"
#include "support/test_support.h"
#include "support/test_time.h"

#include <QApplication>
#include <QImage>
#include <QMediaPlayer>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace velmora::canvas;
using velmora::ClipKind;
using velmora::TextStyle;

namespace {

constexpr int COLOUR_CANVAS_WIDTH = 320;
constexpr int COLOUR_CANVAS_HEIGHT = 180;
constexpr int COLOUR_VIEW_MARGIN = 6;

bool show_colour_canvas(CanvasView &view, const QSize &size) {
    view.resize(size);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) return false;
    QQuickView *quick = view._view_window();
    if (!QTest::qWaitFor([quick] { return quick->rendererInterface() != nullptr; }, 5000)) return false;
    return quick->rendererInterface()->graphicsApi() != QSGRendererInterface::Software;
}

// The canvas point (x, y) in a grab of the view: the canvas is centred at
// scale 1 with the scene's margin around it.
QPoint colour_canvas_point(const QImage &frame, double x, double y) {
    const double scale = std::min(frame.width() / double(COLOUR_CANVAS_WIDTH + 2 * COLOUR_VIEW_MARGIN),
                                  frame.height() / double(COLOUR_CANVAS_HEIGHT + 2 * COLOUR_VIEW_MARGIN));
    const double ox = (frame.width() - COLOUR_CANVAS_WIDTH * scale) / 2.0;
    const double oy = (frame.height() - COLOUR_CANVAS_HEIGHT * scale) / 2.0;
    return {int(ox + x * scale), int(oy + y * scale)};
}

}  // namespace

class TestCanvasColour : public QObject {
    Q_OBJECT
    QTemporaryDir media_;
    QString bars_;
    QImage reference_;

    // Every sampled colour of a grab that is more than 3 levels from the
    // reference, as text; empty when all agree.
    QStringList wrong_colours(const QImage &frame) const {
        QStringList wrong;
        const auto check = [&](const QString &name, double x, double y, const QColor &expected) {
            const QColor seen = velmora::testing::mean_colour(frame, colour_canvas_point(frame, x, y), 1);
            if (velmora::testing::colour_difference(seen, expected) > 3)
                wrong << QStringLiteral("%1 %2 for %3").arg(name, seen.name(), expected.name());
        };
        for (const auto &[name, at] : velmora::testing::bars_sample_points()) {
            const QPoint source(int(at.x() * COLOUR_CANVAS_WIDTH), int(at.y() * COLOUR_CANVAS_HEIGHT));
            check(name, source.x(), source.y(), velmora::testing::mean_colour(reference_, source, 1));
        }
        check(QStringLiteral("title"), 40, 150, QColor(255, 255, 0));
        return wrong;
    }

private Q_SLOTS:
    void initTestCase() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        bars_ = media_.filePath(QStringLiteral("bars709.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_bt709_bars_video(bars_, 4.0, &error), qPrintable(error));
        reference_ = velmora::testing::decode_rgb_frame(bars_, 1.0);
        QCOMPARE(reference_.size(), QSize(COLOUR_CANVAS_WIDTH, COLOUR_CANVAS_HEIGHT));
    }

    void canvas_shows_the_source_colours_data() {
        QTest::addColumn<QString>("state");
        QTest::newRow("playing") << "playing";
        QTest::newRow("paused after a seek") << "paused";
        QTest::newRow("paused still") << "still";
    }
    void canvas_shows_the_source_colours() {
        QFETCH(QString, state);
        velmora::testing::IsolatedUserFolders folders;
        CanvasView view;
        view.set_canvas(COLOUR_CANVAS_WIDTH, COLOUR_CANVAS_HEIGHT, QColor(QStringLiteral("#000000")));
        TransformLayerItem video(QStringLiteral("bars"), COLOUR_CANVAS_WIDTH, COLOUR_CANVAS_HEIGHT, ClipKind::Video);
        video.set_geometry_values(0, 0, COLOUR_CANVAS_WIDTH, COLOUR_CANVAS_HEIGHT);
        video.set_source_size(COLOUR_CANVAS_WIDTH, COLOUR_CANVAS_HEIGHT);
        TransformLayerItem title(QStringLiteral("title"), 60, 40, ClipKind::Text);
        title.set_geometry_values(10, 130, 60, 40);
        TextStyle content;
        content.text = QStringLiteral("V");
        content.font_size = 24;
        content.font_color = QStringLiteral("#ffff00");
        content.text_background_color = QStringLiteral("#ffff00");
        content.text_background_opacity = 1.0;
        title.set_text(content);
        view.add_layer_item(&video);
        view.add_layer_item(&title);
        if (!show_colour_canvas(view, QSize(COLOUR_CANVAS_WIDTH + 2 * COLOUR_VIEW_MARGIN, COLOUR_CANVAS_HEIGHT + 2 * COLOUR_VIEW_MARGIN)))
            QSKIP("no OpenGL scene graph on this display");
        QQuickView *quick = view._view_window();

        QMediaPlayer player;
        if (state == QLatin1String("still")) {
            // The paused still alone, as the editor makes it for this frame.
            const QString still = media_.filePath(QStringLiteral("stills/bars.jpg"));
            velmora::media::PausedStillWorker worker(velmora::testing::find_program(QStringLiteral("ffmpeg")), bars_, 1.0,
                                                     QStringLiteral("still"), still, COLOUR_CANVAS_WIDTH, COLOUR_CANVAS_HEIGHT);
            QSignalSpy succeeded(&worker, &velmora::media::PausedStillWorker::succeeded);
            QSignalSpy finished(&worker, &QThread::finished);
            worker.start();
            QVERIFY(!finished.isEmpty() || finished.wait(velmora::testing::scaled_ms(30000)));
            QCOMPARE(succeeded.size(), 1);
            video.set_high_res_still_path(still);
            video.show_high_res_still(true);
        } else {
            // Through the frame relay, as every preview player of the editor.
            VideoFrameRelay::install(&player);
            player.setSource(QUrl::fromLocalFile(bars_));
            video.set_player(&player);
            player.play();
            QTRY_VERIFY_WITH_TIMEOUT(video.has_live_video_frame(), velmora::testing::scaled_ms(10000));
            if (state == QLatin1String("paused")) {
                player.pause();
                const int serial = video.video_frame_serial();
                player.setPosition(2000);
                QTRY_VERIFY_WITH_TIMEOUT(video.video_frame_serial() > serial, velmora::testing::scaled_ms(10000));
            }
        }
        // The picture settles once the layer's content is drawn: the still
        // is decoded asynchronously, the video by the frames that arrive.
        QImage frame;
        QStringList wrong;
        const auto shown = [&] {
            view.request_presentation_update();
            frame = quick->grabWindow();
            if (frame.isNull()) return false;
            wrong = wrong_colours(frame);
            const QColor cyan = frame.pixelColor(colour_canvas_point(frame, 0.372 * COLOUR_CANVAS_WIDTH, 0.25 * COLOUR_CANVAS_HEIGHT));
            return cyan.green() > 100;  // the bars are on screen, not the black canvas
        };
        QVERIFY(QTest::qWaitFor(shown, velmora::testing::scaled_ms(10000)));
        // A few more grabs let a late frame or texture upload land.
        for (int attempt = 0; attempt < 5 && !wrong.isEmpty(); ++attempt) {
            QTest::qWait(50);
            shown();
        }
        const QString folder = QDir(velmora::testing::build_dir()).filePath(QStringLiteral("artefacts"));
        if (QDir().mkpath(folder))
            frame.save(QDir(folder).filePath(QStringLiteral("canvas-colour-%1.png").arg(state)));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));

        player.stop();
        video.set_player(nullptr);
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
    TestCanvasColour test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_canvas_colour.moc"
