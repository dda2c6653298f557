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
    void tracks_top_first_clips_sorted_and_palette_by_clip() {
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
        // Colours: each clip its own palette entry; the matte keeps its own.
        for (const ClipPtr &c : tracks[1]->clips)
            QCOMPARE(c->color, QString::fromLatin1(clip_palette()[std::size_t(clip_palette_index(c->layer_id))]));
        QCOMPARE(tracks[0]->clips[0]->color, QStringLiteral("#112233"));
        QVERIFY(!tracks[1]->has_audio);  // no probed audio stream
    }

    // A clip keeps its colour: a track added above every row, a clip moved
    // before it on its row and a reload of the same project draw it in the
    // colour it had.  The palette is used: eight clips do not all share one.
    void a_clip_keeps_its_colour() {
        ProjectState state = small_project();
        for (int i = 0; i < 8; ++i)
            add_clip(state, make_clip(QStringLiteral("c%1").arg(i), ClipKind::Text, QStringLiteral("t1"), 1, 4000 + i * 100,
                                      4000 + i * 100 + 50));
        const auto colours = [](const std::vector<TrackPtr> &tracks) {
            QHash<QString, QString> out;
            for (const TrackPtr &t : tracks)
                for (const ClipPtr &c : t->clips) out.insert(c->layer_id, c->color);
            return out;
        };
        const QHash<QString, QString> before = colours(build_timeline_tracks(state));
        QSet<QString> distinct(before.begin(), before.end());
        QVERIFY2(distinct.size() >= 4, "the clips should spread over the palette");
        add_track(state, make_track(QStringLiteral("top"), 2));
        add_clip(state, make_clip(QStringLiteral("new"), ClipKind::Text, QStringLiteral("t1"), 1, 0, 500));
        QHash<QString, QString> after = colours(build_timeline_tracks(state));
        after.remove(QStringLiteral("new"));
        QCOMPARE(after, before);
    }

    // The per-clip patch, applied to rows drawn from the state before an
    // edit, gives what a full rebuild from the state after draws: the edited
    // clip anew and nothing else (no colour moves with a place).  Edits
    // that change a row's membership are refused, so the rows are rebuilt.
    void clip_patch_matches_a_rebuild_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("patched");
        QTest::addColumn<QStringList>("updated");
        QTest::newRow("move within the row") << "move" << true << QStringList{"v2"};
        QTest::newRow("move past a neighbour") << "reorder" << true << QStringList{"v2"};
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
            state.layers.at("v2").start_ms = 0;  // now drawn first: v1 keeps its colour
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

    // Clips added to or removed from rows that stay: the patch, applied to
    // the rows drawn before, draws what a rebuild draws (ids, order and
    // colours); a row left without a clip of
    // the earlier state, or an unknown removal, asks for a rebuild.
    void membership_patch_matches_a_rebuild_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("patched");
        QTest::newRow("remove the first of a row") << "remove" << true;
        QTest::newRow("split: change and add") << "split" << true;
        QTest::newRow("remove a row's only clip") << "empty_row" << false;
        QTest::newRow("remove an unknown clip") << "unknown" << false;
    }
    void membership_patch_matches_a_rebuild() {
        QFETCH(QString, edit);
        QFETCH(bool, patched);
        ProjectState state = small_project();
        add_clip(state, make_clip(QStringLiteral("v0"), ClipKind::Image, QStringLiteral("t0"), 0, 0, 2000));
        const std::vector<TrackPtr> drawn = build_timeline_tracks(state);
        QHash<QString, ClipRecord> current;
        for (int row = 0; row < int(drawn.size()); ++row)
            for (const ClipPtr &clip : drawn[std::size_t(row)]->clips) current.insert(clip->layer_id, {row, drawn[std::size_t(row)], clip});
        QSet<QString> changed, added, removed;
        if (edit == "remove") {
            state.layers.remove(QStringLiteral("v0"));
            removed = {QStringLiteral("v0")};
        } else if (edit == "split") {
            LayerState right = state.layers.at(QStringLiteral("v0"));
            state.layers.at(QStringLiteral("v0")).end_ms = 1000;
            right.layer_id = QStringLiteral("v0b");
            right.start_ms = 1000;
            add_clip(state, right);
            changed = {QStringLiteral("v0")};
            added = {QStringLiteral("v0b")};
        } else if (edit == "empty_row") {
            for (const QString &id : state.layers.keys())
                if (state.layers.at(id).track_id == QStringLiteral("t1")) {
                    state.layers.remove(id);
                    removed.insert(id);
                }
        } else {
            removed = {QStringLiteral("nowhere")};
        }
        const std::optional<TimelinePatch> patch = timeline_membership_patch(state, {}, changed, added, removed, current);
        QCOMPARE(patch.has_value(), patched);
        if (!patch) return;
        // The rows as the widget would hold them after the patch.
        QHash<QString, QList<TimelineClip>> rows;
        for (const TrackPtr &track : drawn)
            for (const ClipPtr &clip : track->clips)
                if (!patch->removed_layer_ids.contains(clip->layer_id)) rows[track->track_id].append(*clip);
        for (const auto &[id, clip] : patch->clip_updates) {
            QList<TimelineClip> &row = rows[clip.track_id];
            const auto same = std::find_if(row.begin(), row.end(), [&](const TimelineClip &c) { return c.layer_id == id; });
            if (same != row.end()) *same = clip;
            else row.append(clip);
        }
        for (const TrackPtr &track : build_timeline_tracks(state)) {
            QList<TimelineClip> &row = rows[track->track_id];
            std::sort(row.begin(), row.end(), [](const TimelineClip &a, const TimelineClip &b) {
                return std::tie(a.start_ms, a.end_ms, a.layer_id) < std::tie(b.start_ms, b.end_ms, b.layer_id);
            });
            QCOMPARE(row.size(), qsizetype(track->clips.size()));
            for (qsizetype i = 0; i < row.size(); ++i) {
                const TimelineClip &expected = *track->clips[std::size_t(i)];
                QCOMPARE(row[i].layer_id, expected.layer_id);
                QCOMPARE(row[i].color, expected.color);
                QCOMPARE(row[i].start_ms, expected.start_ms);
                QCOMPARE(row[i].end_ms, expected.end_ms);
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestTimelinePayloads)
#include "tst_timeline_payloads.moc"
