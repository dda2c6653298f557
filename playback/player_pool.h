#pragma once
// The preview player budget: how many players may exist, which clip may
// get one now, the clips waiting for a slot, and which idle players the
// trim retires.  Plain values; the window's glue makes the native calls.

#include "core/model.h"
#include "core/ordered_map.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

namespace velmora {

inline constexpr int PREVIEW_MAX_LOADED_PLAYERS = 8;

struct PoolBudget {
    int max_loaded_players = PREVIEW_MAX_LOADED_PLAYERS;
    bool hot_preroll_enabled = true;
    int hot_preroll_slots = 1;
    int cut_burst_slots = 1;
    int max_reserve() const { return std::max(0, hot_preroll_slots + cut_burst_slots); }
};

// max(base, active) plus the reserve (clamped to 0..2) with hot pre-roll on.
// Without a given reserve, the whole reserve is taken while any cut work
// (`cut_work_present`) is registered.
int effective_loaded_cap(const PoolBudget &budget, int active_count, std::optional<int> reserve_slots,
                         bool cut_work_present);
// The allocation cap from the hints of the last synchronisation pass.
int player_hard_cap(const PoolBudget &budget, int active_count_hint, int active_preview_count, int reserve_hint);

// Only these kinds ever get a preview player.
bool kind_takes_preview_player(ClipKind kind);

// What asking for a player leads to.
enum class PlayerRequestVerdict {
    Refused,          // not now (suspended, blocked, awaiting a probe, backlog)
    Unplayable,       // never: offline, no file, a kind without media; forget any wait
    AlreadyPresent,   // the clip holds a player
    Deferred,         // at the hard cap and required: wait for a slot
    Create,           // create one
};

struct PlayerRequest {
    bool suspended_or_blocked = false;  // export suspension, blocked native calls, pending probe
    bool has_player = false;
    bool offline = false;
    bool source_is_file = false;
    ClipKind kind = ClipKind::Unknown;
    bool required = false;
    bool cut_preroll = false;
    bool eviction_backlogged = false;
    int live_player_count = 0;
    int hard_cap = PREVIEW_MAX_LOADED_PLAYERS;
};

PlayerRequestVerdict decide_player_request(const PlayerRequest &request);

// Clips waiting for a player at the hard cap: id -> (position, generation).
class PendingPlayerSyncs {
public:
    // Stores the wait unless a wait with a larger generation is stored
    // (an equal one is replaced); returns whether it was stored.
    bool defer(const QString &layer_id, std::int64_t position_ms, std::int64_t generation);
    void remove(const QString &layer_id) { _entries.remove(layer_id); }
    // Drops every wait whose clip is not in `desired`.
    void retain(const QSet<QString> &desired);
    // The wait to retry: the largest generation, the earliest entry on a tie.
    std::optional<QString> retry_candidate() const;
    bool isEmpty() const { return _entries.isEmpty(); }
    int size() const { return int(_entries.size()); }
    bool contains(const QString &layer_id) const { return _entries.contains(layer_id); }
    std::optional<std::pair<std::int64_t, std::int64_t>> entry(const QString &layer_id) const;
    void clear() { _entries.clear(); }
    const OrderedMap<QString, std::pair<std::int64_t, std::int64_t>> &entries() const { return _entries; }
    OrderedMap<QString, std::pair<std::int64_t, std::int64_t>> &entries() { return _entries; }

private:
    OrderedMap<QString, std::pair<std::int64_t, std::int64_t>> _entries;
};

// One loaded player as the trim sees it, in the window's clip order.
struct LoadedPlayer {
    QString layer_id;
    std::int64_t last_used = 0;
    bool being_retired = false;  // in an explicit unload or a destruction
};

struct TrimInput {
    QList<LoadedPlayer> loaded;
    QSet<QString> keep_ids;        // active and preloaded
    QSet<QString> protected_ids;   // cut release deadlines, cut tails, hot pre-rolls
    int active_preview_count = 0;
    bool pending_player_sync = false;
    int live_player_count = 0;
    int hard_cap = PREVIEW_MAX_LOADED_PLAYERS;
    bool primary_retirement_in_progress = false;
};

struct TrimEviction {
    QString layer_id;
    QString reason;  // "pending-active-replacement" or "cache-trim"
};

// The evictions to offer, oldest first.  `accept` is the eviction queue:
// it returns false for a clip already queued.  A replacement for a waiting
// clip offers candidates until one is accepted; an over-cap trim offers
// until the count fits, counting refused ones out too.
QList<TrimEviction> plan_cache_trim(const PoolBudget &budget, const TrimInput &input,
                                    const std::function<bool(const TrimEviction &)> &accept);

// The file a player loads: the proxy when set and present, else the clip's.
QString effective_preview_media_path(const std::optional<QString> &proxy_path, const QString &clip_path);

// Serial numbers for players, never reused within a run.
class PlayerSerials {
public:
    std::uint64_t next() { return ++_last; }
    std::uint64_t last() const { return _last; }

private:
    std::uint64_t _last = 0;
};

}  // namespace velmora
