// Seek planning: frame snapping, frame steps, edit points, the 70 ms
// coalescing of a seek burst on an explicit clock, and the clamp of a seek
// re-applied once the media is loaded.
#include "playback/seek.h"

#include <QTest>

using namespace velmora;

class TestSeek : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frame_seek_snaps_but_reaches_the_exact_end() {
        // 25 fps: frames every 40 ms; the duration 10007 is not on a frame.
        QCOMPARE(frame_seek_target(1019, 10007, 25, 1), 1000);
        QCOMPARE(frame_seek_target(1021, 10007, 25, 1), 1040);
        QCOMPARE(frame_seek_target(20000, 10007, 25, 1), 10007);
        QCOMPARE(frame_seek_target(10007, 10007, 25, 1), 10007);
        QCOMPARE(frame_seek_target(-40, 10007, 25, 1), 0);
        // The last frame before the end may round past it: clamped.
        QCOMPARE(frame_seek_target(10030, 10007, 25, 1), 10007);
        QCOMPARE(frame_seek_target(10005, 10007, 25, 1), 10000);
    }

    void frame_steps_stop_at_frame_zero() {
        QCOMPARE(frame_step_target(1000, 1, 25, 1), 1040);
        QCOMPARE(frame_step_target(1000, -5, 25, 1), 800);
        QCOMPARE(frame_step_target(40, -5, 25, 1), 0);
    }

    void edit_points() {
        const QList<std::pair<std::int64_t, std::int64_t>> clips{{1000, 3000}, {3000, 5000}};
        const QList<std::pair<std::int64_t, std::int64_t>> keeps{{2000, 2500}};
        // 1 ms after a clip start: Up jumps over it to the point before.
        QCOMPARE(edit_point_target(1001, -1, 8000, keeps, clips), 0);
        QCOMPARE(edit_point_target(2600, -1, 8000, keeps, clips), 2500);
        QCOMPARE(edit_point_target(2999, 1, 8000, keeps, clips), 5000);  // 3000 is within 2 ms
        QCOMPARE(edit_point_target(5000, 1, 8000, keeps, clips), 8000);
        QCOMPARE(edit_point_target(8000, 1, 8000, keeps, clips), 8000);  // nothing later: the duration
    }

    void a_burst_of_seeks_flushes_once_after_the_last() {
        SeekCoalescer seeks;
        std::int64_t now = 0;
        int flushes = 0;
        std::optional<std::int64_t> flushed_at;
        std::int64_t flushed_position = -1;
        for (int i = 0; i < 5; ++i) {
            seeks.request(1000 + i * 100, now);
            // Time passes in 1 ms steps until the next seek, 20 ms later.
            for (int t = 0; t < 20; ++t) {
                ++now;
                if (seeks.take_due(now)) ++flushes;
            }
        }
        const std::int64_t last_seek_at = now - 20;
        for (; now < last_seek_at + 200; ++now) {
            if (const auto position = seeks.take_due(now)) {
                ++flushes;
                flushed_at = now;
                flushed_position = *position;
            }
        }
        QCOMPARE(flushes, 1);
        QCOMPARE(*flushed_at, last_seek_at + 70);
        QCOMPARE(flushed_position, 1400);
        QVERIFY(!seeks.pending());
    }

    void pending_seek_is_clamped_to_the_source_range_data() {
        QTest::addColumn<qint64>("pending");
        QTest::addColumn<qint64>("source_in");
        QTest::addColumn<qint64>("source_out");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("past the out-point") << qint64(500) << qint64(100) << qint64(400) << qint64(399);
        QTest::newRow("negative") << qint64(-20) << qint64(100) << qint64(400) << qint64(0);
        QTest::newRow("no out-point") << qint64(5000) << qint64(100) << qint64(100) << qint64(5000);
        QTest::newRow("inside") << qint64(250) << qint64(100) << qint64(400) << qint64(250);
    }
    void pending_seek_is_clamped_to_the_source_range() {
        QFETCH(qint64, pending);
        QFETCH(qint64, source_in);
        QFETCH(qint64, source_out);
        QFETCH(qint64, expected);
        QCOMPARE(pending_seek_target(pending, source_in, source_out), expected);
    }
};

QTEST_APPLESS_MAIN(TestSeek)
#include "tst_seek.moc"
