// Timeline markers: nearest and seek rules, the add / rename / delete edits
// (each applied, undone and redone with the invariant check), and the
// controller's prompts, messages and precedence of Delete.
#include "editing_fixtures.h"
#include "timeline/marker_commands.h"

#include <QTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

namespace {

// The id comes first and the name defaults to "m", so a test that cares about position alone
// leaves the name out. The ids passed in are ten lower-case hex digits, the form the add test
// requires of new ids.
Marker marker_at(const QString &id, std::int64_t ms, const QString &name = QStringLiteral("m")) {
    return Marker{id, ms, name, DEFAULT_MARKER_COLOR};
}

// Times rise from 1000 to 9000 in steps of 4000, which leaves room between markers to probe the
// dead zone around 5000 and the wrap at both ends.
MarkerList three_markers() {
    return {marker_at("000000000a", 1000), marker_at("000000000b", 5000), marker_at("000000000c", 9000)};
}

// A host over the edit fixture: applied edits land in the fixture and are
// committed through its real history.
class FakeMarkerHost : public MarkerHost {
public:
    // The fixture is held by reference, so a test must declare it before the host and keep it
    // alive as long as the host.
    explicit FakeMarkerHost(EditFixture &fixture) : f(fixture) {}
    const ProjectState &state() const override { return f.state(); }
    // Edits the fixture's state in place. The callback commits the step to the history first and
    // then notes its name, so labels lists the steps that were committed, in order.
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return apply_edit_to(f.state(), label, edit, hint, record, [this](const QString &step) {
            f.history->_commit_history(step);
            labels << step;
        });
    }
    std::int64_t playhead_ms() const override { return playhead; }
    bool playing() const override { return is_playing; }
    // Moves the fake playhead as well as logging the call, so code that reads playhead_ms() after
    // a seek sees the new time. The ruler's add depends on this.
    void seek(std::int64_t ms) override {
        seeks << ms;
        playhead = ms;
    }
    // The prompt is logged before the answer is returned, so a cancelled prompt still shows up in
    // prompts.
    std::optional<QString> ask_name(const QString &title, const QString &label, const QString &current) override {
        prompts << QStringList{title, label, current};
        return answer;
    }
    // Text and timeout are joined by "|" so that one string comparison covers both.
    void show_message(const QString &text, int timeout_ms) override { messages << QStringLiteral("%1|%2").arg(text).arg(timeout_ms); }
    std::optional<Marker> selected_marker() const override { return selected; }
    // Counts the request and leaves the clips alone; the tests need to know just whether Delete
    // was passed on to the clips.
    void delete_selected_clips() override { ++clip_deletions; }
    bool monitoring_enabled() const override { return monitoring; }
    void record_hitch_marker(std::int64_t position_ms, bool playing_now) override {
        hitches << QStringLiteral("%1 %2").arg(position_ms).arg(playing_now);
    }

    EditFixture &f;
    std::int64_t playhead = 0;
    bool is_playing = false;
    // An empty string means the prompt was accepted with a blank name; std::nullopt means it was
    // cancelled. The default is the accepted one, so a test that sets no answer still gets its
    // marker added.
    std::optional<QString> answer = QString();
    std::optional<Marker> selected;
    bool monitoring = true;
    QList<std::int64_t> seeks;
    QList<QStringList> prompts;
    QStringList messages, labels, hitches;
    int clip_deletions = 0;
};

}  // namespace

// The tests share no state: those that drive the controller build their own fixture, host and
// controller, in that order. The marker rules that need no host are called directly.
class TestMarkerCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void seek_targets_data() {
        QTest::addColumn<qint64>("playhead");
        QTest::addColumn<int>("direction");
        QTest::addColumn<qint64>("expected");
        // 5000 is 1 ms ahead of 4999, so it counts as the marker already under the playhead and
        // the seek goes on to 9000. Without the dead zone, repeated seeks could stick on one
        // marker.
        QTest::newRow("next skips a marker within 2 ms") << qint64(4999) << 1 << qint64(9000);
        // 5000 is 3 ms ahead here, the first whole millisecond outside the dead zone, so it is a
        // valid target.
        QTest::newRow("next just past the dead zone") << qint64(4997) << 1 << qint64(5000);
        QTest::newRow("next wraps to the first") << qint64(9500) << 1 << qint64(1000);
        // 1000 lies 1 ms behind the playhead and is skipped; nothing earlier is left, so the seek
        // wraps to 9000.
        QTest::newRow("previous wraps to the last") << qint64(1001) << -1 << qint64(9000);
        // The distance is exactly 2 ms, which shows that the limit itself belongs to the dead
        // zone.
        QTest::newRow("previous skips a marker within 2 ms") << qint64(5002) << -1 << qint64(1000);
        QTest::newRow("previous just past the dead zone") << qint64(5003) << -1 << qint64(5000);
        QTest::newRow("zero direction means next") << qint64(0) << 0 << qint64(1000);
    }
    void seek_targets() {
        QFETCH(qint64, playhead);
        QFETCH(int, direction);
        QFETCH(qint64, expected);
        QCOMPARE(marker_seek_target(three_markers(), playhead, direction), std::optional<std::int64_t>(expected));
        // With no markers there is nothing to wrap to, so the result is empty whatever the
        // playhead and direction.
        QVERIFY(!marker_seek_target({}, playhead, direction));
    }

    void nearest_prefers_the_earlier_on_a_tie() {
        const MarkerList markers{marker_at("000000000a", 1000), marker_at("000000000b", 3000)};
        // Both markers are 1000 ms away and the lower index wins. One millisecond later the
        // distances are 1001 and 999, and the second marker takes over.
        QCOMPARE(nearest_marker_index(markers, 2000), std::optional<std::size_t>(0));
        QCOMPARE(nearest_marker_index(markers, 2001), std::optional<std::size_t>(1));
        QVERIFY(!nearest_marker_index({}, 0));
        // Extreme times do not overflow the distance.
        QCOMPARE(nearest_marker_index(markers, std::numeric_limits<std::int64_t>::min()), std::optional<std::size_t>(0));
    }

    void add_at_playhead_round_trips() {
        EditFixture f;
        FakeMarkerHost host(f);
        MarkerController controller(host);
        host.playhead = 2500;
        host.answer = QStringLiteral("  intro  ");
        // The fixture's project already has a marker named "start" at 500, so the new one at 2500
        // must come second. The spaces around the typed name must be gone.
        round_trip(f, [&] { controller.add_at_playhead(); }, [](const ProjectState &s) {
            QCOMPARE(s.timeline_markers.size(), std::size_t(2));
            QCOMPARE(s.timeline_markers[1].time_ms, 2500);
            QCOMPARE(s.timeline_markers[1].name, QStringLiteral("intro"));
            QCOMPARE(s.timeline_markers[1].color, QStringLiteral("#ffca28"));
            // The id is generated, so its form is checked rather than its value.
            QVERIFY(QRegularExpression("^[0-9a-f]{10}$").match(s.timeline_markers[1].marker_id).hasMatch());
        });
        // The prompt offered the next default name.
        QCOMPARE(host.prompts.first(), (QStringList{"マーカーを追加", "名前", "マーカー 2"}));
        // One label after the whole round trip: undoing and redoing must not commit a further
        // step.
        QCOMPARE(host.labels, QStringList{ADD_MARKER_LABEL});
    }

    void add_with_a_blank_name_takes_the_default() {
        EditFixture f;
        FakeMarkerHost host(f);
        MarkerController controller(host);
        host.answer = QStringLiteral("   ");
        host.playhead = 500;  // the same time as the existing marker
        controller.add_at_playhead();
        QCOMPARE(f.state().timeline_markers.size(), std::size_t(2));
        // The new id is generated and both markers stand at 500, so the new marker may be at
        // either index. It is found by not being named "start".
        const auto it = std::find_if(f.state().timeline_markers.begin(), f.state().timeline_markers.end(),
                                     [](const Marker &m) { return m.name != QStringLiteral("start"); });
        QCOMPARE(it->name, QStringLiteral("マーカー 2"));
        // Equal times are ordered by id.
        QVERIFY(f.state().timeline_markers[0].marker_id < f.state().timeline_markers[1].marker_id);
    }

    void refused_adds_change_nothing_data() {
        QTest::addColumn<bool>("zero_duration");
        QTest::newRow("cancelled prompt") << false;
        QTest::newRow("empty sequence") << true;
    }
    void refused_adds_change_nothing() {
        QFETCH(bool, zero_duration);
        EditFixture f;
        // The duration is cleared before the state is captured, so the comparison below sees just
        // what the controller does.
        if (zero_duration) f.state().project_duration_ms = 0;
        FakeMarkerHost host(f);
        MarkerController controller(host);
        host.answer = std::nullopt;
        const Json before = f.capture();
        controller.add_at_playhead();
        QVERIFY(f.capture() == before);
        QCOMPARE(f.history->undo_stack().size(), 0);
        // An empty sequence is refused before the user is asked for a name, so no prompt is
        // logged; in the other row the prompt appears and is cancelled.
        QCOMPARE(host.prompts.isEmpty(), zero_duration);
    }

    void ruler_actions_round_trip_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("given_id");  // the marker the ruler names ("" for none)
        QTest::addColumn<qint64>("time_ms");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("names_after");
        // Time 0 is nearest to "start", yet the marker at 5000 is renamed: a known id outranks the
        // time.
        QTest::newRow("rename by id") << "rename" << "000000000c" << qint64(0) << "finale"
                                      << QStringList{"start", "m", "finale"};
        // No marker has this id, so the time decides: 2900 is 100 ms from the marker at 3000.
        QTest::newRow("rename nearest when the id is unknown") << "rename" << "ffffffffff" << qint64(2900) << "mid"
                                                               << QStringList{"start", "mid", "m"};
        // The marker at 3000 is second in the list, so its default name carries the number 2, not
        // the number a newly added marker would get.
        QTest::newRow("blank rename takes the position's default") << "rename" << "000000000b" << qint64(0) << " "
                                                                    << QStringList{"start", "マーカー 2", "m"};
        QTest::newRow("delete by id") << "delete" << "000000000b" << qint64(9000) << ""
                                      << QStringList{"start", "m"};
        QTest::newRow("delete nearest") << "delete" << "" << qint64(8000) << "" << QStringList{"start", "m"};
    }
    void ruler_actions_round_trip() {
        QFETCH(QString, action);
        QFETCH(QString, given_id);
        QFETCH(qint64, time_ms);
        QFETCH(QString, answer);
        QFETCH(QStringList, names_after);
        ProjectState state = small_project();
        // Together with "start" at 500 the list has markers at 500, 3000 and 5000. They are added
        // before the fixture is built, so they belong to its starting state and are not an edit to
        // undo.
        state.timeline_markers.push_back(marker_at("000000000b", 3000));
        state.timeline_markers.push_back(marker_at("000000000c", 5000));
        EditFixture f(state);
        FakeMarkerHost host(f);
        MarkerController controller(host);
        host.answer = answer;
        std::optional<Marker> given;
        // The given marker carries the clicked time and the name "m", not the stored marker's
        // values, so the controller has to look the marker up by id.
        if (!given_id.isEmpty()) given = marker_at(given_id, time_ms);
        round_trip(f, [&] { controller.marker_action(action, time_ms, given); }, [&](const ProjectState &s) {
            // Comparing the names as a list checks the order of the markers as well as which ones
            // remain.
            QStringList names;
            for (const Marker &m : s.timeline_markers) names << m.name;
            QCOMPARE(names, names_after);
        });
    }

    void ruler_add_seeks_first_and_unknown_words_do_nothing() {
        EditFixture f;
        FakeMarkerHost host(f);
        MarkerController controller(host);
        controller.marker_action(QStringLiteral("add"), 4200, std::nullopt);
        QCOMPARE(host.seeks, QList<std::int64_t>{4200});
        QCOMPARE(f.state().timeline_markers.back().time_ms, 4200);
        // Captured after the add, so the unknown action and the cancelled rename below are
        // measured against a project that already holds the new marker.
        const Json before = f.capture();
        controller.marker_action(QStringLiteral("explode"), 500, std::nullopt);
        host.answer = std::nullopt;
        controller.marker_action(QStringLiteral("rename"), 500, std::nullopt);
        QVERIFY(f.capture() == before);
    }

    void shift_m_deletes_the_earlier_of_two_equally_near() {
        ProjectState state = small_project();
        state.timeline_markers = {marker_at("000000000a", 1000, "one"), marker_at("000000000b", 3000, "three")};
        EditFixture f(state);
        FakeMarkerHost host(f);
        MarkerController controller(host);
        // 2000 is 1000 ms from both markers; the one at 1000 goes and "three" stays.
        host.playhead = 2000;
        round_trip(f, [&] { controller.delete_nearest(); }, [](const ProjectState &s) {
            QCOMPARE(s.timeline_markers.size(), std::size_t(1));
            QCOMPARE(s.timeline_markers[0].name, QStringLiteral("three"));
        });
        QCOMPARE(host.labels, QStringList{DELETE_MARKER_LABEL});
        QVERIFY(host.messages.isEmpty());
    }

    void delete_key_prefers_the_selected_marker() {
        EditFixture f;
        FakeMarkerHost host(f);
        MarkerController controller(host);
        host.selected = f.state().timeline_markers.front();
        controller.delete_selected_item();
        QVERIFY(f.state().timeline_markers.empty());
        QCOMPARE(host.clip_deletions, 0);
        // The fake does not drop its selection when the marker is deleted, so it is cleared by
        // hand. With no marker selected, Delete falls through to the clips.
        host.selected.reset();
        controller.delete_selected_item();
        QCOMPARE(host.clip_deletions, 1);
    }

    void seek_messages_and_hitch_marker() {
        ProjectState state = small_project();
        state.timeline_markers.clear();
        EditFixture f(state);
        FakeMarkerHost host(f);
        MarkerController controller(host);
        controller.seek(1);
        QCOMPARE(host.messages, QStringList{"タイムラインマーカーがありません。|2500"});
        QVERIFY(host.seeks.isEmpty());

        // Earlier messages are cleared because the next check compares the whole list.
        host.messages.clear();
        host.monitoring = false;
        controller.record_hitch();
        QCOMPARE(host.messages, QStringList{"性能計測がOFFのため、引っかかりマーカーを記録できません。|3500"});
        QVERIFY(host.hitches.isEmpty());
        host.monitoring = true;
        host.playhead = 1500;
        host.is_playing = true;
        controller.record_hitch();
        // The entry is the playhead position followed by the playing flag, with true written as 1.
        QCOMPARE(host.hitches, QStringList{"1500 1"});
        QVERIFY(host.messages.last().startsWith(QStringLiteral("引っかかりマーカーを記録しました：")));
        QCOMPARE(f.history->undo_stack().size(), 0);  // nothing in the project changed
    }

    void normalisation_reads_untrusted_entries_data() {
        QTest::addColumn<QString>("entry");  // JSON of one marker
        QTest::addColumn<qint64>("time_ms");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("color");
        QTest::newRow("colour name") << R"({"marker_id":"00000000aa","time_ms":10,"name":"a","color":"blue"})" << qint64(10) << "a" << "#0000ff";
        QTest::newRow("upper-case hex") << R"({"time_ms":10,"name":"a","color":"#ABCDEF"})" << qint64(10) << "a" << "#abcdef";
        QTest::newRow("invalid colour") << R"({"time_ms":10,"name":"a","color":"not a colour"})" << qint64(10) << "a" << "#ffca28";
        QTest::newRow("missing time and name") << R"({"color":""})" << qint64(0) << "マーカー 1" << "#ffca28";
        // Times are limited to the 6000 ms duration that the test passes in, so 99999999 becomes
        // 6000 and the marker is kept.
        QTest::newRow("time past the end") << R"({"time_ms":99999999,"name":"z"})" << qint64(6000) << "z" << "#ffca28";
        // A number written as text is still read as a time; text that is no number drops the
        // entry, as the next test shows.
        QTest::newRow("time as text") << R"({"time_ms":"250","name":"t"})" << qint64(250) << "t" << "#ffca28";
    }
    void normalisation_reads_untrusted_entries() {
        QFETCH(QString, entry);
        QFETCH(qint64, time_ms);
        QFETCH(QString, name);
        QFETCH(QString, color);
        const MarkerList out = normalize_markers(Json::array({json_parse(entry)}), 6000);
        QCOMPARE(out.size(), std::size_t(1));
        QCOMPARE(out[0].time_ms, time_ms);
        QCOMPARE(out[0].name, name);
        QCOMPARE(out[0].color, color);
    }

    void normalisation_drops_bad_times_and_renews_repeated_ids() {
        // Two entries share an id and a time; the other three have a list, a word, or no object at
        // all where a time is needed. The first two survive and the rest are dropped.
        const Json markers = json_parse(QStringLiteral(R"([{"marker_id":"00000000aa","time_ms":5},{"marker_id":"00000000aa","time_ms":5},
                                           {"time_ms":[1]},{"time_ms":"soon"},7])"));
        const MarkerList out = normalize_markers(markers, 100);
        QCOMPARE(out.size(), std::size_t(2));
        QVERIFY(out[0].marker_id != out[1].marker_id);
        // One marker keeps the repeated id and the other gets a new one. Equal times are ordered
        // by id, so the kept id may be at either index.
        QVERIFY(out[0].marker_id == QStringLiteral("00000000aa") || out[1].marker_id == QStringLiteral("00000000aa"));
    }
};

QTEST_MAIN(TestMarkerCommands)
#include "tst_marker_commands.moc"
