// Photo motion and fit in the real window: the inspector's buttons and the
// clip menu write the preset's two keyframes, ask before replacing, refuse
// short clips, keep the picture at the playhead when cleared, and fit a
// photo's full size (read from its header) to the canvas; each is one undo
// step that undo and redo give back, the project sound after each.
#include "canvas/layer_item.h"
#include "inspector_round_trip.h"

#include <QImage>
#include <QImageWriter>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The id of the image clip in the fixture's project; the helpers and tests below look it up
// without checking that it exists.
const QString IMAGE_ID = QStringLiteral("i1");

// The image clip on a 1920 x 1080 canvas with the base box (0, 0, 1920, 1080).
void photo_motion_base(InspectorWindow &f, qint64 start = 0, qint64 end = 2000) {
    // Opacity 0.8 and rotation 5 differ from the usual 1 and 0, so a preset that wrote plain
    // values into its keyframes instead of the clip's own would be caught.
    test::load_change(f.w(), [&](ProjectState &state) {
        state.canvas_width = 1920;
        state.canvas_height = 1080;
        LayerState &clip = *state.layers.find(IMAGE_ID);
        clip.x = 0;
        clip.y = 0;
        clip.width = 1920;
        clip.height = 1080;
        clip.opacity = 0.8;
        clip.rotation = 5.0;
        clip.start_ms = start;
        clip.end_ms = end;
    });
    // The inspector's buttons and controller calls take no clip id; they act on the selected clip,
    // so the selection has to be made before any of them.
    select_for_inspector_edit(f, IMAGE_ID);
}

// Compares the box only; time, opacity and rotation are checked separately. The tolerance absorbs
// rounding in scaled sizes such as 1920 x 1.12.
bool photo_motion_box(const KeyframeState &k, double x, double y, double w, double h) {
    return qAbs(k.x - x) < 1e-6 && qAbs(k.y - y) < 1e-6 && qAbs(k.width - w) < 1e-6 && qAbs(k.height - h) < 1e-6;
}

// Formats a keyframe for the failure message of QVERIFY2, which would otherwise not show the box
// that was found.
QString photo_motion_text(const KeyframeState &k) {
    return QStringLiteral("t=%1 (%2, %3, %4, %5)").arg(k.time_ms).arg(k.x).arg(k.y).arg(k.width).arg(k.height);
}

}  // namespace

// Drives photo motion and fit through a real window. Each test builds its own InspectorWindow, so
// clips, history and selection don't carry over from one to the next; only the temporary folder is
// shared. Most tests follow the same path: set the base box, reset the history or take a snapshot,
// act through a button, menu or controller call, then check the clip and its undo steps.
class TestMainWindowPhotoMotion : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private Q_SLOTS:
    // Qt Test runs this first, then the test of the same name once per row. Each list holds x, y,
    // width and height in that order.
    void button_applies_the_combo_preset_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<double>>("start");
        QTest::addColumn<QList<double>>("end");
        // Zoom in ends at 1.15 times the base about its centre: 1920 x 1.15 = 2208 and 1080 x 1.15
        // = 1242, so x = -(2208 - 1920) / 2 = -144 and y = -(1242 - 1080) / 2 = -81.
        QTest::newRow("zoom in") << QStringLiteral("zoom_in") << QList<double>{0, 0, 1920, 1080}
                                 << QList<double>{-144, -81, 2208, 1242};
        // The pan holds the size at 1.12 times the base and moves x alone. At the start the right
        // edge is at -220.8 + 2150.4 = 1929.6, at the end the left edge is at -9.6, so the picture
        // overlaps the canvas by at least 9.6 px on both sides throughout.
        QTest::newRow("pan right") << QStringLiteral("pan_right") << QList<double>{-220.8, -64.8, 2150.4, 1209.6}
                                   << QList<double>{-9.6, -64.8, 2150.4, 1209.6};
    }
    void button_applies_the_combo_preset() {
        QFETCH(QString, key);
        QFETCH(QList<double>, start);
        QFETCH(QList<double>, end);
        InspectorWindow f;
        photo_motion_base(f);
        // The preset is picked by its stored key, so the test doesn't depend on the order or
        // wording of the combo's entries.
        f.page().ken_burns_combo->setCurrentIndex(f.page().ken_burns_combo->findData(key));
        // Taken after the combo is set and just before the click, so the round trip below covers
        // the preset's edit alone.
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(f.page().apply_ken_burns_button, Qt::LeftButton);
        const LayerState &clip = f.clip(IMAGE_ID);
        QCOMPARE(clip.keyframes.size(), 2);
        // The keyframes sit at the two ends of the clip. It starts at 0, so keyframe times and
        // playhead positions are the same numbers in these tests.
        QCOMPARE(clip.keyframes[0].time_ms, 0);
        QCOMPARE(clip.keyframes[1].time_ms, 2000);
        QVERIFY2(photo_motion_box(clip.keyframes[0], start[0], start[1], start[2], start[3]),
                 qPrintable(photo_motion_text(clip.keyframes[0])));
        QVERIFY2(photo_motion_box(clip.keyframes[1], end[0], end[1], end[2], end[3]),
                 qPrintable(photo_motion_text(clip.keyframes[1])));
        for (const KeyframeState &k : clip.keyframes) {
            QCOMPARE(k.opacity, 0.8);
            QCOMPARE(k.rotation, 5.0);
        }
        // The base box stays stored.
        QCOMPARE(clip.width, 1920.0);
        QCOMPARE(f.last_label(), QStringLiteral("Ken Burnsプリセットを適用"));
        QCOMPARE(f.page().keyframe_table->rowCount(), 2);
        verify_inspector_window_sound(f);
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));
    }

    // The clip menu passes its own key, whatever the combo shows.
    void clip_menu_passes_its_preset() {
        InspectorWindow f;
        photo_motion_base(f);
        f.page().ken_burns_combo->setCurrentIndex(0);  // zoom in
        // Stands in for the user's pick from the menu. It searches one level of submenus by the
        // visible text and returns null when nothing matches, in which case no preset is applied
        // and the keyframe count below fails.
        f.w()._context_menu_chooser = [](QMenu *menu, const QPoint &) -> QAction * {
            for (QAction *action : menu->actions()) {
                if (!action->menu()) continue;
                for (QAction *inner : action->menu()->actions())
                    if (inner->text() == QStringLiteral("ゆっくりズームアウト")) return inner;
            }
            return nullptr;
        };
        f.w()._show_layer_context_menu(IMAGE_ID, QPoint(10, 10));
        const LayerState &clip = f.clip(IMAGE_ID);
        QCOMPARE(clip.keyframes.size(), 2);
        // Zoom out is zoom in reversed, with the enlarged box first. Had the combo's zoom in been
        // used, the base box would come first and this would fail.
        QVERIFY2(photo_motion_box(clip.keyframes[0], -144, -81, 2208, 1242), qPrintable(photo_motion_text(clip.keyframes[0])));
        QVERIFY(photo_motion_box(clip.keyframes[1], 0, 0, 1920, 1080));
    }

    void shortest_clip_is_100_ms_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<bool>("accepted");
        // The two rows sit on either side of the limit: 100 ms is still accepted, 99 ms is
        // refused.
        QTest::newRow("100 ms") << qint64(100) << true;
        QTest::newRow("99 ms") << qint64(99) << false;
    }
    void shortest_clip_is_100_ms() {
        QFETCH(qint64, length);
        QFETCH(bool, accepted);
        InspectorWindow f;
        photo_motion_base(f, 0, length);
        QStringList warnings;
        // Collects warnings as "title|text" so that one list comparison checks the wording and
        // also that an accepted clip raises none.
        f.w()._warning_shown = [&](const QString &title, const QString &text) { warnings << title + u'|' + text; };
        const int steps = f.steps();
        f.w().inspector_controller().apply_ken_burns_preset(QStringLiteral("zoom_in"));
        QCOMPARE(f.clip(IMAGE_ID).keyframes.size(), accepted ? 2 : 0);
        // Counted against the steps present before the call: a refusal must leave no undo step,
        // while success adds exactly one.
        QCOMPARE(f.steps(), steps + (accepted ? 1 : 0));
        QCOMPARE(warnings, accepted ? QStringList{}
                                    : QStringList{QStringLiteral("Ken Burns|クリップが短すぎるためモーションを設定できません。")});
    }

    void existing_keyframes_are_replaced_only_on_yes_data() {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no keeps them") << false;
        QTest::newRow("yes replaces them") << true;
    }
    void existing_keyframes_are_replaced_only_on_yes() {
        QFETCH(bool, answer);
        InspectorWindow f;
        photo_motion_base(f);
        // A box unlike the base one, so the result shows which of the two the preset started from.
        KeyframeState own;
        own.time_ms = 500;
        own.x = 7;
        own.width = 300;
        own.height = 200;
        test::load_clip_change(f.w(), IMAGE_ID, [&](LayerState &c) {
            // Three copies moved to 500, 900 and 1500 ms. Three keyframes can't be mistaken for
            // the two that a preset writes.
            c.keyframes = {own, own, own};
            c.keyframes[1].time_ms = 900;
            c.keyframes[2].time_ms = 1500;
        });
        // Empties the history after the setup, so the "no" case can expect a step count of exactly
        // 0.
        f.w()._reset_history();
        // A copy by value; a reference into the clip would compare the keyframes with themselves.
        const QList<KeyframeState> kept = f.clip(IMAGE_ID).keyframes;
        QStringList asked;
        // Answers in place of the dialog and records each question, so the comparison below also
        // proves that it was asked exactly once.
        f.w()._question_answer = [&](const QString &title, const QString &text) {
            asked << title + u'|' + text;
            return answer;
        };
        QTest::mouseClick(f.page().apply_ken_burns_button, Qt::LeftButton);
        QCOMPARE(asked, QStringList{QStringLiteral(
                            "Ken Burns|既存の位置・サイズ・不透明度・回転キーフレームをプリセットで置き換えますか？")});
        if (!answer) {
            QVERIFY(f.clip(IMAGE_ID).keyframes == kept);
            QCOMPARE(f.steps(), 0);
        } else {
            QCOMPARE(f.clip(IMAGE_ID).keyframes.size(), 2);
            // The base box, not the keyframes, is what the preset starts from.
            QVERIFY(photo_motion_box(f.clip(IMAGE_ID).keyframes[0], 0, 0, 1920, 1080));
        }
    }

    void clearing_halfway_keeps_the_halfway_picture() {
        InspectorWindow f;
        photo_motion_base(f);
        f.w().inspector_controller().apply_ken_burns_preset(QStringLiteral("zoom_in"));
        // 1000 ms is the middle of the 2000 ms clip, where the picture is halfway between the
        // preset's two boxes.
        f.w()._follow_playhead(1000);
        f.w()._reset_history();
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(f.page().clear_ken_burns_button, Qt::LeftButton);
        const LayerState &clip = f.clip(IMAGE_ID);
        QVERIFY(clip.keyframes.isEmpty());
        // Midway between (0, 0, 1920, 1080) and (-144, -81, 2208, 1242): x = -72, y = -40.5, width
        // (1920 + 2208) / 2 = 2064 and height (1080 + 1242) / 2 = 1161. Clearing writes this box
        // into the clip itself, since no keyframes remain to hold it.
        QCOMPARE(clip.x, -72.0);
        QCOMPARE(clip.y, -40.5);
        QCOMPARE(clip.width, 2064.0);
        QCOMPARE(clip.height, 1161.0);
        QCOMPARE(clip.opacity, 0.8);
        QCOMPARE(f.last_label(), QStringLiteral("写真モーションを解除"));
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));
        // Without keyframes there is nothing to clear: no step.
        const int steps = f.steps();
        f.w().inspector_controller().clear_ken_burns_motion();
        QCOMPARE(f.steps(), steps);
    }

    // Other kinds and locked clips are left alone.
    void only_unlocked_image_clips_move() {
        InspectorWindow f;
        photo_motion_base(f);
        select_for_inspector_edit(f, QStringLiteral("s1"));
        f.w().inspector_controller().apply_ken_burns_preset(QStringLiteral("zoom_in"));
        QVERIFY(f.clip(QStringLiteral("s1")).keyframes.isEmpty());
        select_for_inspector_edit(f, IMAGE_ID);
        // The lock belongs to the track, so the clip is reached through its track id. It stays
        // selected, which leaves the lock as the reason for the refusals below.
        f.w()._set_track_locked(f.clip(IMAGE_ID).track_id, true);
        f.w().inspector_controller().apply_ken_burns_preset(QStringLiteral("zoom_in"));
        f.w().inspector_controller().fit_selected_layer();
        QVERIFY(f.clip(IMAGE_ID).keyframes.isEmpty());
        QCOMPARE(f.clip(IMAGE_ID).width, 1920.0);
        // The refusal isn't silent: the status bar has a message for the user.
        QVERIFY(!f.w().statusBar()->currentMessage().isEmpty());
    }

    void fit_reads_the_photo_size_from_its_header() {
        QVERIFY(dir_.isValid());
        const QString photo = dir_.filePath(QStringLiteral("photo.png"));
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(photo));
        InspectorWindow f;
        photo_motion_base(f);
        test::load_clip_change(f.w(), IMAGE_ID, [&](LayerState &c) { c.path = photo; });
        // Drops the size already known for the clip, so that it has to come from the file just
        // written.
        f.w().layers.value(IMAGE_ID)->video_info.reset();
        f.w()._reset_history();
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(f.page().fit_layer_button, Qt::LeftButton);
        const LayerState &clip = f.clip(IMAGE_ID);
        // The smaller ratio decides: 1920 / 4000 = 0.48 and 1080 / 3000 = 0.36, so the photo
        // becomes 1440 x 1080, centred at x = (1920 - 1440) / 2 = 240.
        QCOMPARE(QRectF(clip.x, clip.y, clip.width, clip.height), QRectF(240, 0, 1440, 1080));
        // The item on the canvas is checked only if one exists; it must show the same box as the
        // stored clip.
        if (canvas::LayerItem *item = f.w().layers.value(IMAGE_ID)->item.get())
            QCOMPARE(item->geometry_values(), QRectF(240, 0, 1440, 1080));
        QCOMPARE(f.last_label(), QStringLiteral("レイヤーをキャンバスにフィット"));
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));

        // An unreadable image counts as 0 x 0: the whole canvas.
        test::load_clip_change(f.w(), IMAGE_ID, [&](LayerState &c) { c.path = dir_.filePath(QStringLiteral("missing.png")); });
        f.w().inspector_controller().fit_selected_layer();
        QCOMPARE(QRectF(clip.x, clip.y, clip.width, clip.height), QRectF(0, 0, 1920, 1080));
    }

    void fit_of_a_keyframed_clip_changes_the_playhead_keyframe_only() {
        InspectorWindow f;
        photo_motion_base(f);
        // Gives the 4000 x 3000 size directly, so this test needs no image file.
        f.w().layers.value(IMAGE_ID)->video_info = VideoInfo{0, 4000, 3000};
        f.w().inspector_controller().apply_ken_burns_preset(QStringLiteral("zoom_in"));
        const KeyframeState first = f.clip(IMAGE_ID).keyframes[0];
        // Exactly the time of the last keyframe, so the fit rewrites that one instead of adding
        // another.
        f.w()._follow_playhead(2000);
        f.w()._reset_history();
        const Json before = inspector_window_snapshot(f);
        f.w().inspector_controller().fit_selected_layer();
        const LayerState &clip = f.clip(IMAGE_ID);
        QCOMPARE(clip.keyframes.size(), 2);
        QVERIFY(clip.keyframes[0] == first);
        // The same fitted box as for an unkeyed clip, but stored in the keyframe; its opacity
        // stays as the preset left it.
        QVERIFY2(photo_motion_box(clip.keyframes[1], 240, 0, 1440, 1080), qPrintable(photo_motion_text(clip.keyframes[1])));
        QCOMPARE(clip.keyframes[1].opacity, 0.8);
        // The base box is untouched.
        QCOMPARE(QRectF(clip.x, clip.y, clip.width, clip.height), QRectF(0, 0, 1920, 1080));
        verify_inspector_round_trip(f, before, inspector_window_snapshot(f));

        // Between the keyframes one is added at the playhead.
        f.w()._follow_playhead(1000);
        f.w().inspector_controller().fit_selected_layer();
        QCOMPARE(f.clip(IMAGE_ID).keyframes.size(), 3);
        // Index 1 shows that the new keyframe was put in time order, between those at 0 and 2000
        // ms, not appended.
        QCOMPARE(f.clip(IMAGE_ID).keyframes[1].time_ms, 1000);
    }
};

// Supplies main() with the application object the window needs. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMainWindowPhotoMotion)
#include "tst_mainwindow_photo_motion.moc"
