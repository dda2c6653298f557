/*
 * Builds the JSON snapshot of an editable project from the values in an EditableSnapshotSource.
 * Scalars are copied or normalised in place, while tracks and layers are first put into a fixed
 * order, so the result does not depend on the order in which layers with distinct sort keys were
 * stored. The two field readers serve those sorts and fall back to a default rather than throw on
 * a missing or wrongly typed field.
 */
#include "core/editable_snapshot.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

std::int64_t int_field(const Json &object, const char *key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
    // A real is cut toward zero, so 2.9 and 2.1 both sort as 2.
    if (it->is_number_float()) {
        const double d = it->get<double>();
        return std::isfinite(d) ? static_cast<std::int64_t>(d) : 0;
    }
    return 0;
}

std::string text_field(const Json &object, const char *key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

Json build_editable_snapshot(const EditableSnapshotSource &source) {
    Json snapshot = Json::object();
    snapshot["sequence"] = Json{{"fps_num", source.fps_num},
                                {"fps_den", source.fps_den},
                                {"timecode_mode", source.timecode_mode.toStdString()},
                                {"audio_sync_accuracy", source.audio_sync_accuracy.toStdString()}};
    // Each side is raised to at least 16, and the colour is lowercased so that spellings differing
    // only in case give the same text.
    snapshot["canvas"] = Json{{"width", std::max<std::int64_t>(16, source.canvas_width)},
                              {"height", std::max<std::int64_t>(16, source.canvas_height)},
                              {"color", source.canvas_color.toLower().toStdString()}};
    Json ranges = Json::array();
    for (const auto &[start, end] : source.keep_ranges) ranges.push_back(Json::array({start, end}));
    snapshot["keep_ranges"] = std::move(ranges);
    // Anything but an array becomes an empty one, so readers can rely on a list being there.
    snapshot["markers"] = source.markers.is_array() ? source.markers : Json::array();
    snapshot["export_queue"] = source.export_queue.is_array() ? source.export_queue : Json::array();
    snapshot["sequence_duration_ms"] = source.sequence_duration_ms;

    // Pointers are sorted instead of the values, so each track is copied just once, into the
    // result. They stay valid because the source is not changed meanwhile.
    std::vector<const Json *> tracks;
    for (const Json &t : source.tracks) tracks.push_back(&t);
    // Highest order first, the opposite direction to the layers' z_index below. Tracks with equal
    // order keep their source order.
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const Json *a, const Json *b) { return int_field(*a, "order") > int_field(*b, "order"); });
    Json track_list = Json::array();
    for (const Json *t : tracks) track_list.push_back(*t);
    snapshot["tracks"] = std::move(track_list);

    std::vector<const Json *> layers;
    for (const Json &l : source.layers) layers.push_back(&l);
    // Lowest z_index first, then the earlier start, then the id as a final tie-break. Ids compare
    // as text, so "a10" comes before "a2".
    std::stable_sort(layers.begin(), layers.end(), [](const Json *a, const Json *b) {
        const auto za = int_field(*a, "z_index"), zb = int_field(*b, "z_index");
        if (za != zb) return za < zb;
        const auto sa = int_field(*a, "start_ms"), sb = int_field(*b, "start_ms");
        if (sa != sb) return sa < sb;
        return text_field(*a, "layer_id") < text_field(*b, "layer_id");
    });
    Json layer_list = Json::array();
    for (const Json *l : layers) layer_list.push_back(*l);
    snapshot["layers"] = std::move(layer_list);

    // A missing id and an empty one are both written as null.
    snapshot["selected_layer_id"] =
        source.selected_layer_id && !source.selected_layer_id->isEmpty() ? Json(source.selected_layer_id->toStdString())
                                                                         : Json(nullptr);
    Json selection = Json::array();
    for (const QString &id : source.selected_layer_ids) selection.push_back(id.toStdString());
    snapshot["selected_layer_ids"] = std::move(selection);
    return snapshot;
}

}  // namespace velmora
