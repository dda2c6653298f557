// Output settings as a new project writes them and as a stored section is
// applied: real defaults, legacy names migrated, the preset's values under
// the stored ones, keys (never labels) as the requested encoder.
#include "document/output_settings_defaults.h"

#include <QTest>

using namespace velmora;

namespace {

// Checks both directions of output settings: a settings object turned into JSON with to_dict, and
// a stored JSON section laid over current settings with apply_output_settings. Stored text is
// parsed, applied through one helper that fakes the folder check, and the result is read either
// from the settings fields or by writing it back to JSON. The cases cover defaults, old labels,
// profile and encoder keys, and out-of-range numbers. No state is shared between tests, since each
// builds its own input.
Json parsed(const char *text) { return json_parse(std::string_view(text)); }

// The lambda stands in for a disk lookup: "/exists" is the one folder reported as present, so
// results don't depend on the machine. Without a second argument, the section is applied over
// default settings.
AppliedOutputSettings applied_to(const Json &stored, const OutputSettings &current = {}) {
    return apply_output_settings(current, stored, [](const QString &folder) { return folder == QLatin1String("/exists"); });
}

}  // namespace

class TestOutputSettingsDefaults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Expected values are spelled out as literals, so a changed default fails here even if writing
    // and applying still agree with each other.
    void new_project_writes_real_values() {
        const Json written = OutputSettings{}.to_dict();
        QCOMPARE(json_qstring(written["export_profile"]), QStringLiteral("standard_mp4"));
        QCOMPARE(json_qstring(written["preset"]), QStringLiteral("標準（シーケンスの解像度・推奨）"));
        QCOMPARE(json_qstring(written["encoder"]), QStringLiteral("自動（推奨）"));
        QCOMPARE(written["quality"].get<int>(), 22);
        QCOMPARE(written["bitrate"].get<int>(), 2500);
        QCOMPARE(json_qstring(written["audio_bitrate"]), QStringLiteral("160 kbps"));
        // Every combo value is one its box offers.
        for (const char *key : {"preset", "resolution", "fps", "encoder", "export_speed", "preview_quality", "rate_mode",
                                "audio_bitrate", "transition"}) {
            // A default missing from its box's choices would fail here; passing key as the message
            // names the box at fault.
            QVERIFY2(output_settings_choices(key).contains(json_qstring(written[key])), key);
        }
        // What a new project writes, applied again, is what it holds.
        const AppliedOutputSettings back = applied_to(written);
        // Round trip: the defaults written to JSON and applied over defaults must compare equal as
        // a whole, not just in the fields checked above.
        QVERIFY(back.settings == OutputSettings{});
        QCOMPARE(back.requested_encoder_key, QStringLiteral("auto_h264"));
    }

    // Qt Test runs this slot first to supply the rows. Each row gives a stored section, the one
    // key to inspect in the rewritten JSON, and the text expected there.
    void stored_sections_are_migrated_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("legacy preset fills its resolution") << QByteArray(R"({"preset": "講義動画・標準（推奨）"})")
                                                            << "resolution" << "1280×720";
        QTest::newRow("legacy preset renamed") << QByteArray(R"({"preset": "Web配信用 720p"})") << "preset"
                                               << "720p（HD・推奨）";
        QTest::newRow("legacy light preset sets its rate mode") << QByteArray(R"({"preset": "講義動画・軽量"})")
                                                                << "rate_mode" << "ビットレート指定";
        // Fixes the order of precedence: the preset is named in the same section, yet the explicit
        // 96 kbps must win.
        QTest::newRow("stored value overrides the preset's")
            << QByteArray(R"({"preset": "1080p（フルHD）", "audio_bitrate": "96 kbps"})") << "audio_bitrate" << "96 kbps";
        // The spaces around the old label are deliberate: it must still be recognised and
        // replaced.
        QTest::newRow("old resolution label") << QByteArray(R"({"resolution": " キャンバス "})") << "resolution"
                                              << "シーケンスの解像度";
        QTest::newRow("old frame rate word") << QByteArray(R"({"fps": "元動画"})") << "fps" << "シーケンス";
        QTest::newRow("old preview word") << QByteArray(R"({"preview_quality": "元素材"})") << "preview_quality"
                                          << "元動画";
        QTest::newRow("unknown text keeps the box") << QByteArray(R"({"transition": "回転"})") << "transition" << "なし";
        QTest::newRow("older GPL label infers its profile") << QByteArray(R"({"encoder": "CPU / libx264"})")
                                                            << "export_profile" << "cpu_h264_mp4_gpl";
        QTest::newRow("older GPL label shows the current label")
            << QByteArray(R"({"encoder": "CPU / libx265"})") << "encoder" << "CPU / libx265（HEVC・GPL）";
        QTest::newRow("encoder outside the profile falls to its default")
            << QByteArray(R"({"export_profile": "high_quality_mov", "encoder": "NVIDIA / NVENC"})") << "encoder"
            << "ProRes 422 LT";
        // The fake lookup rejects "/missing", so the "/home" set by the test body remains.
        QTest::newRow("missing folder keeps the current one") << QByteArray(R"({"output_dir": "/missing"})")
                                                              << "output_dir" << "/home";
        QTest::newRow("existing folder is taken") << QByteArray(R"({"output_dir": "/exists"})") << "output_dir"
                                                  << "/exists";
        QTest::newRow("empty name keeps the field") << QByteArray(R"({"output_name": ""})") << "output_name" << "keep.mp4";
    }
    void stored_sections_are_migrated() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Both fields get values that differ from the rows' input, so a kept value can be told
        // from an applied one.
        OutputSettings current;
        current.output_dir = QStringLiteral("/home");
        current.output_name = QStringLiteral("keep.mp4");
        const Json data = parsed(stored.constData());
        // A separate copy taken before the call, to compare with afterwards.
        const Json before = data;
        const AppliedOutputSettings applied = applied_to(data, current);
        const Json written = applied.settings.to_dict();
        // Going through to_dict lets a row pick its field by key; only text fields fit, as the
        // value is compared as a string.
        QCOMPARE(json_qstring(written[key.toStdString()]), expected);
        QVERIFY2(data == before, "the stored section is never changed");
    }

    // One stored label must yield three results: a profile key, the encoder key "libx264", and the
    // unchanged label for display.
    void requested_keys_are_keys_not_labels() {
        const AppliedOutputSettings applied = applied_to(parsed(R"({"encoder": "CPU / libx264（H.264・GPL）"})"));
        QCOMPARE(applied.requested_profile_key, QStringLiteral("cpu_h264_mp4_gpl"));
        QCOMPARE(applied.requested_encoder_key, QStringLiteral("libx264"));
        QCOMPARE(applied.settings.encoder, QStringLiteral("CPU / libx264（H.264・GPL）"));
    }

    // Out-of-range numbers are pulled to the nearest limit rather than dropped: quality 70 becomes
    // 51, bitrate 50 becomes 200 and a transition of 9.0 becomes 5.0.
    void numbers_and_switches() {
        const AppliedOutputSettings applied = applied_to(parsed(
            R"({"quality": 70, "bitrate": 50, "normalize": false, "faststart": false, "transition_duration": 9.0})"));
        QCOMPARE(applied.settings.quality, std::int64_t(51));
        QCOMPARE(applied.settings.bitrate, std::int64_t(200));
        QVERIFY(!applied.settings.normalize);
        QVERIFY(!applied.settings.faststart);
        QVERIFY(applied.settings.trim_trailing_blank);  // absent: on
        QCOMPARE(applied.settings.transition_duration, 5.0);
    }
};

// Runs without a GUI application, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestOutputSettingsDefaults)
#include "tst_output_settings_defaults.moc"
