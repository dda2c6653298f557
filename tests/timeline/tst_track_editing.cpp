// Track naming, stacking, inference, the repair, locks and the target track.
#include "editing_fixtures.h"

#include <QRegularExpression>
#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

// Qt Test runs a slot that has a _data twin once per table row, and the other slots once. The
// class has no fields, so a slot sees only the ProjectState or values it builds itself, and the
// slots do not depend on their order.
class TestTrackEditing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new track takes the lowest free number for its name but the highest position for its
    // order. With L1 (order 0) and L3 (order 1) present, the first call fills the gap as L2 at
    // order 2. The next call finds L1 to L3 taken and becomes L4.
    void names_fill_gaps_and_ids_have_ten_hex_digits() {
        ProjectState state;
        add_track(state, make_track(QStringLiteral("a"), 0, QStringLiteral("L1")));
        add_track(state, make_track(QStringLiteral("b"), 1, QStringLiteral("L3")));
        // This reference is read only before the second create_track call below, so the checks do
        // not depend on whether adding a track moves the stored ones.
        const TrackState &second = create_track(state);
        QCOMPARE(second.name, QStringLiteral("L2"));
        QCOMPARE(second.order, std::int64_t(2));
        // The anchors make the pattern cover the whole id, so extra digits or upper-case letters
        // fail. The id differs from run to run, which is why the failure message prints it.
        QVERIFY2(QRegularExpression(QStringLiteral("^track_[0-9a-f]{10}$")).match(second.track_id).hasMatch(),
                 qPrintable(second.track_id));
        QCOMPARE(create_track(state).name, QStringLiteral("L4"));
        QCOMPARE(next_track_order(ProjectState{}), std::int64_t(0));
    }

    // When the id already exists, the track's own name and order win over the options and no
    // second track appears. Two fields may still change: persistent is true afterwards, and the
    // kind "video" comes back as "layer".
    void existing_id_returns_track_unchanged() {
        ProjectState state;
        TrackState old = make_track(QStringLiteral("a"), 5, QStringLiteral("Keep"));
        old.kind = QStringLiteral("video");
        add_track(state, old);
        CreateTrackOptions options;
        options.track_id = QStringLiteral("a");
        options.name = QStringLiteral("Other");
        options.order = 0;
        options.persistent = true;
        const TrackState &track = create_track(state, options);
        QCOMPARE(track.name, QStringLiteral("Keep"));
        QCOMPARE(track.order, std::int64_t(5));
        QCOMPARE(track.kind, QStringLiteral("layer"));
        QVERIFY(track.persistent);
        QCOMPARE(state.tracks.size(), 1);
    }

    // Track z is added before a although a sorts first by id, so a tie broken by id would show up
    // here. The repair turns the shared order 3 into 0 for z and 1 for a, and the clip's z_index
    // drops from 9 to 1, its track's new order.
    void equal_orders_keep_creation_order() {
        ProjectState state;
        add_track(state, make_track(QStringLiteral("z"), 3));
        add_track(state, make_track(QStringLiteral("a"), 3));
        add_clip(state, make_clip(QStringLiteral("c"), ClipKind::Text, QStringLiteral("a"), 9, 0, 10));
        const auto display = ordered_tracks(state);
        QCOMPARE(display.at(0)->track_id, QStringLiteral("z"));
        validate_timeline_state(state);
        QCOMPARE(state.tracks.at("z").order, std::int64_t(0));
        QCOMPARE(state.tracks.at("a").order, std::int64_t(1));
        QCOMPARE(state.layers.at("c").z_index, std::int64_t(1));
        verify_invariants(state);
    }

    // One pass of validate_timeline_state has to cope with several kinds of damage at once.
    // Timeline times are pulled into range, while the source range is kept even though 12000 lies
    // far beyond the recorded duration of 500.
    void repair_fixes_times_and_fades_but_never_source_range() {
        ProjectState state = small_project();
        LayerState &v1 = state.layers.at("v1");
        // The start rises from -200 to 0. The end, which lies even before the start, becomes 1, so
        // the clip keeps a length of one millisecond instead of none.
        v1.start_ms = -200;
        v1.end_ms = -300;
        v1.source_in_ms = 9000;
        v1.source_out_ms = 12000;  // beyond a shorter replacement file
        v1.source_duration_ms = 500;
        LayerState &x1 = state.layers.at("x1");
        // The fades add up to 5000 and are cut back to a sum of 2000. Only the sum is checked, so
        // how the cut is shared between fade-in and fade-out is left open.
        x1.visual_fade_in_ms = 3000;
        x1.visual_fade_out_ms = 2000;
        // The clip points at a track that does not exist. The repair adds a track under that id,
        // at order 2, instead of dropping the clip or moving it elsewhere.
        x1.track_id = QStringLiteral("gone");
        // Shows that the state really is broken beforehand; without this the checks below could
        // pass on a repair that does nothing.
        QVERIFY(!check_project_invariants(state).isEmpty());
        validate_timeline_state(state);
        verify_invariants(state);
        const LayerState &v = state.layers.at("v1");
        QCOMPARE(v.start_ms, std::int64_t(0));
        QCOMPARE(v.end_ms, std::int64_t(1));
        QCOMPARE(v.source_in_ms, std::int64_t(9000));
        QCOMPARE(v.source_out_ms, std::int64_t(12000));
        const LayerState &x = state.layers.at("x1");
        QCOMPARE(x.visual_fade_in_ms + x.visual_fade_out_ms, std::int64_t(2000));
        QVERIFY(state.tracks.contains("gone"));
        QCOMPARE(state.tracks.at("gone").order, std::int64_t(2));
        QCOMPARE(state.sequence_duration_floor_ms, std::int64_t(6000));
    }

    // The clips go in as z 2, 0, 1, so the names L1 to L3 can only come out right if inference
    // follows z_index and not insertion order. The base clip has no track id and receives
    // FIRST_TRACK_ID; the others keep theirs, and tracks are made to match.
    void infers_tracks_for_documents_without_any() {
        ProjectState state;
        add_clip(state, make_clip(QStringLiteral("o2"), ClipKind::Text, QStringLiteral("o2"), 2, 0, 10));
        LayerState base = make_clip(QStringLiteral("b"), ClipKind::Base, QString(), 0, 0, 10);
        add_clip(state, base);
        add_clip(state, make_clip(QStringLiteral("o1"), ClipKind::Text, QStringLiteral("o1"), 1, 0, 10));
        timeline::infer_tracks_from_layers(state);
        QCOMPARE(state.layers.at("b").track_id, FIRST_TRACK_ID);
        QCOMPARE(state.tracks.at(FIRST_TRACK_ID).name, QStringLiteral("L1"));
        QCOMPARE(state.tracks.at("o1").name, QStringLiteral("L2"));
        QCOMPARE(state.tracks.at("o2").name, QStringLiteral("L3"));
        QCOMPARE(state.layers.at("o2").z_index, std::int64_t(2));
        verify_invariants(state);
    }

    // Both selected clips sit on t0, so locking it must empty the selection there and move it to
    // x1, and must also drop t0 as target.
    void locking_clears_target_and_moves_primary() {
        ProjectState state = small_project();
        state.selected_layer_ids = {QStringLiteral("v1"), QStringLiteral("v2")};
        state.selected_layer_id = QStringLiteral("v1");
        // From here the edits and checks go through f.state(), because the lock is committed to
        // the fixture's history.
        EditFixture f(state);
        std::optional<QString> target = QStringLiteral("t0");
        round_trip(f, [&] {
            // The target is passed in as a variable that the call may reset. It names the track
            // being locked, so it has to be empty afterwards.
            const TrackLockResult r = set_track_locked(f.state(), QStringLiteral("t0"), true, target);
            QVERIFY(r.changed);
            QVERIFY(r.target_cleared);
            QCOMPARE(r.member_ids, (QStringList{QStringLiteral("v1"), QStringLiteral("v2")}));
            QCOMPARE(r.status_action, QStringLiteral("レイヤーをロック"));
            f.history->_commit_history(r.history_label);
            QCOMPARE(f.history->undo_stack().last()->label, QStringLiteral("レイヤーをロック"));
        }, [](const ProjectState &s) {
            QVERIFY(s.tracks.at("t0").locked);
            QCOMPARE(s.selected_layer_id, std::optional<QString>(QStringLiteral("x1")));
            QCOMPARE(s.selected_layer_ids, QStringList{QStringLiteral("x1")});
        });
        QVERIFY(!target);
        std::optional<QString> none;
        // This needs t0 to be still locked once round_trip is done. Locking it again, or locking
        // an unknown id, reports no change instead of failing.
        QVERIFY(!set_track_locked(f.state(), QStringLiteral("t0"), true, none).changed);
        QVERIFY(!set_track_locked(f.state(), QStringLiteral("nope"), true, none).changed);
        QVERIFY(layer_is_locked(f.state(), QStringLiteral("v1")));
        // Of the three ids, v1 is dropped for its locked track and zz because no such clip exists,
        // which leaves x1.
        QCOMPARE(unlocked_layer_ids(f.state(), {QStringLiteral("v1"), QStringLiteral("x1"), QStringLiteral("zz")}),
                 QStringList{QStringLiteral("x1")});
    }

    // An empty string in the current and target columns stands for no target; the test body turns
    // it into an empty optional.
    void target_choice_data() {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("requested");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::newRow("set") << "" << "t1" << int(TargetChangeOutcome::Set) << "t1" << "ターゲットレイヤーを「L2」に設定しました。";
        // A refusal keeps the former target t1 and does not clear it.
        QTest::newRow("locked refused") << "t1" << "t0" << int(TargetChangeOutcome::RefusedLocked) << "t1"
                                        << "レイヤー「L1」はロック中のためターゲットにできません。";
        // An id without a track counts as a request for no target, so the outcome is Cleared and
        // not a refusal.
        QTest::newRow("unknown clears") << "t1" << "gone" << int(TargetChangeOutcome::Cleared) << ""
                                        << "ターゲットレイヤーを解除しました。素材追加時は新規レイヤーを作成します。";
        QTest::newRow("same") << "t1" << "t1" << int(TargetChangeOutcome::Unchanged) << "t1" << "";
    }
    void target_choice() {
        QFETCH(QString, current);
        QFETCH(QString, requested);
        QFETCH(int, outcome);
        QFETCH(QString, target);
        QFETCH(QString, message);
        ProjectState state = small_project();
        // The lock is set for all rows, but it matters only to the row that requests t0.
        state.tracks.at("t0").locked = true;
        const auto opt = [](const QString &s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
        const TargetChange change = choose_target_track(state, opt(current), opt(requested));
        QCOMPARE(int(change.outcome), outcome);
        QCOMPARE(change.target, opt(target));
        QCOMPARE(change.message, message);
    }

    // The rows separate a missing key, which leaves the default target in force, from a key that
    // is present but holds no usable id, which counts as a deliberate choice of no target.
    void saved_target_track_data() {
        QTest::addColumn<QString>("ui_state");
        QTest::addColumn<QString>("track");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("no object") << "[]" << "" << false;
        QTest::newRow("no key: the default target applies") << "{}" << "" << false;
        QTest::newRow("a track") << R"({"target_track_id":"t1"})" << "t1" << true;
        QTest::newRow("empty: explicitly none") << R"({"target_track_id":""})" << "" << true;
        QTest::newRow("null: explicitly none") << R"({"target_track_id":null})" << "" << true;
        QTest::newRow("not a string: explicitly none") << R"({"target_track_id":3})" << "" << true;
    }
    void saved_target_track() {
        QFETCH(QString, ui_state);
        QFETCH(QString, track);
        QFETCH(bool, chosen);
        const SavedTargetTrack saved = target_track_from_ui_state(Json::parse(ui_state.toStdString()));
        QCOMPARE(saved.track_id.value_or(QString()), track);
        // value_or alone cannot tell an empty id from no id, so the presence of a value is checked
        // as well.
        QCOMPARE(saved.track_id.has_value(), !track.isEmpty());
        QCOMPARE(saved.explicit_choice, chosen);
    }

    // The primary clip v1 lies on t0, which therefore wins although t1 is above it. With t0 locked
    // the choice falls to t1, and with both locked there is no default at all.
    void default_target_prefers_primary_track_then_topmost_unlocked() {
        ProjectState state = small_project();
        state.selected_layer_id = QStringLiteral("v1");
        QCOMPARE(default_target_track(state), std::optional<QString>(QStringLiteral("t0")));
        state.tracks.at("t0").locked = true;
        QCOMPARE(default_target_track(state), std::optional<QString>(QStringLiteral("t1")));
        state.tracks.at("t1").locked = true;
        QVERIFY(!default_target_track(state));
    }

    void invariant_check_names_broken_rules() {
        ProjectState state = small_project();
        // The project has to be valid at this point, so that the messages counted below come from
        // the four edits alone.
        verify_invariants(state);
        state.layers.at("x1").z_index = 0;
        state.layers.at("v2").track_id = QStringLiteral("missing");
        state.selected_layer_ids = {QStringLiteral("ghost")};
        state.timeline_markers.push_back(Marker{QStringLiteral("b"), 100});
        const QStringList broken = check_project_invariants(state);
        // Four edits give four messages: a z_index that disagrees with its track, a missing track,
        // an unknown selected clip and the marker. The count is exact, so a new rule that also
        // fires on one of these edits makes this fail.
        QCOMPARE(broken.size(), 4);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed. The .moc include below
// supplies the meta-object code for a Q_OBJECT class defined in a source file.
QTEST_GUILESS_MAIN(TestTrackEditing)
#include "tst_track_editing.moc"
