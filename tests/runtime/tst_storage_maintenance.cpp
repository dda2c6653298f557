// Measuring and cleaning the program's own storage on real folders: bounded
// walks, links never followed, and sessions held by another process (a
// child running flock) never touched.
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"
#include "runtime/session_env_fixture.h"
#include "runtime/storage_maintenance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::testing;

Q_DECLARE_METATYPE(velmora::UsageSnapshot)

namespace {

// Empty files created fast (a large tree for the bounds).
void make_empty_files(const QString &folder, int count) {
    // With a count of 0 only the folder itself is made, which the entry limit test uses to add
    // exactly one entry.
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        const QByteArray name = QFile::encodeName(folder + QStringLiteral("/f%1").arg(i));
        // O_EXCL makes a name that already exists fail instead of reusing the file. Such a failure
        // is passed over without a message, so callers should pass a fresh folder if the number of
        // files matters.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd >= 0) ::close(fd);
    }
}

// Sets the access and modification times to the same value. If the path is a link, the link itself
// is stamped and not its target.
void set_mtime(const QString &path, qint64 seconds, long nanoseconds = 0) {
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}

// A sessions root of folders named by session ids, each with (optionally)
// its owner marker and the lock file an ended run leaves.
struct SessionsRoot {
    // Owns the whole tree on disk, which goes when the fixture is destroyed. Tests also put their
    // outside folders in here, next to the sessions root and not under it.
    QTemporaryDir dir;
    QString root;
    SessionsRoot() {
        // The temporary path is resolved first, so that a link somewhere above it does not become
        // part of the root the functions are given.
        root = QDir(dir.path()).canonicalPath() + QStringLiteral("/sessions");
        QDir().mkpath(root);
    }
    QString folder(const QString &id) const { return root + u'/' + id; }
    // Lock files sit in one folder beside the sessions, not inside them, so deleting a session
    // folder does not by itself remove its lock. The tests delete, block or hold locks through
    // this path, so it has to stay the path the lease uses.
    QString lock(const QString &id) const { return root + QStringLiteral("/.velmora-activity/") + id + QStringLiteral(".lock"); }
    // An ended session: its lease was taken and closed again.
    QString ended(const QString &id, qint64 mtime, const QByteArray &owner = QByteArray()) {
        const QString path = folder(id);
        // Every ended session holds 110 bytes in two files and two folders, its own and data. The
        // totals expected in the tests build on these numbers, so a change here changes them too.
        write_text_file(path + QStringLiteral("/data/a.bin"), QByteArray(100, 'a'));
        write_text_file(path + QStringLiteral("/b.log"), QByteArray(10, 'b'));
        // A null owner writes no marker at all, while an empty but non-null one would write an
        // empty file.
        if (!owner.isNull()) write_text_file(path + u'/' + SESSION_OWNER_FILE, owner);
        {
            // The inner block closes the lease before the function returns. Without it the session
            // would still be locked while the folder's time is being set.
            SessionActivityLease lease(path, id);
            if (!lease.held()) qWarning("lease not taken for %s", qPrintable(id));
        }
        // Must come after the writes, since creating an entry directly in the folder moves its
        // modification time to now. Only the folder is stamped, not the files in it.
        set_mtime(path, mtime);
        return path;
    }
};

// A child process holding the flock of a lock file, as a running session does.
class LockHolder {
public:
    // The child takes an exclusive lock and keeps it while sleep runs, for 60 seconds at most. A
    // started process has not necessarily got the lock yet, so callers go through wait_locked
    // before they rely on it.
    explicit LockHolder(const QString &lock_file) {
        _process.start(QStringLiteral("flock"), {QStringLiteral("-x"), lock_file, QStringLiteral("sleep"), QStringLiteral("60")});
        _process.waitForStarted();
    }
    ~LockHolder() {
        _process.kill();
        _process.waitForFinished();
    }
    // Polls for up to 10 seconds and returns false if the lock never shows, for instance because
    // the flock program could not be started.
    bool wait_locked(const QString &session_folder) {
        return QTest::qWaitFor([&] { return _session_activity_is_locked(session_folder); }, 10000);
    }

private:
    QProcess _process;
};

}  // namespace

// Each test builds its own temporary tree, so the tests share no state and can run alone or in any
// order. Most compare whole reports, so that an unexpected extra removal, skip or error fails the
// test as well.
class TestStorageMaintenance : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measurement_counts_and_bounds() {
        QTemporaryDir dir;
        const QString base = QDir(dir.path()).canonicalPath();
        const QString root = base + QStringLiteral("/root");
        // The sizes differ so that the byte total tells which files were read. All four give 10 +
        // 20 + 30 + 40 = 100. With depth 2 the walk reads one and two but not three, which leaves
        // 60 bytes, three files, three folders and one skipped entry.
        write_text_file(root + QStringLiteral("/a.bin"), QByteArray(10, 'a'));
        write_text_file(root + QStringLiteral("/one/b.bin"), QByteArray(20, 'b'));
        write_text_file(root + QStringLiteral("/one/two/c.bin"), QByteArray(30, 'c'));
        write_text_file(root + QStringLiteral("/one/two/three/d.bin"), QByteArray(40, 'd'));
        const QString outside = make_precious_folder(base + QStringLiteral("/outside"));

        // Plain tree.
        QCOMPARE(cache_usage_snapshot(root), (UsageSnapshot{4, 3, 100, 0, true}));
        // Depth 2: "three" is counted but not entered.
        QCOMPARE(cache_usage_snapshot(root, 100000, 2), (UsageSnapshot{3, 3, 60, 1, false}));
        // A missing root is empty and complete.
        QCOMPARE(cache_usage_snapshot(base + QStringLiteral("/missing")), UsageSnapshot{});
        // A root that is a link is not read.
        QVERIFY(QFile::link(root, base + QStringLiteral("/root-link")));
        // A refused root counts as one skipped entry and makes the result incomplete, unlike links
        // found inside the tree, which are skipped but leave it complete.
        QCOMPARE(cache_usage_snapshot(base + QStringLiteral("/root-link")), (UsageSnapshot{0, 0, 0, 1, false}));

        // Links inside are skipped, not followed, and leave it complete; so
        // is a pipe.
        QVERIFY(QFile::link(outside, root + QStringLiteral("/dir-link")));
        QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), root + QStringLiteral("/file-link")));
        QCOMPARE(::mkfifo(QFile::encodeName(root + QStringLiteral("/pipe")).constData(), 0600), 0);
        // The three skipped entries are the two links and the pipe. Files, folders and bytes stay
        // as they were before these were added.
        QCOMPARE(cache_usage_snapshot(root), (UsageSnapshot{4, 3, 100, 3, true}));

        // Cancelled before the first folder.
        const UsageSnapshot cancelled = cache_usage_snapshot(root, 100000, 64, [] { return true; });
        // The root itself is the one skipped entry, and the result is marked incomplete so that
        // the zeros cannot be taken for an empty folder.
        QCOMPARE(cancelled, (UsageSnapshot{0, 0, 0, 1, false}));
    }

    void measurement_stops_at_the_entry_limit() {
        QTemporaryDir dir;
        const QString root = dir.path() + QStringLiteral("/big");
        make_empty_files(root, 100000);
        // Exactly 100000 entries still fit the default limit, so the result is complete. One more
        // entry is needed to cross it.
        QCOMPARE(cache_usage_snapshot(root), (UsageSnapshot{100000, 0, 0, 0, true}));
        make_empty_files(root + QStringLiteral("/x"), 0);  // the 100001st entry
        const UsageSnapshot cut = cache_usage_snapshot(root);
        QVERIFY(!cut.complete);
        QCOMPARE(cut.skipped_entries, 1);
        // Only the sum is checked. The order in which a folder lists its entries is not fixed, so
        // the entry left out may be a file or the folder x.
        QCOMPARE(cut.file_count + cut.directory_count, 100000);
    }

    void owner_markers_decide_which_caches_go_data() {
        // Qt runs this function first and then calls the test of the same name once for each row.
        QTest::addColumn<QByteArray>("owner");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("name and line break") << QByteArray("sess1\n") << true;
        QTest::newRow("surrounding blanks") << QByteArray("  sess1 \r\n") << true;
        // A null array, so ended() leaves the marker file out.
        QTest::newRow("missing") << QByteArray() << false;
        QTest::newRow("another session") << QByteArray("sess2\n") << false;
        QTest::newRow("prefix only") << QByteArray("sess") << false;
        QTest::newRow("not UTF-8") << QByteArray("sess1\xff") << false;
        // 5 + 508 = 513 bytes, one over the limit, although the text would match once trimmed. The
        // last row has 5 + 507 = 512 bytes and is accepted.
        QTest::newRow("over 512 bytes") << QByteArray("sess1") + QByteArray(508, ' ') << false;
        QTest::newRow("exactly 512 bytes") << QByteArray("sess1") + QByteArray(507, '\n') << true;
    }
    void owner_markers_decide_which_caches_go() {
        QFETCH(QByteArray, owner);
        QFETCH(bool, deleted);
        SessionsRoot sessions;
        const QString folder = sessions.ended(QStringLiteral("sess1"), 1000, owner);
        // No session here is named current, so sess1 is not protected by its name and the marker
        // alone decides.
        const CleanupReport report = cleanup_owned_session_caches(sessions.root, QStringLiteral("current"));
        QCOMPARE(!QFileInfo::exists(folder), deleted);
        if (deleted) {
            // The session folder and data are the two folders. The three files are a.bin, b.log
            // and the marker, so for "sess1\n" the bytes are 110 + 6 = 116.
            QCOMPARE(report.removed_directories, 2);
            QCOMPARE(report.removed_files, 3);
            QCOMPARE(report.removed_bytes, 110 + owner.size());
            QCOMPARE(report.errors, 0);
            // The ended session's lock file went with it, under its guard.
            QVERIFY(!QFileInfo::exists(sessions.lock(QStringLiteral("sess1"))));
        } else {
            // The fields are removed folders, removed files, removed bytes, kept folders, skipped
            // entries and errors. A marker that does not match gives one skipped entry and is not
            // an error.
            QCOMPARE(report, (CleanupReport{0, 0, 0, 0, 1, 0}));
            QVERIFY(QFileInfo::exists(sessions.lock(QStringLiteral("sess1"))));
        }
    }

    void only_ended_sessions_of_the_pattern_are_cleaned() {
        SessionsRoot sessions;
        const QString ended = sessions.ended(QStringLiteral("ended"), 1000, "ended\n");
        // Running in another process.
        const QString running = sessions.ended(QStringLiteral("running"), 1000, "running\n");
        // Declared after the fixture, so the child is stopped before the temporary tree is
        // deleted.
        LockHolder holder(sessions.lock(QStringLiteral("running")));
        QVERIFY(holder.wait_locked(running));
        // No lock file: counts as running.
        const QString lockless = sessions.ended(QStringLiteral("lockless"), 1000, "lockless\n");
        QFile::remove(sessions.lock(QStringLiteral("lockless")));
        // The current session, kept by name without any lease.
        const QString current = sessions.ended(QStringLiteral("current"), 1000, "current\n");
        // Names outside the pattern, each a folder that would otherwise qualify.
        QStringList odd{QStringLiteral(".hidden"), QStringLiteral("_under"), QStringLiteral("-dash"),
                        QStringLiteral("with blank"), QString(129, u'a')};
        for (const QString &name : odd) {
            QDir().mkpath(sessions.folder(name));
            // Each marker matches its folder's name, so the marker is no reason to refuse it.
            // These folders have no lock file either, yet they are counted as skipped and not as
            // kept like lockless, which shows that the name is judged first.
            write_text_file(sessions.folder(name) + u'/' + SESSION_OWNER_FILE, (name + u'\n').toUtf8());
        }
        // A file and a link with session names.
        write_text_file(sessions.folder(QStringLiteral("plainfile")), "x");
        const QString outside = make_precious_folder(sessions.dir.path() + QStringLiteral("/outside"));
        QVERIFY(QFile::link(outside, sessions.folder(QStringLiteral("linked"))));

        const CleanupReport report = cleanup_owned_session_caches(sessions.root, QStringLiteral("current"));
        QVERIFY(!QFileInfo::exists(ended));
        for (const QString &kept : {running, lockless, current}) QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
        for (const QString &name : odd) QVERIFY(QFileInfo::exists(sessions.folder(name)));
        QVERIFY(QFileInfo::exists(sessions.folder(QStringLiteral("plainfile"))));
        QVERIFY(precious_folder_intact(outside));
        QCOMPARE(report.removed_directories, 2);
        QCOMPARE(report.kept_directories, 3);
        // Five odd names plus the plain file and the link make 7. The folder with the lock files
        // also lies in the root but is not counted.
        QCOMPARE(report.skipped_entries, qint64(odd.size()) + 2);
        QCOMPARE(report.errors, 0);
        // The running session's lock is never taken away.
        QVERIFY(QFileInfo::exists(sessions.lock(QStringLiteral("running"))));
    }

    void held_locks_fail_at_once() {
        SessionsRoot sessions;
        const QString folder = sessions.ended(QStringLiteral("sess"), 1000, "sess\n");
        // The guard is a temporary that dies at the end of this statement and so frees the lock.
        // Otherwise the lease below could not be held.
        QVERIFY(_acquire_inactive_session_guard(folder).has_value());
        {
            // flock locks conflict between separate opens of a file even within one process, so no
            // child is needed here.
            SessionActivityLease lease(folder, QStringLiteral("sess"));
            QVERIFY(lease.held());
            QElapsedTimer timer;
            timer.start();
            QVERIFY(!_acquire_inactive_session_guard(folder).has_value());
            QVERIFY(!SessionActivityLease(folder, QStringLiteral("sess")).held());
            // A held lock has to be refused at once. A call that waited for it would hang here,
            // since the lease lives until the end of this block.
            QVERIFY(timer.elapsed() < 1000);
        }
        std::optional<SessionGuard> guard = _acquire_inactive_session_guard(folder);
        QVERIFY(guard.has_value());
        // The guard shuts out a second guard as well as a new lease, so a session cannot start
        // while it is being removed.
        QVERIFY(!_acquire_inactive_session_guard(folder).has_value());
        QVERIFY(!SessionActivityLease(folder, QStringLiteral("sess")).held());
        _release_session_guard(guard);
        QVERIFY(!_session_activity_is_locked(folder));
        // A lock file path taken by a folder: the lease fails and the guard too.
        const QString other = sessions.ended(QStringLiteral("other"), 1000, "other\n");
        QFile::remove(sessions.lock(QStringLiteral("other")));
        QDir().mkpath(sessions.lock(QStringLiteral("other")));
        QVERIFY(!SessionActivityLease(other, QStringLiteral("other")).held());
        QVERIFY(_session_activity_is_locked(other));
    }

    void pruning_keeps_the_ten_newest_logs() {
        SessionsRoot sessions;
        QStringList names;
        for (int i = 0; i < 11; ++i) {
            // Padding to two digits makes the order of the names follow the numbers, which the tie
            // between equal times relies on.
            const QString name = QStringLiteral("log%1").arg(i, 2, 10, QLatin1Char('0'));
            names << name;
            // log00 and log01 share the oldest time: the greater name is newer.
            sessions.ended(name, 1000 + std::max(1, i) * 10);
        }
        // It does not use up one of the ten places: of the 11 logs ten stay, and with this one the
        // report shows 11 kept folders.
        sessions.ended(QStringLiteral("current"), 10);  // oldest of all, kept by name
        const CleanupReport report = prune_old_session_logs(sessions.root, QStringLiteral("current"));
        QVERIFY(!QFileInfo::exists(sessions.folder(QStringLiteral("log00"))));
        for (int i = 1; i < 11; ++i) QVERIFY(QFileInfo::exists(sessions.folder(names[i])));
        QVERIFY(QFileInfo::exists(sessions.folder(QStringLiteral("current"))));
        QCOMPARE(report, (CleanupReport{2, 2, 110, 11, 0, 0}));
        // Logs carry no owner marker; a missing root prunes to nothing.
        QCOMPARE(prune_old_session_logs(sessions.root + QStringLiteral("/missing"), QStringLiteral("current")),
                 CleanupReport{});
        write_text_file(sessions.dir.path() + QStringLiteral("/afile"), "x");
        // A root that exists but is not a folder gives one skipped entry and one error, while a
        // missing root gives an empty report.
        QCOMPARE(prune_old_session_logs(sessions.dir.path() + QStringLiteral("/afile"), QStringLiteral("current")),
                 (CleanupReport{0, 0, 0, 0, 1, 1}));
    }

    void links_inside_a_session_go_as_links() {
        SessionsRoot sessions;
        const QString folder = sessions.ended(QStringLiteral("sess"), 1000, "sess\n");
        const QString outside = make_precious_folder(sessions.dir.path() + QStringLiteral("/outside"));
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/data/to-outside")));
        QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), folder + QStringLiteral("/keep-link")));
        const CleanupReport report = cleanup_owned_session_caches(sessions.root, QStringLiteral("current"));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(precious_folder_intact(outside));
        // The two links count as files, next to a.bin, b.log and the marker.
        QCOMPARE(report.removed_files, 5);
        QCOMPARE(report.errors, 0);
    }

    void a_folder_swapped_for_a_link_after_planning_is_not_followed() {
        SessionsRoot sessions;
        const QString folder = sessions.ended(QStringLiteral("sess"), 1000, "sess\n");
        const QString outside = sessions.dir.path() + QStringLiteral("/outside");
        // It has the same name as the planned data/a.bin, so a removal that went through the link
        // by path would delete this file.
        write_text_file(outside + QStringLiteral("/a.bin"), "precious");
        const std::optional<RemovalPlan> plan = _plan_direct_tree_removal(sessions.root, folder);
        QVERIFY(plan.has_value());
        QCOMPARE(plan->folders.size(), size_t(2));
        // The swap happens between planning and removal, so the plan still lists data as a real
        // folder.
        QVERIFY(QDir().rename(folder + QStringLiteral("/data"), sessions.dir.path() + QStringLiteral("/moved")));
        QVERIFY(QFile::link(outside, folder + QStringLiteral("/data")));
        const CleanupReport report = _remove_planned_tree(*plan);
        QCOMPARE(read_text_file(outside + QStringLiteral("/a.bin")), QByteArray("precious"));
        QVERIFY(report.errors > 0);
        QVERIFY(QFileInfo::exists(folder));  // not empty: the link is left
    }

    void a_file_gone_between_planning_and_removal_is_no_error() {
        SessionsRoot sessions;
        const QString folder = sessions.ended(QStringLiteral("sess"), 1000);
        const std::optional<RemovalPlan> plan = _plan_direct_tree_removal(sessions.root, folder);
        QVERIFY(plan.has_value());
        QVERIFY(QFile::remove(folder + QStringLiteral("/b.log")));
        // Both folders go, but only a.bin counts as a removed file, with its 100 bytes. The
        // missing b.log adds neither a removal nor an error.
        QCOMPARE(_remove_planned_tree(*plan), (CleanupReport{2, 1, 100, 0, 0, 0}));
        QVERIFY(!QFileInfo::exists(folder));
        // Only direct children of the root are planned.
        QVERIFY(!_plan_direct_tree_removal(sessions.root, sessions.dir.path()).has_value());
        // The path starts with the root as text, but its dots lead back to the root itself, which
        // is not its own child. Comparing prefixes would not be enough to refuse it.
        QVERIFY(!_plan_direct_tree_removal(sessions.root, sessions.root + QStringLiteral("/x/../../sessions")).has_value());
    }

    void a_session_over_the_entry_bound_is_untouched() {
        SessionsRoot sessions;
        const QString folder = sessions.ended(QStringLiteral("huge"), 1000);
        // These files alone reach the bound of 100000, and the session's other entries take it
        // over.
        make_empty_files(folder + QStringLiteral("/many"), 100000);
        // The last argument keeps no logs at all. With the default of ten this single session
        // would be kept and the bound never tried.
        const CleanupReport report = prune_old_session_logs(sessions.root, QStringLiteral("current"), 0);
        // The session is refused as a whole, with one skipped entry and one error. Nothing is
        // removed up to the bound, so no half-deleted session is left.
        QCOMPARE(report, (CleanupReport{0, 0, 0, 0, 1, 1}));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/b.log")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/many/f99999")));
        QVERIFY(QFileInfo::exists(sessions.lock(QStringLiteral("huge"))));
    }

    void cancelling_mid_removal_stops_before_the_next_session() {
        SessionsRoot sessions;
        const QString newer = sessions.ended(QStringLiteral("newer"), 2000, "newer\n");
        const QString older = sessions.ended(QStringLiteral("older"), 1000, "older\n");
        // Cancelled as soon as the first file of the newer session is gone.
        const auto cancelled = [&] {
            // The order of removal inside a folder is not fixed, so the check looks at all three
            // files. Whichever goes first, the next call asks to stop.
            return !QFileInfo::exists(newer + QStringLiteral("/b.log")) ||
                   !QFileInfo::exists(newer + QStringLiteral("/data/a.bin")) ||
                   !QFileInfo::exists(newer + u'/' + SESSION_OWNER_FILE);
        };
        // The condition only watches the newer session, so the test relies on that one being
        // cleaned before the older.
        const CleanupReport report = cleanup_owned_session_caches(sessions.root, QStringLiteral("current"), 0, cancelled);
        QCOMPARE(report.removed_files, 1);
        QCOMPARE(report.removed_directories, 0);
        QCOMPARE(report.skipped_entries, 2);
        QCOMPARE(report.errors, 0);
        // Stopping leaves the newer session partly removed: one file is gone while its folders
        // stay.
        QVERIFY(QFileInfo::exists(newer + QStringLiteral("/data")));
        QVERIFY(QFileInfo::exists(older + QStringLiteral("/b.log")));
    }
};

// Provides an application object without a GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestStorageMaintenance)
#include "tst_storage_maintenance.moc"
