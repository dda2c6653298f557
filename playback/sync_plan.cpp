/*
 * Works out the decisions of a synchronisation pass from the clip values and id lists handed in,
 * keeping no state between calls. Active ids are found by position, narrowed to those that may
 * hold a player and sorted into a visit order, and two such lists can be compared to see what
 * entered and left. Sets serve for lookups, while ordered results come from lists or a sort,
 * because a QSet has no dependable order.
 */
#include "playback/sync_plan.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velmora {

bool has_playback_role(const SyncClip &clip) {
    return clip.visual_enabled || (clip.audio_enabled && clip.has_audio_stream);
}

bool wants_player(const SyncClip &clip) { return has_playback_role(clip); }

// The end is exclusive: with clips 0–1000 and 1000–2000, position 1000 yields only the second, so
// clips that touch do not overlap at the cut.
QSet<QString> active_ids_by_scan(const QList<SyncClip> &clips, std::int64_t position_ms) {
    QSet<QString> ids;
    for (const auto &clip : clips)
        if (clip.start_ms <= position_ms && position_ms < clip.end_ms) ids.insert(clip.layer_id);
    return ids;
}

QSet<QString> desired_player_ids(const QSet<QString> &active_ids, const QHash<QString, SyncClip> &clips) {
    QSet<QString> desired;
    for (const auto &id : active_ids) {
        const auto it = clips.constFind(id);
        if (it == clips.constEnd() || it->held_by_teardown || it->source_refresh_pending) continue;
        if (has_playback_role(*it)) desired.insert(id);
    }
    return desired;
}

QStringList transition_order(const QSet<QString> &ids, const QSet<QString> &active_ids,
                             const std::optional<QString> &preferred_id, const QHash<QString, SyncClip> &clips) {
    QStringList ordered(ids.begin(), ids.end());
    // Smaller tuples come first. Ending on the id makes keys distinct, so the order is the same on
    // each pass.
    const auto key = [&](const QString &id) {
        const auto it = clips.constFind(id);
        return std::make_tuple(preferred_id && *preferred_id == id ? 0 : 1, active_ids.contains(id) ? 0 : 1,
                               it == clips.constEnd() ? 0 : it->z_index, id);
    };
    std::sort(ordered.begin(), ordered.end(), [&](const QString &a, const QString &b) { return key(a) < key(b); });
    return ordered;
}

ActivityChange activity_change(const QStringList &active_player_ids, const QStringList &previous_active_ids) {
    ActivityChange change;
    const QSet<QString> now(active_player_ids.begin(), active_player_ids.end());
    const QSet<QString> before(previous_active_ids.begin(), previous_active_ids.end());
    for (const auto &id : active_player_ids)
        if (!before.contains(id)) change.entered.append(id);
    for (const auto &id : previous_active_ids)
        if (!now.contains(id)) change.exited.append(id);
    return change;
}

QStringList managed_player_ids(const QStringList &active_player_ids, const QStringList &preloaded_ids,
                               const QStringList &previous_active_ids, const QStringList &previous_preloaded_ids) {
    QStringList managed;
    QSet<QString> seen;
    // An id keeps the place of its first appearance: a,b then b,c then a,d gives a,b,c,d.
    for (const auto *list : {&active_player_ids, &preloaded_ids, &previous_active_ids, &previous_preloaded_ids})
        for (const auto &id : *list)
            if (!seen.contains(id)) {
                seen.insert(id);
                managed.append(id);
            }
    return managed;
}

bool opacity_push_needed(const std::optional<double> &last_pushed, double value) {
    // Compares with the last pushed value, so small steps of a slow fade add up until one is
    // pushed: from 0.500, 0.501 waits and 0.503 goes out.
    return !last_pushed || std::abs(*last_pushed - value) > OPACITY_PUSH_EPSILON;
}

}  // namespace velmora
