// Cuts played in the real window: a generated four-cut sequence of clips
// whose in points lie seconds into their files, so that each incoming clip
// is pre-rolled hidden before its cut.  Every cut must pass the hand-off
// gate and end its visual hand-off with a presented post-boundary frame;
// the pre-rolled item receives frames while it is shown at opacity 0.
// Under ./test.sh the window runs on its X server (VELMORA_TEST_DISPLAY).
#include "canvas/canvas_view.h"
#include "canvas/video_frame_relay.h"
#include "mainwindow/app.h"
#include "runtime/diagnostics_monitor.h"
#include "playback/layer_runtime.h"
#include "playback/preview_controller.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "shown_window.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QVideoSink>
#include <QtTest>

using namespace velmora;

class TestMainWindowCutContinuity : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir dir_;
    QStringList paths_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) return;
        for (int i = 0; i < 5; ++i) {
            paths_ << dir_.filePath(QStringLiteral("cut%1.mp4").arg(i));
            QString error;
            QVERIFY2(velmora::testing::make_test_video(paths_.last(), 6.0, QStringLiteral("25"), 0, &error),
                     qPrintable(error));
        }
    }
    void init() { test::WindowHome::clear_settings(); }

    void four_cuts_are_handed_over_after_a_presented_frame() {
        if (paths_.isEmpty()) QSKIP("ffmpeg is not installed");
        // The performance log records every cut's steps.
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "0");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        QVERIFY(testing::show_window(w));
        QVERIFY(testing::open_media(w, paths_, 5));
        if (!w._quick_canvas()) QSKIP("no Qt Quick canvas");
        // Five 3 s pieces, each from 2.6 s into its own file, on one track.
        QList<std::shared_ptr<LayerRuntime>> clips;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { clips << runtime; });
        std::sort(clips.begin(), clips.end(),
                  [](const auto &a, const auto &b) { return a->state.start_ms < b->state.start_ms; });
        const QString track = clips.first()->state.track_id;
        test::load_change(w, [&](ProjectState &state) {
            for (int i = 0; i < clips.size(); ++i) {
                LayerState &s = *state.layers.find(clips[i]->state.layer_id);
                s.track_id = track;
                s.start_ms = i * 3000;
                s.end_ms = s.start_ms + 3000;
                s.source_in_ms = 2600;
                s.source_out_ms = 5600;
            }
            state.project_duration_ms = 5 * 3000;
        });
        w._preview->mark_timeline_activity_index_dirty();
        w._set_project_position(0, true);
        QTRY_VERIFY_WITH_TIMEOUT(clips[0]->item && clips[0]->item->video_frame_serial() > 0, 20000);

        // While the next clip pre-rolls its item stands at opacity 0 and
        // still receives frames.
        bool hidden_frames_seen = false;
        QObject probe;
        connect(w._preview->clock_timer(), &QTimer::timeout, &probe, [&] {
            for (const auto &runtime : clips) {
                if (!runtime->cut_preroll_active || !runtime->item) continue;
                if (runtime->item->opacity() == 0.0 &&
                    runtime->item->video_frame_serial() > runtime->cut_preroll_frame_baseline_serial)
                    hidden_frames_seen = true;
            }
        });
        w._preview->toggle_playback();
        QVERIFY(w._preview->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!w._preview->playing(), 60000);
        QTRY_VERIFY_WITH_TIMEOUT(!w._preview->cut_visual_handoffs_pending(), 5000);

        // The cut lines of the performance log explain a failure.
        QStringList cut_lines;
        if (w._diagnostics && w._diagnostics->enabled()) {
            const QString dir = w._diagnostics->log_directory();
            w._diagnostics->close_log_writer();
            QFile log(QDir(dir).filePath(QStringLiteral("performance.log")));
            if (log.open(QIODevice::ReadOnly))
                for (const QString &line : QString::fromUtf8(log.readAll()).split(u'\n'))
                    if (line.contains(QLatin1String("cut-"))) cut_lines << line.section(u'|', 0, 0).section(u']', 1).trimmed();
        }
        PreviewController &p = *w._preview;
        const QString figures = cut_lines.join(u'\n') + QStringLiteral("hits=%1 misses=%2 handoffs=%3 sink=%4 presented=%5 bridges=%6 started=%7 holds=%8")
                                    .arg(p.counters().hot_preroll_hit_total)
                                    .arg(p.counters().hot_preroll_miss_total)
                                    .arg(p.counters().hot_preroll_handoff_total)
                                    .arg(p.counters().cut_visual_sink_total)
                                    .arg(p.counters().cut_visual_presented_total)
                                    .arg(p.counters().cut_visual_bridge_total)
                                    .arg(p.counters().hot_preroll_started_total)
                                    .arg(p.counters().cut_boundary_hold_total);
        QVERIFY2(hidden_frames_seen, qPrintable(figures));
        // Every cut was prepared by a hidden pre-roll, and every hand-off
        // kept the outgoing frame until a frame from after the boundary had
        // reached the incoming item and been drawn: no black frame between.
        // (Whether the gate found the pre-roll ready in time depends on how
        // fast this machine decodes, so it is reported, not required.)
        QVERIFY2(p.counters().hot_preroll_started_total == 4, qPrintable(figures));
        QVERIFY2(p.counters().cut_boundary_hold_total == 4, qPrintable(figures));
        QStringList handoffs;
        for (const QString &line : cut_lines)
            if (line.startsWith(QLatin1String("cut-visual-handoff "))) handoffs << line;
        QVERIFY2(handoffs.size() == 4, qPrintable(figures));
        for (const QString &line : handoffs)
            QVERIFY2(line.contains(QLatin1String(" reason=post-boundary-presented ")), qPrintable(figures));
        QVERIFY2(p.counters().cut_visual_sink_total == 4, qPrintable(figures));

        testing::close_window(w);
    }

    void a_split_clip_plays_on_in_one_player_across_its_cut() {
        if (paths_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        QVERIFY(testing::show_window(w));
        QVERIFY(testing::open_media(w, QStringList{paths_.first()}, 1));
        if (!w._quick_canvas()) QSKIP("no Qt Quick canvas");
        QString left_id;
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &) { left_id = id; });
        const auto left = w.layers.value(left_id);
        QVERIFY(left);
        // The razor at 2.52 s (frame 63 of the 25 fps sequence), with the
        // playhead before it: the pieces keep their own runtimes until
        // playback reaches the cut.
        w._set_project_position(1000, true);
        w.split_clip_at(left_id, 2520);
        QCOMPARE(w.layers.size(), 2);
        std::shared_ptr<LayerRuntime> right;
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (id != left_id) right = runtime;
        });
        QVERIFY(right);
        QCOMPARE(right->state.start_ms, qint64(2520));
        w.select_layers({});
        w._set_project_position(1500, true);
        QTRY_VERIFY_WITH_TIMEOUT(left->player && left->item && left->item->video_frame_serial() > 0, 20000);
        const QPointer<QMediaPlayer> player = left->player;

        w._preview->toggle_playback();
        QVERIFY(w._preview->playing());
        // Across the cut the right-hand piece takes the playing player over
        // and its own item receives the frames from then on.
        QTRY_VERIFY_WITH_TIMEOUT(right->player, 10000);
        QCOMPARE(right->player.data(), player.data());
        QVERIFY(!left->player);
        QCOMPARE(w._preview->diagnostics().player_transfer_total, qint64(1));
        // Taken over while it plays, not stopped and started again.  (Asked
        // at the hand-off: on a loaded machine the ten frames awaited below
        // can come after the sequence's end has stopped playback.)
        QCOMPARE(player->playbackState(), QMediaPlayer::PlayingState);
        QTRY_VERIFY_WITH_TIMEOUT(right->item && right->item->video_frame_serial() > 0, 10000);
        const qint64 left_frames = left->item ? left->item->video_frame_serial() : 0;
        const qint64 right_frames = right->item->video_frame_serial();
        QTRY_VERIFY_WITH_TIMEOUT(right->item->video_frame_serial() >= right_frames + 10, 10000);
        // The left piece's item no longer gets the player's frames.
        if (left->item) QCOMPARE(left->item->video_frame_serial(), left_frames);
        QCOMPARE(w._preview->diagnostics().player_transfer_failed_total, qint64(0));
        if (w._preview->playing()) w._preview->toggle_playback();
        QVERIFY(!w._preview->playing());

        testing::close_window(w);
    }

    // A file played whole, then a second file split in two, played from the
    // start: the second file's pieces both lie ahead when playback starts.
    // The right-hand piece must still take the left-hand piece's running
    // player over at its cut (so it gets no player of its own beforehand),
    // and no frame of the right-hand piece may reach the screen before the
    // playhead reaches the cut: the left-hand item keeps its last frame
    // while the player runs on into the next piece ahead of the tick.
    void a_split_ahead_hands_its_player_over_and_shows_nothing_early() {
        if (paths_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        QVERIFY(testing::show_window(w));
        QVERIFY(testing::open_media(w, QStringList{paths_[0], paths_[1]}, 2));
        if (!w._quick_canvas()) QSKIP("no Qt Quick canvas");
        std::shared_ptr<LayerRuntime> first, second;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            (runtime->state.path && *runtime->state.path == paths_[0] ? first : second) = runtime;
        });
        QVERIFY(first && second);
        // The first file whole, then the second file from its first second
        // almost to its end right after it on the same track, placed as a
        // load would place them.
        const QString a_id = first->state.layer_id;
        const QString b_id = second->state.layer_id;
        test::load_change(w, [&](ProjectState &state) {
            LayerState &a = *state.layers.find(a_id);
            a.start_ms = 0;
            a.end_ms = 1520;  // times on the 25 fps frame grid
            a.source_in_ms = 0;
            a.source_out_ms = 1520;
            LayerState &b = *state.layers.find(b_id);
            b.track_id = a.track_id;
            b.start_ms = 1520;
            b.end_ms = 6480;
            b.source_in_ms = 1000;
            b.source_out_ms = 5960;
            state.project_duration_ms = 6480;
        });
        QCOMPARE(second->state.start_ms, qint64(1520));
        // The playhead at the start before the split, so that the right-hand
        // piece is never under a paused playhead (which would load it a
        // player of its own).
        w._set_project_position(0, true);
        // The razor at 3520: the right-hand piece starts 3 s into the file.
        w.split_clip_at(b_id, 3520);
        QCOMPARE(w.layers.size(), 3);
        std::shared_ptr<LayerRuntime> right;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime != first && runtime != second) right = runtime;
        });
        QVERIFY(right);
        QCOMPARE(right->state.start_ms, qint64(3520));
        QCOMPARE(second->state.source_out_ms, qint64(3000));
        w.select_layers({});

        // What each piece's item holds, sampled on every tick and between
        // them: the frame's media time against the playhead of the moment.
        QStringList early;
        bool right_had_own_player = false;
        // Whether a tick's pass ran with the playhead inside the right-hand
        // piece: a machine that starves the window's thread for seconds lets
        // the wall clock carry the playhead over the whole piece, and such a
        // run never reaches the cut this test is about.
        bool cut_reached = false;
        const qint64 transfers_before = w._preview->diagnostics().player_transfer_total;
        const auto sample = [&] {
            if (right->player && !second->player && w.project_model()->project_position_ms() < right->state.start_ms)
                early << QStringLiteral("right piece holds the player at %1").arg(w.project_model()->project_position_ms());
            if (right->player && w._preview->diagnostics().player_transfer_total == transfers_before)
                right_had_own_player = true;
            if (!second->player) return;
            canvas::VideoFrameRelay *relay = canvas::VideoFrameRelay::of(second->player);
            if (!relay || !relay->target()) return;
            const qint64 shown_us = relay->target()->videoFrame().startTime();
            if (shown_us >= second->state.source_out_ms * 1000)
                early << QStringLiteral("left piece shows %1 us at %2").arg(shown_us).arg(w.project_model()->project_position_ms());
        };
        QObject probe;
        connect(w._preview->clock_timer(), &QTimer::timeout, &probe, [&] {
            sample();
            if (w._preview->playing() && w.project_model()->project_position_ms() >= right->state.start_ms &&
                w.project_model()->project_position_ms() < right->state.end_ms)
                cut_reached = true;
        });
        QTimer between;
        between.setInterval(3);
        connect(&between, &QTimer::timeout, &probe, sample);
        // Played from the start, so that both pieces lie ahead; played again
        // from the start when the playhead skipped the right-hand piece
        // whole (nothing was handed over then, and the right-hand piece got
        // no player: the run leaves nothing behind).
        for (int attempt = 0; attempt < 3 && !cut_reached; ++attempt) {
            if (w._preview->playing()) w._preview->toggle_playback();
            QCOMPARE(w._preview->diagnostics().player_transfer_total, transfers_before);
            QVERIFY(!right->player);
            w._set_project_position(0, true);
            QTRY_VERIFY_WITH_TIMEOUT(first->item && first->item->video_frame_serial() > 0, 20000);
            between.start();
            w._preview->toggle_playback();
            QVERIFY(w._preview->playing());
            QTRY_VERIFY_WITH_TIMEOUT(w.project_model()->project_position_ms() >= 4220 || !w._preview->playing(), 30000);
            between.stop();
        }
        QVERIFY2(cut_reached, "the playhead never played inside the right-hand piece");
        QVERIFY2(!right_had_own_player, "the right-hand piece got a player of its own before its cut");
        QCOMPARE(w._preview->diagnostics().player_transfer_total, transfers_before + 1);
        QVERIFY(right->player);
        QVERIFY2(early.isEmpty(), qPrintable(early.join(u'\n')));
        // After the cut the right-hand piece shows its own frames.
        QTRY_VERIFY_WITH_TIMEOUT(right->item && right->item->video_frame_serial() > 0, 10000);
        if (w._preview->playing()) w._preview->toggle_playback();
        testing::close_window(w);
    }

    // The playhead follows the audio master's media position while it agrees
    // with the wall clock; a master reporting a position behind the playhead
    // (as the clip entering at a cut does while its pre-rolled player runs a
    // little behind) must hold the playhead, not take it back: taken back
    // across a cut, the incoming clip leaves again, its hand-off is
    // cancelled and the outgoing picture returns.
    void a_lagging_audio_master_never_takes_the_playhead_back() {
        if (paths_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        QVERIFY(testing::show_window(w));
        // With sound: the clock follows an audio master only.
        const QString path = dir_.filePath(QStringLiteral("sound.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(path, 6.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        QVERIFY(testing::open_media(w, QStringList{path}, 1));
        if (QMediaDevices::audioOutputs().isEmpty()) QSKIP("no audio device: the clock has no audio master");
        std::shared_ptr<LayerRuntime> clip;
        w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { clip = runtime; });
        QVERIFY(clip);
        w._set_project_position(500, true);
        QTRY_VERIFY_WITH_TIMEOUT(clip->player && clip->media_loaded, 20000);

        QList<qint64> playheads;
        QObject probe;
        connect(w._preview->clock_timer(), &QTimer::timeout, &probe,
                [&] { playheads << w.project_model()->project_position_ms(); });
        w._preview->toggle_playback();
        QVERIFY(w._preview->playing());
        // Once the clip leads the clock, its player is put 400 ms back (well
        // within the 1800 ms the clock trusts a master for).
        QTRY_VERIFY_WITH_TIMEOUT(w._preview->audio_master_id() && w.project_model()->project_position_ms() >= 2000 &&
                                     clip->player->playbackState() == QMediaPlayer::PlayingState,
                                 30000);
        const qint64 at = w.project_model()->project_position_ms();
        const qint64 ticks_before = playheads.size();
        clip->player->setPosition(clip->player->position() - 400);
        QTRY_VERIFY_WITH_TIMEOUT(playheads.size() >= ticks_before + 6 || !w._preview->playing(), 30000);
        if (w._preview->playing()) w._preview->toggle_playback();
        for (qsizetype i = 1; i < playheads.size(); ++i)
            QVERIFY2(playheads[i] >= playheads[i - 1],
                     qPrintable(QStringLiteral("the playhead went back from %1 to %2 (master moved back at %3)")
                                    .arg(playheads[i - 1])
                                    .arg(playheads[i])
                                    .arg(at)));
        testing::close_window(w);
    }
};

int main(int argc, char **argv) {
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestMainWindowCutContinuity test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_cut_continuity.moc"
