// The built executable run as the user runs it: helper switches, the
// supervisor with its GUI child, session ids and the session log folders.
#include "runtime/cache_housekeeping.h"
#include "runtime/session_env_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Launches the built executable as a real child process and judges it by what can be seen from
// outside: exit code, captured output, and the files left in the user's folders. Each test creates
// an IsolatedUserFolders first, lays out any folders or blocks it needs, and only then calls
// run_velmora, because the child gets nothing but arguments, an environment and a working
// directory. A Run carries the result back, and its code stays -1 when there was no normal exit.
// The tests then read logs, pointer files and folders below the fixture's paths, so these must be
// checked while the fixture is still in scope.
struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Starts from this process's current environment and lays the given NAME=value entries over it, so
// changes made to the environment beforehand reach the child too. An empty folder leaves the
// working directory as it is.
Run run_velmora(const QStringList &arguments, const QStringList &environment = {}, const QString &folder = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The split is at the first '=' only: "A=b=c" sets A to "b=c". An entry replaces an inherited
    // variable of the same name.
    for (const QString &entry : environment) env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    process.setProcessEnvironment(env);
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.start(velmora::testing::build_dir() + QStringLiteral("/velmora"), arguments);
    Run run;
    // False on a timeout and also when the program could not be started. The second wait lets the
    // killed child end before the QProcess is destroyed.
    if (!process.waitForFinished(velmora::testing::scaled_ms(60000))) {
        process.kill();
        process.waitForFinished();
        // Nothing has been read yet, so the caller gets code -1 with empty output, which matches
        // none of the expected exit codes.
        return run;
    }
    // After a crash exitCode() has no meaning, so a crash is reported as -1 as well.
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// The only session log folder created under a logs root.
QString only_session_folder(const QString &sessions) {
    const QStringList entries = QDir(sessions).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // A missing folder lists as empty, so no session and two sessions both give an empty string,
    // and a test that expects exactly one can check for that.
    return entries.size() == 1 ? sessions + u'/' + entries.first() : QString();
}

// Builds a session cache folder with one cached file, whose presence later shows whether the
// content survived. The marker goes into the owner file: the tests pass the id plus a newline for
// a folder the session owns, and other text for a foreign one.
QString make_cache_session(const IsolatedUserFolders &env, const QString &id, const QByteArray &marker) {
    const QString folder = env.user_sessions_root() + u'/' + id;
    QDir().mkpath(folder + QStringLiteral("/paused_stills"));
    write_text_file(folder + QStringLiteral("/paused_stills/s.velcache"), "x");
    write_text_file(folder + u'/' + SESSION_OWNER_FILE, marker);
    return folder;
}

const QString SELF_TEST = QStringLiteral("--launcher-self-test");

}  // namespace

// Qt Test runs each private slot as a test and takes the rows for a slot from the slot of the same
// name ending in _data. Every test function, and so every row, builds new user folders, which
// keeps one launch from seeing the files of another.
class TestLauncherProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A failure here makes Qt Test skip the other tests, so a missing binary shows up once instead
    // of as a -1 in each of them.
    void initTestCase() { QVERIFY(QFileInfo(velmora::testing::build_dir() + QStringLiteral("/velmora")).isExecutable()); }

    // The rows expect 64 for a malformed command line, 3 for a session without a folder, 76 for a
    // folder that is foreign or a link, 75 for a session in use, and 65 for a broker request that
    // is refused although the arguments have the right form.
    void helper_switches_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        const QString check = QStringLiteral("--internal-stability-check");
        const QString cleanup = QStringLiteral("--internal-cache-cleanup");
        const QString broker = QStringLiteral("--internal-ffmpeg-audit-broker");
        QTest::newRow("private switch") << QStringList{check} << 64;
        QTest::newRow("private switch with others") << QStringList{SELF_TEST, check} << 64;
        QTest::newRow("cleanup alone") << QStringList{cleanup} << 64;
        QTest::newRow("cleanup two ids") << QStringList{cleanup, QStringLiteral("a"), QStringLiteral("b")} << 64;
        // A helper switch is recognised behind another argument too, but is then refused; the
        // self-test in front of it must not win.
        QTest::newRow("cleanup second") << QStringList{SELF_TEST, cleanup} << 64;
        // An id is used as a folder name, so one with a separator would point below another
        // folder.
        QTest::newRow("cleanup bad id") << QStringList{cleanup, QStringLiteral("a/b")} << 64;
        QTest::newRow("cleanup empty id") << QStringList{cleanup, QString()} << 64;
        QTest::newRow("cleanup missing") << QStringList{cleanup, QStringLiteral("never-ran")} << 3;
        QTest::newRow("cleanup deletes") << QStringList{cleanup, QStringLiteral("finished")} << 0;
        QTest::newRow("cleanup foreign owner") << QStringList{cleanup, QStringLiteral("foreign")} << 76;
        QTest::newRow("cleanup session link") << QStringList{cleanup, QStringLiteral("linked")} << 76;
        QTest::newRow("cleanup running session") << QStringList{cleanup, QStringLiteral("running")} << 75;
        QTest::newRow("broker alone") << QStringList{broker} << 64;
        QTest::newRow("broker two paths") << QStringList{broker, QStringLiteral("a"), QStringLiteral("b")} << 64;
        QTest::newRow("broker second") << QStringList{QStringLiteral("x"), broker} << 64;
        QTest::newRow("broker request outside a work folder") << QStringList{broker, QStringLiteral("request.json")} << 65;
    }
    void helper_switches() {
        // All the folders are built for every row, so each row also proves that its command leaves
        // the other sessions alone.
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        IsolatedUserFolders env;
        configure_session_cache_root();
        const QString finished = make_cache_session(env, QStringLiteral("finished"), "finished\n");
        make_cache_session(env, QStringLiteral("foreign"), "someone-else\n");
        const QString precious = make_precious_folder(env.base + QStringLiteral("/precious"));
        // The marker agrees with the name of the link made next, so a check of the marker's text
        // alone would accept the folder. The refusal has to come from the link itself.
        write_text_file(precious + u'/' + SESSION_OWNER_FILE, "linked\n");
        QFile::link(precious, env.user_sessions_root() + QStringLiteral("/linked"));
        const QString running = make_cache_session(env, QStringLiteral("running"), "running\n");
        // The lease is held by this process for as long as the child runs, which makes the session
        // count as active. If it were not held, the row expecting 75 would test nothing.
        SessionActivityLease lease(running, QStringLiteral("running"));
        QVERIFY(lease.held());

        const Run run = run_velmora(arguments);
        QCOMPARE(run.code, code);
        // The folder may vanish in one row only. For "cleanup deletes" the second argument is
        // "finished" and the code is 0, so the right side is false; value(1) is an empty string
        // when there is no second argument, which makes it true.
        QCOMPARE(QFileInfo::exists(finished), arguments.value(1) != QStringLiteral("finished") || code != 0);
        QVERIFY(QFileInfo::exists(running + QStringLiteral("/paused_stills/s.velcache")));
        QVERIFY(precious_folder_intact(precious));
        // A helper mode writes no session logs and no pointer.
        QVERIFY(!QFileInfo::exists(env.data_root() + QStringLiteral("/logs")));
        QVERIFY(!QFileInfo::exists(env.data_root() + QStringLiteral("/last_session_logs.txt")));
        QVERIFY(!QFileInfo::exists(env.tmp + QStringLiteral("/velmora_last_session_logs.txt")));
    }

    // The session's manifest names four paths, and only the real export folder may go. The other
    // three lead to the same precious folder by different ways.
    void cleanup_helper_removes_only_owned_export_folders() {
        IsolatedUserFolders env;
        configure_session_cache_root();
        const QString session = make_cache_session(env, QStringLiteral("done"), "done\n");
        const QString exports = env.base + QStringLiteral("/exports");
        const QString owned = exports + QStringLiteral("/.velmora_export_1");
        QDir().mkpath(owned);
        write_text_file(owned + QStringLiteral("/part.mp4"), "x");
        write_text_file(owned + u'/' + EXTERNAL_OWNER_FILE, "done\n");
        const QString precious = make_precious_folder(env.base + QStringLiteral("/precious"));
        // The marker is the right one for session "done", so the owner file alone cannot be what
        // protects this folder.
        write_text_file(precious + u'/' + EXTERNAL_OWNER_FILE, "done\n");
        QFile::link(precious, exports + QStringLiteral("/.velmora_export_2"));
        // With this link exports/up/precious ends in a real folder and only a parent is a link, so
        // looking at the last part of the path would not reveal it.
        QFile::link(env.base, exports + QStringLiteral("/up"));
        QByteArray manifest;
        for (const QString &path : {owned, exports + QStringLiteral("/.velmora_export_2"),
                                    exports + QStringLiteral("/up/precious"), precious}) {
            // The manifest holds one JSON object per line.
            manifest += "{\"path\": \"" + path.toUtf8() + "\"}\n";
        }
        write_text_file(session + u'/' + EXTERNAL_CLEANUP_MANIFEST, manifest);
        // The code is 0 although three of the entries are left in place: refused paths do not make
        // the clean-up fail.
        QCOMPARE(run_velmora({QStringLiteral("--internal-cache-cleanup"), QStringLiteral("done")}).code, 0);
        QVERIFY(!QFileInfo::exists(session));
        QVERIFY(!QFileInfo::exists(owned));
        QVERIFY(precious_folder_intact(precious));
    }

    void self_test_through_the_supervisor_data() {
        QTest::addColumn<QString>("argument");
        QTest::newRow("plain") << SELF_TEST;
        // Expects the same result as the plain row, so blanks around the switch and its case must
        // not matter.
        QTest::newRow("capitals and blanks") << QStringLiteral(" --LAUNCHER-SELF-TEST ");
    }
    void self_test_through_the_supervisor() {
        QFETCH(QString, argument);
        IsolatedUserFolders env;
        const Run run = run_velmora({argument});
        QCOMPARE(run.code, 0);
        // No id was passed in, so the folder's name is the only way to learn the one the launcher
        // made.
        const QString logs = only_session_folder(env.data_root() + QStringLiteral("/logs/sessions"));
        QVERIFY(!logs.isEmpty());
        const QString id = QFileInfo(logs).fileName();
        // The anchors make the whole name match, for example 12345678_123456_123456_7: groups of
        // 8, 6 and 6 digits, then at least one more digit.
        QVERIFY2(QRegularExpression(QStringLiteral("\\A\\d{8}_\\d{6}_\\d{6}_\\d+\\z")).match(id).hasMatch(), qPrintable(id));

        const QString supervisor = logs + QStringLiteral("/supervisor.log");
        QCOMPARE(events_of(supervisor), (QStringList{QStringLiteral("start"), QStringLiteral("return"),
                                                     QStringLiteral("cleanup_start"), QStringLiteral("cleanup_end")}));
        // The same exit code is written in three forms; for 0 the hexadecimal one is padded to
        // eight digits.
        QVERIFY(lines_of(supervisor)[1].endsWith(QStringLiteral(" session=") + id +
                                                  QStringLiteral(" raw=0 uint32=0 hex=0x00000000")));
        // The clean-up helper finds nothing to remove; on a machine too busy
        // to let it end inside its budget the supervisor defers it instead.
        const QString cleanup_end = lines_of(supervisor)[3];
        QVERIFY2(cleanup_end.endsWith(QStringLiteral(" result=missing")) ||
                     cleanup_end.endsWith(QStringLiteral(" result=timeout-deferred")),
                 qPrintable(cleanup_end));

        // value() gives an empty string for a missing line, so a short pointer file fails the
        // comparison instead of stopping the program.
        const QStringList pointer = lines_of(env.data_root() + QStringLiteral("/last_session_logs.txt"));
        QCOMPARE(pointer.value(0), QStringLiteral("session_id=") + id);
        QCOMPARE(pointer.value(2), QStringLiteral("session=") + logs);
        QCOMPARE(pointer.value(5), QStringLiteral("media_backend=") + logs + QStringLiteral("/media_backend_") + id +
                                       QStringLiteral(".log"));

        const QString media = QString::fromUtf8(read_text_file(logs + QStringLiteral("/media_backend_") + id + QStringLiteral(".log")));
        QVERIFY(media.startsWith(QStringLiteral("===== launch ")));
        // The line breaks on both sides make this match a whole line, not part of a longer one.
        QVERIFY(media.contains(QStringLiteral("\nLaunch mode: '<direct>'\n")));
        QVERIFY(media.contains(QStringLiteral("\nSession log directory: ") + logs + u'\n'));
        QVERIFY(media.contains(QStringLiteral(" code=0 outcome=clean =====\n")));
        // The same clean-up result as the supervisor's line: deferred on a busy machine.
        QVERIFY2(media.contains(QStringLiteral(" session=") + id + QStringLiteral(" result=missing duration_ms=")) ||
                     media.contains(QStringLiteral(" session=") + id + QStringLiteral(" result=timeout-deferred duration_ms=")),
                 qPrintable(media));
        // The self-test ends before the crash log is armed.
        QVERIFY(!QFileInfo::exists(logs + QStringLiteral("/native_crash_") + id + QStringLiteral(".log")));
    }

    void session_id_from_the_environment_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("adopted");
        QTest::newRow("valid") << "chosen-id.1" << true;
        // Joined to the sessions folder, this value would lead out of it.
        QTest::newRow("path separator") << "../escape" << false;
        QTest::newRow("200 characters") << QString(200, u'a') << false;
    }
    void session_id_from_the_environment() {
        QFETCH(QString, value);
        QFETCH(bool, adopted);
        IsolatedUserFolders env;
        // A refused value is no error: the launch still ends with 0, under an id of its own.
        QCOMPARE(run_velmora({SELF_TEST}, {QStringLiteral("VELMORA_SESSION_ID=") + value}).code, 0);
        const QString logs = only_session_folder(env.data_root() + QStringLiteral("/logs/sessions"));
        const QString id = QFileInfo(logs).fileName();
        // Checks both directions, since a refused value must not come back as the id. An empty id
        // would also pass here for the refused rows; the file checks below catch that.
        QCOMPARE(id == value, adopted);
        QVERIFY(QFileInfo::exists(logs + QStringLiteral("/media_backend_") + id + QStringLiteral(".log")));
        QVERIFY(lines_of(logs + QStringLiteral("/supervisor.log")).constFirst().endsWith(QStringLiteral(" session=") + id));
        QCOMPARE(lines_of(env.data_root() + QStringLiteral("/last_session_logs.txt")).value(0), QStringLiteral("session_id=") + id);
    }

    // The process acts as the GUI child only when VELMORA_LAUNCHER_CHILD equals the session id.
    // With r1 and r2 it still becomes the supervisor and writes supervisor.log; with r1 twice it
    // writes only the media backend log.
    void role_follows_the_launcher_child_variable() {
        {
            IsolatedUserFolders env;
            QCOMPARE(run_velmora({SELF_TEST}, {QStringLiteral("VELMORA_SESSION_ID=r1"), QStringLiteral("VELMORA_LAUNCHER_CHILD=r2")}).code, 0);
            QVERIFY(QFileInfo::exists(env.data_root() + QStringLiteral("/logs/sessions/r1/supervisor.log")));
        }
        {
            // New folders are needed because the first launch left an r1/supervisor.log behind.
            IsolatedUserFolders env;
            QCOMPARE(run_velmora({SELF_TEST}, {QStringLiteral("VELMORA_SESSION_ID=r1"), QStringLiteral("VELMORA_LAUNCHER_CHILD=r1")}).code, 0);
            QVERIFY(!QFileInfo::exists(env.data_root() + QStringLiteral("/logs/sessions/r1/supervisor.log")));
            QVERIFY(QFileInfo::exists(env.data_root() + QStringLiteral("/logs/sessions/r1/media_backend_r1.log")));
        }
    }

    void association_switches_register_and_unregister() {
        IsolatedUserFolders env;
        const QString package = env.data + QStringLiteral("/mime/packages/velmora-project.xml");
        const QString entry = env.data + QStringLiteral("/applications/velmora-project.desktop");
        // Both switches (in any case): only the registration runs.  The
        // messages are translated: the child runs in Japanese, the source.
        Run run = run_velmora({QStringLiteral("--unregister-file-association"), QStringLiteral("--REGISTER-file-association")},
                              {QStringLiteral("VELMORA_SESSION_ID=assoc"), QStringLiteral("LANGUAGE=ja"),
                               QStringLiteral("LC_ALL=ja_JP.UTF-8")});
        QCOMPARE(run.code, 0);
        QCOMPARE(QString::fromUtf8(run.out), QStringLiteral(".velprjをVelmoraへ関連付けました。\n"));
        QVERIFY(QFileInfo::exists(package));
        // The desktop entry is expected to hold the path with links resolved, so the build
        // folder's path is resolved the same way before comparing.
        const QString exe = QFileInfo(velmora::testing::build_dir() + QStringLiteral("/velmora")).canonicalFilePath();
        QVERIFY2(read_text_file(entry).contains("\nExec=" + exe.toUtf8() + " %f\n"), read_text_file(entry).constData());
        const QString media = QString::fromUtf8(read_text_file(env.data_root() + QStringLiteral("/logs/sessions/assoc/media_backend_assoc.log")));
        QVERIFY(media.contains(QStringLiteral(" code=0 outcome=")));

        // Runs in the same folders as the registration, so the files checked below exist
        // beforehand and their absence shows a real removal.
        run = run_velmora({QStringLiteral("--unregister-file-association")},
                          {QStringLiteral("VELMORA_SESSION_ID=unassoc"), QStringLiteral("LANGUAGE=ja"), QStringLiteral("LC_ALL=ja_JP.UTF-8")});
        QCOMPARE(run.code, 0);
        QCOMPARE(QString::fromUtf8(run.out), QStringLiteral(".velprjのVelmora関連付けを解除しました。\n"));
        QVERIFY(!QFileInfo::exists(package) && !QFileInfo::exists(entry));
    }

    void association_failure_exits_with_one() {
        IsolatedUserFolders env;
        // The applications folder cannot be made: a file holds its place.
        QVERIFY(write_text_file(env.data + QStringLiteral("/applications"), "not a folder"));
        const Run run = run_velmora({QStringLiteral("--register-file-association")},
                                    {QStringLiteral("VELMORA_SESSION_ID=assocfail"), QStringLiteral("LANGUAGE=ja"),
                                     QStringLiteral("LC_ALL=ja_JP.UTF-8")});
        QCOMPARE(run.code, 1);
        // The failure message is looked for in the session log, and standard output must stay
        // empty.
        QVERIFY(run.out.isEmpty());
        const QString media =
            QString::fromUtf8(read_text_file(env.data_root() + QStringLiteral("/logs/sessions/assocfail/media_backend_assocfail.log")));
        QVERIFY2(media.contains(QStringLiteral("Velmora: ファイル関連付けに失敗しました。\n")), qPrintable(media));
    }

    // The relative folder is resolved against the child's working directory: run/logs started in
    // env.base becomes env.base/run/logs. Both the supervisor's log and the media backend log must
    // land there, and the log must name the absolute path.
    void relative_log_folder_is_shared_by_both_processes() {
        IsolatedUserFolders env;
        const Run run = run_velmora({SELF_TEST}, {QStringLiteral("VELMORA_SESSION_ID=rel"), QStringLiteral("VELMORA_SESSION_LOG_DIR=run/logs")},
                                    env.base);
        QCOMPARE(run.code, 0);
        const QString logs = env.base + QStringLiteral("/run/logs");
        QVERIFY(QFileInfo::exists(logs + QStringLiteral("/supervisor.log")));
        QVERIFY(read_text_file(logs + QStringLiteral("/media_backend_rel.log")).contains("\nSession log directory: " + logs.toUtf8() + "\n"));
        QVERIFY(!QFileInfo::exists(env.data_root() + QStringLiteral("/logs")));
    }

    void unwritable_user_folder_falls_back_to_private_temp_folders() {
        {
            IsolatedUserFolders env;
            env.block_user_data();
            QCOMPARE(run_velmora({SELF_TEST}, {QStringLiteral("VELMORA_SESSION_ID=ro")}).code, 0);
            const QString logs = env.tmp + QStringLiteral("/Velmora/logs/sessions/ro");
            QVERIFY(QFileInfo::exists(logs + QStringLiteral("/supervisor.log")));
            // With the user's data folder blocked, the pointer file moves to the temp folder as
            // well.
            QCOMPARE(lines_of(env.tmp + QStringLiteral("/velmora_last_session_logs.txt")).value(2), QStringLiteral("session=") + logs);
            struct stat st {};
            // lstat does not follow links, so a link in place of the folder would not pass by the
            // mode of its target.
            QCOMPARE(::lstat(QFile::encodeName(env.tmp + QStringLiteral("/Velmora")).constData(), &st), 0);
            // The mask drops the file type bits; what is left must give access to the owner alone.
            QCOMPARE(st.st_mode & 0777, 0700u);
        }
        {
            // A shared folder that others can write is never used: the logs go
            // to a fresh private folder, and without any cache root the
            // supervisor stops before starting the GUI.
            IsolatedUserFolders env;
            env.block_user_data();
            // The mode is set by a separate chmod because mkpath is subject to the umask, which
            // usually takes write access away from others.
            QDir().mkpath(env.tmp + QStringLiteral("/Velmora"));
            ::chmod(QFile::encodeName(env.tmp + QStringLiteral("/Velmora")).constData(), 0777);
            QCOMPARE(run_velmora({SELF_TEST}, {QStringLiteral("VELMORA_SESSION_ID=shared")}).code, 1);
            const QStringList fresh = QDir(env.tmp).entryList({QStringLiteral("Velmora_shared_*")}, QDir::Dirs);
            // Must hold before first() is used below.
            QCOMPARE(fresh.size(), 1);
            const QByteArray log = read_text_file(env.tmp + u'/' + fresh.first() + QStringLiteral("/startup_error_shared.log"));
            QVERIFY(log.contains("\nStage: Session cache setup\n"));
            // The shared folder must not have been touched, not even by a subfolder.
            QVERIFY(QDir(env.tmp + QStringLiteral("/Velmora")).isEmpty());
        }
    }
};

// Creates a QCoreApplication, so the test program itself needs no display. The moc file is
// included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLauncherProcess)
#include "tst_launcher_process.moc"
