// The layer model: role numbering, the diff update and its counters, row
// bookkeeping by layer id, and the change tolerances with the diff switch
// on and off.

#include "canvas/canvas_fixtures.h"
#include "canvas/quick_layer_model.h"
#include "runtime/session_env_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QMatrix4x4>
#include <QSignalSpy>
#include <QTest>

using namespace velmora::canvas;
using velmora::canvas::testing::stats;

namespace {

// Builds the smallest row these tests need: an id, a position and a lock flag. Roles such as
// layerY are left out on purpose, so the tests can tell a role missing from a row from one holding
// a default. An empty id is accepted here and is used to make a row that cannot be looked up.
QVariantMap row(const QString &id, double x = 0.0) {
    return {{QStringLiteral("layerId"), id}, {QStringLiteral("layerX"), x}, {QStringLiteral("locked"), false}};
}

}  // namespace

// QTest runs the private slots in declaration order. Tests that need a model build their own, so
// rows and counters start fresh, but the diff switch is process-wide and outlives a test. That is
// why it is set once up front and restored after each test.
class TestQuickLayerModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // The environment switch is read once, at the first use.
        qputenv("NOVUE_DISABLE_QML_DIFF", "1");
        QVERIFY(!qml_diff_sync_enabled());
        qunsetenv("NOVUE_DISABLE_QML_DIFF");
        // Still false with the variable gone, which shows the first answer was kept. The explicit
        // setter is then the way to turn diffing on; without it the later tests would run with
        // exact comparison.
        QVERIFY(!qml_diff_sync_enabled());
        _set_qml_diff_sync_enabled(true);
    }
    // Runs after each test function and each data row, even when a check returned early, so a test
    // that leaves the switch off cannot affect the next one.
    void cleanup() { _set_qml_diff_sync_enabled(true); }

    // Numbers run without a gap from 257, one past Qt::UserRole, to 337, which makes 257 + 81 - 1.
    // Inserting a role in the middle of the table shifts each later number and fails the spot
    // checks here.
    void role_numbers_follow_the_table() {
        QuickLayerModel model;
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(ROLE_NAMES.size(), 81);
        QCOMPARE(names.size(), 81);
        QCOMPARE(names.value(257), QByteArray("layerId"));
        QCOMPARE(names.value(258), QByteArray("kind"));
        QCOMPARE(names.value(302), QByteArray("perspectiveMatrix"));
        QCOMPARE(names.value(336), QByteArray("cropMode"));
        QCOMPARE(names.value(337), QByteArray("playerObject"));
        QCOMPARE(layer_role_number(QStringLiteral("transformRevision")), 303);
        QCOMPARE(layer_role_number(QStringLiteral("nothing")), -1);
    }

    void data_reads_rows_and_refuses_the_rest() {
        QuickLayerModel model;
        model.add(row(QStringLiteral("a"), 12.5));
        QCOMPARE(model.rowCount(), 1);
        // A row has no children: the model is a flat list, so asking for the row count under a
        // valid index gives 0.
        QCOMPARE(model.rowCount(model.index(0)), 0);
        QCOMPARE(model.data(model.index(0), 259).toDouble(), 12.5);
        QVERIFY(!model.data(model.index(0), 260).isValid());      // role missing from the row
        QVERIFY(!model.data(model.index(0), 999).isValid());      // unknown role
        QVERIFY(!model.data(model.index(5), 259).isValid());      // out of range
        QCOMPARE(model.value(QStringLiteral("a"), QStringLiteral("layerX")).toDouble(), 12.5);
        // The caller's fallback comes back both for an unknown layer and for a known layer whose
        // row lacks the role.
        QCOMPARE(model.value(QStringLiteral("zz"), QStringLiteral("layerX"), 7).toInt(), 7);
        QCOMPARE(model.value(QStringLiteral("a"), QStringLiteral("layerY"), 3).toInt(), 3);
    }

    void update_counts_and_emits_only_changed_roles() {
        QuickLayerModel model;
        model.add(row(QStringLiteral("a")));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.update(QStringLiteral("missing"), {{QStringLiteral("layerX"), 5.0}});
        // The counters passed to stats are, in order, update calls, change signals, changed roles
        // and unchanged roles. An update for an unknown layer is not even counted as a call.
        QCOMPARE(model.sync_stats(), stats(0, 0, 0, 0));
        model.update(QStringLiteral("a"), {{QStringLiteral("bogus"), 1}, {QStringLiteral("other"), 2}});
        // Role names outside the table are dropped: the call counts, but they add to neither the
        // changed nor the unchanged roles.
        QCOMPARE(model.sync_stats(), stats(1, 0, 0, 0));
        model.update(QStringLiteral("a"), {{QStringLiteral("layerX"), 0.0}, {QStringLiteral("locked"), false}});
        QCOMPARE(model.sync_stats(), stats(2, 0, 0, 2));
        QCOMPARE(changed.count(), 0);
        // Three roles, two outcomes: locked flips and layerY is new to the row, so both count as
        // changed, while layerX moves by 0.004, within the 0.01 tolerance, and raises the
        // unchanged count from 2 to 3.
        model.update(QStringLiteral("a"), {{QStringLiteral("locked"), true},
                                           {QStringLiteral("layerX"), 0.004},
                                           {QStringLiteral("layerY"), 9.0}});
        QCOMPARE(model.sync_stats(), stats(3, 1, 2, 3));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).toModelIndex().row(), 0);
        QCOMPARE(changed.at(0).at(1).toModelIndex().row(), 0);
        // Compared as a list, so order matters too: locked comes before layerY, as in the update,
        // and the skipped layerX is absent.
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), (QList<int>{layer_role_number(QStringLiteral("locked")),
                                                                       layer_role_number(QStringLiteral("layerY"))}));
        model.reset_sync_stats();
        QCOMPARE(model.sync_stats(), stats(0, 0, 0, 0));
    }

    void add_of_an_existing_id_updates_in_place() {
        QuickLayerModel model;
        model.add(row(QStringLiteral("a")));
        model.add(row(QStringLiteral("b")));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        model.add(row(QStringLiteral("a"), 40.0));
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.row_of(QStringLiteral("a")), 0);
        QCOMPARE(model.value(QStringLiteral("a"), QStringLiteral("layerX")).toDouble(), 40.0);
        // Adding an id that is already present goes through the update path, so it counts as one
        // call; the two first-time adds did not count.
        QCOMPARE(model.sync_stats().value(QStringLiteral("calls")).toInt(), 1);
    }

    void remove_reindexes_the_rows_behind() {
        QuickLayerModel model;
        for (const char *id : {"a", "b", "c"}) model.add(row(QString::fromLatin1(id)));
        model.remove(QStringLiteral("nope"));
        QCOMPARE(model.rowCount(), 3);
        model.remove(QStringLiteral("a"));
        QCOMPARE(model.row_of(QStringLiteral("b")), 0);
        QCOMPARE(model.row_of(QStringLiteral("c")), 1);
        // Updating by id after the removal proves that the id lookup and the stored rows moved
        // together: c must now be written at row 1, not at its old row 2.
        model.update(QStringLiteral("c"), {{QStringLiteral("layerX"), 3.0}});
        QCOMPARE(model.data(model.index(1), 259).toDouble(), 3.0);
    }

    void replace_all_keeps_unindexed_rows() {
        QuickLayerModel model;
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.clear();
        // Clearing an already empty model sends no reset, so views are not rebuilt for nothing.
        QCOMPARE(reset.count(), 0);
        model.replace_all({row(QStringLiteral("x")), row(QString()), row(QStringLiteral("y"))});
        QCOMPARE(reset.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        // The row with the empty id still takes position 1, which puts y at 2. It is shown as a
        // row but cannot be found by id.
        QCOMPARE(model.row_of(QStringLiteral("y")), 2);
        QVERIFY(!model.has_layer(QString()));
        model.clear();
        QCOMPARE(reset.count(), 2);
        QCOMPARE(model.rowCount(), 0);
    }

    void a_removed_asset_folder_is_made_again() {
        velmora::testing::IsolatedUserFolders folders;
        const QString folder = quick_canvas_session_cache_dir();
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(QFileInfo(folder).fileName(), QStringLiteral("quick_canvas"));
        QVERIFY(QDir(folder).removeRecursively());
        // Asset writes and the export freeze go on after a clean-up took
        // the folder away.
        QVERIFY(QFileInfo(quick_canvas_session_cache_dir()).isDir());
    }

    void tolerances_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QVariant>("old_value");
        QTest::addColumn<QVariant>("new_value");
        QTest::addColumn<bool>("same_with_diff");
        QTest::addColumn<bool>("same_without_diff");
        QTest::newRow("geometry within 0.01") << "layerX" << QVariant(1.0) << QVariant(1.009) << true << false;
        QTest::newRow("geometry beyond") << "layerWidth" << QVariant(1.0) << QVariant(1.011) << false << false;
        QTest::newRow("rotation 0.01 in the model") << "layerRotation" << QVariant(0.0) << QVariant(0.005) << true << false;
        QTest::newRow("opacity within 0.0005") << "layerOpacity" << QVariant(0.5) << QVariant(0.5004) << true << false;
        QTest::newRow("opacity beyond") << "layerOpacity" << QVariant(0.5) << QVariant(0.501) << false << false;
        // The 0.004 step would pass as geometry, yet it counts as a change here: this role does
        // not share the 0.01 tolerance.
        QTest::newRow("shadow offset fine") << "dropShadowOffsetX" << QVariant(8.0) << QVariant(8.004) << false << false;
        QTest::newRow("corner fine") << "perspectiveBrY" << QVariant(1.0) << QVariant(0.9996) << true << false;
        QTest::newRow("int and real equal") << "cropLeft" << QVariant(3) << QVariant(3.0) << true << true;
        QTest::newRow("exactly equal text") << "kind" << QVariant(QStringLiteral("video")) << QVariant(QStringLiteral("video")) << true << true;
        // An absent value differs from an empty string, so the first write of an empty string is
        // still stored and announced.
        QTest::newRow("missing role") << "imageUrl" << QVariant() << QVariant(QString()) << false << false;
        QTest::newRow("matrix") << "perspectiveMatrix" << QVariant::fromValue(QMatrix4x4()) << QVariant::fromValue(QMatrix4x4()) << true << true;
        QMatrix4x4 moved;
        moved.translate(1, 0);
        QTest::newRow("matrix changed") << "perspectiveMatrix" << QVariant::fromValue(QMatrix4x4()) << QVariant::fromValue(moved) << false << false;
        // Objects are compared by pointer; the test object itself stands in as a handy QObject.
        QTest::newRow("player identity") << "playerObject" << QVariant::fromValue<QObject *>(this) << QVariant::fromValue<QObject *>(this) << true << true;
        QTest::newRow("player changed") << "playerObject" << QVariant::fromValue<QObject *>(this) << QVariant::fromValue<QObject *>(nullptr) << false << false;
    }
    // Runs once per data row and checks the same pair under both settings. For instance 1.0
    // against 1.009 is equal with diffing on and different with it off, where only equal values
    // match; 3 and 3.0 match either way.
    void tolerances() {
        QFETCH(QString, role);
        QFETCH(QVariant, old_value);
        QFETCH(QVariant, new_value);
        QFETCH(bool, same_with_diff);
        QFETCH(bool, same_without_diff);
        _set_qml_diff_sync_enabled(true);
        QCOMPARE(_same_value(role, old_value, new_value), same_with_diff);
        _set_qml_diff_sync_enabled(false);
        QCOMPARE(_same_value(role, old_value, new_value), same_without_diff);
    }
};

// The moc include that follows has to stay in this source file, because the Q_OBJECT class is
// declared here and its generated code is what lets QTest find the slots.
QTEST_MAIN(TestQuickLayerModel)
#include "tst_quick_layer_model.moc"
