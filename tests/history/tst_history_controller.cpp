// The edit history controller driven through a plain project state: every
// kind of edit committed, undone and redone; the stack rules; the refusals;
// the staged restore with its waits; failures and their rollbacks.
#include "history/history_controller.h"
#include "history/state_history_host.h"

#include "support/fake_host_services.h"
#include "support/history_fixtures.h"

#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>
#include <thread>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Drives EditHistoryController over a plain project state and compares JSON captures of that state
// around commits, undos and redos. A test changes host.state, hands the change to one of the
// commit methods, then restores and looks at the live state, the committed snapshot, the two
// stacks and the texts the host and services recorded. A restore reports its end through
// history_restore_finished, so tests wait for that signal and not for the return of undo(). After
// a successful step the live state and the committed snapshot have to agree; the failure tests
// break that agreement or make a restore throw. Tests that override a host method build host and
// controller themselves instead of using the fixture.
struct Fixture {
    StateHistoryHost host;
    FakeHostServices services;
    // Declared last, so it is destroyed first, while the host and the services it works on still
    // exist.
    std::unique_ptr<EditHistoryController> history;

    explicit Fixture(bool diff_disabled = false, ProjectState state = small_project()) {
        host.state = std::move(state);
        // A reset takes a base only while there is a sequence, and without a sequence commits
        // record nothing, so this has to be set before the reset below.
        services.sequence = true;
        if (diff_disabled) qputenv("NOVUE_DISABLE_DIFF_UNDO", "1");
        history = std::make_unique<EditHistoryController>(host, services);
        // The controller keeps the choice it made while it was constructed. Clearing the variable
        // here keeps the setting out of the next fixture in the same process.
        qunsetenv("NOVUE_DISABLE_DIFF_UNDO");
        history->_reset_history();
    }

    // Read from the live state and not from the history, so comparing it with
    // last_committed_snapshot() sets two separate sources against each other.
    Json capture() { return editable_snapshot(host.state).to_json(); }

    // Runs one restore to its end and returns the success flag the signal carries. The spy exists
    // before the call, so a signal sent during the call is counted and not waited for again. False
    // means a reported failure or no signal within the scaled two seconds, which is why tests that
    // expect a failure also check the critical message.
    bool run(bool redo) {
        QSignalSpy spy(history.get(), &EditHistoryController::history_restore_finished);
        if (redo) history->redo();
        else history->undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(2000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
    bool undo() { return run(false); }
    bool redo() { return run(true); }

    // Changes the live state first and commits second: the commit finds the old value in its
    // committed snapshot, so it needs no picture of the state before the edit.
    void set_opacity(const QString &id, double value) {
        host.state.layers.at(id).opacity = value;
        history->_commit_history_for_layer_ids(QStringLiteral("不透明度"), {id});
    }
};

// Performs one kind of edit on the fixture's project and commits it the way
// the editor commits that kind.
void perform_edit(Fixture &f, const QString &kind) {
    ProjectState &s = f.host.state;
    if (kind == "move clip") {
        s.layers.at("v2").start_ms += 1500;
        s.layers.at("v2").end_ms += 1500;
        // The duration is part of the snapshot (sequence_duration_ms), so it is brought up to date
        // before the commit. Done afterwards, the live state would differ from the committed one.
        recalculate_project_duration(s);
        f.history->_commit_history(QStringLiteral("クリップ移動"));
    } else if (kind == "opacity") {
        s.layers.at("v1").opacity = 0.25;
        f.history->_commit_history_for_layer_ids(QStringLiteral("不透明度"), {QStringLiteral("v1")});
    } else if (kind == "rename track") {
        s.tracks.at("t1").name = QStringLiteral("Titles");
        f.history->_commit_history(QStringLiteral("トラック名変更"));
    } else if (kind == "add clip") {
        add_clip(s, make_clip("x2", ClipKind::Text, "t1", 1, 3500, 5000));
        f.history->_commit_history(QStringLiteral("テキスト追加"));
    } else if (kind == "add clip (before)" || kind == "remove clip" || kind == "add track" || kind == "markers" ||
               kind == "export queue") {
        // The kinds in this branch hand over the state before the edit themselves, so it has to be
        // captured before the project is touched below.
        SnapshotPtr before = make_snapshot(f.capture());
        SnapshotCommitOptions options;
        if (kind == "add clip (before)") {
            add_clip(s, make_clip("x2", ClipKind::Text, "t1", 1, 3500, 5000));
        } else if (kind == "remove clip") {
            s.layers.erase("v2");
            // The selection goes with the clip, so nothing selected names a clip that is gone. The
            // round trip selects v2 beforehand, so undoing this has to bring back the selection
            // too.
            s.selected_layer_ids.removeAll("v2");
            s.selected_layer_id.reset();
        } else if (kind == "add track") {
            add_track(s, make_track("t2", 2));
        } else if (kind == "markers") {
            s.timeline_markers.push_back(Marker{QStringLiteral("00000000b2"), 2000, QStringLiteral("mid"), QStringLiteral("#ff0000")});
            options.patchable_project_fields = {"markers"};
        } else {
            ExportQueueItem item;
            item.queue_id = QStringLiteral("q2");
            item.start_ms = 3000;
            item.end_ms = 5000;
            item.filename = QStringLiteral("out_02.mp4");
            s.export_queue.append(item);
            // The keep ranges are derived from the queue, so this edit touches two project fields,
            // and both are named in the options.
            sync_keep_ranges_from_queue(s);
            options.patchable_project_fields = {"export_queue", "keep_ranges"};
        }
        f.history->_commit_history_from_snapshots(QStringLiteral("編集"), before, nullptr, options);
    } else if (kind == "split") {
        // Taken before the split. Asked for later, the live graph would already contain v1b, and
        // the base would no longer be the state to return to.
        SnapshotPtr base = f.history->_structural_history_base_for_live_graph();
        // Copied before v1 is trimmed, so v1b keeps the old end_ms and source_out_ms. With the cut
        // at 2000, v1 ends and v1b begins at 2000, both on the timeline and in the source.
        LayerState right = s.layers.at("v1");
        right.layer_id = QStringLiteral("v1b");
        right.start_ms = 2000;
        right.source_in_ms = 2000;
        s.layers.at("v1").end_ms = 2000;
        s.layers.at("v1").source_out_ms = 2000;
        add_clip(s, right);
        // v1 is in the base and was changed, v1b is new to it; the two lists keep these cases
        // apart.
        f.history->_commit_targeted_structural_layer_history(QStringLiteral("分割"), base, {"v1"}, {"v1b"});
    } else if (kind == "sequence settings") {
        s.sequence_fps_num = 25;
        s.sequence_fps_den = 1;
        s.preview_audio_sync_accuracy = QStringLiteral("high");
        f.history->_commit_history(QStringLiteral("シーケンス設定"));
    } else if (kind == "canvas") {
        s.canvas_color = QStringLiteral("#336699");
        f.history->_commit_history(QStringLiteral("背景色"));
    } else if (kind == "selection only") {
        // Committed through _commit_history on purpose: the same change handed over as snapshots
        // leaves no step, see selection_only_through_snapshots_records_nothing.
        s.selected_layer_id = QStringLiteral("x1");
        s.selected_layer_ids = {QStringLiteral("x1")};
        f.history->_commit_history(QStringLiteral("選択"));
    } else {
        // QFAIL returns from this function only. The calling test goes on with an unedited
        // project, already marked as failed.
        QFAIL(qPrintable("unknown edit " + kind));
    }
}

}  // namespace

// The tests share no fixture, so no history, stack or recorded text passes from one to the next.
// Expected texts are compared literally, so a change of wording in the controller has to be made
// here as well.
class TestHistoryController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void round_trip_data() { add_history_edit_rows(); }

    void round_trip() {
        QFETCH(QString, edit);
        QFETCH(bool, diff_disabled);
        QFETCH(QString, mode);
        Fixture f(diff_disabled);
        f.host.state.selected_layer_id = QStringLiteral("v2");
        f.host.state.selected_layer_ids = {QStringLiteral("v2")};
        // The constructor already reset the history, but with another selection. Without this
        // second reset the undo would return to that older base and not to the state captured as
        // before.
        f.history->_reset_history();
        QCOMPARE(f.history->differential_undo_enabled(), !diff_disabled);
        const Json before = f.capture();

        perform_edit(f, edit);
        const Json after = f.capture();
        // If the edit changed nothing, the comparisons after undo and redo would hold without
        // proving anything.
        QVERIFY(!json_equal(before, after));
        QCOMPARE(f.history->undo_stack().size(), 1);
        QCOMPARE(f.history->undo_stack().last()->mode, mode);
        QCOMPARE(f.host.dirty_marks, 1);
        QVERIFY2(json_equal(*f.history->last_committed_snapshot(), after), "commit leaves the live state as base");

        // The second round starts from what the first redo left, so a step that is altered or used
        // up by being restored shows up here. After each undo the one step sits on the redo stack,
        // hence the sizes 0 and 1.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(f.undo());
            QVERIFY2(json_equal(f.capture(), before), qPrintable(QString::fromStdString(json_dump(f.capture()))));
            QVERIFY(json_equal(*f.history->last_committed_snapshot(), before));
            QCOMPARE(f.history->undo_stack().size(), 0);
            QCOMPARE(f.history->redo_stack().size(), 1);
            QVERIFY(f.redo());
            QVERIFY(json_equal(f.capture(), after));
            QVERIFY(json_equal(*f.history->last_committed_snapshot(), after));
        }
        QVERIFY(f.host.criticals.isEmpty());
        // Only a snapshot step is reported as a full restore; diff and structural steps share the
        // other word.
        const QString word = mode == "snapshot" ? QStringLiteral("完全復元") : QStringLiteral("差分");
        QVERIFY(f.services.status_texts().last().startsWith(QStringLiteral("やり直ししました：")));
        QVERIFY(f.services.status_texts().last().endsWith(QStringLiteral("（%1）").arg(word)));
    }

    // The base of a reset history built off the window's thread: an edit
    // committed before it is ready (the commit takes the job over) or after
    // a worker built it is undone to exactly the state of the reset, by
    // every commit road.
    void an_edit_right_after_a_reset_undoes_to_the_reset_state_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("worker_first");
        // Each edit gets two rows with the same expected mode: who builds the base must not change
        // how the edit is recorded.
        for (const HistoryEditRow &row : history_edit_rows()) {
            QTest::newRow(qPrintable(QStringLiteral("%1, base still pending").arg(row.edit)))
                << QString::fromLatin1(row.edit) << QString::fromLatin1(row.mode) << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, base built by a worker").arg(row.edit)))
                << QString::fromLatin1(row.edit) << QString::fromLatin1(row.mode) << true;
        }
    }
    void an_edit_right_after_a_reset_undoes_to_the_reset_state() {
        QFETCH(QString, edit);
        QFETCH(QString, mode);
        QFETCH(bool, worker_first);
        Fixture f;
        QList<std::function<void()>> held;
        // A limit of 0 clips sends even this small project down the background road. The runner
        // only stores the job, so the test decides when, and on which thread, the base is built.
        f.history->set_background_base_clips(0);
        f.history->set_background_runner([&held](std::function<void()> job) { held.append(std::move(job)); });
        f.host.state.selected_layer_id = QStringLiteral("v2");
        f.host.state.selected_layer_ids = {QStringLiteral("v2")};
        f.history->_reset_history();
        QVERIFY(f.history->base_pending());
        QCOMPARE(held.size(), 1);
        // Captured before the worker starts and before the edit, so this is the state of the reset
        // and the one the undo has to reach.
        const Json before = f.capture();
        std::thread worker;
        // From here on the worker and the edit overlap, and either may get to the base first. The
        // thread runs a copy of the stored job, so the copies have to agree on whether the job is
        // taken.
        if (worker_first) worker = std::thread(held.first());

        perform_edit(f, edit);
        // Joined before the check below, so that the check does not depend on how far the worker
        // got.
        if (worker.joinable()) worker.join();
        QVERIFY(!f.history->base_pending());
        // A worker that starts only now finds the job taken.
        held.first()();
        // By now the stored job has run once more on this thread. Had it touched the base, the
        // comparisons with after and before below would show it.
        const Json after = f.capture();
        QCOMPARE(f.history->undo_stack().size(), 1);
        QCOMPARE(f.history->undo_stack().last()->mode, mode);
        QVERIFY(json_equal(*f.history->last_committed_snapshot(), after));
        QVERIFY(f.undo());
        QVERIFY2(json_equal(f.capture(), before), qPrintable(QString::fromStdString(json_dump(f.capture()))));
        QVERIFY(f.redo());
        QVERIFY(json_equal(f.capture(), after));
    }

    // The same on the thread pool, with the state changed at once: the base
    // is the project at the reset, never the one the worker would find later.
    void a_worker_built_base_is_the_project_at_the_reset() {
        Fixture f;
        f.history->set_background_base_clips(0);
        f.history->_reset_history();
        const Json before = f.capture();
        // The base may still be unbuilt here. If it were read from the live state only now, it
        // would already hold 0.25, the commit would see no change and the stack would stay empty.
        f.set_opacity(QStringLiteral("v1"), 0.25);
        QCOMPARE(f.history->undo_stack().size(), 1);
        QVERIFY(f.undo());
        QVERIFY(json_equal(f.capture(), before));
        QCOMPARE(f.host.state.layers.at("v1").opacity, 1.0);
    }

    // A base replaced before its build ran stays replaced: the late build
    // neither overwrites it nor is waited for.
    void a_pending_base_gives_way_to_a_newer_one_data() {
        QTest::addColumn<QString>("replacement");
        QTest::newRow("re-based") << "re-based";
        QTest::newRow("checkpoint put back") << "checkpoint put back";
        QTest::newRow("reset again") << "reset again";
        QTest::newRow("no sequence any more") << "no sequence any more";
    }
    void a_pending_base_gives_way_to_a_newer_one() {
        QFETCH(QString, replacement);
        Fixture f;
        // Taken while the base from the fixture's own reset is in place, so the checkpoint holds a
        // finished snapshot and not a pending one.
        const std::shared_ptr<HistoryCheckpoint> checkpoint = f.history->capture_checkpoint();
        QList<std::function<void()>> held;
        f.history->set_background_base_clips(0);
        f.history->set_background_runner([&held](std::function<void()> job) { held.append(std::move(job)); });
        f.history->_reset_history();
        QVERIFY(f.history->base_pending());
        // Changed after the reset, so the new base of the re-based and reset-again rows differs
        // from the pending one in its colour. A late build that overwrote it would be noticed.
        f.host.state.canvas_color = QStringLiteral("#224466");
        SnapshotPtr expected = make_snapshot(f.capture());
        if (replacement == "re-based") {
            f.history->set_last_committed_snapshot(expected);
        } else if (replacement == "checkpoint put back") {
            f.history->restore_checkpoint(checkpoint);
            expected = checkpoint->committed;
        } else if (replacement == "reset again") {
            // Back to the normal limit, under which so small a project builds its base at once.
            // With the limit still at 0 this reset would leave a base pending again.
            f.history->set_background_base_clips(HISTORY_BACKGROUND_BASE_CLIPS);
            f.history->_reset_history();
        } else {
            f.services.sequence = false;
            f.history->_reset_history();
            // A reset without a sequence leaves no base at all, so the late build must not bring
            // one back either.
            expected = nullptr;
        }
        QVERIFY(!f.history->base_pending());
        // The first reset's build runs only now, after its base was replaced.
        for (const auto &job : held) job();
        const SnapshotPtr committed = f.history->last_committed_snapshot();
        // Whether there is a base is compared first, because the row without a sequence expects
        // none and neither pointer may be followed then.
        QCOMPARE(bool(committed), bool(expected));
        if (expected) QVERIFY2(json_equal(*committed, *expected), qPrintable(QString::fromStdString(json_dump(committed->to_json()))));
    }

    // Small projects keep building their base at once.
    void a_small_project_builds_its_base_at_once() {
        Fixture f;
        int started = 0;
        // Counts the job and drops it, so a base that did go through the runner would stay pending
        // for good.
        f.history->set_background_runner([&started](std::function<void()>) { ++started; });
        f.history->_reset_history();
        QCOMPARE(started, 0);
        QVERIFY(!f.history->base_pending());
        QVERIFY(json_equal(*f.history->last_committed_snapshot(), f.capture()));
    }

    void commits_and_undo_share_the_clips_they_leave_alone() {
        Fixture f;
        const SnapshotPtr first = f.history->last_committed_snapshot();
        // Counts the positions at which both snapshots hold the same entry. Only a's clip count
        // bounds the index, so b must have at least as many clips.
        const auto shared_clips = [](const SnapshotPtr &a, const SnapshotPtr &b) {
            int same = 0;
            for (std::size_t i = 0; i < a->layer_count(); ++i) same += (*a->layers())[i] == (*b->layers())[i] ? 1 : 0;
            return same;
        };
        f.set_opacity(QStringLiteral("v2"), 0.5);
        const SnapshotPtr edited = f.history->last_committed_snapshot();
        QCOMPARE(f.history->undo_stack().last()->mode, QStringLiteral("diff"));
        QCOMPARE(shared_clips(first, edited), 2);  // v2 is new, v1 and x1 are the same objects
        QVERIFY(edited->tracks() == first->tracks());
        QVERIFY(f.undo());
        const SnapshotPtr undone = f.history->last_committed_snapshot();
        QVERIFY(json_equal(*undone, *first));
        // One of three clips changed, which leaves 3 - 1 = 2 in common. The undo exchanges v2
        // alone and takes x1 and v1 over from the edited snapshot.
        QCOMPARE(shared_clips(edited, undone), 2);
        QVERIFY(json_equal(*undone, f.capture()));
        // A whole-snapshot step keeps the committed snapshots themselves.
        perform_edit(f, QStringLiteral("canvas"));
        // Held here because the undo below takes the step off the undo stack, and the last check
        // still needs its undo_snapshot.
        const HistoryCommandPtr full = f.history->undo_stack().last();
        QCOMPARE(full->mode, QStringLiteral("snapshot"));
        QVERIFY(full->undo_snapshot->layers() == undone->layers());
        QVERIFY(f.undo());
        QVERIFY(f.history->last_committed_snapshot() == full->undo_snapshot);
    }

    void full_restore_shows_dialog_and_stages() {
        Fixture f;
        perform_edit(f, "canvas");
        // Passes the host's stage texts on to the controller while the restore runs; the line with
        // the clip count reaches the dialog this way. It has to be set before the undo starts.
        f.host.stage = [&](const QString &text) { f.history->_set_history_restore_stage(text); };
        QVERIFY(f.undo());
        // The first two texts are fixed by position: preparing, then restoring. The clip line is
        // only looked for anywhere in the list, so stages may be added around it.
        QCOMPARE(f.host.dialog_texts.first(), QStringLiteral("元に戻すを準備しています…\n背景色"));
        QCOMPARE(f.host.dialog_texts.at(1), QStringLiteral("元に戻す処理中…\nレイヤーとタイムラインを復元しています"));
        QVERIFY(f.host.dialog_texts.contains(QStringLiteral("素材を復元しています…（3クリップ）")));
        QVERIFY(!f.host.dialog_open);
        QCOMPARE(f.host.background_cancels, 1);
        QVERIFY(f.services.status_texts().contains(QStringLiteral("元に戻す処理中：背景色")));
        QCOMPARE(f.services.status_texts().last(), QStringLiteral("元に戻すしました：背景色（完全復元）"));
    }

    void patch_restore_status_names_the_step() {
        Fixture f;
        perform_edit(f, "split");
        QVERIFY(f.undo());
        // Two clips, because the split trimmed v1 and added v1b. The text shown during the restore
        // names the structural kind, the closing one only says that it was a difference.
        QVERIFY(f.services.status_texts().contains(QStringLiteral("元に戻す処理中：分割（構造差分 2クリップ）")));
        QCOMPARE(f.services.status_texts().last(), QStringLiteral("元に戻すしました：分割（差分）"));
        QVERIFY(f.host.metrics.contains(QStringLiteral("history-undo label=分割 differential=1 success=1")));
    }

    void the_hundred_and_first_step_drops_the_oldest() {
        Fixture f;
        for (int i = 1; i <= 101; ++i) {
            // Gives 0.005 up to 0.505, a new value each time and never the 1.0 the clip starts
            // with. A repeated value would be an unchanged commit and record no step.
            f.host.state.layers.at("v1").opacity = i / 200.0;
            f.history->_commit_history_for_layer_ids(QStringLiteral("edit %1").arg(i), {QStringLiteral("v1")});
        }
        QCOMPARE(f.history->undo_stack().size(), 100);
        // 101 steps against a limit of 100: the first is dropped from the bottom, so edit 2 is now
        // the oldest and edit 101 the one undo offers.
        QCOMPARE(f.history->undo_stack().first()->label, QStringLiteral("edit 2"));
        QCOMPARE(f.host.undo_text, QStringLiteral("元に戻す：edit 101"));
        QVERIFY(f.host.undo_enabled);
    }

    // Undo and redo back to where the project was saved tell the host so,
    // for a step of each kind (each restores by its own road); any other
    // place, or a saved step no undo can reach any more, does not.
    void undo_and_redo_come_back_to_the_saved_state_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("mode");
        QTest::newRow("patch step") << "opacity" << "diff";
        QTest::newRow("structural step") << "split" << "structural";
        QTest::newRow("snapshot step") << "canvas" << "snapshot";
    }
    void undo_and_redo_come_back_to_the_saved_state() {
        QFETCH(QString, edit);
        QFETCH(QString, mode);
        Fixture f;
        QVERIFY(!f.history->at_saved_state());  // nothing saved yet
        f.history->note_saved_state();          // saved with no step
        QVERIFY(f.history->at_saved_state());
        perform_edit(f, edit);
        QCOMPARE(f.history->undo_stack().last()->mode, mode);
        // The host's flag is what the controller last told it, whereas at_saved_state() asks the
        // controller itself. The step just committed lies past the saved place.
        QVERIFY(!f.host.at_saved_state);
        QVERIFY(f.undo());
        QVERIFY2(f.host.at_saved_state, "undone to the saved project");
        QVERIFY(f.redo());
        QVERIFY(!f.host.at_saved_state);
        f.history->note_saved_state();  // saved after the step
        // The saved place has moved behind the step, so the same undo that led to it before now
        // leads away from it.
        QVERIFY(f.undo());
        QVERIFY(!f.host.at_saved_state);
        QVERIFY(f.redo());
        QVERIFY2(f.host.at_saved_state, "redone to the saved project");
        // Undone, then another step: the saved step is gone for good.
        QVERIFY(f.undo());
        // The new step empties the redo stack and the saved step with it. The undo stack is again
        // one step deep, as it was when the project was saved, so its depth alone would wrongly
        // report the saved place.
        f.set_opacity("v2", 0.3);
        QVERIFY(!f.host.at_saved_state);
        QVERIFY(f.undo());
        // This state was saved too, at the start, but the second note replaced that place; the
        // latest one is what counts.
        QVERIFY(!f.host.at_saved_state);
        QVERIFY(f.host.criticals.isEmpty());
    }

    // A reset forgets the saved place; a rolled-back load's checkpoint
    // brings it back with the stacks.
    void the_saved_state_follows_resets_and_checkpoints() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        f.history->note_saved_state();
        // Captured after the save, so the checkpoint carries the saved place along with the
        // stacks.
        const std::shared_ptr<HistoryCheckpoint> checkpoint = f.history->capture_checkpoint();
        f.history->_reset_history();
        QVERIFY(!f.history->at_saved_state());
        f.history->restore_checkpoint(checkpoint);
        QVERIFY(f.history->at_saved_state());
        // One step on top of the restored place and back again: the place has to work for a normal
        // undo, not only for the question asked right after the checkpoint.
        f.set_opacity("v1", 0.7);
        QVERIFY(f.undo());
        QVERIFY(f.host.at_saved_state);
    }

    // The step limit drops the oldest step: a project saved before it can
    // no longer be reached, one saved right after it is where undoing
    // everything ends.
    void the_saved_state_follows_the_step_limit_data() {
        QTest::addColumn<int>("saved_after");  // steps committed when saved
        QTest::addColumn<bool>("reached");
        QTest::newRow("saved before the dropped step") << 0 << false;
        QTest::newRow("saved after the dropped step") << 1 << true;
    }
    void the_saved_state_follows_the_step_limit() {
        QFETCH(int, saved_after);
        QFETCH(bool, reached);
        Fixture f;
        for (int i = 1; i <= HISTORY_LIMIT + 1; ++i) {
            // Runs before the commit of step i. With saved_after 0 the save comes before edit 1,
            // whose removal makes it unreachable. With 1 it comes between edit 1 and edit 2, which
            // is the state left at the bottom once edit 1 is dropped.
            if (i == saved_after + 1) f.history->note_saved_state();
            f.host.state.layers.at("v1").opacity = i / 200.0;
            f.history->_commit_history_for_layer_ids(QStringLiteral("edit %1").arg(i), {QStringLiteral("v1")});
        }
        QCOMPARE(f.history->undo_stack().size(), HISTORY_LIMIT);
        while (!f.history->undo_stack().isEmpty()) QVERIFY(f.undo());
        QCOMPARE(f.host.state.layers.at("v1").opacity, 1 / 200.0);  // the state after the dropped step
        QCOMPARE(f.host.at_saved_state, reached);
    }

    void an_unchanged_commit_records_nothing() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        // The three commit roads are tried in turn with nothing changed since the step above, so
        // both counts below stay at that step's 1.
        f.history->_commit_history(QStringLiteral("again"));
        f.history->_commit_history_for_layer_ids(QStringLiteral("again"), {QStringLiteral("v1")});
        f.history->_commit_history_from_snapshots(QStringLiteral("again"), f.history->last_committed_snapshot());
        QCOMPARE(f.history->undo_stack().size(), 1);
        QCOMPARE(f.host.dirty_marks, 1);
    }

    void selection_only_through_snapshots_records_nothing() {
        Fixture f;
        SnapshotPtr before = make_snapshot(f.capture());
        f.host.state.selected_layer_id = QStringLiteral("x1");
        f.host.state.selected_layer_ids = {QStringLiteral("x1")};
        f.history->_commit_history_from_snapshots(QStringLiteral("選択"), before);
        QCOMPARE(f.history->undo_stack().size(), 0);
        QCOMPARE(f.host.dirty_marks, 0);
        QVERIFY(f.services.log_lines.contains(QStringLiteral("history-selection-only label=選択")));
        // No step is recorded, yet the committed snapshot takes over the new selection. Left
        // behind, it would make the next step carry this selection change as well.
        QVERIFY(json_equal(*f.history->last_committed_snapshot(), f.capture()));
    }

    void a_new_step_empties_redo_and_labels_follow() {
        Fixture f;
        QCOMPARE(f.host.undo_text, QStringLiteral("元に戻す"));
        QCOMPARE(f.host.redo_text, QStringLiteral("やり直す"));
        QVERIFY(!f.host.undo_enabled);
        f.set_opacity("v1", 0.5);
        f.set_opacity("v1", 0.6);
        QVERIFY(f.undo());
        QCOMPARE(f.host.redo_text, QStringLiteral("やり直す：不透明度"));
        QVERIFY(f.host.redo_enabled);
        QCOMPARE(f.host.undo_text, QStringLiteral("元に戻す：不透明度"));
        // Both steps bear the same label, so only the value tells which was undone: 0.6 was taken
        // back and 0.5 remains.
        QCOMPARE(f.host.state.layers.at("v1").opacity, 0.5);
        // An edit of another kind, so that the undo text shows the new step and not the opacity
        // step below it.
        f.host.state.tracks.at("t0").name = QStringLiteral("Main");
        f.history->_commit_history(QStringLiteral("トラック名変更"));
        QVERIFY(f.history->redo_stack().isEmpty());
        QCOMPARE(f.host.redo_text, QStringLiteral("やり直す"));
        QVERIFY(!f.host.redo_enabled);
        QCOMPARE(f.host.undo_text, QStringLiteral("元に戻す：トラック名変更"));
    }

    void snapshot_fallbacks_are_counted() {
        Fixture f;
        perform_edit(f, "canvas");
        QCOMPARE(f.history->snapshot_fallback_total(), 1);
        QCOMPARE(f.history->snapshot_fallback_labels().value(QStringLiteral("背景色")), 1);
        QVERIFY(f.services.log_lines.contains(QStringLiteral("history-full-fallback label=背景色 layers=3 tracks=2")));
        // With differential undo switched off a snapshot is the normal way to record a step, so it
        // is not counted as a fallback.
        Fixture disabled(true);
        perform_edit(disabled, "canvas");
        QCOMPARE(disabled.history->snapshot_fallback_total(), 0);
    }

    void edits_are_refused_while_the_project_is_owned_data() {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("shows_status");
        QTest::newRow("restoring") << "restoring" << true;
        QTest::newRow("bulk") << "bulk" << true;
        QTest::newRow("loading") << "loading" << true;
        QTest::newRow("shutdown") << "shutdown" << false;
    }

    void edits_are_refused_while_the_project_is_owned() {
        QFETCH(QString, flag);
        QFETCH(bool, shows_status);
        Fixture f;
        QVERIFY(!f.history->_edit_operation_blocked());
        if (flag == "restoring") f.host.restoring = true;
        if (flag == "bulk") f.host.bulk_restoring = true;
        if (flag == "loading") f.host.loading_project = true;
        if (flag == "shutdown") f.services.shutting_down = true;
        // With false the question is asked silently. It comes first, while the status list is
        // still empty, so the check after it proves that no text was shown.
        QVERIFY(f.history->_edit_operation_blocked(false));
        QVERIFY(f.services.status_texts().isEmpty());
        QVERIFY(f.history->_edit_operation_blocked());
        // A shutdown refuses the edit like the other flags but shows no text.
        QCOMPARE(f.services.status_texts().contains(HISTORY_EDIT_REFUSED_TEXT), shows_status);
    }

    void edits_are_refused_while_an_undo_runs() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        QSignalSpy spy(f.history.get(), &EditHistoryController::history_restore_finished);
        // undo() only starts the restore and is still busy when it returns. That leaves room to
        // try an edit and a second restore before the event loop finishes the first.
        f.history->undo();
        QVERIFY(f.history->history_busy());
        QVERIFY(!f.host.undo_enabled);
        QVERIFY(f.history->_edit_operation_blocked());
        QCOMPARE(f.services.status_texts().last(), HISTORY_EDIT_REFUSED_TEXT);
        f.history->redo();  // a second restore is kept out
        QVERIFY(spy.wait(velmora::testing::scaled_ms(2000)));
        QCOMPARE(spy.size(), 1);
        QVERIFY(!f.history->history_busy());
        QVERIFY(!f.history->_edit_operation_blocked(false));
    }

    void a_commit_during_a_restore_records_nothing() {
        Fixture f;
        f.host.restoring = true;
        f.host.state.layers.at("v1").opacity = 0.1;
        f.history->_commit_history(QStringLiteral("x"));
        f.history->_commit_history_for_layer_ids(QStringLiteral("x"), {QStringLiteral("v1")});
        QVERIFY(f.history->undo_stack().isEmpty());
        f.host.restoring = false;
        // The opacity of 0.1 still differs from the base and no restore is running any more, so
        // the missing sequence alone keeps this commit out.
        f.services.sequence = false;
        f.history->_commit_history(QStringLiteral("x"));
        QVERIFY(f.history->undo_stack().isEmpty());
    }

    void reset_without_a_sequence_has_no_base() {
        Fixture f;
        f.services.sequence = false;
        // The fixture's first reset left a base; this one has to clear it and not keep the old
        // one.
        f.history->_reset_history();
        QVERIFY(!f.history->last_committed_snapshot());
    }

    void undo_waits_for_players_being_released() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        f.set_opacity("v1", 0.7);
        f.history->undo();  // fills redo below once performed
        QSignalSpy first(f.history.get(), &EditHistoryController::history_restore_finished);
        QVERIFY(first.wait(velmora::testing::scaled_ms(2000)));

        // One step now lies on each stack and the opacity is 0.5. An undo would give 1.0 and a
        // redo 0.7, so the value at the end tells which of the two calls below was carried out.
        f.host.players_releasing = true;
        QSignalSpy spy(f.history.get(), &EditHistoryController::history_restore_finished);
        f.history->undo();
        f.history->redo();  // no second retry while one waits
        QVERIFY(f.history->retirement_retry_scheduled());
        QCOMPARE(f.services.status_texts().count(HISTORY_WAITING_FOR_PLAYERS_TEXT), 1);
        QCOMPARE(f.host.state.layers.at("v1").opacity, 0.5);
        f.host.players_releasing = false;  // over before the retry fires
        QVERIFY(spy.wait(velmora::testing::scaled_ms(2000)));
        QCOMPARE(spy.size(), 1);
        // Still one: the retry that finally runs the undo does not announce the waiting again.
        QCOMPARE(f.services.status_texts().count(HISTORY_WAITING_FOR_PLAYERS_TEXT), 1);
        QCOMPARE(f.host.state.layers.at("v1").opacity, 1.0);  // the undo ran, not the redo
        QVERIFY(!f.history->retirement_retry_scheduled());
    }

    void a_waiting_restore_keeps_retrying_while_release_lasts() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        f.host.players_releasing = true;
        QSignalSpy spy(f.history.get(), &EditHistoryController::history_restore_finished);
        f.history->undo();
        QTest::qWait(80);  // two retries or more find the release still going
        QVERIFY(spy.isEmpty());
        // Each retry that finds the release unfinished schedules the next one, so the request is
        // still alive after several of them.
        QVERIFY(f.history->retirement_retry_scheduled());
        f.host.players_releasing = false;
        QVERIFY(spy.wait(velmora::testing::scaled_ms(2000)));
        QCOMPARE(f.host.state.layers.at("v1").opacity, 1.0);
    }

    void the_retry_does_nothing_when_another_step_became_newest() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        f.host.players_releasing = true;
        f.history->undo();
        f.set_opacity("v2", 0.3);  // a new edit while waiting
        f.host.players_releasing = false;
        // The retry fires once and finds another step newest: it does nothing.
        QTRY_VERIFY(!f.history->retirement_retry_scheduled());
        // Both steps remain. Undoing the newest now would take back the v2 edit, which is not the
        // step undo() was called for.
        QCOMPARE(f.history->undo_stack().size(), 2);
        QCOMPARE(f.host.state.layers.at("v1").opacity, 0.5);
        QCOMPARE(f.host.state.layers.at("v2").opacity, 0.3);
    }

    void a_stale_patch_is_refused_before_anything_changes() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        f.host.state.layers.at("v1").opacity = 0.9;  // changed behind the history's back
        // This clip is not part of the patch. Its changed position lets the comparison with live
        // show that a refusal leaves the rest of the project alone too.
        f.host.state.layers.at("v2").x = 44;
        const Json live = f.capture();
        QVERIFY(!f.undo());
        QVERIFY(json_equal(f.capture(), live));
        QCOMPARE(f.host.criticals.size(), 1);
        QCOMPARE(f.host.criticals.first(), QStringLiteral("元に戻すエラー|履歴の復元中にエラーが発生しました。\n\n"
                                                          "差分履歴の適用前状態が一致しません：v1（opacity）"));
        QCOMPARE(f.history->undo_stack().size(), 1);
        QVERIFY(f.history->redo_stack().isEmpty());
        // The patch expects the 0.5 it recorded and finds 0.9. That is checked before the first
        // change, so there is nothing to roll back and no rollback is logged.
        QVERIFY(!f.services.log_lines.join('\n').contains(QStringLiteral("history-rollback")));
        QVERIFY(f.host.undo_enabled);
        QVERIFY(f.host.metrics.contains(QStringLiteral("history-undo label=不透明度 differential=1 success=0")));
    }

    void a_failed_structural_undo_rolls_back() {
        // Undoing the removal adds the clip back; making its runtime fails
        // after the other changes of the patch were applied.
        struct FailingServices : RestoreSourceServices {
            std::optional<LayerState> _create_runtime_from_state(LayerState state, const std::optional<VideoInfo> &info,
                                                                 bool materialize, std::optional<bool> exists) override {
                // Fails for v2 alone; other clips take the normal road, so the rest of the restore
                // still works.
                if (state.layer_id == QLatin1String("v2")) return std::nullopt;
                return RestoreSourceServices::_create_runtime_from_state(std::move(state), info, materialize, exists);
            }
        } services;
        Fixture f;
        // The services object is declared before the fixture and so outlives the host that points
        // to it.
        f.host.services = &services;
        SnapshotPtr before = make_snapshot(f.capture());
        f.host.state.layers.erase("v2");
        // Gives the patch a second change besides the removed clip. The undo sets v1 back to 1.0
        // before v2 fails, so finding 0.4 afterwards proves that the rollback reversed work
        // already done.
        f.host.state.layers.at("v1").opacity = 0.4;
        f.history->_commit_history_from_snapshots(QStringLiteral("削除"), before);
        QCOMPARE(f.history->undo_stack().last()->mode, HISTORY_MODE_STRUCTURAL);
        const Json after = f.capture();
        QVERIFY(!f.undo());
        QVERIFY(json_equal(f.capture(), after));
        QCOMPARE(f.host.state.layers.at("v1").opacity, 0.4);
        QCOMPARE(f.history->undo_stack().size(), 1);
        QVERIFY(f.history->redo_stack().isEmpty());
        QVERIFY(f.services.log_lines.contains(QStringLiteral("history-rollback success=1 reason=RuntimeError")));
        QCOMPARE(f.host.criticals.first(), QStringLiteral("元に戻すエラー|履歴の復元中にエラーが発生しました。\n\n"
                                                          "差分履歴のクリップを復元できません：v2"));
    }

    void a_refused_structural_undo_still_rebuilds_from_the_rollback() {
        Fixture f;
        perform_edit(f, "split");
        f.host.state.layers.at("v1b").start_ms = 2500;  // the removal no longer fits
        const Json live = f.capture();
        QVERIFY(!f.undo());
        // The rollback returns to the state found when the undo began, with v1b at 2500, and not
        // to the committed snapshot, which has it at 2000.
        QVERIFY(json_equal(f.capture(), live));
        // Unlike a refused diff step, a refused structural step does go through the rollback, and
        // the log names the refusal as its reason.
        QVERIFY(f.services.log_lines.contains(QStringLiteral("history-rollback success=1 reason=HistoryPatchRefused")));
        QVERIFY2(f.host.criticals.first().endsWith(QStringLiteral("差分履歴の削除前状態が一致しません：v1（start_ms）")), qPrintable(f.host.criticals.first()));
    }

    void a_failed_full_restore_returns_to_the_committed_state() {
        // A rebuild that tears the project down and then fails leaves a
        // state no step describes; the controller rebuilds the committed one.
        struct HalfRebuildHost : StateHistoryHost {
            // How many restores fail before one goes through. With 1 the undo fails and the
            // rollback succeeds; with 2 the rollback fails as well.
            int failures = 1;
            bool restore_snapshot(const EditableSnapshot &snapshot, bool migration) override {
                if (failures > 0) {
                    --failures;
                    state.layers.clear();
                    throw RuntimeError(QStringLiteral("Player解放が完了しません"));
                }
                return StateHistoryHost::restore_snapshot(snapshot, migration);
            }
        };
        auto host = std::make_unique<HalfRebuildHost>();
        host->state = small_project();
        FakeHostServices services;
        services.sequence = true;
        EditHistoryController history(*host, services);
        history._reset_history();
        host->state.canvas_color = QStringLiteral("#123456");
        history._commit_history(QStringLiteral("背景色"));
        const Json after = editable_snapshot(host->state).to_json();
        QSignalSpy spy(&history, &EditHistoryController::history_restore_finished);
        history.undo();
        QVERIFY(spy.wait(velmora::testing::scaled_ms(2000)));
        // The signal is sent after a failure too, carrying false, so whoever waits for the end of
        // a restore is not left waiting.
        QCOMPARE(spy.first().at(0).toBool(), false);
        // The clips cleared by the failing rebuild are back, and the canvas still has the colour
        // of the step that could not be undone.
        QVERIFY(json_equal(editable_snapshot(host->state), after));
        QVERIFY(json_equal(*history.last_committed_snapshot(), after));
        QCOMPARE(history.undo_stack().size(), 1);
        QCOMPARE(host->criticals.first(),
                 QStringLiteral("元に戻すエラー|履歴の復元中にエラーが発生しました。\n\nPlayer解放が完了しません\n\n"
                                "編集内容は復元前の状態に戻しました。"));

        // When the rollback fails as well, the history is re-based on what
        // the project now holds, so the next step starts from the live state.
        host->failures = 2;
        // Drops the message of the first failure, so that first() below reads the new one.
        host->criticals.clear();
        // The comma runs undo() before the wait. The spy still holds the signal of the first
        // failure, hence last() and not first().
        QVERIFY(!(history.undo(), spy.wait(velmora::testing::scaled_ms(2000)) && spy.last().at(0).toBool()));
        QVERIFY(host->state.layers.empty());
        // Both rebuilds cleared the clips, so the new base is a project without clips. Keeping the
        // old base would make the next commit compare against clips that no longer exist.
        QVERIFY(json_equal(*history.last_committed_snapshot(), editable_snapshot(host->state)));
        QVERIFY(host->criticals.first().endsWith(
            QStringLiteral("復元前の状態に戻せなかったため、現在の編集状態を履歴の基準にしました。")));
        QVERIFY(services.log_lines.contains(QStringLiteral("history-rollback success=0 reason=RuntimeError rollback=RuntimeError")));
    }

    void a_stale_base_is_replaced_by_a_capture_after_the_restore() {
        Fixture f;
        f.set_opacity("v1", 0.5);
        ProjectState other = f.host.state;
        add_clip(other, make_clip("zz", ClipKind::Text, "t1", 1, 0, 10));
        // Puts a clip into the base that the live project lacks. The patch for v1 still fits the
        // live state, so the undo succeeds; only carrying the patch over to the base fails, and a
        // fresh capture takes its place.
        f.history->set_last_committed_snapshot(make_snapshot(editable_snapshot(other)));
        QVERIFY(f.undo());
        QCOMPARE(f.host.state.layers.at("v1").opacity, 1.0);
        QVERIFY(f.services.log_lines.contains(
            QStringLiteral("history-patch-snapshot-fallback reason=history snapshot layer topology mismatch")));
        QVERIFY(json_equal(*f.history->last_committed_snapshot(), f.capture()));
    }

    void updated_source_metadata_re_bases_on_a_capture() {
        struct Probed : RestoreSourceServices {
            QString _canonical_media_path(const QString &path) override { return path; }
            // Reports a newly measured duration for v1 and none for the other clips.
            std::optional<std::int64_t> live_probe_duration_ms(const QString &id) override {
                return id == QLatin1String("v1") ? std::optional<std::int64_t>(9999) : std::nullopt;
            }
        } services;
        Fixture f;
        f.host.services = &services;
        const Json before = f.capture();
        f.set_opacity("v1", 0.5);
        QVERIFY(f.undo());
        QCOMPARE(f.host.state.layers.at("v1").source_duration_ms, 9999);
        QVERIFY(!json_equal(f.capture(), before));
        // The restore wrote 9999 into v1, which the step knows nothing of. The old base with the
        // patch applied would miss it, so the base is captured from the live state.
        QVERIFY(json_equal(*f.history->last_committed_snapshot(), f.capture()));
        QVERIFY(f.redo());  // the factual field is not part of the step
        QCOMPARE(f.host.state.layers.at("v1").opacity, 0.5);
        QCOMPARE(f.host.state.layers.at("v1").source_duration_ms, 9999);
    }

    void a_diff_step_failing_after_changes_is_rolled_back() {
        struct HalfPatchHost : StateHistoryHost {
            // Only the patch road is overridden; the snapshot road the rollback takes still works.
            bool restore_history_patch(const HistoryPatch &) override {
                state.layers.at("x1").x = 99;  // a change made before the failure
                throw RuntimeError(QStringLiteral("差分履歴のマーカーデータが不正です。"));
            }
        } host;
        host.state = small_project();
        FakeHostServices services;
        services.sequence = true;
        EditHistoryController history(host, services);
        history._reset_history();
        host.state.layers.at("v1").opacity = 0.5;
        history._commit_history_for_layer_ids(QStringLiteral("不透明度"), {QStringLiteral("v1")});
        const Json after = editable_snapshot(host.state).to_json();
        QSignalSpy spy(&history, &EditHistoryController::history_restore_finished);
        history.undo();
        QVERIFY(spy.wait(velmora::testing::scaled_ms(2000)));
        // The patch covers v1's opacity alone, so reversing it could not take back x1's position
        // of 99. The state matches again because the rollback rebuilds the whole project.
        QVERIFY(json_equal(editable_snapshot(host.state), after));
        QCOMPARE(history.undo_stack().size(), 1);
        QVERIFY(services.log_lines.contains(QStringLiteral("history-rollback success=1 reason=RuntimeError")));
        QVERIFY(host.criticals.first().endsWith(QStringLiteral("編集内容は復元前の状態に戻しました。")));
    }

    void targeted_commit_falls_back_when_the_source_changed() {
        Fixture f;
        f.host.state.layers.at("v1").path = QStringLiteral("/nonexistent/other.mp4");
        f.history->_commit_history_for_layer_ids(QStringLiteral("再リンク"), {QStringLiteral("v1")});
        QCOMPARE(f.history->undo_stack().size(), 1);
        // A changed source path does not go into a targeted diff step. Although only v1 was named,
        // the whole project is recorded, as the metric with its 3 layers shows.
        QCOMPARE(f.history->undo_stack().last()->mode, HISTORY_MODE_SNAPSHOT);
        QVERIFY(f.host.metrics.contains(QStringLiteral("history-snapshot label=再リンク layers=3")));
    }

    void targeted_structural_commit_falls_back_on_a_bad_base() {
        Fixture f;
        SnapshotPtr base = f.history->_structural_history_base_for_live_graph();
        f.host.state.layers.at("v1").path = QStringLiteral("/nonexistent/other.mp4");
        f.history->_commit_targeted_structural_layer_history(QStringLiteral("分割"), base, {"v1"}, {});
        // The targeted road gives up with an error, but the edit is not lost: it is recorded all
        // the same, as a snapshot step.
        QVERIFY(f.services.log_lines.contains(QStringLiteral("history-targeted-structural-fallback label=分割 reason=ValueError")));
        QCOMPARE(f.history->undo_stack().size(), 1);
        QCOMPARE(f.history->undo_stack().last()->mode, HISTORY_MODE_SNAPSHOT);
    }

    void structural_base_is_captured_when_the_graph_changed() {
        Fixture f;
        // Added without a commit, so the committed clips no longer match the live ones and a
        // capture is needed. The metric counts 3 + 1 = 4 layers.
        add_clip(f.host.state, make_clip("x9", ClipKind::Text, "t1", 1, 0, 100));
        f.host.metrics.clear();
        SnapshotPtr base = f.history->_structural_history_base_for_live_graph();
        QVERIFY(json_equal(*base, f.capture()));
        QCOMPARE(f.host.metrics, QStringList{QStringLiteral("history-structural-base-fallback layers=4")});
        // Makes x9 part of the committed clips, so that the next request differs from them in the
        // selection alone.
        f.history->_commit_history(QStringLiteral("x"));
        // Cleared again after the commit, which may leave metrics of its own; the check below is
        // about the base request only.
        f.host.metrics.clear();
        f.host.state.selected_layer_id = QStringLiteral("x9");
        base = f.history->_structural_history_base_for_live_graph();
        QVERIFY(f.host.metrics.isEmpty());
        // The selection comes from the live project even though the clips are the committed ones.
        QVERIFY(base->value("selected_layer_id") == Json("x9"));
        // The base is a new top level over the committed clips, not a copy of them.
        QVERIFY(base->layers() == f.history->last_committed_snapshot()->layers());
    }

    // The committed clips are reused only for exactly the same clips and
    // tracks: as many clips, but one of another id, is another graph.
    void structural_base_reuses_the_committed_graph_only_when_it_is_live_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("captured");
        QTest::newRow("nothing") << "nothing" << false;
        QTest::newRow("a clip's fields") << "fields" << false;
        QTest::newRow("a clip removed") << "removed" << true;
        QTest::newRow("a clip replaced by another id") << "replaced" << true;
        QTest::newRow("a track added") << "track" << true;
    }

    void structural_base_reuses_the_committed_graph_only_when_it_is_live() {
        QFETCH(QString, change);
        QFETCH(bool, captured);
        Fixture f;
        ProjectState &s = f.host.state;
        if (change == "fields") {
            // A changed field does not change the graph. The base keeps the committed clip with
            // its old opacity, which is what a state before the edit has to show.
            s.layers.at("v1").opacity = 0.5;
        } else if (change == "removed") {
            s.layers.erase("x1");
        } else if (change == "replaced") {
            // A copy and not a reference, since the clip is erased before the copy goes back in
            // under its new id. The count stays at three, so comparing counts would miss the
            // change.
            LayerState renamed = s.layers.at("x1");
            renamed.layer_id = QStringLiteral("x2");
            s.layers.erase("x1");
            s.layers.insert("x2", renamed);
        } else if (change == "track") {
            add_track(s, make_track("t9", 9));
        }
        f.host.metrics.clear();
        SnapshotPtr base = f.history->_structural_history_base_for_live_graph();
        // The metric is written only when a capture is made, so an empty list means that the
        // committed clips were reused.
        QCOMPARE(!f.host.metrics.isEmpty(), captured);
        if (captured) QVERIFY(json_equal(*base, f.capture()));
        else QVERIFY(base->layers() == f.history->last_committed_snapshot()->layers());
    }

    void general_commit_limits_at_their_edges_data() {
        QTest::addColumn<int>("changed");
        QTest::addColumn<QString>("mode");
        QTest::newRow("512 clips") << 512 << "diff";
        QTest::newRow("513 clips") << 513 << "snapshot";
    }

    void general_commit_limits_at_their_edges() {
        QFETCH(int, changed);
        QFETCH(QString, mode);
        ProjectState state;
        add_track(state, make_track("t0", 0));
        // Always 513 clips, each 10 ms long and placed one after another, so the two rows differ
        // only in how many of them change.
        for (int i = 0; i < 513; ++i) add_clip(state, make_clip(QStringLiteral("c%1").arg(i, 4, 10, QLatin1Char('0')), ClipKind::Text, "t0", 0, i * 10, i * 10 + 10));
        recalculate_project_duration(state);
        // The fixture resets the history on this state, so its base already holds all the clips
        // before any of them moves.
        Fixture f(false, std::move(state));
        const Json before = f.capture();
        int n = 0;
        for (auto &[id, clip] : f.host.state.layers) {
            // Changes the first 512 clips, or all 513, in the order the layers are stored.
            if (n++ < changed) clip.x = 7;
        }
        f.history->_commit_history(QStringLiteral("移動"));
        QCOMPARE(f.history->undo_stack().last()->mode, mode);
        // Both sides of the limit have to undo to exactly the same state; only the way the step is
        // recorded differs.
        QVERIFY(f.undo());
        QVERIFY(json_equal(f.capture(), before));
    }
};

// The waits need an event loop but no window, which is what the main without a GUI provides.
QTEST_GUILESS_MAIN(TestHistoryController)
#include "tst_history_controller.moc"
