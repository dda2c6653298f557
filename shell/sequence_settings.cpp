// Sequence settings page rules (see sequence_settings.h).

#include "shell/sequence_settings.h"

#include "core/numeric.h"
#include "core/sequence_timecode.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace velmora {

// The names double as lookup keys in canvas_preset_size, so they must stay unique. The last row
// has no size and stands for every size that the others do not list.
const QList<CanvasPreset> &CANVAS_PRESETS() {
    static const QList<CanvasPreset> presets = {
        {QStringLiteral("1280×720（16:9）"), QSize(1280, 720)},
        {QStringLiteral("1920×1080（16:9）"), QSize(1920, 1080)},
        {QStringLiteral("3840×2160（16:9・4K UHD）"), QSize(3840, 2160)},
        {QStringLiteral("1080×1920（9:16・縦動画）"), QSize(1080, 1920)},
        {QStringLiteral("2160×3840（9:16・4K縦動画）"), QSize(2160, 3840)},
        {QStringLiteral("720×1280（9:16・軽量）"), QSize(720, 1280)},
        {QStringLiteral("1080×1080（正方形）"), QSize(1080, 1080)},
        {QStringLiteral("854×480（軽量）"), QSize(854, 480)},
        {CUSTOM_CANVAS_PRESET, std::nullopt},
    };
    return presets;
}

// Width and height must both match in this order, so 1920×1080 and 1080×1920 find different
// presets. The row without a size is skipped and comes back only as the fallback.
QString canvas_preset_name_for_size(int width, int height) {
    for (const CanvasPreset &preset : CANVAS_PRESETS())
        if (preset.size && *preset.size == QSize(width, height)) return preset.name;
    return CUSTOM_CANVAS_PRESET;
}

// An empty result has two causes: the name is unknown, or it is the custom entry, which carries no
// size.
std::optional<QSize> canvas_preset_size(const QString &name) {
    for (const CanvasPreset &preset : CANVAS_PRESETS())
        if (preset.name == name) return preset.size;
    return std::nullopt;
}

// Each row pairs a display label with the key that the lookups compare. The first row must remain
// the default, since audio_sync_accuracy_label falls back to it.
const QList<AudioSyncOption> &PREVIEW_AUDIO_SYNC_OPTIONS() {
    static const QList<AudioSyncOption> options = {
        {QStringLiteral("自動（推奨）"), QStringLiteral("auto")},
        {QStringLiteral("高精度（最大4クリップ）"), QStringLiteral("high")},
        {QStringLiteral("標準"), QStringLiteral("standard")},
        {QStringLiteral("オフ"), QStringLiteral("off")},
    };
    return options;
}

// The comparison is exact, so a key must already be in lower case without surrounding spaces.
bool is_preview_audio_sync_key(const QString &key) {
    return std::any_of(PREVIEW_AUDIO_SYNC_OPTIONS().begin(), PREVIEW_AUDIO_SYNC_OPTIONS().end(),
                       [&](const AudioSyncOption &option) { return option.key == key; });
}

// An empty mode counts as auto, and an unknown one gets the label of the first row, so the caller
// always has a label to show.
QString audio_sync_accuracy_label(const QString &mode) {
    QString key = mode.toLower();
    if (key.isEmpty()) key = QStringLiteral("auto");
    for (const AudioSyncOption &option : PREVIEW_AUDIO_SYNC_OPTIONS())
        if (option.key == key) return option.label;
    return PREVIEW_AUDIO_SYNC_OPTIONS().front().label;
}

// Spaces and case are forgiven, so " High " gives high. An empty or unknown text gives no value,
// which means that nothing is forced.
std::optional<QString> forced_audio_sync_mode(const QString &environment_value) {
    const QString key = environment_value.trimmed().toLower();
    if (is_preview_audio_sync_key(key)) return key;
    return std::nullopt;
}

// Starts from the default and replaces it only when the value can be read, so text that is not a
// number gives the default and does not fail. The limits apply last and hold for every result.
int normalized_still_duration_ms(const Json &value) {
    double ms = DEFAULT_STILL_DURATION_MS;
    try {
        const double read = to_real(value);
        // Infinity and NaN keep the default. NaN in particular would pass through the clamp
        // unchanged and has no valid conversion to int.
        if (std::isfinite(read)) ms = round_half_even(read);
    } catch (const std::exception &) {
    }
    return static_cast<int>(std::clamp(ms, double(MIN_STILL_DURATION_MS), double(MAX_STILL_DURATION_MS)));
}

// The label must match a preset exactly; otherwise the caller gets no pair and must handle that
// case.
std::optional<std::pair<std::int64_t, std::int64_t>> fps_pair_for_label(const QString &label) {
    for (const auto &preset : sequence_timecode::FPS_PRESETS)
        if (preset.label == label) return std::make_pair(preset.numerator, preset.denominator);
    return std::nullopt;
}

// The result is DF or NDF and nothing else. DF in any letter case survives only at a rate that
// supports it, and an unknown mode becomes NDF.
QString timecode_mode_for_rate(const QString &mode, std::int64_t fps_num, std::int64_t fps_den) {
    const QString upper = mode.toUpper();
    if (upper == QStringLiteral("DF") && sequence_timecode::supports_drop_frame(fps_num, fps_den)) return upper;
    return QStringLiteral("NDF");
}

// Gives colours one comparable form, so "white" and "#FFFFFF" both become "#ffffff". Transparency
// is dropped.
QString colour_key(const QColor &colour) { return colour.name(QColor::HexRgb).toLower(); }

// Colours are compared in normalized form, so a different spelling of the same colour is not a
// pending change. The rate is compared as two integers without reducing the fraction.
bool sequence_settings_pending(const SequenceSettingsValues &page, const SequenceSettingsValues &applied) {
    return page.width != applied.width || page.height != applied.height ||
           colour_key(QColor(page.color)) != colour_key(QColor(applied.color)) || page.fps_num != applied.fps_num ||
           page.fps_den != applied.fps_den || page.timecode_mode != applied.timecode_mode ||
           page.audio_sync != applied.audio_sync;
}

// Changes the layer in place, so a second call scales it again. With sx 1.5 an x of 100 becomes
// 150.
void scale_layer_geometry(LayerState &layer, double sx, double sy) {
    layer.x *= sx;
    layer.width *= sx;
    layer.y *= sy;
    layer.height *= sy;
    // Keyframes carry their own geometry and need the same factors, or an animated layer would
    // keep its old positions and sizes.
    for (KeyframeState &keyframe : layer.keyframes) {
        keyframe.x *= sx;
        keyframe.width *= sx;
        keyframe.y *= sy;
        keyframe.height *= sy;
    }
}

// The list order must follow the placeholders {0} to {4}: width, height, rate, mode and audio sync
// label.
QString sequence_settings_history_label(int width, int height, const QString &fps_label, const QString &mode,
                                        const QString &audio_sync_label) {
    return _format_template(QStringLiteral("シーケンス設定を変更：{0}×{1} / {2} {3} / 音声同期精度 {4}"),
                            {QString::number(width), QString::number(height), fps_label, mode, audio_sync_label});
}

// ---------------------------------------------------------------------------
// Presets

Json sequence_user_preset_payload(const SequenceSettingsValues &page, int still_duration_ms) {
    // The page's audio sync choice is not written, so a preset leaves that setting out.
    Json payload = Json::object();
    payload["format"] = SEQUENCE_PRESET_FORMAT.toStdString();
    payload["version"] = 1;
    payload["sequence"] = Json::object();
    payload["sequence"]["fps_num"] = page.fps_num;
    payload["sequence"]["fps_den"] = page.fps_den;
    // A DF left on the page with an unsuitable rate is stored as NDF, because
    // normalized_sequence_user_preset_payload would refuse that pair.
    payload["sequence"]["timecode_mode"] =
        timecode_mode_for_rate(page.timecode_mode, page.fps_num, page.fps_den).toStdString();
    payload["canvas"] = Json::object();
    payload["canvas"]["width"] = page.width;
    payload["canvas"]["height"] = page.height;
    payload["canvas"]["color"] = colour_key(QColor(page.color)).toStdString();
    // Wrapped as Json to pass through the same rounding and limits that apply when a preset is
    // read.
    payload["still_duration_ms"] = normalized_still_duration_ms(Json(still_duration_ms));
    return payload;
}

// Checks a payload and rebuilds it. A structural error, a bad rate, mode, size or colour refuses
// the whole preset, while an unreadable still duration is only replaced by the default.
std::optional<Json> normalized_sequence_user_preset_payload(const Json &payload) {
    if (!payload.is_object()) return std::nullopt;
    const auto format = payload.find("format");
    if (format == payload.end() || !format->is_string() || json_qstring(*format) != SEQUENCE_PRESET_FORMAT)
        return std::nullopt;
    const auto sequence = payload.find("sequence");
    const auto canvas = payload.find("canvas");
    if (sequence == payload.end() || !sequence->is_object() || canvas == payload.end() || !canvas->is_object())
        return std::nullopt;
    // These checks must come before the reads below: at() throws for a missing key, and the mode
    // is read outside the try block.
    for (const char *key : {"fps_num", "fps_den", "timecode_mode"})
        if (!sequence->contains(key)) return std::nullopt;
    for (const char *key : {"width", "height"})
        if (!canvas->contains(key)) return std::nullopt;
    if (!payload.contains("still_duration_ms")) return std::nullopt;
    std::int64_t fps_num = 0, fps_den = 0, width = 0, height = 0;
    // A number that cannot be converted refuses the preset and does not let the exception reach
    // the caller.
    try {
        fps_num = to_integer(sequence->at("fps_num"));
        fps_den = to_integer(sequence->at("fps_den"));
        width = to_integer(canvas->at("width"));
        height = to_integer(canvas->at("height"));
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const QString mode = text_form(sequence->at("timecode_mode")).toUpper();
    // Only a pair listed in the presets is accepted, compared term by term, so an equal fraction
    // written with other terms does not match.
    const bool preset_rate = std::any_of(sequence_timecode::FPS_PRESETS.begin(), sequence_timecode::FPS_PRESETS.end(),
                                         [&](const auto &p) { return p.numerator == fps_num && p.denominator == fps_den; });
    if (!preset_rate) return std::nullopt;
    if (mode != QStringLiteral("DF") && mode != QStringLiteral("NDF")) return std::nullopt;
    // Stricter than timecode_mode_for_rate, which would turn this combination into NDF: here the
    // preset is refused.
    if (mode == QStringLiteral("DF") && !sequence_timecode::supports_drop_frame(fps_num, fps_den)) return std::nullopt;
    if (width < MIN_CANVAS_SIDE || width > MAX_CANVAS_WIDTH || height < MIN_CANVAS_SIDE || height > MAX_CANVAS_HEIGHT)
        return std::nullopt;
    // The colour was not among the required keys above. When it is absent the name is empty, which
    // QColor reports as invalid, so the preset is refused here.
    const auto colour_value = canvas->find("color");
    const QColor colour(colour_value == canvas->end() ? QString() : text_form(*colour_value));
    if (!colour.isValid()) return std::nullopt;

    // Built from the checked values and not copied, so unknown keys in the input are dropped and
    // the mode and colour come out in one spelling.
    Json result = Json::object();
    result["format"] = SEQUENCE_PRESET_FORMAT.toStdString();
    result["version"] = 1;
    result["sequence"] = {{"fps_num", fps_num}, {"fps_den", fps_den}, {"timecode_mode", mode.toStdString()}};
    result["canvas"] = {{"width", width}, {"height", height}, {"color", colour_key(colour).toStdString()}};
    result["still_duration_ms"] = normalized_still_duration_ms(payload.at("still_duration_ms"));
    return result;
}

// Hands the payload on without checking it, so validation belongs before this call.
Json sequence_user_preset_record(const Json &payload, const QString &saved_at) {
    return user_preset_record(UserPresetKind::Sequence, payload, saved_at);
}

}  // namespace velmora
