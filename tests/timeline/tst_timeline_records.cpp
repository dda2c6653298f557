// Reading timeline track and clip payloads: defaults, tolerance of values of
// the wrong kind, copies and the clip order of a row.
#include "timeline/timeline_records.h"
#include "timeline_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::timeline::testing;

class TestTimelineRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void display_height_must_be_an_integer_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<qint64>("expected");  // -1: no height
        QTest::newRow("integer") << R"({"track_id":"t","display_height":120})" << qint64(120);
        QTest::newRow("real") << R"({"track_id":"t","display_height":120.5})" << qint64(-1);
        QTest::newRow("text") << R"({"track_id":"t","display_height":"120"})" << qint64(-1);
        QTest::newRow("absent") << R"({"track_id":"t"})" << qint64(-1);
    }
    void display_height_must_be_an_integer() {
        QFETCH(QString, payload);
        QFETCH(qint64, expected);
        const TimelineTrack t = TimelineTrack::from_json(json_parse(payload));
        QCOMPARE(t.display_height.value_or(-1), std::int64_t(expected));
    }

    void clip_payload_is_read_tolerantly() {
        const Json payload = json_parse(QStringLiteral(R"({
            "layer_id": "c1", "track_id": "t1", "name": 7, "kind": "audio",
            "start_ms": "100", "end_ms": 250.9, "opacity": "x",
            "keyframes": [30, "oops", 10, 20.0],
            "opacity_keyframes": [{"time_ms": 5, "opacity": 0.5}, "bad", {"opacity": 1}, {"time_ms": "x"}],
            "audio_volume": 0.5,
            "audio_keyframes": [{"time_ms": 0}, {"time_ms": 10, "volume": "loud"}, {"time_ms": 20, "volume": 2}],
            "has_audio_source": 1, "visible": false,
            "waveform": {"peaks": [0, 128, 300], "points_per_second": 40, "duration_ms": 75}
        })"));
        const TimelineClip c = TimelineClip::from_json(payload);
        QCOMPARE(c.name, QStringLiteral("7"));
        QCOMPARE(c.start_ms, std::int64_t(100));
        QCOMPARE(c.end_ms, std::int64_t(250));
        QCOMPARE(c.opacity, 1.0);
        QCOMPARE(c.keyframes, (std::vector<std::int64_t>{10, 20, 30}));
        QCOMPARE(c.opacity_keyframes, (std::vector<OpacityKeyframe>{{5, 0.5}}));
        QCOMPARE(c.audio_keyframes, (std::vector<VolumeKeyframe>{{0, 0.5}, {20, 2.0}}));
        QVERIFY(c.has_audio_source);
        QVERIFY(!c.visible);
        QCOMPARE(c.waveform.peaks, QByteArray("\x00\x80\xff", 3));
        QCOMPARE(TimelineClip::from_json(Json::array()), TimelineClip{});
    }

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
        std::vector<ClipPtr> clips{clip("c", 10, 30), clip("b", 10, 20), clip("a", 10, 30), clip("z", 0, 5)};
        sort_track_clips(clips);
        QCOMPARE(ids_of(clips), (QStringList{"z", "b", "a", "c"}));
    }
};

QTEST_MAIN(TestTimelineRecords)
#include "tst_timeline_records.moc"
