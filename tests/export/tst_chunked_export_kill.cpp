// A chunked export killed by SIGKILL: the editor's launcher runs one
// three-chunk MP4 job (tests/export/programs/chunk_kill_program.cpp) and the
// test kills its GUI child at moments picked from what it sees of the job's
// files (a chunk file, the end of a chunk's render in export.log, the
// rewritten video list, the staging file, the validation lines), each after
// a seeded random delay.  Whatever the moment, the destination keeps its bytes
// (or stays absent) unless the commit had already replaced it with the
// validated export, and the session clean-up the supervisor runs leaves
// nothing of the job in the output folder.  A later start of the program
// resumes nothing.
#include "runtime/session_env_fixture.h"
#include "support/test_support.h"
#include "support/test_time.h"

#include "export/output_validation.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <signal.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString KILL_DESTINATION = QStringLiteral("movie.mp4");

QByteArray kill_read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString kill_program_path() { return build_dir() + QStringLiteral("/tests/velmora_chunk_kill_program"); }

// Everything in the folder, hidden entries too.
QStringList kill_folder_entries(const QString &folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString kill_temp_folder(const QString &out) {
    const QStringList found = QDir(out).entryList({QStringLiteral(".velmora_export_*")}, QDir::Dirs | QDir::Hidden);
    return found.isEmpty() ? QString() : out + u'/' + found.first();
}

// Processes whose command line names the folder: ffmpeg runs of a killed
// program, which end once they find their output pipe closed.
int kill_processes_using(const QString &folder) {
    int count = 0;
    const QByteArray needle = QFile::encodeName(folder);
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        pid.toLongLong(&number);
        if (!number) continue;
        QByteArray command = kill_read(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        const QByteArray status = kill_read(QStringLiteral("/proc/") + pid + QStringLiteral("/status"));
        if (status.contains("State:\tZ")) continue;
        if (command.replace('\0', ' ').contains(needle)) ++count;
    }
    return count;
}

// Ends whatever still runs on the folder, so that a failed round leaves no
// ffmpeg behind it either.
void kill_processes_left_on(const QString &folder) {
    const QByteArray needle = QFile::encodeName(folder);
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 id = pid.toLongLong(&number);
        if (!number || id == ::getpid()) continue;
        if (kill_read(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline")).replace('\0', ' ').contains(needle))
            ::kill(pid_t(id), SIGKILL);
    }
}

// The last lines of a log, each cut short: enough to place a failure.
QString kill_digest(const QByteArray &log) {
    QStringList lines = QString::fromUtf8(log).split(u'\n', Qt::SkipEmptyParts);
    if (lines.size() > 30) lines = lines.mid(lines.size() - 30);
    for (QString &line : lines) line.truncate(220);
    return lines.join(u'\n');
}

// What one start of the program under its launcher gave.
struct KillRun {
    qint64 child_pid = 0;
    int exit_code = -1;
    QString point_reached;  // empty when the job ended before the point
    QByteArray output;
};

// The generated source clip, made once for all rounds.
QString &kill_shared_source() {
    static QString path;
    return path;
}

struct KillScene {
    IsolatedUserFolders env;
    QString source = kill_shared_source();
    QString ffmpeg;  // the engine: the real ffmpeg reading its first input at its own pace
    QString ffprobe;
    QString out;
    QString log;

    bool prepare(QString *why) {
        const QString real = find_program(QStringLiteral("ffmpeg"));
        ffprobe = find_program(QStringLiteral("ffprobe"));
        if (real.isEmpty() || ffprobe.isEmpty()) {
            *why = QStringLiteral("ffmpeg missing");
            return false;
        }
        // Each run lasts as long as the media it writes, so that every phase
        // of the job stays long enough to be seen from outside.
        ffmpeg = env.base + QStringLiteral("/ffmpeg");
        if (!write_text_file(ffmpeg, "#!/bin/sh\nexec '" + QFile::encodeName(real) + "' -re \"$@\"\n")) return false;
        QFile::setPermissions(ffmpeg, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        out = env.base + QStringLiteral("/exports");
        log = env.base + QStringLiteral("/export.log");
        return QDir().mkpath(out);
    }

    QString destination() const { return out + u'/' + KILL_DESTINATION; }

    QProcess *start(const QString &mode, QObject *owner) const {
        auto *process = new QProcess(owner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("VELMORA_CHUNK_KILL_MODE"), mode);
        environment.insert(QStringLiteral("VELMORA_CHUNK_KILL_SOURCE"), source);
        environment.insert(QStringLiteral("VELMORA_CHUNK_KILL_OUT"), out);
        environment.insert(QStringLiteral("VELMORA_CHUNK_KILL_FFMPEG"), ffmpeg);
        environment.insert(QStringLiteral("VELMORA_CHUNK_KILL_FFPROBE"), ffprobe);
        environment.insert(QStringLiteral("VELMORA_CHUNK_KILL_LOG"), log);
        process->setProcessEnvironment(environment);
        process->setProcessChannelMode(QProcess::SeparateChannels);
        process->start(kill_program_path(), {});
        return process;
    }

    // Whether the job has reached the named point, judged from its files.
    bool reached(const QString &point) const {
        const QString temp = kill_temp_folder(out);
        const QString list = temp.isEmpty() ? QString() : temp + QStringLiteral("/concat_list.txt");
        const int chunks =
            temp.isEmpty() ? 0 : QDir(temp).entryList({QStringLiteral("chunk_*.velchunk")}, QDir::Files).size();
        const QString events = QString::fromUtf8(kill_read(log));
        if (point == QLatin1String("first chunk")) return chunks >= 1;
        // The second chunk's render has ended: its probe runs now.
        if (point == QLatin1String("probe")) return events.count(QStringLiteral("\nReturn code: 0\n")) >= 2;
        if (point == QLatin1String("list rewrite")) return !list.isEmpty() && kill_read(list).contains("duration ");
        if (point == QLatin1String("join"))
            return !QDir(out).entryList({QStringLiteral(".movie.velmora-*.partial*")}, QDir::Files | QDir::Hidden).isEmpty();
        if (point == QLatin1String("validation")) return events.contains(QStringLiteral("Validation result: "));
        if (point == QLatin1String("commit")) return events.contains(QStringLiteral("Full decode validation result: "));
        return false;
    }

    // Starts the job, kills the GUI child `delay_ms` after the point was
    // seen, and waits for the supervisor (and its clean-up) to end.
    KillRun kill_at(const QString &point, int delay_ms) {
        KillRun run;
        QObject owner;
        QProcess *process = start(QStringLiteral("export"), &owner);
        if (!process->waitForStarted(scaled_ms(30000))) return run;
        QElapsedTimer waited;
        waited.start();
        bool killed = false;
        while (process->state() != QProcess::NotRunning) {
            process->waitForReadyRead(10);
            run.output += process->readAllStandardOutput();
            if (!run.child_pid) {
                const qsizetype at = run.output.indexOf("child-pid ");
                const qsizetype end = at < 0 ? -1 : run.output.indexOf('\n', at);
                if (end > at) run.child_pid = run.output.mid(at + 10, end - at - 10).trimmed().toLongLong();
            }
            if (!killed && run.child_pid && reached(point)) {
                QThread::msleep(ulong(delay_ms));
                run.point_reached = point;
                ::kill(pid_t(run.child_pid), SIGKILL);
                killed = true;
            }
            // A batch that ended without passing the point: the round cannot
            // be judged; the program is killed all the same.
            if (!killed && run.child_pid && run.output.contains("batch-end ") && !reached(point)) {
                ::kill(pid_t(run.child_pid), SIGKILL);
                killed = true;
            }
            if (waited.elapsed() > scaled_ms(120000)) {
                if (run.child_pid) ::kill(pid_t(run.child_pid), SIGKILL);
                process->kill();
                break;
            }
        }
        process->waitForFinished(scaled_ms(30000));
        run.output += process->readAllStandardOutput();
        run.exit_code = process->exitStatus() == QProcess::NormalExit ? process->exitCode() : -1;
        return run;
    }

    QString supervisor_log() const {
        QString text;
        QDirIterator it(env.data_root() + QStringLiteral("/logs"), {QStringLiteral("supervisor.log")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) text += QString::fromUtf8(kill_read(it.next()));
        return text;
    }
};

}  // namespace

class TestChunkedExportKill : public QObject {
    Q_OBJECT
    QTemporaryDir source_folder;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QFileInfo(kill_program_path()).isExecutable());
        if (find_program(QStringLiteral("ffmpeg")).isEmpty()) QSKIP("ffmpeg missing");
        QString error;
        kill_shared_source() = source_folder.filePath(QStringLiteral("numbered.mkv"));
        QVERIFY2(make_numbered_video(kill_shared_source(), 100, QStringLiteral("25"), true, &error), qPrintable(error));
    }

    // The whole program killed at once, supervisor and GUI child, in the
    // middle of a single-run export: no clean-up of its own runs.  Its ffmpeg
    // must end with it, although the render it was given would go on many
    // times longer than the wait; the next start of the program then leaves
    // the output folder as it was before the export.
    void killing_the_whole_program_ends_its_ffmpeg_and_the_next_start_clears_its_files_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("empty folder") << false;
        QTest::newRow("over an earlier export") << true;
    }
    void killing_the_whole_program_ends_its_ffmpeg_and_the_next_start_clears_its_files() {
        QFETCH(bool, existing);
        KillScene scene;
        QString why;
        if (!scene.prepare(&why)) QSKIP(qPrintable(why));
        struct Sweep {
            QString folder;
            ~Sweep() { kill_processes_left_on(folder); }
        } sweep{scene.out};
        // The 1.5 s timeline is read slowly enough for the render to last
        // twenty times the wait below, however that wait is scaled.
        const int wait_ms = 2000;
        const double readrate = 1.5 / (20.0 * scaled_ms(wait_ms) / 1000.0);
        const QString real = find_program(QStringLiteral("ffmpeg"));
        QVERIFY(write_text_file(scene.ffmpeg, "#!/bin/sh\nexec '" + QFile::encodeName(real) + "' -readrate " +
                                                  QByteArray::number(readrate, 'f', 6) + " \"$@\"\n"));
        const QByteArray previous = "an earlier export that must keep its bytes";
        if (existing) QVERIFY(write_text_file(scene.destination(), previous));
        const QStringList before = kill_folder_entries(scene.out);

        QObject owner;
        QProcess *process = scene.start(QStringLiteral("single"), &owner);
        QVERIFY(process->waitForStarted(scaled_ms(30000)));
        QByteArray output;
        qint64 child = 0;
        const auto rendering = [&] {
            output += process->readAllStandardOutput();
            const qsizetype at = output.indexOf("child-pid ");
            const qsizetype end = at < 0 ? -1 : output.indexOf('\n', at);
            if (end > at) child = output.mid(at + 10, end - at - 10).trimmed().toLongLong();
            const bool staging =
                !QDir(scene.out).entryList({QStringLiteral(".movie.velmora-*.partial*")}, QDir::Files | QDir::Hidden).isEmpty();
            return child > 0 && staging && kill_processes_using(scene.out) > 0;
        };
        QVERIFY2(try_until(rendering, 60000), output.constData());
        ::kill(pid_t(process->processId()), SIGKILL);
        ::kill(pid_t(child), SIGKILL);
        QVERIFY(process->waitForFinished(scaled_ms(30000)));
        QVERIFY2(try_until([&] { return kill_processes_using(scene.out) == 0; }, wait_ms),
                 "an ffmpeg of the killed program still renders");

        // Nothing of the program ran after the kill: its staging file and
        // work folder are still there, until the next start.
        const QStringList left = kill_folder_entries(scene.out);
        QVERIFY2(left.size() == before.size() + 2, qPrintable(left.join(u',')));
        QProcess *again = scene.start(QStringLiteral("idle"), &owner);
        QVERIFY(again->waitForFinished(scaled_ms(60000)));
        QCOMPARE(again->exitCode(), 0);
        QCOMPARE(kill_folder_entries(scene.out), before);
        if (existing) QCOMPARE(kill_read(scene.destination()), previous);
    }

    void sigkill_keeps_the_destination_and_the_clean_up_takes_the_rest_data() {
        QTest::addColumn<QString>("point");
        QTest::addColumn<bool>("existing");  // a file stands at the destination before the job
        QTest::addColumn<bool>("restart");   // the program is started again afterwards
        QTest::addColumn<int>("max_delay_ms");  // bound of the random delay after the point
        QTest::newRow("a chunk") << "first chunk" << false << false << 400;
        QTest::newRow("a probe") << "probe" << true << false << 40;
        QTest::newRow("video list rewritten") << "list rewrite" << true << false << 150;
        QTest::newRow("join") << "join" << false << true << 400;
        QTest::newRow("validation") << "validation" << true << false << 400;
        QTest::newRow("commit") << "commit" << true << true << 150;
    }
    void sigkill_keeps_the_destination_and_the_clean_up_takes_the_rest() {
        QFETCH(QString, point);
        QFETCH(bool, existing);
        QFETCH(bool, restart);
        QFETCH(int, max_delay_ms);
        KillScene scene;
        QString why;
        if (!scene.prepare(&why)) QSKIP(qPrintable(why));
        // The random delay after a point is seeded, and the seed is shown, so
        // that a failing moment can be replayed.
        const quint32 seed = qEnvironmentVariableIsSet("VELMORA_KILL_SEED")
                                 ? quint32(qEnvironmentVariableIntValue("VELMORA_KILL_SEED"))
                                 : quint32(qHash(point) ^ 0x41b);
        QRandomGenerator random(seed);
        qInfo("kill seed %u", seed);
        const int delay_ms = int(random.bounded(max_delay_ms + 1));
        const QByteArray previous = "an earlier export that must keep its bytes";
        if (existing) QVERIFY(write_text_file(scene.destination(), previous));

        const KillRun run = scene.kill_at(point, delay_ms);
        const QString context = QStringLiteral("seed=%1 delay=%2ms point=%3\n%4\n%5\n%6")
                                    .arg(seed)
                                    .arg(delay_ms)
                                    .arg(run.point_reached, QString::fromUtf8(run.output).right(1000), kill_digest(kill_read(scene.log)),
                                         kill_digest(scene.supervisor_log().toUtf8()));
        QVERIFY2(run.child_pid > 0, qPrintable(context));
        QVERIFY2(!run.point_reached.isEmpty(), qPrintable(QStringLiteral("the job ended before the point\n") + context));
        // The supervisor passes the killed child's signal on.
        QVERIFY2(run.exit_code == 128 + SIGKILL, qPrintable(QString::number(run.exit_code) + u'\n' + context));

        // The killed program's ffmpeg runs end once their pipe is gone.
        QVERIFY2(try_until([&] { return kill_processes_using(scene.out) == 0; }, 20000), qPrintable(context));

        // The supervisor gives its clean-up helper 1.25 s; on a machine too
        // busy for that the helper is stopped and the session's folders wait
        // for a later clean-up.  That later clean-up is the same helper run
        // again, which is what the test then does.
        const QRegularExpressionMatch cleanup =
            QRegularExpression(QStringLiteral("event=cleanup_end .*session=(\\S+) .*result=(\\S+)")).match(scene.supervisor_log());
        QVERIFY2(cleanup.hasMatch(), qPrintable(context));
        if (cleanup.captured(2) == QLatin1String("timeout-deferred")) {
            qInfo("the clean-up helper ran out of time; running it again");
            QProcess helper;
            helper.start(kill_program_path(), {QStringLiteral("--internal-cache-cleanup"), cleanup.captured(1)});
            QVERIFY(helper.waitForFinished(scaled_ms(30000)));
            // 0: it removed the rest; 3: the stopped helper had already
            // removed the session folder, its last step.
            QVERIFY2(helper.exitCode() == 0 || helper.exitCode() == 3, qPrintable(QString::number(helper.exitCode())));
        } else {
            QVERIFY2(cleanup.captured(2) == QLatin1String("deleted"), qPrintable(cleanup.captured(0)));
        }

        // The destination changes only by the commit, to the validated export.
        const bool replaced = existing ? kill_read(scene.destination()) != previous : QFileInfo::exists(scene.destination());
        if (replaced) {
            QVERIFY2(QString::fromUtf8(kill_read(scene.log)).contains(QStringLiteral("Full decode validation result: success=1")),
                     qPrintable(context));
            QVERIFY2(probe_output_streams(scene.ffprobe, scene.destination()).first.has_value(), qPrintable(context));
        }
        // The session clean-up took the job's folder and its staging file.
        const QStringList expected = (replaced || existing) ? QStringList{KILL_DESTINATION} : QStringList{};
        QVERIFY2(kill_folder_entries(scene.out) == expected,
                 qPrintable(kill_folder_entries(scene.out).join(u',') + u'\n' + context));
        if (!restart) return;

        // The next start of the program resumes nothing.
        const QByteArray before = kill_read(scene.destination());
        QObject owner;
        QProcess *again = scene.start(QStringLiteral("idle"), &owner);
        QVERIFY(again->waitForFinished(scaled_ms(60000)));
        QCOMPARE(again->exitCode(), 0);
        QCOMPARE(kill_folder_entries(scene.out), expected);
        QCOMPARE(kill_read(scene.destination()), before);
        QCOMPARE(kill_processes_using(scene.out), 0);
    }
};

QTEST_GUILESS_MAIN(TestChunkedExportKill)
#include "tst_chunked_export_kill.moc"
