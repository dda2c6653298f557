// The media teardown of the shutdown against a small preview: with no
// media, only the main player goes, through both fences, three drain passes
// and the hand-over to the finalisation (on a canvas that presents and on
// the legacy canvas, which has no presentation count and no shutdown);
// players are destroyed one at a time, each after Qt reported the previous
// one destroyed; the disposal queues of preview playback are adopted once
// each, and every player and output of the clips goes.
#include "playback/preview_controller.h"
#include "playback/null_preview_host.h"
#include "playback/shutdown_teardown.h"

#include "canvas/transform_layer_item.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace velmora;

namespace {

class TeardownPreviewHost : public testing::NullPreviewHost {
public:
    LayerRuntimeMap clips;
    bool presents = true;
    qint64 serial = 0;
    QObject parent;
    QElapsedTimer real;
    TeardownPreviewHost() {
        real.start();
        // The teardown runs while the window shuts down, on the real clock.
        services.shutting_down = true;
        services.clock = [this] { return double(real.nsecsElapsed()) / 1e9; };
    }

    LayerRuntimeMap &layers() override { return clips; }
    const TrackState *track(const QString &) const override { return nullptr; }
    qint64 duration_ms() const override { return 60000; }
    qint64 position_ms() const override { return 0; }
    void set_position_ms(qint64) override {}
    qint64 fps_numerator() const override { return 25; }
    qint64 fps_denominator() const override { return 1; }
    QList<std::pair<qint64, qint64>> keep_ranges() const override { return {}; }
    bool source_path_is_file(const QString &path) const override { return !path.isEmpty(); }
    QObject *player_parent() override { return &parent; }
    std::optional<qint64> presentation_serial() const override {
        if (!presents) return std::nullopt;
        return serial;
    }
    void request_presentation_update() override {
        if (presents) ++serial;
    }
    bool audio_output_available() const override { return true; }
};

class FakeTeardownHost : public ShutdownTeardownHost {
public:
    LayerRuntimeMap *clips = nullptr;
    QString phase = QStringLiteral("workers");
    QString step;
    QStringList traces;
    QStringList steps;
    int finalized = 0;
    std::optional<QString> canvas_error;
    bool canvas_offers_shutdown = true;
    int canvas_shutdowns = 0;
    QObject context;

    bool in_phase(const QString &wanted) const override { return phase == wanted; }
    void set_phase(const QString &value) override { phase = value; }
    void set_step(const QString &value) override {
        step = value;
        steps << value;
    }
    void trace(const QString &event) override { traces << event; }
    void post(int delay_ms, std::function<void()> call) override { QTimer::singleShot(delay_ms, &context, std::move(call)); }
    // The finalisation leaves the teardown's phases behind for good.
    void finalize() override {
        ++finalized;
        phase = QStringLiteral("complete");
    }
    LayerRuntimeMap &layers() override { return *clips; }
    std::optional<QString> shutdown_canvas() override {
        if (!canvas_offers_shutdown) return std::nullopt;
        ++canvas_shutdowns;
        return canvas_error;
    }

public:
    // The hooks this test does not watch.
    void stop_monitor_and_event_filters() override {}
    void cleanup_export_artifacts() override {}
    void delete_idle_tracked_workers() override {}
};

// A stand-in player: records when it goes and whether the one before it
// was already gone by then.
class OrderedFakePlayer : public QObject {
public:
    OrderedFakePlayer(QString name, QStringList *order, QPointer<QObject> *previous)
        : name_(std::move(name)), order_(order), previous_(previous ? *previous : QPointer<QObject>()),
          had_previous_(previous && *previous) {}
    ~OrderedFakePlayer() override {
        *order_ << name_ + (had_previous_ && previous_ ? QStringLiteral(" (previous alive)") : QString());
    }

private:
    QString name_;
    QStringList *order_;
    QPointer<QObject> previous_;
    bool had_previous_;
};

struct TeardownFixture {
    TeardownPreviewHost preview_host;
    FakeTeardownHost host;
    std::unique_ptr<PreviewController> preview;
    std::unique_ptr<ShutdownMediaTeardown> teardown;

    explicit TeardownFixture(bool presents = true) {
        preview_host.presents = presents;
        host.clips = &preview_host.clips;
        preview = std::make_unique<PreviewController>(preview_host, preview_host.services);
        teardown = std::make_unique<ShutdownMediaTeardown>(host, *preview);
    }
    ~TeardownFixture() {
        teardown.reset();
        preview.reset();
        preview_host.clips.clear();
    }
    std::shared_ptr<LayerRuntime> runtime(const QString &id, bool with_player) {
        auto runtime = std::make_shared<LayerRuntime>();
        runtime->state.layer_id = id;
        runtime->state.kind = ClipKind::Video;
        runtime->video_info = VideoInfo{};
        runtime->state.start_ms = 20000;
        runtime->state.end_ms = 30000;
        runtime->state.path = QStringLiteral("/media/%1.mp4").arg(id);
        runtime->item = std::make_unique<canvas::TransformLayerItem>(id, 160, 90, ClipKind::Video);
        if (with_player) {
            runtime->player = new QMediaPlayer(&preview_host.parent);
            runtime->audio_output = new QAudioOutput(&preview_host.parent);
            runtime->player->setAudioOutput(runtime->audio_output);
            runtime->media_loaded = true;
        }
        return runtime;
    }
    void give_main_player() {
        preview->set_window_player(new QMediaPlayer(&preview_host.parent), new QAudioOutput(&preview_host.parent));
    }
    bool run_to_finalize() {
        teardown->start();
        return QTest::qWaitFor([&] { return host.finalized > 0; }, 10000);
    }
};

}  // namespace

class TestShutdownTeardown : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void without_media_only_the_main_player_goes_data() {
        QTest::addColumn<bool>("presents");
        QTest::addColumn<bool>("offers_shutdown");
        QTest::addColumn<QString>("canvas_error");
        QTest::newRow("canvas presents") << true << true << QString();
        QTest::newRow("legacy canvas") << false << false << QString();
        QTest::newRow("canvas shutdown fails") << true << true << QStringLiteral("RuntimeError: scene gone");
    }
    // No clip: the label list is "main"; its player is paused, destroyed
    // and its output deleted, both fences pass (the legacy canvas's after
    // 32 ms), a failing canvas shutdown is traced and the teardown goes on,
    // three drain passes run and the finalisation is posted once.
    void without_media_only_the_main_player_goes() {
        QFETCH(bool, presents);
        QFETCH(bool, offers_shutdown);
        QFETCH(QString, canvas_error);
        TeardownFixture f(presents);
        f.host.canvas_offers_shutdown = offers_shutdown;
        if (!canvas_error.isEmpty()) f.host.canvas_error = canvas_error;
        f.give_main_player();
        const QPointer<QAudioOutput> output = f.preview->window_audio_output();
        QVERIFY(f.run_to_finalize());
        QCOMPARE(f.teardown->labels(), QStringList{QStringLiteral("main")});
        QStringList expected{QStringLiteral("shutdown-player-quiesce-queue count=1"),
                             QStringLiteral("shutdown-player-quiesce-begin main"),
                             QStringLiteral("shutdown-player-quiesce-complete main"),
                             QStringLiteral("shutdown-player-quiesce-complete"),
                             QStringLiteral("shutdown-player-detach-queue count=1"),
                             QStringLiteral("shutdown-player-detach-begin main"),
                             QStringLiteral("shutdown-player-detach-complete main"),
                             QStringLiteral("players-detached"),
                             QStringLiteral("shutdown-player-delete-queue count=1"),
                             QStringLiteral("players-delete-requested")};
        if (!canvas_error.isEmpty()) expected << QStringLiteral("canvas-error ") + canvas_error;
        expected << QStringLiteral("canvas-detached") << QStringLiteral("deferred-delete-complete");
        QCOMPARE(f.host.traces, expected);
        QCOMPARE(f.host.canvas_shutdowns, offers_shutdown ? 1 : 0);
        QVERIFY(!f.preview->window_player());
        QVERIFY(!output);
        QCOMPARE(f.teardown->deferred_delete_pass(), 3);
        QCOMPARE(f.host.phase, QStringLiteral("complete"));
        QVERIFY(f.host.steps.contains(QStringLiteral("destroy:QMediaPlayer")));
        QVERIFY(f.host.steps.contains(QStringLiteral("QAudioOutput")));
        QVERIFY(f.host.steps.contains(QStringLiteral("wait-hide-swap")));
        QVERIFY(f.host.steps.contains(QStringLiteral("wait-detach-swap")));
        // Late calls of every step are harmless.
        f.teardown->process_quiesce_queue();
        f.teardown->start_detach();
        f.teardown->process_detach_queue();
        f.teardown->start_native_delete();
        f.teardown->process_native_delete_queue();
        f.teardown->drain_deferred_deletes();
        QTest::qWait(50);
        QCOMPARE(f.host.finalized, 1);
        QCOMPARE(f.teardown->deferred_delete_pass(), 3);
    }

    // Players go one at a time: each is destroyed only after Qt reported
    // the one before destroyed; repeats and empty entries are dropped and
    // the completion runs once, after the last.
    void players_are_destroyed_one_at_a_time() {
        TeardownFixture f;
        f.host.phase = QStringLiteral("player-detach");
        QStringList order;
        QPointer<QObject> none;
        QPointer<QObject> first = new OrderedFakePlayer(QStringLiteral("first"), &order, &none);
        QPointer<QObject> second = new OrderedFakePlayer(QStringLiteral("second"), &order, &first);
        QPointer<QObject> third = new OrderedFakePlayer(QStringLiteral("third"), &order, &second);
        QPointer<QObject> gone;
        int completions = 0;
        qsizetype most_in_flight = 0;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&] {
            most_in_flight = std::max(most_in_flight, f.preview->retiring_player_tokens().size());
        });
        sampler.start(0);
        f.teardown->destroy_media_players({first, second, gone, first, third}, [&] {
            QCOMPARE(order.size(), 3);
            ++completions;
        });
        QTRY_COMPARE(completions, 1);
        QCOMPARE(order, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
        QCOMPARE(f.host.steps, (QStringList{QStringLiteral("destroy:QObject"), QStringLiteral("destroy:QObject"),
                                            QStringLiteral("destroy:QObject")}));
        QCOMPARE(most_in_flight, 1);
        QTest::qWait(30);
        QCOMPARE(completions, 1);
    }

    // Clips with players, a detached audio player, and the disposal queues:
    // a runtime both live and queued is handled once under its layer id; a
    // runtime in the deleted and the explicit queue is adopted once, as
    // "deleted"; two detached-audio entries of one clip get two labels.
    // Every player and output goes and the runtimes are emptied.
    void queues_are_adopted_once_and_every_player_goes() {
        TeardownFixture f;
        f.give_main_player();
        auto live = f.runtime(QStringLiteral("clipA"), true);
        live->detached_audio_player = new QMediaPlayer(&f.preview_host.parent);
        live->detached_audio_output = new QAudioOutput(&f.preview_host.parent);
        live->detached_audio_loaded = true;
        auto silent = f.runtime(QStringLiteral("title"), false);
        f.preview_host.clips.insert(QStringLiteral("clipA"), live);
        f.preview_host.clips.insert(QStringLiteral("title"), silent);
        auto orphan = f.runtime(QStringLiteral("gone"), true);
        auto *extra_player = new QMediaPlayer(&f.preview_host.parent);
        auto *extra_output = new QAudioOutput(&f.preview_host.parent);
        f.preview->fill_teardown_queues_for_test({live, orphan}, {{orphan, true}, {live, false}},
                                                 {quintptr(orphan.get())},
                                                 {{extra_player, extra_output, QStringLiteral("clipA")},
                                                  {nullptr, nullptr, QStringLiteral("clipA")}});
        f.preview->set_deleted_runtime_disposal_active_for_test(true);
        QList<QPointer<QObject>> natives;
        for (QObject *object : std::initializer_list<QObject *>{
                 f.preview->window_player(), f.preview->window_audio_output(), live->player, live->audio_output,
                 live->detached_audio_player, live->detached_audio_output, orphan->player, orphan->audio_output,
                 extra_player, extra_output})
            natives << QPointer<QObject>(object);

        QVERIFY(f.run_to_finalize());
        const QString orphan_label = QStringLiteral("deleted:0:") + QString::number(quintptr(orphan.get()));
        QCOMPARE(f.teardown->labels(),
                 (QStringList{QStringLiteral("main"), QStringLiteral("clipA"), orphan_label,
                              QStringLiteral("detached:0:clipA:") + QString::number(quintptr(extra_player)),
                              QStringLiteral("detached:1:clipA:0")}));
        QVERIFY(f.preview->deleted_runtime_queue().isEmpty());
        QVERIFY(f.preview->explicit_unload_queue().isEmpty());
        QVERIFY(f.preview->explicit_unload_runtime_ids().isEmpty());
        QVERIFY(f.preview->detached_audio_disposal_queue().isEmpty());
        QVERIFY(!f.preview->deleted_runtime_disposal_active());
        QCOMPARE(f.host.traces.filter(QStringLiteral("shutdown-player-detach-begin clipA")).size(), 1);
        QVERIFY(f.host.traces.contains(QStringLiteral("shutdown-player-delete-queue count=5")));
        for (const QPointer<QObject> &object : natives) QVERIFY2(!object, object ? object->metaObject()->className() : "");
        for (const auto &runtime : {live, orphan}) {
            QVERIFY(!runtime->player && !runtime->audio_output && !runtime->detached_audio_player &&
                    !runtime->detached_audio_output);
            QVERIFY(!runtime->media_loaded && !runtime->detached_audio_loaded);
            QVERIFY(!runtime->item->is_visible());
        }
        QCOMPARE(f.teardown->orphan_count(), 0);
        QCOMPARE(f.teardown->detached_audio_count(), 0);
    }
};

QTEST_MAIN(TestShutdownTeardown)
#include "tst_shutdown_teardown.moc"
