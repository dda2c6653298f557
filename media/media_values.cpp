/*
 * Converts between text and numbers for times and frame rates, merges time ranges and builds a
 * deinterlacing filter. Both text readers pass their fields through the same pattern-checked
 * number helpers but fail differently: a bad time throws ValueError with a text for the user, a
 * bad rate yields 0.0. Project times are first sorted by notation and then handed to one of two
 * time parsers.
 */
#include "media/media_values.h"

#include "core/errors.h"
#include "core/numeric.h"
#include "core/sequence_timecode.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace velmora::media {
namespace {

const char *const TEXT_EMPTY = "時刻を入力してください。";
const char *const TEXT_FORMAT = "時刻は 00:00:00.000 の形式で入力してください。";
const char *const TEXT_NEGATIVE = "時刻には0以上の値を指定してください。";
const char *const TEXT_MINUTES = "分は0～59の範囲で入力してください。";
const char *const TEXT_SECONDS = "秒は0～59.999の範囲で入力してください。";

// An optionally signed decimal integer with blanks around it.
bool read_integer_part(const QString &part, double *out) {
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?\\d+\\s*$"));
    if (!re.match(part).hasMatch()) return false;
    bool ok = false;
    const double v = part.trimmed().toDouble(&ok);
    if (!ok) return false;
    *out = v;
    return true;
}

// A decimal number (exponent form and the words inf/nan allowed, as a
// number parser would), blanks around it.
bool read_real_part(const QString &part, double *out) {
    static const QRegularExpression re(QStringLiteral(
        "^\\s*[+-]?((\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?|inf|infinity|nan)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!re.match(part).hasMatch()) return false;
    QString t = part.trimmed().toLower();
    bool negative = t.startsWith(u'-');
    if (t.startsWith(u'-') || t.startsWith(u'+')) t.remove(0, 1);
    double v;
    if (t == QLatin1String("inf") || t == QLatin1String("infinity")) {
        v = INFINITY;
    } else if (t == QLatin1String("nan")) {
        v = NAN;
    } else {
        bool ok = false;
        v = t.toDouble(&ok);
        if (!ok) return false;
    }
    *out = negative ? -v : v;
    return true;
}

}  // namespace

std::int64_t parse_timecode(const QString &text) {
    QString t = text.trimmed();
    // A decimal comma is read as a point, so "1,5" gives 1500 ms.
    t.replace(u',', u'.');
    if (t.isEmpty()) throw ValueError(TEXT_EMPTY);
    const QStringList parts = t.split(u':');
    if (parts.size() > 3) throw ValueError(TEXT_FORMAT);

    double hours = 0, minutes = 0, seconds = 0;
    bool ok = true;
    if (parts.size() == 3) {
        ok = read_integer_part(parts[0], &hours) && read_integer_part(parts[1], &minutes) &&
             read_real_part(parts[2], &seconds);
    } else if (parts.size() == 2) {
        ok = read_integer_part(parts[0], &minutes) && read_real_part(parts[1], &seconds);
    } else {
        ok = read_real_part(parts[0], &seconds);
    }
    if (!ok) throw ValueError(TEXT_FORMAT);
    if (hours < 0 || minutes < 0 || seconds < 0) throw ValueError(TEXT_NEGATIVE);
    // Only a field with a larger unit before it is capped at 59: "90:00" is ninety minutes and
    // "90" is ninety seconds, but "1:90:00" is refused.
    if (parts.size() == 3 && minutes >= 60) throw ValueError(TEXT_MINUTES);
    if (parts.size() >= 2 && seconds >= 60) throw ValueError(TEXT_SECONDS);
    const double total_ms = (hours * 3600.0 + minutes * 60.0 + seconds) * 1000.0;
    // NaN passes every comparison above, so it is caught here, as is a lone "inf". The bound lies
    // just under the 64-bit maximum, which keeps the rounded result representable.
    if (!std::isfinite(total_ms) || std::fabs(total_ms) >= 9.2e18) throw ValueError(TEXT_FORMAT);
    return round_half_even_int(total_ms);
}

QString format_ms(double ms, bool show_millis) {
    // Fractions are cut, not rounded, and negative times show as zero. 3723500.9 becomes
    // 01:02:03.500; hours may grow beyond two digits.
    const std::int64_t total = std::max<std::int64_t>(0, saturating_int64(std::trunc(ms)));
    const std::int64_t hours = total / 3600000;
    const std::int64_t minutes = (total / 60000) % 60;
    const std::int64_t seconds = (total / 1000) % 60;
    QString text = QStringLiteral("%1:%2:%3")
                       .arg(hours, 2, 10, QChar(u'0'))
                       .arg(minutes, 2, 10, QChar(u'0'))
                       .arg(seconds, 2, 10, QChar(u'0'));
    if (show_millis) text += QStringLiteral(".%1").arg(total % 1000, 3, 10, QChar(u'0'));
    return text;
}

namespace {

// The shared reader lets the words inf and nan through; a rate must be finite, so they are turned
// away here.
std::optional<double> read_rate_number(const QString &text) {
    double value = 0;
    if (!read_real_part(text, &value) || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

double parse_fps(const QString &text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0/0")) return 0.0;
    const qsizetype slash = t.indexOf(u'/');
    if (slash >= 0) {
        const auto numerator = read_rate_number(t.left(slash));
        const auto denominator = read_rate_number(t.mid(slash + 1));
        if (!numerator || !denominator || *denominator == 0.0) return 0.0;
        // "30000/1001" gives about 29.97. Two finite numbers can still overflow when divided, as
        // in "1e308/1e-10", hence the check on the quotient.
        const double value = *numerator / *denominator;
        return std::isfinite(value) ? value : 0.0;
    }
    return read_rate_number(t).value_or(0.0);
}

std::vector<MsRange> merge_ranges(const std::vector<std::pair<double, double>> &ranges, std::int64_t tolerance_ms) {
    std::vector<MsRange> valid;
    for (const auto &[start, end] : ranges) {
        // Written as a negation so that a NaN bound is dropped along with empty and reversed
        // ranges.
        if (!(end > start)) continue;
        valid.emplace_back(std::max<std::int64_t>(0, saturating_int64(std::trunc(start))),
                           std::max<std::int64_t>(0, saturating_int64(std::trunc(end))));
    }
    // Sorting by start means a range can only touch the last merged one, so a single pass is
    // enough.
    std::sort(valid.begin(), valid.end());
    std::vector<MsRange> merged;
    for (const MsRange &range : valid) {
        if (!merged.empty() && range.first <= sat_add(merged.back().second, tolerance_ms)) {
            // With a tolerance of 50, (0, 100) and (150, 300) join into (0, 300). The larger end
            // is kept because a later range may lie wholly inside the earlier one.
            merged.back().second = std::max(merged.back().second, range.second);
        } else {
            merged.push_back(range);
        }
    }
    return merged;
}

// The three accepted modes, in any letter case, double as the filter's parity value. An empty or
// unknown mode yields no filter.
std::optional<QString> deinterlace_filter(const QString &mode) {
    const QString m = mode.isEmpty() ? QStringLiteral("off") : mode.toLower();
    if (m == QLatin1String("auto") || m == QLatin1String("tff") || m == QLatin1String("bff")) {
        return QStringLiteral("bwdif=mode=send_frame:parity=%1:deint=all").arg(m);
    }
    return std::nullopt;
}

}  // namespace velmora::media

namespace velmora {

std::int64_t _parse_project_time(const QString &text, std::int64_t fps_num, std::int64_t fps_den,
                                 const QString &mode) {
    const QString value = text.trimmed();
    // A semicolon or a fourth field, as in "01:02:03:04", marks sequence timecode, which the
    // millisecond parser would refuse. Other texts ignore the frame rate and mode.
    if (value.contains(u';') || value.count(u':') >= 3)
        return sequence_timecode::parse_timecode(value, fps_num, fps_den, mode);
    return media::parse_timecode(value);
}

}  // namespace velmora
