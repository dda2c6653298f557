#include "core/snapshot_records.h"

#include "core/parallel_parts.h"

#include <iterator>

namespace velmora {

namespace {

// Below this many clips a list is decoded on the calling thread alone.
constexpr std::size_t PARALLEL_DECODE_MIN_CLIPS = 2000;

// Decodes items [begin, end) of `list` into `into`, stopping at the first
// that cannot be decoded with its error in `error`.
void decode_layers(const Json &list, std::size_t begin, std::size_t end, std::vector<LayerState> &into,
                   std::exception_ptr &error) {
    into.reserve(end - begin);
    try {
        for (std::size_t i = begin; i < end; ++i) into.push_back(LayerState::from_dict(list[i]));
    } catch (...) {
        error = std::current_exception();
    }
}

const Json *list_of(const Json &snapshot, const char *key) {
    if (!snapshot.is_object()) return nullptr;
    const auto it = snapshot.find(key);
    return it != snapshot.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace

SnapshotRecords decode_snapshot_records(const Json &snapshot) {
    SnapshotRecords records;
    const Json *tracks = list_of(snapshot, "tracks");
    const Json *layers = list_of(snapshot, "layers");
    records.track_items = tracks ? tracks->size() : 0;
    records.layer_items = layers ? layers->size() : 0;
    records.tracks.reserve(records.track_items);
    records.layers.reserve(records.layer_items);
    try {
        if (tracks)
            for (const Json &item : *tracks) records.tracks.push_back(TrackState::from_dict(item));
    } catch (...) {
        records.failure = SnapshotRecords::Failure::Tracks;
        records.error = std::current_exception();
        return records;
    }
    if (!layers) return records;
    // A long list is decoded in parts on several threads; the records and
    // the first error are those of a decoding in order.
    const std::size_t parts = parts_for(records.layer_items, PARALLEL_DECODE_MIN_CLIPS);
    std::vector<std::vector<LayerState>> decoded(parts);
    std::vector<std::exception_ptr> errors(parts);
    run_in_parts(records.layer_items, parts, [&](std::size_t part, std::size_t begin, std::size_t end) {
        decode_layers(*layers, begin, end, parts == 1 ? records.layers : decoded[part], errors[part]);
    });
    for (std::size_t part = 0; part < parts; ++part) {
        if (parts > 1) std::move(decoded[part].begin(), decoded[part].end(), std::back_inserter(records.layers));
        if (errors[part]) {
            records.failure = SnapshotRecords::Failure::Layers;
            records.error = errors[part];
            break;
        }
    }
    return records;
}

}  // namespace velmora
