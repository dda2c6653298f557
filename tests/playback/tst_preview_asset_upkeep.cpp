// The preview's background assets following the project, on a fake host:
// stills asked for again when a track's switches change, proxies and stills
// after an undo or redo of a few clips, the idle clean-up of the proxy
// bookkeeping once a clip is gone, and a changed source's proxies forgotten.
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"

#include "project/project_model.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace velmora;

namespace {

class UpkeepPreviewHost : public testing::NullPreviewHost {
public:
    LayerRuntimeMap clips;
    OrderedMap<QString, std::shared_ptr<TrackState>> tracks;
    qint64 position = 0;
    QObject parent;

    LayerRuntimeMap &layers() override { return clips; }
    const TrackState *track(const QString &track_id) const override {
        const auto *found = tracks.find(track_id);
        return found ? found->get() : nullptr;
    }
    qint64 duration_ms() const override { return 10000; }
    qint64 position_ms() const override { return position; }
    void set_position_ms(qint64 position_ms) override { position = position_ms; }
    qint64 fps_numerator() const override { return 30; }
    qint64 fps_denominator() const override { return 1; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    QObject *player_parent() override { return &parent; }
    QSet<QString> available_encoders() const override { return {QStringLiteral("libx264")}; }

    std::shared_ptr<LayerRuntime> add(const QString &id, ClipKind kind, const QString &path,
                                      const QString &track_id = QStringLiteral("t")) {
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state.layer_id = id;
        runtime->state.kind = kind;
        runtime->state.track_id = track_id;
        runtime->state.start_ms = 0;
        runtime->state.end_ms = 5000;
        runtime->state.path = path;
        VideoInfo info;
        info.width = 1920;
        info.height = 1080;
        info.fps = 30.0;
        info.duration_ms = 5000;
        runtime->video_info = info;
        clips.insert(id, runtime);
        return runtime;
    }
};

struct UpkeepFixture {
    UpkeepPreviewHost host;
    QTimer still_timer;
    PreviewController preview{host, host.services};

    UpkeepFixture() {
        host.services.clock = [] { return 1.0; };
        still_timer.setSingleShot(true);
        preview.set_timers(nullptr, nullptr, &still_timer);
    }
};

ProjectState upkeep_state(bool audio, bool video, bool locked) {
    ProjectState state;
    TrackState track;
    track.track_id = QStringLiteral("t");
    track.audio_enabled = audio;
    track.video_enabled = video;
    track.locked = locked;
    state.tracks.insert_or_assign(track.track_id, track);
    return state;
}

}  // namespace

class TestPreviewAssetUpkeep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A track changed: its sound or picture switch, or only its lock; the
    // stills go and come again only for a switch, and only while stopped.
    void track_switches_ask_for_stills_again_data() {
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("announced_before");
        QTest::addColumn<bool>("asked_again");
        QTest::newRow("picture off while stopped") << true << false << false << false << true << true;
        QTest::newRow("sound off while stopped") << false << true << false << false << true << true;
        QTest::newRow("lock only") << true << true << true << false << true << false;
        QTest::newRow("picture off while playing") << true << false << false << true << true << false;
        QTest::newRow("track never announced") << true << true << true << false << false << true;
    }
    void track_switches_ask_for_stills_again() {
        QFETCH(bool, audio);
        QFETCH(bool, video);
        QFETCH(bool, locked);
        QFETCH(bool, playing);
        QFETCH(bool, announced_before);
        QFETCH(bool, asked_again);
        UpkeepFixture f;
        const auto clip = f.host.add(QStringLiteral("a"), ClipKind::Video, QStringLiteral("/m/a.mp4"));
        if (announced_before) {
            ChangeSet added;
            added.added_tracks.insert(QStringLiteral("t"));
            f.preview.follow_project_change(upkeep_state(true, true, false), added);
        }
        clip->paused_still_key = QStringLiteral("shown");
        f.preview.set_paused_still_last_signature_for_test(QStringLiteral("answered"));
        f.preview.set_playing_for_test(playing);
        ChangeSet changed;
        changed.changed_tracks.insert(QStringLiteral("t"));
        f.preview.follow_project_change(upkeep_state(audio, video, locked), changed);
        QCOMPARE(!clip->paused_still_key.has_value(), asked_again);
        // The answered request is forgotten with the stills, or the same
        // request at this playhead would not show them again.
        QCOMPARE(!f.preview.paused_still_last_signature().has_value(), asked_again);
        QCOMPARE(f.still_timer.isActive(), asked_again);
        if (asked_again) QCOMPARE(f.still_timer.interval(), 420);
    }

    // A clip change alone, or a second announcement of the same switches,
    // leaves shown stills alone.
    void unchanged_switches_leave_stills() {
        UpkeepFixture f;
        const auto clip = f.host.add(QStringLiteral("a"), ClipKind::Video, QStringLiteral("/m/a.mp4"));
        ChangeSet added;
        added.added_tracks.insert(QStringLiteral("t"));
        f.preview.follow_project_change(upkeep_state(true, false, false), added);
        clip->paused_still_key = QStringLiteral("shown");
        ChangeSet clip_only;
        clip_only.changed_clips.insert(QStringLiteral("a"));
        f.preview.follow_project_change(upkeep_state(true, false, false), clip_only);
        ChangeSet same;
        same.changed_tracks.insert(QStringLiteral("t"));
        f.preview.follow_project_change(upkeep_state(true, false, false), same);
        QCOMPARE(clip->paused_still_key, std::optional<QString>(QStringLiteral("shown")));
        QVERIFY(!f.still_timer.isActive());
    }

    // An undo or redo of a few clips: a clip whose deinterlace mode changed
    // forgets its proxy; only video clips that still exist ask for one again.
    void history_patch_requeues_video_clips() {
        UpkeepFixture f;
        f.preview.set_auto_build_preview_proxies(true);
        const auto video = f.host.add(QStringLiteral("v"), ClipKind::Video, QStringLiteral("/m/v.mp4"));
        const auto base = f.host.add(QStringLiteral("b"), ClipKind::Base, QStringLiteral("/m/b.mp4"));
        video->preview_source_path = QStringLiteral("/cache/old-v.mp4");
        base->preview_source_path = QStringLiteral("/cache/old-b.mp4");
        const QStringList ids{QStringLiteral("v"), QStringLiteral("b"), QStringLiteral("gone")};
        f.preview.follow_history_patch(ids, ids);
        QVERIFY(!video->preview_source_path);
        QVERIFY(!base->preview_source_path);
        const QString key = f.preview.preview_proxy_key(QStringLiteral("/m/v.mp4"), PreviewProfile{480, 270, 15.0});
        // No ffmpeg here: the build waits in the queue.
        QCOMPARE(f.preview.proxy_queue(), QList<QString>{key});
        QVERIFY(f.still_timer.isActive());

        // While playing nothing is asked of the stills.
        f.still_timer.stop();
        f.preview.set_playing_for_test(true);
        f.preview.follow_history_patch({}, {QStringLiteral("v")});
        QVERIFY(!f.still_timer.isActive());
        QCOMPARE(f.preview.counters().proxy_request_coalesced, 1);
    }

    // The idle clean-up keeps the live clip's proxy, drops a removed clip's,
    // and forgets a result whose file went away; the files stay.
    void idle_cleanup_keeps_live_proxy_keys() {
        QTemporaryDir dir;
        UpkeepFixture f;
        f.host.add(QStringLiteral("v"), ClipKind::Video, QStringLiteral("/m/v.mp4"));
        const PreviewProfile profile{480, 270, 15.0};
        const QString live = f.preview.preview_proxy_key(QStringLiteral("/m/v.mp4"), profile);
        const QString dead = f.preview.preview_proxy_key(QStringLiteral("/m/removed.mp4"), profile);
        for (const QString &key : {live, dead}) {
            QFile file(dir.filePath(key + QStringLiteral(".mp4")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
            f.preview.add_proxy_work_for_test(key, PreviewProxyJob{}, file.fileName());
        }
        f.preview.prune_preview_proxy_keys();
        QCOMPARE(f.preview.proxy_queue(), QList<QString>{live});
        QCOMPARE(f.preview.proxy_jobs().keys(), QList<QString>{live});
        QCOMPARE(f.preview.proxy_enqueued(), QSet<QString>{live});
        QCOMPARE(f.preview.preview_proxy_results().keys(), QList<QString>{live});
        QVERIFY(QFile::exists(dir.filePath(dead + QStringLiteral(".mp4"))));

        QVERIFY(QFile::remove(dir.filePath(live + QStringLiteral(".mp4"))));
        f.preview.prune_preview_proxy_keys();
        QVERIFY(f.preview.preview_proxy_results().isEmpty());
        QCOMPARE(f.preview.proxy_queue(), QList<QString>{live});
    }

    // A source changed on disk: its proxies leave the queue, the jobs, the
    // marks and the results, and a clip showing one goes back to its
    // source; another source's proxy and the clip showing it stay.
    void changed_source_forgets_only_its_proxies() {
        UpkeepFixture f;
        const auto changed = f.host.add(QStringLiteral("a"), ClipKind::Video, QStringLiteral("/m/a.mp4"));
        const auto other = f.host.add(QStringLiteral("b"), ClipKind::Video, QStringLiteral("/m/b.mp4"));
        const PreviewProfile profile{480, 270, 15.0};
        const QString changed_key = f.preview.preview_proxy_key(QStringLiteral("/m/a.mp4"), profile);
        const QString other_key = f.preview.preview_proxy_key(QStringLiteral("/m/b.mp4"), profile);
        for (const auto &[key, source] : {std::pair{changed_key, QStringLiteral("/m/a.mp4")},
                                          std::pair{other_key, QStringLiteral("/m/b.mp4")}}) {
            PreviewProxyJob job;
            job.source_path = source;
            f.preview.add_proxy_work_for_test(key, job, QStringLiteral("/p/") + key + QStringLiteral(".mp4"));
        }
        changed->preview_source_path = QStringLiteral("/p/") + changed_key + QStringLiteral(".mp4");
        other->preview_source_path = QStringLiteral("/p/") + other_key + QStringLiteral(".mp4");

        f.preview.forget_source_work(QStringLiteral("/m/a.mp4"));
        QCOMPARE(f.preview.proxy_queue(), QList<QString>{other_key});
        QCOMPARE(f.preview.proxy_jobs().keys(), QList<QString>{other_key});
        QCOMPARE(f.preview.proxy_enqueued(), QSet<QString>{other_key});
        QCOMPARE(f.preview.preview_proxy_results().keys(), QList<QString>{other_key});
        QVERIFY(!changed->preview_source_path);
        QCOMPARE(other->preview_source_path, std::optional<QString>(QStringLiteral("/p/") + other_key + QStringLiteral(".mp4")));
    }
};

QTEST_MAIN(TestPreviewAssetUpkeep)
#include "tst_preview_asset_upkeep.moc"
