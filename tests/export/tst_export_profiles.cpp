// Export profiles and encoder choices: lookups, pull-down order, output file
// naming, presets and the planning size estimate.
#include "engines/export_engine_plan.h"
#include "export/export_profiles.h"

#include <QTest>

using namespace velmora;

// Checks the profile and encoder tables together with the functions that read them. Most
// expectations are literal lists in a fixed order, so adding, renaming or moving an entry in the
// catalogue means changing these lists and the engine plan's copy along with it.
class TestExportProfiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The profile lookup gives a usable profile for whatever text it gets here: empty or unknown
    // text ends at standard_mp4.
    void profile_lookup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::newRow("long label") << "標準 MP4" << "standard_mp4";
        // "MOV" is what ui_label() shows for high_quality_mov, yet it is not accepted as input and
        // falls back to MP4. Only the long label or the key finds the profile.
        QTest::newRow("short label is no key") << "MOV" << "standard_mp4";
        // Blanks around the key are trimmed here, while the portable preset refuses a profile
        // written that way.
        QTest::newRow("key with blanks") << "  high_quality_mov " << "high_quality_mov";
        QTest::newRow("mkv label") << "可逆マスター MKV" << "lossless_master_mkv";
        QTest::newRow("gpl label") << "CPU HEVC MP4（GPL）" << "cpu_hevc_mp4_gpl";
        QTest::newRow("empty") << "" << "standard_mp4";
        QTest::newRow("unknown") << "webm" << "standard_mp4";
    }
    void profile_lookup() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QCOMPARE(export_profile(text).key, key);
    }

    // The encoder lookup has no fallback: what it does not know gives no value, and the caller has
    // to choose a default itself.
    void encoder_lookup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");  // empty: nothing
        // Older label texts still resolve, next to the current ones that carry the licence note.
        QTest::newRow("legacy label") << "CPU / libx264" << "libx264";
        QTest::newRow("current label") << "CPU / libx265（HEVC・GPL）" << "libx265";
        QTest::newRow("key") << " prores_hq " << "prores_hq";
        QTest::newRow("auto label") << "自動（推奨）" << "auto_h264";
        // prores_ks is not the key of a choice. The ProRes choices have the keys prores_lt,
        // prores_422 and prores_hq.
        QTest::newRow("codec name is no key") << "prores_ks" << "";
        QTest::newRow("empty") << "" << "";
    }
    void encoder_lookup() {
        QFETCH(QString, text);
        QFETCH(QString, key);
        const auto found = encoder_choice(text);
        // A missing result is turned into an empty string so that it can be compared with the
        // empty key column.
        QCOMPARE(found ? found->key : QString(), key);
    }

    // The engine plan keeps its own copy of what it needs of the catalogue
    // (the engines library cannot reach the export one): the two must never
    // disagree on a key, label, extension, candidate list or licence.
    void the_engine_plan_copy_matches_the_catalogue() {
        const auto &plan_profiles = engines::plan_profiles();
        // QCOMPARE leaves the function when it fails, so the size check also keeps the loop below
        // from indexing past the end of the shorter table.
        QCOMPARE(plan_profiles.size(), EXPORT_PROFILES().size());
        for (std::size_t i = 0; i < plan_profiles.size(); ++i) {
            const engines::PlanProfile &plan = plan_profiles[i];
            // Entries are paired by position, so both tables must list the same profiles in the
            // same order, not merely the same set.
            const ExportProfile &profile = EXPORT_PROFILES()[i];
            QCOMPARE(plan.key, profile.key);
            QCOMPARE(plan.label, profile.label);
            QCOMPARE(plan.extension, profile.extension);
            QCOMPARE(plan.video_encoder_candidates, profile.video_encoder_candidates);
            QCOMPARE(plan.license_requirement, profile.license_requirement);
            QCOMPARE(plan.ui_label(), profile.ui_label());
        }
        // The first plan profile must also be the first one in the pull-down order.
        QCOMPARE(engines::plan_profiles().front().key, PROFILE_ORDER().front());
        const auto &plan_choices = engines::plan_encoder_choices();
        QCOMPARE(plan_choices.size(), ENCODER_CHOICES().size());
        for (std::size_t i = 0; i < plan_choices.size(); ++i) {
            QCOMPARE(plan_choices[i].key, ENCODER_CHOICES()[i].key);
            QCOMPARE(plan_choices[i].label, ENCODER_CHOICES()[i].label);
            QCOMPARE(plan_choices[i].codec, ENCODER_CHOICES()[i].codec);
            QCOMPARE(plan_choices[i].license_requirement, ENCODER_CHOICES()[i].license_requirement);
        }
    }

    void pull_down_order_and_defaults() {
        QCOMPARE(PROFILE_ORDER(), (QStringList{"standard_mp4", "high_quality_mov", "lossless_master_mkv",
                                               "cpu_h264_mp4_gpl", "cpu_hevc_mp4_gpl"}));
        QStringList labels, defaults;
        // The loop walks the catalogue and not PROFILE_ORDER, so the label and default lists below
        // also depend on the order of the catalogue entries.
        for (const ExportProfile &p : EXPORT_PROFILES()) {
            labels << p.ui_label();
            defaults << default_encoder_choice(p).key;
            // For each profile the chunks have the same extension as the finished file, and the
            // final joining is by stream copy.
            QCOMPARE(p.chunk_extension, p.extension);
            QCOMPARE(p.final_concat, QStringLiteral("stream_copy"));
            // Candidates are plain strings, so a misspelt one would compile. Looking each one up
            // proves that it names an existing encoder choice.
            for (const QString &candidate : p.video_encoder_candidates)
                QVERIFY2(encoder_choice(candidate).has_value(), qPrintable(candidate));
        }
        QCOMPARE(labels, (QStringList{"MP4", "MOV", "MKV", "CPU H.264 MP4（GPL）", "CPU HEVC MP4（GPL）"}));
        // One default per profile in catalogue order: standard_mp4 gives auto_h264,
        // high_quality_mov gives prores_lt, and so on.
        QCOMPARE(defaults, (QStringList{"auto_h264", "prores_lt", "ffv1", "libx264", "libx265"}));
        QStringList keys;
        for (const ExportEncoderChoice &c : ENCODER_CHOICES()) keys << c.key;
        QCOMPARE(keys, (QStringList{"auto_h264", "h264_nvenc", "h264_qsv", "h264_amf", "h264_mf", "libopenh264", "libx264",
                                    "libx265", "prores_lt", "prores_422", "prores_hq", "ffv1"}));
        QCOMPARE(export_profile("standard_mp4").file_filter(), QStringLiteral("MP4 (*.mp4)"));
        QCOMPARE(export_profile("cpu_h264_mp4_gpl").license_requirement, QStringLiteral("gpl"));
        QVERIFY(export_profile("lossless_master_mkv").lossless);
        QVERIFY(!export_profile("high_quality_mov").faststart_allowed);
    }

    // The name is reduced to its last path component, its last suffix is replaced by the profile's
    // extension, and the fallback steps in when no usable name remains.
    void output_filename_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty takes fallback") << "" << "standard_mp4" << "output_01.mp4";
        QTest::newRow("folders dropped") << "a/b/c.mov" << "standard_mp4" << "c.mp4";
        // Only the text after the last dot is replaced, so "clip.final.mov" keeps ".final".
        QTest::newRow("only last suffix") << "clip.final.mov" << "standard_mp4" << "clip.final.mp4";
        QTest::newRow("trailing dot") << "name." << "standard_mp4" << "name.mp4";
        // A leading dot does not start a suffix. The whole of ".mp4" is taken as the stem and gets
        // the extension added.
        QTest::newRow("dot name keeps itself") << ".mp4" << "standard_mp4" << ".mp4.mp4";
        QTest::newRow("profile extension") << "movie.mp4" << "lossless_master_mkv" << "movie.mkv";
        // Blanks are trimmed first and the trailing slash is ignored, which leaves "take" as the
        // last component.
        QTest::newRow("trailing slash") << "  out/take/ " << "high_quality_mov" << "take.mov";
        QTest::newRow("parent folder is no name") << "a/.." << "standard_mp4" << "output_01.mp4";
        QTest::newRow("quotes and brackets kept") << "it's [a],b:c.mov" << "standard_mp4" << "it's [a],b:c.mp4";
    }
    void output_filename() {
        QFETCH(QString, value);
        QFETCH(QString, profile);
        QFETCH(QString, expected);
        // The fallback is passed without an extension and receives the profile's own, hence
        // "output_01.mp4" in the rows above.
        QCOMPARE(normalized_output_filename(value, export_profile(profile), QStringLiteral("output_01")), expected);
    }

    // The figures belong to the fixed clip used below: 60 s of 1920x1080 at 30 fps, which is
    // 62208000 pixels per second. A video rate of 0 means the size is estimated from the pixels,
    // and a positive rate is used directly.
    void size_estimate_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<qint64>("video_kbps");
        QTest::addColumn<qint64>("audio_kbps");
        QTest::addColumn<qint64>("bytes");
        // At 0.16 bits per pixel the video takes 1244160 bytes per second and 160 kbps audio takes
        // 20000: 60 x 1264160 x 1.12 = 84951552.
        QTest::newRow("mp4 quality mode") << "standard_mp4" << "auto_h264" << qint64(0) << qint64(160) << qint64(84951552);
        QTest::newRow("mov prores 422") << "high_quality_mov" << "prores_422" << qint64(0) << qint64(192) << qint64(1209362400);
        QTest::newRow("mkv master") << "lossless_master_mkv" << "ffv1" << qint64(0) << qint64(192) << qint64(5343782400);
        // 60 s x (5000 kbps + 192 kbps) / 8 x 1.12
        QTest::newRow("mp4 bitrate mode") << "standard_mp4" << "auto_h264" << qint64(5000) << qint64(192) << qint64(43612800);
        // 0.11 bits per pixel for HEVC: 60 x (855360 + 24000) x 1.12
        QTest::newRow("hevc") << "cpu_hevc_mp4_gpl" << "libx265" << qint64(0) << qint64(192) << qint64(59092992);
        // audio below 64 kbps counts as 64
        QTest::newRow("audio floor") << "standard_mp4" << "auto_h264" << qint64(0) << qint64(8) << qint64(84145152);
        // an unknown ProRes key is charged as 422
        QTest::newRow("mov unknown key") << "high_quality_mov" << "x" << qint64(0) << qint64(192) << qint64(1209362400);
    }
    void size_estimate() {
        QFETCH(QString, profile);
        QFETCH(QString, encoder);
        QFETCH(qint64, video_kbps);
        QFETCH(qint64, audio_kbps);
        QFETCH(qint64, bytes);
        QCOMPARE(estimated_output_bytes(export_profile(profile), 60000, 1920, 1080, 30.0, encoder, video_kbps, audio_kbps),
                 bytes);
    }

    void size_estimate_floors_degenerate_input() {
        // No time, no size, no rate: still a positive figure, never a crash.
        const qint64 bytes = estimated_output_bytes(export_profile("standard_mp4"), -5, 0, 0, std::nan(""), "auto_h264");
        QVERIFY(bytes > 0);
        // The duration is raised to 1 ms and the video to 500000 bytes per second. The 24000 is
        // 192 kbps of audio, which applies because the call leaves the rates out. The result is
        // 0.001 x 524000 x 1.12 = 586.88, rounded to 587.
        QCOMPARE(bytes, qint64(std::llround(0.001 * (500000.0 + 24000.0) * 1.12)));
    }

    // Presets are found by their display name, so the names are lookup keys as well as texts, and
    // changing one breaks every lookup that uses the old spelling.
    void presets() {
        QStringList names;
        for (const ExportPreset &p : PRESETS()) names << p.name;
        QCOMPARE(names, (QStringList{"標準（シーケンスの解像度・推奨）", "720p（HD・推奨）", "1080p（フルHD）", "2160p（4K UHD）",
                                     "480p（SD・軽量）", "シーケンスの解像度（高画質）", "カスタム"}));
        // The default is held as a name, separate from the list, so this ties it to the first
        // entry.
        QCOMPARE(names.front(), DEFAULT_EXPORT_PRESET_NAME);
        const ExportPreset *sd = export_preset("480p（SD・軽量）");
        // The lookup gives a null pointer for an unknown name, so the pointer is checked before it
        // is dereferenced.
        QVERIFY(sd);
        QCOMPARE(*sd->fps, QStringLiteral("29.97 fps"));
        QCOMPARE(*sd->rate_mode, QStringLiteral("ビットレート指定"));
        QCOMPARE(*sd->bitrate_kbps, 1200);
        const ExportPreset *custom = export_preset("カスタム");
        // The custom preset leaves these optionals empty instead of giving them values.
        QVERIFY(custom && !custom->resolution && !custom->quality && !custom->normalize);
        QVERIFY(!custom->description.isEmpty());
        // The star unwraps the optional, so this checks a stored false, which differs from the
        // unset normalize of the custom preset.
        QCOMPARE(*export_preset("シーケンスの解像度（高画質）")->normalize, false);
        QVERIFY(!export_preset("unknown"));
    }
};

// Nothing here needs a window, so the tests run on a core application without a display.
QTEST_GUILESS_MAIN(TestExportProfiles)
#include "tst_export_profiles.moc"
