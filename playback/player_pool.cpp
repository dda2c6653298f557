/*
 * Works out, from plain counts and id sets, how many preview players fit, what a request for one
 * leads to and which idle ones to offer for retirement. The caller carries results between the
 * parts: a cap computed here enters the request verdict and the trim plan as a field of their
 * input structs. A required request at the cap ends as Deferred, and its position and generation
 * can wait in PendingPlayerSyncs. The trim, told that such a wait exists, offers idle players
 * until one is accepted, and the retry candidate names the clip to ask for again.
 */
#include "playback/player_pool.h"

#include <QFileInfo>
#include <algorithm>

namespace velmora {

int effective_loaded_cap(const PoolBudget &budget, int active_count, std::optional<int> reserve_slots,
                         bool cut_work_present) {
    // More active clips than the budget raise the base: 10 active with a budget of 8 give 10, and
    // a negative count is read as 0.
    const int base = std::max(budget.max_loaded_players, std::max(0, active_count));
    if (!budget.hot_preroll_enabled) return base;
    const int max_reserve = budget.max_reserve();
    // With the default slots the reserve limit is 1 + 1 = 2, so a hint of 5 becomes 2, a hint of
    // -1 becomes 0, and 8 players grow to at most 10.
    const int reserve = reserve_slots ? std::clamp(*reserve_slots, 0, max_reserve)
                                      : (cut_work_present ? max_reserve : 0);
    return base + reserve;
}

int player_hard_cap(const PoolBudget &budget, int active_count_hint, int active_preview_count, int reserve_hint) {
    // The hint is passed as a set value, so the `false` for cut work has no effect on the result.
    return effective_loaded_cap(budget, std::max(active_count_hint, active_preview_count), reserve_hint, false);
}

bool kind_takes_preview_player(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Video;
}

PlayerRequestVerdict decide_player_request(const PlayerRequest &r) {
    // This test precedes the others, so a suspended clip is refused even when it holds a player.
    if (r.suspended_or_blocked) return PlayerRequestVerdict::Refused;
    if (r.has_player) return PlayerRequestVerdict::AlreadyPresent;
    if (r.offline || !r.source_is_file || !kind_takes_preview_player(r.kind)) return PlayerRequestVerdict::Unplayable;
    // Retiring players comes first: preloads wait until that work is done.
    if (!r.required && !r.cut_preroll && r.eviction_backlogged) return PlayerRequestVerdict::Refused;
    if (r.live_player_count >= r.hard_cap)
        return r.required ? PlayerRequestVerdict::Deferred : PlayerRequestVerdict::Refused;
    return PlayerRequestVerdict::Create;
}

bool PendingPlayerSyncs::defer(const QString &layer_id, std::int64_t position_ms, std::int64_t generation) {
    const auto *stored = _entries.find(layer_id);
    if (stored && stored->second > generation) return false;
    _entries.insert_or_assign(layer_id, std::make_pair(position_ms, generation));
    return true;
}

void PendingPlayerSyncs::retain(const QSet<QString> &desired) {
    // Ids are gathered first so that the map is not changed while it is iterated.
    QStringList drop;
    for (const auto &[id, entry] : _entries)
        if (!desired.contains(id)) drop.append(id);
    for (const auto &id : drop) _entries.remove(id);
}

std::optional<QString> PendingPlayerSyncs::retry_candidate() const {
    std::optional<QString> best;
    std::int64_t best_generation = 0;
    for (const auto &[id, entry] : _entries) {
        // The strict comparison keeps the earlier entry on a tie.
        if (!best || entry.second > best_generation) {
            best = id;
            best_generation = entry.second;
        }
    }
    return best;
}

std::optional<std::pair<std::int64_t, std::int64_t>> PendingPlayerSyncs::entry(const QString &layer_id) const {
    const auto *stored = _entries.find(layer_id);
    if (!stored) return std::nullopt;
    return *stored;
}

QList<TrimEviction> plan_cache_trim(const PoolBudget &budget, const TrimInput &input,
                                    const std::function<bool(const TrimEviction &)> &accept) {
    QList<TrimEviction> queued;
    // With 8 budgeted and 3 active the cap is 8; a protected clip raises it to 10 under the
    // default reserve.
    int cap = std::max(budget.max_loaded_players, input.active_preview_count);
    if (budget.hot_preroll_enabled && !input.protected_ids.isEmpty()) cap += budget.max_reserve();
    const bool replacement_needed = input.pending_player_sync && input.live_player_count >= input.hard_cap &&
                                    !input.primary_retirement_in_progress;
    int loaded = int(input.loaded.size());
    if (loaded <= cap && !replacement_needed) return queued;

    QList<LoadedPlayer> candidates;
    for (const auto &player : input.loaded) {
        if (input.keep_ids.contains(player.layer_id) || input.protected_ids.contains(player.layer_id)) continue;
        if (player.being_retired) continue;
        candidates.append(player);
    }
    // Clips with equal `last_used` keep the window's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LoadedPlayer &a, const LoadedPlayer &b) { return a.last_used < b.last_used; });

    if (replacement_needed) {
        // One slot for the waiting clip; its retry follows the destruction.
        for (const auto &candidate : candidates) {
            TrimEviction eviction{candidate.layer_id, QStringLiteral("pending-active-replacement")};
            if (accept(eviction)) {
                queued.append(eviction);
                break;
            }
        }
        // A replacement pass ends here, even when the count is still over the cap.
        return queued;
    }
    for (const auto &candidate : candidates) {
        if (loaded <= cap) break;
        TrimEviction eviction{candidate.layer_id, QStringLiteral("cache-trim")};
        // A refused clip is already on its way out: it counts out as well.
        if (accept(eviction)) queued.append(eviction);
        --loaded;
    }
    return queued;
}

QString effective_preview_media_path(const std::optional<QString> &proxy_path, const QString &clip_path) {
    if (proxy_path && !proxy_path->isEmpty() && QFileInfo(*proxy_path).isFile()) return *proxy_path;
    return clip_path;
}

}  // namespace velmora
