/*
 * Turns JSON values of uncertain kind into truth values, integers, reals and texts by switching on
 * the stored kind. Texts go to two parsers that trim, reduce to ASCII and check the grammar
 * themselves; they answer nothing on a mismatch, and the converting functions turn that into a
 * ConversionError quoting a shortened text. Numbers too large for an integer are pinned to the
 * int64 limits, and real texts beyond the double range become infinity or zero. No state is
 * shared, so the calls need no particular order.
 */
#include "core/value_conversion.h"

#include "core/numeric.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace velmora {

namespace {

// Surrounding white space removed (Unicode white space included); nothing
// when what remains is not plain ASCII, since only ASCII digits count.
std::optional<std::string> trimmed_ascii(std::string_view text) {
    // Trimmed as decoded text, because a white space such as U+3000 takes several UTF-8 bytes that
    // a bytewise trim would not recognise.
    const QString trimmed = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    std::string out;
    out.reserve(std::size_t(trimmed.size()));
    for (const QChar c : trimmed) {
        // Tested before the narrowing below, which drops the high byte: U+0131 would otherwise
        // turn into the digit '1'.
        if (c.unicode() > 0x7f) return std::nullopt;
        out.push_back(char(c.unicode()));
    }
    return out;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

char lower_ascii(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The word must be given in lower case, since letters are folded in the text alone. Lengths must
// match, so "infinity" does not pass as "inf".
bool equals_word(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lower_ascii(text[i]) != word[i]) return false;
    }
    return true;
}

// A finite decimal text whose magnitude the double range cannot hold: the
// sign of its decimal exponent tells overflow from underflow.
double out_of_range_value(std::string_view body, bool negative) {
    long long position = 0;  // decimal exponent of the first non-zero digit
    bool seen_point = false;
    bool found = false;
    long long digits_before_point = 0;
    long long leading_fraction_zeros = 0;
    std::size_t i = 0;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '.') {
            seen_point = true;
            continue;
        }
        if (!is_digit(c)) break;
        if (!seen_point) {
            // Leading zeros do not count, but zeros after the first significant digit do: "00120"
            // counts three digits.
            if (found || c != '0') {
                found = true;
                ++digits_before_point;
            }
        } else if (!found) {
            if (c == '0') {
                ++leading_fraction_zeros;
            } else {
                found = true;
            }
        }
    }
    long long exponent = 0;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool exp_negative = false;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) exp_negative = body[i++] == '-';
        for (; i < body.size(); ++i) {
            // The caller has checked that only digits remain here. Growth stops once the value
            // reaches 1000000000, so a very long exponent cannot overflow and still keeps its sign
            // and a huge size.
            if (exponent < 1000000000LL) exponent = exponent * 10 + (body[i] - '0');
        }
        if (exp_negative) exponent = -exponent;
    }
    // For "12e400" two digits stand before the point, giving 2 + 400 = 402 and so infinity. For
    // "0.001e-400" two zeros follow the point, giving -400 - 2 = -402 and so zero.
    position = digits_before_point > 0 ? digits_before_point + exponent : exponent - leading_fraction_zeros;
    // Texts the parser refuses for their range lie far from 1, so comparing the position with zero
    // is enough. The sign is kept even on an underflow, which can give -0.0.
    const double magnitude = (found && position > 0) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -magnitude : magnitude;
}

}  // namespace

bool truth_value(const Json &value) {
    switch (value.type()) {
    case Json::value_t::null:
        return false;
    case Json::value_t::boolean:
        return value.get<bool>();
    case Json::value_t::number_integer:
        return value.get<std::int64_t>() != 0;
    case Json::value_t::number_unsigned:
        return value.get<std::uint64_t>() != 0;
    case Json::value_t::number_float:
        return value.get<double>() != 0.0;  // NaN compares unequal, so it is true
    case Json::value_t::string:
        return !value.get_ref<const std::string &>().empty();
    case Json::value_t::array:
    case Json::value_t::object:
        return !value.empty();
    default:
        return true;
    }
}

std::optional<std::int64_t> parse_integer_text(std::string_view text) {
    const auto trimmed = trimmed_ascii(text);
    if (!trimmed || trimmed->empty()) return std::nullopt;
    std::string_view s = *trimmed;
    bool negative = false;
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A sign with no digits after it is not a number.
    if (s.empty()) return std::nullopt;
    i128 magnitude = 0;
    // One above the int64 maximum is the magnitude of the int64 minimum, so "-9223372036854775808"
    // still parses exactly.
    const i128 cap = static_cast<i128>(INT64_MAX_VALUE) + 1;
    for (const char c : s) {
        if (!is_digit(c)) return std::nullopt;
        // Past the cap the digits no longer add up, which keeps the magnitude within about ten
        // times the cap. The loop runs on regardless, so a letter after a hundred digits still
        // refuses the text.
        if (magnitude <= cap) magnitude = magnitude * 10 + (c - '0');
    }
    return saturate_int64(negative ? -magnitude : magnitude);
}

std::optional<double> parse_real_text(std::string_view text) {
    const auto trimmed = trimmed_ascii(text);
    if (!trimmed || trimmed->empty()) return std::nullopt;
    std::string_view s = *trimmed;
    bool negative = false;
    // The sign is taken off here because std::from_chars does not accept a leading '+'. It is put
    // back on every result except NaN.
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (equals_word(s, "nan")) return std::numeric_limits<double>::quiet_NaN();
    if (equals_word(s, "inf")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    // digits [ "." [digits] ] | "." digits, then an optional exponent.
    std::size_t i = 0;
    // Counts digits on both sides of the point together, so "5." and ".5" pass while "." and "e5"
    // do not.
    std::size_t mantissa_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    // The whole text must fit the grammar; std::from_chars alone would stop at the first foreign
    // character and still report success.
    if (i != s.size()) return std::nullopt;

    double parsed = 0.0;
    // This parser ignores the locale, so the decimal separator is a point on every system.
    const auto result = std::from_chars(s.data(), s.data() + s.size(), parsed, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) return out_of_range_value(s, negative);
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return negative ? -parsed : parsed;
}

std::int64_t real_to_integer(double value) {
    // Infinities raise here, whereas a finite value beyond the range, such as 1e30, is saturated
    // below.
    if (!std::isfinite(value)) {
        throw ConversionError(QStringLiteral("cannot convert %1 to an integer")
                                  .arg(std::isnan(value) ? QStringLiteral("NaN") : QStringLiteral("an infinite real")));
    }
    return saturating_int64(std::trunc(value));
}

std::int64_t to_integer(const Json &value) {
    switch (value.type()) {
    case Json::value_t::number_integer:
        return value.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
        const std::uint64_t u = value.get<std::uint64_t>();
        // Compared while still unsigned: converting first would turn large values negative.
        return u > std::uint64_t(INT64_MAX_VALUE) ? INT64_MAX_VALUE : std::int64_t(u);
    }
    case Json::value_t::number_float:
        return real_to_integer(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case Json::value_t::string:
        // Stricter than for numbers: the real 1.5 becomes 1, but the text "1.5" is refused because
        // of its point.
        if (const auto parsed = parse_integer_text(value.get_ref<const std::string &>())) return *parsed;
        throw ConversionError(QStringLiteral("cannot convert the text \"%1\" to an integer").arg(quoted_value(std::string_view(value.get_ref<const std::string &>()))));
    default:
        throw ConversionError(QStringLiteral("cannot convert %1 to an integer").arg(json_kind_name(value)));
    }
}

double to_real(const Json &value) {
    switch (value.type()) {
    case Json::value_t::number_integer:
        // Integers beyond 2^53 may be rounded, as a double has 53 bits of precision.
        return double(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return double(value.get<std::uint64_t>());
    case Json::value_t::number_float:
        return value.get<double>();
    case Json::value_t::boolean:
        return value.get<bool>() ? 1.0 : 0.0;
    case Json::value_t::string:
        if (const auto parsed = parse_real_text(value.get_ref<const std::string &>())) return *parsed;
        throw ConversionError(QStringLiteral("cannot convert the text \"%1\" to a real").arg(quoted_value(std::string_view(value.get_ref<const std::string &>()))));
    default:
        throw ConversionError(QStringLiteral("cannot convert %1 to a real").arg(json_kind_name(value)));
    }
}

double to_real_or(const Json &value, double fallback) {
    try {
        return to_real(value);
    } catch (const ConversionError &) {
        return fallback;
    }
}

double clamp_or_default(double value, double lo, double hi, double default_value) {
    // NaN is neither below nor above a limit, so it has to be caught before the comparison with
    // the range.
    if (std::isnan(value)) return default_value;
    return clamp_value(value, lo, hi);
}

QString text_form(const Json &value) {
    switch (value.type()) {
    case Json::value_t::string:
        return json_qstring(value);
    case Json::value_t::null:
        return QString();
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString::fromStdString(json_dump(value, -1));
    }
}

QString to_text(const Json &value) {
    switch (value.type()) {
    case Json::value_t::string:
        return json_qstring(value);
    case Json::value_t::boolean:
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return text_form(value);
    default:
        throw ConversionError(QStringLiteral("cannot convert %1 to a text").arg(json_kind_name(value)));
    }
}

QString json_kind_name(const Json &value) {
    switch (value.type()) {
    case Json::value_t::null:
        return QStringLiteral("null");
    case Json::value_t::boolean:
        return QStringLiteral("a truth value");
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
        return QStringLiteral("an integer");
    case Json::value_t::number_float:
        return QStringLiteral("a real");
    case Json::value_t::string:
        return QStringLiteral("a text");
    case Json::value_t::array:
        return QStringLiteral("a list");
    case Json::value_t::object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("an unsupported value");
    }
}

QString quoted_value(const QString &text) {
    if (text.size() <= QUOTED_VALUE_MAX_CHARS) return text;
    // Never split a surrogate pair.
    int cut = QUOTED_VALUE_MAX_CHARS;
    // If the 40th unit opens a pair, 39 units are kept and the whole character goes.
    if (text.at(cut - 1).isHighSurrogate()) --cut;
    return text.left(cut) + QStringLiteral("…");
}

QString quoted_value(std::string_view text) {
    // Only the bytes that can reach the message are decoded: four per
    // character at most, one more character to know that it was cut.
    const std::size_t limit = std::size_t(QUOTED_VALUE_MAX_CHARS + 1) * 4;
    const bool cut = text.size() > limit;
    QString decoded = QString::fromUtf8(text.data(), qsizetype(cut ? limit : text.size()));
    // The limit is 41 * 4 = 164 bytes, which may end in the middle of a character. In well-formed
    // text that broken tail lies beyond the 40th unit and is cut off by the other overload. This
    // branch marks the cut when the decoded part alone would look short enough to be complete.
    if (cut && decoded.size() <= QUOTED_VALUE_MAX_CHARS) return decoded + QStringLiteral("…");
    return quoted_value(decoded);
}

}  // namespace velmora
