// The operations the window asks of the preview: its timers and folders,
// the audio sync's reset, the clean-ups before a document's clips go or a
// source changes, and the figures of the diagnostics.  Each was a piece of
// the window reaching into the controller's state; here the state stays
// the controller's own.

#include "playback/preview_controller.h"

#include "media/preview_proxy_worker.h"
#include "playback/activity_index.h"
#include "runtime/cache_housekeeping.h"
#include "runtime/diagnostics_support.h"
#include "runtime/shutdown_sequence.h"

#include <QTimer>

namespace velmora {

// Only the pointers are stored; nothing is started or connected here. reset_audio_sync accepts a
// null audio sync timer.
void PreviewController::set_timers(QTimer *seek, QTimer *audio_sync, QTimer *paused_still) {
    _preview_seek_timer = seek;
    _preview_audio_sync_timer = audio_sync;
    _paused_still_timer = paused_still;
}

void PreviewController::make_paused_still_session_dir() {
    try {
        // The call may throw. The failure ends here and shows up as an empty path, so an empty
        // directory has to be read as "no still folder for this session".
        _paused_still_session_dir = session_cache_subdir(QStringLiteral("paused_stills"));
    } catch (const std::exception &) {
        _paused_still_session_dir.clear();
    }
}

void PreviewController::set_window_player(QMediaPlayer *window_player, QAudioOutput *output) {
    player = window_player;
    audio_output = output;
    // Without an output the player keeps whatever output it had. The volume is on Qt's linear
    // scale, where 1.0 is full, and is set before the output is attached.
    if (audio_output) {
        audio_output->setVolume(0.8f);
        if (player) player->setAudioOutput(audio_output);
    }
}

std::optional<QSet<QString>> PreviewController::indexed_active_ids(qint64 position_ms) {
    ensure_timeline_activity_index();
    // No value means that no index could be had, which differs from an empty set: that one says
    // the index exists and no clip is active at this position.
    if (!_timeline_activity_index) return std::nullopt;
    return _timeline_activity_index->active_ids(position_ms);
}

void PreviewController::forget_active_audio(bool resync) {
    _preview_active_audio_ids.clear();
    // The flag is only raised here. With resync false it keeps its present value, whereas
    // reset_audio_sync overwrites it in both cases.
    if (resync) _preview_audio_sync_starting = true;
}

void PreviewController::reset_audio_sync(bool resync) {
    // The timer stops first, so that no later tick works on the groups, offsets and scores emptied
    // below.
    if (_preview_audio_sync_timer) _preview_audio_sync_timer->stop();
    clear_preview_audio_sync_hold();
    _preview_audio_sync_group_ids.clear();
    _preview_detached_audio_ids.clear();
    _preview_audio_sync_offsets.clear();
    _preview_audio_sync_scores.clear();
    _preview_audio_sync_pending_ids.clear();
    // A restart is marked only during playback: resync true with a stopped transport still gives
    // false.
    _preview_audio_sync_starting = resync && project_playing;
    _preview_audio_sync_last_status_token.clear();
    trim_detached_audio_players({});
    // The sync is posted, not called, so it runs after the caller has finished its own changes,
    // and it reads the position at that later moment.
    if (resync && project_playing && services_.has_sequence())
        QTimer::singleShot(0, this, [this] { sync_overlay_players(host_.position_ms(), true); });
}

void PreviewController::forget_source_work(const QString &canonical_path) {
    cancel_paused_still_requests(true);
    // The keys are collected first because the second loop removes entries from the map that this
    // one iterates over.
    QStringList stale_proxies;
    for (const auto &[key, job] : _preview_proxy_jobs) {
        const QString &source = job.source_path;
        if (!source.isEmpty() && host_.canonical_media_path(source) == canonical_path) stale_proxies << key;
    }
    for (const QString &key : stale_proxies) {
        _preview_proxy_queue.removeAll(key);
        _preview_proxy_enqueued.remove(key);
        _preview_proxy_jobs.remove(key);
        // A finished proxy may be in use by several runtimes. Each one that points to it loses its
        // preview_source_path, so none goes on using a proxy made from the earlier source.
        if (const QString *proxy = _preview_proxy_results.find(key)) {
            // Copied so that the comparison below does not depend on a pointer into the results
            // map, whose entry is removed afterwards.
            const QString proxy_path = *proxy;
            host_.layers().for_each([&](const QString &, const std::shared_ptr<LayerRuntime> &runtime) {
                if (runtime && runtime->preview_source_path == proxy_path) runtime->preview_source_path.reset();
            });
        }
        _preview_proxy_results.remove(key);
    }
    // The worker carries the key of its job in the "token" property. It is cancelled only if that
    // key is stale; a build for another source continues.
    if (auto *worker = qobject_cast<media::PreviewProxyWorker *>(preview_proxy_worker.data());
        worker && stale_proxies.contains(worker->property("token").toString()))
        worker->cancel();
}

// Only the bookkeeping is reset, and no player is destroyed. Timers already posted still fire, but
// the cleared flags let new work schedule itself. Emptying the eviction queue and its flag also
// lifts the wait that they impose on explicit unloads and deleted clips.
void PreviewController::forget_pending_player_work() {
    _preview_deferred_eviction_queue.clear();
    _preview_deferred_eviction_ids.clear();
    _preview_deferred_eviction_scheduled = false;
    _preview_pending_player_sync.clear();
    _preview_pending_sync_retry_scheduled = false;
    _preview_hot_preroll_ids.clear();
    _preview_cut_tail_ids.clear();
    _preview_cut_release_deadlines.clear();
}

// The bulk detach decides which runtimes it hands back, and those go through the one-at-a-time
// disposal. The queue's return value is not needed, as it turns away null runtimes and those
// without native objects by itself.
void PreviewController::retire_runtimes_for_clear(const QList<std::shared_ptr<LayerRuntime>> &runtimes,
                                                  const QString &label) {
    for (const auto &runtime : detach_preview_runtimes_for_bulk_clear(runtimes, label))
        queue_deleted_preview_runtime_disposal(runtime);
}

void PreviewController::forget_active_clips() {
    _active_preview_ids.clear();
    _active_timeline_ids.clear();
    _preview_preloaded_ids.clear();
    // The rebuild comes out empty only if the clips are already gone, so call this after they have
    // been removed.
    rebuild_timeline_activity_index();  // no clips: an empty, current index
}

// Clears ids only; players and outputs stay as they are. It has to happen before a deleted clip's
// disposal, which leaves the memberships alone so as not to hit a restored clip with the same id.
void PreviewController::forget_clip(const QString &layer_id) {
    _active_preview_ids.remove(layer_id);
    _active_timeline_ids.remove(layer_id);
    _preview_preloaded_ids.remove(layer_id);
    _forget_preview_clip_memberships(layer_id);
}

// Empties what has not started yet, so that nothing new begins during the shutdown. Players are
// not destroyed here, and the retirement queues stay filled for take_pending_teardown to collect.
void PreviewController::drop_pending_work_for_shutdown() {
    if (project_timer) project_timer->stop();
    _pending_preview_seek_ms.reset();
    _paused_still_queue.clear();
    // Raising a generation number lets work that remembers the old one be recognised as outdated:
    // a request started under 4 no longer matches once the value is 5. The two cut generations
    // below work the same way.
    ++_paused_still_generation;
    _preview_proxy_queue.clear();
    _preview_proxy_enqueued.clear();
    ++_preview_cut_audio_generation;
    ++_preview_cut_visual_generation;
    _preview_cut_visual_waits = {};
    _preview_hot_preroll_ids = {};
    _preview_cut_tail_ids = {};
    _preview_cut_release_deadlines = {};
    _preview_deferred_eviction_queue.clear();
    _preview_deferred_eviction_ids = {};
    _preview_deferred_eviction_scheduled = false;
    _preview_pending_player_sync = {};
    _preview_pending_sync_retry_scheduled = false;
}

// Changes the state and mutes the window's own output. It pauses no player and does not touch the
// outputs of the clips.
void PreviewController::mark_stopped_for_shutdown() {
    project_playing = false;
    if (audio_output) audio_output->setMuted(true);
}

// Describes what is in flight, not what is queued: an unload that still waits for its turn leaves
// explicit_unload false. Waiting runtimes are handed over by take_pending_teardown instead.
ShutdownRetirementState PreviewController::retirement_state() const {
    ShutdownRetirementState state;
    state.players = int(_preview_retiring_player_tokens.size());
    state.runtimes = int(_preview_retiring_runtime_ids.size());
    state.explicit_unload = _preview_explicit_unload_active;
    state.deleted_disposal = _deleted_preview_runtime_disposal_active;
    state.detached_audio = _detached_audio_disposal_active;
    return state;
}

// A snapshot by value: reading resets nothing, and later events do not change the returned copy. A
// new counter has to be copied here as well, or it keeps the struct's initial value.
PreviewCounters PreviewController::counters() const {
    PreviewCounters c;
    c.transport_rate_change_total = _transport_rate_change_total;
    c.player_created_total = _preview_player_created_total;
    c.player_destroyed_total = _preview_player_destroyed_total;
    c.player_allocation_blocked_total = _preview_player_allocation_blocked_total;
    c.player_allocation_retry_total = _preview_player_allocation_retry_total;
    c.cut_visual_sink_total = _preview_cut_visual_sink_total;
    c.cut_visual_presented_total = _preview_cut_visual_presented_total;
    c.cut_visual_bridge_total = _preview_cut_visual_bridge_total;
    c.cut_visual_bridge_timeout_total = _preview_cut_visual_bridge_timeout_total;
    c.player_transfer_total = _preview_player_transfer_total;
    c.player_transfer_failed_total = _preview_player_transfer_failed_total;
    c.cut_preload_hit_total = _preview_cut_preload_hit_total;
    c.cut_preload_miss_total = _preview_cut_preload_miss_total;
    c.hot_preroll_started_total = _preview_hot_preroll_started_total;
    c.hot_preroll_ready_total = _preview_hot_preroll_ready_total;
    c.hot_preroll_hit_total = _preview_hot_preroll_hit_total;
    c.hot_preroll_miss_total = _preview_hot_preroll_miss_total;
    c.hot_preroll_slot_blocked_total = _preview_hot_preroll_slot_blocked_total;
    c.hot_preroll_audio_crossfade_total = _preview_hot_preroll_audio_crossfade_total;
    c.hot_preroll_correction_total = _preview_hot_preroll_correction_total;
    c.hot_preroll_final_correction_total = _preview_hot_preroll_final_correction_total;
    c.hot_preroll_backlog_preserved_total = _preview_hot_preroll_backlog_preserved_total;
    c.hot_preroll_handoff_total = _preview_hot_preroll_handoff_total;
    c.hot_tail_release_total = _preview_hot_tail_release_total;
    c.cut_boundary_hold_total = _preview_cut_boundary_hold_total;
    c.cut_deferred_evict_total = _preview_cut_deferred_evict_total;
    c.cut_timeout_release_total = _preview_cut_timeout_release_total;
    c.sync_candidate_total = _preview_sync_candidate_total;
    c.proxy_pause_total = _preview_proxy_pause_total;
    c.proxy_cancel_restart_total = _preview_proxy_cancel_restart_total;
    c.proxy_request_total = _preview_proxy_request_total;
    c.proxy_request_coalesced = _preview_proxy_request_coalesced;
    c.proxy_lightweight_skip_total = _preview_proxy_lightweight_skip_total;
    c.proxy_autobuild_skip_total = _preview_proxy_autobuild_skip_total;
    c.paused_still_request_total = _paused_still_request_total;
    c.paused_still_request_coalesced = _paused_still_request_coalesced;
    c.paused_still_cache_evicted = _paused_still_cache_evicted;
    return c;
}

PreviewDiagnostics PreviewController::diagnostics() const {
    PreviewDiagnostics d;
    d.proxy_profile = preview_profile();
    d.preload_enabled = _preview_preload_enabled;
    d.preload_horizon_ms = _preview_preload_horizon_ms;
    d.active_window_enabled = _preview_active_window_enabled;
    d.last_candidate_count = _preview_last_candidate_count;
    // The counts taken with size() are the present fill and can fall again, unlike the running
    // totals beside them.
    d.proxy_result_count = _preview_proxy_results.size();
    d.proxy_request_total = _preview_proxy_request_total;
    d.proxy_request_coalesced = _preview_proxy_request_coalesced;
    d.proxy_pause_total = _preview_proxy_pause_total;
    d.proxy_cancel_restart_total = _preview_proxy_cancel_restart_total;
    d.still_cache_count = _paused_still_cache.size();
    // The number of stills comes from one map and their bytes from another, so both must hold the
    // same keys for the figures to agree. Sizes of 300 and 700 add 1000 bytes.
    _paused_still_cache_sizes.for_each([&](const QString &, qint64 size) { d.still_cache_bytes += size; });
    d.still_cache_evicted = _paused_still_cache_evicted;
    d.still_request_total = _paused_still_request_total;
    d.still_request_coalesced = _paused_still_request_coalesced;
    d.still_job_count = _paused_still_jobs.size();
    d.proxy_queue_length = _preview_proxy_queue.size();
    d.proxy_autobuild_skip_total = _preview_proxy_autobuild_skip_total;
    d.player_created_total = _preview_player_created_total;
    d.player_destroyed_total = _preview_player_destroyed_total;
    d.player_transfer_total = _preview_player_transfer_total;
    d.player_transfer_failed_total = _preview_player_transfer_failed_total;
    d.player_allocation_blocked_total = _preview_player_allocation_blocked_total;
    d.allocation_active_count_hint = _preview_allocation_active_count_hint;
    return d;
}

// A rate of 1.5 after three changes reads "transport=1.5x changes=3".
QString PreviewController::transport_runtime_text() const {
    return QStringLiteral("transport=") + format_g(_transport_playback_rate) + QStringLiteral("x changes=") +
           QString::number(_transport_rate_change_total);
}

QString PreviewController::players_runtime_text() const {
    // Converts each figure to text, so that the joins below concatenate strings and do not add
    // numbers.
    const auto n = [](qint64 v) { return QString::number(v); };
    // Counts single samples over all keys, not the keys: lists of three and two samples give 5.
    qint64 preroll_samples = 0;
    _preview_hot_preroll_samples.for_each([&](const QString &, const QList<double> &s) { preroll_samples += s.size(); });
    // Builds one line without breaks. Figures joined by a slash are pairs in the order of their
    // label: twelve players created and nine destroyed read "created/destroyed=12/9". For hot the
    // order is hits, then misses, and for slots it is ids in use, then the configured number.
    return QStringLiteral("players active=") + n(_active_preview_ids.size()) + QStringLiteral(" loaded=") +
           n(preview_loaded_player_count()) + QStringLiteral(" objects=") + n(preview_live_player_count()) +
           QStringLiteral(" created/destroyed=") + n(_preview_player_created_total) + u'/' +
           n(_preview_player_destroyed_total) + QStringLiteral(" retiring=") + n(_preview_retiring_player_tokens.size()) +
           QStringLiteral(" pending-sync=") + n(_preview_pending_player_sync.size()) +
           QStringLiteral(" alloc-block/retry=") + n(_preview_player_allocation_blocked_total) + u'/' +
           n(_preview_player_allocation_retry_total) + QStringLiteral(" cut-transfer=") +
           n(_preview_player_transfer_total) + u'/' + n(_preview_player_transfer_failed_total) +
           QStringLiteral(" cut-preload=") + n(_preview_cut_preload_hit_total) + u'/' +
           n(_preview_cut_preload_miss_total) + QStringLiteral(" hot=") + n(_preview_hot_preroll_hit_total) + u'/' +
           n(_preview_hot_preroll_miss_total) + QStringLiteral("/ready=") + n(_preview_hot_preroll_ready_total) +
           QStringLiteral("/start=") + n(_preview_hot_preroll_started_total) + QStringLiteral(" slots=") +
           n(_preview_hot_preroll_ids.size()) + u'/' + n(_preview_hot_preroll_slots) + QStringLiteral(" block=") +
           n(_preview_hot_preroll_slot_blocked_total) + QStringLiteral(" corr=") +
           n(_preview_hot_preroll_correction_total) + QStringLiteral("/final=") +
           n(_preview_hot_preroll_final_correction_total) + QStringLiteral(" keep=") +
           n(_preview_hot_preroll_backlog_preserved_total) + QStringLiteral(" handoff=") +
           n(_preview_hot_preroll_handoff_total) + QStringLiteral(" audio-xf=") +
           n(_preview_hot_preroll_audio_crossfade_total) + QStringLiteral(" tail=") +
           n(_preview_hot_tail_release_total) + QStringLiteral(" hold=") + n(_preview_cut_boundary_hold_total) +
           QStringLiteral(" defer-evict=") + n(_preview_cut_deferred_evict_total) + QStringLiteral("/pending=") +
           n(_preview_deferred_eviction_ids.size()) + QStringLiteral(" timeout=") +
           n(_preview_cut_timeout_release_total) + QStringLiteral(" lead=") + n(_preview_hot_preroll_last_lead_ms) +
           QStringLiteral("ms/samples=") + n(preroll_samples) + QStringLiteral(" visual=") +
           n(_preview_cut_visual_sink_total) + QStringLiteral("/present=") + n(_preview_cut_visual_presented_total) +
           QStringLiteral("/bridge=") + n(_preview_cut_visual_bridge_total) + QStringLiteral("/bridge-timeout=") +
           n(_preview_cut_visual_bridge_timeout_total);
}

PreviewController::PendingTeardown PreviewController::take_pending_teardown() {
    PendingTeardown pending;
    // The exchange hands the runtimes to the caller and leaves the member empty, so a disposal
    // timer that is still posted finds nothing to do. A deletion in progress is included, since
    // its runtime stays at the head of the queue until it is destroyed.
    pending.deleted_runtimes = std::exchange(_deleted_preview_runtime_queue, {});
    _deleted_preview_runtime_disposal_scheduled = false;
    _deleted_preview_runtime_disposal_active = false;
    pending.detached_audio = std::exchange(_detached_audio_disposal_queue, {});
    _detached_audio_disposal_scheduled = false;
    _detached_audio_disposal_active = false;
    // The queue is emptied before the loop begins, and the fallback choice is dropped. An unload
    // already in progress is not in this list because it left the queue when it started; its
    // active flag therefore stays set, and retirement_state() goes on reporting it.
    for (const auto &[runtime, fallback] : std::exchange(_preview_explicit_unload_queue, {}))
        pending.explicit_unloads.append(runtime);
    // Without their ids, entries of this queue would also be skipped as stale by the unload
    // processor.
    _preview_explicit_unload_runtime_ids.clear();
    return pending;
}

namespace {
// A template because the id sets need not share one type. Inserting a present id or removing an
// absent one changes nothing, so tests can repeat a call.
template <typename Set>
void set_membership(Set &set, const QString &id, bool member) {
    if (member)
        set.insert(id);
    else
        set.remove(id);
}
}  // namespace

// Edits the set directly, without creating a player or starting a sync. The next two setters do
// the same for their own sets.
void PreviewController::set_audio_active_for_test(const QString &layer_id, bool active) {
    set_membership(_preview_active_audio_ids, layer_id, active);
}

void PreviewController::set_audio_sync_group_member_for_test(const QString &layer_id, bool member) {
    set_membership(_preview_audio_sync_group_ids, layer_id, member);
}

void PreviewController::set_detached_audio_for_test(const QString &layer_id, bool detached) {
    set_membership(_preview_detached_audio_ids, layer_id, detached);
}

void PreviewController::add_proxy_work_for_test(const QString &key, const PreviewProxyJob &job,
                                                const QString &result_path) {
    // An empty result path leaves the job without a result, which gives a test a build that is
    // still pending.
    if (!result_path.isEmpty()) _preview_proxy_results.insert_or_assign(key, result_path);
    _preview_proxy_jobs.insert_or_assign(key, job);
    // The list accepts duplicates while the set does not: adding the same key twice gives two
    // queue entries and one enqueued id. forget_source_work copes with that by removing all
    // matching entries.
    _preview_proxy_queue.append(key);
    _preview_proxy_enqueued.insert(key);
}

// Fills both maps under the same key, as diagnostics() takes the count from the first and the
// bytes from the second. No file is created, and the size is taken as given.
void PreviewController::add_paused_still_for_test(const QString &cache_key, const QString &path, qint64 bytes) {
    _paused_still_cache.insert_or_assign(cache_key, path);
    _paused_still_cache_sizes.insert_or_assign(cache_key, bytes);
}

}  // namespace velmora
