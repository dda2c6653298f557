// The timeline's rows follow the project model: after each kind of edit
// through the model, its undo and its redo (restores), the widget draws what
// a full rebuild from the model's state draws, patched rather than rebuilt
// where one clip changed; a history step that asks for every row gets them
// rebuilt; and a gesture the project does not take leaves no preview behind.
#include "project/project_model.h"
#include "support/fake_host_services.h"
#include "support/history_fixtures.h"
#include "timeline/timeline_payloads.h"
#include "timeline/timeline_rows_follower.h"
#include "timeline/timeline_widget.h"

#include <QSignalSpy>
#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::testing;

namespace {

class FakeRowsFollowHost : public TimelineRowsHost {
public:
    velmora::testing::FakeHostServices services;

    TimelinePayloadOptions payload_options() const override { return {}; }
};

// The rows as a text: one line per row, top first, with the fields a row
// shows and its clips in order.
QString followed_rows_text(const std::vector<TrackPtr> &rows) {
    QStringList lines;
    for (const TrackPtr &track : rows) {
        QStringList clips;
        for (const ClipPtr &clip : track->clips)
            clips << QStringLiteral("%1@%2-%3 %4%5%6")
                         .arg(clip->layer_id)
                         .arg(clip->start_ms)
                         .arg(clip->end_ms)
                         .arg(clip->name)
                         .arg(clip->locked ? QStringLiteral(" locked") : QString())
                         .arg(clip->visible ? QString() : QStringLiteral(" hidden"));
        lines << QStringLiteral("%1 %2 lock=%3 v=%4 a=%5: %6")
                     .arg(track->track_id, track->name)
                     .arg(track->locked)
                     .arg(track->video_enabled)
                     .arg(track->audio_enabled)
                     .arg(clips.join(QStringLiteral(", ")));
    }
    return lines.join(u'\n');
}

// The small project (t0: v1, v2; t1: x1) in a model, shown by a widget whose
// rows follow it.
struct RowsFollowFixture {
    ProjectModel model;
    TimelineWidget widget;
    FakeRowsFollowHost host;
    TimelineRowsFollower *follower = nullptr;

    RowsFollowFixture() {
        model.restore(small_project());
        follower = new TimelineRowsFollower(model, widget, host, host.services);
        follower->show_state();
        host.services.metrics.clear();
    }
    QString drawn() const { return followed_rows_text(widget.timeline_tracks); }
    QString wanted() const { return followed_rows_text(build_timeline_tracks(model.state())); }
    void edit(const std::function<void(ProjectState &)> &change) {
        const EditResult result = model.apply(QStringLiteral("edit"), [&](ProjectState &state) -> std::optional<QString> {
            change(state);
            return std::nullopt;
        });
        QVERIFY(result.applied);
    }
};

void run_rows_edit(const QString &name, ProjectState &s) {
    if (name == "move") {
        s.layers.at("v2").start_ms = 4500;
        s.layers.at("v2").end_ms = 6500;
    } else if (name == "trim") {
        s.layers.at("v1").end_ms = 3000;
    } else if (name == "rename clip") {
        s.layers.at("x1").name = QStringLiteral("題名");
    } else if (name == "move to another track") {
        s.layers.at("v2").track_id = QStringLiteral("t1");
    } else if (name == "add clip") {
        add_clip(s, make_clip(QStringLiteral("v3"), ClipKind::Video, QStringLiteral("t0"), 0, 7000, 8000,
                              QStringLiteral("/nonexistent/velmora-test/c.mp4")));
    } else if (name == "remove clip") {
        s.layers.erase(QStringLiteral("v2"));
    } else if (name == "lock track") {
        s.tracks.at("t1").locked = true;
    } else if (name == "switch picture off") {
        s.tracks.at("t0").video_enabled = false;
    } else if (name == "rename track") {
        s.tracks.at("t1").name = QStringLiteral("字幕");
    } else if (name == "add track with a clip") {
        add_track(s, make_track(QStringLiteral("t2"), 2));
        add_clip(s, make_clip(QStringLiteral("x2"), ClipKind::Text, QStringLiteral("t2"), 2, 0, 1000));
    } else if (name == "remove track") {
        s.layers.erase(QStringLiteral("x1"));
        s.tracks.erase(QStringLiteral("t1"));
    }
}

}  // namespace

class TestTimelineRowsFollower : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void rows_show_the_model_after_each_edit_and_its_undo_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("patched");  // no row rebuilt (the 5,000-clip case)
        QTest::newRow("move") << "move" << true;
        QTest::newRow("trim") << "trim" << true;
        QTest::newRow("rename clip") << "rename clip" << true;
        QTest::newRow("add clip") << "add clip" << true;
        QTest::newRow("remove clip") << "remove clip" << true;
        QTest::newRow("move to another track") << "move to another track" << false;
        QTest::newRow("lock track") << "lock track" << true;
        QTest::newRow("switch picture off") << "switch picture off" << true;
        QTest::newRow("rename track") << "rename track" << true;
        QTest::newRow("add track with a clip") << "add track with a clip" << true;
        QTest::newRow("remove track") << "remove track" << true;
    }
    void rows_show_the_model_after_each_edit_and_its_undo() {
        QFETCH(QString, edit);
        QFETCH(bool, patched);
        RowsFollowFixture f;
        const ProjectState before = f.model.state();
        const QString shown_before = f.drawn();
        f.edit([&](ProjectState &s) { run_rows_edit(edit, s); });
        if (QTest::currentTestFailed()) return;
        QVERIFY(f.drawn() != shown_before);
        QCOMPARE(f.drawn(), f.wanted());
        if (patched) QCOMPARE(f.host.services.metric_lines().filter(QStringLiteral("mode=full")), QStringList());
        QVERIFY2(!f.host.services.metric_lines().isEmpty(), "the rows' work is timed");
        QVERIFY(f.host.services.metric_lines().first().startsWith(QStringLiteral("history-patch-timeline")));

        const ProjectState after = f.model.state();
        f.model.restore(before);  // undo
        QCOMPARE(f.drawn(), shown_before);
        f.model.restore(after);  // redo
        QCOMPARE(f.drawn(), f.wanted());
    }

    // A history step over the settings or many tracks asks for every row.
    void a_step_that_asks_for_every_row_rebuilds_them() {
        RowsFollowFixture f;
        QSignalSpy reshaped(f.follower, &TimelineRowsFollower::rows_reshaped);
        ProjectState step = f.model.state();
        step.layers.at("x1").name = QStringLiteral("題名");
        RestoreOptions every_row;
        every_row.rebuild_views = true;
        f.model.restore(step, nullptr, {}, every_row);
        QCOMPARE(f.drawn(), f.wanted());
        QCOMPARE(f.host.services.metric_lines(), QStringList{QStringLiteral("history-patch-timeline mode=full")});
        QCOMPARE(reshaped.size(), 1);
    }

    // Only the change's own rows move: a recalculated duration leaves them,
    // new clips are announced for their stills, and the rows show the
    // selection the model holds after a rebuild.
    void what_the_rows_announce_and_keep() {
        RowsFollowFixture f;
        QSignalSpy arrived(f.follower, &TimelineRowsFollower::clips_arrived);
        SequenceTiming timing;
        timing.project_duration_ms = 9000;
        timing.timeline_markers = f.model.state().timeline_markers;
        timing.export_queue = f.model.state().export_queue;
        timing.keep_ranges = f.model.state().keep_ranges;
        QVERIFY(f.model.follow_timing(timing).derived_timing);
        QVERIFY(f.host.services.metric_lines().isEmpty());
        f.edit([](ProjectState &s) { s.layers.at("v1").end_ms = 3500; });
        QCOMPARE(arrived.size(), 0);
        f.edit([](ProjectState &s) {
            add_clip(s, make_clip(QStringLiteral("x2"), ClipKind::Text, QStringLiteral("t1"), 1, 5000, 6000));
            s.selected_layer_ids = {QStringLiteral("x2")};
            s.selected_layer_id = QStringLiteral("x2");
        });
        QCOMPARE(arrived.size(), 1);
        QCOMPARE(f.drawn(), f.wanted());
    }

    // The widget's own preview of a drag is dropped when the project does
    // not take the gesture, and kept out of the way when it does.
    void a_gesture_the_project_does_not_take_leaves_no_preview() {
        RowsFollowFixture f;
        const QString shown = f.drawn();
        QSignalSpy not_taken(&f.widget, &TimelineWidget::gesture_not_taken);
        // The user clicked x1 (no edit: the model does not hold it).
        f.widget.set_selected_layers({QStringLiteral("x1")}, QStringLiteral("x1"));
        const auto preview = [&f] {
            const ClipRecord record = f.widget._all_clip_records().value(QStringLiteral("v2"));
            QVERIFY(record.clip);
            record.clip->start_ms = 5000;
            record.clip->end_ms = 7000;
        };
        preview();
        QVERIFY(f.drawn() != shown);
        f.widget.send_gesture([] {});  // refused: nothing changed
        QCOMPARE(not_taken.size(), 1);
        QCOMPARE(f.drawn(), shown);
        QCOMPARE(f.widget.selected_layer_id, std::optional<QString>(QStringLiteral("x1")));

        preview();
        f.widget.send_gesture([&f] {
            f.edit([](ProjectState &s) {
                s.layers.at("v2").start_ms = 5000;
                s.layers.at("v2").end_ms = 7000;
            });
        });
        QCOMPARE(not_taken.size(), 1);
        QCOMPARE(f.drawn(), f.wanted());
        QCOMPARE(f.model.state().layers.at("v2").start_ms, std::int64_t(5000));
    }
};

QTEST_MAIN(TestTimelineRowsFollower)
#include "tst_timeline_rows_follower.moc"
