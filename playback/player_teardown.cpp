// Retiring preview players (preview_controller.h, "Player teardown"): the
// deferred eviction of idle players, the producer-first destruction every
// retirement uses, the tracker of players whose destruction is awaited, the
// presentation fence placed before each native step, and the bulk detach a
// project clear runs before it drops its runtimes.
//
// Why so careful: a player deleted while its canvas item's video output is
// still fed, or while it plays, can leave the scene drawing a dead frame
// or the media backend tearing down mid-frame.  Every step therefore waits
// for the canvas to present (or for a time-out) and for the player to be
// paused, one destruction at a time.
#include "playback/preview_controller.h"

#include "core/errors.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>
#include <utility>

namespace velmora {

namespace {

// The address serves as a key in the token and runtime-id sets. It is never turned back into a
// pointer, and it must leave a set when its object ends, because a later object may get the same
// address.
quintptr identity(const void *object) { return reinterpret_cast<quintptr>(object); }

// Fence timings.
constexpr int FENCE_POLL_MS = 16;
// Floor for every fence: a caller that asks for 10 ms still gets 64, which leaves room for several
// polls.
constexpr int FENCE_MINIMUM_TIMEOUT_MS = 64;
// Used only when the host reports no presentation serial: this much elapsed time then stands in
// for the counted swaps.
constexpr int FENCE_LEGACY_READY_MS = 32;
constexpr int EVICTION_HIDE_TIMEOUT_MS = 480;
constexpr int DEAD_PRODUCER_TIMEOUT_MS = 640;
constexpr int BULK_FENCE_TIMEOUT_MS = 800;
// In seconds, unlike the millisecond constants around it, because `run_nested_until` adds it to a
// clock that counts seconds.
constexpr double BULK_PRIOR_WAIT_SECONDS = 5.0;
constexpr int BULK_PAUSE_STEP_MS = 8;
// Queue pacing.
constexpr int EVICTION_RETRY_MS = 64;
constexpr int EVICTION_NEXT_MS = 48;

// The null test matters because callers pass QPointers, which turn null once the output is
// deleted.
void mute(QAudioOutput *output) {
    if (output) output->setMuted(true);
}

void pause(QMediaPlayer *player) {
    if (player) player->pause();
}

// Runs a nested loop (user input excluded) until `done` holds, polling on
// the next turn and then every `poll_ms`, or until `limit_seconds` of
// `now()` passed.  Returns whether `done` held.
bool run_nested_until(QObject *context, const std::function<bool()> &done, int poll_ms,
                      const std::function<double()> &now, double limit_seconds) {
    // When the condition already holds no loop is started, so no other event is handled in
    // between.
    if (done()) return true;
    const double deadline = now() + limit_seconds;
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(poll_ms);
    // The lambdas capture locals by reference. That holds because `exec` blocks until the loop
    // ends, and the timer and the loop, destroyed on return, take their pending calls with them.
    QObject::connect(&poll, &QTimer::timeout, context, [&] {
        if (done() || now() >= deadline) loop.quit();
    });
    // The first check is posted instead of made here, because a `quit` before `exec` has no effect
    // and the loop would then miss it.
    QTimer::singleShot(0, &loop, [&] {
        if (done() || now() >= deadline) loop.quit();
        else poll.start();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // Asked once more instead of remembering why the loop ended, so a condition that came true
    // right at the deadline still counts as met.
    return done();
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared steps

void PreviewController::_forget_preview_clip_memberships(const QString &layer_id) {
    // Covers the pre-roll, cut and audio bookkeeping of one clip. The active and preloaded sets
    // and the deferred eviction ids are left alone; the teardown that calls this removes the
    // eviction id itself.
    _preview_hot_preroll_ids.remove(layer_id);
    _preview_cut_tail_ids.remove(layer_id);
    _preview_cut_release_deadlines.remove(layer_id);
    _preview_audio_sync_pending_ids.remove(layer_id);
    _preview_active_audio_ids.remove(layer_id);
    _preview_audio_sync_group_ids.remove(layer_id);
    _preview_detached_audio_ids.remove(layer_id);
    _preview_audio_sync_offsets.remove(layer_id);
    _preview_audio_sync_scores.remove(layer_id);
}

void PreviewController::wait_for_preview_retirement_boundary(std::function<void()> callback, const QString &label,
                                                             const QList<QPointer<QMediaPlayer>> &players,
                                                             int minimum_swaps, int timeout_ms) {
    struct Fence {
        qint64 baseline = 0;
        qint64 required = 0;
        bool available = false;
        double started = 0.0;
        double timeout_ms = 0.0;
        bool completed = false;
        QList<QPointer<QMediaPlayer>> players;
        QString label;
        std::function<void()> callback;
    };
    auto fence = std::make_shared<Fence>();
    // The serial is read before the update is requested, so presentations that happened earlier do
    // not count. With a serial of 100 and two swaps asked for, the fence needs 102; a
    // `minimum_swaps` of 0 is raised to 1.
    const std::optional<qint64> serial = host_.presentation_serial();
    fence->available = serial.has_value();
    fence->baseline = serial.value_or(0);
    fence->required = fence->baseline + std::max(1, minimum_swaps);
    fence->started = services_.now();
    fence->timeout_ms = std::max(FENCE_MINIMUM_TIMEOUT_MS, timeout_ms);
    fence->players = players;
    fence->label = label;
    fence->callback = std::move(callback);
    if (fence->available) host_.request_presentation_update();
    // The fence checks itself through a chain of single-shot timers and does not block the caller.
    // The timers belong to the controller, so if it is destroyed first the callback is not run.
    auto poll = std::make_shared<std::function<void()>>();
    // The poll holds itself only through the timers it schedules.
    *poll = [this, fence, weak_poll = std::weak_ptr<std::function<void()>>(poll)] {
        if (fence->completed) return;
        // If the serial is reported at the start but not later, the baseline is used instead. That
        // reads as zero swaps, and the fence can then end only by its time-out.
        const qint64 current = host_.presentation_serial().value_or(fence->baseline);
        const bool swapped = fence->available && current >= fence->required;
        // A player that has been deleted counts as quiet, and so does an empty list, which leaves
        // the fence to depend on swaps or time alone.
        const bool quiescent = std::all_of(fence->players.begin(), fence->players.end(), [](const auto &player) {
            return !player || player->playbackState() != QMediaPlayer::PlayingState;
        });
        // Elapsed time to the microsecond, so that a wait of exactly its
        // limit counts as reached whatever the clock's binary fractions.
        const double elapsed_ms = std::round((services_.now() - fence->started) * 1e6) / 1e3;
        // The time-out overrides the other conditions: the callback then runs even if a player is
        // still playing. The rounding above turns 0.0639999996 s into 64000 microseconds, thus
        // 64.0 ms, which meets a 64 ms limit.
        const bool timed_out = elapsed_ms >= fence->timeout_ms;
        const bool legacy_ready = !fence->available && elapsed_ms >= FENCE_LEGACY_READY_MS;
        if ((quiescent && (swapped || legacy_ready)) || timed_out) {
            fence->completed = true;
            // The logged result names the swap first. A fence that timed out with enough swaps but
            // a player still playing is logged as result=swap with quiescent=0, so both fields
            // have to be read together.
            if (host_.performance_monitor_enabled())
                services_.append_performance_log(
                    QStringLiteral("player-retirement-boundary label=%1 result=%2 swaps=%3 quiescent=%4")
                        .arg(fence->label,
                             swapped        ? QStringLiteral("swap")
                             : legacy_ready ? QStringLiteral("legacy")
                                            : QStringLiteral("timeout"))
                        .arg(std::max<qint64>(0, current - fence->baseline))
                        .arg(quiescent ? 1 : 0));
            fence->callback();
            return;
        }
        // Another presentation is requested at each poll, since an idle canvas might otherwise
        // draw nothing and the serial would stand still.
        if (fence->available) host_.request_presentation_update();
        if (const auto again = weak_poll.lock()) QTimer::singleShot(FENCE_POLL_MS, this, [again] { (*again)(); });
    };
    QTimer::singleShot(0, this, [poll] { (*poll)(); });
}

// Registers interest in a player's end but does not delete it; the caller does that afterwards.
// With no player the completion is posted to the next turn, so it does not run inside this call.
void PreviewController::track_retiring_preview_player(QObject *player, std::function<void()> completion) {
    if (!player) {
        if (completion) QTimer::singleShot(0, this, std::move(completion));
        return;
    }
    const quintptr token = identity(player);
    // Stored before the early return below, so a second caller for an already tracked player still
    // has its completion run when that player ends.
    if (completion) _preview_retiring_player_callbacks[token].append(std::move(completion));
    if (_preview_retiring_player_tokens.contains(token)) return;  // one connection per player
    _preview_retiring_player_tokens.insert(token);
    // A media player cuts every connection of its own signals as its
    // destruction begins, its `destroyed` among them: a child object's
    // `destroyed`, sent as the player deletes its children, reports the
    // player's end instead.
    auto *sentinel = new QObject(player);
    connect(sentinel, &QObject::destroyed, this, [this, token] { _on_retiring_preview_player_destroyed(token); });
}

void PreviewController::_on_retiring_preview_player_destroyed(quintptr token) {
    // The token and its callbacks are removed before any callback runs. A callback therefore sees
    // this player as gone, and can track a new player that received the same address without
    // mixing the two.
    _preview_retiring_player_tokens.remove(token);
    const QList<std::function<void()>> callbacks = _preview_retiring_player_callbacks.take(token);
    for (const auto &callback : callbacks) {
        try {
            callback();
        } catch (const std::exception &error) {
            // One failing step must not strand the others waiting here.
            if (host_.performance_monitor_enabled())
                services_.append_performance_log(QStringLiteral("player-retirement-callback-error type=%1 message=%2")
                                                 .arg(QString::fromLatin1(typeid(error).name()),
                                                      QString::fromUtf8(error.what())));
        }
    }
    // Queues that waited for this destruction move on.
    if (!_deleted_preview_runtime_queue.isEmpty() && !_deleted_preview_runtime_disposal_active &&
        !_deleted_preview_runtime_disposal_scheduled) {
        _deleted_preview_runtime_disposal_scheduled = true;
        QTimer::singleShot(0, this, &PreviewController::_process_deleted_preview_runtime_disposal);
    }
    // An eviction in flight keeps the scheduled flag set, so the end of its own player does not
    // start the next eviction here. That one follows from its completion, after the dead-producer
    // fence.
    if (!_preview_deferred_eviction_queue.isEmpty() && !_preview_deferred_eviction_scheduled) {
        _preview_deferred_eviction_scheduled = true;
        QTimer::singleShot(0, this, &PreviewController::_process_preview_player_eviction_queue);
    }
    if (!_preview_explicit_unload_queue.isEmpty() && !_preview_explicit_unload_active)
        QTimer::singleShot(0, this, &PreviewController::_process_explicit_preview_unload_queue);
    // The destruction has lowered the number of live players, so a clip that waits at the hard cap
    // may now get its slot.
    schedule_pending_preview_sync_retry();
}

// Retires the players of one runtime as a chain of callbacks: mute and disconnect, delete the
// primary player, delete a separate detached one, clear the runtime's references, wait for the
// canvas, then delete the outputs. The call returns long before the chain ends; `completion` marks
// the end. `before_native_delete` runs just before the outputs are deleted, when the players are
// already gone.
void PreviewController::_destroy_preview_player_playback_safe(const std::shared_ptr<LayerRuntime> &runtime,
                                                              bool clear_global_state, const QString &reason,
                                                              std::function<void()> before_native_delete,
                                                              std::function<void()> completion) {
    if (!runtime) return;
    const double started = services_.now();
    const quintptr runtime_id = identity(runtime.get());
    // The objects are captured now, so that later steps act on what the runtime held at the start
    // and not on what it holds by then.
    const QPointer<QMediaPlayer> player = runtime->player;
    const QPointer<QAudioOutput> output = runtime->audio_output;
    const QPointer<QMediaPlayer> detached = runtime->detached_audio_player;
    const QPointer<QAudioOutput> detached_output = runtime->detached_audio_output;
    // With nothing native to retire both hooks run inside this call, without a fence, so a caller
    // must be ready for `completion` to run before the call returns. The destroyed total is not
    // raised.
    if (!player && !output && !detached && !detached_output) {
        _preview_retiring_runtime_ids.remove(runtime_id);
        if (before_native_delete) before_native_delete();
        if (completion) completion();
        return;
    }
    // The id stays in the set until the finalise step, longer than the player's own token.
    // Meanwhile new evictions of this runtime are refused and a bulk detach waits.
    _preview_retiring_runtime_ids.insert(runtime_id);
    _disconnect_preview_player_signals(player);
    mute(output);
    mute(detached_output);
    const QString layer_id = runtime->state.layer_id;
    if (clear_global_state) {
        _forget_preview_clip_memberships(layer_id);
        // Dropping the eviction id this early does not let the clip be queued twice, because its
        // runtime id is still in the retiring set.
        _preview_deferred_eviction_ids.remove(layer_id);
    }

    // Finalise: the outputs go once the dead player was presented away.
    auto finalize = [this, runtime, runtime_id, output, detached_output, layer_id, reason, started,
                     before_native_delete = std::move(before_native_delete),
                     completion = std::move(completion)] {
        if (before_native_delete) before_native_delete();
        if (output) output->deleteLater();
        if (detached_output && detached_output != output) detached_output->deleteLater();
        // Released before `completion` runs, so the next step that it starts no longer finds this
        // runtime marked as retiring.
        _preview_retiring_runtime_ids.remove(runtime_id);
        ++_preview_player_destroyed_total;
        host_.record_operation_metric(QStringLiteral("player-destroy-producer-first"), started,
                                      QStringLiteral("layer=%1 reason=%2").arg(layer_id, reason), 5.0);
        if (completion) completion();
        const auto *current = host_.layers().find(layer_id);
        // No new pass is asked for when the clip was removed or given another runtime, when an
        // explicit unload covers it, or during shutdown or a bulk detach.
        if (!current || current->get() != runtime.get() || _preview_explicit_unload_runtime_ids.contains(runtime_id) ||
            services_.shutdown_in_progress() || _preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress)
            return;
        // The clip lives on without its player: the next pass decides anew.
        const std::weak_ptr<LayerRuntime> weak = runtime;
        // The weak pointer keeps this posted call from prolonging the runtime's life. The
        // conditions are tested again because the clip may be removed, or retired anew, before the
        // next turn.
        QTimer::singleShot(0, this, [this, weak, layer_id, runtime_id] {
            const auto still = weak.lock();
            const auto *found = host_.layers().find(layer_id);
            if (!still || !found || found->get() != still.get() || _preview_retiring_runtime_ids.contains(runtime_id) ||
                services_.shutdown_in_progress())
                return;
            sync_overlay_players(host_.position_ms(), true);
        });
    };
    // Publish the dead player: nothing refers to it any more.
    auto publish = [this, runtime, player, output, detached, detached_output, layer_id, reason,
                    finalize = std::move(finalize)]() mutable {
        // Each reference is cleared only while it still equals the one captured at the start, so
        // one that was replaced during the wait is kept.
        if (runtime->player == player) runtime->player.clear();
        if (runtime->audio_output == output) runtime->audio_output.clear();
        if (runtime->detached_audio_player == detached) runtime->detached_audio_player.clear();
        if (runtime->detached_audio_output == detached_output) runtime->detached_audio_output.clear();
        // PlayerSerials hands out numbers from 1 upwards, so 0 matches none of them.
        runtime->player_serial = 0;
        runtime->detached_audio_source_path.reset();
        runtime->detached_audio_loaded = false;
        runtime->detached_audio_track.reset();
        runtime->detached_audio_last_volume.reset();
        runtime->detached_audio_last_muted.reset();
        runtime->detached_audio_offset_ms = 0;
        runtime->detached_audio_score = 0.0;
        runtime->detached_audio_last_seek_at = 0.0;
        runtime->detached_audio_seek_lead_ms = 0;
        runtime->detached_audio_seek_judged = true;
        runtime->media_loaded = false;
        runtime->pending_seek_ms.reset();
        runtime->pending_play_after_load = false;
        runtime->reset_player_sync_fields();
        runtime->pitch_compensation_enabled = false;
        _reset_cut_preroll_runtime(runtime, false, false);
        if (runtime->item) runtime->item->set_player(nullptr);
        // The players are gone, so none is passed to watch. The fence waits for two presentations
        // of the item without a producer, or for 640 ms, before the outputs are deleted.
        wait_for_preview_retirement_boundary(std::move(finalize),
                                             reason + QStringLiteral("-dead-producer:") + layer_id, {}, 2,
                                             DEAD_PRODUCER_TIMEOUT_MS);
    };
    // Producer first: the primary player, then a separate detached one.
    auto after_primary = [this, player, detached, publish = std::move(publish)]() mutable {
        // A detached pointer can name the same object as the primary one, or be null because its
        // object is gone. In both cases there is no second deletion to await.
        if (!detached || detached == player) {
            publish();
            return;
        }
        track_retiring_preview_player(detached, std::move(publish));
        detached->deleteLater();
    };
    // A runtime may hold an output without a primary player. The chain then goes straight on to
    // the detached player or to clearing the references.
    if (!player) {
        after_primary();
        return;
    }
    // The item keeps the player as its sink's producer until it is gone.
    track_retiring_preview_player(player, std::move(after_primary));
    player->deleteLater();
}

// ---------------------------------------------------------------------------
// Deferred eviction

bool PreviewController::queue_preview_player_eviction(const std::shared_ptr<LayerRuntime> &runtime,
                                                      const QString &reason) {
    // Returns true only if the clip was newly queued; false leaves everything as it was. Clips in
    // use for playback, pre-roll or a cut are refused, as are those already on their way out.
    // Preloaded clips are not tested here: they can be queued, and are dropped at their turn if
    // still preloaded.
    if (!runtime || !runtime->player || services_.shutdown_in_progress() || _preview_bulk_retirement_requested ||
        _preview_bulk_retirement_in_progress)
        return false;
    const QString layer_id = runtime->state.layer_id;
    const quintptr runtime_id = identity(runtime.get());
    if (_active_preview_ids.contains(layer_id) || _preview_hot_preroll_ids.contains(layer_id) ||
        _preview_cut_tail_ids.contains(layer_id) || _preview_cut_release_deadlines.contains(layer_id) ||
        _preview_deferred_eviction_ids.contains(layer_id) || _preview_explicit_unload_runtime_ids.contains(runtime_id) ||
        _preview_retiring_runtime_ids.contains(runtime_id))
        return false;
    _preview_deferred_eviction_ids.insert(layer_id);
    // The entry shares ownership of the runtime, so it stays valid if the clip is removed while
    // queued. The identity test at its turn then drops it.
    _preview_deferred_eviction_queue.append({layer_id, reason, runtime});
    ++_preview_cut_deferred_evict_total;
    if (host_.performance_monitor_enabled())
        services_.append_performance_log(
            QStringLiteral("evict-layer layer=%1 mode=deferred reason=%2").arg(layer_id, reason));
    if (!_preview_deferred_eviction_scheduled) {
        _preview_deferred_eviction_scheduled = true;
        QTimer::singleShot(0, this, &PreviewController::_process_preview_player_eviction_queue);
    }
    return true;
}

// Starts at most one eviction per run. The loop goes on only past entries that are stale or wanted
// again; the first real one enters its fence and the method returns.
void PreviewController::_process_preview_player_eviction_queue() {
    if (services_.shutdown_in_progress()) {
        _preview_deferred_eviction_queue.clear();
        _preview_deferred_eviction_ids = {};
        _preview_deferred_eviction_scheduled = false;
        return;
    }
    if (_preview_deferred_eviction_queue.isEmpty()) {
        // A project clear or bulk detach took the queue meanwhile.
        _preview_deferred_eviction_scheduled = false;
        return;
    }
    // Only one kind of teardown runs at a time. While another is busy the queue is left untouched
    // and looked at again every 64 ms.
    if (_deleted_preview_runtime_disposal_active || _detached_audio_disposal_active ||
        !_preview_retiring_player_tokens.isEmpty() || _preview_explicit_unload_active ||
        _preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress) {
        _preview_deferred_eviction_scheduled = true;
        QTimer::singleShot(EVICTION_RETRY_MS, this, &PreviewController::_process_preview_player_eviction_queue);
        return;
    }
    // Cleared before the loop, because the loop may skip every entry. If the flag stayed set,
    // later queue calls would start no timer and the queue would stall.
    _preview_deferred_eviction_scheduled = false;
    while (!_preview_deferred_eviction_queue.isEmpty()) {
        const auto [layer_id, reason, runtime] = _preview_deferred_eviction_queue.takeFirst();
        const auto *current = host_.layers().find(layer_id);
        // Comparing the runtime as well as the clip id catches a clip that was replaced under the
        // same id: the queued runtime is then no longer the current one.
        const bool stale = !runtime || !current || current->get() != runtime.get() || !runtime->player;
        const bool wanted = _active_preview_ids.contains(layer_id) || _preview_preloaded_ids.contains(layer_id) ||
                            _preview_hot_preroll_ids.contains(layer_id) || _preview_cut_tail_ids.contains(layer_id) ||
                            _preview_cut_release_deadlines.contains(layer_id);
        if (stale || wanted) {
            _preview_deferred_eviction_ids.remove(layer_id);
            continue;
        }
        const bool monitoring = host_.performance_monitor_enabled();
        const QString words = QStringLiteral("layer=%1 mode=deferred reason=%2").arg(layer_id, reason);
        if (monitoring) services_.append_performance_log(QStringLiteral("evict-layer-begin ") + words);
        // Sound, playback and visibility are stopped before the fence, so the two presentations it
        // waits for already show the canvas without this item.
        mute(runtime->audio_output);
        mute(runtime->detached_audio_output);
        pause(runtime->player);
        pause(runtime->detached_audio_player);
        if (runtime->item) runtime->item->setVisible(false);
        if (monitoring) services_.append_performance_log(QStringLiteral("evict-layer-quiesced ") + words);
        _preview_deferred_eviction_scheduled = true;  // an eviction is in flight
        wait_for_preview_retirement_boundary(
            [this, layer_id = layer_id, reason = reason, runtime = runtime] {
                _finish_preview_player_eviction(layer_id, reason, runtime);
            },
            QStringLiteral("evict-hide:") + layer_id, {runtime->player, runtime->detached_audio_player}, 2,
            EVICTION_HIDE_TIMEOUT_MS);
        return;
    }
}

// Runs when the hide fence ends. Event handling went on meanwhile, so the tests made before the
// fence are repeated here, and only a clip that still passes them is destroyed. Outside shutdown
// and a bulk detach, each way out leads to the next queued eviction, at once or through the
// completion.
void PreviewController::_finish_preview_player_eviction(const QString &layer_id, const QString &reason,
                                                        const std::shared_ptr<LayerRuntime> &runtime) {
    if (services_.shutdown_in_progress()) {
        _preview_deferred_eviction_ids.remove(layer_id);
        _preview_deferred_eviction_scheduled = false;
        return;
    }
    if (!_preview_deferred_eviction_ids.contains(layer_id)) {
        // A project clear or bulk detach took it.
        if (!_preview_bulk_retirement_requested && !_preview_bulk_retirement_in_progress)
            _schedule_next_preview_player_eviction();
        return;
    }
    const auto *current = host_.layers().find(layer_id);
    if (!current || current->get() != runtime.get() || !runtime->player) {
        _preview_deferred_eviction_ids.remove(layer_id);
        _schedule_next_preview_player_eviction();
        return;
    }
    const bool monitoring = host_.performance_monitor_enabled();
    if (_active_preview_ids.contains(layer_id) || _preview_preloaded_ids.contains(layer_id) ||
        _preview_hot_preroll_ids.contains(layer_id) || _preview_cut_tail_ids.contains(layer_id) ||
        _preview_cut_release_deadlines.contains(layer_id)) {
        // Wanted again: the next pass sets its paused, hidden player up.
        _preview_deferred_eviction_ids.remove(layer_id);
        if (monitoring)
            services_.append_performance_log(
                QStringLiteral("evict-layer-cancelled layer=%1 mode=deferred reason=reactivated").arg(layer_id));
        _schedule_next_preview_player_eviction();
        return;
    }
    const QString words = QStringLiteral("layer=%1 mode=deferred reason=%2").arg(layer_id, reason);
    if (monitoring) services_.append_performance_log(QStringLiteral("evict-layer-detach-begin ") + words);
    // State is cleared globally here because the clip is no longer wanted. The first hook gives
    // the canvas item back after the player's end and the dead-producer fence; the second frees
    // the queue for the next clip.
    _destroy_preview_player_playback_safe(
        runtime, true, QStringLiteral("evict:") + reason,
        [this, runtime] {
            if (runtime->item) host_.release_canvas_item(*runtime);
        },
        [this, layer_id, words] {
            _preview_deferred_eviction_ids.remove(layer_id);
            if (host_.performance_monitor_enabled())
                services_.append_performance_log(QStringLiteral("evict-layer-complete ") + words);
            _schedule_next_preview_player_eviction();
        });
}

void PreviewController::_schedule_next_preview_player_eviction() {
    // With an empty queue the flag has to drop, since the next queue call starts a timer only when
    // it is unset.
    if (_preview_deferred_eviction_queue.isEmpty()) {
        _preview_deferred_eviction_scheduled = false;
        return;
    }
    _preview_deferred_eviction_scheduled = true;
    QTimer::singleShot(EVICTION_NEXT_MS, this, &PreviewController::_process_preview_player_eviction_queue);
}

// ---------------------------------------------------------------------------
// Bulk detach

QList<std::shared_ptr<LayerRuntime>> PreviewController::detach_preview_runtimes_for_bulk_clear(
    const QList<std::shared_ptr<LayerRuntime>> &runtimes, const QString &label) {
    // A second call could arrive through the nested loops below, which keep handling timers. It is
    // turned away with an exception before it changes any state.
    if (_preview_bulk_retirement_requested || _preview_bulk_retirement_in_progress)
        throw RuntimeError(QStringLiteral("preview bulk retirement re-entry: ") + label);
    // Set before the first nested loop runs, so that new evictions are refused while this method
    // waits.
    _preview_bulk_retirement_requested = true;
    QList<std::shared_ptr<LayerRuntime>> evicted;
    // The runtimes are kept aside before the queue is emptied, so they can join the merged list
    // below. An eviction still in its hide fence finds its id missing and ends without destroying
    // its player.
    for (const auto &entry : std::as_const(_preview_deferred_eviction_queue)) evicted.append(std::get<2>(entry));
    _preview_deferred_eviction_queue.clear();
    _preview_deferred_eviction_ids = {};
    _preview_deferred_eviction_scheduled = false;

    const auto now = [this] { return services_.now(); };
    // Both the player tokens and the runtime ids have to be empty: a token goes when the player is
    // destroyed, while the runtime id stays until the fence after it has passed and the outputs
    // are handed over for deletion.
    const auto prior_done = [this] {
        return !_preview_explicit_unload_active && !_deleted_preview_runtime_disposal_active &&
               _preview_retiring_player_tokens.isEmpty() && _preview_retiring_runtime_ids.isEmpty() &&
               !_detached_audio_disposal_active && _detached_audio_disposal_queue.isEmpty();
    };
    // After five seconds the call gives up and throws. The request flag is lowered first,
    // otherwise every later bulk detach would be refused as a re-entry.
    if (!run_nested_until(this, prior_done, FENCE_POLL_MS, now, BULK_PRIOR_WAIT_SECONDS)) {
        _preview_bulk_retirement_requested = false;
        throw RuntimeError(QStringLiteral("preview retirement did not finish before bulk reset: ") + label);
    }

    QList<std::shared_ptr<LayerRuntime>> merged;
    QSet<quintptr> seen;
    // Drops null entries and keeps the first of any duplicates, so the caller's runtimes come
    // first. The merged list shares ownership, which keeps the compared addresses from being
    // reused meanwhile.
    const auto merge = [&](const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime && !seen.contains(identity(runtime.get()))) {
            seen.insert(identity(runtime.get()));
            merged.append(runtime);
        }
    };
    for (const auto &runtime : runtimes) merge(runtime);
    for (const auto &runtime : std::as_const(evicted)) merge(runtime);
    for (const auto &runtime : std::as_const(_deleted_preview_runtime_queue)) merge(runtime);
    for (const auto &entry : std::as_const(_preview_explicit_unload_queue)) merge(entry.first);
    for (const auto &runtime : std::as_const(merged)) runtime->retired_for_clear = true;
    // The queues are emptied only after their runtimes were merged. From here on this call and its
    // result hold those runtimes, and the other teardown paths find nothing left to do.
    _deleted_preview_runtime_queue.clear();
    _deleted_preview_runtime_disposal_scheduled = false;
    _deleted_preview_runtime_disposal_active = false;
    _preview_explicit_unload_queue.clear();
    _preview_explicit_unload_runtime_ids.clear();
    _preview_bulk_retirement_in_progress = true;

    // Lowers both flags on success and on failure alike. A synchronisation parked during the
    // detach is taken out, so it is replayed once, and it is posted so that it runs after control
    // is back in the event loop.
    const auto close = [this] {
        _preview_bulk_retirement_in_progress = false;
        _preview_bulk_retirement_requested = false;
        const auto parked = std::exchange(_preview_bulk_parked_sync, std::nullopt);
        if (parked && !services_.shutdown_in_progress()) {
            QTimer::singleShot(0, this, [this, parked] {
                const auto &[position, forced, preferred] = *parked;
                sync_overlay_players(position, forced, preferred);
            });
        }
    };
    try {
        // Runtimes without any native object skip the steps below but are still returned. With no
        // candidates at all, neither fence is waited for.
        QList<std::shared_ptr<LayerRuntime>> candidates;
        for (const auto &runtime : std::as_const(merged))
            if (runtime->player || runtime->audio_output || runtime->detached_audio_player ||
                runtime->detached_audio_output)
                candidates.append(runtime);
        if (!candidates.isEmpty()) {
            QList<QPointer<QMediaPlayer>> players;
            for (const auto &runtime : std::as_const(candidates)) {
                mute(runtime->audio_output);
                mute(runtime->detached_audio_output);
                if (runtime->item) runtime->item->setVisible(false);
                // `players` holds each object once, since it drives the deletions, and keeps the
                // order in which the runtimes were merged.
                for (const QPointer<QMediaPlayer> &p : {runtime->player, runtime->detached_audio_player})
                    if (p && !players.contains(p)) players.append(p);
            }
            // Paused one at a time, 8 ms apart; an object that is both a
            // primary and a detached player is paused twice.
            QList<QPointer<QMediaPlayer>> pause_queue;
            for (const auto &runtime : std::as_const(candidates))
                for (const QPointer<QMediaPlayer> &p : {runtime->player, runtime->detached_audio_player})
                    if (p) pause_queue.append(p);
            if (!pause_queue.isEmpty()) {
                QEventLoop pausing;
                // The first pause comes on the loop's first turn and the others follow in steps of
                // 8 ms, so three entries are paused at about 0, 8 and 16 ms. `takeFirst` needs a
                // non-empty queue, which the test above and the one after each pause ensure.
                std::function<void()> pause_next = [&] {
                    pause(pause_queue.takeFirst());
                    if (pause_queue.isEmpty()) pausing.quit();
                    else QTimer::singleShot(BULK_PAUSE_STEP_MS, &pausing, pause_next);
                };
                QTimer::singleShot(0, &pausing, pause_next);
                pausing.exec(QEventLoop::ExcludeUserInputEvents);
            }
            const auto fence = [&](const QString &fence_label, const QList<QPointer<QMediaPlayer>> &watched) {
                bool done = false;
                wait_for_preview_retirement_boundary([&done] { done = true; }, fence_label, watched, 2,
                                                     BULK_FENCE_TIMEOUT_MS);
                // The fence always ends by its own time-out; the limit here
                // only guards against a clock that stands still.
                run_nested_until(this, [&done] { return done; }, FENCE_POLL_MS, now, BULK_PRIOR_WAIT_SECONDS);
            };
            // All players are watched at once, so the canvas has to present twice with the items
            // hidden and every player has to have stopped playing, unless 800 ms pass first.
            fence(label + QStringLiteral("-hide"), players);
            for (const auto &runtime : std::as_const(candidates)) _disconnect_preview_player_signals(runtime->player);
            // One destruction at a time, each requested from inside the
            // nested loop so that the loop carries the deletion out.
            for (const auto &p : std::as_const(players)) {
                // The list holds QPointers, so a player deleted during an earlier nested loop
                // shows up as null and is skipped.
                if (!p) continue;
                // The token is taken while the player exists, because its address can no longer be
                // read from the QPointer afterwards.
                const quintptr token = identity(p.data());
                track_retiring_preview_player(p);
                const QPointer<QMediaPlayer> target = p;
                QTimer::singleShot(0, this, [this, target, token] {
                    // Gone already: it counts as destroyed at once.
                    if (target) target->deleteLater();
                    else if (_preview_retiring_player_tokens.contains(token)) _on_retiring_preview_player_destroyed(token);
                });
                // The limit applies to each player separately: three players that do not report
                // their end could hold this loop for up to 15 seconds.
                run_nested_until(
                    this, [this, token] { return !_preview_retiring_player_tokens.contains(token); }, FENCE_POLL_MS,
                    now, BULK_PRIOR_WAIT_SECONDS);
            }
            // The outputs are copied out before the runtime's references are cleared, and the item
            // lets go of its player before the outputs are handed over for deletion.
            for (const auto &runtime : std::as_const(candidates)) {
                const QPointer<QAudioOutput> output = runtime->audio_output;
                const QPointer<QAudioOutput> detached_output = runtime->detached_audio_output;
                runtime->player.clear();
                runtime->audio_output.clear();
                runtime->detached_audio_player.clear();
                runtime->detached_audio_output.clear();
                runtime->player_serial = 0;
                runtime->media_loaded = false;
                runtime->detached_audio_loaded = false;
                if (runtime->item) runtime->item->set_player(nullptr);
                if (output) output->deleteLater();
                if (detached_output && detached_output != output) detached_output->deleteLater();
            }
            // No player is left to watch, so this waits only for two presentations without
            // producers, or for 800 ms.
            fence(label + QStringLiteral("-dead-producer"), {});
        }
    } catch (...) {
        // Nothing was replaced: the clips keep their runtimes and may play.
        for (const auto &runtime : std::as_const(merged)) runtime->retired_for_clear = false;
        // The flags have to be lowered before the exception goes on. Otherwise evictions would
        // stay refused and each later bulk detach would throw.
        close();
        throw;
    }
    close();
    // The result can hold more than the caller passed in, because runtimes waiting in the
    // eviction, disposal and unload queues were added.
    return merged;
}

}  // namespace velmora
