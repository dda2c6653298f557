// The timeline and layer table patches name the operation that asked for
// them in their timings ("<operation>-timeline", "<operation>-layer-model"):
// a timing edit, a track lock, a new empty track, the table's check boxes,
// a dropped waveform key.
// Many tracks coming back at once rebuild the timeline and say so.  Each
// road is driven as the user drives it, and the rows drawn are compared with
// the project afterwards.
#include "history/history_diff.h"
#include "mainwindow/app.h"
#include "mainwindow/metric_events.h"
#include "media/media_import_queue.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/layer_table.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_payloads.h"
#include "timeline/timeline_requests.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_order.h"
#include "view_follow_checks.h"
#include "window_fixture.h"

#include <QDirIterator>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The rows the timeline draws, top first: each track with its lock and its
// clips (id, times, lock) in order.
QString drawn_rows(const std::vector<timeline::TrackPtr> &rows) {
    // Both sides of a comparison go through this function, so a mismatch shows up as plain text. A
    // clip such as v2 moved by 500 ms reads "v2@4500-6500", with " locked" or " off" added only
    // when it applies.
    QStringList lines;
    for (const timeline::TrackPtr &track : rows) {
        QStringList clips;
        for (const timeline::ClipPtr &clip : track->clips)
            clips << QStringLiteral("%1@%2-%3%4%5")
                         .arg(clip->layer_id)
                         .arg(clip->start_ms)
                         .arg(clip->end_ms)
                         .arg(clip->locked ? QStringLiteral(" locked") : QString())
                         .arg(clip->enabled ? QString() : QStringLiteral(" off"));
        // A track without clips still gets its line, ending after the colon, so a missing or extra
        // empty track changes the text. The lock flag prints as 0 or 1.
        lines << QStringLiteral("%1 %2 lock=%3: %4").arg(track->track_id, track->name).arg(track->locked).arg(clips.join(u' '));
    }
    return lines.join(u'\n');
}

// Compares the rows the widget holds with rows built afresh from the project state, so a patch
// that missed a clip or left an old one behind is caught. A failing QVERIFY2 returns only from
// this helper: the test is marked as failed, but its caller runs on.
void verify_rows_show_model(MainWindow &w, const QString &where) {
    const timeline::TimelineWidget *widget = test::timeline_of(w);
    QVERIFY2(widget, qPrintable(where));
    const QString drawn = drawn_rows(widget->timeline_tracks);
    const QString wanted = drawn_rows(timeline::build_timeline_tracks(w.project_model()->state()));
    QVERIFY2(drawn == wanted, qPrintable(QStringLiteral("%1:\ndrawn\n%2\nin the project\n%3").arg(where, drawn, wanted)));
}

// Gives null when the window's layer table is not a LayerTableWidget, so callers check the result
// before using it.
timeline::LayerTableModel *shown_table_model(MainWindow &w) {
    auto *table = qobject_cast<timeline::LayerTableWidget *>(w.layer_table.data());
    return table ? table->layer_model : nullptr;
}

// Gives -1 when there is no table. Callers look the row up again after an edit instead of keeping
// a number that a patch or rebuild could have moved.
int table_row(MainWindow &w, const QString &layer_id) {
    auto *table = qobject_cast<timeline::LayerTableWidget *>(w.layer_table.data());
    return table ? table->row_for_layer_id(layer_id) : -1;
}

}  // namespace

// The tests share one order: build the window with timing on, open the small project, bring it to
// the starting point, drain the events logged so far, act, then read the new events. Anything done
// before the drain stays out of the checks, so setup belongs there and the action under test after
// it.
class TestMainWindowPatchMetrics : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    // Qt Test calls this before every test function and again before every data row, so each row
    // starts with cleared settings and without older performance logs.
    void init() {
        test::WindowHome::clear_settings();
        // Each test reads the timings of its own window: the performance log
        // an earlier window of this process wrote goes first.
        const QString logs = qEnvironmentVariable("VELMORA_SESSION_LOG_DIR");
        if (logs.isEmpty()) return;
        // The trailing wildcard also takes files whose name continues after "performance.log", and
        // subdirectories are searched too.
        QDirIterator found(logs, {QStringLiteral("performance.log*")}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext()) QFile::remove(found.next());
    }

    // The operation string picks the branch in the test below, and a string that matches no branch
    // falls into the last one. A new row therefore needs its own branch there.
    void operations_name_their_patches_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QStringList>("expected");  // patterns the logged metrics hold
        // The measured duration differs from run to run, so the patterns accept any value and pin
        // down only the counts around it.
        const QString d = QStringLiteral(" duration=\\S+ ");
        QTest::newRow("clip moved on the timeline")
            << "move" << QStringList{"edit-patch-timeline" + d + "updated=1 removed=0 tracks=\\d+ added_tracks=0",
                                     "edit-patch-layer-model" + d + "changed=1 added=0 removed=0"};
        // Locking t0 touches its two clips: the timeline updates both, while the table reports no
        // changed layer (changed=0) and repaints their two rows in one batch.
        QTest::newRow("track locked")
            << "lock" << QStringList{"track-lock-timeline" + d + "updated=2 removed=0 tracks=1 added_tracks=0 "
                                                                 "added_track_clips=0 removed_tracks=0",
                                     "track-lock-layer-model" + d + "changed=0 added=0 removed=0 rows=2 batch=1 "
                                                                    "visible_repaint=1 columns=all"};
        // No clip is involved, so the new track has to be counted under added_tracks, with
        // updated=0 and tracks=0. Only a timeline patch is expected.
        QTest::newRow("empty track added")
            << "add_track" << QStringList{"track-add-timeline" + d + "updated=0 removed=0 tracks=0 added_tracks=1 "
                                                                     "added_track_clips=0 removed_tracks=0"};
        QTest::newRow("clip box unticked")
            << "clip_box" << QStringList{"layer-check-layer-model" + d + "changed=1 added=0 removed=0",
                                         "layer-check-timeline" + d + "updated=1 removed=0"};
        // The project refuses this edit, so the table patch carries the revert name and puts one
        // row back.
        QTest::newRow("clip box on a locked track")
            << "locked_clip_box" << QStringList{"layer-check-revert-layer-model" + d + "changed=1 added=0 removed=0"};
        QTest::newRow("waveform key of a silent clip dropped")
            << "waveform_key" << QStringList{"waveform-key-patch-timeline" + d + "updated=1 removed=0"};
        // Nothing differs in the project, hence changed=0, yet both rows of the track are sent
        // again so that the box shows the true value.
        QTest::newRow("lock box at the track's own value")
            << "same_lock_box" << QStringList{"track-check-revert-layer-model" + d + "changed=0 added=0 removed=0 "
                                                                                     "rows=2 batch=1 visible_repaint=1"};
    }
    void operations_name_their_patches() {
        QFETCH(QString, operation);
        QFETCH(QStringList, expected);
        // The variable is cleared only while the window is built and set again at once. The check
        // on _diagnostics confirms that this window did come up with timing on.
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        QVERIFY(w._diagnostics->enabled());
        test::open_test_project(w, small_project());
        w.workspace->show_right_tab(QStringLiteral("layer"));
        // Waits in the event loop until the table has no refresh outstanding, so that the counter
        // read below belongs to a settled table.
        QTRY_VERIFY(!w._layer_table_rows->is_dirty());
        timeline::LayerTableModel *model = shown_table_model(w);
        QVERIFY(model);
        // Locked before the drain, so the events of the lock itself are thrown away and only those
        // of the refused check box remain to be read.
        if (operation == "locked_clip_box") w._set_track_locked(QStringLiteral("t0"), true);
        test::step_metric_clock(w);
        w._diagnostics->metrics().drain_events(100000);  // what opening the project timed
        // A baseline, not an expected number: opening the project may already have refreshed the
        // table, and only a rise after this point counts against the operation.
        const qint64 full_refreshes = w._layer_table_rows->counters().full_refresh_total;

        if (operation == "move") {
            // The change carries the old times as well as the new ones. Both ends move by 500 ms,
            // so the clip keeps its length of 2000 ms.
            timeline::ClipTimingChange change;
            change.layer_id = QStringLiteral("v2");
            change.orig_start = 4000;
            change.orig_end = 6000;
            change.new_start = 4500;
            change.new_end = 6500;
            w._timeline_edits->clips_timing_changed(timeline::ClipTimingRequest{{change}});
            // Moved by whole frames of the sequence's rate.
            QVERIFY(std::abs(w.project_model()->state().layers.at("v2").start_ms - 4500) < 34);
        } else if (operation == "lock") {
            w._set_track_locked(QStringLiteral("t0"), true);
            QVERIFY(w.project_model()->state().tracks.at("t0").locked);
            // The clip follows its track's lock in the table: column 5 shows the lock sign
            // although the lock was set on t0 and not on v2.
            QCOMPARE(model->data(model->index(table_row(w, QStringLiteral("v2")), 5)).toString(), QStringLiteral("🔒"));
        } else if (operation == "add_track") {
            w._clip_creation->add_empty_track();
            // The small project has two tracks, so the new one makes three, both in the project
            // and among the drawn rows.
            QCOMPARE(w.project_model()->state().tracks.size(), qsizetype(3));
            QCOMPARE(test::timeline_of(w)->timeline_tracks.size(), std::size_t(3));
        } else if (operation == "clip_box") {
            // Column 0 holds the clip's enabled box. Setting its check state through the model
            // takes the same way as a click on it, and the project is then checked for the result.
            QVERIFY(model->setData(model->index(table_row(w, QStringLiteral("v1")), 0), Qt::Unchecked,
                                   Qt::CheckStateRole));
            QVERIFY(!w.project_model()->state().layers.at("v1").enabled);
            QCOMPARE(model->data(model->index(table_row(w, QStringLiteral("v1")), 0)).toString(), QStringLiteral("○"));
        } else if (operation == "locked_clip_box") {
            const QModelIndex box = model->index(table_row(w, QStringLiteral("v1")), 0);
            // setData reports success even though t0 is locked. The refusal is seen only
            // afterwards, in v1 still being enabled.
            QVERIFY(model->setData(box, Qt::Unchecked, Qt::CheckStateRole));
            QVERIFY(w.project_model()->state().layers.at("v1").enabled);
            // The box snaps back to the clip's own state.
            const QModelIndex shown = model->index(table_row(w, QStringLiteral("v1")), 0);
            QCOMPARE(model->data(shown, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        } else if (operation == "waveform_key") {
            // A text clip has no sound: the key it was given is dropped and
            // its timeline clip redrawn without it.
            w.media_import->waveforms.layer_keys.insert(QStringLiteral("x1"), QStringLiteral("stale-key"));
            w.media_import->request_layer_waveform(QStringLiteral("x1"));
            QVERIFY(!w.media_import->waveforms.layer_keys.contains(QStringLiteral("x1")));
        } else {
            // The box reports the value the track already has (the row had
            // fallen behind): the track's rows are re-sent as they are.
            Q_EMIT model->check_state_changed(QStringLiteral("v1"), QStringLiteral("t0"), 5, false);
            // A report that matches the project must leave no trace: the lock stays off and no
            // undo step is made.
            QVERIFY(!w.project_model()->state().tracks.at("t0").locked);
            QVERIFY(w._history->undo_stack().isEmpty());
        }
        // The table followed by patches, never by a full rebuild.
        QCOMPARE(w._layer_table_rows->counters().full_refresh_total, full_refreshes);
        verify_rows_show_model(w, operation);
        const QString events = test::logged_metric_events(w);
        // Each pattern may match anywhere in the logged text, so neither the order of the patches
        // nor other events between them matter.
        for (const QString &pattern : expected)
            QVERIFY2(QRegularExpression(pattern).match(events).hasMatch(), qPrintable(pattern + u'\n' + events));
        // These operations are direct edits. A patch logged under the history name would mean that
        // the timing was charged to an undo or redo that never ran.
        QVERIFY2(!events.contains(QStringLiteral("history-patch-timeline")) &&
                     !events.contains(QStringLiteral("history-patch-layer-model")),
                 qPrintable(events));
    }

    // An undo or redo that brings back or takes away more than eight
    // tracks at once rebuilds the timeline and logs it; eight are patched
    // in as added rows.
    void many_tracks_at_once_rebuild_the_timeline_data() {
        QTest::addColumn<int>("tracks");
        // Eight and nine sit on the two sides of the limit, so a shift of it by one in either
        // direction fails one of the rows.
        QTest::newRow("eight") << 8;
        QTest::newRow("nine") << 9;
    }
    void many_tracks_at_once_rebuild_the_timeline() {
        QFETCH(int, tracks);
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        test::open_test_project(w, small_project());
        // Taken before the new state is applied, because the commit below needs the project as it
        // was without the added tracks.
        const SnapshotPtr before = make_snapshot(w._editable_snapshot());
        // A working copy: the tracks and clips added in the loop reach the window only through
        // _apply_project_state.
        ProjectState state = w._project_state();
        QStringList added;
        // Each new track gets one text clip, so clips and tracks are counted alike in the patterns
        // below. The first is n0 with clip c0 at position 2, behind the two existing tracks; with
        // nine, the last is n8 with c8 at position 10.
        for (int i = 0; i < tracks; ++i) {
            const QString track_id = QStringLiteral("n%1").arg(i);
            add_track(state, make_track(track_id, 2 + i, QStringLiteral("N%1").arg(i)));
            add_clip(state, make_clip(QStringLiteral("c%1").arg(i), ClipKind::Text, track_id, 2 + i, 0, 1000));
            added << QStringLiteral("c%1").arg(i);
        }
        w._apply_project_state(state, {}, &added);
        // Kept as a patch step whatever its number of tracks, so that the
        // undo and the redo run the patch restore.
        SnapshotCommitOptions options;
        // Sixteen lies above both row values, so the commit stores eight and nine tracks in the
        // same way and only the restore treats them differently.
        options.max_structural_tracks = 16;
        w._commit_history_from_snapshots(QStringLiteral("many tracks"), before, nullptr, options);
        // Guards the premise of the test: with a step stored in another mode, the checks below
        // would say nothing about the limit of the patch restore.
        QCOMPARE(w._history->undo_stack().last()->mode, HISTORY_MODE_STRUCTURAL);
        verify_rows_show_model(w, QStringLiteral("made"));
        test::step_metric_clock(w);
        // Drops what adding the tracks logged, so that the counts below cover exactly one undo and
        // one redo.
        w._diagnostics->metrics().drain_events(100000);

        // False runs the undo and true the redo. The project has to return to 2 tracks and then to
        // 2 + 8 = 10 or 2 + 9 = 11.
        QVERIFY(test::run_history(w, false));
        QCOMPARE(w.project_model()->state().tracks.size(), qsizetype(2));
        verify_rows_show_model(w, QStringLiteral("undone"));
        QVERIFY(test::run_history(w, true));
        QCOMPARE(w.project_model()->state().tracks.size(), qsizetype(2 + tracks));
        verify_rows_show_model(w, QStringLiteral("redone"));

        const QString events = test::logged_metric_events(w);
        // The undo takes each track away with its clip, so with eight tracks the line reads
        // removed=8 and removed_tracks=8. The one argument fills both places.
        const QString removed = QStringLiteral("history-patch-timeline duration=\\S+ updated=0 removed=%1 tracks=\\d+ "
                                               "added_tracks=0 added_track_clips=0 removed_tracks=%1")
                                    .arg(tracks);
        // The redo brings the clips in along with their tracks, so they count under
        // added_track_clips and not as updated clips.
        const QString back = QStringLiteral("history-patch-timeline duration=\\S+ updated=0 removed=0 tracks=\\d+ "
                                            "added_tracks=%1 added_track_clips=%1 removed_tracks=0")
                                 .arg(tracks);
        // The lookahead accepts mode=full only as the last field, before " ;" or a line end; the
        // multiline option lets $ match at every line end, not just at the end of the text.
        const QRegularExpression full_rows(QStringLiteral("history-patch-timeline duration=\\S+ mode=full(?= ;|$)"),
                                           QRegularExpression::MultilineOption);
        const QRegularExpression full_table(QStringLiteral("history-patch-layer-table duration=\\S+ mode=full(?= ;|$)"),
                                            QRegularExpression::MultilineOption);
        if (tracks > 8) {
            // The undo and the redo each rebuilt the rows and the table, as
            // one history step, not track by track.
            QVERIFY2(events.count(full_rows) == 2 && events.count(full_table) == 2, qPrintable(events));
            // A rebuild has to replace the patch. Finding either patch line as well would mean
            // that the same step was carried out both ways.
            QVERIFY2(!events.contains(QRegularExpression(removed)) && !events.contains(QRegularExpression(back)),
                     qPrintable(events));
        } else {
            // The reverse for eight tracks: both patch lines are present and neither the rows nor
            // the table were rebuilt.
            QVERIFY2(!full_rows.match(events).hasMatch() && !full_table.match(events).hasMatch() &&
                         events.contains(QRegularExpression(removed)) && events.contains(QRegularExpression(back)),
                     qPrintable(events));
        }
    }

    // Undoing and redoing new sequence settings, applied on the sequence
    // page as the user applies them, rebuilds every timeline row and the
    // whole layer table and logs both rebuilds; the page, the rows and the
    // table show the restored project each time.
    void sequence_settings_step_rebuilds_rows_and_table() {
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        QStringList questions;
        // Any question the window asks is answered with true, so applying the settings does not
        // stop at a dialog.
        w._question_answer = [&questions](const QString &title, const QString &) {
            questions << title;
            return true;
        };
        test::open_test_project(w, small_project());
        w.workspace->show_right_tab(QStringLiteral("layer"));
        QTRY_VERIFY(!w._layer_table_rows->is_dirty());
        const QString before_rate = w.sequence_page->sequence_fps_combo->currentText();
        // The starting rate must differ from 25 fps, or choosing it below would change nothing and
        // there would be no step to undo.
        QVERIFY2(before_rate != QStringLiteral("25 fps"), qPrintable(before_rate));
        // The rate is kept as a fraction, so the undo can be checked exactly, without rounding: 25
        // fps is 25 over 1.
        const std::int64_t before_num = w._project_state().sequence_fps_num;
        const std::int64_t before_den = w._project_state().sequence_fps_den;

        w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
        // Choosing a rate only makes the button available; the project takes the new rate when the
        // button is clicked.
        QVERIFY(w.sequence_page->apply_sequence_button->isEnabled());
        QTest::mouseClick(w.sequence_page->apply_sequence_button, Qt::LeftButton);
        QCOMPARE(w._project_state().sequence_fps_num, qint64(25));
        QCOMPARE(w._project_state().sequence_fps_den, qint64(1));
        QVERIFY(!w._history->undo_stack().isEmpty());
        // The step is stored as a difference and still has to lead to full rebuilds when it is
        // undone or redone, which is what the loop below checks.
        QVERIFY(w._history->undo_stack().last()->is_differential());
        test::step_metric_clock(w);
        w._diagnostics->metrics().drain_events(100000);
        // Read after the settings were applied, so the refreshes of that first change are already
        // in the baseline.
        const qint64 full_refreshes = w._layer_table_rows->counters().full_refresh_total;
        auto *table = qobject_cast<timeline::LayerTableWidget *>(w.layer_table.data());
        QVERIFY(table);

        struct Step {
            bool redo;
            std::int64_t num;
            std::int64_t den;
            QString rate;
        };
        // The undo has to come first, since it is what makes the redo possible. It expects the
        // values saved before the change, the redo 25 over 1.
        const Step steps[] = {{false, before_num, before_den, before_rate}, {true, 25, 1, QStringLiteral("25 fps")}};
        int done = 0;
        for (const Step &step : steps) {
            const QString where = step.redo ? QStringLiteral("redone") : QStringLiteral("undone");
            QVERIFY2(test::run_history(w, step.redo), qPrintable(where));
            ++done;
            QCOMPARE(w._project_state().sequence_fps_num, step.num);
            QCOMPARE(w._project_state().sequence_fps_den, step.den);
            QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), step.rate);
            // Exactly one full refresh for each step: the baseline plus 1 after the undo and plus
            // 2 after the redo. A second rebuild within one step fails here too.
            QCOMPARE(w._layer_table_rows->counters().full_refresh_total, full_refreshes + done);
            verify_rows_show_model(w, where);
            // Every clip has its row, the selected one shown selected.
            QCOMPARE(table->rowCount(), int(w.project_model()->state().layers.size()));
            // With the row count equal to the number of clips, finding a row for every id also
            // rules out rows left over from the state before.
            for (const auto &[id, clip] : w.project_model()->state().layers)
                QVERIFY2(table_row(w, id) >= 0, qPrintable(where + u' ' + id));
        }
        const QString events = test::logged_metric_events(w);
        const QRegularExpression rows(QStringLiteral("history-patch-timeline duration=\\S+ mode=full(?= ;|$)"),
                                      QRegularExpression::MultilineOption);
        const QRegularExpression whole_table(QStringLiteral("history-patch-layer-table duration=\\S+ mode=full(?= ;|$)"),
                                             QRegularExpression::MultilineOption);
        // The caller is left open, but the reason is fixed: the reset must come from the history
        // step. The three rows are the clips of the small project.
        const QRegularExpression reset(
            QStringLiteral("layer-table-model-reset duration=\\S+ caller=\\S+ rows=3 force=1 reason=history-project-structure"));
        QVERIFY2(events.count(rows) == 2 && events.count(whole_table) == 2 && events.count(reset) == 2,
                 qPrintable(events));
        // The reset already refills the whole table, so a row patch from the history on top of it
        // is not allowed.
        QVERIFY2(!events.contains(QStringLiteral("history-patch-layer-model")), qPrintable(events));
    }

    // A batch of restore-time probe answers patches the table and the
    // timeline under its own name, not the history's.
    void restore_probe_batch_names_its_patches() {
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        test::open_test_project(w, small_project());
        w.workspace->show_right_tab(QStringLiteral("layer"));
        QTRY_VERIFY(!w._layer_table_rows->is_dirty());
        test::step_metric_clock(w);
        w._diagnostics->metrics().drain_events(100000);
        const qint64 full_refreshes = w._layer_table_rows->counters().full_refresh_total;

        // A probe answer moved v1's source duration and touched its track.
        w.media_import->restore_probes.pending_layer_ids.insert(QStringLiteral("v1"));
        w.media_import->restore_probes.pending_timing_ids.insert(QStringLiteral("v1"));
        w.media_import->restore_probes.pending_track_ids.insert(QStringLiteral("t0"));
        // Called directly, so the patches are checked right after it without waiting in the event
        // loop.
        w.media_import->flush_restore_probe_ui_updates();

        QCOMPARE(w._layer_table_rows->counters().full_refresh_total, full_refreshes);
        verify_rows_show_model(w, QStringLiteral("published"));
        const QString events = test::logged_metric_events(w);
        const QString d = QStringLiteral(" duration=\\S+ ");
        // The space that ends each pattern closes the number: changed=1 must not be satisfied by
        // changed=10.
        for (const QString &pattern : {QStringLiteral("restore-probe-batch-layer-model") + d + QStringLiteral("changed=1 "),
                                       QStringLiteral("restore-probe-batch-timeline") + d + QStringLiteral("updated=1 ")})
            QVERIFY2(events.contains(QRegularExpression(pattern)), qPrintable(pattern + u'\n' + events));
        QVERIFY2(!events.contains(QStringLiteral("history-patch-timeline")) &&
                     !events.contains(QStringLiteral("history-patch-layer-model")),
                 qPrintable(events));
    }
};

// Supplies main() with the application object that the windows need. The moc output is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowPatchMetrics)
#include "tst_mainwindow_patch_metrics.moc"
