// The preload step of the synchronisation pass: clips starting within the
// horizon get their players loaded, parked and muted before the playhead
// reaches them; one clip at a cut may instead run hidden toward its in
// point (the hot pre-roll) in the reserve slot; split continuations get
// only their canvas item, since they will take over the running player.
#include "playback/preview_controller.h"

#include "playback/activity_index.h"
#include "playback/cut_rules.h"
#include "playback/player_pool.h"
#include "playback/preview_player.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

// A clip to come that needs a player of its own, paired with the active clip it cuts from, or null
// when there is none. Holding shared pointers keeps both runtimes alive while the step loads
// players. The flag records that a hot pre-roll is possible; whether this clip gets it is settled
// later, by rank and free slot.
struct PreloadCandidate {
    std::shared_ptr<LayerRuntime> runtime;
    std::shared_ptr<LayerRuntime> outgoing;
    bool hot_eligible = false;
};

}  // namespace

qint64 PreviewController::_effective_preview_preload_horizon_ms() const {
    return effective_preload_horizon_ms(_preview_preload_horizon_ms, _preview_hot_preroll_enabled,
                                        _transport_playback_rate);
}

// Works in order: collect upcoming clips, drop those that will inherit a player, sort the rest,
// pick at most one for the hot pre-roll, share out the slots, then load and park. The three lists
// are appended to, not cleared. When the project is not playing or preloading is off, all of that
// is skipped and the last loop still cancels pre-rolls left from the previous pass.
void PreviewController::preview_preload_step(qint64 position_ms, const QStringList &active_player_ids,
                                             QStringList &preloaded_ids, QStringList &hot_preroll_ids,
                                             QStringList &prematerialized_ids) {
    // Gives null for an unknown id, so a stale id in any of the lists is survivable as long as the
    // result is tested.
    const auto runtime_of = [&](const QString &id) -> std::shared_ptr<LayerRuntime> {
        const auto *found = host_.layers().find(id);
        return found ? *found : nullptr;
    };
    const QSet<QString> active_players(active_player_ids.begin(), active_player_ids.end());
    const QStringList last_hot = _preview_hot_preroll_ids.values();
    // Emptied before the playing check, so handovers noted by an earlier pass do not linger once
    // playback stops.
    _preview_split_handover_ids.clear();

    // 2. Running pre-rolls whose cut still lies ahead.
    QStringList kept_hot;
    for (const QString &id : last_hot) {
        const auto runtime = runtime_of(id);
        if (runtime && !preview_runtime_native_calls_blocked(*runtime) && runtime->cut_preroll_active &&
            runtime->cut_preroll_boundary_ms && *runtime->cut_preroll_boundary_ms > position_ms &&
            !active_players.contains(id))
            kept_hot.append(id);
    }
    // 3. A backlogged pool keeps the running pre-roll's player.
    const bool backlogged = preview_player_eviction_backlogged();
    // Feeds the counter alone. The pre-roll survives a backlog further down: normal slots drop to
    // zero, but a hot candidate that already owns a player is still selected.
    if (backlogged && !kept_hot.isEmpty()) ++_preview_hot_preroll_backlog_preserved_total;

    if (project_playing && _preview_preload_enabled) {
        // 5. Upcoming clips.
        const qint64 horizon = _effective_preview_preload_horizon_ms();
        QStringList upcoming;
        if (_preview_active_window_enabled && _timeline_activity_index) {
            upcoming = _timeline_activity_index->future_ids(position_ms, horizon);
        } else {
            host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
                // The window excludes the playhead itself and includes its far end: at 1000 with a
                // horizon of 2000, clips starting from 1001 to 3000 qualify.
                if (runtime && runtime->state.start_ms > position_ms && runtime->state.start_ms <= position_ms + horizon)
                    upcoming.append(id);
            });
        }
        // 6. Outgoing candidates by track.
        QHash<QString, QList<std::shared_ptr<LayerRuntime>>> outgoing_by_track;
        for (const QString &id : active_player_ids)
            if (const auto runtime = runtime_of(id)) outgoing_by_track[runtime->state.track_id].append(runtime);
        // The clips to come, by track: a piece of a split whose earlier piece
        // is still to come will take that piece's player over at their cut.
        QHash<QString, QList<std::shared_ptr<LayerRuntime>>> upcoming_by_track;
        // With cut continuity off the map stays empty, and the look-up below is skipped as well.
        if (_preview_cut_continuity_enabled)
            for (const QString &id : upcoming)
                if (const auto runtime = runtime_of(id)) upcoming_by_track[runtime->state.track_id].append(runtime);
        // 7. Candidates.
        QList<PreloadCandidate> candidates;
        for (const QString &id : upcoming) {
            const auto runtime = runtime_of(id);
            if (!runtime || preview_runtime_native_calls_blocked(*runtime)) continue;
            const LayerState &s = runtime->state;
            if (s.path.value_or(QString()).isEmpty()) continue;
            if (s.kind != ClipKind::Base && s.kind != ClipKind::Video) continue;
            if (active_players.contains(id)) continue;
            const bool visual = _layer_visual_enabled(*runtime);
            const bool audio = _layer_audio_enabled(*runtime);
            if (!visual && !audio) continue;
            // Searches the active clips of the same track, so a non-null result means the clip
            // before the cut is already active.
            const auto outgoing = adjacent_cut_outgoing(outgoing_by_track.value(s.track_id), *runtime);
            // The id recorded is that of the outgoing clip, whose player will be passed on, not
            // that of the upcoming one. No candidate is made, so the handover uses up no slot.
            if (outgoing && _preview_cut_continuity_enabled &&
                _can_transfer_contiguous_preview_player(outgoing, runtime)) {
                // It will take over the running player: only its item, early.
                _preview_split_handover_ids.insert(outgoing->state.layer_id);
                // Creating the item may leave it null, hence the second test before the id is
                // reported.
                if (visual && s.start_ms - position_ms <= CUT_PREMATERIALIZE_MS) {
                    if (!runtime->item) host_.materialize_canvas_item(*runtime);
                    if (runtime->item) prematerialized_ids.append(id);
                }
                continue;
            }
            // The earlier piece has not started yet, so it is the one to load. With pieces
            // starting at 3000 and 5000 and the playhead at 1000, the first becomes a candidate
            // and the second is passed over; once the first is active, the second is matched by
            // the handover branch above.
            if (!outgoing && _preview_cut_continuity_enabled &&
                _will_continue_split_player(adjacent_cut_outgoing(upcoming_by_track.value(s.track_id), *runtime),
                                            runtime))
                continue;
            // A clip with no visible picture must be known to have an audio stream before it may
            // run hot. Without that it can still be loaded cold.
            const bool has_role =
                visual || (audio && runtime->video_info && !runtime->video_info->audio_streams.isEmpty());
            const bool hot = _preview_hot_preroll_enabled && outgoing && has_role &&
                             _cut_preroll_available_lead_ms(*runtime) >= HOT_PREROLL_MIN_LEAD_MS;
            candidates.append({runtime, outgoing, hot});
        }
        // 8. By start, then z order.
        std::stable_sort(candidates.begin(), candidates.end(), [](const auto &a, const auto &b) {
            // This order decides who gets the cold slots when there are too few: earliest start
            // first, then lowest z. Full ties keep their collected order.
            return std::pair(a.runtime->state.start_ms, a.runtime->state.z_index) <
                   std::pair(b.runtime->state.start_ms, b.runtime->state.z_index);
        });
        // 9. Normal slots.
        int normal_slots =
            backlogged ? 0 : std::max(0, _preview_max_loaded_players - int(active_player_ids.size()));
        // 10. The hot candidate.
        std::optional<qsizetype> hot_index;
        {
            // The smallest tuple wins: class first, then negated z, then start. Within one class a
            // clip at z 5 beats one at z 2, since -5 is below -2, even if it starts later. On a
            // tie the first in sorted order stays.
            std::optional<std::tuple<int, qint64, qint64>> best;
            for (qsizetype i = 0; i < candidates.size(); ++i) {
                const auto &c = candidates[i];
                const LayerState &s = c.runtime->state;
                if (!c.hot_eligible || s.start_ms <= position_ms || s.start_ms > position_ms + horizon) continue;
                const bool after_master =
                    _preview_audio_master_id && c.outgoing && *_preview_audio_master_id == c.outgoing->state.layer_id;
                const std::tuple<int, qint64, qint64> rank{
                    hot_candidate_class(_layer_visual_enabled(*c.runtime), after_master), -qint64(s.z_index),
                    qint64(s.start_ms)};
                if (!best || rank < *best) {
                    best = rank;
                    hot_index = i;
                }
            }
        }
        // 11. Its slot.
        QList<std::pair<qsizetype, bool>> selected;  // candidate index, hot
        if (hot_index) {
            const auto &c = candidates[*hot_index];
            const QString id = c.runtime->state.layer_id;
            int loaded = preview_live_player_count();
            const int cap = preview_effective_loaded_cap(int(active_player_ids.size()), 2);
            // Last pass's pre-roll and the tails of recent cuts hold the reserve. A new candidate
            // waits until these sets are empty, while one already among them may carry on. A
            // candidate refused here is not lost: it can still take a cold slot below.
            QSet<QString> reservations(last_hot.begin(), last_hot.end());
            for (const auto &tail : _preview_cut_tail_ids.values()) reservations.insert(tail);
            for (const auto &[tail, deadline] : _preview_cut_release_deadlines) reservations.insert(tail);
            if (!reservations.isEmpty() && !reservations.contains(id)) {
                ++_preview_hot_preroll_slot_blocked_total;
            } else if (normal_slots > 0) {
                // An ordinary slot is used first, which leaves one fewer for cold loading. With a
                // maximum of 4 and 2 active clips there are 2 slots, so one hot and one cold clip
                // fit.
                selected.append({*hot_index, true});
                --normal_slots;
            } else if (c.runtime->player || loaded < cap) {
                // Reusing a player that is already loaded adds nothing to the count, so the cap
                // matters just for a clip without one.
                selected.append({*hot_index, true});
                if (!c.runtime->player) ++loaded;
            } else {
                ++_preview_hot_preroll_slot_blocked_total;
            }
        }
        // 12. The other slots, cold.
        const bool hot_selected = !selected.isEmpty();
        for (qsizetype i = 0; i < candidates.size() && normal_slots > 0; ++i) {
            // The index is read only after a hot selection, which guarantees it is set.
            if (hot_selected && i == *hot_index) continue;
            selected.append({i, false});
            --normal_slots;
        }
        // 13. Load, park or pre-roll.
        for (const auto &[index, hot] : selected) {
            const auto runtime = candidates[index].runtime;
            LayerRuntime &r = *runtime;
            _ensure_preview_loaded(runtime, hot);
            // Loading may end without a player, or with native calls blocked, so both are tested
            // before the clip is reported as preloaded.
            if (!r.player || preview_runtime_native_calls_blocked(r)) continue;
            const QString &id = r.state.layer_id;
            preloaded_ids.append(id);
            const qint64 boundary = r.state.start_ms;
            const qint64 lead = hot ? _cut_preroll_available_lead_ms(r) : 0;
            qint64 target = 0;
            if (hot && lead >= HOT_PREROLL_MIN_LEAD_MS) {
                // Aims at the source position belonging to the moment the pre-roll begins. For a
                // cut at 5000 with a lead of 400 that moment is 4600; the clamp keeps it from
                // falling before zero.
                target = cut_preroll_expected_source_ms(r.state, boundary, std::max<qint64>(0, boundary - lead));
            } else {
                target = std::max<qint64>(0, r.state.source_in_ms);
                // A clip that was pre-rolling and now gets a cold slot must shed its pre-roll
                // state before it is parked at its in point.
                if (r.cut_preroll_active || r.cut_preroll_boundary_ms)
                    _reset_cut_preroll_runtime(runtime, true, true, true, QStringLiteral("cancelled"));
            }
            // Keeps the target at least 1 ms before the out point; skipped when the out point does
            // not lie after the in point.
            if (r.state.source_out_ms > r.state.source_in_ms) target = std::min<qint64>(target, r.state.source_out_ms - 1);
            const qint64 remaining = boundary - position_ms;
            bool running = false;
            // Until the lead is reached the hot clip stays parked at its target. With a cut at
            // 5000 and a lead of 400, it is parked at 4500 and started from 4600 on. A failed
            // start falls through to parking.
            if (hot && remaining >= 1 && remaining <= lead) {
                running = _start_or_update_cut_preroll(runtime, boundary, position_ms);
                if (running) hot_preroll_ids.append(id);
            }
            if (!running && r.player) {
                // Cold: parked, paused and muted at its first frame (or
                // where the pre-roll will begin).
                if (std::abs(r.player->position() - target) > COLD_PRELOAD_SEEK_TOLERANCE_MS &&
                    (!hot || !r.cut_preroll_cold_seek_issued)) {
                    // A hot clip is sought once, guarded by the flag, even if the player lands
                    // outside the tolerance. A cold clip may be sought again on later passes until
                    // it is close enough.
                    request_preview_seek(r, target, false);
                    if (hot) r.cut_preroll_cold_seek_issued = true;
                }
                reset_preview_playback_rate(runtime);
                if (r.audio_output) {
                    r.audio_output->setMuted(true);
                    // The cached value must follow the output, or later comparisons against it
                    // would be wrong.
                    r.last_audio_muted = true;
                }
                if (r.player && r.player->playbackState() == QMediaPlayer::PlayingState) r.player->pause();
            }
            if (_layer_visual_enabled(r) && remaining <= CUT_PREMATERIALIZE_MS) {
                if (!r.item) host_.materialize_canvas_item(r);
                if (r.item) {
                    if (running) {
                        // A running pre-roll keeps its item visible but fully transparent, whereas
                        // a parked clip's item is hidden. The cached opacity is set to match.
                        r.item->setVisible(true);
                        r.item->setOpacity(0.0);
                        r.last_visual_opacity = 0.0;
                    } else {
                        r.item->setVisible(false);
                    }
                    prematerialized_ids.append(id);
                }
            }
        }
    }

    // 14. Pre-rolls that lapsed.
    const QSet<QString> now_hot(hot_preroll_ids.begin(), hot_preroll_ids.end());
    for (const QString &id : last_hot) {
        // Clips that are still pre-rolling, or have become active at their cut, are left alone;
        // resetting the latter would disturb a player now in use.
        if (now_hot.contains(id) || active_players.contains(id)) continue;
        if (const auto runtime = runtime_of(id))
            _reset_cut_preroll_runtime(runtime, true, true, true, QStringLiteral("cancelled"));
    }
}

}  // namespace velmora
