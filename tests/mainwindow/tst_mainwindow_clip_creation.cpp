// Clip creation on a real main window: every kind lands at its canvas
// geometry with one history step and a canvas item, images found a still
// sequence, and the refusals leave the project untouched.

#include "canvas/canvas_view.h"
#include "mainwindow/window_fixture.h"
#include "canvas/legacy_canvas_view.h"
#include "mainwindow/app.h"
#include "mainwindow/clip_creation_fixtures.h"
#include "canvas/text_renderer.h"
#include "canvas/transform_layer_item.h"
#include "playback/layer_runtime.h"
#include "timeline/text_edit_dialog.h"
#include "timeline/track_editing.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QMenuBar>
#include <QTimer>

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::test;

namespace {

// The bounding box of the pixels an image covers (alpha above a quarter).
QRect ink_rect(const QImage &image) {
    // One known pixel format, so that qAlpha reads alpha the same way whatever format the image
    // was loaded or painted in.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // Starts as a null rectangle. QRect's |= takes the other operand whole while this one is null,
    // so the first inked pixel sets the box and later ones stretch it. An image without ink
    // returns the null rectangle, whose isEmpty() is true.
    QRect out;
    for (int y = 0; y < argb.height(); ++y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 64) out |= QRect(x, y, 1, 1);
    return out;
}

// A clip made the way a menu entry makes it (the road: a clip kind's word,
// or "append" for the sequence append); `dir` holds its media.  Returns the
// new id.
std::optional<QString> create_clip(MainWindow &w, const QString &road, const QTemporaryDir &dir) {
    // The road decides which clip command runs. An empty file stands in for video and audio,
    // because each of those calls is handed its probe result. The image road writes a real picture
    // instead, as add_image is given only a path.
    const QString video = dir.filePath(QStringLiteral("clip.mp4"));
    // The temporary QFile closes at the end of this statement and leaves a zero-byte file behind,
    // so the path exists when the clip command looks at it.
    QFile(video).open(QIODevice::WriteOnly);
    if (road == u"image") {
        const QString path = dir.filePath(QStringLiteral("still.png"));
        QImage image(64, 32, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(path);
        return w.clip_creation().add_image(path);
    }
    if (road == u"video") return w.clip_creation().add_video(video, std::nullopt, std::nullopt, probe(640, 360, 2000));
    if (road == u"append") return w.clip_creation().append_video(video, probe(640, 360, 2000));
    if (road == u"audio") return w.clip_creation().add_audio(video, std::nullopt, std::nullopt, probe(0, 0, 3000));
    // The colour is given and the last argument is false, so the matte is made without asking the
    // colour dialog. Without that false the call would go to the dialog, as
    // colour_mattes_fill_the_canvas relies on.
    if (road == u"color") return w.clip_creation().add_color_matte(std::nullopt, std::nullopt, QStringLiteral("#336699"), std::nullopt, false);
    if (road == u"shape") return w.clip_creation().add_shape(QStringLiteral("rounded_rectangle"));
    // Every word not matched above ends here, so a misspelt road makes a text clip rather than
    // failing.
    TextLayerOptions options;
    options.style.text = QStringLiteral("Title");
    return w.clip_creation().add_text(options);
}

// Expected boxes hold fractions such as 806.4 or 656.25 that come out of floating-point scaling,
// so each side is compared through near and not with ==.
bool same_box(const LayerState &s, const QRectF &box) {
    return near(s.x, box.x()) && near(s.y, box.y()) && near(s.width, box.width()) && near(s.height, box.height());
}

}  // namespace

// Qt Test runs the private slots one by one, and a slot with a matching _data function runs once
// per row. Each slot builds its own SequenceWindow, so no project carries over. What the slots do
// share is home_, the process's current directory and the static scene path on MainWindow; a slot
// that changes one of the last two puts it back.
class TestMainWindowClipCreation : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;

private Q_SLOTS:
    // Each box is centred on its canvas. At 640 x 360 the width is 0.34 of the canvas, 217.6, so x
    // is (640 - 217.6) / 2 = 211.2. The same share of 1920 would be 652.8, but the large canvas is
    // expected to stay at 360.
    void shapes_land_at_their_default_boxes_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QString>("label");
        QTest::newRow("rectangle") << 1920 << 1080 << "rectangle" << QRectF(780, 430, 360, 220) << "長方形を追加";
        // The height is 0.055 of 1080, 59.4, and the top is (1080 - 59.4) / 2 = 510.3.
        QTest::newRow("line") << 1920 << 1080 << "line" << QRectF(780, 510.3, 360, 59.4) << "直線を追加";
        QTest::newRow("small arrow") << 640 << 360 << "arrow" << QRectF(211.2, 144, 217.6, 72) << "矢印を追加";
        // "oval" gets the rectangle's label and the rectangle's height share, 0.3 of 360 = 108.
        QTest::newRow("oval is a rectangle") << 640 << 360 << "oval" << QRectF(211.2, 126, 217.6, 108) << "長方形を追加";
    }
    // Passes no start, so the clip has to take its time from the playhead, and then checks the
    // box, timing, fill, history, selection and canvas item of the one clip made.
    void shapes_land_at_their_default_boxes() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(QString, word);
        QFETCH(QRectF, box);
        QFETCH(QString, label);
        SequenceWindow f(cw, ch);
        f.w()._follow_playhead(2000);
        const std::optional<QString> id = f.w().clip_creation().add_shape(word);
        QVERIFY(id);
        const LayerState &s = f.clip(*id);
        QVERIFY2(near(s.x, box.x()) && near(s.y, box.y()) && near(s.width, box.width()) && near(s.height, box.height()),
                 qPrintable(box_text(s)));
        QCOMPARE(s.kind, ClipKind::Shape);
        QCOMPARE(s.start_ms, 2000);
        // Five seconds after the playhead at 2000. The sequence is long enough here that its end
        // does not cut the clip.
        QCOMPARE(s.end_ms, 7000);
        // Lines and arrows have no area to fill, so they start with the fill off; the other words
        // start with it on.
        QCOMPARE(s.shape_fill_enabled, word != QStringLiteral("line") && word != QStringLiteral("arrow"));
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), label);
        QCOMPARE(f.w().project_model()->selected_layer_id(), id);
        QVERIFY(f.w().layers.value(*id)->item);
    }

    // Starts two seconds before the end of a 60000 ms sequence, so the five second default, which
    // would reach 63000, has to be cut back.
    void text_clips_take_the_default_box_and_timing() {
        SequenceWindow f(1920, 1080);
        f.w()._follow_playhead(58000);
        TextLayerOptions options;
        options.style.text = QStringLiteral("Hello\nsecond");
        const std::optional<QString> id = f.w().clip_creation().add_text(options);
        QVERIFY(id);
        const LayerState &s = f.clip(*id);
        // A tenth of the canvas in from the left and the top; the width checked next is half the
        // canvas.
        QCOMPARE(QPointF(s.x, s.y), QPointF(192, 108));
        QCOMPARE(s.width, 960.0);
        // 0.12 of 1080 is a lower bound only: the height the text needs in the font at hand may be
        // larger. The small allowance absorbs rounding.
        QVERIFY(s.height >= 129.6 - 0.001);
        QCOMPARE(s.end_ms, 60000);   // ends with the sequence
        // The clip is named after the first line of its text; "second" does not appear.
        QCOMPARE(s.name, QStringLiteral("Hello"));
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("テキストクリップを追加"));

        // Undo removes the clip and the track made for it.
        const qsizetype tracks_with_clip = f.w().project_model()->state().tracks.size();
        f.w().history().undo();
        // The check keeps the event loop running and tries again, so the window may drop the
        // clip's runtime after undo() has returned. The track count is read only once that has
        // happened.
        QTRY_VERIFY(!f.w().layers.contains(*id));
        QCOMPARE(f.w().project_model()->state().tracks.size(), tracks_with_clip - 1);
    }

    void colour_mattes_fill_the_canvas() {
        SequenceWindow f(640, 360);
        // Stands in for the colour dialog and answers by its initial colour. A dialog opened on
        // black accepts #12ab34, any other initial colour counts as a cancel. The first call names
        // no colour and must therefore open on black; the second passes #ff0000 and is cancelled.
        f.w().clip_creation().color_dialog_answer = [](const QColor &initial) -> std::optional<QColor> {
            return initial.name() == QStringLiteral("#000000") ? std::optional<QColor>(QColor(QStringLiteral("#12ab34")))
                                                              : std::nullopt;
        };
        // The end, 500, lies before the start, 1000. The clip is still made and is given the
        // shortest length, one millisecond, hence the end of 1001 below.
        const std::optional<QString> id = f.w().clip_creation().add_color_matte(1000, 500);
        QVERIFY(id);
        const LayerState &s = f.clip(*id);
        QCOMPARE(QRectF(s.x, s.y, s.width, s.height), QRectF(0, 0, 640, 360));
        QCOMPARE(s.matte_color, QStringLiteral("#12ab34"));
        // The name carries the colour in capitals, while matte_color keeps the lower-case form.
        QVERIFY(s.name.endsWith(QStringLiteral(" #12AB34")));
        QCOMPARE(s.end_ms, 1001);
        QCOMPARE(f.last_label(), QStringLiteral("カラーマットを追加"));
        // A cancelled dialog creates nothing.
        QVERIFY(!f.w().clip_creation().add_color_matte(0, std::nullopt, QStringLiteral("#ff0000")));
        // Still the one step of the first matte: the cancelled dialog added no history.
        QCOMPARE(f.undo_steps(), 1);
    }

    // The same 3840 x 2160 source is placed in two ways. As an overlay it fits into 0.42 of each
    // canvas side, 806.4 x 453.6; appended to the sequence it fills the whole canvas.
    void videos_fit_or_fill_the_canvas() {
        SequenceWindow f(1920, 1080);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clip.mp4"));
        QFile(path).open(QIODevice::WriteOnly);
        const std::optional<QString> overlay = f.w().clip_creation().add_video(path, 1000, std::nullopt, probe(3840, 2160, 4000));
        QVERIFY(overlay);
        const LayerState &o = f.clip(*overlay);
        QVERIFY2(near(o.x, 556.8) && near(o.y, 313.2) && near(o.width, 806.4) && near(o.height, 453.6),
                 qPrintable(box_text(o)));
        // No end was given, so the clip runs for the probed 4000 ms from its start at 1000, and
        // its source range ends at 4000 as well.
        QCOMPARE(o.end_ms, 5000);
        QCOMPARE(o.source_out_ms, 4000);
        QCOMPARE(f.last_label(), QStringLiteral("動画クリップを追加"));
        // Copied now, so that the comparison after the append does not read through o once the
        // project has changed.
        const QString overlay_track = o.track_id;

        const std::optional<QString> appended = f.w().clip_creation().append_video(path, probe(3840, 2160, 3000));
        QVERIFY(appended);
        const LayerState &a = f.clip(*appended);
        QCOMPARE(QRectF(a.x, a.y, a.width, a.height), QRectF(0, 0, 1920, 1080));
        QCOMPARE(a.timeline_role, QStringLiteral("sequence"));
        // Without a sequence clip the appended video asks for "track_v1",
        // which does not exist here: a new track.
        QVERIFY(f.w().project_model()->state().tracks.contains(a.track_id));
        QVERIFY(a.track_id != overlay_track);
        QCOMPARE(f.last_label(), QStringLiteral("動画を末尾に連結"));
        QCOMPARE(f.undo_steps(), 2);
    }

    // The same square picture is added to a window with a sequence, where it is an overlay, and to
    // an empty one, where it becomes the first clip. The blocks end the first window before the
    // second is built.
    void images_fit_and_found_a_still_sequence() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("square.png"));
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(path));
        {
            SequenceWindow f(1920, 1080);
            // Images fit into 0.36 of each canvas side, 691.2 x 388.8 here. The height is the
            // tighter limit for a square, so both sides become 388.8.
            const std::optional<QString> id = f.w().clip_creation().add_image(path, 0);
            QVERIFY(id);
            const LayerState &s = f.clip(*id);
            QVERIFY2(near(s.x, 765.6) && near(s.y, 345.6) && near(s.width, 388.8) && near(s.height, 388.8),
                     qPrintable(box_text(s)));
            QCOMPARE(f.last_label(), QStringLiteral("画像クリップを追加"));
            QVERIFY(f.w().layers.value(*id)->item);
        }
        {
            // An empty project: the image founds the sequence without an undo step.
            SequenceWindow f(1920, 1080, false);
            // Asks for a start of 4000, but a clip that founds the sequence begins at 0, as
            // checked below.
            const std::optional<QString> id = f.w().clip_creation().add_image(path, 4000);
            QVERIFY(id);
            const LayerState &s = f.clip(*id);
            // The window counts as having a sequence once video_info is set, and here adding the
            // image sets it.
            QVERIFY(f.w().video_info);
            QCOMPARE(s.start_ms, 0);
            QCOMPARE(s.track_id, QStringLiteral("track_v1"));
            QCOMPARE(f.w().project_model()->state().tracks.find(QStringLiteral("track_v1"))->name, QStringLiteral("L1"));
            QCOMPARE(s.timeline_role, QStringLiteral("sequence"));
            // Read from the project after the founding, since the square is fitted into the canvas
            // the project has by then. On a canvas wider than high, the canvas height limits both
            // sides.
            const qint64 canvas_height = f.w()._project_state().canvas_height;
            QCOMPARE(QRectF(s.x, s.y, s.width, s.height).size(), QSizeF(canvas_height, canvas_height));
            QCOMPARE(f.undo_steps(), 0);
        }
    }

    // The header's export button follows the project: off on an empty
    // window, on once a clip has founded the sequence, off again after New.
    void header_export_button_follows_the_clips() {
        // Watches one button through three project states within a single window, so the button
        // has to be updated by the clip commands and by New, not only when the window is built.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("still.png"));
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(path));
        SequenceWindow f(1920, 1080, false);
        MainWindow &w = f.w();
        QAbstractButton *button = w.layout_view->toolbar_export_button;
        QVERIFY(!button->isEnabled());
        QVERIFY(w.clip_creation().add_image(path, 3000));
        QVERIFY(button->isEnabled());
        // Marks the project as saved, so that New finds no unsaved changes to ask about and the
        // trigger below does not stop at a question.
        w.document()->set_manual_save_dirty(false);
        w.menus->new_project_action->trigger();
        QVERIFY(w.layers.isEmpty());
        QVERIFY(!button->isEnabled());
    }

    // Media boxes on both canvas sizes: overlays fit into a share of the
    // canvas (enlarging as well as shrinking, each side at least 20),
    // clips of the sequence fit into the whole canvas; all are centred.
    void media_boxes_on_both_canvases_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QRectF>("box");
        // The image share is 0.36: the limit is 691.2 x 388.8, and a 100 x 100 source is enlarged
        // to 388.8 on both sides.
        QTest::newRow("image 1080p") << 1920 << 1080 << "image" << QSize(100, 100) << QRectF(765.6, 345.6, 388.8, 388.8);
        QTest::newRow("image 360p") << 640 << 360 << "image" << QSize(100, 100) << QRectF(255.2, 115.2, 129.6, 129.6);
        // The limit is 230.4 x 129.6. Width allows a scale of 0.576 and height 1.296; the smaller
        // one wins and gives 230.4 x 57.6, with y at (360 - 57.6) / 2 = 151.2.
        QTest::newRow("wide image 360p") << 640 << 360 << "image" << QSize(400, 100) << QRectF(204.8, 151.2, 230.4, 57.6);
        QTest::newRow("video 1080p") << 1920 << 1080 << "video" << QSize(3840, 2160) << QRectF(556.8, 313.2, 806.4, 453.6);
        QTest::newRow("video 360p") << 640 << 360 << "video" << QSize(3840, 2160) << QRectF(185.6, 104.4, 268.8, 151.2);
        // A source without a size has no aspect ratio to keep, so it takes the whole 0.42 share,
        // the same box as a 16:9 source.
        QTest::newRow("sizeless video 360p") << 640 << 360 << "video" << QSize(0, 0) << QRectF(185.6, 104.4, 268.8, 151.2);
        // The fit scales by 0.2688, which would leave a height of 2.688. The floor raises it to 20
        // without widening the clip, so here the source's aspect ratio is given up, and y becomes
        // (360 - 20) / 2 = 170.
        QTest::newRow("thin video keeps 20 px") << 640 << 360 << "video" << QSize(1000, 10) << QRectF(185.6, 170, 268.8, 20);
        QTest::newRow("appended 1080p") << 1920 << 1080 << "append" << QSize(3840, 2160) << QRectF(0, 0, 1920, 1080);
        QTest::newRow("appended 360p") << 640 << 360 << "append" << QSize(3840, 2160) << QRectF(0, 0, 640, 360);
        // Height limits the fit: 1080 / 1920 = 0.5625, so the width is 1080 x 0.5625 = 607.5 and
        // the bars left and right are 656.25 each.
        QTest::newRow("appended portrait 1080p") << 1920 << 1080 << "append" << QSize(1080, 1920) << QRectF(656.25, 0, 607.5, 1080);
        QTest::newRow("appended portrait 360p") << 640 << 360 << "append" << QSize(1080, 1920) << QRectF(218.75, 0, 202.5, 360);
    }
    // The source size reaches the window by two routes. An image is written to disk at the row's
    // size, as add_image gets nothing but the path; a video is an empty file whose size comes from
    // the probe result.
    void media_boxes_on_both_canvases() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(QString, road);
        QFETCH(QSize, source);
        QFETCH(QRectF, box);
        SequenceWindow f(cw, ch);
        QTemporaryDir dir;
        std::optional<QString> id;
        if (road == u"image") {
            const QString path = dir.filePath(QStringLiteral("still.png"));
            QImage image(source, QImage::Format_RGB32);
            image.fill(Qt::green);
            QVERIFY(image.save(path));
            id = f.w().clip_creation().add_image(path, 0);
        } else {
            const QString path = dir.filePath(QStringLiteral("clip.mp4"));
            QFile(path).open(QIODevice::WriteOnly);
            const VideoInfo info = probe(source.width(), source.height(), 4000);
            id = road == u"video" ? f.w().clip_creation().add_video(path, 0, std::nullopt, info)
                                  : f.w().clip_creation().append_video(path, info);
        }
        QVERIFY(id);
        QVERIFY2(same_box(f.clip(*id), box), qPrintable(box_text(f.clip(*id))));
        // Appending is the only road here that makes a clip of the sequence; images and videos
        // added to an existing sequence are overlays.
        QCOMPARE(f.clip(*id).timeline_role, road == u"append" ? QStringLiteral("sequence") : QStringLiteral("overlay"));
        QVERIFY(f.clip(*id).aspect_locked);
    }

    void text_boxes_on_both_canvases_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QPointF>("at");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("least_height");
        // Position is a tenth of each side, width half the canvas, and 129.6 is 0.12 of 1080.
        QTest::newRow("1080p") << 1920 << 1080 << QPointF(192, 108) << 960.0 << 129.6;
        // Half of 640 is above the 300 px floor; 0.12 H is below the
        // minimum text height, which wins.
        QTest::newRow("360p") << 640 << 360 << QPointF(64, 36) << 320.0 << 43.2;
    }
    // Text height depends on the fonts of the machine, so the rows give only the canvas share and
    // the test works out the rest when it runs.
    void text_boxes_on_both_canvases() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(QPointF, at);
        QFETCH(double, width);
        QFETCH(double, least_height);
        SequenceWindow f(cw, ch);
        TextLayerOptions options;
        options.style.text = QStringLiteral("Line one\nLine two");
        // value() throws when no clip was made, so the checks below never work on an empty id.
        const QString id = f.w().clip_creation().add_text(options).value();
        const LayerState &s = f.clip(id);
        QVERIFY2(near(s.x, at.x()) && near(s.y, at.y()) && near(s.width, width), qPrintable(box_text(s)));
        // The expected height is the larger of the canvas share and the window's own minimum for
        // this text, font and width. The 48 passed in is the default font size, which is checked
        // below; if that default changes, both places must follow.
        const double expected = std::max(least_height, double(MainWindow::_minimum_text_box_height(s.text_style.text, 48, s.text_style.font_family, width)));
        QVERIFY2(near(s.height, expected), qPrintable(box_text(s)));
        QCOMPARE(s.text_style.font_size, 48);
        QCOMPARE(s.text_style.font_family, canvas::default_text_family());
        // A new text clip has no visible background until the user sets an opacity.
        QCOMPARE(s.text_style.text_background_opacity, 0.0);
    }

    // The Clip menu's text entry opens the real text dialog on a family this
    // system has (a Windows font was named before, which Linux lacks); the
    // canvas draws the new clip in that very family, not in a stand-in the
    // font matcher picks for a missing name: the text picture the canvas
    // item shows has the ink of the same line drawn in the family offered.
    // The clip takes the family and the inspector shows it.  A clip whose
    // document names "Meiryo" keeps that name on its record and in the
    // inspector.
    void new_text_offers_an_installed_family() {
        SequenceWindow f(1280, 720);
        MainWindow &w = f.w();
        QString offered;
        QTimer poll;
        // The menu entry does not return until its dialog closes, so the dialog has to be worked
        // from inside its own event loop. The timer, started before the trigger, looks for the
        // active modal window every 10 ms. Once offered is filled, later ticks do nothing.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *dialog = dynamic_cast<timeline::TextEditDialog *>(QApplication::activeModalWidget());
            if (!dialog || !offered.isEmpty()) return;
            // Names the base class so that the text Qt itself shows is read, even if the combo's
            // own type declares a currentText.
            offered = dialog->font_combo->::QComboBox::currentText();
            // Latin letters: their widths tell families apart.
            dialog->text_edit->setPlainText(QStringLiteral("Velmora Wg"));
            // Closing the dialog ends its event loop and lets entry->trigger() below return with
            // the clip made.
            dialog->accept();
        });
        poll.start(10);
        ::QAction *entry = nullptr;
        // Finds the entry by the titles a user sees, first the menu and then its action. If either
        // is renamed, entry stays null and the check below stops the test.
        for (::QAction *menu : w.menuBar()->actions())
            if (menu->menu() && menu->menu()->title() == QStringLiteral("クリップ"))
                for (::QAction *a : menu->menu()->actions())
                    if (a->text() == QStringLiteral("テキストを追加")) entry = a;
        QVERIFY(entry);
        entry->trigger();
        poll.stop();
        QCOMPARE(w.layers.size(), 1);
        LayerRuntime &runtime = *w.layers.value(w.layers.keys().first());
        // The canvas item may not exist yet at this point, so it is made here; the text picture is
        // read from it.
        if (!runtime.item) w._materialize_canvas_item(runtime);
        // The cast gives null when there is no item or when it belongs to another kind of canvas.
        // The test then skips, because only this item type offers the row read below.
        auto *item = dynamic_cast<canvas::TransformLayerItem *>(runtime.item.get());
        if (!item) QSKIP("no Qt Quick canvas");
        const QVariantMap row = item->_row();
        QCOMPARE(row.value(QStringLiteral("textValue")).toString(), QStringLiteral("Velmora Wg"));
        QFont font(offered);
        // Size and padding are taken from the item's row, so the reference is drawn with the
        // values the canvas used and the family is what remains to differ.
        font.setPixelSize(row.value(QStringLiteral("fontSize")).toInt());
        font.setStyleStrategy(QFont::NoSubpixelAntialias);
        // QFont keeps the name it was asked for even when that family is missing. QFontInfo tells
        // which family was really matched, so it is the one that exposes a substitute.
        QVERIFY2(QFontInfo(font).family() == offered,
                 qPrintable(QStringLiteral("%1 is drawn as %2").arg(offered, QFontInfo(font).family())));
        const QImage drawn(QUrl(row.value(QStringLiteral("textImageUrl")).toString()).toLocalFile());
        QVERIFY(!drawn.isNull());
        // The same size as the drawn picture and fully transparent, so that ink_rect finds nothing
        // but the glyphs.
        QImage reference(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        reference.fill(Qt::transparent);
        {
            QPainter painter(&reference);
            painter.setFont(font);
            painter.setPen(Qt::white);
            const int pad = row.value(QStringLiteral("textPadding")).toInt();
            // drawText places the baseline at the given point, not the top of the line, so the
            // ascent is added to the padding. The white pen does not matter for the result, since
            // ink_rect looks at alpha alone.
            painter.drawText(QPointF(pad, pad + QFontMetricsF(font).ascent()), QStringLiteral("Velmora Wg"));
        }
        const QRect ink = ink_rect(drawn);
        const QRect expected = ink_rect(reference);
        // Only the size of the ink is compared, not its position, with two pixels of room for
        // differences in antialiasing. Empty ink fails first, so two blank pictures cannot pass as
        // equal.
        QVERIFY2(!ink.isEmpty() && std::abs(ink.width() - expected.width()) <= 2 && std::abs(ink.height() - expected.height()) <= 2,
                 qPrintable(QStringLiteral("ink %1 x %2, in %3 %4 x %5").arg(ink.width()).arg(ink.height()).arg(offered)
                                .arg(expected.width()).arg(expected.height())));
        QVERIFY2(QFontDatabase::families().contains(offered), qPrintable(offered));
        // Where Meiryo is installed it is a valid offer, so this is asked only of systems without
        // it.
        if (!QFontDatabase::families().contains(QStringLiteral("Meiryo"))) QVERIFY(offered != QStringLiteral("Meiryo"));
        const QString id = w.layers.keys().first();
        QCOMPARE(f.clip(id).text_style.font_family, offered);
        w.select_layer(id);
        QCOMPARE(w.inspector_page->font_family_combo->::QComboBox::currentText(), offered);

        // A stored clip naming the Windows font keeps it.
        ProjectState state = w._project_state();
        LayerState stored = state.layers.at(id);
        // The id in the record and the key in the map must agree, so the copy gets its new id
        // before it is inserted under it.
        stored.layer_id = QStringLiteral("stored0001");
        stored.text_style.font_family = QStringLiteral("Meiryo");
        state.layers.insert_or_assign(stored.layer_id, stored);
        // The edited state is a local copy; nothing in the window changes until it is applied
        // here.
        w._apply_project_state(state, {});
        QCOMPARE(f.clip(QStringLiteral("stored0001")).text_style.font_family, QStringLiteral("Meiryo"));
        w.select_layer(QStringLiteral("stored0001"));
        QCOMPARE(w.inspector_page->font_family_combo->::QComboBox::currentText(), QStringLiteral("Meiryo"));
    }

    // Generated clips without an end: five seconds, or up to the sequence
    // end when that comes sooner.
    void default_ends_of_generated_clips_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        for (const QString &road : {QStringLiteral("text"), QStringLiteral("color"), QStringLiteral("shape")}) {
            // 58000 + 5000 = 63000 lies past the sequence end, so the clip is cut to 60000.
            QTest::newRow(qPrintable(road + QStringLiteral(" near the end"))) << road << qint64(60000) << qint64(58000) << qint64(60000);
            // At the very end no time is left to cut to, so the clip keeps its full five seconds
            // and runs past the sequence end.
            QTest::newRow(qPrintable(road + QStringLiteral(" at the end"))) << road << qint64(60000) << qint64(60000) << qint64(65000);
            QTest::newRow(qPrintable(road + QStringLiteral(" early"))) << road << qint64(60000) << qint64(10000) << qint64(15000);
            // A sequence of length 0 is the same case: start and end coincide, and the clip gets
            // its five seconds.
            QTest::newRow(qPrintable(road + QStringLiteral(" empty sequence"))) << road << qint64(0) << qint64(0) << qint64(5000);
        }
        // 55000 + 5000 meets the end exactly, so cutting and not cutting give the same result. The
        // next row starts one millisecond later, would end at 60001 and loses that one
        // millisecond.
        QTest::newRow("five seconds short of the end") << "text" << qint64(60000) << qint64(55000) << qint64(60000);
        QTest::newRow("just inside five seconds") << "text" << qint64(60000) << qint64(55001) << qint64(60000);
        // The start is raised to 0 before the length is added, so the end is 5000 and not 4700.
        QTest::newRow("negative start") << "text" << qint64(60000) << qint64(-300) << qint64(5000);
    }
    void default_ends_of_generated_clips() {
        QFETCH(QString, road);
        QFETCH(qint64, duration);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        SequenceWindow f(1280, 720);
        // The default end is worked out from the sequence length at creation, so the row's length
        // must be in the project before the clip is made.
        test::load_change(f.w(), [&](ProjectState &state) { state.project_duration_ms = duration; });
        std::optional<QString> id;
        if (road == u"text") {
            TextLayerOptions options;
            options.start_ms = start;
            id = f.w().clip_creation().add_text(options);
        } else if (road == u"color") {
            id = f.w().clip_creation().add_color_matte(start, std::nullopt, QString(), std::nullopt, false);
        } else {
            id = f.w().clip_creation().add_shape(QStringLiteral("line"), start);
        }
        QVERIFY(id);
        QCOMPARE(f.clip(*id).start_ms, std::max<qint64>(0, start));
        QCOMPARE(f.clip(*id).end_ms, end);
    }

    // Every kind is one step under its own label; undo takes the clip and
    // the track made for it away, redo brings both back.
    void every_kind_is_one_undo_step_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("label");
        QTest::newRow("image") << "image" << "画像クリップを追加";
        QTest::newRow("video") << "video" << "動画クリップを追加";
        QTest::newRow("appended video") << "append" << "動画を末尾に連結";
        QTest::newRow("audio") << "audio" << "音声クリップを追加";
        QTest::newRow("colour matte") << "color" << "カラーマットを追加";
        // The label is that of the rounded rectangle, the shape create_clip makes for this road.
        QTest::newRow("shape") << "shape" << "角丸長方形を追加";
        QTest::newRow("text") << "text" << "テキストクリップを追加";
    }
    // Follows one clip through creation, undo and redo, and checks the window's invariants after
    // each of the three, so that a model and canvas that drift apart are caught at the step that
    // caused it.
    void every_kind_is_one_undo_step() {
        QFETCH(QString, road);
        QFETCH(QString, label);
        SequenceWindow f(640, 360);
        QTemporaryDir dir;
        f.w()._follow_playhead(1000);
        const std::optional<QString> id = create_clip(f.w(), road, dir);
        QVERIFY(id);
        // A copy and not a reference: undo removes the clip, and the copy is what the redone clip
        // is compared with at the end.
        const LayerState made = f.clip(*id);
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), label);
        QCOMPARE(f.w().project_model()->selected_layer_id(), id);
        // The window starts without tracks, so the only one is the track made for this clip. Undo
        // must bring the count back to none.
        QCOMPARE(f.w().project_model()->state().tracks.size(), 1);
        // Collects the invariants afresh on each call; an empty string means that all of them
        // hold.
        const auto broken = [&] { return test::window_invariants(f.w()).join(u'\n'); };
        QVERIFY2(broken().isEmpty(), qPrintable(broken()));
        f.w().history().undo();
        QTRY_VERIFY(!f.w().layers.contains(*id));
        QVERIFY(f.w().project_model()->state().tracks.isEmpty());
        QVERIFY2(broken().isEmpty(), qPrintable(broken()));
        f.w().history().redo();
        QTRY_VERIFY(f.w().layers.contains(*id));
        // Compares the whole record, so redo has to restore every field that LayerState's equality
        // covers, not just the id.
        QVERIFY(f.clip(*id) == made);
        QVERIFY2(broken().isEmpty(), qPrintable(broken()));
    }

    // The box column holds the title and the text joined by a bar, the form in which BoxAnswerer
    // records what it saw. Images have no row without a sequence, because an image founds one in
    // an empty project.
    void refusals_show_their_box_and_change_nothing_data() {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("missing");   // "sequence", "ffprobe" or "regular file"
        QTest::addColumn<QString>("box");
        const QString no_sequence = QStringLiteral("シーケンス未作成|先に動画を1本読み込んでシーケンスを作成してください。");
        for (const QString &road : {QStringLiteral("video"), QStringLiteral("audio"), QStringLiteral("color"),
                                    QStringLiteral("shape"), QStringLiteral("text")})
            QTest::newRow(qPrintable(road + QStringLiteral(" without a sequence"))) << road << "sequence" << no_sequence;
        // Video and audio need ffprobe as well as a sequence, and a window lacking ffprobe shows
        // the same box as one lacking a sequence.
        QTest::newRow("video without ffprobe") << "video" << "ffprobe" << no_sequence;
        QTest::newRow("audio without ffprobe") << "audio" << "ffprobe" << no_sequence;
        const QString not_regular = QStringLiteral("読み込みエラー|通常のファイルではないため読み込めません：folder.mp4");
        QTest::newRow("video from a folder") << "video" << "regular file" << not_regular;
        QTest::newRow("appended video from a folder") << "append" << "regular file" << not_regular;
        QTest::newRow("image from a folder") << "image" << "regular file" << not_regular;
    }
    // Sets up exactly one missing condition per row, so that the box seen can be put down to it,
    // then checks that clips, tracks, history and import jobs are all still empty.
    void refusals_show_their_box_and_change_nothing() {
        QFETCH(QString, road);
        QFETCH(QString, missing);
        QFETCH(QString, box);
        SequenceWindow f(640, 360, missing != u"sequence");
        if (missing == u"ffprobe") f.w()._engines->set_ffprobe_path(std::nullopt);
        QTemporaryDir dir;
        // Must exist before the clip command runs: the refusal opens a message box, which would
        // otherwise wait for a user.
        BoxAnswerer boxes;
        std::optional<QString> id;
        if (missing == u"regular file") {
            // A folder named like media: refused before anything reads it.
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.mp4")));
            const QString folder = dir.filePath(QStringLiteral("folder.mp4"));
            if (road == u"video") id = f.w().clip_creation().add_video(folder, 0, std::nullopt, probe(640, 360, 1000));
            else if (road == u"append") id = f.w().clip_creation().append_video(folder, probe(640, 360, 1000));
            else id = f.w().clip_creation().add_image(folder);
        } else {
            id = create_clip(f.w(), road, dir);
        }
        QVERIFY(!id);
        // Comparing the whole list also proves that one refusal shows one box, not several in a
        // row.
        QCOMPARE(boxes.seen, QStringList{box});
        QVERIFY(f.w().layers.isEmpty());
        QVERIFY(f.w().project_model()->state().tracks.isEmpty());
        QCOMPARE(f.undo_steps(), 0);
        QVERIFY(f.w().media_import->pending_jobs().isEmpty());
    }

    // The path only makes sense against the current directory, which is switched for the single
    // call that has to resolve it.
    void relative_media_paths_are_made_absolute() {
        SequenceWindow f(640, 360);
        QTemporaryDir dir;
        QFile(dir.filePath(QStringLiteral("clip.mp4"))).open(QIODevice::WriteOnly);
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const std::optional<QString> id = f.w().clip_creation().add_video(QStringLiteral("./clip.mp4"), 0, std::nullopt, probe(64, 64, 500));
        // The current directory belongs to the whole process. It is put back before the first
        // check, because a failing check returns from the slot at once and would leave later slots
        // in a directory that is about to be deleted.
        QDir::setCurrent(previous);
        QVERIFY(id);
        // The canonical path also resolves symbolic links, which matters on systems whose
        // temporary directory is reached through one.
        QCOMPARE(f.clip(*id).path, QFileInfo(dir.filePath(QStringLiteral("clip.mp4"))).canonicalFilePath());
        QVERIFY(!f.w().layers.value(*id)->offline);
    }

    // Covers refusals in three states: an empty project, a project with a clip but no sequence,
    // and a project with a sequence but no readable image. One BoxAnswerer serves both windows, so
    // seen grows across them and last() is the newest box.
    void refusals_change_nothing() {
        SequenceWindow f(1920, 1080, false);
        BoxAnswerer boxes;
        QVERIFY(!f.w().clip_creation().add_shape(QStringLiteral("ellipse")));
        QVERIFY(!f.w().clip_creation().add_text({}));
        QCOMPARE(boxes.seen.size(), 2);
        QVERIFY(boxes.seen.first().contains(QStringLiteral("シーケンス")));
        QVERIFY(f.w().layers.isEmpty());

        // Clips without a sequence refuse a still sequence.
        SequenceWindow g(1920, 1080);
        QVERIFY(g.w().clip_creation().add_shape(QStringLiteral("rectangle")));
        // Leaves a clip in a project that no longer has a sequence. An image may found a sequence
        // only in an empty project, so it can neither do that here nor be added as an overlay.
        g.w().video_info.reset();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.png"));
        QImage(10, 10, QImage::Format_RGB32).save(path);
        QVERIFY(!g.w().clip_creation().add_image(path));
        QVERIFY(boxes.seen.last().contains(QStringLiteral("シーケンス作成エラー")));
        // An unreadable image is refused.
        VideoInfo info;
        // Gives the window a sequence again, so that the missing file is the only thing left to
        // refuse.
        g.w().video_info = info;
        QVERIFY(!g.w().clip_creation().add_image(dir.filePath(QStringLiteral("missing.png"))));
        // The one step is that of the rectangle; neither refused image added another.
        QCOMPARE(g.undo_steps(), 1);
    }

    // Probed media whose file has gone since: an offline clip at its
    // absolute path (the canvas shows its placeholder), never a crash.
    void a_missing_media_file_gives_an_offline_clip_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("video") << "video";
        QTest::newRow("appended video") << "append";
        QTest::newRow("audio") << "audio";
    }
    // The path lies in an existing directory but the file is never created, while the probe result
    // claims 2000 ms of media, as if the file had vanished between probing and adding.
    void a_missing_media_file_gives_an_offline_clip() {
        QFETCH(QString, road);
        SequenceWindow f(1920, 1080);
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("gone.mp4"));
        const VideoInfo info = probe(640, 360, 2000);
        const std::optional<QString> id = road == u"video"  ? f.w().clip_creation().add_video(gone, 0, std::nullopt, info)
                                          : road == u"append" ? f.w().clip_creation().append_video(gone, info)
                                                              : f.w().clip_creation().add_audio(gone, 0, std::nullopt, info);
        QVERIFY(id);
        const std::shared_ptr<LayerRuntime> runtime = f.w().layers.value(*id);
        QVERIFY(runtime->offline);
        // A file that does not exist has no canonical path, since Qt returns an empty string for
        // it, so the cleaned absolute path is expected here.
        QCOMPARE(runtime->state.path, QDir::cleanPath(gone));
        // The placeholder item stands for visual clips.
        QCOMPARE(bool(runtime->item), road != u"audio");
        QCOMPARE(f.undo_steps(), 1);
    }

    // Goes from 1920 x 1080 to 1280 x 720, a factor of 2/3 on both sides, and then back, with
    // scaling switched on for the first change and off for the second.
    void clips_and_keyframes_scale_with_the_canvas() {
        SequenceWindow f(1920, 1080);
        const std::optional<QString> id = f.w().clip_creation().add_shape(QStringLiteral("rectangle"));
        QVERIFY(id);
        // The box and keyframe reach the project model (no undo step), whose
        // clips the canvas settings scale.
        ProjectState state = f.w().project_model()->state();
        // A reference into the local copy of the state. The edits below reach the window only
        // through _apply_project_state.
        LayerState &s = state.layers.at(*id);
        s.x = 960;
        s.width = 480;
        KeyframeState key;
        key.time_ms = 0;
        key.x = 960;
        key.width = 480;
        key.y = 540;
        key.height = 270;
        // The keyframe carries geometry of its own next to the clip's, so scaling the clip alone
        // would make it jump back to the old size at this time.
        s.keyframes = {key};
        f.w()._apply_project_state(state, {});
        f.w().sequence_page->scale_layers_checkbox->setChecked(true);
        f.w().sequence_page->canvas_width_spin->setValue(1280);
        f.w().sequence_page->canvas_height_spin->setValue(720);
        // Setting the spin boxes only fills in the form; this call carries the new size and the
        // checkbox into the project.
        f.w()._apply_canvas_settings();
        // 960 x 2/3 = 640 and 480 x 2/3 = 320. The keyframe's y follows by the same factor, 540 x
        // 2/3 = 360.
        QCOMPARE(f.clip(*id).x, 640.0);
        QCOMPARE(f.clip(*id).width, 320.0);
        QCOMPARE(f.clip(*id).keyframes.first().y, 360.0);
        QCOMPARE(f.last_label(), QStringLiteral("キャンバス設定を変更"));
        // The Qt Quick canvas keeps its own size and item geometry, so both are checked separately
        // from the model. Without that canvas the rest of the test still runs.
        if (canvas::CanvasView *quick = f.w()._quick_canvas()) {
            QCOMPARE(quick->canvas_width, 1280);
            QCOMPARE(quick->layer_item(*id)->geometry_values().width(), 320.0);
        }
        // Unchecked: clips keep their pixel geometry.
        f.w().sequence_page->scale_layers_checkbox->setChecked(false);
        f.w().sequence_page->canvas_width_spin->setValue(1920);
        f.w().sequence_page->canvas_height_spin->setValue(1080);
        f.w()._apply_canvas_settings();
        // Scaling back up would have given 960; with the box unchecked the 640 stays, although the
        // canvas is 1920 wide again.
        QCOMPARE(f.clip(*id).x, 640.0);
    }

    // Names the locked track as the target. The clip is neither refused nor put on that track, but
    // lands on another one.
    void a_locked_target_gets_a_new_track() {
        SequenceWindow f(640, 360);
        const QString locked = f.w()._create_track().value();
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(locked)->locked = true; });
        const std::optional<QString> id = f.w().clip_creation().add_shape(QStringLiteral("ellipse"), 0, 1000, locked);
        QVERIFY(id);
        QVERIFY(f.clip(*id).track_id != locked);
    }

    // Checks the working canvas first, then builds a second window on a scene that cannot load, so
    // both outcomes are seen in one run.
    void the_canvas_shows_created_clips_or_falls_back() {
        SequenceWindow f(640, 360);
        canvas::CanvasView *quick = f.w()._quick_canvas();
        if (!quick) QSKIP("Qt Quick could not start here");
        const std::optional<QString> id = f.w().clip_creation().add_shape(QStringLiteral("rectangle"));
        QVERIFY(quick->layer_model()->has_layer(*id));
        QVERIFY(quick->layer_item(*id)->is_selected());
        QCOMPARE(quick->canvas_width, 640);

        // A broken scene: the graphics-view canvas, with the reason kept.
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("Broken.qml"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { not qml }\n");
        // Closing writes the buffered text to disk, so the window built next reads the whole
        // broken scene.
        file.close();
        MainWindow::_quick_canvas_scene_path = broken;
        MainWindow fallback;
        // The path is static and read while a window is being built, so it is cleared right after
        // the constructor. Left set, it would give every later window the broken scene.
        MainWindow::_quick_canvas_scene_path.clear();
        QVERIFY(fallback._quick_canvas() == nullptr);
        QVERIFY(fallback.canvas_view);
        QVERIFY2(fallback._preview->fallback_message().contains(QStringLiteral("Qt Quick preview failed to load:")),
                 qPrintable(fallback._preview->fallback_message()));
        QVERIFY(qobject_cast<canvas::LegacyCanvasView *>(fallback.canvas_view.data()));
        // Which backend the fallback canvas gets depends on the machine, so either name is
        // accepted.
        QVERIFY2(QStringList({QStringLiteral("OpenGL"), QStringLiteral("ソフトウェア")})
                     .contains(fallback._canvas_render_backend_name()),
                 qPrintable(fallback._canvas_render_backend_name()));
    }
};

// Supplies main() with an application object and runs the slots. The .moc file has to be included
// below because the Q_OBJECT class is declared in a .cpp file and not in a header.
QTEST_MAIN(TestMainWindowClipCreation)
#include "tst_mainwindow_clip_creation.moc"
