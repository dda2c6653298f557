// Closing the real window: a project of generated clips playing in preview
// players, with unsaved changes, is closed with "保存せず終了"; the window
// refuses the close, runs the shutdown (workers, quiesce, fences, players
// destroyed one by one, outputs, drain, finalisation) and is destroyed well
// within the deadline, ending the event loop with 0.  shutdown.log shows
// the phases in order, one label per clip; this run's autosave is gone.
// A close during an undo is refused with its message and starts nothing.
// Under ./test.sh the window runs on its X server (VELMORA_TEST_DISPLAY)
// and plays through its PulseAudio null sink when there is one.
#include "mainwindow/app.h"
#include "playback/shutdown_teardown.h"
#include "support/test_support.h"
#include "support/imports_idle.h"
#include "window_fixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QThread>
#include <QMimeData>
#include <QStatusBar>
#include <QtTest>

#include <atomic>

using namespace velmora;
using namespace velmora::testing;

namespace {

QStringList shutdown_log_events(const QString &folder) {
    QFile file(QDir(folder).filePath(QStringLiteral("shutdown.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList events;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        events << line.section(u' ', 3);
    return events;
}

}  // namespace

class TestMainWindowShutdown : public QObject {
    Q_OBJECT

private:
    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        // The widest deadline allowed: a loaded machine slows the players'
        // teardown, and the window's own close must still end in time.
        qputenv("VELMORA_SHUTDOWN_HARD_DEADLINE_SEC", "60");
    }
    void init() { test::WindowHome::clear_settings(); }

    void playing_project_closes_without_saving_within_the_deadline() {
        if (find_program(QStringLiteral("ffmpeg")).isEmpty() || find_program(QStringLiteral("ffprobe")).isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        QTemporaryDir media;
        QStringList paths;
        QString error;
        for (const QString &name : {QStringLiteral("a.mp4"), QStringLiteral("b.mp4"), QStringLiteral("c.mp4")}) {
            paths << media.filePath(name);
            QVERIFY2(make_test_video(paths.last(), 2.0, QStringLiteral("25"), 1, &error), qPrintable(error));
        }
        QPointer<MainWindow> w = new MainWindow;
        w->resize(1480, 920);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->_media_file_dialog = [paths] { return paths; };
        QTest::mouseClick(w->layout_view->empty_load_video_button, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(testing::imports_idle(*w->media_import) && w->layers.size() == 3, 60000);
        const QString log_folder = w->_log_directory;
        const QString autosave = w->document()->autosave_path();
        w->_preview->toggle_playback();
        QTRY_VERIFY_WITH_TIMEOUT(w->_preview->preview_loaded_player_count() > 0, 20000);
        QTest::qWait(300);
        QVERIFY(w->_preview->playing());
        QVERIFY(w->document()->manual_save_dirty());
        w->document()->write_autosave(true, true);
        QTRY_VERIFY(QFileInfo::exists(autosave) && !w->document()->autosave_worker());
        QStringList loaded;
        w->layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime->player) loaded << id;
        });

        QStringList asked;
        w->document()->unsaved_changes_answer = [&asked](const MainWindow::UnsavedChangesQuestion &question) {
            asked << question.text + u'|' + question.discard_button;
            return MainWindow::UnsavedChangesAnswer::Discard;
        };
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, [&loop] { loop.exit(0); });
        QTimer::singleShot(w->_shutdown->hard_deadline_seconds() * 1000.0 - 2000, &loop, [&loop] { loop.exit(124); });
        // The longest gap between two turns of the event loop meanwhile.
        QElapsedTimer turns;
        turns.start();
        qint64 last_turn = 0, longest_gap = 0;
        // The disabled window is drawn in a turn after the close request's.
        const QPointer<QWidget> central = w->centralWidget();
        bool redrawn_while_open = false;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            const qint64 now = turns.elapsed();
            longest_gap = std::max(longest_gap, now - last_turn);
            last_turn = now;
            if (central && w && w->isVisible() && central->updatesEnabled()) redrawn_while_open = true;
        });
        ticker.start(0);
        QElapsedTimer took;
        took.start();
        QVERIFY(!w->close());
        QVERIFY(w);
        QCOMPARE(w->_shutdown->phase(), QStringLiteral("workers"));
        QVERIFY(!central->isEnabled());
        QVERIFY(!central->updatesEnabled());
        // A second close asks nothing and starts no second deadline.
        QVERIFY(!w->close());
        QCOMPARE(asked, QStringList{QStringLiteral("変更が保存されていません。プロジェクトファイルを保存しますか？|保存せず終了")});
        QCOMPARE(w->_shutdown->deadline_threads_started(), 1);
        QCOMPARE(loop.exec(), 0);
        ticker.stop();
        QVERIFY(!w);
        QVERIFY(redrawn_while_open);
        qInfo("close took %lld ms, longest event-loop gap %lld ms", took.elapsed(), longest_gap);

        const QStringList events = shutdown_log_events(log_folder);
        const QStringList milestones{QStringLiteral("shutdown-request"), QStringLiteral("workers-complete"),
                                     QStringLiteral("shutdown-player-quiesce-complete"), QStringLiteral("players-detached"),
                                     QStringLiteral("players-delete-requested"), QStringLiteral("canvas-detached"),
                                     QStringLiteral("deferred-delete-complete"), QStringLiteral("shutdown-ready-close")};
        qsizetype at = -1;
        for (const QString &milestone : milestones) {
            const qsizetype found = events.indexOf(milestone, at + 1);
            QVERIFY2(found > at, qPrintable(milestone + u'\n' + events.join(u'\n')));
            at = found;
        }
        QVERIFY2(events.contains(QStringLiteral("shutdown-player-quiesce-queue count=") + QString::number(1 + loaded.size())),
                 qPrintable(events.join(u'\n')));
        for (const QString &id : loaded)
            QCOMPARE(events.count(QStringLiteral("shutdown-player-detach-begin ") + id), 1);
        QVERIFY(!events.filter(QStringLiteral("shutdown-hard-deadline")).size());
        QVERIFY2(!QFileInfo::exists(autosave), "a clean exit leaves no autosave");
    }

    // With no clip the start page covers the canvas, which then presents
    // no frames: both presentation fences of the teardown end as for a
    // canvas without presentation signals, not at their 640 ms bound.
    void empty_project_closes_without_waiting_for_frames() {
        // The fences report to performance.log, which needs the monitor.
        struct MonitorOn {
            MonitorOn() { qputenv("NOVUE_DISABLE_PERF_MONITOR", "0"); }
            ~MonitorOn() { qputenv("NOVUE_DISABLE_PERF_MONITOR", "1"); }
        } monitor_on;
        QPointer<MainWindow> w = new MainWindow;
        w->resize(1200, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->canvas_view && !w->canvas_view->isVisible());
        const QString log_folder = w->_log_directory;
        QEventLoop loop;
        QObject::connect(w, &QObject::destroyed, &loop, [&loop] { loop.exit(0); });
        QTimer::singleShot(w->_shutdown->hard_deadline_seconds() * 1000.0 - 2000, &loop, [&loop] { loop.exit(124); });
        QVERIFY(!w->close());
        QCOMPARE(loop.exec(), 0);
        QFile performance(QDir(log_folder).filePath(QStringLiteral("performance.log")));
        QVERIFY(performance.open(QIODevice::ReadOnly));
        const QStringList fences = QString::fromUtf8(performance.readAll())
                                       .split(u'\n')
                                       .filter(QStringLiteral("player-retirement-boundary label=shutdown-"));
        QCOMPARE(fences.size(), 2);
        for (const QString &fence : fences) QVERIFY2(fence.contains(QStringLiteral(" result=legacy ")), qPrintable(fence));
    }

    // An engine audit still running at the close stops at the first stop
    // request: its tools watch the audit's cancel event, which an
    // interruption request alone never sets, so the audit would otherwise
    // hold the workers phase until the deadline ended the process.
    void running_engine_audit_is_cancelled_by_the_close() {
        std::atomic<bool> cancel_seen{false};
        QPointer<MainWindow> w = new MainWindow;
        w->_engines->set_audit_call([&cancel_seen](const QString &, const engines::CancelEvent *cancel) {
            // Bounded so a fault ends the test instead of hanging it.
            QElapsedTimer waited;
            waited.start();
            while (!cancel->is_set() && waited.elapsed() < 120000) QThread::msleep(10);
            cancel_seen = cancel->is_set();
            return engines::DualFFmpegAudit{};
        });
        QTRY_VERIFY(w->_engines->audit_worker() && w->_engines->audit_worker()->isRunning());
        const QString log_folder = w->_log_directory;
        QFile::remove(QDir(log_folder).filePath(QStringLiteral("shutdown.log")));
        QVERIFY(!w->close());
        QTRY_VERIFY(w.isNull());
        QVERIFY(cancel_seen);
        const QStringList events = shutdown_log_events(log_folder);
        QVERIFY2(events.contains(QStringLiteral("shutdown-workers-scan-complete count=1")), qPrintable(events.join(u'\n')));
        QVERIFY2(events.contains(QStringLiteral("shutdown-ready-close")), qPrintable(events.join(u'\n')));
    }

    // A close while an undo runs is refused with its message for 3500 ms;
    // no question, no shutdown.
    void close_during_an_undo_is_refused() {
        MainWindow w;
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        w.document()->mark_project_dirty();
        w.document()->set_manual_save_dirty(true);
        int asked = 0;
        w.document()->unsaved_changes_answer = [&asked](const MainWindow::UnsavedChangesQuestion &) {
            ++asked;
            return MainWindow::UnsavedChangesAnswer::Cancel;
        };
        w._bulk_restore_in_progress = true;
        QVERIFY(!w.close());
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("履歴またはプロジェクトの復元完了後に、もう一度終了してください。"));
        QCOMPARE(asked, 0);
        QVERIFY(!w._shutting_down());
        QCOMPARE(w._shutdown->deadline_threads_started(), 0);
        w._bulk_restore_in_progress = false;
        QVERIFY(!w.close());
        QCOMPARE(asked, 1);
        QVERIFY(!w._shutting_down());
    }
};

int main(int argc, char **argv) {
    const QByteArray display = qgetenv("VELMORA_TEST_DISPLAY");
    if (!display.isEmpty()) {
        qputenv("DISPLAY", display);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qputenv("QSG_RHI_BACKEND", "opengl");
    }
    QApplication app(argc, argv);
    TestMainWindowShutdown test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_shutdown.moc"
