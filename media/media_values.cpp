#include "media/media_values.h"

#include "core/errors.h"
#include "core/numeric.h"

#include <QRegularExpression>
#include <QStringList>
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
    if (parts.size() == 3 && minutes >= 60) throw ValueError(TEXT_MINUTES);
    if (parts.size() >= 2 && seconds >= 60) throw ValueError(TEXT_SECONDS);
    const double total_ms = (hours * 3600.0 + minutes * 60.0 + seconds) * 1000.0;
    if (!std::isfinite(total_ms) || std::fabs(total_ms) >= 9.2e18) throw ValueError(TEXT_FORMAT);
    return round_half_even_int(total_ms);
}

}  // namespace velmora::media
