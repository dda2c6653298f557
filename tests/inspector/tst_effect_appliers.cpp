// The effect category appliers on plain clip records: times mapped onto the
// target's span and snapped to frames, every member defaulted and clamped,
// unreadable members and closed engine gates leaving the clip as it was, and
// the change report.
#include "core/model.h"
#include "inspector/effect_appliers.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// The parser takes a string view or a QString. A plain literal converts to both equally well, so
// without the const char* overload a call such as applier_json("...") would be ambiguous.
Json applier_json(std::string_view text) { return json_parse(text); }
Json applier_json(const char *text) { return json_parse(std::string_view(text)); }
Json applier_json(const QString &text) { return json_parse(text); }

// The default span is 1001 ms and neither end lies on a 30000/1001 frame, so a test can tell a
// snapped time from an unsnapped one. The box at 100,50 with size 400x300 differs from the values
// the payloads send, which makes a kept field distinguishable from a written one.
LayerState applier_clip(ClipKind kind, std::int64_t start = 1000, std::int64_t end = 2001) {
    LayerState c;
    c.layer_id = QStringLiteral("T");
    c.name = QStringLiteral("clip");
    c.kind = kind;
    c.start_ms = start;
    c.end_ms = end;
    c.x = 100;
    c.y = 50;
    c.width = 400;
    c.height = 300;
    return c;
}

EffectApplyContext applier_context_all() {
    EffectApplyContext context;
    context.features = EngineFeatures{true, true, true, true, true};
    context.source_width = 100;
    context.source_height = 100;
    return context;
}

// Returns the times in stored order, without sorting, so a comparison with a literal list also
// checks the order of the keyframes.
QList<std::int64_t> keyframe_times(const LayerState &clip) {
    QList<std::int64_t> times;
    for (const KeyframeState &k : clip.keyframes) times << k.time_ms;
    return times;
}

}  // namespace

// Qt Test runs the private slots as test functions, and a slot named like another plus _data
// supplies its rows. Each test builds its own clip, so none relies on another having run first.
// The appliers return true when they changed the clip, and the tests check that result along with
// the fields.
class TestEffectAppliers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void ratio_maps_onto_frames() {
        const LayerState clip = applier_clip(ClipKind::Video);
        const EffectApplyContext context = applier_context_all();
        // 1001 x 0.5 = 500.5 goes to the even 500; 1500 snaps to 1502 at 30000/1001.
        QCOMPARE(effect_ratio_time(clip, 0.5, context), std::int64_t(1502));
        // The start at 1000 ms is 29.97 frames, so it snaps forward to frame 30 at 1001 ms. A
        // point at ratio 0 can therefore sit slightly after the start of the clip.
        QCOMPARE(effect_ratio_time(clip, 0.0, context), std::int64_t(1001));
        // The end at 2001 ms lies between frame 59 at about 1969 and frame 60 at 2002. Plain
        // rounding to the nearest frame would leave the clip, so the result has to be held within
        // the end.
        QVERIFY(effect_ratio_time(clip, 1.0, context) <= 2001);
        // A ratio above 1 must not run past the end either; unclamped, 5.0 would give a time near
        // 6005 ms.
        QVERIFY(effect_ratio_time(clip, 5.0, context) <= 2001);
    }

    void transform_without_points_keeps_keyframe_times() {
        // The clip starts at 0 with keyframes at 1000 and 2000, which are not frame times (the
        // nearest are 1001 and 2002). They would move if the applier snapped existing keyframes
        // again.
        LayerState clip = applier_clip(ClipKind::Video, 0, 3000);
        clip.keyframes = {KeyframeState{0, 0, 0, 50, 50, 0.2, 0}, KeyframeState{1000, 0, 0, 50, 50, 0.6, 0},
                          KeyframeState{2000, 0, 0, 50, 50, 1.0, 0}};
        const Json transform = applier_json(R"({"x":7,"y":8,"width":90,"height":5,"rotation":30,"keyframes":[]})");
        QVERIFY(apply_transform_effect_payload(clip, transform, applier_context_all()));
        // The extra parentheses keep the commas inside the braces from being read as separators of
        // macro arguments.
        QCOMPARE(keyframe_times(clip), (QList<std::int64_t>{0, 1000, 2000}));
        // The payload carries geometry and no opacity, so the opacity curve of the keyframes must
        // survive while their box and rotation are overwritten.
        QCOMPARE(clip.keyframes[1].opacity, 0.6);
        for (const KeyframeState &k : clip.keyframes) {
            QCOMPARE(k.x, 7.0);
            QCOMPARE(k.width, 90.0);
            QCOMPARE(k.height, 20.0);  // raised to the least side
            QCOMPARE(k.rotation, 30.0);
        }
        // The clip's own box gets the same clamped values as its keyframes: the height of 5
        // becomes 20 in both places.
        QCOMPARE(clip.height, 20.0);
        QCOMPARE(clip.rotation, 30.0);
        // The same payload again changes nothing.
        QVERIFY(!apply_transform_effect_payload(clip, transform, applier_context_all()));
    }

    void transform_points_onto_a_new_span() {
        LayerState clip = applier_clip(ClipKind::Image);
        // The points arrive out of order, with ratio 1 first, and one has an x that is not a
        // number. Of the four, ratio 1 gives one keyframe and ratios 0 and 0.0001 share another.
        const Json transform = applier_json(
            R"({"x":0,"y":0,"width":100,"height":100,"rotation":0,
                "keyframes":[{"ratio":1,"x":100},{"ratio":0,"x":0},{"ratio":0.5,"x":"bad"},{"ratio":0.0001,"x":1}]})");
        QVERIFY(apply_transform_effect_payload(clip, transform, applier_context_all()));
        // The unreadable point is dropped; ratios 0 and 0.0001 snap to the
        // same frame and give one keyframe.
        QCOMPARE(keyframe_times(clip).size(), 2);
        // The earliest time comes first although the payload listed ratio 1 before ratio 0, so the
        // keyframes end up ordered by time.
        QCOMPARE(clip.keyframes.front().time_ms, std::int64_t(1001));
        QVERIFY(clip.keyframes.back().time_ms <= 2001);
        QVERIFY(clip.keyframes.back().x > 95.0);
        // A clip without keyframes takes its own opacity on the new ones.
        QCOMPARE(clip.keyframes.front().opacity, 1.0);
    }

    // On a text clip the payload's position, size and aspect lock are taken, while rotation, flips
    // and anchor are left alone, even though the same payload carries readable values for them.
    void text_keeps_rotation_flips_anchor() {
        LayerState clip = applier_clip(ClipKind::Text);
        clip.rotation = 5;
        // Set to true beforehand so that the false in the payload shows up as a real change.
        clip.aspect_locked = true;
        const Json transform = applier_json(
            R"({"x":1,"y":2,"width":30,"height":40,"rotation":90,"flip_horizontal":true,"anchor_x":0,"anchor_y":0,"aspect_locked":false})");
        QVERIFY(apply_transform_effect_payload(clip, transform, applier_context_all()));
        QCOMPARE(clip.x, 1.0);
        QCOMPARE(clip.width, 30.0);
        QCOMPARE(clip.rotation, 5.0);
        QCOMPARE(clip.flip_horizontal, false);
        QCOMPARE(clip.anchor_x, 0.5);
        QCOMPARE(clip.aspect_locked, false);
    }

    // Geometry is all or nothing: in the first row y reads well as 0, yet it is not applied
    // because x fails. The anchors go in order, so a bad anchor_x stops anchor_y too, while a bad
    // anchor_y does not undo anchor_x.
    void transform_unreadable_members_data() {
        QTest::addColumn<QString>("transform");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<double>("anchor_x");
        QTest::addColumn<double>("anchor_y");
        QTest::newRow("unreadable x leaves the clip") << R"({"x":"left","y":0})" << false << 0.5 << 0.5;
        QTest::newRow("NaN width leaves the clip") << R"({"width":NaN})" << false << 0.5 << 0.5;
        QTest::newRow("bad anchor_x leaves both anchors") << R"({"anchor_x":"?","anchor_y":0.1})" << false << 0.5 << 0.5;
        // The anchor_x of 2 is clamped to 1.0 and kept, so the call reports a change although its
        // other member could not be read.
        QTest::newRow("bad anchor_y leaves only it") << R"({"anchor_x":2,"anchor_y":[]})" << true << 1.0 << 0.5;
    }
    void transform_unreadable_members() {
        QFETCH(QString, transform);
        QFETCH(bool, changed);
        QFETCH(double, anchor_x);
        QFETCH(double, anchor_y);
        LayerState clip = applier_clip(ClipKind::Video);
        const LayerState before = clip;
        QCOMPARE(apply_transform_effect_payload(clip, applier_json(transform), applier_context_all()), changed);
        QCOMPARE(clip.anchor_x, anchor_x);
        QCOMPARE(clip.anchor_y, anchor_y);
        // Comparing the whole record catches a stray write to fields that the anchor checks do not
        // look at, such as y in the first row.
        if (!changed) QVERIFY(clip == before);
    }

    void crop_data() {
        QTest::addColumn<QString>("crop");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<qint64>>("edges");  // left, top, right, bottom
        // Both sides ask for 60 of 100 pixels. Left is settled first and right gets what remains
        // up to 98, hence 38, so that a strip of the picture is left.
        QTest::newRow("left wins over right")
            << R"({"left_ratio":0.6,"right_ratio":0.6,"top_ratio":0.1,"bottom_ratio":0})" << true
            << QList<qint64>{60, 10, 38, 0};
        // An absent ratio counts as 0 and does not keep the old edge: the top crop of 6 set up in
        // the test becomes 0.
        QTest::newRow("missing top clears it") << R"({"left_ratio":0.1,"right_ratio":0,"bottom_ratio":0.2})" << true
                                               << QList<qint64>{10, 0, 0, 20};
        // The cap leaves 98 of 100 pixels for left, a negative ratio becomes 0, and the two absent
        // edges are cleared.
        QTest::newRow("ratio capped below 1") << R"({"left_ratio":5,"top_ratio":-1})" << true
                                              << QList<qint64>{98, 0, 0, 0};
        // 12.5 goes down to 12 and 13.5 goes up to 14, since a half is rounded to the even
        // neighbour; ordinary rounding would give 13 for the first.
        QTest::newRow("halves to even") << R"({"left_ratio":0.125,"top_ratio":0.135,"bottom_ratio":0.08})" << true
                                        << QList<qint64>{12, 14, 0, 8};
        // An unreadable ratio differs from an absent one: nothing is written, and all four
        // starting edges stay.
        QTest::newRow("unreadable ratio leaves the clip") << R"({"left_ratio":"inf"})" << false
                                                          << QList<qint64>{5, 6, 7, 8};
    }
    void crop() {
        QFETCH(QString, crop);
        QFETCH(bool, changed);
        QFETCH(QList<qint64>, edges);
        LayerState clip = applier_clip(ClipKind::Video);
        // Four different non-zero edges let the rows tell a cleared edge from a kept one and
        // reveal edges that were swapped.
        clip.crop_left = 5;
        clip.crop_top = 6;
        clip.crop_right = 7;
        clip.crop_bottom = 8;
        QCOMPARE(apply_crop_effect_payload(clip, applier_json(crop), applier_context_all()), changed);
        QCOMPARE((QList<qint64>{clip.crop_left, clip.crop_top, clip.crop_right, clip.crop_bottom}), edges);
    }

    void visual_points_add_keyframes_with_the_clip_geometry() {
        LayerState clip = applier_clip(ClipKind::Image);
        const Json visual = applier_json(
            R"({"opacity":0.8,"fade_in_ms":"700","fade_out_ms":900.9,
                "opacity_keyframes":[{"ratio":0,"value":0.1},{"ratio":0.0001,"value":0.3},{"ratio":1,"value":2}]})");
        QVERIFY(apply_opacity_effect_payload(clip, visual, applier_context_all()));
        // The fades also show how numbers are read: the text "700" is accepted and 900.9 loses its
        // fraction. Scaling by 1001/1600 gives roughly 438 and 563, which still have to add up to
        // exactly the span.
        QCOMPARE(clip.opacity, 0.8);
        // 700 + 900 exceed the 1001 ms span: scaled down in proportion.
        QCOMPARE(clip.visual_fade_in_ms + clip.visual_fade_out_ms, std::int64_t(1001));
        QCOMPARE(clip.keyframes.size(), 2);
        // Two points on one frame: the later one's value stays.
        QCOMPARE(clip.keyframes[0].opacity, 0.3);
        // The value 2 of the last point is clamped to full opacity.
        QCOMPARE(clip.keyframes[1].opacity, 1.0);
        // The opacity points carry no geometry, so new keyframes must copy the clip's own box;
        // otherwise adding a fade would move or resize the picture.
        for (const KeyframeState &k : clip.keyframes) {
            QCOMPARE(k.x, 100.0);
            QCOMPARE(k.width, 400.0);
        }
    }

    void visual_without_points_sets_every_keyframe() {
        LayerState clip = applier_clip(ClipKind::Video);
        clip.keyframes = {KeyframeState{1200, 0, 0, 50, 50, 0.2, 0}, KeyframeState{1800, 0, 0, 50, 50, 0.9, 0}};
        // A keyframe member that is not a list counts as no points. The existing keyframes then
        // stay, and the single opacity value replaces their differing 0.2 and 0.9.
        QVERIFY(apply_opacity_effect_payload(clip, applier_json(R"({"opacity":0.4,"opacity_keyframes":"x"})"),
                                             applier_context_all()));
        QCOMPARE(clip.keyframes[0].opacity, 0.4);
        QCOMPARE(clip.keyframes[1].opacity, 0.4);
    }

    // Here a field that cannot be read is skipped and keeps its value. The clip holds separate
    // fades for picture and sound: the same payload name fade_in_ms goes to visual_fade_in_ms in
    // the opacity applier and to fade_in_ms in the audio one.
    void visual_and_audio_keep_fields_that_do_not_read() {
        LayerState clip = applier_clip(ClipKind::Video);
        clip.opacity = 0.7;
        clip.volume = 0.5;
        clip.fade_in_ms = 100;
        QVERIFY(!apply_opacity_effect_payload(clip, applier_json(R"({"opacity":"nan","fade_in_ms":"x"})"), applier_context_all()));
        QCOMPARE(clip.opacity, 0.7);
        QVERIFY(!apply_audio_effect_payload(clip, applier_json(R"({"volume":NaN,"fade_in_ms":Infinity})"),
                                            applier_context_all()));
        QCOMPARE(clip.volume, 0.5);
        QCOMPARE(clip.fade_in_ms, std::int64_t(100));
    }

    void audio_keyframes_are_replaced() {
        LayerState clip = applier_clip(ClipKind::Audio);
        clip.audio_keyframes = {AudioKeyframeState{1100, 0.5}, AudioKeyframeState{1900, 2.0}};
        // An empty list removes the volume keyframes, unlike the transform applier, where an empty
        // list keeps the existing ones.
        QVERIFY(apply_audio_effect_payload(clip, applier_json(R"({"volume_keyframes":[]})"), applier_context_all()));
        QVERIFY(clip.audio_keyframes.isEmpty());

        // The volume of 9 is clamped to 4.0 before the points use it as their fallback. The two
        // points at ratio 0.5 fall on 1502 ms and the later value 3 wins over 0.
        QVERIFY(apply_audio_effect_payload(
            clip, applier_json(R"({"volume":9,"volume_keyframes":[{"ratio":0.5,"value":0},{"ratio":1},{"ratio":0.5,"value":3}]})"),
            applier_context_all()));
        QCOMPARE(clip.volume, 4.0);
        QCOMPARE(clip.audio_keyframes.size(), 2);
        QCOMPARE(clip.audio_keyframes[0].time_ms, std::int64_t(1502));
        QCOMPARE(clip.audio_keyframes[0].volume, 3.0);
        QCOMPARE(clip.audio_keyframes[1].volume, 4.0);  // missing value: the new clip volume
    }

    void shape_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shape");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("fill");
        QTest::addColumn<bool>("stroke");
        QTest::addColumn<QString>("fill_color");
        QTest::addColumn<QString>("expected_name");
        // A line has no area, so the type overrides both switches in the payload. The name is the
        // standard label for a rectangle, and it changes to the label for a line together with the
        // type.
        QTest::newRow("line turns fill off, stroke on")
            << "長方形" << R"({"type":"line","fill_enabled":true,"stroke_enabled":false})" << "line" << false << true
            << "#3b82f6" << "直線";
        // A name that is not a standard shape label belongs to the user and survives the change of
        // type. The colour name is stored in #rrggbb form, and the number 1 counts as true for the
        // switch.
        QTest::newRow("own name kept, colour taken")
            << "ロゴ枠" << R"({"type":"ellipse","fill_color":"Red","stroke_enabled":1})" << "ellipse" << true << true
            << "#ff0000" << "ロゴ枠";
        // Members fail one by one here: an unknown type, colour or width keeps the clip's current
        // value and does not block the others.
        QTest::newRow("unknown type keeps the current one, bad colour kept")
            << "長方形" << R"({"type":"star","fill_color":"not a colour","stroke_width":"wide"})" << "rectangle" << true
            << false << "#3b82f6" << "長方形";
    }
    void shape() {
        QFETCH(QString, name);
        QFETCH(QString, shape);
        QFETCH(QString, type);
        QFETCH(bool, fill);
        QFETCH(bool, stroke);
        QFETCH(QString, fill_color);
        QFETCH(QString, expected_name);
        LayerState clip = applier_clip(ClipKind::Shape);
        clip.name = name;
        apply_shape_effect_payload(clip, applier_json(shape));
        QCOMPARE(clip.shape_type, type);
        QCOMPARE(clip.shape_fill_enabled, fill);
        QCOMPARE(clip.shape_stroke_enabled, stroke);
        QCOMPARE(clip.shape_fill_color, fill_color);
        // No row supplies a readable width, so the starting 4.0 must remain in all of them,
        // including the one that sends "wide".
        QCOMPARE(clip.shape_stroke_width, 4.0);
        QCOMPARE(clip.name, expected_name);
    }

    void shape_applier_ignores_other_kinds() {
        LayerState clip = applier_clip(ClipKind::Video);
        QVERIFY(!apply_shape_effect_payload(clip, applier_json(R"({"type":"line"})")));
        QCOMPARE(clip.shape_type, QStringLiteral("rectangle"));
    }

    // One payload spans two gated groups. With color_adjust closed, brightness and contrast stay
    // at 0, while temperature and tint still apply, so the call reports a change and a notice at
    // once.
    void colour_groups_follow_their_gates() {
        LayerState clip = applier_clip(ClipKind::Video);
        EffectApplyContext context = applier_context_all();
        context.features.color_adjust = false;
        EffectApplyNotices notices;
        const Json color = applier_json(R"({"brightness":0.5,"contrast":3,"temperature":-4,"tint":"0.25"})");
        QVERIFY(apply_color_effect_payload(clip, color, context, notices));
        QCOMPARE(clip.color_brightness, 0.0);
        QCOMPARE(clip.color_contrast, 0.0);
        QCOMPARE(clip.color_temperature, -1.0);
        QCOMPARE(clip.color_tint, 0.25);
        // Two values were held back, but the group's label is reported a single time.
        QCOMPARE(notices.common_labels, QStringList{"カラー調整"});
    }

    void closed_gates_leave_the_clip() {
        LayerState clip = applier_clip(ClipKind::Video);
        const LayerState before = clip;
        EffectApplyContext context;  // no engine feature at all
        EffectApplyNotices notices;
        // The same notices object goes through all three calls and collects their reports, so the
        // labels appear in call order. Perspective does not add a label; it sets its own flag.
        QVERIFY(!apply_blur_effect_payload(clip, applier_json(R"({"enabled":true})"), context, notices));
        QVERIFY(!apply_shadow_effect_payload(clip, applier_json(R"({"enabled":true})"), context, notices));
        QVERIFY(!apply_perspective_effect_payload(clip, applier_json(R"({"enabled":true})"), context, notices));
        QVERIFY(clip == before);
        QCOMPARE(notices.common_labels, (QStringList{"背景ぼかし", "ドロップシャドウ"}));
        QVERIFY(notices.perspective_restricted);
    }

    void perspective_values() {
        LayerState clip = applier_clip(ClipKind::Image);
        EffectApplyNotices notices;
        // A crossing shape is refused whole, the switch included.
        QVERIFY(!apply_perspective_effect_payload(
            clip, applier_json(R"({"enabled":true,"values":[1,0,0,0,0,1,1,1]})"), applier_context_all(), notices));
        QVERIFY(!clip.perspective_enabled);
        QVERIFY(apply_perspective_effect_payload(
            clip, applier_json(R"({"enabled":true,"values":[0.1,0,0.9,0,0,1,1,1]})"), applier_context_all(), notices));
        QVERIFY(clip.perspective_enabled);
        QCOMPARE(clip.perspective_tl_x, 0.1);
        // A refused shape is not an engine restriction, so the flag stays clear after both calls.
        QVERIFY(!notices.perspective_restricted);
    }

    // Unlike the other appliers, this one falls back to fixed defaults and not to the clip's
    // values. The clip therefore starts with a different colour and similarity, so that a reset
    // can be told from a kept value. The spill of 7 is clamped to 1.0.
    void chroma_defaults_for_unreadable_values() {
        LayerState clip = applier_clip(ClipKind::Video);
        clip.chroma_key_color = QStringLiteral("#0000ff");
        clip.chroma_key_similarity = 0.9;
        QVERIFY(apply_chroma_effect_payload(clip, applier_json(R"({"color":"bogus","similarity":"nan","spill":7})")));
        QCOMPARE(clip.chroma_key_color, QStringLiteral("#00ff00"));
        QCOMPARE(clip.chroma_key_similarity, 0.4);
        QCOMPARE(clip.chroma_key_spill, 1.0);
    }

    void deinterlace_modes_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("mode");
        QTest::newRow("capitals") << R"({"mode":"TFF"})" << "tff";
        QTest::newRow("other text") << R"({"mode":"weave"})" << "off";
        QTest::newRow("not a text") << R"({"mode":3})" << "off";
        QTest::newRow("absent keeps") << R"({})" << "bff";
    }
    void deinterlace_modes() {
        QFETCH(QString, payload);
        QFETCH(QString, mode);
        LayerState clip = applier_clip(ClipKind::Video);
        // Starting from bff separates the two outcomes: an absent mode leaves bff, whereas a mode
        // that is present but unknown or not text becomes off.
        clip.deinterlace_mode = QStringLiteral("bff");
        apply_deinterlace_effect_payload(clip, applier_json(payload));
        QCOMPARE(clip.deinterlace_mode, mode);
    }

    // The third argument decides the result for the audio category on an audio clip. It cannot
    // open a category that the clip kind rules out, as the image and audio cases with true show.
    void kind_gates() {
        const LayerState image = applier_clip(ClipKind::Image);
        const LayerState audio = applier_clip(ClipKind::Audio);
        const LayerState text = applier_clip(ClipKind::Text);
        QVERIFY(effect_category_fits_clip(EffectCategory::Crop, image, false));
        QVERIFY(!effect_category_fits_clip(EffectCategory::Deinterlace, image, true));
        QVERIFY(!effect_category_fits_clip(EffectCategory::Audio, image, true));
        QVERIFY(effect_category_fits_clip(EffectCategory::Audio, audio, true));
        QVERIFY(!effect_category_fits_clip(EffectCategory::Audio, audio, false));
        QVERIFY(!effect_category_fits_clip(EffectCategory::Transform, audio, true));
        QVERIFY(effect_category_fits_clip(EffectCategory::Shadow, text, false));
        QVERIFY(!effect_category_fits_clip(EffectCategory::Perspective, text, false));
    }
};

// The tests need no window system, so a main without a GUI application is enough. The moc include
// below is required because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestEffectAppliers)
#include "tst_effect_appliers.moc"
