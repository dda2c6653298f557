// Output checks of a finished export: the expected frame rate, the length
// and profile checks (from ffprobe JSON and on real generated files), the
// staging name, the command rebinding and the atomic commit.
#include "core/errors.h"
#include "export/output_validation.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Checks a finished export from the probe to the commit. Timing rules are fed records built by
// hand, the probe parser and the profile check are fed JSON text, and one test runs ffprobe on a
// generated clip to cover the same path with real data. The last tests follow the output file
// itself: a staging path is made beside the destination, the command's output argument is pointed
// at it, and the commit moves it over the destination. The helpers here build the probe records
// and write and read small files.
ProbedOutput probed(std::optional<std::int64_t> start, std::optional<std::int64_t> duration, bool audio = true) {
    ProbedOutput out;
    out.containers = {QStringLiteral("mov"), QStringLiteral("mp4")};
    out.format_start_ms = start;
    out.format_duration_ms = duration;
    // The container and the streams get the same start and duration, so one wrong value shows up
    // in all of them, and both rate fields agree.
    const auto stream = [&](const QString &type, const QString &codec, const QString &rate) {
        ProbedStream s;
        s.type = type;
        s.codec = codec;
        s.r_frame_rate = rate;
        s.avg_frame_rate = rate;
        s.start_ms = start;
        s.duration_ms = duration;
        return s;
    };
    out.streams.push_back(stream(QStringLiteral("video"), QStringLiteral("h264"), QStringLiteral("30/1")));
    // ffprobe reports 0/0 as the rate of an audio stream, which has no frames per second.
    if (audio) out.streams.push_back(stream(QStringLiteral("audio"), QStringLiteral("aac"), QStringLiteral("0/0")));
    return out;
}

// Opening with WriteOnly creates the file even when there is nothing to write, and 0 == 0 then
// counts as success. The commit test needs this for its empty staging file.
bool write_file(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing file and an empty one both read as no bytes, so a comparison with real content also
// fails when the file is gone.
QByteArray read_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestOutputValidation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expected_frame_rate_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");  // "num/den", "none" or the error start
        QTest::newRow("ntsc") << "30000/1001" << "30000/1001";
        QTest::newRow("reduced") << "60/2" << "30/1";
        // A decimal is taken exactly as written, 2997/100, and is not turned into the nearby
        // 30000/1001; closeness is left to the tolerance.
        QTest::newRow("decimal") << "29.97" << "2997/100";
        QTest::newRow("whole") << "25" << "25/1";
        QTest::newRow("empty") << "" << "none";
        QTest::newRow("blank") << "   " << "none";
        QTest::newRow("zero") << "0" << "予定フレームレートは正の値である必要があります: 0";
        QTest::newRow("negative") << "-5" << "予定フレームレートは正の値である必要があります: -5";
        QTest::newRow("text") << "abc" << "不正な予定フレームレートです: abc";
        // A zero denominator makes the text malformed, so it gets the message for invalid text and
        // not the one for rates that are not positive.
        QTest::newRow("zero denominator") << "30/0" << "不正な予定フレームレートです: 30/0";
    }
    void expected_frame_rate() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        // Rates and errors share one column. If a bad text were accepted, the rate would be
        // compared with the error message and fail, and an unexpected error would be compared with
        // a rate.
        try {
            const auto rate = parse_expected_frame_rate(text);
            QCOMPARE(rate ? QStringLiteral("%1/%2").arg(rate->num).arg(rate->den) : QStringLiteral("none"), expected);
        } catch (const RuntimeError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), expected);
        }
    }

    void frame_rate_tolerance_separates_close_rates() {
        const ExactRational ntsc = *parse_expected_frame_rate(QStringLiteral("30000/1001"));
        const double tolerance = frame_rate_tolerance(ntsc);
        // 30000/1001 is 29.97003, so 29.97 is about 0.00003 away and 30 about 0.03. The tolerance
        // has to lie between the two, or a file at 30 fps would pass for one at 29.97.
        QVERIFY(std::fabs(29.97 - ntsc.value()) <= tolerance);
        QVERIFY(std::fabs(30.0 - ntsc.value()) > tolerance);
        QCOMPARE(format_frame_rate(ntsc), QStringLiteral("30000/1001 (29.970030 fps)"));
        // A long decimal is replaced by the closest fraction with a denominator up to 1,000,000.
        const ExactRational limited = *parse_expected_frame_rate(QStringLiteral("29.97002997002997"));
        QVERIFY(limited.den <= 1000000);
        QVERIFY(std::fabs(limited.value() - 30000.0 / 1001.0) < 1e-9);
    }

    void duration_tolerances() {
        ProbedOutput p = probed(0, 10000);
        QCOMPARE(stage_duration_tolerance_ms(p), 100);  // 3 x 33.3 rounded up
        QCOMPARE(final_duration_tolerance_ms(p), 500);
        p.streams[0].r_frame_rate = QStringLiteral("24/1");
        QCOMPARE(stage_duration_tolerance_ms(p), 125);
        // Three frames last 3 * 1001 / 30 = 100.1 ms, which rounds up to 101.
        p.streams[0].r_frame_rate = QStringLiteral("30000/1001");
        QCOMPARE(stage_duration_tolerance_ms(p), 101);
        p.streams[0].r_frame_rate = QStringLiteral("1/1");
        QCOMPARE(final_duration_tolerance_ms(p, 3), 2000);
        // A rate that cannot be read is no error here: the result is the same 500 ms as at 30 fps.
        p.streams[0].r_frame_rate = QStringLiteral("-");
        QCOMPARE(final_duration_tolerance_ms(p, 1), 500);
    }

    void timing_check_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("fragment");
        // The test expects 10000 ms within 500, so 10400 passes and 10600 does not. Start times
        // have a limit of their own, 250 ms in these rows, with 240 and 260 on either side of it.
        QTest::newRow("within") << qint64(0) << qint64(10400) << true << true << "長さ検査: 00:00:10.400 / 許容 ±500ms";
        QTest::newRow("too long") << qint64(0) << qint64(10600) << true << false
                                  << "コンテナduration: 予定10000ms / 実際10600ms (許容 ±500ms)";
        QTest::newRow("start 240") << qint64(240) << qint64(10000) << true << true << "長さ検査";
        QTest::newRow("start 260") << qint64(260) << qint64(10000) << true << false
                                   << "映像ストリーム1 start_time: 260ms (許容 ±250ms)";
        QTest::newRow("audio missing") << qint64(0) << qint64(10000) << false << false << "・音声ストリームがありません";
    }
    void timing_check() {
        QFETCH(qint64, start);
        QFETCH(qint64, duration);
        QFETCH(bool, audio);
        QFETCH(bool, valid);
        QFETCH(QString, fragment);
        const TimingCheck check = validate_media_timing(probed(start, duration, audio), 10000, 500, true, true);
        QCOMPARE(check.valid, valid);
        QVERIFY2(check.message.contains(fragment), qPrintable(check.message));
    }

    // Unknown values count as failures, not as matches. Both the container's start and the
    // stream's duration are named in one message, so the check does not stop at the first problem.
    void timing_check_fails_closed_on_unknown_values() {
        const TimingCheck check = validate_media_timing(probed(std::nullopt, std::nullopt, false), 10000, 500);
        QVERIFY(!check.valid);
        QVERIFY(check.message.contains(QStringLiteral("コンテナのstart_timeを取得できません")));
        QVERIFY(check.message.contains(QStringLiteral("映像ストリーム1のdurationを取得できません")));
    }

    // The rows go deeper step by step, each supplying the part whose absence the row before it
    // reported: an object, then its format, a container name, streams, a video stream.
    void probe_json_errors_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("message");
        QTest::newRow("root") << "[1]" << "ffprobe JSONのルートがオブジェクトではありません";
        QTest::newRow("format") << R"({"format": 3})" << "ffprobe JSONにコンテナ情報がありません";
        QTest::newRow("no container") << R"({"format": {}})" << "コンテナ形式を取得できません";
        QTest::newRow("no streams") << R"({"format": {"format_name": "mp4"}})" << "ffprobe JSONにストリーム情報がありません";
        QTest::newRow("no video")
            << R"({"format": {"format_name": "mp4"}, "streams": [{"index": 0, "codec_type": "audio", "codec_name": "aac", "time_base": "1/48000"}]})"
            << "映像ストリームを取得できません";
        QTest::newRow("no pix_fmt")
            << R"({"format": {"format_name": "mp4"}, "streams": [{"index": 0, "codec_type": "video", "codec_name": "h264", "time_base": "1/30"}]})"
            << "映像ストリーム0のpix_fmtを取得できません";
    }
    void probe_json_errors() {
        QFETCH(QString, json);
        QFETCH(QString, message);
        try {
            probed_output_from_json(json);
            // QFAIL leaves the slot without throwing a RuntimeError, so the handler below cannot
            // mistake a missing error for the expected one.
            QFAIL("no error");
        } catch (const RuntimeError &error) {
            QCOMPARE(QString::fromUtf8(error.what()), message);
        }
    }

    void profile_check_from_json_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QStringList>("container");
        QTest::addColumn<QStringList>("audio");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("fragment");
        // The format name lists mov and mp4 together, so it cannot tell the two apart; in the
        // first row the extension of the output path does.
        const QString mov_json = R"({"format": {"format_name": "mov,mp4,m4a,3gp,3g2,mj2"}, "streams": [)"
                                 R"({"codec_type": "video", "codec_name": "h264", "pix_fmt": "yuv420p", "avg_frame_rate": "2997/100"}]})";
        QTest::newRow("mov profile written as mp4")
            << mov_json << "/x/out.mp4" << QStringList{"mov"} << QStringList{} << "" << false << "拡張子: 予定 .mov / 実際 .mp4";
        // 29.97 and 30000/1001 are different fractions, yet the measured rate is accepted because
        // it is compared within the tolerance.
        QTest::newRow("ntsc measured 2997/100") << mov_json << "/x/out.mp4" << QStringList{"mp4"} << QStringList{}
                                                << "30000/1001" << true << "avg_fps=2997/100";
        QTest::newRow("expected audio missing")
            << mov_json << "/x/out.mp4" << QStringList{"mp4"} << QStringList{"aac"} << "" << false << "音声コーデック: 予定 aac / 実際 なし";
        QTest::newRow("rate 30 against ntsc") << mov_json << "/x/out.mp4" << QStringList{} << QStringList{} << "30/1"
                                              << false << "フレームレート（映像1）";
        QTest::newRow("mkv means matroska")
            << R"({"format": {"format_name": "matroska,webm"}, "streams": [{"codec_type": "video", "codec_name": "ffv1", "pix_fmt": "yuv422p10le", "avg_frame_rate": "25/1"}]})"
            << "/x/out.mkv" << QStringList{"mkv"} << QStringList{} << "25" << true << "container=matroska,webm";
    }
    void profile_check_from_json() {
        QFETCH(QString, json);
        QFETCH(QString, output);
        QFETCH(QStringList, container);
        QFETCH(QStringList, audio);
        QFETCH(QString, rate);
        QFETCH(bool, valid);
        QFETCH(QString, fragment);
        OutputExpectations expectations;
        expectations.container = container;
        expectations.audio_codec = audio;
        expectations.frame_rate = rate;
        // The full qualification is required: inside the class, the slot of the same name hides
        // the function in the namespace.
        const auto [ok, message] = ::velmora::profile_check_from_json(json, output, expectations);
        QCOMPARE(ok, valid);
        QVERIFY2(message.contains(fragment), qPrintable(message));
    }

    void profile_check_without_expectations_runs_nothing() {
        // A missing ffprobe would fail the check if it were started.
        const auto [ok, message] = validate_export_profile_expectations(QStringLiteral("/nonexistent/ffprobe"),
                                                                         QStringLiteral("/x/out.mp4"), {});
        QVERIFY(ok);
        QVERIFY(message.isEmpty());
        OutputExpectations bad_rate;
        bad_rate.frame_rate = QStringLiteral("abc");
        // An unreadable rate comes back as a false result, although parse_expected_frame_rate
        // throws for the same text.
        QVERIFY(!validate_export_profile_expectations(QString(), QStringLiteral("/x/out.mp4"), bad_rate).first);
    }

    void real_file_passes_length_and_profile() {
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffprobe.isEmpty()) QSKIP("ffprobe missing");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("clip.mp4"));
        QString error;
        QVERIFY2(testing::make_test_video(path, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        const auto [record, message] = probe_output_streams(ffprobe, path);
        // QVERIFY2 leaves the slot on failure, so the record is known to be present where it is
        // dereferenced below.
        QVERIFY2(record, qPrintable(message));
        const TimingCheck timing = validate_media_timing(*record, 1000, final_duration_tolerance_ms(*record), true, true);
        QVERIFY2(timing.valid, qPrintable(timing.message));
        OutputExpectations expectations;
        expectations.container = {QStringLiteral("mp4")};
        expectations.video_codec = {QStringLiteral("h264")};
        expectations.frame_rate = QStringLiteral("25");
        const auto [ok, summary] = validate_export_profile_expectations(ffprobe, path, expectations);
        QVERIFY2(ok, qPrintable(summary));
        // A truncated file does not probe as a valid output.
        const QString broken = dir.filePath(QStringLiteral("broken.mp4"));
        // Checking the write matters: without it, a file that was never created would make the two
        // refusals below pass for the wrong reason.
        QVERIFY(write_file(broken, read_file(path).left(300)));
        QVERIFY(!probe_output_streams(ffprobe, broken).first);
        QVERIFY(!validate_export_profile_expectations(ffprobe, broken, expectations).first);
    }

    // The staging file has to be in the destination's own folder, because a rename replaces a file
    // in one step just within one file system. The real extension stays last, since ffmpeg picks
    // the output format from it.
    void staging_name_sits_beside_the_destination() {
        const QString staging = transactional_export_path(QStringLiteral("/out/dir/movie.mp4"));
        QCOMPARE(QFileInfo(staging).absolutePath(), QStringLiteral("/out/dir"));
        QVERIFY2(QRegularExpression(QStringLiteral("^\\.movie\\.velmora-[0-9a-f]{32}\\.partial\\.mp4$"))
                     .match(QFileInfo(staging).fileName())
                     .hasMatch(),
                 qPrintable(staging));
        // The 32 hexadecimal digits differ between calls, so two exports to one destination do not
        // write into the same staging file.
        QVERIFY(staging != transactional_export_path(QStringLiteral("/out/dir/movie.mp4")));
    }

    void binding_replaces_only_the_last_match() {
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        // The output is spelled as a relative path while the destination is absolute, so it is
        // found just when paths are compared, not texts. The input at index 2 is the same file and
        // must stay, or ffmpeg would read from the staging path.
        const QString relative = QDir::current().relativeFilePath(destination);
        const QStringList command{QStringLiteral("ffmpeg"), QStringLiteral("-i"), destination, QStringLiteral("-f"),
                                  QStringLiteral("mp4"), relative};
        const auto [bound, ok] = bind_export_command_output(command, destination, QStringLiteral("/stage"));
        QVERIFY(ok);
        QCOMPARE(bound.value(2), destination);
        QCOMPARE(bound.value(5), QStringLiteral("/stage"));
        const auto [unchanged, unbound] =
            bind_export_command_output({QStringLiteral("ffmpeg"), QStringLiteral("other.mp4")}, destination, QStringLiteral("/stage"));
        // Despite its name, this is the same success flag as ok above: false means that no
        // argument matched.
        QVERIFY(!unbound);
        QCOMPARE(unchanged.value(1), QStringLiteral("other.mp4"));
    }

    void commit_data() {
        QTest::addColumn<QByteArray>("staging_bytes");  // "missing" for no file
        QTest::addColumn<bool>("committed");
        QTest::newRow("verified file") << QByteArray("new") << true;
        // An empty staging file is refused with the same message as a missing one, so a run that
        // wrote nothing cannot replace an earlier export.
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("missing file") << QByteArray("missing") << false;
    }
    void commit() {
        QFETCH(QByteArray, staging_bytes);
        QFETCH(bool, committed);
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        // The destination exists beforehand, so the test sees both outcomes: a commit replaces the
        // old content, and a refusal leaves it as it was.
        QVERIFY(write_file(destination, "old"));
        const QString staging = transactional_export_path(destination);
        if (staging_bytes != "missing") QVERIFY(write_file(staging, staging_bytes));
        const auto [ok, message] = commit_export_output(staging, destination);
        QCOMPARE(ok, committed);
        QCOMPARE(read_file(destination), committed ? QByteArray("new") : QByteArray("old"));
        if (!committed)
            QCOMPARE(message, QStringLiteral("書き出し完了ファイルが見つからないため、保存先を変更しませんでした。"));
        else
            QVERIFY(!QFileInfo::exists(staging));
    }
};

// Gives the tests a QCoreApplication but no GUI, so they run without a display.
QTEST_GUILESS_MAIN(TestOutputValidation)
#include "tst_output_validation.moc"
