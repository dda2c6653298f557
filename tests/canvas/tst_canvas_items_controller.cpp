// The canvas items controller on a fake host: which items a refresh makes
// and releases (active clips, the canvas selection and clips with players
// keep theirs; gone clips leave the made set), the counts, and the reduced
// selection of a large group with its counters.
#include "canvas/canvas_items_controller.h"

#include <QtTest>

#include <algorithm>
#include <map>

using namespace velmora;
using namespace velmora::canvas;

namespace {

class FakeItemsHost final : public CanvasItemsHost {
public:
    std::map<QString, CanvasClipFacts> clips;
    QSet<QString> active;
    int active_questions = 0;

    QSet<QString> active_visual_ids() override {
        ++active_questions;
        return active;
    }
    std::optional<CanvasClipFacts> clip_facts(const QString &layer_id) const override {
        const auto it = clips.find(layer_id);
        if (it == clips.end()) return std::nullopt;
        return it->second;
    }
    void add(const QString &id, bool visual = true, std::int64_t z = 0) { clips[id] = CanvasClipFacts{visual, z, false, false}; }

    // What a materialisation pass asked for, in order: "make <id>",
    // "release <id>", "begin", "end".
    QStringList calls;
    bool scene = true;  // a scene that can rebuild its rows at once
    // The controller a pass reports made and released items to, as the
    // window does.
    CanvasItemsController *items = nullptr;
    bool make_item(const QString &layer_id) override {
        calls << QStringLiteral("make ") + layer_id;
        clips[layer_id].has_item = true;
        if (items) items->note_materialized(layer_id);
        return true;
    }
    bool release_item(const QString &layer_id) override {
        calls << QStringLiteral("release ") + layer_id;
        clips[layer_id].has_item = false;
        if (items) items->note_released(layer_id);
        return true;
    }
    bool begin_bulk_update() override {
        calls << QStringLiteral("begin");
        return scene;
    }
    void end_bulk_update() override { calls << QStringLiteral("end"); }
};

QStringList sorted(QStringList ids) {
    ids.sort();
    return ids;
}

}  // namespace

class TestCanvasItemsController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plan_makes_active_and_releases_the_rest() {
        FakeItemsHost host;
        CanvasItemsController items(host);
        for (const char *id : {"a", "b", "c", "d"}) host.add(QString::fromLatin1(id));
        host.add(QStringLiteral("sound"), false);
        host.active = {QStringLiteral("a"), QStringLiteral("sound")};
        // b and c hold items from an earlier playhead; c plays through a player.
        for (const char *id : {"b", "c"}) {
            host.clips[QString::fromLatin1(id)].has_item = true;
            items.note_materialized(QString::fromLatin1(id));
        }
        host.clips[QStringLiteral("c")].has_player = true;
        const MaterializationPlan plan = items.plan_materialization();
        QCOMPARE(plan.make, QStringList{QStringLiteral("a")});  // a sound clip never gets an item
        QCOMPARE(plan.release, QStringList{QStringLiteral("b")});
        QCOMPARE(host.active_questions, 1);
        QCOMPARE(items.materialized_total(), 2);
    }

    // A pass makes items before releasing others; more than sixteen
    // releases go to the scene as one rebuild, which a fallback surface
    // cannot do.  New rows are appended one by one however many.
    void refresh_makes_then_releases_in_one_rebuild_for_many_rows_data() {
        QTest::addColumn<int>("made");      // active clips without an item
        QTest::addColumn<int>("released");  // made clips no longer active
        QTest::addColumn<bool>("scene");
        QTest::addColumn<bool>("bulk");     // the pass is bracketed by begin and end
        QTest::newRow("a few rows") << 2 << 1 << true << false;
        QTest::newRow("sixteen releases stay row by row") << 10 << 16 << true << false;
        QTest::newRow("seventeen releases are one rebuild") << 10 << 17 << true << true;
        QTest::newRow("fifty new rows are appended") << 50 << 0 << true << false;
        QTest::newRow("no scene that could rebuild") << 0 << 30 << false << false;
    }
    void refresh_makes_then_releases_in_one_rebuild_for_many_rows() {
        QFETCH(int, made);
        QFETCH(int, released);
        QFETCH(bool, scene);
        QFETCH(bool, bulk);
        FakeItemsHost host;
        host.scene = scene;
        CanvasItemsController items(host);
        host.items = &items;
        QStringList expected;
        for (int i = 0; i < released; ++i) {
            const QString id = QStringLiteral("old%1").arg(i);
            host.add(id);
            host.clips[id].has_item = true;
            items.note_materialized(id);
        }
        for (int i = 0; i < made; ++i) {
            const QString id = QStringLiteral("new%1").arg(i);
            host.add(id);
            host.active.insert(id);
        }
        items.refresh_materialization();
        const MaterializationPlan planned = [&] {
            MaterializationPlan plan;
            for (const QString &call : host.calls) {
                if (call.startsWith(QStringLiteral("make "))) plan.make << call.mid(5);
                if (call.startsWith(QStringLiteral("release "))) plan.release << call.mid(8);
            }
            return plan;
        }();
        QCOMPARE(planned.make.size(), made);
        QCOMPARE(planned.release.size(), released);
        // Every make comes before the first release.
        const auto first_release = std::find_if(host.calls.begin(), host.calls.end(),
                                                [](const QString &call) { return call.startsWith(QStringLiteral("release ")); });
        QVERIFY(std::none_of(first_release, host.calls.end(),
                             [](const QString &call) { return call.startsWith(QStringLiteral("make ")); }));
        QCOMPARE(host.calls.contains(QStringLiteral("end")), bulk);
        if (bulk) {
            QCOMPARE(host.calls.first(), QStringLiteral("begin"));
            QCOMPARE(host.calls.last(), QStringLiteral("end"));
        }
        QCOMPARE(items.materialized_total(), qint64(released + made));
        QCOMPARE(items.released_total(), qint64(released));
        // A second pass has nothing left to do.
        host.calls.clear();
        items.refresh_materialization();
        QVERIFY(host.calls.isEmpty());
    }

    void plan_keeps_the_canvas_selection_and_forgets_gone_clips() {
        FakeItemsHost host;
        CanvasItemsController items(host);
        host.add(QStringLiteral("sel"));
        host.add(QStringLiteral("old"));
        host.clips[QStringLiteral("old")].has_item = true;
        items.note_materialized(QStringLiteral("old"));
        items.note_materialized(QStringLiteral("gone"));
        items.configure_selection({QStringLiteral("sel")}, QStringLiteral("sel"));
        // An explicit active set is used as given: the host is not asked.
        const int asked = host.active_questions;
        const MaterializationPlan plan = items.plan_materialization(QSet<QString>{});
        QCOMPARE(host.active_questions, asked);
        QCOMPARE(plan.make, QStringList{QStringLiteral("sel")});
        QCOMPARE(plan.release, QStringList{QStringLiteral("old")});
        QVERIFY(!items.materialized_ids().contains(QStringLiteral("gone")));
        QVERIFY(!items.may_release(QStringLiteral("sel")));
        QVERIFY(items.may_release(QStringLiteral("old")));
    }

    void eager_items_plan_nothing() {
        FakeItemsHost host;
        CanvasItemsController items(host);
        items.set_settings({false, 64, 16});
        host.add(QStringLiteral("a"));
        host.active = {QStringLiteral("a")};
        const MaterializationPlan plan = items.plan_materialization();
        QVERIFY(plan.make.isEmpty() && plan.release.isEmpty());
    }

    // Many clips arriving at once wait for their items; a few (a paste, a
    // split) get them at once; eager items never wait.
    void many_new_clips_wait_for_their_items_data() {
        QTest::addColumn<bool>("lazy");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("deferred");
        QTest::newRow("a few") << true << 3 << false;
        QTest::newRow("sixteen") << true << 16 << false;
        QTest::newRow("seventeen") << true << 17 << true;
        QTest::newRow("a whole project, eager items") << false << 5000 << false;
    }
    void many_new_clips_wait_for_their_items() {
        QFETCH(bool, lazy);
        QFETCH(int, count);
        QFETCH(bool, deferred);
        FakeItemsHost host;
        CanvasItemsController items(host);
        items.set_settings({lazy, 64, 16});
        QCOMPARE(items.defers_items_of(count), deferred);
    }

    void counts_follow_made_released_and_forgotten_items() {
        FakeItemsHost host;
        CanvasItemsController items(host);
        items.note_materialized(QStringLiteral("a"));
        items.note_materialized(QStringLiteral("b"));
        items.note_materialized_all(std::set<QString>{QStringLiteral("c"), QStringLiteral("d")});
        items.note_released(QStringLiteral("a"));
        items.forget(QStringLiteral("b"));
        QCOMPARE(sorted(items.materialized_ids().values()), (QStringList{QStringLiteral("c"), QStringLiteral("d")}));
        QCOMPARE(items.materialized_total(), 4);
        QCOMPARE(items.released_total(), 1);
        items.forget_all();
        QVERIFY(items.materialized_ids().isEmpty());
        QCOMPARE(items.released_total(), 1);
    }

    void large_selection_is_reduced_and_counted_data() {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("virtualized");
        QTest::addColumn<int>("canvas");
        QTest::newRow("at the threshold") << 8 << false << 8;
        QTest::newRow("above the threshold") << 9 << true << 1;
    }
    void large_selection_is_reduced_and_counted() {
        QFETCH(int, selected);
        QFETCH(bool, virtualized);
        QFETCH(int, canvas);
        FakeItemsHost host;
        CanvasItemsController items(host);
        items.set_settings({true, 8, 4});
        QSet<QString> ids;
        for (int i = 0; i < selected; ++i) {
            const QString id = QStringLiteral("c%1").arg(i, 2, 10, QLatin1Char('0'));
            host.add(id, true, i);
            host.active.insert(id);
            ids.insert(id);
        }
        ids.insert(QStringLiteral("missing"));  // a selected id without a clip is left out
        const SelectionVirtualization result = items.configure_selection(ids, QStringLiteral("c00"));
        QCOMPARE(result.virtualized, virtualized);
        QCOMPARE(items.selection_virtualized(), virtualized);
        QCOMPARE(items.canvas_selection_ids().size(), canvas);
        QVERIFY(items.canvas_selection_ids().contains(QStringLiteral("c00")));
        QVERIFY(!items.canvas_selection_ids().contains(QStringLiteral("missing")));
        QCOMPARE(items.virtualized_total(), virtualized ? 1 : 0);
        QCOMPARE(items.virtualized_max(), virtualized ? qint64(ids.size()) : 0);
        if (virtualized) QCOMPARE(items.priority_ids().size(), 4);
        items.clear_selection();
        QVERIFY(!items.selection_virtualized());
        QVERIFY(items.canvas_selection_ids().isEmpty());
        QVERIFY(items.priority_ids().isEmpty());
        // The counters outlive the selection they counted.
        QCOMPARE(items.virtualized_total(), virtualized ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestCanvasItemsController)
#include "tst_canvas_items_controller.moc"
