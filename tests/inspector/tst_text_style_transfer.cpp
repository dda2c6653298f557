// Text style payloads: strict reading with its clamps and refusals, and
// laying a style onto a clip (box scaling, minimum height, what never moves).
#include "core/json_forms.h"
#include "inspector/text_style_transfer.h"

#include <QtTest>

using namespace velmora;
using namespace velmora::inspector;

namespace {
// The values are valid but not in their final form: spaces around the family, a colour in capitals
// and a colour given by name. Reading them therefore also exercises trimming, lower-casing and the
// turning of "navy" into "#000080".
Json text_style_fixture_payload() {
    return json_parse(QStringLiteral(
        R"({"format": "velmora_text_style", "version": 1, "source_name": "A",
            "style": {"font_size": 48, "font_family": " Noto Sans ", "font_color": "#FFFFFF",
                      "text_background_color": "navy", "text_background_opacity": 0.25,
                      "text_alignment": "right", "text_vertical_alignment": "center"}})"));
}
// The font size equals the payload's 48, so applying the unchanged payload leaves the scale at 1.
// Tests that want the box to scale set another size in the style first.
LayerState text_style_fixture_clip() {
    LayerState s;
    s.layer_id = QStringLiteral("t1");
    s.name = QStringLiteral("Title");
    s.kind = ClipKind::Text;
    s.x = 10;
    s.y = 20;
    s.width = 400;
    s.height = 60;
    s.start_ms = 0;
    s.end_ms = 1000;
    s.text_style.text = QStringLiteral("A");
    s.text_style.font_size = 48;
    return s;
}
}  // namespace

class TestTextStyleTransfer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row changes one place in the fixture payload, named by a JSON pointer, and gives the
    // expected style or an empty string for a refusal.
    void reading_data() {
        QTest::addColumn<QString>("pointer");
        QTest::addColumn<QString>("value");  // JSON, or "remove"
        QTest::addColumn<QString>("expected");  // the style's compact JSON, or empty: invalid
        // The key order and the number forms matter, as the result is compared as text.
        const QString base = QStringLiteral(R"({"font_size":48,"font_family":"Noto Sans","font_color":"#ffffff",)"
                                            R"("text_background_color":"#000080","text_background_opacity":0.25,)"
                                            R"("text_alignment":"right","text_vertical_alignment":"center"})");
        // Writes the version that is already there, so this row reads the fixture unchanged.
        QTest::newRow("as written, trimmed and lower-cased") << "/version" << "1" << base;
        QTest::newRow("version 7 accepted") << "/version" << "7" << base;
        QTest::newRow("source name not read") << "/source_name" << "remove" << base;
        // Sizes are held to 8 to 500, and a number outside is moved to the nearer limit instead of
        // refused. The copy of base is needed because replace changes its string in place.
        QTest::newRow("size 1000 to 500") << "/style/font_size" << "1000" << QString(base).replace("48", "500");
        QTest::newRow("size 3 to 8") << "/style/font_size" << "3" << QString(base).replace("48", "8");
        QTest::newRow("size cut toward zero") << "/style/font_size" << "47.9" << QString(base).replace("48", "47");
        // A size written as text is taken only if it is a whole number: "64" passes and "64.5"
        // fails, although the plain number 47.9 is accepted and cut.
        QTest::newRow("size as text") << "/style/font_size" << "\"64\"" << QString(base).replace("48", "64");
        QTest::newRow("size text real") << "/style/font_size" << "\"64.5\"" << QString();
        QTest::newRow("size true") << "/style/font_size" << "true" << QString();
        QTest::newRow("size nan text") << "/style/font_size" << "\"nan\"" << QString();
        QTest::newRow("opacity 1.5 to 1") << "/style/text_background_opacity" << "1.5"
                                          << QString(base).replace("0.25", "1.0");
        // Infinity as text is refused, not clamped to 1 as the finite 1.5 is.
        QTest::newRow("opacity inf text") << "/style/text_background_opacity" << "\"inf\"" << QString();
        QTest::newRow("201-character family") << "/style/font_family" << "\"" + QString(201, 'f') + "\"" << QString();
        // The limit of 200 characters is inclusive, as this row and the one before show from both
        // sides.
        QTest::newRow("200-character family") << "/style/font_family" << "\"" + QString(200, 'f') + "\""
                                              << QString(base).replace("Noto Sans", QString(200, 'f'));
        // Trimming leaves an empty name, which counts as no family at all.
        QTest::newRow("blank family") << "/style/font_family" << "\"  \"" << QString();
        QTest::newRow("bad colour") << "/style/font_color" << "\"#12345\"" << QString();
        QTest::newRow("colour not text") << "/style/text_background_color" << "255" << QString();
        QTest::newRow("alignment outside") << "/style/text_alignment" << "\"justify\"" << QString();
        QTest::newRow("alignment in capitals") << "/style/text_vertical_alignment" << "\"Top\"" << QString();
        QTest::newRow("missing key") << "/style/text_alignment" << "remove" << QString();
        QTest::newRow("other format") << "/format" << "\"velmora_effects\"" << QString();
        QTest::newRow("style a list") << "/style" << "[]" << QString();
    }
    void reading() {
        QFETCH(QString, pointer);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        Json payload = text_style_fixture_payload();
        const Json::json_pointer ptr(pointer.toStdString());
        // A pointer cannot erase its own target, so the key is removed from the parent object. For
        // "/style/text_alignment" that is "style", and for "/source_name" the root.
        if (value == QStringLiteral("remove")) payload[ptr.parent_pointer()].erase(ptr.back());
        else payload[ptr] = json_parse(value);
        const auto style = normalized_text_style_payload(payload);
        if (expected.isEmpty()) {
            QVERIFY(!style);
            // The portable form has to refuse the same payloads as the reader, or a broken style
            // could still be passed on.
            QVERIFY(!portable_text_style_payload(payload));
        } else {
            QVERIFY(style);
            QCOMPARE(QString::fromStdString(json_dump_compact(style->to_json())), expected);
        }
    }

    void copy_then_read_gives_the_clip_style() {
        LayerState clip = text_style_fixture_clip();
        // The colour and alignment differ from the payload fixture, so the values checked below
        // can only come from the clip.
        clip.text_style.font_color = QStringLiteral("#abcdef");
        clip.text_style.text_alignment = TextAlignment::Center;
        const Json payload = text_style_payload_from_state(clip);
        QCOMPARE(json_qstring(payload.at("source_name")), QStringLiteral("Title"));
        // The style written from a clip has to pass the strict reader, including the fields this
        // test never sets.
        const auto style = normalized_text_style_payload(payload);
        QVERIFY(style);
        QCOMPARE(style->font_color, QStringLiteral("#abcdef"));
        QCOMPARE(style->text_alignment, TextAlignment::Center);
        // The portable form drops the clip's name.
        QVERIFY(!portable_text_style_payload(payload)->contains("source_name"));
    }

    void applying_scales_the_box_about_its_corner() {
        LayerState clip = text_style_fixture_clip();
        TextStylePreset style = *normalized_text_style_payload(text_style_fixture_payload());
        // Twice the clip's 48, so the box should double to 800 x 120.
        style.font_size = 96;
        QVERIFY(apply_text_style_to_state(clip, style));
        QCOMPARE(clip.width, 800.0);
        // Only a lower bound, because the height may grow beyond 60 * 2 = 120 if the text needs
        // more room.
        QVERIFY(clip.height >= 120.0);
        QCOMPARE(clip.x, 10.0);
        QCOMPARE(clip.y, 20.0);
        QCOMPARE(clip.text_style.text, QStringLiteral("A"));
        QCOMPARE(clip.text_style.font_family, QStringLiteral("Noto Sans"));
        // Again: nothing changes.
        QVERIFY(!apply_text_style_to_state(clip, style));
        // Down to 8: each side at least 20, the height at least what the text needs.
        LayerState small = text_style_fixture_clip();
        style.font_size = 8;
        QVERIFY(apply_text_style_to_state(small, style));
        QCOMPARE(small.width, 400.0 * 8 / 48);
        // 60 * 8 / 48 = 10 would be too low, so the minimum of 20 takes over, while the width of
        // about 66.7 is only scaled.
        QVERIFY(small.height >= 20.0);
    }

    void paste_edit_names_changed_text_clips_only() {
        canvas::LayerRecords records;
        LayerState a = text_style_fixture_clip();
        LayerState b = text_style_fixture_clip();
        b.layer_id = QStringLiteral("t2");
        LayerState video;
        video.layer_id = QStringLiteral("v1");
        video.kind = ClipKind::Video;
        records.insert(a.layer_id, a);
        records.insert(b.layer_id, b);
        records.insert(video.layer_id, video);
        TextStylePreset style = *normalized_text_style_payload(text_style_fixture_payload());
        // Styles the stored record through the pointer from find, so the paste meets a text clip
        // that has nothing left to change.
        apply_text_style_to_state(*records.find(QStringLiteral("t2")), style);  // already styled
        // The ids cover four cases: a clip to change, one already styled, a video, and an id with
        // no record. Only the first may be reported; the others are passed over without failing
        // the paste.
        const auto result = paste_text_style(records, {"t1", "t2", "v1", "gone"}, style);
        QVERIFY(result.changed());
        QCOMPARE(result.changed_ids, QStringList{"t1"});
        // Both text clips carry the style by now, so the repeat reports no change, which is what
        // keeps an empty step out of the history.
        QVERIFY(!paste_text_style(records, {"t1", "t2"}, style).changed());
    }
};

QTEST_MAIN(TestTextStyleTransfer)
#include "tst_text_style_transfer.moc"
