// The launcher's pieces: session ids, helper dispatch, log formats, the
// supervisor run against stand-in children, and the native fault log.
#include "launcher/launcher.h"
#include "canvas/shader_tools.h"
#include "launcher/native_fault_log.h"
#include "core/errors.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/unhandled_exception.h"
#include "runtime/session_env_fixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::launcher;
using namespace velmora::testing;

namespace {

// Returns the first matching line, which for a repeated event such as alive is the earliest one.
// The space after the name keeps "cleanup" from matching cleanup_start, and it also means an event
// is found just when a field follows it. A missing event gives an empty string, so the checks made
// on the result fail instead of passing by accident.
QString line_with(const QString &path, const QString &event) {
    for (const QString &line : lines_of(path)) {
        if (line.contains(QStringLiteral(" event=") + event + u' ')) return line;
    }
    return {};
}

// Member order matters: env is declared first, so the isolated folders stand before the
// constructor body works out any path, and they go away last. Tests adjust options or paths after
// construction and then call run_supervisor, which does its work inside the test process.
struct SupervisorFixture {
    IsolatedUserFolders env;
    SessionPaths paths;
    SupervisorOptions options;

    SupervisorFixture() {
        const QString id = QStringLiteral("sup-test");
        const QString logs = choose_session_log_directory(QString(), application_folder(), id);
        paths = session_paths(application_folder(), id, logs);
        // Short enough that a child living under half a second still produces several heartbeats.
        options.heartbeat_interval_ms = 100;
        options.cleanup_program = "/bin/sh";
        // The default cleanup helper is a shell that exits with 0, which the supervisor logs as
        // result=deleted. Nothing is really deleted by it; a test that wants another result
        // replaces the arguments.
        options.cleanup_arguments = {"sh", "-c", "exit 0"};
        // A helper that exits at once may still miss the real bound on a busy
        // machine; the case about the bound sets it back.
        options.cleanup_timeout_ms = velmora::testing::scaled_ms(CLEANUP_HELPER_TIMEOUT_MS);
    }
    // The program path and the argument list are separate, and the list starts with the program's
    // own name as in argv, hence the leading "sh".
    void child_script(const std::string &script) {
        options.program = "/bin/sh";
        options.arguments = {"sh", "-c", script};
    }
    QString supervisor_log() const { return paths.supervisor_log; }
    // Reads the file at the moment of the call, so it must come after run_supervisor to see the
    // child's output and the supervisor's closing lines.
    QString media_log() const { return QString::fromUtf8(read_text_file(paths.media_backend_log)); }
};

}  // namespace

// All tests share one process, and with it the environment, the current folder and the reporter
// for unhandled failures. A test that changes one of these can affect the tests after it.
class TestLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void launcher_session_id_form() {
        std::tm parts {};
        // The tm fields count years from 1900 and months from 0, so tm_mon = 2 is March. Setting
        // tm_isdst to -1 lets mktime work out summer time itself; a fixed value could shift the
        // hour in some time zones.
        parts.tm_year = 2025 - 1900;
        parts.tm_mon = 2;
        parts.tm_mday = 14;
        parts.tm_hour = 9;
        parts.tm_min = 15;
        parts.tm_sec = 2;
        parts.tm_isdst = -1;
        // mktime reads the parts as local time and gives whole seconds, so the 42 microseconds are
        // added afterwards. They show up in the id as 000042, padded to six digits.
        const Clock::time_point when = Clock::from_time_t(std::mktime(&parts)) + std::chrono::microseconds(42);
        QCOMPARE(launcher_session_id(when, 4711), QStringLiteral("20250314_091502_000042_4711"));
        QCOMPARE(iso_local_time(when), QStringLiteral("2025-03-14T09:15:02"));
        // The moment is now 7.042 ms past the second, and the text shows .007: the rest below a
        // millisecond is dropped.
        QCOMPARE(iso_local_time(when + std::chrono::milliseconds(7), true), QStringLiteral("2025-03-14T09:15:02.007"));
    }

    void session_id_from_environment_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");  // empty: a new launcher-form id
        QTest::newRow("valid") << "my-session_1" << "my-session_1";
        QTest::newRow("trimmed") << "  abc\t" << "abc";
        // The rows from here on must not be used as an id. A refused value is replaced as a whole
        // by a new id rather than repaired, so "a/b" does not turn into some shortened form of
        // itself.
        QTest::newRow("slash") << "a/b" << "";
        QTest::newRow("too long") << QString(200, u'x') << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("leading dot") << ".hidden" << "";
    }
    void session_id_from_environment() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QString id = choose_session_id(value, Clock::now(), 99);
        if (!expected.isEmpty()) {
            QCOMPARE(id, expected);
        } else {
            // The new id is date, time, six digits of microseconds and the number passed in as the
            // last argument, here 99. The random parts cannot be compared, so the test checks the
            // form.
            QVERIFY2(QRegularExpression(QStringLiteral("\\A\\d{8}_\\d{6}_\\d{6}_99\\z")).match(id).hasMatch(), qPrintable(id));
        }
    }

    // The codes are 64 bits wide so that both kinds of crash fit: a negative number for a death by
    // signal, and a large positive one from 0xC0000000 upwards. In 32 signed bits 0xC0000005 would
    // itself turn negative and the two could not be told apart.
    void child_outcome_words_data() {
        QTest::addColumn<qint64>("code");
        QTest::addColumn<QString>("word");
        QTest::newRow("clean") << qint64(0) << "clean";
        QTest::newRow("deadline") << qint64(124) << "shutdown-timeout";
        QTest::newRow("signal") << qint64(-11) << "native-crash";
        QTest::newRow("access violation") << qint64(0xC0000005LL) << "native-crash";
        QTest::newRow("lowest crash code") << qint64(0xC0000000LL) << "native-crash";
        // 3221225471 is 0xBFFFFFFF, one less than the lowest crash code, so this row pins the edge
        // of the range.
        QTest::newRow("just below") << qint64(3221225471LL) << "error";
        QTest::newRow("failure") << qint64(1) << "error";
        QTest::newRow("other") << qint64(64) << "error";
    }
    void child_outcome_words() {
        QFETCH(qint64, code);
        QFETCH(QString, word);
        QCOMPARE(child_outcome(code), word);
    }

    void cleanup_result_words_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("word");
        QTest::newRow("0") << 0 << "deleted";
        QTest::newRow("3") << 3 << "missing";
        QTest::newRow("75") << 75 << "deferred";
        QTest::newRow("76") << 76 << "rejected";
        QTest::newRow("64") << 64 << "helper-error-64";
        // A code without a word of its own is appended as it is, sign included, which gives the
        // two hyphens in a row.
        QTest::newRow("signal") << -9 << "helper-error--9";
    }
    void cleanup_result_words() {
        QFETCH(int, code);
        QFETCH(QString, word);
        QCOMPARE(cleanup_result_word(code), word);
    }

    void quoting_keeps_values_on_one_line() {
        QCOMPARE(quote_log_value(QStringLiteral("plain")), QStringLiteral("'plain'"));
        // The quote mark and the backslash are both escaped, so a reader can find the end of the
        // value and undo the quoting without doubt.
        QCOMPARE(quote_log_value(QStringLiteral("it's C:\\x")), QStringLiteral("'it\\'s C:\\\\x'"));
        QCOMPARE(quote_log_value(QStringLiteral("a\nb\x01")), QStringLiteral("'a\\nb\\x01'"));
        // In messages the line breaks become two characters first, whose
        // backslash is then doubled like any other.
        QCOMPARE(quote_log_value(QStringLiteral("bad\r\nevent=return"), true), QStringLiteral("'bad\\\\r\\\\nevent=return'"));
        const QString line = supervisor_log_line(Clock::now(), QStringLiteral("cleanup_exception"),
                                                 {{QStringLiteral("type"), QStringLiteral("OSError")},
                                                  {QStringLiteral("message"), quote_log_value(QStringLiteral("x\ny"), true)}});
        // A value with a raw line break would split one event over two lines and could even forge
        // an event of its own, which is why the finished line is checked as well as the quoting.
        QVERIFY(!line.contains(u'\n'));
        // Eight backslashes in the source are four in the pattern, and those match two in the
        // line: the escaped break, doubled once by the quoting.
        QVERIFY(QRegularExpression(QStringLiteral("\\A\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3} "
                                                  "event=cleanup_exception type=OSError message='x\\\\\\\\ny'\\z"))
                    .match(line)
                    .hasMatch());
    }

    void helper_dispatch_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");  // -1: no helper mode
        const QString check = QStringLiteral("--internal-stability-check");
        const QString cleanup = QStringLiteral("--internal-cache-cleanup");
        const QString broker = QStringLiteral("--internal-ffmpeg-audit-broker");
        QTest::newRow("no switch") << QStringList{QStringLiteral("movie.velprj")} << -1;
        QTest::newRow("none at all") << QStringList{} << -1;
        // The rows from here on are helper calls. A result of 64 stands for a call in the wrong
        // form, so the switch is still recognised as a helper mode and the program must not go on
        // to start the editor.
        QTest::newRow("private switch alone") << QStringList{check} << 64;
        QTest::newRow("private switch anywhere") << QStringList{QStringLiteral("x"), check, QStringLiteral("y")} << 64;
        QTest::newRow("private switch before cleanup") << QStringList{cleanup, check} << 64;
        QTest::newRow("cleanup alone") << QStringList{cleanup} << 64;
        QTest::newRow("cleanup two ids") << QStringList{cleanup, QStringLiteral("a"), QStringLiteral("b")} << 64;
        QTest::newRow("cleanup not first") << QStringList{QStringLiteral("a"), cleanup} << 64;
        // A well-formed id without a folder gives 3, as the "gone" row shows. Getting 64 here
        // means the name was refused as an id and not merely looked up in vain.
        QTest::newRow("cleanup path separator") << QStringList{cleanup, QStringLiteral("../a")} << 64;
        QTest::newRow("cleanup empty id") << QStringList{cleanup, QString()} << 64;
        QTest::newRow("cleanup missing session") << QStringList{cleanup, QStringLiteral("gone")} << 3;
        // The second switch is not taken as a session id, since an unknown id would have given 3.
        QTest::newRow("cleanup before broker") << QStringList{cleanup, broker} << 64;
        QTest::newRow("broker alone") << QStringList{broker} << 64;
        QTest::newRow("broker two paths") << QStringList{broker, QStringLiteral("a"), QStringLiteral("b")} << 64;
        QTest::newRow("broker not first") << QStringList{QStringLiteral("a"), broker} << 64;
        // The form of the call is right, one path after the switch, so it gets a code of its own,
        // 65, for the place of the request.
        QTest::newRow("broker request outside a work folder") << QStringList{broker, QStringLiteral("/tmp/request.json")} << 65;
    }
    void helper_dispatch() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        // Must exist before the dispatch, so that the cleanup rows look for sessions in an
        // isolated folder and the checks for leftovers start from a clean state.
        IsolatedUserFolders env;
        std::vector<std::string> args;
        for (const QString &argument : arguments) args.push_back(argument.toStdString());
        const std::optional<int> result = dispatch_helper_switch(args);
        // An empty optional means the arguments ask for no helper mode and normal start-up goes
        // on. The table writes this as -1.
        QCOMPARE(result.value_or(-1), code);
        // A helper mode leaves no trace of a session.
        QVERIFY(!QFileInfo::exists(env.data_root() + QStringLiteral("/logs")));
        QVERIFY(!QFileInfo::exists(env.data_root() + QStringLiteral("/last_session_logs.txt")));
    }

    void session_log_directory_choice() {
        {
            IsolatedUserFolders env;
            QCOMPARE(choose_session_log_directory(QString(), application_folder(), QStringLiteral("s")),
                     env.data_root() + QStringLiteral("/logs/sessions/s"));
            QVERIFY(QFileInfo(env.data_root() + QStringLiteral("/logs/sessions/s")).isDir());
            // The relative path below is resolved against the current folder, so that has to be
            // set to a known place first. The spaces around the value are cut off, and the session
            // id is not added to a folder given this way.
            QDir::setCurrent(env.base);
            QCOMPARE(choose_session_log_directory(QStringLiteral(" rel/logs "), application_folder(), QStringLiteral("s")),
                     env.base + QStringLiteral("/rel/logs"));
        }
        {
            IsolatedUserFolders env;
            // With the user's data folder out of use, the choice moves on to the temporary folder
            // and keeps the same layout, logs/sessions and the id, below Velmora.
            env.block_user_data();
            QCOMPARE(choose_session_log_directory(QString(), application_folder(), QStringLiteral("s")),
                     env.tmp + QStringLiteral("/Velmora/logs/sessions/s"));
        }
        {
            // A shared "Velmora" that others may write to is not used.
            IsolatedUserFolders env;
            env.block_user_data();
            QDir().mkpath(env.tmp + QStringLiteral("/Velmora"));
            ::chmod(QFile::encodeName(env.tmp + QStringLiteral("/Velmora")).constData(), 0777);
            const QString chosen = choose_session_log_directory(QString(), application_folder(), QStringLiteral("s"));
            // Just the beginning of the name is compared; what follows the session id is left
            // open. The folder must already exist on return, and the check after it makes sure
            // that others can neither read nor write it.
            QVERIFY2(chosen.startsWith(env.tmp + QStringLiteral("/Velmora_s_")), qPrintable(chosen));
            QVERIFY(QFileInfo(chosen).isDir());
            QCOMPARE(QFileInfo(chosen).permissions() & (QFileDevice::WriteOther | QFileDevice::ReadOther), 0);
        }
    }

    void pointer_file_lines_and_fallback() {
        IsolatedUserFolders env;
        const SessionPaths paths = session_paths(application_folder(), QStringLiteral("p1"), env.base + QStringLiteral("/L"));
        QCOMPARE(write_last_session_pointer(paths, Clock::now()), env.data_root() + QStringLiteral("/last_session_logs.txt"));
        const QStringList lines = lines_of(env.data_root() + QStringLiteral("/last_session_logs.txt"));
        // The ten lines are the session id, the start time and eight paths. The order is part of
        // the check, because the rest of the list is compared as a whole.
        QCOMPARE(lines.size(), 10);
        QCOMPARE(lines[0], QStringLiteral("session_id=p1"));
        QVERIFY(QRegularExpression(QStringLiteral("\\Astarted=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\z")).match(lines[1]).hasMatch());
        const QString dir = env.base + QStringLiteral("/L");
        QCOMPARE(lines.mid(2), (QStringList{
                                   QStringLiteral("session=") + dir,
                                   QStringLiteral("startup=") + dir + QStringLiteral("/startup_error_p1.log"),
                                   QStringLiteral("native_crash=") + dir + QStringLiteral("/native_crash_p1.log"),
                                   QStringLiteral("media_backend=") + dir + QStringLiteral("/media_backend_p1.log"),
                                   QStringLiteral("supervisor=") + dir + QStringLiteral("/supervisor.log"),
                                   QStringLiteral("performance=") + dir + QStringLiteral("/performance.log"),
                                   QStringLiteral("export=") + dir + QStringLiteral("/export.log"),
                                   QStringLiteral("shutdown=") + dir + QStringLiteral("/shutdown.log"),
                               }));
        // A folder name with a line break cannot add a line.
        const SessionPaths odd = session_paths(application_folder(), QStringLiteral("p2"), env.base + QStringLiteral("/a\nsession_id=x"));
        // Ten breaks for ten lines: the last line ends with one too. An unescaped break in the
        // folder name would bring the count to eleven, and its "session_id=x" would look like a
        // second entry.
        QCOMPARE(last_session_pointer_text(odd, QStringLiteral("t")).count(u'\n'), 10);

        env.block_user_data();
        // The return value is the path really written, so a caller learns that the fallback was
        // used. The file in the temporary folder carries a velmora_ prefix, as that folder is
        // shared with other programs.
        QCOMPARE(write_last_session_pointer(session_paths(application_folder(), QStringLiteral("p3"), dir), Clock::now()),
                 env.tmp + QStringLiteral("/velmora_last_session_logs.txt"));
        QVERIFY(read_text_file(env.tmp + QStringLiteral("/velmora_last_session_logs.txt")).startsWith("session_id=p3\n"));
    }

    void startup_error_log_replaces_and_falls_back() {
        IsolatedUserFolders env;
        const QString logs = env.base + QStringLiteral("/logs");
        QDir().mkpath(logs);
        SessionPaths paths = session_paths(application_folder(), QStringLiteral("e1"), logs);
        write_startup_error_log(paths, QStringLiteral("GUI startup"), QStringLiteral("first"));
        write_startup_error_log(paths, QStringLiteral("Unhandled GUI exception"), QStringLiteral("second"));
        // The file holds the second report alone. An appended log would still begin with the first
        // one, and the stage in the second line would read "GUI startup".
        const QStringList lines = lines_of(paths.startup_error_log);
        QVERIFY(lines[0].startsWith(QStringLiteral("Time: ")));
        QCOMPARE(lines[1], QStringLiteral("Stage: Unhandled GUI exception"));
        QVERIFY(lines[3].startsWith(QStringLiteral("Executable: ")));
        QCOMPARE(lines[4], QStringLiteral("Architecture: 64-bit"));
        QVERIFY(lines[5].contains(QStringLiteral("(validated=") + EXPECTED_QT_VERSION + u')'));
        QVERIFY(lines[6].startsWith(QStringLiteral("Platform: ")));
        // A blank line divides the fixed head from the message. Comparing everything after the
        // head also shows that nothing follows the message.
        QCOMPARE(lines.mid(7), (QStringList{QString(), QStringLiteral("second")}));

        // The folder does not exist, so the log cannot be written in its usual place. The fallback
        // name contains the session id, which keeps the reports of different sessions apart in the
        // temporary folder.
        paths = session_paths(application_folder(), QStringLiteral("e2"), env.base + QStringLiteral("/missing/dir"));
        write_startup_error_log(paths, QStringLiteral("GUI startup"), QStringLiteral("third"));
        QVERIFY(read_text_file(env.tmp + QStringLiteral("/velmora_startup_error_e2.log")).endsWith("\n\nthird\n"));
    }

    void supervisor_passes_on_a_deadline_exit() {
        SupervisorFixture f;
        f.child_script("echo child-stderr >&2; exit 124");
        // The supervisor returns the child's own code, so whoever started the program sees 124 as
        // if the child had been run directly.
        QCOMPARE(run_supervisor(f.paths, f.options), 124);
        // Heartbeats come with the child's run time, which a busy machine stretches.
        QStringList events = events_of(f.supervisor_log());
        events.removeAll(QStringLiteral("alive"));
        QCOMPARE(events,
                 (QStringList{QStringLiteral("start"), QStringLiteral("return"), QStringLiteral("cleanup_start"),
                              QStringLiteral("cleanup_end")}));
        // The same code is written in three forms. For 124 they agree, since 0x7C is 7 * 16 + 12;
        // they differ for negative codes, as in the crash test below.
        QVERIFY(line_with(f.supervisor_log(), QStringLiteral("return"))
                    .endsWith(QStringLiteral("session=sup-test raw=124 uint32=124 hex=0x0000007C")));
        // run_supervisor is called in this process, so the parent id in the log must be the id of
        // the test itself.
        QVERIFY(QRegularExpression(QStringLiteral("event=start parent_pid=%1 child_pid=\\d+ session=sup-test\\z").arg(::getpid()))
                    .match(line_with(f.supervisor_log(), QStringLiteral("start")))
                    .hasMatch());
        QVERIFY(line_with(f.supervisor_log(), QStringLiteral("cleanup_end")).endsWith(QStringLiteral(" result=deleted")));
        const QString media = f.media_log();
        // Shows that the child's stderr goes into the media log, where the supervisor then adds
        // its own marked lines.
        QVERIFY(media.contains(QStringLiteral("child-stderr\n")));
        QVERIFY(QRegularExpression(QStringLiteral("===== supervisor child return \\S+ code=124 outcome=shutdown-timeout =====\n"))
                    .match(media)
                    .hasMatch());
        QVERIFY(QRegularExpression(
                    QStringLiteral("===== supervisor cache cleanup \\S+ session=sup-test result=deleted duration_ms=\\d+\\.\\d\\d =====\n"))
                    .match(media)
                    .hasMatch());
        // The pointer names this session, and the child inherited the root.
        QVERIFY(read_text_file(f.env.data_root() + QStringLiteral("/last_session_logs.txt")).startsWith("session_id=sup-test\n"));
        QCOMPARE(qEnvironmentVariable(SESSION_CACHE_ROOT_ENV), f.env.user_sessions_root());
    }

    void supervisor_records_a_native_crash() {
        SupervisorFixture f;
        // The shell sends the signal to itself, so the child truly dies by it. An "exit 139" would
        // look the same to a calling shell but would be an ordinary exit code to the supervisor.
        f.child_script("kill -SEGV $$");
        // A process cannot return a negative code to its caller, so the result is the shell's
        // form, 128 + 11 = 139. The log keeps -11, which as an unsigned 32-bit number is
        // 4294967296 - 11 = 4294967285, or 0xFFFFFFF5.
        QCOMPARE(run_supervisor(f.paths, f.options), 128 + SIGSEGV);
        QVERIFY(line_with(f.supervisor_log(), QStringLiteral("return"))
                    .endsWith(QStringLiteral(" raw=-11 uint32=4294967285 hex=0xFFFFFFF5")));
        QVERIFY(f.media_log().contains(QStringLiteral(" code=-11 outcome=native-crash =====\n")));
        // The cleanup runs to its end after a crash too, so the cache of a crashed session is
        // handled like that of any other.
        QCOMPARE(events_of(f.supervisor_log()).constLast(), QStringLiteral("cleanup_end"));
    }

    void supervisor_heartbeats_and_child_environment() {
        SupervisorFixture f;
        // A value left over from an outer launcher must not reach the child; the script below
        // accepts just the current session's id.
        qputenv(LAUNCHER_CHILD_ENV, "stale");
        // The checks are joined with &&, so one wrong variable makes the script end with a
        // non-zero code. The test on the return value therefore covers all of them.
        f.child_script("sleep 0.45; [ \"$VELMORA_LAUNCHER_CHILD\" = sup-test ] && [ \"$VELMORA_SESSION_ID\" = sup-test ] "
                       "&& [ \"$VELMORA_STDERR_REDIRECTED\" = 1 ] && [ \"$VELMORA_SESSION_LOG_DIR\" = \"" +
                       f.paths.log_directory.toStdString() + "\" ] && [ -n \"$VELMORA_SESSION_CACHE_ROOT\" ]");
        QCOMPARE(run_supervisor(f.paths, f.options), 0);
        qunsetenv(LAUNCHER_CHILD_ENV);
        const QStringList events = events_of(f.supervisor_log());
        // At 100 ms per beat a child of 450 ms leaves room for four heartbeats. Asking for three
        // allows for a late one.
        QVERIFY2(events.count(QStringLiteral("alive")) >= 3, qPrintable(events.join(u',')));
        // line_with finds the first heartbeat, which must carry exactly one interval, 1 * 100 ms,
        // as its elapsed time.
        QVERIFY(line_with(f.supervisor_log(), QStringLiteral("alive")).endsWith(QStringLiteral(" heartbeat=1 elapsed_s=0.100")));
        QVERIFY(f.media_log().contains(QStringLiteral(" code=0 outcome=clean =====")));
    }

    void cleanup_helper_results() {
        {
            SupervisorFixture f;
            f.child_script("exit 3");
            f.options.cleanup_arguments = {"sh", "-c", "exit 64"};
            // The result of the cleanup goes to the log and does not change the return value: the
            // child's 3 is passed on although the helper ended with 64.
            QCOMPARE(run_supervisor(f.paths, f.options), 3);
            QVERIFY(line_with(f.supervisor_log(), QStringLiteral("cleanup_end")).endsWith(QStringLiteral(" result=helper-error-64")));
            QVERIFY(f.media_log().contains(QStringLiteral(" code=3 outcome=error =====")));
        }
        {
            SupervisorFixture f;
            f.child_script("exit 0");
            // With exec the sleep takes the place of the shell, so stopping the helper stops the
            // sleep itself and leaves no process behind.
            f.options.cleanup_arguments = {"sh", "-c", "exec sleep 30"};
            f.options.cleanup_timeout_ms = CLEANUP_HELPER_TIMEOUT_MS;
            QElapsedTimer timer;
            timer.start();
            QCOMPARE(run_supervisor(f.paths, f.options), 0);
            // Waiting for the helper to finish would take the full 30 s, so a shorter run shows
            // that the supervisor gave up on it.
            QVERIFY(timer.elapsed() < velmora::testing::scaled_ms_below(10000, 25000));
            QVERIFY(line_with(f.supervisor_log(), QStringLiteral("cleanup_end")).endsWith(QStringLiteral(" result=timeout-deferred")));
            const QRegularExpressionMatch duration =
                QRegularExpression(QStringLiteral("result=timeout-deferred duration_ms=(\\d+\\.\\d\\d)")).match(f.media_log());
            QVERIFY(duration.hasMatch());
            // The lower limit guards the other side: the helper must be given real time to finish
            // before its cleanup is put off.
            QVERIFY(duration.captured(1).toDouble() >= 1250.0);
        }
        {
            SupervisorFixture f;
            f.child_script("exit 0");
            f.options.cleanup_program = "/nonexistent/velmora";
            // A helper that cannot be started is logged as launch-error, and the clean end of the
            // child still counts as a clean run.
            QCOMPARE(run_supervisor(f.paths, f.options), 0);
            QVERIFY(line_with(f.supervisor_log(), QStringLiteral("cleanup_end")).endsWith(QStringLiteral(" result=launch-error")));
        }
    }

    void supervisor_launch_failures() {
        {
            SupervisorFixture f;
            f.options.program = "/nonexistent/velmora";
            f.options.arguments = {"velmora"};
            QCOMPARE(run_supervisor(f.paths, f.options), 1);
            // The failure is the sole event: without a child there is no start or return, and no
            // cleanup is begun.
            QCOMPARE(events_of(f.supervisor_log()), QStringList{QStringLiteral("launch_exception")});
            QVERIFY(line_with(f.supervisor_log(), QStringLiteral("launch_exception")).contains(QStringLiteral(" details='")));
            QVERIFY(read_text_file(f.paths.startup_error_log).contains("\nStage: GUI child process launch\n"));
        }
        {
            SupervisorFixture f;
            // Both places for the cache are taken away, the user's data folder here and the shared
            // Velmora folder by the open permissions below. For logs the same situation leads to a
            // private folder; for the cache it ends the start.
            f.env.block_user_data();
            QDir().mkpath(f.env.tmp + QStringLiteral("/Velmora"));
            ::chmod(QFile::encodeName(f.env.tmp + QStringLiteral("/Velmora")).constData(), 0777);
            // Moves the logs to a folder that can be written, so the failure has a place to be
            // reported and comes from the cache alone.
            f.paths = session_paths(application_folder(), QStringLiteral("sup-test"), f.env.base + QStringLiteral("/logs"));
            QDir().mkpath(f.paths.log_directory);
            f.child_script("exit 0");
            QCOMPARE(run_supervisor(f.paths, f.options), 1);
            // The cache root is settled before the supervisor writes its first event, so this
            // failure appears in the startup error log and leaves no supervisor log.
            QVERIFY(!QFileInfo::exists(f.supervisor_log()));
            const QByteArray log = read_text_file(f.paths.startup_error_log);
            QVERIFY(log.contains("\nStage: Session cache setup\n"));
            QVERIFY(log.contains("Velmora could not create a writable per-session cache root"));
        }
    }

    void gui_child_runs_the_entry_data() {
        QTest::addColumn<int>("behaviour");  // 0 clean, 1 loop code 3, 2 throws, 3 two unhandled failures
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("stage");  // expected startup error stage, empty: no log
        QTest::newRow("clean") << 0 << 0 << QString();
        QTest::newRow("loop code") << 1 << 3 << QStringLiteral("GUI event loop returned a non-zero code");
        QTest::newRow("start-up failure") << 2 << 1 << QStringLiteral("GUI startup");
        // Failures reported while the loop runs do not end the program: the code stays 0, but an
        // error log is still written.
        QTest::newRow("unhandled failures") << 3 << 0 << QStringLiteral("Unhandled GUI exception");
    }
    void gui_child_runs_the_entry() {
        QFETCH(int, behaviour);
        QFETCH(int, code);
        QFETCH(QString, stage);
        IsolatedUserFolders env;
        const QString logs = env.base + QStringLiteral("/logs");
        QDir().mkpath(logs);
        const SessionPaths paths = session_paths(application_folder(), QStringLiteral("gui"), logs);
        // A static variable can be used in the lambda without a capture. It is set again for each
        // row because its initial value is applied just once.
        static int chosen = 0;
        chosen = behaviour;
        char program[] = "velmora";
        char *argv[] = {program, nullptr};
        const int result = run_gui_child(paths, 1, argv, [](int, char **) -> int {
            if (chosen == 1) return 3;
            if (chosen == 2) throw RuntimeError("window construction failed");
            // The error log is replaced on each report, so after two failures the second is the
            // one that remains. The checks below look for exactly that.
            if (chosen == 3) {
                report_unhandled_exception(QStringLiteral("RuntimeError: first"));
                report_unhandled_exception(QStringLiteral("RuntimeError: second"));
            }
            return 0;
        });
        QCOMPARE(result, code);
        const QString crash = QString::fromUtf8(read_text_file(paths.native_crash_log));
        QVERIFY(crash.startsWith(QStringLiteral("===== launch ")));
        QVERIFY(!crash.contains(QStringLiteral("Session log directory")));
        // The closing line means that the entry came back by itself, whatever its code, so it is
        // there for code 3 as well. An entry that throws leaves the crash log without it.
        QCOMPARE(crash.contains(QStringLiteral("===== clean Qt return ")), behaviour != 2);
        if (behaviour != 2) QVERIFY(crash.contains(QStringLiteral(" code=%1 =====\n").arg(code)));
        // The line about the log folder belongs in the media log; the check above makes sure it
        // does not end up in the crash log.
        QVERIFY(read_text_file(paths.media_backend_log).contains("\nSession log directory: " + logs.toUtf8() + "\n"));
        const QByteArray error = read_text_file(paths.startup_error_log);
        if (stage.isEmpty()) {
            QVERIFY(error.isEmpty());
        } else {
            QVERIFY2(error.contains("\nStage: " + stage.toUtf8() + "\n"), error.constData());
        }
        if (behaviour == 1) QVERIFY(error.endsWith("\n\nQt event loop exit code: 3\nSession logs: " + logs.toUtf8() + "\n"));
        if (behaviour == 2) QVERIFY(error.contains("window construction failed"));
        if (behaviour == 3) {
            QVERIFY(error.endsWith("RuntimeError: second\n"));
            QVERIFY(!error.contains("first"));
        }
        // Clears the process-wide reporter, so a later test does not report into the log of a
        // session that is already over.
        set_unhandled_exception_reporter(nullptr);
    }

    void packaged_build_without_compiled_shaders_fails_the_start() {
        IsolatedUserFolders env;
        const QString logs = env.base + QStringLiteral("/logs");
        QDir().mkpath(logs);
        const SessionPaths paths = session_paths(application_folder(), QStringLiteral("gui"), logs);
        QTemporaryDir empty_resources;
        char program[] = "velmora";
        char *argv[] = {program, nullptr};
        // Static for use in a lambda without captures, and reset on the next line because the
        // initial value is applied just once.
        static bool entered = false;
        entered = false;
        const int result = run_gui_child(
            paths, 1, argv,
            [](int, char **) -> int {
                entered = true;
                return 0;
            },
            [&] {
                // The last argument of run_gui_child is a step that runs before the entry. An
                // empty resource folder together with packaged = true makes it throw, since a
                // packaged build is expected to bring its shaders along.
                canvas::ShaderStepOptions options;
                options.resource_root = empty_resources.path();
                options.packaged = true;
                canvas::ensure_color_adjust_shaders(options);
            });
        QCOMPARE(result, 1);
        // The code 1 alone could also come from a failing entry; the flag proves that the entry
        // was never reached.
        QVERIFY(!entered);
        const QString error = QString::fromUtf8(read_text_file(paths.startup_error_log));
        QVERIFY2(error.contains(QStringLiteral("\nStage: GUI startup\n")), qPrintable(error));
        // The message names both missing files at once, not just the first one found to be absent.
        QVERIFY(error.contains(QStringLiteral("EXEにシェーダーが含まれていません: ColorAdjust.vert.qsb, ColorAdjust.frag.qsb")));
    }

    void development_build_finds_its_compiled_shaders() {
        // The build compiles the shaders, so the default step has nothing to do.
        canvas::ShaderStepOptions options = canvas::default_shader_step_options();
        // The tool path leads nowhere, so an attempt to compile could not succeed. The test has no
        // check of its own and passes when the call returns without throwing.
        options.tool_candidates = {QStringLiteral("/nonexistent/qsb")};
        canvas::ensure_color_adjust_shaders(options);
    }

    void runtime_summary_names_the_session() {
        // The pattern uses the expected version twice, so the Qt in use must be the validated one.
        // It is escaped first because its dots would otherwise match any character.
        QVERIFY(QRegularExpression(QStringLiteral("\\AVelmora runtime \\| libc=\\S+ bits=64 qt=%1 validated=%1 session=abc\n\\z")
                                       .arg(QRegularExpression::escape(EXPECTED_QT_VERSION)))
                    .match(runtime_summary_line(QStringLiteral("abc")))
                    .hasMatch());
    }

    void fault_handler_writes_the_stack_and_dies_by_the_signal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("segmentation fault") << SIGSEGV;
        QTest::newRow("abort") << SIGABRT;
    }
    void fault_handler_writes_the_stack_and_dies_by_the_signal() {
        QFETCH(int, signal);
        QTemporaryDir dir;
        const QByteArray log = QFile::encodeName(dir.filePath(QStringLiteral("native_crash.log")));
        // The fault has to kill a process, so it happens in a forked child while the test goes on
        // in the parent. The child must not return from its block, or a second copy of the test
        // run would continue.
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Both cases would normally leave a core file behind; a limit of zero prevents that.
            const rlimit no_core{0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            const int fd = ::open(log.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            // The handler gets a descriptor that is already open, so no file has to be opened at
            // the time of the crash, when few calls may still be used.
            enable_native_fault_handler(fd);
            if (signal == SIGSEGV) {
                // The store goes through a volatile int, which keeps the compiler from dropping it
                // as having no effect.
                volatile int *nowhere = nullptr;
                *nowhere = 1;
            }
            std::abort();
        }
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        // The child must end by the signal and not by an exit code. The supervisor tells a native
        // crash from an error by this, so a handler that wrote its log and then exited normally
        // would hide the crash.
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), signal);
        const QByteArray text = read_text_file(QFile::decodeName(log));
        QVERIFY2(text.contains(QStringLiteral("(signal %1) in thread").arg(signal).toUtf8()), text.constData());
        QVERIFY(text.contains("===== end of native fault ====="));
        // The opening and closing lines alone would not give this many breaks, so the count stands
        // in for checking the frames, whose text differs from one machine to the next.
        QVERIFY(text.count('\n') > 4);  // the stack frames
    }
};

// A QCoreApplication is enough here: the entries given to run_gui_child are small functions that
// open no window, so the tests run without a display.
QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
