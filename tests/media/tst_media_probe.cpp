// The media probe on real files generated at test time, its failure texts,
// the safe handing of file names to ffprobe, and the probe workers with
// their bounded wait and single retry (waits shortened for the tests).
#include "core/errors.h"
#include "core/json.h"
#include "media/media.h"
#include "media_test_helpers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <functional>
#include <memory>
#include <tuple>

#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::media;

namespace {

// Turns whatever fn throws into the text a user would read, so a test can compare failures as
// strings. what() is read as UTF-8 because the expected texts are Japanese. Only exceptions
// derived from std::exception are caught here.
QString error_of(const std::function<void()> &fn) {
    try {
        fn();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    // A marker instead of an empty string: a probe that wrongly succeeds then shows up as a clear
    // mismatch in the test output.
    return QStringLiteral("<no error>");
}

// Paths are pasted into shell scripts below, so each one must reach the shell as a single word
// whatever characters the temporary directory has.
QByteArray quoted(const QString &path) { return velmora::testing::shell_quoted(path); }

// Counts runs of the fake programs: each run appends one line with "echo x". A file that cannot be
// opened counts as 0, so a program that never started reads as zero runs.
int line_count(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return int(file.readAll().count('\n'));
}

// Records what a worker reports, in order, as seen on the GUI thread.
struct WorkerLog {
    QStringList events;
    QStringList texts;
    VideoInfo info;
    // Only MediaProbeWorker reports a token and a kind; after a ProbeWorker run both stay empty.
    QString token;
    QString kind;
};

}  // namespace

class TestMediaProbe : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString ffprobe_;
    // Filled by initTestCase, which Qt Test runs once before the tests. The tests share these
    // files and must not change them.
    QString with_audio_, without_audio_, three_audio_, rotated_, drop_frame_, image_, tone_, truncated_, fifo_;

    QString path(const QString &name) const { return dir_.filePath(name); }

    // Fake ffprobe programs.
    QString script(const QString &name, const QByteArray &body) {
        const QString file = path(name);
        velmora::testing::write_script(file, body);
        return file;
    }
    // With exec the sleep takes the place of the shell, so killing the child ends the sleep itself
    // and leaves no orphan running for 30 seconds. The sleep outlasts every wait that the tests
    // using it allow.
    QString slow_script() { return script(QStringLiteral("slow-ffprobe"), "exec sleep 30"); }

    // Starts the worker and returns once its thread has finished and its reports have been
    // delivered. Call attach first, or the log stays empty. A QVERIFY failing in here leaves only
    // this helper: the test is marked as failed, but the caller goes on to its own checks.
    template <typename Worker>
    void run_to_end(Worker &worker, WorkerLog &log, int timeout_ms = 10000) {
        // The spy must exist before start(), since a quick worker could finish before a later spy
        // was connected.
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(finished.wait(velmora::testing::scaled_ms(timeout_ms)));
        // Let the queued reports reach the log.
        QCoreApplication::processEvents();
        // A second pass takes events that were posted while the first one was being handled.
        QCoreApplication::processEvents();
        // The log is filled by the connections made in attach, not here; the parameter only keeps
        // the pair together at the call.
        Q_UNUSED(log);
    }

    // The test object is the context of each connection and lives in the main thread, so signals
    // sent from the worker thread are queued and run there. Queued calls to one receiver arrive in
    // the order they were sent, which lets tests compare events as an exact list. The lambdas hold
    // the log by reference, so it must outlive the last delivery.
    void attach(ProbeWorker &worker, WorkerLog &log) {
        connect(&worker, &ProbeWorker::succeeded, this, [&log](const VideoInfo &info) {
            log.events << QStringLiteral("succeeded");
            log.info = info;
        });
        connect(&worker, &ProbeWorker::failed, this, [&log](const QString &text) {
            log.events << QStringLiteral("failed");
            log.texts << text;
        });
        connect(&worker, &ProbeWorker::waiting, this, [&log](const QString &text) {
            log.events << QStringLiteral("waiting");
            log.texts << text;
        });
        connect(&worker, &QThread::finished, this, [&log] { log.events << QStringLiteral("finished"); });
    }

    // Same scheme as for ProbeWorker, but succeeded and failed also carry the token and kind given
    // to the worker. The waiting signal carries only a text, so a run that stops after waiting
    // leaves token and kind empty in the log.
    void attach(MediaProbeWorker &worker, WorkerLog &log) {
        connect(&worker, &MediaProbeWorker::succeeded, this,
                [&log](const QString &token, const QString &kind, const VideoInfo &info) {
                    log.events << QStringLiteral("succeeded");
                    log.token = token;
                    log.kind = kind;
                    log.info = info;
                });
        connect(&worker, &MediaProbeWorker::failed, this,
                [&log](const QString &token, const QString &kind, const QString &text) {
                    log.events << QStringLiteral("failed");
                    log.token = token;
                    log.kind = kind;
                    log.texts << text;
                });
        connect(&worker, &MediaProbeWorker::waiting, this, [&log](const QString &text) {
            log.events << QStringLiteral("waiting");
            log.texts << text;
        });
        connect(&worker, &QThread::finished, this, [&log] { log.events << QStringLiteral("finished"); });
    }

private Q_SLOTS:
    // Builds the shared inputs once. The order matters: the rotated file is copied from the silent
    // one and the truncated file is cut from the one with sound. When this slot fails, Qt Test
    // skips the tests.
    void initTestCase() {
        QVERIFY(dir_.isValid());
        velmora::testing::require_ffprobe(&ffprobe_);
        QString error;
        // QVERIFY2 returns from the lambda only, so after a failed ffmpeg run the setup carries on
        // with the next file, although the failure is already recorded.
        auto ffmpeg = [&](const QStringList &args) { QVERIFY2(velmora::testing::run_ffmpeg(args, &error), qPrintable(error)); };
        // Input arguments for a picture or sound that ffmpeg generates itself. They must come
        // before the output options, because ffmpeg applies options to the next file named on its
        // command line.
        auto lavfi = [](const QString &source) {
            return QStringList{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"), source};
        };

        with_audio_ = path(QStringLiteral("with-audio.mp4"));
        QVERIFY2(velmora::testing::make_test_video(with_audio_, 0.5, QStringLiteral("25"), 1, &error), qPrintable(error));
        without_audio_ = path(QStringLiteral("without-audio.mp4"));
        QVERIFY2(velmora::testing::make_test_video(without_audio_, 0.5, QStringLiteral("25"), 0, &error), qPrintable(error));
        three_audio_ = path(QStringLiteral("three-audio.mp4"));
        QVERIFY2(velmora::testing::make_test_video(three_audio_, 0.5, QStringLiteral("25"), 3, &error), qPrintable(error));
        rotated_ = path(QStringLiteral("rotated.mp4"));
        // Copying the stream leaves the coded picture at 160x90 and adds only the rotation, so the
        // probe has to tell the display size from the coded size.
        ffmpeg({QStringLiteral("-i"), without_audio_, QStringLiteral("-c"), QStringLiteral("copy"),
                QStringLiteral("-metadata:s:v:0"), QStringLiteral("rotate=90"), rotated_});
        drop_frame_ = path(QStringLiteral("drop-frame.mp4"));
        // The semicolon before the frame number marks the timecode as drop-frame, and the rate
        // 30000/1001 is one that drop-frame counting is made for.
        ffmpeg(lavfi(QStringLiteral("testsrc2=size=160x90:rate=30000/1001:duration=0.5")) +
               QStringList{QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-preset"),
                           QStringLiteral("ultrafast"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                           QStringLiteral("-timecode"), QStringLiteral("00:00:00;00"), drop_frame_});
        image_ = path(QStringLiteral("still.png"));
        // Exactly one frame: a file with a picture stream but no length.
        ffmpeg(lavfi(QStringLiteral("testsrc2=size=160x90")) +
               QStringList{QStringLiteral("-frames:v"), QStringLiteral("1"), image_});
        tone_ = path(QStringLiteral("tone.mkv"));
        // Sound only, with a language and a title set on the stream so that audio_only_file can
        // check that both are read back.
        ffmpeg(lavfi(QStringLiteral("sine=frequency=440:sample_rate=48000:duration=0.5")) +
               QStringList{QStringLiteral("-metadata:s:a:0"), QStringLiteral("language=jpn"),
                           QStringLiteral("-metadata:s:a:0"), QStringLiteral("title=Voice"), QStringLiteral("-c:a"),
                           QStringLiteral("libopus"), tone_});
        truncated_ = path(QStringLiteral("truncated.mp4"));
        QFile source(with_audio_);
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile cut(truncated_);
        QVERIFY(cut.open(QIODevice::WriteOnly));
        // Only the first 2000 bytes are kept, so the file still starts like an MP4 but cannot be
        // read as one. The damaged-file test depends on ffprobe failing on it.
        cut.write(source.read(2000));
        // Closing writes out the buffered bytes before any other process reads the file.
        cut.close();
        fifo_ = path(QStringLiteral("pipe.mp4"));
        // A pipe that has no writer: opening it for reading in the usual way blocks, so a probe
        // that passed it on to ffprobe could hang.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo_).constData(), 0600), 0);
    }

    // --- real files -----------------------------------------------------------

    void video_with_audio() {
        const VideoInfo info = probe_video(ffprobe_, with_audio_);
        QCOMPARE(info.width, 160);
        QCOMPARE(info.height, 90);
        QCOMPARE(info.coded_width, 160);
        QCOMPARE(info.coded_height, 90);
        QCOMPARE(info.fps, 25.0);
        // A range and not an exact value: half a second at 25 frames per second is 12.5 frames,
        // and sound is stored in packets of fixed size, so the stored length may run a little past
        // 500 ms.
        QVERIFY2(info.duration_ms >= 500 && info.duration_ms <= 560, qPrintable(QString::number(info.duration_ms)));
        QCOMPARE(info.timeline_origin_ms, 0);
        QVERIFY(info.has_audio);
        QVERIFY(info.source_timecode_mode.isEmpty());
        QCOMPARE(info.source_rotation_degrees, 0.0);
        QCOMPARE(info.pixel_format, QStringLiteral("yuv420p"));
        QVERIFY(info.color_space.isEmpty());  // written without colour tags
        QCOMPARE(info.audio_streams.size(), 1);
        const AudioStreamInfo &audio = info.audio_streams.front();
        // The ordinal counts sound streams only, from 0, while stream_index counts all streams in
        // the file. The picture is stream 0 here, so the first sound stream has ordinal 0 and
        // index 1.
        QCOMPARE(audio.ordinal, 0);
        QCOMPARE(audio.stream_index, 1);
        QCOMPARE(audio.codec, QStringLiteral("aac"));
        QCOMPARE(audio.channels, 1);
        QCOMPARE(audio.sample_rate, 48000);
        QCOMPARE(audio.start_time_ms, 0);
        QVERIFY2(audio.duration_ms >= 480 && audio.duration_ms <= 560, qPrintable(QString::number(audio.duration_ms)));
        QCOMPARE(audio.language, QStringLiteral("und"));
        QVERIFY(audio.title.isEmpty());
        // The audio kind of the same file reads the same streams without picture fields.
        const VideoInfo as_audio = probe_audio(ffprobe_, with_audio_);
        // Both kinds must agree on streams and length. Width and rate stay 0 for the audio kind
        // even though this file has a picture.
        QCOMPARE(as_audio.audio_streams, info.audio_streams);
        QCOMPARE(as_audio.width, 0);
        QCOMPARE(as_audio.fps, 0.0);
        QCOMPARE(as_audio.duration_ms, info.duration_ms);
    }

    // An import waits for one ffprobe run, whatever the road and whether the
    // file is whole or cut short: the record comes back with its content
    // end still to be read.
    void every_probe_runs_ffprobe_once_and_leaves_the_content_end_pending() {
        const QString cut = path(QStringLiteral("cut-once.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_cut_short_video(cut, 10.0, 0.1, &error), qPrintable(error));
        const QString count = path(QStringLiteral("probe-runs"));
        // Adds a line to the count file, then becomes the real ffprobe. The quoted "$@" hands on
        // each argument unchanged, so the answers are real ones.
        const QString counting =
            script(QStringLiteral("counting-ffprobe"), "echo x >> " + quoted(count) + "; exec " + quoted(ffprobe_) + " \"$@\"");
        // The worker's answer comes back through the log. A failed run leaves log.info as it was
        // constructed, and the length check in the loop is what notices it.
        const auto worker_info = [&](const QString &file) {
            MediaProbeWorker worker(counting, file, QStringLiteral("video"), QStringLiteral("t"));
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            return log.info;
        };
        const auto reference_info = [&](const QString &file) {
            ProbeWorker worker(counting, file);
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            return log.info;
        };
        // The five ways to obtain a record, each turned into a function from file to VideoInfo so
        // that one loop checks them all. The retry road is called without an owner thread and
        // without a waiting callback, with 30 seconds for each attempt.
        const QList<std::pair<const char *, std::function<VideoInfo(const QString &)>>> roads{
            {"probe_video", [&](const QString &file) { return probe_video(counting, file); }},
            {"probe_audio", [&](const QString &file) { return probe_audio(counting, file); }},
            {"retry road",
             [&](const QString &file) { return _run_probe_with_retry(nullptr, counting, file, ProbeKind::Video, 30.0, 30.0, {}); }},
            {"MediaProbeWorker", worker_info},
            {"ProbeWorker", reference_info},
        };
        for (const auto &[road, probe] : roads) {
            for (const QString &file : {with_audio_, cut}) {
                // The script appends, so the count of the previous round has to go first.
                QFile::remove(count);
                const VideoInfo info = probe(file);
                // Names the road and the file in each failure text; without it a failure inside
                // the two loops would not say which pair broke.
                const QByteArray where = QByteArray(road) + ' ' + QFile::encodeName(QFileInfo(file).fileName());
                QVERIFY2(info.duration_ms > 0, where.constData());
                QVERIFY2(line_count(count) == 1, (where + " ran ffprobe " + QByteArray::number(line_count(count)) + " times").constData());
                QVERIFY2(info.content_end_pending, where.constData());
                // While the check is pending the end stays 0. A reader must therefore look at
                // content_end_pending before taking 0 to mean that the file is whole.
                QVERIFY2(info.content_end_ms == 0, where.constData());
            }
        }
    }
    // A file cut short keeps the length its header states; the content-end
    // check reads where its packets really end and marks it, a whole file is
    // not marked.  The worker answers the same, and nothing once stopped.
    void the_content_end_check_marks_a_file_cut_short() {
        const QString cut = path(QStringLiteral("cut-short.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_cut_short_video(cut, 10.0, 0.1, &error), qPrintable(error));
        VideoInfo info = probe_video(ffprobe_, cut);
        // The header still claims about ten seconds although most of the data is gone, so the
        // probe alone cannot reveal the cut.
        QVERIFY2(std::abs(info.duration_ms - 10000) <= 100, qPrintable(QString::number(info.duration_ms)));
        // Updates the record in place: it clears content_end_pending, and sets content_end_ms only
        // when the packets stop early.
        check_content_end(nullptr, ffprobe_, cut, info);
        QVERIFY(!info.content_end_pending);
        QVERIFY2(info.content_end_ms > 0 && info.content_end_ms < 5000, qPrintable(QString::number(info.content_end_ms)));
        VideoInfo whole = probe_video(ffprobe_, with_audio_);
        check_content_end(nullptr, ffprobe_, with_audio_, whole);
        QVERIFY(!whole.content_end_pending);
        QCOMPARE(whole.content_end_ms, std::int64_t(0));
        // An end that cannot be read counts as whole.
        VideoInfo unreadable = whole;
        check_content_end(nullptr, script(QStringLiteral("failing-ffprobe"), "exit 1"), with_audio_, unreadable);
        QCOMPARE(unreadable.content_end_ms, std::int64_t(0));
        QVERIFY(!unreadable.content_end_pending);

        // The cut file's expected end is the value just read by check_content_end, so the worker
        // must agree with it to the millisecond. The whole file must report 0.
        const QList<std::tuple<QString, std::int64_t, std::int64_t>> checks{
            {cut, info.duration_ms, info.content_end_ms}, {with_audio_, whole.duration_ms, 0}};
        for (const auto &[file, stated, expected] : checks) {
            // The worker gets only the stated length, not a whole record, and returns the token
            // with its answer so the caller can match the two.
            ContentEndWorker worker(ffprobe_, file, stated, QStringLiteral("tok-3"));
            QSignalSpy checked(&worker, &ContentEndWorker::checked);
            QSignalSpy finished(&worker, &QThread::finished);
            worker.start();
            QVERIFY(finished.wait(velmora::testing::scaled_ms(10000)));
            QCoreApplication::processEvents();
            QCOMPARE(checked.size(), 1);
            QCOMPARE(checked.at(0).at(0).toString(), QStringLiteral("tok-3"));
            // checked is sent for a whole file too, with 0 as the end; silence is kept for an
            // interrupted run.
            QCOMPARE(checked.at(0).at(1).toLongLong(), expected);
            QVERIFY(worker_run_completed_at(&worker).has_value());
        }
        // The fake program would sleep for 30 seconds, so finishing within the wait below shows
        // that an interruption ends the read early.
        ContentEndWorker stopped(slow_script(), cut, info.duration_ms, QStringLiteral("tok-4"));
        QSignalSpy checked(&stopped, &ContentEndWorker::checked);
        QSignalSpy finished(&stopped, &QThread::finished);
        stopped.start();
        // Gives the thread time to get going, so that the request most likely arrives while the
        // child is running.
        QTest::qWait(100);
        stopped.requestInterruption();
        QVERIFY(finished.wait(velmora::testing::scaled_ms(5000)));
        QCoreApplication::processEvents();
        QCOMPARE(checked.size(), 0);
    }
    // The first half checks how ffprobe's packet list becomes an end time, the second when that
    // end counts as early. The end is the largest start plus duration over all lines, in rounded
    // milliseconds, and there is none if no line has a usable start.
    void packet_ends_and_the_early_end_rule() {
        struct Row {
            const char *csv;
            std::optional<std::int64_t> end;
        };
        // Second row: 1 + 0.023220 gives 1023 ms, while the last line ends at only about 488 ms,
        // so the largest end counts and not the last. Third row: N/A as a duration adds nothing,
        // giving 9961, and N/A as a start drops the line. In the last row "nan" must be dropped
        // too, although number parsers commonly accept it.
        const Row rows[] = {
            {"0.000000,0.040000\n0.040000,0.040000\n", 80},
            {"1,0.023220\n0.480000,0.040000\n0.464399,0.023220\n", 1023},  // out of order, rounded
            {"9.961361,N/A\nN/A,0.04\n", 9961},                              // no duration counts as none
            {"", std::nullopt},
            {"garbage\nnan,0.1\n", std::nullopt},
        };
        for (const Row &row : rows) QCOMPARE(packet_end_ms_from_csv(QByteArray(row.csv)), row.end);
        // Arguments are the stated length and the real end. For ten seconds the edge lies at 500
        // ms: 10000 - 9500 = 500 is still whole, 10000 - 9499 = 501 is early.
        QVERIFY(source_ends_early(10000, 1000));
        QVERIFY(!source_ends_early(10000, 9500));  // half a second short is still whole
        QVERIFY(source_ends_early(10000, 9499));
        // With no stated length there is nothing to fall short of.
        QVERIFY(!source_ends_early(0, 0));
    }
    // A missing sound stream is normal for the video kind, which only reports has_audio as false,
    // but an error for the audio kind.
    void video_without_audio() {
        const VideoInfo info = probe_video(ffprobe_, without_audio_);
        QVERIFY(!info.has_audio);
        QVERIFY(info.audio_streams.isEmpty());
        QCOMPARE(info.width, 160);
        QCOMPARE(error_of([&] { probe_audio(ffprobe_, without_audio_); }), QStringLiteral("音声ストリームが見つかりません。"));
    }

    void several_audio_streams() {
        const VideoInfo info = probe_video(ffprobe_, three_audio_);
        QCOMPARE(info.audio_streams.size(), 3);
        // The picture takes index 0, so the three sound streams sit at 1, 2 and 3 while their
        // ordinals run 0, 1, 2.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(info.audio_streams[i].ordinal, i);
            QCOMPARE(info.audio_streams[i].stream_index, i + 1);
            QCOMPARE(info.audio_streams[i].codec, QStringLiteral("aac"));
        }
    }

    void rotation_metadata_swaps_the_display_size() {
        const VideoInfo info = probe_video(ffprobe_, rotated_);
        // Only the size of the angle is checked, since a quarter turn may be reported as 90 or -90
        // and either swaps width and height.
        QCOMPARE(qAbs(info.source_rotation_degrees), 90.0);
        QCOMPARE(info.width, 90);
        QCOMPARE(info.height, 160);
        QCOMPARE(info.coded_width, 160);
        QCOMPARE(info.coded_height, 90);
    }

    void drop_frame_timecode() {
        const VideoInfo info = probe_video(ffprobe_, drop_frame_);
        QCOMPARE(info.source_timecode_mode, QStringLiteral("DF"));
        // The rate must come from the fraction. A rounded 29.97 differs from 30000/1001 by about
        // 0.00003, which is more than QCOMPARE allows for doubles.
        QCOMPARE(info.fps, 30000.0 / 1001.0);
        QVERIFY(!info.has_audio);
    }

    void audio_only_file() {
        const VideoInfo info = probe_audio(ffprobe_, tone_);
        QCOMPARE(info.width, 0);
        QCOMPARE(info.height, 0);
        QCOMPARE(info.fps, 0.0);
        QVERIFY(info.has_audio);
        QCOMPARE(info.audio_streams.size(), 1);
        const AudioStreamInfo &audio = info.audio_streams.front();
        QCOMPARE(audio.codec, QStringLiteral("opus"));
        QCOMPARE(audio.language, QStringLiteral("jpn"));
        QCOMPARE(audio.title, QStringLiteral("Voice"));
        // Matroska gives the length only as a tag; the encoder's lead-in
        // puts the container start before 0, and the material clock starts
        // there with the stream at 0.
        QVERIFY(info.timeline_origin_ms <= 0);
        QCOMPARE(audio.start_time_ms, 0);
        QVERIFY2(audio.duration_ms >= 500 && audio.duration_ms <= 560, qPrintable(QString::number(audio.duration_ms)));
        // With a single stream, the length of the record is that of the stream.
        QCOMPARE(info.duration_ms, audio.duration_ms);
        // The counterpart of probing a silent video as audio: the wrong kind is an error, not an
        // empty record.
        QCOMPARE(error_of([&] { probe_video(ffprobe_, tone_); }), QStringLiteral("映像ストリームが見つかりません。"));
    }

    void still_image_has_no_length() {
        QCOMPARE(error_of([&] { probe_video(ffprobe_, image_); }), QString::fromUtf8(PROBE_NO_DURATION_TEXT));
    }

    // ffprobe's own words go to the log; the user reads the translated text.
    void damaged_and_missing_files_report_a_translated_text_and_log_ffprobe() {
        const QString unreadable = QString::fromUtf8(PROBE_UNREADABLE_TEXT);
        // ignoreMessage must come before the call that logs. It also works as a check, because the
        // test fails if no matching warning arrives. The pattern accepts two wordings of ffprobe's
        // complaint.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^media probe failed: .*truncated\\.mp4: .*(moov atom not found|Invalid data)")));
        QCOMPARE(error_of([&] { probe_video(ffprobe_, truncated_); }), unreadable);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^media probe failed: .*missing\\.mp4: .*No such file")));
        QCOMPARE(error_of([&] { probe_video(ffprobe_, path(QStringLiteral("missing.mp4"))); }), unreadable);
    }

    // Real files beyond the editor's limits, made tiny: a picture wider than
    // the longest side allowed, and 65 sound streams.
    void real_sources_beyond_the_limits_are_refused() {
        QString error;
        const QString wide = path(QStringLiteral("too-wide.mkv"));
        QVERIFY2(velmora::testing::run_ffmpeg({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                                               QStringLiteral("color=c=gray:size=16384x8:rate=25:duration=0.2"),
                                               // the source stops at 16384 pixels; padding goes past it
                                               QStringLiteral("-vf"), QStringLiteral("pad=16400:8"),
                                               QStringLiteral("-c:v"), QStringLiteral("png"), wide}, &error),
                 qPrintable(error));
        // 16400 x 8 is only 131200 pixels, far below the area of 8192 x 8192, so it is the limit
        // on the side alone that refuses this file.
        QCOMPARE(error_of([&] { probe_video(ffprobe_, wide); }),
                 QStringLiteral("映像のサイズが大きすぎるため読み込めません（16400×8。上限は8192×8192相当、一辺16384ピクセルまで）。"));
        const QString voices = path(QStringLiteral("many-voices.mkv"));
        QStringList args{QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("anullsrc=r=8000:cl=mono:d=0.2")};
        // Each -map adds the same input sound as another output stream, so 65 of them make a file
        // one stream over the limit of 64.
        for (int i = 0; i < 65; ++i) args << QStringLiteral("-map") << QStringLiteral("0:a");
        args << QStringLiteral("-c:a") << QStringLiteral("pcm_s16le") << voices;
        QVERIFY2(velmora::testing::run_ffmpeg(args, &error), qPrintable(error));
        QCOMPARE(error_of([&] { probe_audio(ffprobe_, voices); }),
                 QStringLiteral("音声ストリームが多すぎるため読み込めません（65本。上限は64本）。"));
    }

    void special_files_are_refused_before_ffprobe_runs() {
        // The spy leaves this file behind if it is ever started, so its absence at the end shows
        // that the refusal came before any child process.
        const QString marker = path(QStringLiteral("ran"));
        const QString spy = script(QStringLiteral("spy-ffprobe"), "touch " + quoted(marker) + "; exit 1");
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(error_of([&] { probe_video(spy, fifo_); }), QString::fromUtf8(PROBE_NOT_REGULAR_TEXT));
        // /dev/zero never ends and the pipe above may never answer, so the time limit below would
        // also catch a probe that tried to read either of them.
        QCOMPARE(error_of([&] { probe_audio(spy, QStringLiteral("/dev/zero")); }), QString::fromUtf8(PROBE_NOT_REGULAR_TEXT));
        QCOMPARE(error_of([&] { probe_video(spy, dir_.path()); }), QString::fromUtf8(PROBE_NOT_REGULAR_TEXT));
        QVERIFY(!QFile::exists(marker));
        QVERIFY(timer.elapsed() < velmora::testing::scaled_ms(1000));
    }

    // To a command line "-foo.mp4" looks like an option, and "concat:", "pipe:" and "http:" look
    // like ffmpeg protocols. All four must give the same record as the original file, compared as
    // a whole.
    void unusual_names_are_read_as_plain_files() {
        const VideoInfo original = probe_video(ffprobe_, with_audio_);
        for (const QString &name : {QStringLiteral("-foo.mp4"), QStringLiteral("concat:x.mp4"), QStringLiteral("pipe:0.mp4"),
                                    QStringLiteral("http:x.mp4")}) {
            const QString copy = path(name);
            // The copy named "-foo.mp4" is used again by command_line_is_exact. Qt Test runs slots
            // in the order they are declared, so this test has to stay ahead of that one.
            QVERIFY(QFile::copy(with_audio_, copy));
            QCOMPARE(probe_video(ffprobe_, copy), original);
        }
        // A relative "-foo.mp4" is made absolute before it reaches ffprobe.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir_.path()));
        // Restores the directory on every way out, including the early return of a failed
        // QCOMPARE; the process-wide setting would otherwise leak into later tests.
        const auto restore = qScopeGuard([&] { QDir::setCurrent(before); });
        QCOMPARE(probe_video(ffprobe_, QStringLiteral("-foo.mp4")), original);
    }

    void command_line_is_exact() {
        const QString args_file = path(QStringLiteral("args.txt"));
        // Writes one argument per line, without the program name, and then runs the real ffprobe.
        // It appends, so the probe and the content-end read land in the same file one after the
        // other.
        const QString recorder = script(QStringLiteral("recording-ffprobe"),
                                        "printf '%s\\n' \"$@\" >> " + quoted(args_file) + "; exec " + quoted(ffprobe_) + " \"$@\"");
        VideoInfo info = probe_video(recorder, path(QStringLiteral("-foo.mp4")));
        // The probe, then (when its content end is checked) the read of the
        // file's last second.
        const auto recorded = [&] {
            QFile file(args_file);
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
        };
        // Checked before check_content_end runs: seven arguments mean that probe_video started
        // ffprobe once and did not read the end by itself.
        QCOMPARE(recorded().size(), 7);
        check_content_end(nullptr, recorder, path(QStringLiteral("-foo.mp4")), info);
        const QStringList calls = recorded();
        QCOMPARE(calls.size(), 7 + 9);
        const QStringList args = calls.mid(0, 7);
        // Reading starts one second before the stated end, but never before 0. This file lasts
        // about half a second, so (500 - 1000) / 1000 is negative and the argument becomes
        // "0.000%"; nothing after the percent sign means up to the end of the file.
        QCOMPARE(calls.mid(7), (QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-read_intervals"),
                                            QString::number(std::max(0.0, double(probe_video(ffprobe_, with_audio_).duration_ms - 1000) / 1000.0), 'f', 3) + u'%',
                                            QStringLiteral("-show_entries"), QStringLiteral("packet=pts_time,duration_time"),
                                            QStringLiteral("-of"), QStringLiteral("csv=p=0"),
                                            QStringLiteral("file:") + QDir(dir_.path()).absoluteFilePath(QStringLiteral("-foo.mp4"))}));
        QCOMPARE(args, (QStringList{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                                    QString::fromLatin1(_VIDEO_PROBE_SHOW_ENTRIES), QStringLiteral("-of"), QStringLiteral("json"),
                                    QStringLiteral("file:") + QDir(dir_.path()).absoluteFilePath(QStringLiteral("-foo.mp4"))}));
        // probe_command puts the program first, which the recorded list cannot show because "$@"
        // leaves it out.
        QCOMPARE(probe_command(QStringLiteral("/x/ffprobe"), QStringLiteral("/a/b.mp4")).constFirst(), QStringLiteral("/x/ffprobe"));
    }

    void stat_reads_nanoseconds() {
        const auto info = stat_file(with_audio_);
        QVERIFY(info.has_value());
        QVERIFY(info->regular);
        QCOMPARE(info->size, QFileInfo(with_audio_).size());
        // Dividing by 1000000 brings nanoseconds down to the milliseconds Qt reports, so only the
        // part both can express is compared.
        QCOMPARE(info->mtime_ns / 1000000, QFileInfo(with_audio_).lastModified().toMSecsSinceEpoch());
        // A missing file gives no value at all, while the pipe gives a value with regular set to
        // false; callers have to check for both.
        QVERIFY(!stat_file(path(QStringLiteral("missing.mp4"))).has_value());
        QVERIFY(!stat_file(fifo_)->regular);
    }

    // --- synchronous failures with fake programs -------------------------------

    void synchronous_failures() {
        // The pattern allows exactly one space before "bad input" and nothing after it, so the
        // blanks that the script prints around the words must have been trimmed.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^media probe failed: .*: bad input$")));
        QCOMPARE(error_of([&] { probe_video(script(QStringLiteral("f1"), "echo '  bad input  ' >&2; exit 1"), with_audio_); }),
                 QString::fromUtf8(PROBE_UNREADABLE_TEXT));
        // With nothing on the error output there are no words to log, so this failure gets a text
        // of its own and no warning is expected.
        QCOMPARE(error_of([&] { probe_video(script(QStringLiteral("f2"), "exit 4"), with_audio_); }),
                 QStringLiteral("ffprobeの実行に失敗しました。"));
        // A child killed by a signal has failed even after printing a valid answer.
        const QByteArray valid = "echo '{\"format\":{\"duration\":\"1\"},\"streams\":[{\"codec_type\":\"video\"}]}'";
        QCOMPARE(error_of([&] { probe_video(script(QStringLiteral("f3"), valid + "; kill -9 $$"), with_audio_); }),
                 QStringLiteral("ffprobeの実行に失敗しました。"));
        // The same answer without the kill is accepted, which shows that only the signal made the
        // previous case fail. The duration is a string in seconds: "1" becomes 1000 ms.
        QCOMPARE(probe_video(script(QStringLiteral("f4"), valid), with_audio_).duration_ms, 1000);
        // Empty and non-JSON answers are parse errors here.
        QVERIFY_THROWS_EXCEPTION(JsonParseError, probe_video(script(QStringLiteral("f5"), "exit 0"), with_audio_));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^media probe failed: ")));
        QCOMPARE(error_of([&] { probe_video(script(QStringLiteral("f6"), "echo nope"), with_audio_); }),
                 QString::fromUtf8(PROBE_UNREADABLE_TEXT));
        // A program that cannot be started has its own exception type, apart from one that ran and
        // failed.
        QVERIFY_THROWS_EXCEPTION(ProcessStartError, probe_video(path(QStringLiteral("no-ffprobe")), with_audio_));
    }

    void synchronous_timeout_kills_without_retry() {
        const QString count = path(QStringLiteral("sync-count"));
        const QString slow = script(QStringLiteral("counting-slow"), "echo x >> " + quoted(count) + "; exec sleep 30");
        QElapsedTimer timer;
        timer.start();
        try {
            probe_video(slow, with_audio_, 0.3);
            // Reached only when the probe returns normally. QFAIL records the failure and leaves
            // the test.
            QFAIL("expected a time-out");
        } catch (const ProcessTimeoutError &e) {
            QCOMPARE(e.timeout_seconds(), 0.3);
        }
        // Far below the 30 seconds of the sleep, so the child was stopped and not waited for.
        QVERIFY(timer.elapsed() < velmora::testing::scaled_ms_below(2000, 20000));
        // A single line means a single start: the direct call never retries, unlike the workers.
        QCOMPARE(line_count(count), 1);
    }

    // --- workers ---------------------------------------------------------------

    void probe_worker_succeeds() {
        ProbeWorker worker(ffprobe_, with_audio_);
        WorkerLog log;
        attach(worker, log);
        // Taken before the start on the same clock as the completion stamp, so the two can be
        // compared directly.
        const double before = monotonic_seconds();
        run_to_end(worker, log);
        QCOMPARE(log.events, (QStringList{QStringLiteral("succeeded"), QStringLiteral("finished")}));
        QCOMPARE(log.info, probe_video(ffprobe_, with_audio_));
        const auto stamp = worker_run_completed_at(&worker);
        QVERIFY(stamp.has_value());
        QVERIFY(*stamp >= before);
    }

    void media_probe_worker_kinds_and_token() {
        struct Case {
            QString kind;
            QString expected;
            QString file;
        };
        // Only the exact lower-case "audio" selects the audio kind. "Audio" and "image" fall back
        // to video, and both kind() and the signals report the kind in use, not the one passed in.
        const QList<Case> cases{{QStringLiteral("audio"), QStringLiteral("audio"), tone_},
                                {QStringLiteral("video"), QStringLiteral("video"), with_audio_},
                                {QStringLiteral("Audio"), QStringLiteral("video"), with_audio_},
                                {QStringLiteral("image"), QStringLiteral("video"), with_audio_}};
        for (const Case &c : cases) {
            MediaProbeWorker worker(ffprobe_, c.file, c.kind, QStringLiteral("tok-7"));
            QCOMPARE(worker.kind(), c.expected);
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            QCOMPARE(log.events, (QStringList{QStringLiteral("succeeded"), QStringLiteral("finished")}));
            QCOMPARE(log.token, QStringLiteral("tok-7"));
            QCOMPARE(log.kind, c.expected);
            // The rate tells which probe really ran: 0 for audio, 25 for the test video.
            QCOMPARE(log.info.fps, c.expected == QLatin1String("audio") ? 0.0 : 25.0);
        }
    }

    void workers_report_failures() {
        {
            MediaProbeWorker worker(ffprobe_, without_audio_, QStringLiteral("audio"), QStringLiteral("t1"));
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            QCOMPARE(log.events, (QStringList{QStringLiteral("failed"), QStringLiteral("finished")}));
            QCOMPARE(log.texts, QStringList{QStringLiteral("音声ストリームが見つかりません。")});
            QCOMPARE(log.token, QStringLiteral("t1"));
            QCOMPARE(log.kind, QStringLiteral("audio"));
            // A failed run is stamped as completed as well; interruption_is_silent shows the case
            // that gets no stamp.
            QVERIFY(worker_run_completed_at(&worker).has_value());
        }
        {
            // An empty answer counts as an empty object in the workers.
            ProbeWorker worker(script(QStringLiteral("empty-ffprobe"), "exit 0"), with_audio_);
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            // probe_video throws JsonParseError for the same empty answer. The worker reads it as
            // an object without any fields and fails later, with a different text.
            QCOMPARE(log.texts, QStringList{QStringLiteral("素材情報を読み取れませんでした。")});
        }
        {
            ProbeWorker worker(ffprobe_, fifo_);
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            QCOMPARE(log.texts, QStringList{QString::fromUtf8(PROBE_NOT_REGULAR_TEXT)});
        }
        {
            ProbeWorker worker(path(QStringLiteral("no-ffprobe")), with_audio_);
            WorkerLog log;
            attach(worker, log);
            run_to_end(worker, log);
            QCOMPARE(log.events, (QStringList{QStringLiteral("failed"), QStringLiteral("finished")}));
            // Only the program's name is looked for, so the rest of the message may vary.
            QVERIFY(log.texts.front().contains(QStringLiteral("no-ffprobe")));
        }
    }

    void non_timeout_failures_are_not_retried() {
        const QString count = path(QStringLiteral("fail-count"));
        const QString failing = script(QStringLiteral("failing-ffprobe"), "echo x >> " + quoted(count) + "; echo bad >&2; exit 1");
        ProbeWorker worker(failing, with_audio_);
        // Both waits are far longer than the script needs, so it fails by its exit code and not by
        // running out of time.
        worker.set_waits(0.5, 0.5);
        WorkerLog log;
        attach(worker, log);
        run_to_end(worker, log);
        QCOMPARE(log.events, (QStringList{QStringLiteral("failed"), QStringLiteral("finished")}));
        QCOMPARE(log.texts, QStringList{QString::fromUtf8(PROBE_UNREADABLE_TEXT)});
        // One line in the count: a definite failure is final, and only a time-out earns a second
        // attempt.
        QCOMPARE(line_count(count), 1);
    }

    // Both attempts run out of time. The first time-out brings the waiting report and the second
    // the final failure, so the worker tells the user once that it is slow and then gives up.
    void wait_then_retry_then_give_up() {
        const QString count = path(QStringLiteral("slow-count"));
        const QString slow = script(QStringLiteral("slow-counting"), "echo x >> " + quoted(count) + "; exec sleep 30");
        MediaProbeWorker worker(slow, with_audio_, QStringLiteral("video"), QStringLiteral("t2"));
        // Long enough, on a busy machine, for the script of each attempt to
        // count itself before the attempt is stopped.
        worker.set_waits(velmora::testing::scaled_ms(200) / 1000.0, velmora::testing::scaled_ms(300) / 1000.0);
        WorkerLog log;
        attach(worker, log);
        QElapsedTimer timer;
        timer.start();
        run_to_end(worker, log);
        QVERIFY2(timer.elapsed() < velmora::testing::scaled_ms_below(4000, 20000), qPrintable(QString::number(timer.elapsed())));
        // The two waits together, 200 + 300 ms before scaling. Ending sooner would mean that an
        // attempt was cut short.
        QVERIFY(timer.elapsed() >= 500);
        QCOMPARE(log.events, (QStringList{QStringLiteral("waiting"), QStringLiteral("failed"), QStringLiteral("finished")}));
        QCOMPARE(log.texts.at(0), QStringLiteral("素材の読み込みに時間がかかっています。\nオンラインの素材はダウンロードに時間がかかる場合があります。"));
        QCOMPARE(log.texts.at(1), QStringLiteral("素材の読み込みが時間内に完了しませんでした。オンラインの素材は「オフラインで使用可能」にするか、パソコンにコピーしてから、もう一度追加してください。"));
        QCOMPARE(log.token, QStringLiteral("t2"));
        // The first attempt and exactly one retry.
        QCOMPARE(line_count(count), 2);
    }

    void retry_can_succeed() {
        const QString marker = path(QStringLiteral("slow-once"));
        // The first run finds no marker, creates it and sleeps until it is stopped. The second
        // finds the marker and becomes the real ffprobe, so the outcome depends on the attempt and
        // not on timing.
        const QString slow_once = script(QStringLiteral("slow-once-ffprobe"),
                                         "if [ ! -e " + quoted(marker) + " ]; then touch " + quoted(marker) +
                                             "; exec sleep 30; fi; exec " + quoted(ffprobe_) + " \"$@\"");
        ProbeWorker worker(slow_once, with_audio_);
        // The first attempt must live long enough for its shell to leave the
        // marker, which a busy machine delays.
        worker.set_waits(velmora::testing::scaled_ms(200) / 1000.0, velmora::testing::scaled_ms(10000) / 1000.0);
        WorkerLog log;
        attach(worker, log);
        run_to_end(worker, log);
        QCOMPARE(log.events, (QStringList{QStringLiteral("waiting"), QStringLiteral("succeeded"), QStringLiteral("finished")}));
        QCOMPARE(log.info, probe_video(ffprobe_, with_audio_));
    }

    void interruption_is_silent() {
        ProbeWorker worker(slow_script(), with_audio_);
        WorkerLog log;
        attach(worker, log);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QTest::qWait(100);
        QElapsedTimer timer;
        timer.start();
        worker.requestInterruption();
        QVERIFY(finished.wait(velmora::testing::scaled_ms(5000)));
        QVERIFY2(timer.elapsed() < velmora::testing::scaled_ms_below(1500, 20000), qPrintable(QString::number(timer.elapsed())));
        QCoreApplication::processEvents();
        // An interrupted worker reports neither success nor failure; the end of its thread is the
        // only sign.
        QCOMPARE(log.events, QStringList{QStringLiteral("finished")});
        // No completion stamp either, so code that reads the stamp can tell an interrupted run
        // from one that ended by itself.
        QVERIFY(!worker_run_completed_at(&worker).has_value());
    }

    void interruption_during_the_retry_is_silent() {
        MediaProbeWorker worker(slow_script(), with_audio_, QStringLiteral("audio"), QStringLiteral("t3"));
        // The first attempt gives up quickly to reach the retry, and the retry could then run for
        // 30 seconds. Finishing within the short wait below can only come from the interruption.
        worker.set_waits(0.1, 30);
        WorkerLog log;
        attach(worker, log);
        // The signal is declared in the base class, so the spy names that class. Both spies are
        // set up before the start so that no report is missed.
        QSignalSpy waiting(&worker, &ProbeWorkerBase::waiting);
        QSignalSpy finished(&worker, &QThread::finished);
        worker.start();
        QVERIFY(waiting.wait(velmora::testing::scaled_ms(5000)));
        // Sent only after the waiting report has arrived, which places the interruption after the
        // first time-out.
        worker.requestInterruption();
        QVERIFY(finished.wait(velmora::testing::scaled_ms(3000)));
        QCoreApplication::processEvents();
        QCOMPARE(log.events, (QStringList{QStringLiteral("waiting"), QStringLiteral("finished")}));
    }

    void interrupted_owner_neither_waits_nor_retries() {
        const QString count = path(QStringLiteral("interrupt-count"));
        const QString slow = script(QStringLiteral("slow-interrupt"), "echo x >> " + quoted(count) + "; exec sleep 30");
        // A thread that asks for its own interruption before probing.
        class Owner : public QThread {
        public:
            QString slow, input, error;
            bool waited = false;
            void run() override {
                // Asked for from inside run because requestInterruption has no effect on a thread
                // that is not running yet.
                requestInterruption();
                try {
                    _run_probe_with_retry(this, slow, input, ProbeKind::Video, 0.1, 30,
                                          [&](const QString &) { waited = true; });
                } catch (const InterruptedError &e) {
                    // Kept apart from the general handler below, whose "other: " prefix makes an
                    // exception of any other type fail the comparison visibly.
                    error = e.message();
                } catch (const std::exception &e) {
                    error = QStringLiteral("other: ") + QString::fromUtf8(e.what());
                }
            }
        } owner;
        owner.slow = slow;
        owner.input = with_audio_;
        owner.start();
        QVERIFY(owner.wait(velmora::testing::scaled_ms(5000)));
        QCOMPARE(owner.error, QStringLiteral("処理を中止しました。"));
        // The interruption has to win over the 0.1 second time-out, so the user is never told to
        // wait for a probe that was already stopped.
        QVERIFY(!owner.waited);
        // Zero or one, because the child may be stopped before its shell writes the line. Two
        // would mean a retry.
        QVERIFY(line_count(count) <= 1);
    }
};

// Runs with a core application and no display. Its event loop delivers the queued signals and
// drives the spies. The moc output is included below because the class with Q_OBJECT is declared
// in this source file and not in a header.
QTEST_GUILESS_MAIN(TestMediaProbe)
#include "tst_media_probe.moc"
