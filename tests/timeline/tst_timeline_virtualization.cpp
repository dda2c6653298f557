// The clip interval index, keyframe thinning, detail levels, the track image
// cache with its key, budget and counters, and the summary line.
#include "timeline/timeline_virtualization.h"
#include "timeline_fixtures.h"

#include <QFont>
#include <QTest>

using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Fixes every other input of the key, so two keys from here differ just by track id, row or font
// weight. Two calls with equal arguments must give keys that find the same image.
StaticCacheKey key_for(const QString &track_id, int row = 0, int weight = 400) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9.0);
    font.setWeight(QFont::Weight(weight));
    return make_static_cache_key(track_id, 1, row, false, 0.0, 1000.0, 200.0, 86.0, 2.0, 30000, 1001, font, 1.0);
}

// The image is filled because a new QImage holds undefined pixels. The format takes 4 bytes a
// pixel, which the megabyte figure in summary_with_figures relies on; the budget tests count w x
// h, so 10 x 10 is 100.
QImage image_of(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

}  // namespace

// Slots share no state: each builds its own index, cache or samples, so counters such as hits and
// evictions start at zero and can be compared with exact numbers.
class TestTimelineVirtualization : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void empty_index_answers_nothing() {
        const TrackClipIndex index;
        QCOMPARE(index.clip_count(), 0);
        QVERIFY(index.query(0, 1000).empty());
        QVERIFY(index.crossing(10).empty());
        QVERIFY(index.layer_ids().isEmpty());
    }

    // The rows run against A 0..1000, B 10..20 and C 30..40. A row changes just the list order and
    // the window, never the spans.
    void query_returns_list_order_data() {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("end");
        QTest::addColumn<QStringList>("expected");
        const QStringList abc{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
        const QStringList cab{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")};
        // A long clip that starts early is found by a window far to its right.
        QTest::newRow("long clip far right") << abc << 500.0 << 600.0 << QStringList{QStringLiteral("A")};
        QTest::newRow("all three") << abc << 15.0 << 35.0 << abc;
        // A starts first, but C heads the list. An index that searches by start time must put its
        // finds back into list order, or clips would be drawn in the wrong stacking.
        QTest::newRow("list order wins over start order") << cab << 15.0 << 35.0 << cab;
        // A covers 100, yet a window of no length finds nothing.
        QTest::newRow("empty window") << abc << 100.0 << 100.0 << QStringList{};
        QTest::newRow("reversed window") << abc << 200.0 << 100.0 << QStringList{};
        // A ends at 1000, where this window starts. Ends are exclusive, so touching is not
        // overlapping.
        QTest::newRow("half-open end") << abc << 1000.0 << 1100.0 << QStringList{};
        // B ends at 20, just after 19.5, and C starts at 30, just before 30.5. Rounding 19.5 up to
        // 20 would lose B, and cutting 30.5 down to 30 would lose C.
        QTest::newRow("fractional bounds") << abc << 19.5 << 30.5 << QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    }
    void query_returns_list_order() {
        QFETCH(QStringList, order);
        QFETCH(double, start);
        QFETCH(double, end);
        QFETCH(QStringList, expected);
        const QHash<QString, std::pair<int, int>> spans{{QStringLiteral("A"), {0, 1000}},
                                                        {QStringLiteral("B"), {10, 20}},
                                                        {QStringLiteral("C"), {30, 40}}};
        std::vector<ClipPtr> clips;
        // Clips enter in the order of the row, while their times come from the fixed table, so
        // list order and start order can disagree.
        for (const QString &id : order) clips.push_back(clip(id, spans[id].first, spans[id].second));
        QCOMPARE(ids_of(TrackClipIndex(clips).query(start, end)), expected);
    }

    void zero_length_and_crossing() {
        const TrackClipIndex index({clip(QStringLiteral("z"), 100, 100), clip(QStringLiteral("p"), 20, 40),
                                    clip(QStringLiteral("q"), 0, 20)});
        // A clip of no length has no inside, but a window around its time must still find it;
        // otherwise it could not be drawn.
        QCOMPARE(ids_of(index.query(50, 150)), QStringList{QStringLiteral("z")});
        QVERIFY(index.query(100, 100).empty());
        QVERIFY(index.crossing(20).empty());  // one starts, one ends there
        // Crossing needs start < time < end. At 21, p (20..40) qualifies and q (0..20) is over.
        QCOMPARE(ids_of(index.crossing(21)), QStringList{QStringLiteral("p")});
        // z starts and ends at 100, so no time lies strictly inside it and it cannot be crossed.
        QVERIFY(index.crossing(100).empty());
    }

    void crossing_reads_times_at_call() {
        ClipPtr c = clip(QStringLiteral("c"), 0, 100);
        const TrackClipIndex index({c});
        // The index shares the clip record with its owner. Had crossing() used the end of 100 seen
        // at construction, 60 would still count as inside.
        c->end_ms = 50;  // changed in place after the index was built
        QVERIFY(index.crossing(60).empty());
    }

    // A clip with an empty id still has to be counted and found, but the empty id must stay out of
    // layer_ids().
    void clip_without_id_is_indexed() {
        const TrackClipIndex index({clip(QString(), 0, 10), clip(QStringLiteral("x"), 5, 15)});
        QCOMPARE(index.clip_count(), 2);
        QCOMPARE(index.query(0, 20).size(), std::size_t(2));
        QCOMPARE(index.layer_ids(), QSet<QString>{QStringLiteral("x")});
    }

    void keyframes_thinned_to_pixels_data() {
        QTest::addColumn<double>("width");
        QTest::addColumn<qint64>("draw_start");
        QTest::addColumn<qint64>("draw_end");
        QTest::addColumn<QList<qint64>>("expected");
        // Four of five are kept and 20 goes. Even steps over the indexes 0 to 4 give 0, 1.33, 2.67
        // and 4, which round to 0, 1, 3 and 4.
        QTest::newRow("2.3 px keeps 4") << 2.3 << qint64(0) << qint64(1000) << QList<qint64>{0, 10, 30, 40};
        QTest::newRow("wide keeps all") << 100.0 << qint64(0) << qint64(1000) << QList<qint64>{0, 10, 20, 30, 40};
        // Both bounds count here, unlike the half-open clip query: the keyframes at 10 and at 30
        // stay.
        QTest::newRow("window bounds inclusive") << 100.0 << qint64(10) << qint64(30) << QList<qint64>{10, 20, 30};
        // However narrow the clip, its first and last keyframes survive thinning.
        QTest::newRow("tiny keeps first and last") << 0.2 << qint64(0) << qint64(1000) << QList<qint64>{0, 40};
        QTest::newRow("outside") << 100.0 << qint64(41) << qint64(99) << QList<qint64>{};
    }
    void keyframes_thinned_to_pixels() {
        QFETCH(double, width);
        QFETCH(qint64, draw_start);
        QFETCH(qint64, draw_end);
        QFETCH(QList<qint64>, expected);
        TimelineClip c;
        c.keyframes = {0, 10, 20, 30, 40};
        const auto got = timeline_keyframes_for_rect(c, draw_start, draw_end, width);
        QCOMPARE(QList<qint64>(got.begin(), got.end()), expected);
    }

    // A level starts exactly at its width, 8 px and 24 px. Passing true as the second argument
    // gives the highest level even to a 1 px clip.
    void detail_levels() {
        QCOMPARE(timeline_clip_detail_level(7.99), 0);
        QCOMPARE(timeline_clip_detail_level(8.0), 1);
        QCOMPARE(timeline_clip_detail_level(23.99), 1);
        QCOMPARE(timeline_clip_detail_level(24.0), 2);
        QCOMPARE(timeline_clip_detail_level(1.0, true), 2);
    }

    void cache_miss_then_hit() {
        StaticTrackCache cache;
        const StaticCacheKey key = key_for(QStringLiteral("t1"));
        // A lookup that fails is counted as a miss, even on an empty cache; store() itself changes
        // neither hits nor misses.
        QVERIFY(!cache.lookup(key));
        cache.store(key, image_of(10, 10), 7);
        const StaticTrackCache::Entry *entry = cache.lookup(key);
        QVERIFY(entry);
        QCOMPARE(entry->clip_count, 7);
        QCOMPARE(cache.misses, 1);
        QCOMPARE(cache.hits, 1);
    }

    void key_elements_each_matter() {
        StaticTrackCache cache;
        cache.store(key_for(QStringLiteral("t1"), 0, 400), image_of(4, 4), 1);
        QVERIFY2(!cache.lookup(key_for(QStringLiteral("t1"), 1, 400)), "row parity is part of the key");
        QVERIFY2(!cache.lookup(key_for(QStringLiteral("t1"), 0, 700)), "font weight is part of the key");
        // Rows 0 and 2 have equal parity, so a track moved by two rows can go on using its image.
        QVERIFY2(cache.lookup(key_for(QStringLiteral("t1"), 2, 400)), "row 2 has the parity of row 0");
        // The description joins 16 parts with '|'. A part added to it means raising this number.
        QCOMPARE(key_for(QStringLiteral("t1")).describe().split(u'|').size(), 16);
    }

    void key_rounds_its_reals() {
        // A font set in pixels reports a point size of -1, so the key holds both sizes to tell
        // such fonts apart.
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        const StaticCacheKey a = make_static_cache_key(QStringLiteral("t"), 0, 3, true, 0.00049, 999.9996, 199.2, 85.1,
                                                       2.00004, 24, 1, font, 1.0004);
        // Times are rounded to three decimals, so 0.00049 becomes 0 and 999.9996 becomes 1000.
        // Without rounding, tiny differences in the view would miss the cache.
        QCOMPARE(a.visible_start, 0.0);
        QCOMPARE(a.visible_end, 1000.0);
        // Sizes are rounded up, not to the nearest: 199.2 gives 200 and 85.1 gives 86, so the
        // image covers the whole area.
        QCOMPARE(a.content_width, 200);
        QCOMPARE(a.row_height, 86);
        QCOMPARE(a.amplitude, 2.0);
        QCOMPARE(a.device_pixel_ratio, 1.0);
        QCOMPARE(a.font_point_size, -1.0);
        QCOMPARE(a.font_pixel_size, 12);
        QCOMPARE(a.row_parity, 1);
    }

    void budget_evicts_least_recent() {
        StaticTrackCache cache;
        // Room for two images of 100 px; the third makes 300 and forces one out.
        cache.pixel_budget = 250;
        cache.store(key_for(QStringLiteral("a")), image_of(10, 10), 1);
        cache.store(key_for(QStringLiteral("b")), image_of(10, 10), 1);
        QVERIFY(cache.lookup(key_for(QStringLiteral("a"))));  // a is now the most recent
        cache.store(key_for(QStringLiteral("c")), image_of(10, 10), 1);
        QCOMPARE(cache.evictions, 1);
        // b was stored after a, but a was looked up since, so b is the least recently used.
        QVERIFY(!cache.lookup(key_for(QStringLiteral("b"))));
        QVERIFY(cache.lookup(key_for(QStringLiteral("a"))));
        QCOMPARE(cache.pixels(), 200);
    }

    void image_over_whole_budget_is_evicted_at_once() {
        // Only the pixel count matters; one byte a pixel keeps the test light.
        QImage huge(6000, 4001, QImage::Format_Alpha8);  // 24,006,000 px
        StaticTrackCache cache;
        QCOMPARE(cache.pixel_budget, 24'000'000);
        cache.store(key_for(QStringLiteral("huge")), huge, 1);
        // The image is 6,000 px over the default budget. Eviction does not spare the entry just
        // stored, so the cache ends up empty and its pixel total returns to zero.
        QCOMPARE(cache.size(), 0);
        QCOMPARE(cache.pixels(), 0);
        QCOMPARE(cache.evictions, 1);
        // Older images go first, then the oversized one.
        cache.store(key_for(QStringLiteral("small")), image_of(10, 10), 1);
        cache.store(key_for(QStringLiteral("huge")), huge, 1);
        QCOMPARE(cache.size(), 0);
        // One from the first store, then two more: the small image and the huge one again.
        QCOMPARE(cache.evictions, 3);
    }

    void replacing_a_key_keeps_pixels_exact() {
        StaticTrackCache cache;
        cache.store(key_for(QStringLiteral("a")), image_of(10, 10), 1);
        cache.store(key_for(QStringLiteral("a")), image_of(20, 10), 2);
        QCOMPARE(cache.size(), 1);
        // The old 100 px must be taken off before the new 200 px are added. A total of 300 would
        // make later evictions come too early.
        QCOMPARE(cache.pixels(), 200);
    }

    void clearing_and_invalidating() {
        StaticTrackCache cache;
        cache.store(key_for(QStringLiteral("a")), image_of(2, 2), 1);
        cache.store(key_for(QStringLiteral("b")), image_of(2, 2), 1);
        // The empty id is skipped. One image goes, so invalidations rises by one; it counts
        // dropped images, not calls.
        cache.clear_tracks({QStringLiteral("a"), QString()});
        QCOMPARE(cache.size(), 1);
        QCOMPARE(cache.invalidations, 1);
        cache.invalidate_tracks({QStringLiteral("zz")});  // no image: revision still raised
        QCOMPARE(cache.revision(QStringLiteral("zz")), 1);
        QCOMPARE(cache.invalidations, 1);
        // An empty id must not get a revision entry.
        cache.invalidate_tracks({QString()});
        QVERIFY(!cache.revisions().contains(QString()));
        cache.clear();
        // clear() counts what it drops as well: b was the last image left.
        QCOMPARE(cache.invalidations, 2);
        QCOMPARE(cache.pixels(), 0);
    }

    void timing_samples_are_bounded() {
        TimingSamples samples;
        // The oldest samples give way first, so after 300 additions 1 to 60 are gone.
        for (int i = 1; i <= 300; ++i) samples.add(double(i));
        QCOMPARE(samples.size(), std::size_t(240));
        QCOMPARE(samples.maximum(), 300.0);
        // 61..300: index round(239 * 0.95) = 227 -> 288
        QCOMPARE(samples.percentile95(), 288.0);
    }

    // With no paint calls the averages would divide by zero; they must read 0.0. The row total of
    // 3 comes from the argument, not from the statistics.
    void summary_before_any_paint() {
        const VirtualizationStats stats;
        const StaticTrackCache cache;
        QCOMPARE(timeline_virtualization_summary(stats, cache, true, 3),
                 QStringLiteral("ON rows=0.0/3 clips=0.0/0 index=0 fallback=0 static=ON:0/0%/0.0MB build=0/0 "
                                "cold=0.0/0.0/0.0ms compact=0 dyn=0 inv=0 evict=0 fail=0 paint=0.0/0.0/0.0ms"));
    }

    void summary_with_figures() {
        VirtualizationStats stats;
        // This switch sets the leading OFF, while the third argument of the summary sets
        // static=OFF; the two are independent.
        stats.enabled = false;
        stats.paint_calls = 4;
        stats.rows_considered = 10;
        stats.clips_considered = 6;
        stats.total_clips = 100;
        StaticTrackCache cache;
        cache.store(key_for(QStringLiteral("a")), image_of(1024, 256), 3);  // 1 MiB at 4 bytes a pixel
        cache.lookup(key_for(QStringLiteral("a")));
        cache.lookup(key_for(QStringLiteral("a")));
        // The third lookup misses, so 2 of 3 hit and the rate reads 67%.
        cache.lookup(key_for(QStringLiteral("b")));
        cache.failures = 1;
        const QString s = timeline_virtualization_summary(stats, cache, false, 5);
        // Rows and clips are averages per paint: 10 / 4 is 2.5 and 6 / 4 is 1.5. The figure after
        // the slash is a plain total.
        QVERIFY2(s.startsWith(QStringLiteral("OFF rows=2.5/5 clips=1.5/100 ")), qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral(" static=OFF:1/67%/1.0MB build=1/")), qPrintable(s));
        QVERIFY2(s.contains(QStringLiteral(" fail=1 ")), qPrintable(s));
    }
};

// The macro creates the application object that fonts need before the slots run. The .moc include
// below it is required because the Q_OBJECT class lives in a .cpp file.
QTEST_MAIN(TestTimelineVirtualization)
#include "tst_timeline_virtualization.moc"
