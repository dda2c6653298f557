// The decisions of a synchronisation pass: playback roles, the visit
// order, entries and exits, managed players and the opacity push rule.
#include "playback/sync_plan.h"

#include <QTest>

using namespace velmora;

namespace {

// Gives every test a clip that has a playback role through its picture alone. The audio fields
// keep their defaults, so a test that flips one flag afterwards sees the effect of that flag only.
SyncClip clip(const QString &id, qint64 start, qint64 end, int z = 0) {
    SyncClip c;
    c.layer_id = id;
    c.start_ms = start;
    c.end_ms = end;
    c.z_index = z;
    c.visual_enabled = true;
    return c;
}

}  // namespace

class TestSyncPlan : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void playback_roles() {
        SyncClip c = clip("a", 0, 10);
        QVERIFY(has_playback_role(c));
        c.visual_enabled = false;
        c.audio_enabled = true;
        QVERIFY(!has_playback_role(c));  // sound switched on but nothing probed
        c.has_audio_stream = true;
        QVERIFY(has_playback_role(c));
    }

    void desired_excludes_teardown_and_pending_probe() {
        QHash<QString, SyncClip> clips;
        clips.insert("a", clip("a", 0, 10));
        clips.insert("b", clip("b", 0, 10));
        clips["b"].held_by_teardown = true;
        clips.insert("c", clip("c", 0, 10));
        clips["c"].source_refresh_pending = true;
        // All three stored clips have their picture on, so only the two flags can drop "b" and
        // "c". "gone" has no entry in the hash and is skipped.
        QCOMPARE(desired_player_ids({"a", "b", "c", "gone"}, clips), QSet<QString>{"a"});
    }

    void scan_uses_the_clips_own_span() {
        // Without the index a clip whose end equals its start is never active.
        const QList<SyncClip> clips{clip("zero", 500, 500), clip("a", 0, 500), clip("b", 500, 900)};
        // The span is half-open: at 500 "a" has just ended and "b" has just begun, so a cut never
        // has both active.
        QCOMPARE(active_ids_by_scan(clips, 500), QSet<QString>{"b"});
    }

    void visit_order_serves_the_preferred_clip_first() {
        QHash<QString, SyncClip> clips;
        clips.insert("low", clip("low", 0, 10, 1));
        clips.insert("high", clip("high", 0, 10, 5));
        clips.insert("left", clip("left", 0, 10, 0));
        const QSet<QString> active{"low", "high"};
        // "left" has the lowest z_index but is not active, so it comes after both active clips.
        QCOMPARE(transition_order({"low", "high", "left"}, active, std::nullopt, clips),
                 (QStringList{"low", "high", "left"}));
        QCOMPARE(transition_order({"low", "high", "left"}, active, QStringLiteral("high"), clips),
                 (QStringList{"high", "low", "left"}));
    }

    void entries_exits_and_managed_players() {
        // The current set comes first and the previous one second; "b" is in both and counts as
        // neither entry nor exit.
        const auto change = activity_change({"b", "c"}, {"a", "b"});
        QCOMPARE(change.entered, QStringList{"c"});
        QCOMPARE(change.exited, QStringList{"a"});
        QVERIFY(change.changed());
        QVERIFY(!activity_change({"a"}, {"a"}).changed());
        // The groups are joined in argument order and an id keeps its first place: "b" and "d"
        // come up again later and are not repeated.
        QCOMPARE(managed_player_ids({"b", "c"}, {"d"}, {"a", "b"}, {"d", "e"}),
                 (QStringList{"b", "c", "d", "a", "e"}));
    }

    void opacity_is_pushed_only_on_change() {
        QVERIFY(opacity_push_needed(std::nullopt, 1.0));
        // The differences are 0.0019 and 0.0021, which puts the threshold at about 0.002. With no
        // earlier value, as above, a push is needed.
        QVERIFY(!opacity_push_needed(0.5, 0.5019));
        QVERIFY(opacity_push_needed(0.5, 0.5021));
    }
};

QTEST_APPLESS_MAIN(TestSyncPlan)
#include "tst_sync_plan.moc"
