// Building the editable snapshot from the live state.
#include "history/editable_snapshot.h"

#include <QTest>

using namespace velmora;

// Feeds hand-made sources to build_editable_snapshot and checks the JSON that comes out: its key
// order, the order of tracks and clips, and that later changes to the source do not reach it. Each
// test fills a source of its own, so the tests share no state.
class TestEditableSnapshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void empty_project() {
        const Json s = build_editable_snapshot({}).to_json();
        // Compared as a sequence, so the right keys in another order fail as well.
        std::vector<std::string> keys;
        for (auto it = s.begin(); it != s.end(); ++it) keys.push_back(it.key());
        QCOMPARE(keys, (std::vector<std::string>{"sequence", "canvas", "keep_ranges", "markers", "export_queue",
                                                 "sequence_duration_ms", "tracks", "layers", "selected_layer_id",
                                                 "selected_layer_ids"}));
        QVERIFY(s["tracks"].empty() && s["layers"].empty());
        // With nothing selected the key is still present and holds null.
        QVERIFY(s["selected_layer_id"].is_null());
    }

    void orders_tracks_and_clips() {
        EditableSnapshotSource src;
        src.tracks = {Json{{"track_id", "low"}, {"order", 0}}, Json{{"track_id", "first_top"}, {"order", 2}},
                      Json{{"track_id", "second_top"}, {"order", 2}}};
        // Expected by z_index, then start_ms, then id: y (100) goes before z (500) on z_index 0;
        // a1 and b0 tie on both numbers, and a1 comes first although it was given second.
        src.layers = {Json{{"layer_id", "b0"}, {"z_index", 1}, {"start_ms", 0}},
                      Json{{"layer_id", "a1"}, {"z_index", 1}, {"start_ms", 0}},
                      Json{{"layer_id", "z"}, {"z_index", 0}, {"start_ms", 500}},
                      Json{{"layer_id", "y"}, {"z_index", 0}, {"start_ms", 100}}};
        const Json s = build_editable_snapshot(src).to_json();
        // The higher order comes first; the two tracks of order 2 stay as they were given.
        QCOMPARE(s["tracks"][0]["track_id"].get<std::string>(), std::string("first_top"));
        QCOMPARE(s["tracks"][1]["track_id"].get<std::string>(), std::string("second_top"));
        QCOMPARE(s["tracks"][2]["track_id"].get<std::string>(), std::string("low"));
        std::vector<std::string> ids;
        for (const Json &l : s["layers"]) ids.push_back(l["layer_id"].get<std::string>());
        QCOMPARE(ids, (std::vector<std::string>{"y", "z", "a1", "b0"}));
    }

    void holds_copies_and_lower_case_colour() {
        EditableSnapshotSource src;
        src.canvas_color = QStringLiteral("#AABBCC");
        src.markers = Json::array({Json{{"marker_id", "0123456789"}, {"time_ms", 5}, {"name", "A"}, {"color", "#ffca28"}}});
        const Json s = build_editable_snapshot(src).to_json();
        src.markers[0]["name"] = "renamed";  // a later rename of the live marker
        QCOMPARE(s["markers"][0]["name"].get<std::string>(), std::string("A"));
        QCOMPARE(s["canvas"]["color"].get<std::string>(), std::string("#aabbcc"));
        QVERIFY(json_equal(build_editable_snapshot(src), build_editable_snapshot(src)));
    }
};

QTEST_GUILESS_MAIN(TestEditableSnapshot)
#include "tst_editable_snapshot.moc"
