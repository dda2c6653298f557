// Starting helper programs: the standard streams given, a failure to start
// reported, what the child starts with (descriptors, signals, process
// group), this process's memory left alone, and a child ending with the
// process that started it, even when that process is killed.
#include "core/child_spawn.h"
#include "support/test_time.h"

#include <QFile>
#include <QDir>
#include <QScopeGuard>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace velmora;

namespace {

// Gone, or a zombie nobody has reaped yet: the process no longer runs.
bool process_ended(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return true;
    return status.readAll().contains("State:\tZ");
}

// Runs the child to its end and returns what it wrote on standard output.
QByteArray output_of(ChildSpawn spawn) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return {};
    spawn.stdout_fd = out[1];
    int error = 0;
    const pid_t pid = spawn_child(spawn, &error);
    ::close(out[1]);
    QByteArray text;
    char buffer[256];
    for (ssize_t n; pid > 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    ::close(out[0]);
    if (pid > 0) ::waitpid(pid, nullptr, 0);
    return text;
}

// Waiting in a sleep (not starting, running or ended).
bool process_sleeping(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray text = stat.readAll();
    const qsizetype name_end = text.lastIndexOf(')');
    return name_end >= 0 && text.mid(name_end + 1).trimmed().startsWith('S');
}

// What a descriptor link of /proc names ("/dev/null", "pipe:[...]").
QByteArray link_text(const QString &path) {
    char buffer[256];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QByteArray() : QByteArray(buffer, n);
}

// The open descriptors of a process.
QSet<int> descriptors(const QString &proc_folder) {
    QSet<int> found;
    const QStringList names = QDir(proc_folder + QStringLiteral("fd")).entryList(QDir::Files | QDir::System);
    for (const QString &name : names) found.insert(name.toInt());
    return found;
}

// This process's descriptors a child inherits: those without close-on-exec.
QSet<int> inheritable_descriptors() {
    QSet<int> found;
    for (const int fd : descriptors(QStringLiteral("/proc/self/"))) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC)) found.insert(fd);
    }
    return found;
}

// A signal set of /proc/<pid>/status ("SigBlk:", "SigIgn:"), as its bits.
quint64 status_signals(const QString &status_path, const QByteArray &key) {
    QFile status(status_path);
    if (!status.open(QIODevice::ReadOnly)) return ~quint64(0);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key)) return line.mid(key.size()).trimmed().toULongLong(nullptr, 16);
    return ~quint64(0);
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

    // The program runs in the folder and with the environment given, or in
    // the editor's.
    void the_child_runs_in_the_folder_and_environment_given_data() {
        QTest::addColumn<bool>("own");
        QTest::newRow("given") << true;
        QTest::newRow("the editor's") << false;
    }
    void the_child_runs_in_the_folder_and_environment_given() {
        QFETCH(bool, own);
        qputenv("VELMORA_SPAWN_TEST", "editor");
        const auto restore = qScopeGuard([] { qunsetenv("VELMORA_SPAWN_TEST"); });
        ChildSpawn spawn;
        spawn.program = QStandardPaths::findExecutable(QStringLiteral("sh"));
        QVERIFY(!spawn.program.isEmpty());
        spawn.arguments = {QStringLiteral("-c"), QStringLiteral("pwd -P; echo \"${VELMORA_SPAWN_TEST-unset}\"; echo \"$PATH\"")};
        if (own) {
            spawn.working_folder = files_.path();
            spawn.environment = QStringList{QStringLiteral("VELMORA_SPAWN_TEST=engine"), QStringLiteral("PATH=/nowhere")};
        }
        const QByteArray text = output_of(spawn);
        const QByteArray folder = QFile::encodeName(QDir(own ? files_.path() : QDir::currentPath()).canonicalPath());
        const QByteArray path = own ? QByteArray("/nowhere") : qgetenv("PATH");
        QCOMPARE(text, folder + "\n" + (own ? "engine" : "editor") + "\n" + path + "\n");
    }

    void initTestCase() {
        QVERIFY(files_.isValid());
        QFile plain(files_.filePath(QStringLiteral("plain.txt")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("not a program\n");
        plain.close();
        QVERIFY(plain.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        // Executable, but neither a known binary format nor a script.
        QFile garbage(files_.filePath(QStringLiteral("garbage")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(64, '\x01'));
        garbage.close();
        QVERIFY(garbage.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // The failures found before the child exists, and those only its
    // execve meets, which it reports back; a failed child is reaped.
    void a_program_that_cannot_start_is_reported_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("working_folder");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing path") << QStringLiteral("/nonexistent/velmora-no-such-program") << QString() << ENOENT;
        QTest::newRow("missing name") << QStringLiteral("velmora-no-such-program") << QString() << ENOENT;
        QTest::newRow("empty") << QString() << QString() << ENOENT;
        QTest::newRow("not executable") << files_.filePath(QStringLiteral("plain.txt")) << QString() << EACCES;
        QTest::newRow("a folder") << files_.path() << QString() << EACCES;
        QTest::newRow("unknown format") << files_.filePath(QStringLiteral("garbage")) << QString() << ENOEXEC;
        QTest::newRow("missing working folder") << QStringLiteral("true") << files_.filePath(QStringLiteral("gone"))
                                                << ENOENT;
    }
    void a_program_that_cannot_start_is_reported() {
        QFETCH(QString, program);
        QFETCH(QString, working_folder);
        QFETCH(int, expected);
        ChildSpawn spawn;
        spawn.program = program;
        spawn.working_folder = working_folder;
        int error = 0;
        QCOMPARE(spawn_child(spawn, &error), pid_t(-1));
        QCOMPARE(error, expected);
        errno = 0;
        QCOMPARE(::waitpid(-1, nullptr, WNOHANG), pid_t(-1));
        QCOMPARE(errno, ECHILD);
    }

    // What a started child finds: its standard streams where they were
    // asked for and no other descriptor of the editor's but those it left
    // inheritable, its signal mask and dispositions reset or kept, and its
    // process group.
    void the_child_starts_with_the_streams_signals_and_group_asked_for_data() {
        QTest::addColumn<bool>("reset_signals");
        QTest::addColumn<bool>("own_process_group");
        QTest::newRow("reset, own group") << true << true;
        QTest::newRow("kept, same group") << false << false;
    }
    void the_child_starts_with_the_streams_signals_and_group_asked_for() {
        QFETCH(bool, reset_signals);
        QFETCH(bool, own_process_group);
        const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
        QVERIFY(!sleep.isEmpty());
        int out[2];
        QVERIFY(::pipe2(out, O_CLOEXEC) == 0);
        // The editor blocks one signal on this thread and ignores another.
        sigset_t blocked, caller_mask;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGUSR1);
        ::pthread_sigmask(SIG_BLOCK, &blocked, &caller_mask);
        struct sigaction ignore {}, previous {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGUSR2, &ignore, &previous);

        ChildSpawn spawn;
        spawn.program = sleep;
        spawn.arguments = {QStringLiteral("60")};
        spawn.stdout_fd = out[1];
        spawn.reset_signals = reset_signals;
        spawn.own_process_group = own_process_group;
        int error = 0;
        const pid_t pid = spawn_child(spawn, &error);
        // What a child keeping the editor's signals must find.
        const QString self = QStringLiteral("/proc/thread-self/status");
        const quint64 editor_blocked = status_signals(self, "SigBlk:");
        const quint64 editor_ignored = status_signals(self, "SigIgn:");
        const QSet<int> inheritable = inheritable_descriptors();
        ::pthread_sigmask(SIG_SETMASK, &caller_mask, nullptr);
        ::sigaction(SIGUSR2, &previous, nullptr);
        QVERIFY2(pid > 0, strerror(error));
        const auto reap = qScopeGuard([&] {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            ::close(out[0]);
            ::close(out[1]);
        });
        QVERIFY(editor_blocked & (quint64(1) << (SIGUSR1 - 1)));
        QVERIFY(editor_ignored & (quint64(1) << (SIGUSR2 - 1)));

        // The child has called execve when spawn_child returns.
        const QString proc = QStringLiteral("/proc/%1/").arg(pid);
        QCOMPARE(link_text(proc + QStringLiteral("fd/0")), QByteArray("/dev/null"));
        QCOMPARE(link_text(proc + QStringLiteral("fd/1")), link_text(QStringLiteral("/proc/self/fd/%1").arg(out[1])));
        QVERIFY(link_text(proc + QStringLiteral("fd/1")).startsWith("pipe:"));
        QCOMPARE(link_text(proc + QStringLiteral("fd/2")), QByteArray("/dev/null"));
        // The program's own start (its loader opening libraries) holds
        // descriptors for a moment: they are read once it sleeps.
        QVERIFY(testing::try_until([&] { return process_sleeping(pid); }, 2000));
        QCOMPARE(descriptors(proc), QSet<int>({0, 1, 2}) | inheritable);

        const QString status = proc + QStringLiteral("status");
        QCOMPARE(status_signals(status, "SigBlk:"), reset_signals ? quint64(0) : editor_blocked);
        QCOMPARE(status_signals(status, "SigIgn:"), reset_signals ? quint64(0) : editor_ignored);
        QCOMPARE(::getpgid(pid), own_process_group ? pid : ::getpgrp());
    }

    // Starting a child must not mark this process's memory copy-on-write:
    // every thread, the window's among them, would then fault on its next
    // write to each page it touches.
    void starting_a_child_leaves_this_process_memory_writable() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
        QVERIFY(!program.isEmpty());
        const long page = ::sysconf(_SC_PAGESIZE);
        constexpr size_t BYTES = 32 * 1024 * 1024;
        std::vector<char> memory(BYTES, 1);
        const auto write_all_pages = [&] {
            for (size_t at = 0; at < BYTES; at += size_t(page)) memory[at] = char(memory[at] + 1);
        };
        write_all_pages();
        ChildSpawn spawn;
        spawn.program = program;
        int error = 0;
        const pid_t pid = spawn_child(spawn, &error);
        QVERIFY2(pid > 0, strerror(error));
        rusage before {};
        ::getrusage(RUSAGE_THREAD, &before);
        write_all_pages();
        rusage after {};
        ::getrusage(RUSAGE_THREAD, &after);
        ::waitpid(pid, nullptr, 0);
        const long pages = long(BYTES / size_t(page));
        const long faults = after.ru_minflt - before.ru_minflt;
        QVERIFY2(faults < pages / 10, qPrintable(QStringLiteral("%1 faults writing %2 pages").arg(faults).arg(pages)));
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

private:
    QTemporaryDir files_;
};

QTEST_GUILESS_MAIN(TestChildSpawn)
#include "tst_child_spawn.moc"
