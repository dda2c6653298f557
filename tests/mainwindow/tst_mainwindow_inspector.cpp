// The layer inspector in the real window: the pages in the right panel,
// filling the controls from the selected clip, and the live effect controls
// driven by mouse and keys, each gesture one undo step that undo and redo
// take back and bring again.
#include "i18n/localization.h"
#include "engines/feature_gating.h"
#include "inspector/inspector_rules.h"
#include "mainwindow/app.h"
#include "inspector_fixture.h"

#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QtTest>

#include <memory>

using namespace velmora;
using namespace velmora::testing;


// Runs the main window's inspector page through QtTest, with a new InspectorWindow in each test
// function so that clips, selection and history do not carry over. A test typically shapes a clip
// or track through the load helpers, then selects the clip, which fills the controls from it.
// Gesture tests unfold the section before sending mouse or key events to its widgets. Results are
// read in three places: the widget, the stored clip and the number of history steps. Calling
// run(false) undoes and run(true) redoes, which shows that a recorded step holds both the old and
// the new state.
class TestMainWindowInspector : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    // QtTest calls this slot before each test function, so settings written by one window are gone
    // before the next one is built.
    void init() { test::WindowHome::clear_settings(); }

    // Tab positions are looked up by key through the workspace rather than written as numbers, so
    // the checks tie a page to its key and do not depend on the order of the tabs.
    void pages_in_the_right_panel() {
        InspectorWindow f;
        MainWindow &w = f.w();
        // The keys come back in the container's own order. Only the first four are compared, so
        // sections further down can change without touching this test.
        QStringList keys = w.inspector_sections.keys();
        QCOMPARE(keys.mid(0, 4), (QStringList{"transform", "perspective", "timing", "ken_burns"}));
        auto *effects = qobject_cast<QScrollArea *>(w.layout_view->right_tabs->widget(w.workspace->right_tab_index(QStringLiteral("composite"))));
        QVERIFY(effects);
        // The scroll area must hold the very page object the window keeps. A second page with the
        // same controls would look right but would not be the one that gets filled.
        QCOMPARE(effects->widget(), static_cast<QWidget *>(w.inspector_page.data()));
        QCOMPARE(w.layout_view->right_tabs->indexOf(w._layer_scroll_page), w.workspace->right_tab_index(QStringLiteral("layer")));
        QVERIFY(w.layer_table);
        QVERIFY(w.layer_page->isAncestorOf(w.layer_table));
        // The engine gating finds the controls by their member names.
        QCOMPARE(w.findChild<QWidget *>(QStringLiteral("perspective_checkbox")), f.page().perspective_checkbox.data());
        // The object name has to be set on the section that is stored under the "perspective" key,
        // otherwise a lookup by name would reach a different widget or none.
        QCOMPARE(w.findChild<QWidget *>(QStringLiteral("perspective_section")), w.inspector_sections.at("perspective").data());
    }

    // Clearing the selection must not blank the numbers. The width left by the shape clip stays in
    // its spin box, while the controls in the set are disabled, the keyframe table is emptied and
    // the shape section hides again.
    void nothing_selected_keeps_values_disabled() {
        InspectorWindow f;
        // Starting from a shape clip makes the shape section visible first, so the later check
        // that it is hidden proves a change and not just an initial state.
        f.select(QStringLiteral("s1"));
        QVERIFY(f.w().inspector_sections.at("shape")->isVisibleTo(f.window.get()));
        const int width = f.page().layer_width_spin->value();
        // An empty optional stands for no selection. The controls are then loaded explicitly, so
        // the checks below see the page after that load.
        f.w()._follow_selection(std::nullopt, {});
        f.w()._load_selected_layer_into_controls();
        QCOMPARE(f.page().layer_name_label->text(), QStringLiteral("未選択"));
        QCOMPARE(f.page().layer_width_spin->value(), width);
        for (const QString &name : inspector::INSPECTOR_CONTROL_SET())
            QVERIFY2(!f.page().control(name)->isEnabled(), qPrintable(name));
        QCOMPARE(f.page().keyframe_table->rowCount(), 0);
        QVERIFY(!f.w().inspector_sections.at("shape")->isVisibleTo(f.window.get()));
        // The flag marks a load in progress. It must be down again on the path without a clip too,
        // since a flag left standing would make later user edits look like part of a load.
        QVERIFY(!f.w()._updating_layer_ui);
    }

    // A lock on the track reaches the clip's controls: the values are still loaded, here x as 33,
    // but the controls are disabled. The name label carries the lock mark and a tooltip that
    // explains it.
    void locked_clip_shows_values_disabled() {
        InspectorWindow f;
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = true; });
        test::load_clip_change(f.w(), QStringLiteral("v1"), [](LayerState &clip) { clip.x = 33; });
        f.select(QStringLiteral("v1"));
        QCOMPARE(f.page().layer_name_label->text(), QStringLiteral("🔒 v1"));
        QCOMPARE(f.page().layer_name_label->toolTip(), inspector::LOCKED_LAYER_TOOLTIP);
        QCOMPARE(f.page().layer_x_spin->value(), 33);
        for (const QString &name : inspector::INSPECTOR_CONTROL_SET())
            QVERIFY2(!f.page().control(name)->isEnabled(), qPrintable(name));
        // Unlocking changes the track, and selecting the clip again reloads the page. The mark and
        // the tooltip must both go, or the label would keep describing a lock that has ended.
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = false; });
        f.select(QStringLiteral("v1"));
        QCOMPARE(f.page().layer_name_label->text(), QStringLiteral("v1"));
        QCOMPARE(f.page().layer_name_label->toolTip(), QString());
        QVERIFY(f.page().layer_x_spin->isEnabled());
    }

    // Crop limits are worked out per clip and not fixed in the page. The video's limits are two
    // less than 1920 by 1080, and the image's further down are two less than 1280 by 720.
    void crop_maxima_follow_the_source() {
        InspectorWindow f;
        // A stored crop of 5000 is beyond the limit on purpose. The spin box shows it as 1918,
        // which also needs the new maximum to be in force when the value is checked.
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.crop_left = 5000; });
        f.select(QStringLiteral("v1"));
        QCOMPARE(f.page().crop_left_spin->maximum(), 1918);
        QCOMPARE(f.page().crop_right_spin->maximum(), 1918);
        QCOMPARE(f.page().crop_top_spin->maximum(), 1078);
        QCOMPARE(f.page().crop_bottom_spin->maximum(), 1078);
        QCOMPARE(f.page().crop_left_spin->value(), 1918);
        // An image without a probe or a file falls back to the sequence size.
        f.select(QStringLiteral("i1"));
        QCOMPARE(f.page().crop_left_spin->maximum(), 1278);
        QCOMPARE(f.page().crop_top_spin->maximum(), 718);
    }

    // Loading has to cope with odd stored values. An upper-case #0000FF still matches the blue
    // preset and is shown in lower case, and a similarity that is not a number shows as 40 instead
    // of reaching the slider.
    void key_colour_and_preset() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) {
            c.chroma_key_color = QStringLiteral("#0000FF");
            c.chroma_key_similarity = std::nan("");
        });
        f.select(QStringLiteral("v1"));
        QCOMPARE(f.page().chroma_key_preset_combo->currentData().toString(), QStringLiteral("blue"));
        QCOMPARE(f.page().chroma_key_color_button->text(), QStringLiteral("キー色：#0000ff"));
        QCOMPARE(f.page().chroma_similarity_slider->value(), 40);
        QCOMPARE(f.page().chroma_similarity_label->text(), QStringLiteral("40 %"));
        // Key off: only the switch and the reset are enabled.
        QVERIFY(f.page().chroma_key_checkbox->isEnabled());
        QVERIFY(!f.page().chroma_key_preset_combo->isEnabled());
        // Filling the page changes many widgets whose signals normally lead to edits. None of
        // those changes may be recorded as a step.
        QCOMPARE(f.steps(), 0);
    }

    // Covers a video clip without sound and an audio clip. The first still gets one combo entry,
    // with -1 as its data, so the combo is never empty; the second disables the picture controls
    // and hides the perspective section.
    void audio_streams_and_audio_controls() {
        InspectorWindow f;
        f.select(QStringLiteral("v2"));
        QCOMPARE(f.page().audio_stream_combo->count(), 1);
        QCOMPARE(f.page().audio_stream_combo->currentText(), QStringLiteral("音声なし"));
        QCOMPARE(f.page().audio_stream_combo->currentData().toInt(), -1);
        QVERIFY(!f.page().audio_enabled_checkbox->isChecked());
        QVERIFY(!f.page().audio_volume_spin->isEnabled());
        QVERIFY(!f.page().audio_fade_in_spin->isEnabled());

        test::load_clip_change(f.w(), QStringLiteral("a1"), [&](LayerState &c) {
            // The stream number 7 is not a row number: the combo has two entries and the clip's
            // stream is found in row 1. Using the stored number as an index would point outside
            // the list.
            c.selected_audio_stream = 7;
            c.volume = 1.0;
        });
        f.select(QStringLiteral("a1"));
        QCOMPARE(f.page().audio_stream_combo->count(), 2);
        QCOMPARE(f.page().audio_stream_combo->currentIndex(), 1);
        QCOMPARE(f.page().audio_stream_combo->currentText(), QStringLiteral("音声 2 / aac"));
        QVERIFY(f.page().audio_enabled_checkbox->isChecked());
        QVERIFY(f.page().audio_volume_spin->isEnabled());
        // A volume factor of 1.0 is shown as 0.0, so the spin box does not display the stored
        // factor directly. Code that copies one into the other without conversion would change the
        // loudness.
        QCOMPARE(f.page().audio_volume_spin->value(), 0.0);
        QVERIFY(!f.page().layer_x_spin->isEnabled());
        QVERIFY(!f.page().visual_fade_in_spin->isEnabled());
        QVERIFY(!f.w().inspector_sections.at("perspective")->isVisibleTo(f.window.get()));
    }

    // The shadow is switched on first, so the blur slider is disabled because of the clip's kind
    // and not because the shadow is off. The opacity slider being enabled confirms that.
    void text_shadow_has_no_blur() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("x1"), [&](LayerState &c) { c.drop_shadow_enabled = true; });
        f.select(QStringLiteral("x1"));
        QVERIFY(f.page().drop_shadow_opacity_slider->isEnabled());
        QVERIFY(!f.page().drop_shadow_blur_slider->isEnabled());
        QCOMPARE(f.page().drop_shadow_blur_slider->toolTip(), inspector::TEXT_SHADOW_BLUR_TOOLTIP);
        // Going back to a video clip must restore the ordinary tooltip, since the same slider
        // serves both kinds of clip and would otherwise keep the text clip's explanation.
        f.select(QStringLiteral("v1"));
        QCOMPARE(f.page().drop_shadow_blur_slider->toolTip(), inspector::SHADOW_BLUR_TOOLTIP);
    }

    // With keyframes, the controls show interpolated values. Time 1000 is halfway between 0 and
    // 2000, so x is halfway from 0 to 200 = 100, width from 100 to 300 = 200, opacity from 0.2 to
    // 0.6 = 40 percent, and rotation from 0 to 90 = 45.
    void keyframed_clip_shows_values_at_the_playhead() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &v1) {
            v1.keyframes = {KeyframeState{0, 0, 0, 100, 100, 0.2, 0}, KeyframeState{2000, 200, 100, 300, 100, 0.6, 90}};
        });
        // The playhead moves before the selection, so the load that follows already samples the
        // clip at 1000.
        f.w()._follow_playhead(1000);
        f.select(QStringLiteral("v1"));
        QCOMPARE(f.page().layer_x_spin->value(), 100);
        QCOMPARE(f.page().layer_width_spin->value(), 200);
        QCOMPARE(f.page().layer_opacity_spin->value(), 40);
        QCOMPARE(f.page().layer_rotation_spin->value(), 45.0);
        QCOMPARE(f.page().keyframe_table->rowCount(), 2);
        QCOMPARE(f.page().keyframe_table->item(1, 0)->text(), QStringLiteral("00:00:02.000"));
        // The table lists rotation in column 5 and opacity in column 6, the reverse of their order
        // in the KeyframeState initialiser above.
        QCOMPARE(f.page().keyframe_table->item(1, 5)->text(), QStringLiteral("90.0°"));
        QCOMPARE(f.page().keyframe_table->item(1, 6)->text(), QStringLiteral("60%"));
    }

    // Many mouse moves must end as a single undo step. The clip is copied before the press and
    // after the release, and undo and redo are compared with those copies.
    void brightness_drag_is_one_step() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("color"));
        QSlider *slider = f.page().color_brightness_slider;
        const LayerState before = f.clip(QStringLiteral("v1"));
        // The press has to land on the handle itself. A press on the groove would be handled as a
        // page step or a jump, not as the start of a drag.
        const QPoint start = handle_centre(slider);
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        for (int dx = 10; dx <= 60; dx += 10) QTest::mouseMove(slider, start + QPoint(dx, 0));
        QApplication::processEvents();
        QVERIFY2(slider->value() > 0, "the drag moved the slider");
        // The drag is previewed on the canvas; the project waits for the release.
        QCOMPARE(f.clip(QStringLiteral("v1")).color_brightness, before.color_brightness);
        QCOMPARE(f.steps(), 0);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(60, 0));
        QApplication::processEvents();
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("カラー調整を変更"));
        const LayerState after = f.clip(QStringLiteral("v1"));
        // The slider works in whole percent and the clip in fractions, so a slider at 30 is stored
        // as 0.3.
        QCOMPARE(after.color_brightness, slider->value() / 100.0);
        QCOMPARE(f.page().color_brightness_label->text(), inspector::signed_value_label(slider->value()));

        QVERIFY(f.run(false));
        // Comparing the whole serialised clip, not just the brightness, also catches an undo that
        // leaves some other field altered.
        QCOMPARE(f.clip(QStringLiteral("v1")).to_dict(), before.to_dict());
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("v1")).to_dict(), after.to_dict());
    }

    // An engine audit ending under the user's hand refreshes the gated
    // controls, but the clip's values come back into the page only when the
    // gesture has ended: a drag keeps its value and its release commits it;
    // a key step commits the stepped value.
    void audit_refresh_waits_for_the_gesture() {
        InspectorWindow f;
        MainWindow &w = f.w();
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("color"));
        QSlider *slider = f.page().color_brightness_slider;
        const QPoint start = handle_centre(slider);
        QTest::mousePress(slider, Qt::LeftButton, {}, start);
        for (int dx = 10; dx <= 60; dx += 10) QTest::mouseMove(slider, start + QPoint(dx, 0));
        const int dragged = slider->value();
        QVERIFY(dragged > 0);
        // The signal is sent while the mouse button is still down. Reloading now would put the
        // clip's old brightness back under the user's hand, because the project has not yet
        // received the dragged value.
        Q_EMIT w._engines->features_changed();
        QCOMPARE(slider->value(), dragged);
        QTest::qWait(120);  // the waiting reload looks again meanwhile
        QCOMPARE(slider->value(), dragged);
        QTest::mouseRelease(slider, Qt::LeftButton, {}, start + QPoint(60, 0));
        // The end of the gesture is waited for and not assumed right after the release, since the
        // commit and the clearing of the gesture may need further turns of the event loop.
        QTRY_VERIFY(!w.inspector_controller().gesture_in_progress());
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.clip(QStringLiteral("v1")).color_brightness, dragged / 100.0);
        // Gives the postponed reload time to run. The slider then still shows the dragged value,
        // because by now the clip itself holds it.
        QTest::qWait(120);
        QCOMPARE(slider->value(), dragged);

        QSlider *contrast = f.page().color_contrast_slider;
        const int before = contrast->value();
        contrast->setFocus();
        // A key press has no release that ends a drag, so its commit comes on a later turn. The
        // signal below falls into that gap, where a reload from the clip would lose the step just
        // made.
        QTest::keyClick(contrast, Qt::Key_Right);
        Q_EMIT w._engines->features_changed();  // before the step's commit
        QTRY_COMPARE(f.steps(), 2);
        QCOMPARE(contrast->value(), before + 1);
        QCOMPARE(f.clip(QStringLiteral("v1")).color_contrast, (before + 1) / 100.0);
    }

    void arrow_keys_on_a_chroma_slider_step_once_each() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.chroma_key_enabled = true; });
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("chroma"));
        QSlider *slider = f.page().chroma_similarity_slider;
        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_Right);
        // Waiting for the first step before pressing again keeps the two presses apart. The
        // similarity goes from 0.40 to 0.41 and then to 0.42, and one undo goes back to 0.41 only.
        QTRY_COMPARE(f.steps(), 1);
        QTest::keyClick(slider, Qt::Key_Right);
        QTRY_COMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("クロマキーを変更"));
        QCOMPARE(f.clip(QStringLiteral("v1")).chroma_key_similarity, 0.42);
        QCOMPARE(f.page().chroma_similarity_label->text(), QStringLiteral("42 %"));
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).chroma_key_similarity, 0.41);
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("v1")).chroma_key_similarity, 0.42);
    }

    void chroma_presets() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("chroma"));
        // The combo is enabled only with the key on; the user turns it on.
        QCheckBox *key = f.page().chroma_key_checkbox;
        // A check box reacts to clicks on its indicator and text, not on empty space beside them.
        // The click goes near the left edge because the middle of a stretched widget could miss.
        QTest::mouseClick(key, Qt::LeftButton, {}, QPoint(8, key->height() / 2));
        QVERIFY(key->isChecked());
        QCOMPARE(f.steps(), 1);
        // Custom stands for no particular colour, so choosing it leaves the history as it was.
        // Choosing blue does bring a colour, and adds a step.
        f.page().chroma_key_preset_combo->setCurrentIndex(f.page().chroma_key_preset_combo->findData("custom"));
        QCOMPARE(f.steps(), 1);
        f.page().chroma_key_preset_combo->setCurrentIndex(f.page().chroma_key_preset_combo->findData("blue"));
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.clip(QStringLiteral("v1")).chroma_key_color, QStringLiteral("#0000ff"));
        QVERIFY(f.clip(QStringLiteral("v1")).chroma_key_enabled);
        QCOMPARE(f.page().chroma_key_color_button->text(), QStringLiteral("キー色：#0000ff"));

        // A colour picked in the dialog switches the combo to custom.
        f.w().inspector_controller().colour_prompt = [](const QString &title, const QColor &initial) -> std::optional<QColor> {
            if (title != QStringLiteral("クロマキーのキー色") || initial != QColor("#0000ff")) return std::nullopt;
            return QColor("#123456");
        };
        QTest::mouseClick(f.page().chroma_key_color_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 3);
        QCOMPARE(f.clip(QStringLiteral("v1")).chroma_key_color, QStringLiteral("#123456"));
        QCOMPARE(f.page().chroma_key_preset_combo->currentData().toString(), QStringLiteral("custom"));
        // The clip menu's green preset.
        f.w().inspector_controller().set_chroma_key_preset(QStringLiteral("green"));
        // The preset is set through the controller and not through the combo, so the combo has to
        // follow the clip here instead of driving it.
        QCOMPARE(f.page().chroma_key_preset_combo->currentData().toString(), QStringLiteral("green"));
        QCOMPARE(f.clip(QStringLiteral("v1")).chroma_key_color, QStringLiteral("#00ff00"));
    }

    // The clip menu's "詳細設定" under "クロマキー" opens the composite page
    // with the chroma key section unfolded, the right panel shown again.
    void clip_menu_opens_the_chroma_section() {
        InspectorWindow f;
        MainWindow &w = f.w();
        f.select(QStringLiteral("v1"));
        // The section is folded, the panel hidden and another tab brought forward, so each of the
        // final checks depends on the menu entry doing its part.
        w.inspector_sections.at("chroma")->set_expanded(false);
        w.workspace->set_right_panel_visible(false);
        w.workspace->show_right_tab(QStringLiteral("layer"));
        // Takes the place of the popup menu and returns the entry a user would click. The search
        // goes through the submenu's parent first; if either text is not found it returns null and
        // the checks below fail.
        w._context_menu_chooser = [](::QMenu *menu, const QPoint &) -> ::QAction * {
            for (::QAction *entry : menu->actions()) {
                if (entry->text() != QStringLiteral("クロマキー") || !entry->menu()) continue;
                for (::QAction *inner : entry->menu()->actions())
                    if (inner->text() == QStringLiteral("詳細設定")) return inner;
            }
            return nullptr;
        };
        w._show_layer_context_menu(QStringLiteral("v1"), {});
        QVERIFY(w.inspector_sections.at("chroma")->is_expanded());
        // Asks whether the panel was explicitly hidden, which does not depend on whether the
        // window around it is on screen.
        QVERIFY(!w.layout_view->right_panel->isHidden());
        QCOMPARE(w.layout_view->right_tabs->currentIndex(), w.workspace->right_tab_index(QStringLiteral("composite")));
    }

    void resets_at_the_defaults_record_nothing() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        // The brightness is off its default by 0.0004, which is 0.04 on a slider of whole percents
        // and so shows as 0. A reset must treat such a remainder as already at the default and
        // record nothing.
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.color_brightness = 0.0004; });
        // Empties the history after the clip has been prepared, so that the count below covers the
        // three reset buttons alone.
        f.w()._reset_history();
        QTest::mouseClick(f.page().reset_color_adjustments_button, Qt::LeftButton);
        QTest::mouseClick(f.page().reset_chroma_key_button, Qt::LeftButton);
        QTest::mouseClick(f.page().reset_drop_shadow_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 0);

        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) {
            c.drop_shadow_enabled = true;
            c.drop_shadow_blur = 30;
        });
        // The prepared shadow is committed as a step of its own. The reset is then step 2, and
        // undoing it returns to a blur of 30 and not to the state before the setup.
        f.w()._commit_history(QStringLiteral("setup"));
        f.select(QStringLiteral("v1"));
        QTest::mouseClick(f.page().reset_drop_shadow_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("ドロップシャドウをリセット"));
        QCOMPARE(f.page().drop_shadow_blur_label->text(), QStringLiteral("12 px"));
        // The reset also switches the shadow off, which is why its opacity slider is disabled
        // afterwards.
        QVERIFY(!f.page().drop_shadow_opacity_slider->isEnabled());
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).drop_shadow_blur, 30.0);
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("v1")).drop_shadow_blur, 12.0);
    }

    void blur_page_step_commits_on_the_next_turn() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.background_blur_enabled = true; });
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("background_blur"));
        QSlider *slider = f.page().background_blur_strength_slider;
        slider->setFocus();
        // Page Up moves the slider by ten, from 55 to 65 percent. The clip must still hold 0.55
        // straight after the key, and reads 0.65 once the event loop has turned.
        QTest::keyClick(slider, Qt::Key_PageUp);
        // The value is previewed at once; the clip and its step wait for the
        // next turn.
        QCOMPARE(f.clip(QStringLiteral("v1")).background_blur_strength, 0.55);
        QCOMPARE(f.steps(), 0);
        QTRY_COMPARE(f.steps(), 1);
        QCOMPARE(f.clip(QStringLiteral("v1")).background_blur_strength, 0.65);
        QCOMPARE(f.last_label(), QStringLiteral("背景ぼかし埋めを変更"));
        QCOMPARE(f.page().background_blur_strength_label->text(), QStringLiteral("65 %"));
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).background_blur_strength, 0.55);
    }

    void shadow_offset_commits_when_editing_finishes() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.drop_shadow_enabled = true; });
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("drop_shadow"));
        QSpinBox *spin = f.page().drop_shadow_offset_x_spin;
        QVERIFY(spin->isEnabled());
        spin->setFocus();
        // Selecting the old text makes the typed -20 replace it. Without this the characters would
        // be inserted beside the existing number.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("-20"));
        // Typing is previewed on the canvas; the clip changes when editing ends.
        QCOMPARE(f.clip(QStringLiteral("v1")).drop_shadow_offset_x, 8.0);
        QCOMPARE(f.steps(), 0);
        // Return ends the editing, so the typed characters together make one step. Committing on
        // each change would also record the values passed through on the way to -20.
        QTest::keyClick(spin, Qt::Key_Return);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.clip(QStringLiteral("v1")).drop_shadow_offset_x, -20.0);
        QCOMPARE(f.last_label(), QStringLiteral("ドロップシャドウを変更"));
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).drop_shadow_offset_x, 8.0);
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("v1")).drop_shadow_offset_x, -20.0);
    }

    void engine_gating_reaches_the_inspector() {
        InspectorWindow f;
        // Removes the fixed feature set, so the controller goes by the window's own engine state
        // for this test.
        f.w().inspector_controller().features_override.reset();
        f.select(QStringLiteral("v1"));
        // Without an audit result the perspective is unavailable: its
        // section hides (no clip keeps a perspective), the corner spins carry
        // the extension note and the notes show.
        Q_EMIT f.w()._engines->features_changed();
        QVERIFY(!f.w().inspector_sections.at("perspective")->isVisibleTo(f.window.get()));
        QCOMPARE(f.page().perspective_spins[0]->toolTip(), velmora::tr(engines::GPL_FEATURE_NOTE));
        QVERIFY(!f.page().perspective_scrub_labels[0]->isEnabled());
        QVERIFY(!f.page().perspective_license_note->isHidden());
        QVERIFY(!f.page().color_adjustment_license_note->text().isEmpty());
        QVERIFY(!f.page().color_brightness_slider->isEnabled());
        // A clip that keeps a perspective keeps the section on show.
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.perspective_enabled = true; });
        // The signal is sent again so that the section's visibility is worked out anew with the
        // changed clip. The section then appears while its check box stays disabled: the stored
        // effect can be seen but not edited.
        Q_EMIT f.w()._engines->features_changed();
        QVERIFY(f.w().inspector_sections.at("perspective")->isVisibleTo(f.window.get()));
        QVERIFY(!f.page().perspective_checkbox->isEnabled());
    }

    // The duration means something only when a transition is chosen, so its spin box follows the
    // combo both ways: disabled at the start, enabled for a real transition, disabled again for
    // none.
    void transition_duration_follows_the_choice() {
        InspectorWindow f;
        auto *combo = f.page().transition_combo.data();
        QVERIFY(!f.page().transition_duration_spin->isEnabled());
        combo->setCurrentIndex(combo->findText(QStringLiteral("暗転")));
        QVERIFY(f.page().transition_duration_spin->isEnabled());
        combo->setCurrentIndex(combo->findText(QStringLiteral("なし")));
        QVERIFY(!f.page().transition_duration_spin->isEnabled());
    }

    // Repeated refusals must not flood the status bar. On the fixture's clock, which the test
    // moves by hand, the notice shows at 0, is held back at 0.2 and shows again at 0.8, while the
    // clip stays at 0.0 throughout.
    void missing_feature_notice_is_throttled() {
        InspectorWindow f;
        f.w().inspector_controller().features_override = inspector::EngineFeatures{};
        f.select(QStringLiteral("v1"));
        f.w().inspector_controller().features_override = inspector::EngineFeatures{};
        // The controls are disabled without the feature; a programmatic
        // change stands for a value that reaches the slot all the same.
        QSlider *slider = f.page().color_brightness_slider;
        const QString notice = tr_format(QStringLiteral("{0}に必要な標準LGPL版FFmpeg機能を確認できません。既存値は保持されています。"),
                                         velmora::tr(QStringLiteral("カラー調整")));
        slider->setValue(30);
        QCOMPARE(f.w().statusBar()->currentMessage(), notice);
        QCOMPARE(f.clip(QStringLiteral("v1")).color_brightness, 0.0);
        // The old message is cleared so that an empty status bar proves the second notice was held
        // back. Left standing, it could not be told apart from a repeated one.
        f.w().statusBar()->clearMessage();
        f.clock += 0.2;
        // Each call uses a different number because a slider signals only real changes; setting 30
        // again would never reach the slot.
        slider->setValue(40);
        QCOMPARE(f.w().statusBar()->currentMessage(), QString());
        f.clock += 0.6;
        slider->setValue(50);
        QCOMPARE(f.w().statusBar()->currentMessage(), notice);
        QCOMPARE(f.clip(QStringLiteral("v1")).color_brightness, 0.0);
        QCOMPARE(f.steps(), 0);
    }

    void locked_clip_refuses_effect_edits() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        // The lock comes after the selection, so the edits below aim at a clip that was already
        // loaded into the page as editable.
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = true; });
        // Two routes are tried, a direct controller call and a change of the check box. Neither
        // may add a step, and the switch must leave the clip's key off although the widget was
        // checked.
        f.w().inspector_controller().reset_drop_shadow();
        f.page().chroma_key_checkbox->setChecked(true);
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。"));
        QVERIFY(!f.clip(QStringLiteral("v1")).chroma_key_enabled);
        QCOMPARE(f.steps(), 0);
    }
};

// Provides a main function with the QApplication that widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindowInspector)
#include "tst_mainwindow_inspector.moc"
