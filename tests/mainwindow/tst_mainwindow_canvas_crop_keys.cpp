// Crop mode ends with Enter or Escape typed into the shown window, where the
// X server put the keyboard focus: the keys go to the window that has the
// focus, as a user's keys do.  Needs the X server that ./test.sh starts
// (VELMORA_TEST_DISPLAY); it skips without it.
#include "canvas/canvas_view.h"
#include "canvas/quick_canvas_bridge.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "window_fixture.h"

#include <QApplication>
#include <QQuickView>
#include <QStatusBar>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

class TestMainWindowCanvasCropKeys : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    void crop_keys_reach_the_canvas_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void crop_keys_reach_the_canvas() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the test X server");
        MainWindow w;
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP("Qt Quick could not start here");
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        add_clip(state, make_clip(QStringLiteral("v1"), ClipKind::Video, QStringLiteral("t0"), 0, 0, 4000,
                                  QStringLiteral("/nonexistent/velmora-test/a.mp4")));
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        w._reset_history();
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        w.canvas_edits().start_crop(QStringLiteral("v1"));
        QVERIFY(quick->crop_mode_active());
        quick->bridge()->requestCrop(QStringLiteral("v1"), 40, 0, 0, 0);
        // On X11 the keys arrive at the window container inside the canvas
        // widget, not at the scene's own window: type into whichever window
        // the window system gave the focus.
        QTRY_VERIFY(QGuiApplication::focusWindow() && QApplication::focusWidget() &&
                    (QApplication::focusWidget() == quick || quick->isAncestorOf(QApplication::focusWidget())));
        QWindow *target = QGuiApplication::focusWindow();
        QTest::keyClick(target, Qt::Key(key));
        QTRY_VERIFY(!quick->crop_mode_active());
        QCOMPARE(w.layers.value(QStringLiteral("v1"))->state.crop_left, accepted ? 40 : 0);
        QCOMPARE(int(w._history->undo_stack().size()), accepted ? 1 : 0);
    }
};

int main(int argc, char **argv) {
    // A real X server with Mesa's OpenGL when the test script provides one.
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
    QApplication app(argc, argv);
    TestMainWindowCanvasCropKeys test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_canvas_crop_keys.moc"
