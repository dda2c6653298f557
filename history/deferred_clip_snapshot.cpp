#include "history/deferred_clip_snapshot.h"

#include "history/project_snapshot.h"

#include <memory>
#include <utility>

namespace velmora {

DeferredSnapshot DeferredClipCapture::finish(ProjectState rest) && {
    rest.layers.clear();
    struct Held {
        ProjectState rest;
        std::vector<LayerState> clips;
    };
    auto held = std::make_shared<Held>(Held{std::move(rest), std::move(clips_)});
    const std::size_t count = held->clips.size();
    // As deferred_editable_snapshot: each clip's record goes as soon as its
    // document form is made, so the captured clips and their document form
    // never stand in memory whole side by side.  `make` runs once.
    return {[held]() mutable {
                if (!held) return SnapshotPtr();
                EditableSnapshotSource source = editable_snapshot_source(held->rest);
                source.layers.reserve(held->clips.size());
                for (LayerState &clip : held->clips) {
                    source.layers.push_back(clip.to_dict());
                    clip = LayerState();
                }
                held.reset();
                return make_snapshot(build_editable_snapshot(std::move(source)));
            },
            count};
}

}  // namespace velmora
