#pragma once
// The per-clip record held in the main window's `layers` map: the clip's
// state and what the preview keeps beside it (canvas item, preview player
// and audio output, the caches that spare native calls, the cut pre-roll
// bookkeeping).  A plain record: the logic that writes each group of
// fields lives with the code that owns it.

#include "canvas/transform_layer_item.h"
#include "core/model.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace velmora {

struct LayerRuntime {
    LayerState state;
    // The clip's canvas item while it has one: the record owns it and the
    // canvas only registers it.
    std::unique_ptr<canvas::LayerItem> item;
    // Native objects may be destroyed behind the record's back (teardown,
    // shutdown): they are held weakly and checked before use.
    QPointer<QMediaPlayer> player;
    QPointer<QAudioOutput> audio_output;  // absent when no audio device exists
    // Serial of `player`, never reused, so a late signal of a replaced
    // player is told apart from the current one.  0 while no player.
    std::uint64_t player_serial = 0;
    std::optional<VideoInfo> video_info;  // the clip's probed source, when known
    bool media_loaded = false;
    bool offline = false;
    // Made by a restore for a record the project model has not announced
    // yet: the model's follower takes it as the clip's runtime, as it is.
    bool made_for_restore = false;
    // Its players were destroyed by a restore or a clear that replaces every
    // runtime: it may stay in the clip map until the rebuild swaps it out,
    // and a pass meanwhile must not give it a player that nothing would
    // destroy once it is dropped.
    bool retired_for_clear = false;
    std::int64_t preview_last_used = 0;
    std::optional<QString> preview_source_path;
    std::optional<int> active_audio_track;
    std::optional<bool> last_audio_muted;
    std::optional<double> last_audio_volume;
    std::optional<double> last_visual_opacity;
    std::optional<std::int64_t> pending_seek_ms;
    bool pending_play_after_load = false;
    std::optional<QString> paused_still_key;
    std::optional<QString> thumbnail_cache_key;
    double sync_playback_rate = 1.0;
    double last_hard_seek_at = 0.0;
    double seek_recovery_started_at = 0.0;
    std::optional<std::int64_t> seek_recovery_target_ms;
    QString seek_recovery_reason;
    bool audio_sync_hold = false;
    bool pitch_compensation_enabled = false;
    QPointer<QMediaPlayer> detached_audio_player;
    QPointer<QAudioOutput> detached_audio_output;
    std::optional<QString> detached_audio_source_path;
    bool detached_audio_loaded = false;
    std::optional<int> detached_audio_track;
    std::optional<double> detached_audio_last_volume;
    std::optional<bool> detached_audio_last_muted;
    std::int64_t detached_audio_offset_ms = 0;
    double detached_audio_score = 0.0;
    double detached_audio_last_seek_at = 0.0;
    // How far ahead of its target the detached player is seeked: where a
    // seek lands behind, learned from the check after each seek.
    std::int64_t detached_audio_seek_lead_ms = 0;
    bool detached_audio_seek_judged = true;
    std::optional<std::int64_t> cut_preroll_boundary_ms;
    std::int64_t cut_preroll_lead_ms = 0;
    bool cut_preroll_active = false;
    bool cut_preroll_ready = false;
    double cut_preroll_started_at = 0.0;
    std::optional<std::int64_t> cut_preroll_expected_source_ms;
    bool cut_preroll_correction_used = false;
    int cut_preroll_correction_count = 0;
    double cut_preroll_last_correction_at = 0.0;
    std::int64_t cut_preroll_frame_baseline_serial = 0;
    std::int64_t cut_preroll_ready_frame_serial = 0;
    std::int64_t cut_preroll_generation = 0;
    std::int64_t cut_preroll_ready_generation = 0;
    std::uint64_t cut_preroll_player_token = 0;
    QString cut_preroll_source_identity;
    QString cut_preroll_last_keep_reason;
    bool cut_preroll_cold_seek_issued = false;
    bool cut_preroll_sample_recorded = false;

    // The sync fields that every new player or new source starts from.
    void reset_player_sync_fields() {
        sync_playback_rate = 1.0;
        last_hard_seek_at = 0.0;
        seek_recovery_started_at = 0.0;
        seek_recovery_target_ms.reset();
        seek_recovery_reason.clear();
        active_audio_track.reset();
        last_audio_muted.reset();
        last_audio_volume.reset();
        audio_sync_hold = false;
    }
};

}  // namespace velmora
