// Putting a history patch onto the live state: value matching, refusals
// before anything changes, factual fields, refresh marks and the apply
// phase's own failures.
#include "history/history_diff.h"
#include "history/patch_restore.h"

#include "support/history_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A patch changing fields of one clip, built like the targeted builder does.
Json clip_patch(const ProjectState &state, const QString &id, const Json &fields) {
    Json patch = Json::object();
    Json ids = Json::array();
    // The same ids serve as expected and target, so the patch describes no added or removed clip.
    // A test that needs a wrong topology overwrites one of these lists afterwards.
    for (const std::string &i : state.layers.key_set()) ids.push_back(i);
    Json track_ids = Json::array();
    for (const std::string &i : state.tracks.key_set()) track_ids.push_back(i);
    patch["expected_layer_ids"] = ids;
    patch["target_layer_ids"] = ids;
    patch["expected_track_ids"] = track_ids;
    patch["target_track_ids"] = track_ids;
    patch["project_fields"] = Json::object();
    patch["sequence_duration_ms"] = state.project_duration_ms;
    patch["selected_layer_id"] = nullptr;
    patch["selected_layer_ids"] = Json::array();
    // Just one clip gets an entry. The added_ and removed_ sections are left out altogether, which
    // validation accepts.
    patch["layers"] = Json{{id.toStdString(), Json{{"fields", fields}}}};
    return patch;
}

Json change(const Json &expected, const Json &target) { return Json{{"expected", expected}, {"target", target}}; }

// The redo patch of the step from `before` to `after`.
Json step_patch(const ProjectState &before, const ProjectState &after, HistoryBuildOptions options = {}) {
    // The options are taken by value, so raising the limits here does not touch the caller's copy.
    // 64 leaves room for the tests that add several clips or up to nine tracks in one step and
    // still need a patch from the builder.
    options.max_structural_layers = 64;
    options.max_structural_tracks = 64;
    const HistoryCommand command = build_history_command("edit", editable_snapshot(before), editable_snapshot(after), options);
    // A step that is not stored as a patch gives the callers nothing to validate, so the run
    // aborts here instead of failing later with a misleading message.
    if (!command.is_differential()) qFatal("expected a patch step");
    return command.redo_payload();
}

// Runs validation alone and returns the refusal's message, or an empty string when the patch is
// accepted. The snapshots before and after must be equal. If validation altered the project, the
// text "state changed" comes back and fails the caller's comparison, so each use also checks that
// validating leaves the editable state as it was.
QString refusal(ProjectState &state, const Json &patch, RestoreSourceServices &services = default_restore_source_services()) {
    const Json before = editable_snapshot(state).to_json();
    const QString message = error_of<HistoryPatchRefused>([&] { validate_history_patch(state, patch, services); });
    if (!json_equal(editable_snapshot(state), before)) return QStringLiteral("state changed");
    return message;
}

}  // namespace

// The cases enter at three points. validate_history_patch compares a patch with the live state and
// returns a plan, apply_history_patch_plan carries that plan out and returns the effects, and
// restore_history_patch goes from patch to effects in one call. Refusals are tested on the first,
// failures during the change on the other two.
class TestPatchRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expected_values_match_by_the_history_rules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("live");      // JSON
        QTest::addColumn<QString>("expected");  // JSON
        QTest::addColumn<bool>("accepted");
        // 0.5000004 is 4e-7 away from 0.5 and passes. The next row is 2e-6 away and is refused.
        QTest::newRow("opacity within 1e-6") << "opacity" << "0.5000004" << "0.5" << true;
        QTest::newRow("opacity beyond 1e-6") << "opacity" << "0.500002" << "0.5" << false;
        QTest::newRow("bool false vs true") << "visible" << "true" << "false" << false;
        QTest::newRow("bool vs 1") << "visible" << "true" << "1" << false;
        QTest::newRow("integer vs real") << "start_ms" << "0" << "0.0" << true;
        // The live list has two keyframes and the patch expects one. A matching first entry is not
        // enough, as the lengths must agree too.
        QTest::newRow("shorter list") << "keyframes" << "[{\"time_ms\":0},{\"time_ms\":5}]" << "[{\"time_ms\":0}]" << false;
    }

    void expected_values_match_by_the_history_rules() {
        QFETCH(QString, field);
        QFETCH(QString, live);
        QFETCH(QString, expected);
        QFETCH(bool, accepted);
        ProjectState state = small_project();
        LayerState &clip = state.layers.at("v1");
        Json object = clip.to_dict();
        // Going through the dictionary form lets one test body set a field of whatever type by its
        // JSON name.
        object[field.toStdString()] = json_parse(live.toStdString());
        clip = LayerState::from_dict(object);
        // Read back after from_dict, so the patch uses the value the clip really holds. The next
        // check confirms that it came through unchanged, except for keyframes, where a different
        // form is tolerated.
        const Json live_value = clip.to_dict()[field.toStdString()];
        QVERIFY(json_equal(live_value, json_parse(live.toStdString())) || field == "keyframes");
        // The target equals the live value, so the expected value alone decides whether the patch
        // is accepted.
        const Json patch = clip_patch(state, "v1", Json{{field.toStdString(), change(json_parse(expected.toStdString()), live_value)}});
        const QString message = refusal(state, patch);
        QCOMPARE(message.isEmpty(), accepted);
        if (!accepted) QCOMPARE(message, QStringLiteral("差分履歴の適用前状態が一致しません：v1（%1）").arg(field));
    }

    void a_factual_field_keeps_the_live_value() {
        ProjectState state = small_project();
        // The expected duration agrees with the live 4000, so this is not about a stale value: the
        // target 9000 is dropped while x in the same patch still moves to 12.
        const Json patch = clip_patch(state, "v1", Json{{"source_duration_ms", change(4000, 9000)}, {"x", change(0.0, 12.0)}});
        const PatchRestoreEffects effects = restore_history_patch(state, patch, true);
        QVERIFY(effects.result());
        QCOMPARE(state.layers.at("v1").source_duration_ms, 4000);
        QCOMPARE(state.layers.at("v1").x, 12.0);
    }

    void the_source_of_a_clip_cannot_change() {
        ProjectState state = small_project();
        // One forbidden field refuses the whole patch. The x change beside it is not carried out
        // either, since refusal() compares the full snapshot.
        QCOMPARE(refusal(state, clip_patch(state, "v1", Json{{"x", change(0.0, 5.0)}, {"path", change("/nonexistent/velmora-test/a.mp4", "/other.mp4")}})),
                 QStringLiteral("差分履歴で素材種別または参照先は変更できません：v1"));
        QCOMPARE(refusal(state, clip_patch(state, "v1", Json{{"kind", change("video", "image")}})),
                 QStringLiteral("差分履歴で素材種別または参照先は変更できません：v1"));
        // "base" is read as "video", so it passes.
        QCOMPARE(refusal(state, clip_patch(state, "v1", Json{{"kind", change("video", "base")}})), QString());
    }

    void topology_and_sections_are_checked_first_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("layer ids") << "expected_layer_ids" << "[\"v1\"]" << "差分履歴のレイヤー構成が現在のプロジェクトと一致しません。";
        QTest::newRow("track ids") << "expected_track_ids" << "[]" << "差分履歴のトラック構成が現在のプロジェクトと一致しません。";
        QTest::newRow("layers") << "layers" << "[]" << "差分履歴のレイヤーデータが不正です。";
        QTest::newRow("added layers") << "added_layers" << "1" << "差分履歴の追加レイヤーデータが不正です。";
        // A section that is present but null is malformed, although leaving the key out is fine,
        // as clip_patch does.
        QTest::newRow("removed layers") << "removed_layers" << "null" << "差分履歴の削除レイヤーデータが不正です。";
        QTest::newRow("tracks") << "tracks" << "\"x\"" << "差分履歴のトラックデータが不正です。";
        QTest::newRow("added tracks") << "added_tracks" << "[]" << "差分履歴の追加トラックデータが不正です。";
        QTest::newRow("removed tracks") << "removed_tracks" << "[]" << "差分履歴の削除トラックデータが不正です。";
        QTest::newRow("project fields") << "project_fields" << "[]" << "差分履歴のシーケンスデータが不正です。";
        // This entry lacks "expected" and is refused for its form. The next row has both keys but
        // expects a duration of 1, so it is refused for its value.
        QTest::newRow("project field form") << "project_fields" << "{\"sequence\":{\"target\":{}}}" << "差分履歴のシーケンスフィールドが不正です：sequence";
        QTest::newRow("project field value") << "project_fields" << "{\"sequence_duration_ms\":{\"expected\":1,\"target\":2}}"
                                             << "差分履歴の適用前シーケンス状態が一致しません：sequence_duration_ms";
        // An unknown id and an entry that is not an object, in the next row, share one message.
        QTest::newRow("changed clip missing") << "layers" << "{\"zz\":{\"fields\":{}}}" << "差分履歴の対象レイヤーが見つかりません：zz";
        QTest::newRow("changed clip entry") << "layers" << "{\"v1\":3}" << "差分履歴の対象レイヤーが見つかりません：v1";
        QTest::newRow("field form") << "layers" << "{\"v1\":{\"fields\":{\"x\":{\"expected\":0}}}}" << "差分履歴のフィールドデータが不正です：v1/x";
        // An empty expected object does not mean "no expectation". The whole form compares
        // complete objects, so {} cannot match a live clip.
        QTest::newRow("whole form") << "layers" << "{\"v1\":{\"expected\":{},\"target\":{}}}" << "差分履歴の適用前状態が一致しません：v1";
        QTest::newRow("removed missing") << "removed_layers" << "{\"zz\":{}}" << "差分履歴の削除対象が見つかりません：zz";
        // The entry holds just end_ms, and the message names that key as the one that differs.
        QTest::newRow("removed mismatch") << "removed_layers" << "{\"v2\":{\"end_ms\":1}}" << "差分履歴の削除前状態が一致しません：v2（end_ms）";
        // The id must be new, and v2 is already live. The next row has a new id, but its entry 5
        // is not an object. Both get the same message.
        QTest::newRow("added exists") << "added_layers" << "{\"v2\":{}}" << "差分履歴の追加対象が不正です：v2";
        QTest::newRow("added entry") << "added_layers" << "{\"n1\":5}" << "差分履歴の追加対象が不正です：n1";
        QTest::newRow("track missing") << "tracks" << "{\"tz\":{\"fields\":{}}}" << "差分履歴の対象トラックが見つかりません：tz";
        // The refusal calls the track L2, although the patch addresses it by the id t1.
        QTest::newRow("track field") << "tracks" << "{\"t1\":{\"fields\":{\"name\":{\"expected\":\"x\",\"target\":\"y\"}}}}"
                                     << "差分履歴の適用前状態が一致しません：L2（name）";
        // An entry with nothing but the matching id is refused here, whereas a removed clip is
        // compared on just the keys its entry holds.
        QTest::newRow("removed track") << "removed_tracks" << "{\"t1\":{\"track_id\":\"t1\"}}" << "差分履歴の削除前トラック状態が一致しません：t1";
    }

    void topology_and_sections_are_checked_first() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, message);
        ProjectState state = small_project();
        Json patch = clip_patch(state, "v1", Json::object());
        // Cleared before the row's own key is set. In this order the "layers" rows replace the
        // empty object, and the other rows carry no clip entry that could be refused first.
        patch["layers"] = Json::object();
        patch[key.toStdString()] = json_parse(value.toStdString());
        QCOMPARE(refusal(state, patch), message);
    }

    // The clips the patch expects are compared as a set, whatever order or
    // repeats its list has; an ascending list is checked id by id.
    void the_expected_clips_are_exactly_the_live_ones_data() {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<bool>("taken");
        QTest::newRow("ascending, the same") << "[\"v1\",\"v2\",\"x1\"]" << true;
        QTest::newRow("ascending, one missing") << "[\"v1\",\"x1\"]" << false;
        QTest::newRow("ascending, one more") << "[\"v1\",\"v2\",\"x1\",\"z9\"]" << false;
        // The list has the live length and differs in its last id, so comparing lengths would not
        // catch it.
        QTest::newRow("ascending, one other") << "[\"v1\",\"v2\",\"y1\"]" << false;
        QTest::newRow("out of order, the same") << "[\"x1\",\"v1\",\"v2\"]" << true;
        QTest::newRow("a repeat, the same set") << "[\"v1\",\"v1\",\"v2\",\"x1\"]" << true;
        // Three entries for three live clips, but as a set it is v1 and v2, so x1 is missing.
        // Counting entries without dropping repeats would accept it.
        QTest::newRow("a repeat, one missing") << "[\"v1\",\"v2\",\"v2\"]" << false;
        QTest::newRow("empty") << "[]" << false;
        QTest::newRow("no list") << "null" << false;
    }

    void the_expected_clips_are_exactly_the_live_ones() {
        QFETCH(QString, ids);
        QFETCH(bool, taken);
        ProjectState state = small_project();
        Json patch = clip_patch(state, "v1", Json::object());
        patch["layers"] = Json::object();
        const Json list = json_parse(ids.toStdString());
        // The null row removes the key, so it tests an absent list and not a null one.
        if (list.is_null()) patch.erase("expected_layer_ids");
        else patch["expected_layer_ids"] = list;
        QCOMPARE(refusal(state, patch),
                 taken ? QString() : QStringLiteral("差分履歴のレイヤー構成が現在のプロジェクトと一致しません。"));
    }

    void a_removed_entry_is_compared_on_the_keys_it_holds() {
        ProjectState state = small_project();
        ProjectState after = state;
        after.layers.erase("v2");
        Json patch = step_patch(state, after);
        // Dropping start_ms from the entry takes that field out of the comparison. The live start
        // may then move to 4100 unnoticed, while end_ms is still held and its change to 6100 below
        // is refused.
        patch["removed_layers"]["v2"].erase("start_ms");
        state.layers.at("v2").start_ms = 4100;  // not compared any more
        QCOMPARE(refusal(state, patch), QString());
        state.layers.at("v2").end_ms = 6100;
        QCOMPARE(refusal(state, patch), QStringLiteral("差分履歴の削除前状態が一致しません：v2（end_ms）"));
    }

    void queue_in_the_patch_wins_over_keep_ranges() {
        ProjectState state = small_project();
        ProjectState after = state;
        ExportQueueItem item;
        item.queue_id = "q9";
        item.start_ms = 1000;
        item.end_ms = 2000;
        item.filename = "x.mp4";
        after.export_queue = {item};
        after.keep_ranges = {{1000, 2000}};
        HistoryBuildOptions options;
        // Both fields are named so that the step carries them as project fields; the keep_ranges
        // entry has to exist for its target to be edited below.
        options.patchable_project_fields = {"export_queue", "keep_ranges"};
        Json patch = step_patch(state, after, options);
        // Makes the two sources disagree: the queue item spans 1000 to 2000, the ranges now say 5
        // to 6. The result must be 1000 to 2000, which shows that the ranges were taken from the
        // queue.
        patch["project_fields"]["keep_ranges"]["target"] = Json::array({Json::array({5, 6})});
        const PatchRestoreEffects effects = restore_history_patch(state, patch, true);
        QCOMPARE(state.keep_ranges, (std::vector<std::pair<std::int64_t, std::int64_t>>{{1000, 2000}}));
        QVERIFY(effects.ranges_changed);
        QVERIFY(!effects.full_refresh);
    }

    void keep_ranges_alone_are_cleaned() {
        ProjectState state = small_project();
        Json patch = clip_patch(state, "v1", Json::object());
        // The live range 0 to 3000 satisfies the expectation. Of the three target entries, -5 to
        // 100 is cut to 0 to 100, the reversed 200 to 100 is dropped and not swapped, and the
        // single number 7 is dropped as no pair.
        patch["project_fields"] = Json{{"keep_ranges", change(Json::array({Json::array({0, 3000})}),
                                                              Json::array({Json::array({-5, 100}), Json::array({200, 100}), Json::array({7})}))}};
        restore_history_patch(state, patch, true);
        QCOMPARE(state.keep_ranges, (std::vector<std::pair<std::int64_t, std::int64_t>>{{0, 100}}));
    }

    void malformed_project_targets_fail_in_the_apply_phase_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::newRow("export queue") << "export_queue" << "差分履歴の出力キューデータが不正です。";
        QTest::newRow("keep ranges") << "keep_ranges" << "差分履歴の選択範囲データが不正です。";
        QTest::newRow("markers") << "markers" << "差分履歴のマーカーデータが不正です。";
    }

    void malformed_project_targets_fail_in_the_apply_phase() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        ProjectState state = small_project();
        Json patch = clip_patch(state, "v1", Json::object());
        // The expected side is read from the live project, so it matches and validation passes.
        // Only the target is malformed, a string where the field needs structured data.
        patch["project_fields"] = Json{{field.toStdString(), change(live_project_field(state, field.toStdString()), "oops")}};
        // Kept outside the lambda below, so an error thrown by validation would fail the test and
        // not be taken for the apply error.
        const PatchRestorePlan plan = validate_history_patch(state, patch);
        const QString error = error_of<RuntimeError>([&] { apply_history_patch_plan(state, plan, true); });
        QCOMPARE(error, message);
    }

    void track_refresh_marks() {
        ProjectState state = small_project();
        ProjectState after = state;
        // A new order value alone marks no track in any of the three sets.
        after.tracks.at("t0").order = 5;
        PatchRestorePlan plan = validate_history_patch(state, step_patch(state, after));
        QVERIFY(plan.timeline_tracks.empty());
        QVERIFY(plan.layer_table_tracks.empty());
        QVERIFY(plan.member_refresh_tracks.empty());

        after = state;
        // Locking t0 and renaming t1 both mark the timeline and the layer table. Only the lock
        // also asks for the track's members to be refreshed, so t1 is absent from that set.
        after.tracks.at("t0").locked = true;
        after.tracks.at("t1").name = "Titles";
        plan = validate_history_patch(state, step_patch(state, after));
        QCOMPARE(plan.timeline_tracks, (std::set<QString>{"t0", "t1"}));
        QCOMPARE(plan.layer_table_tracks, (std::set<QString>{"t0", "t1"}));
        QCOMPARE(plan.member_refresh_tracks, (std::set<QString>{"t0"}));
        QVERIFY(!plan.full_refresh);
        QCOMPARE(plan.validate_detail, QStringLiteral("changed=0 added=0 removed=0 tracks=2"));

        after = state;
        // Moving a clip marks the track it leaves as well as the one it enters, since both rows
        // have to be drawn again.
        after.layers.at("x1").track_id = "t0";
        after.layers.at("x1").z_index = 0;
        plan = validate_history_patch(state, step_patch(state, after));
        QCOMPARE(plan.timeline_tracks, (std::set<QString>{"t0", "t1"}));
    }

    // Which clips play on which track: the cut hand-offs of the preview are
    // cancelled by a step that changes it, and kept by any other.
    void track_membership_changes_are_marked_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("changed");
        QTest::newRow("clip opacity") << "opacity" << false;
        QTest::newRow("clip trimmed") << "trim" << false;
        QTest::newRow("track renamed") << "rename" << false;
        QTest::newRow("track order") << "order" << false;
        // Membership changes when a clip changes track or goes away, or when the track's video or
        // audio is switched off. Trimming alters when a clip plays, not where, so it leaves the
        // mark unset.
        QTest::newRow("clip moved to another track") << "move" << true;
        QTest::newRow("clip removed") << "remove" << true;
        QTest::newRow("track video switched off") << "video-off" << true;
        QTest::newRow("track audio switched off") << "audio-off" << true;
    }

    void track_membership_changes_are_marked() {
        QFETCH(QString, edit);
        QFETCH(bool, changed);
        ProjectState state = small_project();
        ProjectState after = state;
        // Each row's name selects one of these edits, so every run tests a single change against
        // an otherwise equal project.
        if (edit == "opacity") after.layers.at("v1").opacity = 0.25;
        if (edit == "trim") after.layers.at("v1").end_ms -= 100;
        if (edit == "rename") after.tracks.at("t1").name = "Titles";
        if (edit == "order") after.tracks.at("t0").order = 5;
        if (edit == "move") {
            after.layers.at("x1").track_id = "t0";
            after.layers.at("x1").z_index = 0;
        }
        if (edit == "remove") after.layers.erase("v2");
        if (edit == "video-off") after.tracks.at("t0").video_enabled = false;
        if (edit == "audio-off") after.tracks.at("t0").audio_enabled = false;
        const PatchRestorePlan plan = validate_history_patch(state, step_patch(state, after));
        QCOMPARE(plan.track_members_changed, changed);
        // The apply phase hands the mark to the window.
        const PatchRestoreEffects effects = apply_history_patch_plan(state, plan, true);
        QCOMPARE(effects.track_members_changed, changed);
    }

    void many_added_tracks_force_the_full_refresh_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("full");
        // The limit sits between these rows: eight added tracks are still refreshed piece by
        // piece, nine lead to the full refresh.
        QTest::newRow("8") << 8 << false;
        QTest::newRow("9") << 9 << true;
    }

    void many_added_tracks_force_the_full_refresh() {
        QFETCH(int, count);
        QFETCH(bool, full);
        ProjectState state = small_project();
        ProjectState after = state;
        for (int i = 0; i < count; ++i) add_track(after, make_track(QStringLiteral("n%1").arg(i), 10 + i));
        const Json patch = step_patch(state, after);
        PatchRestoreEffects effects = restore_history_patch(state, patch, true);
        QCOMPARE(effects.full_refresh, full);
        QVERIFY(effects.structural);
        // Above or below the limit, the restored project must be the same; the count affects how
        // much is refreshed.
        QVERIFY(json_equal(editable_snapshot(state), editable_snapshot(after)));
    }

    void a_sequence_change_forces_the_full_refresh() {
        ProjectState state = small_project();
        ProjectState after = state;
        // The changed frame rate concerns the whole sequence, so one field is enough for the full
        // refresh.
        after.sequence_fps_num = 60;
        after.sequence_fps_den = 1;
        const PatchRestoreEffects effects = restore_history_patch(state, step_patch(state, after), true);
        QVERIFY(effects.full_refresh);
        QVERIFY(effects.sequence_changed);
        QCOMPARE(state.sequence_fps_num, 60);
    }

    void added_clips_share_the_probed_duration_of_their_source() {
        // Stands in for the application's media services. Paths are returned as they are, so clips
        // with the same path count as one source, and v1 is the one clip with a probed duration,
        // 7000. The counter shows how often media information is requested before the call goes on
        // to the default implementation.
        struct Probed : RestoreSourceServices {
            QString _canonical_media_path(const QString &path) override { return path; }
            std::optional<std::int64_t> live_probe_duration_ms(const QString &id) override {
                return id == QLatin1String("v1") ? std::optional<std::int64_t>(7000) : std::nullopt;
            }
            int info_requests = 0;
            VideoInfo _media_info_for_restore(const LayerState &state, const QString &kind) override {
                ++info_requests;
                return RestoreSourceServices::_media_info_for_restore(state, kind);
            }
        } services;
        ProjectState state = small_project();
        ProjectState after = state;
        // A copy keeps v1's path and its stored duration of 4000. Under new ids, v3 and v4
        // therefore belong to the same source, and v3 must end up with the probed 7000.
        LayerState copy = state.layers.at("v1");
        copy.layer_id = "v3";
        copy.start_ms = 6000;
        copy.end_ms = 10000;
        add_clip(after, copy);
        copy.layer_id = "v4";
        add_clip(after, copy);
        const PatchRestoreEffects effects = restore_history_patch(state, step_patch(state, after), true, services);
        QVERIFY(effects.result());
        QCOMPARE(state.layers.at("v3").source_duration_ms, 7000);
        QCOMPARE(services.info_requests, 1);  // once per source
        QCOMPARE(effects.added_ids, (QStringList{"v3", "v4"}));
        QCOMPARE(effects.proxy_refresh_ids, (QStringList{"v3", "v4"}));
        QVERIFY(effects.waveforms_refresh);
    }

    void the_probe_cache_answers_when_no_live_clip_does() {
        // Leaves the live probe at its default and answers from the cache with 4500. The flag
        // stands for a probe already queued for the source.
        struct Cached : RestoreSourceServices {
            bool enqueued = false;
            std::optional<VideoInfo> _cached_probe_only(const QString &, const QString &) override {
                VideoInfo info;
                info.duration_ms = 4500;
                return info;
            }
            bool restore_probe_enqueued(const SourceKey &) override { return enqueued; }
        } services;
        ProjectState state = small_project();
        Json patch = clip_patch(state, "v1", Json{{"x", change(0.0, 3.0)}});
        PatchRestorePlan plan = validate_history_patch(state, patch, services);
        // The patch changes x alone, yet the planned clip also takes the cached 4500 in place of
        // its stored 4000, and metadata_updated reports that.
        QCOMPARE(plan.changed_layers.front().target.source_duration_ms, 4500);
        QVERIFY(plan.metadata_updated);
        services.enqueued = true;  // a probe is on its way: the cache is not asked
        // The first plan was not applied, so the live clip still has 4000 and this second
        // validation starts from the same state.
        plan = validate_history_patch(state, patch, services);
        QCOMPARE(plan.changed_layers.front().target.source_duration_ms, 4000);
        QVERIFY(!plan.metadata_updated);
    }

    void a_clip_without_a_runtime_fails_the_apply() {
        ProjectState state = small_project();
        ProjectState after = state;
        add_clip(after, make_clip("img", ClipKind::Image, "t0", 0, 6000, 7000, "/nonexistent/velmora-test/i.png"));
        Json patch = step_patch(state, after);
        // Edited in the finished patch, as the clip itself was built with a valid kind. Restoring
        // cannot make a clip from this one and fails with an error naming its id.
        patch["added_layers"]["img"]["kind"] = "sticker";
        QCOMPARE(error_of<RuntimeError>([&] { restore_history_patch(state, patch, true); }),
                 QStringLiteral("差分履歴のクリップを復元できません：img"));
    }

    void target_ids_are_checked_after_applying() {
        ProjectState state = small_project();
        Json patch = clip_patch(state, "v1", Json::object());
        // The expected ids still match, so the patch gets past the topology check. Nothing in it
        // removes v2 or x1, so after applying the project has three clips where the target lists
        // one.
        patch["target_layer_ids"] = Json::array({"v1"});
        QCOMPARE(error_of<RuntimeError>([&] { restore_history_patch(state, patch, true); }),
                 QStringLiteral("差分履歴の適用後レイヤー構成が一致しません。"));
        // Starts again from a new project, so the track case does not depend on what the failed
        // restore left behind.
        state = small_project();
        patch = clip_patch(state, "v1", Json::object());
        patch["target_track_ids"] = Json::array({"t0"});
        QCOMPARE(error_of<RuntimeError>([&] { restore_history_patch(state, patch, true); }),
                 QStringLiteral("差分履歴の適用後トラック構成が一致しません。"));
    }

    void deinterlace_and_stream_changes_mark_follow_up_work() {
        ProjectState state = small_project();
        // Both changes travel in one patch, so the checks below cover their combined follow-up
        // work and do not tell which field caused which mark.
        const Json patch = clip_patch(state, "v1", Json{{"deinterlace_mode", change("off", "tff")},
                                                        {"selected_audio_stream", change(0, 1)}});
        const PatchRestoreEffects effects = restore_history_patch(state, patch, true);
        // The clip is not replaced, but its loaded preview has to be dropped, and its proxy and
        // the waveforms refreshed.
        QCOMPARE(effects.unload_preview_ids, QStringList{"v1"});
        QCOMPARE(effects.proxy_refresh_ids, QStringList{"v1"});
        QVERIFY(effects.waveforms_refresh);
        QCOMPARE(effects.changed_ids, QStringList{"v1"});
        QCOMPARE(effects.apply_detail, QStringLiteral("changed=1 added=0 removed=0 structural=0"));
    }

    void added_clips_at_the_playhead_get_items_at_once() {
        ProjectState state = small_project();
        // The playhead at 6500 falls inside "here" (6000 to 7000) and outside "later" (8000 to
        // 9000) and "sel" (9000 to 9500).
        state.project_position_ms = 6500;
        ProjectState after = state;
        add_clip(after, make_clip("here", ClipKind::Text, "t1", 1, 6000, 7000));
        add_clip(after, make_clip("later", ClipKind::Text, "t1", 1, 8000, 9000));
        add_clip(after, make_clip("sel", ClipKind::Text, "t1", 1, 9000, 9500));
        after.selected_layer_id = "sel";
        after.selected_layer_ids = {"sel"};
        // The new clips were put in directly, so the duration is worked out again before the
        // snapshot is taken for the patch.
        recalculate_project_duration(after);
        const Json patch = step_patch(state, after);
        // The same patch is restored twice, so the first run works on a copy and leaves the
        // original for the second.
        ProjectState lazy = state;
        PatchRestoreEffects effects = restore_history_patch(lazy, patch, true);
        // With the flag set, items are made for the clip under the playhead and for the selected
        // one; "later" has to wait.
        QCOMPARE(effects.materialized_ids, (std::set<QString>{"here", "sel"}));
        QCOMPARE(effects.primary_selection, std::optional<QString>("sel"));
        QVERIFY(json_equal(editable_snapshot(lazy), editable_snapshot(after)));
        effects = restore_history_patch(state, patch, false);
        // Without the flag all three added clips get their items at once, wherever the playhead
        // is.
        QCOMPARE(effects.materialized_ids.size(), std::size_t(3));
    }
};

// Runs the tests without a GUI application, so they need no display. The moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestPatchRestore)
#include "tst_patch_restore.moc"
