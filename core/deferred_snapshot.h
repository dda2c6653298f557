#pragma once
// A snapshot made by the thread that needs it (a document's writer).

#include "core/snapshot_value.h"

#include <cstddef>
#include <functional>
#include <utility>

namespace velmora {

// Clips made one at a time, in their order in the snapshot, as a writer
// reaches them: their document form never stands in memory all at once.
struct StreamedClips {
    std::size_t count = 0;
    std::function<Json(std::size_t)> at;
};

// A snapshot whose clip list is written from `clips`: `top` holds every
// other section, and an empty clip list where the clips go.
struct StreamedSnapshot {
    SnapshotPtr top;
    StreamedClips clips;
};

// `make` builds the snapshot from values the window captured whole and never
// changes again, so the window pays for that capture only and the conversion
// of every clip to its document form runs on the writer's thread.  A
// snapshot made already is handed back by `make` as it is (see ready).
struct DeferredSnapshot {
    std::function<SnapshotPtr()> make;
    std::size_t layer_count = 0;  // clips in it, for metrics and worker tracking
    // The same snapshot with its clips made one by one as they are written,
    // where the maker offers it; a writer calls it instead of `make`, once.
    std::function<StreamedSnapshot()> stream;

    static DeferredSnapshot ready(SnapshotPtr snapshot) {
        if (!snapshot) return {};
        const std::size_t count = snapshot->layer_count();
        return {[snapshot = std::move(snapshot)] { return snapshot; }, count, {}};
    }
    explicit operator bool() const { return bool(make) || bool(stream); }
};

}  // namespace velmora
