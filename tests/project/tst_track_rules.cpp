// The one timeline repair, over a plain project state: what it mends (bad
// lengths, times past the 100-hour limit, fades that overrun their clip,
// clips on missing tracks, loose track orders) and what it must leave alone
// (overlapping clips, source in and out points, the clip list, a higher
// duration floor), and the save's read-only check of whether it has work.
#include "project/timeline_repair_check.h"
#include "project/track_rules.h"

#include "support/history_fixtures.h"

#include <QTest>
#include <functional>

using namespace velmora;
using namespace velmora::testing;

namespace {

// One case of the table test: damage spoils a fresh project in place, check looks at the repaired
// one, and name is the message that tells which row failed.
struct RepairRow {
    const char *name;
    std::function<void(ProjectState &)> damage;
    std::function<void(const ProjectState &)> check;
};

// The reference points into the given state, so it must not outlive that state or a change to its
// layers.
const LayerState &clip_of(const ProjectState &state, const char *id) { return state.layers.at(QString::fromLatin1(id)); }

std::int64_t span(const LayerState &clip) { return clip.end_ms - clip.start_ms; }

// What the repair may change: clips, tracks and the duration floor.
bool same_timeline(const ProjectState &a, const ProjectState &b) {
    // Comparing the key lists first ends the function early when the ids differ, so the lookups of
    // b's entries below find every id taken from a.
    if (a.sequence_duration_floor_ms != b.sequence_duration_floor_ms || a.tracks.keys() != b.tracks.keys() ||
        a.layers.keys() != b.layers.keys())
        return false;
    for (const auto &[id, track] : a.tracks)
        if (!(track == b.tracks.at(id))) return false;
    for (const auto &[id, clip] : a.layers)
        if (!(clip == b.layers.at(id))) return false;
    // Differences elsewhere in the project state are not looked at, so a repair that touched other
    // fields would still count as no change here.
    return true;
}

}  // namespace

// A single test drives every row through the same steps: build a small project, damage it, ask the
// read-only check, repair, then verify the row's own result and the rules common to all rows. A
// second repair at the end shows that the first one reached a stable state. A new repair rule
// therefore needs just a new row.
class TestTrackRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void the_repair_mends_and_leaves_alone() {
        // A row's check runs inside a lambda, so a failing QCOMPARE there leaves the lambda but
        // not the test. The loop below has to ask for the failure itself.
        const std::vector<RepairRow> rows{
            {"negative start, end before it",
             [](ProjectState &s) {
                 // The start is raised from -200 to 0 first, and the end then has to lie at least
                 // 1 ms after the mended start, which gives 0 to 1.
                 s.layers.at("v1").start_ms = -200;
                 s.layers.at("v1").end_ms = -300;
             },
             [](const ProjectState &s) {
                 QCOMPARE(clip_of(s, "v1").start_ms, std::int64_t(0));
                 QCOMPARE(clip_of(s, "v1").end_ms, std::int64_t(1));
             }},
            {"no length",
             [](ProjectState &s) { s.layers.at("x1").end_ms = s.layers.at("x1").start_ms; },
             [](const ProjectState &s) {
                 // An empty clip gains its 1 ms at the end; its start at 1000 must not move.
                 QCOMPARE(clip_of(s, "x1").start_ms, std::int64_t(1000));
                 QCOMPARE(clip_of(s, "x1").end_ms, std::int64_t(1001));
             }},
            {"start past the 100-hour limit",
             [](ProjectState &s) {
                 s.layers.at("x1").start_ms = TIMELINE_MAX_MS + 5000;
                 s.layers.at("x1").end_ms = TIMELINE_MAX_MS + 9000;
             },
             [](const ProjectState &s) {
                 // The start stops 1 ms before the limit so that the shortest allowed clip still
                 // fits in front of it. The clip's former length of 4000 ms is not kept, and the
                 // floor rises to the limit with the clip's end.
                 QCOMPARE(clip_of(s, "x1").start_ms, TIMELINE_MAX_MS - 1);
                 QCOMPARE(clip_of(s, "x1").end_ms, TIMELINE_MAX_MS);
                 QCOMPARE(s.sequence_duration_floor_ms, TIMELINE_MAX_MS);
             }},
            {"end past the 100-hour limit",
             [](ProjectState &s) { s.layers.at("v2").end_ms = TIMELINE_MAX_MS + 1; },
             [](const ProjectState &s) {
                 // Only the end is cut here; a start already inside the limit stays, so the clip
                 // is shortened and not shifted.
                 QCOMPARE(clip_of(s, "v2").start_ms, std::int64_t(4000));
                 QCOMPARE(clip_of(s, "v2").end_ms, TIMELINE_MAX_MS);
             }},
            {"overlapping clips on one track stay where they are",
             [](ProjectState &s) { s.layers.at("v2").start_ms = 2000; },
             [](const ProjectState &s) {
                 // v1 runs to 4000 and v2 now starts at 2000, an overlap of 2000 ms on track t0.
                 // Neither the times nor the track may be changed to resolve it.
                 QCOMPARE(clip_of(s, "v1").end_ms, std::int64_t(4000));
                 QCOMPARE(clip_of(s, "v2").start_ms, std::int64_t(2000));
                 QCOMPARE(clip_of(s, "v2").end_ms, std::int64_t(6000));
                 QCOMPARE(clip_of(s, "v2").track_id, QStringLiteral("t0"));
             }},
            {"fade pairs longer than the clip",
             [](ProjectState &s) {
                 // The two visual fades add up to 3000 ms on a 2000 ms clip although each would
                 // fit alone, so the sum must be limited. On v2 a single audio fade of 5000 ms is
                 // already too long.
                 LayerState &x1 = s.layers.at("x1");  // 2000 ms long
                 x1.visual_fade_in_ms = 1500;
                 x1.visual_fade_out_ms = 1500;
                 LayerState &v2 = s.layers.at("v2");  // 2000 ms long
                 v2.fade_in_ms = 5000;
             },
             [](const ProjectState &s) {
                 const LayerState &x1 = clip_of(s, "x1");
                 // How the shortening is shared between the two fades is left open; the row asks
                 // just that the sum fits and that neither fade becomes negative.
                 QVERIFY(x1.visual_fade_in_ms + x1.visual_fade_out_ms <= span(x1));
                 QVERIFY(x1.visual_fade_in_ms >= 0 && x1.visual_fade_out_ms >= 0);
                 const LayerState &v2 = clip_of(s, "v2");
                 QVERIFY(v2.fade_in_ms + v2.fade_out_ms <= span(v2));
             }},
            {"clip on a missing track",
             [](ProjectState &s) { s.layers.at("x1").track_id = QStringLiteral("gone"); },
             [](const ProjectState &s) {
                 // The track is created under the id the clip already carries, so the clip's
                 // reference becomes valid without being rewritten. It goes behind t0 and t1 at
                 // order 2, is named L3, and the clip's z index follows that order.
                 QVERIFY(s.tracks.contains("gone"));
                 QCOMPARE(s.tracks.at("gone").name, QStringLiteral("L3"));
                 QCOMPARE(s.tracks.at("gone").order, std::int64_t(2));
                 QCOMPARE(clip_of(s, "x1").z_index, std::int64_t(2));
             }},
            {"clip without a track id",
             [](ProjectState &s) { s.layers.at("x1").track_id.clear(); },
             [](const ProjectState &s) {
                 const QString id = clip_of(s, "x1").track_id;
                 // The new id is generated, so the row tests its shape: the six characters of the
                 // prefix plus ten more make 16.
                 QVERIFY2(id.startsWith(QStringLiteral("track_")) && id.size() == 16, qPrintable(id));
                 QVERIFY(s.tracks.contains(id));
             }},
            {"loose track orders and kinds",
             [](ProjectState &s) {
                 // Orders are renumbered from 0 without gaps: both tracks at 7 become 0 and 1. The
                 // z index of a clip is then taken from its track, so x1 on t1 goes from 40 to 1.
                 s.tracks.at("t0").order = 7;
                 s.tracks.at("t1").order = 7;  // a tie: creation order decides
                 s.tracks.at("t1").kind = QStringLiteral("audio");
                 s.layers.at("x1").z_index = 40;
             },
             [](const ProjectState &s) {
                 QCOMPARE(s.tracks.at("t0").order, std::int64_t(0));
                 QCOMPARE(s.tracks.at("t1").order, std::int64_t(1));
                 QCOMPARE(s.tracks.at("t1").kind, QStringLiteral("layer"));
                 QCOMPARE(clip_of(s, "x1").z_index, std::int64_t(1));
                 QCOMPARE(clip_of(s, "v1").z_index, std::int64_t(0));
             }},
            {"a floor above the content stays",
             [](ProjectState &s) { s.sequence_duration_floor_ms = 90000; },
             [](const ProjectState &s) { QCOMPARE(s.sequence_duration_floor_ms, std::int64_t(90000)); }},
            {"a floor below the content rises",
             [](ProjectState &s) { s.sequence_duration_floor_ms = 10; },
             [](const ProjectState &s) { QCOMPARE(s.sequence_duration_floor_ms, std::int64_t(6000)); }},
            {"only a clip's z index off its track's rank",
             [](ProjectState &s) { s.layers.at("v2").z_index = 1; },
             [](const ProjectState &s) { QCOMPARE(clip_of(s, "v2").z_index, std::int64_t(0)); }},
            {"only a track of another kind",
             [](ProjectState &s) { s.tracks.at("t0").kind = QStringLiteral("audio"); },
             [](const ProjectState &s) { QCOMPARE(s.tracks.at("t0").kind, QStringLiteral("layer")); }},
            {"only a gap in the track orders",
             [](ProjectState &s) { s.tracks.at("t1").order = 5; },
             [](const ProjectState &s) { QCOMPARE(s.tracks.at("t1").order, std::int64_t(1)); }},
            {"only an audio fade longer than the clip",
             [](ProjectState &s) { s.layers.at("x1").fade_out_ms = 2001; },
             [](const ProjectState &s) { QCOMPARE(clip_of(s, "x1").fade_out_ms, std::int64_t(2000)); }},
            {"fades that fit exactly stay",
             [](ProjectState &s) {
                 // 1200 and 800 add up to exactly the clip's 2000 ms, so the limit on the sum is
                 // inclusive.
                 s.layers.at("x1").visual_fade_in_ms = 1200;
                 s.layers.at("x1").visual_fade_out_ms = 800;
             },
             [](const ProjectState &s) { QCOMPARE(clip_of(s, "x1").visual_fade_in_ms, std::int64_t(1200)); }},
            {"a clip ending on the 100-hour limit stays",
             [](ProjectState &s) {
                 // This is the latest position a clip can have, 1 ms long and ending on the limit,
                 // so it must pass unchanged. The floor is set to the same end, otherwise the
                 // repair would have to raise it.
                 s.layers.at("x1").start_ms = TIMELINE_MAX_MS - 1;
                 s.layers.at("x1").end_ms = TIMELINE_MAX_MS;
                 s.sequence_duration_floor_ms = TIMELINE_MAX_MS;
             },
             [](const ProjectState &s) { QCOMPARE(clip_of(s, "x1").end_ms, TIMELINE_MAX_MS); }},
        };
        for (const RepairRow &row : rows) {
            // Each row starts from a new project, so damage from one row cannot reach the next.
            ProjectState state = small_project();
            state.layers.at("v1").source_in_ms = 9000;  // beyond a shorter replacement file
            state.layers.at("v1").source_out_ms = 12000;
            row.damage(state);
            // The save's check says there is work exactly when the repair
            // changes something.
            const ProjectState damaged = state;
            // The check has to run before the repair, which changes the state in place; the copy
            // taken above is what the result is compared with.
            const bool said = timeline_state_needs_repair(state);
            validate_timeline_state(state);
            // Comparing for equality catches both errors: a check that overlooks damage the repair
            // then mends, and one that reports work where nothing changes.
            QVERIFY2(said == !same_timeline(damaged, state), row.name);

            row.check(state);
            // This stops at the first failing row and adds its name, which the message from inside
            // the lambda lacks.
            if (QTest::currentTestFailed()) QFAIL(row.name);
            // From here on the rules hold for every row: no clip is added or removed, and the
            // source points set on v1 before the damage come through untouched, even when its
            // timeline times are mended.
            QCOMPARE(state.layers.keys(), (QStringList{"v1", "v2", "x1"}));
            QCOMPARE(clip_of(state, "v1").source_in_ms, std::int64_t(9000));
            QCOMPARE(clip_of(state, "v1").source_out_ms, std::int64_t(12000));
            std::int64_t latest_end = 0;
            for (const auto &[id, clip] : state.layers) latest_end = std::max(latest_end, clip.end_ms);
            // The floor may lie above the latest clip end but not below it, so this is not a test
            // for equality.
            QVERIFY2(state.sequence_duration_floor_ms >= latest_end, row.name);
            const QStringList broken = check_project_invariants(state);
            QVERIFY2(broken.isEmpty(), qPrintable(QString::fromLatin1(row.name) + u'\n' + broken.join(u'\n')));

            // A repaired state is left as it is.
            const ProjectState once = state;
            validate_timeline_state(state);
            QCOMPARE(state.tracks.keys(), once.tracks.keys());
            // The check is asked about the copy taken after the first repair. If it still reported
            // work there, it would do so for every project already repaired.
            QVERIFY2(!timeline_state_needs_repair(once), row.name);
            for (const auto &[id, clip] : state.layers) {
                const LayerState &before = once.layers.at(id);
                // Times, z index and track must match clip by clip, so a repair that nudged a clip
                // a little further on each run would fail here.
                QVERIFY2(clip.start_ms == before.start_ms && clip.end_ms == before.end_ms && clip.z_index == before.z_index &&
                             clip.track_id == before.track_id,
                         row.name);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTrackRules)
#include "tst_track_rules.moc"
