// A clip's preview player on real media generated here: creation without
// an audio device, a seek that waits for the media to load, playback that
// keeps up with the clock, and a signal of a replaced player told apart by
// its serial.
#include "playback/preview_player.h"

#include "core/clock.h"
#include "support/test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoSink>

using namespace velmora;

class TestPreviewPlayer : public QObject {
    Q_OBJECT

    QTemporaryDir _dir;
    QString _clip;    // with a sine-wave sound track
    QString _silent;  // picture only

private Q_SLOTS:
    void initTestCase() {
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg is not installed");
        _clip = _dir.filePath(QStringLiteral("clip.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(_clip, 3.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        _silent = _dir.filePath(QStringLiteral("silent.mp4"));
        QVERIFY2(velmora::testing::make_test_video(_silent, 3.0, QStringLiteral("25"), 0, &error), qPrintable(error));
    }

    void audio_output_only_with_a_device() {
        QObject parent;
        const auto pair = create_preview_player(&parent);
        QVERIFY(pair.player);
        QCOMPARE(pair.audio_output != nullptr, preview_audio_output_available());
        QCOMPARE(pair.player->parent(), &parent);
        QVERIFY(!pair.pitch_compensation);
    }

    void pending_seek_waits_for_the_media_and_playback_follows_the_clock() {
        QObject parent;
        LayerRuntime runtime;
        runtime.state.source_in_ms = 0;
        runtime.state.source_out_ms = 0;
        const auto pair = create_preview_player(&parent);
        runtime.player = pair.player;
        runtime.audio_output = pair.audio_output;
        QVideoSink sink;
        runtime.player->setVideoSink(&sink);
        // The picture-only clip runs on the video clock (see the sound test).
        load_preview_source(runtime, _silent, 1.0);
        QVERIFY(runtime.media_loaded);
        // The position is set before the media loaded: it waits on the runtime.
        runtime.pending_seek_ms = 1000;
        runtime.pending_play_after_load = true;
        QVERIFY(QTest::qWaitFor([&] { return preview_media_ready(runtime.player->mediaStatus()); }, 10000));
        QVERIFY(apply_pending_preview_seek(runtime, true));
        QVERIFY(!runtime.pending_seek_ms);
        QVERIFY(!runtime.pending_play_after_load);
        QVERIFY(QTest::qWaitFor([&] { return runtime.player->playbackState() == QMediaPlayer::PlayingState; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return runtime.player->position() >= 1100; }, 5000));
        // From here the player runs against the monotonic clock; the
        // position stays within the 260 ms a playing clip may drift before
        // it is hard-seeked.
        const double t0 = monotonic_seconds();
        const qint64 p0 = runtime.player->position();
        QVERIFY(QTest::qWaitFor([&] { return runtime.player->position() >= p0 + 800; }, 5000));
        const qint64 wall = qint64((monotonic_seconds() - t0) * 1000.0);
        const qint64 media = runtime.player->position() - p0;
        QVERIFY2(std::abs(media - wall) <= 260, qPrintable(QStringLiteral("media %1 wall %2").arg(media).arg(wall)));
    }

    void clip_with_sound_plays_through_the_audio_output() {
        if (!preview_audio_output_available()) QSKIP("no audio output device");
        QObject parent;
        LayerRuntime runtime;
        const auto pair = create_preview_player(&parent);
        QVERIFY(pair.audio_output);
        runtime.player = pair.player;
        runtime.audio_output = pair.audio_output;
        QCOMPARE(runtime.player->audioOutput(), pair.audio_output);
        load_preview_source(runtime, _clip, 1.0);
        runtime.pending_seek_ms = 500;
        runtime.pending_play_after_load = true;
        QVERIFY(QTest::qWaitFor([&] { return preview_media_ready(runtime.player->mediaStatus()); }, 10000));
        QVERIFY(apply_pending_preview_seek(runtime, true));
        // Sound advances the media.  Its pace is left to drift correction:
        // under a loaded null sink this backend's audio clock runs slow.
        QVERIFY(QTest::qWaitFor([&] { return runtime.player->position() >= 900; }, 10000));
        runtime.player->stop();
    }

    void pending_play_while_paused_pauses() {
        QObject parent;
        LayerRuntime runtime;
        runtime.state.source_in_ms = 100;
        runtime.state.source_out_ms = 400;
        runtime.player = create_preview_player(&parent).player;
        load_preview_source(runtime, _clip, 1.0);
        runtime.pending_seek_ms = 500;
        runtime.pending_play_after_load = true;
        QVERIFY(QTest::qWaitFor([&] { return preview_media_ready(runtime.player->mediaStatus()); }, 10000));
        QVERIFY(apply_pending_preview_seek(runtime, false));
        QVERIFY(runtime.player->playbackState() != QMediaPlayer::PlayingState);
        QVERIFY(QTest::qWaitFor([&] { return runtime.player->position() == 399; }, 5000));
    }

    // A seek on a loaded player that was never started: a stopped player
    // presents no frame, so the paused preview would stay empty.
    void seek_on_a_loaded_stopped_player_presents_the_frame() {
        QObject parent;
        LayerRuntime runtime;
        runtime.player = create_preview_player(&parent).player;
        QVideoSink sink;
        runtime.player->setVideoSink(&sink);
        load_preview_source(runtime, _silent, 1.0);
        QVERIFY(QTest::qWaitFor([&] { return preview_media_ready(runtime.player->mediaStatus()); }, 10000));
        QCOMPARE(runtime.player->playbackState(), QMediaPlayer::StoppedState);
        QSignalSpy frames(&sink, &QVideoSink::videoFrameChanged);
        request_preview_seek(runtime, 1000, false);
        QVERIFY(!runtime.pending_seek_ms);
        QCOMPARE(runtime.player->playbackState(), QMediaPlayer::PausedState);
        QVERIFY(frames.wait(velmora::testing::scaled_ms(5000)) || !frames.isEmpty());
    }
};

QTEST_MAIN(TestPreviewPlayer)
#include "tst_preview_player.moc"
