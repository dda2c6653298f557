// Rate correction, hard seeks and seek recovery of the clip players
// (preview_controller.h, "Drift correction").  The rules deciding what a
// drift calls for are plain (drift.h); this file applies them to the
// players and keeps the per-player bookkeeping.
#include "playback/drift.h"
#include "playback/preview_controller.h"
#include "playback/preview_player.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// Brings a drifting clip player back to the timeline, gently through its playback rate or at once
// through a seek. apply_preview_drift_rules collects the clip's situation and the configured
// limits, lets decide_preview_drift choose, and carries out the answer. A hard seek opens a
// recovery whose target, start time and reason stay on the LayerRuntime until a position close
// enough to the target is seen, either read back right after the seek or reported later to
// on_preview_position_changed. Closing it clears those fields along with any pending seek. Clock
// values are in seconds, positions in milliseconds.
constexpr double DRIFT_RATE_EPSILON = 0.001;
constexpr double DRIFT_RATE_CALL_THRESHOLD_MS = 5.0;

}  // namespace

// Takes the correction alone, 1.0 meaning none, and combines it with the clip's own rate before it
// reaches the player. sync_playback_rate stores the correction, not the combined rate. Without a
// player it falls back to 1.0, so no old correction is left behind.
void PreviewController::set_preview_playback_rate(const std::shared_ptr<LayerRuntime> &runtime, double rate,
                                                  const QString &reason, std::optional<double> max_adjustment) {
    if (!runtime || preview_runtime_native_calls_blocked(*runtime)) return;
    if (!runtime->player) {
        runtime->sync_playback_rate = 1.0;
        return;
    }
    // A caller's max_adjustment can narrow the configured limit but not widen it. If the
    // configured limit were 0.05, a caller's 0.02 would turn a rate of 1.04 into 1.02, while a
    // caller's 0.10 would count as 0.05.
    const double limit = max_adjustment ? std::clamp(*max_adjustment, 0.0, _preview_rate_sync_max_adjustment)
                                        : _preview_rate_sync_max_adjustment;
    const double correction = std::clamp(rate, 1.0 - limit, 1.0 + limit);
    const double native = _transport_actual_playback_rate(runtime->state.playback_rate, correction);
    const double current = runtime->player->playbackRate();
    // A steady player costs no native call.
    if (std::abs(correction - runtime->sync_playback_rate) <= DRIFT_RATE_EPSILON &&
        std::abs(current - native) <= DRIFT_RATE_EPSILON)
        return;
    const double started = services_.now();
    runtime->player->setPlaybackRate(native);
    runtime->sync_playback_rate = correction;
    host_.record_operation_metric(QStringLiteral("rate-sync-call"), started,
                                  QStringLiteral("layer=%1 correction=%2 actual=%3 reason=%4")
                                      .arg(runtime->state.layer_id)
                                      .arg(correction, 0, 'f', 4)
                                      .arg(native, 0, 'f', 4)
                                      .arg(reason),
                                  DRIFT_RATE_CALL_THRESHOLD_MS);
}

void PreviewController::reset_preview_playback_rate(const std::shared_ptr<LayerRuntime> &runtime) {
    set_preview_playback_rate(runtime, 1.0, QStringLiteral("reset"));
}

// Returns false when no seek was made, and true once the position was set, even if the player has
// not arrived there yet. The cooldown holds back the periodic-drift reason alone; other reasons
// seek at once.
bool PreviewController::hard_seek_preview_player(const std::shared_ptr<LayerRuntime> &runtime, qint64 target_ms,
                                                 const QString &reason, bool is_master) {
    if (!runtime || !runtime->player || preview_runtime_native_calls_blocked(*runtime)) return false;
    const double now = services_.now();
    if (reason == QStringLiteral("periodic-drift") &&
        hard_seek_cooldown_active(now, runtime->last_hard_seek_at, _preview_hard_seek_cooldown_seconds))
        return false;
    const qint64 current = runtime->player->position();
    // Positive when the player is behind: target 5000 with the player at 4700 gives 300. It is
    // read before the seek, because afterwards the old position is gone.
    const qint64 drift = target_ms - current;
    reset_preview_playback_rate(runtime);
    // Checked again because the reset above may have called into the player, and the lines below
    // dereference it.
    if (!runtime->player) return false;
    // The item keeps its thumbnail until the frame at the new position
    // arrives, rather than show the stale one.
    if (runtime->item) runtime->item->begin_video_frame_wait();
    // The pending seek and the recovery fields are set before setPosition, so a position report
    // that arrives during that call already finds the target it has to match.
    runtime->pending_seek_ms = target_ms;
    runtime->pending_play_after_load = project_playing;
    // Set for each reason, so a forced seek also starts the cooldown that holds back the next
    // periodic one.
    runtime->last_hard_seek_at = now;
    runtime->seek_recovery_started_at = now;
    runtime->seek_recovery_target_ms = target_ms;
    runtime->seek_recovery_reason = reason;
    QElapsedTimer call;
    call.start();
    runtime->player->setPosition(target_ms);
    const double call_ms = double(call.nsecsElapsed()) / 1e6;
    // Loaded media keeps a position set now and reports no load again, so
    // nothing is left for the status slot to re-apply; the recovery still
    // waits for the position to land.
    if (preview_media_ready(runtime->player->mediaStatus())) {
        runtime->pending_seek_ms.reset();
        runtime->pending_play_after_load = false;
    }
    if (host_.performance_monitor_enabled())
        host_.record_hard_seek(reason, double(drift), runtime->state.layer_id, double(target_ms), double(current),
                               is_master, call_ms);
    // The player may already report the new position, and then the recovery closes here. Otherwise
    // it stays open until on_preview_position_changed sees the target reached. If a report during
    // setPosition closed it already, the target is empty and this call does nothing.
    const qint64 landed = runtime->player->position();
    if (seek_recovery_landed(double(target_ms), double(landed))) _complete_preview_seek_recovery(runtime, landed);
    return true;
}

// Does nothing unless a recovery is open and the position is close enough to its target, so it can
// be called for each position report.
void PreviewController::_complete_preview_seek_recovery(const std::shared_ptr<LayerRuntime> &runtime,
                                                        qint64 position_ms) {
    if (!runtime || !runtime->seek_recovery_target_ms ||
        !seek_recovery_landed(double(*runtime->seek_recovery_target_ms), double(position_ms)))
        return;
    // A start of 0.0 stands for no recorded start and gives no latency. Otherwise seconds become
    // milliseconds: started at 12.0 and landed at 12.25 gives 250. The lower bound keeps a clock
    // that stepped back from giving a negative latency.
    const double latency_ms = runtime->seek_recovery_started_at == 0.0
                                  ? 0.0
                                  : std::max(0.0, (services_.now() - runtime->seek_recovery_started_at) * 1000.0);
    if (host_.performance_monitor_enabled())
        host_.record_seek_recovery(
            runtime->seek_recovery_reason.isEmpty() ? QStringLiteral("unknown") : runtime->seek_recovery_reason,
            runtime->state.layer_id, latency_ms, *runtime->seek_recovery_target_ms, position_ms);
    // Emptying the target makes later position reports return early. The pending seek goes too, so
    // the status slot does not set again a position that was already reached.
    runtime->seek_recovery_started_at = 0.0;
    runtime->seek_recovery_target_ms.reset();
    runtime->seek_recovery_reason.clear();
    runtime->pending_seek_ms.reset();
    runtime->pending_play_after_load = false;
}

void PreviewController::on_preview_position_changed(const QString &layer_id, qint64 position_ms,
                                                    const QPointer<QMediaPlayer> &source_player) {
    const auto *found = host_.layers().find(layer_id);
    // A copy of the shared pointer, which keeps the runtime alive through the calls below even if
    // its layer is removed meanwhile.
    const auto runtime = found ? *found : nullptr;
    if (!runtime || !runtime->player || preview_runtime_native_calls_blocked(*runtime)) return;
    // A player handed to another clip, or replaced, still reports: not ours.
    if (source_player.isNull() || source_player.data() != runtime->player.data()) return;
    _complete_preview_seek_recovery(runtime, position_ms);
    update_cut_preroll_ready(runtime, position_ms);
}

void PreviewController::apply_preview_drift_rules(const std::shared_ptr<LayerRuntime> &runtime, qint64 target_ms,
                                                  qint64 signed_drift_ms, bool forced, bool entered,
                                                  bool prepared_cut, bool periodic_due, bool is_master) {
    if (!runtime || !runtime->player) return;
    const QString &id = runtime->state.layer_id;
    DriftSituation situation;
    situation.signed_drift_ms = double(signed_drift_ms);
    situation.forced = forced;
    situation.entered = entered;
    situation.prepared_cut = prepared_cut;
    situation.periodic_due = periodic_due;
    situation.is_master = is_master;
    situation.audible = _preview_active_audio_ids.contains(id);
    situation.detached_member = _preview_detached_audio_enabled && _preview_detached_audio_ids.contains(id);
    situation.group_member = _preview_audible_sync_enabled && _preview_audio_sync_group_ids.contains(id);
    situation.output_held = runtime->audio_sync_hold;
    situation.pitch_compensation = runtime->pitch_compensation_enabled;
    situation.rate_change_keeps_sound = PLAYER_RATE_CHANGE_KEEPS_SOUND || !runtime->player->hasAudio();
    // The same test with the same inputs as in hard_seek_preview_player, so the decision already
    // knows whether a periodic seek would be refused there.
    situation.cooldown =
        hard_seek_cooldown_active(services_.now(), runtime->last_hard_seek_at, _preview_hard_seek_cooldown_seconds);
    DriftSettings settings;
    settings.deadzone_ms = _preview_rate_sync_deadzone_ms;
    settings.hard_seek_ms = _preview_rate_sync_hard_seek_ms;
    settings.max_adjustment = _preview_rate_sync_max_adjustment;
    settings.hard_seek_cooldown_seconds = _preview_hard_seek_cooldown_seconds;
    settings.audible_deadzone_ms = _preview_audible_sync_deadzone_ms;
    settings.audible_hard_seek_ms = _preview_audible_sync_hard_seek_ms;
    settings.audible_max_adjustment = _preview_audible_sync_max_adjustment;
    settings.audible_fallback_adjustment = _preview_audible_sync_fallback_adjustment;
    settings.prepared_cut_threshold_ms = double(_preview_hot_preroll_activation_drift_ms);
    const DriftDecision decision = decide_preview_drift(situation, settings);
    // The order matters when a decision asks for several steps: the reset comes first so that it
    // cannot undo the correction, and the seek comes last and puts the rate back to 1.0 itself.
    if (decision.reset_rate) reset_preview_playback_rate(runtime);
    if (decision.correction)
        set_preview_playback_rate(runtime, *decision.correction, decision.rate_reason, decision.max_adjustment);
    if (decision.hard_seek_reason) hard_seek_preview_player(runtime, target_ms, *decision.hard_seek_reason, is_master);
}

}  // namespace velmora
