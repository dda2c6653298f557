// The graphics-view canvas on its OpenGL viewport: chosen when a context
// can be made and the software switch is off, reported as "OpenGL", and
// playback leaves smooth scaling on (the graphics card scales).  Needs the
// X server with Mesa that ./test.sh starts (VELMORA_TEST_DISPLAY); it skips
// without it.

#include "canvas/legacy_canvas_view.h"
#include "support/test_support.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QSignalSpy>
#include <QTest>

using namespace velmora::canvas;

class TestLegacyCanvasOpenGl : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void the_opengl_viewport_keeps_smooth_scaling() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        qunsetenv("NOVUE_SOFTWARE_CANVAS");
        LegacyCanvasView view;
        if (!view.opengl_viewport) QSKIP("no OpenGL context on this display");
        QVERIFY(qobject_cast<QOpenGLWidget *>(view.viewport()));
        QCOMPARE(view.render_backend_name(), QStringLiteral("OpenGL"));
        QCOMPARE(view.viewportUpdateMode(), QGraphicsView::FullViewportUpdate);
        view.set_playback_active(true);
        QVERIFY(view.playback_active());
        QVERIFY(view.renderHints() & QPainter::SmoothPixmapTransform);
        view.set_playback_active(false);
        QVERIFY(!view.playback_active());
        QVERIFY(view.renderHints() & QPainter::SmoothPixmapTransform);
        // Frames drawn on the graphics card are counted too.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int before = view.presentation_serial();
        view.request_presentation_update();
        QTRY_VERIFY(view.presentation_serial() > before);
    }

    void the_software_switch_keeps_it_off() {
        qputenv("NOVUE_SOFTWARE_CANVAS", "1");
        LegacyCanvasView view;
        qunsetenv("NOVUE_SOFTWARE_CANVAS");
        QVERIFY(!view.opengl_viewport);
        QVERIFY(!qobject_cast<QOpenGLWidget *>(view.viewport()));
        QCOMPARE(view.render_backend_name(), QStringLiteral("ソフトウェア"));
    }
};

int main(int argc, char **argv) {
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    TestLegacyCanvasOpenGl test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_legacy_canvas_opengl.moc"
