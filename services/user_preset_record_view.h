#pragma once
// The payload of a user preset record without copying it, for readers that
// check many large records (the bundle decoder); user_preset_record_payload
// in user_preset_store.h is the copying form of the same rule.

#include "core/json.h"

namespace velmora {

// A pointer into `record` (its "data", or the record itself when it is a
// legacy bare payload), or null.
const Json *user_preset_record_payload_of(const Json &record, const QString &expected_format);

}  // namespace velmora
