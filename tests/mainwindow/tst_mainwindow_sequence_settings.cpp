// The sequence settings page on a real main window: staged changes, drop
// frame, applying as one undo step with clip scaling, the rate question,
// presets saved and applied through the settings store, the independent
// still sequence and the preview audio sync setting.

#include "canvas/canvas_view.h"
#include "canvas/transform_layer_item.h"
#include "core/errors.h"
#include "core/model.h"
#include "document/project_load.h"
#include "export/export_road_controller.h"
#include "export/segment_compositor.h"
#include "mainwindow/app.h"
#include "playback/transport_bar.h"
#include "history/history_controller.h"
#include "shell/sequence_settings.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/timeline_widget.h"
#include "window_fixture.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace velmora;

namespace {

// Puts a two-second text clip into the project through test::load_change. The box (100, 60,
// 640×360) and the keyframe at 500 ms (10, 20, 200×100) are the inputs for the scaling checks:
// going from a 1280 to a 1920 canvas multiplies them by 1.5. Changing a number here changes the
// expected values in the tests that read this clip.
void settings_add_clip(MainWindow &w, const QString &id) {
    TrackState track;
    track.track_id = QStringLiteral("track_v1");
    track.name = QStringLiteral("L1");
    LayerState clip;
    clip.layer_id = id;
    clip.name = id;
    clip.kind = ClipKind::Text;
    clip.track_id = track.track_id;
    clip.start_ms = 0;
    clip.end_ms = 2000;
    clip.x = 100;
    clip.y = 60;
    clip.width = 640;
    clip.height = 360;
    KeyframeState keyframe;
    keyframe.time_ms = 500;
    keyframe.x = 10;
    keyframe.y = 20;
    keyframe.width = 200;
    keyframe.height = 100;
    clip.keyframes = {keyframe};
    test::load_change(w, [&](ProjectState &state) {
        // The track is inserted when absent, so an existing track_v1 keeps its state, while a clip
        // with the same id is replaced.
        if (!state.tracks.contains(track.track_id)) state.tracks.insert(track.track_id, track);
        state.layers.insert_or_assign(id, clip);
    });
}

// A window with a sequence (a reference video) and one clip, its history
// based on that state.
void with_sequence(MainWindow &w) {
    VideoInfo info;
    info.duration_ms = 10000;
    info.width = 1280;
    info.height = 720;
    // 29.97 matches the rate a new window shows on the page, so a test that touches just the
    // canvas or the audio setting doesn't change the rate as a side effect.
    info.fps = 29.97;
    w.video_info = info;
    w.input_path = QStringLiteral("/media/reference.mp4");
    settings_add_clip(w, QStringLiteral("clip000001"));
    // Has to come after the clip is loaded, because the tests count undo steps from here and
    // expect an undo to bring this clip and its box back.
    w._reset_history();
}

// Reads the enabled flag of the DF entry from the combo's item model, since QComboBox has no
// getter for a single entry. The entry must exist: findText gives -1 for a missing text, the model
// then returns a null item, and the call would crash instead of answering false.
bool df_item_enabled(MainWindow &w) {
    auto *model = qobject_cast<QStandardItemModel *>(w.sequence_page->sequence_timecode_combo->model());
    return model->item(w.sequence_page->sequence_timecode_combo->findText(QStringLiteral("DF")))->isEnabled();
}

// Cast to int because QCOMPARE wants both sides to have the same type.
int undo_steps(MainWindow &w) { return int(w._history->undo_stack().size()); }

// Gives null when the window's timeline is not a TimelineWidget.
timeline::TimelineWidget *timeline_of(MainWindow &w) { return qobject_cast<timeline::TimelineWidget *>(w.timeline.data()); }

// Packs the box into a QRectF so that one QCOMPARE covers four values. QRectF equality is tolerant
// of tiny rounding differences, which suits boxes multiplied by 1.5.
QRectF settings_box_of(const LayerState &s) { return {s.x, s.y, s.width, s.height}; }

// A small still image on disk.
QString write_png(const QTemporaryDir &dir, const QString &name) {
    QImage image(64, 48, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    const QString path = dir.filePath(name);
    // QImage picks the file format from the name's suffix. A failed save gives an empty path,
    // which the caller can check before using it.
    return image.save(path) ? path : QString();
}

}  // namespace

// Runs each scenario on a MainWindow local to the test method, so windows share nothing but the
// settings store and the process environment, and init() clears those. The two string lists
// collect what a window asked or warned about once seams() has been called on it.
class TestMainWindowSequenceSettings : public QObject {
    Q_OBJECT

private:
    test::WindowHome home_;
    // Holds titles of questions, not their texts, in the order they were asked.
    QStringList questions_;
    // Holds the texts of warnings; their titles are dropped.
    QStringList warnings_;

    // Replaces the window's question and warning boxes with recorders and gives one fixed answer
    // to every question. Call it before the action under test. A window without it opens real
    // modal boxes, which preset_names_in_boxes_are_plain_text depends on. It also empties both
    // lists, so calling it for a second window discards what the first one recorded.
    void seams(MainWindow &w, bool answer) {
        questions_.clear();
        warnings_.clear();
        // The answer is captured by value because the hook outlives this call; the lists are
        // reached through the test object, which outlives the window.
        w._question_answer = [this, answer](const QString &title, const QString &) {
            questions_ << title;
            return answer;
        };
        w._warning_shown = [this](const QString &, const QString &text) { warnings_ << text; };
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(home_.valid()); }
    // Qt Test runs this before every test function and again before each data row, so presets or a
    // still duration stored by one run don't reach the next.
    void init() {
        test::WindowHome::clear_settings();
        // The variable belongs to the process, not to a window, so the value set by
        // forced_audio_sync_mode would otherwise carry over into later tests.
        qunsetenv("VELMORA_AUDIO_SYNC_MODE");
    }

    void page_built_with_its_sections() {
        MainWindow w;
        QCOMPARE(w.sequence_page->sequence_sections.keys(), (QList<QString>{"canvas", "fps", "timecode", "still", "preview"}));
        // A QVERIFY that fails in here returns from the lambda alone: the test is marked as
        // failed, but the loop and the checks below still run.
        w.sequence_page->sequence_sections.for_each([](const QString &, const QPointer<InspectorSection> &s) { QVERIFY(s->is_expanded()); });
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));
        QCOMPARE(w.sequence_page->canvas_preset_combo->currentText(), QStringLiteral("1280×720（16:9）"));
        QVERIFY(!w.sequence_page->canvas_width_spin->isEnabled());
        QCOMPARE(w.sequence_page->canvas_color_button->text(), QStringLiteral("背景色：#000000"));
        QVERIFY(!w.sequence_page->apply_sequence_button->isEnabled());
        // isHidden() reads the widget's own hide flag. The test doesn't show the window, so
        // isVisible() could be false whatever the page decided.
        QVERIFY(w.sequence_page->sequence_apply_hint->isHidden());
        QCOMPARE(w.sequence_page->sequence_user_preset_combo->itemText(0), QStringLiteral("プリセットを選択"));
        // Entry 0 is a prompt and not a preset, so there is nothing to apply yet, while saving
        // needs no selection.
        QVERIFY(!w.sequence_page->sequence_user_preset_apply_button->isEnabled());
        QVERIFY(w.sequence_page->sequence_user_preset_save_button->isEnabled());
    }

    // Pending is a comparison with the applied settings, not a mark that something was touched:
    // 1280 to 1300 enables Apply, and going back to 1280 disables it again.
    void staged_changes_return_to_applied() {
        MainWindow w;
        // The size boxes can be edited under the custom entry; with a named preset they are locked
        // to its size.
        w.sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("カスタム"));
        QVERIFY(w.sequence_page->canvas_width_spin->isEnabled());
        w.sequence_page->canvas_width_spin->setValue(1300);
        QVERIFY(w.sequence_page->apply_sequence_button->isEnabled());
        QVERIFY(!w.sequence_page->sequence_apply_hint->isHidden());
        w.sequence_page->canvas_width_spin->setValue(1280);
        QVERIFY(!w.sequence_page->apply_sequence_button->isEnabled());
        QVERIFY(w.sequence_page->sequence_apply_hint->isHidden());
        // Neither the scaling switch nor the still duration is staged.
        w.sequence_page->scale_layers_checkbox->setChecked(false);
        w.sequence_page->default_still_duration_spin->setValue(9.0);
        QVERIFY(!w.sequence_page->apply_sequence_button->isEnabled());
    }

    // Drop frame labels exist for the 1000/1001 rates such as 29.97 and 59.94. Choosing 30 fps
    // therefore disables the DF entry and also moves a selected DF back to NDF, so the page can't
    // stage an impossible pair. Going to 59.94 enables the entry again.
    void drop_frame_only_at_drop_frame_rates() {
        MainWindow w;
        QVERIFY(df_item_enabled(w));
        w.sequence_page->sequence_timecode_combo->setCurrentText(QStringLiteral("DF"));
        // Changing the timecode mode by itself is enough to make the page pending.
        QVERIFY(w.sequence_page->settings_pending);
        w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("30 fps"));
        QCOMPARE(w.sequence_page->sequence_timecode_combo->currentText(), QStringLiteral("NDF"));
        QVERIFY(!df_item_enabled(w));
        w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("59.94 fps"));
        QVERIFY(df_item_enabled(w));
    }

    // 1280×720 to 1920×1080 is a factor of 1.5 on both axes, so x goes from 100 to 150, y from 60
    // to 90, and the size from 640×360 to 960×540. Keyframes carry boxes of their own and must
    // scale too: width 200 to 300, y 20 to 30.
    void apply_scales_clips_in_one_undo_step() {
        MainWindow w;
        seams(w, true);
        with_sequence(w);
        const int before = undo_steps(w);
        w.sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("1920×1080（16:9）"));
        QCOMPARE(w.sequence_page->canvas_width_spin->value(), 1920);
        // A real click, so it also depends on the button having been enabled; a disabled button
        // ignores the mouse.
        QTest::mouseClick(w.sequence_page->apply_sequence_button, Qt::LeftButton);
        // A change of canvas size alone asks nothing, unlike a change of rate or timecode mode.
        QVERIFY(questions_.isEmpty());
        QCOMPARE(w._project_state().canvas_width, 1920);
        const LayerState &clip = w.layers.value(QStringLiteral("clip000001"))->state;
        QCOMPARE(clip.x, 150.0);
        QCOMPARE(clip.width, 960.0);
        QCOMPARE(clip.y, 90.0);
        QCOMPARE(clip.height, 540.0);
        QCOMPARE(clip.keyframes.at(0).width, 300.0);
        QCOMPARE(clip.keyframes.at(0).y, 30.0);
        // The canvas, the clip and its keyframes change together, yet a single undo has to take
        // them back.
        QCOMPARE(undo_steps(w), before + 1);
        // The label spells out the whole applied result, including the rate, mode and audio
        // setting that did not change.
        QCOMPARE(w._history->undo_stack().last()->label,
                 QStringLiteral("シーケンス設定を変更：1920×1080 / 29.97 fps NDF / 音声同期精度 自動（推奨）"));
        QVERIFY(!w.sequence_page->apply_sequence_button->isEnabled());
        QVERIFY(w.document()->manual_save_dirty());
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("シーケンス設定を適用しました。"));
        // Undo brings the canvas and the clip back.
        w.history().undo();
        // QTRY_COMPARE keeps the event loop running until the value matches or a timeout passes,
        // so the test doesn't assume that the undo is complete when undo() returns.
        QTRY_COMPARE(w._project_state().canvas_width, qint64(1280));
        // Looked up by id again instead of going through the reference above, so the check doesn't
        // depend on the same record surviving the undo.
        QTRY_COMPARE(w.layers.value(QStringLiteral("clip000001"))->state.width, 640.0);
    }

    // With the scaling switch off the canvas still grows to 1920, but the clip keeps its width of
    // 640 and so covers a smaller share of the picture.
    void apply_without_scaling_keeps_geometry() {
        MainWindow w;
        seams(w, true);
        with_sequence(w);
        w.sequence_page->scale_layers_checkbox->setChecked(false);
        w.sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("1920×1080（16:9）"));
        w._apply_sequence_settings();
        QCOMPARE(w._project_state().canvas_width, 1920);
        QCOMPARE(w.layers.value(QStringLiteral("clip000001"))->state.width, 640.0);
    }

    // Stages a rate, a canvas and an audio change together and answers no to the single question.
    // The refusal covers the whole set, not just the rate: the project keeps 30000 as its rate
    // numerator, 1280 and auto, no undo step appears, and the page returns to the applied values.
    void declined_rate_change_applies_nothing() {
        MainWindow w;
        seams(w, false);
        with_sequence(w);
        const int before = undo_steps(w);
        w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
        w.sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("1920×1080（16:9）"));
        // Index 3 is the "off" entry, as the next test confirms after applying it.
        w.sequence_page->audio_sync_accuracy_combo->setCurrentIndex(3);
        w._apply_sequence_settings();
        QCOMPARE(questions_, QStringList{QStringLiteral("シーケンス設定を変更")});
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30000));
        QCOMPARE(w._project_state().canvas_width, qint64(1280));
        QCOMPARE(w._project_state().preview_audio_sync_accuracy, QStringLiteral("auto"));
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));
        // The controls were set back along with the project; otherwise the refused values would
        // still be staged for the next apply.
        QVERIFY(!w.sequence_page->settings_pending);
        QCOMPARE(undo_steps(w), before);
    }

    void audio_sync_alone_is_one_step_without_a_question() {
        MainWindow w;
        // Answering no makes an unexpected question show up twice: in the list, and as a setting
        // that was not applied.
        seams(w, false);
        with_sequence(w);
        const int before = undo_steps(w);
        w.sequence_page->audio_sync_accuracy_combo->setCurrentIndex(3);
        w._apply_sequence_settings();
        QVERIFY(questions_.isEmpty());
        QCOMPARE(w._project_state().preview_audio_sync_accuracy, QStringLiteral("off"));
        QCOMPARE(undo_steps(w), before + 1);
        QVERIFY(w._history->undo_stack().last()->label.endsWith(QStringLiteral("音声同期精度 オフ")));
    }

    // With no reference video and no clips there is nothing a new rate could disturb, so the
    // change is applied directly and leaves no undo step.
    void without_a_sequence_nothing_is_asked_or_recorded() {
        MainWindow w;
        seams(w, false);
        w._reset_history();
        w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
        w._apply_sequence_settings();
        QVERIFY(questions_.isEmpty());
        QCOMPARE(w._project_state().sequence_fps_num, qint64(25));
        QCOMPARE(undo_steps(w), 0);
        // This flag records that the user chose settings before a sequence existed. Founding a
        // sequence afterwards then keeps 25 fps and 1280 wide, where an untouched window would get
        // 30 fps and 1920×1080.
        QVERIFY(w._empty_sequence_settings_touched);
        // A first image keeps the applied rate and canvas.
        QVERIFY(w._initialize_independent_still_sequence(QStringLiteral("/tmp/a.png"), 4000));
        QCOMPARE(w._project_state().sequence_fps_num, qint64(25));
        QCOMPARE(w._project_state().canvas_width, qint64(1280));
    }

    // The preview's frame budget follows the sequence's reference rate when
    // the settings reach the page and when an image sequence is founded, not
    // only when the preview quality changes.
    void frame_budget_follows_the_reference_rate_data() {
        QTest::addColumn<QString>("road");
        QTest::newRow("settings shown") << QStringLiteral("settings");
        QTest::newRow("image sequence") << QStringLiteral("image");
    }
    void frame_budget_follows_the_reference_rate() {
        QFETCH(QString, road);
        MainWindow w;
        // Searches the performance text for the budget in its printed form, two decimals and unit
        // included. The n=0 is part of the match, so the check would also fail if that number
        // moved off zero.
        const auto budget_shown = [&](const QString &budget) {
            return w._performance_runtime_text(false).contains(QStringLiteral("qml-frame n=0 budget=") + budget);
        };
        // The start-up preview quality has a rate of its own (15 fps); the
        // original quality has none, so the reference's rate counts.
        QVERIFY(budget_shown(QStringLiteral("66.67ms")));
        w.transport_bar->preview_quality_combo->setCurrentText(QStringLiteral("元動画"));
        // 33.33 ms is 1000 / 30, not the 33.37 ms of 29.97 fps; the window has no video_info at
        // this point.
        QVERIFY(budget_shown(QStringLiteral("33.33ms")));
        // Two ways to reach 25 fps. The first row gives the window a reference and a project state
        // at that rate and then refreshes the page; the second applies the rate to an empty window
        // and founds an image sequence on it.
        if (road == QStringLiteral("settings")) {
            VideoInfo info;
            info.width = 1280;
            info.height = 720;
            info.fps = 25.0;
            info.duration_ms = 4000;
            w.video_info = info;
            test::load_change(w, [&](ProjectState &state) {
                state.sequence_fps_num = 25;
                state.sequence_fps_den = 1;
            });
            w._apply_sequence_settings_to_widgets();
        } else {
            // The rate has to be applied before the image founds the sequence. The default of 30
            // fps would give 33.33 ms, the value already shown, and the check below could not tell
            // whether the budget was updated.
            w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("25 fps"));
            w._apply_sequence_settings();
            QVERIFY(w._initialize_independent_still_sequence(QStringLiteral("/tmp/a.png"), 4000));
        }
        // 1000 / 25 = 40 ms for both rows. The full text is printed on failure, since a bare false
        // would not say which budget was found.
        QVERIFY2(budget_shown(QStringLiteral("40.00ms")), qPrintable(w._performance_runtime_text(false)));
    }

    // An image sequence gets a video_info with the requested duration but no input path, so code
    // that needs a real reference file has to look at input_path and not just at video_info.
    void independent_still_sequence_defaults() {
        MainWindow w;
        QVERIFY(w._initialize_independent_still_sequence(QStringLiteral("/tmp/a.png"), 4000));
        QCOMPARE(w._project_state().canvas_width, qint64(1920));
        QCOMPARE(w._project_state().canvas_height, qint64(1080));
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30));
        QCOMPARE(w._project_state().sequence_fps_den, qint64(1));
        QCOMPARE(w._project_state().sequence_timecode_mode, QStringLiteral("NDF"));
        QVERIFY(w.video_info);
        QCOMPARE(w.video_info->duration_ms, std::int64_t(4000));
        QVERIFY(!w.input_path);
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("30 fps"));
        // A second call changes nothing; clips without a sequence are refused.
        QVERIFY(!w._initialize_independent_still_sequence(QStringLiteral("/tmp/b.png"), 1000));
        MainWindow other;
        settings_add_clip(other, QStringLiteral("clip000002"));
        // Clips without a sequence are an error and throw, whereas an existing sequence just
        // returns false. The check after it makes sure the refusal left no half-made video_info
        // behind.
        QVERIFY_THROWS_EXCEPTION(Error, other._initialize_independent_still_sequence(QStringLiteral("/tmp/a.png"), 1));
        QVERIFY(!other.video_info);
    }

    // Saves the page's values as a preset, changes them and applies the preset. Saving reads the
    // controls and not the project: the 1080×1920 canvas is staged but not applied when it is
    // saved.
    void presets_saved_and_applied() {
        MainWindow w;
        seams(w, true);
        // The typed name has outer blanks and a line break. Both are stripped before it is used as
        // the key, while the space inside the name stays.
        w._preset_name_prompt = [](const QString &, const QString &) { return QStringLiteral("  縦 動画\n"); };
        w.sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("1080×1920（9:16・縦動画）"));
        w.sequence_page->default_still_duration_spin->setValue(2.5);
        w.sequence_settings().save_current_preset();
        QCOMPARE(w.sequence_page->sequence_user_preset_combo->currentText(), QStringLiteral("縦 動画"));
        QVERIFY(w.sequence_page->sequence_user_preset_apply_button->isEnabled());
        const Json store = w.sequence_settings().load_preset_store();
        QCOMPARE(store.size(), std::size_t(1));
        QCOMPARE(store["縦 動画"]["data"]["canvas"]["height"].get<int>(), 1920);
        // The spin box counts seconds and the store milliseconds, so 2.5 becomes 2500.
        QCOMPARE(store["縦 動画"]["data"]["still_duration_ms"].get<int>(), 2500);
        QVERIFY(test::WindowHome::settings().contains(SEQUENCE_PRESET_SETTINGS_KEY));

        // Back to other values, then apply the preset (no sequence: applied at once).
        w._apply_sequence_settings_to_widgets();
        // Differs from the stored 2.5 s, so the 2500 checked below can have come from the preset
        // alone.
        w.sequence_page->default_still_duration_spin->setValue(7.0);
        w.sequence_settings().apply_selected_preset();
        QCOMPARE(w._project_state().canvas_width, qint64(1080));
        QCOMPARE(w._project_state().canvas_height, qint64(1920));
        QCOMPARE(w.sequence_page->canvas_preset_combo->currentText(), QStringLiteral("1080×1920（9:16・縦動画）"));
        QCOMPARE(w.default_still_duration_ms, 2500);
        // Applying a preset also writes the still duration to the settings store, not just to the
        // window.
        QCOMPARE(test::WindowHome::settings().value(STILL_DURATION_SETTINGS_KEY).toInt(), 2500);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("シーケンス・静止画プリセット「縦 動画」を適用しました。"));
    }

    void declined_preset_keeps_the_still_duration() {
        MainWindow w;
        seams(w, false);
        with_sequence(w);
        w._preset_name_prompt = [](const QString &, const QString &) { return QStringLiteral("fast"); };
        // 60 fps differs from the applied 29.97, so applying this preset has to ask, and the
        // answer here is no.
        w.sequence_page->sequence_fps_combo->setCurrentText(QStringLiteral("60 fps"));
        w.sequence_page->default_still_duration_spin->setValue(1.0);
        w.sequence_settings().save_current_preset();
        w._apply_sequence_settings_to_widgets();
        w.sequence_page->default_still_duration_spin->setValue(3.0);
        // Makes 3000 ms the window's current default, distinct from the 1000 ms in the preset. A
        // refused preset that still changed the duration would show up as 1000.
        w.sequence_settings().persist_still_duration();
        // Works on the preset saved above, because saving leaves the new entry selected.
        w.sequence_settings().apply_selected_preset();
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30000));
        QCOMPARE(w.default_still_duration_ms, 3000);
        QCOMPARE(w.sequence_page->default_still_duration_spin->value(), 3.0);
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("シーケンス・静止画プリセットの適用を取り消しました。"));
    }

    // Fills the store to its limit, then tries two names. A new one is refused with a warning and
    // no question. One that differs from a stored name in case alone counts as that preset: it
    // asks, then replaces the old spelling, so the number of entries stays the same.
    void overwrite_is_case_insensitive_and_store_holds_100() {
        MainWindow w;
        seams(w, true);
        Json store = Json::object();
        const Json record = sequence_user_preset_record(w.sequence_settings().current_preset_payload(), QStringLiteral("x"));
        // The arithmetic matters: p0 to p99 are 100 entries, Vertical makes 101, and erasing p0
        // brings the store back to exactly the limit with Vertical in it.
        for (int i = 0; i < MAX_SEQUENCE_USER_PRESETS; ++i) store[QStringLiteral("p%1").arg(i).toStdString()] = record;
        store["Vertical"] = record;
        store.erase("p0");
        w.sequence_settings().save_preset_store(store);
        w.sequence_settings().refresh_preset_combo();
        QString typed = QStringLiteral("brand new");
        // Captures typed by reference, so assigning a new name below changes what the same prompt
        // returns.
        w._preset_name_prompt = [&typed](const QString &, const QString &) { return typed; };
        w.sequence_settings().save_current_preset();
        QCOMPARE(warnings_, QStringList{QStringLiteral("保存できるプリセットは100件までです。")});
        typed = QStringLiteral("VERTICAL");
        w.sequence_settings().save_current_preset();
        QCOMPARE(questions_, QStringList{QStringLiteral("シーケンス・静止画プリセットを上書き")});
        const Json saved = w.sequence_settings().load_preset_store();
        QVERIFY(saved.contains("VERTICAL"));
        QVERIFY(!saved.contains("Vertical"));
        QCOMPARE(saved.size(), std::size_t(MAX_SEQUENCE_USER_PRESETS));
    }

    // The record is well-formed JSON but pairs DF with 30/1. It is written straight to the store
    // because the page would switch DF to NDF at that rate. The preset has to be refused as a
    // whole, leaving the project at its 30000 numerator.
    void broken_preset_is_refused() {
        MainWindow w;
        seams(w, true);
        Json payload = w.sequence_settings().current_preset_payload();
        payload["sequence"]["fps_num"] = 30;
        payload["sequence"]["fps_den"] = 1;
        payload["sequence"]["timecode_mode"] = "DF";  // DF at 30 fps
        Json store = Json::object();
        store["broken"] = sequence_user_preset_record(payload, QStringLiteral("x"));
        w.sequence_settings().save_preset_store(store);
        // Passing the name selects that entry after the refill, which apply_selected_preset needs.
        w.sequence_settings().refresh_preset_combo(QStringLiteral("broken"));
        w.sequence_settings().apply_selected_preset();
        QCOMPARE(warnings_, QStringList{QStringLiteral("プリセットデータが壊れているため適用できません。")});
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30000));
    }

    // The preset just saved is the selected one, so the delete acts on it. Afterwards the combo
    // falls back to the prompt at index 0, with no preset selected.
    void delete_asks_and_removes() {
        MainWindow w;
        seams(w, true);
        w._preset_name_prompt = [](const QString &, const QString &) { return QStringLiteral("gone"); };
        w.sequence_settings().save_current_preset();
        w.sequence_settings().delete_selected_preset();
        QCOMPARE(questions_, QStringList{QStringLiteral("シーケンス・静止画プリセットを削除")});
        QCOMPARE(w.sequence_settings().load_preset_store().size(), std::size_t(0));
        QCOMPARE(w.sequence_page->sequence_user_preset_combo->currentIndex(), 0);
    }

    // Leaves out seams() on purpose, so that deleting opens a real message box whose text format
    // can be read.
    void preset_names_in_boxes_are_plain_text() {
        MainWindow w;
        w._preset_name_prompt = [](const QString &, const QString &) { return QStringLiteral("<b>bold</b>"); };
        w.sequence_settings().save_current_preset();
        // Starts as the wrong value, so the check at the end can't pass if the timer callback did
        // not run.
        Qt::TextFormat format = Qt::RichText;
        QString shown;
        // Has to be queued before the delete, which blocks in the box's own event loop; the
        // callback runs inside that loop. Capturing locals by reference works because the delete
        // returns before they go out of scope.
        QTimer::singleShot(0, &w, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            format = box->textFormat();
            shown = box->text();
            // With No as the default button, pressing Enter on the box doesn't delete the preset.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
            // Closes the modal box; without this click the delete call below would not return.
            box->button(QMessageBox::No)->click();
        });
        w.sequence_settings().delete_selected_preset();
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, QStringLiteral("「<b>bold</b>」を削除しますか？"));
        // Declined: the preset stays.
        QCOMPARE(w.sequence_settings().load_preset_store().size(), std::size_t(1));
    }

    // The rate and mode the page applies reach the timeline's ruler and
    // frame grid, and an undo takes them back there too.
    void applied_rate_and_mode_reach_the_timeline_data() {
        QTest::addColumn<QString>("fps");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("shown");
        // Serves twice: as the label before the change and as the one after the undo, since both
        // rows start and end at 29.97 fps NDF.
        QTest::addColumn<QString>("undone");
        // At 25 fps a frame lasts 40 ms, so 30 ms is 0.75 of a frame and snaps to frame 1 at 40
        // ms. At 29.97 fps it is about 0.9 of a frame, and frame 1 lies at 33.37 ms, given as 33.
        QTest::addColumn<qint64>("aligned_30ms");  // where 30 ms snaps to
        // 1500 ms is frame 37.5 at 25 fps (halves up: 38 = 1 s 13) and
        // frame 44.96 at 29.97 fps (45 = 1 s 15).
        QTest::newRow("25 fps") << QStringLiteral("25 fps") << QStringLiteral("NDF") << qint64(1500)
                                << QStringLiteral("00:00:01:13") << QStringLiteral("00:00:01:15") << qint64(40);
        // 60060 ms is frame 1800 at 29.97 fps: the first minute drops two labels.
        QTest::newRow("29.97 drop frame") << QStringLiteral("29.97 fps") << QStringLiteral("DF") << qint64(60060)
                                          << QStringLiteral("00:01:00;02") << QStringLiteral("00:01:00:00") << qint64(33);
    }
    void applied_rate_and_mode_reach_the_timeline() {
        QFETCH(QString, fps);
        QFETCH(QString, mode);
        QFETCH(qint64, ms);
        QFETCH(QString, shown);
        QFETCH(QString, undone);
        QFETCH(qint64, aligned_30ms);
        MainWindow w;
        seams(w, true);
        with_sequence(w);
        w._recalculate_project_duration();
        timeline::TimelineWidget *ruler = timeline_of(w);
        QVERIFY(ruler);
        QCOMPARE(ruler->_format_ruler_time(ms), undone);

        w.sequence_page->sequence_fps_combo->setCurrentText(fps);
        w.sequence_page->sequence_timecode_combo->setCurrentText(mode);
        QTest::mouseClick(w.sequence_page->apply_sequence_button, Qt::LeftButton);
        // The drop frame row keeps 29.97 fps and changes the mode alone, so a new timecode mode is
        // enough to bring up the question.
        QCOMPARE(questions_, QStringList{QStringLiteral("シーケンス設定を変更")});
        QCOMPARE(ruler->_format_ruler_time(ms), shown);
        QCOMPARE(ruler->frame_aligned_ms(30.0), std::int64_t(aligned_30ms));

        w.history().undo();
        QTRY_COMPARE(ruler->_format_ruler_time(ms), undone);
        // 33 for both rows: the undo has to restore the frame grid as well as the labels, or the
        // first row would still snap to 40.
        QCOMPARE(ruler->frame_aligned_ms(30.0), std::int64_t(33));
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));
        QCOMPARE(w.sequence_page->sequence_timecode_combo->currentText(), QStringLiteral("NDF"));
    }

    // A scaled canvas resize reaches the clip's record, its canvas item and
    // the canvas at once; a keyframe added next (which reads the item) and
    // the export then use the new box.
    void scaled_resize_reaches_items_keyframes_and_export() {
        MainWindow w;
        seams(w, true);
        VideoInfo info;
        info.width = 1280;
        info.height = 720;
        info.fps = 30.0;
        info.duration_ms = 10000;
        w.video_info = info;
        test::load_change(w, [&](ProjectState &state) { state.project_duration_ms = 10000; });
        w._reset_history();
        QCOMPARE(w._quick_canvas()->canvas_width, 1280);
        const QString id =
            w.clip_creation().add_shape(QStringLiteral("rectangle"), 0, 4000).value_or(QString());
        QVERIFY(!id.isEmpty());
        // Held by reference across the apply and the new keyframe, so the checks below rely on the
        // record being updated in place and not replaced.
        LayerRuntime &clip = *w.layers.value(id);
        QVERIFY(clip.item);
        const QRectF before = settings_box_of(clip.state);
        // A position of zero stays zero when scaled, so the test could not tell an updated box
        // from a stale one.
        QVERIFY(before.x() > 0 && before.y() > 0);
        QCOMPARE(clip.item->geometry_values(), before);
        // The keyframe button further down acts on the selected clip.
        w.select_layers({id}, id);

        w.sequence_page->canvas_preset_combo->setCurrentText(QStringLiteral("1920×1080（16:9）"));
        QTest::mouseClick(w.sequence_page->apply_sequence_button, Qt::LeftButton);
        // Both axes grow by the same factor: 1920 / 1280 = 1080 / 720 = 1.5.
        const QRectF scaled(before.x() * 1.5, before.y() * 1.5, before.width() * 1.5, before.height() * 1.5);
        QCOMPARE(settings_box_of(clip.state), scaled);
        QCOMPARE(clip.item->geometry_values(), scaled);
        QCOMPARE(w._quick_canvas()->canvas_width, 1920);
        QCOMPARE(w._quick_canvas()->canvas_height, 1080);

        QTest::mouseClick(w.inspector_page->add_keyframe_button, Qt::LeftButton);
        QCOMPARE(clip.state.keyframes.size(), 1);
        const KeyframeState &key = clip.state.keyframes.first();
        // Shows that the canvas item was updated together with the record; a stale item would have
        // put the old box into this keyframe.
        QCOMPARE(QRectF(key.x, key.y, key.width, key.height), scaled);
        // Adding the keyframe must not write an older box back into the clip.
        QCOMPARE(settings_box_of(clip.state), scaled);

        QTemporaryDir out;
        // Taken from the window after the resize and the keyframe, so the command is built from
        // the state that an export would use at this point.
        SegmentCompositorRequest request = w.export_road()->segment_compositor_request();
        request.ffmpeg_path = QStringLiteral("ffmpeg");
        request.available_encoders = {QStringLiteral("libx264")};  // no engine audit runs here
        SegmentCompositorOptions options;
        options.filter_script_path = out.filePath(QStringLiteral("graph.txt"));  // the shape image lands beside it
        const SegmentCompositorResult built =
            build_export_command(request, out.filePath(QStringLiteral("o.mp4")), {{0, 1000}}, options);
        // The placement and size expressions carry the new box, and nothing
        // of the old one.
        const auto number = [](double value) { return QString::asprintf("%.4f", value); };
        for (const double value : {scaled.x(), scaled.y(), scaled.width(), scaled.height()})
            QVERIFY2(built.filter_graph.contains(number(value)), qPrintable(number(value) + u' ' + built.filter_graph));
        // A plain text search, which limits the shapes this test can use: an old value must not
        // equal a new one or be the tail of one, as 50.0000 would be found inside 150.0000.
        for (const double value : {before.x(), before.y(), before.width(), before.height()})
            QVERIFY2(!built.filter_graph.contains(number(value)), qPrintable(number(value) + u' ' + built.filter_graph));
    }

    // A first image founds a sequence: the canvas shows its size, the
    // ruler its rate, and an empty output name is named after the image.
    void first_still_image_founds_the_sequence_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("named");
        // Just the last suffix is removed from holiday.beach.png, so the dot inside the name
        // survives.
        QTest::newRow("empty: named after the image") << QString() << QStringLiteral("holiday.beach_edited.mp4");
        // A name made of blanks counts as empty, while a real name is left as typed.
        QTest::newRow("blank: named after the image") << QStringLiteral("   ") << QStringLiteral("holiday.beach_edited.mp4");
        QTest::newRow("the user's name stays") << QStringLiteral("mine.mp4") << QStringLiteral("mine.mp4");
    }
    void first_still_image_founds_the_sequence() {
        QFETCH(QString, typed);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString image = write_png(dir, QStringLiteral("holiday.beach.png"));
        QVERIFY(!image.isEmpty());
        MainWindow w;
        seams(w, true);
        ::QLineEdit *name = w.export_road()->settings_dialog()->output_name_edit;
        // Set before the image is added, because adding it is what fills in the output name.
        name->setText(typed);
        QVERIFY(w.clip_creation().add_image(image).has_value());
        QCOMPARE(name->text(), named);
        QCOMPARE(w._quick_canvas()->canvas_width, 1920);
        QCOMPARE(w._quick_canvas()->canvas_height, 1080);
        // 30 fps, not 29.97: 100 s is frame 3000.
        QCOMPARE(timeline_of(w)->_format_ruler_time(100000), QStringLiteral("00:01:40:00"));
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("30 fps"));
    }

    // A project opened in a fresh window (29.97 fps) shows its own rate and
    // canvas on the page, the ruler and the canvas.
    void loaded_project_shows_its_settings() {
        QTemporaryDir dir;
        const QString image = write_png(dir, QStringLiteral("still.png"));
        const QString target = dir.filePath(QStringLiteral("thirty.velprj"));
        {
            // The saving window lives in a block of its own, so it is gone before the second one
            // opens the file and nothing but the file carries the settings over.
            MainWindow source;
            // Skips the whole test, including the load further down, when the tools can't be
            // found.
            if (!source._engines->ffmpeg_path() || !source._engines->ffprobe_path())
                QSKIP("ffmpeg/ffprobe are not installed");
            seams(source, true);
            QVERIFY(source.clip_creation().add_image(image).has_value());
            QCOMPARE(source._project_state().sequence_fps_num, qint64(30));
            // Stands in for the file dialog and returns the target path at once, so the save
            // doesn't wait for a user.
            source.document()->project_file_dialog = [&](bool, const QString &) { return std::optional<QString>(target); };
            QVERIFY(source.document()->save_project(false, true));
            // Saving goes on after save_project returns. Waiting for both the save and its worker
            // to end keeps the window alive until the file is complete.
            QTRY_VERIFY(!source.document()->save().save_in_progress() && !source.document()->project_save_worker());
        }
        MainWindow w;
        seams(w, true);
        // Pins the starting point: the new window shows 29.97, so the 30 fps found later must come
        // from the project.
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));
        QVERIFY(w._project_load()->load_from_path(target, false));
        // Loading also finishes later, and the layer count and rate are meaningful once no
        // document is pending.
        QTRY_VERIFY(!w.document()->loading_project() && !w._project_load()->has_pending_document());
        QCOMPARE(w.layers.size(), 1);
        QCOMPARE(w._project_state().sequence_fps_num, qint64(30));
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("30 fps"));
        QCOMPARE(w.sequence_page->canvas_preset_combo->currentText(), QStringLiteral("1920×1080（16:9）"));
        // Settings that arrive with a project count as applied, so there is nothing to stage.
        QVERIFY(!w.sequence_page->apply_sequence_button->isEnabled());
        // At 29.97 fps, 100 s would be frame 2997 and read 00:01:39:27, so this label shows that
        // the ruler took over the project's rate.
        QCOMPARE(timeline_of(w)->_format_ruler_time(100000), QStringLiteral("00:01:40:00"));
        QCOMPARE(w._quick_canvas()->canvas_width, 1920);
    }

    // The environment variable overrides the project's setting after trimming and lower-casing, so
    // " OFF " gives off. An unknown word such as "loud" is ignored and the project's own value is
    // used, itself lower-cased from HIGH to high.
    void forced_audio_sync_mode() {
        qputenv("VELMORA_AUDIO_SYNC_MODE", " OFF ");
        MainWindow w;
        QCOMPARE(w._effective_preview_audio_sync_accuracy(), QStringLiteral("off"));
        qputenv("VELMORA_AUDIO_SYNC_MODE", "loud");
        MainWindow other;
        test::load_change(other, [](ProjectState &state) { state.preview_audio_sync_accuracy = QStringLiteral("HIGH"); });
        QCOMPARE(other._effective_preview_audio_sync_accuracy(), QStringLiteral("high"));
    }

    // A status message is shown once per token, so repeated reports of the same sync don't keep
    // refilling the status bar. reset_audio_sync forgets the token, and the same message can
    // appear again.
    void audio_sync_status_once_per_token() {
        MainWindow w;
        w._preview->show_preview_audio_sync_status(QStringLiteral("t1"), QStringLiteral("同期中"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("同期中"));
        // Empties the bar first; otherwise the old message would still be there and a suppressed
        // repeat would look like a shown one.
        w.statusBar()->clearMessage();
        w._preview->show_preview_audio_sync_status(QStringLiteral("t1"), QStringLiteral("同期中"));
        QVERIFY(w.statusBar()->currentMessage().isEmpty());
        w._preview->reset_audio_sync(false);
        w._preview->show_preview_audio_sync_status(QStringLiteral("t1"), QStringLiteral("同期中"));
        QCOMPARE(w.statusBar()->currentMessage(), QStringLiteral("同期中"));
    }

    void still_duration_loaded_and_normalised() {
        // Written before the window exists because the window reads the value while it is being
        // built. 20 ms is below the minimum, so it becomes 100 ms in the window and the store, and
        // 0.1 s on the page.
        test::WindowHome::settings().setValue(STILL_DURATION_SETTINGS_KEY, QStringLiteral("20"));
        MainWindow w;
        QCOMPARE(w.default_still_duration_ms, 100);
        QCOMPARE(test::WindowHome::settings().value(STILL_DURATION_SETTINGS_KEY).toInt(), 100);
        QCOMPARE(w.sequence_page->default_still_duration_spin->value(), 0.1);
    }

    void stored_still_duration_is_repaired_only_when_needed_data() {
        // A QVariant lets one column hold numbers, text and the absence of a value; an invalid one
        // tells the test to remove the key.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("loaded_ms");
        QTest::addColumn<QVariant>("afterwards");  // invalid: the key stays absent
        QTest::newRow("absent: the default, nothing written") << QVariant() << 5000 << QVariant();
        QTest::newRow("below the minimum: raised and rewritten") << QVariant(50) << 100 << QVariant(100);
        QTest::newRow("not a number: the default, rewritten") << QVariant(QStringLiteral("soon")) << 5000 << QVariant(5000);
        QTest::newRow("above an hour: held, rewritten") << QVariant(9000000) << 3600000 << QVariant(3600000);
        QTest::newRow("a fraction that rounds to itself: left alone")
            << QVariant(QStringLiteral("2500.4")) << 2500 << QVariant(QStringLiteral("2500.4"));
    }
    // Calls the loader directly, after the window has already loaded its own value, so each row
    // sees just the effect of what it stored.
    void stored_still_duration_is_repaired_only_when_needed() {
        QFETCH(QVariant, stored);
        QFETCH(int, loaded_ms);
        QFETCH(QVariant, afterwards);
        MainWindow w;
        QSettings settings = test::WindowHome::settings();
        if (stored.isValid()) settings.setValue(STILL_DURATION_SETTINGS_KEY, stored);
        else settings.remove(STILL_DURATION_SETTINGS_KEY);
        // Pushes the change out of this QSettings object before the loader reads the store.
        settings.sync();
        QCOMPARE(w._load_default_still_duration_ms(), loaded_ms);
        // A new object for reading back, so the check looks at what the loader left in the store.
        QSettings reread = test::WindowHome::settings();
        QCOMPARE(reread.contains(STILL_DURATION_SETTINGS_KEY), afterwards.isValid());
        // Compared as text because some QSettings backends return stored numbers as strings. It
        // also shows that 2500.4 was left alone and not rewritten as 2500.
        if (afterwards.isValid()) QCOMPARE(reread.value(STILL_DURATION_SETTINGS_KEY).toString(), afterwards.toString());
    }
};

// Creates the QApplication that widgets need and runs the slots. The .moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainWindowSequenceSettings)
#include "tst_mainwindow_sequence_settings.moc"
