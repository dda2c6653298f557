// The clip runtimes and their canvas items stack as the project model's
// tracks do, whichever road changed the tracks: an edit that names no clip
// (a track swap), a restore (undo, load), a track removed.
#include "playback/runtime_stacking.h"

#include "canvas/transform_layer_item.h"
#include "project/track_rules.h"
#include "support/history_fixtures.h"

#include <QTest>

using namespace velmora;
using namespace velmora::testing;

namespace {

struct StackingFixture {
    ProjectModel model;
    StackedRuntimes runtimes;
    QObject owner;

    StackingFixture() {
        // t0 below t1: v1 and v2 on t0 (z 0), x1 on t1 (z 1).
        model.restore(small_project());
        for (const auto &[id, clip] : model.state().layers) {
            auto runtime = std::make_shared<LayerRuntime>();
            runtime->state = clip;
            runtime->item = std::make_unique<canvas::TransformLayerItem>(id, 320, 180, clip.kind);
            runtime->item->setZValue(double(clip.z_index));
            runtimes.insert(id, runtime);
        }
        new RuntimeStackingFollower(model, runtimes, &owner);
    }
    std::int64_t z(const QString &id) const { return runtimes.value(id)->state.z_index; }
    double item_z(const QString &id) const {
        auto *item = static_cast<canvas::TransformLayerItem *>(runtimes.value(id)->item.get());
        return item->_row().value(QStringLiteral("zIndex")).toDouble();
    }
    // Every runtime and item holds its clip's z in the model.
    void verify_follows() const {
        for (const auto &[id, runtime] : runtimes) {
            const LayerState *clip = model.state().layers.find(id);
            if (!clip) continue;
            QCOMPARE(z(id), clip->z_index);
            QCOMPARE(item_z(id), double(clip->z_index));
        }
    }
};

}  // namespace

class TestRuntimeStacking : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void a_track_swap_that_names_no_clip_restacks_runtimes_and_items() {
        StackingFixture f;
        const ProjectState before = f.model.state();
        // The swap names no clip, as the timeline's swap does.
        const QStringList no_clips;
        const EditResult result = f.model.apply(
            QStringLiteral("swap"),
            [](ProjectState &state) -> std::optional<QString> {
                std::swap(state.tracks.find(QStringLiteral("t0"))->order, state.tracks.find(QStringLiteral("t1"))->order);
                sync_track_z_indices(state);
                return std::nullopt;
            },
            &no_clips);
        QVERIFY(result.applied);
        QVERIFY(result.changes.changed_clips.isEmpty());
        QVERIFY(f.z(QStringLiteral("v1")) > f.z(QStringLiteral("x1")));
        QVERIFY(f.item_z(QStringLiteral("v2")) > f.item_z(QStringLiteral("x1")));
        f.verify_follows();

        // Undo gives the old stacking back.
        f.model.restore(before, &no_clips);
        QVERIFY(f.z(QStringLiteral("v1")) < f.z(QStringLiteral("x1")));
        f.verify_follows();
    }

    void a_removed_track_restacks_the_tracks_above_it() {
        StackingFixture f;
        ProjectState without = f.model.state();
        without.tracks.remove(QStringLiteral("t0"));
        without.layers.remove(QStringLiteral("v1"));
        without.layers.remove(QStringLiteral("v2"));
        renumber_tracks(without);
        // The runtimes of the removed clips are someone else's to drop.
        f.runtimes.remove(QStringLiteral("v1"));
        f.runtimes.remove(QStringLiteral("v2"));
        f.model.restore(without);
        QCOMPARE(f.z(QStringLiteral("x1")), std::int64_t(0));
        QCOMPARE(f.item_z(QStringLiteral("x1")), 0.0);
    }
};

QTEST_MAIN(TestRuntimeStacking)
#include "tst_runtime_stacking.moc"
