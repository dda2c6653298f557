// Load conversions and the clip, track and keyframe records: load rules,
// defaults, failures, JSON form and timing arithmetic.
#include "core/model.h"
#include "core/numeric.h"
#include "core/value_conversion.h"

#include <QTest>
#include <cmath>
#include <limits>
#include <set>

using namespace velmora;

namespace {

// Checks how loosely typed JSON turns into clip, track and keyframe records and back into JSON.
// Most tests are table driven: a slot ending in _data fills named rows, and Qt Test runs the slot
// of the same base name once per row, which reads its columns with QFETCH. Load tests lay extra
// keys over a small valid clip, load it, and compare a record field or its written form. Timing
// tests set the fields of a fresh record directly, so load clamping does not touch their inputs.
// The tests share no changing state and need no particular order. The parser takes bare NaN and
// Infinity, which strict JSON forbids and several rows need.
Json parse(const QString &text) { return json_parse(text); }

// The smallest object that loads: the required fields only.
Json minimal_clip() {
    // The geometry is stored as integers although the record's fields are real; the default test
    // counts on this when it expects 0.0 and 640.0 in the written form.
    return parse(QStringLiteral(R"({"layer_id": "L1", "name": "clip", "kind": "video", "path": "/media/a.mp4",
                                    "x": 0, "y": 0, "width": 640, "height": 360})"));
}

// Json's update replaces a key that is already there and adds one that is not, so the extra text
// can also override a required field, as the rows for x, name and kind do. A ConversionError
// passes straight through to the caller.
LayerState load_with(const QString &extra_json) {
    Json data = minimal_clip();
    data.update(parse(extra_json));
    return LayerState::from_dict(data);
}

// The indent of -1 gives the one-line form that the expected strings are written in, with a space
// after each comma and colon. Comparing this text is stricter than comparing records: it also
// shows key order and the difference between 1 and 1.0.
QString dump(const Json &value) { return QString::fromStdString(json_dump(value, -1)); }

// A clip with a non-default value in every field, written the way the
// program writes it.
LayerState populated_clip() {
    // Values must be ones that loading leaves alone, or the round trip test fails: clamped numbers
    // lie within their ranges, checked colours are already six lower-case hex digits, and the font
    // family has no outer blanks. Keep to this when adding a field.
    LayerState c;
    c.layer_id = QStringLiteral("clip-7");
    c.name = QStringLiteral("インタビュー");
    c.kind = ClipKind::Shape;
    c.path = QStringLiteral("/media/素材/a b.mov");
    c.x = 12.5;
    c.y = -3.0;
    c.width = 800.0;
    c.height = 450.25;
    c.source_reference_id = QStringLiteral("src-1");
    c.timeline_role = QStringLiteral("sequence");
    c.track_id = QStringLiteral("track-2");
    c.opacity = 0.75;
    c.visible = false;
    c.enabled = false;
    // More than two full turns. Rotation is neither wrapped nor clamped on load, so 725.5 has to
    // come back as 725.5 and not as 5.5.
    c.rotation = 725.5;
    c.flip_horizontal = true;
    c.flip_vertical = true;
    c.anchor_x = 0.25;
    // Zero is a valid anchor while the default is 0.5, so a loader that took a zero for a missing
    // value would be caught here.
    c.anchor_y = 0.0;
    c.perspective_enabled = true;
    c.perspective_tl_x = 0.1;
    c.perspective_tl_y = 0.2;
    c.perspective_tr_x = 0.9;
    c.perspective_tr_y = 0.05;
    c.perspective_bl_x = 0.15;
    c.perspective_bl_y = 0.95;
    c.perspective_br_x = 0.8;
    c.perspective_br_y = 0.85;
    c.start_ms = 1000;
    c.end_ms = 9000;
    c.z_index = 3;
    c.source_duration_ms = 60000;
    c.source_in_ms = 500;
    // Zero beside a duration of 60000 is the telling pair: a missing out point takes the duration,
    // so a loader that treated a stored 0 as missing would return 60000 and break the round trip.
    c.source_out_ms = 0;
    c.playback_rate = 1.5;
    c.color_brightness = -0.5;
    c.color_contrast = 0.25;
    c.color_saturation = 1.0;
    c.color_temperature = -1.0;
    c.color_tint = 0.125;
    c.chroma_key_enabled = true;
    c.chroma_key_color = QStringLiteral("#12abef");
    c.chroma_key_similarity = 0.3;
    c.chroma_key_smoothness = 0.2;
    c.chroma_key_spill = 0.0;
    c.background_blur_enabled = true;
    c.background_blur_strength = 1.0;
    c.drop_shadow_enabled = true;
    c.drop_shadow_opacity = 0.9;
    // This and the offset below sit exactly on a limit, 64 and -500, so the round trip also shows
    // that the limits themselves are allowed.
    c.drop_shadow_blur = 64.0;
    c.drop_shadow_offset_x = -500.0;
    c.drop_shadow_offset_y = 17.5;
    c.deinterlace_mode = QStringLiteral("bff");
    c.crop_left = 1;
    c.crop_top = 2;
    c.crop_right = 3;
    c.crop_bottom = 4;
    c.aspect_locked = false;
    c.audio_enabled = true;
    c.selected_audio_stream = 2;
    c.volume = 2.5;
    c.fade_in_ms = 100;
    c.fade_out_ms = 200;
    c.visual_fade_in_ms = 300;
    c.visual_fade_out_ms = 400;
    // The line break, the quotes and the non-ASCII letters all have to survive escaping when the
    // record goes through written text.
    c.text_style.text = QStringLiteral("こんにちは\n\"world\"");
    c.text_style.font_size = 72;
    c.text_style.font_color = QStringLiteral("#ff0000");
    c.text_style.font_family = QStringLiteral("Noto Sans");
    c.text_style.text_alignment = TextAlignment::Center;
    c.text_style.text_vertical_alignment = TextVerticalAlignment::Bottom;
    c.text_style.text_background_color = QStringLiteral("#101010");
    c.text_style.text_background_opacity = 0.5;
    c.matte_color = QStringLiteral("#abcdef");
    c.shape_type = QStringLiteral("ellipse");
    c.shape_fill_enabled = false;
    c.shape_fill_color = QStringLiteral("#000001");
    // An ellipse does not force the stroke on as a line or an arrow does, so this true has to come
    // from the stored value.
    c.shape_stroke_enabled = true;
    c.shape_stroke_color = QStringLiteral("#fefefe");
    c.shape_stroke_width = 0.5;
    c.shape_corner_radius = 50.0;
    // The values stand for time, x, y, width, height, opacity and rotation. The later time comes
    // first, so a loader that sorted keyframes would give back an unequal record.
    c.keyframes = {KeyframeState{2000, 1.0, 2.0, 300.0, 200.0, 0.5, 45.0},
                   KeyframeState{1500, -1.0, 0.0, 20.0, 20.0, 0.0, -90.0}};
    // The two volumes are the lower and upper limits that loading allows, 0.001 and 4.0.
    c.audio_keyframes = {AudioKeyframeState{1000, 0.001}, AudioKeyframeState{5000, 4.0}};
    return c;
}

// The written key order, spelled out by hand so that a renamed, moved or dropped field fails a
// test instead of changing saved files unnoticed. The text style is a nested record in memory, but
// its fields are written flat, from text to text_background_opacity. A new field needs its name
// here, a higher count in the order test and its default in the expected text of the minimal clip
// test.
const char *const EXPECTED_FIELD_ORDER[] = {
    "layer_id", "name", "kind", "path", "x", "y", "width", "height", "source_reference_id", "timeline_role",
    "track_id", "opacity", "visible", "enabled", "rotation", "flip_horizontal", "flip_vertical", "anchor_x",
    "anchor_y", "perspective_enabled", "perspective_tl_x", "perspective_tl_y", "perspective_tr_x",
    "perspective_tr_y", "perspective_bl_x", "perspective_bl_y", "perspective_br_x", "perspective_br_y", "start_ms",
    "end_ms", "z_index", "source_duration_ms", "source_in_ms", "source_out_ms", "playback_rate", "color_brightness",
    "color_contrast", "color_saturation", "color_temperature", "color_tint", "chroma_key_enabled",
    "chroma_key_color", "chroma_key_similarity", "chroma_key_smoothness", "chroma_key_spill",
    "background_blur_enabled", "background_blur_strength", "drop_shadow_enabled", "drop_shadow_opacity",
    "drop_shadow_blur", "drop_shadow_offset_x", "drop_shadow_offset_y", "deinterlace_mode", "crop_left", "crop_top",
    "crop_right", "crop_bottom", "aspect_locked", "audio_enabled", "selected_audio_stream", "volume", "fade_in_ms",
    "fade_out_ms", "visual_fade_in_ms", "visual_fade_out_ms", "text", "font_size", "font_color", "font_family",
    "text_alignment", "text_vertical_alignment", "text_background_color", "text_background_opacity", "matte_color",
    "shape_type", "shape_fill_enabled", "shape_fill_color", "shape_stroke_enabled", "shape_stroke_color",
    "shape_stroke_width", "shape_corner_radius", "keyframes", "audio_keyframes"};

}  // namespace

// Qt Test finds the tests through the meta-object, so a test has to be a private slot to run at
// all. A slot ending in _data is not run as a test of its own; its name must match its test
// exactly. A failed check returns from the slot, so the later checks for that row are skipped, and
// enum values travel through the columns as int.
class TestModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // --- value conversions -------------------------------------------------

    void truth_value_table_data() {
        // Zero, null and empty containers are false. A container is judged by its size and not its
        // contents, so [0] and an object holding one null are true.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("false") << "false" << false;
        QTest::newRow("null") << "null" << false;
        QTest::newRow("0") << "0" << false;
        QTest::newRow("0.0") << "0.0" << false;
        QTest::newRow("-0.0") << "-0.0" << false;
        QTest::newRow("empty text") << "\"\"" << false;
        QTest::newRow("empty list") << "[]" << false;
        QTest::newRow("empty object") << "{}" << false;
        QTest::newRow("true") << "true" << true;
        QTest::newRow("-1") << "-1" << true;
        QTest::newRow("0.001") << "0.001" << true;
        // NaN is unequal to zero and so counts as true. A field that stores NaN as a switch is
        // therefore switched on.
        QTest::newRow("NaN") << "NaN" << true;
        // Text is judged by length and not by meaning: "0", "false" and a single blank are all
        // true, while the empty text above is false.
        QTest::newRow("text 0") << "\"0\"" << true;
        QTest::newRow("text false") << "\"false\"" << true;
        QTest::newRow("blank text") << "\" \"" << true;
        QTest::newRow("list of 0") << "[0]" << true;
        QTest::newRow("object") << "{\"a\": null}" << true;
    }
    void truth_value_table() {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        QCOMPARE(truth_value(parse(value)), expected);
    }

    // This line opens the table for to_integer_table, where ok picks the branch. In rows with ok
    // false the expected 0 is a filler that is not compared, because the conversion has to throw.
    void to_integer_table_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << "42" << true << qint64(42);
        QTest::newRow("negative integer") << "-7" << true << qint64(-7);
        // The fraction is cut off toward zero, so 3.9 gives 3 and -3.9 gives -3; rounding down
        // would give -4 for the second.
        QTest::newRow("real truncates") << "3.9" << true << qint64(3);
        QTest::newRow("negative real toward zero") << "-3.9" << true << qint64(-3);
        QTest::newRow("true") << "true" << true << qint64(1);
        QTest::newRow("false") << "false" << true << qint64(0);
        // The double backslash leaves \n for the JSON parser, so the converter meets a real line
        // break. White space around the digits is ignored.
        QTest::newRow("text with blanks") << "\"  42 \\n\"" << true << qint64(42);
        QTest::newRow("text with plus") << "\"+8\"" << true << qint64(8);
        QTest::newRow("text negative") << "\"-12\"" << true << qint64(-12);
        // A finite number out of range stops at the nearest 64-bit limit and does not fail. The
        // limit has to be tested before the cast, because casting 1e30 to a 64-bit integer is
        // undefined in C++.
        QTest::newRow("huge real saturates") << "1e30" << true << qint64(INT64_MAX_VALUE);
        QTest::newRow("huge negative real saturates") << "-1e30" << true << qint64(INT64_MIN_VALUE);
        QTest::newRow("huge text saturates") << "\"99999999999999999999999\"" << true << qint64(INT64_MAX_VALUE);
        QTest::newRow("huge negative text saturates") << "\"-99999999999999999999999\"" << true
                                                      << qint64(INT64_MIN_VALUE);
        // This is 2^64 - 1, which the JSON library holds as an unsigned number. A plain cast to a
        // signed type would turn it into -1, so unsigned values need their own limit check.
        QTest::newRow("unsigned beyond int64") << "18446744073709551615" << true << qint64(INT64_MAX_VALUE);
        QTest::newRow("null") << "null" << false << qint64(0);
        QTest::newRow("word") << "\"abc\"" << false << qint64(0);
        // A JSON number may carry a fraction but text may not: the number 3.9 becomes 3, while the
        // text "4.5" is refused outright.
        QTest::newRow("decimal text") << "\"4.5\"" << false << qint64(0);
        QTest::newRow("empty text") << "\"\"" << false << qint64(0);
        QTest::newRow("blank text") << "\"  \"" << false << qint64(0);
        QTest::newRow("sign only") << "\"-\"" << false << qint64(0);
        QTest::newRow("two numbers") << "\"1 2\"" << false << qint64(0);
        QTest::newRow("hexadecimal") << "\"0x10\"" << false << qint64(0);
        // The full-width digit one counts as a digit in Unicode. A test such as QChar::isDigit
        // would accept it, so the parser has to compare against the plain digits 0 to 9.
        QTest::newRow("full-width digit") << "\"\uFF11\"" << false << qint64(0);
        QTest::newRow("list") << "[1]" << false << qint64(0);
        QTest::newRow("object") << "{}" << false << qint64(0);
        // NaN and Infinity throw, although the finite 1e30 above saturates. They have to be sorted
        // out before the range check.
        QTest::newRow("NaN") << "NaN" << false << qint64(0);
        QTest::newRow("infinity") << "Infinity" << false << qint64(0);
    }
    void to_integer_table() {
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(qint64, expected);
        if (ok) {
            // The cast gives both sides the same type: std::int64_t may be long where qint64 is
            // long long, and QCOMPARE expects matching types. The same cast recurs in later tests
            // for this reason.
            QCOMPARE(qint64(to_integer(parse(value))), expected);
        } else {
            QVERIFY_THROWS_EXCEPTION(ConversionError, to_integer(parse(value)));
        }
    }

    void to_real_table_data() {
        // Text must be a complete decimal number: an optional sign, digits with an optional point,
        // then an optional exponent, or else one of the words nan and inf in either case. Outer
        // white space is allowed.
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::newRow("integer") << "5" << true << 5.0;
        QTest::newRow("real") << "2.5" << true << 2.5;
        QTest::newRow("true") << "true" << true << 1.0;
        QTest::newRow("false") << "false" << true << 0.0;
        QTest::newRow("text with blanks") << "\" 1.5\\t\"" << true << 1.5;
        QTest::newRow("text integer") << "\"12\"" << true << 12.0;
        QTest::newRow("exponent") << "\"1e3\"" << true << 1000.0;
        QTest::newRow("signed exponent") << "\"-2.5E-2\"" << true << -0.025;
        QTest::newRow("leading point") << "\"-.5\"" << true << -0.5;
        QTest::newRow("trailing point") << "\"5.\"" << true << 5.0;
        QTest::newRow("plus sign") << "\"+0.25\"" << true << 0.25;
        QTest::newRow("nan word") << "\"NaN\"" << true << nan;
        // A sign before nan is accepted. The test then asks just whether the result is NaN and
        // says nothing of its sign.
        QTest::newRow("nan with sign and blanks") << "\" -nan \"" << true << nan;
        QTest::newRow("inf word") << "\"inf\"" << true << inf;
        QTest::newRow("negative inf upper case") << "\"-INF\"" << true << -inf;
        QTest::newRow("overflow text") << "\"1e999\"" << true << inf;
        // The value is about -1.2e405, past the double limit of about 1.8e308, so it becomes minus
        // infinity. Overflow in text is a result here and not a failure.
        QTest::newRow("negative overflow text") << "\"-123456e400\"" << true << -inf;
        QTest::newRow("underflow text") << "\"1e-999\"" << true << 0.0;
        // This is 1e-404, far below the smallest double, and so gives zero. Parsers such as
        // std::from_chars report the same range error for too large and too small, so the two
        // cases must be told apart to choose between infinity and zero.
        QTest::newRow("tiny fraction underflow") << "\"0.0001e-400\"" << true << 0.0;
        QTest::newRow("NaN token") << "NaN" << true << nan;
        QTest::newRow("null") << "null" << false << 0.0;
        QTest::newRow("word") << "\"fast\"" << false << 0.0;
        QTest::newRow("empty") << "\"\"" << false << 0.0;
        // At least one digit is needed before the exponent and one after its e, so ".", "e5" and
        // "1e" are refused while "5." and "-.5" load.
        QTest::newRow("point only") << "\".\"" << false << 0.0;
        QTest::newRow("exponent only") << "\"e5\"" << false << 0.0;
        QTest::newRow("dangling exponent") << "\"1e\"" << false << 0.0;
        QTest::newRow("inf with trailing digits") << "\"inf5\"" << false << 0.0;
        // The C function strtod would read this as 8.0. It is refused, in line with the
        // hexadecimal text that to_integer turns down.
        QTest::newRow("hexadecimal real") << "\"0x1p3\"" << false << 0.0;
        // A comma is no decimal point, and the text is not cut short to 1 at the comma either:
        // leftover characters make the conversion fail.
        QTest::newRow("comma decimal") << "\"1,5\"" << false << 0.0;
        QTest::newRow("list") << "[]" << false << 0.0;
        QTest::newRow("object") << "{\"v\": 1}" << false << 0.0;
    }
    void to_real_table() {
        QFETCH(QString, value);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(ConversionError, to_real(parse(value)));
            // The variant with a fallback returns its second argument in the very rows where
            // to_real throws. No row expects -9.0, so it cannot be mistaken for a converted value.
            QCOMPARE(to_real_or(parse(value), -9.0), -9.0);
            return;
        }
        const double got = to_real(parse(value));
        // NaN is unequal to itself under ==, so rows that expect it are settled with isnan before
        // any comparison of values.
        if (std::isnan(expected)) {
            QVERIFY(std::isnan(got));
        } else {
            // QCOMPARE on doubles allows a relative difference of about one part in 10^12. Where
            // 0.0 is expected, as in the underflow rows, the result has to be exactly zero.
            QCOMPARE(got, expected);
        }
    }

    void clamp_or_default_table_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("expected");
        QTest::newRow("inside") << 0.3 << 0.3;
        QTest::newRow("below") << -2.0 << 0.0;
        QTest::newRow("above") << 7.0 << 1.0;
        QTest::newRow("at lo") << 0.0 << 0.0;
        QTest::newRow("at hi") << 1.0 << 1.0;
        // The fallback serves NaN alone; the infinities are clamped to the nearer limit. NaN needs
        // its own test because comparisons with it are false, so a plain pair of limit checks
        // would let it through.
        QTest::newRow("NaN takes default") << double(NAN) << 0.4;
        QTest::newRow("+inf") << double(INFINITY) << 1.0;
        QTest::newRow("-inf") << -double(INFINITY) << 0.0;
    }
    void clamp_or_default_table() {
        QFETCH(double, value);
        QFETCH(double, expected);
        // The limits are 0 and 1 and the fallback is 0.4, a value inside the range that differs
        // from both limits, so a result shows which path was taken.
        QCOMPARE(clamp_or_default(value, 0.0, 1.0, 0.4), expected);
    }

    void text_forms() {
        QCOMPARE(text_form(parse("\"abc\"")), QStringLiteral("abc"));
        // text_form accepts null and gives empty text, whereas to_text throws on it further down.
        // Fields that must not be null need the second of the two.
        QCOMPARE(text_form(parse("null")), QString());
        QCOMPARE(text_form(parse("7")), QStringLiteral("7"));
        // The number keeps its kind in text: a real 2.0 becomes "2.0" and not "2", while the
        // integer 7 becomes "7".
        QCOMPARE(text_form(parse("2.0")), QStringLiteral("2.0"));
        QCOMPARE(text_form(parse("true")), QStringLiteral("true"));
        QCOMPARE(to_text(parse("12")), QStringLiteral("12"));
        QVERIFY_THROWS_EXCEPTION(ConversionError, to_text(parse("null")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, to_text(parse("[\"a\"]")));
    }

    // --- LayerState: JSON form ---------------------------------------------

    void layer_field_names_are_the_83_keys_in_declared_order() {
        const auto &names = LayerState::field_names();
        // The sizes must be compared before the loop. A mismatch returns here, so the index cannot
        // run past the end of the expected array.
        QCOMPARE(names.size(), std::size(EXPECTED_FIELD_ORDER));
        QCOMPARE(int(names.size()), 83);
        for (std::size_t i = 0; i < names.size(); ++i) {
            // The length is passed along with the pointer, so the name need not end in a null
            // character.
            QCOMPARE(QString::fromUtf8(names[i].data(), qsizetype(names[i].size())),
                     QString::fromLatin1(EXPECTED_FIELD_ORDER[i]));
        }
        const Json dict = populated_clip().to_dict();
        QCOMPARE(dict.size(), std::size_t(83));
        std::size_t i = 0;
        // Relies on Json iterating its keys in the order they were inserted. An object sorted by
        // key would start with anchor_x and fail at the first step.
        for (auto it = dict.begin(); it != dict.end(); ++it, ++i) {
            QCOMPARE(QString::fromStdString(it.key()), QString::fromLatin1(EXPECTED_FIELD_ORDER[i]));
        }
    }

    void minimal_clip_loads_with_every_default() {
        const LayerState clip = LayerState::from_dict(minimal_clip());
        // Integers are written as integers and reals as reals, so the
        // written form pins both the defaults and their kinds.
        const QString expected = QStringLiteral(
            R"({"layer_id": "L1", "name": "clip", "kind": "video", "path": "/media/a.mp4", "x": 0.0, "y": 0.0, )"
            R"("width": 640.0, "height": 360.0, "source_reference_id": "", "timeline_role": "overlay", )"
            R"("track_id": "L1", "opacity": 1.0, "visible": true, "enabled": true, "rotation": 0.0, )"
            R"("flip_horizontal": false, "flip_vertical": false, "anchor_x": 0.5, "anchor_y": 0.5, )"
            R"("perspective_enabled": false, "perspective_tl_x": 0.0, "perspective_tl_y": 0.0, )"
            R"("perspective_tr_x": 1.0, "perspective_tr_y": 0.0, "perspective_bl_x": 0.0, "perspective_bl_y": 1.0, )"
            R"("perspective_br_x": 1.0, "perspective_br_y": 1.0, "start_ms": 0, "end_ms": 0, "z_index": 0, )"
            R"("source_duration_ms": 0, "source_in_ms": 0, "source_out_ms": 0, "playback_rate": 1.0, )"
            R"("color_brightness": 0.0, "color_contrast": 0.0, "color_saturation": 0.0, "color_temperature": 0.0, )"
            R"("color_tint": 0.0, "chroma_key_enabled": false, "chroma_key_color": "#00ff00", )"
            R"("chroma_key_similarity": 0.4, "chroma_key_smoothness": 0.08, "chroma_key_spill": 0.1, )"
            R"("background_blur_enabled": false, "background_blur_strength": 0.55, "drop_shadow_enabled": false, )"
            R"("drop_shadow_opacity": 0.5, "drop_shadow_blur": 12.0, "drop_shadow_offset_x": 8.0, )"
            R"("drop_shadow_offset_y": 8.0, "deinterlace_mode": "off", "crop_left": 0, "crop_top": 0, )"
            R"("crop_right": 0, "crop_bottom": 0, "aspect_locked": true, "audio_enabled": false, )"
            R"("selected_audio_stream": 0, "volume": 1.0, "fade_in_ms": 0, "fade_out_ms": 0, )"
            R"("visual_fade_in_ms": 0, "visual_fade_out_ms": 0, "text": "テキスト", "font_size": 48, )"
            R"("font_color": "#ffffff", "font_family": "Meiryo", "text_alignment": "left", )"
            R"("text_vertical_alignment": "top", "text_background_color": "#000000", )"
            R"("text_background_opacity": 0.0, "matte_color": "#000000", "shape_type": "rectangle", )"
            R"("shape_fill_enabled": true, "shape_fill_color": "#3b82f6", "shape_stroke_enabled": false, )"
            R"("shape_stroke_color": "#ffffff", "shape_stroke_width": 4.0, "shape_corner_radius": 12.0, )"
            R"("keyframes": [], "audio_keyframes": []})");
        // One comparison of text covers every field. Two of the defaults are derived: track_id is
        // copied from layer_id, hence L1, and source_out_ms takes the source duration, which is 0
        // here.
        QCOMPARE(dump(clip.to_dict()), expected);
        // A default-constructed record holds the same defaults.
        LayerState fresh;
        // Sets what the JSON supplied, plus track_id, which from_dict fills in from layer_id. The
        // position stays untouched because a fresh record already has x and y at 0.
        fresh.layer_id = QStringLiteral("L1");
        fresh.name = QStringLiteral("clip");
        fresh.kind = ClipKind::Video;
        fresh.path = QStringLiteral("/media/a.mp4");
        fresh.width = 640.0;
        fresh.height = 360.0;
        fresh.track_id = QStringLiteral("L1");
        QCOMPARE(fresh, clip);
    }

    void round_trip_is_exact() {
        const LayerState original = populated_clip();
        const Json dict = original.to_dict();
        const LayerState loaded = LayerState::from_dict(dict);
        QCOMPARE(loaded, original);
        // Equal records could still be written differently; comparing the text pins the key order
        // and number kinds as well.
        QCOMPARE(dump(loaded.to_dict()), dump(dict));
        // Through the written text as well: number kinds survive.
        const Json reread = json_parse(json_dump(dict));
        QCOMPARE(LayerState::from_dict(reread), original);
        QVERIFY(dict["playback_rate"].is_number_float());
        // 64.0 is a whole number, the case in which a writer that picks the shortest form would
        // turn a real into an integer. The keyframe x of 1.0 below is the same case inside a list.
        QVERIFY(dict["drop_shadow_blur"].is_number_float());
        QVERIFY(dict["start_ms"].is_number_integer());
        QVERIFY(dict["keyframes"][0]["time_ms"].is_number_integer());
        QVERIFY(dict["keyframes"][0]["x"].is_number_float());
        // Stored keyframe order is kept (the second one is earlier).
        QCOMPARE(qint64(loaded.keyframes[0].time_ms), qint64(2000));
        QCOMPARE(qint64(loaded.keyframes[1].time_ms), qint64(1500));
    }

    void to_dict_shares_nothing_with_the_record() {
        LayerState clip = populated_clip();
        Json dict = clip.to_dict();
        // Changes one value deep in a list and one at the top. The nested one matters most, as it
        // would reach back into the clip if the keyframe list were held by reference.
        dict["keyframes"][0]["x"] = 999.0;
        dict["name"] = "changed";
        QCOMPARE(clip.keyframes[0].x, 1.0);
        QCOMPARE(clip.name, QStringLiteral("インタビュー"));
    }

    // Every kind word loads as its kind and is written back as the same
    // word; a word this program does not know (a later version's kind, a
    // different case, an empty one) is kept for saving and names no kind.
    void kind_words_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("kind");
        QTest::newRow("base") << "base" << int(ClipKind::Base);
        QTest::newRow("video") << "video" << int(ClipKind::Video);
        QTest::newRow("image") << "image" << int(ClipKind::Image);
        QTest::newRow("audio") << "audio" << int(ClipKind::Audio);
        QTest::newRow("text") << "text" << int(ClipKind::Text);
        QTest::newRow("color") << "color" << int(ClipKind::Color);
        QTest::newRow("shape") << "shape" << int(ClipKind::Shape);
        // Kind words are matched with case: "Video" is not "video" and becomes Unknown. This
        // differs from shape_type and deinterlace_mode, which accept capitals.
        QTest::newRow("other case") << "Video" << int(ClipKind::Unknown);
        QTest::newRow("later kind") << "sticker" << int(ClipKind::Unknown);
        QTest::newRow("empty") << "" << int(ClipKind::Unknown);
    }
    void kind_words() {
        QFETCH(QString, word);
        QFETCH(int, kind);
        Json data = minimal_clip();
        data["kind"] = word.toStdString();
        const LayerState loaded = LayerState::from_dict(data);
        QCOMPARE(int(loaded.kind), kind);
        QCOMPARE(loaded.kind_word(), word);
        // Writing, loading and writing again has to give the same text, so a file that is opened
        // and saved over and over does not drift, even with an unknown kind.
        QCOMPARE(dump(loaded.to_dict()), dump(LayerState::from_dict(loaded.to_dict()).to_dict()));
        QCOMPARE(json_qstring(loaded.to_dict()["kind"]), word);
        // Unknown rows are left out because clip_kind_name gives empty text for Unknown, which
        // would not match a word such as "sticker". For a known kind nothing may be left in
        // unknown_kind.
        if (ClipKind(kind) != ClipKind::Unknown) {
            QCOMPARE(clip_kind_name(ClipKind(kind)), word);
            QVERIFY(loaded.unknown_kind.isEmpty());
        }
    }

    // The probe key's kind: the restore probes, the stand-in records and
    // the export's pending list must all read a clip's source the same way,
    // or a pending probe goes unseen.
    void source_kinds_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("source_kind");
        // Audio is the one kind that maps to "audio"; the other rows, Unknown among them, map to
        // "video". A kind added to the enum should get a row here, so that its mapping is a choice
        // and not an accident.
        QTest::newRow("audio") << int(ClipKind::Audio) << "audio";
        QTest::newRow("video") << int(ClipKind::Video) << "video";
        QTest::newRow("base") << int(ClipKind::Base) << "video";
        QTest::newRow("image") << int(ClipKind::Image) << "video";
        QTest::newRow("text") << int(ClipKind::Text) << "video";
        QTest::newRow("color") << int(ClipKind::Color) << "video";
        QTest::newRow("shape") << int(ClipKind::Shape) << "video";
        QTest::newRow("unknown") << int(ClipKind::Unknown) << "video";
    }
    void source_kinds() {
        QFETCH(int, kind);
        QFETCH(QString, source_kind);
        QCOMPARE(source_kind_for(ClipKind(kind)), source_kind);
    }

    void a_known_kind_set_later_replaces_the_kept_word() {
        Json data = minimal_clip();
        data["kind"] = "sticker";
        LayerState clip = LayerState::from_dict(data);
        // The assignment changes kind alone, so the writer has to go by kind first and turn to the
        // kept word just when kind is Unknown. The other way round, this clip would be saved as
        // "sticker".
        clip.kind = ClipKind::Image;
        QCOMPARE(json_qstring(clip.to_dict()["kind"]), QStringLiteral("image"));
        QCOMPARE(clip_kind_name(ClipKind::Unknown), QString());
        // A fresh record names no kind and writes an empty word, as before.
        QCOMPARE(json_qstring(LayerState().to_dict()["kind"]), QString());
    }

    void text_clip_path_round_trip() {
        Json data = minimal_clip();
        data["kind"] = "text";
        // A text clip loads without the key. In memory the path then has no value, while the
        // written form still carries the key with empty text, which loads as no value again.
        data.erase("path");
        const LayerState loaded = LayerState::from_dict(data);
        QVERIFY(!loaded.path.has_value());
        const Json dict = loaded.to_dict();
        QCOMPARE(dump(dict["path"]), QStringLiteral("\"\""));
        QVERIFY(!LayerState::from_dict(dict).path.has_value());
    }

    void path_values_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("has_path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text") << "\"/media/a b.mp4\"" << true << "/media/a b.mp4";
        QTest::newRow("empty") << "\"\"" << false << "";
        // Null means no path and is not an error, in contrast with layer_id, where null makes the
        // load fail.
        QTest::newRow("null") << "null" << false << "";
        // Backslashes are escaped once for C++ and once for JSON: four in the source are two in
        // the JSON text and one in the loaded path.
        QTest::newRow("non-ASCII") << "\"C:\\\\素材\\\\a.mp4\"" << true << "C:\\素材\\a.mp4";
    }
    void path_values() {
        QFETCH(QString, stored);
        QFETCH(bool, has_path);
        QFETCH(QString, expected);
        const LayerState clip = load_with(QStringLiteral("{\"path\": %1}").arg(stored));
        QCOMPARE(clip.path.has_value(), has_path);
        // Reading an empty optional through * is undefined, so the value is compared just where a
        // path is expected.
        if (has_path) QCOMPARE(*clip.path, expected);
    }

    void unknown_keys_are_dropped() {
        const LayerState clip = load_with(QStringLiteral(R"({"legacy_field": [1, 2], "zoom": "x", "opacity": 0.5})"));
        const Json dict = clip.to_dict();
        // An unknown key is lost on the next save, unlike an unknown kind word, which is kept. Its
        // value does not matter: a list and a text are dropped alike, and the opacity after them
        // still loads.
        QVERIFY(!dict.contains("legacy_field"));
        QVERIFY(!dict.contains("zoom"));
        QCOMPARE(clip.opacity, 0.5);
    }

    // The record does not depend on the order of the stored keys, and of a
    // key stored twice it takes the value the object's own find gives (the
    // first).
    void key_order_and_repeated_keys() {
        const Json dict = populated_clip().to_dict();
        Json reversed = Json::object();
        const auto &entries = dict.get_ref<const Json::object_t &>();
        // Turning the order round puts both keyframe lists ahead of the opacity and volume that
        // supply their defaults, and source_out_ms ahead of the duration. A loader that handled
        // keys as they came would use values it had not read yet, so dependent fields must wait
        // for the ones they build on.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) reversed[it->first] = it->second;
        QCOMPARE(LayerState::from_dict(reversed), LayerState::from_dict(dict));

        // An object built by appending entries may hold a key twice.
        Json repeated = parse(QStringLiteral(
            R"({"layer_id": "L1", "name": "first", "kind": "text", "x": 0, "y": 0, "width": 640, "height": 360,
                "opacity": 0.25, "keyframes": []})"));
        // Setting a key through the object itself would find the existing entry and not add a
        // second one. Casting to the base container gives plain appending, with no check for
        // repeats.
        auto &container = static_cast<Json::object_t::Container &>(repeated.get_ref<Json::object_t &>());
        container.emplace_back("name", "second");
        container.emplace_back("opacity", 0.75);
        container.emplace_back("keyframes", parse(QStringLiteral(R"([{"time_ms": 5}])")));
        // Nine parsed keys and three appended ones make 12. If the repeats had been merged, the
        // checks below would prove nothing, so the set-up is checked first.
        QCOMPARE(repeated.size(), std::size_t(12));
        const LayerState clip = LayerState::from_dict(repeated);
        // The expected values come from find and not from literals, which ties the loader to the
        // object's own lookup. Here that means "first", 0.25 and an empty keyframe list.
        QCOMPARE(clip.name, QString::fromStdString(repeated.find("name")->get<std::string>()));
        QCOMPARE(clip.opacity, repeated.find("opacity")->get<double>());
        QCOMPARE(clip.keyframes.size(), qsizetype(repeated.find("keyframes")->size()));
    }

    // --- LayerState: load rules ---------------------------------------------

    void track_id_rule_data() {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("expected");
        // Missing and empty are treated alike and fall back to layer_id, which is L1 in the
        // smallest clip. A number is turned into text and is not an error.
        QTest::newRow("missing") << "{}" << "L1";
        QTest::newRow("empty") << R"({"track_id": ""})" << "L1";
        QTest::newRow("given") << R"({"track_id": "T9"})" << "T9";
        QTest::newRow("number kept as text") << R"({"track_id": 4})" << "4";
    }
    void track_id_rule() {
        QFETCH(QString, extra);
        QFETCH(QString, expected);
        QCOMPARE(load_with(extra).track_id, expected);
    }

    void source_out_rule_data() {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<qint64>("expected");
        // The presence of the key decides and not its value. Without the key the out point is the
        // duration, held at 0 or above, so 12000 gives 12000 and -5 gives 0.
        QTest::newRow("missing, duration 12000") << R"({"source_duration_ms": 12000})" << qint64(12000);
        QTest::newRow("missing, duration as text") << R"({"source_duration_ms": "12000"})" << qint64(12000);
        QTest::newRow("missing, duration 0") << R"({"source_duration_ms": 0})" << qint64(0);
        QTest::newRow("missing, negative duration") << R"({"source_duration_ms": -5})" << qint64(0);
        QTest::newRow("missing, no duration") << "{}" << qint64(0);
        // A stored 0 stays 0 despite the duration. In the timing arithmetic an out point not above
        // the in point makes the source span follow the clip's length, so replacing 0 with 12000
        // would change how the clip plays.
        QTest::newRow("present 0 with duration") << R"({"source_duration_ms": 12000, "source_out_ms": 0})"
                                                 << qint64(0);
        QTest::newRow("present 7000") << R"({"source_duration_ms": 12000, "source_out_ms": 7000})" << qint64(7000);
    }
    void source_out_rule() {
        QFETCH(QString, extra);
        QFETCH(qint64, expected);
        QCOMPARE(qint64(load_with(extra).source_out_ms), expected);
    }

    // Every clamped or converted real field: stored value -> loaded value.
    void real_field_rules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<double>("expected");
        // Two load policies meet in this table. Most of these fields, such as the playback rate,
        // take their default for a word, null, a list or NaN. Opacity, volume, rotation and text
        // background opacity take it for NaN but throw on a word, as the failure table shows.
        // Numbers out of range are clamped: a rate of 10 gives 4 and 0.1 gives 0.25.
        QTest::newRow("rate word") << "playback_rate" << "\"fast\"" << 1.0;
        QTest::newRow("rate 10") << "playback_rate" << "10" << 4.0;
        QTest::newRow("rate 0.1") << "playback_rate" << "0.1" << 0.25;
        QTest::newRow("rate NaN") << "playback_rate" << "NaN" << 1.0;
        QTest::newRow("rate text 2") << "playback_rate" << "\"2\"" << 2.0;
        QTest::newRow("rate null") << "playback_rate" << "null" << 1.0;
        QTest::newRow("opacity high") << "opacity" << "3" << 1.0;
        QTest::newRow("opacity negative") << "opacity" << "-1" << 0.0;
        QTest::newRow("opacity text") << "opacity" << "\"0.25\"" << 0.25;
        QTest::newRow("opacity NaN") << "opacity" << "NaN" << 1.0;
        QTest::newRow("opacity true") << "opacity" << "true" << 1.0;
        // The lowest volume is 0.001 and not 0, so a stored 0 comes back changed. Silence is the
        // business of audio_enabled.
        QTest::newRow("volume low") << "volume" << "0" << 0.001;
        QTest::newRow("volume high") << "volume" << "9" << 4.0;
        QTest::newRow("volume NaN") << "volume" << "NaN" << 1.0;
        QTest::newRow("rotation NaN") << "rotation" << "NaN" << 0.0;
        QTest::newRow("rotation not clamped") << "rotation" << "-1080.5" << -1080.5;
        QTest::newRow("rotation text") << "rotation" << "\"90\"" << 90.0;
        QTest::newRow("brightness high") << "color_brightness" << "5" << 1.0;
        QTest::newRow("contrast word") << "color_contrast" << "\"x\"" << 0.0;
        QTest::newRow("saturation NaN") << "color_saturation" << "NaN" << 0.0;
        QTest::newRow("temperature low") << "color_temperature" << "-3" << -1.0;
        QTest::newRow("tint list") << "color_tint" << "[1]" << 0.0;
        QTest::newRow("similarity word") << "chroma_key_similarity" << "\"x\"" << 0.4;
        QTest::newRow("smoothness NaN") << "chroma_key_smoothness" << "NaN" << 0.08;
        QTest::newRow("spill high") << "chroma_key_spill" << "2" << 1.0;
        QTest::newRow("blur strength null") << "background_blur_strength" << "null" << 0.55;
        QTest::newRow("shadow opacity word") << "drop_shadow_opacity" << "\"x\"" << 0.5;
        QTest::newRow("shadow blur high") << "drop_shadow_blur" << "100" << 64.0;
        QTest::newRow("shadow blur NaN") << "drop_shadow_blur" << "NaN" << 12.0;
        QTest::newRow("shadow x low") << "drop_shadow_offset_x" << "-900" << -500.0;
        QTest::newRow("shadow y word") << "drop_shadow_offset_y" << "\"x\"" << 8.0;
        QTest::newRow("anchor x word") << "anchor_x" << "\"x\"" << 0.5;
        QTest::newRow("anchor y high") << "anchor_y" << "1.5" << 1.0;
        QTest::newRow("corner tl x word") << "perspective_tl_x" << "\"x\"" << 0.0;
        // Each corner has its own default, and together they form the unit square: the top right x
        // is 1 where the top left x is 0. A default copied from the wrong corner would show here.
        QTest::newRow("corner tr x word") << "perspective_tr_x" << "{}" << 1.0;
        QTest::newRow("corner bl y NaN") << "perspective_bl_y" << "NaN" << 1.0;
        QTest::newRow("corner br y low") << "perspective_br_y" << "-1" << 0.0;
        QTest::newRow("text background opacity high") << "text_background_opacity" << "2" << 1.0;
        QTest::newRow("text background opacity NaN") << "text_background_opacity" << "NaN" << 0.0;
        QTest::newRow("stroke width word") << "shape_stroke_width" << "\"x\"" << 4.0;
        // The lower limit is 0.5, so a stroke width of 0 does not switch the stroke off;
        // shape_stroke_enabled does that.
        QTest::newRow("stroke width low") << "shape_stroke_width" << "0" << 0.5;
        QTest::newRow("stroke width high") << "shape_stroke_width" << "500" << 200.0;
        QTest::newRow("corner radius word") << "shape_corner_radius" << "\"x\"" << 12.0;
        QTest::newRow("corner radius high") << "shape_corner_radius" << "80" << 50.0;
    }
    void real_field_rules() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(double, expected);
        // The value is read back from the written form by name, so a single body can serve every
        // field in the table. It also means that a row fails if either loading or writing is at
        // fault.
        const Json dict = load_with(QStringLiteral("{\"%1\": %2}").arg(field, stored)).to_dict();
        QCOMPARE(dict[field.toStdString()].get<double>(), expected);
    }

    void text_field_rules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");
        // Chroma, fill and stroke colours are checked on load: a # with six hex digits is turned
        // to lower case, while a name, empty text, null, seven digits or a character that is no
        // hex digit gives the field's own default.
        QTest::newRow("chroma upper case") << "chroma_key_color" << "\"#AB12EF\"" << "#ab12ef";
        QTest::newRow("chroma three digits") << "chroma_key_color" << "\"#0f0\"" << "#00ff00";
        QTest::newRow("chroma name") << "chroma_key_color" << "\"green\"" << "#00ff00";
        QTest::newRow("chroma empty") << "chroma_key_color" << "\"\"" << "#00ff00";
        QTest::newRow("chroma null") << "chroma_key_color" << "null" << "#00ff00";
        QTest::newRow("chroma not hex") << "chroma_key_color" << "\"#12345g\"" << "#00ff00";
        QTest::newRow("chroma seven digits") << "chroma_key_color" << "\"#1234567\"" << "#00ff00";
        QTest::newRow("fill upper case") << "shape_fill_color" << "\"#FFAA00\"" << "#ffaa00";
        QTest::newRow("fill bad") << "shape_fill_color" << "\"blue\"" << "#3b82f6";
        QTest::newRow("stroke bad") << "shape_stroke_color" << "\"#fff\"" << "#ffffff";
        // Case is folded before the word is looked up, so "TFF" is accepted as tff. A word that is
        // not known gives off.
        QTest::newRow("deinterlace capitals") << "deinterlace_mode" << "\"TFF\"" << "tff";
        QTest::newRow("deinterlace auto") << "deinterlace_mode" << "\"Auto\"" << "auto";
        QTest::newRow("deinterlace other") << "deinterlace_mode" << "\"weave\"" << "off";
        QTest::newRow("deinterlace empty") << "deinterlace_mode" << "\"\"" << "off";
        QTest::newRow("deinterlace null") << "deinterlace_mode" << "null" << "off";
        QTest::newRow("font blanks") << "font_family" << "\"   \"" << "Meiryo";
        // Outer blanks are removed, and if nothing is left the default font is used, as the row
        // above shows with three blanks.
        QTest::newRow("font trimmed") << "font_family" << "\" Noto Sans \"" << "Noto Sans";
        QTest::newRow("font null") << "font_family" << "null" << "Meiryo";
        // Alignment words are matched with case, so "Center" gives left while "center" is
        // accepted. A number does not fail the load either; it gives the default like an unknown
        // word.
        QTest::newRow("alignment capital") << "text_alignment" << "\"Center\"" << "left";
        QTest::newRow("alignment center") << "text_alignment" << "\"center\"" << "center";
        QTest::newRow("alignment right") << "text_alignment" << "\"right\"" << "right";
        QTest::newRow("alignment number") << "text_alignment" << "3" << "left";
        QTest::newRow("vertical bottom") << "text_vertical_alignment" << "\"bottom\"" << "bottom";
        QTest::newRow("vertical middle") << "text_vertical_alignment" << "\"middle\"" << "top";
        QTest::newRow("matte empty") << "matte_color" << "\"\"" << "#000000";
        // The matte colour is replaced when empty but is otherwise kept as it stands, so code that
        // uses it may meet a word such as "red".
        QTest::newRow("matte not validated") << "matte_color" << "\"red\"" << "red";
        // Blanks are removed and case is folded before the lookup: "  Arrow " becomes arrow. This
        // happens before the stroke rule for lines and arrows is applied.
        QTest::newRow("shape capital and blanks") << "shape_type" << "\"  Arrow \"" << "arrow";
        QTest::newRow("shape other") << "shape_type" << "\"hexagon\"" << "rectangle";
        QTest::newRow("shape empty") << "shape_type" << "\"\"" << "rectangle";
        QTest::newRow("shape rounded") << "shape_type" << "\"ROUNDED_RECTANGLE\"" << "rounded_rectangle";
        // The clip's own text keeps its outer blanks, unlike the font family. The font colour
        // below gets no colour check, just a conversion to text, so the number 5 loads as "5".
        QTest::newRow("kept text") << "text" << "\"  keep  \"" << "  keep  ";
        QTest::newRow("kept number as text") << "font_color" << "5" << "5";
    }
    void text_field_rules() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const Json dict = load_with(QStringLiteral("{\"%1\": %2}").arg(field, stored)).to_dict();
        QCOMPARE(json_qstring(dict[field.toStdString()]), expected);
    }

    void truth_field_rules_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        QTest::newRow("enabled 0") << "enabled" << "0" << false;
        // The truth rule looks at length alone, so the word "no" switches the clip on. Files must
        // store a real boolean or a number to switch it off.
        QTest::newRow("enabled text") << "enabled" << "\"no\"" << true;
        QTest::newRow("flip h 1") << "flip_horizontal" << "1" << true;
        QTest::newRow("flip v null") << "flip_vertical" << "null" << false;
        QTest::newRow("perspective list") << "perspective_enabled" << "[1]" << true;
        QTest::newRow("chroma 1") << "chroma_key_enabled" << "1" << true;
        QTest::newRow("blur empty text") << "background_blur_enabled" << "\"\"" << false;
        QTest::newRow("shadow 2.5") << "drop_shadow_enabled" << "2.5" << true;
        QTest::newRow("fill 0") << "shape_fill_enabled" << "0" << false;
        QTest::newRow("stroke 1") << "shape_stroke_enabled" << "1" << true;
        QTest::newRow("kept visible 0") << "visible" << "0" << false;
        // An empty object is false although this field defaults to true: a value that is present
        // wins over the default, even an odd one.
        QTest::newRow("kept aspect empty") << "aspect_locked" << "{}" << false;
        QTest::newRow("kept audio text") << "audio_enabled" << "\"yes\"" << true;
    }
    void truth_field_rules() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        const Json dict = load_with(QStringLiteral("{\"%1\": %2}").arg(field, stored)).to_dict();
        // Asking for a bool throws if the written value is of another kind, so this also pins that
        // a stored 0, null or list is written back as true or false.
        QCOMPARE(dict[field.toStdString()].get<bool>(), expected);
    }

    void lines_and_arrows_force_the_stroke_data() {
        QTest::addColumn<QString>("shape");
        QTest::addColumn<bool>("stroke");
        // The rule looks at the normalised shape, so " Arrow " and "LINE" both turn the stroke on.
        // "star" falls back to rectangle, which leaves the stored false alone.
        QTest::newRow("arrow") << " Arrow " << true;
        QTest::newRow("line") << "LINE" << true;
        QTest::newRow("ellipse") << "ellipse" << false;
        QTest::newRow("unknown") << "star" << false;
    }
    void lines_and_arrows_force_the_stroke() {
        QFETCH(QString, shape);
        QFETCH(bool, stroke);
        // The stroke is stored as false in every row, so a loaded true can come from the shape
        // rule alone.
        const LayerState clip =
            load_with(QStringLiteral(R"({"shape_type": "%1", "shape_stroke_enabled": false})").arg(shape));
        QCOMPARE(clip.shape_stroke_enabled, stroke);
    }

    void kept_fields_of_another_kind_are_converted_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("expected");  // written form of the loaded value
        // These fields are converted to the record's kind by the same rules as the conversion
        // tables at the top, but are not clamped: a real time of 2500.9 loses its fraction and
        // becomes 2500.
        QTest::newRow("start as text") << "start_ms" << "\" 1500 \"" << "1500";
        QTest::newRow("end as real") << "end_ms" << "2500.9" << "2500";
        QTest::newRow("fade as truth") << "fade_in_ms" << "true" << "1";
        // 1e40 saturates to the largest 64-bit integer and is kept. Loading sets no upper limit on
        // the font size, so code that uses it has to cope with such a value.
        QTest::newRow("font size huge") << "font_size" << "1e40" << "9223372036854775807";
        QTest::newRow("x as text") << "x" << "\"3.5\"" << "3.5";
        QTest::newRow("width as integer") << "width" << "1920" << "1920.0";
        // The position has no fallback for NaN, unlike rotation. It is kept and written as a bare
        // NaN, which the program's own parser reads back.
        QTest::newRow("y NaN kept") << "y" << "NaN" << "NaN";
        QTest::newRow("name as number") << "name" << "12" << "\"12\"";
        // The number becomes the word "12", which names no kind and is therefore kept for saving
        // like any other unknown word.
        QTest::newRow("kind as number") << "kind" << "12" << "\"12\"";
    }
    void kept_fields_of_another_kind_are_converted() {
        QFETCH(QString, field);
        QFETCH(QString, stored);
        QFETCH(QString, expected);
        const Json dict = load_with(QStringLiteral("{\"%1\": %2}").arg(field, stored)).to_dict();
        QCOMPARE(dump(dict[field.toStdString()]), expected);
    }

    void load_failures_data() {
        QTest::addColumn<QString>("document");
        // The fields from layer_id to height without their braces, so that a row can append one
        // bad field and close the object itself.
        const QString base = QStringLiteral(
            R"("layer_id": "L1", "name": "n", "kind": "video", "x": 0, "y": 0, "width": 10, "height": 10)");
        QTest::newRow("not an object") << "[1, 2]";
        QTest::newRow("missing layer_id") << R"({"name": "n", "kind": "video", "x": 0, "y": 0, "width": 1, "height": 1})";
        QTest::newRow("missing name") << R"({"layer_id": "a", "kind": "video", "x": 0, "y": 0, "width": 1, "height": 1})";
        QTest::newRow("missing kind") << R"({"layer_id": "a", "name": "n", "x": 0, "y": 0, "width": 1, "height": 1})";
        QTest::newRow("missing x") << R"({"layer_id": "a", "name": "n", "kind": "text", "y": 0, "width": 1, "height": 1})";
        QTest::newRow("missing height") << R"({"layer_id": "a", "name": "n", "kind": "text", "x": 0, "y": 0, "width": 1})";
        // A value that cannot be turned into a number fails the whole load for this field, while
        // NaN in the same field quietly gives the default. The following rows show the same for
        // null and for volume, rotation and text background opacity.
        QTest::newRow("opacity word") << QStringLiteral("{%1, \"opacity\": \"half\"}").arg(base);
        QTest::newRow("opacity null") << QStringLiteral("{%1, \"opacity\": null}").arg(base);
        QTest::newRow("volume list") << QStringLiteral("{%1, \"volume\": []}").arg(base);
        QTest::newRow("rotation word") << QStringLiteral("{%1, \"rotation\": \"left\"}").arg(base);
        QTest::newRow("text background opacity object") << QStringLiteral("{%1, \"text_background_opacity\": {}}").arg(base);
        QTest::newRow("duration not integer, out missing") << QStringLiteral("{%1, \"source_duration_ms\": \"long\"}").arg(base);
        QTest::newRow("keyframes not a list") << QStringLiteral("{%1, \"keyframes\": \"none\"}").arg(base);
        // Null does not stand for an empty list. Leaving the key out is what gives a clip without
        // keyframes.
        QTest::newRow("keyframes null") << QStringLiteral("{%1, \"keyframes\": null}").arg(base);
        // One bad keyframe fails the whole clip; it is not skipped, so no keyframe is lost without
        // notice.
        QTest::newRow("keyframe not an object") << QStringLiteral("{%1, \"keyframes\": [1]}").arg(base);
        QTest::newRow("keyframe time word") << QStringLiteral("{%1, \"keyframes\": [{\"time_ms\": \"soon\"}]}").arg(base);
        // A time is an integer and NaN has no integer value, so this throws, whereas NaN as a
        // keyframe's opacity takes the default.
        QTest::newRow("keyframe time NaN") << QStringLiteral("{%1, \"keyframes\": [{\"time_ms\": NaN}]}").arg(base);
        QTest::newRow("keyframe x null") << QStringLiteral("{%1, \"keyframes\": [{\"x\": null}]}").arg(base);
        QTest::newRow("keyframe opacity word") << QStringLiteral("{%1, \"keyframes\": [{\"opacity\": \"x\"}]}").arg(base);
        QTest::newRow("audio keyframes object") << QStringLiteral("{%1, \"audio_keyframes\": {}}").arg(base);
        QTest::newRow("audio keyframe volume word") << QStringLiteral("{%1, \"audio_keyframes\": [{\"volume\": \"x\"}]}").arg(base);
        QTest::newRow("kept integer word") << QStringLiteral("{%1, \"start_ms\": \"later\"}").arg(base);
        QTest::newRow("kept real null") << R"({"layer_id": "a", "name": "n", "kind": "text", "x": null, "y": 0, "width": 1, "height": 1})";
        QTest::newRow("kept text null") << R"({"layer_id": null, "name": "n", "kind": "text", "x": 0, "y": 0, "width": 1, "height": 1})";
        QTest::newRow("path object") << QStringLiteral("{%1, \"path\": {\"a\": 1}}").arg(base);
    }
    void load_failures() {
        QFETCH(QString, document);
        // The macro accepts ConversionError or a type derived from it; another exception, or none,
        // fails the row. Callers can thus rely on catching a single type.
        QVERIFY_THROWS_EXCEPTION(ConversionError, LayerState::from_dict(parse(document)));
    }

    void failure_names_the_field() {
        try {
            load_with(QStringLiteral(R"({"rotation": "left"})"));
            // Needed because the real check sits in the handler: without this line, a load that
            // wrongly succeeded would let the test pass.
            QFAIL("loaded");
        } catch (const ConversionError &error) {
            // Asks just for the field name within the message, so the wording is free to change.
            QVERIFY2(error.message().contains(QStringLiteral("rotation")), qPrintable(error.message()));
        }
    }

    // --- keyframes ----------------------------------------------------------

    void keyframes_take_the_clip_defaults() {
        // A keyframe without opacity takes the clip's 0.3, and an audio keyframe without volume
        // the clip's 0.5. Stored values are clamped on their own: opacity 2 gives 1.0 and volume 0
        // gives 0.001. Width and height fall back to 20 and not to the clip's 640 by 360.
        const LayerState clip = load_with(QStringLiteral(
            R"({"opacity": 0.3, "volume": 0.5, "keyframes": [{"time_ms": 100, "x": 5}, {"time_ms": "50", "opacity": 2}],
                "audio_keyframes": [{"time_ms": 10}, {"time_ms": 20, "volume": 0}]})"));
        QCOMPARE(clip.keyframes.size(), 2);
        // The extra parentheses are needed because the commas within the braces would otherwise
        // split the macro's arguments.
        QCOMPARE(clip.keyframes[0], (KeyframeState{100, 5.0, 0.0, 20.0, 20.0, 0.3, 0.0}));
        QCOMPARE(clip.keyframes[1], (KeyframeState{50, 0.0, 0.0, 20.0, 20.0, 1.0, 0.0}));  // stored order kept
        QCOMPARE(clip.audio_keyframes[0], (AudioKeyframeState{10, 0.5}));
        QCOMPARE(clip.audio_keyframes[1], (AudioKeyframeState{20, 0.001}));
    }

    void keyframe_defaults_use_the_clamped_clip_values() {
        // The clip's 7 and 100 reach the keyframes as 1.0 and 4.0, so a default obeys the same
        // limits as a stored keyframe value.
        const LayerState clip = load_with(QStringLiteral(
            R"({"opacity": 7, "volume": 100, "keyframes": [{}], "audio_keyframes": [{}]})"));
        QCOMPARE(clip.keyframes[0].opacity, 1.0);
        QCOMPARE(clip.audio_keyframes[0].volume, 4.0);
    }

    void keyframe_from_dict_alone() {
        QCOMPARE(KeyframeState::from_dict(parse("{}")), (KeyframeState{0, 0.0, 0.0, 20.0, 20.0, 1.0, 0.0}));
        // The second argument is the default opacity. It serves a missing value and, as the next
        // check shows, a stored NaN too; from_dict called without it uses 1.0.
        QCOMPARE(KeyframeState::from_dict(parse("{}"), 0.25).opacity, 0.25);
        QCOMPARE(KeyframeState::from_dict(parse(R"({"opacity": NaN})"), 0.25).opacity, 0.25);
        // The text is converted and 370 is not reduced to 10, so a keyframe can describe more than
        // a full turn. The unknown key is ignored.
        QCOMPARE(KeyframeState::from_dict(parse(R"({"rotation": "370", "extra": 1})")).rotation, 370.0);
        QCOMPARE(AudioKeyframeState::from_dict(parse("{}")), (AudioKeyframeState{0, 1.0}));
        QCOMPARE(AudioKeyframeState::from_dict(parse("{}"), 0.2).volume, 0.2);
        QCOMPARE(AudioKeyframeState::from_dict(parse(R"({"volume": NaN})"), 0.2).volume, 0.2);
        // An empty list is not taken for an empty object, even though an empty object is enough to
        // make a keyframe.
        QVERIFY_THROWS_EXCEPTION(ConversionError, KeyframeState::from_dict(parse("[]")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, AudioKeyframeState::from_dict(parse("3")));

        const KeyframeState k{1, 2.0, 3.0, 40.0, 50.0, 0.5, 6.0};
        // Only the time is written as an integer; the other fields keep their decimal point even
        // when whole, as in the clip's own form.
        QCOMPARE(dump(k.to_dict()), QStringLiteral(R"({"time_ms": 1, "x": 2.0, "y": 3.0, "width": 40.0, )"
                                                   R"("height": 50.0, "opacity": 0.5, "rotation": 6.0})"));
        QCOMPARE(KeyframeState::from_dict(k.to_dict()), k);
        const AudioKeyframeState a{7, 0.5};
        QCOMPARE(dump(a.to_dict()), QStringLiteral(R"({"time_ms": 7, "volume": 0.5})"));
        QCOMPARE(AudioKeyframeState::from_dict(a.to_dict()), a);
    }

    // --- TrackState -----------------------------------------------------------

    void track_load_rules() {
        const TrackState t = TrackState::from_dict(parse(
            R"({"track_id": 3, "name": "V1", "kind": "audio", "order": "2", "video_enabled": 0,
                "audio_enabled": "", "locked": 1, "persistent": [1], "extra": true})"));
        QCOMPARE(t.track_id, QStringLiteral("3"));
        QCOMPARE(t.name, QStringLiteral("V1"));
        // The stored "audio" is not taken over: the track's kind comes out as "layer", just as it
        // does when the key is missing.
        QCOMPARE(t.kind, QStringLiteral("layer"));
        QCOMPARE(qint64(t.order), qint64(2));
        // The four switches follow the truth rule: 0 and empty text turn video and audio off,
        // while 1 and a list with one entry turn locked and persistent on.
        QVERIFY(!t.video_enabled);
        QVERIFY(!t.audio_enabled);
        QVERIFY(t.locked);
        QVERIFY(t.persistent);

        const TrackState empty = TrackState::from_dict(parse("{}"));
        // A track has no required fields, unlike a clip, and an empty identifier stays empty. By
        // default video and audio are on, and locked and persistent are off.
        QCOMPARE(empty, (TrackState{QString(), QString(), QStringLiteral("layer"), 0, true, true, false, false}));

        QVERIFY_THROWS_EXCEPTION(ConversionError, TrackState::from_dict(parse(R"({"order": "top"})")));
        // A missing order gives 0, but a null one throws: the default covers an absent key and not
        // a value that cannot be converted.
        QVERIFY_THROWS_EXCEPTION(ConversionError, TrackState::from_dict(parse(R"({"order": null})")));
        QVERIFY_THROWS_EXCEPTION(ConversionError, TrackState::from_dict(parse("null")));
    }

    void track_json_form() {
        const TrackState t{QStringLiteral("t1"), QStringLiteral("トラック"), QStringLiteral("layer"), 4, false, true, true,
                           false};
        // The expected text is a narrow literal with Japanese letters in it, so its bytes have to
        // be decoded as UTF-8 before the comparison.
        QCOMPARE(dump(t.to_dict()),
                 QString::fromUtf8(R"({"track_id": "t1", "name": "トラック", "kind": "layer", "order": 4, )"
                                   R"("video_enabled": false, "audio_enabled": true, "locked": true, "persistent": false})"));
        QCOMPARE(TrackState::from_dict(t.to_dict()), t);
    }

    // --- kind tests -------------------------------------------------------------

    void kind_tests_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("visual");
        QTest::addColumn<bool>("audio");
        QTest::addColumn<bool>("base");
        QTest::newRow("base") << "base" << true << true << true;
        QTest::newRow("video") << "video" << true << true << false;
        QTest::newRow("image") << "image" << true << false << false;
        QTest::newRow("audio") << "audio" << false << true << false;
        QTest::newRow("text") << "text" << true << false << false;
        QTest::newRow("color") << "color" << true << false << false;
        QTest::newRow("shape") << "shape" << true << false << false;
        // The capital letter makes this an unknown kind, which has neither picture nor sound. Such
        // a clip is kept for saving but takes no part in either output.
        QTest::newRow("unknown") << "Video" << false << false << false;
    }
    void kind_tests() {
        QFETCH(QString, kind);
        QFETCH(bool, visual);
        QFETCH(bool, audio);
        QFETCH(bool, base);
        LayerState clip;
        clip.kind = clip_kind_from_name(kind);
        QCOMPARE(clip.has_visual(), visual);
        QCOMPARE(clip.has_audio_source(), audio);
        QCOMPARE(clip.is_base(), base);
        QCOMPARE(clip.is_sequence(), base);
        // The role alone is enough to make a clip a sequence, whatever its kind. Before this line
        // the role is at its default, so is_sequence agreed with is_base.
        clip.timeline_role = QStringLiteral("sequence");
        QVERIFY(clip.is_sequence());
    }

    void switches_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("audio_on");
        QTest::addColumn<int>("track");  // 0 none, 1 all on, 2 video off, 3 audio off
        QTest::addColumn<bool>("visual_expected");
        QTest::addColumn<bool>("audio_expected");
        // Picture needs a kind with a picture, an enabled and visible clip, and a track with video
        // on. Sound needs a kind with sound, an enabled clip, audio_enabled, and a track with
        // audio on. Having no track counts as both track switches being on.
        QTest::newRow("video, no track") << "video" << true << true << true << 0 << true << true;
        QTest::newRow("video, track on") << "video" << true << true << true << 1 << true << true;
        QTest::newRow("video, track video off") << "video" << true << true << true << 2 << false << true;
        QTest::newRow("video, track audio off") << "video" << true << true << true << 3 << true << false;
        QTest::newRow("video disabled") << "video" << false << true << true << 1 << false << false;
        // Hiding a clip removes its picture but leaves its sound, whereas disabling it, as in the
        // row above, silences it too.
        QTest::newRow("video hidden") << "video" << true << false << true << 1 << false << true;
        QTest::newRow("video sound off") << "video" << true << true << false << 1 << true << false;
        QTest::newRow("audio clip") << "audio" << true << true << true << 1 << false << true;
        // The audio switch cannot give sound to a kind that has no audio source, so the result
        // stays false although every switch is on.
        QTest::newRow("image with sound on") << "image" << true << true << true << 1 << true << false;
    }
    void switches() {
        QFETCH(QString, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, visible);
        QFETCH(bool, audio_on);
        QFETCH(int, track);
        QFETCH(bool, visual_expected);
        QFETCH(bool, audio_expected);
        LayerState clip;
        clip.kind = clip_kind_from_name(kind);
        clip.enabled = enabled;
        clip.visible = visible;
        clip.audio_enabled = audio_on;
        TrackState t;
        // Code 2 turns video off and 3 turns audio off, while 1 leaves both on. For 0 the track is
        // still built, but a null pointer is passed in its place.
        t.video_enabled = track != 2;
        t.audio_enabled = track != 3;
        const TrackState *track_ptr = track == 0 ? nullptr : &t;
        QCOMPARE(clip.visual_enabled_for(track_ptr), visual_expected);
        QCOMPARE(clip.audio_enabled_for(track_ptr), audio_expected);
        // The track switch never touches the clip's own fields.
        QCOMPARE(clip.visible, visible);
        QCOMPARE(clip.audio_enabled, audio_on);
    }

    // --- timing --------------------------------------------------------------

    void timing_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("end");
        QTest::addColumn<qint64>("in");
        QTest::addColumn<qint64>("out");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("duration");
        QTest::addColumn<qint64>("play");
        QTest::addColumn<qint64>("capacity");
        const qint64 MAX = INT64_MAX_VALUE;
        const qint64 MIN = INT64_MIN_VALUE;
        // A row gives start, end, in, out and rate, then the expected duration, play length and
        // capacity. Here the clip lasts 3000 - 1000 = 2000. The out point is not above the in
        // point, so the source plays 2000 * 2 = 4000, and that fills 4000 / 2 = 2000 on the
        // timeline.
        QTest::newRow("follows clip length, rate 2") << qint64(1000) << qint64(3000) << qint64(0) << qint64(0) << 2.0
                                                     << qint64(2000) << qint64(4000) << qint64(2000);
        // With the out point above the in point, the play length is their difference, 3000,
        // whatever the clip's length or rate. Capacity is 3000 / 1.5 = 2000, so this clip of 1000
        // has room to grow.
        QTest::newRow("trimmed span, rate 1.5") << qint64(0) << qint64(1000) << qint64(0) << qint64(3000) << 1.5
                                                << qint64(1000) << qint64(3000) << qint64(2000);
        // Equal points do not mark an empty span; they count as no span at all, and the play
        // length is again the clip's 1000 times the rate.
        QTest::newRow("out not above in") << qint64(0) << qint64(1000) << qint64(500) << qint64(500) << 1.0
                                          << qint64(1000) << qint64(1000) << qint64(1000);
        // An end before the start gives a duration of 0 and not a negative one. Play length and
        // capacity have a floor of 1, so they do not drop to 0 along with it.
        QTest::newRow("reversed clip") << qint64(3000) << qint64(1000) << qint64(0) << qint64(0) << 1.0 << qint64(0)
                                       << qint64(1) << qint64(1);
        // A rate of 0 is raised to 0.01 before use, which keeps the division for capacity defined:
        // 1000 * 0.01 = 10, and 10 / 0.01 = 1000.
        QTest::newRow("rate floor 0.01") << qint64(0) << qint64(1000) << qint64(0) << qint64(0) << 0.0 << qint64(1000)
                                         << qint64(10) << qint64(1000);
        // 5 * 0.5 = 2.5 is a tie and goes to the even 2. Capacity starts from that rounded 2, so 2
        // / 0.5 gives 4 and not the clip's own 5.
        QTest::newRow("play halves to even") << qint64(0) << qint64(5) << qint64(0) << qint64(0) << 0.5 << qint64(5)
                                             << qint64(2) << qint64(4);
        // The tie falls in the second step here: the span is 5, and 5 / 2 = 2.5 goes to 2.
        QTest::newRow("capacity halves to even") << qint64(0) << qint64(10) << qint64(0) << qint64(5) << 2.0
                                                 << qint64(10) << qint64(5) << qint64(2);
        // MAX minus MIN does not fit in 64 bits, and signed overflow is undefined, so both
        // differences have to saturate at MAX. Capacity is worked out in floating point, where MAX
        // rounds up to 2^63; a quarter of that is 2^61, or 2305843009213693952.
        QTest::newRow("hostile extremes") << MIN << MAX << MIN << MAX << 4.0 << MAX << MAX << qint64(2305843009213693952);
        // 10 times infinity saturates at MAX. Dividing that by infinity gives 0, which the floor
        // lifts to 1.
        QTest::newRow("hostile rate infinite") << qint64(0) << qint64(10) << qint64(0) << qint64(0)
                                               << double(INFINITY) << qint64(10) << MAX << qint64(1);
        // Duration does not use the rate and stays 10. The other two end at their floor of 1, so
        // NaN never reaches a conversion to integer, which would be undefined.
        QTest::newRow("hostile rate NaN") << qint64(0) << qint64(10) << qint64(0) << qint64(0) << double(NAN)
                                          << qint64(10) << qint64(1) << qint64(1);
    }
    void timing() {
        QFETCH(qint64, start);
        QFETCH(qint64, end);
        QFETCH(qint64, in);
        QFETCH(qint64, out);
        QFETCH(double, rate);
        QFETCH(qint64, duration);
        QFETCH(qint64, play);
        QFETCH(qint64, capacity);
        LayerState clip;
        // The fields are set directly because from_dict would turn the rates 0, infinity and NaN
        // into usable ones, and the timing methods have to hold up without that help.
        clip.start_ms = start;
        clip.end_ms = end;
        clip.source_in_ms = in;
        clip.source_out_ms = out;
        clip.playback_rate = rate;
        QCOMPARE(qint64(clip.timeline_duration_ms()), duration);
        QCOMPARE(qint64(clip.source_play_duration_ms()), play);
        QCOMPARE(qint64(clip.timeline_capacity_ms()), capacity);
    }

    void source_offset_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("offset");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("negative") << 1.0 << -500.0 << qint64(0);
        QTest::newRow("scaled") << 2.0 << 500.0 << qint64(1000);
        // Halves go to the even neighbour: 2.5 gives 2 here and 3.5 gives 4 in the next row.
        // Rounding halves up would give 3 for the first.
        QTest::newRow("half to even down") << 1.0 << 2.5 << qint64(2);
        QTest::newRow("half to even up") << 1.0 << 3.5 << qint64(4);
        QTest::newRow("rate 1.5") << 1.5 << 333.0 << qint64(500);  // 499.5 -> 500
        // 9e18 times 4 is 3.6e19, above the 64-bit limit of about 9.2e18, so the result stops at
        // that limit.
        QTest::newRow("saturates") << 4.0 << 9.0e18 << qint64(INT64_MAX_VALUE);
    }
    void source_offset() {
        QFETCH(double, rate);
        QFETCH(double, offset);
        QFETCH(qint64, expected);
        LayerState clip;
        clip.playback_rate = rate;
        QCOMPARE(qint64(clip.source_offset_for_timeline_ms(offset)), expected);
        // The offset can be given as a real or as an integer, and whole offsets have to give the
        // same result both ways. 2.5 is left out since the cast would make it 2, and the limit of
        // 1e15 keeps the cast exact, which leaves out the saturating row.
        if (offset == std::trunc(offset) && std::fabs(offset) < 1e15) {
            QCOMPARE(qint64(clip.source_offset_for_timeline_ms(std::int64_t(offset))), expected);
        }
    }
};

// Supplies a main function with a core application and no GUI, so the tests run without a display.
// The include after it brings in the generated meta-object code, which is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
