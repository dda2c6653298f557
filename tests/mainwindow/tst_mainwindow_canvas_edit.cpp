// Canvas edits in the real window: a finished move, resize, rotation,
// anchor or corner drag on the canvas is one undo step with its label and
// the stored value; undo and redo take it back and bring it again, on the
// clip and on its canvas item; group transforms scale by the smaller factor
// about the top-left and snap only against clips outside the group; locked
// clips refuse; crop mode ends with Enter or Escape in the canvas widget;
// and the transform commands of the inspector commit once each.
#include "canvas/canvas_edits.h"
#include "canvas/canvas_view.h"
#include "canvas/quick_canvas_bridge.h"
#include "canvas/transform_layer_item.h"
#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "mainwindow/app.h"
#include "runtime/buffered_log.h"
#include "support/history_fixtures.h"
#include "timeline/track_editing.h"
#include "window_fixture.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The flags are filled by position. A test that needs an engine without the warp copies this value
// and clears perspective in the copy.
const inspector::EngineFeatures ALL_FEATURES{true, true, true, true, true};

// Takes the clip by value and returns the changed copy, so the result of make_clip() can be placed
// and added in one expression. The size stays as make_clip() set it.
LayerState placed(LayerState clip, double x, double y) {
    clip.x = x;
    clip.y = y;
    return clip;
}

// A 1280 × 720 sequence: video v1 (t0, at 0,0), shape s1 (t1, at 400,100),
// colour matte c1 (t2, at 800,300) and text x1 (t3), each 320 × 180 and
// active at the playhead.
struct CanvasEditWindow {
    // Held by pointer because the window must not exist before the constructor body runs: a plain
    // member would be built before the settings are cleared.
    std::unique_ptr<MainWindow> window;

    // The order matters: settings are cleared first, then the window is built, the project
    // applied, the runtime details filled in, and the history reset last.
    CanvasEditWindow() {
        test::WindowHome::clear_settings();
        window = std::make_unique<MainWindow>();
        MainWindow &w = *window;
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 6000;
        w.video_info = info;
        ProjectState state;
        for (int i = 0; i < 4; ++i) add_track(state, make_track(QStringLiteral("t%1").arg(i), i));
        // The file does not exist, so nothing here depends on decoding media. The clip runs from 0
        // to 4000, which covers the playhead times 500, 1000 and 2000 that the tests use.
        add_clip(state, placed(make_clip("v1", ClipKind::Video, "t0", 0, 0, 4000, "/nonexistent/velmora-test/a.mp4"), 0, 0));
        add_clip(state, placed(make_clip("s1", ClipKind::Shape, "t1", 1, 0, 4000), 400, 100));
        add_clip(state, placed(make_clip("c1", ClipKind::Color, "t2", 2, 0, 4000), 800, 300));
        add_clip(state, placed(make_clip("x1", ClipKind::Text, "t3", 3, 0, 4000), 100, 500));
        w._apply_project_state(state, {});
        w._recalculate_project_duration();
        // With no real file to probe, the source size of v1 is written by hand. It has to come
        // after _apply_project_state(), which puts v1 into the layers. The crop test needs it: its
        // crop values are clamped to these 1920 × 1080 pixels.
        VideoInfo v1;
        v1.width = 1920;
        v1.height = 1080;
        w.layers.value(QStringLiteral("v1"))->video_info = v1;
        // Keeps commands from being refused for a missing engine feature. Tests of that refusal
        // replace this value with their own copy.
        w.inspector_controller().features_override = ALL_FEATURES;
        // Drops whatever the setup recorded, so that steps() starts at 0 and a test can expect
        // exact counts.
        w._reset_history();
    }

    MainWindow &w() { return *window; }
    canvas::CanvasView *quick() { return window->_quick_canvas(); }
    // Gives the live state, not a copy: a test that compares before with after must copy it into a
    // value first. The id must name an existing clip, since the lookup result is dereferenced
    // unchecked. After a clip is deleted and brought back, ask again instead of keeping the
    // reference.
    const LayerState &clip(const QString &id) { return window->layers.value(id)->state; }
    // Null when the clip has no item or one of another type. Most tests use the result directly;
    // transform_item_view() and the refusal test check it.
    canvas::TransformLayerItem *item(const QString &id) {
        return dynamic_cast<canvas::TransformLayerItem *>(window->layers.value(id)->item.get());
    }
    // Counts undo steps only. A step that was undone moves to the redo stack and no longer counts
    // here.
    int steps() const { return int(window->_history->undo_stack().size()); }
    // Needs at least one step, because last() must not be called on an empty list. Tests therefore
    // check steps() first.
    QString last_label() const { return window->_history->undo_stack().last()->label; }
    QString status() const { return window->statusBar()->currentMessage(); }
    // Locks through the track command (which pushes the lock to the items)
    // and starts the history afresh, so that only the steps after it count.
    void lock(const QString &track_id) {
        // This goes through the window instead of setting the flag in the state, so the canvas
        // items learn of the lock as well.
        window->_set_track_locked(track_id, true);
        // A failing QVERIFY leaves only this helper, not the test that called it. The test is
        // marked as failed but runs on, with the history not reset.
        QVERIFY(window->project_model()->state().tracks.find(track_id)->locked);
        window->_reset_history();
    }

    // Undoes (false) or redoes (true) one step and waits until the window reports the restore as
    // finished. Gives the success flag carried by the signal, or false when no signal comes in
    // time. Wrap the call in QVERIFY, or a failed restore goes unnoticed.
    bool run(bool redo) {
        // The spy must exist before the call, because the signal may already be sent while undo()
        // or redo() is running.
        QSignalSpy spy(window->_history.data(), &EditHistoryController::history_restore_finished);
        if (redo) window->history().redo();
        else window->history().undo();
        // Wait only when nothing has arrived yet. After a restore that finished at once, wait()
        // would look for a second signal and time out.
        if (spy.isEmpty() && !spy.wait(velmora::testing::scaled_ms(3000))) return false;
        return spy.takeFirst().at(0).toBool();
    }

    // Closes the log writer before reading, so that buffered lines have reached the file. If the
    // file can't be opened the text is empty, and a contains() check on it fails.
    QString performance_log() {
        if (auto *writer = window->_diagnostics->log_writer()) writer->close(2.0);
        QFile file(window->_log_directory + QStringLiteral("/performance.log"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromUtf8(file.readAll());
    }
};

// Translated in the same way as the message in the status bar, so the comparison holds whatever
// language is active.
QString locked_message() { return velmora::tr(timeline::LOCKED_LAYER_MESSAGE); }

// The clip's base box. For a keyframed clip this is not what the canvas shows at the playhead; the
// keyframes hold that.
QRectF box_of(const LayerState &s) { return {s.x, s.y, s.width, s.height}; }

// Each keyframe has the size the clips start with, so between two of them only position and
// rotation change. Halfway from (400, 100) to (600, 100) the box is at (500, 100), still 320 ×
// 180.
KeyframeState keyframe(qint64 time_ms, double x, double y, double rotation = 0.0) {
    KeyframeState k;
    k.time_ms = time_ms;
    k.x = x;
    k.y = y;
    k.width = 320;
    k.height = 180;
    k.opacity = 1.0;
    k.rotation = rotation;
    return k;
}


// What a clip's canvas item shows of its transform, as one comparable text:
// box, rotation, anchor, warp and (on the Qt Quick canvas) mirroring.
QString transform_item_view(CanvasEditWindow &f, const QString &id) {
    canvas::TransformLayerItem *item = f.item(id);
    // A text of its own for a missing item, so an item that disappears shows up as a difference
    // and does not crash the test.
    if (!item) return QStringLiteral("no item");
    const QRectF box = item->geometry_values();
    const auto [ax, ay] = item->anchor_values();
    QStringList corners;
    // Ten significant digits, more than the default six, so a small drift in a corner is not
    // rounded away before the texts are compared.
    for (double v : item->perspective_values()) corners << QString::number(v, 'g', 10);
    QString text = QStringLiteral("box %1,%2 %3x%4 rot %5 anchor %6,%7 warp %8 [%9]")
                       .arg(box.x())
                       .arg(box.y())
                       .arg(box.width())
                       .arg(box.height())
                       .arg(item->rotation_value(), 0, 'g', 10)
                       .arg(ax)
                       .arg(ay)
                       .arg(item->perspective_enabled() ? QStringLiteral("on") : QStringLiteral("off"))
                       .arg(corners.join(u','));
    // Mirroring is read from the layer model of the Qt Quick canvas. Without that canvas the part
    // is left out of both texts of a comparison, so they still match.
    if (canvas::CanvasView *quick = f.quick()) {
        text += QStringLiteral(" flips %1%2")
                    .arg(quick->layer_model()->value(id, QStringLiteral("flipHorizontal")).toBool() ? u'H' : u'-')
                    .arg(quick->layer_model()->value(id, QStringLiteral("flipVertical")).toBool() ? u'V' : u'-');
    }
    return text;
}

// Covers the whole project, not only the edited clip, so an edit that also touches another clip
// fails the comparison.
Json transform_snapshot(MainWindow &w) { return editable_snapshot(w._project_state()).to_json(); }

// Empty when no invariant is broken. Otherwise the joined text serves as the failure message.
QString transform_invariants_broken(MainWindow &w) {
    return test::window_invariants(w).join(QStringLiteral("; "));
}

// One transform edit of the shape clip s1 (selected, playhead at 1000):
// how the clip is set up, what the user does, the label of the step and
// what the clip must hold afterwards.
struct TransformEditCase {
    // Used as the name of the data row, so it is what a failing run prints.
    const char *name;
    // Runs before the history is reset, so what it changes is not an undo step.
    std::function<void(LayerState &)> prepare;
    // Must leave exactly one undo step behind; the round trip test fails on none as well as on
    // two.
    std::function<void(CanvasEditWindow &)> act;
    QString label;
    // Asked once, right after the edit. Undo and redo are checked by comparing whole snapshots
    // instead.
    std::function<bool(const LayerState &)> holds;
};

// At the playhead, 1000, these give the middle of both: x 500 and rotation 20. The base box stays
// at (400, 100) with rotation 0, so a test can tell an edit of the base from an edit at the
// playhead.
void transform_keyframes(LayerState &clip) {
    clip.keyframes = {keyframe(0, 400, 100, 10.0), keyframe(2000, 600, 100, 30.0)};
}

// Matches the time exactly and gives null when no keyframe stands there, which is how a case
// notices that the edit wrote none. The pointer goes into the clip's own list, so it is good only
// while that list is unchanged.
const KeyframeState *transform_keyframe_at(const LayerState &clip, qint64 time_ms) {
    for (const KeyframeState &k : clip.keyframes)
        if (k.time_ms == time_ms) return &k;
    return nullptr;
}

// Built on the first call and kept, so a row number from the data function names the same case
// when the test runs. To add an edit, append an entry; it must act on s1 and change the project.
const std::vector<TransformEditCase> &transform_edit_cases() {
    const auto nothing = [](LayerState &) {};
    const auto warp_on = [](LayerState &c) { c.perspective_enabled = true; };
    static const std::vector<TransformEditCase> cases{
        {"canvas move", nothing,
         [](CanvasEditWindow &f) {
             f.item("s1")->set_geometry_values(700, 250, 480, 270);   // the canvas previews the drag
             // The signal is what makes the window commit. The call before it only moves the item,
             // as a drag does while the button is held.
             Q_EMIT f.item("s1")->geometry_changed(QStringLiteral("s1"), QRectF(700, 250, 480, 270));
         },
         QStringLiteral("レイヤーを移動／サイズ変更"),
         [](const LayerState &c) { return box_of(c) == QRectF(700, 250, 480, 270); }},
        {"canvas move of a keyframed clip", transform_keyframes,
         [](CanvasEditWindow &f) {
             f.item("s1")->set_geometry_values(700, 250, 480, 270);
             Q_EMIT f.item("s1")->geometry_changed(QStringLiteral("s1"), QRectF(700, 250, 480, 270));
         },
         QStringLiteral("キーフレーム位置・サイズを変更"),
         [](const LayerState &c) {
             // The loaded keyframes are at 0 and 2000, so one at 1000 can only come from the edit.
             // The base box must stay where it was.
             const KeyframeState *k = transform_keyframe_at(c, 1000);
             return k && QRectF(k->x, k->y, k->width, k->height) == QRectF(700, 250, 480, 270) &&
                    box_of(c) == QRectF(400, 100, 320, 180);
         }},
        {"canvas rotation", nothing,
         [](CanvasEditWindow &f) {
             f.item("s1")->set_rotation(75.0);
             Q_EMIT f.item("s1")->rotation_changed(QStringLiteral("s1"), 75.0);
         },
         QStringLiteral("レイヤーを回転"), [](const LayerState &c) { return c.rotation == 75.0; }},
        {"canvas rotation of a keyframed clip", transform_keyframes,
         [](CanvasEditWindow &f) {
             f.item("s1")->set_rotation(75.0);
             Q_EMIT f.item("s1")->rotation_changed(QStringLiteral("s1"), 75.0);
         },
         QStringLiteral("キーフレーム回転を変更"),
         [](const LayerState &c) {
             // The check of k comes first for a reason: without the new keyframe the list has two
             // entries, and reading index 2 would be out of range. With it the order is 0, 1000,
             // 2000, so index 2 is the old last one.
             const KeyframeState *k = transform_keyframe_at(c, 1000);
             return k && k->rotation == 75.0 && c.keyframes[0].rotation == 10.0 && c.keyframes[2].rotation == 30.0;
         }},
        {"canvas anchor", nothing,
         [](CanvasEditWindow &f) {
             f.item("s1")->set_anchor(0.25, 0.75);
             Q_EMIT f.item("s1")->anchor_changed(QStringLiteral("s1"), 0.25, 0.75);
         },
         QStringLiteral("アンカーポイントを変更"),
         [](const LayerState &c) { return c.anchor_x == 0.25 && c.anchor_y == 0.75 && box_of(c) == QRectF(400, 100, 320, 180); }},
        {"canvas corners", nothing,
         [](CanvasEditWindow &f) {
             // The corners are x, y pairs in the order top-left, top-right, bottom-left,
             // bottom-right, as fractions of the clip's box. Here the top edge runs from 0.1 to
             // 0.9.
             const QList<double> corners{0.1, 0, 0.9, 0, 0, 1, 1, 1};
             f.item("s1")->set_perspective(true, corners);
             Q_EMIT f.item("s1")->perspective_changed(QStringLiteral("s1"), corners);
         },
         QStringLiteral("4点変形を変更"),
         [](const LayerState &c) {
             return c.perspective_enabled && canvas::perspective_values(c) == QList<double>{0.1, 0, 0.9, 0, 0, 1, 1, 1};
         }},
        {"warp switch", nothing, [](CanvasEditWindow &f) { f.w().inspector_page->perspective_checkbox->click(); },
         QStringLiteral("4点変形を切替"), [](const LayerState &c) { return c.perspective_enabled; }},
        {"corner boxes", warp_on,
         [](CanvasEditWindow &f) {
             inspector::InspectorPage &p = *f.w().inspector_page;
             // Box 7 is the y of the bottom-right corner, in percent, so 80 is stored as 0.8.
             p.perspective_spins[7]->setValue(80);
             // setValue() does not send editingFinished, which a user causes with Enter or by
             // leaving the box. The test sends it by hand to start the commit.
             Q_EMIT p.perspective_spins[7]->editingFinished();
         },
         QStringLiteral("4点変形を数値変更"), [](const LayerState &c) { return c.perspective_br_y == 0.8; }},
        {"preset button", warp_on, [](CanvasEditWindow &f) { f.w().inspector_page->perspective_left_button->click(); },
         QStringLiteral("4点変形プリセットを適用"),
         [](const LayerState &c) {
             // The left preset shortens the left edge from both ends: its top goes down to 0.15
             // and its bottom up to 0.85, while the right edge stays full.
             return c.perspective_enabled && canvas::perspective_values(c) == QList<double>{0, 0.15, 1, 0, 0, 0.85, 1, 1};
         }},
        {"quarter turn left", nothing, [](CanvasEditWindow &f) { f.w().inspector_page->rotate_left_button->click(); },
         QStringLiteral("レイヤーを90度回転"), [](const LayerState &c) { return c.rotation == -90.0; }},
        {"quarter turn of a keyframed clip", transform_keyframes,
         [](CanvasEditWindow &f) { f.w().inspector_page->rotate_right_button->click(); },
         QStringLiteral("レイヤーを90度回転"),
         [](const LayerState &c) {
             const KeyframeState *k = transform_keyframe_at(c, 1000);
             return k && k->rotation == 110.0 && c.rotation == 0.0;   // 20 at the playhead, plus 90
         }},
        {"mirror vertically", nothing, [](CanvasEditWindow &f) { f.w().inspector_page->flip_vertical_button->click(); },
         QStringLiteral("レイヤーの反転を変更"), [](const LayerState &c) { return c.flip_vertical && !c.flip_horizontal; }},
        {"reset rotation and mirroring",
         [](LayerState &c) {
             // Both are set, so the case shows that one step clears the rotation and the mirroring
             // together.
             c.rotation = 30.0;
             c.flip_horizontal = true;
         },
         [](CanvasEditWindow &f) { f.w().inspector_page->reset_transform_button->click(); },
         QStringLiteral("回転・反転をリセット"),
         [](const LayerState &c) { return c.rotation == 0.0 && !c.flip_horizontal && !c.flip_vertical; }},
        {"reset anchor",
         [](LayerState &c) {
             // The anchor must start off centre: a reset at the centre has nothing to do and makes
             // no step, as a refusal case checks.
             c.anchor_x = 0.2;
             c.anchor_y = 0.9;
         },
         [](CanvasEditWindow &f) { f.w().inspector_page->reset_anchor_button->click(); },
         QStringLiteral("アンカーポイントを中央へ戻す"), [](const LayerState &c) { return c.anchor_x == 0.5 && c.anchor_y == 0.5; }},
    };
    return cases;
}

// A refusal in the transform and keyframe commands: how the clip is set
// up, what the user does (canvas gestures preview on the item first, as the
// canvas does), the status text it shows ("" none, "*" any) and whether a
// warning box is answered.
struct TransformRefusalCase {
    const char *name;
    // The clip that is selected before the action and compared after it. The action may work on
    // the item directly, so it has to name the same clip.
    QString clip;
    // Empty when no track is to be locked.
    QString locked_track;
    // False clears the perspective feature for this case, so the warp commands find it missing.
    bool warp_engine;
    // May be an empty function. The test checks that before it loads a change, since calling an
    // empty std::function throws.
    std::function<void(LayerState &)> setup;
    std::function<void(CanvasEditWindow &)> act;
    // Held untranslated; the test translates it just before comparing. The "*" is for cases where
    // some message must appear but its wording is not checked.
    QString status;
    // Defaults to false, so only the case that expects a warning box has to say so.
    bool warns = false;
};

// Plays a corner drag on s1: a passing shape, the end shape, then the release. A refusal must put
// the item back on the stored corners, not on the passing shape with its top corners at 0.05.
void transform_drag_corners(CanvasEditWindow &f, const QList<double> &corners) {
    // On its way the drag passes shapes the item takes; a crossing end is
    // not shown, so the item keeps the last good one.
    f.item("s1")->set_perspective(true, {0.05, 0.05, 0.95, 0.05, 0, 1, 1, 1});
    f.item("s1")->set_perspective(true, corners);
    // The signal carries the end shape even when the item would not show it, so the window has to
    // judge the corners for itself.
    Q_EMIT f.item("s1")->perspective_changed(QStringLiteral("s1"), corners);
}
// Previews the box and then reports it. After a refusal the item has to return to its stored box,
// which the test sees in the item's text.
void transform_drag_box(CanvasEditWindow &f, const QRectF &box) {
    // A NaN box is not given to the item, only reported by the signal, so the case tests the
    // window's own check. Looking at x is enough here, because the case puts its NaN there.
    if (std::isfinite(box.x())) f.item("s1")->set_geometry_values(box.x(), box.y(), box.width(), box.height());
    Q_EMIT f.item("s1")->geometry_changed(QStringLiteral("s1"), box);
}
void transform_drag_rotation(CanvasEditWindow &f, double degrees) {
    // As with the box, a value that is not finite is only reported, never previewed.
    if (std::isfinite(degrees)) f.item("s1")->set_rotation(degrees);
    Q_EMIT f.item("s1")->rotation_changed(QStringLiteral("s1"), degrees);
}
// Both values must be finite for the preview. The case passes NaN for x with a sound y, and the
// whole anchor must be refused.
void transform_drag_anchor(CanvasEditWindow &f, double x, double y) {
    if (std::isfinite(x) && std::isfinite(y)) f.item("s1")->set_anchor(x, y);
    Q_EMIT f.item("s1")->anchor_changed(QStringLiteral("s1"), x, y);
}

// Like the edit table, it is built once and addressed by row number. Each case must leave the
// clip, the item, the project and the history untouched. Because the table outlives this call, the
// lambdas take narrowed and nan by value; references to these locals would dangle.
const std::vector<TransformRefusalCase> &transform_refusal_cases() {
    // Written out instead of taken from timeline::LOCKED_LAYER_MESSAGE, so the cases also notice a
    // change of the wording.
    const QString locked = QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
    const QString any = QStringLiteral("*");
    const QString s1 = QStringLiteral("s1");
    const QString t1 = QStringLiteral("t1");
    // An empty string with two uses in the table: no locked track, and no status text.
    const QString none;
    // An empty function for cases that need no setup; the test then loads no change at all.
    const std::function<void(LayerState &)> as_is;
    const double nan = std::nan("");
    // A sound shape on purpose. When it is refused, the cause is the lock or the missing warp, not
    // the corners.
    const QList<double> narrowed{0.1, 0, 0.9, 0, 0, 1, 1, 1};
    using F = CanvasEditWindow;
    // The fields of each entry are name, clip, locked track, whether the warp is available, setup,
    // action, status and, where needed, the warning flag.
    static const std::vector<TransformRefusalCase> cases{
        // A clip on a locked track: every command shows the lock.
        {"locked: canvas move", s1, t1, true, as_is, [](F &f) { transform_drag_box(f, QRectF(9, 9, 320, 180)); }, locked},
        {"locked: canvas rotation", s1, t1, true, as_is, [](F &f) { transform_drag_rotation(f, 45.0); }, locked},
        {"locked: canvas anchor", s1, t1, true, as_is, [](F &f) { transform_drag_anchor(f, 0.1, 0.2); }, locked},
        {"locked: canvas corners", s1, t1, true, as_is, [narrowed](F &f) { transform_drag_corners(f, narrowed); }, locked},
        {"locked: quarter turn", s1, t1, true, as_is, [](F &f) { f.w().canvas_edits().rotate_selected_layer(90.0); }, locked},
        {"locked: mirror", s1, t1, true, as_is,
         [](F &f) { f.w().canvas_edits().set_selected_flip(QStringLiteral("vertical"), true); }, locked},
        {"locked: reset rotation and mirroring", s1, t1, true, [](LayerState &c) { c.rotation = 20.0; },
         [](F &f) { f.w().canvas_edits().reset_selected_rotation_flip(); }, locked},
        {"locked: reset anchor", s1, t1, true, [](LayerState &c) { c.anchor_x = 0.1; },
         [](F &f) { f.w().canvas_edits().reset_selected_anchor(); }, locked},
        {"locked: warp switch", s1, t1, true, as_is, [](F &f) { f.w().canvas_edits().toggle_selected_perspective(true); },
         locked},
        {"locked: corner boxes", s1, t1, true, as_is, [](F &f) { f.w().canvas_edits().apply_perspective_controls(); }, locked},
        {"locked: preset", s1, t1, true, as_is,
         [](F &f) { f.w().canvas_edits().apply_perspective_preset(QStringLiteral("top")); }, locked},
        {"locked: add keyframe", s1, t1, true, as_is, [](F &f) { f.w().inspector_controller().add_or_update_keyframe(); },
         locked},
        {"locked: timeline keyframe delete", s1, t1, true, [](LayerState &c) { c.keyframes = {keyframe(1000, 400, 100)}; },
         [](F &f) { f.w().inspector_controller().delete_timeline_keyframe(QStringLiteral("visual")); }, locked},
        // Values no clip can take.
        {"canvas move to a box that is not finite", s1, none, true, as_is,
         [nan](F &f) { transform_drag_box(f, QRectF(nan, 0, 320, 180)); }, none},
        {"canvas rotation that is not finite", s1, none, true, as_is, [nan](F &f) { transform_drag_rotation(f, nan); }, none},
        {"canvas anchor that is not finite", s1, none, true, as_is, [nan](F &f) { transform_drag_anchor(f, nan, 0.5); }, none},
        {"crossing corners from the canvas", s1, none, true, as_is,
         [](F &f) { transform_drag_corners(f, {0.95, 0, 0.85, 0, 0, 1, 1, 1}); },
         QStringLiteral("四隅が交差する変形は適用できません。")},
        {"canvas corners too close together", s1, none, true, as_is,
         [](F &f) { transform_drag_corners(f, {0, 0, 0.09, 0, 0, 0.09, 0.09, 0.09}); },
         QStringLiteral("四隅が交差する変形は適用できません。")},
        {"crossing corners on a warped clip", s1, none, true,
         [](LayerState &c) {
             // The stored shape differs both from the plain box and from the passing shape of the
             // drag, so the item must return to exactly 0.15 and 0.85. Resetting it to full
             // corners would fail.
             c.perspective_enabled = true;
             c.perspective_tl_x = 0.15;
             c.perspective_tr_x = 0.85;
         },
         [](F &f) { transform_drag_corners(f, {0.95, 0, 0.85, 0, 0, 1, 1, 1}); },
         QStringLiteral("四隅が交差する変形は適用できません。")},
        {"crossing corner boxes", s1, none, true, as_is,
         [](F &f) {
             inspector::InspectorPage &p = *f.w().inspector_page;
             // Boxes 6 and 7 together put the bottom-right corner at (0.5, 0.5), on the line from
             // top-right to bottom-left. This refusal answers with a warning box and leaves the
             // status bar empty.
             p.perspective_spins[6]->setValue(50);
             p.perspective_spins[7]->setValue(50);
             Q_EMIT p.perspective_spins[7]->editingFinished();
         },
         none, true},
        // An engine without the warp filter.
        {"canvas corners without the warp", s1, none, false, as_is,
         [narrowed](F &f) { transform_drag_corners(f, narrowed); }, any},
        {"warp switch without the warp", s1, none, false, as_is,
         [](F &f) { f.w().canvas_edits().toggle_selected_perspective(true); }, any},
        {"corner boxes without the warp", s1, none, false, as_is,
         [](F &f) { f.w().canvas_edits().apply_perspective_controls(); }, any},
        {"preset without the warp", s1, none, false, as_is,
         [](F &f) { f.w().canvas_edits().apply_perspective_preset(QStringLiteral("top")); }, any},
        // Nothing to do.
        {"quarter turn of a text clip", QStringLiteral("x1"), none, true, as_is,
         [](F &f) { f.w().canvas_edits().rotate_selected_layer(90.0); }, none},
        {"mirror already so", s1, none, true, as_is,
         [](F &f) { f.w().canvas_edits().set_selected_flip(QStringLiteral("horizontal"), false); }, none},
        {"reset with nothing rotated or mirrored", s1, none, true, as_is,
         [](F &f) { f.w().canvas_edits().reset_selected_rotation_flip(); }, none},
        {"anchor reset when centred", s1, none, true, as_is, [](F &f) { f.w().canvas_edits().reset_selected_anchor(); }, none},
        {"anchor drag ending within 0.0005", s1, none, true, as_is,
         [](F &f) { Q_EMIT f.item("s1")->anchor_changed(QStringLiteral("s1"), 0.5004, 0.4996); }, none},
        {"warp switch already off", s1, none, true, as_is,
         [](F &f) { f.w().canvas_edits().toggle_selected_perspective(false); }, none},
        {"timeline delete with no keyframe near the playhead", s1, none, true,
         [](LayerState &c) { c.keyframes = {keyframe(1200, 400, 100)}; },
         [](F &f) { f.w().inspector_controller().delete_timeline_keyframe_auto(); },
         QStringLiteral("現在位置に変形キーフレームがありません。")},
        {"table delete without a chosen row", s1, none, true, [](LayerState &c) { c.keyframes = {keyframe(1000, 400, 100)}; },
         [](F &f) { f.w().inspector_page->delete_keyframe_button->click(); }, none},
        {"volume keyframe on a silent video", QStringLiteral("v1"), none, true, as_is,
         [](F &f) { f.w().inspector_controller().add_timeline_keyframe(QStringLiteral("audio")); },
         QStringLiteral("選択クリップには音声がありません。")},
    };
    return cases;
}


// The action of that (translated) text anywhere in a menu and its submenus.
::QAction *transform_menu_action(::QMenu *menu, const QString &text) {
    // Walks the menu depth first. An entry that opens a submenu is searched but its own text is
    // not compared, so only entries that do something can be found. The text must already be
    // translated.
    for (::QAction *action : menu->actions()) {
        if (action->menu()) {
            // Return only on a hit. A submenu without the entry must not end the search, since a
            // later one may hold it.
            if (::QAction *found = transform_menu_action(action->menu(), text)) return found;
        } else if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}



}  // namespace

// Each test builds its own window, so none depends on what another left behind. The usual path is
// to prepare the clip, reset the history, play the gesture, check the step count and label, then
// undo and redo through run(). Some tests send an item's signal when there is no Qt Quick canvas;
// those that need the scene's bridge skip.
class TestMainWindowCanvasEdit : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    // Qt Test calls this before each data row as well as before each plain test, so settings saved
    // by one row do not reach the next.
    void init() { test::WindowHome::clear_settings(); }

    // ------------------------------------------------------ move and resize

    void drag_is_one_undo_step_data() {
        // The two rows differ in where the edit lands: in the clip's base box, or in a keyframe at
        // the playhead with the base left alone.
        QTest::addColumn<bool>("keyframed");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain clip") << false << QStringLiteral("レイヤーを移動／サイズ変更");
        QTest::newRow("keyframed clip") << true << QStringLiteral("キーフレーム位置・サイズを変更");
    }
    void drag_is_one_undo_step() {
        QFETCH(bool, keyframed);
        QFETCH(QString, label);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        if (keyframed) {
            // Loads the keyframes as project data, not as a user's edit. The reset after it keeps
            // the loading out of the count.
            test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &c) { c.keyframes = {keyframe(0, 400, 100), keyframe(2000, 600, 100)}; });
            w._reset_history();
        }
        // Halfway between the keyframes at 0 and 2000, so the drag has to insert a new keyframe
        // instead of changing one.
        w._follow_playhead(1000);
        const LayerState before = f.clip("s1");
        const QRectF dropped(700, 250, 480, 270);
        if (canvas::CanvasView *quick = f.quick()) {
            // The scene's release: one commit of the final box.
            quick->bridge()->commitGeometry(QStringLiteral("s1"), dropped.x(), dropped.y(), dropped.width(),
                                            dropped.height());
        } else {
            // Without the scene the item's signal takes the place of the release, so the rest of
            // the test can check the same results.
            Q_EMIT f.item("s1")->geometry_changed(QStringLiteral("s1"), dropped);
        }
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), label);
        // The test never selects s1 itself; the drag has to do it.
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("s1")));
        if (keyframed) {
            QCOMPARE(box_of(f.clip("s1")), box_of(before));   // the base box stays
            // The two loaded keyframes and the new one. The list is ordered by time, so the new
            // one is at index 1.
            QCOMPARE(f.clip("s1").keyframes.size(), 3);
            const KeyframeState &k = f.clip("s1").keyframes[1];
            QCOMPARE(k.time_ms, 1000);
            QCOMPARE(QRectF(k.x, k.y, k.width, k.height), dropped);
        } else {
            QCOMPARE(box_of(f.clip("s1")), dropped);
        }
        const LayerState after = f.clip("s1");

        QVERIFY(f.run(false));
        QVERIFY2(f.clip("s1") == before, "undo restores the clip");
        // The item shows the box at the playhead again.
        QCOMPARE(f.item("s1")->geometry_values(), keyframed ? QRectF(500, 100, 320, 180) : QRectF(400, 100, 320, 180));
        QVERIFY(f.run(true));
        QVERIFY2(f.clip("s1") == after, "redo brings the edit back");
        QCOMPARE(f.item("s1")->geometry_values(), dropped);
        // A press and release without motion records nothing.
        Q_EMIT f.item("s1")->geometry_changed(QStringLiteral("s1"), dropped);
        // In the keyframed row the base box still differs from the dropped one. That no step
        // appears shows that the comparison is with the box at the playhead.
        QCOMPARE(f.steps(), 1);
    }

    void snapped_drag_stores_the_snapped_box() {
        CanvasEditWindow f;
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        canvas::QuickCanvasBridge *bridge = quick->bridge();
        // Dragging s1 so that its centre comes 5 px short of the canvas
        // centre (640): the scene asks, then commits what it was told.
        const QVariantMap snapped = bridge->snapMove(QStringLiteral("s1"), 475, 333, 0, 0, 320, 180, 8, QString());
        // At x 475 a box 320 wide has its centre at 635, which is 5 from 640 and inside the snap
        // distance of 8. It moves 5 to the right, to 480.
        QCOMPARE(snapped.value("x").toDouble(), 480.0);
        // The guide is the canvas centre, although the right edge at 795 lies just as near to the
        // left edge of c1 at 800.
        QCOMPARE(snapped.value("guideX").toDouble(), 640.0);
        // The bridge stores the box it is given. Passing on the snapped values is the caller's
        // part, so the two calls belong together.
        bridge->commitGeometry(QStringLiteral("s1"), snapped.value("x").toDouble(), snapped.value("y").toDouble(), 320,
                               180);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.clip("s1").x, 480.0);
        // Switched off, the same drag lands where the pointer left it.
        quick->set_snap_enabled(false);
        const QVariantMap free = bridge->snapMove(QStringLiteral("s1"), 475, 333, 0, 0, 320, 180, 8, QString());
        bridge->commitGeometry(QStringLiteral("s1"), free.value("x").toDouble(), free.value("y").toDouble(), 320, 180);
        QCOMPARE(f.clip("s1").x, 475.0);
        // Going back from 480 to 475 is a change of its own and makes a second step.
        QCOMPARE(f.steps(), 2);
    }

    void dragging_a_group_member_keeps_the_group() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        // s1 is the primary clip at first, so the checks below can tell that dragging c1 makes c1
        // the primary one.
        w.select_layers({QStringLiteral("s1"), QStringLiteral("c1")}, QStringLiteral("s1"));
        // Only c1 is reported as moved. This is a drag of a single item, not a group transform,
        // yet the selection of two must survive it.
        Q_EMIT f.item("c1")->geometry_changed(QStringLiteral("c1"), QRectF(810, 300, 320, 180));
        QCOMPARE(w.project_model()->selected_layer_ids().size(), 2);
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("c1")));
        QCOMPARE(f.clip("c1").x, 810.0);
        QCOMPARE(f.steps(), 1);
    }

    void canvas_clicks_select_with_modifiers() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        // No modifier replaces the selection. Shift then adds c1 behind s1 and makes it the
        // primary clip.
        Q_EMIT f.item("s1")->selection_requested(QStringLiteral("s1"), 0);
        Q_EMIT f.item("c1")->selection_requested(QStringLiteral("c1"), int(Qt::ShiftModifier));
        QCOMPARE(QStringList(w.project_model()->selected_layer_ids()), (QStringList{"s1", "c1"}));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("c1")));
        // On the Qt Quick canvas two selected clips also switch on the group box, and each item
        // knows whether it is selected or primary.
        if (canvas::CanvasView *quick = f.quick()) {
            QVERIFY(quick->bridge()->groupSelectionActive());
            QVERIFY(f.item("s1")->is_selected() && f.item("c1")->is_primary_selected());
        }
        // A locked clip cannot be clicked into the selection.
        f.lock(QStringLiteral("t0"));
        Q_EMIT f.item("v1")->selection_requested(QStringLiteral("v1"), int(Qt::ShiftModifier));
        QVERIFY(!w.project_model()->selected_layer_ids().contains(QStringLiteral("v1")));
        // Control on a clip that is already selected takes it out, which leaves c1 alone.
        Q_EMIT f.item("s1")->selection_requested(QStringLiteral("s1"), int(Qt::ControlModifier));
        QCOMPARE(QStringList(w.project_model()->selected_layer_ids()), (QStringList{"c1"}));
    }

    // ------------------------------------------------------- locked clips

    void locked_clip_refuses_every_gesture_data() {
        // The gesture is a plain name that the test turns into a call. A new one needs a row here
        // and a branch in the test, since a name without a branch would do nothing and check
        // little.
        QTest::addColumn<QString>("gesture");
        QTest::newRow("move") << "move";
        QTest::newRow("rotation") << "rotation";
        QTest::newRow("anchor") << "anchor";
        QTest::newRow("corners") << "corners";
        QTest::newRow("crop") << "crop";
        QTest::newRow("group") << "group";
        QTest::newRow("quarter turn") << "quarter turn";
        QTest::newRow("mirror") << "mirror";
    }
    void locked_clip_refuses_every_gesture() {
        QFETCH(QString, gesture);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        f.lock(QStringLiteral("t0"));
        // Locking takes the clip out of the selection; the timeline can
        // still select it, and the inspector commands act on it then.
        w.select_layer(QStringLiteral("v1"));
        w._reset_history();
        // A copy, since clip() gives the live state and a reference would be compared with itself.
        const LayerState before = f.clip("v1");
        const QString id = QStringLiteral("v1");
        canvas::TransformLayerItem *item = f.item(id);
        if (gesture == "move") Q_EMIT item->geometry_changed(id, QRectF(50, 60, 320, 180));
        if (gesture == "rotation") Q_EMIT item->rotation_changed(id, 45.0);
        if (gesture == "anchor") Q_EMIT item->anchor_changed(id, 0.1, 0.2);
        if (gesture == "corners") Q_EMIT item->perspective_changed(id, {0.1, 0, 0.9, 0, 0, 1, 1, 1});
        // This calls the handler directly with an accepted crop, so it tests the lock check at the
        // end of a crop, not the one that keeps crop mode from starting.
        if (gesture == "crop") w.canvas_edits().on_crop_finished(id, {10, 10, 10, 10}, true);
        if (gesture == "group") w.canvas_edits().on_group_geometry_changed(QVariantMap{{id, QRectF(9, 9, 320, 180)}});
        if (gesture == "quarter turn") w.canvas_edits().rotate_selected_layer(90.0);
        if (gesture == "mirror") w.canvas_edits().set_selected_flip(QStringLiteral("horizontal"), true);
        QVERIFY2(f.clip(id) == before, "a locked clip keeps its values");
        // The label is read only when there is a step, because last_label() must not be used on an
        // empty history.
        QVERIFY2(f.steps() == 0, qPrintable(f.steps() ? f.last_label() : QString()));
        // For crop and group the test looks only at the clip and the history, not at the status
        // text.
        if (gesture != "crop" && gesture != "group") QCOMPARE(f.status(), locked_message());
    }

    // ----------------------------------------------------- group transform

    void group_resize_scales_by_the_smaller_factor() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        canvas::QuickCanvasBridge *bridge = quick->bridge();
        w.select_layers({QStringLiteral("s1"), QStringLiteral("c1")}, QStringLiteral("s1"));
        // Selecting comes before the reset, so the one step counted later is the group transform.
        w._reset_history();
        QVERIFY(bridge->groupSelectionActive());
        // A group transform runs as begin, any number of previews, then one commit. The commit
        // takes the boxes of the last preview, which is why it has no arguments.
        bridge->beginGroupTransform();
        // The group box is 400,100 720 × 380; dragged to twice its width and
        // 1.5 times its height it scales both ways by 1.5 about its top-left.
        const QVariantMap preview = bridge->previewGroupGeometry(400, 100, 1440, 570, true, false, 8, QString());
        // The width asks for 1440 / 720 = 2 and the height for 570 / 380 = 1.5. The smaller factor
        // wins for both, so the width becomes 720 × 1.5 = 1080 and the height stays 570.
        QCOMPARE(preview.value("width").toDouble(), 1080.0);
        QCOMPARE(preview.value("height").toDouble(), 570.0);
        QCOMPARE(f.steps(), 0);   // previews make no step
        bridge->commitGroupGeometry();
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("2クリップをグループ変形"));
        // s1 sits at the fixed top-left corner of the group, so only its size changes: 320 × 1.5 =
        // 480 and 180 × 1.5 = 270.
        QCOMPARE(box_of(f.clip("s1")), QRectF(400, 100, 480, 270));
        // The distance from the group's corner scales too. c1 was 400 to the right and 200 below,
        // which becomes 600 and 300, so it lands at (1000, 400).
        QCOMPARE(box_of(f.clip("c1")), QRectF(1000, 400, 480, 270));
        QVERIFY(f.performance_log().contains(QStringLiteral("canvas-group-transform clips=2 keyframed=0")));
        QVERIFY(f.run(false));
        QCOMPARE(box_of(f.clip("s1")), QRectF(400, 100, 320, 180));
        QCOMPARE(box_of(f.clip("c1")), QRectF(800, 300, 320, 180));
        // The canvas shows the undone boxes and the group box around them.
        QCOMPARE(f.item("c1")->geometry_values(), QRectF(800, 300, 320, 180));
        QVERIFY(bridge->groupSelectionActive());
        QCOMPARE(QRectF(bridge->groupX(), bridge->groupY(), bridge->groupWidth(), bridge->groupHeight()),
                 QRectF(400, 100, 720, 380));
        QVERIFY(f.run(true));
        QCOMPARE(box_of(f.clip("c1")), QRectF(1000, 400, 480, 270));
        // The group box follows a redo as well, without a new selection.
        QCOMPARE(bridge->groupWidth(), 1080.0);
    }

    void group_move_snaps_only_to_clips_outside_data() {
        // The group is 720 wide. With its left edge at 403 its right edge is at 1123, so in the
        // second row both edges are 3 off a member's old edge and inside the snap distance of 8.
        QTest::addColumn<double>("dragged_x");
        QTest::addColumn<double>("landed_x");
        // v1 (outside the group) ends at 320: a left edge 5 px past it snaps.
        QTest::newRow("outside clip edge") << 325.0 << 320.0;
        // s1 starts at 400 and c1 ends at 1120: the group's own members
        // are no targets, so 3 px off them nothing snaps.
        QTest::newRow("own members ignored") << 403.0 << 403.0;
    }
    void group_move_snaps_only_to_clips_outside() {
        QFETCH(double, dragged_x);
        QFETCH(double, landed_x);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        canvas::QuickCanvasBridge *bridge = quick->bridge();
        w.select_layers({QStringLiteral("s1"), QStringLiteral("c1")}, QStringLiteral("s1"));
        bridge->beginGroupTransform();
        const QVariantMap preview = bridge->previewGroupGeometry(dragged_x, 233, 720, 380, false, true, 8, QString());
        QCOMPARE(preview.value("x").toDouble(), landed_x);
        bridge->commitGroupGeometry();
        QCOMPARE(f.clip("s1").x, landed_x);
        // The members keep their distance of 400 from each other, whether or not the group
        // snapped.
        QCOMPARE(f.clip("c1").x, landed_x + 400);
        QCOMPARE(f.steps(), 1);
    }

    void group_needs_two_eligible_members() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        // Locking t2 takes c1 out of the count, so of the two selected clips only s1 may be
        // transformed.
        f.lock(QStringLiteral("t2"));
        w.select_layers({QStringLiteral("s1"), QStringLiteral("c1")}, QStringLiteral("s1"));
        QVERIFY(!quick->bridge()->groupSelectionActive());
        // Begin and commit are called although the group is not active. They must do nothing then,
        // so a stray call cannot move s1.
        quick->bridge()->beginGroupTransform();
        quick->bridge()->commitGroupGeometry();
        QCOMPARE(f.steps(), 0);
        QCOMPARE(f.clip("s1").x, 400.0);
    }

    void group_commit_of_keyframed_and_locked_clips() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        // A single keyframe at 0 with the playhead later, at 500, so the commit has to add a
        // second keyframe there.
        test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &c) { c.keyframes = {keyframe(0, 400, 100)}; });
        f.lock(QStringLiteral("t2"));
        w._reset_history();
        w._follow_playhead(500);
        // The handler is called directly with a mixture the scene would not need to send: a
        // keyframed clip, a locked one and an id that no clip has. The last two must be passed
        // over without stopping the first.
        w.canvas_edits().on_group_geometry_changed(QVariantMap{{QStringLiteral("s1"), QRectF(10, 20, 330, 190)},
                                                        {QStringLiteral("c1"), QRectF(30, 40, 330, 190)},
                                                        {QStringLiteral("gone"), QRectF(0, 0, 50, 50)}});
        QCOMPARE(f.steps(), 1);
        // The label counts the clips that were changed, one, not the three in the payload.
        QCOMPARE(f.last_label(), QStringLiteral("1クリップをグループ変形"));
        QCOMPARE(box_of(f.clip("s1")), QRectF(400, 100, 320, 180));   // keyframed: the base stays
        QCOMPARE(f.clip("s1").keyframes.size(), 2);
        QCOMPARE(f.clip("s1").keyframes[1].x, 10.0);
        QCOMPARE(f.clip("c1").x, 800.0);   // locked
        QVERIFY(f.performance_log().contains(QStringLiteral("canvas-group-transform clips=1 keyframed=1")));
        // A payload that changes nothing makes no step.
        w.canvas_edits().on_group_geometry_changed(QVariantMap{{QStringLiteral("c1"), QRectF(30, 40, 330, 190)}});
        // A value of the wrong type must be ignored in the same way as an empty change.
        w.canvas_edits().on_group_geometry_changed(QVariant(QStringLiteral("not a map")));
        QCOMPARE(f.steps(), 1);
    }

    // ----------------------------------------------- rotation and anchor

    void rotation_drag_is_one_step_data() {
        // As for the move, the label and the place of the stored value depend on whether the clip
        // has keyframes.
        QTest::addColumn<bool>("keyframed");
        QTest::addColumn<QString>("label");
        QTest::newRow("plain clip") << false << QStringLiteral("レイヤーを回転");
        QTest::newRow("keyframed clip") << true << QStringLiteral("キーフレーム回転を変更");
    }
    void rotation_drag_is_one_step() {
        QFETCH(bool, keyframed);
        QFETCH(QString, label);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        if (keyframed) {
            // The second keyframe stands exactly where the playhead will be, at 2000, so this drag
            // changes an existing keyframe and adds none.
            test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &c) { c.keyframes = {keyframe(0, 400, 100, 10.0), keyframe(2000, 400, 100, 30.0)}; });
            w._reset_history();
        }
        w._follow_playhead(2000);
        canvas::TransformLayerItem *item = f.item("s1");
        // Watches the item's own signal, to catch a release that reaches the window by more than
        // one route.
        QSignalSpy reported(item, &canvas::TransformLayerItem::rotation_changed);
        if (canvas::CanvasView *quick = f.quick()) {
            quick->bridge()->commitRotation(QStringLiteral("s1"), 75.0);
            QCOMPARE(reported.size(), 1);   // reported once, not once per route
        } else {
            Q_EMIT item->rotation_changed(QStringLiteral("s1"), 75.0);
        }
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), label);
        if (keyframed) {
            QCOMPARE(f.clip("s1").rotation, 0.0);
            QCOMPARE(f.clip("s1").keyframes[0].rotation, 10.0);   // other keyframes keep theirs
            QCOMPARE(f.clip("s1").keyframes[1].rotation, 75.0);
        } else {
            QCOMPARE(f.clip("s1").rotation, 75.0);
        }
        // The box shows the rotation at the playhead. In the keyframed row that is the keyframe's
        // 75, while the clip's base rotation is still 0.
        QCOMPARE(w.inspector_page->layer_rotation_spin->value(), 75.0);
        QVERIFY(f.run(false));
        // Checks the undo through the interpolation, which serves both rows: 30 from the keyframe
        // at 2000, or the base rotation 0 when there are no keyframes.
        QCOMPARE(_interpolated_rotation(f.clip("s1"), 2000.0), keyframed ? 30.0 : 0.0);
    }

    void anchor_drag_is_one_step_unless_unmoved() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::TransformLayerItem *item = f.item("c1");
        // The y lies outside the box on purpose. Anchor values are limited to the range 0 to 1, so
        // 1.5 is stored as 1.0.
        Q_EMIT item->anchor_changed(QStringLiteral("c1"), 0.25, 1.5);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("アンカーポイントを変更"));
        QCOMPARE(f.clip("c1").anchor_x, 0.25);
        QCOMPARE(f.clip("c1").anchor_y, 1.0);
        // The inspector shows the anchor in percent, so 0.25 reads as 25.
        QCOMPARE(w.inspector_page->anchor_x_spin->value(), 25.0);
        // The item must show the limited value as well, not the 1.5 that was reported.
        QVERIFY(item->anchor_values() == std::make_pair(0.25, 1.0));
        // Within 0.0005 of the stored point: no step.
        Q_EMIT item->anchor_changed(QStringLiteral("c1"), 0.2504, 0.9996);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.clip("c1").anchor_x, 0.25);
        // A text clip has no anchor on the canvas.
        Q_EMIT f.item("x1")->anchor_changed(QStringLiteral("x1"), 0.1, 0.1);
        QCOMPARE(f.steps(), 1);
        w.select_layer(QStringLiteral("c1"));
        w.canvas_edits().reset_selected_anchor();
        QCOMPARE(f.last_label(), QStringLiteral("アンカーポイントを中央へ戻す"));
        QCOMPARE(f.clip("c1").anchor_y, 0.5);
    }

    // --------------------------------------------------- four-corner warp

    void corner_drag_commits_or_refuses_data() {
        QTest::addColumn<QList<double>>("corners");
        QTest::addColumn<bool>("available");
        QTest::addColumn<bool>("committed");
        // Empty when the status text is not compared, which also holds for the row without the
        // warp, where some message may appear.
        QTest::addColumn<QString>("message");
        QTest::newRow("valid shape") << QList<double>{0.1, 0, 0.9, 0, 0, 1, 1, 1} << true << true << QString();
        // The bottom corners have changed places: bottom-left is at x 1 and bottom-right at x 0,
        // so the left and right edges cross.
        QTest::newRow("bow-tie") << QList<double>{0, 0, 1, 0, 1, 1, 0, 1} << true << false
                                 << QStringLiteral("四隅が交差する変形は適用できません。");
        QTest::newRow("warp not available") << QList<double>{0.1, 0, 0.9, 0, 0, 1, 1, 1} << false << false << QString();
    }
    void corner_drag_commits_or_refuses() {
        QFETCH(QList<double>, corners);
        QFETCH(bool, available);
        QFETCH(bool, committed);
        QFETCH(QString, message);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        // A copy, so the shared constant stays as it is for the other tests.
        auto features = ALL_FEATURES;
        features.perspective = available;
        w.inspector_controller().features_override = features;
        const LayerState before = f.clip("s1");
        Q_EMIT f.item("s1")->perspective_changed(QStringLiteral("s1"), corners);
        if (committed) {
            QCOMPARE(f.steps(), 1);
            QCOMPARE(f.last_label(), QStringLiteral("4点変形を変更"));
            // The warp was off before the drag. Committing corners switches it on in the same
            // step.
            QVERIFY(f.clip("s1").perspective_enabled);
            QCOMPARE(canvas::perspective_values(f.clip("s1")), corners);
            QCOMPARE(f.item("s1")->perspective_values(), corners);
        } else {
            QCOMPARE(f.steps(), 0);
            QVERIFY2(f.clip("s1") == before, "the warp flag and corners stay");
            // After a refusal the item must show the stored corners, here the full box.
            QCOMPARE(f.item("s1")->perspective_values(), canvas::perspective_values(before));
            if (!message.isEmpty()) QCOMPARE(f.status(), velmora::tr(message));
        }
    }

    void perspective_commands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QList<double>>("corners");
        // Whether the warp is on before the command. The rows that click a preset button or use
        // the corner boxes need it on.
        QTest::addColumn<bool>("warp_before");
        QTest::newRow("switch on") << "toggle" << QStringLiteral("4点変形を切替") << true
                                   << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << false;
        QTest::newRow("preset top") << "top" << QStringLiteral("4点変形プリセットを適用") << true
                                    << QList<double>{0.15, 0, 0.85, 0, 0, 1, 1, 1} << true;
        // A custom warp that is on: "reset" turns it off and clears it.
        QTest::newRow("preset reset") << "reset" << QStringLiteral("4点変形プリセットを適用") << false
                                      << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << true;
        QTest::newRow("preset from the menu with the warp off") << "menu top" << QStringLiteral("4点変形プリセットを適用")
                                                                << true << QList<double>{0.15, 0, 0.85, 0, 0, 1, 1, 1}
                                                                << false;
        QTest::newRow("corner boxes") << "spins" << QStringLiteral("4点変形を数値変更") << true
                                      << QList<double>{0.2, 0, 1, 0, 0, 1, 1, 1} << true;
    }
    void perspective_commands() {
        QFETCH(QString, command);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(QList<double>, corners);
        QFETCH(bool, warp_before);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &clip) {
            clip.perspective_enabled = warp_before;
            // Only the reset row gets a shape of its own; the others start from the full box.
            if (command != "reset") return;
            std::tie(clip.perspective_tl_x, clip.perspective_tl_y, clip.perspective_tr_x, clip.perspective_tr_y) =
                std::make_tuple(0.3, 0.1, 0.9, 0.0);
            std::tie(clip.perspective_bl_x, clip.perspective_bl_y, clip.perspective_br_x, clip.perspective_br_y) =
                std::make_tuple(0.0, 1.0, 1.0, 0.8);
        });
        // Selecting fills the inspector: the preset buttons and corner boxes
        // are live only while the warp is on.
        w.select_layer(QStringLiteral("s1"));
        w._reset_history();
        inspector::InspectorPage &p = *w.inspector_page;
        // The box starts unchecked, so setChecked(true) is a real change and sends the signal that
        // starts the command.
        if (command == "toggle") p.perspective_checkbox->setChecked(true);
        // click() does nothing on a disabled button, so this row would make no step if the warp
        // were off.
        if (command == "top") p.perspective_top_button->click();
        if (command == "reset") p.perspective_reset_button->click();
        // Called directly, because the button is disabled while the warp is off. The preset then
        // has to switch the warp on as well.
        if (command == "menu top") w.canvas_edits().apply_perspective_preset(QStringLiteral("top"));
        if (command == "spins") {
            // Box 0 is the x of the top-left corner in percent: 20 becomes 0.2.
            p.perspective_spins[0]->setValue(20);
            Q_EMIT p.perspective_spins[0]->editingFinished();
        }
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), label);
        QCOMPARE(f.clip("s1").perspective_enabled, enabled);
        QCOMPARE(canvas::perspective_values(f.clip("s1")), corners);
        // The switch in the inspector must follow a warp that a preset turned on or off, not only
        // its own clicks.
        QCOMPARE(p.perspective_checkbox->isChecked(), enabled);
    }

    void crossing_corner_boxes_warn_and_refill() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        w.select_layer(QStringLiteral("s1"));
        w._reset_history();
        QStringList warnings;
        // Takes the place of the message box, which would otherwise wait for a user, and keeps
        // title and text for the check below.
        w.canvas_edits().warning_answer = [&](const QString &title, const QString &text) { warnings << title + u'|' + text; };
        inspector::InspectorPage &p = *w.inspector_page;
        // Bottom-right at (0.5, 0.5): three corners on one line.
        p.perspective_spins[6]->setValue(50);
        p.perspective_spins[7]->setValue(50);
        // One signal commits all the boxes together, so the half-entered corner (0.5, 1) is never
        // judged on its own. The warp is off here; sending the signal by hand starts the command
        // all the same.
        Q_EMIT p.perspective_spins[7]->editingFinished();
        QCOMPARE(warnings, (QStringList{QStringLiteral("4点変形|四隅が交差する、または面積が小さすぎる形は設定できません。")}));
        QCOMPARE(f.steps(), 0);
        QCOMPARE(p.perspective_spins[6]->value(), 100);   // refilled from the clip
        // A refused shape must not switch the warp on either.
        QVERIFY(!f.clip("s1").perspective_enabled);
    }

    // ------------------------------------------ quarter turns and mirroring

    void rotation_and_mirror_commands() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        w.select_layer(QStringLiteral("s1"));
        w._reset_history();
        inspector::InspectorPage &p = *w.inspector_page;
        for (int i = 0; i < 4; ++i) p.rotate_right_button->click();
        // The turns add up as 90, 180, 270, 360. Keeping 360 makes the fourth click a change with
        // a step of its own.
        QCOMPARE(f.clip("s1").rotation, 360.0);   // not wrapped to 0
        QCOMPARE(f.steps(), 4);
        QCOMPARE(f.last_label(), QStringLiteral("レイヤーを90度回転"));
        QCOMPARE(f.item("s1")->rotation_value(), 360.0);
        p.flip_horizontal_button->click();
        QVERIFY(f.clip("s1").flip_horizontal);
        QCOMPARE(f.last_label(), QStringLiteral("レイヤーの反転を変更"));
        w.canvas_edits().set_selected_flip(QStringLiteral("horizontal"), true);   // already so: nothing
        // Four quarter turns and one mirroring; the repeated call added nothing.
        QCOMPARE(f.steps(), 5);
        p.reset_transform_button->click();
        QCOMPARE(f.last_label(), QStringLiteral("回転・反転をリセット"));
        // The rotation of 360 looks upright but still counts as rotated, so the reset sets it to
        // 0.
        QCOMPARE(f.clip("s1").rotation, 0.0);
        QVERIFY(!f.clip("s1").flip_horizontal);
        // The button is checkable and has to follow the clip when something other than a click on
        // it changes the mirroring.
        QVERIFY(!p.flip_horizontal_button->isChecked());
        w.canvas_edits().reset_selected_rotation_flip();   // nothing left to reset
        QCOMPARE(f.steps(), 6);
        // A text clip has no quarter turn.
        w.select_layer(QStringLiteral("x1"));
        // Taken after the selection changed, so that only the refused turn is measured.
        const int steps = f.steps();
        w.canvas_edits().rotate_selected_layer(90.0);
        QCOMPARE(f.clip("x1").rotation, 0.0);
        QCOMPARE(f.steps(), steps);
    }

    void quarter_turn_of_a_keyframed_clip_writes_the_playhead_keyframe() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &c) { c.keyframes = {keyframe(0, 400, 100, 0.0), keyframe(2000, 600, 100, 40.0)}; });
        w.select_layer(QStringLiteral("s1"));
        w._reset_history();
        // Halfway between rotation 0 and 40, so the clip stands at 20 before the turn.
        w._follow_playhead(1000);
        w.canvas_edits().rotate_selected_layer(90.0);
        QCOMPARE(f.steps(), 1);
        const QList<KeyframeState> keys = f.clip("s1").keyframes;
        QCOMPARE(keys.size(), 3);
        QCOMPARE(keys[1].time_ms, 1000);
        QCOMPARE(keys[1].rotation, 110.0);   // 20 at the playhead, plus 90
        QCOMPARE(keys[0].rotation, 0.0);
        QCOMPARE(keys[2].rotation, 40.0);
        QCOMPARE(f.clip("s1").rotation, 0.0);
        // The item shows the value at the playhead, not the base rotation, which is still 0.
        QCOMPARE(f.item("s1")->rotation_value(), 110.0);
    }

    void reset_of_a_mirrored_keyframed_clip_clears_only_the_mirror() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &c) {
            c.keyframes = {keyframe(0, 400, 100, 0.0), keyframe(2000, 400, 100, 40.0)};
            // Mirroring belongs to the whole clip and not to a keyframe, so the reset can clear it
            // without touching the keyframes.
            c.flip_vertical = true;
        });
        w.select_layer(QStringLiteral("s1"));
        w._reset_history();
        // At time 0 the rotation is already 0. The reset has only the mirroring to clear and must
        // not write a keyframe for the rotation.
        w._follow_playhead(0);
        w.canvas_edits().reset_selected_rotation_flip();
        QCOMPARE(f.steps(), 1);
        QVERIFY(!f.clip("s1").flip_vertical);
        QCOMPARE(f.clip("s1").keyframes.size(), 2);
        // The later rotation must survive: the reset does not flatten the whole animation.
        QCOMPARE(f.clip("s1").keyframes[1].rotation, 40.0);
    }

    // ------------------------------------------------------------- crop

    void crop_mode_ends_with_enter_or_escape_data() {
        // The keys may arrive at the canvas widget or at the container that holds the scene's
        // window, and must work in both.
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("Enter in the canvas widget") << "canvas" << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter in the canvas widget") << "canvas" << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape in the canvas widget") << "canvas" << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter in the scene container") << "container" << int(Qt::Key_Return) << true;
        QTest::newRow("Escape in the scene container") << "container" << int(Qt::Key_Escape) << false;
    }
    void crop_mode_ends_with_enter_or_escape() {
        QFETCH(QString, target);
        QFETCH(int, key);
        QFETCH(bool, accepted);
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        // A crop that is not zero, so a cancel can be told apart from a reset: it must bring back
        // 4.
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.crop_left = 4; });
        w._apply_state_to_runtime(*w.layers.value(QStringLiteral("v1")));
        w._reset_history();
        w.canvas_edits().start_crop(QStringLiteral("v1"));
        QVERIFY(quick->crop_mode_active());
        QCOMPARE(quick->crop_layer_id(), std::optional<QString>(QStringLiteral("v1")));
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("v1")));
        QVERIFY(f.status().startsWith(velmora::tr(QStringLiteral("クロップモード"))));
        // Dragging the crop handles: the record follows without history,
        // clamped to the 1920 × 1080 source.
        quick->bridge()->requestCrop(QStringLiteral("v1"), 100, 50, 5000, 0);
        QCOMPARE(f.clip("v1").crop_left, 100);
        QCOMPARE(f.clip("v1").crop_right, 1818);
        QCOMPARE(f.steps(), 0);
        // Back to a small right crop before the end, so the accepted crop is an ordinary one.
        quick->bridge()->requestCrop(QStringLiteral("v1"), 100, 50, 20, 0);

        QWidget *receiver = target == "canvas" ? static_cast<QWidget *>(quick) : quick->_container_widget();
        // The key is sent straight to the widget, so this test needs neither a shown window nor
        // the keyboard focus.
        QTest::keyClick(receiver, Qt::Key(key));
        QVERIFY(!quick->crop_mode_active());
        if (accepted) {
            QCOMPARE(f.steps(), 1);
            QCOMPARE(f.last_label(), QStringLiteral("プレビュー上でクロップ"));
            QCOMPARE(f.clip("v1").crop_left, 100);
            QCOMPARE(f.clip("v1").crop_top, 50);
            QCOMPARE(f.status(), velmora::tr(QStringLiteral("クロップを確定しました。")));
            QVERIFY(f.run(false));
            // One undo goes back to the crop from before crop mode, past all the drags made in it.
            QCOMPARE(f.clip("v1").crop_left, 4);
        } else {
            QCOMPARE(f.steps(), 0);
            QCOMPARE(f.clip("v1").crop_left, 4);   // the crop from before crop mode
            QCOMPARE(f.clip("v1").crop_top, 0);
            // The item followed the drags too, so the cancel has to reset what it shows as well as
            // the stored record.
            QCOMPARE(f.item("v1")->crop_values()[0], 4);
            QCOMPARE(f.status(), velmora::tr(QStringLiteral("クロップをキャンセルしました。")));
        }
    }

    // While a clip is cropped its menu offers only the crop entries, and
    // deleting it commits the crop first as its own step: undoing the
    // deletion gives back the clip with the crop it was given.
    void deleting_the_cropped_clip_commits_the_crop_first() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        w.canvas_edits().start_crop(QStringLiteral("v1"));
        // Reset after crop mode has started, so the two steps counted below are the crop and the
        // deletion.
        w._reset_history();
        quick->bridge()->requestCrop(QStringLiteral("v1"), 30, 0, 0, 0);
        QStringList shown;
        // Stands in for the user at the menu: it notes the entries and returns null, which chooses
        // nothing.
        w._context_menu_chooser = [&shown](::QMenu *menu, const QPoint &) -> ::QAction * {
            for (::QAction *a : menu->actions()) shown << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return nullptr;
        };
        w._show_layer_context_menu(QStringLiteral("v1"), {});
        QCOMPARE(shown, (QStringList{"クロップを確定", "クロップをキャンセル", "-", "キャンバスにフィット"}));
        // Opening the menu and choosing nothing must not end crop mode.
        QVERIFY(quick->crop_mode_active());
        w.delete_selected_layer();
        QVERIFY(!quick->crop_mode_active());
        QVERIFY(!w.layers.contains(QStringLiteral("v1")));
        // The crop is the first step and the deletion the second. Merged into one, undoing the
        // deletion would lose the crop.
        QCOMPARE(f.steps(), 2);
        QCOMPARE(w._history->undo_stack().first()->label, QStringLiteral("プレビュー上でクロップ"));
        QCOMPARE(f.last_label(), QStringLiteral("1クリップを削除"));
        // One undo only, so the clip returns while the crop step stays in place.
        QVERIFY(f.run(false));
        QCOMPARE(f.clip("v1").crop_left, 30);
    }

    // ------------------------------------- every transform edit, undone and redone

    // Each transform command and finished canvas gesture is one step with
    // its label; undo gives back the project and what the item shows, redo
    // brings both again, and the project stays sound after each.
    void transform_edit_round_trip_data() {
        // The row carries just the index. The case itself holds functions and stays in the static
        // table.
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < transform_edit_cases().size(); ++i)
            QTest::newRow(transform_edit_cases()[i].name) << int(i);
    }
    void transform_edit_round_trip() {
        QFETCH(int, row);
        const TransformEditCase &c = transform_edit_cases()[std::size_t(row)];
        CanvasEditWindow f;
        MainWindow &w = f.w();
        // The cases with keyframes look for their result at exactly this time.
        w._follow_playhead(1000);
        test::load_clip_change(w, QStringLiteral("s1"), c.prepare);
        // Selected after the change is loaded, so the inspector is filled with the prepared values
        // and its buttons are enabled to match.
        w.select_layer(QStringLiteral("s1"));
        w._reset_history();
        const Json before = transform_snapshot(w);
        const QString shown_before = transform_item_view(f, QStringLiteral("s1"));

        c.act(f);
        // Checked before the label, which cannot be read from an empty history.
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), c.label);
        QVERIFY2(c.holds(f.clip("s1")), "the clip does not hold the edit");
        QVERIFY2(transform_invariants_broken(w).isEmpty(), qPrintable(transform_invariants_broken(w)));
        const Json after = transform_snapshot(w);
        const QString shown_after = transform_item_view(f, QStringLiteral("s1"));
        // Without this, an edit that changed nothing would pass the undo check below for the wrong
        // reason.
        QVERIFY(after != before);

        QVERIFY(f.run(false));
        QVERIFY2(transform_snapshot(w) == before, "undo did not restore the project");
        // Compares the item as well as the project, because a restored record with a stale item
        // would look wrong on the canvas.
        QCOMPARE(transform_item_view(f, QStringLiteral("s1")), shown_before);
        QVERIFY2(transform_invariants_broken(w).isEmpty(), qPrintable(transform_invariants_broken(w)));
        QVERIFY(f.run(true));
        QVERIFY2(transform_snapshot(w) == after, "redo did not bring the edit back");
        QCOMPARE(transform_item_view(f, QStringLiteral("s1")), shown_after);
        QVERIFY2(transform_invariants_broken(w).isEmpty(), qPrintable(transform_invariants_broken(w)));
    }

    // Every refusal and every command with nothing to do leaves the clip,
    // what its item shows and the history (a redo step waiting included)
    // as they were.
    void refusals_leave_clip_item_and_history_data() {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < transform_refusal_cases().size(); ++i)
            QTest::newRow(transform_refusal_cases()[i].name) << int(i);
    }
    void refusals_leave_clip_item_and_history() {
        QFETCH(int, row);
        const TransformRefusalCase &c = transform_refusal_cases()[std::size_t(row)];
        CanvasEditWindow f;
        MainWindow &w = f.w();
        w._follow_playhead(1000);
        // Locked before the setup runs: load_clip_change() puts its values in as project data, so
        // the lock does not stop it.
        if (!c.locked_track.isEmpty()) f.lock(c.locked_track);
        if (c.setup) {
            test::load_clip_change(w, c.clip, c.setup);
        }
        auto features = ALL_FEATURES;
        // Set for each row, also where the warp is available, so the override always matches the
        // case.
        features.perspective = c.warp_engine;
        w.inspector_controller().features_override = features;
        QStringList warnings;
        w.canvas_edits().warning_answer = [&](const QString &title, const QString &text) { warnings << title + u'|' + text; };
        // An edit of another clip, undone: its redo step must survive.
        w._reset_history();
        // c1 is on t2, which no case locks, so this edit works in all rows. It moves c1 from 800
        // to 810.
        Q_EMIT f.item("c1")->geometry_changed(QStringLiteral("c1"), QRectF(810, 300, 320, 180));
        QCOMPARE(f.steps(), 1);
        QVERIFY(f.run(false));
        w.select_layer(c.clip);
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(c.clip));
        // Removes what the edit, the undo or the selection may have written, so that a text found
        // later comes from the action.
        w.statusBar()->clearMessage();
        const Json clip_before = f.clip(c.clip).to_dict();
        // Taken before the gesture previews anything, so a preview left on the item after a
        // refusal shows as a difference.
        const QString shown_before = f.item(c.clip) ? transform_item_view(f, c.clip) : QString();
        const Json project_before = transform_snapshot(w);

        c.act(f);
        QVERIFY2(f.clip(c.clip).to_dict() == clip_before, "the clip changed");
        if (f.item(c.clip)) QCOMPARE(transform_item_view(f, c.clip), shown_before);
        QVERIFY2(transform_snapshot(w) == project_before, "the project changed");
        QCOMPARE(f.steps(), 0);
        // A new edit would have dropped the waiting redo step, so its survival shows that the
        // refused command did not touch the history.
        QCOMPARE(int(w._history->redo_stack().size()), 1);
        if (c.status == u"*") QVERIFY(!f.status().isEmpty());
        else QCOMPARE(f.status(), c.status.isEmpty() ? QString() : velmora::tr(c.status));
        QCOMPARE(warnings.size(), c.warns ? 1 : 0);
        // The redo step is still the one undone above.
        QVERIFY(f.run(true));
        QCOMPARE(f.clip("c1").x, 810.0);
    }

    // The clip menu's four-corner submenu: the switch and the presets act on
    // the clicked clip, one step each; "四隅をリセット" turns off even a warp
    // that was on with a shape of its own, and undo brings that shape back.
    void clip_menu_four_corner_entries() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        // Offers the warp through the engine audit with a prepared record, so the result does not
        // depend on the engine installed on the machine. The audit may not be in at once, hence
        // the wait.
        w._engines->set_audit_call([](const QString &, const engines::CancelEvent *) {
            return test::warp_capable_audit();
        });
        QTRY_VERIFY(w._engines->audit());
        // Another clip is selected first, so the test shows that the menu acts on the clicked
        // clip, not on the selected one.
        w.select_layer(QStringLiteral("c1"));
        w._reset_history();
        bool offered = false;
        // Opens the clip's menu and picks the entry with that text, as a user would. It also
        // records in offered whether the entry was there and enabled, which tells a missing entry
        // from one that did nothing.
        const auto choose = [&](const QString &text, const QString &clip = QStringLiteral("s1")) {
            offered = false;
            // The chooser stays installed in the window after this call returns, so it must hold
            // the text by value. The reference to offered is sound because that variable belongs
            // to the test itself.
            w._context_menu_chooser = [&offered, text](::QMenu *menu, const QPoint &) {
                ::QAction *action = transform_menu_action(menu, velmora::tr(text));
                offered = action && action->isEnabled();
                return action;
            };
            w._show_layer_context_menu(clip, {});
        };
        choose(QStringLiteral("4点変形を有効"));
        QVERIFY(offered);
        QCOMPARE(w.project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("s1")));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("4点変形を切替"));
        QVERIFY(f.clip("s1").perspective_enabled);
        QVERIFY(f.item("s1")->perspective_enabled());

        choose(QStringLiteral("下辺を狭める"));
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("4点変形プリセットを適用"));
        // The bottom preset pulls in both lower corners by 0.15 and leaves the top edge at full
        // width.
        QCOMPARE(canvas::perspective_values(f.clip("s1")), (QList<double>{0, 0, 1, 0, 0.15, 1, 0.85, 1}));
        QCOMPARE(f.item("s1")->perspective_values(), canvas::perspective_values(f.clip("s1")));

        // A shape that no preset gives, so the undo below can be seen to bring back this one and
        // not a standard shape.
        const QList<double> own{0.2, 0.1, 0.8, 0, 0, 1, 1, 0.9};
        Q_EMIT f.item("s1")->perspective_changed(QStringLiteral("s1"), own);
        QCOMPARE(f.steps(), 3);
        const Json shaped = transform_snapshot(w);
        choose(QStringLiteral("四隅をリセット"));
        QCOMPARE(f.steps(), 4);
        // The reset does two things in one step: it switches the warp off and puts the corners
        // back on the full box.
        QVERIFY(!f.clip("s1").perspective_enabled);
        QCOMPARE(canvas::perspective_values(f.clip("s1")), (QList<double>{0, 0, 1, 0, 0, 1, 1, 1}));
        QVERIFY(!f.item("s1")->perspective_enabled());
        const Json reset = transform_snapshot(w);
        QVERIFY2(transform_invariants_broken(w).isEmpty(), qPrintable(transform_invariants_broken(w)));
        QVERIFY(f.run(false));
        QVERIFY(transform_snapshot(w) == shaped);
        QVERIFY(f.item("s1")->perspective_enabled());
        QCOMPARE(f.item("s1")->perspective_values(), own);
        QVERIFY(f.run(true));
        QVERIFY(transform_snapshot(w) == reset);
        QVERIFY2(transform_invariants_broken(w).isEmpty(), qPrintable(transform_invariants_broken(w)));

        // The switch shows the clip's state: chosen now it turns the warp
        // back on with the corners the reset left.
        choose(QStringLiteral("4点変形を有効"));
        QCOMPARE(f.steps(), 5);
        QVERIFY(f.clip("s1").perspective_enabled);
        // A text clip has no such submenu.
        choose(QStringLiteral("4点変形を有効"), QStringLiteral("x1"));
        // The entry is not found, so the chooser returned null and the menu ended with nothing
        // chosen.
        QVERIFY(!offered);
        QCOMPARE(f.steps(), 5);
    }

    void crop_is_committed_when_another_clip_becomes_primary() {
        CanvasEditWindow f;
        MainWindow &w = f.w();
        canvas::CanvasView *quick = f.quick();
        if (!quick) QSKIP("Qt Quick could not start here");
        w.canvas_edits().start_crop(QStringLiteral("v1"));
        w._reset_history();
        quick->bridge()->requestCrop(QStringLiteral("v1"), 30, 0, 0, 0);
        // Choosing another clip ends crop mode as Enter does: the crop is kept and becomes a step,
        // not dropped.
        w.select_layer(QStringLiteral("s1"));
        QVERIFY(!quick->crop_mode_active());
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("プレビュー上でクロップ"));
        QCOMPARE(f.clip("v1").crop_left, 30);
        // Shapes and colour mattes have no source to crop; locked clips refuse.
        w.canvas_edits().start_crop(QStringLiteral("s1"));
        QVERIFY(!quick->crop_mode_active());
        f.lock(QStringLiteral("t0"));
        // v1 can be cropped as such, as the start of this test shows, so this refusal comes from
        // the lock alone.
        w.canvas_edits().start_crop(QStringLiteral("v1"));
        QVERIFY(!quick->crop_mode_active());
        QCOMPARE(f.status(), locked_message());
    }
};

// The stock main is enough: no test in this class shows the window or waits for keyboard focus, so
// no display is chosen here.
QTEST_MAIN(TestMainWindowCanvasEdit)
#include "tst_mainwindow_canvas_edit.moc"
