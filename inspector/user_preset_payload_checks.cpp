// The four kinds' payload checks (see user_preset_payload_checks.h).

#include "inspector/user_preset_payload_checks.h"

#include "export/export_preset_portable.h"
#include "inspector/portable_effect_preset.h"
#include "inspector/text_style_transfer.h"
#include "shell/sequence_settings.h"

namespace velmora::inspector {

// The entries are positional: their order decides which preset kind each function checks. All are
// wrapped in the same type, so a swapped pair would still compile. The table is built on the first
// call and shared afterwards.
const UserPresetPayloadChecks &user_preset_payload_checks() {
    static const UserPresetPayloadChecks checks = {
        UserPresetPayloadCheck(&portable_text_style_payload),
        UserPresetPayloadCheck(&normalized_portable_effect_preset_payload),
        UserPresetPayloadCheck(&normalized_portable_export_preset_payload),
        UserPresetPayloadCheck(&normalized_sequence_user_preset_payload),
    };
    return checks;
}

}  // namespace velmora::inspector
