#pragma once
// Time stamps written into documents and preset records: ISO 8601 to the
// whole second with the UTC offset always spelled out, so a reader sees the
// same form in every time zone.

#include <QDateTime>
#include <QString>

namespace velmora {

// "YYYY-MM-DDThh:mm:ss+hh:mm" in the time's own offset from UTC ("+00:00"
// for UTC itself, never "Z").
QString iso_offset_timestamp(const QDateTime &time);

}  // namespace velmora
