// The views follow the project whichever road changed it: a paste past the
// end lengthens the timeline and the transport at once, a reopened project
// draws its markers where they are and gets every clip's still back, an
// undo that brings the only clip back gives the export back, and New shows
// the new project's frame rate.  Each is driven as the user does it (menu
// actions, buttons, the document opened from disk) and read from the
// widgets.
#include "core/sequence_timecode.h"
#include "document/project_document.h"
#include "export/export_queue_view.h"
#include "mainwindow/app.h"
#include "mainwindow/metric_events.h"
#include "real_engine_window.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/layer_table.h"
#include "timeline/sequence_settings_page.h"
#include "timeline/timeline_panel.h"
#include "timeline/timeline_widget.h"
#include "view_follow_checks.h"
#include "window_fixture.h"

#include <QFile>
#include <QStatusBar>
#include <QTableWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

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
        QVERIFY(test::run_history(w, false));
        QCOMPARE(w.project_model()->state().project_duration_ms, before);
        test::verify_views_show_model(w, QStringLiteral("undone"));
        QVERIFY(test::run_history(w, true));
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
        QVERIFY(w._project_load()->load_from_path(project, false));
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
        QCOMPARE(w.project_model()->project_position_ms(), std::int64_t(3000));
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

    // A document of an older version keeps its export ranges as keep ranges
    // only.  Opened through the menu, the queue page lists one job per range
    // that ends after its start, named like a job added now: the output
    // name's stem and the range's place in the saved list (the empty second
    // range keeps its number), never a fixed "output_NN".
    void reopened_legacy_ranges_are_listed_as_jobs_named_by_position() {
        if (find_program(QStringLiteral("ffprobe")).isEmpty()) QSKIP("ffprobe is needed");
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ProjectState state;
        add_track(state, make_track(QStringLiteral("track_aaaaaaaaaa"), 0));
        add_clip(state, make_clip(QStringLiteral("tttttttttt"), ClipKind::Text, QStringLiteral("track_aaaaaaaaaa"), 0, 0, 4000));
        recalculate_project_duration(state);
        ProjectDocumentInputs inputs;
        inputs.snapshot = editable_snapshot(state).to_json();
        inputs.snapshot["keep_ranges"] =
            Json::array({Json::array({0, 1000}), Json::array({500, 500}), Json::array({2000, 3000})});
        VideoInfo info;
        info.width = 160;
        info.height = 90;
        info.fps = 25.0;
        info.duration_ms = 4000;
        inputs.reference_media = ReferenceMediaSummary::from_video_info(info);
        inputs.output_settings = Json{{"output_name", "trailer.mp4"}};
        const QString project = dir.filePath(QStringLiteral("legacy.velprj"));
        {
            Json document = build_project_document(inputs);
            document["snapshot"].erase("export_queue");
            QFile file(project);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(serialize_project_document(document));
        }

        real_engine::RealEngineWindow r;
        QVERIFY(r.setup());
        MainWindow &w = r.w;
        w.document()->project_file_dialog = [project](bool save, const QString &) -> std::optional<QString> {
            if (save) return std::nullopt;
            return project;
        };
        w.menus->open_project_action->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project() && w.layers.size() == 1, scaled_ms(10000));
        QCOMPARE(w.document()->project_path().value_or(QString()), project);

        const QTableWidget *table = w.export_road()->queue_view()->range_table;
        QVERIFY(table);
        QStringList shown;
        for (int row = 0; row < table->rowCount(); ++row)
            shown << table->item(row, 0)->text() + u' ' + table->item(row, 1)->text();
        QCOMPARE(shown, (QStringList{QStringLiteral("1 trailer_01.mp4"), QStringLiteral("2 trailer_03.mp4")}));
        const ProjectState &opened = w.project_model()->state();
        const auto time_text = [&](std::int64_t ms) {
            return sequence_timecode::format_timecode(ms, opened.sequence_fps_num, opened.sequence_fps_den,
                                                      opened.sequence_timecode_mode);
        };
        QCOMPARE(table->item(1, 2)->text(), time_text(2000));
        QCOMPARE(table->item(1, 3)->text(), time_text(3000));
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
        QVERIFY(test::run_history(w, false));
        QCOMPARE(w.project_model()->state().layers.size(), std::size_t(1));
        QVERIFY(w.layout_view->toolbar_export_button->isEnabled());
        test::verify_views_show_model(w, QStringLiteral("undone"));
        QVERIFY(test::run_history(w, true));
        QVERIFY(!w.layout_view->toolbar_export_button->isEnabled());
        test::verify_views_show_model(w, QStringLiteral("redone"));
    }

    // With the layer page in front, deleting a clip, its undo and redo and
    // a track lock patch the table's rows: clips come and go with row
    // notifications, the lock changes its track's rows silently, and no
    // row is rebuilt.  The timed steps and the performance text carry the
    // real counts.
    void clips_and_tracks_changing_patch_the_layer_table_rows() {
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
        MainWindow w;
        qputenv("NOVUE_DISABLE_PERF_MONITOR", "1");
        QVERIFY(w._diagnostics->enabled());
        test::open_test_project(w, small_project());
        w.workspace->show_right_tab(QStringLiteral("layer"));
        QVERIFY(w.workspace->layer_panel_is_active());
        QTRY_VERIFY(!w._layer_table_rows->is_dirty());
        auto *table = qobject_cast<timeline::LayerTableWidget *>(w.layer_table.data());
        QVERIFY(table);
        timeline::LayerTableModel *model = table->layer_model;
        QCOMPARE(table->rowCount(), 3);
        test::step_metric_clock(w);
        const qint64 full_refreshes = w._layer_table_rows->counters().full_refresh_total;
        const QPersistentModelIndex v1(model->index(table->row_for_layer_id(QStringLiteral("v1")), 2));
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        w.select_layers({QStringLiteral("v2")}, QStringLiteral("v2"));
        QVERIFY(w.workspace->layer_panel_is_active());
        w.layer_page->delete_layer_button->click();
        QVERIFY2(w.layers.size() == 2 && !w._layer_table_rows->is_dirty(),
                 qPrintable(QStringLiteral("clips=%1 dirty=%2 active=%3 status=%4")
                                .arg(w.layers.size())
                                .arg(w._layer_table_rows->is_dirty())
                                .arg(w.workspace->layer_panel_is_active())
                                .arg(w.statusBar()->currentMessage())));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(removed.count(), 1);
        QVERIFY(test::run_history(w, false));
        QCOMPARE(table->rowCount(), 3);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(table->row_for_layer_id(QStringLiteral("v2")), 2);
        QVERIFY(test::run_history(w, true));
        QCOMPARE(table->rowCount(), 2);
        QCOMPARE(removed.count(), 2);

        // The lock box of v1's row: the model changes the clicked cell, the
        // track's rows follow without a notification of their own.
        changed.clear();
        QVERIFY(model->setData(model->index(table->row_for_layer_id(QStringLiteral("v1")), 5), Qt::Checked,
                               Qt::CheckStateRole));
        QVERIFY(w.project_model()->state().tracks.find(QStringLiteral("t0"))->locked);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model->data(model->index(table->row_for_layer_id(QStringLiteral("v1")), 5)).toString(),
                 QStringLiteral("🔒"));

        QCOMPARE(resets.count(), 0);
        QCOMPARE(w._layer_table_rows->counters().full_refresh_total, full_refreshes);
        QVERIFY(v1.isValid());
        QCOMPARE(model->data(v1).toString(), QStringLiteral("v1"));

        const QString runtime_text = w._performance_runtime_text(false);
        const QRegularExpressionMatch counts =
            QRegularExpression(QStringLiteral(" ui-patch=table:(\\d+)/(\\d+) timeline:(\\d+)/(\\d+) ")).match(runtime_text);
        QVERIFY2(counts.hasMatch(), qPrintable(runtime_text));
        QVERIFY2(counts.captured(1).toInt() >= 4, qPrintable(runtime_text));
        QVERIFY2(counts.captured(3).toInt() >= 1 && counts.captured(4).toInt() >= 1, qPrintable(runtime_text));
        const QString events = test::logged_metric_events(w);
        for (const QString &expected :
             {QStringLiteral("history-patch-layer-model duration=\\S+ changed=\\d+ added=0 removed=1 rows=\\d+ batch=1 "
                             "columns=all"),
              QStringLiteral("history-patch-layer-model duration=\\S+ changed=\\d+ added=1 removed=0 rows=\\d+ batch=1 "
                             "columns=all"),
              QStringLiteral("track-lock-layer-model duration=\\S+ changed=0 added=0 removed=0 rows=1 batch=1 "
                             "visible_repaint=1 columns=all"),
              QStringLiteral("history-patch-timeline duration=\\S+ updated=\\d+ removed=1 tracks=\\d+ added_tracks=0 "
                             "added_track_clips=0 removed_tracks=0")})
            QVERIFY2(QRegularExpression(expected).match(events).hasMatch(), qPrintable(expected + u'\n' + events));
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
