/*
 * Converts between milliseconds, frame indexes and timecode text at a rational frame rate.
 * Formatting turns a time into a frame index, then for drop-frame into a label number, and splits
 * that into hours, minutes, seconds and frames; parsing takes the same road backwards. Both
 * directions of the time conversion meet in one rounding multiply-divide, which saturates. The
 * split into fields uses the whole nominal rate, while the times use the exact fraction. No state
 * is kept between calls, but parsing must check the typed fields before it builds a label from
 * them.
 */
#include "core/sequence_timecode.h"

#include "core/errors.h"
#include "core/numeric.h"

#include <QRegularExpression>
#include <cmath>
#include <numeric>

namespace velmora::sequence_timecode {
namespace {

using u128 = unsigned __int128;

const char *const TEXT_FORMAT = "フレーム時刻は HH:MM:SS:FF または HH:MM:SS;FF で入力してください。";
const char *const TEXT_RANGE = "タイムコードの分・秒・フレーム値が範囲外です。";
const char *const TEXT_DF_RATE = "ドロップフレームは29.97fpsまたは59.94fpsでのみ使用できます。";
const char *const TEXT_DROPPED_LABEL = "このフレーム番号はドロップフレーム規則では使用されません。";

constexpr u128 INT64_LIMIT = static_cast<u128>(INT64_MAX_VALUE);
constexpr i128 MICROSECONDS_PER_SECOND = 1'000'000;

// floor(a * b / c + 1/2) for non-negative a, b and 0 < c < 2^127, saturated
// at INT64_MAX.  Sizes that fit 128 bits take the direct road; larger
// products (only hostile rates or times reach them) are divided bit by bit,
// keeping quotient and remainder of a * b by c without ever forming it.
std::int64_t mul_div_round_half_up(u128 a, u128 b, u128 c) {
    if (a == 0 || b == 0) return 0;
    constexpr u128 direct_limit = u128(1) << 62;
    // These bounds keep twice the product plus c below 2^127, so the signed helper cannot
    // overflow.
    if (a < direct_limit && b < direct_limit && c < (u128(1) << 100)) {
        return saturate_int64(round_half_up_ratio(static_cast<i128>(a * b), static_cast<i128>(c)));
    }
    // Long multiplication over the bits of b, highest first: each step doubles the running result
    // and adds a when the bit is set. With small numbers, 7 * 3 / 2 starts from quotient 3 and
    // remainder 1; the first set bit gives 3 rest 1, the second doubles to 7 rest 0 and adds to 10
    // rest 1, and the final half rounds up to 11.
    const u128 a_quotient = a / c;
    const u128 a_remainder = a % c;
    if (a_quotient > INT64_LIMIT) return INT64_MAX_VALUE;  // b >= 1, so the result is at least this
    u128 quotient = 0;
    u128 remainder = 0;  // always below c
    for (int bit = 127; bit >= 0; --bit) {
        quotient <<= 1;
        remainder <<= 1;
        if (remainder >= c) {
            remainder -= c;
            ++quotient;
        }
        if ((b >> bit) & 1) {
            quotient += a_quotient;
            remainder += a_remainder;
            if (remainder >= c) {
                remainder -= c;
                ++quotient;
            }
        }
        // The quotient never shrinks while more bits follow.
        if (quotient > INT64_LIMIT) return INT64_MAX_VALUE;
    }
    // c is below 2^127, so doubling the remainder still fits.
    if (2 * remainder >= c) ++quotient;
    return quotient > INT64_LIMIT ? INT64_MAX_VALUE : static_cast<std::int64_t>(quotient);
}

// Frame index of a time already taken to whole microseconds.
std::int64_t frame_index_from_us(i128 microseconds, std::int64_t numerator, std::int64_t denominator) {
    if (microseconds <= 0) return 0;
    const auto [num, den] = normalized_rate(numerator, denominator);
    // One second at 30000/1001 is 29.97 frames and gives index 30. The divisor stays below 2^84
    // even for the largest denominator.
    return mul_div_round_half_up(static_cast<u128>(microseconds), static_cast<u128>(num),
                                 static_cast<u128>(MICROSECONDS_PER_SECOND * den));
}

struct DropFrameRule {
    std::int64_t nominal;  // N
    std::int64_t dropped;  // D labels skipped at the start of most minutes
};

// Callers check supports_drop_frame first, so the nominal rate here is 30 or 60.
DropFrameRule drop_frame_rule(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t nominal = nominal_fps(numerator, denominator);
    return {nominal, nominal == 60 ? 4 : 2};
}

// An empty mode counts as NDF, and so does any text other than DF; surrounding spaces are not
// trimmed.
bool is_drop_frame_mode(const QString &mode) {
    return (mode.isEmpty() ? QStringLiteral("NDF") : mode.toUpper()) == QLatin1String("DF");
}

// Pads but never cuts, so 7 gives 07 and 100 hours stay 100.
QString two_digits(i128 value) {
    return QString::number(static_cast<qint64>(saturate_int64(value))).rightJustified(2, u'0');
}

// Value of a run of decimal digits of any script; saturates at INT64_MAX.
i128 digits_value(const QString &digits) {
    i128 value = 0;
    // Walking whole code points keeps digits outside the basic plane in one piece. The check after
    // each digit keeps the next multiplication by ten within 128 bits, however long the text is.
    for (const char32_t code_point : digits.toUcs4()) {
        value = value * 10 + QChar::digitValue(code_point);
        if (value > static_cast<i128>(INT64_MAX_VALUE)) return INT64_MAX_VALUE;
    }
    return value;
}

}  // namespace

// The labels are rounded for display, while the fractions carry the exact rate. The two 30000/1001
// and 60000/1001 pairs must stay in this unreduced form to pass supports_drop_frame.
const std::vector<FpsPreset> FPS_PRESETS = {
    {QStringLiteral("23.976 fps"), 24000, 1001},
    {QStringLiteral("24 fps"), 24, 1},
    {QStringLiteral("25 fps"), 25, 1},
    {QStringLiteral("29.97 fps"), 30000, 1001},
    {QStringLiteral("30 fps"), 30, 1},
    {QStringLiteral("50 fps"), 50, 1},
    {QStringLiteral("59.94 fps"), 60000, 1001},
    {QStringLiteral("60 fps"), 60, 1},
};

std::pair<std::int64_t, std::int64_t> normalized_rate(std::int64_t numerator, std::int64_t denominator) {
    return {std::max<std::int64_t>(numerator, 1), std::max<std::int64_t>(denominator, 1)};
}

Fraction fps_fraction(std::int64_t numerator, std::int64_t denominator) {
    const auto [num, den] = normalized_rate(numerator, denominator);
    const std::int64_t divisor = std::gcd(num, den);
    return {num / divisor, den / divisor};
}

double fps_value(std::int64_t numerator, std::int64_t denominator) {
    return fps_fraction(numerator, denominator).value();
}

std::int64_t nominal_fps(std::int64_t numerator, std::int64_t denominator) {
    const auto [num, den] = normalized_rate(numerator, denominator);
    std::int64_t quotient = num / den;
    // Comparing twice the remainder with the denominator finds the half without reals, and the
    // wider type holds the doubling. 30000/1001 gives 29 rest 971, and 1942 is above 1001, so the
    // result is 30. Exact halves go to the even side: 5/2 gives 2 and 7/2 gives 4.
    const i128 twice_remainder = 2 * static_cast<i128>(num % den);
    if (twice_remainder > den || (twice_remainder == den && quotient % 2 != 0)) ++quotient;
    return std::max<std::int64_t>(quotient, 1);
}

bool supports_drop_frame(std::int64_t numerator, std::int64_t denominator) {
    const auto rate = normalized_rate(numerator, denominator);
    // The terms are compared as given, not reduced, so 60000/2002 is refused although it equals
    // 30000/1001.
    return rate == std::pair<std::int64_t, std::int64_t>{30000, 1001} ||
           rate == std::pair<std::int64_t, std::int64_t>{60000, 1001};
}

std::int64_t frame_index_from_ms(std::int64_t ms, std::int64_t numerator, std::int64_t denominator) {
    return frame_index_from_us(static_cast<i128>(ms) * 1000, numerator, denominator);
}

std::int64_t frame_index_from_ms(double ms, std::int64_t numerator, std::int64_t denominator) {
    if (std::isnan(ms)) return 0;
    const double microseconds = round_half_even(ms * 1000.0);
    if (!(microseconds > 0.0)) return 0;
    // Past the int64 range of milliseconds the index saturates anyway.
    constexpr i128 max_us = static_cast<i128>(INT64_MAX_VALUE) * 1000;
    // The bound is tested before the cast, since casting a real beyond the range of the 128-bit
    // type is undefined; positive infinity ends here too.
    if (microseconds >= 9.2233720368547758e21) return frame_index_from_us(max_us, numerator, denominator);
    return frame_index_from_us(static_cast<i128>(microseconds), numerator, denominator);
}

std::int64_t ms_from_frame_index(std::int64_t frame_index, std::int64_t numerator, std::int64_t denominator) {
    if (frame_index <= 0) return 0;
    const auto [num, den] = normalized_rate(numerator, denominator);
    return mul_div_round_half_up(static_cast<u128>(frame_index), static_cast<u128>(den) * 1000,
                                 static_cast<u128>(num));
}

std::int64_t quantize_ms(std::int64_t ms, std::int64_t numerator, std::int64_t denominator) {
    // The result is the start of the nearest frame, which may lie after the given time: 1000 ms at
    // 30000/1001 becomes frame 30, which starts at 1001 ms.
    return ms_from_frame_index(frame_index_from_ms(ms, numerator, denominator), numerator, denominator);
}

std::int64_t quantize_ms(double ms, std::int64_t numerator, std::int64_t denominator) {
    return ms_from_frame_index(frame_index_from_ms(ms, numerator, denominator), numerator, denominator);
}

std::int64_t drop_frame_label_from_frame_count(std::int64_t frame_count, std::int64_t numerator,
                                               std::int64_t denominator) {
    const std::int64_t count = std::max<std::int64_t>(frame_count, 0);
    if (!supports_drop_frame(numerator, denominator)) return count;
    const auto [nominal, dropped] = drop_frame_rule(numerator, denominator);
    // Nine of every ten minutes skip labels, the first of the ten does not. At 30000/1001 a block
    // holds 18000 - 18 = 17982 frames, and a skipping minute holds 1798.
    const std::int64_t per_ten_minutes = nominal * 600 - 9 * dropped;
    const std::int64_t per_minute = nominal * 60 - dropped;
    const std::int64_t blocks = count / per_ten_minutes;
    const std::int64_t rest = count % per_ten_minutes;
    i128 skipped = static_cast<i128>(9 * dropped) * blocks;
    // The first minute of a block is longer by the dropped labels, hence the shift before
    // dividing. Count 1799 skips nothing and stays 1799; count 1800 gives 1798 / 1798 = 1 minute
    // and becomes label 1802, shown as 00:01:00;02.
    if (rest >= dropped) skipped += dropped * ((rest - dropped) / per_minute);
    return saturate_int64(static_cast<i128>(count) + skipped);
}

std::int64_t frame_count_from_drop_frame_label(std::int64_t label, std::int64_t numerator,
                                               std::int64_t denominator) {
    const std::int64_t value = std::max<std::int64_t>(label, 0);
    if (!supports_drop_frame(numerator, denominator)) return value;
    const auto [nominal, dropped] = drop_frame_rule(numerator, denominator);
    const std::int64_t minutes = value / (nominal * 60);
    // Takes back the labels skipped in each minute begun, except every tenth: label 1802 lies in
    // minute 1 and gives 1800, label 18000 lies in minute 10 and gives 18000 - 2 * 9 = 17982.
    const i128 count = static_cast<i128>(value) - static_cast<i128>(dropped) * (minutes - minutes / 10);
    return saturate_int64(std::max<i128>(count, 0));
}

namespace {

QString format_frame_index(std::int64_t index, std::int64_t numerator, std::int64_t denominator,
                           const QString &mode) {
    // DF at a rate without drop-frame falls back to plain counting and a colon, with no error.
    const bool drop = is_drop_frame_mode(mode) && supports_drop_frame(numerator, denominator);
    const i128 displayed = drop ? drop_frame_label_from_frame_count(index, numerator, denominator) : index;
    const i128 nominal = nominal_fps(numerator, denominator);
    const i128 per_hour = nominal * 3600;
    const i128 per_minute = nominal * 60;
    const i128 hours = displayed / per_hour;
    i128 rest = displayed % per_hour;
    const i128 minutes = rest / per_minute;
    rest %= per_minute;
    const i128 seconds = rest / nominal;
    const i128 frames = rest % nominal;
    return two_digits(hours) + u':' + two_digits(minutes) + u':' + two_digits(seconds) +
           (drop ? u';' : u':') + two_digits(frames);
}

}  // namespace

QString format_timecode(std::int64_t ms, std::int64_t numerator, std::int64_t denominator, const QString &mode) {
    return format_frame_index(frame_index_from_ms(ms, numerator, denominator), numerator, denominator, mode);
}

QString format_timecode(double ms, std::int64_t numerator, std::int64_t denominator, const QString &mode) {
    return format_frame_index(frame_index_from_ms(ms, numerator, denominator), numerator, denominator, mode);
}

std::int64_t parse_timecode(const QString &text, std::int64_t numerator, std::int64_t denominator,
                            const QString &mode) {
    // \d and \s of every script, as typed with an input method (full-width
    // digits in particular).
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+):(\\d{1,2}):(\\d{1,2})([:;])(\\d{1,2})\\s*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) throw ValueError(TEXT_FORMAT);

    const i128 hours = digits_value(match.captured(1));
    const i128 minutes = digits_value(match.captured(2));
    const i128 seconds = digits_value(match.captured(3));
    const bool semicolon = match.captured(4) == QLatin1String(";");
    const i128 frames = digits_value(match.captured(5));

    const std::int64_t nominal = nominal_fps(numerator, denominator);
    // Hours have no upper limit. Frames are held to the nominal rate, so 29 is the highest at
    // 30000/1001.
    if (minutes >= 60 || seconds >= 60 || frames >= nominal) throw ValueError(TEXT_RANGE);

    const bool drop = semicolon || is_drop_frame_mode(mode);
    // hours < 2^63, so the seconds fit easily; the label saturates.
    const i128 total_seconds = (hours * 60 + minutes) * 60 + seconds;
    // The limit is divided rather than the seconds multiplied, because a huge nominal rate times
    // huge hours could pass even 128 bits.
    const std::int64_t label = total_seconds > static_cast<i128>(INT64_MAX_VALUE / nominal)
                                   ? INT64_MAX_VALUE
                                   : saturate_int64(total_seconds * nominal + frames);

    std::int64_t frame_count = label;
    if (drop) {
        if (!supports_drop_frame(numerator, denominator)) throw ValueError(TEXT_DF_RATE);
        const i128 absolute_minute = hours * 60 + minutes;
        // At 30000/1001 this refuses 00:01:00;00 and 00:01:00;01 but accepts 00:10:00;00, as tenth
        // minutes skip nothing. The conversion below would otherwise map a skipped label onto a
        // frame that already has another label.
        if (absolute_minute % 10 != 0 && seconds == 0 && frames < drop_frame_rule(numerator, denominator).dropped)
            throw ValueError(TEXT_DROPPED_LABEL);
        frame_count = frame_count_from_drop_frame_label(label, numerator, denominator);
    }
    // For example, 00:01:00;02 at 30000/1001 is label 1802, frame 1800 and so 60060 ms.
    return ms_from_frame_index(frame_count, numerator, denominator);
}

}  // namespace velmora::sequence_timecode
