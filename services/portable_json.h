#pragma once
// Checks for JSON that comes from outside (preset bundles, other programs'
// clipboard data): a bounded walk of the whole tree, with an explicit stack,
// that stops at the first value beyond its limits, and strict readers of
// single values that never take true or false for a number.

#include "core/json.h"

#include <cstdint>
#include <optional>

namespace velmora {

struct PortableJsonLimits {
    std::int64_t max_nodes = 100000;       // the root included
    int max_depth = 24;                    // the root is level 0
    double max_abs_number = 9000000000000000.0;
    std::int64_t max_text_length = 250000;  // code points
    std::size_t max_list_items = 10000;
    std::size_t max_members = 1000;
    std::int64_t max_member_name_length = 256;  // code points
};

// Whether every node of the tree is within the limits: null, booleans,
// finite numbers of bounded size, texts, lists and objects of bounded
// length, no deeper than the depth limit, no more nodes than the node limit.
bool portable_json_tree_is_safe(const Json &value, const PortableJsonLimits &limits = {});

// A JSON number (never true or false) that is finite and within the closed
// range, as a real.
std::optional<double> portable_finite_float(const Json &value, double minimum, double maximum);
// A JSON integer (written without fraction or exponent, never true or false)
// within the closed range.
std::optional<std::int64_t> portable_bounded_int(const Json &value, std::int64_t minimum, std::int64_t maximum);
// true or false themselves.
std::optional<bool> portable_bool(const Json &value);

}  // namespace velmora
