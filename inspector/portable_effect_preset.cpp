// Portable effects payloads (see portable_effect_preset.h).

#include "inspector/portable_effect_preset.h"

#include "canvas/perspective.h"
#include "canvas/shape_renderer.h"
#include "inspector/effect_categories.h"
#include "services/portable_json.h"

#include <QColor>

#include <stdexcept>

namespace velmora::inspector {

namespace {

// Any failed check throws this; the entry point turns it into "none".
struct PortableEffectRefused {};

// A missing member ends the whole read here, so the helpers below need no default values. The
// returned reference points into `object`, which must outlive its use.
const Json &portable_effect_member(const Json &object, const char *key) {
    const auto it = object.find(key);
    if (it == object.end()) throw PortableEffectRefused{};
    return *it;
}

// The range limits are handed to the parser, and an empty result becomes a refusal. The value
// returned is the parsed double, so the output holds a real even where the input had an integer.
double portable_effect_number(const Json &object, const char *key, double minimum, double maximum) {
    const auto value = portable_finite_float(portable_effect_member(object, key), minimum, maximum);
    if (!value) throw PortableEffectRefused{};
    return *value;
}

// Fades are whole milliseconds from 0 to 3600000, which is one hour.
std::int64_t portable_effect_fade(const Json &object, const char *key) {
    const auto value = portable_bounded_int(portable_effect_member(object, key), 0, 3600000);
    if (!value) throw PortableEffectRefused{};
    return *value;
}

bool portable_effect_flag(const Json &object, const char *key) {
    const auto value = portable_bool(portable_effect_member(object, key));
    if (!value) throw PortableEffectRefused{};
    return *value;
}

// Reads whatever spelling QColor accepts and writes one form, so "Red" becomes "#ff0000". HexRgb
// leaves out alpha, so "#80FF0000" gives the same result.
std::string portable_effect_colour(const Json &object, const char *key) {
    const Json &value = portable_effect_member(object, key);
    if (!value.is_string()) throw PortableEffectRefused{};
    const QColor colour(json_qstring(value));
    if (!colour.isValid()) throw PortableEffectRefused{};
    return colour.name(QColor::HexRgb).toLower().toStdString();
}

// The match is exact, including case: "TFF" is refused where "tff" is allowed. The word is
// returned unchanged.
std::string portable_effect_word(const Json &object, const char *key, const QStringList &allowed) {
    const Json &value = portable_effect_member(object, key);
    if (!value.is_string() || !allowed.contains(json_qstring(value))) throw PortableEffectRefused{};
    return value.get<std::string>();
}

// A list of point objects; its length counts against the payload's budget
// before any point is looked at.
template <class PointReader>
Json portable_effect_points(const Json &object, const char *key, std::size_t &budget, PointReader read_point) {
    // The list must be present, but an empty array passes and costs nothing.
    const Json &list = portable_effect_member(object, key);
    if (!list.is_array()) throw PortableEffectRefused{};
    // Comparing before subtracting keeps the unsigned budget from wrapping. With 10000 points
    // allowed, a first list of 6000 leaves 4000, so a second list of 5000 is refused.
    if (list.size() > budget) throw PortableEffectRefused{};
    budget -= list.size();
    Json out = Json::array();
    for (const Json &point : list) {
        if (!point.is_object()) throw PortableEffectRefused{};
        // The reader returns a fresh object, so extra members of a point are left behind, and
        // points keep their input order.
        out.push_back(read_point(point));
    }
    return out;
}

// The ratio range is fixed at 0 to 1, while the value range comes from the caller, so opacity
// points and volume points keep the limits of their own base member.
Json portable_effect_ratio_points(const Json &object, const char *key, std::size_t &budget, double minimum, double maximum) {
    return portable_effect_points(object, key, budget, [&](const Json &point) {
        Json out = Json::object();
        out["ratio"] = portable_effect_number(point, "ratio", 0, 1);
        out["value"] = portable_effect_number(point, "value", minimum, maximum);
        return out;
    });
}

constexpr double PORTABLE_EFFECT_FAR = 1000000.0;

// Builds the output of one category by naming the members to read; members not named here are
// dropped without refusing the payload. A new member must be added here or it is lost in the
// normalised form. `budget` is passed by reference because the keyframe lists of different
// categories share it.
Json portable_effect_category(EffectCategory category, const Json &in, std::size_t &budget) {
    Json out = Json::object();
    switch (category) {
    case EffectCategory::Transform:
        out["x"] = portable_effect_number(in, "x", -PORTABLE_EFFECT_FAR, PORTABLE_EFFECT_FAR);
        out["y"] = portable_effect_number(in, "y", -PORTABLE_EFFECT_FAR, PORTABLE_EFFECT_FAR);
        // Sides start at 20, the same minimum that scaled_centered_rect and fit_size apply.
        out["width"] = portable_effect_number(in, "width", 20, PORTABLE_EFFECT_FAR);
        out["height"] = portable_effect_number(in, "height", 20, PORTABLE_EFFECT_FAR);
        out["rotation"] = portable_effect_number(in, "rotation", -PORTABLE_EFFECT_FAR, PORTABLE_EFFECT_FAR);
        out["flip_horizontal"] = portable_effect_flag(in, "flip_horizontal");
        out["flip_vertical"] = portable_effect_flag(in, "flip_vertical");
        out["aspect_locked"] = portable_effect_flag(in, "aspect_locked");
        out["anchor_x"] = portable_effect_number(in, "anchor_x", 0, 1);
        out["anchor_y"] = portable_effect_number(in, "anchor_y", 0, 1);
        out["keyframes"] = portable_effect_points(in, "keyframes", budget, [](const Json &point) {
            Json key = Json::object();
            key["ratio"] = portable_effect_number(point, "ratio", 0, 1);
            key["x"] = portable_effect_number(point, "x", -PORTABLE_EFFECT_FAR, PORTABLE_EFFECT_FAR);
            key["y"] = portable_effect_number(point, "y", -PORTABLE_EFFECT_FAR, PORTABLE_EFFECT_FAR);
            key["width"] = portable_effect_number(point, "width", 20, PORTABLE_EFFECT_FAR);
            key["height"] = portable_effect_number(point, "height", 20, PORTABLE_EFFECT_FAR);
            key["rotation"] = portable_effect_number(point, "rotation", -PORTABLE_EFFECT_FAR, PORTABLE_EFFECT_FAR);
            return key;
        });
        break;
    case EffectCategory::Crop:
        for (const char *key : {"left_ratio", "top_ratio", "right_ratio", "bottom_ratio"})
            out[key] = portable_effect_number(in, key, 0, 1);
        break;
    case EffectCategory::Perspective: {
        const Json &values = portable_effect_member(in, "values");
        if (!values.is_array() || values.size() != 8) throw PortableEffectRefused{};
        QList<double> corners;
        Json list = Json::array();
        for (const Json &value : values) {
            const auto number = portable_finite_float(value, 0, 1);
            if (!number) throw PortableEffectRefused{};
            corners << *number;
            list.push_back(*number);
        }
        // Having each number within 0 to 1 is not enough: the eight together must also pass the
        // canvas's own test, even when `enabled` is false.
        if (!canvas::_perspective_values_valid(corners)) throw PortableEffectRefused{};
        out["values"] = list;
        out["enabled"] = portable_effect_flag(in, "enabled");
        break;
    }
    case EffectCategory::Shape: {
        // The allowed types come from the canvas's own label table, so a type added there is
        // accepted here without a change.
        QStringList types;
        for (const auto &[type, label] : canvas::SHAPE_TYPE_LABELS) types << type;
        out["type"] = portable_effect_word(in, "type", types);
        out["fill_color"] = portable_effect_colour(in, "fill_color");
        out["stroke_color"] = portable_effect_colour(in, "stroke_color");
        out["fill_enabled"] = portable_effect_flag(in, "fill_enabled");
        out["stroke_enabled"] = portable_effect_flag(in, "stroke_enabled");
        out["stroke_width"] = portable_effect_number(in, "stroke_width", 0.5, 200);
        out["corner_radius"] = portable_effect_number(in, "corner_radius", 0, 50);
        break;
    }
    case EffectCategory::Visual:
        out["opacity"] = portable_effect_number(in, "opacity", 0, 1);
        out["opacity_keyframes"] = portable_effect_ratio_points(in, "opacity_keyframes", budget, 0, 1);
        out["fade_in_ms"] = portable_effect_fade(in, "fade_in_ms");
        out["fade_out_ms"] = portable_effect_fade(in, "fade_out_ms");
        break;
    case EffectCategory::Audio:
        // Zero is outside the volume range: the lowest accepted value is 0.001, for the base
        // volume and for its keyframes.
        out["volume"] = portable_effect_number(in, "volume", 0.001, 4);
        out["volume_keyframes"] = portable_effect_ratio_points(in, "volume_keyframes", budget, 0.001, 4);
        out["fade_in_ms"] = portable_effect_fade(in, "fade_in_ms");
        out["fade_out_ms"] = portable_effect_fade(in, "fade_out_ms");
        break;
    case EffectCategory::Color:
        for (const char *key : {"brightness", "contrast", "saturation", "temperature", "tint"})
            out[key] = portable_effect_number(in, key, -1, 1);
        break;
    case EffectCategory::Chroma:
        out["color"] = portable_effect_colour(in, "color");
        out["enabled"] = portable_effect_flag(in, "enabled");
        for (const char *key : {"similarity", "smoothness", "spill"}) out[key] = portable_effect_number(in, key, 0, 1);
        break;
    case EffectCategory::Blur:
        out["enabled"] = portable_effect_flag(in, "enabled");
        out["strength"] = portable_effect_number(in, "strength", 0, 1);
        break;
    case EffectCategory::Shadow:
        out["enabled"] = portable_effect_flag(in, "enabled");
        out["opacity"] = portable_effect_number(in, "opacity", 0, 1);
        out["blur"] = portable_effect_number(in, "blur", 0, 64);
        out["offset_x"] = portable_effect_number(in, "offset_x", -500, 500);
        out["offset_y"] = portable_effect_number(in, "offset_y", -500, 500);
        break;
    case EffectCategory::Deinterlace:
        out["mode"] = portable_effect_word(in, "mode", {QStringLiteral("off"), QStringLiteral("auto"), QStringLiteral("tff"),
                                                        QStringLiteral("bff")});
        break;
    }
    return out;
}

}  // namespace

// Checks the envelope first, then rebuilds the payload from the checked categories. The input is
// not modified, and a failed check returns nullopt, so callers do not get a partial result.
std::optional<Json> normalized_portable_effect_preset_payload(const Json &payload) {
    if (!payload.is_object()) return std::nullopt;
    const auto format = payload.find("format");
    if (format == payload.end() || !format->is_string() || json_qstring(*format) != EFFECTS_PAYLOAD_FORMAT)
        return std::nullopt;
    // A missing version is accepted, but a present one must be an integer from 1 to 3.
    if (const auto version = payload.find("version"); version != payload.end() && !portable_bounded_int(*version, 1, 3))
        return std::nullopt;
    const auto categories = payload.find("categories");
    if (categories == payload.end() || !categories->is_object() || categories->empty()) return std::nullopt;
    // An unknown category key refuses the payload, unlike an unknown member inside a category,
    // which is dropped. After this loop the categories present are known to be objects, so the
    // readers can look up members in them.
    for (auto it = categories->begin(); it != categories->end(); ++it)
        if (!effect_category_from_key(QString::fromStdString(it.key())) || !it.value().is_object()) return std::nullopt;

    Json out_categories = Json::object();
    std::size_t budget = PORTABLE_EFFECT_KEYFRAME_LIMIT;
    try {
        // Audio follows visual here, as in the preset order.
        for (EffectCategory category : EFFECT_PRESET_ORDER) {
            const std::string key = effect_category_key(category).toStdString();
            const auto member = categories->find(key);
            // Absent categories are skipped, so a payload may carry a single one.
            if (member == categories->end()) continue;
            out_categories[key] = portable_effect_category(category, *member, budget);
        }
    } catch (const PortableEffectRefused &) {
        // Whatever was gathered in out_categories is discarded here, and the refusal type does not
        // leave this function.
        return std::nullopt;
    }
    Json out = Json::object();
    out["format"] = EFFECTS_PAYLOAD_FORMAT.toStdString();
    // The current version is written whichever version the input had, since the members now follow
    // the current form.
    out["version"] = EFFECTS_PAYLOAD_VERSION;
    out["categories"] = out_categories;
    return out;
}

}  // namespace velmora::inspector
