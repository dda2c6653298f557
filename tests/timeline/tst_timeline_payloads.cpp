// The timeline's copies of the project: display order, clip order, colours.
#include "support/history_fixtures.h"
#include "timeline/timeline_payloads.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::timeline;
using namespace velmora::testing;

class TestTimelinePayloads : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tracks_top_first_clips_sorted_and_palette_by_position() {
        ProjectState state = small_project();
        add_clip(state, make_clip(QStringLiteral("v0"), ClipKind::Image, QStringLiteral("t0"), 0, 0, 2000));
        LayerState matte = make_clip(QStringLiteral("m"), ClipKind::Color, QStringLiteral("t1"), 1, 0, 500);
        matte.matte_color = QStringLiteral("#112233");
        add_clip(state, matte);
        state.tracks.at("t0").locked = true;
        TimelinePayloadOptions options;
        options.track_heights.insert(QStringLiteral("t1"), 120);
        const auto tracks = build_timeline_tracks(state, options);
        QCOMPARE(tracks.size(), std::size_t(2));
        QCOMPARE(tracks[0]->track_id, QStringLiteral("t1"));
        QCOMPARE(tracks[0]->display_height, std::optional<std::int64_t>(120));
        QCOMPARE(tracks[1]->display_height, std::optional<std::int64_t>(86));
        // t0: v0 (0..2000) before v1 (0..4000) by end, then v2.
        QStringList ids;
        for (const ClipPtr &c : tracks[1]->clips) ids << c->layer_id;
        QCOMPARE(ids, (QStringList{"v0", "v1", "v2"}));
        QVERIFY(tracks[1]->clips[0]->locked);
        // Colours: track index 1 + clip index, modulo 8; the matte keeps its own.
        QCOMPARE(tracks[1]->clips[0]->color, QStringLiteral("#9b6fd1"));
        QCOMPARE(tracks[1]->clips[2]->color, QStringLiteral("#d99032"));
        QCOMPARE(tracks[0]->clips[0]->color, QStringLiteral("#112233"));
        QCOMPARE(tracks[0]->clips[1]->color, QStringLiteral("#9b6fd1"));
        QVERIFY(!tracks[1]->has_audio);  // no probed audio stream
    }
};

QTEST_GUILESS_MAIN(TestTimelinePayloads)
#include "tst_timeline_payloads.moc"
