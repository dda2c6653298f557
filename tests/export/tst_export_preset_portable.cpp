// The portable form of export presets: derived profiles, encoder fallbacks,
// defaults, and the violations that refuse a payload.
#include "export/export_preset_portable.h"

#include "core/json_forms.h"

#include <QTest>

using namespace velmora;

namespace {
// Splices extra members in after the format field, so a non-empty fragment has to start with its
// own comma. An empty one leaves an object holding nothing but the format.
Json portable_export_fixture(const char *members) {
    return json_parse(QStringLiteral("{\"format\": \"velmora_export_preset\"%1}").arg(QString::fromUtf8(members)));
}
}  // namespace

// The normaliser either returns a complete payload or nothing. The first three tests look at what
// it fills in, derives or cleans up, and the last feeds it one violation at a time, so a case
// moved from the tolerant side to the refusing side has to move between tests as well.
class TestExportPresetPortable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaults_fill_a_bare_payload() {
        const auto out = normalized_portable_export_preset_payload(portable_export_fixture(""));
        QVERIFY(out);
        // Comparing the compact dump instead of single fields also pins the key order, the value
        // types and the absence of further keys.
        QCOMPARE(QString::fromStdString(json_dump_compact(*out)),
                 QStringLiteral(R"({"format":"velmora_export_preset","version":1,"export_profile":"standard_mp4",)"
                                R"("resolution":"シーケンスの解像度","fps":"シーケンス","encoder":"自動（推奨）",)"
                                R"("encoder_key":"auto_h264","export_speed":"速度優先（推奨）","rate_mode":"画質指定",)"
                                R"("quality":22,"bitrate":2500,"audio_bitrate":"160 kbps","normalize":true,)"
                                R"("faststart":true,"trim_trailing_blank":true})"));
    }

    void profile_and_encoder_data() {
        QTest::addColumn<QString>("members");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("encoder");
        // With no profile given, the encoder decides it: libx265 brings in cpu_hevc_mp4_gpl, not
        // the standard profile a bare payload gets.
        QTest::newRow("libx265 without profile") << R"(, "encoder_key": "libx265")" << "cpu_hevc_mp4_gpl" << "libx265";
        QTest::newRow("libx264 by legacy label") << R"(, "encoder": "CPU / libx264")" << "cpu_h264_mp4_gpl" << "libx264";
        // A stated profile outranks the encoder. libx265 does not fit standard_mp4, so the encoder
        // is replaced by auto_h264 and the profile stays.
        QTest::newRow("libx265 under the standard profile")
            << R"(, "export_profile": "standard_mp4", "encoder_key": "libx265")" << "standard_mp4" << "auto_h264";
        // An empty key counts as absent and the label is read in its place. It neither refuses the
        // payload nor selects the default encoder.
        QTest::newRow("empty key falls to the label")
            << R"(, "encoder_key": "", "encoder": "NVIDIA / NVENC")" << "standard_mp4" << "h264_nvenc";
        // An unknown encoder text is tolerated, whereas an unknown profile refuses the whole
        // payload (see the violations).
        QTest::newRow("unknown encoder gets the default") << R"(, "encoder_key": "x9")" << "standard_mp4" << "auto_h264";
        // The empty encoder column means the encoder is not compared in this row.
        QTest::newRow("profile by its label") << R"(, "export_profile": "高品質 MOV")" << "high_quality_mov" << "";
    }
    void profile_and_encoder() {
        QFETCH(QString, members);
        QFETCH(QString, profile);
        QFETCH(QString, encoder);
        // The temporary byte array lives until the end of the full expression, so the pointer
        // stays valid while the fixture reads it. Storing constData() in a variable first would
        // leave it dangling.
        const auto out = normalized_portable_export_preset_payload(portable_export_fixture(members.toUtf8().constData()));
        QVERIFY(out);
        QCOMPARE(json_qstring(out->at("export_profile")), profile);
        if (!encoder.isEmpty()) QCOMPARE(json_qstring(out->at("encoder_key")), encoder);
    }

    // Unlike the profile key, resolution and fps may carry surrounding blanks. Quality 0 and
    // bitrate 100000 are accepted here, while 52 and 199 are refused below.
    void values_are_normalised() {
        const auto out = normalized_portable_export_preset_payload(portable_export_fixture(
            R"(, "version": 1, "resolution": " キャンバス ", "fps": " 59.94 fps", "quality": 0, "bitrate": 100000,)"
            R"( "export_profile": "lossless_master_mkv", "faststart": true, "normalize": false, "extra": 1)"));
        QVERIFY(out);
        // The canvas wording is rewritten to the sequence wording that the defaults use, so later
        // code meets one spelling.
        QCOMPARE(json_qstring(out->at("resolution")), QStringLiteral("シーケンスの解像度"));
        QCOMPARE(json_qstring(out->at("fps")), QStringLiteral("59.94 fps"));
        QCOMPARE(out->at("faststart").get<bool>(), false);  // the MKV master cannot start fast
        QCOMPARE(out->at("normalize").get<bool>(), false);
        QVERIFY(!out->contains("extra"));
        // The same fifteen keys as in the bare payload: fields that were left out are filled in,
        // and the unknown "extra" is dropped without refusing the payload.
        QCOMPARE(out->size(), std::size_t(15));
    }

    // From the version rows on, each payload has the right format and a single bad member, so a
    // row can fail for one reason only.
    void violations_data() {
        QTest::addColumn<QString>("payload");
        QTest::newRow("not an object") << "[]";
        QTest::newRow("other format") << R"({"format": "velmora_export_presets"})";
        // JSON types are taken strictly: true is not accepted as 1, and 1.0 is refused although it
        // equals the valid version 1.
        QTest::newRow("version true") << R"({"format": "velmora_export_preset", "version": true})";
        QTest::newRow("version 2") << R"({"format": "velmora_export_preset", "version": 2})";
        QTest::newRow("version 1.0") << R"({"format": "velmora_export_preset", "version": 1.0})";
        QTest::newRow("encoder key not text") << R"({"format": "velmora_export_preset", "encoder_key": 5})";
        QTest::newRow("profile unknown") << R"({"format": "velmora_export_preset", "export_profile": "mp4"})";
        // The profile is matched without trimming, so one leading blank is enough to refuse it.
        QTest::newRow("profile with blanks") << R"({"format": "velmora_export_preset", "export_profile": " standard_mp4"})";
        // An explicit null is a value of the wrong type, not a missing member, so the default
        // profile is not used.
        QTest::newRow("profile not text") << R"({"format": "velmora_export_preset", "export_profile": null})";
        QTest::newRow("resolution") << R"({"format": "velmora_export_preset", "resolution": "720p"})";
        QTest::newRow("fps") << R"({"format": "velmora_export_preset", "fps": "48 fps"})";
        QTest::newRow("speed") << R"({"format": "velmora_export_preset", "export_speed": 1})";
        QTest::newRow("rate mode") << R"({"format": "velmora_export_preset", "rate_mode": "CRF"})";
        QTest::newRow("audio bitrate") << R"({"format": "velmora_export_preset", "audio_bitrate": "64 kbps"})";
        QTest::newRow("quality real") << R"({"format": "velmora_export_preset", "quality": 22.0})";
        QTest::newRow("quality 52") << R"({"format": "velmora_export_preset", "quality": 52})";
        QTest::newRow("quality true") << R"({"format": "velmora_export_preset", "quality": true})";
        QTest::newRow("bitrate 199") << R"({"format": "velmora_export_preset", "bitrate": 199})";
        QTest::newRow("normalize 1") << R"({"format": "velmora_export_preset", "normalize": 1})";
        QTest::newRow("trim text") << R"({"format": "velmora_export_preset", "trim_trailing_blank": "true"})";
    }
    void violations() {
        QFETCH(QString, payload);
        // Each payload is well-formed JSON, so the refusal under test comes from the normaliser
        // and not from the parser.
        QVERIFY(!normalized_portable_export_preset_payload(json_parse(payload)));
    }
};

// The test class is defined in a .cpp file, so the moc output has to be included after it, or the
// Q_OBJECT code is missing at link time.
QTEST_MAIN(TestExportPresetPortable)
#include "tst_export_preset_portable.moc"
