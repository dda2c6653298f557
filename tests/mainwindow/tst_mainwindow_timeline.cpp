// The main window's timeline glue: the widgets it builds, the timeline's
// piece of the performance summary, and the real window's timeline under a
// right click and the wheel.
#include "mainwindow/app.h"
#include "mainwindow/clip_creation_fixtures.h"
#include "mainwindow/window_fixture.h"
#include "shell/navigation_slider.h"
#include "shell/widget_kit.h"
#include "timeline/timeline_header_widget.h"
#include "timeline/timeline_widget.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QtTest>

namespace {

// A shown window with a sequence and six empty tracks, tall enough for the
// timeline to scroll.
struct ShownSequenceWindow : velmora::test::SequenceWindow {
    QStringList track_ids;
    ShownSequenceWindow() : SequenceWindow(1280, 720) {
        for (int i = 0; i < 6; ++i) track_ids << window->_create_track(QStringLiteral("T%1").arg(i)).value();
        test::load_change(*window, [&](ProjectState &state) { state.sequence_duration_floor_ms = 60000; });
        window->_recalculate_project_duration();
        window->_refresh_layer_tracks();
        window->resize(1480, 920);
        window->setAttribute(Qt::WA_DontShowOnScreen);
        window->show();
        QCoreApplication::processEvents();
    }
    velmora::timeline::TimelineWidget &timeline() {
        return *qobject_cast<velmora::timeline::TimelineWidget *>(window->timeline.data());
    }
    QScrollBar &rows_bar() { return *window->timeline_panel->timeline_scroll->verticalScrollBar(); }
};

::QAction *action_named(const ::QMenu *menu, const QString &text) {
    for (::QAction *action : menu->actions()) {
        if (action->menu()) {
            if (::QAction *inner = action_named(action->menu(), text)) return inner;
        } else if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

bool send_wheel(QWidget &target, QPointF pos, QPoint angle, Qt::KeyboardModifiers modifiers = {}) {
    QWheelEvent event(pos, target.mapToGlobal(pos), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &event);
    return event.isAccepted();
}

}  // namespace

using namespace velmora;

class TestMainWindowTimeline : public QObject {
    Q_OBJECT
    // Settings, autosaves and logs in a home of this run: an autosave left in
    // the user's profile would be offered as a recovery whose prompt waits.
    test::WindowHome home_;
private Q_SLOTS:
    // Each window starts from an empty profile: an earlier window's autosave
    // would otherwise come back as a recovery prompt.
    void init() { test::WindowHome::clear_settings(); }
    void builds_the_timeline_with_external_ruler() {
        MainWindow w;
        auto *timeline = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
        QVERIFY(timeline);
        QVERIFY(!timeline->_embedded_ruler);
        QCOMPARE(timeline->_timeline_top, 8);
        QVERIFY(!timeline->ranges_editable);
        auto *header = qobject_cast<timeline::TimelineHeaderWidget *>(w.timeline_panel->timeline_header.data());
        QVERIFY(header);
        QCOMPARE(header->timeline(), timeline);
        const QString text = w._performance_runtime_text(false);
        QVERIFY2(text.contains(QStringLiteral(" | timeline=ON rows=0.0/0 clips=0.0/0 ")), qPrintable(text));
    }

    void right_click_on_empty_track_adds_a_shape_at_the_playhead() {
        ShownSequenceWindow f;
        MainWindow &w = f.w();
        timeline::TimelineWidget &timeline = f.timeline();
        QCOMPARE(timeline.timeline_tracks.size(), std::size_t(6));
        w._set_project_position(12000);
        QStringList offered;
        w._context_menu_chooser = [&](::QMenu *menu, const QPoint &) -> ::QAction * {
            for (::QAction *action : menu->actions()) offered << (action->isSeparator() ? QStringLiteral("-") : action->text());
            return action_named(menu, QStringLiteral("楕円"));
        };
        const int row = 2;
        const QString track_id = timeline.timeline_tracks[row]->track_id;
        const QPoint pos(int(timeline._x_for_ms(30000)), int(timeline._row_top(row) + 20));
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, timeline.mapToGlobal(pos));
        QApplication::sendEvent(&timeline, &event);
        // The empty track's gap is the whole sequence.
        QCOMPARE(offered, (QStringList{"テキストを追加", "カラーマットを追加", "図形を追加", "空白をリップル削除（00:01:00.000）"}));
        QCOMPARE(w.layers.size(), 1);
        const LayerState &shape = w.layers.at(w.layers.keys().first())->state;
        QCOMPARE(shape.kind, ClipKind::Shape);
        QCOMPARE(shape.shape_type, QStringLiteral("ellipse"));
        QCOMPARE(shape.track_id, track_id);
        QCOMPARE(shape.start_ms, 12000);
        // The timeline shows the new clip on that row.
        QCOMPARE(timeline.timeline_tracks[row]->clips.size(), std::size_t(1));
    }

    void wheel_on_the_timeline_zooms_pans_and_scrolls_rows() {
        ShownSequenceWindow f;
        MainWindow &w = f.w();
        timeline::TimelineWidget &timeline = f.timeline();
        auto *navigator = w.timeline_panel->timeline_horizontal_scroll.data();
        QVERIFY(!navigator->isVisibleTo(&w));
        // Alt with the wheel zooms one step around the pointer, and the
        // navigator appears once part of the sequence is out of view.
        const QPointF over_rows(timeline._x_for_ms(30000), timeline._row_top(0) + 20);
        QVERIFY(send_wheel(timeline, over_rows, QPoint(0, 120), Qt::AltModifier));
        QCOMPARE(timeline.zoom_factor, 2.0);
        QVERIFY(navigator->isVisibleTo(&w));
        QCOMPARE(navigator->span_ms(), 30000.0);
        // Ctrl pans towards earlier times by 0.14 of the span.
        const double start = timeline._visible_bounds().first;
        QVERIFY(send_wheel(timeline, over_rows, QPoint(0, 120), Qt::ControlModifier));
        QVERIFY2(std::abs(timeline._visible_bounds().first - (start - 4200.0)) <= 1.0,
                 qPrintable(QString::number(timeline._visible_bounds().first)));
        // The navigator pans the view to the start its value stands for.
        navigator->setValue(0);
        QCOMPARE(timeline._visible_bounds().first, 0.0);
        // An edge drag of the navigator asks for a span: 60 s / 7.5 s = 8x,
        // around the playhead.
        Q_EMIT navigator->zoom_span_requested(7500);
        QCOMPARE(timeline.zoom_factor, 8.0);

        // A plain wheel scrolls the rows: 0.55 x 86 px = 47 px a notch.
        QScrollBar &bar = f.rows_bar();
        QVERIFY2(bar.maximum() > 100, qPrintable(QString::number(bar.maximum())));
        bar.setValue(100);
        QMouseEvent move(QEvent::MouseMove, over_rows, timeline.mapToGlobal(over_rows), Qt::NoButton, Qt::NoButton, {});
        QApplication::sendEvent(&timeline, &move);
        QVERIFY(send_wheel(timeline, over_rows, QPoint(0, 120)));
        QCOMPARE(bar.value(), 53);
        // The ruler header scrolls the rows the same way.
        auto *header = w.timeline_panel->timeline_header.data();
        QVERIFY(send_wheel(*header, QPointF(600, 20), QPoint(0, -120)));
        QCOMPARE(bar.value(), 100);
        QCOMPARE(timeline.zoom_factor, 8.0);
    }
};

QTEST_MAIN(TestMainWindowTimeline)
#include "tst_mainwindow_timeline.moc"
