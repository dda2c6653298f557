// Portable export preset payloads (see export_preset_portable.h).

#include "export/export_preset_portable.h"

#include "document/project_document.h"
#include "export/export_profiles.h"
#include "services/portable_json.h"

#include <QStringList>

namespace velmora {

namespace {

// A member that must be text when present; `fallback` when absent.
std::optional<QString> portable_export_text(const Json &payload, const char *key, const QString &fallback) {
    // Absence and a wrong type must stay apart: a missing member yields the fallback, while an
    // explicit JSON null is present but no string, so it ends in the empty result that refuses the
    // payload.
    const auto it = payload.find(key);
    if (it == payload.end()) return fallback;
    if (!it->is_string()) return std::nullopt;
    return json_qstring(*it);
}

// A trimmed text member that must be one of `allowed`.
std::optional<QString> portable_export_choice(const Json &payload, const char *key, const QString &fallback,
                                              const QStringList &allowed) {
    // The fallback runs through the same trim and list check as a supplied text, so each caller's
    // default has to be an entry of its own list. The trimmed form is returned: " 24 fps " comes
    // out as "24 fps".
    const auto text = portable_export_text(payload, key, fallback);
    if (!text) return std::nullopt;
    const QString trimmed = text->trimmed();
    if (!allowed.contains(trimmed)) return std::nullopt;
    return trimmed;
}

// Only a present value is checked against the bounds; the fallback is returned as it is and must
// already lie within them.
std::optional<std::int64_t> portable_export_int(const Json &payload, const char *key, std::int64_t fallback,
                                                std::int64_t minimum, std::int64_t maximum) {
    const auto it = payload.find(key);
    if (it == payload.end()) return fallback;
    return portable_bounded_int(*it, minimum, maximum);
}

// The result has three states, so callers test whether it holds a value before reading it; a
// stored false is a valid answer, not a failure.
std::optional<bool> portable_export_flag(const Json &payload, const char *key, bool fallback) {
    const auto it = payload.find(key);
    if (it == payload.end()) return fallback;
    return portable_bool(*it);
}

}  // namespace

// Settles the encoder first, because it can decide the profile, and then lets the profile confirm
// or replace the encoder. The output is built only after every check has passed, so a refusal
// never yields a partial payload.
std::optional<Json> normalized_portable_export_preset_payload(const Json &payload) {
    if (!payload.is_object()) return std::nullopt;
    const auto format = payload.find("format");
    if (format == payload.end() || !format->is_string() || json_qstring(*format) != EXPORT_PRESET_PAYLOAD_FORMAT)
        return std::nullopt;
    // The range 1 to 1 accepts a single version, and a payload without the member is treated as
    // that version.
    if (const auto version = payload.find("version"); version != payload.end() && !portable_bounded_int(*version, 1, 1))
        return std::nullopt;

    // The encoder: its key, else (absent or empty) its label.
    Json encoder_value = Json(std::string());
    // Only an empty string gives way to the label. A key of another type is kept so that the
    // string check below refuses it, and a key of blanks is kept too, which then matches no
    // encoder.
    if (const auto key = payload.find("encoder_key"); key != payload.end() && !(key->is_string() && key->get_ref<const std::string &>().empty()))
        encoder_value = *key;
    else if (const auto label = payload.find("encoder"); label != payload.end())
        encoder_value = *label;
    // A wrong type refuses the payload, but an unknown name does not: it leaves the encoder empty
    // until the profile's default fills it.
    if (!encoder_value.is_string()) return std::nullopt;
    std::optional<ExportEncoderChoice> encoder = encoder_choice(json_qstring(encoder_value));

    // The profile, derived from a CPU encoder when the payload names none.
    auto profile_text = portable_export_text(payload, "export_profile", QString());
    if (!profile_text) return std::nullopt;
    QString profile_name = *profile_text;
    // Without this step an absent profile would resolve to standard MP4, whose candidates lack
    // libx264 and libx265, and the encoder would be swapped for auto_h264.
    if (profile_name.isEmpty() && encoder) {
        if (encoder->key == QLatin1String("libx264")) profile_name = CPU_H264_MP4_GPL;
        else if (encoder->key == QLatin1String("libx265")) profile_name = CPU_HEVC_MP4_GPL;
    }
    const ExportProfile &profile = export_profile(profile_name);
    // export_profile answers unknown text with standard MP4, so comparing the name with the result
    // is what exposes a bad name. The comparison uses the untrimmed text, so surrounding blanks
    // also refuse it.
    if (!profile_name.isEmpty() && profile_name != profile.key && profile_name != profile.label) return std::nullopt;
    // An encoder foreign to the profile is replaced, not refused: standard_mp4 with prores_hq
    // becomes auto_h264.
    if (!encoder || !profile.video_encoder_candidates.contains(encoder->key)) encoder = default_encoder_choice(profile);

    const auto resolution_text = portable_export_text(payload, "resolution", SEQUENCE_RESOLUTION_LABEL);
    if (!resolution_text) return std::nullopt;
    const QString resolution = normalized_export_resolution_label(json_from(*resolution_text));
    static const QStringList resolutions = {SEQUENCE_RESOLUTION_LABEL, QStringLiteral("元動画"),
                                            QStringLiteral("3840×2160"), QStringLiteral("1920×1080"),
                                            QStringLiteral("1280×720"),  QStringLiteral("854×480"),
                                            QStringLiteral("640×360")};
    if (!resolutions.contains(resolution)) return std::nullopt;

    static const QStringList rates = {QStringLiteral("元動画"),    QStringLiteral("シーケンス"), QStringLiteral("24 fps"),
                                      QStringLiteral("25 fps"),    QStringLiteral("30 fps"),     QStringLiteral("50 fps"),
                                      QStringLiteral("60 fps"),    QStringLiteral("29.97 fps"),  QStringLiteral("59.94 fps"),
                                      QStringLiteral("23.976 fps")};
    static const QStringList speeds = {QStringLiteral("標準"), QStringLiteral("画質優先"), QStringLiteral("速度優先（推奨）")};
    static const QStringList rate_modes = {QStringLiteral("画質指定"), QStringLiteral("ビットレート指定")};
    static const QStringList audio_rates = {QStringLiteral("96 kbps"),  QStringLiteral("128 kbps"), QStringLiteral("160 kbps"),
                                            QStringLiteral("192 kbps"), QStringLiteral("256 kbps"), QStringLiteral("320 kbps")};
    const auto fps = portable_export_choice(payload, "fps", QStringLiteral("シーケンス"), rates);
    const auto speed = portable_export_choice(payload, "export_speed", QStringLiteral("速度優先（推奨）"), speeds);
    const auto rate_mode = portable_export_choice(payload, "rate_mode", QStringLiteral("画質指定"), rate_modes);
    const auto audio_bitrate = portable_export_choice(payload, "audio_bitrate", QStringLiteral("160 kbps"), audio_rates);
    const auto quality = portable_export_int(payload, "quality", 22, 0, 51);
    const auto bitrate = portable_export_int(payload, "bitrate", 2500, 200, 100000);
    const auto normalize = portable_export_flag(payload, "normalize", true);
    const auto faststart = portable_export_flag(payload, "faststart", true);
    const auto trim = portable_export_flag(payload, "trim_trailing_blank", true);
    // These test for presence, not truth, so quality 0 and flags set to false pass.
    if (!fps || !speed || !rate_mode || !audio_bitrate || !quality || !bitrate || !normalize || !faststart || !trim)
        return std::nullopt;

    // Starting from an empty object drops every input member that is not written below.
    Json out = Json::object();
    out["format"] = EXPORT_PRESET_PAYLOAD_FORMAT.toStdString();
    out["version"] = 1;
    out["export_profile"] = profile.key.toStdString();
    out["resolution"] = resolution.toStdString();
    out["fps"] = fps->toStdString();
    // Label and key come from the same table entry, so they agree whatever the input held. A
    // payload with only the encoder label "CPU / libx264" leaves with key libx264 and that entry's
    // current, longer label.
    out["encoder"] = encoder->label.toStdString();
    out["encoder_key"] = encoder->key.toStdString();
    out["export_speed"] = speed->toStdString();
    out["rate_mode"] = rate_mode->toStdString();
    out["quality"] = *quality;
    out["bitrate"] = *bitrate;
    out["audio_bitrate"] = audio_bitrate->toStdString();
    out["normalize"] = *normalize;
    // The profile has the last word: a MOV payload stores false even when the member was true or
    // missing.
    out["faststart"] = *faststart && profile.faststart_allowed;
    out["trim_trailing_blank"] = *trim;
    return out;
}

}  // namespace velmora
