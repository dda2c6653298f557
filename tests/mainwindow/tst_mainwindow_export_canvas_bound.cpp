// Starting an export freezes the preview with a picture grabbed from the
// canvas.  A layer scaled far beyond the canvas (a shape 120000 pixels a
// side, on show at the playhead) once made that grab ask for a 57.6 GB
// image: the scene drew the shape onto a raster of the layer's full size.
// Here the export is started through the real window, and at the moment
// the preview freezes, every picture the scene draws into (canvas rasters,
// effect textures, item layers) and the grabbed picture itself stay within
// the scene's bound.  Needs the X server that ./test.sh starts
// (VELMORA_TEST_DISPLAY) and an OpenGL scene graph; it skips without them.
#include "canvas/canvas_view.h"
#include "mainwindow/app.h"
#include "real_engine_window.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::testing::real_engine;

namespace {

// The longest side of a picture the scene draws into.
constexpr int PICTURE_BOUND = 4096;

// The largest picture (its longer side in pixels) that the items under
// `item` ask the scene graph for, with a name for the message.
void largest_pictures(QQuickItem *item, double ratio, int &largest, QString &what) {
    const auto note = [&](double side, const QString &name) {
        if (side > largest) {
            largest = int(std::ceil(side));
            what = name;
        }
    };
    const QString kind = QString::fromLatin1(item->metaObject()->className());
    const QString name = kind + u'/' + item->objectName();
    if (kind.startsWith(QStringLiteral("QQuickCanvasItem")) && item->isVisible())
        note(std::max(item->width(), item->height()) * ratio, name);
    if (kind.startsWith(QStringLiteral("QQuickShaderEffectSource"))) {
        QSizeF size = item->property("textureSize").toSize();
        if (size.isEmpty()) size = item->property("sourceRect").toRectF().size() * ratio;
        if (size.isEmpty()) {
            if (auto *source = qvariant_cast<QQuickItem *>(item->property("sourceItem")))
                size = QSizeF(source->width(), source->height()) * ratio;
        }
        note(std::max(size.width(), size.height()), name);
    }
    if (auto *layer = qvariant_cast<QObject *>(item->property("layer")); layer && layer->property("enabled").toBool()) {
        QSizeF size = layer->property("textureSize").toSize();
        if (size.isEmpty()) size = QSizeF(item->width(), item->height()) * ratio;
        note(std::max(size.width(), size.height()), name + QStringLiteral(" layer"));
    }
    for (QQuickItem *child : item->childItems()) largest_pictures(child, ratio, largest, what);
}

}  // namespace

class TestMainWindowExportCanvasBound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void export_start_asks_the_canvas_for_bounded_pictures() {
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        if (find_program(QStringLiteral("ffmpeg")).isEmpty() || find_program(QStringLiteral("ffprobe")).isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        test::WindowHome home;
        test::WindowHome::clear_settings();
        QTemporaryDir media;
        QTemporaryDir out;
        const QString source = media.filePath(QStringLiteral("clip.mp4"));
        QString error;
        QVERIFY2(make_test_video(source, 2.0, QStringLiteral("25"), 1, &error), qPrintable(error));

        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1280, 800);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP("no Qt Quick canvas");
        QVERIFY(drop_on(w, {source}));
        QTRY_VERIFY_WITH_TIMEOUT(media_idle(w) && w.layers.size() == 1, scaled_ms(30000));
        QQuickView *view = quick->_view_window();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        if (!view->rendererInterface() || view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("no OpenGL scene graph on this display");

        // A shape after the video, scaled to 120000 pixels a side around the
        // canvas, on show at the playhead; the export takes the first second
        // only, marked with I and O, so that it renders the video alone.
        const std::optional<QString> shape = w.clip_creation().add_shape(QStringLiteral("rectangle"), 1000, 2000);
        QVERIFY(shape);
        LayerState &state = w.layers.value(*shape)->state;
        state.x = -60000;
        state.y = -60000;
        state.width = 120000;
        state.height = 120000;
        state.shape_fill_color = QStringLiteral("#00ff00");
        w._apply_state_to_runtime(*w.layers.value(*shape), true);
        w.project_position_ms = 0;
        w.set_in_point();
        w.project_position_ms = 1000;
        w.set_out_point();
        w._set_project_position(1500);

        int largest = 0;
        QString what;
        QSize grabbed;
        int freezes = 0;
        const QMetaObject::Connection watch =
            QObject::connect(quick->bridge(), &canvas::QuickCanvasBridge::freezeChanged, &w, [&] {
                if (!quick->bridge()->freezeVisible()) return;
                ++freezes;
                largest_pictures(view->rootObject(), view->devicePixelRatio(), largest, what);
                grabbed = QImage(QUrl(quick->bridge()->freezeSource()).toLocalFile()).size();
            });

        ExportSettingsDialog &dialog = choose_h264_output(w, out.path(), QStringLiteral("marked.mp4"));
        QVERIFY(dialog.export_dialog_range_button->isEnabled());
        const auto finished = [&] {
            return read_text(w.export_road()->runner()->export_log_path()).count(QStringLiteral("Export batch finished:"));
        };
        const qsizetype finished_before = finished();
        dialog.export_dialog_range_button->click();
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         auto *runner = w.export_road()->runner();
                         if (auto *progress = qobject_cast<ExportDialog *>(runner->dialog());
                             progress && progress->is_finished() && progress->isVisible())
                             progress->close_button()->click();
                         return !runner->dialog() && !runner->worker() && finished() > finished_before;
                     },
                     scaled_ms(90000)),
                 qPrintable(r.messages.join(u'\n')));
        QObject::disconnect(watch);
        QVERIFY2(QFileInfo::exists(out.filePath(QStringLiteral("marked.mp4"))), qPrintable(r.messages.join(u'\n')));

        QCOMPARE(freezes, 1);
        QVERIFY2(largest > 0 && largest <= PICTURE_BOUND, qPrintable(QStringLiteral("%1 asks for %2 pixels").arg(what).arg(largest)));
        QVERIFY2(!grabbed.isEmpty() && grabbed.width() <= view->width() * view->devicePixelRatio() + 1 &&
                     grabbed.height() <= view->height() * view->devicePixelRatio() + 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(grabbed.width()).arg(grabbed.height())));
        // The freeze is lifted when the batch ends.
        QTRY_VERIFY_WITH_TIMEOUT(!quick->bridge()->freezeVisible(), scaled_ms(5000));

        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
        QTRY_VERIFY_WITH_TIMEOUT(w.isHidden(), scaled_ms(20000));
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
    TestMainWindowExportCanvasBound test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_export_canvas_bound.moc"
