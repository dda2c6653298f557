// Exports started as a user starts them in the shown window, with the
// installed ffmpeg: marks set with the I and O keys and the settings dialog
// opened from the header export only the marked range; and an export start,
// which freezes the preview with a picture of the canvas, asks the scene for
// bounded pictures even while a layer far larger than the canvas is on
// show.  Needs the X server that ./test.sh starts (VELMORA_TEST_DISPLAY);
// the canvas case also an OpenGL scene graph.  Both skip without them.
#include "canvas/canvas_view.h"
#include "mainwindow/app.h"
#include "real_engine_window.h"
#include "shell/main_layout.h"
#include "shown_window.h"
#include "support/test_support.h"
#include "timeline/timeline_widget.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cmath>

using namespace velmora;
using namespace velmora::testing;
using namespace velmora::testing::real_engine;

namespace {

// The longest side of a picture the scene may draw into.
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

// The first video stream of a probe.
QJsonObject video_stream(const QJsonObject &probe) {
    for (const QJsonValue &stream : probe.value(QStringLiteral("streams")).toArray())
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == QStringLiteral("video")) return stream.toObject();
    return {};
}

}  // namespace

class TestMainWindowExportShown : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir media_;
    QString clip_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        if (!engines_installed()) return;
        // Two seconds at 25 fps, 160x90, with a tone.
        clip_ = media_.filePath(QStringLiteral("clip.mp4"));
        QString error;
        QVERIFY2(make_test_video(clip_, 2.0, QStringLiteral("25"), 1, &error), qPrintable(error));
    }
    void init() {
        test::WindowHome::clear_settings();
        if (QGuiApplication::platformName() != QStringLiteral("xcb")) QSKIP("needs the test X server");
        if (clip_.isEmpty()) QSKIP("ffmpeg and ffprobe are needed");
    }

    // I at 0.4 s and O at 1.2 s, typed on the timeline of the shown window,
    // show as marks there; the settings dialog opened with the header's
    // export button offers the marked range, and its range button writes a
    // file of 0.8 s, 20 frames, as ffprobe reads it.  The marks stay and
    // nothing is queued.
    void header_dialog_exports_the_range_marked_with_keys() {
        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        QVERIFY(show_window(w));
        QVERIFY(import_dropped(w, {clip_}, 1));
        auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        QVERIFY(timeline->in_ms == std::nullopt && timeline->out_ms == std::nullopt);
        // The dialog's range button waits for both marks.
        ::QPushButton *range_button = w.export_road()->settings_dialog()->export_dialog_range_button;
        QVERIFY(!range_button->isEnabled());

        w.seek_to_position(400);
        QVERIFY(press_key(w, timeline, Qt::Key_I));
        QTRY_COMPARE(timeline->in_ms, std::optional<std::int64_t>(400));
        QVERIFY(!range_button->isEnabled());
        w.seek_to_position(1200);
        QVERIFY(press_key(w, timeline, Qt::Key_O));
        QTRY_COMPARE(timeline->out_ms, std::optional<std::int64_t>(1200));
        QVERIFY(range_button->isEnabled());

        QTemporaryDir out;
        ExportSettingsDialog &dialog = choose_h264_output(w, out.path(), QStringLiteral("marked.mp4"));
        // The dialog runs modally: its range button is pressed once it
        // shows; a dialog still open a moment later is closed, so that the
        // test goes on to say what went wrong.
        QString fault;
        bool pressed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &w, [&] {
            if (QApplication::activeModalWidget() != &dialog) return;
            if (pressed) {
                fault = QStringLiteral("the range button left the dialog open");
                dialog.reject();
            } else if (!dialog.export_dialog_range_button->isEnabled()) {
                fault = QStringLiteral("the range button is off");
                dialog.reject();
            } else {
                pressed = true;
                QTest::mouseClick(dialog.export_dialog_range_button, Qt::LeftButton);
            }
        });
        poll.start(50);
        const bool exported = run_export_batch(r, [&] {
            QTest::mouseClick(w.layout_view->toolbar_export_button, Qt::LeftButton);
            return pressed && fault.isEmpty();
        });
        poll.stop();
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(exported, qPrintable(r.messages.join(u'\n')));

        // The range's file is named after the whole export's and the range.
        const QString file = out.filePath(QStringLiteral("marked_00-00-00-400_00-00-01-200.mp4"));
        QVERIFY2(QFileInfo::exists(file), qPrintable(r.messages.join(u'\n') + u'\n' + QDir(out.path()).entryList().join(u' ')));
        const QJsonObject video = video_stream(probe_json(file));
        QCOMPARE(video.value(QStringLiteral("nb_frames")).toString(), QStringLiteral("20"));
        const double seconds = video.value(QStringLiteral("duration")).toString().toDouble();
        QVERIFY2(std::abs(seconds - 0.8) < 0.02, qPrintable(QString::number(seconds)));
        QVERIFY(w._project_state().export_queue.isEmpty());
        QCOMPARE(timeline->in_ms, std::optional<std::int64_t>(400));
        QCOMPARE(timeline->out_ms, std::optional<std::int64_t>(1200));
        QVERIFY(close_window(w));
    }

    // A shape 120000 pixels a side (750 canvases), on show at the playhead
    // when the export of the marked first second starts from the settings
    // dialog: at the moment the preview freezes, every picture the scene
    // draws into (canvas rasters, effect textures, item layers) and the
    // grabbed picture itself stay within the scene's bound.  The shape once
    // made that grab ask for a 57.6 GB image.  The job is then refused by
    // the source checks; its progress dialog, which holds the finding on
    // show, is closed as a user closes it.
    void export_start_asks_the_canvas_for_bounded_pictures() {
        RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        QVERIFY(show_window(w, {1280, 800}));
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP("no Qt Quick canvas");
        // The canvas shows once the first clip founds the sequence.
        QVERIFY(import_dropped(w, {clip_}, 1));
        QQuickView *view = quick->_view_window();
        QVERIFY(QTest::qWaitForWindowExposed(view));
        if (!view->rendererInterface() || view->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
            QSKIP("no OpenGL scene graph on this display");

        const std::optional<QString> shape = w.clip_creation().add_shape(QStringLiteral("rectangle"), 1000, 2000);
        QVERIFY(shape);
        test::load_clip_change(w, *shape, [](LayerState &state) {
            state.x = -60000;
            state.y = -60000;
            state.width = 120000;
            state.height = 120000;
            state.shape_fill_color = QStringLiteral("#00ff00");
        });
        w.seek_to_position(0);
        w.set_in_point();
        w.seek_to_position(1000);
        w.set_out_point();
        w.seek_to_position(1500);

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
        QTemporaryDir out;
        ExportSettingsDialog &dialog = choose_h264_output(w, out.path(), QStringLiteral("first.mp4"));
        QVERIFY(dialog.export_dialog_range_button->isEnabled());
        const bool exported = run_export_batch(r, [&] {
            dialog.export_dialog_range_button->click();
            return true;
        });
        QObject::disconnect(watch);
        QVERIFY2(exported, qPrintable(r.messages.join(u'\n')));
        // The source checks bound a layer's size on their own: nothing is
        // written.
        const QString log = read_text(w.export_road()->runner()->export_log_path());
        // The range's job is named after the whole export's and the range.
        const QRegularExpressionMatch blocked =
            QRegularExpression(QStringLiteral("Export item blocked by source preflight: output=(first_[0-9-]+_[0-9-]+\\.mp4)"))
                .match(log);
        QVERIFY2(blocked.hasMatch() && log.contains(QStringLiteral("120000×120000")), qPrintable(log.right(2000)));
        QVERIFY(!QFileInfo::exists(out.filePath(blocked.captured(1))));
        QVERIFY(!QFileInfo::exists(out.filePath(QStringLiteral("first.mp4"))));

        QCOMPARE(freezes, 1);
        QVERIFY2(largest > 0 && largest <= PICTURE_BOUND, qPrintable(QStringLiteral("%1 asks for %2 pixels").arg(what).arg(largest)));
        const double ratio = view->devicePixelRatio();
        QVERIFY2(!grabbed.isEmpty() && grabbed.width() <= view->width() * ratio + 1 && grabbed.height() <= view->height() * ratio + 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(grabbed.width()).arg(grabbed.height())));
        // The freeze is lifted when the batch ends.
        QTRY_VERIFY(!quick->bridge()->freezeVisible());
        QVERIFY(close_window(w));
    }
};

int main(int argc, char **argv) {
    // A real X server with Mesa's OpenGL when the test script provides one.
    velmora::testing::use_test_display();
    if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_DISPLAY")) qputenv("QSG_RHI_BACKEND", "opengl");
    QApplication app(argc, argv);
    TestMainWindowExportShown test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_export_shown.moc"
