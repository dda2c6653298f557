// Starting helper programs: the standard streams given, a failure to start
// reported, and a child ending with the process that started it, even when
// that process is killed.
#include "core/child_spawn.h"
#include "support/test_time.h"

#include <QFile>
#include <QStandardPaths>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace velmora;

namespace {

// Gone, or a zombie nobody has reaped yet: the process no longer runs.
bool process_ended(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return true;
    return status.readAll().contains("State:\tZ");
}

}  // namespace

class TestChildSpawn : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void output_reaches_the_given_descriptor_and_bare_names_are_found() {
        int out[2];
        QVERIFY(::pipe2(out, O_CLOEXEC) == 0);
        ChildSpawn spawn;
        spawn.program = QStringLiteral("sh");
        spawn.arguments = {QStringLiteral("-c"), QStringLiteral("echo \"$0\"; exit 3"), QStringLiteral("a b")};
        spawn.stdout_fd = out[1];
        int error = 0;
        const pid_t pid = spawn_child(spawn, &error);
        ::close(out[1]);
        QVERIFY2(pid > 0, strerror(error));
        QByteArray text;
        char buffer[64];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
        ::close(out[0]);
        int status = 0;
        QCOMPARE(::waitpid(pid, &status, 0), pid);
        QCOMPARE(text, QByteArray("a b\n"));
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 3);
    }

    void a_program_that_cannot_start_is_reported_data() {
        QTest::addColumn<QString>("program");
        QTest::newRow("missing path") << QStringLiteral("/nonexistent/velmora-no-such-program");
        QTest::newRow("missing name") << QStringLiteral("velmora-no-such-program");
        QTest::newRow("empty") << QString();
    }
    void a_program_that_cannot_start_is_reported() {
        QFETCH(QString, program);
        ChildSpawn spawn;
        spawn.program = program;
        int error = 0;
        QCOMPARE(spawn_child(spawn, &error), pid_t(-1));
        QCOMPARE(error, ENOENT);
    }

    // A process that started a child is killed: nothing of its own runs
    // after that, and the child must end all the same.
    void the_child_ends_when_its_parent_is_killed() {
        if (!children_die_with_parent()) QSKIP("this platform does not end children with their parent");
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleep.isEmpty());
        int report[2];
        QVERIFY(::pipe(report) == 0);
        const pid_t parent = ::fork();
        QVERIFY(parent >= 0);
        if (parent == 0) {
            ChildSpawn spawn;
            spawn.program = sleep;
            spawn.arguments = {QStringLiteral("60")};
            int error = 0;
            const pid_t child = spawn_child(spawn, &error);
            (void)!::write(report[1], &child, sizeof child);
            for (;;) ::pause();
        }
        ::close(report[1]);
        pid_t child = -1;
        QCOMPARE(::read(report[0], &child, sizeof child), ssize_t(sizeof child));
        ::close(report[0]);
        QVERIFY(child > 0);
        QVERIFY(!process_ended(child));
        ::kill(parent, SIGKILL);
        ::waitpid(parent, nullptr, 0);
        const bool ended = testing::try_until([&] { return process_ended(child); }, 2000);
        if (!ended) ::kill(child, SIGKILL);
        QVERIFY2(ended, "the child outlived its killed parent");
    }
};

QTEST_GUILESS_MAIN(TestChildSpawn)
#include "tst_child_spawn.moc"
