// The project's sources read from the project state: what a fresh probe
// settles in the clips' records, the settings a first video gives an empty
// sequence, and the queue's missing sources, offline marks, source reference
// manifest and playback refusal over a fake host's clips.
#include "media/project_sources.h"

#include "media/media_import_queue.h"
#include "media/source_relink.h"
#include "media_queue_fakes.h"
#include "media_test_helpers.h"

#include <QTemporaryDir>
#include <QTest>

using namespace velmora;
using namespace velmora::media;
using velmora::testing::write_file;

namespace {

// A clip of `duration_ms` spanning its whole source at rate 1.
LayerState full_source_clip(const QString &id, ClipKind kind, const QString &path, std::int64_t duration_ms,
                            const QString &track = QStringLiteral("t1")) {
    // The track id is the one placement value a caller can choose. Start is 0 and the timeline
    // length, source range and source length agree: 4000 gives 0..4000 on both sides. A test that
    // wants a trimmed or faster clip changes a single field afterwards.
    LayerState clip;
    clip.layer_id = id;
    clip.kind = kind;
    clip.path = path;
    clip.track_id = track;
    clip.start_ms = 0;
    clip.end_ms = duration_ms;
    clip.source_in_ms = 0;
    clip.source_out_ms = duration_ms;
    clip.source_duration_ms = duration_ms;
    return clip;
}

// Records are keyed by each clip's own layer_id, so the clips handed in need distinct ids.
ProjectState project_of(const QList<LayerState> &clips) {
    ProjectState project;
    for (const LayerState &clip : clips) project.layers.insert(clip.layer_id, clip);
    return project;
}

// The identity stands in for a canonical form: paths then compare by exact spelling and no test
// using it touches the file system.
QString same_path(const QString &path) { return path; }

// The path goes in as the already canonical one and, of the media info, only the duration is
// filled. `allow` and `changed` are separate inputs, because a stretch needs the first set and the
// second clear.
SourceProbeResult probe_result(const QString &path, const QString &kind, std::int64_t duration_ms, bool allow,
                               bool changed = false) {
    SourceProbeResult result;
    result.canonical = path;
    result.kind = kind;
    result.info.duration_ms = duration_ms;
    result.allow_full_source_duration_migration = allow;
    result.changed = changed;
    return result;
}

// The queue's host with a project of source clips.
class SourcesHost : public FakeQueueHost {
public:
    // This one list answers both source_clips() and sourced_clips(). Tests edit it in place
    // between two queue calls to play a change in the project.
    QList<SourceClip> sources;
    std::optional<QString> input;
    std::optional<QString> document_path;
    // Holds the last set received and nothing older. The set is complete each time, so a clip
    // missing from it is online.
    QSet<QString> offline_marks;
    // Counts calls even when the set is empty, which lets a test tell "cleared the marks" from
    // "did not report".
    int offline_calls = 0;
    // One entry for each call, so its size shows whether a refresh had anything to hand out.
    QList<QList<std::pair<QString, QString>>> given;

    QList<SourceClip> source_clips() override { return sources; }
    std::optional<QString> project_path() override { return document_path; }
    std::optional<QString> input_path() override { return input; }
    // Text clips are passed on too, with their kind. Leaving them out of the offline marks is
    // therefore up to the code under test, not this fake.
    QList<SourcedClip> sourced_clips() override {
        QList<SourcedClip> out;
        for (const SourceClip &clip : sources) out.append({clip.layer_id, clip.kind, clip.path});
        return out;
    }
    void set_offline_clips(const QSet<QString> &ids) override {
        offline_marks = ids;
        ++offline_calls;
    }
    // Writes the ids back into `sources`, as a real project would keep them. Without that, the
    // next manifest refresh would find the clips without ids again and hand them out a second
    // time.
    void give_reference_ids(const QList<std::pair<QString, QString>> &ids) override {
        given << ids;
        for (const auto &[id, reference] : ids)
            for (SourceClip &clip : sources)
                if (clip.layer_id == id) clip.source_reference_id = reference;
    }
};

// Member order matters: the queue takes references to the host and its services, so the host is
// declared first, built first and destroyed last.
struct SourcesBench {
    SourcesHost host;
    FakeClock clock;
    MediaImportQueue queue{host, host.services};
    SourcesBench() {
        // Delayed steps of the queue go to the fake clock and do not run by real time.
        queue.set_scheduler(clock.scheduler());
        // Worker threads are dropped without being started, so no probe runs behind the test's
        // back.
        queue.set_worker_starter([](QThread *) {});
    }
};

}  // namespace

// Each private slot is one test. A slot named like another with _data added feeds it rows, and the
// test body then runs once for each row.
class TestProjectSources : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Which clips take a probe and what it changes in their records.
    void probe_settles_the_clips_of_its_source_data() {
        // The first two columns are the input, the rest the expectation. Values streamed into a
        // row must match the column types exactly and in this order, hence the std::int64_t casts
        // on plain numbers.
        QTest::addColumn<LayerState>("clip");
        QTest::addColumn<SourceProbeResult>("result");
        QTest::addColumn<bool>("touched");
        QTest::addColumn<bool>("migrated");
        QTest::addColumn<std::int64_t>("source_duration_ms");
        QTest::addColumn<std::int64_t>("end_ms");

        const QString v = QStringLiteral("/m/v.mp4");
        const LayerState video = full_source_clip(QStringLiteral("a"), ClipKind::Video, v, 4000);
        // The base case: the clip uses 0..4000 of a 4000 ms source, the probe says 6000 and allows
        // the migration, so both the source length and the clip's end move to 6000.
        QTest::newRow("untouched full-source clip stretched")
            << video << probe_result(v, QStringLiteral("video"), 6000, true) << true << true << std::int64_t(6000)
            << std::int64_t(6000);
        // Without permission the new length of 6000 is still recorded, but the clip keeps its end
        // at 4000.
        QTest::newRow("stretch not allowed: the length alone")
            << video << probe_result(v, QStringLiteral("video"), 6000, false) << true << false << std::int64_t(6000)
            << std::int64_t(4000);
        // The last argument marks the source as changed. That outweighs the permission given just
        // before it, so only the length is learnt.
        QTest::newRow("changed source is not stretched")
            << video << probe_result(v, QStringLiteral("video"), 6000, true, true) << true << false
            << std::int64_t(6000) << std::int64_t(4000);
        // Starting 500 ms into the source breaks the full-source condition. The cut at 4000 then
        // counts as chosen and must not move.
        LayerState trimmed = video;
        trimmed.source_in_ms = 500;
        QTest::newRow("trimmed clip is not stretched")
            << trimmed << probe_result(v, QStringLiteral("video"), 6000, true) << true << false << std::int64_t(6000)
            << std::int64_t(4000);
        // At rate 2 the 4000 ms source fills 2000 ms of timeline, so the clip still covers its
        // whole source. Stretched to 6000 ms of source it ends at 6000 / 2 = 3000.
        LayerState faster = video;
        faster.playback_rate = 2.0;
        faster.end_ms = 2000;
        QTest::newRow("stretch keeps the rate")
            << faster << probe_result(v, QStringLiteral("video"), 6000, true) << true << true << std::int64_t(6000)
            << std::int64_t(3000);
        // A probed duration of 0 is stored as 1, so the record never gets a zero length from this
        // path. The clip's end stays at 4000.
        QTest::newRow("empty probe leaves a 1 ms source")
            << video << probe_result(v, QStringLiteral("video"), 0, false) << true << false << std::int64_t(1)
            << std::int64_t(4000);
        // The clip counts as touched because the probe is about its source, but 4000 equals the
        // recorded 4000. No changed record is produced and nothing is listed as migrated.
        QTest::newRow("same length: touched, nothing learnt")
            << video << probe_result(v, QStringLiteral("video"), 4000, true) << true << false << std::int64_t(4000)
            << std::int64_t(4000);
        // The path matches but the kind does not: a video clip ignores the audio probe of its own
        // file.
        QTest::newRow("audio probe of a video clip's file")
            << video << probe_result(v, QStringLiteral("audio"), 6000, true) << false << false << std::int64_t(4000)
            << std::int64_t(4000);
        // Here the kind matches and the path does not, the other half of the same condition.
        QTest::newRow("another file")
            << video << probe_result(QStringLiteral("/m/w.mp4"), QStringLiteral("video"), 6000, true) << false
            << false << std::int64_t(4000) << std::int64_t(4000);
        // An audio clip on the very same path takes the audio probe and stretches from 4000 to
        // 5000, just as a video clip does with a video probe.
        const LayerState sound = full_source_clip(QStringLiteral("a"), ClipKind::Audio, v, 4000);
        QTest::newRow("audio clip reads the audio probe")
            << sound << probe_result(v, QStringLiteral("audio"), 5000, true) << true << true << std::int64_t(5000)
            << std::int64_t(5000);
        // A still has no probed length to learn, so even a probe of the same path leaves it
        // untouched.
        const LayerState still = full_source_clip(QStringLiteral("a"), ClipKind::Image, v, 4000);
        QTest::newRow("image reads no probed source")
            << still << probe_result(v, QStringLiteral("video"), 6000, true) << false << false << std::int64_t(4000)
            << std::int64_t(4000);
    }
    void probe_settles_the_clips_of_its_source() {
        QFETCH(LayerState, clip);
        QFETCH(SourceProbeResult, result);
        QFETCH(bool, touched);
        QFETCH(bool, migrated);
        QFETCH(std::int64_t, source_duration_ms);
        QFETCH(std::int64_t, end_ms);
        const ProjectState project = project_of({clip});
        const SourceProbeLearning learning = learn_source_probe(project, {clip.layer_id}, result, same_path);
        // The boolean columns become lists here: either exactly this clip's id or nothing. A stray
        // extra id would fail as well as a missing one.
        QCOMPARE(learning.applied.touched_ids, touched ? QStringList{clip.layer_id} : QStringList());
        QCOMPARE(learning.applied.track_ids, touched ? QStringList{clip.track_id} : QStringList());
        QCOMPARE(learning.applied.migrated_ids, migrated ? QStringList{clip.layer_id} : QStringList());
        // Derived from the row and not given its own column: 6000 against 4000 expects the id in
        // the updated list, 4000 against 4000 expects an empty one.
        const bool duration_changed = source_duration_ms != clip.source_duration_ms;
        QCOMPARE(learning.applied.duration_updated_ids, duration_changed ? QStringList{clip.layer_id} : QStringList());
        // Only a record whose facts changed goes to the model; the project
        // itself is left as it was.
        QCOMPARE(learning.learnt.size(), duration_changed || end_ms != clip.end_ms ? 1 : 0);
        // With nothing learnt the original clip is compared instead, so such a row also checks
        // that its expected values are the unchanged ones.
        const LayerState settled = learning.learnt.isEmpty() ? clip : learning.learnt.first();
        QCOMPARE(settled.source_duration_ms, source_duration_ms);
        QCOMPARE(settled.end_ms, end_ms);
        // A stretched clip must go on covering its whole source, so its out point has to land on
        // the new source length too.
        if (migrated) QCOMPARE(settled.source_out_ms, source_duration_ms);
        // The new values come back in `learnt`; the record in the project passed in must still
        // equal the original.
        QCOMPARE(project.layers.at(clip.layer_id), clip);
    }

    void probe_follows_the_given_clip_order_and_names_each_track_once() {
        const QString v = QStringLiteral("/m/v.mp4");
        // Three clips share one source; a and c sit on t1, b on t2. The order of insertion differs
        // from the order asked for below, so the two cannot be confused.
        const ProjectState project = project_of({
            full_source_clip(QStringLiteral("a"), ClipKind::Video, v, 1000, QStringLiteral("t1")),
            full_source_clip(QStringLiteral("b"), ClipKind::Video, v, 1000, QStringLiteral("t2")),
            full_source_clip(QStringLiteral("c"), ClipKind::Video, v, 1000, QStringLiteral("t1")),
        });
        // Ids without a record (a runtime the model no longer has) are passed over.
        const SourceProbeLearning learning =
            learn_source_probe(project, {QStringLiteral("c"), QStringLiteral("gone"), QStringLiteral("b"), QStringLiteral("a")},
                               probe_result(v, QStringLiteral("video"), 1000, false), same_path);
        // The result follows the ids as passed, c, b, a, with "gone" skipped and no gap or failure
        // for it.
        QCOMPARE(learning.applied.touched_ids, (QStringList{QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}));
        // t1 comes first because c was asked for first, then b adds t2. When a brings t1 again it
        // is not repeated.
        QCOMPARE(learning.applied.track_ids, (QStringList{QStringLiteral("t1"), QStringLiteral("t2")}));
        // The path is compared through the caller's canonical form.
        const SourceProbeLearning spelled = learn_source_probe(
            project, {QStringLiteral("a")}, probe_result(QStringLiteral("/M/V.MP4"), QStringLiteral("video"), 1000, false),
            [](const QString &path) { return path.toUpper(); });
        // The clip's "/m/v.mp4" turns into "/M/V.MP4" through the given function and so equals the
        // probe's path, although the spellings differ.
        QCOMPARE(spelled.applied.touched_ids, QStringList{QStringLiteral("a")});
    }

    void duration_floor_follows_the_clips_only_when_it_stood_at_their_end() {
        ProjectState project = project_of({full_source_clip(QStringLiteral("a"), ClipKind::Video, QStringLiteral("/v"), 4000)});
        // The floor equals the clips' end of 4000. It was following the content, so it should
        // follow the stretch as well.
        project.sequence_duration_floor_ms = 4000;
        const SourceProbeResult result = probe_result(QStringLiteral("/v"), QStringLiteral("video"), 6000, true);
        QVERIFY(learn_source_probe(project, {QStringLiteral("a")}, result, same_path).floor_followed_content);
        // At 9000 the floor lies beyond the 4000 ms of content and is independent of it, so a
        // longer clip must not pull it along.
        project.sequence_duration_floor_ms = 9000;
        QVERIFY(!learn_source_probe(project, {QStringLiteral("a")}, result, same_path).floor_followed_content);
        // A project without clips ends at 0, which gives the floor comparison a defined value for
        // an empty sequence.
        QCOMPARE(clips_end_ms(ProjectState()), std::int64_t(0));
    }

    void first_video_founds_the_sequence_settings_data() {
        // The first four columns describe the probed video, the last five the sequence expected
        // from it.
        QTest::addColumn<double>("fps");
        QTest::addColumn<QString>("source_mode");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<std::int64_t>("num");
        QTest::addColumn<std::int64_t>("den");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<std::int64_t>("canvas_width");
        QTest::addColumn<std::int64_t>("canvas_height");
        // The rounded 29.97 has to become the exact fraction 30000/1001 and not 2997/100. The
        // source's drop-frame flag is kept because this rate supports it.
        QTest::newRow("29.97 drop frame") << 29.97 << QStringLiteral("DF") << 1920 << 1080 << std::int64_t(30000)
                                          << std::int64_t(1001) << QStringLiteral("DF") << std::int64_t(1920)
                                          << std::int64_t(1080);
        QTest::newRow("29.97 non drop") << 29.97 << QStringLiteral("NDF") << 1920 << 1080 << std::int64_t(30000)
                                        << std::int64_t(1001) << QStringLiteral("NDF") << std::int64_t(1920)
                                        << std::int64_t(1080);
        // A drop-frame flag makes no sense at 25 frames a second, so the flag from the file is
        // overruled.
        QTest::newRow("25 says DF: no drop frame at 25") << 25.0 << QStringLiteral("DF") << 720 << 576 << std::int64_t(25)
                                                         << std::int64_t(1) << QStringLiteral("NDF") << std::int64_t(720)
                                                         << std::int64_t(576);
        // 23.976 maps to 24000/1001, and an empty source mode comes out as NDF.
        QTest::newRow("23.976 takes its preset") << 23.976 << QString() << 1280 << 720 << std::int64_t(24000)
                                                 << std::int64_t(1001) << QStringLiteral("NDF") << std::int64_t(1280)
                                                 << std::int64_t(720);
        // Each side is limited on its own: 10000 becomes 7680 and 5000 becomes 4320, so the 2:1
        // shape of the source is not kept.
        QTest::newRow("large canvas clamped") << 60.0 << QString() << 10000 << 5000 << std::int64_t(60) << std::int64_t(1)
                                              << QStringLiteral("NDF") << std::int64_t(7680) << std::int64_t(4320);
        // The lower limit works the same way, raising 16 to 64 on both sides.
        QTest::newRow("tiny canvas raised") << 30.0 << QString() << 16 << 16 << std::int64_t(30) << std::int64_t(1)
                                            << QStringLiteral("NDF") << std::int64_t(64) << std::int64_t(64);
        // No picture: the canvas stays as it was.
        QTest::newRow("no picture keeps the canvas") << 50.0 << QString() << 0 << 0 << std::int64_t(50) << std::int64_t(1)
                                                     << QStringLiteral("NDF") << std::int64_t(333) << std::int64_t(222);
    }
    void first_video_founds_the_sequence_settings() {
        QFETCH(double, fps);
        QFETCH(QString, source_mode);
        QFETCH(int, width);
        QFETCH(int, height);
        ProjectState state;
        // 333 by 222 matches no picture in the rows, so a canvas that was not written shows up at
        // once.
        state.canvas_width = 333;
        state.canvas_height = 222;
        // The state starts as DF so that rows expecting NDF prove the mode is overwritten and not
        // merely left alone.
        state.sequence_timecode_mode = QStringLiteral("DF");
        VideoInfo info;
        info.fps = fps;
        info.source_timecode_mode = source_mode;
        info.width = width;
        info.height = height;
        found_sequence_settings(state, info);
        // QTEST compares with the named column of the current row directly, so these expectations
        // need no QFETCH.
        QTEST(state.sequence_fps_num, "num");
        QTEST(state.sequence_fps_den, "den");
        QTEST(state.sequence_timecode_mode, "mode");
        QTEST(state.canvas_width, "canvas_width");
        QTEST(state.canvas_height, "canvas_height");
    }

    void clips_under_the_playhead_and_of_a_source() {
        // On the timeline a covers 0..1000, b 1000..2000 and c 0..3000, so at 1000 one clip ends
        // exactly where another begins.
        LayerState a = full_source_clip(QStringLiteral("a"), ClipKind::Video, QStringLiteral("/v"), 1000, QStringLiteral("t1"));
        LayerState b = full_source_clip(QStringLiteral("b"), ClipKind::Audio, QStringLiteral("/w"), 1000, QStringLiteral("t2"));
        b.start_ms = 1000;
        b.end_ms = 2000;
        LayerState c = full_source_clip(QStringLiteral("c"), ClipKind::Video, QStringLiteral("/v"), 3000, QStringLiteral("t3"));
        const ProjectState project = project_of({a, b, c});
        // The start is in, the end is out.
        QCOMPARE(clips_at(project, 1000), (QSet<QString>{QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(clips_at(project, 0), (QSet<QString>{QStringLiteral("a"), QStringLiteral("c")}));
        // 3000 is the end of c, and an end is exclusive, so nothing lies under the playhead.
        QCOMPARE(clips_at(project, 3000), QSet<QString>());
        // Both clips reading /v are found in project order with their tracks; b reads /w and stays
        // out.
        const ClipsOfSource of_v = clips_of_source(project, QStringLiteral("/v"), same_path);
        QCOMPARE(of_v.layer_ids, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(of_v.track_ids, (QSet<QString>{QStringLiteral("t1"), QStringLiteral("t3")}));
        QVERIFY(clips_of_source(project, QStringLiteral("/x"), same_path).layer_ids.isEmpty());
    }

    // The queue's missing sources over the host's clips: the sorted missing
    // paths are recorded and exactly the sourced clips reading them show
    // offline; a forced offline source counts as missing.
    void missing_sources_mark_their_clips_offline() {
        QTemporaryDir dir;
        const QString here = dir.filePath(QStringLiteral("here.mp4"));
        write_file(here, "x");
        const QString gone = dir.filePath(QStringLiteral("gone.wav"));
        // This name sorts before gone.wav although its clip comes later in the list, so a result
        // in clip order would fail the comparison below.
        const QString lost = dir.filePath(QStringLiteral("a-lost.png"));
        SourcesBench bench;
        // The fields are id, kind, path, source reference id and offline flag. Clips start online,
        // so the marks seen later come from the refresh.
        bench.host.sources = {
            {QStringLiteral("v"), ClipKind::Video, here, QString(), false},
            {QStringLiteral("s"), ClipKind::Audio, gone, QString(), false},
            {QStringLiteral("s2"), ClipKind::Audio, gone, QString(), false},
            {QStringLiteral("i"), ClipKind::Image, lost, QString(), false},
            {QStringLiteral("t"), ClipKind::Text, QString(), QString(), false},
            // A text clip naming a missing path is still never offline.
            {QStringLiteral("x"), ClipKind::Text, gone, QString(), false},
        };
        // gone.wav is read by two audio clips and named by a text clip, yet it appears once.
        QCOMPARE(bench.queue.refresh_missing_sources(), (QStringList{lost, gone}));
        QCOMPARE(bench.queue.references.missing_sources.values(), (QList<QString>{lost, gone}));
        QCOMPARE(bench.host.offline_marks, (QSet<QString>{QStringLiteral("s"), QStringLiteral("s2"), QStringLiteral("i")}));
        // The file is still on disk; the forced entry alone makes it the third missing path, next
        // to the other two.
        bench.queue.references.forced_offline_paths.insert(here);
        QCOMPARE(bench.queue.refresh_missing_sources().size(), 3);
        QVERIFY(bench.host.offline_marks.contains(QStringLiteral("v")));
        // Once the file is back, its clips come online again.
        bench.queue.references.forced_offline_paths.clear();
        write_file(gone, "x");
        write_file(lost, "x");
        QVERIFY(bench.queue.refresh_missing_sources().isEmpty());
        QVERIFY(bench.queue.references.missing_sources.isEmpty());
        QCOMPARE(bench.host.offline_marks, QSet<QString>());
        // Three refreshes ran, and each reported its set once, including the last one, which was
        // empty and cleared the marks.
        QCOMPARE(bench.host.offline_calls, 3);
    }

    // The manifest is built from the media clips; clips whose id it changed
    // are told once, and the sequence's reference follows the input path.
    void manifest_gives_reference_ids_and_names_the_sequence_video() {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("first.mp4"));
        const QString second = dir.filePath(QStringLiteral("second.wav"));
        write_file(first, "x");
        write_file(second, "x");
        SourcesBench bench;
        bench.host.input = first;
        bench.host.sources = {
            {QStringLiteral("a"), ClipKind::Video, first, QString(), false},
            {QStringLiteral("b"), ClipKind::Audio, second, QString(), false},
            {QStringLiteral("c"), ClipKind::Video, first, QString(), false},
            {QStringLiteral("t"), ClipKind::Text, QString(), QString(), false},
        };
        // Clips a and c read the same file and the text clip reads none, so the result should be
        // two references spread over three clips.
        bench.queue.refresh_source_reference_manifest();
        QCOMPARE(bench.host.given.size(), 1);
        const QList<std::pair<QString, QString>> given = bench.host.given.first();
        QCOMPARE(given.size(), 3);
        QCOMPARE(given.at(0).first, QStringLiteral("a"));
        QCOMPARE(given.at(2).first, QStringLiteral("c"));
        // One source, one reference.
        QCOMPARE(given.at(0).second, given.at(2).second);
        QVERIFY(given.at(0).second != given.at(1).second);
        // The manifest is keyed by reference id with one record for each file, not for each clip.
        const Json &manifest = bench.queue.references.manifest;
        QCOMPARE(int(manifest.size()), 2);
        QVERIFY(manifest.contains(given.at(1).second.toStdString()));
        // The input path is first.mp4, so the sequence points at the reference that a and c share.
        QCOMPARE(bench.queue.references.reference_source_id, given.at(0).second);
        // Again with the ids in place: nothing to give, the reference stays.
        bench.queue.refresh_source_reference_manifest();
        // Still one call: the host stored the ids after the first refresh, so none of them is new.
        QCOMPARE(bench.host.given.size(), 1);
        QCOMPARE(bench.queue.references.reference_source_id, given.at(0).second);
        // The reference goes with its last clip.
        bench.host.input.reset();
        // The later index goes first, since removing entry 0 would shift c from 2 to 1. The second
        // audio file and the text clip remain.
        bench.host.sources.removeAt(2);
        bench.host.sources.removeAt(0);
        bench.queue.refresh_source_reference_manifest();
        // Nothing reads first.mp4 any more and no input path could name a replacement, so the id
        // is cleared instead of pointing at a dropped record.
        QVERIFY(bench.queue.references.reference_source_id.isEmpty());
    }

    void sequence_reference_is_kept_while_the_manifest_holds_it() {
        const Json manifest = Json{{"ref_a", Json{{"absolute_path", "/media/A.mp4"}}},
                                   {"ref_b", Json{{"absolute_path", "/media/b.mp4"}}}};
        const QString input = QStringLiteral("/media/b.mp4");
        // The input names b, but ref_a is still in the manifest and wins. The path matters only
        // once the current id is no longer held.
        QCOMPARE(reference_source_id_for(manifest, QStringLiteral("ref_a"), input), QStringLiteral("ref_a"));
        // An id unknown to the manifest falls back to the record whose absolute_path equals the
        // input, here ref_b. An empty id takes the same way.
        QCOMPARE(reference_source_id_for(manifest, QStringLiteral("gone"), input), QStringLiteral("ref_b"));
        QCOMPARE(reference_source_id_for(manifest, QString(), input), QStringLiteral("ref_b"));
        // Without a current id there must be an input path, and that path must be in the manifest.
        // Failing either, the answer is an empty id, not some arbitrary record.
        QCOMPARE(reference_source_id_for(manifest, QString(), std::nullopt), QString());
        QCOMPARE(reference_source_id_for(manifest, QString(), QStringLiteral("/media/none.mp4")), QString());
        // A null manifest holds no id, so even the current one is given up.
        QCOMPARE(reference_source_id_for(Json(), QStringLiteral("ref_a"), input), QString());
    }

    // Clips group by the reference id they have or would be given, in clip
    // order; offline_only keeps offline clips; clips without a media source
    // join no group.
    void clips_group_by_source_reference() {
        SourcesBench bench;
        // Clips a and c share a file but differ in their offline flag. The text clip and the video
        // without a path are both flagged offline, to show that the flag alone does not earn a
        // group.
        bench.host.sources = {
            {QStringLiteral("a"), ClipKind::Video, QStringLiteral("/m/one.mp4"), QString(), true},
            {QStringLiteral("b"), ClipKind::Audio, QStringLiteral("/m/two.wav"), QString(), false},
            {QStringLiteral("c"), ClipKind::Video, QStringLiteral("/m/one.mp4"), QString(), false},
            {QStringLiteral("t"), ClipKind::Text, QString(), QString(), true},
            {QStringLiteral("e"), ClipKind::Video, QString(), QString(), true},
        };
        const OrderedMap<QString, QStringList> all = bench.queue.source_reference_groups();
        QCOMPARE(all.size(), 2);
        QCOMPARE(all.at(all.keys().first()), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(all.at(all.keys().last()), QStringList{QStringLiteral("b")});
        // The filter works on clips, not on groups: c drops out of the group it shares with a
        // because c itself is online, and b's group disappears entirely.
        const OrderedMap<QString, QStringList> offline = bench.queue.source_reference_groups(true);
        QCOMPARE(offline.keys(), QList<QString>{all.keys().first()});
        QCOMPARE(offline.at(offline.keys().first()), QStringList{QStringLiteral("a")});
        // A clip's own id names its group.
        bench.host.sources[1].source_reference_id = QStringLiteral("src_kept");
        QVERIFY(bench.queue.source_reference_groups().contains(QStringLiteral("src_kept")));
    }

    // Playback is refused, with a status, while a changed source waits to be
    // read again; a source no clip reads refuses nothing.
    void changed_sources_refuse_playback() {
        SourcesBench bench;
        // The path need not exist, because the check compares keys and does not read the file.
        const QString path = QStringLiteral("/nonexistent/v.mp4");
        bench.host.sources = {{QStringLiteral("a"), ClipKind::Video, path, QString(), false}};
        QVERIFY(!bench.queue.playback_blocked_by_changed_sources());
        QVERIFY(bench.host.services.statuses.isEmpty());
        // An entry is keyed by canonical path and kind. Building it with the queue's own canonical
        // form makes sure the spelling is the one the queue looks up; here it names a file no clip
        // reads.
        bench.queue.changed_sources().insert(
            changed_key_text({bench.queue.canonical_media_path(QStringLiteral("/nonexistent/other.mp4")), QStringLiteral("video")}));
        QVERIFY(!bench.queue.playback_blocked_by_changed_sources());
        bench.queue.changed_sources().insert(changed_key_text({bench.queue.canonical_media_path(path), QStringLiteral("video")}));
        QVERIFY(bench.queue.playback_blocked_by_changed_sources());
        // One status in total, which also shows that the two earlier calls, both returning false,
        // stayed silent.
        QCOMPARE(bench.host.services.statuses.size(), 1);
        QCOMPARE(bench.host.services.statuses.first().text,
                 QStringLiteral("変更された素材を読み込み直しています。完了後にもう一度再生してください。"));
    }
};

// A core application is enough because nothing here draws. The moc output is included below since
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestProjectSources)
#include "tst_project_sources.moc"
