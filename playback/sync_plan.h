#pragma once
// The decisions of one synchronisation pass that need no native object:
// which clips are active, which want a player, the order the pass visits
// them in, which entered or left, and which players it manages.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace velmora {

// A clip as the pass sees it.
struct SyncClip {
    QString layer_id;
    std::int64_t start_ms = 0;
    std::int64_t end_ms = 0;
    int z_index = 0;
    bool visual_enabled = false;    // enabled, visible, of a visual kind, on a track whose video is on
    bool audio_enabled = false;     // its sound is on
    bool has_audio_stream = false;  // the probe lists at least one audio stream
    bool held_by_teardown = false;  // an explicit unload or a retirement holds it
    bool source_refresh_pending = false;
};

// The clip has something to show or to sound.
bool has_playback_role(const SyncClip &clip);
// The clip needs a player when active (its picture, or its probed sound).
bool wants_player(const SyncClip &clip);

// Without the activity index: every clip whose own span contains the position.
QSet<QString> active_ids_by_scan(const QList<SyncClip> &clips, std::int64_t position_ms);

// Active clips that may hold a player now and have a playback role.
QSet<QString> desired_player_ids(const QSet<QString> &active_ids, const QHash<QString, SyncClip> &clips);

// Visit order: the preferred clip first, then active before inactive, then
// by z_index (0 for an unknown clip), then by id.
QStringList transition_order(const QSet<QString> &ids, const QSet<QString> &active_ids,
                             const std::optional<QString> &preferred_id, const QHash<QString, SyncClip> &clips);

struct ActivityChange {
    QStringList entered;  // in visit order
    QStringList exited;   // in the previous pass's order
    bool changed() const { return !entered.isEmpty() || !exited.isEmpty(); }
};
ActivityChange activity_change(const QStringList &active_player_ids, const QStringList &previous_active_ids);

// Players the pass manages: with the index, this and the last pass's active
// and preloaded clips, in that order, without repeats.
QStringList managed_player_ids(const QStringList &active_player_ids, const QStringList &preloaded_ids,
                               const QStringList &previous_active_ids, const QStringList &previous_preloaded_ids);

// Opacity is pushed only when nothing was pushed yet or it moved by more than this.
inline constexpr double OPACITY_PUSH_EPSILON = 0.002;
bool opacity_push_needed(const std::optional<double> &last_pushed, double value);

}  // namespace velmora
