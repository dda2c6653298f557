#pragma once
// The payload checks of the four preset kinds, gathered for the preset
// bundles: each kind's owner rebuilds its payload from validated values.

#include "services/user_preset_bundle.h"

namespace velmora::inspector {

const UserPresetPayloadChecks &user_preset_payload_checks();

}  // namespace velmora::inspector
