#pragma once
// A deferred snapshot whose clips are captured into one list sized up front
// (see deferred_editable_snapshot, project_snapshot.h).  Capturing a large
// project's clips into a project state grows its clip list and index step
// by step, which the window feels on every save; here the window copies
// each clip once into memory taken in one piece.

#include "core/deferred_snapshot.h"
#include "project/project_state.h"

#include <cstddef>
#include <vector>

namespace velmora {

// Gathers the clips for a deferred snapshot: `reserve` first, then each
// clip in the project's order.
class DeferredClipCapture {
public:
    explicit DeferredClipCapture(std::size_t expected_clips) { clips_.reserve(expected_clips); }
    void add(const LayerState &clip) { clips_.push_back(clip); }
    // `rest` is the state without its clips (any it holds are ignored).
    // The clips go as the writer makes their document form.
    DeferredSnapshot finish(ProjectState rest) &&;

private:
    std::vector<LayerState> clips_;
};

}  // namespace velmora
