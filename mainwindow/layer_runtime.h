#pragma once
// The per-clip record held in the main window's `layers` map: the clip's
// state and what the window keeps beside it.  The canvas item, the preview
// players and the audio outputs join it with the canvas and playback code.

#include "canvas/transform_layer_item.h"
#include "core/model.h"

#include <QString>
#include <memory>
#include <optional>

namespace velmora {

struct LayerRuntime {
    LayerState state;
    std::optional<VideoInfo> video_info;  // the clip's probed source, when known
    bool media_loaded = false;
    bool offline = false;
    std::optional<QString> thumbnail_cache_key;
    // The clip's canvas item while it has one; the canvas only registers it.
    std::unique_ptr<canvas::TransformLayerItem> item;
    std::optional<double> last_visual_opacity;   // the opacity last pushed to the item
    std::optional<QString> paused_still_key;
};

}  // namespace velmora
