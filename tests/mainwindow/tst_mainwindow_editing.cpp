// Timeline editing through the main window: a real drag on the real timeline
// widget becomes one frame-aligned history step that the timeline and the
// layer table show at once, and undo and redo bring both back; locks and the
// target track through the window; the paused preview following a drag and
// the layer table's enable box.
#include "core/sequence_timecode.h"
#include "mainwindow/app.h"
#include "media/media_values.h"
#include "support/history_fixtures.h"
#include "timeline/layer_table.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"
#include "playback/layer_runtime.h"
#include "playback/preview_player.h"
#include "support/test_support.h"
#include "support/test_time.h"
#include "window_fixture.h"

#include <QSignalSpy>
#include <QClipboard>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QVideoSink>
#include <QtTest>

#include <functional>

using namespace velmora;
using namespace velmora::testing;

namespace {

struct EditingWindow {
    std::unique_ptr<MainWindow> window;

    // `adjust` changes the small project before the window takes it.
    explicit EditingWindow(const std::function<void(ProjectState &)> &adjust = {}) {
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        ProjectState state = small_project();
        state.sequence_fps_num = 30000;
        state.sequence_fps_den = 1001;
        if (adjust) adjust(state);
        test::open_test_project(w, state);
        timeline()->resize(1000 + 128 + 10, 500);
        timeline()->set_timeline_snap_enabled(false);
        timeline()->set_sequence_timecode(30000, 1001, QStringLiteral("NDF"));
        timeline()->set_duration(10000);
        w._refresh_layer_tracks();
        show_layer_page(true);
        w._refresh_layer_table();
    }
    void show_layer_page(bool shown) {
        window->layout_view->right_tabs->setCurrentIndex(shown ? window->workspace->right_tab_index(QStringLiteral("layer")) : 0);
    }
    MainWindow &w() { return *window; }
    timeline::TimelineWidget *timeline() const { return qobject_cast<timeline::TimelineWidget *>(window->timeline.data()); }
    timeline::LayerTableWidget *table() const { return qobject_cast<timeline::LayerTableWidget *>(window->layer_table.data()); }
    const LayerState &clip(const char *id) { return window->layers.value(QString::fromLatin1(id))->state; }
    bool run(bool redo) {
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }
    int row_of(const QString &track_id) const {
        const auto &rows = timeline()->timeline_tracks;
        for (int i = 0; i < int(rows.size()); ++i)
            if (rows[std::size_t(i)]->track_id == track_id) return i;
        return -1;
    }
    QPoint at(double ms, const QString &track_id) const {
        const int row = row_of(track_id);
        return QPoint(int(std::lround(timeline()->_x_for_ms(ms))),
                      int(timeline()->_row_top(row) + timeline()->_track_height_for_row(row) / 2.0));
    }
    // The start shown by the timeline payload and the layer table for a clip.
    std::int64_t timeline_start(const QString &id) const {
        return timeline()->_all_clip_records().value(id).clip->start_ms;
    }
    QString table_start(const QString &id) const {
        const int row = table()->row_for_layer_id(id);
        return table()->layer_model->row_at(row)->cells.at(7);
    }
};

void verify_invariants(MainWindow &w) {
    const QStringList broken = test::window_invariants(w);
    QVERIFY2(broken.isEmpty(), broken.join("; ").toUtf8().constData());
}

// The picture-only probe result of the generated clip (4 s, 160x90).
VideoInfo clip_info() {
    VideoInfo info;
    info.duration_ms = 4000;
    info.width = 160;
    info.height = 90;
    info.fps = 25.0;
    return info;
}

// v1 reads the generated clip: its runtime gets the probe result, and a
// paused pass at `position_ms` gives it a player (with a sink standing in
// for the canvas that presents its frames) that has loaded and sought there.
bool load_v1_player(EditingWindow &f, QVideoSink &sink, qint64 position_ms) {
    MainWindow &w = f.w();
    const std::shared_ptr<LayerRuntime> v1 = w.layers.value(QStringLiteral("v1"));
    if (!v1) return false;
    v1->video_info = clip_info();
    v1->offline = false;
    w._follow_playhead(position_ms);
    w._sync_overlay_players(position_ms, true);
    if (!v1->player) return false;
    v1->player->setVideoSink(&sink);
    return QTest::qWaitFor([&] {
        return v1->player && preview_media_ready(v1->player->mediaStatus()) && !v1->pending_seek_ms &&
               std::abs(v1->player->position() - position_ms) <= 40;
    }, 20000);
}

// A context menu chooser picking the action with the text (searched through
// submenus), recording every menu's top-level texts.
std::function<QAction *(QMenu *, const QPoint &)> choose_action(const QString &text, QStringList *shown = nullptr) {
    return [text, shown](QMenu *menu, const QPoint &) -> QAction * {
        std::function<QAction *(QMenu *)> find = [&](QMenu *m) -> QAction * {
            for (QAction *a : m->actions()) {
                if (a->menu())
                    if (QAction *inner = find(a->menu())) return inner;
                if (a->text() == text) return a;
            }
            return nullptr;
        };
        if (shown) {
            shown->clear();
            for (QAction *a : menu->actions()) *shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return find(menu);
    };
}

int timeline_clip_count(EditingWindow &f) { return int(f.timeline()->_all_clip_records().size()); }

}  // namespace

class TestMainWindowEditing : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir media_;
    QString clip_;  // 4 s of picture only, 160x90 at 25 fps

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        if (velmora::testing::find_program(QStringLiteral("ffmpeg")).isEmpty()) return;
        clip_ = media_.filePath(QStringLiteral("v1.mp4"));
        QString error;
        QVERIFY2(velmora::testing::make_test_video(clip_, 4.0, QStringLiteral("25"), 0, &error), qPrintable(error));
    }
    void init() { test::WindowHome::clear_settings(); }

    // A paused preview shows the source time the playhead falls on: after a
    // drag moves v1 later, its paused player is sought to the new source
    // time at once (1500 ms playhead, start s: source 1500 - s), not left
    // at the old one.
    // Splitting a paused clip with the playhead in its right-hand piece:
    // that piece goes on in the left piece's player (no new decoder); with
    // the playhead in the left piece, the left piece keeps it.
    void a_paused_split_hands_the_player_to_the_piece_under_the_playhead_data() {
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<bool>("moves");
        QTest::newRow("playhead in the right piece") << qint64(2000) << true;
        QTest::newRow("playhead in the left piece") << qint64(1000) << false;
    }
    void a_paused_split_hands_the_player_to_the_piece_under_the_playhead() {
        QFETCH(qint64, playhead);
        QFETCH(bool, moves);
        if (clip_.isEmpty()) QSKIP("ffmpeg is not installed");
        EditingWindow f([&](ProjectState &state) { state.layers.at("v1").path = clip_; });
        MainWindow &w = f.w();
        QVideoSink sink;
        QVERIFY(load_v1_player(f, sink, playhead));
        const std::shared_ptr<LayerRuntime> v1 = w.layers.value(QStringLiteral("v1"));
        const QPointer<QMediaPlayer> player = v1->player;
        const qint64 created = w._preview->diagnostics().player_created_total;
        w.split_clip_at(QStringLiteral("v1"), 1502);  // frame 45 of the 29.97 fps sequence
        QString right;
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime->state.path == clip_ && runtime->state.start_ms == 1502) right = id;
        });
        QVERIFY(!right.isEmpty());
        const std::shared_ptr<LayerRuntime> piece = w.layers.value(right);
        QCOMPARE(piece->player.data() == player.data(), moves);
        QCOMPARE(v1->player.data() == player.data(), !moves);
        QCOMPARE(w._preview->diagnostics().player_transfer_total, moves ? 1 : 0);
        QCOMPARE(w._preview->diagnostics().player_created_total, created);
        verify_invariants(w);
    }

    void paused_player_follows_a_drag_of_its_clip() {
        if (clip_.isEmpty()) QSKIP("ffmpeg is not installed");
        EditingWindow f([&](ProjectState &state) { state.layers.at("v1").path = clip_; });
        MainWindow &w = f.w();
        QVideoSink sink;
        QVERIFY(load_v1_player(f, sink, 1500));
        const std::shared_ptr<LayerRuntime> v1 = w.layers.value(QStringLiteral("v1"));
        const QPoint from = f.at(500, "t0");
        QTest::mousePress(f.timeline(), Qt::LeftButton, {}, from);
        QTest::mouseMove(f.timeline(), from + QPoint(26, 0));
        QTest::mouseMove(f.timeline(), from + QPoint(52, 0));
        QTest::mouseRelease(f.timeline(), Qt::LeftButton, {}, from + QPoint(52, 0));
        const std::int64_t start = f.clip("v1").start_ms;
        QVERIFY2(start >= 300 && start <= 900, qPrintable(QString::number(start)));
        QCOMPARE(w.project_model()->project_position_ms(), 1500);
        QVERIFY(v1->player);
        const qint64 wanted = 1500 - start;
        QVERIFY(QTest::qWaitFor([&] {
            return v1->player && !v1->pending_seek_ms && std::abs(v1->player->position() - wanted) <= 40;
        }, 10000));
        QVERIFY(!w._preview->playing());
    }

    // The layer table's enable box and the clip's menu are one road: the
    // unticked clip leaves the preview at once (its canvas item hidden, its
    // player no longer active), and ticking it brings it back.
    void unticking_the_enable_box_takes_the_clip_out_of_the_preview() {
        if (clip_.isEmpty()) QSKIP("ffmpeg is not installed");
        EditingWindow f([&](ProjectState &state) { state.layers.at("v1").path = clip_; });
        MainWindow &w = f.w();
        QVideoSink sink;
        QVERIFY(load_v1_player(f, sink, 1500));
        const std::shared_ptr<LayerRuntime> v1 = w.layers.value(QStringLiteral("v1"));
        QVERIFY(w._preview->active_preview_ids().contains(QStringLiteral("v1")));
        if (v1->item) QVERIFY(v1->item->is_visible());
        const qsizetype steps = w._history->undo_stack().size();
        const int row = f.table()->row_for_layer_id("v1");
        QVERIFY(f.table()->layer_model->setData(f.table()->layer_model->index(row, 0), Qt::Unchecked,
                                                Qt::CheckStateRole));
        QVERIFY(!f.clip("v1").enabled);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QVERIFY(!w._preview->active_preview_ids().contains(QStringLiteral("v1")));
        if (v1->item) QVERIFY(!v1->item->is_visible());
        QVERIFY(f.table()->layer_model->setData(f.table()->layer_model->index(row, 0), Qt::Checked,
                                                Qt::CheckStateRole));
        QVERIFY(f.clip("v1").enabled);
        QVERIFY(w._preview->active_preview_ids().contains(QStringLiteral("v1")));
        if (v1->item) QVERIFY(v1->item->is_visible());
    }

    void drag_moves_clip_as_one_frame_aligned_step() {
        EditingWindow f;
        MainWindow &w = f.w();
        const Json before = editable_snapshot(w._project_state()).to_json();
        const qsizetype steps = w._history->undo_stack().size();
        const QPoint from = f.at(2000, "t1");
        // Measured on the scale of the drag: the edit gives the timeline the
        // new sequence duration, which rescales the view.
        const std::int64_t requested = 1000 + f.timeline()->_ms_for_x(from.x() + 40) - f.timeline()->_ms_for_x(from.x());
        QTest::mousePress(f.timeline(), Qt::LeftButton, {}, from);
        QTest::mouseMove(f.timeline(), from + QPoint(20, 0));
        QTest::mouseMove(f.timeline(), from + QPoint(40, 0));
        QTest::mouseRelease(f.timeline(), Qt::LeftButton, {}, from + QPoint(40, 0));
        const std::int64_t frame = sequence_timecode::frame_index_from_ms(requested, 30000, 1001);
        const std::int64_t expected = sequence_timecode::ms_from_frame_index(frame, 30000, 1001);
        QCOMPARE(f.clip("x1").start_ms, expected);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("1クリップを一括移動"));
        QCOMPARE(f.timeline_start("x1"), expected);
        QCOMPARE(f.table_start("x1"), w._format_project_time(expected));
        verify_invariants(w);
        const Json after = editable_snapshot(w._project_state()).to_json();

        QVERIFY(f.run(false));
        QVERIFY(editable_snapshot(w._project_state()).to_json() == before);
        verify_invariants(w);
        QVERIFY(f.run(true));
        QVERIFY(editable_snapshot(w._project_state()).to_json() == after);
        verify_invariants(w);
    }

    // A fade handle dragged on the real timeline sets the clip's fade in
    // the model as one history step; the rows show the model's value, and
    // undo and redo bring both back.
    void fade_handle_drag_is_one_undoable_step() {
        EditingWindow f;
        MainWindow &w = f.w();
        timeline::TimelineWidget *tl = f.timeline();
        const qsizetype steps = w._history->undo_stack().size();
        const auto fade_shown = [tl] { return tl->_all_clip_records().value(QStringLiteral("x1")).clip->visual_fade_in_ms; };
        const QRectF rect = tl->_clip_rect(f.row_of("t1"), *tl->_all_clip_records().value(QStringLiteral("x1")).clip);
        const QPoint from(int(std::lround(tl->_x_for_ms(1000))), int(std::lround(timeline::opacity_y(rect, 1.0))));
        const QPoint to = from + QPoint(50, 0);
        const std::int64_t expected = tl->_ms_for_x(to.x()) - 1000;
        QVERIFY(expected > 0);
        QTest::mousePress(tl, Qt::LeftButton, {}, from);
        QVERIFY(tl->_fade_drag.has_value());
        QTest::mouseMove(tl, from + QPoint(25, 0));
        QTest::mouseMove(tl, to);
        QTest::mouseRelease(tl, Qt::LeftButton, {}, to);
        QCOMPARE(f.clip("x1").visual_fade_in_ms, expected);
        QCOMPARE(f.clip("x1").visual_fade_out_ms, std::int64_t(0));
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("タイムライン上で映像フェードを変更"));
        QCOMPARE(fade_shown(), expected);
        verify_invariants(w);

        QVERIFY(f.run(false));
        QCOMPARE(f.clip("x1").visual_fade_in_ms, std::int64_t(0));
        QCOMPARE(fade_shown(), std::int64_t(0));
        QVERIFY(f.run(true));
        QCOMPARE(f.clip("x1").visual_fade_in_ms, expected);
        QCOMPARE(fade_shown(), expected);
    }

    void drag_above_rows_makes_new_track_in_one_step() {
        EditingWindow f;
        MainWindow &w = f.w();
        const qsizetype steps = w._history->undo_stack().size();
        const QPoint from = f.at(2000, "t1");
        QTest::mousePress(f.timeline(), Qt::LeftButton, {}, from);
        QTest::mouseMove(f.timeline(), from + QPoint(0, 10));
        QTest::mouseMove(f.timeline(), QPoint(from.x(), int(f.timeline()->_timeline_top) - 10));
        const qsizetype tracks_before = w.project_model()->state().tracks.size();
        QTest::mouseRelease(f.timeline(), Qt::LeftButton, {}, QPoint(from.x(), int(f.timeline()->_timeline_top) - 10));
        QCOMPARE(w.project_model()->state().tracks.size(), tracks_before + 1);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        const QString track = f.clip("x1").track_id;
        QCOMPARE(f.row_of(track), 0);  // the new track is on top in the timeline
        verify_invariants(w);
        QVERIFY(f.run(false));
        QCOMPARE(w.project_model()->state().tracks.size(), 2);
        verify_invariants(w);
    }

    // The V box of a row switches its track's video as the header's button
    // does: the box stays as the user left it, the timeline row follows,
    // and undo brings both back.
    void unticking_the_video_box_switches_the_track_as_one_step() {
        EditingWindow f;
        MainWindow &w = f.w();
        const qsizetype steps = w._history->undo_stack().size();
        const int row = f.table()->row_for_layer_id("v1");
        const QModelIndex box = f.table()->layer_model->index(row, 3);
        QCOMPARE(box.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QVERIFY(f.table()->layer_model->setData(box, Qt::Unchecked, Qt::CheckStateRole));
        QVERIFY(!w.project_model()->state().tracks.find(QStringLiteral("t0"))->video_enabled);
        const int shown_row = f.table()->row_for_layer_id("v1");
        QCOMPARE(f.table()->layer_model->index(shown_row, 3).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!f.timeline()->timeline_tracks[std::size_t(f.row_of("t0"))]->video_enabled);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QVERIFY(f.run(false));
        QVERIFY(w.project_model()->state().tracks.find(QStringLiteral("t0"))->video_enabled);
        QTRY_VERIFY(f.timeline()->timeline_tracks[std::size_t(f.row_of("t0"))]->video_enabled);
        verify_invariants(w);
    }

    // The V and A boxes, clicked in the shown table, switch the track's
    // video or sound as one undo step; every row of the track shows the
    // switch, after the click, after undo and after redo.
    void track_boxes_follow_clicks_undo_and_redo_data() {
        QTest::addColumn<int>("column");
        QTest::newRow("video") << 3;
        QTest::newRow("audio") << 4;
    }
    void track_boxes_follow_clicks_undo_and_redo() {
        QFETCH(int, column);
        EditingWindow f;
        MainWindow &w = f.w();
        // v1's source has a sound stream, so its track offers the A box.
        VideoInfo info;
        info.duration_ms = 6000;
        info.width = 160;
        info.height = 90;
        info.fps = 25.0;
        info.has_audio = true;
        info.audio_streams = {AudioStreamInfo{}};
        w.layers.value(QStringLiteral("v1"))->video_info = info;
        w._refresh_layer_table();
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Showing the window restores the saved page; the layer page is
        // brought to the front again.
        f.show_layer_page(true);
        timeline::LayerTableWidget *table = f.table();
        QTRY_VERIFY(table->isVisible());
        const auto channel = [&] {
            const TrackState &track = *w.project_model()->state().tracks.find(QStringLiteral("t0"));
            return column == 3 ? track.video_enabled : track.audio_enabled;
        };
        // The box of every row of t0, as the table shows it.
        const auto boxes_read = [&](bool expected) {
            for (const char *id : {"v1", "v2"}) {
                const int row = table->row_for_layer_id(QString::fromLatin1(id));
                if (row < 0) return false;
                const QVariant state = table->layer_model->index(row, column).data(Qt::CheckStateRole);
                if (!state.isValid() || state.toInt() != int(expected ? Qt::Checked : Qt::Unchecked)) return false;
            }
            return true;
        };
        const auto indicator_of = [&](const char *id) {
            const QModelIndex index = table->layer_model->index(table->row_for_layer_id(QString::fromLatin1(id)), column);
            table->scrollTo(index);
            QStyleOptionViewItem option;
            option.initFrom(table->viewport());
            option.rect = table->visualRect(index);
            option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
            option.text = index.data(Qt::DisplayRole).toString();
            option.displayAlignment = Qt::AlignCenter;
            return table->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table->viewport());
        };
        const auto click_box = [&] { QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, indicator_of("v1").center()); };
        // The painted box of v2's row (which the click does not touch).
        const auto painted = [&] { return table->viewport()->grab(indicator_of("v2")).toImage(); };
        QVERIFY(channel());
        QVERIFY(boxes_read(true));
        const QImage ticked = painted();
        const qsizetype steps = w._history->undo_stack().size();

        click_box();
        QVERIFY(!channel());
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QTRY_VERIFY(boxes_read(false));
        const QImage unticked = painted();
        QVERIFY(unticked != ticked);

        QVERIFY(f.run(false));
        QVERIFY(channel());
        QTRY_VERIFY(boxes_read(true));
        QTRY_VERIFY(painted() == ticked);

        QVERIFY(f.run(true));
        QVERIFY(!channel());
        QTRY_VERIFY(boxes_read(false));
        QTRY_VERIFY(painted() == unticked);

        // Ticked again by a click: one more step, and the boxes follow.
        click_box();
        QVERIFY(channel());
        QCOMPARE(w._history->undo_stack().size(), steps + 2);
        QTRY_VERIFY(boxes_read(true));
        QTRY_VERIFY(painted() == ticked);
        verify_invariants(w);
    }

    void locked_track_refuses_target_and_locking_clears_it() {
        EditingWindow f;
        MainWindow &w = f.w();
        w._set_target_track_id(QStringLiteral("t0"));
        QCOMPARE(w.target_track_id, std::optional<QString>(QStringLiteral("t0")));
        const qsizetype steps = w._history->undo_stack().size();
        // The lock box of a row of t0, clicked through the model.
        const int row = f.table()->row_for_layer_id("v1");
        QVERIFY(f.table()->layer_model->setData(f.table()->layer_model->index(row, 5), Qt::Checked, Qt::CheckStateRole));
        QVERIFY(w._track_is_locked("t0"));
        QVERIFY(!w.target_track_id);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("レイヤーをロック"));
        QVERIFY(f.timeline()->timeline_tracks[std::size_t(f.row_of("t0"))]->locked);
        w._set_target_track_id(QStringLiteral("t0"));
        QVERIFY(!w.target_track_id);
        QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("L1")));
        // A drag on a locked clip is a blank press: nothing moves.
        const QPoint from = f.at(1000, "t0");
        QTest::mousePress(f.timeline(), Qt::LeftButton, {}, from);
        QTest::mouseMove(f.timeline(), from + QPoint(40, 0));
        QTest::mouseRelease(f.timeline(), Qt::LeftButton, {}, from + QPoint(40, 0));
        QCOMPARE(f.clip("v1").start_ms, std::int64_t(0));
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
    }

    void hidden_layer_page_defers_table_until_shown() {
        EditingWindow f;
        MainWindow &w = f.w();
        f.show_layer_page(false);
        const QString shown_before = f.table_start("x1");
        const QPoint from = f.at(2000, "t1");
        QTest::mousePress(f.timeline(), Qt::LeftButton, {}, from);
        QTest::mouseMove(f.timeline(), from + QPoint(60, 0));
        QTest::mouseRelease(f.timeline(), Qt::LeftButton, {}, from + QPoint(60, 0));
        QVERIFY(f.clip("x1").start_ms > 1000);
        QCOMPARE(f.table_start("x1"), shown_before);  // no row work while hidden
        QVERIFY(w._layer_table_rows->is_dirty());
        const qint64 full_before = w._layer_table_rows->counters().full_refresh_total;
        f.show_layer_page(true);
        QTRY_VERIFY(!w._layer_table_rows->is_dirty());
        QCOMPARE(w._layer_table_rows->counters().full_refresh_total, full_before + 1);
        QCOMPARE(f.table_start("x1"), w._format_project_time(f.clip("x1").start_ms));
    }

    // Ctrl+K's command splits the primary clip at the playhead: the timeline
    // and the layer table show both parts at once, undo and redo bring them
    // back, and the status names the cut.
    void split_at_playhead_reaches_timeline_and_table() {
        EditingWindow f;
        MainWindow &w = f.w();
        w.select_layers({QStringLiteral("x1"), QStringLiteral("v1")}, QStringLiteral("x1"));
        w._follow_playhead(2000);  // between frames 59 and 60 at 29.97 fps: the cut lands on frame 60
        const int clips = timeline_clip_count(f);
        w.split_selected_at_playhead();
        QCOMPARE(timeline_clip_count(f), clips + 1);
        QCOMPARE(f.clip("x1").end_ms, std::int64_t(2002));
        QCOMPARE(f.clip("v1").end_ms, std::int64_t(4000));  // only the primary is split
        const QString right = *w.project_model()->selected_layer_id();
        QVERIFY(right != QStringLiteral("x1"));
        QCOMPARE(f.timeline_start(right), std::int64_t(2002));
        QCOMPARE(f.table_start(right), w._format_project_time(2002));
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("クリップを分割"));
        QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("クリップを分割しました：")));
        verify_invariants(w);
        QVERIFY(f.run(false));
        QCOMPARE(timeline_clip_count(f), clips);
        QCOMPARE(f.clip("x1").end_ms, std::int64_t(3000));
        verify_invariants(w);
        QVERIFY(f.run(true));
        QCOMPARE(timeline_clip_count(f), clips + 1);
        verify_invariants(w);
        // A cut on the clip's edge is refused with its message and no step.
        const qsizetype steps = w._history->undo_stack().size();
        w.split_clip_at(QStringLiteral("v1"), 4000);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("分割位置はクリップの内側に指定してください。"));
        QCOMPARE(w._history->undo_stack().size(), steps);
    }

    // The clip menu's delete and the track menu's delete through the window's
    // menu seams: each one step the timeline and table show.
    void clip_and_track_menus_delete() {
        EditingWindow f;
        MainWindow &w = f.w();
        QStringList shown;
        w._context_menu_chooser = choose_action(QStringLiteral("削除"), &shown);
        w._show_layer_context_menu(QStringLiteral("x1"), {});
        QVERIFY(shown.contains(QStringLiteral("テキストを編集")));
        QVERIFY(!w.layers.contains(QStringLiteral("x1")));
        QVERIFY(!f.timeline()->_all_clip_records().contains(QStringLiteral("x1")));
        QCOMPARE(f.table()->row_for_layer_id(QStringLiteral("x1")), -1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("1クリップを削除"));
        verify_invariants(w);
        QVERIFY(f.run(false));
        QVERIFY(f.timeline()->_all_clip_records().contains(QStringLiteral("x1")));

        // The track menu: the delete entry names the clips; the question is answered.
        QStringList questions;
        w._question_answer = [&](const QString &title, const QString &text) {
            questions << title + u'|' + text;
            return true;
        };
        w._set_target_track_id(QStringLiteral("t0"));
        w._context_menu_chooser = choose_action(QStringLiteral("レイヤーを削除（素材 2件を含む）"), &shown);
        w._show_track_context_menu(QStringLiteral("t0"), {});
        QCOMPARE(questions.size(), 1);
        QVERIFY(!w.project_model()->state().tracks.contains(QStringLiteral("t0")));
        QVERIFY(!w.layers.contains(QStringLiteral("v1")) && !w.layers.contains(QStringLiteral("v2")));
        QCOMPARE(f.row_of(QStringLiteral("t0")), -1);
        QVERIFY(!w.target_track_id);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("レイヤーを削除"));
        verify_invariants(w);
        QVERIFY(f.run(false));
        QVERIFY(w.layers.contains(QStringLiteral("v1")) && f.row_of(QStringLiteral("t0")) >= 0);
        // Below the last track only the add entry is offered.
        w._context_menu_chooser = choose_action(QString(), &shown);
        w._show_track_context_menu(QString(), {});
        QCOMPARE(shown, QStringList{QStringLiteral("レイヤーを追加")});
    }

    // Delete pressed twice in the layer table: the first takes the clip the
    // user clicked on the timeline, the second takes nothing, because no
    // other clip was selected in its place (the project's first clip, on
    // another track, used to be).  Neither the timeline nor the table shows
    // a selection between the two.
    void a_second_delete_takes_no_clip_the_user_did_not_pick() {
        EditingWindow f;
        MainWindow &w = f.w();
        QTest::mouseClick(f.timeline(), Qt::LeftButton, {}, f.at(2000, "t1"));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("x1")));
        const int clips = timeline_clip_count(f);
        const qsizetype steps = w._history->undo_stack().size();
        QTest::keyClick(f.table(), Qt::Key_Delete);
        QCOMPARE(timeline_clip_count(f), clips - 1);
        QVERIFY(!f.timeline()->_all_clip_records().contains(QStringLiteral("x1")));
        QVERIFY2(f.timeline()->selected_layer_ids.isEmpty(), qPrintable(QStringList(f.timeline()->selected_layer_ids.values()).join(',')));
        QVERIFY(f.table()->selectionModel()->selectedRows().isEmpty());
        QTest::keyClick(f.table(), Qt::Key_Delete);
        QCOMPARE(timeline_clip_count(f), clips - 1);
        QVERIFY(f.timeline()->_all_clip_records().contains(QStringLiteral("v1")));
        QVERIFY(f.table()->row_for_layer_id(QStringLiteral("v1")) >= 0);
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("1クリップを削除"));
    }

    // A razor click between two frames cuts on the nearest frame boundary,
    // as a drag moves by whole frames: both pieces the timeline shows meet
    // on the frame grid of the 29.97 fps sequence.
    void razor_click_cuts_on_the_frame_grid() {
        EditingWindow f;
        MainWindow &w = f.w();
        w.set_timeline_tool(QStringLiteral("razor"));
        timeline::TimelineWidget &view = *f.timeline();
        // A pixel inside x1 (1000..3000) whose time lies between two frames.
        QPoint at = f.at(2000, "t1");
        std::int64_t clicked = view._ms_for_x(at.x());
        while (sequence_timecode::quantize_ms(clicked, 30000, 1001) == clicked) {
            at.rx() += 1;
            clicked = view._ms_for_x(at.x());
        }
        QVERIFY(clicked > 1000 && clicked < 3000);
        const std::int64_t frame = sequence_timecode::quantize_ms(clicked, 30000, 1001);
        const int clips = timeline_clip_count(f);
        QTest::mouseClick(&view, Qt::LeftButton, {}, at);
        QCOMPARE(timeline_clip_count(f), clips + 1);
        const auto shown = view._all_clip_records();
        QCOMPARE(shown.value(QStringLiteral("x1")).clip->end_ms, frame);
        const QString right = *w.project_model()->selected_layer_id();
        QCOMPARE(shown.value(right).clip->start_ms, frame);
        QCOMPARE(shown.value(right).clip->end_ms, std::int64_t(3000));
        QCOMPARE(f.table_start(right), w._format_project_time(frame));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("クリップを分割しました：%1").arg(media::format_ms(double(frame))));
        verify_invariants(w);
    }

    // Adding a track (the track menu below the last row) leaves every clip
    // in the colour the timeline drew it in; the clips' colours used to
    // follow their row's place, so a new track on top recoloured them all.
    // The colour read is the one painted: the commonest pixel of each
    // clip's body in a grab of the timeline (names, badges and outlines
    // cover only a little of it).
    void clips_keep_their_colours_when_a_track_is_added() {
        EditingWindow f;
        MainWindow &w = f.w();
        w.select_layers({});
        const auto painted = [&] {
            timeline::TimelineWidget &view = *f.timeline();
            const QImage shot = view.grab().toImage();
            const qreal ratio = shot.devicePixelRatio();
            QHash<QString, QColor> out;
            const auto records = view._all_clip_records();
            for (auto it = records.cbegin(); it != records.cend(); ++it) {
                const QRect body = view._clip_rect(it.value().row, *it.value().clip).adjusted(3, 3, -3, -3).toAlignedRect();
                QHash<QRgb, int> counts;
                for (int y = body.top(); y <= body.bottom(); ++y)
                    for (int x = body.left(); x <= body.right(); ++x)
                        ++counts[shot.pixel(int(x * ratio), int(y * ratio))];
                QRgb commonest = 0;
                for (auto c = counts.cbegin(); c != counts.cend(); ++c)
                    if (c.value() > counts.value(commonest)) commonest = c.key();
                out.insert(it.key(), QColor::fromRgb(commonest));
            }
            return out;
        };
        // The rows' own shades alternate by a few levels under the clips'
        // translucent bodies; another palette colour is far further off.
        const auto same = [](const QHash<QString, QColor> &got, const QHash<QString, QColor> &expected) {
            if (got.keys().size() != expected.size()) return false;
            for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
                const QColor shown = got.value(it.key());
                if (std::abs(shown.red() - it->red()) > 3 || std::abs(shown.green() - it->green()) > 3 ||
                    std::abs(shown.blue() - it->blue()) > 3)
                    return false;
            }
            return true;
        };
        const auto names = [](const QHash<QString, QColor> &colours) {
            QStringList out;
            for (auto it = colours.cbegin(); it != colours.cend(); ++it) out << it.key() + u'=' + it->name();
            out.sort();
            return out.join(u' ');
        };
        const QHash<QString, QColor> before = painted();
        QCOMPARE(before.size(), 3);
        const qsizetype tracks = w.project_model()->state().tracks.size();
        w._context_menu_chooser = choose_action(QStringLiteral("レイヤーを追加"));
        w._show_track_context_menu(QString(), {});
        QCOMPARE(w.project_model()->state().tracks.size(), tracks + 1);
        QCOMPARE(int(f.timeline()->timeline_tracks.size()), int(tracks + 1));
        QHash<QString, QColor> after = painted();
        QVERIFY2(same(after, before), qPrintable(names(before) + QStringLiteral(" -> ") + names(after)));
        // Undone, the track goes and the colours still stay.
        QVERIFY(f.run(false));
        after = painted();
        QVERIFY2(same(after, before), qPrintable(names(before) + QStringLiteral(" -> ") + names(after)));
    }

    // Deleting clips tears their runtimes down: the text clip without a
    // player loses its canvas item at once; the video clip whose runtime
    // holds a player is hidden and silenced at once and keeps its item
    // until its player has been disposed of, after which both are gone.
    // Undo brings both clips back.
    void deleted_clips_lose_items_and_players() {
        if (clip_.isEmpty()) QSKIP("ffmpeg is not installed");
        EditingWindow f([&](ProjectState &state) { state.layers.at("v1").path = clip_; });
        MainWindow &w = f.w();
        QVideoSink sink;
        QVERIFY(load_v1_player(f, sink, 1500));
        const std::shared_ptr<LayerRuntime> v1 = w.layers.value(QStringLiteral("v1"));
        const std::shared_ptr<LayerRuntime> x1 = w.layers.value(QStringLiteral("x1"));
        w._materialize_canvas_item(*v1);
        w._materialize_canvas_item(*x1);
        QVERIFY(v1->item && x1->item && v1->player);
        const QPointer<QMediaPlayer> player = v1->player;
        w.select_layers({QStringLiteral("v1"), QStringLiteral("x1")}, QStringLiteral("v1"));
        w.delete_selected_layer();
        QVERIFY(!w.layers.contains(QStringLiteral("v1")) && !w.layers.contains(QStringLiteral("x1")));
        QVERIFY(!x1->item);
        QVERIFY(v1->item);
        QVERIFY(!v1->item->is_visible());
        QVERIFY(!w._preview->active_preview_ids().contains(QStringLiteral("v1")));
        QVERIFY(w._preview->players_still_releasing());
        QVERIFY(velmora::testing::try_until([&] { return !player && !v1->item; }, 10000));
        QVERIFY(velmora::testing::try_until([&] { return !w._preview->players_still_releasing(); }, 5000));
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("2クリップを削除"));
        verify_invariants(w);
        QVERIFY(f.run(false));
        QVERIFY(w.layers.contains(QStringLiteral("v1")) && w.layers.contains(QStringLiteral("x1")));
        QVERIFY(f.timeline()->_all_clip_records().contains(QStringLiteral("v1")));
        verify_invariants(w);
    }

    // Switching on the sound of a track whose every clip had its own sound
    // switched off asks first; the real box offers keeping the clips' own
    // settings as its default, so Enter switches only the track on.
    void track_sound_prompt_defaults_to_the_track_only() {
        EditingWindow f([](ProjectState &state) {
            add_clip(state, make_clip(QStringLiteral("a1"), ClipKind::Audio, QStringLiteral("t0"), 0, 6000, 8000,
                                      QStringLiteral("/nonexistent/velmora-test/c.m4a")));
            for (auto &[id, clip] : state.layers) clip.audio_enabled = false;
            state.tracks.find(QStringLiteral("t0"))->audio_enabled = false;
            recalculate_project_duration(state);
        });
        MainWindow &w = f.w();
        QString title;
        QString default_text;
        QStringList buttons;
        QTimer::singleShot(0, &w, [&] {
            auto *box = qobject_cast<::QMessageBox *>(QApplication::activeModalWidget());
            if (!box) return;
            title = box->windowTitle();
            if (box->defaultButton()) default_text = box->defaultButton()->text();
            for (QAbstractButton *b : box->buttons()) buttons << b->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        w._on_timeline_track_toggle(QStringLiteral("t0"), QStringLiteral("audio"));
        QCOMPARE(title, QStringLiteral("音声設定"));
        QCOMPARE(default_text, QStringLiteral("個別設定を保持してレイヤーだけON"));
        QVERIFY2(buttons.contains(QStringLiteral("全クリップの音声をON")), qPrintable(buttons.join(',')));
        QVERIFY(w.project_model()->state().tracks.find(QStringLiteral("t0"))->audio_enabled);
        QVERIFY(!f.clip("a1").audio_enabled);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("レイヤーの音声を切替"));
        verify_invariants(w);
    }

    // Ctrl+K on the focused timeline splits only the primary of a multiple
    // selection; Ctrl+Shift+K splits every clip under the playhead except
    // those on locked tracks, and with only those there it says so.
    void split_keys_on_the_timeline() {
        if (qgetenv("QT_QPA_PLATFORM") != "xcb") QSKIP("keyboard shortcuts need the Xvfb display of ./test.sh");
        EditingWindow f;
        MainWindow &w = f.w();
        w.resize(1480, 920);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w, 3000)) QSKIP("the window could not be activated");
        w.timeline->setFocusPolicy(Qt::StrongFocus);
        w.timeline->setFocus();
        QTRY_VERIFY(w.timeline->hasFocus());
        w.select_layers({QStringLiteral("x1"), QStringLiteral("v1")}, QStringLiteral("x1"));
        w._follow_playhead(2000);
        const int clips = timeline_clip_count(f);
        QTest::keyClick(w.timeline, Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(timeline_clip_count(f), clips + 1);
        QCOMPARE(f.clip("x1").end_ms, std::int64_t(2002));  // on the frame nearest the playhead
        QCOMPARE(f.clip("v1").end_ms, std::int64_t(4000));
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("クリップを分割"));

        w._set_track_locked(QStringLiteral("t1"), true);
        w._follow_playhead(2500);
        QTest::keyClick(w.timeline, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(timeline_clip_count(f), clips + 2);
        QCOMPARE(f.clip("v1").end_ms, std::int64_t(2503));
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("1クリップを一括分割"));
        verify_invariants(w);

        w._set_track_locked(QStringLiteral("t0"), true);
        w._follow_playhead(2200);
        const qsizetype steps = w._history->undo_stack().size();
        QTest::keyClick(w.timeline, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("再生ヘッド位置を通るクリップがありません。"));
        QCOMPARE(w._history->undo_stack().size(), steps);
        QCOMPARE(timeline_clip_count(f), clips + 2);
    }

    // Tools, razor scope, the track height and the track switches.
    void tools_scope_heights_and_switches() {
        EditingWindow f;
        MainWindow &w = f.w();
        w._set_razor_scope(true);
        QVERIFY(f.timeline()->razor_mode);
        QVERIFY(f.timeline()->razor_all_tracks);
        QVERIFY(w.timeline_panel->razor_all_action->isChecked());
        QVERIFY(!w.timeline_panel->razor_single_action->isChecked());
        QVERIFY(w.timeline_panel->razor_tool_button->isChecked());
        QVERIFY(w.statusBar()->currentMessage().startsWith(QStringLiteral("全レイヤーカットツール：")));
        w.set_timeline_tool(QStringLiteral("select"));
        QVERIFY(!f.timeline()->razor_mode);
        QVERIFY(f.timeline()->razor_all_tracks);  // the scope stays for the next razor use
        QVERIFY(w.timeline_panel->select_tool_button->isChecked());
        QVERIFY(!w.timeline_panel->razor_tool_button->isChecked());

        const qsizetype steps = w._history->undo_stack().size();
        w._on_timeline_track_height_changed(QStringLiteral("t0"), 200);
        QCOMPARE(w.timeline_track_heights.value(QStringLiteral("t0")), 180);
        w._on_timeline_track_height_changed(QStringLiteral("t0"), 30);
        QCOMPARE(w.timeline_track_heights.value(QStringLiteral("t0")), 48);
        QCOMPARE(w._history->undo_stack().size(), steps);

        w._on_timeline_track_toggle(QStringLiteral("t0"), QStringLiteral("video"));
        QVERIFY(!w.project_model()->state().tracks.find(QStringLiteral("t0"))->video_enabled);
        QVERIFY(!f.timeline()->timeline_tracks[std::size_t(f.row_of("t0"))]->video_enabled);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("レイヤーの映像を切替"));
        QVERIFY(f.run(false));
        QVERIFY(w.project_model()->state().tracks.find(QStringLiteral("t0"))->video_enabled);

        // A header dropped past the last row goes to the bottom.
        w._on_timeline_track_reorder(QStringLiteral("t1"), 99);
        QCOMPARE(f.row_of(QStringLiteral("t1")), 1);
        QCOMPARE(w._history->undo_stack().last()->label, QStringLiteral("タイムライン上でレイヤーをドラッグ並べ替え"));
        verify_invariants(w);
    }

    void timeline_selection_reaches_table() {
        EditingWindow f;
        QTest::mouseClick(f.timeline(), Qt::LeftButton, {}, f.at(2000, "t1"));
        QCOMPARE(f.w().project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("x1")));
        QCOMPARE(f.table()->selectionModel()->currentIndex().row(), f.table()->row_for_layer_id("x1"));
    }

    // Copy and paste through the real system clipboard: the pasted clip
    // lands at the playhead on its track, shows on the timeline, and undo
    // and redo take it away and bring it back as one step.
    void copy_and_paste_through_the_clipboard() {
        EditingWindow f;
        MainWindow &w = f.w();
        w.select_layers({"x1"}, QStringLiteral("x1"));
        w.menus->copy_clips_action->trigger();
        QVERIFY(w.menus->paste_clips_action->isEnabled());
        QVERIFY(w.statusBar()->currentMessage().contains(QStringLiteral("1")));
        w._set_project_position(4000);
        w.menus->paste_clips_action->trigger();
        QCOMPARE(w.layers.size(), 4);
        const QString pasted = *w.project_model()->selected_layer_id();
        QVERIFY(pasted != QStringLiteral("x1"));
        QCOMPARE(w.layers.value(pasted)->state.start_ms, 4000);
        QCOMPARE(w.layers.value(pasted)->state.end_ms, 6000);
        QCOMPARE(w.layers.value(pasted)->state.track_id, QStringLiteral("t1"));
        QVERIFY(f.timeline()->_all_clip_records().contains(pasted));
        QVERIFY(f.run(false));
        QCOMPARE(w.layers.size(), 3);
        QVERIFY(!f.timeline()->_all_clip_records().contains(pasted));
        QVERIFY(f.run(true));
        QVERIFY(w.layers.contains(pasted));
    }

    // A clip cut and pasted back after its source file went bad: the probe
    // cannot read the source, yet the pasted clip stays in the project as
    // the paste's one undo step, with an offline runtime; the timeline
    // shows it and its menu offers to relink it.
    void a_pasted_clip_whose_source_cannot_be_read_stays_offline() {
        const QString ffprobe = velmora::testing::find_program(QStringLiteral("ffprobe"));
        if (ffprobe.isEmpty()) QSKIP("ffprobe is not installed");
        QTemporaryDir dir;
        const QString broken = dir.filePath(QStringLiteral("broken.mp4"));
        {
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a video");
        }
        // Each probe run is counted: the source is probed once per added clip.
        const QString counter = dir.filePath(QStringLiteral("probes"));
        const QString counting = dir.filePath(QStringLiteral("ffprobe-counting"));
        {
            QFile script(counting);
            QVERIFY(script.open(QIODevice::WriteOnly));
            script.write(QStringLiteral("#!/bin/sh\necho run >> '%1'\nexec '%2' \"$@\"\n").arg(counter, ffprobe).toUtf8());
        }
        QVERIFY(QFile::setPermissions(counting, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        EditingWindow f([&](ProjectState &state) { state.layers.at("v2").path = broken; });
        MainWindow &w = f.w();
        w._engines->set_ffprobe_path(counting);
        w.select_layers({"v2"}, QStringLiteral("v2"));
        w.menus->cut_clips_action->trigger();
        QVERIFY(!w._project_state().layers.contains(QStringLiteral("v2")));
        const qsizetype steps = w._history->undo_stack().size();
        w._set_project_position(3000);
        w.menus->paste_clips_action->trigger();
        const QString pasted = w.project_model()->selected_layer_id().value_or(QString());
        QVERIFY2(w._project_state().layers.contains(pasted), "the paste was taken back");
        QCOMPARE(w._project_state().layers.at(pasted).start_ms, 3000);
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(pasted);
        QVERIFY(runtime);
        QVERIFY(runtime->offline);
        QFile probes(counter);
        QVERIFY(probes.open(QIODevice::ReadOnly));
        QCOMPARE(probes.readAll().count('\n'), 1);
        QVERIFY(f.timeline()->_all_clip_records().contains(pasted));
        QCOMPARE(w._history->undo_stack().size(), steps + 1);
        QVERIFY(w._history->undo_stack().last()->label.endsWith(QStringLiteral("クリップを貼り付け")));
        verify_invariants(w);
        QStringList shown;
        w._context_menu_chooser = choose_action(QStringLiteral("(none)"), &shown);
        w._show_layer_context_menu(pasted, {});
        QVERIFY2(shown.contains(QStringLiteral("オフライン素材を再リンク…")), qPrintable(shown.join(u',')));
        QVERIFY(f.run(false));
        QVERIFY(!w._project_state().layers.contains(pasted));
        QVERIFY(!f.timeline()->_all_clip_records().contains(pasted));
        verify_invariants(w);
    }

    // Cut takes the selected clips off the timeline as one step, skipping a
    // locked one; other clipboard data is no payload: paste is refused.
    void cut_skips_locked_clips_and_foreign_data_is_refused() {
        EditingWindow f([](ProjectState &state) { state.tracks.at("t1").locked = true; });
        MainWindow &w = f.w();
        w.select_layers({"v1", "x1"}, QStringLiteral("v1"));
        w.menus->cut_clips_action->trigger();
        QVERIFY(!w.layers.contains("v1"));
        QVERIFY(w.layers.contains("x1"));
        QVERIFY(!f.timeline()->_all_clip_records().contains("v1"));
        QVERIFY(f.run(false));
        QVERIFY(w.layers.contains("v1"));

        QGuiApplication::clipboard()->setText(QStringLiteral("{\"format\":\"velmora_clipboard\"}"));
        QTRY_VERIFY(!w.menus->paste_clips_action->isEnabled());
        const qsizetype clips = w.layers.size();
        w.paste_clips_at_playhead();
        QCOMPARE(w.layers.size(), clips);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("貼り付け可能なVelmoraクリップがありません。"));
    }

    // Markers from the toolbar: added at the playhead under the entered
    // name, drawn by the timeline, navigated with the arrows, removed by
    // the Delete command when selected on the ruler; each change one step.
    void markers_from_the_toolbar_and_the_ruler() {
        EditingWindow f;
        MainWindow &w = f.w();
        QStringList prompts;
        w._text_prompt = [&prompts](const QString &title, const QString &, const QString &current) {
            prompts << title + u'|' + current;
            return std::optional<QString>(QStringLiteral("  <b>{1}</b>  "));
        };
        w._set_project_position(3000);
        QTest::mouseClick(w.timeline_panel->add_marker_button, Qt::LeftButton);
        QCOMPARE(prompts, QStringList{QStringLiteral("マーカーを追加|マーカー 2")});
        QCOMPARE(w._project_state().timeline_markers.size(), std::size_t(2));
        const Marker added = w._project_state().timeline_markers[1];
        QCOMPARE(added.time_ms, 3000);
        QCOMPARE(added.name, QStringLiteral("<b>{1}</b>"));  // user text kept as it is
        QCOMPARE(f.timeline()->markers.size(), std::size_t(2));

        w._set_project_position(3001);
        QTest::mouseClick(w.timeline_panel->previous_marker_button, Qt::LeftButton);
        QCOMPARE(w.project_model()->project_position_ms(), 500);  // 3000 is inside the dead zone
        QTest::mouseClick(w.timeline_panel->previous_marker_button, Qt::LeftButton);
        QCOMPARE(w.project_model()->project_position_ms(), 3000);  // wrapped to the last

        f.timeline()->select_marker(added);
        w.select_layers({"v1"}, QStringLiteral("v1"));
        w.delete_selected_timeline_item();
        QCOMPARE(w._project_state().timeline_markers.size(), std::size_t(1));
        QVERIFY(w.layers.contains("v1"));
        QCOMPARE(f.timeline()->markers.size(), std::size_t(1));
        QVERIFY(f.run(false));
        QCOMPARE(w._project_state().timeline_markers.size(), std::size_t(2));
        QCOMPARE(f.timeline()->markers.size(), std::size_t(2));
    }
};

QTEST_MAIN(TestMainWindowEditing)
#include "tst_mainwindow_editing.moc"
