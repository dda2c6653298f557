#pragma once
// The clip and track records of a snapshot's JSON form, decoded ahead of the
// rebuild that uses them.  Opening a large document reads and parses it on
// a reader thread; the records are decoded there too, so that the window's
// thread receives ready records instead of converting thousands of clip
// objects while the window waits.
//
// The decoding is the rebuild's own (TrackState::from_dict and
// LayerState::from_dict over the "tracks" and "layers" lists, in order), and
// a record that cannot be decoded is not reported here: its error is kept
// and raised again by the rebuild at the point where the rebuild's own
// decoding would have raised it, so that a bad clip fails an open the same
// way on either road.

#include "core/json.h"
#include "core/model.h"

#include <cstddef>
#include <exception>
#include <vector>

namespace velmora {

struct SnapshotRecords {
    // Which list held the record that could not be decoded.
    enum class Failure { None, Tracks, Layers };

    std::vector<TrackState> tracks;  // one per item of "tracks", in order
    std::vector<LayerState> layers;  // one per item of "layers", in order
    // How many items the lists held: a rebuild takes the records only for a
    // snapshot of the same counts.
    std::size_t track_items = 0;
    std::size_t layer_items = 0;
    Failure failure = Failure::None;
    std::exception_ptr error;  // set with `failure`

    // Raises the kept error when it came from `list`.
    void rethrow_if_failed(Failure list) const {
        if (failure == list && error) std::rethrow_exception(error);
    }
};

// Decodes the records of `snapshot` (any JSON value: lists that are missing
// or not lists give no records).  Stops at the first record that cannot be
// decoded, keeping its error.
SnapshotRecords decode_snapshot_records(const Json &snapshot);

}  // namespace velmora
