// The shared form of a snapshot: the same JSON value as the plain object,
// shared clips, and equality that does not look at what both sides share.
#include "core/snapshot_value.h"

#include <QTest>

using namespace velmora;

namespace {

// Checks that a snapshot kept in shared form still reads, compares and writes like the plain JSON
// it was built from, and that changing a copy leaves its source alone. The Qt Test runner calls
// the private slots; a slot ending in _data fills the table that its partner reads through QFETCH,
// once per row. The helpers here supply a fixture snapshot and turn an id list into strings. Each
// test builds its own snapshots and lists, so none relies on another having run.
Json plain_snapshot() {
    // The layers are irregular on purpose: "b" occurs twice, one entry is a bare number and one
    // has an empty id. Changing them alters the counts, ids and positions expected below.
    return json_parse(std::string_view(R"({"sequence": {"fps_num": 30000}, "canvas": {"width": 1280},
        "tracks": [{"track_id": "t1", "order": 1}, {"track_id": "t0", "order": 0}],
        "layers": [{"layer_id": "b", "x": 1}, {"layer_id": "a", "x": 2}, {"layer_id": "b", "x": 3}, 7, {"layer_id": ""}],
        "selected_layer_id": null, "selected_layer_ids": ["a"]})"));
}

// The list must not be null, since it is dereferenced without a check.
std::vector<std::string> ids_of(const SharedJson &list) {
    std::vector<std::string> ids;
    for (const Json &id : *list) ids.push_back(id.get<std::string>());
    return ids;
}

}  // namespace

class TestSnapshotValue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holds_the_same_value_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("snapshot") << QString::fromStdString(json_dump(plain_snapshot(), -1));
        // Here "layers" and "tracks" hold values that are not lists; both must come back as they
        // were, not as empty lists.
        QTest::newRow("layers not a list") << QStringLiteral(R"({"layers": null, "tracks": {"t": 1}, "x": [1]})");
        QTest::newRow("lists first and last") << QStringLiteral(R"({"layers": [], "sequence": {}, "tracks": [1]})");
        QTest::newRow("not an object") << QStringLiteral(R"([{"layers": []}])");
        QTest::newRow("empty") << QStringLiteral("{}");
    }
    void holds_the_same_value() {
        QFETCH(QString, text);
        const Json plain = json_parse(text);
        const EditableSnapshot shared(plain);
        // Same keys in the same order, same values.
        QCOMPARE(QString::fromStdString(json_dump(shared.to_json(), -1)), QString::fromStdString(json_dump(plain, -1)));
        QVERIFY(json_equal(shared, plain));
    }

    void lists_and_ids() {
        const EditableSnapshot s(plain_snapshot());
        QVERIFY(s.layers() && s.tracks());
        // The count covers every stored entry, including the number 7 and the layer with an empty
        // id.
        QCOMPARE(s.layer_count(), std::size_t(5));
        QVERIFY(s.value("layers").is_null());  // the lists are read through layers() and tracks()
        // Stored as b, a, b, 7 and "", the ids come out sorted, once each, with the last two
        // entries skipped.
        QCOMPARE(ids_of(s.layer_id_list()), (std::vector<std::string>{"a", "b"}));
        QCOMPARE(ids_of(s.track_id_list()), (std::vector<std::string>{"t0", "t1"}));
        const EditableSnapshot none(Json{{"layers", nullptr}});
        QVERIFY(!none.layers());
        // Without a layer list the id list is still there and empty, so it can be dereferenced
        // even when layers() cannot.
        QVERIFY(none.layer_id_list()->empty());
    }

    void copies_share_clips_and_differ_in_what_is_set() {
        const EditableSnapshot base(plain_snapshot());
        EditableSnapshot copy = base;
        copy.set("selected_layer_id", "a");
        QVERIFY(copy.layers() == base.layers());
        QVERIFY(base.value("selected_layer_id").is_null());  // the original keeps its value
        // Only selected_layer_id differs, so the full comparison fails while the one that ignores
        // selection passes.
        QVERIFY(!snapshot_equal(copy, base));
        QVERIFY(snapshot_equal_apart_from_selection(copy, base));

        // This vector is the test's own copy, so replacing an element cannot reach base.
        std::vector<SharedJson> changed = base.layers()->items();
        changed[1] = share_json(Json{{"layer_id", "a"}, {"x", 99}});
        // The id list of base still fits because the new item 1 keeps the id "a".
        copy.set_layers(changed, base.layer_id_list());
        QCOMPARE((*copy.layers())[0], (*base.layers())[0]);
        QVERIFY(!snapshot_equal_apart_from_selection(copy, base));
        QCOMPARE(copy.to_json()["layers"][1]["x"].get<int>(), 99);
        QCOMPARE(base.to_json()["layers"][1]["x"].get<int>(), 2);

        // A key set for the first time goes last.
        copy.set("extra", 1);
        std::vector<std::string> keys;
        const Json plain = copy.to_json();
        for (auto it = plain.begin(); it != plain.end(); ++it) keys.push_back(it.key());
        QCOMPARE(keys.back(), std::string("extra"));
        // Setting existing keys must not move them: after sequence (0) and canvas (1), tracks
        // stays at 2.
        QCOMPARE(keys[2], std::string("tracks"));
    }

    // Lists longer than one chunk: items across chunk edges, replacement that
    // leaves the original alone, and lookup by id before and after an id
    // changes.
    void long_lists_replace_and_find() {
        std::vector<SharedJson> items;
        for (int i = 0; i < 300; ++i) items.push_back(share_json(Json{{"layer_id", "c" + std::to_string(i)}, {"n", i}}));
        items.push_back(share_json(Json{{"layer_id", "c5"}, {"n", -1}}));  // a later item of an id wins
        SharedJsonList list(items);
        list.index_by("layer_id");
        QCOMPARE(list.size(), std::size_t(301));
        QCOMPARE((*list[129])["n"].get<int>(), 129);
        QCOMPARE(list.position_of("c200", "layer_id"), std::ptrdiff_t(200));
        QCOMPARE(list.position_of("c5", "layer_id"), std::ptrdiff_t(300));
        QCOMPARE(list.position_of("missing", "layer_id"), std::ptrdiff_t(-1));

        // True accompanies a replacement that keeps its id, as here; the later call passes false
        // because "c7" becomes "new", and lookup must then forget the old id.
        const SharedJsonList same = list.with_replaced(200, share_json(Json{{"layer_id", "c200"}, {"n", 0}}), true);
        QCOMPARE((*list[200])["n"].get<int>(), 200);
        QCOMPARE((*same[200])["n"].get<int>(), 0);
        for (std::size_t i = 0; i < list.size(); ++i) QVERIFY(i == 200 || same[i] == list[i]);
        QCOMPARE(same.position_of("c200", "layer_id"), std::ptrdiff_t(200));

        const SharedJsonList renamed = list.with_replaced(7, share_json(Json{{"layer_id", "new"}}), false);
        QCOMPARE(renamed.position_of("new", "layer_id"), std::ptrdiff_t(7));
        QCOMPARE(renamed.position_of("c7", "layer_id"), std::ptrdiff_t(-1));
        // Walking by iterator must visit as many items as size() reports, none of them null.
        std::size_t walked = 0;
        for (const SharedJson &item : renamed) walked += item ? 1 : 0;
        QCOMPARE(walked, std::size_t(301));
        QCOMPARE(renamed.items().size(), std::size_t(301));
    }

    void equality_follows_json_values() {
        const EditableSnapshot a(Json{{"layers", Json::array({Json{{"layer_id", "a"}, {"x", 1}}})}});
        // Numbers compare by value, so the integer 1 equals 1.0.
        QVERIFY(snapshot_equal(a, EditableSnapshot(Json{{"layers", Json::array({Json{{"layer_id", "a"}, {"x", 1.0}}})}})));
        QVERIFY(!snapshot_equal(a, EditableSnapshot(Json{{"layers", nullptr}})));
        QVERIFY(!snapshot_equal(a, EditableSnapshot(Json{{"layers", Json::array()}})));
        // The same "x" sits in the layer on one side and at the top level on the other, which must
        // not count as equal.
        QVERIFY(!snapshot_equal(a, EditableSnapshot(Json{{"layers", Json::array({Json{{"layer_id", "a"}}})}, {"x", 1}})));
        // An empty array and an empty object have no keys to tell them apart, so the kind of the
        // root has to count.
        QVERIFY(!snapshot_equal(EditableSnapshot(Json::array()), EditableSnapshot(Json::object())));
    }
};

// The main made here starts a core application without a GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestSnapshotValue)
#include "tst_snapshot_value.moc"
