// The full rebuild from a snapshot: sequence and canvas rules, legacy track
// names, sources forced offline, probe-driven duration repair, the export
// queue of legacy keep ranges, markers and lazy canvas items.
#include "history/snapshot_restore.h"

#include "core/errors.h"

#include "support/history_fixtures.h"
#include "support/test_support.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Probe answers by path; records what the rebuild asked for.
struct FakeSources : RestoreSourceServices {
    std::map<QString, std::int64_t> probed;  // path → authoritative duration
    std::set<QString> changed;
    int info_requests = 0;
    // Holds the `exists` argument as passed in: an empty optional means the rebuild gave no
    // override, while false marks a source it wants treated as offline.
    std::map<QString, std::optional<bool>> exists_seen;  // layer id → override
    // Ids of the clips that were created with `materialize` set. Clips created without it leave no
    // entry here but do appear in `exists_seen`.
    std::set<QString> materialized;

    // Answers from `probed` when the path is listed there and otherwise falls back to the base
    // services. `state.path` is dereferenced without a check, so a clip must carry a path by the
    // time the rebuild asks about it.
    RestoreMediaInfo _media_info_for_restore_with_authority(const LayerState &state, const QString &kind,
                                                            bool migration) override {
        // Counted before the lookup, so requests that fall through to the base services are
        // included. A test can therefore expect exactly 0 or 1 requests whatever the path.
        ++info_requests;
        auto it = probed.find(*state.path);
        if (it == probed.end()) return RestoreSourceServices::_media_info_for_restore_with_authority(state, kind, migration);
        VideoInfo info;
        info.duration_ms = it->second;
        return {info, true};
    }
    // Only the path half of the key is compared. A path put into `changed` must have the same
    // spelling as the one the rebuild builds its key from, or the change goes unnoticed.
    bool source_changed(const SourceKey &key) override { return changed.count(key.first) > 0; }
    // Records the arguments and then lets the base class do the real creation, so the fake
    // observes the rebuild without altering which clips come out of it.
    std::optional<LayerState> _create_runtime_from_state(LayerState state, const std::optional<VideoInfo> &info,
                                                         bool materialize, std::optional<bool> exists) override {
        // Both records read `state.layer_id`, so they have to stay ahead of the `std::move(state)`
        // in the return statement.
        exists_seen[state.layer_id] = exists;
        if (materialize) materialized.insert(state.layer_id);
        return RestoreSourceServices::_create_runtime_from_state(std::move(state), info, materialize, exists);
    }
};

// Turns JSON into a QString so that a failing QCOMPARE prints both texts, which a comparison
// through QVERIFY would not do.
QString dump(const Json &value) { return QString::fromStdString(json_dump(value, -1)); }

// Returns a new snapshot on each call, so a test can edit or erase parts of it without affecting
// the next one.
Json restore_base_snapshot() { return editable_snapshot(small_project()).to_json(); }

}  // namespace

// Most slots take a fixture snapshot, change one thing in it, rebuild from it and check the
// returned SnapshotRestoreResult. Slots ending in `_data` fill the table that the slot of the same
// name reads with QFETCH, which then runs once per row. Two tests go below the rebuild: the long
// clip list calls `decode_snapshot_records` alone, and the migration edges call
// `_migrate_restored_full_source_duration` on a single clip.
class TestSnapshotRestore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Records decoded beforehand (a document's reader thread) rebuild the
    // same project as the snapshot's own lists; records of another snapshot
    // (other counts) are not taken.
    void records_decoded_beforehand_rebuild_the_same_project_data() {
        QTest::addColumn<QString>("variant");
        QTest::newRow("plain") << "plain";
        QTest::newRow("legacy base clip and a track without id") << "legacy";
        QTest::newRow("records of another snapshot") << "other";
    }
    void records_decoded_beforehand_rebuild_the_same_project() {
        QFETCH(QString, variant);
        Json snapshot = restore_base_snapshot();
        Json decoded_from = snapshot;
        if (variant == u"legacy") {
            snapshot["layers"][0]["kind"] = "base";
            snapshot["tracks"].push_back(Json{{"track_id", ""}, {"name", "V9"}});
            // Copied again after the edits, so that the records describe the edited snapshot. With
            // the earlier copy the track counts would differ and the records would not be taken.
            decoded_from = snapshot;
        } else if (variant == u"other") {
            // Leaves two clip records against the snapshot's three, which is the mismatch that
            // gets them rejected. The changed name below is the tell-tale: if the records were
            // used anyway, it would show up in the dumped project.
            decoded_from["layers"].erase(decoded_from["layers"].begin());
            decoded_from["layers"][0]["name"] = "not this snapshot's";
        }
        SnapshotRestoreOptions plain_options;
        // Each rebuild gets its own fake, so that the existence overrides of the two runs can be
        // compared afterwards instead of being mixed in one map.
        FakeSources plain_sources;
        const SnapshotRestoreResult plain = restore_project_from_snapshot(ProjectState{}, snapshot, plain_options, plain_sources);

        SnapshotRestoreOptions options;
        options.decoded_records = std::make_shared<SnapshotRecords>(decode_snapshot_records(decoded_from));
        FakeSources sources;
        const SnapshotRestoreResult decoded = restore_project_from_snapshot(ProjectState{}, snapshot, options, sources);
        // Comparing the snapshots of both results covers the whole editable state at once; the
        // lines after it cover what a snapshot does not hold, such as the progress stages and the
        // calls made to the sources.
        QCOMPARE(dump(editable_snapshot(decoded.state).to_json()), dump(editable_snapshot(plain.state).to_json()));
        QCOMPARE(decoded.created_count, plain.created_count);
        QCOMPARE(decoded.stages, plain.stages);
        QVERIFY(sources.exists_seen == plain_sources.exists_seen);
        // The first clip, `v1`, was given the legacy kind "base", which decodes to a video clip.
        // Equality with the plain run alone would not show that, since both could be wrong alike.
        if (variant == u"legacy") QCOMPARE(decoded.state.layers.at(QStringLiteral("v1")).kind, ClipKind::Video);
    }

    // A clip or track record that cannot be decoded fails the rebuild with
    // the same error whether it was decoded beforehand or by the rebuild.
    void a_bad_record_fails_the_same_way_decoded_beforehand_data() {
        QTest::addColumn<QString>("list");
        QTest::newRow("clip") << "layers";
        QTest::newRow("track") << "tracks";
    }
    void a_bad_record_fails_the_same_way_decoded_beforehand() {
        QFETCH(QString, list);
        Json snapshot = restore_base_snapshot();
        // Either edit puts a value of the wrong JSON type into the second record of its list: text
        // where a number belongs, or an array as the track order.
        if (list == u"layers") snapshot["layers"][1]["start_ms"] = "soon";
        else snapshot["tracks"][1]["order"] = Json::array();
        // Runs the rebuild and returns the text of its ConversionError, or an empty string if
        // nothing was thrown. An exception of another type is not caught here and fails the test.
        const auto failure = [&](std::shared_ptr<SnapshotRecords> records) -> QString {
            SnapshotRestoreOptions options;
            options.decoded_records = std::move(records);
            try {
                restore_project_from_snapshot(ProjectState{}, snapshot, options);
            } catch (const ConversionError &error) {
                return error.message();
            }
            return {};
        };
        // Decoding ahead does not throw on a bad record. It stores which list failed, and the
        // error surfaces only when a rebuild takes the records.
        const auto records = std::make_shared<SnapshotRecords>(decode_snapshot_records(snapshot));
        QCOMPARE(records->failure,
                 list == u"layers" ? SnapshotRecords::Failure::Layers : SnapshotRecords::Failure::Tracks);
        // Without records the rebuild decodes the lists itself, which gives the reference message.
        const QString own = failure(nullptr);
        // Without this check two rebuilds that both succeed would return two empty strings and
        // pass the comparison below.
        QVERIFY(!own.isEmpty());
        QCOMPARE(failure(records), own);
    }

    // A long clip list is decoded in parts on several threads: the records
    // come in the list's order, and a bad record keeps the records before it
    // and its own error, the first one when several are bad.
    void a_long_clip_list_decodes_in_order_up_to_its_first_bad_record_data() {
        QTest::addColumn<QList<int>>("bad");
        QTest::newRow("all good") << QList<int>{};
        QTest::newRow("bad in the first part") << QList<int>{7};
        QTest::newRow("bad in the last part") << QList<int>{8990};
        // The later index is listed first on purpose, so the expected index has to come from the
        // minimum and not from the order of the row.
        QTest::newRow("bad in two parts: the first counts") << QList<int>{6100, 2500};
    }
    void a_long_clip_list_decodes_in_order_up_to_its_first_bad_record() {
        QFETCH(QList<int>, bad);
        // Long enough for the list to be split into parts; the bad indexes in the table are chosen
        // to land in different ones.
        constexpr int CLIPS = 9000;
        const Json clip = restore_base_snapshot()["layers"][0];
        Json snapshot = Json::object();
        snapshot["layers"] = Json::array();
        for (int i = 0; i < CLIPS; ++i) {
            Json item = clip;
            item["layer_id"] = "clip-" + std::to_string(i);
            // A distinct start per clip lets the loop below check the order by time as well as by
            // id. The end time stays that of the copied clip, which does not matter because these
            // clips are only decoded and not rebuilt into a project.
            item["start_ms"] = i * 100;
            // The index inside the text makes each bad value different, so an error message that
            // quotes the value can be told from that of another bad record.
            if (bad.contains(i)) item["start_ms"] = "soon " + std::to_string(i);
            snapshot["layers"].push_back(std::move(item));
        }
        const SnapshotRecords records = decode_snapshot_records(snapshot);
        // This is also the number of good records expected. For {6100, 2500} it is 2500, meaning
        // records 0 to 2499 are kept. The empty list needs its own branch, because
        // `std::min_element` would return the end iterator, which must not be dereferenced.
        const int first_bad = bad.isEmpty() ? CLIPS : *std::min_element(bad.begin(), bad.end());
        // `layer_items` counts the entries of the list and not the decoded records, so it stays
        // 9000 even when decoding stops early. That keeps a comparison with a snapshot's own count
        // possible for failed records.
        QCOMPARE(records.layer_items, std::size_t(CLIPS));
        QCOMPARE(int(records.layers.size()), first_bad);
        for (int i = 0; i < first_bad; ++i) {
            // One comparison by hand and a QFAIL on mismatch names the record at fault; QFAIL also
            // leaves the test at once, so a shifted list reports its first wrong record only.
            if (records.layers[std::size_t(i)].layer_id != QStringLiteral("clip-%1").arg(i) ||
                records.layers[std::size_t(i)].start_ms != i * 100)
                QFAIL(qPrintable(QStringLiteral("record %1 is out of place").arg(i)));
        }
        QCOMPARE(records.failure, bad.isEmpty() ? SnapshotRecords::Failure::None : SnapshotRecords::Failure::Layers);
        if (bad.isEmpty()) return;
        // Takes any callable, so the same catch block serves the direct decode and the stored
        // error. It returns an empty string when nothing is thrown.
        const auto message = [](const auto &raise) -> QString {
            try {
                raise();
            } catch (const ConversionError &error) {
                return error.message();
            }
            return {};
        };
        // Decoding the first bad entry alone gives the expected message, so the test does not fix
        // the wording of the error itself.
        const QString own = message([&] { LayerState::from_dict(snapshot["layers"][std::size_t(first_bad)]); });
        QVERIFY(!own.isEmpty());
        QCOMPARE(message([&] { records.rethrow_if_failed(SnapshotRecords::Failure::Layers); }), own);
    }

    // The round trip: a snapshot already in order must come through decoding, clip creation and
    // timeline repair without a single changed value, and without being reported as updated.
    void a_snapshot_rebuilds_to_itself() {
        const Json snapshot = restore_base_snapshot();
        SnapshotRestoreOptions options;
        const SnapshotRestoreResult result = restore_project_from_snapshot(ProjectState{}, snapshot, options);
        QVERIFY(json_equal(editable_snapshot(result.state), snapshot));
        QCOMPARE(result.created_count, 3);
        // The list is compared whole, so the order of the progress messages counts too. The third
        // one carries the number of clips.
        QCOMPARE(result.stages, (QStringList{QStringLiteral("キャンバス設定を復元しています…"),
                                             QStringLiteral("レイヤー情報を復元しています…"),
                                             QStringLiteral("素材を復元しています…（3クリップ）"),
                                             QStringLiteral("タイムライン表示を再構築しています…"),
                                             QStringLiteral("プレビューを更新しています…")}));
        QVERIFY(!result.metadata_updated());
        QVERIFY(result.export_enabled);
    }

    void missing_sequence_section_follows_the_reference_video() {
        Json snapshot = restore_base_snapshot();
        snapshot.erase("sequence");
        ProjectState current;
        // A 25 fps drop-frame setting differs from what the reference video implies, so the checks
        // can tell a replaced setting from one that was merely kept.
        current.sequence_fps_num = 25;
        current.sequence_fps_den = 1;
        current.sequence_timecode_mode = QStringLiteral("DF");
        SnapshotRestoreOptions options;
        // 29.97 is matched to the exact fraction 30000/1001 and not stored as a rounded decimal.
        // The timecode mode goes to NDF with it, even though the current project had DF.
        options.reference_fps = 29.97;
        ProjectState s = restore_project_from_snapshot(current, snapshot, options).state;
        QCOMPARE(s.sequence_fps_num, 30000);
        QCOMPARE(s.sequence_fps_den, 1001);
        QCOMPARE(s.sequence_timecode_mode, QStringLiteral("NDF"));
        QCOMPARE(s.preview_audio_sync_accuracy, QStringLiteral("auto"));
        options.reference_fps = 0;  // no rate known: the settings stay
        s = restore_project_from_snapshot(current, snapshot, options).state;
        QCOMPARE(s.sequence_fps_num, 25);
        QCOMPARE(s.sequence_timecode_mode, QStringLiteral("DF"));
    }

    void sequence_section_values_data() {
        QTest::addColumn<QString>("accuracy");
        QTest::addColumn<QString>("stored");
        QTest::newRow("upper case") << "HIGH" << "high";
        QTest::newRow("standard") << "standard" << "standard";
        // An accuracy outside the known words falls back to "auto" and does not fail the rebuild.
        QTest::newRow("unknown word") << "loud" << "auto";
    }

    void sequence_section_values() {
        QFETCH(QString, accuracy);
        QFETCH(QString, stored);
        Json snapshot = restore_base_snapshot();
        // The rate is unusable because of its zero numerator, yet the rest of the section still
        // applies: the lower-case timecode mode is stored as "DF" and the accuracy is normalised.
        snapshot["sequence"] = Json{{"fps_num", 0}, {"fps_den", 1001}, {"timecode_mode", "df"},
                                    {"audio_sync_accuracy", accuracy.toStdString()}};
        ProjectState current;
        current.sequence_fps_num = 30000;
        current.sequence_fps_den = 1001;
        const ProjectState s = restore_project_from_snapshot(current, snapshot, {}).state;
        QCOMPARE(s.sequence_fps_num, 30000);  // zero keeps the current rate
        QCOMPARE(s.sequence_fps_den, 1001);
        QCOMPARE(s.sequence_timecode_mode, QStringLiteral("DF"));
        QCOMPARE(s.preview_audio_sync_accuracy, stored);
    }

    // The rows fix the limits at 64 to 7680 for the width and 64 to 4320 for the height. Each side
    // is clamped by itself, without keeping the aspect ratio: 10000x720 becomes 7680x720.
    void canvas_is_clamped_to_the_input_ranges_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("stored_width");
        QTest::addColumn<int>("stored_height");
        QTest::newRow("too wide") << 10000 << 720 << 7680 << 720;
        QTest::newRow("too tall") << 1920 << 99999 << 1920 << 4320;
        QTest::newRow("too small") << 16 << 10 << 64 << 64;
        QTest::newRow("edges") << 7680 << 4320 << 7680 << 4320;
    }

    void canvas_is_clamped_to_the_input_ranges() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, stored_width);
        QFETCH(int, stored_height);
        Json snapshot = restore_base_snapshot();
        snapshot["canvas"] = Json{{"width", width}, {"height", height}, {"color", "#FFEE00"}};
        const SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, snapshot, {});
        QCOMPARE(r.state.canvas_width, stored_width);
        QCOMPARE(r.state.canvas_height, stored_height);
        // The state keeps the colour in lower case while the button shows it in upper case. The
        // label's text colour follows the background: black on this bright yellow, white on the
        // black default tested below.
        QCOMPARE(r.state.canvas_color, QStringLiteral("#ffee00"));
        QCOMPARE(r.canvas_button_text, QStringLiteral("背景色：#FFEE00"));
        QCOMPARE(r.canvas_button_text_color, QStringLiteral("#000000"));
    }

    void canvas_defaults_without_a_section() {
        Json snapshot = restore_base_snapshot();
        snapshot.erase("canvas");
        const SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, snapshot, {});
        QCOMPARE(r.state.canvas_width, 1280);
        QCOMPARE(r.state.canvas_height, 720);
        QCOMPARE(r.state.canvas_color, QStringLiteral("#000000"));
        QCOMPARE(r.canvas_button_text_color, QStringLiteral("#ffffff"));
    }

    // Names made of V or A and a number are replaced by free L numbers, handed out in track order
    // and not in the order of adding. L1 is taken by track `d`, so `b` (order 0) gets L2, `a`
    // (order 1) L3 and `c` (order 2) L4. "Video" and a bare "V" have no number after the letter
    // and stay.
    void legacy_track_names_are_replaced() {
        ProjectState p;
        add_track(p, make_track("a", 1, "A1"));
        add_track(p, make_track("b", 0, "V1"));
        add_track(p, make_track("c", 2, "V2"));
        add_track(p, make_track("d", 3, "L1"));
        add_track(p, make_track("e", 4, "Video"));
        add_track(p, make_track("f", 5, "V"));
        const ProjectState s = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), {}).state;
        QCOMPARE(s.tracks.at("b").name, QStringLiteral("L2"));
        QCOMPARE(s.tracks.at("a").name, QStringLiteral("L3"));
        QCOMPARE(s.tracks.at("c").name, QStringLiteral("L4"));
        QCOMPARE(s.tracks.at("d").name, QStringLiteral("L1"));
        QCOMPARE(s.tracks.at("e").name, QStringLiteral("Video"));
        QCOMPARE(s.tracks.at("f").name, QStringLiteral("V"));
    }

    void duplicate_and_empty_track_ids() {
        Json snapshot = restore_base_snapshot();
        // The entry without an id is dropped, and the second `t0` replaces the first. The two
        // tracks of the fixture therefore remain two, with the later name on `t0`.
        snapshot["tracks"].push_back(Json{{"track_id", ""}, {"name", "nameless"}, {"order", 9}});
        snapshot["tracks"].push_back(Json{{"track_id", "t0"}, {"name", "again"}, {"order", 0}});
        const ProjectState s = restore_project_from_snapshot(ProjectState{}, snapshot, {}).state;
        QCOMPARE(s.tracks.size(), 2);
        QCOMPARE(s.tracks.at("t0").name, QStringLiteral("again"));
    }

    void tracks_are_inferred_without_saved_tracks() {
        Json snapshot = restore_base_snapshot();
        snapshot["tracks"] = Json::array();
        const ProjectState s = restore_project_from_snapshot(ProjectState{}, snapshot, {}).state;
        QCOMPARE(s.tracks.size(), 3);  // one per clip, none of them sequence clips
        for (const auto &[id, clip] : s.layers) QVERIFY(s.tracks.contains(clip.track_id));
        // A set of the used track ids with three members proves that no two clips share a track,
        // which the track count alone would not.
        std::set<QString> used;
        for (const auto &[id, clip] : s.layers) used.insert(clip.track_id);
        QCOMPARE(used.size(), std::size_t(3));
    }

    void forced_offline_sources_get_no_probe() {
        QTemporaryDir dir;
        const QString path = dir.filePath("clip.mp4");
        // The file must really exist on disk, because the first rebuild checks it and is expected
        // to report it as present. Its content does not matter, as the fake supplies the duration.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
        file.close();
        ProjectState p;
        add_track(p, make_track("t0", 0));
        add_clip(p, make_clip("on", ClipKind::Video, "t0", 0, 0, 1000, path));
        // The second clip uses the same source, which is what makes the single request below
        // meaningful: the answer is shared between clips with one path.
        add_clip(p, make_clip("twin", ClipKind::Video, "t0", 0, 1000, 2000, path));
        FakeSources sources;
        sources.probed[path] = 1000;
        SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), {}, sources);
        QCOMPARE(sources.info_requests, 1);  // once per source
        QCOMPARE(sources.exists_seen["on"], std::optional<bool>(true));
        QCOMPARE(r.fetched_source_infos, 1);

        FakeSources offline;
        offline.probed[path] = 1000;
        SnapshotRestoreOptions options;
        // The forced list is given in canonical form, obtained from the same services that the
        // rebuild uses, so the two spellings agree.
        options.forced_offline_paths = {offline._canonical_media_path(path)};
        r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), options, offline);
        QCOMPARE(offline.info_requests, 0);
        // The override is false although the file is still on disk, so being forced offline
        // outranks the check. The clips themselves stay in the project.
        QCOMPARE(offline.exists_seen["on"], std::optional<bool>(false));
        QCOMPARE(r.state.layers.size(), 2);
    }

    void legacy_keep_ranges_become_queue_items() {
        Json snapshot = restore_base_snapshot();
        // The queue has to be absent for the ranges to be converted; beside an existing queue they
        // are ignored.
        snapshot.erase("export_queue");
        // The middle range is empty, since it starts and ends at 500, and yields no queue item. It
        // still uses up its number: the third range is named movie_03 although it becomes the
        // second item.
        snapshot["keep_ranges"] = Json::array({Json::array({0, 1000}), Json::array({500, 500}), Json::array({2000, 3000})});
        SnapshotRestoreOptions options;
        options.queue_default_filename = [](int index) {
            return QStringLiteral("movie_%1.mp4").arg(index, 2, 10, QLatin1Char('0'));
        };
        const ProjectState s = restore_project_from_snapshot(ProjectState{}, snapshot, options).state;
        QCOMPARE(s.export_queue.size(), 2);
        QCOMPARE(s.export_queue[0].filename, QStringLiteral("movie_01.mp4"));
        QCOMPARE(s.export_queue[1].filename, QStringLiteral("movie_03.mp4"));
        QCOMPARE(s.export_queue[1].start_ms, 2000);
        QVERIFY(QRegularExpression("^[0-9a-f]{10}$").match(s.export_queue[0].queue_id).hasMatch());
        QVERIFY(s.export_queue[0].queue_id != s.export_queue[1].queue_id);
        // The stored ranges are taken from the resulting queue, so the empty one is gone from here
        // as well.
        QCOMPARE(s.keep_ranges.size(), std::size_t(2));
        QCOMPARE(s.keep_ranges[1], (std::pair<std::int64_t, std::int64_t>(2000, 3000)));
    }

    void queue_list_items_are_read_and_others_skipped() {
        Json snapshot = restore_base_snapshot();
        // The bare 7 is skipped because it is not an object, but it keeps its place in the
        // numbering. The item after it has no filename and gets output_03, from its position in
        // the list.
        snapshot["export_queue"] = Json::array({Json{{"queue_id", "a"}, {"start_ms", 0}, {"end_ms", 1000}}, 7,
                                                Json{{"queue_id", "b"}, {"start_ms", 1000}, {"end_ms", 2000}}});
        snapshot["keep_ranges"] = Json::array({Json::array({4000, 5000})});  // ignored beside a queue
        const ProjectState s = restore_project_from_snapshot(ProjectState{}, snapshot, {}).state;
        QCOMPARE(s.export_queue.size(), 2);
        QCOMPARE(s.export_queue[1].filename, QStringLiteral("output_03.mp4"));
        QCOMPARE(s.keep_ranges.front(), (std::pair<std::int64_t, std::int64_t>(0, 1000)));
    }

    void markers_are_rebuilt() {
        Json snapshot = restore_base_snapshot();
        // Four entries, three survivors. The one whose time is text is dropped, -5 is raised to 0,
        // and the rest are sorted by time into 0, 300 and 900. The nameless marker is called after
        // its place in the saved list, the third, and not after its place in the sorted result; it
        // also receives a new id and the default colour.
        snapshot["markers"] = Json::array({Json{{"marker_id", "00000000c3"}, {"time_ms", "soon"}, {"name", "x"}},
                                           Json{{"marker_id", "00000000c1"}, {"time_ms", 900}, {"name", "late"}},
                                           Json{{"time_ms", 300}, {"name", ""}},
                                           Json{{"marker_id", "00000000c2"}, {"time_ms", -5}, {"name", "early"}, {"color", "#00FF00"}}});
        const Json markers = markers_to_json(restore_project_from_snapshot(ProjectState{}, snapshot, {}).state.timeline_markers);
        QCOMPARE(markers.size(), std::size_t(3));
        QCOMPARE(markers[0]["time_ms"].get<int>(), 0);
        QCOMPARE(markers[0]["name"].get<std::string>(), std::string("early"));
        QCOMPARE(markers[1]["name"].get<std::string>(), std::string("マーカー 3"));
        QCOMPARE(markers[1]["color"].get<std::string>(), std::string("#ffca28"));
        QVERIFY(QRegularExpression("^[0-9a-f]{10}$").match(QString::fromStdString(markers[1]["marker_id"].get<std::string>())).hasMatch());
        QCOMPARE(markers[2]["name"].get<std::string>(), std::string("late"));
    }

    void markers_are_clamped_to_the_duration() {
        Json snapshot = restore_base_snapshot();
        snapshot["markers"] = Json::array({Json{{"marker_id", "00000000d1"}, {"time_ms", 999999}, {"name", "far"}}});
        const ProjectState s = restore_project_from_snapshot(ProjectState{}, snapshot, {}).state;
        // The limit is the duration of the rebuilt project, so a marker beyond the end lands
        // exactly on it and is not dropped.
        QCOMPARE(s.timeline_markers[0].time_ms, s.project_duration_ms);
    }

    void lazy_items_cover_the_primary_and_the_playhead() {
        ProjectState p;
        add_track(p, make_track("t0", 0));
        QStringList selection;
        for (int i = 0; i < 100; ++i) {
            const QString id = QStringLiteral("c%1").arg(i, 3, 10, QLatin1Char('0'));
            // The selected clips start at 10000 ms, far from the playhead at 500. Any of them on
            // the canvas is there because of the selection and not because of its time.
            add_clip(p, make_clip(id, ClipKind::Text, "t0", 0, 10000 + i * 100, 10100 + i * 100));
            selection.append(id);
        }
        add_clip(p, make_clip("here", ClipKind::Text, "t0", 0, 0, 1000));
        add_clip(p, make_clip("hidden", ClipKind::Text, "t0", 0, 0, 1000));
        // Lies under the playhead just like `here`, so its absence from the lazy sets below comes
        // from visibility alone.
        p.layers.at("hidden").visible = false;
        p.selected_layer_id = QStringLiteral("c050");
        p.selected_layer_ids = selection;
        ProjectState current;
        current.project_position_ms = 500;
        SnapshotRestoreOptions options;
        // With 100 clips selected and a limit of 64, the selection is too large to show whole.
        // Only the primary `c050` and the visible clip under the playhead get canvas items, while
        // the selection itself is kept in full.
        options.selection_canvas_threshold = 64;
        SnapshotRestoreResult r = restore_project_from_snapshot(current, editable_snapshot(p), options);
        QCOMPARE(r.materialized_ids, (std::set<QString>{"c050", "here"}));
        QCOMPARE(r.selection_ids.size(), 100);
        QCOMPARE(r.state.selected_layer_ids.size(), 100);
        QCOMPARE(r.primary_selection, std::optional<QString>("c050"));

        // The limit is inclusive: 100 selected clips fit a threshold of 100, giving those 100 plus
        // `here`. Adding the primary on top would make it 101 and wrongly fall back to two items,
        // as 99 does below.
        options.selection_canvas_threshold = 100;  // the primary is counted once
        r = restore_project_from_snapshot(current, editable_snapshot(p), options);
        QCOMPARE(r.materialized_ids.size(), std::size_t(101));
        options.selection_canvas_threshold = 99;
        r = restore_project_from_snapshot(current, editable_snapshot(p), options);
        QCOMPARE(r.materialized_ids.size(), std::size_t(2));
        options.selection_canvas_threshold = 200;  // a small selection shows whole on the canvas
        r = restore_project_from_snapshot(current, editable_snapshot(p), options);
        QCOMPARE(r.materialized_ids.size(), std::size_t(101));
        // With lazy items off, all 102 clips are materialized, including the hidden one.
        options.lazy_canvas_items = false;
        r = restore_project_from_snapshot(current, editable_snapshot(p), options);
        QCOMPARE(r.materialized_ids.size(), std::size_t(102));
    }

    void untouched_full_source_clip_follows_a_longer_probe() {
        ProjectState p;
        add_track(p, make_track("t0", 0));
        add_clip(p, make_clip("full", ClipKind::Video, "t0", 0, 0, 10000, "/nonexistent/velmora-test/long.mp4"));
        // Uses 8000 of its 10000 ms source, so it counts as trimmed by the user. A longer probe
        // may correct its metadata but must not lengthen it.
        LayerState trimmed = make_clip("trim", ClipKind::Video, "t0", 0, 10000, 18000, "/nonexistent/velmora-test/other.mp4");
        trimmed.source_duration_ms = 10000;
        trimmed.source_out_ms = 8000;
        add_clip(p, trimmed);
        p.layers.at("full").fade_out_ms = 500;
        recalculate_project_duration(p);
        // The paths name no real files, so the existence check is answered here. The clips then
        // count as online and their probe answers are used.
        struct Existing : FakeSources {
            bool _source_path_is_file(const QString &) override { return true; }
        } sources;
        sources.probed["/nonexistent/velmora-test/long.mp4"] = 12000;
        sources.probed["/nonexistent/velmora-test/other.mp4"] = 12000;
        SnapshotRestoreOptions options;
        options.allow_full_source_duration_migration = true;
        options.autosave_loading_project = true;
        SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), options, sources);
        QVERIFY(r.metadata_updated());
        // Only the clip that covered its whole source is migrated: its source range and its
        // timeline end both go from 10000 to 12000.
        QCOMPARE(r.migrated_ids, QStringList{QStringLiteral("full")});
        const LayerState &full = r.state.layers.at("full");
        QCOMPARE(full.end_ms, 12000);
        QCOMPARE(full.source_out_ms, 12000);
        QCOMPARE(full.source_duration_ms, 12000);
        const LayerState &kept = r.state.layers.at("trim");
        QCOMPARE(kept.source_in_ms, 0);
        QCOMPARE(kept.source_out_ms, 8000);
        QCOMPARE(kept.end_ms, 18000);
        QVERIFY(r.restore_duration_migrated_since_load);
        // The two counters differ on purpose: one clip was lengthened, while both have a probed
        // duration of 12000 against a stored 10000.
        QCOMPARE(r.performance_log, QStringList{QStringLiteral("restore-duration-migrated mode=cached full=1 metadata=2")});
        QCOMPARE(r.state.project_duration_ms, 18000);

        // Without migration the clip keeps its range though the probe differs.
        options.allow_full_source_duration_migration = false;
        options.autosave_loading_project = false;
        r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), options, sources);
        // The probe's duration still counts as a metadata update with migration off; only the
        // clip's range is left alone.
        QVERIFY(r.metadata_updated());
        QVERIFY(!r.restore_duration_migrated_since_load);
        QCOMPARE(r.state.layers.at("full").end_ms, 10000);
    }

    void the_floor_follows_migration_only_when_it_was_the_content_end() {
        ProjectState p;
        add_track(p, make_track("t0", 0));
        add_clip(p, make_clip("full", ClipKind::Video, "t0", 0, 0, 10000, "/nonexistent/velmora-test/long.mp4"));
        // Sets the saved duration to the content end, 10000. That equality is the condition for
        // the floor to move along with the clip.
        recalculate_project_duration(p);
        struct Existing : FakeSources {
            bool _source_path_is_file(const QString &) override { return true; }
        } sources;
        // Shorter than the saved 10000, so this also shows that migration shrinks a clip. If the
        // floor stayed at 10000, the project would keep two empty seconds at its end.
        sources.probed["/nonexistent/velmora-test/long.mp4"] = 8000;
        SnapshotRestoreOptions options;
        options.allow_full_source_duration_migration = true;
        SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), options, sources);
        QCOMPARE(r.state.layers.at("full").end_ms, 8000);
        QCOMPARE(r.state.project_duration_ms, 8000);  // the floor was the saved content end

        p.project_duration_ms = 15000;  // a floor beyond the content stays
        r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), options, sources);
        QCOMPARE(r.state.project_duration_ms, 15000);
    }

    void a_changed_source_is_not_migrated() {
        ProjectState p;
        add_track(p, make_track("t0", 0));
        add_clip(p, make_clip("full", ClipKind::Video, "t0", 0, 0, 10000, "/nonexistent/velmora-test/long.mp4"));
        struct Existing : FakeSources {
            bool _source_path_is_file(const QString &) override { return true; }
            // Returns the path unchanged, so that the key handed to `source_changed` matches the
            // literal inserted into `changed` on any platform.
            QString _canonical_media_path(const QString &path) override { return path; }
        } sources;
        sources.probed["/nonexistent/velmora-test/long.mp4"] = 12000;
        // A file replaced since the save may hold other material, so its new length says nothing
        // about the saved clip. The clip keeps its range although it would otherwise qualify for
        // migration.
        sources.changed.insert("/nonexistent/velmora-test/long.mp4");
        SnapshotRestoreOptions options;
        options.allow_full_source_duration_migration = true;
        const SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, editable_snapshot(p), options, sources);
        QVERIFY(r.migrated_ids.isEmpty());
        QCOMPARE(r.state.layers.at("full").end_ms, 10000);
    }

    void clips_without_a_runtime_are_left_out() {
        Json snapshot = restore_base_snapshot();
        Json nameless = snapshot["layers"][0];
        nameless["layer_id"] = "np";
        // A video clip with an empty path gets no runtime. The rebuild goes on without it and
        // reports its id in `dropped_ids`, where the legacy "base" clip added below does not
        // appear.
        nameless["path"] = "";
        snapshot["layers"].push_back(nameless);
        Json base = snapshot["layers"][0];
        base["layer_id"] = "b0";
        base["kind"] = "base";
        snapshot["layers"].push_back(base);
        const SnapshotRestoreResult r = restore_project_from_snapshot(ProjectState{}, snapshot, {});
        QCOMPARE(r.dropped_ids, QStringList{QStringLiteral("np")});
        QCOMPARE(r.state.layers.at("b0").kind, ClipKind::Video);
    }

    void a_malformed_snapshot_leaves_the_state_alone() {
        Json snapshot = restore_base_snapshot();
        snapshot["canvas"]["width"] = "wide";
        // A wrong type in the canvas section fails the whole rebuild. The result is returned by
        // value, so after a throw the caller has no half-built project to take over.
        QVERIFY(!error_of([&] { restore_project_from_snapshot(small_project(), snapshot, {}); }).isEmpty());
    }

    // A clip migrates when it starts at source 0 and its length times the rate, clamped to 4,
    // covers the stored 10000 ms. At 2x, 5000 covers it and the new end is 12000 / 2 = 6000. At
    // rate 10, a length of 1000 covers only 4000 and stays, while 2500 covers 10000 and ends at
    // 12000 / 4 = 3000.
    void migration_rule_edges_data() {
        QTest::addColumn<int>("source_in");
        QTest::addColumn<int>("length");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("migrates");
        QTest::addColumn<int>("new_end");
        QTest::newRow("full at 1x") << 0 << 10000 << 1.0 << true << 12000;
        QTest::newRow("full at 2x") << 0 << 5000 << 2.0 << true << 6000;
        QTest::newRow("trimmed in") << 100 << 10000 << 1.0 << false << 10000;
        QTest::newRow("shortened") << 0 << 9000 << 1.0 << false << 9000;
        QTest::newRow("rate beyond range") << 0 << 1000 << 10.0 << false << 1000;
        QTest::newRow("rate clamped to 4") << 0 << 2500 << 10.0 << true << 3000;
    }

    void migration_rule_edges() {
        QFETCH(int, source_in);
        QFETCH(int, length);
        QFETCH(double, rate);
        QFETCH(bool, migrates);
        QFETCH(int, new_end);
        LayerState c = make_clip("c", ClipKind::Video, "t0", 0, 0, length, "/x.mp4");
        c.source_duration_ms = 10000;
        c.source_out_ms = 10000;
        c.source_in_ms = source_in;
        c.playback_rate = rate;
        // The function edits the clip in place and returns whether it did. A refusal has to leave
        // both the end and the stored source duration as they were, which the next two checks
        // confirm.
        QCOMPARE(_migrate_restored_full_source_duration(c, 12000, false), migrates);
        QCOMPARE(c.end_ms, new_end);
        QCOMPARE(c.source_duration_ms, migrates ? 12000 : 10000);
    }
};

QTEST_GUILESS_MAIN(TestSnapshotRestore)
#include "tst_snapshot_restore.moc"
