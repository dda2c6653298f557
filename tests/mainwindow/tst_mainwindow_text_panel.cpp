// The Text page of a real main window: its rows follow the project model
// (clips added through the page, undone, changed while the page is hidden),
// the search narrows them and the counter says so, the selection stays in
// step with the window's, a delayed click opens the inline editor whose
// Ctrl+Enter commits one undo step and whose Escape discards, a double
// click opens the text dialog instead, and the enabled box switches a clip
// unless its track is locked.
#include "mainwindow/app.h"
#include "support/test_support.h"
#include "support/history_fixtures.h"
#include "timeline/text_clip_edits.h"
#include "timeline/text_panel_controller.h"
#include "timeline/text_panel_delegate.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

const QString PANEL_LOCKED_TEXT = QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
constexpr int CONTENT = int(timeline::TextPanelColumn::Content);

LayerState panel_text_clip(const QString &id, const QString &track, std::int64_t start, std::int64_t end,
                           const QString &text, int size) {
    LayerState clip = make_clip(id, ClipKind::Text, track, 1, start, end);
    clip.text_style.text = text;
    clip.text_style.font_size = size;
    clip.name = text.split(u'\n').first();
    return clip;
}

// Track "Captions" with two text clips, a locked track with one, and a
// video track; the window shows the Text page.
struct TextPanelWindow {
    test::WindowHome home_;
    std::unique_ptr<MainWindow> window;
    // Inline edits wait for the test, not for a timer.
    QList<std::function<void()>> pending;

    TextPanelWindow() {
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 10000;
        w.video_info = info;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0, QStringLiteral("Video")));
        add_track(state, make_track(QStringLiteral("t1"), 1, QStringLiteral("Captions")));
        TrackState locked = make_track(QStringLiteral("t2"), 2, QStringLiteral("Locked"));
        locked.locked = true;
        add_track(state, locked);
        add_clip(state, make_clip(QStringLiteral("v1"), ClipKind::Video, QStringLiteral("t0"), 0, 0, 8000,
                                  QStringLiteral("/nonexistent/velmora-test/a.mp4")));
        add_clip(state, panel_text_clip(QStringLiteral("a"), QStringLiteral("t1"), 1000, 3000, QStringLiteral("Hello\n\nWorld"), 48));
        add_clip(state, panel_text_clip(QStringLiteral("b"), QStringLiteral("t1"), 4000, 6000, QStringLiteral("Second"), 60));
        add_clip(state, panel_text_clip(QStringLiteral("c"), QStringLiteral("t2"), 2000, 5000, QStringLiteral("Fixed"), 48));
        timeline::sync_track_z_indices(state);
        recalculate_project_duration(state);
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        w._reset_history();
        panel().schedule = [this](int, std::function<void()> call) { pending.append(std::move(call)); };
        w.resize(1500, 900);
        w.show();
        // The page was hidden when the project came: it catches up when shown.
        show_text_page(true);
        try_until([this] { return !panel().is_dirty() && panel().row_layer_ids().size() == 3; }, 5000);
    }
    MainWindow &w() { return *window; }
    timeline::TextPanelController &panel() { return *window->_text_panel; }
    timeline::TextPanelView &view() { return *panel().view(); }
    QTableWidget *table() { return view().table; }
    void show_text_page(bool shown) {
        window->workspace->show_right_tab(shown ? QStringLiteral("text") : QStringLiteral("layer"));
    }
    int row_of(const QString &id) { return int(panel().row_layer_ids().indexOf(id)); }
    QString cell(const QString &id, int column) {
        const QTableWidgetItem *item = table()->item(row_of(id), column);
        return item ? item->text() : QStringLiteral("<none>");
    }
    QString count() { return view().count_label->text(); }
    QPoint cell_center(int row, int column) { return table()->visualItemRect(table()->item(row, column)).center(); }
    void click(int row, int column, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, modifiers, cell_center(row, column));
    }
    // What a double click delivers: press, release, double click, release.
    void double_click(int row, int column) {
        QWidget *viewport = table()->viewport();
        const QPointF at = cell_center(row, column);
        const QPointF global = viewport->mapToGlobal(at);
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            const bool down = type != QEvent::MouseButtonRelease;
            QMouseEvent event(type, at, global, Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }
    // Runs the inline edits the clicks scheduled.
    void run_pending() {
        const QList<std::function<void()>> calls = std::exchange(pending, {});
        for (const auto &call : calls) call();
    }
    QPlainTextEdit *editor() { return table()->viewport()->findChild<QPlainTextEdit *>(); }
    const LayerState &clip(const QString &id) { return window->layers.value(id)->state; }
    int steps() { return int(window->_history->undo_stack().size()); }
    QString last_label() { return window->_history->undo_stack().last()->label; }
    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
    void verify_invariants() {
        const QStringList broken = test::window_invariants(*window);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
    }
    timeline::TimelineWidget *timeline() { return qobject_cast<timeline::TimelineWidget *>(window->timeline.data()); }
};

}  // namespace

class TestMainWindowTextPanel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // ---- rows

    void rows_show_every_text_clip_in_time_order() {
        TextPanelWindow f;
        QTRY_COMPARE(f.panel().row_layer_ids(), (QStringList{"a", "c", "b"}));
        QCOMPARE(f.count(), QStringLiteral("3件"));
        QCOMPARE(f.cell("a", 0), QStringLiteral("●"));
        QCOMPARE(f.table()->item(f.row_of("a"), 0)->checkState(), Qt::Checked);
        QCOMPARE(f.cell("a", 1), f.w()._format_project_time(1000));
        QCOMPARE(f.cell("a", 2), f.w()._format_project_time(3000));
        QCOMPARE(f.cell("a", 3), QStringLiteral("Captions"));
        QCOMPARE(f.cell("a", CONTENT), QStringLiteral("Hello ↵  ↵ World"));
        QCOMPARE(f.table()->item(f.row_of("a"), CONTENT)->data(timeline::TEXT_PANEL_FULL_TEXT_ROLE).toString(),
                 QStringLiteral("Hello\n\nWorld"));
        QCOMPARE(f.cell("b", 5), QStringLiteral("60px"));
        // A clip on a locked track is greyed and its content not editable.
        const QTableWidgetItem *locked = f.table()->item(f.row_of("c"), CONTENT);
        QVERIFY(!(locked->flags() & Qt::ItemIsEditable));
        QCOMPARE(locked->foreground().color(), QColor(timeline::TEXT_PANEL_LOCKED_COLOR));
        QVERIFY(f.table()->item(f.row_of("a"), CONTENT)->flags() & Qt::ItemIsEditable);
        // Every item names its clip.
        for (int column = 0; column < timeline::TEXT_PANEL_COLUMN_COUNT; ++column)
            QCOMPARE(f.table()->item(f.row_of("b"), column)->data(Qt::UserRole).toString(), QStringLiteral("b"));
    }

    // A clip made with the page's add button shows at once; its undo takes
    // the row away again; an edit made while the page is hidden shows when
    // the page comes back.  Nobody refreshes the page by hand.
    void rows_follow_the_project_model() {
        TextPanelWindow f;
        MainWindow &w = f.w();
        QStringList dialogs;
        w.clip_creation().text_dialog_answer = [&](const TextStyle &initial, const QString &title) {
            dialogs << title;
            TextStyle style = initial;
            style.text = QStringLiteral("<b>{1}</b>");
            return std::optional<TextStyle>(style);
        };
        w._set_project_position(500);
        QTest::mouseClick(f.view().add_button, Qt::LeftButton);
        QCOMPARE(dialogs, QStringList{QStringLiteral("テキストを追加")});
        QCOMPARE(f.count(), QStringLiteral("4件"));
        const QString added = f.panel().row_layer_ids().first();  // starts first, at 0.5 s
        QCOMPARE(f.clip(added).start_ms, 500);
        QCOMPARE(f.cell(added, CONTENT), QStringLiteral("<b>{1}</b>"));  // user text as it is
        f.verify_invariants();

        QVERIFY(f.run(false));
        QCOMPARE(f.count(), QStringLiteral("3件"));
        QVERIFY(!f.panel().row_layer_ids().contains(added));
        QVERIFY(f.run(true));
        QCOMPARE(f.count(), QStringLiteral("4件"));
        f.verify_invariants();

        // Hidden: the change waits for the page.
        f.show_text_page(false);
        ProjectState state = w._project_state();
        state.layers.at("b").text_style.text = QStringLiteral("Changed elsewhere");
        state.tracks.at("t1").name = QStringLiteral("Subtitles");
        w._apply_project_state(state, {});
        QCOMPARE(f.cell("b", CONTENT), QStringLiteral("Second"));
        QVERIFY(f.panel().is_dirty());
        f.show_text_page(true);
        QTRY_COMPARE(f.cell("b", CONTENT), QStringLiteral("Changed elsewhere"));
        QCOMPARE(f.cell("b", 3), QStringLiteral("Subtitles"));
        QVERIFY(!f.panel().is_dirty());
    }

    // ---- search

    void search_narrows_rows_and_counter_data() {
        QTest::addColumn<QString>("needle");
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QString>("counter");
        QTest::newRow("empty") << QString() << QStringList{"a", "c", "b"} << QStringLiteral("3件");
        QTest::newRow("blank") << QStringLiteral("   ") << QStringList{"a", "c", "b"} << QStringLiteral("3件");
        QTest::newRow("layer name, case folded") << QStringLiteral("CAPTIONS") << QStringList{"a", "b"}
                                                 << QStringLiteral("2/3件");
        QTest::newRow("size") << QStringLiteral("60px") << QStringList{"b"} << QStringLiteral("1/3件");
        // The full text counts, not the shown preview.
        QTest::newRow("past a line break") << QStringLiteral("world") << QStringList{"a"} << QStringLiteral("1/3件");
        QTest::newRow("nothing") << QStringLiteral("zzz") << QStringList{} << QStringLiteral("0/3件");
    }
    void search_narrows_rows_and_counter() {
        QFETCH(QString, needle);
        QFETCH(QStringList, visible);
        QFETCH(QString, counter);
        TextPanelWindow f;
        f.view().search_edit->setFocus();
        QTest::keyClicks(f.view().search_edit, needle);
        QStringList shown;
        for (const QString &id : f.panel().row_layer_ids())
            if (!f.table()->isRowHidden(f.row_of(id))) shown << id;
        QCOMPARE(shown, visible);
        QCOMPARE(f.count(), counter);
        // A start time finds its row too.
        f.view().search_edit->setText(f.w()._format_project_time(4000));
        QVERIFY(!f.table()->isRowHidden(f.row_of("b")));
        f.view().search_edit->clear();
        QCOMPARE(f.count(), QStringLiteral("3件"));
    }

    // Selected rows the search hides leave the selection; the window then
    // selects the panel's remaining primary, or nothing.
    void search_deselects_hidden_rows() {
        TextPanelWindow f;
        MainWindow &w = f.w();
        f.click(f.row_of("a"), 1);
        f.click(f.row_of("b"), 1, Qt::ControlModifier);
        QCOMPARE(f.panel().selected_layer_ids(), (QStringList{"a", "b"}));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("b")));
        f.view().search_edit->setText(QStringLiteral("hello"));
        QCOMPARE(f.panel().selected_layer_ids(false), QStringList{"a"});
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("a")));
        QCOMPARE(w.project_model()->selected_layer_ids(), QStringList{"a"});
        f.view().search_edit->setText(QStringLiteral("zzz"));
        QVERIFY(f.panel().selected_layer_ids(false).isEmpty());
        QVERIFY(!w.project_model()->selected_layer_id());
    }

    // ---- selection

    void selection_stays_in_step_with_the_window() {
        TextPanelWindow f;
        MainWindow &w = f.w();
        // Three rows with Ctrl: the window takes only the primary, the
        // panel keeps all three.
        f.click(f.row_of("a"), 1);
        f.click(f.row_of("c"), 1, Qt::ControlModifier);
        f.click(f.row_of("b"), 2, Qt::ControlModifier);
        QCOMPARE(f.panel().selected_layer_ids(), (QStringList{"a", "c", "b"}));
        QCOMPARE(w.project_model()->selected_layer_ids(), QStringList{"b"});
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("b")));
        QCOMPARE(f.panel().selected_layer_id(), std::optional<QString>(QStringLiteral("b")));

        // The window's selection (a video clip among them) reaches the rows.
        w.select_layers({"v1", "c", "a"}, QStringLiteral("c"));
        QCOMPARE(f.panel().selected_layer_ids(), (QStringList{"a", "c"}));
        QCOMPARE(f.table()->currentRow(), f.row_of("c"));
        QCOMPARE(f.table()->currentColumn(), CONTENT);
        QCOMPARE(w.project_model()->selected_layer_ids().size(), 3);  // no echo narrowed it

        // A rebuild keeps the panel's own selection.
        f.w()._refresh_text_panel();
        QCOMPARE(f.panel().selected_layer_ids(), (QStringList{"a", "c"}));
    }

    // ---- inline editing

    void inline_editor_commits_with_ctrl_enter() {
        TextPanelWindow f;
        MainWindow &w = f.w();
        const int row = f.row_of("a");
        f.click(row, CONTENT);
        QVERIFY(!f.editor());  // not before the delay
        QCOMPARE(f.pending.size(), 1);
        f.run_pending();
        QPlainTextEdit *editor = f.editor();
        QVERIFY(editor);
        QCOMPARE(editor->toPlainText(), QStringLiteral("Hello\n\nWorld"));
        QCOMPARE(f.table()->rowHeight(row), timeline::TEXT_PANEL_EDITING_ROW_HEIGHT);

        QSignalSpy status(w.statusBar(), &QStatusBar::messageChanged);
        const LayerState before = f.clip("a");
        const int steps = f.steps();
        // Typing replaces the selected text; Enter alone is a line break.
        QTest::keyClicks(editor, QStringLiteral("First line of a much longer caption than forty characters"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("two"));
        QVERIFY(f.editor());
        QTest::keyClick(editor, Qt::Key_Return, Qt::ControlModifier);
        const QString typed = QStringLiteral("First line of a much longer caption than forty characters\ntwo");
        QCOMPARE(f.clip("a").text_style.text, typed);
        QCOMPARE(f.clip("a").name, typed.left(40));
        QCOMPARE(f.clip("a").width, before.width);  // only the height may grow
        QCOMPARE(f.steps(), steps + 1);
        QCOMPARE(f.last_label(), timeline::TEXT_PANEL_EDIT_LABEL);
        QVERIFY(!status.isEmpty());
        QCOMPARE(status.last().at(0).toString(), timeline::TEXT_PANEL_APPLIED_MESSAGE);
        // The timeline shows the new name, the rows the new text.
        QCOMPARE(f.timeline()->_all_clip_records().value("a").clip->name, typed.left(40));
        QTRY_COMPARE(f.cell("a", CONTENT), typed.split(u'\n').join(QStringLiteral(" ↵ ")));
        QTRY_COMPARE(f.table()->rowHeight(f.row_of("a")), timeline::TEXT_PANEL_ROW_HEIGHT);
        f.verify_invariants();

        QVERIFY(f.run(false));
        QCOMPARE(f.clip("a").text_style.text, QStringLiteral("Hello\n\nWorld"));
        QCOMPARE(f.clip("a").name, before.name);
        QTRY_COMPARE(f.cell("a", CONTENT), QStringLiteral("Hello ↵  ↵ World"));
        f.verify_invariants();
        QVERIFY(f.run(true));
        QCOMPARE(f.clip("a").text_style.text, typed);
        f.verify_invariants();
    }

    void inline_editor_discards_or_records_nothing_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("escape discards") << QStringLiteral("Thrown away") << int(Qt::Key_Escape);
        QTest::newRow("unchanged text records nothing") << QString() << int(Qt::Key_Return);
    }
    void inline_editor_discards_or_records_nothing() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        TextPanelWindow f;
        f.click(f.row_of("b"), CONTENT);
        f.run_pending();
        QPlainTextEdit *editor = f.editor();
        QVERIFY(editor);
        QSignalSpy status(f.w().statusBar(), &QStatusBar::messageChanged);
        if (!typed.isEmpty()) QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key(key), key == Qt::Key_Return ? Qt::ControlModifier : Qt::NoModifier);
        QTRY_VERIFY(!f.editor());
        QCOMPARE(f.clip("b").text_style.text, QStringLiteral("Second"));
        QCOMPARE(f.steps(), 0);
        for (const QList<QVariant> &message : status)
            QVERIFY2(message.at(0).toString() != timeline::TEXT_PANEL_APPLIED_MESSAGE, "applied message shown");
        QCOMPARE(f.cell("b", CONTENT), QStringLiteral("Second"));
    }

    // A double click within the delay opens the dialog and no inline
    // editor; neither does a click elsewhere, nor a click with two rows
    // selected, nor a click on a locked clip's content.
    void only_a_lone_click_opens_the_inline_editor() {
        TextPanelWindow f;
        MainWindow &w = f.w();
        QStringList dialogs;
        w.clip_creation().text_dialog_answer = [&](const TextStyle &initial, const QString &title) {
            dialogs << title + u'|' + initial.text;
            return std::optional<TextStyle>();
        };
        f.double_click(f.row_of("b"), CONTENT);
        QCOMPARE(f.pending.size(), 1);  // the first click's edit, cancelled by the second
        QTRY_COMPARE(dialogs, QStringList{QStringLiteral("テキストを編集|Second")});
        f.run_pending();
        QVERIFY(!f.editor());

        // A later click on another cell cancels the pending edit.
        f.click(f.row_of("b"), CONTENT);
        f.click(f.row_of("b"), 1);
        f.run_pending();
        QVERIFY(!f.editor());

        // Two rows selected.
        f.click(f.row_of("a"), 1);
        f.click(f.row_of("b"), CONTENT, Qt::ControlModifier);
        f.run_pending();
        QVERIFY(!f.editor());

        // A locked clip.
        f.click(f.row_of("c"), CONTENT);
        f.run_pending();
        QVERIFY(!f.editor());

        // And the lone click does open it.
        f.click(f.row_of("b"), CONTENT);
        f.run_pending();
        QVERIFY(f.editor());
        QCOMPARE(dialogs.size(), 1);
        // Closing the window with the editor open commits nothing into a
        // window half torn down.
        f.window.reset();
    }

    // ---- enabled box

    void enabled_box_switches_the_clip() {
        TextPanelWindow f;
        QTableWidgetItem *box = f.table()->item(f.row_of("a"), 0);
        box->setCheckState(Qt::Unchecked);  // as a click on the box does
        QVERIFY(!f.clip("a").enabled);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), timeline::TEXT_PANEL_ENABLED_LABEL);
        QTRY_COMPARE(f.cell("a", 0), QStringLiteral("○"));
        f.verify_invariants();
        QVERIFY(f.run(false));
        QVERIFY(f.clip("a").enabled);
        QTRY_COMPARE(f.cell("a", 0), QStringLiteral("●"));
        QVERIFY(f.run(true));
        QVERIFY(!f.clip("a").enabled);
        f.verify_invariants();
    }

    void enabled_box_of_a_locked_clip_is_refused() {
        TextPanelWindow f;
        QSignalSpy status(f.w().statusBar(), &QStatusBar::messageChanged);
        f.table()->item(f.row_of("c"), 0)->setCheckState(Qt::Unchecked);
        QVERIFY(f.clip("c").enabled);
        QCOMPARE(f.steps(), 0);
        QVERIFY(!status.isEmpty());
        QCOMPARE(status.last().at(0).toString(), PANEL_LOCKED_TEXT);
        // The rebuild puts the box back.
        QTRY_COMPARE(f.table()->item(f.row_of("c"), 0)->checkState(), Qt::Checked);
    }
};

int main(int argc, char **argv) {
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    TestMainWindowTextPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_text_panel.moc"
