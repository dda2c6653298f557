// Text style payloads (see text_style_transfer.h).

#include "inspector/text_style_transfer.h"

#include "canvas/text_renderer.h"
#include "core/value_conversion.h"
#include "services/user_preset_store.h"

#include <QColor>

#include <cmath>

namespace velmora::inspector {

namespace {

// Reads any spelling QColor knows and gives it back as lower-case "#rrggbb", so "#FFF" becomes
// "#ffffff" and "red" becomes "#ff0000". HexRgb has no alpha part, so "#80ff0000" comes out as
// "#ff0000". Equal colours thus compare equal as strings.
std::optional<QString> text_style_colour(const Json &value) {
    if (!value.is_string()) return std::nullopt;
    const QColor colour(json_qstring(value));
    if (!colour.isValid()) return std::nullopt;
    return colour.name(QColor::HexRgb).toLower();
}

}  // namespace

// These keys must stay the same as those normalized_text_style_payload requires and
// text_style_payload_from_state writes; a key renamed in one place only makes the payload
// unreadable. Alignments go out as words, not enum numbers.
Json TextStylePreset::to_json() const {
    Json style = Json::object();
    style["font_size"] = font_size;
    style["font_family"] = font_family.toStdString();
    style["font_color"] = font_color.toStdString();
    style["text_background_color"] = text_background_color.toStdString();
    style["text_background_opacity"] = text_background_opacity;
    style["text_alignment"] = text_alignment_word(text_alignment).toStdString();
    style["text_vertical_alignment"] = text_vertical_alignment_word(text_vertical_alignment).toStdString();
    return style;
}

// Nothing is clamped or checked on this side. The rules apply when normalized_text_style_payload
// reads the payload, so a clip stored with a colour that does not parse still yields a payload,
// but one that reads as none.
Json text_style_payload_from_state(const LayerState &state) {
    const TextStyle &s = state.text_style;
    Json style = Json::object();
    style["font_size"] = s.font_size;
    style["font_family"] = s.font_family.toStdString();
    style["font_color"] = s.font_color.toStdString();
    style["text_background_color"] = s.text_background_color.toStdString();
    style["text_background_opacity"] = double(s.text_background_opacity);
    style["text_alignment"] = text_alignment_word(s.text_alignment).toStdString();
    style["text_vertical_alignment"] = text_vertical_alignment_word(s.text_vertical_alignment).toStdString();
    Json payload = Json::object();
    payload["format"] = TEXT_STYLE_PAYLOAD_FORMAT.toStdString();
    payload["version"] = 1;
    payload["source_name"] = state.name.toStdString();
    payload["style"] = style;
    return payload;
}

std::optional<TextStylePreset> normalized_text_style_payload(const Json &payload) {
    if (!payload.is_object()) return std::nullopt;
    const auto format = payload.find("format");
    if (format == payload.end() || !format->is_string() || json_qstring(*format) != TEXT_STYLE_PAYLOAD_FORMAT)
        return std::nullopt;
    const auto style_it = payload.find("style");
    if (style_it == payload.end() || !style_it->is_object()) return std::nullopt;
    const Json &style = *style_it;
    // All seven keys are confirmed here so that the at() calls below cannot miss one. A partial
    // style is refused whole rather than filled up with the defaults of TextStylePreset.
    for (const char *key : {"font_size", "font_family", "font_color", "text_background_color", "text_background_opacity",
                            "text_alignment", "text_vertical_alignment"})
        if (!style.contains(key)) return std::nullopt;

    TextStylePreset out;
    const Json &size = style.at("font_size");
    // true is no size, and neither is NaN or a text that spells a real.
    if (size.is_boolean() || size.is_null() || size.is_structured()) return std::nullopt;
    // A number out of range is pulled in, 3 to 8 and 900 to 500, while a value to_integer throws
    // on refuses the whole payload.
    try {
        out.font_size = std::clamp<std::int64_t>(to_integer(size), 8, 500);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const Json &family = style.at("font_family");
    if (family.is_null() || family.is_structured()) return std::nullopt;
    // Trimming comes before the length test, so a family of blanks only counts as empty and is
    // refused. The limit counts code points: a character that takes two QString units counts once.
    out.font_family = text_form(family).trimmed();
    if (out.font_family.isEmpty() || code_point_count(out.font_family) > 200) return std::nullopt;
    const auto colour = text_style_colour(style.at("font_color"));
    const auto background = text_style_colour(style.at("text_background_color"));
    if (!colour || !background) return std::nullopt;
    out.font_color = *colour;
    out.text_background_color = *background;
    const Json &opacity = style.at("text_background_opacity");
    if (opacity.is_boolean() || opacity.is_null() || opacity.is_structured()) return std::nullopt;
    try {
        const double value = to_real(opacity);
        // Must come before the clamp: NaN would pass through std::clamp unchanged, and infinity
        // would quietly become 1.0.
        if (!std::isfinite(value)) return std::nullopt;
        out.text_background_opacity = std::clamp(value, 0.0, 1.0);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    const Json &horizontal = style.at("text_alignment");
    const Json &vertical = style.at("text_vertical_alignment");
    if (!horizontal.is_string() || !vertical.is_string()) return std::nullopt;
    const QString h = json_qstring(horizontal), v = json_qstring(vertical);
    // The comparison is exact, so "Left" is refused. Checking the words here means the two
    // from_word calls below receive known words only, whatever they do with others.
    if (h != QLatin1String("left") && h != QLatin1String("center") && h != QLatin1String("right")) return std::nullopt;
    if (v != QLatin1String("top") && v != QLatin1String("center") && v != QLatin1String("bottom")) return std::nullopt;
    out.text_alignment = text_alignment_from_word(h);
    out.text_vertical_alignment = text_vertical_alignment_from_word(v);
    return out;
}

// The payload is rebuilt from the parsed style instead of copied, so source_name and unknown keys
// drop out, and sizes, opacity and colours appear in their normalised form.
std::optional<Json> portable_text_style_payload(const Json &payload) {
    const auto style = normalized_text_style_payload(payload);
    if (!style) return std::nullopt;
    Json out = Json::object();
    out["format"] = TEXT_STYLE_PAYLOAD_FORMAT.toStdString();
    out["version"] = 1;
    out["style"] = style->to_json();
    return out;
}

bool apply_text_style_to_state(LayerState &state, const TextStylePreset &style) {
    TextStyle &s = state.text_style;
    // A copy, not a reference: s aliases the clip and is overwritten below, and the return value
    // needs the old fields.
    const TextStyle before_style = s;
    const double before_width = state.width, before_height = state.height;
    // Must run before s.font_size is overwritten, since the factor needs the old size. Going from
    // 48 to 96 turns a 400 x 100 box into 800 x 200; from 48 to 12, a 60 x 40 box would be 15 x 10
    // and is held at 20 x 20. A stored size of zero or less skips the scaling, which avoids
    // dividing by it.
    if (style.font_size != s.font_size && s.font_size > 0) {
        const double factor = double(style.font_size) / double(s.font_size);
        state.width = std::max(20.0, state.width * factor);
        state.height = std::max(20.0, state.height * factor);
    }
    s.font_size = style.font_size;
    s.font_family = style.font_family;
    s.font_color = style.font_color;
    s.text_background_color = style.text_background_color;
    s.text_background_opacity = style.text_background_opacity;
    s.text_alignment = style.text_alignment;
    s.text_vertical_alignment = style.text_vertical_alignment;
    // Measured with the new size, family and width, so it has to follow the scaling and the
    // assignments above. It only raises the height: a box taller than its text needs keeps its
    // height. A clip that already has this very style can therefore still change, when its box was
    // too short.
    state.height = std::max(state.height, double(canvas::minimum_text_box_height(s.text, int(s.font_size), s.font_family,
                                                                                  state.width)));
    return s.font_size != before_style.font_size || s.font_family != before_style.font_family ||
           s.font_color != before_style.font_color || s.text_background_color != before_style.text_background_color ||
           s.text_background_opacity != before_style.text_background_opacity ||
           s.text_alignment != before_style.text_alignment ||
           s.text_vertical_alignment != before_style.text_vertical_alignment || state.width != before_width ||
           state.height != before_height;
}

canvas::LayerEditResult paste_text_style(canvas::LayerRecords &records, const QStringList &layer_ids,
                                         const TextStylePreset &style) {
    canvas::LayerEditResult result;
    for (const QString &id : layer_ids) {
        // A missing clip or one of another kind is passed over, so a mixed selection still gets
        // the style on its text clips.
        LayerState *clip = records.find(id);
        if (!clip || clip->kind != ClipKind::Text) continue;
        // The style is applied before the list is looked at, and the contains test keeps an id
        // that occurs twice in layer_ids from being reported twice.
        if (apply_text_style_to_state(*clip, style) && !result.changed_ids.contains(id)) result.changed_ids << id;
    }
    if (!result.changed_ids.isEmpty()) result.outcome = canvas::EditOutcome::Changed;
    return result;
}

}  // namespace velmora::inspector
