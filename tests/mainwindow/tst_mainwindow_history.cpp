// Undo and redo through the main window: live records edited and committed,
// undone and redone by the staged restore, and the window's runtimes, tracks
// and project members compared with the snapshots before and after.
#include "canvas/canvas_view.h"
#include "canvas/quick_layer_model.h"
#include "i18n/localization.h"
#include "mainwindow/window_fixture.h"
#include "mainwindow/app.h"
#include "mainwindow/metric_events.h"
#include "media/media_import_queue.h"
#include "playback/preview_controller.h"
#include "shell/main_layout.h"
#include "shell/workspace_controller.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"
#include "support/history_fixtures.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// A window with a sequence and the small two-track project put into its
// live records.
struct HistoryWindowFixture {
    // Owned here so that the window goes with the fixture. A test that closes the window releases
    // it first, because a closed window deletes itself and must not be deleted a second time.
    std::unique_ptr<MainWindow> window;

    // The switch is an environment variable that is set just before the window is built and
    // removed right after. The window has to take the value during construction; round_trip
    // confirms it through differential_undo_enabled(), and windows built later are not affected.
    explicit HistoryWindowFixture(bool diff_disabled = false) {
        if (diff_disabled) qputenv("NOVUE_DISABLE_DIFF_UNDO", "1");
        window = std::make_unique<MainWindow>();
        qunsetenv("NOVUE_DISABLE_DIFF_UNDO");
        MainWindow &w = *window;
        // This video info is what gives the window its sequence. A window without it gets no
        // baseline snapshot from _reset_history() and records no steps, as
        // without_a_sequence_nothing_is_recorded_or_restored shows.
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        ProjectState state = small_project();
        // The selected clip is named twice, as the primary id and as a one-entry list. Edits that
        // remove v2 have to clear both, and the full restore test relies on this selection to find
        // the canvas item of v2.
        state.selected_layer_id = QStringLiteral("v2");
        state.selected_layer_ids = {QStringLiteral("v2")};
        // The clips carry their source reference ids, as a saved project's do.
        for (auto &[id, clip] : state.layers) w._ensure_state_source_reference_id(clip);
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        // Comes last because it takes the baseline that later edits are compared with. Taken
        // before the duration was recalculated, it could differ from the live state although
        // nothing had been edited.
        w._reset_history();
    }

    MainWindow &w() { return *window; }
    // Returns a reference into the live runtime, without a null check, so the id must exist. A
    // full restore replaces the runtimes, so fetch the clip again after an undo or redo instead of
    // keeping the reference.
    const LayerState &clip(const char *id) { return window->layers.value(QString::fromLatin1(id))->state; }

    // Runs an undo or redo and waits for its staged restore to end.
    bool run(bool redo) {
        // The spy is created before the step starts, since a restore may end within the call
        // itself. That is also why emptiness is tested first: wait() returns true just for a
        // further emission and would time out on a signal that had already come.
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        // The first signal argument tells whether the restore succeeded. A false result from run()
        // can therefore mean a refused or failed step as well as a timeout; tests that expect a
        // failure also look at the error box to tell them apart.
        return spy.takeFirst().at(0).toBool();
    }
    bool undo() { return run(false); }
    bool redo() { return run(true); }
};

// One kind of edit on the window's live records, committed the way the
// editor commits that kind.
void perform_edit(HistoryWindowFixture &f, const QString &kind) {
    // Each branch changes the live records first and then calls a commit function. The branches
    // differ in how the history learns the old state: from its last committed snapshot, from a
    // list of touched clip ids, or from a snapshot taken here before the change.
    MainWindow &w = f.w();
    if (kind == "move clip") {
        test::load_clip_change(f.w(), QStringLiteral("v2"), [&](LayerState &c) {
            // Both ends move by 1500 ms, so the clip keeps its length. The project duration is
            // recalculated before the commit so that the recorded step carries the duration that
            // belongs to the moved clip.
            c.start_ms += 1500;
            c.end_ms += 1500;
        });
        w._recalculate_project_duration();
        w._commit_history(QStringLiteral("クリップ移動"));
    } else if (kind == "opacity") {
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.opacity = 0.25; });
        w._commit_history_for_layer_ids(QStringLiteral("不透明度"), {QStringLiteral("v1")});
    } else if (kind == "rename track") {
        test::load_change(w, [](ProjectState &state) { state.tracks.find(QStringLiteral("t1"))->name = QStringLiteral("Titles"); });
        w._commit_history(QStringLiteral("トラック名変更"));
    } else if (kind == "add clip") {
        test::load_change(w, [](ProjectState &s) { add_clip(s, make_clip("x2", ClipKind::Text, "t1", 1, 3500, 5000)); });
        w._commit_history(QStringLiteral("テキスト追加"));
    } else if (kind == "add clip (before)" || kind == "remove clip" || kind == "add track" || kind == "markers" ||
               kind == "export queue") {
        // Must be taken before the change below, as it is the state an undo returns to. The commit
        // gets a null pointer in the second snapshot's place and records the live state as the
        // result.
        SnapshotPtr before = make_snapshot(w._editable_snapshot());
        SnapshotCommitOptions options;
        if (kind == "add clip (before)") {
            test::load_change(w, [](ProjectState &s) { add_clip(s, make_clip("x2", ClipKind::Text, "t1", 1, 3500, 5000)); });
        } else if (kind == "remove clip") {
            test::load_change(w, [](ProjectState &s) {
                // The fixture selects v2, so removing the clip also takes it out of the selection
                // list and clears the primary id. Otherwise the recorded state would select a clip
                // that no longer exists.
                s.layers.erase(QStringLiteral("v2"));
                s.selected_layer_ids.removeAll(QStringLiteral("v2"));
                s.selected_layer_id.reset();
            });
        } else if (kind == "add track") {
            test::load_change(w, [](ProjectState &state) { state.tracks.insert(QStringLiteral("t2"), make_track("t2", 2)); });
        } else if (kind == "markers") {
            test::load_change(w, [](ProjectState &state) {
                state.timeline_markers.push_back(Marker::from_dict(
                    Json{{"marker_id", "00000000b2"}, {"time_ms", 2000}, {"name", "mid"}, {"color", "#ff0000"}}));
                // Keeps the markers ordered by time, with the id deciding between equal times, so
                // the order is the same whatever order they were added in. The snapshots are
                // compared as JSON, where the order of an array counts.
                std::sort(state.timeline_markers.begin(), state.timeline_markers.end(),
                          [](const Marker &a, const Marker &b) {
                              return a.time_ms != b.time_ms ? a.time_ms < b.time_ms : a.marker_id < b.marker_id;
                          });
            });
            // Names the project field this edit changes outside clips and tracks, so the step can
            // carry it as a patch. The export queue branch names two fields, because the keep
            // ranges follow from the queue and change with it.
            options.patchable_project_fields = {"markers"};
        } else {
            ExportQueueItem item;
            item.queue_id = QStringLiteral("q2");
            item.start_ms = 3000;
            item.end_ms = 5000;
            item.filename = QStringLiteral("out_02.mp4");
            test::load_change(w, [&item](ProjectState &state) {
                state.export_queue.append(item);
                // The keep ranges are derived from the queue, so they are brought up to date in
                // the same change that appends the item. The window's own sync follows before the
                // commit, so the step does not pair the new queue with old ranges.
                sync_keep_ranges_from_queue(state);
            });
            w._sync_keep_ranges_from_queue();
            options.patchable_project_fields = {"export_queue", "keep_ranges"};
        }
        w._commit_history_from_snapshots(QStringLiteral("編集"), before, nullptr, options);
    } else if (kind == "split") {
        // The base is fetched while v1 is still whole. Fetched after the cut, it would already
        // hold the shortened clip and the step would have nothing to restore.
        SnapshotPtr base = w._structural_history_base_for_live_graph();
        // A copy by value, made before v1 is shortened, so the right part keeps the old end of the
        // clip. The left part ends at 2000 ms and the right part starts there, on the timeline and
        // in the source alike, which leaves no gap and no overlap.
        LayerState right = f.clip("v1");
        right.layer_id = QStringLiteral("v1b");
        right.start_ms = 2000;
        right.source_in_ms = 2000;
        test::load_change(w, [&](ProjectState &s) {
            s.layers.at(QStringLiteral("v1")).end_ms = 2000;
            s.layers.at(QStringLiteral("v1")).source_out_ms = 2000;
            add_clip(s, right);
        });
        // The first list holds the clip that was changed, the second the clip that was added. An
        // undo has to give v1 its old end back and remove v1b.
        w._commit_targeted_structural_layer_history(QStringLiteral("分割"), base, {"v1"}, {"v1b"});
    } else if (kind == "sequence settings") {
        test::load_change(w, [&](ProjectState &state) {
            state.sequence_fps_num = 25;
            state.sequence_fps_den = 1;
            state.preview_audio_sync_accuracy = QStringLiteral("high");
        });
        w._commit_history(QStringLiteral("シーケンス設定"));
    } else if (kind == "canvas") {
        test::load_change(w, [&](ProjectState &state) {
            state.canvas_color = QStringLiteral("#336699");
            state.canvas_width = 1920;
        });
        w._commit_history(QStringLiteral("キャンバス設定"));
    } else if (kind == "selection only") {
        w._follow_selection(QStringLiteral("x1"), {QStringLiteral("x1")});
        w._commit_history(QStringLiteral("選択"));
    } else {
        // QFAIL records the failure and returns from this function alone. The calling test goes
        // on, so later checks may fail as well when a kind is misspelled.
        QFAIL(qPrintable("unknown edit " + kind));
    }
}

// Closes the next modal box that appears and keeps its text.
class ModalCloser : public QObject {
public:
    QString title;
    QString text;
    int closed = 0;

    // A modal box runs its own event loop inside the call under test, so the test cannot reach it
    // with ordinary code. A timer still fires in that loop, which is why the closer has to exist
    // before the failing step is started.
    ModalCloser() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            // The cast leaves other modal widgets alone, the history's progress dialog among them,
            // since it is not a message box. The timer simply tries again 10 ms later.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            // The texts are read before the box is closed, as its owner may destroy it afterwards.
            // The timer keeps running, so a second box would be closed too: title and text would
            // then be the later ones, and the count would show it.
            title = box->windowTitle();
            text = box->text();
            ++closed;
            box->done(QMessageBox::Ok);
        });
        timer_.start();
    }

private:
    QTimer timer_;
};

}  // namespace

// Qt Test calls initTestCase() once and init() before each test function and data row, and a slot
// ending in _data supplies the rows for its namesake. The tests build their own windows, so
// history and project state do not carry over between them; environment variables and the
// interface language do, because they belong to the process.
class TestMainWindowHistory : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;

private Q_SLOTS:
    // The performance summary takes over the status bar every few seconds;
    // on a loaded machine it could replace the message a test reads.
    void initTestCase() { qputenv("NOVUE_DISABLE_PERF_MONITOR", "1"); }
    // Each window starts from an empty profile: an earlier window's autosave
    // would otherwise come back as a recovery prompt.
    void init() { test::WindowHome::clear_settings(); }
    void round_trip_data() { add_history_edit_rows(); }

    void round_trip() {
        // Declared outside the loop because the message of the last redo is read after it. Each
        // round installs a new spy, so messages from earlier rounds are dropped.
        std::unique_ptr<QSignalSpy> redo_messages;
        QFETCH(QString, edit);
        QFETCH(bool, diff_disabled);
        QFETCH(QString, mode);
        HistoryWindowFixture f(diff_disabled);
        MainWindow &w = f.w();
        QCOMPARE(w._history->differential_undo_enabled(), !diff_disabled);
        const Json before = w._editable_snapshot().to_json();
        // The committed snapshot is the history's idea of the present state. It must match the
        // live records at the start and after each step, or the next commit would be compared with
        // the wrong base.
        QVERIFY(json_equal(*w._history->last_committed_snapshot(), before));

        perform_edit(f, edit);
        const Json after = w._editable_snapshot().to_json();
        // Guards the test itself: if the edit changed nothing, the comparisons after undo and redo
        // would pass without proving anything.
        QVERIFY(!json_equal(before, after));
        QCOMPARE(w._history->undo_stack().size(), 1);
        QCOMPARE(w._history->undo_stack().last()->mode, mode);
        QVERIFY(json_equal(*w._history->last_committed_snapshot(), after));

        // The second round starts from a redone state instead of a freshly edited one, so it shows
        // that a redo leaves the step usable. The single step moves between the stacks: 1 and 0
        // after the edit, 0 and 1 after the undo, 1 and 0 again after the redo.
        for (int round = 0; round < 2; ++round) {
            QVERIFY(f.undo());
            QVERIFY2(json_equal(w._editable_snapshot(), before), qPrintable(QString::fromStdString(json_dump(w._editable_snapshot().to_json()))));
            QVERIFY(json_equal(*w._history->last_committed_snapshot(), before));
            QCOMPARE(w._history->undo_stack().size(), 0);
            QCOMPARE(w._history->redo_stack().size(), 1);
            QVERIFY(!w.undo_action->isEnabled());
            QVERIFY(w.redo_action->isEnabled());
            // The status bar may be taken over by the periodic summary on a
            // loaded machine: the redo's own message is caught as it is shown.
            redo_messages = std::make_unique<QSignalSpy>(w.statusBar(), &QStatusBar::messageChanged);
            QVERIFY(f.redo());
            QVERIFY(json_equal(w._editable_snapshot(), after));
            QVERIFY(json_equal(*w._history->last_committed_snapshot(), after));
        }
        // Every runtime holds its own clip and the flags are down again.
        w.layers.for_each([](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            QVERIFY(runtime);
            QCOMPARE(runtime->state.layer_id, id);
        });
        QVERIFY(!w.document()->restoring_snapshot());
        QVERIFY(!w._bulk_restore_in_progress);
        QVERIFY(!w._history->history_busy());
        QVERIFY(!w._history_progress);
        // The message knows two words for three modes. A snapshot step is reported as a full
        // restore, while a diff step and a structural step are both reported as a difference.
        const QString word = mode == "snapshot" ? QStringLiteral("完全復元") : QStringLiteral("差分");
        QVERIFY(redo_messages);
        // The last matching message wins, and other status texts, including the empty one of a
        // cleared bar, are skipped. If none matches, the text stays empty and the next check
        // fails, printing what the bar shows at that moment.
        QString status;
        for (const QList<QVariant> &message : *redo_messages)
            if (message.at(0).toString().startsWith(QStringLiteral("やり直ししました："))) status = message.at(0).toString();
        QVERIFY2(status.startsWith(QStringLiteral("やり直ししました：")), qPrintable(w.statusBar()->currentMessage()));
        QVERIFY2(status.endsWith(QStringLiteral("（%1）").arg(word)), qPrintable(status));
    }

    void patch_steps_keep_untouched_runtimes_and_full_steps_rebuild_them() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        // Holding the shared pointer keeps the old runtime alive through the whole test. A new
        // runtime can then not be given the same address, so comparing pointers reliably tells a
        // kept runtime from a rebuilt one.
        const std::shared_ptr<LayerRuntime> v2 = w.layers.value(QStringLiteral("v2"));
        perform_edit(f, QStringLiteral("opacity"));
        QVERIFY(f.undo());
        QCOMPARE(w.layers.value(QStringLiteral("v2")), v2);
        QCOMPARE(f.clip("v1").opacity, 1.0);

        perform_edit(f, QStringLiteral("canvas"));
        QVERIFY(f.undo());
        // The canvas edit is a snapshot step, so its undo replaces the runtimes, including that of
        // v2, which the edit never touched. The opacity step above is a patch and left the same
        // runtime in place.
        QVERIFY(w.layers.value(QStringLiteral("v2")) != v2);
        QCOMPARE(w._project_state().canvas_color, QStringLiteral("#000000"));
        QCOMPARE(w._project_state().canvas_width, 1280);
        // The paths of the small project do not exist: restored offline.
        QVERIFY(w.layers.value(QStringLiteral("v1"))->offline);
        QVERIFY(!w.layers.value(QStringLiteral("x1"))->offline);
        // The selected clip gets its canvas item at once.
        QVERIFY(w.canvas_items().materialized_ids().contains(QStringLiteral("v2")));
    }

    // An undo or redo while playing pauses the transport as K does: the
    // clock stops, the rate returns to 1x and the play button shows "play".
    void undo_and_redo_pause_playback() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        PreviewController &p = *w._preview;
        perform_edit(f, QStringLiteral("opacity"));
        // Undo has to come first, as there is nothing to redo before it. Playback is set up again
        // in each round because the step before has already stopped it.
        for (const bool redo : {false, true}) {
            p.set_playing_for_test(true);
            p.set_transport_rate_for_test(2.0);
            // The setters put the preview into a playing state without real playback, so the clock
            // is started by hand. There may be no clock timer at all, which the last check accepts
            // as stopped.
            if (p.clock_timer()) p.clock_timer()->start();
            QVERIFY(f.run(redo));
            QVERIFY(!p.playing());
            QCOMPARE(p.transport_playback_rate(), 1.0);
            QVERIFY(!p.clock_timer() || !p.clock_timer()->isActive());
        }
    }

    // A cut hand-off pending in the preview belongs to the track layout it
    // started in: a step that changes which clips lie on which track cancels
    // it (and the running sound cross-fade) on undo and on redo, any other
    // step leaves it running.
    void undo_and_redo_cancel_cut_handoffs_when_track_members_change_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("cancels");
        // The first two edits change a value of a clip or a track and leave the clips where they
        // are. The other three take v2 away, add v1b or add x2, so the members of a track differ
        // before and after the step.
        QTest::newRow("opacity") << "opacity" << false;
        QTest::newRow("rename track") << "rename track" << false;
        QTest::newRow("remove clip") << "remove clip" << true;
        QTest::newRow("split") << "split" << true;
        QTest::newRow("add clip") << "add clip" << true;
    }

    void undo_and_redo_cancel_cut_handoffs_when_track_members_change() {
        QFETCH(QString, edit);
        QFETCH(bool, cancels);
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        PreviewController &p = *w._preview;
        // Joins the broken rules into one string. Comparing it with an empty string makes a
        // failure print which rules were broken, which a plain true or false would not.
        const auto invariants = [&] {
            const QStringList broken = test::window_invariants(w);
            return broken.join(QStringLiteral("; "));
        };
        perform_edit(f, edit);
        QCOMPARE(invariants(), QString());
        for (const bool redo : {false, true}) {
            // A hand-off from v1 to v2 waits for its frame.
            p.set_cut_visual_wait_for_test(QStringLiteral("v1"), CutVisualWait{QStringLiteral("v2"), 7});
            const qint64 visual_generation = p.cut_visual_generation();
            const qint64 audio_generation = p.cut_audio_generation();
            QVERIFY(f.run(redo));
            QCOMPARE(invariants(), QString());
            QCOMPARE(p.cut_visual_waits().isEmpty(), cancels);
            // Compared with the old number by order rather than by an exact step, since a
            // cancelling restore may raise it more than once. For the other edits the same line
            // requires that it did not grow.
            QCOMPARE(p.cut_visual_generation() > visual_generation, cancels);
            QCOMPARE(p.cut_audio_generation() > audio_generation, cancels);
            p.clear_cut_visual_waits_for_test();
        }
    }

    // Every key the Edit menu, the toolbar tool tip and the help name for
    // redo redoes, pressed on the shown window; Ctrl+Z undoes.
    void redo_keys_redo_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Ctrl+Y") << QKeySequence(QStringLiteral("Ctrl+Y"));
        QTest::newRow("Ctrl+Shift+Z") << QKeySequence(QStringLiteral("Ctrl+Shift+Z"));
    }
    void redo_keys_redo() {
        QFETCH(QKeySequence, key);
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        w.show();
        // Shortcuts are delivered to the active window, so the key presses would go nowhere if the
        // window were not yet shown and active.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        perform_edit(f, QStringLiteral("opacity"));
        const qsizetype steps = w._history->undo_stack().size();
        // Has the shape of the fixture's run(), with a key press in place of the direct call. It
        // reports just that a restore ended; the checks on the stacks and the opacity show whether
        // it was the right one.
        const auto press = [&](const QKeySequence &sequence) {
            QSignalSpy finished(w._history.data(), &EditHistoryController::history_restore_finished);
            QTest::keySequence(&w, sequence);
            return !finished.isEmpty() || finished.wait(3000);
        };
        QVERIFY(press(QKeySequence(QStringLiteral("Ctrl+Z"))));
        QCOMPARE(w._history->undo_stack().size(), steps - 1);
        QCOMPARE(f.clip("v1").opacity, 1.0);
        QVERIFY(press(key));
        QCOMPARE(w._history->undo_stack().size(), steps);
        QCOMPARE(w._history->redo_stack().size(), 0);
        QVERIFY(f.clip("v1").opacity != 1.0);
    }

    // Deleting the only clip leaves nothing to export; undoing it (a patch
    // step) brings the clip and the export actions back, and redoing takes
    // both away again.  The header's button shows it.
    void undoing_the_deletion_of_the_only_clip_enables_export() {
        // Built without the fixture, as its project has three clips and this test needs one that
        // becomes empty with a single deletion. A text clip also needs no media file.
        MainWindow w;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        add_clip(state, make_clip(QStringLiteral("x1"), ClipKind::Text, QStringLiteral("t0"), 0, 0, 3000));
        recalculate_project_duration(state);
        test::open_test_project(w, state);
        // Export is switched on by hand and the button checked at once. Without a known enabled
        // state, a disabled button after the deletion would prove nothing.
        w._set_export_enabled(true);
        QAbstractButton *button = w.layout_view->toolbar_export_button;
        QVERIFY(button && button->isEnabled());
        const auto run = [&](bool redo) {
            QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
            if (redo) w.history().redo();
            else w.history().undo();
            return (!spy.isEmpty() || spy.wait(velmora::testing::scaled_ms(3000))) && spy.takeFirst().at(0).toBool();
        };

        w.select_layers({QStringLiteral("x1")}, QStringLiteral("x1"));
        w.delete_selected_layer();
        QVERIFY(w.layers.isEmpty());
        QVERIFY(!button->isEnabled());
        // Confirms that the deletion is undone by a patch. A snapshot step would rebuild
        // everything and would not test whether the patch path updates the export actions.
        QCOMPARE(w._history->undo_stack().last()->mode, QStringLiteral("structural"));
        QVERIFY(run(false));
        QVERIFY(w.layers.contains(QStringLiteral("x1")));
        QVERIFY(button->isEnabled());
        QVERIFY(w.export_road()->export_enabled());
        QVERIFY(run(true));
        QVERIFY(w.layers.isEmpty());
        QVERIFY(!button->isEnabled());
    }

    void actions_name_the_newest_steps() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        QVERIFY(w.undo_action && w.redo_action);
        QCOMPARE(w.undo_action->parent(), &w);
        QCOMPARE(w.undo_action->shortcut(), QKeySequence(QKeySequence::Undo));
        QCOMPARE(w.redo_action->shortcut(), QKeySequence(QKeySequence::Redo));
        // With an empty stack an action shows its bare word and is disabled. With a step it shows
        // the word, a full-width colon and the label of the newest step.
        QCOMPARE(w.undo_action->text(), QStringLiteral("元に戻す"));
        QCOMPARE(w.redo_action->text(), QStringLiteral("やり直す"));
        QVERIFY(!w.undo_action->isEnabled());
        QVERIFY(!w.redo_action->isEnabled());

        perform_edit(f, QStringLiteral("move clip"));
        perform_edit(f, QStringLiteral("opacity"));
        QCOMPARE(w.undo_action->text(), QStringLiteral("元に戻す：不透明度"));
        QVERIFY(w.undo_action->isEnabled());
        QVERIFY(!w.redo_action->isEnabled());

        QVERIFY(f.undo());
        // The undo stack held the move and then the opacity change. After one undo the move is the
        // newest step left to undo, and the opacity change is the newest one to redo; after the
        // second undo the move takes that place on the redo side.
        QCOMPARE(w.undo_action->text(), QStringLiteral("元に戻す：クリップ移動"));
        QCOMPARE(w.redo_action->text(), QStringLiteral("やり直す：不透明度"));
        QVERIFY(w.redo_action->isEnabled());

        // Triggering the action runs the undo.
        QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
        w.undo_action->trigger();
        // The action starts a staged restore, so the end is waited for instead of being expected
        // when trigger() returns.
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(w.undo_action->text(), QStringLiteral("元に戻す"));
        QVERIFY(!w.undo_action->isEnabled());
        QCOMPARE(w.redo_action->text(), QStringLiteral("やり直す：クリップ移動"));

        // A new step empties the redo stack.
        perform_edit(f, QStringLiteral("rename track"));
        QVERIFY(w._history->redo_stack().isEmpty());
        QCOMPARE(w.redo_action->text(), QStringLiteral("やり直す"));
        QVERIFY(!w.redo_action->isEnabled());
    }

    // A saved project whose track switch is undone is the saved project
    // again: the title and the header lose their unsaved mark, and closing
    // the window asks nothing.  A clip edit undone behaves the same.
    void undo_back_to_the_saved_project_leaves_it_clean_data() {
        QTest::addColumn<QString>("edit");
        QTest::newRow("video switch") << "video";
        QTest::newRow("audio switch") << "audio";
        QTest::newRow("lock switch") << "lock";
        QTest::newRow("clip edit") << "clip";
    }
    void undo_back_to_the_saved_project_leaves_it_clean() {
        QFETCH(QString, edit);
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("saved.velprj"));
        // Replaces the file dialog by a fixed answer, so saving needs no user and the file lands
        // in the temporary directory.
        w.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
        QVERIFY(w.document()->save_project(false, true));
        // Title, header and document flag are checked together, here and in the counterpart below.
        // The two are not opposites: a window that updated just one of the three places fails
        // both.
        const auto unsaved_shown = [&w] {
            return w.windowTitle() == APP_NAME + QStringLiteral(" *") &&
                   w.layout_view->project_header_label->text().contains(QStringLiteral("未保存の変更")) &&
                   w.document()->manual_save_dirty();
        };
        const auto saved_shown = [&w] {
            return w.windowTitle() == APP_NAME &&
                   w.layout_view->project_header_label->text() == QStringLiteral("saved.velprj") &&
                   !w.document()->manual_save_dirty();
        };
        QVERIFY(saved_shown());
        if (edit == QStringLiteral("clip")) {
            test::load_clip_change(w, QStringLiteral("x1"), [](LayerState &c) { c.x = 40; });
            w._commit_history_for_layer_ids(QStringLiteral("移動"), {QStringLiteral("x1")});
        } else {
            // The three switch rows send the timeline's own signal and pass the row's text on as
            // the name of the switch. The window's handler is expected to make the change and to
            // record exactly one step, so no commit is called here.
            auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
            QVERIFY(timeline);
            Q_EMIT timeline->track_toggle_requested(QStringLiteral("t0"), edit);  // the header's switch
            QCOMPARE(w._history->undo_stack().size(), 1);
        }
        QVERIFY(unsaved_shown());
        QVERIFY(f.undo());
        QVERIFY2(saved_shown(), qPrintable(w.windowTitle()));
        // The saved state has to be recognised again after leaving it in either direction. A flag
        // that edits can only set would pass the first undo check at best by chance, so redo and
        // undo are each checked again.
        QVERIFY(f.redo());
        QVERIFY(unsaved_shown());
        QVERIFY(f.undo());
        QVERIFY(saved_shown());

        int asked = 0;
        // The answer would refuse the closing. If the question were asked after all, the counter
        // would show it and the window would stay open, so both checks below would fail.
        w.document()->unsaved_changes_answer = [&asked](const MainWindow::UnsavedChangesQuestion &) {
            ++asked;
            return MainWindow::UnsavedChangesAnswer::Cancel;
        };
        // The window is taken out of the fixture because it deletes itself after closing. The
        // guarded pointer turns null at that moment; the reference to the window above must not be
        // used from here on.
        QPointer<MainWindow> closing(f.window.release());
        closing->close();
        QCOMPARE(asked, 0);
        QTRY_VERIFY(closing.isNull());
    }

    void the_hundred_and_first_step_drops_the_oldest() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        // Each round gives x1 a new position, so each commit records a step. The stack holds 100,
        // so step 101 pushes out the first: the oldest label left ends in 2 and the newest in 101.
        for (int i = 1; i <= 101; ++i) {
            test::load_clip_change(f.w(), QStringLiteral("x1"), [&](LayerState &c) { c.x = i; });
            w._commit_history_for_layer_ids(QStringLiteral("移動 %1").arg(i), {QStringLiteral("x1")});
        }
        QCOMPARE(w._history->undo_stack().size(), 100);
        QCOMPARE(w._history->undo_stack().first()->label, QStringLiteral("移動 2"));
        QCOMPARE(w.undo_action->text(), QStringLiteral("元に戻す：移動 101"));
        QVERIFY(f.undo());
        // Undoing step 101 returns to the position of step 100. That leaves 99 steps to undo and
        // one to redo, and the summary's diff count of 100 covers both stacks together.
        QCOMPARE(f.clip("x1").x, 100.0);
        QVERIFY(history_runtime_summary(w._history.data()).startsWith(QStringLiteral("history=99/1 full/diff/struct=0/100/0 ")));
    }

    void an_unchanged_commit_records_nothing() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        // Three ways to commit are tried on an unchanged project: the whole state, a list of clip
        // ids and an explicit earlier snapshot. All three have to notice that nothing differs, or
        // the user would get undo steps without effect.
        const SnapshotPtr base = w._history->last_committed_snapshot();
        w._commit_history(QStringLiteral("何もしない"));
        w._commit_history_for_layer_ids(QStringLiteral("何もしない"), {QStringLiteral("v1")});
        w._commit_history_from_snapshots(QStringLiteral("何もしない"), make_snapshot(w._editable_snapshot()));
        QVERIFY(w._history->undo_stack().isEmpty());
        QVERIFY(json_equal(*w._history->last_committed_snapshot(), *base));
        QVERIFY(!w.undo_action->isEnabled());
    }

    void without_a_sequence_nothing_is_recorded_or_restored() {
        // No video info is set here, unlike in the fixture, so the window has clips but no
        // sequence. _reset_history() then leaves the committed snapshot null, and there is no base
        // to compare an edit with.
        MainWindow w;
        w._apply_project_state(small_project(), {});
        w._reset_history();
        QVERIFY(!w._history->last_committed_snapshot());
        test::load_change(w, [&](ProjectState &state) { state.canvas_color = QStringLiteral("#ffffff"); });
        w._commit_history(QStringLiteral("背景色"));
        QVERIFY(w._history->undo_stack().isEmpty());
        const Json live = w._editable_snapshot().to_json();
        // The return value does not prove a refusal by itself:
        // full_rebuild_uses_the_reference_rate_and_forced_offline_sources gets false from a
        // rebuild that takes effect. The comparison with the earlier live state settles it, as an
        // applied empty layer list would have removed the clips.
        QVERIFY(!w._restore_snapshot(Json{{"layers", Json::array()}}));
        QVERIFY(!w._restore_history_patch(HistoryPatch::from_json(Json{{"expected_layer_ids", Json::array()}})));
        QVERIFY(json_equal(w._editable_snapshot(), live));
    }

    void edits_are_refused_while_an_undo_runs() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        QVERIFY(!w._edit_operation_blocked());
        // A canvas change makes a snapshot step, whose restore does not run inside the undo()
        // call. That leaves a stretch in which the history is busy, and the checks up to the wait
        // below all run within it.
        perform_edit(f, QStringLiteral("canvas"));
        QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
        w.history().undo();
        // The full restore waits a moment behind its dialog.
        QVERIFY(w._history->history_busy());
        QVERIFY(!w.undo_action->isEnabled());
        QVERIFY(w._history_progress);
        QCOMPARE(w._history_progress->windowModality(), Qt::WindowModal);
        QVERIFY(w._history_progress->minimumWidth() >= 420);
        // A progress dialog whose minimum and maximum are both zero shows a moving busy bar
        // without a percentage. The missing push button means that the restore offers no way to
        // cancel it.
        QCOMPARE(w._history_progress->minimum(), 0);
        QCOMPARE(w._history_progress->maximum(), 0);
        QVERIFY(w._history_progress->findChildren<QPushButton *>().isEmpty());
        QCOMPARE(w._history_progress->labelText(), QStringLiteral("元に戻すを準備しています…\nキャンバス設定"));

        QVERIFY(w._edit_operation_blocked());
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("履歴またはプロジェクトの復元中は編集できません。処理完了後に再度お試しください。"));
        // Called with false, the check still has to refuse the edit.
        QVERIFY(w._edit_operation_blocked(false));
        // A second undo or redo stays out, and the idle clean-up waits.
        w.history().redo();
        w._schedule_memory_cleanup(QStringLiteral("test"));
        // The clean-up is called directly instead of waiting for its idle time. Its last summary
        // still reads as never run, so it gave way to the restore.
        w._diagnostics->run_idle_memory_cleanup();
        QCOMPARE(w._diagnostics->memory_cleanup_last_summary(), QStringLiteral("未実行"));

        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(spy.first().at(0).toBool());
        QVERIFY(!w._edit_operation_blocked());
        QTRY_VERIFY(!w._history_progress);
        QCOMPARE(w._history->redo_stack().size(), 1);
        QCOMPARE(w._history->undo_stack().size(), 0);
    }

    void edits_are_refused_while_the_project_is_owned() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        DocumentController &document = *w.document();
        // One setter for each flag that can own the project. They are raised and lowered one at a
        // time, so a block can be put down to that single flag, and the second check shows that
        // nothing stays behind.
        const std::vector<std::function<void(bool)>> owners{
            [&](bool on) { document.restoring_snapshot_flag() = on; },
            [&](bool on) { w._bulk_restore_in_progress = on; },
            [&](bool on) { document.set_loading_project(on); }};
        for (const auto &own : owners) {
            own(true);
            QVERIFY(w._edit_operation_blocked());
            own(false);
            QVERIFY(!w._edit_operation_blocked());
        }
        // The refusals above left their message in the status bar. It is cleared first, or the
        // check for silence during shutdown would read the old text.
        w.statusBar()->clearMessage();
        w._shutdown->set_in_progress(true);
        QVERIFY(w._edit_operation_blocked());
        QVERIFY(w.statusBar()->currentMessage().isEmpty());  // no message during shutdown
        w._shutdown->set_in_progress(false);
    }

    void undo_waits_for_players_being_released() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        perform_edit(f, QStringLiteral("opacity"));
        // Marks an invented player key as still being released, which no real player will ever
        // clear. The undo therefore waits exactly until the test removes the mark.
        w._preview->set_runtime_retiring_for_test(quintptr(1), true);
        QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
        w.history().undo();
        // A postponed undo does not count as a running restore: the history is not busy, but a
        // retry is scheduled. After the mark is removed that retry performs the step without a
        // second request.
        QVERIFY(!w._history->history_busy());
        QVERIFY(w._history->retirement_retry_scheduled());
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("Playerの安全な解放完了後に履歴を復元します…"));
        // Gives the scheduled retry time to fire while the mark is still set. The opacity must
        // remain at the edited 0.25 and no end of a restore may be reported.
        QTest::qWait(80);
        QVERIFY(spy.isEmpty());
        QCOMPARE(f.clip("v1").opacity, 0.25);
        w._preview->set_runtime_retiring_for_test(quintptr(1), false);
        QTRY_COMPARE(spy.size(), 1);
        QCOMPARE(f.clip("v1").opacity, 1.0);
    }

    void a_refused_patch_shows_the_error_and_keeps_the_history() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        perform_edit(f, QStringLiteral("opacity"));
        const SnapshotPtr committed = w._history->last_committed_snapshot();
        // Changed behind the history's back: the step no longer fits.
        test::load_clip_change(w, QStringLiteral("v1"), [](LayerState &clip) { clip.opacity = 0.75; });
        const Json live = w._editable_snapshot().to_json();
        ModalCloser closer;
        QVERIFY(!f.undo());
        QCOMPARE(closer.closed, 1);
        QCOMPARE(closer.title, QStringLiteral("元に戻すエラー"));
        QCOMPARE(closer.text, QStringLiteral("履歴の復元中にエラーが発生しました。\n\n差分履歴の適用前状態が一致しません：v1（opacity）"));
        QVERIFY(json_equal(w._editable_snapshot(), live));
        QCOMPARE(w._history->undo_stack().size(), 1);
        QVERIFY(w._history->redo_stack().isEmpty());
        // The very same snapshot object is expected, not just equal content: a refused step must
        // not replace the committed state. The step stays on the undo stack and can be tried
        // again.
        QCOMPARE(w._history->last_committed_snapshot(), committed);
        QVERIFY(w.undo_action->isEnabled());
        QVERIFY(!w.document()->restoring_snapshot());
        QVERIFY(!w._bulk_restore_in_progress);
    }

    void a_failed_structural_undo_is_rolled_back() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        perform_edit(f, QStringLiteral("split"));
        // A clip removed without a step: the patch's clip set is stale.
        test::load_change(w, [](ProjectState &state) { state.layers.remove(QStringLiteral("x1")); });
        const Json live = w._editable_snapshot().to_json();
        ModalCloser closer;
        QVERIFY(!f.undo());
        QCOMPARE(closer.closed, 1);
        QVERIFY(closer.text.endsWith(QStringLiteral("差分履歴のレイヤー構成が現在のプロジェクトと一致しません。")));
        QVERIFY(json_equal(w._editable_snapshot(), live));
        QCOMPARE(w._history->undo_stack().size(), 1);
        QCOMPARE(w._history->undo_stack().last()->mode, HISTORY_MODE_STRUCTURAL);
        QVERIFY(!w._history->history_busy());
    }

    void a_failing_full_rebuild_clears_its_flags() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        const Json live = w._editable_snapshot().to_json();
        Json bad = live;
        // The start time is text where a number is needed, so reading the snapshot fails. The call
        // goes straight to _restore_snapshot(), so the exception reaches the test; through the
        // history the same failure ends in an error box.
        bad["export_queue"] = Json::array({Json{{"queue_id", "q9"}, {"start_ms", "soon"}, {"end_ms", 10}}});
        bool threw = false;
        try {
            w._restore_snapshot(bad);
        } catch (const std::exception &) {
            threw = true;
        }
        QVERIFY(threw);
        // Either flag left up would block further editing, so both have to come down when an
        // exception leaves the function. The live state must also be unchanged, with no clips lost
        // halfway.
        QVERIFY(!w.document()->restoring_snapshot());
        QVERIFY(!w._bulk_restore_in_progress);
        QVERIFY(json_equal(w._editable_snapshot(), live));
    }

    // A full rebuild on the Qt Quick canvas: the old items let go of the
    // canvas at once and the new ones arrive in one model reset.  Crop mode
    // ends with the old item, reported once as cancelled before the rebuild,
    // so the user is told and the restored clip keeps the restored crop,
    // which the scene shows outside crop mode; the counters and the timed
    // phases say it was a bulk rebuild, and the layer table is rebuilt
    // once, at the end.
    void a_full_rebuild_refills_the_canvas_in_one_reset() {
        // The monitor is switched off for the whole run, but this test reads its counters and log.
        // The variable is lifted just while the window is built and set again at once for the
        // windows that follow.
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        HistoryWindowFixture f;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        MainWindow &w = f.w();
        canvas::CanvasView *quick = w._quick_canvas();
        if (!quick) QSKIP("the Qt Quick canvas did not start here");
        QVERIFY(w._diagnostics->enabled());
        w._set_project_position(1500);
        w.select_layers({QStringLiteral("x1")}, QStringLiteral("x1"));
        // Keeps the old runtime alive so the rebuilt one can be told from it by its address. The
        // canvas item is created by hand if it does not exist yet, since crop mode needs one to
        // work on.
        std::shared_ptr<LayerRuntime> old_x1 = w.layers.value(QStringLiteral("x1"));
        if (!old_x1->item) w._materialize_canvas_item(*old_x1);
        QVERIFY(old_x1->item);
        Json snapshot = w._editable_snapshot().to_json();
        for (Json &layer : snapshot["layers"]) {
            if (layer["layer_id"] != "x1") continue;
            // Four different numbers, so swapped sides would show. They exist just in the edited
            // snapshot, not on the live clip, which later separates the restored crop from the one
            // that was cancelled.
            layer["crop_left"] = 12;
            layer["crop_top"] = 8;
            layer["crop_right"] = 4;
            layer["crop_bottom"] = 2;
        }
        // Read before crop mode starts, because these are the values that the cancel signal has to
        // report for the old item.
        const std::array<int, 4> started_from = old_x1->item->crop_values();
        quick->start_crop_mode(old_x1->item.get());
        QVERIFY(quick->crop_mode_active());
        QSignalSpy finished(quick, &canvas::CanvasView::crop_finished);

        // The layer page in front: a table no one sees waits for its page
        // rather than being rebuilt with the canvas.
        w.layout_view->right_tabs->setCurrentIndex(w.workspace->right_tab_index(QStringLiteral("layer")));
        QVERIFY(w.workspace->layer_panel_is_active());
        test::step_metric_clock(w);
        // The spy and the counter below are set up directly before the restore, so resets caused
        // by the selection, the tab change or the crop mode are not counted. The table counter is
        // a running total and is therefore compared by its growth.
        QSignalSpy resets(quick->layer_model(), &QAbstractItemModel::modelReset);
        const qint64 table_resets = w._layer_table_rows->counters().full_refresh_total;

        w._restore_snapshot(snapshot);

        QCOMPARE(resets.count(), 1);
        // A depth of zero means that each opened bulk section was closed again. One left open
        // would keep later changes waiting for an end that does not come.
        QCOMPARE(quick->bulk_depth(), 0);
        QVERIFY2(!quick->crop_mode_active(), "the cropped item went with the old clips");
        QVERIFY(!quick->crop_layer_id());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished[0][0].toString(), QStringLiteral("x1"));
        QCOMPARE(finished[0][1].value<QList<int>>(),
                 (QList<int>{started_from[0], started_from[1], started_from[2], started_from[3]}));
        QVERIFY(!finished[0][2].toBool());
        QCOMPARE(w.statusBar()->currentMessage(), velmora::tr(QStringLiteral("クロップをキャンセルしました。")));
        const std::shared_ptr<LayerRuntime> x1 = w.layers.value(QStringLiteral("x1"));
        QVERIFY(x1 && x1->item && x1 != old_x1);
        // The cancelled crop did not reach the restored clip.
        const LayerState *restored = w.project_model()->state().layers.find(QStringLiteral("x1"));
        QVERIFY(restored);
        // The crop is checked in three places that could drift apart: the project state, the
        // canvas item and the values that the model hands to the scene.
        QCOMPARE((QList<std::int64_t>{restored->crop_left, restored->crop_top, restored->crop_right, restored->crop_bottom}),
                 (QList<std::int64_t>{12, 8, 4, 2}));
        QCOMPARE((x1->item->crop_values()), (std::array<int, 4>{12, 8, 4, 2}));
        canvas::QuickLayerModel *model = quick->layer_model();
        const QList<int> crop{model->value(QStringLiteral("x1"), QStringLiteral("cropLeft")).toInt(),
                              model->value(QStringLiteral("x1"), QStringLiteral("cropTop")).toInt(),
                              model->value(QStringLiteral("x1"), QStringLiteral("cropRight")).toInt(),
                              model->value(QStringLiteral("x1"), QStringLiteral("cropBottom")).toInt()};
        QCOMPARE(crop, (QList<int>{12, 8, 4, 2}));
        QVERIFY(!model->value(QStringLiteral("x1"), QStringLiteral("cropMode")).toBool());
        int items = 0;
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime->item) {
                ++items;
                QVERIFY2(model->has_layer(id), qPrintable(id));
            }
        });
        // Each clip with an item is found in the model, and the number of rows equals the number
        // of items. Together this rules out rows left over from the old clips.
        QCOMPARE(model->rowCount(), items);
        // Three clips were created in one reset. The runtime text below shows the same two totals
        // as "bulk=3/1".
        QCOMPARE(w._bulk_restore_created_total, qint64(3));
        QCOMPARE(w._bulk_restore_reset_total, qint64(1));
        QCOMPARE(w._layer_table_rows->counters().full_refresh_total, table_resets + 1);

        const QString runtime_text = w._performance_runtime_text(false);
        QVERIFY2(runtime_text.contains(QStringLiteral(" bulk=3/1 ")), qPrintable(runtime_text));
        // Durations and the counts of sources and canvas items vary between runs, so the patterns
        // leave them open. The three clips, the bulk mark and the reason of the table reset have
        // to match exactly.
        const QString events = test::logged_metric_events(w);
        for (const QString &expected :
             {QStringLiteral("history-restore-remove duration=\\S+ target=3 bulk=1"),
              QStringLiteral("history-restore-create duration=\\S+ created=3 bulk=1 sources=\\d+ canvas_items=\\d+"),
              QStringLiteral("layer-table-model-reset duration=\\S+ caller=_restore_snapshot rows=3 force=1 "
                             "reason=snapshot-restore")})
            QVERIFY2(QRegularExpression(expected).match(events).hasMatch(), qPrintable(expected + u'\n' + events));
    }

    void a_failing_snapshot_step_reports_and_keeps_its_place() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        perform_edit(f, QStringLiteral("canvas"));
        // Make the step's undo payload unreadable.
        auto command = std::make_shared<HistoryCommand>(*w._history->undo_stack().last());
        EditableSnapshot unreadable = *command->undo_snapshot;
        unreadable.set("export_queue", Json::array({Json{{"queue_id", "q9"}, {"start_ms", "soon"}}}));
        command->undo_snapshot = make_snapshot(std::move(unreadable));
        const Json live = w._editable_snapshot().to_json();
        ModalCloser closer;
        QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
        // Started on the controller itself, so the altered copy runs instead of the step on the
        // stack. The false asks for an undo, which is the direction that reads the unreadable
        // payload.
        w._history->_begin_history_restore(command, false);
        QTRY_COMPARE(spy.size(), 1);
        QVERIFY(!spy.first().at(0).toBool());
        QCOMPARE(closer.closed, 1);
        QVERIFY(closer.text.startsWith(QStringLiteral("履歴の復元中にエラーが発生しました。\n\n")));
        QVERIFY(json_equal(w._editable_snapshot(), live));
        QCOMPARE(w._history->undo_stack().size(), 1);
        QVERIFY(w._history->redo_stack().isEmpty());
        QVERIFY(!w._history->history_busy());
        QTRY_VERIFY(!w._history_progress);
        // An override cursor stays until it is taken back, for the whole application. The failing
        // path has to remove the wait cursor just as the successful one does.
        QVERIFY(!QApplication::overrideCursor());
    }

    void full_rebuild_uses_the_reference_rate_and_forced_offline_sources() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString present = dir.filePath(QStringLiteral("present.mp4"));
        const QString forced = dir.filePath(QStringLiteral("forced.mp4"));
        // One byte is enough, as the test needs files that exist and not ones that can be played.
        // Since both exist, v2 can end up offline only because its path is in the forced list.
        for (const QString &path : {present, forced}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("x");
        }
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.path = present; });
        test::load_clip_change(f.w(), QStringLiteral("v2"), [&](LayerState &c) { c.path = forced; });
        Json snapshot = w._editable_snapshot().to_json();
        // Without a sequence block the snapshot has no frame rate of its own. The reference video
        // says 25 and the live project 30000/1001; the result of 25/1 shows that the video decides
        // and the live value is not carried over.
        snapshot.erase("sequence");
        w.video_info->fps = 25.0;
        test::load_change(w, [&](ProjectState &state) {
            state.sequence_fps_num = 30000;
            state.sequence_fps_den = 1001;
        });
        w._bulk_restore_created_total = 0;
        // The forced path is passed in its canonical form, because a temporary directory may be
        // reached through a symbolic link and the two spellings would not be equal as text.
        QVERIFY(!w._restore_snapshot(snapshot, {QFileInfo(forced).canonicalFilePath()}));
        QCOMPARE(w._project_state().sequence_fps_num, 25);
        QCOMPARE(w._project_state().sequence_fps_den, 1);
        QVERIFY(!w.layers.value(QStringLiteral("v1"))->offline);
        QVERIFY(w.layers.value(QStringLiteral("v2"))->offline);
        QCOMPARE(w._bulk_restore_created_total, 3);
        QVERIFY(!w.document()->restoring_snapshot());
        // The rebuild threw away the old runtimes, so it asks for the full clean-up and leaves its
        // reason for the diagnostics.
        QVERIFY(w._diagnostics->memory_cleanup_full());
        QCOMPARE(w._diagnostics->memory_cleanup_reason(), QStringLiteral("history-restore"));
    }

    // The full rebuild repairs the timeline with the timeline's own limits:
    // a clip saved past the hundred-hour end is brought back inside it.
    void full_rebuild_holds_clips_inside_the_timeline() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        Json snapshot = w._editable_snapshot().to_json();
        // The limit is 360,000,000 ms. The clip is saved from 360,005,000 to 360,009,000 and comes
        // back from 359,999,999 to 360,000,000: its 4000 ms are not kept, just the shortest length
        // of 1 ms at the very end.
        const std::int64_t limit = 100LL * 3600 * 1000;
        for (Json &clip : snapshot["layers"]) {
            if (clip.value("layer_id", std::string()) != "x1") continue;
            clip["start_ms"] = limit + 5000;
            clip["end_ms"] = limit + 9000;
        }
        w._restore_snapshot(snapshot);
        // Fetched after the rebuild on purpose: a reference taken earlier would point into a
        // runtime that has been replaced.
        const LayerState &x1 = f.clip("x1");
        QCOMPARE(x1.start_ms, limit - 1);
        QCOMPARE(x1.end_ms, limit);
        QCOMPARE(test::window_invariants(w).join(QStringLiteral("; ")), QString());
    }

    // A clip a patch adds back shares the still of its source with the
    // clips already there: nothing is decoded again.
    void an_added_clip_shares_its_sources_still() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString still = dir.filePath(QStringLiteral("still.png"));
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(still));
        test::load_clip_change(f.w(), QStringLiteral("v2"), [&](LayerState &c) {
            c.path = f.clip("v1").path;  // one source for both clips
        });
        // The cache maps a key to an image file, and v1 is given that key as if its still had been
        // made already. With v2 on the same path, the returning clip can take the key from v1.
        w.media_import->thumbnails.cache.insert(QStringLiteral("thumb-a"), still);
        w.layers.value(QStringLiteral("v1"))->thumbnail_cache_key = QStringLiteral("thumb-a");
        perform_edit(f, QStringLiteral("remove clip"));
        // Read after the removal, so the rise by one belongs to the undo alone.
        const std::int64_t inherited = w.media_import->thumbnails.inherited_total;
        QVERIFY(f.undo());
        QCOMPARE(w.layers.value(QStringLiteral("v2"))->thumbnail_cache_key.value_or(QString()), QStringLiteral("thumb-a"));
        QCOMPARE(w.media_import->thumbnails.inherited_total, inherited + 1);
    }

    // A changed clip's source duration comes from the probe of a live clip
    // of the same source, not from the saved value.
    void patch_takes_the_probed_duration_of_live_clips() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        perform_edit(f, QStringLiteral("opacity"));
        const std::shared_ptr<LayerRuntime> v1 = w.layers.value(QStringLiteral("v1"));
        // The small project's media does not exist, so v1 starts offline. Clearing the mark and
        // attaching a probe by hand makes it a live clip whose source is known to last 7000 ms.
        v1->offline = false;
        VideoInfo probed;
        probed.width = 1280;
        probed.height = 720;
        probed.fps = 30.0;
        probed.duration_ms = 7000;
        v1->video_info = probed;
        // Makes sure that the state does not hold the probed value already. The patch would
        // otherwise appear to fetch it without having done so.
        QVERIFY(v1->state.source_duration_ms != 7000);
        QVERIFY(f.undo());
        QCOMPARE(f.clip("v1").source_duration_ms, std::int64_t(7000));
        QCOMPARE(f.clip("v1").opacity, 1.0);
    }

    void the_summary_counts_both_stacks() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        perform_edit(f, QStringLiteral("split"));     // structural, one added clip in the redo payload
        perform_edit(f, QStringLiteral("canvas"));    // snapshot
        perform_edit(f, QStringLiteral("opacity"));   // diff
        QVERIFY(f.undo());
        const QString summary = history_runtime_summary(w._history.data());
        // After three edits and one undo there are two steps to undo and one to redo. One step is
        // full and two are differences; the structural split is counted among those two and once
        // more on its own, which is why the three numbers add up to four.
        QVERIFY2(summary.startsWith(QStringLiteral("history=2/1 full/diff/struct=1/2/1 payload-layers=")), qPrintable(summary));
        // The fallback part lists steps stored as full snapshots, with their label and number.
        // Here that is the canvas change alone.
        QVERIFY2(summary.endsWith(QStringLiteral(" fallback=1[キャンバス設定:1]")), qPrintable(summary));
    }

    void english_interface_translates_the_history_texts() {
        HistoryWindowFixture f;
        MainWindow &w = f.w();
        LocalizationSources sources;
        sources.preference = QStringLiteral("en");
        // An empty list of system languages keeps the machine's own settings out, so the
        // preference alone chooses the language.
        sources.system_ui_languages = QStringList{};
        bootstrap_localization(QCoreApplication::instance(), sources);
        // The clip name, the field and the number are not part of a fixed text. The translation
        // has to match the sentence around them and carry them over, so v1 and 12 appear unchanged
        // in the English result.
        QCOMPARE(translate_text(QStringLiteral("差分履歴の適用前状態が一致しません：v1（opacity）")),
                 QStringLiteral("The history step does not match the current state: v1 (opacity)"));
        QCOMPARE(translate_text(QStringLiteral("素材を復元しています…（12クリップ）")),
                 QStringLiteral("Restoring media… (12 clips)"));
        w.document()->restoring_snapshot_flag() = true;
        QVERIFY(w._edit_operation_blocked());
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("Editing is not possible while the history or the project is being restored. "
                                "Please try again when it has finished."));
        w.document()->restoring_snapshot_flag() = false;

        // The actions show the action word alone, the failure box its
        // paragraphs translated one by one.
        perform_edit(f, QStringLiteral("opacity"));
        QCOMPARE(w.undo_action->text(), QStringLiteral("Undo"));
        QCOMPARE(w.redo_action->text(), QStringLiteral("Redo"));
        test::load_clip_change(w, QStringLiteral("v1"), [](LayerState &clip) { clip.opacity = 0.75; });
        {
            ModalCloser closer;
            QVERIFY(!f.undo());
            QCOMPARE(closer.closed, 1);
            QCOMPARE(closer.title, QStringLiteral("Undo"));
            QCOMPARE(closer.text, QStringLiteral("An error occurred while restoring the history.\n\n"
                                                 "The history step does not match the current state: v1 (opacity)"));
        }
        // The language belongs to the application and not to the window. The other tests compare
        // Japanese texts, so it is set back for whatever runs later in the same process.
        sources.preference = QStringLiteral("ja");
        bootstrap_localization(QCoreApplication::instance(), sources);
    }
};

// Creates the application object that widgets need before a window can be built, then runs the
// test slots. The generated file below is included because a class with Q_OBJECT defined in a
// source file needs its meta-object code in the same unit.
QTEST_MAIN(TestMainWindowHistory)
#include "tst_mainwindow_history.moc"
