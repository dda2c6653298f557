// The explicit unload queue and the deleted-clip disposal queue
// (preview_controller.h, "Explicit unloads and deleted clips").  Both hand
// their runtimes to the producer-first destruction of player_teardown.cpp
// and share its one-destruction-at-a-time rule with the eviction queue:
// each processor waits while another item is in flight anywhere.
#include "playback/preview_controller.h"

#include <QTimer>

namespace velmora {

namespace {

// The address serves as the key in the retirement id sets. An address can be reused once its
// object is freed, so an id must not outlive its runtime: the queue entry, then the captured
// shared_ptr, keep it alive until the id is removed.
quintptr retirement_identity(const void *object) { return reinterpret_cast<quintptr>(object); }

// One remaining player or output is enough. A runtime with none of the four has nothing to tear
// down, and both entry points turn it away.
bool retirement_holds_native(const LayerRuntime &runtime) {
    return runtime.player || runtime.audio_output || runtime.detached_audio_player || runtime.detached_audio_output;
}

// Each call ignores objects that are already gone.
void retirement_quiesce(LayerRuntime &runtime, bool pause_players) {
    if (runtime.audio_output) runtime.audio_output->setMuted(true);
    if (runtime.detached_audio_output) runtime.detached_audio_output->setMuted(true);
    // With pause_players false the players run on, muted and hidden. The deleted queue starts that
    // way and calls again with true when the disposal begins.
    if (pause_players) {
        if (runtime.player) runtime.player->pause();
        if (runtime.detached_audio_player) runtime.detached_audio_player->pause();
    }
    if (runtime.item) runtime.item->setVisible(false);
}

// The RETRY values say how long a processor sleeps before it looks again at a busy state; the NEXT
// values are the gap left between one finished item and the next.
constexpr int EXPLICIT_UNLOAD_RETRY_MS = 64;
constexpr int EXPLICIT_UNLOAD_NEXT_MS = 32;
constexpr int EXPLICIT_UNLOAD_HIDE_TIMEOUT_MS = 640;
constexpr int DELETED_DISPOSAL_RETRY_MS = 160;
constexpr int DELETED_DISPOSAL_NEXT_MS = 64;
constexpr int DELETED_DISPOSAL_HIDE_TIMEOUT_MS = 480;

}  // namespace

// ---------------------------------------------------------------------------
// Explicit unload

void PreviewController::destroy_preview_player(const std::shared_ptr<LayerRuntime> &runtime, bool show_fallback) {
    // Rejected calls change nothing, not even the thumbnail.
    if (!runtime || services_.shutdown_in_progress() || _preview_bulk_retirement_requested ||
        _preview_bulk_retirement_in_progress || !retirement_holds_native(*runtime))
        return;
    if (show_fallback && runtime->item) runtime->item->show_thumbnail(true);
    const quintptr id = retirement_identity(runtime.get());
    // The id stays in the set from queueing until _finish_explicit_preview_unload, so a second
    // request for the same runtime adds no entry, and the first entry's show_fallback stays in
    // force.
    if (_preview_explicit_unload_runtime_ids.contains(id) || _preview_retiring_runtime_ids.contains(id)) return;
    _preview_explicit_unload_runtime_ids.insert(id);
    _preview_explicit_unload_queue.append({runtime, show_fallback});
    const QString &layer_id = runtime->state.layer_id;
    // The clip leaves these sets before its player is gone, so it does not count as active or
    // preloaded while it waits in the queue.
    _active_preview_ids.remove(layer_id);
    _preview_preloaded_ids.remove(layer_id);
    _forget_preview_clip_memberships(layer_id);
    retirement_quiesce(*runtime, true);
    // While an unload is active no timer is needed: its finish step schedules the next run if the
    // queue has entries.
    if (!_preview_explicit_unload_active)
        QTimer::singleShot(0, this, &PreviewController::_process_explicit_preview_unload_queue);
}

void PreviewController::_process_explicit_preview_unload_queue() {
    // These cases end the run without a new timer. An active unload continues the queue from its
    // finish step, and an empty queue is started again by the next destroy_preview_player.
    if (services_.shutdown_in_progress() || _preview_explicit_unload_active || _preview_bulk_retirement_requested ||
        _preview_bulk_retirement_in_progress || _preview_explicit_unload_queue.isEmpty())
        return;
    // Evictions block even while they merely wait, but a deleted runtime blocks only once its
    // disposal is active. Explicit unloads can therefore overtake waiting deletions.
    if (!_preview_retiring_player_tokens.isEmpty() || !_preview_retiring_runtime_ids.isEmpty() ||
        _deleted_preview_runtime_disposal_active || _preview_deferred_eviction_scheduled ||
        !_preview_deferred_eviction_queue.isEmpty() || _detached_audio_disposal_active) {
        QTimer::singleShot(EXPLICIT_UNLOAD_RETRY_MS, this, &PreviewController::_process_explicit_preview_unload_queue);
        return;
    }
    const auto [runtime, show_fallback] = _preview_explicit_unload_queue.takeFirst();
    // An entry whose id is no longer in the set is stale and is dropped; the next one gets its own
    // pass through the event loop.
    if (!runtime || !_preview_explicit_unload_runtime_ids.contains(retirement_identity(runtime.get()))) {
        QTimer::singleShot(0, this, &PreviewController::_process_explicit_preview_unload_queue);
        return;
    }
    // Set before the wait and held until the finish step, across both asynchronous stages. Until
    // then the deleted queue holds back and retirement_state() reports the unload.
    _preview_explicit_unload_active = true;
    wait_for_preview_retirement_boundary(
        [this, runtime = runtime, show_fallback = show_fallback] {
            // The runtime has already left the queue, so the shared_ptr captured by these
            // callbacks carries it through the wait and the destruction.
            _destroy_preview_player_playback_safe(runtime, true, QStringLiteral("explicit-unload"), {},
                                                  [this, runtime, show_fallback] {
                                                      _finish_explicit_preview_unload(runtime, show_fallback);
                                                  });
        },
        QStringLiteral("explicit-unload-hide:") + runtime->state.layer_id,
        {runtime->player, runtime->detached_audio_player}, 2, EXPLICIT_UNLOAD_HIDE_TIMEOUT_MS);
}

void PreviewController::_finish_explicit_preview_unload(const std::shared_ptr<LayerRuntime> &runtime,
                                                        bool show_fallback) {
    const quintptr id = retirement_identity(runtime.get());
    // Id and flag are released before anything else, so the runtime can be queued again and the
    // next item can start.
    _preview_explicit_unload_runtime_ids.remove(id);
    _preview_explicit_unload_active = false;
    const QString layer_id = runtime->state.layer_id;
    // Pointers are compared because an id can come back with another runtime. If clip "a" is
    // deleted and recreated during the unload, the lookup finds the new runtime, the pointers
    // differ, and only the old runtime's item is removed.
    const auto *current = host_.layers().find(layer_id);
    if (!current || current->get() != runtime.get()) {
        // Deleted or replaced meanwhile: its item is an orphan on the canvas.
        if (runtime->item) host_.remove_canvas_item(*runtime);
    } else if (!services_.shutdown_in_progress()) {
        if (show_fallback && runtime->item) runtime->item->show_thumbnail(true);
        // A weak pointer, so that the pending timer does not prolong the runtime's life.
        const std::weak_ptr<LayerRuntime> weak = runtime;
        QTimer::singleShot(0, this, [this, weak, layer_id, id] {
            const auto still = weak.lock();
            const auto *found = host_.layers().find(layer_id);
            // The checks are repeated because the clip may have been deleted, replaced or queued
            // for another unload before this timer fires.
            if (!still || !found || found->get() != still.get() || _preview_explicit_unload_runtime_ids.contains(id) ||
                services_.shutdown_in_progress())
                return;
            sync_overlay_players(host_.position_ms(), true);
        });
    }
    if (!_preview_explicit_unload_queue.isEmpty() && !services_.shutdown_in_progress())
        QTimer::singleShot(EXPLICIT_UNLOAD_NEXT_MS, this, &PreviewController::_process_explicit_preview_unload_queue);
}

// ---------------------------------------------------------------------------
// Deleted-clip disposal

bool PreviewController::queue_deleted_preview_runtime_disposal(const std::shared_ptr<LayerRuntime> &runtime) {
    // True tells the caller that the native objects are taken care of, by this queue or by the
    // bulk retirement; false means there was nothing to dispose of.
    if (!runtime) return false;
    // A running bulk detach destroys it with everything else.
    if (_preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress)
        return retirement_holds_native(*runtime);
    if (!retirement_holds_native(*runtime)) return false;
    // A repeated request counts as accepted but adds no second entry.
    if (_deleted_preview_runtime_queue.contains(runtime)) return true;
    // Silent and out of sight at once; during playback the players keep
    // running unseen, as pausing or destroying them would cost the pass.
    retirement_quiesce(*runtime, false);
    _deleted_preview_runtime_queue.append(runtime);
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(QStringLiteral("deleted-player-queued layer=%1 pending=%2")
                                         .arg(runtime->state.layer_id)
                                         .arg(_deleted_preview_runtime_queue.size()));
    // The flag keeps one timer pending at a time; the processor clears it on entry and sets it
    // again when it has to retry.
    if (!_deleted_preview_runtime_disposal_scheduled) {
        _deleted_preview_runtime_disposal_scheduled = true;
        QTimer::singleShot(0, this, &PreviewController::_process_deleted_preview_runtime_disposal);
    }
    return true;
}

void PreviewController::_process_deleted_preview_runtime_disposal() {
    _deleted_preview_runtime_disposal_scheduled = false;
    if (_deleted_preview_runtime_queue.isEmpty() || services_.shutdown_in_progress()) return;
    // Unlike explicit unloads, deletions also wait for playback to stop and for a project restore
    // to end. The check is repeated by timer until everything is idle.
    if (project_playing || host_.project_restore_busy() || !_preview_retiring_player_tokens.isEmpty() ||
        _preview_explicit_unload_active || _preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress ||
        _preview_deferred_eviction_scheduled || !_preview_deferred_eviction_queue.isEmpty() ||
        _deleted_preview_runtime_disposal_active || _detached_audio_disposal_active) {
        _deleted_preview_runtime_disposal_scheduled = true;
        QTimer::singleShot(DELETED_DISPOSAL_RETRY_MS, this, &PreviewController::_process_deleted_preview_runtime_disposal);
        return;
    }
    // The entry is read but not removed. It stays at the head until its destruction is complete,
    // so a shutdown or bulk detach can still find it in the queue.
    const std::shared_ptr<LayerRuntime> runtime = _deleted_preview_runtime_queue.first();
    _deleted_preview_runtime_disposal_active = true;
    // The second quiesce also pauses the players, which may have been left running when the clip
    // was queued.
    retirement_quiesce(*runtime, true);
    wait_for_preview_retirement_boundary([this] { _detach_deleted_preview_runtime_disposal(); },
                                         QStringLiteral("deleted-hide:") + runtime->state.layer_id,
                                         {runtime->player, runtime->detached_audio_player}, 2,
                                         DELETED_DISPOSAL_HIDE_TIMEOUT_MS);
}

void PreviewController::_detach_deleted_preview_runtime_disposal() {
    if (services_.shutdown_in_progress()) {
        // The shutdown takes the still-queued runtime over.
        _deleted_preview_runtime_disposal_active = false;
        return;
    }
    if (_deleted_preview_runtime_queue.isEmpty()) {
        // A bulk detach took it.
        _deleted_preview_runtime_disposal_active = false;
        // The finish step runs even without a runtime, because it also restarts evictions that
        // were waiting.
        _finish_deleted_preview_runtime_disposal();
        return;
    }
    const std::shared_ptr<LayerRuntime> runtime = _deleted_preview_runtime_queue.first();
    // The clip's memberships were cleared when it was deleted; clearing them
    // again could strike a clip of the same id that an undo brought back.
    _destroy_preview_player_playback_safe(
        runtime, false, QStringLiteral("deleted"),
        [this, runtime] {
            if (runtime->item) host_.remove_canvas_item(*runtime);
        },
        [this, runtime] {
            // Normally the runtime is still at the head. If the queue was changed or emptied
            // meanwhile, removeOne searches for it and does nothing when it is absent, so no other
            // entry is lost.
            if (!_deleted_preview_runtime_queue.isEmpty() && _deleted_preview_runtime_queue.first() == runtime)
                _deleted_preview_runtime_queue.removeFirst();
            else
                _deleted_preview_runtime_queue.removeOne(runtime);
            _finish_deleted_preview_runtime_disposal();
        });
}

void PreviewController::_finish_deleted_preview_runtime_disposal() {
    _deleted_preview_runtime_disposal_active = false;
    if (services_.shutdown_in_progress()) return;
    // Remaining deletions go first; waiting evictions get their timer only when this queue is
    // empty.
    if (!_deleted_preview_runtime_queue.isEmpty()) {
        if (!_deleted_preview_runtime_disposal_scheduled) {
            _deleted_preview_runtime_disposal_scheduled = true;
            QTimer::singleShot(DELETED_DISPOSAL_NEXT_MS, this,
                               &PreviewController::_process_deleted_preview_runtime_disposal);
        }
    } else if (!_preview_deferred_eviction_queue.isEmpty() && !_preview_deferred_eviction_scheduled) {
        // Both processors in this file read this flag and hold back while the eviction run is
        // pending.
        _preview_deferred_eviction_scheduled = true;
        QTimer::singleShot(DELETED_DISPOSAL_NEXT_MS, this, &PreviewController::_process_preview_player_eviction_queue);
    }
}

}  // namespace velmora
