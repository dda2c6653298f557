// Cut continuity on the preview controller with a fake host and fake
// canvas items: the visual hand-off and tail release as timer steps on the
// injected clock, the audio cross-fade, corrective seeks and the ready
// latch with its invalidations, the split transfer, and the preload step's
// choice of what to load.
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"

#include "canvas/transform_layer_item.h"
#include "playback/cut_rules.h"

#include <QAudioOutput>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTest>
#include <memory>

using namespace velmora;

namespace {

// An item whose frame serial, live frame, thumbnail and bridge the test sets.
class FakeCutItem : public canvas::TransformLayerItem {
public:
    // The two numbers stand in for real media dimensions, so an item can be built without opening
    // a file.
    FakeCutItem(const QString &id, ClipKind kind) : TransformLayerItem(id, 160, 90, kind) {}
    // The overrides below return these fields unchanged, so a test alters what the controller sees
    // by plain assignment. Raising the serial stands for one more video frame reaching the item.
    qint64 serial = 0;
    bool live = false;
    bool thumbnail = false;
    bool bridge_active = false;
    int bridge_begins = 0;
    double z = 0.0;
    qint64 video_frame_serial() const override { return serial; }
    bool has_live_video_frame() const override { return live; }
    bool has_thumbnail_source() const override { return thumbnail; }
    // Refuses when there is no thumbnail and counts successful starts alone, so a count of 1 shows
    // both that the bridge began and that it was not begun again on a later poll.
    bool begin_visual_bridge() override {
        if (!thumbnail) return false;
        bridge_active = true;
        ++bridge_begins;
        return true;
    }
    void end_visual_bridge() override { bridge_active = false; }
    // Records the value before passing it on, so a test can read the last stacking order asked for
    // while the real item still receives it.
    void setZValue(double value) override {
        z = value;
        TransformLayerItem::setZValue(value);
    }
};

// Host whose timeline, position, clock and presentation serial are plain fields. Nothing here
// advances by itself: a deadline passes or a frame counts as presented because the test changed
// the field.
class CutHost : public testing::NullPreviewHost {
public:
    LayerRuntimeMap clips;
    OrderedMap<QString, std::shared_ptr<TrackState>> tracks;
    qint64 position = 0;
    // In seconds, while timeline positions are in milliseconds: adding 0.549 here means 549 ms.
    // Deadlines are compared with this value and not with real time.
    double clock = 50.0;
    // Serial of the last canvas presentation. A hand-off waits for it to move past the value seen
    // when the incoming item was revealed, so raising it by one plays the part of a drawn frame.
    qint64 presented = 0;
    int presentation_requests = 0;
    QStringList metrics;
    // Qt parent of the players and audio outputs. A player that is still alive at the end of a
    // test is deleted with it, as the runtimes do not delete theirs.
    QObject parent;
    // Makes the next materialize call delete the runtime's player first, which imitates a native
    // player vanishing halfway through a transfer.
    bool delete_player_on_materialize = false;

    LayerRuntimeMap &layers() override { return clips; }
    // An unknown id gives null, the same answer as for a layer whose track does not exist.
    const TrackState *track(const QString &id) const override {
        const auto *found = tracks.find(id);
        return found ? found->get() : nullptr;
    }
    qint64 duration_ms() const override { return 60000; }
    qint64 position_ms() const override { return position; }
    void set_position_ms(qint64 p) override { position = p; }
    qint64 fps_numerator() const override { return 30; }
    qint64 fps_denominator() const override { return 1; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    double read_clock() const { return clock; }
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    QObject *player_parent() override { return &parent; }
    // An existing item is kept, and a new one is made only for a clip with something to show. The
    // result says whether an item exists afterwards, so a clip without visuals yields false. The
    // optional player deletion comes first, so the caller finds the player gone on return.
    bool materialize_canvas_item(LayerRuntime &runtime) override {
        if (delete_player_on_materialize && runtime.player) delete runtime.player.data();
        if (!runtime.item && runtime.state.has_visual())
            runtime.item = std::make_unique<FakeCutItem>(runtime.state.layer_id, runtime.state.kind);
        return runtime.item != nullptr;
    }
    std::optional<qint64> presentation_serial() const override { return presented; }
    void request_presentation_update() override { ++presentation_requests; }
    bool performance_monitor_enabled() const override { return true; }
    // Keeps the category and detail as one string and drops both numbers, so tests can match a
    // metric without depending on measured durations.
    void record_operation_metric(const QString &category, double, const QString &detail, double) override {
        metrics << category + u' ' + detail;
    }
    // Keeps the controller from relying on a sound device. The audio tests attach their own
    // QAudioOutput objects to the runtimes instead.
    bool audio_output_available() const override { return false; }

    // Adds a clip and creates its track on first use, so later clips with the same track id share
    // one TrackState. The times are in milliseconds, and source_out_ms is left for the test to set
    // when it matters.
    std::shared_ptr<LayerRuntime> add(const QString &id, const QString &track_id, qint64 start, qint64 end,
                                      qint64 in_ms = 0, bool with_item = true) {
        if (!tracks.find(track_id)) {
            auto track = std::make_shared<TrackState>();
            track->track_id = track_id;
            tracks.insert(track_id, track);
        }
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state.layer_id = id;
        runtime->state.kind = ClipKind::Video;
        runtime->state.track_id = track_id;
        runtime->state.start_ms = start;
        runtime->state.end_ms = end;
        runtime->state.source_in_ms = in_ms;
        // The path comes from the track id, so clips on one track share a source: A and B on "t1"
        // both get /media/t1.mp4. Split tests rely on this, and a test that needs different files
        // must overwrite the path.
        runtime->state.path = QStringLiteral("/media/%1.mp4").arg(track_id);
        runtime->state.audio_enabled = true;
        runtime->video_info = VideoInfo{};
        // Passing false leaves the runtime without an item, so a test can see whether the
        // controller asks the host to make one.
        if (with_item) runtime->item = std::make_unique<FakeCutItem>(id, ClipKind::Video);
        clips.insert(id, runtime);
        return runtime;
    }
    // Matches the start of a line, so a test can leave out trailing fields such as drift or
    // status.
    bool logged(const QString &prefix) const {
        for (const QString &line : services.log_lines)
            if (line.startsWith(prefix)) return true;
        return false;
    }
};

// The cast is unchecked. It holds because add() and materialize_canvas_item() create nothing but
// FakeCutItem, and the caller must make sure the item exists.
FakeCutItem *fake(const std::shared_ptr<LayerRuntime> &runtime) { return static_cast<FakeCutItem *>(runtime->item.get()); }

// Member order matters: the host is declared before the controller, so it is built first and is
// there when the controller's constructor receives it.
struct CutFixture {
    CutHost host;
    std::unique_ptr<PreviewController> preview;
    // Incremented before use, so the first player gets 101. No player gets 0, the value a runtime
    // without a player carries.
    std::uint64_t serials = 100;
    CutFixture() {
        // The lambda keeps a pointer to the host member, so the fixture must stay where it was
        // built. The clock has to be in place before the controller is constructed from the same
        // services.
        host.services.clock = [h = &host] { return h->read_clock(); };
        preview = std::make_unique<PreviewController>(host, host.services);
        // Without this the scheduled steps would not run, and pump() would wait for nothing.
        preview->connect_timers();
    }
    // The controller goes first because it works on the host. The runtimes follow while the host's
    // Qt parent is still alive.
    ~CutFixture() {
        preview.reset();
        host.clips.clear();
    }
    // Each call hands out a fresh serial, so a replaced player can be told from the old one even
    // if its address is reused. No media is opened: the player stays stopped at position 0, and
    // media_loaded is simply declared true.
    void give_player(const std::shared_ptr<LayerRuntime> &runtime) {
        runtime->player = new QMediaPlayer(&host.parent);
        runtime->player_serial = ++serials;
        runtime->media_loaded = true;
    }
    // The outgoing clip A (0..4000) and the incoming clip B (4000..8000) on
    // one track, both with items and players, playing at the cut.
    std::pair<std::shared_ptr<LayerRuntime>, std::shared_ptr<LayerRuntime>> cut_pair(qint64 incoming_in_ms = 0) {
        auto a = host.add(QStringLiteral("A"), QStringLiteral("t1"), 0, 4000);
        auto b = host.add(QStringLiteral("B"), QStringLiteral("t1"), 4000, 8000, incoming_in_ms);
        // The incoming clip normally stacks above the outgoing one. The hand-off tests need this
        // order, as a held outgoing frame has to be lifted over B's 2.
        a->state.z_index = 1;
        b->state.z_index = 2;
        give_player(a);
        give_player(b);
        preview->set_playing_for_test(true);
        // B alone is marked active, which is the state just after the playhead has crossed the
        // cut. A is therefore free to be held, released or evicted.
        preview->mark_active_for_test(QStringLiteral("B"));
        host.position = 4000;
        return {a, b};
    }
    // Lets the event loop run for real milliseconds so that timers fire. The injected clock stands
    // still meanwhile, so a timer step can run and still find its deadline ahead.
    void pump(int ms = 30) { QTest::qWait(ms); }
};

// A latched request on the runtime's current player and source.
void latch(PreviewController &preview, const std::shared_ptr<LayerRuntime> &r) {
    // The fields have to agree with each other for the latch to count: the ready generation equals
    // the request's generation, and the ready frame 2 is newer than the baseline frame 1.
    r->cut_preroll_active = true;
    r->cut_preroll_boundary_ms = r->state.start_ms;
    r->cut_preroll_generation = 1;
    r->cut_preroll_ready = true;
    r->cut_preroll_ready_generation = 1;
    r->cut_preroll_frame_baseline_serial = 1;
    r->cut_preroll_ready_frame_serial = 2;
    // The item reports the same serial as the latched frame, so the latch does not refer to a
    // picture the item has never received.
    if (r->item) fake(r)->serial = 2;
    // Ties the latch to the current player and source. Call this after give_player() and after the
    // clip's state is set, because a later change to either makes the stored values differ.
    r->cut_preroll_player_token = r->player_serial;
    r->cut_preroll_source_identity = preview.cut_preroll_source_key(*r);
}

}  // namespace

class TestCutContinuity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- Visual hand-off -----------------------------------------------------

    void a_post_boundary_frame_is_presented_before_the_outgoing_item_hides() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        f.preview->hold_outgoing_cut_frame(a, 4000);
        QVERIFY(a->item->is_visible());
        // Holding a frame stops the player but leaves the item on screen, so the last picture
        // remains without further decoding.
        QCOMPARE(a->player->playbackState(), QMediaPlayer::StoppedState);
        f.preview->schedule_cut_visual_handoff(a, b, 4000);
        // 2.5 lies half a step above B's z_index of 2, while A's own is 1.
        QCOMPARE(fake(a)->z, 2.5);  // the held frame covers the incoming item
        QVERIFY(b->item->is_visible());
        // B stays visible at opacity 0 instead of being hidden. The reveal is then a change of
        // opacity alone.
        QCOMPARE(b->item->opacity(), 0.0);
        // B's in point is 0 and its player stands at 0, so the position is already at the boundary
        // and the raised serial is the one missing condition.
        fake(b)->serial = 1;  // a frame at the boundary position reached the item
        f.pump();
        QCOMPARE(b->item->opacity(), 1.0);
        QVERIFY(f.host.presentation_requests >= 1);
        // Not presented yet: the outgoing frame still covers it.
        QVERIFY(a->item->is_visible());
        QVERIFY(f.preview->cut_visual_waits().contains(QStringLiteral("A")));
        // The reveal and the hiding of A are separate steps. Only this presentation, made after
        // the reveal, lets A go, so no drawn frame is without a picture.
        ++f.host.presented;
        QTRY_VERIFY(!f.preview->cut_visual_waits().contains(QStringLiteral("A")));
        QVERIFY(!a->item->is_visible());
        // The lifted stacking value is undone at the end, so A is back at its own z_index of 1 if
        // it is shown again later.
        QCOMPARE(fake(a)->z, 1.0);
        QVERIFY(f.host.logged(QStringLiteral("cut-visual-sink-frame outgoing=A incoming=B")));
        QVERIFY(f.host.logged(QStringLiteral("cut-visual-handoff outgoing=A incoming=B reason=post-boundary-presented")));
        QCOMPARE(f.preview->counters().cut_visual_sink_total, 1);
        QCOMPARE(f.preview->counters().cut_visual_presented_total, 1);
    }

    void a_frame_short_of_the_boundary_waits_for_the_thumbnail_bridge() {
        CutFixture f;
        // In point 1000: the boundary source position is 1000, the player
        // sits at 0, more than 180 ms short of it.
        auto [a, b] = f.cut_pair(1000);
        // Allows the fake to accept a bridge. It must be set before the bridge deadline, when the
        // controller asks for one.
        fake(b)->thumbnail = true;
        f.preview->schedule_cut_visual_handoff(a, b, 4000);
        fake(b)->serial = 5;
        f.pump();
        // The serial moved to 5, but the player at 0 is 1000 ms short of the source position 1000.
        // A new frame alone does not count, since it may show material from before the in point.
        QCOMPARE(f.preview->counters().cut_visual_sink_total, 0);
        QCOMPARE(b->item->opacity(), 0.0);
        f.host.clock += 0.549;
        f.pump();
        // 549 ms after scheduling the bridge is not yet due, so B stays hidden although its
        // thumbnail is available.
        QCOMPARE(fake(b)->bridge_begins, 0);
        f.host.clock += 0.002;  // past 550 ms
        QTRY_COMPARE(fake(b)->bridge_begins, 1);
        // The bridge reveals B just as a live frame would, and A again waits for a presentation
        // before it hides.
        QCOMPARE(b->item->opacity(), 1.0);
        ++f.host.presented;
        QTRY_VERIFY(!a->item->is_visible());  // hidden once the bridge was drawn
        QVERIFY(fake(b)->bridge_active);
        QCOMPARE(f.preview->counters().cut_visual_bridge_total, 1);
        // Still waiting for a live frame; past the live time-out it is
        // logged once and polling slows down.
        f.host.clock += 2.0;
        // The clock is now 0.549 + 0.002 + 2.0 = 2.551 s past the schedule call, beyond the live
        // time-out of about 2.5 s.
        QTRY_COMPARE(f.preview->counters().cut_visual_bridge_timeout_total, 1);
        // Leaves room for further polls, so the unchanged count below shows that the time-out is
        // not reported again on each of them.
        f.pump(200);
        QCOMPARE(f.preview->counters().cut_visual_bridge_timeout_total, 1);
        QVERIFY(f.preview->cut_visual_waits().contains(QStringLiteral("A")));
        QCOMPARE(fake(b)->bridge_begins, 1);  // at most one bridge
        // Stopping ends it as cancelled, with the bridge ended.
        f.preview->set_playing_for_test(false);
        QTRY_VERIFY(f.host.logged(QStringLiteral("cut-visual-handoff outgoing=A incoming=B reason=cancelled")));
        // Ending the wait must also end the bridge, or B would go on showing a thumbnail with no
        // poll left to replace it.
        QVERIFY(!fake(b)->bridge_active);
        QVERIFY(f.preview->cut_visual_waits().isEmpty());
    }

    void without_frame_or_thumbnail_the_incoming_item_is_revealed_at_the_live_timeout() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        f.preview->schedule_cut_visual_handoff(a, b, 4000);
        // B has no thumbnail and its serial stays at 0, so neither a bridge nor a frame can end
        // the wait. At 2.499 s the time-out is still just ahead, and at 2.501 s it has passed.
        f.host.clock += 2.499;
        f.pump();
        QCOMPARE(b->item->opacity(), 0.0);
        f.host.clock += 0.002;
        QTRY_VERIFY(f.host.logged(QStringLiteral("cut-visual-present-request outgoing=A incoming=B kind=live-timeout")));
        QCOMPARE(b->item->opacity(), 1.0);
        // The canvas presents nothing: the presentation ends by its time-out.
        f.pump();
        // B is already at full opacity, yet A keeps covering it because the presentation serial
        // has not moved.
        QVERIFY(a->item->is_visible());
        // A canvas that presents nothing must not hold A forever. After 651 ms the wait ends by
        // itself, and the logged kind gains a suffix, while the finish reason stays the same as
        // for a real presentation.
        f.host.clock += 0.651;
        QTRY_VERIFY(f.host.logged(QStringLiteral("cut-visual-qml-presented outgoing=A incoming=B kind=live-timeout-present-timeout")));
        QVERIFY(!a->item->is_visible());
        QVERIFY(f.host.logged(QStringLiteral("cut-visual-handoff outgoing=A incoming=B reason=post-boundary-presented")));
    }

    void a_newer_handoff_or_a_cancel_voids_the_older_one() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        f.preview->schedule_cut_visual_handoff(a, b, 4000);
        // Cancelling takes effect at once: the checks that follow run before any timer can fire.
        // It restores A's stacking, hides A and shows B, so no clip is left covered or
        // transparent.
        f.preview->cancel_cut_visual_handoffs();
        QVERIFY(f.preview->cut_visual_waits().isEmpty());
        QCOMPARE(fake(a)->z, 1.0);
        QVERIFY(!a->item->is_visible());
        QCOMPARE(b->item->opacity(), 1.0);  // the incoming clip shown as it should be
        // Gives a timer step left from the cancelled hand-off the chance to run. It has to find
        // its wait gone and do nothing.
        f.pump();
        QVERIFY(!f.host.logged(QStringLiteral("cut-visual-handoff")));  // no finish after a cancel
    }

    // ---- Tail release ---------------------------------------------------------

    void tail_release_reasons_data() {
        // A ready incoming clip gets the shorter delay of 360 ms, an unready one 500 ms. For the
        // unready rows, whether B has a live frame decides between "frame-ready" and "timeout".
        QTest::addColumn<bool>("ready");
        QTest::addColumn<bool>("incoming_live");
        QTest::addColumn<double>("delay");
        QTest::addColumn<QString>("reason");
        QTest::newRow("ready") << true << false << 0.360 << "ready-tail";
        QTest::newRow("unready, incoming live") << false << true << 0.500 << "frame-ready";
        QTest::newRow("unready, nothing shown") << false << false << 0.500 << "timeout";
    }
    void tail_release_reasons() {
        QFETCH(bool, ready);
        QFETCH(bool, incoming_live);
        QFETCH(double, delay);
        QFETCH(QString, reason);
        CutFixture f;
        auto [a, b] = f.cut_pair();
        fake(b)->live = incoming_live;
        f.preview->schedule_cut_tail_release(a, b, ready);
        QVERIFY(f.preview->cut_tail_ids().contains(QStringLiteral("A")));
        // For the "ready" row this is 50.0 + 0.360 = 50.360 on the injected clock.
        QCOMPARE(*f.preview->cut_release_deadlines().find(QStringLiteral("A")), f.host.clock + delay);
        // The timer fires but the injected clock has not reached the deadline.
        f.pump(int(delay * 1000) + 60);
        // More real time than the delay has gone by, but the clock still reads 50.0. An early
        // timer must leave the tail in place and try again.
        QVERIFY(f.preview->cut_tail_ids().contains(QStringLiteral("A")));
        // A running hand-off of that clip holds the release however long.
        f.preview->set_cut_visual_wait_for_test(QStringLiteral("A"), CutVisualWait{QStringLiteral("B"), 77});
        // The clock now stands exactly on the deadline, so the wait entry set above is the one
        // thing still blocking the release.
        f.host.clock += delay;
        f.pump(int(delay * 1000) + 60);
        QVERIFY(f.preview->cut_tail_ids().contains(QStringLiteral("A")));
        f.preview->clear_cut_visual_waits_for_test();
        // The clock was not moved again, so a deadline that is exactly reached counts as due.
        QTRY_VERIFY(!f.preview->cut_tail_ids().contains(QStringLiteral("A")));
        QVERIFY(f.preview->cut_release_deadlines().isEmpty());
        QVERIFY(f.host.logged(QStringLiteral("cut-hot-tail-release layer=A incoming=B reason=") + reason));
        QCOMPARE(f.preview->counters().hot_tail_release_total, 1);
        // Of the three reasons only "timeout" raises this counter, while the total counts every
        // release.
        QCOMPARE(f.preview->counters().cut_timeout_release_total, reason == QLatin1String("timeout") ? 1 : 0);
        QVERIFY(!a->item->is_visible());
    }

    // The release step looks at the active set when it fires, not when it was scheduled. An active
    // clip loses its tail entry but keeps its player, and no release is logged.
    void a_tail_that_became_active_again_keeps_its_player() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        f.preview->schedule_cut_tail_release(a, b, true);
        f.preview->mark_active_for_test(QStringLiteral("A"));  // the playhead went back
        // 400 ms is past the 360 ms deadline of a ready tail, so the release step does run and
        // must decide on its own to keep the clip.
        f.host.clock += 0.4;
        QTRY_VERIFY(f.preview->cut_tail_ids().isEmpty());
        QVERIFY(a->player);
        QVERIFY(!f.host.logged(QStringLiteral("cut-hot-tail-release")));
        // Cancelling everything evicts a former tail that is not active, but
        // never one that is.
        f.preview->schedule_cut_tail_release(a, b, true);
        // A is still marked active here, so cancelling clears its tail and deadline without
        // queueing it for eviction.
        f.preview->cancel_all_cut_prerolls(QStringLiteral("project-stop"));
        QVERIFY(f.preview->cut_tail_ids().isEmpty() && f.preview->cut_release_deadlines().isEmpty());
        QVERIFY(!f.preview->deferred_eviction_ids().contains(QStringLiteral("A")));
    }

    // ---- Audio cross-fade -------------------------------------------------------

    void crossfade_halves_then_hands_over() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        // The outputs are declared after the fixture, so they are destroyed before it. Otherwise
        // their Qt parent would try to delete objects that live on the stack.
        QAudioOutput out_a(&f.host.parent), out_b(&f.host.parent);
        a->audio_output = &out_a;
        b->audio_output = &out_b;
        // The outgoing half is taken from the volume in force, so 0.8 becomes 0.4. B's gain of 2.0
        // is first clamped to 1.0 and then halved to 0.5.
        out_a.setVolume(0.8f);
        b->state.volume = 2.0;
        f.preview->start_cut_audio_crossfade({{a, b}}, 4000);
        QCOMPARE(out_b.volume(), 0.5f);
        QCOMPARE(out_a.volume(), 0.4f);
        QVERIFY(!out_a.isMuted() && !out_b.isMuted());
        // The stored volume follows what was really set, so the next audio pass compares against
        // 0.5 and not against B's full gain.
        QCOMPARE(*b->last_audio_volume, 0.5);
        // A becomes a tail for the length of the fade, which keeps its player from being evicted
        // while it is still heard.
        QVERIFY(f.preview->cut_tail_ids().contains(QStringLiteral("A")));
        QCOMPARE(f.preview->counters().hot_preroll_audio_crossfade_total, 1);
        // The finish runs from a timer: it mutes the outgoing side and raises the incoming side to
        // its full clamped gain.
        QTRY_VERIFY(out_a.isMuted());
        QCOMPARE(out_b.volume(), 1.0f);  // its regular gain, clamped
        QVERIFY(!out_b.isMuted());
    }

    void a_fade_in_at_the_cut_mutes_both_without_an_overlap() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        QAudioOutput out_a(&f.host.parent), out_b(&f.host.parent);
        a->audio_output = &out_a;
        b->audio_output = &out_b;
        // A clip that fades in starts from silence at its first moment, so playing it at half
        // volume would be heard as a jump. The pair is muted instead, and neither a tail nor a
        // cross-fade is recorded.
        b->state.fade_in_ms = 500;
        f.preview->start_cut_audio_crossfade({{a, b}}, 4000);
        QVERIFY(out_a.isMuted() && out_b.isMuted());
        QVERIFY(f.preview->cut_tail_ids().isEmpty());
        QCOMPARE(f.preview->counters().hot_preroll_audio_crossfade_total, 0);
    }

    void a_newer_crossfade_or_a_cancel_voids_the_older_finish_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("newer cross-fade") << false;
        QTest::newRow("cancel") << true;
    }
    void a_newer_crossfade_or_a_cancel_voids_the_older_finish() {
        QFETCH(bool, cancel);
        CutFixture f;
        // A 20 ms fade makes the finish fall well inside the waits below, so a finish that was
        // wrongly left alive would show.
        f.preview->set_cut_audio_crossfade_ms_for_test(20);
        auto [a, b] = f.cut_pair();
        // The second pair uses its own track and outputs, so a change to A or B can come from
        // nothing but the first cross-fade.
        auto c = f.host.add(QStringLiteral("C"), QStringLiteral("t2"), 0, 4000);
        auto d = f.host.add(QStringLiteral("D"), QStringLiteral("t2"), 4000, 8000);
        f.give_player(c);
        f.give_player(d);
        QAudioOutput out_a(&f.host.parent), out_b(&f.host.parent), out_c(&f.host.parent), out_d(&f.host.parent);
        a->audio_output = &out_a;
        b->audio_output = &out_b;
        c->audio_output = &out_c;
        d->audio_output = &out_d;
        f.preview->start_cut_audio_crossfade({{a, b}}, 4000);
        if (cancel) {
            f.preview->cancel_cut_audio_crossfade();
            // Checked before any event runs: the cancel itself mutes the tails and does not leave
            // it to the timer.
            QVERIFY(out_a.isMuted());  // every tail muted at once
            f.pump(60);
            // Still half of the default volume 1.0. The voided finish would have raised it to 1.0.
            QCOMPARE(out_b.volume(), 0.5f);  // the incoming side left for the next pass
        } else {
            f.preview->start_cut_audio_crossfade({{c, d}}, 4000);
            // C being muted shows that the newer finish has run. The extra 40 ms then give the
            // older one time to act if it were still alive.
            QTRY_VERIFY(out_c.isMuted());
            f.pump(40);
            QVERIFY(!out_a.isMuted());  // the older finish did nothing
            QCOMPARE(out_a.volume(), 0.5f);
        }
    }

    void held_or_detached_incoming_clips_are_not_crossfaded() {
        CutFixture f;
        auto [a, b] = f.cut_pair();
        QAudioOutput out_a(&f.host.parent), out_b(&f.host.parent);
        a->audio_output = &out_a;
        b->audio_output = &out_b;
        // The pair is eligible to begin with, so each refusal below comes from the one condition
        // changed just before it.
        QVERIFY(f.preview->cut_audio_pair_eligible(*a, *b));
        b->audio_sync_hold = true;
        QVERIFY(!f.preview->cut_audio_pair_eligible(*a, *b));
        b->audio_sync_hold = false;
        f.preview->set_detached_audio_for_test(QStringLiteral("B"), true);
        QVERIFY(!f.preview->cut_audio_pair_eligible(*a, *b));
        f.preview->start_cut_audio_crossfade({{a, b}}, 4000);
        // The cross-fade applies the same check to the pairs it is given, so a caller does not
        // have to filter them first.
        QCOMPARE(f.preview->counters().hot_preroll_audio_crossfade_total, 0);
        b->audio_output = nullptr;
        f.preview->set_detached_audio_for_test(QStringLiteral("B"), false);
        QVERIFY(!f.preview->cut_audio_pair_eligible(*a, *b));
    }

    // ---- Corrective seeks and the latch -------------------------------------------

    void corrective_seeks_are_limited() {
        CutFixture f;
        auto [a, b] = f.cut_pair(3000);
        latch(*f.preview, b);
        // Returns whether a seek was issued. Using identical arguments each time leaves the limits
        // as the only reason for a different answer.
        const auto seek = [&] { return f.preview->issue_cut_preroll_correction(b, 2500, 2000, QStringLiteral("initial")); };
        QVERIFY(seek());
        // Each accepted correction opens a new generation, 1 to 2 here. Frames decoded before the
        // seek can then no longer satisfy the request.
        QCOMPARE(b->cut_preroll_generation, 2);
        QVERIFY(!b->cut_preroll_ready);  // the latch belonged to the old decode
        QVERIFY(f.host.logged(QStringLiteral("cut-ready-latch-clear layer=B reason=generation-changed generation=1/2")));
        QVERIFY(f.host.logged(QStringLiteral("cut-hot-preroll-correction layer=B reason=initial count=1 generation=2")));
        // The first seek left pending_seek_ms set. The test resets it by hand below to stand for a
        // completed seek.
        QVERIFY(!seek());  // a seek is pending
        b->pending_seek_ms.reset();
        f.host.clock += 0.1;
        QVERIFY(!seek());  // within 180 ms of the first
        // Together 200 ms since the first seek, past the 180 ms spacing, so the second correction
        // is allowed.
        f.host.clock += 0.1;
        QVERIFY(f.preview->issue_cut_preroll_correction(b, 2500, 2000, QStringLiteral("final")));
        b->pending_seek_ms.reset();
        // No seek is pending and a full second has passed, so the refusal that follows can come
        // only from the limit of two corrections per pre-roll.
        f.host.clock += 1.0;
        QVERIFY(!seek());  // a third one
        QCOMPARE(f.preview->counters().hot_preroll_correction_total, 2);
        // The final correction is also part of the total of 2, so the two counters overlap.
        QCOMPARE(f.preview->counters().hot_preroll_final_correction_total, 1);
    }

    void edits_during_a_preroll_invalidate_its_latch_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("in point") << "in";
        QTest::newRow("rate") << "rate";
        QTest::newRow("stream") << "stream";
        QTest::newRow("deinterlace") << "deinterlace";
        QTest::newRow("proxy") << "proxy";
        QTest::newRow("another player") << "player";
    }
    void edits_during_a_preroll_invalidate_its_latch() {
        QFETCH(QString, edit);
        CutFixture f;
        auto [a, b] = f.cut_pair(3000);
        latch(*f.preview, b);
        // Shows that the latch holds before the edit. Without this check a latch that was broken
        // from the start would pass the test too.
        QVERIFY(f.preview->update_cut_preroll_ready(b));
        if (edit == "in") b->state.source_in_ms = 3100;
        if (edit == "rate") b->state.playback_rate = 2.0;
        if (edit == "stream") b->state.selected_audio_stream = 1;
        if (edit == "deinterlace") b->state.deinterlace_mode = QStringLiteral("tff");
        // Declared outside the branch so that the file stays on disk until the test ends. Inside
        // it, the proxy path would name a deleted file by the time the latch is checked.
        QTemporaryFile proxy;
        if (edit == "proxy") {
            QVERIFY(proxy.open());
            b->preview_source_path = proxy.fileName();
        }
        if (edit == "player") {
            // The new player may land at the old address, so comparing pointers would not be
            // enough. The serial is what tells them apart.
            delete b->player.data();
            f.give_player(b);  // a new, never reused serial
        }
        QVERIFY(!f.preview->update_cut_preroll_ready(b));
        QVERIFY(!b->cut_preroll_ready);
        QVERIFY(!b->cut_preroll_active);
        // A swapped player is reported under its own reason. The other edits change the source key
        // and share "generation-changed".
        const QString reason = edit == "player" ? QStringLiteral("player-reassigned") : QStringLiteral("generation-changed");
        QVERIFY(f.host.logged(QStringLiteral("cut-ready-latch-clear layer=B reason=") + reason));
        // The gate never passes it.
        b->cut_preroll_active = true;
        // Position and target are equal, the media is buffered and the player is playing, so the
        // lost latch is all that can fail the gate. It still reports the reason for which the
        // latch was dropped.
        const auto [passed, why] = f.preview->evaluate_cut_handoff_gate(
            b, 3000, 3000, QMediaPlayer::BufferedMedia, QMediaPlayer::PlayingState);
        QVERIFY(!passed);
        QCOMPARE(why, reason);
    }

    void the_gate_keeps_a_drifting_latch_and_drops_a_far_one() {
        CutFixture f;
        auto [a, b] = f.cut_pair(3000);
        latch(*f.preview, b);
        // Target 3000 and current position 3900 give a drift of 900 ms. That is tolerated: the
        // gate passes with a reason of its own and the latch stays.
        auto verdict = f.preview->evaluate_cut_handoff_gate(b, 3000, 3900, QMediaPlayer::BufferedMedia,
                                                            QMediaPlayer::PlayingState);
        QCOMPARE(verdict, std::make_pair(true, QStringLiteral("soft-drift")));
        QVERIFY(b->cut_preroll_ready);
        // The whole line is compared here. "frame=2/1" is the ready frame over the baseline, as
        // latch() set them.
        const int keep = f.host.services.log_lines.indexOf(QStringLiteral(
            "cut-ready-latch-keep layer=B reason=soft-drift generation=1 frame=2/1 boundary=4000 status=BufferedMedia "
            "playback=PlayingState drift=900 current=3900 target=3000"));
        const int pass = f.host.services.log_lines.indexOf(QRegularExpression(QStringLiteral("cut-handoff-gate-pass layer=B reason=soft-drift .*")));
        // indexOf gives -1 when nothing matches, hence the test for keep. The order matters as
        // well: the latch decision is logged before the gate's result.
        QVERIFY2(keep >= 0 && pass > keep, qPrintable(f.host.services.log_lines.join(u'\n')));
        // A drift of 4201 - 3000 = 1201 ms is beyond the hard limit, so the clip is refused and
        // its latch dropped.
        verdict = f.preview->evaluate_cut_handoff_gate(b, 3000, 4201, QMediaPlayer::BufferedMedia,
                                                       QMediaPlayer::PlayingState);
        QCOMPARE(verdict, std::make_pair(false, QStringLiteral("drift-hard-limit")));
        QVERIFY(!b->cut_preroll_ready);
        // The ready generation is already back at 0 while the request is still at 1, so the log
        // line was written after the latch was cleared.
        QVERIFY(f.host.logged(QStringLiteral("cut-handoff-gate-fail layer=B reason=drift-hard-limit generation=0/1 ")));
    }

    void samples_are_learned_per_profile_unless_the_lead_is_fixed() {
        CutFixture f;
        auto [a, b] = f.cut_pair(3000);
        // Both clips would otherwise use the track's path and share one profile, and A would then
        // pick up the sample recorded for B.
        a->state.path = QStringLiteral("/media/other.mp4");
        f.preview->record_cut_preroll_readiness(*b, 9000.0);
        // The measured 9000 ms is stored as 5000, so one very slow load cannot push the learned
        // lead up without bound.
        QCOMPARE(f.preview->hot_preroll_samples().value(f.preview->cut_preroll_profile_key(*b)),
                 QList<double>{5000.0});
        // The single stored sample of 5000 ms gives a lead of 2500 ms. A profile without samples
        // uses 1500 ms.
        QCOMPARE(f.preview->adaptive_cut_preroll_lead_ms(*b), 2500);
        QCOMPARE(f.preview->adaptive_cut_preroll_lead_ms(*a), 1500);  // another file, no samples
        // A fixed lead switches off learning as well as its use: A's 700 ms is not stored, and B
        // returns 500 despite its sample.
        f.preview->set_hot_preroll_fixed_ms_for_test(500);
        f.preview->record_cut_preroll_readiness(*a, 700.0);
        QVERIFY(!f.preview->hot_preroll_samples().find(f.preview->cut_preroll_profile_key(*a)));
        QCOMPARE(f.preview->adaptive_cut_preroll_lead_ms(*b), 500);
    }

    // ---- Split transfer ---------------------------------------------------------------

    void a_split_continuation_takes_over_the_running_player() {
        CutFixture f;
        auto left = f.host.add(QStringLiteral("L"), QStringLiteral("t1"), 0, 4000);
        // R continues L without a gap: it starts at 4000 where L ends, and its in point 4000
        // equals L's source out point. It has no item, so the transfer must create one.
        auto right = f.host.add(QStringLiteral("R"), QStringLiteral("t1"), 4000, 8000, 4000, false);
        left->state.source_out_ms = 4000;
        f.give_player(left);
        // Remembers which player was running, because L's own pointer is empty after the transfer.
        const QPointer<QMediaPlayer> player = left->player;
        left->preview_source_path = QStringLiteral("/cache/proxy.mp4");
        left->last_audio_volume = 0.7;
        left->sync_playback_rate = 1.01;
        f.preview->set_playing_for_test(true);
        QVERIFY(f.preview->transfer_contiguous_preview_player(left, right));
        QCOMPARE(right->player.data(), player.data());
        QVERIFY(!left->player && !left->media_loaded);
        // Only one player was ever made, so the fixture's last serial is that player's. A transfer
        // that assigned a new serial would make anything tied to the old one look stale.
        QCOMPARE(right->player_serial, std::uint64_t(f.serials));  // the same player keeps its serial
        QCOMPARE(*right->preview_source_path, QStringLiteral("/cache/proxy.mp4"));
        QCOMPARE(*right->last_audio_volume, 0.7);
        // The last applied volume moves along with the player and is not copied, so L no longer
        // claims a volume on a player it has given up.
        QVERIFY(!left->last_audio_volume);
        QCOMPARE(left->sync_playback_rate, 1.01);  // stays with the outgoing record
        QVERIFY(right->item);  // made for the player's frames
        QCOMPARE(f.preview->counters().player_transfer_total, 1);
        QVERIFY(f.host.metrics.contains(QStringLiteral("cut-player-transfer from=L to=R track=t1")));
    }

    void a_failed_transfer_rolls_back() {
        CutFixture f;
        auto left = f.host.add(QStringLiteral("L"), QStringLiteral("t1"), 0, 4000);
        auto right = f.host.add(QStringLiteral("R"), QStringLiteral("t1"), 4000, 8000, 4000, false);
        left->state.source_out_ms = 4000;
        f.give_player(left);
        f.preview->set_playing_for_test(true);
        // R has no item, so the transfer has to call the host to make one, and the player is
        // deleted during that call.
        f.host.delete_player_on_materialize = true;  // the native player dies mid-way
        QVERIFY(!f.preview->transfer_contiguous_preview_player(left, right));
        QCOMPARE(f.preview->counters().player_transfer_failed_total, 1);
        QCOMPARE(f.preview->counters().player_transfer_total, 0);
        // All three fields are back to their empty values, so R is treated as a clip that still
        // has to be loaded and not as one with a dead player.
        QVERIFY(!right->player && !right->media_loaded && right->player_serial == 0);
    }

    void the_earlier_incoming_clip_wins_the_outgoing_player() {
        CutFixture f;
        auto left = f.host.add(QStringLiteral("L"), QStringLiteral("t1"), 0, 4000);
        left->state.source_out_ms = 4000;
        // Starts 1 ms after the other two and is listed first in the call, so winning by list
        // order would show up as a wrong result.
        auto late = f.host.add(QStringLiteral("late"), QStringLiteral("t1"), 4001, 8000, 4000);
        auto early_high = f.host.add(QStringLiteral("early-high"), QStringLiteral("t1"), 4000, 8000, 4000);
        auto early_low = f.host.add(QStringLiteral("early-low"), QStringLiteral("t1"), 4000, 8000, 4000);
        // Both early clips start at 4000, so the stacking order breaks the tie, and the lower
        // z_index of 1 wins over 5.
        early_high->state.z_index = 5;
        early_low->state.z_index = 1;
        f.give_player(left);
        f.preview->set_playing_for_test(true);
        const auto moved = f.preview->transfer_contiguous_preview_players(
            {QStringLiteral("L")}, {QStringLiteral("late"), QStringLiteral("early-high"), QStringLiteral("early-low")});
        QCOMPARE(moved, QSet<QString>{QStringLiteral("early-low")});
        QVERIFY(early_low->player && !late->player && !early_high->player);
        // Paused, the pass transfers nothing.
        f.preview->set_playing_for_test(false);
        // L's player has moved to "early-low". A new one makes sure that the empty result comes
        // from the pause and not from a missing player.
        f.give_player(left);
        QVERIFY(f.preview->transfer_contiguous_preview_players({QStringLiteral("L")}, {QStringLiteral("late")}).isEmpty());
    }

    // ---- Preload step -------------------------------------------------------------------

    void the_preload_step_chooses_what_to_load() {
        CutFixture f;
        f.host.position = 3000;
        // A plays now on t1; B cuts in after it with source before its in
        // point (hot-eligible); S continues A's file as a split piece; C
        // starts exactly at the horizon on t2; N starts exactly now.
        auto a = f.host.add(QStringLiteral("A"), QStringLiteral("t1"), 0, 3600);
        // Equals S's in point of 3600, which makes S a gapless continuation of A.
        a->state.source_out_ms = 3600;
        f.give_player(a);
        auto b = f.host.add(QStringLiteral("B"), QStringLiteral("t3"), 4000, 9000, 3000);
        auto a3 = f.host.add(QStringLiteral("A3"), QStringLiteral("t3"), 0, 4000);
        f.give_player(a3);
        auto s = f.host.add(QStringLiteral("S"), QStringLiteral("t1"), 3600, 7000, 3600, false);
        s->state.path = a->state.path;
        // 8000 is the position 3000 plus a horizon of 5000 ms, so C tests the inclusive end of the
        // range.
        auto c = f.host.add(QStringLiteral("C"), QStringLiteral("t2"), 8000, 9000);
        auto n = f.host.add(QStringLiteral("N"), QStringLiteral("t4"), 3000, 5000);
        f.preview->set_playing_for_test(true);
        // The preload step looks up clips through this index, so it has to be rebuilt after clips
        // are added and before the step is called.
        f.preview->rebuild_timeline_activity_index();
        QStringList preloaded, hot, early_items;
        f.preview->preview_preload_step(3000, {QStringLiteral("A"), QStringLiteral("A3")}, preloaded, hot, early_items);
        QVERIFY(preloaded.contains(QStringLiteral("B")));
        QVERIFY(preloaded.contains(QStringLiteral("C")));  // position + horizon is upcoming
        QVERIFY(!preloaded.contains(QStringLiteral("N")));  // starting now is active, not upcoming
        QVERIFY(!preloaded.contains(QStringLiteral("S")) && !s->player);  // it will take A's player
        // S starts 3600 - 3000 = 600 ms from now. Its item is prepared early even though no player
        // is loaded for it.
        QVERIFY(s->item && early_items.contains(QStringLiteral("S")));  // within 750 ms of its start
        QCOMPARE(b->cut_preroll_boundary_ms, std::optional<qint64>(4000));  // its pre-roll request opened
        // No clip plays before C on t2, so there is no cut to prepare and no pre-roll request is
        // opened.
        QVERIFY(!c->cut_preroll_boundary_ms);
        Q_UNUSED(n);
        // Without preloading nothing is loaded and no item is made early.
        CutFixture off;
        // The variable is set just for the call that reads the switches and removed right after,
        // so later tests do not inherit it.
        qputenv("NOVUE_DISABLE_PRELOAD", "1");
        off.preview->read_cut_continuity_switches();
        qunsetenv("NOVUE_DISABLE_PRELOAD");
        auto a2 = off.host.add(QStringLiteral("A"), QStringLiteral("t1"), 0, 3600);
        a2->state.source_out_ms = 3600;
        off.give_player(a2);
        auto s2 = off.host.add(QStringLiteral("S"), QStringLiteral("t1"), 3600, 7000, 3600, false);
        s2->state.path = a2->state.path;
        off.preview->set_playing_for_test(true);
        off.preview->rebuild_timeline_activity_index();
        QStringList p2, h2, e2;
        off.preview->preview_preload_step(3000, {QStringLiteral("A")}, p2, h2, e2);
        // S is again 600 ms from its start, close enough for an early item in the case above, so
        // its absence here is due to the switch.
        QVERIFY(p2.isEmpty() && e2.isEmpty() && !s2->item);
    }

    void a_hot_candidate_takes_the_reserve_slot_when_the_pool_is_full() {
        CutFixture f;
        f.host.position = 3000;
        QStringList active;
        // Eight active clips, each on its own track and with its own player, fill the pool before
        // the preload step runs.
        for (int i = 0; i < 8; ++i) {
            const QString id = QStringLiteral("P%1").arg(i);
            f.give_player(f.host.add(id, QStringLiteral("t%1").arg(i), 0, 4000));
            active << id;
        }
        // H follows P0 directly on t0 and has 3000 ms of source before its in point, so it can
        // pre-roll up to the cut. K on t9 has no clip before it and starts at source 0, so it must
        // wait for a normal slot.
        auto hot = f.host.add(QStringLiteral("H"), QStringLiteral("t0"), 4000, 9000, 3000);
        auto cold = f.host.add(QStringLiteral("K"), QStringLiteral("t9"), 5000, 9000);
        f.preview->set_playing_for_test(true);
        // As the pass leaves them: 8 clips with a role, 2 reserve slots.
        f.preview->set_allocation_hints_for_test(8, 2);
        f.preview->rebuild_timeline_activity_index();
        QStringList preloaded, hot_ids, early;
        f.preview->preview_preload_step(3000, active, preloaded, hot_ids, early);
        // Comparing the full list shows that the reserve slot went to H and that K did not slip in
        // beside it.
        QCOMPARE(preloaded, QStringList{QStringLiteral("H")});
        QVERIFY(hot->player && !cold->player);
        // A second hot candidate while another holds the reservation is refused.
        f.preview->mark_hot_preroll_for_test(QStringLiteral("elsewhere"));
        QStringList p2, h2, e2;
        f.preview->preview_preload_step(3000, active, p2, h2, e2);
        QCOMPARE(f.preview->counters().hot_preroll_slot_blocked_total, 1);
    }

    void a_visual_candidate_after_the_audio_master_beats_an_audio_only_one() {
        CutFixture f;
        f.host.position = 3000;
        auto m = f.host.add(QStringLiteral("M"), QStringLiteral("t1"), 0, 4000);
        auto o = f.host.add(QStringLiteral("O"), QStringLiteral("t2"), 0, 4000);
        f.give_player(m);
        f.give_player(o);
        // Both incoming clips cut in after their track's clip; V shows
        // video, Q is heard only (its track's video off).
        auto v = f.host.add(QStringLiteral("V"), QStringLiteral("t1"), 4000, 9000, 3000);
        auto q = f.host.add(QStringLiteral("Q"), QStringLiteral("t2"), 4000, 9000, 3000);
        // A higher z_index, together with O being the audio master on Q's track, favours Q. V has
        // to win because it is visible and not through a tie.
        q->state.z_index = 9;
        f.host.tracks.find(QStringLiteral("t2"))->get()->video_enabled = false;
        // Gives Q something to play. With its track's video off and no audio stream it would not
        // be a real competitor.
        q->video_info->audio_streams.append(AudioStreamInfo{});
        f.preview->set_audio_master_for_test(QStringLiteral("O"));
        // M and O already use both places, so V and Q compete for a single reserved one.
        f.preview->set_max_loaded_players_for_test(2);  // no normal slot: only the hot one loads
        f.preview->set_allocation_hints_for_test(2, 2);
        f.preview->set_playing_for_test(true);
        f.preview->rebuild_timeline_activity_index();
        QStringList preloaded, hot_ids, early;
        f.preview->preview_preload_step(3000, {QStringLiteral("M"), QStringLiteral("O")}, preloaded, hot_ids, early);
        QCOMPARE(preloaded, QStringList{QStringLiteral("V")});
    }
};

// The macro supplies the application object that timers and multimedia need. The moc include after
// it is required because a class with Q_OBJECT is defined in a source file.
QTEST_MAIN(TestCutContinuity)
#include "tst_cut_continuity.moc"
