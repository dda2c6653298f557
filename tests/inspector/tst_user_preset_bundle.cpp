// Preset bundles with the real payload checks: a backup of every kind reads
// back as the same records; hostile or damaged files are refused with their
// messages; the import merge, the free names and the file edges.
#include "core/errors.h"
#include "core/json_forms.h"
#include "inspector/portable_effect_preset.h"
#include "inspector/user_preset_payload_checks.h"
#include "services/user_preset_bundle.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace velmora;
using namespace velmora::inspector;

namespace {

// The record is valid but not in its final form: it carries a source_name, a colour in capitals
// and a colour given by name. The round trip below checks that the first is dropped and that the
// colours come back as lower-case hex.
Json bundle_text_style_record() {
    return json_parse(QStringLiteral(
        R"({"format": "velmora_text_style_preset_record", "version": 1, "saved_at": "2026-01-02T03:04:05+09:00",
            "data": {"format": "velmora_text_style", "version": 1, "source_name": "Title",
                     "style": {"font_size": 96, "font_family": "Noto Sans", "font_color": "#FFCC00",
                               "text_background_color": "black", "text_background_opacity": 0.5,
                               "text_alignment": "center", "text_vertical_alignment": "bottom"}}})"));
}
// The payload has no version, whole numbers where reals are kept, extra source members, and the
// categories in another order than the one written. The backup test checks that each of these is
// brought into the normal form.
Json bundle_effect_payload() {
    return json_parse(QStringLiteral(
        R"({"format": "velmora_effects", "source_name": "clip", "source_duration_ms": 4000,
            "categories": {"audio": {"volume": 1, "volume_keyframes": [{"ratio": 0.5, "value": 2}], "fade_in_ms": 0, "fade_out_ms": 10},
                           "visual": {"opacity": 1, "opacity_keyframes": [], "fade_in_ms": 1500, "fade_out_ms": 0},
                           "shadow": {"enabled": true, "opacity": 0.5, "blur": 8, "offset_x": 4, "offset_y": -4}}})"));
}
// There is no export_profile here, yet the record read back has one, so the check has to add it.
Json bundle_export_payload() {
    return json_parse(QStringLiteral(R"({"format": "velmora_export_preset", "encoder_key": "libx265", "quality": 20})"));
}
Json bundle_sequence_payload() {
    return json_parse(QStringLiteral(
        R"({"format": "velmora_sequence_still_preset", "version": 1, "sequence": {"fps_num": 30, "fps_den": 1, "timecode_mode": "NDF"},
            "canvas": {"width": 1080, "height": 1920, "color": "#000000"}, "still_duration_ms": 5000})"));
}
// The fixed save time keeps the records, and with them the bundle bytes, the same in every run.
Json bundle_record(UserPresetKind kind, const Json &payload) {
    return user_preset_record(kind, payload, QStringLiteral("2026-01-02T03:04:05+09:00"));
}
// The stores mix two shapes: three presets are full records, while the export one is the bare
// payload without format tag, save time or data member around it. The sequence preset has a
// Japanese name, so that text outside ASCII goes through the file as well.
UserPresetStores bundle_local_stores() {
    UserPresetStores stores;
    for (auto &store : stores) store = Json::object();
    store_of(stores, UserPresetKind::TextStyles)["Title"] = bundle_text_style_record();
    store_of(stores, UserPresetKind::Effects)["Fade"] = bundle_record(UserPresetKind::Effects, bundle_effect_payload());
    // A legacy bare payload is backed up as a record.
    store_of(stores, UserPresetKind::Export)["HEVC"] = bundle_export_payload();
    store_of(stores, UserPresetKind::Sequence)["縦動画"] = bundle_record(UserPresetKind::Sequence, bundle_sequence_payload());
    return stores;
}
// Time and program version are constants, so two bundles made from the same stores can be compared
// byte by byte. Building the bundle data runs the payload checks, so this throws ValueError for a
// damaged store.
QByteArray bundle_bytes_of(const UserPresetStores &stores) {
    return encoded_user_preset_bundle(
        user_preset_bundle_data(user_preset_payload_checks(), stores, QStringLiteral("2026-01-02T03:04:05+09:00"), QStringLiteral("1.0.1")));
}
// An empty string means that the bundle was accepted. Only ValueError is turned into text; an
// exception of another type leaves this function and fails the test that called it.
QString bundle_error_of(const QByteArray &bytes) {
    try {
        decoded_user_preset_bundle(user_preset_payload_checks(), bytes);
    } catch (const ValueError &error) {
        return error.message();
    }
    return QString();
}
// A bundle text whose "effects" member holds one record of this payload.
QByteArray bundle_with_effect(const QString &payload) {
    // The bundle and the record around the payload are well formed, so a refusal comes from the
    // payload itself. The payload is inserted as raw JSON text, which keeps forms such as 1500.0
    // that a parsed value might not show.
    return QStringLiteral(R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": {"effects": {"p": {"format": "velmora_effect_preset", "version": 1, "data": %1}}}})")
        .arg(payload)
        .toUtf8();
}

}  // namespace

// The temporary folder belongs to the test object, so the file tests share it. They use different
// names inside it and do not depend on the order in which they run.
class TestUserPresetBundle : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private Q_SLOTS:
    void backup_reads_back_as_the_same_records() {
        const QByteArray bytes = bundle_bytes_of(bundle_local_stores());
        // The file is indented text that ends in exactly one brace and a newline, which the next
        // line and the comparison of bytes further down rely on.
        QVERIFY(bytes.endsWith("}\n"));
        QVERIFY(bytes.contains("\n  \"format\": \"velmora_user_preset_bundle\",\n"));
        QVERIFY(bytes.contains("縦動画"));  // written as itself
        // A UTF-8 byte order mark, as some editors put in front of a text file, is skipped by the
        // reader. The bundle text itself is written without one, so the bytes still match when the
        // stores are written again.
        const UserPresetStores decoded = decoded_user_preset_bundle(user_preset_payload_checks(), "\xEF\xBB\xBF" + bytes);
        // Written again, the decoded stores give the same bytes.
        QCOMPARE(bundle_bytes_of(decoded), bytes);

        // This is a reference into the decoded stores, as are the ones below, so the stores must
        // stay alive and unchanged while they are read.
        const Json &style = store_of(decoded, UserPresetKind::TextStyles).at("Title").at("data");
        // The text is compared as a whole, so the order of members counts as well. The source_name
        // of the input is gone, #FFCC00 has become #ffcc00, and black has become #000000.
        QCOMPARE(QString::fromStdString(json_dump_compact(style)),
                 QStringLiteral(R"({"format":"velmora_text_style","version":1,"style":{"font_size":96,"font_family":"Noto Sans",)"
                                R"("font_color":"#ffcc00","text_background_color":"#000000","text_background_opacity":0.5,)"
                                R"("text_alignment":"center","text_vertical_alignment":"bottom"}})"));
        const Json &effects = store_of(decoded, UserPresetKind::Effects).at("Fade").at("data");
        // The input named no version; the normal form always carries the current one.
        QCOMPARE(effects.at("version").get<int>(), 3);
        QVERIFY(!effects.contains("source_name"));
        // Fades stay integers while the opacity, given as the whole number 1, becomes a real. The
        // type decides how a number is written, so it must be stable for the bytes to repeat.
        QVERIFY(effects.at("categories").at("visual").at("fade_in_ms").is_number_integer());
        QVERIFY(effects.at("categories").at("visual").at("opacity").is_number_float());
        // Categories in the check's order: visual before audio before shadow.
        QStringList order;
        // Iterating gives the members in their stored order. The input had audio first, so this
        // order can only come from the check that rebuilt the payload.
        for (auto it = effects.at("categories").begin(); it != effects.at("categories").end(); ++it)
            order << QString::fromStdString(it.key());
        QCOMPARE(order, (QStringList{"visual", "audio", "shadow"}));
        const Json &exported = store_of(decoded, UserPresetKind::Export).at("HEVC");
        // The bare payload got the record form on its way into the backup. Nothing was known about
        // when it was saved, so its save time is an empty string.
        QCOMPARE(json_qstring(exported.at("format")), QStringLiteral("velmora_export_preset_record"));
        QCOMPARE(json_qstring(exported.at("data").at("export_profile")), QStringLiteral("cpu_hevc_mp4_gpl"));
        QCOMPARE(json_qstring(exported.at("saved_at")), QString());
    }

    void refusals_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // The text stops where the value of presets begins, so each row adds that value and also
        // the brace that closes the outer object.
        const QByteArray head = R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": )";
        // The NaN sits in a member the bundle does not need, next to a valid presets value, and is
        // still refused. It has its own message that names the literal.
        QTest::newRow("NaN") << head + R"({"effects": {}}, "x": NaN})" << "使用できない数値です: NaN";
        QTest::newRow("-Infinity") << head + R"({"x": -Infinity}})" << "使用できない数値です: -Infinity";
        // The number is valid JSON but too large for a double. It gets the general message for a
        // file that is not a bundle, unlike the NaN and Infinity literals above.
        QTest::newRow("1e400") << head + R"({}, "x": 1e400})" << "Velmoraのユーザープリセットバックアップではありません。";
        // A JSON true must not pass as the number 1, which a loose comparison of values would
        // allow.
        QTest::newRow("version true") << QByteArray(R"({"format": "velmora_user_preset_bundle", "version": true, "presets": {}})")
                                      << "Velmoraのユーザープリセットバックアップではありません。";
        QTest::newRow("other format") << QByteArray(R"({"format": "velmora_user_presets", "version": 1, "presets": {}})")
                                      << "Velmoraのユーザープリセットバックアップではありません。";
        QTest::newRow("presets a list") << head + "[]}" << "Velmoraのユーザープリセットバックアップではありません。";
        QTest::newRow("a list") << QByteArray("[1]") << "Velmoraのユーザープリセットバックアップではありません。";
        // A deeply nested text has to end in an ordinary refusal. Without a bound on the depth, a
        // parser or walker that calls itself for each level could run out of stack.
        QTest::newRow("1000 levels") << head + "{\"x\": " + QByteArray(1000, '[') + QByteArray(1000, ']') + "}}"
                                     << "Velmoraのユーザープリセットバックアップではありません。";
        // Counting the outer object as level 0 and presets as level 1, the 24 nested lists take
        // levels 2 to 25, and the last of them is one too deep.
        QTest::newRow("level 25") << head + "{\"x\": " + QByteArray(24, '[') + QByteArray(24, ']') + "}}"
                                   << "Velmoraのユーザープリセットバックアップではありません。";
        // A known kind that is not an object is answered with the message about the number of
        // presets, not the one about broken presets. Changing the order or grouping of those
        // checks changes what the user reads.
        QTest::newRow("kind not an object") << head + R"({"export": []}})" << "バックアップ内のプリセット件数が上限を超えています。";
        // Too many presets is the reason even when so many also break the
        // bounds of the tree: more than a thousand members, or, with 101
        // presets of a thousand nodes each, more than 100,000 nodes.
        QByteArray members = head + R"({"sequence": {)";
        // The names p0 to p1000 make 1001 members, and the comma is left out before the first one.
        // The three braces added in the row close the kind, the presets and the outer object.
        for (int i = 0; i < 1001; ++i) members += (i ? ",\"p" : "\"p") + QByteArray::number(i) + "\": {}";
        QTest::newRow("1001 presets") << members + "}}}" << "バックアップ内のプリセット件数が上限を超えています。";
        QByteArray nodes = head + R"({"effects": {)";
        // Each list holds 999 + 1 = 1000 numbers, so 101 presets bring more than 101,000 nodes.
        // The count of presets therefore has to be checked before the bound on nodes can answer
        // with its general message.
        const QByteArray heavy = "{\"data\": [" + QByteArray("0,").repeated(999) + "0]}";
        for (int i = 0; i < 101; ++i) nodes += (i ? ",\"p" : "\"p") + QByteArray::number(i) + "\": " + heavy;
        QTest::newRow("101 heavy presets") << nodes + "}}}" << "バックアップ内のプリセット件数が上限を超えています。";
        // The value equals 1500, but it is written as a real, and a fade has to be an integer. The
        // same fade written as 1500 is accepted in the backup test.
        QTest::newRow("fade as a real") << bundle_with_effect(R"({"format": "velmora_effects", "categories": {"visual": {"opacity": 1, "opacity_keyframes": [], "fade_in_ms": 1500.0, "fade_out_ms": 0}}})")
                                        << "バックアップ内に壊れたプリセットがあります。";
        QTest::newRow("unknown category") << bundle_with_effect(R"({"format": "velmora_effects", "categories": {"glow": {}}})")
                                          << "バックアップ内に壊れたプリセットがあります。";
        QTest::newRow("missing member") << bundle_with_effect(R"({"format": "velmora_effects", "categories": {"blur": {"enabled": true}}})")
                                        << "バックアップ内に壊れたプリセットがあります。";
        QTest::newRow("names alike") << head + R"({"sequence": {"A": {}, "a": {}}}})" << "バックアップ内に壊れたプリセットがあります。";
        QTest::newRow("blank name") << head + R"({"sequence": {" ": {}}}})" << "バックアップ内に壊れたプリセットがあります。";
        // A byte that cannot occur in UTF-8 is reported with its own message, because the text has
        // to be decoded before anything can be parsed.
        QTest::newRow("bad UTF-8") << head + "{\"\xff\": {}}}" << "UTF-8として読めない文字があります。";
    }
    void refusals() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        // A bundle accepted by mistake gives an empty string here and so fails against the
        // expected message.
        QCOMPARE(bundle_error_of(bytes), message);
    }

    void counts_and_missing_kinds() {
        QByteArray many = R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": {"text_styles": {)";
        // The dump returns a temporary string. QByteArray copies the characters within this
        // statement, so nothing points into the temporary afterwards.
        const QByteArray record = json_dump_compact(bundle_text_style_record()).c_str();
        for (int i = 0; i < 101; ++i) many += (i ? "," : "") + QByteArray("\"p") + QByteArray::number(i) + "\": " + record;
        // The 101 records are all valid ones, so the count alone is the reason for the refusal.
        QCOMPARE(bundle_error_of(many + "}}}"), QStringLiteral("バックアップ内のプリセット件数が上限を超えています。"));
        // Without "sequence" (and with a kind this program does not know) the others still read.
        const UserPresetStores stores = decoded_user_preset_bundle(user_preset_payload_checks(),
            QByteArray(R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": {"later_kind": 5, "text_styles": {"t": )") + record + "}}}");
        // The unknown kind has the value 5, which is not even an object, and is passed over. A
        // known kind with a wrong type is refused, and a missing one gives an empty store.
        QCOMPARE(store_of(stores, UserPresetKind::TextStyles).size(), std::size_t(1));
        QVERIFY(store_of(stores, UserPresetKind::Sequence).empty());
    }

    // A name cut at 80 characters just behind a blank: the store drops that
    // blank when it writes, so the name is read in the form kept.
    void names_cut_behind_a_blank_take_their_stored_form() {
        const QByteArray record = json_dump_compact(bundle_text_style_record()).c_str();
        // With 79 letters, a following blank is character 80, the last one that a name may keep.
        // The full name used below has 82 characters; it is cut to the letters plus the blank, and
        // the blank is then dropped.
        const QByteArray stem(79, 'y');
        // The names share one valid record, so only the names can make a bundle fail. They are
        // inserted without JSON escaping and must not contain quotes or backslashes.
        const auto bundle_of = [&](const QList<QByteArray> &names) {
            QByteArray text = R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": {"text_styles": {)";
            for (qsizetype i = 0; i < names.size(); ++i) text += (i ? "," : "") + ('"' + names[i] + "\": ") + record;
            return text + "}}}";
        };
        const UserPresetStores one = decoded_user_preset_bundle(user_preset_payload_checks(), bundle_of({stem + " zz"}));
        const Json &styles = store_of(one, UserPresetKind::TextStyles);
        QCOMPARE(styles.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(styles.begin().key()), QString::fromLatin1(stem));
        // Written and read again: the same names and records.
        const UserPresetStores again = decoded_user_preset_bundle(user_preset_payload_checks(), bundle_bytes_of(one));
        // Both sides are dumped to text, which compares the order of names as well as the records.
        QCOMPARE(QString::fromStdString(json_dump_compact(store_of(again, UserPresetKind::TextStyles))),
                 QString::fromStdString(json_dump_compact(styles)));
        // Two names that the store would merge into one refuse the file
        // rather than lose a preset, in either order.
        QCOMPARE(bundle_error_of(bundle_of({stem + " zz", stem})), QStringLiteral("バックアップ内に壊れたプリセットがあります。"));
        // The name ending in " a" has 81 characters, so the cut removes the letter and then the
        // blank, which leaves the same 79 letters as the other name. The duplicate must be looked
        // for after the cut, since the names differ as written in the file.
        QCOMPARE(bundle_error_of(bundle_of({stem, stem + " a"})), QStringLiteral("バックアップ内に壊れたプリセットがあります。"));
        // Backing up a store that holds such a name writes the stored form.
        UserPresetStores local = bundle_local_stores();
        // The store is emptied first, so the single name put in below is also the one that begin()
        // returns at the end.
        store_of(local, UserPresetKind::TextStyles) = Json::object();
        store_of(local, UserPresetKind::TextStyles)[(stem + ' ').toStdString()] = bundle_text_style_record();
        const UserPresetStores backed_up = decoded_user_preset_bundle(user_preset_payload_checks(), bundle_bytes_of(local));
        QCOMPARE(QString::fromStdString(store_of(backed_up, UserPresetKind::TextStyles).begin().key()), QString::fromLatin1(stem));
    }

    void portable_effect_payloads_data() {
        QTest::addColumn<QString>("categories");
        QTest::addColumn<bool>("valid");
        // The ends of the range, 0 and 1, are both allowed; the next row exceeds it with 1.5.
        QTest::newRow("crop") << R"({"crop": {"left_ratio": 0, "top_ratio": 0.25, "right_ratio": 1, "bottom_ratio": 0.5}})" << true;
        QTest::newRow("crop above 1") << R"({"crop": {"left_ratio": 0, "top_ratio": 1.5, "right_ratio": 1, "bottom_ratio": 0.5}})" << false;
        // Read as x and y pairs, the values are (0,0), (1,0), (0,1) and (1,1). The crossed row
        // swaps the first two points, which makes the edges cross, and is refused although each
        // number is in range.
        QTest::newRow("perspective") << R"({"perspective": {"values": [0,0,1,0,0,1,1,1], "enabled": true}})" << true;
        QTest::newRow("perspective crossed") << R"({"perspective": {"values": [1,0,0,0,0,1,1,1], "enabled": true}})" << false;
        QTest::newRow("perspective seven") << R"({"perspective": {"values": [0,0,1,0,0,1,1], "enabled": true}})" << false;
        // A width of 0.5, the short colour form #FFF and a colour name are all accepted. The type
        // in the next row differs only by a capital letter in the part that matters and is
        // refused, so types are compared exactly.
        QTest::newRow("shape") << R"({"shape": {"type": "line", "fill_color": "red", "stroke_color": "#FFF", "fill_enabled": false, "stroke_enabled": true, "stroke_width": 0.5, "corner_radius": 50}})" << true;
        QTest::newRow("shape type case") << R"({"shape": {"type": "Line", "fill_color": "red", "stroke_color": "#FFF", "fill_enabled": false, "stroke_enabled": true, "stroke_width": 2, "corner_radius": 0}})" << false;
        // Flags have to be JSON booleans; the number 1 is not taken as true.
        QTest::newRow("flag as 1") << R"({"blur": {"enabled": 1, "strength": 0.5}})" << false;
        QTest::newRow("deinterlace") << R"({"deinterlace": {"mode": "bff"}})" << true;
        QTest::newRow("deinterlace BFF") << R"({"deinterlace": {"mode": "BFF"}})" << false;
        // Volume 0 is refused, although the fades beside it may be 0.
        QTest::newRow("volume 0") << R"({"audio": {"volume": 0, "volume_keyframes": [], "fade_in_ms": 0, "fade_out_ms": 0}})" << false;
        QTest::newRow("chroma") << R"({"chroma": {"color": "lime", "enabled": true, "similarity": 0.4, "smoothness": 0.1, "spill": 0}})" << true;
        QTest::newRow("colour out of range") << R"({"color": {"brightness": -1, "contrast": 1, "saturation": 0, "temperature": 0, "tint": 1.01}})" << false;
        // A payload has to hold at least one category, since a preset without one would change
        // nothing.
        QTest::newRow("empty") << "{}" << false;
        QTest::newRow("category a list") << R"({"blur": []})" << false;
    }
    void portable_effect_payloads() {
        QFETCH(QString, categories);
        QFETCH(bool, valid);
        // The payload says version 2, so these rows also show that an older version is still read.
        // Only validity is checked here; the exact output has its own test.
        const Json payload = json_parse(QStringLiteral(R"({"format": "velmora_effects", "version": 2, "categories": %1})").arg(categories));
        QCOMPARE(normalized_portable_effect_preset_payload(payload).has_value(), valid);
    }

    void portable_effect_output_is_exact() {
        // The input has an unknown member at the top and another inside the category, a colour
        // name in capitals and whole numbers for reals. None of them makes the payload invalid.
        const auto out = normalized_portable_effect_preset_payload(json_parse(QStringLiteral(
            R"({"format": "velmora_effects", "version": 1, "extra": 1, "categories": {"chroma": {"color": "LIME", "enabled": false, "similarity": 1, "smoothness": 0, "spill": 0, "more": 2}}})")));
        // The result is an optional that is empty for a refused payload, so this check has to come
        // before it is dereferenced.
        QVERIFY(out);
        // Unknown members are gone, LIME has become #00ff00, 1 and 0 are written as 1.0 and 0.0,
        // and version 1 has been raised to 3.
        QCOMPARE(QString::fromStdString(json_dump_compact(*out)),
                 QStringLiteral(R"({"format":"velmora_effects","version":3,"categories":{"chroma":{"color":"#00ff00","enabled":false,"similarity":1.0,"smoothness":0.0,"spill":0.0}}})"));
        // As in the bundle itself, a boolean is not accepted as version 1, and the next line
        // refuses a version above the 3 that is written.
        QVERIFY(!normalized_portable_effect_preset_payload(json_parse(QStringLiteral(R"({"format": "velmora_effects", "version": true, "categories": {"deinterlace": {"mode": "off"}}})"))));
        QVERIFY(!normalized_portable_effect_preset_payload(json_parse(QStringLiteral(R"({"format": "velmora_effects", "version": 4, "categories": {"deinterlace": {"mode": "off"}}})"))));
    }

    void keyframe_points_share_one_budget() {
        Json payload = json_parse(QStringLiteral(R"({"format": "velmora_effects", "categories": {
            "visual": {"opacity": 1, "opacity_keyframes": [], "fade_in_ms": 0, "fade_out_ms": 0},
            "audio": {"volume": 1, "volume_keyframes": [], "fade_in_ms": 0, "fade_out_ms": 0}}})"));
        // The loop puts 5000 points into each of two categories, 10,000 in all, which is exactly
        // what one payload may hold.
        for (int i = 0; i < 5000; ++i) {
            payload["categories"]["visual"]["opacity_keyframes"].push_back(Json{{"ratio", 0.5}, {"value", 0.5}});
            payload["categories"]["audio"]["volume_keyframes"].push_back(Json{{"ratio", 0.5}, {"value", 1}});
        }
        QVERIFY(normalized_portable_effect_preset_payload(payload));
        // Point 10,001 makes the payload invalid although the list itself has only 5001. The
        // points are counted over the categories together, so a limit for each list alone would
        // miss this.
        payload["categories"]["audio"]["volume_keyframes"].push_back(Json{{"ratio", 0.5}, {"value", 1}});
        QVERIFY(!normalized_portable_effect_preset_payload(payload));
    }

    void damaged_local_store_is_not_backed_up_data() {
        QTest::addColumn<QString>("damage");
        QTest::newRow("bad payload") << "bad payload";
        QTest::newRow("names alike") << "names alike";
        QTest::newRow("other tag") << "other tag";
    }
    void damaged_local_store_is_not_backed_up() {
        QFETCH(QString, damage);
        UserPresetStores stores = bundle_local_stores();
        // This is a reference into the stores, so the damage done through it is what the backup
        // sees.
        Json &styles = store_of(stores, UserPresetKind::TextStyles);
        if (damage == QStringLiteral("bad payload")) styles["Title"]["data"]["style"]["font_color"] = "no colour";
        // TITLE and the stored Title differ only in case. The bundle reader refuses such a pair,
        // so writing it would give a backup that cannot be read back.
        if (damage == QStringLiteral("names alike")) styles["TITLE"] = bundle_text_style_record();
        // The data is still a valid text style, but the record carries the tag of an effect
        // preset, and the tag has to fit the kind of the store.
        if (damage == QStringLiteral("other tag")) styles["Title"]["format"] = "velmora_effect_preset";
        try {
            // The backup fails as a whole; the damaged preset is not left out silently, because
            // the user would then believe that everything was saved.
            bundle_bytes_of(stores);
            QFAIL("backed up");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), QStringLiteral("壊れたユーザープリセットがあるためバックアップできません。"));
        }
        // Now the store is also over the limit of 100 presets. Whichever problem is met first, the
        // backup still has to end in a ValueError.
        for (int i = 0; i < 101; ++i) styles[QStringLiteral("x%1").arg(i).toStdString()] = bundle_text_style_record();
        QVERIFY_THROWS_EXCEPTION(ValueError, bundle_bytes_of(stores));
    }

    void free_names() {
        Json store = Json::object();
        store["Title"] = Json::object();
        QCOMPARE(unique_imported_preset_name(store, QStringLiteral("other")), QStringLiteral("other"));
        // Names are compared without regard to case, so title collides with Title. The new name
        // keeps the letters of the import, and numbering starts at 2.
        QCOMPARE(unique_imported_preset_name(store, QStringLiteral("title")), QStringLiteral("title (2)"));
        // The numbered candidates are compared in the same way: TITLE (2) blocks title (2), so the
        // next number is tried.
        store["TITLE (2)"] = Json::object();
        QCOMPARE(unique_imported_preset_name(store, QStringLiteral("title")), QStringLiteral("title (3)"));
        const QString long_name(80, QLatin1Char('n'));
        store[long_name.toStdString()] = Json::object();
        // The suffix takes 4 characters, so the name is cut to 76 for a total of 80, the longest
        // name allowed. Adding the suffix without the cut would give 84.
        QCOMPARE(unique_imported_preset_name(store, long_name), QString(76, QLatin1Char('n')) + QStringLiteral(" (2)"));
        // A cut that ends in a blank is not stored with two blanks.
        const QString spaced = QString(75, QLatin1Char('s')) + QStringLiteral(" tail");
        // The name has 75 + 5 = 80 characters. A cut to 76 keeps the letters and one blank, that
        // blank is removed, and the suffix brings its own, for 79 characters in total.
        store[spaced.toStdString()] = Json::object();
        QCOMPARE(unique_imported_preset_name(store, spaced), QString(75, QLatin1Char('s')) + QStringLiteral(" (2)"));
        Json full = Json::object();
        full["x"] = Json::object();
        // The plain name and the numbers 2 to 101 are all taken. The search has to give up at that
        // point and return an empty string, which callers must treat as no free name.
        for (int n = 2; n <= 101; ++n) full[QStringLiteral("x (%1)").arg(n).toStdString()] = Json::object();
        QCOMPARE(unique_imported_preset_name(full, QStringLiteral("X")), QString());
    }

    void merge_policies_data() {
        QTest::addColumn<int>("policy");
        // The order matters: stored names keep their places, and imported ones follow in the order
        // of the import.
        QTest::addColumn<QStringList>("names");  // the text style store afterwards, in order
        QTest::addColumn<QList<int>>("counts");  // added, overwritten, renamed, skipped
        // The record is replaced, but under the stored name Title and not the imported title, so
        // no second entry appears. The other imported name collides with nothing and counts as
        // added.
        QTest::newRow("overwrite keeps the stored letters") << int(PresetImportPolicy::Overwrite)
                                                            << QStringList{"Title", "keep", "new"} << QList<int>{1, 1, 0, 0};
        // The colliding import becomes title (2) and counts as renamed, not as added, so the four
        // counts do not overlap.
        QTest::newRow("rename") << int(PresetImportPolicy::Rename) << QStringList{"Title", "keep", "title (2)", "new"}
                                << QList<int>{1, 0, 1, 0};
        QTest::newRow("skip") << int(PresetImportPolicy::Skip) << QStringList{"Title", "keep", "new"} << QList<int>{1, 0, 0, 1};
    }
    void merge_policies() {
        QFETCH(int, policy);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, counts);
        UserPresetStores current, imported;
        for (auto &store : current) store = Json::object();
        for (auto &store : imported) store = Json::object();
        // The members old and new mark where a record came from, which lets the last checks see
        // whose record is stored under Title.
        store_of(current, UserPresetKind::TextStyles)["Title"] = Json{{"old", true}};
        store_of(current, UserPresetKind::TextStyles)["keep"] = Json::object();
        store_of(imported, UserPresetKind::TextStyles)["title"] = Json{{"new", true}};
        store_of(imported, UserPresetKind::TextStyles)["new"] = Json::object();
        // Only title against Title is a conflict. This count needs no policy, so it can be shown
        // before the user picks one.
        QCOMPARE(user_preset_import_conflicts(current, imported), 1);
        PresetImportCounts got;
        const UserPresetStores merged = merged_user_preset_stores(current, imported, PresetImportPolicy(policy), got);
        QStringList stored;
        for (auto it = store_of(merged, UserPresetKind::TextStyles).begin(); it != store_of(merged, UserPresetKind::TextStyles).end(); ++it)
            stored << QString::fromStdString(it.key());
        QCOMPARE(stored, names);
        QCOMPARE((QList<int>{got.added, got.overwritten, got.renamed, got.skipped}), counts);
        const bool overwritten = policy == int(PresetImportPolicy::Overwrite);
        // Under rename and skip the stored record has to stay as it was; only overwrite puts the
        // imported one in its place.
        QCOMPARE(store_of(merged, UserPresetKind::TextStyles).at("Title").contains("new"), overwritten);
        QVERIFY(store_of(current, UserPresetKind::TextStyles).at("Title").contains("old"));  // the input is untouched
    }

    void merge_into_a_full_kind_fails_even_under_skip() {
        UserPresetStores current, imported;
        for (auto &store : current) store = Json::object();
        for (auto &store : imported) store = Json::object();
        // The names e0 to e99 fill the kind to its limit of 100.
        for (int i = 0; i < 100; ++i) store_of(current, UserPresetKind::Effects)[QStringLiteral("e%1").arg(i).toStdString()] = Json::object();
        store_of(imported, UserPresetKind::Effects)["E5"] = Json::object();  // a conflict: skipped
        store_of(imported, UserPresetKind::Effects)["fresh"] = Json::object();
        PresetImportCounts counts;
        try {
            // E5 meets e5 and is skipped, so it adds nothing, but fresh would be preset 101. The
            // merge throws instead of dropping it, as the skip policy covers only names that
            // collide.
            merged_user_preset_stores(current, imported, PresetImportPolicy::Skip, counts);
            QFAIL("merged");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), QStringLiteral("読み込み後のプリセット件数が100件を超えます。"));
        }
        // Overwriting a stored name in the full kind is fine.
        store_of(imported, UserPresetKind::Effects).erase("fresh");
        // Only E5 is left to import. It replaces e5 without adding an entry, so the size stays at
        // 100 and the limit is kept.
        const auto merged = merged_user_preset_stores(current, imported, PresetImportPolicy::Overwrite, counts);
        QCOMPARE(store_of(merged, UserPresetKind::Effects).size(), std::size_t(100));
    }

    void file_names() {
        QCOMPARE(user_preset_bundle_default_file_name(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))),
                 QStringLiteral("Velmora_presets_20260102_030405.velmora-presets.json"));
        QCOMPARE(user_preset_bundle_output_path(QStringLiteral("/a/backup")), QStringLiteral("/a/backup.velmora-presets.json"));
        // A path that already ends in .json, in any mix of capitals, is left alone; otherwise the
        // full suffix is added.
        QCOMPARE(user_preset_bundle_output_path(QStringLiteral("/a/backup.JSON")), QStringLiteral("/a/backup.JSON"));
    }

    void reading_stops_at_the_limit() {
        const QString path = dir.filePath(QStringLiteral("limit.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Resizing gives a file of exactly the limit without building the content in memory. Its
        // content is not a bundle, which does not matter here because reading the bytes and
        // decoding them are separate steps.
        QVERIFY(file.resize(USER_PRESET_BUNDLE_MAX_BYTES));
        file.close();
        QCOMPARE(read_user_preset_bundle_file(path).size(), USER_PRESET_BUNDLE_MAX_BYTES);
        // One byte more is refused. The file object is closed at this point, so the resize acts on
        // the file by its name.
        QVERIFY(file.resize(USER_PRESET_BUNDLE_MAX_BYTES + 1));
        try {
            read_user_preset_bundle_file(path);
            QFAIL("read");
        } catch (const ValueError &error) {
            QCOMPARE(error.message(), QStringLiteral("バックアップファイルが大きすぎます。"));
        }
        // Neither a folder nor a named pipe is read (the pipe would block).
        QVERIFY_THROWS_EXCEPTION(IoError, read_user_preset_bundle_file(dir.path()));
        const QString fifo = dir.filePath(QStringLiteral("pipe.json"));
        // Permission 0600 lets the owner read the pipe, so the refusal comes from the kind of file
        // and not from missing rights. Nobody ever opens the other end, so a plain open for
        // reading would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY_THROWS_EXCEPTION(IoError, read_user_preset_bundle_file(fifo));
    }

    void writing_replaces_the_whole_file_or_nothing() {
        // Neither of the two folders exists yet; the first write has to create both.
        const QString folder = dir.filePath(QStringLiteral("new/deeper"));
        const QString path = folder + QStringLiteral("/out.velmora-presets.json");
        write_user_preset_bundle_file(path, "first\n");
        write_user_preset_bundle_file(path, "second\n");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("second\n"));
        // Hidden files are listed too, so a temporary file left beside the output would be found
        // even if its name began with a dot.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"out.velmora-presets.json"});
        // An output that is a folder cannot be replaced; nothing is left behind.
        const QString blocked = folder + QStringLiteral("/blocked.json");
        QVERIFY(QDir().mkpath(blocked + QStringLiteral("/inside")));
        // The target is an existing folder with something in it, so the final replacement cannot
        // work and has to be reported as IoError.
        QVERIFY_THROWS_EXCEPTION(IoError, write_user_preset_bundle_file(blocked, "x"));
        // The filter lists files only, so the blocked folder itself does not appear. The earlier
        // output is still there, and no partly written file has joined it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"out.velmora-presets.json"});
    }
};

QTEST_MAIN(TestUserPresetBundle)
#include "tst_user_preset_bundle.moc"
