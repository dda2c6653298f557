// The window on the graphics-view canvas (NOVUE_LEGACY_PREVIEW=1, software
// viewport): clips are drawn at their places (the picture is kept as
// artefacts/legacy-canvas.png in the build tree), the preview zoom choice
// is disabled, presses select and clear, a mouse drag moves a clip and a
// crop made on the overlay is kept with Enter, each as one undo step that
// undo and redo take back and bring again; Escape keeps nothing; the crop
// overlay follows its clip when the inspector or an undo moves it.  Under
// ./test.sh the keys are typed into the window the X server focused.

#include "canvas/legacy_canvas_view.h"
#include "canvas/legacy_transform_layer_item.h"
#include "mainwindow/app.h"
#include "canvas/legacy_canvas_fixtures.h"
#include "support/history_fixtures.h"
#include "timeline/track_editing.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A shown window with a 640 × 360 sequence: a red matte c1 at (40, 40), a
// blue rectangle s1 at (360, 40) and a 320 × 180 green picture i1 at
// (40, 200), each 160 × 90 and under the playhead.
struct LegacyWindowStage {
    QTemporaryDir media;
    std::unique_ptr<MainWindow> window;

    LegacyWindowStage() {
        test::WindowHome::clear_settings();
        const QString picture = media.filePath(QStringLiteral("green.png"));
        QImage green(320, 180, QImage::Format_RGB32);
        green.fill(QColor(0, 255, 0));
        if (!green.save(picture)) qWarning("picture not saved");
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        ProjectState state;
        state.canvas_width = 640;
        state.canvas_height = 360;
        state.canvas_color = QStringLiteral("#000000");
        for (int i = 0; i < 3; ++i) add_track(state, make_track(QStringLiteral("t%1").arg(i), i));
        LayerState matte = make_clip(QStringLiteral("c1"), ClipKind::Color, QStringLiteral("t0"), 0, 0, 4000);
        matte.matte_color = QStringLiteral("#ff0000");
        LayerState shape = make_clip(QStringLiteral("s1"), ClipKind::Shape, QStringLiteral("t1"), 1, 0, 4000);
        shape.shape_fill_color = QStringLiteral("#0000ff");
        LayerState image = make_clip(QStringLiteral("i1"), ClipKind::Image, QStringLiteral("t2"), 2, 0, 4000, picture);
        const struct {
            LayerState *clip;
            QPointF at;
        } placed[] = {{&matte, {40, 40}}, {&shape, {360, 40}}, {&image, {40, 200}}};
        for (const auto &p : placed) {
            p.clip->x = p.at.x();
            p.clip->y = p.at.y();
            p.clip->width = 160;
            p.clip->height = 90;
            add_clip(state, *p.clip);
        }
        test::open_test_project(w, state, 640, 360);
        w.resize(1480, 920);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) qWarning("window not exposed");
    }

    MainWindow &w() { return *window; }
    canvas::LegacyCanvasView *canvas() const { return qobject_cast<canvas::LegacyCanvasView *>(window->canvas_view.data()); }
    const LayerState &clip(const QString &id) { return window->layers.value(id)->state; }
    canvas::LegacyTransformLayerItem *item(const QString &id) {
        return dynamic_cast<canvas::LegacyTransformLayerItem *>(window->layers.value(id)->item.get());
    }
    int steps() const { return int(window->_history->undo_stack().size()); }
    QString last_label() const { return window->_history->undo_stack().last()->label; }
    QPoint at(const QPointF &scene_point) const { return canvas()->mapFromScene(scene_point); }
    QPointF scene(const QPoint &pixel) const { return canvas()->mapToScene(pixel); }

    void drag(const QPoint &from, const QPoint &to) {
        QWidget *viewport = canvas()->viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 4; ++step) {
            test::send_drag_move(viewport, from + (to - from) * step / 4);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    }
    // A key as a user types it: into the window the window system focused
    // when there is one, else straight to the canvas.
    bool type(int key) {
        if (QGuiApplication::platformName() == QStringLiteral("xcb")) {
            // Windows of other tests share the X server and may take the
            // activation meanwhile: ask again a few times before giving up.
            bool active = false;
            for (int attempt = 0; attempt < 3 && !active; ++attempt) {
                window->activateWindow();
                active = QTest::qWaitForWindowActive(window.get());
            }
            if (!active) return false;
            canvas()->setFocus();
            if (!try_until([&] { return QApplication::focusWidget() == canvas() && QGuiApplication::focusWindow(); }, 5000))
                return false;
            QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key(key));
        } else {
            QTest::keyClick(canvas(), Qt::Key(key));
        }
        return true;
    }

    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
    void verify_invariants() {
        const QStringList broken = test::window_invariants(*window);
        QVERIFY2(broken.isEmpty(), broken.join(QStringLiteral("; ")).toUtf8().constData());
    }
};

int legacy_window_colour_distance(const QColor &a, const QColor &b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

}  // namespace

class TestMainWindowLegacyCanvas : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(home_.valid()); }

    void clips_are_drawn_on_the_graphics_view_canvas() {
        LegacyWindowStage f;
        MainWindow &w = f.w();
        canvas::LegacyCanvasView *legacy = f.canvas();
        QVERIFY(legacy);
        QVERIFY(!w._quick_canvas());
        QCOMPARE(w._canvas_render_backend_name(), QStringLiteral("ソフトウェア"));
        QCOMPARE(w.layout_view->preview_surface_stack->currentWidget(), w.canvas_view.data());
        // No zoom on this canvas: the choice is disabled.
        QVERIFY(!w.transport_bar->preview_zoom_combo->isEnabled());
        QCOMPARE(legacy->canvas_size(), QSize(640, 360));
        for (const QString &id : {QStringLiteral("c1"), QStringLiteral("s1"), QStringLiteral("i1")}) {
            canvas::LegacyTransformLayerItem *item = f.item(id);
            QVERIFY2(item, qPrintable(id));
            QCOMPARE(item->scene(), legacy->scene());
            QCOMPARE(item->canvas_size(), QSizeF(640, 360));
            QCOMPARE(item->geometry_values().size(), QSizeF(160, 90));
        }
        QCOMPARE(f.item("i1")->source_size(), QSizeF(320, 180));
        QVERIFY(f.item("s1")->zValue() > f.item("c1")->zValue());

        w.select_layer(std::nullopt);
        const int serial = legacy->presentation_serial();
        legacy->request_presentation_update();
        QTRY_VERIFY(legacy->presentation_serial() > serial);
        const QImage frame = legacy->viewport()->grab().toImage();
        QVERIFY(!frame.isNull());
        const QString folder = QDir(build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(frame.save(QDir(folder).filePath(QStringLiteral("legacy-canvas.png"))));
        const double ratio = frame.devicePixelRatio();
        const struct {
            const char *what;
            QPointF point;
            QColor expected;
        } samples[] = {
            {"matte", {120, 85}, QColor(255, 0, 0)},
            {"shape", {440, 85}, QColor(0, 0, 255)},
            {"picture", {120, 245}, QColor(0, 255, 0)},
            {"empty canvas", {500, 300}, QColor(0, 0, 0)},
        };
        for (const auto &sample : samples) {
            const QPoint pixel = f.at(sample.point);
            const QColor got = frame.pixelColor(int(pixel.x() * ratio), int(pixel.y() * ratio));
            QVERIFY2(legacy_window_colour_distance(got, sample.expected) < 60,
                     qPrintable(QStringLiteral("%1: %2").arg(QString::fromLatin1(sample.what), got.name())));
        }
    }

    void presses_select_and_clear() {
        LegacyWindowStage f;
        MainWindow &w = f.w();
        w.select_layer(std::nullopt);
        QTest::mouseClick(f.canvas()->viewport(), Qt::LeftButton, {}, f.at(QPointF(440, 85)));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("s1")));
        QVERIFY(f.item("s1")->isSelected());
        QVERIFY(!f.item("c1")->isSelected());
        // A click without movement records nothing.
        QCOMPARE(f.steps(), 0);
        QTest::mouseClick(f.canvas()->viewport(), Qt::LeftButton, {}, f.at(QPointF(120, 85)));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("c1")));
        QVERIFY(!f.item("s1")->isSelected());
        QTest::mouseClick(f.canvas()->viewport(), Qt::LeftButton, {}, f.at(QPointF(500, 300)));
        QVERIFY(!w.project_model()->selected_layer_id());
        QVERIFY(w.project_model()->selected_layer_ids().isEmpty());
    }

    void a_mouse_drag_moves_a_clip_as_one_step() {
        LegacyWindowStage f;
        MainWindow &w = f.w();
        // Snapping off through the sequence page's switch.
        w.sequence_page->snap_checkbox->setChecked(true);
        w.sequence_page->snap_checkbox->setChecked(false);
        QVERIFY(!f.item("c1")->snap_enabled());
        const QPoint from = f.at(QPointF(120, 85));
        const QPoint to = from + QPoint(60, 25);
        const QPointF moved = f.scene(to) - f.scene(from);
        f.drag(from, to);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("レイヤーを移動／サイズ変更"));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("c1")));
        QVERIFY(std::abs(f.clip("c1").x - (40 + moved.x())) < 1e-6);
        QVERIFY(std::abs(f.clip("c1").y - (40 + moved.y())) < 1e-6);
        const LayerState after = f.clip("c1");
        f.verify_invariants();

        QVERIFY(f.run(false));
        QCOMPARE(f.clip("c1").x, 40.0);
        QCOMPARE(f.clip("c1").y, 40.0);
        QCOMPARE(f.item("c1")->geometry_values(), QRectF(40, 40, 160, 90));
        f.verify_invariants();
        QVERIFY(f.run(true));
        QVERIFY(f.clip("c1") == after);
        QCOMPARE(f.item("c1")->geometry_values(), QRectF(after.x, after.y, 160, 90));
        f.verify_invariants();
    }

    void a_crop_made_on_the_overlay_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("kept with Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("dropped with Escape") << int(Qt::Key_Escape) << false;
    }
    void a_crop_made_on_the_overlay() {
        QFETCH(int, key);
        QFETCH(bool, accepted);
        LegacyWindowStage f;
        MainWindow &w = f.w();
        canvas::LegacyCanvasView *legacy = f.canvas();
        w.canvas_edits().start_crop(QStringLiteral("i1"));
        QVERIFY(legacy->crop_mode_active());
        QCOMPARE(legacy->crop_layer_id(), std::optional<QString>(QStringLiteral("i1")));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("i1")));
        // The left edge dragged a quarter into the picture (two source
        // pixels per canvas unit).
        const QPoint from = f.at(QPointF(40, 245));
        const QPoint to = f.at(QPointF(80, 245));
        const int left = int(std::nearbyint((f.scene(to).x() - 40.0) * 2.0));
        QVERIFY(left > 60 && left < 100);
        f.drag(from, to);
        QCOMPARE(f.item("i1")->crop_values()[0], left);
        QCOMPARE(f.clip("i1").crop_left, left);   // the record follows, no step yet
        QCOMPARE(f.steps(), 0);

        QVERIFY(f.type(key));
        QVERIFY(!legacy->crop_mode_active());
        if (!accepted) {
            QCOMPARE(f.steps(), 0);
            QCOMPARE(f.clip("i1").crop_left, 0);
            QCOMPARE(f.item("i1")->crop_values()[0], 0);
            QCOMPARE(w.statusBar()->currentMessage(), velmora::tr(QStringLiteral("クロップをキャンセルしました。")));
            return;
        }
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("プレビュー上でクロップ"));
        QCOMPARE(f.clip("i1").crop_left, left);
        f.verify_invariants();
        QVERIFY(f.run(false));
        QCOMPARE(f.clip("i1").crop_left, 0);
        QCOMPARE(f.item("i1")->crop_values()[0], 0);
        f.verify_invariants();
        QVERIFY(f.run(true));
        QCOMPARE(f.clip("i1").crop_left, left);
        QCOMPARE(f.item("i1")->crop_values()[0], left);
        f.verify_invariants();
    }

    // Crop mode on the picture, then the clip moves without the canvas being
    // told: through the inspector's X field, or by undoing a move made
    // before.  The overlay is over the clip where the canvas draws it, and
    // its right edge crops there.
    void the_crop_overlay_follows_its_clip_data() {
        QTest::addColumn<bool>("undo");
        QTest::newRow("an inspector position change") << false;
        QTest::newRow("an undo of a move") << true;
    }
    void the_crop_overlay_follows_its_clip() {
        QFETCH(bool, undo);
        LegacyWindowStage f;
        MainWindow &w = f.w();
        canvas::LegacyCanvasView *legacy = f.canvas();
        w.sequence_page->snap_checkbox->setChecked(true);
        w.sequence_page->snap_checkbox->setChecked(false);
        QPointF expected(100, 200);
        if (undo) {
            // Two moves: the undo of the second keeps the picture selected
            // (as the first move left it), so crop mode goes on.
            const QPoint from = f.at(QPointF(120, 245));
            f.drag(from, from + QPoint(40, 0));
            expected = QPointF(f.clip("i1").x, f.clip("i1").y);
            QVERIFY(expected != QPointF(40, 200));
            f.drag(from + QPoint(40, 0), from + QPoint(100, 25));
            QCOMPARE(f.steps(), 2);
        }
        w.canvas_edits().start_crop(QStringLiteral("i1"));
        QVERIFY(legacy->crop_mode_active());
        QSignalSpy finished(legacy, &canvas::LegacyCanvasView::crop_finished);
        if (undo) {
            QVERIFY(f.run(false));
        } else {
            w.inspector_page->layer_x_spin->setValue(100);
            w.apply_selected_layer_properties();
        }
        QCOMPARE(QPointF(f.clip("i1").x, f.clip("i1").y), expected);
        QCOMPARE(f.item("i1")->pos(), expected);
        QCOMPARE(finished.count(), 0);
        QVERIFY(legacy->crop_mode_active());
        QCOMPARE(legacy->crop_layer_id(), std::optional<QString>(QStringLiteral("i1")));
        canvas::CropOverlayItem *overlay = legacy->crop_overlay();
        QVERIFY(overlay);
        QCOMPARE(overlay->pos(), expected);
        QCOMPARE(overlay->visible_rect(), f.item("i1")->visible_local_rect());

        // The right edge, where the picture is now, takes a drag.
        const QPoint edge = f.at(expected + QPointF(160, 45));
        f.drag(edge, edge - QPoint(30, 0));
        QVERIFY2(f.clip("i1").crop_right > 0, "the right edge was not caught where the picture is");
        QCOMPARE(f.item("i1")->crop_values()[2], f.clip("i1").crop_right);
        QCOMPARE(f.item("i1")->pos(), expected);
        QVERIFY(legacy->crop_mode_active());
    }
};

int main(int argc, char **argv) {
    use_test_display();
    qputenv("NOVUE_LEGACY_PREVIEW", "1");
    qputenv("NOVUE_SOFTWARE_CANVAS", "1");
    QApplication app(argc, argv);
    TestMainWindowLegacyCanvas test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_legacy_canvas.moc"
