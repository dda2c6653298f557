// What the Qt Quick canvas shows after inspector edits made as a user makes
// them: a width typed into the W box grows an image about its centre, and
// the colour matte button recolours the matte on screen.  Needs the X
// server that ./test.sh starts (VELMORA_TEST_DISPLAY) and an OpenGL scene
// graph; it skips without them.

#include "canvas/canvas_view.h"
#include "inspector/inspector_page.h"
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

class TestMainWindowInspectorScreen : public QObject {
    Q_OBJECT
    test::WindowHome home_;

    // The canvas as presented now, and where a canvas point lies in it.
    struct Shown {
        QImage frame;
        double scale = 1.0, ox = 0.0, oy = 0.0, ratio = 1.0;
        QColor at(double x, double y) const {
            return frame.pixelColor(int((ox + x * scale) * ratio), int((oy + y * scale) * ratio));
        }
    };
    static bool present(canvas::CanvasView *quick, Shown &shown) {
        const int serial = quick->presentation_serial();
        quick->request_presentation_update();
        if (!QTest::qWaitFor([&] { return quick->presentation_serial() > serial; }, 5000)) return false;
        shown.frame = quick->_view_window()->grabWindow();
        if (shown.frame.isNull()) return false;
        // The scene fits the canvas into the view less 6 pixels a side and
        // centres it.
        shown.ratio = shown.frame.devicePixelRatio();
        const double view_w = shown.frame.width() / shown.ratio;
        const double view_h = shown.frame.height() / shown.ratio;
        shown.scale = std::min((view_w - 12) / 640.0, (view_h - 12) / 360.0);
        shown.ox = (view_w - 640 * shown.scale) / 2.0;
        shown.oy = (view_h - 360 * shown.scale) / 2.0;
        return true;
    }
    static bool near(const QColor &got, const QColor &expected) {
        return std::abs(got.red() - expected.red()) + std::abs(got.green() - expected.green()) +
                   std::abs(got.blue() - expected.blue()) <
               60;
    }

private Q_SLOTS:
    void typed_width_and_matte_colour_show_on_the_canvas() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        QVERIFY(home_.valid());
        test::WindowHome::clear_settings();
        QTemporaryDir media;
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
        w.sequence_page->canvas_width_spin->setValue(640);
        w.sequence_page->canvas_height_spin->setValue(360);
        w._apply_canvas_settings(true);
        VideoInfo sequence;
        sequence.width = 640;
        sequence.height = 360;
        sequence.fps = 25.0;
        sequence.duration_ms = 10000;
        w.video_info = sequence;
        test::load_change(w, [&](ProjectState &state) { state.project_duration_ms = 10000; });

        // A red matte on the right half, a red image on the left.
        w.clip_creation().color_dialog_answer = [](const QColor &) -> std::optional<QColor> { return QColor(Qt::red); };
        const std::optional<QString> matte = w.clip_creation().add_color_matte(0, 4000, QStringLiteral("#ff0000"), std::nullopt, false);
        const std::optional<QString> image = w.clip_creation().add_image(image_path, 0);
        QVERIFY(matte && image);
        const std::pair<QString, QRectF> boxes[] = {{*matte, {320, 0, 320, 360}}, {*image, {20, 20, 120, 120}}};
        for (const auto &[id, box] : boxes) {
            test::load_clip_change(w, id, [&](LayerState &s) {
                s.x = box.x();
                s.y = box.y();
                s.width = box.width();
                s.height = box.height();
            });
        }
        w._reset_history();
        w._set_project_position(500);
        QQuickView *view = quick->_view_window();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        if (!view->rendererInterface() || view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("no OpenGL scene graph on this display");

        Shown shown;
        QVERIFY(present(quick, shown));
        QVERIFY2(near(shown.at(480, 180), Qt::red), qPrintable(shown.at(480, 180).name()));
        QVERIFY2(near(shown.at(170, 80), Qt::black), qPrintable(shown.at(170, 80).name()));

        // W 120 -> 240 typed in the box and confirmed: the image grows about
        // its centre, to -40 .. 200.
        w.select_layer(*image);
        w.inspector_sections.at(QStringLiteral("transform"))->set_expanded(true);
        w.layout_view->right_tabs->setCurrentIndex(w.workspace->right_tab_index(QStringLiteral("composite")));
        inspector::InspectorPage &page = *w.inspector_page;
        QTRY_VERIFY(page.layer_width_spin->isVisible());
        QTest::mouseClick(page.layer_width_spin, Qt::LeftButton);
        page.layer_width_spin->selectAll();
        QTest::keyClicks(page.layer_width_spin, QStringLiteral("240"));
        QTest::keyClick(page.layer_width_spin, Qt::Key_Return);
        QCOMPARE(w.layers.value(*image)->state.x, -40.0);
        QCOMPARE(page.layer_x_spin->value(), -40);
        QVERIFY(present(quick, shown));
        QVERIFY2(near(shown.at(170, 80), Qt::red), qPrintable(shown.at(170, 80).name()));
        QVERIFY2(near(shown.at(230, 80), Qt::black), qPrintable(shown.at(230, 80).name()));

        // The matte's colour button, answered green: the right half turns green.
        w.select_layer(*matte);
        w.inspector_sections.at(QStringLiteral("color_matte"))->set_expanded(true);
        w.inspector_controller().colour_prompt = [](const QString &, const QColor &) -> std::optional<QColor> {
            return QColor(QStringLiteral("#00ff00"));
        };
        QTRY_VERIFY(page.color_matte_button->isVisible());
        QTest::mouseClick(page.color_matte_button, Qt::LeftButton);
        QCOMPARE(w.layers.value(*matte)->state.matte_color, QStringLiteral("#00ff00"));
        QVERIFY(present(quick, shown));
        QVERIFY2(near(shown.at(480, 180), Qt::green), qPrintable(shown.at(480, 180).name()));
        // Undo brings the red back on screen.
        QVERIFY(w._history->undo_stack().size() == 2);
        w.history().undo();
        QTRY_COMPARE(w.layers.value(*matte)->state.matte_color, QStringLiteral("#ff0000"));
        QVERIFY(present(quick, shown));
        QVERIFY2(near(shown.at(480, 180), Qt::red), qPrintable(shown.at(480, 180).name()));

        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
        QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), 20000);
    }
};

int main(int argc, char **argv) {
    // A real X server with Mesa's OpenGL when the test script provides one.
    velmora::testing::use_test_display();
    if (qEnvironmentVariableIsSet("VELMORA_TEST_DISPLAY")) qputenv("QSG_RHI_BACKEND", "opengl");
    QApplication app(argc, argv);
    TestMainWindowInspectorScreen test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_inspector_screen.moc"
