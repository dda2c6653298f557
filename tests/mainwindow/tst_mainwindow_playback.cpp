// The window's preview playback: the transport widgets and timers wired to
// the controller, the player budget on real generated clips, two clips
// played through a cut, and what a user sees of the preview after opening
// clips, seeking, playing many short clips and starting a new project.
// Under ./test.sh the window runs on its X server (VELMORA_TEST_DISPLAY) and
// plays through its PulseAudio null sink when there is one.
#include "canvas/canvas_view.h"
#include "mainwindow/app.h"
#include "shell/menu_bar.h"
#include "timeline/timeline_widget.h"
#include "playback/activity_index.h"
#include "playback/layer_runtime.h"
#include "playback/preview_player.h"
#include "canvas/text_renderer.h"
#include "canvas/transform_layer_item.h"
#include "support/test_support.h"
#include "support/test_time.h"
#include "support/imports_idle.h"
#include "window_fixture.h"

#include <QApplication>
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
    test::load_change(w, [&](ProjectState &state) {
        state.project_duration_ms = duration_ms;
        state.sequence_fps_num = 25;
        state.sequence_fps_den = 1;
    });
}

std::shared_ptr<LayerRuntime> playback_add_clip(MainWindow &w, const QString &id, ClipKind kind, qint64 start,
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
    w._preview->mark_timeline_activity_index_dirty();
    return runtime;
}

// A shown window into which the user opened `paths` from the start page.
struct ShownWindow {
    MainWindow w;
    explicit ShownWindow(const QStringList &paths) {
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.resize(1480, 920);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w)) return;
        // The transport keys act within the timeline panel of an active window.
        w.activateWindow();
        QTest::qWaitForWindowActive(&w, 3000);
        w._media_file_dialog = [paths] { return paths; };
        QTest::mouseClick(w.layout_view->empty_load_video_button, Qt::LeftButton);
        QTest::qWaitFor([&] { return testing::imports_idle(*w.media_import) && w.layers.size() == paths.size(); }, 60000);
    }
    ~ShownWindow() {
        w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        w.close();
        QTest::qWaitFor([&] { return w.isHidden(); }, 20000);
    }
    bool ready(qsizetype clips) const { return w.layers.size() == clips && testing::imports_idle(*w.media_import); }
    // The clip ids by start time.
    QStringList ids() const {
        QList<std::pair<qint64, QString>> spans;
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            spans.append({runtime->state.start_ms, id});
        });
        std::sort(spans.begin(), spans.end());
        QStringList out;
        for (const auto &span : spans) out << span.second;
        return out;
    }
    std::shared_ptr<LayerRuntime> clip(const QString &id) const { return w.layers.value(id); }
    qint64 frames(const QString &id) const {
        const auto runtime = clip(id);
        return runtime && runtime->item ? runtime->item->video_frame_serial() : -1;
    }
    void key(Qt::Key key) {
        auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        widget->setFocus();
        QTest::keyClick(widget, key);
    }
};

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
        w._preview->increase_transport_playback_rate();
        QVERIFY(w._preview->playing());
        QCOMPARE(w._preview->clock_timer()->interval(), 25);
        QCOMPARE(w.transport_bar->transport_rate_label->text(), QStringLiteral("2×"));
        QVERIFY(w.transport_bar->transport_rate_label->property("accelerated").toBool());
        QVERIFY2(w.transport_bar->play_button->toolTip().contains(QStringLiteral("2×")), qPrintable(w.transport_bar->play_button->toolTip()));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("プレビュー再生速度：2×（Jで遅く／Lで速く）"));
        w._preview->decrease_transport_playback_rate();
        w._preview->decrease_transport_playback_rate();  // J at 1x says so
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("プレビュー再生速度は1×です。"));
        // K (pause) returns the rate to 1x.
        w._pause_project_playback();
        QVERIFY(!w._preview->playing());
        QCOMPARE(w._preview->clock_timer()->interval(), 50);
        QCOMPARE(w.transport_bar->transport_rate_label->text(), QStringLiteral("1×"));
        QVERIFY(!w.transport_bar->transport_rate_label->property("accelerated").toBool());
    }

    // The window's timers reach the controller: the playback clock moves the
    // window's playhead and stops at the end; a seek burst is flushed by the
    // window's seek timer.
    void the_window_timers_drive_the_controller() {
        MainWindow w;
        prepare(w, 10007);
        QVERIFY(w._preview->seek_timer()->isSingleShot());
        QCOMPARE(w._preview->seek_timer()->interval(), 70);
        for (int i = 0; i < 5; ++i) w.seek_to_position(1000 + i * 100);
        QCOMPARE(w.project_model()->project_position_ms(), 1400);
        QTRY_VERIFY(!w._preview->seek_pending());
        w._follow_playhead(10007);
        w._preview->toggle_playback();  // at the end: rewinds
        QCOMPARE(w.project_model()->project_position_ms(), 0);
        QVERIFY(w._preview->clock_timer()->isActive());
        // The clock jumps past the end: the next tick stops there.
        w._monotonic_clock = [past_end = w._now() + 10.2] { return past_end; };
        QTRY_VERIFY(!w._preview->playing());
        QCOMPARE(w.project_model()->project_position_ms(), 10007);
    }

    void players_only_for_playable_active_clips() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        prepare(w, 4000);
        const auto video = playback_add_clip(w, QStringLiteral("v"), ClipKind::Video, 0, 2000, clip_a_, 1);
        const auto text = playback_add_clip(w, QStringLiteral("t"), ClipKind::Text, 0, 2000, std::nullopt);
        const auto offline = playback_add_clip(w, QStringLiteral("o"), ClipKind::Video, 0, 2000,
                                               dir_.filePath(QStringLiteral("missing.mp4")), 1);
        const auto later = playback_add_clip(w, QStringLiteral("l"), ClipKind::Video, 3000, 4000, clip_b_, 1);
        w._sync_overlay_players(500, true);
        QVERIFY(video->player);
        QVERIFY(video->media_loaded);
        QVERIFY(!text->player);
        QVERIFY(!offline->player);
        QVERIFY(!later->player);
        // The text clip has a playback role, so it counts toward the hint.
        QCOMPARE(w._preview->diagnostics().allocation_active_count_hint, 3);
        QCOMPARE(w._preview->preview_player_hard_cap(), 8);
        QCOMPARE(w._preview->preview_live_player_count(), 1);
        QCOMPARE(w._preview->active_preview_ids().values(), QList<QString>{QStringLiteral("v")});
        // A late status signal of a replaced player is dropped by its serial.
        video->pending_seek_ms = 700;
        w._preview->on_preview_media_status_changed(QStringLiteral("v"), QMediaPlayer::LoadedMedia, video->player_serial + 7);
        QCOMPARE(*video->pending_seek_ms, 700);
        w._preview->on_preview_media_status_changed(QStringLiteral("v"), QMediaPlayer::LoadedMedia, video->player_serial);
        QVERIFY(!video->pending_seek_ms);
    }

    void hard_cap_defers_a_required_clip() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        prepare(w, 4000);
        for (int i = 0; i < 8; ++i)
            playback_add_clip(w, QStringLiteral("c%1").arg(i), ClipKind::Video, 0, 1000, clip_a_, 0);
        for (int i = 0; i < 3; ++i)
            playback_add_clip(w, QStringLiteral("d%1").arg(i), ClipKind::Video, 1000, 2000, clip_a_, 0);
        w._preview->set_playing_for_test(true);  // the reserve slots of cut work count while playing
        w._sync_overlay_players(500, true);
        QCOMPARE(w._preview->preview_live_player_count(), 8);
        QCOMPARE(w._preview->preview_player_hard_cap(), 10);
        // Three new clips with eight idle players still alive: two fit under
        // the cap of 10, the third waits for a slot.
        w._sync_overlay_players(1500, false);
        QCOMPARE(w._preview->preview_live_player_count(), 10);
        QVERIFY(w.layers.at(QStringLiteral("d0"))->player);
        QVERIFY(w.layers.at(QStringLiteral("d1"))->player);
        QVERIFY(!w.layers.at(QStringLiteral("d2"))->player);
        QVERIFY(w._preview->pending_player_sync(QStringLiteral("d2")).has_value());
        QCOMPARE(w._preview->pending_player_sync(QStringLiteral("d2"))->second, w._preview->sync_generation());
        QCOMPARE(w._preview->diagnostics().player_allocation_blocked_total, 1);
        QVERIFY(w._preview->preview_player_eviction_backlogged());
        // Moving away from the clip drops its wait.
        w._sync_overlay_players(3000, false);
        QVERIFY(!w._preview->player_syncs_pending());
        w._preview->set_playing_for_test(false);
        w._sync_overlay_players(3000, false);
        QCOMPARE(w._preview->preview_player_hard_cap(), 8);
    }

    // A text box keyed to grow until its picture would pass the raster
    // limit: at a playhead where it does, that clip is refused with its
    // message and keeps its last picture, and the rest of the pass still
    // follows the playhead (the matte after it takes its keyed opacity).
    void an_over_limit_text_raster_is_refused_and_the_pass_goes_on() {
        MainWindow w;
        prepare(w, 4000);
        const auto text = playback_add_clip(w, QStringLiteral("a"), ClipKind::Text, 0, 4000, std::nullopt);
        QStringList lines;
        for (int i = 0; i < 60; ++i) lines << QStringLiteral("x");
        text->state.text_style.text = lines.join(u'\n');
        text->state.text_style.font_size = 200;
        text->state.z_index = 0;
        text->state.keyframes = {KeyframeState{0, 0, 0, 100, 100, 1.0, 0}, KeyframeState{2000, 0, 0, 100, 100, 1.0, 0},
                                 KeyframeState{4000, 0, 0, 16000, 100, 1.0, 0}};
        const auto matte = playback_add_clip(w, QStringLiteral("b"), ClipKind::Color, 0, 4000, std::nullopt);
        matte->state.z_index = 1;
        matte->state.keyframes = {KeyframeState{0, 0, 0, 160, 90, 0.0, 0}, KeyframeState{4000, 0, 0, 160, 90, 1.0, 0}};
        // The first passes make both canvas items; the text fits at 100 px.
        w._sync_overlay_players(1000, true);
        w._sync_overlay_players(1000, true);
        QVERIFY(text->item);
        QVERIFY(matte->item);
        const int fitted_width = dynamic_cast<canvas::TransformLayerItem &>(*text->item)._row().value(QStringLiteral("textImageWidth")).toInt();
        QVERIFY(fitted_width > 0);
        QVERIFY(std::abs(matte->item->opacity() - 0.25) < 0.01);

        w.seek_to_position(3600);  // the text box is 13,180 px wide here
        QTRY_VERIFY(!w._preview->seek_pending());
        QCOMPARE(w.statusBar()->currentMessage(), canvas::TEXT_BLOCK_TOO_LARGE_MESSAGE);
        QCOMPARE(dynamic_cast<canvas::TransformLayerItem &>(*text->item)._row().value(QStringLiteral("textImageWidth")).toInt(), fitted_width);
        QVERIFY2(std::abs(matte->item->opacity() - 0.9) < 0.01, qPrintable(QString::number(matte->item->opacity())));
        QCOMPARE(w._preview->active_timeline_ids().size(), 2);
    }

    void two_clip_cut_plays_through() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        prepare(w, 3300);
        // a runs 1.8 s of its 2 s source: a player that starts late on a
        // loaded machine still has most of a second inside its clip.
        const auto a = playback_add_clip(w, QStringLiteral("a"), ClipKind::Video, 0, 1800, clip_a_, 1);
        const auto b = playback_add_clip(w, QStringLiteral("b"), ClipKind::Video, 1800, 3300, clip_b_, 1);
        b->state.source_in_ms = 500;  // b shows its source from 0.5 s
        // The canvas is not part of this window yet: sinks stand in for the
        // canvas items that present the players' frames.  A paused pass at
        // each clip makes its player, and the sink joins before it loads.
        QVideoSink sink_a, sink_b;
        w._sync_overlay_players(2000, true);
        QVERIFY(b->player);
        b->player->setVideoSink(&sink_b);
        w._sync_overlay_players(0, true);
        QVERIFY(a->player);
        a->player->setVideoSink(&sink_a);
        // Both players loaded before the clock starts: on a busy machine a
        // still-loading first clip could miss its whole second of play.
        QVERIFY(QTest::qWaitFor([&] {
            return preview_media_ready(a->player->mediaStatus()) && preview_media_ready(b->player->mediaStatus());
        }, velmora::testing::scaled_ms(10000)));
        w._preview->toggle_playback();
        QVERIFY(w._preview->playing());
        // While a plays, its player follows the playhead within the 1200 ms
        // from which the periodic drift rule repositions a player (smaller
        // drift is trimmed by rate, which a loaded machine may need).
        QVERIFY(QTest::qWaitFor([&] {
            return w.project_model()->project_position_ms() >= 600 && a->player &&
                   a->player->playbackState() == QMediaPlayer::PlayingState && a->player->position() > 300;
        }, velmora::testing::scaled_ms(10000)));
        const qint64 drift_a = std::abs(a->player->position() - w.project_model()->project_position_ms());
        QVERIFY2(drift_a < 1200, qPrintable(QString::number(drift_a)));
        // Through the cut: b takes over, a pauses.
        QVERIFY(QTest::qWaitFor([&] {
            return w.project_model()->project_position_ms() >= 2300 && b->player && b->player->position() > 700;
        }, velmora::testing::scaled_ms(10000)));
        QCOMPARE(w._preview->active_preview_ids().values(), QList<QString>{QStringLiteral("b")});
        QVERIFY(a->player->playbackState() != QMediaPlayer::PlayingState);
        const qint64 target_b = 500 + (w.project_model()->project_position_ms() - 1800);
        const qint64 drift_b = std::abs(b->player->position() - target_b);
        QVERIFY2(drift_b < 1200, qPrintable(QString::number(drift_b)));
        // The end of the sequence pauses exactly at the duration.
        QVERIFY(QTest::qWaitFor([&] { return !w._preview->playing(); }, velmora::testing::scaled_ms(10000)));
        QCOMPARE(w.project_model()->project_position_ms(), 3300);
    }

    // Opening clips shows the frame at the playhead at once, without moving
    // it (the second clip's item is made lazily as it is opened at the
    // playhead); the slider spans the sequence; paused seeks show the frame
    // at the playhead, inside a clip too.
    void the_paused_preview_shows_the_playhead_frame() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        ShownWindow s({clip_a_, clip_b_});
        QVERIFY(s.ready(2));
        if (!s.w._quick_canvas()) QSKIP("no Qt Quick canvas");
        QVERIFY(s.w._canvas_items->lazy_items());
        QStringList ids = s.ids();
        // The second clip, appended last, is under the playhead.
        const qint64 opened_at = s.w.project_model()->project_position_ms();
        QCOMPARE(opened_at, s.clip(ids[1])->state.start_ms);
        QCOMPARE(s.w.transport_bar->position_slider->minimum(), 0);
        QCOMPARE(s.w.transport_bar->position_slider->maximum(), int(s.w._project_state().project_duration_ms));
        QVERIFY(s.w._project_state().project_duration_ms >= 3900);
        QTRY_VERIFY_WITH_TIMEOUT(s.frames(ids[1]) > 0, 20000);
        QCOMPARE(s.w.project_model()->project_position_ms(), opened_at);

        // Home, then Down to the next edit point: the start of the second
        // clip again, its frame shown after the seek.
        s.w.select_layer(std::nullopt);
        s.key(Qt::Key_Home);
        QCOMPARE(s.w.project_model()->project_position_ms(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(s.frames(ids[0]) > 0, 20000);
        // Down: to the next edit point, the start of the second clip.
        s.key(Qt::Key_Down);
        QCOMPARE(s.w.project_model()->project_position_ms(), s.clip(ids[1])->state.start_ms);
        // Its item may have kept the frames of an earlier visit: what shows
        // the seek is done is the item shown again.
        QTRY_VERIFY_WITH_TIMEOUT(s.frames(ids[1]) > 0 && s.clip(ids[1])->item->is_visible(), 20000);
        QVERIFY(!s.w._preview->playing());

        // Five frames on (Shift+Right) inside the clip: the frame there.
        const qint64 before = s.frames(ids[1]);
        auto *widget = qobject_cast<timeline::TimelineWidget *>(s.w.timeline.data());
        QTest::keyClick(widget, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(s.w.project_model()->project_position_ms(), s.clip(ids[1])->state.start_ms + 200);
        QTRY_VERIFY_WITH_TIMEOUT(s.frames(ids[1]) > before, 20000);
        const auto b = s.clip(ids[1]);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(b->player->position() - (s.w.project_model()->project_position_ms() - b->state.start_ms)) <= 80,
                                 20000);
    }

    // Space starts playback and tells the canvas; the second clip of the
    // cut (a lazily made item) is shown while it plays.
    void playback_runs_on_the_canvas_through_a_cut() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        ShownWindow s({clip_a_, clip_b_});
        QVERIFY(s.ready(2));
        canvas::CanvasView *quick = s.w._quick_canvas();
        if (!quick) QSKIP("no Qt Quick canvas");
        const QStringList ids = s.ids();
        s.key(Qt::Key_Home);
        QTRY_VERIFY_WITH_TIMEOUT(s.frames(ids[0]) > 0, 20000);
        QVERIFY(!quick->bridge()->playbackActive());
        s.key(Qt::Key_Space);
        QVERIFY(s.w._preview->playing());
        QVERIFY(quick->bridge()->playbackActive());
        QTRY_VERIFY_WITH_TIMEOUT(s.w.project_model()->project_position_ms() > s.clip(ids[1])->state.start_ms + 200, 30000);
        const qint64 entered = s.frames(ids[1]);
        QTRY_VERIFY_WITH_TIMEOUT(s.frames(ids[1]) > entered + 2 || !s.w._preview->playing(), 30000);
        QVERIFY2(s.frames(ids[1]) > 0, "the second clip of the cut showed no frame while playing");
        QTRY_VERIFY_WITH_TIMEOUT(!s.w._preview->playing(), 30000);  // the end pauses
        QVERIFY(!quick->bridge()->playbackActive());
    }

    // Twelve short clips played in a row: the later ones get players as the
    // earlier ones are evicted, so every clip holds a player while it is
    // under the playhead; no more players live than the budget allows.
    void twelve_short_clips_all_play() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        QStringList paths;
        for (int i = 0; i < 12; ++i) {
            paths << dir_.filePath(QStringLiteral("short%1.mp4").arg(i));
            QString error;
            if (!QFileInfo::exists(paths.last()))
                QVERIFY2(velmora::testing::make_test_video(paths.last(), 1.2, QStringLiteral("25"), 0, &error),
                         qPrintable(error));
        }
        ShownWindow s(paths);
        QVERIFY(s.ready(12));
        const QStringList ids = s.ids();
        QSet<QString> played;
        int most_players = 0;
        // Each clock tick: which clip plays under the playhead.
        QObject probe;
        connect(s.w._preview->clock_timer(), &QTimer::timeout, &probe, [&] {
            most_players = std::max(most_players, s.w._preview->preview_live_player_count());
            for (const QString &id : ids) {
                const auto runtime = s.clip(id);
                if (runtime->state.start_ms <= s.w.project_model()->project_position_ms() && s.w.project_model()->project_position_ms() < runtime->state.end_ms &&
                    runtime->player)
                    played.insert(id);
            }
        });
        s.key(Qt::Key_Home);
        QCOMPARE(s.w.project_model()->project_position_ms(), 0);
        s.key(Qt::Key_Space);
        QVERIFY(s.w._preview->playing());
        QTRY_VERIFY_WITH_TIMEOUT(!s.w._preview->playing(), 60000);
        QStringList missing;
        for (const QString &id : ids)
            if (!played.contains(id)) missing << id;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 of 12 never had a player; destroyed=%2 most=%3")
                                                   .arg(missing.size())
                                                   .arg(s.w._preview->diagnostics().player_destroyed_total)
                                                   .arg(most_players)));
        QVERIFY(s.w._preview->diagnostics().player_destroyed_total >= 2);
        QVERIFY2(most_players <= 10, qPrintable(QString::number(most_players)));
    }

    // New after playing destroys every preview player; nothing is left to
    // the window as the players' Qt parent.
    void new_after_playing_releases_every_player() {
        if (clip_a_.isEmpty()) QSKIP("ffmpeg is not installed");
        ShownWindow s({clip_a_, clip_b_});
        QVERIFY(s.ready(2));
        const QStringList ids = s.ids();
        s.key(Qt::Key_Home);
        s.key(Qt::Key_Space);
        QTRY_VERIFY_WITH_TIMEOUT(s.w.project_model()->project_position_ms() > s.clip(ids[1])->state.start_ms + 100, 30000);
        s.key(Qt::Key_Space);
        QVERIFY(!s.w._preview->playing());
        QVERIFY(s.clip(ids[0])->player && s.clip(ids[1])->player);
        QList<QPointer<QMediaPlayer>> players{s.clip(ids[0])->player, s.clip(ids[1])->player};
        s.w.document()->unsaved_changes_answer = [](const MainWindow::UnsavedChangesQuestion &) {
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        s.w.menus->new_project_action->trigger();
        QVERIFY(s.w.layers.isEmpty());
        QVERIFY(!players[0] && !players[1]);
        QCOMPARE(s.w._preview->preview_live_player_count(), 0);
        // Only the window's own (never loaded) player remains.
        QCOMPARE(s.w.findChildren<QMediaPlayer *>().size(), 1);
        QCOMPARE(s.w.transport_bar->position_slider->maximum(), 0);
    }
};

int main(int argc, char **argv) {
    // The canvas shows the players' frames on a real X server when the test
    // script provides one.
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestMainWindowPlayback test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_playback.moc"
