/*
 * Formats a time with its UTC offset spelled out by hand, sign and size taken apart, so -5400
 * seconds becomes "-01:30".
 */
#include "core/timestamp.h"

#include <cstdlib>

namespace velmora {

QString iso_offset_timestamp(const QDateTime &time) {
    const int offset = time.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return time.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2").arg(minutes / 60, 2, 10, QLatin1Char('0')).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace velmora
