// The value drag rules without a window: what one preview of the basic
// transform writes (only W and H keep the anchor point still; keyframed
// clips take the keyframe at the playhead; text keeps its rotation and
// anchor), which groups a clip allows and their undo labels, and the
// corner, fade and shape previews with their limits.
#include "core/clip_evaluation.h"
#include "inspector/value_scrub.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// The shared starting point: a box at (100, 50) of 200 by 100 with its anchor in the middle, so
// the anchor point lies at (200, 100). The clip runs from 1000 to 5000 ms, and the fade test
// depends on that length of 4000 ms. Fields not set here keep the defaults of LayerState, so a
// test that needs others, such as the corners, must set them itself.
LayerState scrub_clip(ClipKind kind) {
    LayerState c;
    c.layer_id = QStringLiteral("c");
    c.kind = kind;
    c.start_ms = 1000;
    c.end_ms = 5000;
    c.x = 100;
    c.y = 50;
    c.width = 200;
    c.height = 100;
    c.opacity = 1.0;
    c.rotation = 15.0;
    c.anchor_x = 0.5;
    c.anchor_y = 0.5;
    return c;
}

// Builds the controls as they would stand before a drag, so a test changes just the boxes it is
// about. The clip stores opacity and anchor as fractions while the controls hold percent: an
// opacity of 1.0 becomes 100 and an anchor of 0.25 becomes 25.
BasicScrubControls controls_for(const LayerState &c) {
    BasicScrubControls controls;
    controls.rect = QRectF(c.x, c.y, c.width, c.height);
    controls.opacity_percent = c.opacity * 100.0;
    controls.rotation = c.rotation;
    controls.aspect_locked = c.aspect_locked;
    controls.anchor_x_percent = c.anchor_x * 100.0;
    controls.anchor_y_percent = c.anchor_y * 100.0;
    return controls;
}

// Handed unchanged to each basic transform call below. The pair has the same numbers as the width
// and height in scrub_clip, so it has the same 2:1 shape as that box.
const std::pair<std::int64_t, std::int64_t> SCRUB_SOURCE{200, 100};

}  // namespace

// QtTest runs the private slots as tests, and a slot ending in _data fills the table for the slot
// of the same name, which then runs once per row. The tests build their own clips, so they share
// no state and do not depend on their order.
class TestValueScrub : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void field_words() {
        const std::pair<const char *, BasicScrubField> table[] = {
            {"x", BasicScrubField::X},           {"y", BasicScrubField::Y},
            {"width", BasicScrubField::Width},   {"height", BasicScrubField::Height},
            {"anchor_x", BasicScrubField::AnchorX}, {"anchor_y", BasicScrubField::AnchorY},
            {"opacity", BasicScrubField::Opacity}, {"rotation", BasicScrubField::Rotation},
            {"", BasicScrubField::None},         {"W", BasicScrubField::None}};
        // The lookup is exact: the capital "W" shown as a box label is not the word "width" and
        // gives None, as does the empty word.
        for (const auto &[word, field] : table) QCOMPARE(basic_scrub_field_of(QString::fromLatin1(word)), field);
    }

    // The size boxes resize about the anchor point along their own axis;
    // every other box is taken as it stands.
    void basic_preview_box_data() {
        // The boxes column is what the controls show during the drag; the stored column is what
        // must end up in the clip. Both start from the box of scrub_clip at (100, 50) with 200 by
        // 100.
        QTest::addColumn<QString>("field");
        QTest::addColumn<double>("anchor_x");
        QTest::addColumn<double>("anchor_y");
        QTest::addColumn<QRectF>("boxes");
        QTest::addColumn<QRectF>("stored");
        // The anchor point is at x = 100 + 0.5 * 200 = 200. With the new width of 400 the left
        // edge must be 200 - 0.5 * 400 = 0 to keep that point still.
        QTest::newRow("W about the centre") << "width" << 0.5 << 0.5 << QRectF(100, 50, 400, 100) << QRectF(0, 50, 400, 100);
        // Here the anchor point is the right edge, 100 + 200 = 300, so the left edge moves to 300
        // - 400 = -100. Negative positions are allowed.
        QTest::newRow("W about the right edge keeps it")
            << "width" << 1.0 << 0.5 << QRectF(100, 50, 400, 100) << QRectF(-100, 50, 400, 100);
        QTest::newRow("W about the left edge") << "width" << 0.0 << 0.5 << QRectF(100, 50, 400, 100) << QRectF(100, 50, 400, 100);
        // The bottom edge at 50 + 100 = 150 stays, so y becomes 150 - 300 = -150. The width
        // changes as well, from 200 to 300, yet x stays at 100: a drag of H compensates along its
        // own axis alone.
        QTest::newRow("H moves only y") << "height" << 0.5 << 1.0 << QRectF(100, 50, 300, 300) << QRectF(100, -150, 300, 300);
        QTest::newRow("X never compensates") << "x" << 1.0 << 1.0 << QRectF(130, 50, 400, 300) << QRectF(130, 50, 400, 300);
        QTest::newRow("opacity takes the boxes") << "opacity" << 1.0 << 1.0 << QRectF(10, 20, 30, 40) << QRectF(10, 20, 30, 40);
        // A width of 5 is raised to 20. The anchor is at the left edge, so x needs no correction
        // and the row shows the limit by itself.
        QTest::newRow("a side stays at least 20") << "width" << 0.0 << 0.0 << QRectF(100, 50, 5, 100) << QRectF(100, 50, 20, 100);
    }
    void basic_preview_box() {
        QFETCH(QString, field);
        QFETCH(double, anchor_x);
        QFETCH(double, anchor_y);
        QFETCH(QRectF, boxes);
        QFETCH(QRectF, stored);
        LayerState clip = scrub_clip(ClipKind::Image);
        clip.anchor_x = anchor_x;
        clip.anchor_y = anchor_y;
        // The box from before the drag has to be copied before the call, since the call overwrites
        // the clip and the anchor point is worked out from the old box.
        const QRectF previous(clip.x, clip.y, clip.width, clip.height);
        BasicScrubControls controls = controls_for(clip);
        controls.rect = boxes;
        const QRectF written =
            apply_basic_transform_scrub(clip, basic_scrub_field_of(field), controls, previous, SCRUB_SOURCE, 2000);
        // The returned box and the box in the clip are checked separately, because a caller that
        // refreshes its controls from the result must see the same numbers as the clip holds,
        // including a raised side or a shifted edge.
        QCOMPARE(written, stored);
        QCOMPARE(QRectF(clip.x, clip.y, clip.width, clip.height), stored);
    }

    // A keyframed clip takes every basic drag in its keyframe at the
    // playhead; its own fields stay.
    void keyframed_clip_takes_the_keyframe() {
        LayerState clip = scrub_clip(ClipKind::Video);
        clip.keyframes = {KeyframeState{2000, 0, 0, 320, 180, 1.0, 0.0}};
        // Kept as a copy so the checks below can show that the clip's own box, opacity and
        // rotation did not move along with the keyframe.
        const LayerState base = clip;
        BasicScrubControls controls = controls_for(clip);
        controls.rect = QRectF(10, 20, 640, 360);
        controls.opacity_percent = 40;
        controls.rotation = 30;
        // The playhead 1 ms from the keyframe updates it.
        apply_basic_transform_scrub(clip, BasicScrubField::Opacity, controls, QRectF(0, 0, 320, 180), SCRUB_SOURCE, 2001);
        // The count stays at one and the keyframe keeps its time of 2000, so a playhead at 2001
        // neither adds a second keyframe next to it nor shifts the first.
        QCOMPARE(clip.keyframes.size(), 1);
        const KeyframeState &k = clip.keyframes.first();
        QCOMPARE(k.time_ms, std::int64_t(2000));
        QCOMPARE(QRectF(k.x, k.y, k.width, k.height), QRectF(10, 20, 640, 360));
        QCOMPARE(k.opacity, 0.4);
        QCOMPARE(k.rotation, 30.0);
        QCOMPARE(QRectF(clip.x, clip.y, clip.width, clip.height), QRectF(base.x, base.y, base.width, base.height));
        QCOMPARE(clip.opacity, base.opacity);
        QCOMPARE(clip.rotation, base.rotation);
        // Past the clip's end a new keyframe lands on the end.
        apply_basic_transform_scrub(clip, BasicScrubField::X, controls, QRectF(0, 0, 320, 180), SCRUB_SOURCE, 9000);
        // The playhead at 9000 is brought back to end_ms, 5000. The value also shows that keyframe
        // times are on the same scale as start_ms and end_ms; counted from the clip's start it
        // would have been 4000. The list stays in time order, so the new one is last.
        QCOMPARE(clip.keyframes.size(), 2);
        QCOMPARE(clip.keyframes.last().time_ms, std::int64_t(5000));
    }

    // Text cannot rotate or carry an anchor here: both stay as stored.
    void text_keeps_rotation_and_anchor() {
        LayerState clip = scrub_clip(ClipKind::Text);
        clip.anchor_x = 0.25;
        BasicScrubControls controls = controls_for(clip);
        controls.rotation = 90;
        controls.anchor_x_percent = 80;
        controls.anchor_y_percent = 10;
        controls.rect = QRectF(100, 50, 400, 100);
        // A text box grows from its top-left corner whatever its anchor says.
        apply_basic_transform_scrub(clip, BasicScrubField::Width, controls, QRectF(100, 50, 200, 100), SCRUB_SOURCE, 2000);
        QCOMPARE(clip.rotation, 15.0);
        QCOMPARE(clip.anchor_x, 0.25);
        QCOMPARE(clip.anchor_y, 0.5);
        // With the anchor of 0.25 applied, the fixed point would be 100 + 0.25 * 200 = 150 and x
        // would become 150 - 0.25 * 400 = 50. Text ignores it, so x stays at 100.
        QCOMPARE(clip.x, 100.0);
        QCOMPARE(clip.width, 400.0);
    }

    // Percent values outside 0 to 100 are limited before they are stored as fractions: 150 becomes
    // 1.0 and -5 becomes 0.0. The anchor drag also leaves the aspect lock off, as the controls
    // have it.
    void anchors_are_clamped_for_transformable_clips() {
        LayerState clip = scrub_clip(ClipKind::Shape);
        BasicScrubControls controls = controls_for(clip);
        controls.anchor_x_percent = 150;
        controls.anchor_y_percent = -5;
        controls.aspect_locked = false;
        apply_basic_transform_scrub(clip, BasicScrubField::AnchorX, controls, QRectF(100, 50, 200, 100), SCRUB_SOURCE, 2000);
        QCOMPARE(clip.anchor_x, 1.0);
        QCOMPARE(clip.anchor_y, 0.0);
        QCOMPARE(clip.aspect_locked, false);
    }

    void group_support_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("stream");
        QTest::addColumn<bool>("supported");
        // The kind travels through the table as an int, and group_support casts it back to
        // ClipKind.
        const auto k = [](ClipKind kind) { return int(kind); };
        QTest::newRow("crop on video") << "crop" << k(ClipKind::Video) << false << true;
        QTest::newRow("crop on image") << "crop" << k(ClipKind::Image) << false << true;
        QTest::newRow("crop on shape") << "crop" << k(ClipKind::Shape) << false << false;
        QTest::newRow("corners on colour") << "perspective" << k(ClipKind::Color) << false << true;
        QTest::newRow("corners on text") << "perspective" << k(ClipKind::Text) << false << false;
        // Volume needs two things at once, a kind that can carry sound and an actual sound stream.
        // The next two rows take away one of them at a time, and either loss is enough to refuse
        // the group.
        QTest::newRow("volume with a stream") << "audio_volume" << k(ClipKind::Video) << true << true;
        QTest::newRow("volume without a stream") << "audio_volume" << k(ClipKind::Video) << false << false;
        QTest::newRow("volume on an image") << "audio_volume" << k(ClipKind::Image) << true << false;
        QTest::newRow("fades on text") << "fades" << k(ClipKind::Text) << false << true;
        QTest::newRow("fades on audio") << "fades" << k(ClipKind::Audio) << false << true;
        QTest::newRow("stroke on shape") << "shape_style" << k(ClipKind::Shape) << false << true;
        QTest::newRow("stroke on image") << "shape_style" << k(ClipKind::Image) << false << false;
        // The stream flag is on here, so the refusal comes from the unknown word and not from
        // missing sound.
        QTest::newRow("unknown group") << "glow" << k(ClipKind::Video) << true << false;
    }
    void group_support() {
        QFETCH(QString, group);
        QFETCH(int, kind);
        QFETCH(bool, stream);
        QFETCH(bool, supported);
        QCOMPARE(scrub_group_supported(scrub_group_of(group), scrub_clip(ClipKind(kind)), stream), supported);
    }

    void group_labels() {
        const std::pair<const char *, const char *> table[] = {
            {"crop", "クロップをドラッグ変更"},
            {"perspective", "4点変形をドラッグ変更"},
            {"audio_volume", "音量をドラッグ変更"},
            {"fades", "フェードをドラッグ変更"},
            {"shape_style", "図形の線幅・角丸をドラッグ変更"},
            {"anything else", "エフェクト値をドラッグ変更"}};
        // A word that names no group still gets a label, the general one for effect values. Labels
        // and support are separate questions: group_support refuses such a word, but this lookup
        // has an answer for it.
        for (const auto &[key, label] : table)
            QCOMPARE(scrub_group_label(scrub_group_of(QString::fromUtf8(key))), QString::fromUtf8(label));
    }

    // A valid shape is stored with the warp on; a crossing or too small one
    // leaves the clip exactly as it was.
    void corners_data() {
        // The eight numbers are x and y pairs in the order top-left, top-right, bottom-left,
        // bottom-right. This is not the order around the outline, so swapping the last two pairs
        // turns a square into a bow-tie.
        QTest::addColumn<QList<int>>("percents");
        QTest::addColumn<bool>("valid");
        QTest::newRow("unit square") << QList<int>{0, 0, 100, 0, 0, 100, 100, 100} << true;
        QTest::newRow("narrowed top") << QList<int>{10, 0, 90, 0, 0, 100, 100, 100} << true;
        // The bottom corners have changed places, so the left and right sides cross at (50, 50).
        QTest::newRow("bow-tie") << QList<int>{0, 0, 100, 0, 100, 100, 0, 100} << false;
        // The point (50, 50) lies exactly on the line from top-right (100, 0) to bottom-left (0,
        // 100). Three corners in a row make a flat corner, which is refused like a crossing.
        QTest::newRow("bottom-right in the middle") << QList<int>{0, 0, 100, 0, 0, 100, 50, 50} << false;
        // The size limit includes its own value: a square of 10 percent passes, one of 9 percent
        // does not.
        QTest::newRow("side 10 percent") << QList<int>{0, 0, 10, 0, 0, 10, 10, 10} << true;
        QTest::newRow("side 9 percent") << QList<int>{0, 0, 9, 0, 0, 9, 9, 9} << false;
    }
    void corners() {
        QFETCH(QList<int>, percents);
        QFETCH(bool, valid);
        LayerState clip = scrub_clip(ClipKind::Video);
        // Puts the corners at the unit square before the drag, so a refused shape has a sensible
        // earlier state to fall back to.
        clip.perspective_tr_x = 1.0;
        clip.perspective_bl_y = 1.0;
        clip.perspective_br_x = 1.0;
        clip.perspective_br_y = 1.0;
        const LayerState before = clip;
        std::array<int, 8> values{};
        for (int i = 0; i < 8; ++i) values[std::size_t(i)] = percents[i];
        QCOMPARE(apply_perspective_scrub(clip, values), valid);
        if (!valid) {
            // The whole clip is compared, so a refused drag may not even switch the warp on.
            QVERIFY(clip == before);
            return;
        }
        QVERIFY(clip.perspective_enabled);
        QCOMPARE(clip.perspective_tl_x, percents[0] / 100.0);
        QCOMPARE(clip.perspective_br_y, percents[7] / 100.0);
    }

    // The pairs are fitted to the clip's length and the boxes told what was
    // stored; the sound pair only for a clip with a sound stream.
    void fades() {
        LayerState clip = scrub_clip(ClipKind::Video);  // 4 s long
        // The four values are picture in, picture out, sound in and sound out, in seconds. The
        // picture pair asks for 6 s of a 4 s clip and is cut to 2 and 2; the sound pair needs 1.5
        // s and is stored as given.
        const FadeScrubValues shown = apply_fade_scrub(clip, {3.0, 3.0, 1.0, 0.5}, true);
        QCOMPARE(clip.visual_fade_in_ms, std::int64_t(2000));
        QCOMPARE(clip.visual_fade_out_ms, std::int64_t(2000));
        QCOMPARE(shown.visual_in, 2.0);
        QCOMPARE(shown.visual_out, 2.0);
        QCOMPARE(clip.fade_in_ms, std::int64_t(1000));
        QCOMPARE(clip.fade_out_ms, std::int64_t(500));

        LayerState silent = scrub_clip(ClipKind::Video);
        const FadeScrubValues kept = apply_fade_scrub(silent, {0.5, 0.0, 9.0, 9.0}, false);
        QCOMPARE(silent.visual_fade_in_ms, std::int64_t(500));
        QCOMPARE(silent.fade_in_ms, std::int64_t(0));
        // Without a stream the sound values come back as entered, not fitted to the clip, while
        // the clip's own sound fades stay at 0.
        QCOMPARE(kept.audio_in, 9.0);

        // Text has no sound: only the picture pair.
        LayerState text = scrub_clip(ClipKind::Text);
        apply_fade_scrub(text, {1.0, 5.0, 1.0, 1.0}, true);
        // The request of 1 + 5 = 6 s must be cut to the full 4000 ms. Just the sum is checked, so
        // the split between the two is left open to rounding.
        QCOMPARE(text.visual_fade_in_ms + text.visual_fade_out_ms, std::int64_t(4000));
        QCOMPARE(text.fade_in_ms, std::int64_t(0));
    }

    void shape_limits_data() {
        QTest::addColumn<double>("stroke");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("stored_stroke");
        QTest::addColumn<double>("stored_radius");
        // The limits read off these rows are 0.5 to 200 for the stroke and 0 to 50 for the corner
        // radius. The stroke has a least value above zero, whereas the radius may go down to
        // square corners.
        QTest::newRow("inside") << 8.0 << 20.0 << 8.0 << 20.0;
        QTest::newRow("below the least") << 0.1 << -3.0 << 0.5 << 0.0;
        QTest::newRow("above the most") << 500.0 << 80.0 << 200.0 << 50.0;
    }
    void shape_limits() {
        QFETCH(double, stroke);
        QFETCH(double, radius);
        QFETCH(double, stored_stroke);
        QFETCH(double, stored_radius);
        LayerState clip = scrub_clip(ClipKind::Shape);
        apply_shape_style_scrub(clip, stroke, radius);
        QCOMPARE(clip.shape_stroke_width, stored_stroke);
        QCOMPARE(clip.shape_corner_radius, stored_radius);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestValueScrub)
#include "tst_value_scrub.moc"
