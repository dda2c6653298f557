// Autosave files and recovery: names, the private recovery folder and its
// fallbacks, clean-up and candidate rules on real files with set times, and
// the autosave cycle with a fake window and clock.
#include "document/autosave.h"
#include "support/fake_host_services.h"
#include "core/atomic_write.h"
#include "document/document_writer.h"
#include "core/errors.h"
#include "document/project_document.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

#include <limits>
#include <sys/stat.h>
#include <stdexcept>
#include <unistd.h>
#include <utime.h>

using namespace velmora;

namespace {

// Gives the permission bits alone, without the file type. A link is not followed, so a folder
// reached through one would not pass for the folder itself.
mode_t mode_of(const QString &path) {
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

void write_file(const QString &path, const QByteArray &bytes, const QDateTime &mtime) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    // The file is closed before its time is set, because buffered bytes written out later would
    // change the time again.
    f.close();
    // Times are kept in whole seconds, so the tests space their files by seconds or minutes.
    const time_t t = mtime.toSecsSinceEpoch();
    struct utimbuf times {t, t};
    QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Builds a small autosave as text. The version is inserted without quotes, so a caller chooses its
// JSON type as well as its value: 25, 25.0 or "25" in quotes. Leaving out the section gives an
// ordinary project document.
QByteArray autosave_bytes(const char *version = "25", const char *format = "velmora_project", bool section = true) {
    QByteArray text = QByteArray("{\"format\": \"") + format + "\", \"version\": " + version + ", \"snapshot\": {}";
    if (section) text += ", \"autosave\": {\"saved_at\": \"2026-12-14T10:00:00+09:00\", \"session_id\": \"1_abc\"}";
    return text + "}";
}

// Gives three roots inside one temporary folder, in the order data, application, temporary. None
// of them exists yet, so a test prepares just the ones it needs.
RecoveryRoots roots_in(const QTemporaryDir &dir) {
    return {dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("app")), dir.filePath(QStringLiteral("tmp")),
            QStringLiteral("NovueEditor")};
}

// Stands in for the window. The flags set what the controller is told, and the counters and lists
// record what it asks for. No thread or timer runs: a test takes the token from started and
// reports the end of the write itself, which lets it choose the order of events.
class FakeHost : public AutosaveHost {
public:
    velmora::testing::FakeHostServices services{true};
    bool restoring = false;
    bool busy_history = false;
    bool blocked = false;
    bool backlogged = false;
    bool shown_dirty = false;
    std::vector<int> timer_starts;
    int timer_stops = 0;
    int builds = 0;
    bool build_fails = false;
    bool build_fails_unexpectedly = false;  // an error of another kind than the file and value errors
    bool start_fails = false;               // no thread can be started
    // Holds the requests in the order they were started, so the last entry is the write in
    // progress or the one that ended last.
    std::vector<AutosaveWriteRequest> started;
    int interrupts = 0;
    // Each status as "template|arguments|timeout".
    QStringList statuses() const {
        QStringList lines;
        // Template and arguments stay separate, so a test sees that a message is passed on
        // untranslated with its values beside it.
        for (const auto &status : services.statuses)
            lines << QStringLiteral("%1|%2|%3").arg(status.text, status.arguments.join(u','), QString::number(status.timeout_ms));
        return lines;
    }

    bool project_owned_by_restore() const override { return restoring; }
    bool history_busy() const override { return busy_history; }
    bool edits_blocked() const override { return blocked; }
    bool player_eviction_backlogged() const override { return backlogged; }
    void show_manual_save_dirty(bool d) override { shown_dirty = d; }
    void start_timer(int ms) override { timer_starts.push_back(ms); }
    void stop_timer() override { ++timer_stops; }
    Json build_autosave_document() override {
        // Failed attempts are counted too, since the count goes up before the exceptions are
        // thrown. A test that expects 0 therefore proves that no build was even tried.
        ++builds;
        if (build_fails) throw IoError(QStringLiteral("no space"));
        if (build_fails_unexpectedly) throw std::length_error("too long");
        return Json{{"n", builds}};
    }
    void start_autosave_worker(const AutosaveWriteRequest &r, const QString &) override {
        // Throws before the request is recorded, so started lists only the writes that did begin.
        if (start_fails) throw std::runtime_error("no thread");
        started.push_back(r);
    }
    void interrupt_autosave_worker() override { ++interrupts; }

public:
    // The hooks this test does not watch.
    bool autosave_snapshot_reused() const override { return false; }
    SnapshotPtr autosave_document_snapshot() const override { return nullptr; }
    QString translate(const QString &text) const override { return text; }
    bool performance_monitor_on() const override { return true; }
    void record_metric(const QString &category, double elapsed_ms, const QString &detail, double threshold_ms) override {}
};

}  // namespace

class TestAutosave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void session_ids_and_file_names() {
        const QString id = new_autosave_session_id();
        // The id is the process id, an underscore and ten hex digits. The process id has to be in
        // it because autosave_writer_running() decides from the file name whether the writer is
        // alive.
        QVERIFY2(QRegularExpression(QStringLiteral("^%1_[0-9a-f]{10}$").arg(::getpid())).match(id).hasMatch(), qPrintable(id));
        // Two ids made by the same process differ, so the part after the process id has to vary.
        QVERIFY(new_autosave_session_id() != id);
        QCOMPARE(autosave_file_name(id), QStringLiteral("session_") + id + QStringLiteral(".velautosave"));
    }

    void recovery_folder_is_private() {
        QTemporaryDir dir;
        const QString root = resolve_autosave_root(roots_in(dir));
        // The first choice is a recovery folder below the application's name in the data root.
        // Nothing exists beforehand, so every level is created here.
        QCOMPARE(root, dir.filePath(QStringLiteral("data/NovueEditor/recovery")));
        QCOMPARE(mode_of(root), mode_t(0700));
        // The parent is made private as well: whoever may write to it could replace the recovery
        // folder.
        QCOMPARE(mode_of(dir.filePath(QStringLiteral("data/NovueEditor"))), mode_t(0700));
        QVERIFY(is_private_directory(root));
        QCOMPARE(resolve_autosave_root(roots_in(dir)), root);  // an existing private folder is used again
    }

    void a_linked_recovery_folder_is_refused() {
        QTemporaryDir dir;
        // The link's target is itself a folder with mode 0700, and so is the parent made below.
        // That leaves the link as the only possible reason for the refusal.
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        ::chmod(QFile::encodeName(elsewhere).constData(), 0700);
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("data/NovueEditor"))));
        ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("data/NovueEditor"))).constData(), 0700);
        QVERIFY(QFile::link(elsewhere, dir.filePath(QStringLiteral("data/NovueEditor/recovery"))));
        QVERIFY(!is_private_directory(dir.filePath(QStringLiteral("data/NovueEditor/recovery"))));
        const QString root = resolve_autosave_root(roots_in(dir));
        QCOMPARE(root, dir.filePath(QStringLiteral("app/recovery")));  // the first fallback
        QCOMPARE(mode_of(root), mode_t(0700));
    }

    void a_folder_others_may_write_is_refused() {
        QTemporaryDir dir;
        const QString recovery = dir.filePath(QStringLiteral("data/NovueEditor/recovery"));
        // The folder exists before the call, so what is tested is the acceptance of a folder found
        // there, not the making of a new one.
        QVERIFY(QDir().mkpath(recovery));
        ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("data/NovueEditor"))).constData(), 0700);
        ::chmod(QFile::encodeName(recovery).constData(), 0777);
        QString reason;
        // Loose permissions are reported with a reason and the folder is refused; creating it was
        // not the problem.
        QVERIFY(!ensure_private_directory(recovery, &reason));
        QVERIFY(!reason.isEmpty());
        ::chmod(QFile::encodeName(recovery).constData(), 0755);  // readable by others but not writable: accepted
        // Only the right of others to write decides. The reason is an optional output and may be
        // left out.
        QVERIFY(ensure_private_directory(recovery));
    }

    void an_unverifiable_shared_fallback_gives_a_fresh_private_folder() {
        QTemporaryDir dir;
        RecoveryRoots roots = roots_in(dir);
        // The data root and the application folder are files, not folders.
        QFile(roots.data_root).open(QIODevice::WriteOnly);
        // Where a plain file has the name, no folder can be created below it, so the first two
        // choices drop out.
        QFile(roots.application_folder).open(QIODevice::WriteOnly);
        // Someone prepared the shared name as a link.
        QVERIFY(QDir().mkpath(roots.temp_folder));
        const QString trap = dir.filePath(QStringLiteral("trap"));
        QVERIFY(QDir().mkpath(trap));
        // The link takes the shared name in the temporary folder, so the last fixed choice is
        // refused as well. What remains is a new folder with a name of its own.
        QVERIFY(QFile::link(trap, QDir(roots.temp_folder).filePath(QStringLiteral("NovueEditor"))));
        const QString root = resolve_autosave_root(roots);
        QVERIFY2(QFileInfo(root).fileName().startsWith(QStringLiteral("NovueEditor-recovery-")), qPrintable(root));
        QCOMPARE(QFileInfo(root).absolutePath(), QDir(roots.temp_folder).absolutePath());
        QCOMPARE(mode_of(root), mode_t(0700));
        // Nothing may be created through the link, not even while the choice is being tested and
        // refused.
        QVERIFY(QDir(trap).isEmpty());

        // Now the temporary folder lies below a plain file too, so no choice is left. The function
        // then throws instead of returning a folder that cannot be used.
        roots.temp_folder = dir.filePath(QStringLiteral("trap/missing/deeper"));
        QFile(dir.filePath(QStringLiteral("trap/missing"))).open(QIODevice::WriteOnly);
        QVERIFY_THROWS_EXCEPTION(IoError, resolve_autosave_root(roots));
    }

    void cleanup_keeps_the_newest_ten_positions() {
        QTemporaryDir dir;
        // The current time is passed in, so ages are measured from one fixed moment and do not
        // depend on how long the test takes.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList names;
        for (int i = 0; i < 12; ++i) {  // i = 0 newest
            names << dir.filePath(QStringLiteral("session_%1_00000000%2.velautosave").arg(100 + i).arg(i, 2, 10, QLatin1Char('0')));
            // The files are one minute apart: names[0] is 1 minute old and names[11] is 12 minutes
            // old. The clean-up has to sort by this time, not by name.
            write_file(names.last(), autosave_bytes(), now.addSecs(-60 * (i + 1)));
        }
        // It is far older than any limit but has another ending, so the clean-up must not touch
        // it.
        write_file(dir.filePath(QStringLiteral("other.velprj")), "x", now.addDays(-100));
        const QString own = names[3];
        const QStringList deleted = cleanup_old_autosaves(dir.path(), own, now);
        // The own file at index 3 takes one of the ten places. Indexes 0 to 9 stay, and 10 and 11
        // go; if the own file were not counted, names[10] would have stayed too.
        QCOMPARE(deleted, QStringList({names[10], names[11]}));
        QVERIFY(QFile::exists(own));
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("other.velprj"))));

        // The own file keeps its position when it is among the oldest.
        const QStringList deleted_again = cleanup_old_autosaves(dir.path(), names[9], now);
        // Ten files are left and the own one is the tenth, so there is nothing beyond the limit to
        // delete.
        QVERIFY(deleted_again.isEmpty());
    }

    void cleanup_deletes_files_older_than_thirty_days() {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTime();
        const QString young = dir.filePath(QStringLiteral("session_1_aaaaaaaaaa.velautosave"));
        const QString old = dir.filePath(QStringLiteral("session_2_bbbbbbbbbb.velautosave"));
        const QString own_old = dir.filePath(QStringLiteral("session_3_cccccccccc.velautosave"));
        // This file and the next lie one minute on either side of the age limit, so a limit that
        // is off by more than that shows up.
        write_file(young, autosave_bytes(), now.addSecs(-AUTOSAVE_MAX_AGE_SECONDS + 60));
        write_file(old, autosave_bytes(), now.addSecs(-AUTOSAVE_MAX_AGE_SECONDS - 60));
        // At 90 days it is far past the limit, but the file of the running session is exempt from
        // the age rule.
        write_file(own_old, autosave_bytes(), now.addDays(-90));
        QCOMPARE(cleanup_old_autosaves(dir.path(), own_old, now), QStringList({old}));
        QVERIFY(QFile::exists(young) && QFile::exists(own_old));
        // A folder that does not exist gives an empty list and no error, since there is nothing to
        // clean.
        QVERIFY(cleanup_old_autosaves(dir.filePath(QStringLiteral("missing")), own_old, now).isEmpty());
    }

    void only_loadable_autosaves_are_offered() {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTime();
        int age = 0;
        const auto add = [&](const char *name, const QByteArray &bytes) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            // Each call makes its file one minute older than the one before. All the unusable
            // files are added first and are therefore newer than the valid ones, so the search has
            // to pass over every one of them.
            write_file(path, bytes, now.addSecs(-60 * ++age));
            return path;
        };
        const QString own = dir.filePath(QStringLiteral("session_1_0000000000.velautosave"));  // not written yet
        add("session_2_0000000001.velautosave", autosave_bytes("24"));
        // 25.0 equals 25 as a number but is not an integer in JSON, and the version must be one.
        add("session_3_0000000002.velautosave", autosave_bytes("25.0"));
        add("session_4_0000000003.velautosave", autosave_bytes("\"25\""));
        add("session_5_0000000004.velautosave", autosave_bytes("25", "other_format"));
        // The document is otherwise valid but has no autosave section, so it is a project file
        // under an autosave's name.
        add("session_6_0000000005.velautosave", autosave_bytes("25", "velmora_project", false));
        // An autosave section that is present but empty is not enough either.
        add("session_7_0000000006.velautosave", "{\"format\": \"velmora_project\", \"version\": 25, \"autosave\": {}}");
        add("session_8_0000000007.velautosave", "{\"format\": \"velmora_pro");  // damaged
        // Five thousand open brackets would exhaust the stack of a parser that recurses without a
        // limit. The file has to be skipped like any other damaged one.
        add("session_9_0000000008.velautosave", QByteArray(5000, '['));       // hostile nesting
        const QString valid = add("session_10_0000000009.velautosave", autosave_bytes());
        const QString older_valid = add("session_11_0000000010.velautosave", autosave_bytes());
        // Nine minutes old, this is the newest file that can be loaded, although eight newer ones
        // exist.
        QCOMPARE(latest_recovery_candidate(dir.path(), own, now), std::optional<QString>(valid));
        // Answering No deletes the offered file; the next start offers the next one.
        QVERIFY(safe_unlink(valid));
        QCOMPARE(latest_recovery_candidate(dir.path(), own, now), std::optional<QString>(older_valid));
    }

    void the_own_file_is_never_offered() {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTime();
        const QString own = dir.filePath(QStringLiteral("session_1_0000000000.velautosave"));
        const QString other = dir.filePath(QStringLiteral("session_2_0000000000.velautosave"));
        write_file(own, autosave_bytes(), now);
        // A folder with nothing but the own file gives no candidate, even though that file could
        // be loaded.
        QCOMPARE(latest_recovery_candidate(dir.path(), own, now), std::nullopt);
        write_file(other, autosave_bytes(), now.addSecs(-5));
        // The other file is offered although the own one is 5 seconds newer.
        QCOMPARE(latest_recovery_candidate(dir.path(), own, now), std::optional<QString>(other));
    }

    void links_are_never_offered() {
        QTemporaryDir dir;
        const QDateTime now = QDateTime::currentDateTime();
        const QString real = dir.filePath(QStringLiteral("elsewhere.json"));
        write_file(real, autosave_bytes(), now);
        // The link has a valid name and leads to a valid document, so it can only be refused for
        // being a link.
        QVERIFY(QFile::link(real, dir.filePath(QStringLiteral("session_1_0000000000.velautosave"))));
        QCOMPARE(latest_recovery_candidate(dir.path(), QString(), now), std::nullopt);
    }

    void recovery_prompt_values() {
        const QDateTime modified(QDate(2026, 1, 2), QTime(3, 4, 5));
        Json doc = json_parse(std::string_view(
            R"({"project_path": "/p/doc.velprj", "reference_path": "", "base_path": "/v/base.mp4",
                "autosave": {"saved_at": "2026-12-14T10:00:00+09:00", "project_path": "/p/auto.velprj"}})"));
        // The project path in the autosave section wins over the one at the top level. The
        // reference path is empty, so the base path is shown in its place.
        RecoveryPromptValues values = velmora::recovery_prompt_values(doc, modified);
        QCOMPARE(values.saved_at, QStringLiteral("2026-12-14T10:00:00+09:00"));
        QCOMPARE(values.project, QStringLiteral("/p/auto.velprj"));
        QCOMPARE(values.reference, QStringLiteral("/v/base.mp4"));
        // The blanks and the capital letter have to be ignored for the mode to be recognised. This
        // section has neither a time nor a project path, so both fall back.
        doc = json_parse(std::string_view(R"({"sequence_reference_mode": " Independent ", "autosave": {"session_id": "x"}})"));
        values = velmora::recovery_prompt_values(doc, modified);
        // Without a saved time the prompt shows the file's modification time, in a form meant for
        // reading.
        QCOMPARE(values.saved_at, modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(values.project, QStringLiteral("未保存のプロジェクト"));
        QCOMPARE(values.reference, QStringLiteral("画像シーケンス"));
        // An empty document still gives a text for the reference, so the prompt has no blank in
        // it.
        QCOMPARE(velmora::recovery_prompt_values(Json::object(), modified).reference, QStringLiteral("不明"));
    }

    void startup_file_roles() {
        QTemporaryDir dir;
        const auto file = [&](const char *name) {
            const QString path = dir.filePath(QString::fromLatin1(name));
            write_file(path, "x", QDateTime::currentDateTime());
            return path;
        };
        // No argument, a missing file and a folder all have no role. The ending alone is not
        // enough: the missing file ends in .velprj.
        QCOMPARE(startup_file_role(QString()), StartupFileRole::None);
        QCOMPARE(startup_file_role(dir.filePath(QStringLiteral("missing.velprj"))), StartupFileRole::None);
        QCOMPARE(startup_file_role(dir.path()), StartupFileRole::None);
        // Endings are compared without regard to case.
        QCOMPARE(startup_file_role(file("a.VELPRJ")), StartupFileRole::ProjectDocument);
        QCOMPARE(startup_file_role(file("b.nvproj")), StartupFileRole::LegacyProject);
        QCOMPARE(startup_file_role(file("c.Velmora")), StartupFileRole::LegacyProject);
        // A file with none of the project endings is taken as reference media.
        QCOMPARE(startup_file_role(file("d.mp4")), StartupFileRole::ReferenceMedia);
    }

    // The cycle with a real writer thread into a private recovery folder: the
    // file carries its session id, a discard removes it.
    void autosave_written_by_the_worker_and_discarded() {
        QTemporaryDir dir;
        const QString root = resolve_autosave_root(roots_in(dir));
        const QString session = new_autosave_session_id();
        const QString path = QDir(root).filePath(autosave_file_name(session));

        // Replaces the recorded start of FakeHost with a real writer thread and passes its signals
        // on to the controller, as a window would have to.
        class WorkerHost : public FakeHost {
        public:
            // Set after construction, because the controller needs the host first and the host
            // needs the controller only once a write starts.
            AutosaveController *controller = nullptr;
            QString session;
            // Becomes null by itself when the worker is deleted, so the test can wait for the
            // deletion without touching a dead object.
            QPointer<AutosaveWriteWorker> worker;
            Json build_autosave_document() override {
                ProjectDocumentInputs in;
                in.autosave = AutosaveMetadata{QDateTime::currentDateTime(), QString(), session};
                return build_project_document(in);
            }
            void start_autosave_worker(const AutosaveWriteRequest &r, const QString &p) override {
                started.push_back(r);
                worker = new AutosaveWriteWorker(r.token, p, r.document);
                // The worker is also the receiver, and as an object it belongs to the thread that
                // created it. The signals sent from its run are therefore queued, and the
                // controller is called in the test's thread only.
                QObject::connect(worker, &AutosaveWriteWorker::succeeded, worker,
                                 [this](const QString &t, double ms) { controller->on_write_succeeded(t, ms); });
                QObject::connect(worker, &AutosaveWriteWorker::failed, worker,
                                 [this](const QString &t, const QString &m, double ms) { controller->on_write_failed(t, m, ms); });
                // The plain pointer is captured beside this because the member could refer to
                // another worker by then. The token is read before the deletion is requested.
                QObject::connect(worker, &QThread::finished, worker, [this, w = worker.data()] {
                    controller->on_write_finished(w->token());
                    w->deleteLater();
                });
                worker->start();
            }
        } host;
        host.session = session;
        double clock = 0.0;
        AutosaveController autosave(host, host.services, path, [&] { return clock; });
        host.controller = &autosave;
        autosave.mark_project_dirty();
        // Moves the clock past the quiet period after the edit, so the write starts at once
        // instead of setting the timer again.
        clock += 10.0;
        autosave.write_autosave();
        // Both conditions count: the controller must have seen the end of the write, and the
        // worker object must be gone before the host is destroyed.
        QTRY_VERIFY_WITH_TIMEOUT(!autosave.worker_running() && !host.worker, 10000);
        QVERIFY(!autosave.autosave_dirty());
        const Json written = read_project_document(path);
        QCOMPARE(json_qstring(written["autosave"]["session_id"]), session);
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("session_%1.velautosave").arg(session));
        // What the writer stores has to pass the same test that recovery applies at the next
        // start.
        QVERIFY(is_recovery_candidate_document(written));
        QVERIFY(QDir(root).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
        autosave.discard_current_autosave();
        QVERIFY(!QFile::exists(path));
    }

    // --- the cycle ---------------------------------------------------------------

    void edits_without_a_sequence_change_nothing() {
        FakeHost host;
        double clock = 100.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        // Without a sequence there is nothing worth saving, so the edit must leave no mark, no
        // revision and no timer.
        host.services.sequence = false;
        autosave.mark_project_dirty();
        QVERIFY(!autosave.manual_save_dirty() && !autosave.autosave_dirty() && !host.shown_dirty);
        QCOMPARE(autosave.revision(), 0);
        QVERIFY(host.timer_starts.empty());
        host.services.sequence = true;
        // A restore changes the project through the same paths as an edit, and those changes must
        // not make it look edited.
        host.restoring = true;
        autosave.mark_project_dirty();
        QCOMPARE(autosave.revision(), 0);
    }

    // The history's marks: a step moved away from the saved state leaves
    // the project unsaved, a step back to it clears the mark, unless an
    // edit the history does not hold came since; the autosave follows every
    // mark alike, and a project marked saved again starts afresh.
    void history_steps_back_to_the_saved_state_clear_the_unsaved_mark_data() {
        QTest::addColumn<bool>("outside_edit");   // an edit outside the history after the save
        QTest::addColumn<bool>("dirty_outright");  // the mark set outright (a failed save) after the save
        QTest::addColumn<bool>("clean_again");
        QTest::newRow("only history steps") << false << false << true;
        QTest::newRow("an edit outside the history") << true << false << false;
        QTest::newRow("a failed save") << false << true << false;
    }
    void history_steps_back_to_the_saved_state_clear_the_unsaved_mark() {
        QFETCH(bool, outside_edit);
        QFETCH(bool, dirty_outright);
        QFETCH(bool, clean_again);
        FakeHost host;
        double clock = 100.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        autosave.set_manual_save_dirty(false);  // saved
        // The argument tells whether the history now stands at the saved state; false means it has
        // moved away from it.
        autosave.mark_history_moved(false);
        QVERIFY(autosave.manual_save_dirty() && host.shown_dirty);
        if (outside_edit) autosave.mark_project_dirty();
        // A failed save sets the mark without any edit. A step back in the history cannot make up
        // for that, so the mark has to stay.
        if (dirty_outright) autosave.set_manual_save_dirty(true);
        // Taken here because the outside edit, where there is one, has already raised the
        // revision.
        const std::int64_t revision = autosave.revision();
        autosave.mark_history_moved(true);
        QCOMPARE(autosave.manual_save_dirty(), !clean_again);
        QCOMPARE(host.shown_dirty, !clean_again);
        QVERIFY(autosave.autosave_dirty());
        // A step back to the saved state still changes the project, so it counts as a revision and
        // the autosave has to be written again.
        QCOMPARE(autosave.revision(), revision + 1);
        // Saved again: the history's saved state counts from here.
        autosave.set_manual_save_dirty(false);
        autosave.mark_history_moved(false);
        QVERIFY(autosave.manual_save_dirty());
        autosave.mark_history_moved(true);
        QVERIFY(!autosave.manual_save_dirty() && !host.shown_dirty);
        // Ignored like any mark while a restore owns the project.
        autosave.mark_history_moved(false);
        host.restoring = true;
        autosave.mark_history_moved(true);
        // The step would have cleared the mark, but during the restore it is ignored, so the mark
        // stays from the step before.
        QVERIFY(autosave.manual_save_dirty());
    }

    void edits_postpone_the_write_until_the_quiet_period_ends() {
        FakeHost host;
        double clock = 100.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        // The edits fall at 100.0, 100.5, 101.0 and 101.5 s, and the clock then stands at 102.0 s.
        for (int i = 0; i < 4; ++i) {
            autosave.mark_project_dirty();
            clock += 0.5;
        }
        QCOMPARE(host.timer_starts, std::vector<int>({2500, 2500, 2500, 2500}));  // restarted by every edit
        QVERIFY(host.shown_dirty);
        QCOMPARE(autosave.revision(), 4);
        // The timer fires while the quiet period still runs (last edit 0.5 s ago).
        autosave.write_autosave();
        // The last edit was 0.5 s ago and 1.0 s is left of the quiet period, so that period is 1.5
        // s. The extra 300 ms make the timer fire safely after its end.
        QCOMPARE(host.timer_starts.back(), 1300);  // 1000 ms left + 300
        QCOMPARE(host.builds, 0);
        // The clock is now at 104.0 s, 2.5 s after the last edit and past the 1.5 s.
        clock += 2.0;
        autosave.write_autosave();
        QCOMPARE(host.builds, 1);
        QCOMPARE(host.started.size(), std::size_t(1));
        // One write covers all four edits, since the request carries the latest revision.
        QCOMPARE(host.started[0].revision, 4);
    }

    void backlogged_players_retry_every_800_ms() {
        FakeHost host;
        double clock = 100.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        autosave.mark_project_dirty();
        // A minute has passed since the edit, so the quiet period can no longer be what holds the
        // write back.
        clock += 60.0;
        host.backlogged = true;
        autosave.write_autosave();
        QCOMPARE(host.timer_starts.back(), 800);
        host.backlogged = false;
        // The backlog is cleared first, so the second wait of 800 ms comes from the blocked edits
        // alone.
        host.blocked = true;
        autosave.write_autosave();
        QCOMPARE(host.timer_starts.back(), 800);
        // The document is not even built while either condition holds, because building it is work
        // that would add to the load.
        QCOMPARE(host.builds, 0);
    }

    // An autosave is alive while its process runs and holds the run lock;
    // a dead process or a free lock leaves a crash's leftover.
    void writer_running_needs_a_live_process_and_its_lock() {
        QTemporaryDir dir;
        // Uses the id of this very process, so the process counts as running throughout and only
        // the lock changes the answer.
        const QString own_id = QString::number(::getpid()) + QStringLiteral("_00000000cc");
        const QString path = dir.filePath(autosave_file_name(own_id));
        // A live process is not enough: ids are used again by the system, and an unrelated program
        // may have this one now.
        QVERIFY(!autosave_writer_running(path));  // no lock file at all
        {
            AutosaveRunLock lock(dir.path(), own_id);
            QVERIFY(lock.held());
            QVERIFY(autosave_writer_running(path));
            // A second lock for the same session is refused even within one process, and letting
            // it go must not free the first.
            QVERIFY(!AutosaveRunLock(dir.path(), own_id).held());
            // Another process id that is not running.
            QVERIFY(!autosave_writer_running(dir.filePath(autosave_file_name(QStringLiteral("999999999_00000000cc")))));
            // The name holds no session id, so there is no process to look for and the answer is
            // no.
            QVERIFY(!autosave_writer_running(dir.filePath(QStringLiteral("other.velautosave"))));
        }
        QVERIFY(!autosave_writer_running(path));  // the lock was released
        // A released lock can be taken again, whether or not its file is still there.
        AutosaveRunLock again(dir.path(), own_id);
        QVERIFY(again.held());
        again.close_and_remove();
        QVERIFY(!QFileInfo::exists(again.path()));
    }

    // Killed runs leave their lock files; the recovery folder's clean-up
    // removes every lock nobody holds, and only those.
    void cleanup_removes_the_locks_of_ended_runs() {
        QTemporaryDir dir;
        const QString own_id = QString::number(::getpid()) + QStringLiteral("_00000000aa");
        const QString own = dir.filePath(autosave_file_name(own_id));
        AutosaveRunLock own_lock(dir.path(), own_id);
        // The process id in this name is made up, and the lock is held by the test itself. The
        // clean-up has to go by the lock, not by the number.
        AutosaveRunLock running(dir.path(), QStringLiteral("424242_00000000bb"));
        QVERIFY(own_lock.held() && running.held());
        QStringList killed;
        for (const QString &id : {QStringLiteral("1111_0000000001"), QStringLiteral("2222_0000000002")}) {
            // A lock file that nobody has locked is just what a killed run leaves behind.
            killed << dir.filePath(QStringLiteral("session_") + id + QStringLiteral(".lock"));
            QFile file(killed.back());
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // It has the ending of a lock file but not the name of a session, so it is not the
        // clean-up's to delete.
        const QString unrelated = dir.filePath(QStringLiteral("notes.lock"));
        QFile(unrelated).open(QIODevice::WriteOnly);
        // The autosave of the first ended run. Its lock goes, but the file itself must stay, as it
        // may be what the user wants to recover.
        const QString autosave = dir.filePath(autosave_file_name(QStringLiteral("1111_0000000001")));
        QFile(autosave).open(QIODevice::WriteOnly);

        const QStringList deleted = cleanup_old_autosaves(dir.path(), own, QDateTime::currentDateTime());
        QCOMPARE(deleted, killed);
        for (const QString &kept : {own_lock.path(), running.path(), unrelated, autosave})
            QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
        // The clean-up had to try the lock to learn that it is held, and that attempt must not
        // have taken it away from its holder.
        QVERIFY(!AutosaveRunLock(dir.path(), QStringLiteral("424242_00000000bb")).held());
        // A run that opened a lock file the clean-up then removed locks a
        // fresh one under the same name.
        running.close_and_remove();
        AutosaveRunLock next(dir.path(), QStringLiteral("424242_00000000bb"));
        // If the new lock were on the file already removed, it would be held but have no name, and
        // the next check of the folder would not see it. Hence the test also asks for the file
        // below.
        QVERIFY(next.held());
        QVERIFY(QFileInfo::exists(next.path()));
    }

    void forced_writes_during_a_restore_write_nothing() {
        FakeHost host;
        // The clock stands still, so the quiet period after the edit does not end in this test.
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [] { return 0.0; });
        autosave.mark_project_dirty();
        host.restoring = true;
        const std::size_t timers = host.timer_starts.size();
        // The first argument forces the write past the waiting rules, the second keeps it silent.
        // Even a forced write must not store a project that is only half restored.
        autosave.write_autosave(true, true);
        QCOMPARE(host.builds, 0);
        QCOMPARE(host.timer_starts.size(), timers);  // forced: no retry either
        host.restoring = false;
        host.busy_history = true;
        autosave.write_autosave();
        QCOMPARE(host.builds, 0);
        // The quiet period alone would have given 1500 + 300 = 1800 ms. The 2500 ms show that a
        // busy history is checked first and has its own wait.
        QCOMPARE(host.timer_starts.back(), 2500);
    }

    void waiting_requests_coalesce_and_late_successes_keep_the_project_dirty() {
        FakeHost host;
        double clock = 0.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        // Every call makes one more revision and moves the clock past the quiet period, so the
        // write is held back only by the worker that is still running.
        const auto edit_and_write = [&] {
            autosave.mark_project_dirty();
            clock += 10.0;
            autosave.write_autosave();
        };
        for (int i = 0; i < 5; ++i) autosave.mark_project_dirty();
        clock += 10.0;
        autosave.write_autosave();  // revision 5 starts
        edit_and_write();           // revision 6 waits
        // The token is kept as a copy, since the next request replaces the waiting one.
        const QString second = autosave.pending()->token;
        edit_and_write();           // revision 7 replaces it
        QVERIFY(autosave.pending()->token != second);
        // Nothing new was started: one write runs at a time, and at most one waits.
        QCOMPARE(host.started.size(), std::size_t(1));
        QCOMPARE(host.started[0].revision, 5);

        autosave.on_write_succeeded(host.started[0].token, 2.0);
        // A success clears the mark only when the revision written is the current one. Otherwise
        // the edits behind revisions 6 and 7 would be lost to the autosave.
        QVERIFY(autosave.autosave_dirty());  // revision 5 written, 7 current
        autosave.on_write_finished(host.started[0].token);
        QCOMPARE(host.started.size(), std::size_t(2));  // the waiting request starts at once
        // Revision 6 was never written on its own; revision 7 contains it.
        QCOMPARE(host.started[1].revision, 7);
        autosave.on_write_succeeded(host.started[1].token, 2.0);
        QVERIFY(!autosave.autosave_dirty());
        QCOMPARE(host.statuses().last(), QStringLiteral("編集内容を自動保存しました。||2500"));
        autosave.on_write_finished(host.started[1].token);
        QVERIFY(autosave.manual_save_dirty());  // an autosave is not a save
    }

    // Failures of any kind keep the project dirty and the retry scheduled.
    void unexpected_failures_keep_the_retry_schedule_data() {
        QTest::addColumn<bool>("build");
        QTest::addColumn<QString>("message");
        QTest::newRow("build") << true << QStringLiteral("too long");
        QTest::newRow("worker start") << false << QStringLiteral("no thread");
    }
    // FakeHost throws std::length_error from the build or std::runtime_error from the start,
    // neither of them one of the program's own error types. Neither may leave write_autosave(),
    // which a timer calls.
    void unexpected_failures_keep_the_retry_schedule() {
        QFETCH(bool, build);
        QFETCH(QString, message);
        FakeHost host;
        double clock = 0.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        autosave.mark_project_dirty();
        clock += 10.0;
        (build ? host.build_fails_unexpectedly : host.start_fails) = true;
        autosave.write_autosave();
        QCOMPARE(host.statuses().last(), QStringLiteral("自動保存に失敗しました: {0}|%1|8000").arg(message));
        // The retry is scheduled 8000 ms ahead, later than after an edit, so a lasting fault does
        // not cause constant attempts.
        QCOMPARE(host.timer_starts.back(), 8000);
        QVERIFY(autosave.autosave_dirty());
        host.build_fails_unexpectedly = host.start_fails = false;
        // There was no new edit and the clock has not moved. The retry alone must be enough, so
        // the failed attempt may not have left the controller believing that a write is running.
        autosave.write_autosave();
        QCOMPARE(int(host.started.size()), 1);
    }

    void failures_are_shown_once_and_retried() {
        FakeHost host;
        double clock = 0.0;
        AutosaveController autosave(host, host.services, QStringLiteral("/r/a.velautosave"), [&] { return clock; });
        autosave.mark_project_dirty();
        clock += 10.0;
        host.build_fails = true;
        autosave.write_autosave();
        QCOMPARE(host.statuses().last(), QStringLiteral("自動保存に失敗しました: {0}|no space|8000"));
        QCOMPARE(host.timer_starts.back(), 8000);
        autosave.write_autosave();
        // The second attempt failed with the same text, and repeating it every few seconds would
        // cover other messages.
        QCOMPARE(host.statuses().size(), 1);  // the same message is not shown again
        host.build_fails = false;
        autosave.write_autosave();
        const QString token = host.started.back().token;
        autosave.on_write_failed(token, QStringLiteral("disk full"), 1.0);
        // A different reason is shown again. It arrives from the worker this time, but takes the
        // same form as a failed build.
        QCOMPARE(host.statuses().last(), QStringLiteral("自動保存に失敗しました: {0}|disk full|8000"));
        QVERIFY(autosave.autosave_dirty());
        QCOMPARE(host.timer_starts.back(), 8000);
        autosave.on_write_finished(token);
        // When the worker ends, the project is still dirty, so the timer is set once more, now
        // with the normal delay.
        QCOMPARE(host.timer_starts.back(), 2500);
    }

    void discarding_during_a_write_deletes_the_file_when_it_ends() {
        QTemporaryDir dir;
        const QString path = dir.filePath(autosave_file_name(QStringLiteral("1_0123456789")));
        const QString recovered = dir.filePath(QStringLiteral("session_9_aaaaaaaaaa.velautosave"));
        FakeHost host;
        double clock = 0.0;
        AutosaveController autosave(host, host.services, path, [&] { return clock; });
        write_file(recovered, autosave_bytes(), QDateTime::currentDateTime());
        // Names the file the project was recovered from. It must outlive the recovery until the
        // same state is safely stored in the session's own file.
        autosave.set_recovery_source(recovered);
        autosave.mark_project_dirty();
        clock += 10.0;
        autosave.write_autosave();
        const QString token = host.started.back().token;
        autosave.discard_current_autosave();
        // The running write is asked to stop, but the request may come too late, which the next
        // steps play through.
        QCOMPARE(host.interrupts, 1);
        QVERIFY(!autosave.autosave_dirty());
        // The worker wrote the file anyway before it saw the request.
        write_file(path, autosave_bytes(), QDateTime::currentDateTime());
        // The success belongs to a discarded write, so it leads to the file being deleted and not
        // to the mark being cleared.
        autosave.on_write_succeeded(token, 1.0);
        QVERIFY(!QFile::exists(path));
        // The file is put back to show that the end of the thread deletes it again. After that
        // point no writer is left that could create it.
        write_file(path, autosave_bytes(), QDateTime::currentDateTime());
        autosave.on_write_finished(token);
        QVERIFY(!QFile::exists(path));
        QVERIFY(QFile::exists(recovered));  // an ignored write never counts as the recovered state saved

        // A write of the current state deletes the recovery source.
        autosave.mark_project_dirty();
        clock += 10.0;
        // Not forced but silent: the write follows the normal rules and shows no message when it
        // succeeds.
        autosave.write_autosave(false, true);
        autosave.on_write_succeeded(host.started.back().token, 1.0);
        // Now the recovered state is stored in the own file, so the old one is no longer needed
        // and would only be offered again at the next start.
        QVERIFY(!QFile::exists(recovered));
        QVERIFY(autosave.recovery_source().isEmpty());
        QVERIFY(!host.statuses().contains(QStringLiteral("編集内容を自動保存しました。||2500")));  // silent
    }

    // The autosave document leaves its snapshot to the writer thread, which
    // puts the shared snapshot in its place, fit for a document.
    void writer_fills_in_the_shared_snapshot() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("deferred.velprj"));
        ProjectDocumentInputs in;
        // The null only marks the place of the section; the writer thread fills it, which keeps
        // the copying of a large snapshot off the calling thread.
        in.snapshot = Json(nullptr);
        in.autosave = AutosaveMetadata{QDateTime::currentDateTime(), QString(), new_autosave_session_id()};
        const DocumentPtr document = std::make_shared<const Json>(build_project_document(in));
        Json clip = LayerState{}.to_dict();
        clip["layer_id"] = "a";
        // JSON has no way to write a number that is not a number, so this value has to be repaired
        // before the document is written.
        clip["opacity"] = std::numeric_limits<double>::quiet_NaN();
        const SnapshotPtr snapshot =
            make_snapshot(EditableSnapshot(Json{{"sequence", Json::object()}, {"layers", Json::array({clip})}}));
        AutosaveWriteWorker worker(QStringLiteral("0123456789abcdef0123456789abcdef"), path, document, nullptr, snapshot);
        QSignalSpy succeeded(&worker, &AutosaveWriteWorker::succeeded);
        worker.start();
        // wait() blocks without running an event loop. The spy still sees the signal, as it is
        // called directly in the thread that sends it.
        QVERIFY(worker.wait(velmora::testing::scaled_ms(10000)));
        QCOMPARE(succeeded.size(), 1);
        const Json written = read_project_document(path);
        QVERIFY(written["snapshot"]["layers"][0]["layer_id"] == Json("a"));
        // The unusable opacity became 1.0, so the clip is kept and can be read.
        QCOMPARE(written["snapshot"]["layers"][0]["opacity"].get<double>(), 1.0);  // made readable
        std::vector<std::string> keys, expected;
        // Keys are collected from both documents in their stored order, so a snapshot added at the
        // end instead of in its place would fail the comparison.
        for (auto it = written.begin(); it != written.end(); ++it) keys.push_back(it.key());
        for (auto it = document->begin(); it != document->end(); ++it) expected.push_back(it.key());
        QCOMPARE(keys, expected);  // the section keeps its place
        // The document is shared and const, so the worker has to put the snapshot into a copy of
        // its own.
        QVERIFY((*document)["snapshot"].is_null());  // the shared document is not changed
    }

    void committed_snapshot_reuse() {
        const Json committed = json_parse(std::string_view(
            R"({"sequence": {}, "layers": [{"layer_id": "a"}, {"layer_id": "b"}], "tracks": [{"track_id": "t"}],
                "selected_layer_id": null, "selected_layer_ids": [], "sequence_duration_ms": 5})"));
        // The clips are compared as a set: the order in which the ids are given does not matter.
        QVERIFY(committed_snapshot_matches(committed, {"b", "a"}, {"t"}));
        QVERIFY(!committed_snapshot_matches(committed, {"a"}, {"t"}));
        // The number of clips fits but one id differs, so comparing the counts would not be
        // enough.
        QVERIFY(!committed_snapshot_matches(committed, {"a", "c"}, {"t"}));
        // With no ids on either side the lists would agree, but a snapshot without its sections is
        // not one that can be reused.
        QVERIFY(!committed_snapshot_matches(Json::object(), {}, {}));
        const EditableSnapshot shared(committed);
        // Only the selection and the duration are taken from the present state; everything else
        // comes from the committed snapshot.
        const EditableSnapshot reused_value = autosave_snapshot_from_committed(shared, QStringLiteral("a"), {"a"}, 900);
        // The capture shares the committed clips and tracks instead of copying them.
        QVERIFY(reused_value.layers() == shared.layers() && reused_value.tracks() == shared.tracks());
        const Json reused = reused_value.to_json();
        QCOMPARE(json_qstring(reused["selected_layer_id"]), QStringLiteral("a"));
        // The committed duration was 5, so 900 shows that the new value replaced it.
        QCOMPARE(reused["sequence_duration_ms"].get<int>(), 900);
        QCOMPARE(committed["sequence_duration_ms"].get<int>(), 5);  // the committed snapshot is never changed
        QStringList keys;
        for (const auto &[key, value] : reused.items()) keys << QString::fromStdString(key);
        QCOMPARE(keys.first(), QStringLiteral("sequence"));
        // The duration was last in the committed snapshot and is last here too. Replacing a value
        // must not move its key, as the written file follows this order.
        QCOMPARE(keys.last(), QStringLiteral("sequence_duration_ms"));
    }
};

QTEST_GUILESS_MAIN(TestAutosave)
#include "tst_autosave.moc"
