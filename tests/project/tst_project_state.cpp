// The plain project state: insertion order of clips and tracks, marker
// normalisation and the duration recalculation applied to the state.
#include "project/project_state.h"

#include "support/history_fixtures.h"

#include <QRegularExpression>
#include <QTest>

using namespace velmora;
using namespace velmora::testing;

// Feeds hand-built maps, marker lists and states to the project code and compares what comes back
// with fixed numbers. Qt Test calls the private slots by name; one ending in _data fills a table,
// and its namesake then runs once per row, reading the row through QFETCH. The class has no fields
// and each slot builds its own input, so no test depends on another having run. Values are often
// put out of range on purpose, so that a clamp, a drop or a default shows up in the result.
class TestProjectState : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_map_keeps_insertion_order() {
        InsertionOrderedMap<int> map;
        map.insert_or_assign("c", 1);
        map.insert_or_assign("a", 2);
        map.insert_or_assign("b", 3);
        map.insert_or_assign("c", 4);  // replacing keeps the place
        // "c" was written twice yet comes first and once: the second write changed its value to 4
        // but did not move it behind "b".
        QCOMPARE(map.keys(), (QStringList{"c", "a", "b"}));
        QCOMPARE(map.at("c"), 4);
        QVERIFY(map.erase("a"));
        // The return value tells whether something was removed, so erasing an absent key gives
        // false and leaves the map as it was.
        QVERIFY(!map.erase("a"));
        QCOMPARE(map.keys(), (QStringList{"c", "b"}));
        // Erasing "a" moves "b" from position 2 to position 1, so a lookup still using the old
        // position would miss it.
        QCOMPARE(*map.find("b"), 3);  // the index follows the erase
        QVERIFY(!map.find("a"));
        // An erased key has lost its place: added again, "a" goes to the end, not back between "c"
        // and "b".
        map.insert_or_assign("a", 5);
        QCOMPARE(map.keys(), (QStringList{"c", "b", "a"}));
        QCOMPARE(map.key_set(), (std::set<std::string>{"a", "b", "c"}));
    }

    // Room made for a known count: filling the map up to it moves no entry
    // (a value's address holds), and making room keeps what is there.
    void the_map_reserves_room_for_a_known_count() {
        InsertionOrderedMap<int> map;
        map.insert_or_assign("z", 26);
        map.reserve(1000);
        QVERIFY(map.capacity() >= 1000);
        // This address is compared after the fill; had the storage been reallocated on the way,
        // "z" would most likely sit elsewhere.
        const int *first = map.find("z");
        // 999 new keys plus "z" make exactly the 1000 entries reserved, the most the map may take
        // without moving any. The last key is therefore "998".
        for (int i = 0; i < 999; ++i) map.insert_or_assign(QString::number(i), i);
        QCOMPARE(map.find("z"), first);
        QCOMPARE(map.size(), 1000);
        QCOMPARE(map.keys().first(), QStringLiteral("z"));
        QCOMPARE(map.keys().last(), QStringLiteral("998"));
        QCOMPARE(map.at("500"), 500);

        // Less room than it holds, or none, changes nothing.
        const qsizetype capacity = map.capacity();
        map.reserve(10);
        map.reserve(0);
        map.reserve(-1);
        QCOMPARE(map.capacity(), capacity);
        QCOMPARE(map.size(), 1000);
        QCOMPARE(*map.find("z"), 26);
    }

    void markers_are_normalized() {
        // Given out of time order: 9000 lies past the 5000 ms duration, "100" is a number written
        // as text, an array cannot be read as a time, and -4 lies before the start.
        const Json markers = Json::array({
            Json{{"marker_id", "00000000aa"}, {"time_ms", 9000}, {"name", "late"}, {"color", "#ABCDEF"}},
            Json{{"marker_id", "00000000aa"}, {"time_ms", "100"}, {"name", ""}, {"color", "red"}},
            Json{{"marker_id", "bad"}, {"time_ms", Json::array()}, {"name", "gone"}},
            Json{{"time_ms", -4}, {"name", "first"}},
        });
        const Json out = markers_to_json(normalize_markers(markers, 5000));
        // Only the marker whose time is an array is dropped. The others come out by time: -4
        // raised to 0, then 100, then 9000 lowered to 5000.
        QCOMPARE(out.size(), std::size_t(3));
        QCOMPARE(out[0]["name"].get<std::string>(), std::string("first"));
        QCOMPARE(out[0]["time_ms"].get<int>(), 0);
        // An empty name is filled with a numbered default; this marker is second both in the input
        // and in the sorted output.
        QCOMPARE(out[1]["name"].get<std::string>(), std::string("マーカー 2"));
        QCOMPARE(out[1]["color"].get<std::string>(), std::string("#ff0000"));  // a colour name is read
        QVERIFY(out[1]["marker_id"] != Json("00000000aa"));  // the id was taken already
        QCOMPARE(out[2]["time_ms"].get<int>(), 5000);
        QCOMPARE(out[2]["color"].get<std::string>(), std::string("#abcdef"));
        // The repeated id stays with the marker that came first in the input, although sorting
        // puts it last. Ids are thus settled in input order, not in time order.
        QCOMPARE(out[2]["marker_id"].get<std::string>(), std::string("00000000aa"));
        const QRegularExpression id("^[0-9a-f]{10}$");
        for (const Json &m : out) QVERIFY(id.match(QString::fromStdString(m["marker_id"].get<std::string>())).hasMatch());
    }

    // Only a missing, empty or repeated id is replaced: any other id is
    // kept as written, whatever its form.
    void marker_ids_are_replaced_only_when_missing_empty_or_repeated_data() {
        QTest::addColumn<QString>("given");  // the second marker's id; "-" when it has none
        QTest::addColumn<bool>("kept");
        QTest::newRow("upper-case hex") << "00000000AB" << true;
        QTest::newRow("short") << "m1" << true;
        QTest::newRow("words") << "intro marker" << true;
        QTest::newRow("number") << "#42" << true;
        QTest::newRow("missing") << "-" << false;
        QTest::newRow("empty") << "" << false;
        // Repeats the id that the test function gives its first marker, so the two strings must
        // stay the same.
        QTest::newRow("repeated") << "first" << false;
    }
    void marker_ids_are_replaced_only_when_missing_empty_or_repeated() {
        QFETCH(QString, given);
        QFETCH(bool, kept);
        Json second{{"time_ms", 200}, {"name", "b"}};
        // The key is left out altogether for "-", while the empty row still writes an empty
        // string, so the two cases reach the code as different input.
        if (given != QLatin1String("-")) second["marker_id"] = given.toStdString();
        const Json markers = Json::array({Json{{"marker_id", "first"}, {"time_ms", 100}, {"name", "a"}}, second});
        const MarkerList out = normalize_markers(markers, 5000);
        QCOMPARE(out.size(), std::size_t(2));
        QCOMPARE(out[0].marker_id, QStringLiteral("first"));
        if (kept) {
            QCOMPARE(out[1].marker_id, given);
        } else {
            QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{10}$")).match(out[1].marker_id).hasMatch());
            QVERIFY(out[1].marker_id != out[0].marker_id);
        }
        // A second normalisation keeps what the first gave.
        QCOMPARE(normalize_markers(out, 5000)[1].marker_id, out[1].marker_id);
    }

    void recalculation_keeps_the_state_in_step() {
        ProjectState state = small_project();
        ExportQueueItem late;
        late.queue_id = "q2";
        late.start_ms = 5500;
        late.end_ms = 9000;
        late.filename = "late.mp4";
        // Copies the end of 9000 as well, so the two jobs differ in id and start: "q2" begins
        // before the 6000 ms end of the project, "q3" after it.
        ExportQueueItem beyond = late;
        beyond.queue_id = "q3";
        beyond.start_ms = 7000;
        state.export_queue.append(late);
        state.export_queue.append(beyond);
        state.project_position_ms = 99999;
        state.timeline_markers.push_back(Marker{QStringLiteral("00000000b1"), 8000, QStringLiteral("m")});
        const DurationRecalcPlan plan = recalculate_project_duration(state);
        QCOMPARE(state.project_duration_ms, 6000);
        QCOMPARE(state.project_position_ms, 6000);
        QVERIFY(plan.export_queue_changed);
        // "q3" starts at 7000, past the end, and is removed; "q2" overlaps the end and is cut from
        // 5500-9000 to 5500-6000. The fixture's own job stays at index 0.
        QCOMPARE(state.export_queue.size(), 2);
        QCOMPARE(state.export_queue[1].queue_id, QStringLiteral("q2"));
        QCOMPARE(state.export_queue[1].end_ms, 6000);
        QCOMPARE(state.keep_ranges.back(), (std::pair<std::int64_t, std::int64_t>(5500, 6000)));
        QCOMPARE(state.timeline_markers[1].time_ms, 6000);

        state.layers.erase("v2");  // the floor keeps the length
        recalculate_project_duration(state);
        QCOMPARE(state.project_duration_ms, 6000);
    }

    void sequence_section_rules() {
        ProjectState state;
        apply_sequence_section(state, Json{{"fps_num", -5}, {"fps_den", "2"}, {"timecode_mode", ""}, {"audio_sync_accuracy", "OFF"}});
        // A number out of range is brought to 1, whereas text that is no number, as in the last
        // check, is refused with an error.
        QCOMPARE(state.sequence_fps_num, 1);
        QCOMPARE(state.sequence_fps_den, 2);
        QCOMPARE(state.sequence_timecode_mode, QStringLiteral("NDF"));
        QCOMPARE(state.preview_audio_sync_accuracy, QStringLiteral("off"));
        QVERIFY(!error_of([&] { apply_sequence_section(state, Json{{"fps_num", "many"}}); }).isEmpty());
    }

    // Drop-frame is kept only where the rate has it: a document or history
    // step naming "DF" for another rate reads as "NDF".
    void drop_frame_only_on_its_rates_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("expected");
        // The casts matter: Qt Test checks the type of each value against its column, and a plain
        // int does not match qint64. The lower-case "df" also shows that the mode is read whatever
        // its case.
        QTest::newRow("29.97 df") << qint64(30000) << qint64(1001) << "df" << "DF";
        QTest::newRow("59.94 df") << qint64(60000) << qint64(1001) << "DF" << "DF";
        QTest::newRow("25 df") << qint64(25) << qint64(1) << "DF" << "NDF";
        // A denominator of 1001 is not enough to keep "DF"; the numerator counts too.
        QTest::newRow("23.976 df") << qint64(24000) << qint64(1001) << "DF" << "NDF";
        QTest::newRow("29.97 ndf") << qint64(30000) << qint64(1001) << "NDF" << "NDF";
    }
    void drop_frame_only_on_its_rates() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(QString, mode);
        QFETCH(QString, expected);
        ProjectState state;
        apply_sequence_section(state, Json{{"fps_num", num}, {"fps_den", den}, {"timecode_mode", mode.toStdString()}});
        QCOMPARE(state.sequence_timecode_mode, expected);
    }

    // The members are everything but the clips, and the duration derived
    // over end times alone is the one derived over the clips.
    void members_and_timing_without_the_clips() {
        ProjectState state;
        state.tracks.insert("t0", TrackState{});
        state.layers.insert("v1", LayerState{});
        state.layers.at("v1").layer_id = QStringLiteral("v1");
        state.layers.at("v1").end_ms = 4000;
        state.canvas_width = 1920;
        state.sequence_timecode_mode = QStringLiteral("DF");
        // The job's end, the marker at 7000 and the position at 8000 all lie beyond the only
        // clip's end at 4000, so the recalculation has something to change in each.
        state.export_queue.append(ExportQueueItem{QStringLiteral("q1"), 1000, 9000, QStringLiteral("a.mp4")});
        state.timeline_markers.push_back(Marker{QStringLiteral("00000000b1"), 7000, QStringLiteral("m")});
        state.project_position_ms = 8000;
        state.selected_layer_id = QStringLiteral("v1");
        state.selected_layer_ids = {QStringLiteral("v1")};

        // Taken before any recalculation, so that both later runs start from the same unclamped
        // values.
        ProjectState members = project_members(state);
        QVERIFY(members.layers.empty());
        ProjectState expected = state;
        expected.layers.clear();
        QCOMPARE(members.tracks.keys(), expected.tracks.keys());
        QVERIFY(sequence_section(members) == sequence_section(expected));
        QCOMPARE(members.canvas_width, 1920);
        QCOMPARE(members.export_queue, expected.export_queue);
        QVERIFY(members.timeline_markers == expected.timeline_markers);
        QCOMPARE(members.project_position_ms, 8000);
        QCOMPARE(members.selected_layer_id, expected.selected_layer_id);
        QCOMPARE(members.selected_layer_ids, expected.selected_layer_ids);

        ProjectState whole = state;
        const DurationRecalcPlan over_clips = recalculate_project_duration(whole);
        // With the clips gone, the end times have to be passed in; 4000 is the end_ms of "v1".
        const DurationRecalcPlan over_ends = recalculate_project_duration(members, {4000});
        QCOMPARE(over_ends.project_duration_ms, over_clips.project_duration_ms);
        QCOMPARE(members.project_duration_ms, whole.project_duration_ms);
        QCOMPARE(members.project_position_ms, whole.project_position_ms);
        QCOMPARE(members.export_queue, whole.export_queue);
        QVERIFY(members.keep_ranges == whole.keep_ranges);
        QVERIFY(members.timeline_markers == whole.timeline_markers);
        // The comparisons above would also hold if neither run had clamped anything; this rules
        // that out.
        QVERIFY(members.project_duration_ms < 7000);  // the marker and the job were clamped
    }
};

// Supplies a main with a QCoreApplication, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProjectState)
#include "tst_project_state.moc"
