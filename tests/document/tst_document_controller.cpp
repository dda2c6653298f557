// The document controller on a fake host: the unsaved-changes gate of New and
// Open, the save road through the file-dialog seam (the path, the header, the
// recent list, the marks), the autosave writer and the start-up file roles.
#include "document/document_controller.h"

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

class FakeDocumentHost : public DocumentHost {
public:
    bool sequence = true;
    QStringList calls;
    QStringList titles;
    QStringList recent;
    QStringList metrics;
    QStringList started_workers;
    int finished_workers = 0;
    bool open_result = true;
    bool save_actions_enabled = true;

    QWidget *dialog_parent() override { return nullptr; }
    bool has_sequence() const override { return sequence; }
    bool history_busy() const override { return false; }
    bool shutdown_in_progress() const override { return false; }
    bool edits_blocked() const override { return false; }
    void prepare_for_save() override { calls << QStringLiteral("prepare"); }
    QString default_save_path() const override { return QStringLiteral("/proposed/clip.velprj"); }
    Json build_document(bool autosave) override {
        calls << (autosave ? QStringLiteral("build:autosave") : QStringLiteral("build:save"));
        return Json{{"format", "test"}, {"snapshot", Json::object()}};
    }
    void set_window_title(const QString &title) override { titles << title; }
    void show_status(const QString &, int) override {}
    void remember_recent_project(const QString &path) override { recent << path; }
    void stop_paused_stills() override {}
    void enable_save_actions(bool enabled) override { save_actions_enabled = enabled; }
    void note_heartbeat() override { calls << QStringLiteral("heartbeat"); }
    bool open_document(const QString &path, bool recovery) override {
        calls << QStringLiteral("open:%1:%2").arg(path).arg(recovery ? 1 : 0);
        return open_result;
    }
    void note_startup_open(const QString &path) override { calls << QStringLiteral("trace:") + path; }
    void open_startup_file(const QString &path) override { calls << QStringLiteral("startup-file:") + path; }
    void mark_worker_started(QThread *, const QString &category, const QString &) override {
        started_workers << category;
    }
    void record_worker_finished(QThread *) override { ++finished_workers; }
    void record_metric(const QString &category, double, const QString &, double) override { metrics << category; }
    bool performance_monitor_on() const override { return false; }

public:
    // The hooks this test does not watch.
    bool preview_player_eviction_backlogged() const override { return false; }
    void resume_background_work() override {}
};

double fixed_clock() { return 100.0; }

}  // namespace

class TestDocumentController : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
            DocumentController document(host, QString(), std::nullopt, fixed_clock);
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
            if (asked) QCOMPARE(seen.discard_button, QStringLiteral("保存せず続行"));
        }
    }

    void the_dirty_mark_shows_in_the_title_and_header() {
        FakeDocumentHost host;
        DocumentController document(host, QString(), std::nullopt, fixed_clock);
        // The header follows the document's announcements of its path and
        // mark, each carrying the state it shows.
        QSignalSpy shown(&document, &DocumentController::shown_state_changed);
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

    void save_as_through_the_dialog_seam_writes_and_clears_the_marks() {
        QTemporaryDir dir;
        FakeDocumentHost host;
        DocumentController document(host, QString(), std::nullopt, fixed_clock);
        document.set_manual_save_dirty(true);
        QString proposed;
        bool active_while_asked = false;
        document.project_file_dialog = [&](bool save, const QString &initial) -> std::optional<QString> {
            if (!save) return std::nullopt;
            proposed = initial;
            active_while_asked = document.save_dialog_active();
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
        QVERIFY(host.metrics.contains(QStringLiteral("project-save-dialog")));
    }

    void a_cancelled_dialog_or_a_missing_sequence_saves_nothing() {
        FakeDocumentHost host;
        DocumentController document(host, QString(), std::nullopt, fixed_clock);
        document.project_file_dialog = [](bool, const QString &) { return std::optional<QString>(); };
        QVERIFY(!document.save_project(false, true));
        QVERIFY(!document.project_path());
        QVERIFY(!host.calls.contains(QStringLiteral("build:save")));
        QVERIFY(!document.choose_project_to_open());
    }

    void the_autosave_writer_runs_on_its_thread_and_reports() {
        QTemporaryDir root;
        FakeDocumentHost host;
        DocumentController document(host, root.path(), std::nullopt, fixed_clock);
        QVERIFY(document.autosave_path().startsWith(root.path()));
        QVERIFY(document.autosave_path().contains(document.autosave_session_id()));
        document.mark_project_dirty();
        QVERIFY(document.autosave_timer()->isActive());
        document.write_autosave(true, true);
        QCOMPARE(host.started_workers, QStringList{QStringLiteral("autosave")});
        QTRY_VERIFY_WITH_TIMEOUT(!document.autosave_worker(), 20000);
        QCOMPARE(host.finished_workers, 1);
        QVERIFY(QFile::exists(document.autosave_path()));
        QCOMPARE(document.wait_for_workers(1000, nullptr), 0);
        // The controller's own autosave is not offered back to it.
        QVERIFY(!document.latest_recovery_candidate());
        document.close_run_lock();
    }

    void the_start_up_file_takes_its_road() {
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("doc.velprj"));
        const QString video = dir.filePath(QStringLiteral("clip.mp4"));
        for (const QString &path : {project, video}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        {
            FakeDocumentHost host;
            DocumentController document(host, QString(), project, fixed_clock);
            document.handle_startup_recovery();
            QCOMPARE(host.calls, (QStringList{QStringLiteral("trace:") + project, QStringLiteral("open:%1:0").arg(project)}));
            QVERIFY(!document.startup_file());
        }
        {
            FakeDocumentHost host;
            DocumentController document(host, QString(), video, fixed_clock);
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
        const auto crashed = [&](const QString &id, const QString &project_path, int age_s) {
            ProjectDocumentInputs inputs;
            inputs.autosave = AutosaveMetadata{QDateTime::currentDateTime(), project_path, id};
            const QString path = QDir(root.path()).filePath(autosave_file_name(id));
            QFile out(path);
            out.open(QIODevice::WriteOnly);
            out.write(serialize_project_document(build_project_document(inputs)));
            out.close();
            out.open(QIODevice::ReadWrite);
            out.setFileTime(QDateTime::currentDateTime().addSecs(-age_s), QFileDevice::FileModificationTime);
            return path;
        };
        const QString own = crashed(QStringLiteral("999999991_00000000aa"), project, 60);
        const QString other = crashed(QStringLiteral("999999992_00000000bb"), root.filePath(QStringLiteral("other.velprj")), 1);

        QStringList seen;
        QTimer answerer;
        answerer.setInterval(10);
        connect(&answerer, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            seen << box->informativeText();
            box->button(accept ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        answerer.start();
        FakeDocumentHost host;
        DocumentController document(host, root.path(), project, fixed_clock);
        document.handle_startup_recovery();
        QCOMPARE(seen.size(), 1);
        QVERIFY2(seen[0].contains(QStringLiteral("プロジェクト: ") + project), qPrintable(seen[0]));
        const QString opened = accept ? QStringLiteral("open:%1:1").arg(own) : QStringLiteral("open:%1:0").arg(project);
        QCOMPARE(host.calls, (QStringList{QStringLiteral("trace:") + project, opened}));
        QCOMPARE(QFileInfo::exists(own), accept);
        QVERIFY(QFileInfo::exists(other));
        document.close_run_lock();
    }

    void the_generation_only_rises() {
        FakeDocumentHost host;
        DocumentController document(host, QString(), std::nullopt, fixed_clock);
        const std::int64_t before = document.generation();
        document.advance_generation();
        document.advance_generation();
        QCOMPARE(document.generation(), before + 2);
        QCOMPARE(document.save().generation(), document.generation());
    }
};

QTEST_MAIN(TestDocumentController)
#include "tst_document_controller.moc"
