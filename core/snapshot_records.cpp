#include "core/snapshot_records.h"

namespace velmora {

namespace {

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
    try {
        if (layers)
            for (const Json &item : *layers) records.layers.push_back(LayerState::from_dict(item));
    } catch (...) {
        records.failure = SnapshotRecords::Failure::Layers;
        records.error = std::current_exception();
    }
    return records;
}

}  // namespace velmora
