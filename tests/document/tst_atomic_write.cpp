// Durable document writes: the file's text form, backups with the old
// timestamps, no temporary file left behind after success, failure or
// interruption, links never written through, and the writer threads.
#include "core/atomic_write.h"
#include "document/document_writer.h"
#include "core/errors.h"
#include "document/project_document.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

using namespace velmora;

namespace {

// A file that cannot be opened and an empty file both give an empty array, so the tests compare
// with content that is not empty.
QByteArray read_all(const QString &path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failing QVERIFY returns from this helper only. The calling test goes on, but is still reported
// as failed.
void write_raw(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Sets the access and the modification time to the same whole second, so a test can tell an old
// file from one just written.
void set_times(const QString &path, time_t seconds) {
    struct utimbuf times {seconds, seconds};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// The word struct is required here because the function stat() has the same name as the type.
// lstat() describes a link itself and not the file it points to.
struct stat stat_of(const QString &path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// Files whose name ends in ".tmp" in a folder.
QStringList temporaries(const QString &folder) {
    // Hidden and System widen the listing to dot files and to links whose target is gone, so that
    // a leftover of either kind cannot go unnoticed.
    return QDir(folder).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden | QDir::System);
}

// Builds a document with a single text clip. The given text ends up in the clip, so a test can
// recognise a version by searching the written bytes for it.
Json small_document(const QString &text) {
    ProjectDocumentInputs in;
    in.reference_path = QStringLiteral("/media/講義.mp4");
    LayerState clip;
    clip.layer_id = QStringLiteral("c1");
    clip.name = text;
    clip.kind = ClipKind::Text;
    clip.text_style.text = text;
    clip.end_ms = 1000;
    in.snapshot = Json::object();
    in.snapshot["layers"] = Json::array({clip.to_dict()});
    return build_project_document(in);
}

}  // namespace

class TestAtomicWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void written_file_is_indented_utf8_json_in_key_order() {
        QTemporaryDir dir;
        // Neither sub nor folder exists yet, so the write has to create the parent folders as
        // well.
        const QString path = dir.filePath(QStringLiteral("sub/folder/p.velprj"));
        const Json doc = small_document(QStringLiteral("字幕テキスト"));
        atomic_write_project_json(path, doc, true);
        const QByteArray bytes = read_all(path);
        // Fixes the first bytes of the format: two spaces of indent, a line for each key, and
        // format and version in front.
        QVERIFY(bytes.startsWith("{\n  \"format\": \"velmora_project\",\n  \"version\": 25,\n  \"app_version\": "));
        QVERIFY(bytes.contains(QStringLiteral("字幕テキスト").toUtf8()));
        QVERIFY(!bytes.contains("\\u"));
        QVERIFY(bytes.contains("\n    \"layers\": [\n      {\n        \"layer_id\": \"c1\","));
        QCOMPARE(bytes, serialize_project_document(doc));
        const Json back = read_project_document(path);
        QVERIFY(json_equal(back, doc));
        QStringList keys;
        for (const auto &[key, value] : back.items()) keys << QString::fromStdString(key);
        // The order is compared after reading the file back, so both the writer and the reader
        // have to keep the order of the keys instead of sorting them.
        QCOMPARE(keys, QStringList({"format", "version", "app_version", "reference_path", "base_path",
                                    "sequence_reference_mode", "reference_source_id", "source_references",
                                    "project_path", "missing_sources", "reference_media", "snapshot",
                                    "output_settings", "ui_state"}));
        QVERIFY(temporaries(QFileInfo(path).absolutePath()).isEmpty());
        // A backup was asked for, but there was no earlier file to keep.
        QVERIFY(!QFile::exists(backup_name_for(path)));
    }

    void backup_appears_from_the_second_save_with_the_old_timestamps() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.velprj"));
        const Json first = small_document(QStringLiteral("one"));
        atomic_write_project_json(path, first, true);
        QVERIFY(!QFile::exists(backup_name_for(path)));
        ::chmod(QFile::encodeName(path).constData(), 0640);
        // A time far in the past makes the check on the backup meaningful: a copy that took the
        // current time would differ.
        set_times(path, 1000000000);
        const QByteArray first_bytes = read_all(path);

        atomic_write_project_json(path, small_document(QStringLiteral("two")), true);
        QCOMPARE(read_all(backup_name_for(path)), first_bytes);
        QCOMPARE(qint64(stat_of(backup_name_for(path)).st_mtime), qint64(1000000000));
        // 07777 strips the file type bits and leaves the permissions. The new content comes from a
        // new file, so the mode 0640 has to be carried over to it.
        QCOMPARE(stat_of(path).st_mode & 07777, mode_t(0640));  // the replaced file keeps its permissions
        QVERIFY(read_all(path).contains("\"two\""));

        // An autosave-style write keeps no backup and leaves the old one alone.
        atomic_write_project_json(path, small_document(QStringLiteral("three")), false);
        // The backup still holds "one", although the version just replaced was "two".
        QCOMPARE(read_all(backup_name_for(path)), first_bytes);
        QVERIFY(temporaries(dir.path()).isEmpty());
    }

    void failures_leave_the_old_content_and_no_temporary_file() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.velprj"));
        write_raw(path, "old");

        AtomicWriteOptions options;
        options.keep_backup = true;
        // Throwing from the checkpoint simulates a failure at the last stage before the rename,
        // when the new content and the backup are already written.
        options.checkpoint = [](WriteStage stage) {
            if (stage == WriteStage::BeforeReplace) throw IoError(QStringLiteral("injected"));
            return true;
        };
        QVERIFY_THROWS_EXCEPTION(IoError, atomic_write_file(path, "new", options));
        QCOMPARE(read_all(path), QByteArray("old"));
        QCOMPARE(read_all(backup_name_for(path)), QByteArray("old"));  // a backup made before a failed replace equals the old file
        QVERIFY(temporaries(dir.path()).isEmpty());

        // The rename itself fails: the target is a non-empty folder.
        const QString folder_target = dir.filePath(QStringLiteral("busy.velprj"));
        // A file cannot be renamed over a folder that has content, so this makes the real system
        // call fail without any injected error.
        QVERIFY(QDir().mkpath(folder_target + QStringLiteral("/inner")));
        QVERIFY_THROWS_EXCEPTION(IoError, atomic_write_project_json(folder_target, small_document("x"), false));
        QVERIFY(temporaries(dir.path()).isEmpty());

        // A document that cannot be serialised (text that is not UTF-8).
        Json bad = small_document("x");
        // The bytes 0xff and 0xfe occur in no valid UTF-8 text. The error has to surface as a
        // ValueError and leave the target as it was.
        bad["project_path"] = std::string("\xff\xfe");
        QVERIFY_THROWS_EXCEPTION(ValueError, atomic_write_project_json(path, bad, false));
        QCOMPARE(read_all(path), QByteArray("old"));
        QVERIFY(temporaries(dir.path()).isEmpty());
    }

    void interruption_after_the_temporary_file_changes_nothing() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.velprj"));
        write_raw(path, "old");
        int first_calls = 0;
        // The callback answers "stop" on its first call. The writer must return false, not throw,
        // and must not ask again.
        QVERIFY(!write_document_interruptibly(path, small_document("x"), true, [&] { return ++first_calls >= 1; }));
        QCOMPARE(first_calls, 1);
        int calls = 0;
        // Here the first question is answered with "go on" and the second with "stop", so the
        // write is given up in the middle. The count of exactly 2 shows that no further question
        // follows.
        const bool written = write_document_interruptibly(path, small_document("x"), true, [&] { return ++calls >= 2; });
        QVERIFY(!written);
        QCOMPARE(calls, 2);
        QCOMPARE(read_all(path), QByteArray("old"));
        // The stop came before the backup step, so an interrupted save does not touch the backup
        // either.
        QVERIFY(!QFile::exists(backup_name_for(path)));
        QVERIFY(temporaries(dir.path()).isEmpty());
    }

    void planted_links_are_never_written_through() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.velprj"));
        const QString victim = dir.filePath(QStringLiteral("victim.txt"));
        write_raw(victim, "precious");
        write_raw(path, "old");
        // Both names the writer could be expected to use are taken by links to a file that must
        // not change. Opening either one for writing would overwrite the victim.
        QVERIFY(QFile::link(victim, temporary_name_for(path)));
        QVERIFY(QFile::link(victim, backup_name_for(path)));

        atomic_write_project_json(path, small_document("new"), true);
        QCOMPARE(read_all(victim), QByteArray("precious"));
        QVERIFY(read_all(path).contains("\"new\""));
        QCOMPARE(read_all(backup_name_for(path)), QByteArray("old"));
        // The backup replaced the link with a regular file. Had it been written through the link,
        // the victim would hold "old".
        QVERIFY(!QFileInfo(backup_name_for(path)).isSymLink());
        // The foreign link under the temporary name is left as it was; no
        // temporary file of ours remains.
        QCOMPARE(temporaries(dir.path()), QStringList({QStringLiteral("p.velprj.tmp")}));
        QVERIFY(QFileInfo(temporary_name_for(path)).isSymLink());
    }

    void a_linked_project_file_still_gets_its_backup() {
        QTemporaryDir dir;
        const QString real = dir.filePath(QStringLiteral("real.velprj"));
        const QString link = dir.filePath(QStringLiteral("link.velprj"));
        write_raw(real, "old");
        QVERIFY(QFile::link(real, link));
        atomic_write_project_json(link, small_document("new"), true);
        // The backup holds the content reached through the link, not a copy of the link itself.
        QCOMPARE(read_all(backup_name_for(link)), QByteArray("old"));
        QVERIFY(read_all(link).contains("\"new\""));
        QCOMPARE(read_all(real), QByteArray("old"));  // the link is replaced, never written through
    }

    // Killed saves leave temporary files as large as the document; the next
    // save of the same target removes those no running writer holds, and
    // leaves fresh, locked, foreign and linked ones alone.
    void a_save_removes_stale_temporaries_of_its_target() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("p.velprj"));
        // An hour back is old enough to count as stale, while a file written during the test is
        // not.
        const time_t old = ::time(nullptr) - 3600;
        // Three forms of temporary name belong to this target: the plain one, one with eight hex
        // digits, and the one for the backup.
        const QString stale_plain = target + QStringLiteral(".tmp");
        const QString stale_unique = target + QStringLiteral(".0a1b2c3d.tmp");
        const QString stale_backup = target + QStringLiteral(".bak.tmp");
        const QString locked = target + QStringLiteral(".99887766.tmp");
        const QString fresh = target + QStringLiteral(".12345678.tmp");
        // This one is as old as the stale files but belongs to another target, so a save of
        // p.velprj must leave it.
        const QString other = dir.filePath(QStringLiteral("other.velprj.tmp"));
        const QString linked = target + QStringLiteral(".aaaaaaaa.tmp");
        for (const QString &path : {stale_plain, stale_unique, stale_backup, locked, fresh, other}) {
            write_raw(path, QByteArray(4096, 'x'));
            // The locked file is made old as well, so only its lock can save it; the fresh one is
            // saved by its age alone.
            if (path != fresh) set_times(path, old);
        }
        write_raw(dir.filePath(QStringLiteral("kept")), "keep");
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("kept")), linked));
        // A running writer of another process holds its file locked.
        const int holder = ::open(QFile::encodeName(locked).constData(), O_RDONLY | O_CLOEXEC);
        QVERIFY(holder >= 0);
        // A flock() lock belongs to the open file and not to the process, so the writer conflicts
        // with it even though both run in this test.
        QCOMPARE(::flock(holder, LOCK_EX), 0);

        QVERIFY(atomic_write_file(target, "new"));
        QCOMPARE(read_all(target), QByteArray("new"));
        QStringList left = temporaries(dir.path());
        left.sort();
        // Of the seven temporaries the three stale ones of this target are gone. The four left
        // stand for one reason each: other target, fresh, locked, link.
        QCOMPARE(left, QStringList({"other.velprj.tmp", "p.velprj.12345678.tmp", "p.velprj.99887766.tmp",
                                    "p.velprj.aaaaaaaa.tmp"}));
        QCOMPARE(read_all(dir.filePath(QStringLiteral("kept"))), QByteArray("keep"));
        ::close(holder);

        // The folder-wide clean-up takes every stale document temporary.
        const QStringList removed = remove_stale_temporaries_in(dir.path(), QStringLiteral(".velprj"));
        QCOMPARE(removed.size(), 2);  // other.velprj.tmp and the one no longer locked
        // Age still counts in the folder-wide clean-up, even though the name matches.
        QVERIFY(QFileInfo::exists(fresh));
    }

    void safe_unlink_removes_links_not_their_targets() {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("t"));
        write_raw(target, "x");
        const QString link = dir.filePath(QStringLiteral("l"));
        QVERIFY(QFile::link(target, link));
        QVERIFY(safe_unlink(link));
        QVERIFY(QFile::exists(target));
        // A file that is already gone counts as removed.
        QVERIFY(safe_unlink(dir.filePath(QStringLiteral("missing"))));
    }

    void project_worker_reports_success_and_failure() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.velprj"));
        // The document is shared as const, so both workers below can read it from their threads
        // without a copy of their own.
        auto doc = std::make_shared<const Json>(small_document("worker"));
        ProjectSaveWorker ok(QStringLiteral("tok1"), path, doc);
        QSignalSpy succeeded(&ok, &ProjectSaveWorker::succeeded);
        QSignalSpy failed(&ok, &ProjectSaveWorker::failed);
        QSignalSpy finished(&ok, &QThread::finished);
        ok.start();
        // The wait runs an event loop and is limited, so a writer that hangs fails the test
        // instead of blocking it.
        QVERIFY(finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(failed.size(), 0);
        QCOMPARE(succeeded[0][0].toString(), QStringLiteral("tok1"));
        QCOMPARE(succeeded[0][1].toString(), path);
        QVERIFY(succeeded[0][2].toDouble() >= 0.0);
        QVERIFY(ok.run_completed_at() > 0);
        QVERIFY(json_equal(read_project_document(path), *doc));

        const QString blocked = dir.filePath(QStringLiteral("blocked.velprj"));
        // The same obstacle as in the failure test: the target is a folder with content, so the
        // final rename cannot succeed.
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inner")));
        ProjectSaveWorker bad(QStringLiteral("tok2"), blocked, doc);
        QSignalSpy bad_failed(&bad, &ProjectSaveWorker::failed);
        QSignalSpy bad_finished(&bad, &QThread::finished);
        bad.start();
        QVERIFY(bad_finished.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(bad_failed.size(), 1);
        QCOMPARE(bad_failed[0][0].toString(), QStringLiteral("tok2"));
        QCOMPARE(bad_failed[0][1].toString(), blocked);
        // The token and path let a receiver tell which save failed; the reason must not be empty,
        // as it is all there is to explain the failure.
        QVERIFY(!bad_failed[0][2].toString().isEmpty());
        // Both workers wrote into this folder, so the check covers the successful and the failed
        // save.
        QVERIFY(temporaries(dir.path()).isEmpty());
    }

};

QTEST_GUILESS_MAIN(TestAtomicWrite)
#include "tst_atomic_write.moc"
