#pragma once
// Frame timing of the sequence: exact conversions between integer
// milliseconds and frame indexes at a rational frame rate, snapping to frame
// boundaries, and timecode text in non-drop-frame ("NDF") and drop-frame
// ("DF") form.  Stateless; the timeline ruler and frame stepping use it as
// well as the main window.
//
// Every function first raises the numerator and the denominator to at least
// 1, so no rate can divide by zero.  All arithmetic is exact (128-bit
// intermediates, a wider multiply-divide where even that is not enough) and
// results that would leave the int64 range saturate, so hostile values from
// documents or typed text never overflow.

#include <QString>
#include <concepts>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace velmora::sequence_timecode {

// An exact rate as a reduced fraction; the denominator is always positive.
struct Fraction {
    std::int64_t numerator = 1;
    std::int64_t denominator = 1;

    double value() const { return static_cast<double>(numerator) / static_cast<double>(denominator); }
    bool operator==(const Fraction &) const = default;
};

// One offered sequence rate.  The order of the table is the order of the
// sequence settings list and decides ties when the nearest rate is sought.
struct FpsPreset {
    QString label;
    std::int64_t numerator;
    std::int64_t denominator;
};

extern const std::vector<FpsPreset> FPS_PRESETS;

// The rate with both terms raised to at least 1.
std::pair<std::int64_t, std::int64_t> normalized_rate(std::int64_t numerator, std::int64_t denominator);

// numerator / denominator, reduced.
Fraction fps_fraction(std::int64_t numerator, std::int64_t denominator);
// The same as a real.
double fps_value(std::int64_t numerator, std::int64_t denominator);
// The rate rounded to the nearest integer (halves to even), at least 1:
// 23.976 -> 24, 29.97 -> 30, 59.94 -> 60.
std::int64_t nominal_fps(std::int64_t numerator, std::int64_t denominator);
// Drop-frame labels exist only for exactly 30000/1001 and 60000/1001.
bool supports_drop_frame(std::int64_t numerator, std::int64_t denominator);

// The nearest frame index of a time (halves round up), never negative.
// A real time is first taken to whole microseconds (halves to even); NaN
// counts as 0 and infinities saturate.
std::int64_t frame_index_from_ms(std::int64_t ms, std::int64_t numerator, std::int64_t denominator);
std::int64_t frame_index_from_ms(double ms, std::int64_t numerator, std::int64_t denominator);

// The start of a frame in milliseconds (halves round up); a negative index
// counts as 0.
std::int64_t ms_from_frame_index(std::int64_t frame_index, std::int64_t numerator, std::int64_t denominator);

// The nearest frame boundary of a time.
std::int64_t quantize_ms(std::int64_t ms, std::int64_t numerator, std::int64_t denominator);
std::int64_t quantize_ms(double ms, std::int64_t numerator, std::int64_t denominator);

// Drop-frame label number of an actual frame count and back.  At a rate
// without drop-frame both return the (non-negative) value unchanged.  The two
// directions are exact inverses.
std::int64_t drop_frame_label_from_frame_count(std::int64_t frame_count, std::int64_t numerator,
                                               std::int64_t denominator);
std::int64_t frame_count_from_drop_frame_label(std::int64_t label, std::int64_t numerator,
                                               std::int64_t denominator);

// "HH:MM:SS:FF", or "HH:MM:SS;FF" when the mode is "DF" (any case) and the
// rate supports drop-frame.  Hours grow beyond two digits when needed.
QString format_timecode(std::int64_t ms, std::int64_t numerator, std::int64_t denominator,
                        const QString &mode = QStringLiteral("NDF"));
QString format_timecode(double ms, std::int64_t numerator, std::int64_t denominator,
                        const QString &mode = QStringLiteral("NDF"));

// Timecode text to milliseconds (the start of the frame it names).  Any
// decimal digits are accepted, full-width ones included; a ";" before the
// frames always means drop-frame, with ":" the mode decides.  Throws
// ValueError with the text to show the user.
std::int64_t parse_timecode(const QString &text, std::int64_t numerator, std::int64_t denominator,
                            const QString &mode = QStringLiteral("NDF"));

// Integer times of any other integral type (int, unsigned, ...) are taken as
// exact values; without these, an int argument would be ambiguous between
// the int64 and the real overloads.
namespace detail {
template <std::integral T>
constexpr std::int64_t saturated_ms(T value) {
    if constexpr (std::is_unsigned_v<T>) {
        if (value > static_cast<std::make_unsigned_t<std::int64_t>>(std::numeric_limits<std::int64_t>::max()))
            return std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(value);
}
}  // namespace detail

template <std::integral T>
    requires(!std::same_as<T, std::int64_t>)
std::int64_t frame_index_from_ms(T ms, std::int64_t numerator, std::int64_t denominator) {
    return frame_index_from_ms(detail::saturated_ms(ms), numerator, denominator);
}
template <std::integral T>
    requires(!std::same_as<T, std::int64_t>)
std::int64_t quantize_ms(T ms, std::int64_t numerator, std::int64_t denominator) {
    return quantize_ms(detail::saturated_ms(ms), numerator, denominator);
}
template <std::integral T>
    requires(!std::same_as<T, std::int64_t>)
QString format_timecode(T ms, std::int64_t numerator, std::int64_t denominator,
                        const QString &mode = QStringLiteral("NDF")) {
    return format_timecode(detail::saturated_ms(ms), numerator, denominator, mode);
}

}  // namespace velmora::sequence_timecode
