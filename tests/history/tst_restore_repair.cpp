// A full rebuild of the project from a snapshot (undo, redo, a load) ends
// with the timeline repair: the state comes out one the timeline can show,
// with the clips' sources untouched, whatever the caller.
#include "history/snapshot_restore.h"
#include "project/project_invariants.h"

#include "support/history_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

// The damage a hand-edited or older document may carry: a clip on a track
// that does not exist, one past the 100-hour limit, a fade longer than its
// clip, and a floor below the content.
void damage(ProjectState &state) {
    state.layers.at("x1").track_id = QStringLiteral("gone");
    state.layers.at("x1").visual_fade_in_ms = 5000;
    state.layers.at("v2").end_ms = TIMELINE_MAX_MS + 60000;
    state.layers.at("v2").source_in_ms = 123;
}

void verify_repaired(const ProjectState &state) {
    QCOMPARE(state.layers.size(), 3);
    QVERIFY(state.tracks.contains("gone"));
    QCOMPARE(state.layers.at("x1").track_id, QStringLiteral("gone"));
    QCOMPARE(state.layers.at("v2").end_ms, TIMELINE_MAX_MS);
    QCOMPARE(state.layers.at("v2").source_in_ms, std::int64_t(123));
    QCOMPARE(state.sequence_duration_floor_ms, TIMELINE_MAX_MS);
    const QStringList broken = check_project_invariants(state);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

}  // namespace

class TestRestoreRepair : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_snapshot_rebuild_repairs_the_state() {
        ProjectState project = small_project();
        damage(project);
        Json snapshot = editable_snapshot(project).to_json();
        snapshot["sequence_duration_ms"] = 10;
        const SnapshotRestoreResult result = restore_project_from_snapshot(ProjectState{}, snapshot, {});
        verify_repaired(result.state);
        QVERIFY(result.export_enabled);
    }
};

QTEST_GUILESS_MAIN(TestRestoreRepair)
#include "tst_restore_repair.moc"
