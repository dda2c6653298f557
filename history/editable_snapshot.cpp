/*
 * Turns the edit state handed over by the caller into one snapshot with a fixed set of top-level
 * keys, tidying loose values on the way so that equal states compare as equal. Tracks and clips
 * are sorted through pointers, then moved one by one into shared values. The source is used up in
 * the process, and the result is marked when it is in canonical form as the last step.
 */
#include "history/editable_snapshot.h"

#include "history/history_diff.h"

#include <algorithm>
#include <cmath>

namespace velmora {
namespace {

// Lenient, so a sort key can be read from a damaged record: an absent key, a string or null counts
// as 0. A float is cut toward zero (2.9 gives 2), and NaN or infinity gives 0 because casting them
// is undefined.
std::int64_t int_field(const Json &object, const char *key) {
    auto it = object.find(key);
    if (it == object.end()) return 0;
    if (it->is_number_integer()) return it->get<std::int64_t>();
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

EditableSnapshot build_editable_snapshot(EditableSnapshotSource source) {
    EditableSnapshot snapshot;
    snapshot.set("sequence", Json{{"fps_num", source.fps_num},
                                {"fps_den", source.fps_den},
                                {"timecode_mode", source.timecode_mode.toStdString()},
                                {"audio_sync_accuracy", source.audio_sync_accuracy.toStdString()}});
    // Each side is raised to at least 16, so a width of 0 is stored as 16. The colour is
    // lowercased, so "#FFAA00" and "#ffaa00" do not count as an edit.
    snapshot.set("canvas", Json{{"width", std::max<std::int64_t>(16, source.canvas_width)},
                              {"height", std::max<std::int64_t>(16, source.canvas_height)},
                              {"color", source.canvas_color.toLower().toStdString()}});
    Json ranges = Json::array();
    for (const auto &[start, end] : source.keep_ranges) ranges.push_back(Json::array({start, end}));
    snapshot.set("keep_ranges", std::move(ranges));
    // A value that is not an array becomes an empty one, so readers find a list under this key.
    snapshot.set("markers", source.markers.is_array() ? std::move(source.markers) : Json::array());
    snapshot.set("export_queue", source.export_queue.is_array() ? std::move(source.export_queue) : Json::array());
    snapshot.set("sequence_duration_ms", source.sequence_duration_ms);

    std::vector<Json *> tracks;
    for (Json &t : source.tracks) tracks.push_back(&t);
    std::stable_sort(tracks.begin(), tracks.end(),
                     [](const Json *a, const Json *b) { return int_field(*a, "order") > int_field(*b, "order"); });
    std::vector<SharedJson> track_list;
    track_list.reserve(tracks.size());
    for (Json *t : tracks) track_list.push_back(share_json(std::move(*t)));
    snapshot.set_tracks(std::move(track_list));

    // Sort keys are read once per clip: looking fields up inside the
    // comparison would search each clip's keys again on every comparison.
    struct LayerKey {
        std::int64_t z_index;
        std::int64_t start_ms;
        std::string layer_id;
        Json *layer;
    };
    std::vector<LayerKey> layers;
    layers.reserve(source.layers.size());
    for (Json &l : source.layers) {
        layers.push_back({int_field(l, "z_index"), int_field(l, "start_ms"), text_field(l, "layer_id"), &l});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const LayerKey &a, const LayerKey &b) {
        if (a.z_index != b.z_index) return a.z_index < b.z_index;
        if (a.start_ms != b.start_ms) return a.start_ms < b.start_ms;
        return a.layer_id < b.layer_id;
    });
    std::vector<SharedJson> layer_list;
    layer_list.reserve(layers.size());
    // The keys point into source.layers, which must not grow or be reordered before this loop has
    // moved the objects out.
    for (const LayerKey &key : layers) layer_list.push_back(share_json(std::move(*key.layer)));
    snapshot.set_layers(std::move(layer_list));

    // No selection and an empty id are both stored as null, so they compare as the same state.
    snapshot.set("selected_layer_id",
        source.selected_layer_id && !source.selected_layer_id->isEmpty() ? Json(source.selected_layer_id->toStdString())
                                                                         : Json(nullptr));
    Json selection = Json::array();
    for (const QString &id : source.selected_layer_ids) selection.push_back(id.toStdString());
    snapshot.set("selected_layer_ids", std::move(selection));
    mark_if_canonical(snapshot);
    return snapshot;
}

}  // namespace velmora
