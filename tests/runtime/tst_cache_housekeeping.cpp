// Session cache folder, the background clean-up queue, registrations, the
// finished-session removal and the activity lease, on real folders.
#include "core/errors.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/safe_fs.h"
#include "runtime/session_env_fixture.h"
#include "support/test_time.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Holds the clean-up thread inside its first request until released.
struct Gate {
    // Guards open and arrived; both are changed and tested under this lock.
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    int arrived = 0;

    // Runs on the clean-up thread. The arrival is counted before the wait, so wait_arrived(1)
    // returning true means that the thread stands in its hook. Once open is set it stays set, and
    // later requests pass without stopping.
    void pass() {
        std::unique_lock lock(mutex);
        ++arrived;
        changed.notify_all();
        changed.wait(lock, [&] { return open; });
    }
    // Gives up after ten seconds and returns false, so a thread that never arrives fails the test
    // instead of hanging it.
    bool wait_arrived(int count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return arrived >= count; });
    }
    // Must come before wait_idle(), because a thread held in the hook cannot finish its request.
    void release() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
};

// Install the hook before the first request is scheduled, or that request may run unheld. The hook
// keeps its own shared pointer, so the gate lives as long as the hook can be called.
std::shared_ptr<Gate> hold_thread(SessionCacheHousekeeping &housekeeping) {
    auto gate = std::make_shared<Gate>();
    housekeeping.set_before_request_hook([gate] { gate->pass(); });
    return gate;
}

// An empty owner leaves the folder without a marker, as an export folder is before registration.
// Otherwise the marker is the id and a line feed, the same bytes that registration writes. The
// chunk file lets a test see whether the content survived.
QString make_export_folder(const QString &parent, const QString &name, const QString &owner) {
    const QString folder = parent + u'/' + name;
    QDir().mkpath(folder);
    write_text_file(folder + QStringLiteral("/chunk_000.mp4"), "data");
    if (!owner.isEmpty()) write_text_file(folder + u'/' + EXTERNAL_OWNER_FILE, (owner + u'\n').toUtf8());
    return folder;
}

// A null marker writes no marker file, while an empty but non-null one would write an empty file.
// The caller passes the line feed as part of the marker, as in "inner\n".
QString make_session_folder(const IsolatedUserFolders &env, const QString &id, const QByteArray &marker) {
    const QString folder = env.user_sessions_root() + u'/' + id;
    QDir().mkpath(folder + QStringLiteral("/quick_canvas"));
    write_text_file(folder + QStringLiteral("/quick_canvas/a.velcache"), "img");
    if (!marker.isNull()) write_text_file(folder + u'/' + SESSION_OWNER_FILE, marker);
    return folder;
}

// Lines are joined with line feeds and the last one is ended too, as in the manifest that
// registration writes.
void write_manifest(const QString &session_folder, const QStringList &lines) {
    write_text_file(session_folder + u'/' + EXTERNAL_CLEANUP_MANIFEST, (lines.join(u'\n') + u'\n').toUtf8());
}

// The path goes in without JSON escaping, so this suits only paths without quotes or backslashes.
// The blank after the colon matters: one test compares the registered manifest with this text byte
// for byte.
QString manifest_line(const QString &path) { return QStringLiteral("{\"path\": \"%1\"}").arg(path); }

}  // namespace

// Most slots build an IsolatedUserFolders first, then set the session id or plant folders, so that
// the code under test works below temporary roots. Requests to a SessionCacheHousekeeping run on
// its background thread; a test calls wait_idle() before it checks files or final counts. The free
// clean-up functions work directly on session folders, markers, manifests and lock files, as a
// process that comes after the session would.
class TestCacheHousekeeping : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void session_id_rules_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("valid");
        QTest::newRow("letters") << "abc" << true;
        QTest::newRow("one digit") << "7" << true;
        QTest::newRow("launcher form") << "20250314_091502_123456_4711" << true;
        QTest::newRow("dots and dashes") << "a.b-c_d" << true;
        // Blanks around an id are cut off before the check, so this row is valid while "a b" is
        // not.
        QTest::newRow("surrounding blanks") << "  abc \n" << true;
        // With the next row this fixes the length limit: 128 characters pass and 129 do not.
        QTest::newRow("128 characters") << QString(128, u'a') << true;
        QTest::newRow("129 characters") << QString(129, u'a') << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("leading dot") << ".abc" << false;
        QTest::newRow("leading underscore") << "_abc" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("parent") << ".." << false;
        QTest::newRow("inner blank") << "a b" << false;
        // The last character is a letter in Unicode but outside the accepted ASCII set.
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("caf\u00e9") << false;
        QTest::newRow("line feed inside") << "a\nb" << false;
    }
    void session_id_rules() {
        QFETCH(QString, value);
        QFETCH(bool, valid);
        QCOMPARE(is_valid_session_id(value), valid);
        if (valid) {
            // An accepted id comes back trimmed: "  abc \n" gives "abc". Callers should use the
            // returned value for folder names, not their input.
            QCOMPARE(strict_session_id(value), value.trimmed());
        } else {
            try {
                strict_session_id(value);
                QFAIL("an invalid id was accepted");
            } catch (const ValueError &error) {
                QCOMPARE(error.message(), QStringLiteral("invalid Velmora session id"));
            }
        }
    }

    void current_session_id_falls_back_to_direct_form() {
        IsolatedUserFolders env;
        // \A and \z tie the pattern to the whole text; $ would let a trailing line feed through.
        // The form is "direct_", eight digits, six digits, this process id and eight lowercase hex
        // digits.
        const QRegularExpression direct(QStringLiteral("\\Adirect_\\d{8}_\\d{6}_%1_[0-9a-f]{8}\\z").arg(::getpid()));
        QVERIFY(direct.match(current_session_id()).hasMatch());
        // Two calls give the same id, so the parts of one process agree on a session folder even
        // though the id contains a time and a hex part.
        QCOMPARE(current_session_id(), direct_session_id());
        // An invalid id in the environment is not an error here: it counts as absent and the
        // direct id is used. A valid one is trimmed, so "  run-42 " becomes "run-42".
        qputenv(SESSION_ID_ENV, "a/b");
        QCOMPARE(current_session_id(), direct_session_id());
        qputenv(SESSION_ID_ENV, "  run-42 ");
        QCOMPARE(current_session_id(), QStringLiteral("run-42"));
    }

    void configure_root_ignores_foreign_value() {
        IsolatedUserFolders env;
        // This folder lies outside both allowed roots. The value must be ignored, the folder must
        // not be created, and the variable must be overwritten with the root that was really
        // chosen.
        const QString foreign = env.base + QStringLiteral("/elsewhere");
        qputenv(SESSION_CACHE_ROOT_ENV, QFile::encodeName(foreign));
        const QString root = configure_session_cache_root();
        QCOMPARE(root, env.user_sessions_root());
        QCOMPARE(qEnvironmentVariable(SESSION_CACHE_ROOT_ENV), root);
        QVERIFY(QFileInfo(root).isDir());
        QVERIFY(!QFileInfo::exists(foreign));
        // The order is part of the check: the per-user root comes first and the one in the
        // temporary folder second.
        QCOMPARE(allowed_session_cache_roots(), (QStringList{env.user_sessions_root(), env.temp_sessions_root()}));
    }

    void configure_root_accepts_allowed_temp_root() {
        IsolatedUserFolders env;
        // Another spelling of the same folder still names an allowed root.
        qputenv(SESSION_CACHE_ROOT_ENV, QFile::encodeName(env.tmp + QStringLiteral("/./Velmora/cache/sessions/ ")).trimmed());
        // The value contains "/./" and a trailing slash, yet the plain spelling is returned and
        // written back to the environment. Later comparisons of paths as text can therefore rely
        // on one form.
        QCOMPARE(configure_session_cache_root(), env.temp_sessions_root());
        QCOMPARE(qEnvironmentVariable(SESSION_CACHE_ROOT_ENV), env.temp_sessions_root());
        struct stat st {};
        // lstat looks at the entry itself, so a link under this name would show its own mode. The
        // folder must be open to its owner alone.
        QCOMPARE(::lstat(QFile::encodeName(env.tmp + QStringLiteral("/Velmora")).constData(), &st), 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
    }

    void configure_root_checks_the_shared_temp_folder() {
        {
            // With the per-user folder blocked, the root in the temporary folder is the fallback.
            // Each case has its own scope, so one set of folders is gone before the next is built.
            IsolatedUserFolders env;
            env.block_user_data();
            QCOMPARE(configure_session_cache_root(), env.temp_sessions_root());
        }
        {
            // "Velmora" in the shared temporary folder is writable by others:
            // it is not trusted, and with no per-user folder there is no root.
            IsolatedUserFolders env;
            env.block_user_data();
            QDir().mkpath(env.tmp + QStringLiteral("/Velmora"));
            ::chmod(QFile::encodeName(env.tmp + QStringLiteral("/Velmora")).constData(), 0777);
            try {
                configure_session_cache_root();
                // Reaching this line means that a root was returned. The folder exists and can be
                // written, so only the check of its permissions can lead to the expected error.
                QFAIL("an unsafe shared folder was used");
            } catch (const IoError &error) {
                QCOMPARE(error.message(), QStringLiteral("Velmora could not create a writable per-session cache root"));
            }
        }
        {
            IsolatedUserFolders env;
            env.block_user_data();
            QDir().mkpath(env.base + QStringLiteral("/other"));
            // The link leads to an existing, usable folder, so opening it by path would work. The
            // root must be refused because the entry itself is a link.
            QFile::link(env.base + QStringLiteral("/other"), env.tmp + QStringLiteral("/Velmora"));
            QVERIFY_THROWS_EXCEPTION(IoError, configure_session_cache_root());
        }
    }

    void session_cache_root_writes_marker_once() {
        IsolatedUserFolders env;
        // The second argument asks for the folder and its owner marker to be created. Without it,
        // as for s2 below, the path is only worked out and nothing appears on disk.
        const QString folder = session_cache_root(QStringLiteral("s1"), true);
        QCOMPARE(folder, env.user_sessions_root() + QStringLiteral("/s1"));
        QCOMPARE(read_text_file(folder + u'/' + SESSION_OWNER_FILE), QByteArray("s1\n"));
        // The changed content shows whether a second call rewrites the marker. It must not, even
        // though "kept" is not the session's id.
        write_text_file(folder + u'/' + SESSION_OWNER_FILE, "kept");
        session_cache_root(QStringLiteral("s1"), true);
        QCOMPARE(read_text_file(folder + u'/' + SESSION_OWNER_FILE), QByteArray("kept"));
        QCOMPARE(session_cache_root(QStringLiteral("s2")), env.user_sessions_root() + QStringLiteral("/s2"));
        QVERIFY(!QFileInfo::exists(env.user_sessions_root() + QStringLiteral("/s2")));
        // The id is checked before it becomes part of a path; "../x" would otherwise name a folder
        // beside the root.
        QVERIFY_THROWS_EXCEPTION(ValueError, session_cache_root(QStringLiteral("../x"), true));
    }

    void subdirectories_are_a_closed_set() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "sub-test");
        SessionCacheHousekeeping housekeeping;
        try {
            // The name must come from the fixed list. An unknown one raises an error that quotes
            // it, instead of creating a new folder.
            housekeeping.session_cache_subdir(QStringLiteral("thumbnails"));
            QFAIL("an unknown cache kind was accepted");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), QStringLiteral("unsupported Velmora cache kind: thumbnails"));
        }
        for (const QString &name : SESSION_CACHE_SUBDIRECTORIES) {
            QCOMPARE(housekeeping.session_cache_subdir(name), env.user_sessions_root() + QStringLiteral("/sub-test/") + name);
        }
        housekeeping.session_cache_subdir(QStringLiteral("quick_canvas"));
        const BackgroundCleanupSnapshot snapshot = housekeeping.snapshot();
        QCOMPARE(snapshot.session_directories, 3);
        QCOMPARE(snapshot.frame_directories, 1);
        // Asking for cache folders does not start the clean-up thread; the next test sees it alive
        // once a request has been scheduled.
        QVERIFY(!snapshot.worker_alive);
        QCOMPARE(read_text_file(env.user_sessions_root() + QStringLiteral("/sub-test/") + SESSION_OWNER_FILE),
                 QByteArray("sub-test\n"));
    }

    void file_cleanup_coalesces_and_refuses_other_folders() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "files");
        SessionCacheHousekeeping housekeeping;
        const QString canvas = housekeeping.session_cache_subdir(QStringLiteral("quick_canvas"));
        const QString first = canvas + QStringLiteral("/first.velcache");
        const QString second = canvas + QStringLiteral("/second.velcache");
        // This file lies one level below the cache subfolder and the next one directly in the
        // session folder. Both are refused, because a file request is accepted only for a direct
        // child of a cache subfolder.
        const QString deeper = canvas + QStringLiteral("/nested/deep.velcache");
        const QString in_session = path_parent(canvas) + QStringLiteral("/loose.velcache");
        for (const QString &file : {first, second, deeper, in_session}) write_text_file(file, "x");

        auto gate = hold_thread(housekeeping);
        QVERIFY(housekeeping.schedule_session_cache_file_cleanup(first));
        // Waiting here makes the numbers below exact: the first request has left the queue and is
        // held in the hook, so whatever is scheduled next stays queued.
        QVERIFY(gate->wait_arrived(1));
        QVERIFY(housekeeping.schedule_session_cache_file_cleanup(second));
        // This is the second file under another spelling. The call answers true but joins the
        // pending request, which is why enqueued stays at 2.
        QVERIFY(housekeeping.schedule_session_cache_file_cleanup(canvas + QStringLiteral("/./second.velcache")));
        QVERIFY(!housekeeping.schedule_session_cache_file_cleanup(deeper));
        QVERIFY(!housekeeping.schedule_session_cache_file_cleanup(in_session));
        BackgroundCleanupSnapshot snapshot = housekeeping.snapshot();
        QCOMPARE(snapshot.enqueued, 2);
        // One request is queued and one is held by the thread. Pending counts both, so it is 2
        // while queued is 1.
        QCOMPARE(snapshot.queued, 1);
        QCOMPARE(snapshot.pending, 2);
        QVERIFY(snapshot.worker_alive);
        // The thread carries the short form of its name (Linux allows 15 bytes).
        QStringList names;
        // A thread's name can be read from its comm file below /proc/self/task. The line feed at
        // its end is trimmed before the comparison.
        for (const QString &task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            names << QString::fromUtf8(read_text_file(QStringLiteral("/proc/self/task/%1/comm").arg(task))).trimmed();
        }
        QVERIFY2(names.contains(QString::fromLatin1(CLEANUP_THREAD_OS_NAME)), qPrintable(names.join(u',')));

        gate->release();
        QVERIFY(housekeeping.wait_idle(10000));
        snapshot = housekeeping.snapshot();
        // Two completions for three accepted calls: the two spellings of the second file were
        // handled as one request.
        QCOMPARE(snapshot.completed, 2);
        QCOMPARE(snapshot.failed, 0);
        QCOMPARE(snapshot.pending, 0);
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(!QFileInfo::exists(second));
        QVERIFY(QFileInfo::exists(deeper));
        QVERIFY(QFileInfo::exists(in_session));
        // A file that is already gone counts as done.
        QVERIFY(housekeeping.schedule_session_cache_file_cleanup(first));
        QVERIFY(housekeeping.wait_idle(10000));
        // The count rises from 2 to 3 although there was nothing left to delete, so a missing file
        // is neither a failure nor skipped.
        QCOMPARE(housekeeping.snapshot().completed, 3);
    }

    void full_queue_drops_and_counts() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "full");
        SessionCacheHousekeeping housekeeping;
        const QString stills = housekeeping.session_cache_subdir(QStringLiteral("paused_stills"));
        auto gate = hold_thread(housekeeping);
        QVERIFY(housekeeping.schedule_session_cache_file_cleanup(stills + QStringLiteral("/running.velcache")));
        // The running request no longer takes up a queue slot. The loop can therefore add exactly
        // the limit, and one more is refused.
        QVERIFY(gate->wait_arrived(1));
        for (int i = 0; i < BACKGROUND_CLEANUP_QUEUE_LIMIT; ++i) {
            QVERIFY(housekeeping.schedule_session_cache_file_cleanup(stills + QStringLiteral("/f%1.velcache").arg(i)));
        }
        QVERIFY(!housekeeping.schedule_session_cache_file_cleanup(stills + QStringLiteral("/one-too-many.velcache")));
        // A request already pending still answers true when the queue is full.
        QVERIFY(housekeeping.schedule_session_cache_file_cleanup(stills + QStringLiteral("/f7.velcache")));
        BackgroundCleanupSnapshot snapshot = housekeeping.snapshot();
        // Accepted in total are the queued requests and the running one, hence limit + 1. The
        // repeated f7 adds nothing to enqueued or dropped, and the refused file is the single
        // drop.
        QCOMPARE(snapshot.queued, BACKGROUND_CLEANUP_QUEUE_LIMIT);
        QCOMPARE(snapshot.dropped, 1);
        QCOMPARE(snapshot.enqueued, BACKGROUND_CLEANUP_QUEUE_LIMIT + 1);
        gate->release();
        QVERIFY(housekeeping.wait_idle(20000));
        snapshot = housekeeping.snapshot();
        // None of these files was ever written; a missing file counts as done, so all accepted
        // requests complete.
        QCOMPARE(snapshot.completed, BACKGROUND_CLEANUP_QUEUE_LIMIT + 1);
        QCOMPARE(snapshot.dropped, 1);
    }

    void producers_on_several_threads() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "threads");
        SessionCacheHousekeeping housekeeping;
        const QString canvas = housekeeping.session_cache_subdir(QStringLiteral("quick_canvas"));
        constexpr int FILES = 300;
        for (int i = 0; i < FILES; ++i) write_text_file(canvas + QStringLiteral("/%1.velcache").arg(i), "x");
        std::vector<std::thread> producers;
        // Raised from four threads at once, so it has to be atomic. It is compared with zero only
        // after the producers are joined.
        std::atomic<int> refused{0};
        for (int t = 0; t < 4; ++t) {
            producers.emplace_back([&, t] {
                // Every producer asks for every file, starting at its own offset.
                for (int i = 0; i < FILES; ++i) {
                    // The modulo makes each producer cover all 300 files from its own start:
                    // producer 3 begins at 225, reaches 299 and goes on at 0. The same file is
                    // thus requested by different threads at different moments.
                    const int n = (i + t * 75) % FILES;
                    if (!housekeeping.schedule_session_cache_file_cleanup(canvas + QStringLiteral("/%1.velcache").arg(n))) ++refused;
                }
            });
        }
        for (std::thread &producer : producers) producer.join();
        QVERIFY(housekeeping.wait_idle(20000));
        const BackgroundCleanupSnapshot snapshot = housekeeping.snapshot();
        QCOMPARE(refused.load(), 0);
        QCOMPARE(snapshot.completed, snapshot.enqueued);
        // A file requested again after its first request has finished is queued anew, so the total
        // may exceed 300. What must hold is that everything enqueued completes and nothing fails.
        QVERIFY(snapshot.enqueued >= FILES);
        QCOMPARE(snapshot.failed, 0);
        QCOMPARE(snapshot.pending, 0);
        QVERIFY(QDir(canvas).isEmpty());
    }

    void export_folder_registration_and_removal() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "exp");
        SessionCacheHousekeeping housekeeping;
        const QString out = env.base + QStringLiteral("/out");
        const QString folder = make_export_folder(out, QStringLiteral(".velmora_export_a1"), QString());
        // This folder lacks the export prefix. With the link and the missing folder it gives the
        // three refusals below: wrong name, not a real folder, and nothing there.
        const QString plain = make_export_folder(out, QStringLiteral("render_tmp"), QString());
        QFile::link(folder, out + QStringLiteral("/.velmora_export_link"));

        QVERIFY(!housekeeping.register_external_cleanup_path(plain));
        QVERIFY(!housekeeping.register_external_cleanup_path(out + QStringLiteral("/.velmora_export_link")));
        QVERIFY(!housekeeping.register_external_cleanup_path(out + QStringLiteral("/.velmora_export_missing")));
        QVERIFY(housekeeping.register_external_cleanup_path(folder));
        // The folder was built without a marker, so registration wrote it. The manifest line
        // checked next is what lets a later process find the folder.
        QCOMPARE(read_text_file(folder + u'/' + EXTERNAL_OWNER_FILE), QByteArray("exp\n"));
        QCOMPARE(read_text_file(env.user_sessions_root() + QStringLiteral("/exp/") + EXTERNAL_CLEANUP_MANIFEST),
                 (manifest_line(folder) + u'\n').toUtf8());

        // Only a registered folder can be scheduled. A refusal returns false at once and leaves
        // the folder alone.
        QVERIFY(!housekeeping.schedule_external_cleanup_path(plain));
        QVERIFY(housekeeping.schedule_external_cleanup_path(folder));
        QVERIFY(housekeeping.wait_idle(10000));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(plain));
        // A successful removal also drops the registration, so scheduling the same path again is
        // refused.
        QCOMPARE(housekeeping.snapshot().owned_external, 0);
        QVERIFY(!housekeeping.schedule_external_cleanup_path(folder));
    }

    void manifest_keeps_non_ascii_paths_readable() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "utf");
        SessionCacheHousekeeping housekeeping;
        // The parent folder's name has Japanese letters, a blank and double quotes, so it tests
        // both the encoding and the JSON escaping.
        const QString folder =
            make_export_folder(env.base + QString::fromUtf8("/書き出し \"q\""), QStringLiteral(".velmora_export_b"), QString());
        QVERIFY(housekeeping.register_external_cleanup_path(folder));
        const QByteArray line = read_text_file(env.user_sessions_root() + QStringLiteral("/utf/") + EXTERNAL_CLEANUP_MANIFEST);
        QVERIFY(line.contains(QString::fromUtf8("書き出し \\\"q\\\"").toUtf8()));
        // Reading the manifest back must give the exact original path, so writing and reading
        // agree on the escaping.
        QCOMPARE(read_external_cleanup_manifest(env.user_sessions_root() + QStringLiteral("/utf"), QStringLiteral("utf")),
                 QStringList{folder});
    }

    void export_folder_with_foreign_marker_is_kept() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "mine");
        SessionCacheHousekeeping housekeeping;
        const QString folder = make_export_folder(env.base, QStringLiteral(".velmora_export_c"), QString());
        QVERIFY(housekeeping.register_external_cleanup_path(folder));
        // The marker changes after registration, so this passes only if the owner is checked again
        // when the removal runs.
        write_text_file(folder + u'/' + EXTERNAL_OWNER_FILE, "someone-else\n");
        // Scheduling still answers true, because the path is registered and the marker is checked
        // later on the thread. The result shows up as a failed request.
        QVERIFY(housekeeping.schedule_external_cleanup_path(folder));
        QVERIFY(housekeeping.wait_idle(10000));
        const BackgroundCleanupSnapshot snapshot = housekeeping.snapshot();
        QCOMPARE(snapshot.failed, 1);
        // A failed removal keeps the registration, which is what makes the retry below possible.
        QCOMPARE(snapshot.owned_external, 1);
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/chunk_000.mp4")));
        // Scheduling again retries once the marker is ours again.
        write_text_file(folder + u'/' + EXTERNAL_OWNER_FILE, "mine\n");
        QVERIFY(housekeeping.schedule_external_cleanup_path(folder));
        QVERIFY(housekeeping.wait_idle(10000));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A removal that stops half-way (here at nesting deeper than the
    // removal enters; in use, the program killed while it ran) keeps the
    // owner marker, so that the session's clean-up after the program still
    // knows the folder as its own.
    void stopped_removal_keeps_the_owner_marker() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "halt");
        SessionCacheHousekeeping housekeeping;
        const QString folder = make_export_folder(env.base, QStringLiteral(".velmora_export_h"), QString());
        QVERIFY(housekeeping.register_external_cleanup_path(folder));
        QString deep = folder + QStringLiteral("/a");
        // The path ends 140 folders below "a", deeper than the removal goes, so the request fails
        // part of the way through.
        for (int i = 0; i < 140; ++i) deep += QStringLiteral("/d");
        QVERIFY(QDir().mkpath(deep));
        QVERIFY(housekeeping.schedule_external_cleanup_path(folder));
        QVERIFY(housekeeping.wait_idle(10000));
        QCOMPARE(housekeeping.snapshot().failed, 1);
        // The marker must outlast the rest of the content. Reading the manifest leaves out folders
        // whose marker names another owner, so without the marker the folder could no longer be
        // claimed.
        QCOMPARE(read_text_file(folder + u'/' + EXTERNAL_OWNER_FILE), QByteArray("halt\n"));
        QCOMPARE(read_external_cleanup_manifest(env.user_sessions_root() + QStringLiteral("/halt"), QStringLiteral("halt")),
                 QStringList{folder});
    }

    void frame_folder_replaced_by_link_is_not_followed() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "frames");
        SessionCacheHousekeeping housekeeping;
        const QString frames = housekeeping.session_cache_subdir(QStringLiteral("frame_exports"));
        // The name has the frame prefix, but the folder lies outside frame_exports. The next one
        // lies inside but has another name. Both place and name must fit.
        const QString outside = env.base + QStringLiteral("/velmora_frame_outside");
        QDir().mkpath(outside);
        QVERIFY(!housekeeping.register_frame_temp_cleanup_path(outside));
        QDir().mkpath(frames + QStringLiteral("/other_name"));
        QVERIFY(!housekeeping.register_frame_temp_cleanup_path(frames + QStringLiteral("/other_name")));

        const QString ok = frames + QStringLiteral("/velmora_frame_1");
        QDir().mkpath(ok);
        QVERIFY(housekeeping.register_frame_temp_cleanup_path(ok));
        QCOMPARE(read_text_file(ok + u'/' + FRAME_OWNER_FILE), QByteArray("frames\n"));
        QVERIFY(housekeeping.schedule_frame_temp_cleanup(ok));
        QVERIFY(housekeeping.wait_idle(10000));
        QVERIFY(!QFileInfo::exists(ok));

        const QString swapped = frames + QStringLiteral("/velmora_frame_2");
        QDir().mkpath(swapped);
        QVERIFY(housekeeping.register_frame_temp_cleanup_path(swapped));
        const QString precious = make_precious_folder(env.base + QStringLiteral("/precious"));
        // The link's target carries a matching marker, so comparing markers alone would let the
        // removal go ahead. The request must fail because the registered path has become a link.
        write_text_file(precious + u'/' + FRAME_OWNER_FILE, "frames\n");
        // The real folder was registered and is replaced only now, so the check at registration
        // cannot catch the change; the one at removal has to.
        QVERIFY(QDir(swapped).removeRecursively());
        QVERIFY(QFile::link(precious, swapped));
        QVERIFY(housekeeping.schedule_frame_temp_cleanup(swapped));
        QVERIFY(housekeeping.wait_idle(10000));
        QCOMPARE(housekeeping.snapshot().failed, 1);
        QVERIFY(precious_folder_intact(precious));
        // The link itself stays as well: a request that fails this check removes nothing.
        QVERIFY(QFileInfo(swapped).isSymLink());
    }

    void cleanup_session_statuses() {
        IsolatedUserFolders env;
        QCOMPARE(cleanup_session_cache(QStringLiteral("nobody")).status, QStringLiteral("missing"));
        make_session_folder(env, QStringLiteral("nomarker"), QByteArray());
        // A missing marker does not stop the clean-up; only one that names someone else does, as
        // the next case shows.
        const SessionCacheCleanupResult unmarked = cleanup_session_cache(QStringLiteral("nomarker"));
        QCOMPARE(unmarked.status, QStringLiteral("deleted"));
        QVERIFY(!QFileInfo::exists(env.user_sessions_root() + QStringLiteral("/nomarker")));

        const QString foreign = make_session_folder(env, QStringLiteral("taken"), "other\n");
        // The marker says "other" in a folder named "taken". The status reports the mismatch, and
        // the cached file must still be there.
        QCOMPARE(cleanup_session_cache(QStringLiteral("taken")).status, QStringLiteral("owner-mismatch"));
        QVERIFY(QFileInfo::exists(foreign + QStringLiteral("/quick_canvas/a.velcache")));

        // A regular file under a session's name is no session folder, so the result is unsafe-root
        // and not missing.
        write_text_file(env.user_sessions_root() + QStringLiteral("/afile"), "x");
        QCOMPARE(cleanup_session_cache(QStringLiteral("afile")).status, QStringLiteral("unsafe-root"));

        // An invalid id raises an error instead of giving a status, so a caller must handle both
        // ways out.
        QVERIFY_THROWS_EXCEPTION(ValueError, cleanup_session_cache(QStringLiteral("a/b")));
        QVERIFY_THROWS_EXCEPTION(ValueError, cleanup_session_cache(QString()));

        // The two deferred statuses share 75 and the two refusals share 76, so a calling process
        // can tell "not yet" from "not ours" by the exit code alone.
        QCOMPARE(cleanup_status_exit_code(QStringLiteral("deleted")), 0);
        QCOMPARE(cleanup_status_exit_code(QStringLiteral("missing")), 3);
        QCOMPARE(cleanup_status_exit_code(QStringLiteral("external-deferred")), 75);
        QCOMPARE(cleanup_status_exit_code(QStringLiteral("session-deferred")), 75);
        QCOMPARE(cleanup_status_exit_code(QStringLiteral("unsafe-root")), 76);
        QCOMPARE(cleanup_status_exit_code(QStringLiteral("owner-mismatch")), 76);
    }

    void cleanup_never_leaves_the_cache_through_links() {
        IsolatedUserFolders env;
        const QString precious = make_precious_folder(env.base + QStringLiteral("/precious"));
        // Planted markers make the precious folders look like ours.
        write_text_file(precious + u'/' + SESSION_OWNER_FILE, "victim\n");
        write_text_file(precious + u'/' + EXTERNAL_OWNER_FILE, "victim\n");
        // Creates the sessions root, in which the link below is then placed.
        configure_session_cache_root();

        // The session folder itself is a link.
        QVERIFY(QFile::link(precious, env.user_sessions_root() + QStringLiteral("/victim")));
        QCOMPARE(cleanup_session_cache(QStringLiteral("victim")).status, QStringLiteral("unsafe-root"));
        QVERIFY(precious_folder_intact(precious));

        // Manifest entries that reach the precious folder through links.
        const QString session = make_session_folder(env, QStringLiteral("attacked"), "attacked\n");
        // The marker now names the session cleaned up next. With owner and prefix both matching,
        // the links are the only reason left to refuse this folder.
        write_text_file(precious + u'/' + EXTERNAL_OWNER_FILE, "attacked\n");
        const QString exports = env.base + QStringLiteral("/exports");
        // Of these three real folders only the first has both the prefix and the right owner. The
        // second fails on its marker and the third on its name.
        const QString legit = make_export_folder(exports, QStringLiteral(".velmora_export_ok"), QStringLiteral("attacked"));
        const QString foreign = make_export_folder(exports, QStringLiteral(".velmora_export_foreign"), QStringLiteral("x"));
        const QString unprefixed = make_export_folder(exports, QStringLiteral("not_ours"), QStringLiteral("attacked"));
        QVERIFY(QFile::link(precious, exports + QStringLiteral("/.velmora_export_evil")));
        const QString precious_parent = env.base + QStringLiteral("/precious_parent");
        make_precious_folder(precious_parent + QStringLiteral("/.velmora_export_deep"));
        write_text_file(precious_parent + QStringLiteral("/.velmora_export_deep/") + EXTERNAL_OWNER_FILE, "attacked\n");
        // Here the link is a parent folder and the last part of the path is a real, prefixed and
        // marked one. Looking at the last part alone would miss it.
        QVERIFY(QFile::link(precious_parent, exports + QStringLiteral("/via")));
        // Apart from the two paths through links, the entries are broken in their own ways: no
        // JSON, an array, an empty path, a foreign owner, a wrong name and a relative path. The
        // one good folder is listed twice and must come back once.
        write_manifest(session, {manifest_line(exports + QStringLiteral("/.velmora_export_evil")),
                                 manifest_line(exports + QStringLiteral("/via/.velmora_export_deep")), manifest_line(legit),
                                 QStringLiteral("not json"), QStringLiteral("[\"%1\"]").arg(foreign),
                                 QStringLiteral("{\"path\": \"\"}"), manifest_line(legit), manifest_line(foreign),
                                 manifest_line(unprefixed), manifest_line(QStringLiteral("relative/.velmora_export_x"))});

        QCOMPARE(read_external_cleanup_manifest(session, QStringLiteral("attacked")), QStringList{legit});
        const SessionCacheCleanupResult result = cleanup_session_cache(QStringLiteral("attacked"));
        QCOMPARE(result.status, QStringLiteral("deleted"));
        // One folder is removed although ten lines were listed. Rejected entries do not stop the
        // session itself from being deleted.
        QCOMPARE(result.removed_external, 1);
        QVERIFY(!QFileInfo::exists(session));
        QVERIFY(!QFileInfo::exists(legit));
        QVERIFY(QFileInfo::exists(foreign + QStringLiteral("/chunk_000.mp4")));
        QVERIFY(QFileInfo::exists(unprefixed + QStringLiteral("/chunk_000.mp4")));
        QVERIFY(precious_folder_intact(precious));
        QVERIFY(precious_folder_intact(precious_parent + QStringLiteral("/.velmora_export_deep")));
    }

    void removal_does_not_follow_links_inside_the_cache() {
        IsolatedUserFolders env;
        const QString precious = make_precious_folder(env.base + QStringLiteral("/precious"));
        const QString session = make_session_folder(env, QStringLiteral("inner"), "inner\n");
        // One link leads to a folder and the next to a file. The removal must delete the links as
        // entries and leave what they lead to.
        QVERIFY(QFile::link(precious, session + QStringLiteral("/quick_canvas/link_to_precious")));
        QVERIFY(QFile::link(precious + QStringLiteral("/keep.txt"), session + QStringLiteral("/file_link")));
        // Thousands of entries make the removal work through a large folder while it is deleting
        // from it.
        for (int i = 0; i < 3000; ++i) {
            QFile(session + QStringLiteral("/quick_canvas/%1.velcache").arg(i)).open(QIODevice::WriteOnly);
        }
        QCOMPARE(cleanup_session_cache(QStringLiteral("inner")).status, QStringLiteral("deleted"));
        QVERIFY(!QFileInfo::exists(session));
        QVERIFY(precious_folder_intact(precious));
    }

    void manifest_limits() {
        IsolatedUserFolders env;
        const QString session = make_session_folder(env, QStringLiteral("limits"), "limits\n");
        const QString exports = env.base + QStringLiteral("/exports");
        const QString early = make_export_folder(exports, QStringLiteral(".velmora_export_early"), QStringLiteral("limits"));
        const QString late = make_export_folder(exports, QStringLiteral(".velmora_export_late"), QStringLiteral("limits"));
        // The first line and the "{}" lines together fill the limit exactly, so the entry for the
        // late folder is the first one beyond it. Lines without a path use up the limit too.
        QStringList lines{manifest_line(early)};
        for (int i = 1; i < EXTERNAL_MANIFEST_MAX_LINES; ++i) lines << QStringLiteral("{}");
        lines << manifest_line(late);  // line 513
        write_manifest(session, lines);
        // The late folder is real, prefixed and rightly marked, so only its position in the
        // manifest keeps it out.
        QCOMPARE(read_external_cleanup_manifest(session, QStringLiteral("limits")), QStringList{early});

        // Carriage returns of another line-end convention are accepted.
        write_text_file(session + u'/' + EXTERNAL_CLEANUP_MANIFEST, (manifest_line(late) + QStringLiteral("\r\n")).toUtf8());
        QCOMPARE(read_external_cleanup_manifest(session, QStringLiteral("limits")), QStringList{late});

        // Too large: no export folder is removed, the session folder still is.
        QByteArray big = (manifest_line(early) + u'\n').toUtf8();
        // The padding alone has the size of the limit, so together with the first line the file
        // exceeds it. That line would be valid by itself, but an oversized manifest is rejected as
        // a whole.
        big.append(QByteArray(EXTERNAL_MANIFEST_MAX_BYTES, ' '));
        write_text_file(session + u'/' + EXTERNAL_CLEANUP_MANIFEST, big);
        QVERIFY(read_external_cleanup_manifest(session, QStringLiteral("limits")).isEmpty());
        const SessionCacheCleanupResult result = cleanup_session_cache(QStringLiteral("limits"));
        QCOMPARE(result.status, QStringLiteral("deleted"));
        QCOMPARE(result.removed_external, 0);
        // The export folder stays because its manifest was not used; removed_external is 0 for the
        // same reason.
        QVERIFY(QFileInfo::exists(early));
    }

    void running_session_is_deferred() {
        IsolatedUserFolders env;
        const QString session = make_session_folder(env, QStringLiteral("running"), "running\n");
        {
            // The lease is held by this very process, and the clean-up still has to see it as
            // taken. Leaving the scope releases it, and the same call then deletes the folder.
            SessionActivityLease lease(session, QStringLiteral("running"));
            QVERIFY(lease.held());
            const SessionCacheCleanupResult result = cleanup_session_cache(QStringLiteral("running"));
            QCOMPARE(result.status, QStringLiteral("session-deferred"));
            QVERIFY(QFileInfo::exists(session + QStringLiteral("/quick_canvas/a.velcache")));
        }
        const SessionCacheCleanupResult running = cleanup_session_cache(QStringLiteral("running"));
        QCOMPARE(running.status, QStringLiteral("deleted"));
        // A lock held by a running session is no failure to report.
        QVERIFY(running.lock_failure.isEmpty());
        // The lock file goes with its session folder.
        QVERIFY(!QFileInfo::exists(env.user_sessions_root() + QStringLiteral("/.velmora-activity/running.lock")));
    }

    // A start removes what killed runs left beside the user's files: the
    // work folder and the staging file it notes.  A running session, a
    // folder of another owner, this run's own folder and every other file of
    // the output folder stay.
    void start_removes_what_killed_runs_left() {
        IsolatedUserFolders env;
        const QString out = env.base + QStringLiteral("/out");
        // The part between "velmora-" and ".partial" is 32 hex digits long. The similar file
        // planted below has "nothex" there and must stay.
        const QString staging = QStringLiteral(".movie.velmora-0123456789abcdef0123456789abcdef.partial.mp4");
        // Builds what a killed run leaves: a marked session folder, a marked work folder, a note
        // in it that names the staging file, and a manifest that lists the work folder. Returns
        // the session folder.
        const auto killed_run = [&](const QString &id, const QString &work) {
            const QString session = make_session_folder(env, id, (id + u'\n').toUtf8());
            const QString folder = make_export_folder(out, work, id);
            write_text_file(folder + u'/' + EXPORT_STAGING_NOTE, staging.toUtf8());
            write_manifest(session, {manifest_line(folder)});
            return session;
        };
        const QString killed = killed_run(QStringLiteral("killed"), QStringLiteral(".velmora_export_killed"));
        // The notes of all three runs name this file, but only the killed run may be cleaned up,
        // so its disappearance comes from that run's note.
        write_text_file(out + u'/' + staging, "half a movie");
        const QString running = killed_run(QStringLiteral("running"), QStringLiteral(".velmora_export_running"));
        const QString foreign = make_session_folder(env, QStringLiteral("foreign"), "someone-else\n");
        const QString own = killed_run(QStringLiteral("own"), QStringLiteral(".velmora_export_own"));
        write_text_file(out + QStringLiteral("/movie.mp4"), "the user's movie");
        write_text_file(out + QStringLiteral("/.movie.velmora-nothex.partial.mp4"), "not ours");
        // It has the export prefix but no manifest names it, so the name alone must not get it
        // removed.
        make_precious_folder(out + QStringLiteral("/.velmora_export_unlisted"));

        SessionActivityLease lease(running, QStringLiteral("running"));
        QVERIFY(lease.held());
        qputenv(SESSION_ID_ENV, "own");
        // The result lists the ids removed. The running session is skipped for its held lock, the
        // foreign one for its marker and "own" because it is the argument.
        QCOMPARE(cleanup_abandoned_sessions(QStringLiteral("own")), QStringList{QStringLiteral("killed")});

        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(!QFileInfo::exists(env.user_sessions_root() + QStringLiteral("/.velmora-activity/killed.lock")));
        for (const QString &kept : {running, foreign, own}) QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
        // Hidden entries are included because most of these names begin with a dot. The list is
        // compared as a whole, so a file removed by mistake and a leftover both show; the staging
        // file is missing from it as intended.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{QStringLiteral(".movie.velmora-nothex.partial.mp4"), QStringLiteral(".velmora_export_own"),
                              QStringLiteral(".velmora_export_running"), QStringLiteral(".velmora_export_unlisted"),
                              QStringLiteral("movie.mp4")}));
        QVERIFY(precious_folder_intact(out + QStringLiteral("/.velmora_export_unlisted")));
        QCOMPARE(read_text_file(out + QStringLiteral("/movie.mp4")), QByteArray("the user's movie"));

        // Once the running session has ended, the next start takes it too.
        lease.close();
        QCOMPARE(cleanup_abandoned_sessions(QStringLiteral("own")), QStringList{QStringLiteral("running")});
        QVERIFY(!QFileInfo::exists(out + QStringLiteral("/.velmora_export_running")));
        QVERIFY(QFileInfo::exists(foreign));
    }

    // A start removes the lock files killed runs left in a log sessions
    // root's activity folder: the lock of a run whose process has ended
    // goes, while the lock a running program holds, this run's own lock,
    // a link (and what it leads to), a folder and files of other names stay.
    void start_removes_the_locks_of_ended_runs() {
        IsolatedUserFolders env;
        const QString root = env.base + QStringLiteral("/logs/sessions");
        const QString activity = root + QStringLiteral("/.velmora-activity");
        QVERIFY(QDir().mkpath(activity));
        const auto lock_of = [&](const QString &id) { return activity + u'/' + id + QStringLiteral(".lock"); };
        // A run that held its lock and was gone: a process that took the
        // lock and ended, its id naming its process id as a launcher's does.
        QProcess ended;
        // flock creates the file, takes an exclusive lock on it, runs "true" and ends. The lock
        // goes with the process while the file stays.
        ended.start(QStringLiteral("flock"), {QStringLiteral("-x"), activity + QStringLiteral("/held-once"), QStringLiteral("true")});
        QVERIFY(ended.waitForStarted());
        const QString dead_id = QStringLiteral("20260101_000000_000000_%1").arg(ended.processId());
        QVERIFY(ended.waitForFinished(velmora::testing::scaled_ms(30000)));  // reaped: its id names no process now
        QCOMPARE(ended.exitCode(), 0);
        // The process id is known only once the process runs, so the file gets its final name
        // afterwards.
        QVERIFY(QFile::rename(activity + QStringLiteral("/held-once"), lock_of(dead_id)));
        // A running program: a lease this process holds.
        const QString live_id = QStringLiteral("20260101_000001_000000_%1").arg(::getpid());
        // The lease needs a folder named after its id, so this comes before the lease is taken.
        QVERIFY(QDir().mkpath(root + u'/' + live_id));
        SessionActivityLease live(root + u'/' + live_id, live_id);
        QVERIFY(live.held());
        // No process holds this lock, so only the id passed as the second argument keeps it.
        write_text_file(lock_of(QStringLiteral("own")), "1");
        write_text_file(activity + QStringLiteral("/notes.txt"), "not a lock");
        // The blank and the exclamation mark make this an invalid session id, so the file is not
        // taken for a lock although it ends in ".lock".
        write_text_file(lock_of(QStringLiteral("bad id!")), "1");
        QVERIFY(QDir().mkpath(lock_of(QStringLiteral("folder"))));
        const QString target = env.base + QStringLiteral("/elsewhere.lock");
        write_text_file(target, "someone's file");
        QVERIFY(QFile::link(target, lock_of(QStringLiteral("linked"))));

        QCOMPARE(remove_released_activity_locks(root, QStringLiteral("own")), QStringList{dead_id});
        QVERIFY(!QFileInfo::exists(lock_of(dead_id)));
        // The filters also take in hidden and system entries, so the comparison covers the whole
        // folder. Just the lock of the ended run is gone.
        QCOMPARE(QDir(activity).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name),
                 (QStringList{live_id + QStringLiteral(".lock"), QStringLiteral("bad id!.lock"), QStringLiteral("folder.lock"),
                              QStringLiteral("linked.lock"), QStringLiteral("notes.txt"), QStringLiteral("own.lock")}));
        // The link is kept and its target must be unchanged too: looking at a lock must not write
        // through a link.
        QCOMPARE(read_text_file(target), QByteArray("someone's file"));
        QVERIFY(live.held());
        // Once the running program has ended, the next start takes its lock too.
        live.close();
        QCOMPARE(remove_released_activity_locks(root, QStringLiteral("own")), QStringList{live_id});
        // A root whose activity folder is a link is left alone.
        const QString linked_root = env.base + QStringLiteral("/linked-root");
        QVERIFY(QDir().mkpath(linked_root));
        QVERIFY(QFile::link(activity, linked_root + QStringLiteral("/.velmora-activity")));
        // Nobody holds this lock, so it would be removed through the real root. That it stays
        // shows that the linked activity folder was not entered.
        write_text_file(lock_of(QStringLiteral("again")), "1");
        QVERIFY(remove_released_activity_locks(linked_root, QString()).isEmpty());
        QVERIFY(QFileInfo::exists(lock_of(QStringLiteral("again"))));
    }

    void lock_that_cannot_be_checked_is_reported() {
        IsolatedUserFolders env;
        make_session_folder(env, QStringLiteral("odd"), "odd\n");
        // A folder where the lock file should be: not a running session.
        QVERIFY(QDir().mkpath(env.user_sessions_root() + QStringLiteral("/.velmora-activity/odd.lock")));
        const SessionCacheCleanupResult result = cleanup_session_cache(QStringLiteral("odd"));
        // The status is the same as for a running session. The filled lock_failure tells the two
        // apart; it is empty when a running session holds the lock.
        QCOMPARE(result.status, QStringLiteral("session-deferred"));
        QVERIFY2(result.lock_failure.contains(QStringLiteral("not a regular file")), qPrintable(result.lock_failure));
    }

    // A run removes its lock file at its end; a process that opened the old
    // file just before takes the lock on a fresh one, never on the removed.
    void ended_run_removes_its_lock_file() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "ending");
        // Without arguments the lease takes the session id from the environment, set just above.
        SessionActivityLease own;
        QVERIFY(own.held());
        const QString lock = own.path();
        // Unlike a plain close(), this also takes the lock file away, so an ended run leaves
        // nothing in the activity folder.
        own.close_and_remove();
        QVERIFY(!own.held());
        QVERIFY(!QFileInfo::exists(lock));
        // The same id can be leased again at once, and the lock file reappears at the old path.
        SessionActivityLease next(own.directory(), QStringLiteral("ending"));
        QVERIFY(next.held());
        QVERIFY(QFileInfo::exists(lock));
        SessionActivityLease blocked(own.directory(), QStringLiteral("ending"));
        QVERIFY(!blocked.held());
        // Being locked out by another holder gives no reason text, so an empty reason together
        // with held() being false means that the session is in use.
        QVERIFY(blocked.failure_reason().isEmpty());
    }

    void external_folder_that_cannot_be_removed_defers() {
        IsolatedUserFolders env;
        const QString session = make_session_folder(env, QStringLiteral("stuck"), "stuck\n");
        const QString exports = env.base + QStringLiteral("/exports");
        const QString stuck = make_export_folder(exports, QStringLiteral(".velmora_export_stuck"), QStringLiteral("stuck"));
        const QString fine = make_export_folder(exports, QStringLiteral(".velmora_export_fine"), QStringLiteral("stuck"));
        // Nesting beyond what the removal enters makes it fail, even for the
        // superuser, whom permissions would not stop.
        QString deep = stuck;
        for (int i = 0; i < 140; ++i) deep += QStringLiteral("/d");
        QVERIFY(QDir().mkpath(deep));
        // The folder that fails is listed first, so the removal of the second shows that one
        // failure does not end the pass over the manifest.
        write_manifest(session, {manifest_line(stuck), manifest_line(fine)});
        const SessionCacheCleanupResult result = cleanup_session_cache(QStringLiteral("stuck"));
        // Export folders are dealt with before the session folder. While one remains, the session
        // folder and its manifest are kept, because a later clean-up needs the list to try again.
        QCOMPARE(result.status, QStringLiteral("external-deferred"));
        QCOMPARE(result.removed_external, 1);
        QVERIFY(!QFileInfo::exists(fine));
        QVERIFY(QFileInfo::exists(session + u'/' + EXTERNAL_CLEANUP_MANIFEST));
        QVERIFY(QFileInfo::exists(stuck));
    }

    void activity_lease() {
        IsolatedUserFolders env;
        qputenv(SESSION_ID_ENV, "leased");
        SessionActivityLease own;
        QVERIFY(own.held());
        QCOMPARE(own.directory(), env.user_sessions_root() + QStringLiteral("/leased"));
        // The lock lies beside the session folders and not inside its own, so deleting a session
        // folder does not delete a lock that is in use.
        QCOMPARE(own.path(), env.user_sessions_root() + QStringLiteral("/.velmora-activity/leased.lock"));
        QCOMPARE(read_text_file(own.path()), QByteArray("1"));
        QCOMPARE(QFileInfo(own.path()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
        QVERIFY(QFileInfo::exists(own.directory() + u'/' + SESSION_OWNER_FILE));

        // Both leases belong to this process, yet the second fails. The lock therefore separates
        // lease objects and not just processes.
        SessionActivityLease second(own.directory(), QStringLiteral("leased"));
        QVERIFY(!second.held());
        own.close();
        // Closing again must do no harm. The directory is still known afterwards, as the third
        // lease takes it from here.
        own.close();
        QVERIFY(!own.held());
        SessionActivityLease third(own.directory(), QStringLiteral("leased"));
        QVERIFY(third.held());

        // The folder's name must be the session id.
        QVERIFY(!SessionActivityLease(own.directory(), QStringLiteral("other")).held());
        // A lock file that is a link is never opened.
        const QString other = make_session_folder(env, QStringLiteral("linked"), "linked\n");
        write_text_file(env.base + QStringLiteral("/target.lock"), "");
        QVERIFY(QFile::link(env.base + QStringLiteral("/target.lock"),
                            env.user_sessions_root() + QStringLiteral("/.velmora-activity/linked.lock")));
        QVERIFY(!SessionActivityLease(other, QStringLiteral("linked")).held());
        // A lease writes "1" into its lock file, as checked above, so an empty target shows that
        // nothing was written through the link.
        QCOMPARE(read_text_file(env.base + QStringLiteral("/target.lock")), QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestCacheHousekeeping)
#include "tst_cache_housekeeping.moc"
