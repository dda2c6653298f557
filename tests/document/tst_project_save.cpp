// The save command: naming rules, refusals, synchronous saves, coalescing
// of asynchronous saves, project generations and failure handling.
#include "core/atomic_write.h"
#include "support/fake_host_services.h"
#include "document/document_writer.h"
#include "core/errors.h"
#include "document/project_save.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <memory>
#include <utility>

using namespace velmora;

namespace {

// Drives ProjectSaveController against a host that records what it is told, so that the save rules
// can be checked without a window. A save asks the host for a path and a document, and an
// asynchronous one ends in start_save_worker, which stores the request in a list. Unless a
// launcher is set, nothing is written then, and the test plays the writer by reporting success or
// failure by token and afterwards the end of the write. That order matters, because a waiting
// request starts once the running write is over. The tests with a launcher run real worker
// threads, and they must keep the host and controller alive until those have reported back.
class FakeSaveHost : public ProjectSaveHost {
public:
    bool loading = false;
    velmora::testing::FakeHostServices services{true};
    // An empty optional is a cancelled dialog and also the default, so a test that leaves the path
    // empty has to set an answer before a save can go through.
    std::optional<QString> dialog_answer;
    QString proposed;
    QString path;
    std::int64_t revision = 0;
    // Starts as true so that a later check for false proves the controller cleared the mark
    // through set_manual_save_dirty.
    bool dirty = true;
    bool busy = false;
    // Doubles as the content stamp "n" of each document, which lets a test tell from the written
    // data which save it came from.
    int build_count = 0;
    bool build_fails = false;
    QStringList recents;
    int discards = 0;
    QStringList boxes;  // "title|text"
    // Holds copies in the order the writes were started. A push may move the elements, so a token
    // or request needed across a call that can start another write is copied out first.
    std::vector<ProjectSaveRequest> started;
    int resumes = 0;
    QStringList metrics;
    // Writes really run on worker threads when set.
    std::function<void(const ProjectSaveRequest &)> launcher;
    // When set, each document leaves its snapshot to the writer, which makes
    // it with this (on whichever thread writes).
    std::function<SnapshotPtr()> snapshot_maker;
    // Filled by build_document and emptied by take_document_snapshot, so it must be taken after
    // the build it belongs to.
    DeferredSnapshot left_snapshot;

    bool project_load_in_progress() const override { return loading; }
    void prepare_for_save() override {}
    // Keeps the proposal before answering, so a cancelled dialog still shows which path was
    // offered.
    std::optional<QString> choose_save_path(const QString &p) override {
        proposed = p;
        return dialog_answer;
    }
    QString default_save_path() const override { return QStringLiteral("/proposed/x.velprj"); }
    QString project_path() const override { return path; }
    void set_project_path(const QString &p) override { path = p; }
    // Counts before it can throw, so a failed build uses up a number too. The two empty layers
    // give worker_detail something to count.
    Json build_document() override {
        ++build_count;
        if (build_fails) throw ValueError(QStringLiteral("build failed"));
        Json doc = Json::object();
        doc["format"] = "velmora_project";
        doc["n"] = build_count;
        doc["snapshot"] = Json{{"layers", Json::array({Json::object(), Json::object()})}};
        // The inline snapshot is removed and the maker is kept aside instead. A layer found in the
        // written file can then only have come from the maker.
        if (snapshot_maker) {
            doc.erase("snapshot");
            left_snapshot = DeferredSnapshot{snapshot_maker, 1};
        }
        return doc;
    }
    // The exchange leaves an empty snapshot behind, so one maker goes to one request and is not
    // handed out again with a later document.
    DeferredSnapshot take_document_snapshot() override { return std::exchange(left_snapshot, DeferredSnapshot{}); }
    std::int64_t autosave_revision() const override { return revision; }
    void remember_recent_project(const QString &p) override { recents << p; }
    void discard_autosave_and_recovery_source() override { ++discards; }
    void set_manual_save_dirty(bool d) override { dirty = d; }
    void show_information(const QString &t, const QString &x) override { boxes << t + u'|' + x; }
    void show_critical(const QString &t, const QString &x) override { boxes << t + u'|' + x; }
    void apply_save_busy(bool b) override { busy = b; }
    // Records the request before launching it. Without a launcher the write counts as running
    // until the test calls on_save_finished.
    void start_save_worker(const ProjectSaveRequest &r) override {
        started.push_back(r);
        if (launcher) launcher(r);
    }
    void resume_background_work() override { ++resumes; }
    void record_metric(const QString &c, double, const QString &d, double) override { metrics << c + u' ' + d; }

public:
    // The hooks this test does not watch.
    QString translate(const QString &text) const override { return text; }
};

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. Hosts and controllers are locals, so no test depends on what an earlier one left
// behind.
class TestProjectSave : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void project_extension_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("other extension") << "/v/clip.mp4" << "/v/clip.velprj";
        QTest::newRow("no extension") << "/v/clip" << "/v/clip.velprj";
        // The extension is matched without regard to case, and a name that already has it keeps
        // its own spelling.
        QTest::newRow("upper case kept") << "/v/clip.VELPRJ" << "/v/clip.VELPRJ";
        QTest::newRow("last extension only") << "/v/a.b.mp4" << "/v/a.b.velprj";
        // A dot in a folder name is not the start of an extension, so the new one is appended to
        // the file name and the folder stays as it was.
        QTest::newRow("dotted folder") << "/v.d/clip" << "/v.d/clip.velprj";
    }
    void project_extension() {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QCOMPARE(with_project_extension(chosen), written);
    }

    void name_stem_and_proposed_path() {
        // The clip listed first must not win just by its position: the expected stem comes from
        // the second one. The third has the same two numbers as the second but no path to take a
        // name from.
        std::vector<ClipNamingInfo> clips = {{500, 0, QStringLiteral("b"), QStringLiteral("/i/later.png")},
                                             {0, 2, QStringLiteral("Z"), QStringLiteral("/i/holiday.png")},
                                             {0, 2, QStringLiteral("a"), QString()}};
        // Each call takes away one more source, which shows the order of preference: the video,
        // then the project, then the clips, then a fixed word.
        QCOMPARE(sequence_name_stem(QStringLiteral("/v/lecture.mp4"), QStringLiteral("/p/x.velprj"), clips),
                 QStringLiteral("lecture"));
        QCOMPARE(sequence_name_stem(QString(), QStringLiteral("/p/x.velprj"), clips), QStringLiteral("x"));
        QCOMPARE(sequence_name_stem(QString(), QString(), clips), QStringLiteral("holiday"));
        QCOMPARE(sequence_name_stem(QString(), QString(), {}), QStringLiteral("slideshow"));
        // Here the project comes before the video, the reverse of the stem's order. An existing
        // project keeps its folder and stem, so /p/x.json becomes /p/x.velprj although a video is
        // given.
        QCOMPARE(default_project_save_path(QStringLiteral("/p/x.json"), QStringLiteral("/v/l.mp4"), clips, "/out"),
                 QStringLiteral("/p/x.velprj"));
        QCOMPARE(default_project_save_path(QString(), QStringLiteral("/v/l.mp4"), clips, "/out"), QStringLiteral("/v/l.velprj"));
        QCOMPARE(default_project_save_path(QString(), QString(), clips, "/out"), QStringLiteral("/i/holiday.velprj"));
        // The fallback folder is used when neither a project, a video nor a clip supplies one; the
        // calls above pass it as well and ignore it.
        QCOMPARE(default_project_save_path(QString(), QString(), {}, "/out"), QStringLiteral("/out/slideshow.velprj"));
    }

    void refusals_change_nothing() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.loading = true;
        QVERIFY(!save.save_project());
        QCOMPARE(host.boxes.last(), QStringLiteral("プロジェクト復元中|プロジェクトの復元が完了してから保存してください。"));
        host.loading = false;
        host.services.sequence = false;
        QVERIFY(!save.save_project());
        QCOMPARE(host.boxes.last(), QStringLiteral("プロジェクト保存|先にシーケンスを作成してください。"));
        host.services.sequence = true;
        host.dialog_answer.reset();  // cancelled dialog
        QVERIFY(!save.save_project());
        // Shows that this attempt got as far as the dialog, unlike the two refused before it.
        QCOMPARE(host.proposed, QStringLiteral("/proposed/x.velprj"));
        // The document is built after a path is settled, so giving up in the dialog costs no
        // build.
        QCOMPARE(host.build_count, 0);
        QVERIFY(host.path.isEmpty());
        QCOMPARE(save.request_total(), 0);
    }

    void synchronous_save_writes_at_once() {
        QTemporaryDir dir;
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        // The path is still empty, so the dialog is asked. Its .mp4 answer also checks that the
        // chosen name passes through the extension rule before writing.
        host.dialog_answer = dir.filePath(QStringLiteral("clip.mp4"));
        QVERIFY(save.save_project(false, true));
        const QString written = dir.filePath(QStringLiteral("clip.velprj"));
        QVERIFY(QFile::exists(written));
        QCOMPARE(host.path, written);
        QCOMPARE(host.recents, QStringList({written}));
        QCOMPARE(host.discards, 1);
        QVERIFY(!host.dirty);
        QCOMPARE(host.services.statuses.back().text, QStringLiteral("プロジェクトを保存しました：{0}"));
        QCOMPARE(host.services.statuses.back().arguments, QStringList({written}));
        // A synchronous save shows its message with a timeout of 0, while the asynchronous one
        // below uses 5000 for the same text.
        QCOMPARE(host.services.statuses.back().timeout_ms, 0);

        // A failing write restores the previous path and shows the error.
        host.dirty = true;
        // clip.velprj is a regular file by now, so nothing can be created beneath it and the write
        // has to fail. The first argument of the next call makes the dialog appear although a path
        // is already set.
        host.dialog_answer = dir.filePath(QStringLiteral("clip.velprj/inside/x.velprj"));
        QVERIFY(!save.save_project(true, true));
        QCOMPARE(host.path, written);
        QVERIFY(host.dirty);
        QVERIFY(host.boxes.last().startsWith(QStringLiteral("保存エラー|")));
        // Hidden files are listed too, so a leftover temporary file with a leading dot would also
        // be found.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());

        // A document that cannot be built.
        host.build_fails = true;
        // The build throws before anything is written, and the text of the exception becomes the
        // text of the error box.
        QVERIFY(!save.save_project(false, true));
        QCOMPARE(host.path, written);
        QCOMPARE(host.boxes.last(), QStringLiteral("保存エラー|build failed"));
    }

    // No launcher is set, so write 1 stays open while saves 2 and 3 arrive. Save 2 waits, save 3
    // takes its place, and documents 1 and 3 are the ones handed to a writer.
    void three_saves_cost_two_writes() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = QStringLiteral("/p/a.velprj");
        QVERIFY(save.save_project());
        QVERIFY(host.busy);
        QVERIFY(save.save_project());
        QCOMPARE(host.services.statuses.back().text, QStringLiteral("保存待ちの内容を最新状態へ更新しました：{0}"));
        QCOMPARE(host.services.statuses.back().arguments, QStringList({QStringLiteral("a.velprj")}));
        QCOMPARE(host.services.statuses.back().timeout_ms, 3500);
        // Read before the third save, because after it pending() refers to the newer request.
        const QString second = save.pending()->token;
        QVERIFY(save.save_project());
        QVERIFY(!save.has_context(second));  // the replaced request is dropped unwritten
        // Counts replaced requests and not waiting ones: of three requests, only the second was
        // replaced.
        QCOMPARE(save.coalesced_total(), 1);
        QCOMPARE(save.request_total(), 3);
        QCOMPARE(host.started.size(), std::size_t(1));
        QCOMPARE(ProjectSaveController::worker_detail(host.started[0]), QStringLiteral("revision=0 layers=2 path=a.velprj"));

        // A copy is needed because finishing this write pushes the next request into the vector,
        // and a reference to the old element could dangle.
        const QString first = host.started[0].token;
        save.on_save_succeeded(first, host.path, 3.0);
        save.on_save_finished(first);
        QCOMPARE(host.started.size(), std::size_t(2));
        // Each of the three calls built a document at once, waiting or not, so the last one
        // carries 3 and document 2 is dropped.
        QCOMPARE((*host.started[1].document)["n"].get<int>(), 3);  // the newest content
        // The busy state spans both writes. Clearing it in between would let background work
        // resume just as the second write begins.
        QVERIFY(host.busy);
        QCOMPARE(host.resumes, 0);
        save.on_save_succeeded(host.started[1].token, host.path, 3.0);
        save.on_save_finished(host.started[1].token);
        QVERIFY(!host.busy);
        QCOMPARE(host.resumes, 1);
        QCOMPARE(save.completed_total(), 2);
        QCOMPARE(host.services.statuses.back().text, QStringLiteral("プロジェクトを保存しました：{0}"));
        QCOMPARE(host.services.statuses.back().timeout_ms, 5000);
        QVERIFY(!host.dirty);
    }

    // An asynchronous save can queue behind the running write, but a synchronous one must return
    // with its result and so is turned away. The build count of 1 shows that this happens before a
    // document is built.
    void synchronous_save_is_refused_while_a_write_runs() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = QStringLiteral("/p/a.velprj");
        QVERIFY(save.save_project());
        QVERIFY(!save.save_project(false, true));
        QCOMPARE(host.boxes.last(), QStringLiteral("プロジェクト保存|現在の保存処理が完了してから、もう一度操作してください。"));
        QCOMPARE(host.build_count, 1);
    }

    void a_save_finishing_after_new_or_open_only_touches_recents() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = QStringLiteral("/p/old.velprj");
        QVERIFY(save.save_project());
        QVERIFY(save.save_project());  // waits
        const QString running = host.started[0].token;
        save.advance_generation();     // a document is opened
        // Advancing the generation drops the waiting request at once. The running write cannot be
        // recalled, so its result still arrives and has to be recognised as belonging to the old
        // project.
        QVERIFY(!save.pending());
        host.path = QStringLiteral("/p/new.velprj");
        host.dirty = true;
        // The number of messages is compared rather than the last text, since the earlier saves
        // may already have left messages here.
        const std::size_t statuses = host.services.statuses.size();
        save.on_save_succeeded(running, QStringLiteral("/p/old.velprj"), 1.0);
        save.on_save_finished(running);
        // The old file did reach the disk, so it belongs in the recent list. Path, unsaved mark
        // and autosave belong to the new project and stay untouched.
        QCOMPARE(host.recents, QStringList({QStringLiteral("/p/old.velprj")}));
        QCOMPARE(host.path, QStringLiteral("/p/new.velprj"));
        QVERIFY(host.dirty);
        QCOMPARE(host.discards, 0);
        QCOMPARE(host.services.statuses.size(), statuses);
        QCOMPARE(host.started.size(), std::size_t(1));  // the waiting request is never written
        // The end of an abandoned write must still release the busy state, or the new project
        // would stay blocked.
        QVERIFY(!host.busy);

        // A failure of an abandoned generation only says so in the status bar.
        QVERIFY(save.save_project());
        const QString token = host.started.back().token;
        save.advance_generation();
        save.on_save_failed(token, QStringLiteral("/p/new.velprj"), QStringLiteral("disk full"), 1.0);
        QCOMPARE(host.services.statuses.back().text, QStringLiteral("以前のプロジェクトの保存に失敗しました：{0} / {1}"));
        QCOMPARE(host.services.statuses.back().arguments, QStringList({QStringLiteral("/p/new.velprj"), QStringLiteral("disk full")}));
        QCOMPARE(host.services.statuses.back().timeout_ms, 10000);
        // The failure is counted even though its generation has been abandoned.
        QCOMPARE(save.failed_total(), 1);
    }

    void failed_save_restores_the_previous_path_unless_a_request_waits() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.dialog_answer = QStringLiteral("/p/first.velprj");
        QVERIFY(save.save_project());  // never saved before: previous path none
        QCOMPARE(host.path, QStringLiteral("/p/first.velprj"));
        const QString token = host.started[0].token;
        save.on_save_failed(token, host.path, QStringLiteral("denied"), 1.0);
        // The path was set when the save was accepted, so a failure has to take it back. The value
        // before was empty, and the next save therefore asks the dialog again.
        QVERIFY(host.path.isEmpty());
        QVERIFY(host.dirty);
        QCOMPARE(host.boxes.last(), QStringLiteral("保存エラー|denied"));
        save.on_save_finished(token);

        QVERIFY(save.save_project());
        QVERIFY(save.save_project());  // waits for the first
        const QString running = host.started.back().token;
        save.on_save_failed(running, host.path, QStringLiteral("denied"), 1.0);
        // Restoring the path here would pull it away from the request that is about to write to
        // it.
        QCOMPARE(host.path, QStringLiteral("/p/first.velprj"));  // the waiting request will write it
        save.on_save_finished(running);
        // The three starts are the first failed write, the second failed write and the request
        // that waited behind it. A failure does not cancel the queue.
        QCOMPARE(host.started.size(), std::size_t(3));
    }

    void edits_during_the_write_keep_the_unsaved_mark() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = QStringLiteral("/p/a.velprj");
        // The request keeps the revision from the moment it was made. With 4 in the request and 5
        // in the host on success, the file lacks the last edit, so the project stays unsaved and
        // the autosave is kept.
        host.revision = 4;
        QVERIFY(save.save_project());
        host.revision = 5;  // an edit while writing
        save.on_save_succeeded(host.started[0].token, host.path, 1.0);
        QVERIFY(host.dirty);
        QCOMPARE(host.discards, 0);
        QCOMPARE(host.services.statuses.back().text, QStringLiteral("プロジェクトを保存しました（保存開始後の変更は未保存です）：{0}"));
        QCOMPARE(host.services.statuses.back().timeout_ms, 6000);
    }

    void rolled_back_load_gives_saves_back_to_the_restored_project() {
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = QStringLiteral("/p/a.velprj");
        QVERIFY(save.save_project());
        QVERIFY(save.save_project());
        // The checkpoint must be taken before the generation advances, since advancing discards
        // the waiting request that the rollback has to bring back.
        const ProjectSaveCheckpoint checkpoint = save.capture_checkpoint();
        save.advance_generation();  // the load starts
        save.restore_checkpoint(checkpoint);  // and rolls back
        QVERIFY(save.pending());
        const QString running = host.started[0].token;
        save.on_save_succeeded(running, host.path, 1.0);
        // In an abandoned generation the same result leaves the autosave alone. One discard shows
        // that the running write counts as the current project's again.
        QCOMPARE(host.discards, 1);  // the result still reaches the restored project
        save.on_save_finished(running);
        QCOMPARE(host.started.size(), std::size_t(2));  // the queued save runs after the rollback
        save.on_save_succeeded(host.started[1].token, host.path, 1.0);
        QVERIFY(!host.dirty);
    }

    // A save that finishes while a load runs, then a rolled-back load: the
    // request queued before the load has no running write to follow any
    // more, so it must not come back and write its older document over the
    // file after the next Save.
    void a_rolled_back_load_replays_no_save_that_finished_during_it() {
        QTemporaryDir dir;
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = dir.filePath(QStringLiteral("a.velprj"));
        // Index of the next started write to finish. It outlives each call of the lambda, so a
        // second call continues where the first one stopped.
        std::size_t written = 0;
        const auto finish_writes = [&] {
            // The writer's signals for every started write, in order; a
            // finished write may start the next one.
            while (written < host.started.size()) {
                // Copied because on_save_finished can push into the vector and move the element
                // while its token is still in use.
                const ProjectSaveRequest request = host.started[written++];
                atomic_write_project_json(request.output_path, *request.document, true);
                save.on_save_succeeded(request.token, request.output_path, 1.0);
                save.on_save_finished(request.token);
            }
        };
        QVERIFY(save.save_project());  // write 1 runs
        QVERIFY(save.save_project());  // request 2 waits for it
        const QString queued = save.pending()->token;

        const ProjectSaveCheckpoint checkpoint = save.capture_checkpoint();
        save.advance_generation();  // the load starts
        // Request 2 was dropped when the generation advanced, so the loop finishes write 1 and
        // finds no further one.
        finish_writes();            // write 1 ends during the load
        QVERIFY(!host.busy);
        save.restore_checkpoint(checkpoint);  // the load rolls back

        QVERIFY(!save.pending());
        QVERIFY(!save.has_context(queued));
        QVERIFY(!save.save_in_progress());

        ++host.revision;  // an edit on the restored project, then Save
        QVERIFY(save.save_project());
        QCOMPARE(host.started.size(), std::size_t(2));
        // Build 1 was written, build 2 was queued and lost in the load, and build 3 belongs to the
        // new Save.
        QCOMPARE((*host.started[1].document)["n"].get<int>(), 3);
        finish_writes();
        QCOMPARE(host.started.size(), std::size_t(2));  // nothing from before the load is written
        // Reading the file back proves that the disk holds document 3, and that the stale document
        // 2 did not land on top of it.
        QCOMPARE(read_project_document(host.path)["n"].get<int>(), 3);
        QVERIFY(!host.busy);
        QVERIFY(!host.dirty);
    }

    // The snapshot a document leaves to its writer is made on the writer's
    // thread, so the window never converts the clips itself; only a save a
    // prompt waits for makes it at once.  A snapshot that cannot be made
    // fails the write like any other error: the old file stays, no temporary
    // file is left and the failure is reported.
    void snapshot_is_made_by_the_writer_data() {
        QTest::addColumn<bool>("synchronous");
        QTest::addColumn<bool>("make_fails");
        QTest::newRow("background") << false << false;
        QTest::newRow("synchronous") << true << false;
        QTest::newRow("background, cannot be made") << false << true;
        QTest::newRow("synchronous, cannot be made") << true << true;
    }
    void snapshot_is_made_by_the_writer() {
        QFETCH(bool, synchronous);
        QFETCH(bool, make_fails);
        QTemporaryDir dir;
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = dir.filePath(QStringLiteral("deferred.velprj"));
        const QByteArray old_bytes = "{\"old\": true}\n";
        {
            // The inner scope closes the file, so its bytes are flushed and it is not held open
            // when the save replaces it.
            QFile file(host.path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(old_bytes);
        }
        // Atomic because a worker thread may store it while the test thread reads it. Null means
        // that the maker has not run yet.
        std::atomic<QThread *> made_on{nullptr};
        host.snapshot_maker = [&made_on, make_fails]() -> SnapshotPtr {
            made_on = QThread::currentThread();
            if (make_fails) throw ValueError(QStringLiteral("snapshot failed"));
            return make_snapshot(EditableSnapshot(Json{{"layers", Json::array({Json{{"layer_id", "made"}}})}}));
        };
        host.launcher = [&](const ProjectSaveRequest &r) {
            auto *worker = new ProjectSaveWorker(r.token, r.output_path, r.document, true, this, r.snapshot);
            // With this object as context the handlers run on the test's thread, through its event
            // loop. The controller and the host are therefore not touched from the worker thread.
            connect(worker, &ProjectSaveWorker::succeeded, this,
                    [&](const QString &t, const QString &p, double ms) { save.on_save_succeeded(t, p, ms); });
            connect(worker, &ProjectSaveWorker::failed, this,
                    [&](const QString &t, const QString &p, const QString &m, double ms) { save.on_save_failed(t, p, m, ms); });
            // Queued after the worker's result signal, so the controller learns the outcome before
            // the end. The pointer is captured by value because the local is gone by then, and
            // deletion waits until the token has been read.
            connect(worker, &QThread::finished, this, [&, worker] {
                save.on_save_finished(worker->token());
                worker->deleteLater();
            });
            worker->start();
        };
        // A synchronous save returns the outcome of the write. An asynchronous one returns true
        // once it is accepted, so a snapshot that fails later shows up in the error box instead.
        QCOMPARE(save.save_project(false, synchronous), synchronous ? !make_fails : true);
        if (!synchronous) QCOMPARE(made_on.load(), nullptr);  // not made while the command ran
        // The wait runs the event loop that delivers the queued signals. It also keeps the locals
        // alive, which the lambdas capture by reference.
        QTRY_VERIFY_WITH_TIMEOUT(!save.save_in_progress(), 10000);
        QVERIFY(made_on.load());
        QCOMPARE(made_on.load() == QThread::currentThread(), synchronous);
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden).isEmpty());
        if (make_fails) {
            // Comparing the whole list also proves that the error was shown exactly once, with the
            // same text in both modes.
            QCOMPARE(host.boxes, QStringList({QStringLiteral("保存エラー|snapshot failed")}));
            QVERIFY(host.dirty);
            QFile file(host.path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), old_bytes);
            return;
        }
        QVERIFY(host.boxes.isEmpty());
        const Json written = read_project_document(host.path);
        // build_document removed its inline snapshot, so this layer must come from the maker and
        // have been merged into the document before writing.
        QCOMPARE(written["snapshot"]["layers"][0]["layer_id"].get<std::string>(), std::string("made"));
        QCOMPARE(written["n"].get<int>(), 1);
    }

    // Real writer threads: a burst of saves ends in at most two writes and
    // the file holds the newest document.
    void burst_of_saves_on_real_threads() {
        QTemporaryDir dir;
        FakeSaveHost host;
        ProjectSaveController save(host, host.services);
        host.path = dir.filePath(QStringLiteral("burst.velprj"));
        int finished = 0;
        host.launcher = [&](const ProjectSaveRequest &r) {
            // No snapshot is passed, as snapshot_maker is unset and the documents carry theirs
            // inline.
            auto *worker = new ProjectSaveWorker(r.token, r.output_path, r.document, true, this);
            connect(worker, &ProjectSaveWorker::succeeded, this,
                    [&](const QString &t, const QString &p, double ms) { save.on_save_succeeded(t, p, ms); });
            connect(worker, &ProjectSaveWorker::failed, this,
                    [&](const QString &t, const QString &p, const QString &m, double ms) { save.on_save_failed(t, p, m, ms); });
            connect(worker, &QThread::finished, this, [&, worker] {
                save.on_save_finished(worker->token());
                worker->deleteLater();
                // Raised in the same handler that ends the save, so the wait below cannot observe
                // the save as over before this count is up to date.
                ++finished;
            });
            worker->start();
        };
        // The worker's signals need the event loop, so they pile up while this loop keeps the
        // thread busy. Request 1 runs, requests 2 to 19 are each replaced, which makes 18, and
        // request 20 is left to be written.
        for (int i = 0; i < 20; ++i) QVERIFY(save.save_project());
        QTRY_VERIFY_WITH_TIMEOUT(!save.save_in_progress(), 10000);
        QVERIFY(host.started.size() <= 2);
        QCOMPARE(finished, int(host.started.size()));
        QCOMPARE(read_project_document(host.path)["n"].get<int>(), 20);
        QCOMPARE(save.coalesced_total(), host.started.size() == 2 ? 18 : 0);
        // The first write finds no file to keep a backup of, so a backup exists exactly when a
        // second write has replaced the first one's file.
        QVERIFY(QFile::exists(backup_name_for(host.path)) == (host.started.size() == 2));
        QVERIFY(!host.dirty);
    }
};

// Creates a core application without a GUI, which is enough for the event loop that the queued
// worker signals need. The generated moc file is included below because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestProjectSave)
#include "tst_project_save.moc"
