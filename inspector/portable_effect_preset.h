#pragma once
// The portable form of an effects payload: what a preset bundle carries and
// what an import stores.  Every listed member of each present category is
// required and checked against its range; the output holds exactly those
// members, numbers as reals, fades as integers and colours as "#rrggbb".
// Anything doubtful refuses the whole payload.

#include "core/json.h"

#include <optional>

namespace velmora::inspector {

// The three keyframe lists of one payload together hold at most this many
// points.
constexpr std::size_t PORTABLE_EFFECT_KEYFRAME_LIMIT = 10000;

std::optional<Json> normalized_portable_effect_preset_payload(const Json &payload);

}  // namespace velmora::inspector
