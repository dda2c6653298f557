// The preview controller applying rate corrections, hard seeks and seek
// recovery to real (sourceless) players on an injected clock: the native
// rate each player gets, the cool-down between drift seeks, the 80 ms at
// which a seek counts as landed, and reports from players that moved on.
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"

#include "canvas/transform_layer_item.h"

#include <QTest>
#include <memory>

using namespace velmora;

namespace {

// Stands in for the application around the controller. It feeds the controller one layer map and a
// clock that moves only when a test adds to it, and turns each reported metric, hard seek and
// recovery into one string, so a test can compare a whole event, field order included, in a single
// check.
class DriftHost : public testing::NullPreviewHost {
public:
    LayerRuntimeMap clips;
    // Counted in seconds, while latencies are reported in milliseconds: adding 0.25 here shows up
    // as 250 in a recovery entry. Starting above zero keeps a real start time distinct from the
    // 0.0 that seek_recovery_started_at holds once recovery has ended.
    double clock = 100.0;
    QObject parent;
    QStringList metrics;    // category + " " + detail
    QStringList hard_seeks; // reason layer target master
    QStringList recoveries; // reason layer latency target position

    LayerRuntimeMap &layers() override { return clips; }
    const TrackState *track(const QString &) const override { return nullptr; }
    qint64 duration_ms() const override { return 60000; }
    qint64 position_ms() const override { return 0; }
    void set_position_ms(qint64) override {}
    qint64 fps_numerator() const override { return 25; }
    qint64 fps_denominator() const override { return 1; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    double read_clock() const { return clock; }
    // Any non-empty path passes, so the fixture's clip path needs no media on disk.
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    QObject *player_parent() override { return &parent; }
    bool performance_monitor_enabled() const override { return true; }
    void record_operation_metric(const QString &category, double, const QString &detail, double) override {
        metrics << category + u' ' + detail;
    }
    void record_hard_seek(const QString &reason, double, const QString &layer_id, double target_ms, double, bool is_master,
                          double) override {
        // The two-string arg() fills %1 and %2 in one step, then the later calls take %3 and %4.
        // The double is printed with six significant digits, so 5000 gives "5000", but a target of
        // 1000000 would read "1e+06".
        hard_seeks << QStringLiteral("%1 %2 %3 %4").arg(reason, layer_id).arg(target_ms).arg(is_master ? 1 : 0);
    }
    void record_seek_recovery(const QString &reason, const QString &layer_id, double latency_ms, qint64 target_ms,
                              qint64 position_ms) override {
        recoveries << QStringLiteral("%1 %2 %3 %4 %5").arg(reason, layer_id).arg(latency_ms).arg(target_ms).arg(position_ms);
    }
};

// Joins one host, one controller and one video clip. The controller keeps working against the
// host, so host is declared first and outlives it.
struct DriftFixture {
    DriftHost host;
    std::unique_ptr<PreviewController> preview;
    std::shared_ptr<LayerRuntime> clip;

    explicit DriftFixture(bool with_player = true) {
        // Installed before the controller is built from these services. The lambda holds the
        // address of this fixture's host, so the fixture has to stay where it was constructed.
        host.services.clock = [h = &host] { return h->read_clock(); };
        preview = std::make_unique<PreviewController>(host, host.services);
        clip = std::make_shared<LayerRuntime>();
        clip->state.layer_id = QStringLiteral("v");
        clip->state.kind = ClipKind::Video;
        clip->video_info = VideoInfo{};
        clip->state.start_ms = 0;
        clip->state.end_ms = 30000;
        clip->state.path = QStringLiteral("/media/v.mp4");
        host.clips.insert(clip->state.layer_id, clip);
        // Passing with_player as false leaves the clip registered with no player, which is the
        // state the playerless rate request needs.
        if (with_player) QVERIFY(preview->ensure_preview_player(clip, true));
        host.metrics.clear();  // the player's creation
    }
    ~DriftFixture() {
        // The controller goes first, while the layers it may still reach are in the map. The clip
        // pointer is released after this body and before host, so the players' parent object is
        // still alive then.
        preview.reset();
        host.clips.clear();
    }
};

}  // namespace

// Each test builds its own DriftFixture, so no clock value, cool-down or recorded entry carries
// over. The slot ending in _data supplies the rows for the test of the same name.
class TestPreviewDrift : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void native_rate_combines_clip_transport_and_correction_data() {
        QTest::addColumn<double>("clip_rate");
        QTest::addColumn<double>("transport");
        QTest::addColumn<double>("correction");
        QTest::addColumn<double>("expected_correction");
        QTest::addColumn<double>("native");
        // The native rate is the product of all three factors: 1.5 * 2.0 * 1.03 = 3.09.
        QTest::newRow("1.5 at 2x, 1.03") << 1.5 << 2.0 << 1.03 << 1.03 << 3.09;
        QTest::newRow("4 at 4x") << 4.0 << 4.0 << 1.0 << 1.0 << 16.0;
        // The product would be 16.48 and is held at 16. The stored correction remains 1.03, so the
        // two limits are applied separately.
        QTest::newRow("4 at 4x trimmed up stays 16") << 4.0 << 4.0 << 1.03 << 1.03 << 16.0;
        QTest::newRow("asked beyond 3% is capped") << 1.0 << 1.0 << 1.2 << 1.03 << 1.03;
        QTest::newRow("capped below") << 1.0 << 1.0 << 0.5 << 0.97 << 0.97;
    }
    void native_rate_combines_clip_transport_and_correction() {
        QFETCH(double, clip_rate);
        QFETCH(double, transport);
        QFETCH(double, correction);
        QFETCH(double, expected_correction);
        QFETCH(double, native);
        DriftFixture f;
        f.clip->state.playback_rate = clip_rate;
        f.preview->set_transport_rate_for_test(transport);
        f.preview->set_preview_playback_rate(f.clip, correction, QStringLiteral("drift=150"));
        // The backend keeps the rate in single precision.
        QVERIFY(qAbs(f.clip->player->playbackRate() - native) < 1e-6);
        QVERIFY(qAbs(f.clip->sync_playback_rate - expected_correction) < 1e-9);
        QCOMPARE(f.host.metrics.size(), 1);
        // Both rates are printed with four decimals, so the first row ends up as correction=1.0300
        // actual=3.0900. The metric carries the capped correction, not the one asked for.
        QCOMPARE(f.host.metrics.first(), QStringLiteral("rate-sync-call layer=v correction=%1 actual=%2 reason=drift=150")
                                             .arg(expected_correction, 0, 'f', 4)
                                             .arg(native, 0, 'f', 4));
        // A steady player costs no further native call.
        f.preview->set_preview_playback_rate(f.clip, correction, QStringLiteral("again"));
        QCOMPARE(f.host.metrics.size(), 1);
    }

    void a_group_limit_cannot_be_widened() {
        DriftFixture f;
        // The fourth argument is a tighter limit for this call: 1.02 asks for 0.02, and 0.005
        // leaves 1.005.
        f.preview->set_preview_playback_rate(f.clip, 1.02, QString(), 0.005);
        QVERIFY(qAbs(f.clip->sync_playback_rate - 1.005) < 1e-9);
        f.preview->set_preview_playback_rate(f.clip, 1.2, QString(), 0.5);  // clamped to the 3% default
        QVERIFY(qAbs(f.clip->sync_playback_rate - 1.03) < 1e-9);
    }

    void rate_requests_without_player_or_while_retiring() {
        DriftFixture none(false);
        // A leftover correction is planted so that the reset to 1.0 can be seen; with no player
        // there is no rate to apply it to.
        none.clip->sync_playback_rate = 1.02;
        none.preview->set_preview_playback_rate(none.clip, 1.03);
        QCOMPARE(none.clip->sync_playback_rate, 1.0);
        QVERIFY(none.host.metrics.isEmpty());

        DriftFixture retiring;
        // Retirement is tracked by the runtime's address, not by its layer id.
        retiring.preview->set_runtime_retiring_for_test(reinterpret_cast<quintptr>(retiring.clip.get()), true);
        retiring.preview->set_preview_playback_rate(retiring.clip, 1.03);
        QCOMPARE(retiring.clip->sync_playback_rate, 1.0);
        QCOMPARE(retiring.clip->player->playbackRate(), 1.0);
        QVERIFY(!retiring.preview->hard_seek_preview_player(retiring.clip, 5000, QStringLiteral("force-state"), false));
        QVERIFY(retiring.host.hard_seeks.isEmpty());
    }

    // A sourceless player stays at 0, so a seek to 5000 has not landed
    // until a position report says so.
    void recovery_ends_within_80_ms_of_the_target() {
        DriftFixture f;
        // Sets a correction other than 1.0 first, otherwise the reset made by the seek would not
        // show.
        f.preview->set_preview_playback_rate(f.clip, 1.02);
        QVERIFY(f.preview->hard_seek_preview_player(f.clip, 5000, QStringLiteral("active-change"), true));
        QCOMPARE(f.host.hard_seeks, QStringList{QStringLiteral("active-change v 5000 1")});
        QCOMPARE(f.clip->sync_playback_rate, 1.0);  // the seek resets the correction
        QCOMPARE(f.clip->pending_seek_ms, std::optional<std::int64_t>(5000));
        QCOMPARE(f.clip->seek_recovery_target_ms, std::optional<std::int64_t>(5000));
        f.host.clock += 0.25;
        // 4919 is 81 ms short of 5000, so recovery stays open; 4920 is exactly 80 ms short, and
        // the limit is inclusive.
        f.preview->on_preview_position_changed(QStringLiteral("v"), 4919, f.clip->player);
        QVERIFY(f.clip->seek_recovery_target_ms);
        QVERIFY(f.host.recoveries.isEmpty());
        f.preview->on_preview_position_changed(QStringLiteral("v"), 4920, f.clip->player);
        QVERIFY(!f.clip->seek_recovery_target_ms);
        QVERIFY(!f.clip->pending_seek_ms);
        QCOMPARE(f.clip->seek_recovery_started_at, 0.0);
        // The entry keeps the reason given to the seek, then the latency (0.25 s is 250), the
        // target and the position that ended recovery.
        QCOMPARE(f.host.recoveries, QStringList{QStringLiteral("active-change v 250 5000 4920")});
    }

    // A report of a player handed on (here: replaced) leaves the record be.
    void reports_of_another_player_are_dropped() {
        DriftFixture f;
        QVERIFY(f.preview->hard_seek_preview_player(f.clip, 5000, QStringLiteral("force-state"), false));
        QMediaPlayer other;
        // All three reports carry the exact target position, so only identity can reject them: a
        // different player, a null one, and the right player under an unknown layer id.
        f.preview->on_preview_position_changed(QStringLiteral("v"), 5000, &other);
        f.preview->on_preview_position_changed(QStringLiteral("v"), 5000, nullptr);
        f.preview->on_preview_position_changed(QStringLiteral("gone"), 5000, f.clip->player);
        QVERIFY(f.clip->seek_recovery_target_ms);
        QVERIFY(f.host.recoveries.isEmpty());
    }

    void a_seek_read_back_on_target_ends_recovery_at_once() {
        DriftFixture f;
        QVERIFY(f.preview->hard_seek_preview_player(f.clip, 60, QStringLiteral("force-state"), false));
        // The player reads 0, within 80 ms of 60.
        QVERIFY(!f.clip->seek_recovery_target_ms);
        // Latency is 0 because the clock did not move between the seek and the read-back.
        QCOMPARE(f.host.recoveries, QStringList{QStringLiteral("force-state v 0 60 0")});
    }

    // Drift seeks of one player keep 2 s apart; a forced pass does not wait.
    void drift_seeks_keep_their_cooldown() {
        DriftFixture f;
        const auto periodic = [&](qint64 drift) {
            f.preview->apply_preview_drift_rules(f.clip, 5000, drift, false, false, false, true, false);
        };
        periodic(5000);
        QCOMPARE(f.host.hard_seeks.size(), 1);
        // One millisecond short of the 2 s spacing, so the same drift brings no second seek.
        f.host.clock += 1.999;
        periodic(5000);
        QCOMPARE(f.host.hard_seeks.size(), 1);
        QCOMPARE(f.clip->sync_playback_rate, 1.0);  // reset while cooling down
        // The seek call itself refuses this reason during the cool-down, so going round the drift
        // rules does not skip the wait.
        QVERIFY(!f.preview->hard_seek_preview_player(f.clip, 5000, QStringLiteral("periodic-drift"), false));
        // The first flag after the drift marks a forced pass. It seeks at the same clock reading
        // at which the periodic one was refused.
        f.preview->apply_preview_drift_rules(f.clip, 5000, 5000, true, false, false, false, false);
        QCOMPARE(f.host.hard_seeks.size(), 2);
        QVERIFY(f.host.hard_seeks.last().startsWith(QStringLiteral("force-state")));
        // Now 3.999 s after the first drift seek and 2 s after the forced one, so the wait is over
        // whichever of them it is counted from.
        f.host.clock += 2.0;
        periodic(5000);
        QCOMPARE(f.host.hard_seeks.size(), 3);
        QVERIFY(f.host.hard_seeks.last().startsWith(QStringLiteral("periodic-drift")));
    }

    // The pass's membership sets decide the row: an audible group member is
    // trimmed within the no-pitch-compensation limit of this Qt.
    void the_controller_reads_its_audio_sets() {
        DriftFixture f;
        QVERIFY(!f.clip->pitch_compensation_enabled);
        // Both sets are keyed by layer id, and the clip is entered in each before the rules run.
        f.preview->set_audio_active_for_test(QStringLiteral("v"), true);
        f.preview->set_audio_sync_group_member_for_test(QStringLiteral("v"), true);
        f.preview->apply_preview_drift_rules(f.clip, 5000, 100, false, false, false, true, false);
        QVERIFY(qAbs(f.clip->sync_playback_rate - 1.005) < 1e-9);
        f.clip->pitch_compensation_enabled = true;  // a player that offered it
        // The same 100 ms of drift now gives 1.0125 instead of 1.005, since only the pitch
        // compensation flag has changed.
        f.preview->apply_preview_drift_rules(f.clip, 5000, 100, false, false, false, true, false);
        QVERIFY(qAbs(f.clip->sync_playback_rate - 1.0125) < 1e-9);
        // With audible sync switched off it is an ungrouped audible clip.
        f.preview->set_audible_sync_enabled_for_test(false);
        f.preview->apply_preview_drift_rules(f.clip, 5000, 100, false, false, false, true, false);
        // The 1.0125 from the previous pass is taken back to 1.0, not left in place, when the clip
        // no longer counts as grouped.
        QCOMPARE(f.clip->sync_playback_rate, 1.0);
    }
};

// Creates the application object that the media players need and runs the slots. The moc include
// below is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestPreviewDrift)
#include "tst_preview_drift.moc"
