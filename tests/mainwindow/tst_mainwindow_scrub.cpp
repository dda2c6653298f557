// Dragging the inspector's value labels in the real window, with the mouse:
// previews are coalesced (the clip changes only when the period has passed,
// once for many mouse moves), the release records one undo step for the
// clip, a click records none, W keeps a right-edge anchor in place, and a
// corner drag ending on a crossing shape keeps the last valid one with its
// message.  The last test runs every refusal of the volume tools and the
// drags and checks that clip, canvas item and history stay as they were.
#include "core/clip_evaluation.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_volume.h"
#include "inspector/value_scrub.h"
#include "inspector_fixture.h"
#include "inspector_round_trip.h"
#include "shell/widget_kit.h"
#include "support/test_support.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QStatusBar>
#include <QTableWidget>

#include <cmath>
#include <functional>
#include <vector>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Writes the clip's record into the project as the starting point of a
// test (no undo step).
void set_scrub_clip(InspectorWindow &f, const QString &id, const std::function<void(LayerState &)> &change) {
    ProjectState state = f.w()._project_state();
    change(state.layers.at(id));
    f.w()._apply_project_state(state, {});
    f.w()._reset_history();
}

ScrubbableValueLabel *scrub_basic_label(InspectorWindow &f, const char *field) {
    const qsizetype index = f.page().basic_transform_scrub_fields.indexOf(QString::fromLatin1(field));
    return index < 0 ? nullptr : f.page().basic_transform_scrub_labels.value(index).data();
}

qint64 scrub_previews(InspectorWindow &f) { return f.w().inspector_controller().scrub_preview_count(); }

const QPoint SCRUB_PRESS(5, 5);

}  // namespace

class TestMainWindowScrub : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    // "W" of a shape anchored at its right edge: the right edge stays,
    // the X box follows during the drag, many moves make one preview, and
    // the release makes one step.
    void width_drag_keeps_a_right_edge_anchor() {
        InspectorWindow f;
        set_scrub_clip(f, QStringLiteral("s1"), [](LayerState &c) {
            c.x = 100;
            c.anchor_x = 1.0;
        });
        f.w()._follow_playhead(2500);
        select_for_inspector_edit(f, QStringLiteral("s1"));
        f.show_section(QStringLiteral("transform"));
        ScrubbableValueLabel *w_label = scrub_basic_label(f, "width");
        QVERIFY(w_label);
        const Json before = inspector_window_snapshot(f);
        const qint64 previews = scrub_previews(f);

        QTest::mousePress(w_label, Qt::LeftButton, {}, SCRUB_PRESS);
        QTest::mouseMove(w_label, SCRUB_PRESS + QPoint(25, 0));
        QTest::mouseMove(w_label, SCRUB_PRESS + QPoint(40, 0));
        // Nothing reaches the clip before the period has passed.
        QCOMPARE(f.page().layer_width_spin->value(), 360);
        QCOMPARE(f.clip(QStringLiteral("s1")).width, 320.0);
        QTRY_COMPARE(scrub_previews(f), previews + 1);
        QCOMPARE(f.clip(QStringLiteral("s1")).width, 360.0);
        QCOMPARE(f.clip(QStringLiteral("s1")).x, 60.0);
        QCOMPARE(f.clip(QStringLiteral("s1")).x + f.clip(QStringLiteral("s1")).width, 420.0);
        QCOMPARE(f.page().layer_x_spin->value(), 60);
        QCOMPARE(f.steps(), 0);  // previews make no step
        // The canvas shows the preview (on a real screen the clip has its
        // canvas item; the offscreen platform builds none).
        const auto &item = f.w().layers.value(QStringLiteral("s1"))->item;
        if (!qEnvironmentVariableIsEmpty("VELMORA_TEST_DISPLAY")) QVERIFY(item);
        if (item) QCOMPARE(item->geometry_values(), QRectF(60, 0, 360, 180));

        QTest::mouseRelease(w_label, Qt::LeftButton, {}, SCRUB_PRESS + QPoint(40, 0));
        QCOMPARE(scrub_previews(f), previews + 1);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), inspector::BASIC_SCRUB_LABEL);
        QVERIFY(!f.w().inspector_controller().basic_transform_scrub_layer_id());
        verify_inspector_window_sound(f);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // The release carries a preview still waiting, so the last value
    // always reaches the clip before the step.
    void release_runs_the_waiting_preview() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.show_section(QStringLiteral("transform"));
        ScrubbableValueLabel *x_label = scrub_basic_label(f, "x");
        QTest::mousePress(x_label, Qt::LeftButton, {}, SCRUB_PRESS);
        QTest::mouseMove(x_label, SCRUB_PRESS + QPoint(30, 0));
        QTest::mouseRelease(x_label, Qt::LeftButton, {}, SCRUB_PRESS + QPoint(30, 0));
        QCOMPARE(f.clip(QStringLiteral("v1")).x, 30.0);
        QCOMPARE(f.steps(), 1);
        // The period's timer firing after the release finds no drag.
        const qint64 previews = scrub_previews(f);
        QTest::qWait(40);
        QCOMPARE(scrub_previews(f), previews);
    }

    void click_without_movement_records_nothing() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.show_section(QStringLiteral("transform"));
        const Json before = inspector_window_snapshot(f);
        ScrubbableValueLabel *w_label = scrub_basic_label(f, "width");
        QTest::mouseClick(w_label, Qt::LeftButton, {}, SCRUB_PRESS);
        QCOMPARE(f.steps(), 0);
        QVERIFY(inspector_window_snapshot(f) == before);
        QVERIFY(!f.w().inspector_controller().basic_transform_scrub_layer_id());
    }

    // The volume label of a sound clip: the gain follows the box, one step
    // under the group's label.
    void volume_drag_is_one_step() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("a1"));
        f.show_section(QStringLiteral("audio"));
        const Json before = inspector_window_snapshot(f);
        ScrubbableValueLabel *label = f.page().audio_volume_scrub_label;
        QTest::mousePress(label, Qt::LeftButton, {}, SCRUB_PRESS);
        QTest::mouseMove(label, SCRUB_PRESS - QPoint(100, 0));  // 0.05 dB a pixel
        QTRY_COMPARE(f.clip(QStringLiteral("a1")).volume, _db_to_linear(-5.0));
        // The preview went through the project model: the timeline row
        // follows it during the drag, without an undo step.
        auto *timeline_view = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
        const auto row_volume = [timeline_view] {
            return timeline_view->_all_clip_records().value(QStringLiteral("a1")).clip->audio_volume;
        };
        QCOMPARE(row_volume(), _db_to_linear(-5.0));
        QCOMPARE(f.w().project_model()->state().layers.at("a1").volume, _db_to_linear(-5.0));
        QCOMPARE(f.steps(), 0);
        QTest::mouseRelease(label, Qt::LeftButton, {}, SCRUB_PRESS - QPoint(100, 0));
        QCOMPARE(row_volume(), _db_to_linear(-5.0));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("音量をドラッグ変更"));
        QCOMPARE(f.page().audio_volume_spin->value(), -5.0);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // A fade pair longer than the clip is scaled while dragging, and the
    // boxes show the scaled values.
    void fade_drag_fits_the_clip() {
        InspectorWindow f;
        set_scrub_clip(f, QStringLiteral("x1"), [](LayerState &c) { c.visual_fade_out_ms = 1500; });  // 2 s clip
        select_for_inspector_edit(f, QStringLiteral("x1"));
        f.show_section(QStringLiteral("audio"));
        ScrubbableValueLabel *label = f.page().visual_fade_in_scrub_label;
        QTest::mousePress(label, Qt::LeftButton, {}, SCRUB_PRESS);
        QTest::mouseMove(label, SCRUB_PRESS + QPoint(75, 0));  // 0.02 s a pixel: 1.5 s
        QTRY_COMPARE(f.clip(QStringLiteral("x1")).visual_fade_in_ms, std::int64_t(1000));
        QCOMPARE(f.clip(QStringLiteral("x1")).visual_fade_out_ms, std::int64_t(1000));
        QCOMPARE(f.page().visual_fade_in_spin->value(), 1.0);
        QCOMPARE(f.page().visual_fade_out_spin->value(), 1.0);
        QTest::mouseRelease(label, Qt::LeftButton, {}, SCRUB_PRESS + QPoint(75, 0));
        QCOMPARE(f.last_label(), QStringLiteral("フェードをドラッグ変更"));
    }

    // A corner drag through a valid shape that ends crossed keeps the last
    // valid shape, as one step, and says so.
    void corner_drag_ending_crossed_keeps_the_last_valid_shape() {
        InspectorWindow f;
        set_scrub_clip(f, QStringLiteral("v1"), [](LayerState &c) {
            c.perspective_enabled = true;
            c.perspective_tr_x = 1.0;
            c.perspective_bl_y = 1.0;
            c.perspective_br_x = 1.0;
            c.perspective_br_y = 1.0;
        });
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.show_section(QStringLiteral("perspective"));
        const Json before = inspector_window_snapshot(f);
        ScrubbableValueLabel *label = f.page().perspective_scrub_labels[6];  // bottom-right X, 0.25 a pixel
        QVERIFY(label->target()->isEnabled());
        // The window gates the corner labels on the installed engines' audit,
        // which these tests do not run; the controller's feature override
        // stands for an engine that has the warp.
        label->setEnabled(true);
        QTest::mousePress(label, Qt::LeftButton, {}, SCRUB_PRESS);
        QTest::mouseMove(label, SCRUB_PRESS - QPoint(200, 0));
        QTRY_COMPARE(f.clip(QStringLiteral("v1")).perspective_br_x, 0.5);
        // On to the bottom-left corner: the quad collapses.
        QTest::mouseMove(label, SCRUB_PRESS - QPoint(400, 0));
        QTest::mouseRelease(label, Qt::LeftButton, {}, SCRUB_PRESS - QPoint(400, 0));
        QCOMPARE(f.clip(QStringLiteral("v1")).perspective_br_x, 0.5);
        QCOMPARE(f.page().perspective_spins[6]->value(), 50);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("4点変形をドラッグ変更"));
        QCOMPARE(f.w().statusBar()->currentMessage(), velmora::tr(inspector::SCRUB_INVALID_CORNERS_MESSAGE));
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // The end of another group's label leaves the running drag alone; its
    // own end records the step.
    void finish_of_another_group_is_ignored() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("v1"));
        inspector::InspectorController &c = f.w().inspector_controller();
        c.begin_effect_value_scrub(QStringLiteral("audio_volume"));
        f.page().audio_volume_spin->setValue(-10.0);
        c.queue_effect_value_scrub_preview(QStringLiteral("fades"));  // not the running group: nothing queued
        c.finish_effect_value_scrub(QStringLiteral("fades"));
        QCOMPARE(c.effect_value_scrub_kind(), std::optional<QString>(QStringLiteral("audio_volume")));
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, 1.0);
        QCOMPARE(f.steps(), 0);
        c.queue_effect_value_scrub_preview(QStringLiteral("audio_volume"));
        c.finish_effect_value_scrub(QStringLiteral("audio_volume"));
        QVERIFY(!c.effect_value_scrub_kind());
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, _db_to_linear(-10.0));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("音量をドラッグ変更"));
    }

    // Once another clip becomes the primary selection the drag's previews
    // stop; its end still records what the earlier previews changed.
    void selection_change_mid_drag_keeps_earlier_previews() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("v1"));
        inspector::InspectorController &c = f.w().inspector_controller();
        c.begin_basic_transform_scrub(QStringLiteral("x"));
        f.page().layer_x_spin->setValue(40);
        c.queue_basic_transform_scrub_preview();
        c.flush_basic_transform_scrub_preview();
        QCOMPARE(f.clip(QStringLiteral("v1")).x, 40.0);
        f.w().select_layers({QStringLiteral("v2")}, QStringLiteral("v2"));
        f.page().layer_x_spin->setValue(90);
        c.queue_basic_transform_scrub_preview();
        c.flush_basic_transform_scrub_preview();
        QCOMPARE(f.clip(QStringLiteral("v1")).x, 40.0);
        QCOMPARE(f.clip(QStringLiteral("v2")).x, 0.0);
        c.finish_basic_transform_scrub();
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), inspector::BASIC_SCRUB_LABEL);
        QCOMPARE(f.clip(QStringLiteral("v1")).x, 40.0);
    }

    // Every refusal of the volume tools and the value drags leaves the
    // clip's record, its canvas item and the history as they were, with
    // the message the refusal shows (or none).
    void every_refusal_leaves_clip_item_and_history_data() {
        QTest::addColumn<int>("case_index");
        for (int i = 0; i < int(refusals().size()); ++i) QTest::newRow(refusals()[std::size_t(i)].name) << i;
    }
    void every_refusal_leaves_clip_item_and_history() {
        QFETCH(int, case_index);
        const RefusalCase &refusal = refusals()[std::size_t(case_index)];
        InspectorWindow f;
        set_scrub_clip(f, QStringLiteral("v1"), [](LayerState &c) {
            c.audio_keyframes = {AudioKeyframeState{1000, 0.5}, AudioKeyframeState{2000, 0.5}};
            c.perspective_enabled = true;
            c.perspective_tr_x = 1.0;
            c.perspective_bl_y = 1.0;
            c.perspective_br_x = 1.0;
            c.perspective_br_y = 1.0;
        });
        f.w().layers.value(QStringLiteral("v1"))->video_info->has_audio = true;
        if (refusal.locked) {
            ProjectState state = f.w()._project_state();
            state.tracks.at("t0").locked = true;
            f.w()._apply_project_state(state, {});
            f.w()._reset_history();
        }
        f.w().select_layers(refusal.selection, refusal.selection.value(0));
        f.w()._follow_playhead(1500);
        f.w()._load_selected_layer_into_controls();
        const QString watched = refusal.watched;
        const Json record = f.clip(watched).to_dict();
        const canvas::LayerItem *item = f.w().layers.value(watched)->item.get();
        const std::optional<QRectF> item_box = item ? std::optional<QRectF>(item->geometry_values()) : std::nullopt;
        const int steps = f.steps();
        f.w().statusBar()->clearMessage();

        refusal.run(f);

        QVERIFY2(f.clip(watched).to_dict() == record, "the clip changed");
        if (item) QCOMPARE(std::optional<QRectF>(item->geometry_values()), item_box);
        QCOMPARE(f.steps(), steps);
        if (refusal.any_message) return;  // the engines' throttled notice
        const QString expected = refusal.message.isEmpty() ? QString() : velmora::tr(refusal.message);
        QCOMPARE(f.w().statusBar()->currentMessage(), expected);
    }

private:
    struct RefusalCase {
        const char *name;
        QStringList selection;
        bool locked = false;
        QString watched;
        QString message;
        std::function<void(InspectorWindow &)> run;
        bool any_message = false;
    };

    static const std::vector<RefusalCase> &refusals() {
        static const QString locked_message =
            QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");
        static const std::vector<RefusalCase> cases = {
            {"volume box on a locked clip", {QStringLiteral("v1")}, true, QStringLiteral("v1"), QString(),
             [](InspectorWindow &f) {
                 f.page().audio_volume_spin->setValue(-20.0);
                 f.w().inspector_controller().apply_selected_audio_volume_control();
             }},
            {"volume box on a clip without a sound stream", {QStringLiteral("v2")}, false, QStringLiteral("v2"), QString(),
             [](InspectorWindow &f) {
                 f.page().audio_volume_spin->setValue(-20.0);
                 QTest::keyClick(f.page().audio_volume_spin, Qt::Key_Return);
             }},
            {"one level with every selected clip locked", {QStringLiteral("v1"), QStringLiteral("v2")}, true,
             QStringLiteral("v1"), locked_message,
             [](InspectorWindow &f) {
                 f.page().audio_volume_spin->setValue(-20.0);
                 f.w().inspector_controller().apply_audio_volume_to_selected();
             }},
            {"keyframe delete on a locked clip", {QStringLiteral("v1")}, true, QStringLiteral("v1"), locked_message,
             [](InspectorWindow &f) {
                 f.page().audio_keyframe_table->setCurrentCell(0, 0);
                 f.w().inspector_controller().delete_selected_audio_keyframe();
             }},
            {"keyframe delete without a row", {QStringLiteral("v1")}, false, QStringLiteral("v1"), QString(),
             [](InspectorWindow &f) {
                 f.page().audio_keyframe_table->setCurrentCell(-1, -1);
                 QTest::mouseClick(f.page().delete_audio_keyframe_button, Qt::LeftButton);
             }},
            {"volume keyframe dropped beside another", {QStringLiteral("v1")}, false, QStringLiteral("v1"),
             QStringLiteral("同じ時刻に別の音量キーフレームがあります。"),
             [](InspectorWindow &f) {
                 auto *widget = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
                 Q_EMIT widget->audio_keyframe_value_changed(QStringLiteral("v1"), 1000, 2002, 0.9);
             }},
            {"volume line without a number or a matching time", {QStringLiteral("v1")}, false, QStringLiteral("v1"),
             QString(),
             [](InspectorWindow &f) {
                 auto *widget = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
                 const timeline::ClipVolumeChange change{QStringLiteral("v1"), std::nan(""), {{1001, 0.1}}};
                 Q_EMIT widget->clip_volume_changed(timeline::ClipVolumeRequest{{change}});
             }},
            {"basic drag on a locked clip", {QStringLiteral("v1")}, true, QStringLiteral("v1"), QString(),
             [](InspectorWindow &f) {
                 inspector::InspectorController &c = f.w().inspector_controller();
                 c.begin_basic_transform_scrub(QStringLiteral("width"));
                 f.page().layer_width_spin->setValue(900);
                 c.queue_basic_transform_scrub_preview();
                 c.finish_basic_transform_scrub();
             }},
            {"basic drag without a sequence", {QStringLiteral("v1")}, false, QStringLiteral("v1"), QString(),
             [](InspectorWindow &f) {
                 inspector::InspectorController &c = f.w().inspector_controller();
                 const std::optional<VideoInfo> reference = f.w().video_info;
                 f.w().video_info.reset();
                 c.begin_basic_transform_scrub(QStringLiteral("x"));
                 f.w().video_info = reference;
                 f.page().layer_x_spin->setValue(700);
                 c.queue_basic_transform_scrub_preview();
                 c.finish_basic_transform_scrub();
             }},
            {"corner drag that never leaves a crossing shape", {QStringLiteral("v1")}, false, QStringLiteral("v1"),
             inspector::SCRUB_INVALID_CORNERS_MESSAGE,
             [](InspectorWindow &f) {
                 inspector::InspectorController &c = f.w().inspector_controller();
                 c.begin_effect_value_scrub(QStringLiteral("perspective"));
                 f.page().perspective_spins[6]->setValue(0);
                 c.queue_effect_value_scrub_preview(QStringLiteral("perspective"));
                 c.finish_effect_value_scrub(QStringLiteral("perspective"));
             }},
            {"corner drag without the four-point engine", {QStringLiteral("v1")}, false, QStringLiteral("v1"), QString(),
             [](InspectorWindow &f) {
                 inspector::InspectorController &c = f.w().inspector_controller();
                 c.features_override->perspective = false;
                 c.begin_effect_value_scrub(QStringLiteral("perspective"));
                 f.page().perspective_spins[0]->setValue(20);
                 c.queue_effect_value_scrub_preview(QStringLiteral("perspective"));
                 c.flush_effect_value_scrub_preview();
                 // The controls show the stored corners again.
                 QCOMPARE(f.page().perspective_spins[0]->value(), 0);
                 c.finish_effect_value_scrub(QStringLiteral("perspective"));
             },
             true},
            {"crop drag on a sound clip", {QStringLiteral("a1")}, false, QStringLiteral("a1"), QString(),
             [](InspectorWindow &f) {
                 inspector::InspectorController &c = f.w().inspector_controller();
                 c.begin_effect_value_scrub(QStringLiteral("crop"));
                 f.page().crop_left_spin->setValue(10);
                 c.queue_effect_value_scrub_preview(QStringLiteral("crop"));
                 c.finish_effect_value_scrub(QStringLiteral("crop"));
             }},
            {"volume drag on a clip without a sound stream", {QStringLiteral("v2")}, false, QStringLiteral("v2"), QString(),
             [](InspectorWindow &f) {
                 inspector::InspectorController &c = f.w().inspector_controller();
                 c.begin_effect_value_scrub(QStringLiteral("audio_volume"));
                 f.page().audio_volume_spin->setValue(-30.0);
                 c.queue_effect_value_scrub_preview(QStringLiteral("audio_volume"));
                 c.finish_effect_value_scrub(QStringLiteral("audio_volume"));
             }},
            {"click on a value label", {QStringLiteral("v1")}, false, QStringLiteral("v1"), QString(),
             [](InspectorWindow &f) {
                 f.show_section(QStringLiteral("transform"));
                 f.w().statusBar()->clearMessage();  // showing the window greets in the status bar
                 QTest::mouseClick(scrub_basic_label(f, "height"), Qt::LeftButton, {}, SCRUB_PRESS);
             }},
        };
        return cases;
    }
};

int main(int argc, char **argv) {
    velmora::testing::use_test_display();
    QApplication app(argc, argv);
    TestMainWindowScrub test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_mainwindow_scrub.moc"
