// The hot pre-roll of an incoming clip before a cut: its lead, keys and
// readiness samples, the request that starts its player hidden and muted,
// the corrective seeks, the ready latch, the hand-off gate at the cut, and
// resetting or cancelling all of it.  Validity is carried by the request's
// generation, the player's never-reused serial and the source key, so a
// latch made for a replaced player, a re-seeked decoder or an edited clip
// never passes the gate, whatever order the player's signals arrive in.
#include "playback/preview_controller.h"

#include "playback/cut_rules.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// The limit is exclusive. With an expected source position of 5000 ms, a player at 4880 is left
// alone and one at 4879 gets the early seek.
constexpr qint64 CUT_INITIAL_CORRECTION_MS = 120;
constexpr double CUT_READY_METRIC_THRESHOLD_MS = 20.0;

// Both starting playback and latching readiness depend on this test. Loading, stalled, ended and
// invalid media all fail it, so a stalled decoder is neither told to play nor counted as ready.
bool preroll_media_usable(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::BufferingMedia;
}

// A layer without a path yields an empty string, so callers need only isEmpty() and not a separate
// test of the optional.
QString runtime_path_text(const LayerRuntime &runtime) { return runtime.state.path.value_or(QString()); }

}  // namespace

// ---------------------------------------------------------------------------
// Switches

void PreviewController::read_cut_continuity_switches() {
    // Keeps an unset variable (nullopt) apart from one that is set but empty, so the parsing
    // functions can tell the two cases apart.
    const auto env_text = [](const char *name) -> std::optional<QString> {
        if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
        return qEnvironmentVariable(name);
    };
    _preview_preload_horizon_ms = preload_horizon_from_text(env_text("VELMORA_PRELOAD_HORIZON_MS"));
    // The switches compare against the exact text "1". Values such as "true" or "0" leave the
    // feature on.
    _preview_preload_enabled = qgetenv("NOVUE_DISABLE_PRELOAD") != "1";
    _preview_cut_continuity_enabled = qgetenv("VELMORA_DISABLE_CUT_CONTINUITY") != "1";
    // Hot pre-roll cannot be on without cut continuity, so the line above has to run first.
    _preview_hot_preroll_enabled = _preview_cut_continuity_enabled && qgetenv("VELMORA_DISABLE_HOT_PREROLL") != "1";
    _preview_hot_preroll_fixed_ms = hot_preroll_fixed_from_text(env_text("VELMORA_HOT_PREROLL_MS"));
    // Gives the last-lead value a starting point before a lead has been worked out: the fixed lead
    // if one was set, otherwise the default.
    _preview_hot_preroll_last_lead_ms = _preview_hot_preroll_fixed_ms.value_or(_preview_hot_preroll_default_ms);
    _preview_cut_audio_crossfade_ms = cut_crossfade_ms_from_text(env_text("VELMORA_CUT_AUDIO_CROSSFADE_MS"));
}

bool PreviewController::_layer_visual_enabled(const LayerRuntime &runtime) const {
    return runtime.state.visual_enabled_for(host_.track(runtime.state.track_id));
}

// ---------------------------------------------------------------------------
// Lead, keys and samples

QString PreviewController::cut_preroll_profile_key(const LayerRuntime &runtime) const {
    // An empty path is not sent through the canonical path lookup. The key is then built from an
    // empty path plus the layer state.
    const QString path = runtime_path_text(runtime).isEmpty()
                             ? QString()
                             : host_.canonical_media_path(_effective_preview_media_path(runtime));
    return velmora::cut_preroll_profile_key(path, runtime.state);
}

// Stamped on the request and compared again on later calls. A difference means the clip's source
// was edited after the request was made, and the latch no longer counts.
QString PreviewController::cut_preroll_source_key(const LayerRuntime &runtime) const {
    const QString path = runtime_path_text(runtime).isEmpty()
                             ? QString()
                             : host_.canonical_media_path(_effective_preview_media_path(runtime));
    return velmora::cut_preroll_source_key(path, runtime.state);
}

qint64 PreviewController::adaptive_cut_preroll_lead_ms(const LayerRuntime &runtime) {
    // find() gives a null pointer for a profile with no history, which becomes an empty sample
    // list. Layers that share a profile key share their samples.
    const auto *samples = _preview_hot_preroll_samples.find(cut_preroll_profile_key(runtime));
    const qint64 lead = velmora::adaptive_cut_preroll_lead_ms(samples ? *samples : QList<double>{}, _preview_hot_preroll_fixed_ms);
    _preview_hot_preroll_last_lead_ms = lead;
    return lead;
}

void PreviewController::record_cut_preroll_readiness(const LayerRuntime &runtime, double elapsed_ms) {
    // A fixed lead overrides the adaptive one, so there is nothing to learn and the history stays
    // untouched.
    if (_preview_hot_preroll_fixed_ms) return;
    const QString key = cut_preroll_profile_key(runtime);
    // Works on a copy and writes it back. The first sample of a new key starts from the empty list
    // that value() returns.
    QList<double> samples = _preview_hot_preroll_samples.value(key);
    append_cut_preroll_sample(samples, elapsed_ms);
    _preview_hot_preroll_samples.insert_or_assign(key, samples);
}

qint64 PreviewController::_cut_preroll_available_lead_ms(const LayerRuntime &runtime) {
    if (!_preview_hot_preroll_enabled) return 0;
    std::optional<qint64> request_lead;
    // A request that already has a boundary and a positive lead passes that lead on and skips the
    // adaptive lookup, so samples recorded by other layers in the meantime do not move the window
    // of a request under way.
    if (runtime.cut_preroll_boundary_ms && runtime.cut_preroll_lead_ms > 0) request_lead = runtime.cut_preroll_lead_ms;
    const qint64 adaptive = request_lead ? 0 : adaptive_cut_preroll_lead_ms(runtime);
    const qint64 lead = available_cut_preroll_lead_ms(true, runtime.state, request_lead, adaptive,
                                                      _transport_playback_rate);
    // Replaces what adaptive_cut_preroll_lead_ms may have stored a moment ago, so the member holds
    // the lead after the layer state and transport rate were taken into account.
    _preview_hot_preroll_last_lead_ms = lead;
    return lead;
}

// Counts frames that reached the canvas item. Layers without visuals or without an item report 0,
// and negative serials are raised to 0, so a baseline taken from here is never below zero.
qint64 PreviewController::_runtime_live_video_frame_serial(const LayerRuntime &runtime) {
    if (!runtime.state.has_visual() || !runtime.item) return 0;
    return std::max<qint64>(0, runtime.item->video_frame_serial());
}

void PreviewController::_prepare_cut_bridge_thumbnail(LayerRuntime &runtime) {
    if (!runtime.item || runtime_path_text(runtime).isEmpty()) return;
    host_.prepare_cut_bridge_thumbnail(runtime);
}

// ---------------------------------------------------------------------------
// The request

bool PreviewController::_start_or_update_cut_preroll(const std::shared_ptr<LayerRuntime> &runtime, qint64 boundary_ms,
                                                     qint64 timeline_position_ms) {
    // 1-3. Refusals.
    if (!runtime || !_preview_hot_preroll_enabled || preview_runtime_native_calls_blocked(*runtime)) return false;
    // A layer with neither enabled visuals nor enabled audio would have nothing to hand over at
    // the cut, so no player is loaded for it.
    const bool visual = _layer_visual_enabled(*runtime);
    if (!visual && !_layer_audio_enabled(*runtime)) return false;
    const qint64 lead = _cut_preroll_available_lead_ms(*runtime);
    const qint64 remaining = boundary_ms - timeline_position_ms;
    // The request is taken only inside the window before the cut. With a boundary at 10000 and a
    // lead of 800 that clears the minimum, positions 9200 to 9999 are accepted; 9199 leaves 801 ms
    // and is too early, and 10000 leaves nothing.
    if (lead < HOT_PREROLL_MIN_LEAD_MS || remaining <= 0 || remaining > lead) return false;
    _ensure_preview_loaded(runtime, true);
    // Loading may not have finished or may have produced no player. Returning false changes no
    // request fields, so a later call inside the window can try again.
    if (!runtime->player || !runtime->media_loaded) return false;
    LayerRuntime &r = *runtime;
    const QString &id = r.state.layer_id;

    // 4. Shown at opacity 0: the decoder's frames reach the item unseen.
    if (visual && !r.item) host_.materialize_canvas_item(r);
    // Tested again because an audio-only layer may have no item, and materializing one is not
    // assumed to have worked.
    if (r.item) {
        _prepare_cut_bridge_thumbnail(r);
        r.item->setVisible(true);
        r.item->setOpacity(0.0);
        // Keeps the remembered opacity equal to what was just set on the item.
        r.last_visual_opacity = 0.0;
    }

    // 5-7. Same request or a new one.
    const qint64 expected = cut_preroll_expected_source_ms(r.state, boundary_ms, timeline_position_ms);
    const QString source_key = cut_preroll_source_key(r);
    // The serial identifies the player itself, so a replacement is noticed even when boundary and
    // source stay the same.
    const std::uint64_t token = r.player_serial;
    bool fresh = false;
    // Without a boundary no request is open. Otherwise a different player is checked first, so
    // that the log names the replacement and not a general change. A changed boundary or source
    // key, or a request lacking its source key or player token, also starts over.
    if (!r.cut_preroll_boundary_ms) {
        fresh = true;
    } else if (r.cut_preroll_player_token != 0 && r.cut_preroll_player_token != token) {
        fresh = true;
        _clear_cut_ready_latch(r, QStringLiteral("player-reassigned"));
    } else if (*r.cut_preroll_boundary_ms != boundary_ms ||
               (!r.cut_preroll_source_identity.isEmpty() && r.cut_preroll_source_identity != source_key) ||
               r.cut_preroll_source_identity.isEmpty() || r.cut_preroll_player_token == 0) {
        fresh = true;
        _clear_cut_ready_latch(r, QStringLiteral("generation-changed"));
    }
    // The whole request is rewritten together. Leaving one old field behind, such as the frame
    // baseline or correction count, would let the new request be judged by the previous one's
    // history.
    if (fresh) {
        r.cut_preroll_boundary_ms = boundary_ms;
        r.cut_preroll_lead_ms = lead;
        r.cut_preroll_active = false;
        r.cut_preroll_ready = false;
        r.cut_preroll_started_at = 0.0;
        r.cut_preroll_expected_source_ms = expected;
        r.cut_preroll_correction_used = false;
        r.cut_preroll_correction_count = 0;
        r.cut_preroll_last_correction_at = 0.0;
        // Only frames after this point prove that the decoder delivers for this request. With a
        // baseline of 41, a live serial of 41 is not enough and 42 is.
        r.cut_preroll_frame_baseline_serial = _runtime_live_video_frame_serial(r);
        r.cut_preroll_ready_frame_serial = 0;
        // Generations start at 1 after a reset, so the ready generation of 0 set on the next line
        // can never match a running request.
        r.cut_preroll_generation = std::max<qint64>(0, r.cut_preroll_generation) + 1;
        r.cut_preroll_ready_generation = 0;
        r.cut_preroll_player_token = token;
        r.cut_preroll_source_identity = source_key;
        r.cut_preroll_last_keep_reason.clear();
        r.cut_preroll_sample_recorded = false;
    } else {
        // A changed lead alone does not start a new generation. An existing latch stays valid, and
        // the keep is merely logged.
        if (lead != r.cut_preroll_lead_ms) {
            r.cut_preroll_lead_ms = lead;
            if (r.cut_preroll_ready)
                _keep_cut_ready_latch(r, QStringLiteral("lead-updated"), QStringLiteral("lead=%1").arg(lead));
        }
        // The expected source position is recalculated for the current timeline position on each
        // call, also for an unchanged request.
        r.cut_preroll_expected_source_ms = expected;
    }

    // 8. Muted, at the plain rate.
    if (!r.player) return false;
    // Status and position are read once, before the rate reset and the early seek, and the
    // decisions in steps 9 and 10 use these readings.
    const QMediaPlayer::MediaStatus status = r.player->mediaStatus();
    qint64 position = r.player->position();
    if (r.audio_output) {
        r.audio_output->setMuted(true);
        // Stored beside the output's own mute state, so the two agree when the muting is lifted
        // later.
        r.last_audio_muted = true;
    }
    reset_preview_playback_rate(runtime);
    // The player pointer is tested again after calls that work on the whole runtime, so nothing
    // below uses a player that went away during them.
    if (!r.player) return false;

    // 9. One early seek when the cold positioning missed.
    if (std::abs(position - expected) > CUT_INITIAL_CORRECTION_MS && !r.cut_preroll_correction_used)
        issue_cut_preroll_correction(runtime, expected, position, QStringLiteral("initial"));
    if (!r.player) return false;

    // 10. Running.
    if (preroll_media_usable(status)) {
        // An already playing player is not started a second time. The frame wait begins before
        // play() so that the first frame it produces falls inside the wait.
        if (r.player->playbackState() != QMediaPlayer::PlayingState) {
            if (visual && r.item) r.item->begin_video_frame_wait();
            r.player->play();
        }
    } else {
        // Media that is still loading cannot be started here. The flag keeps the intent, and the
        // request stays inactive until a later call finds the player playing.
        r.pending_play_after_load = true;
    }

    // 11. Seen playing: the request is active.
    if (!r.cut_preroll_active && r.player->playbackState() == QMediaPlayer::PlayingState) {
        r.cut_preroll_active = true;
        // The clock starts when playback is first seen, not when the request was made, so loading
        // time is not part of the readiness sample.
        r.cut_preroll_started_at = services_.now();
        ++_preview_hot_preroll_started_total;
        if (host_.performance_monitor_enabled())
            services_.append_performance_log(
                cut_preroll_start_line(id, r.cut_preroll_boundary_ms, r.cut_preroll_lead_ms, expected,
                                       r.cut_preroll_generation));
    }

    // 12. The final correction close to the cut, then readiness.
    if (r.cut_preroll_active) {
        // Read afresh, since the early seek or the start of playback may have moved the player
        // after the first reading.
        position = r.player ? r.player->position() : expected;
        const qint64 left = std::max<qint64>(0, boundary_ms - timeline_position_ms);
        // Drift equal to the activation limit does not trigger a seek, which matches the readiness
        // test, where the same value still passes. A seek here drops an existing latch, so a
        // visual layer then needs a newer frame before the cut.
        if (left > 0 && left <= _preview_hot_preroll_final_correction_window_ms &&
            std::abs(position - expected) > _preview_hot_preroll_activation_drift_ms) {
            issue_cut_preroll_correction(runtime, expected, position, QStringLiteral("final"));
            position = r.player ? r.player->position() : expected;
        }
        update_cut_preroll_ready(runtime, position);
    }
    // True means the player is running for this request, not that it is ready. Readiness is held
    // in cut_preroll_ready.
    return r.cut_preroll_active;
}

bool PreviewController::issue_cut_preroll_correction(const std::shared_ptr<LayerRuntime> &runtime, qint64 target_ms,
                                                     qint64 current_ms, const QString &reason) {
    if (!runtime || preview_runtime_native_calls_blocked(*runtime) || !runtime->player) return false;
    LayerRuntime &r = *runtime;
    // One seek at a time: a pending one blocks the next until readiness or a reset clears it. The
    // count is also capped per request, so a decoder that keeps missing is not sought endlessly.
    if (r.pending_seek_ms || r.cut_preroll_correction_count >= _preview_hot_preroll_max_corrections) return false;
    const double now = services_.now();
    // The first correction skips the cooldown. Times are in seconds and the cooldown in
    // milliseconds, so a gap of 0.25 s is compared as 250; a gap equal to the cooldown is allowed.
    if (r.cut_preroll_correction_count > 0 &&
        (now - r.cut_preroll_last_correction_at) * 1000.0 < double(_preview_hot_preroll_correction_cooldown_ms))
        return false;
    // The old latch values are copied before being wiped, because the log line at the end still
    // reports them.
    const bool latched = r.cut_preroll_ready || r.cut_preroll_ready_frame_serial > 0;
    const qint64 previous_ready_generation = r.cut_preroll_ready_generation;
    const qint64 previous_ready_frame = r.cut_preroll_ready_frame_serial;

    // The baseline is taken before the seek, so frames already shown from the old position do not
    // count towards readiness.
    r.cut_preroll_frame_baseline_serial = _runtime_live_video_frame_serial(r);
    r.cut_preroll_ready_frame_serial = 0;
    r.cut_preroll_ready = false;
    // A latch set at generation 3 no longer fits once the seek makes it 4, and its own ready
    // generation goes back to 0.
    r.cut_preroll_generation += 1;
    r.cut_preroll_ready_generation = 0;
    // Player token and source key are stamped anew together with the generation, so the next
    // _start_or_update_cut_preroll call sees the same request and does not restart it.
    r.cut_preroll_player_token = r.player_serial;
    r.cut_preroll_source_identity = cut_preroll_source_key(r);
    r.cut_preroll_last_keep_reason.clear();
    r.pending_seek_ms = target_ms;
    r.pending_play_after_load = true;
    r.cut_preroll_correction_used = true;
    r.cut_preroll_correction_count += 1;
    r.cut_preroll_last_correction_at = now;
    ++_preview_hot_preroll_correction_total;
    if (reason == QLatin1String("final")) ++_preview_hot_preroll_final_correction_total;

    if (r.item) r.item->begin_video_frame_wait();
    // Comes after all the bookkeeping, so a handler that runs during setPosition already finds the
    // new generation, the new baseline and the pending seek.
    r.player->setPosition(target_ms);

    if (host_.performance_monitor_enabled()) {
        // The latch was wiped directly above and not through _clear_cut_ready_latch, so its clear
        // line has to be written here.
        if (latched)
            services_.append_performance_log(cut_latch_clear_line(r.state.layer_id, QStringLiteral("generation-changed"),
                                                              previous_ready_generation, r.cut_preroll_generation,
                                                              previous_ready_frame, r.cut_preroll_frame_baseline_serial,
                                                              r.cut_preroll_boundary_ms));
        services_.append_performance_log(cut_preroll_correction_line(r.state.layer_id, reason,
                                                                 r.cut_preroll_correction_count,
                                                                 r.cut_preroll_generation, target_ms, current_ms,
                                                                 r.cut_preroll_frame_baseline_serial));
    }
    return true;
}

// ---------------------------------------------------------------------------
// The ready latch

bool PreviewController::update_cut_preroll_ready(const std::shared_ptr<LayerRuntime> &runtime,
                                                 std::optional<qint64> position_ms) {
    if (!runtime || preview_runtime_native_calls_blocked(*runtime)) return false;
    LayerRuntime &r = *runtime;
    // Readiness is judged only for a request that has been seen playing. One that merely waits for
    // its media returns false.
    if (!r.cut_preroll_active || !r.cut_preroll_boundary_ms || !r.player) return false;
    // A token of 0 means no player was stamped, and the test is skipped. On a mismatch the
    // boundary and old token stay in place, which makes the next start call open a fresh request.
    if (r.cut_preroll_player_token != 0 && r.cut_preroll_player_token != r.player_serial) {
        _clear_cut_ready_latch(r, QStringLiteral("player-reassigned"));
        r.cut_preroll_active = false;
        return false;
    }
    if (!r.cut_preroll_source_identity.isEmpty() && r.cut_preroll_source_identity != cut_preroll_source_key(r)) {
        _clear_cut_ready_latch(r, QStringLiteral("generation-changed"));
        r.cut_preroll_active = false;
        return false;
    }
    // Once latched, drift and frames are not measured again here; the hand-off gate does that with
    // current values. The player and source checks above still run on each call.
    if (r.cut_preroll_ready) return true;
    const qint64 boundary = *r.cut_preroll_boundary_ms;
    // The timeline position is capped at the boundary. If the playhead is at 10040 and the cut at
    // 10000, the expected position is worked out for 10000.
    const qint64 expected =
        cut_preroll_expected_source_ms(r.state, boundary, std::min(host_.position_ms(), boundary));
    r.cut_preroll_expected_source_ms = expected;
    const QMediaPlayer::MediaStatus status = r.player->mediaStatus();
    const QMediaPlayer::PlaybackState state = r.player->playbackState();
    const qint64 position = position_ms.value_or(r.player->position());
    const qint64 drift = std::abs(position - expected);
    const qint64 live = _runtime_live_video_frame_serial(r);
    // All conditions must hold in the same call: usable media, actual playback, drift within the
    // limit and, for visible layers, a frame newer than the baseline. Audio-only layers skip the
    // frame test because their serial stays 0.
    const bool ready = preroll_media_usable(status) && state == QMediaPlayer::PlayingState &&
                       drift <= _preview_hot_preroll_activation_drift_ms &&
                       (!_layer_visual_enabled(r) || live > r.cut_preroll_frame_baseline_serial);
    if (!ready) return false;
    r.cut_preroll_ready = true;
    r.cut_preroll_ready_frame_serial = live;
    // Keeps the ready generation above 0, since 0 stands for no latch.
    r.cut_preroll_generation = std::max<qint64>(1, r.cut_preroll_generation);
    r.cut_preroll_ready_generation = r.cut_preroll_generation;
    r.cut_preroll_player_token = r.player_serial;
    r.cut_preroll_source_identity = cut_preroll_source_key(r);
    r.cut_preroll_last_keep_reason.clear();
    // The player is where it should be and already running, so the deferred seek and start are
    // dropped. This also lifts the block on a further correction.
    r.pending_seek_ms.reset();
    r.pending_play_after_load = false;
    ++_preview_hot_preroll_ready_total;
    const double elapsed_ms =
        r.cut_preroll_started_at > 0.0 ? std::max(0.0, (services_.now() - r.cut_preroll_started_at) * 1000.0) : 0.0;
    // A correction can clear the latch and lead to a second one in the same request. Only the
    // first adds a sample, so one cut does not weigh twice in the adaptive lead.
    if (!r.cut_preroll_sample_recorded) {
        record_cut_preroll_readiness(r, elapsed_ms);
        r.cut_preroll_sample_recorded = true;
    }
    if (host_.performance_monitor_enabled()) {
        services_.append_performance_log(cut_latch_set_line(r.state.layer_id, r.cut_preroll_generation, live,
                                                        r.cut_preroll_frame_baseline_serial, r.cut_preroll_boundary_ms,
                                                        status, drift));
        // Calculated after the sample was recorded, so the log shows the lead that the next
        // request with this profile would start from.
        const qint64 next = adaptive_cut_preroll_lead_ms(r);
        host_.record_operation_metric(
            QStringLiteral("cut-hot-preroll-ready"), r.cut_preroll_started_at > 0.0 ? r.cut_preroll_started_at : services_.now(),
            cut_log_line(QString(), {{QStringLiteral("layer"), r.state.layer_id},
                                     {QStringLiteral("boundary"), cut_boundary_text(r.cut_preroll_boundary_ms)},
                                     {QStringLiteral("lead"), QString::number(r.cut_preroll_lead_ms)},
                                     {QStringLiteral("next"), QString::number(next)},
                                     {QStringLiteral("generation"), QString::number(r.cut_preroll_generation)},
                                     {QStringLiteral("frame"), QStringLiteral("%1/%2").arg(live).arg(
                                                                   r.cut_preroll_frame_baseline_serial)}})
                .trimmed(),
            CUT_READY_METRIC_THRESHOLD_MS);
    }
    return true;
}

// Removes only the latch. Boundary, generation, baseline and player token stay, so the request can
// become ready again. The return value tells whether there was anything to clear.
bool PreviewController::_clear_cut_ready_latch(LayerRuntime &runtime, const QString &reason, bool log_event) {
    // Any one of the three marks counts as a latch, so a partly set one is cleared and logged too.
    const bool existed =
        runtime.cut_preroll_ready || runtime.cut_preroll_ready_frame_serial > 0 || runtime.cut_preroll_ready_generation > 0;
    const qint64 previous_generation = runtime.cut_preroll_ready_generation;
    const qint64 previous_frame = runtime.cut_preroll_ready_frame_serial;
    runtime.cut_preroll_ready = false;
    runtime.cut_preroll_ready_frame_serial = 0;
    runtime.cut_preroll_ready_generation = 0;
    runtime.cut_preroll_last_keep_reason.clear();
    if (existed && log_event && host_.performance_monitor_enabled())
        services_.append_performance_log(cut_latch_clear_line(runtime.state.layer_id, reason, previous_generation,
                                                          runtime.cut_preroll_generation, previous_frame,
                                                          runtime.cut_preroll_frame_baseline_serial,
                                                          runtime.cut_preroll_boundary_ms));
    return existed;
}

void PreviewController::_keep_cut_ready_latch(LayerRuntime &runtime, const QString &reason, const QString &detail) {
    // Repeated calls with the same generation and reason log once, for example "4:lead-updated",
    // even if the detail differs. Only the last token is remembered, so two alternating reasons
    // are logged each time.
    const QString token = QString::number(runtime.cut_preroll_generation) + u':' + reason;
    if (token == runtime.cut_preroll_last_keep_reason) return;
    runtime.cut_preroll_last_keep_reason = token;
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(cut_latch_keep_line(runtime.state.layer_id, reason, runtime.cut_preroll_generation,
                                                         runtime.cut_preroll_ready_frame_serial,
                                                         runtime.cut_preroll_frame_baseline_serial,
                                                         runtime.cut_preroll_boundary_ms, detail));
}

// ---------------------------------------------------------------------------
// The hand-off gate

std::pair<bool, QString> PreviewController::evaluate_cut_handoff_gate(const std::shared_ptr<LayerRuntime> &runtime,
                                                                      qint64 target_ms, qint64 current_ms,
                                                                      QMediaPlayer::MediaStatus status,
                                                                      QMediaPlayer::PlaybackState playback_state) {
    if (!runtime) return {false, QStringLiteral("player-reassigned")};
    LayerRuntime &r = *runtime;
    // Collects a snapshot for the free function, which makes the decision without touching the
    // runtime. Clearing, keeping and logging are then done here according to its verdict.
    CutGateInput in;
    in.native_calls_blocked = preview_runtime_native_calls_blocked(r);
    in.has_player = !r.player.isNull();
    in.active = r.cut_preroll_active;
    in.boundary_ms = r.cut_preroll_boundary_ms;
    in.clip_start_ms = r.state.start_ms;
    in.source_identity = r.cut_preroll_source_identity;
    in.current_source_key = cut_preroll_source_key(r);
    in.player_token = r.cut_preroll_player_token;
    // Reported as 0 without a player, so a leftover serial cannot match the request's token.
    in.current_player_token = r.player ? r.player_serial : 0;
    in.generation = r.cut_preroll_generation;
    in.ready_generation = r.cut_preroll_ready_generation;
    in.media_loaded = r.media_loaded;
    in.ready = r.cut_preroll_ready;
    in.visual_enabled = _layer_visual_enabled(r);
    in.live_serial = _runtime_live_video_frame_serial(r);
    in.baseline_serial = r.cut_preroll_frame_baseline_serial;
    in.ready_frame_serial = r.cut_preroll_ready_frame_serial;
    in.drift_ms = std::abs(current_ms - target_ms);
    in.soft_limit_ms = _preview_hot_preroll_activation_drift_ms;
    in.hard_limit_ms = cut_gate_hard_limit_ms(_preview_hot_preroll_activation_drift_ms, _preview_rate_sync_hard_seek_ms);
    in.status = status;
    in.playback_state = playback_state;
    const CutGateVerdict verdict = velmora::evaluate_cut_handoff_gate(in);
    if (!verdict.passed) {
        // Some failures leave the latch standing so that a later attempt can still pass; the
        // verdict decides which. After a clear, the fail line shows a ready generation and ready
        // frame of 0, while the live and baseline serials come from the snapshot.
        if (verdict.clear_latch) _clear_cut_ready_latch(r, verdict.reason);
        if (verdict.log && host_.performance_monitor_enabled())
            services_.append_performance_log(cut_gate_fail_line({r.state.layer_id, verdict.reason,
                                                             r.cut_preroll_ready_generation, r.cut_preroll_generation,
                                                             status, playback_state, in.drift_ms, in.hard_limit_ms,
                                                             current_ms, target_ms, in.live_serial,
                                                             r.cut_preroll_ready_frame_serial, in.baseline_serial}));
        return {false, verdict.reason};
    }
    // The keep line is written once per generation and reason, whereas the pass line below is
    // written for each passing call.
    _keep_cut_ready_latch(r, verdict.reason,
                          QStringLiteral("status=%1 playback=%2 drift=%3 current=%4 target=%5")
                              .arg(media_status_name(status), playback_state_name(playback_state))
                              .arg(in.drift_ms)
                              .arg(current_ms)
                              .arg(target_ms));
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(cut_gate_pass_line({r.state.layer_id, verdict.reason,
                                                         r.cut_preroll_ready_generation, r.cut_preroll_generation,
                                                         status, playback_state, in.drift_ms, in.hard_limit_ms,
                                                         current_ms, target_ms, in.live_serial,
                                                         r.cut_preroll_ready_frame_serial, in.baseline_serial}));
    return {true, verdict.reason};
}

// ---------------------------------------------------------------------------
// Reset and cancel

void PreviewController::_reset_cut_preroll_runtime(const std::shared_ptr<LayerRuntime> &runtime, bool pause_player,
                                                   bool mute_audio, bool clear_pending, const QString &reason) {
    if (!runtime) return;
    LayerRuntime &r = *runtime;
    // With native calls blocked, the player and audio output are left alone, but the bookkeeping
    // below is still reset.
    if (!preview_runtime_native_calls_blocked(r)) {
        if (pause_player && r.player && r.player->playbackState() == QMediaPlayer::PlayingState) r.player->pause();
        if (mute_audio && r.audio_output) {
            r.audio_output->setMuted(true);
            r.last_audio_muted = true;
        }
    }
    // Has to run before the fields are wiped, because its log line reports the old generation,
    // baseline and boundary.
    _clear_cut_ready_latch(r, reason);
    r.cut_preroll_boundary_ms.reset();
    r.cut_preroll_lead_ms = 0;
    r.cut_preroll_active = false;
    r.cut_preroll_ready = false;
    r.cut_preroll_started_at = 0.0;
    r.cut_preroll_expected_source_ms.reset();
    r.cut_preroll_correction_used = false;
    r.cut_preroll_correction_count = 0;
    r.cut_preroll_last_correction_at = 0.0;
    r.cut_preroll_frame_baseline_serial = 0;
    r.cut_preroll_ready_frame_serial = 0;
    r.cut_preroll_generation = 0;
    r.cut_preroll_ready_generation = 0;
    r.cut_preroll_player_token = 0;
    r.cut_preroll_source_identity.clear();
    r.cut_preroll_last_keep_reason.clear();
    // A fresh request in _start_or_update_cut_preroll does not touch this flag, so it has to be
    // cleared here.
    r.cut_preroll_cold_seek_issued = false;
    r.cut_preroll_sample_recorded = false;
    // A pending seek or start can also matter to the player's ordinary loading, so the caller
    // chooses whether it goes too.
    if (clear_pending) {
        r.pending_seek_ms.reset();
        r.pending_play_after_load = false;
    }
}

void PreviewController::cancel_all_cut_prerolls(const QString &reason) {
    cancel_cut_visual_handoffs();
    cancel_cut_audio_crossfade();
    QStringList ids = _preview_hot_preroll_ids.values();
    // Adds layers that carry request state but are absent from the id set. The ids are gathered
    // first and reset afterwards, so the layer collection is not walked while runtimes are being
    // changed.
    host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && (runtime->cut_preroll_active || runtime->cut_preroll_boundary_ms || runtime->cut_preroll_ready) &&
            !ids.contains(id))
            ids.append(id);
    });
    for (const QString &id : ids) {
        // The id set may name a layer that no longer exists, so each id is looked up again.
        const auto *found = host_.layers().find(id);
        if (found && *found) _reset_cut_preroll_runtime(*found, true, true, true, reason);
    }
    _preview_hot_preroll_ids = {};
    // Copied before the set is emptied. The deadlines and tail ids are already gone when the
    // evictions are queued.
    const QStringList tails = _preview_cut_tail_ids.values();
    _preview_cut_release_deadlines = {};
    _preview_cut_tail_ids = {};
    for (const QString &id : tails) {
        const auto *found = host_.layers().find(id);
        // A tail whose layer is active in the preview again keeps its player; evicting it would
        // take the player from a clip in use.
        if (!found || !*found || !(*found)->player || _active_preview_ids.contains(id)) continue;
        queue_preview_player_eviction(*found, QStringLiteral("cut-cancel"));
    }
}

}  // namespace velmora
