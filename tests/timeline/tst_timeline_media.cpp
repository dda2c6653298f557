// Clip stills and waveforms on the timeline: which clips get a still and
// when it is decoded, the still cache's recency and failures, repaints of
// ready stills, waveform slices, images and their cache, and a rendered
// timeline with a generated clip's still and sound.
#include "timeline/timeline_widget.h"
#include "media/asset_workers.h"
#include "media/media.h"
#include "support/test_support.h"
#include "support/test_time.h"
#include "timeline_fixtures.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include <fcntl.h>
#include <sys/stat.h>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;
using velmora::testing::scaled_ms;
using velmora::testing::try_until;

namespace {

// 1000 usable pixels in the clip area.
constexpr int MEDIA_WIDGET_WIDTH = 1000 + 128 + 10;

std::unique_ptr<TimelineWidget> make_media_widget(std::int64_t duration) {
    auto w = std::make_unique<TimelineWidget>();
    w->resize(MEDIA_WIDGET_WIDTH, 400);
    w->setAttribute(Qt::WA_DontShowOnScreen);
    w->show();
    w->set_duration(duration);
    return w;
}

QString write_still(const QString &folder, const QString &name, const QColor &color, QSize size = QSize(64, 36)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    const QString path = QDir(folder).filePath(name);
    return image.save(path, "JPG", 95) ? path : QString();
}

ClipPtr video_clip(const QString &id, std::int64_t start, std::int64_t end, const QString &still) {
    ClipPtr c = clip(id, start, end);
    c->kind = ClipKind::Video;
    c->has_visual = true;
    c->thumbnail_path = still;
    return c;
}

ThumbnailRequest request(const QString &path, int width = 42, int height = 24) { return {path, width, height}; }

bool near_color(const QColor &a, const QColor &b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Decode tasks the test runs itself, in order, when it chooses.
struct HeldDecodes {
    std::deque<std::unique_ptr<ThumbnailDecodeTask>> tasks;
    void hold(TimelineThumbnailPreloader &preloader) {
        preloader.set_start_decode([this](std::unique_ptr<ThumbnailDecodeTask> task) { tasks.push_back(std::move(task)); });
    }
    // Runs the oldest task and delivers its queued result, without giving
    // timers a turn.
    void run_next(TimelineThumbnailPreloader &preloader) {
        QVERIFY(!tasks.empty());
        std::unique_ptr<ThumbnailDecodeTask> task = std::move(tasks.front());
        tasks.pop_front();
        task->run();
        QCoreApplication::sendPostedEvents(&preloader, QEvent::MetaCall);
    }
};

// Rows of the image column x that differ from fully transparent.
int drawn_rows(const QImage &image, int x) {
    int rows = 0;
    for (int y = 0; y < image.height(); ++y) rows += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return rows;
}

TimelineClip sound_clip(const QByteArray &peaks, std::int64_t start = 0, std::int64_t end = 1000) {
    TimelineClip c;
    c.layer_id = QStringLiteral("s");
    c.kind = ClipKind::Audio;
    c.has_visual = false;
    c.has_audio_source = true;
    c.start_ms = start;
    c.end_ms = end;
    c.waveform = WaveformPeaks{peaks, 40, 0};
    c.waveform_key = QStringLiteral("wave-key");
    return c;
}

}  // namespace

class TestTimelineMedia : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private Q_SLOTS:
    // A clip 57 px wide on screen gets no still and no decode, one of 58 px
    // is decoded ahead of any paint and drawn once ready.
    void still_needs_58_pixels_data() {
        QTest::addColumn<std::int64_t>("length_ms");
        QTest::addColumn<bool>("preloaded");
        QTest::newRow("57 px") << std::int64_t(570) << false;
        QTest::newRow("58 px") << std::int64_t(580) << true;
        QTest::newRow("wide") << std::int64_t(2000) << true;
    }
    void still_needs_58_pixels() {
        QFETCH(std::int64_t, length_ms);
        QFETCH(bool, preloaded);
        const QString still = write_still(dir_.path(), QStringLiteral("orange.jpg"), QColor(240, 120, 20));
        auto w = make_media_widget(10000);
        w->set_timeline_tracks({track("t1", {video_clip("a", 0, length_ms, still)})});
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        QCOMPARE(stills.pending(request(still)), preloaded);
        if (!preloaded) {
            w->grab();
            QTest::qWait(50);
            QCOMPARE(stills.decodes_started(), 0);
            QCOMPARE(stills.queued_count(), 0);
            QVERIFY(!stills.decode_active());
            return;
        }
        QVERIFY(try_until([&] { return stills.ready(request(still)) && stills.publishes() > 0; }, 5000));
        QCOMPARE(stills.decodes_started(), 1);
        // Inside the still's box (4 px in from the clip's top-left corner).
        const QRectF clip_rect = w->_clip_rect(0, *w->timeline_tracks[0]->clips[0]);
        const QImage shown = w->grab().toImage();
        const QPoint probe(int(clip_rect.left() + 4 + 21), int(clip_rect.top() + 4 + 12));
        QVERIFY2(near_color(shown.pixelColor(probe), QColor(240, 120, 20), 40),
                 qPrintable(shown.pixelColor(probe).name()));
        QCOMPARE(stills.decodes_started(), 1);  // the paint found it ready
    }

    // Only video clips with a picture get a still; audio, images and text do not.
    void stills_only_for_video_clips() {
        const QString still = write_still(dir_.path(), QStringLiteral("kinds.jpg"), Qt::blue);
        auto w = make_media_widget(10000);
        ClipPtr audio = video_clip("a", 0, 2000, still);
        audio->kind = ClipKind::Audio;
        ClipPtr image = video_clip("i", 2000, 4000, still);
        image->kind = ClipKind::Image;
        ClipPtr blind = video_clip("v", 4000, 6000, still);
        blind->has_visual = false;
        w->set_timeline_tracks({track("t1", {audio, image, blind})});
        w->grab();
        QCOMPARE(w->timeline_thumbnails().queued_count(), 0);
        QVERIFY(!w->timeline_thumbnails().pending(request(still)));
    }

    // A pan while a decode runs drops that result; the new window's clips
    // are decoded instead.  Panning back later decodes the first again.
    void pan_during_decode_drops_stale_result() {
        const QString left = write_still(dir_.path(), QStringLiteral("left.jpg"), Qt::red);
        const QString right = write_still(dir_.path(), QStringLiteral("right.jpg"), Qt::green);
        auto w = make_media_widget(100000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        HeldDecodes held;
        held.hold(stills);
        w->set_timeline_tracks({track("t1", {video_clip("a", 0, 2000, left), video_clip("b", 60000, 62000, right)})});
        w->set_zoom_factor(10.0, 0.0);
        w->set_view_start_ms(0.0);
        QVERIFY(stills.pending(request(left)));
        QVERIFY(!stills.pending(request(right)));
        stills.process_next();
        QVERIFY(stills.decode_active());
        QCOMPARE(held.tasks.size(), std::size_t(1));

        w->set_view_start_ms(58000.0);
        QVERIFY(!stills.pending(request(left)));
        QVERIFY(stills.pending(request(right)));
        held.run_next(stills);
        QCOMPARE(stills.stale_results(), 1);
        QVERIFY(!stills.ready(request(left)));
        QCOMPARE(stills.cached_count(), 0);

        QVERIFY(try_until([&] { return !held.tasks.empty(); }, 2000));
        QCOMPARE(held.tasks.front()->request, request(right));
        held.run_next(stills);
        QVERIFY(stills.ready(request(right)));
        QCOMPARE(stills.decodes_started(), 2);
    }

    // A file that cannot be decoded marks its request failed: repaints and
    // view changes leave it alone, a patch or a new model tries it again.
    void failed_still_retried_only_after_model_change() {
        const QString bad = QDir(dir_.path()).filePath(QStringLiteral("broken.jpg"));
        {
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a picture");
        }
        auto w = make_media_widget(10000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        ClipPtr a = video_clip("a", 0, 2000, bad);
        w->set_timeline_tracks({track("t1", {a})});
        QVERIFY(try_until([&] { return stills.failed(request(bad)); }, 5000));
        QCOMPARE(stills.decodes_started(), 1);

        w->grab();
        w->set_zoom_factor(2.0, 0.0);
        w->pan_fraction(0.1);
        w->grab();
        QTest::qWait(50);
        QCOMPARE(stills.decodes_started(), 1);
        QVERIFY(!stills.pending(request(bad)));

        TimelinePatch patch;
        TimelineClip updated = *a;
        updated.name = QStringLiteral("renamed");
        patch.clip_updates.push_back({QStringLiteral("a"), updated});
        w->patch_timeline_data(patch);
        QVERIFY(stills.pending(request(bad)));
        QVERIFY(try_until([&] { return stills.failed(request(bad)) && !stills.decode_active(); }, 5000));
        QCOMPARE(stills.decodes_started(), 2);

        w->set_timeline_tracks(w->timeline_tracks);
        QVERIFY(try_until([&] { return stills.decodes_started() == 3 && !stills.decode_active(); }, 5000));
    }

    // With 1025 distinct ready stills the least recently drawn goes; it is
    // decoded again when next drawn, from the file as it is now.  A ready
    // still is not decoded again while cached, even when its file changed.
    void least_recently_drawn_still_is_evicted() {
        auto w = make_media_widget(10000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        QStringList paths;
        for (int i = 0; i <= TimelineThumbnailPreloader::CACHE_LIMIT; ++i) {
            paths << write_still(dir_.path(), QStringLiteral("many_%1.jpg").arg(i), QColor(i % 256, 40, 40), QSize(8, 8));
            QVERIFY(!paths.last().isEmpty());
        }
        for (int i = 0; i < TimelineThumbnailPreloader::CACHE_LIMIT; ++i) stills.queue(paths[i], {}, 42, 24, false);
        QVERIFY(try_until([&] { return stills.cached_count() == TimelineThumbnailPreloader::CACHE_LIMIT; }, 60000));
        // The first still is drawn again, so the second is now the oldest.
        QVERIFY(!w->_timeline_thumbnail_pixmap(paths[0], 42, 24).isNull());
        // Rewritten on disk: the cached still stays and is not decoded again.
        QVERIFY(!write_still(dir_.path(), QStringLiteral("many_1.jpg"), Qt::white, QSize(16, 8)).isEmpty());
        QVERIFY(!w->_timeline_thumbnail_pixmap(paths[1], 42, 24).isNull());
        QVERIFY(!w->_timeline_thumbnail_pixmap(paths[0], 42, 24).isNull());
        const std::int64_t decodes = stills.decodes_started();
        QCOMPARE(decodes, TimelineThumbnailPreloader::CACHE_LIMIT);

        stills.queue(paths.last(), {}, 42, 24, false);
        QVERIFY(try_until([&] { return stills.ready(request(paths.last())); }, 5000));
        QCOMPARE(stills.cached_count(), TimelineThumbnailPreloader::CACHE_LIMIT);
        QVERIFY(stills.ready(request(paths[0])));
        QVERIFY(stills.ready(request(paths[1])));
        QVERIFY(!stills.ready(request(paths[2])));

        // Evicted many_2: the next draw queues it and it comes back.
        QVERIFY(w->_timeline_thumbnail_pixmap(paths[2], 42, 24).isNull());
        QVERIFY(stills.pending(request(paths[2])));
        QVERIFY(try_until([&] { return stills.ready(request(paths[2])); }, 5000));
        QCOMPARE(stills.decodes_started(), decodes + 2);
    }

    // An evicted still whose file changed comes back with the new picture.
    void evicted_still_reads_the_changed_file() {
        auto w = make_media_widget(10000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        const QString path = write_still(dir_.path(), QStringLiteral("changing.jpg"), Qt::red, QSize(84, 48));
        stills.queue(path, {}, 42, 24, false);
        QVERIFY(try_until([&] { return stills.ready(request(path)); }, 5000));
        QCOMPARE(w->_timeline_thumbnail_pixmap(path, 42, 24).size(), QSize(42, 24));
        QVERIFY(!write_still(dir_.path(), QStringLiteral("changing.jpg"), Qt::blue, QSize(48, 48)).isEmpty());
        // Push it out with other stills.
        for (int i = 0; i < TimelineThumbnailPreloader::CACHE_LIMIT; ++i) {
            const QString other = QDir(dir_.path()).filePath(QStringLiteral("many_%1.jpg").arg(i));
            if (!QFile::exists(other)) QVERIFY(!write_still(dir_.path(), QFileInfo(other).fileName(), Qt::gray, QSize(8, 8)).isEmpty());
            stills.queue(other, {}, 42, 24, false);
        }
        QVERIFY(try_until([&] { return !stills.decode_active() && stills.queued_count() == 0; }, 60000));
        QVERIFY(!stills.ready(request(path)));
        QVERIFY(w->_timeline_thumbnail_pixmap(path, 42, 24).isNull());
        QVERIFY(try_until([&] { return stills.ready(request(path)); }, 5000));
        const QPixmap fresh = w->_timeline_thumbnail_pixmap(path, 42, 24);
        QCOMPARE(fresh.size(), QSize(24, 24));
        QVERIFY(near_color(fresh.toImage().pixelColor(12, 12), Qt::blue, 40));
    }

    // A still rewritten within one millisecond gets a new key: the file's
    // time is read to the nanosecond.
    void decode_reads_the_file_time_to_the_nanosecond() {
        const QString path = write_still(dir_.path(), QStringLiteral("stamped.jpg"), Qt::green);
        const QByteArray native = QFile::encodeName(path);
        const auto stamp = [&](long nanoseconds) {
            const struct timespec times[2] = {{1700000000, nanoseconds}, {1700000000, nanoseconds}};
            return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
        };
        QVERIFY(stamp(100));
        const ThumbnailDecodeResult first = decode_timeline_thumbnail(request(path), 1);
        QVERIFY(stamp(200));
        const ThumbnailDecodeResult second = decode_timeline_thumbnail(request(path), 1);
        QCOMPARE(first.modified_ns, std::int64_t(1700000000LL * 1000000000LL + 100));
        QCOMPARE(second.modified_ns, std::int64_t(1700000000LL * 1000000000LL + 200));
        QCOMPARE(first.size, std::int64_t(QFileInfo(path).size()));
        QVERIFY(!first.image.isNull());
        const ThumbnailCacheKey a{path, first.modified_ns, first.size, 42, 24};
        const ThumbnailCacheKey b{path, second.modified_ns, second.size, 42, 24};
        QVERIFY(!(a == b));
    }

    // A clip rectangle of 100 by 31 px draws a box of about 40.9 by 23 px
    // and asks for a still of 40 by 23, not the preloaded 42 by 24.
    void low_clip_asks_for_smaller_still() {
        const QString still = write_still(dir_.path(), QStringLiteral("low.jpg"), Qt::yellow);
        auto w = make_media_widget(10000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        const TimelineClip c = *video_clip("a", 0, 2000, still);
        QImage canvas(300, 100, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::black);
        const QRectF rect(10.0, 10.0, 100.0, 31.0);
        {
            QPainter painter(&canvas);
            QCOMPARE(w->_draw_timeline_clip_thumbnail(painter, c, rect, true), 0.0);
        }
        QVERIFY(stills.pending(request(still, 40, 23)));
        QVERIFY(!stills.pending(request(still)));
        QVERIFY(try_until([&] { return stills.ready(request(still, 40, 23)); }, 5000));
        QPainter painter(&canvas);
        const double taken = w->_draw_timeline_clip_thumbnail(painter, c, rect, true);
        painter.end();
        QVERIFY(std::abs(taken - (23.0 * 16.0 / 9.0 + 4.0)) < 1e-9);
        QVERIFY(near_color(canvas.pixelColor(14 + 20, 14 + 11), Qt::yellow, 60));
        // Below 30 px of height, or 58 of width, nothing is drawn or asked for.
        QPainter again(&canvas);
        QCOMPARE(w->_draw_timeline_clip_thumbnail(again, c, QRectF(10.0, 10.0, 100.0, 29.0), true), 0.0);
        QCOMPARE(w->_draw_timeline_clip_thumbnail(again, c, QRectF(10.0, 10.0, 57.0, 40.0), true), 0.0);
        QCOMPARE(stills.queued_count(), 0);
    }

    // Ready stills repaint their tracks at most once per 16 ms: two stills
    // of one burst, one of them shown on two tracks from a single decode,
    // make one publish naming all three tracks.
    void ready_stills_repaint_once_per_burst() {
        const QString shared = write_still(dir_.path(), QStringLiteral("shared.jpg"), Qt::cyan);
        const QString own = write_still(dir_.path(), QStringLiteral("own.jpg"), Qt::magenta);
        auto w = make_media_widget(10000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        HeldDecodes held;
        held.hold(stills);
        w->set_timeline_tracks({track("t1", {video_clip("a", 0, 2000, shared)}),
                                track("t2", {video_clip("b", 0, 2000, shared)}),
                                track("t3", {video_clip("c", 0, 2000, own)})});
        QCOMPARE(stills.queued_count(), 2);
        const QImage before = w->grab().toImage();
        stills.process_next();
        held.run_next(stills);
        QVERIFY(stills.publish_timer().isActive());
        QVERIFY(stills.publish_timer().isSingleShot());
        QCOMPARE(stills.publish_timer().interval(), 16);
        stills.process_next();
        held.run_next(stills);
        QCOMPARE(stills.decodes_started(), 2);
        QCOMPARE(stills.tracks_to_publish(), (QSet<QString>{"t1", "t2", "t3"}));
        QCOMPARE(stills.publishes(), 0);
        QVERIFY(try_until([&] { return stills.publishes() > 0; }, 2000));
        QCOMPARE(stills.publishes(), 1);
        QVERIFY(stills.tracks_to_publish().isEmpty());
        // The cached track images were dropped: every row shows its still now.
        const QImage after = w->grab().toImage();
        for (int row = 0; row < 3; ++row) {
            const QRectF r = w->_clip_rect(row, *w->timeline_tracks[std::size_t(row)]->clips[0]);
            const QPoint probe(int(r.left() + 25), int(r.top() + 16));
            QVERIFY(before.pixelColor(probe) != after.pixelColor(probe));
            QVERIFY2(near_color(after.pixelColor(probe), row < 2 ? QColor(Qt::cyan) : QColor(Qt::magenta), 60),
                     qPrintable(after.pixelColor(probe).name()));
        }
    }

    // A new model forgets failures and unpublished repaints; ready stills stay.
    void model_reset_keeps_ready_stills() {
        const QString still = write_still(dir_.path(), QStringLiteral("kept.jpg"), Qt::red);
        auto w = make_media_widget(10000);
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        w->set_timeline_tracks({track("t1", {video_clip("a", 0, 2000, still)})});
        QVERIFY(try_until([&] { return stills.ready(request(still)); }, 5000));
        const std::int64_t decodes = stills.decodes_started();
        w->set_timeline_tracks({track("t1", {video_clip("a", 0, 2000, still)})});
        QVERIFY(!stills.pending(request(still)));
        QCOMPARE(stills.decodes_started(), decodes);
        QVERIFY(!stills.publish_timer().isActive());
    }

    // ---- Waveforms --------------------------------------------------------

    // Which peaks a visible range reads, and when there is nothing to draw.
    void waveform_slice_of_visible_range_data() {
        QTest::addColumn<int>("peak_count");
        QTest::addColumn<std::int64_t>("source_in");
        QTest::addColumn<double>("rate");
        QTest::addColumn<std::int64_t>("draw_start");
        QTest::addColumn<std::int64_t>("draw_end");
        QTest::addColumn<QList<int>>("expected");  // first, last; empty: nothing drawn
        // 40 points per second: 25 ms a peak.  The clip starts at 1000.
        QTest::newRow("whole clip") << 80 << std::int64_t(0) << 1.0 << std::int64_t(1000) << std::int64_t(2000)
                                    << QList<int>{0, 41};
        QTest::newRow("trimmed in") << 80 << std::int64_t(500) << 1.0 << std::int64_t(1000) << std::int64_t(2000)
                                    << QList<int>{20, 61};
        QTest::newRow("rate 2") << 80 << std::int64_t(0) << 2.0 << std::int64_t(1500) << std::int64_t(2000)
                                << QList<int>{40, 80};
        QTest::newRow("rate clamped to 4") << 400 << std::int64_t(0) << 9.0 << std::int64_t(1000) << std::int64_t(2000)
                                           << QList<int>{0, 161};
        QTest::newRow("beyond decoded peaks") << 10 << std::int64_t(0) << 1.0 << std::int64_t(1500) << std::int64_t(2000)
                                              << QList<int>{};
        QTest::newRow("no peaks") << 0 << std::int64_t(0) << 1.0 << std::int64_t(1000) << std::int64_t(2000)
                                  << QList<int>{};
    }
    void waveform_slice_of_visible_range() {
        QFETCH(int, peak_count);
        QFETCH(std::int64_t, source_in);
        QFETCH(double, rate);
        QFETCH(std::int64_t, draw_start);
        QFETCH(std::int64_t, draw_end);
        QFETCH(QList<int>, expected);
        TimelineClip c = sound_clip(QByteArray(peak_count, char(100)), 1000, 2000);
        c.source_in_ms = source_in;
        c.playback_rate = rate;
        const auto slice = waveform_slice(c, QRectF(0.0, 0.0, 200.5, 40.7), draw_start, draw_end);
        QCOMPARE(slice.has_value(), !expected.isEmpty());
        if (!slice) return;
        QCOMPARE(slice->first, expected[0]);
        QCOMPARE(slice->last, expected[1]);
        QCOMPARE(slice->width, 200);
        QCOMPARE(slice->height, 40);
        QVERIFY(!waveform_slice(c, QRectF(0.0, 0.0, 0.0, 40.0), draw_start, draw_end));
    }

    // Column heights: the loudest peak of the column's slice, times the
    // amplitude scale, cut at the edge, times the gain the clip applies.
    void waveform_image_columns_data() {
        QTest::addColumn<int>("peak");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("rows");
        // Height 42: centre 21, half 20.
        QTest::newRow("full peak at scale 1") << 255 << 1.0 << 1.0 << 41;
        QTest::newRow("half peak at scale 2 fills") << 128 << 2.0 << 1.0 << 41;
        QTest::newRow("quarter peak at scale 2") << 64 << 2.0 << 1.0 << 21;
        QTest::newRow("volume 2 drawn as 1") << 64 << 2.0 << 2.0 << 21;
        QTest::newRow("volume 0.5") << 255 << 1.0 << 0.5 << 21;
        QTest::newRow("silence") << 0 << 2.0 << 1.0 << 1;
    }
    void waveform_image_columns() {
        QFETCH(int, peak);
        QFETCH(double, scale);
        QFETCH(double, volume);
        QFETCH(int, rows);
        TimelineClip c = sound_clip(QByteArray(40, char(peak)));
        c.audio_volume = volume;
        const WaveformSlice slice{0, 40, 20, 42};
        const QImage image = render_waveform_image(c, slice, scale, false, 0, 1000);
        QCOMPARE(image.size(), QSize(20, 42));
        // A line's end pixels may round either way.
        QVERIFY2(std::abs(drawn_rows(image, 10) - rows) <= 1, qPrintable(QString::number(drawn_rows(image, 10))));
        QCOMPARE(image.pixelColor(10, 21).name(), QStringLiteral("#aeb8c2"));
        QCOMPARE(render_waveform_image(c, slice, scale, true, 0, 1000).pixelColor(10, 21).name(), QStringLiteral("#dce3ea"));
    }

    // Zoomed in so far that one peak covers several columns, every column
    // still reads one peak; volume keyframes and fades shape the columns.
    void waveform_image_follows_peaks_and_gain() {
        QByteArray peaks(4, char(0));
        peaks[1] = char(255);
        TimelineClip c = sound_clip(peaks, 0, 100);
        const WaveformSlice slice{0, 4, 40, 42};
        QImage image = render_waveform_image(c, slice, 1.0, false, 0, 100);
        for (int x = 0; x < 10; ++x) QVERIFY(drawn_rows(image, x) <= 1);
        for (int x = 10; x < 20; ++x) QVERIFY(drawn_rows(image, x) >= 40);
        for (int x = 20; x < 40; ++x) QVERIFY(drawn_rows(image, x) <= 1);

        // A fade-in over the whole clip: columns grow from silence to full.
        TimelineClip faded = sound_clip(QByteArray(40, char(255)), 0, 1000);
        faded.audio_fade_in_ms = 1000;
        image = render_waveform_image(faded, WaveformSlice{0, 40, 10, 42}, 1.0, false, 0, 1000);
        QVERIFY(drawn_rows(image, 0) < drawn_rows(image, 5));
        QVERIFY(drawn_rows(image, 5) < drawn_rows(image, 9));
        // Volume keyframes from -60 dB to 0 dB: loud only at the end.
        TimelineClip keyed = sound_clip(QByteArray(40, char(255)), 0, 1000);
        keyed.audio_keyframes = {{0, 0.001}, {1000, 1.0}};
        image = render_waveform_image(keyed, WaveformSlice{0, 40, 10, 42}, 1.0, false, 0, 1000);
        QVERIFY(drawn_rows(image, 0) <= 2);
        QVERIFY(drawn_rows(image, 9) >= 27);
    }

    // The image cache: hits, misses, the summary, sharing and the budget.
    void waveform_cache_counts_and_budget() {
        auto w = make_media_widget(10000);
        QCOMPARE(w->waveform_render_cache_summary(), QStringLiteral("0件 / hit 0%"));
        const TimelineClip one = sound_clip(QByteArray(40, char(90)));
        TimelineClip two = one;
        two.layer_id = QStringLiteral("other");
        const WaveformSlice slice{0, 40, 100, 30};
        const QImage first = w->_waveform_pixmap(one, slice, false, 0, 1000);
        const QImage shared = w->_waveform_pixmap(two, slice, false, 0, 1000);
        QCOMPARE(w->waveform_render_cache().size(), 1);
        QCOMPARE(w->waveform_render_cache().hits(), 1);
        QCOMPARE(first.cacheKey(), shared.cacheKey());
        // Another volume is another image.
        two.audio_volume = 0.5;
        w->_waveform_pixmap(two, slice, false, 0, 1000);
        QCOMPARE(w->waveform_render_cache().size(), 2);

        // 12 images after 10 misses and 30 hits: 75 %.
        WaveformRenderCache exact;
        for (int i = 0; i < 10; ++i) {
            WaveformImageKey k;
            k.identity = QString::number(i);
            exact.lookup(k);
            exact.store(k, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        }
        WaveformImageKey key;
        key.identity = QStringLiteral("0");
        WaveformImageKey more;
        more.identity = QStringLiteral("10");
        exact.store(more, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        more.identity = QStringLiteral("11");
        exact.store(more, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        for (int i = 0; i < 30; ++i) QVERIFY(exact.lookup(key));
        QCOMPARE(exact.summary(), QStringLiteral("12件 / hit 75%"));
        exact.clear();
        QCOMPARE(exact.summary(), QStringLiteral("0件 / hit 75%"));
        QCOMPARE(exact.pixels(), 0);

        // An image above the whole budget empties the cache and is not kept.
        exact.store(more, QImage(10, 10, QImage::Format_ARGB32_Premultiplied));
        WaveformImageKey huge;
        huge.identity = QStringLiteral("huge");
        exact.store(huge, QImage(3000, 2500, QImage::Format_ARGB32_Premultiplied));
        QCOMPARE(exact.size(), 0);
        QCOMPARE(exact.pixels(), 0);
    }

    // A clip without peaks draws no waveform; one with peaks does, in the
    // track image, and a changed amplitude scale redraws it.
    void waveform_drawn_in_clip() {
        auto w = make_media_widget(10000);
        ClipPtr quiet = clip("q", 0, 4000);
        quiet->kind = ClipKind::Audio;
        quiet->has_visual = false;
        quiet->has_audio_source = true;
        ClipPtr loud = clip("l", 0, 4000);
        *loud = sound_clip(QByteArray(160, char(60)), 0, 4000);
        loud->layer_id = QStringLiteral("l");
        w->set_timeline_tracks({track("t1", {quiet}), track("t2", {loud})});
        const QImage shown = w->grab().toImage();
        const QRectF q = w->_clip_rect(0, *quiet);
        const QRectF l = w->_clip_rect(1, *loud);
        const int x = int(l.left() + 200);
        const QColor quiet_centre = shown.pixelColor(x, int(q.center().y()));
        const QColor loud_centre = shown.pixelColor(x, int(l.center().y()));
        QVERIFY2(loud_centre.lightness() > quiet_centre.lightness() + 40,
                 qPrintable(loud_centre.name() + u' ' + quiet_centre.name()));
        QCOMPARE(w->waveform_render_cache().size(), 1);
        // Peak 60 at scale 2 reaches about 47 % of the half height; at 8 it fills.
        const int probe_y = int(l.center().y() - (l.height() - 6.0) * 0.4);
        QVERIFY(shown.pixelColor(x, probe_y).lightness() < loud_centre.lightness() - 40);
        w->set_amplitude_scale(8.0);
        QCOMPARE(w->waveform_render_cache().size(), 0);
        const QImage louder = w->grab().toImage();
        QVERIFY(louder.pixelColor(x, probe_y).lightness() > loud_centre.lightness() - 20);
    }

    // The real widget, grabbed, with a generated clip of picture and sound
    // and a generated sound clip: the still and both waveforms show.
    void rendered_timeline_shows_still_and_waveforms() {
        const QString ffmpeg = velmora::testing::find_program(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty()) QSKIP("ffmpeg is not installed");
        const QString video = QDir(dir_.path()).filePath(QStringLiteral("clip.mp4"));
        const QString sound = QDir(dir_.path()).filePath(QStringLiteral("tone.wav"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(video, 2.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        QVERIFY2(velmora::testing::run_ffmpeg({"-f", "lavfi", "-i", "sine=frequency=220:sample_rate=48000:duration=2", sound},
                                              &error),
                 qPrintable(error));
        const auto decode = [&](const QString &path) {
            WaveformPeaks out;
            media::WaveformWorker worker(ffmpeg, path, 0, QStringLiteral("t"), 2000);
            QObject::connect(&worker, &media::WaveformWorker::succeeded, &worker,
                             [&out](const QString &, const media::WaveformPeaks &p) {
                                 out = WaveformPeaks{p.peaks, p.points_per_second, p.duration_ms};
                             },
                             Qt::DirectConnection);
            worker.start();
            try_until([&] { return worker.isFinished(); }, 30000);
            return out;
        };
        const WaveformPeaks video_peaks = decode(video);
        const WaveformPeaks sound_peaks = decode(sound);
        QVERIFY(!video_peaks.empty());
        QVERIFY(!sound_peaks.empty());
        const QColor still_color(250, 150, 30);
        const QString still = write_still(dir_.path(), QStringLiteral("clip_still.jpg"), still_color, QSize(160, 90));

        auto w = make_media_widget(2000);
        ClipPtr picture = video_clip("v", 0, 2000, still);
        picture->has_audio_source = true;
        picture->waveform = video_peaks;
        picture->waveform_key = QStringLiteral("video-wave");
        picture->source_duration_ms = 2000;
        ClipPtr tone = clip("a", 0, 2000);
        tone->kind = ClipKind::Audio;
        tone->has_visual = false;
        tone->has_audio_source = true;
        tone->waveform = sound_peaks;
        tone->waveform_key = QStringLiteral("sound-wave");
        tone->source_duration_ms = 2000;
        w->set_timeline_tracks({track("video", {picture}), track("sound", {tone})});
        TimelineThumbnailPreloader &stills = w->timeline_thumbnails();
        QVERIFY(try_until([&] { return stills.ready(request(still)) && stills.publishes() > 0; }, 5000));
        QTest::qWait(20);
        const QImage shown = w->grab().toImage();
        const QString folder = QDir(velmora::testing::build_dir()).filePath(QStringLiteral("artefacts"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(shown.save(QDir(folder).filePath(QStringLiteral("timeline-media.png"))));

        const QRectF v = w->_clip_rect(0, *picture);
        const QRectF a = w->_clip_rect(1, *tone);
        const QColor in_box = shown.pixelColor(int(v.left() + 4 + 21), int(v.top() + 4 + 12));
        QVERIFY2(near_color(in_box, still_color, 50), qPrintable(in_box.name()));
        // Waveforms: the centre line is light, the clip's top edge area is not.
        for (const QRectF &r : {v, a}) {
            for (double fraction : {0.3, 0.5, 0.8}) {
                const int x = int(r.left() + r.width() * fraction);
                const QColor centre = shown.pixelColor(x, int(r.center().y()));
                const QColor edge = shown.pixelColor(x, int(r.top() + 5));
                QVERIFY2(centre.lightness() > edge.lightness() + 40,
                         qPrintable(centre.name() + u' ' + edge.name() + u' ' + QString::number(fraction)));
            }
        }
    }
};

QTEST_MAIN(TestTimelineMedia)
#include "tst_timeline_media.moc"
