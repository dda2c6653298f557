// The export road through the window: marks and queue commands with undo,
// and a queue batch driven by a stand-in worker, which shows the runner's
// statuses reaching the window's queue (the runner's own cases are
// tests/export/tst_export_batch_runner.cpp).
#include "engines/engine_audit_fixtures.h"
#include "engines/engine_fixtures.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "timeline/timeline_widget.h"
#include "window_fixture.h"

#include <QFile>
#include <QMessageBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds a window that can be driven without a real engine or a person at the keyboard. The engine
// audit is canned, the timeline holds one colour clip of 60 s, the output folder is temporary, and
// message boxes are answered by callbacks that keep their text in messages. Tests therefore read
// messages to learn what the window would have asked or told the user, and replace the answer
// callback when they need another reply.
struct RoadFixture {
    // Declared before the window, so it is in place when the window is made and is destroyed only
    // after the window is gone. The same holds for the output folder below.
    test::WindowHome home;
    QTemporaryDir out;
    std::unique_ptr<MainWindow> window;
    QStringList messages;

    QTemporaryDir engine_dir;

    RoadFixture() {
        // Cleared before the window is constructed, so that settings left by an earlier test
        // cannot shape this one.
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        make_fake_engine(engine_dir.filePath(QStringLiteral("lgpl")));
        EngineSpec lgpl = healthy_lgpl();
        lgpl.root = engine_dir.filePath(QStringLiteral("lgpl"));
        const engines::DualFFmpegAudit audit = make_audit(lgpl, missing_engine());
        // The audit is captured by value because the window keeps this callback after the
        // constructor's local is gone. Both parameters are ignored: whatever is asked, the answer
        // is the same healthy LGPL engine and a missing second one.
        w._engines->set_audit_call([audit](const QString &, const engines::CancelEvent *) { return audit; });
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30000.0 / 1001.0;
        info.duration_ms = 60000;
        w.video_info = info;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        // A colour clip needs no media file on disk. Its 60000 ms are the length the other tests
        // rely on: a job from 70000 to 80000 lies wholly outside the project.
        LayerState matte = make_clip(QStringLiteral("c1"), ClipKind::Color, QStringLiteral("t0"), 0, 0, 60000);
        matte.width = 1280;
        matte.height = 720;
        add_clip(state, matte);
        recalculate_project_duration(state);
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        // The rate becomes exactly 30000/1001 only here, after the state has been applied. The
        // marks snap to this grid, so the expected values in the tests (1001, 3003, 5005) hold for
        // this rate alone.
        test::load_change(w, [&](ProjectState &state) {
            state.sequence_fps_num = 30000;
            state.sequence_fps_den = 1001;
        });
        // The audit result arrives through the event loop, so the loop runs here until it is in.
        // The tests then start with a known engine state.
        QTRY_VERIFY(w._engines->audit());
        w.export_road()->settings_dialog()->output_dir_edit->setText(out.path());
        // Engine messages go into the same list as the ordinary boxes and get a prefix, so a test
        // can tell the two apart.
        w._engines->set_message_box([this](int, const engines::PlanMessage &message) {
            messages.append(QStringLiteral("engine|") + message.text);
        });
        // Says Yes whenever Yes is offered and Ok otherwise, so by default each question lets the
        // work go on. The text is kept as title, a bar, then body, which is the form the tests
        // compare against.
        w.export_road()->set_message_answer([this](int, const QString &title, const QString &text, int buttons) {
            messages.append(title + u'|' + text);
            return (buttons & QMessageBox::Yes) ? int(QMessageBox::Yes) : int(QMessageBox::Ok);
        });
    }
    MainWindow &w() { return *window; }
};

// Undo finishes when the history reports its restore.
bool undo(MainWindow &w) {
    // The spy must exist before undo is called, because the restore may be reported during the
    // call itself. For the same reason the list is looked at first: wait only notices a further
    // signal and would time out on one that has already come.
    QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
    w.history().undo();
    if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
    // The signal's first argument says whether the restore succeeded, so a restore that finished
    // but failed also gives false.
    return spy.takeFirst().at(0).toBool();
}

}  // namespace

// Each slot builds its own RoadFixture, so no queue, history or file passes from one test to the
// next. Batches run through the window's real runner, and only the worker is replaced, by a
// starter callback that reports back through the runner's on_worker calls.
class TestMainWindowExportRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void marks_on_the_ntsc_grid_and_one_undo_step_per_change() {
        RoadFixture f;
        MainWindow &w = f.w();
        w.export_road()->settings_dialog()->output_name_edit->setText(QStringLiteral("video_edited.mp4"));
        // The queue is emptied, the table redrawn and the history reset, in that order, so that
        // the empty queue is the state the last undo comes back to.
        test::load_change(w, [](ProjectState &state) { state.export_queue.clear(); });
        w._refresh_range_table();
        w._reset_history();
        w._follow_playhead(1000);
        w.set_in_point();
        // At 30000/1001 fps a playhead at 1000 ms is 29.97 frames in. The mark goes to frame 30,
        // which starts at 1001 ms.
        QCOMPARE(w.export_road()->in_ms(), std::optional<qint64>(1001));
        w.set_out_point();  // the same frame: refused, the in mark stays
        QCOMPARE(f.messages.last(), QStringLiteral("終了位置エラー|終了点 O は開始点 I より後に指定してください。"));
        QCOMPARE(w.export_road()->in_ms(), std::optional<qint64>(1001));
        QVERIFY(!w.export_road()->out_ms());
        w._follow_playhead(5000);
        w.set_out_point();
        // 5000 ms is 149.85 frames, so the mark lands on frame 150, at 5005 ms.
        QCOMPARE(w.export_road()->out_ms(), std::optional<qint64>(5005));
        w.add_selected_range_to_queue();
        QCOMPARE(w._project_state().export_queue.size(), 1);
        QCOMPARE(w._project_state().export_queue[0].filename, QStringLiteral("video_edited_01.mp4"));
        // Queuing the range uses up the marks; the next range starts from a clean pair.
        QVERIFY(!w.export_road()->in_ms() && !w.export_road()->out_ms());
        QCOMPARE(w.export_road()->queue_view()->range_table->rowCount(), 1);
        QCOMPARE(w.export_road()->settings_dialog()->export_dialog_queue_button->text(), QStringLiteral("キューを書き出す（1件）"));

        // Renaming to an unsafe name gives the default name of the next position.
        w.export_road()->queue_view()->range_table->item(0, 1)->setText(QStringLiteral("con.mp4"));
        // Setting the cell text counts as an edit by the user. "con" is a reserved device name on
        // Windows even with an extension. The queue already holds one job, so the replacement name
        // is numbered 02, not 01, and the table cell is corrected along with the project state.
        QCOMPARE(w._project_state().export_queue[0].filename, QStringLiteral("video_edited_02.mp4"));
        QCOMPARE(w.export_road()->queue_view()->range_table->item(0, 1)->text(), QStringLiteral("video_edited_02.mp4"));

        // This change goes in without a history step. If it made one, the first undo below would
        // take back the status and leave the rename standing.
        test::load_change(w, [](ProjectState &state) { state.export_queue[0].status = EXPORT_STATUS_DONE; });
        QVERIFY(undo(w));  // the rename
        QCOMPARE(w._project_state().export_queue[0].filename, QStringLiteral("video_edited_01.mp4"));
        QCOMPARE(w._project_state().export_queue.size(), 1);
        // The undo brings back the waiting status together with the old name, so a job marked done
        // since the rename is waiting again.
        QCOMPARE(w._project_state().export_queue[0].status, EXPORT_STATUS_WAITING);
        QVERIFY(undo(w));  // the add
        QVERIFY(w._project_state().export_queue.isEmpty());
    }

    void deleting_and_clearing_are_one_step_each() {
        RoadFixture f;
        MainWindow &w = f.w();
        test::load_change(w, [](ProjectState &state) { state.export_queue.clear(); });
        w._refresh_range_table();
        w._reset_history();
        // Counts the undo steps, so the checks can show that a command added exactly one step or
        // none.
        const auto steps = [&w] { return w._history->undo_stack().size(); };
        // Clearing an empty queue asks nothing and records nothing.
        w.clear_export_queue();
        QVERIFY(f.messages.isEmpty());
        QCOMPARE(steps(), 0);
        QVERIFY(w.export_road()->add_queue_item(0, 1000));
        QVERIFY(w.export_road()->add_queue_item(2000, 3000));
        w._commit_history(QStringLiteral("two jobs"));
        // Read after the commit, so the later checks measure only what deleting and clearing add,
        // however many steps the setup took.
        const qsizetype base = steps();

        // Declining the question keeps every job and records nothing.
        w.export_road()->set_message_answer([&](int, const QString &title, const QString &, int) {
            f.messages << title;
            return int(QMessageBox::No);
        });
        w.clear_export_queue();
        // Comparing the whole list shows that the question was asked once, and that the earlier
        // clearing of the empty queue had not asked it.
        QCOMPARE(f.messages, QStringList{QStringLiteral("出力キューを空にする")});
        QCOMPARE(w._project_state().export_queue.size(), 2);
        QCOMPARE(steps(), base);

        // Deleting the selected job: one step, undone in one.
        w.export_road()->queue_view()->range_table->selectRow(1);
        w.export_road()->delete_selected_range();
        QCOMPARE(w._project_state().export_queue.size(), 1);
        QCOMPARE(steps(), base + 1);
        QVERIFY(undo(w));
        QCOMPARE(w._project_state().export_queue.size(), 2);
        // The restored job is back at its old index with its old range, not merely counted again.
        QCOMPARE(w._project_state().export_queue[1].start_ms, qint64(2000));

        // Clearing after Yes: one step, undone in one.
        w.export_road()->set_message_answer([](int, const QString &, const QString &, int) { return int(QMessageBox::Yes); });
        w.clear_export_queue();
        QVERIFY(w._project_state().export_queue.isEmpty());
        // The test does not refresh the table itself here, so the row counts show that both
        // clearing and undo redraw it.
        QCOMPARE(w.export_road()->queue_view()->range_table->rowCount(), 0);
        QVERIFY(undo(w));
        QCOMPARE(w._project_state().export_queue.size(), 2);
        QCOMPARE(w.export_road()->queue_view()->range_table->rowCount(), 2);
    }

    void queue_button_follows_enabling_and_the_summary() {
        RoadFixture f;
        MainWindow &w = f.w();
        QVERIFY(w.export_road()->add_queue_item(0, 1000));
        QVERIFY(w.export_road()->add_queue_item(1000, 2000));
        QVERIFY(w.export_road()->add_queue_item(2000, 3000));
        ::QPushButton *button = w.export_road()->settings_dialog()->export_dialog_queue_button;
        QCOMPARE(button->text(), QStringLiteral("キューを書き出す（3件）"));
        QVERIFY(button->isEnabled());
        w._set_export_enabled(false);
        QVERIFY(!button->isEnabled());  // jobs are queued, but exporting is switched off
        QVERIFY(!w.export_road()->settings_dialog()->export_dialog_full_button->isEnabled());
        w._refresh_export_ui_summary();  // a sequence with clips: the refresh enables it again
        QVERIFY(button->isEnabled());
        // Three jobs are still queued and the clip is still on the timeline. Dropping the window's
        // video record is enough for the refresh to leave the button off.
        w.video_info.reset();
        w._refresh_export_ui_summary();
        QVERIFY(!button->isEnabled());
    }

    // The range marked with I and O is exported from the settings dialog
    // without being queued: the dialog's range button follows the marks,
    // exports exactly the marked range under the base file name, and keeps
    // the marks and the queue as they were.
    void settings_dialog_exports_the_marked_range() {
        RoadFixture f;
        MainWindow &w = f.w();
        ExportSettingsDialog *dialog = w.export_road()->settings_dialog();
        dialog->output_name_edit->setText(QStringLiteral("marked.mp4"));
        // Exporting is switched on first, so that the disabled button below can only come from the
        // missing marks.
        w._set_export_enabled(true);
        ::QPushButton *button = dialog->export_dialog_range_button;
        QVERIFY(button);
        QVERIFY(!button->isEnabled());  // no marks yet
        w._follow_playhead(1000);
        w.set_in_point();
        QVERIFY(!button->isEnabled());  // an in mark alone is no range
        w._follow_playhead(3000);
        w.set_out_point();
        QVERIFY(button->isEnabled());
        QVERIFY(!dialog->export_dialog_queue_button->isEnabled());  // nothing queued
        QList<ExportQueueItem> started;
        // Plays the worker: it notes the job, writes a small output file and returns no error
        // text, so the batch goes on as if a worker had started.
        w.export_road()->runner()->set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started.append(item);
            QFile file(output);
            file.open(QIODevice::WriteOnly);
            file.write("done");
            // The reports are put off to the event loop, so they arrive after the starter has
            // returned. The output path is copied into the lambda because the reference parameter
            // is no longer valid by then. Completion is reported before the finish.
            QTimer::singleShot(0, &w, [&w, output] {
                w.export_road()->runner()->on_worker_completed(true, output);
                w.export_road()->runner()->on_worker_finished();
            });
            return std::nullopt;
        });
        button->click();
        // Waits for the dialog to go as well as for the job to start, since the file, log and
        // queue checks below need the batch to be over.
        QTRY_VERIFY(!started.isEmpty() && !w.export_road()->runner()->dialog());
        QCOMPARE(started.size(), 1);
        // 30000/1001 fps: the marks sit on frames 30 and 90.
        QCOMPARE(started[0].start_ms, qint64(1001));
        QCOMPARE(started[0].end_ms, qint64(3003));
        // A name of its own, never the whole export's "marked.mp4".
        const QString range_name = QStringLiteral("marked_00-00-01-001_00-00-03-003.mp4");
        // The name is the base name plus both ends written as hours, minutes, seconds and
        // milliseconds: 1001 ms gives 00-00-01-001 and 3003 ms gives 00-00-03-003.
        QCOMPARE(started[0].filename, range_name);
        QVERIFY(QFileInfo::exists(f.out.filePath(range_name)));
        QVERIFY(!QFileInfo::exists(f.out.filePath(QStringLiteral("marked.mp4"))));
        QVERIFY(w._project_state().export_queue.isEmpty());
        QCOMPARE(w.export_road()->in_ms(), std::optional<qint64>(1001));
        QCOMPARE(w.export_road()->out_ms(), std::optional<qint64>(3003));
        QFile session(w.export_road()->runner()->export_log_path());
        QVERIFY(session.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(session.readAll()).contains(QStringLiteral("Export batch started: label=選択範囲 items=1")));
        session.close();
        // The same range again: its own file exists, and "No" to the
        // overwrite question ends the export with a word on the status line.
        f.messages.clear();
        w.export_road()->set_message_answer([&](int, const QString &title, const QString &text, int) {
            f.messages.append(title + u'|' + text);
            return int(QMessageBox::No);
        });
        // The button can be clicked again without new marks because the first export left them in
        // place.
        button->click();
        QTRY_VERIFY(!f.messages.isEmpty());
        QCOMPARE(f.messages.last(), QStringLiteral("上書き確認|1件のファイルが既に存在します。すべて上書きしますか？\n\n") + range_name);
        QTRY_COMPARE(w.statusBar()->currentMessage(), OVERWRITE_DECLINED_MESSAGE);
        // Still the one job from the first click: declining stopped the export before a worker was
        // started.
        QCOMPARE(started.size(), 1);
        QVERIFY(!w.export_road()->runner()->dialog());
        // Without clips to export the button goes off with the others.
        w._set_export_enabled(false);
        QVERIFY(!button->isEnabled());
    }

    void queue_batch_with_a_failing_second_job() {
        RoadFixture f;
        MainWindow &w = f.w();
        test::load_change(w, [](ProjectState &state) {
            state.export_queue = {ExportQueueItem{QStringLiteral("q1"), 0, 60000, QStringLiteral("one.mp4")},
                          ExportQueueItem{QStringLiteral("q2"), 0, 30000, QStringLiteral("two.mp4")},
                          ExportQueueItem{QStringLiteral("q3"), 0, 1000, QStringLiteral("three.mp4")}};
        });
        w._refresh_range_table();
        QStringList started;
        QList<int> progress_seen;
        w.export_road()->runner()->set_worker_starter([&](const ExportQueueItem &item, const QString &output) -> std::optional<QString> {
            started.append(item.queue_id);
            // Only the second job fails, and it writes no file, so the batch has one finished job
            // before the failure and one untouched job after it.
            const bool ok = item.queue_id != QStringLiteral("q2");
            if (ok) {
                QFile file(output);
                file.open(QIODevice::WriteOnly);
                file.write("done");
            }
            QTimer::singleShot(0, &w, [&w, &progress_seen, item, ok, output] {
                // A job that is not in the batch reports late: nothing moves.
                w.export_road()->runner()->on_worker_progress(QStringLiteral("stranger"), 90);
                if (auto *dialog = qobject_cast<ExportDialog *>(w.export_road()->runner()->dialog()))
                    progress_seen.append(dialog->progress_bar()->value());
                // An empty phase text is allowed: the dialog then shows its general wording for
                // sound and picture, which the next check expects.
                w.export_road()->runner()->on_worker_phase(item.queue_id, QString());
                if (auto *dialog = qobject_cast<ExportDialog *>(w.export_road()->runner()->dialog()))
                    QCOMPARE(dialog->title_label()->text(), QStringLiteral("現在の処理：映像と音声を処理しています"));
                // The bar weighs jobs by length, out of 91 s in total. Half of the first is 30/91,
                // or 32.97, shown as 33. Half of the second adds 15 s to the finished 60 s: 75/91,
                // or 82.42, shown as 82.
                w.export_road()->runner()->on_worker_progress(item.queue_id, 50);
                if (auto *dialog = qobject_cast<ExportDialog *>(w.export_road()->runner()->dialog()))
                    progress_seen.append(dialog->progress_bar()->value());
                w.export_road()->runner()->on_worker_completed(ok, ok ? output : QStringLiteral("encoder died"));
                w.export_road()->runner()->on_worker_finished();
                if (!ok)
                    QTimer::singleShot(0, &w, [&w] {
                        // Runs one turn after the failed job has reported its finish, when the
                        // dialog has switched to its error view. That view stays open until it is
                        // closed, so the test clicks the button as a user would.
                        auto *dialog = qobject_cast<ExportDialog *>(w.export_road()->runner()->dialog());
                        QVERIFY(dialog && dialog->is_finished());
                        QCOMPARE(dialog->windowTitle(), QStringLiteral("書き出しエラー"));
                        QCOMPARE(dialog->details_box()->toPlainText(), QStringLiteral("encoder died"));
                        dialog->close_button()->click();
                    });
            });
            return std::nullopt;
        });
        // The timers set by the starter run while this call is in progress, and it returns once
        // the batch is over. The checks below can therefore follow at once, without waiting.
        w.export_road()->start_export();
        QCOMPARE(started, (QStringList{"q1", "q2"}));
        QCOMPARE(w._project_state().export_queue[0].status, EXPORT_STATUS_DONE);
        QCOMPARE(w._project_state().export_queue[1].status, EXPORT_STATUS_FAILED);
        // The failure ends the batch: the third job is never started and keeps its waiting status,
        // so it can still be exported later.
        QCOMPARE(w._project_state().export_queue[2].status, EXPORT_STATUS_WAITING);
        // 60 s and 30 s and 1 s: the first at half is 30/91, the second at half 75/91.
        // Each job starts with a busy bar (no value) and a stranger's report
        // does not end that.
        QCOMPARE(progress_seen, (QList<int>{-1, 33, -1, 82}));
        QVERIFY(QFileInfo::exists(f.out.filePath(QStringLiteral("one.mp4"))));
        // The error log sits beside the output and takes its base name, so two.mp4 gives
        // two.export_error.log.
        QFile log(f.out.filePath(QStringLiteral("two.export_error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.startsWith(QStringLiteral("Velmora export queue error\n\nOutput: ") + f.out.filePath(QStringLiteral("two.mp4"))));
        QVERIFY(text.contains(QStringLiteral("\nError:\nencoder died\n")));
        QFile session(w.export_road()->runner()->export_log_path());
        QVERIFY(session.open(QIODevice::ReadOnly));
        const QString lines = QString::fromUtf8(session.readAll());
        QVERIFY(lines.contains(QStringLiteral("Export batch started: label=出力キュー items=3")));
        QVERIFY(lines.contains(QStringLiteral("Export item completed: output=one.mp4")));
        QVERIFY(lines.contains(QStringLiteral("Export item failed: output=two.mp4 detail=encoder died")));
        // One failed job makes the whole batch unsuccessful, though not cancelled. Only the first
        // job counts as completed, hence 1/3.
        QVERIFY(lines.contains(QStringLiteral("Export batch finished: success=0 cancelled=0 completed=1/3")));
        QVERIFY(!w.export_road()->runner()->dialog());
        // No message may speak of completion after a batch that failed part way.
        for (const QString &message : f.messages) QVERIFY2(!message.contains(QStringLiteral("完了")), qPrintable(message));
    }

    void refusals_before_the_batch_starts() {
        RoadFixture f;
        MainWindow &w = f.w();
        // A job wholly after the end is refused by preflight before anything starts.
        bool started = false;
        w.export_road()->runner()->set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
            started = true;
            return QStringLiteral("unused");
        });
        // The job is handed straight to the runner, past the queue. It starts at 70000 ms, 10 s
        // after the 60 s project ends.
        w.export_road()->runner()->start_batch({ExportQueueItem{QStringLiteral("late"), 70000, 80000, QStringLiteral("late.mp4")}},
                                      QStringLiteral("タイムライン全体"));
        QVERIFY(!started);
        QVERIFY(f.messages.join(u'\n').contains(QStringLiteral("書き出し前検査")));  // the range error is a preflight error

        // An existing output and the overwrite question answered No.
        f.messages.clear();
        // An empty file is enough, since the overwrite question depends on the file being there
        // and not on its contents.
        QFile existing(f.out.filePath(QStringLiteral("there.mp4")));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();
        test::load_change(w, [](ProjectState &state) {
            state.export_queue = {ExportQueueItem{QStringLiteral("q1"), 0, 1000, QStringLiteral("there.mp4")}};
        });
        w.export_road()->set_message_answer([&](int, const QString &title, const QString &text, int) {
            f.messages.append(title + u'|' + text);
            return int(QMessageBox::No);
        });
        w.export_road()->start_export();
        QVERIFY(!started);
        QCOMPARE(f.messages.last(), QStringLiteral("上書き確認|1件のファイルが既に存在します。すべて上書きしますか？\n\nthere.mp4"));
        // A declined overwrite is not a failure: the job stays waiting and can be started again.
        QCOMPARE(w._project_state().export_queue[0].status, EXPORT_STATUS_WAITING);
    }

    // An export batch and a save each repair the timeline before they read
    // it: a clip left without length on a track that does not exist comes
    // out with a length, on a track of its own, on the timeline too.
    void a_batch_and_a_save_repair_the_timeline_first() {
        RoadFixture f;
        MainWindow &w = f.w();
        auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        // The damage reaches the project as a load would bring it.
        const auto damage = [&w](std::int64_t start, std::int64_t end) {
            // Gives the clip a track id that no track has, along with the wanted range, so one
            // call sets up both kinds of damage.
            test::load_clip_change(w, QStringLiteral("c1"), [&](LayerState &clip) {
                clip.track_id = QStringLiteral("track_gone");
                clip.start_ms = start;
                clip.end_ms = end;
            });
        };
        bool started = false;
        w.export_road()->runner()->set_worker_starter([&](const ExportQueueItem &, const QString &) -> std::optional<QString> {
            started = true;
            return QStringLiteral("unused");
        });

        // The batch: its job lies after the end, so preflight stops it after the repair.
        damage(500, 500);
        w.export_road()->runner()->start_batch({ExportQueueItem{QStringLiteral("late"), 70000, 80000, QStringLiteral("late.mp4")}},
                                               QStringLiteral("タイムライン全体"));
        QVERIFY(!started);
        const LayerState &clip = w.layers.value(QStringLiteral("c1"))->state;
        QCOMPARE(clip.start_ms, std::int64_t(500));
        // The clip had start and end at 500. The start is kept and the end moves to 501, the
        // shortest length of 1 ms.
        QCOMPARE(clip.end_ms, std::int64_t(501));
        // The repair creates the missing track under the id the clip already names, rather than
        // moving the clip to an existing track.
        QVERIFY(w.project_model()->state().tracks.contains(QStringLiteral("track_gone")));
        // The timeline widget keeps its own clip records, so they are checked apart from the
        // project state.
        const timeline::ClipRecord shown = timeline->_all_clip_records().value(QStringLiteral("c1"));
        QVERIFY(shown.clip && shown.track);
        QCOMPARE(shown.clip->end_ms, std::int64_t(501));
        QCOMPARE(shown.track->track_id, QStringLiteral("track_gone"));

        // The save writes the repaired clip.
        damage(-300, -400);
        const QString target = f.out.filePath(QStringLiteral("repaired.velprj"));
        w.document()->set_project_path(target);
        QVERIFY(w.document()->save_project(false, true));
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json document = Json::parse(file.readAll().toStdString());
        const Json &saved = document.at("snapshot").at("layers").at(0);
        // From -300 to -400 the range is both before zero and reversed. The start is raised to 0
        // and the end is then set 1 ms after it, giving 0 to 1 in the file.
        QCOMPARE(saved.at("start_ms").get<std::int64_t>(), std::int64_t(0));
        QCOMPARE(saved.at("end_ms").get<std::int64_t>(), std::int64_t(1));
        QCOMPARE(timeline->_all_clip_records().value(QStringLiteral("c1")).clip->end_ms, std::int64_t(1));
    }

    void recent_projects_on_the_start_screen_and_help_pages() {
        RoadFixture f;
        MainWindow &w = f.w();
        for (int n = 1; n <= 6; ++n) w._remember_recent_project(f.out.filePath(QStringLiteral("p%1.velprj").arg(n)));
        QCOMPARE(w.services()->recent_project_paths().size(), 6);
        // Six projects are remembered, but the start screen shows only the five newest.
        QCOMPARE(w.layout_view->empty_recent_projects_layout->count(), 5);
        QCOMPARE(qobject_cast<::QPushButton *>(w.layout_view->empty_recent_projects_layout->itemAt(0)->widget())->text(),
                 QStringLiteral("p6.velprj \u2014 ") + QFileInfo(f.out.path()).fileName());
        // The submenu lists all six, then a separator and the clear entry.
        QVERIFY(w.services()->recent_projects_menu());
        w.services()->refresh_menu();
        const QList<::QAction *> entries = w.services()->recent_projects_menu()->actions();
        QCOMPARE(entries.size(), 8);
        QCOMPARE(entries[0]->text(), QStringLiteral("p6.velprj \u2014 ") + QFileInfo(f.out.path()).fileName());
        // The entry's text has only the file name and its folder's name, so the full path is given
        // in the tooltip.
        QCOMPARE(entries[0]->toolTip(), f.out.filePath(QStringLiteral("p6.velprj")));
        QVERIFY(entries[6]->isSeparator());
        QVERIFY(entries[7]->isEnabled());
        // Remembering a ninth and a tenth keeps the eight newest, newest first.
        for (int n = 7; n <= 10; ++n) w._remember_recent_project(f.out.filePath(QStringLiteral("p%1.velprj").arg(n)));
        const QStringList kept = w.services()->recent_project_paths();
        // Ten projects were remembered in all, so p1 and p2 have dropped out and p3 is the oldest
        // one left.
        QCOMPARE(kept.size(), 8);
        QCOMPARE(kept.first(), f.out.filePath(QStringLiteral("p10.velprj")));
        QCOMPARE(kept.last(), f.out.filePath(QStringLiteral("p3.velprj")));

        QList<QUrl> opened;
        // Takes the place of the desktop's URL handler, so no browser opens. Returning true
        // reports the page as opened.
        w.services()->desktop_open = [&](const QUrl &url) {
            opened.append(url);
            return true;
        };
        w._open_official_page(QStringLiteral("help"));
        QCOMPARE(opened.size(), 1);
        QVERIFY(opened[0].toString().endsWith(QStringLiteral("/help/")));
        f.messages.clear();
        w._open_official_page(QStringLiteral("admin"));  // refused section: no address, a warning
        QCOMPARE(opened.size(), 1);
        QCOMPARE(f.messages, QStringList{QStringLiteral("ヘルプ|公式ページを開けませんでした。")});
        const QString summary = w._sanitized_diagnostic_summary();
        // The projects remembered above all lie in this folder, so the window does hold the path
        // that the summary has to leave out. The clip count is still given.
        QVERIFY(!summary.contains(f.out.path()));
        QVERIFY(summary.contains(QStringLiteral("clips=1")));
    }
};

QTEST_MAIN(TestMainWindowExportRoad)
#include "tst_mainwindow_export_road.moc"
