// Media sources on the main window: drops and the open dialog, and the
// import queue's host over the live window.  The host reads the clips'
// records from the project model and carries out what the queue decides on
// the runtimes, the views and the boxes (clip creation, the founding of a
// sequence, the waiting dialogs, what a changed source drops from playback).
//
// The running state and its rules live in media/media_import_queue.h; the
// plain rules in media/ (media_import, project_sources, source_identity,
// source_relink).

#include "canvas/canvas_view.h"
#include "canvas/layer_item.h"
#include "core/errors.h"
#include "core/sequence_timecode.h"
#include "i18n/localization.h"
#include "mainwindow/app.h"

#include "media/preview_proxy_worker.h"
#include "project/sequence_timing.h"
#include "mainwindow/layer_edit_road.h"
#include "mainwindow/timeline_payload_options.h"
#include "history/restore_sources.h"
#include "core/clip_evaluation.h"
#include "media/asset_workers.h"
#include "media/media.h"
#include "media/media_import.h"
#include "media/media_values.h"
#include "media/source_identity.h"
#include "media/source_relink.h"
#include "runtime/cache_housekeeping.h"
#include "timeline/clip_creation.h"
#include "timeline/timeline_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QUrl>
#include <QUuid>

#include <algorithm>

namespace velmora {

namespace {

// Id128 gives 32 hex digits without braces or dashes. found_sequence cuts the token to its first
// 10 characters for the id of the first clip.
QString new_token() { return QUuid::createUuid().toString(QUuid::Id128); }

}  // namespace

// ---------------------------------------------------------------------------
// Drops and the open dialog
// ---------------------------------------------------------------------------

namespace {

// Keeps the order of the drop and leaves out URLs that don't name a local file, such as a link
// dragged from a browser. Null data gives an empty list, so both drag handlers can pass mimeData()
// straight in.
QStringList local_paths(const QMimeData *data) {
    QStringList paths;
    if (!data) return paths;
    for (const QUrl &url : data->urls()) {
        if (url.isLocalFile()) paths << url.toLocalFile();
    }
    return paths;
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
    // Judged from the same path list that dropEvent reads later. Nothing is kept between the two
    // events: the drop makes its plan afresh.
    if (media::drag_accepts(local_paths(event->mimeData()))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// The plan picks one of three roads: an old project is refused with a warning, a project file is
// loaded, and media falls through the switch to the import below. Returning without
// acceptProposedAction leaves the drop unaccepted, which is how a declined, failed or empty drop
// ends.
void MainWindow::dropEvent(QDropEvent *event) {
    const media::DropPlan plan = media::plan_drop(local_paths(event->mimeData()));
    switch (plan.action) {
    case media::DropAction::LegacyProject:
        ui::QMessageBox::warning(this, QStringLiteral("旧プロジェクト形式"),
                                 QStringLiteral("この版では旧 .velmora / .nvproj プロジェクトを開けません。\n"
                                                "新しい .velprj 形式でプロジェクトを作成してください。"));
        event->acceptProposedAction();
        return;
    case media::DropAction::Project:
        // Loading a project replaces the document, so it has to wait while a reference probe or an
        // import still works for the current one. The drop is refused, not queued: the user has to
        // repeat it.
        if (_reference_probe_running() || _media_import_busy()) {
            ui::QMessageBox::information(this, QStringLiteral("素材解析中"),
                                         QStringLiteral("現在の素材解析が完了してからプロジェクトを開いてください。"));
            event->ignore();
            return;
        }
        // The question comes before any change. If the user declines, crop mode, clips and
        // document are still as they were.
        if (!_document->confirm_transition(QStringLiteral("別のプロジェクトを開く"))) return;
        _finish_canvas_crop_mode();
        if (_project_load()->load_from_path(plan.project_path, false)) event->acceptProposedAction();
        return;
    case media::DropAction::Media:
        break;
    }
    // Refused entries don't stop the rest. With three paths dropped and one refused, the status
    // bar names that one for 7 seconds and the other two go on to the import.
    if (!plan.refused.isEmpty()) {
        statusBar()->showMessage(velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT),
                                                    plan.refused.join(QStringLiteral(", "))),
                                 7000);
    }
    if (plan.media.isEmpty()) return;
    // Without a reference video there is no founded sequence yet, so the import queue has to start
    // one from these files. With one, the files become clips at the playhead on the layer panel's
    // target track. If the queue turns the start down, the event stays unaccepted.
    if (!video_info) {
        if (!media_import->start_initial_media(plan.media, _project_model->project_position_ms(), std::nullopt,
                                               media::ImportMode::AppendSequence))
            return;
    } else {
        _add_paths_at_timeline_position(plan.media, _project_model->project_position_ms(), _layer_panel_target_track_id());
    }
    event->acceptProposedAction();
}

void MainWindow::open_file_dialog() {
    QStringList chosen;
    // When this callable is set, it supplies the paths in place of the native dialog. Its list
    // passes through the same regular-file filter, and an empty list means cancelled.
    if (_media_file_dialog) {
        chosen = _media_file_dialog();
    } else {
        chosen = ui::QFileDialog::getOpenFileNames(
            this, QStringLiteral("動画・画像からシーケンスを作成"), QString(),
            QStringLiteral("動画・画像 (*.mp4 *.mov *.m4v *.mkv *.avi *.webm *.png *.jpg *.jpeg *.webp *.bmp)"));
    }
    if (chosen.isEmpty()) return;
    // The dialog's name filter looks at extensions, and the callable above can return anything, so
    // the paths are checked again here. Refused ones are named in a warning and the remaining ones
    // are still imported.
    const media::RegularFileFilter regular = media::keep_regular_files(chosen);
    if (!regular.refused.isEmpty()) {
        ui::QMessageBox::warning(this, QStringLiteral("読み込みエラー"),
                                 velmora::tr_format(QString::fromUtf8(media::NOT_REGULAR_FILE_TEXT),
                                                    regular.refused.join(QStringLiteral(", "))));
    }
    if (regular.files.isEmpty()) return;
    // The dialog starts at 0 ms whatever the playhead says, and with another import mode than a
    // drop, which starts at the playhead.
    media_import->start_initial_media(regular.files, 0, std::nullopt, media::ImportMode::AppendSequenceMedia);
}

// ---------------------------------------------------------------------------
// The import queue's view of the window
// ---------------------------------------------------------------------------

namespace {

// The dynamic property on a worker thread that points to its wait dialog. open_wait_dialog and
// close_wait_dialog find the dialog through it, so no separate table of workers and dialogs has to
// be kept in step.
const char *WAIT_DIALOG_PROPERTY = "_velmora_wait_dialog";

// The window as the import queue sees it. The host keeps no state beyond the reference to the
// window, so its answers are read live at each call. Clip facts come from two places, joined by
// record_of and for_each_clip: the record from the project model, the derived state from the
// runtime in w.layers.
class MainWindowMediaImportHost : public media::MediaImportHost {
public:
    explicit MainWindowMediaImportHost(MainWindow &window) : w(window) {}

    std::optional<QString> ffprobe_path() override { return w._engines->ffprobe_path(); }
    // Both tools must be found: with ffprobe alone the answer is still false.
    bool engines_available() override { return w._engines->ffprobe_path() && w._engines->ffmpeg_path(); }
    std::optional<QString> input_path() override { return w.input_path; }
    std::int64_t project_generation() override { return w._document->generation(); }
    bool project_load_pending() override { return w._project_load()->has_pending_document(); }
    bool edits_blocked() override { return w._edit_operation_blocked(false); }
    std::int64_t sequence_end_ms() override { return w._sequence_end_ms(); }
    bool has_track(const QString &track_id) override { return w.project_model()->state().tracks.contains(track_id); }
    std::optional<QString> selected_clip_track_id() override {
        const std::optional<QString> selected = w.project_model()->selected_layer_id();
        if (const LayerState *clip = selected ? record_of(*selected) : nullptr) return clip->track_id;
        return std::nullopt;
    }
    QList<media::SourcedClip> sourced_clips() override {
        QList<media::SourcedClip> clips;
        for_each_clip([&](const LayerState &state, LayerRuntime &runtime) {
            // Text and colour clips have no source file and drop out here. source_clips below
            // lists them too, with an empty path.
            if (!state.path || state.path->isEmpty()) return;
            const std::optional<VideoInfo> &info = runtime.video_info;
            const bool probed_source = state.has_audio_source();
            clips.append({state.layer_id, state.kind, *state.path, probed_source && (!info || info->stand_in),
                          probed_source && info && !info->stand_in && info->content_end_pending,
                          info ? info->duration_ms : 0});
        });
        return clips;
    }
    QList<media::SourceClip> source_clips() override {
        QList<media::SourceClip> clips;
        for_each_clip([&](const LayerState &state, LayerRuntime &runtime) {
            clips.append({state.layer_id, state.kind, state.path.value_or(QString()), state.source_reference_id,
                          runtime.offline});
        });
        return clips;
    }
    std::optional<QString> project_path() override { return w._document->project_path(); }
    double now_seconds() override { return w._now(); }
    std::shared_ptr<media::WaveformCacheStore> persistent_waveform_cache() override { return w._waveform_cache_store(); }

    void check_dependencies() override { w._engines->check_dependencies(); }
    void advance_project_generation() override { w.document()->advance_generation(); }
    // Clears the window for a new reference video. Playback and the window player stop before the
    // clips go, so that nothing is still playing a clip as its runtime is removed. The timing
    // follows after the clips, since it is worked out from the state they leave behind.
    void reset_for_reference_video(const QString &path, bool load_pending) override {
        w._pause_playback_for_document();
        w._preview->stop_window_player();
        w._clear_layers();
        // No length, no playhead and no export jobs before the new video.
        w.project_model()->follow_timing(cleared_sequence_timing(w.project_model()->state()));
        // With a load pending, the autosave, the recovery source and the project path are left
        // alone, because the project being opened still needs them. Without one, this is a new
        // unsaved project and gives all three up.
        if (!load_pending) {
            w.document()->discard_current_autosave();
            w.document()->discard_recovery_source();
            w._document->set_project_path(std::nullopt);
        }
        w.input_path = path;
        // Empty until found_sequence stores the new probe result. Code that tests video_info, such
        // as dropEvent, sees a window without a sequence in the meantime.
        w.video_info.reset();
        w._export_road->set_marks(std::nullopt, std::nullopt);
        w._refresh_range_table();
        // The export summary names the video with "解析中…" until its probe
        // answers; the output fields are named after it.
        w._export_road->show_output_for_reference_video(path);
        // Switched on again by found_sequence once the video's facts are known.
        w._set_export_enabled(false);
    }
    void clear_offline_fallback() override { w._project_load()->clear_offline_fallback(); }
    media::SequenceFounding found_sequence(const VideoInfo &info) override;
    bool request_offline_fallback(const QString &reason) override {
        return w._project_load()->request_offline_fallback(reason);
    }
    bool offline_fallback_requested() override {
        // A request counts only together with a pending document. Once that document is restored
        // or abandoned, a request flag that is still set no longer reads as true here.
        return w._project_load()->offline_fallback_requested() && w._project_load()->has_pending_document();
    }
    void finish_offline_fallback() override { w._project_load()->on_reference_probe_finished(); }
    void abandon_pending_project_load() override {
        w._project_load()->abandon_pending_document();
        // The loading flag goes together with the document; left set, the window would go on
        // counting as loading a project that is no longer coming.
        w._document->set_loading_project(false);
    }

    std::optional<QString> create_track() override { return w._create_track(); }
    // Hands the request to the creation call for its kind and reads the result back from the
    // record. SequenceVideo passes neither start nor track, because append_video places the clip
    // itself; that is why the returned end and track come from the record and not from the
    // request.
    std::optional<media::PlacedClip> create_clip(const media::ImportClipRequest &request) override {
        std::optional<QString> id;
        switch (request.kind) {
        case media::ImportClipKind::Image:
            id = w._clip_creation->add_image(request.path, request.start_ms, request.target_track_id, request.as_sequence);
            break;
        case media::ImportClipKind::Video:
            id = w._clip_creation->add_video(request.path, request.start_ms, request.target_track_id, request.info);
            break;
        case media::ImportClipKind::Audio:
            id = w._clip_creation->add_audio(request.path, request.start_ms, request.target_track_id, request.info);
            break;
        case media::ImportClipKind::SequenceVideo:
            id = w._clip_creation->append_video(request.path, request.info);
            break;
        }
        // An id alone isn't enough: the waveform request and the record lookup below work on a
        // clip that has a runtime.
        if (!id || !w.layers.contains(*id)) return std::nullopt;
        w.media_import->request_layer_waveform(*id);
        const LayerState *state = record_of(*id);
        if (!state) return std::nullopt;
        return media::PlacedClip{state->layer_id, state->end_ms, state->track_id};
    }
    void import_subtitles(const QString &path, std::int64_t start_ms,
                          const std::optional<QString> &target_track_id) override {
        w._clip_creation->import_srt(path, start_ms, target_track_id);
    }

    void clear_audio_sync_offsets() override { w._preview->clear_audio_sync_offsets(); }
    bool restore_probes_held() override {
        // Restore probes wait for playback as well as for the history. history_restore_running
        // below asks the same without playback, so the two answers differ while the preview plays.
        return w._preview->playing() || w._document_history_busy() || w._document->restoring_snapshot();
    }
    media::AppliedSourceProbe apply_source_probe(const media::SourceProbeResult &result) override;
    int apply_content_end(const QString &canonical, const QString &kind, std::int64_t stated_ms,
                          std::int64_t content_end_ms) override;
    void source_probe_given_up(const QString &canonical) override;
    QSet<QString> restore_probe_priority_layer_ids() override;
    void publish_restore_probe_updates(const media::RestoreProbePublish &publish) override;
    std::pair<int, int> sequence_rate() override {
        const ProjectState &state = w.project_model()->state();
        // The rate stays a fraction, so 29.97 fps can be passed on exactly as 30000 and 1001.
        return {int(state.sequence_fps_num), int(state.sequence_fps_den)};
    }

    std::optional<QString> ffmpeg_path() override { return w._engines->ffmpeg_path(); }
    bool history_restore_running() override { return w._document_history_busy() || w._document->restoring_snapshot(); }
    QList<media::WaveformClip> waveform_clips() override {
        QList<media::WaveformClip> clips;
        for_each_clip([&](const LayerState &state, LayerRuntime &runtime) { clips << waveform_clip_of(state, runtime); });
        return clips;
    }
    std::optional<media::WaveformClip> waveform_clip(const QString &layer_id) override {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        const LayerState *state = runtime ? record_of(layer_id) : nullptr;
        if (!state) return std::nullopt;
        return waveform_clip_of(*state, *runtime);
    }
    // The clips whose waveforms matter first: those the canvas gives priority or has materialized,
    // the selected one, and those active in the preview or on the timeline. The set removes
    // duplicates. restore_probe_priority_layer_ids builds on this list.
    QSet<QString> waveform_priority_layer_ids() override {
        QSet<QString> ids;
        for (const QString &id : w._canvas_items->priority_ids().values()) ids.insert(id);
        for (const QString &id : w._canvas_items->materialized_ids().values()) ids.insert(id);
        if (const std::optional<QString> selected = w.project_model()->selected_layer_id()) ids.insert(*selected);
        for (const QString &id : w._preview->active_preview_ids().values()) ids.insert(id);
        for (const QString &id : w._preview->active_timeline_ids().values()) ids.insert(id);
        // The ids come from several trackers and from the selection, and one of them may name a
        // clip whose runtime is gone.
        existing_only(ids);
        return ids;
    }
    void patch_waveform_views(const QStringList &layer_ids, const QString &metric_prefix) override {
        _patch_timeline_clips(w, layer_ids, metric_prefix);
    }
    bool preview_mixing_audio() override { return w._preview->mixing_audio(); }
    void restart_preview_audio_sync() override { w._preview->forget_active_audio(true); }
    void stop_work_on_changed_source(const QString &canonical) override {
        // Playback stops before the source's work is dropped; otherwise a running pass could ask
        // for the old file's work again.
        if (w._preview->playing()) w._pause_playback_for_document();
        w._preview->forget_source_work(canonical);
    }
    void forget_clip_source_state(const QString &layer_id, bool forget_probe) override {
        // find gives a pointer to the map's own slot, so there are two things to test: no entry
        // for the id, and an entry holding a null runtime.
        std::shared_ptr<LayerRuntime> *runtime = w.layers.find(layer_id);
        if (!runtime || !*runtime) return;
        (*runtime)->thumbnail_cache_key.reset();
        (*runtime)->preview_source_path.reset();
        (*runtime)->paused_still_key.reset();
        w._preview->destroy_detached_audio_player(*runtime);
        // The player decoded the old file: it goes, without the fallback
        // picture, and the next pass loads the new one.
        if ((*runtime)->player) w._preview->destroy_preview_player(*runtime, false);
        (*runtime)->media_loaded = false;
        // Without its probe result the clip is reported by sourced_clips as needing a probe again,
        // provided it has an audio source. With forget_probe false the old facts stay in use.
        if (forget_probe) (*runtime)->video_info.reset();
    }
    void show_replaced_image(const QString &layer_id, const QImage &image) override {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        if (runtime && runtime->item) runtime->item->set_image(QPixmap::fromImage(image));
    }
    void patch_replaced_source_clips(const QStringList &layer_ids) override {
        w._preview->mark_timeline_activity_index_dirty();
        QSet<QString> tracks;
        // Ids without a runtime add no track. The id list itself is passed on unfiltered.
        for (const QString &id : layer_ids)
            if (const LayerState *clip = w.layers.contains(id) ? record_of(id) : nullptr) tracks.insert(clip->track_id);
        // Timed like every patch, under this operation's own prefix.
        const QString prefix = QStringLiteral("source-replaced");
        if (w._layer_table_rows) w._layer_table_rows->patch(layer_ids, tracks, prefix);
        _patch_timeline_clips(w, layer_ids, prefix);
    }

    // Thumbnails.
    QList<media::ThumbnailClip> thumbnail_clips() override {
        // Only clips with a source file ever have a still: the text and
        // colour clips of a large project would make every view change
        // list thousands of clips for nothing.
        QList<media::ThumbnailClip> clips;
        for_each_clip([&](const LayerState &state, LayerRuntime &runtime) {
            // A clip that has lost its path but still carries a cache key is listed too, so the
            // queue can see that key.
            if ((state.path && !state.path->isEmpty()) || runtime.thumbnail_cache_key) clips << thumbnail_clip_of(state, runtime);
        });
        return clips;
    }
    std::optional<media::ThumbnailClip> thumbnail_clip(const QString &layer_id) override {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        const LayerState *state = runtime ? record_of(layer_id) : nullptr;
        if (!state) return std::nullopt;
        return thumbnail_clip_of(*state, *runtime);
    }
    std::int64_t playhead_ms() override { return w.project_model()->project_position_ms(); }
    bool playback_running() override { return w._preview->playing(); }
    // Narrower than the waveform set: materialized clips and those active in the preview or on the
    // timeline are left out.
    QSet<QString> thumbnail_selection_ids() override {
        QSet<QString> ids;
        for (const QString &id : w._canvas_items->priority_ids().values()) ids.insert(id);
        if (const std::optional<QString> selected = w.project_model()->selected_layer_id()) ids.insert(*selected);
        return ids;
    }
    media::ThumbnailView thumbnail_view() override;
    bool project_save_busy() override {
        return w._document && (w._document->save_in_progress() || w._document->save_dialog_active());
    }
    bool preview_suspended_for_export() override { return w._preview->suspended_for_export(); }
    // Thumbnails and paused stills never decode at once: a still being made,
    // or waiting for its delay, holds the next thumbnail back.
    bool paused_still_busy() override { return w._preview->paused_still_busy(); }
    std::optional<QString> allocate_thumbnail_path(const QString &key_prefix) override {
        // Only the Qt Quick items keep thumbnails in the canvas's cache
        // folder; the graphics-view items take the picture itself.
        if (w._canvas_class() != canvas::CanvasClass::Quick) return std::nullopt;
        // A cache path that can't be allocated is treated like a canvas that needs none: the
        // exception ends here and the queue gets an empty answer.
        try {
            return canvas::TransformLayerItem::allocate_thumbnail_path(key_prefix);
        } catch (const std::exception &) {
            return std::nullopt;
        }
    }
    bool cleanup_cache_file(const QString &path) override { return schedule_session_cache_file_cleanup(path); }
    // An empty optional clears the key. An id without a runtime is ignored.
    void set_clip_thumbnail_key(const QString &layer_id, const std::optional<QString> &key) override {
        if (const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id)) runtime->thumbnail_cache_key = key;
    }
    bool bind_clip_thumbnail(const QString &layer_id, const QString &path, bool show) override {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        // False tells the queue that no item took the picture. An audio clip or one not yet on the
        // canvas can have a runtime without an item.
        if (!runtime || !runtime->item) return false;
        runtime->item->set_thumbnail_path_shared(path);
        runtime->item->show_thumbnail(show);
        return true;
    }
    void unbind_clip_thumbnail(const QString &layer_id) override {
        if (const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id); runtime && runtime->item)
            runtime->item->clear_thumbnail_source();
    }
    void patch_thumbnail_views(const QStringList &layer_ids, const QString &metric_prefix) override {
        _patch_timeline_clips(w, layer_ids, metric_prefix);
    }
    void schedule_paused_high_res_stills() override { w._schedule_paused_high_res_stills(); }
    void start_next_paused_still_worker() override { w._preview->start_next_paused_still_worker(); }
    void start_next_preview_proxy() override { w._preview->start_next_preview_proxy(); }

    void set_offline_clips(const QSet<QString> &offline_ids) override {
        // The set is the complete list, not a change to the last one: each runtime is written, so
        // after {a, b} a call with {a} puts b back online.
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (runtime) runtime->offline = offline_ids.contains(id);
        });
    }
    void give_reference_ids(const QList<std::pair<QString, QString>> &ids) override {
        // The ids are written to the model's records as one edit, however many clips get one. A
        // clip that is gone or already has this id is skipped. If all are skipped, the result
        // keeps its default outcome and names no changed clip.
        run_inspector_edit(w, [&](canvas::LayerRecords &records) {
            canvas::LayerEditResult result;
            for (const auto &[id, reference] : ids) {
                LayerState *clip = records.find(id);
                if (!clip || clip->source_reference_id == reference) continue;
                clip->source_reference_id = reference;
                result.outcome = canvas::EditOutcome::Changed;
                result.changed_ids << id;
            }
            return result;
        });
    }

    void show_message(media::MessageLevel level, const QString &title, const QString &text) override {
        switch (level) {
        case media::MessageLevel::Information:
            ui::QMessageBox::information(&w, title, text);
            break;
        case media::MessageLevel::Warning:
            ui::QMessageBox::warning(&w, title, text);
            break;
        case media::MessageLevel::Critical:
            ui::QMessageBox::critical(&w, title, text);
            break;
        }
    }
    void open_wait_dialog(QThread *worker, const QString &message) override {
        // At most one dialog per worker: a second call while the first is open does nothing, and
        // its message isn't shown.
        if (worker->property(WAIT_DIALOG_PROPERTY).value<QObject *>()) return;
        // The range 0 to 0 makes Qt show a busy bar without a percentage, as the length of a probe
        // isn't known. With auto close and auto reset off, the dialog stays until the user cancels
        // or close_wait_dialog removes it. Being non-modal, it leaves the window usable.
        auto *dialog = new ui::QProgressDialog(message, QStringLiteral("キャンセル"), 0, 0, &w);
        dialog->setWindowTitle(QStringLiteral("素材を読み込み中"));
        dialog->setWindowModality(Qt::NonModal);
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        worker->setProperty(WAIT_DIALOG_PROPERTY, QVariant::fromValue<QObject *>(dialog));
        // The worker can be deleted while the dialog is still up, so both connections hold it
        // through a QPointer and test it before use.
        const QPointer<QThread> guarded(worker);
        MainWindow *window = &w;
        QObject::connect(dialog, &::QProgressDialog::canceled, window, [window, guarded] {
            // Cancelling goes to the queue, which owns the decision; the dialog doesn't touch the
            // thread itself.
            if (guarded && window->media_import) window->media_import->cancel_waiting_probe(guarded);
        });
        // QThread emits finished from the worker's own thread. With the window as context object
        // the lambda runs on the window's thread, where widgets may be closed, and possibly after
        // the worker has been deleted.
        QObject::connect(worker, &QThread::finished, window, [this, guarded] {
            if (guarded) close_wait_dialog(guarded);
        });
        dialog->show();
    }
    void close_wait_dialog(QThread *worker) override {
        if (!worker) return;
        QPointer<QObject> dialog = worker->property(WAIT_DIALOG_PROPERTY).value<QObject *>();
        // Cleared before the dialog closes, so a second call, for instance from the finished
        // signal after an explicit close, finds nothing to do. It also lets open_wait_dialog give
        // the same worker a new dialog.
        worker->setProperty(WAIT_DIALOG_PROPERTY, QVariant());
        auto *progress = qobject_cast<::QProgressDialog *>(dialog.data());
        if (!progress) return;
        progress->blockSignals(true);  // closing is no cancel
        progress->close();
        // Deletion waits for the event loop, because this call may come from inside one of the
        // dialog's own signals, such as a cancel.
        progress->deleteLater();
    }
    void set_relink_wait_text(const QString &message) override {
        if (w._relink) w._relink->set_manual_probe_wait_text(message);
    }
    void worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void worker_finished(QThread *worker) override { w._record_worker_finished(worker, QStringLiteral("finished")); }
    void record_operation_metric(const QString &category, double started_seconds, const QString &detail,
                                 double threshold_ms) override {
        w._record_operation_metric(category, started_seconds, detail, threshold_ms);
    }

private:
    MainWindow &w;

    // A clip's record is the project model's; its runtime holds only what
    // the preview derived (probe result, offline mark, item, cache key).
    // A runtime made inside an edit exists before the model takes its clip
    // (its thumbnail is asked for then): until then its copy is the record.
    const LayerState *record_of(const QString &layer_id) const {
        // The pointer leads into the model or into the runtime's copy and belongs to them. Use it
        // at once and look it up again after an edit, which may replace or remove the record.
        if (const LayerState *held = w.project_model()->stored_state().layers.find(layer_id)) return held;
        const std::shared_ptr<LayerRuntime> *runtime = w.layers.find(layer_id);
        return runtime && *runtime ? &(*runtime)->state : nullptr;
    }
    // The clips with a runtime, in the window's clip order, with their records.
    template <class F>
    void for_each_clip(F &&f) const {
        const ProjectState &project = w.project_model()->stored_state();
        w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
            if (!runtime) return;
            const LayerState *held = project.layers.find(id);
            // The same choice as in record_of: the model's record wins, and the runtime's copy
            // stands in while the model doesn't hold the clip. Null runtimes are passed over, so f
            // can rely on its second argument.
            f(held ? *held : runtime->state, *runtime);
        });
    }

    media::ThumbnailClip thumbnail_clip_of(const LayerState &s, const LayerRuntime &runtime) const {
        media::ThumbnailClip clip;
        clip.layer_id = s.layer_id;
        clip.track_id = s.track_id;
        clip.kind = s.kind;
        clip.path = s.path.value_or(QString());
        clip.has_item = runtime.item != nullptr;
        clip.offline = runtime.offline;
        clip.has_visual = s.has_visual();
        // Whether the picture shows depends on the clip and on its track, so the track's record is
        // looked up too. The answer holds for the moment of the call; a later switch on the track
        // needs a new ThumbnailClip.
        clip.visual_enabled = s.visual_enabled_for(w.project_model()->stored_state().tracks.find(s.track_id));
        clip.start_ms = s.start_ms;
        clip.end_ms = s.end_ms;
        clip.source_in_ms = s.source_in_ms;
        clip.deinterlace_mode = s.deinterlace_mode;
        clip.cache_key = runtime.thumbnail_cache_key;
        return clip;
    }
    void existing_only(QSet<QString> &ids) const {
        // erase already returns the next element, so the iterator is advanced by hand only when
        // the id stays. Advancing in both cases would skip the element after each removed one.
        for (auto it = ids.begin(); it != ids.end();) {
            if (w.layers.contains(*it)) ++it;
            else it = ids.erase(it);
        }
    }
    static media::WaveformClip waveform_clip_of(const LayerState &s, const LayerRuntime &runtime) {
        media::WaveformClip clip;
        clip.layer_id = s.layer_id;
        clip.track_id = s.track_id;
        clip.kind = s.kind;
        clip.path = s.path.value_or(QString());
        clip.offline = runtime.offline;
        clip.has_audio_source = s.has_audio_source();
        // Without a probe result the list of stream starts stays empty; has_audio_source may still
        // be true then, since it comes from the record.
        if (runtime.video_info)
            for (const AudioStreamInfo &stream : runtime.video_info->audio_streams) clip.audio_stream_starts_ms << stream.start_time_ms;
        // Clamped before the narrowing to int: -1 becomes 0, and 3000000000 becomes 2147483647
        // instead of turning negative.
        clip.selected_audio_stream = int(std::clamp<std::int64_t>(s.selected_audio_stream, 0, INT_MAX));
        clip.source_duration_ms = s.source_duration_ms;
        return clip;
    }
};

// The rule of what a probe settles in the clips' records is
// media::learn_source_probe; the model announces the learnt records to the
// runtimes and the views.  The facts are no edit of the user's: they record
// no step, and the last committed snapshot is replaced so that they cost no
// undo step either.  The queue's batched refresh follows for the rest.
media::AppliedSourceProbe MainWindowMediaImportHost::apply_source_probe(const media::SourceProbeResult &result) {
    const VideoInfo &info = result.info;
    const auto canonical_of = [this](const QString &path) { return w.media_import->canonical_media_path(path); };
    // The window keeps its own copy of the reference video's facts. It is renewed only for a
    // changed video probe of that same file, compared by canonical path so that two spellings of
    // one path still match.
    if (result.changed && result.kind == u"video" && w.input_path && !w.input_path->isEmpty() &&
        canonical_of(*w.input_path) == result.canonical)
        w.video_info = info;
    QStringList order;
    w.layers.for_each([&](const QString &id, const std::shared_ptr<LayerRuntime> &runtime) {
        if (runtime) order << id;
    });
    // learn_source_probe gets the project's state and the clip ids in window order, and answers
    // with what to do: the touched ids, the learnt records, and whether the sequence floor
    // followed the content. The steps below carry that out and the same answer goes back to the
    // queue.
    const media::SourceProbeLearning learning = media::learn_source_probe(w._project_state(), order, result, canonical_of);
    const media::AppliedSourceProbe &applied = learning.applied;
    // The runtimes hold the probe before the model announces the records.
    for (const QString &id : applied.touched_ids) {
        if (const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id)) {
            runtime->offline = false;
            runtime->video_info = info;
        }
    }
    if (!learning.learnt.isEmpty()) w.project_model()->follow_sources(learning.learnt, QStringLiteral("source-probe"));
    // The items and players take the probe once their records hold the facts.
    for (const QString &id : applied.touched_ids) {
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
        const LayerState *state = runtime ? record_of(id) : nullptr;
        // The announcement above may have changed the clips, so runtime and record are looked up
        // again and a clip without them is passed over.
        if (!state) continue;
        const bool video = source_kind_for(state->kind) == u"video";
        if (runtime->item && video) {
            runtime->item->set_source_size(info.width, info.height);
            w._apply_state_to_runtime(*runtime, true);
        }
        if (runtime->player) w._preview->apply_audio_track_selection(runtime, !w._preview->playing(), w.project_model()->project_position_ms());
        if (result.changed && video) {
            // The still is taken at the clip's in point, in seconds, but not before 0.1 s: a
            // source_in_ms of 0 asks for 0.1, and 2500 asks for 2.5.
            if (runtime->item && state->path)
                w.media_import->request_thumbnail(*state->path, std::max(0.1, double(state->source_in_ms) / 1000.0),
                                                  state->layer_id);
            w._queue_preview_proxy(runtime);
        }
    }
    if (!applied.migrated_ids.isEmpty()) {
        w._preview->mark_timeline_activity_index_dirty();
        // Left empty, the floor isn't passed on as a new value. It is set to the end of the clips
        // only when the old floor had followed the content, so that the sequence length moves
        // along with the clips' new lengths.
        std::optional<std::int64_t> floor;
        if (learning.floor_followed_content) floor = media::clips_end_ms(w._project_state());
        w._recalculate_project_duration(floor);
    }
    if (!applied.duration_updated_ids.isEmpty()) {
        if (w._history && w.video_info) w._history->set_last_committed_snapshot(make_snapshot(w._editable_snapshot()));
        // No undo step, yet the project file now differs from the records, so the project counts
        // as unsaved.
        w.document()->mark_project_dirty();
    }
    // Runs after the offline marks were cleared above, so the list of missing sources is built
    // from the new state.
    w.media_import->refresh_missing_sources();
    if (result.changed) {
        w._sync_overlay_players(w.project_model()->project_position_ms(), true);
        if (!w._preview->playing()) w._schedule_paused_high_res_stills();
    }
    return applied;
}

// The clips still waiting for their source's content end take it; their
// clip lengths stay: the export's checks measure them against it.
int MainWindowMediaImportHost::apply_content_end(const QString &canonical, const QString &kind, std::int64_t stated_ms,
                                                 std::int64_t content_end_ms) {
    const auto complete = [&](std::optional<VideoInfo> &info) {
        // Takes the end only where it belongs: a real result, still waiting, with the same stated
        // duration the measurement started from. If the file was probed again meanwhile and now
        // says 9000 ms, an end measured for 10000 ms is dropped.
        if (!info || info->stand_in || !info->content_end_pending || info->duration_ms != stated_ms) return false;
        info->content_end_ms = content_end_ms;
        info->content_end_pending = false;
        return true;
    };
    int clips = 0;
    for_each_clip([&](const LayerState &state, LayerRuntime &runtime) {
        if (!state.path || !state.has_audio_source()) return;
        // The kind must match as well as the path, since one file can be used both as a video clip
        // and as an audio clip.
        if (source_kind_for(state.kind) != kind || w.media_import->canonical_media_path(*state.path) != canonical) return;
        if (complete(runtime.video_info)) ++clips;
    });
    // The window's own copy of the reference video is separate from the runtimes' copies and has
    // to be completed too. It isn't part of the returned count, which covers clips.
    if (kind == u"video" && w.input_path && !w.input_path->isEmpty() &&
        w.media_import->canonical_media_path(*w.input_path) == canonical)
        complete(w.video_info);
    return clips;
}

void MainWindowMediaImportHost::source_probe_given_up(const QString &canonical) {
    // Done before the views are patched, so that rows and timeline clips are drawn with the
    // source's new state. If no clip uses the source any more, the refresh is all there is to do.
    w.media_import->refresh_missing_sources();
    const media::ClipsOfSource affected = media::clips_of_source(
        w.project_model()->stored_state(), canonical,
        [this](const QString &path) { return w.media_import->canonical_media_path(path); });
    if (affected.layer_ids.isEmpty()) return;
    w._refresh_layer_table_patch(affected.layer_ids, affected.track_ids);
    _patch_timeline_clips(w, affected.layer_ids);
    w._sync_overlay_players(w.project_model()->project_position_ms(), true);
}

media::ThumbnailView MainWindowMediaImportHost::thumbnail_view() {
    media::ThumbnailView view;
    view.project_duration_ms = w.project_model()->state().project_duration_ms;
    auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data());
    // Without a timeline widget the view carries the project duration and nothing else; x_for_ms
    // stays unset.
    if (!widget) return view;
    view.window = widget->_visible_bounds();
    view.timeline_width_px = widget->width();
    view.zoom_factor = widget->zoom_factor;
    // The view can be kept longer than the widget lives. The guarded pointer makes x_for_ms answer
    // with nothing once the widget is gone.
    const QPointer<timeline::TimelineWidget> guarded(widget);
    view.x_for_ms = [guarded](double ms) -> std::optional<double> {
        if (!guarded) return std::nullopt;
        return guarded->_x_for_ms(ms);
    };
    // The rows scrolled into view, from the scroll area around the widget.
    ::QScrollArea *scroll = w.timeline_panel ? w.timeline_panel->timeline_scroll.data() : nullptr;
    if (scroll && scroll->verticalScrollBar() && scroll->viewport()) {
        // The scroll value is the widget's y at the top edge of the viewport. Scrolled to 100 with
        // a viewport 200 high, rows touching 100 to 300 count as visible. The limits are
        // inclusive, so a row ending exactly at 100 is still in.
        const double top = scroll->verticalScrollBar()->value();
        const double bottom = top + scroll->viewport()->height();
        QSet<QString> visible;
        for (int row = 0; row < int(widget->timeline_tracks.size()); ++row) {
            const QRectF rect = widget->_row_geometry(row);
            if (rect.bottom() >= top && rect.top() <= bottom && widget->timeline_tracks[std::size_t(row)])
                visible.insert(widget->timeline_tracks[std::size_t(row)]->track_id);
        }
        // Set only when a scroll area was found. An empty set here means that no row is in view,
        // which differs from the field being left at its default.
        view.visible_track_ids = visible;
    }
    return view;
}

QSet<QString> MainWindowMediaImportHost::restore_probe_priority_layer_ids() {
    QSet<QString> ids = waveform_priority_layer_ids();
    QSet<QString> under = media::clips_at(w.project_model()->stored_state(), w.project_model()->project_position_ms());
    // clips_at reads the model, which can hold a clip that has no runtime yet, so this set needs
    // its own filter before it joins the already filtered one.
    existing_only(under);
    return ids.unite(under);
}

void MainWindowMediaImportHost::publish_restore_probe_updates(const media::RestoreProbePublish &publish) {
    // The table shows sources' durations and sound marks; without duration
    // changes only the sound mark can have moved.  Both patches are timed
    // under the batch's own name, apart from the edits' and the history's.
    const QString prefix = publish.metric_prefix.isEmpty() ? QStringLiteral("history-patch") : publish.metric_prefix;
    // The two views get different lists: the table the rows that changed, the timeline each
    // published clip.
    w._layer_table_rows->patch(publish.changed_row_ids, QSet<QString>(publish.track_ids.begin(), publish.track_ids.end()),
                               prefix);
    _patch_timeline_clips(w, publish.published_ids, prefix);
    const std::optional<QString> selected = w.project_model()->selected_layer_id();
    // The controls are reloaded only if the selected clip is among those published; otherwise a
    // batch about other clips would rewrite fields the user may be working in.
    if (selected && publish.published_ids.contains(*selected)) w._load_selected_layer_into_controls();
}

// The first video founds the sequence: its rate, timecode mode and canvas
// (unless the empty sequence's settings were chosen by hand), then its clip.
media::SequenceFounding MainWindowMediaImportHost::found_sequence(const VideoInfo &info) {
    // Set first, for both outcomes: the frame budget and the restore of a pending project work
    // from the new reference.
    w.video_info = info;
    // The frame budget follows the new reference's rate, also while a
    // project is restored on it.
    w._preview->update_metrics_frame_budget();
    // A project being restored brings its own settings, and settings chosen by hand for the empty
    // sequence are kept. In both cases the video's rate and canvas are not taken over.
    if (!w._project_load()->has_pending_document() && !w._empty_sequence_settings_touched) {
        // The model restores the reference's rate and canvas (no step: the
        // first clip's is the first); the canvas itself follows, so the
        // first clip is placed for the canvas the preview shows.
        w._restore_project_members([&info](ProjectState &state) { media::found_sequence_settings(state, info); });
        w._apply_sequence_settings_to_widgets();
    }
    w._set_export_enabled(true);
    // A pending project has its own clips, so no first clip is made. The restore continues here,
    // and the return value tells the queue which of the two roads was taken.
    if (w._project_load()->has_pending_document()) {
        w._project_load()->restore_after_reference_probe();
        return media::SequenceFounding::RestoringProject;
    }

    // The first clip enters the project through the model, selected, with
    // its track and its source reference; the runtime made for it is taken
    // in by the announcement, which brings the timeline and the table up to
    // it.  A fresh history follows, so the edit records no step.
    const ProjectState &project = w.project_model()->state();
    LayerState first = media::first_sequence_clip(new_token().left(10), w.input_path.value_or(QString()), info,
                                                  project.canvas_width, project.canvas_height);
    // The reference id is settled while the clip is still a local value, so the record enters the
    // model complete and needs no second edit.
    w._ensure_state_source_reference_id(first);
    QStringList restacked;
    const EditResult founded = w._apply_project_edit(
        QString(),
        [&](ProjectState &state) -> std::optional<QString> {
            state.sequence_duration_floor_ms = info.duration_ms;
            // The edit captures first by reference: the track found or made here is written into
            // it before add_new_clip uses it, and the same object serves for the waveform request
            // further down.
            first.track_id = timeline::ensure_track(state, QStringLiteral("track_v1"), QStringLiteral("L1"), 0);
            timeline::add_new_clip(state, first, restacked);
            // Comes last in the edit, as the length depends on both the floor and the new clip.
            recalculate_project_duration(state);
            return std::nullopt;
        },
        &restacked, caller_records_step);
    // Leaves before the target track, the history and the loading flag are touched. The queue
    // learns of the failure from the return value.
    if (!founded.applied) return media::SequenceFounding::FirstClipFailed;
    const LayerState &state = first;
    w.target_track_id.reset();
    w._target_track_state_explicit = true;
    w._sync_target_track_ui();
    w._recalculate_project_duration();
    // The history starts anew once the clip and the duration are in place, so they belong to its
    // starting point and undo can't take the sequence back to before its founding.
    w._reset_history();
    w._set_project_position(0, true);
    w.statusBar()->showMessage(
        velmora::tr(QStringLiteral("読み込み完了。最初の動画も通常クリップとして削除・移動できます。")));
    w.media_import->request_layer_waveform(state.layer_id);
    w._project_load()->clear_recovery_flag();
    w._document->set_loading_project(false);
    w._project_load()->clear_restore_duration_migrated();
    // The founded project exists only in memory so far, so it counts as unsaved from the start.
    w.document()->mark_project_dirty();
    w._update_empty_project_state();
    return media::SequenceFounding::Founded;
}

}  // namespace

void MainWindow::_create_media_import() {
    // The queue is built on a reference to the host, so the host has to exist first and be kept in
    // the member as long as the queue lives. The queue itself is a Qt child of the window, which
    // deletes it.
    _media_import_host = std::make_shared<MainWindowMediaImportHost>(*this);
    media_import = new media::MediaImportQueue(*_media_import_host, *_host_services, this);
    _create_relink_controller();
}

// ---------------------------------------------------------------------------
// Forwarders to the import queue
// ---------------------------------------------------------------------------

void MainWindow::_start_thumbnail_worker(const std::shared_ptr<LayerRuntime> &runtime, double seconds) {
    // Path and id come from the runtime's own copy of the record, so the call also works for a
    // runtime whose clip the model hasn't taken yet. A clip without a path asks for nothing.
    if (runtime && runtime->state.path) media_import->request_thumbnail(*runtime->state.path, seconds, runtime->state.layer_id);
}

void MainWindow::_on_thumbnail_view_changed() {
    // A view change can arrive before _create_media_import has run, so the queue may still be null
    // here. _media_import_busy tests the same and answers false in that case.
    if (media_import) media_import->on_thumbnail_view_changed();
}

bool MainWindow::_media_import_busy() const { return media_import && media_import->import_busy(); }

bool MainWindow::_runtime_source_refresh_pending(const LayerRuntime &runtime) {
    return media_import->source_refresh_pending(runtime.state.kind, runtime.state.path);
}

// The document code's names for the queue's source bookkeeping.
void MainWindow::_refresh_source_reference_manifest_for_save() { media_import->refresh_source_reference_manifest(); }

QStringList MainWindow::_refresh_project_missing_sources() { return media_import->refresh_missing_sources(); }

QString MainWindow::_ensure_state_source_reference_id(LayerState &state) {
    // Writes the id back into the given state and returns it. What is passed is a small copy of
    // the clip's source fields, with the offline mark false, since a bare record has no runtime to
    // take it from.
    state.source_reference_id = media::ensured_reference_id(
        {state.layer_id, state.kind, state.path.value_or(QString()), state.source_reference_id, false});
    return state.source_reference_id;
}

}  // namespace velmora
