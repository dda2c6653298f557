// Ripple delete, layer order and SRT import through the real window: a
// right click on a blank stretch of the timeline closes it on every track,
// a row dragged in the layer table reorders the tracks, and the Clip menu's
// and the layer page's SRT entries turn a chosen file into text clips.  Each
// edit is applied, undone and redone with the invariant check after each.
#include "clip_creation_fixtures.h"
#include "mainwindow/app.h"
#include "playback/layer_runtime.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/layer_table.h"
#include "timeline/ripple_delete.h"
#include "timeline/srt_import.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// t0: v1 at 0..2000 and v2 at 4000..6000; t1: the text x1 at 1000..5000,
// running across the blank of t0.  A marker at 3000, a queue job 1000..5000.
ProjectState rs_project() {
    ProjectState state;
    add_track(state, make_track(QStringLiteral("t0"), 0));
    add_track(state, make_track(QStringLiteral("t1"), 1));
    add_clip(state, make_clip(QStringLiteral("v1"), ClipKind::Video, QStringLiteral("t0"), 0, 0, 2000,
                              QStringLiteral("/nonexistent/velmora-test/a.mp4")));
    add_clip(state, make_clip(QStringLiteral("v2"), ClipKind::Video, QStringLiteral("t0"), 0, 4000, 6000,
                              QStringLiteral("/nonexistent/velmora-test/b.mp4")));
    add_clip(state, make_clip(QStringLiteral("x1"), ClipKind::Text, QStringLiteral("t1"), 1, 1000, 5000));
    state.timeline_markers = {Marker{QStringLiteral("00000000a1"), 3000, QStringLiteral("m"), DEFAULT_MARKER_COLOR}};
    ExportQueueItem item;
    item.queue_id = QStringLiteral("q1");
    item.start_ms = 1000;
    item.end_ms = 5000;
    item.filename = QStringLiteral("out_01.mp4");
    state.export_queue.append(item);
    // The keep ranges are built from the queue and the duration is worked out from the project, so
    // both calls come last, once clips and queue are in place. An item added below them would
    // leave those derived values stale in the state that is returned.
    sync_keep_ranges_from_queue(state);
    recalculate_project_duration(state);
    return state;
}

// Undo or redo, waiting for the restore to finish.
bool rs_history_run(MainWindow &w, bool redo) {
    // The spy is connected before the undo or redo starts, so a restore that finishes within the
    // call is still counted. The wait below is then skipped, because it would look for a second
    // signal and time out.
    QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
    if (redo) w.history().redo();
    else w.history().undo();
    if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
    // The signal's first argument is taken as the success of the restore, so false means either
    // that the restore reported failure or that no signal came in time.
    return spy.takeFirst().at(0).toBool();
}

// Holds a real window with the rs_project() state open and gives the tests short ways to act on it
// and read it. It owns the window, so the widgets returned by timeline() and table() are valid
// only while this object lives.
struct RsWindow {
    std::unique_ptr<MainWindow> window;

    explicit RsWindow(const std::function<void(ProjectState &)> &adjust = {}) {
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        ProjectState state = rs_project();
        // The change is made before the project is opened, so it belongs to the starting state.
        // Tests that pass one can still expect steps() to count from 0.
        if (adjust) adjust(state);
        test::open_test_project(w, state);
        w.resize(1480, 920);
        // Set before show(), so that the window is laid out and takes events as a visible one
        // does, without appearing on the screen.
        w.setAttribute(Qt::WA_DontShowOnScreen);
        w.show();
        QCoreApplication::processEvents();
        timeline()->set_timeline_snap_enabled(false);
        w._refresh_layer_tracks();
        // The layer page is brought to the front and its table filled before the last
        // processEvents(), because the row drag test reads column and row positions from the laid
        // out table.
        w.layout_view->right_tabs->setCurrentIndex(w.workspace->right_tab_index(QStringLiteral("layer")));
        w._refresh_layer_table();
        QCoreApplication::processEvents();
    }
    MainWindow &w() { return *window; }
    // The cast gives null if the window holds another kind of widget. The helpers and tests here
    // dereference the result at once, so they rely on the window having built the real timeline.
    timeline::TimelineWidget *timeline() const { return qobject_cast<timeline::TimelineWidget *>(window->timeline.data()); }
    timeline::LayerTableWidget *table() const { return qobject_cast<timeline::LayerTableWidget *>(window->layer_table.data()); }
    // A JSON copy of the editable state. It does not follow later edits, so captures taken before
    // and after an edit can be compared as whole values.
    Json capture() const { return editable_snapshot(window->_project_state()).to_json(); }
    int steps() const { return int(window->_history->undo_stack().size()); }
    bool run(bool redo) { return rs_history_run(*window, redo); }
    // The index counts in the timeline's own row order, which has the top track first. An unknown
    // track gives -1, and right_click() uses the row as it comes, so the track it is given must
    // exist.
    int row_of(const QString &track_id) const {
        const auto &rows = timeline()->timeline_tracks;
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[std::size_t(i)]->track_id == track_id) return i;
        return -1;
    }
    // A right click at the time on the track's row, the menu answered with
    // the entry starting with `entry`; the entries offered are recorded.
    void right_click(double ms, const QString &track_id, const QString &entry, QStringList *offered = nullptr) {
        // The chooser takes the menu and returns the action to run, so no menu has to be operated
        // by hand. It stays installed after right_click() returns and keeps the `offered` pointer,
        // so the list must outlive any later context menu of this window.
        window->_context_menu_chooser = [entry, offered](::QMenu *menu, const QPoint &) -> ::QAction * {
            ::QAction *chosen = nullptr;
            for (::QAction *action : menu->actions()) {
                if (offered) *offered << action->text();
                // Matched by prefix because the ripple entry ends with the length of the blank, as
                // in 空白をリップル削除（00:00:02.000）. The first match wins, and the loop still runs to the
                // end so that `offered` gets the complete menu. An empty `entry` picks nothing.
                if (!chosen && !entry.isEmpty() && action->text().startsWith(entry)) chosen = action;
            }
            return chosen;
        };
        timeline::TimelineWidget &view = *timeline();
        const int row = row_of(track_id);
        // The time gives x, and the middle of the row gives y, which keeps the click away from the
        // borders with neighbouring rows.
        const QPoint pos(int(std::lround(view._x_for_ms(ms))), int(view._row_top(row) + view._track_height_for_row(row) / 2.0));
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, view.mapToGlobal(pos));
        // sendEvent() delivers the event before it returns, so the handler has already run when
        // right_click() comes back.
        QApplication::sendEvent(&view, &event);
    }
    // Reads the timeline's own clip record and not the project, which lets a test tell a view that
    // was not refreshed from a model that was not changed. The id must be on the timeline, as the
    // record's clip is dereferenced.
    std::int64_t shown_start(const QString &id) const { return timeline()->_all_clip_records().value(id).clip->start_ms; }
};

// A failing QVERIFY2 returns from this helper only. The test is marked as failed, but its caller
// carries on with the next statement.
void rs_verify_invariants(MainWindow &w) {
    const QStringList broken = test::window_invariants(w);
    QVERIFY2(broken.isEmpty(), broken.join("; ").toUtf8().constData());
}

// The fields in which two captures differ, for a failure's message.
QString rs_differences(const Json &got, const Json &wanted) { return test::json_differences(got, wanted).join(u'\n'); }

// Undo gives back `before`, redo `after`, with the invariants after each.
void rs_undo_redo(RsWindow &f, const Json &before, const Json &after) {
    // Expects the edit to be the newest undo step. The function ends on the redo, so the caller
    // finds the edited state again and can go on checking it.
    QVERIFY(f.run(false));
    rs_verify_invariants(f.w());
    Json got = f.capture();
    QVERIFY2(got == before, qPrintable("undo did not restore the state before the edit: " + rs_differences(got, before)));
    QVERIFY(f.run(true));
    rs_verify_invariants(f.w());
    got = f.capture();
    QVERIFY2(got == after, qPrintable("redo did not restore the state after the edit: " + rs_differences(got, after)));
}

// A clip that is gone gives "missing" instead of a null dereference, so a failed comparison shows
// what happened to it.
QString rs_clip_times(const MainWindow &w, const QString &id) {
    const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
    if (!runtime) return QStringLiteral("missing");
    return QStringLiteral("%1-%2").arg(runtime->state.start_ms).arg(runtime->state.end_ms);
}

::QAction *rs_menu_entry(MainWindow &w, const QString &menu_title, const QString &text) {
    // Looks only at entries directly inside a top-level menu and compares title and text in full,
    // including the "…" of a dialog entry. Without a match the result is null.
    for (::QAction *action : w.menuBar()->actions()) {
        if (!action->menu() || action->menu()->title() != menu_title) continue;
        for (::QAction *entry : action->menu()->actions())
            if (entry->text() == text) return entry;
    }
    return nullptr;
}

bool rs_write(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // A write shorter than the data counts as failure too. The file is closed when `file` goes out
    // of scope, so it is complete on disk for the import that follows.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Cues of 1..2 s (two lines), 59..62 s (cut at a 60 s end) and 61..63 s
// (left out), with a byte-order mark and CR LF line ends.
const QString RS_SRT = QStringLiteral(
    "\uFEFF1\r\n00:00:01,000 --> 00:00:02,000\r\n一行目\r\n二行目\r\n\r\n"
    "2\r\n00:00:59,000 --> 00:01:02,000\r\n終わり\r\n\r\n"
    "3\r\n00:01:01.000 --> 00:01:03.000\r\n範囲外\r\n");

// The clips on the track, as "start-end text", by start.
QStringList rs_track_texts(MainWindow &w, const QString &track_id) {
    // These pointers lead into the live runtimes, so the layers must not change before the strings
    // below are built.
    QList<const LayerState *> clips;
    w.layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime->state.track_id == track_id) clips << &runtime->state;
    });
    // The order of the layer map says nothing certain about time, so the clips are sorted by
    // start. Clips with an equal start would come out in no fixed order.
    std::sort(clips.begin(), clips.end(), [](const LayerState *a, const LayerState *b) { return a->start_ms < b->start_ms; });
    QStringList out;
    for (const LayerState *clip : clips)
        out << QStringLiteral("%1-%2 %3").arg(clip->start_ms).arg(clip->end_ms).arg(clip->text_style.text);
    return out;
}

}  // namespace

// Each test builds its own window, makes the edit through the interface and then compares model,
// views, history and status bar with the expected values. The home member is shared by the tests,
// so the settings kept there are cleared before each one to stop one test from affecting the next.
class TestMainWindowRippleSrt : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    void initTestCase() { QVERIFY(home_.valid()); }
    void init() { test::WindowHome::clear_settings(); }

    // ---- Ripple delete ---------------------------------------------------------
    void blank_ripple_closes_the_gap_on_every_track() {
        RsWindow f;
        MainWindow &w = f.w();
        // The playhead is put inside v2, beyond the blank, so that the ripple has to move it as
        // well: 4500 less the 2000 removed gives the 2500 checked below.
        w._set_project_position(4500);
        w.select_layer(QStringLiteral("v2"));
        const Json before = f.capture();
        QStringList asked;
        // Stands in for the question box: it records title and text, and returning true means Yes.
        w._question_answer = [&](const QString &title, const QString &text) {
            asked << title + u'|' + text;
            return true;
        };
        QStringList offered;
        f.right_click(3000, QStringLiteral("t0"), QStringLiteral("空白をリップル削除"), &offered);
        // x1 on t1 runs across the blank: asked first, and answered Yes.
        QCOMPARE(asked, QStringList{QStringLiteral("リップル削除|空白 00:00:02.000 を全レイヤーから詰めると、ほかのレイヤーのクリップ "
                                                   "1件が短くなるか、分割または削除されます。\nよろしいですか？")});
        QVERIFY2(offered.contains(QStringLiteral("空白をリップル削除（00:00:02.000）")), qPrintable(offered.join('|')));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("空白をリップル削除"));
        rs_verify_invariants(w);
        // t0 closes up; the text crossing the blank on t1 is cut in two.
        QCOMPARE(rs_clip_times(w, "v1"), QStringLiteral("0-2000"));
        QCOMPARE(rs_clip_times(w, "v2"), QStringLiteral("2000-4000"));
        QCOMPARE(rs_clip_times(w, "x1"), QStringLiteral("1000-2000"));
        // Three clips become four, since the cut leaves x1 as the left part and adds one new clip
        // for the right part.
        QCOMPARE(w.layers.size(), 4);
        // The new part's id is not known beforehand. It is taken as the last key, which holds as
        // long as new layers are added at the end.
        const QString right = w.layers.keys().last();
        // x1 ran 1000..5000 and loses 2000..4000. The left part ends at 2000, and the rest,
        // 4000..5000, moves back by 2000 to 2000..3000.
        QCOMPARE(rs_clip_times(w, right), QStringLiteral("2000-3000"));
        QCOMPARE(w.layers.value(right)->state.track_id, QStringLiteral("t1"));
        QCOMPARE(w.layers.value(right)->state.text_style.text, w.layers.value(QStringLiteral("x1"))->state.text_style.text);
        // The views follow the model: the timeline shows the moved clip and
        // the new part, the table has a row for each clip.
        QCOMPARE(f.shown_start(QStringLiteral("v2")), 2000);
        QCOMPARE(f.shown_start(right), 2000);
        QVERIFY(f.table()->row_for_layer_id(right) >= 0);
        QCOMPARE(f.timeline()->duration_ms, 4000);
        // Markers, queue, playhead, selection follow.
        QCOMPARE(w._project_state().timeline_markers.front().time_ms, 2000);
        // The marker at 3000 lay inside the removed stretch, so it lands on the start of the blank
        // at 2000 and not at 3000 - 2000 = 1000. This line checks the timeline's list, the one
        // above it the project's.
        QCOMPARE(f.timeline()->markers.front().time_ms, 2000);
        // The job ended at 5000, past the blank, so its end moves by the full 2000.
        QCOMPARE(w._project_state().export_queue.first().end_ms, 3000);
        QCOMPARE(w._project_state().export_queue.first().status, QStringLiteral("待機"));
        QCOMPARE(w.project_model()->project_position_ms(), 2500);
        QCOMPARE(w._project_state().project_duration_ms, 4000);
        // The selected clip moved and stays selected, alone.
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("v2")));
        QCOMPARE(w.project_model()->selected_layer_ids().size(), 1);
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("リップル削除：00:00:02.000 を全レイヤーから詰めました／マーカー 1件を追従。"));
        const Json after = f.capture();
        rs_undo_redo(f, before, after);
        QCOMPARE(rs_clip_times(w, "v2"), QStringLiteral("2000-4000"));
        // Looked up by the id noted before the undo, so this also checks that redo brings the new
        // part back under the same id.
        QCOMPARE(rs_clip_times(w, right), QStringLiteral("2000-3000"));
    }

    // The blank offered on t0 is not blank on t1, where x1 would lose two
    // seconds.  The real question box comes first, No its default: taking
    // it changes nothing.  A blank no clip overlaps closes without asking.
    void ripple_that_cuts_other_tracks_asks_first() {
        RsWindow f;
        MainWindow &w = f.w();
        const Json before = f.capture();
        {
            // The answerer lives only in this inner block, so it is gone before the second window
            // is tried.
            test::BoxAnswerer boxes;  // takes the default button, No
            f.right_click(3000, QStringLiteral("t0"), QStringLiteral("空白をリップル削除"));
            QCOMPARE(boxes.seen.size(), 1);
            QVERIFY2(boxes.seen.first().startsWith(QStringLiteral("リップル削除|空白 00:00:02.000 を全レイヤーから詰めると")),
                     qPrintable(boxes.seen.first()));
        }
        QCOMPARE(f.capture(), before);
        QCOMPARE(f.steps(), 0);
        QCOMPARE(rs_clip_times(w, "x1"), QStringLiteral("1000-5000"));
        QCOMPARE(f.shown_start(QStringLiteral("v2")), 4000);

        // With x1 ending at 1500, before the blank starts at 2000, no clip on either track
        // overlaps 2000..4000 and nothing would be cut.
        RsWindow clear([](ProjectState &state) { state.layers.find(QStringLiteral("x1"))->end_ms = 1500; });
        QStringList asked;
        clear.w()._question_answer = [&](const QString &title, const QString &) {
            asked << title;
            // Answers No, so a question asked by mistake would also show up as a missing undo step
            // and an unmoved v2.
            return false;
        };
        clear.right_click(3000, QStringLiteral("t0"), QStringLiteral("空白をリップル削除"));
        QVERIFY(asked.isEmpty());
        QCOMPARE(clear.steps(), 1);
        QCOMPARE(clear.shown_start(QStringLiteral("v2")), 2000);
    }

    void locked_clip_after_the_blank_stops_the_ripple() {
        // Only t1 is locked, not the clicked track. Its clip x1 reaches past the blank, and that
        // is enough to refuse the whole ripple.
        RsWindow f([](ProjectState &state) { state.tracks.find(QStringLiteral("t1"))->locked = true; });
        MainWindow &w = f.w();
        const Json before = f.capture();
        f.right_click(3000, QStringLiteral("t0"), QStringLiteral("空白をリップル削除"));
        QCOMPARE(f.capture(), before);
        QCOMPARE(f.steps(), 0);
        QCOMPARE(w.statusBar()->currentMessage(), timeline::RIPPLE_LOCKED_MESSAGE);
    }

    // ---- Layer order ------------------------------------------------------------
    void table_row_drag_reorders_tracks() {
        RsWindow f;
        MainWindow &w = f.w();
        timeline::LayerTableWidget &table = *f.table();
        QCOMPARE(table.layer_model->layer_ids().first(), QStringLiteral("x1"));  // the top track's clip first
        const Json before = f.capture();
        // x1's row dragged below the last row.
        QWidget *vp = table.viewport();
        const int x = table.columnViewportPosition(2) + 5;
        const int last = table.layer_model->rowCount() - 1;
        const QPoint from(x, table.rowViewportPosition(0) + table.rowHeight(0) / 2);
        // Three quarters down the last row is in its lower half, so the drop counts as below that
        // row and not above it.
        const QPoint to(x, table.rowViewportPosition(last) + table.rowHeight(last) * 3 / 4);
        QTest::mousePress(vp, Qt::LeftButton, {}, from);
        // A short move comes first so that the drag is under way before the pointer goes to its
        // target.
        QTest::mouseMove(vp, from + QPoint(0, 8));
        QTest::mouseMove(vp, to);
        QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("レイヤーパネルでレイヤー順を変更"));
        // The two tracks swap their order values, and the clips' z_index values follow those of
        // their tracks.
        QCOMPARE(w.project_model()->state().tracks.find(QStringLiteral("t0"))->order, 1);
        QCOMPARE(w.project_model()->state().tracks.find(QStringLiteral("t1"))->order, 0);
        QCOMPARE(w.layers.value(QStringLiteral("v1"))->state.z_index, 1);
        QCOMPARE(w.layers.value(QStringLiteral("x1"))->state.z_index, 0);
        // The timeline lists the highest order first, so t0, now at order 1, becomes the front
        // row.
        QCOMPARE(f.timeline()->timeline_tracks.front()->track_id, QStringLiteral("t0"));
        QCOMPARE(table.layer_model->layer_ids().last(), QStringLiteral("x1"));
        rs_verify_invariants(w);
        rs_undo_redo(f, before, f.capture());

        // Any locked track, even one the drag leaves in place, refuses; the
        // rows are put back from the model.
        w._set_track_locked(QStringLiteral("t0"), true);
        // Captured after locking, since the lock is itself a change to the project. The step count
        // is read here for the same reason.
        const Json locked = f.capture();
        const int steps = f.steps();
        const QStringList rows = table.layer_model->layer_ids();
        // The signal is emitted directly with the last clip first, an order that would put x1's
        // track back on top. This tests the window's answer to a request without another mouse
        // drag.
        Q_EMIT table.layer_order_changed({rows.last(), rows.first()});
        QCOMPARE(f.capture(), locked);
        QCOMPARE(f.steps(), steps);
        QCOMPARE(table.layer_model->layer_ids(), rows);
        QCOMPARE(w.statusBar()->currentMessage(), timeline::TABLE_REORDER_LOCKED_MESSAGE);
    }

    // ---- SRT import ----------------------------------------------------------------
    void clip_menu_imports_srt_onto_a_new_subtitle_track() {
        test::SequenceWindow f(1280, 720);
        MainWindow &w = f.w();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("subs.srt"));
        // toUtf8() turns the leading U+FEFF into the UTF-8 byte-order mark, so the import meets it
        // as real bytes in the file.
        QVERIFY(rs_write(path, RS_SRT.toUtf8()));
        QStringList asked;
        w.clip_creation().file_dialog_answer = [&](const QString &title, const QString &filter, bool) {
            asked << title + u'|' + filter;
            return QStringList{path};
        };
        w._follow_playhead(30000);  // the Clip menu's entry imports at 0 all the same
        const Json before = editable_snapshot(w._project_state()).to_json();
        const qsizetype tracks_before = w.project_model()->state().tracks.size();
        ::QAction *entry = rs_menu_entry(w, QStringLiteral("クリップ"), QStringLiteral("SRT字幕を読み込む…"));
        QVERIFY(entry);
        entry->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("SRT字幕を読み込み|SubRip字幕 (*.srt)")});
        QCOMPARE(w.project_model()->state().tracks.size(), tracks_before + 1);
        // The track made by the import is found as the last key, as its id is not known
        // beforehand.
        const TrackState *track = w.project_model()->state().tracks.find(w.project_model()->state().tracks.keys().last());
        QCOMPARE(track->name, QStringLiteral("字幕"));
        QVERIFY(track->persistent);
        QCOMPARE(rs_track_texts(w, track->track_id),
                 (QStringList{"1000-2000 一行目\n二行目", "59000-60000 終わり"}));
        QCOMPARE(f.undo_steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("SRT字幕を読み込み（2件）"));
        // The 2 in the second sentence counts both kinds together: the cue of 59..62 s cut at 60 s
        // and the cue of 61..63 s left out.
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("SRT字幕を2件読み込みました。 シーケンス末尾を超える2件は省略または短縮しました。"));
        // After the import the selection's primary clip is the earliest cue, which the layout
        // checks below then use.
        QCOMPARE(w.layers.value(*w.project_model()->selected_layer_id())->state.start_ms, 1000);
        const LayerState &first = w.layers.value(*w.project_model()->selected_layer_id())->state;
        QCOMPARE(first.text_style.font_size, 48);
        // Centred at the bottom, 0.05 H above it, four fifths of the width.
        QCOMPARE(first.x, 128.0);
        // Four fifths of 1280 is 1024. The 256 left over is split evenly, which gives the x of
        // 128.
        QCOMPARE(first.width, 1024.0);
        // 0.05 of the height of 720 is 36, so the lower edge of the box lies at 720 - 36 = 684.
        QCOMPARE(first.y + first.height, 684.0);
        QCOMPARE(first.text_style.text_alignment, TextAlignment::Center);
        QCOMPARE(first.text_style.text_vertical_alignment, TextVerticalAlignment::Bottom);
        const QStringList broken = test::window_invariants(w);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
        const Json after = editable_snapshot(w._project_state()).to_json();
        QVERIFY(rs_history_run(w, false));
        QVERIFY(editable_snapshot(w._project_state()).to_json() == before);
        // Undo takes back the subtitle track together with its clips, as the import is a single
        // step.
        QCOMPARE(w.project_model()->state().tracks.size(), tracks_before);
        QVERIFY(test::window_invariants(w).isEmpty());
        QVERIFY(rs_history_run(w, true));
        QVERIFY(editable_snapshot(w._project_state()).to_json() == after);
        QVERIFY(test::window_invariants(w).isEmpty());
    }

    // A title added with the Clip menu's text entry sits at the top; the
    // cues of an SRT file imported after it land centred at the bottom, so
    // the canvas items of the two never overlap (they used to share one
    // box at the top left).
    void imported_subtitles_do_not_cover_the_title() {
        test::SequenceWindow f(1280, 720);
        MainWindow &w = f.w();
        w.clip_creation().text_dialog_answer = [](const TextStyle &initial, const QString &) {
            // Only the text is replaced. The rest of the style stays as the dialog was given it,
            // so the title keeps its default position and size.
            TextStyle title = initial;
            title.text = QStringLiteral("タイトル");
            return std::optional<TextStyle>(title);
        };
        ::QAction *add_text = rs_menu_entry(w, QStringLiteral("クリップ"), QStringLiteral("テキストを追加"));
        QVERIFY(add_text);
        add_text->trigger();
        QCOMPARE(w.layers.size(), 1);
        const QString title = w.layers.keys().first();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("subs.srt"));
        QVERIFY(rs_write(path, RS_SRT.toUtf8()));
        w.clip_creation().file_dialog_answer = [&](const QString &, const QString &, bool) { return QStringList{path}; };
        rs_menu_entry(w, QStringLiteral("クリップ"), QStringLiteral("SRT字幕を読み込む…"))->trigger();
        QVERIFY(w.layers.size() >= 2);  // the title and at least the first cue
        const auto item_box = [&](const QString &id) {
            const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
            // A clip may have no canvas item yet, so one is asked for before its box is read. If
            // there is still none, the empty rectangle makes the isEmpty() checks fail instead of
            // passing the overlap test unnoticed.
            w._materialize_canvas_item(*runtime);
            return runtime->item ? runtime->item->geometry_values() : QRectF();
        };
        const QRectF title_box = item_box(title);
        QVERIFY(!title_box.isEmpty());
        for (const QString &id : w.layers.keys()) {
            if (id == title) continue;
            const QRectF cue = item_box(id);
            QVERIFY(!cue.isEmpty());
            QVERIFY2(!cue.intersects(title_box), qPrintable(QStringLiteral("cue %1,%2 %3x%4 over the title %5,%6 %7x%8")
                                                                .arg(cue.x()).arg(cue.y()).arg(cue.width()).arg(cue.height())
                                                                .arg(title_box.x()).arg(title_box.y())
                                                                .arg(title_box.width()).arg(title_box.height())));
            // 720 is the height of the sequence, so a cue must not avoid the title by running out
            // of the picture.
            QVERIFY(cue.bottom() <= 720.0);
        }
    }

    // The layer page's entry imports at the playhead onto the target track,
    // which keeps its name; a Shift_JIS file reads as well.
    void layer_page_imports_shift_jis_at_the_playhead_onto_the_target() {
        const QString iconv = velmora::testing::find_program(QStringLiteral("iconv"));
        if (iconv.isEmpty()) QSKIP("iconv is not installed");
        test::SequenceWindow f(1280, 720);
        MainWindow &w = f.w();
        const QString target = *w._create_track(QStringLiteral("Target"));
        w._set_target_track_id(target);
        // A precondition of the test: with this box checked the import goes to the target track
        // instead of making a new one.
        QVERIFY(w.layer_page->layer_add_to_selected_checkbox->isChecked());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sjis.srt"));
        QProcess process;
        process.start(iconv, {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"), QStringLiteral("CP932")});
        process.write(QStringLiteral("1\n00:00:01,000 --> 00:00:03,000\n日本語の字幕\n").toUtf8());
        // iconv reads its input until the end, so without closing the channel it would keep
        // waiting and waitForFinished() would time out.
        process.closeWriteChannel();
        QVERIFY(process.waitForFinished(30000));
        QVERIFY(rs_write(path, process.readAllStandardOutput()));
        w.clip_creation().file_dialog_answer = [&](const QString &, const QString &, bool) { return QStringList{path}; };
        w._set_project_position(10000);
        const qsizetype tracks_before = w.project_model()->state().tracks.size();
        w.layer_page->import_srt_action->trigger();
        QCOMPARE(w.project_model()->state().tracks.size(), tracks_before);
        QCOMPARE(w.project_model()->state().tracks.find(target)->name, QStringLiteral("Target"));
        // The cue's times are offset by the playhead: 1000 + 10000 = 11000 and 3000 + 10000 =
        // 13000.
        QCOMPARE(rs_track_texts(w, target), QStringList{"11000-13000 日本語の字幕"});
        QCOMPARE(f.last_label(), QStringLiteral("SRT字幕を読み込み（1件）"));
        // The cue fits within the sequence, so the message has no second sentence about cues left
        // out or shortened.
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("SRT字幕を1件読み込みました。"));
    }

    // Qt Test pairs this with srt_refusals_change_nothing() by name and runs that function once
    // for each row.
    void srt_refusals_change_nothing_data() {
        QTest::addColumn<QString>("content");  // "folder": the path is a folder
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<QString>("box");
        QTest::newRow("no readable cue") << "1\n00:00:01 --> \nA\n" << qint64(0)
                                         << "SRT読み込み|有効な字幕を読み取れませんでした。";
        // With the playhead at 60000 the cue would start at 61000, beyond the end of the 60 s
        // sequence. It reads well, so this row reaches the range message and not the one for
        // unreadable files.
        QTest::newRow("every cue past the end") << "00:00:01,000 --> 00:00:02,000\nA\n" << qint64(60000)
                                                << "SRT読み込み|シーケンス範囲内に配置できる字幕がありませんでした。";
        // Only the title is fixed here, because the text that follows depends on the error. The
        // test checks separately that it contains the path.
        QTest::newRow("a folder") << "folder" << qint64(0) << "SRT読み込みエラー|";
    }
    void srt_refusals_change_nothing() {
        QFETCH(QString, content);
        QFETCH(qint64, playhead);
        QFETCH(QString, box);
        test::SequenceWindow f(1280, 720);
        MainWindow &w = f.w();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("subs.srt"));
        // A folder under the chosen name makes the path exist while it cannot be read as a file.
        if (content == u"folder") QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("subs.srt")));
        else QVERIFY(rs_write(path, content.toUtf8()));
        w.clip_creation().file_dialog_answer = [&](const QString &, const QString &, bool) { return QStringList{path}; };
        w._set_project_position(playhead);
        // Taken after the playhead is set, so the comparison covers only what the refused import
        // does.
        const Json before = editable_snapshot(w._project_state()).to_json();
        const qsizetype tracks_before = w.project_model()->state().tracks.size();
        test::BoxAnswerer boxes;
        w.layer_page->import_srt_action->trigger();
        // Retries for a while, so a box that appears only after trigger() has returned is still
        // counted.
        QTRY_COMPARE(boxes.seen.size(), 1);
        QVERIFY2(boxes.seen.first().startsWith(box), qPrintable(boxes.seen.first()));
        if (content == u"folder") QVERIFY(boxes.seen.first().contains(path));
        QCOMPARE(w.project_model()->state().tracks.size(), tracks_before);  // a subtitle track made for nothing is gone again
        QVERIFY(editable_snapshot(w._project_state()).to_json() == before);
        QCOMPARE(f.undo_steps(), 0);
    }

    // A file name that looks like markup is shown as it is.
    void srt_error_box_shows_the_path_as_plain_text() {
        test::SequenceWindow f(1280, 720);
        MainWindow &w = f.w();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("<b>subs.srt"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("<b>subs.srt")));
        w.clip_creation().file_dialog_answer = [&](const QString &, const QString &, bool) { return QStringList{path}; };
        // Empty until a box has been seen, so the final comparison also fails if no box ever
        // appears.
        std::optional<Qt::TextFormat> format;
        QString text;
        // Declared after `format` and `text`, so the timer is destroyed before the variables its
        // handler writes to.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || format) return;
            format = box->textFormat();
            text = box->text();
            // The modal box holds up the trigger() call below. Closing it from the timer, which
            // keeps running in the box's event loop, lets the test go on.
            box->reject();
        });
        // Has to start before the entry is triggered, as nothing after trigger() runs while the
        // box is open.
        poll.start(10);
        rs_menu_entry(w, QStringLiteral("クリップ"), QStringLiteral("SRT字幕を読み込む…"))->trigger();
        QCOMPARE(format, std::optional<Qt::TextFormat>(Qt::PlainText));
        QVERIFY2(text.contains(path), qPrintable(text));
    }
};

// Supplies main() with an application object for the widgets. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowRippleSrt)
#include "tst_mainwindow_ripple_srt.moc"
