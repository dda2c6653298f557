// The layer table controller on a fake host: the row order of a full
// refresh, per-clip patches that end where a full refresh would (also when
// an edit is undone), the stale mark while the layer page is hidden, and
// the selection and check boxes reported to the host; the rows following
// the project model's announcements, and a check box or a row drag the
// project does not take put back.
#include "project/project_model.h"
#include "support/fake_host_services.h"
#include "support/history_fixtures.h"
#include "timeline/layer_table.h"
#include "timeline/layer_table_controller.h"

#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::testing;

namespace {

class FakeTableHost final : public LayerTableHost {
public:
    std::vector<LayerState> clips;
    std::vector<TrackState> tracks;
    bool page_active = true;
    std::optional<QString> selected;
    bool updating = false;
    QStringList chosen;
    QStringList checks;

    std::vector<LayerTableClip> table_clips() const override {
        std::vector<LayerTableClip> out;
        for (const LayerState &clip : clips) out.push_back({&clip, true});
        return out;
    }
    std::vector<const TrackState *> table_tracks() const override {
        std::vector<const TrackState *> out;
        for (const TrackState &track : tracks) out.push_back(&track);
        return out;
    }
    QString format_time(std::int64_t ms) const override { return QString::number(ms); }
    bool table_page_active() const override { return page_active; }
    std::optional<QString> selected_layer_id() const override { return selected; }
    bool updating_rows() const override { return updating; }
    void set_updating_rows(bool value) override { updating = value; }
    void layer_chosen(const QString &layer_id) override { chosen << layer_id; }
    void check_state_changed(const QString &layer_id, const QString &track_id, int column, bool checked) override {
        checks << QStringLiteral("%1/%2/%3/%4").arg(layer_id, track_id).arg(column).arg(checked ? "on" : "off");
        if (on_check) on_check();
    }
    std::function<void()> on_check;  // the host's answer to a check box

    velmora::testing::FakeHostServices services;
    FakeTableHost() {
        services.clock = [] { return 3.0; };
    }
    // The metrics the table recorded, each as "category detail threshold".
    QStringList metrics() const {
        QStringList lines;
        for (const auto &metric : services.metrics)
            lines << QStringLiteral("%1 %2 %3").arg(metric.category, metric.detail).arg(metric.threshold_ms);
        return lines;
    }

    LayerState *clip(const QString &id) {
        for (LayerState &clip : clips)
            if (clip.layer_id == id) return &clip;
        return nullptr;
    }
};

LayerState table_clip(const QString &id, const QString &track, std::int64_t start, std::int64_t end) {
    LayerState clip;
    clip.layer_id = id;
    clip.name = id;
    clip.kind = ClipKind::Video;
    clip.track_id = track;
    clip.start_ms = start;
    clip.end_ms = end;
    return clip;
}

TrackState table_track(const QString &id, std::int64_t order) {
    TrackState track;
    track.track_id = id;
    track.name = id;
    track.order = order;
    return track;
}

// Two tracks; t1 is above t0.  The project's clip order is not the table's.
void fill_small_table_project(FakeTableHost &host) {
    host.tracks = {table_track(QStringLiteral("t0"), 0), table_track(QStringLiteral("t1"), 1)};
    host.clips = {table_clip(QStringLiteral("v1"), QStringLiteral("t0"), 0, 3000),
                  table_clip(QStringLiteral("v2"), QStringLiteral("t0"), 3000, 5000),
                  table_clip(QStringLiteral("v3"), QStringLiteral("t0"), 6000, 7000),
                  table_clip(QStringLiteral("x1"), QStringLiteral("t1"), 1000, 2000)};
}

// Ids, start cells and track names of every row, in table order.
QStringList shown_rows(const LayerTableWidget &table) {
    QStringList out;
    for (int row = 0; row < table.rowCount(); ++row) {
        const LayerTableRow *r = table.layer_model->row_at(row);
        out << QStringLiteral("%1@%2:%3").arg(r->layer_id, r->cells.at(7), r->cells.at(1));
    }
    return out;
}

// What a full refresh over the same host shows.
QStringList refreshed_rows(FakeTableHost &host) {
    QWidget parent;
    LayerTableController fresh(host, host.services);
    fresh.create_table(&parent);
    fresh.refresh();
    return shown_rows(*fresh.table());
}

// The small project (t0: v1, v2; t1: x1) in a model the table follows; the
// host's clips follow the model first, as the window's runtimes do.
struct TableModelFixture {
    ProjectModel model;
    FakeTableHost host;
    QWidget parent;
    LayerTableController controller{host, host.services};
    TableModelFixture() {
        model.restore(small_project());
        take_model();
        QObject::connect(&model, &ProjectModel::changed, &parent, [this] { take_model(); });
        controller.create_table(&parent);
        controller.follow_project(model);
        controller.refresh();
    }
    void take_model() {
        host.clips.clear();
        host.tracks.clear();
        for (const auto &[id, clip] : model.state().layers) host.clips.push_back(clip);
        for (const auto &[id, track] : model.state().tracks) host.tracks.push_back(track);
    }
    void edit(const std::function<void(ProjectState &)> &change) {
        model.apply(QStringLiteral("edit"), [&](ProjectState &state) -> std::optional<QString> {
            change(state);
            return std::nullopt;
        });
    }
    bool box(const QString &id, int column) const {
        const LayerTableRow *row = controller.table()->layer_model->row_at(controller.table()->row_for_layer_id(id));
        return row && row->checks[std::size_t(column)].value_or(false);
    }
    void click_box(const QString &id, int column, bool checked) {
        LayerTableModel *rows = controller.table()->layer_model;
        QVERIFY(rows->setData(rows->index(controller.table()->row_for_layer_id(id), column),
                              checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole));
    }
};

struct Fixture {
    FakeTableHost host;
    QWidget parent;
    LayerTableController controller{host, host.services};
    Fixture() {
        fill_small_table_project(host);
        controller.create_table(&parent);
        controller.refresh();
    }
};

}  // namespace

class TestLayerTableController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void a_full_refresh_orders_rows_by_track_from_the_top_then_start() {
        Fixture f;
        QCOMPARE(shown_rows(*f.controller.table()),
                 (QStringList{"x1@1000:t1", "v1@0:t0", "v2@3000:t0", "v3@6000:t0"}));
        QVERIFY(!f.controller.is_dirty());
        QCOMPARE(f.controller.counters().full_refresh_total, 1);
        QCOMPARE(f.controller.counters().full_refresh_rows_total, 4);
        QCOMPARE(f.controller.row_by_id().value(QStringLiteral("v2")), 2);
        QVERIFY2(!f.host.updating, "the shared updating flag is put back after the refresh");
    }

    // Each edit changes the host's clips, patches the named rows, and must
    // show what a full refresh shows; then the edit is undone the same way.
    void a_patch_ends_where_a_full_refresh_would_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("track");
        QTest::addColumn<qint64>("start");
        QTest::newRow("move along one track, order kept") << "v2" << "t0" << qint64(3500);
        QTest::newRow("move along one track past a neighbour") << "v2" << "t0" << qint64(6500);
        QTest::newRow("move to the front of its track") << "v3" << "t0" << qint64(0);
        QTest::newRow("move to another track") << "v2" << "t1" << qint64(4000);
        QTest::newRow("move above every clip of another track") << "v1" << "t1" << qint64(0);
    }
    void a_patch_ends_where_a_full_refresh_would() {
        QFETCH(QString, id);
        QFETCH(QString, track);
        QFETCH(qint64, start);
        Fixture f;
        const LayerState before = *f.host.clip(id);
        const QStringList rows_before = shown_rows(*f.controller.table());
        auto edit = [&](const QString &to_track, std::int64_t to_start) {
            LayerState *clip = f.host.clip(id);
            QSet<QString> affected;
            if (clip->track_id != to_track) affected << clip->track_id << to_track;
            const std::int64_t length = clip->end_ms - clip->start_ms;
            clip->track_id = to_track;
            clip->start_ms = to_start;
            clip->end_ms = to_start + length;
            f.controller.patch({id}, affected);
        };

        edit(track, start);
        QCOMPARE(shown_rows(*f.controller.table()), refreshed_rows(f.host));
        QCOMPARE(f.controller.counters().patch_total, 1);
        QCOMPARE(f.controller.row_by_id().value(id), f.controller.table()->row_for_layer_id(id));

        // Undo: the clip goes back, and so do the rows.
        edit(before.track_id, before.start_ms);
        QCOMPARE(shown_rows(*f.controller.table()), rows_before);
        QCOMPARE(f.controller.counters().full_refresh_total, 1);
        QVERIFY2(!f.host.updating, "the shared updating flag is put back after a patch");
    }

    // A patch of a track's rows alone (its lock) changes them without a
    // notification per row; the clip patch and the full rebuild are timed
    // under the names the requesting operation gives.
    void track_rows_change_silently_and_every_refresh_is_timed() {
        Fixture f;
        QCOMPARE(f.host.metrics(), QStringList{QStringLiteral("layer-table-model-reset caller=unknown rows=4 force=0 reason=- 8")});
        QSignalSpy changed(f.controller.table()->layer_model, &QAbstractItemModel::dataChanged);
        f.host.tracks[0].locked = true;
        f.controller.patch({}, {QStringLiteral("t0")}, QStringLiteral("track-lock"));
        QCOMPARE(changed.count(), 0);
        const int v1 = f.controller.table()->row_for_layer_id(QStringLiteral("v1"));
        QCOMPARE(f.controller.table()->layer_model->row_at(v1)->cells.at(5), QStringLiteral("🔒"));
        QCOMPARE(f.host.metrics().last(),
                 QStringLiteral("track-lock-layer-model changed=0 added=0 removed=0 rows=3 batch=1 visible_repaint=1 columns=all 4"));
        f.host.clip(QStringLiteral("x1"))->start_ms = 1500;
        f.controller.patch({QStringLiteral("x1")}, {}, QStringLiteral("edit-patch"));
        QVERIFY(changed.count() > 0);
        QCOMPARE(f.host.metrics().last(), QStringLiteral("edit-patch-layer-model changed=1 added=0 removed=0 rows=1 batch=0 columns=all 4"));
        f.controller.refresh(QStringLiteral("save_project"), true, QStringLiteral("test"));
        QCOMPARE(f.host.metrics().last(), QStringLiteral("layer-table-model-reset caller=save_project rows=4 force=1 reason=test 8"));
    }

    // Clips added and removed: their rows come and go with row
    // notifications, and every other row stays the row it was, with its
    // selection and the indexes the view holds on it.
    void added_and_removed_clips_patch_rows_without_a_reset() {
        Fixture f;
        LayerTableModel *model = f.controller.table()->layer_model;
        f.host.selected = QStringLiteral("v3");
        f.controller.restore_selection();
        const QPersistentModelIndex v1(model->index(f.controller.table()->row_for_layer_id(QStringLiteral("v1")), 2));
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);

        f.host.clips.erase(f.host.clips.begin() + 1);  // v2
        f.host.clips.push_back(table_clip(QStringLiteral("v4"), QStringLiteral("t0"), 500, 800));
        f.host.clips.push_back(table_clip(QStringLiteral("x2"), QStringLiteral("t1"), 0, 400));
        LayerTablePatch request;
        request.added_ids = {QStringLiteral("v4"), QStringLiteral("x2"), QStringLiteral("gone")};
        request.removed_ids = {QStringLiteral("v2"), QStringLiteral("never")};
        request.metric_prefix = QStringLiteral("clip-drop");
        f.controller.patch(request);
        // Two clips touched, and the other rows of both tracks they joined
        // or left rebuilt.
        QCOMPARE(f.host.metrics().last(),
                 QStringLiteral("clip-drop-layer-model changed=0 added=2 removed=1 rows=5 batch=1 columns=all 4"));

        QCOMPARE(shown_rows(*f.controller.table()), refreshed_rows(f.host));
        QCOMPARE(shown_rows(*f.controller.table()),
                 (QStringList{"x2@0:t1", "x1@1000:t1", "v1@0:t0", "v4@500:t0", "v3@6000:t0"}));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 2);  // v2's row, before anything came
        QCOMPARE(inserted.count(), 2);               // x2 at 0, v4 at 3: two runs
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(1).at(1).toInt(), 3);
        QVERIFY(v1.isValid());
        QCOMPARE(v1.row(), 2);
        QCOMPARE(model->data(v1).toString(), QStringLiteral("v1"));
        const QModelIndexList selected = f.controller.table()->selectionModel()->selectedRows();
        QCOMPARE(selected.size(), 1);
        QCOMPARE(f.controller.layer_id_at(selected.first().row()).value_or(QString()), QStringLiteral("v3"));
        QVERIFY2(f.host.chosen.isEmpty(), "patching rows is no choice of the user's");
        QCOMPARE(f.controller.row_by_id().value(QStringLiteral("v3")), 4);
        QCOMPARE(f.controller.counters().full_refresh_total, 1);
        QCOMPARE(f.controller.counters().patch_total, 1);
        QCOMPARE(f.controller.counters().patch_rows_total, 5);
        QVERIFY(!f.host.updating);
        QVERIFY(f.controller.table()->updatesEnabled());
    }

    // Rows that stay can only be kept when they already stand in their
    // final order: tracks swapped rebuild every row.
    void reordered_tracks_rebuild_every_row() {
        Fixture f;
        QSignalSpy resets(f.controller.table()->layer_model, &QAbstractItemModel::modelReset);
        std::swap(f.host.tracks[0].order, f.host.tracks[1].order);
        LayerTablePatch request;
        request.affected_track_ids = {QStringLiteral("t0"), QStringLiteral("t1")};
        f.controller.patch(request);
        QCOMPARE(shown_rows(*f.controller.table()), (QStringList{"v1@0:t0", "v2@3000:t0", "v3@6000:t0", "x1@1000:t1"}));
        QCOMPARE(resets.count(), 1);
        QCOMPARE(f.controller.counters().full_refresh_total, 2);
        QCOMPARE(f.controller.counters().patch_total, 0);
    }

    // A track's rows alone, limited to the columns the change touches.
    void a_track_patch_names_its_columns() {
        Fixture f;
        QSignalSpy changed(f.controller.table()->layer_model, &QAbstractItemModel::dataChanged);
        f.host.tracks[1].locked = true;
        LayerTablePatch request;
        request.affected_track_ids = {QStringLiteral("t1")};
        request.affected_columns = {5};
        request.metric_prefix = QStringLiteral("track-lock");
        f.controller.patch(request);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(f.controller.table()->layer_model->row_at(0)->cells.at(5), QStringLiteral("🔒"));
        QCOMPARE(f.host.metrics().last(),
                 QStringLiteral("track-lock-layer-model changed=0 added=0 removed=0 rows=1 batch=1 visible_repaint=1 columns=5 4"));
    }

    // While a whole project is rebuilt its announcements only mark the rows
    // stale; the end of the rebuild refreshes them once when the layer page
    // is in front.  Behind another page they stay stale (a rebuild of
    // thousands of rows no one sees) until the table is shown, which
    // rebuilds them before it is painted.  A rebuild that never ends leaves
    // them stale.
    void a_rebuild_hold_refreshes_the_rows_once_the_page_shows_data() {
        QTest::addColumn<bool>("page_active");
        QTest::newRow("layer page in front") << true;
        QTest::newRow("layer page behind") << false;
    }
    void a_rebuild_hold_refreshes_the_rows_once_the_page_shows() {
        QFETCH(bool, page_active);
        Fixture f;
        f.host.page_active = page_active;
        {
            LayerTableController::RebuildHold hold(f.controller);
            f.host.clips.pop_back();  // x1
            LayerTablePatch request;
            request.removed_ids = {QStringLiteral("x1")};
            f.controller.patch(request);
            QCOMPARE(f.controller.table()->rowCount(), 4);
            QVERIFY(f.controller.is_dirty());
            hold.release_with_refresh(QStringLiteral("_restore_snapshot"), QStringLiteral("snapshot-restore"));
        }
        if (page_active) {
            QCOMPARE(f.controller.table()->rowCount(), 3);
            QVERIFY(!f.controller.is_dirty());
            QCOMPARE(f.controller.counters().full_refresh_total, 2);
            QCOMPARE(f.host.metrics().last(),
                     QStringLiteral("layer-table-model-reset caller=_restore_snapshot rows=3 force=1 reason=snapshot-restore 8"));
        } else {
            QCOMPARE(f.controller.table()->rowCount(), 4);
            QVERIFY(f.controller.is_dirty());
            QCOMPARE(f.controller.counters().full_refresh_total, 1);
            // The page comes to the front: the table shows the project.
            f.host.page_active = true;
            f.parent.show();
            QVERIFY(f.controller.table()->isVisible());
            QCOMPARE(f.controller.table()->rowCount(), 3);
            QCOMPARE(shown_rows(*f.controller.table()), (QStringList{"v1@0:t0", "v2@3000:t0", "v3@6000:t0"}));
            QVERIFY(!f.controller.is_dirty());
            QCOMPARE(f.controller.counters().full_refresh_total, 2);
            QCOMPARE(f.host.metrics().last(), QStringLiteral("layer-table-model-reset caller=table-shown rows=3 force=0 reason=shown 8"));
            // Shown again with nothing stale: no rebuild.
            f.controller.table()->hide();
            f.controller.table()->show();
            QCOMPARE(f.controller.counters().full_refresh_total, 2);
        }
        {
            LayerTableController::RebuildHold unfinished(f.controller);
        }
        QVERIFY(f.controller.is_dirty());
        QCOMPARE(f.controller.counters().full_refresh_total, 2);
    }

    void a_hidden_page_only_marks_the_rows_stale() {
        Fixture f;
        f.host.page_active = false;
        f.host.clip(QStringLiteral("v2"))->start_ms = 3500;
        f.controller.patch({QStringLiteral("v2")}, {});
        QVERIFY(f.controller.is_dirty());
        QCOMPARE(f.controller.counters().patch_total, 0);
        QVERIFY(shown_rows(*f.controller.table()).contains(QStringLiteral("v2@3000:t0")));
        // Shown again, the next patch rebuilds every row once.
        f.host.page_active = true;
        f.controller.patch({}, {});
        QVERIFY(!f.controller.is_dirty());
        QCOMPARE(f.controller.counters().full_refresh_total, 2);
        QVERIFY(shown_rows(*f.controller.table()).contains(QStringLiteral("v2@3500:t0")));
        // A closed project forgets its rows.
        f.controller.forget_rows();
        QVERIFY(f.controller.is_dirty());
        QVERIFY(f.controller.row_by_id().isEmpty());
    }

    void only_the_users_choice_of_row_reaches_the_host() {
        Fixture f;
        f.host.selected = QStringLiteral("v3");
        f.controller.restore_selection();
        QCOMPARE(f.controller.table()->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(f.controller.table()->selectionModel()->selectedRows().first().row(), 3);
        QVERIFY2(f.host.chosen.isEmpty(), "showing the host's selection is no choice");

        const QModelIndex v1 = f.controller.table()->layer_model->index(1, 0);
        f.controller.table()->selectionModel()->select(v1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(f.host.chosen, QStringList{QStringLiteral("v1")});

        f.host.updating = true;
        const QModelIndex x1 = f.controller.table()->layer_model->index(0, 0);
        f.controller.table()->selectionModel()->select(x1, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(f.host.chosen.size(), 1);
        QCOMPARE(f.controller.layer_id_at(0).value_or(QString()), QStringLiteral("x1"));
        QCOMPARE(f.controller.track_id_at(3).value_or(QString()), QStringLiteral("t0"));
        QVERIFY(!f.controller.layer_id_at(9));
    }

    void rows_follow_the_model_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("patched");  // no full refresh (the 5,000-clip case)
        QTest::newRow("move") << "move" << true;
        QTest::newRow("move to another track") << "move to another track" << true;
        QTest::newRow("add clip") << "add clip" << true;
        QTest::newRow("remove clip") << "remove clip" << true;
        QTest::newRow("rename track") << "rename track" << true;
        QTest::newRow("reorder tracks") << "reorder tracks" << false;
    }
    void rows_follow_the_model() {
        QFETCH(QString, edit);
        QFETCH(bool, patched);
        TableModelFixture f;
        const ProjectState before = f.model.state();
        const QStringList shown = shown_rows(*f.controller.table());
        const std::int64_t full = f.controller.counters().full_refresh_total;
        f.edit([&](ProjectState &s) {
            if (edit == "move") {
                s.layers.at("v1").start_ms = 2500;
                s.layers.at("v1").end_ms = 3500;
            } else if (edit == "move to another track") {
                s.layers.at("v2").track_id = QStringLiteral("t1");
            } else if (edit == "add clip") {
                add_clip(s, make_clip(QStringLiteral("x2"), ClipKind::Text, QStringLiteral("t1"), 1, 100, 900));
            } else if (edit == "remove clip") {
                s.layers.erase(QStringLiteral("v2"));
            } else if (edit == "rename track") {
                s.tracks.at("t0").name = QStringLiteral("映像");
            } else {
                s.tracks.at("t0").order = 1;
                s.tracks.at("t1").order = 0;
            }
        });
        QVERIFY(shown_rows(*f.controller.table()) != shown);
        QCOMPARE(shown_rows(*f.controller.table()), refreshed_rows(f.host));
        if (patched) QCOMPARE(f.controller.counters().full_refresh_total, full);
        // Undo, then redo.
        const ProjectState after = f.model.state();
        f.model.restore(before);
        QCOMPARE(shown_rows(*f.controller.table()), shown);
        f.model.restore(after);
        QCOMPARE(shown_rows(*f.controller.table()), refreshed_rows(f.host));
        // A history step that asks for every row gets a full refresh.
        RestoreOptions every_row;
        every_row.rebuild_views = true;
        f.model.restore(before, nullptr, {}, every_row);
        QCOMPARE(shown_rows(*f.controller.table()), shown);
        QVERIFY(f.controller.counters().full_refresh_total > full);
    }

    // A box the project does not take shows the project again on its own
    // row; one it takes keeps the user's click; neither refreshes the whole
    // table.
    void a_check_box_the_project_refuses_goes_back() {
        TableModelFixture f;
        QVERIFY(f.box(QStringLiteral("v2"), 0));
        const std::int64_t full_before = f.controller.counters().full_refresh_total;
        f.click_box(QStringLiteral("v2"), 0, false);  // the host refuses
        QCOMPARE(f.host.checks, QStringList{QStringLiteral("v2/t0/0/off")});
        QVERIFY(f.box(QStringLiteral("v2"), 0));
        QCOMPARE(f.controller.counters().full_refresh_total, full_before);

        f.host.on_check = [&f] { f.edit([](ProjectState &s) { s.layers.at("v2").enabled = false; }); };
        const std::int64_t full = f.controller.counters().full_refresh_total;
        f.click_box(QStringLiteral("v2"), 0, false);
        QVERIFY(!f.box(QStringLiteral("v2"), 0));
        QVERIFY(!f.model.state().layers.at("v2").enabled);
        QCOMPARE(f.controller.counters().full_refresh_total, full);
    }

    // A row drag is handed on; refused, the rows are put back.
    void a_row_drag_the_project_refuses_goes_back() {
        TableModelFixture f;
        QSignalSpy asked(&f.controller, &LayerTableController::layer_order_requested);
        const std::int64_t full = f.controller.counters().full_refresh_total;
        const QStringList order{QStringLiteral("v1"), QStringLiteral("v2"), QStringLiteral("x1")};
        Q_EMIT f.controller.table()->layer_order_changed(order);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().first().toStringList(), order);
        QCOMPARE(f.controller.counters().full_refresh_total, full + 1);
        QCOMPARE(shown_rows(*f.controller.table()), refreshed_rows(f.host));
    }

    void check_boxes_are_reported_with_their_row() {
        Fixture f;
        Q_EMIT f.controller.table()->layer_model->check_state_changed(QStringLiteral("v2"), QStringLiteral("t0"), 0,
                                                                      false);
        QCOMPARE(f.host.checks, QStringList{QStringLiteral("v2/t0/0/off")});
    }
};

QTEST_MAIN(TestLayerTableController)
#include "tst_layer_table_controller.moc"
