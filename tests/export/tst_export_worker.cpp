// The single-pass export worker: a real ffmpeg export validated and
// committed over an existing destination, and stand-in ffmpeg scripts that
// drive the watchdog (start-up time-out, stall and its one retry, fallback),
// pause and cancel, a child killed by a signal, a missing program and an
// unbound command.  Time-outs run on an injected fast clock or the smallest
// stall setting, never on long waits.
#include "export/export_worker.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>

#include <signal.h>

using namespace velmora;

namespace {

// A file that cannot be opened reads as empty. Comparisons with the previous export therefore fail
// when the destination has vanished, but an empty result alone does not tell a missing file from
// an empty one.
QByteArray worker_read_file(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly truncates, so an existing file is replaced and not appended to. A short
// write is reported as failure.
bool worker_write_file(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A stand-in ffmpeg: a shell script with the given body.
QString fake_ffmpeg(const QTemporaryDir &dir, const QString &name, const QByteArray &body) {
    // The script must be executable to be started directly as a program. Inside it $0 is this
    // path, so scripts that write $0.pid or $0.ran leave those marks beside themselves in the test
    // folder, where the test looks for them.
    const QString path = dir.filePath(name);
    worker_write_file(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// Files of the folder that look like staging files.
QStringList staging_files(const QString &folder) {
    // Staging names begin with a dot, so without the Hidden filter the list would be empty and
    // every check for leftovers would pass for the wrong reason.
    return QDir(folder).entryList({QStringLiteral(".*.velmora-*.partial*")}, QDir::Files | QDir::Hidden);
}

// What the worker's signals reported during one run. Success starts as false, so a run that ends
// without a completed signal counts as failed.
struct Run {
    bool success = false;
    QString message;
    QList<int> progress;
    QStringList phases;
    QStringList diagnostics;
    QStringList logs;
};

// Runs the worker to its end and collects its signals. This thread is blocked in wait, so queued
// slots would not be delivered; direct connections run them in the emitting thread instead. The
// result is read after wait returns and needs no lock. Use it once per worker, because the
// connected lambdas refer to the local run, which is gone after the return.
Run run_worker(ExportWorker &worker) {
    Run run;
    QObject::connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &m) {
        run.success = ok;
        run.message = m;
    }, Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::progress, &worker, [&](int p) { run.progress << p; }, Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::phase, &worker, [&](const QString &p) { run.phases << p; }, Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::diagnostic, &worker, [&](const QString &d) { run.diagnostics << d; },
                     Qt::DirectConnection);
    QObject::connect(&worker, &ExportWorker::log, &worker, [&](const QString &l) { run.logs << l; }, Qt::DirectConnection);
    worker.start();
    worker.wait();
    return run;
}

// A clock a thousand times faster than the real one only while the process
// whose id a fake ffmpeg wrote into `pid_file` is known to be alive, and at
// the real pace before that id appears and after that process ends: the first
// attempt's start watchdog fires at once, while a slow start of the fake
// script or the attempt after it never sees the fast pace on a busy machine.
std::function<double()> fast_while_running_clock(const QString &pid_file) {
    // Held through a shared pointer because a std::function can be copied: all copies then advance
    // the same reading. The mutex allows calls from more than one thread.
    struct State {
        std::mutex lock;
        std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
        double reading = 0.0;
        bool ended = false;
    };
    const auto state = std::make_shared<State>();
    return [state, pid_file] {
        std::lock_guard guard(state->lock);
        const auto now = std::chrono::steady_clock::now();
        double rate = 1.0;
        if (!state->ended) {
            QFile file(pid_file);
            // The id is 0 while the file is missing or still empty. The test for a positive id
            // below is essential, since kill with id 0 addresses the caller's own process group
            // and would succeed, starting the fast pace too early.
            const qint64 pid = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
            // Signal 0 delivers nothing and merely asks whether the process exists. At this pace
            // the 45 second start limit is used up in about 45 ms of real time.
            if (pid > 0 && ::kill(pid_t(pid), 0) == 0) rate = 1000.0;
            else if (pid > 0) state->ended = true;
        }
        // The rate scales just the time since the previous call and is added to the reading. A
        // change of pace therefore never makes the clock jump or run backwards.
        state->reading += std::chrono::duration<double>(now - state->last).count() * rate;
        state->last = now;
        return state->reading;
    };
}

// One second of test pattern and tone into `destination` as MP4, checked
// against that profile, logged into the folder's logs/export.log.
ExportWorkerOptions one_second_export(const QString &ffmpeg, const QString &ffprobe, const QTemporaryDir &dir,
                                      const QString &destination) {
    ExportWorkerOptions options;
    // The destination is the last argument and equals output_path, which lets the worker swap it
    // for its staging path. Progress goes to standard output as key=value lines, and -nostdin
    // keeps ffmpeg from reading the test's input.
    options.command = {ffmpeg, QStringLiteral("-y"), QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                       QStringLiteral("error"), QStringLiteral("-nostdin"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                       QStringLiteral("-i"), QStringLiteral("testsrc=s=64x36:r=25:d=1"), QStringLiteral("-f"),
                       QStringLiteral("lavfi"), QStringLiteral("-i"), QStringLiteral("sine=d=1:r=48000"),
                       QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"),
                       QStringLiteral("yuv420p"), QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-t"),
                       QStringLiteral("1"), QStringLiteral("-progress"), QStringLiteral("pipe:1"),
                       QStringLiteral("-nostats"), QStringLiteral("-f"), QStringLiteral("mp4"), destination};
    options.output_path = destination;
    // Matches the -t 1 in the command, so progress is scaled to the real length and the length
    // check has the right figure to compare with.
    options.total_duration_ms = 1000;
    options.ffprobe_path = ffprobe;
    // The logs folder is not created here. Tests that read the log rely on the worker to create
    // it.
    options.diagnostic_log_path = dir.filePath(QStringLiteral("logs/export.log"));
    // These must agree with the command above. The encoder is named libx264, but the stream it
    // writes is identified as h264.
    options.expectations.container = {QStringLiteral("mp4")};
    options.expectations.video_codec = {QStringLiteral("h264")};
    options.expectations.audio_codec = {QStringLiteral("aac")};
    options.expectations.pix_fmt = {QStringLiteral("yuv420p")};
    options.expectations.frame_rate = QStringLiteral("25");
    return options;
}

// Sets an environment variable for one scope and puts the earlier state back, also when a failed
// check returns from the test early. The name is kept as a pointer, so it must outlive the guard;
// the tests pass literals.
class WorkerEnvGuard {
public:
    // Whether the variable existed is stored apart from its value, because qgetenv returns an
    // empty array both for an unset variable and for an empty one. Both are read in the
    // initialisers, before the body overwrites the variable.
    WorkerEnvGuard(const char *name, const QByteArray &value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                          old_(qgetenv(name)) {
        qputenv(name, value);
    }
    // A variable that was not set is removed again instead of being left empty, since the time-out
    // code treats unset and empty differently. The casts give both branches of the conditional the
    // same type.
    ~WorkerEnvGuard() { had_ ? (void)qputenv(name_, old_) : (void)qunsetenv(name_); }

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};

}  // namespace

class TestExportWorker : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before every test function and every data row. Rows that set a time-out
    // with qputenv and do not restore it thus cannot affect the next one, nor can a value from the
    // caller's shell.
    void init() {
        qunsetenv("NOVUE_EXPORT_START_TIMEOUT");
        qunsetenv("NOVUE_EXPORT_STALL_TIMEOUT");
    }

    // A set variable decides first, limited to 10 to 300 seconds, with 45 for text that is no
    // number. Without it the order is output size, then the encoder, label or filter that marks a
    // slow start, then the standard 45.
    void startup_policy_data() {
        QTest::addColumn<QVariant>("env");  // null: unset
        QTest::addColumn<QStringList>("command");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QSize>("dimensions");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<QString>("policy");
        const QStringList plain{QStringLiteral("ffmpeg"), QStringLiteral("-c:v"), QStringLiteral("libx264")};
        const QStringList prores{QStringLiteral("ffmpeg"), QStringLiteral("-c:v"), QStringLiteral("prores_ks")};
        // A variable that is set but empty gives the standard 45 seconds, yet the policy still
        // names the environment as the source.
        QTest::newRow("env empty") << QVariant(QString()) << plain << "x" << QSize() << 45.0 << "environment";
        QTest::newRow("env 5") << QVariant(QStringLiteral("5")) << plain << "x" << QSize() << 10.0 << "environment";
        QTest::newRow("env 900") << QVariant(QStringLiteral("900")) << plain << "x" << QSize() << 300.0 << "environment";
        QTest::newRow("env abc") << QVariant(QStringLiteral("abc")) << plain << "x" << QSize() << 45.0 << "environment";
        // Infinity is a valid number here and is limited like any other, to 300 for inf and 10 for
        // -inf. NaN cannot be ordered against the limits, so it falls back to 45.
        QTest::newRow("env inf") << QVariant(QStringLiteral("inf")) << plain << "x" << QSize() << 300.0 << "environment";
        QTest::newRow("env -inf") << QVariant(QStringLiteral("-inf")) << plain << "x" << QSize() << 10.0 << "environment";
        QTest::newRow("env nan") << QVariant(QStringLiteral("nan")) << plain << "x" << QSize() << 45.0 << "environment";
        // Both the size and the encoder would ask for a longer limit, so 60 shows that the
        // variable overrides them rather than the largest value winning.
        QTest::newRow("env beats 4k") << QVariant(QStringLiteral("60")) << prores << "x" << QSize(3840, 2160) << 60.0
                                      << "environment";
        QTest::newRow("4k") << QVariant() << plain << "x" << QSize(3840, 2160) << 300.0 << "output:4k:3840x2160";
        QTest::newRow("4k prores") << QVariant() << prores << "x" << QSize(3840, 2160) << 300.0 << "output:4k:3840x2160";
        // One line less than 2160 is no longer 4k, so this row and the one with 2160 fix the
        // threshold from both sides.
        QTest::newRow("under 4k") << QVariant() << plain << "x" << QSize(3840, 2159) << 45.0 << "standard";
        QTest::newRow("prores") << QVariant() << prores << "x" << QSize(1920, 1080) << 180.0 << "encoder:prores_ks";
        // The label is matched without regard to case: FFV1 in the label is reported as ffv1. The
        // command itself names an encoder that has no special limit.
        QTest::newRow("label ffv1") << QVariant() << plain << "FFV1 master" << QSize() << 180.0 << "label:ffv1";
        // The filter name is found inside a longer argument, so a chain of filters is recognised
        // without being split first.
        QTest::newRow("dynaudnorm arg") << QVariant() << QStringList{QStringLiteral("ffmpeg"), QStringLiteral("a,dynaudnorm")}
                                        << "x" << QSize() << 180.0 << "filter:dynaudnorm";
    }
    void startup_policy() {
        QFETCH(QVariant, env);
        QFETCH(QStringList, command);
        QFETCH(QString, label);
        QFETCH(QSize, dimensions);
        QFETCH(double, seconds);
        QFETCH(QString, policy);
        // A null value leaves the variable unset, which is not the same as setting it to nothing:
        // the env empty row expects the environment policy.
        if (!env.isNull()) qputenv("NOVUE_EXPORT_START_TIMEOUT", env.toString().toUtf8());
        std::optional<std::pair<std::int64_t, std::int64_t>> dims;
        // A default QSize is invalid and becomes an empty optional, so rows without a size test
        // the case of unknown dimensions and not a size of zero.
        if (dimensions.isValid()) dims = std::make_pair<std::int64_t, std::int64_t>(dimensions.width(), dimensions.height());
        const StartupTimeoutPolicy result = ExportWorker::startup_timeout_policy(command, label, dims);
        QCOMPARE(result.seconds, seconds);
        QCOMPARE(result.policy, policy);
    }

    void startup_policy_reads_the_filter_script() {
        QTemporaryDir dir;
        // The command line holds just the path, so dynaudnorm can be found only by opening the
        // file named after -filter_complex_script. The filter-script prefix tells this case from a
        // filter found in an argument.
        const QString script = dir.filePath(QStringLiteral("filter_complex.txt"));
        QVERIFY(worker_write_file(script, "[0:a]dynaudnorm[aout]"));
        const auto result = ExportWorker::startup_timeout_policy(
            {QStringLiteral("ffmpeg"), QStringLiteral("-filter_complex_script"), script}, QStringLiteral("x"), std::nullopt);
        QCOMPARE(result.policy, QStringLiteral("filter-script:dynaudnorm"));
    }

    // Values are limited to 0.25 to 3600 seconds, with 240 as the default. Infinity gives the
    // default here, unlike the start limit where it is cut to the maximum. The stall tests set 0
    // to get the quarter second.
    void stall_timeout_data() {
        QTest::addColumn<QVariant>("env");
        QTest::addColumn<double>("seconds");
        QTest::newRow("unset") << QVariant() << 240.0;
        QTest::newRow("zero") << QVariant(QStringLiteral("0")) << 0.25;
        QTest::newRow("abc") << QVariant(QStringLiteral("abc")) << 240.0;
        QTest::newRow("inf") << QVariant(QStringLiteral("inf")) << 240.0;
        QTest::newRow("large") << QVariant(QStringLiteral("7200")) << 3600.0;
    }
    void stall_timeout() {
        QFETCH(QVariant, env);
        QFETCH(double, seconds);
        if (!env.isNull()) qputenv("NOVUE_EXPORT_STALL_TIMEOUT", env.toString().toUtf8());
        QCOMPARE(ExportWorker::stall_timeout_seconds(), seconds);
    }

    // Follows one watchdog through a series of progress lines with hand-set times. A line counts
    // as an advance when a metric gets its first value or a larger one, and the stall is measured
    // from the last advance.
    void watchdog_counts_only_genuine_advances() {
        ExportProgressWatchdog watchdog;
        QVERIFY(!watchdog.observe(QStringLiteral("out_time_us=N/A"), 1.0).became_first);
        // The stall time stays 0 until there has been real progress, however late it is. Before
        // that the start-up limit is in charge.
        QCOMPARE(watchdog.stalled_for(100.0), 0.0);
        QVERIFY(watchdog.observe(QStringLiteral("out_time_us=5"), 2.0).became_first);
        QVERIFY(!watchdog.observe(QStringLiteral("out_time_us=5"), 3.0).advanced);
        // Both out_time keys feed one metric, with the number taken as it stands. 4 is below the
        // earlier 5, so it is no advance, but the summary below still shows it as the latest
        // value.
        QVERIFY(!watchdog.observe(QStringLiteral("out_time_ms=4"), 3.5).advanced);
        QVERIFY(watchdog.observe(QStringLiteral("frame=1"), 4.0).advanced);  // first value of a metric
        QVERIFY(!watchdog.observe(QStringLiteral("progress=continue"), 5.0).advanced);
        // The last advance was frame=1 at 4.0, so at 10.0 the stall is 6 seconds. The repeated
        // time and the progress marker in between did not restart it.
        QCOMPARE(watchdog.stalled_for(10.0), 6.0);
        QCOMPARE(watchdog.summary(), QStringLiteral("out_time_us=4 frame=1 total_size=unknown"));
        ExportProgressWatchdog marker_only;
        // A progress marker without any figures is enough to show that ffmpeg has started, so it
        // ends the start-up phase even though it never counts as an advance later.
        QVERIFY(marker_only.observe(QStringLiteral("progress=continue"), 1.0).became_first);
    }

    void command_line_is_quoted_like_the_windows_runtime() {
        QCOMPARE(windows_command_line({QStringLiteral("a b"), QString(), QStringLiteral("x\"y"), QStringLiteral("c:\\dir\\"),
                                       QStringLiteral("c:\\my dir\\")}),
                 QStringLiteral("\"a b\" \"\" x\\\"y c:\\dir\\ \"c:\\my dir\\\\\""));
    }

    void real_export_is_validated_and_committed() {
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) QSKIP("ffmpeg missing");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        // The destination exists beforehand, so the commit has to replace a file and not merely
        // create one.
        QVERIFY(worker_write_file(destination, "previous export"));
        const ExportWorkerOptions options = one_second_export(ffmpeg, ffprobe, dir, destination);
        ExportWorker worker(options);
        // Binding happens in the constructor, so it can be checked before anything starts: ffmpeg
        // is given the staging path and never sees the real destination.
        QVERIFY(worker.output_commands_bound());
        QVERIFY(worker.bound_command().contains(worker.staging_path()));
        QVERIFY(!worker.bound_command().contains(destination));
        const Run run = run_worker(worker);
        QVERIFY2(run.success, qPrintable(run.message));
        QCOMPARE(run.message, destination);
        QCOMPARE(run.progress.last(), 100);
        // 100 is kept for the finished export. The last entry is left out of the check because it
        // is that 100, and the entries before it may repeat but not pass 99.
        QVERIFY(std::all_of(run.progress.begin(), run.progress.end() - 1, [](int p) { return p <= 99; }));
        QVERIFY(run.phases.contains(QStringLiteral("出力ファイルを検証しています")));
        // The old content is 15 bytes, so a size above 1000 shows that the new movie has taken its
        // place.
        QVERIFY(worker_read_file(destination).size() > 1000);
        QVERIFY(staging_files(dir.path()).isEmpty());
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        // No label was set in the options, so the first attempt carries the default name Hardware
        // although the encoder is libx264.
        QVERIFY(log.contains(QStringLiteral("FFmpeg attempt: Hardware")));
        QVERIFY(log.contains(QStringLiteral("FFmpeg attempt: Full video/audio decode validation")));
        QVERIFY(log.contains(QStringLiteral("Validation result: success=1")));
        QVERIFY(log.contains(QStringLiteral("Profile validation result: success=1")));
        QVERIFY(log.contains(QStringLiteral("Full decode validation result: success=1")));
        QVERIFY(log.contains(QStringLiteral("Transactional output commit: success=1")));
        QVERIFY(log.contains(QStringLiteral("Export result: success=1")));
        QVERIFY(log.contains(QStringLiteral("Return code: 0")));
    }

    void a_cancel_after_every_check_never_commits() {
        // The cancel arrives when ffmpeg and all three checks have passed,
        // just before the staging file would replace the destination.
        const QString ffmpeg = testing::find_program(QStringLiteral("ffmpeg"));
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffmpeg.isEmpty() || ffprobe.isEmpty()) QSKIP("ffmpeg missing");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(worker_write_file(destination, "previous export"));
        const ExportWorkerOptions options = one_second_export(ffmpeg, ffprobe, dir, destination);
        ExportWorker worker(options);
        // The direct connection runs the cancel inside the worker's own thread while it emits this
        // log line. That places it exactly between the last check and the commit, with no race and
        // no sleep.
        QObject::connect(&worker, &ExportWorker::log, &worker, [&](const QString &text) {
            if (text.startsWith(QStringLiteral("全映像・音声検査: 完了"))) worker.cancel();
        }, Qt::DirectConnection);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        QCOMPARE(run.message, EXPORT_CANCELLED_TEXT);
        QCOMPARE(worker_read_file(destination), QByteArray("previous export"));
        QVERIFY(staging_files(dir.path()).isEmpty());
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        QVERIFY(log.contains(QStringLiteral("Full decode validation result: success=1")));
        // The commit line is missing altogether, not logged as failed: the worker looks at the
        // cancel flag before it tries to replace the file.
        QVERIFY(!log.contains(QStringLiteral("Transactional output commit:")));
        QVERIFY(log.contains(QStringLiteral("Export result: cancelled before commit")));
    }

    void output_failing_validation_keeps_the_destination() {
        const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
        if (ffprobe.isEmpty()) QSKIP("ffprobe missing");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(worker_write_file(destination, "previous export"));
        // Exits 0 after writing garbage where the output should be.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "for last; do :; done\necho out_time_us=1000\necho progress=end\n"
                                         "printf garbage > \"$last\"\nexit 0");
        ExportWorkerOptions options;
        options.command = {fake, QStringLiteral("-f"), QStringLiteral("mp4"), destination};
        options.output_path = destination;
        options.ffprobe_path = ffprobe;
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        // The length check is the one that reports, because ffprobe can read no duration from the
        // garbage. The later profile and decode checks are not reached.
        QVERIFY2(run.message.startsWith(QStringLiteral("書き出し後の長さ検査に失敗しました")), qPrintable(run.message));
        QCOMPARE(worker_read_file(destination), QByteArray("previous export"));
        QVERIFY(staging_files(dir.path()).isEmpty());
    }

    void child_killed_by_a_signal_is_never_success() {
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(worker_write_file(destination, "previous export"));
        // The script reports progress, writes its output and then kills itself, so everything but
        // the way it ended looks normal. Death by signal 9 is given as return code -9, which the
        // message has to name.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "for last; do :; done\necho out_time_us=1000\nprintf data > \"$last\"\nkill -9 $$");
        ExportWorkerOptions options;
        options.command = {fake, destination};
        options.output_path = destination;
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        QVERIFY2(run.message.contains(QStringLiteral("-9")), qPrintable(run.message));
        QCOMPARE(worker_read_file(destination), QByteArray("previous export"));
        QVERIFY(staging_files(dir.path()).isEmpty());
    }

    // A child that neither the terminate nor the kill signal ends (held in
    // the kernel) is given up after the stop's bounded waits: the run ends
    // instead of waiting for it without limit, reports no success, and
    // starts no retry or fallback beside it.  The stand-in ffmpeg ignores
    // the terminate signal and the injected stop sends only that one.
    void unstoppable_child_is_given_up_data() {
        // With $i the reported time keeps growing, so no stall arises and the cancel alone ends
        // the run. With 1000 it never changes and the stall watchdog fires by itself.
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<QByteArray>("progress");
        QTest::addColumn<QString>("message");
        QTest::newRow("cancel") << true << QByteArray("$i") << EXPORT_CANCELLED_TEXT;
        QTest::newRow("stall") << false << QByteArray("1000")
                               << QStringLiteral("FFmpegを停止できなかったため、書き出しを中止しました。");
    }
    void unstoppable_child_is_given_up() {
        QFETCH(bool, cancel);
        QFETCH(QByteArray, progress);
        QFETCH(QString, message);
        std::optional<WorkerEnvGuard> stall;
        // The guard is created just for the stall row, where 0 gives the smallest limit of 0.25
        // seconds. In the cancel row the default of 240 keeps the watchdog out of the way.
        if (!cancel) stall.emplace("NOVUE_EXPORT_STALL_TIMEOUT", "0");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(worker_write_file(destination, "previous export"));
        // The signal is ignored before the id is written, so once the test can read the id the
        // process is already immune to terminate. The loop prints every 50 ms and never ends by
        // itself.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "trap '' TERM\necho $$ > \"$0.pid\"\nfor last; do :; done\nprintf x > \"$last\"\n"
                                         "i=0\nwhile true; do i=$((i+1)); echo out_time_us=" + progress +
                                             "; echo progress=continue; sleep 0.05; done");
        // The mark file shows whether this program was ever run, which is checked at the end.
        const QString fallback = fake_ffmpeg(dir, QStringLiteral("fallback"), "touch \"$0.ran\"\nexit 0");
        ExportWorkerOptions options;
        options.command = {fake, destination};
        options.fallback_command = {fallback, destination};
        options.output_path = destination;
        options.total_duration_ms = 1000000;
        options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
        // Replaces the normal stop, which would go on to a kill. After 0.1 seconds the child is
        // still alive, so the worker meets a stop that has failed.
        options.stop_child = [](media::ChildProcess &child) {
            child.terminate();
            child.wait(0.1);
        };
        ExportWorker worker(options);
        // Starts as true so that a missing completed signal fails the test. The progress counter
        // is atomic because this thread reads it while the worker runs; the result text is read
        // after the wait.
        std::atomic<bool> success{true};
        QString result;
        std::atomic<int> progress_count{0};
        connect(&worker, &ExportWorker::progress, &worker, [&](int) { ++progress_count; }, Qt::DirectConnection);
        connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &m) {
            success = ok;
            result = m;
        }, Qt::DirectConnection);
        worker.start();
        // Progress is printed after the id in the script, so once both conditions hold the id file
        // is complete and the child is surely running.
        QTRY_VERIFY(QFileInfo::exists(fake + QStringLiteral(".pid")) && progress_count.load() > 0);
        const pid_t pid = pid_t(worker_read_file(fake + QStringLiteral(".pid")).trimmed().toLongLong());
        QVERIFY(pid > 0);
        if (cancel) worker.cancel();
        if (!worker.wait(velmora::testing::scaled_ms(20000))) {
            ::kill(pid, SIGKILL);  // lets the thread end so that the test can fail
            worker.wait();
            QFAIL("the run waited for a child that the stop could not end");
        }
        QVERIFY(!success.load());
        QVERIFY2(result.contains(message), qPrintable(result));
        // The worker must have let go of its handle, since a later pause or cancel would otherwise
        // act on an abandoned process.
        QVERIFY(!worker.process());
        // The dropped handle still ends what a kill can end.
        QTRY_VERIFY(::kill(pid, 0) != 0);
        QCOMPARE(worker_read_file(destination), QByteArray("previous export"));
        QVERIFY(staging_files(dir.path()).isEmpty());
        QVERIFY(!QFileInfo::exists(fallback + QStringLiteral(".ran")));
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        QVERIFY(log.contains(QStringLiteral("<stop given up: pid=%1 still running>").arg(pid)));
        // One attempt in the log proves that there was neither a retry after the stall nor a
        // switch to the fallback. Either would have written to the same output beside a live
        // process.
        QCOMPARE(log.count(QStringLiteral("FFmpeg attempt: ")), 1);
    }

    void progress_maps_onto_the_total() {
        QTemporaryDir dir;
        // The total is 10 seconds. 5000000 microseconds are 5 of them, giving 50. The text abc is
        // skipped without a signal. 20 seconds would be 200 percent and is held at 99, since 100
        // means a finished export.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "echo out_time_us=5000000\necho out_time_ms=abc\necho out_time_us=20000000\n"
                                         "echo 'Conversion failed!' >&2\nexit 1");
        ExportWorkerOptions options;
        options.command = {fake, dir.filePath(QStringLiteral("out.mp4"))};
        options.output_path = dir.filePath(QStringLiteral("out.mp4"));
        options.total_duration_ms = 10000;
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QCOMPARE(run.progress, (QList<int>{50, 99}));
        QVERIFY(!run.success);
        // The message comes from standard error; the progress lines on standard output are not
        // part of it.
        QCOMPARE(run.message, QStringLiteral("Conversion failed!"));
    }

    // Standard error reaches the attempt block where it happened, between
    // the progress lines, not after them.
    void standard_error_is_logged_as_it_happens() {
        QTemporaryDir dir;
        // The two streams alternate, so a reader that collected standard error and added it at the
        // end would produce a different block.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "echo out_time_us=1000000\necho 'first warning' >&2\necho progress=continue\n"
                                         "echo 'Conversion failed!' >&2\necho progress=end\nexit 1");
        ExportWorkerOptions options;
        options.command = {fake, dir.filePath(QStringLiteral("out.mp4"))};
        options.output_path = dir.filePath(QStringLiteral("out.mp4"));
        options.total_duration_ms = 10000;
        options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        // Both error lines appear in the message, in order and without the progress lines between
        // them.
        QCOMPARE(run.message, QStringLiteral("first warning\nConversion failed!"));
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        // Takes the text after the begin marker and then the part before the end marker, so the
        // comparison is with the complete block and an additional line would fail it.
        const QString raw = log.section(QStringLiteral("--- raw stdout+stderr begin ---\n"), 1).section(QStringLiteral("--- raw stdout+stderr end ---"), 0, 0);
        QCOMPARE(raw, QStringLiteral("out_time_us=1000000\nfirst warning\nprogress=continue\nConversion failed!\nprogress=end\n"));
    }

    void stall_is_retried_once_then_fails() {
        // Zero is raised to the minimum of 0.25 seconds, so the two stalls take about half a
        // second in all. The guard restores the variable even if a check fails.
        WorkerEnvGuard stall("NOVUE_EXPORT_STALL_TIMEOUT", "0");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(worker_write_file(destination, "previous export"));
        // Progress blocks whose values never change.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "for last; do :; done\nprintf x > \"$last\"\n"
                                         "while true; do echo out_time_us=1000; echo frame=3; echo progress=continue; "
                                         "sleep 0.05; done");
        ExportWorkerOptions options;
        options.command = {fake, destination};
        options.output_path = destination;
        // This label replaces the default and must turn up in the attempt and retry lines checked
        // below.
        options.primary_label = QStringLiteral("CPU");
        options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        QVERIFY2(run.message.endsWith(QStringLiteral("FFmpegの進捗停止が1回の再試行後も続いたため、書き出しを中止しました。")),
                 qPrintable(run.message));
        QVERIFY(run.phases.contains(QStringLiteral("進捗停止を検出したため、同じ処理を1回だけ再試行しています")));
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        // The retry is logged as a second attempt under the same label with its count, so both
        // runs can be told apart in one log.
        QVERIFY(log.contains(QStringLiteral("FFmpeg attempt: CPU (進捗停止後の再試行 1/1)")));
        QVERIFY(log.contains(QStringLiteral("Retry exhausted: path=CPU reason=progress_stall attempts=1")));
        // -1003 is the worker's own code for a stall. It lies outside what a process or a signal
        // can return, so it cannot be mistaken for ffmpeg's result.
        QVERIFY(log.contains(QStringLiteral("Export result: success=0 return_code=-1003")));
        QVERIFY(log.contains(QStringLiteral("<watchdog-stall: ")));
        QCOMPARE(worker_read_file(destination), QByteArray("previous export"));
        QVERIFY(staging_files(dir.path()).isEmpty());
    }

    void startup_timeout_falls_back() {
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        // The id is written first and exec then turns the shell into sleep under the same id. The
        // clock thus follows the process that really waits, and stopping it leaves no orphaned
        // sleep behind.
        const QString silent = fake_ffmpeg(dir, QStringLiteral("silent"), "echo $$ > \"$0.pid\"\nexec sleep 30");
        const QString failing = fake_ffmpeg(dir, QStringLiteral("failing"), "echo 'Unknown encoder' >&2\nexit 1");
        ExportWorkerOptions options;
        options.command = {silent, destination};
        options.fallback_command = {failing, destination};
        options.output_path = destination;
        // The clock follows the silent program alone. When that one ends the pace returns to
        // normal, so the fallback gets its full start limit and fails by its own exit code.
        options.clock = fast_while_running_clock(silent + QStringLiteral(".pid"));
        options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        // The final message belongs to the fallback, the last program that ran. The time-out of
        // the first is found in the diagnostics and the log.
        QCOMPARE(run.message, QStringLiteral("Unknown encoder"));
        QVERIFY(run.phases.contains(QStringLiteral("処理経路を切り替えて再試行しています")));
        QVERIFY(run.diagnostics.join('\n').contains(QStringLiteral("export_process_start_timeout label=Hardware")));
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        // 45 seconds is the standard limit, which applies because the command names no slow
        // encoder or filter and init has cleared the variables.
        QVERIFY(log.contains(QStringLiteral("<watchdog: FFmpegが45秒以内に最初の進捗を返しませんでした。")));
        QVERIFY(log.contains(QStringLiteral("Fallback: Hardware -> Software; reason=return_code_")));
        QVERIFY(!QFileInfo::exists(destination));
    }

    void missing_program_fails_without_fallback() {
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        const QString fallback = fake_ffmpeg(dir, QStringLiteral("fallback"), "touch \"$0.ran\"\nexit 0");
        ExportWorkerOptions options;
        // The path does not exist, so the failure comes from starting the process and not from
        // ffmpeg. The fallback is for a program that ran and failed, and must stay unused here.
        options.command = {dir.filePath(QStringLiteral("no-such-ffmpeg")), destination};
        options.fallback_command = {fallback, destination};
        options.output_path = destination;
        options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        QVERIFY(!run.message.isEmpty());
        QVERIFY(!QFileInfo::exists(fallback + QStringLiteral(".ran")));
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        // -1002 is the code for a program that could not be started, distinct from the -1003 of a
        // stall.
        QVERIFY(log.contains(QStringLiteral("Return code: -1002")));
        QVERIFY(log.contains(QStringLiteral("<process start failed: ProcessStartError: ")));
        QVERIFY(log.contains(QStringLiteral("Export exception: ProcessStartError: ")));
    }

    void unbound_command_never_starts_ffmpeg() {
        QTemporaryDir dir;
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"), "touch \"$0.ran\"");
        ExportWorkerOptions options;
        // The command writes to elsewhere.mp4 while output_path names movie.mp4, so there is no
        // argument to swap for the staging path. Running it would write to a place that is neither
        // checked nor committed, so the worker refuses.
        options.command = {fake, dir.filePath(QStringLiteral("elsewhere.mp4"))};
        options.output_path = dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker worker(options);
        QVERIFY(!worker.output_commands_bound());
        const Run run = run_worker(worker);
        QVERIFY(!run.success);
        QCOMPARE(run.message, QStringLiteral("書き出しコマンドの保存先を安全な一時ファイルへ切り替えられませんでした。"));
        // The script would leave this mark the moment it ran, so its absence proves that the
        // refusal came before the start.
        QVERIFY(!QFileInfo::exists(fake + QStringLiteral(".ran")));
    }

    void cancel_while_paused() {
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        QVERIFY(worker_write_file(destination, "previous export"));
        // The time grows every 20 ms, so no stall can end the run before the cancel does.
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"),
                                         "for last; do :; done\nprintf x > \"$last\"\ni=0\n"
                                         "while true; do i=$((i+1)); echo out_time_us=$i; echo progress=continue; "
                                         "sleep 0.02; done");
        ExportWorkerOptions options;
        options.command = {fake, destination};
        options.output_path = destination;
        options.total_duration_ms = 1000000;
        options.diagnostic_log_path = dir.filePath(QStringLiteral("export.log"));
        ExportWorker worker(options);
        bool success = true;
        QString message;
        std::atomic<int> progress_count{0};
        connect(&worker, &ExportWorker::progress, &worker, [&](int) { ++progress_count; }, Qt::DirectConnection);
        connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &m) {
            success = ok;
            message = m;
        }, Qt::DirectConnection);
        // With no process there is nothing to suspend, so pause reports false and leaves no state
        // behind for the later start.
        QVERIFY(!worker.pause());  // nothing runs yet
        worker.start();
        // Progress can come only from a running child, so after this line the pause has a process
        // to act on.
        QTRY_VERIFY(progress_count.load() > 0);
        QVERIFY(worker.pause());
        // Pausing twice is harmless and reports true, as the wanted state is already reached.
        QVERIFY(worker.pause());  // already paused
        QVERIFY(worker.is_paused());
        worker.cancel();
        // The wait has a limit so that a cancel lost during the pause shows up as a failed check
        // and not as a test that never ends.
        QVERIFY(worker.wait(velmora::testing::scaled_ms(20000)));
        QVERIFY(!success);
        QCOMPARE(message, EXPORT_CANCELLED_TEXT);
        QVERIFY(!worker.process());
        QCOMPARE(worker_read_file(destination), QByteArray("previous export"));
        QVERIFY(staging_files(dir.path()).isEmpty());
        const QString log = QString::fromUtf8(worker_read_file(options.diagnostic_log_path));
        QVERIFY(log.contains(QStringLiteral("export_process_paused pid=")));
        // The test never resumes the worker itself, so this line comes from the cancel: a
        // suspended process cannot react to a terminate signal until it runs again.
        QVERIFY(log.contains(QStringLiteral("export_process_resumed pid=")));
        QVERIFY(log.contains(QStringLiteral("Cancellation requested")));
        QVERIFY(log.contains(QStringLiteral("Export result: cancelled")));
    }

    // Run in a child copy of this program by the kill test: one real export
    // over the destination named in the environment, printing a line at
    // every worker event so the parent can kill it at a chosen moment.
    void kill_child_helper() {
        // As a private slot this also runs in an ordinary pass over all tests. The variable is
        // unset there and it skips; the kill test sets it for its child.
        const QString destination = qEnvironmentVariable("VELMORA_KILL_HELPER_DEST");
        if (destination.isEmpty()) QSKIP("runs only as the kill test's child");
        ExportWorkerOptions options;
        options.command = {testing::find_program(QStringLiteral("ffmpeg")), QStringLiteral("-y"), QStringLiteral("-nostdin"),
                           QStringLiteral("-loglevel"), QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("lavfi"),
                           QStringLiteral("-i"), QStringLiteral("testsrc=s=320x180:r=25:d=2"), QStringLiteral("-c:v"),
                           QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
                           QStringLiteral("-progress"), QStringLiteral("pipe:1"), QStringLiteral("-nostats"),
                           QStringLiteral("-f"), QStringLiteral("mp4"), destination};
        options.output_path = destination;
        options.total_duration_ms = 2000;
        options.ffprobe_path = testing::find_program(QStringLiteral("ffprobe"));
        ExportWorker worker(options);
        // Standard output is a pipe in the child and would be buffered, so without the flush the
        // parent would see events long after they happened. The prefix lets it tell these lines
        // from Qt Test's own output.
        const auto mark = [](const QString &what) {
            fprintf(stdout, "event %s\n", qPrintable(what));
            fflush(stdout);
        };
        connect(&worker, &ExportWorker::progress, &worker, [&](int p) { mark(QStringLiteral("progress %1").arg(p)); },
                Qt::DirectConnection);
        // The first word of a diagnostic names the event and is enough for counting.
        connect(&worker, &ExportWorker::diagnostic, &worker, [&](const QString &d) { mark(d.section(' ', 0, 0)); },
                Qt::DirectConnection);
        connect(&worker, &ExportWorker::completed, &worker, [&](bool ok, const QString &) { mark(ok ? "ok" : "failed"); },
                Qt::DirectConnection);
        worker.start();
        worker.wait();
    }

    void sigkill_at_random_moments_keeps_the_destination() {
        if (testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg missing");
        QTemporaryDir dir;
        const QString destination = dir.filePath(QStringLiteral("movie.mp4"));
        const QByteArray previous = "previous export that must survive";
        for (int round = 0; round < 4; ++round) {
            // A round may have committed a new movie, so the old content is put back before each
            // one and the comparison below starts afresh.
            QVERIFY(worker_write_file(destination, previous));
            // Kill after a random number of worker events: before, during and after the render.
            const int kill_after = QRandomGenerator::global()->bounded(1, 14);
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VELMORA_KILL_HELPER_DEST"), destination);
            child.setProcessEnvironment(env);
            // Passing a slot's name makes Qt Test run that slot alone, so the child performs one
            // export and does not start this kill test again.
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("kill_child_helper")});
            QVERIFY(child.waitForStarted(velmora::testing::scaled_ms(30000)));
            int events = 0;
            bool finished_first = false;
            while (events < kill_after) {
                // Buffered lines are used up before waiting for more. A wait that yields nothing
                // means the child has ended or gone quiet before the chosen event, and the round
                // goes on with what is there.
                if (!child.canReadLine() && !child.waitForReadyRead(velmora::testing::scaled_ms(30000))) {
                    finished_first = true;
                    break;
                }
                // One read can bring several lines, so the count may pass the chosen number. That
                // does no harm, as the moment is meant to be random.
                while (child.canReadLine())
                    if (child.readLine().startsWith("event ")) ++events;
            }
            if (child.state() != QProcess::NotRunning) child.kill();  // SIGKILL
            QVERIFY(child.waitForFinished(velmora::testing::scaled_ms(30000)));
            Q_UNUSED(finished_first);
            // A killed program leaves at most its staging file; the destination is either the
            // old file or, only when the commit had already happened, the validated export.
            const QByteArray now = worker_read_file(destination);
            if (now != previous) {
                const QString ffprobe = testing::find_program(QStringLiteral("ffprobe"));
                // A changed destination is acceptable only if ffprobe can read its streams. A
                // half-written file would give no result here.
                QVERIFY2(probe_output_streams(ffprobe, destination).first.has_value(), "destination replaced by a partial file");
            }
            // The orphaned ffmpeg loses its output pipe and ends; then the clean-up removes what was left.
            QTRY_VERIFY_WITH_TIMEOUT(remove_abandoned_export_staging(dir.path(), 0.0) >= 0 &&
                                         staging_files(dir.path()).isEmpty(),
                                     20000);
            // After the clean-up the destination is the only file in the folder, so neither the
            // kill nor the clean-up left anything behind or removed too much.
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("movie.mp4")});
        }
    }

    void abandoned_staging_cleanup_spares_everything_else() {
        QTemporaryDir dir;
        // Uses the worker's own naming function, so the file matches the clean-up's pattern
        // whatever token it contains.
        const QString staging = transactional_export_path(dir.filePath(QStringLiteral("movie.mp4")));
        QVERIFY(worker_write_file(staging, "x"));
        QVERIFY(worker_write_file(dir.filePath(QStringLiteral("movie.mp4")), "keep"));
        // Has the shape of a staging name, but the token is not hexadecimal, so it may be a user's
        // file and has to stay.
        QVERIFY(worker_write_file(dir.filePath(QStringLiteral(".movie.velmora-nothex.partial.mp4")), "keep"));
        // The link's name fits the pattern completely, so it is spared because it is a link and
        // not a regular file.
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("movie.mp4")),
                            dir.filePath(QStringLiteral(".link.velmora-0123456789abcdef0123456789abcdef.partial.mp4"))));
        // The age limit protects staging files that another running export may still be writing.
        // The file is seconds old, so an hour's limit keeps it, and 0 then makes it eligible.
        QCOMPARE(remove_abandoned_export_staging(dir.path(), 3600.0), 0);  // too recent
        QCOMPARE(remove_abandoned_export_staging(dir.path(), 0.0), 1);
        QVERIFY(!QFileInfo::exists(staging));
        // The three left are the movie, the file with the odd token and the link.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 3);
    }

    void empty_log_path_writes_nothing() {
        QTemporaryDir dir;
        const QString fake = fake_ffmpeg(dir, QStringLiteral("ffmpeg"), "exit 3");
        ExportWorkerOptions options;
        options.command = {fake, dir.filePath(QStringLiteral("movie.mp4"))};
        options.output_path = dir.filePath(QStringLiteral("movie.mp4"));
        ExportWorker worker(options);
        const Run run = run_worker(worker);
        // The script prints nothing to standard error, so the message falls back to a sentence
        // with the exit code.
        QCOMPARE(run.message, QStringLiteral("FFmpegが終了コード3で終了しました。"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ffmpeg")});
    }
};

// Gives the tests a QCoreApplication without a display. The kill test depends on it too, since it
// asks the application for its own path to start the child copy.
QTEST_GUILESS_MAIN(TestExportWorker)
#include "tst_export_worker.moc"
