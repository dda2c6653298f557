// The rules of finished canvas edits: warp presets and corner clamps, the
// crop kept inside the source, the selection a click on a layer asks for,
// and the boxes read from a committed group transform; then the edits over
// a small project's clip records, each with its label, its changed clips
// and its refusals that leave the project as it was.
#include "canvas/canvas_edits.h"
#include "canvas/canvas_selection.h"
#include "canvas/perspective.h"
#include "support/history_fixtures.h"
#include "support/layer_edit_fixtures.h"

#include <functional>

#include <QRect>
#include <QVariantMap>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace velmora;
using namespace velmora::canvas;

namespace {

// Ids of clips that the edit rows expect to find in small_project(). At namespace scope they can
// be used in the row lambdas without a capture. X1 is the text clip, so a rotation asked of it
// changes nothing.
const QString V1 = QStringLiteral("v1");
const QString V2 = QStringLiteral("v2");
const QString X1 = QStringLiteral("x1");

// A keyframe at 0 and one at 2000 ms on v1, so the playhead at 1000 lies
// between them and a write there inserts a third.
void keyframe_v1(ProjectState &state) {
    // Only the keyframe list is replaced. The clip's own x and rotation stay as they were, which
    // lets the rows tell a write to a keyframe from a write to the clip.
    LayerState &clip = state.layers.at(V1);
    KeyframeState a;
    a.time_ms = 0;
    a.x = 0;
    a.y = 0;
    a.width = 320;
    a.height = 180;
    // Copying a keeps y, width and height equal in both keyframes, so they differ only in time, x
    // and rotation.
    KeyframeState b = a;
    b.time_ms = 2000;
    b.x = 200;
    b.rotation = 90;
    clip.keyframes = {a, b};
}

// Matches the exact time and gives null when no keyframe sits there, so the checks test the
// pointer before reading it. The pointer leads into the clip's own list and must not be kept
// across an edit of that list.
const KeyframeState *keyframe_at(const LayerState &clip, std::int64_t time_ms) {
    for (const KeyframeState &key : clip.keyframes)
        if (key.time_ms == time_ms) return &key;
    return nullptr;
}

// One edit with what it must produce. prepare runs before the project is copied for comparison, so
// its changes do not count as part of the edit. The label and changed ids are compared for every
// outcome, which is why refused and unchanged rows spell them out as empty. An empty check is
// skipped.
struct CanvasEditRow {
    const char *name;
    std::function<void(ProjectState &)> prepare;
    std::function<LayerEditResult(LayerRecords &)> edit;
    EditOutcome outcome;
    QString label;
    QStringList changed_ids;
    // What the edited project must show (changed rows only).
    std::function<bool(const LayerRecords &)> check;
};

// Corner lists hold x, y pairs in the order top-left, top-right, bottom-left, bottom-right. This
// is not the order in which the shape is walked, where bottom-right comes before bottom-left.
const QList<double> SQUARE{0, 0, 1, 0, 0, 1, 1, 1};
const QList<double> TOP_NARROWED{0.1, 0, 0.9, 0, 0, 1, 1, 1};
// Only the top corners are swapped. The walk goes (1,0), (0,0), (1,1), (0,1), turning one way at
// the second point and the other way at the third, so two sides cross. Swapping the bottom pair as
// well would give a valid mirrored square.
const QList<double> CROSSED{1, 0, 0, 0, 0, 1, 1, 1};

// The rows are built on the first call and live until the program ends, so the references and name
// pointers taken from them stay valid between the data function and the test.
const std::vector<CanvasEditRow> &canvas_edit_rows() {
    const auto none = [](ProjectState &) {};
    // Captured by value in the lambdas below, because the static rows outlive this local variable.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    static const std::vector<CanvasEditRow> rows{
        {"box stores the fields", none,
         [](LayerRecords &r) { return set_layer_box(r, {V1, QRectF(10, 20, 300, 200), 1000}); },
         EditOutcome::Changed, MOVE_RESIZE_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).x == 10 && r.at(V1).y == 20 && r.at(V1).width == 300 && r.at(V1).height == 200; }},
        {"box keeps the least side", none,
         [](LayerRecords &r) { return set_layer_box(r, {V1, QRectF(10, 20, 3, -5), 0}); },
         EditOutcome::Changed, MOVE_RESIZE_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).width == MINIMUM_LAYER_SIDE && r.at(V1).height == MINIMUM_LAYER_SIDE; }},
        {"box of a keyframed clip writes the keyframe", keyframe_v1,
         [](LayerRecords &r) { return set_layer_box(r, {V1, QRectF(10, 20, 300, 200), 1000}); },
         EditOutcome::Changed, KEYFRAME_MOVE_RESIZE_LABEL, {V1},
         [](const LayerRecords &r) {
             // Looked up in the edited records, since the edit inserts this keyframe between those
             // at 0 and 2000. The clip's own x must still be 0, which shows that the box went to
             // the keyframe alone.
             const KeyframeState *key = keyframe_at(r.at(V1), 1000);
             return key && key->x == 10 && key->width == 300 && r.at(V1).x == 0 && r.at(V1).keyframes.size() == 3;
         }},
        {"box with a NaN is refused", none,
         [nan](LayerRecords &r) { return set_layer_box(r, {V1, QRectF(nan, 0, 100, 100), 0}); },
         EditOutcome::Refused, {}, {}, {}},
        {"box of an unknown clip", none,
         [](LayerRecords &r) { return set_layer_box(r, {QStringLiteral("zz"), QRectF(0, 0, 100, 100), 0}); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"rotation handle", none,
         [](LayerRecords &r) { return set_layer_rotation(r, {V1, 45.0, false, 0, std::nullopt}).edit; },
         EditOutcome::Changed, ROTATE_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).rotation == 45.0; }},
        {"rotation of a keyframed clip keeps the item's box", keyframe_v1,
         [](LayerRecords &r) {
             // The last value is the box the item shows. The new keyframe at 1000 has to take its
             // place and size from this box, not from the two keyframes around it.
             return set_layer_rotation(r, {V1, 30.0, false, 1000, QRectF(5, 6, 70, 80)}).edit;
         },
         EditOutcome::Changed, KEYFRAME_ROTATE_LABEL, {V1},
         [](const LayerRecords &r) {
             // Rotation and box must land in the same new keyframe: 30 degrees with x 5 and height
             // 80, while the clip's own rotation stays 0.
             const KeyframeState *key = keyframe_at(r.at(V1), 1000);
             return key && key->rotation == 30.0 && key->x == 5 && key->height == 80 && r.at(V1).rotation == 0.0;
         }},
        {"quarter turn adds to the rotation", [](ProjectState &s) { s.layers.at(V1).rotation = 10; },
         [](LayerRecords &r) { return set_layer_rotation(r, {V1, 90.0, true, 0, std::nullopt}).edit; },
         EditOutcome::Changed, ROTATE_QUARTER_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).rotation == 100.0; }},
        {"rotation of a text clip", none,
         [](LayerRecords &r) { return set_layer_rotation(r, {X1, 45.0, false, 0, std::nullopt}).edit; },
         EditOutcome::Unchanged, {}, {}, {}},
        {"infinite rotation is refused", none,
         [](LayerRecords &r) {
             // A value that is not finite is Refused, whereas a clip that cannot be rotated, as in
             // the row before, is merely Unchanged.
             return set_layer_rotation(r, {V1, std::numeric_limits<double>::infinity(), false, 0, std::nullopt}).edit;
         },
         EditOutcome::Refused, {}, {}, {}},
        {"flip", none, [](LayerRecords &r) { return set_layer_flip(r, V2, FlipAxis::Horizontal, true); },
         EditOutcome::Changed, FLIP_LABEL, {V2},
         [](const LayerRecords &r) { return r.at(V2).flip_horizontal && !r.at(V2).flip_vertical; }},
        {"flip already set", [](ProjectState &s) { s.layers.at(V2).flip_vertical = true; },
         [](LayerRecords &r) { return set_layer_flip(r, V2, FlipAxis::Vertical, true); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"reset rotation and flips",
         [](ProjectState &s) {
             // Rotation and a flip are both set, so a reset that cleared just one of them would
             // fail the check.
             s.layers.at(V1).rotation = 33;
             s.layers.at(V1).flip_vertical = true;
         },
         [](LayerRecords &r) { return reset_layer_rotation_flip(r, V1, 0, std::nullopt); },
         EditOutcome::Changed, RESET_ROTATION_FLIP_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).rotation == 0.0 && !r.at(V1).flip_vertical; }},
        {"reset with nothing to reset", none,
         [](LayerRecords &r) { return reset_layer_rotation_flip(r, V1, 0, std::nullopt); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"anchor is clamped", none, [](LayerRecords &r) { return set_layer_anchor(r, V1, 1.5, -0.25); },
         EditOutcome::Changed, ANCHOR_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).anchor_x == 1.0 && r.at(V1).anchor_y == 0.0; }},
        {"anchor within the tolerance", none,
         [](LayerRecords &r) { return set_layer_anchor(r, V1, 0.5 + ANCHOR_EPSILON / 2, 0.5); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"anchor NaN is refused", none, [nan](LayerRecords &r) { return set_layer_anchor(r, V1, nan, 0.5); },
         EditOutcome::Refused, {}, {}, {}},
        {"warp from the canvas switches it on", none,
         [](LayerRecords &r) { return set_layer_perspective(r, {V1, TOP_NARROWED, PERSPECTIVE_CANVAS_LABEL, CROSSED_CORNERS_MESSAGE}); },
         EditOutcome::Changed, PERSPECTIVE_CANVAS_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).perspective_enabled && perspective_values(r.at(V1)) == TOP_NARROWED; }},
        {"warp values are clamped", none,
         [](LayerRecords &r) { return set_layer_perspective(r, {V1, {-1, 0, 1, 0, 0, 1, 1, 7}, PERSPECTIVE_CANVAS_LABEL, CROSSED_CORNERS_MESSAGE}); },
         EditOutcome::Changed, PERSPECTIVE_CANVAS_LABEL, {V1},
         [](const LayerRecords &r) { return perspective_values(r.at(V1)) == SQUARE; }},
        {"crossing warp is refused with its message", none,
         [](LayerRecords &r) {
             // The request carries a label and a message, yet the row expects an empty label,
             // because a refused edit must not name a change. The message itself is compared in
             // crossing_warp_refusal_names_its_message.
             PerspectiveRequest request{V1, CROSSED, PERSPECTIVE_CONTROLS_LABEL, PERSPECTIVE_INVALID_MESSAGE};
             return set_layer_perspective(r, request);
         },
         EditOutcome::Refused, {}, {}, {}},
        {"warp switch", none, [](LayerRecords &r) { return set_layer_perspective_enabled(r, V1, true); },
         EditOutcome::Changed, PERSPECTIVE_TOGGLE_LABEL, {V1}, [](const LayerRecords &r) { return r.at(V1).perspective_enabled; }},
        {"warp switch already off", none, [](LayerRecords &r) { return set_layer_perspective_enabled(r, V1, false); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"warp preset", none, [](LayerRecords &r) { return apply_layer_perspective_preset(r, V1, QStringLiteral("top")); },
         EditOutcome::Changed, PERSPECTIVE_PRESET_LABEL, {V1},
         [](const LayerRecords &r) { return r.at(V1).perspective_enabled && r.at(V1).perspective_tl_x == 0.15; }},
        {"unknown warp preset", none,
         [](LayerRecords &r) { return apply_layer_perspective_preset(r, V1, QStringLiteral("diagonal")); },
         EditOutcome::Unchanged, {}, {}, {}},
        {"group transform skips locked and unknown clips", none,
         [](LayerRecords &r) {
             GroupTransformRequest request;
             // Three entries with three fates: V1 takes its box, "zz" matches no clip, and V2
             // exists but is listed as locked below, so its x must remain 0.
             request.entries = {{V1, QRectF(1, 2, 30, 40)}, {QStringLiteral("zz"), QRectF(0, 0, 30, 30)},
                                {V2, QRectF(9, 9, 90, 90)}};
             request.locked_ids = {V2};
             const GroupTransformResult result = apply_group_transform(r, request);
             // The row has no columns for the two counts, so they are tested here. On a wrong
             // count a default result replaces the real one, for the comparisons in
             // edits_over_a_project to catch.
             return result.changed_count == 1 && result.keyframed_count == 0 ? result.edit : LayerEditResult{};
         },
         EditOutcome::Changed, QStringLiteral("1クリップをグループ変形"), {V1, V2},
         [](const LayerRecords &r) { return r.at(V1).x == 1 && r.at(V1).height == 40 && r.at(V2).x == 0; }},
        {"group transform to the same boxes", none,
         [](LayerRecords &r) {
             GroupTransformRequest request;
             // This is the box V1 already has in the small project, so the request is valid but
             // leaves nothing to store.
             request.entries = {{V1, QRectF(0, 0, 320, 180)}};
             return apply_group_transform(r, request).edit;
         },
         EditOutcome::Unchanged, {}, {}, {}},
    };
    return rows;
}

}  // namespace


// Most slots come in pairs: Qt Test calls name_data() first to fill a table, then runs name() once
// for each row. Every test builds its own clip, project or values, so none depends on what an
// earlier one left behind.
class TestCanvasEdits : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void kinds_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<bool>("transformable");
        QTest::addColumn<bool>("croppable");
        QTest::newRow("base") << ClipKind::Base << true << true;
        QTest::newRow("video") << ClipKind::Video << true << true;
        QTest::newRow("image") << ClipKind::Image << true << true;
        // Colour and shape clips separate the two questions: they can be moved and resized but not
        // cropped. No row is croppable without also being transformable.
        QTest::newRow("color") << ClipKind::Color << true << false;
        QTest::newRow("shape") << ClipKind::Shape << true << false;
        QTest::newRow("text") << ClipKind::Text << false << false;
        QTest::newRow("audio") << ClipKind::Audio << false << false;
    }
    void kinds() {
        QFETCH(ClipKind, kind);
        QFETCH(bool, transformable);
        QFETCH(bool, croppable);
        QCOMPARE(is_transformable_kind(kind), transformable);
        QCOMPARE(is_croppable_kind(kind), croppable);
    }

    void presets_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QList<double>>("corners");
        QTest::addColumn<bool>("enabled");
        // Reset is a preset like the others, but the only one that asks for the warp to be off.
        // Its corners are the plain unit square.
        QTest::newRow("reset") << "reset" << QList<double>{0, 0, 1, 0, 0, 1, 1, 1} << false;
        // Narrowing the top moves both top corners inwards by 0.15 in x, to 0.15 and 0.85. The
        // left and right presets do the same in y for the corners of their side.
        QTest::newRow("top") << "top" << QList<double>{0.15, 0, 0.85, 0, 0, 1, 1, 1} << true;
        QTest::newRow("bottom") << "bottom" << QList<double>{0, 0, 1, 0, 0.15, 1, 0.85, 1} << true;
        QTest::newRow("left") << "left" << QList<double>{0, 0.15, 1, 0, 0, 0.85, 1, 1} << true;
        QTest::newRow("right") << "right" << QList<double>{0, 0, 1, 0.15, 0, 1, 1, 0.85} << true;
    }
    void presets() {
        QFETCH(QString, key);
        QFETCH(QList<double>, corners);
        QFETCH(bool, enabled);
        // The result may be empty for an unknown key. QVERIFY leaves the test at once on failure,
        // so the dereferences below are not reached without a preset.
        const auto preset = perspective_preset(key);
        QVERIFY(preset);
        QCOMPARE(preset->corners, corners);
        QCOMPARE(preset->enabled, enabled);
        // Every preset is a shape the warp accepts.
        QVERIFY(_perspective_values_valid(preset->corners));
    }

    // An unknown key yields nothing and does not fall back to "reset". The edit rows rely on this:
    // applying "diagonal" to a clip leaves it unchanged.
    void unknown_preset_has_none() { QVERIFY(!perspective_preset(QStringLiteral("diagonal"))); }

    // The corner list's validity: eight finite numbers whose corners, walked
    // top-left, top-right, bottom-right, bottom-left, turn the same way at
    // every corner (either way) and cover at least 0.01 of the unit square.
    // Lists read from a file or the clipboard are tested item by item.
    void corner_list_validity_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("valid");
        // Wraps the numbers as a QList<double>, the type the second comparison in the test looks
        // for. The rows built from a QVariantList have another type and go through the variant
        // check alone.
        const auto list = [](const QList<double> &v) { return QVariant::fromValue(v); };
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("unit square") << list({0, 0, 1, 0, 0, 1, 1, 1}) << true;
        QTest::newRow("bottom corners swapped (bow-tie)") << list({0, 0, 1, 0, 1, 1, 0, 1}) << false;
        // The top-left corner lies at 0.95, to the right of the top-right one at 0.85. Even this
        // small overlap makes the sides cross, though no two corners coincide.
        QTest::newRow("top corners crossed (bow-tie)") << list({0.95, 0, 0.85, 0, 0, 1, 1, 1}) << false;
        // Both pairs are swapped, so all four turns change direction together. The sides do not
        // cross and the area is still 1, so a mirrored picture is allowed.
        QTest::newRow("mirrored square turns the other way") << list({1, 0, 0, 0, 1, 1, 0, 1}) << true;
        QTest::newRow("top preset") << list({0.15, 0, 0.85, 0, 0, 1, 1, 1}) << true;
        // The walk (1,0), (0.5,0.5), (0,1) runs straight through the bottom-right corner. A turn
        // of zero counts as no turn, so the list is invalid.
        QTest::newRow("bottom-right at 0.5 0.5: three on a line") << list({0, 0, 1, 0, 0, 1, 0.5, 0.5}) << false;
        // Moving the same corner on to 0.4 puts it inside the line from (1,0) to (0,1). The turn
        // there reverses: the cross product is -0.2, against 0.4 at the corner before.
        QTest::newRow("bottom-right at 0.4 0.4: concave") << list({0, 0, 1, 0, 0, 1, 0.4, 0.4}) << false;
        // The area is 0.1 x 0.1 = 0.01, right at the limit, which still counts as valid. The next
        // row covers 0.0081 and falls below it.
        QTest::newRow("square of side 0.1") << list({0, 0, 0.1, 0, 0, 0.1, 0.1, 0.1}) << true;
        QTest::newRow("square of side 0.09") << list({0, 0, 0.09, 0, 0, 0.09, 0.09, 0.09}) << false;
        QTest::newRow("seven values") << list({0, 0, 1, 0, 0, 1, 1}) << false;
        QTest::newRow("nine values") << list({0, 0, 1, 0, 0, 1, 1, 1, 1}) << false;
        QTest::newRow("an infinite value") << list({0, 0, 1, 0, 0, 1, 1, inf}) << false;
        QTest::newRow("a NaN") << list({0, 0, 1, 0, 0, 1, std::nan(""), 1}) << false;
        QTest::newRow("items from a file") << QVariant(QVariantList{0, 0, 1.0, 0, 0, 1, 1, 1}) << true;
        // Items are converted one by one, so text that reads as a number is accepted, while a
        // single text holding the whole list, as in a later row, is not.
        QTest::newRow("numbers written as text") << QVariant(QVariantList{"0", "0", "1", "0", "0", "1", "1", "1"}) << true;
        QTest::newRow("a non-numeric item") << QVariant(QVariantList{0, 0, 1, 0, 0, 1, 1, "wide"}) << false;
        QTest::newRow("an empty item") << QVariant(QVariantList{0, 0, 1, 0, 0, 1, 1, QVariant()}) << false;
        QTest::newRow("a text, not a list") << QVariant(QStringLiteral("0,0,1,0,0,1,1,1")) << false;
        QTest::newRow("nothing") << QVariant() << false;
    }
    void corner_list_validity() {
        QFETCH(QVariant, value);
        QFETCH(bool, valid);
        QCOMPARE(_perspective_values_valid(value), valid);
        // The check exists for a variant and for a plain list of doubles, and both must give the
        // same answer. The guard keeps out rows of other types, for which value() would return an
        // empty list and not the row's data.
        if (value.typeId() == qMetaTypeId<QList<double>>())
            QCOMPARE(_perspective_values_valid(value.value<QList<double>>()), valid);
    }

    // Storing a corner list clamps each value to 0..1 and writes all eight
    // fields, or, when the clamped list is no valid shape, leaves the clip
    // exactly as it was; the warp switch is never touched.
    void storing_corners_data() {
        QTest::addColumn<bool>("warp_on");
        QTest::addColumn<QList<double>>("given");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QList<double>>("corners");
        // Must match the corners that storing_corners() sets on its clip, since a refused row
        // expects to read them back. Only the two top x values differ from the unit square.
        const QList<double> start{0.1, 0, 0.9, 0, 0, 1, 1, 1};
        QTest::newRow("good shape, warp off") << false << QList<double>{0.2, 0.1, 0.8, 0, 0, 1, 1, 0.9} << true
                                              << QList<double>{0.2, 0.1, 0.8, 0, 0, 1, 1, 0.9};
        // Worked through, -0.5 and -2 become 0, while 3, 1.5 and 9 become 1. What remains is the
        // unit square, so the list is stored although five of its values were out of range.
        QTest::newRow("values outside are clamped") << true << QList<double>{-0.5, -2, 3, 0, 0, 1.5, 9, 1} << true
                                                    << QList<double>{0, 0, 1, 0, 0, 1, 1, 1};
        QTest::newRow("bow-tie, warp on") << true << QList<double>{0, 0, 1, 0, 1, 1, 0, 1} << false << start;
        // All eight values are negative and clamp to 0, which puts the four corners on one point
        // with no area. The shape is therefore judged after clamping, not before.
        QTest::newRow("clamped into one point") << false << QList<double>{-1, -1, -2, -3, -1, -1, -5, -5} << false
                                                << start;
        QTest::newRow("seven values") << false << QList<double>{0, 0, 1, 0, 0, 1, 1} << false << start;
    }
    void storing_corners() {
        QFETCH(bool, warp_on);
        QFETCH(QList<double>, given);
        QFETCH(bool, stored);
        QFETCH(QList<double>, corners);
        LayerState clip;
        clip.kind = ClipKind::Image;
        clip.perspective_enabled = warp_on;
        clip.perspective_tl_x = 0.1;
        clip.perspective_tr_x = 0.9;
        // Taken once the starting fields are set. Comparing the whole serialised clip catches a
        // refusal that has already written some of its values, or that altered a field other than
        // the corners.
        const Json before = clip.to_dict();
        QCOMPARE(_set_perspective_values(clip, given), stored);
        QCOMPARE(perspective_values(clip), corners);
        QCOMPARE(clip.perspective_enabled, warp_on);
        if (!stored) QVERIFY(clip.to_dict() == before);
    }

    void corner_values_are_clamped_and_nan_kept_for_refusal() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN has to survive the clamp. Were it turned into 1, this list would become the unit
        // square, and a broken input would be stored as a good shape.
        const QList<double> clamped = clamp_perspective_values({-0.5, 0, 1.5, 0, 0, 1, 1, nan});
        // The first seven values are compared as a list and the eighth apart, because NaN is not
        // equal to itself.
        QCOMPARE(clamped.mid(0, 7), (QList<double>{0, 0, 1, 0, 0, 1, 1}));
        QVERIFY(std::isnan(clamped[7]));
        QVERIFY(!_perspective_values_valid(clamped));
        // Out of range values from elsewhere become the plain rectangle.
        QVERIFY(_perspective_values_valid(clamp_perspective_values({-1, -1, 2, -1, -1, 2, 2, 2})));
    }

    void crop_stays_inside_the_source_data() {
        QTest::addColumn<QList<qint64>>("given");   // left, top, right, bottom, width, height
        QTest::addColumn<QList<int>>("stored");
        QTest::newRow("inside") << QList<qint64>{10, 20, 30, 40, 1920, 1080} << QList<int>{10, 20, 30, 40};
        // Left is settled first and may take all but two pixels: 1920 - 2 = 1918. Nothing is then
        // left for right, so the requested 40 becomes 0.
        QTest::newRow("left wins over right") << QList<qint64>{5000, 0, 40, 0, 1920, 1080} << QList<int>{1918, 0, 0, 0};
        // Top keeps its 600, and bottom gets what remains above the two pixels that must stay
        // visible: 1080 - 600 - 2 = 478.
        QTest::newRow("top wins over bottom") << QList<qint64>{0, 600, 0, 600, 1920, 1080} << QList<int>{0, 600, 0, 478};
        QTest::newRow("negative margins") << QList<qint64>{-5, -1, -3, -2, 100, 100} << QList<int>{0, 0, 0, 0};
        // A source smaller than the two pixels to be kept cannot be cropped. The margins become 0
        // and do not go negative.
        QTest::newRow("one pixel source") << QList<qint64>{3, 3, 3, 3, 1, 1} << QList<int>{0, 0, 0, 0};
    }
    void crop_stays_inside_the_source() {
        QFETCH(QList<qint64>, given);
        QFETCH(QList<int>, stored);
        const auto crop = clamp_crop_to_source(given[0], given[1], given[2], given[3], given[4], given[5]);
        QCOMPARE((QList<int>{crop[0], crop[1], crop[2], crop[3]}), stored);
    }

    void selection_request_data() {
        QTest::addColumn<QStringList>("base");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("new_primary");
        const int ctrl = int(Qt::ControlModifier);
        const int shift = int(Qt::ShiftModifier);
        QTest::newRow("plain click selects alone") << QStringList{"a"} << "a" << "b" << 0 << QStringList{"b"} << "b";
        // Only the primary moves to the clicked member. A plain click drops the other clips just
        // when the clicked one is outside the selection, as in the row before.
        QTest::newRow("plain click inside a group keeps it") << QStringList{"a", "b", "c"} << "a" << "b" << 0
                                                             << QStringList{"a", "b", "c"} << "b";
        QTest::newRow("ctrl adds") << QStringList{"a"} << "a" << "b" << ctrl << QStringList{"a", "b"} << "b";
        QTest::newRow("ctrl removes from a group") << QStringList{"a", "b"} << "a" << "b" << ctrl << QStringList{"a"}
                                                   << "a";
        // When the primary itself is removed, another selected clip has to take over, here a. A
        // primary that is no longer selected must not remain.
        QTest::newRow("ctrl removing the primary moves it") << QStringList{"a", "b", "c"} << "b" << "b" << ctrl
                                                            << QStringList{"a", "c"} << "a";
        // Ctrl would normally remove the clicked clip, but the last one stays, so this click
        // cannot empty the selection.
        QTest::newRow("ctrl on the only selected clip keeps it") << QStringList{"a"} << "a" << "a" << ctrl
                                                                 << QStringList{"a"} << "a";
        QTest::newRow("shift adds") << QStringList{"a"} << "a" << "b" << shift << QStringList{"a", "b"} << "b";
        QTest::newRow("shift on a member only moves the primary") << QStringList{"a", "b"} << "a" << "b" << shift
                                                                  << QStringList{"a", "b"} << "b";
        QTest::newRow("click with nothing selected") << QStringList{} << "" << "a" << 0 << QStringList{"a"} << "a";
    }
    void selection_request() {
        QFETCH(QStringList, base);
        QFETCH(QString, primary);
        QFETCH(QString, clicked);
        QFETCH(int, modifiers);
        QFETCH(QStringList, ids);
        QFETCH(QString, new_primary);
        // An empty text in the table stands for no primary, because a QString column cannot hold
        // an empty optional. The comparison of the result maps it back the same way.
        const auto result = canvas_selection_after_press(
            base, primary.isEmpty() ? std::nullopt : std::optional<QString>(primary), clicked, modifiers, {});
        QCOMPARE(result.layer_ids, ids);
        QCOMPARE(result.primary.value_or(QString()), new_primary);
    }

    void group_entries_keep_only_rectangles() {
        // A QVariantMap is sorted by key, whatever the order of insertion, so a comes before b in
        // the entries read below.
        QVariantMap payload;
        payload.insert(QStringLiteral("a"), QRectF(10, 20, 300, 200));
        payload.insert(QStringLiteral("b"), QRect(0, 0, 5, 40));   // a side below 20 is raised
        payload.insert(QStringLiteral("c"), QStringLiteral("not a box"));
        // One infinite coordinate drops the whole entry. A side that is merely too small is
        // repaired instead, as for b.
        payload.insert(QStringLiteral("d"), QRectF(std::numeric_limits<double>::infinity(), 0, 50, 50));
        // The box is good but the id is empty, so there is no clip it could belong to and the
        // entry is left out.
        payload.insert(QString(), QRectF(0, 0, 50, 50));
        const auto entries = group_transform_entries(QVariant(payload));
        // Comparing the size first also protects the indexing below, since a failed QCOMPARE
        // leaves the test.
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0].first, QStringLiteral("a"));
        QCOMPARE(entries[0].second, QRectF(10, 20, 300, 200));
        QCOMPARE(entries[1].first, QStringLiteral("b"));
        QCOMPARE(entries[1].second, QRectF(0, 0, 20, 40));
        // Anything but a map gives nothing.
        QVERIFY(group_transform_entries(QVariant(QVariantList{QRectF(0, 0, 50, 50)})).isEmpty());
        QVERIFY(group_transform_entries(QVariant()).isEmpty());
    }

    // Every edit over the small project: its outcome, label and changed
    // clips; a refusal or no-op leaves the project exactly as it was, and a
    // change touches no clip outside the ids it names.
    void edits_over_a_project_data() {
        // The table carries just an index. The row, with its functions, is fetched again from the
        // static list when the test runs.
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < canvas_edit_rows().size(); ++i)
            QTest::newRow(canvas_edit_rows()[i].name) << int(i);
    }
    void edits_over_a_project() {
        QFETCH(int, row);
        const CanvasEditRow &c = canvas_edit_rows()[std::size_t(row)];
        ProjectState state = testing::small_project();
        c.prepare(state);
        // Copied after prepare and before the edit. Copied earlier, the preparation itself would
        // look like a change made by the edit.
        const ProjectState before = state;
        // The edit receives the layer records alone, not the project around them.
        const LayerEditResult result = c.edit(state.layers);
        QCOMPARE(int(result.outcome), int(c.outcome));
        // Returns an empty text when the records and the result agree, otherwise what went wrong,
        // which the next line prints as the failure message.
        const QString broken = testing::edit_contract_broken(before.layers, state.layers, result);
        QVERIFY2(broken.isEmpty(), qPrintable(broken));
        QCOMPARE(result.label, c.label);
        QCOMPARE(result.changed_ids, c.changed_ids);
        // Rows that expect no change have no check, and calling an empty std::function would
        // throw.
        if (c.check) QVERIFY2(c.check(state.layers), "the edited clip does not show the request");
        // Tracks and the rest of the project are never an edit's business.
        QCOMPARE(state.tracks.keys(), before.tracks.keys());
        QCOMPARE(state.project_duration_ms, before.project_duration_ms);
    }

    void crossing_warp_refusal_names_its_message() {
        ProjectState state = testing::small_project();
        // The message comes from the request, so each caller can word its own refusal. The edit
        // row for the same corners passes a different one.
        const LayerEditResult canvas_drag = set_layer_perspective(state.layers, {V1, CROSSED, PERSPECTIVE_CANVAS_LABEL, CROSSED_CORNERS_MESSAGE});
        QCOMPARE(canvas_drag.message, CROSSED_CORNERS_MESSAGE);
        // A refused warp keeps the clip's switch off as well as its corners.
        QVERIFY(!state.layers.at(V1).perspective_enabled);
    }

    void canvas_scale_scales_boxes_and_keyframes() {
        ProjectState state = testing::small_project();
        keyframe_v1(state);
        // x and width follow the first factor, y and height the second. The result names the
        // scaled clips in the order of the records' keys, here all of them.
        const QStringList ids = scale_layer_boxes(state.layers, 2.0, 0.5);
        QCOMPARE(ids, state.layers.keys());
        QCOMPARE(state.layers.at(V1).width, 640.0);
        QCOMPARE(state.layers.at(V1).height, 90.0);
        // The second keyframe moves from 200 to 400 along with the clip. Without this an animated
        // clip would jump away from its scaled box.
        QCOMPARE(state.layers.at(V1).keyframes[1].x, 400.0);
        // The text clip is scaled too, from 320 to 640, although a rotation request leaves it
        // unchanged.
        QCOMPARE(state.layers.at(X1).width, 640.0);
    }

    void committed_box_refuses_non_finite_values() {
        QVERIFY(!committed_layer_box(QRectF(std::nan(""), 0, 100, 100)));
        // A negative position is allowed and kept. Only the width of 10 is raised to 20, and x
        // stays at -40, so the box grows to the right.
        QCOMPARE(*committed_layer_box(QRectF(-40, 5, 10, 300)), QRectF(-40, 5, 20, 300));
    }
};

// Runs the tests on a QCoreApplication, so no display is needed. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCanvasEdits)
#include "tst_canvas_edits.moc"
