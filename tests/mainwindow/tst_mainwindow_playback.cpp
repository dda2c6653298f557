// The window's preview playback: the transport widgets and timers wired to
// the controller, the player budget on real generated clips, and two clips
// played through a cut.
#include "mainwindow/app.h"
#include "playback/activity_index.h"
#include "playback/layer_runtime.h"
#include "playback/preview_player.h"
#include "canvas/text_renderer.h"
#include "canvas/transform_layer_item.h"
#include "support/test_support.h"
#include "window_fixture.h"

#include <QStatusBar>
#include <QVideoSink>
#include <QtTest>

using namespace velmora;

namespace {

void prepare(MainWindow &w, qint64 duration_ms) {
    VideoInfo info;
    info.duration_ms = duration_ms;
    info.width = 160;
    info.height = 90;
    info.fps = 25.0;
    w.video_info = info;
    w.project_duration_ms = duration_ms;
    w.sequence_fps_num = 25;
    w.sequence_fps_den = 1;
}

std::shared_ptr<LayerRuntime> add_clip(MainWindow &w, const QString &id, ClipKind kind, qint64 start,
                                       qint64 end, const std::optional<QString> &path, int audio_streams = 0) {
    auto runtime = std::make_shared<LayerRuntime>();
    runtime->state.layer_id = id;
    runtime->state.kind = kind;
    runtime->state.start_ms = start;
    runtime->state.end_ms = end;
    runtime->state.path = path;
    VideoInfo info;
    info.duration_ms = end - start;
    for (int i = 0; i < audio_streams; ++i) info.audio_streams.append(AudioStreamInfo{});
    runtime->video_info = info;
    w.layers.insert(id, runtime);
    w._preview->_mark_timeline_activity_index_dirty();
    return runtime;
}

}  // namespace

class TestMainWindowPlayback : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir dir_;
    QString clip_a_;
    QString clip_b_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) return;
        clip_a_ = dir_.filePath(QStringLiteral("a.mp4"));
        clip_b_ = dir_.filePath(QStringLiteral("b.mp4"));
        QString error;
        // Picture only: the players run on the video clock.
        QVERIFY2(velmora::testing::make_test_video(clip_a_, 2.0, QStringLiteral("25"), 0, &error), qPrintable(error));
        QVERIFY2(velmora::testing::make_test_video(clip_b_, 2.0, QStringLiteral("25"), 0, &error), qPrintable(error));
    }
    void init() { test::WindowHome::clear_settings(); }

    // The transport widgets follow the controller: the rate label and the
    // play button through L, J and K.  The rate rules themselves are tested
    // on the controller (tests/playback/tst_preview_controller.cpp).
    void transport_widgets_follow_the_rate() {
        MainWindow w;
        prepare(w, 10000);
        w._preview->_increase_transport_playback_rate();
        QVERIFY(w._preview->project_playing);
        QCOMPARE(w._preview->project_timer->interval(), 25);
        QCOMPARE(w.transport_bar->transport_rate_label->text(), QStringLiteral("2×"));
        QVERIFY(w.transport_bar->transport_rate_label->property("accelerated").toBool());
        QVERIFY2(w.transport_bar->play_button->toolTip().contains(QStringLiteral("2×")), qPrintable(w.transport_bar->play_button->toolTip()));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("プレビュー再生速度：2×（Jで遅く／Lで速く）"));
        w._preview->_decrease_transport_playback_rate();
        w._preview->_decrease_transport_playback_rate();  // J at 1x says so
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("プレビュー再生速度は1×です。"));
        // K (pause) returns the rate to 1x.
        w._pause_project_playback();
        QVERIFY(!w._preview->project_playing);
        QCOMPARE(w._preview->project_timer->interval(), 50);
        QCOMPARE(w.transport_bar->transport_rate_label->text(), QStringLiteral("1×"));
        QVERIFY(!w.transport_bar->transport_rate_label->property("accelerated").toBool());
    }

    // The window's timers reach the controller: the playback clock moves the
    // window's playhead and stops at the end; a seek burst is flushed by the
    // window's seek timer.
    void the_window_timers_drive_the_controller() {
        MainWindow w;
        prepare(w, 10007);
        QVERIFY(w._preview->_preview_seek_timer->isSingleShot());
        QCOMPARE(w._preview->_preview_seek_timer->interval(), 70);
        for (int i = 0; i < 5; ++i) w.seek_to_position(1000 + i * 100);
        QCOMPARE(w.project_position_ms, 1400);
        QTRY_VERIFY(!w._preview->_pending_preview_seek_ms);
        w.project_position_ms = 10007;
        w._preview->toggle_playback();  // at the end: rewinds
        QCOMPARE(w.project_position_ms, 0);
        QVERIFY(w._preview->project_timer->isActive());
        w._preview->_playback_origin_ms = 9990;
        w._preview->_playback_started_at = w._now() - 0.2;
        QTRY_VERIFY(!w._preview->project_playing);
        QCOMPARE(w.project_position_ms, 10007);
    }

    void players_only_for_playable_active_clips() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        prepare(w, 4000);
        const auto video = add_clip(w, QStringLiteral("v"), ClipKind::Video, 0, 2000, clip_a_, 1);
        const auto text = add_clip(w, QStringLiteral("t"), ClipKind::Text, 0, 2000, std::nullopt);
        const auto offline = add_clip(w, QStringLiteral("o"), ClipKind::Video, 0, 2000,
                                      dir_.filePath(QStringLiteral("missing.mp4")), 1);
        const auto later = add_clip(w, QStringLiteral("l"), ClipKind::Video, 3000, 4000, clip_b_, 1);
        w._sync_overlay_players(500, true);
        QVERIFY(video->player);
        QVERIFY(video->media_loaded);
        QVERIFY(!text->player);
        QVERIFY(!offline->player);
        QVERIFY(!later->player);
        // The text clip has a playback role, so it counts toward the hint.
        QCOMPARE(w._preview->_preview_allocation_active_count_hint, 3);
        QCOMPARE(w._preview->_preview_player_hard_cap(), 8);
        QCOMPARE(w._preview->_preview_live_player_count(), 1);
        QCOMPARE(w._preview->_active_preview_ids.values(), QList<QString>{QStringLiteral("v")});
        // A late status signal of a replaced player is dropped by its serial.
        video->pending_seek_ms = 700;
        w._preview->_on_preview_media_status_changed(QStringLiteral("v"), QMediaPlayer::LoadedMedia, video->player_serial + 7);
        QCOMPARE(*video->pending_seek_ms, 700);
        w._preview->_on_preview_media_status_changed(QStringLiteral("v"), QMediaPlayer::LoadedMedia, video->player_serial);
        QVERIFY(!video->pending_seek_ms);
    }

    void hard_cap_defers_a_required_clip() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        prepare(w, 4000);
        for (int i = 0; i < 8; ++i)
            add_clip(w, QStringLiteral("c%1").arg(i), ClipKind::Video, 0, 1000, clip_a_, 0);
        for (int i = 0; i < 3; ++i)
            add_clip(w, QStringLiteral("d%1").arg(i), ClipKind::Video, 1000, 2000, clip_a_, 0);
        w._preview->project_playing = true;  // the reserve slots of cut work count while playing
        w._sync_overlay_players(500, true);
        QCOMPARE(w._preview->_preview_live_player_count(), 8);
        QCOMPARE(w._preview->_preview_player_hard_cap(), 10);
        // Three new clips with eight idle players still alive: two fit under
        // the cap of 10, the third waits for a slot.
        w._sync_overlay_players(1500, false);
        QCOMPARE(w._preview->_preview_live_player_count(), 10);
        QVERIFY(w.layers.at(QStringLiteral("d0"))->player);
        QVERIFY(w.layers.at(QStringLiteral("d1"))->player);
        QVERIFY(!w.layers.at(QStringLiteral("d2"))->player);
        QVERIFY(w._preview->_preview_pending_player_sync.contains(QStringLiteral("d2")));
        QCOMPARE(w._preview->_preview_pending_player_sync.at(QStringLiteral("d2")).second, w._preview->_preview_sync_generation);
        QCOMPARE(w._preview->_preview_player_allocation_blocked_total, 1);
        QVERIFY(w._preview->_preview_player_eviction_backlogged());
        // Moving away from the clip drops its wait.
        w._sync_overlay_players(3000, false);
        QVERIFY(w._preview->_preview_pending_player_sync.isEmpty());
        w._preview->project_playing = false;
        w._sync_overlay_players(3000, false);
        QCOMPARE(w._preview->_preview_player_hard_cap(), 8);
    }

    // A text box keyed to grow until its picture would pass the raster
    // limit: at a playhead where it does, that clip is refused with its
    // message and keeps its last picture, and the rest of the pass still
    // follows the playhead (the matte after it takes its keyed opacity).
    void an_over_limit_text_raster_is_refused_and_the_pass_goes_on() {
        MainWindow w;
        prepare(w, 4000);
        const auto text = add_clip(w, QStringLiteral("a"), ClipKind::Text, 0, 4000, std::nullopt);
        QStringList lines;
        for (int i = 0; i < 60; ++i) lines << QStringLiteral("x");
        text->state.text_style.text = lines.join(u'\n');
        text->state.text_style.font_size = 200;
        text->state.z_index = 0;
        text->state.keyframes = {KeyframeState{0, 0, 0, 100, 100, 1.0, 0}, KeyframeState{2000, 0, 0, 100, 100, 1.0, 0},
                                 KeyframeState{4000, 0, 0, 16000, 100, 1.0, 0}};
        const auto matte = add_clip(w, QStringLiteral("b"), ClipKind::Color, 0, 4000, std::nullopt);
        matte->state.z_index = 1;
        matte->state.keyframes = {KeyframeState{0, 0, 0, 160, 90, 0.0, 0}, KeyframeState{4000, 0, 0, 160, 90, 1.0, 0}};
        // The first passes make both canvas items; the text fits at 100 px.
        w._sync_overlay_players(1000, true);
        w._sync_overlay_players(1000, true);
        QVERIFY(text->item);
        QVERIFY(matte->item);
        const int fitted_width = text->item->_row().value(QStringLiteral("textImageWidth")).toInt();
        QVERIFY(fitted_width > 0);
        QVERIFY(std::abs(matte->item->opacity() - 0.25) < 0.01);

        w.seek_to_position(3600);  // the text box is 13,180 px wide here
        QTRY_VERIFY(!w._preview->_pending_preview_seek_ms);
        QCOMPARE(w.statusBar()->currentMessage(), canvas::TEXT_BLOCK_TOO_LARGE_MESSAGE);
        QCOMPARE(text->item->_row().value(QStringLiteral("textImageWidth")).toInt(), fitted_width);
        QVERIFY2(std::abs(matte->item->opacity() - 0.9) < 0.01, qPrintable(QString::number(matte->item->opacity())));
        QCOMPARE(w._preview->_active_timeline_ids.size(), 2);
    }

    void two_clip_cut_plays_through() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        prepare(w, 2000);
        const auto a = add_clip(w, QStringLiteral("a"), ClipKind::Video, 0, 1000, clip_a_, 1);
        const auto b = add_clip(w, QStringLiteral("b"), ClipKind::Video, 1000, 2000, clip_b_, 1);
        b->state.source_in_ms = 500;  // b shows its source from 0.5 s
        // The canvas is not part of this window yet: sinks stand in for the
        // canvas items that present the players' frames.  A paused pass at
        // each clip makes its player, and the sink joins before it loads.
        QVideoSink sink_a, sink_b;
        w._sync_overlay_players(1000, true);
        QVERIFY(b->player);
        b->player->setVideoSink(&sink_b);
        w._sync_overlay_players(0, true);
        QVERIFY(a->player);
        a->player->setVideoSink(&sink_a);
        QVERIFY(QTest::qWaitFor([&] { return preview_media_ready(b->player->mediaStatus()); }, 10000));
        w._preview->toggle_playback();
        QVERIFY(w._preview->project_playing);
        // While a plays, its player follows the playhead within the 1200 ms
        // from which the periodic drift rule repositions a player (smaller
        // drift is trimmed by rate, which a loaded machine may need).
        QVERIFY(QTest::qWaitFor([&] {
            return w.project_position_ms >= 600 && a->player &&
                   a->player->playbackState() == QMediaPlayer::PlayingState && a->player->position() > 300;
        }, 10000));
        const qint64 drift_a = std::abs(a->player->position() - w.project_position_ms);
        QVERIFY2(drift_a < 1200, qPrintable(QString::number(drift_a)));
        // Through the cut: b takes over, a pauses.
        QVERIFY(QTest::qWaitFor([&] {
            return w.project_position_ms >= 1500 && b->player && b->player->position() > 700;
        }, 10000));
        QCOMPARE(w._preview->_active_preview_ids.values(), QList<QString>{QStringLiteral("b")});
        QVERIFY(a->player->playbackState() != QMediaPlayer::PlayingState);
        const qint64 target_b = 500 + (w.project_position_ms - 1000);
        const qint64 drift_b = std::abs(b->player->position() - target_b);
        QVERIFY2(drift_b < 1200, qPrintable(QString::number(drift_b)));
        // The end of the sequence pauses exactly at the duration.
        QVERIFY(QTest::qWaitFor([&] { return !w._preview->project_playing; }, 10000));
        QCOMPARE(w.project_position_ms, 2000);
    }
};

QTEST_MAIN(TestMainWindowPlayback)
#include "tst_mainwindow_playback.moc"
