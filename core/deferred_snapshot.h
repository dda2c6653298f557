#pragma once
// A snapshot made by the thread that needs it (a document's writer).

#include "core/snapshot_value.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace velmora {

// `make` builds the snapshot from values the window captured whole and never
// changes again, so the window pays for that capture only and the conversion
// of every clip to its document form runs on the writer's thread.  A
// snapshot made already is handed back by `make` as it is (see ready).
struct DeferredSnapshot {
    std::function<SnapshotPtr()> make;
    std::size_t layer_count = 0;  // clips in it, for metrics and worker tracking

    static DeferredSnapshot ready(SnapshotPtr snapshot) {
        if (!snapshot) return {};
        const std::size_t count = snapshot->layer_count();
        return {[snapshot = std::move(snapshot)] { return snapshot; }, count};
    }
    explicit operator bool() const { return bool(make); }
};

}  // namespace velmora
