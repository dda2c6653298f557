// The preview controller's sound on a fake host with an injected clock: the
// audio step's choice between the detached players and the standard hold
// (matches injected through the offset cache), its status lines, the
// environment switch that turns it off, the hold's release and time-out,
// the master that stays, and the detached players' disposal one at a time.
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"

#include "playback/preview_player.h"
#include "playback/seek.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QMediaMetaData>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace velmora;

namespace {

// A host that answers the controller from plain public fields, so that a test sets up a scene by
// assigning them and changes it between two calls. Questions not overridden here fall to
// NullPreviewHost, whose services also collect the status texts and log lines that the tests read
// back.
class AudioFakeHost : public testing::NullPreviewHost {
public:
    LayerRuntimeMap clips;
    qint64 position = 1000;
    // Counted in seconds. Tests move it by hand, which lets them stop a fraction of a millisecond
    // before or after a time-out without waiting.
    double clock = 100.0;
    // Adds real elapsed time to the clock. Tests whose outcome depends on real players or on
    // timers that fire in the event loop turn it on, since a standing clock would keep time-based
    // steps from coming due.
    bool running_clock = false;
    QElapsedTimer real;
    QString accuracy = QStringLiteral("auto");
    // What the host reports, not what the machine has. It is off by default, so the decision tests
    // can choose detached players without any being created.
    bool device = false;
    OrderedMap<QString, AudioPeaks> waveforms;
    // Owns the players made for the clips. It is declared after the clip map and so is destroyed
    // before it, which is why the fixture empties the map itself while the players are still
    // there.
    QObject parent;

    LayerRuntimeMap &layers() override { return clips; }
    const TrackState *track(const QString &) const override { return nullptr; }
    qint64 duration_ms() const override { return 20000; }
    qint64 position_ms() const override { return position; }
    void set_position_ms(qint64 position_ms) override { position = position_ms; }
    qint64 fps_numerator() const override { return 25; }
    qint64 fps_denominator() const override { return 1; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    double read_clock() const { return clock + (running_clock ? real.elapsed() / 1000.0 : 0.0); }
    // Each non-empty path passes as a file, so tests can name media that does not exist. The
    // player is still created for it but does not load, which the time-out test depends on.
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    QObject *player_parent() override { return &parent; }
    bool performance_monitor_enabled() const override { return true; }
    // A layer without an entry yields no peaks, and then only the injected matches or the
    // same-file rule can pair it.
    std::optional<AudioPeaks> waveform_for_layer(const QString &layer_id) const override {
        const AudioPeaks *found = waveforms.find(layer_id);
        return found ? std::optional<AudioPeaks>(*found) : std::nullopt;
    }
    QString effective_audio_sync_accuracy() const override { return accuracy; }
    bool audio_output_available() const override { return device; }

    // Builds a clip that counts as audible without probing a file: sound switched on, one audio
    // stream in its info and, by default, a span of 0 to 10000 ms around the host's position of
    // 1000. The returned pointer shares the record with the map, so later changes to its state
    // reach the controller directly.
    std::shared_ptr<LayerRuntime> add_audible(const QString &id, const QString &path, ClipKind kind = ClipKind::Video,
                                              qint64 start = 0, qint64 end = 10000) {
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state.layer_id = id;
        runtime->state.kind = kind;
        runtime->state.start_ms = start;
        runtime->state.end_ms = end;
        runtime->state.path = path;
        runtime->state.audio_enabled = true;
        VideoInfo info;
        info.audio_streams.append(AudioStreamInfo{});
        runtime->video_info = info;
        clips.insert(id, runtime);
        return runtime;
    }
    // Counts exact matches over the whole life of the fixture. It is not reset by a stop, so a
    // test with two runs expects the sum of both.
    int count_status(const QString &text) const { return int(services.status_texts().count(text)); }
    QStringList log_with(const QString &prefix) const {
        QStringList out;
        for (const QString &line : services.log_lines)
            if (line.startsWith(prefix)) out << line;
        return out;
    }
};

// Wires a controller to the fake host and to its three timers. The controller keeps using the host
// and the timers through references and pointers, so all of them have to outlive it.
struct AudioFixture {
    AudioFakeHost host;
    std::unique_ptr<PreviewController> preview;
    QTimer clock_timer;
    QTimer seek_timer;
    QTimer hold_timer;

    AudioFixture() {
        host.real.start();
        clock_timer.setInterval(50);
        seek_timer.setInterval(PREVIEW_SEEK_DEBOUNCE_MS);
        seek_timer.setSingleShot(true);
        // The lambda holds the address of the host inside this object, so the fixture has to stay
        // where it was constructed.
        host.services.clock = [h = &host] { return h->read_clock(); };
        preview = std::make_unique<PreviewController>(host, host.services);
        // The timers are handed over before connect_timers, which needs to know them to attach the
        // controller to their time-outs.
        preview->set_clock_timer(&clock_timer);
        preview->set_timers(&seek_timer, &hold_timer, nullptr);
        preview->connect_timers();
    }
    ~AudioFixture() {
        // Members are destroyed in reverse order, which would take the timers away before the
        // controller. Resetting it here reverses that, and the clip records go next, while the
        // host and the players' parent still exist.
        preview.reset();
        host.clips.clear();
    }
    // Injects the search's answer for (master, candidate).
    void inject_match(const QString &master, const QString &candidate, qint64 offset_ms, double score = 0.9) {
        // Both clips must have been added already, since the results of find are dereferenced. The
        // cache key is computed from the two records, so their path and stream have to be final
        // before the match is injected.
        const auto a = *host.clips.find(master);
        const auto b = *host.clips.find(candidate);
        preview->cache_preview_audio_offset_result(preview->audio_sync_offset_cache_key(*a, *b),
                                                   AudioOffsetMatch{score, offset_ms});
    }
    std::shared_ptr<LayerRuntime> clip(const QString &id) { return *host.clips.find(id); }
    QStringList pending() const { return preview->audio_sync_pending_ids().values(); }
    QStringList detached() const { return preview->detached_audio_ids().values(); }
    // Playback starts where a paused pass already loaded the players (a
    // player loaded afresh starts without a hold).
    void play() {
        // The forced pass creates the players while playback is still stopped. Toggling after it
        // makes the sound step see clips that already have a player, and so the hold can apply.
        preview->sync_overlay_players(host.position, true);
        preview->toggle_playback();
    }
    // One clock tick of playback, `seconds` later.
    void tick(double seconds) {
        // Only the clock moves; the tick is called directly and not by the timer, so no event loop
        // has to run and each test controls how many ticks happen.
        host.clock += seconds;
        preview->on_project_playback_tick();
    }
};

// Sets an environment switch for the life of a scope.
struct ScopedEnv {
    QByteArray name;
    // The tests create this before the fixture, so the switch is in place whenever the controller
    // reads it. The destructor removes the variable again, also when a failed check leaves the
    // function early, and the next row starts without it.
    ScopedEnv(const char *key, const QByteArray &value) : name(key) { qputenv(key, value); }
    ~ScopedEnv() { qunsetenv(name.constData()); }
};

// Irregular beep instants (ms), so that only one shift lines two copies up.
const QList<int> AUDIO_TEST_BURSTS{300, 1250, 1900, 3100, 3600, 4850, 5400, 6700, 7300};

// The peaks a waveform of such a file holds: loud inside a beep.
AudioPeaks burst_peaks(int seconds, int delay_ms) {
    // One bin covers 25 ms, 40 to the second. A beep lasts 100 ms and so fills four bins: the one
    // at 300 makes bins 12 to 15 loud, and with a delay of 100 ms it is bins 16 to 19. The delay
    // therefore shifts the whole pattern by a whole number of bins when it is a multiple of 25.
    AudioPeaks peaks;
    for (int bin = 0; bin < seconds * 40; ++bin) {
        const int t = bin * 25;
        bool loud = false;
        for (const int start : AUDIO_TEST_BURSTS) loud = loud || (t >= start + delay_ms && t < start + delay_ms + 100);
        peaks.peaks.append(char(loud ? 200 : 5));
    }
    return peaks;
}

// Status lines are compared character by character, so these have to follow the controller's
// wording exactly, including the full-width colon and the clip count.
const QString HIGH_AUTO = QStringLiteral("プレビュー音声同期：自動・高精度 2/4クリップ");
const QString WAITING_ONE = QStringLiteral("プレビュー音声同期：待機中（有効音声1本）");

}  // namespace

class TestPreviewAudio : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;

    // Media made once for the tests that play real files.
    QString media(const QString &name) {
        // Files are made on first use and kept in the class's temporary folder, so several tests
        // can share one. An unknown name or a failed encode gives an empty path, which callers
        // check before they go on.
        const QString path = _dir.filePath(name);
        if (QFileInfo::exists(path)) return path;
        QString error;
        bool made = false;
        if (name == QStringLiteral("two-streams.mp4"))
            made = velmora::testing::make_test_video(path, 2.0, QStringLiteral("25"), 2, &error);
        else if (name == QStringLiteral("bursts.mp4"))
            made = velmora::testing::make_tone_burst_media(path, 8.0, AUDIO_TEST_BURSTS, 100, 0, 1000, true, &error);
        else if (name == QStringLiteral("bursts-later.m4a"))
            made = velmora::testing::make_tone_burst_media(path, 8.0, AUDIO_TEST_BURSTS, 100, 100, 2000, false, &error);
        if (!made) qWarning("%s", qPrintable(error));
        return made ? path : QString();
    }
    // The player is tested first because a clip has none until a pass has created it. This makes
    // the function usable as a polling condition right after the clips are added.
    static bool loaded(const std::shared_ptr<LayerRuntime> &runtime) {
        return runtime->player && preview_media_ready(runtime->player->mediaStatus());
    }

private Q_SLOTS:
    // A skip in initTestCase skips every test of the class, also those that use made-up paths and
    // no media.
    void initTestCase() {
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg is not installed");
    }

    // ---- The audio step ----------------------------------------------------

    void remedy_follows_mode_and_offset_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("offset_ms");  // -1: no match at all
        QTest::addColumn<bool>("detached_off");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("detached");
        QTest::addColumn<QStringList>("held");
        const QStringList none;
        const QStringList both{QStringLiteral("a"), QStringLiteral("b")};
        const QStringList b{QStringLiteral("b")};
        // In auto mode the offset decides. From 25 ms on the second clip goes to a detached
        // player, while 10 ms is left to the standard hold, which mutes both clips until they are
        // ready. No row has both remedies at once.
        QTest::newRow("auto, 40 ms: detached") << "auto" << 40 << false << HIGH_AUTO << b << none;
        QTest::newRow("auto, 10 ms: standard, master held")
            << "auto" << 10 << false << QStringLiteral("プレビュー音声同期：自動・標準") << none << both;
        QTest::newRow("auto, 25 ms is a fixed offset") << "auto" << 25 << false << HIGH_AUTO << b << none;
        // In high mode the same 10 ms that auto leaves to the hold already gets a detached player.
        QTest::newRow("high, 10 ms: detached")
            << "high" << 10 << false << QStringLiteral("プレビュー音声同期：高精度 2/4クリップ") << b << none;
        // With detached players switched off, even a 40 ms offset in high mode ends in the
        // standard hold, and the status line says standard, not high.
        QTest::newRow("high without detached players: standard")
            << "high" << 40 << true << QStringLiteral("プレビュー音声同期：標準") << none << both;
        QTest::newRow("standard, 40 ms") << "standard" << 40 << false << QStringLiteral("プレビュー音声同期：標準")
                                         << none << both;
        // Nothing is injected and the clips have neither a waveform nor a common file, so the
        // search has nothing to pair. Two audible clips without a match are not held.
        QTest::newRow("no match") << "auto" << -1 << false
                                  << QStringLiteral("プレビュー音声同期：待機中（同一音声を検出していません）") << none
                                  << none;
        QTest::newRow("off") << "off" << 40 << false << QStringLiteral("プレビュー音声同期：オフ") << none << none;
    }
    void remedy_follows_mode_and_offset() {
        QFETCH(QString, mode);
        QFETCH(int, offset_ms);
        QFETCH(bool, detached_off);
        QFETCH(QString, status);
        QFETCH(QStringList, detached);
        QFETCH(QStringList, held);
        std::optional<ScopedEnv> env;
        // Emplaced before the fixture exists and destroyed after it, so the switch covers the
        // controller's whole life.
        if (detached_off) env.emplace("VELMORA_DISABLE_DETACHED_AUDIO_SYNC", "1");
        AudioFixture f;
        f.host.accuracy = mode;
        f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/camera.mp4"));
        f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/recorder.wav"), ClipKind::Audio);
        if (offset_ms >= 0) f.inject_match(QStringLiteral("a"), QStringLiteral("b"), offset_ms);
        f.play();
        // The master is chosen in every row, also with sync off, because the playback clock
        // follows it regardless of the remedy.
        QCOMPARE(f.preview->audio_master_id(), std::optional<QString>(QStringLiteral("a")));
        // Exactly one line is expected: none would mean that the decision was not reported, and
        // two that it was taken twice.
        QCOMPARE(f.host.count_status(status), 1);
        QCOMPARE(f.detached(), detached);
        QCOMPARE(f.pending(), held);
        for (const QString &id : {QStringLiteral("a"), QStringLiteral("b")})
            QCOMPARE(f.clip(id)->audio_sync_hold, held.contains(id));
        // The hold timer runs exactly when something is held. Left running without a hold it would
        // poll for nothing, and a hold without it would not be released.
        QCOMPARE(f.hold_timer.isActive(), !held.isEmpty());
        if (!detached.isEmpty()) {
            // The offset and score of the match are copied to the clip's record, from which the
            // detached player takes its position.
            QCOMPARE(f.clip(QStringLiteral("b"))->detached_audio_offset_ms, offset_ms);
            QCOMPARE(f.clip(QStringLiteral("b"))->detached_audio_score, 0.9);
        }
        // A later tick with the same audible clips keeps the decision and
        // does not search again.
        const int lines = int(f.host.log_with(QStringLiteral("audio-offset-match")).size());
        f.tick(0.05);
        QCOMPARE(f.host.log_with(QStringLiteral("audio-offset-match")).size(), lines);
        QCOMPARE(f.detached(), detached);
        QCOMPARE(f.host.count_status(status), 1);
        // Stop empties every sync set and releases every hold at once.
        f.preview->pause_project_playback();
        // These checks come straight after the stop without any event processing, so the release
        // must not depend on a timer.
        QVERIFY(f.detached().isEmpty());
        QVERIFY(f.pending().isEmpty());
        QVERIFY(f.preview->audio_sync_group_ids().isEmpty());
        QVERIFY(f.preview->audio_sync_status_token().isEmpty());
        QVERIFY(!f.hold_timer.isActive());
        QVERIFY(!f.clip(QStringLiteral("a"))->audio_sync_hold && !f.clip(QStringLiteral("b"))->audio_sync_hold);
        // A release check that still fires finds nothing to release.
        f.preview->check_preview_audio_sync_release();
        QVERIFY(f.host.log_with(QStringLiteral("audio-sync-ready")).isEmpty());
    }

    void the_master_is_held_only_on_the_first_pass_or_a_forced_one() {
        AudioFixture f;
        f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/b.mp4"));
        // Clip "c" begins at 3000 and the host stands at 1000, so the first pass sees only "a" and
        // "b" as audible.
        f.host.add_audible(QStringLiteral("c"), QStringLiteral("/media/c.mp4"), ClipKind::Video, 3000, 10000);
        f.inject_match(QStringLiteral("a"), QStringLiteral("b"), 10);
        // Offsets of 10 and 0 ms both lie below the limit for detached players in auto mode. All
        // three clips therefore use the hold, which is the remedy under test.
        f.inject_match(QStringLiteral("a"), QStringLiteral("c"), 0);
        f.play();
        QCOMPARE(f.pending(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        // "c" becomes audible: the set changed, a scan of an ordinary pass
        // holds the others and leaves the master sounding.
        f.host.position = 3000;
        f.preview->sync_overlay_players(3000, false);
        // Silencing the master in an ordinary pass would cut sound that is already playing, so
        // only the clips that have to line up with it are held. "b" is held again although it was
        // in the first group.
        QCOMPARE(f.pending(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        QVERIFY(!f.clip(QStringLiteral("a"))->audio_sync_hold);
        // A forced pass (after a seek) holds the master too.
        f.preview->sync_overlay_players(3000, true);
        // After a seek every player has to find its place again, the master included, so nothing
        // is gained by letting it sound first.
        QCOMPARE(f.pending(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    }

    void one_audible_clip_waits_once_per_run_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("shown_per_run");
        QTest::newRow("auto") << "auto" << 1;
        QTest::newRow("high") << "high" << 1;
        QTest::newRow("standard says nothing") << "standard" << 0;
    }
    void one_audible_clip_waits_once_per_run() {
        QFETCH(QString, mode);
        QFETCH(int, shown_per_run);
        AudioFixture f;
        f.host.accuracy = mode;
        f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        f.play();
        // Five further ticks with the same single clip must not repeat the message. It belongs to
        // the change of state and not to the tick.
        for (int i = 0; i < 5; ++i) f.tick(0.05);
        QCOMPARE(f.host.count_status(WAITING_ONE), shown_per_run);
        QVERIFY(f.pending().isEmpty());
        f.preview->pause_project_playback();
        f.play();
        f.tick(0.05);
        // Stopping clears what was reported last, so the next run says it once more. The count
        // spans both runs, hence twice the figure per run, and it stays 0 in standard mode.
        QCOMPARE(f.host.count_status(WAITING_ONE), 2 * shown_per_run);
    }

    void disabled_audible_sync_scans_holds_and_says_nothing() {
        ScopedEnv env("VELMORA_DISABLE_AUDIBLE_SYNC", "1");
        AudioFixture f;
        f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/a.mp4"));  // the same file: would match
        f.play();
        // The three ticks cover 2.7 seconds, so a search repeated after some time would have had
        // its chance to show up, too.
        for (int i = 0; i < 3; ++i) f.tick(0.9);
        QVERIFY(f.host.log_with(QStringLiteral("audio-offset-match")).isEmpty());
        // An empty cache proves that the two clips were not even compared: equal paths match
        // without a waveform, and such a match is stored.
        QVERIFY(f.preview->audio_sync_offset_cache().isEmpty());
        QVERIFY(f.pending().isEmpty());
        QVERIFY(f.detached().isEmpty());
        QVERIFY(f.host.log_with(QStringLiteral("preview-audio-sync-status")).isEmpty());
        // The clock still follows a master.
        QCOMPARE(f.preview->audio_master_id(), std::optional<QString>(QStringLiteral("a")));
    }

    void the_master_stays_when_a_sequence_clip_becomes_audible() {
        AudioFixture f;
        f.host.add_audible(QStringLiteral("cam"), QStringLiteral("/media/cam.mp4"));
        auto base = f.host.add_audible(QStringLiteral("base"), QStringLiteral("/media/base.mp4"), ClipKind::Base);
        // The sequence clip starts silent, so "cam" is the only candidate when the master is
        // chosen for the first time.
        base->state.audio_enabled = false;
        f.play();
        QCOMPARE(f.preview->audio_master_id(), std::optional<QString>(QStringLiteral("cam")));
        base->state.audio_enabled = true;
        // The tick has to notice the new audible clip, as the count of 2 shows, yet keep the
        // master. Changing it in mid-playback would move the clock over to another player with its
        // own position.
        f.tick(0.05);
        QCOMPARE(f.preview->active_audio_ids().size(), 2);
        QCOMPARE(f.preview->audio_master_id(), std::optional<QString>(QStringLiteral("cam")));
        // Chosen afresh, the sequence clip comes first.
        f.preview->pause_project_playback();
        // The master is cleared explicitly so that the next run has to choose again. "base" then
        // wins although it was added second: the kind of clip counts before the order.
        f.preview->set_audio_master_for_test(std::nullopt);
        f.play();
        QCOMPARE(f.preview->audio_master_id(), std::optional<QString>(QStringLiteral("base")));
    }

    void same_file_matches_without_a_waveform_and_misses_are_not_cached() {
        AudioFixture f;
        auto a = f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        auto same = f.host.add_audible(QStringLiteral("same"), QStringLiteral("/media/a.mp4"));
        auto other_stream = f.host.add_audible(QStringLiteral("other"), QStringLiteral("/media/a.mp4"));
        // The same file but another stream is different sound, so the shortcut for equal files
        // must not apply. With no waveform under its id there is nothing else to compare.
        other_stream->state.selected_audio_stream = 1;
        auto noise = f.host.add_audible(QStringLiteral("noise"), QStringLiteral("/media/n.mp4"));
        // Uncorrelated peaks for the two with a waveform.
        AudioPeaks pa;
        AudioPeaks pn;
        // Two simple generators with fixed seeds, of which one middle byte is kept at each step.
        // The peaks look like noise but are the same on each run, so a chance match cannot come
        // and go.
        unsigned x = 1;
        unsigned y = 977;
        for (int i = 0; i < 400; ++i) {
            x = x * 1103515245u + 12345u;
            y = y * 69069u + 1u;
            pa.peaks.append(char((x >> 16) & 0xff));
            pn.peaks.append(char((y >> 16) & 0xff));
        }
        f.host.waveforms.insert(QStringLiteral("a"), pa);
        f.host.waveforms.insert(QStringLiteral("noise"), pn);
        QCOMPARE(f.preview->audio_sync_similarity_offset(*a, *same, 5000), std::optional<AudioOffsetMatch>(AudioOffsetMatch{1.0, 0}));
        // The found match is stored, while the two misses below leave the count at 1. A miss may
        // only mean that a waveform is not ready yet, and storing it would block a later,
        // successful search.
        QCOMPARE(f.preview->audio_sync_offset_cache().size(), 1);
        QVERIFY(!f.preview->audio_sync_similarity_offset(*a, *other_stream, 5000));  // no waveform of its own
        QVERIFY(!f.preview->audio_sync_similarity_offset(*a, *noise, 5000));
        QCOMPARE(f.preview->audio_sync_offset_cache().size(), 1);
        // Found through the peaks: "shifted" carries a's peaks 100 ms later.
        auto shifted = f.host.add_audible(QStringLiteral("shifted"), QStringLiteral("/media/s.mp4"));
        AudioPeaks ps;
        // Four empty bins of 25 ms in front delay the copy by 100 ms, the shift expected below.
        ps.peaks = QByteArray(4, char(0)) + pa.peaks;
        f.host.waveforms.insert(QStringLiteral("shifted"), ps);
        const auto found = f.preview->audio_sync_similarity_offset(*a, *shifted, 5000);
        QVERIFY(found);
        QCOMPARE(found->shift_ms, 100);
        QCOMPARE(f.preview->audio_sync_offset_cache().size(), 2);
        // The matches name the master first, then each match.
        const auto matches = f.preview->matching_preview_audio_sync_offsets(
            {QStringLiteral("a"), QStringLiteral("noise"), QStringLiteral("shifted")}, QStringLiteral("a"), 5000);
        // "noise" was asked for but has no match, so it is left out entirely and not listed with
        // an offset of 0, which would mean perfectly in step.
        QCOMPARE(matches.keys(), (QStringList{QStringLiteral("a"), QStringLiteral("shifted")}));
        QCOMPARE(matches.at(QStringLiteral("shifted")).first, 100);
        // A master that has no clip gives an empty result and no failure, since a clip can be
        // removed between the choice of the master and the search.
        QVERIFY(f.preview->matching_preview_audio_sync_offsets({QStringLiteral("a")}, QStringLiteral("gone"), 0)
                    .isEmpty());
    }

    // ---- The hold ---------------------------------------------------------------

    void hold_of_players_that_never_load_times_out() {
        AudioFixture f;
        f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/missing-a.mp4"));
        f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/missing-b.mp4"));
        f.inject_match(QStringLiteral("a"), QStringLiteral("b"), 0);
        f.play();
        // The host accepts the paths, so players exist and are held, but their media does not
        // load. Only the time-out can end this hold.
        QCOMPARE(f.pending().size(), 2);
        // The limit lies between the two checks: at 519 ms both clips are still held, and 2 ms
        // later, at 521, they are let go. The clock is moved by hand and the release is called
        // directly, so the speed of the machine does not matter.
        f.host.clock += 0.519;
        f.preview->check_preview_audio_sync_release();
        QCOMPARE(f.pending().size(), 2);
        QVERIFY(f.hold_timer.isActive());
        f.host.clock += 0.002;
        f.preview->check_preview_audio_sync_release();
        QVERIFY(f.pending().isEmpty());
        QVERIFY(!f.hold_timer.isActive());
        QVERIFY(!f.clip(QStringLiteral("a"))->audio_sync_hold);
        // The log line records how long the hold lasted and that it ended by time-out, which tells
        // it apart from a release of ready players.
        QCOMPARE(f.host.log_with(QStringLiteral("audio-sync-ready")),
                 QStringList{QStringLiteral("audio-sync-ready | layers=2 wait_ms=521.0 timeout=1")});
    }

    void a_clip_that_leaves_is_dropped_from_the_hold() {
        AudioFixture f;
        f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/b.mp4"));
        f.host.add_audible(QStringLiteral("c"), QStringLiteral("/media/c.mp4"));
        // Playback is switched on through the test hook, without the start's own sound step, so
        // that the hold below is armed only by the direct calls.
        f.preview->set_playing_for_test(true);
        f.preview->sync_overlay_players(1000, false);
        f.preview->arm_preview_audio_sync({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")},
                                          QStringLiteral("a"));
        // The second argument names the master, which stays out of the hold unless the call is
        // forced.
        QCOMPARE(f.pending(), (QStringList{QStringLiteral("b"), QStringLiteral("c")}));
        // Releasing a subset keeps the timer for the rest.
        f.preview->clear_preview_audio_sync_hold(QStringList{QStringLiteral("b")});
        QCOMPARE(f.pending(), QStringList{QStringLiteral("c")});
        QVERIFY(!f.clip(QStringLiteral("b"))->audio_sync_hold);
        QVERIFY(f.hold_timer.isActive());
        // Arming anew without a clip releases it.
        f.preview->arm_preview_audio_sync({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
        QCOMPARE(f.pending(), QStringList{QStringLiteral("b")});
        QVERIFY(!f.clip(QStringLiteral("c"))->audio_sync_hold);
        // A held clip gone silent is not waited for.
        f.preview->set_audio_active_for_test(QStringLiteral("b"), false);
        // The clock has not moved in this test, so the release cannot be a time-out. It follows
        // from "b" no longer being audible; waiting for a silent clip would only delay the rest.
        f.preview->check_preview_audio_sync_release();
        QVERIFY(f.pending().isEmpty());
        QVERIFY(!f.clip(QStringLiteral("b"))->audio_sync_hold);
        // Once the last held clip is dropped the timer stops as well, in contrast to the partial
        // release above.
        QVERIFY(!f.hold_timer.isActive());
        // One id, or sync switched off, arms nothing.
        f.preview->arm_preview_audio_sync({QStringLiteral("a")}, QStringLiteral("a"), true);
        // A group of one has nobody to line up with, so even the forced call holds nothing.
        QVERIFY(f.pending().isEmpty());
    }

    // ---- Detached players' disposal ----------------------------------------------

    void detached_players_are_destroyed_one_at_a_time() {
        AudioFixture f;
        // The disposal spaces its steps in real time, so the host's clock has to run along with
        // the event loop.
        f.host.running_clock = true;
        auto a = f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        auto b = f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/b.mp4"));
        QElapsedTimer clock;
        clock.start();
        QList<std::pair<QString, qint64>> destroyed;
        int most_in_flight = 0;
        for (const auto &runtime : {a, b}) {
            // The players are created directly and given no source, because only their destruction
            // matters here. The host's parent owns them until the disposal takes over.
            runtime->detached_audio_player = new QMediaPlayer(&f.host.parent);
            runtime->detached_audio_offset_ms = 40;
            const QString id = runtime->state.layer_id;
            // A media player cuts its own signals as its destruction begins:
            // a child's end reports it.
            auto *sentinel = new QObject(runtime->detached_audio_player);
            // The id is captured by value because it belongs to one turn of the loop, while the
            // list and the clock outlive the connection and are captured by reference.
            QObject::connect(sentinel, &QObject::destroyed, [&, id] { destroyed.append({id, clock.elapsed()}); });
        }
        f.preview->destroy_detached_audio_player(a);
        f.preview->destroy_detached_audio_player(b);
        // The records let go at once; the objects leave later.
        QVERIFY(!a->detached_audio_player && !b->detached_audio_player);
        // The offset is reset with the player, so that a later player of the same clip does not
        // start from the old match.
        QCOMPARE(a->detached_audio_offset_ms, 0);
        QCOMPARE(f.preview->detached_audio_disposal_queue().size(), 2);
        QTimer probe;
        // Looks every millisecond at how many players are being torn down and keeps the highest
        // number. Checking only at the end would miss two that overlapped for a moment.
        QObject::connect(&probe, &QTimer::timeout, [&] {
            most_in_flight = std::max(most_in_flight, int(f.preview->retiring_player_tokens().size()));
        });
        probe.start(1);
        QTRY_COMPARE_WITH_TIMEOUT(destroyed.size(), 2, 5000);
        QTRY_VERIFY(!f.preview->detached_audio_disposal_active());
        QCOMPARE(destroyed[0].first, QStringLiteral("a"));
        // The first player is kept for at least 320 ms after it was handed over, and the second
        // follows at least 64 ms after the first. Both are lower bounds, so a slow machine cannot
        // fail them; the 5 second limit above only stops a disposal that hangs.
        QVERIFY2(destroyed[0].second >= 320, qPrintable(QString::number(destroyed[0].second)));
        QVERIFY2(destroyed[1].second - destroyed[0].second >= 64,
                 qPrintable(QString::number(destroyed[1].second - destroyed[0].second)));
        QVERIFY(most_in_flight <= 1);
        QCOMPARE(f.host.log_with(QStringLiteral("detached-audio-disposal-complete")),
                 (QStringList{QStringLiteral("detached-audio-disposal-complete | layer=a"),
                              QStringLiteral("detached-audio-disposal-complete | layer=b")}));
    }

    void detached_disposal_waits_for_other_teardown_and_survives_a_vanished_player() {
        AudioFixture f;
        auto a = f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        auto b = f.host.add_audible(QStringLiteral("b"), QStringLiteral("/media/b.mp4"));
        QPointer<QMediaPlayer> first = new QMediaPlayer(&f.host.parent);
        QPointer<QMediaPlayer> second = new QMediaPlayer(&f.host.parent);
        a->detached_audio_player = first;
        b->detached_audio_player = second;
        // Stands in for a removed clip being torn down. The two kinds of disposal share one rule,
        // a single destruction at a time, so the detached queue has to wait.
        f.preview->set_deleted_runtime_disposal_active_for_test(true);  // another destruction in flight
        f.preview->destroy_detached_audio_player(a);
        f.preview->destroy_detached_audio_player(b);
        // The queue must hold its players through guarded pointers: a plain pointer would dangle
        // from here on.
        delete second.data();  // gone before its turn
        // Well beyond the 320 ms and 64 ms that the disposal normally takes, so a queue that
        // ignored the other teardown would have destroyed the first player by now.
        QTest::qWait(700);
        QVERIFY(first);
        // The entry of the vanished player still counts; it is dealt with in its turn and not
        // removed early.
        QCOMPARE(f.preview->detached_audio_disposal_queue().size(), 2);
        f.preview->set_deleted_runtime_disposal_active_for_test(false);
        QTRY_VERIFY_WITH_TIMEOUT(!first, 5000);
        QTRY_VERIFY(f.preview->detached_audio_disposal_queue().isEmpty() && !f.preview->detached_audio_disposal_active());
        // Both entries are reported as complete, also the one whose player was already gone, so
        // the queue moves on and does not wait for a signal that cannot come.
        QCOMPARE(f.host.log_with(QStringLiteral("detached-audio-disposal-complete")).size(), 2);
    }

    void no_detached_player_without_a_device_or_while_stopped() {
        AudioFixture f;
        auto a = f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        f.preview->ensure_detached_audio_player(a);
        QVERIFY(!a->detached_audio_player);
        // The second half needs a real output, so the fake host now reports what the machine has.
        // Without one the test ends here with only the first rule checked.
        f.host.device = preview_audio_output_available();
        if (!f.host.device) return;
        // Text has nothing to play, and its empty path gives a player no source, even though
        // add_audible marks the clip as having sound.
        auto text = f.host.add_audible(QStringLiteral("t"), QString(), ClipKind::Text);
        f.preview->ensure_detached_audio_player(text);
        QVERIFY(!text->detached_audio_player);
        f.preview->ensure_detached_audio_player(a);
        QVERIFY(a->detached_audio_player && a->detached_audio_output);
        // A new detached player starts muted, because it is not yet at the right position and
        // would otherwise be heard out of step.
        QVERIFY(a->detached_audio_output->isMuted());
        // Stopped: the pass's detached step destroys it.
        f.preview->sync_detached_preview_audio(1000, false, {}, false);
        QVERIFY(!a->detached_audio_player);
    }

    // ---- Real media ------------------------------------------------------------------

    void stream_selection_switches_tracks_of_a_two_stream_file() {
        const QString path = media(QStringLiteral("two-streams.mp4"));
        QVERIFY(!path.isEmpty());
        AudioFixture f;
        auto a = f.host.add_audible(QStringLiteral("a"), path);
        a->state.selected_audio_stream = 1;
        f.preview->sync_overlay_players(1000, true);
        // The tracks are known only after loading, so switching any earlier would have no list to
        // choose from.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(a), 10000);
        QCOMPARE(a->player->audioTracks().size(), 2);
        if (!a->audio_output) {
            // No device: nothing to hear, and no track switch is tried (this
            // backend crashes on one without an output).
            f.preview->apply_audio_track_selection(a, true, 1000);
            QVERIFY(!a->active_audio_track);
            QSKIP("no audio output device");
        }
        // Without leave to switch, the stream stays.
        f.preview->apply_audio_track_selection(a, false, 1000);
        // The second argument gives leave to switch. While it is false the wish is kept in the
        // state only, and nothing is recorded as active.
        QVERIFY(!a->active_audio_track);
        f.preview->apply_audio_track_selection(a, true, 1000);
        QCOMPARE(a->player->activeAudioTrack(), 1);
        // The record of the active track is updated together with the player.
        QCOMPARE(a->active_audio_track, std::optional<int>(1));
        a->state.selected_audio_stream = 0;
        f.preview->apply_audio_track_selection(a, true, 1000);
        QCOMPARE(a->player->activeAudioTrack(), 0);
        // A choice past the listed tracks plays the last one.
        a->state.selected_audio_stream = 7;
        f.preview->apply_audio_track_selection(a, true, 1000);
        // The file has two tracks, so choice 7 is limited to index 1. A stored choice can outlast
        // a change of the file, and playing some track is preferred to silence.
        QCOMPARE(a->player->activeAudioTrack(), 1);
    }

    void output_level_and_mute_follow_the_clip() {
        if (!preview_audio_output_available()) QSKIP("no audio output device");
        AudioFixture f;
        auto a = f.host.add_audible(QStringLiteral("a"), QStringLiteral("/media/a.mp4"));
        // A clip may be set louder than an output can play; the output's level is limited to 1.0.
        a->state.volume = 2.0;
        f.preview->sync_overlay_players(1000, true);
        QVERIFY(a->audio_output);
        QAudioOutput *output = a->audio_output;
        f.preview->apply_audio_track_selection(a, false, 1000);
        QCOMPARE(output->volume(), 1.0f);
        QVERIFY(!output->isMuted());
        // Three causes mute the clip's own output and are tried in turn: a hold, a detached player
        // that sounds in its place, and the clip's sound being switched off. Lifting a cause has
        // to restore the sound, since mute is worked out anew on each call.
        a->audio_sync_hold = true;
        f.preview->apply_audio_track_selection(a, false, 1000);
        QVERIFY(output->isMuted());
        a->audio_sync_hold = false;
        f.preview->set_detached_audio_for_test(QStringLiteral("a"), true);
        f.preview->apply_audio_track_selection(a, false, 1000);
        QVERIFY(output->isMuted());
        f.preview->set_detached_audio_for_test(QStringLiteral("a"), false);
        f.preview->apply_audio_track_selection(a, false, 1000);
        QVERIFY(!output->isMuted());
        // Steps of 0.002 or less are not written.
        a->state.volume = 0.5;
        f.preview->apply_audio_track_selection(a, false, 1000);
        QCOMPARE(output->volume(), 0.5f);
        // 0.5015 differs from the written 0.5 by 0.0015 and is skipped, while 0.51 differs by 0.01
        // and goes through. The comparison is with the level of the output, so many tiny steps
        // still add up to a write.
        a->state.volume = 0.5015;
        f.preview->apply_audio_track_selection(a, false, 1000);
        QCOMPARE(output->volume(), 0.5f);
        a->state.volume = 0.51;
        f.preview->apply_audio_track_selection(a, false, 1000);
        QCOMPARE(output->volume(), 0.51f);
        // The clip's sound switched off mutes it.
        a->state.audio_enabled = false;
        f.preview->apply_audio_track_selection(a, false, 1000);
        QVERIFY(output->isMuted());
    }

    void two_clips_of_one_file_are_held_then_released() {
        if (!preview_audio_output_available()) QSKIP("no audio output device");
        const QString path = media(QStringLiteral("bursts.mp4"));
        QVERIFY(!path.isEmpty());
        AudioFixture f;
        f.host.running_clock = true;
        f.host.position = 0;
        auto a = f.host.add_audible(QStringLiteral("a"), path, ClipKind::Video, 0, 8000);
        auto b = f.host.add_audible(QStringLiteral("b"), path, ClipKind::Video, 0, 8000);
        f.preview->sync_overlay_players(0, true);
        // Both players are loaded before the start, so that the hold ends by their readiness and
        // the test does not depend on how fast the files open.
        QTRY_VERIFY_WITH_TIMEOUT(loaded(a) && loaded(b), 10000);
        f.preview->toggle_playback();
        // No match is injected and no waveform given: equal paths alone pair the clips at offset
        // 0, and that leads to the standard hold with the master included.
        QCOMPARE(f.pending(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QVERIFY(a->audio_output->isMuted() && b->audio_output->isMuted());
        QTRY_VERIFY_WITH_TIMEOUT(f.pending().isEmpty(), 5000);
        QVERIFY(!a->audio_sync_hold && !b->audio_sync_hold);
        QVERIFY(!a->audio_output->isMuted() && !b->audio_output->isMuted());
        // One line for two clips means that they were released together, which is the purpose of
        // the hold.
        QCOMPARE(f.host.log_with(QStringLiteral("audio-sync-ready")).size(), 1);
        QVERIFY(f.detached().isEmpty());
        f.preview->pause_project_playback();
    }

    void a_shifted_recording_sounds_through_a_detached_player_until_stop() {
        if (!preview_audio_output_available()) QSKIP("no audio output device");
        const QString picture = media(QStringLiteral("bursts.mp4"));
        const QString recorder = media(QStringLiteral("bursts-later.m4a"));
        QVERIFY(!picture.isEmpty() && !recorder.isEmpty());
        AudioFixture f;
        f.host.running_clock = true;
        f.host.device = true;
        f.host.position = 0;
        auto a = f.host.add_audible(QStringLiteral("a"), picture, ClipKind::Video, 0, 8000);
        auto b = f.host.add_audible(QStringLiteral("b"), recorder, ClipKind::Audio, 0, 8000);
        // The peaks are supplied by hand, but they describe the same beeps as the two files, the
        // second set 100 ms later. The search therefore finds the shift that the real media has.
        f.host.waveforms.insert(QStringLiteral("a"), burst_peaks(8, 0));
        f.host.waveforms.insert(QStringLiteral("b"), burst_peaks(8, 100));
        f.preview->sync_overlay_players(0, true);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(a) && loaded(b), 10000);
        f.preview->toggle_playback();
        QCOMPARE(f.detached(), QStringList{QStringLiteral("b")});
        QCOMPARE(b->detached_audio_offset_ms, 100);
        // A clip with a detached player is not held as well, and the master can sound at once.
        QVERIFY(f.pending().isEmpty());
        QVERIFY(b->detached_audio_player);
        QCOMPARE(b->detached_audio_source_path, std::optional<QString>(recorder));
        // Its own output is silent; the detached one sounds once it is on target.
        QVERIFY(b->audio_output->isMuted());
        QVERIFY(!a->audio_output->isMuted());
        // Both conditions are polled together: the player may already be running while it is still
        // muted and being moved to its target.
        QTRY_VERIFY_WITH_TIMEOUT(b->detached_audio_player->playbackState() == QMediaPlayer::PlayingState &&
                                     !b->detached_audio_output->isMuted(),
                                 8000);
        // Watches the object itself. The clip's record lets go of it at the stop, but the player
        // lives on until the disposal queue reaches it, which the last check waits for.
        const QPointer<QMediaPlayer> detached = b->detached_audio_player;
        f.preview->pause_project_playback();
        QVERIFY(!b->detached_audio_player);
        QVERIFY(f.detached().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!detached, 5000);
    }
};

// Players, timers and the polling macros need an application object and its event loop, which this
// form of the main function provides.
QTEST_MAIN(TestPreviewAudio)
#include "tst_preview_audio.moc"
