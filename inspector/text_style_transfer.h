#pragma once
// A text clip's style as it travels between clips: the text style payload
// ({"format": "velmora_text_style", "version", "source_name", "style"}),
// its strict reading, and laying a style onto a clip.  Text, name,
// position, timing and keyframes never travel with a style.

#include "canvas/canvas_edits.h"
#include "core/json.h"
#include "core/model.h"

#include <optional>

namespace velmora::inspector {

inline const QString TEXT_STYLE_PAYLOAD_FORMAT = QStringLiteral("velmora_text_style");

// The seven style fields after reading.
struct TextStylePreset {
    std::int64_t font_size = 48;  // 8..500
    QString font_family;          // trimmed, 1..200 characters
    QString font_color;           // "#rrggbb", lower case
    QString text_background_color;
    double text_background_opacity = 0.0;  // 0..1
    TextAlignment text_alignment = TextAlignment::Left;
    TextVerticalAlignment text_vertical_alignment = TextVerticalAlignment::Top;
    bool operator==(const TextStylePreset &) const = default;
    // The "style" object: the seven keys in the payload's order.
    Json to_json() const;
};

// The payload of a clip's style, values as stored.
Json text_style_payload_from_state(const LayerState &state);
// The style of a payload, or none: the format must be exact, "style" an
// object holding all seven keys in readable form (the size cut toward zero
// and clamped to 8..500, the opacity clamped to 0..1, non-finite numbers,
// empty or over-long families, bad colours and unknown alignments refused).
// "version" and "source_name" are not read.
std::optional<TextStylePreset> normalized_text_style_payload(const Json &payload);
// The payload a backup carries: format, version 1 and the normalised style;
// none when the payload does not read.
std::optional<Json> portable_text_style_payload(const Json &payload);

// Lays the style onto the clip: a new font size scales the box about its
// top-left corner (each side at least 20), the seven fields take the style,
// and the box grows to the height the wrapped text needs.  Returns whether
// any of the style fields or the box size changed.
bool apply_text_style_to_state(LayerState &state, const TextStylePreset &style);

// The style laid onto each target that still exists and is a text clip;
// the result names the clips that changed (unchanged when none did).
canvas::LayerEditResult paste_text_style(canvas::LayerRecords &records, const QStringList &layer_ids,
                                         const TextStylePreset &style);

}  // namespace velmora::inspector
