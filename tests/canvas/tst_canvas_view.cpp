// The Qt Quick canvas widget: batches of layer changes, canvas size, crop
// mode hand-over and its end when the cropped item goes, selection, guides,
// diagnostics, the freeze picture, the ordered shutdown and the scene-load
// failure.  The scene loads without a shown window, so everything but the
// freeze runs on the offscreen platform.

#include "canvas/canvas_view.h"
#include "canvas/quick_canvas_bridge.h"
#include "canvas/quick_layer_model.h"
#include "canvas/transform_layer_item.h"
#include "runtime/session_env_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace velmora::canvas;
using velmora::ClipKind;

namespace {

struct Canvas {
    CanvasView view;
    std::vector<std::unique_ptr<TransformLayerItem>> items;
    TransformLayerItem *item(const QString &id, const QRectF &box = QRectF(10, 10, 100, 50)) {
        items.push_back(std::make_unique<TransformLayerItem>(id, box.width(), box.height(), ClipKind::Color));
        TransformLayerItem *made = items.back().get();
        made->set_geometry_values(box.x(), box.y(), box.width(), box.height());
        return made;
    }
    int rows() const { return const_cast<CanvasView &>(view).layer_model()->rowCount(); }
};

// A canvas whose picture cannot be grabbed (an unexposed or lost window).
class BlindCanvasView : public CanvasView {
protected:
    QImage _grab_picture() override { return QImage(); }
};

}  // namespace

class TestCanvasView : public QObject {
    Q_OBJECT
    std::unique_ptr<velmora::testing::IsolatedUserFolders> folders_;

private Q_SLOTS:
    void init() { folders_ = std::make_unique<velmora::testing::IsolatedUserFolders>(); }
    void cleanup() { folders_.reset(); }

    void bulk_updates_end_in_one_reset() {
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"));
        c.view.add_layer_item(a);
        QCOMPARE(c.rows(), 1);
        QSignalSpy resets(c.view.layer_model(), &QAbstractItemModel::modelReset);

        // Clearing at once leaves no rows; the item lost its canvas.
        c.view.begin_bulk_layer_update(true);
        QCOMPARE(a->_view_host(), nullptr);
        QCOMPARE(c.rows(), 1);   // rows stay until the batch ends
        c.view.end_bulk_layer_update();
        QCOMPARE(c.rows(), 0);
        QCOMPARE(resets.size(), 1);

        // Nested: items added inside have no row until the outermost end.
        c.view.begin_bulk_layer_update();
        c.view.begin_bulk_layer_update();
        c.view.add_layer_item(c.item(QStringLiteral("b")));
        c.view.add_layer_item(c.item(QStringLiteral("c")));
        c.view.end_bulk_layer_update();
        QCOMPARE(c.rows(), 0);
        c.view.end_bulk_layer_update();
        QCOMPARE(c.rows(), 2);
        QCOMPARE(resets.size(), 2);
        QCOMPARE(c.view.layer_model()->row_of(QStringLiteral("c")), 1);

        // Unbalanced ends do nothing; a batch with no change resets nothing.
        c.view.end_bulk_layer_update();
        c.view.begin_bulk_layer_update();
        c.view.end_bulk_layer_update();
        QCOMPARE(resets.size(), 2);
        QCOMPARE(c.view.bulk_depth(), 0);

        // An item change inside a batch marks the rebuild instead of a row write.
        c.view.begin_bulk_layer_update();
        c.view.layer_item(QStringLiteral("b"))->set_geometry_values(300, 200, 100, 50);
        QCOMPARE(c.view.layer_model()->value(QStringLiteral("b"), QStringLiteral("layerX")).toDouble(), 10.0);
        c.view.end_bulk_layer_update();
        QCOMPARE(c.view.layer_model()->value(QStringLiteral("b"), QStringLiteral("layerX")).toDouble(), 300.0);
        QCOMPARE(resets.size(), 3);
    }

    void set_canvas_clamps_and_reaches_items_and_bridge() {
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"));
        c.view.add_layer_item(a);
        c.view.set_canvas(8, 8, QColor(QStringLiteral("#AABBCC")));
        QCOMPARE(c.view.canvas_width, 16);
        QCOMPARE(c.view.canvas_height, 16);
        QCOMPARE(c.view.bridge()->canvasWidth(), 16);
        QCOMPARE(c.view.bridge()->backgroundColor(), QStringLiteral("#aabbcc"));
        c.view.set_canvas(1920, 1080, QColor(Qt::black));
        QCOMPARE(c.view.bridge()->canvasHeight(), 1080);
    }

    void crop_mode_hands_over_and_restores() {
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"));
        TransformLayerItem *b = c.item(QStringLiteral("b"));
        c.view.add_layer_item(a);
        c.view.add_layer_item(b);
        QSignalSpy finished(&c.view, &CanvasView::crop_finished);
        a->set_source_size(100, 100);
        a->set_crop(1, 2, 3, 4);

        c.view.start_crop_mode(a);
        QVERIFY(c.view.crop_mode_active());
        QCOMPARE(c.view.crop_layer_id().value(), QStringLiteral("a"));
        c.view.start_crop_mode(a);   // already cropped: nothing
        QCOMPARE(finished.size(), 0);

        // The scene's crop edits reach the item and leave as crop_changed.
        QSignalSpy changed(&c.view, &CanvasView::crop_changed);
        c.view.bridge()->requestCrop(QStringLiteral("a"), 5, 6, 7, 8);
        QCOMPARE(changed.size(), 1);
        QCOMPARE((a->crop_values()), (std::array<int, 4>{5, 6, 7, 8}));

        // Another item: the first finishes accepted with its edited crop.
        c.view.start_crop_mode(b);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toString(), QStringLiteral("a"));
        QCOMPARE(finished[0][1].value<QList<int>>(), (QList<int>{5, 6, 7, 8}));
        QCOMPARE(finished[0][2].toBool(), true);
        QCOMPARE(c.view.layer_model()->value(QStringLiteral("b"), QStringLiteral("cropMode")).toBool(), true);

        // Removing the cropped item cancels: initial crop back, then unregistered.
        c.view.bridge()->requestCrop(QStringLiteral("b"), 9, 9, 9, 9);
        c.view.remove_layer_item(b);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[1][1].value<QList<int>>(), (QList<int>{0, 0, 0, 0}));
        QCOMPARE(finished[1][2].toBool(), false);
        QVERIFY(!c.view.crop_mode_active());
        QCOMPARE(c.view.layer_item(QStringLiteral("b")), nullptr);
        QVERIFY(!c.view.layer_model()->has_layer(QStringLiteral("b")));
    }

    // The cropped item goes without a removal: replaced by a new item
    // registered under its clip's id, or let go by a clearing batch (a
    // history restore rebuilding the items), crop mode ends exactly once, as
    // cancelled with the crop it started from put back on the old item;
    // destroyed (its owner taken apart), it ends without a report.  Nothing
    // stays in crop mode: not the canvas, not the scene row of the clip.
    void crop_mode_ends_once_when_its_item_goes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("destroyed") << QStringLiteral("destroyed");
        QTest::newRow("replaced under its id") << QStringLiteral("replaced");
        QTest::newRow("let go by a clearing batch") << QStringLiteral("cleared");
    }
    void crop_mode_ends_once_when_its_item_goes() {
        QFETCH(QString, how);
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"));
        c.view.add_layer_item(a);
        a->set_source_size(100, 100);
        a->set_crop(1, 2, 3, 4);
        QSignalSpy finished(&c.view, &CanvasView::crop_finished);
        c.view.start_crop_mode(a);
        c.view.bridge()->requestCrop(QStringLiteral("a"), 5, 6, 7, 8);
        QVERIFY(c.view.layer_model()->value(QStringLiteral("a"), QStringLiteral("cropMode")).toBool());

        if (how == QStringLiteral("destroyed")) c.items.front().reset();
        if (how == QStringLiteral("replaced")) c.view.add_layer_item(c.item(QStringLiteral("a"), QRectF(40, 40, 100, 50)));
        if (how == QStringLiteral("cleared")) c.view.begin_bulk_layer_update(true);
        const bool reported = how != QStringLiteral("destroyed");
        QCOMPARE(finished.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(finished[0][0].toString(), QStringLiteral("a"));
            QCOMPARE(finished[0][1].value<QList<int>>(), (QList<int>{1, 2, 3, 4}));
            QCOMPARE(finished[0][2].toBool(), false);
        }
        QVERIFY(!c.view.crop_mode_active());
        QVERIFY(!c.view.crop_layer_id());
        if (reported) {
            // The old item took its starting crop back and left crop mode.
            QCOMPARE((a->crop_values()), (std::array<int, 4>{1, 2, 3, 4}));
            QVERIFY(!a->_row().value(QStringLiteral("cropMode")).toBool());
        }
        if (how == QStringLiteral("replaced")) {
            QCOMPARE(c.view.layer_model()->value(QStringLiteral("a"), QStringLiteral("layerX")).toDouble(), 40.0);
            QVERIFY(!c.view.layer_model()->value(QStringLiteral("a"), QStringLiteral("cropMode")).toBool());
        }
        if (how == QStringLiteral("cleared")) c.view.end_bulk_layer_update();
        // Nothing of that crop answers any more.
        QTest::keyClick(&c.view, Qt::Key_Escape);
        c.view.finish_crop_mode(true);
        QCOMPARE(finished.size(), reported ? 1 : 0);
    }

    void enter_and_escape_end_crop_mode_on_the_widget() {
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"));
        c.view.add_layer_item(a);
        QSignalSpy finished(&c.view, &CanvasView::crop_finished);
        c.view.start_crop_mode(a);
        QTest::keyClick(&c.view, Qt::Key_Escape);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][2].toBool(), false);
        c.view.start_crop_mode(a);
        QTest::keyClick(&c.view, Qt::Key_Return);
        QCOMPARE(finished.size(), 2);
        QCOMPARE(finished[1][2].toBool(), true);
    }

    void selection_skips_locked_layers() {
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"), QRectF(0, 0, 100, 100));
        TransformLayerItem *b = c.item(QStringLiteral("b"), QRectF(200, 0, 100, 100));
        TransformLayerItem *locked = c.item(QStringLiteral("l"), QRectF(500, 500, 100, 100));
        locked->set_locked(true);
        for (auto *item : {a, b, locked}) c.view.add_layer_item(item);

        c.view.set_selection({QStringLiteral("l"), QStringLiteral("b"), QStringLiteral("a")}, QStringLiteral("l"));
        QVERIFY(!locked->is_selected());
        QVERIFY(a->is_selected() && b->is_selected());
        // The locked primary is replaced by another selected layer.
        QVERIFY(a->is_primary_selected() != b->is_primary_selected());
        QVERIFY(c.view.bridge()->groupSelectionActive());
        QCOMPARE(c.view.bridge()->groupWidth(), 300.0);   // the locked box is not in the group

        c.view.set_selection({QStringLiteral("a")}, std::nullopt);
        QVERIFY(a->is_primary_selected());
        QVERIFY(!b->is_selected());
        QVERIFY(!c.view.bridge()->groupSelectionActive());
    }

    void bridge_signals_reach_the_items() {
        Canvas c;
        TransformLayerItem *a = c.item(QStringLiteral("a"));
        c.view.add_layer_item(a);
        QSignalSpy item_selection(a, &TransformLayerItem::selection_requested);
        QSignalSpy canvas_selection(&c.view, &CanvasView::selection_requested);
        QSignalSpy geometry(a, &TransformLayerItem::geometry_changed);
        QSignalSpy double_clicks(a, &TransformLayerItem::double_clicked);
        c.view.bridge()->selectLayer(QStringLiteral("a"), int(Qt::ShiftModifier));
        c.view.bridge()->selectLayer(QStringLiteral("missing"), 0);
        QCOMPARE(item_selection.size(), 1);
        QCOMPARE(canvas_selection.size(), 1);
        QCOMPARE(canvas_selection[0][1].toInt(), int(Qt::ShiftModifier));
        c.view.bridge()->commitGeometry(QStringLiteral("a"), 40, 30, 120, 60);
        QCOMPARE(geometry.size(), 1);
        QCOMPARE(a->geometry_values(), QRectF(40, 30, 120, 60));
        c.view.bridge()->requestDoubleClick(QStringLiteral("a"));
        QCOMPARE(double_clicks.size(), 1);
    }

    void guides_and_snapping_switch() {
        Canvas c;
        c.view.show_snap_guides(QVariantMap{{QStringLiteral("x"), 100}, {QStringLiteral("y"), QVariant()}});
        QCOMPARE(c.view.bridge()->guideX(), 100.0);
        QCOMPARE(c.view.bridge()->guideY(), -1.0);
        c.view.show_snap_guides(QStringLiteral("not a map"));
        QCOMPARE(c.view.bridge()->guideX(), -1.0);
        c.view.show_snap_guides(QVariantMap{{QStringLiteral("x"), 5.5}, {QStringLiteral("y"), 7}});
        c.view.set_snap_enabled(false);
        QVERIFY(!c.view.snap_enabled());
        QCOMPARE(c.view.bridge()->guideX(), -1.0);
        QCOMPARE(c.view.bridge()->guideY(), -1.0);
        QVariantMap moved = c.view.bridge()->snapMove(QStringLiteral("x"), 3, 4, 0, 0, 50, 50, 10, QString());
        QCOMPARE(moved.value(QStringLiteral("x")).toDouble(), 3.0);
    }

    void backend_name_reports_the_variable_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("unset") << QString() << QStringLiteral("Qt Quick (auto)");
        QTest::newRow("opengl") << QStringLiteral("opengl") << QStringLiteral("Qt Quick (opengl)");
    }
    void backend_name_reports_the_variable() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(quick_render_backend_name(value), expected);
        const QByteArray saved = qgetenv("QSG_RHI_BACKEND");
        qputenv("QSG_RHI_BACKEND", value.toUtf8());
        Canvas c;
        QCOMPARE(c.view.render_backend_name(), expected);
        qputenv("QSG_RHI_BACKEND", saved);
    }

    void zoom_passes_through_the_bridge() {
        Canvas c;
        QSignalSpy zoom(&c.view, &CanvasView::zoom_changed);
        c.view.set_preview_zoom(2.2);
        QCOMPARE(c.view.preview_zoom(), 2.0);
        QCOMPARE(zoom.size(), 1);
        c.view.set_canvas(640, 360, QColor(Qt::black));   // re-applied, unchanged
        QCOMPARE(c.view.preview_zoom(), 2.0);
    }

    void freeze_writes_a_session_picture() {
        Canvas c;
        c.view.resize(320, 180);
        c.view.show();
        if (!QTest::qWaitForWindowExposed(&c.view)) QSKIP("the window was never shown");
        if (!c.view.freeze_for_export()) QSKIP("no picture can be grabbed on this platform");
        const QString source = c.view.bridge()->freezeSource();
        QVERIFY(c.view.bridge()->freezeVisible());
        const QString name = QFileInfo(QUrl(source).toLocalFile()).fileName();
        QVERIFY2(QRegularExpression(QStringLiteral("^export_freeze_[0-9a-f]{8}\\.velcache$")).match(name).hasMatch(),
                 qPrintable(name));
        QVERIFY(QFileInfo::exists(QUrl(source).toLocalFile()));
        c.view.clear_export_freeze();
        QVERIFY(!c.view.bridge()->freezeVisible());
        QVERIFY(QFileInfo::exists(QUrl(source).toLocalFile()));   // left to the session clean-up
    }

    void shutdown_runs_once_and_keeps_assets_on_disk() {
        auto c = std::make_unique<Canvas>();
        TransformLayerItem *a = c->item(QStringLiteral("a"));
        c->view.add_layer_item(a);
        c->view.start_crop_mode(a);
        QSignalSpy finished(&c->view, &CanvasView::crop_finished);
        c->view.set_playback_active(true);
        const QPointer<QQuickView> view = c->view._view_window();
        QVERIFY(view);
        c->view.shutdown();
        QCOMPARE(finished.size(), 0);
        QVERIFY(c->view.shutdown_started());
        // The view is hidden and forgotten, but not deleted: it goes with the
        // canvas (its graphics would hold the GUI thread while the window is
        // still on the screen).
        QCOMPARE(c->view._view_window(), nullptr);
        QCOMPARE(c->view._container_widget(), nullptr);
        QCOMPARE(c->view._retired_view_window(), view.data());
        QVERIFY(!view->isVisible());
        QVERIFY(!view->source().isValid());
        QCOMPARE(c->view.layer_model()->rowCount(), 0);
        QCOMPARE(a->_view_host(), nullptr);
        QVERIFY(!c->view.bridge()->playbackActive());
        QVERIFY(c->view.layer_items().isEmpty());
        // Every member still answers afterwards; a second shutdown does
        // nothing, so an item registered since keeps its canvas.
        TransformLayerItem *late = c->item(QStringLiteral("late"));
        c->view.add_layer_item(late);
        c->view.set_playback_active(true);
        c->view.shutdown();
        QCOMPARE(late->_view_host(), static_cast<QuickCanvasHost *>(&c->view));
        QCOMPARE(c->view.layer_items().size(), 1);
        QVERIFY(c->view.bridge()->playbackActive());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        c->view.request_presentation_update();   // the view is gone: ignored
        QVERIFY(view);
        c.reset();
        QVERIFY(!view);
    }

    void an_empty_grab_leaves_the_freeze_hidden() {
        BlindCanvasView view;
        QVERIFY(!view.freeze_for_export());
        QVERIFY(!view.bridge()->freezeVisible());
        QVERIFY(view.bridge()->freezeSource().isEmpty());
    }

    void a_broken_scene_fails_with_the_view_messages() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Broken.qml"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("import QtQuick\nItem { this is not qml }\n");
        file.close();
        try {
            CanvasView view(nullptr, path);
            QFAIL("the broken scene loaded");
        } catch (const std::runtime_error &error) {
            const QString text = QString::fromStdString(error.what());
            QVERIFY(text.startsWith(SCENE_LOAD_FAILED_PREFIX));
            QVERIFY2(text.contains(QStringLiteral("Broken.qml")), qPrintable(text));
        }
    }
};

int main(int argc, char **argv) {
    // The scene's rendering checks need a GPU scene graph: under ./test.sh
    // they draw on its X server with Mesa's OpenGL instead of skipping
    // off screen.
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestCanvasView test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_canvas_view.moc"
