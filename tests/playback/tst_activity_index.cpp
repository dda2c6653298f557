// The timeline activity index: span rules, shared boundaries, the cursors'
// incremental walk against a fresh index, and the preload horizon.
#include "playback/activity_index.h"

#include <QTest>
#include <random>

using namespace velmora;

namespace {

// The entry type stores its times as QVariant, not integers, which is what lets
// malformed_entries_are_skipped() build entries with text or missing times by hand.
ActivityEntry entry(qint64 start, qint64 end, const QString &id) { return {QVariant(start), QVariant(end), id}; }

// Returns a set, so comparisons with active_ids() ignore order.
QSet<QString> ids(std::initializer_list<const char *> names) {
    QSet<QString> out;
    for (const char *n : names) out.insert(QString::fromLatin1(n));
    return out;
}

}  // namespace

class TestActivityIndex : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A clip with end equal to start still covers its start: 500..500 behaves like the half-open
    // span 500..501.
    void zero_length_clip_is_active_for_one_millisecond() {
        TimelineActivityIndex index;
        index.rebuild({entry(500, 500, QStringLiteral("z"))});
        QCOMPARE(index.active_ids(499), QSet<QString>{});
        QCOMPARE(index.active_ids(500), ids({"z"}));
        QCOMPARE(index.active_ids(501), QSet<QString>{});
    }

    void shared_boundary_gives_only_the_incoming_clip() {
        TimelineActivityIndex index;
        index.rebuild({entry(0, 1000, QStringLiteral("a")), entry(1000, 2000, QStringLiteral("b"))});
        // Querying 999 first makes the step to 1000 an incremental one that crosses the end of "a"
        // and the start of "b" at the same instant.
        QCOMPARE(index.active_ids(999), ids({"a"}));
        QCOMPARE(index.active_ids(1000), ids({"b"}));
        // The same answer from scratch (first query after a rebuild).
        index.rebuild({entry(0, 1000, QStringLiteral("a")), entry(1000, 2000, QStringLiteral("b"))});
        QCOMPARE(index.active_ids(1000), ids({"b"}));
    }

    void repeated_query_processes_no_event() {
        TimelineActivityIndex index;
        // The boundaries lie at 0, 50, 100 and 300. A query at 60 has passed the first two, so
        // moving on to 100 crosses just the end of "a".
        index.rebuild({entry(0, 100, QStringLiteral("a")), entry(50, 300, QStringLiteral("b"))});
        const auto first = index.active_ids(60);
        const auto processed = index.events_processed;
        QCOMPARE(index.active_ids(60), first);
        QCOMPARE(index.events_processed, processed);
        // A repeated query still counts as a query, although it walks no event.
        QCOMPARE(index.query_count, 2);
        // Forward by one boundary walks exactly one event.
        QCOMPARE(index.active_ids(100), ids({"b"}));
        QCOMPARE(index.events_processed, processed + 1);
    }

    void forward_jump_over_a_clip_and_backward_recompute() {
        TimelineActivityIndex index;
        index.rebuild({entry(100, 200, QStringLiteral("short")), entry(0, 1000, QStringLiteral("long"))});
        QCOMPARE(index.active_ids(50), ids({"long"}));
        // The jump from 50 to 500 crosses both boundaries of "short", 100 and 200; the end must
        // cancel the start. The next query goes back to 150, inside the clip.
        QCOMPARE(index.active_ids(500), ids({"long"}));  // "short" entered and left between queries
        QCOMPARE(index.active_ids(150), ids({"long", "short"}));
    }

    void incremental_answers_match_a_fresh_index() {
        // Random clips and a random walk of positions (mostly forward, some
        // backward): every answer equals a fresh index's answer.
        std::mt19937 rng(7);
        // The fixed seed gives the same clips on each run. Starts fall in 0..4999 and lengths in
        // 0..799, so overlaps and zero-length clips are possible.
        std::vector<ActivityEntry> entries;
        for (int i = 0; i < 60; ++i) {
            const qint64 start = rng() % 5000;
            entries.push_back(entry(start, start + qint64(rng() % 800), QStringLiteral("c%1").arg(i)));
        }
        TimelineActivityIndex walked;
        walked.rebuild(entries);
        qint64 position = 0;
        for (int step = 0; step < 400; ++step) {
            // An ordinary step moves by -10 to +79 ms and each 17th by -600 to -511 ms. The random
            // value is cast to qint64 before the subtraction, because unsigned arithmetic would
            // wrap instead of going negative.
            position = std::max<qint64>(0, position + qint64(rng() % 90) - (step % 17 == 0 ? 600 : 10));
            // Built anew at each step, so its answer cannot depend on earlier positions.
            TimelineActivityIndex fresh;
            fresh.rebuild(entries);
            QCOMPARE(walked.active_ids(position), fresh.active_ids(position));
        }
    }

    void malformed_entries_are_skipped() {
        TimelineActivityIndex index;
        index.rebuild({{QVariant(QStringLiteral("soon")), QVariant(10), QStringLiteral("text-time")},
                       {QVariant(), QVariant(10), QStringLiteral("no-start")},
                       entry(0, 10, QString()),
                       entry(-50, 10, QStringLiteral("negative")),
                       {QVariant(2.9), QVariant(7.8), QStringLiteral("real")}});
        // Text times, a missing start and an empty id drop an entry; a negative start does not.
        QCOMPARE(index.entry_count(), 2);
        QCOMPARE(index.active_ids(0), ids({"negative"}));
        QCOMPARE(index.active_ids(-5), ids({"negative"}));  // negative positions count as 0
        // Real times are cut, not rounded: 2.9..7.8 becomes 2..7. Rounding would give 3..8, making
        // "real" inactive at 2 and active at 7.
        QCOMPARE(index.active_ids(2), ids({"negative", "real"}));
        QCOMPARE(index.active_ids(7), ids({"negative"}));
        QCOMPARE(index.rebuild_count, 1);
    }

    void future_ids_horizon_rules() {
        TimelineActivityIndex index;
        index.rebuild({entry(1000, 2000, QStringLiteral("b")), entry(1000, 2000, QStringLiteral("a")),
                       entry(500, 900, QStringLiteral("now")), entry(1500, 1600, QStringLiteral("later"))});
        QCOMPARE(index.future_ids(500, 0), QStringList{});
        // Starting exactly at p: excluded; at p + horizon: included; ties by id.
        QCOMPARE(index.future_ids(500, 500), (QStringList{"a", "b"}));
        // The window reaches 500 + 1000 = 1500, exactly where "later" starts. Results are ordered
        // by start first, then id.
        QCOMPARE(index.future_ids(500, 1000), (QStringList{"a", "b", "later"}));
        const auto queries = index.query_count;
        index.future_ids(0, 10000);
        // Looking ahead leaves the query count alone, so the counter reflects active_ids() calls.
        QCOMPARE(index.query_count, queries);
    }

    void rebuild_resets_the_cursors() {
        TimelineActivityIndex index;
        index.rebuild({entry(0, 100, QStringLiteral("a"))});
        // Moves the cursors to 50 before the rebuild, so leftover state would show in the next
        // answer.
        QCOMPARE(index.active_ids(50), ids({"a"}));
        index.rebuild({entry(0, 100, QStringLiteral("a")), entry(10, 20, QStringLiteral("b"))});
        // The first query after a rebuild answers for the new clips.
        QCOMPARE(index.active_ids(15), ids({"a", "b"}));
        // Called without entries, rebuild() empties the index.
        index.rebuild();
        QCOMPARE(index.entry_count(), 0);
        QCOMPARE(index.active_ids(15), QSet<QString>{});
    }
};

QTEST_APPLESS_MAIN(TestActivityIndex)
#include "tst_activity_index.moc"
