// The preview controller on a fake host: the playback clock's tick on an
// injected clock, J/K/L rate changes and their refusals, the pause that
// precedes every edit, the seek debounce, and the player budget of the
// synchronisation pass (which clips get a player, which wait at the cap).
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"

#include "playback/seek.h"

#include "canvas/transform_layer_item.h"
#include "core/errors.h"
#include "support/test_time.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace velmora;

namespace {

// The window as the controller sees it: a clip map, a playhead, a clock the
// test moves, and a record of the effects.
class FakePreviewHost : public testing::NullPreviewHost {
public:
    // The controller reaches this map by reference through layers(), so whatever it writes into a
    // runtime can be read by the test directly, without a copy in between.
    LayerRuntimeMap clips;
    qint64 duration = 10000;
    // Written from both sides: a test sets it as the starting playhead, and the controller moves
    // it through set_position_ms().
    qint64 position = 0;
    // Together with fps_den this gives 25/1 frames per second, so one frame lasts 1000 / 25 = 40
    // ms. The frame-snapping and frame-stepping rows of seek_targets_data() depend on that length.
    qint64 fps_num = 25;
    qint64 fps_den = 1;
    // In seconds, while positions and durations here are in milliseconds. It starts at 100 rather
    // than 0, so an anchor taken from the clock differs from a default-initialised zero.
    double clock = 100.0;
    // Off by default, so time moves only when a test moves it and exact positions can be compared.
    // Tests that wait for players to be destroyed turn it on.
    bool running_clock = false;
    QElapsedTimer real;
    // Canvas items made by the pass: (id, whether the clip already had a
    // player then); items released by evictions; the canvas's playback flag.
    QList<std::pair<QString, bool>> materialized;
    QStringList released;
    QList<bool> canvas_playback;
    bool blocked_by_sources = false;
    bool restore_busy = false;
    bool importing = false;
    // Parent object for the players the controller makes. The bulk detach test searches its
    // children to prove that no player object is left over.
    QObject parent;

    // This list and the next keep each notification in order, so a test can check the whole
    // sequence or only the last entry. An extra or repeated call shows up as an extra element.
    QList<bool> playing_states;
    QList<bool> active_changes;
    int position_ui_updates = 0;
    int canvas_freezes = 0;
    int canvas_unfreezes = 0;
    int transport_ui_updates = 0;
    // Tests look at how many durations arrive here and in seeks_ms, not at their values: one entry
    // stands for one measured tick or one flushed seek.
    QList<double> ticks_ms;
    QList<double> seeks_ms;
    QVariantMap qml_stats;  // what the Qt Quick canvas would report; empty: no such canvas
    int qml_resets = 0;
    int thumbnail_refreshes = 0;

    LayerRuntimeMap &layers() override { return clips; }
    // No clip in these tests has a track state. Code that asks for one gets null and has to manage
    // without it.
    const TrackState *track(const QString &) const override { return nullptr; }
    qint64 duration_ms() const override { return duration; }
    qint64 position_ms() const override { return position; }
    void set_position_ms(qint64 position_ms) override { position = position_ms; }
    qint64 fps_numerator() const override { return fps_num; }
    qint64 fps_denominator() const override { return fps_den; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    // With `running_clock` the clock also follows real time, for the
    // teardown's fences, which wait on it.
    double read_clock() const { return clock + (running_clock ? real.elapsed() / 1000.0 : 0.0); }
    bool project_restore_busy() const override { return restore_busy; }
    bool media_import_running() const override { return importing; }
    // Every clip path counts as a file: the players are made, and loading
    // a missing file only fails later, inside the media backend.
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    bool playback_blocked_by_changed_sources() override { return blocked_by_sources; }
    void update_position_ui(bool) override { ++position_ui_updates; }
    void update_transport_ui() override { ++transport_ui_updates; }
    void show_playing_state(bool playing) override { playing_states << playing; }
    void playback_active_changed(bool active) override { active_changes << active; }
    // Returns a member of the host, so players parented to it can live no longer than the host.
    // Fixture therefore has to tear the controller down while the host still exists.
    QObject *player_parent() override { return &parent; }
    bool materialize_canvas_item(LayerRuntime &runtime) override {
        // Only the first call for a clip creates an item and adds a record. Later calls find the
        // item, leave it alone and still report success, so a repeated pass does not inflate the
        // list. The flag is read before the item exists, which is how a test can tell whether the
        // item or the player came first.
        if (!runtime.item) {
            materialized.append({runtime.state.layer_id, !runtime.player.isNull()});
            runtime.item = std::make_unique<canvas::TransformLayerItem>(runtime.state.layer_id, 160, 90,
                                                                        runtime.state.kind);
        }
        return true;
    }
    void release_canvas_item(LayerRuntime &runtime) override {
        // The id is noted before the item is dropped and whether or not there was one, so the list
        // gives the order in which the controller released clips.
        released << runtime.state.layer_id;
        runtime.item.reset();
    }
    void set_canvas_playback_active(bool active) override { canvas_playback << active; }
    void freeze_canvas_for_export() override { ++canvas_freezes; }
    void clear_canvas_export_freeze() override { ++canvas_unfreezes; }
    bool performance_monitor_enabled() const override { return true; }
    QString runtime_statistics_text() const override { return QStringLiteral("runtime=stats"); }
    QVariantMap canvas_sync_stats() const override { return qml_stats; }
    void reset_canvas_sync_stats() override { ++qml_resets; }
    void active_clips_changed() override { ++thumbnail_refreshes; }
    void record_playback_tick(double elapsed_ms) override { ticks_ms << elapsed_ms; }
    void record_preview_seek(double elapsed_ms) override { seeks_ms << elapsed_ms; }

    // Builds a clip that is ready to play unless the caller says otherwise: a video kind with a
    // non-empty path. The clip goes straight into the map without telling the controller, so a
    // clip added after a synchronisation pass stays unknown until the activity index is marked
    // dirty. The returned pointer shares ownership with the map, which lets a test keep inspecting
    // the runtime.
    std::shared_ptr<LayerRuntime> add_clip(const QString &id, qint64 start, qint64 end,
                                           ClipKind kind = ClipKind::Video,
                                           const std::optional<QString> &path = QStringLiteral("/media/clip.mp4")) {
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state.layer_id = id;
        runtime->state.kind = kind;
        runtime->state.start_ms = start;
        runtime->state.end_ms = end;
        runtime->state.path = path;
        // Gives the clip media information even though no file is probed. The info is
        // default-built, so a test that needs an audio stream appends one itself.
        runtime->video_info = VideoInfo{};
        clips.insert(id, runtime);
        return runtime;
    }
};

// Wires a real controller to the fake host, with one repeating timer for the clock and one
// single-shot timer for the seek debounce. Tests mostly call advance() and then tick() themselves.
// The timers fire only when a test lets the event loop run, as the QTRY macros do.
struct Fixture {
    // Declared first and so destroyed last, because the controller holds a reference to the host
    // and the clock callback holds a pointer to it.
    FakePreviewHost host;
    std::unique_ptr<PreviewController> preview;
    QTimer clock_timer;
    QTimer seek_timer;

    Fixture() {
        host.real.start();
        // The interval expected at 1x. The rate tests compare against it: 2x has to bring it to 25
        // and a return to 1x back to 50.
        clock_timer.setInterval(50);
        seek_timer.setInterval(PREVIEW_SEEK_DEBOUNCE_MS);
        // With a single-shot timer, restarting it on every seek postpones the flush, and a burst
        // ends in one timeout instead of a series of them.
        seek_timer.setSingleShot(true);
        // The callback captures the host's address, not a clock value, so each reading sees later
        // changes to clock and running_clock. It is set before the controller is built from the
        // same services object.
        host.services.clock = [h = &host] { return h->read_clock(); };
        preview = std::make_unique<PreviewController>(host, host.services);
        preview->set_clock_timer(&clock_timer);
        // Only the seek timer is supplied; the two null arguments leave the other timers out. Both
        // timers are handed over before connect_timers(), which needs them in place to connect
        // them.
        preview->set_timers(&seek_timer, nullptr, nullptr);
        preview->connect_timers();
    }
    ~Fixture() {
        // The players go before the clips that point at them.
        preview.reset();
        host.clips.clear();
    }
    // Moves the clock without running a tick, so a test can seek or change the rate between the
    // passing of time and the moment the playhead is updated.
    void advance(double seconds) { host.clock += seconds; }
    // Calls the tick slot directly, which makes the number of ticks exact and independent of how
    // fast the machine runs.
    void tick() { preview->on_project_playback_tick(); }
};

}  // namespace

// Qt Test runs the private slots one by one and feeds a slot from the function of the same name
// ending in _data, once per row. Every test builds its own Fixture, so no playhead, rate or player
// carries over from one test to the next.
class TestPreviewController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The clock ---------------------------------------------------------

    void tick_follows_the_injected_clock_data() {
        QTest::addColumn<qint64>("start_ms");
        QTest::addColumn<int>("l_presses");
        QTest::addColumn<double>("elapsed_seconds");
        QTest::addColumn<qint64>("expected_ms");
        QTest::addColumn<bool>("still_playing");
        // The expected position is start + elapsed seconds * 1000 * rate. Here that is 1000 + 0.5
        // * 1000 * 1 = 1500.
        QTest::newRow("1x, half a second") << qint64(1000) << 0 << 0.5 << qint64(1500) << true;
        // One press is enough for 2x, because L on a paused preview starts it at 2x and not at 1x:
        // 1000 + 0.5 * 1000 * 2 = 2000.
        QTest::newRow("2x, half a second") << qint64(1000) << 1 << 0.5 << qint64(2000) << true;
        // Three presses step through 2x and 3x to 4x, so a quarter of a second covers 0.25 * 1000
        // * 4 = 1000 ms.
        QTest::newRow("4x, a quarter second") << qint64(0) << 3 << 0.25 << qint64(1000) << true;
        // 9990 + 200 would be 10190, beyond the 10000 ms duration. The playhead has to land
        // exactly on the end, and playback has to stop in that same tick.
        QTest::newRow("past the end stops on it") << qint64(9990) << 0 << 0.2 << qint64(10000) << false;
        QTest::newRow("no time passed") << qint64(3000) << 0 << 0.0 << qint64(3000) << true;
    }
    void tick_follows_the_injected_clock() {
        QFETCH(qint64, start_ms);
        QFETCH(int, l_presses);
        QFETCH(double, elapsed_seconds);
        QFETCH(qint64, expected_ms);
        QFETCH(bool, still_playing);
        Fixture f;
        f.host.position = start_ms;
        // Without presses, playback starts through the toggle and keeps 1x. With presses, the
        // first one does the starting, so toggling as well would change what the row measures.
        if (l_presses == 0) f.preview->toggle_playback();
        for (int i = 0; i < l_presses; ++i) f.preview->increase_transport_playback_rate();
        QVERIFY(f.preview->playing());
        f.advance(elapsed_seconds);
        f.tick();
        QCOMPARE(f.host.position, expected_ms);
        QCOMPARE(f.preview->playing(), still_playing);
        QCOMPARE(f.host.ticks_ms.size(), 1);  // every tick is measured, the last one too
        // A tick that reaches the end must also stop the timer, otherwise ticks would go on
        // arriving for a preview that no longer plays.
        QCOMPARE(f.clock_timer.isActive(), still_playing);
    }

    // A timeout can still be delivered around a pause. Although a whole second has passed on the
    // clock, such a tick may neither move the playhead nor record a measurement.
    void a_tick_while_paused_does_nothing() {
        Fixture f;
        f.host.position = 400;
        f.advance(1.0);
        f.tick();
        QCOMPARE(f.host.position, 400);
        QVERIFY(f.host.ticks_ms.isEmpty());
    }

    void space_at_the_end_rewinds_and_refusals_keep_it_paused() {
        Fixture f;
        // The playhead sits exactly on the 10000 ms duration. Starting from there would end at the
        // first tick, so the toggle goes back to 0 and anchors playback there too.
        f.host.position = 10000;
        f.preview->toggle_playback();
        QVERIFY(f.preview->playing());
        QCOMPARE(f.host.position, 0);
        QCOMPARE(f.preview->playback_origin_ms(), 0);
        QCOMPARE(f.host.playing_states, QList<bool>{true});
        QCOMPARE(f.host.active_changes, QList<bool>{true});
        QVERIFY(f.clock_timer.isActive());

        // Each refusal gets its own fixture, so that one cause at a time keeps playback from
        // starting: changed sources, no sequence, and a zero duration.
        Fixture blocked;
        blocked.host.blocked_by_sources = true;
        blocked.preview->toggle_playback();
        QVERIFY(!blocked.preview->playing());
        // L asks for 2x and a start; the start refused, the transport is
        // left paused at 1x, as it was.
        blocked.preview->increase_transport_playback_rate();
        QVERIFY(!blocked.preview->playing());
        QCOMPARE(blocked.preview->transport_playback_rate(), 1.0);
        // The interval is checked as well as the rate. A refused start that restored only the rate
        // would leave the timer at the 25 ms that belong to 2x.
        QCOMPARE(blocked.clock_timer.interval(), 50);
        Fixture empty;
        empty.host.services.sequence = false;
        empty.preview->toggle_playback();
        empty.preview->increase_transport_playback_rate();
        QVERIFY(!empty.preview->playing());
        Fixture zero;
        zero.host.duration = 0;
        zero.preview->toggle_playback();
        QVERIFY(!zero.preview->playing());
    }

    // ---- Rates -------------------------------------------------------------

    void l_steps_the_rate_and_the_clock_interval() {
        Fixture f;
        f.preview->increase_transport_playback_rate();  // L while paused plays at 2x
        QVERIFY(f.preview->playing());
        QCOMPARE(f.preview->transport_playback_rate(), 2.0);
        QCOMPARE(f.clock_timer.interval(), 25);
        QCOMPARE(f.host.services.status_texts().last(), QStringLiteral("プレビュー再生速度：2×（Jで遅く／Lで速く）"));
        // The interval follows 50 / rate only roughly: 50 / 3 rounds to 17, while 4x expects 16
        // although 50 / 4 is 12.5. The last step wraps from 4x to 1x, which is why L never needs a
        // refusal at the top.
        const QList<std::pair<double, int>> steps{{3.0, 17}, {4.0, 16}, {1.0, 50}};
        for (const auto &[rate, interval] : steps) {
            f.preview->increase_transport_playback_rate();
            QCOMPARE(f.preview->transport_playback_rate(), rate);
            QCOMPARE(f.clock_timer.interval(), interval);
        }
        // The four changes are 1 to 2, 2 to 3, 3 to 4 and 4 to 1. The start of playback by the
        // first press is not counted separately.
        QCOMPARE(f.preview->counters().transport_rate_change_total, 4);
        QVERIFY(
            f.host.services.log_lines.last().startsWith(QStringLiteral("transport-rate-change previous=4 current=1 reason=L")));
    }

    // J does not wrap the way L does: at 1x it leaves the rate, the change counter and playback
    // alone and only reports the limit. The second half shows that J still works above 1x, since
    // two presses of L give 3x and one J brings it to 2x.
    void j_at_one_refuses_and_says_so() {
        Fixture f;
        f.preview->toggle_playback();
        f.preview->decrease_transport_playback_rate();
        QVERIFY(f.preview->playing());
        QCOMPARE(f.preview->transport_playback_rate(), 1.0);
        QCOMPARE(f.preview->counters().transport_rate_change_total, 0);
        // Compares the complete list, so neither starting playback nor the refused step may add
        // another status message.
        QCOMPARE(f.host.services.status_texts(), QStringList{PREVIEW_RATE_AT_MINIMUM_TEXT});
        f.preview->increase_transport_playback_rate();
        f.preview->increase_transport_playback_rate();
        f.preview->decrease_transport_playback_rate();
        QCOMPARE(f.preview->transport_playback_rate(), 2.0);
    }

    // A requested rate is first mapped to the nearest table rate, and only then compared with the
    // current one. So 1.2 becomes 1 and counts as no change, while 2.6 becomes 3 and is accepted.
    // The return value tells the caller which of the two happened.
    void an_unchanged_rate_is_refused() {
        Fixture f;
        // Taken as a baseline because building and wiring the controller may already have
        // refreshed the transport display.
        const int updates = f.host.transport_ui_updates;
        QVERIFY(!f.preview->set_transport_playback_rate(1.2, QStringLiteral("test")));  // nearest table rate is 1
        QCOMPARE(f.preview->counters().transport_rate_change_total, 0);
        QVERIFY(f.host.services.status_texts().isEmpty());
        QCOMPARE(f.host.transport_ui_updates, updates + 1);  // the display is refreshed all the same
        QVERIFY(f.preview->set_transport_playback_rate(2.6, QStringLiteral("test")));
        QCOMPARE(f.preview->transport_playback_rate(), 3.0);
    }

    // The position is computed from an origin and a start time, not added up tick by tick. A new
    // rate therefore needs a new pair, here 1000 ms at clock 101.0, or it would be applied to time
    // already played at the old rate.
    void a_rate_change_while_playing_reanchors_the_clock() {
        Fixture f;
        f.preview->toggle_playback();
        f.advance(1.0);
        f.tick();
        QCOMPARE(f.host.position, 1000);
        f.preview->increase_transport_playback_rate();
        QCOMPARE(f.preview->playback_origin_ms(), 1000);
        QCOMPARE(f.preview->playback_started_at(), f.host.clock);
        // Without the new anchor the doubled rate would apply to the whole
        // second already played.
        f.advance(0.5);
        f.tick();
        // From the new anchor, 1000 + 0.5 * 1000 * 2 = 2000. With the old anchor it would be 1.5 *
        // 1000 * 2 = 3000.
        QCOMPARE(f.host.position, 2000);
    }

    // ---- Pause before edits --------------------------------------------------

    void pause_stops_the_clock_and_returns_to_one() {
        Fixture f;
        f.preview->increase_transport_playback_rate();
        f.preview->increase_transport_playback_rate();  // 3x
        f.advance(0.1);
        f.tick();
        // Read after the tick and just before the pause, so the comparison below counts only the
        // pass that the pause itself causes.
        const qint64 generation = f.preview->sync_generation();
        f.preview->pause_project_playback();
        QVERIFY(!f.preview->playing());
        QVERIFY(!f.clock_timer.isActive());
        QCOMPARE(f.preview->transport_playback_rate(), 1.0);
        QCOMPARE(f.clock_timer.interval(), 50);
        QCOMPARE(f.host.playing_states.last(), false);
        QCOMPARE(f.host.active_changes.last(), false);
        QCOMPARE(f.preview->sync_generation(), generation + 1);  // a paused pass follows
        // The line has to name 3x although the rate is already back at 1x when the test reads it.
        // The summary must therefore take the rate of the run before the reset.
        QVERIFY2(f.host.services.log_lines.last().startsWith(QStringLiteral("playback-stop | processed players")) &&
                     f.host.services.log_lines.last().contains(QStringLiteral(" transport=3x | ")),
                 qPrintable(f.host.services.log_lines.last()));
        // A pause while paused writes no stop line.
        const int lines = f.host.services.log_lines.size();
        f.preview->pause_project_playback();
        QCOMPARE(f.host.services.log_lines.size(), lines);
    }

    // The stop line carries the canvas's push counts of the run (reset when
    // it started) and the runtime statistics; without a Qt Quick canvas the
    // counts are left out.
    void playback_stop_line_carries_the_run_statistics_data() {
        QTest::addColumn<bool>("quick");
        QTest::addColumn<QString>("tail");
        // The host reports no "skipped" value in this row, yet the line shows skipped=0. A missing
        // key has to be printed as zero and not left out.
        QTest::newRow("qt quick canvas") << true << " | qml calls=7 batches=3 roles=11 skipped=0 | runtime=stats";
        // An empty statistics map stands for a canvas without such counts. The whole qml section
        // disappears then, not just its numbers.
        QTest::newRow("graphics-view canvas") << false << " | runtime=stats";
    }
    void playback_stop_line_carries_the_run_statistics() {
        QFETCH(bool, quick);
        QFETCH(QString, tail);
        Fixture f;
        f.host.add_clip(QStringLiteral("v"), 0, 5000);
        if (quick)
            f.host.qml_stats = {{QStringLiteral("calls"), 7}, {QStringLiteral("batches"), 3}, {QStringLiteral("roles"), 11}};
        f.preview->toggle_playback();
        // The reset happens at the start of playback and exactly once. Counts from earlier work on
        // the canvas would otherwise be added to those of this run.
        QCOMPARE(f.host.qml_resets, 1);
        f.advance(0.1);
        f.tick();
        f.preview->pause_project_playback();
        const QString line = f.host.services.log_lines.last();
        QVERIFY2(line.startsWith(QStringLiteral("playback-stop | processed players avg=")), qPrintable(line));
        // Checking the end of the line pins both the order of its sections and that nothing
        // follows the runtime statistics.
        QVERIFY2(line.endsWith(QStringLiteral("transport=1x") + tail), qPrintable(line));
    }

    // A forced pass re-reads the canvas thumbnails even when no clip came
    // or went; an unforced one only when the active set changed.
    void forced_pass_refreshes_thumbnails() {
        Fixture f;
        f.host.add_clip(QStringLiteral("v"), 0, 5000);
        f.preview->sync_overlay_players(1000, false);
        // The first pass brings the clip into the active set and so refreshes at least once. The
        // exact number is left open, and the later checks compare against this value instead.
        const int after_entry = f.host.thumbnail_refreshes;
        QVERIFY(after_entry >= 1);
        f.preview->sync_overlay_players(1000, false);
        QCOMPARE(f.host.thumbnail_refreshes, after_entry);
        f.preview->sync_overlay_players(1000, true);
        QCOMPARE(f.host.thumbnail_refreshes, after_entry + 1);
    }

    // Besides stopping the transport, a pause has to undo what playback did to each active player.
    // Both rates are set by hand to values other than 1.0, so the checks would fail if the pause
    // left either of them as it found it.
    void pause_pauses_the_players_of_active_clips() {
        Fixture f;
        const auto clip = f.host.add_clip(QStringLiteral("v"), 0, 5000);
        f.preview->toggle_playback();
        QVERIFY(clip->player);
        clip->player->setPlaybackRate(2.0);
        clip->sync_playback_rate = 1.01;
        f.preview->pause_project_playback();
        QCOMPARE(clip->sync_playback_rate, 1.0);
        QCOMPARE(clip->player->playbackRate(), 1.0);
        // The test asks only that the player is not playing. A player whose media is not ready may
        // be stopped instead of paused, and either is acceptable here.
        QVERIFY(clip->player->playbackState() != QMediaPlayer::PlayingState);
    }

    // ---- Seeks ----------------------------------------------------------------

    void a_burst_of_seeks_is_flushed_once() {
        Fixture f;
        // The targets are 1000, 1100, 1200, 1300 and 1400. Only the last may remain pending, while
        // the position display follows all five.
        for (int i = 0; i < 5; ++i) f.preview->seek_to_position(1000 + i * 100);
        QCOMPARE(f.host.position, 1400);  // the playhead moves at once
        QCOMPARE(f.host.position_ui_updates, 5);
        QCOMPARE(f.preview->pending_seek_ms(), std::optional<qint64>(1400));
        QVERIFY(f.seek_timer.isActive());
        // Read before the event loop runs, so the five seeks have not caused a pass of their own
        // yet. Exactly one more generation afterwards means a single pass for the whole burst.
        const qint64 generation = f.preview->sync_generation();
        QTRY_VERIFY(!f.preview->pending_seek_ms());  // the debounce timer flushes
        QCOMPARE(f.preview->sync_generation(), generation + 1);
        QCOMPARE(f.host.seeks_ms.size(), 1);
        f.preview->flush_preview_seek();  // nothing pending: no pass
        QCOMPARE(f.preview->sync_generation(), generation + 1);
        QCOMPARE(f.host.seeks_ms.size(), 1);
    }

    void seek_targets_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("argument");
        QTest::addColumn<qint64>("expected_ms");
        // A plain seek is limited to the range from 0 to the duration, so -50 becomes 0 and 50000
        // becomes 10000.
        QTest::newRow("clamped below") << "position" << qint64(-50) << qint64(0);
        QTest::newRow("clamped above") << "position" << qint64(50000) << qint64(10000);
        // 1019 / 40 is 25.475, so the nearest frame is number 25, which starts at 1000 ms.
        QTest::newRow("frame snapped") << "frame" << qint64(1019) << qint64(1000);
        QTest::newRow("frame past the end") << "frame" << qint64(50000) << qint64(10000);
        QTest::newRow("relative") << "relative" << qint64(-300) << qint64(1700);
        // Three frames are 3 * 40 = 120 ms, added to the starting playhead at 2000.
        QTest::newRow("three frames") << "frames" << qint64(3) << qint64(2120);
        // The edit points next to the playhead at 2000 are the bounds of the only clip: 2500 lies
        // ahead and 500 behind. The sign of the argument picks the direction.
        QTest::newRow("next edit point") << "edit" << qint64(1) << qint64(2500);
        QTest::newRow("previous edit point") << "edit" << qint64(-1) << qint64(500);
    }
    // Sends each row to the seek function named by its kind, always from a playhead at 2000. The
    // pending target must equal the new position, because a pass on an unclamped or unsnapped
    // value would show another frame than the playhead.
    void seek_targets() {
        QFETCH(QString, kind);
        QFETCH(qint64, argument);
        QFETCH(qint64, expected_ms);
        Fixture f;
        // A text clip without a path supplies edit points without needing a player, so no media is
        // involved in these rows.
        f.host.add_clip(QStringLiteral("a"), 500, 2500, ClipKind::Text, std::nullopt);
        f.host.position = 2000;
        if (kind == "position")
            f.preview->seek_to_position(argument);
        else if (kind == "frame")
            f.preview->seek_to_frame_position(argument);
        else if (kind == "relative")
            f.preview->seek_relative(argument);
        else if (kind == "frames")
            f.preview->seek_frames(int(argument));
        else
            f.preview->seek_edit_point(int(argument));
        QCOMPARE(f.host.position, expected_ms);
        QCOMPARE(f.preview->pending_seek_ms(), std::optional<qint64>(expected_ms));
    }

    // A seek during playback has to replace both halves of the anchor. The two seconds that passed
    // before it would otherwise be added to the new target. A mouse seek is different: it pauses
    // first, so the playhead stays where the user put it.
    void seeks_while_playing_reanchor_and_mouse_seeks_pause() {
        Fixture f;
        f.preview->toggle_playback();
        f.advance(2.0);
        f.preview->seek_to_position(6000);
        QCOMPARE(f.preview->playback_origin_ms(), 6000);
        QCOMPARE(f.preview->playback_started_at(), f.host.clock);
        f.advance(0.25);
        f.tick();
        // Only the quarter second after the seek counts: 6000 + 250 = 6250.
        QCOMPARE(f.host.position, 6250);
        // 3000 ms is exactly frame 75 at 40 ms per frame, so snapping leaves it unchanged and the
        // check is about the pause.
        f.preview->seek_to_frame_position_from_mouse(3000);
        QVERIFY(!f.preview->playing());
        QCOMPARE(f.host.position, 3000);

        Fixture empty;
        // Without a sequence there is nothing to seek in. The call must leave the playhead at 0
        // and must not queue a target either.
        empty.host.services.sequence = false;
        empty.preview->seek_to_position(500);
        QCOMPARE(empty.host.position, 0);
        QVERIFY(!empty.preview->pending_seek_ms());
    }

    // ---- The player budget ----------------------------------------------------

    void only_playable_active_clips_get_players() {
        Fixture f;
        // Of the five clips, four lie under the playhead at 500 and one starts only at 3000. Each
        // of the four without a player is ruled out by a single property: its kind, its offline
        // flag, its empty path or its time.
        const auto video = f.host.add_clip(QStringLiteral("v"), 0, 2000);
        const auto text = f.host.add_clip(QStringLiteral("t"), 0, 2000, ClipKind::Text, std::nullopt);
        const auto offline = f.host.add_clip(QStringLiteral("o"), 0, 2000);
        offline->offline = true;
        const auto pathless = f.host.add_clip(QStringLiteral("p"), 0, 2000, ClipKind::Video, QString());
        const auto later = f.host.add_clip(QStringLiteral("l"), 3000, 4000);
        f.preview->sync_overlay_players(500, true);
        QVERIFY(video->player);
        QVERIFY(video->media_loaded);
        // The runtime keeps the serial of the player it was given. Status signals carry that
        // number, which lets the controller tell the current player from an earlier one of the
        // same clip.
        QCOMPARE(video->player_serial, f.preview->last_player_serial());
        QVERIFY(!text->player);
        QVERIFY(!offline->player);
        QVERIFY(!pathless->player);
        QVERIFY(!later->player);
        QCOMPARE(f.preview->counters().player_created_total, 1);
        QCOMPARE(f.preview->preview_live_player_count(), 1);
        QCOMPARE(f.preview->active_preview_ids().values(), QList<QString>{QStringLiteral("v")});
        // A late status signal of a replaced player is dropped by its serial.
        video->pending_seek_ms = 700;
        f.preview->on_preview_media_status_changed(QStringLiteral("v"), QMediaPlayer::LoadedMedia,
                                                    video->player_serial + 7);
        QCOMPARE(video->pending_seek_ms, std::optional<qint64>(700));
        f.preview->on_preview_media_status_changed(QStringLiteral("v"), QMediaPlayer::LoadedMedia,
                                                    video->player_serial);
        QVERIFY(!video->pending_seek_ms);
    }

    // The paused cap is 8, and two reserve slots raise it to 10 during playback. The first pass
    // fills eight slots, and the second needs three more for clips that start where the first
    // eight end. That is one more than fits, although the eight old players are no longer needed.
    void the_hard_cap_defers_a_required_clip() {
        Fixture f;
        for (int i = 0; i < 8; ++i) f.host.add_clip(QStringLiteral("c%1").arg(i), 0, 1000);
        for (int i = 0; i < 3; ++i) f.host.add_clip(QStringLiteral("d%1").arg(i), 1000, 2000);
        f.preview->set_playing_for_test(true);  // the reserve slots of cut work count while playing
        f.preview->sync_overlay_players(500, true);
        QCOMPARE(f.preview->preview_live_player_count(), 8);
        QCOMPARE(f.preview->preview_player_hard_cap(), 10);
        // Three new clips with eight idle players still alive: two fit under
        // the cap of 10, the third waits for a slot.
        f.preview->sync_overlay_players(1500, false);
        QCOMPARE(f.preview->preview_live_player_count(), 10);
        QVERIFY(f.host.clips.at(QStringLiteral("d0"))->player);
        QVERIFY(f.host.clips.at(QStringLiteral("d1"))->player);
        QVERIFY(!f.host.clips.at(QStringLiteral("d2"))->player);
        QVERIFY(f.preview->pending_player_syncs().contains(QStringLiteral("d2")));
        // The wait remembers the position and the generation of the pass that could not serve the
        // clip.
        QCOMPARE(f.preview->pending_player_syncs().at(QStringLiteral("d2")),
                 std::make_pair(qint64(1500), f.preview->sync_generation()));
        QCOMPARE(f.preview->counters().player_allocation_blocked_total, 1);
        // Idle players now occupy the slot the waiting clip needs, so evictions have to be
        // outstanding for the wait ever to end.
        QVERIFY(f.preview->preview_player_eviction_backlogged());
        // Moving away from the clip drops its wait.
        f.preview->sync_overlay_players(3000, false);
        QVERIFY(f.preview->pending_player_syncs().isEmpty());
        f.preview->set_playing_for_test(false);
        f.preview->sync_overlay_players(3000, false);
        QCOMPARE(f.preview->preview_player_hard_cap(), 8);
    }

    // While a project restore is busy, a retry must do nothing at all: no player and no counted
    // attempt. The wait itself has to survive that call, because the second one can serve the clip
    // only if it is still recorded.
    void a_waiting_clip_is_retried_unless_a_restore_owns_the_project() {
        Fixture f;
        const auto clip = f.host.add_clip(QStringLiteral("w"), 0, 1000);
        f.preview->set_pending_player_sync_for_test(QStringLiteral("w"), 0, 1);
        f.host.restore_busy = true;
        f.preview->retry_pending_preview_player_sync();
        QVERIFY(!clip->player);
        QCOMPARE(f.preview->counters().player_allocation_retry_total, 0);
        f.host.restore_busy = false;
        f.preview->retry_pending_preview_player_sync();
        QVERIFY(clip->player);
        QCOMPARE(f.preview->counters().player_allocation_retry_total, 1);
        QVERIFY(f.preview->pending_player_syncs().isEmpty());
    }

    // Three separate states keep a clip from getting a player, and each is cleared before the next
    // is set so that it acts alone. A retiring runtime blocks only that clip, a suspended export
    // stops the pass before it begins, and a bulk detach sets the pass aside for later.
    void teardown_and_export_block_native_calls() {
        Fixture f;
        const auto clip = f.host.add_clip(QStringLiteral("v"), 0, 1000);
        // The retiring state is keyed by the address of the runtime, not by its layer id. The same
        // address has to be used to clear it, so the runtime must stay alive in between.
        f.preview->set_runtime_retiring_for_test(reinterpret_cast<quintptr>(clip.get()), true);
        QVERIFY(f.preview->preview_runtime_native_calls_blocked(*clip));
        QVERIFY(f.preview->players_still_releasing());
        f.preview->sync_overlay_players(500, true);
        QVERIFY(!clip->player);
        f.preview->set_runtime_retiring_for_test(reinterpret_cast<quintptr>(clip.get()), false);
        QVERIFY(!f.preview->players_still_releasing());
        f.preview->set_suspended_for_export_for_test(true);
        const qint64 generation = f.preview->sync_generation();
        f.preview->sync_overlay_players(500, true);
        QVERIFY(!clip->player);
        QCOMPARE(f.preview->sync_generation(), generation);  // no pass at all
        f.preview->set_suspended_for_export_for_test(false);
        f.preview->set_bulk_retirement_requested_for_test(true);
        f.preview->sync_overlay_players(500, true);
        QVERIFY(f.preview->bulk_parked_sync());  // replayed once the bulk detach ends
        QVERIFY(!clip->player);
    }

    void export_suspends_and_resumes_the_preview() {
        Fixture f;
        f.host.add_clip(QStringLiteral("t"), 0, 1000, ClipKind::Text, std::nullopt);
        const auto video = f.host.add_clip(QStringLiteral("v"), 0, 1000);
        f.host.position = 400;
        f.preview->sync_overlay_players(400, true);
        QVERIFY(video->player && video->media_loaded);
        // The text clip is given a wait and an active mark by hand, so that suspending has
        // something to clear in both collections. It has no player and therefore must not appear
        // in the unload queue.
        f.preview->set_pending_player_sync_for_test(QStringLiteral("t"), 400, 1);
        f.preview->mark_active_for_test(QStringLiteral("t"));
        // Nothing is playing here, yet suspending has to empty the waits and the active set as
        // well. Entries left over would ask for players again in the middle of the export.
        f.preview->suspend_for_export();
        QVERIFY(f.preview->suspended_for_export());
        // Loaded players leave through the explicit unload queue, one at a
        // time, not the eviction queue; the frozen canvas shows no fallback.
        QCOMPARE(f.preview->explicit_unload_queue().size(), 1);
        QCOMPARE(f.preview->explicit_unload_queue().first().first, video);
        QVERIFY(!f.preview->explicit_unload_queue().first().second);
        QVERIFY(f.preview->deferred_eviction_queue().isEmpty());
        QVERIFY(f.preview->pending_player_syncs().isEmpty());
        QVERIFY(f.preview->active_preview_ids().isEmpty());
        QVERIFY(!f.preview->playing());
        QCOMPARE(f.host.canvas_freezes, 1);

        f.preview->resume_after_export();
        QVERIFY(!f.preview->suspended_for_export());
        // The frozen picture stays while the players catch up, then goes.
        QCOMPARE(f.host.canvas_unfreezes, 0);
        // The unfreeze comes from work done in the event loop and not from the resume call, so the
        // test has to wait for it. Removing the picture earlier would uncover players that have no
        // frame to show yet.
        QTRY_COMPARE_WITH_TIMEOUT(f.host.canvas_unfreezes, 1, 10000);
    }

    // ---- What a paused preview shows ---------------------------------------

    // A clip under a paused playhead gets its canvas item before its player
    // (a player handed to an item later has presented its first frame to no
    // sink) and a paused seek to its target, also when the player already
    // sits there: a stopped player presents nothing.
    void a_paused_pass_presents_the_frame_at_the_playhead() {
        Fixture f;
        const auto video = f.host.add_clip(QStringLiteral("v"), 0, 1000);
        const auto audio = f.host.add_clip(QStringLiteral("a"), 0, 1000, ClipKind::Audio);
        // The default media information has no audio stream, so one is added to give this clip
        // sound. That it still gets no canvas item is then due to its kind.
        audio->video_info->audio_streams.append(AudioStreamInfo{});
        f.preview->sync_overlay_players(0, true);
        QVERIFY(video->player);
        // The false means that the clip had no player when its item was made. The list has one
        // entry because the audio clip never asks for an item.
        QCOMPARE(f.host.materialized, (QList<std::pair<QString, bool>>{{QStringLiteral("v"), false}}));
        QVERIFY(!audio->item);  // no picture, no item
        // The target is queued even though it equals the position of a fresh player. Dropping it
        // as redundant would leave the canvas without a picture.
        QCOMPARE(video->pending_seek_ms, std::optional<qint64>(0));
        QVERIFY(!video->pending_play_after_load);
        // While playing the start is queued instead, for the status slot.
        Fixture playing;
        const auto clip = playing.host.add_clip(QStringLiteral("p"), 0, 1000);
        playing.preview->set_playing_for_test(true);
        playing.preview->sync_overlay_players(0, true);
        QVERIFY(clip->pending_play_after_load);
    }

    // While an import moves the paused playhead from clip to clip, no player
    // is set up (each costs the window a blocking source open and its
    // decoders' memory); once the import is done, one pass sets up the
    // clip where the playhead rests.  Playback is never held.
    void an_import_holds_paused_player_setup_data() {
        QTest::addColumn<bool>("importing");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("made");
        // Only the combination of paused and importing holds players back. Each of the other rows
        // changes one of the two conditions and has to create them as usual.
        QTest::newRow("paused, importing: held") << true << false << false;
        QTest::newRow("playing, importing: made") << true << true << true;
        QTest::newRow("paused, no import: made") << false << false << true;
    }
    void an_import_holds_paused_player_setup() {
        QFETCH(bool, importing);
        QFETCH(bool, playing);
        QFETCH(bool, made);
        Fixture f;
        const auto first = f.host.add_clip(QStringLiteral("a"), 0, 1000);
        const auto second = f.host.add_clip(QStringLiteral("b"), 1000, 2000);
        f.host.importing = importing;
        f.preview->set_playing_for_test(playing);
        // Two forced passes, first on clip a and then on clip b, imitate an import that moves the
        // playhead along. Forcing a pass must not get round the hold.
        f.preview->sync_overlay_players(0, true);
        f.host.position = 1000;
        f.preview->sync_overlay_players(1000, true);
        QCOMPARE(!second->player.isNull(), made);
        QCOMPARE(!first->player.isNull(), made);  // kept as an idle player once made
        // Two clips were visited, so two players are made without a hold and none with it.
        QCOMPARE(f.preview->counters().player_created_total, made ? 2 : 0);
        QCOMPARE(f.preview->preview_players_held_for_import(), !made);
        // A held clip is still the active one: its canvas item is made.
        QVERIFY(second->item);
        // A held clip is not recorded as waiting for a slot. The hold is a state of its own, so
        // the retry for the player cap cannot set the clip up while the import runs.
        QVERIFY(f.preview->pending_player_syncs().isEmpty());
        if (made) return;

        // The import goes on: its checks make nothing either.
        f.preview->check_preview_import_hold();
        QVERIFY(!second->player);
        QVERIFY(f.preview->preview_players_held_for_import());
        // The test only changes the flag and calls nothing on the controller. The wait below
        // succeeds because the controller checks the import again by itself from the event loop.
        f.host.importing = false;
        QTRY_VERIFY_WITH_TIMEOUT(second->player && second->media_loaded, testing::scaled_ms(5000));
        QVERIFY(!f.preview->preview_players_held_for_import());
        QVERIFY(!first->player);  // the clip the playhead only passed never gets one
        QCOMPARE(f.preview->counters().player_created_total, 1);
        QCOMPARE(f.preview->active_preview_ids().values(), QList<QString>{QStringLiteral("b")});
        QCOMPARE(second->player->source(), QUrl::fromLocalFile(QStringLiteral("/media/clip.mp4")));
        // The preview is paused, so the late setup must load the media without queueing a start.
        QVERIFY(!second->pending_play_after_load);
    }

    // Comparing the whole list proves that each toggle informs the canvas exactly once, with true
    // at the start and false at the stop.
    void the_canvas_learns_whether_playback_runs() {
        Fixture f;
        f.preview->toggle_playback();
        f.preview->toggle_playback();
        QCOMPARE(f.host.canvas_playback, (QList<bool>{true, false}));
    }

    // ---- Player teardown ----------------------------------------------------

    // Clips visited one after another while paused: at the cap of 8 each
    // newcomer waits, the oldest idle player is evicted for it, and the
    // retry that follows the destruction serves the newcomer.
    void idle_players_make_room_for_newcomers() {
        Fixture f;
        // An evicted player is destroyed only after a fence that waits on the clock. With a clock
        // that stands still, the ninth clip would never get its slot.
        f.host.running_clock = true;
        QList<std::shared_ptr<LayerRuntime>> clips;
        // A QPointer becomes null when its object is deleted. That shows the player object itself
        // is gone, not merely that the clip let go of it.
        QList<QPointer<QMediaPlayer>> first_players;
        for (int i = 0; i < 11; ++i) clips << f.host.add_clip(QStringLiteral("c%1").arg(i), i * 1000, (i + 1) * 1000);
        for (int i = 0; i < 11; ++i) {
            // The middle of each one-second clip, so exactly one clip is active in each step and
            // the boundaries between clips do not matter.
            f.host.position = i * 1000 + 500;
            f.preview->sync_overlay_players(f.host.position, true);
            // The first eight clips fit under the cap. From the ninth on, the player appears only
            // after an eviction and the retry that follows it, so the test has to run the event
            // loop here.
            QTRY_VERIFY2_WITH_TIMEOUT(clips[i]->player, qPrintable(QStringLiteral("c%1").arg(i)), 10000);
            first_players << clips[i]->player;
            QVERIFY(f.preview->preview_live_player_count() <= 8);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!f.preview->preview_player_eviction_backlogged(), 10000);
        QCOMPARE(f.preview->preview_live_player_count(), 8);
        // Eleven players were made and eight may stay, which leaves three to destroy.
        QCOMPARE(f.preview->counters().player_destroyed_total, 3);
        for (int i = 0; i < 11; ++i) {
            // The three oldest went, object and all; the others stay.
            QCOMPARE(bool(clips[i]->player), i >= 3);
            QCOMPARE(bool(first_players[i]), i >= 3);
        }
        QCOMPARE(f.host.released, (QStringList{QStringLiteral("c0"), QStringLiteral("c1"), QStringLiteral("c2")}));
        // Only a lower limit: c8, c9 and c10 each need a retry, but a retry may also run before a
        // slot is free.
        QVERIFY(f.preview->counters().player_allocation_retry_total >= 3);
    }

    void an_eviction_is_refused_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("queued");
        QTest::newRow("idle") << QStringLiteral("idle") << true;
        QTest::newRow("active") << QStringLiteral("active") << false;
        QTest::newRow("hot pre-roll") << QStringLiteral("hot") << false;
        QTest::newRow("cut tail") << QStringLiteral("tail") << false;
        QTest::newRow("release deadline") << QStringLiteral("deadline") << false;
        QTest::newRow("already queued") << QStringLiteral("queued") << false;
        QTest::newRow("retiring") << QStringLiteral("retiring") << false;
        QTest::newRow("bulk detach") << QStringLiteral("bulk") << false;
        QTest::newRow("no player") << QStringLiteral("none") << false;
    }
    // Brings one clip into the named situation and then asks for its eviction. The return value
    // and the growth of the queue have to agree, since a caller relies on the result to know
    // whether the player is on its way out.
    void an_eviction_is_refused() {
        QFETCH(QString, situation);
        QFETCH(bool, queued);
        Fixture f;
        const auto clip = f.host.add_clip(QStringLiteral("x"), 0, 1000);
        if (situation != QStringLiteral("none")) QVERIFY(f.preview->ensure_preview_player(clip));
        const QString id = clip->state.layer_id;
        if (situation == QStringLiteral("active")) f.preview->mark_active_for_test(id);
        if (situation == QStringLiteral("hot")) f.preview->mark_hot_preroll_for_test(id);
        if (situation == QStringLiteral("tail")) f.preview->mark_cut_tail_for_test(id);
        // The value 1.0 is below the clock's 100.0, and the row still expects a refusal. Having a
        // deadline recorded is enough to protect the clip.
        if (situation == QStringLiteral("deadline")) f.preview->set_cut_release_deadline_for_test(id, 1.0);
        if (situation == QStringLiteral("queued")) QVERIFY(f.preview->queue_preview_player_eviction(clip, QStringLiteral("first")));
        if (situation == QStringLiteral("retiring"))
            f.preview->set_runtime_retiring_for_test(reinterpret_cast<quintptr>(clip.get()), true);
        if (situation == QStringLiteral("bulk")) f.preview->set_bulk_retirement_requested_for_test(true);
        // Measured after the situation is set up, because the "already queued" row has put an
        // entry in by then. In that row the size must stay at 1, so a second request adds no
        // duplicate.
        const qsizetype before = f.preview->deferred_eviction_queue().size();
        QCOMPARE(f.preview->queue_preview_player_eviction(clip, QStringLiteral("cache-trim")), queued);
        QCOMPARE(f.preview->deferred_eviction_queue().size(), before + (queued ? 1 : 0));
    }

    // A clip wanted again before its eviction's fence ends keeps its player.
    void a_reactivated_clip_cancels_its_eviction() {
        Fixture f;
        // The clock stands still, so the fence cannot end before the clip is
        // wanted again, however slowly the test runs.
        const auto clip = f.host.add_clip(QStringLiteral("x"), 0, 1000);
        QVERIFY(f.preview->ensure_preview_player(clip));
        QVERIFY(f.preview->queue_preview_player_eviction(clip, QStringLiteral("cache-trim")));
        // An empty queue does not mean the eviction is finished: the entry has been taken off and
        // now waits for its fence. The clip must be marked active in just this interval, after the
        // queue was emptied and before the player is destroyed.
        QTRY_VERIFY(f.preview->deferred_eviction_queue().isEmpty());  // taken, quiesced, fenced
        f.preview->mark_active_for_test(QStringLiteral("x"));
        // Moves the clock a full second at once so the fence can end. The controller then has to
        // look at the clip again, and the new active mark makes it give up the destruction.
        f.host.clock += 1.0;  // now the fence ends
        QTRY_VERIFY(!f.preview->deferred_eviction_scheduled());
        QVERIFY(clip->player);
        QCOMPARE(f.preview->counters().player_destroyed_total, 0);
        // The id has to be removed as well as the queue entry. If it stayed, a later eviction of
        // the same clip would be refused as already queued.
        QVERIFY(f.preview->deferred_eviction_ids().isEmpty());
        QVERIFY(f.host.services.log_lines.contains(QStringLiteral("evict-layer-cancelled layer=x mode=deferred reason=reactivated")));
    }

    // Before a project clear drops its runtimes, every player of the
    // project (queued evictions included) is destroyed, not left to its
    // Qt parent.
    void a_bulk_detach_destroys_every_player_before_it_returns() {
        Fixture f;
        f.host.running_clock = true;
        QList<std::shared_ptr<LayerRuntime>> clips;
        QList<QPointer<QMediaPlayer>> players;
        for (int i = 0; i < 3; ++i) {
            clips << f.host.add_clip(QStringLiteral("c%1").arg(i), 0, 1000);
            QVERIFY(f.preview->ensure_preview_player(clips.last()));
            players << clips.last()->player;
        }
        // One of the three players is already queued for eviction, so the detach has to cover both
        // queued and untouched players without handling a clip twice.
        QVERIFY(f.preview->queue_preview_player_eviction(clips[0], QStringLiteral("cache-trim")));
        const auto handled = f.preview->detach_preview_runtimes_for_bulk_clear(clips, QStringLiteral("project-clear"));
        QCOMPARE(handled.size(), 3);
        for (int i = 0; i < 3; ++i) {
            // The test does not wait between the call and this check. The objects must therefore
            // be gone when the detach returns, not merely scheduled for deletion.
            QVERIFY(!players[i]);
            QVERIFY(!clips[i]->player && !clips[i]->audio_output && !clips[i]->media_loaded);
        }
        QCOMPARE(f.preview->preview_live_player_count(), 0);
        QVERIFY(f.preview->deferred_eviction_queue().isEmpty());
        QVERIFY(!f.preview->preview_player_eviction_backlogged());
        QVERIFY(!f.preview->bulk_retirement_requested() && !f.preview->bulk_retirement_in_progress());
        // Looks from the other side: even a player that no clip refers to any more would be found
        // among the children of the parent object.
        QVERIFY(f.host.parent.findChildren<QMediaPlayer *>().isEmpty());
        // A second detach while one runs is refused.
        f.preview->set_bulk_retirement_in_progress_for_test(true);
        QVERIFY_THROWS_EXCEPTION(Error, f.preview->detach_preview_runtimes_for_bulk_clear(clips, QStringLiteral("again")));
    }

    // Without cut work, a demand of 2 keeps the cap at 8. A single hot pre-roll mark raises it to
    // 10, and a demand of 12 with 1 in addition gives 12 + 1 = 13. Once hot pre-roll is disabled
    // the mark no longer counts, and the cap returns to 8.
    void loaded_cap_counts_cut_work() {
        Fixture f;
        QCOMPARE(f.preview->preview_effective_loaded_cap(2), 8);
        f.preview->mark_hot_preroll_for_test(QStringLiteral("x"));
        QCOMPARE(f.preview->preview_effective_loaded_cap(2), 10);
        QCOMPARE(f.preview->preview_effective_loaded_cap(12, 1), 13);
        f.preview->set_hot_preroll_enabled_for_test(false);
        QCOMPARE(f.preview->preview_effective_loaded_cap(2), 8);
    }

    // A pass looks up active clips in a cached index instead of scanning the map, and even a
    // forced pass does not rebuild it. Code that adds clips therefore has to mark the index dirty.
    // Text clips appear in this set although they never get a player, unlike in
    // active_preview_ids().
    void the_activity_index_is_rebuilt_when_marked() {
        Fixture f;
        f.host.add_clip(QStringLiteral("a"), 0, 1000, ClipKind::Text, std::nullopt);
        f.preview->sync_overlay_players(500, true);
        QCOMPARE(f.preview->active_timeline_ids().values(), QList<QString>{QStringLiteral("a")});
        f.host.add_clip(QStringLiteral("b"), 0, 1000, ClipKind::Text, std::nullopt);
        f.preview->sync_overlay_players(500, true);  // not marked: the index still knows only a
        QCOMPARE(f.preview->active_timeline_ids().size(), 1);
        f.preview->mark_timeline_activity_index_dirty();
        f.preview->sync_overlay_players(500, true);
        QCOMPARE(f.preview->active_timeline_ids().size(), 2);
    }
};

// Supplies main() with an application object, which the timers and the QTRY waits need for their
// event loop. The moc file is included after it because a class with Q_OBJECT that is defined in a
// .cpp file needs its generated code compiled in the same unit.
QTEST_MAIN(TestPreviewController)
#include "tst_preview_controller.moc"
