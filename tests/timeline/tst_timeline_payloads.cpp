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

    // The per-clip patch, applied to rows drawn from the state before an
    // edit, gives what a full rebuild from the state after draws: the edited
    // clip anew, and the clips whose colour moved with their place.  Edits
    // that change a row's membership are refused, so the rows are rebuilt.
    void clip_patch_matches_a_rebuild_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("patched");
        QTest::addColumn<QStringList>("updated");
        QTest::newRow("move within the row") << "move" << true << QStringList{"v2"};
        QTest::newRow("move past a neighbour") << "reorder" << true << QStringList{"v1", "v2"};
        QTest::newRow("opacity") << "opacity" << true << QStringList{"x1"};
        QTest::newRow("other row") << "track" << false << QStringList{};
        QTest::newRow("clip unknown to the rows") << "unknown" << false << QStringList{};
    }
    void clip_patch_matches_a_rebuild() {
        QFETCH(QString, edit);
        QFETCH(bool, patched);
        QFETCH(QStringList, updated);
        ProjectState state = small_project();
        const std::vector<TrackPtr> drawn = build_timeline_tracks(state);
        QHash<QString, ClipRecord> current;
        for (int row = 0; row < int(drawn.size()); ++row)
            for (const ClipPtr &clip : drawn[std::size_t(row)]->clips) current.insert(clip->layer_id, {row, drawn[std::size_t(row)], clip});
        QSet<QString> changed;
        if (edit == "move") {
            state.layers.at("v2").start_ms = 4500;
            state.layers.at("v2").end_ms = 6500;
            changed = {"v2"};
        } else if (edit == "reorder") {
            state.layers.at("v2").start_ms = 0;  // now drawn first: both colours swap
            state.layers.at("v2").end_ms = 2000;
            changed = {"v2"};
        } else if (edit == "opacity") {
            state.layers.at("x1").opacity = 0.5;
            changed = {"x1"};
        } else if (edit == "track") {
            state.layers.at("v2").track_id = "t1";
            state.layers.at("v2").z_index = 1;
            changed = {"v2"};
        } else {
            add_clip(state, make_clip("x2", ClipKind::Text, "t1", 1, 3000, 3500));
            changed = {"x2"};
        }
        const std::optional<TimelinePatch> patch = timeline_clip_patch(state, {}, changed, current);
        QCOMPARE(patch.has_value(), patched);
        if (!patch) return;
        QStringList ids;
        for (const auto &[id, clip] : patch->clip_updates) ids << id;
        ids.sort();
        QCOMPARE(ids, updated);
        const std::vector<TrackPtr> rebuilt = build_timeline_tracks(state);
        for (const auto &[id, clip] : patch->clip_updates) {
            const TimelineClip *expected = nullptr;
            for (const TrackPtr &track : rebuilt)
                for (const ClipPtr &c : track->clips)
                    if (c->layer_id == id) expected = c.get();
            QVERIFY(expected);
            QCOMPARE(clip.start_ms, expected->start_ms);
            QCOMPARE(clip.end_ms, expected->end_ms);
            QCOMPARE(clip.color, expected->color);
            QCOMPARE(clip.opacity, expected->opacity);
            QCOMPARE(clip.track_id, expected->track_id);
        }
    }
};

QTEST_GUILESS_MAIN(TestTimelinePayloads)
#include "tst_timeline_payloads.moc"
