// The segment compositor: small timelines built in code over tiny generated
// sources, their argument lists and filter graphs, each rendered by the real
// ffmpeg through the export worker (length, profile and full decode checks,
// atomic commit); the refusals with their texts.
#include "core/errors.h"
#include "core/sequence_timecode.h"
#include "export/effect_filters.h"
#include "export/export_worker.h"
#include "export/segment_compositor.h"
#include "media/media.h"
#include "support/rendering_compare.h"
#include "support/test_support.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <deque>
#include <map>
#include <tuple>

using namespace velmora;

namespace {

// A 320x180 sequence at 25 fps exported with libx264 into MP4.
struct Timeline {
    std::deque<LayerState> clips;
    std::deque<std::optional<VideoInfo>> media;
    std::map<const LayerState *, std::pair<std::int64_t, std::int64_t>> source_sizes;  // beyond the defaults
    SegmentCompositorRequest request;

    Timeline() {
        request.ffmpeg_path = testing::find_program(QStringLiteral("ffmpeg"));
        VideoInfo sequence;
        sequence.width = 320;
        sequence.height = 180;
        sequence.fps = 25.0;
        sequence.duration_ms = 4000;
        request.sequence_info = sequence;
        request.fps_num = 25;
        request.fps_den = 1;
        request.canvas_width = 320;
        request.canvas_height = 180;
        request.canvas_color = QStringLiteral("#102030");
        request.project_duration_ms = 4000;
        request.settings.profile_key = CPU_H264_MP4_GPL;
        request.settings.encoder = QStringLiteral("libx264");
        request.settings.normalize = false;
        request.available_encoders = {QStringLiteral("libx264")};
        request.processor_count = 2;
    }
    // A 64x36 sequence at num/den, the size of the numbered sources.
    void use_small_sequence(int num, int den) {
        request.fps_num = num;
        request.fps_den = den;
        request.sequence_info->width = 64;
        request.sequence_info->height = 36;
        request.sequence_info->fps = double(num) / den;
        request.canvas_width = 64;
        request.canvas_height = 36;
    }
    LayerState &add(ClipKind kind, std::int64_t start, std::int64_t end, const std::optional<VideoInfo> &info = {},
                    const QString &path = QString()) {
        clips.push_back(LayerState{});
        LayerState &clip = clips.back();
        clip.layer_id = QStringLiteral("clip%1").arg(clips.size());
        clip.kind = kind;
        if (!path.isEmpty()) clip.path = path;
        clip.x = 0;
        clip.y = 0;
        clip.width = 320;
        clip.height = 180;
        clip.start_ms = start;
        clip.end_ms = end;
        clip.z_index = static_cast<std::int64_t>(clips.size());
        clip.source_duration_ms = info ? info->duration_ms : 0;
        clip.audio_enabled = info && info->has_audio;
        media.push_back(info);
        return clip;
    }
    SegmentCompositorRequest finished_request() {
        SegmentCompositorRequest out = request;
        out.clips.clear();
        for (std::size_t i = 0; i < clips.size(); ++i) {
            std::pair<std::int64_t, std::int64_t> size{320, 180};
            if (media[i] && media[i]->width > 0) size = {media[i]->width, media[i]->height};
            if (clips[i].kind == ClipKind::Shape || clips[i].kind == ClipKind::Text)
                size = {std::int64_t(clips[i].width), std::int64_t(clips[i].height)};
            if (source_sizes.count(&clips[i])) size = source_sizes.at(&clips[i]);
            out.clips.push_back({&clips[i], media[i], size, {0, 0}});
        }
        return out;
    }
};

struct Rendered {
    SegmentCompositorResult command;
    SegmentCompositorStatistics statistics;
    bool success = false;
    QString message;
};

// Builds the command with a filter script and renders it over an existing
// destination through the worker with every output check.
Rendered render(Timeline &timeline, const QTemporaryDir &dir, const std::vector<MsInterval> &ranges,
                SegmentCompositorOptions options = {}, const QString &frame_rate = QStringLiteral("25")) {
    Rendered out;
    const QString destination = dir.filePath(QStringLiteral("out/movie.mp4"));
    QDir().mkpath(QFileInfo(destination).absolutePath());
    options.filter_script_path = dir.filePath(QStringLiteral("work/filter_complex.txt"));
    out.command = build_export_command(timeline.finished_request(), destination, ranges, options, &out.statistics);
    ExportWorkerOptions worker_options;
    worker_options.command = out.command.arguments;
    worker_options.output_path = destination;
    worker_options.total_duration_ms = out.command.expected_duration_ms;
    worker_options.expected_duration_ms = out.command.expected_duration_ms;
    worker_options.ffprobe_path = testing::find_program(QStringLiteral("ffprobe"));
    worker_options.expectations.container = {QStringLiteral("mp4")};
    worker_options.expectations.video_codec = {QStringLiteral("h264")};
    worker_options.expectations.audio_codec = {QStringLiteral("aac")};
    worker_options.expectations.frame_rate = frame_rate;
    ExportWorker worker(worker_options);
    QObject::connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &message) {
        out.success = ok;
        out.message = message;
    }, Qt::DirectConnection);
    worker.start();
    worker.wait();
    return out;
}

VideoInfo compositor_probe(const QString &path) {
    return media::probe_video(testing::find_program(QStringLiteral("ffprobe")), path);
}

// Standard error of an ffmpeg run at the normal log level (the ssim filter
// prints its result there); empty when ffmpeg fails.
QString ffmpeg_report(const QStringList &arguments) {
    QProcess process;
    process.start(testing::find_program(QStringLiteral("ffmpeg")), QStringList{"-hide_banner", "-nostdin"} + arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardError() + process.readAllStandardOutput());
}

// The overall structural similarity of two files' pictures seen at a
// quarter of their size, -1 when they cannot be compared.  At that size the
// rounding of colour conversions and the encoder's noise are gone, while a
// layer misplaced, missing, too opaque or wrongly coloured still shows.
double picture_similarity(const QString &first, const QString &second) {
    const QString report = ffmpeg_report({"-i", first, "-i", second, "-lavfi",
                                          "[0:v]scale=iw/4:ih/4:flags=area[a];[1:v]scale=iw/4:ih/4:flags=area[b];"
                                          "[a][b]ssim",
                                          "-f", "null", "-"});
    const qsizetype at = report.lastIndexOf(QStringLiteral("All:"));
    return at < 0 ? -1.0 : report.mid(at + 4).section(u' ', 0, 0).toDouble();
}

// How many pictures a file holds and a digest of its decoded sound.
std::pair<int, QString> frames_and_sound(const QString &path) {
    const QString frames = ffmpeg_report({"-i", path, "-map", "0:v", "-f", "framemd5", "-"});
    const QString sound = ffmpeg_report({"-i", path, "-map", "0:a", "-f", "md5", "-"});
    return {int(frames.count(QStringLiteral("\n0,"))), sound.section(QStringLiteral("MD5="), 1, 1).trimmed()};
}

// The level in dB of each 1 ms window of [from, to).
QList<double> window_levels(const std::vector<float> &sound, qsizetype from, qsizetype to) {
    QList<double> levels;
    for (qsizetype at = std::max<qsizetype>(from, 0); at + 48 <= to && at + 48 <= qsizetype(sound.size()); at += 48) {
        double energy = 0.0;
        for (qsizetype n = at; n < at + 48; ++n) energy += double(sound[n]) * sound[n];
        levels << 10.0 * std::log10(std::max(1e-12, energy / 48.0));
    }
    return levels;
}

// The colours of an exported frame held to expected ones, each within a
// tolerance in levels per channel; the misses, named.
struct ColourCheck {
    QImage exported;
    int tolerance = 2;
    QStringList wrong;
    void check(const QString &name, QPoint at, const QColor &expected) {
        const QColor seen = testing::mean_colour(exported, at);
        if (testing::colour_difference(seen, expected) > tolerance)
            wrong << QStringLiteral("%1 %2 for %3").arg(name, seen.name(), expected.name());
    }
};

}  // namespace

class TestSegmentCompositor : public QObject {
    Q_OBJECT
    QTemporaryDir media_dir_;
    QString video_;      // 2 s 160x90 at 25 fps with one sine stream
    QString image_;      // a 64x48 PNG
    std::optional<VideoInfo> video_info_;

    // A 200-frame source at `rate` drawing its frame numbers, made once.
    QString numbered_source(const QString &rate, QString *error) {
        QString name = rate;
        const QString path = media_dir_.filePath(QStringLiteral("numbered_%1.mp4").arg(name.replace(u'/', u'_')));
        if (QFileInfo::exists(path) || testing::make_numbered_video(path, 200, rate, true, error)) return path;
        return {};
    }

    // 4 s of a 1 kHz tone with seeded noise (so that it matches itself at
    // one lag only), 48 kHz stereo PCM, made once.
    QString tone_with_noise(QString *error) {
        const QString path = media_dir_.filePath(QStringLiteral("tone.wav"));
        if (QFileInfo::exists(path) ||
            testing::run_ffmpeg({"-f", "lavfi", "-i", "sine=frequency=1000:sample_rate=48000:duration=4", "-f", "lavfi",
                                 "-i", "anoisesrc=r=48000:a=0.15:seed=7:d=4", "-filter_complex",
                                 "[0:a]volume=2[t];[t][1:a]amix=inputs=2:normalize=0,aformat=channel_layouts=stereo",
                                 "-c:a", "pcm_s16le", path},
                                error))
            return path;
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        if (testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg missing");
        video_ = media_dir_.filePath(QStringLiteral("source.mp4"));
        QString error;
        QVERIFY2(testing::make_test_video(video_, 2.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        video_info_ = compositor_probe(video_);
        image_ = media_dir_.filePath(QStringLiteral("still.png"));
        QImage image(64, 48, QImage::Format_ARGB32);
        image.fill(QColor(200, 40, 40, 255));
        QVERIFY(image.save(image_));
    }

    void one_clip() {
        Timeline timeline;
        timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}});
        QVERIFY2(out.success, qPrintable(out.message));
        QVERIFY(out.command.filter_graph.contains(QStringLiteral("[segv0]null[vcat]")));
        QVERIFY(out.command.filter_graph.contains(QStringLiteral("[sega0]anull[acat]")));
        QVERIFY(out.command.filter_graph.startsWith(QStringLiteral("color=c=0x102030:s=320x180:r=25/1:d=0.020000")));
        QCOMPARE(out.command.video_encoder, QStringLiteral("libx264"));
        QCOMPARE(out.statistics.composition_segments, 1);
        QCOMPARE(out.statistics.input_count, 1);
        QVERIFY(!out.command.filter_graph.contains(media_dir_.path()));  // no path ever in the graph
        const QStringList &args = out.command.arguments;
        QFile script(args.value(args.indexOf(QStringLiteral("-filter_complex_script")) + 1));
        QVERIFY(script.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(script.readAll()), out.command.filter_graph);
        QVERIFY(args.contains(QStringLiteral("file:") + QFileInfo(video_).canonicalFilePath()));
        QCOMPARE(args.value(args.indexOf(QStringLiteral("-t")) + 1), QStringLiteral("1.000000"));
        QVERIFY(args.contains(QStringLiteral("+faststart")));
    }

    void cut_with_each_transition_data() {
        QTest::addColumn<QString>("transition");
        QTest::addColumn<QString>("join");
        QTest::newRow("none") << "なし" << "concat=n=2:v=1:a=0[vcat]";
        // Groups of 25 frames at 25 fps: the overlap is half a group in whole
        // frames (12), starting at frame 13 (its offset a millisecond early).
        QTest::newRow("dissolve") << "クロスディゾルブ" << "xfade=transition=fade:duration=0.480000:offset=0.519000";
        QTest::newRow("black") << "暗転" << "xfade=transition=fadeblack";
        QTest::newRow("wipe left") << "左ワイプ" << "xfade=transition=wipeleft";
        QTest::newRow("wipe right") << "右ワイプ" << "xfade=transition=wiperight";
    }
    void cut_with_each_transition() {
        QFETCH(QString, transition);
        QFETCH(QString, join);
        Timeline timeline;
        timeline.request.settings.transition = transition;
        timeline.add(ClipKind::Video, 0, 1000, video_info_, video_).track_id = QStringLiteral("v1");
        LayerState &second = timeline.add(ClipKind::Video, 1000, 2000, video_info_, video_);
        second.track_id = QStringLiteral("v1");
        second.source_in_ms = 500;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 2000}});
        QVERIFY2(out.success, qPrintable(out.message));
        QVERIFY2(out.command.filter_graph.contains(join), qPrintable(out.command.filter_graph));
        QCOMPARE(out.statistics.composition_segments, 2);
        QCOMPARE(out.statistics.transition_count, transition == QStringLiteral("なし") ? 0 : 1);
        if (transition != QStringLiteral("なし"))
            QVERIFY(out.command.filter_graph.contains(QStringLiteral("acrossfade=d=0.480000:c1=tri:c2=tri")));
        // The second input is seeked to its own source window.
        QVERIFY(out.command.arguments.contains(QStringLiteral("0.500000")));
    }

    // Clips of a few frames each, cut from sources that draw their own frame
    // numbers, every clip starting at another source frame: the export of a
    // range has exactly the range's frames, and every output frame is the
    // source frame the timeline shows at that frame's time, before, at and
    // after every join.  Clips on one track meet at video cuts (groups
    // joined); clips on alternating tracks join inside one group.
    void every_join_is_frame_exact_data() {
        QTest::addColumn<int>("fps_num");
        QTest::addColumn<int>("fps_den");
        QTest::addColumn<int>("joins");
        QTest::addColumn<bool>("alternating_tracks");
        for (const auto &[num, den] : {std::pair{30, 1}, std::pair{30000, 1001}, std::pair{25, 1}}) {
            for (const auto &[joins, alternating] : {std::pair{1, false}, std::pair{2, true}, std::pair{5, false}}) {
                const QByteArray name = QStringLiteral("%1/%2 %3 joins%4")
                                            .arg(num)
                                            .arg(den)
                                            .arg(joins)
                                            .arg(alternating ? QStringLiteral(" across tracks") : QString())
                                            .toUtf8();
                QTest::newRow(name.constData()) << num << den << joins << alternating;
            }
        }
    }
    void every_join_is_frame_exact() {
        QFETCH(int, fps_num);
        QFETCH(int, fps_den);
        QFETCH(int, joins);
        QFETCH(bool, alternating_tracks);
        const QString rate = QStringLiteral("%1/%2").arg(fps_num).arg(fps_den);
        QString error;
        const QString source = numbered_source(rate, &error);
        QVERIFY2(!source.isEmpty(), qPrintable(error));
        const VideoInfo info = compositor_probe(source);
        const auto ms = [&](std::int64_t frame) {
            return sequence_timecode::ms_from_frame_index(frame, fps_num, fps_den);
        };

        Timeline timeline;
        timeline.use_small_sequence(fps_num, fps_den);
        // Clip k covers sequence frames [first[k], first[k + 1]) and starts at
        // source frame 30 k + 7; odd lengths put the joins between milliseconds.
        std::vector<std::int64_t> first{0};
        for (int k = 0; k <= joins; ++k) first.push_back(first.back() + 11 + 2 * k);
        for (int k = 0; k <= joins; ++k) {
            LayerState &clip = timeline.add(ClipKind::Video, ms(first[k]), ms(first[k + 1]), info, source);
            clip.width = 64;
            clip.height = 36;
            clip.source_in_ms = ms(30 * k + 7);
            clip.track_id = alternating_tracks && k % 2 ? QStringLiteral("v2") : QStringLiteral("v1");
        }
        // The range starts two frames into the first clip and ends three
        // frames before the end of the last.
        const std::int64_t range_first = 2, range_end = first.back() - 3;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{ms(range_first), ms(range_end)}}, {}, rate);
        QVERIFY2(out.success, qPrintable(out.message + QLatin1Char('\n') + out.command.filter_graph));

        const QList<int> numbers = testing::read_frame_numbers(dir.filePath(QStringLiteral("out/movie.mp4")), &error);
        QVERIFY2(!numbers.isEmpty(), qPrintable(error));
        QList<int> expected;
        for (std::int64_t frame = range_first; frame < range_end; ++frame) {
            const auto k = std::upper_bound(first.begin(), first.end(), frame) - first.begin() - 1;
            expected << int(30 * k + 7 + (frame - first[k]));
        }
        QCOMPARE(numbers, expected);
    }

    // Three clips of one second meeting at two video cuts, joined by 0.5 s
    // dissolves: the overlaps follow the expected-length rule and the file
    // has every frame of the expected output length, starting with the first
    // clip's first frame.
    void transitions_keep_the_expected_length_data() {
        QTest::addColumn<int>("fps_num");
        QTest::addColumn<int>("fps_den");
        QTest::newRow("30") << 30 << 1;
        QTest::newRow("30000/1001") << 30000 << 1001;
    }
    void transitions_keep_the_expected_length() {
        QFETCH(int, fps_num);
        QFETCH(int, fps_den);
        const QString rate = QStringLiteral("%1/%2").arg(fps_num).arg(fps_den);
        QString error;
        const QString source = numbered_source(rate, &error);
        QVERIFY2(!source.isEmpty(), qPrintable(error));
        const VideoInfo info = compositor_probe(source);
        Timeline timeline;
        timeline.use_small_sequence(fps_num, fps_den);
        timeline.request.settings.transition = QStringLiteral("クロスディゾルブ");
        timeline.request.settings.transition_duration_seconds = 0.5;
        for (int k = 0; k < 3; ++k) {
            LayerState &clip = timeline.add(ClipKind::Video, 1000 * k, 1000 * (k + 1), info, source);
            clip.width = 64;
            clip.height = 36;
            clip.track_id = QStringLiteral("v1");
            clip.source_in_ms = 1000 + 1000 * k;
        }
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 3000}}, {}, rate);
        QVERIFY2(out.success, qPrintable(out.message));
        // Clip edges at whole seconds lie on the grid at 30 fps; at 30000/1001
        // they move onto the nearest frames (1001, 2002 ms).  Three groups of
        // 30 frames overlap by 15 frames twice: 60 frames.
        QCOMPARE(out.command.expected_duration_ms, fps_den == 1 ? 2000 : 2002);
        QCOMPARE(out.statistics.transition_durations_ms,
                 (std::vector<std::int64_t>{fps_den == 1 ? 500 : 501, fps_den == 1 ? 500 : 501}));

        const QList<int> numbers = testing::read_frame_numbers(dir.filePath(QStringLiteral("out/movie.mp4")), &error);
        QVERIFY2(!numbers.isEmpty(), qPrintable(error));
        const auto frame = [&](std::int64_t ms) { return sequence_timecode::frame_index_from_ms(ms, fps_num, fps_den); };
        // Every frame that starts before the expected end is there.
        const std::int64_t frames = (std::int64_t(out.command.expected_duration_ms) * fps_num + 1000 * fps_den - 1) /
                                    (1000 * std::int64_t(fps_den));
        QCOMPARE(numbers.size(), frames);
        QCOMPARE(numbers.first(), frame(1000));
        // Past the second transition the last clip runs on its own to the
        // end of the file: its 30th frame.
        QCOMPARE(numbers.last(), int(frame(3000)) + 29);
    }

    // Three clips meeting at two video cuts, their edges off whole seconds
    // (61, 61 and 47 frames), joined by 0.5 s dissolves: the file has the
    // frames the timing model gives, and every frame outside a transition
    // shows the source frame the timeline puts there.  Overlaps rounded to
    // whole milliseconds started the second transition a frame late.
    void dissolves_stay_on_the_frame_grid_data() {
        QTest::addColumn<int>("fps_num");
        QTest::addColumn<int>("fps_den");
        QTest::newRow("30") << 30 << 1;
        QTest::newRow("30000/1001") << 30000 << 1001;
        QTest::newRow("25") << 25 << 1;
    }
    void dissolves_stay_on_the_frame_grid() {
        QFETCH(int, fps_num);
        QFETCH(int, fps_den);
        const QString rate = QStringLiteral("%1/%2").arg(fps_num).arg(fps_den);
        QString error;
        const QString source = numbered_source(rate, &error);
        QVERIFY2(!source.isEmpty(), qPrintable(error));
        const VideoInfo info = compositor_probe(source);
        const auto ms = [&](std::int64_t frame) {
            return sequence_timecode::ms_from_frame_index(frame, fps_num, fps_den);
        };
        Timeline timeline;
        timeline.use_small_sequence(fps_num, fps_den);
        timeline.request.settings.transition = QStringLiteral("クロスディゾルブ");
        timeline.request.settings.transition_duration_seconds = 0.5;
        const std::vector<std::int64_t> lengths{61, 61, 47}, source_first{5, 90, 20};
        std::int64_t first = 0;
        for (std::size_t k = 0; k < lengths.size(); ++k) {
            LayerState &clip = timeline.add(ClipKind::Video, ms(first), ms(first + lengths[k]), info, source);
            clip.width = 64;
            clip.height = 36;
            clip.track_id = QStringLiteral("v1");
            clip.source_in_ms = ms(source_first[k]);
            first += lengths[k];
        }
        timeline.request.project_duration_ms = ms(first);
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, ms(first)}}, {}, rate);
        QVERIFY2(out.success, qPrintable(out.message + QLatin1Char('\n') + out.command.filter_graph));

        // 0.5 s is 15 frames at 30 and 30000/1001, 13 at 25 (12.5 rounds up);
        // the last group allows half its 47 frames.
        const std::int64_t requested = fps_num == 25 ? 13 : 15;
        const std::vector<std::int64_t> overlaps{requested, std::min<std::int64_t>(requested, 23)};
        std::vector<std::int64_t> group_start{0};  // output frame where each group starts
        std::int64_t total = lengths[0];
        for (std::size_t j = 1; j < lengths.size(); ++j) {
            group_start.push_back(total - overlaps[j - 1]);
            total += lengths[j] - overlaps[j - 1];
        }
        const QList<int> numbers = testing::read_frame_numbers(dir.filePath(QStringLiteral("out/movie.mp4")), &error);
        QVERIFY2(!numbers.isEmpty(), qPrintable(error));
        QCOMPARE(numbers.size(), total);
        // The timing model's length holds exactly these frames.
        const std::int64_t expected = out.command.expected_duration_ms;
        QCOMPARE((expected * fps_num + 1000 * fps_den - 1) / (1000 * std::int64_t(fps_den)), total);
        for (std::int64_t frame = 0; frame < total; ++frame) {
            const auto j = std::size_t(std::upper_bound(group_start.begin(), group_start.end(), frame) - group_start.begin() - 1);
            const std::int64_t into = frame - group_start[j];
            if (j > 0 && into < overlaps[j - 1]) continue;  // blended by the transition
            QVERIFY2(numbers.at(frame) == source_first[j] + into,
                     qPrintable(QStringLiteral("frame %1 shows %2, expected %3")
                                    .arg(frame)
                                    .arg(numbers.at(frame))
                                    .arg(source_first[j] + into)));
        }
    }

    // A continuous sound (a 1 kHz tone with seeded noise, so that it matches
    // itself at one lag only) under segments that change: a title starts and
    // ends over it, and its clip is cut in two that continue the source.
    // The exported sound lines up with the source within a sample at the
    // start, at every boundary and at the end, and no millisecond near a
    // boundary drops in level: the limiter of every segment's mix delayed
    // its output by 5 ms, a hole at every boundary.
    void sound_has_no_lag_and_no_hole_at_segment_boundaries() {
        QString error;
        const QString tone = tone_with_noise(&error);
        QVERIFY2(!tone.isEmpty(), qPrintable(error));
        const VideoInfo info = media::probe_audio(testing::find_program(QStringLiteral("ffprobe")), tone);
        QVERIFY(!info.audio_streams.isEmpty());
        const std::vector<float> source = testing::decoded_sound(tone);
        QVERIFY(source.size() > 48000 * 3);

        const int num = 30000, den = 1001;
        const auto ms = [&](std::int64_t frame) { return sequence_timecode::ms_from_frame_index(frame, num, den); };
        Timeline timeline;
        timeline.use_small_sequence(num, den);
        timeline.add(ClipKind::Audio, 0, ms(40), info, tone).track_id = QStringLiteral("a1");
        LayerState &rest = timeline.add(ClipKind::Audio, ms(40), ms(80), info, tone);
        rest.track_id = QStringLiteral("a1");
        rest.source_in_ms = ms(40);
        LayerState &title = timeline.add(ClipKind::Text, ms(15), ms(55));
        title.text_style.text = QStringLiteral("Velmora");
        title.width = 60;
        title.height = 30;
        title.text_style.font_size = 12;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, ms(80)}}, {}, QStringLiteral("30000/1001"));
        QVERIFY2(out.success, qPrintable(out.message + QLatin1Char('\n') + out.command.filter_graph));
        QCOMPARE(out.statistics.composition_segments, 4);
        const std::vector<float> sound = testing::decoded_sound(dir.filePath(QStringLiteral("out/movie.mp4")));
        // The decoder gives the AAC stream's last frame of 1024 samples whole.
        const qsizetype length = qsizetype(ms(80)) * 48;
        QVERIFY2(qsizetype(sound.size()) >= length - 48 && qsizetype(sound.size()) <= length + 1024,
                 qPrintable(QString::number(sound.size())));

        // Start, the three boundaries, the end: 20 ms around each.
        QList<qsizetype> places{0};
        for (const std::int64_t boundary : {ms(15), ms(40), ms(55)}) places << qsizetype(boundary) * 48;
        places << length;
        for (const qsizetype at : places) {
            const qsizetype from = std::max<qsizetype>(0, at - 480), to = std::min(length, at + 480);
            const int lag = testing::best_lag(source, sound, from, to);
            QVERIFY2(std::abs(lag) <= 1, qPrintable(QStringLiteral("lag %1 at sample %2").arg(lag).arg(at)));
            QList<double> levels = window_levels(sound, from, to);
            QVERIFY(levels.size() >= 9);
            QList<double> sorted = levels;
            std::sort(sorted.begin(), sorted.end());
            const double typical = sorted.at(sorted.size() / 2);
            for (qsizetype w = 0; w < levels.size(); ++w)
                QVERIFY2(levels.at(w) >= typical - 3.0,
                         qPrintable(QStringLiteral("window %1 near sample %2: %3 dB, typical %4 dB")
                                        .arg(w)
                                        .arg(at)
                                        .arg(levels.at(w))
                                        .arg(typical)));
        }
    }

    // Two numbered clips cut or dissolved on one track, with a sound of
    // their own cut at the same place, against an ffmpeg rendering written
    // by hand from the same sources: the same frames in the same places
    // (those inside the dissolve blend and are left out), and the sound
    // within 2 samples at the start, around the join and at the end.
    void matches_a_hand_written_rendering_data() {
        QTest::addColumn<int>("fps_num");
        QTest::addColumn<int>("fps_den");
        QTest::addColumn<bool>("dissolve");
        for (const auto &[num, den] : {std::pair{30, 1}, std::pair{30000, 1001}})
            for (const bool dissolve : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2/%3").arg(dissolve ? "dissolve" : "cut").arg(num).arg(den)))
                    << num << den << dissolve;
    }
    void matches_a_hand_written_rendering() {
        QFETCH(int, fps_num);
        QFETCH(int, fps_den);
        QFETCH(bool, dissolve);
        const QString rate = QStringLiteral("%1/%2").arg(fps_num).arg(fps_den);
        QString error;
        const QString video = numbered_source(rate, &error);
        QVERIFY2(!video.isEmpty(), qPrintable(error));
        const QString tone = tone_with_noise(&error);
        QVERIFY2(!tone.isEmpty(), qPrintable(error));
        const VideoInfo video_info = compositor_probe(video);
        const VideoInfo tone_info = media::probe_audio(testing::find_program(QStringLiteral("ffprobe")), tone);
        const auto ms = [&](std::int64_t frame) {
            return sequence_timecode::ms_from_frame_index(frame, fps_num, fps_den);
        };
        // Clip A: frames 0..41 from source frame 10; clip B: 38 frames from
        // source frame 120.  Sound X under A from 0 ms, sound Y under B from
        // 2000 ms of the tone.
        const std::int64_t length_a = 41, length_b = 38, first_a = 10, first_b = 120, sound_y_ms = 2000;
        Timeline timeline;
        timeline.use_small_sequence(fps_num, fps_den);
        if (dissolve) timeline.request.settings.transition = QStringLiteral("クロスディゾルブ");
        for (const auto &[start, end, first] : {std::tuple{std::int64_t(0), length_a, first_a},
                                                std::tuple{length_a, length_a + length_b, first_b}}) {
            LayerState &clip = timeline.add(ClipKind::Video, ms(start), ms(end), video_info, video);
            clip.width = 64;
            clip.height = 36;
            clip.track_id = QStringLiteral("v1");
            clip.source_in_ms = ms(first);
            clip.audio_enabled = false;
        }
        timeline.add(ClipKind::Audio, 0, ms(length_a), tone_info, tone).track_id = QStringLiteral("a1");
        LayerState &sound_y = timeline.add(ClipKind::Audio, ms(length_a), ms(length_a + length_b), tone_info, tone);
        sound_y.track_id = QStringLiteral("a1");
        sound_y.source_in_ms = sound_y_ms;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, ms(length_a + length_b)}}, {}, rate);
        QVERIFY2(out.success, qPrintable(out.message + QLatin1Char('\n') + out.command.filter_graph));

        // The reference: whole frames and whole samples cut from the sources.
        const std::int64_t overlap = dissolve ? 15 : 0;  // 0.5 s on either grid
        const std::int64_t frames = length_a + length_b - overlap;
        const auto seconds = [&](double frame_count) {
            return QString::number(frame_count * fps_den / fps_num, 'f', 6);
        };
        const std::int64_t samples_x = ms(length_a) * 48, samples_y = (ms(length_a + length_b) - ms(length_a)) * 48;
        QString graph = QStringLiteral("[0:v]trim=start_frame=%1:end_frame=%2,setpts=N/FRAME_RATE/TB%3[va];"
                                       "[0:v]trim=start_frame=%4:end_frame=%5,setpts=N/FRAME_RATE/TB[vb];"
                                       "[1:a]atrim=start_sample=0:end_sample=%6,asetpts=PTS-STARTPTS[ax];"
                                       "[1:a]atrim=start_sample=%7:end_sample=%8,asetpts=PTS-STARTPTS[ay];")
                            .arg(first_a)
                            .arg(first_a + length_a)
                            .arg(dissolve ? QStringLiteral(",tpad=stop_mode=clone:stop=2") : QString())
                            .arg(first_b)
                            .arg(first_b + length_b)
                            .arg(samples_x)
                            .arg(sound_y_ms * 48)
                            .arg(sound_y_ms * 48 + samples_y);
        if (dissolve)
            graph += QStringLiteral("[va][vb]xfade=transition=fade:duration=%1:offset=%2,trim=end_frame=%3[v];"
                                    "[ax][ay]acrossfade=d=%1:c1=tri:c2=tri[a]")
                         .arg(seconds(double(overlap)), seconds(length_a - overlap - 0.5))
                         .arg(frames);
        else
            graph += QStringLiteral("[va][vb]concat=n=2:v=1:a=0[v];[ax][ay]concat=n=2:v=0:a=1[a]");
        const QString reference = dir.filePath(QStringLiteral("reference.mkv"));
        QVERIFY2(testing::run_ffmpeg({"-i", video, "-i", tone, "-filter_complex", graph, "-map", "[v]", "-map", "[a]",
                                      "-c:v", "libx264", "-qp", "0", "-c:a", "pcm_s16le", reference},
                                     &error),
                 qPrintable(error));

        const QString exported = dir.filePath(QStringLiteral("out/movie.mp4"));
        const QList<int> expected = testing::read_frame_numbers(reference, &error);
        QCOMPARE(expected.size(), frames);
        const QList<int> numbers = testing::read_frame_numbers(exported, &error);
        QCOMPARE(numbers.size(), expected.size());
        for (qsizetype frame = 0; frame < numbers.size(); ++frame) {
            if (frame >= length_a - overlap && frame < length_a) continue;  // blended
            QVERIFY2(expected.at(frame) >= 0 && numbers.at(frame) == expected.at(frame),
                     qPrintable(QStringLiteral("frame %1: %2, reference %3").arg(frame).arg(numbers.at(frame)).arg(expected.at(frame))));
        }

        const std::vector<float> reference_sound = testing::decoded_sound(reference);
        const std::vector<float> sound = testing::decoded_sound(exported);
        QVERIFY(!reference_sound.empty());
        // The decoder gives the AAC stream's last frame of 1024 samples whole.
        const qsizetype length = qsizetype(reference_sound.size());
        QVERIFY2(qsizetype(sound.size()) >= length - 48 && qsizetype(sound.size()) <= length + 1024,
                 qPrintable(QStringLiteral("%1 samples, reference %2").arg(sound.size()).arg(length)));
        const qsizetype join = qsizetype(samples_x) - qsizetype(std::llround(overlap * 48000.0 * fps_den / fps_num));
        for (const qsizetype at : {qsizetype(480), join - 1440, join + 1440 + qsizetype(overlap) * 1600,
                                   length - 480}) {
            const int lag = testing::best_lag(reference_sound, sound, at - 480, at + 480);
            QVERIFY2(std::abs(lag) <= 2, qPrintable(QStringLiteral("lag %1 at sample %2").arg(lag).arg(at)));
        }
    }

    // A 4:2:0 output is composed in 4:2:0 and only layers with RGB filters
    // pass through RGBA: the picture is the RGBA composition's within the
    // noise of the encoder, with the same frames and the same sound, for
    // every kind of layer.
    void composing_in_420_matches_rgba_composition_data() {
        QTest::addColumn<QString>("timeline_name");
        QTest::newRow("video layers with opacity, colour and fades") << "layers";
        QTest::newRow("dissolve between two cuts") << "transition";
        QTest::newRow("image, shape, text and matte") << "graphics";
        QTest::newRow("cropped, rotated, keyframed image") << "rotated";
        QTest::newRow("sound offset and rate 2") << "rates";
    }
    void composing_in_420_matches_rgba_composition() {
        QFETCH(QString, timeline_name);
        Timeline timeline;
        std::vector<MsInterval> ranges{{0, 1000}};
        if (timeline_name == QLatin1String("layers")) {
            timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
            LayerState &inset = timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
            inset.x = 161;
            inset.y = 31;
            inset.width = 120;
            inset.height = 68;
            inset.opacity = 0.6;
            inset.source_in_ms = 400;
            LayerState &adjusted = timeline.add(ClipKind::Video, 200, 1000, video_info_, video_);
            adjusted.width = 160;
            adjusted.height = 90;
            adjusted.color_brightness = 0.1;
            adjusted.opacity = 0.8;
            adjusted.visual_fade_in_ms = 300;
        } else if (timeline_name == QLatin1String("transition")) {
            timeline.request.settings.transition = QStringLiteral("クロスディゾルブ");
            timeline.add(ClipKind::Video, 0, 1000, video_info_, video_).track_id = QStringLiteral("v1");
            LayerState &second = timeline.add(ClipKind::Video, 1000, 2000, video_info_, video_);
            second.track_id = QStringLiteral("v1");
            second.source_in_ms = 500;
            second.opacity = 0.7;
            ranges = {{0, 2000}};
        } else if (timeline_name == QLatin1String("graphics")) {
            timeline.add(ClipKind::Color, 0, 1000).matte_color = QStringLiteral("#336699");
            LayerState &image = timeline.add(ClipKind::Image, 0, 1000, std::nullopt, image_);
            image.x = 20;
            image.y = 10;
            image.width = 64;
            image.height = 48;
            image.opacity = 0.5;
            LayerState &shape = timeline.add(ClipKind::Shape, 0, 1000);
            shape.width = 80;
            shape.height = 40;
            shape.shape_type = QStringLiteral("ellipse");
            LayerState &text = timeline.add(ClipKind::Text, 0, 1000);
            text.text_style.text = QStringLiteral("Velmora");
            text.width = 200;
            text.height = 60;
            text.text_style.font_size = 24;
        } else if (timeline_name == QLatin1String("rotated")) {
            timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
            LayerState &image = timeline.add(ClipKind::Image, 0, 1000, std::nullopt, image_);
            image.width = 120;
            image.height = 90;
            image.crop_left = 8;
            image.crop_top = 4;
            image.rotation = 30;
            image.keyframes = {KeyframeState{0, 0, 0, 120, 90, 1.0, 0}, KeyframeState{1000, 100, 50, 160, 120, 0.5, 45}};
            timeline.source_sizes[&image] = {64, 48};
        } else {
            LayerState &video = timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
            video.playback_rate = 2.0;
            VideoInfo info = *video_info_;
            info.audio_streams[0].start_time_ms = 500;
            timeline.add(ClipKind::Audio, 0, 1000, info, video_);
        }
        for (std::size_t i = 0; i < timeline.clips.size(); ++i)
            if (timeline.clips[i].kind == ClipKind::Image) timeline.media[i] = std::nullopt;

        QTemporaryDir yuv_dir, rgba_dir;
        SegmentCompositorOptions rgba;
        rgba.composite_layout = CompositeLayout::Rgba;
        const Rendered yuv_out = render(timeline, yuv_dir, ranges);
        const Rendered rgba_out = render(timeline, rgba_dir, ranges, rgba);
        QVERIFY2(yuv_out.success, qPrintable(yuv_out.message + QLatin1Char('\n') + yuv_out.command.filter_graph));
        QVERIFY2(rgba_out.success, qPrintable(rgba_out.message));
        QVERIFY(yuv_out.command.filter_graph.contains(QStringLiteral(",format=yuv420p,loop=loop=")));
        QVERIFY(rgba_out.command.filter_graph.contains(QStringLiteral("format=rgba[segcanvas0]")));

        const QString yuv_file = yuv_dir.filePath(QStringLiteral("out/movie.mp4"));
        const QString rgba_file = rgba_dir.filePath(QStringLiteral("out/movie.mp4"));
        const double similarity = picture_similarity(yuv_file, rgba_file);
        QVERIFY2(similarity >= 0.99, qPrintable(QString::number(similarity)));
        const auto [yuv_frames, yuv_sound] = frames_and_sound(yuv_file);
        const auto [rgba_frames, rgba_sound] = frames_and_sound(rgba_file);
        QVERIFY(yuv_frames > 0);
        QCOMPARE(yuv_frames, rgba_frames);
        QVERIFY(!yuv_sound.isEmpty());
        QCOMPARE(yuv_sound, rgba_sound);
    }

    void empty_range_is_background_and_silence() {
        Timeline timeline;
        timeline.add(ClipKind::Video, 2000, 3000, video_info_, video_);
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}});
        QVERIFY2(out.success, qPrintable(out.message));
        QCOMPARE(out.statistics.input_count, 0);
        QVERIFY(out.command.filter_graph.contains(QStringLiteral("[segsilence0]anull[sega0]")));
        QVERIFY(out.command.filter_graph.contains(QStringLiteral("[segcanvas0]trim=end_frame=25,")));
    }

    void cropped_rotated_keyframed_image() {
        Timeline timeline;
        LayerState &image = timeline.add(ClipKind::Image, 0, 1000, std::nullopt, image_);
        image.width = 120;
        image.height = 90;
        image.crop_left = 8;
        image.crop_top = 4;
        image.rotation = 30;
        image.visual_fade_in_ms = 200;
        image.keyframes = {KeyframeState{0, 0, 0, 120, 90, 1.0, 0}, KeyframeState{1000, 100, 50, 160, 120, 0.5, 45}};
        timeline.media.back() = std::nullopt;
        QTemporaryDir dir;
        SegmentCompositorRequest request = timeline.finished_request();
        request.clips.back().source_size = {64, 48};
        const Rendered out = [&] {
            // render() takes the timeline; adjust the source size through a copy of its request.
            Rendered r;
            const QString destination = dir.filePath(QStringLiteral("still.mp4"));
            r.command = build_export_command(request, destination, {{0, 1000}}, {}, &r.statistics);
            ExportWorkerOptions options;
            options.command = r.command.arguments;
            options.output_path = destination;
            options.total_duration_ms = 1000;
            options.ffprobe_path = testing::find_program(QStringLiteral("ffprobe"));
            ExportWorker worker(options);
            QObject::connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &m) {
                r.success = ok;
                r.message = m;
            }, Qt::DirectConnection);
            worker.start();
            worker.wait();
            return r;
        }();
        QVERIFY2(out.success, qPrintable(out.message));
        const QString &graph = out.command.filter_graph;
        QVERIFY(graph.contains(QStringLiteral("loop=loop=-1:size=1:start=0,fps=25/1,trim=duration=1.000000")));
        QVERIFY(graph.contains(QStringLiteral("crop=56:44:8:4")));
        QVERIFY(graph.contains(QStringLiteral("rotate=a='(")));
        QVERIFY(graph.contains(QStringLiteral("fade=t=in:st=0:d=0.200000:alpha=1")));
        QVERIFY(graph.contains(QStringLiteral("geq=r='r(X,Y)'")));  // keyed opacity
        QVERIFY(graph.contains(QStringLiteral("eval=frame")));
    }

    void audio_with_offset_stream_start_and_rate_2() {
        Timeline timeline;
        VideoInfo info = *video_info_;
        QVERIFY(!info.audio_streams.isEmpty());
        info.audio_streams[0].start_time_ms = 500;
        LayerState &audio = timeline.add(ClipKind::Audio, 0, 1000, info, video_);
        audio.playback_rate = 2.0;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}});
        QVERIFY2(out.success, qPrintable(out.message));
        const QString &graph = out.command.filter_graph;
        QVERIFY2(graph.contains(QStringLiteral("atempo=2")), qPrintable(graph));
        QVERIFY2(graph.contains(QStringLiteral(":all=1,asetpts=N/SR/TB")), qPrintable(graph));
        QVERIFY(graph.contains(QStringLiteral("[0:a:0]")));
        QVERIFY(graph.contains(QStringLiteral("amix=inputs=2")));
        // Rate 2 reads a 2 s source window for a 1 s clip.
        const QStringList &args = out.command.arguments;
        QCOMPARE(args.value(args.indexOf(QStringLiteral("-ss")) + 3), QStringLiteral("2.000000"));
    }

    void video_at_rate_2_and_held_last_frame() {
        Timeline timeline;
        LayerState &clip = timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
        clip.playback_rate = 2.0;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}});
        QVERIFY2(out.success, qPrintable(out.message));
        QVERIFY(out.command.filter_graph.contains(QStringLiteral("setpts=(PTS-STARTPTS)/2.00000000")));
        QVERIFY(out.command.filter_graph.contains(QStringLiteral("tpad=stop_mode=clone:stop_duration=1.000000")));
    }

    void text_shape_and_matte() {
        Timeline timeline;
        LayerState &matte = timeline.add(ClipKind::Color, 0, 1000);
        matte.matte_color = QStringLiteral("#336699");
        LayerState &shape = timeline.add(ClipKind::Shape, 0, 1000);
        shape.width = 80;
        shape.height = 40;
        shape.shape_type = QStringLiteral("ellipse");
        LayerState &text = timeline.add(ClipKind::Text, 0, 1000);
        text.text_style.text = QStringLiteral("こんにちは");
        text.width = 200;
        text.height = 60;
        text.text_style.font_size = 24;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}});
        QVERIFY2(out.success, qPrintable(out.message));
        const QString &graph = out.command.filter_graph;
        QVERIFY(graph.contains(QStringLiteral("color=c=0x336699@1.0:s=16x16:r=25/1:d=1.020000,format=rgba[seg0matte1src]")));
        QVERIFY(graph.contains(QStringLiteral("[seg0comp1]")));
        QVERIFY(graph.contains(QStringLiteral("[seg0text3base]")));
        QVERIFY(!graph.contains(QStringLiteral("こんにちは")));  // user text reaches ffmpeg only as an image
        QCOMPARE(out.statistics.input_count, 2);
        const QDir shapes(dir.filePath(QStringLiteral("work/shape_assets")));
        const QStringList shape_files = shapes.entryList({QStringLiteral("shape_clip2_*.velcache")}, QDir::Files);
        QCOMPARE(shape_files.size(), 1);
        // The shape is drawn at twice its size, so it stays sharp where the
        // output scales it up.
        QCOMPARE(QImageReader(shapes.filePath(shape_files.value(0)), "png").size(), QSize(160, 80));
        QVERIFY(!QDir(dir.filePath(QStringLiteral("work/text_assets"))).entryList(QDir::Files).isEmpty());
    }

    // A cropped shape: the crop, in the clip's pixels, lands on the same
    // part of the finer image, so the visible part is the same shape area.
    void shape_crop_is_carried_onto_its_finer_image() {
        Timeline timeline;
        LayerState &shape = timeline.add(ClipKind::Shape, 0, 1000);
        shape.width = 80;
        shape.height = 40;
        shape.crop_left = 10;
        shape.crop_right = 30;
        shape.crop_top = 5;
        const SegmentCompositorResult result = build_export_command(timeline.finished_request(), QStringLiteral("/tmp/x.mp4"),
                                                                    {{0, 1000}}, SegmentCompositorOptions{});
        QVERIFY2(result.filter_graph.contains(QStringLiteral("crop=80:70:20:10,")), qPrintable(result.filter_graph));
    }

    void sidecar_and_normalisation() {
        Timeline timeline;
        timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
        SegmentCompositorOptions options;
        options.normalize_audio = true;
        options.audio_sidecar_path = QStringLiteral("/tmp/x.flac");
        options.faststart = false;
        const SegmentCompositorResult result = build_export_command(timeline.finished_request(), QStringLiteral("/tmp/x.mp4"),
                                                                    {{0, 1000}}, options);
        QVERIFY(result.filter_graph.contains(
            QStringLiteral("atrim=duration=1.000000,asetpts=PTS-STARTPTS,dynaudnorm,atrim=duration=1.000000")));
        QVERIFY(result.filter_graph.contains(QStringLiteral("atrim=end_sample=48000,asetpts=N/SR/TB[asidecar]")));
        QCOMPARE(result.arguments.last(), QStringLiteral("/tmp/x.flac"));
        QVERIFY(!result.arguments.contains(QStringLiteral("+faststart")));
        QVERIFY(result.arguments.contains(QStringLiteral("-filter_complex")));
    }

    // A sound shorter than the normaliser's 500 ms frame is padded with
    // silence to one frame before it, and the trim after it cuts the padding
    // off again: FFmpeg 5.1 crashes on such a sound when AAC takes it.
    void short_normalised_sound_is_padded_for_the_normaliser() {
        Timeline timeline;
        timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
        SegmentCompositorOptions options;
        options.normalize_audio = true;
        QVERIFY(build_export_command(timeline.finished_request(), QStringLiteral("/tmp/x.mp4"), {{0, 500}}, options)
                    .filter_graph.contains(QStringLiteral(
                        "atrim=duration=0.500000,asetpts=PTS-STARTPTS,dynaudnorm,atrim=duration=0.500000")));
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 100}}, options);
        QVERIFY(out.command.filter_graph.contains(QStringLiteral(
            "atrim=duration=0.100000,asetpts=PTS-STARTPTS,apad=whole_dur=0.500000,dynaudnorm,atrim=duration=0.100000")));
        QVERIFY2(out.success, qPrintable(out.message));
        // The file is as long as the range, not as the padding (the export's
        // own checks allow half a second either way).
        const VideoInfo rendered = compositor_probe(dir.filePath(QStringLiteral("out/movie.mp4")));
        QVERIFY2(rendered.duration_ms > 0 && rendered.duration_ms < 250, qPrintable(QString::number(rendered.duration_ms)));
    }

    void refusals_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("no sequence") << "no-sequence" << "書き出しに必要なシーケンス情報がありません。";
        QTest::newRow("no engine") << "no-engine" << "書き出しに必要なシーケンス情報がありません。";
        QTest::newRow("nothing") << "nothing" << "書き出す素材がありません。";
        QTest::newRow("plan mismatch") << "mismatch" << "書き出し形式とエンコーダーの固定計画が一致しません。";
        QTest::newRow("folder source") << "folder" << "書き出す素材ファイルを読み込めません: ";
        QTest::newRow("missing source") << "missing" << "書き出す素材ファイルを読み込めません: ";
        QTest::newRow("control character") << "control" << "書き出し先フォルダーのパスに制御文字が含まれているため、書き出せません。";
    }
    void refusals() {
        QFETCH(QString, mode);
        QFETCH(QString, message);
        Timeline timeline;
        QTemporaryDir dir;
        QString output = dir.filePath(QStringLiteral("movie.mp4"));
        QString source = video_;
        if (mode == QLatin1String("folder")) source = dir.path();
        if (mode == QLatin1String("missing")) source = dir.filePath(QStringLiteral("gone.mp4"));
        if (mode != QLatin1String("nothing")) timeline.add(ClipKind::Video, 0, 1000, video_info_, source);
        else timeline.add(ClipKind::Video, 0, 1000, video_info_);
        if (mode == QLatin1String("no-sequence")) timeline.request.sequence_info.reset();
        if (mode == QLatin1String("no-engine")) timeline.request.ffmpeg_path.clear();
        if (mode == QLatin1String("mismatch")) timeline.request.active_choice_key = QStringLiteral("prores_hq");
        if (mode == QLatin1String("control")) output = dir.filePath(QStringLiteral("bad\x01name/movie.mp4"));
        try {
            build_export_command(timeline.finished_request(), output, {{0, 1000}});
            QFAIL("no refusal");
        } catch (const Error &error) {
            QVERIFY2(QString::fromUtf8(error.what()).startsWith(message), error.what());
        }
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("movie.mp4"))));
    }

    // Which layers pass through RGBA and how their opacity is applied, in
    // each layout; the output's pixel format picks the layout.
    void layer_picture_format_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("yuv420");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("absent");
        // A layer in 4:2:0 is converted into BT.709 where it leaves its own
        // pixel format, by its source's rule (the source is untagged); one
        // that works in RGBA is converted at its end.
        const QString to_420 = yuv420_layer_conversion();
        const QString source_to_420 = yuv420_source_conversion(video_info_);
        QVERIFY(source_to_420.startsWith(QStringLiteral("colorspace=ispace=bt470bg:irange=tv:")));
        const QString lut = source_to_420 + QStringLiteral(",lut=a='round(val*0.500000)',trim");
        QTest::newRow("opaque 4:2:0") << "" << true << "setsar=1," + source_to_420 + ",trim" << "colorchannelmixer";
        QTest::newRow("half opaque 4:2:0") << "opacity" << true << lut << "rgba";
        QTest::newRow("colour adjusted 4:2:0") << "brightness" << true
                                               << "format=rgba,colorchannelmixer=aa=0.500000,trim=duration=1.000000,"
                                                  "setpts=PTS-STARTPTS," + to_420 + "[seg0layer1]"
                                               << "lut=";
        QTest::newRow("rotated 4:2:0") << "rotation" << true << "format=rgba,colorchannelmixer=aa=0.500000" << "lut=";
        QTest::newRow("keyed 4:2:0") << "key" << true << "format=rgba,format=yuva444p,chromakey" << "lut=";
        QTest::newRow("opaque RGBA") << "" << false << "setsar=1,format=rgba,trim" << "colorchannelmixer";
        QTest::newRow("half opaque RGBA") << "opacity" << false << "format=rgba,colorchannelmixer=aa=0.500000" << "lut=";
    }
    void layer_picture_format() {
        QFETCH(QString, change);
        QFETCH(bool, yuv420);
        QFETCH(QString, expected);
        QFETCH(QString, absent);
        Timeline timeline;
        LayerState &clip = timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
        if (!change.isEmpty()) clip.opacity = 0.5;
        if (change == QLatin1String("brightness")) clip.color_brightness = 0.2;
        if (change == QLatin1String("rotation")) clip.rotation = 15;
        if (change == QLatin1String("key")) {
            clip.chroma_key_enabled = true;
            clip.chroma_key_color = QStringLiteral("#00ff00");
        }
        SegmentChainContext context;
        context.end_ms = 1000;
        context.fps_text = QStringLiteral("25/1");
        context.canvas_width = 320;
        context.canvas_height = 180;
        context.canvas_label = QStringLiteral("segcanvas0");
        context.layout = yuv420 ? CompositeLayout::Yuv420 : CompositeLayout::Rgba;
        QStringList graph;
        QVERIFY(append_layer_chain(graph, context, {&clip, video_info_, {160, 90}, {0, 1000}}, 1, 0));
        const QString text = graph.join(u';');
        QVERIFY2(text.contains(expected), qPrintable(text));
        QVERIFY2(!text.contains(absent), qPrintable(text));
        QVERIFY(text.endsWith(yuv420 ? QStringLiteral(":format=yuv420[seg0comp1]") : QStringLiteral(":format=auto[seg0comp1]")));

        QCOMPARE(composite_layout_for(QStringLiteral("yuv420p")), CompositeLayout::Yuv420);
        QCOMPARE(composite_layout_for(QStringLiteral("nv12")), CompositeLayout::Yuv420);
        QCOMPARE(composite_layout_for(QStringLiteral("yuv422p10le")), CompositeLayout::Rgba);
    }

    // The exported file's colours against ffmpeg's own decode of what went
    // in: a BT.709-tagged colour-bars clip with a yellow title, matte, shape
    // and image below its bars, composed in either layout.  Every generated
    // layer is RGB and must reach the BT.709-tagged file in BT.709.
    void exported_colours_match_the_reference_decode_data() {
        QTest::addColumn<bool>("yuv420");
        QTest::newRow("4:2:0 composite") << true;
        QTest::newRow("RGBA composite") << false;
    }
    void exported_colours_match_the_reference_decode() {
        QFETCH(bool, yuv420);
        const QString bars = media_dir_.filePath(QStringLiteral("bars709.mp4"));
        QString error;
        if (!QFileInfo::exists(bars)) QVERIFY2(testing::make_bt709_bars_video(bars, 2.0, &error), qPrintable(error));
        const QString yellow_png = media_dir_.filePath(QStringLiteral("yellow.png"));
        QImage yellow(40, 30, QImage::Format_ARGB32);
        yellow.fill(QColor(255, 255, 0));
        QVERIFY(yellow.save(yellow_png));

        Timeline timeline;
        timeline.add(ClipKind::Video, 0, 1000, compositor_probe(bars), bars);
        const auto place = [](LayerState &clip, double x) {
            clip.x = x;
            clip.y = 130;
            clip.width = 60;
            clip.height = 40;
        };
        LayerState &title = timeline.add(ClipKind::Text, 0, 1000);
        title.text_style.text = QStringLiteral("V");
        title.text_style.font_size = 24;
        title.text_style.font_color = QStringLiteral("#ffff00");
        title.text_style.text_background_color = QStringLiteral("#ffff00");
        title.text_style.text_background_opacity = 1.0;
        place(title, 10);
        LayerState &matte = timeline.add(ClipKind::Color, 0, 1000);
        matte.matte_color = QStringLiteral("#ffff00");
        place(matte, 90);
        LayerState &shape = timeline.add(ClipKind::Shape, 0, 1000);
        shape.shape_fill_color = QStringLiteral("#ffff00");
        place(shape, 170);
        LayerState &image = timeline.add(ClipKind::Image, 0, 1000, std::nullopt, yellow_png);
        place(image, 250);
        timeline.source_sizes[&image] = {40, 30};

        SegmentCompositorOptions options;
        if (!yuv420) options.composite_layout = CompositeLayout::Rgba;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}}, options);
        QVERIFY2(out.success, qPrintable(out.message + QLatin1Char('\n') + out.command.filter_graph));
        ColourCheck colours{testing::decode_rgb_frame(dir.filePath(QStringLiteral("out/movie.mp4")), 0.5), 3};
        const QImage reference = testing::decode_rgb_frame(bars, 0.5);
        QCOMPARE(colours.exported.size(), QSize(320, 180));
        QCOMPARE(reference.size(), QSize(320, 180));
        for (const auto &[name, at] : testing::bars_sample_points()) {
            const QPoint point(int(at.x() * 320), int(at.y() * 180));
            colours.check(name, point, testing::mean_colour(reference, point));
        }
        const QColor yellow_reference(255, 255, 0);
        colours.check(QStringLiteral("title"), {40, 150}, yellow_reference);
        colours.check(QStringLiteral("matte"), {120, 150}, yellow_reference);
        colours.check(QStringLiteral("shape"), {200, 150}, yellow_reference);
        colours.check(QStringLiteral("image"), {280, 150}, yellow_reference);
        QVERIFY2(colours.wrong.isEmpty(), qPrintable(colours.wrong.join(QStringLiteral("; "))));
    }

    // Sources whose colours are not tagged BT.709 against ffmpeg's own decode
    // of them to RGB: HD colour bars coded losslessly without colour tags
    // (ffmpeg, the still and the preview read them as BT.601), in limited and
    // full range and at 10 bits 4:2:2, and tagged BT.601.  The bars are laid
    // at three quarters of the canvas's size so that the canvas shows beside
    // them.  Each bar must be within 2 levels per channel of the source's
    // decode, and the canvas within 2 of its colour.
    void untagged_source_colours_match_the_reference_decode_data() {
        QTest::addColumn<QString>("pixel_format");
        QTest::addColumn<QString>("matrix");
        QTest::newRow("untagged 4:2:0") << "yuv420p" << "";
        QTest::newRow("untagged full range") << "yuvj420p" << "";
        QTest::newRow("untagged 10-bit 4:2:2") << "yuv422p10le" << "";
        QTest::newRow("tagged BT.601") << "yuv420p" << "smpte170m";
    }
    void untagged_source_colours_match_the_reference_decode() {
        QFETCH(QString, pixel_format);
        QFETCH(QString, matrix);
        const QString bars =
            media_dir_.filePath(QStringLiteral("bars_%1_%2.mkv").arg(pixel_format, matrix.isEmpty() ? "none" : matrix));
        QStringList coding{"-f", "lavfi", "-i", "smptehdbars=size=320x180:rate=25:duration=1", "-c:v", "libx264",
                           "-preset", "ultrafast", "-qp", "0", "-pix_fmt", pixel_format};
        if (!matrix.isEmpty()) coding << "-colorspace" << matrix;
        QString error;
        QVERIFY2(testing::run_ffmpeg(coding << bars, &error), qPrintable(error));
        const VideoInfo info = compositor_probe(bars);
        QCOMPARE(info.color_space, matrix);

        Timeline timeline;
        // Encoded without loss, so that what is measured is the conversion,
        // not the encoder's noise.
        timeline.request.settings.quality = 0;
        LayerState &clip = timeline.add(ClipKind::Video, 0, 1000, info, bars);
        clip.width = 240;
        clip.height = 135;
        QTemporaryDir dir;
        const Rendered out = render(timeline, dir, {{0, 1000}});
        QVERIFY2(out.success, qPrintable(out.message + QLatin1Char('\n') + out.command.filter_graph));
        ColourCheck colours{testing::decode_rgb_frame(dir.filePath(QStringLiteral("out/movie.mp4")), 0.5), 2};
        const QImage reference = testing::decode_rgb_frame(bars, 0.5);
        QCOMPARE(colours.exported.size(), QSize(320, 180));
        QCOMPARE(reference.size(), QSize(320, 180));
        for (const auto &[name, at] : testing::bars_sample_points())
            colours.check(name, QPoint(int(at.x() * 240), int(at.y() * 135)),
                          testing::mean_colour(reference, QPoint(int(at.x() * 320), int(at.y() * 180))));
        colours.check(QStringLiteral("canvas"), {290, 160}, QColor(0x10, 0x20, 0x30));
        QVERIFY2(colours.wrong.isEmpty(),
                 qPrintable(colours.wrong.join(QStringLiteral("; ")) + QLatin1Char('\n') + out.command.filter_graph));
    }

    // The background of every segment is made once in the composite's pixel
    // format: a 4:2:0 canvas is one frame of the colour converted to BT.709
    // and repeated by a loop, never a conversion of every frame from RGBA;
    // an RGBA canvas is drawn in RGBA and needs no conversion.  Either way
    // the segment gets its frames and one more (the close of the segment
    // cuts at its last frame's end).
    void canvas_is_made_once_in_the_composite_format_data() {
        QTest::addColumn<bool>("yuv420");
        QTest::addColumn<int>("fps_num");
        QTest::addColumn<int>("fps_den");
        QTest::addColumn<QString>("duration");
        QTest::newRow("4:2:0 at 25") << true << 25 << 1 << "0.020000";
        QTest::newRow("4:2:0 at 29.97") << true << 30000 << 1001 << "0.016683";
        QTest::newRow("RGBA at 25") << false << 25 << 1 << "";
    }
    void canvas_is_made_once_in_the_composite_format() {
        QFETCH(bool, yuv420);
        QFETCH(int, fps_num);
        QFETCH(int, fps_den);
        QFETCH(QString, duration);
        Timeline timeline;
        timeline.request.fps_num = fps_num;
        timeline.request.fps_den = fps_den;
        timeline.add(ClipKind::Video, 0, 1000, video_info_, video_);
        timeline.add(ClipKind::Video, 600, 1000, video_info_, video_);
        SegmentCompositorOptions options;
        if (!yuv420) options.composite_layout = CompositeLayout::Rgba;
        QTemporaryDir dir;
        const SegmentCompositorResult command = build_export_command(
            timeline.finished_request(), dir.filePath(QStringLiteral("movie.mp4")), {{0, 1000}}, options);
        const QString fps = QStringLiteral("%1/%2").arg(fps_num).arg(fps_den);
        // Two segments, each closed at its frame count.
        for (int i = 0; i < 2; ++i) {
            const QString label = QStringLiteral("[segcanvas%1]").arg(i);
            QString canvas;
            std::int64_t frames = 0;
            for (const QString &statement : command.filter_graph.split(u';')) {
                if (statement.endsWith(label)) canvas = statement;
                if (statement.endsWith(QStringLiteral("[segv%1]").arg(i)))
                    frames = statement.section(QStringLiteral("trim=end_frame="), 1).section(u',', 0, 0).toLongLong();
            }
            QVERIFY(frames > 0);
            const QString head = QStringLiteral("color=c=0x102030:s=320x180:r=%1:d=").arg(fps);
            QVERIFY2(canvas.startsWith(head), qPrintable(canvas));
            if (yuv420) {
                QCOMPARE(canvas, head + duration + ",format=rgba," + bt709_composite_conversion() +
                                     QStringLiteral(",format=yuv420p,loop=loop=%1:size=1:start=0").arg(frames) + label);
            } else {
                const double seconds = (double(frames) + 0.5) * fps_den / fps_num;
                QCOMPARE(canvas, head + seconds_text(seconds) + ",format=rgba" + label);
            }
            // What the statement gives, run alone: the frames of the segment
            // and one more, every one of them the same picture.
            const QString report = ffmpeg_report({"-filter_complex", canvas, "-map", label, "-f", "framemd5", "-"});
            QSet<QString> digests;
            int count = 0;
            for (const QString &line : report.split(u'\n'))
                if (line.startsWith(QStringLiteral("0,"))) {
                    ++count;
                    digests.insert(line.section(u',', -1).trimmed());
                }
            QCOMPARE(count, int(frames) + 1);
            QCOMPARE(digests.size(), 1);
        }
    }

    void rotating_text_too_large() {
        Timeline timeline;
        LayerState &text = timeline.add(ClipKind::Text, 0, 1000);
        text.rotation = 10;
        ChainClip clip{&text, std::nullopt, {200, 60}, {0, 1000}};
        SegmentChainContext context;
        context.end_ms = 1000;
        context.fps_text = QStringLiteral("25/1");
        context.canvas_label = QStringLiteral("segcanvas0");
        QStringList graph;
        try {
            append_text_chain(graph, context, clip, 1, {0, 0, false, 4000, 4000});
            QFAIL("no refusal");
        } catch (const RuntimeError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), ROTATING_TEXT_TOO_LARGE_MESSAGE);
        }
        append_text_chain(graph, context, clip, 1, {0, 4, false, 200, 60});
        QVERIFY(graph.join(';').contains(QStringLiteral("pad=w=418:h=418")));
    }
};

QTEST_MAIN(TestSegmentCompositor)
#include "tst_segment_compositor.moc"
