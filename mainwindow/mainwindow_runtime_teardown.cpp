// The teardown of removed clip runtimes over the window's members: the
// players go to the playback-safe disposal, the canvas item leaves the
// canvas, and the id leaves the thumbnail, waveform and playback
// bookkeeping.  The steps and their failure log are plain logic
// (timeline/runtime_teardown.h).
#include "mainwindow/runtime_teardown_host.h"

#include "canvas/canvas_items_controller.h"
#include "canvas/canvas_view.h"
#include "mainwindow/app.h"
#include "media/media_import_queue.h"
#include "playback/preview_controller.h"
#include "runtime/diagnostics_monitor.h"
#include "timeline/runtime_teardown.h"

namespace velmora {

namespace {

// Connects the shared teardown steps to the window, one removed runtime at a time.
// tear_down_removed_runtimes builds a short-lived host for each runtime, and the steps reach the
// window through the host's overrides. The host holds the runtime by shared pointer, so the object
// and its address stay valid until the steps return, even after the layer map has let go of it.
// The canvas, preview, media import and diagnostics are each checked for null before use, so a
// teardown also runs without them.
quintptr identity(const void *object) { return reinterpret_cast<quintptr>(object); }

class WindowTeardownHost final : public timeline::RuntimeTeardownHost {
public:
    WindowTeardownHost(MainWindow &window, const std::shared_ptr<LayerRuntime> &runtime)
        : w_(window), runtime_(runtime) {}

    // Asks by the runtime's address and not by its layer id, so another runtime that carries the
    // same id is not mistaken for this one.
    bool retirement_owned_by_playback(const QString &) const override {
        const quintptr id = identity(runtime_.get());
        return w_._preview && w_._preview->runtime_retiring(id);
    }
    bool holds_players(const QString &) const override {
        return runtime_->player || runtime_->audio_output || runtime_->detached_audio_player ||
               runtime_->detached_audio_output;
    }
    bool queue_player_disposal(const QString &) override {
        return w_._preview && w_._preview->queue_deleted_preview_runtime_disposal(runtime_);
    }
    bool has_canvas_item(const QString &) const override { return runtime_->item != nullptr; }
    // Needs the item pointer that clear_canvas_item resets, so it has to run first; after the
    // reset the canvas would be handed null.
    void remove_canvas_item(const QString &) override {
        if (canvas::CanvasInterface *quick = w_._canvas()) quick->remove_layer_item(runtime_->item.get());
    }
    void clear_canvas_item(const QString &) override { runtime_->item.reset(); }
    void forget_runtime(const QString &layer_id) override {
        if (w_._canvas_items) w_._canvas_items->forget(layer_id);
        // The layer entry goes only if it still holds this very runtime. If the id has since been
        // given to a new runtime, the pointers differ and the new clip stays.
        if (const std::shared_ptr<LayerRuntime> *held = w_.layers.find(layer_id); held && *held == runtime_)
            w_.layers.remove(layer_id);
    }
    void drop_thumbnail_request(const QString &layer_id) override {
        if (!w_.media_import) return;
        w_.media_import->thumbnails.bound_layer_ids.remove(layer_id);
        w_.media_import->drop_thumbnail_request_for_layer(layer_id);
    }
    // Reads the key before removing the entry, as it could not be looked up afterwards. A layer
    // without an entry gives an empty string.
    QString take_waveform_key(const QString &layer_id) override {
        if (!w_.media_import) return {};
        const QString key = w_.media_import->waveforms.layer_keys.value(layer_id);
        w_.media_import->waveforms.layer_keys.remove(layer_id);
        return key;
    }
    void reassign_waveform_job(const QString &layer_id, const QString &key) override {
        if (w_.media_import) w_.media_import->reassign_queued_waveform_representative(layer_id, key);
    }
    void forget_playback_memberships(const QString &layer_id) override {
        if (w_._preview) w_._preview->forget_clip(layer_id);
    }
    void mark_activity_index_dirty() override {
        if (w_._preview) w_._preview->mark_timeline_activity_index_dirty();
    }
    bool performance_monitor_enabled() const override { return w_._diagnostics && w_._diagnostics->enabled(); }
    void log_performance(const QString &line) override { w_._append_performance_log(line); }

private:
    MainWindow &w_;
    std::shared_ptr<LayerRuntime> runtime_;
};

}  // namespace

void tear_down_removed_runtimes(MainWindow &window, const QList<std::shared_ptr<LayerRuntime>> &removed) {
    for (const std::shared_ptr<LayerRuntime> &runtime : removed) {
        // The host's overrides dereference the runtime without a check, so null entries must stop
        // here.
        if (!runtime) continue;
        WindowTeardownHost host(window, runtime);
        timeline::delete_runtime_without_refresh(host, runtime->state.layer_id);
    }
}

}  // namespace velmora
