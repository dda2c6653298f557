// The text style record at its JSON edge: the alignment words and their
// enums, the tolerance for unknown and missing words, the defaults, and a
// round trip of every field through the flat keys a clip stores.
#include "core/errors.h"
#include "core/model.h"
#include "core/text_style.h"

#include <QTest>

using namespace velmora;

// Checks how a text style is read from and written to JSON, alone and as part of a clip. Tables of
// words and stored values go through the reading functions, and the results are compared as enums,
// as whole records or as dumped JSON text. Some unsuitable values fall back to a default, while
// others raise ConversionError, and separate tables cover the two outcomes. The metatype
// declarations let the enums travel through test table columns, and they must stand outside any
// namespace.
Q_DECLARE_METATYPE(velmora::TextAlignment)
Q_DECLARE_METATYPE(velmora::TextVerticalAlignment)

namespace {

Json parse_style(const QString &text) { return json_parse(text); }
// The result is JSON text, so a string keeps its quotes; the expected values in the stored_values
// table carry quotes for that reason.
QString dump_style(const Json &value) { return QString::fromStdString(json_dump(value, -1)); }

}  // namespace

class TestTextStyle : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void alignment_words_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<TextAlignment>("alignment");
        QTest::addColumn<bool>("canonical");  // the word is the alignment's own
        QTest::newRow("left") << "left" << TextAlignment::Left << true;
        QTest::newRow("center") << "center" << TextAlignment::Center << true;
        QTest::newRow("right") << "right" << TextAlignment::Right << true;
        // Matching is exact: a capital letter or a leading blank makes the word unknown, and
        // unknown words read as Left. "Center" therefore gives Left, not Center.
        QTest::newRow("capital") << "Center" << TextAlignment::Left << false;
        QTest::newRow("padded") << " right" << TextAlignment::Left << false;
        QTest::newRow("vertical word") << "top" << TextAlignment::Left << false;
        QTest::newRow("other") << "justify" << TextAlignment::Left << false;
        QTest::newRow("empty") << "" << TextAlignment::Left << false;
    }
    void alignment_words() {
        QFETCH(QString, word);
        QFETCH(TextAlignment, alignment);
        QFETCH(bool, canonical);
        QCOMPARE(text_alignment_from_word(word), alignment);
        // Only canonical words can be checked backwards. "justify" reads as Left, but Left is
        // written as "left", so the reverse comparison would fail for such rows.
        if (canonical) QCOMPARE(text_alignment_word(alignment), word);
    }

    void vertical_alignment_words_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<TextVerticalAlignment>("alignment");
        QTest::addColumn<bool>("canonical");
        QTest::newRow("top") << "top" << TextVerticalAlignment::Top << true;
        QTest::newRow("center") << "center" << TextVerticalAlignment::Center << true;
        QTest::newRow("bottom") << "bottom" << TextVerticalAlignment::Bottom << true;
        // "middle" is not accepted as another name for "center"; like other unknown words it gives
        // Top, the vertical default.
        QTest::newRow("middle") << "middle" << TextVerticalAlignment::Top << false;
        QTest::newRow("capital") << "Bottom" << TextVerticalAlignment::Top << false;
        QTest::newRow("horizontal word") << "right" << TextVerticalAlignment::Top << false;
        QTest::newRow("empty") << "" << TextVerticalAlignment::Top << false;
    }
    void vertical_alignment_words() {
        QFETCH(QString, word);
        QFETCH(TextVerticalAlignment, alignment);
        QFETCH(bool, canonical);
        QCOMPARE(text_vertical_alignment_from_word(word), alignment);
        if (canonical) QCOMPARE(text_vertical_alignment_word(alignment), word);
    }

    // The defaults are a new clip's, and an object without the keys gives them.
    void defaults() {
        const TextStyle style;
        QCOMPARE(style.text, QStringLiteral("テキスト"));
        QCOMPARE(style.font_size, std::int64_t(48));
        QCOMPARE(style.font_color, QStringLiteral("#ffffff"));
        QCOMPARE(style.font_family, QStringLiteral("Meiryo"));
        QCOMPARE(style.text_alignment, TextAlignment::Left);
        QCOMPARE(style.text_vertical_alignment, TextVerticalAlignment::Top);
        QCOMPARE(style.text_background_color, QStringLiteral("#000000"));
        QCOMPARE(style.text_background_opacity, 0.0);
        QVERIFY(TextStyle::from_dict(Json::object()) == style);
        QVERIFY(TextStyle::from_dict(parse_style(QStringLiteral(R"({"name": "other", "x": 3})"))) == style);
        // A value that is not an object is not refused here; it reads as if no key were present.
        QVERIFY(TextStyle::from_dict(Json::array()) == style);
        // Comparing the whole text fixes the key order and the number forms too: the size is
        // written as the integer 48 and the opacity as 0.0.
        QCOMPARE(QString::fromStdString(style.to_dict().dump()),
                 QStringLiteral(R"({"text":"テキスト","font_size":48,"font_color":"#ffffff","font_family":"Meiryo",)"
                                R"("text_alignment":"left","text_vertical_alignment":"top",)"
                                R"("text_background_color":"#000000","text_background_opacity":0.0})"));
    }

    // One stored value under one key, and the field it reads as (written
    // back through to_dict).
    void stored_values_data() {
        // Both "stored" and "written" are JSON text, so the rows can hold numbers, null and lists
        // as well as strings.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("alignment center") << "text_alignment" << R"("center")" << R"("center")";
        QTest::newRow("alignment unknown") << "text_alignment" << R"("justify")" << R"("left")";
        QTest::newRow("alignment capital") << "text_alignment" << R"("Right")" << R"("left")";
        // A number is not taken as an enum index; any value that is not a known word gives the
        // default alignment.
        QTest::newRow("alignment number") << "text_alignment" << "2" << R"("left")";
        QTest::newRow("alignment null") << "text_alignment" << "null" << R"("left")";
        QTest::newRow("vertical bottom") << "text_vertical_alignment" << R"("bottom")" << R"("bottom")";
        QTest::newRow("vertical unknown") << "text_vertical_alignment" << R"("middle")" << R"("top")";
        QTest::newRow("vertical list") << "text_vertical_alignment" << R"(["center"])" << R"("top")";
        QTest::newRow("family trimmed") << "font_family" << R"(" Noto Sans ")" << R"("Noto Sans")";
        // Trimming comes before the check for an empty name, so a family made only of blanks ends
        // up as the default one.
        QTest::newRow("family blank") << "font_family" << R"("   ")" << R"("Meiryo")";
        QTest::newRow("family null") << "font_family" << "null" << R"("Meiryo")";
        // Opacity is held within 0.0 to 1.0: 1.5 becomes 1.0, and -0.5 in the next row becomes
        // 0.0.
        QTest::newRow("opacity clamped") << "text_background_opacity" << "1.5" << "1.0";
        QTest::newRow("opacity negative") << "text_background_opacity" << "-0.5" << "0.0";
        QTest::newRow("opacity text") << "text_background_opacity" << R"("0.25")" << "0.25";
        QTest::newRow("size as text") << "font_size" << R"("36")" << "36";
        // The fraction is cut off, not rounded: 36.6 gives 36 rather than 37.
        QTest::newRow("size fraction") << "font_size" << "36.6" << "36";
        // Colours are not checked for form; a word is kept, and a number turns into its text.
        QTest::newRow("colour kept as stored") << "font_color" << R"("red")" << R"("red")";
        QTest::newRow("colour number as text") << "text_background_color" << "5" << R"("5")";
        // Unlike the font family, the text keeps its outer blanks. The \n is a JSON escape inside
        // a raw string, so the parsed text holds a real line break and the dump writes the escape
        // again.
        QTest::newRow("text kept with blanks") << "text" << R"("  a\nb  ")" << R"("  a\nb  ")";
    }
    void stored_values() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // Builds an object with a single key, such as {"font_size": 36.6}, so every other field
        // takes its default.
        const Json data = parse_style(QStringLiteral("{\"%1\": %2}").arg(key, stored));
        const TextStyle style = TextStyle::from_dict(data);
        QCOMPARE(dump_style(style.to_dict()[key.toStdString()]), written);
        // A clip reads the key by the same rule.
        Json clip = parse_style(QStringLiteral(R"({"layer_id": "T1", "name": "t", "kind": "text", "path": "",
                                                   "x": 0, "y": 0, "width": 300, "height": 80})"));
        // The base clip has no style keys, so with this one added its style must equal the one
        // read from data alone, in every field.
        clip[key.toStdString()] = data[key.toStdString()];
        QVERIFY(LayerState::from_dict(clip).text_style == style);
    }

    // Values that cannot be converted are refused, naming the key.
    void unconvertible_values_data() {
        // These rows mark the limit of the tolerance above: "36" converts to a size but "big" does
        // not, and a list is refused for a size although it merely gives the default for an
        // alignment.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::newRow("size word") << "font_size" << R"("big")";
        QTest::newRow("size list") << "font_size" << "[48]";
        QTest::newRow("opacity object") << "text_background_opacity" << "{}";
        QTest::newRow("text object") << "text" << R"({"a": 1})";
    }
    void unconvertible_values() {
        QFETCH(QString, key);
        QFETCH(QString, stored);
        try {
            TextStyle::from_dict(parse_style(QStringLiteral("{\"%1\": %2}").arg(key, stored)));
            // Reached only if from_dict accepts the value. An exception of another type is not
            // caught below, so it fails the test as well.
            QFAIL("no error");
        } catch (const ConversionError &error) {
            // The message must start with the key, for example field "font_size": followed by the
            // reason; the full message is printed if it does not.
            QVERIFY2(error.message().startsWith(QStringLiteral("field \"%1\": ").arg(key)), qPrintable(error.message()));
        }
    }

    // Every field survives to_dict / from_dict, and the clip's JSON form
    // holds exactly the record's keys, in the record's order, at their place.
    void round_trip_of_every_field() {
        // Every field gets a value other than its default. A field lost on the way would come back
        // as the default and break the equality, so a new field should be set here too.
        TextStyle style;
        style.text = QStringLiteral("一行目\n\"二行目\"");
        style.font_size = 120;
        style.font_color = QStringLiteral("#ff8800");
        style.font_family = QStringLiteral("Noto Sans CJK JP");
        style.text_alignment = TextAlignment::Right;
        style.text_vertical_alignment = TextVerticalAlignment::Center;
        style.text_background_color = QStringLiteral("#102030");
        style.text_background_opacity = 0.75;
        const Json dict = style.to_dict();
        QVERIFY(TextStyle::from_dict(dict) == style);
        // Going through text as well tests the escaping of the line break, the quotes and the
        // Japanese characters.
        QVERIFY(TextStyle::from_dict(parse_style(dump_style(dict))) == style);
        std::vector<std::string_view> keys;
        // The views do not own their characters, so dict has to outlive keys.
        for (const auto &[key, value] : dict.items()) keys.push_back(std::string_view(key));
        QVERIFY(keys == TextStyle::field_names());

        LayerState clip;
        clip.layer_id = QStringLiteral("T1");
        clip.name = QStringLiteral("t");
        clip.kind = ClipKind::Text;
        clip.text_style = style;
        const Json clip_dict = clip.to_dict();
        for (const auto &[key, value] : dict.items()) QCOMPARE(dump_style(clip_dict[key]), dump_style(value));
        const std::vector<std::string_view> &names = LayerState::field_names();
        const auto first = std::find(names.begin(), names.end(), std::string_view("text"));
        // Must come before the next check, which would read past the end of the list if "text"
        // were not found.
        QVERIFY(first != names.end());
        // Starting at "text", the clip's names must match the style's names one by one without a
        // gap. The begin and end come from two separate calls, so field_names() has to return the
        // same list each time.
        QVERIFY(std::equal(TextStyle::field_names().begin(), TextStyle::field_names().end(), first));
        QVERIFY(LayerState::from_dict(clip_dict).text_style == style);
    }
};

// This main creates no application object, so code tested here must not depend on one.
QTEST_APPLESS_MAIN(TestTextStyle)
#include "tst_text_style.moc"
