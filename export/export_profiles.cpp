/*
 * Builds the constant tables of encoders, profiles and presets on first use, and answers lookups,
 * file naming and size estimates from them. Profiles refer to encoders by key, so a default
 * encoder is found by going from the profile's first candidate to the encoder table. The label
 * lists and the profile order are derived from the main tables, except the hand-written legacy
 * labels. Profile and preset lookups hand out references or pointers into tables that live until
 * the program ends, while encoder lookups return copies. The tables copy namespace-level strings,
 * so their first use must come after static initialisation.
 */
#include "export/export_profiles.h"

#include "core/numeric.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

const QString LGPL = QStringLiteral("lgpl");
const QString GPL = QStringLiteral("gpl");

// The initialiser is positional and must follow the member order of ExportEncoderChoice. Text goes
// through fromUtf8 because the labels hold Japanese characters. An empty pixel format leaves the
// choice to the profile.
ExportEncoderChoice choice(const char *key, const char *label, const char *codec, QStringList options = {},
                           const char *pixel_format = "", const QString &license = LGPL, bool rate_control = true) {
    return ExportEncoderChoice{QString::fromUtf8(key),     QString::fromUtf8(label),       QString::fromUtf8(codec),
                               std::move(options),         QString::fromUtf8(pixel_format), license,
                               rate_control};
}

// Shared by the MP4 and MOV profiles, and by the GPL profiles through copying, so a change here
// reaches four of the five.
const std::set<QString> MP4_FAMILY{"3g2", "3gp", "m4a", "mj2", "mov", "mp4"};

}  // namespace

const std::vector<ExportEncoderChoice> &ENCODER_CHOICES() {
    static const std::vector<ExportEncoderChoice> table = [] {
        // Appended to each ProRes entry's options. Those three entries use the same codec and
        // differ only in the -profile:v number, so the codec name alone cannot tell them apart;
        // the key can.
        const QStringList prores_vendor{"-vendor", "apl0"};
        return std::vector<ExportEncoderChoice>{
            choice("auto_h264", "自動（推奨）", "auto"),
            choice("h264_nvenc", "NVIDIA / NVENC", "h264_nvenc"),
            choice("h264_qsv", "Intel / QSV", "h264_qsv"),
            choice("h264_amf", "AMD / AMF", "h264_amf"),
            choice("h264_mf", "Windows / Media Foundation", "h264_mf"),
            choice("libopenh264", "CPU / OpenH264", "libopenh264"),
            choice("libx264", "CPU / libx264（H.264・GPL）", "libx264", {}, "", GPL),
            choice("libx265", "CPU / libx265（HEVC・GPL）", "libx265", {"-tag:v", "hvc1"}, "", GPL),
            choice("prores_lt", "ProRes 422 LT", "prores_ks", QStringList{"-profile:v", "1"} + prores_vendor,
                   "yuv422p10le", LGPL, false),
            choice("prores_422", "ProRes 422", "prores_ks", QStringList{"-profile:v", "2"} + prores_vendor,
                   "yuv422p10le", LGPL, false),
            choice("prores_hq", "ProRes 422 HQ", "prores_ks", QStringList{"-profile:v", "3"} + prores_vendor,
                   "yuv422p10le", LGPL, false),
            choice("ffv1", "FFV1（可逆）", "ffv1", {"-level", "3", "-coder", "1", "-context", "1", "-slicecrc", "1"},
                   "yuv422p10le", LGPL, false),
        };
    }();
    return table;
}

const std::vector<ExportProfile> &EXPORT_PROFILES() {
    // Position carries meaning: the first profile is the answer of export_profile for unknown
    // text, and the order is also that of PROFILE_ORDER.
    static const std::vector<ExportProfile> table = [] {
        ExportProfile mp4;
        mp4.key = STANDARD_MP4;
        mp4.label = QStringLiteral("標準 MP4");
        mp4.extension = QStringLiteral(".mp4");
        mp4.muxer = QStringLiteral("mp4");
        // The first entry is the default encoder. Each name must be a key in ENCODER_CHOICES, as
        // default_encoder_choice dereferences its lookup unchecked.
        mp4.video_encoder_candidates = {"auto_h264", "h264_nvenc", "h264_qsv", "h264_amf", "h264_mf", "libopenh264"};
        mp4.audio_encoder = QStringLiteral("aac");
        mp4.pixel_format = QStringLiteral("yuv420p");
        mp4.faststart_allowed = true;
        mp4.chunk_extension = mp4.extension;
        mp4.validation_format_names = MP4_FAMILY;
        mp4.validation_video_codecs = {"h264"};
        mp4.validation_audio_codecs = {"aac"};

        // faststart_allowed stays false here and for MKV, which makes the portable preset code
        // store faststart as false for both.
        ExportProfile mov;
        mov.key = HIGH_QUALITY_MOV;
        mov.label = QStringLiteral("高品質 MOV");
        mov.extension = QStringLiteral(".mov");
        mov.muxer = QStringLiteral("mov");
        mov.video_encoder_candidates = {"prores_lt", "prores_422", "prores_hq"};
        mov.audio_encoder = QStringLiteral("pcm_s24le");
        mov.audio_options = {"-ar", "48000"};
        mov.pixel_format = QStringLiteral("yuv422p10le");
        mov.chunk_extension = mov.extension;
        mov.validation_format_names = MP4_FAMILY;
        mov.validation_video_codecs = {"prores"};
        mov.validation_audio_codecs = {"pcm_s24le"};

        ExportProfile mkv;
        mkv.key = LOSSLESS_MASTER_MKV;
        mkv.label = QStringLiteral("可逆マスター MKV");
        mkv.extension = QStringLiteral(".mkv");
        mkv.muxer = QStringLiteral("matroska");
        mkv.video_encoder_candidates = {"ffv1"};
        mkv.audio_encoder = QStringLiteral("flac");
        mkv.audio_options = {"-compression_level:a", "8", "-sample_fmt", "s32"};
        mkv.pixel_format = QStringLiteral("yuv422p10le");
        mkv.lossless = true;
        mkv.chunk_extension = mkv.extension;
        mkv.validation_format_names = {"matroska", "webm"};
        mkv.validation_video_codecs = {"ffv1"};
        mkv.validation_audio_codecs = {"flac"};

        // Must follow the last assignment to mp4, since the copy takes the muxer, audio settings,
        // faststart and validation sets as they stand at this point.
        ExportProfile x264 = mp4;
        x264.key = CPU_H264_MP4_GPL;
        x264.label = QStringLiteral("CPU H.264 MP4（GPL）");
        x264.video_encoder_candidates = {"libx264"};
        x264.license_requirement = GPL;

        // Copied from x264, so the GPL requirement comes along.
        ExportProfile x265 = x264;
        x265.key = CPU_HEVC_MP4_GPL;
        x265.label = QStringLiteral("CPU HEVC MP4（GPL）");
        x265.video_encoder_candidates = {"libx265"};
        // Needed because the copy still expects h264, which would not match the stream that
        // libx265 writes.
        x265.validation_video_codecs = {"hevc"};

        return std::vector<ExportProfile>{mp4, mov, mkv, x264, x265};
    }();
    return table;
}

const QStringList &PROFILE_ORDER() {
    static const QStringList order = [] {
        QStringList keys;
        for (const ExportProfile &profile : EXPORT_PROFILES()) keys << profile.key;
        return keys;
    }();
    return order;
}

// The short names are for display only. export_profile knows keys and long labels, so passing it
// "MOV" would give standard MP4.
QString ExportProfile::ui_label() const {
    if (key == STANDARD_MP4) return QStringLiteral("MP4");
    if (key == HIGH_QUALITY_MOV) return QStringLiteral("MOV");
    if (key == LOSSLESS_MASTER_MKV) return QStringLiteral("MKV");
    return label;
}

QString ExportProfile::file_filter() const { return ui_label() + QStringLiteral(" (*") + extension + QStringLiteral(")"); }

// Holds the long labels, not the ui_label texts. A list of pairs keeps the table order, which a
// sorted map would lose.
const QList<std::pair<QString, QString>> &PROFILE_LABEL_TO_KEY() {
    static const QList<std::pair<QString, QString>> map = [] {
        QList<std::pair<QString, QString>> out;
        for (const ExportProfile &profile : EXPORT_PROFILES()) out.append({profile.label, profile.key});
        return out;
    }();
    return map;
}

const QList<std::pair<QString, QString>> &ENCODER_LABEL_TO_KEY() {
    static const QList<std::pair<QString, QString>> map = [] {
        QList<std::pair<QString, QString>> out;
        for (const ExportEncoderChoice &c : ENCODER_CHOICES()) out.append({c.label, c.key});
        return out;
    }();
    return map;
}

// The first six labels equal the current ones, and encoder_choice searches the current list first,
// so in that lookup only the two short CPU labels are ever decided here.
const QList<std::pair<QString, QString>> &LEGACY_ENCODER_LABEL_TO_KEY() {
    static const QList<std::pair<QString, QString>> map{
        {QStringLiteral("自動（推奨）"), QStringLiteral("auto_h264")},
        {QStringLiteral("NVIDIA / NVENC"), QStringLiteral("h264_nvenc")},
        {QStringLiteral("Intel / QSV"), QStringLiteral("h264_qsv")},
        {QStringLiteral("AMD / AMF"), QStringLiteral("h264_amf")},
        {QStringLiteral("Windows / Media Foundation"), QStringLiteral("h264_mf")},
        {QStringLiteral("CPU / OpenH264"), QStringLiteral("libopenh264")},
        {QStringLiteral("CPU / libx264"), QStringLiteral("libx264")},
        {QStringLiteral("CPU / libx265"), QStringLiteral("libx265")},
    };
    return map;
}

const QStringList &LGPL_H264_ENCODER_PRIORITY() {
    // auto_h264 is left out because it stands for the choice itself, and libx264 because it is
    // GPL.
    static const QStringList order{"h264_nvenc", "h264_qsv", "h264_amf", "h264_mf", "libopenh264"};
    return order;
}

const std::vector<ExportPreset> &PRESETS() {
    // Entries are positional in the member order of ExportPreset. Quality and bitrate are both
    // filled whatever the rate mode: the 480p entry selects the bitrate mode with 1200 yet still
    // carries quality 25.
    static const std::vector<ExportPreset> table{
        {DEFAULT_EXPORT_PRESET_NAME,
         QStringLiteral("シーケンスの解像度を維持する標準設定です。奇数寸法は動画互換性のため最大1px補完します。"),
         QStringLiteral("シーケンスの解像度"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"), 22, 2500,
         QStringLiteral("160 kbps"), true},
        {QStringLiteral("720p（HD・推奨）"), QStringLiteral("画質、処理負荷、ファイル容量のバランスを重視した標準設定です。"),
         QStringLiteral("1280×720"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"), 22, 2500,
         QStringLiteral("160 kbps"), true},
        {QStringLiteral("1080p（フルHD）"), QStringLiteral("フルHDで細部を維持したい場合の設定です。"),
         QStringLiteral("1920×1080"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"), 20, 5000,
         QStringLiteral("192 kbps"), true},
        {QStringLiteral("2160p（4K UHD）"),
         QStringLiteral("4K UHDで書き出します。低解像度シーケンスではアップスケールになります。"),
         QStringLiteral("3840×2160"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"), 20, 20000,
         QStringLiteral("192 kbps"), true},
        {QStringLiteral("480p（SD・軽量）"), QStringLiteral("処理負荷とファイル容量を抑える軽量設定です。"),
         QStringLiteral("854×480"), QStringLiteral("29.97 fps"), QStringLiteral("ビットレート指定"), 25, 1200,
         QStringLiteral("128 kbps"), true},
        {QStringLiteral("シーケンスの解像度（高画質）"), QStringLiteral("シーケンスの解像度を維持し、再圧縮による劣化を抑えます。"),
         QStringLiteral("シーケンスの解像度"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"), 18, 6000,
         QStringLiteral("192 kbps"), false},
        {CUSTOM_EXPORT_PRESET_NAME, QStringLiteral("解像度、画質またはビットレートなどを個別に指定できます。"),
         std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    return table;
}

// The name must match exactly, without trimming. The custom preset is found like the others but
// all its values are empty, so check each optional before reading it. The caller must not delete
// the pointer.
const ExportPreset *export_preset(const QString &name) {
    for (const ExportPreset &preset : PRESETS())
        if (preset.name == name) return &preset;
    return nullptr;
}

// Keys are tried before labels, so a label can never hide a key. The result cannot signal failure;
// a caller that must detect unknown text has to compare it with the returned key and label.
const ExportProfile &export_profile(const QString &value) {
    const QString text = value.trimmed();
    const auto &profiles = EXPORT_PROFILES();
    for (const ExportProfile &profile : profiles)
        if (profile.key == text) return profile;
    for (const auto &[label, key] : PROFILE_LABEL_TO_KEY()) {
        if (label != text) continue;
        for (const ExportProfile &profile : profiles)
            if (profile.key == key) return profile;
    }
    return profiles.front();
}

std::optional<ExportEncoderChoice> encoder_choice(const QString &value) {
    const QString text = value.trimmed();
    const auto by_key = [](const QString &key) -> std::optional<ExportEncoderChoice> {
        for (const ExportEncoderChoice &c : ENCODER_CHOICES())
            if (c.key == key) return c;
        return std::nullopt;
    };
    if (auto found = by_key(text)) return found;
    // Current labels come before legacy ones. "CPU / libx265" is absent from the first list,
    // matches in the second and is then resolved by key to the full current entry.
    for (const auto *map : {&ENCODER_LABEL_TO_KEY(), &LEGACY_ENCODER_LABEL_TO_KEY()}) {
        for (const auto &[label, key] : *map)
            if (label == text) return by_key(key);
    }
    return std::nullopt;
}

// The profile needs at least one candidate that names a table entry; with an empty list, value(0)
// gives an empty string, the lookup finds nothing and the dereference is undefined.
ExportEncoderChoice default_encoder_choice(const ExportProfile &profile) {
    // Every profile's first candidate is a key of the choice table.
    return *encoder_choice(profile.video_encoder_candidates.value(0));
}

// Folders are dropped and the typed suffix is replaced, whatever it was: "out/clip.v2.mov" with an
// MP4 profile gives "clip.v2.mp4", and "videos/" gives "videos.mp4".
QString normalized_output_filename(const QString &value, const ExportProfile &profile, const QString &fallback_stem) {
    QString path = value.trimmed();
    while (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))) path.chop(1);
    // Both separators count on every platform. With neither present the result is -1, so the name
    // starts at index 0 and the whole text is kept.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    QString name = path.mid(cut + 1);
    // "." and ".." name folders, never a file.
    if (name == QStringLiteral(".") || name == QStringLiteral("..")) name.clear();
    if (name.isEmpty()) name = fallback_stem;
    QString stem = name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 does not start a suffix, so ".hidden" becomes ".hidden.mp4" instead of
    // losing its whole name.
    if (dot > 0) stem = name.left(dot);
    if (stem.isEmpty()) stem = fallback_stem;
    return stem + profile.extension;
}

// Computes bytes per second for picture and sound, multiplies by the duration and adds a margin of
// 12, 8 or 10 percent depending on the branch. The bitrate arguments matter only in the MP4
// branch.
std::int64_t estimated_output_bytes(const ExportProfile &profile, std::int64_t duration_ms, std::int64_t width,
                                    std::int64_t height, double fps, const QString &encoder_key,
                                    std::int64_t video_bitrate_kbps, std::int64_t audio_bitrate_kbps) {
    const double seconds = std::max(0.001, double(duration_ms) / 1000.0);
    // The finite check is needed for infinity, which std::max would let through into the result.
    const double fps_value = std::isfinite(fps) ? std::max(1.0, fps) : 1.0;
    // Each factor is converted before multiplying, so large dimensions cannot overflow 64-bit
    // integers, and zero or negative ones count as 1.
    const double pixel_rate = double(std::max<std::int64_t>(1, width)) * double(std::max<std::int64_t>(1, height)) * fps_value;
    // Testing the muxer instead of the key covers the standard and both GPL MP4 profiles.
    if (profile.muxer == QStringLiteral("mp4")) {
        double video = 0.0;
        if (video_bitrate_kbps > 0) {
            video = double(video_bitrate_kbps) * 1000.0 / 8.0;
        } else {
            // Used when no bitrate is given. 1920×1080 at 30 fps is 62208000 pixels per second,
            // giving 1244160 bytes per second at 0.16 and 855360 at 0.11; small pictures are held
            // at the floor of 500000.
            const double bits_per_pixel = profile.key == CPU_HEVC_MP4_GPL ? 0.11 : 0.16;
            video = std::max(500000.0, pixel_rate * bits_per_pixel / 8.0);
        }
        const double audio = double(std::max<std::int64_t>(64, audio_bitrate_kbps)) * 1000.0 / 8.0;
        // Ten seconds at 2500 kbps video and 192 kbps audio: (312500 + 24000) × 10 × 1.12 =
        // 3768800 bytes.
        return round_half_even_int(seconds * (video + audio) * 1.12);
    }
    if (profile.key == HIGH_QUALITY_MOV) {
        // Applies to prores_422 and to any key not matched below.
        double target_mbit = 147.0;
        if (encoder_key == QStringLiteral("prores_lt")) target_mbit = 102.0;
        else if (encoder_key == QStringLiteral("prores_hq")) target_mbit = 220.0;
        // The divisor is 1920 × 1080 × 30, the pixel rate at which the megabit figures apply
        // unscaled; 3840×2160 at 30 fps gives a scale of 4.
        const double scale = pixel_rate / 62208000.0;
        // 288000 bytes per second: 48 kHz stereo 24-bit PCM.
        return round_half_even_int(seconds * (target_mbit * scale * 1000000.0 / 8.0 + 288000.0) * 1.08);
    }
    // Reached by every profile not handled above, which in the table is MKV alone. One second of
    // 1920×1080 at 30 fps gives 80870400 bytes here, and 89063040 after the fixed addition and
    // margin.
    const double video = pixel_rate * 2.0 * 0.65;
    return round_half_even_int(seconds * (video + 96000.0) * 1.1);
}

}  // namespace velmora
