// The inspector's property fields and one-step controls in the real window:
// typing a field and confirming it commits one undo step (undo and redo take
// it back and bring it again), refusals warn and change nothing, locked
// clips refuse, the deinterlace, rate, shape and matte controls record their
// own steps, live effect values reach the clip's canvas item, and the layer
// page's commands reach their handlers.
#include "inspector_fixture.h"
#include "inspector/inspector_apply.h"

#include "timeline/layer_table.h"

#include <QFileInfo>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Hands the current primary clip back unchanged, so the list of selected ids is replaced without
// moving the primary. The list doesn't have to contain the primary: the playback rate test passes
// a list without v1.
void select_all(MainWindow &w, const QStringList &ids) {
    w._follow_selection(w._project_state().selected_layer_id, ids);
}

// Reads back the row the canvas item was given, building the item first if the clip has none yet.
// The id must belong to an existing clip, as the runtime is dereferenced unchecked. An empty map
// means the item isn't a TransformLayerItem, so callers test for that before trusting a missing
// key, which would otherwise read as 0 or false.
QVariantMap item_row(MainWindow &w, const QString &id) {
    LayerRuntime &runtime = *w.layers.value(id);
    if (!runtime.item) w._materialize_canvas_item(runtime);
    auto *quick = dynamic_cast<canvas::TransformLayerItem *>(runtime.item.get());
    return quick ? quick->_row() : QVariantMap();
}

}  // namespace

// Every test builds its own InspectorWindow, so step counts start afresh and no clip changes carry
// over from one test to the next. What the tests share is the window home, held for the whole run.
class TestMainWindowInspectorApply : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    // Qt Test calls this before each test function and before each data row, so settings written
    // by one window can't shape the next.
    void init() { test::WindowHome::clear_settings(); }

    void width_box_commits_one_step_about_the_anchor() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        f.show_section(QStringLiteral("transform"));
        // A copy, not a reference: it has to keep the old values while the clip changes.
        const LayerState before = f.clip(QStringLiteral("v1"));
        type_and_confirm(f.page().layer_width_spin, QStringLiteral("640"));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("レイヤー設定を変更"));
        const LayerState after = f.clip(QStringLiteral("v1"));
        QCOMPARE(after.width, 640.0);
        // The 160 is half the growth of the box: going from 320 to 640 wide adds 320, and half of
        // that must go to the left for the centre to hold.
        QCOMPARE(after.x, before.x - 160.0);  // the centre stays where it was
        QCOMPARE(f.page().layer_x_spin->value(), int(before.x) - 160);
        // Confirming again, or leaving the box, records nothing more.
        QTest::keyClick(f.page().layer_width_spin, Qt::Key_Return);
        // Moving the focus is how the width box is left. A Qt spin box emits editingFinished on
        // Return and again on losing focus, so one edit can ask for several applies and still has
        // to count as one step.
        f.page().layer_x_spin->setFocus();
        QCOMPARE(f.steps(), 1);

        // run(false) undoes and run(true) redoes. Whole dictionaries are compared, so a field that
        // the step forgot to restore shows up even if it isn't width or x.
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).to_dict(), before.to_dict());
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("v1")).to_dict(), after.to_dict());
    }

    // Each row names a field, the text typed into it and the warning expected. An empty message
    // stands for any wording that isn't empty, since that text comes from the time parser.
    void refused_fields_warn_and_change_nothing_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty start") << "layer_start_edit" << "" << "時刻設定" << "";
        // 4.000 s is exactly where v2 starts, so this row pins the boundary: an end equal to the
        // start is refused, not just one before it.
        QTest::newRow("end at start") << "layer_end_edit" << "00:00:04.000" << "レイヤー時刻"
                                      << "タイムライン終了は開始より後に指定してください。";
        QTest::newRow("source out past the source")
            << "source_out_edit" << "00:00:09.000" << "素材範囲"
            << "素材の範囲内で開始・終了位置を指定してください。\n素材長: 2000 ms";
    }
    // Runs once per row above, each time in a new window, so a refusal in one row can't hide
    // behind the state left by another.
    void refused_fields_warn_and_change_nothing() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, message);
        InspectorWindow f;
        QStringList shown;
        // Each warning adds two strings, title then body, so a list of size 2 below means exactly
        // one warning was shown.
        f.w()._warning_shown = [&shown](const QString &t, const QString &m) { shown << t << m; };
        // v2 runs from 4 s to 6 s on a 2 s source.
        f.select(QStringLiteral("v2"));
        f.show_section(QStringLiteral("timing"));
        const LayerState before = f.clip(QStringLiteral("v2"));
        // A value typed in another field of the same apply is lost too.
        f.page().layer_x_spin->setValue(77);
        // Confirming this field applies the page as a whole, which is why the 77 left in the x box
        // is at stake too. The apply must be all or nothing: if the time is refused, x mustn't
        // reach the clip either.
        type_and_confirm(f.page().control(field), text);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], title);
        if (message.isEmpty()) QVERIFY2(!shown[1].isEmpty(), "the parser's own message");
        else QCOMPARE(shown[1], message);
        // Comparing the whole clip catches both a half-applied time and the stray x value.
        QCOMPARE(f.clip(QStringLiteral("v2")).to_dict(), before.to_dict());
        QCOMPARE(f.steps(), 0);
    }

    void locked_clip_refuses_and_shows_its_values_again() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        // The lock is set after the clip was selected, so the page is already filled and the
        // refusal has to come from the apply itself.
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = true; });
        const int x = f.page().layer_x_spin->value();
        // Makes the box differ from the clip. Finding x in it afterwards then proves that the
        // refusal refilled the page.
        f.page().layer_x_spin->setValue(x + 50);
        f.w().apply_selected_layer_properties();
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。"));
        QCOMPARE(f.page().layer_x_spin->value(), x);
        QCOMPARE(f.clip(QStringLiteral("v1")).x, double(x));
        QCOMPARE(f.steps(), 0);
    }

    void saving_commits_a_typed_value_first() {
        InspectorWindow f;
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("typed.velprj"));
        // Answers the save dialog with the temporary path and cancels an open dialog, so no real
        // dialog blocks the test.
        f.w().document()->project_file_dialog = [&](bool save, const QString &) -> std::optional<QString> {
            return save ? std::optional<QString>(target) : std::nullopt;
        };
        f.select(QStringLiteral("v1"));
        // A page that shows other values than the clip holds but was never
        // typed into (filled before the clip changed) writes nothing back.
        f.page().layer_x_spin->setValue(77);
        // Saving flushes pending edits, but it must tell typed text from a value set by code. The
        // 77 above was set by code, so x stays 0 and no step is recorded.
        QVERIFY(f.w().document()->save_project());
        QCOMPARE(f.clip(QStringLiteral("v1")).x, 0.0);
        QCOMPARE(f.steps(), 0);
        // Polls for the file, because it may not be on disk yet when save_project returns.
        QTRY_VERIFY(QFileInfo(target).size() > 0);
        // Typed, never confirmed: no editingFinished has run.
        f.page().layer_x_spin->setValue(0);
        // Selecting the old text first makes the typed digits replace it; otherwise they would be
        // inserted next to the existing 0.
        f.page().layer_y_spin->selectAll();
        QTest::keyClicks(f.page().layer_y_spin, QStringLiteral("123"));
        // Still 0 here, which shows that the typing alone didn't commit and that the save below is
        // what does.
        QCOMPARE(f.clip(QStringLiteral("v1")).y, 0.0);
        QVERIFY(f.w().document()->save_project());
        QCOMPARE(f.clip(QStringLiteral("v1")).y, 123.0);
        QCOMPARE(f.steps(), 1);
    }

    // The boxes hold seconds and the clip holds milliseconds. Fades of 3 s and 3 s need 6 s in a 4
    // s clip, so each comes out as 2000 ms and together they just fill it. The boxes must show the
    // fitted 2.0, and the fitting belongs to the same undo step as the edit.
    void fades_longer_than_the_clip_are_fitted() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));  // 4 s
        f.page().visual_fade_in_spin->setValue(3.0);
        f.page().visual_fade_out_spin->setValue(3.0);
        f.w().apply_selected_layer_properties();
        QCOMPARE(f.clip(QStringLiteral("v1")).visual_fade_in_ms, qint64(2000));
        QCOMPARE(f.clip(QStringLiteral("v1")).visual_fade_out_ms, qint64(2000));
        QCOMPARE(f.page().visual_fade_in_spin->value(), 2.0);
        QCOMPARE(f.w().statusBar()->currentMessage(), QStringLiteral("フェード時間をクリップ尺内に自動調整しました。"));
        QCOMPARE(f.steps(), 1);
    }

    void text_group_controls() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("x1"), [&](LayerState &text) {
            text.text_style.text = QStringLiteral("Hello");
            text.text_style.font_size = 48;
            text.width = 400;
            text.height = 60;
        });
        // Drops the setup from the history, so the counts below start at 0.
        f.w()._reset_history();
        // A reference to the live clip, unlike the copies taken in other tests: the checks below
        // see each change without fetching the clip again.
        const LayerState &text = f.clip(QStringLiteral("x1"));
        f.select(QStringLiteral("x1"));
        // A preset size rescales the box; the first entry carries no size.
        WheelSafeComboBox *presets = f.page().font_size_preset_combo;
        // Looks the entry up by its size, so the order of the list doesn't matter. Going from 48
        // to 96 doubles the box: width 400 becomes 800 and height 60 at least 120. The height is a
        // lower bound because the text may need more room.
        presets->setCurrentIndex(presets->findData(96));
        QCOMPARE(text.text_style.font_size, qint64(96));
        QCOMPARE(text.width, 800.0);
        QVERIFY(text.height >= 120.0);
        QCOMPARE(f.steps(), 1);
        presets->setCurrentIndex(0);
        QCOMPARE(f.steps(), 1);

        // Tells the dialogs apart by title: the font colour gets an answer, anything else counts
        // as cancelled.
        f.w().inspector_controller().colour_prompt = [](const QString &title, const QColor &) -> std::optional<QColor> {
            if (title == QStringLiteral("文字色")) return QColor(QStringLiteral("#ABCDEF"));
            return std::nullopt;  // the background dialog is cancelled
        };
        f.page().font_color_button->click();
        // The answer was given in capitals but is stored in lower case.
        QCOMPARE(text.text_style.font_color, QStringLiteral("#abcdef"));
        QCOMPARE(f.last_label(), QStringLiteral("文字色を変更"));
        f.page().text_background_color_button->click();
        // Two steps are the preset size and the font colour; a cancelled dialog adds none.
        QCOMPARE(f.steps(), 2);
        // A locked text clip only hears why.
        test::load_track_change(f.w(), QStringLiteral("t1"), [&](TrackState &track) { track.locked = true; });
        // Calls the command directly, so the refusal can't come from a disabled button. The prompt
        // would still supply a colour, yet the count must stay at 2.
        f.w().inspector_controller().choose_font_color();
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。"));
        QCOMPARE(f.steps(), 2);
    }

    void deinterlace_choice_is_one_step() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        WheelSafeComboBox *combo = f.page().deinterlace_combo;
        // Choosing an entry is enough to commit; this control has no separate confirmation.
        combo->setCurrentIndex(combo->findData(QStringLiteral("auto")));
        QCOMPARE(f.clip(QStringLiteral("v1")).deinterlace_mode, QStringLiteral("auto"));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("インターレース解除を変更"));
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("インターレース解除を更新しました。プロキシ使用時は準備完了後に再生へ反映します。"));
        // The filter is built from the stored mode, so this checks that "auto" ends up as
        // automatic parity in the ffmpeg text.
        QCOMPARE(inspector::ffmpeg_deinterlace_filter(f.clip(QStringLiteral("v1"))),
                 std::optional<QString>(QStringLiteral("bwdif=mode=send_frame:parity=auto:deint=all")));
        // The current mode again, in any case, does nothing.
        f.w().set_selected_deinterlace_mode(QStringLiteral("AUTO"));
        QCOMPARE(f.steps(), 1);
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).deinterlace_mode, QStringLiteral("off"));
        // An image has no fields to join.
        f.select(QStringLiteral("i1"));
        // The command is called directly on the image, so the kind check has to sit in the command
        // and not just in the page.
        f.w().set_selected_deinterlace_mode(QStringLiteral("tff"));
        QCOMPARE(f.clip(QStringLiteral("i1")).deinterlace_mode, QStringLiteral("off"));
    }

    void playback_rate_over_the_selection() {
        InspectorWindow f;
        // v1 (t0) and the audio clip a1 on the locked track t2.
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(QStringLiteral("t2"))->locked = true; });
        select_all(f.w(), {QStringLiteral("v1"), QStringLiteral("a1")});
        f.select(QStringLiteral("v1"));
        f.page().playback_rate_spin->setValue(2.0);
        QTest::mouseClick(f.page().apply_playback_rate_button, Qt::LeftButton);
        // Twice the speed halves the length: 4000 ms / 2.0 = 2000 ms.
        QCOMPARE(f.clip(QStringLiteral("v1")).end_ms, qint64(2000));
        QCOMPARE(f.clip(QStringLiteral("a1")).playback_rate, 1.0);
        QCOMPARE(f.steps(), 1);
        // The label and the message count the clips that were changed, so a1, whose rate stays at
        // 1.0, isn't included.
        QCOMPARE(f.last_label(), QStringLiteral("1クリップの再生速度を2.00倍に変更"));
        QCOMPARE(f.w().statusBar()->currentMessage(), QStringLiteral("1クリップを2.00倍へ変更しました。"));
        // The same rate again changes nothing and says nothing.
        f.w().statusBar()->clearMessage();
        QTest::mouseClick(f.page().apply_playback_rate_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.w().statusBar()->currentMessage(), QString());
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).end_ms, qint64(4000));
        QVERIFY(f.run(true));
        QCOMPARE(f.clip(QStringLiteral("v1")).end_ms, qint64(2000));

        // Only locked clips: the lock message; only an image: the kind message.
        select_all(f.w(), {QStringLiteral("a1")});
        // v1 is on an unlocked track but isn't in the list, so it mustn't be retimed; the final
        // step count of 1 confirms that.
        f.w().apply_selected_playback_rate(1.5);
        QCOMPARE(f.w().statusBar()->currentMessage(),
                 QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。"));
        // Unlocks the track again so that the next refusal can't be put down to a lock.
        test::load_change(f.w(), [&](ProjectState &state) { state.tracks.find(QStringLiteral("t2"))->locked = false; });
        select_all(f.w(), {QStringLiteral("i1")});
        QTest::mouseClick(f.page().reset_playback_rate_button, Qt::LeftButton);
        QCOMPARE(f.w().statusBar()->currentMessage(), QStringLiteral("速度を変更できる動画または音声クリップを選択してください。"));
        QCOMPARE(f.steps(), 1);
    }

    void shape_style_and_colours() {
        InspectorWindow f;
        // Gives the clip the automatic name of a rectangle, which the change of type then replaces
        // with the arrow's name. The rename is part of the same step.
        test::load_clip_change(f.w(), QStringLiteral("s1"), [&](LayerState &c) { c.name = QStringLiteral("長方形"); });
        f.w()._reset_history();
        f.select(QStringLiteral("s1"));
        WheelSafeComboBox *type = f.page().shape_type_combo;
        type->setCurrentIndex(type->findData(QStringLiteral("arrow")));
        const LayerState &s = f.clip(QStringLiteral("s1"));
        QCOMPARE(s.shape_type, QStringLiteral("arrow"));
        QCOMPARE(s.name, QStringLiteral("矢印"));
        // An arrow is drawn by its line alone: the stroke is on, the fill is off, and the fill box
        // is disabled so it can't be switched back.
        QVERIFY(s.shape_stroke_enabled);
        QVERIFY(!s.shape_fill_enabled);
        QVERIFY(!f.page().shape_fill_enabled_checkbox->isEnabled());
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("図形設定を変更"));

        f.w().inspector_controller().colour_prompt = [](const QString &title, const QColor &) -> std::optional<QColor> {
            if (title != QStringLiteral("図形の線色")) return std::nullopt;
            return QColor(QStringLiteral("#FF0000"));
        };
        QTest::mouseClick(f.page().shape_stroke_color_button, Qt::LeftButton);
        QCOMPARE(f.clip(QStringLiteral("s1")).shape_stroke_color, QStringLiteral("#ff0000"));
        QCOMPARE(f.page().shape_stroke_color_button->text(), QStringLiteral("線：#ff0000"));
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("図形の線色を変更"));
        // The same colour again records nothing.
        QTest::mouseClick(f.page().shape_stroke_color_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 2);
        // The first undo takes back the line colour and the second the type, which must bring the
        // old name back with it.
        QVERIFY(f.run(false));
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("s1")).name, QStringLiteral("長方形"));
        QCOMPARE(f.clip(QStringLiteral("s1")).shape_type, QStringLiteral("rectangle"));
    }

    void colour_matte_recolour_renames_automatic_names() {
        InspectorWindow f;
        f.w().clip_creation().color_dialog_answer = [](const QColor &) -> std::optional<QColor> { return QColor(QStringLiteral("#ff0000")); };
        // The new clip's id comes back as an optional, so it is checked before use.
        const auto id = f.w().clip_creation().add_color_matte(0, 1000, QStringLiteral("#ff0000"), std::nullopt, false);
        QVERIFY(id);
        // Adding the matte is setup, so its step is dropped before counting.
        f.w()._reset_history();
        f.select(*id);
        QCOMPARE(f.clip(*id).name, QStringLiteral("カラーマット #FF0000"));
        f.w().inspector_controller().colour_prompt = [](const QString &title, const QColor &) -> std::optional<QColor> {
            if (title != QStringLiteral("カラーマット色")) return std::nullopt;
            return QColor(QStringLiteral("#00ff00"));
        };
        QTest::mouseClick(f.page().color_matte_button, Qt::LeftButton);
        QCOMPARE(f.clip(*id).matte_color, QStringLiteral("#00ff00"));
        // The automatic name carries the colour in capitals while matte_color keeps lower case, so
        // the two are expected in different forms.
        QCOMPARE(f.clip(*id).name, QStringLiteral("カラーマット #00FF00"));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("カラーマット色を変更"));
        // Its current colour again does nothing.
        QTest::mouseClick(f.page().color_matte_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 1);
        // A double click on the clip asks for its colour on the next turn.
        QStringList asked;
        // Records the title and the starting colour, which shows that the dialog opens on the
        // matte's current colour.
        f.w().inspector_controller().colour_prompt = [&asked](const QString &title, const QColor &initial) -> std::optional<QColor> {
            asked << title << initial.name();
            return QColor(QStringLiteral("#0000ff"));
        };
        f.w().clip_creation().on_layer_edit_requested(*id);
        // The request is put off until the event loop runs, so nothing may have been asked yet.
        // The QTRY check below runs the loop and lets it happen.
        QVERIFY(asked.isEmpty());
        QTRY_COMPARE(asked, (QStringList{"カラーマット色", "#00ff00"}));
        QCOMPARE(f.clip(*id).name, QStringLiteral("カラーマット #0000FF"));
        QCOMPARE(f.steps(), 2);
    }

    void crop_reset() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.crop_left = 100; });
        // Commits the setup instead of clearing the history, so it counts as the first step and
        // the reset as the second. The undo at the end then lands on the crop of 100.
        f.w()._commit_history(QStringLiteral("setup"));
        f.select(QStringLiteral("v1"));
        QTest::mouseClick(f.page().reset_crop_button, Qt::LeftButton);
        QCOMPARE(f.clip(QStringLiteral("v1")).crop_left, qint64(0));
        QCOMPARE(f.page().crop_left_spin->value(), 0);
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("クロップをリセット"));
        QTest::mouseClick(f.page().reset_crop_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 2);
        QVERIFY(f.run(false));
        QCOMPARE(f.clip(QStringLiteral("v1")).crop_left, qint64(100));
    }

    // The crop reset and the matte colour on a locked clip only say why;
    // the shape command selects a shape clip and nothing else.
    void clip_commands_on_locked_and_other_kinds() {
        InspectorWindow f;
        f.w().clip_creation().color_dialog_answer = [](const QColor &) -> std::optional<QColor> { return QColor(QStringLiteral("#ff0000")); };
        const auto matte = f.w().clip_creation().add_color_matte(0, 1000, QStringLiteral("#ff0000"), std::nullopt, false);
        QVERIFY(matte);
        // A crop that isn't 0 gives the reset something to change; with 0, a reset that ignored
        // the lock would go unnoticed.
        test::load_clip_change(f.w(), QStringLiteral("v1"), [](LayerState &clip) { clip.crop_left = 100; });
        f.w()._reset_history();
        const Json video_before = f.clip(QStringLiteral("v1")).to_dict();
        const Json matte_before = f.clip(*matte).to_dict();
        int asked = 0;
        // Counts the prompts, so the checks below can tell "refused before asking" from "asked and
        // then refused".
        f.w().inspector_controller().colour_prompt = [&asked](const QString &, const QColor &) -> std::optional<QColor> {
            ++asked;
            return QColor(QStringLiteral("#00ff00"));
        };
        const QString locked_text = QStringLiteral("ロック中のレイヤーは編集できません。トラックヘッダーの鍵を解除してください。");

        f.select(QStringLiteral("v1"));
        test::load_track_change(f.w(), QStringLiteral("t0"), [&](TrackState &track) { track.locked = true; });
        f.w().statusBar()->clearMessage();
        f.w().reset_selected_crop();
        QCOMPARE(f.w().statusBar()->currentMessage(), locked_text);
        QCOMPARE(f.clip(QStringLiteral("v1")).to_dict(), video_before);

        test::load_track_change(f.w(), f.clip(*matte).track_id, [&](TrackState &track) { track.locked = true; });
        // Both refusals use the same text, so a leftover from the crop reset would pass for the
        // matte's own message.
        f.w().statusBar()->clearMessage();
        f.w().edit_color_matte_layer(*matte);
        QCOMPARE(f.w().statusBar()->currentMessage(), locked_text);
        // The lock has to be tested before the dialog opens, so the user isn't asked for a colour
        // that would then be thrown away.
        QCOMPARE(asked, 0);
        QCOMPARE(f.clip(*matte).to_dict(), matte_before);
        QCOMPARE(f.steps(), 0);

        // Not a shape or not a matte: the selection stays, nothing is asked.
        f.w().edit_shape_layer(QStringLiteral("v1"));
        f.w().edit_color_matte_layer(QStringLiteral("s1"));
        // Also covers the locked matte above: that refusal must have left v1 selected too.
        QCOMPARE(f.w().project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("v1")));
        QCOMPARE(asked, 0);
        f.w().edit_shape_layer(QStringLiteral("s1"));
        QCOMPARE(f.w().project_model()->selected_layer_id(), std::optional<QString>(QStringLiteral("s1")));
        // Selecting a clip for editing isn't an edit, so the history stays empty.
        QCOMPARE(f.steps(), 0);
    }

    void effect_values_reach_the_canvas_item() {
        InspectorWindow f;
        f.select(QStringLiteral("v1"));
        // Builds the canvas item before the slider moves, so the next check shows the value
        // reaching an item that already exists.
        QVERIFY(!item_row(f.w(), QStringLiteral("v1")).isEmpty());
        f.page().color_brightness_slider->setValue(25);
        // The slider counts in hundredths: 25 arrives at the item as 0.25, with no confirmation
        // needed.
        QCOMPARE(item_row(f.w(), QStringLiteral("v1")).value("colorBrightness").toDouble(), 0.25);
        f.page().chroma_key_checkbox->setChecked(true);
        QVERIFY(item_row(f.w(), QStringLiteral("v1")).value("chromaKeyEnabled").toBool());

        // A text clip never keys, whatever it stores; values are held in range.
        test::load_clip_change(f.w(), QStringLiteral("x1"), [&](LayerState &text) {
            text.chroma_key_enabled = true;
            text.drop_shadow_enabled = true;
            text.drop_shadow_blur = 100;
            text.color_brightness = 5;
        });
        // Called for its side effect: the item must exist before the state is pushed to it on the
        // next line. The returned row isn't needed yet.
        item_row(f.w(), QStringLiteral("x1"));
        f.w()._apply_state_to_runtime(*f.w().layers.value(QStringLiteral("x1")));
        const QVariantMap row = item_row(f.w(), QStringLiteral("x1"));
        QVERIFY(!row.isEmpty());
        QVERIFY(!row.value("chromaKeyEnabled").toBool());
        QVERIFY(row.value("dropShadowEnabled").toBool());
        // The stored blur of 100 is held at 64. The stored brightness of 5 doesn't stop at an
        // upper limit but arrives as 0.
        QCOMPARE(row.value("dropShadowBlur").toDouble(), 64.0);
        QCOMPARE(row.value("colorBrightness").toDouble(), 0.0);
    }

    void layer_page_commands_reach_their_handlers() {
        InspectorWindow f;
        inspector::LayerPage &page = *f.w().layer_page;
        // The delete button and the table's delete key remove the selected clip.
        f.w().select_layer(QStringLiteral("x1"));
        page.delete_layer_button->click();
        QVERIFY(!f.w().layers.contains(QStringLiteral("x1")));
        QStringList asked;
        // Returning an empty list cancels the file dialog, so the title is recorded and no file is
        // needed.
        f.w().clip_creation().file_dialog_answer = [&asked](const QString &title, const QString &, bool) {
            asked << title;
            return QStringList();
        };
        page.import_srt_action->trigger();
        QCOMPARE(asked, QStringList{QStringLiteral("SRT字幕を読み込み")});
        // The window holds the table through a more general pointer; the cast gives access to the
        // signal emitted below.
        auto *table = qobject_cast<timeline::LayerTableWidget *>(f.w().layer_table.data());
        QVERIFY(table);
        f.w().select_layer(QStringLiteral("v2"));
        // Emits the signal by hand, so this tests its connection to the delete command and not the
        // key press itself.
        Q_EMIT table->delete_requested();
        QVERIFY(!f.w().layers.contains(QStringLiteral("v2")));
        // Renames, empty tracks, drops on a row, the row drag and the table's
        // menu are real handlers, tested with the clip creation commands.

        // The shape submenu adds the shape of its entry.
        const qsizetype before = f.w().layers.size();
        for (const auto &[action, key] : page.add_shape_actions) {
            if (key != QLatin1String("ellipse")) continue;
            action->trigger();
        }
        QCOMPARE(f.w().layers.size(), before + 1);
        bool found = false;
        // The action doesn't hand back the new clip's id, so the clips are searched for one of the
        // right kind and type.
        f.w().layers.for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime->state.kind == ClipKind::Shape && runtime->state.shape_type == QLatin1String("ellipse"))
                found = true;
        });
        QVERIFY(found);
    }
};

// Supplies main() with the Qt application that widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestMainWindowInspectorApply)
#include "tst_mainwindow_inspector_apply.moc"
