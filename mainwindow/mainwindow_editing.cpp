// Timeline editing glue of the main window: tracks, locks, the target track,
// and the host adapter of the timeline edit controller
// (timeline/timeline_edit_controller.h), which owns the handlers of finished
// timeline gestures.
#include "i18n/localization.h"
#include "mainwindow/app.h"
#include "mainwindow/timeline_payload_options.h"
#include "timeline/clip_edits.h"
#include "timeline/timeline_edit_controller.h"
#include "timeline/timeline_payloads.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QStatusBar>

namespace velmora {

namespace {

// Finished gestures and target track changes go from the window to _timeline_edits, and that
// controller reads and changes the window again through WindowTimelineEditHost. In the other
// direction, project state becomes widget rows: a small change is sent as a patch, and a full
// rebuild replaces it when no patch can be made. Both routes take their options from
// window_timeline_payload_options, so patched and rebuilt clips draw on the same heights,
// waveforms and thumbnails. A rebuild then reads the row heights back into timeline_track_heights,
// where the next payload finds them. The widget is looked up again at each use, and the functions
// that draw return early when it is gone.
timeline::TimelineWidget *editing_timeline_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::TimelineWidget *>(widget.data());
}

// The window as the host of the timeline edit controller.
class WindowTimelineEditHost final : public timeline::TimelineEditHost {
public:
    explicit WindowTimelineEditHost(MainWindow &window) : w_(window) {}
    bool edit_blocked() override { return w_._edit_operation_blocked(); }
    const ProjectState &state() const override { return w_._project_state(); }
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return w_._apply_project_edit(label, edit, hint, record);
    }
    // Layers are looked up in the window's runtime map, while has_track asks the project model's
    // state.
    bool has_layer(const QString &layer_id) const override { return w_.layers.contains(layer_id); }
    bool layer_locked(const QString &layer_id) const override { return w_._layer_is_locked(layer_id); }
    bool has_audio_stream(const QString &layer_id) const override {
        // An unknown layer yields a null runtime, and a known one may have no video_info; both
        // count as having no audio.
        const auto runtime = w_.layers.value(layer_id);
        return runtime && runtime->video_info && runtime->video_info->has_audio;
    }
    // Resetting the cache key matters as much as dropping the request: while the key is set, the
    // payload options keep looking up the old picture and naming its file to the timeline.
    void forget_thumbnail(const QString &layer_id) override {
        w_.media_import->drop_thumbnail_request_for_layer(layer_id);
        w_.media_import->clear_thumbnail_binding(layer_id);
        if (const auto runtime = w_.layers.value(layer_id)) runtime->thumbnail_cache_key.reset();
    }
    void recalculate_duration() override { w_._recalculate_project_duration(); }
    // Holds the editable state as it stands at this call. A caller that hands it to
    // commit_from_base as the state before an edit must therefore take it before changing
    // anything.
    SnapshotPtr structural_base() override { return std::make_shared<EditableSnapshot>(w_._editable_snapshot()); }
    void commit(const QString &label) override { w_._commit_history(label); }
    void commit_for_layers(const QString &label, const QStringList &layer_ids) override {
        w_._commit_history_for_layer_ids(label, layer_ids);
    }
    void commit_from_base(const QString &label, const SnapshotPtr &base) override {
        w_._commit_history_from_snapshots(label, base);
    }
    bool has_track(const QString &track_id) const override { return w_.project_model()->state().tracks.contains(track_id); }
    QString track_name(const QString &track_id) const override {
        const TrackState *track = w_.project_model()->state().tracks.find(track_id);
        // A missing track gives an empty name, the same answer as a track whose name is empty, so
        // has_track is the test for existence.
        return track ? track->name : QString();
    }
    bool track_locked(const QString &track_id) const override { return w_._track_is_locked(track_id); }
    std::optional<QString> target_track() const override { return w_.target_track_id; }
    // Stores the value only. The widget keeps showing the former target until show_target_track is
    // called.
    void set_target_track(const std::optional<QString> &track_id) override { w_.target_track_id = track_id; }
    bool target_explicit() const override { return w_._target_track_state_explicit; }
    void set_target_explicit(bool chosen) override { w_._target_track_state_explicit = chosen; }
    void show_target_track(const std::optional<QString> &track_id) override {
        if (auto *widget = editing_timeline_of(w_.timeline)) widget->set_target_track_id(track_id);
        // Runs even without a timeline widget, since the context for adding layers does not depend
        // on the cast above.
        w_._refresh_layer_add_context();
    }
    void mark_project_dirty() override { w_.document()->mark_project_dirty(); }
    void finish_canvas_crop() override { w_._finish_canvas_crop_mode(); }
    void show_message(const QString &text, int timeout_ms) override { w_.statusBar()->showMessage(text, timeout_ms); }
    void sync_players() override { w_._sync_overlay_players(w_.project_model()->project_position_ms(), true); }
    void toggle_track_channel(const QString &track_id, const QString &channel) override {
        w_._on_timeline_track_toggle(track_id, channel);
    }
    void seek_to(std::int64_t position_ms) override { w_.seek_to_position(position_ms); }
    void thumbnail_view_changed() override { w_._on_thumbnail_view_changed(); }

private:
    // A plain reference: the window must outlive the host, and with it the controller that owns
    // the host.
    MainWindow &w_;
};

}  // namespace

std::unique_ptr<timeline::TimelineEditHost> MainWindow::_make_timeline_edit_host(MainWindow &window) {
    return std::make_unique<WindowTimelineEditHost>(window);
}

// The timeline's signals are wired with every other control in
// _connect_signals; these two slots are the editing side of them.
void MainWindow::_on_timeline_selection_changed(const timeline::TimelineSelection &selection) {
    select_layers(selection.layer_ids, selection.primary_id);
}

void MainWindow::_on_timeline_track_height_changed(const QString &track_id, int height_px) {
    _clip_commands->track_height_changed(track_id, height_px);
}

void MainWindow::_on_timeline_audio_keyframe_value_changed(const QString &layer_id, qint64 old_ms, qint64 new_ms, double volume) {
    _timeline_edits->audio_keyframe_value_changed(layer_id, old_ms, new_ms, volume);
}

void MainWindow::_on_timeline_clip_volume_changed(const timeline::ClipVolumeRequest &request) {
    _timeline_edits->clip_volume_changed(request);
}

// Takes the untranslated source text and translates it here, so callers must not translate first.
// The edit host's show_message differs: it shows its text as given.
void MainWindow::_show_editing_status(const QString &source_text, int timeout_ms) {
    statusBar()->showMessage(velmora::tr(source_text), timeout_ms);
}

// An unknown track id counts as unlocked, so a false result does not prove that the track exists.
bool MainWindow::_track_is_locked(const QString &track_id) const {
    const TrackState *track = _project_model->state().tracks.find(track_id);
    return track && track->locked;
}

// A clip has no lock of its own here; the answer is that of the track it lies on. A layer without
// a runtime counts as unlocked.
bool MainWindow::_layer_is_locked(const QString &layer_id) const {
    const auto runtime = layers.value(layer_id);
    return runtime && _track_is_locked(runtime->state.track_id);
}

QStringList MainWindow::_unlocked_layer_ids(const QStringList &layer_ids) const {
    QStringList out;
    // The existence test is needed because _layer_is_locked answers false for unknown ids too.
    // Given a, b and x, with b on a locked track and x unknown, only a is kept. Order and
    // duplicates stay as they came in.
    for (const QString &id : layer_ids)
        if (layers.contains(id) && !_layer_is_locked(id)) out.append(id);
    return out;
}

void MainWindow::_show_locked_layer_message() {
    _show_editing_status(timeline::LOCKED_LAYER_MESSAGE, timeline::LOCKED_LAYER_MESSAGE_MS);
}

void MainWindow::_validate_timeline_state() {
    // A local copy, so the live state stays untouched during validation and is replaced in one
    // step by _apply_project_state.
    ProjectState state = _project_state();
    timeline::validate_timeline_state(state);
    _apply_project_state(std::move(state), {});
}

// The two hooks capture the window by reference, so the returned options must not be kept longer
// than the window lives.
timeline::TimelinePayloadOptions window_timeline_payload_options(const MainWindow &w) {
    timeline::TimelinePayloadOptions options;
    // Heights are copied at this moment, whereas the hooks below look up their clip each time they
    // are called. Options held for long would show old heights beside current waveforms.
    for (const auto &[id, height] : w.timeline_track_heights) options.track_heights.insert(id, height);
    options.has_audio_stream = [&w](const LayerState &clip) {
        const auto runtime = w.layers.value(clip.layer_id);
        return runtime && runtime->video_info && runtime->video_info->has_audio;
    };
    options.fill_waveform = [&w](const LayerState &clip, timeline::TimelineClip &shown) {
        if (!w.media_import) return;
        // The key is filled in even when no peaks are found below, so a clip can carry a waveform
        // key without a waveform.
        shown.waveform_key = w.media_import->waveforms.layer_keys.value(clip.layer_id);
        if (const media::WaveformPeaks *peaks = w.media_import->layer_waveform(clip.layer_id))
            shown.waveform = timeline::WaveformPeaks{peaks->peaks, peaks->points_per_second, peaks->duration_ms};
        // The same hook names the clip's cached thumbnail; the timeline
        // decodes the file itself.
        const auto runtime = w.layers.value(clip.layer_id);
        if (runtime && runtime->thumbnail_cache_key) {
            // A cache entry can outlive its file, so the path is passed on only if the file still
            // exists. This costs a disk check for each clip with a cached path, every time a
            // payload is built.
            const QString path = w.media_import->thumbnails.cache.value(*runtime->thumbnail_cache_key);
            if (!path.isEmpty() && QFileInfo::exists(path)) shown.thumbnail_path = path;
        }
    };
    return options;
}

namespace {

class WindowTimelineRowsHost : public timeline::TimelineRowsHost {
public:
    explicit WindowTimelineRowsHost(MainWindow &window) : w(window) {}
    // Built anew on each call, so a row height changed since the last call is included.
    timeline::TimelinePayloadOptions payload_options() const override { return window_timeline_payload_options(w); }

private:
    MainWindow &w;
};

}  // namespace

std::unique_ptr<timeline::TimelineRowsHost> make_timeline_rows_host(MainWindow &w) {
    return std::make_unique<WindowTimelineRowsHost>(w);
}

// Redraws just the named clips where possible. The patch is worked out from the project state and
// the records the widget now holds; when none can be made, the whole timeline is rebuilt instead.
// An empty id list does nothing, not even a rebuild.
void _patch_timeline_clips(MainWindow &w, const QStringList &layer_ids, const QString &metric_prefix) {
    auto *widget = editing_timeline_of(w.timeline);
    if (!widget || layer_ids.isEmpty()) return;
    const std::optional<timeline::TimelinePatch> patch =
        timeline::timeline_clip_patch(w._project_state(), window_timeline_payload_options(w),
                                      QSet<QString>(layer_ids.begin(), layer_ids.end()), widget->_all_clip_records());
    if (!patch) {
        w._refresh_layer_tracks();
    } else {
        _apply_timeline_patch(w, *patch, metric_prefix);
    }
}

void _apply_timeline_patch(MainWindow &w, const timeline::TimelinePatch &patch, const QString &metric_prefix) {
    auto *widget = editing_timeline_of(w.timeline);
    if (!widget) return;
    const double started = w._now();
    // A patch that carries nothing is timed, but neither sent nor counted.
    const bool empty = patch.clip_updates.empty() && patch.removed_layer_ids.isEmpty() &&
                       patch.track_updates.empty() && patch.added_tracks.empty() &&
                       patch.removed_track_ids.isEmpty() && patch.track_order.isEmpty();
    // The emptiness test above names the patch's fields one by one. A field added to TimelinePatch
    // must join it, or a patch carrying only that field would never reach the widget.
    if (!empty) widget->patch_timeline_data(patch);
    w._record_operation_metric(metric_prefix + QStringLiteral("-timeline"), started,
                               timeline::timeline_patch_metric_detail(patch), 4.0);
}

void MainWindow::_refresh_layer_tracks() { _show_timeline_rows(*this, _project_state()); }

// Rows come from the state passed in, but the selection comes from the project model. A caller
// that passes another state gets its rows with the current selection.
void _show_timeline_rows(MainWindow &w, const ProjectState &state) {
    auto *widget = editing_timeline_of(w.timeline);
    if (!widget) return;
    const timeline::TimelinePayloadOptions options = window_timeline_payload_options(w);
    widget->set_timeline_tracks(timeline::build_timeline_tracks(state, options));
    widget->set_selected_layers(QStringList(w.project_model()->selected_layer_ids()), w.project_model()->selected_layer_id());
    // Must follow set_timeline_tracks, because it reads the heights back from the widget that has
    // just received the rows.
    _take_timeline_row_heights(w);
}

void _take_timeline_row_heights(MainWindow &w) {
    auto *widget = editing_timeline_of(w.timeline);
    if (!widget) return;
    // Only tracks the model knows are stored. If the widget reports A at 60 and B at 40 and the
    // model holds only A, A becomes 60 and any stored entry for B is left alone.
    for (auto it = widget->track_heights().constBegin(); it != widget->track_heights().constEnd(); ++it)
        if (w.project_model()->state().tracks.contains(it.key())) w.timeline_track_heights.insert_or_assign(it.key(), it.value());
    w._sync_target_track_ui();
}

void MainWindow::_set_track_locked(const QString &track_id, bool locked) {
    _timeline_edits->set_track_locked(track_id, locked);
}

void MainWindow::_set_target_track_id(const std::optional<QString> &track_id, bool announce, bool mark_dirty) {
    _timeline_edits->set_target_track(track_id, announce, mark_dirty);
}

void MainWindow::_toggle_target_track_id(const QString &track_id) { _timeline_edits->toggle_target_track(track_id); }

void MainWindow::_sync_target_track_ui() { _timeline_edits->sync_target_track(); }

void MainWindow::_ensure_default_target_track() { _timeline_edits->ensure_default_target_track(); }

// Writes both fields directly instead of going through the controller's setter, so nothing here
// announces the target, marks the project dirty or updates the widget. The two values belong
// together and are replaced as a pair.
void MainWindow::_restore_target_track_from_ui_state(const Json &ui_state) {
    const timeline::SavedTargetTrack saved = timeline::target_track_from_ui_state(ui_state);
    target_track_id = saved.track_id;
    _target_track_state_explicit = saved.explicit_choice;
}

}  // namespace velmora
