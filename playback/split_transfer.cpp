// A clip continuing the same media as the clip before it on its track (the
// pieces of a split) takes over that clip's loaded, running player: no new
// decoder, no reload, no visible seek.  The pass does it at cuts while
// playing; the split does it at once, also while paused.
#include "playback/preview_controller.h"

#include "canvas/video_frame_relay.h"
#include "playback/cut_rules.h"

#include <algorithm>

namespace velmora {

namespace {

// Largest gap in milliseconds between frame times and the player's position at which a clip-end
// limit is still set: 1000 still gets one, 1001 does not.
constexpr qint64 SPLIT_HOLD_MAX_TIME_OFFSET_MS = 1000;

}  // namespace

// Null runtimes are refused here because the input builder takes references. This check and
// _will_continue_split_player share that builder and the same rule, so a new condition belongs
// there and not in one of the callers.
bool PreviewController::_can_transfer_contiguous_preview_player(const std::shared_ptr<LayerRuntime> &outgoing,
                                                                const std::shared_ptr<LayerRuntime> &incoming,
                                                                bool allow_paused) {
    if (!outgoing || !incoming) return false;
    return split_transfer_eligible(_split_transfer_input(*outgoing, *incoming, allow_paused));
}

bool PreviewController::_will_continue_split_player(const std::shared_ptr<LayerRuntime> &outgoing,
                                                    const std::shared_ptr<LayerRuntime> &incoming) {
    // A clip that already has a player of its own has nothing to take over, so the answer is no
    // before a snapshot is built.
    if (!outgoing || !incoming || incoming->player) return false;
    // As it will stand at the cut: the earlier piece playing its own loaded
    // player, which this one has not yet got.
    SplitTransferInput in = _split_transfer_input(*outgoing, *incoming, false);
    // The builder fills these three from the state as it is now; without the overrides the
    // forecast would be no while paused or while the earlier piece is still loading.
    in.playing = true;
    in.outgoing_has_player = true;
    in.outgoing_loaded = true;
    return split_transfer_eligible(in);
}

// Collects plain facts about both runtimes for the rule. The result holds pointers into their
// states, so it must not outlive either runtime.
SplitTransferInput PreviewController::_split_transfer_input(const LayerRuntime &outgoing_runtime,
                                                            const LayerRuntime &incoming_runtime, bool allow_paused) {
    const LayerRuntime *outgoing = &outgoing_runtime;
    const LayerRuntime *incoming = &incoming_runtime;
    SplitTransferInput in;
    in.continuity_enabled = _preview_cut_continuity_enabled;
    in.outgoing_blocked = preview_runtime_native_calls_blocked(*outgoing);
    in.incoming_blocked = preview_runtime_native_calls_blocked(*incoming);
    in.playing = project_playing;
    in.allow_paused = allow_paused;
    in.same_runtime = outgoing == incoming;
    in.outgoing_has_player = !outgoing->player.isNull();
    in.outgoing_loaded = outgoing->media_loaded;
    in.incoming_has_player = !incoming->player.isNull();
    in.detached_audio = !outgoing->detached_audio_player.isNull() || !incoming->detached_audio_player.isNull();
    in.outgoing = &outgoing->state;
    in.incoming = &incoming->state;
    in.incoming_visual_enabled = _layer_visual_enabled(*incoming);
    in.incoming_audio_enabled = _layer_audio_enabled(*incoming);
    // Without probe data the clip counts as having no audio stream, whatever its audio switch
    // says.
    in.incoming_has_audio_stream = incoming->video_info && !incoming->video_info->audio_streams.isEmpty();
    // A missing path is treated as an empty one, and an empty one is never canonicalised, so its
    // field keeps the default value. The same holds for the effective paths below.
    const QString out_path = outgoing->state.path.value_or(QString());
    const QString in_path = incoming->state.path.value_or(QString());
    if (!out_path.isEmpty()) in.outgoing_canonical_path = host_.canonical_media_path(out_path);
    if (!in_path.isEmpty()) in.incoming_canonical_path = host_.canonical_media_path(in_path);
    const QString out_effective = _effective_preview_media_path(*outgoing);
    const QString in_effective = _effective_preview_media_path(*incoming);
    if (!out_effective.isEmpty()) in.outgoing_effective_canonical = host_.canonical_media_path(out_effective);
    if (!in_effective.isEmpty()) in.incoming_effective_canonical = host_.canonical_media_path(in_effective);
    in.outgoing_has_proxy = outgoing->preview_source_path && !outgoing->preview_source_path->isEmpty();
    in.incoming_has_proxy = incoming->preview_source_path && !incoming->preview_source_path->isEmpty();
    return in;
}

// Copies the player and its bookkeeping to the incoming clip, moves the signals and canvas items
// over, and clears the outgoing clip last. On false the caller must not count the incoming clip as
// served.
bool PreviewController::transfer_contiguous_preview_player(const std::shared_ptr<LayerRuntime> &outgoing,
                                                            const std::shared_ptr<LayerRuntime> &incoming,
                                                            bool allow_paused) {
    if (!_can_transfer_contiguous_preview_player(outgoing, incoming, allow_paused) || !outgoing->player) return false;
    const double started = services_.now();
    // Taken before anything changes. As QPointers these turn null if the player or output is
    // destroyed during the hand-over, which the two checks further down rely on.
    const QPointer<QMediaPlayer> player = outgoing->player;
    const QPointer<QAudioOutput> output = outgoing->audio_output;
    const bool loaded = outgoing->media_loaded;
    const std::uint64_t serial = outgoing->player_serial;
    LayerRuntime &out = *outgoing;
    LayerRuntime &in = *incoming;

    const auto roll_back = [&] {
        ++_preview_player_transfer_failed_total;
        if (in.player.data() == player.data() && player) {
            _disconnect_preview_player_signals(player);
            if (in.item) in.item->set_player(nullptr);
        }
        if (in.player.data() == player.data()) {
            in.player = nullptr;
            in.audio_output = nullptr;
            in.media_loaded = false;
            in.player_serial = 0;
        }
        if (out.player.isNull() && player) {
            out.player = player;
            out.audio_output = output;
            out.media_loaded = loaded;
            out.player_serial = serial;
            _connect_preview_player_signals(outgoing, player);
            if (out.item) out.item->set_player(player);
        }
        return false;
    };

    // Connections are made for one particular runtime, so the old ones go before the new ones are
    // made; otherwise the player's signals would still reach the outgoing clip too.
    _disconnect_preview_player_signals(player);
    in.player = player;
    in.audio_output = output;
    in.media_loaded = loaded;
    in.player_serial = serial;
    // The media stays loaded across the hand-over, so the record of its preview source moves with
    // it.
    in.preview_source_path = out.preview_source_path;
    // Gives the incoming clip the newest use number from the shared counter.
    in.preview_last_used = ++_preview_use_counter;
    // Seeks, delayed starts and seek recovery noted for the incoming clip date from before it had
    // this player. Left in place, they could disturb one that is already running at the right
    // spot.
    in.pending_seek_ms.reset();
    in.pending_play_after_load = false;
    in.seek_recovery_started_at = 0.0;
    in.seek_recovery_target_ms.reset();
    in.seek_recovery_reason.clear();
    // These values describe how the running player is set at this moment, so they travel with it;
    // the incoming clip's old values would describe a player it no longer uses.
    in.sync_playback_rate = out.sync_playback_rate;
    in.last_hard_seek_at = out.last_hard_seek_at;
    in.active_audio_track = out.active_audio_track;
    in.last_audio_muted = out.last_audio_muted;
    in.last_audio_volume = out.last_audio_volume;
    in.audio_sync_hold = out.audio_sync_hold;
    in.pitch_compensation_enabled = out.pitch_compensation_enabled;
    _connect_preview_player_signals(incoming, player);
    // The player may have been destroyed during the reconnect. The roll-back then empties the
    // incoming clip's player, output, loaded flag and serial, and counts the failure.
    if (!player) return roll_back();

    // Only a clip with a picture needs a canvas item; one that is only heard goes on without.
    if (_layer_visual_enabled(in) && !in.item) host_.materialize_canvas_item(in);
    // The incoming item takes the player before the outgoing one lets go, so a picture that
    // continues is not left without an item in between.
    if (in.item) in.item->set_player(player);
    if (out.item) out.item->set_player(nullptr);
    // Tested again, since creating the item and switching players run further code during which
    // the player could go away.
    if (!player) return roll_back();
    // The frame kept back at the outgoing piece's end belongs to this piece:
    // its item shows it now.
    _hold_player_frames_at_clip_end(in, false);

    // Until this point both runtimes name the same player; from here only the incoming one does.
    // The remembered track, mute and volume are dropped as they described the player that has
    // left.
    out.player = nullptr;
    out.audio_output = nullptr;
    out.player_serial = 0;
    out.media_loaded = false;
    out.pending_seek_ms.reset();
    out.pending_play_after_load = false;
    out.active_audio_track.reset();
    out.last_audio_muted.reset();
    out.last_audio_volume.reset();
    out.audio_sync_hold = false;

    ++_preview_player_transfer_total;
    host_.record_operation_metric(QStringLiteral("cut-player-transfer"), started,
                                  QStringLiteral("from=%1 to=%2 track=%3")
                                      .arg(out.state.layer_id, in.state.layer_id, in.state.track_id),
                                  4.0);
    return true;
}

// With hold set, frames are limited to the clip's source end; otherwise an empty limit lifts an
// earlier one. Without a player or relay, or while native calls are blocked, it returns early and
// an existing limit stays as it was.
void PreviewController::_hold_player_frames_at_clip_end(LayerRuntime &runtime, bool hold) {
    if (!runtime.player || preview_runtime_native_calls_blocked(runtime)) return;
    canvas::VideoFrameRelay *relay = canvas::VideoFrameRelay::of(runtime.player);
    if (!relay) return;
    const LayerState &s = runtime.state;
    std::optional<qint64> limit;
    if (hold && s.source_out_ms > s.source_in_ms) {
        // Frame times and the player's position share one time line on this
        // backend; a source whose frame times sit far from the position (a
        // stream with its own start offset) is left unlimited rather than
        // frozen.
        const qint64 last_us = relay->last_frame_start_us();
        // A negative frame time counts as no offset. A last frame at 4200000 µs with the player at
        // 4150 ms gives 50 and the limit is set; 90000000 µs at position 0 gives 90000 and it is
        // not. The limit is in microseconds, so a source end of 5000 ms becomes 5000000.
        const qint64 offset_ms = last_us >= 0 ? last_us / 1000 - runtime.player->position() : 0;
        if (std::abs(offset_ms) <= SPLIT_HOLD_MAX_TIME_OFFSET_MS) limit = qint64(s.source_out_ms) * 1000;
    }
    relay->set_forward_limit(limit);
}

// Pairs clips that left since the previous pass with clips that entered on the same track, and
// returns the ids of those that received a player.
QSet<QString> PreviewController::transfer_contiguous_preview_players(const QSet<QString> &previous_active_ids,
                                                                     const QSet<QString> &active_timeline_ids) {
    QSet<QString> transferred;
    if (!project_playing || !_preview_cut_continuity_enabled) return transferred;
    // Outgoing candidates by track, in clip order.
    OrderedMap<QString, QList<std::shared_ptr<LayerRuntime>>> by_track;
    QList<std::shared_ptr<LayerRuntime>> incoming;
    host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        if (previous_active_ids.contains(id) && !active_timeline_ids.contains(id) && runtime->player) {
            QList<std::shared_ptr<LayerRuntime>> list = by_track.value(runtime->state.track_id);
            list.append(runtime);
            by_track.insert_or_assign(runtime->state.track_id, list);
        }
        if (active_timeline_ids.contains(id) && !previous_active_ids.contains(id)) incoming.append(runtime);
    });
    // Earlier starts are served first, then lower z_index, so the pairing does not hang on the
    // order in which layers are stored.
    std::stable_sort(incoming.begin(), incoming.end(), [](const auto &a, const auto &b) {
        return std::pair(a->state.start_ms, a->state.z_index) < std::pair(b->state.start_ms, b->state.z_index);
    });
    for (const auto &runtime : incoming) {
        auto *candidates = by_track.find(runtime->state.track_id);
        if (!candidates) continue;
        const qint64 start = runtime->state.start_ms;
        // Puts the clip ending nearest this start first. For a start of 5000, an end at 5000 is
        // tried before one at 4000.
        std::stable_sort(candidates->begin(), candidates->end(), [start](const auto &a, const auto &b) {
            return std::abs(qint64(a->state.end_ms) - start) < std::abs(qint64(b->state.end_ms) - start);
        });
        // A candidate that gave up its player is removed so it is not offered again; removing
        // inside the loop works because the loop ends at once. One that was refused stays for
        // later incoming clips.
        for (qsizetype i = 0; i < candidates->size(); ++i) {
            if (transfer_contiguous_preview_player(candidates->at(i), runtime)) {
                transferred.insert(runtime->state.layer_id);
                candidates->removeAt(i);
                break;
            }
        }
    }
    return transferred;
}

}  // namespace velmora
