// Swapping a track with its neighbour in the stacking order: which rows
// trade places, what refuses, what leaves the state untouched, and the clip
// z values that follow.
#include "support/history_fixtures.h"
#include "timeline/track_editing.h"
#include "timeline/track_order.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using velmora::testing::add_clip;
using velmora::testing::add_track;
using velmora::testing::make_clip;
using velmora::testing::make_track;

namespace {

// Three tracks, displayed top to bottom as top, mid, bottom; one clip each.
ProjectState three_tracks(const QString &locked = QString()) {
    // A higher order means closer to the top, so the tracks go in bottom first. Each clip's
    // z_index equals its track's order, so the state starts out consistent.
    ProjectState state;
    add_track(state, make_track(QStringLiteral("bottom"), 0));
    add_track(state, make_track(QStringLiteral("mid"), 1));
    add_track(state, make_track(QStringLiteral("top"), 2));
    add_clip(state, make_clip(QStringLiteral("c_bottom"), ClipKind::Text, QStringLiteral("bottom"), 0, 0, 1000));
    add_clip(state, make_clip(QStringLiteral("c_mid"), ClipKind::Text, QStringLiteral("mid"), 1, 0, 1000));
    add_clip(state, make_clip(QStringLiteral("c_top"), ClipKind::Text, QStringLiteral("top"), 2, 0, 1000));
    // An empty name locks nothing. Any other name must be one of the three tracks, because the
    // result of find is dereferenced unchecked.
    if (!locked.isEmpty()) state.tracks.find(locked)->locked = true;
    return state;
}

// Tracks and clips exactly alike, in the same order.
bool same_tracks_and_clips(const ProjectState &a, const ProjectState &b) {
    // Comparing the key lists first covers the order of entries and also guarantees that every
    // lookup in b below finds something to dereference.
    if (a.tracks.keys() != b.tracks.keys() || a.layers.keys() != b.layers.keys()) return false;
    for (const auto &[id, track] : a.tracks)
        if (!(track == *b.tracks.find(id))) return false;
    for (const auto &[id, clip] : a.layers)
        if (!(clip == *b.layers.find(id))) return false;
    return true;
}

// Lists the track ids topmost first, which is the form the display column of the table uses.
QStringList display_order(const ProjectState &state) {
    QStringList out;
    for (const TrackState *track : ordered_tracks(state)) out << track->track_id;
    return out;
}

}  // namespace

// Lets the enum travel through the test table as a column type of its own. The macro belongs at
// global scope, and it has to come before addColumn and QFETCH use the type.
Q_DECLARE_METATYPE(velmora::timeline::TrackSwapOutcome)

class TestTrackOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Direction -1 moves a track towards the top of the display and 1 towards the bottom. The
    // locked column names the one track to lock, or is empty for none.
    void swaps_and_refusals_data() {
        QTest::addColumn<QString>("track");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<TrackSwapOutcome>("outcome");
        QTest::addColumn<QStringList>("display");
        const QStringList unchanged{"top", "mid", "bottom"};
        QTest::newRow("mid up") << "mid" << -1 << "" << TrackSwapOutcome::Swapped << QStringList{"mid", "top", "bottom"};
        QTest::newRow("mid down") << "mid" << 1 << "" << TrackSwapOutcome::Swapped << QStringList{"top", "bottom", "mid"};
        QTest::newRow("bottom up") << "bottom" << -1 << "" << TrackSwapOutcome::Swapped << QStringList{"top", "bottom", "mid"};
        QTest::newRow("top up: at the end") << "top" << -1 << "" << TrackSwapOutcome::AtEnd << unchanged;
        QTest::newRow("bottom down: at the end") << "bottom" << 1 << "" << TrackSwapOutcome::AtEnd << unchanged;
        QTest::newRow("locked track") << "mid" << -1 << "mid" << TrackSwapOutcome::Locked << unchanged;
        QTest::newRow("locked neighbour") << "mid" << -1 << "top" << TrackSwapOutcome::Locked << unchanged;
        // The top track has no neighbour above, yet the expected outcome is Locked and not AtEnd:
        // a lock on the track itself takes precedence over the end of the list.
        QTest::newRow("locked track at an end") << "top" << -1 << "top" << TrackSwapOutcome::Locked << unchanged;
        // Moving mid down involves only mid and bottom, so the lock on top must not stop it.
        QTest::newRow("locked track elsewhere") << "mid" << 1 << "top" << TrackSwapOutcome::Swapped
                                                << QStringList{"top", "bottom", "mid"};
        QTest::newRow("unknown track") << "nope" << -1 << "" << TrackSwapOutcome::Missing << unchanged;
        // Only -1 and 1 are directions. Anything else gives Missing, the same outcome as an
        // unknown track, and 2 does not mean a jump over two rows.
        QTest::newRow("direction 0") << "mid" << 0 << "" << TrackSwapOutcome::Missing << unchanged;
        QTest::newRow("direction 2") << "mid" << 2 << "" << TrackSwapOutcome::Missing << unchanged;
    }
    void swaps_and_refusals() {
        QFETCH(QString, track);
        QFETCH(int, direction);
        QFETCH(QString, locked);
        QFETCH(TrackSwapOutcome, outcome);
        QFETCH(QStringList, display);
        ProjectState state = three_tracks(locked);
        // A full copy taken before the call, used to prove that a refusal changed nothing and that
        // a swap left the third track alone.
        const ProjectState before = state;
        const TrackSwapResult result = swap_track_with_neighbour(state, track, direction);
        QCOMPARE(result.outcome, outcome);
        QCOMPARE(display_order(state), display);
        // A refusal must leave tracks and clips exactly as they were. The checks after this block
        // apply only to a completed swap.
        if (outcome != TrackSwapOutcome::Swapped) {
            QVERIFY(same_tracks_and_clips(state, before));
            return;
        }
        // The clips stack with their tracks.
        const QStringList broken = check_project_invariants(state);
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
        // Clip ids are "c_" plus the track id, so the displayed ends lead straight to their clips.
        // After "mid up" the display is mid, top, bottom, so c_mid must have z 2 and c_bottom z 0.
        QCOMPARE(state.layers.find(QStringLiteral("c_") + display.first())->z_index, std::int64_t(2));
        QCOMPARE(state.layers.find(QStringLiteral("c_") + display.last())->z_index, std::int64_t(0));
        // Only the two tracks that traded places changed.
        for (const auto &[id, t] : state.tracks)
            if (id != track && id != result.neighbour_id) QCOMPARE(t.order, before.tracks.find(id)->order);
    }

    // Exchanging 3 with 3 would leave the display as it was, so the swap has to give the tied
    // tracks distinct orders.
    void equal_orders_still_swap_visibly() {
        // Documents from older versions may share order values; the display
        // then follows creation order, which a swap of values cannot move.
        ProjectState state;
        add_track(state, make_track(QStringLiteral("a"), 3));
        add_track(state, make_track(QStringLiteral("b"), 3));
        // This track lies below the tied pair and must stay last through both swaps.
        add_track(state, make_track(QStringLiteral("c"), 0));
        QCOMPARE(display_order(state), (QStringList{"a", "b", "c"}));
        const TrackSwapResult result = swap_track_with_neighbour(state, QStringLiteral("b"), -1);
        QCOMPARE(result.outcome, TrackSwapOutcome::Swapped);
        QCOMPARE(result.neighbour_id, QStringLiteral("a"));
        QCOMPARE(display_order(state), (QStringList{"b", "a", "c"}));
        // And back again restores the display.
        QCOMPARE(swap_track_with_neighbour(state, QStringLiteral("b"), 1).outcome, TrackSwapOutcome::Swapped);
        QCOMPARE(display_order(state), (QStringList{"a", "b", "c"}));
    }

    // A lone track is top and bottom at once, so both directions end in AtEnd and not in Missing.
    void single_track_has_no_neighbour() {
        ProjectState state;
        add_track(state, make_track(QStringLiteral("only"), 0));
        for (int direction : {-1, 1})
            QCOMPARE(swap_track_with_neighbour(state, QStringLiteral("only"), direction).outcome, TrackSwapOutcome::AtEnd);
    }
};

// No window system is needed, since only state is tested.
QTEST_GUILESS_MAIN(TestTrackOrder)
#include "tst_track_order.moc"
