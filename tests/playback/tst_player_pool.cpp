// The preview player budget: loaded and hard caps, which requests create,
// wait or are refused, the waiting list's generations, the trim's choice
// of evictions, and the proxy fallback.
#include "playback/player_pool.h"

#include "support/test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace velmora;

// Checks the arithmetic and choices that keep the number of preview players bounded. The caps say
// how many players may exist, a request is judged against the hard cap, a request that has to wait
// is kept in PendingPlayerSyncs, and the trim picks players to evict so that slots come free. The
// trim offers each eviction to a callback, which stands in for the retirement queue and answers
// whether it was newly taken. Every test builds its own inputs, mostly on a default PoolBudget, so
// the expected numbers depend on that budget's defaults.
class TestPlayerPool : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hard_cap_follows_the_last_pass_data() {
        QTest::addColumn<int>("wanted");
        QTest::addColumn<int>("reserve_hint");
        QTest::addColumn<int>("cap");
        QTest::newRow("playing, nine wanted") << 9 << 2 << 11;
        QTest::newRow("playing, eight wanted") << 8 << 2 << 10;
        QTest::newRow("playing, three wanted") << 3 << 2 << 10;
        QTest::newRow("paused, three wanted") << 3 << 0 << 8;
        QTest::newRow("paused, twelve wanted") << 12 << 0 << 12;
        // The hint is limited to 2, so 7 adds no more than the playing rows do: 8 + 2 = 10.
        QTest::newRow("reserve hint above the maximum") << 3 << 7 << 10;
    }
    void hard_cap_follows_the_last_pass() {
        QFETCH(int, wanted);
        QFETCH(int, reserve_hint);
        QFETCH(int, cap);
        // The rows fit max(8, wanted) + min(reserve_hint, 2): nine wanted give 9 + 2 = 11, three
        // wanted are raised to 8 first and give 10, twelve while paused stay 12.
        QCOMPARE(player_hard_cap(PoolBudget{}, wanted, 0, reserve_hint), cap);
    }

    void loaded_cap_reserve_rules() {
        PoolBudget budget;
        QCOMPARE(effective_loaded_cap(budget, 2, std::nullopt, false), 8);
        QCOMPARE(effective_loaded_cap(budget, 2, std::nullopt, true), 10);  // cut work registered
        budget.hot_preroll_enabled = false;
        // Switching hot preroll off removes the reserve even though a 2 is passed explicitly and
        // cut work is registered: 8, not 10.
        QCOMPARE(effective_loaded_cap(budget, 2, 2, true), 8);
        // A negative count must not pull the cap below its base of 8.
        QCOMPARE(effective_loaded_cap(budget, -4, std::nullopt, false), 8);
    }

    void player_requests_data() {
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("backlog");
        QTest::addColumn<int>("live");
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("blocked");
        QTest::addColumn<int>("verdict");
        using V = PlayerRequestVerdict;
        const ClipKind video = ClipKind::Video;
        QTest::newRow("required under the cap") << true << true << 3 << video << false << false << int(V::Create);
        // Differs from the row above only in required: three live players are far below the cap of
        // 10, so the eviction backlog alone turns a preload away.
        QTest::newRow("preload during a backlog") << false << true << 3 << video << false << false << int(V::Refused);
        QTest::newRow("required at the cap waits") << true << false << 10 << video << false << false << int(V::Deferred);
        QTest::newRow("preload at the cap") << false << false << 10 << video << false << false << int(V::Refused);
        QTest::newRow("text never gets a player") << true << false << 0 << ClipKind::Text << false << false
                                                  << int(V::Unplayable);
        QTest::newRow("audio clip") << true << false << 0 << ClipKind::Audio << false << false << int(V::Create);
        QTest::newRow("offline") << true << false << 0 << video << true << false << int(V::Unplayable);
        // Same load as the row that waits at the cap, but the block wins, so the request is
        // refused and not put on the waiting list.
        QTest::newRow("export suspension defers nothing") << true << false << 10 << video << false << true
                                                          << int(V::Refused);
    }
    void player_requests() {
        QFETCH(bool, required);
        QFETCH(bool, backlog);
        QFETCH(int, live);
        QFETCH(ClipKind, kind);
        QFETCH(bool, offline);
        QFETCH(bool, blocked);
        QFETCH(int, verdict);
        PlayerRequest request;
        request.required = required;
        request.eviction_backlogged = backlog;
        request.live_player_count = live;
        request.hard_cap = 10;
        request.kind = kind;
        request.offline = offline;
        // Held true in every row, so an Unplayable verdict comes from the clip kind or the offline
        // flag and not from the source.
        request.source_is_file = true;
        request.suspended_or_blocked = blocked;
        // Compared as int because the table stores the verdict in an int column.
        QCOMPARE(int(decide_player_request(request)), verdict);
    }

    void deferral_keeps_the_newest_generation() {
        PendingPlayerSyncs pending;
        QVERIFY(pending.defer(QStringLiteral("a"), 100, 7));
        // Generation 5 is older than the stored 7, so the call reports false and the entry keeps
        // its generation.
        QVERIFY(!pending.defer(QStringLiteral("a"), 200, 5));
        QCOMPARE(pending.entry(QStringLiteral("a"))->second, 7);
        // An equal generation is accepted and replaces the stored position, so a repeated request
        // moves the clip from 100 to 300.
        QVERIFY(pending.defer(QStringLiteral("a"), 300, 7));
        QCOMPARE(pending.entry(QStringLiteral("a"))->first, 300);
        pending.defer(QStringLiteral("b"), 0, 9);
        pending.defer(QStringLiteral("c"), 0, 9);
        QCOMPARE(*pending.retry_candidate(), QStringLiteral("b"));  // largest, first entered on a tie
        // Drops b, the current candidate. Of the two left, c with generation 9 beats a with 7.
        pending.retain({QStringLiteral("a"), QStringLiteral("c")});
        // The parentheses keep the comma inside the braces from splitting the macro's arguments.
        QCOMPARE(pending.entries().keys(), (QList<QString>{"a", "c"}));
        QCOMPARE(*pending.retry_candidate(), QStringLiteral("c"));
    }

    void trim_counts_refused_evictions_out() {
        // Ten loaded, cap 8, the two oldest idle players already queued.
        TrimInput input;
        // The number is the age stamp, lower meaning older, so p0 and p1 are the first candidates.
        for (int i = 0; i < 10; ++i) input.loaded.append({QStringLiteral("p%1").arg(i), qint64(100 + i), false});
        const QSet<QString> already{QStringLiteral("p0"), QStringLiteral("p1")};
        QStringList offered;
        const auto queued = plan_cache_trim(PoolBudget{}, input, [&](const TrimEviction &e) {
            offered.append(e.layer_id);
            // False means the player was already queued. The trim still counts it towards the
            // surplus of 10 - 8 = 2, or it would go on to p2 and evict more than needed on each
            // pass.
            return !already.contains(e.layer_id);
        });
        QCOMPARE(offered, (QStringList{"p0", "p1"}));
        QVERIFY(queued.isEmpty());
    }

    void trim_evicts_oldest_idle_unprotected() {
        TrimInput input;
        input.loaded = {{"active", 1, false}, {"hot", 2, false}, {"old", 3, false}, {"retiring", 0, false},
                        {"newer", 9, false}, {"mid", 5, false}, {"x1", 10, false}, {"x2", 11, false},
                        {"x3", 12, false}, {"x4", 13, false}, {"x5", 14, false}, {"x6", 15, false}};
        // Index 3 is the entry named retiring, so the order of the list above matters. Its stamp
        // of 0 is the lowest, and without this flag it would be the first choice.
        input.loaded[3].being_retired = true;
        input.keep_ids = {QStringLiteral("active")};
        input.protected_ids = {QStringLiteral("hot")};  // cap 8 + 2 reserve = 10
        // The callback accepts everything, so the result shows the trim's own order. By stamp,
        // retiring, active and hot come first but are ruled out, which leaves old (3) and mid (5)
        // ahead of newer (9).
        const auto queued = plan_cache_trim(PoolBudget{}, input, [](const TrimEviction &) { return true; });
        QCOMPARE(queued.size(), 2);
        QCOMPARE(queued[0].layer_id, QStringLiteral("old"));
        QCOMPARE(queued[1].layer_id, QStringLiteral("mid"));
        QCOMPARE(queued[0].reason, QStringLiteral("cache-trim"));
    }

    void waiting_clip_gets_one_replacement() {
        TrimInput input;
        for (int i = 0; i < 10; ++i) input.loaded.append({QStringLiteral("p%1").arg(i), qint64(i), false});
        input.pending_player_sync = true;
        // Live players equal the hard cap, so the waiting clip cannot get a player until one goes.
        input.live_player_count = 10;
        input.hard_cap = 10;
        input.protected_ids = {QStringLiteral("p9")};
        const QSet<QString> queued_already{QStringLiteral("p0")};
        const auto queued = plan_cache_trim(PoolBudget{}, input, [&](const TrimEviction &e) {
            return !queued_already.contains(e.layer_id);
        });
        // Refusing p0 does not use up the replacement: the search moves on to p1, the next oldest,
        // and stops after one acceptance.
        QCOMPARE(queued.size(), 1);
        QCOMPARE(queued[0].layer_id, QStringLiteral("p1"));
        QCOMPARE(queued[0].reason, QStringLiteral("pending-active-replacement"));
        // With every player active or protected, nothing can be queued: the clip waits.
        for (const auto &p : input.loaded) input.keep_ids.insert(p.layer_id);
        // The callback would accept anything, so an empty list means that no player was eligible,
        // even with a clip waiting.
        QVERIFY(plan_cache_trim(PoolBudget{}, input, [](const TrimEviction &) { return true; }).isEmpty());
        // A retirement already under way frees the slot: no replacement.
        input.keep_ids.clear();
        input.primary_retirement_in_progress = true;
        // Clearing keep_ids made p0 to p8 eligible again, so the empty result is due to the
        // retirement flag alone.
        QVERIFY(plan_cache_trim(PoolBudget{}, input, [](const TrimEviction &) { return true; }).isEmpty());
    }

    void deleted_proxy_falls_back_to_the_source() {
        QTemporaryDir dir;
        const QString proxy = dir.filePath(QStringLiteral("proxy.mp4"));
        const QString source = dir.filePath(QStringLiteral("source.mp4"));
        QFile f(proxy);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Nothing is written: an empty file is enough, since the choice below turns on the proxy
        // being there.
        f.close();
        QCOMPARE(effective_preview_media_path(proxy, source), proxy);
        QVERIFY(QFile::remove(proxy));
        // The path is looked up again on each call, so the same arguments now give the source.
        // That file is never created here, so the fallback is returned without having to exist.
        QCOMPARE(effective_preview_media_path(proxy, source), source);
        QCOMPARE(effective_preview_media_path(std::nullopt, source), source);
    }

    void serials_are_never_reused() {
        PlayerSerials serials;
        const auto a = serials.next();
        const auto b = serials.next();
        // Zero is never the first serial handed out, and a later serial is strictly larger, so two
        // players cannot be mistaken for each other.
        QVERIFY(a != 0 && b > a);
    }
};

// The temporary directory and file checks above work without an application object, so none is
// created.
QTEST_APPLESS_MAIN(TestPlayerPool)
#include "tst_player_pool.moc"
