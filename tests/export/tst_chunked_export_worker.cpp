// The chunked export worker: the retry budget of a chunk under stand-in
// ffmpeg scripts (fallback, stall, memory failure), progress windows,
// pause between chunks, cancellation, the MP4 video list rewrite, and
// chunks of the real ffmpeg whose formats differ stopping before the join.
#include "export/chunked_export_worker.h"
#include "i18n/localization.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// The parent directory must exist already, since opening a QFile creates none. Opening with
// WriteOnly empties an existing file, so a second call replaces the text rather than adding to it.
// The file closes on return, so the caller can read it back or execute it at once.
bool chunked_write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A missing or unreadable file gives the same empty result as an empty one, so compare with known
// non-empty text when the file's presence matters.
QByteArray chunked_read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A stand-in ffmpeg: counts its runs in runs.txt (one line: its first
// argument), then runs the body; "$last" is its last argument.
QString chunked_fake(const QTemporaryDir &dir, const QByteArray &body) {
    const QString path = dir.filePath(QStringLiteral("ffmpeg"));
    // The loop leaves the last argument in `$last`, and the run is recorded before the body
    // starts, so a run that fails, stalls or kills itself is still counted. For the command
    // `ffmpeg primary /x/chunk_1.velchunk` the line added is `primary`.
    chunked_write(path, "#!/bin/sh\nfor a in \"$@\"; do last=\"$a\"; done\necho \"$1\" >> '" + dir.filePath("runs.txt").toUtf8() +
                            "'\n" + body + "\n");
    // A newly created QFile carries no execute permission, and the worker has to start this script
    // as a program.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// What one worker run emitted, gathered while it ran. `completed` is a count rather than a flag so
// that a test can tell one completion signal from two.
struct ChunkedRun {
    bool success = false;
    QString message;
    QList<int> progress;
    QStringList logs;
    int completed = 0;
    // Sampled inside the progress slot when 100 arrives. Looking after the run could not show
    // whether the file or the signal came first.
    bool destination_existed_at_100 = false;
};

// Runs the worker to its end and returns what it emitted. The connections outlive this call and
// refer to the local `run`, so pass each worker here once.
ChunkedRun run_chunked(ChunkedExportWorker &worker, std::function<void(const QString &)> on_log = {}) {
    ChunkedRun run;
    // The caller's thread is blocked in wait() below, so a queued slot would not be delivered
    // before the result is returned. Direct connections run the lambdas in the emitting thread, in
    // the order of the signals.
    QObject::connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &m) {
        run.success = ok;
        run.message = m;
        ++run.completed;
    }, Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::progress, &worker, [&](int p) {
        run.progress << p;
        if (p == 100) run.destination_existed_at_100 = QFileInfo::exists(worker.final_output_path());
    }, Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::log, &worker, [&](const QString &l) {
        run.logs << l;
        // The hook runs inside the emitting thread, which holds the worker at exactly this log
        // line until it returns. That lets a test call into the worker at a known point of the
        // run.
        if (on_log) on_log(l);
    }, Qt::DirectConnection);
    worker.start();
    // `run` is written by the slots without a lock. Waiting for the thread to finish before
    // reading it is what makes that sound.
    worker.wait();
    return run;
}

// Two stages of 1000 ms each writing their chunk file, and a join into `destination`.
ChunkedExportWorkerOptions fake_plan(const QTemporaryDir &dir, const QString &ffmpeg, const QString &destination,
                                     bool with_fallback = false) {
    ChunkedExportWorkerOptions options;
    for (int i = 1; i <= 2; ++i) {
        ExportChunkStage stage;
        stage.output_path = dir.filePath(QStringLiteral("work/chunk_%1.velchunk").arg(i));
        // The second item is the tag that reaches runs.txt as the script's first argument. The
        // output path must stay last, because the script writes to `$last`.
        stage.command = {ffmpeg, QStringLiteral("primary"), stage.output_path};
        // Without the flag `fallback_command` keeps its default, so such a plan has just the
        // primary command for a chunk.
        if (with_fallback) stage.fallback_command = {ffmpeg, QStringLiteral("fallback"), stage.output_path};
        stage.duration_ms = 1000;
        // The ranges touch without a gap: stage 1 covers 0 to 1000 ms and stage 2 covers 1000 to
        // 2000 ms, which adds up to the total of 2000 set below.
        stage.range = {(i - 1) * 1000, i * 1000};
        stage.label = QStringLiteral("chunk %1").arg(i);
        options.stages.push_back(stage);
    }
    // The script writes its chunk by shell redirection, which fails when the directory is absent.
    QDir().mkpath(dir.filePath(QStringLiteral("work")));
    options.final_command = {ffmpeg, QStringLiteral("join"), destination};
    options.output_path = destination;
    options.total_duration_ms = 2000;
    options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
    // With no delay, the tests that provoke a memory failure go straight to the retry.
    options.memory_retry_delay_seconds = 0.0;
    return options;
}

// The runs in the order they were started, one tag each. Dropping empty parts removes the piece
// after the final newline, and if no script ran the list is empty.
QStringList runs_of(const QTemporaryDir &dir) {
    return QString::fromUtf8(chunked_read(dir.filePath(QStringLiteral("runs.txt")))).split(u'\n', Qt::SkipEmptyParts);
}

// A two-stage plan on the MP4 sidecar route, up to the join's lists and
// codecs; `shape` changes one thing so that the route refuses.
ChunkedExportWorkerOptions sidecar_route_plan(const QTemporaryDir &dir, const QString &shape) {
    const QString video_list = dir.filePath(QStringLiteral("work/concat_list.txt"));
    QString audio_list = dir.filePath(QStringLiteral("work/audio_concat_list.txt"));
    const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
    // The program does not exist, so nothing can be encoded here. A plan that got past the route's
    // checks would end with some other message than the refusal expected by the test.
    ChunkedExportWorkerOptions options = fake_plan(dir, QStringLiteral("/nonexistent/ffmpeg"), destination);
    // Normally both stages get a sidecar path. For "sidecar on one chunk" the loop sets it on the
    // first stage alone, which makes the plan inconsistent.
    for (std::size_t i = 0; i < options.stages.size(); ++i)
        if (shape != QLatin1String("sidecar on one chunk") || i == 0)
            options.stages[i].audio_sidecar_path = dir.filePath(QStringLiteral("work/chunk_%1_audio.velaudio").arg(i + 1));
    if (shape == QLatin1String("same list")) audio_list = video_list;
    if (shape == QLatin1String("relative list")) audio_list = QStringLiteral("audio_concat_list.txt");
    QStringList command{QStringLiteral("/nonexistent/ffmpeg"), QStringLiteral("-f"), QStringLiteral("concat"),
                        QStringLiteral("-safe"), QStringLiteral("0"), QStringLiteral("-i"), video_list};
    // Leaving out the second `-f concat -i` pair keeps the video list as the single concat input,
    // the count of 1 that the expected message quotes.
    if (shape != QLatin1String("one list"))
        command << QStringLiteral("-f") << QStringLiteral("concat") << QStringLiteral("-i") << audio_list;
    command << QStringLiteral("-c:v") << (shape == QLatin1String("video encoded") ? QStringLiteral("libx264") : QStringLiteral("copy"));
    command << QStringLiteral("-c:a") << (shape == QLatin1String("audio command") ? QStringLiteral("flac") : QStringLiteral("aac"));
    // This replaces everything built so far, so it has to come after the list and codec options.
    // The codecs are repeated to leave the missing lists as the one difference.
    if (shape == QLatin1String("no list")) command = {QStringLiteral("/nonexistent/ffmpeg"), QStringLiteral("-c:v"), QStringLiteral("copy"),
                                                      QStringLiteral("-c:a"), QStringLiteral("aac")};
    command << QStringLiteral("-f") << QStringLiteral("mp4") << destination;
    options.final_command = command;
    // Expectations and command are varied separately. "container" expects matroska while the
    // command still says mp4, and "audio codec" expects flac while the command says aac. "audio
    // command" is the reverse: aac expected, flac in the command.
    options.expectations.container = {shape == QLatin1String("container") ? QStringLiteral("matroska") : QStringLiteral("mp4")};
    options.expectations.audio_codec = {shape == QLatin1String("audio codec") ? QStringLiteral("flac") : QStringLiteral("aac")};
    options.expectations.frame_rate = QStringLiteral("25/1");
    return options;
}

// Hiragana, katakana, kanji or full-width punctuation.
bool chunked_has_japanese(const QString &text) {
    // Static, so the pattern is built once for all the calls. One matching character is enough,
    // which means a message translated only in part still counts as Japanese.
    static const QRegularExpression japanese(
        QStringLiteral("[\\x{3000}-\\x{303f}\\x{3040}-\\x{30ff}\\x{3400}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return japanese.match(text).hasMatch();
}

// The message a refusal of the worker shows, built in the language in force.
QString chunked_refusal_shown(const QString &name, const QTemporaryDir &dir) {
    const auto thrown = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const Error &error) {
            // The worker passes these reasons through the translation where it shows them.
            return velmora::tr(error.message());
        }
        // Nothing was thrown. The empty text fails both checks of the caller, so a refusal that no
        // longer happens is noticed.
        return QString();
    };
    const QString list = dir.filePath(QStringLiteral("work/concat_list.txt"));
    const ChunkedExportWorkerOptions plan = fake_plan(dir, QStringLiteral("/nonexistent/ffmpeg"), dir.filePath(QStringLiteral("m.mp4")));
    QStringList paths;
    for (const ExportChunkStage &stage : plan.stages) paths << stage.output_path;
    // Starts from the list text that belongs to these stages, so that each case below spoils one
    // thing alone.
    chunked_write(list, chunk_concat_list_text(paths).toUtf8());
    const ExactRational rate{25, 1};
    if (name == QLatin1String("list differs")) {
        // One extra newline at the end is enough for the list to count as different.
        chunked_write(list, chunk_concat_list_text(paths).toUtf8() + "\n");
        return thrown([&] { ChunkedExportWorker::write_video_frame_duration_concat(list, plan.stages, {25, 25}, rate); });
    }
    // The added letter names a file that was not written.
    if (name == QLatin1String("list missing"))
        return thrown([&] { ChunkedExportWorker::write_video_frame_duration_concat(list + u'x', plan.stages, {25, 25}, rate); });
    if (name == QLatin1String("rate zero"))
        return thrown([&] { ChunkedExportWorker::write_video_frame_duration_concat(list, plan.stages, {25, 25}, ExactRational{0, 1}); });
    if (name == QLatin1String("frame count zero"))
        return thrown([&] { ChunkedExportWorker::write_video_frame_duration_concat(list, plan.stages, {25, 0}, rate); });
    if (name == QLatin1String("chunk length zero"))
        return thrown([&] {
            // Lengths are kept in whole microseconds. One frame at 1000000000 frames per second
            // lasts 0.001 microseconds, which becomes 0, so valid counts and a valid rate still
            // give an unusable length.
            ChunkedExportWorker::write_video_frame_duration_concat(list, plan.stages, {1, 1}, ExactRational{1000000000, 1});
        });
    if (name == QLatin1String("chunk path missing")) {
        // The plan is const, so the path is cleared in a copy of its stages.
        std::vector<ExportChunkStage> stages = plan.stages;
        stages[1].output_path.clear();
        return thrown([&] { ChunkedExportWorker::write_video_frame_duration_concat(list, stages, {25, 25}, rate); });
    }
    if (name == QLatin1String("no frame count")) {
        ChunkConcatSignature signature;
        ProbedStream video;
        // The stream is recognisable as video but is given nothing beyond its type, so the frame
        // count is what is missing, not the stream.
        video.type = QStringLiteral("video");
        signature.streams.push_back(video);
        return thrown([&] { ChunkedExportWorker::signature_video_nb_frames(signature); });
    }
    // A final command ending in "-i" names no output to stage, so the run
    // stops before its route: the list reader is asked directly.
    if (name == QLatin1String("dangling -i"))
        return thrown([] {
            ChunkedExportWorker::concat_demuxer_inputs({QStringLiteral("ffmpeg"), QStringLiteral("-f"), QStringLiteral("concat"),
                                                        QStringLiteral("-i")});
        });
    // The part before the colon is the offset of an ffprobe hex dump. The `g` in the data after it
    // is no hexadecimal digit.
    if (name == QLatin1String("extradata not hex")) return thrown([] { decode_ffprobe_extradata(QStringLiteral("00000000: 0g1f")); });
    // The MP4 sidecar route's refusals end a run before its first chunk.
    ChunkedExportWorker worker(sidecar_route_plan(dir, name));
    return run_chunked(worker).message;
}

class StallGuard {
public:
    StallGuard() { qputenv("NOVUE_EXPORT_STALL_TIMEOUT", "0.25"); }
    ~StallGuard() { qunsetenv("NOVUE_EXPORT_STALL_TIMEOUT"); }
};

}  // namespace

// Qt Test calls the private slots as tests, and a slot ending in `_data` supplies the rows for the
// one it is named after. Each test works in its own temporary directory, so what could carry over
// is the process environment and the language, and the tests that change these put them back.
class TestChunkedExportWorker : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void retries_are_bounded_data() {
        QTest::addColumn<bool>("fallback");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("runs");  // first arguments of the ffmpeg runs
        QTest::addColumn<bool>("success");
        // A successful export calls ffmpeg once more after the join. The test for `-` keeps a run
        // whose last argument is a dash from creating a file of that name. The reported time of
        // 500000 microseconds is half a chunk.
        const QByteArray write = "[ \"$last\" = - ] || printf data > \"$last\"\necho out_time_us=500000\necho progress=end\n";
        // A run adds its own line before the body, so the first primary run already reads n as 1.
        // The `%RUNS%` mark is filled in by the test, because the temporary directory does not
        // exist yet when the rows are built.
        const QByteArray count_primary = "n=$(grep -c '^primary' '%RUNS%')\n";
        // The fallback belongs to a chunk, not to the export: chunk two starts with its primary
        // command again although chunk one needed the fallback. That gives four runs before the
        // join.
        QTest::newRow("hardware run fails, software run succeeds")
            << true << QByteArray("[ \"$1\" = primary ] && exit 1\n" + write)
            << QStringList{"primary", "fallback", "primary", "fallback", "join", "-hide_banner"} << true;
        // The first run fails at n = 1, the second redoes chunk one, and the third is chunk two.
        // Three primary runs therefore stand for two chunks.
        QTest::newRow("memory failure restarts the chunk once")
            << false << QByteArray(count_primary + "[ \"$1\" = primary ] && [ $n -eq 1 ] && { echo 'Cannot allocate memory' >&2; exit 1; }\n" + write)
            << QStringList{"primary", "primary", "primary", "join", "-hide_banner"} << true;
        // Each primary run fails here, so the list of two shows the limit: one attempt and one
        // retry, with chunk two not started.
        QTest::newRow("a second memory failure fails the export")
            << false << QByteArray("[ \"$1\" = primary ] && { echo 'Cannot allocate memory' >&2; exit 1; }\n" + write)
            << QStringList{"primary", "primary"} << false;
        // The fallback reports a little progress and then goes quiet, so it is stopped as stalled.
        // It stalls again on its second run, and the export ends without a third.
        QTest::newRow("fallback stalls: one more fallback run")
            << true << QByteArray("[ \"$1\" = primary ] && exit 1\n[ \"$1\" = fallback ] && { echo out_time_us=1000; echo progress=continue; sleep 5; }\n" + write)
            << QStringList{"primary", "fallback", "fallback"} << false;
        // The first run stalls and the second reports a memory failure. The two kinds of retry
        // share one budget, so there is no third run, which separate budgets would have allowed.
        QTest::newRow("a stall retry uses up the memory retry")
            << false << QByteArray(count_primary + "[ $n -eq 1 ] && { echo out_time_us=1000; echo progress=continue; sleep 5; }\n"
                                   "[ \"$1\" = primary ] && { echo 'Cannot allocate memory' >&2; exit 1; }\n" + write)
            << QStringList{"primary", "primary"} << false;
        // A zero exit status does not suffice. The script reports progress but creates no output,
        // and the chunk has to count as failed.
        QTest::newRow("exit 0 without a chunk file fails")
            << false << QByteArray("echo out_time_us=500000\n") << QStringList{"primary"} << false;
    }
    void retries_are_bounded() {
        QFETCH(bool, fallback);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, runs);
        QFETCH(bool, success);
        // Set before the worker exists and kept until the test returns, so the limit is in force
        // for the whole run.
        const StallGuard stall;
        QTemporaryDir dir;
        body.replace("%RUNS%", dir.filePath(QStringLiteral("runs.txt")).toUtf8());
        const QString ffmpeg = chunked_fake(dir, body);
        const QString destination = dir.filePath(QStringLiteral("out/movie.mkv"));
        QDir().mkpath(dir.filePath(QStringLiteral("out")));
        // An earlier export at the destination. A failed run has to leave it as it is, and a
        // successful one has to replace it.
        chunked_write(destination, "old");
        ChunkedExportWorker worker(fake_plan(dir, ffmpeg, destination, fallback));
        const ChunkedRun run = run_chunked(worker);
        // The run list is compared first, since a wrong number of attempts says more than a wrong
        // result flag.
        QCOMPARE(runs_of(dir), runs);
        QCOMPARE(run.success, success);
        QCOMPARE(run.completed, 1);
        if (!success) {
            // In each failing row chunk one is what fails. The old file stays, the staging file
            // and the failed chunk are gone, and the message names chunk 1/2.
            QCOMPARE(chunked_read(destination), QByteArray("old"));
            QVERIFY(!QFileInfo::exists(worker.staging_path()));
            QVERIFY(!QFileInfo::exists(worker.stages()[0].output_path));
            QVERIFY(run.message.contains(QStringLiteral("1/2")));
        } else {
            QCOMPARE(chunked_read(destination), QByteArray("data"));
        }
    }

    // ffmpeg killed by a signal after it wrote its whole output and reported
    // the end: a failed attempt, for a chunk as for the join.
    void an_ffmpeg_killed_by_a_signal_never_succeeds_data() {
        QTest::addColumn<QByteArray>("killed");  // the first argument of the run that kills itself
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<QString>("event");
        // Signal 9 is logged as return code -9. The space that ends the expected text keeps it
        // from matching a longer number such as -90.
        QTest::newRow("a chunk") << QByteArray("primary") << QStringList{"primary"}
                                 << QStringLiteral("Chunked export result: success=0 chunk=1 return_code=-9 ");
        QTest::newRow("the join") << QByteArray("join") << QStringList{"primary", "primary", "join"}
                                  << QStringLiteral("Chunked export result: success=0 final_concat_return_code=-9 ");
    }
    void an_ffmpeg_killed_by_a_signal_never_succeeds() {
        QFETCH(QByteArray, killed);
        QFETCH(QStringList, runs);
        QFETCH(QString, event);
        QTemporaryDir dir;
        // The script writes its file and reports 1000000 microseconds, the full length of a chunk,
        // before `kill -9 $$` ends its own shell. Only the exit state gives the failure away. For
        // the other tags the bracket test is false and leaves status 1, so the closing `exit 0` is
        // needed to let those runs succeed.
        const QString ffmpeg = chunked_fake(dir, "printf data > \"$last\"\necho out_time_us=1000000\necho progress=end\n"
                                                 "[ \"$1\" = " + killed + " ] && kill -9 $$\nexit 0\n");
        const QString destination = dir.filePath(QStringLiteral("movie.mkv"));
        chunked_write(destination, "old");
        ChunkedExportWorker worker(fake_plan(dir, ffmpeg, destination));
        const ChunkedRun run = run_chunked(worker);
        QCOMPARE(runs_of(dir), runs);
        QVERIFY(!run.success);
        QCOMPARE(run.completed, 1);
        QVERIFY(!run.progress.contains(100));
        QCOMPARE(chunked_read(destination), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(worker.staging_path()));
        const QString log = QString::fromUtf8(chunked_read(dir.filePath(QStringLiteral("export.log"))));
        QVERIFY2(log.contains(event), qPrintable(log.right(2000)));
        // The join had already produced a complete file, so the log must also show that no commit
        // was begun.
        QVERIFY(!log.contains(QStringLiteral("Transactional output commit")));
        if (killed == "primary") {
            QVERIFY2(run.message.startsWith(QStringLiteral("長時間安定モードのチャンク 1/2 で失敗しました。")), qPrintable(run.message));
            QVERIFY(!QFileInfo::exists(worker.stages()[0].output_path));  // the killed run's chunk goes with it
        }
    }

    // Every refusal of the chunked road reads in the interface language:
    // the reasons inside the shown messages have catalogue entries.
    void refusals_read_in_the_interface_language_data() {
        QTest::addColumn<QString>("source");  // the reason as the Japanese interface shows it
        // The tag selects the case in chunked_refusal_shown or the shape in sidecar_route_plan.
        // Rename it in both places or the row tests something else.
        QTest::newRow("sidecar on one chunk") << QStringLiteral("MP4音声sidecarの設定が一部のチャンクにしかありません");
        QTest::newRow("container") << QStringLiteral("MP4音声sidecar方式の出力コンテナがMP4ではありません");
        QTest::newRow("audio codec") << QStringLiteral("MP4音声sidecar方式の最終音声がAACではありません");
        QTest::newRow("video encoded") << QStringLiteral("MP4音声sidecar方式の最終映像がstream-copyではありません");
        QTest::newRow("audio command") << QStringLiteral("MP4音声sidecar方式の最終音声コマンドがAACではありません");
        QTest::newRow("no list") << QStringLiteral("concat demuxerの入力リストを特定できません");
        QTest::newRow("dangling -i") << QStringLiteral("concat demuxerの-iに入力パスがありません");
        QTest::newRow("relative list") << QStringLiteral("concat demuxerの入力リストが絶対パスではありません");
        QTest::newRow("one list") << QStringLiteral("MP4音声sidecar方式のconcat入力数が2ではありません: 1");
        QTest::newRow("same list") << QStringLiteral("MP4の映像と音声が同じconcatリストを参照しています");
        QTest::newRow("list differs") << QStringLiteral("映像concatリストが検査済みチャンクの並びと一致しないため書き換えません");
        QTest::newRow("list missing") << QStringLiteral("映像concatリストを確認できません");
        QTest::newRow("rate zero") << QStringLiteral("映像フレーム数から長さを求めるフレームレートが不正です");
        QTest::newRow("frame count zero") << QStringLiteral("映像フレーム数が不正です");
        QTest::newRow("chunk length zero") << QStringLiteral("映像フレーム数から算出したチャンク長が不正です");
        QTest::newRow("chunk path missing") << QStringLiteral("チャンク出力パスが設定されていません");
        QTest::newRow("no frame count") << QStringLiteral("ffprobeから有効な映像nb_framesを取得できません");
        QTest::newRow("extradata not hex") << QStringLiteral("ffprobeのextradataを16進データとして解釈できません");
    }
    void refusals_read_in_the_interface_language() {
        QFETCH(QString, source);
        // Without the English catalogue there is no translation to compare, and the second half
        // would fail for a reason unrelated to the messages.
        if (!QFileInfo(QDir(translation_root()).filePath(QStringLiteral("velmora_en.qm"))).isFile()) QSKIP("the catalogues are not built");
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(QStringLiteral("work")));
        // Taken before any switch of language, this shows that the intended refusal was reached.
        // The English check alone would accept any untranslated-free message.
        const QString japanese = chunked_refusal_shown(QString::fromUtf8(QTest::currentDataTag()), dir);
        QVERIFY2(japanese.contains(source), qPrintable(japanese));
        LocalizationSources load;
        load.preference = QStringLiteral("en");
        load.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), load);
        // The refusal is provoked a second time because its text is translated when it is built,
        // so the first string cannot be reused.
        const QString english = chunked_refusal_shown(QString::fromUtf8(QTest::currentDataTag()), dir);
        // Japanese goes back in force before the check, because a failing QVERIFY2 leaves the
        // function at once and later tests compare Japanese messages.
        load.preference = QStringLiteral("ja");
        bootstrap_localization(QCoreApplication::instance(), load);
        QVERIFY2(!english.isEmpty() && !chunked_has_japanese(english), qPrintable(english));
    }

    void progress_reaches_100_only_after_the_commit() {
        QTemporaryDir dir;
        // A run reports a quarter of its chunk, then all of it, which gives known values inside
        // each progress window.
        const QString ffmpeg =
            chunked_fake(dir, "[ \"$last\" = - ] || printf data > \"$last\"\necho out_time_us=250000\necho out_time_us=1000000\n");
        const QString destination = dir.filePath(QStringLiteral("movie.mkv"));
        ChunkedExportWorker worker(fake_plan(dir, ffmpeg, destination));
        const ChunkedRun run = run_chunked(worker);
        QVERIFY2(run.success, qPrintable(run.message));
        QCOMPARE(run.progress.last(), 100);
        QCOMPARE(run.progress.count(100), 1);
        QVERIFY(run.destination_existed_at_100);
        // Chunk one fills 0..47, chunk two 47..94, the join 94..99.
        const qsizetype first_join = run.progress.indexOf(94);
        QVERIFY(first_join > 0);
        // A quarter of the first window is 0.25 x 47 = 11.75, shown as 12. The same quarter in
        // chunk two is 47 + 11.75 = 58.75, shown as 59. The value 47 is the border between the
        // two.
        QVERIFY(run.progress.contains(12) && run.progress.contains(47) && run.progress.contains(59));
        for (qsizetype i = 0; i < first_join; ++i) QVERIFY(run.progress[i] <= 94);
        QVERIFY(run.progress.contains(99));
        // The upper bound leaves out the last entry, which is the single 100 checked above.
        // Nothing before it may pass 99.
        for (qsizetype i = 1; i + 1 < run.progress.size(); ++i) QVERIFY(run.progress[i] <= 99);
        const QString log = QString::fromUtf8(chunked_read(dir.filePath(QStringLiteral("export.log"))));
        QVERIFY(log.contains(QStringLiteral("Chunk: index=2/2 label=chunk 2 duration_ms=1000 inputs=0 decode=software")));
        // fake_plan sets neither an ffprobe path nor expectations, so the chunks are joined
        // without a comparison of their formats, and the log has to say so.
        QVERIFY(log.contains(QStringLiteral("Chunk compatibility validation skipped: ffprobe unavailable and no profile requested")));
        QVERIFY(log.contains(QStringLiteral("Chunked export result: success=1 output=") + destination));
    }

    void pause_between_chunks_is_refused_and_the_run_goes_on() {
        QTemporaryDir dir;
        const QString ffmpeg = chunked_fake(dir, "[ \"$last\" = - ] || printf data > \"$last\"\n");
        const QString destination = dir.filePath(QStringLiteral("movie.mkv"));
        ChunkedExportWorker worker(fake_plan(dir, ffmpeg, destination));
        // Empty until pause() has been called. If the awaited log line does not appear, the
        // comparison with `false` fails instead of passing by default.
        std::optional<bool> paused;
        const ChunkedRun run = run_chunked(worker, [&](const QString &line) {
            // This line announces chunk two. The direct connection makes the call happen right
            // there, before the worker goes on.
            if (line.startsWith(QStringLiteral("\n[2/2] "))) paused = worker.pause();
        });
        QCOMPARE(paused, std::optional<bool>(false));
        QVERIFY2(run.success, qPrintable(run.message));
    }

    void cancelling_a_chunk_leaves_the_destination() {
        QTemporaryDir dir;
        // The long sleep keeps the process alive after its first report, so the cancellation meets
        // a running ffmpeg with a partly written chunk.
        const QString ffmpeg = chunked_fake(dir, "printf part > \"$last\"\necho out_time_us=1000\nsleep 20\n");
        const QString destination = dir.filePath(QStringLiteral("movie.mkv"));
        chunked_write(destination, "old");
        ChunkedExportWorker worker(fake_plan(dir, ffmpeg, destination));
        // Called from the emitting thread on the first progress value, and again on any later one,
        // so repeated calls to cancel() have to be harmless.
        QObject::connect(&worker, &ExportWorker::progress, &worker, [&](int) { worker.cancel(); }, Qt::DirectConnection);
        const ChunkedRun run = run_chunked(worker);
        QVERIFY(!run.success);
        QCOMPARE(run.message, QStringLiteral("書き出しをキャンセルしました。"));
        QCOMPARE(chunked_read(destination), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(worker.stages()[0].output_path));
        // A cancelled chunk is neither retried nor followed by the next chunk or the join.
        QCOMPARE(runs_of(dir).size(), 1);
    }

    void the_mp4_video_list_gets_exact_frame_lengths() {
        QTemporaryDir dir;
        std::vector<ExportChunkStage> stages(3);
        QStringList paths;
        for (int i = 0; i < 3; ++i) {
            stages[i].output_path = dir.filePath(QStringLiteral("chunk_0000%1.velchunk").arg(i + 1));
            paths << stages[i].output_path;
        }
        const QString list = dir.filePath(QStringLiteral("concat_list.txt"));
        const QByteArray planned = chunk_concat_list_text(paths).toUtf8();
        QVERIFY(chunked_write(list, planned));
        // A frame lasts 1001/30000 s. 53946 frames give 53946 x 1001 / 30000 = 1799.9982 s, exact
        // in microseconds, while 1000 frames give 33.3666... s and are rounded to 33366667.
        const auto [durations, frames] =
            ChunkedExportWorker::write_video_frame_duration_concat(list, stages, {53946, 53946, 1000}, ExactRational{30000, 1001});
        QCOMPARE(durations, (std::vector<std::int64_t>{1799998200, 1799998200, 33366667}));
        // The sum matches the length of all 108892 frames taken together and rounded once, so
        // rounding the chunks adds no drift here.
        QCOMPARE(durations[0] + durations[1] + durations[2], std::int64_t(3633363067));
        QCOMPARE(frames, std::int64_t(108892));
        const QStringList lines = QString::fromUtf8(chunked_read(list)).split(u'\n', Qt::SkipEmptyParts);
        // Each of the three chunks takes two lines, its file and then its duration, so durations
        // stand at the odd indexes.
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines[1], QStringLiteral("duration 1799.998200"));
        QCOMPARE(lines[3], QStringLiteral("duration 1799.998200"));
        QCOMPARE(lines[5], QStringLiteral("duration 33.366667"));
        QCOMPARE(lines[4], QStringLiteral("file '") + ffconcat_path(paths[2]) + u'\'');

        // One character changed: refused, the file untouched.
        QByteArray altered = planned;
        // Replacing a character keeps the length of the list, so a comparison of sizes would not
        // notice it.
        altered[altered.size() - 3] = 'X';
        QVERIFY(chunked_write(list, altered));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ChunkedExportWorker::write_video_frame_duration_concat(
                                                   list, stages, {1, 1, 1}, ExactRational{30000, 1001}));
        QCOMPARE(chunked_read(list), altered);
        // With the planned list back in place, the next two refusals come from the counts: two of
        // them for three stages, then a zero among three.
        QVERIFY(chunked_write(list, planned));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ChunkedExportWorker::write_video_frame_duration_concat(
                                                   list, stages, {1, 1}, ExactRational{30000, 1001}));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ChunkedExportWorker::write_video_frame_duration_concat(
                                                   list, stages, {1, 0, 1}, ExactRational{30000, 1001}));
        QCOMPARE(chunked_read(list), planned);
        // Neither the successful rewrite nor the refusals may leave a temporary file behind.
        // Hidden files are included, since a dot at the start of the name would otherwise conceal
        // one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".tmp")), QStringList());
    }

    void concat_inputs_and_options_are_read_from_the_command() {
        // The reader has to get past `-safe 0` between `-f concat` and its `-i`, and strip the
        // spaces around the second path.
        const QStringList command{"ffmpeg", "-f", "concat", "-safe", "0", "-i", "/t/v.txt", "-f", "concat", "-i", " /t/a.txt ",
                                  "-c:v", "copy", "-f", "mp4", "/t/out.mp4"};
        QCOMPARE(ChunkedExportWorker::concat_demuxer_inputs(command), (QStringList{"/t/v.txt", "/t/a.txt"}));
        QVERIFY(ChunkedExportWorker::has_command_option(command, "-c:v", "copy"));
        QVERIFY(!ChunkedExportWorker::has_command_option(command, "-c:a", "copy"));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ChunkedExportWorker::concat_demuxer_inputs({"ffmpeg", "-f", "concat", "-i"}));
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ChunkedExportWorker::concat_demuxer_inputs({"ffmpeg", "-f", "concat", "-i", "rel.txt"}));
        // Here the `-i` follows `-f mp4`, so it is no concat list, and finding none at all is an
        // error rather than an empty result.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, ChunkedExportWorker::concat_demuxer_inputs({"ffmpeg", "-f", "mp4", "-i", "/t/x"}));
        // The phrase counts anywhere in the line, here after a prefix, and need not mention
        // memory. An ordinary error such as an invalid argument must not use up a retry.
        QVERIFY(ChunkedExportWorker::is_memory_error(QStringLiteral("X: Error submitting video frame to the encoder")));
        QVERIFY(!ChunkedExportWorker::is_memory_error(QStringLiteral("Invalid argument")));
    }

    void a_chunk_in_another_pixel_format_stops_before_the_join() {
        // Real programs are needed because the comparison rests on what ffprobe reads from real
        // streams.
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) QSKIP("ffmpeg is not installed");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mkv"));
        chunked_write(destination, "old");
        ChunkedExportWorkerOptions options;
        const QStringList formats{QStringLiteral("yuv420p"), QStringLiteral("yuv444p")};
        for (int i = 0; i < 2; ++i) {
            ExportChunkStage stage;
            stage.output_path = dir.filePath(QStringLiteral("chunk_%1.velchunk").arg(i + 1));
            // Both chunks share size, rate, length and codec, so `-pix_fmt` is the one setting
            // that differs. FFV1 accepts both formats.
            stage.command = {ffmpeg, "-y", "-hide_banner", "-loglevel", "error", "-nostdin", "-f", "lavfi", "-i",
                             "testsrc=s=64x36:r=25:d=1", "-c:v", "ffv1", "-pix_fmt", formats[i], "-progress", "pipe:1",
                             "-nostats", "-f", "matroska", stage.output_path};
            stage.duration_ms = 1000;
            options.stages.push_back(stage);
        }
        // The test does not write list.txt, as the run has to stop before the join would read it.
        options.final_command = {ffmpeg, "-y", "-f", "concat", "-safe", "0", "-i", dir.filePath("list.txt"), "-c", "copy",
                                 "-f", "matroska", destination};
        options.output_path = destination;
        options.total_duration_ms = 2000;
        options.ffprobe_path = ffprobe;
        options.expectations.container = {QStringLiteral("matroska")};
        options.expectations.frame_rate = QStringLiteral("25");
        ChunkedExportWorker worker(options);
        const ChunkedRun run = run_chunked(worker);
        QVERIFY(!run.success);
        QVERIFY2(run.message.startsWith(QStringLiteral("チャンク 2/2 の映像・音声形式が先頭チャンクと一致しません。")), qPrintable(run.message));
        QVERIFY(run.message.contains(QStringLiteral("stream[0].pix_fmt: yuv420p -> yuv444p")));
        QCOMPARE(chunked_read(destination), QByteArray("old"));
        // The first chunk passed and stays on disk, while the one that did not match is removed.
        QVERIFY(QFileInfo::exists(worker.stages()[0].output_path));
        QVERIFY(!QFileInfo::exists(worker.stages()[1].output_path));
        QVERIFY(!QFileInfo::exists(worker.staging_path()));
        QVERIFY(!worker.chunk_actual_duration_total_ms().has_value());
    }
};

// The macro creates a QCoreApplication without a display, which the localization test passes to
// bootstrap_localization.
QTEST_GUILESS_MAIN(TestChunkedExportWorker)
#include "tst_chunked_export_worker.moc"
