// Clip creation on a real main window: every kind lands at its canvas
// geometry with one history step and a canvas item, images found a still
// sequence, and the refusals leave the project untouched.

#include "canvas/canvas_view.h"
#include "mainwindow/app.h"
#include "mainwindow/clip_creation_fixtures.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;

using namespace velmora::test;

class TestMainWindowClipCreation : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shapes_land_at_their_default_boxes_data() {
        QTest::addColumn<int>("cw");
        QTest::addColumn<int>("ch");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QRectF>("box");
        QTest::addColumn<QString>("label");
        QTest::newRow("rectangle") << 1920 << 1080 << "rectangle" << QRectF(780, 430, 360, 220) << "長方形を追加";
        QTest::newRow("line") << 1920 << 1080 << "line" << QRectF(780, 510.3, 360, 59.4) << "直線を追加";
        QTest::newRow("small arrow") << 640 << 360 << "arrow" << QRectF(211.2, 144, 217.6, 72) << "矢印を追加";
        QTest::newRow("oval is a rectangle") << 640 << 360 << "oval" << QRectF(211.2, 126, 217.6, 108) << "長方形を追加";
    }
    void shapes_land_at_their_default_boxes() {
        QFETCH(int, cw);
        QFETCH(int, ch);
        QFETCH(QString, word);
        QFETCH(QRectF, box);
        QFETCH(QString, label);
        SequenceWindow f(cw, ch);
        f.w().project_position_ms = 2000;
        const std::optional<QString> id = f.w().add_shape_layer(word);
        QVERIFY(id);
        const LayerState &s = f.clip(*id);
        QVERIFY2(near(s.x, box.x()) && near(s.y, box.y()) && near(s.width, box.width()) && near(s.height, box.height()),
                 qPrintable(box_text(s)));
        QCOMPARE(s.kind, QStringLiteral("shape"));
        QCOMPARE(s.start_ms, 2000);
        QCOMPARE(s.end_ms, 7000);
        QCOMPARE(s.shape_fill_enabled, word != QStringLiteral("line") && word != QStringLiteral("arrow"));
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), label);
        QCOMPARE(f.w().selected_layer_id, id);
        QVERIFY(f.w().layers.value(*id)->item);
    }

    void text_clips_take_the_default_box_and_timing() {
        SequenceWindow f(1920, 1080);
        f.w().project_position_ms = 58000;
        TextLayerOptions options;
        options.text = QStringLiteral("Hello\nsecond");
        const std::optional<QString> id = f.w().add_text_layer(options);
        QVERIFY(id);
        const LayerState &s = f.clip(*id);
        QCOMPARE(QPointF(s.x, s.y), QPointF(192, 108));
        QCOMPARE(s.width, 960.0);
        QVERIFY(s.height >= 129.6 - 0.001);
        QCOMPARE(s.end_ms, 60000);   // ends with the sequence
        QCOMPARE(s.name, QStringLiteral("Hello"));
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("テキストクリップを追加"));

        // Undo removes the clip and the track made for it.
        const qsizetype tracks_with_clip = f.w().tracks.size();
        f.w().undo();
        QTRY_VERIFY(!f.w().layers.contains(*id));
        QCOMPARE(f.w().tracks.size(), tracks_with_clip - 1);
    }

    void colour_mattes_fill_the_canvas() {
        SequenceWindow f(640, 360);
        f.w()._clip_color_dialog = [](const QColor &initial) -> std::optional<QColor> {
            return initial.name() == QStringLiteral("#000000") ? std::optional<QColor>(QColor(QStringLiteral("#12ab34")))
                                                              : std::nullopt;
        };
        const std::optional<QString> id = f.w().add_color_matte_layer(1000, 500);
        QVERIFY(id);
        const LayerState &s = f.clip(*id);
        QCOMPARE(QRectF(s.x, s.y, s.width, s.height), QRectF(0, 0, 640, 360));
        QCOMPARE(s.matte_color, QStringLiteral("#12ab34"));
        QVERIFY(s.name.endsWith(QStringLiteral(" #12AB34")));
        QCOMPARE(s.end_ms, 1001);
        QCOMPARE(f.last_label(), QStringLiteral("カラーマットを追加"));
        // A cancelled dialog creates nothing.
        QVERIFY(!f.w().add_color_matte_layer(0, std::nullopt, QStringLiteral("#ff0000")));
        QCOMPARE(f.undo_steps(), 1);
    }

    void videos_fit_or_fill_the_canvas() {
        SequenceWindow f(1920, 1080);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clip.mp4"));
        QFile(path).open(QIODevice::WriteOnly);
        const std::optional<QString> overlay = f.w().add_video_layer(path, 1000, std::nullopt, probe(3840, 2160, 4000));
        QVERIFY(overlay);
        const LayerState &o = f.clip(*overlay);
        QVERIFY2(near(o.x, 556.8) && near(o.y, 313.2) && near(o.width, 806.4) && near(o.height, 453.6),
                 qPrintable(box_text(o)));
        QCOMPARE(o.end_ms, 5000);
        QCOMPARE(o.source_out_ms, 4000);
        QCOMPARE(f.last_label(), QStringLiteral("動画クリップを追加"));
        const QString overlay_track = o.track_id;

        const std::optional<QString> appended = f.w().append_video_to_sequence(path, probe(3840, 2160, 3000));
        QVERIFY(appended);
        const LayerState &a = f.clip(*appended);
        QCOMPARE(QRectF(a.x, a.y, a.width, a.height), QRectF(0, 0, 1920, 1080));
        QCOMPARE(a.timeline_role, QStringLiteral("sequence"));
        // Without a sequence clip the appended video asks for "track_v1",
        // which does not exist here: a new track.
        QVERIFY(f.w().tracks.contains(a.track_id));
        QVERIFY(a.track_id != overlay_track);
        QCOMPARE(f.last_label(), QStringLiteral("動画を末尾に連結"));
        QCOMPARE(f.undo_steps(), 2);
    }

    void images_fit_and_found_a_still_sequence() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("square.png"));
        QImage image(100, 100, QImage::Format_RGB32);
        image.fill(Qt::green);
        QVERIFY(image.save(path));
        {
            SequenceWindow f(1920, 1080);
            const std::optional<QString> id = f.w().add_image_layer(path, 0);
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
            const std::optional<QString> id = f.w().add_image_layer(path, 4000);
            QVERIFY(id);
            const LayerState &s = f.clip(*id);
            QVERIFY(f.w().video_info);
            QCOMPARE(s.start_ms, 0);
            QCOMPARE(s.track_id, QStringLiteral("track_v1"));
            QCOMPARE(f.w().tracks.value(QStringLiteral("track_v1"))->name, QStringLiteral("L1"));
            QCOMPARE(s.timeline_role, QStringLiteral("sequence"));
            QCOMPARE(QRectF(s.x, s.y, s.width, s.height).size(), QSizeF(f.w().canvas_height, f.w().canvas_height));
            QCOMPARE(f.undo_steps(), 0);
        }
    }

    void refusals_change_nothing() {
        SequenceWindow f(1920, 1080, false);
        BoxAnswerer boxes;
        QVERIFY(!f.w().add_shape_layer(QStringLiteral("ellipse")));
        QVERIFY(!f.w().add_text_layer({}));
        QCOMPARE(boxes.seen.size(), 2);
        QVERIFY(boxes.seen.first().contains(QStringLiteral("シーケンス")));
        QVERIFY(f.w().layers.isEmpty());

        // Clips without a sequence refuse a still sequence.
        SequenceWindow g(1920, 1080);
        QVERIFY(g.w().add_shape_layer(QStringLiteral("rectangle")));
        g.w().video_info.reset();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.png"));
        QImage(10, 10, QImage::Format_RGB32).save(path);
        QVERIFY(!g.w().add_image_layer(path));
        QVERIFY(boxes.seen.last().contains(QStringLiteral("シーケンス作成エラー")));
        // An unreadable image is refused.
        VideoInfo info;
        g.w().video_info = info;
        QVERIFY(!g.w().add_image_layer(dir.filePath(QStringLiteral("missing.png"))));
        QCOMPARE(g.undo_steps(), 1);
    }

    void a_missing_video_file_gives_an_offline_clip() {
        SequenceWindow f(1920, 1080);
        QTemporaryDir dir;
        const std::optional<QString> id =
            f.w().add_video_layer(dir.filePath(QStringLiteral("gone.mp4")), 0, std::nullopt, probe(640, 360, 2000));
        QVERIFY(id);
        QVERIFY(f.w().layers.value(*id)->offline);
        QVERIFY(f.w().layers.value(*id)->item);   // the placeholder item, never a crash
    }

    void clips_and_keyframes_scale_with_the_canvas() {
        SequenceWindow f(1920, 1080);
        const std::optional<QString> id = f.w().add_shape_layer(QStringLiteral("rectangle"));
        QVERIFY(id);
        LayerState &s = f.clip(*id);
        s.x = 960;
        s.width = 480;
        KeyframeState key;
        key.time_ms = 0;
        key.x = 960;
        key.width = 480;
        key.y = 540;
        key.height = 270;
        s.keyframes = {key};
        f.w().scale_layers_checkbox->setChecked(true);
        f.w().canvas_width_spin->setValue(1280);
        f.w().canvas_height_spin->setValue(720);
        f.w()._apply_canvas_settings();
        QCOMPARE(f.clip(*id).x, 640.0);
        QCOMPARE(f.clip(*id).width, 320.0);
        QCOMPARE(f.clip(*id).keyframes.first().y, 360.0);
        QCOMPARE(f.last_label(), QStringLiteral("キャンバス設定を変更"));
        if (canvas::CanvasView *quick = f.w()._quick_canvas()) {
            QCOMPARE(quick->canvas_width, 1280);
            QCOMPARE(quick->layer_item(*id)->geometry_values().width(), 320.0);
        }
        // Unchecked: clips keep their pixel geometry.
        f.w().scale_layers_checkbox->setChecked(false);
        f.w().canvas_width_spin->setValue(1920);
        f.w().canvas_height_spin->setValue(1080);
        f.w()._apply_canvas_settings();
        QCOMPARE(f.clip(*id).x, 640.0);
    }

    void a_locked_target_gets_a_new_track() {
        SequenceWindow f(640, 360);
        const QString locked = f.w()._create_track().value();
        f.w().tracks.value(locked)->locked = true;
        const std::optional<QString> id = f.w().add_shape_layer(QStringLiteral("ellipse"), 0, 1000, locked);
        QVERIFY(id);
        QVERIFY(f.clip(*id).track_id != locked);
    }

    void the_canvas_shows_created_clips_or_falls_back() {
        SequenceWindow f(640, 360);
        canvas::CanvasView *quick = f.w()._quick_canvas();
        if (!quick) QSKIP("Qt Quick could not start here");
        const std::optional<QString> id = f.w().add_shape_layer(QStringLiteral("rectangle"));
        QVERIFY(quick->layer_model()->has_layer(*id));
        QVERIFY(quick->layer_item(*id)->is_selected());
        QCOMPARE(quick->canvas_width, 640);

        // A broken scene: the fallback surface, with the reason kept.
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("Broken.qml"));
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { not qml }\n");
        file.close();
        MainWindow::_quick_canvas_scene_path = broken;
        MainWindow fallback;
        MainWindow::_quick_canvas_scene_path.clear();
        QVERIFY(fallback._quick_canvas() == nullptr);
        QVERIFY(fallback.canvas_view);
        QVERIFY2(fallback._preview_fallback_message.contains(QStringLiteral("Qt Quick preview failed to load:")),
                 qPrintable(fallback._preview_fallback_message));
        QVERIFY(fallback._canvas_render_backend_name().isEmpty());
    }
};

QTEST_MAIN(TestMainWindowClipCreation)
#include "tst_mainwindow_clip_creation.moc"
