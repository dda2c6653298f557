#pragma once
// The text of a text clip and its style, as one record.
//
// A text clip (LayerState::text_style), the text rasteriser
// (canvas/text_renderer.h, which adds the drop shadow and flips beside it),
// the canvas item, the text dialog and the inspector all pass this record
// whole instead of copying its fields one by one.  The alignments are closed
// sets and live here as enums; their stored words ("left", "center", ...)
// are met only at the edges: the JSON form below, the QML rows of the canvas
// and the data of the alignment combo boxes.
//
// The JSON form is flat: the eight keys are the clip's own keys, and a
// clip's document stores them among its other fields, so this record never
// nests an object of its own in a saved file.  Reading keeps the clip
// loader's tolerance: an unknown or non-text alignment word gives "left" /
// "top", a blank family "Meiryo", the background opacity is clamped to 0..1.

#include "core/json.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmora {

enum class TextAlignment : std::uint8_t { Left, Center, Right };
enum class TextVerticalAlignment : std::uint8_t { Top, Center, Bottom };

// The stored words of the alignments.
QString text_alignment_word(TextAlignment alignment);
QString text_vertical_alignment_word(TextVerticalAlignment alignment);
// The alignment a word names; Left / Top for any other word (the match is
// exact: "Center" is not "center").
TextAlignment text_alignment_from_word(QStringView word);
TextVerticalAlignment text_vertical_alignment_from_word(QStringView word);

inline const QString DEFAULT_TEXT_FONT_FAMILY = QStringLiteral("Meiryo");

// The member names are the keys of the JSON form, in its order.
struct TextStyle {
    QString text = QStringLiteral("テキスト");
    std::int64_t font_size = 48;  // pixels; the rasteriser clamps to 8..1000
    QString font_color = QStringLiteral("#ffffff");
    QString font_family = DEFAULT_TEXT_FONT_FAMILY;  // the rasteriser lays out an empty family as "Meiryo"
    TextAlignment text_alignment = TextAlignment::Left;
    TextVerticalAlignment text_vertical_alignment = TextVerticalAlignment::Top;
    QString text_background_color = QStringLiteral("#000000");
    double text_background_opacity = 0.0;  // 0..1

    // The eight keys in order.
    static const std::vector<std::string_view> &field_names();

    // The eight keys with their values, in order; alignments as words.
    Json to_dict() const;
    // The record from an object holding (some of) the keys; keys it lacks
    // keep their defaults and other keys are not looked at.  Raises
    // ConversionError naming the key when a text, size or colour value cannot
    // be converted.
    static TextStyle from_dict(const Json &data);
    // Sets the field stored under `key` from its stored value by that key's
    // rule (the clip loader reads the keys one at a time, in its own order);
    // a key that is not one of the eight is ignored.
    void read_key(std::string_view key, const Json &value);

    bool operator==(const TextStyle &) const = default;
};

}  // namespace velmora
