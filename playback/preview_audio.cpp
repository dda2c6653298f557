// The preview's sound (preview_controller.h, "Preview sound"): each clip's
// stream, level and mute; the audio master and the sync group found by the
// waveform offset search; and the two remedies for clips that carry the
// same recording: a short muted hold until their players converge, or a
// detached audio-only player that plays the clip's sound at the found
// offset while its own player keeps the picture.  The decisions are plain
// functions (audio_sync.h); this file applies them to the players.
#include "playback/preview_controller.h"

#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "playback/preview_player.h"

#include <QMediaMetaData>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <exception>

namespace velmora {

namespace {

constexpr int AUDIO_SYNC_STATUS_TIMEOUT_MS = 4000;
// Period of the timer that polls held clips through check_preview_audio_sync_release.
constexpr int AUDIO_SYNC_HOLD_INTERVAL_MS = 20;
// Shortest wait between offset searches while no matching partner has been found.
constexpr double AUDIO_SYNC_RESCAN_SECONDS = 2.0;

// Clip kinds that may get a second, audio-only player; ensure_detached_audio_player turns away all
// others.
bool detached_audio_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Video;
}

// Seconds since a seek noted at `at` (0.0: never).
double seconds_since_detached_seek(double now, double at) { return at == 0.0 ? 1e9 : now - at; }

}  // namespace

bool PreviewHost::audio_output_available() const { return preview_audio_output_available(); }

// Only the exact value 1 switches a remedy off; an unset variable leaves it on. Both flags are set
// before the timer is tested, so they hold even without a timer. The unique connection keeps a
// second call from making the release check run twice per tick.
void PreviewController::_connect_preview_audio_sync() {
    _preview_audible_sync_enabled = qgetenv("VELMORA_DISABLE_AUDIBLE_SYNC") != "1";
    _preview_detached_audio_enabled = qgetenv("VELMORA_DISABLE_DETACHED_AUDIO_SYNC") != "1";
    if (!_preview_audio_sync_timer) return;
    _preview_audio_sync_timer->setInterval(AUDIO_SYNC_HOLD_INTERVAL_MS);
    _preview_audio_sync_timer->setSingleShot(false);
    _preview_audio_sync_timer->setTimerType(Qt::PreciseTimer);
    connect(_preview_audio_sync_timer, &QTimer::timeout, this, &PreviewController::check_preview_audio_sync_release,
            Qt::UniqueConnection);
}

bool PreviewController::_layer_audio_enabled(const LayerRuntime &runtime) const {
    return runtime.state.audio_enabled_for(host_.track(runtime.state.track_id));
}

// ---------------------------------------------------------------------------
// Stream, volume and mute

void PreviewController::apply_audio_track_selection(const std::shared_ptr<LayerRuntime> &runtime,
                                                     bool allow_stream_switch, qint64 position_ms) {
    // A blocked runtime must not have its native player touched, so nothing is written and the
    // remembered values stay as they were. A later call then still sees the difference and applies
    // it.
    if (!runtime || !runtime->player || preview_runtime_native_calls_blocked(*runtime)) return;
    // Without an audio output there is nothing to hear, and this Qt's
    // FFmpeg backend crashes on a track switch of a player without one.
    if (allow_stream_switch && runtime->audio_output) {
        // A silenced clip keeps its stream and is only muted: switching the
        // track off would make the backend rebuild its audio pipeline.
        const auto tracks = runtime->player->audioTracks();
        // The track list can be empty until the media is loaded. The choice is then left open and
        // made by a later call that allows a switch.
        if (!tracks.isEmpty()) {
            const int wanted = clamped_audio_track(runtime->state.selected_audio_stream, int(tracks.size()));
            // The last choice is remembered so that repeated passes do not switch to the track
            // that is already active.
            if (runtime->active_audio_track != wanted) {
                runtime->player->setActiveAudioTrack(wanted);
                runtime->active_audio_track = wanted;
            }
        }
    }
    QAudioOutput *output = runtime->audio_output;
    if (!output) return;
    // The level depends on the position, so it is worked out on each call. The output is muted for
    // any of several reasons: the clip or its track is silent, a sync hold is on, or a detached
    // player carries the sound. Without the last one the clip would be heard twice.
    const double level = preview_audio_level(runtime->state, position_ms);
    const bool muted = preview_output_muted(_layer_audio_enabled(*runtime), level, runtime->audio_sync_hold,
                                            _preview_detached_audio_ids.contains(runtime->state.layer_id));
    // An empty remembered value means the output's state is unknown and forces a write, which
    // clear_preview_audio_sync_hold relies on when playback is stopped.
    if (!runtime->last_audio_muted || *runtime->last_audio_muted != muted) {
        output->setMuted(muted);
        runtime->last_audio_muted = muted;
    }
    if (audio_volume_write_needed(runtime->last_audio_volume, level)) {
        output->setVolume(float(level));
        runtime->last_audio_volume = level;
    }
}

// ---------------------------------------------------------------------------
// Offset search and its cache

Json PreviewController::_audio_sync_cache_state_key(const LayerRuntime &runtime) const {
    return audio_sync_cache_state_key(runtime.state);
}

QString PreviewController::audio_sync_offset_cache_key(const LayerRuntime &reference,
                                                       const LayerRuntime &candidate) const {
    return velmora::audio_sync_offset_cache_key(_audio_sync_cache_state_key(reference), _audio_sync_cache_state_key(candidate));
}

// The cache is bounded by the limit passed here. Only found matches are stored, so a pair without
// one is searched again at the next scan.
void PreviewController::cache_preview_audio_offset_result(const QString &key, const AudioOffsetMatch &value) {
    store_audio_offset_result(_preview_audio_sync_offset_cache, key, value, _preview_audio_sync_offset_cache_limit);
}

// Tries the cheapest answer first: the cached offset, then the case of one file used twice, and
// last the waveform search. The shift belongs to the candidate relative to the reference, so the
// two must not be swapped.
std::optional<AudioOffsetMatch> PreviewController::audio_sync_similarity_offset(const LayerRuntime &reference,
                                                                                const LayerRuntime &candidate,
                                                                                qint64 position_ms) {
    const QString key = audio_sync_offset_cache_key(reference, candidate);
    // A cached entry that cannot be read as a match is passed over, and the offset is worked out
    // anew.
    if (const Json *cached = _preview_audio_sync_offset_cache.find(key))
        if (const auto match = audio_offset_from_cache_value(*cached)) return match;
    const QString reference_path = reference.state.path.value_or(QString());
    const QString candidate_path = candidate.state.path.value_or(QString());
    // The stream must be the same as well, because two streams of one file can hold different
    // recordings.
    if (!reference_path.isEmpty() && !candidate_path.isEmpty() &&
        reference.state.selected_audio_stream == candidate.state.selected_audio_stream) {
        bool same_source = false;
        try {
            same_source = host_.canonical_media_path(reference_path) == host_.canonical_media_path(candidate_path);
        } catch (const std::exception &) {
            // An unreadable path is compared by its waveform instead.
        }
        if (same_source) {
            // The same stream of the same file needs no search: full score and no shift, even when
            // no waveform exists yet.
            const AudioOffsetMatch match{1.0, 0};
            cache_preview_audio_offset_result(key, match);
            return match;
        }
    }
    // A waveform may not be there yet. Nothing is cached in that case, so a later scan can still
    // find the match.
    const auto reference_peaks = host_.waveform_for_layer(reference.state.layer_id);
    const auto candidate_peaks = host_.waveform_for_layer(candidate.state.layer_id);
    if (!reference_peaks || !candidate_peaks) return std::nullopt;
    // The peaks are read through callbacks that take a time and apply each clip's own state, so
    // the search itself needs to know nothing of clips. The playhead is passed along with both
    // clips' time ranges.
    const auto match = search_audio_offset(
        reference.state.start_ms, reference.state.end_ms,
        [&](std::int64_t t) { return waveform_peak_at(reference.state, *reference_peaks, t); },
        candidate.state.start_ms, candidate.state.end_ms,
        [&](std::int64_t t) { return waveform_peak_at(candidate.state, *candidate_peaks, t); }, position_ms);
    if (match) cache_preview_audio_offset_result(key, *match);
    return match;
}

// Compares each audible clip with the master only, never the others with one another. A clip that
// is missing or does not match is left out of the result.
AudioSyncMatches PreviewController::matching_preview_audio_sync_offsets(const QStringList &audio_ids,
                                                                        const std::optional<QString> &master_id,
                                                                        qint64 position_ms) {
    AudioSyncMatches matches;
    if (!master_id) return matches;
    const auto *master_found = host_.layers().find(*master_id);
    if (!master_found || !*master_found) return matches;
    const std::shared_ptr<LayerRuntime> master = *master_found;
    // The master matches itself with no shift, so a result of size 1 means that no partner was
    // found. Here the shift comes first and the score second, the reverse of the order in
    // AudioOffsetMatch.
    matches.insert(*master_id, {0, 1.0});
    for (const QString &id : audio_ids) {
        if (id == *master_id) continue;
        const auto *found = host_.layers().find(id);
        if (!found || !*found) continue;
        const auto match = audio_sync_similarity_offset(*master, **found, position_ms);
        if (!match) continue;
        matches.insert(id, {match->shift_ms, match->score});
        if (host_.performance_monitor_enabled())
            services_.append_performance_log(QStringLiteral("audio-offset-match | master=%1 layer=%2 score=%3 offset_ms=%4")
                                             .arg(*master_id, id)
                                             .arg(match->score, 0, 'f', 3)
                                             .arg(match->shift_ms));
    }
    return matches;
}

// Narrows the matches to the number of clips that may have detached players; the standard hold
// uses the full set instead.
AudioSyncMatches PreviewController::_limit_high_precision_audio_matches(const AudioSyncMatches &matches,
                                                                        const std::optional<QString> &master_id) const {
    return limit_high_precision_matches(matches, master_id, _preview_audio_sync_max_clips);
}

// ---------------------------------------------------------------------------
// The audio step of the pass

void PreviewController::show_preview_audio_sync_status(const QString &token, const QString &message) {
    // The pass runs again and again, so the token stands for the situation already reported. Modes
    // and counts are part of it, which lets a change from two matched clips to three show a new
    // message.
    if (token == _preview_audio_sync_last_status_token) return;
    _preview_audio_sync_last_status_token = token;
    if (!message.isEmpty()) services_.show_status(velmora::tr(message), AUDIO_SYNC_STATUS_TIMEOUT_MS);
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("preview-audio-sync-status | token=%1 mode=%2")
                                         .arg(token, host_.effective_audio_sync_accuracy()));
}

// Decides the sync group for this pass. It gathers the audible clips, picks a master, searches
// offsets when a scan is due, and then chooses detached players, the muted hold or neither. It
// only records which clips are detached; sync_detached_preview_audio creates and steers their
// players.
void PreviewController::_preview_audio_step(const QStringList &audible_ids, qint64 position_ms, bool force_state,
                                            bool playing) {
    QList<AudibleClip> audible;
    for (const QString &id : audible_ids) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found) continue;
        const LayerState &state = (*found)->state;
        audible.append({id, state.is_sequence(), state.z_index, state.start_ms});
    }
    const QStringList ordered = order_audible_clips(audible);
    // The previous master is passed in along with the ordered clips, so the choice can take it
    // into account.
    _preview_audio_master_id = choose_audio_master(_preview_audio_master_id, ordered);
    const QSet<QString> audible_set(ordered.begin(), ordered.end());
    // This has to be read before the set is replaced at the end of the pass, or a change in the
    // audible clips would never be noticed.
    const QList<QString> previous = _preview_active_audio_ids.values();
    const bool audio_set_changed = audible_set != QSet<QString>(previous.begin(), previous.end());
    const QString accuracy = host_.effective_audio_sync_accuracy();
    const bool sync_enabled = _preview_audible_sync_enabled && accuracy != AUDIO_SYNC_OFF;

    // Drops the group and releases held clips. The detached players themselves go at the next
    // sync_detached_preview_audio, which trims those whose id is no longer listed.
    const auto forget_group = [this] {
        _preview_audio_sync_group_ids = {};
        _preview_detached_audio_ids = {};
        _preview_audio_sync_offsets = {};
        _preview_audio_sync_scores = {};
        clear_preview_audio_sync_hold();
    };

    if (playing) {
        const double now = services_.now();
        // A start, a forced pass or a changed set of clips scans at once. Otherwise a scan repeats
        // only while the group holds at most the master: after one at 10.0 s the next is due at
        // 12.0 s. Once a partner is found the timed scans stop.
        const bool scan_due = _preview_audio_sync_starting || force_state || audio_set_changed ||
                              (_preview_audio_sync_group_ids.size() <= 1 &&
                               now - _preview_audio_offset_last_scan >= AUDIO_SYNC_RESCAN_SECONDS);
        if (sync_enabled && ordered.size() > 1 && scan_due) {
            _preview_audio_offset_last_scan = now;
            // The scan replaces the whole group, so a clip that no longer matches does not keep an
            // old offset.
            const AudioSyncMatches matches =
                matching_preview_audio_sync_offsets(ordered, _preview_audio_master_id, position_ms);
            _preview_audio_sync_group_ids = {};
            _preview_audio_sync_offsets = {};
            _preview_audio_sync_scores = {};
            for (const auto &[id, value] : matches) {
                _preview_audio_sync_group_ids.insert(id);
                _preview_audio_sync_offsets.insert(id, double(value.first));
                _preview_audio_sync_scores.insert(id, value.second);
            }
            const AudioSyncMatches precise = _limit_high_precision_audio_matches(matches, _preview_audio_master_id);
            // Automatic mode takes the precise route only when the limited matches show a fixed
            // offset; the high setting takes it without that test.
            const bool high = accuracy == AUDIO_SYNC_HIGH ||
                              (accuracy == AUDIO_SYNC_AUTO && has_fixed_audio_offset(precise, _preview_audio_master_id));
            const QString prefix = accuracy == AUDIO_SYNC_AUTO ? velmora::tr(QStringLiteral("自動・")) : QString();
            // More than one entry means at least one clip besides the master. It also means that a
            // master is set, since the match set is empty without one, so reading the master id
            // below is valid.
            if (high && _preview_detached_audio_enabled && precise.size() > 1) {
                _preview_detached_audio_ids = {};
                for (const auto &[id, value] : precise)
                    if (id != *_preview_audio_master_id) _preview_detached_audio_ids.insert(id);
                // Clips on a detached player are muted through the detached set, so no hold is
                // needed. One left over from standard mode would only keep clips silent, the
                // master included.
                clear_preview_audio_sync_hold();
                // The offset moves to the runtime, where sync_detached_preview_audio reads it on
                // each pass.
                for (const QString &id : _preview_detached_audio_ids.values()) {
                    const auto *found = host_.layers().find(id);
                    if (!found || !*found) continue;
                    (*found)->detached_audio_offset_ms = std::int64_t(_preview_audio_sync_offsets.value(id, 0.0));
                    (*found)->detached_audio_score = _preview_audio_sync_scores.value(id, 0.0);
                }
                show_preview_audio_sync_status(
                    QStringLiteral("high:%1:%2:%3").arg(accuracy).arg(precise.size()).arg(ordered.size()),
                    velmora::tr_format_values(QStringLiteral("プレビュー音声同期：{0}高精度 {1}/4クリップ"),
                                              {prefix, QString::number(precise.size())}));
            } else if (matches.size() > 1) {
                // Emptying the set first matters: arming applies the mute state, which depends on
                // it. The clips' own outputs take over the sound again once the hold ends.
                _preview_detached_audio_ids = {};
                // At a start or a forced pass the master is held too, so the whole group becomes
                // audible together. In later scans the master plays on and only the others are
                // muted.
                arm_preview_audio_sync(matches.keys(), _preview_audio_master_id,
                                       _preview_audio_sync_starting || force_state);
                show_preview_audio_sync_status(
                    QStringLiteral("standard:%1:%2").arg(accuracy).arg(matches.size()),
                    velmora::tr_format_values(QStringLiteral("プレビュー音声同期：{0}標準"), {prefix}));
            } else {
                // No partner was found. Releasing the hold here keeps clips of an earlier group
                // from staying muted.
                _preview_detached_audio_ids = {};
                clear_preview_audio_sync_hold();
                show_preview_audio_sync_status(QStringLiteral("waiting:no-match:") + accuracy,
                                                QStringLiteral("プレビュー音声同期：待機中（同一音声を検出していません）"));
            }
        } else if (ordered.size() <= 1) {
            // With one clip or none there is nothing to align, so the group is dropped whether or
            // not a scan was due.
            forget_group();
            if ((accuracy == AUDIO_SYNC_AUTO || accuracy == AUDIO_SYNC_HIGH) && ordered.size() == 1)
                show_preview_audio_sync_status(QStringLiteral("waiting:one:") + accuracy,
                                                QStringLiteral("プレビュー音声同期：待機中（有効音声1本）"));
            else if (accuracy == AUDIO_SYNC_OFF)
                show_preview_audio_sync_status(QStringLiteral("off"), QStringLiteral("プレビュー音声同期：オフ"));
        } else if (accuracy == AUDIO_SYNC_OFF) {
            // Reached with several audible clips and sync switched off. When sync is on but no
            // scan is due, no branch applies and the current group stays as it is.
            forget_group();
            show_preview_audio_sync_status(QStringLiteral("off"), QStringLiteral("プレビュー音声同期：オフ"));
        }
        // The start mark is used up only by a pass made while playing, so a pass before playback
        // does not lose it.
        _preview_audio_sync_starting = false;
    }
    // Updated while paused as well. The detached players and the release check both use this set
    // to tell whether a clip still sounds.
    _preview_active_audio_ids = {};
    for (const QString &id : audible_ids) _preview_active_audio_ids.insert(id);
}

// Ends all sync work at once. The hold is cleared while the runtimes are still marked, and the
// final trim with an empty set sends every detached player to disposal. Forgetting the status
// token lets the next playback show its message again, even if the situation is the same.
void PreviewController::_stop_preview_audio_sync() {
    if (_preview_audio_sync_timer) _preview_audio_sync_timer->stop();
    clear_preview_audio_sync_hold();
    _preview_active_audio_ids = {};
    _preview_audio_sync_group_ids = {};
    _preview_detached_audio_ids = {};
    _preview_audio_sync_offsets = {};
    _preview_audio_sync_scores = {};
    _preview_audio_sync_last_status_token.clear();
    _preview_audio_sync_starting = false;
    trim_detached_audio_players({});
}

// ---------------------------------------------------------------------------
// Detached audio players

void PreviewController::ensure_detached_audio_player(const std::shared_ptr<LayerRuntime> &runtime) {
    // May be called on every pass: an existing player is kept. The clip needs a path and a
    // suitable kind, so callers must expect to find no player afterwards.
    if (!runtime || _preview_suspended_for_export || preview_runtime_native_calls_blocked(*runtime)) return;
    if (runtime->detached_audio_player || runtime->state.path.value_or(QString()).isEmpty() ||
        !detached_audio_kind(runtime->state.kind))
        return;
    // Without a device there is no output to make, so no detached player.
    if (!host_.audio_output_available()) return;
    // Both objects belong to the host's player parent, not to the runtime. They start muted and at
    // zero volume, so nothing is heard before the source is loaded and placed.
    auto *player = new QMediaPlayer(host_.player_parent());
    auto *output = new QAudioOutput(host_.player_parent());
    output->setMuted(true);
    output->setVolume(0.0f);
    player->setAudioOutput(output);
    // This Qt's player offers no pitch compensation to turn on.
    runtime->detached_audio_player = player;
    runtime->detached_audio_output = output;
    // The bookkeeping has to match the new player: muted is known, volume and track are not. A
    // seek time of zero reads as a very long time ago, so no earlier seek seems recent. The
    // landing counts as judged because there has been no seek to judge.
    runtime->detached_audio_loaded = false;
    runtime->detached_audio_source_path.reset();
    runtime->detached_audio_track.reset();
    runtime->detached_audio_last_volume.reset();
    runtime->detached_audio_last_muted = true;
    runtime->detached_audio_last_seek_at = 0.0;
    runtime->detached_audio_seek_lead_ms = 0;
    runtime->detached_audio_seek_judged = true;
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("detached-audio-create | layer=") + runtime->state.layer_id);
}

// Steers each detached player in a fixed order: source, track, drift, seek or rate trim, then
// volume, mute and play. The drift is read before anything moves, and the mute is decided
// afterwards from the new position.
void PreviewController::sync_detached_preview_audio(qint64 position_ms, bool force_state,
                                                    const QStringList &entered_ids, bool periodic_drift_check) {
    // Detached players exist only during playback; a pause or stop sends them all to disposal, and
    // the next playback creates them again.
    if (!_preview_detached_audio_enabled || !project_playing) {
        trim_detached_audio_players({});
        return;
    }
    const QList<QString> detached_ids = _preview_detached_audio_ids.values();
    // Players that left the group go first, so they do not sound on beside the clip's own output.
    trim_detached_audio_players(QSet<QString>(detached_ids.begin(), detached_ids.end()));
    const double now = services_.now();
    for (const QString &id : detached_ids) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found) continue;
        const std::shared_ptr<LayerRuntime> runtime = *found;
        if (!_preview_active_audio_ids.contains(id) || preview_runtime_native_calls_blocked(*runtime)) continue;
        ensure_detached_audio_player(runtime);
        // Creation may have been refused, for instance without an audio device, so both pointers
        // are tested before use.
        QMediaPlayer *player = runtime->detached_audio_player;
        QAudioOutput *output = runtime->detached_audio_output;
        const QString clip_path = runtime->state.path.value_or(QString());
        if (!player || !output || clip_path.isEmpty()) continue;

        // A clip on a proxy sounds from the proxy, as its picture does.
        const QString proxy = runtime->preview_source_path.value_or(QString());
        const QString source = !proxy.isEmpty() && host_.source_path_is_file(proxy) ? proxy : clip_path;
        // Mutes before the source changes, so the new media is not heard from a wrong position.
        // The track choice belonged to the old media and the volume is forgotten as well; both are
        // written again.
        if (runtime->detached_audio_source_path != source) {
            output->setMuted(true);
            player->setSource(QUrl::fromLocalFile(source));
            runtime->detached_audio_source_path = source;
            runtime->detached_audio_loaded = true;
            runtime->detached_audio_track.reset();
            runtime->detached_audio_last_muted = true;
            runtime->detached_audio_last_volume.reset();
        }
        // The list may be empty until the new source has loaded; the selection is then made on a
        // later pass.
        const auto tracks = player->audioTracks();
        if (!tracks.isEmpty()) {
            const int wanted = clamped_audio_track(runtime->state.selected_audio_stream, int(tracks.size()));
            if (runtime->detached_audio_track != wanted) {
                player->setActiveAudioTrack(wanted);
                runtime->detached_audio_track = wanted;
            }
        }

        // Starts from the position the clip's picture should have now and applies the found offset
        // together with the clip's source range. The seek lead is left out, so drift is measured
        // against the true target.
        const std::int64_t target =
            detached_audio_target(_preview_target_position_for_state(runtime->state, position_ms),
                                  runtime->detached_audio_offset_ms, runtime->state.source_in_ms,
                                  runtime->state.source_out_ms);
        DetachedAudioReading reading;
        reading.forced = force_state;
        reading.entered = entered_ids.contains(id);
        reading.periodic = periodic_drift_check;
        reading.ready = preview_media_ready(player->mediaStatus());
        // Positive drift means the player is behind: a target of 5000 with the player at 4960
        // gives 40.
        reading.drift_ms = target - player->position();
        reading.seconds_since_seek = seconds_since_detached_seek(now, runtime->detached_audio_last_seek_at);
        // The first check after a seek shows where it landed.
        if (!runtime->detached_audio_seek_judged && reading.ready && periodic_drift_check &&
            reading.seconds_since_seek >= DETACHED_AUDIO_SEEK_SPACING_SECONDS) {
            // A seek takes time, so the player can land late. The remaining drift adjusts the lead
            // added to the next seek. Each seek is judged once, and only after the spacing time,
            // so that a player still settling does not distort the value.
            runtime->detached_audio_seek_lead_ms =
                detached_audio_seek_lead(runtime->detached_audio_seek_lead_ms, reading.drift_ms);
            runtime->detached_audio_seek_judged = true;
        }
        const DetachedAudioStep step = detached_audio_step(reading);
        // Mutes before the jump so that it is not heard. The rate goes back to the clip's plain
        // speed, since a correction for the old drift no longer applies. The lead is added only to
        // the position that is set.
        if (step.move == DetachedAudioMove::Seek) {
            output->setMuted(true);
            runtime->detached_audio_last_muted = true;
            player->setPlaybackRate(_transport_actual_playback_rate(runtime->state.playback_rate, 1.0));
            player->setPosition(detached_audio_target(target, runtime->detached_audio_seek_lead_ms,
                                                      runtime->state.source_in_ms, runtime->state.source_out_ms));
            // The time stamp and the open judgement belong together: the first starts the spacing,
            // the second lets a later periodic check measure where this seek landed.
            runtime->detached_audio_last_seek_at = now;
            runtime->detached_audio_seek_judged = false;
            if (host_.performance_monitor_enabled())
                services_.append_performance_log(
                    QStringLiteral("detached-audio-seek | layer=%1 target=%2 drift_ms=%3 offset_ms=%4")
                        .arg(id)
                        .arg(target)
                        .arg(reading.drift_ms)
                        .arg(runtime->detached_audio_offset_ms));
        } else if (step.move == DetachedAudioMove::Trim) {
            // Small drift is removed by playing slightly faster or slower instead of jumping: a
            // correction of 0.02 passes a factor of 1.02.
            player->setPlaybackRate(
                _transport_actual_playback_rate(runtime->state.playback_rate, 1.0 + step.correction));
        }

        const double level = preview_audio_level(runtime->state, position_ms);
        // The position is read again because a seek may just have changed it. The sound stays off
        // until the media is ready and the player is close enough to its target.
        const bool sounds =
            detached_audio_sounds(reading.ready, _layer_audio_enabled(*runtime), level, target - player->position());
        // The volume is written before the mute state, so a player that becomes audible does so at
        // the right level.
        if (audio_volume_write_needed(runtime->detached_audio_last_volume, level)) {
            output->setVolume(float(level));
            runtime->detached_audio_last_volume = level;
        }
        if (!runtime->detached_audio_last_muted || *runtime->detached_audio_last_muted != !sounds) {
            output->setMuted(!sounds);
            runtime->detached_audio_last_muted = !sounds;
        }
        // Starting comes last, when source, position, volume and mute are all set.
        if (player->playbackState() != QMediaPlayer::PlayingState) player->play();
    }
}

// First half of the disposal: silences the player, detaches it from the runtime and queues it. The
// runtime is free at once, so a new player can be created for the clip while the old one still
// waits to be deleted.
void PreviewController::destroy_detached_audio_player(const std::shared_ptr<LayerRuntime> &runtime) {
    // Blocked includes shutdown, whose own sequence deletes these players.
    if (!runtime || preview_runtime_native_calls_blocked(*runtime)) return;
    // Copies are taken because the runtime's own pointers are cleared below while the queue still
    // needs the objects. A QPointer turns null if Qt deletes the object in the meantime.
    const QPointer<QMediaPlayer> player = runtime->detached_audio_player;
    const QPointer<QAudioOutput> output = runtime->detached_audio_output;
    // Muted before the rate reset and the pause, so neither can be heard.
    if (output) output->setMuted(true);
    if (player) {
        player->setPlaybackRate(1.0);
        player->pause();
    }
    const QString layer_id = runtime->state.layer_id;
    if ((player || output) && host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("detached-audio-disposal-queued | layer=") + layer_id);
    runtime->detached_audio_player.clear();
    runtime->detached_audio_output.clear();
    runtime->detached_audio_source_path.reset();
    runtime->detached_audio_track.reset();
    runtime->detached_audio_loaded = false;
    runtime->detached_audio_last_volume.reset();
    runtime->detached_audio_last_muted.reset();
    // Offset and score go too, so a later player cannot start with those of an earlier group. The
    // next high-precision scan sets them again.
    runtime->detached_audio_offset_ms = 0;
    runtime->detached_audio_score = 0.0;
    runtime->detached_audio_last_seek_at = 0.0;
    runtime->detached_audio_seek_lead_ms = 0;
    runtime->detached_audio_seek_judged = true;
    if (!player && !output) return;
    _detached_audio_disposal_queue.append({player, output, layer_id});
    // One timer serves the whole queue; later entries join it without starting a second one.
    if (!_detached_audio_disposal_scheduled) {
        _detached_audio_disposal_scheduled = true;
        QTimer::singleShot(DETACHED_AUDIO_DISPOSAL_DELAY_MS, Qt::PreciseTimer, this,
                           &PreviewController::_process_detached_audio_disposal);
    }
}

// The runtimes are gathered first and torn down after the walk over the layers has ended. One that
// has only a player or only an output left is included.
void PreviewController::trim_detached_audio_players(const QSet<QString> &keep_ids) {
    QList<std::shared_ptr<LayerRuntime>> leaving;
    host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && (runtime->detached_audio_player || runtime->detached_audio_output) && !keep_ids.contains(id))
            leaving.append(runtime);
    });
    for (const auto &runtime : leaving) destroy_detached_audio_player(runtime);
}

// Second half of the disposal: takes one entry per run and deletes its player. The flag is lowered
// first because the timer that led here has fired; otherwise no new one could be scheduled.
void PreviewController::_process_detached_audio_disposal() {
    _detached_audio_disposal_scheduled = false;
    if (services_.shutdown_in_progress() || _detached_audio_disposal_queue.isEmpty()) return;
    // One native player destruction at a time, across every teardown queue.
    const bool other_teardown = _detached_audio_disposal_active || _deleted_preview_runtime_disposal_active ||
                                !_preview_retiring_player_tokens.isEmpty() || _preview_explicit_unload_active ||
                                _preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress ||
                                _preview_deferred_eviction_scheduled || !_preview_deferred_eviction_queue.isEmpty();
    // Nothing has been taken from the queue yet, so a retry finds the same entry in the same
    // place.
    if (other_teardown) {
        _detached_audio_disposal_scheduled = true;
        QTimer::singleShot(DETACHED_AUDIO_DISPOSAL_RETRY_MS, Qt::PreciseTimer, this,
                           &PreviewController::_process_detached_audio_disposal);
        return;
    }
    // From here until _finish_detached_audio_disposal the active flag is up, and a further run
    // takes no second entry.
    const DetachedAudioDisposal entry = _detached_audio_disposal_queue.takeFirst();
    _detached_audio_disposal_active = true;
    if (!entry.player) {
        // No player, or one already gone: nothing to wait for.
        _finish_detached_audio_disposal(entry.output, entry.layer_id);
        return;
    }
    // The player keeps its pool slot until Qt reports it destroyed.
    track_retiring_preview_player(entry.player, [this, output = entry.output, layer_id = entry.layer_id] {
        // The output is passed on to be deleted only after the player that was using it is gone.
        _finish_detached_audio_disposal(output, layer_id);
    });
    // The deletion happens later, from the event loop, by which time the callback above is
    // registered.
    entry.player->deleteLater();
}

// Runs once for each entry, either straight away when no player was left or when the player is
// reported destroyed. It must lower the active flag on each path, or every later run would only
// keep retrying.
void PreviewController::_finish_detached_audio_disposal(const QPointer<QAudioOutput> &output,
                                                        const QString &layer_id) {
    // The output may already have been deleted along with its parent; the pointer is then null.
    if (output) {
        output->setMuted(true);
        output->deleteLater();
    }
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("detached-audio-disposal-complete | layer=") + layer_id);
    _detached_audio_disposal_active = false;
    if (services_.shutdown_in_progress()) return;
    // Exactly one waiting queue is woken: ours first, then the deleted
    // clips', then the evictions'.
    if (!_detached_audio_disposal_queue.isEmpty() && !_detached_audio_disposal_scheduled) {
        // Marked as scheduled before the timer starts, so a clip torn down in the meantime joins
        // the queue without a second timer.
        _detached_audio_disposal_scheduled = true;
        QTimer::singleShot(DETACHED_AUDIO_DISPOSAL_NEXT_MS, Qt::PreciseTimer, this,
                           &PreviewController::_process_detached_audio_disposal);
    } else if (!_deleted_preview_runtime_queue.isEmpty() && !_deleted_preview_runtime_disposal_scheduled) {
        QTimer::singleShot(DETACHED_AUDIO_DISPOSAL_NEXT_MS, Qt::PreciseTimer, this,
                           &PreviewController::_process_deleted_preview_runtime_disposal);
    } else if (!_preview_deferred_eviction_queue.isEmpty() && !_preview_deferred_eviction_scheduled) {
        // This flag also counts as another teardown in _process_detached_audio_disposal, so
        // detached players wait while the eviction is due.
        _preview_deferred_eviction_scheduled = true;
        QTimer::singleShot(DETACHED_AUDIO_DISPOSAL_NEXT_MS, Qt::PreciseTimer, this,
                           &PreviewController::_process_preview_player_eviction_queue);
    }
}

// ---------------------------------------------------------------------------
// The sync hold

void PreviewController::arm_preview_audio_sync(const QStringList &audio_ids, const std::optional<QString> &master_id,
                                               bool hold_master) {
    // A single clip has nothing to converge with, so an existing hold is released instead of
    // renewed.
    if (!_preview_audible_sync_enabled || audio_ids.size() <= 1) {
        clear_preview_audio_sync_hold();
        return;
    }
    // With clips A, B and C and master A, only B and C are held; when the master is held too, or
    // there is none, all three are.
    QStringList pending;
    for (const QString &id : audio_ids)
        if (hold_master || !master_id || id != *master_id) pending.append(id);
    // Clips held by the previous arming but not part of this one are released before the list is
    // replaced. Afterwards nothing would remember them, and they would stay muted until a full
    // clear.
    QStringList left_out;
    for (const QString &id : _preview_audio_sync_pending_ids.values())
        if (!pending.contains(id)) left_out.append(id);
    if (!left_out.isEmpty()) clear_preview_audio_sync_hold(left_out);
    _preview_audio_sync_pending_ids = {};
    for (const QString &id : pending) _preview_audio_sync_pending_ids.insert(id);
    // Each arming restarts the timeout for the whole group.
    _preview_audio_sync_started_at = services_.now();
    for (const QString &id : pending) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found) continue;
        (*found)->audio_sync_hold = true;
        // Applied at once so the mute takes effect now and not at the next pass. Switching the
        // stream is not allowed here.
        apply_audio_track_selection(*found, false, host_.position_ms());
    }
    if (pending.isEmpty()) return;
    if (_preview_audio_sync_timer) _preview_audio_sync_timer->start();
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("audio-sync-arm | master=%1 secondary=%2 position_ms=%3")
                                         .arg(master_id.value_or(QStringLiteral("-")))
                                         .arg(pending.size())
                                         .arg(host_.position_ms()));
}

// Without a list every layer is released and the timer stops. With a list only those clips leave
// the hold, and the timer runs on for the rest.
void PreviewController::clear_preview_audio_sync_hold(const std::optional<QStringList> &layer_ids) {
    const QStringList targets = layer_ids ? *layer_ids : host_.layers().keys();
    bool cleared = false;
    for (const QString &id : targets) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found || !(*found)->audio_sync_hold) continue;
        (*found)->audio_sync_hold = false;
        cleared = true;
        // During playback the mute state is corrected immediately. When stopped, the remembered
        // state is only forgotten, so the next apply_audio_track_selection writes it afresh.
        if (project_playing)
            apply_audio_track_selection(*found, false, host_.position_ms());
        else
            (*found)->last_audio_muted.reset();
    }
    // The pending ids go even if their layers no longer exist, so a deleted clip cannot keep the
    // hold alive.
    if (!layer_ids) {
        _preview_audio_sync_pending_ids = {};
        if (_preview_audio_sync_timer) _preview_audio_sync_timer->stop();
    } else {
        for (const QString &id : targets) _preview_audio_sync_pending_ids.remove(id);
    }
    if (cleared && host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("audio-sync-release | layers=%1 position_ms=%2")
                                         .arg(targets.size())
                                         .arg(host_.position_ms()));
}

// Runs on each timer tick while clips are held. It nudges every held clip towards its target and
// releases them all together once each is ready or the time is up.
void PreviewController::check_preview_audio_sync_release() {
    // Clearing without a list also stops the timer, which ends the polling.
    if (!project_playing || _preview_audio_sync_pending_ids.isEmpty()) {
        clear_preview_audio_sync_hold();
        return;
    }
    const double now = services_.now();
    const double elapsed_ms = (now - _preview_audio_sync_started_at) * 1000.0;
    const double timeout_ms = _preview_audible_sync_release_timeout_ms;
    // Read once, so that all clips in this tick are measured against the same playhead.
    const qint64 playhead = host_.position_ms();
    bool ready = true;
    // The loop goes over a copy of the ids, since clips may be removed from the set inside it.
    for (const QString &id : _preview_audio_sync_pending_ids.values()) {
        const auto *found = host_.layers().find(id);
        const std::shared_ptr<LayerRuntime> runtime = found ? *found : nullptr;
        if (!runtime || !_preview_active_audio_ids.contains(id) || !runtime->player ||
            preview_runtime_native_calls_blocked(*runtime)) {
            // Gone or silenced meanwhile: not waited for.
            clear_preview_audio_sync_hold(QStringList{id});
            _preview_audio_sync_pending_ids.remove(id);
            continue;
        }
        const qint64 target = _preview_target_position_for_state(runtime->state, playhead);
        HoldClipReading reading;
        reading.media_ready = preview_media_ready(runtime->player->mediaStatus());
        // Only the distance matters here, not whether the player is ahead or behind.
        reading.drift_ms = std::abs(target - runtime->player->position());
        reading.playing = runtime->player->playbackState() == QMediaPlayer::PlayingState;
        // No new seek while one is pending or during the cooldown; with ticks every 20 ms a slow
        // player would otherwise be sent off again before it could land.
        const bool may_seek = !runtime->pending_seek_ms &&
                              now - runtime->last_hard_seek_at >= _preview_hard_seek_cooldown_seconds;
        const HoldClipVerdict verdict = hold_clip_verdict(reading, elapsed_ms, timeout_ms, may_seek);
        if (verdict.action == HoldClipAction::HardSeek)
            hard_seek_preview_player(runtime, target, QStringLiteral("audio-align"), false);
        else if (verdict.action == HoldClipAction::Start)
            runtime->player->play();
        // One clip that is not ready keeps the whole group muted, but the loop goes on so the
        // others are still started or moved.
        if (!verdict.ready) ready = false;
    }
    // At the timeout the hold ends even with clips still apart, so they cannot stay silent for
    // good. If every clip dropped out in the loop, ready is still true and the timer is stopped
    // below.
    if (!ready && elapsed_ms < timeout_ms) return;
    // Counted before the clear, which empties the set.
    const qsizetype count = _preview_audio_sync_pending_ids.size();
    clear_preview_audio_sync_hold();
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("audio-sync-ready | layers=%1 wait_ms=%2 timeout=%3")
                                         .arg(count)
                                         .arg(elapsed_ms, 0, 'f', 1)
                                         .arg(ready ? 0 : 1));
}

}  // namespace velmora
