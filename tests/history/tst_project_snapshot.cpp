// The editable snapshot built from a project state, and the project fields
// a patch compares with the same values, and the snapshot a save leaves to
// its writer.
#include "history/project_snapshot.h"

#include "support/history_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::testing;

class TestProjectSnapshot : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_snapshot_takes_the_state() {
        ProjectState state = small_project();
        state.selected_layer_id = QStringLiteral("x1");
        state.selected_layer_ids = {QStringLiteral("x1")};
        state.canvas_color = QStringLiteral("#ABCDEF");
        const Json s = editable_snapshot(state).to_json();
        QCOMPARE(s["sequence_duration_ms"].get<int>(), 6000);
        QCOMPARE(s["tracks"][0]["track_id"].get<std::string>(), std::string("t1"));
        QCOMPARE(s["layers"].size(), std::size_t(3));
        QCOMPARE(s["export_queue"][0]["filename"].get<std::string>(), std::string("out_01.mp4"));
        QVERIFY(s["keep_ranges"] == Json::array({Json::array({0, 3000})}));
        QCOMPARE(s["canvas"]["color"].get<std::string>(), std::string("#abcdef"));
        QCOMPARE(s["selected_layer_id"].get<std::string>(), std::string("x1"));
        QVERIFY(json_equal(live_project_field(state, "markers"), s["markers"]));
        QVERIFY(json_equal(live_project_field(state, "export_queue"), s["export_queue"]));
        QVERIFY(json_equal(live_project_field(state, "sequence"), s["sequence"]));
        QVERIFY(live_project_field(state, "canvas").is_null());
        state.sequence_duration_floor_ms = 1234;  // the field compares with the floor
        QCOMPARE(live_project_field(state, "sequence_duration_ms").get<int>(), 1234);
    }
};

QTEST_GUILESS_MAIN(TestProjectSnapshot)
#include "tst_project_snapshot.moc"
