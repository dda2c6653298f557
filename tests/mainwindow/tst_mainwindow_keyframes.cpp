// Transform keyframes in the real window: the inspector's keyframe section
// (add or update at the playhead, delete the chosen rows, seek by
// double-click) and the timeline panel's keyframe buttons and long-press
// actions, each command one undo step that undo and redo take back and
// bring again.
#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"
#include "inspector/transform_keyframes.h"
#include "mainwindow/app.h"
#include "support/history_fixtures.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableWidget>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds a real main window around a small fixed project and drives its keyframe commands through
// buttons, actions and direct controller calls. Each test makes its own window, puts the playhead
// and the selection in place, runs a command, then reads the result back from the clip's state,
// the table, the status bar and the undo stack. The window's runtimes and its edit history are the
// state that all of these share, so the order of calls matters: the history is reset after the
// setup edits and before the command whose undo steps are counted. Undo and redo are checked by
// comparing JSON snapshots taken before and after the command.
struct KeyframeWindow {
    std::unique_ptr<MainWindow> window;
    // The window reads its monotonic time from here. No test changes the value, so no time passes
    // between two commands as far as that clock shows.
    double clock = 100.0;

    KeyframeWindow() {
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        // The lambda keeps a pointer to this fixture, so the fixture has to stay where it was
        // built. The tests hold it as a local variable and never move it.
        w._monotonic_clock = [this] { return clock; };
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        // One frame lasts about 33.37 ms, so most frames do not fall on a round millisecond value:
        // frame 30 starts at 1001 ms and frame 60 at 2002 ms. The frame tolerance tests depend on
        // this rate.
        info.fps = 30000.0 / 1001.0;
        info.duration_ms = 6000;
        w.video_info = info;
        test::load_change(w, [&](ProjectState &state) {
            state.sequence_fps_num = 30000;
            state.sequence_fps_den = 1001;
        });
        // The rest of the tests rely on this project's clips by id: v1 and v2 are videos and x1 is
        // a text. To these the fixture adds a third kind, the audio clip a1, on a track of its own
        // so that it can be locked separately.
        ProjectState state = small_project();
        add_track(state, make_track(QStringLiteral("t2"), 2));
        // The clip runs from 3000 to 4000 ms. Its path names no real file, so its sound stream is
        // described by hand further down.
        add_clip(state, make_clip(QStringLiteral("a1"), ClipKind::Audio, QStringLiteral("t2"), 2, 3000, 4000,
                                  QStringLiteral("/nonexistent/velmora-test/a.wav")));
        // The runtimes looked up below by clip id must exist before their media details can be
        // filled in, so the project is applied first.
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        // v1 has a sound stream; v2 is silent; a1 is a sound-only clip.
        VideoInfo v1;
        v1.width = 1920;
        v1.height = 1080;
        // One default stream entry is enough to make the clip count as having sound. The v2 entry
        // leaves the list empty, which is what makes that video silent.
        v1.audio_streams = {AudioStreamInfo{}};
        w.layers.value(QStringLiteral("v1"))->video_info = v1;
        VideoInfo v2;
        v2.width = 640;
        v2.height = 360;
        w.layers.value(QStringLiteral("v2"))->video_info = v2;
        VideoInfo a1;
        a1.audio_streams = {AudioStreamInfo{}};
        w.layers.value(QStringLiteral("a1"))->video_info = a1;
        // All five flags are pinned to true, so which commands a clip allows depends on the clip
        // and its track and not on the engine at hand.
        w.inspector_controller().features_override = inspector::EngineFeatures{true, true, true, true, true};
        // Comes last so that the setup leaves no undo step behind and steps() starts at 0 in each
        // test.
        w._reset_history();
    }

    MainWindow &w() { return *window; }
    inspector::InspectorPage &page() { return *window->inspector_page; }
    // The looked-up value is dereferenced without a check, so the id must belong to a clip in the
    // project.
    LayerRuntime &runtime(const QString &id) { return *window->layers.value(id); }
    // Hands out a reference into the runtime, not a copy: a caller that keeps it sees what later
    // commands do to the clip.
    const LayerState &clip(const QString &id) { return runtime(id).state; }
    // Sets a clip up as a loaded project holds it: the model first, the
    // runtimes and views after it.
    void set_clip(const QString &id, const std::function<void(LayerState &)> &change) {
        test::load_clip_change(*window, id, change);
    }
    int steps() const { return int(window->_history->undo_stack().size()); }
    // Needs at least one undo step, since it takes the last entry of the stack without looking
    // whether there is one.
    QString last_label() const { return window->_history->undo_stack().last()->label; }
    QString status() const { return window->statusBar()->currentMessage(); }

    // Passes the id twice: as the whole selection and as the primary clip in it.
    void select(const QString &id) { window->select_layers({id}, id); }
    void at(qint64 ms) { window->_follow_playhead(ms); }

    // Gives the times in stored order, without sorting, so comparing the list with an expected one
    // also checks that keyframes are kept in time order.
    QList<std::int64_t> times(const QString &id) {
        QList<std::int64_t> out;
        for (const KeyframeState &k : clip(id).keyframes) out.append(k.time_ms);
        return out;
    }
    QList<std::int64_t> volume_times(const QString &id) {
        QList<std::int64_t> out;
        for (const AudioKeyframeState &k : clip(id).audio_keyframes) out.append(k.time_ms);
        return out;
    }

    // Reduces the project to its editable part as JSON, so that two moments can be compared by
    // value with one ==.
    Json snapshot() { return editable_snapshot(window->_project_state()).to_json(); }

    // Runs one undo or redo and returns the success flag that the history controller sends when
    // the restore has finished. The result is false as well when no signal arrives in time.
    bool run(bool redo) {
        // The spy is set up before the command, because the restore may finish inside the call. In
        // that case the signal is already recorded and there is nothing to wait for.
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }

    // Undo gives back `before`, redo `after`, and both keep the project
    // sound.
    void verify_round_trip(const Json &before, const Json &after) {
        // The helper ends on the redone state, so checks after it still see the edit and the same
        // number of undo steps. A failed QVERIFY leaves only this helper: the test is marked as
        // failed, but its remaining lines still run.
        QVERIFY(run(false));
        QVERIFY2(snapshot() == before, "undo did not restore the project");
        verify_invariants();
        QVERIFY(run(true));
        QVERIFY2(snapshot() == after, "redo did not bring the edit back");
        verify_invariants();
    }
    void verify_invariants() {
        // The window reports each broken rule as a text, and an empty list means that everything
        // agrees. Joining the texts puts all of them into one failure message.
        const QStringList broken = test::window_invariants(*window);
        QVERIFY2(broken.isEmpty(), broken.join("; ").toUtf8().constData());
    }

    // Selects the table rows showing these times.
    void select_rows_at(const QList<std::int64_t> &times_ms) {
        QTableWidget *table = page().keyframe_table;
        // Rows are added to the selection one by one below, so an older selection would otherwise
        // stay and be counted in.
        table->clearSelection();
        // Rows are matched by the time stored under Qt::UserRole in column 0, not by the text
        // shown. All rows with a listed time are chosen, so two keyframes at 1000 give two rows,
        // and a time that is not in the table is passed over silently.
        for (int row = 0; row < table->rowCount(); ++row)
            if (times_ms.contains(table->item(row, 0)->data(Qt::UserRole).toLongLong()))
                table->selectionModel()->select(table->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Makes a keyframe with the same 320 x 180 size as the v1 clip, y at 0 and no rotation, so that a
// test names only the values it is about.
KeyframeState key(std::int64_t time_ms, double x = 0.0, double opacity = 1.0) {
    return KeyframeState{time_ms, x, 0.0, 320.0, 180.0, opacity, 0.0};
}

// The level is fixed at 0.5, which differs from the -12 dB that one test writes over it; the
// update there is therefore visible in the value.
AudioKeyframeState volume_key(std::int64_t time_ms) {
    AudioKeyframeState k;
    k.time_ms = time_ms;
    k.volume = 0.5;
    return k;
}

}  // namespace

// Each test slot starts from a fresh window, so no test depends on what another one left in a
// project. Slots whose name ends in _data only supply the rows for the slot of the same name.
class TestMainWindowKeyframes : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so settings
    // saved by one window do not reach the next.
    void init() { test::WindowHome::clear_settings(); }

    // Checks the whole path of a first keyframe: from the boxes through the button into the clip,
    // then back out to the table and the boxes, and finally through undo and redo.
    void add_button_writes_the_boxes_into_a_first_keyframe() {
        KeyframeWindow f;
        MainWindow &w = f.w();
        f.at(1500);
        f.select(QStringLiteral("v1"));
        // The box holds percent while the keyframe stores a fraction: 40 here becomes 0.4 in the
        // keyframe and "40%" in the table.
        f.page().layer_opacity_spin->setValue(40);
        f.page().layer_rotation_spin->setValue(30.0);
        // Resetting here leaves the button's own command as the only step that is counted below.
        w._reset_history();
        const Json before = f.snapshot();
        QTest::mouseClick(f.page().add_keyframe_button, Qt::LeftButton);

        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{1500}));
        // This refers into the clip's keyframe list, so it may be read only until the round trip
        // at the end, where undo takes the keyframe away.
        const KeyframeState &k = f.clip(QStringLiteral("v1")).keyframes.first();
        // Without a canvas item the clip's own box is used, so it stays put.
        QCOMPARE(QRectF(k.x, k.y, k.width, k.height), QRectF(0, 0, 320, 180));
        QCOMPARE(k.opacity, 0.4);
        QCOMPARE(k.rotation, 30.0);
        // The clip's own fields are left alone: the keyframe holds the edit.
        QCOMPARE(f.clip(QStringLiteral("v1")).opacity, 1.0);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), inspector::KEYFRAME_UPSERT_LABEL);
        QCOMPARE(f.page().keyframe_table->rowCount(), 1);
        QCOMPARE(f.page().keyframe_table->item(0, 0)->text(), QStringLiteral("00:00:01.500"));
        QCOMPARE(f.page().keyframe_table->item(0, 6)->text(), QStringLiteral("40%"));
        // The box must go on showing the keyframe's 40 after the command and not jump back to the
        // clip's own 100 percent.
        QCOMPARE(f.page().layer_opacity_spin->value(), 40);
        f.verify_invariants();
        const Json after = f.snapshot();
        // Guards the round trip: if the command had changed nothing, undo and redo would pass
        // without proving anything.
        QVERIFY(after != before);
        f.verify_round_trip(before, after);
    }

    void first_keyframe_takes_the_item_rectangle() {
        KeyframeWindow f;
        LayerRuntime &rt = f.runtime(QStringLiteral("v1"));
        // The item is made by hand at the clip's own size, which gives the command a canvas
        // rectangle to read that can then be moved away from the clip's fields.
        rt.item = std::make_unique<canvas::TransformLayerItem>(QStringLiteral("v1"), 320, 180, ClipKind::Video);
        // What the canvas shows (a drag not yet committed) differs from the
        // clip's fields: the keyframe takes what is shown.
        rt.item->set_geometry_values(40, 50, 400, 225);
        f.at(1000);
        f.select(QStringLiteral("v1"));
        f.w().inspector_controller().add_or_update_keyframe();
        const KeyframeState &k = f.clip(QStringLiteral("v1")).keyframes.first();
        QCOMPARE(QRectF(k.x, k.y, k.width, k.height), QRectF(40, 50, 400, 225));
    }

    // The rows fix the border between updating and inserting: 2 ms away is still the same
    // keyframe, 3 ms is a new one. An updated keyframe keeps its own time, so adding at 1001
    // leaves the list at 1000.
    void nearby_add_updates_and_farther_add_inserts_data() {
        QTest::addColumn<qint64>("second_at");
        QTest::addColumn<QList<std::int64_t>>("times");
        QTest::newRow("1 ms later updates") << qint64(1001) << QList<std::int64_t>{1000};
        QTest::newRow("2 ms earlier updates") << qint64(998) << QList<std::int64_t>{1000};
        QTest::newRow("3 ms later inserts") << qint64(1003) << QList<std::int64_t>{1000, 1003};
        QTest::newRow("3 ms earlier inserts in order") << qint64(997) << QList<std::int64_t>{997, 1000};
        // Past the clip's end the keyframe lands on the end.
        QTest::newRow("after the clip's end") << qint64(5000) << QList<std::int64_t>{1000, 4000};
    }
    void nearby_add_updates_and_farther_add_inserts() {
        QFETCH(qint64, second_at);
        QFETCH(QList<std::int64_t>, times);
        KeyframeWindow f;
        f.select(QStringLiteral("v1"));
        f.at(1000);
        f.w().inspector_controller().add_or_update_keyframe();
        f.at(second_at);
        // Loads the boxes for the new playhead position first, so that the 25 percent entered next
        // is what the command finds in the opacity box.
        f.w()._load_selected_layer_into_controls();
        f.page().layer_opacity_spin->setValue(25);
        const Json before = f.snapshot();
        f.w().inspector_controller().add_or_update_keyframe();
        QCOMPARE(f.times(QStringLiteral("v1")), times);
        f.verify_invariants();
        f.verify_round_trip(before, f.snapshot());
        // The second command wrote its opacity into the keyframe it chose.
        const qsizetype written = times.size() == 1 ? 0 : times.indexOf(std::min<qint64>(second_at, 4000));
        // The index follows the clamped time: 997 is found at 0, 1003 at 1, and 5000 is looked up
        // as 4000, also at 1. A list of one means that the first keyframe was updated.
        QCOMPARE(f.clip(QStringLiteral("v1")).keyframes.at(written).opacity, 0.25);
        // The history is not reset in this test, so the first add counts too. The round trip took
        // back and repeated only the second one.
        QCOMPARE(f.steps(), 2);
    }

    void text_keyframe_keeps_the_clip_rotation() {
        KeyframeWindow f;
        // The clip's 15 degrees and the 80 put into the box differ on purpose, so the keyframe's
        // value tells which of the two was used.
        f.set_clip(QStringLiteral("x1"), [&](LayerState &clip) { clip.rotation = 15.0; });
        f.at(1500);
        f.select(QStringLiteral("x1"));
        // The rotation box does not apply to text; a value in it is ignored.
        f.page().layer_rotation_spin->setValue(80.0);
        f.w().inspector_controller().add_or_update_keyframe();
        QCOMPARE(f.clip(QStringLiteral("x1")).keyframes.first().rotation, 15.0);
    }

    void add_refusals_change_nothing() {
        KeyframeWindow f;
        // Removes any message left from building the window, since the first refusal is checked by
        // the status text still being empty.
        f.w().statusBar()->clearMessage();
        // A sound-only clip silently takes no transform keyframe.
        f.select(QStringLiteral("a1"));
        f.w().inspector_controller().add_or_update_keyframe();
        QVERIFY(f.clip(QStringLiteral("a1")).keyframes.isEmpty());
        QCOMPARE(f.status(), QString());
        // A clip on a locked track gets the locked-layer message.
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = true; });
        f.select(QStringLiteral("v1"));
        f.w().inspector_controller().add_or_update_keyframe();
        QVERIFY(f.clip(QStringLiteral("v1")).keyframes.isEmpty());
        QCOMPARE(f.status(), velmora::tr(timeline::LOCKED_LAYER_MESSAGE));
        // Nothing selected: nothing happens.
        f.w().select_layers({}, std::nullopt);
        f.w().inspector_controller().add_or_update_keyframe();
        // The history has not been reset since the fixture was built, so this covers all three
        // refusals at once.
        QCOMPARE(f.steps(), 0);
    }

    void table_delete_removes_all_keyframes_at_the_row_time() {
        KeyframeWindow f;
        // Two keyframes share the time 1000 and a third lies only 1 ms later, which separates
        // deleting by exact time from deleting by row or by nearness.
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.keyframes = {key(500, 1), key(1000, 2), key(1000, 3), key(1001, 4)}; });
        f.select(QStringLiteral("v1"));
        f.w()._reset_history();
        const Json before = f.snapshot();
        // No row chosen: the button does nothing.
        QTest::mouseClick(f.page().delete_keyframe_button, Qt::LeftButton);
        QCOMPARE(f.times(QStringLiteral("v1")).size(), 4);
        QCOMPARE(f.steps(), 0);

        // The first chosen row decides the time, whatever order they were
        // chosen in.
        f.select_rows_at({1001, 1000});
        QTest::mouseClick(f.page().delete_keyframe_button, Qt::LeftButton);
        // Both keyframes at 1000 are gone. The one at 1001 stays although its row was chosen as
        // well: the table delete goes by one exact time and has no tolerance.
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{500, 1001}));
        QCOMPARE(f.page().keyframe_table->rowCount(), 2);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), inspector::KEYFRAME_TABLE_DELETE_LABEL);
        f.verify_round_trip(before, f.snapshot());
    }

    void table_delete_of_a_row_the_clip_no_longer_has_records_nothing() {
        KeyframeWindow f;
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.keyframes = {key(500), key(1000)}; });
        f.select(QStringLiteral("v1"));
        f.select_rows_at({1000});
        // The keyframe goes behind the table's back.
        f.set_clip(QStringLiteral("v1"), [](LayerState &clip) { clip.keyframes.removeLast(); });
        f.w().inspector_controller().delete_selected_keyframe();
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{500}));
        // A delete that finds nothing to remove must not leave an empty step, which the user would
        // have to undo without seeing any change.
        QCOMPARE(f.steps(), 0);
    }

    void deleting_the_last_keyframe_puts_the_item_back_on_the_clip_box() {
        KeyframeWindow f;
        LayerRuntime &rt = f.runtime(QStringLiteral("v1"));
        // The clip's own x of 10 and the keyframe's x of 300 are kept apart, so the item's final
        // position shows which of them is in force.
        f.set_clip(QStringLiteral("v1"), [](LayerState &clip) {
            clip.x = 10;
            clip.keyframes = {key(1000, 300)};
        });
        rt.item = std::make_unique<canvas::TransformLayerItem>(QStringLiteral("v1"), 320, 180, ClipKind::Video);
        // Puts the item where the keyframe at 1000 holds it. Once that keyframe is gone no
        // animation is left, and the item has to return to x = 10.
        rt.item->set_geometry_values(300, 0, 320, 180);
        f.at(1000);
        f.select(QStringLiteral("v1"));
        // The kind is given as a string: "visual" stands for the transform keyframes and "audio"
        // for the volume keyframes.
        f.w().inspector_controller().delete_timeline_keyframe(QStringLiteral("visual"));
        QVERIFY(rt.state.keyframes.isEmpty());
        QCOMPARE(rt.item->geometry_values().x(), 10.0);
    }

    void double_click_seeks_to_the_row_time() {
        KeyframeWindow f;
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.keyframes = {key(500), key(2500)}; });
        f.select(QStringLiteral("v1"));
        // The click below is aimed at a position in the table, so here the window has to be on
        // screen, with the section open and its tab in front. The other tests in this class work
        // without showing the window.
        f.w().show();
        f.w().inspector_sections.at(QStringLiteral("keyframes"))->set_expanded(true);
        f.w().layout_view->right_tabs->setCurrentIndex(f.w().workspace->right_tab_index(QStringLiteral("composite")));
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        QTableWidget *table = f.page().keyframe_table;
        // The section is the last of the page: bring it into the panel's view.
        f.w()._composite_scroll->ensureWidgetVisible(table);
        table->scrollToItem(table->item(1, 4));
        // Lets the scrolling and layout take effect before the cell's rectangle is read; a
        // rectangle read too early could send the click to another row.
        QApplication::processEvents();
        QVERIFY(table->isVisible());
        // Any column of the row seeks to the row's time.
        const QPoint cell = table->visualItemRect(table->item(1, 4)).center();
        // A real double-click arrives as a click, then the double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(f.w().project_model()->project_position_ms(), qint64(2500));
        // Seeking moves the playhead but edits nothing, so it must not appear in the undo history.
        QCOMPARE(f.steps(), 0);
    }

    // In each row the two buttons are enabled exactly when at least one kind of keyframe is
    // allowed. Transform needs a clip with a picture, volume needs a sound stream, and a locked
    // track rules out both.
    void timeline_buttons_follow_the_selection_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("transform_actions");
        QTest::addColumn<bool>("audio_actions");
        QTest::newRow("nothing selected") << QString() << false << false << false << false;
        QTest::newRow("video with sound") << "v1" << false << true << true << true;
        QTest::newRow("silent video") << "v2" << false << true << true << false;
        QTest::newRow("text") << "x1" << false << true << true << false;
        QTest::newRow("sound-only clip") << "a1" << false << true << false << true;
        QTest::newRow("locked video") << "v1" << true << false << false << false;
    }
    void timeline_buttons_follow_the_selection() {
        QFETCH(QString, id);
        QFETCH(bool, locked);
        QFETCH(bool, buttons);
        QFETCH(bool, transform_actions);
        QFETCH(bool, audio_actions);
        KeyframeWindow f;
        MainWindow &w = f.w();
        // Start from the opposite state so that each value is really set.
        f.select(QStringLiteral("v1"));
        if (!buttons) QVERIFY(w.timeline_panel->timeline_keyframe_add_button->isEnabled());
        // Runs for every row, with false where no lock is wanted. It comes before the final
        // selection, so the clip is selected with the lock already in place.
        test::load_change(w, [&](ProjectState &state) { state.tracks.find(QStringLiteral("t0"))->locked = locked; });
        if (id.isEmpty()) w.select_layers({}, std::nullopt);
        else f.select(id);
        QCOMPARE(w.timeline_panel->timeline_keyframe_add_button->isEnabled(), buttons);
        QCOMPARE(w.timeline_panel->timeline_keyframe_delete_button->isEnabled(), buttons);
        QCOMPARE(w.timeline_panel->timeline_add_transform_keyframe_action->isEnabled(), transform_actions);
        QCOMPARE(w.timeline_panel->timeline_delete_transform_keyframe_action->isEnabled(), transform_actions);
        QCOMPARE(w.timeline_panel->timeline_add_audio_keyframe_action->isEnabled(), audio_actions);
        QCOMPARE(w.timeline_panel->timeline_delete_audio_keyframe_action->isEnabled(), audio_actions);
    }

    // The distance is measured from the snapped frame, not from the raw playhead at 1010. With the
    // frame at 1001, the row for -19 puts the keyframe at 982, which is 28 ms from the playhead
    // and still deleted, while +20 puts it at 1021, only 11 ms away, and it stays.
    void timeline_delete_uses_the_frame_tolerance_data() {
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<bool>("deleted");
        // At 30000/1001 a keyframe up to 19 ms from the playhead's frame
        // counts as the one there.
        QTest::newRow("18 ms after") << qint64(18) << true;
        QTest::newRow("19 ms before") << qint64(-19) << true;
        QTest::newRow("20 ms after") << qint64(20) << false;
        QTest::newRow("20 ms before") << qint64(-20) << false;
    }
    void timeline_delete_uses_the_frame_tolerance() {
        QFETCH(qint64, offset);
        QFETCH(bool, deleted);
        KeyframeWindow f;
        MainWindow &w = f.w();
        // The playhead sits between frames; the frame it snaps to counts.
        f.at(1010);
        const qint64 frame = w._quantize_sequence_ms(1010);
        QVERIFY(frame != 1010);
        // The keyframe at 500 lies far outside the tolerance and has to survive in each row, which
        // shows that the command removes one keyframe and not the whole list.
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.keyframes = {key(500), key(frame + offset)}; });
        f.select(QStringLiteral("v1"));
        w._reset_history();
        const Json before = f.snapshot();
        QTest::mouseClick(w.timeline_panel->timeline_keyframe_delete_button, Qt::LeftButton);
        if (deleted) {
            QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{500}));
            QCOMPARE(f.last_label(), inspector::TRANSFORM_KEYFRAME_DELETE_LABEL);
            QCOMPARE(f.page().keyframe_table->rowCount(), 1);
            f.verify_round_trip(before, f.snapshot());
        } else {
            QCOMPARE(f.times(QStringLiteral("v1")).size(), 2);
            QCOMPARE(f.steps(), 0);
            QCOMPARE(f.status(), tr_format(inspector::KEYFRAME_NONE_AT_PLAYHEAD_TEMPLATE, velmora::tr(QStringLiteral("変形"))));
            // The line above builds its expected text with the same helpers as the window may use,
            // so this one checks separately that the name of the kind really stands in the
            // message.
            QVERIFY(f.status().contains(QStringLiteral("変形")));
        }
    }

    // One press removes one kind only. Where both kinds lie at the playhead the transform keyframe
    // goes and the volume keyframe stays for the next press. A transform keyframe elsewhere, at
    // 100 ms, does not keep the volume keyframe from being chosen.
    void timeline_delete_prefers_transform_then_volume_data() {
        QTest::addColumn<bool>("transform_here");
        QTest::addColumn<bool>("volume_here");
        QTest::addColumn<int>("transform_left");
        QTest::addColumn<int>("volume_left");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("transform_elsewhere");
        QTest::newRow("both here: transform first") << true << true << 0 << 1 << inspector::TRANSFORM_KEYFRAME_DELETE_LABEL
                                                    << false;
        QTest::newRow("only volume here") << false << true << 1 << 0 << inspector::VOLUME_KEYFRAME_DELETE_LABEL << true;
        QTest::newRow("only volume keyframes") << false << true << 0 << 0 << inspector::VOLUME_KEYFRAME_DELETE_LABEL
                                               << false;
    }
    void timeline_delete_prefers_transform_then_volume() {
        QFETCH(bool, transform_here);
        QFETCH(bool, volume_here);
        QFETCH(int, transform_left);
        QFETCH(int, volume_left);
        QFETCH(QString, label);
        QFETCH(bool, transform_elsewhere);
        KeyframeWindow f;
        f.at(2002);
        const qint64 frame = f.w()._quantize_sequence_ms(2002);
        f.set_clip(QStringLiteral("v1"), [&](LayerState &v1) {
            v1.keyframes.clear();
            if (transform_here) v1.keyframes = {key(frame)};
            // Replaces the list instead of adding to it, so a row uses either the keyframe at the
            // playhead or the one at 100, not both.
            if (transform_elsewhere) v1.keyframes = {key(100)};
            v1.audio_keyframes = {volume_key(volume_here ? frame + 5 : 100)};
        });
        // Taken after the setup and read again after the command, so the counts below are those
        // left by the delete.
        const LayerState &v1 = f.clip(QStringLiteral("v1"));
        f.select(QStringLiteral("v1"));
        f.w()._reset_history();
        const Json before = f.snapshot();
        f.w().inspector_controller().delete_timeline_keyframe_auto();
        QCOMPARE(int(v1.keyframes.size()), transform_left);
        QCOMPARE(int(v1.audio_keyframes.size()), volume_left);
        // Exactly one step, even when both kinds lie within reach of the playhead.
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), label);
        f.verify_round_trip(before, f.snapshot());
    }

    void timeline_delete_removes_exactly_the_nearest_volume_keyframe() {
        KeyframeWindow f;
        f.at(3300);
        const qint64 frame = f.w()._quantize_sequence_ms(3300);
        f.set_clip(QStringLiteral("a1"), [&](LayerState &a1) {
            // Two of the three lie within the 19 ms tolerance, 10 and 4 ms from the frame. Only
            // the nearer one may go; the third, 40 ms away, is out of reach.
            a1.audio_keyframes = {volume_key(frame - 10), volume_key(frame + 4), volume_key(frame + 40)};
        });
        f.select(QStringLiteral("a1"));
        f.w().inspector_controller().delete_timeline_keyframe(QStringLiteral("audio"));
        QCOMPARE(f.volume_times(QStringLiteral("a1")), (QList<std::int64_t>{frame - 10, frame + 40}));
        QCOMPARE(f.last_label(), inspector::VOLUME_KEYFRAME_DELETE_LABEL);
    }

    // The id column also carries the lock: an id ending in " locked" has its track locked before
    // the command runs. An empty id stands for no selection.
    void timeline_commands_report_what_is_missing_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        QTest::newRow("add, nothing selected") << QString() << "add auto" << inspector::KEYFRAME_ADD_NO_CLIP_MESSAGE;
        QTest::newRow("delete, nothing selected") << QString() << "delete auto" << inspector::KEYFRAME_DELETE_NO_CLIP_MESSAGE;
        QTest::newRow("volume on a silent video") << "v2" << "add audio" << inspector::KEYFRAME_NO_AUDIO_MESSAGE;
        QTest::newRow("transform on a sound-only clip") << "a1" << "add visual" << inspector::KEYFRAME_NO_VISUAL_MESSAGE;
        // A locked clip allows nothing: an action fired all the same names the
        // missing capability.
        QTest::newRow("transform on a locked clip") << "v1 locked" << "add visual" << inspector::KEYFRAME_NO_VISUAL_MESSAGE;
        QTest::newRow("add on a locked clip") << "v1 locked" << "add auto" << inspector::KEYFRAME_ADD_NO_CLIP_MESSAGE;
    }
    void timeline_commands_report_what_is_missing() {
        QFETCH(QString, id);
        QFETCH(QString, command);
        QFETCH(QString, message);
        KeyframeWindow f;
        MainWindow &w = f.w();
        if (id.endsWith(QStringLiteral(" locked"))) {
            // Cuts off the seven characters of " locked", so "v1 locked" becomes "v1" and can be
            // looked up as a clip.
            id.chop(7);
            const QString track_id = f.clip(id).track_id;
            test::load_change(w, [&](ProjectState &state) { state.tracks.find(track_id)->locked = true; });
        }
        if (id.isEmpty()) w.select_layers({}, std::nullopt);
        else f.select(id);
        // Taken after the lock is set, so the comparison at the end sees only what the command
        // did.
        const Json before = f.snapshot();
        if (command == QLatin1String("add auto")) w.inspector_controller().add_timeline_keyframe_auto();
        else if (command == QLatin1String("delete auto")) w.inspector_controller().delete_timeline_keyframe_auto();
        else if (command == QLatin1String("add audio")) w.inspector_controller().add_timeline_keyframe(QStringLiteral("audio"));
        else w.inspector_controller().add_timeline_keyframe(QStringLiteral("visual"));
        QCOMPARE(f.status(), velmora::tr(message));
        QVERIFY(f.snapshot() == before);
        QCOMPARE(f.steps(), 0);
    }

    void timeline_add_picks_the_kind_the_clip_allows() {
        KeyframeWindow f;
        MainWindow &w = f.w();
        f.at(1000);
        f.select(QStringLiteral("v1"));
        QTest::mouseClick(w.timeline_panel->timeline_keyframe_add_button, Qt::LeftButton);
        // v1 allows both kinds, since it has a picture and a sound stream. The plain add button
        // then chooses the transform keyframe.
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{1000}));
        QCOMPARE(f.last_label(), inspector::KEYFRAME_UPSERT_LABEL);
        // A sound-only clip gets a volume keyframe instead.
        f.at(3500);
        f.select(QStringLiteral("a1"));
        w.timeline_panel->timeline_keyframe_add_button->click();
        QCOMPARE(f.volume_times(QStringLiteral("a1")), (QList<std::int64_t>{3500}));
        QCOMPARE(f.last_label(), inspector::VOLUME_KEYFRAME_UPSERT_LABEL);
        QVERIFY(f.clip(QStringLiteral("a1")).keyframes.isEmpty());
        // The long-press actions name their kind.
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.audio_keyframes = {volume_key(2000)}; });
        f.select(QStringLiteral("v1"));
        f.at(2000);
        w.timeline_panel->timeline_add_transform_keyframe_action->trigger();
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{1000, 2000}));
        f.page().audio_volume_spin->setValue(-12.0);
        // There is already a volume keyframe at 2000, so this updates its level and the list of
        // times keeps its single entry.
        w.timeline_panel->timeline_add_audio_keyframe_action->trigger();
        QCOMPARE(f.volume_times(QStringLiteral("v1")), (QList<std::int64_t>{2000}));
        QVERIFY(std::fabs(f.clip(QStringLiteral("v1")).audio_keyframes[0].volume - _db_to_linear(-12.0)) < 1e-9);
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{1000, 2000}));
        w.timeline_panel->timeline_delete_audio_keyframe_action->trigger();
        QVERIFY(f.clip(QStringLiteral("v1")).audio_keyframes.isEmpty());
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{1000, 2000}));
        w.timeline_panel->timeline_delete_transform_keyframe_action->trigger();
        // Only the keyframe at the playhead goes, and the one from the first button press at 1000
        // remains.
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{1000}));
    }

    void moving_a_keyframe_on_the_timeline_refreshes_the_table() {
        KeyframeWindow f;
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.keyframes = {key(500, 0, 1.0), key(1000, 0, 0.5)}; });
        f.at(1500);
        f.select(QStringLiteral("v1"));
        // The playhead at 1500 lies after the last keyframe, whose value holds from there on: 0.5
        // shows as 50.
        QCOMPARE(f.page().layer_opacity_spin->value(), 50);
        // The arguments are the clip, the keyframe's old time and its new time, as when it is
        // dragged from 1000 to 2000.
        f.w().timeline_edits().keyframe_timing_changed(QStringLiteral("v1"), 1000, 2000);
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{500, 2000}));
        QCOMPARE(f.page().keyframe_table->item(1, 0)->text(), QStringLiteral("00:00:02.000"));
        // The stored time must change along with the shown text, because rows are found by it:
        // select_rows_at below would not find 2000 otherwise.
        QCOMPARE(f.page().keyframe_table->item(1, 0)->data(Qt::UserRole).toLongLong(), qint64(2000));
        // Two thirds of the way from 1.0 at 500 to 0.5 at 2000.
        QCOMPARE(f.page().layer_opacity_spin->value(), 67);
        // A table delete right after finds the moved keyframe.
        f.select_rows_at({2000});
        f.w().inspector_controller().delete_selected_keyframe();
        QCOMPARE(f.times(QStringLiteral("v1")), (QList<std::int64_t>{500}));
    }

    // The inspector's volume keyframe button: the keyframe at the playhead
    // (kept inside the clip) takes the volume box's level, one undo step
    // each, and the timeline row shows it.
    void volume_keyframe_button_adds_and_updates_at_the_playhead() {
        KeyframeWindow f;
        MainWindow &w = f.w();
        f.at(3200);  // a1 lies at 3000..4000
        f.select(QStringLiteral("a1"));
        f.page().audio_volume_spin->setValue(-12.0);
        // The level typed into the box belongs to the setup, so it is cleared from the history
        // before steps are counted.
        w._reset_history();
        const Json empty = f.snapshot();
        QTest::mouseClick(f.page().add_audio_keyframe_button, Qt::LeftButton);
        QCOMPARE(f.volume_times(QStringLiteral("a1")), (QList<std::int64_t>{3200}));
        QVERIFY(std::fabs(f.clip(QStringLiteral("a1")).audio_keyframes[0].volume - _db_to_linear(-12.0)) < 1e-9);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), inspector::VOLUME_KEYFRAME_UPSERT_LABEL);
        auto *tl = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(tl);
        // Reads the timeline's records anew at each call and returns a copy of the list, so each
        // check sees the row as it is after the latest command.
        const auto row_keys = [tl] { return tl->_all_clip_records().value(QStringLiteral("a1")).clip->audio_keyframes; };
        QCOMPARE(row_keys().size(), std::size_t(1));
        QCOMPARE(row_keys()[0].time_ms, std::int64_t(3200));
        // Used twice: as the state that redo must bring back here, and as the state that undo must
        // return to after the update below.
        const Json added = f.snapshot();
        f.verify_round_trip(empty, added);

        // 2 ms off the playhead is the same keyframe: it takes the new level.
        f.at(3202);
        f.page().audio_volume_spin->setValue(-6.0);
        QTest::mouseClick(f.page().add_audio_keyframe_button, Qt::LeftButton);
        QCOMPARE(f.volume_times(QStringLiteral("a1")), (QList<std::int64_t>{3200}));
        QVERIFY(std::fabs(f.clip(QStringLiteral("a1")).audio_keyframes[0].volume - _db_to_linear(-6.0)) < 1e-9);
        QCOMPARE(f.steps(), 2);
        f.verify_round_trip(added, f.snapshot());

        // Before the clip the keyframe goes on its start.
        f.at(500);
        // The playhead at 500 is moved up to the clip's start at 3000. That is 200 ms from the
        // existing keyframe, so a new one is inserted in front of it instead of updating the old
        // one.
        QTest::mouseClick(f.page().add_audio_keyframe_button, Qt::LeftButton);
        QCOMPARE(f.volume_times(QStringLiteral("a1")), (QList<std::int64_t>{3000, 3200}));
        QCOMPARE(row_keys().size(), std::size_t(2));
        QCOMPARE(f.steps(), 3);
    }

    void volume_keyframe_button_on_a_locked_clip_shows_the_lock() {
        KeyframeWindow f;
        f.at(3200);
        f.select(QStringLiteral("a1"));
        test::load_track_change(f.w(), QStringLiteral("t2"), [&](TrackState &track) { track.locked = true; });
        // Taken once the track is locked, so that the lock itself does not count as a change.
        const Json before = f.snapshot();
        f.w().add_or_update_audio_keyframe();
        QCOMPARE(f.status(), velmora::tr(timeline::LOCKED_LAYER_MESSAGE));
        QVERIFY(f.snapshot() == before);
        QCOMPARE(f.steps(), 0);
    }

    void timeline_delete_on_a_locked_clip_shows_the_lock() {
        KeyframeWindow f;
        // The keyframe lies exactly at the playhead, and 1001 is the start of a frame, so it is
        // well within reach of the delete. What keeps it is the lock.
        f.set_clip(QStringLiteral("v1"), [&](LayerState &clip) { clip.keyframes = {key(1001)}; });
        f.at(1001);
        f.select(QStringLiteral("v1"));
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = true; });
        f.w().inspector_controller().delete_timeline_keyframe(QStringLiteral("visual"));
        QCOMPARE(f.times(QStringLiteral("v1")).size(), 1);
        QCOMPARE(f.status(), velmora::tr(timeline::LOCKED_LAYER_MESSAGE));
        f.w().inspector_controller().delete_selected_keyframe();
        QCOMPARE(f.times(QStringLiteral("v1")).size(), 1);
        QCOMPARE(f.steps(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the slots. The include
// after it brings in the generated meta-object code; the class is declared in this source file, so
// that code has to follow it here.
QTEST_MAIN(TestMainWindowKeyframes)
#include "tst_mainwindow_keyframes.moc"
