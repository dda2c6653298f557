// Corner handles of the four-corner warp dragged with the mouse on the real
// Qt Quick canvas of a shown window: a drag that crosses the corners shows
// the refusal and leaves the clip, its item and the history as they were; a
// drag to a sound shape is one undo step.  A click on a preset button of the
// inspector moves the handles, and the undo key moves them back.  The engine audit is a made-up
// record that offers the warp, so the window's own gating turns the handles
// on.  Needs the X server that ./test.sh starts (VELMORA_TEST_DISPLAY); it
// skips without it.
#include "canvas/canvas_edits.h"
#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QStatusBar>
#include <QtTest>

#include <cmath>

using namespace velmora;
using namespace velmora::testing;

namespace {

QQuickItem *corner_drag_find(QQuickItem *item, const QString &name) {
    if (!item) return nullptr;
    if (item->objectName() == name && item->isVisible()) return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = corner_drag_find(child, name)) return found;
    return nullptr;
}

// The centre of a corner handle in the scene window's coordinates.
std::optional<QPointF> corner_handle_centre(QQuickView *view, int corner) {
    QQuickItem *handle = corner_drag_find(view->rootObject(), QStringLiteral("perspectiveHandle%1").arg(corner));
    if (!handle) return std::nullopt;
    return handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
}

// Press, two moves with the button held, release: a pointer's drag.
void corner_drag_pointer(QQuickView *view, const QPointF &from, const QPointF &to) {
    const QPoint start = from.toPoint();
    const QPoint end = to.toPoint();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, start);
    for (const QPoint &point : {(start + end) / 2, end}) {
        QMouseEvent move(QEvent::MouseMove, point, view->mapToGlobal(point), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, end);
}

// Offers the warp through the window's own engine gating, opens a 1280 x
// 720 project holding the colour matte c1 (640 x 360 in the middle of the
// canvas, its top edge narrowed: top-left at 0.15, top-right at 0.85),
// shows the window and selects the matte, so its corner handles appear.
void corner_drag_show(MainWindow &w) {
    w._engines->set_audit_call([](const QString &, const engines::CancelEvent *) { return test::warp_capable_audit(); });
    QTRY_VERIFY(w._engines->audit());
    QVERIFY(w._engines->restricted_feature_available(QStringLiteral("perspective")));
    ProjectState state;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    LayerState matte = make_clip(QStringLiteral("c1"), ClipKind::Color, QStringLiteral("t0"), 0, 0, 4000);
    matte.x = 320;
    matte.y = 180;
    matte.width = 640;
    matte.height = 360;
    matte.perspective_enabled = true;
    matte.perspective_tl_x = 0.15;
    matte.perspective_tr_x = 0.85;
    add_clip(state, matte);
    test::open_test_project(w, state);
    w.resize(1400, 900);
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.select_layer(QStringLiteral("c1"));
    // The history starts with the matte selected, so an undo keeps it so.
    w._reset_history();
    canvas::CanvasView *quick = w._quick_canvas();
    QTRY_VERIFY(quick->bridge()->perspectiveEditingAvailable());
    QQuickView *view = quick->_view_window();
    QVERIFY(view);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QTRY_VERIFY(corner_handle_centre(view, 0) && corner_handle_centre(view, 1) && corner_handle_centre(view, 3));
}

}  // namespace

class TestMainWindowCanvasCornerDrag : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    void crossing_drag_changes_nothing_and_a_good_one_commits() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the test X server");
        MainWindow w;
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP("Qt Quick could not start here");
        corner_drag_show(w);
        if (QTest::currentTestFailed()) return;
        QQuickView *view = quick->_view_window();
        LayerRuntime &runtime = *w.layers.value(QStringLiteral("c1"));
        auto *item = dynamic_cast<canvas::TransformLayerItem *>(runtime.item.get());
        QVERIFY(item);
        const QPointF top_left = *corner_handle_centre(view, 0);
        const QPointF top_right = *corner_handle_centre(view, 1);
        QVERIFY2(top_right.x() - top_left.x() > 100, "the handles are too close to drag between");
        // The scene distance of one unit of the visible box along the top.
        const QPointF unit = (top_right - top_left) / 0.70;

        const QImage picture_before = view->grabWindow();
        QVERIFY(!picture_before.isNull());
        const Json clip_before = runtime.state.to_dict();
        const QList<double> corners_before = canvas::perspective_values(runtime.state);
        const int steps_before = int(w._history->undo_stack().size());
        w.statusBar()->clearMessage();

        // The top-left corner dragged past the top-right one (to 0.95): the
        // left edge now crosses the right edge, a bow-tie.
        corner_drag_pointer(view, top_left, top_left + unit * 0.80);
        QTRY_COMPARE(w.statusBar()->currentMessage(), velmora::tr(canvas::CROSSED_CORNERS_MESSAGE));
        QVERIFY2(runtime.state.to_dict() == clip_before, "the refused drag changed the clip");
        QCOMPARE(int(w._history->undo_stack().size()), steps_before);
        QVERIFY(item->perspective_enabled());
        QCOMPARE(item->perspective_values(), corners_before);
        // The handle is back on the stored corner, and the canvas shows
        // what it showed before the drag.
        QTRY_VERIFY(corner_handle_centre(view, 0) &&
                    QLineF(*corner_handle_centre(view, 0), top_left).length() < 1.5);
        QTRY_VERIFY(view->grabWindow() == picture_before);

        // The same corner dragged a little to the right (to about 0.30): one
        // step, and the item shows what the clip stores.
        corner_drag_pointer(view, top_left, top_left + unit * 0.15);
        QTRY_COMPARE(int(w._history->undo_stack().size()), steps_before + 1);
        QCOMPARE(w._history->undo_stack().last()->label, canvas::PERSPECTIVE_CANVAS_LABEL);
        QVERIFY2(std::fabs(runtime.state.perspective_tl_x - 0.30) < 0.02,
                 qPrintable(QString::number(runtime.state.perspective_tl_x)));
        QCOMPARE(runtime.state.perspective_tr_x, 0.85);
        QCOMPARE(item->perspective_values(), canvas::perspective_values(runtime.state));
        QVERIFY(view->grabWindow() != picture_before);
        const QStringList broken = test::window_invariants(w);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral("; "))));
    }

    // A click on the inspector's "右辺を狭める" moves the top-right handle
    // to (1, 0.15) of the box and the bottom-right one up to 0.85; Ctrl+Z
    // typed into the window puts them back where they were.
    void preset_click_moves_the_handles_and_undo_key_puts_them_back() {
        if (QGuiApplication::platformName() != QLatin1String("xcb")) QSKIP("needs the test X server");
        MainWindow w;
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP("Qt Quick could not start here");
        corner_drag_show(w);
        if (QTest::currentTestFailed()) return;
        QQuickView *view = quick->_view_window();
        w.layout_view->right_tabs->setCurrentIndex(w.workspace->right_tab_index(QStringLiteral("composite")));
        w.inspector_sections.at(QStringLiteral("perspective"))->set_expanded(true);
        ::QPushButton *button = w.inspector_page->perspective_right_button;
        w._composite_scroll->ensureWidgetVisible(button);
        QTRY_VERIFY(button->isVisible() && button->isEnabled());
        // The panel may have resized the canvas: read the handles once the
        // scene has settled.
        std::optional<QPointF> settled;
        QTRY_VERIFY([&] {
            const std::optional<QPointF> now = corner_handle_centre(view, 1);
            const bool same = now && settled && QLineF(*now, *settled).length() < 0.01;
            settled = now;
            QTest::qWait(50);
            return same;
        }());
        const QPointF top_right = *corner_handle_centre(view, 1);
        const QPointF bottom_right = *corner_handle_centre(view, 3);
        const double box_height = bottom_right.y() - top_right.y();
        QVERIFY(box_height > 50);

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(int(w._history->undo_stack().size()), 1);
        QCOMPARE(w._history->undo_stack().last()->label, canvas::PERSPECTIVE_PRESET_LABEL);
        const auto near = [](const std::optional<QPointF> &a, const QPointF &b) {
            return a && QLineF(*a, b).length() < 1.5;
        };
        // The top-right corner goes to the box's right edge (x 1, where the
        // bottom-right one stands) and 0.15 down.
        QTRY_VERIFY(near(corner_handle_centre(view, 1), QPointF(bottom_right.x(), top_right.y() + 0.15 * box_height)));
        QTRY_VERIFY(near(corner_handle_centre(view, 3), bottom_right - QPointF(0, 0.15 * box_height)));
        QCOMPARE(canvas::perspective_values(w.layers.value(QStringLiteral("c1"))->state),
                 (QList<double>{0, 0, 1, 0.15, 0, 1, 1, 0.85}));

        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_Z, Qt::ControlModifier);
        QTRY_VERIFY(near(corner_handle_centre(view, 1), top_right));
        QTRY_VERIFY(near(corner_handle_centre(view, 3), bottom_right));
        QCOMPARE(w.layers.value(QStringLiteral("c1"))->state.perspective_tl_x, 0.15);
        QCOMPARE(int(w._history->redo_stack().size()), 1);
    }
};

int main(int argc, char **argv) {
    // A real X server when the test script provides one, with Mesa's
    // OpenGL under the scene.
    velmora::testing::use_test_display();
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_DISPLAY")) {
        qputenv("QSG_RHI_BACKEND", "opengl");
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
    }
    QApplication app(argc, argv);
    TestMainWindowCanvasCornerDrag test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_canvas_corner_drag.moc"
