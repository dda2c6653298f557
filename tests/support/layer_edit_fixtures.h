#pragma once
// Checks shared by the table tests of the canvas and inspector clip edits:
// a refused or empty edit leaves every clip record as it was, a changed one
// names a history label and the clips it wrote, and no other clip moved.

#include "canvas/canvas_edits.h"

#include <QString>
#include <QStringList>

namespace velmora::testing {

// The first difference between two sets of clip records, or an empty text.
inline QString first_record_difference(const canvas::LayerRecords &a, const canvas::LayerRecords &b,
                                       const QStringList &ignored = {}) {
    if (a.keys() != b.keys()) return QStringLiteral("the clip ids differ");
    for (const QString &id : a.keys()) {
        if (ignored.contains(id)) continue;
        if (!(a.at(id) == b.at(id))) return QStringLiteral("clip %1 changed").arg(id);
    }
    return QString();
}

// The edit contract: empty text when `after` and `result` keep it.
inline QString edit_contract_broken(const canvas::LayerRecords &before, const canvas::LayerRecords &after,
                                    const canvas::LayerEditResult &result) {
    if (!result.changed()) {
        if (!result.label.isEmpty()) return QStringLiteral("an edit that changed nothing has a label");
        const QString difference = first_record_difference(before, after);
        return difference.isEmpty() ? QString() : QStringLiteral("not changed, yet ") + difference;
    }
    if (result.label.isEmpty()) return QStringLiteral("a changed edit has no history label");
    if (result.changed_ids.isEmpty()) return QStringLiteral("a changed edit names no clip");
    if (!result.message.isEmpty()) return QStringLiteral("a changed edit carries a refusal");
    for (const QString &id : result.changed_ids)
        if (!after.find(id)) return QStringLiteral("changed id %1 has no clip").arg(id);
    const QString difference = first_record_difference(before, after, result.changed_ids);
    return difference.isEmpty() ? QString() : QStringLiteral("outside the changed ids, ") + difference;
}

}  // namespace velmora::testing
