// The Qt Quick layer item: what each setter pushes into its row (and when it
// pushes nothing), crop clamping, lock and selection rules, the perspective
// test and matrix, the forced resync, and the content side (asset files in
// the session cache, their ownership and release, thumbnails, stills, the
// frame serial and the visual bridge, the text raster).

#include "canvas/quick_layer_model.h"
#include "canvas/text_renderer.h"
#include "canvas/transform_layer_item.h"
#include "canvas/canvas_fixtures.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/session_env_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <cmath>
#include <memory>

using namespace velmora;
using namespace velmora::canvas;
using velmora::canvas::testing::stats;
using velmora::canvas::testing::FakeCanvasHost;

namespace {

// The role names of the last dataChanged the spy saw.
QStringList last_roles(const QSignalSpy &spy) {
    // An empty spy gives an empty list, so a comparison with expected roles fails cleanly instead
    // of reading a signal that never came.
    QStringList names;
    if (spy.isEmpty()) return names;
    // Argument 2 of dataChanged is its role list. Roles start at Qt::UserRole + 1, so role
    // Qt::UserRole + 1 is entry 0 of ROLE_NAMES. The emitted order is kept, which makes the
    // comparisons below order-sensitive.
    for (int role : spy.last().at(2).value<QList<int>>()) names << ROLE_NAMES.at(role - Qt::UserRole - 1);
    return names;
}

// Reads what the model holds, not what the item's getter returns, so a setter that stores a value
// but forgets to push it is caught.
QVariant row_value(FakeCanvasHost &host, const QString &id, const QString &role) { return host.model.value(id, role); }

// QUrl::toLocalFile gives an empty string for a URL that is not a file URL, so the file name
// checks then fail.
QString local_path(const QString &url) { return QUrl(url).toLocalFile(); }

QPixmap solid(int w, int h) {
    QPixmap pixmap(w, h);
    // A new QPixmap has undefined pixels until it is filled.
    pixmap.fill(Qt::red);
    return pixmap;
}

// Released files are removed by the housekeeping, not by the releasing call itself. A test has to
// wait here before it checks that a file is gone, or that it was spared.
bool wait_cleanup() { return SessionCacheHousekeeping::instance().wait_idle(5000); }

}  // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data feeds
// its rows to the slot of the same name. The tests build their own host or items; what they share
// is the session cache folder, the housekeeping queue and the global diff switch.
class TestTransformLayerItem : public QObject {
    Q_OBJECT

    std::unique_ptr<velmora::testing::IsolatedUserFolders> folders_;

private Q_SLOTS:
    // Runs once before the tests. The isolated folders are set up before the cache folder is asked
    // for, and the member keeps them in place until the test object goes away.
    void initTestCase() {
        folders_ = std::make_unique<velmora::testing::IsolatedUserFolders>();
        QVERIFY(QFileInfo(quick_canvas_session_cache_dir()).isDir());
    }
    // Runs after each test function and data row, also after a failed check, which returns early.
    // The diff switch is global, so without this a test that turns it off would change the results
    // of those after it.
    void cleanup() { _set_qml_diff_sync_enabled(true); }

    void row_holds_every_role_with_defaults() {
        TransformLayerItem item(QStringLiteral("a"), 10, 300, ClipKind::Base);
        const QVariantMap row = item._row();
        // The exact count catches surplus keys, and the loop below catches missing ones. A new
        // role means changing this number.
        QCOMPARE(row.size(), 81);
        for (const QString &name : ROLE_NAMES) QVERIFY2(row.contains(name), qPrintable(name));
        QCOMPARE(row.value(QStringLiteral("kind")).toString(), QStringLiteral("video"));
        // The item was built 10 wide: the layer is raised to the minimum of 20, while the source
        // keeps its 10.
        QCOMPARE(row.value(QStringLiteral("layerWidth")).toDouble(), 20.0);
        QCOMPARE(row.value(QStringLiteral("sourceWidth")).toDouble(), 10.0);
        QCOMPARE(row.value(QStringLiteral("textValue")).toString(), QStringLiteral("テキスト"));
        QCOMPARE(row.value(QStringLiteral("chromaKeyColor")).toString(), QStringLiteral("#00ff00"));
        QCOMPARE(row.value(QStringLiteral("perspectiveMatrix")).value<QMatrix4x4>(), QMatrix4x4());
        QVERIFY(row.value(QStringLiteral("aspectLocked")).toBool());
        QCOMPARE(item.kind, ClipKind::Base);
    }

    void detached_items_push_nothing_and_bulk_updates_defer() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        // Adding the item may already have counted as model traffic, so the counters start from
        // zero here.
        host.model.reset_sync_stats();
        item->_detach();
        item->setOpacity(0.3);
        // Without a host the setter still stores its value, as the getter shows, but the model
        // hears nothing.
        QCOMPARE(host.model.sync_stats(), stats(0, 0, 0, 0));
        QCOMPARE(item->opacity(), 0.3);
        item->_attach(&host);
        // A depth above zero stands for a bulk update in progress. The setter then asks the host
        // for one rebuild instead of pushing its role. The counters were not reset after _attach,
        // so attaching pushes nothing either.
        host.depth = 1;
        item->setOpacity(0.6);
        QCOMPARE(host.rebuild_requests, 1);
        QCOMPARE(host.model.sync_stats(), stats(0, 0, 0, 0));
    }

    void geometry_tolerance_and_the_diff_switch() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        item->set_geometry_values(10, 10, 100, 100);
        host.model.reset_sync_stats();
        QSignalSpy changed(&host.model, &QAbstractItemModel::dataChanged);
        // Each value differs by 0.005, which counts as no change while the diff switch is on.
        item->set_geometry_values(10.005, 10.005, 100.005, 100.005);
        QCOMPARE(host.model.sync_stats(), stats(0, 0, 0, 0));
        // The old values stay stored too, so the next call is compared with 10 and 100, not with
        // the ignored 10.005 and 100.005.
        QCOMPARE(item->geometry_values(), QRectF(10, 10, 100, 100));

        // With the switch off the item no longer filters small changes. The same 0.005 step now
        // reaches the model as all four geometry roles.
        _set_qml_diff_sync_enabled(false);
        FakeCanvasHost plain;
        TransformLayerItem *pushing = plain.add(QStringLiteral("b"));
        pushing->set_geometry_values(10, 10, 100, 100);
        plain.model.reset_sync_stats();
        QSignalSpy plain_changed(&plain.model, &QAbstractItemModel::dataChanged);
        pushing->set_geometry_values(10.005, 10.005, 100.005, 100.005);
        QCOMPARE(plain.model.sync_stats(), stats(1, 1, 4, 0));
        QCOMPARE(last_roles(plain_changed), (QStringList{"layerX", "layerY", "layerWidth", "layerHeight"}));
        pushing->set_geometry_values(10.005, 10.005, 100.005, 100.005);
        // Repeating the call raises the first counter from 1 to 2 and the last from 0 to 4, while
        // the middle two stay. The item pushes again, but the model itself finds the four values
        // equal and announces nothing.
        QCOMPARE(plain.model.sync_stats(), stats(2, 1, 4, 4));
        // Width and height never go below 20.
        pushing->set_geometry_values(0, 0, 5, 5);
        QCOMPARE(pushing->geometry_values(), QRectF(0, 0, 20, 20));
    }

    void crop_clamping_data() {
        // Both lists run left, top, right, bottom, in pixels of a source that is 100 x 50.
        QTest::addColumn<QList<double>>("crop");
        QTest::addColumn<QList<int>>("stored");
        // At least 2 pixels must stay visible, so left stops at 100 - 2 = 98 and nothing remains
        // for right.
        QTest::newRow("left beyond the width") << QList<double>{120, 0, 0, 0} << QList<int>{98, 0, 0, 0};
        // The left side is settled first: 60 fits, and right gets 98 - 60 = 38 of the 60 it asked
        // for.
        QTest::newRow("left first, right takes the rest") << QList<double>{60, 0, 60, 0} << QList<int>{60, 0, 38, 0};
        // The same rule on the height: 50 - 2 = 48, and 48 - 30 leaves 18 for the bottom.
        QTest::newRow("top and bottom") << QList<double>{0, 30, 0, 30} << QList<int>{0, 30, 0, 18};
        QTest::newRow("fractions truncate, negatives clamp") << QList<double>{5.9, -3, 2.2, 0} << QList<int>{5, 0, 2, 0};
    }
    void crop_clamping() {
        QFETCH(QList<double>, crop);
        QFETCH(QList<int>, stored);
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"), 100, 50);
        item->set_crop(crop[0], crop[1], crop[2], crop[3]);
        const auto values = item->crop_values();
        QCOMPARE((QList<int>{values[0], values[1], values[2], values[3]}), stored);
        // The row has to carry the clamped number, not the one passed in.
        QCOMPARE(row_value(host, QStringLiteral("a"), QStringLiteral("cropRight")).toInt(), stored[2]);
    }

    void visible_rect_scales_the_crop() {
        TransformLayerItem item(QStringLiteral("a"), 200, 100, ClipKind::Video);
        item.set_source_size(100, 50);
        item.set_crop(10, 5, 20, 15);
        // The layer shows its source at twice the size, so the crop doubles: x = 20, y = 10, width
        // = 200 - 20 - 40 = 140, height = 100 - 10 - 30 = 60.
        QCOMPARE(item.visible_local_rect(), QRectF(20, 10, 140, 60));
    }

    void selection_and_lock_rules() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        // Primary without selected makes no sense, so the second flag is dropped when the first is
        // false.
        item->setSelected(false, true);
        QVERIFY(!item->is_primary_selected());
        item->setSelected(true, true);
        item->_set_crop_mode(true);
        // The spy is created after the selection and crop mode are set, so it counts only what
        // locking causes.
        QSignalSpy changed(&host.model, &QAbstractItemModel::dataChanged);
        host.model.reset_sync_stats();
        item->set_locked(true);
        // Locking also ends selection and crop mode. All four roles must go out in one signal, so
        // that the view does not see a locked layer that is still selected.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(last_roles(changed), (QStringList{"locked", "selected", "primarySelected", "cropMode"}));
        // A locked item refuses selection, in the item as well as in the row.
        item->setSelected(true, true);
        QVERIFY(!item->is_selected());
        QVERIFY(!row_value(host, QStringLiteral("a"), QStringLiteral("primarySelected")).toBool());
        item->set_locked(false);
        // Unlocking does not bring back the selection that locking took away.
        QCOMPARE(last_roles(changed), QStringList{"locked"});
        QVERIFY(!item->is_selected());
    }

    void perspective_validity_data() {
        // Eight numbers are four x, y pairs: top left, top right, bottom left, bottom right, each
        // a fraction of the visible size.
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<bool>("valid");
        QTest::newRow("plain rectangle") << DEFAULT_PERSPECTIVE_VALUES << true;
        QTest::newRow("skewed") << QList<double>{0.1, 0.05, 0.9, 0.0, 0.0, 1.0, 1.0, 0.9} << true;
        // Swapping the top corners makes the sides cross.
        QTest::newRow("top corners swapped") << QList<double>{1, 0, 0, 0, 0, 1, 1, 1} << false;
        // The bottom right corner at (0.4, 0.4) lies inside the triangle of the other three, since
        // 0.4 + 0.4 is below 1, so the outline has a dent.
        QTest::newRow("concave") << QList<double>{0, 0, 1, 0, 0, 1, 0.4, 0.4} << false;
        // Top left, top right and bottom right all lie on the line y = x.
        QTest::newRow("three on a line") << QList<double>{0, 0, 0.5, 0.5, 0, 1, 1, 1} << false;
        // A proper square, refused only for its size: 0.05 * 0.05 = 0.0025.
        QTest::newRow("tiny area") << QList<double>{0, 0, 0.05, 0, 0, 0.05, 0.05, 0.05} << false;
        QTest::newRow("seven values") << QList<double>{0, 0, 1, 0, 0, 1, 1} << false;
        QTest::newRow("not finite") << QList<double>{0, 0, 1, 0, 0, 1, 1, qInf()} << false;
    }
    void perspective_validity() {
        QFETCH(QList<double>, values);
        QFETCH(bool, valid);
        QCOMPARE(_perspective_values_valid(values), valid);
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        host.model.reset_sync_stats();
        item->set_perspective(true, values);
        QCOMPARE(item->perspective_enabled(), valid);
        if (!valid) {
            // The plain setter refuses bad values as a whole and leaves the row alone.
            QCOMPARE(host.model.sync_stats(), stats(0, 0, 0, 0));
            // A forced resync has to end in a definite state. With perspective asked for but bad
            // values, it turns perspective off and falls back to the default corners and the
            // identity matrix.
            TransformResync resync;
            resync.geometry = QRectF(1, 2, 300, 200);
            resync.perspective_enabled = true;
            resync.perspective_values = values;
            item->force_transform_resync(resync);
            QVERIFY(!item->perspective_enabled());
            QCOMPARE(item->perspective_values(), DEFAULT_PERSPECTIVE_VALUES);
            QCOMPARE(row_value(host, QStringLiteral("a"), QStringLiteral("perspectiveMatrix")).value<QMatrix4x4>(), QMatrix4x4());
        }
    }

    void perspective_matrix_maps_the_corners() {
        TransformLayerItem item(QStringLiteral("a"), 640, 360, ClipKind::Video);
        item.set_source_size(1280, 720);
        // The source is shown at half size, so the visible part is 640 - 50 - 30 = 560 wide and
        // 360 - 20 - 10 = 330 high.
        item.set_crop(100, 40, 60, 20);
        const QList<double> corners{0.1, 0.05, 0.93, 0.0, 0.02, 0.97, 1.0, 0.88};
        item.set_perspective(true, corners);
        const QRectF visible = item.visible_local_rect();
        const PerspectiveTransform transform = item._perspective_matrix();
        // The matrix works from the top left of the visible part, not of the layer, so the source
        // points start at 0, 0. The first one must land on 0.1 * 560 = 56 and 0.05 * 330 = 16.5.
        const QPointF source[4] = {{0, 0}, {visible.width(), 0}, {0, visible.height()}, {visible.width(), visible.height()}};
        for (int i = 0; i < 4; ++i) {
            const QPointF mapped = transform.map(source[i]);
            QVERIFY(std::fabs(mapped.x() - corners[2 * i] * visible.width()) < 1e-6);
            QVERIFY(std::fabs(mapped.y() - corners[2 * i + 1] * visible.height()) < 1e-6);
        }
        item.set_perspective(true, DEFAULT_PERSPECTIVE_VALUES);
        // Default corners give an exact identity even with perspective switched on.
        QVERIFY(item.perspective_matrix().isIdentity());
        // Each row holds the coefficients and then the right-hand side. All coefficients are zero
        // here, so there is no unique solution and the solver returns no value.
        QVERIFY(!_solve_linear_system({{0, 0, 1}, {0, 0, 2}}).has_value());
    }

    void setters_without_change_push_nothing() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        host.model.reset_sync_stats();
        // The numbers in these calls sit just inside each setter's tolerance, such as 0.5004
        // against an anchor of 0.5.
        item->set_rotation(0.0009);
        item->set_anchor(0.5004, 0.5);
        item->set_drop_shadow(false, 0.5, 12.009, 8.0, 8.0);
        // An unreadable colour ends up as the default green already in the row, so this is no
        // change either.
        item->set_chroma_key(false, QStringLiteral("not a colour"), 0.4, 0.08, 0.1);
        item->set_color_adjustments(0, 0, 0, 0, 0.0004);
        item->setZValue(0.009);
        QCOMPARE(host.model.sync_stats(), stats(0, 0, 0, 0));
        // Colours are stored in lower case, and 2 and -1 are clamped to the range 0 to 1.
        item->set_chroma_key(true, QStringLiteral("#ABCDEF"), 2, -1, 0.5);
        QCOMPARE(row_value(host, QStringLiteral("a"), QStringLiteral("chromaKeyColor")).toString(), QStringLiteral("#abcdef"));
        QCOMPARE(row_value(host, QStringLiteral("a"), QStringLiteral("chromaKeySimilarity")).toDouble(), 1.0);
        QCOMPARE(row_value(host, QStringLiteral("a"), QStringLiteral("chromaKeySmoothness")).toDouble(), 0.0);
    }

    void forced_resync_always_raises_the_revision() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a"));
        TransformResync same;
        // With the geometry copied and the other fields left at their defaults, the resync matches
        // a fresh item.
        same.geometry = item->geometry_values();
        QSignalSpy changed(&host.model, &QAbstractItemModel::dataChanged);
        item->force_transform_resync(same);
        // The revision is the only role that changes, which lets the view notice a resync even
        // when every value is equal.
        QCOMPARE(last_roles(changed), QStringList{"transformRevision"});
        QCOMPARE(item->transform_revision(), 1);
        // The crop is taken as given, without the clamps.
        TransformResync raw = same;
        raw.crop_left = 500;
        item->force_transform_resync(raw);
        QCOMPARE(item->crop_values()[0], 500);
        QCOMPARE(row_value(host, QStringLiteral("a"), QStringLiteral("transformRevision")).toInt(), 2);
    }

    // ---- content ----

    void asset_names_stay_inside_the_cache_folder() {
        const QString name = canvas_asset_file_name(QStringLiteral("../../etc/x y"), QStringLiteral("thumb"));
        // The pattern asks for a cleaned id, the kind, eight hex digits and the extension. \A and
        // \z tie it to the whole name, so a path separator or a trailing newline cannot slip
        // through.
        QVERIFY(QRegularExpression(QStringLiteral("\\A[A-Za-z0-9_-]+_thumb_[0-9a-f]{8}\\.velcache\\z")).match(name).hasMatch());
        QVERIFY(!name.contains(u'/'));
        // An empty id falls back to "layer", so the name still has a first part.
        QVERIFY(canvas_asset_file_name(QString(), QStringLiteral("image")).startsWith(QStringLiteral("layer_image_")));
        const QString path = TransformLayerItem::allocate_thumbnail_path(QStringLiteral("a/b"));
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(quick_canvas_session_cache_dir()).absolutePath());
        // Allocating only chooses a path; writing the file is left to the caller.
        QVERIFY(!QFileInfo::exists(path));
    }

    void images_and_thumbnails_are_owned_and_released() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("a1b2c3d4e5"), 200, 100, ClipKind::Image);
        item->set_image(solid(64, 32));
        const QString image_url = row_value(host, QStringLiteral("a1b2c3d4e5"), QStringLiteral("imageUrl")).toString();
        QVERIFY(QFileInfo(local_path(image_url)).fileName().startsWith(QStringLiteral("a1b2c3d4e5_image_")));
        // The source size follows the picture, not the 200 x 100 layer.
        QCOMPARE(item->source_size(), QSizeF(64, 32));
        item->set_thumbnail(solid(8, 8));
        item->set_thumbnail(solid(8, 8));
        // One image and two thumbnails: a replaced thumbnail stays owned until the release, unlike
        // a replaced text raster.
        QCOMPARE(item->owned_asset_paths().size(), 3);
        // Copied before the release, which empties the item's own set.
        const QStringList owned(item->owned_asset_paths().begin(), item->owned_asset_paths().end());
        for (const QString &path : owned) QVERIFY(QFileInfo::exists(path));
        item->release_cached_assets();
        QVERIFY(wait_cleanup());
        for (const QString &path : owned) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        QVERIFY(item->owned_asset_paths().isEmpty());
        QVERIFY(!item->has_thumbnail_source());
        // A null picture: empty URL and a 1 x 1 source.
        item->set_image(QPixmap());
        QCOMPARE(row_value(host, QStringLiteral("a1b2c3d4e5"), QStringLiteral("imageUrl")).toString(), QString());
        QCOMPARE(item->source_size(), QSizeF(1, 1));
    }

    void bound_thumbnails_follow_their_owner() {
        const QString shared = TransformLayerItem::allocate_thumbnail_path(QStringLiteral("shared"));
        const QString owned = TransformLayerItem::allocate_thumbnail_path(QStringLiteral("owned"));
        // The format is named because cache asset names end in .velcache, from which Qt could not
        // pick one.
        QVERIFY(solid(4, 4).save(shared, "PNG"));
        QVERIFY(solid(4, 4).save(owned, "PNG"));
        TransformLayerItem first(QStringLiteral("s"), 100, 100, ClipKind::Video);
        // A shared path is only shown, so releasing this item leaves the file alone. The path
        // bound through set_thumbnail_path below becomes the item's own and is deleted with it.
        first.set_thumbnail_path_shared(shared);
        first.release_cached_assets();
        TransformLayerItem second(QStringLiteral("o"), 100, 100, ClipKind::Video);
        second.set_thumbnail_path(owned);
        second.release_cached_assets();
        QVERIFY(wait_cleanup());
        QVERIFY(QFileInfo::exists(shared));
        QVERIFY(!QFileInfo::exists(owned));
        // At canvas shutdown files stay for the session folder's removal.
        TransformLayerItem third(QStringLiteral("t"), 100, 100, ClipKind::Video);
        third.set_thumbnail(solid(4, 4));
        const QString kept = *third.owned_asset_paths().begin();
        // With false the item gives up its assets without having the file deleted.
        third.release_cached_assets(false);
        QVERIFY(wait_cleanup());
        QVERIFY(QFileInfo::exists(kept));
    }

    void thumbnails_frames_and_the_visual_bridge() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("v"));
        const auto shown = [&] { return row_value(host, QStringLiteral("v"), QStringLiteral("useThumbnail")).toBool(); };
        item->begin_video_frame_wait();
        QVERIFY(!shown());                                    // no thumbnail yet
        QVERIFY(!item->begin_visual_bridge());
        item->set_thumbnail(solid(8, 8));
        item->begin_video_frame_wait();
        // A thumbnail exists and no frame has been seen, so it covers the wait; the first frame
        // then hides it.
        QVERIFY(shown());
        item->_on_video_frame_changed();
        QVERIFY(!shown());
        QCOMPARE(item->video_frame_serial(), 1);
        item->begin_video_frame_wait();                       // a frame was seen: nothing
        QVERIFY(!shown());
        // Unlike the frame wait, the bridge brings the thumbnail back although a live frame has
        // been seen, and it lasts until end_visual_bridge.
        QVERIFY(item->begin_visual_bridge());
        QVERIFY(shown());
        item->_on_video_frame_changed();
        item->_on_video_frame_changed();
        QVERIFY(shown());                                     // frames do not end a bridge
        // The serial counts frames during a bridge as well: one before it and two within it.
        QCOMPARE(item->video_frame_serial(), 3);
        item->end_visual_bridge();
        QVERIFY(!shown());
        // A new player clears the live frame, so the thumbnail shows again.
        QMediaPlayer player;
        item->set_player(&player);
        QVERIFY(!item->has_live_video_frame());
        // Changing the player resets the live frame flag but not the serial, which keeps counting
        // up.
        QCOMPARE(item->video_frame_serial(), 3);
        QCOMPARE(row_value(host, QStringLiteral("v"), QStringLiteral("playerObject")).value<QObject *>(), &player);
        item->show_thumbnail(true);
        QVERIFY(shown());
        // Dropping the source must also switch the thumbnail off, or the row would ask for a
        // picture that no longer exists.
        item->clear_thumbnail_source();
        QVERIFY(!shown());
        QVERIFY(!item->has_thumbnail_source());
        item->release_cached_assets();
    }

    void stills_hide_on_frames_only_while_playing() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("v"));
        const auto still = [&] { return row_value(host, QStringLiteral("v"), QStringLiteral("useStill")).toBool(); };
        host.model.reset_sync_stats();
        item->show_high_res_still(true);                      // no still URL: stays hidden, nothing pushed
        QCOMPARE(host.model.sync_stats(), stats(0, 0, 0, 0));
        // The test creates no such file: the path alone is enough to let the still be shown.
        item->set_high_res_still_path(QStringLiteral("/stills/frame.png"));
        item->show_high_res_still(true);
        QVERIFY(still());
        // The second argument says whether playback is running. A frame that arrives while paused,
        // for example after a seek, must not remove the still.
        item->_on_video_frame_changed(nullptr, false);
        QVERIFY(still());
        item->_on_video_frame_changed(nullptr, true);
        QVERIFY(!still());
        item->clear_high_res_still();
        QCOMPARE(row_value(host, QStringLiteral("v"), QStringLiteral("stillUrl")).toString(), QString());
    }

    void text_raster_follows_its_key() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("t"), 300, 100, ClipKind::Text);
        TextStyle content;
        content.text = QStringLiteral("テキスト");
        content.font_family = QStringLiteral("DejaVu Sans");
        QSignalSpy changed(&host.model, &QAbstractItemModel::dataChanged);
        item->set_text(content);
        // Only the last signal is looked at: the six raster roles go out together, so the image
        // and its measurements change in step.
        QCOMPARE(last_roles(changed), (QStringList{"textImageUrl", "textShadowUrl", "textImageWidth", "textImageHeight",
                                                   "textBlockHeight", "textPadding"}));
        QStringList first(item->owned_asset_paths().begin(), item->owned_asset_paths().end());
        // The owned paths come in no promised order. Sorting puts "t_text_" before
        // "t_textshadow_", because an underscore sorts before a small s.
        first.sort();
        QCOMPARE(first.size(), 2);
        QVERIFY(QFileInfo(first[0]).fileName().startsWith(QStringLiteral("t_text_")));
        QVERIFY(QFileInfo(first[1]).fileName().startsWith(QStringLiteral("t_textshadow_")));
        // The raster is wider than the layer by a padding of 24 on each side, 348 in all.
        QCOMPARE(row_value(host, QStringLiteral("t"), QStringLiteral("textImageWidth")).toInt(), 300 + 2 * 24);
        const int count = int(changed.count());
        item->set_text(content);                              // unchanged
        item->set_geometry_values(50, 60, 300.2, 100);        // moves; the width rounds alike
        // 300.2 and 300.4 both round to 300, so the raster key is the same and the files are kept.
        item->set_geometry_values(50, 60, 300.4, 100);
        content.text_vertical_alignment = TextVerticalAlignment::Bottom;
        item->set_text(content);                              // not part of the key
        QCOMPARE(item->owned_asset_paths().size(), 2);
        // The moves did reach the model, so the unchanged files are not just the result of calls
        // that did nothing.
        QVERIFY(changed.count() > count);
        QCOMPARE(QStringList(item->owned_asset_paths().begin(), item->owned_asset_paths().end()).size(), 2);
        QVERIFY(item->owned_asset_paths().contains(first[0]));
        // 301 is a new rounded width and so a new key. The old image and shadow leave the owned
        // set at once, while their files go during the housekeeping.
        item->set_geometry_values(50, 60, 301, 100);          // a new raster replaces both files
        QVERIFY(!item->owned_asset_paths().contains(first[0]));
        QVERIFY(!item->owned_asset_paths().contains(first[1]));
        QVERIFY(wait_cleanup());
        QVERIFY(!QFileInfo::exists(first[0]));
        QVERIFY(!QFileInfo::exists(first[1]));
        item->release_cached_assets();
    }

    void text_on_other_kinds_writes_no_files() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("s"), 300, 100, ClipKind::Shape);
        host.model.reset_sync_stats();
        TextStyle content;
        content.text = QStringLiteral("x");
        content.font_color = QStringLiteral("bogus");
        item->set_text(content);
        item->set_text(content);
        // One model call for each set_text: a shape stores the text values but has no raster to
        // push in a second call.
        QCOMPARE(host.model.sync_stats().value(QStringLiteral("calls")).toInt(), 2);
        QVERIFY(item->owned_asset_paths().isEmpty());
        // An unreadable font colour becomes black.
        QCOMPARE(row_value(host, QStringLiteral("s"), QStringLiteral("fontColor")).toString(), QStringLiteral("#000000"));
    }

    void oversized_text_reaches_the_caller() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("t"), 16384, 100, ClipKind::Text);
        TextStyle content;
        // Thirty line breaks and one letter make 31 lines at font size 1000, too large a block at
        // this layer width.
        content.text = QString(30, u'\n') + QStringLiteral("x");
        content.font_size = 1000;
        try {
            item->set_text(content);
            // Reached only if set_text returns normally; QFAIL records the failure and leaves the
            // test.
            QFAIL("no refusal");
        } catch (const std::exception &error) {
            QCOMPARE(QString::fromUtf8(error.what()), TEXT_BLOCK_TOO_LARGE_MESSAGE);
        }
        // The style is pushed before the raster is made, so the row keeps the new font size after
        // the exception, and no file is left owned.
        QCOMPARE(row_value(host, QStringLiteral("t"), QStringLiteral("fontSize")).toInt(), 1000);
        QVERIFY(item->owned_asset_paths().isEmpty());
    }

    void mattes_and_shapes_normalise() {
        FakeCanvasHost host;
        TransformLayerItem *item = host.add(QStringLiteral("m"), 100, 100, ClipKind::Shape);
        item->set_color_matte(QStringLiteral("nope"));
        QCOMPARE(row_value(host, QStringLiteral("m"), QStringLiteral("matteColor")).toString(), QStringLiteral("#000000"));
        ShapeContent shape;
        shape.shape_type = QStringLiteral("triangle");
        shape.stroke_width = 900;
        shape.corner_radius = -1;
        item->set_shape(shape);
        // An unknown shape type becomes a rectangle, a stroke width of 900 is capped at 200 and a
        // negative radius is raised to 0.
        QCOMPARE(row_value(host, QStringLiteral("m"), QStringLiteral("shapeType")).toString(), QStringLiteral("rectangle"));
        QCOMPARE(row_value(host, QStringLiteral("m"), QStringLiteral("shapeStrokeWidth")).toDouble(), 200.0);
        QCOMPARE(row_value(host, QStringLiteral("m"), QStringLiteral("shapeCornerRadius")).toDouble(), 0.0);
        shape.shape_type = QStringLiteral("arrow");
        item->set_shape(shape);
        // An arrow must come out with its stroke on; the test sets no flag for it.
        QVERIFY(row_value(host, QStringLiteral("m"), QStringLiteral("shapeStrokeEnabled")).toBool());
    }
};

// Provides main with the application object that QPixmap needs. The .moc include below it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestTransformLayerItem)
#include "tst_transform_layer_item.moc"
