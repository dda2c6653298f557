// Timeline track and clip records: copies and the clip order of a row.
#include "timeline/timeline_records.h"
#include "timeline_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

// Checks that a deep copy of a track has clips of its own with equal values, that merging fields
// from a record without clips keeps the existing ones, and that a row's clips sort in a fixed
// order.
class TestTimelineRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void deep_copy_and_merge() {
        TrackPtr t = track("t1", {clip("a", 0, 10)});
        const TimelineTrack copy = t->deep_copy();
        QVERIFY(copy.clips.front() != t->clips.front());
        QCOMPARE(*copy.clips.front(), *t->clips.front());
        TimelineTrack update;
        update.track_id = QStringLiteral("t1");
        update.name = QStringLiteral("new");
        t->merge_fields(update);
        QCOMPARE(t->name, QStringLiteral("new"));
        QCOMPARE(t->clips.size(), std::size_t(1));
    }

    void clips_sort_by_start_end_then_id() {
        // z starts first, at 0. Of the three that start at 10, b ends earliest, at 20; a and c
        // share both times and are ordered by id.
        std::vector<ClipPtr> clips{clip("c", 10, 30), clip("b", 10, 20), clip("a", 10, 30), clip("z", 0, 5)};
        sort_track_clips(clips);
        QCOMPARE(ids_of(clips), (QStringList{"z", "b", "a", "c"}));
    }
};

QTEST_MAIN(TestTimelineRecords)
#include "tst_timeline_records.moc"
