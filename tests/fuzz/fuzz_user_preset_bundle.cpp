// Fuzz target for reading a user preset bundle: bytes into the decoder with
// every kind's payload check, as an import runs it.  A refusal (ValueError)
// is the expected answer to damaged input.  An accepted bundle, written
// again and read back, must give the same records: the portable form is a
// fixed point of the checks.

#include "core/errors.h"
#include "inspector/user_preset_payload_checks.h"
#include "services/user_preset_bundle.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const velmora::UserPresetPayloadChecks &checks = velmora::inspector::user_preset_payload_checks();
    velmora::UserPresetStores stores;
    try {
        stores = velmora::decoded_user_preset_bundle(checks, bytes);
    } catch (const velmora::ValueError &) {
        return 0;
    }
    const auto written_of = [&checks](const velmora::UserPresetStores &from) {
        return velmora::encoded_user_preset_bundle(velmora::user_preset_bundle_data(
            checks, from, QStringLiteral("2026-01-02T03:04:05+00:00"), QStringLiteral("fuzz")));
    };
    // A refusal from here on is a fault too: it escapes and ends the run.
    const QByteArray written = written_of(stores);
    const velmora::UserPresetStores again = velmora::decoded_user_preset_bundle(checks, written);
    for (std::size_t kind = 0; kind < stores.size(); ++kind)
        if (!velmora::json_equal(stores[kind], again[kind]) || stores[kind].dump() != again[kind].dump()) std::abort();
    // Names and order included, a second writing gives the same bytes.
    if (written_of(again) != written) std::abort();
    return 0;
}
