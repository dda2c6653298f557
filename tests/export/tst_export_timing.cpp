// Export timing: frame grid, clip intervals, split point normalisation,
// video cuts, transition groups, expected durations and content tests.
#include "core/sequence_timecode.h"
#include "export/export_timing.h"

#include <QTest>
#include <deque>

using namespace velmora;

namespace {

using Times = std::vector<std::int64_t>;
using TimeSet = std::set<std::int64_t>;
using Ranges = std::vector<MsInterval>;

// Clips and tracks owned in one place, with the timeline viewing them.
struct Sequence {
    // The timeline and the cache test keep addresses of these records, so the container must not
    // move them when it grows. A deque keeps references valid on push_back, while a vector could
    // reallocate and leave them dangling. Copying a Sequence would leave the copy's timeline
    // pointing at the original's records.
    std::deque<LayerState> clips;
    std::deque<TrackState> tracks;
    ExportTimeline timeline;

    // At the default 25 frames per second a frame is exactly 40 ms, which is why many tables below
    // work in multiples of 40. Both tracks exist before a clip is added, so the track name passed
    // to add can be t1 or t2 without further setup.
    explicit Sequence(std::int64_t num = 25, std::int64_t den = 1) {
        timeline.fps_num = num;
        timeline.fps_den = den;
        add_track("t1");
        add_track("t2");
    }
    // The address goes into the timeline after the push, and the record can still be changed
    // through the tracks member afterwards. That is how the tests switch a whole track off.
    TrackState &add_track(const QString &id) {
        tracks.push_back(TrackState{});
        tracks.back().track_id = id;
        timeline.tracks.insert(id, &tracks.back());
        return tracks.back();
    }
    // Returns the stored record, not a copy. The timeline holds its address, so fields a test sets
    // after this call (visibility, opacity, source end) are what the timing functions read.
    LayerState &add(ClipKind kind, std::int64_t start, std::int64_t end, const QString &track = "t1") {
        clips.push_back(LayerState{});
        LayerState &c = clips.back();
        // The size is read after the push, so the first clip is c1 and ids stay distinct within
        // one sequence.
        c.layer_id = QStringLiteral("c%1").arg(clips.size());
        c.kind = kind;
        c.start_ms = start;
        c.end_ms = end;
        c.track_id = track;
        c.audio_enabled = kind != ClipKind::Image;
        timeline.clips.push_back(&c);
        return c;
    }
};

}  // namespace

// Qt Test runs a slot once for every row its _data partner adds, and QFETCH looks a column up by
// name and type. The wrapped numbers matter: a bare literal would be streamed as an int and fail
// the type check against a qint64 column, while a plain string literal is stored as a QString.
class TestExportTiming : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected tolerance is one frame in milliseconds, rounded up. For 30000/1001 a frame
    // lasts 33.37 ms, giving 34 where rounding to nearest would give 33. For 24 it is 41.67,
    // giving 42, and for 25 it is exactly 40.
    void frame_tolerance_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("tolerance");
        QTest::newRow("29.97") << qint64(30000) << qint64(1001) << qint64(34);
        QTest::newRow("25") << qint64(25) << qint64(1) << qint64(40);
        QTest::newRow("24") << qint64(24) << qint64(1) << qint64(42);
        QTest::newRow("23.976") << qint64(24000) << qint64(1001) << qint64(42);
        QTest::newRow("50") << qint64(50) << qint64(1) << qint64(20);
        QTest::newRow("60") << qint64(60) << qint64(1) << qint64(17);
        QTest::newRow("59.94") << qint64(60000) << qint64(1001) << qint64(17);
        // A frame at 2000 per second lasts half a millisecond and would round up to 1, so this row
        // holds the lower bound of 2.
        QTest::newRow("very high rate floors at 2") << qint64(2000) << qint64(1) << qint64(2);
        // A rate of 0/0 must not divide by zero. It is read as 1/1, so one frame is a full second.
        QTest::newRow("zero terms count as 1") << qint64(0) << qint64(0) << qint64(1000);
    }
    void frame_tolerance() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, tolerance);
        QCOMPARE(export_frame_tolerance_ms(num, den), tolerance);
    }

    // Intervals are on the 40 ms grid of the default sequence, start at zero or later, and last at
    // least one frame. A source_out of 0 sets no limit, as the audio row shows by reaching 1040.
    void export_interval_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("source_out");
        QTest::addColumn<qint64>("interval_start");
        QTest::addColumn<qint64>("interval_end");
        QTest::newRow("end at start still one frame") << ClipKind::Video << qint64(1000) << qint64(1000) << qint64(0) << qint64(1000) << qint64(1040);
        QTest::newRow("end before start") << ClipKind::Image << qint64(1000) << qint64(900) << qint64(0) << qint64(1000) << qint64(1040);
        // The start is clamped to 0. The end at 100 ms is 2.5 frames and goes up to frame 3, which
        // is 120 ms.
        QTest::newRow("negative start") << ClipKind::Image << qint64(-500) << qint64(100) << qint64(0) << qint64(0) << qint64(120);
        // An end at 10 ms is a quarter of a frame and would snap back to 0, leaving nothing to
        // export. The one-frame minimum moves it to 40.
        QTest::newRow("shorter than half a frame") << ClipKind::Text << qint64(0) << qint64(10) << qint64(0) << qint64(0) << qint64(40);
        // The source ends at 1010 ms, so the clip cannot fill its 2000 ms on the timeline. 1010 is
        // 25.25 frames, which snaps to frame 25 at 1000 ms. The next row gives an image the same
        // numbers and expects the full length, since a still does not run out.
        QTest::newRow("source runs out") << ClipKind::Video << qint64(0) << qint64(2000) << qint64(1010) << qint64(0) << qint64(1000);
        QTest::newRow("image never capped") << ClipKind::Image << qint64(0) << qint64(2000) << qint64(1010) << qint64(0) << qint64(2000);
        // 19 ms is 0.475 of a frame and snaps down to 0, while 1021 ms is 25.5 frames and a little
        // more, so it snaps up to frame 26 at 1040.
        QTest::newRow("off-grid edges snap") << ClipKind::Audio << qint64(19) << qint64(1021) << qint64(0) << qint64(0) << qint64(1040);
    }
    void export_interval() {
        QFETCH(ClipKind, kind);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, source_out);
        QFETCH(qint64, interval_start);
        QFETCH(qint64, interval_end);
        Sequence seq;
        LayerState &clip = seq.add(kind, start, end);
        clip.source_out_ms = source_out;
        QCOMPARE(effective_export_interval(seq.timeline, clip), MsInterval(interval_start, interval_end));
    }

    // The source end of 1000 ms is 29.97 frames at this rate. The nearest frame is 30, which
    // starts at 1001 ms, so the interval may end a millisecond past the source. Rounding down
    // would lose a whole frame and end near 968.
    void export_interval_at_ntsc_rate() {
        Sequence seq(30000, 1001);
        LayerState &clip = seq.add(ClipKind::Video, 0, 2000);
        clip.source_out_ms = 1000;
        clip.playback_rate = 1.0;
        QCOMPARE(effective_export_interval(seq.timeline, clip), MsInterval(0, 1001));
    }

    void interval_cache_is_read_and_filled() {
        Sequence seq;
        LayerState &a = seq.add(ClipKind::Image, 0, 1000);
        LayerState &b = seq.add(ClipKind::Image, 0, 1000);
        // The planted interval 7 to 9 is off the grid and shorter than a frame, so no calculation
        // could yield it. Getting it back proves that the cached entry was used. Clip b has the
        // same times but no entry, so it has to be computed and stored.
        std::unordered_map<const LayerState *, MsInterval> cache{{&a, {7, 9}}};
        seq.timeline.interval_cache = &cache;
        QCOMPARE(effective_export_interval(seq.timeline, a), MsInterval(7, 9));
        QCOMPARE(effective_export_interval(seq.timeline, b), MsInterval(0, 1000));
        QCOMPARE(cache.at(&b), MsInterval(0, 1000));  // keyed by record, not by layer id
    }

    // Points strictly inside the range are snapped to the frame grid and thinned until neighbours
    // are at least one frame tolerance apart. Start and end stay as given, except for an empty
    // range. The collapsed column counts points lost to this thinning, and effective lists the
    // cuts that survive, at their snapped times.
    void boundaries_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<TimeSet>("layers");
        QTest::addColumn<TimeSet>("cuts");
        QTest::addColumn<Times>("splits");
        QTest::addColumn<TimeSet>("effective");
        QTest::addColumn<qint64>("collapsed");
        const qint64 n = 30000, d = 1001;
        // 1001 and 1034 are frames 30 and 31 at this rate. They lie 33 ms apart, under the
        // tolerance of 34, so one remains. In the next row frames 31 and 32 are at 1034 and 1068,
        // exactly 34 apart, and both stay: equality is enough.
        QTest::newRow("33 ms apart merge") << n << d << qint64(0) << qint64(3000) << TimeSet{1001, 1034} << TimeSet{}
                                           << Times{0, 1034, 3000} << TimeSet{} << qint64(1);
        QTest::newRow("34 ms apart stay") << n << d << qint64(0) << qint64(3000) << TimeSet{1034, 1068} << TimeSet{}
                                          << Times{0, 1034, 1068, 3000} << TimeSet{} << qint64(0);
        QTest::newRow("one frame at 25 stays") << qint64(25) << qint64(1) << qint64(0) << qint64(3000) << TimeSet{1000, 1040}
                                               << TimeSet{} << Times{0, 1000, 1040, 3000} << TimeSet{} << qint64(0);
        // 1030 snaps to 1040, which is 30 ms after the start at 1010 and so under the tolerance of
        // 40. The inner point yields, because the start may not move. The row after it mirrors
        // this at the end: 2970 snaps to 2960, 30 ms before 2990.
        QTest::newRow("too close after start") << qint64(25) << qint64(1) << qint64(1010) << qint64(3000) << TimeSet{1030}
                                               << TimeSet{} << Times{1010, 3000} << TimeSet{} << qint64(1);
        QTest::newRow("too close before end") << qint64(25) << qint64(1) << qint64(0) << qint64(2990) << TimeSet{2970}
                                              << TimeSet{} << Times{0, 2990} << TimeSet{} << qint64(1);
        QTest::newRow("snaps onto start") << qint64(25) << qint64(1) << qint64(1000) << qint64(3000) << TimeSet{1015}
                                          << TimeSet{} << Times{1000, 3000} << TimeSet{} << qint64(1);
        // The points are 20 ms apart as given, yet would snap to 1000 and 1040, a full frame
        // apart. The expected single point shows that closeness is judged on the given times too.
        // The cut stands for the pair, at 1040.
        QTest::newRow("cut represents its cluster") << qint64(25) << qint64(1) << qint64(0) << qint64(3000) << TimeSet{1000}
                                                    << TimeSet{1020} << Times{0, 1040, 3000} << TimeSet{1040} << qint64(1);
        QTest::newRow("cut close to start dropped") << qint64(25) << qint64(1) << qint64(1010) << qint64(3000) << TimeSet{}
                                                    << TimeSet{1030} << Times{1010, 3000} << TimeSet{} << qint64(1);
        // Here the given times are 34 ms apart and pass, but they snap to 1001 and 1034, which are
        // 33 apart. The conflict appears only on the grid, and it is the ordinary point that goes,
        // so the cut keeps its exact frame.
        QTest::newRow("cut replaces point before it") << n << d << qint64(0) << qint64(3000) << TimeSet{1017}
                                                      << TimeSet{1051} << Times{0, 1034, 3000} << TimeSet{1034} << qint64(1);
        // Neighbours are 30 ms apart, so the four points chain into one cluster although its ends
        // are 90 ms apart. One point is left and three count as collapsed.
        QTest::newRow("long chain is one cluster") << qint64(25) << qint64(1) << qint64(0) << qint64(3000)
                                                   << TimeSet{1000, 1030, 1060, 1090} << TimeSet{} << Times{0, 1040, 3000}
                                                   << TimeSet{} << qint64(3);
        // Points on the start or end are treated like those outside: they add no split and are not
        // counted as collapsed, and a cut on the end is not an effective cut.
        QTest::newRow("outside points ignored") << qint64(25) << qint64(1) << qint64(1000) << qint64(2000)
                                                << TimeSet{0, 1000, 2000, 5000} << TimeSet{2000} << Times{1000, 2000}
                                                << TimeSet{} << qint64(0);
        // Start equal to end still yields two split times, with the end pushed 1 ms on, so callers
        // get one segment of positive length.
        QTest::newRow("empty range") << qint64(25) << qint64(1) << qint64(500) << qint64(500) << TimeSet{200} << TimeSet{}
                                     << Times{500, 501} << TimeSet{} << qint64(0);
    }
    void boundaries() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(TimeSet, layers);
        QFETCH(TimeSet, cuts);
        QFETCH(Times, splits);
        QFETCH(TimeSet, effective);
        QFETCH(qint64, collapsed);
        const ExportBoundaries result = frame_safe_export_boundaries(start, end, layers, cuts, num, den);
        QCOMPARE(result.split_times, splits);
        QCOMPARE(result.effective_cuts, effective);
        QCOMPARE(result.collapsed, collapsed);
    }

    void boundaries_keep_tolerance_everywhere() {
        // A dense mix of points: whatever survives keeps the tolerance and
        // lies on the grid; the ends never move.
        TimeSet layers, cuts;
        // Points are 29 ms apart, less than the 34 ms tolerance, so no two neighbours can both
        // survive unmoved. Times divisible by 3 become cuts, which is one point in three: 3 is a
        // cut, 32 and 61 are layers, 90 is a cut.
        for (std::int64_t t = 3; t < 5000; t += 29) (t % 3 ? layers : cuts).insert(t);
        const auto result = frame_safe_export_boundaries(1, 4999, layers, cuts, 30000, 1001);
        QCOMPARE(result.split_times.front(), 1);
        QCOMPARE(result.split_times.back(), 4999);
        for (std::size_t i = 1; i < result.split_times.size(); ++i) {
            QVERIFY(result.split_times[i] - result.split_times[i - 1] >= 34);
            // The last entry is left out here and the first by the loop's start at 1, because 1
            // and 4999 are the caller's own times and need not be on the grid.
            if (i + 1 < result.split_times.size())
                QCOMPARE(sequence_timecode::quantize_ms(result.split_times[i], 30000, 1001), result.split_times[i]);
        }
        const auto inside = std::count_if(layers.begin(), layers.end(), [](auto t) { return t > 1 && t < 4999; }) +
                            std::count_if(cuts.begin(), cuts.end(), [](auto t) { return t > 1 && t < 4999; });
        // Every lost point is counted, except the ordinary points a cut replaced.
        QVERIFY(result.collapsed > 0);
        // Subtracting 2 removes the fixed ends, leaving the inner points that were kept. Inner
        // points given minus inner points kept is the most that can have collapsed.
        QVERIFY(result.collapsed <= inside - std::int64_t(result.split_times.size() - 2));
    }

    // The first clip is a video from 0 to 1000 on t1, and the columns describe the second. A cut
    // needs two visible video or base clips on the same track with a gap of at most one frame, 40
    // ms here, and it must fall strictly inside a range.
    void video_cuts_data() {
        QTest::addColumn<ClipKind>("second_kind");
        QTest::addColumn<QString>("second_track");
        QTest::addColumn<qint64>("second_start");
        QTest::addColumn<bool>("second_visible");
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<Times>("cuts");
        const Ranges whole{{0, 3000}};
        QTest::newRow("two videos meet") << ClipKind::Video << "t1" << qint64(1000) << true << whole << Times{1000};
        QTest::newRow("base meets video") << ClipKind::Base << "t1" << qint64(1000) << true << whole << Times{1000};
        // A gap of exactly 40 ms still counts, and the cut is reported where the second clip
        // starts, not where the first ends. The row with 1080 leaves a gap of 80 and gives none.
        QTest::newRow("within tolerance") << ClipKind::Video << "t1" << qint64(1040) << true << whole << Times{1040};
        QTest::newRow("different tracks") << ClipKind::Video << "t2" << qint64(1000) << true << whole << Times{};
        QTest::newRow("gap longer than tolerance") << ClipKind::Video << "t1" << qint64(1080) << true << whole << Times{};
        QTest::newRow("image after video") << ClipKind::Image << "t1" << qint64(1000) << true << whole << Times{};
        QTest::newRow("hidden clip") << ClipKind::Video << "t1" << qint64(1000) << false << whole << Times{};
        // The cut at 1000 equals the first range's end and lies before the second range, so it is
        // inside neither. An edge of a range is already a boundary of the output.
        QTest::newRow("cut on range edge") << ClipKind::Video << "t1" << qint64(1000) << true << Ranges{{0, 1000}, {1500, 2500}} << Times{};
        QTest::newRow("cut on separate range edge") << ClipKind::Video << "t1" << qint64(1000) << true << Ranges{{0, 990}} << Times{};
    }
    void video_cuts() {
        QFETCH(ClipKind, second_kind);
        QFETCH(QString, second_track);
        QFETCH(qint64, second_start);
        QFETCH(bool, second_visible);
        QFETCH(Ranges, ranges);
        QFETCH(Times, cuts);
        Sequence seq;
        seq.add(ClipKind::Video, 0, 1000);
        seq.add(second_kind, second_start, 2500, second_track).visible = second_visible;
        QCOMPARE(video_cut_boundaries_for_ranges(seq.timeline, ranges), cuts);
    }

    void video_cut_index_answers_alone() {
        Sequence seq;
        seq.add(ClipKind::Video, 0, 1000);
        seq.add(ClipKind::Video, 1000, 2000);
        // The index disagrees with the clips on purpose. Their real meeting point at 1000 is
        // absent from the result, so the clips are not consulted when an index is set. The
        // repeated 500 is returned once, and 2500 is dropped as outside the range.
        const std::vector<std::int64_t> index{500, 500, 1500, 2500};
        seq.timeline.video_cuts = &index;
        QCOMPARE(video_cut_boundaries_for_ranges(seq.timeline, {{0, 2000}}), (Times{500, 1500}));
    }

    void track_switch_removes_cut() {
        Sequence seq;
        seq.add(ClipKind::Video, 0, 1000);
        seq.add(ClipKind::Video, 1000, 2000);
        // The first track is t1, which holds both clips, so the cut between them goes although the
        // clips themselves are untouched.
        seq.tracks.front().video_enabled = false;
        QCOMPARE(video_cut_boundaries_for_ranges(seq.timeline, {{0, 3000}}), Times{});
    }

    // Groups are the stretches of the ranges between video cuts. The expected length is their sum
    // less one overlap per join, and the overlap is the transition length limited by half of the
    // neighbouring material.
    void expected_duration_data() {
        QTest::addColumn<QString>("transition");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<Times>("clip_edges");  // video clips on one track, back to back
        QTest::addColumn<Ranges>("ranges");
        QTest::addColumn<Times>("groups");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("no transition sums ranges") << "なし" << 0.5 << Times{0, 4000, 4600} << Ranges{{0, 1000}, {2000, 2500}}
                                                   << Times{1000, 500} << qint64(1500);
        // Overlaps are whole frames (40 ms): 0.5 s is 13 frames, half of a
        // 15-frame group 7 frames, half of a 3-frame group 1 frame.
        QTest::newRow("overlap limited by half the group") << "クロスディゾルブ" << 0.5 << Times{0, 4000, 4600}
                                                           << Ranges{{0, 4600}} << Times{4000, 600} << qint64(4320);
        // The short group comes first: 3 frames allow an overlap of 1, so 103 - 1 = 102 frames, or
        // 4080 ms.
        QTest::newRow("overlap limited by the running total") << "暗転" << 0.5 << Times{0, 120, 4120} << Ranges{{0, 4120}}
                                                              << Times{120, 4000} << qint64(4080);
        QTest::newRow("full overlap") << "左ワイプ" << 1.0 << Times{0, 4000, 8000} << Ranges{{0, 8000}}
                                      << Times{4000, 4000} << qint64(7000);
        QTest::newRow("single group") << "右ワイプ" << 0.5 << Times{0, 4000} << Ranges{{500, 3000}} << Times{2500}
                                      << qint64(2500);
        // With nothing to export the length is 1 ms and not 0, so a caller can divide by it. The
        // next row reaches the same result from a range of zero length.
        QTest::newRow("empty ranges") << "なし" << 0.5 << Times{0, 4000} << Ranges{} << Times{} << qint64(1);
        QTest::newRow("empty ranges with transition") << "暗転" << 0.5 << Times{0, 4000} << Ranges{{9, 9}} << Times{} << qint64(1);
        // The 4 ms gap is shorter than a frame, so the ranges join into one from 0 to 2000 and the
        // gap counts as content. Summing them separately would give 1996.
        QTest::newRow("close ranges merge") << "なし" << 0.5 << Times{0, 4000} << Ranges{{0, 1000}, {1004, 2000}}
                                            << Times{2000} << qint64(2000);
    }
    void expected_duration() {
        QFETCH(QString, transition);
        QFETCH(double, seconds);
        QFETCH(Times, clip_edges);
        QFETCH(Ranges, ranges);
        QFETCH(Times, groups);
        QFETCH(qint64, expected);
        Sequence seq;
        seq.timeline.transition = transition;
        seq.timeline.transition_duration_seconds = seconds;
        for (std::size_t i = 1; i < clip_edges.size(); ++i) seq.add(ClipKind::Video, clip_edges[i - 1], clip_edges[i]);
        QCOMPARE(transition_group_durations_ms(seq.timeline, ranges), groups);
        QCOMPARE(expected_output_duration_ms(seq.timeline, ranges), expected);
    }

    // Groups off the whole milliseconds: the overlaps are whole frames of
    // the sequence, and the expected length holds exactly the joined frames.
    void transition_overlaps_are_whole_frames_data() {
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        QTest::addColumn<Times>("group_frames");  // video clips back to back, the range covering them all
        QTest::addColumn<Times>("overlaps");
        QTest::addColumn<qint64>("frames");
        QTest::addColumn<qint64>("expected_ms");
        // 0.5 s is 15 frames, so 61 + 61 - 15 = 107 frames, which last 3566.67 ms. The expected
        // value is cut down to 3566, because 3567 would already reach past the start of a further
        // frame.
        QTest::newRow("30: 2033 + 2034 ms") << qint64(30) << qint64(1) << Times{61, 61} << Times{15} << qint64(107)
                                            << qint64(3566);
        QTest::newRow("30: three groups") << qint64(30) << qint64(1) << Times{61, 61, 47} << Times{15, 15} << qint64(139)
                                          << qint64(4633);
        QTest::newRow("29.97: three groups") << qint64(30000) << qint64(1001) << Times{61, 61, 49} << Times{15, 15}
                                             << qint64(141) << qint64(4704);
        // 12.5 frames round up to 13 for the first join, and the 9-frame group limits the second
        // to 4. That leaves 110 - 17 = 93 frames of 40 ms.
        QTest::newRow("25: 0.5 s is 13 frames") << qint64(25) << qint64(1) << Times{61, 40, 9} << Times{13, 4} << qint64(93)
                                                << qint64(3720);
        // Half of one frame is 0 in whole frames, so the groups are joined without overlap and all
        // 31 frames remain.
        QTest::newRow("60: a one-frame group") << qint64(60) << qint64(1) << Times{1, 30} << Times{0} << qint64(31)
                                               << qint64(516);
    }
    void transition_overlaps_are_whole_frames() {
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        QFETCH(Times, group_frames);
        QFETCH(Times, overlaps);
        QFETCH(qint64, frames);
        QFETCH(qint64, expected_ms);
        Sequence seq(num, den);
        seq.timeline.transition = QStringLiteral("クロスディゾルブ");
        seq.timeline.transition_duration_seconds = 0.5;
        std::int64_t first = 0;
        // Both edges are computed from the running frame number, not by adding rounded lengths, so
        // rounding errors do not pile up. At 30 frames per second the two 61-frame clips last 2033
        // and 2034 ms, and both must be read back as 61 frames.
        for (const std::int64_t count : group_frames) {
            seq.add(ClipKind::Video, sequence_timecode::ms_from_frame_index(first, num, den),
                    sequence_timecode::ms_from_frame_index(first + count, num, den));
            first += count;
        }
        const Ranges range{{0, sequence_timecode::ms_from_frame_index(first, num, den)}};
        QCOMPARE(transition_group_frames(seq.timeline, range), group_frames);
        const TransitionFrameJoin join = transition_frame_join(group_frames, 0.5, num, den);
        QCOMPARE(join.overlap_frames, overlaps);
        QCOMPARE(join.total_frames, frames);
        // This is the length in frames rounded up, in integer arithmetic: 3566 * 30 / 1000 is
        // 106.98, giving 107. A length of 3567 would give 108 and fail.
        QCOMPARE(expected_output_duration_ms(seq.timeline, range), expected_ms);
        // Exactly the joined frames start inside the expected length.
        QCOMPARE((expected_ms * num + 1000 * den - 1) / (1000 * den), frames);
    }

    // The clip runs from 1000 to 5000, so the job from 4000 to 6000 shares its last second. Either
    // picture or sound is enough to count as content, and when neither is left the content end is
    // 0.
    void content_end_data() {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<qint64>("content_end");
        QTest::addColumn<bool>("item_has_content");  // job 4000..6000
        QTest::newRow("visible clip") << "visible" << qint64(5000) << true;
        QTest::newRow("hidden clips") << "hidden" << qint64(0) << false;
        QTest::newRow("tracks switched off") << "tracks_off" << qint64(0) << false;
        QTest::newRow("transparent but audible") << "transparent_audible" << qint64(5000) << true;
        QTest::newRow("transparent and muted") << "transparent_muted" << qint64(0) << false;
        QTest::newRow("disabled") << "disabled" << qint64(0) << false;
    }
    void content_end() {
        QFETCH(QString, setup);
        QFETCH(qint64, content_end);
        QFETCH(bool, item_has_content);
        Sequence seq;
        LayerState &video = seq.add(ClipKind::Video, 1000, 5000);
        // Sound is switched off together with the picture, since an audible clip would still count
        // as content, as the transparent but audible row shows.
        if (setup == "hidden") video.visible = false, video.audio_enabled = false;
        if (setup == "tracks_off") seq.tracks.front().video_enabled = false, seq.tracks.front().audio_enabled = false;
        if (setup.startsWith("transparent")) video.opacity = 0.0;
        // The volume is tiny but not zero, so the test holds that near silence is treated as
        // silence rather than comparing with exactly 0.
        if (setup == "transparent_muted") video.volume = 0.00001;
        if (setup == "disabled") video.enabled = false;
        QCOMPARE(effective_export_content_end_ms(seq.timeline), content_end);
        const ExportQueueItem item{"q", 4000, 6000, "out.mp4", {}};
        QCOMPARE(queue_item_has_export_content(seq.timeline, item), item_has_content);
        // Touching ranges do not overlap.
        QVERIFY(!queue_item_has_export_content(seq.timeline, ExportQueueItem{"q", 5000, 6000, "o.mp4", {}}));
        QVERIFY(!queue_item_has_export_content(seq.timeline, ExportQueueItem{"q", 0, 1000, "o.mp4", {}}));
    }

    // Zero stands for an unknown duration on either side and must not win as the smaller value:
    // saved 0 with probed 5000 gives 5000. When both are known the smaller one is used, so that
    // neither figure is exceeded.
    void source_duration_data() {
        QTest::addColumn<qint64>("saved");
        QTest::addColumn<qint64>("probed");  // -1: not probed
        QTest::addColumn<qint64>("safe");
        QTest::newRow("probed only") << qint64(0) << qint64(5000) << qint64(5000);
        QTest::newRow("smaller wins") << qint64(6000) << qint64(5000) << qint64(5000);
        QTest::newRow("saved smaller") << qint64(4000) << qint64(5000) << qint64(4000);
        QTest::newRow("not probed") << qint64(6000) << qint64(-1) << qint64(6000);
        QTest::newRow("neither known") << qint64(0) << qint64(0) << qint64(0);
    }
    void source_duration() {
        QFETCH(qint64, saved);
        QFETCH(qint64, probed);
        QFETCH(qint64, safe);
        LayerState clip;
        clip.source_duration_ms = saved;
        std::optional<VideoInfo> info;
        // A negative value leaves the optional empty, as when no probe was made. Zero still
        // creates a VideoInfo, so the last row tests a probe that found no duration, which is a
        // different case.
        if (probed >= 0) {
            info = VideoInfo{};
            info->duration_ms = probed;
        }
        QCOMPARE(effective_source_duration_ms(clip, info), safe);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The moc include that follows
// is required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestExportTiming)
#include "tst_export_timing.moc"
