#pragma once
// Conversions applied to stored JSON values when records are loaded.
//
// Documents, autosaves and history payloads may hold values of the wrong
// kind (older writers, hand edits, damaged files).  Every loader converts
// through these functions so that the same value always loads the same way.
// A value that cannot be converted raises ConversionError; the loaders decide
// whether that fails the load or falls back to a field default.

#include "core/errors.h"
#include "core/json.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// false for false, null, 0, 0.0, the empty text and an empty list or object;
// true for every other value (NaN included).
bool truth_value(const Json &value);

// An integer unchanged; a real truncated toward zero (saturating at the int64
// range); true/false as 1/0; a text holding an optionally signed decimal
// integer with optional surrounding white space (saturating as well).
// Anything else (null, other text, list, object, NaN or infinite real) raises
// ConversionError.
std::int64_t to_integer(const Json &value);

// A real converted to an integer the same way: truncated toward zero and
// saturated; NaN and infinities raise ConversionError.
std::int64_t real_to_integer(double value);

// A number unchanged (integers widened); true/false as 1.0/0.0; a text
// holding a real in decimal or exponent notation, or the words nan and inf in
// any case, optionally signed, white space allowed around it.  Anything else
// raises ConversionError.
double to_real(const Json &value);

// Parses the text forms that to_real accepts; nothing for any other text.
std::optional<double> parse_real_text(std::string_view text);
// Parses the text forms that to_integer accepts; nothing for any other text.
std::optional<std::int64_t> parse_integer_text(std::string_view text);

// to_real, or the fallback when the value cannot be converted.
double to_real_or(const Json &value, double fallback);

// The value limited to lo..hi; NaN takes the field default.
double clamp_or_default(double value, double lo, double hi, double default_value);

// The text form of a stored value: a text unchanged, null as the empty text,
// true/false as "true"/"false", a number, list or object as its compact JSON
// writing.
QString text_form(const Json &value);

// A text kept as stored: texts unchanged; numbers and truth values as their
// text form; null, lists and objects raise ConversionError.
QString to_text(const Json &value);

// Name of the JSON kind of a value, for error messages ("null", "text", ...).
QString json_kind_name(const Json &value);

// A stored text as a message quotes it: at most QUOTED_VALUE_MAX_CHARS
// characters, a longer one cut and ended with "…".  Ids and kinds of a
// document can be megabytes long; a message box quoting them whole takes
// seconds to lay out, and the reader learns nothing from the rest.
constexpr int QUOTED_VALUE_MAX_CHARS = 40;
QString quoted_value(std::string_view text);
QString quoted_value(const QString &text);

}  // namespace velmora
