/*
 * Writes markers as JSON and reads them back by two roads. One reads a single entry nearly as it
 * stands and throws on a bad one; the other takes a whole array, drops the entries it cannot use,
 * repairs the rest and sorts them. The array form carries the rules, and a typed list is first
 * converted to JSON so that it passes through the same ones. Small helpers supply the ids, default
 * names and colours.
 */
#include "project/marker.h"

#include "core/errors.h"
#include "core/value_conversion.h"
#include "i18n/localization.h"

#include <QColor>

#include <QUuid>
#include <algorithm>
#include <set>

namespace velmora {

Json Marker::to_dict() const {
    Json object = Json::object();
    object["marker_id"] = marker_id.toStdString();
    object["time_ms"] = time_ms;
    object["name"] = name.toStdString();
    object["color"] = color.toStdString();
    return object;
}

Marker Marker::from_dict(const Json &entry) {
    if (!entry.is_object()) throw ConversionError("marker entry must be an object");
    const auto text_of = [&entry](const char *key) {
        auto it = entry.find(key);
        return it == entry.end() || it->is_null() ? QString() : text_form(*it);
    };
    Marker marker;
    marker.marker_id = text_of("marker_id");
    if (auto t = entry.find("time_ms"); t != entry.end() && !t->is_null()) marker.time_ms = to_integer(*t);
    marker.name = text_of("name");
    // The colour text is not checked here; an empty one leaves the field's own default in place.
    const QString color = text_of("color");
    if (!color.isEmpty()) marker.color = color;
    return marker;
}

Json markers_to_json(const MarkerList &markers) {
    Json out = Json::array();
    for (const Marker &marker : markers) out.push_back(marker.to_dict());
    return out;
}

QString new_marker_id() { return QUuid::createUuid().toString(QUuid::Id128).left(10).toLower(); }

// Stricter than normalized_marker_color: " #FFCA28 " gives "#ffca28", while "#abc" and "red" give
// nothing.
std::optional<QString> normalized_hex_color(const QString &text) {
    const QString t = text.trimmed();
    if (t.size() != 7 || t[0] != QLatin1Char('#')) return std::nullopt;
    for (qsizetype i = 1; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f'));
        if (!hex) return std::nullopt;
    }
    return t.toLower();
}

QString default_marker_name(std::int64_t number) { return tr_format(QStringLiteral("マーカー {0}"), std::max<std::int64_t>(1, number)); }

// "red" gives "#ff0000" and "#ABC" gives "#aabbcc"; blank text takes the default before any
// parsing.
QString normalized_marker_color(const QString &text) {
    const QString given = text.trimmed().isEmpty() ? DEFAULT_MARKER_COLOR : text.trimmed();
    // Colour names ("red") are accepted as well as "#rgb" and "#rrggbb".
    const QColor colour = QColor::fromString(given);
    return colour.isValid() ? colour.name(QColor::HexRgb).toLower() : DEFAULT_MARKER_COLOR;
}

MarkerList normalize_markers(const Json &markers, std::int64_t duration_ms) {
    MarkerList items;
    if (!markers.is_array()) return items;
    std::set<QString> used;
    // std::clamp needs a lower bound not above the upper one, so a negative duration counts as 0
    // and puts the markers at the start.
    const std::int64_t limit = std::max<std::int64_t>(0, duration_ms);
    int position = 0;
    for (const Json &entry : markers) {
        // Counted before an entry can be dropped, so default names follow the place in the input:
        // after one dropped entry, an unnamed marker next in line is number 2.
        ++position;
        if (!entry.is_object()) continue;
        // A missing time is the start; a time that is not a number drops
        // the marker.
        std::int64_t time = 0;
        try {
            auto t = entry.find("time_ms");
            if (t != entry.end() && !t->is_null()) time = to_integer(*t);
        } catch (const ValueError &) {
            continue;
        }
        Marker marker;
        marker.time_ms = std::clamp<std::int64_t>(time, 0, limit);
        // A stored id is kept as written (other programs and older files
        // wrote other forms); only a missing, empty or repeated one is
        // replaced.
        QString id = entry.contains("marker_id") && !entry["marker_id"].is_null() ? text_form(entry["marker_id"]) : QString();
        while (id.isEmpty() || used.count(id)) id = new_marker_id();
        // Recorded at once, so among entries sharing an id the first in input order keeps it and
        // the later ones get new ids.
        used.insert(id);
        marker.marker_id = id;
        marker.name = entry.contains("name") && !entry["name"].is_null() ? text_form(entry["name"]) : QString();
        if (marker.name.isEmpty()) marker.name = default_marker_name(position);
        marker.color = normalized_marker_color(entry.contains("color") && !entry["color"].is_null()
                                                   ? text_form(entry["color"])
                                                   : QString());
        items.push_back(std::move(marker));
    }
    // Sorting comes last because default names depend on the input order. Ids are unique by now,
    // so markers at the same time still have a fixed order.
    std::stable_sort(items.begin(), items.end(), [](const Marker &a, const Marker &b) {
        return a.time_ms != b.time_ms ? a.time_ms < b.time_ms : a.marker_id < b.marker_id;
    });
    return items;
}

MarkerList normalize_markers(const MarkerList &markers, std::int64_t duration_ms) {
    return normalize_markers(markers_to_json(markers), duration_ms);
}

}  // namespace velmora
