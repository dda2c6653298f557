/*
 * One walk over the runtime map and the clip state in step sorts the ids into leaving, held and
 * appended ones, and gives up with no patch at the first id out of step.
 */
#include "playback/runtime_membership.h"

namespace velmora {

std::optional<RuntimeMembershipPatch> runtime_membership_patch(
    const OrderedMap<QString, std::shared_ptr<LayerRuntime>> &runtimes, const InsertionOrderedMap<LayerState> &state,
    const QSet<QString> &added_ids, const QSet<QString> &removed_ids, const QSet<QString> &made_ids,
    bool tracks_changed) {
    if (tracks_changed) return std::nullopt;
    for (const QString &id : made_ids)
        if (runtimes.contains(id) && !added_ids.contains(id)) return std::nullopt;
    RuntimeMembershipPatch patch;
    // The held clips stand in the state in the map's order, the new ones
    // after them.
    auto next = state.begin();
    // With runtimes a, b, c, state a, c, d, b removed and d added, b is passed without moving
    // `next`, c still matches, and d is left for the tail.
    for (const auto &[id, runtime] : runtimes) {
        if (removed_ids.contains(id)) {
            patch.removed.append(id);
            continue;
        }
        if (next == state.end() || next->first != id) return std::nullopt;
        if (added_ids.contains(id)) patch.held.append(id);
        ++next;
    }
    for (; next != state.end(); ++next) {
        if (!added_ids.contains(next->first)) return std::nullopt;
        patch.added.append(next->first);
    }
    return patch;
}

}  // namespace velmora
