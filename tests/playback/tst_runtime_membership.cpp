// When the window's clip runtimes follow a project change by a patch rather
// than a rebuild, and what the patch removes and adds.
#include "playback/runtime_membership.h"

#include <QTest>

using namespace velmora;

namespace {

using RuntimeIds = OrderedMap<QString, std::shared_ptr<LayerRuntime>>;

// Every runtime is null, so the cases turn on ids and their order alone; no row can depend on what
// a LayerRuntime holds.
RuntimeIds runtimes_of(const QStringList &ids) {
    RuntimeIds map;
    for (const QString &id : ids) map.insert(id, nullptr);
    return map;
}

// The order of the ids becomes the clip order of the state. Only layer_id is filled in; the other
// fields keep their defaults.
InsertionOrderedMap<LayerState> state_of(const QStringList &ids) {
    InsertionOrderedMap<LayerState> clips;
    for (const QString &id : ids) {
        LayerState clip;
        clip.layer_id = id;
        clips.insert(id, clip);
    }
    return clips;
}

// A set drops the order of the list, so a row cannot pass an order in through its added, removed
// or made column.
QSet<QString> set_of(const QStringList &ids) { return QSet<QString>(ids.begin(), ids.end()); }

}  // namespace

class TestRuntimeMembership : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The first six columns are the inputs. The three patch lists are compared only in rows where
    // patched is true, so rebuild rows leave them empty.
    void patch_or_rebuild_data() {
        QTest::addColumn<QStringList>("runtimes");
        QTest::addColumn<QStringList>("state");
        QTest::addColumn<QStringList>("added");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<bool>("tracks_changed");
        QTest::addColumn<bool>("patched");
        QTest::addColumn<QStringList>("patch_removed");
        QTest::addColumn<QStringList>("patch_added");
        QTest::addColumn<QStringList>("patch_held");
        const QStringList abc{"a", "b", "c"};
        // a, b and c keep their places and b2 follows them, so the patch removes nothing and adds
        // b2.
        QTest::newRow("split: the right part joins at the end")
            << abc << QStringList{"a", "b", "c", "b2"} << QStringList{"b2"} << QStringList{} << QStringList{"b2"}
            << false << true << QStringList{} << QStringList{"b2"} << QStringList{};
        QTest::newRow("deletion of one in the middle")
            << abc << QStringList{"a", "c"} << QStringList{} << QStringList{"b"} << QStringList{} << false << true
            << QStringList{"b"} << QStringList{} << QStringList{};
        // The removals are listed as e, a, c, b, d but expected as a to e: the order must come
        // from the runtime map.
        QTest::newRow("many removals patch, in the map's order")
            << QStringList{"a", "b", "c", "d", "e", "f"} << QStringList{"f"} << QStringList{}
            << QStringList{"e", "a", "c", "b", "d"} << QStringList{} << false << true
            << QStringList{"a", "b", "c", "d", "e"} << QStringList{} << QStringList{};
        // Without b, d and f the map reads a, c, e, which is how the state begins; c2 then comes
        // last.
        QTest::newRow("removals and a split's new part together")
            << QStringList{"a", "b", "c", "d", "e", "f"} << QStringList{"a", "c", "e", "c2"} << QStringList{"c2"}
            << QStringList{"b", "d", "f"} << QStringList{"c2"} << false << true << QStringList{"b", "d", "f"}
            << QStringList{"c2"} << QStringList{};
        QTest::newRow("a new clip in the middle rebuilds")
            << abc << QStringList{"a", "n", "b", "c"} << QStringList{"n"} << QStringList{} << QStringList{} << false
            << false << QStringList{} << QStringList{} << QStringList{};
        // The ids are the same and all three sets are empty, so the order alone has to force the
        // rebuild.
        QTest::newRow("kept clips reordered rebuild")
            << abc << QStringList{"b", "a", "c"} << QStringList{} << QStringList{} << QStringList{} << false << false
            << QStringList{} << QStringList{} << QStringList{};
        // x is in the state but in neither the runtimes nor the added set.
        QTest::newRow("a clip of the state nobody announced rebuilds")
            << abc << QStringList{"a", "b", "c", "x"} << QStringList{} << QStringList{} << QStringList{} << false
            << false << QStringList{} << QStringList{} << QStringList{};
        // c counts as added, yet the map already has it in the right place, so it is reported as
        // held and not as added.
        QTest::newRow("a new clip whose runtime is already held takes its record")
            << abc << QStringList{"a", "b", "c"} << QStringList{"c"} << QStringList{} << QStringList{"c"} << false
            << true << QStringList{} << QStringList{} << QStringList{"c"};
        QTest::newRow("a held new clip out of its place rebuilds")
            << abc << QStringList{"c", "a", "b"} << QStringList{"c"} << QStringList{} << QStringList{} << false
            << false << QStringList{} << QStringList{} << QStringList{};
        // Ids and order match; b is in made without being in added, and that alone rules out a
        // patch.
        QTest::newRow("a kept clip given a new runtime rebuilds")
            << abc << abc << QStringList{} << QStringList{} << QStringList{"b"} << false << false << QStringList{}
            << QStringList{} << QStringList{};
        // Same input as the split row except for tracks_changed, which overrides an otherwise
        // valid patch.
        QTest::newRow("a track changed rebuilds")
            << abc << QStringList{"a", "b", "c", "b2"} << QStringList{"b2"} << QStringList{} << QStringList{"b2"}
            << true << false << QStringList{} << QStringList{} << QStringList{};
    }
    void patch_or_rebuild() {
        QFETCH(QStringList, runtimes);
        QFETCH(QStringList, state);
        QFETCH(QStringList, added);
        QFETCH(QStringList, removed);
        QFETCH(QStringList, made);
        QFETCH(bool, tracks_changed);
        QFETCH(bool, patched);
        QFETCH(QStringList, patch_removed);
        QFETCH(QStringList, patch_added);
        QFETCH(QStringList, patch_held);
        const std::optional<RuntimeMembershipPatch> patch = runtime_membership_patch(
            runtimes_of(runtimes), state_of(state), set_of(added), set_of(removed), set_of(made), tracks_changed);
        // An empty optional means rebuild. A mismatch leaves the function here, so the lists below
        // are never read from a missing patch.
        QCOMPARE(patch.has_value(), patched);
        if (!patch) return;
        // List comparison is order-sensitive, which is what checks the map order of the removals.
        QCOMPARE(patch->removed, patch_removed);
        QCOMPARE(patch->added, patch_added);
        QCOMPARE(patch->held, patch_held);
    }
};

QTEST_GUILESS_MAIN(TestRuntimeMembership)
#include "tst_runtime_membership.moc"
