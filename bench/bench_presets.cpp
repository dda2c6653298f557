// Preset bundles: decoding a valid bundle near the limits (about 8 MiB and
// close to 100,000 nodes) against a plain parse of the same bytes, and
// refusing hostile files (deep nesting, too many nodes, one huge object).
// Goal: the decode costs at most three parses; each refusal less than one.
#include "bench/bench.h"

#include "core/errors.h"
#include "core/json_forms.h"
#include "inspector/user_preset_payload_checks.h"
#include "services/user_preset_bundle.h"

#include <algorithm>

namespace velmora::bench {
namespace {

QByteArray presets_bench_valid_bundle() {
    Json presets = Json::object();
    Json effects = Json::object();
    // 100 effect presets of 300 opacity points each: about 91,000 nodes.
    for (int p = 0; p < 100; ++p) {
        Json points = Json::array();
        for (int i = 0; i < 300; ++i) points.push_back(Json{{"ratio", i / 300.0}, {"value", 0.5}});
        Json visual = {{"opacity", 1.0}, {"opacity_keyframes", points}, {"fade_in_ms", 0}, {"fade_out_ms", 0}};
        Json payload = {{"format", "velmora_effects"}, {"version", 3}, {"categories", {{"visual", visual}}}};
        effects["preset " + std::to_string(p)] = user_preset_record(UserPresetKind::Effects, payload, QStringLiteral("2026-01-02T03:04:05+09:00"));
    }
    presets["effects"] = effects;
    Json bundle = {{"format", "velmora_user_preset_bundle"}, {"version", 1}, {"created_at", "2026-01-02T03:04:05+09:00"},
                   {"app_version", "1.0.1"}, {"presets", presets}};
    // Notes a later version might carry, read past: they fill the file to
    // close below the size limit.
    std::string text = json_dump(bundle, 2);
    Json notes = Json::array();
    const std::size_t room = std::size_t(USER_PRESET_BUNDLE_MAX_BYTES) - text.size() - 4096;
    for (std::size_t used = 0; used + 200000 < room; used += 200010) notes.push_back(std::string(200000, 'n'));
    bundle["notes"] = notes;
    return encoded_user_preset_bundle(bundle);
}

double presets_bench_decode_ms(const QByteArray &bytes, bool *refused = nullptr) {
    return time_ms([&] {
        try {
            decoded_user_preset_bundle(inspector::user_preset_payload_checks(), bytes);
            if (refused) *refused = false;
        } catch (const ValueError &) {
            if (refused) *refused = true;
        }
    });
}

const Registrar presets_bench("presets", "preset bundle decode against a plain parse; hostile files refused", [](QTextStream &out) {
    const QByteArray bundle = presets_bench_valid_bundle();
    const std::string_view view(bundle.constData(), std::size_t(bundle.size()));
    double parse_ms = 1e300, decode_ms = 1e300;
    for (int run = 0; run < 3; ++run) {
        parse_ms = std::min(parse_ms, time_ms([&] { json_parse_standard(view, 64); }));
        bool refused = true;
        decode_ms = std::min(decode_ms, presets_bench_decode_ms(bundle, &refused));
        if (refused) out << "error=the valid bundle was refused\n";
    }
    const QByteArray head = R"({"format": "velmora_user_preset_bundle", "version": 1, "presets": {}, "x": )";
    QByteArray deep = head + QByteArray(1000, '[') + QByteArray(1000, ']') + "}";
    QByteArray nodes = head + "[";
    for (int l = 0; l < 40; ++l) nodes += QByteArray(l ? ",[" : "[") + QByteArray("0,").repeated(4999) + "0]";
    nodes += "]}";
    QByteArray members = head + "{";
    for (int i = 0; i < 100000; ++i) members += (i ? ",\"k" : "\"k") + QByteArray::number(i) + "\":0";
    members += "}}";
    double hostile_max_ms = 0.0;
    for (const QByteArray *hostile : {&deep, &nodes, &members}) {
        double best = 1e300;
        for (int run = 0; run < 3; ++run) {
            bool refused = false;
            best = std::min(best, presets_bench_decode_ms(*hostile, &refused));
            if (!refused) out << "error=a hostile file was accepted\n";
        }
        hostile_max_ms = std::max(hostile_max_ms, best);
    }
    out << "bundle_bytes=" << bundle.size() << "\n";
    out << "parse_ms=" << QString::number(parse_ms, 'f', 2) << "\n";
    out << "decode_ms=" << QString::number(decode_ms, 'f', 2) << "\n";
    out << "ratio=" << QString::number(decode_ms / std::max(parse_ms, 1e-6), 'f', 2) << "\n";
    out << "hostile_max_ms=" << QString::number(hostile_max_ms, 'f', 2) << "\n";
});

}  // namespace
}  // namespace velmora::bench
