#pragma once
// A timeline marker: a named, coloured point of the sequence.  The project
// state keeps its markers as these records, sorted by time then id; the
// timeline draws the same records.  JSON appears only where markers enter
// or leave a snapshot, a document or the clipboard (to_dict / from_dict and
// the normalisation that reads untrusted entries).

#include "core/json.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmora {

inline const QString DEFAULT_MARKER_COLOR = QStringLiteral("#ffca28");

struct Marker {
    QString marker_id;
    std::int64_t time_ms = 0;
    QString name;
    QString color = DEFAULT_MARKER_COLOR;

    // The entry of snapshots and documents: marker_id, time_ms, name, color,
    // in this order.
    Json to_dict() const;
    // Reads an entry as it stands, without the normalisation: missing texts
    // stay empty (the colour takes the default), a missing time is 0.
    // Throws ConversionError when the entry is no object or its time is no
    // integer.
    static Marker from_dict(const Json &entry);

    bool operator==(const Marker &) const = default;
};

using MarkerList = std::vector<Marker>;

// The markers as a JSON array of their entries.
Json markers_to_json(const MarkerList &markers);

// The markers rewritten to their canonical form: a unique id each (a stored
// id is kept as written, whatever its form; a missing, empty or repeated one
// is replaced by a new 10-digit hexadecimal id),
// the time as an integer clamped to 0..duration (0 when missing; markers
// whose time is not a number are dropped), the default name of the entry's
// 1-based position when empty, the colour as "#" and six lower-case
// hexadecimal digits (colour names accepted; "#ffca28" when missing or not a
// colour), sorted by time then id.
MarkerList normalize_markers(const Json &markers, std::int64_t duration_ms);
MarkerList normalize_markers(const MarkerList &markers, std::int64_t duration_ms);

// "マーカー {0}" in the interface language with max(1, number): the name
// stored for an unnamed marker is translated when it is made.
QString default_marker_name(std::int64_t number);

// The stored form of a marker colour: "#" and six lower-case hexadecimal
// digits when the text reads as a colour (names included), else "#ffca28".
QString normalized_marker_color(const QString &text);

// A new marker id: 10 lower-case hexadecimal digits.
QString new_marker_id();

// "#rrggbb" in lower case when the text is "#" and six hexadecimal digits;
// nothing otherwise.
std::optional<QString> normalized_hex_color(const QString &text);

}  // namespace velmora
