// The timeline's right click and double click, driven by real events on the
// widget: which menu is asked for where, the empty-area menu's entries and
// what each emits, and the double click that asks for a clip's editor.
// Menus are answered by an injected runner, never by a modal loop.
#include "timeline/timeline_widget.h"
#include "timeline_fixtures.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// Tests a timeline widget by sending it mouse and context menu events and reading back what it
// emits. The tests build a fresh widget with the same three tracks, turn a time and a row into a
// pixel with menu_at or menu_below_rows, and send the event there synchronously. Right clicks on
// clips, headers and locked rows are expected as signals caught by QSignalSpy. Right clicks on
// empty areas go through the runner that MenuRecorder installs, which notes the entries and
// returns the action to trigger, or null for a dismissed menu.
constexpr int MENU_WIDGET_WIDTH = 1000 + 128 + 10;
constexpr std::int64_t MENU_DURATION = 20000;

// t1: a 1000-3000, b 5000-7000; t2 (locked): c 8000-9000; t3: empty.
std::unique_ptr<TimelineWidget> make_menu_widget() {
    auto w = std::make_unique<TimelineWidget>();
    w->resize(MENU_WIDGET_WIDTH, 600);
    w->set_duration(MENU_DURATION);
    auto locked = track("t2", {clip("c", 8000, 9000)});
    // The lock decides who answers a right click: on this row both the clip and the blank part ask
    // for the track menu. Its clip still counts as occupied time when the click lands below the
    // rows.
    locked->locked = true;
    w->set_timeline_tracks({track("t1", {clip("a", 1000, 3000), clip("b", 5000, 7000)}), locked, track("t3")});
    return w;
}

// Aims at the middle of the row's height. The x follows the widget's current zoom, so call this
// after set_zoom_factor. Rounding to a whole pixel can shift the time slightly, which is why the
// tests pick times well inside a clip or gap.
QPoint menu_at(const TimelineWidget &w, double ms, int row) {
    return QPoint(int(std::lround(w._x_for_ms(ms))), int(w._row_top(row) + w._track_height_for_row(row) / 2.0));
}

// The point lies 20 px under the last row, so it belongs to no track but still stands for a time.
QPoint menu_below_rows(const TimelineWidget &w, double ms) {
    return QPoint(int(std::lround(w._x_for_ms(ms))), int(w._tracks_bottom()) + 20);
}

void right_click(TimelineWidget &w, const QPoint &pos) {
    // sendEvent delivers before it returns, so the runner has been called and the signals are
    // counted by the next line of a test. It also takes no ownership, which allows the event to
    // live on the stack.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, w.mapToGlobal(pos));
    QApplication::sendEvent(&w, &event);
}

// The shown texts of a menu, submenu entries as "title/entry", separators "-".
QStringList texts_of(const QMenu &menu, const QString &prefix = {}) {
    QStringList texts;
    for (QAction *action : menu.actions()) {
        // Separators are tested first because they are actions too, and without this they would be
        // listed by their text.
        if (action->isSeparator()) texts << prefix + QStringLiteral("-");
        else if (action->menu()) texts << texts_of(*action->menu(), prefix + action->text() + u'/');
        else texts << prefix + action->text();
    }
    return texts;
}

// Searches depth first and returns the first entry with exactly this text. A submenu's own title
// never matches, only what is inside it, so "楕円" is found without naming "図形を追加". An unknown text
// gives null, which the runner passes on like a dismissal.
QAction *find_action(const QMenu &menu, const QString &text) {
    for (QAction *action : menu.actions()) {
        if (action->menu()) {
            if (QAction *inner = find_action(*action->menu(), text)) return inner;
        } else if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Installs a runner that records the menus and picks `choice` (none: dismiss).
struct MenuRecorder {
    QList<QStringList> menus;
    QString choice;
    void install(TimelineWidget &w) {
        // The lambda holds a pointer to this recorder, so the recorder must stay in place for as
        // long as the widget may open a menu. It reads choice at call time, so a test can change
        // it between clicks without installing again.
        w.menu_runner = [this](QMenu &menu, const QPoint &) -> QAction * {
            // Texts are copied here, while the menu is certain to exist, so the checks need no
            // pointer into it later.
            menus << texts_of(menu);
            // The empty check matters: searching for an empty text could match a separator.
            return choice.isEmpty() ? nullptr : find_action(menu, choice);
        };
    }
};

// The entries expected in every empty-area menu checked here, on a row or below the rows. Lists
// are compared in order, so moving an entry in the menu means moving it here.
const QStringList ADD_ENTRIES = {QStringLiteral("テキストを追加"), QStringLiteral("カラーマットを追加"),
                                 QStringLiteral("図形を追加/長方形"), QStringLiteral("図形を追加/角丸長方形"),
                                 QStringLiteral("図形を追加/楕円"), QStringLiteral("図形を追加/直線"),
                                 QStringLiteral("図形を追加/矢印")};

}  // namespace

class TestTimelineWidgetMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        // QSignalSpy keeps signal arguments as QVariant, so these types must be known to the meta
        // type system before a spy records them.
        qRegisterMetaType<TimelineSelection>();
        qRegisterMetaType<RippleDeleteRequest>();
    }

    // Qt Test calls the slot with the _data suffix first, then runs the test of the same name once
    // per row.
    void header_column_and_locked_rows_ask_for_the_track_menu_data() {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("track_id");
        QTest::newRow("header of a row") << "header row 0" << "t1";
        QTest::newRow("header below the rows") << "header below" << "";
        QTest::newRow("clip of a locked row") << "locked clip" << "t2";
        QTest::newRow("empty part of a locked row") << "locked empty" << "t2";
    }
    void header_column_and_locked_rows_ask_for_the_track_menu() {
        QFETCH(QString, where);
        QFETCH(QString, track_id);
        auto w = make_menu_widget();
        MenuRecorder menus;
        menus.install(*w);
        QSignalSpy tracks(w.get(), &TimelineWidget::track_context_menu_requested);
        QSignalSpy layers(w.get(), &TimelineWidget::layer_context_menu_requested);
        QPoint pos;
        // Only the y comes from the helper. The fixed x of 60 puts the click in the header column.
        if (where == u"header row 0") pos = QPoint(60, menu_at(*w, 0, 0).y());
        else if (where == u"header below") pos = QPoint(60, menu_below_rows(*w, 0).y());
        else if (where == u"locked clip") pos = menu_at(*w, 8500, 1);
        else pos = menu_at(*w, 15000, 1);
        right_click(*w, pos);
        QCOMPARE(tracks.count(), 1);
        // Below the rows there is no track, and the request then carries an empty id.
        QCOMPARE(tracks.first().at(0).toString(), track_id);
        QCOMPARE(tracks.first().at(1).toPoint(), w->mapToGlobal(pos));
        QCOMPARE(layers.count(), 0);
        // The widget only asks for the track menu by signal, so the runner must not have been
        // called.
        QVERIFY(menus.menus.isEmpty());
    }

    void nothing_above_the_rows_or_without_a_duration() {
        auto w = make_menu_widget();
        MenuRecorder menus;
        menus.install(*w);
        QSignalSpy tracks(w.get(), &TimelineWidget::track_context_menu_requested);
        right_click(*w, QPoint(500, 30));  // the embedded ruler
        // With no duration, the same header click that normally asks for a track menu must do
        // nothing, and so must a click on the unlocked empty row.
        w->set_duration(0);
        right_click(*w, QPoint(60, menu_at(*w, 0, 0).y()));
        right_click(*w, menu_at(*w, 0, 2));
        QCOMPARE(tracks.count(), 0);
        QVERIFY(menus.menus.isEmpty());
    }

    void clip_menu_selects_an_unselected_clip_alone_first() {
        auto w = make_menu_widget();
        // Selects the other clip before the spy exists, so only a selection change caused by the
        // right click is counted.
        w->set_selected_layers({QStringLiteral("b")}, QStringLiteral("b"));
        QSignalSpy selections(w.get(), &TimelineWidget::selected_layers_changed);
        QSignalSpy layers(w.get(), &TimelineWidget::layer_context_menu_requested);
        // The selection goes out before the menu request, so the menu acts
        // on the clip under the pointer.
        bool selected_before_menu = false;
        connect(w.get(), &TimelineWidget::layer_context_menu_requested, this,
                [&] { selected_before_menu = selections.count() == 1; });
        right_click(*w, menu_at(*w, 2000, 0));
        // A failed QCOMPARE leaves the test function, so checking the count first keeps first()
        // from running on an empty list.
        QCOMPARE(selections.count(), 1);
        const auto selection = selections.first().at(0).value<TimelineSelection>();
        QCOMPARE(selection.layer_ids, QStringList{"a"});
        QCOMPARE(selection.primary_id, std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(layers.count(), 1);
        QCOMPARE(layers.first().at(0).toString(), QStringLiteral("a"));
        QVERIFY(selected_before_menu);
    }

    void clip_menu_keeps_a_multi_selection() {
        auto w = make_menu_widget();
        w->set_selected_layers({QStringLiteral("a"), QStringLiteral("b")}, QStringLiteral("a"));
        QSignalSpy selections(w.get(), &TimelineWidget::selected_layers_changed);
        QSignalSpy layers(w.get(), &TimelineWidget::layer_context_menu_requested);
        // Clicks b although a is the primary clip: being part of the selection is enough to leave
        // it alone, and the menu request still names the clip under the pointer.
        right_click(*w, menu_at(*w, 6000, 0));
        QCOMPARE(selections.count(), 0);
        QCOMPARE(w->selected_layer_ids, (QSet<QString>{"a", "b"}));
        QCOMPARE(layers.count(), 1);
        QCOMPARE(layers.first().at(0).toString(), QStringLiteral("b"));
    }

    void empty_area_entries_and_gap_data() {
        QTest::addColumn<bool>("paste");
        QTest::addColumn<double>("click_ms");
        QTest::addColumn<int>("row");  // -1: below the rows
        QTest::addColumn<QString>("gap_entry");  // empty: none
        // On a row, the gap runs between that track's neighbouring clips, with 0 and the duration
        // as outer limits: 3000 to 5000 gives 2 s, and 7000 to 20000 gives 13 s even though t2 has
        // a clip inside that span.
        QTest::newRow("between two clips") << false << 4000.0 << 0 << "空白をリップル削除（00:00:02.000）";
        QTest::newRow("after the last clip, to the end") << false << 10000.0 << 0 << "空白をリップル削除（00:00:13.000）";
        QTest::newRow("before the first clip") << false << 500.0 << 0 << "空白をリップル削除（00:00:01.000）";
        QTest::newRow("track without clips") << false << 4000.0 << 2 << "空白をリップル削除（00:00:20.000）";
        // Below the rows the gap must be free on all tracks. The last clip to end is c at 9000, on
        // the locked track, so 20000 - 9000 leaves 11 s. At 8500 that clip is in the way and no
        // entry appears.
        QTest::newRow("below the rows, every track empty") << false << 15000.0 << -1 << "空白をリップル削除（00:00:11.000）";
        QTest::newRow("below the rows, a locked track's clip") << false << 8500.0 << -1 << "";
        QTest::newRow("with paste") << true << 4000.0 << 0 << "空白をリップル削除（00:00:02.000）";
    }
    void empty_area_entries_and_gap() {
        QFETCH(bool, paste);
        QFETCH(double, click_ms);
        QFETCH(int, row);
        QFETCH(QString, gap_entry);
        auto w = make_menu_widget();
        w->set_clip_paste_available(paste);
        MenuRecorder menus;
        menus.install(*w);
        right_click(*w, row >= 0 ? menu_at(*w, click_ms, row) : menu_below_rows(*w, click_ms));
        QStringList expected = ADD_ENTRIES;
        // Paste comes first with its own separator, and the gap entry goes last.
        if (paste) expected = QStringList{"ペースト", "-"} + expected;
        if (!gap_entry.isEmpty()) expected << gap_entry;
        QCOMPARE(menus.menus.size(), 1);
        QCOMPARE(menus.menus.first(), expected);
    }

    void no_gap_between_clips_3_ms_apart() {
        auto w = make_menu_widget();
        w->set_timeline_tracks({track("t1", {clip("a", 1000, 3000), clip("b", 3003, 5000)})});
        // Zoomed so far in that the 3 ms lie 150 px wide, away from both edges.
        w->set_zoom_factor(1024.0, 3001.5);
        MenuRecorder menus;
        menus.install(*w);
        const QPoint pos = menu_at(*w, 3001.5, 0);
        // Proves the click is really between the clips. Otherwise the missing gap entry could come
        // from hitting a clip instead of from the gap being too short.
        QVERIFY(!w->_clip_at(pos));
        right_click(*w, pos);
        QCOMPARE(menus.menus.size(), 1);
        QCOMPARE(menus.menus.first(), ADD_ENTRIES);
    }

    // The choice is the bare entry text, also for submenu entries. The shape column holds the
    // identifier sent with the signal, not the shown text.
    void chosen_entry_emits_with_the_playhead_data() {
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QString>("shape");
        QTest::newRow("text on a track") << "テキストを追加" << 2 << "text" << "";
        QTest::newRow("matte below the rows") << "カラーマットを追加" << -1 << "matte" << "";
        QTest::newRow("ellipse") << "楕円" << 0 << "shape" << "ellipse";
        QTest::newRow("rounded rectangle") << "角丸長方形" << 2 << "shape" << "rounded_rectangle";
        QTest::newRow("arrow below the rows") << "矢印" << -1 << "shape" << "arrow";
    }
    void chosen_entry_emits_with_the_playhead() {
        QFETCH(QString, choice);
        QFETCH(int, row);
        QFETCH(QString, signal);
        QFETCH(QString, shape);
        auto w = make_menu_widget();
        // Differs from the clicked 4000 ms, so the time check below can tell the playhead from the
        // click position.
        w->set_position(12345);
        MenuRecorder menus;
        menus.choice = choice;
        menus.install(*w);
        QSignalSpy texts(w.get(), &TimelineWidget::text_add_requested);
        QSignalSpy mattes(w.get(), &TimelineWidget::color_matte_add_requested);
        QSignalSpy shapes(w.get(), &TimelineWidget::shape_add_requested);
        // The click is at 4000 ms; the clip goes to the playhead.
        right_click(*w, row >= 0 ? menu_at(*w, 4000, row) : menu_below_rows(*w, 4000));
        QSignalSpy &spy = signal == u"text" ? texts : signal == u"matte" ? mattes : shapes;
        // The sum over all three spies shows that nothing else fired besides the expected signal.
        QCOMPARE(texts.count() + mattes.count() + shapes.count(), 1);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().at(0).toLongLong(), 12345);
        const auto track_id = spy.first().at(1).value<std::optional<QString>>();
        // A click on a row passes that track's id, and a click below the rows passes nullopt.
        QCOMPARE(track_id, row >= 0 ? std::optional<QString>(w->timeline_tracks[std::size_t(row)]->track_id) : std::nullopt);
        if (signal == u"shape") QCOMPARE(spy.first().at(2).toString(), shape);
    }

    void gap_and_paste_entries_emit_and_dismissing_emits_nothing() {
        auto w = make_menu_widget();
        w->set_clip_paste_available(true);
        MenuRecorder menus;
        menus.install(*w);
        QSignalSpy ripples(w.get(), &TimelineWidget::ripple_delete_requested);
        QSignalSpy pastes(w.get(), &TimelineWidget::clip_paste_requested);
        QSignalSpy texts(w.get(), &TimelineWidget::text_add_requested);
        right_click(*w, menu_at(*w, 4000, 0));  // dismissed
        QCOMPARE(ripples.count() + pastes.count() + texts.count(), 0);
        // The label contains the length, 20000 - 7000 = 13 s, so a wrong gap would not be found
        // and nothing would be emitted.
        menus.choice = QStringLiteral("空白をリップル削除（00:00:13.000）");
        right_click(*w, menu_at(*w, 12000, 0));
        QCOMPARE(ripples.count(), 1);
        const auto request = ripples.first().at(0).value<RippleDeleteRequest>();
        QCOMPARE(request, (RippleDeleteRequest{RippleDeleteMode::Gap, 7000, 20000}));
        menus.choice = QStringLiteral("ペースト");
        right_click(*w, menu_at(*w, 4000, 2));
        QCOMPARE(pastes.count(), 1);
        // Still one from the earlier click: pasting must not trigger a ripple delete.
        QCOMPARE(ripples.count(), 1);
    }

    void double_click_on_a_clip_asks_for_its_editor_data() {
        QTest::addColumn<bool>("razor");
        QTest::newRow("select tool") << false;
        QTest::newRow("razor") << true;
    }
    void double_click_on_a_clip_asks_for_its_editor() {
        QFETCH(bool, razor);
        auto w = make_menu_widget();
        w->set_razor_mode(razor);
        QSignalSpy edits(w.get(), &TimelineWidget::layer_edit_requested);
        QSignalSpy timing(w.get(), &TimelineWidget::layer_timing_changed);
        QSignalSpy timings(w.get(), &TimelineWidget::clips_timing_changed);
        QSignalSpy seeks(w.get(), &TimelineWidget::mouse_seek_requested);
        const QPoint pos = menu_at(*w, 2000, 0);
        // Qt delivers the second press before the double click: it starts a
        // clip drag that the double click must drop without a signal.
        QTest::mousePress(w.get(), Qt::LeftButton, {}, pos);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(w.get(), &dbl);
        // The double click itself must clear the drag, the gesture and the snap guide, so they are
        // checked before the release.
        QVERIFY(!w->_clip_drag);
        QVERIFY(!w->gesture_active());
        QVERIFY(!w->_snap_guide_ms);
        // The release that ends the double click must find nothing left to finish: no timing
        // change and no seek.
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, pos);
        QCOMPARE(edits.count(), 1);
        QCOMPARE(edits.first().at(0).toString(), QStringLiteral("a"));
        QCOMPARE(timing.count() + timings.count() + seeks.count(), 0);
    }

    void double_click_elsewhere_is_a_press_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("clip of a locked track") << "locked";
        QTest::newRow("blank track area") << "blank";
    }
    void double_click_elsewhere_is_a_press() {
        QFETCH(QString, where);
        auto w = make_menu_widget();
        QSignalSpy edits(w.get(), &TimelineWidget::layer_edit_requested);
        QSignalSpy seeks(w.get(), &TimelineWidget::mouse_seek_requested);
        const QPoint pos = where == u"locked" ? menu_at(*w, 8500, 1) : menu_at(*w, 4000, 0);
        // No press is sent before this one, so the gesture checked below can only have been
        // started by the double click.
        QMouseEvent dbl(QEvent::MouseButtonDblClick, pos, w->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(w.get(), &dbl);
        QVERIFY(w->gesture_active());  // a blank press started
        QTest::mouseRelease(w.get(), Qt::LeftButton, {}, pos);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(seeks.count(), 1);  // the blank click seeks
    }
};

// Supplies main with a QApplication, which widgets and menus need. The class with Q_OBJECT sits in
// a .cpp file, so its moc output is included after it.
QTEST_MAIN(TestTimelineWidgetMenu)
#include "tst_timeline_widget_menu.moc"
