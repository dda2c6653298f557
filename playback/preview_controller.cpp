// The preview controller (preview_controller.h): the transport, the
// playback clock's tick, seeks, the activity index and the synchronisation
// pass that gives active clips their players.  The decisions live in the
// plain playback files; this file applies them to the runtimes and asks
// the host for everything else.
#include "playback/preview_controller.h"

#include "core/clip_evaluation.h"
#include "i18n/localization.h"
#include "playback/activity_index.h"
#include "playback/cut_rules.h"
#include "playback/player_pool.h"
#include "playback/preview_player.h"
#include "playback/seek.h"
#include "playback/sync_plan.h"
#include "playback/transport.h"

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <exception>

namespace velmora {

namespace {

// Status bar times in milliseconds: 2.2 s for a rate change, 1.6 s for the notice that the rate is
// already at its lowest, and 5 s for a refused clip.
constexpr int RATE_STATUS_TIMEOUT_MS = 2200;
constexpr int RATE_MINIMUM_STATUS_TIMEOUT_MS = 1600;
constexpr int CLIP_REFUSED_STATUS_TIMEOUT_MS = 5000;
// How often a held preview looks whether the import is done.
constexpr int IMPORT_HOLD_POLL_MS = 50;

// Turns an object's address into a key for the sets that track players and runtimes being torn
// down. The key is only compared, never turned back into a pointer, so holding one does not keep
// the object alive.
quintptr address_of(const void *object) { return reinterpret_cast<quintptr>(object); }

}  // namespace

// Host and services are kept as references, so both must outlive the controller. Nothing is
// connected here; the timers are wired later, in connect_timers.
PreviewController::PreviewController(PreviewHost &host, HostServices &services, QObject *parent)
    : QObject(parent), host_(host), services_(services) {}

// Delegates with *host while the pointer still owns the object, then takes the ownership over.
// Moving a unique_ptr leaves the object at its address, so the reference stored by the other
// constructor stays valid.
PreviewController::PreviewController(std::unique_ptr<PreviewHost> host, HostServices &services, QObject *parent)
    : PreviewController(*host, services, parent) {
    owned_host_ = std::move(host);
}

// ---------------------------------------------------------------------------
// Export

void PreviewController::suspend_for_export() {
    // The order matters. The suspended flag is raised before the pause, because pausing ends in a
    // synchronisation pass that would otherwise give the active clips their players again; with
    // the flag set, that pass returns at its first guard.
    cancel_paused_still_requests(true);
    _preview_suspended_for_export = true;
    _preview_pending_player_sync.clear();
    pause_project_playback();
    host_.freeze_canvas_for_export();
    // The players of the playhead go too: an active clip is never evicted.
    _active_preview_ids.clear();
    _preview_preloaded_ids.clear();
    // The runtimes are gathered first and destroyed after the walk, so the layers are not being
    // iterated while players are torn down. Only runtimes that have a player with loaded media are
    // taken.
    QList<std::shared_ptr<LayerRuntime>> loaded;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && runtime->player && runtime->media_loaded) loaded << runtime;
    });
    // Through the explicit unload queue, one destruction at a time; the
    // canvas is frozen, so no fallback picture is shown.
    for (const std::shared_ptr<LayerRuntime> &runtime : loaded) destroy_preview_player(runtime, false);
    _active_preview_ids.clear();
}

// The flag has to drop before the pass, which would otherwise return at once. The pass is forced,
// so the clips at the playhead are put back on their targets, while the canvas stays frozen for
// another 350 ms. Queueing the proxies waits for the event loop.
void PreviewController::resume_after_export() {
    _preview_suspended_for_export = false;
    sync_overlay_players(host_.position_ms(), true);
    QTimer::singleShot(350, this, [this] { host_.clear_canvas_export_freeze(); });
    schedule_paused_high_res_stills();
    QTimer::singleShot(0, this, [this] { queue_all_preview_proxies(); });
}

// ---------------------------------------------------------------------------
// Wiring

void PreviewController::connect_timers() {
    // An index that already exists is kept. Calling this method a second time would connect each
    // timer twice, and every timeout would then run its slot twice.
    if (!_timeline_activity_index) _timeline_activity_index = std::make_shared<TimelineActivityIndex>();
    // The index is used unless the variable holds exactly "1"; unset, empty or any other text
    // leaves it on. When off, the pass finds active clips by scanning the whole clip list and
    // visits every clip.
    _preview_active_window_enabled = qgetenv("NOVUE_DISABLE_ACTIVE_WINDOW_INDEX") != "1";
    _connect_preview_audio_sync();
    read_cut_continuity_switches();
    if (project_timer) connect(project_timer, &QTimer::timeout, this, &PreviewController::on_project_playback_tick);
    if (_preview_seek_timer)
        connect(_preview_seek_timer, &QTimer::timeout, this, &PreviewController::flush_preview_seek);
}

// ---------------------------------------------------------------------------
// Transport

double PreviewController::_transport_actual_playback_rate(double clip_rate, double sync_correction) const {
    return transport_actual_playback_rate(clip_rate, sync_correction, _transport_playback_rate);
}

// Returns true only when the rate really changed. The wish is first normalised against the list of
// allowed rates; a result within the epsilon of the current rate refreshes the transport display
// and touches neither clock nor players.
bool PreviewController::set_transport_playback_rate(double rate, const QString &reason) {
    const double next = normalize_transport_rate(rate, _transport_playback_rates);
    const double previous = _transport_playback_rate;
    if (std::abs(next - previous) <= TRANSPORT_RATE_EPSILON) {
        host_.update_transport_ui();
        return false;
    }
    // The tick works from an origin, a start time and the current rate, so the clock is restarted
    // here at the present position. Without that, 4 s already played from 0 at 1× would count as 8
    // s after a change to 2×, and the playhead would jump from 4000 to 8000 ms. Cut prerolls under
    // way were timed for the old rate and are cancelled.
    if (project_playing) {
        _playback_origin_ms = host_.position_ms();
        _playback_started_at = services_.now();
        cancel_all_cut_prerolls(QStringLiteral("transport-rate-change"));
    }
    // From here on the new rate is in force. The timer interval, the players and the pass below
    // all read this member, so it must be set before them.
    _transport_playback_rate = next;
    ++_transport_rate_change_total;
    if (project_timer) project_timer->setInterval(transport_timer_interval_ms(next, _project_timer_base_interval_ms));
    _apply_transport_rate_to_players(QStringLiteral("transport-") + reason);
    host_.update_transport_ui();
    if (project_playing) sync_overlay_players(host_.position_ms(), false);
    services_.show_status(velmora::tr_format_values(QStringLiteral("プレビュー再生速度：{0}×（Jで遅く／Lで速く）"),
                                                {shortest_number_text(next)}),
                      RATE_STATUS_TIMEOUT_MS);
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(
            QStringLiteral("transport-rate-change previous=%1 current=%2 reason=%3 position_ms=%4")
                .arg(shortest_number_text(previous), shortest_number_text(next), reason)
                .arg(host_.position_ms()));
    return true;
}

void PreviewController::_apply_transport_rate_to_players(const QString &reason) {
    (void)reason;  // named for the rate correction's log lines
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        // Runtimes being torn down are left alone: a player that is on its way out must not get
        // another call.
        if (!runtime || preview_runtime_native_calls_blocked(*runtime)) return;
        if (runtime->player) {
            // A stored correction of 0.0 means that none has been set, so it counts as the neutral
            // 1.0. The clip's own rate, this correction and the transport rate are then combined
            // into the rate the player runs at.
            const double correction = runtime->sync_playback_rate == 0.0 ? 1.0 : runtime->sync_playback_rate;
            runtime->player->setPlaybackRate(_transport_actual_playback_rate(runtime->state.playback_rate, correction));
        }
        // Detached audio gets the neutral correction 1.0 here, so only the clip's rate and the
        // transport rate shape its speed at this point.
        if (runtime->detached_audio_player)
            runtime->detached_audio_player->setPlaybackRate(
                _transport_actual_playback_rate(runtime->state.playback_rate, 1.0));
    });
}

// Raises the rate one step and, when paused, starts playback at it. The rate is set before the
// start, so the timer interval and the first pass already use it; that is why a refused start has
// to be undone below.
void PreviewController::increase_transport_playback_rate() {
    if (!services_.has_sequence() || host_.duration_ms() <= 0) return;
    // Kept for the refused start: toggle_playback does not report failure, so the caller looks at
    // project_playing afterwards and puts this rate back if it is still false.
    const double before = _transport_playback_rate;
    set_transport_playback_rate(transport_rate_step(before, +1), QStringLiteral("L"));
    if (project_playing) return;
    toggle_playback();
    if (project_playing) return;
    // The start was refused (a changed source is still being read, say): the
    // transport stays as it was, paused at its old rate, and the refusal's
    // message stays in the status bar.
    _transport_playback_rate = before;
    // The old rate is restored by hand. Going through set_transport_playback_rate would put its
    // own rate message over the refusal's and count one more rate change.
    if (project_timer) project_timer->setInterval(transport_timer_interval_ms(before, _project_timer_base_interval_ms));
    _apply_transport_rate_to_players(QStringLiteral("transport-L-refused"));
    host_.update_transport_ui();
}

void PreviewController::decrease_transport_playback_rate() {
    if (!services_.has_sequence() || host_.duration_ms() <= 0) return;
    // The decision is taken from the playing state and the rate. Only the answer that the rate is
    // at its minimum ends here with a notice; any other answer lowers the rate by one step.
    // Playback is neither started nor stopped directly.
    const auto result = transport_j({project_playing, _transport_playback_rate, 0});
    if (result.effect == TransportKeyEffect::RateAtMinimum) {
        services_.show_status(velmora::tr(PREVIEW_RATE_AT_MINIMUM_TEXT), RATE_MINIMUM_STATUS_TIMEOUT_MS);
        return;
    }
    set_transport_playback_rate(transport_rate_step(_transport_playback_rate, -1), QStringLiteral("J"));
}

// Pauses when playing, otherwise starts. Without a sequence, or with a duration of zero, it does
// nothing, so a caller that needs to know whether playback began must check project_playing.
void PreviewController::toggle_playback() {
    if (!services_.has_sequence() || host_.duration_ms() <= 0) return;
    if (project_playing) {
        pause_project_playback();
        return;
    }
    // A refusal returns before any state has changed: the flag, the clock and the timer are all as
    // they were.
    if (host_.playback_blocked_by_changed_sources()) return;
    // Starting from the end rewinds to 0. The transport still counts as paused at this point, so
    // the call also schedules paused stills; the cancelling of still requests below must therefore
    // come after it.
    if (host_.position_ms() >= host_.duration_ms()) set_project_position(0, true);
    project_playing = true;
    // Playback has priority over background decoding.
    cancel_paused_still_requests();
    _suspend_preview_proxy_for_playback();
    // Raised before the first pass, because that pass runs the audio step and should find the
    // start already announced.
    _preview_audio_sync_starting = true;
    host_.playback_active_changed(true);
    host_.set_canvas_playback_active(true);
    _preview_sync_ticks = 0;
    _preview_sync_candidate_total = 0;
    _preview_sync_candidate_max = 0;
    host_.reset_canvas_sync_stats();
    // The clock is set after a possible rewind, so its origin is the position playback really
    // starts from. The forced pass below and the later ticks depend on it.
    _playback_origin_ms = host_.position_ms();
    _playback_started_at = services_.now();
    host_.show_playing_state(true);
    host_.update_transport_ui();
    // The forced pass makes, loads and starts the players at the playhead. The timer starts after
    // it, so the time spent here passes before the first tick, which then catches up by the clock
    // rather than by counting ticks.
    sync_overlay_players(host_.position_ms(), true);
    if (project_timer) project_timer->start();
}

// Also runs when nothing is playing, for instance before an export. Stopping is then repeated
// without harm, and was_playing keeps the statistics line from being written for a playback that
// did not happen.
void PreviewController::pause_project_playback() {
    const bool was_playing = project_playing;
    // Saved before the reset below, so the log can name the rate that was in force during
    // playback.
    const double rate_in_force = _transport_playback_rate;
    project_playing = false;
    // Each pause puts the transport back to 1×, so a rate chosen while playing does not last into
    // the next start. The timer interval returns to its base value along with it.
    _transport_playback_rate = 1.0;
    if (project_timer) {
        project_timer->setInterval(_project_timer_base_interval_ms);
        project_timer->stop();
    }
    cancel_all_cut_prerolls(QStringLiteral("project-stop"));
    host_.playback_active_changed(false);
    host_.set_canvas_playback_active(false);
    _stop_preview_audio_sync();
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || preview_runtime_native_calls_blocked(*runtime)) return;
        if (runtime->player) {
            reset_preview_playback_rate(runtime);
            runtime->player->pause();
        }
        // Detached audio is muted before it is paused, then returned to the neutral rate 1.0. The
        // output may be missing and is checked separately from the player.
        if (runtime->detached_audio_player) {
            if (runtime->detached_audio_output) runtime->detached_audio_output->setMuted(true);
            runtime->detached_audio_player->pause();
            runtime->detached_audio_player->setPlaybackRate(1.0);
        }
    });
    host_.show_playing_state(false);
    host_.update_transport_ui();
    // The average is the number of managed players summed over the passes made while playing,
    // divided by those passes: 120 over 40 gives 3.00. The check for a positive count also keeps
    // the division from dividing by zero.
    if (was_playing && _preview_sync_ticks > 0 && host_.performance_monitor_enabled()) {
        QString line = QStringLiteral("playback-stop | processed players avg=%1 max=%2 total-clips=%3 transport=%4x")
                           .arg(double(_preview_sync_candidate_total) / double(_preview_sync_ticks), 0, 'f', 2)
                           .arg(_preview_sync_candidate_max)
                           .arg(host_.layers().size())
                           .arg(shortest_number_text(rate_in_force));
        const QVariantMap qml = host_.canvas_sync_stats();
        if (!qml.isEmpty()) {
            const auto count = [&qml](const char *key) { return qml.value(QString::fromLatin1(key), 0).toLongLong(); };
            line += QStringLiteral(" | qml calls=%1 batches=%2 roles=%3 skipped=%4")
                        .arg(count("calls"))
                        .arg(count("batches"))
                        .arg(count("roles"))
                        .arg(count("skipped"));
        }
        line += QStringLiteral(" | ") + host_.runtime_statistics_text();
        services_.append_performance_log(line);
    }
    _resume_preview_proxy_after_playback();
    // The swap is tried only when one is pending. The pass after it is forced only if a proxy was
    // really applied; otherwise an ordinary pass is enough to settle the players in the paused
    // state.
    const bool swapped = _pending_proxy_swap && _apply_available_preview_proxies();
    sync_overlay_players(host_.position_ms(), swapped);
    schedule_paused_high_res_stills();
    // The next proxy is started from the event loop, after the pause and the stack of its caller
    // have finished.
    QTimer::singleShot(0, this, [this] { start_next_preview_proxy(); });
}

// One step of the playback clock. It works out the target position and hands it to
// set_project_position, which runs the pass. A timeout that is still delivered after a pause is
// dropped by the flag.
void PreviewController::on_project_playback_tick() {
    if (!project_playing) return;
    const double tick_started = services_.now();
    try {
        // The master clip's player is consulted only while it is loaded and really playing. With
        // no such player the sample stays empty and the target rests on the elapsed time alone.
        std::optional<AudioMasterSample> master;
        if (_preview_audio_master_id) {
            const auto *found = host_.layers().find(*_preview_audio_master_id);
            const auto runtime = found ? *found : nullptr;
            if (runtime && runtime->player && runtime->media_loaded &&
                runtime->player->playbackState() == QMediaPlayer::PlayingState) {
                // Carries the player's position in the media together with the clip's span, source
                // start and rate, which are what is needed to turn a media position into a
                // timeline position. For a clip at 10000 ms with source start 2000 and rate 1,
                // media position 2500 stands for 10500.
                master = AudioMasterSample{runtime->player->position(), runtime->state.start_ms, runtime->state.end_ms,
                                           runtime->state.source_in_ms, runtime->state.playback_rate};
            }
        }
        const PlaybackClock clock{_playback_origin_ms, _playback_started_at};
        const auto decision =
            playback_tick_target(clock, services_.now(), _transport_playback_rate, host_.duration_ms(), master,
                                 host_.position_ms());
        // At the end the playhead is first put exactly on the duration with a forced pass, then
        // playback pauses. The pause runs its own pass at the position it finds, so the order
        // keeps the preview on the end.
        if (decision.reaches_end) {
            set_project_position(host_.duration_ms(), true);
            pause_project_playback();
        } else {
            set_project_position(decision.target_ms, false);
        }
    } catch (...) {
        host_.record_playback_tick((services_.now() - tick_started) * 1000.0);
        throw;
    }
    // The tick's duration is recorded in milliseconds on the normal path and on the throwing one,
    // where the exception then goes on to the caller.
    host_.record_playback_tick((services_.now() - tick_started) * 1000.0);
}

// ---------------------------------------------------------------------------
// Playhead and seeks

void PreviewController::set_project_position(qint64 position_ms, bool force_players, bool preserve_timeline_view) {
    // The position is clamped first, and everything after reads it back from the host, so the
    // display and the players get the same clamped value.
    host_.set_position_ms(clamp_playhead(position_ms, host_.duration_ms()));
    host_.update_position_ui(preserve_timeline_view);
    sync_overlay_players(host_.position_ms(), force_players);
    // Stills belong to the paused preview: the old ones no longer fit the new position, so they
    // are hidden and new ones scheduled. During playback neither is done.
    if (!project_playing) {
        hide_paused_high_res_stills();
        schedule_paused_high_res_stills();
    }
}

// Moves the playhead and its display at once but leaves the players to flush_preview_seek, which
// the timer calls later. set_project_position, by contrast, runs the pass directly.
void PreviewController::seek_to_position(qint64 position_ms) {
    if (!services_.has_sequence()) return;
    // Preroll traces can sit in the id sets or only in a runtime's own fields, so both are
    // checked. Any trace cancels all prerolls, since they were prepared for a cut the playhead may
    // no longer reach.
    bool preroll_state = !_preview_hot_preroll_ids.isEmpty() || !_preview_cut_tail_ids.isEmpty();
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && (runtime->cut_preroll_active || runtime->cut_preroll_boundary_ms || runtime->cut_preroll_ready))
            preroll_state = true;
    });
    if (preroll_state) cancel_all_cut_prerolls(QStringLiteral("explicit-seek"));
    host_.set_position_ms(clamp_playhead(position_ms, host_.duration_ms()));
    host_.update_position_ui(false);
    if (!project_playing) hide_paused_high_res_stills();
    // Only the latest position is kept. Seeks to 1000, 2000 and 3000 ms in a quick burst move the
    // players once, to 3000.
    _pending_preview_seek_ms = host_.position_ms();
    // Restarting postpones the flush: a burst of seeks is flushed once.
    if (_preview_seek_timer) _preview_seek_timer->start();
    // Without a new origin the next tick would compute its target from the old one and pull the
    // playhead back to where playback would have been.
    if (project_playing) {
        _playback_origin_ms = host_.position_ms();
        _playback_started_at = services_.now();
    }
}

void PreviewController::seek_to_frame_position(qint64 position_ms) {
    seek_to_position(
        frame_seek_target(position_ms, host_.duration_ms(), host_.fps_numerator(), host_.fps_denominator()));
}

// Pausing comes first, so the seek takes the paused path: stills are hidden, the clock is not
// restarted, and playback does not go on from the chosen frame.
void PreviewController::seek_to_frame_position_from_mouse(qint64 position_ms) {
    if (project_playing) pause_project_playback();
    seek_to_frame_position(position_ms);
}

// The sum may fall below zero or past the end, because seek_to_position clamps it: at 300 ms an
// offset of -1000 lands on 0.
void PreviewController::seek_relative(qint64 offset_ms) { seek_to_position(host_.position_ms() + offset_ms); }

void PreviewController::seek_frames(int frame_count) {
    seek_to_position(
        frame_step_target(host_.position_ms(), frame_count, host_.fps_numerator(), host_.fps_denominator()));
}

// Collects the start and end of every clip, hidden or muted ones included, and the host's keep
// ranges, then seeks to the edit point chosen from them in the given direction.
void PreviewController::seek_edit_point(int direction) {
    if (!services_.has_sequence()) return;
    QList<std::pair<std::int64_t, std::int64_t>> spans;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) spans.append({runtime->state.start_ms, runtime->state.end_ms});
    });
    QList<std::pair<std::int64_t, std::int64_t>> keeps;
    for (const auto &[a, b] : host_.keep_ranges()) keeps.append({a, b});
    seek_to_position(edit_point_target(host_.position_ms(), direction, host_.duration_ms(), keeps, spans));
}

void PreviewController::flush_preview_seek() {
    // Nothing is pending when the seek was already flushed, so an extra timeout or direct call
    // does no work.
    if (!_pending_preview_seek_ms) return;
    const double started = services_.now();
    // The value is taken and cleared in one step before the pass runs. A seek requested while the
    // pass is at work therefore stays stored for its own flush and is not wiped afterwards.
    const qint64 position = *std::exchange(_pending_preview_seek_ms, std::nullopt);
    // Called on both the normal and the throwing path, so the time of a failed flush is recorded
    // too, before its exception goes on.
    const auto record = [&] {
        host_.record_preview_seek((services_.now() - started) * 1000.0);
        if (host_.performance_monitor_enabled())
            host_.record_operation_metric(QStringLiteral("preview-seek-flush"), started,
                                          QStringLiteral("position_ms=%1").arg(position), 8.0);
    };
    try {
        sync_overlay_players(position, true);
    } catch (...) {
        record();
        throw;
    }
    record();
    if (!project_playing) schedule_paused_high_res_stills();
}

// ---------------------------------------------------------------------------
// Activity index

void PreviewController::rebuild_timeline_activity_index() {
    // Rebuilds from all runtimes rather than patching single entries. The dirty flag is lowered
    // only after the rebuild, so an exception on the way leaves the index marked as stale.
    if (!_timeline_activity_index) _timeline_activity_index = std::make_shared<TimelineActivityIndex>();
    std::vector<ActivityEntry> entries;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime)
            entries.push_back({QVariant(qint64(runtime->state.start_ms)), QVariant(qint64(runtime->state.end_ms)),
                               runtime->state.layer_id});
    });
    _timeline_activity_index->rebuild(entries);
    _timeline_activity_index_dirty = false;
}

// The index is a copy of the clips' start and end times. Code that adds, removes or moves a clip
// must raise the dirty flag, or the pass will go on choosing active clips from the old times.
void PreviewController::ensure_timeline_activity_index() {
    if (_timeline_activity_index_dirty || !_timeline_activity_index) rebuild_timeline_activity_index();
}

// ---------------------------------------------------------------------------
// Player pool

namespace {

// A clip whose media information is not there yet counts as having no audio, so it is not
// considered audible and gets no player for its sound alone.
bool clip_has_audio_stream(const LayerRuntime &runtime) {
    return runtime.video_info && !runtime.video_info->audio_streams.isEmpty();
}

}  // namespace

PoolBudget PreviewController::_pool_budget() const {
    PoolBudget budget;
    budget.max_loaded_players = _preview_max_loaded_players;
    budget.hot_preroll_enabled = _preview_hot_preroll_enabled;
    budget.hot_preroll_slots = _preview_hot_preroll_slots;
    budget.cut_burst_slots = _preview_cut_burst_slots;
    return budget;
}

// The cap depends on whether cut work is going on, which is the case while any hot preroll,
// outgoing tail or release deadline remains. Without an explicit count, the active clips committed
// by the last pass are used.
int PreviewController::preview_effective_loaded_cap(std::optional<int> active_count,
                                                    std::optional<int> reserve_slots) const {
    const bool cut_work = !_preview_hot_preroll_ids.isEmpty() || !_preview_cut_tail_ids.isEmpty() ||
                          !_preview_cut_release_deadlines.isEmpty();
    return effective_loaded_cap(_pool_budget(), active_count.value_or(int(_active_preview_ids.size())),
                                reserve_slots, cut_work);
}

// The two hints are written by the synchronisation pass before it asks for players, so the limit
// reflects what the running pass wants as well as the active set committed by the previous one.
int PreviewController::preview_player_hard_cap() const {
    return player_hard_cap(_pool_budget(), _preview_allocation_active_count_hint, int(_active_preview_ids.size()),
                           _preview_allocation_reserve_slots_hint);
}

// Counts distinct players by address, because a runtime may be among the layers and in a teardown
// queue at the same time and must count once. Players already being retired are included: they
// still exist and take up room until they are gone.
int PreviewController::preview_live_player_count() const {
    QSet<quintptr> players = _preview_retiring_player_tokens;
    const auto add = [&](const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && runtime->player) players.insert(address_of(runtime->player.data()));
    };
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) { add(runtime); });
    for (const auto &runtime : _deleted_preview_runtime_queue) add(runtime);
    for (const auto &entry : _preview_deferred_eviction_queue) add(std::get<2>(entry));
    for (const auto &entry : _preview_explicit_unload_queue) add(entry.first);
    return int(players.size());
}

// Narrower than the live count: only players of current layers whose media is loaded, without
// those that remain only in a teardown queue.
int PreviewController::preview_loaded_player_count() const {
    int count = 0;
    host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && runtime->player && runtime->media_loaded) ++count;
    });
    return count;
}

// True means that this runtime's player must not be called: at shutdown, during a bulk retirement,
// or when this runtime is itself being unloaded or retired. Callers check it before each group of
// player calls, since a teardown may have begun since the last pass.
bool PreviewController::preview_runtime_native_calls_blocked(const LayerRuntime &runtime) const {
    const quintptr id = address_of(&runtime);
    return services_.shutdown_in_progress() || _preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress ||
           runtime.retired_for_clear || _preview_explicit_unload_runtime_ids.contains(id) ||
           _preview_retiring_runtime_ids.contains(id);
}

// Tells the cache trim whether players are still on their way out, deferred evictions included.
// The cases are told apart by playback state only for deleted clips that are still queued.
bool PreviewController::_preview_primary_player_retirement_in_progress() const {
    return !_preview_retiring_player_tokens.isEmpty() || !_preview_retiring_runtime_ids.isEmpty() ||
           !_preview_explicit_unload_runtime_ids.isEmpty() || !_preview_explicit_unload_queue.isEmpty() ||
           !_preview_deferred_eviction_ids.isEmpty() || !_preview_deferred_eviction_queue.isEmpty() ||
           _preview_explicit_unload_active || _preview_deferred_eviction_scheduled ||
           _deleted_preview_runtime_disposal_active ||
           // Deleted-clip disposals wait for the pause: during playback they free nothing.
           (!project_playing &&
            (!_deleted_preview_runtime_queue.isEmpty() || _deleted_preview_runtime_disposal_scheduled));
}

// Differs from the check above in two ways: deferred evictions do not count, and deleted clips
// waiting in their queue count even during playback.
bool PreviewController::players_still_releasing() const {
    return !_deleted_preview_runtime_queue.isEmpty() || _deleted_preview_runtime_disposal_active ||
           _deleted_preview_runtime_disposal_scheduled || !_preview_explicit_unload_queue.isEmpty() ||
           !_preview_explicit_unload_runtime_ids.isEmpty() || _preview_explicit_unload_active ||
           !_preview_retiring_player_tokens.isEmpty() || !_preview_retiring_runtime_ids.isEmpty();
}

// The widest of the three checks. It also counts clips that are waiting for a player, so a new
// request is seen as backlogged while an earlier one is still unserved.
bool PreviewController::preview_player_eviction_backlogged() const {
    return !_preview_pending_player_sync.isEmpty() || !_preview_retiring_player_tokens.isEmpty() ||
           !_preview_retiring_runtime_ids.isEmpty() || !_preview_explicit_unload_runtime_ids.isEmpty() ||
           !_preview_explicit_unload_queue.isEmpty() || !_preview_deferred_eviction_ids.isEmpty() ||
           !_preview_deferred_eviction_queue.isEmpty() || !_deleted_preview_runtime_queue.isEmpty() ||
           _preview_explicit_unload_active || _preview_deferred_eviction_scheduled ||
           _deleted_preview_runtime_disposal_active || _deleted_preview_runtime_disposal_scheduled;
}

QString PreviewController::_effective_preview_media_path(const LayerRuntime &runtime) const {
    return effective_preview_media_path(runtime.preview_source_path, runtime.state.path.value_or(QString()));
}

// Returns true only when the runtime has a player afterwards. The player is made without a source;
// _ensure_preview_loaded gives it one. A false result can mean refused, unplayable, put off or
// held for an import, and callers simply go on without a player.
bool PreviewController::ensure_preview_player(const std::shared_ptr<LayerRuntime> &runtime, bool required,
                                              std::optional<qint64> sync_position_ms,
                                              std::optional<qint64> sync_generation, bool cut_preroll) {
    if (!runtime) return false;
    const QString layer_id = runtime->state.layer_id;
    PlayerRequest request;
    request.suspended_or_blocked = _preview_suspended_for_export || preview_runtime_native_calls_blocked(*runtime) ||
                                   host_.source_reload_pending(*runtime);
    request.has_player = !runtime->player.isNull();
    request.offline = runtime->offline;
    const QString clip_path = runtime->state.path.value_or(QString());
    // The host is asked about the file only when the path is not empty; an empty path counts as
    // not being a file.
    request.source_is_file = !clip_path.isEmpty() && host_.source_path_is_file(clip_path);
    request.kind = runtime->state.kind;
    request.required = required;
    request.cut_preroll = cut_preroll;
    request.eviction_backlogged = preview_player_eviction_backlogged();
    request.live_player_count = preview_live_player_count();
    request.hard_cap = preview_player_hard_cap();
    // The verdict also settles the clip's waiting entry. A present player or an unplayable clip
    // removes it, a deferral stores one, and a refusal leaves it as it is, so a clip blocked for
    // the moment can still be retried.
    switch (decide_player_request(request)) {
    case PlayerRequestVerdict::Refused:
        return false;
    case PlayerRequestVerdict::AlreadyPresent:
        _preview_pending_player_sync.remove(layer_id);
        return true;
    case PlayerRequestVerdict::Unplayable:
        _preview_pending_player_sync.remove(layer_id);
        return false;
    case PlayerRequestVerdict::Deferred:
        _defer_preview_player_sync(runtime, sync_position_ms.value_or(host_.position_ms()),
                                   sync_generation.value_or(_preview_sync_generation));
        return false;
    case PlayerRequestVerdict::Create:
        break;
    }
    // Setting a source up blocks this thread for as long as the backend
    // takes to open the file, and every player kept costs its decoders'
    // memory: a paused preview makes none while an import still moves the
    // playhead from clip to clip, only for where the playhead rests after.
    if (!project_playing && !cut_preroll && host_.media_import_running()) {
        _hold_preview_player_for_import(runtime);
        return false;
    }
    const double started = services_.now();
    const auto pair = create_preview_player(host_.player_parent());
    runtime->player = pair.player;
    runtime->audio_output = pair.audio_output;
    // The new serial must be in place before the signals are connected, because the connection
    // copies it. Signals from an earlier player carry a lower serial and are dropped by the status
    // slot.
    runtime->player_serial = ++_preview_player_serial_last;
    _connect_preview_player_signals(runtime, pair.player);
    // The runtime may still carry the state of an earlier player. Loading, pending seek, pending
    // start and sync fields are reset so that none of it is applied to the new one.
    runtime->media_loaded = false;
    runtime->pending_seek_ms.reset();
    runtime->pending_play_after_load = false;
    runtime->reset_player_sync_fields();
    runtime->pitch_compensation_enabled = pair.pitch_compensation;
    // The canvas item is given the player here, before any source is set, so the first decoded
    // frame already has somewhere to go.
    if (runtime->item) runtime->item->set_player(pair.player);
    _preview_pending_player_sync.remove(layer_id);
    ++_preview_player_created_total;
    host_.record_operation_metric(QStringLiteral("player-create"), started,
                                  QStringLiteral("layer=%1 kind=%2").arg(layer_id, runtime->state.kind_word()), 5.0);
    return true;
}

// However many clips are held, only one poll runs; each further clip just shows its thumbnail. The
// runtimes are not remembered, because the pass after the import finds the clips at the playhead
// by itself.
void PreviewController::_hold_preview_player_for_import(const std::shared_ptr<LayerRuntime> &runtime) {
    if (runtime->item) runtime->item->show_thumbnail(true);
    if (_preview_import_hold_scheduled) return;
    _preview_import_hold_scheduled = true;
    QTimer::singleShot(IMPORT_HOLD_POLL_MS, this, &PreviewController::check_preview_import_hold);
}

void PreviewController::check_preview_import_hold() {
    if (!_preview_import_hold_scheduled) return;
    if (services_.shutdown_in_progress()) {
        _preview_import_hold_scheduled = false;
        return;
    }
    // The flag stays raised while the poll repeats itself, so clips held in the meantime do not
    // start a second chain of timers.
    if (host_.media_import_running()) {
        QTimer::singleShot(IMPORT_HOLD_POLL_MS, this, &PreviewController::check_preview_import_hold);
        return;
    }
    // Lowered before the pass: if a new import has started by then, the pass can hold its clips
    // again and begin a new poll.
    _preview_import_hold_scheduled = false;
    // The clips under the resting playhead get their players; a pass during
    // playback has made them already.
    if (!project_playing) sync_overlay_players(host_.position_ms(), true);
}

void PreviewController::_ensure_preview_loaded(const std::shared_ptr<LayerRuntime> &runtime, bool cut_preroll) {
    if (!runtime || runtime->offline || preview_runtime_native_calls_blocked(*runtime) ||
        host_.source_reload_pending(*runtime))
        return;
    // Asks for the player as not required, so the request carries the lower claim; the pass asks
    // for active clips itself, as required, before it comes here.
    if (!ensure_preview_player(runtime, false, std::nullopt, std::nullopt, cut_preroll)) return;
    if (!runtime->player || runtime->state.path.value_or(QString()).isEmpty()) return;
    // A rising counter serves as the time of last use, and it is renewed even when the media is
    // already loaded. The trim receives it for each player: a clip stamped 41 was used longer ago
    // than one stamped 57.
    runtime->preview_last_used = ++_preview_use_counter;
    if (runtime->media_loaded) return;
    const QString path = _effective_preview_media_path(*runtime);
    // The item starts waiting for a new frame before the source is set, so a frame that arrives
    // during loading is not missed by the wait.
    if (runtime->item) runtime->item->begin_video_frame_wait();
    const double started = services_.now();
    // The path may be a proxy's rather than the clip's own, and the log shows this as proxy=1 when
    // the two differ. The starting rate holds the clip's and the transport's rate with no sync
    // correction.
    load_preview_source(*runtime, path, _transport_actual_playback_rate(runtime->state.playback_rate, 1.0));
    host_.record_operation_metric(QStringLiteral("player-set-source"), started,
                                  QStringLiteral("layer=%1 proxy=%2")
                                      .arg(runtime->state.layer_id)
                                      .arg(path != runtime->state.path.value_or(QString()) ? 1 : 0),
                                  5.0);
}

void PreviewController::_connect_preview_player_signals(const std::shared_ptr<LayerRuntime> &runtime,
                                                        QMediaPlayer *media_player) {
    if (!runtime || !media_player) return;
    // Bound to the id and serial of this player: a signal that arrives after
    // the player was replaced or moved is recognised and dropped.
    const QString layer_id = runtime->state.layer_id;
    const std::uint64_t serial = runtime->player_serial;
    connect(media_player, &QMediaPlayer::mediaStatusChanged, this,
            [this, layer_id, serial](QMediaPlayer::MediaStatus status) {
                on_preview_media_status_changed(layer_id, status, serial);
            });
    // A QPointer becomes null when the player is destroyed, so the position slot can tell which
    // player a signal came from without ever holding a dangling pointer.
    const QPointer<QMediaPlayer> source(media_player);
    connect(media_player, &QMediaPlayer::positionChanged, this,
            [this, layer_id, source](qint64 position) { on_preview_position_changed(layer_id, position, source); });
}

// With no receiver named, each call removes every connection of that signal on this player, not
// just the controller's own.
void PreviewController::_disconnect_preview_player_signals(QMediaPlayer *media_player) {
    if (!media_player) return;
    QObject::disconnect(media_player, &QMediaPlayer::mediaStatusChanged, nullptr, nullptr);
    QObject::disconnect(media_player, &QMediaPlayer::positionChanged, nullptr, nullptr);
}

void PreviewController::on_preview_media_status_changed(const QString &layer_id, QMediaPlayer::MediaStatus status,
                                                         std::uint64_t player_serial) {
    // The clip is looked up again by id, since it may have been deleted between the signal's
    // connection and its arrival.
    const auto *found = host_.layers().find(layer_id);
    const auto runtime = found ? *found : nullptr;
    if (!runtime || !runtime->player || preview_runtime_native_calls_blocked(*runtime)) return;
    // A serial of 0 skips the comparison, which lets a caller report a status without naming a
    // particular player. Any other serial must match the runtime's present one.
    if (player_serial != 0 && player_serial != runtime->player_serial) return;
    if (preview_media_ready(status)) update_cut_preroll_ready(runtime);
    // The player is checked once more because the preroll update has run in between. A seek stored
    // before loading is applied now, and whether the player starts depends on whether the project
    // is playing at this moment.
    if (!runtime->player || !preview_media_ready(status) || !runtime->pending_seek_ms) return;
    apply_pending_preview_seek(*runtime, project_playing);
}

void PreviewController::_defer_preview_player_sync(const std::shared_ptr<LayerRuntime> &runtime, qint64 position_ms,
                                                   qint64 generation) {
    if (!runtime) return;
    const QString layer_id = runtime->state.layer_id;
    // A newer request wins: an entry of generation 7 is not overwritten by a late call of
    // generation 6, while one of the same generation replaces it. The thumbnail and the counter
    // below follow in either case.
    const auto *stored = _preview_pending_player_sync.find(layer_id);
    if (!stored || stored->second <= generation)
        _preview_pending_player_sync.insert_or_assign(layer_id, std::make_pair(position_ms, generation));
    if (runtime->item) runtime->item->show_thumbnail(true);
    ++_preview_player_allocation_blocked_total;
}

// Many calls within one turn of the event loop lead to a single retry, because the flag stays up
// until the retry runs.
void PreviewController::schedule_pending_preview_sync_retry() {
    if (_preview_pending_sync_retry_scheduled || _preview_pending_player_sync.isEmpty()) return;
    if (services_.shutdown_in_progress() || _preview_suspended_for_export || host_.project_restore_busy()) return;
    _preview_pending_sync_retry_scheduled = true;
    QTimer::singleShot(0, this, &PreviewController::retry_pending_preview_player_sync);
}

void PreviewController::retry_pending_preview_player_sync() {
    // Lowered before the checks that may return early; otherwise one skipped retry would block all
    // later ones.
    _preview_pending_sync_retry_scheduled = false;
    if (_preview_pending_player_sync.isEmpty() || services_.shutdown_in_progress() || _preview_suspended_for_export ||
        host_.project_restore_busy())
        return;
    // Each retry favours a single clip. Its id goes to the pass as the preferred one, and the pass
    // uses the present playhead, not the position stored with the request, which may be out of
    // date.
    PendingPlayerSyncs pending;
    for (const auto &[id, entry] : _preview_pending_player_sync) pending.defer(id, entry.first, entry.second);
    const auto layer_id = pending.retry_candidate();
    if (!layer_id) return;
    ++_preview_player_allocation_retry_total;
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("player-allocation-retry-targeted layer=%1 position=%2 pending=%3")
                                         .arg(*layer_id)
                                         .arg(host_.position_ms())
                                         .arg(_preview_pending_player_sync.size()));
    sync_overlay_players(host_.position_ms(), false, layer_id);
}

void PreviewController::_trim_preview_cache(const QSet<QString> &active_layer_ids) {
    TrimInput input;
    QHash<QString, std::shared_ptr<LayerRuntime>> by_id;
    host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime || !runtime->player) return;
        const quintptr rid = address_of(runtime.get());
        // The last value marks runtimes already being unloaded or retired. They are listed, but
        // marked so that the plan can tell them from players that are still free to go.
        input.loaded.append(
            {id, runtime->preview_last_used,
             _preview_explicit_unload_runtime_ids.contains(rid) || _preview_retiring_runtime_ids.contains(rid)});
        by_id.insert(id, runtime);
    });
    input.keep_ids = active_layer_ids;
    // Players that are neither active nor preloaded can still be needed around a cut: those with a
    // release deadline, the outgoing tails and the hot prerolls. Their ids are passed separately
    // as protected.
    for (const auto &[id, deadline] : _preview_cut_release_deadlines) input.protected_ids.insert(id);
    for (const auto &id : _preview_cut_tail_ids.values()) input.protected_ids.insert(id);
    for (const auto &id : _preview_hot_preroll_ids.values()) input.protected_ids.insert(id);
    input.active_preview_count = int(_active_preview_ids.size());
    input.pending_player_sync = !_preview_pending_player_sync.isEmpty();
    // These two numbers let the plan compare all existing players, including those still being
    // torn down, with the hard limit.
    input.live_player_count = preview_live_player_count();
    input.hard_cap = preview_player_hard_cap();
    input.primary_retirement_in_progress = _preview_primary_player_retirement_in_progress();
    // The plan chooses and the callback carries out, telling it whether each eviction was queued.
    // The local map holds shared pointers, so the runtimes stay alive while the plan works.
    plan_cache_trim(_pool_budget(), input, [&](const TrimEviction &eviction) {
        return queue_preview_player_eviction(by_id.value(eviction.layer_id), eviction.reason);
    });
}

// ---------------------------------------------------------------------------
// The synchronisation pass

void PreviewController::sync_overlay_players(qint64 position_ms, bool force_state,
                                              const std::optional<QString> &preferred_pending_id) {
    // 1. Guards.
    if (services_.shutdown_in_progress() || _preview_suspended_for_export) return;
    // A request arriving during a bulk retirement is parked, not run. There is one slot, so a
    // later request replaces an earlier one and only the latest is replayed.
    if (_preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress) {
        // The bulk detach replays the latest request once it is done.
        _preview_bulk_parked_sync = std::make_tuple(position_ms, force_state, preferred_pending_id);
        return;
    }
    // 2. Active set.
    ensure_timeline_activity_index();
    // A snapshot of the plain facts about each clip, so that the rules below can decide without
    // touching runtimes or players. The hash serves lookups by id, the list serves the scan used
    // when the index is off.
    QHash<QString, SyncClip> clips;
    QList<SyncClip> clip_list;
    host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (!runtime) return;
        SyncClip clip;
        clip.layer_id = id;
        clip.start_ms = runtime->state.start_ms;
        clip.end_ms = runtime->state.end_ms;
        clip.z_index = int(runtime->state.z_index);
        const TrackState *track = nullptr;
        track = host_.track(runtime->state.track_id);
        clip.visual_enabled = runtime->state.visual_enabled_for(track);
        clip.audio_enabled = runtime->state.audio_enabled_for(track);
        clip.has_audio_stream = clip_has_audio_stream(*runtime);
        clip.held_by_teardown = _preview_explicit_unload_runtime_ids.contains(address_of(runtime.get())) ||
                                _preview_retiring_runtime_ids.contains(address_of(runtime.get()));
        clip.source_refresh_pending = host_.source_reload_pending(*runtime);
        clips.insert(id, clip);
        clip_list.append(clip);
    });
    QSet<QString> active_ids;
    QSet<QString> transition_ids;
    if (_preview_active_window_enabled) {
        active_ids = _timeline_activity_index->active_ids(position_ms);
        transition_ids = active_ids;
        // The clips active in the last pass are added, because one that has just ended must still
        // be visited to be hidden. When the playhead goes from A to B, both are handled; clips in
        // neither set are not touched.
        for (const auto &id : _active_timeline_ids.values()) transition_ids.insert(id);
    } else {
        active_ids = active_ids_by_scan(clip_list, position_ms);
        for (const auto &clip : clip_list) transition_ids.insert(clip.layer_id);
    }
    // Each pass has its own rising number. Player requests it defers carry that number, which
    // decides between an older and a newer request for the same clip.
    const qint64 generation = ++_preview_sync_generation;

    // 3. Player budget.
    const QSet<QString> desired = desired_player_ids(active_ids, clips);
    // Both hints have to be set before the first player is requested in step 5, since the hard cap
    // is computed from them. The reserve is 0 when paused; while playing, 1 preroll slot and 2
    // burst slots would give 3.
    _preview_allocation_active_count_hint = int(desired.size());
    _preview_allocation_reserve_slots_hint =
        project_playing && _preview_hot_preroll_enabled ? _preview_hot_preroll_slots + _preview_cut_burst_slots : 0;
    {
        // Clips that no longer want a player lose their waiting entry. The ids are collected
        // first, so the map is not changed while it is being walked.
        QStringList drop;
        for (const auto &[id, entry] : _preview_pending_player_sync)
            if (!desired.contains(id)) drop.append(id);
        for (const auto &id : drop) _preview_pending_player_sync.remove(id);
    }

    // 4. Split continuity (contiguous player transfer).
    QSet<QString> previous_timeline_ids;
    for (const auto &id : _active_timeline_ids.values()) previous_timeline_ids.insert(id);
    QSet<QString> transferred;
    // Only an ordinary playing pass whose active set changed may move a player from one clip to
    // the next. A forced pass, as after a seek, does not come from running across a cut. Clips
    // served this way count as prepared from here on.
    if (_preview_cut_continuity_enabled && project_playing && !force_state && active_ids != previous_timeline_ids)
        transferred = transfer_contiguous_preview_players(previous_timeline_ids, active_ids);

    // 5. Per clip, in transition order.
    QStringList active_player_ids;
    QStringList audible_ids;
    for (const auto &id : transition_order(transition_ids, active_ids, preferred_pending_id, clips)) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found) continue;
        const auto runtime = *found;
        const SyncClip &clip = clips[id];
        // A clip in teardown or waiting for its source to be re-read is hidden and left out of the
        // active players, so it counts as entering again in the pass that next gives it a player.
        if (clip.held_by_teardown || clip.source_refresh_pending) {
            if (runtime->item) runtime->item->setVisible(false);
            continue;
        }
        const bool active = active_ids.contains(id);
        const bool visual_active = active && clip.visual_enabled;
        // A clip without a visible picture still needs a player when its sound is on and it has an
        // audio stream. A clip that is both hidden and silent gets none.
        const bool player_active = active && (visual_active || (clip.audio_enabled && clip.has_audio_stream));
        // A lazily made item is made now, before the clip's player: a player
        // handed to an item made after its media loaded has already
        // presented its frame to no sink, and a paused or entering clip
        // then shows nothing.
        if (visual_active && !runtime->item) host_.materialize_canvas_item(*runtime);
        if (runtime->item) {
            runtime->item->setVisible(visual_active);
            // Opacity is the keyed value times the fade factor, so 0.8 halfway through a fade at
            // 0.5 gives 0.4. It is clamped to 0..1, and an inactive clip ends at 0.
            double opacity = 0.0;
            if (visual_active)
                opacity = _interpolated_opacity(runtime->state, double(position_ms)) *
                          _fade_factor(double(position_ms), runtime->state.start_ms, runtime->state.end_ms,
                                       runtime->state.visual_fade_in_ms, runtime->state.visual_fade_out_ms);
            opacity = std::clamp(opacity, 0.0, 1.0);
            // The last pushed value is remembered, so the item is not written to on each tick when
            // its opacity has not changed enough to matter.
            if (opacity_push_needed(runtime->last_visual_opacity, opacity)) {
                runtime->item->setOpacity(opacity);
                runtime->last_visual_opacity = opacity;
            }
            // Position, size and rotation are pushed only for visible clips with keyframes; for
            // the others they do not depend on the playhead and this pass leaves them alone.
            if (visual_active && !runtime->state.keyframes.isEmpty()) {
                const auto geometry = _interpolated_geometry(runtime->state, double(position_ms));
                try {
                    runtime->item->set_geometry_values(geometry.x, geometry.y, geometry.width, geometry.height);
                    runtime->item->set_rotation(_interpolated_rotation(runtime->state, double(position_ms)));
                } catch (const std::exception &refused) {
                    // A text box keyed to a size whose picture would pass the
                    // raster limit: that clip is refused with its message and
                    // keeps its last picture; the pass goes on for the others.
                    services_.show_status(velmora::tr(QString::fromUtf8(refused.what())), CLIP_REFUSED_STATUS_TIMEOUT_MS);
                }
            }
        }
        // The request may be deferred and leave the clip without a player. It is then missing from
        // the active players and appears as an entering clip in the later pass that succeeds, so
        // it gets the full treatment of a new arrival.
        if (player_active) ensure_preview_player(runtime, true, position_ms, generation);
        if (player_active && runtime->player) {
            active_player_ids.append(id);
            // Volume times fade decides whether the clip can be heard at all. A clip whose gain is
            // at or under 0.0001 keeps playing but is not offered to the audio step as audible.
            const double gain = _interpolated_volume(runtime->state, double(position_ms)) *
                                _fade_factor(double(position_ms), runtime->state.start_ms, runtime->state.end_ms,
                                             runtime->state.fade_in_ms, runtime->state.fade_out_ms);
            if (clip.audio_enabled && gain > 0.0001 && clip.has_audio_stream) audible_ids.append(id);
        }
    }

    // 6. Transitions.
    const auto change = activity_change(active_player_ids, _active_preview_ids.values());
    // Entered and exited are found by comparing the clips that have a player now with those
    // committed by the previous pass, not by comparing timeline spans.
    QSet<QString> entered(change.entered.begin(), change.entered.end());
    QSet<QString> prepared = transferred;
    // A cut is a change of clips during steady playback. A forced pass is excluded, because after
    // a seek or at a start the clips change without one having run into the next.
    const bool cut_pass = project_playing && change.changed() && !force_state;
    const bool monitoring = host_.performance_monitor_enabled();

    // 7. Cut preparation: did each entering clip arrive ready?
    QSet<QString> hot_gate_passed;
    if (cut_pass && _preview_cut_continuity_enabled) {
        for (const auto &id : change.entered) {
            // Only clips preloaded by an earlier pass are judged. A transferred player is already
            // running on the right material, and a clip that was not preloaded is neither a hit
            // nor a miss.
            if (transferred.contains(id) || !_preview_preloaded_ids.contains(id)) continue;
            const auto *found = host_.layers().find(id);
            if (!found || !*found) continue;
            const auto runtime = *found;
            if (!runtime->player || !runtime->media_loaded) continue;
            LayerRuntime &r = *runtime;
            const bool preroll_active = r.cut_preroll_active;
            const auto status = r.player->mediaStatus();
            const auto state = r.player->playbackState();
            const qint64 target = _preview_target_position_for_state(r.state, position_ms);
            const qint64 current = r.player->position();
            // The drift is a distance, so ahead and behind count alike: with a target of 5000 ms,
            // a player at 5040 and one at 4960 are both 40 off.
            const qint64 drift = std::abs(current - target);
            const qint64 live = _runtime_live_video_frame_serial(r);
            bool hot_ready = false;
            if (preroll_active) hot_ready = evaluate_cut_handoff_gate(runtime, target, current, status, state).first;
            // There are two ways to be ready: passing the hot gate, or having usable media close
            // enough to the target. Both count as prepared, but only the first is recorded as a
            // hot gate pass, which the hand-off and the cross-fade ask for.
            const bool ready = hot_ready || (preview_media_ready(status) && drift <= CUT_SOURCE_READY_TOLERANCE_MS);
            if (ready) {
                prepared.insert(id);
                ++_preview_cut_preload_hit_total;
                if (hot_ready) {
                    hot_gate_passed.insert(id);
                    ++_preview_hot_preroll_hit_total;
                }
            } else {
                ++_preview_cut_preload_miss_total;
                if (preroll_active) {
                    ++_preview_hot_preroll_miss_total;
                    // A missed preroll is recorded once as a sample of how long the clip needs.
                    // The value is at least the lead it was given: with a lead of 300 ms and a
                    // start 420 ms ago it is 420, and with no start time it is 300.
                    if (!r.cut_preroll_sample_recorded) {
                        const double since = r.cut_preroll_started_at > 0.0
                                                 ? (services_.now() - r.cut_preroll_started_at) * 1000.0
                                                 : 0.0;
                        const double elapsed = std::max(double(r.cut_preroll_lead_ms), since);
                        record_cut_preroll_readiness(r, elapsed);
                        r.cut_preroll_sample_recorded = true;
                        if (monitoring)
                            services_.append_performance_log(QStringLiteral("cut-hot-preroll-miss-sample layer=%1 elapsed=%2ms next=%3")
                                                             .arg(id)
                                                             .arg(elapsed, 0, 'f', 2)
                                                             .arg(adaptive_cut_preroll_lead_ms(r)));
                    }
                }
            }
            if (monitoring)
                services_.append_performance_log(
                    QStringLiteral("cut-preload-activation layer=%1 ready=%2 hot=%3 latch=%4 active=%5 status=%6 "
                                   "playback=%7 drift=%8 current=%9 target=%10 frame=%11/%12/%13 boundary=%14")
                        .arg(id)
                        .arg(ready ? 1 : 0)
                        .arg(hot_ready ? 1 : 0)
                        .arg(r.cut_preroll_ready ? 1 : 0)
                        .arg(r.cut_preroll_active ? 1 : 0)
                        .arg(media_status_name(status), playback_state_name(state))
                        .arg(drift)
                        .arg(current)
                        .arg(target)
                        .arg(live)
                        .arg(r.cut_preroll_ready_frame_serial)
                        .arg(r.cut_preroll_frame_baseline_serial)
                        .arg(r.state.start_ms));
        }
    }

    // 8. Cut hand-off pairs: the outgoing frame is held until the incoming
    // one is drawn, and the outgoing player lives on a little.
    struct CutPair {
        // The shared pointers keep both runtimes alive until the end of the pass, even if a step
        // in between removes one of them from the layers.
        std::shared_ptr<LayerRuntime> outgoing;
        std::shared_ptr<LayerRuntime> incoming;
        // True only when the incoming clip passed the hot gate. A clip that is merely loaded and
        // close to its target still forms a pair, but takes the fallback path.
        bool ready = false;
    };
    QList<CutPair> cut_pairs;
    QSet<QString> held_ids;
    if (cut_pass) {
        // Leaving clips are grouped by track, because a cut joins neighbours on the same track. A
        // clip ending on another track at the same moment is not taken as the partner.
        QHash<QString, QList<std::shared_ptr<LayerRuntime>>> exited_by_track;
        for (const auto &id : change.exited) {
            const auto *found = host_.layers().find(id);
            if (found && *found) exited_by_track[(*found)->state.track_id].append(*found);
        }
        for (const auto &id : change.entered) {
            const auto *found = host_.layers().find(id);
            // A clip that was not being prerolled forms no pair and simply becomes active through
            // the managed players below.
            if (!found || !*found || !(*found)->cut_preroll_active) continue;
            const auto incoming = *found;
            const auto outgoing = adjacent_cut_outgoing(exited_by_track.value(incoming->state.track_id), *incoming);
            if (!outgoing) continue;
            const bool ready = hot_gate_passed.contains(id);
            cut_pairs.append({outgoing, incoming, ready});
            // The picture hand-off needs both clips visible and both with a canvas item. The tail
            // release below is scheduled for every pair, also for those with sound only.
            if (_layer_visual_enabled(*outgoing) && _layer_visual_enabled(*incoming) && outgoing->item &&
                incoming->item) {
                hold_outgoing_cut_frame(outgoing, position_ms);
                held_ids.insert(outgoing->state.layer_id);
                schedule_cut_visual_handoff(outgoing, incoming, position_ms);
                ++_preview_cut_boundary_hold_total;
            }
            schedule_cut_tail_release(outgoing, incoming, ready);
            if (monitoring)
                services_.append_performance_log(QStringLiteral("cut-handoff-begin outgoing=%1 incoming=%2 ready=%3 loaded=%4 cap=%5")
                                                 .arg(outgoing->state.layer_id, id)
                                                 .arg(ready ? 1 : 0)
                                                 .arg(preview_loaded_player_count())
                                                 .arg(preview_effective_loaded_cap(int(active_player_ids.size()), 2)));
        }
    }
    // 9. Thumbnails: a forced pass re-reads them even when no clip came
    // or went (an edit may have changed a clip's first frame).
    if (change.changed() || force_state) host_.active_clips_changed();

    // 10. Periodic drift check.
    const double now = services_.now();
    // The drift check goes by elapsed time rather than by pass, so its pace does not change with
    // the timer interval. The time is stored at once and the same answer is used for all clips of
    // this pass.
    const bool periodic_due = project_playing && now - _preview_last_drift_sync >= _preview_drift_interval_seconds;
    if (periodic_due) _preview_last_drift_sync = now;

    // 11. Audio master and sync.
    _preview_audio_step(audible_ids, position_ms, force_state, project_playing);

    // 12. Preload.
    QStringList preloaded_ids;
    QStringList hot_preroll_ids;
    QStringList prematerialized_ids;
    // Fills the three lists: clips to keep loaded ahead, those being hot prerolled, and those
    // whose canvas item is wanted early. It runs before the managed list is built, so new preloads
    // are handled in this same pass.
    preview_preload_step(position_ms, active_player_ids, preloaded_ids, hot_preroll_ids, prematerialized_ids);

    // 13. Managed players.
    QStringList managed;
    if (_preview_active_window_enabled) {
        // The previous active and preloaded clips are included so that a player whose clip has
        // just left is still reached and paused. With the index off, every runtime with a usable
        // player is managed instead.
        managed = managed_player_ids(active_player_ids, preloaded_ids, _active_preview_ids.values(),
                                     _preview_preloaded_ids.values());
    } else {
        host_.layers().for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime && runtime->player && !preview_runtime_native_calls_blocked(*runtime)) managed.append(id);
        });
    }
    _preview_last_candidate_count = int(managed.size());
    if (project_playing) {
        ++_preview_sync_ticks;
        _preview_sync_candidate_total += managed.size();
        _preview_sync_candidate_max = std::max<qint64>(_preview_sync_candidate_max, managed.size());
    }
    QList<CutRuntimePair> crossfade_pairs;
    QSet<QString> crossfade_ids;
    QSet<QString> crossfade_outgoing_ids;
    for (const auto &pair : cut_pairs) {
        // Only a ready pair can cross-fade: the incoming player must already be in place, as both
        // sounds run side by side for a moment. The two clips are remembered so the loop below
        // leaves their audio alone.
        if (!pair.ready || !cut_audio_pair_eligible(*pair.outgoing, *pair.incoming)) continue;
        crossfade_pairs.append({pair.outgoing, pair.incoming});
        crossfade_ids.insert(pair.outgoing->state.layer_id);
        crossfade_ids.insert(pair.incoming->state.layer_id);
        crossfade_outgoing_ids.insert(pair.outgoing->state.layer_id);
    }
    const QSet<QString> active_player_set(active_player_ids.begin(), active_player_ids.end());
    const QSet<QString> preloaded_set(preloaded_ids.begin(), preloaded_ids.end());
    for (const auto &id : managed) {
        const auto *found = host_.layers().find(id);
        if (!found || !*found) continue;
        const auto runtime = *found;
        if (!runtime->player || preview_runtime_native_calls_blocked(*runtime)) continue;
        const bool active = active_player_set.contains(id);
        const bool just_entered = entered.contains(id);
        // Clips in a cross-fade skip the track selection, since the fade started in step 14 takes
        // charge of their sound.
        if (!crossfade_ids.contains(id))
            apply_audio_track_selection(runtime, active && (force_state || just_entered), position_ms);
        if (!active) {
            reset_preview_playback_rate(runtime);
            // A clip that has left is paused unless it is preloaded, where the preroll may want it
            // running, or is the outgoing half of a cross-fade, whose sound must go on while it
            // fades.
            if (runtime->player->playbackState() == QMediaPlayer::PlayingState && !preloaded_set.contains(id) &&
                !crossfade_outgoing_ids.contains(id))
                runtime->player->pause();
            continue;
        }
        _ensure_preview_loaded(runtime);
        if (!runtime->player) continue;
        _hold_player_frames_at_clip_end(*runtime, _preview_split_handover_ids.contains(id));
        const qint64 target = _preview_target_position_for_state(runtime->state, position_ms);
        const bool master = _preview_audio_master_id && *_preview_audio_master_id == id;
        // The drift passed on is target minus position, so it is positive when the player lags: a
        // target of 5000 ms with the player at 4900 gives 100. The flags tell the rules whether
        // the clip is new, already prepared, due for the regular check, or the audio master.
        apply_preview_drift_rules(runtime, target, target - runtime->player->position(), force_state, just_entered,
                                  prepared.contains(id), periodic_due, master);
        if (project_playing) {
            // A clip that arrives unprepared waits for its first new frame. A prepared one already
            // has its picture, and waiting would take it away again at the cut.
            if (runtime->item && (force_state || just_entered) && !prepared.contains(id))
                runtime->item->begin_video_frame_wait();
            if (runtime->player->playbackState() != QMediaPlayer::PlayingState) {
                const auto status = runtime->player->mediaStatus();
                if (status == QMediaPlayer::EndOfMedia) {
                    // This backend may run a player resumed after a long
                    // pause straight to its end: an active clip is put
                    // back on its target and started again.
                    runtime->pending_seek_ms.reset();
                    runtime->pending_play_after_load = false;
                    runtime->player->setPosition(target);
                    runtime->player->play();
                } else if (runtime->pending_seek_ms || !preview_media_ready(status)) {
                    // This backend ignores a start before the media has
                    // loaded: the status slot positions and starts it then.
                    if (!runtime->pending_seek_ms) runtime->pending_seek_ms = target;
                    // A seek stored earlier, for example by the drift rules, is kept; the target
                    // is filled in only when there is none. The start is noted either way, so the
                    // player runs as soon as its media is ready.
                    runtime->pending_play_after_load = true;
                } else {
                    runtime->player->play();
                }
            }
        } else {
            // When paused, the sync correction is taken back and the player is stopped only if it
            // runs. A paused player needs nothing more here, because the drift rules above have
            // already dealt with its position.
            reset_preview_playback_rate(runtime);
            if (runtime->player->playbackState() == QMediaPlayer::PlayingState) {
                runtime->player->pause();
            } else if (runtime->player->playbackState() == QMediaPlayer::StoppedState && !runtime->pending_seek_ms) {
                // A stopped player presents nothing, not even at a position
                // it already holds (a fresh clip at the playhead): a paused
                // seek to the target shows the frame there, at once when
                // loaded, else through the status slot.
                request_preview_seek(*runtime, target, false);
            }
        }
    }

    // 14. Detached audio and the cut cross-fade.
    sync_detached_preview_audio(position_ms, force_state, change.entered, periodic_due);
    // Comes after the managed players have been loaded, positioned and started, so both halves of
    // each pair are in their places when the fade begins.
    start_cut_audio_crossfade(crossfade_pairs, position_ms);

    // 15. Hand-off follow-up: each incoming clip now plays as an active one.
    QSet<QString> activated_ids;
    for (const auto &pair : cut_pairs) {
        const QString out_id = pair.outgoing->state.layer_id;
        const QString in_id = pair.incoming->state.layer_id;
        if (pair.ready) ++_preview_hot_preroll_handoff_total;
        if (monitoring) {
            services_.append_performance_log(
                QStringLiteral("%1 outgoing=%2 incoming=%3 boundary=%4")
                    .arg(pair.ready ? QStringLiteral("cut-hot-handoff") : QStringLiteral("cut-hot-handoff-fallback"),
                         out_id, in_id)
                    .arg(pair.incoming->state.start_ms));
            services_.append_performance_log(QStringLiteral("cut-handoff-display-complete outgoing=%1 incoming=%2 ready=%3")
                                             .arg(out_id, in_id)
                                             .arg(pair.ready ? 1 : 0));
        }
        // The preroll state is cleared only now, because the gate, the pairing and the steps
        // between still read it. From the next pass on the incoming clip is an ordinary active
        // one.
        _reset_cut_preroll_runtime(pair.incoming, false, false, pair.ready, QStringLiteral("handoff-complete"));
        activated_ids.insert(in_id);
    }

    // 16. Commit.
    _active_timeline_ids = {};
    // The sets are replaced only near the end, since the steps above compare the new state with
    // the old one. Changing them earlier would make every transition disappear. The ids go in by
    // the same ordering as the clips were visited in.
    for (const auto &id : transition_order(active_ids, active_ids, std::nullopt, clips))
        _active_timeline_ids.insert(id);
    _active_preview_ids = {};
    for (const auto &id : active_player_ids) _active_preview_ids.insert(id);
    _preview_preloaded_ids = {};
    for (const auto &id : preloaded_ids) _preview_preloaded_ids.insert(id);
    _preview_hot_preroll_ids = {};
    // A clip that has just been handed over is left out; otherwise it would still count as cut
    // work and keep the player cap raised.
    for (const auto &id : hot_preroll_ids)
        if (!activated_ids.contains(id)) _preview_hot_preroll_ids.insert(id);

    // 17. Pool trim.
    if (!cut_pairs.isEmpty() && monitoring)
        services_.append_performance_log(QStringLiteral("cut-handoff-trim-begin loaded=%1 cap=%2")
                                         .arg(preview_loaded_player_count())
                                         .arg(preview_effective_loaded_cap(int(active_player_ids.size()))));
    // The trim runs after the commit because it reads the committed active, preroll and tail sets.
    // Everything active or preloaded in this pass is named as worth keeping.
    QSet<QString> keep = active_player_set;
    keep.unite(preloaded_set);
    _trim_preview_cache(keep);
    if (!cut_pairs.isEmpty() && monitoring) {
        const int loaded = preview_loaded_player_count();
        services_.append_performance_log(QStringLiteral("cut-handoff-trim-complete loaded=%1 cap=%2")
                                         .arg(loaded)
                                         .arg(preview_effective_loaded_cap(int(active_player_ids.size()))));
        for (const auto &pair : cut_pairs)
            services_.append_performance_log(QStringLiteral("cut-handoff-end outgoing=%1 incoming=%2 ready=%3 loaded=%4")
                                             .arg(pair.outgoing->state.layer_id, pair.incoming->state.layer_id)
                                             .arg(pair.ready ? 1 : 0)
                                             .arg(loaded));
    }
    // 18. Lazy canvas items follow the playhead: the active clips (and the
    // canvas selection) keep or get theirs, and so do the clips of the cut
    // work (early incoming items, held frames, tails, pending hand-offs);
    // the others let go.
    QSet<QString> item_ids = active_ids;
    for (const auto &id : prematerialized_ids) item_ids.insert(id);
    // Items of held outgoing clips stay although their clips are no longer active: letting go of
    // them now would remove the old picture before the new one is drawn.
    item_ids.unite(held_ids);
    for (const auto &id : _preview_cut_tail_ids.values()) item_ids.insert(id);
    for (const auto &[id, wait] : _preview_cut_visual_waits) item_ids.insert(id);
    // Must be the last step, since the full list of items to keep is known only after the
    // hand-offs, the preload and the commit.
    host_.materialize_canvas_items(item_ids);
}

}  // namespace velmora
