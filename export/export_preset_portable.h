#pragma once
// The portable form of an export preset payload: what a preset bundle
// carries and what an import stores.  Every field is checked against the
// fixed catalogue (export_profiles.h) without asking which encoders this
// computer offers, defaults fill missing fields, and any violation refuses
// the whole payload.

#include "core/json.h"

#include <optional>

namespace velmora {

inline const QString EXPORT_PRESET_PAYLOAD_FORMAT = QStringLiteral("velmora_export_preset");

// The payload rebuilt in the fixed member order, or none.
std::optional<Json> normalized_portable_export_preset_payload(const Json &payload);

}  // namespace velmora
