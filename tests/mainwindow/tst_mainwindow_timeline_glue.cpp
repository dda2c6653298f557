// The window's timeline glue on a real window: the hidden zoom selector and
// the timeline's zoom follow each other without feeding back, a track trades
// places with its neighbour as one undoable step (refused on locks, nothing
// at an end), the audio sync request answers with its pause notice, and the
// paste entries follow the clipboard's formats.
#include "mainwindow/app.h"
#include "timeline/text_panel_controller.h"
#include "timeline/text_panel_view.h"
#include "support/history_fixtures.h"
#include "timeline/clipboard_types.h"
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"
#include "timeline/track_order.h"
#include "window_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QStatusBar>
#include <QtTest>

#include <cmath>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Builds one real window with a small project for a single test. A test that needs a window makes
// its own, so clips moved, tracks locked or undo steps made in one test do not reach the next.
struct GlueWindow {
    std::unique_ptr<MainWindow> window;

    GlueWindow() {
        window = std::make_unique<MainWindow>();
        // The unique_ptr owns the window. With delete-on-close left on, closing it would destroy
        // it once through Qt and a second time when the fixture goes away.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        // t0 below t1; v1 and v2 on t0, x1 on t1.
        w._apply_project_state(small_project(), {});
        // The order matters: the duration comes from the project just applied, and the history is
        // reset after that, so loading the project is not itself a step that a test could undo.
        w._recalculate_project_duration();
        w._reset_history();
        timeline()->resize(1000 + 128 + 10, 500);
        // 10000 ms leaves room for the positions the ruler tests point at, the furthest of which
        // is 5000 ms.
        timeline()->set_duration(10000);
        w._refresh_layer_tracks();
        w._refresh_layer_table();
    }
    MainWindow &w() { return *window; }
    timeline::TimelineWidget *timeline() const { return qobject_cast<timeline::TimelineWidget *>(window->timeline.data()); }
    // Lists the track ids from the top row down, in the order the widget holds them. The small
    // project starts as t1, t0.
    QStringList timeline_rows() const {
        QStringList out;
        for (const auto &row : timeline()->timeline_tracks) out << row->track_id;
        return out;
    }
    // Tests compare this against a count taken earlier instead of a fixed number, so only the
    // steps made in between matter.
    qsizetype steps() const { return window->_history->undo_stack().size(); }
    // Runs one undo or redo to its end and tells whether it succeeded. The spy is attached before
    // the call, so a restore that finishes at once is caught; otherwise the event loop runs until
    // the signal comes. No signal within the scaled three seconds counts as failure, as does a
    // first signal argument of false.
    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
};

// The number of clips the timeline widget draws.
int drawn_clips(const timeline::TimelineWidget &widget) {
    int count = 0;
    for (const auto &track : widget.timeline_tracks) count += int(track->clips.size());
    return count;
}

void send_drag_move(QWidget *widget, const QPoint &pos) {
    // A move has no button of its own, so the first button field is empty and the held left button
    // goes into the second. That second field is what makes this a drag and not a hover.
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // sendEvent delivers before it returns, so the caller can check the playhead on its next line
    // without waiting.
    QApplication::sendEvent(widget, &move);
}

void glue_verify_invariants(MainWindow &w) {
    // The broken rules are joined into the failure text, so one run names them together. QVERIFY2
    // returns from this helper only: the test is marked as failed, but its later lines still run.
    const QStringList broken = test::window_invariants(w);
    QVERIFY2(broken.isEmpty(), broken.join("; ").toUtf8().constData());
}

}  // namespace

// The home member is built with the test object, so it exists before the first window does.
class TestMainWindowTimelineGlue : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row, so settings
    // written by one row do not carry over to the next.
    void init() { test::WindowHome::clear_settings(); }

    void combo_sets_the_timeline_zoom() {
        GlueWindow f;
        QVERIFY(f.w().timeline_panel->timeline_zoom_combo);
        // An index into the combo is used as an index into ZOOM_STEPS throughout, which only holds
        // while both have the same number of entries.
        QCOMPARE(f.w().timeline_panel->timeline_zoom_combo->count(), int(timeline::ZOOM_STEPS.size()));
        // No index follows itself here, because QComboBox emits its change signal only when the
        // index really changes.
        for (int index : {3, 1, 0}) {
            f.w().timeline_panel->timeline_zoom_combo->setCurrentIndex(index);
            QCOMPARE(f.timeline()->zoom_factor, timeline::ZOOM_STEPS[std::size_t(index)]);
        }
    }

    void timeline_zoom_moves_the_combo_without_feedback_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("index");
        // The combo shows the step nearest to the factor. The halfway row puts step 2 at 4.0 and
        // step 3 at 8.0: 5.0 is 1 away from 4.0 and 3 from 8.0, so index 2; 7.0 is the reverse, so
        // index 3; 6.0 is 2 away from both, and the tie goes to the lower index.
        QTest::newRow("a step") << 8.0 << 3;
        QTest::newRow("nearer the lower step") << 5.0 << 2;
        QTest::newRow("nearer the upper step") << 7.0 << 3;
        QTest::newRow("halfway: the first") << 6.0 << 2;
        QTest::newRow("whole view") << 1.0 << 0;
    }
    void timeline_zoom_moves_the_combo_without_feedback() {
        QFETCH(double, factor);
        QFETCH(int, index);
        GlueWindow f;
        // Starts at the last step, so the rows that expect index 0 or 2 pass only if the combo
        // really moves. The spy is made after this change and does not count it.
        f.w().timeline_panel->timeline_zoom_combo->setCurrentIndex(int(timeline::ZOOM_STEPS.size()) - 1);
        QSignalSpy combo_spy(f.w().timeline_panel->timeline_zoom_combo.data(), &QComboBox::currentIndexChanged);
        // In the 5.0 row the combo ends on the 4.0 step. Had its change signal gone out, the
        // timeline could have been pulled from 5.0 to 4.0.
        f.timeline()->set_zoom_factor(factor);
        QCOMPARE(f.w().timeline_panel->timeline_zoom_combo->currentIndex(), index);
        // The combo's signals were blocked: the timeline keeps the factor
        // between two steps instead of being snapped to the combo's step.
        QCOMPARE(combo_spy.count(), 0);
        QCOMPARE(f.timeline()->zoom_factor, factor);
    }

    void track_order_swaps_as_one_step_with_undo_and_redo() {
        GlueWindow f;
        MainWindow &w = f.w();
        QCOMPARE(f.timeline_rows(), (QStringList{"t1", "t0"}));
        // The whole editable state is kept as JSON, so undo is held to restoring everything in it
        // and not just the row order.
        const Json before = editable_snapshot(w._project_state()).to_json();
        const qsizetype steps = f.steps();
        // Emits the signal directly in place of a click on the header. Direction -1 means one row
        // up, 1 one row down.
        Q_EMIT f.timeline()->track_order_requested(QStringLiteral("t0"), -1);
        QCOMPARE(f.timeline_rows(), (QStringList{"t0", "t1"}));
        // A larger order value means a higher row, so t0 must now have the larger of the two.
        QVERIFY(w.project_model()->state().tracks.find("t0")->order > w.project_model()->state().tracks.find("t1")->order);
        // The clips stack with their tracks: v1 is now drawn above x1.
        QVERIFY(w.layers.value("v1")->state.z_index > w.layers.value("x1")->state.z_index);
        // The swap changes two track orders and the stacking of clips, yet it must add a single
        // step, or one undo would leave the project half swapped.
        QCOMPARE(f.steps(), steps + 1);
        QCOMPARE(w._history->undo_stack().last()->label, timeline::TRACK_ORDER_SWAP_LABEL);
        glue_verify_invariants(w);
        const Json after = editable_snapshot(w._project_state()).to_json();

        QVERIFY(f.run(false));
        QVERIFY(editable_snapshot(w._project_state()).to_json() == before);
        QVERIFY(w.layers.value("v1")->state.z_index < w.layers.value("x1")->state.z_index);
        glue_verify_invariants(w);
        QVERIFY(f.run(true));
        // Redo must land on exactly the state the swap produced, compared with the snapshot taken
        // before the undo.
        QVERIFY(editable_snapshot(w._project_state()).to_json() == after);
        glue_verify_invariants(w);
        // And back down: the rows return to where they started.
        Q_EMIT f.timeline()->track_order_requested(QStringLiteral("t0"), 1);
        QCOMPARE(f.timeline_rows(), (QStringList{"t1", "t0"}));
        // The first swap left one step, undo and redo brought the stack back to one, and this
        // second swap adds another: two more than at the start.
        QCOMPARE(f.steps(), steps + 2);
    }

    void track_order_refusals_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("message");
        const QString locked_message = timeline::LOCKED_LAYER_MESSAGE;
        // The first three rows ask for a swap with no partner, at an end or for a track that does
        // not exist, and expect silence. The two locked rows expect the message. Since a swap
        // changes both tracks, a lock on the neighbour t1 refuses the move of t0 just as a lock on
        // t0 does.
        QTest::newRow("top row up") << "t1" << -1 << "" << "";
        QTest::newRow("bottom row down") << "t0" << 1 << "" << "";
        QTest::newRow("unknown track") << "gone" << -1 << "" << "";
        QTest::newRow("locked track") << "t0" << -1 << "t0" << locked_message;
        QTest::newRow("locked neighbour") << "t0" << -1 << "t1" << locked_message;
    }
    void track_order_refusals() {
        QFETCH(QString, track);
        QFETCH(int, direction);
        QFETCH(QString, locked);
        QFETCH(QString, message);
        GlueWindow f;
        MainWindow &w = f.w();
        // The lock is set before the status bar is cleared and the steps are counted, so a message
        // or step caused by locking is not mistaken for a result of the refused move.
        if (!locked.isEmpty()) w._set_track_locked(locked, true);
        w.statusBar()->clearMessage();
        const qsizetype steps = f.steps();
        const std::int64_t t0_order = w.project_model()->state().tracks.find("t0")->order;
        Q_EMIT f.timeline()->track_order_requested(track, direction);
        QCOMPARE(f.timeline_rows(), (QStringList{"t1", "t0"}));
        QCOMPARE(w.project_model()->state().tracks.find("t0")->order, t0_order);
        QCOMPARE(f.steps(), steps);
        // An empty expected message also proves that the silent refusals write nothing, because
        // the bar was cleared just before the request.
        QCOMPARE(w.statusBar()->currentMessage(), message);
    }

    void audio_sync_request_shows_the_pause_notice() {
        GlueWindow f;
        MainWindow &w = f.w();
        const qsizetype steps = f.steps();
        // The start of v1 is kept to show that the request is answered with words only: the clip
        // stays where it is and no undo step appears.
        const std::int64_t start = w.layers.value("v1")->state.start_ms;
        Q_EMIT f.timeline()->audio_sync_requested(
            timeline::AudioSyncRequest{{QStringLiteral("v1"), QStringLiteral("v2")}, 1500});
        QCOMPARE(w.statusBar()->currentMessage(),
                 QStringLiteral("音声波形の自動同期は安定性確認のため一時停止中です。プレビューのドリフト補正は継続しています。"));
        QCOMPARE(f.steps(), steps);
        QCOMPARE(w.layers.value("v1")->state.start_ms, start);
    }

    // The sticky ruler above the tracks: a left click moves the playhead to
    // the time under the pointer, a drag scrubs through every position on
    // the way; other buttons leave the playhead alone.
    void ruler_header_seeks_and_scrubs_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<QList<int>>("path_ms");  // the press, then each move; released at the last
        QTest::addColumn<bool>("seeks");
        // A path with one entry is a plain click. The drag back row runs from 5000 to 2000, so
        // scrubbing is also checked against the direction of time.
        QTest::newRow("click") << int(Qt::LeftButton) << QList<int>{2000} << true;
        QTest::newRow("drag scrubs") << int(Qt::LeftButton) << QList<int>{1500, 2500, 5000} << true;
        QTest::newRow("drag back") << int(Qt::LeftButton) << QList<int>{5000, 2000} << true;
        QTest::newRow("right click") << int(Qt::RightButton) << QList<int>{2000} << false;
        QTest::newRow("middle drag") << int(Qt::MiddleButton) << QList<int>{1500, 2500} << false;
    }
    void ruler_header_seeks_and_scrubs() {
        QFETCH(int, button);
        QFETCH(QList<int>, path_ms);
        QFETCH(bool, seeks);
        GlueWindow f;
        MainWindow &w = f.w();
        w.show();
        // The pointer positions below depend on the laid-out widgets, so the window has to be on
        // screen before any is worked out.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Starts from 0 so that the rows for the other buttons can demand exactly 0 afterwards.
        w.seek_to_position(0);
        QCOMPARE(w.project_model()->project_position_ms(), 0);
        auto *header = qobject_cast<timeline::TimelineHeaderWidget *>(w.timeline_panel->timeline_header.data());
        QVERIFY(header);
        timeline::TimelineWidget *widget = f.timeline();
        // The ruler is drawn with the timeline's own time axis: a point under
        // a time label seeks to that time, to the frame.
        const auto at = [&](int ms) { return QPoint(int(std::lround(widget->_x_for_ms(double(ms)))), 15); };
        // One frame at the fixture's 30 fps lasts 33.3 ms, rounded up here. A press at 2000 ms may
        // therefore land anywhere from 1966 to 2034.
        const qint64 frame_ms = 34;
        // Besides being close to the wanted time, the model and the timeline widget must agree
        // exactly, so a seek that reaches only one of them fails.
        const auto near_playhead = [&](int ms) {
            return std::abs(w.project_model()->project_position_ms() - ms) <= frame_ms && widget->position_ms == w.project_model()->project_position_ms();
        };
        QTest::mousePress(header, Qt::MouseButton(button), Qt::NoModifier, at(path_ms.first()));
        QVERIFY2(seeks ? near_playhead(path_ms.first()) : w.project_model()->project_position_ms() == 0,
                 qPrintable(QString::number(w.project_model()->project_position_ms())));
        // mid(1) is empty for a click, so those rows go straight to the release. In a drag the
        // playhead is checked after each move, not just at the end, which is what tells scrubbing
        // from a single jump.
        for (int ms : path_ms.mid(1)) {
            send_drag_move(header, at(ms));
            QVERIFY2(seeks ? near_playhead(ms) : w.project_model()->project_position_ms() == 0,
                     qPrintable(QStringLiteral("%1 at %2").arg(w.project_model()->project_position_ms()).arg(ms)));
        }
        QTest::mouseRelease(header, Qt::MouseButton(button), Qt::NoModifier, at(path_ms.last()));
        QVERIFY(!header->scrubbing());
        // A move after the release is hover and seeks nothing.
        const qint64 released_at = w.project_model()->project_position_ms();
        QTest::mouseMove(header, at(800));
        QCOMPARE(w.project_model()->project_position_ms(), released_at);
    }

    // A press near a clip edge lands on it and shows the snap guide there,
    // as the timeline's own ruler does; Alt turns snapping off; the release
    // takes the guide away.
    void ruler_header_snaps_like_the_timeline() {
        GlueWindow f;
        MainWindow &w = f.w();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *header = qobject_cast<timeline::TimelineHeaderWidget *>(w.timeline_panel->timeline_header.data());
        timeline::TimelineWidget *widget = f.timeline();
        const int edge_x = int(std::lround(widget->_x_for_ms(3000.0)));
        // Three pixels to the right of the clip edge at 3000 ms: close enough to snap, yet a
        // different time when snapping is off.
        const QPoint beside(edge_x + 3, 15);
        QTest::mousePress(header, Qt::LeftButton, Qt::NoModifier, beside);
        // The expected value is aligned to a frame, because the playhead rests on frames and 3000
        // ms is given only as a raw time.
        QCOMPARE(w.project_model()->project_position_ms(), widget->frame_aligned_ms(3000.0));
        QCOMPARE(widget->_snap_guide_ms, std::optional<std::int64_t>(widget->frame_aligned_ms(3000.0)));
        QTest::mouseRelease(header, Qt::LeftButton, Qt::NoModifier, beside);
        QVERIFY(!widget->_snap_guide_ms);

        // The same point pressed with Alt, so the only difference from the first press is the
        // modifier.
        QTest::mousePress(header, Qt::LeftButton, Qt::AltModifier, beside);
        QCOMPARE(w.project_model()->project_position_ms(), widget->frame_aligned_ms(double(widget->_ms_for_x(beside.x()))));
        // Guards the comparison above: if the three pixels fell within the same frame as the edge,
        // a press that still snapped would pass it too.
        QVERIFY(w.project_model()->project_position_ms() != widget->frame_aligned_ms(3000.0));
        QVERIFY(!widget->_snap_guide_ms);
        QTest::mouseRelease(header, Qt::LeftButton, Qt::AltModifier, beside);
    }

    // New after clips: the timeline, the layer table and the preview show
    // the empty project, through the model's announcement of the cleared
    // project rather than a refresh someone has to remember.
    void new_project_leaves_no_clip_drawn() {
        GlueWindow f;
        MainWindow &w = f.w();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w._update_empty_project_state();
        // The small project has three clips, v1, v2 and x1. Checking them and the canvas first
        // gives the zero counts after New their meaning.
        QCOMPARE(drawn_clips(*f.timeline()), 3);
        QCOMPARE(w.layout_view->preview_surface_stack->currentWidget(), w.canvas_view.data());
        // Leaves the document without unsaved manual changes before New is triggered.
        w.document()->set_manual_save_dirty(false);
        w.menus->new_project_action->trigger();
        // The checks follow the trigger directly. The test calls no refresh itself, so the views
        // must have been emptied by the action alone.
        QVERIFY(w.layers.isEmpty());
        QCOMPARE(drawn_clips(*f.timeline()), 0);
        QVERIFY(f.timeline()->_all_clip_records().isEmpty());
        QVERIFY(f.timeline_rows().isEmpty());
        QCOMPARE(w.layout_view->preview_surface_stack->currentWidget(), w.layout_view->empty_project_widget.data());
        QVERIFY(!w.transport_bar->preview_controls->isEnabled());
    }

    void paste_entries_follow_the_clipboard_data() {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<bool>("clips");
        QTest::addColumn<bool>("effects");
        // Each format switches its own entry, and both together switch both. The payload is the
        // same "{}" in all rows, so only the format name can decide, which is why the JSON row
        // enables nothing.
        QTest::newRow("clips") << QStringList{timeline::CLIPS_MIME_TYPE} << true << false;
        QTest::newRow("effects") << QStringList{timeline::EFFECTS_MIME_TYPE} << false << true;
        QTest::newRow("both") << QStringList{timeline::CLIPS_MIME_TYPE, timeline::EFFECTS_MIME_TYPE} << true << true;
        QTest::newRow("plain text") << QStringList{"text/plain"} << false << false;
        QTest::newRow("look-alike json") << QStringList{"application/json"} << false << false;
    }
    void paste_entries_follow_the_clipboard() {
        QFETCH(QStringList, formats);
        QFETCH(bool, clips);
        QFETCH(bool, effects);
        GlueWindow f;
        MainWindow &w = f.w();
        QClipboard *clipboard = QGuiApplication::clipboard();
        // Start from the opposite state, so each entry has to move.
        auto *opposite = new QMimeData;
        // For the clips row this puts only effects on the clipboard; for the row with both it
        // leaves the data empty. An entry that never reacted would then show the wrong state after
        // the real data arrives.
        if (!clips) opposite->setData(timeline::CLIPS_MIME_TYPE, "{}");
        if (!effects) opposite->setData(timeline::EFFECTS_MIME_TYPE, "{}");
        clipboard->setMimeData(opposite);
        QCOMPARE(w.menus->paste_clips_action->isEnabled(), !clips);
        QCOMPARE(w.menus->paste_effects_action->isEnabled(), !effects);

        // A text the panel would not write itself. If it is gone after the clipboard changes, the
        // panel was refreshed by that change.
        w._text_panel->view()->selection_label->setText(QStringLiteral("stale"));
        auto *data = new QMimeData;
        for (const QString &format : formats) data->setData(format, "{}");
        clipboard->setMimeData(data);  // the clipboard owns it
        QCOMPARE(w.menus->paste_clips_action->isEnabled(), clips);
        // The timeline keeps its own flag for pasting, and it has to agree with the menu entry.
        QCOMPARE(f.timeline()->_clip_paste_available, clips);
        QCOMPARE(w.menus->paste_effects_action->isEnabled(), effects);
        // The text style entries are brought up to date with them.
        QCOMPARE(w._text_panel->view()->selection_label->text(), QStringLiteral("テキスト未選択"));
        clipboard->clear();
        // An emptied clipboard turns both entries off, whatever the row had put there.
        QVERIFY(!w.menus->paste_clips_action->isEnabled());
        QVERIFY(!w.menus->paste_effects_action->isEnabled());
    }
};

// Provides main with a QApplication, which the widgets need. The .moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowTimelineGlue)
#include "tst_mainwindow_timeline_glue.moc"
