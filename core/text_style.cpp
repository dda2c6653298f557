/*
 * Turns a text style into its flat JSON form and back. Each alignment has one table of enum values
 * and words that serves both directions. Reading goes through read_key, which holds the rule for
 * each key; from_dict only calls it for the keys that are present. The key texts in field_names,
 * to_dict and read_key must stay the same, since nothing ties them together.
 */
#include "core/text_style.h"

#include "core/errors.h"
#include "core/value_conversion.h"

#include <array>
#include <utility>

namespace velmora {

namespace {

// The first row is also the fallback of word_of and value_of, so moving another row to the front
// changes what an unknown word is read as.
constexpr std::array<std::pair<TextAlignment, std::string_view>, 3> ALIGNMENT_WORDS = {{
    {TextAlignment::Left, "left"},
    {TextAlignment::Center, "center"},
    {TextAlignment::Right, "right"},
}};

constexpr std::array<std::pair<TextVerticalAlignment, std::string_view>, 3> VERTICAL_ALIGNMENT_WORDS = {{
    {TextVerticalAlignment::Top, "top"},
    {TextVerticalAlignment::Center, "center"},
    {TextVerticalAlignment::Bottom, "bottom"},
}};

// The length is passed along because a string_view need not end in a null character. A value
// without a row gives the first row's word.
template <typename Enum, std::size_t N>
QString word_of(const std::array<std::pair<Enum, std::string_view>, N> &table, Enum value) {
    for (const auto &[known, word] : table) {
        if (known == value) return QString::fromLatin1(word.data(), qsizetype(word.size()));
    }
    const std::string_view word = table.front().second;
    return QString::fromLatin1(word.data(), qsizetype(word.size()));
}

// Compares exactly, with no trimming or case folding, so " left" matches no row and gives the
// first row's value.
template <typename Enum, std::size_t N>
Enum value_of(const std::array<std::pair<Enum, std::string_view>, N> &table, QStringView word) {
    for (const auto &[known, name] : table) {
        if (word == QLatin1String(name.data(), qsizetype(name.size()))) return known;
    }
    return table.front().first;
}

// Rewrites a conversion failure so that it names the key it came from, as
// the clip loader does for every other field.
template <typename Fn>
auto converting_key(std::string_view key, Fn &&fn) -> decltype(fn()) {
    // Only a ConversionError is rewritten; any other exception passes through as it is.
    try {
        return fn();
    } catch (const ConversionError &error) {
        // Both texts go into a single arg call, so a percent mark inside the key or the message is
        // not taken for a place to fill.
        throw ConversionError(QStringLiteral("field \"%1\": %2")
                                  .arg(QString::fromUtf8(key.data(), qsizetype(key.size())), error.message()));
    }
}

// Appends to the container under the object without looking for the key there. The key must be new
// to the object, or it would hold two entries of the same name.
void append_new_style_key(Json &object, std::string_view key, Json value) {
    auto &entries = static_cast<Json::object_t::Container &>(object.get_ref<Json::object_t &>());
    entries.emplace_back(std::string(key), std::move(value));
}

}  // namespace

QString text_alignment_word(TextAlignment alignment) { return word_of(ALIGNMENT_WORDS, alignment); }

QString text_vertical_alignment_word(TextVerticalAlignment alignment) {
    return word_of(VERTICAL_ALIGNMENT_WORDS, alignment);
}

TextAlignment text_alignment_from_word(QStringView word) { return value_of(ALIGNMENT_WORDS, word); }

TextVerticalAlignment text_vertical_alignment_from_word(QStringView word) {
    return value_of(VERTICAL_ALIGNMENT_WORDS, word);
}

// The order matters to from_dict as well: with several bad values, the one listed first here is
// the one whose error is raised.
const std::vector<std::string_view> &TextStyle::field_names() {
    static const std::vector<std::string_view> names{
        "text",           "font_size",           "font_color",           "font_family", "text_alignment",
        "text_vertical_alignment", "text_background_color", "text_background_opacity"};
    return names;
}

// Each key is written once into a fresh object, which is what append_new_style_key requires.
Json TextStyle::to_dict() const {
    Json out = Json::object();
    append_new_style_key(out, "text", json_from(text));
    append_new_style_key(out, "font_size", font_size);
    append_new_style_key(out, "font_color", json_from(font_color));
    append_new_style_key(out, "font_family", json_from(font_family));
    append_new_style_key(out, "text_alignment", json_from(text_alignment_word(text_alignment)));
    append_new_style_key(out, "text_vertical_alignment", json_from(text_vertical_alignment_word(text_vertical_alignment)));
    append_new_style_key(out, "text_background_color", json_from(text_background_color));
    append_new_style_key(out, "text_background_opacity", text_background_opacity);
    return out;
}

// Data that is not an object gives the default style without an error. A failed conversion leaves
// by exception, so no half-read record is returned.
TextStyle TextStyle::from_dict(const Json &data) {
    TextStyle style;
    if (!data.is_object()) return style;
    for (const std::string_view key : field_names()) {
        const auto it = data.find(key);
        if (it != data.end()) style.read_key(key, *it);
    }
    return style;
}

// Each conversion finishes before its field is assigned, so a value that raises leaves the field
// as it was.
void TextStyle::read_key(std::string_view key, const Json &value) {
    if (key == "text") {
        text = converting_key(key, [&] { return to_text(value); });
    } else if (key == "font_size") {
        font_size = converting_key(key, [&] { return to_integer(value); });
    } else if (key == "font_color") {
        font_color = converting_key(key, [&] { return to_text(value); });
    } else if (key == "font_family") {
        // An empty or blank family (also a null, false or 0) lays out as the default.
        const QString family = truth_value(value) ? text_form(value).trimmed() : QString();
        // The blanks were trimmed before this test, so a family of blanks alone counts as empty,
        // and blanks around a name are not stored.
        font_family = family.isEmpty() ? DEFAULT_TEXT_FONT_FAMILY : family;
    } else if (key == "text_alignment") {
        // A value that is not text gives Left without an error, unlike the text, size and colour
        // keys, which raise.
        text_alignment = value.is_string() ? text_alignment_from_word(json_qstring(value)) : TextAlignment::Left;
    } else if (key == "text_vertical_alignment") {
        text_vertical_alignment = value.is_string() ? text_vertical_alignment_from_word(json_qstring(value))
                                                    : TextVerticalAlignment::Top;
    } else if (key == "text_background_color") {
        text_background_color = converting_key(key, [&] { return to_text(value); });
    } else if (key == "text_background_opacity") {
        // The limits apply only to a value already converted to a number; one that cannot be
        // converted raises with the key's name.
        text_background_opacity = clamp_or_default(converting_key(key, [&] { return to_real(value); }), 0.0, 1.0, 0.0);
    }
}

}  // namespace velmora
