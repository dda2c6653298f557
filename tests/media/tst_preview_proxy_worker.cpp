// The preview proxy worker: a fake ffmpeg written at test time drives the
// attempts, progress, failures, suspension and cancel in milliseconds, a
// fake ffprobe stands in for the validation, and one real proxy of a
// generated source is checked with the real ffprobe.
#include "media/preview_proxy_worker.h"
#include "media_test_helpers.h"
#include "support/test_time.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::media;
using velmora::testing::scaled_ms;
using velmora::testing::shell_quoted;
using velmora::testing::try_until;
using velmora::testing::write_file;
using velmora::testing::write_script;

namespace {

// A fake ffmpeg: logs its arguments (one a line, each call closed by
// "---"), finds the output (last argument), the encoder and "-hwaccel",
// then runs `body`.
QByteArray fake_ffmpeg(const QString &log, const QByteArray &body) {
    // The log is appended to, so the calls of a whole run gather in it in order. `body` can tell
    // the attempts apart by $enc and $hw, and its last command sets the exit status that the
    // worker sees.
    return "log=" + shell_quoted(log) +
           "\n"
           "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$log\"; done\n"
           "echo --- >> \"$log\"\n"
           "out=''; enc=''; prev=''; hw=0\n"
           "for a in \"$@\"; do out=\"$a\"; [ \"$prev\" = -c:v ] && enc=\"$a\"; [ \"$a\" = -hwaccel ] && hw=1; "
           "prev=\"$a\"; done\n" +
           body;
}

// Writes a proxy-sized file to the output and succeeds.
const QByteArray WRITE_OUTPUT = "head -c 4096 /dev/zero > \"$out\"\n";

// Returns the state letter of a process, or an empty string once it has gone. The program name
// stands in parentheses and may itself hold blanks or parentheses, so the search starts from the
// last ")". In "123 (sh) T 1" that is index 7, and the letter is at index 9.
QString process_state(std::int64_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return QString();
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close < 0 ? QString() : QString::fromLatin1(text.mid(close + 2, 1));
}

// The calls a fake ffmpeg logged, each as its argument list.
QList<QStringList> logged_calls(const QString &log) {
    QFile file(log);
    QList<QStringList> calls;
    // No log means ffmpeg never ran. The tests rely on the empty list for that.
    if (!file.open(QIODevice::ReadOnly)) return calls;
    QStringList current;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line == QStringLiteral("---")) {
            calls << current;
            // Only a closed call is added, so one whose "---" was never written is left out. Empty
            // lines are skipped because split() yields one after the last newline.
            current.clear();
        } else if (!line.isEmpty()) {
            current << line;
        }
    }
    return calls;
}

// Shortens a call to encoder and decode mode: "-c:v h264_qsv" together with "-hwaccel" gives
// "h264_qsv/hw". A call without an encoder gives "?" rather than reading past the end.
QString attempt_text(const QStringList &args) {
    const qsizetype c = args.indexOf(QStringLiteral("-c:v"));
    const QString encoder = c >= 0 && c + 1 < args.size() ? args[c + 1] : QStringLiteral("?");
    return encoder + (args.contains(QStringLiteral("-hwaccel")) ? QStringLiteral("/hw") : QStringLiteral("/sw"));
}

// Deletes a worker only after its thread ended, even when a check failed
// part way: a cancel ends any run promptly.
struct StopAndDelete {
    void operator()(PreviewProxyWorker *worker) const {
        // Cancel has to come before the wait. A fake that blocks on a pipe would otherwise keep
        // the wait from ever returning.
        worker->cancel();
        worker->wait();
        delete worker;
    }
};
using WorkerPtr = std::unique_ptr<PreviewProxyWorker, StopAndDelete>;

// The lists keep order and repeats, so comparing a whole list also shows that a signal came
// exactly once.
struct Run {
    QList<int> progress;
    QStringList succeeded, failed;
    int cancelled = 0;
};

// Collects the signals of a worker (they arrive on its thread).
Run *watch(PreviewProxyWorker &worker, Run &run) {
    // The connections are direct because the test thread sits in wait() without an event loop.
    // Queued calls would not have run by the time the results are checked.
    QObject::connect(&worker, &PreviewProxyWorker::progress, &worker,
                     [&run](const QString &, int percent) { run.progress << percent; }, Qt::DirectConnection);
    QObject::connect(&worker, &PreviewProxyWorker::succeeded, &worker,
                     [&run](const QString &, const QString &path) { run.succeeded << path; }, Qt::DirectConnection);
    QObject::connect(&worker, &PreviewProxyWorker::failed, &worker,
                     [&run](const QString &, const QString &text) { run.failed << text; }, Qt::DirectConnection);
    QObject::connect(&worker, &PreviewProxyWorker::cancelled, &worker, [&run](const QString &) { ++run.cancelled; },
                     Qt::DirectConnection);
    return &run;
}

QStringList part_files(const QString &folder) {
    // The partial files start with a dot, so without QDir::Hidden the list would be empty whatever
    // was left behind, and the checks for leftovers would prove nothing. A folder that does not
    // exist also gives an empty list.
    return QDir(folder).entryList({QStringLiteral("*.part*")}, QDir::Files | QDir::Hidden);
}

}  // namespace

// Runs the worker against scripts in a temporary folder that is new for each test. The usual path
// is write_ffmpeg() for the behaviour of the child, make() for the worker, watch() for its signals
// and finish() to run it to the end. After that a test compares the signals, the logged calls and
// the files left on disk. The tests of pause and cancel start the thread themselves, because they
// have to act while the child is alive.
class TestPreviewProxyWorker : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Set by init() and read when make() is called, so a test that wants another program changes
    // the path before it makes the worker.
    QString ffmpeg_, ffprobe_, log_, source_, output_;

    void write_ffmpeg(const QByteArray &body) { write_script(ffmpeg_, fake_ffmpeg(log_, body)); }

    // The duration is in milliseconds and is what progress is measured against: with the default
    // 60000, an out_time_us of 15000000 is 25 %.
    WorkerPtr make(const QString &encoder = QStringLiteral("h264_nvenc"),
                                             const QString &deinterlace = QStringLiteral("off"), double fps = 20.0,
                                             int width = 640, std::int64_t duration = 60000) {
        return WorkerPtr(new PreviewProxyWorker(ffmpeg_, source_, QStringLiteral("token-abcdefgh"), output_, duration,
                                                width, 360, fps, encoder, deinterlace, ffprobe_));
    }

    // Returns false when the thread is still running at the time limit. Once it returns true the
    // worker thread has ended, and the collected signals can be read without a lock.
    static bool finish(PreviewProxyWorker &worker) {
        worker.start();
        return worker.wait(QDeadlineTimer(scaled_ms(20000)));
    }

private Q_SLOTS:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        ffmpeg_ = dir_->filePath(QStringLiteral("ffmpeg"));
        ffprobe_ = dir_->filePath(QStringLiteral("ffprobe"));
        log_ = dir_->filePath(QStringLiteral("calls.log"));
        source_ = dir_->filePath(QStringLiteral("source.mov"));
        // The folder "proxies" is not created here. Tests that do not create it themselves also
        // depend on the worker doing so.
        output_ = dir_->filePath(QStringLiteral("proxies/clip.proxy.mp4"));
        write_file(source_, "source");
        // Accepts every file as a small video.
        write_script(ffprobe_, "echo '{\"streams\":[{\"codec_type\":\"video\",\"width\":64,\"height\":36}]}'");
        // A value inherited from the surrounding environment would remove the hardware attempts
        // and change the expected calls.
        qunsetenv(PROXY_SOFTWARE_DECODE_ENV);
    }
    // Runs after a failed check too, so a test may set the variable and return early at any point.
    void cleanup() { qunsetenv(PROXY_SOFTWARE_DECODE_ENV); }

    void valid_existing_output_is_reused_without_ffmpeg() {
        QVERIFY(QDir().mkpath(QFileInfo(output_).absolutePath()));
        // Large enough to pass as a proxy, and the fake ffprobe accepts it.
        write_file(output_, QByteArray(4096, 'x'));
        // With no program at this path, an attempt to encode would show up as a failure.
        ffmpeg_ = dir_->filePath(QStringLiteral("missing-ffmpeg"));
        auto worker = make();
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QCOMPARE(run.progress, QList<int>{100});
        QCOMPARE(run.succeeded, QStringList{output_});
        QVERIFY(run.failed.isEmpty());
        QVERIFY(worker_run_completed_at(worker.get()).has_value());
    }

    void broken_existing_output_is_replaced() {
        QVERIFY(QDir().mkpath(QFileInfo(output_).absolutePath()));
        // The fake ffprobe accepts every file, so the nine bytes are rejected for their size
        // alone.
        write_file(output_, "too small");
        write_ffmpeg(WRITE_OUTPUT);
        auto worker = make();
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QCOMPARE(run.succeeded, QStringList{output_});
        QCOMPARE(QFileInfo(output_).size(), qint64(4096));
        // The first attempt succeeds, and no further encoder may be tried after that.
        QCOMPARE(logged_calls(log_).size(), 1);
    }

    // The preferred encoder comes first with hardware decoding, then with software decoding.
    // h264_mf and libopenh264 follow with software decoding only. An encoder that was preferred is
    // not tried again as a fallback, so the libopenh264 and h264_mf rows have three attempts where
    // h264_qsv has four.
    void attempts_fall_back_in_order_data() {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("deinterlace");
        QTest::addColumn<bool>("software_env");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("qsv") << "h264_qsv" << "off" << false
                             << QStringList{"h264_qsv/hw", "h264_qsv/sw", "h264_mf/sw", "libopenh264/sw"};
        QTest::newRow("openh264 preferred") << "libopenh264" << "off" << false
                                            << QStringList{"libopenh264/hw", "libopenh264/sw", "h264_mf/sw"};
        QTest::newRow("mf preferred") << "h264_mf" << "off" << false
                                      << QStringList{"h264_mf/hw", "h264_mf/sw", "libopenh264/sw"};
        QTest::newRow("software switch") << "h264_nvenc" << "off" << true
                                         << QStringList{"h264_nvenc/sw", "h264_mf/sw", "libopenh264/sw"};
        // Each deinterlace mode, in upper or lower case, removes the hardware attempt just as the
        // environment switch does.
        for (const char *mode : {"auto", "TFF", "bff"})
            QTest::newRow(mode) << "h264_amf" << mode << false
                                << QStringList{"h264_amf/sw", "h264_mf/sw", "libopenh264/sw"};
        QTest::newRow("libx264 platform row") << "libx264" << "off" << false
                                              << QStringList{"libx264/hw", "libx264/sw", "h264_mf/sw", "libopenh264/sw"};
    }
    void attempts_fall_back_in_order() {
        QFETCH(QString, encoder);
        QFETCH(QString, deinterlace);
        QFETCH(bool, software_env);
        QFETCH(QStringList, expected);
        // Set before make(), so it counts whether the worker reads it when constructed or when
        // run.
        if (software_env) qputenv(PROXY_SOFTWARE_DECODE_ENV, "1");
        // Each attempt writes a partial file, complains and fails.
        write_ffmpeg(WRITE_OUTPUT + "echo \"no $enc here\" >&2\nexit 1\n");
        auto worker = make(encoder, deinterlace);
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QStringList seen;
        for (const QStringList &call : logged_calls(log_)) seen << attempt_text(call);
        QCOMPARE(seen, expected);
        // The run fails with the text of the last attempt.
        QCOMPARE(run.failed, QStringList{QStringLiteral("no %1 here").arg(expected.last().section(u'/', 0, 0))});
        QVERIFY(run.succeeded.isEmpty());
        QCOMPARE(run.cancelled, 0);
        // Each attempt wrote 4096 bytes before it failed, so an empty list shows that the partial
        // files were deleted and not merely never created.
        QCOMPARE(part_files(QFileInfo(output_).absolutePath()), QStringList());
        QVERIFY(!QFileInfo::exists(output_));
    }

    void command_is_exact_with_clamped_profile() {
        write_ffmpeg(WRITE_OUTPUT);
        // Leaves a single software attempt, which keeps the hardware arguments out of the expected
        // command.
        qputenv(PROXY_SOFTWARE_DECODE_ENV, "1");
        auto worker = make(QStringLiteral("libx264"), QStringLiteral("off"), 40.0, 100);
        // Both values are already clamped before the run: 40 fps comes down to 30 and a width of
        // 100 goes up to 160. The command below repeats them in the scale and fps filters, and in
        // "-g 30".
        QCOMPARE(worker->fps, 30.0);
        QCOMPARE(worker->max_width, 160);
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QCOMPARE(run.succeeded, QStringList{output_});
        const QList<QStringList> calls = logged_calls(log_);
        QCOMPARE(calls.size(), 1);
        const QStringList &args = calls.front();
        // The name has a random part, so it is taken from the call itself and put into the
        // expected list. Its form is checked separately below.
        const QString partial = args.last();
        const QStringList expected{
            ffmpeg_, "-y", "-hide_banner", "-loglevel", "error", "-nostdin", "-fflags", "+genpts", "-i",
            "file:" + source_, "-map", "0:v:0", "-map", "0:a?", "-vf",
            "scale=w='min(160,iw)':h='min(360,ih)':force_original_aspect_ratio=decrease:force_divisible_by=2,"
            "fps=30.000000",
            "-c:v", "libx264", "-preset", "veryfast", "-crf", "30", "-g", "30", "-bf", "0", "-pix_fmt", "yuv420p",
            "-c:a", "aac", "-b:a", "96k", "-ac", "2", "-fps_mode", "cfr", "-movflags", "+faststart",
            "-avoid_negative_ts", "make_zero", "-progress", "pipe:1", "-nostats", partial};
        QCOMPARE(args, expected.mid(1));  // the log holds the arguments after the program
        // ".clip.proxy.<pid>.token-ab.1.<8 hex>.part.mp4" beside the output.
        const QRegularExpression name(QStringLiteral("^\\.clip\\.proxy\\.%1\\.token-ab\\.1\\.[0-9a-f]{8}\\.part\\.mp4$")
                                          .arg(QCoreApplication::applicationPid()));
        // The token is cut to its first eight characters: "token-abcdefgh" appears as "token-ab".
        QVERIFY2(name.match(QFileInfo(partial).fileName()).hasMatch(), qPrintable(partial));
        // The same folder also means the same file system, which a rename cannot cross.
        QCOMPARE(QFileInfo(partial).absolutePath(), QFileInfo(output_).absolutePath());
        QVERIFY(!QFileInfo::exists(partial));
    }

    void deinterlace_filter_comes_first() {
        auto worker = make(QStringLiteral("h264_mf"), QStringLiteral("tff"));
        // The order matters: scaling first would blend lines of the two fields, and they could no
        // longer be separated.
        QVERIFY(worker->video_filters().startsWith(QStringLiteral("bwdif=mode=send_frame:parity=tff:deint=all,scale=")));
        QVERIFY(worker->video_filters().endsWith(QStringLiteral(",fps=20.000000")));
        // The key frame distance equals the frame rate, here one key frame a second.
        QCOMPARE(worker->gop(), 20);
        // 12.5 fps is rounded half to even: a key frame every 12 frames.
        auto half = make(QStringLiteral("h264_mf"), QStringLiteral("off"), 12.5);
        QCOMPARE(half->gop(), 12);
    }

    void progress_reads_microseconds_on_whole_percent_changes() {
        // The first attempt reports 25 %, 25 % again, a broken value and 50 %,
        // then fails; the second starts counting again.
        write_ffmpeg("if [ $hw = 1 ]; then\n"
                     "  echo out_time_ms=15000000; echo out_time_us=15000001; echo out_time_us=N/A\n"
                     "  echo frame=3; echo out_time_us=30000000; exit 1\n"
                     "fi\n"
                     "echo out_time_us=15000000; echo out_time_us=99000000\n" +
                     WRITE_OUTPUT);
        // h264_qsv starts with a hardware attempt, so $hw is 1 in the first call and 0 in the
        // second.
        auto worker = make(QStringLiteral("h264_qsv"));
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        // 15 s of 60 s is 25 %, and the repeat and the N/A add nothing. 30 s gives 50. The second
        // attempt may go back to 25, since the last percent is forgotten between attempts. 99 s
        // would be 165 % and is held at 100, and success then reports 100 once more.
        QCOMPARE(run.progress, (QList<int>{25, 50, 25, 100, 100}));
        QCOMPARE(run.succeeded.size(), 1);
    }

    // The slot switches hardware decoding off, so h264_mf has two attempts: its own and
    // libopenh264. A count of 2 therefore means that the failure did not stop the fallback, and 0
    // means that ffmpeg was never started.
    void failure_texts_data() {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QByteArray>("ffmpeg_body");
        QTest::addColumn<QByteArray>("ffprobe_body");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("calls");
        const QByteArray valid = "echo '{\"streams\":[{\"codec_type\":\"video\",\"width\":64,\"height\":36}]}'";
        QTest::newRow("silent failures") << "h264_mf" << QByteArray("exit 3") << valid
                                         << QString::fromUtf8(PROXY_FAILED_TEXT) << 2;
        // Lines from both output streams make up the text. "frame=2" and "speed=1x" are dropped as
        // progress, and the blanks around "second" are trimmed.
        QTest::newRow("diagnostics without progress lines")
            << "h264_mf" << QByteArray("echo 'first'; echo frame=2; echo speed=1x; echo '  second  ' >&2; exit 1")
            << valid << "first\nsecond" << 2;
        // ffmpeg itself succeeds here. The rejection by ffprobe counts as a failed attempt, and
        // what ffprobe printed is added to the fixed text.
        QTest::newRow("proxy that does not validate")
            << "h264_mf" << WRITE_OUTPUT << QByteArray("echo 'moov atom not found' >&2; exit 1")
            << QString::fromUtf8(PROXY_VALIDATION_FAILED_TEXT) + " moov atom not found" << 2;
        // An exit status of 0 is not enough: the file exists but has no bytes. The general failure
        // text is expected, not the one for validation.
        QTest::newRow("empty output") << "h264_mf" << QByteArray(": > \"$out\"") << valid
                                      << QString::fromUtf8(PROXY_FAILED_TEXT) << 2;
        // $$ is the shell itself, so the child dies by a signal after it has written a complete
        // file. That file must not be taken for a finished proxy.
        QTest::newRow("killed by a signal never succeeds")
            << "h264_mf" << WRITE_OUTPUT + "kill -9 $$" << valid << QString::fromUtf8(PROXY_FAILED_TEXT) << 2;
        // The fallback encoders are not tried in place of an encoder the worker does not know.
        QTest::newRow("encoder outside the table fails at once")
            << "h264_videotoolbox" << WRITE_OUTPUT << valid
            << QString::fromUtf8(PROXY_UNSUPPORTED_ENCODER_TEXT) + "h264_videotoolbox" << 0;
        // A directory appears where the proxy goes: the replace cannot happen.
        QTest::newRow("output cannot be replaced") << "h264_mf" << WRITE_OUTPUT + "mkdir -p \"$(dirname \"$out\")/clip.proxy.mp4/held\""
                                                   << valid << QString::fromUtf8(PROXY_COMMIT_FAILED_TEXT) << 2;
    }
    void failure_texts() {
        QFETCH(QString, encoder);
        QFETCH(QByteArray, ffmpeg_body);
        QFETCH(QByteArray, ffprobe_body);
        QFETCH(QString, expected);
        QFETCH(int, calls);
        write_ffmpeg(ffmpeg_body);
        // Replaces the accepting ffprobe from init() with the one of the row.
        write_script(ffprobe_, ffprobe_body);
        qputenv(PROXY_SOFTWARE_DECODE_ENV, "1");
        auto worker = make(encoder);
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QCOMPARE(run.failed, QStringList{expected});
        QVERIFY(run.succeeded.isEmpty());
        QCOMPARE(logged_calls(log_).size(), calls);
        QCOMPARE(part_files(QFileInfo(output_).absolutePath()), QStringList());
    }

    void undeletable_broken_output_fails_with_reason() {
        // The output path is itself a directory with an entry in it. It is no valid proxy and
        // cannot be deleted like a file, so the run has to end before ffmpeg is started.
        QVERIFY(QDir().mkpath(output_ + QStringLiteral("/held")));
        write_ffmpeg(WRITE_OUTPUT);
        auto worker = make();
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QCOMPARE(run.failed, QStringList{QString::fromUtf8(PROXY_CORRUPT_NOT_REMOVED_TEXT) + " file does not exist"});
        QVERIFY(logged_calls(log_).isEmpty());
    }

    void program_that_cannot_start_ends_the_run() {
        ffmpeg_ = dir_->filePath(QStringLiteral("missing-ffmpeg"));
        auto worker = make();
        Run run;
        watch(*worker, run);
        QVERIFY(finish(*worker));
        QCOMPARE(run.failed.size(), 1);
        // Only the program name is checked, as the rest of the message may depend on the system.
        QVERIFY2(run.failed.front().contains(QStringLiteral("missing-ffmpeg")), qPrintable(run.failed.front()));
        QCOMPARE(part_files(QFileInfo(output_).absolutePath()), QStringList());
    }

    // The fake reports 6 of 60 seconds, which is 10 %, and then blocks until the test writes to
    // the pipe. This gives the test a child that stays alive for as long as it needs, without
    // sleeping for fixed times.
    void pause_and_resume_suspend_the_child() {
        // The fake waits on a pipe with a builtin and forks nothing: a shell
        // stopped while it waits for a forked child to start reads as
        // sleeping, not stopped, which would hide what this test looks at.
        const QString go = dir_->filePath(QStringLiteral("go"));
        QCOMPARE(::mkfifo(QFile::encodeName(go).constData(), 0600), 0);
        write_ffmpeg("echo out_time_us=6000000\nread line < " + shell_quoted(go) + "\n" + WRITE_OUTPUT);
        auto worker = make();
        // Before any child runs: nothing to suspend.
        QCOMPARE(worker->pause(), false);
        // The two results differ in meaning: pause() tells whether the worker is suspended now,
        // resume() whether it is no longer suspended. With nothing suspended, resume() therefore
        // returns true.
        QCOMPARE(worker->resume(), true);
        Run run;
        watch(*worker, run);
        worker->start();
        std::shared_ptr<ChildProcess> child;
        QVERIFY(try_until(
            [&] {
                // The worker thread sets _process, so it is read under the same lock. The copied
                // pointer keeps the object usable after the worker has let go of it.
                std::lock_guard<std::mutex> guard(worker->_process_lock);
                child = worker->_process;
                // Both conditions are needed. The process alone may not have reached its first
                // line yet, while a progress value shows that the script is running and its output
                // is being read.
                return child && !run.progress.isEmpty();
            },
            10000));
        QVERIFY(worker->pause());
        QVERIFY(worker->is_suspended());
        // A stop signal takes effect some time after it is sent, so the state is polled instead of
        // read once. "T" means stopped.
        QVERIFY(try_until([&] { return process_state(child->pid()) == QStringLiteral("T"); }, 5000));
        QVERIFY(worker->pause());  // already suspended
        QVERIFY(worker->resume());
        QVERIFY(!worker->is_suspended());
        QVERIFY(try_until([&] { return process_state(child->pid()) != QStringLiteral("T"); }, 5000));
        // Opening for writing only would fail without blocking when the shell has not opened the
        // pipe yet. On Linux, opening for both reading and writing succeeds without a reader.
        const int fd = ::open(QFile::encodeName(go).constData(), O_RDWR | O_NONBLOCK);
        QVERIFY(fd >= 0);
        // Held open until the run ends: the line stays in the pipe even
        // before the shell has opened it again after its continue.
        QCOMPARE(::write(fd, "go\n", 3), ssize_t(3));
        // The result is kept so that the pipe is closed before a check can leave the function.
        const bool ended = worker->wait(QDeadlineTimer(scaled_ms(20000)));
        ::close(fd);
        QVERIFY(ended);
        QCOMPARE(run.succeeded, QStringList{output_});
        // The child has gone: pause changes nothing and reports the flag.
        QCOMPARE(worker->pause(), false);
    }

    void cancel_of_suspended_child_ends_cancelled() {
        const QString never = dir_->filePath(QStringLiteral("never"));
        QCOMPARE(::mkfifo(QFile::encodeName(never).constData(), 0600), 0);
        // The output is written before the child blocks, so there is a partial file for the cancel
        // to clean up. Nothing ever writes to this pipe, so the child cannot end by itself.
        write_ffmpeg(WRITE_OUTPUT + "echo out_time_us=6000000\nread line < " + shell_quoted(never) + "\n");
        auto worker = make();
        Run run;
        watch(*worker, run);
        worker->start();
        std::shared_ptr<ChildProcess> child;
        QVERIFY(try_until(
            [&] {
                std::lock_guard<std::mutex> guard(worker->_process_lock);
                child = worker->_process;
                return child && !run.progress.isEmpty();
            },
            10000));
        QVERIFY(worker->pause());
        QVERIFY(try_until([&] { return process_state(child->pid()) == QStringLiteral("T"); }, 5000));
        // A stopped process does not act on an ordinary terminate signal until it is continued.
        // Cancel has to get past that, or the wait below would run into its time limit.
        worker->cancel();
        QVERIFY(!worker->is_suspended());
        QVERIFY(worker->wait(QDeadlineTimer(scaled_ms(20000))));
        QCOMPARE(run.cancelled, 1);
        QVERIFY(run.failed.isEmpty());
        QVERIFY(run.succeeded.isEmpty());
        // A value from poll() means that the child has ended and its status was collected. A
        // nonzero status shows that it was ended from outside and did not finish normally.
        QVERIFY(child->poll().has_value());
        QVERIFY(child->poll().value() != 0);
        QCOMPARE(logged_calls(log_).size(), 1);  // no further attempt after a cancel
        QCOMPARE(part_files(QFileInfo(output_).absolutePath()), QStringList());
        // Nothing left to resume.
        QCOMPARE(worker->resume(), true);
    }

    void cancel_before_start_runs_nothing() {
        write_ffmpeg(WRITE_OUTPUT);
        auto worker = make();
        Run run;
        watch(*worker, run);
        // A cancel made before start() must still count once the thread runs. The run then ends
        // with the cancelled signal, as one stopped midway does.
        worker->cancel();
        QVERIFY(finish(*worker));
        QCOMPARE(run.cancelled, 1);
        QVERIFY(run.failed.isEmpty());
        QVERIFY(logged_calls(log_).isEmpty());
    }

    void stale_partial_files_are_removed_before_a_run() {
        const QString folder = QFileInfo(output_).absolutePath();
        QVERIFY(QDir().mkpath(folder));
        // The token in both names differs from that of the worker, so a run also clears up after
        // other runs, and age alone decides between the two files.
        const QString stale = folder + QStringLiteral("/.clip.proxy.1.old.1.deadbeef.part.mp4");
        const QString fresh = folder + QStringLiteral("/.clip.proxy.1.new.1.cafebabe.part.mp4");
        write_file(stale, "x");
        write_file(fresh, "x");
        QFile file(stale);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // 901 seconds is one second more than 15 minutes. The time can only be set on an open
        // file, hence the open and close around it.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-901), QFileDevice::FileModificationTime));
        file.close();
        write_ffmpeg(WRITE_OUTPUT);
        auto worker = make();
        QVERIFY(finish(*worker));
        QVERIFY(!QFileInfo::exists(stale));
        QVERIFY(QFileInfo::exists(fresh));  // may belong to a run still going
    }

    void real_proxy_passes_ffprobe() {
        QString real_ffprobe;
        velmora::testing::require_ffprobe(&real_ffprobe);
        const QString real_ffmpeg = velmora::testing::find_program(QStringLiteral("ffmpeg"));
        QVERIFY(!real_ffmpeg.isEmpty());
        const QString source = dir_->filePath(QStringLiteral("source.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(source, 1.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        // Decoding in software keeps the result independent of the graphics hardware of the
        // machine.
        qputenv(PROXY_SOFTWARE_DECODE_ENV, "1");
        PreviewProxyWorker worker(real_ffmpeg, source, QStringLiteral("real"), output_, 1000, 640, 360, 20.0,
                                  QStringLiteral("libx264"), QStringLiteral("off"), real_ffprobe);
        Run run;
        watch(worker, run);
        worker.start();
        // Real encoding takes longer than the scripts, so the limit is three times that of
        // finish().
        QVERIFY(worker.wait(QDeadlineTimer(scaled_ms(60000))));
        QVERIFY2(run.failed.isEmpty(), qPrintable(run.failed.join(u'\n')));
        QCOMPARE(run.succeeded, QStringList{output_});
        QCOMPARE(run.progress.last(), 100);
        QProcess probe;
        probe.start(real_ffprobe, {"-v", "error", "-show_entries", "stream=codec_name,width,height,channels,r_frame_rate",
                                   "-of", "csv=p=0", output_});
        QVERIFY(probe.waitForFinished(scaled_ms(10000)));
        QCOMPARE(probe.exitCode(), 0);
        const QString streams = QString::fromUtf8(probe.readAllStandardOutput());
        // The proxy runs at 20 frames a second although the source has 25. The scale filter takes
        // the smaller of limit and input size, so 160x90 stays below 640x360 and is not enlarged.
        QVERIFY2(streams.contains(QStringLiteral("h264,160,90,20/1")), qPrintable(streams));
        // contains() is used because each line of ffprobe may carry further fields after the ones
        // checked.
        QVERIFY2(streams.contains(QStringLiteral("aac,2")), qPrintable(streams));
        QCOMPARE(part_files(QFileInfo(output_).absolutePath()), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPreviewProxyWorker)
#include "tst_preview_proxy_worker.moc"
