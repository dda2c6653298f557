/*
 * Holds the tables of encoders, export profiles, presets and combo texts, and applies stored
 * output settings with their help. The catalog methods search the encoder and profile rows, and
 * the choice lists for presets and encoders are drawn from the same tables. apply_output_settings
 * has plan_output_settings migrate the stored object through the catalog, then lays the plan over
 * a copy of the current settings, the preset before the single values. The tables are built on
 * first use and only read afterwards.
 */
#include "document/output_settings_defaults.h"

#include <algorithm>

namespace velmora {
namespace {

// Row order is the order in which output_settings_choices("encoder") lists the labels. An older
// label is matched on reading only; what comes back carries the current label.
struct EncoderRow {
    EncoderChoiceRef choice;
    QStringList older_labels;  // labels older projects and presets stored
};

const QList<EncoderRow> &encoder_rows() {
    static const QList<EncoderRow> rows = {
        {{QStringLiteral("auto_h264"), QStringLiteral("自動（推奨）")}, {}},
        {{QStringLiteral("h264_nvenc"), QStringLiteral("NVIDIA / NVENC")}, {}},
        {{QStringLiteral("h264_qsv"), QStringLiteral("Intel / QSV")}, {}},
        {{QStringLiteral("h264_amf"), QStringLiteral("AMD / AMF")}, {}},
        {{QStringLiteral("h264_mf"), QStringLiteral("Windows / Media Foundation")}, {}},
        {{QStringLiteral("libopenh264"), QStringLiteral("CPU / OpenH264")}, {}},
        {{QStringLiteral("libx264"), QStringLiteral("CPU / libx264（H.264・GPL）")}, {QStringLiteral("CPU / libx264")}},
        {{QStringLiteral("libx265"), QStringLiteral("CPU / libx265（HEVC・GPL）")}, {QStringLiteral("CPU / libx265")}},
        {{QStringLiteral("prores_lt"), QStringLiteral("ProRes 422 LT")}, {}},
        {{QStringLiteral("prores_422"), QStringLiteral("ProRes 422")}, {}},
        {{QStringLiteral("prores_hq"), QStringLiteral("ProRes 422 HQ")}, {}},
        {{QStringLiteral("ffv1"), QStringLiteral("FFV1（可逆）")}, {}},
    };
    return rows;
}

// Each encoder key needs a row in encoder_rows(), because profile_encoders leaves out a key it
// cannot resolve. plan_output_settings falls back to the first one when the stored encoder does
// not belong to the profile.
struct ProfileRow {
    QString key;
    QString label;
    QStringList encoder_keys;  // the default first
};

const QList<ProfileRow> &profile_rows() {
    static const QList<ProfileRow> rows = {
        {QStringLiteral("standard_mp4"), QStringLiteral("標準 MP4"),
         {QStringLiteral("auto_h264"), QStringLiteral("h264_nvenc"), QStringLiteral("h264_qsv"),
          QStringLiteral("h264_amf"), QStringLiteral("h264_mf"), QStringLiteral("libopenh264")}},
        {QStringLiteral("high_quality_mov"), QStringLiteral("高品質 MOV"),
         {QStringLiteral("prores_lt"), QStringLiteral("prores_422"), QStringLiteral("prores_hq")}},
        {QStringLiteral("lossless_master_mkv"), QStringLiteral("可逆マスター MKV"), {QStringLiteral("ffv1")}},
        {QStringLiteral("cpu_h264_mp4_gpl"), QStringLiteral("CPU H.264 MP4（GPL）"), {QStringLiteral("libx264")}},
        {QStringLiteral("cpu_hevc_mp4_gpl"), QStringLiteral("CPU HEVC MP4（GPL）"), {QStringLiteral("libx265")}},
    };
    return rows;
}

bool offers(const char *key, const QString &text) { return output_settings_choices(key).contains(text); }

}  // namespace

const QList<ExportPresetValues> &builtin_export_presets() {
    // The two bare numbers of a row are quality and bitrate, in that order; both are filled
    // whichever rate mode the row selects, so the 480p row carries 25 beside its 1200.
    // apply_output_settings copies these texts without asking offers(), so they have to match the
    // combo lists below exactly.
    static const QList<ExportPresetValues> presets = {
        {QStringLiteral("標準（シーケンスの解像度・推奨）"), QStringLiteral("シーケンスの解像度"), QStringLiteral("シーケンス"),
         QStringLiteral("画質指定"), 22, 2500, QStringLiteral("160 kbps"), true},
        {QStringLiteral("720p（HD・推奨）"), QStringLiteral("1280×720"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"),
         22, 2500, QStringLiteral("160 kbps"), true},
        {QStringLiteral("1080p（フルHD）"), QStringLiteral("1920×1080"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"),
         20, 5000, QStringLiteral("192 kbps"), true},
        {QStringLiteral("2160p（4K UHD）"), QStringLiteral("3840×2160"), QStringLiteral("シーケンス"), QStringLiteral("画質指定"),
         20, 20000, QStringLiteral("192 kbps"), true},
        {QStringLiteral("480p（SD・軽量）"), QStringLiteral("854×480"), QStringLiteral("29.97 fps"),
         QStringLiteral("ビットレート指定"), 25, 1200, QStringLiteral("128 kbps"), true},
        {QStringLiteral("シーケンスの解像度（高画質）"), QStringLiteral("シーケンスの解像度"), QStringLiteral("シーケンス"),
         QStringLiteral("画質指定"), 18, 6000, QStringLiteral("192 kbps"), false},
        {QStringLiteral("カスタム"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         std::nullopt},
    };
    return presets;
}

// "カスタム" is found like the others but has no values, which differs from nullopt for a name that is
// not in the table.
std::optional<ExportPresetValues> builtin_export_preset(const QString &name) {
    for (const ExportPresetValues &preset : builtin_export_presets()) {
        if (preset.name == name) return preset;
    }
    return std::nullopt;
}

QStringList output_settings_choices(const char *key) {
    // The string_view makes the comparisons below go by content, where char pointers would compare
    // addresses. It also means that key must not be null.
    const std::string_view k(key);
    if (k == "preset") {
        QStringList names;
        for (const ExportPresetValues &preset : builtin_export_presets()) names << preset.name;
        return names;
    }
    if (k == "encoder") {
        QStringList labels;
        for (const EncoderRow &row : encoder_rows()) labels << row.choice.label;
        return labels;
    }
    if (k == "resolution")
        return {QStringLiteral("シーケンスの解像度"), QStringLiteral("元動画"), QStringLiteral("3840×2160"),
                QStringLiteral("1920×1080"), QStringLiteral("1280×720"), QStringLiteral("854×480"), QStringLiteral("640×360")};
    if (k == "fps")
        return {QStringLiteral("シーケンス"), QStringLiteral("23.976 fps"), QStringLiteral("24 fps"), QStringLiteral("25 fps"),
                QStringLiteral("29.97 fps"), QStringLiteral("30 fps"), QStringLiteral("50 fps"), QStringLiteral("59.94 fps"),
                QStringLiteral("60 fps"), QStringLiteral("元動画")};
    if (k == "export_speed") return {QStringLiteral("速度優先（推奨）"), QStringLiteral("標準"), QStringLiteral("画質優先")};
    if (k == "preview_quality")
        return {QStringLiteral("超軽量プロキシ（480×270 / 15fps）"), QStringLiteral("軽量プロキシ（640×360 / 20fps）"),
                QStringLiteral("標準プロキシ（960×540 / 24fps）"), QStringLiteral("元動画")};
    if (k == "rate_mode") return {QStringLiteral("画質指定"), QStringLiteral("ビットレート指定")};
    if (k == "audio_bitrate")
        return {QStringLiteral("96 kbps"), QStringLiteral("128 kbps"), QStringLiteral("160 kbps"),
                QStringLiteral("192 kbps"), QStringLiteral("256 kbps"), QStringLiteral("320 kbps")};
    if (k == "transition")
        return {QStringLiteral("なし"), QStringLiteral("クロスディゾルブ"), QStringLiteral("暗転"), QStringLiteral("左ワイプ"),
                QStringLiteral("右ワイプ")};
    return {};
}

std::optional<EncoderChoiceRef> StandardOutputSettingsCatalog::encoder_choice(const QString &text) const {
    for (const EncoderRow &row : encoder_rows()) {
        // For example the stored "CPU / libx264" matches through older_labels and returns the key
        // libx264 with the label "CPU / libx264（H.264・GPL）". An empty text matches no row.
        if (text == row.choice.key || text == row.choice.label || row.older_labels.contains(text)) return row.choice;
    }
    return std::nullopt;
}

// Yields the key of an existing row in every case, since an unmatched text, the empty one
// included, becomes standard_mp4. profile_encoders therefore finds a row for each result of this
// method.
QString StandardOutputSettingsCatalog::export_profile(const QString &text) const {
    for (const ProfileRow &row : profile_rows()) {
        if (text == row.key || text == row.label) return row.key;
    }
    return QStringLiteral("standard_mp4");
}

QList<EncoderChoiceRef> StandardOutputSettingsCatalog::profile_encoders(const QString &profile_key) const {
    QList<EncoderChoiceRef> choices;
    // The order of encoder_keys is kept, so the front of the result is the profile's default. An
    // unknown profile key gives an empty list.
    for (const ProfileRow &row : profile_rows()) {
        if (row.key != profile_key) continue;
        for (const QString &key : row.encoder_keys) {
            if (auto choice = encoder_choice(key)) choices << *choice;
        }
    }
    return choices;
}

AppliedOutputSettings apply_output_settings(const OutputSettings &current, const Json &stored,
                                            const std::function<bool(const QString &)> &folder_exists) {
    const OutputSettingsApplication plan = plan_output_settings(stored, StandardOutputSettingsCatalog());
    AppliedOutputSettings applied;
    applied.requested_profile_key = plan.profile_key;
    applied.requested_encoder_key = plan.encoder_key;
    OutputSettings &s = applied.settings;
    // Starting from the current settings means that a combo text that is absent or not offered
    // leaves its field as it was, or as the preset has just set it.
    s = current;
    s.export_profile = plan.profile_key;

    // The preset goes first: its selection fills in its own values, which
    // the stored ones then override.
    if (!plan.preset.isEmpty() && offers("preset", plan.preset)) {
        s.preset = plan.preset;
        // Example: the stored preset "1080p（フルHD）" with only a stored quality of 24 sets
        // 1920×1080, 5000 and 192 kbps here, and its quality of 20 becomes 24 further down.
        if (const auto preset = builtin_export_preset(plan.preset)) {
            if (preset->resolution) s.resolution = *preset->resolution;
            if (preset->fps) s.fps = *preset->fps;
            if (preset->rate_mode) s.rate_mode = *preset->rate_mode;
            if (preset->quality) s.quality = *preset->quality;
            if (preset->bitrate) s.bitrate = *preset->bitrate;
            if (preset->audio_bitrate) s.audio_bitrate = *preset->audio_bitrate;
            if (preset->normalize) s.normalize = *preset->normalize;
        }
    }
    const auto set_combo = [](QString &field, const char *key, const QString &value) {
        if (!value.isEmpty() && offers(key, value)) field = value;
    };
    set_combo(s.resolution, "resolution", plan.resolution);
    set_combo(s.fps, "fps", plan.fps);
    // A profile's encoder list never stays on an encoder it does not offer.
    s.encoder = plan.encoder_label;
    set_combo(s.export_speed, "export_speed", plan.export_speed);
    set_combo(s.preview_quality, "preview_quality", plan.preview_quality);
    set_combo(s.rate_mode, "rate_mode", plan.rate_mode);
    set_combo(s.audio_bitrate, "audio_bitrate", plan.audio_bitrate);
    set_combo(s.transition, "transition", plan.transition);

    // An absent or unreadable number keeps the earlier value; a present one is forced into range,
    // so a quality of 60 becomes 51 and a bitrate of 100 becomes 200.
    if (plan.quality) s.quality = std::clamp<std::int64_t>(*plan.quality, 0, 51);
    if (plan.bitrate) s.bitrate = std::clamp<std::int64_t>(*plan.bitrate, 200, 100000);
    // The switches are assigned without a test: the plan holds true for one that is not stored,
    // and that replaces the current value and the preset's normalize as well.
    s.normalize = plan.normalize;
    s.faststart = plan.faststart;
    s.trim_trailing_blank = plan.trim_trailing_blank;
    s.paused_high_res_still = plan.paused_high_res_still;
    // The plan has already replaced a non-finite duration by 0.5, which matters because std::clamp
    // would hand a NaN through unchanged.
    s.transition_duration = std::clamp(plan.transition_duration, 0.05, 5.0);
    // An empty std::function throws when called, so folder_exists is tested first; without it, or
    // when it says no, the current folder stays.
    if (!plan.output_dir.isEmpty() && folder_exists && folder_exists(plan.output_dir)) s.output_dir = plan.output_dir;
    if (!plan.output_name.isEmpty()) s.output_name = plan.output_name;
    return applied;
}

}  // namespace velmora
