// Export settings and encoder arguments: the encoder in force, base and
// rate-control arguments, the single-export fallback, output size and rate,
// and real ffmpeg accepting the argument lists we build.
#include "core/errors.h"
#include "export/export_settings.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <limits>

using namespace velmora;

namespace {

using EncoderSet = QSet<QString>;

// The choice key must be one encoder_choice knows, because its result is dereferenced without a
// test. The profile, override and speed go in as given, so checking how they fit together is left
// to the code under test.
EncoderRequest request(const QString &profile, const QString &choice, const EncoderSet &available,
                       const QString &override_encoder = {}, const QString &speed = {}) {
    return EncoderRequest{export_profile(profile), *encoder_choice(choice), override_encoder, available, speed};
}

// The arguments a composed command carries after the inputs, in the order
// the compositor places them.
QStringList output_arguments(const ExportProfile &profile, const ExportEncoderChoice &choice, const SelectedEncoder &selected,
                             const ExportSettings &settings) {
    // The base options come first, so the list opens with "-c:v" and the encoder it names, and the
    // rate control that depends on that encoder follows.
    QStringList args = selected.base_options;
    // Rate control goes by the encoder that was selected, not by the choice's key: under
    // "auto_h264" the choice names no concrete encoder, while selected.encoder does.
    args += rate_control_options(selected.encoder, choice, settings.rate_mode, settings.quality, settings.bitrate_kbps);
    // A pixel format on the choice wins over the profile's, so a profile can hold a general format
    // that one of its choices replaces.
    args << "-pix_fmt" << (choice.pixel_format.isEmpty() ? profile.pixel_format : choice.pixel_format);
    args << "-c:a" << profile.audio_encoder << profile.audio_options;
    // Only aac gets a bitrate. Any other audio encoder runs on the profile's own audio_options,
    // and the audio bitrate setting has no effect on it.
    if (profile.audio_encoder == QStringLiteral("aac")) args << "-b:a" << audio_bitrate_argument(settings.audio_bitrate);
    // Both the user's setting and the profile must allow it. The setting alone adds nothing for a
    // profile whose muxer is not meant to get the flag.
    if (settings.faststart && profile.faststart_allowed) args << "-movflags" << "+faststart";
    // The muxer is named outright, so ffmpeg does not infer the container from the output file's
    // extension.
    args << "-f" << profile.muxer;
    return args;
}

// Returns ffprobe's JSON with the container names under "format" and one entry per stream under
// "streams". Output that does not parse gives an empty object rather than an error, so a failed
// probe shows up in the caller's format check.
QJsonObject probe(const QString &path) {
    QProcess process;
    process.start(testing::find_program("ffprobe"),
                  {"-v", "error", "-show_entries", "format=format_name:stream=codec_type,codec_name", "-of", "json", path});
    process.waitForFinished(velmora::testing::scaled_ms(60000));
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

}  // namespace

// Qt Test runs the private slots as tests. A slot named with the suffix _data fills a table for
// the slot of the same name, which then runs once per row, so the two names must stay in step and
// the column names must match the QFETCH names and types.
class TestExportSettings : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A row expects either base arguments or an error text, and leaves the other empty. The error
    // texts are compared word for word, so changing a message in the program means changing it
    // here.
    void selected_encoder_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<EncoderSet>("available");
        QTest::addColumn<QString>("override_encoder");
        QTest::addColumn<QString>("speed");
        QTest::addColumn<QStringList>("base");  // empty: fails with `error`
        QTest::addColumn<QString>("error");
        // "h264_mf" and "mpeg4" are left out on purpose: the rows for an unavailable encoder and
        // for an unknown override depend on their absence.
        const EncoderSet all{"h264_nvenc", "h264_qsv", "h264_amf", "libopenh264", "libx264", "libx265", "prores_ks", "ffv1"};
        // libx264 is in the available set, yet the row fails: the profile and choice must be a
        // defined pair, and having the encoder does not make up for that. The MOV row below shows
        // the same for the automatic choice.
        QTest::newRow("gpl choice in mp4") << "standard_mp4" << "libx264" << all << "" << "" << QStringList{}
                                           << "MP4とエンコーダー「CPU / libx264（H.264・GPL）」の組み合わせは定義されていません。";
        QTest::newRow("auto in mov") << "high_quality_mov" << "auto_h264" << all << "" << "" << QStringList{}
                                     << "MOVとエンコーダー「自動（推奨）」の組み合わせは定義されていません。";
        // The override is trimmed and lowercased before use, so "  H264_QSV " selects h264_qsv. It
        // also replaces what the automatic choice would have picked, and the speed word is then
        // translated for that encoder, here to the preset "slow".
        QTest::newRow("override in capitals") << "standard_mp4" << "auto_h264" << all << "  H264_QSV " << "画質優先"
                                              << QStringList{"-c:v", "h264_qsv", "-preset", "slow"} << "";
        // A QSet has no order, so the result cannot come from how the set was written. h264_amf
        // wins because the automatic choice ranks it above libopenh264.
        QTest::newRow("auto takes priority order") << "standard_mp4" << "auto_h264" << EncoderSet{"libopenh264", "h264_amf"}
                                                   << "" << "標準"
                                                   << QStringList{"-c:v", "h264_amf", "-quality", "balanced"} << "";
        // With no other H.264 encoder at hand the automatic choice does take libx264, although
        // choosing libx264 by name in this profile is refused. The empty speed word still gives a
        // preset, "veryfast".
        QTest::newRow("auto falls to libx264 here") << "standard_mp4" << "auto_h264" << EncoderSet{"libx264", "prores_ks"}
                                                    << "" << "" << QStringList{"-c:v", "libx264", "-preset", "veryfast"}
                                                    << "";
        // The set is not empty, but prores_ks is no H.264 encoder, so the automatic choice has no
        // candidate left and must fail instead of taking whatever is there.
        QTest::newRow("auto without encoder") << "standard_mp4" << "auto_h264" << EncoderSet{"prores_ks"} << "" << ""
                                              << QStringList{}
                                              << "標準LGPL版で実機利用できるH.264エンコーダーがありません。FFmpeg機能確認の完了を待つか、環境を確認してください。";
        // The ProRes arguments come from the choice alone. The speed asks for quality first, and
        // no "-preset" appears.
        QTest::newRow("prores hq whatever the speed")
            << "high_quality_mov" << "prores_hq" << all << "" << "画質優先"
            << QStringList{"-c:v", "prores_ks", "-profile:v", "3", "-vendor", "apl0"} << "";
        // The "hvc1" tag follows the preset. Apple players expect that tag on HEVC in MP4, so it
        // has to survive any change to how the speed is translated.
        QTest::newRow("hevc standard speed") << "cpu_hevc_mp4_gpl" << "libx265" << all << "" << "標準"
                                             << QStringList{"-c:v", "libx265", "-preset", "fast", "-tag:v", "hvc1"} << "";
        QTest::newRow("ffv1 fixed arguments") << "lossless_master_mkv" << "ffv1" << all << "" << ""
                                              << QStringList{"-c:v", "ffv1", "-level", "3", "-coder", "1", "-context", "1",
                                                             "-slicecrc", "1"}
                                              << "";
        // The pair of profile and encoder is accepted here, so the message is the one about
        // availability and not the one about an undefined combination.
        QTest::newRow("encoder not audited") << "standard_mp4" << "h264_mf" << all << "" << "" << QStringList{}
                                             << "選択したエンコーダー h264_mf は、このFFmpegでは利用できません。";
        // A speed word that matches nothing is not an error: NVENC still gets a preset, p2, so an
        // odd stored value cannot stop an export.
        QTest::newRow("nvenc unknown speed word") << "standard_mp4" << "h264_nvenc" << all << "" << "???"
                                                  << QStringList{"-c:v", "h264_nvenc", "-preset", "p2"} << "";
        // mpeg4 is missing from the available set too, but the message is about undefined options:
        // an override is not turned away with the availability error that a chosen encoder gets.
        QTest::newRow("unknown override") << "standard_mp4" << "auto_h264" << all << "mpeg4" << "" << QStringList{}
                                          << "エンコーダーオプションが未定義です: mpeg4";
    }
    void selected_encoder() {
        QFETCH(QString, profile);
        QFETCH(QString, choice);
        QFETCH(EncoderSet, available);
        QFETCH(QString, override_encoder);
        QFETCH(QString, speed);
        QFETCH(QStringList, base);
        QFETCH(QString, error);
        try {
            // The qualification is needed, since inside this class the plain name selected_encoder
            // finds the test slot and hides the free function.
            const SelectedEncoder selected = velmora::selected_encoder(request(profile, choice, available, override_encoder, speed));
            // A row that expects an error but gets a result stops here, before the comparisons
            // with an empty base list could give a less clear message.
            QVERIFY2(error.isEmpty(), "expected a failure");
            QCOMPARE(selected.base_options, base);
            // The list starts with "-c:v", so index 1 is the encoder's name. value() returns an
            // empty string for a short list where at() would assert.
            QCOMPARE(selected.encoder, base.value(1));
        } catch (const RuntimeError &e) {
            // For a row that expects success, error is empty, so an exception fails the comparison
            // and its message appears in the test output.
            QCOMPARE(e.message(), error);
        }
    }

    // ProRes and FFV1 have no built-in defaults to fall back on: their arguments come from the
    // choice. Losing them must raise an error, or the export would run with ffmpeg's own defaults
    // and quietly write a different kind of file.
    void fixed_profile_arguments_are_required() {
        ExportEncoderChoice stripped = *encoder_choice("prores_lt");
        // The options are cleared on a local copy, so the choices that other tests look up keep
        // theirs.
        stripped.ffmpeg_options.clear();
        // This macro checks the exception's type only. The ffv1 case below uses try and catch
        // because it also compares the message.
        QVERIFY_THROWS_EXCEPTION(RuntimeError, encoder_base_options("prores_ks", &stripped, {}));
        try {
            encoder_base_options("ffv1", nullptr, {});
            QFAIL("expected a failure");
        } catch (const RuntimeError &e) {
            QCOMPARE(e.message(), QStringLiteral("ffv1の固定プロファイル設定が失われました。"));
        }
    }

    // Each row sets both a quality and a bitrate, so the expected list also shows which of the two
    // the encoder and mode leave out.
    void rate_control_data() {
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<QStringList>("arguments");
        const QString q = RATE_MODE_QUALITY, b = RATE_MODE_BITRATE;
        // The zero bitrate is part of the quality mode: in NVENC's vbr mode it removes the bitrate
        // target, so that "-cq" decides. Without it, ffmpeg's default bitrate would hold the
        // picture down.
        QTest::newRow("nvenc quality") << "h264_nvenc" << "h264_nvenc" << q << 22 << 2500
                                       << QStringList{"-rc", "vbr", "-cq", "22", "-b:v", "0"};
        // The choice is the automatic one, and the options are still those of QSV: the encoder
        // argument picks the option family.
        QTest::newRow("qsv quality") << "h264_qsv" << "auto_h264" << q << 30 << 2500 << QStringList{"-global_quality", "30"};
        QTest::newRow("amf quality") << "h264_amf" << "h264_amf" << q << 18 << 2500
                                     << QStringList{"-rc", "cqp", "-qp_i", "18", "-qp_p", "18", "-qp_b", "18"};
        // This encoder's scale runs the other way, from 100 for best to 1, while the setting runs
        // from 0 for best to 51. A straight line between those ends gives 100 - 22 * 99 / 51,
        // about 57.3, hence 57.
        QTest::newRow("mf quality 22") << "h264_mf" << "h264_mf" << q << 22 << 2500
                                       << QStringList{"-rate_control", "quality", "-quality", "57"};
        QTest::newRow("mf quality 0") << "h264_mf" << "h264_mf" << q << 0 << 2500
                                      << QStringList{"-rate_control", "quality", "-quality", "100"};
        // The worst setting maps to 1 and not to 0, so the low end of the scale stays at one.
        QTest::newRow("mf quality 51") << "h264_mf" << "h264_mf" << q << 51 << 2500
                                       << QStringList{"-rate_control", "quality", "-quality", "1"};
        // The quality value 22 appears nowhere. For this encoder the quality mode still runs on
        // the bitrate: 2500k, with a peak of 1.5 times (3750k) and a buffer of twice that bitrate
        // (5000k).
        QTest::newRow("openh264 quality") << "libopenh264" << "libopenh264" << q << 22 << 2500
                                          << QStringList{"-rc_mode", "quality", "-b:v", "2500k", "-maxrate", "3750k",
                                                         "-bufsize", "5000k"};
        QTest::newRow("x265 crf") << "libx265" << "libx265" << q << 20 << 2500 << QStringList{"-crf", "20"};
        // The peak is 1201 * 1.5 = 1801.5, rounded up to 1802, and the buffer is 1201 * 2 = 2402.
        // Plain integer division would give 1801.
        QTest::newRow("bitrate odd rounds up") << "libx264" << "libx264" << b << 22 << 1201
                                               << QStringList{"-b:v", "1201k", "-maxrate", "1802k", "-bufsize", "2402k"};
        QTest::newRow("mf bitrate") << "h264_mf" << "h264_mf" << b << 22 << 2500
                                    << QStringList{"-rate_control", "pc_vbr", "-b:v", "2500k", "-maxrate", "3750k",
                                                   "-bufsize", "5000k"};
        // The fixed-profile encoders take no rate control in either mode: this row asks for a
        // bitrate, the FFV1 row for a quality, and both lists are empty.
        QTest::newRow("prores none") << "prores_ks" << "prores_hq" << b << 3 << 90000 << QStringList{};
        QTest::newRow("ffv1 none") << "ffv1" << "ffv1" << q << 3 << 90000 << QStringList{};
        // The fallback encoder differs from the choice's codec "auto": full rate control.
        QTest::newRow("fallback libx264 under auto") << "libx264" << "auto_h264" << q << 23 << 2500 << QStringList{"-crf", "23"};
    }
    void rate_control() {
        QFETCH(QString, encoder);
        QFETCH(QString, choice);
        QFETCH(QString, mode);
        QFETCH(int, quality);
        QFETCH(int, bitrate);
        QFETCH(QStringList, arguments);
        QCOMPARE(rate_control_options(encoder, *encoder_choice(choice), mode, quality, bitrate), arguments);
    }

    // An empty expected name means that no fallback is offered. The rows vary the engine, its
    // licence flag, the choice and the available set, because each of these can rule a fallback
    // out.
    void fallback_encoder_data() {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<bool>("has_engine");
        QTest::addColumn<bool>("gpl");
        QTest::addColumn<EncoderSet>("available");
        QTest::addColumn<QString>("fallback");
        // h264_nvenc is still in the available set but is not offered again, since it is the
        // primary encoder whose failure the fallback is for.
        QTest::newRow("gpl engine offers libx264") << "standard_mp4" << "auto_h264" << "h264_nvenc" << true << true
                                                   << EncoderSet{"h264_nvenc", "libx264"} << "libx264";
        // The set is the same as in the row above and only the licence flag differs. Having
        // libx264 available is not enough: the engine must also be marked as GPL.
        QTest::newRow("lgpl engine never libx264") << "standard_mp4" << "auto_h264" << "h264_nvenc" << true << false
                                                   << EncoderSet{"h264_nvenc", "libx264"} << "";
        // Even on a GPL engine the remaining LGPL encoders come first, and libx264 is the last
        // resort.
        QTest::newRow("next lgpl encoder first") << "standard_mp4" << "auto_h264" << "h264_nvenc" << true << true
                                                 << EncoderSet{"h264_nvenc", "libopenh264", "libx264"} << "libopenh264";
        // An encoder the user named is not swapped for another one, so a fallback needs the
        // automatic choice.
        QTest::newRow("explicit choice never") << "standard_mp4" << "h264_nvenc" << "h264_nvenc" << true << true
                                               << EncoderSet{"libx264"} << "";
        QTest::newRow("gpl profile never") << "cpu_h264_mp4_gpl" << "libx264" << "libx264" << true << true
                                           << EncoderSet{"libopenh264"} << "";
        QTest::newRow("no engine") << "standard_mp4" << "auto_h264" << "h264_nvenc" << false << true
                                   << EncoderSet{"libx264"} << "";
    }
    void fallback_encoder() {
        QFETCH(QString, profile);
        QFETCH(QString, choice);
        QFETCH(QString, primary);
        QFETCH(bool, has_engine);
        QFETCH(bool, gpl);
        QFETCH(EncoderSet, available);
        QFETCH(QString, fallback);
        // Without an engine the optional stays empty, and the row's gpl and available values are
        // not passed on at all.
        std::optional<ActiveEngine> engine;
        if (has_engine) engine = ActiveEngine{gpl, available};
        QCOMPARE(single_export_fallback_encoder(primary, export_profile(profile), *encoder_choice(choice), engine), fallback);
    }

    // The test uses a canvas of 1279×719 and a reference of 1919×1080, so nearly every row that
    // falls back to one of them also has to round an odd side.
    void output_dimensions_data() {
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<bool>("has_reference");
        QTest::addColumn<qint64>("width");
        QTest::addColumn<qint64>("height");
        // Odd sides grow by one and are not cut: 1281 becomes 1282 and 721 becomes 722. Video with
        // 4:2:0 chroma needs even sides.
        QTest::newRow("odd typed size grows") << "1281×721" << true << qint64(1282) << qint64(722);
        QTest::newRow("letter x") << "1280x720" << true << qint64(1280) << qint64(720);
        // The 1280 in the result is not the typed number. A label without a separator is ignored,
        // and the canvas width 1279 is rounded up to the same value, just as 719 becomes 720.
        QTest::newRow("no separator: canvas made even") << "1280" << true << qint64(1280) << qint64(720);
        QTest::newRow("sequence: canvas made even") << "シーケンスの解像度" << true << qint64(1280) << qint64(720);
        // The reference's width of 1919 is rounded up, so "source" means its size made even and
        // not its exact size.
        QTest::newRow("source") << "元動画" << true << qint64(1920) << qint64(1080);
        QTest::newRow("source without reference") << "元動画" << false << qint64(1280) << qint64(720);
        // A side that cannot be read counts as too small and becomes the minimum of 2, while the
        // readable side is kept. The label has a separator, so there is no fallback to the canvas.
        QTest::newRow("side not a number") << "wide×720" << true << qint64(2) << qint64(720);
        QTest::newRow("tiny sides") << "1×0" << true << qint64(2) << qint64(2);
        QTest::newRow("older canvas label") << "キャンバス" << true << qint64(1280) << qint64(720);
    }
    void output_dimensions() {
        QFETCH(QString, resolution);
        QFETCH(bool, has_reference);
        QFETCH(qint64, width);
        QFETCH(qint64, height);
        std::optional<VideoInfo> reference;
        if (has_reference) {
            reference = VideoInfo{};
            reference->width = 1919;
            reference->height = 1080;
        }
        // The optional goes in as it is, so the code under test has to handle a missing reference.
        const auto [w, h] = export_output_dimensions(resolution, reference, 1279, 719);
        QCOMPARE(w, width);
        QCOMPARE(h, height);
    }

    // The sequence's rate is 30000/1001, about 29.97, and the known reference rate is 25, so the
    // result shows which source was used.
    void output_fps_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("reference_fps");
        QTest::addColumn<double>("fps");
        QTest::newRow("sequence") << "シーケンス" << 25.0 << 30000.0 / 1001.0;
        // A typed rate stays the decimal it was, 59.94, and is not turned into 60000/1001. Exact
        // fractions are the business of normalized_export_fps_ratio.
        QTest::newRow("typed") << "59.94 fps" << 25.0 << 59.94;
        QTest::newRow("source") << "元動画" << 25.0 << 25.0;
        // A reference rate of zero means unknown, and the sequence's rate steps in. Passing zero
        // on would give an unusable output rate.
        QTest::newRow("source unknown") << "元動画" << 0.0 << 30000.0 / 1001.0;
        QTest::newRow("not a number") << "fast" << 25.0 << 30000.0 / 1001.0;
        // The number is read correctly and then raised to the minimum of 1, so this row differs
        // from an unreadable label, which gets the sequence's rate.
        QTest::newRow("at least one") << "0.5 fps" << 25.0 << 1.0;
    }
    void output_fps() {
        QFETCH(QString, label);
        QFETCH(double, reference_fps);
        QFETCH(double, fps);
        VideoInfo reference;
        reference.fps = reference_fps;
        // QCOMPARE compares doubles with a small relative tolerance, so the division 30000.0 /
        // 1001.0 need not match to the last bit.
        QCOMPARE(export_output_fps(label, reference, 30000, 1001), fps);
    }

    // The sequence here runs at 24000/1001, a rate that no preset or source row expects, so that
    // result means the code fell back to the sequence.
    void fps_ratio_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<double>("source_fps");
        QTest::addColumn<qint64>("num");
        QTest::addColumn<qint64>("den");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("empty is sequence") << "" << 0.0 << qint64(24000) << qint64(1001);
        // The label's decimal stands for the broadcast rate: the result is 30000/1001, not
        // 2997/100, which would drift against the source over a long export.
        QTest::newRow("preset") << "29.97 fps" << 0.0 << qint64(30000) << qint64(1001);
        QTest::newRow("preset 50") << "50 fps" << 0.0 << qint64(50) << qint64(1);
        // 30000/1001 is 29.97002997, so the measured 29.97003 is only about 0.00000003 away and
        // snaps to the preset's exact terms.
        QTest::newRow("source near preset") << "元動画" << 29.97003 << qint64(30000) << qint64(1001);
        QTest::newRow("source fraction") << "元動画" << 12.5 << qint64(25) << qint64(2);
        // No preset is near this rate, so a fraction is searched for: 15000 / 1001 = 14.985014985.
        // The limit on the denominator must therefore allow at least 1001.
        QTest::newRow("source limited denominator") << "元動画" << 14.985014985 << qint64(15000) << qint64(1001);
        QTest::newRow("source zero") << "元動画" << 0.0 << qint64(24000) << qint64(1001);
        QTest::newRow("source negative") << "元動画" << -25.0 << qint64(24000) << qint64(1001);
        // NaN compares false with everything, so a test such as fps <= 0 would let it through. It
        // needs a check of its own, as does the infinite rate below.
        QTest::newRow("source nan") << "元動画" << nan << qint64(24000) << qint64(1001);
        QTest::newRow("source infinite") << "元動画" << inf << qint64(24000) << qint64(1001);
        // The label holds a plain number but is not parsed. Only known labels count here, whereas
        // export_output_fps reads a number such as "0.5 fps" from the label.
        QTest::newRow("unknown label") << "120 fps" << 0.0 << qint64(24000) << qint64(1001);
    }
    void fps_ratio() {
        QFETCH(QString, label);
        QFETCH(double, source_fps);
        QFETCH(qint64, num);
        QFETCH(qint64, den);
        const auto ratio = normalized_export_fps_ratio(label, 24000, 1001, source_fps);
        QCOMPARE(ratio.first, num);
        QCOMPARE(ratio.second, den);
    }

    // Each term is raised to at least 1 on its own, so 0 / -3 becomes 1 / 1. This keeps a zero or
    // negative denominator out of the later arithmetic.
    void sequence_ratio_terms_at_least_one() {
        QCOMPARE(normalized_export_fps_ratio("シーケンス", 0, -3), std::make_pair(std::int64_t(1), std::int64_t(1)));
    }

    void settings_from_document() {
        // The document mixes good values with ones that need repair: an unknown rate mode, numbers
        // out of range, a bitrate stored as text and a flag stored as the number 0.
        const Json stored = json_parse(std::string_view(R"({
            "export_profile": "high_quality_mov", "preset": "カスタム", "resolution": "1920×1080",
            "fps": "25 fps", "encoder": "ProRes 422 HQ", "export_speed": "画質優先", "rate_mode": "bogus",
            "quality": 99, "bitrate": "150", "audio_bitrate": "320 kbps", "normalize": false,
            "faststart": false, "trim_trailing_blank": 0, "transition": "暗転", "transition_duration": 9,
            "output_dir": "/tmp/out", "output_name": "final"})"));
        const ExportSettings s = ExportSettings::from_output_settings(stored);
        QCOMPARE(s.profile_key, QStringLiteral("high_quality_mov"));
        QCOMPARE(s.preset, QStringLiteral("カスタム"));
        QCOMPARE(s.resolution, QStringLiteral("1920×1080"));
        QCOMPARE(s.fps, QStringLiteral("25 fps"));
        // The document holds the encoder's display label, and the settings hold its key, so older
        // or readable labels are translated on the way in.
        QCOMPARE(s.encoder, QStringLiteral("prores_hq"));
        QCOMPARE(s.export_speed, QStringLiteral("画質優先"));
        QCOMPARE(s.rate_mode, QStringLiteral("画質指定"));  // not an item: unchanged
        // 99 is cut to 51, the top of the quality scale. In the same way the text "150" is read as
        // a number and raised to the lowest bitrate of 200, and the transition of 9 seconds is cut
        // to 5.
        QCOMPARE(s.quality, 51);
        QCOMPARE(s.bitrate_kbps, 200);
        QCOMPARE(s.audio_bitrate, QStringLiteral("320 kbps"));
        QVERIFY(!s.normalize && !s.faststart && !s.trim_trailing_blank);
        QCOMPARE(s.transition, QStringLiteral("暗転"));
        QCOMPARE(s.transition_duration_seconds, 5.0);
        QCOMPARE(s.output_name, QStringLiteral("final"));
        // An empty document must give the same settings as a fresh object, field by field, so a
        // default changed in one place only fails here.
        QCOMPARE(ExportSettings::from_output_settings(Json::object()), ExportSettings{});
    }

    void stored_settings_migrate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("profile_key");
        QTest::addColumn<QString>("encoder");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QString>("fps");
        // No profile is stored, so it is worked out from the encoder: the label "CPU / libx265"
        // leads to the HEVC profile. Starting from the default profile instead would lose the
        // user's encoder.
        QTest::newRow("profile derived from libx265") << R"({"encoder": "CPU / libx265"})" << "cpu_hevc_mp4_gpl" << "libx265"
                                                      << "シーケンスの解像度" << "シーケンス";
        // When both are stored and do not fit, the profile wins and the encoder becomes that
        // profile's own, here ffv1.
        QTest::newRow("encoder outside the profile") << R"({"export_profile": "lossless_master_mkv", "encoder": "h264_qsv"})"
                                                     << "lossless_master_mkv" << "ffv1" << "シーケンスの解像度" << "シーケンス";
        // A saved project's old "元動画" rate is read as the sequence's when the
        // document is opened; these settings are the controls as they stand, so
        // a rate the user picked now stays the source's.
        QTest::newRow("older resolution label, the source rate kept")
            << R"({"resolution": "キャンバス", "fps": "元動画"})" << "standard_mp4" << "auto_h264" << "シーケンスの解像度" << "元動画";
        // The unknown profile becomes the standard one first, and the encoder is checked against
        // that, so prores_hq gives way to the automatic choice.
        QTest::newRow("unknown profile") << R"({"export_profile": "webm", "encoder": "prores_hq"})" << "standard_mp4"
                                         << "auto_h264" << "シーケンスの解像度" << "シーケンス";
        // An array parses as valid JSON but has no fields to read. It gives the defaults and
        // raises no error.
        QTest::newRow("not an object") << "[1, 2]" << "standard_mp4" << "auto_h264" << "シーケンスの解像度" << "シーケンス";
    }
    void stored_settings_migrate() {
        QFETCH(QString, stored);
        QFETCH(QString, profile_key);
        QFETCH(QString, encoder);
        QFETCH(QString, resolution);
        QFETCH(QString, fps);
        const ExportSettings s = ExportSettings::from_output_settings(json_parse(stored));
        QCOMPARE(s.profile_key, profile_key);
        QCOMPARE(s.encoder, encoder);
        QCOMPARE(s.resolution, resolution);
        QCOMPARE(s.fps, fps);
    }

    // A planned key decides first, then the setting, then the profile's default. An empty planned
    // key means that no job is exporting.
    void choice_in_force() {
        ExportSettings s;
        s.profile_key = "lossless_master_mkv";
        s.encoder = "nonsense";
        const ExportProfile &dialog_profile = profile_in_force({}, s);
        QCOMPARE(dialog_profile.key, QStringLiteral("lossless_master_mkv"));
        // "nonsense" matches no encoder, so the lossless profile's default, ffv1, is used and the
        // caller still gets a valid choice.
        QCOMPARE(encoder_choice_in_force({}, s, dialog_profile).key, QStringLiteral("ffv1"));
        // The planned profile and choice win while a job exports.
        const ExportProfile &planned = profile_in_force("cpu_h264_mp4_gpl", s);
        QCOMPARE(planned.key, QStringLiteral("cpu_h264_mp4_gpl"));
        QCOMPARE(encoder_choice_in_force("libx264", s, planned).key, QStringLiteral("libx264"));
        s.encoder = "CPU / libx265";
        // An unknown planned key counts as none, and the setting's label is resolved to libx265.
        // The profile passed in is cpu_h264_mp4_gpl, so the setting is not forced back to that
        // profile's default here.
        QCOMPARE(encoder_choice_in_force("not-a-key", s, planned).key, QStringLiteral("libx265"));
    }

    void ffmpeg_accepts_built_arguments_data() {
        QTest::addColumn<QString>("profile_key");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("rate_mode");
        QTest::addColumn<QString>("filename");
        // The name is full of characters that shells or ffmpeg's filter syntax treat as special.
        // It must reach ffmpeg as one untouched argument.
        QTest::newRow("mp4 auto") << "standard_mp4" << "auto_h264" << RATE_MODE_QUALITY << "it's [a],b;c:d=e.mp4";
        QTest::newRow("mp4 x264 bitrate") << "cpu_h264_mp4_gpl" << "libx264" << RATE_MODE_BITRATE << "x264.mp4";
        QTest::newRow("mp4 hevc") << "cpu_hevc_mp4_gpl" << "libx265" << RATE_MODE_QUALITY << "hevc.mp4";
        QTest::newRow("mov prores") << "high_quality_mov" << "prores_hq" << RATE_MODE_QUALITY << "prores.mov";
        QTest::newRow("mkv ffv1") << "lossless_master_mkv" << "ffv1" << RATE_MODE_QUALITY << "master.mkv";
    }
    void ffmpeg_accepts_built_arguments() {
        QFETCH(QString, profile_key);
        // Without the tools there is nothing to check, so the row is skipped and not failed. This
        // comes before any file or directory is made.
        if (testing::find_program("ffmpeg").isEmpty() || testing::find_program("ffprobe").isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        QFETCH(QString, choice);
        QFETCH(QString, rate_mode);
        QFETCH(QString, filename);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const ExportProfile &profile = export_profile(profile_key);
        const ExportEncoderChoice chosen = *encoder_choice(choice);
        // Debian's ffmpeg: the automatic choice resolves to libx264.
        const SelectedEncoder selected = velmora::selected_encoder(
            {profile, chosen, {}, EncoderSet{"libx264", "libx265", "prores_ks", "ffv1"}, EXPORT_SPEED_FAST});
        // Apart from the rate mode these are the default settings, so the test also shows that
        // ffmpeg accepts the default quality, bitrate and audio values.
        ExportSettings settings;
        settings.rate_mode = rate_mode;
        const QString output = dir.filePath(filename);
        // Both inputs are generated, so no media files are needed. At 25 frames a second, 0.4
        // seconds is 10 frames, enough for a valid file while keeping even the slow encoders
        // quick, and both sides of 64x36 are even.
        QStringList args{"-f", "lavfi", "-i", "testsrc2=size=64x36:rate=25:duration=0.4",
                         "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=0.4", "-shortest"};
        args += output_arguments(profile, chosen, selected, settings);
        args << output;
        QString error;
        // On failure the message holds the full argument list and ffmpeg's own error, so the
        // command can be repeated by hand.
        QVERIFY2(testing::run_ffmpeg(args, &error), qPrintable(args.join(' ') + "\n" + error));
        const QJsonObject probed = probe(output);
        const QStringList formats = probed["format"].toObject()["format_name"].toString().split(',');
        // ffprobe names a container by a comma-separated list of aliases, such as mov,mp4,m4a, so
        // one alias known to the profile is enough.
        QVERIFY2(std::any_of(formats.begin(), formats.end(), [&](const QString &f) { return profile.validation_format_names.count(f); }),
                 qPrintable(formats.join(',')));
        // Each stream in the file is checked, and one that is not video is held to the profile's
        // audio codecs. An unexpected extra stream, such as data, would therefore fail.
        for (const auto &stream : probed["streams"].toArray()) {
            const QJsonObject s = stream.toObject();
            const QString codec = s["codec_name"].toString();
            const auto &expected = s["codec_type"].toString() == "video" ? profile.validation_video_codecs
                                                                          : profile.validation_audio_codecs;
            QVERIFY2(expected.count(codec), qPrintable(codec));
        }
    }
};

// These tests make no widgets, so the application object without a GUI is enough and they run
// without a display. The .moc include after it is needed because the Q_OBJECT class is defined in
// a .cpp file.
QTEST_GUILESS_MAIN(TestExportSettings)
#include "tst_export_settings.moc"
