// Chunk planning: the decisions that send a job to chunks, the split points
// on the frame grid that keep transitions whole, the command-line measure,
// the sidecar budget, and the plan builder over a recording compositor
// (serials, lists, manifest, final command, the planning index restored).
#include "core/errors.h"
#include "export/chunk_plan.h"
#include "export/chunk_planning.h"
#include "core/sequence_timecode.h"
#include "export/effect_filters.h"
#include "export/export_profiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <deque>

using namespace velmora;

namespace {

// Clips on one sequence at 30000/1001 (frame tolerance 34 ms).
struct PlanTimeline {
    // A deque, because context() hands out pointers to its elements and push_back leaves those in
    // place; a vector would move them as it grows.
    std::deque<LayerState> clips;
    SegmentCompositorRequest request;

    PlanTimeline() {
        request.fps_num = 30000;
        request.fps_den = 1001;
        request.canvas_width = 1920;
        request.canvas_height = 1080;
        // "なし" means none. Transitions stay off unless a test names one, so they cannot shift
        // split points or durations unnoticed.
        request.settings.transition = QStringLiteral("なし");
    }
    LayerState &add(ClipKind kind, std::int64_t start, std::int64_t end, const QString &track = QStringLiteral("t1")) {
        clips.push_back(LayerState{});
        LayerState &clip = clips.back();
        // The number is taken after the clip is added, so the first one is c1.
        clip.layer_id = QStringLiteral("c%1").arg(clips.size());
        clip.kind = kind;
        clip.track_id = track;
        clip.start_ms = start;
        clip.end_ms = end;
        clip.source_duration_ms = 0;
        // Only these kinds are backed by a media file. Each gets a path of its own, so that no two
        // clips look like the same source.
        if (kind == ClipKind::Video || kind == ClipKind::Image || kind == ClipKind::Base)
            clip.path = QStringLiteral("/media/clip%1.mp4").arg(clips.size());
        return clip;
    }
    // Builds the context from the clips as they are now, so set their fields before calling it.
    // The entries point into the deque: keep the timeline alive for as long as the context is
    // used.
    ExportPlanningContext context() const {
        SegmentCompositorRequest out = request;
        out.clips.clear();
        for (const LayerState &clip : clips) out.clips.push_back({&clip, std::nullopt, {1920, 1080}, {0, 0}});
        return ExportPlanningContext(out);
    }
};

// The single queue job the plan tests use, with times in milliseconds from start up to, but not
// including, end.
ExportQueueItem job(std::int64_t start, std::int64_t end) {
    ExportQueueItem item;
    item.queue_id = QStringLiteral("q1");
    item.filename = QStringLiteral("movie.mp4");
    item.start_ms = start;
    item.end_ms = end;
    return item;
}

// A compositor that records each build and reports the inputs a rule gives.
struct RecordingCompositor {
    QStringList outputs;
    // The input count reported for a range, by default few enough that fan-out never forces a
    // split.
    std::function<std::int64_t(const MsInterval &)> inputs = [](const MsInterval &) { return 3; };
    // Must equal the encoder of the plan request, or the builder throws; one test changes it for
    // that purpose.
    QString encoder = QStringLiteral("libx264");
    // Runs ahead of each build, while the builder is at work, so a test can look at the state it
    // keeps for that time.
    std::function<void(const MsInterval &)> before;

    // The function holds a pointer to this object, which must therefore outlive the plan building.
    // Outputs are recorded in the order in which the ranges are tried, including attempts that are
    // later split.
    ChunkCompositor function() {
        return [this](const QString &output, const MsInterval &range, const SegmentCompositorOptions &options) {
            if (before) before(range);
            outputs << output;
            QFile script(options.filter_script_path);
            // The script has to be a real file, since a test looks for it on disk. Its text "null"
            // is four bytes long, which agrees with filter_graph_bytes below and the filter=4bytes
            // of the manifest.
            if (script.open(QIODevice::WriteOnly)) script.write("null");
            ChunkCompositorBuild build;
            build.arguments = {QStringLiteral("ffmpeg"), QStringLiteral("-i"), QStringLiteral("in.mp4"), output};
            // The sidecar is a second output of the same command; an empty path means that the
            // profile has none.
            if (!options.audio_sidecar_path.isEmpty()) build.arguments << options.audio_sidecar_path;
            build.encoder = encoder;
            build.statistics.input_count = inputs(range);
            build.statistics.composition_segments = 1;
            build.statistics.filter_graph_bytes = 4;
            return build;
        };
    }
};

QString plan_read_text(const QString &path) {
    QFile file(path);
    // A file that cannot be opened reads as empty text, so a missing manifest or list fails the
    // comparison that follows instead of stopping the program.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Everything the plan writes goes to the temporary folder, which must outlive the plan. The
// encoder stays libx264 whatever the profile, to agree with the recording compositor.
ChunkPlanRequest plan_request(const QTemporaryDir &dir, const ExportQueueItem &item, const QString &profile_key) {
    ChunkPlanRequest request;
    request.output_path = dir.filePath(QStringLiteral("movie.mp4"));
    request.item = item;
    request.temp_dir = dir.path();
    request.profile = &export_profile(profile_key);
    request.encoder = QStringLiteral("libx264");
    request.ffmpeg_path = QStringLiteral("/opt/ffmpeg/ffmpeg");
    request.audio_bitrate = QStringLiteral("192 kbps");
    return request;
}

}  // namespace

class TestChunkPlanning : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hardware_decode_policy_follows_rule_order_data() {
        QTest::addColumn<bool>("requested");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<bool>("deinterlace");
        QTest::addColumn<qint64>("inputs");
        QTest::addColumn<bool>("use");
        QTest::addColumn<QString>("reason");
        // The rows make several grounds for refusal true at once, and the reason tells which rule
        // was asked first. Here the encoder, the interlacing and the 40 inputs would all refuse
        // too, yet "not-requested" must win.
        QTest::newRow("not requested beats qsv") << false << "h264_qsv" << true << qint64(40) << false << "not-requested";
        QTest::newRow("qsv beats deinterlace") << true << "h264_qsv" << true << qint64(40) << false << "qsv-encode-reserved";
        QTest::newRow("deinterlace beats fanout") << true << "libx264" << true << qint64(40) << false << "deinterlace";
        // The limit lies between 12 and 13 inputs: 12 may still decode in hardware, 13 may not.
        QTest::newRow("13 inputs") << true << "h264_nvenc" << false << qint64(13) << false << "input-fanout";
        QTest::newRow("12 inputs") << true << "h264_nvenc" << false << qint64(12) << true << "hardware-enabled";
        // A negative count is treated as zero and so passes the limit instead of being refused.
        QTest::newRow("negative counts as 0") << true << "libx264" << false << qint64(-50) << true << "hardware-enabled";
    }
    void hardware_decode_policy_follows_rule_order() {
        QFETCH(bool, requested);
        QFETCH(QString, encoder);
        QFETCH(bool, deinterlace);
        QFETCH(qint64, inputs);
        const HardwareDecodeDecision decision = export_hardware_decode_policy(requested, encoder, deinterlace, inputs);
        QFETCH(bool, use);
        QFETCH(QString, reason);
        QCOMPARE(decision.use, use);
        QCOMPARE(decision.reason, reason);
    }

    void long_mode_thresholds_are_inclusive_data() {
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<qint64>("segments");
        QTest::addColumn<qint64>("target");
        QTest::addColumn<bool>("chunked");
        // Durations are milliseconds: 45 minutes are 45 x 60000 = 2700000. Each limit has a row
        // exactly on it and one a millisecond below, to pin down that the limit itself already
        // counts as long.
        QTest::newRow("qsv at 45 min") << qint64(2700000) << "h264_qsv" << STANDARD_MP4 << qint64(1) << qint64(500) << true;
        QTest::newRow("qsv 1 ms short") << qint64(2699999) << "h264_qsv" << STANDARD_MP4 << qint64(1) << qint64(500) << false;
        QTest::newRow("mov at 30 min") << qint64(1800000) << "prores_ks" << HIGH_QUALITY_MOV << qint64(1) << qint64(500) << true;
        QTest::newRow("mov 1 ms short") << qint64(1799999) << "prores_ks" << HIGH_QUALITY_MOV << qint64(1) << qint64(500) << false;
        QTest::newRow("mkv at 30 min") << qint64(1800000) << "ffv1" << LOSSLESS_MASTER_MKV << qint64(1) << qint64(500) << true;
        QTest::newRow("mkv 1 ms short") << qint64(1799999) << "ffv1" << LOSSLESS_MASTER_MKV << qint64(1) << qint64(500) << false;
        QTest::newRow("mp4 at 2 h") << qint64(7200000) << "libx264" << CPU_H264_MP4_GPL << qint64(1) << qint64(500) << true;
        QTest::newRow("mp4 1 ms short") << qint64(7199999) << "libx264" << CPU_H264_MP4_GPL << qint64(1) << qint64(500) << false;
        QTest::newRow("mp4 at 30 min") << qint64(1800000) << "libx264" << CPU_H264_MP4_GPL << qint64(1) << qint64(500) << false;
        // The encoder is looked at before the profile: 30 minutes would be enough for a MOV, but
        // with a qsv encoder the 45 minute limit holds.
        QTest::newRow("qsv mov keeps qsv rule") << qint64(1800000) << "h264_qsv" << HIGH_QUALITY_MOV << qint64(1) << qint64(500) << false;
        // The number of segments is a ground of its own: one second of video goes to chunks when 3
        // segments exceed a target of 2, while 2 of 2 do not.
        QTest::newRow("segments over target") << qint64(1000) << "libx264" << STANDARD_MP4 << qint64(3) << qint64(2) << true;
        QTest::newRow("segments at target") << qint64(1000) << "libx264" << STANDARD_MP4 << qint64(2) << qint64(2) << false;
        // A target of zero is raised to 1, so the 2 segments exceed it.
        QTest::newRow("target 0 counts as 1") << qint64(1000) << "libx264" << STANDARD_MP4 << qint64(2) << qint64(0) << true;
    }
    void long_mode_thresholds_are_inclusive() {
        QFETCH(qint64, duration);
        QFETCH(QString, encoder);
        QFETCH(QString, profile);
        QFETCH(qint64, segments);
        QFETCH(qint64, target);
        QFETCH(bool, chunked);
        QCOMPARE(should_use_long_export_mode(duration, encoder, segments, target, export_profile(profile)), chunked);
    }

    void segment_target_sweeps_the_peak_memory() {
        // Without any costly filter the target is its upper limit of 500 segments. The more memory
        // the filters need at one moment, the fewer segments a run may hold.
        QCOMPARE(chunk_segment_target_for_peak(0), qint64(500));
        // One 1920 x 1080 blur surface, rounded up to 1920 x 1088.
        QCOMPARE(qint64(1920) * 1088 * GBLUR_ESTIMATED_BYTES_PER_PIXEL, qint64(150405120));
        QCOMPARE(chunk_segment_target_for_peak(150405120), qint64(2));
        QCOMPARE(chunk_segment_target_for_peak(1), qint64(500));
        // A peak of 2^40 bytes would leave room for no segment at all; the target stops at 1, so
        // that a plan stays possible.
        QCOMPARE(chunk_segment_target_for_peak(qint64(1) << 40), qint64(1));

        PlanTimeline plain;
        plain.add(ClipKind::Video, 0, 4000);
        QCOMPARE(plain.context().chunk_segment_target(0, 4000), qint64(500));

        // Two blurred clips that touch end to start never cost at once; the
        // same two overlapping cost twice as much.
        const BlurParameters blur = background_blur_export_parameters(1920, 1080, 0.05);
        // With a radius of zero there would be no blur to pay for, and the comparisons below would
        // say nothing.
        QVERIFY(blur.radius > 0);
        // Width and height are each rounded up to a multiple of 64, then multiplied by the 72
        // bytes per pixel confirmed above. For example 1080 becomes (1080 + 63) / 64 * 64 = 1088.
        const std::int64_t one = (blur.work_width + 63) / 64 * 64 * ((blur.work_height + 63) / 64 * 64) * 72;
        PlanTimeline touching;
        touching.add(ClipKind::Video, 0, 2002).background_blur_enabled = true;
        touching.add(ClipKind::Video, 2002, 4004, QStringLiteral("t2")).background_blur_enabled = true;
        for (LayerState &clip : touching.clips) clip.background_blur_strength = 0.05;
        // The first clip ends at 2002, where the second begins. The end is not part of a clip, so
        // the sweep must drop the first cost before it adds the second.
        QCOMPARE(touching.context().chunk_segment_target(0, 4004), chunk_segment_target_for_peak(one));
        PlanTimeline overlapping;
        overlapping.add(ClipKind::Video, 0, 3003).background_blur_enabled = true;
        overlapping.add(ClipKind::Video, 1001, 4004, QStringLiteral("t2")).background_blur_enabled = true;
        for (LayerState &clip : overlapping.clips) clip.background_blur_strength = 0.05;
        // Both clips are present from 1001 to 3003, so the peak there is twice the cost of one.
        QCOMPARE(overlapping.context().chunk_segment_target(0, 4004), chunk_segment_target_for_peak(2 * one));
        // A colour node outside the job's range costs nothing.
        PlanTimeline colour;
        colour.add(ClipKind::Video, 5005, 8008).color_brightness = 0.2;
        QCOMPARE(colour.context().chunk_segment_target(0, 4004), qint64(500));
        // The wider range takes in the clip from 5005 to 8008, and with it the cost of one colour
        // node.
        QCOMPARE(colour.context().chunk_segment_target(0, 8008), chunk_segment_target_for_peak(LUTYUV_ESTIMATED_BYTES_PER_NODE));
    }

    void sidecar_budget_counts_only_mp4_with_aac() {
        // The figure is 192 bytes per millisecond and 5 % on top: 1800000 x 192 = 345600000, and
        // 345600000 x 1.05 = 362880000.
        QCOMPARE(estimated_mp4_audio_sidecar_bytes(export_profile(CPU_H264_MP4_GPL), {1800000}), qint64(362880000));
        QCOMPARE(estimated_mp4_audio_sidecar_bytes(export_profile(STANDARD_MP4), {1800000}), qint64(362880000));
        // These profiles carry the audio inside their chunks and write no sidecar files, so there
        // is nothing to reserve.
        QCOMPARE(estimated_mp4_audio_sidecar_bytes(export_profile(HIGH_QUALITY_MOV), {1800000}), qint64(0));
        QCOMPARE(estimated_mp4_audio_sidecar_bytes(export_profile(LOSSLESS_MASTER_MKV), {1800000}), qint64(0));
        // A zero length still counts one millisecond; the 5 % rounds up.
        QCOMPARE(estimated_mp4_audio_sidecar_bytes(export_profile(STANDARD_MP4), {0, 1}), qint64((384 * 105 + 99) / 100));
    }

    void command_line_length_quotes_like_the_c_runtime_data() {
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<qint64>("length");
        // The length includes a blank between arguments and one unit for the terminator: 6 + 1 + 2
        // + 1 = 10.
        QTest::newRow("plain") << QStringList{"ffmpeg", "-y"} << qint64(10);
        // An empty argument has to be written as two quotes, or it would vanish from the command:
        // 1 + 1 + 2 + 1 = 5.
        QTest::newRow("empty argument") << QStringList{"a", ""} << qint64(5);
        QTest::newRow("blank") << QStringList{"a b"} << qint64(6);
        QTest::newRow("tab") << QStringList{"a\tb"} << qint64(6);
        // A quote is escaped with a backslash but does not by itself call for quotes around the
        // argument: 4 + 1 = 5.
        QTest::newRow("quote") << QStringList{"a\"b"} << qint64(5);
        // Backslashes right before a quote are doubled and the quote gets one more: a, four
        // backslashes, an escaped quote and b make 8, plus the terminator 9.
        QTest::newRow("backslashes before quote") << QStringList{"a\\\\\"b"} << qint64(9);
        // The blank forces quotes, and the last backslash must be doubled so that it does not
        // escape the closing one: 10 + 1 + 2 + 1 = 14.
        QTest::newRow("trailing backslash in quotes") << QStringList{"c:\\my dir\\"} << qint64(14);
        // Without quotes around it a trailing backslash is harmless and stays single: 7 + 1 = 8.
        QTest::newRow("backslash alone") << QStringList{"c:\\dir\\"} << qint64(8);
        // Windows counts UTF-16 units, not characters or bytes. The three kanji take one each and
        // the emoji two: 3 + 1 + 2 + 1 = 7.
        QTest::newRow("utf-16 units") << QStringList{QString::fromUtf8("日本語"), QString::fromUtf8("\xF0\x9F\x8E\xAC")} << qint64(7);
    }
    void command_line_length_quotes_like_the_c_runtime() {
        QFETCH(QStringList, command);
        QFETCH(qint64, length);
        QCOMPARE(export_command_line_length(command), length);
    }

    void short_ranges_have_no_split_point() {
        PlanTimeline timeline;
        timeline.add(ClipKind::Video, 0, 10000);
        const ExportPlanningContext context = timeline.context();
        // One frame lasts 1001 / 30 = 33.37 ms, which is rounded up to 34.
        QCOMPARE(context.frame_tolerance_ms(), qint64(34));
        // The range is 68 ms long, just twice the tolerance, which leaves no room for a frame on
        // each side of a split.
        QVERIFY(!context.adaptive_split_point(1000, 1068).has_value());
        // A long range without boundaries splits on the frame grid near its middle.
        const auto point = context.adaptive_split_point(0, 10000);
        QVERIFY(point);
        QCOMPARE(*point, sequence_timecode::quantize_ms(std::int64_t(5000), 30000, 1001));
    }

    void split_points_prefer_the_nearest_clip_boundary() {
        PlanTimeline timeline;
        timeline.add(ClipKind::Video, 0, 3003);
        timeline.add(ClipKind::Video, 3003, 7007);
        timeline.add(ClipKind::Video, 7007, 10010);
        const ExportPlanningContext context = timeline.context();
        // Without a preferred time the search aims at the middle, 5005. Both cuts are 2002 ms from
        // it, and the earlier one is taken.
        QCOMPARE(context.adaptive_split_point(0, 10010).value(), qint64(3003));
        // From 6000 the cut at 7007 is 1007 ms away and the one at 3003 is 2997 ms away, so the
        // later one wins.
        QCOMPARE(context.adaptive_split_point(0, 10010, 6000).value(), qint64(7007));
        QCOMPARE(context.adaptive_split_point(0, 10010, 5005).value(), qint64(3003));  // a tie takes the smaller
    }

    // The targets lie on the cut, close to it and well clear of it. The first two would damage the
    // transition if they were used as they are, so the search has to move away from them.
    void transitions_are_never_cut_data() {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("preferred");
        QTest::newRow("short transition, target on the cut") << 0.1 << qint64(5005);
        QTest::newRow("one second, target near the cut") << 1.0 << qint64(5200);
        QTest::newRow("one second, target far") << 1.0 << qint64(2000);
    }
    void transitions_are_never_cut() {
        QFETCH(double, seconds);
        QFETCH(qint64, preferred);
        PlanTimeline timeline;
        timeline.request.settings.transition = QStringLiteral("クロスディゾルブ");
        timeline.request.settings.transition_duration_seconds = seconds;
        timeline.add(ClipKind::Video, 0, 5005);
        timeline.add(ClipKind::Video, 5005, 10010);
        const ExportPlanningContext context = timeline.context();
        // A split must keep twice the transition's length from the cut, and at least two frames.
        // For 0.1 s this is 200 ms; for 1 s it is 2000 ms, which leaves points up to 3005 or from
        // 7005 on.
        const std::int64_t margin = std::max<std::int64_t>(2 * 34, 2 * std::int64_t(seconds * 1000));
        const auto point = context.adaptive_split_point(0, 10010, preferred);
        QVERIFY(point);
        QVERIFY2(std::llabs(*point - 5005) >= margin, qPrintable(QString::number(*point)));
        const std::int64_t whole = context.expected_output_duration_ms(0, 10010);
        const std::int64_t halves = context.expected_output_duration_ms(0, *point) + context.expected_output_duration_ms(*point, 10010);
        // A split through a transition would change how much the clips overlap, and the chunks
        // joined together would no longer last as long as the whole. One frame of rounding is
        // allowed.
        QVERIFY(std::llabs(halves - whole) <= 34);
        // Rounding to the frame grid a second time must change nothing, which shows that the point
        // already lies on it.
        QCOMPARE(*point, sequence_timecode::quantize_ms(*point, 30000, 1001));
    }

    void a_range_with_no_transition_safe_point_stays_whole() {
        PlanTimeline timeline;
        timeline.request.settings.transition = QStringLiteral("クロスディゾルブ");
        // Two seconds ask for 4000 ms of distance, but either end of the range is only 3003 ms
        // from the cut. The planner must then return no point rather than an unsafe one.
        timeline.request.settings.transition_duration_seconds = 2.0;
        timeline.add(ClipKind::Video, 0, 3003);
        timeline.add(ClipKind::Video, 3003, 6006);
        // Every point of [0, 6006) lies within 4 s of the cut at 3003.
        QVERIFY(!timeline.context().adaptive_split_point(0, 6006).has_value());
    }

    void estimates_match_with_and_without_the_planning_index() {
        PlanTimeline timeline;
        // Each clip lasts 2002 ms and starts 1001 ms after the one before, on alternating tracks.
        // Clips on one track touch, those on the other overlap them by half, which gives the index
        // many boundaries to get wrong.
        for (int i = 0; i < 6; ++i) timeline.add(ClipKind::Video, i * 1001, (i + 2) * 1001, QStringLiteral("t%1").arg(i % 2));
        timeline.add(ClipKind::Text, 0, 8008, QStringLiteral("t9"));
        timeline.add(ClipKind::Shape, 500, 1500, QStringLiteral("t8"));
        ExportPlanningContext context = timeline.context();
        // These figures are taken before an index exists and serve as the reference for the same
        // calls inside the block.
        const std::int64_t segments = context.estimated_segment_count_for_range(0, 8008);
        const std::int64_t inputs = context.estimated_input_instances_for_range(0, 8008);
        const std::int64_t half = context.estimated_input_instances_for_range(2002, 5005);
        QVERIFY(inputs > 6);
        {
            // The index lives as long as this block. It may only make the estimates faster; an
            // answer that differed would move the split points.
            const ScopedPlanningIndex index(context, 0, 8008);
            QVERIFY(context.index().segment_boundaries.has_value());
            QCOMPARE(context.estimated_segment_count_for_range(0, 8008), segments);
            QCOMPARE(context.estimated_input_instances_for_range(0, 8008), inputs);
            // A range narrower than the one the index was built for must be answered correctly as
            // well, since splitting asks about ever smaller parts.
            QCOMPARE(context.estimated_input_instances_for_range(2002, 5005), half);
        }
        // Leaving the block empties the index, so that later calls cannot use boundaries meant for
        // another range.
        QVERIFY(!context.index().segment_boundaries.has_value());
        QVERIFY(!context.index().interval_cache.has_value());
    }

    // ---- Plan building ----------------------------------------------------------------

    void one_split_keeps_serials_two_and_three() {
        QTemporaryDir dir;
        PlanTimeline timeline;
        // Twenty shapes in a row, 20 x 1001 = 20020 ms, offer a clip boundary every 1001 ms.
        for (int i = 0; i < 20; ++i) timeline.add(ClipKind::Shape, i * 1001, (i + 1) * 1001, QStringLiteral("t%1").arg(i));
        ExportPlanningContext context = timeline.context();
        RecordingCompositor compositor;
        // The whole range measures more inputs than one run is given.
        compositor.inputs = [](const MsInterval &range) { return range.first == 0 && range.second == 20020 ? 40 : 10; };
        QStringList session;
        ChunkPlanRequest request = plan_request(dir, job(0, 20020), CPU_H264_MP4_GPL);
        request.session_log = [&](const QString &line) { session << line; };
        const ChunkedExportPlan plan = build_chunked_export_plan(context, request, compositor.function());
        QCOMPARE(plan.stages.size(), std::size_t(2));
        // The attempt on the whole range used up serial 1 before it was rejected. Serials are not
        // given out again, so the two halves carry 2 and 3.
        QVERIFY(plan.stages[0].output_path.endsWith(QStringLiteral("chunk_00002.velchunk")));
        QVERIFY(plan.stages[1].output_path.endsWith(QStringLiteral("chunk_00003.velchunk")));
        QVERIFY(plan.stages[0].audio_sidecar_path.endsWith(QStringLiteral("chunk_00002_audio.velaudio")));
        // The filter script of the rejected attempt stays in the folder; its serial shows that it
        // belongs to no stage.
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("filter_00001.txt"))));
        // The halves must meet exactly: a gap would lose frames and an overlap would repeat them.
        QCOMPARE(plan.stages[0].range.second, plan.stages[1].range.first);
        QCOMPARE(plan.chunk_ranges.size(), std::size_t(2));
        // The total is 10 + 10 from the stages that are kept; the 40 of the rejected attempt do
        // not count.
        QCOMPARE(plan.inputs, qint64(20));
        QVERIFY(session.filter(QStringLiteral("Adaptive chunk split: range_ms=0-20020 split_ms=")).size() == 1);
        QVERIFY(session.filter(QStringLiteral("reason=fanout")).size() == 1);

        const QStringList manifest = plan_read_text(dir.filePath(EXPORT_CHUNK_MANIFEST)).split(u'\n');
        QCOMPARE(manifest.value(0), QStringLiteral("Velmora Quill-34 chunked export plan"));
        QCOMPARE(manifest.value(2), QStringLiteral("Profile: cpu_h264_mp4_gpl"));
        QCOMPARE(manifest.value(6), QStringLiteral("Chunk audio sidecar: FLAC 48kHz exact-sample"));
        QCOMPARE(manifest.value(8), QStringLiteral("Expected frame rate: 30000/1001"));
        QCOMPARE(manifest.value(10), QStringLiteral("Final audio policy: exact-flac-sidecars+aac-reencode-sample-pts-reset"));
        QCOMPARE(manifest.value(11), QStringLiteral("Final timestamp mode: avoid_negative_ts=disabled"));
        QCOMPARE(manifest.value(16), QStringLiteral("Chunks: 2"));
        QCOMPARE(manifest.value(20), QStringLiteral("Windows argv target/hard limit: 24000/30000"));
        QCOMPARE(manifest.value(21), QString());
        // Chunks are numbered from 001 in playing order here, unlike the file serials, which start
        // at 2 in this plan.
        QVERIFY(manifest.value(22).startsWith(QStringLiteral("001: 00:00:00.000 ～ ")));
        QVERIFY(manifest.value(22).contains(QStringLiteral(" / inputs=10 / decode=software(not-requested) / filter=4bytes / argv=")));
        QVERIFY(manifest.value(23).startsWith(QStringLiteral("002: ")));

        const QStringList video = plan_read_text(dir.filePath(EXPORT_CHUNK_CONCAT_LIST)).split(u'\n', Qt::SkipEmptyParts);
        const QStringList audio = plan_read_text(dir.filePath(EXPORT_CHUNK_AUDIO_CONCAT_LIST)).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(video.size(), 2);
        // The two lists are joined side by side, so each video chunk needs its audio sidecar at
        // the same position.
        QCOMPARE(audio.size(), video.size());
        QCOMPARE(video[0], QStringLiteral("file '") + ffconcat_path(plan.stages[0].output_path) + u'\'');
    }

    void thirty_six_clips_over_the_whole_range_stay_one_stage() {
        QTemporaryDir dir;
        PlanTimeline timeline;
        // Every clip covers the whole range, so both halves of any split would still need all 36
        // inputs. Splitting gains nothing, and the single stage is kept although it is above the
        // cap of 35.
        for (int i = 0; i < 36; ++i) timeline.add(ClipKind::Video, 0, 20020, QStringLiteral("t%1").arg(i));
        ExportPlanningContext context = timeline.context();
        QCOMPARE(context.estimated_input_instances_for_range(0, 20020), qint64(36));
        RecordingCompositor compositor;
        compositor.inputs = [](const MsInterval &) { return 36; };
        QStringList session;
        ChunkPlanRequest request = plan_request(dir, job(0, 20020), HIGH_QUALITY_MOV);
        // Hardware decoding is asked for, so that the reason below comes from the number of inputs
        // and not from a missing request.
        request.requested_hw_decode = true;
        request.session_log = [&](const QString &line) { session << line; };
        const ChunkedExportPlan plan = build_chunked_export_plan(context, request, compositor.function());
        QCOMPARE(plan.stages.size(), std::size_t(1));
        QCOMPARE(plan.stages[0].decode_reason, QStringLiteral("input-fanout"));
        // The stage decodes in software already, so there is no slower way left to fall back to.
        QVERIFY(plan.stages[0].fallback_command.isEmpty());
        QCOMPARE(session.filter(QStringLiteral("Runtime input fanout retained after safe split search: range_ms=0-20020 "
                                               "inputs=36 cap=35 decode=software"))
                     .size(),
                 1);
        // MOV: no sidecars and no audio list; the join copies the audio.
        QVERIFY(plan.stages[0].audio_sidecar_path.isEmpty());
        QVERIFY(!QFile::exists(dir.filePath(EXPORT_CHUNK_AUDIO_CONCAT_LIST)));
        // The length limit belongs to the join with sidecars, where video and audio come from
        // separate inputs.
        QVERIFY(!plan.final_command.contains(QStringLiteral("-t")));
        QCOMPARE(plan.final_audio_policy, QStringLiteral("stream-copy"));
    }

    void length_splits_respect_the_chunk_length() {
        QTemporaryDir dir;
        PlanTimeline timeline;
        timeline.add(ClipKind::Video, 0, 30030);
        ExportPlanningContext context = timeline.context();
        RecordingCompositor compositor;
        ChunkPlanRequest request = plan_request(dir, job(0, 30030), LOSSLESS_MASTER_MKV);
        // The clip is three times this long, 3 x 10010 = 30030, and has no inner boundary, so the
        // splits must come from the length alone.
        request.chunk_length_ms = 10010;
        const ChunkedExportPlan plan = build_chunked_export_plan(context, request, compositor.function());
        // More than three is allowed: a split may fall short of the limit to land on a frame.
        QVERIFY(plan.stages.size() >= 3);
        std::int64_t previous = 0;
        for (const ExportChunkStage &stage : plan.stages) {
            QCOMPARE(stage.range.first, previous);
            // The limit holds for every stage after rounding to the frame grid, not just on
            // average.
            QVERIFY(stage.range.second - stage.range.first <= 10010);
            QCOMPARE(stage.range.first, sequence_timecode::quantize_ms(stage.range.first, 30000, 1001));
            previous = stage.range.second;
        }
        // Together with the check of each start above, this proves that the stages cover the job
        // from end to end.
        QCOMPARE(previous, qint64(30030));
    }

    void windows_rules_split_and_fail_only_when_asked_data() {
        QTest::addColumn<bool>("windows");
        QTest::addColumn<int>("argument_chars");
        QTest::addColumn<int>("stages");
        QTest::addColumn<bool>("fails");
        // The length limits are those of Windows. Elsewhere even 31000 characters are planned as
        // one stage without a word in the log.
        QTest::newRow("other platform, long command") << false << 31000 << 1 << false;
        // The output path brings the command just above the target of 24000, but far below the
        // limit of 30000. As no split is possible it is kept, and the log says so.
        QTest::newRow("windows, at target, cannot split") << true << 24000 << 1 << false;
        // With the output path added the command passes the hard limit, and since it could not be
        // started, planning has to fail.
        QTest::newRow("windows, at hard limit") << true << 30000 << 0 << true;
    }
    void windows_rules_split_and_fail_only_when_asked() {
        QFETCH(bool, windows);
        QFETCH(int, argument_chars);
        QFETCH(int, stages);
        QFETCH(bool, fails);
        QTemporaryDir dir;
        PlanTimeline timeline;
        timeline.add(ClipKind::Video, 0, 5005);
        ExportPlanningContext context = timeline.context();
        ChunkCompositor compositor = [&](const QString &output, const MsInterval &, const SegmentCompositorOptions &) {
            ChunkCompositorBuild build;
            build.arguments = {QString(argument_chars, u'x'), output};
            build.encoder = QStringLiteral("libx264");
            build.statistics.input_count = 1;  // a single input is never split
            return build;
        };
        QStringList session;
        ChunkPlanRequest request = plan_request(dir, job(0, 5005), STANDARD_MP4);
        request.windows_argv_rules = windows;
        request.session_log = [&](const QString &line) { session << line; };
        try {
            const ChunkedExportPlan plan = build_chunked_export_plan(context, request, compositor);
            // Reaching this line in a row that should fail means that the limit was not enforced.
            QVERIFY(!fails);
            QCOMPARE(int(plan.stages.size()), stages);
            QCOMPARE(session.filter(QStringLiteral("Adaptive chunk target retained below hard limit")).size(), windows ? 1 : 0);
        } catch (const Error &error) {
            QVERIFY2(fails, qPrintable(error.message()));
            // The last two digits are left open because the length includes the path of the
            // temporary folder, which changes from run to run.
            QVERIFY(error.message().contains(QStringLiteral("コマンド長: 30,0")));
            QVERIFY(error.message().contains(QStringLiteral("範囲: 00:00:00.000 ～ 00:00:05.005")));
        }
    }

    void a_failing_plan_restores_the_planning_index() {
        QTemporaryDir dir;
        PlanTimeline timeline;
        timeline.add(ClipKind::Video, 0, 5005);
        ExportPlanningContext context = timeline.context();
        // A value no planning would yield here, so that an index put back as it was can be told
        // from one that was rebuilt or cleared.
        context.index().video_cuts = std::vector<std::int64_t>{7};
        RecordingCompositor compositor;
        compositor.encoder = QStringLiteral("libopenh264");  // not the plan's encoder
        bool index_seen = false;
        compositor.before = [&](const MsInterval &) {
            // Proves that the index was really in use during the build; otherwise the checks after
            // the failure would pass without anything having been restored.
            index_seen = context.index().segment_boundaries.has_value() && context.index().interval_cache.has_value();
        };
        ChunkPlanRequest request = plan_request(dir, job(0, 5005), STANDARD_MP4);
        // The builder refuses chunks from an encoder other than the planned one, since the join
        // copies the video and needs the same stream format throughout.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, build_chunked_export_plan(context, request, compositor.function()));
        QVERIFY(index_seen);
        // The exception must not skip the restoring: the 7 is back, and the two fields that were
        // empty before are empty again.
        QCOMPARE(context.index().video_cuts, std::optional<std::vector<std::int64_t>>(std::vector<std::int64_t>{7}));
        QVERIFY(!context.index().interval_cache.has_value());
        QVERIFY(!context.index().segment_boundaries.has_value());
    }

    void concat_paths_escape_quotes_and_backslashes() {
        // Inside single quotes a quote cannot be escaped, so the text is closed, an escaped quote
        // is added and the text is opened again.
        QCOMPARE(ffconcat_path(QStringLiteral("/tmp/it's/chunk_00001.velchunk")),
                 QStringLiteral("/tmp/it'\\''s/chunk_00001.velchunk"));
        QVERIFY(!ffconcat_path(QStringLiteral("/tmp/a\\b.velchunk")).contains(u'\\'));
        // Each path becomes one line with the word file, the quoted path and a line break.
        QCOMPARE(chunk_concat_list_text({QStringLiteral("/x/a'b")}), QStringLiteral("file '/x/a'\\''b'\n"));
    }

    void final_command_follows_the_profile_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<bool>("normalize");
        QTest::addColumn<QString>("audio");  // the arguments between "-c:v copy" and "-avoid_negative_ts"
        QTest::addColumn<QString>("timestamps");
        // MP4 takes its audio from the sidecars, so it is always encoded to AAC. asetpts=N/SR/TB
        // counts the time from the samples, so that the joins between sidecars leave no jumps.
        QTest::newRow("mp4") << CPU_H264_MP4_GPL << false << "-af asetpts=N/SR/TB -c:a aac -b:a 192k" << "disabled";
        QTest::newRow("mp4 normalised") << CPU_H264_MP4_GPL << true << "-af asetpts=N/SR/TB,dynaudnorm -c:a aac -b:a 192k"
                                        << "disabled";
        // Only without normalising can the audio be copied. A filter works on decoded sound, so
        // the two normalised rows below have to encode again, each with the codec of its
        // container.
        QTest::newRow("mov") << HIGH_QUALITY_MOV << false << "-c:a copy" << "make_zero";
        QTest::newRow("mov normalised") << HIGH_QUALITY_MOV << true << "-af dynaudnorm -c:a pcm_s24le -ar 48000" << "make_zero";
        QTest::newRow("mkv normalised") << LOSSLESS_MASTER_MKV << true << "-af dynaudnorm -c:a flac -compression_level:a 8 -sample_fmt s32 -max_interleave_delta 0"
                                        << "make_zero";
    }
    void final_command_follows_the_profile() {
        QFETCH(QString, profile);
        QFETCH(bool, normalize);
        QFETCH(QString, audio);
        QFETCH(QString, timestamps);
        QTemporaryDir dir;
        PlanTimeline timeline;
        timeline.add(ClipKind::Video, 0, 5005);
        ExportPlanningContext context = timeline.context();
        RecordingCompositor compositor;
        ChunkPlanRequest request = plan_request(dir, job(0, 5005), profile);
        request.normalize_audio = normalize;
        // Asked for in every row, so that its absence further down can only be the profile's
        // doing.
        request.faststart = true;
        const ChunkedExportPlan plan = build_chunked_export_plan(context, request, compositor.function());
        // Even a single stage goes through the join, which is what gives the file its final audio
        // and container settings.
        QCOMPARE(plan.stages.size(), std::size_t(1));
        const QString line = plan.final_command.join(u' ');
        // 10 is the length of "-c:v copy " with its blank, so the cut starts at the first audio
        // argument.
        const qsizetype from = line.indexOf(QStringLiteral("-c:v copy ")) + 10;
        const qsizetype to = line.indexOf(QStringLiteral(" -avoid_negative_ts"));
        QCOMPARE(line.mid(from, to - from), audio);
        QVERIFY(line.contains(QStringLiteral("-avoid_negative_ts ") + timestamps + QStringLiteral(" -max_muxing_queue_size 4096")));
        QVERIFY(line.startsWith(QStringLiteral("/opt/ffmpeg/ffmpeg -y -hide_banner -loglevel error -nostdin -fflags +genpts -f "
                                               "concat -safe 0 -i ")));
        const ExportProfile &p = export_profile(profile);
        QCOMPARE(plan.final_command.last(), request.output_path);
        // The last six arguments are these five and the output path, which ffmpeg expects at the
        // end. "-progress pipe:1" makes it report its progress on standard output.
        QCOMPARE(plan.final_command.mid(plan.final_command.size() - 6, 5),
                 (QStringList{"-progress", "pipe:1", "-nostats", "-f", p.muxer}));
        QCOMPARE(line.contains(QStringLiteral("-movflags +faststart")), p.faststart_allowed);
        if (export_profile_uses_audio_sidecars(p)) {
            // Input 0 is the list of video chunks and input 1 the list of sidecars; the audio
            // inside the chunks is left out.
            QVERIFY(line.contains(QStringLiteral("-map 0:v:0 -map 1:a:0")));
            // The planned length in seconds with six decimals ends both streams together: 5005 ms
            // would read 5.005000.
            QVERIFY(line.contains(QStringLiteral(" -t ") + QString::number(plan.planned_duration_ms / 1000.0, 'f', 6)));
            // The copied video keeps the chunks' own zero start: shifted by
            // the unmapped chunk audio's priming, it would lag the sidecars.
            QVERIFY(plan.final_command.contains(QStringLiteral("-copyts")));
        } else {
            // One list supplies both streams here, so they share their timing and need no length
            // limit.
            QVERIFY(line.contains(QStringLiteral("-map 0:v:0 -map 0:a:0")));
            QVERIFY(!plan.final_command.contains(QStringLiteral("-copyts")));
        }
    }
};

QTEST_GUILESS_MAIN(TestChunkPlanning)
#include "tst_chunk_planning.moc"
