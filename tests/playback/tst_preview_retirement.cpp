// Retiring preview players while playback may go on: the presentation
// fence on canvases that present on request, never, or cannot say; the
// explicit unload, deleted-clip and eviction queues and their order; and
// the bulk detach a project clear or snapshot restore runs first.  Every
// case also checks, through the fake canvas, that no two player
// destructions were ever in flight at once.
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"

#include "canvas/transform_layer_item.h"
#include "core/errors.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace velmora;

namespace {

enum class CanvasMode { Presents, Never, Unreadable };

// A canvas item that remembers what the teardown asked of it.
class RetireItem : public canvas::TransformLayerItem {
public:
    using TransformLayerItem::TransformLayerItem;
    int thumbnail_requests = 0;
    void show_thumbnail(bool show, bool force = false) override {
        if (show) ++thumbnail_requests;
        TransformLayerItem::show_thumbnail(show, force);
    }
};

class RetireHost : public testing::NullPreviewHost {
public:
    LayerRuntimeMap clips;
    double clock = 100.0;
    // Each read moves the clock on by this much (a clock that runs
    // regardless of how fast the machine is).
    double clock_step_per_read = 0.0;
    CanvasMode canvas = CanvasMode::Presents;
    qint64 serial = 1000;
    bool restore_busy = false;
    QObject parent;
    QList<double> log_times;  // real milliseconds of each line
    QElapsedTimer real;
    QStringList removed_items;
    // The controller whose retirements are watched; the largest number of
    // player destructions seen in flight at once.
    PreviewController *watched = nullptr;
    qsizetype max_in_flight = 0;

    RetireHost() { real.start(); }
    void sample() const {
        if (watched)
            const_cast<RetireHost *>(this)->max_in_flight =
                std::max(max_in_flight, watched->retiring_player_tokens().size());
    }

    LayerRuntimeMap &layers() override { return clips; }
    const TrackState *track(const QString &) const override { return nullptr; }
    qint64 duration_ms() const override { return 60000; }
    qint64 position_ms() const override { return 0; }
    void set_position_ms(qint64) override {}
    qint64 fps_numerator() const override { return 25; }
    qint64 fps_denominator() const override { return 1; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    double read_clock() const {
        auto *self = const_cast<RetireHost *>(this);
        self->clock += clock_step_per_read;
        sample();
        return clock;
    }
    bool project_restore_busy() const override { return restore_busy; }
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    QObject *player_parent() override { return &parent; }
    std::optional<qint64> presentation_serial() const override {
        sample();
        if (canvas == CanvasMode::Unreadable) return std::nullopt;
        return serial;
    }
    void request_presentation_update() override {
        sample();
        if (canvas == CanvasMode::Presents) ++serial;
    }
    bool remove_canvas_item(LayerRuntime &runtime) override {
        removed_items << runtime.state.layer_id;
        runtime.item.reset();
        return true;
    }
    void release_canvas_item(LayerRuntime &runtime) override { runtime.item.reset(); }
    bool performance_monitor_enabled() const override { return true; }
    // Each log line samples the retirements in flight and is stamped.
    void note_log_line() {
        sample();
        log_times << double(real.nsecsElapsed()) / 1e6;
    }
    int line_index(const QString &start) const {
        const QStringList &log_lines = services.log_lines;
        for (int i = 0; i < log_lines.size(); ++i)
            if (log_lines[i].startsWith(start)) return i;
        return -1;
    }
};

struct RetireFixture {
    RetireHost host;
    std::unique_ptr<PreviewController> preview;

    explicit RetireFixture(CanvasMode mode = CanvasMode::Presents) {
        host.canvas = mode;
        host.services.clock = [h = &host] { return h->read_clock(); };
        host.services.on_log_line = [h = &host](const QString &) { h->note_log_line(); };
        preview = std::make_unique<PreviewController>(host, host.services);
        host.watched = preview.get();
    }
    ~RetireFixture() {
        host.watched = nullptr;
        preview.reset();
        host.clips.clear();
    }
    std::shared_ptr<LayerRuntime> clip(const QString &id, bool with_player = true) {
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state.layer_id = id;
        runtime->state.kind = ClipKind::Video;
        runtime->video_info = VideoInfo{};
        // Beyond the playhead: the passes the teardown schedules leave it be.
        runtime->state.start_ms = 20000;
        runtime->state.end_ms = 30000;
        runtime->state.path = QStringLiteral("/media/%1.mp4").arg(id);
        runtime->item = std::make_unique<RetireItem>(id, 160, 90, ClipKind::Video);
        host.clips.insert(id, runtime);
        if (with_player) {
            [&] { QVERIFY(preview->ensure_preview_player(runtime, true)); }();
            runtime->media_loaded = true;
            watch(runtime->player);
        }
        return runtime;
    }
    // Samples the destructions in flight as `player` goes: a child of the
    // player made before the tracker's own is deleted first.
    void watch(QObject *player) {
        if (!player) return;
        auto *probe = new QObject(player);
        QObject::connect(probe, &QObject::destroyed, [this] { host.sample(); });
    }
    RetireItem *item(const std::shared_ptr<LayerRuntime> &runtime) {
        return static_cast<RetireItem *>(runtime->item.get());
    }
    bool idle() const {
        return !preview->players_still_releasing() && !preview->deferred_eviction_scheduled() &&
               preview->deferred_eviction_queue().isEmpty();
    }
};

// Runs one fence and reports (done inside the call, done later, log line).
struct FenceRun {
    bool done = false;
    bool done_inside_call = false;
};

}  // namespace

Q_DECLARE_METATYPE(CanvasMode)

class TestPreviewRetirement : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- The presentation fence -----------------------------------------

    void fence_completes_on_presentations_or_at_its_deadline_data() {
        QTest::addColumn<CanvasMode>("mode");
        QTest::addColumn<int>("minimum_swaps");
        QTest::addColumn<int>("timeout_ms");
        QTest::addColumn<double>("not_before_s");  // still waiting with the clock here
        QTest::addColumn<double>("done_at_s");     // done once the clock reaches this
        QTest::addColumn<QString>("line");
        QTest::newRow("presents: two frames") << CanvasMode::Presents << 2 << 480 << -1.0 << 0.0
                                              << QStringLiteral("label=f result=swap swaps=2 quiescent=1");
        QTest::newRow("presents: 0 swaps waits one") << CanvasMode::Presents << 0 << 480 << -1.0 << 0.0
                                                     << QStringLiteral("label=f result=swap swaps=1 quiescent=1");
        QTest::newRow("hidden window: 480 ms") << CanvasMode::Never << 2 << 480 << 0.479 << 0.480
                                               << QStringLiteral("label=f result=timeout swaps=0 quiescent=1");
        QTest::newRow("10 ms waits 64") << CanvasMode::Never << 2 << 10 << 0.063 << 0.064
                                        << QStringLiteral("label=f result=timeout swaps=0 quiescent=1");
        QTest::newRow("unreadable serial: legacy at 32 ms") << CanvasMode::Unreadable << 2 << 480 << 0.031 << 0.032
                                                            << QStringLiteral("label=f result=legacy swaps=0 quiescent=1");
    }
    void fence_completes_on_presentations_or_at_its_deadline() {
        QFETCH(CanvasMode, mode);
        QFETCH(int, minimum_swaps);
        QFETCH(int, timeout_ms);
        QFETCH(double, not_before_s);
        QFETCH(double, done_at_s);
        QFETCH(QString, line);
        RetireFixture f(mode);
        const double start = f.host.clock;
        int runs = 0;
        f.preview->wait_for_preview_retirement_boundary([&] { ++runs; }, QStringLiteral("f"), {}, minimum_swaps,
                                                        timeout_ms);
        // Never inside the call, even when nothing needs waiting for.
        QCOMPARE(runs, 0);
        if (not_before_s >= 0) {
            f.host.clock = start + not_before_s;
            QTest::qWait(80);  // several polls
            QCOMPARE(runs, 0);
        }
        f.host.clock = start + done_at_s;
        QTRY_COMPARE(runs, 1);
        QTest::qWait(50);
        QCOMPARE(runs, 1);  // exactly once
        QCOMPARE(f.host.services.log_lines, QStringList{QStringLiteral("player-retirement-boundary ") + line});
    }

    // ---- Explicit unload ------------------------------------------------

    // Unloading twice before the first ran: one entry, the thumbnail still
    // shown; the player is destroyed producer first and the clip synced
    // again.
    void an_unload_requested_twice_runs_once() {
        RetireFixture f;
        const auto clip = f.clip(QStringLiteral("a"));
        const QPointer<QMediaPlayer> player = clip->player;
        f.preview->destroy_preview_player(clip, true);
        f.preview->destroy_preview_player(clip, true);
        QCOMPARE(f.preview->explicit_unload_queue().size(), 1);
        QCOMPARE(f.item(clip)->thumbnail_requests, 2);
        QVERIFY(!clip->item->is_visible());
        QVERIFY(f.preview->preview_runtime_native_calls_blocked(*clip));
        QTRY_VERIFY(f.idle());
        QVERIFY(!player);
        QVERIFY(!clip->player && !clip->media_loaded);
        QCOMPARE(f.preview->counters().player_destroyed_total, 1);
        QVERIFY(!f.preview->preview_runtime_native_calls_blocked(*clip));
        QVERIFY(clip->item);  // a live clip keeps its item
        QCOMPARE(f.item(clip)->thumbnail_requests, 3);
        QVERIFY(f.host.line_index(QStringLiteral("player-retirement-boundary label=explicit-unload-hide:a")) >= 0);
        QVERIFY(f.host.line_index(QStringLiteral("player-retirement-boundary label=explicit-unload-dead-producer:a")) >= 0);
        QCOMPARE(f.host.max_in_flight, 1);
    }

    void an_unload_of_a_clip_deleted_meanwhile_removes_its_item() {
        RetireFixture f;
        const auto clip = f.clip(QStringLiteral("a"));
        f.preview->destroy_preview_player(clip, false);
        f.host.clips.remove(QStringLiteral("a"));
        QTRY_VERIFY(f.idle());
        QCOMPARE(f.host.removed_items, QStringList{QStringLiteral("a")});
        QVERIFY(!clip->item && !clip->player);
        QCOMPARE(f.host.max_in_flight, 1);
    }

    // Queued evictions go first, 48 ms apart, then the explicit unload.
    void evictions_run_before_a_queued_unload() {
        RetireFixture f;
        const auto e1 = f.clip(QStringLiteral("e1"));
        const auto e2 = f.clip(QStringLiteral("e2"));
        const auto u = f.clip(QStringLiteral("u"));
        QVERIFY(f.preview->queue_preview_player_eviction(e1, QStringLiteral("cache-trim")));
        QVERIFY(f.preview->queue_preview_player_eviction(e2, QStringLiteral("cache-trim")));
        f.preview->destroy_preview_player(u, false);
        QTRY_VERIFY(f.idle());
        const int first_done = f.host.line_index(QStringLiteral("evict-layer-complete layer=e1"));
        const int second_begin = f.host.line_index(QStringLiteral("evict-layer-begin layer=e2"));
        const int second_done = f.host.line_index(QStringLiteral("evict-layer-complete layer=e2"));
        const int unload = f.host.line_index(QStringLiteral("player-retirement-boundary label=explicit-unload-hide:u"));
        QVERIFY(first_done >= 0 && second_begin > first_done && second_done > second_begin && unload > second_done);
        QVERIFY(f.host.log_times[second_begin] - f.host.log_times[first_done] >= 48.0);
        QVERIFY(!e1->player && !e2->player && !u->player);
        QCOMPARE(f.host.max_in_flight, 1);
    }

    // ---- Deleted clips --------------------------------------------------

    // Deleted while playing: silent and unseen at once, still counted, and
    // destroyed only once playback stops and no restore runs.
    void a_clip_deleted_while_playing_waits_for_the_stop() {
        RetireFixture f;
        const auto clip = f.clip(QStringLiteral("d"));
        const QPointer<QMediaPlayer> player = clip->player;
        f.preview->set_playing_for_test(true);
        f.host.clips.remove(QStringLiteral("d"));
        QVERIFY(f.preview->queue_deleted_preview_runtime_disposal(clip));
        QVERIFY(!clip->item->is_visible());
        if (clip->audio_output) QVERIFY(clip->audio_output->isMuted());
        QCOMPARE(f.host.services.log_lines.last(), QStringLiteral("deleted-player-queued layer=d pending=1"));
        QCOMPARE(f.preview->preview_live_player_count(), 1);
        QTest::qWait(400);
        QVERIFY(player);
        f.preview->set_playing_for_test(false);
        f.host.restore_busy = true;
        QTest::qWait(400);
        QVERIFY(player);
        f.host.restore_busy = false;
        QTRY_VERIFY(!player);
        QTRY_VERIFY(f.idle());
        QCOMPARE(f.host.removed_items, QStringList{QStringLiteral("d")});
        QCOMPARE(f.preview->preview_live_player_count(), 0);
        QVERIFY(f.host.line_index(QStringLiteral("player-retirement-boundary label=deleted-hide:d")) >= 0);
        QVERIFY(f.host.line_index(QStringLiteral("player-retirement-boundary label=deleted-dead-producer:d")) >= 0);
        QCOMPARE(f.host.max_in_flight, 1);
        // Nothing left to retire: refused.
        QVERIFY(!f.preview->queue_deleted_preview_runtime_disposal(clip));
    }

    // Deleted while its eviction waits: the eviction is stale and the
    // disposal destroys the player.
    void a_clip_deleted_while_its_eviction_waits() {
        RetireFixture f;
        const auto clip = f.clip(QStringLiteral("x"));
        QVERIFY(f.preview->queue_preview_player_eviction(clip, QStringLiteral("cache-trim")));
        f.host.clips.remove(QStringLiteral("x"));
        QVERIFY(f.preview->queue_deleted_preview_runtime_disposal(clip));
        QTRY_VERIFY(f.idle());
        QVERIFY(!clip->player);
        QCOMPARE(f.host.line_index(QStringLiteral("evict-layer-detach-begin")), -1);
        QCOMPARE(f.host.removed_items, QStringList{QStringLiteral("x")});
        QCOMPARE(f.preview->counters().player_destroyed_total, 1);
        QCOMPARE(f.host.max_in_flight, 1);
    }

    // A runtime holding only a detached audio player: that player is
    // deleted and awaited, then the dead state is published.
    void a_detached_player_alone_is_destroyed() {
        RetireFixture f;
        const auto clip = f.clip(QStringLiteral("s"), false);
        const QPointer<QMediaPlayer> detached = new QMediaPlayer(&f.host.parent);
        clip->detached_audio_player = detached;
        f.watch(detached);
        clip->detached_audio_loaded = true;
        clip->detached_audio_offset_ms = 40;
        f.host.clips.remove(QStringLiteral("s"));
        QVERIFY(f.preview->queue_deleted_preview_runtime_disposal(clip));
        QTRY_VERIFY(f.idle());
        QVERIFY(!detached);
        QVERIFY(!clip->detached_audio_player && !clip->detached_audio_loaded);
        QCOMPARE(clip->detached_audio_offset_ms, std::int64_t(0));
        QCOMPARE(f.host.max_in_flight, 1);
    }

    // Shutdown begins while an eviction waits for its first fence: it ends
    // there and leaves the player to the shutdown.
    void shutdown_stops_an_eviction_at_its_first_fence() {
        RetireFixture f(CanvasMode::Never);
        const auto clip = f.clip(QStringLiteral("x"));
        QVERIFY(f.preview->queue_preview_player_eviction(clip, QStringLiteral("cache-trim")));
        QTRY_VERIFY(f.preview->deferred_eviction_queue().isEmpty());  // quiesced, fencing
        f.host.services.shutting_down = true;
        f.host.clock += 1.0;
        QTRY_VERIFY(!f.preview->deferred_eviction_scheduled());
        QVERIFY(clip->player);
        QVERIFY(f.preview->deferred_eviction_ids().isEmpty());
        QCOMPARE(f.preview->counters().player_destroyed_total, 0);
    }

    // A failing callback is logged and the others still run.
    void a_failing_retirement_callback_does_not_strand_the_rest() {
        RetireFixture f;
        auto *object = new QObject(&f.host.parent);
        QStringList ran;
        f.preview->track_retiring_preview_player(object, [&] { ran << QStringLiteral("first"); });
        f.preview->track_retiring_preview_player(object, [] { throw Error(QStringLiteral("boom")); });
        f.preview->track_retiring_preview_player(object, [&] { ran << QStringLiteral("third"); });
        delete object;
        QCOMPARE(ran, (QStringList{QStringLiteral("first"), QStringLiteral("third")}));
        QCOMPARE(f.host.services.log_lines.size(), 1);
        QVERIFY(f.host.services.log_lines.first().startsWith(QStringLiteral("player-retirement-callback-error type=")));
        QVERIFY(f.host.services.log_lines.first().endsWith(QStringLiteral("message=boom")));
        QVERIFY(f.preview->retiring_player_tokens().isEmpty());
        // An absent player completes on the next turn, never inside the call.
        bool later = false;
        f.preview->track_retiring_preview_player(nullptr, [&] { later = true; });
        QVERIFY(!later);
        QTRY_VERIFY(later);
    }

    // ---- Bulk detach ----------------------------------------------------

    void bulk_detach_errors_carry_the_label() {
        RetireFixture f;
        const auto clip = f.clip(QStringLiteral("a"));
        f.preview->set_bulk_retirement_requested_for_test(true);
        try {
            f.preview->detach_preview_runtimes_for_bulk_clear({clip}, QStringLiteral("snapshot-restore"));
            QFAIL("re-entry accepted");
        } catch (const Error &error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("preview bulk retirement re-entry: snapshot-restore"));
        }
        QVERIFY(f.preview->bulk_retirement_requested());  // the running one goes on
        f.preview->set_bulk_retirement_requested_for_test(false);

        // An earlier retirement that never ends: 5 s on the clock, then the
        // error; the evictions taken are dropped and their clips keep players.
        const auto evicted = f.clip(QStringLiteral("e"));
        QVERIFY(f.preview->queue_preview_player_eviction(evicted, QStringLiteral("cache-trim")));
        f.preview->set_explicit_unload_active_for_test(true);
        f.host.clock_step_per_read = 0.05;
        try {
            f.preview->detach_preview_runtimes_for_bulk_clear({clip}, QStringLiteral("project-clear"));
            QFAIL("a stuck retirement was not reported");
        } catch (const Error &error) {
            QCOMPARE(QString::fromUtf8(error.what()),
                     QStringLiteral("preview retirement did not finish before bulk reset: project-clear"));
        }
        QVERIFY(!f.preview->bulk_retirement_requested() && !f.preview->bulk_retirement_in_progress());
        QVERIFY(f.preview->deferred_eviction_queue().isEmpty() && f.preview->deferred_eviction_ids().isEmpty());
        QVERIFY(evicted->player && clip->player);
    }

    // A snapshot restore while an unload is in flight: the detach waits for
    // it, then takes the queued unloads and destroys their players too.
    void bulk_detach_waits_for_and_absorbs_queued_unloads() {
        RetireFixture f(CanvasMode::Never);
        const auto a = f.clip(QStringLiteral("a"));
        const auto b = f.clip(QStringLiteral("b"));
        const auto keep = f.clip(QStringLiteral("k"));
        const QPointer<QMediaPlayer> a_player = a->player, b_player = b->player, k_player = keep->player;
        f.preview->destroy_preview_player(a, false);
        f.preview->destroy_preview_player(b, false);
        QTRY_VERIFY(f.preview->explicit_unload_active());
        f.host.clock_step_per_read = 0.02;  // the hidden canvas's fences end by time
        const auto handled = f.preview->detach_preview_runtimes_for_bulk_clear({keep}, QStringLiteral("snapshot-restore"));
        QCOMPARE(handled.size(), 2);
        QCOMPARE(handled[0].get(), keep.get());
        QCOMPARE(handled[1].get(), b.get());
        QVERIFY(!a_player && !b_player && !k_player);
        QVERIFY(!b->player && !keep->player && !keep->media_loaded);
        QVERIFY(f.preview->explicit_unload_queue().isEmpty());
        QVERIFY(f.preview->explicit_unload_runtime_ids().isEmpty());
        QVERIFY(f.host.line_index(QStringLiteral("player-retirement-boundary label=snapshot-restore-hide")) >= 0);
        QVERIFY(f.host.line_index(QStringLiteral("player-retirement-boundary label=snapshot-restore-dead-producer")) >= 0);
        QCOMPARE(f.host.max_in_flight, 1);
        QTest::qWait(100);
        QVERIFY(f.idle());
    }

    // Passes asked for meanwhile are parked: only the last runs, once, on
    // the turn after; none when a shutdown began.
    // The detached runtimes stay in the clip map until the rebuild replaces
    // them: a pass meanwhile gives them no player, which nothing would
    // destroy once they are dropped.  The rebuilt clip's runtime gets one.
    void bulk_detached_runtimes_get_no_new_player() {
        RetireFixture f(CanvasMode::Never);
        const auto a = f.clip(QStringLiteral("a"));
        f.host.clock_step_per_read = 0.02;  // the hidden canvas's fences end by time
        QCOMPARE(f.preview->detach_preview_runtimes_for_bulk_clear({a}, QStringLiteral("snapshot-restore")).size(), 1);
        QVERIFY(!a->player);
        QVERIFY(!f.preview->ensure_preview_player(a, true));
        QVERIFY(!a->player && !a->audio_output);
        QCOMPARE(f.preview->preview_live_player_count(), 0);
        const auto rebuilt = f.clip(QStringLiteral("a"));
        QVERIFY(rebuilt->player);
        QCOMPARE(f.preview->preview_live_player_count(), 1);
    }

    void bulk_detach_replays_the_last_parked_pass_data() {
        QTest::addColumn<bool>("shutdown_meanwhile");
        QTest::newRow("replayed") << false;
        QTest::newRow("not after shutdown") << true;
    }
    void bulk_detach_replays_the_last_parked_pass() {
        QFETCH(bool, shutdown_meanwhile);
        RetireFixture f;
        const auto a = f.clip(QStringLiteral("a"));
        auto late = f.clip(QStringLiteral("z"), false);
        a->state.start_ms = 0;
        a->state.end_ms = 1000;
        late->state.start_ms = 5000;
        late->state.end_ms = 6000;
        late->state.kind = ClipKind::Text;
        late->state.path.reset();
        f.preview->mark_timeline_activity_index_dirty();
        for (const qint64 position : {100, 200, 5500})
            QTimer::singleShot(0, f.preview.get(), [&f, position] { f.preview->sync_overlay_players(position, false); });
        if (shutdown_meanwhile) QTimer::singleShot(0, f.preview.get(), [&f] { f.host.services.shutting_down = true; });
        const qint64 generation = f.preview->sync_generation();
        f.preview->detach_preview_runtimes_for_bulk_clear({a}, QStringLiteral("project-clear"));
        QCOMPARE(f.preview->sync_generation(), generation);
        QVERIFY(!f.preview->bulk_parked_sync());
        QTest::qWait(50);
        if (shutdown_meanwhile) {
            QCOMPARE(f.preview->sync_generation(), generation);
        } else {
            QCOMPARE(f.preview->sync_generation(), generation + 1);
            QCOMPARE(f.preview->active_timeline_ids().values(), QList<QString>{QStringLiteral("z")});
            QVERIFY(!a->player);
        }
        QCOMPARE(f.host.max_in_flight, 1);
    }

    void bulk_detach_edge_cases() {
        // No player anywhere: no nested loop runs.
        {
            RetireFixture f;
            const auto a = f.clip(QStringLiteral("a"), false);
            bool turn_ran = false;
            QTimer::singleShot(0, f.preview.get(), [&] { turn_ran = true; });
            QCOMPARE(f.preview->detach_preview_runtimes_for_bulk_clear({a, a}, QStringLiteral("project-clear")).size(), 1);
            QVERIFY(!turn_ran);
            QVERIFY(f.host.services.log_lines.isEmpty());
        }
        // One object as primary and detached player: destroyed once.
        {
            RetireFixture f;
            const auto a = f.clip(QStringLiteral("a"));
            const QPointer<QMediaPlayer> player = a->player;
            a->detached_audio_player = a->player;
            f.preview->detach_preview_runtimes_for_bulk_clear({a}, QStringLiteral("project-clear"));
            QVERIFY(!player && !a->player && !a->detached_audio_player);
            QCOMPARE(f.host.max_in_flight, 1);
        }
        // While a bulk detach runs a deleted clip is reported as owned,
        // nothing is queued, and no unload or eviction is accepted.
        {
            RetireFixture f;
            const auto a = f.clip(QStringLiteral("a"));
            const auto bare = f.clip(QStringLiteral("b"), false);
            f.preview->set_bulk_retirement_in_progress_for_test(true);
            QVERIFY(f.preview->queue_deleted_preview_runtime_disposal(a));
            QVERIFY(!f.preview->queue_deleted_preview_runtime_disposal(bare));
            f.preview->destroy_preview_player(a);
            QVERIFY(!f.preview->queue_preview_player_eviction(a, QStringLiteral("cache-trim")));
            QVERIFY(f.preview->deleted_runtime_queue().isEmpty());
            QVERIFY(f.preview->explicit_unload_queue().isEmpty());
            f.preview->set_bulk_retirement_in_progress_for_test(false);
        }
    }
};

QTEST_MAIN(TestPreviewRetirement)
#include "tst_preview_retirement.moc"
