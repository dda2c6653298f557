// After a restore the preview players are reconciled at the playhead with
// their whole state pushed (a forced pass): a snapshot rebuild, a
// structural undo (and not a field-only one), and the rollback of a failed
// load.  A forced pass re-seeks every active player that is off its target
// by more than the entry threshold and logs it as a hard seek with the reason
// "force-state"; a plain pass leaves a clip that stayed active alone.  The
// clip under test asks for a source time (5 s in) past the end of its 2 s
// file, so its player can never land on the target and every forced pass
// must seek it, whatever the player has loaded by then.
#include "core/errors.h"
#include "document/project_document.h"
#include "document/project_load.h"
#include "mainwindow/app.h"
#include "runtime/diagnostics_monitor.h"
#include "runtime/perceived_metrics.h"
#include "support/history_fixtures.h"
#include "support/test_support.h"
#include "timeline/timeline_requests.h"
#include "clip_creation_fixtures.h"
#include "window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// Forced re-seeks of the clip's player logged since the last call.
int forced_seeks(MainWindow &w, const QString &layer_id) {
    int count = 0;
    for (const QString &line : w._diagnostics->metrics().drain_events(100000))
        if (line.contains(QStringLiteral("hard-seek")) && line.contains(QStringLiteral("reason=force-state")) &&
            line.contains(QStringLiteral("layer=") + layer_id + u' '))
            ++count;
    return count;
}


}  // namespace

class TestMainWindowForcedPlayerSync : public QObject {
    Q_OBJECT
    test::WindowHome home_;
    QTemporaryDir dir_;
    QString video_;

    // Track t0 holds "k", a video clip over 1..4 s showing its source from
    // 5 s on; t1 holds two text clips.
    ProjectState project() const {
        ProjectState state = small_project();
        state.layers.remove(QStringLiteral("v1"));
        state.layers.remove(QStringLiteral("v2"));
        LayerState k = make_clip(QStringLiteral("k"), ClipKind::Video, QStringLiteral("t0"), 0, 1000, 4000, video_);
        k.source_duration_ms = 10000;
        k.source_in_ms = 5000;
        k.source_out_ms = 8000;
        add_clip(state, k);
        add_clip(state, make_clip(QStringLiteral("x2"), ClipKind::Text, QStringLiteral("t1"), 1, 3500, 4500));
        recalculate_project_duration(state);
        return state;
    }

    // A window showing the project with the playhead on "k" and its player
    // made; the performance monitor on, its log left to the test.
    void open(MainWindow &w) {
        QVERIFY(w._diagnostics->enabled());
        if (w._diagnostics->monitor_timer()) w._diagnostics->monitor_timer()->stop();
        test::open_test_project(w, project());
        w._set_project_position(1500, true);
        QVERIFY2(w.layers.at(QStringLiteral("k"))->player, "the clip at the playhead has a player");
        forced_seeks(w, QStringLiteral("k"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(home_.valid());
        if (find_program(QStringLiteral("ffmpeg")).isEmpty()) return;
        video_ = dir_.filePath(QStringLiteral("k.mp4"));
        QString error;
        QVERIFY2(make_test_video(video_, 2.0, QStringLiteral("25"), 0, &error), qPrintable(error));
    }
    void init() {
        test::WindowHome::clear_settings();
        qunsetenv("NOVUE_DISABLE_PERF_MONITOR");
    }
    void cleanup() { qputenv("NOVUE_DISABLE_PERF_MONITOR", "1"); }

    // Undo of a deletion brings a clip back (structural): forced.  Undo of
    // an opacity change (field values only): a plain pass.
    void a_structural_undo_forces_the_players_and_a_field_undo_does_not() {
        if (video_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        open(w);
        w.select_layers({QStringLiteral("x2")}, QStringLiteral("x2"));
        w.delete_selected_layer();
        QVERIFY(!w.layers.contains(QStringLiteral("x2")));
        forced_seeks(w, QStringLiteral("k"));
        QVERIFY(test::run_history(w, false));
        QVERIFY(w.layers.contains(QStringLiteral("x2")));
        QVERIFY2(forced_seeks(w, QStringLiteral("k")) >= 1, "a structural undo reconciles the players with force");

        timeline::ClipOpacityRequest request;
        request.changes.append(timeline::ClipOpacityChange{QStringLiteral("x1"), 0.5, {}});
        w._timeline_edits->clip_opacity_changed(request);
        QCOMPARE(w.layers.at(QStringLiteral("x1"))->state.opacity, 0.5);
        forced_seeks(w, QStringLiteral("k"));
        QVERIFY(test::run_history(w, false));
        QCOMPARE(w.layers.at(QStringLiteral("x1"))->state.opacity, 1.0);
        QCOMPARE(forced_seeks(w, QStringLiteral("k")), 0);
    }

    // A snapshot rebuild gives every clip a new runtime and player; they
    // are put at the playhead with force.
    void a_snapshot_rebuild_forces_the_new_players() {
        if (video_.isEmpty()) QSKIP("ffmpeg is not installed");
        MainWindow w;
        open(w);
        const auto before = w.layers.at(QStringLiteral("k"));
        const EditableSnapshot snapshot = w._editable_snapshot();
        w._restore_snapshot(snapshot);
        QVERIFY(w.layers.at(QStringLiteral("k")) != before);
        QVERIFY(w.layers.at(QStringLiteral("k"))->player);
        QVERIFY2(forced_seeks(w, QStringLiteral("k")) >= 1, "the rebuilt players are reconciled with force");
    }

    // A load whose document cannot be applied rolls back: the project is
    // rebuilt, then the playhead goes back where it was and the players
    // there are reconciled with force.  What the rebuild itself did is left
    // out, so only the playhead's return is counted.
    void a_rolled_back_load_puts_the_players_back_with_force() {
        if (video_.isEmpty()) QSKIP("ffmpeg is not installed");
        test::BoxAnswerer boxes;
        MainWindow w;
        open(w);
        w.document()->document_snapshot_restore = [&w](const Json &snapshot, const QSet<QString> &offline, bool migrate) {
            for (const Json &item : snapshot.value("layers", Json::array()))
                if (item.value("name", std::string()) == "hostile") throw RuntimeError(QStringLiteral("クリップを復元できません。"));
            const bool migrated = w._restore_snapshot(snapshot, offline, migrate);
            forced_seeks(w, QStringLiteral("k"));
            return migrated;
        };
        LayerState hostile = make_clip(QStringLiteral("hhhhhhhhhh"), ClipKind::Text, QString(), 0, 0, 1000);
        hostile.name = QStringLiteral("hostile");
        ProjectDocumentInputs inputs;
        inputs.snapshot = Json{{"tracks", Json::array()}, {"layers", Json::array({hostile.to_dict()})}};
        VideoInfo info;
        info.duration_ms = 1000;
        info.width = 160;
        info.height = 90;
        info.fps = 25.0;
        inputs.reference_media = ReferenceMediaSummary::from_video_info(info);
        const QString path = dir_.filePath(QStringLiteral("hostile.velprj"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(serialize_project_document(build_project_document(inputs)));
        file.close();

        QVERIFY(w._project_load()->load_from_path(path, false));
        QTRY_VERIFY_WITH_TIMEOUT(!w.document()->loading_project() && !w._project_load()->has_pending_document(),
                                 scaled_ms(10000));
        QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), 1, scaled_ms(5000));
        QVERIFY2(boxes.seen[0].contains(QStringLiteral("クリップを復元できません。")), qPrintable(boxes.seen[0]));
        QVERIFY(w.layers.contains(QStringLiteral("k")));
        QCOMPARE(w.project_model()->project_position_ms(), qint64(1500));
        QVERIFY2(forced_seeks(w, QStringLiteral("k")) >= 1, "the playhead's return reconciles the players with force");
    }
};

QTEST_MAIN(TestMainWindowForcedPlayerSync)
#include "tst_mainwindow_forced_player_sync.moc"
