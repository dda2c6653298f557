// The encoder choice and profile an export user preset applies: read as
// text, a profile naming nothing gives the standard MP4 (the portable form
// refuses it instead), and an encoder the profile cannot use gives way to
// the profile's default.
#include "export/export_user_presets.h"

#include "core/json_forms.h"

#include <QTest>

using namespace velmora;

class TestExportUserPresets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choices_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("encoder");
        QTest::newRow("bare") << R"({})" << "standard_mp4" << "auto_h264";
        QTest::newRow("libx264 derives its profile") << R"({"encoder_key":"libx264"})" << "cpu_h264_mp4_gpl" << "libx264";
        QTest::newRow("libx265 derives its profile") << R"({"encoder_key":"libx265"})" << "cpu_hevc_mp4_gpl" << "libx265";
        QTest::newRow("label when the key is empty")
            << R"({"encoder_key":"","encoder":"NVIDIA / NVENC"})" << "standard_mp4" << "h264_nvenc";
        QTest::newRow("unknown profile text is the standard MP4")
            << R"({"export_profile":"nonsense","encoder_key":"h264_qsv"})" << "standard_mp4" << "h264_qsv";
        QTest::newRow("encoder outside the profile gives its default")
            << R"({"export_profile":"high_quality_mov","encoder_key":"libx264"})" << "high_quality_mov" << "prores_lt";
        QTest::newRow("non-text values are no values")
            << R"({"export_profile":7,"encoder_key":true,"encoder":"libx265"})" << "cpu_hevc_mp4_gpl" << "libx265";
        QTest::newRow("unknown encoder under MKV") << R"({"export_profile":"lossless_master_mkv","encoder_key":"zzz"})"
                                                   << "lossless_master_mkv" << "ffv1";
    }
    void choices() {
        QFETCH(QString, payload);
        QFETCH(QString, profile);
        QFETCH(QString, encoder);
        const auto [profile_key, choice_key] = resolve_export_preset_choices(json_parse(payload));
        QCOMPARE(profile_key, profile);
        QCOMPARE(choice_key, encoder);
    }
};

QTEST_MAIN(TestExportUserPresets)
#include "tst_export_user_presets.moc"
