#pragma once
// The players of a deleted clip's runtime leave without cutting a frame or
// a sound off mid-way: the outputs are muted and the canvas item hidden at
// once, and the runtime waits in the controller's deleted-runtime queue.
// One runtime at a time, on a later turn and only while the project is
// paused (during playback a disposal would free nothing the pass needs),
// its players go through the producer-first destruction every retirement
// uses; then the item leaves the canvas and the runtime is let go.

#include "playback/preview_controller.h"

#include <functional>
#include <memory>

namespace velmora {

// Queues the disposal; answers false when the runtime holds no player or
// output, or is queued already.  `remove_item` takes the runtime's item off
// the canvas once its players are gone.
bool queue_deleted_preview_runtime_disposal(PreviewController &preview, const std::shared_ptr<LayerRuntime> &runtime,
                                            std::function<void(LayerRuntime &)> remove_item);

}  // namespace velmora
