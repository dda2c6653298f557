// The effects payload without a window: reading members as numbers, the
// time ratio and the sampling of ratio points, which categories a clip
// offers, the payload written from a clip, and the clipboard read-back with
// its bounds and the upgrade of the older flat layout.
#include "core/model.h"
#include "inspector/effects_payload.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {

Json payload_json(std::string_view text) { return json_parse(text); }
// Without this overload a string literal could convert equally well to std::string_view and to
// QString, and the call would be ambiguous.
Json payload_json(const char *text) { return json_parse(std::string_view(text)); }
Json payload_json(const QString &text) { return json_parse(text); }

// The clip runs from 1000 to 3000 ms, so it lasts 2000. The start is not zero on purpose: a ratio
// computed without subtracting it would come out wrong in the tests below.
LayerState payload_clip(ClipKind kind) {
    LayerState c;
    c.layer_id = QStringLiteral("L1");
    c.name = QStringLiteral("素材");
    c.kind = kind;
    c.start_ms = 1000;
    c.end_ms = 3000;
    c.x = 10;
    c.y = 20;
    c.width = 640;
    c.height = 360;
    return c;
}

// Keeps the order of the list, so comparing the result checks the order of the categories as well
// as their presence.
QStringList category_keys(const QList<EffectCategory> &categories) {
    QStringList keys;
    for (EffectCategory c : categories) keys << effect_category_key(c);
    return keys;
}

// QtTest stores a bare literal streamed into a row as a QString. The columns here are declared as
// QByteArray, so the type has to be made explicit.
QByteArray json_bytes(const char *text) { return QByteArray(text); }

}  // namespace

// Most tests come in pairs: QtTest runs the slot with the _data suffix first, then calls its
// partner once per row. The functions under test take plain values, so no fixture is shared
// between the slots.
class TestEffectsPayload : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row is JSON text, which is parsed before it is read. Numbers, booleans and decimal text
    // count as readable, but the result must be finite. In the rows that do not read, the value
    // column is only a filler.
    void number_reading_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<double>("value");
        QTest::newRow("integer") << "3" << true << 3.0;
        QTest::newRow("real") << "0.25" << true << 0.25;
        QTest::newRow("true") << "true" << true << 1.0;
        QTest::newRow("false") << "false" << true << 0.0;
        QTest::newRow("decimal text with blanks") << "\" 2.5 \"" << true << 2.5;
        QTest::newRow("word text") << "\"abc\"" << false << 0.0;
        QTest::newRow("nan text") << "\"nan\"" << false << 0.0;
        QTest::newRow("inf text") << "\"-inf\"" << false << 0.0;
        // The quoted text is valid JSON but too large for a double, so the row tests the
        // conversion of text. The "huge number" row below tests the same size written as a JSON
        // number.
        QTest::newRow("huge text") << "\"1e400\"" << false << 0.0;
        // A bare NaN is not standard JSON. The row relies on json_parse letting it through without
        // an exception, and then on the reader giving no value.
        QTest::newRow("NaN token") << "NaN" << false << 0.0;
        QTest::newRow("huge number") << "1e400" << false << 0.0;
        QTest::newRow("null") << "null" << false << 0.0;
        QTest::newRow("list") << "[1]" << false << 0.0;
    }
    void number_reading() {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QFETCH(double, value);
        const std::optional<double> read = effect_number(payload_json(json));
        QCOMPARE(read.has_value(), reads);
        // The value is compared only when one is expected, because dereferencing an empty optional
        // is undefined.
        if (reads) QCOMPARE(*read, value);
    }

    // Real numbers are cut toward zero, so -2.9 gives -2 where rounding down would give -3. Text
    // is stricter: blanks around it are allowed, but it must be a whole number, so "1.5" is
    // refused although the number 2.9 is accepted.
    void integer_reading() {
        QCOMPARE(effect_integer(Json(2.9)), std::optional<std::int64_t>(2));
        QCOMPARE(effect_integer(Json(-2.9)), std::optional<std::int64_t>(-2));
        QCOMPARE(effect_integer(Json(" 15 ")), std::optional<std::int64_t>(15));
        QVERIFY(!effect_integer(Json("1.5")));
        QVERIFY(!effect_integer(payload_json("NaN")));
        QVERIFY(!effect_integer(Json()));
    }

    // The arguments are the time, the clip start and the duration. The result is (time - start) /
    // duration, held between 0 and 1.
    void ratio_of_times() {
        // Before the start, at the end, and a zero-length clip.
        QCOMPARE(effect_ratio(800, 1000, 2000), 0.0);
        QCOMPARE(effect_ratio(3000, 1000, 2000), 1.0);
        // (2000 - 1000) / 2000 = 0.5.
        QCOMPARE(effect_ratio(2000, 1000, 2000), 0.5);
        // With a zero duration there is no division by zero: one millisecond past the start
        // already gives 1, and the start itself gives 0 in the next line.
        QCOMPARE(effect_ratio(1001, 1000, 0), 1.0);
        QCOMPARE(effect_ratio(1000, 1000, 0), 0.0);
    }

    // Covers order, range and damaged entries. The sampler receives -1 as its fallback, a value
    // that none of the points contain, so an expected -1 means that no point could be read.
    void sampling_points_data() {
        QTest::addColumn<QString>("points");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("expected");
        // The later point is written first, so each row using this list also depends on the points
        // being sorted by ratio.
        const QString two = QStringLiteral(R"([{"ratio":0.8,"value":40},{"ratio":0.2,"value":10}])");
        // 0.5 lies halfway between 0.2 and 0.8, so the value lies halfway between 10 and 40, which
        // is 25.
        QTest::newRow("between") << two << 0.5 << 25.0;
        QTest::newRow("before first") << two << 0.1 << 10.0;
        QTest::newRow("after last") << two << 0.9 << 40.0;
        // 7.0 is brought down to 1, which is past the last point at 0.8, so that point's value
        // holds.
        QTest::newRow("asked ratio clamped") << two << 7.0 << 40.0;
        QTest::newRow("one point") << QStringLiteral(R"([{"ratio":0.4,"value":3}])") << 0.9 << 3.0;
        // Each entry fails in its own way: one is no object, one has a ratio that is no number,
        // one has a value that is not finite. Bad entries are skipped, and with none left the
        // fallback is returned.
        QTest::newRow("no readable point")
            << QStringLiteral(R"([1, {"ratio":"x","value":3}, {"ratio":0.5,"value":"inf"}])") << 0.5 << -1.0;
        QTest::newRow("not a list") << QStringLiteral(R"({"ratio":0.5})") << 0.5 << -1.0;
        // A missing value is treated differently from an unreadable one: the point stays and takes
        // the fallback. Halfway between -1 and 9 is 4.
        QTest::newRow("missing value takes fallback")
            << QStringLiteral(R"([{"ratio":0},{"ratio":1,"value":9}])") << 0.5 << 4.0;
        QTest::newRow("missing ratio is 0") << QStringLiteral(R"([{"value":5},{"ratio":1,"value":9}])") << 0.0 << 5.0;
        QTest::newRow("ratios clamped") << QStringLiteral(R"([{"ratio":-3,"value":0},{"ratio":4,"value":10}])") << 0.5
                                        << 5.0;
        // Equal ratios keep their order: the first of the two ends the left
        // segment, the second starts the right one.
        QTest::newRow("equal ratios keep order")
            << QStringLiteral(R"([{"ratio":0,"value":0},{"ratio":0.5,"value":10},{"ratio":0.5,"value":20},{"ratio":1,"value":20}])")
            << 0.5 << 10.0;
    }
    void sampling_points() {
        QFETCH(QString, points);
        QFETCH(double, ratio);
        QFETCH(double, expected);
        QCOMPARE(sample_effect_points(payload_json(points), ratio, -1.0), expected);
    }

    // The expected lists are compared with their order, which is the order in which categories are
    // offered. It is not the order in which build_effects_payload writes them.
    void available_categories_data() {
        QTest::addColumn<ClipKind>("kind");
        QTest::addColumn<bool>("perspective_usable");
        QTest::addColumn<bool>("has_audio");
        QTest::addColumn<bool>("warp_on");
        QTest::addColumn<QStringList>("expected");
        const QStringList video_all{"transform", "visual", "shadow", "crop", "perspective", "color",
                                    "chroma", "blur", "deinterlace", "audio"};
        QTest::newRow("video everything") << ClipKind::Video << true << true << false << video_all;
        // Without the engine perspective drops out, and without sound audio drops out; the rest
        // does not depend on the two flags.
        QTest::newRow("video without engine nor sound")
            << ClipKind::Video << false << false << false
            << QStringList{"transform", "visual", "shadow", "crop", "color", "chroma", "blur", "deinterlace"};
        // A clip that already has a warp keeps perspective on offer even when the engine cannot
        // use it.
        QTest::newRow("video with a saved warp")
            << ClipKind::Video << false << false << true
            << QStringList{"transform", "visual", "shadow", "crop", "perspective", "color", "chroma", "blur", "deinterlace"};
        QTest::newRow("image") << ClipKind::Image << true << true << false
                               << QStringList{"transform", "visual", "shadow", "crop", "perspective", "color", "chroma", "blur"};
        // A matte offers neither crop nor color, chroma and blur, unlike an image.
        QTest::newRow("colour matte") << ClipKind::Color << true << false << false
                                      << QStringList{"transform", "visual", "shadow", "perspective"};
        QTest::newRow("shape") << ClipKind::Shape << true << false << false
                               << QStringList{"transform", "visual", "shadow", "perspective", "shape"};
        // Both flags are on, yet perspective and audio stay away: for text the kind decides before
        // the flags do.
        QTest::newRow("text") << ClipKind::Text << true << true << false << QStringList{"transform", "visual", "shadow"};
        QTest::newRow("audio with a stream") << ClipKind::Audio << true << true << false << QStringList{"audio"};
        // The list can be empty, so callers must not take for granted that there is a first
        // category.
        QTest::newRow("audio without streams") << ClipKind::Audio << true << false << false << QStringList{};
    }
    void available_categories() {
        QFETCH(ClipKind, kind);
        QFETCH(bool, perspective_usable);
        QFETCH(bool, has_audio);
        QFETCH(bool, warp_on);
        QFETCH(QStringList, expected);
        LayerState clip = payload_clip(kind);
        clip.perspective_enabled = warp_on;
        QCOMPARE(category_keys(available_effect_categories(clip, {perspective_usable, has_audio})), expected);
    }

    // The warp switch is not set here, so only the corner decides. An offset of 0.0004 still
    // counts as the default and 0.0006 does not, so the tolerance lies between them and absorbs
    // rounding noise.
    void corner_off_default_counts_as_saved_warp() {
        LayerState clip = payload_clip(ClipKind::Video);
        clip.perspective_tl_x = 0.0004;
        QVERIFY(!category_keys(available_effect_categories(clip, {false, false})).contains("perspective"));
        clip.perspective_tl_x = 0.0006;
        QVERIFY(category_keys(available_effect_categories(clip, {false, false})).contains("perspective"));
    }

    // The input is out of order and partly out of range, to show that the writer sorts, clamps and
    // turns absolute times and pixels into ratios.
    void written_payload() {
        LayerState clip = payload_clip(ClipKind::Video);
        clip.opacity = 1.5;
        // Together with the source size of 200 by 108 passed below, 50 / 200 and 27 / 108 both
        // give 0.25.
        clip.crop_left = 50;
        clip.crop_bottom = 27;
        clip.volume = 9.0;
        // Keyframe times are on the timeline and not relative to the clip: 800 lies 200 ms before
        // its start and 3000 is exactly its end. The later key comes first so that sorting is
        // needed.
        clip.keyframes = {KeyframeState{3000, 1, 2, 30, 40, 0.5, 0}, KeyframeState{800, 5, 6, 70, 80, 2.0, 0}};
        // (2000 - 1000) / 2000 puts this key at ratio 0.5. Its volume of 0 checks the lower bound.
        clip.audio_keyframes = {AudioKeyframeState{2000, 0.0}};
        // Asked out of order, written in writer order; a shape style is
        // never written for a clip that is no shape.
        const Json payload = build_effects_payload(
            clip, {EffectCategory::Audio, EffectCategory::Shape, EffectCategory::Visual, EffectCategory::Transform,
                   EffectCategory::Crop},
            200, 108);
        QStringList members;
        for (const auto &[key, value] : payload.items()) members << QString::fromStdString(key);
        // The comparison includes the order of the members, so it depends on the JSON type keeping
        // them as they were inserted.
        QCOMPARE(members, (QStringList{"format", "version", "source_name", "source_duration_ms", "categories"}));
        QCOMPARE(payload["format"].get<std::string>(), std::string("velmora_effects"));
        QCOMPARE(payload["version"].get<int>(), 3);
        QCOMPARE(payload["source_duration_ms"].get<int>(), 2000);
        // The writer has its own fixed order, with crop ahead of visual, whatever order the caller
        // asks in.
        QCOMPARE(effects_payload_category_keys(payload), (QStringList{"transform", "crop", "visual", "audio"}));
        const Json &categories = payload["categories"];
        // Keyframes sorted by time; one before the start writes 0, one at the end 1.
        QCOMPARE(categories["transform"]["keyframes"][0]["ratio"].get<double>(), 0.0);
        // x is 5 in the key at 800, which was given second, so this proves the sorting.
        QCOMPARE(categories["transform"]["keyframes"][0]["x"].get<double>(), 5.0);
        QCOMPARE(categories["transform"]["keyframes"][1]["ratio"].get<double>(), 1.0);
        QCOMPARE(categories["crop"]["left_ratio"].get<double>(), 0.25);
        QCOMPARE(categories["crop"]["bottom_ratio"].get<double>(), 0.25);
        // 1.5 is clamped to 1. The first opacity key below was 2.0 and is clamped in the same way.
        QCOMPARE(categories["visual"]["opacity"].get<double>(), 1.0);
        QCOMPARE(categories["visual"]["opacity_keyframes"][0]["value"].get<double>(), 1.0);
        // 9 is cut to the upper bound of 4.
        QCOMPARE(categories["audio"]["volume"].get<double>(), 4.0);
        QCOMPARE(categories["audio"]["volume_keyframes"][0]["ratio"].get<double>(), 0.5);
        // A silent key is written as 0.001 and not as 0, so a round trip does not return the exact
        // zero.
        QCOMPARE(categories["audio"]["volume_keyframes"][0]["value"].get<double>(), 0.001);
        // The fade must be written as an integer; a real number with the same value would fail
        // here.
        QVERIFY(categories["visual"]["fade_in_ms"].is_number_integer());

        // A zero-length clip still writes a duration of 1.
        clip.end_ms = clip.start_ms;
        QCOMPARE(build_effects_payload(clip, {}, 1, 1)["source_duration_ms"].get<std::int64_t>(), std::int64_t(1));
    }

    // The counterpart to the video clip above, where the requested shape category was left out.
    void shape_clip_writes_its_style() {
        LayerState clip = payload_clip(ClipKind::Shape);
        clip.shape_type = QStringLiteral("ellipse");
        const Json payload = build_effects_payload(clip, {EffectCategory::Shape}, 1, 1);
        QCOMPARE(payload["categories"]["shape"]["type"].get<std::string>(), std::string("ellipse"));
    }

    void clipboard_round_trip() {
        const LayerState clip = payload_clip(ClipKind::Image);
        // Taking the categories from the offer, with perspective usable, puts everything an image
        // can carry through the round trip.
        const Json payload = build_effects_payload(clip, available_effect_categories(clip, {true, false}), 640, 360);
        const QByteArray bytes = effects_payload_bytes(payload);
        QVERIFY2(bytes.contains("\"素材\"") || bytes.contains("素材"), "non-ASCII text is written as itself");
        // The bytes must use compact separators. The search covers the whole output, so a clip
        // name containing a colon or comma followed by a blank would also fail it.
        QVERIFY(!bytes.contains(": ") && !bytes.contains(", "));
        const std::optional<Json> read = read_effects_clipboard_bytes(bytes);
        QVERIFY(read);
        QVERIFY(json_equal(*read, payload));
    }

    // Each row must give an empty result. The damaged rows keep the rest of the payload acceptable
    // where they can, so that one fault alone causes the refusal.
    void clipboard_refusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not JSON") << json_bytes("{nope");
        QTest::newRow("a list") << json_bytes("[]");
        QTest::newRow("other format") << json_bytes(R"({"format":"other","categories":{"crop":{}}})");
        // An empty categories object sends the reader to the older flat members; with neither
        // visual nor audio present, nothing is left to read.
        QTest::newRow("empty categories, no flat objects")
            << json_bytes(R"({"format":"velmora_effects","categories":{}})");
        QTest::newRow("category members that are no objects")
            << json_bytes(R"({"format":"velmora_effects","categories":{"crop":1}})");
        // The byte 0xff cannot occur in UTF-8. The format and the visual object are fine, so only
        // the encoding is at fault.
        QTest::newRow("broken UTF-8") << QByteArray("{\"format\":\"velmora_effects\",\"source_name\":\"\xff\",\"visual\":{}}");
        QTest::newRow("too deep") << QByteArray(200, '[') + QByteArray(200, ']');
        QByteArray huge = "{\"format\":\"velmora_effects\",\"visual\":{},\"pad\":\"";
        // The padding alone has the size of the limit, so the text around it pushes the total
        // over. The JSON is well formed and has a visual object, which leaves the size as the only
        // reason to refuse.
        huge += QByteArray(EFFECTS_CLIPBOARD_MAX_BYTES, 'a');
        huge += "\"}";
        QTest::newRow("too large") << huge;
    }
    void clipboard_refusals() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!read_effects_clipboard_bytes(bytes));
    }

    void category_layout_kept_as_it_is() {
        // One object member is enough; the version and the rest are not looked at.
        const QByteArray bytes = R"({"format":"velmora_effects","version":99,"categories":{"odd":5,"crop":{}}})";
        const std::optional<Json> read = read_effects_clipboard_bytes(bytes);
        QVERIFY(read);
        // The member that is no object stays in the list and in its place, so code that applies
        // the categories still has to check each one's type.
        QCOMPARE(effects_payload_category_keys(*read), (QStringList{"odd", "crop"}));
        QCOMPARE((*read)["version"].get<int>(), 99);
    }

    // In the older layout, visual and audio sit at the top level. The rows show which members of
    // visual decide whether color, blur and shadow are split off as categories of their own.
    void flat_layout_upgrade_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("categories");
        // The shadow member is present and true, yet no shadow category appears: the colour switch
        // holds back color, blur and shadow together.
        QTest::newRow("colour switch off") << json_bytes(
            R"({"format":"velmora_effects","visual":{"opacity":0.5,"copy_color_adjustments":false,"drop_shadow_enabled":true},"audio":{"volume":2}})")
                                           << QStringList{"visual", "audio"};
        // A missing switch counts as on. Shadow is still left out, because the old object has no
        // member for it.
        QTest::newRow("colour switch absent, no shadow member")
            << json_bytes(R"({"format":"velmora_effects","visual":{"color_tint":0.2}})")
            << QStringList{"visual", "color", "blur"};
        // The number 1 counts as on. For the shadow the presence of the member decides and not its
        // value, so false still creates the category.
        QTest::newRow("shadow member present")
            << json_bytes(R"({"format":"velmora_effects","visual":{"copy_color_adjustments":1,"drop_shadow_enabled":false}})")
            << QStringList{"visual", "color", "blur", "shadow"};
        // A list in place of the categories object also leads to the flat layout, and an empty
        // audio object is enough to be accepted.
        QTest::newRow("audio alone") << json_bytes(R"({"format":"velmora_effects","categories":[],"audio":{}})")
                                     << QStringList{"audio"};
    }
    void flat_layout_upgrade() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, categories);
        const std::optional<Json> read = read_effects_clipboard_bytes(bytes);
        QVERIFY(read);
        QCOMPARE(effects_payload_category_keys(*read), categories);
        // Upgraded payloads are marked 2, while build_effects_payload writes 3, so the version
        // tells the two apart.
        QCOMPARE((*read)["version"].get<int>(), 2);
    }

    void flat_layout_values_and_defaults() {
        const std::optional<Json> read = read_effects_clipboard_bytes(json_bytes(
            R"({"format":"velmora_effects","source_name":"a","visual":{"fade_in_ms":"300","color_tint":0.2,"drop_shadow_enabled":true,"drop_shadow_blur":3},"audio":{"volume":2,"x":1}})"));
        QVERIFY(read);
        const Json &c = (*read)["categories"];
        // Values are copied without conversion; missing ones take defaults.
        QCOMPARE(c["visual"]["fade_in_ms"].get<std::string>(), std::string("300"));
        QCOMPARE(c["visual"]["opacity"].get<double>(), 1.0);
        QVERIFY(c["visual"]["opacity_keyframes"].is_array());
        // The prefix is dropped on the way: color_tint becomes tint inside color, and
        // drop_shadow_blur becomes blur inside shadow.
        QCOMPARE(c["color"]["tint"].get<double>(), 0.2);
        QCOMPARE(c["color"]["brightness"].get<double>(), 0.0);
        QCOMPARE(c["blur"]["enabled"].get<bool>(), false);
        QCOMPARE(c["shadow"]["blur"].get<int>(), 3);
        QCOMPARE(c["shadow"]["opacity"].get<double>(), 0.5);
        QCOMPARE(c["shadow"]["offset_y"].get<double>(), 8.0);
        // Audio is taken over whole, including the unfamiliar member, whereas visual is taken
        // apart member by member.
        QVERIFY(json_equal(c["audio"], payload_json(R"({"volume":2,"x":1})")));
        QCOMPARE((*read)["source_name"].get<std::string>(), std::string("a"));
        // The old payload had no duration, so 0 is filled in. build_effects_payload writes at
        // least 1, which means that code dividing by this member must allow for 0.
        QCOMPARE((*read)["source_duration_ms"].get<int>(), 0);
    }

    // A key without a label is returned unchanged, so an unfamiliar category still appears in
    // messages instead of vanishing.
    void labels_of_keys() {
        QCOMPARE(effect_category_source_labels({"crop", "all", "mystery"}),
                 (QStringList{"クロップ", "すべて", "mystery"}));
    }
};

// Nothing here opens a window, so a QCoreApplication is enough and the tests can run without a
// display.
QTEST_GUILESS_MAIN(TestEffectsPayload)
#include "tst_effects_payload.moc"
