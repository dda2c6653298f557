#pragma once
// Pure rules of putting a history patch onto the live project: how a live
// value is matched against a patch's expected value, and how a change entry
// is merged into a live object.  The main window does the rest.

#include "core/json.h"

#include <QString>
#include <set>
#include <string>

namespace velmora {

// Fields that describe the source file rather than the edit.  A patch never
// sets them: the live value stays.
inline const std::set<std::string> LAYER_FACTUAL_FIELDS{"source_duration_ms"};

// Two values match when: either is a boolean and they are exactly equal;
// both are numbers within 1e-6; both are lists of the same length matching
// pairwise; both are objects with the same keys matching key by key;
// otherwise when they are exactly equal.
bool history_values_match(const Json &a, const Json &b);

struct HistoryMergeResult {
    Json object;                  // the merged object
    bool factual_ignored = false; // the change named a factual field
};

// Merges one change entry (field form {"fields": {...}} or whole form
// {"expected": {...}, "target": {...}}) into `live`.  Throws RuntimeError
// with the user's message when the change is malformed or the live object
// no longer matches what the change expects.
HistoryMergeResult merge_history_change(const Json &live, const Json &change, const QString &object_name,
                                        const std::set<std::string> &factual_fields);

}  // namespace velmora
