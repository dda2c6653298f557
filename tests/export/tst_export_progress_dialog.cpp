// The export progress dialog: keys that do nothing, closing while running,
// the elapsed time, the error view, the log button and copy feedback.
#include "export/export_progress_dialog.h"

#include <QCloseEvent>
#include <QFile>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

namespace {
// Stands in for the clock, file opening, clipboard and timer that the dialog would otherwise use.
// The lambdas capture this, so the object must stay where it is and outlive the dialog. The tests
// ensure that by declaring the world before the dialog, since locals are destroyed in reverse
// order.
struct FakeWorld {
    // Starts away from zero, so a dialog that showed the raw clock instead of the time since its
    // start would read 00:00:01 and fail.
    std::chrono::milliseconds now{1000};
    QStringList opened;
    QString clipboard;
    // Delayed actions are only recorded with their delay. A test runs them by hand and never has
    // to wait.
    std::vector<std::pair<int, std::function<void()>>> scheduled;

    ExportDialog::Services services() {
        ExportDialog::Services s;
        s.monotonic_clock = [this] { return now; };
        s.open_file = [this](const QString &path) {
            opened.append(path);
            return true;
        };
        s.set_clipboard_text = [this](const QString &text) { clipboard = text; };
        s.schedule = [this](int ms, std::function<void()> action) { scheduled.emplace_back(ms, std::move(action)); };
        return s;
    }
};
}  // namespace

// Drives the dialog through its widgets and signals with a hand-moved clock. The dialog only asks,
// through signals, for a pause, resume or cancel. Its state changes when the test calls
// set_paused, mark_completed or show_error, as the runner would.
class TestExportProgressDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void starts_busy_with_its_texts() {
        FakeWorld world;
        ExportDialog dialog(nullptr, world.services());
        QCOMPARE(dialog.objectName(), QStringLiteral("exportProgressDialog"));
        // A QProgressBar whose minimum and maximum are both 0 shows the busy animation, so a
        // maximum of 0 stands for "indeterminate" throughout these tests.
        QCOMPARE(dialog.progress_bar()->maximum(), 0);
        QCOMPARE(dialog.title_label()->text(), QStringLiteral("現在の処理：書き出しを準備しています"));
        QCOMPARE(dialog.elapsed_label()->text(), QStringLiteral("経過時間：00:00:00"));
        QCOMPARE(dialog.output_label()->text(), QStringLiteral("出力先：未設定"));
        // QDialog sends Return to an auto-default button, and a focused button reacts to Space.
        // Both are switched off so that a stray key cannot pause or cancel an export.
        for (auto *button : {dialog.pause_button(), dialog.cancel_button(), dialog.close_button()}) {
            QVERIFY(!button->autoDefault());
            QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        }
        // The dialog is never shown in this test, so isVisible() would be false for each child.
        // isVisibleTo() tells whether the child would appear along with the dialog.
        QVERIFY(!dialog.details_button()->isVisibleTo(&dialog));
        QVERIFY(dialog.pause_button()->isVisibleTo(&dialog));
    }

    // Escape is listed because a plain QDialog rejects itself on that key, which would hide the
    // window of a running export.
    void keys_do_nothing_while_running_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("escape") << int(Qt::Key_Escape);
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void keys_do_nothing_while_running() {
        QFETCH(int, key);
        FakeWorld world;
        ExportDialog dialog(nullptr, world.services());
        dialog.show();
        QSignalSpy cancel(&dialog, &ExportDialog::cancel_requested);
        QSignalSpy pause(&dialog, &ExportDialog::pause_requested);
        QTest::keyClick(&dialog, Qt::Key(key));
        QCOMPARE(cancel.count(), 0);
        QCOMPARE(pause.count(), 0);
        QVERIFY(dialog.isVisible());
    }

    void closing_while_running_asks_to_cancel_once() {
        FakeWorld world;
        ExportDialog dialog(nullptr, world.services());
        dialog.show();
        QSignalSpy cancel(&dialog, &ExportDialog::cancel_requested);
        // close() returns false when the close event is ignored. The attempt becomes one cancel
        // request, and the dialog stays until the export has ended.
        QVERIFY(!dialog.close());
        QCOMPARE(cancel.count(), 1);
        QVERIFY(dialog.isVisible());
    }

    void pause_button_follows_paused_state() {
        FakeWorld world;
        ExportDialog dialog(nullptr, world.services());
        QSignalSpy pause(&dialog, &ExportDialog::pause_requested);
        QSignalSpy resume(&dialog, &ExportDialog::resume_requested);
        dialog.pause_button()->click();
        QCOMPARE(pause.count(), 1);
        QVERIFY(!dialog.is_paused());  // the runner confirms, not the dialog
        // Confirming the pause turns the same button into a resume button, so the next click emits
        // resume_requested and not a second pause.
        dialog.set_paused(true);
        QCOMPARE(dialog.pause_button()->text(), QStringLiteral("再開"));
        dialog.pause_button()->click();
        QCOMPARE(resume.count(), 1);
    }

    void elapsed_time_and_progress() {
        FakeWorld world;
        ExportDialog dialog(nullptr, world.services());
        // 3723999 ms is 1 h 2 min 3.999 s. The part of a second is cut off and not rounded, so the
        // label shows 01:02:03.
        world.now += std::chrono::milliseconds(3723999);
        dialog.refresh_elapsed();
        QCOMPARE(dialog.elapsed_label()->text(), QStringLiteral("経過時間：01:02:03"));
        // Setting a percentage also leaves the busy state by giving the bar a maximum of 100, and
        // set_indeterminate(true) goes back to it.
        dialog.set_progress(42);
        QCOMPARE(dialog.progress_bar()->maximum(), 100);
        QCOMPARE(dialog.progress_bar()->value(), 42);
        dialog.set_indeterminate(true);
        QCOMPARE(dialog.progress_bar()->maximum(), 0);
        dialog.set_output_path(QStringLiteral("/tmp/out.mp4"));
        QCOMPARE(dialog.output_label()->toolTip(), QStringLiteral("/tmp/out.mp4"));
        // An empty path restores the "not set" text and must clear the tooltip too, or the old
        // path would still show on hover.
        dialog.set_output_path({});
        QCOMPARE(dialog.output_label()->text(), QStringLiteral("出力先：未設定"));
        QVERIFY(dialog.output_label()->toolTip().isEmpty());
    }

    // A paused export's elapsed time stands still and goes on from there
    // once it resumes; each pause counts once.
    void elapsed_time_stands_still_while_paused() {
        FakeWorld world;
        ExportDialog dialog(nullptr, world.services());
        world.now += std::chrono::milliseconds(5000);
        dialog.set_paused(true);
        world.now += std::chrono::milliseconds(60000);
        dialog.refresh_elapsed();
        QCOMPARE(dialog.elapsed_label()->text(), QStringLiteral("経過時間：00:00:05"));
        dialog.set_paused(true);  // confirmed again: the pause still began at 5 s
        dialog.set_paused(false);
        // Running time so far is 5 s before the pause plus these 2 s. The 60 s in between are left
        // out, which gives 7.
        world.now += std::chrono::milliseconds(2000);
        dialog.refresh_elapsed();
        QCOMPARE(dialog.elapsed_label()->text(), QStringLiteral("経過時間：00:00:07"));
        dialog.set_paused(true);
        world.now += std::chrono::milliseconds(30000);
        dialog.set_paused(false);
        world.now += std::chrono::milliseconds(1000);
        // A second pause of 30 s is also left out, so 7 + 1 = 8. Completing updates the label
        // itself, as refresh_elapsed is not called before the check.
        dialog.mark_completed(QStringLiteral("完了"));
        QCOMPARE(dialog.elapsed_label()->text(), QStringLiteral("経過時間：00:00:08"));
    }

    void error_view_closes_and_freezes_time() {
        FakeWorld world;
        QTemporaryDir dir;
        ExportDialog dialog(nullptr, world.services());
        dialog.show();
        // The details argument is empty, so the details box takes the summary instead. The log
        // path points to a file that was never created.
        dialog.show_error(QStringLiteral("clip.mp4 の書き出しに失敗しました。"), {}, dir.filePath(QStringLiteral("missing.log")));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("書き出しエラー"));
        QCOMPARE(dialog.title_label()->text(), QStringLiteral("書き出しに失敗しました。\n概要：clip.mp4 の書き出しに失敗しました。"));
        QCOMPARE(dialog.details_box()->toPlainText(), QStringLiteral("clip.mp4 の書き出しに失敗しました。"));
        QVERIFY(!dialog.details_box()->isVisibleTo(&dialog));
        QVERIFY(dialog.open_log_button()->isVisibleTo(&dialog));
        // The log button stays visible but disabled when the log file does not exist.
        QVERIFY(!dialog.open_log_button()->isEnabled());
        QVERIFY(!dialog.pause_button()->isVisibleTo(&dialog));
        QVERIFY(dialog.close_button()->isVisibleTo(&dialog));
        // The timer has to stop here, or the elapsed time would go on counting after the failure.
        QVERIFY(!dialog.elapsed_timer()->isActive());

        dialog.details_button()->click();
        QVERIFY(dialog.details_box()->isVisibleTo(&dialog));
        QCOMPARE(dialog.details_button()->text(), QStringLiteral("詳細を隠す"));
        // Opening the details makes the dialog at least 420 pixels high, so the box has room.
        QVERIFY(dialog.height() >= 420);

        QSignalSpy cancel(&dialog, &ExportDialog::cancel_requested);
        // Once the error is shown the export is over, so closing succeeds and asks for no cancel,
        // the opposite of closing while running.
        QVERIFY(dialog.close());
        QCOMPARE(cancel.count(), 0);
        QVERIFY(!dialog.isVisible());
    }

    void log_button_opens_an_existing_log_and_copy_gives_feedback() {
        FakeWorld world;
        QTemporaryDir dir;
        const QString log = dir.filePath(QStringLiteral("export.log"));
        QFile file(log);
        // Opening for writing creates the file. It stays empty, and its existence is enough to
        // enable the log button.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        ExportDialog dialog(nullptr, world.services());
        dialog.show_error(QStringLiteral("summary"), QStringLiteral("line one\nline two"), log);
        QVERIFY(dialog.open_log_button()->isEnabled());
        dialog.open_log_button()->click();
        QCOMPARE(world.opened, QStringList{log});

        dialog.copy_button()->click();
        // The details are copied, not the summary, and line breaks survive.
        QCOMPARE(world.clipboard, QStringLiteral("line one\nline two"));
        QCOMPARE(dialog.copy_button()->text(), QStringLiteral("コピーしました"));
        dialog.copy_button()->click();
        QCOMPARE(world.scheduled.size(), size_t(2));  // every press schedules its own reset
        QCOMPARE(world.scheduled.front().first, 1500);
        // Runs the first of the two pending resets. It restores the caption even though the second
        // press has a reset of its own still waiting.
        world.scheduled.front().second();
        QCOMPARE(dialog.copy_button()->text(), QStringLiteral("内容をコピー"));
    }
};

// Widgets need a QApplication, so the guiless main of the other tests cannot be used here.
QTEST_MAIN(TestExportProgressDialog)
#include "tst_export_progress_dialog.moc"
