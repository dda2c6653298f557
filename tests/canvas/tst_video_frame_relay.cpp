// A preview player's frame relay: the player keeps one sink for life, and a
// hand-over to another item only moves where its frames are forwarded.  A
// playing player moved to a second item while the first item is destroyed
// must go on delivering frames there (the decoder never sees a sink go).
#include "canvas/video_frame_relay.h"

#include "support/test_support.h"

#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <QVideoSink>

#include <cstring>
#include <memory>

using namespace velmora;
using velmora::canvas::VideoFrameRelay;

namespace {

QVideoFrame relay_test_frame(qint64 start_us) {
    QVideoFrame frame(QVideoFrameFormat(QSize(4, 4), QVideoFrameFormat::Format_RGBA8888));
    frame.setStartTime(start_us);
    return frame;
}

// Feeds one frame into the relay's own sink, as the decoder does, and lets
// the queued forward run.
void relay_test_feed(VideoFrameRelay &relay, qint64 start_us) {
    relay.sink()->setVideoFrame(relay_test_frame(start_us));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class TestVideoFrameRelay : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

private Q_SLOTS:
    void install_gives_the_player_one_sink_for_life() {
        QMediaPlayer player;
        QVERIFY(!VideoFrameRelay::of(&player));
        VideoFrameRelay *relay = VideoFrameRelay::install(&player);
        QVERIFY(relay);
        QCOMPARE(VideoFrameRelay::install(&player), relay);
        QCOMPARE(VideoFrameRelay::of(&player), relay);
        QCOMPARE(player.videoSink(), relay->sink());
        // Showing it on an item changes where frames go, not the player's sink.
        QVideoSink item;
        VideoFrameRelay::attach(&player, &item);
        QCOMPARE(player.videoSink(), relay->sink());
        QCOMPARE(relay->target(), &item);
        // An output object offering its sink (as the scene's video output
        // does) is reached through it.
        QObject output;
        QVideoSink output_sink;
        output.setProperty("videoSink", QVariant::fromValue<QObject *>(&output_sink));
        VideoFrameRelay::attach(&player, &output);
        QCOMPARE(relay->target(), &output_sink);
        QCOMPARE(player.videoSink(), relay->sink());
        // A player without a relay takes the output as its own.
        QMediaPlayer plain;
        QVideoSink other;
        VideoFrameRelay::attach(&plain, &other);
        QCOMPARE(plain.videoSink(), &other);
        VideoFrameRelay::attach(nullptr, &other);
        VideoFrameRelay::attach(&plain, nullptr);
        QCOMPARE(plain.videoSink(), &other);
    }

    void frames_follow_the_target_and_a_new_target_gets_the_last_one() {
        QMediaPlayer player;
        VideoFrameRelay *relay = VideoFrameRelay::install(&player);
        QVideoSink a, b;
        QSignalSpy on_a(&a, &QVideoSink::videoFrameChanged);
        QSignalSpy on_b(&b, &QVideoSink::videoFrameChanged);
        // Before any target the frame is only remembered.
        relay_test_feed(*relay, 1000);
        QCOMPARE(relay->forwarded_frames(), qint64(0));
        relay->set_target(&a);
        QCOMPARE(on_a.count(), 1);
        QCOMPARE(a.videoFrame().startTime(), qint64(1000));
        relay_test_feed(*relay, 2000);
        QCOMPARE(on_a.count(), 2);
        QCOMPARE(relay->forwarded_frames(), qint64(1));
        // The hand-over: b shows the current picture at once (a paused
        // player sends no new frame), a keeps its last frame and gets no more.
        relay->set_target(&b);
        QCOMPARE(on_b.count(), 1);
        QCOMPARE(b.videoFrame().startTime(), qint64(2000));
        relay_test_feed(*relay, 3000);
        relay_test_feed(*relay, 4000);
        QCOMPARE(on_a.count(), 2);
        QCOMPARE(on_b.count(), 3);
        QCOMPARE(b.videoFrame().startTime(), qint64(4000));
        relay->set_target(nullptr);
        relay_test_feed(*relay, 5000);
        QCOMPARE(on_b.count(), 3);
    }

    // The player of a split clip runs on into the next piece before the
    // cut's tick hands it over: its frames past the limit stay off the
    // current item, which keeps the clip's last frame; the next item (or a
    // raised limit) gets the kept frame at once.
    void frames_past_the_limit_are_kept_for_the_next_item() {
        QMediaPlayer player;
        VideoFrameRelay *relay = VideoFrameRelay::install(&player);
        QVideoSink left, right;
        QSignalSpy on_left(&left, &QVideoSink::videoFrameChanged);
        QSignalSpy on_right(&right, &QVideoSink::videoFrameChanged);
        relay->set_target(&left);
        relay->set_forward_limit(2000000);
        relay_test_feed(*relay, 1966000);
        relay_test_feed(*relay, 2000000);  // the next piece's first frame
        relay_test_feed(*relay, 2033000);
        QCOMPARE(on_left.count(), 1);
        QCOMPARE(left.videoFrame().startTime(), qint64(1966000));
        QCOMPARE(relay->last_frame_start_us(), qint64(2033000));
        // Handed over: the right item shows the newest frame only once the
        // limit is lifted, and never the left one.
        relay->set_target(&right);
        QCOMPARE(on_right.count(), 0);
        relay->set_forward_limit(std::nullopt);
        QCOMPARE(on_right.count(), 1);
        QCOMPARE(right.videoFrame().startTime(), qint64(2033000));
        relay_test_feed(*relay, 2066000);
        QCOMPARE(on_right.count(), 2);
        QCOMPARE(on_left.count(), 1);
        // A seek back inside the limit shows frames again; frames without a
        // start time are never kept back.
        relay->set_target(&left);
        relay->set_forward_limit(2000000);
        relay_test_feed(*relay, 500000);
        QCOMPARE(left.videoFrame().startTime(), qint64(500000));
        relay_test_feed(*relay, -1);
        QCOMPARE(left.videoFrame().startTime(), qint64(-1));
        // A new target gets a kept frame only when it lies within the limit.
        relay_test_feed(*relay, 2100000);
        const int shown = on_right.count();
        relay->set_target(&right);
        QCOMPARE(on_right.count(), shown);
        relay->set_forward_limit(3000000);
        QCOMPARE(right.videoFrame().startTime(), qint64(2100000));
    }

    // What the relay hands the video output, so that Qt 6.4 shows FFmpeg's
    // colours: a BT.709 frame becomes the BT.601 Y'CbCr of the same colours
    // in its own range, an untagged tall one is read as BT.601, the rest pass.
    void frames_are_repaired_for_display_data() {
        QTest::addColumn<int>("colour_space");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("shown_space");  // -1: the frame passes unchanged
        QTest::addColumn<int>("shown_range");
        QTest::addColumn<QList<int>>("samples");  // Y, Cb, Cr shown for 145, 147, 44 (bars' cyan)
        using F = QVideoFrameFormat;
        QTest::newRow("BT.709 limited") << int(F::ColorSpace_BT709) << int(F::ColorRange_Video) << 4
                                        << int(F::ColorSpace_BT601) << int(F::ColorRange_Video)
                                        << QList<int>{131, 156, 44};
        QTest::newRow("BT.709 of unknown range") << int(F::ColorSpace_BT709) << int(F::ColorRange_Unknown) << 4
                                                 << int(F::ColorSpace_BT601) << int(F::ColorRange_Unknown)
                                                 << QList<int>{131, 156, 44};
        QTest::newRow("BT.709 full range") << int(F::ColorSpace_BT709) << int(F::ColorRange_Full) << 4
                                           << int(F::ColorSpace_BT601) << int(F::ColorRange_Full)
                                           << QList<int>{130, 156, 44};
        QTest::newRow("untagged tall is BT.601") << int(F::ColorSpace_Undefined) << int(F::ColorRange_Video) << 578
                                                 << int(F::ColorSpace_BT601) << int(F::ColorRange_Video)
                                                 << QList<int>{145, 147, 44};
        QTest::newRow("untagged SD passes") << int(F::ColorSpace_Undefined) << int(F::ColorRange_Video) << 576 << -1 << 0
                                            << QList<int>{145, 147, 44};
        QTest::newRow("BT.601 passes") << int(F::ColorSpace_BT601) << int(F::ColorRange_Video) << 4 << -1 << 0
                                       << QList<int>{145, 147, 44};
    }
    void frames_are_repaired_for_display() {
        QFETCH(int, colour_space);
        QFETCH(int, range);
        QFETCH(int, height);
        QFETCH(int, shown_space);
        QFETCH(int, shown_range);
        QFETCH(QList<int>, samples);
        QVideoFrameFormat format(QSize(4, height), QVideoFrameFormat::Format_YUV420P);
        format.setColorSpace(QVideoFrameFormat::ColorSpace(colour_space));
        format.setColorRange(QVideoFrameFormat::ColorRange(range));
        QVideoFrame frame(format);
        QVERIFY(frame.map(QVideoFrame::WriteOnly));
        const int plane_rows[3] = {height, (height + 1) / 2, (height + 1) / 2};
        const uchar values[3] = {145, 147, 44};
        for (int p = 0; p < 3; ++p) std::memset(frame.bits(p), values[p], std::size_t(frame.bytesPerLine(p)) * plane_rows[p]);
        frame.unmap();
        frame.setStartTime(4000);
        frame.setEndTime(8000);

        QVideoFrame shown = canvas::frame_for_display(frame);
        if (shown_space < 0) {
            QVERIFY(shown == frame);
            return;
        }
        QVERIFY(!(shown == frame));
        QCOMPARE(int(shown.surfaceFormat().colorSpace()), shown_space);
        QCOMPARE(int(shown.surfaceFormat().colorRange()), shown_range);
        QCOMPARE(shown.startTime(), 4000);
        QCOMPARE(shown.endTime(), 8000);
        QVERIFY(shown.map(QVideoFrame::ReadOnly));
        for (int p = 0; p < 3; ++p) {
            const uchar *last_row = shown.bits(p) + qsizetype(plane_rows[p] - 1) * shown.bytesPerLine(p);
            QCOMPARE(int(shown.bits(p)[0]), samples[p]);
            QCOMPARE(int(last_row[p == 0 ? 3 : 1]), samples[p]);
        }
        shown.unmap();
        // A frame in another pixel format is left alone.
        QVideoFrame rgba = relay_test_frame(0);
        QVERIFY(canvas::frame_for_display(rgba) == rgba);
    }

    void a_destroyed_target_is_never_written() {
        QMediaPlayer player;
        VideoFrameRelay *relay = VideoFrameRelay::install(&player);
        auto item = std::make_unique<QVideoSink>();
        relay->set_target(item.get());
        relay_test_feed(*relay, 1000);
        QCOMPARE(relay->forwarded_frames(), qint64(1));
        // A frame already queued when the item goes is dropped, not written.
        relay->sink()->setVideoFrame(relay_test_frame(2000));
        item.reset();
        QCoreApplication::processEvents();
        relay_test_feed(*relay, 3000);
        QCOMPARE(relay->forwarded_frames(), qint64(1));
        QVERIFY(!relay->target());
    }

    void one_item_shows_one_player() {
        QMediaPlayer first, second;
        VideoFrameRelay *one = VideoFrameRelay::install(&first);
        VideoFrameRelay *two = VideoFrameRelay::install(&second);
        QVideoSink item, elsewhere;
        one->set_target(&item);
        // The item's new player takes it over: the old one lets go.
        two->set_target(&item);
        QVERIFY(!one->target());
        QCOMPARE(two->target(), &item);
        QSignalSpy on_item(&item, &QVideoSink::videoFrameChanged);
        relay_test_feed(*one, 1000);
        QCOMPARE(on_item.count(), 0);
        // Moving the second player on leaves the first one where it is.
        one->set_target(&elsewhere);
        two->set_target(&elsewhere);
        QVERIFY(!one->target());
        two->set_target(&item);
        QVERIFY(!one->target());
        QCOMPARE(two->target(), &item);
    }

    void a_playing_player_moves_to_another_item_and_outlives_the_first() {
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg is not installed");
        const QString clip = _dir.filePath(QStringLiteral("relay.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(clip, 4.0, QStringLiteral("25"), 0, &error), qPrintable(error));
        QMediaPlayer player;
        VideoFrameRelay *relay = VideoFrameRelay::install(&player);
        auto first = std::make_unique<QVideoSink>();
        QVideoSink second;
        relay->set_target(first.get());
        qint64 first_frames = 0;
        connect(first.get(), &QVideoSink::videoFrameChanged, this, [&] { ++first_frames; });
        QSignalSpy on_second(&second, &QVideoSink::videoFrameChanged);
        player.setSource(QUrl::fromLocalFile(clip));
        player.play();
        QVERIFY(QTest::qWaitFor([&] { return first_frames >= 5; }, 10000));
        // The hand-over while playing, then the first item goes away while
        // the decoder keeps running.
        relay->set_target(&second);
        first.reset();
        const qint64 at_handover = on_second.count();
        QVERIFY(QTest::qWaitFor([&] { return on_second.count() >= at_handover + 10; }, 10000));
        QCOMPARE(player.playbackState(), QMediaPlayer::PlayingState);
        QCOMPARE(player.videoSink(), relay->sink());
        player.stop();
    }
};

QTEST_MAIN(TestVideoFrameRelay)
#include "tst_video_frame_relay.moc"
