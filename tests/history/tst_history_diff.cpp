// Undo steps from snapshot pairs: mode choice, limits, patch application and
// its refusals, targeted builders.
#include "core/errors.h"
#include "history/history_diff.h"

#include <QTest>

using namespace velmora;

namespace {

Json track(const std::string &id, int order) {
    return Json{{"track_id", id}, {"name", id}, {"kind", "layer"}, {"order", order},
                {"video_enabled", true}, {"audio_enabled", true}, {"locked", false}, {"persistent", false}};
}

Json clip(const std::string &id, const std::string &track_id, int z, int start, const std::string &path = "") {
    return Json{{"layer_id", id}, {"name", id}, {"kind", path.empty() ? "text" : "video"}, {"path", path},
                {"x", 0.0}, {"y", 0.0}, {"width", 100.0}, {"height", 50.0}, {"track_id", track_id},
                {"z_index", z}, {"start_ms", start}, {"end_ms", start + 1000}};
}

// A consistent snapshot: tracks top first, clips sorted, z_index matching tracks.
Json snapshot(std::vector<Json> layers, std::vector<Json> tracks = {track("t1", 1), track("t0", 0)}) {
    Json s = Json::object();
    s["sequence"] = Json{{"fps_num", 30000}, {"fps_den", 1001}, {"timecode_mode", "NDF"}, {"audio_sync_accuracy", "auto"}};
    s["canvas"] = Json{{"width", 1920}, {"height", 1080}, {"color", "#000000"}};
    s["keep_ranges"] = Json::array();
    s["markers"] = Json::array();
    s["export_queue"] = Json::array();
    s["sequence_duration_ms"] = 5000;
    s["tracks"] = Json::array();
    for (auto &t : tracks) s["tracks"].push_back(t);
    s["layers"] = Json::array();
    for (auto &l : layers) s["layers"].push_back(l);
    s["selected_layer_id"] = nullptr;
    s["selected_layer_ids"] = Json::array();
    return s;
}

Json base_snapshot() { return snapshot({clip("a", "t0", 0, 0), clip("b", "t0", 0, 2000), clip("c", "t1", 1, 0)}); }

void verify_round_trip(const HistoryCommand &command, const EditableSnapshot &before, const EditableSnapshot &after) {
    QVERIFY2(json_equal(apply_history_patch_to_snapshot(before, command.redo_payload()), after), "redo");
    QVERIFY2(json_equal(apply_history_patch_to_snapshot(after, command.undo_payload()), before), "undo");
}

QString value_error_of(const std::function<void()> &fn) {
    try {
        fn();
    } catch (const ValueError &e) {
        return e.message();
    }
    return QString();
}

}  // namespace

class TestHistoryDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void one_field_gives_diff_step() {
        const Json before = base_snapshot();
        Json after = before;
        after["layers"][0]["x"] = 42.0;
        const HistoryCommand c = build_history_command(QStringLiteral("移動"), before, after);
        QCOMPARE(c.mode, QStringLiteral("diff"));
        QVERIFY(c.is_differential() && !c.is_structural());
        QCOMPARE(c.changed_layer_count, 1);
        QCOMPARE(c.changed_track_count, 0);
        const Json undo_x = c.undo_payload()["layers"]["a"]["fields"]["x"];
        QCOMPARE(undo_x["expected"].get<double>(), 42.0);
        QCOMPARE(undo_x["target"].get<double>(), 0.0);
        verify_round_trip(c, before, after);
    }

    void mode_choice_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("max_structural_layers");
        QTest::addColumn<QString>("mode");
        QTest::newRow("canvas colour too") << "x+canvas" << 0 << "snapshot";
        QTest::newRow("deleted clip, defaults") << "delete" << 0 << "snapshot";
        QTest::newRow("deleted clip, structural allowed") << "delete" << 64 << "structural";
        QTest::newRow("path changed") << "path" << 64 << "snapshot";
        QTest::newRow("selection only") << "selection" << 64 << "snapshot";
        QTest::newRow("nothing changed") << "none" << 64 << "snapshot";
        QTest::newRow("sequence settings") << "sequence" << 0 << "diff";
        QTest::newRow("track renamed") << "track" << 0 << "diff";
        QTest::newRow("markers changed") << "markers" << 0 << "snapshot";
    }
    void mode_choice() {
        QFETCH(QString, edit);
        QFETCH(int, max_structural_layers);
        QFETCH(QString, mode);
        const Json before = base_snapshot();
        Json after = before;
        if (edit == "x+canvas") {
            after["layers"][0]["x"] = 5.0;
            after["canvas"]["color"] = "#ffffff";
        } else if (edit == "delete") {
            after["layers"].erase(1);
        } else if (edit == "path") {
            after["layers"][0]["path"] = "/other.mp4";
        } else if (edit == "selection") {
            after["selected_layer_id"] = "a";
            after["selected_layer_ids"] = Json::array({"a"});
        } else if (edit == "sequence") {
            after["sequence"]["timecode_mode"] = "DF";
        } else if (edit == "track") {
            after["tracks"][0]["name"] = "renamed";
        } else if (edit == "markers") {
            after["markers"] = Json::array({Json{{"marker_id", "0123456789"}, {"time_ms", 10}, {"name", "m"}, {"color", "#ffca28"}}});
        }
        HistoryBuildOptions options;
        options.max_structural_layers = max_structural_layers;
        const HistoryCommand c = build_history_command(QStringLiteral("edit"), before, after, options);
        QCOMPARE(c.mode, mode);
        if (c.is_differential()) verify_round_trip(c, before, after);
        else {
            QVERIFY(json_equal(c.undo_payload(), before));
            QVERIFY(json_equal(c.redo_payload(), after));
            QCOMPARE(c.changed_layer_count, 0);
        }
    }

    void deleted_clip_comes_back_from_added_layers() {
        const Json before = base_snapshot();
        Json after = before;
        after["layers"].erase(1);
        HistoryBuildOptions options;
        options.max_structural_layers = 64;
        const HistoryCommand c = build_history_command(QStringLiteral("削除"), before, after, options);
        QCOMPARE(c.mode, QStringLiteral("structural"));
        QVERIFY(c.undo_payload()["added_layers"].contains("b"));
        QVERIFY(c.redo_payload()["removed_layers"].contains("b"));
        verify_round_trip(c, before, after);
    }

    void patchable_markers_become_project_fields() {
        const Json before = base_snapshot();
        Json after = before;
        after["markers"] = Json::array({Json{{"marker_id", "0123456789"}, {"time_ms", 10}, {"name", "m"}, {"color", "#ffca28"}}});
        HistoryBuildOptions options;
        options.patchable_project_fields = {"markers"};
        const HistoryCommand c = build_history_command(QStringLiteral("マーカー"), before, after, options);
        QCOMPARE(c.mode, QStringLiteral("diff"));
        QVERIFY(c.redo_payload()["project_fields"].contains("markers"));
        verify_round_trip(c, before, after);
    }

    void diff_layer_limit_edges_data() {
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("mode");
        QTest::newRow("512") << 512 << "diff";
        QTest::newRow("513") << 513 << "snapshot";
    }
    void diff_layer_limit_edges() {
        QFETCH(int, changed);
        QFETCH(QString, mode);
        std::vector<Json> clips;
        for (int i = 0; i < 600; ++i) clips.push_back(clip("c" + std::to_string(1000 + i), "t0", 0, i * 10));
        const Json before = snapshot(clips);
        Json after = before;
        for (int i = 0; i < changed; ++i) after["layers"][i]["name"] = "renamed";
        const HistoryCommand c = build_history_command(QStringLiteral("一括"), before, after);
        QCOMPARE(c.mode, mode);
        if (c.is_differential()) {
            QCOMPARE(c.changed_layer_count, changed);
            verify_round_trip(c, before, after);
        }
    }

    void ignored_fields_stay_out_of_patches() {
        const Json before = base_snapshot();
        Json after = before;
        after["layers"][0]["z_index"] = 7;
        after["layers"][0]["x"] = 3.0;
        HistoryBuildOptions options;
        options.ignored_layer_fields = {"z_index"};
        const HistoryCommand c = build_history_command(QStringLiteral("移動"), before, after, options);
        QCOMPARE(c.mode, QStringLiteral("diff"));
        QVERIFY(!c.redo_payload()["layers"]["a"]["fields"].contains("z_index"));
        // Only z_index changed: nothing patchable, so a whole-snapshot step.
        Json only_z = before;
        only_z["layers"][0]["z_index"] = 7;
        QCOMPARE(build_history_command(QStringLiteral("x"), before, only_z, options).mode, QStringLiteral("snapshot"));
    }

    void field_on_one_side_changes_from_null() {
        const Json before = base_snapshot();
        Json after = before;
        after["layers"][0]["extra"] = 5;
        const HistoryCommand c = build_history_command(QStringLiteral("x"), before, after);
        const Json change = c.redo_payload()["layers"]["a"]["fields"]["extra"];
        QVERIFY(change["expected"].is_null());
        QCOMPARE(change["target"].get<int>(), 5);
    }

    void stale_patch_is_refused_before_changing_anything() {
        const Json before = base_snapshot();
        Json after = before;
        after["layers"][0]["x"] = 42.0;
        const HistoryCommand c = build_history_command(QStringLiteral("移動"), before, after);
        Json moved_elsewhere = before;
        moved_elsewhere["layers"][0]["x"] = 7.0;
        const Json untouched = moved_elsewhere;
        QCOMPARE(value_error_of([&] { apply_history_patch_to_snapshot(moved_elsewhere, c.redo_payload()); }),
                 QStringLiteral("history snapshot field mismatch: a/x"));
        QVERIFY(json_equal(moved_elsewhere, untouched));
    }

    void apply_refusals_data() {
        QTest::addColumn<QString>("patch_text");
        QTest::addColumn<QString>("message");
        QTest::newRow("not an object") << "[]" << "history snapshot/patch must be dictionaries";
        QTest::newRow("layer topology") << R"({"expected_layer_ids": ["a"]})" << "history snapshot layer topology mismatch";
        QTest::newRow("track topology") << R"({"expected_track_ids": []})" << "history snapshot track topology mismatch";
        QTest::newRow("changes not object") << R"({"layers": []})" << "history object changes must be a dictionary";
        QTest::newRow("missing object") << R"({"layers": {"zz": {"fields": {}}}})" << "history object is missing: zz";
        QTest::newRow("field without target") << R"({"layers": {"a": {"fields": {"x": {"expected": 0.0}}}}})" << "invalid history field: a/x";
        QTest::newRow("whole form mismatch") << R"({"layers": {"a": {"expected": {}, "target": {}}}})" << "invalid history object target: a";
        QTest::newRow("structural not object") << R"({"added_layers": []})" << "history structural payload must be a dictionary";
        QTest::newRow("removed mismatch") << R"({"removed_layers": {"a": {"layer_id": "a"}}})" << "history removed layer mismatch: a";
        QTest::newRow("added exists") << R"({"added_layers": {"a": {"layer_id": "a"}}})" << "invalid added layer: a";
        QTest::newRow("added not object") << R"({"added_layers": {"n": 5}})" << "invalid added layer: n";
        QTest::newRow("removed track mismatch") << R"({"removed_tracks": {"t0": {}}})" << "history removed track mismatch: t0";
        QTest::newRow("target topology") << R"({"target_layer_ids": ["a"]})" << "history target layer topology mismatch";
        QTest::newRow("target track topology") << R"({"target_track_ids": ["t9"]})" << "history target track topology mismatch";
        QTest::newRow("project fields not object") << R"({"project_fields": 3})" << "history project fields must be a dictionary";
        QTest::newRow("project field invalid") << R"({"project_fields": {"sequence": {}}})" << "invalid history project field: sequence";
        QTest::newRow("project field mismatch") << R"({"project_fields": {"sequence_duration_ms": {"expected": 1, "target": 2}}})" << "history project field mismatch: sequence_duration_ms";
    }
    void apply_refusals() {
        QFETCH(QString, patch_text);
        QFETCH(QString, message);
        const Json patch = json_parse(patch_text);
        QCOMPARE(value_error_of([&] { apply_history_patch_to_snapshot(base_snapshot(), patch); }), message);
    }

    void moved_track_restacks_its_clips() {
        const Json before = base_snapshot();
        Json patch = Json::object();
        // Swap the two tracks' order: t1 goes to the bottom.
        patch["tracks"] = Json{{"t1", Json{{"fields", Json{{"order", Json{{"expected", 1}, {"target", -1}}}}}}}};
        const Json result = apply_history_patch_to_snapshot(before, patch).to_json();
        QCOMPARE(result["tracks"][0]["track_id"].get<std::string>(), std::string("t0"));
        for (const Json &l : result["layers"]) {
            const int expected_z = l["track_id"] == "t1" ? 0 : 1;
            QCOMPARE(l["z_index"].get<int>(), expected_z);
        }
        QCOMPARE(result["layers"][0]["layer_id"].get<std::string>(), std::string("c"));
        QVERIFY(json_equal(before, base_snapshot()));  // the base is never changed
    }

    void patch_duration_and_selection_defaults() {
        Json base = base_snapshot();
        base["selected_layer_id"] = "a";
        base["selected_layer_ids"] = Json::array({"a"});
        const Json result = apply_history_patch_to_snapshot(base, json_parse(std::string_view(R"({"sequence_duration_ms": null})"))).to_json();
        QCOMPARE(result["sequence_duration_ms"].get<int>(), 0);
        QVERIFY(result["selected_layer_id"].is_null());
        QVERIFY(result["selected_layer_ids"].empty());
        const Json negative = apply_history_patch_to_snapshot(base, json_parse(std::string_view(R"({"sequence_duration_ms": -5})"))).to_json();
        QCOMPARE(negative["sequence_duration_ms"].get<int>(), 0);
    }

    void targeted_field_step() {
        const Json base = base_snapshot();
        Json moved = base["layers"][1];
        moved["x"] = 99.0;
        HistorySelection selection;
        selection.selected_layer_id = Json("b");
        selection.selected_layer_ids = Json::array({"b"});
        auto [command, after] = build_targeted_layer_history_command(QStringLiteral("移動"), base, {{"b", moved}, {"missing", moved}}, selection);
        QVERIFY(command.has_value());
        QCOMPARE(command->mode, QStringLiteral("diff"));
        QCOMPARE(command->changed_layer_count, 1);
        QCOMPARE(after.to_json()["layers"][1]["x"].get<double>(), 99.0);
        QCOMPARE(after.to_json()["selected_layer_id"].get<std::string>(), std::string("b"));
        verify_round_trip(*command, base, after);
        // A changed source cannot be a targeted step.
        Json other_source = base["layers"][1];
        other_source["kind"] = "image";
        QVERIFY(!value_error_of([&] { build_targeted_layer_history_command(QStringLiteral("x"), base, {{"b", other_source}}); }).isEmpty());
    }

    void unchanged_clips_are_shared_not_copied() {
        const EditableSnapshot base(base_snapshot());
        Json moved = *(*base.layers())[1];
        moved["x"] = 99.0;
        auto [command, after] = build_targeted_layer_history_command(QStringLiteral("移動"), base, {{"b", moved}});
        QVERIFY(command.has_value());
        // The after snapshot holds one new clip object and the base's own others.
        QVERIFY((*after.layers())[0] == (*base.layers())[0]);
        QVERIFY((*after.layers())[1] != (*base.layers())[1]);
        QVERIFY((*after.layers())[2] == (*base.layers())[2]);
        QVERIFY(after.tracks() == base.tracks());
        // The step keeps its changed fields; its id lists are the base's.
        for (const HistoryPatch *patch : {&command->undo_patch, &command->redo_patch}) {
            QVERIFY(patch->expected_layer_ids == base.layer_id_list());
            QVERIFY(patch->target_layer_ids == base.layer_id_list());
            QVERIFY(patch->expected_track_ids == base.track_id_list());
        }
        // Undoing onto the after snapshot gives the base's clips back, sharing
        // the ones the patch leaves alone, and the written form is unchanged.
        const EditableSnapshot undone = apply_history_patch_to_snapshot(after, command->undo_patch);
        QVERIFY(json_equal(undone, base));
        QVERIFY((*undone.layers())[0] == (*after.layers())[0]);
        QVERIFY((*undone.layers())[2] == (*after.layers())[2]);
        QVERIFY(undone.layer_id_list() == base.layer_id_list());
        const Json written = command->redo_payload();
        std::vector<std::string> keys;
        for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
        QCOMPARE(keys, (std::vector<std::string>{"expected_layer_ids", "target_layer_ids", "expected_track_ids",
                                                 "target_track_ids", "project_fields", "sequence_duration_ms",
                                                 "selected_layer_id", "selected_layer_ids", "layers", "added_layers",
                                                 "removed_layers", "tracks", "added_tracks", "removed_tracks"}));
        QVERIFY(written["expected_layer_ids"] == Json::array({"a", "b", "c"}));
        QVERIFY(json_equal(HistoryPatch::from_json(written).to_json(), written));
    }

    // Patches that change fields of a few clips of a canonical snapshot are
    // applied in place; the result is exactly the full application's, and
    // an edit that moves a clip out of its place takes the full road.
    void in_place_application_matches_the_full_one_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("in_place");
        QTest::newRow("x") << "x" << "42.5" << true;
        QTest::newRow("start within its place") << "start_ms" << "1500" << true;
        QTest::newRow("start past its neighbour") << "start_ms" << "2500" << false;
        QTest::newRow("other track") << "track_id" << "\"t1\"" << false;
        QTest::newRow("z out of step, put back") << "z_index" << "5" << true;
        QTest::newRow("new field") << "extra" << "[1, 2]" << true;
    }
    void in_place_application_matches_the_full_one() {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, in_place);
        EditableSnapshot base(base_snapshot());
        mark_if_canonical(base);
        QVERIFY(base.canonical());
        const EditableSnapshot plain(base.to_json());  // the same value, not vouched for
        QVERIFY(!plain.canonical());
        Json changed = *(*base.layers())[0];
        changed[field.toStdString()] = json_parse(value);
        HistorySelection selection;
        selection.selected_layer_id = Json("a");
        auto [command, after] =
            build_targeted_layer_history_command(QStringLiteral("edit"), base, {{"a", changed}}, selection);
        QVERIFY(command.has_value());
        for (const HistoryPatch *patch : {&command->redo_patch}) {
            const EditableSnapshot quick = apply_history_patch_to_snapshot(base, *patch);
            const EditableSnapshot full = apply_history_patch_to_snapshot(plain, HistoryPatch::from_json(patch->to_json()));
            QCOMPARE(QString::fromStdString(json_dump(quick.to_json(), -1)), QString::fromStdString(json_dump(full.to_json(), -1)));
            QCOMPARE(quick.tracks() == base.tracks(), in_place);
            QVERIFY(quick.canonical() && full.canonical());
        }
        // And back.
        const EditableSnapshot undone = apply_history_patch_to_snapshot(after, command->undo_patch);
        QCOMPARE(QString::fromStdString(json_dump(undone.to_json(), -1)),
                 QString::fromStdString(json_dump(apply_history_patch_to_snapshot(EditableSnapshot(after.to_json()),
                                                                                  command->undo_payload()).to_json(), -1)));
    }

    void snapshot_steps_share_their_snapshots() {
        const EditableSnapshot before(base_snapshot());
        EditableSnapshot after = before;
        after.set("canvas", Json{{"width", 640}, {"height", 360}, {"color", "#000000"}});
        const HistoryCommand c = build_history_command(QStringLiteral("背景"), before, after);
        QCOMPARE(c.mode, QStringLiteral("snapshot"));
        QVERIFY(c.undo_snapshot->layers() == before.layers());
        QVERIFY(c.redo_snapshot->layers() == before.layers());
        QVERIFY(json_equal(c.undo_payload(), before.to_json()));
    }

    void targeted_field_step_without_change() {
        const Json base = base_snapshot();
        HistorySelection given_null;
        given_null.selected_layer_id = Json(nullptr);
        Json with_selection = base;
        with_selection["selected_layer_id"] = "a";
        auto [none, after] = build_targeted_layer_history_command(QStringLiteral("x"), with_selection, {{"a", with_selection["layers"][0]}}, given_null);
        QVERIFY(!none.has_value());
        QVERIFY(after.to_json()["selected_layer_id"].is_null());
        auto [none2, kept] = build_targeted_layer_history_command(QStringLiteral("x"), with_selection, {});
        QVERIFY(!none2.has_value());
        QCOMPARE(kept.to_json()["selected_layer_id"].get<std::string>(), std::string("a"));
    }

    void targeted_structural_split() {
        const Json base = base_snapshot();
        Json left = base["layers"][0];
        left["end_ms"] = 500;
        Json right = left;
        right["layer_id"] = "a2";
        right["start_ms"] = 500;
        right["end_ms"] = 1000;
        auto [command, after] = build_targeted_structural_layer_history_command(
            QStringLiteral("分割"), base, {{"a", left}}, {{"a2", right}}, {}, HistorySelection{});
        QVERIFY(command.has_value());
        QCOMPARE(command->mode, QStringLiteral("structural"));
        QCOMPARE(command->changed_layer_count, 2);
        QCOMPARE(after.to_json()["layers"].size(), std::size_t(4));
        QCOMPARE(after.to_json()["layers"][1]["layer_id"].get<std::string>(), std::string("a2"));
        verify_round_trip(*command, base, after);
    }

    void targeted_structural_refusals_data() {
        QTest::addColumn<QString>("what");
        QTest::newRow("changed missing") << "changed_missing";
        QTest::newRow("changed carries other id") << "changed_other_id";
        QTest::newRow("added exists") << "added_exists";
        QTest::newRow("removed missing") << "removed_missing";
        QTest::newRow("changed and removed") << "changed_removed";
    }
    void targeted_structural_refusals() {
        QFETCH(QString, what);
        const Json base = base_snapshot();
        const Json a = base["layers"][0];
        Json other_id = a;
        other_id["layer_id"] = "zz";
        std::vector<std::pair<std::string, Json>> changed, added;
        std::vector<std::string> removed;
        if (what == "changed_missing") changed = {{"zz", other_id}};
        if (what == "changed_other_id") changed = {{"a", other_id}};
        if (what == "added_exists") added = {{"a", a}};
        if (what == "removed_missing") removed = {"zz"};
        if (what == "changed_removed") { changed = {{"a", a}}; removed = {"a"}; }
        QVERIFY(!value_error_of([&] { build_targeted_structural_layer_history_command(QStringLiteral("x"), base, changed, added, removed); }).isEmpty());
        // A base vouched for as canonical is refused alike.
        EditableSnapshot canonical(base);
        mark_if_canonical(canonical);
        QVERIFY(canonical.canonical());
        QVERIFY(!value_error_of([&] { build_targeted_structural_layer_history_command(QStringLiteral("x"), canonical, changed, added, removed); }).isEmpty());
    }

    // On a canonical base, removals and changes that keep each clip's place
    // are built from the base list itself; the step and the after snapshot
    // are exactly the general road's, and the after snapshot stays canonical
    // (a split's too), so the next such step is cheap as well.
    void targeted_structural_canonical_matches_the_general_road_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("remove one") << "remove";
        QTest::newRow("remove two") << "remove_two";
        QTest::newRow("change in place") << "change";
        QTest::newRow("change and remove") << "change_remove";
        QTest::newRow("split") << "split";
        QTest::newRow("split, the new id sorts first") << "split_first_id";
        QTest::newRow("split and remove") << "split_remove";
        QTest::newRow("two splits on two tracks") << "split_two";
        QTest::newRow("nothing changes") << "none";
    }
    void targeted_structural_canonical_matches_the_general_road() {
        QFETCH(QString, edit);
        EditableSnapshot canonical(base_snapshot());
        mark_if_canonical(canonical);
        QVERIFY(canonical.canonical());
        const EditableSnapshot plain(canonical.to_json());
        QVERIFY(!plain.canonical());
        const Json a = (*canonical.layers())[0]->is_object() ? *(*canonical.layers())[0] : Json();
        std::vector<std::pair<std::string, Json>> changed, added;
        std::vector<std::string> removed;
        Json a_changed = a;
        a_changed["x"] = 42.5;
        if (edit == "remove") removed = {"b"};
        if (edit == "remove_two") removed = {"c", "b"};
        if (edit == "change") changed = {{"a", a_changed}};
        if (edit == "change_remove") { changed = {{"a", a_changed}}; removed = {"c"}; }
        if (edit == "none") changed = {{"a", a}};
        const auto split_of = [](const Json &clip, const std::string &right_id, std::int64_t at) {
            Json left = clip;
            Json right = clip;
            right["layer_id"] = right_id;
            right["start_ms"] = at;
            left["end_ms"] = at;
            return std::pair{left, right};
        };
        if (edit.startsWith("split")) {
            const auto [left, right] = split_of(a, edit == "split_first_id" ? "0" : "a2", 500);
            changed = {{"a", left}};
            added = {{right["layer_id"].get<std::string>(), right}};
        }
        if (edit == "split_remove") removed = {"b"};
        if (edit == "split_two") {
            const Json c = *(*canonical.layers())[2];
            QCOMPARE(c["layer_id"].get<std::string>(), std::string("c"));
            const auto [left, right] = split_of(c, "c9", 300);
            changed.emplace_back("c", left);
            added.emplace_back("c9", right);
        }
        HistorySelection selection;
        selection.selected_layer_id = Json(nullptr);
        selection.selected_layer_ids = Json::array();
        auto [quick, quick_after] = build_targeted_structural_layer_history_command(QStringLiteral("x"), canonical, changed,
                                                                                    added, removed, selection);
        auto [general, general_after] = build_targeted_structural_layer_history_command(QStringLiteral("x"), plain, changed,
                                                                                        added, removed, selection);
        QCOMPARE(quick.has_value(), edit != "none");
        QCOMPARE(general.has_value(), quick.has_value());
        QCOMPARE(QString::fromStdString(json_dump(quick_after.to_json(), -1)),
                 QString::fromStdString(json_dump(general_after.to_json(), -1)));
        if (!quick) return;
        QCOMPARE(QString::fromStdString(json_dump(quick->redo_payload(), -1)),
                 QString::fromStdString(json_dump(general->redo_payload(), -1)));
        QCOMPARE(QString::fromStdString(json_dump(quick->undo_payload(), -1)),
                 QString::fromStdString(json_dump(general->undo_payload(), -1)));
        QCOMPARE(quick->changed_layer_count, general->changed_layer_count);
        QVERIFY(quick_after.canonical());
        EditableSnapshot checked(quick_after.to_json());
        mark_if_canonical(checked);
        QVERIFY2(checked.canonical(), "the after snapshot is not in canonical order");
        verify_round_trip(*quick, canonical, quick_after);
    }
};

QTEST_GUILESS_MAIN(TestHistoryDiff)
#include "tst_history_diff.moc"
