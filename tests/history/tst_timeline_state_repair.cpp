// The timeline state repair every rebuild runs: clips keep their sources and
// their place, and the state becomes one the timeline can show.
#include "history/timeline_state_repair.h"
#include "history/snapshot_restore.h"

#include "support/history_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::testing;

// Damages chosen fields of the fixture project and checks what comes out, first by calling
// repair_timeline_state directly, then by sending similar damage through a snapshot's JSON and
// restore_project_from_snapshot. In both tests x1 names a track the project lacks, and the track
// has to appear while the clip stays.
class TestTimelineStateRepair : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void repairs_without_removing_clips() {
        ProjectState state = small_project();
        // Orders 5 and 9 leave gaps. They close up to 0 and 1 in the same sequence, and the track
        // made for x1 follows as 2.
        state.tracks.at(QStringLiteral("t0")).order = 5;
        state.tracks.at(QStringLiteral("t1")).order = 9;
        state.tracks.at(QStringLiteral("t1")).kind = QStringLiteral("audio");
        LayerState &x1 = state.layers.at(QStringLiteral("x1"));
        x1.track_id = QStringLiteral("gone");
        // Negative and reversed: start rises to 0 and end to 1, so the clip still lasts 1 ms, and
        // the 5000 ms fade has to shrink to fit it.
        x1.start_ms = -50;
        x1.end_ms = -80;
        x1.fade_in_ms = 5000;
        LayerState &v2 = state.layers.at(QStringLiteral("v2"));
        v2.source_in_ms = 123;
        state.sequence_duration_floor_ms = 10;

        repair_timeline_state(state);
        QCOMPARE(state.layers.size(), 3);
        QCOMPARE(state.tracks.at(QStringLiteral("t0")).order, std::int64_t(0));
        QCOMPARE(state.tracks.at(QStringLiteral("t1")).order, std::int64_t(1));
        QCOMPARE(state.tracks.at(QStringLiteral("t1")).kind, QStringLiteral("layer"));
        QVERIFY(state.tracks.contains(QStringLiteral("gone")));
        QCOMPARE(state.tracks.at(QStringLiteral("gone")).order, std::int64_t(2));
        QCOMPARE(state.layers.at(QStringLiteral("x1")).z_index, std::int64_t(2));
        QCOMPARE(state.layers.at(QStringLiteral("x1")).start_ms, std::int64_t(0));
        QCOMPARE(state.layers.at(QStringLiteral("x1")).end_ms, std::int64_t(1));
        QVERIFY(state.layers.at(QStringLiteral("x1")).fade_in_ms <= 1);
        QCOMPARE(state.layers.at(QStringLiteral("v2")).source_in_ms, std::int64_t(123));
        // The 6000 cannot come from x1, which now ends at 1.
        QCOMPARE(state.sequence_duration_floor_ms, std::int64_t(6000));
    }

    // The rebuild runs the repair when the caller brings none of its own.
    void the_rebuild_repairs_the_state() {
        ProjectState project = small_project();
        project.layers.at(QStringLiteral("x1")).track_id = QStringLiteral("gone");
        Json snapshot = editable_snapshot(project).to_json();
        // Changed after serialising, so the short duration reaches the restore as snapshot data.
        snapshot["sequence_duration_ms"] = 10;
        const SnapshotRestoreResult result = restore_project_from_snapshot(ProjectState{}, snapshot, {});
        QVERIFY(result.state.tracks.contains(QStringLiteral("gone")));
        QCOMPARE(result.state.sequence_duration_floor_ms, std::int64_t(6000));
        QVERIFY(result.export_enabled);
    }
};

QTEST_GUILESS_MAIN(TestTimelineStateRepair)
#include "tst_timeline_state_repair.moc"
