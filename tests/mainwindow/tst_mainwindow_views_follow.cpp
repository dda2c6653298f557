// The views follow the project whichever road changed it: a paste past the
// end lengthens the timeline and the transport at once, a reopened project
// draws its markers where they are and gets every clip's still back, an
// undo that brings the only clip back gives the export back, and New shows
// the new project's frame rate.  Each is driven as the user does it (menu
// actions, buttons, the document opened from disk) and read from the
// widgets.
#include "document/project_document.h"
#include "mainwindow/app.h"
#include "real_engine_window.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_panel.h"
#include "timeline/timeline_widget.h"
#include "view_follow_checks.h"
#include "window_fixture.h"

#include <QFile>
#include <QStatusBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

bool run_history(MainWindow &w, bool redo) {
    QSignalSpy spy(w._history.data(), &EditHistoryController::history_restore_finished);
    if (redo) w.redo_action->trigger();
    else w.undo_action->trigger();
    if (spy.isEmpty() && !spy.wait(scaled_ms(3000))) return false;
    return spy.takeFirst().at(0).toBool();
}

}  // namespace

class TestMainWindowViewsFollow : public QObject {
    Q_OBJECT
    test::WindowHome home_;

private Q_SLOTS:
    void init() { test::WindowHome::clear_settings(); }

    // Copy a clip and paste it at the end: the project grows, and the
    // timeline and the transport show the new length at once, and again
    // after undo and redo.
    void paste_past_the_end_lengthens_the_timeline_and_the_transport() {
        MainWindow w;
        test::open_test_project(w, small_project());
        test::verify_views_show_model(w, QStringLiteral("opened"));
        const std::int64_t before = w.project_model()->state().project_duration_ms;
        QCOMPARE(before, std::int64_t(6000));
        // The text clip (2 s): a media clip's file would have to exist.
        w.select_layers({QStringLiteral("x1")}, QStringLiteral("x1"));
        w.menus->copy_clips_action->trigger();
        w._set_project_position(before);
        w.menus->paste_clips_action->trigger();
        QVERIFY2(w.statusBar()->currentMessage().contains(QStringLiteral("貼り付けました")),
                 qPrintable(w.statusBar()->currentMessage()));
        QCOMPARE(w.project_model()->state().layers.size(), std::size_t(4));
        const std::int64_t after = w.project_model()->state().project_duration_ms;
        QVERIFY2(after >= before + 2000, qPrintable(QString::number(after)));
        test::verify_views_show_model(w, QStringLiteral("pasted"));
        QVERIFY(run_history(w, false));
        QCOMPARE(w.project_model()->state().project_duration_ms, before);
        test::verify_views_show_model(w, QStringLiteral("undone"));
        QVERIFY(run_history(w, true));
        QCOMPARE(w.project_model()->state().project_duration_ms, after);
        test::verify_views_show_model(w, QStringLiteral("redone"));
    }

    // A saved project of four video clips, each from its own file, with a
    // marker at 3 s: reopened, the marker is drawn at 3 s (where "next
    // marker" goes), the timeline and the transport span the project, and
    // every clip gets its still back on the timeline.
    void reopened_project_draws_its_markers_and_every_still() {
        if (find_program(QStringLiteral("ffmpeg")).isEmpty() || find_program(QStringLiteral("ffprobe")).isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        QTemporaryDir media;
        QVERIFY(media.isValid());
        ProjectState state;
        add_track(state, make_track(QStringLiteral("track_aaaaaaaaaa"), 0));
        QStringList ids;
        for (int i = 0; i < 4; ++i) {
            const QString path = media.filePath(QStringLiteral("clip%1.mp4").arg(i));
            QString error;
            QVERIFY2(make_test_video(path, 1.0, QStringLiteral("25"), 0, &error), qPrintable(error));
            const QString id = QStringLiteral("c%1c%1c%1c%1c%1").arg(i);
            LayerState clip = make_clip(id, ClipKind::Video, QStringLiteral("track_aaaaaaaaaa"), 0, i * 1000, (i + 1) * 1000, path);
            clip.width = 1280;
            clip.height = 720;
            add_clip(state, clip);
            ids << id;
        }
        state.timeline_markers = {Marker{QStringLiteral("00000000b3"), 3000, QStringLiteral("three"), QStringLiteral("#ffca28")}};
        recalculate_project_duration(state);
        QCOMPARE(state.project_duration_ms, std::int64_t(4000));
        ProjectDocumentInputs inputs;
        inputs.reference_path = *state.layers.at(ids[0]).path;
        VideoInfo info;
        info.width = 160;
        info.height = 90;
        info.fps = 25.0;
        info.duration_ms = 1000;
        inputs.reference_media = ReferenceMediaSummary::from_video_info(info);
        inputs.snapshot = editable_snapshot(state).to_json();
        const QString project = media.filePath(QStringLiteral("four.velprj"));
        {
            QFile file(project);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(serialize_project_document(build_project_document(inputs)));
        }

        real_engine::RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        w.resize(1400, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w._load_project_from_path(project, false));
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project() && w.layers.size() == 4 &&
                                     testing::imports_idle(*w.media_import) && w._pending_restore_probe_source_names().isEmpty(),
                                 scaled_ms(10000));
        QCOMPARE(w.project_model()->state().project_duration_ms, std::int64_t(4000));
        test::verify_views_show_model(w, QStringLiteral("reopened"));
        timeline::TimelineWidget *widget = test::timeline_of(w);
        QCOMPARE(widget->markers.size(), std::size_t(1));
        QCOMPARE(widget->markers[0].time_ms, std::int64_t(3000));

        w._set_project_position(0);
        QTest::mouseClick(w.timeline_panel->next_marker_button, Qt::LeftButton);
        QCOMPARE(w.project_position_ms, std::int64_t(3000));
        QCOMPARE(widget->position_ms, std::int64_t(3000));

        const auto still_of = [&](const QString &id) {
            const auto record = widget->_all_clip_records().value(id);
            return record.clip ? record.clip->thumbnail_path : QString();
        };
        const auto missing = [&] {
            QStringList without;
            for (const QString &id : ids)
                if (still_of(id).isEmpty()) without << id;
            return without;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(missing().isEmpty(), qPrintable(missing().join(u' ')), scaled_ms(10000));
        QSet<QString> stills;
        for (const QString &id : ids) stills.insert(still_of(id));
        QCOMPARE(stills.size(), 4);  // four files, four stills
    }

    // Deleting the only clip takes the export away; Undo brings the clip
    // and the export back, Redo takes both away again.
    void undoing_the_deletion_of_the_only_clip_gives_the_export_back() {
        MainWindow w;
        ProjectState state;
        add_track(state, make_track(QStringLiteral("t0"), 0));
        add_clip(state, make_clip(QStringLiteral("x1"), ClipKind::Text, QStringLiteral("t0"), 0, 0, 3000));
        recalculate_project_duration(state);
        test::open_test_project(w, state);
        // An opened project with clips can be exported.
        w._set_export_enabled(true);
        test::verify_views_show_model(w, QStringLiteral("opened"));
        w.select_layers({QStringLiteral("x1")}, QStringLiteral("x1"));
        w.layer_page->delete_layer_button->click();
        QVERIFY(w.project_model()->state().layers.empty());
        QVERIFY(!w.layout_view->toolbar_export_button->isEnabled());
        test::verify_views_show_model(w, QStringLiteral("deleted"));
        QVERIFY(run_history(w, false));
        QCOMPARE(w.project_model()->state().layers.size(), std::size_t(1));
        QVERIFY(w.layout_view->toolbar_export_button->isEnabled());
        test::verify_views_show_model(w, QStringLiteral("undone"));
        QVERIFY(run_history(w, true));
        QVERIFY(!w.layout_view->toolbar_export_button->isEnabled());
        test::verify_views_show_model(w, QStringLiteral("redone"));
    }

    // New after a 25 fps project: the sequence page, the timeline's frame
    // grid and the transport show the new project's 29.97 fps and its empty
    // length.
    void new_project_shows_the_new_frame_rate() {
        MainWindow w;
        ProjectState state = small_project();
        state.sequence_fps_num = 25;
        state.sequence_fps_den = 1;
        test::open_test_project(w, state);
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("25 fps"));
        QCOMPARE(test::timeline_of(w)->_sequence_fps_num, std::int64_t(25));
        // Nothing unsaved: New asks nothing.
        w.menus->new_project_action->trigger();
        QVERIFY(w.layers.isEmpty());
        QCOMPARE(w.project_model()->state().sequence_fps_num, std::int64_t(30000));
        QCOMPARE(w.project_model()->state().sequence_fps_den, std::int64_t(1001));
        QCOMPARE(w.sequence_page->sequence_fps_combo->currentText(), QStringLiteral("29.97 fps"));
        QCOMPARE(test::timeline_of(w)->_sequence_fps_num, std::int64_t(30000));
        QCOMPARE(test::timeline_of(w)->_sequence_fps_den, std::int64_t(1001));
        test::verify_views_show_model(w, QStringLiteral("new"));
        QCOMPARE(w.project_model()->state().project_duration_ms, std::int64_t(0));
        QVERIFY(test::timeline_of(w)->markers.empty());
    }
};

QTEST_MAIN(TestMainWindowViewsFollow)
#include "tst_mainwindow_views_follow.moc"
