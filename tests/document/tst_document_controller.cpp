// The document controller on a fake host: the unsaved-changes gate of New and
// Open, the save road through the file-dialog seam (the path, the header, the
// recent list, the marks), the autosave writer and the start-up file roles.
#include "document/document_controller.h"
#include "support/fake_host_services.h"

#include "core/version_info.h"
#include "document/autosave.h"
#include "document/document_writer.h"
#include "document/project_document.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {

// Stands in for the window that the controller drives. Hooks with a visible effect log a short tag
// or value, and the tests compare those logs as whole ordered lists, so a new or renamed tag in a
// hook breaks these comparisons. Each test declares the host before the controller, so the
// controller is destroyed first and never outlives the host it refers to.
class FakeDocumentHost : public DocumentHost {
public:
    velmora::testing::FakeHostServices services{true};
    // Tags are in call order, and several tests compare the entire list. A test whose set-up
    // already triggers hooks must clear it before the step it checks, as the New test does.
    QStringList calls;
    QStringList titles;
    QStringList recent;
    QStringList started_workers;
    int finished_workers = 0;
    // What open_document() answers. The controller is expected to hand this result back from
    // open_project(), so false plays a load that was refused.
    bool open_result = true;
    bool save_actions_enabled = true;
    bool analysing = false;
    // Read when the window empties the project for New.
    DocumentController *document = nullptr;
    // Stays at -1 until clear_project_for_new() runs with a controller attached, so a comparison
    // with a real generation also shows that the hook was reached.
    std::int64_t generation_while_clearing = -1;

    // With no parent window, the tests find the controller's message boxes through
    // QApplication::activeModalWidget() and not through a parent's children.
    QWidget *dialog_parent() override { return nullptr; }
    bool history_busy() const override { return false; }
    bool edits_blocked() const override { return false; }
    void prepare_for_save() override { calls << QStringLiteral("prepare"); }
    // A fixed, recognisable path: the save-as test expects exactly this text as the initial path
    // the file dialog receives.
    QString default_save_path() const override { return QStringLiteral("/proposed/clip.velprj"); }
    // The tag tells a manual save from an autosave, so a test can prove that no save document was
    // built. The returned document holds just enough for the writer to have something to put on
    // disk; nothing here validates it.
    Json build_document(bool autosave) override {
        calls << (autosave ? QStringLiteral("build:autosave") : QStringLiteral("build:save"));
        return Json{{"format", "test"}, {"snapshot", Json::object()}};
    }
    void set_window_title(const QString &title) override { titles << title; }
    void remember_recent_project(const QString &path) override { recent << path; }
    void stop_paused_stills() override { calls << QStringLiteral("stop-stills"); }
    void drop_pending_stills() override { calls << QStringLiteral("drop-stills"); }
    void enable_save_actions(bool enabled) override { save_actions_enabled = enabled; }
    void note_heartbeat() override { calls << QStringLiteral("heartbeat"); }
    bool media_analysis_running() const override { return analysing; }
    void finish_canvas_crop_mode() override { calls << QStringLiteral("finish-crop"); }
    void forget_source_overrides() override { calls << QStringLiteral("forget-overrides"); }
    void clear_project_for_new() override {
        calls << QStringLiteral("clear-project");
        // Only the New test attaches a controller. Reading its generation inside this hook, and
        // not afterwards, is what shows that the number had already risen when the window was
        // asked to empty the project.
        if (!document) return;
        generation_while_clearing = document->generation();
    }
    void finish_new_project() override { calls << QStringLiteral("finish-new"); }
    // Logs the path and the recovery flag as one tag: "open:/work/b.velprj:0" is an ordinary open,
    // and a trailing 1 means that the path is an autosave opened as a recovery.
    bool open_document(const QString &path, bool recovery) override {
        calls << QStringLiteral("open:%1:%2").arg(path).arg(recovery ? 1 : 0);
        return open_result;
    }
    void note_startup_open(const QString &path) override { calls << QStringLiteral("trace:") + path; }
    void open_startup_file(const QString &path) override { calls << QStringLiteral("startup-file:") + path; }
    // Keeps only the category. Together with the count in record_worker_finished() it lets the
    // autosave test check that one worker was announced and the same number reported as finished.
    void mark_worker_started(QThread *, const QString &category, const QString &) override {
        started_workers << category;
    }
    void record_worker_finished(QThread *) override { ++finished_workers; }
    bool performance_monitor_on() const override { return false; }

public:
    // The hooks this test does not watch.
    bool preview_player_eviction_backlogged() const override { return false; }
    void resume_background_work() override {}
};

// Passed to every controller as its clock, so time read through it stands still during a test. Qt
// timers and worker threads still run on real time, which is why the tests that start a worker
// wait with QTRY_VERIFY_WITH_TIMEOUT.
double fixed_clock() { return 100.0; }

}  // namespace

// QtTest runs each private slot as a test of its own, and a slot ending in _data supplies the rows
// of its namesake. Every test builds its own host and controller, so no state passes from one to
// the next and the slots may be reordered.
class TestDocumentController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Setting unsaved_changes_answer replaces the message box with a callback, so the gate can be
    // run without a window. The clean case is given Cancel on purpose: the transition still goes
    // ahead, which shows that the answer was not consulted.
    void the_unsaved_changes_gate_asks_only_when_dirty() {
        struct Case {
            const char *name;
            bool dirty;
            UnsavedChangesAnswer answer;
            bool proceeds;
            bool asked;
        };
        const Case cases[] = {
            {"clean: no question", false, UnsavedChangesAnswer::Cancel, true, false},
            {"dirty, discard", true, UnsavedChangesAnswer::Discard, true, true},
            {"dirty, cancel", true, UnsavedChangesAnswer::Cancel, false, true},
        };
        for (const Case &c : cases) {
            FakeDocumentHost host;
            DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
            document.set_manual_save_dirty(c.dirty);
            bool asked = false;
            UnsavedChangesQuestion seen;
            document.unsaved_changes_answer = [&](const UnsavedChangesQuestion &question) {
                asked = true;
                seen = question;
                return c.answer;
            };
            QCOMPARE(document.confirm_transition(QStringLiteral("別のプロジェクトを開く")), c.proceeds);
            QVERIFY2(asked == c.asked, c.name);
            // Without a question, seen is still default-built and has no label to compare.
            if (asked) QCOMPARE(seen.discard_button, QStringLiteral("保存せず続行"));
        }
    }

    void the_dirty_mark_shows_in_the_title_and_header() {
        FakeDocumentHost host;
        DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
        // The header follows the document's announcements of its path and
        // mark, each carrying the state it shows.
        QSignalSpy shown(&document, &DocumentController::shown_state_changed);
        // Folds the two arguments of the latest announcement into one text: no path gives
        // "(none)", and a set mark adds " *", so path a.velprj with unsaved changes reads
        // "a.velprj *". QList::last() needs a non-empty list, so the test checks the spy for
        // entries before it first calls this.
        const auto last_shown = [&shown] {
            const QList<QVariant> args = shown.last();
            const auto path = args.at(0).value<std::optional<QString>>();
            return path.value_or(QStringLiteral("(none)")) + (args.at(1).toBool() ? QStringLiteral(" *") : QString());
        };
        document.set_manual_save_dirty(true);
        QVERIFY(document.manual_save_dirty());
        QCOMPARE(host.titles.last(), APP_NAME + QStringLiteral(" *"));
        QVERIFY(!shown.isEmpty());
        QCOMPARE(last_shown(), QStringLiteral("(none) *"));
        // Path and mark are independent: setting a path while the document is dirty must keep the
        // mark, and clearing the mark below must keep the path. Each step changes one of the two
        // and checks the combined text.
        const QString path = QStringLiteral("/tmp/work/a.velprj");
        document.set_project_path(path);
        QCOMPARE(last_shown(), path + QStringLiteral(" *"));
        document.set_manual_save_dirty(false);
        QVERIFY(!document.manual_save_dirty());
        QCOMPARE(host.titles.last(), APP_NAME);
        QCOMPARE(last_shown(), path);
        document.set_project_path(std::nullopt);
        QCOMPARE(last_shown(), QStringLiteral("(none)"));
    }

    // Saves with the second argument true, after which the written file, the path, the recent list
    // and the marks are all checked straight after the call returns. The next test passes false
    // there and has to wait for the save worker first.
    void save_as_through_the_dialog_seam_writes_and_clears_the_marks() {
        QTemporaryDir dir;
        FakeDocumentHost host;
        DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
        document.set_manual_save_dirty(true);
        QString proposed;
        bool active_while_asked = false;
        document.project_file_dialog = [&](bool save, const QString &initial) -> std::optional<QString> {
            // The same callback serves Open and Save; its first argument says which. An empty
            // result means that the user cancelled, so a wrong call for Open would make the save
            // fail here.
            if (!save) return std::nullopt;
            proposed = initial;
            // The flag can only be seen set from inside the callback, because it must hold just
            // while the dialog is up; the test checks further down that it has dropped again.
            active_while_asked = document.save_dialog_active();
            // The name has no extension on purpose. The controller has to add it, so "named" is
            // expected on disk, as the project path and in the recent list as "named.velprj".
            return dir.filePath(QStringLiteral("named"));
        };
        QVERIFY(document.save_project(true, true));
        QVERIFY(active_while_asked);
        const QString written = dir.filePath(QStringLiteral("named.velprj"));
        QCOMPARE(proposed, QStringLiteral("/proposed/clip.velprj"));
        QVERIFY(QFile::exists(written));
        QCOMPARE(document.project_path().value_or(QString()), written);
        QCOMPARE(host.recent, QStringList{written});
        QVERIFY(!document.manual_save_dirty());
        QVERIFY(!document.save_dialog_active());
        QVERIFY(host.calls.contains(QStringLiteral("heartbeat")));
        QVERIFY(host.services.metric_categories().contains(QStringLiteral("project-save-dialog")));
    }

    // The save dialog also drops pending still requests; a write running in
    // the background only holds new stills back.
    void the_save_dialog_also_drops_pending_stills() {
        QTemporaryDir dir;
        FakeDocumentHost host;
        DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
        QStringList at_dialog;
        document.project_file_dialog = [&](bool save, const QString &) -> std::optional<QString> {
            if (!save) return std::nullopt;
            // Copied while the dialog is being asked, so it holds only what had been logged by
            // then. Checking host.calls after the save could not tell the dialog's own calls from
            // those of the write that follows.
            at_dialog = host.calls.filter(QStringLiteral("stills"));
            return dir.filePath(QStringLiteral("named"));
        };
        QVERIFY(document.save_project(true, false));
        QCOMPARE(at_dialog, (QStringList{"stop-stills", "drop-stills"}));
        // This save returns before the file is written. The macro keeps the event loop running
        // until the worker is gone, for at most 20 seconds; checking for the file before that
        // would race with the write.
        QTRY_VERIFY_WITH_TIMEOUT(!document.project_save_worker(), 20000);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("named.velprj"))));
        // The third entry belongs to the background write: it stops stills again, but no second
        // "drop-stills" follows, so requests made after the dialog closed are kept.
        QCOMPARE(host.calls.filter(QStringLiteral("stills")), (QStringList{"stop-stills", "drop-stills", "stop-stills"}));
    }

    void a_cancelled_dialog_or_a_missing_sequence_saves_nothing() {
        FakeDocumentHost host;
        DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
        // Answers Open and Save alike with no path. The save must then return false, leave the
        // project path unset and never ask the host for a save document, and choosing a project to
        // open must come back empty as well.
        document.project_file_dialog = [](bool, const QString &) { return std::optional<QString>(); };
        QVERIFY(!document.save_project(false, true));
        QVERIFY(!document.project_path());
        QVERIFY(!host.calls.contains(QStringLiteral("build:save")));
        QVERIFY(!document.choose_project_to_open());
    }

    void the_autosave_writer_runs_on_its_thread_and_reports() {
        QTemporaryDir root;
        FakeDocumentHost host;
        // The third argument is the folder in which autosaves are kept. Tests that have no
        // interest in autosaves pass an empty text there, while this one needs a real folder that
        // it can look into.
        DocumentController document(host, host.services, root.path(), std::nullopt, fixed_clock);
        QVERIFY(document.autosave_path().startsWith(root.path()));
        QVERIFY(document.autosave_path().contains(document.autosave_session_id()));
        document.mark_project_dirty();
        QVERIFY(document.autosave_timer()->isActive());
        // Writes at once and does not wait for the timer that mark_project_dirty() has just
        // started. The worker is registered with the host before the call returns, so its category
        // can be checked without waiting.
        document.write_autosave(true, true);
        QCOMPARE(host.started_workers, QStringList{QStringLiteral("autosave")});
        // The worker's end is noticed through the event loop, which this macro runs while it
        // waits. Only after that are the finish count and the file on disk settled enough to be
        // compared.
        QTRY_VERIFY_WITH_TIMEOUT(!document.autosave_worker(), 20000);
        QCOMPARE(host.finished_workers, 1);
        QVERIFY(QFile::exists(document.autosave_path()));
        QCOMPARE(document.wait_for_workers(1000, nullptr), 0);
        // The controller's own autosave is not offered back to it.
        QVERIFY(!document.latest_recovery_candidate());
        document.close_run_lock();
    }

    // A project file goes to open_document() with recovery off, after a trace note, while any
    // other media file such as the video goes to open_startup_file() alone. In both cases
    // startup_file() is empty afterwards, so the file is not handled a second time.
    void the_start_up_file_takes_its_road() {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("doc.velprj"));
        const QString video = dir.filePath(QStringLiteral("clip.mp4"));
        // Both files have to exist, but one byte is enough content, because the fake host only
        // logs the path and does not read the file.
        for (const QString &path : {project, video}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        {
            FakeDocumentHost host;
            DocumentController document(host, host.services, QString(), project, fixed_clock);
            document.handle_startup_recovery();
            QCOMPARE(host.calls, (QStringList{QStringLiteral("trace:") + project, QStringLiteral("open:%1:0").arg(project)}));
            QVERIFY(!document.startup_file());
        }
        {
            FakeDocumentHost host;
            DocumentController document(host, host.services, QString(), video, fixed_clock);
            document.handle_startup_recovery();
            QCOMPARE(host.calls, QStringList{QStringLiteral("startup-file:") + video});
            QVERIFY(!document.startup_file());
        }
    }

    // A project opened at start (as a double-click does) whose run crashed
    // is offered its own unsaved edits before it opens; an autosave of
    // another project waits for a later start.
    void a_crashed_project_opened_at_start_offers_its_edits_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("recovered") << true;
        QTest::newRow("declined") << false;
    }
    void a_crashed_project_opened_at_start_offers_its_edits() {
        QFETCH(bool, accept);
        QTemporaryDir root;
        const QString project = root.filePath(QStringLiteral("doc.velprj"));
        QFile file(project);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // Leaves an autosave behind as an earlier run with the given session id would have: named
        // after the id, carrying the project path in its metadata, and with a modification time
        // age_s seconds in the past.
        const auto crashed = [&](const QString &id, const QString &project_path, int age_s) {
            ProjectDocumentInputs inputs;
            inputs.autosave = AutosaveMetadata{QDateTime::currentDateTime(), project_path, id};
            const QString path = QDir(root.path()).filePath(autosave_file_name(id));
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(serialize_project_document(build_project_document(inputs)));
            out.close();
            // QFile can set a file time only while the file is open. The file is closed and
            // reopened first so that the earlier write is finished and cannot overwrite the time
            // that is set here.
            out.open(QIODevice::ReadWrite);
            out.setFileTime(QDateTime::currentDateTime().addSecs(-age_s), QFileDevice::FileModificationTime);
            return path;
        };
        // The matching autosave is 60 seconds old and the other project's only 1 second old. A
        // search that simply took the newest file would pick the wrong one, so the test proves
        // that the choice follows the project path.
        const QString own = crashed(QStringLiteral("999999991_00000000aa"), project, 60);
        const QString other = crashed(QStringLiteral("999999992_00000000bb"), root.filePath(QStringLiteral("other.velprj")), 1);

        QStringList seen;
        QTimer answerer;
        answerer.setInterval(10);
        // handle_startup_recovery() blocks inside the box's own event loop, so nothing after the
        // call can answer it. The timer keeps firing in that nested loop and presses the button;
        // it must be started before the call.
        connect(&answerer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // Ticks also arrive while no box is up or before it is shown. Skipping those keeps
            // each box to one entry in seen, which the size check relies on.
            if (!box || !box->isVisible()) return;
            seen << box->informativeText();
            box->button(accept ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        answerer.start();
        FakeDocumentHost host;
        DocumentController document(host, host.services, root.path(), project, fixed_clock);
        document.handle_startup_recovery();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains(QStringLiteral("プロジェクト: ") + project), qPrintable(seen[0]));
        // Yes opens the autosave itself with the recovery flag 1; No opens the project file with
        // 0. Either way exactly one file is opened.
        const QString opened = accept ? QStringLiteral("open:%1:1").arg(own) : QStringLiteral("open:%1:0").arg(project);
        QCOMPARE(host.calls, (QStringList{QStringLiteral("trace:") + project, opened}));
        // An accepted autosave stays on disk after it is opened, a declined one is deleted. The
        // other project's autosave must survive both answers, since nobody was asked about it.
        QCOMPARE(QFileInfo::exists(own), accept);
        QVERIFY(QFileInfo::exists(other));
        document.close_run_lock();
    }

    // New and Open refuse while media are analysed, with a box that names
    // the command, and before any dialog or question.
    void new_and_open_wait_for_media_analysis() {
        FakeDocumentHost host;
        host.analysing = true;
        DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
        document.set_project_path(QStringLiteral("/work/a.velprj"));
        document.set_manual_save_dirty(true);
        // Both the question and the file dialog set this one flag, so a single check proves that
        // neither was reached before the analysis box turned the command away.
        bool asked = false;
        document.unsaved_changes_answer = [&](const UnsavedChangesQuestion &) {
            asked = true;
            return UnsavedChangesAnswer::Discard;
        };
        document.project_file_dialog = [&](bool, const QString &) {
            asked = true;
            return std::optional<QString>(QStringLiteral("/work/b.velprj"));
        };
        QStringList boxes;
        QTimer answerer;
        answerer.setInterval(10);
        connect(&answerer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            // Title and text are joined so that one list comparison checks both, and also the
            // number and order of boxes: New first, then Open.
            boxes << box->windowTitle() + u'|' + box->text();
            box->button(QMessageBox::Ok)->click();
        });
        answerer.start();
        document.new_project();
        QVERIFY(!document.open_project());
        QCOMPARE(boxes, (QStringList{
                            QStringLiteral("素材解析中|現在の素材解析が完了してから新規プロジェクトを作成してください。"),
                            QStringLiteral("素材解析中|現在の素材解析が完了してからプロジェクトを開いてください。"),
                        }));
        QVERIFY(!asked);
        QVERIFY(host.calls.isEmpty());
        QCOMPARE(document.project_path(), std::optional<QString>(QStringLiteral("/work/a.velprj")));
        QVERIFY(document.manual_save_dirty());
    }

    // New: a cancelled question keeps everything; otherwise the generation
    // rises before the window empties the project (late answers of the old
    // project's workers are stale by then), the autosave of the old project
    // is deleted, the path and the unsaved mark go, and the window then
    // shows the empty project.
    void new_project_replaces_the_document_unless_cancelled() {
        // The same set-up runs with both answers, so every state that Cancel must keep is the very
        // state that Discard must clear.
        for (const UnsavedChangesAnswer answer : {UnsavedChangesAnswer::Cancel, UnsavedChangesAnswer::Discard}) {
            const bool cancelled = answer == UnsavedChangesAnswer::Cancel;
            QTemporaryDir root;
            FakeDocumentHost host;
            DocumentController document(host, host.services, root.path(), std::nullopt, fixed_clock);
            host.document = &document;
            document.set_project_path(QStringLiteral("/work/a.velprj"));
            document.mark_project_dirty();
            // Puts a real autosave on disk, because its later removal, or its survival after
            // Cancel, is one of the things compared. The worker has to finish first, or New would
            // run while the file was still being written.
            document.write_autosave(true, true);
            QTRY_VERIFY_WITH_TIMEOUT(!document.autosave_worker(), 20000);
            QVERIFY(QFile::exists(document.autosave_path()));
            document.set_manual_save_dirty(true);
            document.set_loading_project(true);
            document.unsaved_changes_answer = [&](const UnsavedChangesQuestion &) { return answer; };
            // Created after the set-up, so it records only what New announces, and not the earlier
            // changes of path and mark.
            QSignalSpy shown(&document, &DocumentController::shown_state_changed);
            const std::int64_t generation = document.generation();
            // Drops the tags that the set-up logged, such as the autosave build, so that the lists
            // below hold only the calls New makes.
            host.calls.clear();

            document.new_project();
            if (cancelled) {
                QVERIFY(host.calls.isEmpty());
                QCOMPARE(document.generation(), generation);
                QVERIFY(document.project_path() && document.manual_save_dirty() && document.loading_project());
                QVERIFY(QFile::exists(document.autosave_path()));
            } else {
                QCOMPARE(host.calls, (QStringList{"forget-overrides", "finish-crop", "clear-project", "finish-new"}));
                // The value seen from inside the hook equals the final one, so the generation
                // rises exactly once, and does so before the project is cleared. Raising it
                // afterwards would let a late worker result pass as current during the clearing.
                QCOMPARE(host.generation_while_clearing, generation + 1);
                QCOMPARE(document.generation(), generation + 1);
                QVERIFY(!QFile::exists(document.autosave_path()));
                QVERIFY(!document.project_path() && !document.manual_save_dirty() && !document.loading_project());
                QVERIFY(!shown.isEmpty());
                QCOMPARE(shown.last().at(0).value<std::optional<QString>>(), std::optional<QString>());
                QVERIFY(!shown.last().at(1).toBool());
            }
            document.close_run_lock();
        }
    }

    // Open: the dialog first, then the unsaved-changes question, then crop
    // mode ends and the load starts; its answer is Open's.
    void open_project_asks_then_loads() {
        // load_starts does double duty: it is the host's answer to open_document() and the result
        // expected from open_project(). In the clean case the answer Cancel is never asked for,
        // and the false result comes from the load alone, after crop mode has ended.
        struct Case {
            const char *name;
            bool chosen;
            bool dirty;
            UnsavedChangesAnswer answer;
            bool load_starts;
            QStringList calls;
        };
        const QString target = QStringLiteral("/work/b.velprj");
        const Case cases[] = {
            {"dialog cancelled", false, true, UnsavedChangesAnswer::Discard, false, {}},
            {"question cancelled", true, true, UnsavedChangesAnswer::Cancel, false, {}},
            {"unsaved, discarded", true, true, UnsavedChangesAnswer::Discard, true,
             {"finish-crop", "open:/work/b.velprj:0"}},
            {"clean, load refused", true, false, UnsavedChangesAnswer::Cancel, false,
             {"finish-crop", "open:/work/b.velprj:0"}},
        };
        for (const Case &c : cases) {
            FakeDocumentHost host;
            host.open_result = c.load_starts;
            DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
            document.set_manual_save_dirty(c.dirty);
            QStringList order;
            document.project_file_dialog = [&](bool save, const QString &) {
                order << (save ? QStringLiteral("save-dialog") : QStringLiteral("open-dialog"));
                return c.chosen ? std::optional<QString>(target) : std::nullopt;
            };
            document.unsaved_changes_answer = [&](const UnsavedChangesQuestion &) {
                order << QStringLiteral("question");
                return c.answer;
            };
            QVERIFY2(document.open_project() == c.load_starts, c.name);
            QVERIFY2(host.calls == c.calls, c.name);
            QStringList expected_order{QStringLiteral("open-dialog")};
            // The question is expected only when a file was chosen and there are unsaved changes;
            // a cancelled dialog must end the command before it.
            if (c.chosen && c.dirty) expected_order << QStringLiteral("question");
            QVERIFY2(order == expected_order, c.name);
            // Open changes nothing of the document by itself; the load does.
            QCOMPARE(document.manual_save_dirty(), c.dirty);
        }
    }

    // The autosave reuses the committed history snapshot only while it
    // holds exactly the live clips and tracks, and then with the live
    // selection and length; otherwise it snapshots the live project.
    void the_autosave_reuses_the_committed_snapshot_only_while_it_matches() {
        // The committed and the live snapshot differ in clips, tracks and length, so the result
        // shows which one it came from. The committed one has no selection and a length of 5, and
        // both are expected to be replaced when it is reused.
        const SnapshotPtr committed = make_snapshot(EditableSnapshot(json_parse(std::string_view(
            R"({"sequence": {}, "layers": [{"layer_id": "a"}, {"layer_id": "b"}], "tracks": [{"track_id": "t"}],
                "selected_layer_id": null, "selected_layer_ids": [], "sequence_duration_ms": 5})"))));
        const EditableSnapshot live_value(json_parse(std::string_view(
            R"({"sequence": {}, "layers": [{"layer_id": "live"}], "tracks": [], "selected_layer_id": null,
                "selected_layer_ids": [], "sequence_duration_ms": 7})")));
        struct Case {
            const char *name;
            bool with_committed;
            QStringList layers, tracks;
            bool reused;
        };
        // Clips are matched as a set of ids, so the order b, a still fits a, b. The replaced clip
        // keeps the count at two, which shows that comparing the counts alone would not be enough.
        const Case cases[] = {
            {"same clips, other order", true, {"b", "a"}, {"t"}, true},
            {"a clip more", true, {"a", "b", "c"}, {"t"}, false},
            {"a clip replaced", true, {"a", "c"}, {"t"}, false},
            {"a track more", true, {"a", "b"}, {"t", "u"}, false},
            {"no committed snapshot", false, {"a", "b"}, {"t"}, false},
        };
        for (const Case &c : cases) {
            FakeDocumentHost host;
            DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
            int fresh_calls = 0;
            // The braces describe the live project: clip ids, track ids, the selected clip, the
            // selected clips and the length. The callback takes a full snapshot and must run only
            // when the committed one cannot be reused, which the call count checks.
            const SnapshotPtr taken = document.take_autosave_snapshot(
                c.with_committed ? committed : nullptr,
                {c.layers, c.tracks, QStringLiteral("a"), {QStringLiteral("a")}, 900}, [&] {
                    ++fresh_calls;
                    return live_value;
                });
            QVERIFY2(taken, c.name);
            QVERIFY2(fresh_calls == (c.reused ? 0 : 1), c.name);
            const Json json = taken->to_json();
            if (c.reused) {
                QVERIFY2(taken->layers() == committed->layers(), c.name);  // shared, not copied
                // On reuse the selection changes from null to "a" and the length from 5 to 900,
                // both taken from the live values, while the clips remain the committed ones.
                QCOMPARE(json_qstring(json["selected_layer_id"]), QStringLiteral("a"));
                QCOMPARE(json["sequence_duration_ms"].get<int>(), 900);
            } else {
                QVERIFY2(json == live_value.to_json(), c.name);
            }
        }
    }

    // Two advances must raise the number by exactly two, and the save part reached through save()
    // must report the same number as the controller, so that a write and the document agree on
    // which project they belong to.
    void the_generation_only_rises() {
        FakeDocumentHost host;
        DocumentController document(host, host.services, QString(), std::nullopt, fixed_clock);
        const std::int64_t before = document.generation();
        document.advance_generation();
        document.advance_generation();
        QCOMPARE(document.generation(), before + 2);
        QCOMPARE(document.save().generation(), document.generation());
        // Each new generation forgets the old project's source overrides.
        QCOMPARE(host.calls, (QStringList{"forget-overrides", "forget-overrides"}));
    }
};

// Uses a full QApplication and not just a core one, because several tests open real QMessageBox
// windows. The moc include below is needed since the test class with Q_OBJECT is defined in this
// source file.
QTEST_MAIN(TestDocumentController)
#include "tst_document_controller.moc"
