/*
 * Drains the controller's queue of runtimes whose clips were deleted and destroys their native
 * players. Queueing silences and hides a runtime, then a timer hands it to the destruction routine
 * from the event loop. Two controller flags keep this to a single chain: one is set while a timer
 * is pending, the other from the start of a destruction until its callback. That callback
 * schedules the next entry, so no repeating timer is needed.
 */
#include "playback/deleted_runtime_disposal.h"

#include <QTimer>

namespace velmora {

namespace {

constexpr int DISPOSAL_RETRY_MS = 64;

void schedule_next(PreviewController &preview, const std::function<void(LayerRuntime &)> &remove_item, int delay_ms);

void dispose_next(PreviewController &preview, const std::function<void(LayerRuntime &)> &remove_item) {
    // Cleared before any return, so the retry below or a later queueing can arm a new timer.
    preview._deleted_preview_runtime_disposal_scheduled = false;
    // A return because a disposal is active loses nothing: its callback looks at the queue again.
    if (preview._deleted_preview_runtime_queue.isEmpty() || preview._deleted_preview_runtime_disposal_active) return;
    if (preview.project_playing || preview._preview_bulk_retirement_requested ||
        preview._preview_bulk_retirement_in_progress) {
        schedule_next(preview, remove_item, DISPOSAL_RETRY_MS);
        return;
    }
    const std::shared_ptr<LayerRuntime> runtime = preview._deleted_preview_runtime_queue.takeFirst();
    preview._deleted_preview_runtime_disposal_active = true;
    const QPointer<PreviewController> guard(&preview);
    // The clip's memberships were cleared when it was deleted; clearing them
    // again here could strike a clip of the same id that an undo brought
    // back meanwhile.
    preview._destroy_preview_player_playback_safe(
        runtime, false, QStringLiteral("deleted-clip"), {}, [guard, runtime, remove_item] {
            // The captured pointer keeps the runtime alive after it left the queue. The item is
            // removed even if the controller has gone, hence before the guard check.
            if (runtime->item) remove_item(*runtime);
            if (!guard) return;
            guard->_deleted_preview_runtime_disposal_active = false;
            if (!guard->_deleted_preview_runtime_queue.isEmpty()) schedule_next(*guard, remove_item, 0);
        });
}

void schedule_next(PreviewController &preview, const std::function<void(LayerRuntime &)> &remove_item, int delay_ms) {
    if (preview._deleted_preview_runtime_disposal_scheduled) return;
    preview._deleted_preview_runtime_disposal_scheduled = true;
    // With the controller as context object, the call is dropped if the controller is destroyed
    // first, so the captured reference does not outlive it.
    QTimer::singleShot(delay_ms, &preview, [&preview, remove_item] { dispose_next(preview, remove_item); });
}

}  // namespace

bool queue_deleted_preview_runtime_disposal(PreviewController &preview, const std::shared_ptr<LayerRuntime> &runtime,
                                            std::function<void(LayerRuntime &)> remove_item) {
    if (!runtime) return false;
    if (!runtime->player && !runtime->audio_output && !runtime->detached_audio_player && !runtime->detached_audio_output)
        return false;
    if (preview._deleted_preview_runtime_queue.contains(runtime)) return false;
    // Silent and out of sight at once; the native objects go later.
    if (runtime->audio_output) runtime->audio_output->setMuted(true);
    if (runtime->detached_audio_output) runtime->detached_audio_output->setMuted(true);
    if (runtime->player) runtime->player->pause();
    if (runtime->detached_audio_player) runtime->detached_audio_player->pause();
    if (runtime->item) runtime->item->setVisible(false);
    preview._deleted_preview_runtime_queue.append(runtime);
    schedule_next(preview, std::move(remove_item), 0);
    return true;
}

}  // namespace velmora
