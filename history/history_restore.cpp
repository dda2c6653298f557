/*
 * Merges one recorded history change into the current JSON object, provided the object still holds
 * the values the change expects. A change comes either as a "fields" map, checked and written
 * field by field, or as whole "expected" and "target" objects. Both forms rely on the same
 * tolerant value comparison and throw RuntimeError on a mismatch. The live object is only read;
 * the merged object is returned as a copy, so a throw leaves no half-applied change.
 */
#include "history/history_restore.h"

#include "core/errors.h"

#include <cmath>

namespace velmora {

bool history_values_match(const Json &a, const Json &b) {
    // Settled before the number test, so true never matches 1.
    if (a.is_boolean() || b.is_boolean()) return a.is_boolean() && b.is_boolean() && a.get<bool>() == b.get<bool>();
    if (a.is_number() && b.is_number()) {
        // Two integers skip the conversion to double, which cannot tell 2^53 from 2^53 + 1.
        if (a.is_number_integer() && b.is_number_integer() && !a.is_number_float() && !b.is_number_float()) {
            return json_equal(a, b);
        }
        const double x = a.get<double>(), y = b.get<double>();
        if (std::isnan(x) || std::isnan(y)) return false;
        // Needed because infinity minus infinity is NaN, which would fail the tolerance test
        // below.
        if (x == y) return true;  // equal infinities
        // Absolute tolerance: 1.0 matches 1.0000005 but not 1.00001.
        return std::fabs(x - y) <= 1e-6;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!history_values_match(a[i], b[i])) return false;
        }
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // With equal sizes, finding each key of a in b proves the key sets are the same.
        if (a.size() != b.size()) return false;
        for (auto it = a.begin(); it != a.end(); ++it) {
            auto other = b.find(it.key());
            if (other == b.end() || !history_values_match(it.value(), *other)) return false;
        }
        return true;
    }
    return json_equal(a, b);
}

HistoryMergeResult merge_history_change(const Json &live, const Json &change, const QString &object_name,
                                        const std::set<std::string> &factual_fields) {
    HistoryMergeResult result{live, false};
    auto fields = change.find("fields");
    if (change.is_object() && fields != change.end()) {
        if (!fields->is_object()) {
            throw RuntimeError(QStringLiteral("差分履歴のフィールドデータが不正です：%1/").arg(object_name));
        }
        for (auto it = fields->begin(); it != fields->end(); ++it) {
            const QString field = QString::fromStdString(it.key());
            const Json &fc = it.value();
            if (!fc.is_object() || !fc.contains("expected") || !fc.contains("target")) {
                throw RuntimeError(QStringLiteral("差分履歴のフィールドデータが不正です：%1/%2").arg(object_name, field));
            }
            if (factual_fields.count(it.key())) {
                // Set even when the recorded value equals the live one.
                result.factual_ignored = true;
                continue;
            }
            auto current = result.object.find(it.key());
            // A missing field counts as null, so an expected null also fits an object without the
            // key.
            const Json current_value = current == result.object.end() ? Json(nullptr) : *current;
            if (!history_values_match(current_value, fc["expected"])) {
                throw RuntimeError(QStringLiteral("差分履歴の適用前状態が一致しません：%1（%2）").arg(object_name, field));
            }
            result.object[it.key()] = fc["target"];
        }
        return result;
    }
    const QString mismatch = QStringLiteral("差分履歴の適用前状態が一致しません：%1").arg(object_name);
    if (!change.is_object()) throw RuntimeError(mismatch);
    auto expected_it = change.find("expected");
    auto target_it = change.find("target");
    if (expected_it == change.end() || target_it == change.end() || !expected_it->is_object() || !target_it->is_object()) {
        throw RuntimeError(mismatch);
    }
    Json expected = *expected_it;
    Json target = *target_it;
    for (const std::string &field : factual_fields) {
        if (!expected.contains(field) && !target.contains(field)) continue;
        result.factual_ignored = true;
        auto live_value = live.find(field);
        if (live_value == live.end()) {
            expected.erase(field);
            target.erase(field);
        } else {
            // Putting the live value on both sides makes the check pass and keeps it in the
            // result: live 7, expected 5 and target 6 end as 7.
            expected[field] = *live_value;
            target[field] = *live_value;
        }
    }
    if (!history_values_match(live, expected)) throw RuntimeError(mismatch);
    result.object = std::move(target);
    return result;
}

}  // namespace velmora
