/*
 * Turns a clip's look and sound settings into a JSON payload and reads such payloads back. Writing
 * filters the requested categories through a fixed writer order and stores keyframe times as
 * ratios of the clip length and crops as ratios of the source size, so the values carry over to
 * clips of another length or resolution. Reading goes from raw bytes through size, UTF-8 and depth
 * checks to a format check, and lifts the older flat layout into categories where needed. The
 * remaining helpers coerce loosely typed JSON values and interpolate ratio points. Nothing here
 * keeps state, and unusable input yields none or is skipped.
 */
#include "inspector/effects_payload.h"

#include "core/clip_evaluation.h"
#include "core/json_forms.h"
#include "core/model.h"
#include "core/value_conversion.h"
#include "engines/feature_gating.h"
#include "export/effect_filters.h"

#include <QStringDecoder>

#include <algorithm>
#include <cmath>

namespace velmora::inspector {

namespace {

// The flat object's member, or the default when absent; copied as it is.
Json flat_member_or(const Json &flat, const char *key, const Json &fallback) {
    // Only absence selects the fallback: a member that is present but null is returned as null, so
    // the reader of the category still has to coerce it.
    const auto found = flat.find(key);
    return found != flat.end() ? *found : fallback;
}

// The version 2 categories built from the older flat layout.
Json upgraded_flat_categories(const Json &payload) {
    // Each category is added only when its source block exists, so an empty result tells the
    // caller that the payload held nothing usable.
    Json categories = Json::object();
    const auto visual = payload.find("visual");
    if (visual != payload.end() && visual->is_object()) {
        const Json &flat = *visual;
        categories["visual"] = Json{{"opacity", flat_member_or(flat, "opacity", 1.0)},
                                    {"opacity_keyframes", flat_member_or(flat, "opacity_keyframes", Json::array())},
                                    {"fade_in_ms", flat_member_or(flat, "fade_in_ms", 0)},
                                    {"fade_out_ms", flat_member_or(flat, "fade_out_ms", 0)}};
        // A missing switch counts as on. When it is present and false, colour, blur and shadow are
        // all left out, while opacity and fades above are still taken.
        const auto copy_switch = flat.find("copy_color_adjustments");
        if (copy_switch == flat.end() || truth_value(*copy_switch)) {
            categories["color"] = Json{{"brightness", flat_member_or(flat, "color_brightness", 0.0)},
                                       {"contrast", flat_member_or(flat, "color_contrast", 0.0)},
                                       {"saturation", flat_member_or(flat, "color_saturation", 0.0)},
                                       {"temperature", flat_member_or(flat, "color_temperature", 0.0)},
                                       {"tint", flat_member_or(flat, "color_tint", 0.0)}};
            categories["blur"] = Json{{"enabled", flat_member_or(flat, "background_blur_enabled", false)},
                                      {"strength", flat_member_or(flat, "background_blur_strength", 0.0)}};
            // Shadow needs its enabled member to be present. Filling it from defaults would list a
            // shadow category for a payload that never mentioned one.
            if (flat.contains("drop_shadow_enabled")) {
                categories["shadow"] = Json{{"enabled", flat.at("drop_shadow_enabled")},
                                            {"opacity", flat_member_or(flat, "drop_shadow_opacity", 0.5)},
                                            {"blur", flat_member_or(flat, "drop_shadow_blur", 12.0)},
                                            {"offset_x", flat_member_or(flat, "drop_shadow_offset_x", 8.0)},
                                            {"offset_y", flat_member_or(flat, "drop_shadow_offset_y", 8.0)}};
            }
        }
    }
    // Audio already has the category shape and is taken over unchanged. It does not depend on the
    // visual block, so a payload with audio alone still upgrades.
    const auto audio = payload.find("audio");
    if (audio != payload.end() && audio->is_object()) categories["audio"] = *audio;
    return categories;
}

// The member names must match those that read_ratio_points looks up.
Json ratio_value_point(double ratio, double value) { return Json{{"ratio", ratio}, {"value", value}}; }

// The source size matters only to the crop category, and the clip's start and length only to those
// with keyframes.
Json payload_category(const LayerState &clip, EffectCategory category, std::int64_t source_width,
                      std::int64_t source_height) {
    // At least 1 ms, so an empty or reversed clip still gives a usable divisor. For a clip from
    // 2000 to 6000 the length is 4000, and a keyframe at 3000 is stored as ratio 0.25.
    const std::int64_t duration = std::max<std::int64_t>(1, clip.end_ms - clip.start_ms);
    switch (category) {
    case EffectCategory::Transform: {
        Json keyframes = Json::array();
        // A keyframe outside the clip is not dropped: its ratio is clamped to 0 or 1, so several
        // keyframes can share an end ratio.
        for (const KeyframeState &k : sorted_keyframes(clip.keyframes)) {
            keyframes.push_back(Json{{"ratio", effect_ratio(k.time_ms, clip.start_ms, duration)},
                                     {"x", k.x},
                                     {"y", k.y},
                                     {"width", k.width},
                                     {"height", k.height},
                                     {"rotation", k.rotation}});
        }
        return Json{{"x", clip.x},
                    {"y", clip.y},
                    {"width", clip.width},
                    {"height", clip.height},
                    {"rotation", clip.rotation},
                    {"flip_horizontal", clip.flip_horizontal},
                    {"flip_vertical", clip.flip_vertical},
                    {"aspect_locked", clip.aspect_locked},
                    {"anchor_x", clip.anchor_x},
                    {"anchor_y", clip.anchor_y},
                    {"keyframes", std::move(keyframes)}};
    }
    case EffectCategory::Crop: {
        // The divisor is kept at 1 or more so that an unknown source size of 0 cannot divide by
        // zero. A left crop of 192 pixels on a source 1920 wide becomes 0.1.
        const double width = double(std::max<std::int64_t>(1, source_width));
        const double height = double(std::max<std::int64_t>(1, source_height));
        return Json{{"left_ratio", double(clip.crop_left) / width},
                    {"top_ratio", double(clip.crop_top) / height},
                    {"right_ratio", double(clip.crop_right) / width},
                    {"bottom_ratio", double(clip.crop_bottom) / height}};
    }
    case EffectCategory::Perspective: {
        Json values = Json::array();
        for (double v : perspective_values(clip)) values.push_back(v);
        return Json{{"enabled", clip.perspective_enabled}, {"values", std::move(values)}};
    }
    case EffectCategory::Shape:
        return Json{{"type", clip.shape_type.toStdString()},
                    {"fill_enabled", clip.shape_fill_enabled},
                    {"fill_color", clip.shape_fill_color.toStdString()},
                    {"stroke_enabled", clip.shape_stroke_enabled},
                    {"stroke_color", clip.shape_stroke_color.toStdString()},
                    {"stroke_width", clip.shape_stroke_width},
                    {"corner_radius", clip.shape_corner_radius}};
    case EffectCategory::Visual: {
        Json keyframes = Json::array();
        // Opacity comes from the same keyframe list that the transform category reads. Each
        // category takes only its own values, so either can be copied without the other.
        for (const KeyframeState &k : sorted_keyframes(clip.keyframes))
            keyframes.push_back(ratio_value_point(effect_ratio(k.time_ms, clip.start_ms, duration),
                                                  std::clamp(k.opacity, 0.0, 1.0)));
        // Fades stay in milliseconds, unlike the keyframe times, so they do not stretch with the
        // length of the target clip.
        return Json{{"opacity", std::clamp(clip.opacity, 0.0, 1.0)},
                    {"opacity_keyframes", std::move(keyframes)},
                    {"fade_in_ms", clip.visual_fade_in_ms},
                    {"fade_out_ms", clip.visual_fade_out_ms}};
    }
    case EffectCategory::Color:
        return Json{{"brightness", clip.color_brightness},
                    {"contrast", clip.color_contrast},
                    {"saturation", clip.color_saturation},
                    {"temperature", clip.color_temperature},
                    {"tint", clip.color_tint}};
    case EffectCategory::Chroma:
        return Json{{"enabled", clip.chroma_key_enabled},
                    {"color", clip.chroma_key_color.toStdString()},
                    {"similarity", clip.chroma_key_similarity},
                    {"smoothness", clip.chroma_key_smoothness},
                    {"spill", clip.chroma_key_spill}};
    case EffectCategory::Blur:
        return Json{{"enabled", clip.background_blur_enabled}, {"strength", clip.background_blur_strength}};
    case EffectCategory::Shadow:
        return Json{{"enabled", clip.drop_shadow_enabled},
                    {"opacity", clip.drop_shadow_opacity},
                    {"blur", clip.drop_shadow_blur},
                    {"offset_x", clip.drop_shadow_offset_x},
                    {"offset_y", clip.drop_shadow_offset_y}};
    case EffectCategory::Deinterlace:
        return Json{{"mode", clip.deinterlace_mode.toStdString()}};
    case EffectCategory::Audio: {
        Json keyframes = Json::array();
        // Audio has a keyframe list of its own. Volumes are held between 0.001 and 4.0, so a
        // silent 0 is written as 0.001.
        for (const AudioKeyframeState &k : sorted_keyframes(clip.audio_keyframes))
            keyframes.push_back(ratio_value_point(effect_ratio(k.time_ms, clip.start_ms, duration),
                                                  std::clamp(k.volume, 0.001, 4.0)));
        return Json{{"volume", std::clamp(clip.volume, 0.001, 4.0)},
                    {"volume_keyframes", std::move(keyframes)},
                    {"fade_in_ms", clip.fade_in_ms},
                    {"fade_out_ms", clip.fade_out_ms}};
    }
    }
    // Each case above returns, so only a category value without a case gets here, and it yields an
    // empty object.
    return Json::object();
}

}  // namespace

// Booleans count as 1 or 0 and strings are parsed as numbers. Null, arrays, objects, unparsable
// text, infinities and NaN all give none, so a returned value is finite.
std::optional<double> effect_number(const Json &value) {
    std::optional<double> number;
    if (value.is_boolean()) {
        number = value.get<bool>() ? 1.0 : 0.0;
    } else if (value.is_number()) {
        number = value.get<double>();
    } else if (value.is_string()) {
        number = parse_real_text(value.get_ref<const std::string &>());
    }
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// Integers are taken directly and not by way of double, which would lose exactness above 2^53.
// Real numbers must be finite before they are converted.
std::optional<std::int64_t> effect_integer(const Json &value) {
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number()) {
        const double number = value.get<double>();
        if (!std::isfinite(number)) return std::nullopt;
        return real_to_integer(number);
    }
    if (value.is_string()) return parse_integer_text(value.get_ref<const std::string &>());
    return std::nullopt;
}

// With start 2000 and duration 4000, time 3000 gives 0.25, while time 7000 gives 1.25 and is
// clamped to 1.0. A duration below 1 is treated as 1.
double effect_ratio(std::int64_t time_ms, std::int64_t start_ms, std::int64_t duration_ms) {
    const double ratio = (double(time_ms) - double(start_ms)) / double(std::max<std::int64_t>(1, duration_ms));
    return std::clamp(ratio, 0.0, 1.0);
}

// The sort is stable because clamping can put several points on one ratio. Their original order
// then decides which value counts as first or last there.
void sort_ratio_points(QList<RatioPoint> &points) {
    std::stable_sort(points.begin(), points.end(),
                     [](const RatioPoint &a, const RatioPoint &b) { return a.ratio < b.ratio; });
}

// The points must already be in ascending ratio order. With points (0.0, 1.0) and (0.5, 0.0),
// ratio 0.25 gives 1.0 + (-1.0) * 0.25 / 0.5 = 0.5. Outside the first and last points the nearest
// end value holds, without extrapolation.
double sample_ratio_points(const QList<RatioPoint> &points, double ratio, double fallback) {
    if (points.isEmpty()) return fallback;
    const double at = std::clamp(ratio, 0.0, 1.0);
    if (at <= points.front().ratio) return points.front().value;
    if (at >= points.back().ratio) return points.back().value;
    for (qsizetype i = 0; i + 1 < points.size(); ++i) {
        const RatioPoint &left = points[i];
        const RatioPoint &right = points[i + 1];
        // The first matching segment wins. With two points at 0.5 in the middle of the list,
        // sampling exactly 0.5 gives the first one's value, and anything just above it starts from
        // the second.
        if (left.ratio <= at && at <= right.ratio)
            return left.value + (right.value - left.value) * (at - left.ratio) / std::max(1e-9, right.ratio - left.ratio);
    }
    // Sorted points with a finite ratio return inside the loop. A NaN ratio fails every comparison
    // above and ends here.
    return points.back().value;
}

// A missing ratio means 0.0 and a missing value means the fallback, but a member that is present
// and unreadable drops the whole point. Anything other than an array gives an empty list.
QList<RatioPoint> read_ratio_points(const Json &points, double fallback) {
    QList<RatioPoint> read;
    if (!points.is_array()) return read;
    for (const Json &item : points) {
        if (!item.is_object()) continue;
        const auto ratio_member = item.find("ratio");
        const auto value_member = item.find("value");
        const std::optional<double> ratio = ratio_member == item.end() ? std::optional(0.0) : effect_number(*ratio_member);
        const std::optional<double> value =
            value_member == item.end() ? std::optional(fallback) : effect_number(*value_member);
        if (!ratio || !value) continue;
        // Only the ratio is clamped. The value's range depends on the property, so it is left to
        // the caller.
        read.append({std::clamp(*ratio, 0.0, 1.0), *value});
    }
    // The input may list points in any order, and sample_ratio_points relies on ascending ratios.
    sort_ratio_points(read);
    return read;
}

// The JSON is read and sorted again on each call, so for many samples of one list it is cheaper to
// call read_ratio_points once and sample its result.
double sample_effect_points(const Json &points, double ratio, double fallback) {
    return sample_ratio_points(read_ratio_points(points, fallback), ratio, fallback);
}

QList<EffectCategory> available_effect_categories(const LayerState &clip, const EffectClipFacts &facts) {
    using C = EffectCategory;
    // The clip kind sets the full list, and the facts then only remove entries, so the order
    // written here is the order offered. An unknown kind offers nothing.
    QList<C> offered;
    switch (clip.kind) {
    case ClipKind::Base:
    case ClipKind::Video: offered = {C::Transform, C::Visual, C::Shadow, C::Crop, C::Perspective, C::Color,
                                     C::Chroma, C::Blur, C::Deinterlace, C::Audio}; break;
    case ClipKind::Image: offered = {C::Transform, C::Visual, C::Shadow, C::Crop, C::Perspective, C::Color,
                                     C::Chroma, C::Blur}; break;
    case ClipKind::Color: offered = {C::Transform, C::Visual, C::Shadow, C::Perspective}; break;
    case ClipKind::Shape: offered = {C::Transform, C::Visual, C::Shadow, C::Perspective, C::Shape}; break;
    case ClipKind::Text: offered = {C::Transform, C::Visual, C::Shadow}; break;
    case ClipKind::Audio: offered = {C::Audio}; break;
    case ClipKind::Unknown: break;
    }
    // A clip with a saved perspective keeps the category even where the feature is not usable.
    const bool perspective = facts.perspective_usable || engines::state_has_saved_perspective(&clip);
    // The audio test applies to all kinds, so an audio clip without an audio stream ends up with
    // an empty list.
    offered.removeIf([&](C category) {
        return (category == C::Perspective && !perspective) || (category == C::Audio && !facts.has_audio_stream);
    });
    return offered;
}

// The order and repetition of the requested categories have no effect, because the loop walks the
// writer order and only tests membership. An empty request gives an empty categories object, which
// effects_payload_in_category_layout answers with none.
Json build_effects_payload(const LayerState &clip, const QList<EffectCategory> &categories, std::int64_t source_width,
                           std::int64_t source_height) {
    Json payload{{"format", EFFECTS_PAYLOAD_FORMAT.toStdString()},
                 {"version", EFFECTS_PAYLOAD_VERSION},
                 {"source_name", clip.name.toStdString()},
                 {"source_duration_ms", std::max<std::int64_t>(1, clip.end_ms - clip.start_ms)},
                 {"categories", Json::object()}};
    // A reference into the payload, so what the loop writes lands in the returned document.
    Json &written = payload["categories"];
    for (EffectCategory category : EFFECT_WRITER_ORDER) {
        if (!categories.contains(category)) continue;
        // Shape values are written from shape clips only, even when the category was asked for.
        if (category == EffectCategory::Shape && clip.kind != ClipKind::Shape) continue;
        written[effect_category_key(category).toStdString()] =
            payload_category(clip, category, source_width, source_height);
    }
    return payload;
}

QByteArray effects_payload_bytes(const Json &payload) {
    return QByteArray::fromStdString(json_dump_compact(payload));
}

// The format tag must match, but the version is not examined: the layout is recognised by its
// structure alone.
std::optional<Json> effects_payload_in_category_layout(const Json &payload) {
    if (!payload.is_object()) return std::nullopt;
    const auto format = payload.find("format");
    if (format == payload.end() || !format->is_string() ||
        format->get_ref<const std::string &>() != EFFECTS_PAYLOAD_FORMAT.toStdString())
        return std::nullopt;
    const auto categories = payload.find("categories");
    if (categories != payload.end() && categories->is_object()) {
        // One object-valued category is enough to accept the payload, and it is returned whole.
        // Other entries may still be of another type, so readers must check each category they
        // use.
        for (const auto &[key, value] : categories->items())
            if (value.is_object()) return payload;
    }
    Json upgraded = upgraded_flat_categories(payload);
    if (upgraded.empty()) return std::nullopt;
    const auto name = payload.find("source_name");
    const auto duration = payload.find("source_duration_ms");
    // The result has the category layout but carries the flat version number, which keeps its
    // origin visible. Name and duration are copied without a type check, and a missing duration
    // becomes 0, a value build_effects_payload never writes.
    return Json{{"format", EFFECTS_PAYLOAD_FORMAT.toStdString()},
                {"version", EFFECTS_FLAT_PAYLOAD_VERSION},
                {"source_name", name != payload.end() ? *name : Json("")},
                {"source_duration_ms", duration != payload.end() ? *duration : Json(0)},
                {"categories", std::move(upgraded)}};
}

std::optional<Json> read_effects_clipboard_bytes(const QByteArray &bytes) {
    // The size is tested first so that oversized data is neither decoded nor parsed.
    if (bytes.size() > EFFECTS_CLIPBOARD_MAX_BYTES) return std::nullopt;
    QStringDecoder decoder(QStringDecoder::Utf8);
    // Decoding runs only to set the decoder's error state, which must be read after this call. The
    // parser below works on the original bytes, so the decoded text itself goes unused.
    const QString text = decoder.decode(bytes);
    if (decoder.hasError()) return std::nullopt;
    Json parsed;
    // Malformed JSON is an ordinary case for clipboard data, so a parse exception becomes none and
    // does not reach the caller.
    try {
        parsed = json_parse(std::string_view(bytes.constData(), std::size_t(bytes.size())), EFFECTS_CLIPBOARD_MAX_DEPTH);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    Q_UNUSED(text);
    return effects_payload_in_category_layout(parsed);
}

// Lists every key in the payload's own order, including keys whose value is not an object.
QStringList effects_payload_category_keys(const Json &payload) {
    QStringList keys;
    const auto categories = payload.find("categories");
    if (categories == payload.end() || !categories->is_object()) return keys;
    for (const auto &[key, value] : categories->items()) keys.append(QString::fromStdString(key));
    return keys;
}

// Gives one label per key in the same order, so the two lists can be matched by index.
QStringList effect_category_source_labels(const QStringList &keys) {
    QStringList labels;
    for (const QString &key : keys) labels.append(effect_category_source_label_of_key(key));
    return labels;
}

}  // namespace velmora::inspector
