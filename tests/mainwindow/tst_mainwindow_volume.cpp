// Volume in the real window: the audio section's decibel box (the clip's
// gain, or its volume keyframe at the playhead), the one-level-for-all
// button, the volume keyframe table with its delete and double-click seek,
// and the timeline's volume keyframe and volume line drops.  Each edit is
// one undo step that undo and redo take back and bring again, with the
// project sound after each.
#include "core/clip_evaluation.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_volume.h"
#include "inspector/transform_keyframes.h"
#include "inspector_fixture.h"
#include "inspector_round_trip.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QStatusBar>
#include <QTableWidget>

#include <cmath>

using namespace velmora;
using namespace velmora::testing;

namespace {

QList<AudioKeyframeState> volume_window_keys(std::initializer_list<std::pair<std::int64_t, double>> list) {
    QList<AudioKeyframeState> out;
    for (const auto &[time_ms, volume] : list) out.append(AudioKeyframeState{time_ms, volume});
    return out;
}

// Types a level into the box and presses Return, as the user does.
void enter_volume(InspectorWindow &f, double decibels) {
    auto *spin = f.page().audio_volume_spin.data();
    spin->setValue(decibels);
    QTest::keyClick(spin, Qt::Key_Return);
}

QString volume_status(InspectorWindow &f) { return f.w().statusBar()->currentMessage(); }

void lock_volume_track(InspectorWindow &f, const QString &track_id) {
    ProjectState state = f.w()._project_state();
    state.tracks.at(track_id).locked = true;
    f.w()._apply_project_state(state, {});
    f.w()._reset_history();
}

}  // namespace

class TestMainWindowVolume : public QObject {
    Q_OBJECT

    test::WindowHome home_;

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    void volume_box_sets_the_gain_as_one_step() {
        InspectorWindow f;
        select_for_inspector_edit(f, QStringLiteral("v1"));
        const Json before = inspector_window_snapshot(f);
        enter_volume(f, -6.0);
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, _db_to_linear(-6.0));
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("音量を数値変更"));
        verify_inspector_window_sound(f);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
        // The level already shown records nothing.
        f.w()._load_selected_layer_into_controls();
        QCOMPARE(f.page().audio_volume_spin->value(), -6.0);
        enter_volume(f, -6.0);
        QCOMPARE(f.steps(), 1);
    }

    // With keyframes the box sets the level at the playhead: between two
    // keyframes a third one appears there, the clip's own gain stays.
    void volume_box_on_a_keyframed_clip_writes_the_playhead() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.audio_keyframes = volume_window_keys({{500, 1.0}, {3500, 0.25}}); });
        f.w()._reset_history();
        f.w()._follow_playhead(2000);
        select_for_inspector_edit(f, QStringLiteral("v1"));
        const Json before = inspector_window_snapshot(f);
        enter_volume(f, -12.0);
        QCOMPARE(f.clip(QStringLiteral("v1")).audio_keyframes,
                 volume_window_keys({{500, 1.0}, {2000, _db_to_linear(-12.0)}, {3500, 0.25}}));
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, 1.0);
        QTableWidget *table = f.page().audio_keyframe_table;
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(1, 0)->text(), f.w()._format_project_time(2000));
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("-12.0 dB"));
        QCOMPARE(table->item(2, 1)->text(), QStringLiteral("-12.0 dB"));
        verify_inspector_window_sound(f);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // The add button puts the keyframe at the playhead kept inside the
    // clip: one within 2 ms is updated, one farther away is added.
    void add_at_the_playhead_data() {
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<QList<qint64>>("times");
        QTest::newRow("before the clip: its start") << qint64(0) << QList<qint64>{3000, 3500};
        QTest::newRow("after the clip: its end") << qint64(5000) << QList<qint64>{3500, 4000};
        QTest::newRow("1 ms away updates") << qint64(3501) << QList<qint64>{3500};
        QTest::newRow("3 ms away inserts") << qint64(3503) << QList<qint64>{3500, 3503};
    }
    void add_at_the_playhead() {
        QFETCH(qint64, playhead);
        QFETCH(QList<qint64>, times);
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("a1"), [&](LayerState &c) { c.audio_keyframes = volume_window_keys({{3500, 1.0}}); });
        select_for_inspector_edit(f, QStringLiteral("a1"));
        f.w()._follow_playhead(playhead);
        f.page().audio_volume_spin->setValue(-6.0);
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(f.page().add_audio_keyframe_button, Qt::LeftButton);
        QList<qint64> stored;
        for (const AudioKeyframeState &k : f.clip(QStringLiteral("a1")).audio_keyframes) stored.append(k.time_ms);
        QCOMPARE(stored, times);
        QCOMPARE(f.steps(), 1);
        verify_inspector_window_sound(f);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // One level for all selected clips with sound: each loses its
    // keyframes, the step is labelled with the count and the level.
    void one_level_for_the_selection() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("a1"), [&](LayerState &c) { c.audio_keyframes = volume_window_keys({{3200, 0.3}}); });
        f.w()._reset_history();
        f.w().select_layers({QStringLiteral("v1"), QStringLiteral("a1"), QStringLiteral("v2"), QStringLiteral("x1")},
                            QStringLiteral("v1"));
        f.w()._reset_history();
        f.page().audio_volume_spin->setValue(-6.0);
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(f.page().apply_audio_volume_selected_button, Qt::LeftButton);
        QCOMPARE(f.steps(), 1);
        QCOMPARE(f.last_label(), QStringLiteral("2クリップの音量を-6.0 dBに変更"));
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, _db_to_linear(-6.0));
        QCOMPARE(f.clip(QStringLiteral("a1")).volume, _db_to_linear(-6.0));
        QVERIFY(f.clip(QStringLiteral("a1")).audio_keyframes.isEmpty());
        QCOMPARE(f.clip(QStringLiteral("v2")).volume, 1.0);  // no sound stream
        verify_inspector_window_sound(f);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // Locked clips are skipped without a word while another one is left;
    // a selection that is all locked says so.
    void one_level_skips_locked_clips() {
        InspectorWindow f;
        lock_volume_track(f, QStringLiteral("t0"));
        f.w().select_layers({QStringLiteral("v1"), QStringLiteral("a1")}, QStringLiteral("a1"));
        f.page().audio_volume_spin->setValue(-3.0);
        f.w().statusBar()->clearMessage();
        f.w().inspector_controller().apply_audio_volume_to_selected();
        QCOMPARE(f.last_label(), QStringLiteral("1クリップの音量を-3.0 dBに変更"));
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, 1.0);
        QVERIFY(volume_status(f).isEmpty());
    }

    // The table's row names the keyframe: delete removes exactly that one;
    // a double-click moves the playhead to a row's keyframe.
    void table_delete_and_seek() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.audio_keyframes = volume_window_keys({{3000, 0.1}, {1000, 0.2}, {2000, 0.3}}); });
        f.w()._reset_history();
        select_for_inspector_edit(f, QStringLiteral("v1"));
        f.show_section(QStringLiteral("audio"));
        QTableWidget *table = f.page().audio_keyframe_table;
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(table->item(0, 0)->text(), f.w()._format_project_time(1000));

        const QRect cell = table->visualItemRect(table->item(2, 1));
        // A double-click as the system delivers it: press, release, double-click.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(f.w().project_model()->project_position_ms(), qint64(3000));

        table->setCurrentCell(1, 0);
        const Json before = inspector_window_snapshot(f);
        QTest::mouseClick(f.page().delete_audio_keyframe_button, Qt::LeftButton);
        QCOMPARE(f.clip(QStringLiteral("v1")).audio_keyframes, volume_window_keys({{3000, 0.1}, {1000, 0.2}}));
        QCOMPARE(f.last_label(), inspector::VOLUME_KEYFRAME_DELETE_LABEL);
        QCOMPARE(table->rowCount(), 2);
        verify_inspector_window_sound(f);
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }

    // The timeline's drops reach the clips: a volume keyframe dropped next
    // to another is refused with its message; a volume line whose keyframe
    // times do not match changes the gain only, and one whose level is not
    // a number keeps the gain.
    void timeline_volume_drops() {
        InspectorWindow f;
        test::load_clip_change(f.w(), QStringLiteral("v1"), [&](LayerState &c) { c.audio_keyframes = volume_window_keys({{1000, 0.5}, {2000, 0.5}}); });
        f.w().layers.value(QStringLiteral("v1"))->video_info->has_audio = true;
        f.w()._reset_history();
        auto *widget = qobject_cast<timeline::TimelineWidget *>(f.w().timeline.data());
        QVERIFY(widget);

        const Json untouched = inspector_window_snapshot(f);
        Q_EMIT widget->audio_keyframe_value_changed(QStringLiteral("v1"), 1000, 1998, 0.7);
        QCOMPARE(volume_status(f), velmora::tr(QStringLiteral("同じ時刻に別の音量キーフレームがあります。")));
        QCOMPARE(f.steps(), 0);
        QVERIFY(inspector_window_snapshot(f) == untouched);

        timeline::ClipVolumeChange not_a_number{QStringLiteral("v1"), std::nan(""), {{1000, 0.25}}};
        Q_EMIT widget->clip_volume_changed(timeline::ClipVolumeRequest{{not_a_number}});
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, 1.0);
        QCOMPARE(f.clip(QStringLiteral("v1")).audio_keyframes, volume_window_keys({{1000, 0.25}, {2000, 0.5}}));
        QCOMPARE(f.steps(), 1);

        const Json before = inspector_window_snapshot(f);
        timeline::ClipVolumeChange other_times{QStringLiteral("v1"), 0.5, {{1001, 0.1}, {1999, 0.1}}};
        Q_EMIT widget->clip_volume_changed(timeline::ClipVolumeRequest{{other_times}});
        QCOMPARE(f.clip(QStringLiteral("v1")).volume, 0.5);
        QCOMPARE(f.clip(QStringLiteral("v1")).audio_keyframes, volume_window_keys({{1000, 0.25}, {2000, 0.5}}));
        QCOMPARE(f.steps(), 2);
        QCOMPARE(f.last_label(), QStringLiteral("タイムライン上でクリップ音量を変更"));
        const Json after = inspector_window_snapshot(f);
        verify_inspector_round_trip(f, before, after);
    }
};

QTEST_MAIN(TestMainWindowVolume)
#include "tst_mainwindow_volume.moc"
