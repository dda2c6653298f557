// Bounded checks of outside JSON (see portable_json.h).

#include "services/portable_json.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace velmora {

namespace {

// Code points of UTF-8 text: every byte that does not continue a sequence.
std::int64_t portable_json_code_points(const std::string &text) {
    // Continuation bytes have the form 10xxxxxx. The two bytes C3 A9 of "é" count once: C3 is
    // counted, while A9 masked with C0 gives 80 and is skipped.
    std::int64_t count = 0;
    for (const unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace

bool portable_json_tree_is_safe(const Json &value, const PortableJsonLimits &limits) {
    // Entries point into the caller's tree instead of copying it, so the tree must stay unchanged
    // during the walk.
    std::vector<std::pair<const Json *, int>> stack;
    stack.emplace_back(&value, 0);
    std::int64_t nodes = 0;
    while (!stack.empty()) {
        const auto [node, depth] = stack.back();
        stack.pop_back();
        // A depth limit of 24 accepts levels 0 to 24 and refuses level 25. A tree of exactly
        // max_nodes nodes still passes.
        if (++nodes > limits.max_nodes || depth > limits.max_depth) return false;
        switch (node->type()) {
        case Json::value_t::null:
        case Json::value_t::boolean: break;
        case Json::value_t::number_integer:
            // Both bounds are tested directly, not through an absolute value, which would overflow
            // for the smallest 64-bit integer.
            if (const std::int64_t v = node->get<std::int64_t>();
                v < -std::int64_t(limits.max_abs_number) || v > std::int64_t(limits.max_abs_number))
                return false;
            break;
        case Json::value_t::number_unsigned:
            if (node->get<std::uint64_t>() > std::uint64_t(limits.max_abs_number)) return false;
            break;
        case Json::value_t::number_float: {
            const double v = node->get<double>();
            // NaN compares false with everything, so the size test alone would let it through.
            if (!std::isfinite(v) || std::fabs(v) > limits.max_abs_number) return false;
            break;
        }
        case Json::value_t::string:
            if (portable_json_code_points(node->get_ref<const std::string &>()) > limits.max_text_length) return false;
            break;
        case Json::value_t::array:
            if (node->size() > limits.max_list_items) return false;
            // Every waiting node will be counted, so a tree whose counted and
            // waiting nodes pass the limit is refused at once.
            for (const Json &child : *node) stack.emplace_back(&child, depth + 1);
            if (nodes + std::int64_t(stack.size()) > limits.max_nodes) return false;
            break;
        case Json::value_t::object:
            if (node->size() > limits.max_members) return false;
            for (auto it = node->begin(); it != node->end(); ++it) {
                // Member names have a length limit of their own and do not add to the node count;
                // only their values do.
                if (portable_json_code_points(it.key()) > limits.max_member_name_length) return false;
                stack.emplace_back(&it.value(), depth + 1);
            }
            if (nodes + std::int64_t(stack.size()) > limits.max_nodes) return false;
            break;
        default: return false;  // binary and discarded values
        }
    }
    return true;
}

std::optional<double> portable_finite_float(const Json &value, double minimum, double maximum) {
    if (!value.is_number()) return std::nullopt;
    double number = 0.0;
    // Integers are converted to double before the range test, so values beyond 2^53 may be rounded
    // first.
    if (value.is_number_float()) number = value.get<double>();
    else if (value.is_number_unsigned()) number = double(value.get<std::uint64_t>());
    else number = double(value.get<std::int64_t>());
    if (!std::isfinite(number) || number < minimum || number > maximum) return std::nullopt;
    return number;
}

std::optional<std::int64_t> portable_bounded_int(const Json &value, std::int64_t minimum, std::int64_t maximum) {
    // Unsigned values are handled first because is_number_integer() is true for them as well. Read
    // as signed, 18446744073709551615 would wrap to -1 and could pass a range that includes -1.
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        // The signs of the bounds are checked before the casts, since a negative bound cast to
        // unsigned would become huge. For the range -5 to 10 the lower test is skipped, and 7
        // passes while 11 is refused.
        if (maximum < 0 || v > std::uint64_t(maximum) || (minimum > 0 && v < std::uint64_t(minimum))) return std::nullopt;
        return std::int64_t(v);
    }
    // A real such as 5.0 ends here even though it is whole, because the parsed type decides and
    // not the value.
    if (!value.is_number_integer()) return std::nullopt;
    const std::int64_t v = value.get<std::int64_t>();
    if (v < minimum || v > maximum) return std::nullopt;
    return v;
}

std::optional<bool> portable_bool(const Json &value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

}  // namespace velmora
