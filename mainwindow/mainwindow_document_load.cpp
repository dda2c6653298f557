// Opening a project document on the main window.  The load transaction
// (document/project_load_transaction.h) owns the pending load, its
// checkpoint, its rollback and its refusals; the document controller owns
// the open command.  This file gives the transaction a host over the live
// window: the editing state a checkpoint keeps and a rollback puts back, the
// teardown and rebuild of the project, the reference probe worker, the
// message boxes.

#include "mainwindow/app.h"

#include "document/autosave.h"
#include "document/document_validation.h"
#include "document/project_document.h"
#include "document/project_load.h"
#include "document/document_controller.h"
#include "document/project_load_transaction.h"
#include "document/project_save.h"
#include "core/value_conversion.h"
#include "export/document_queue_reader.h"
#include "i18n/localization.h"
#include "i18n/localized_qt.h"
#include "history/history_controller.h"
#include "media/media.h"

#include <QFileInfo>
#include <QStatusBar>

#include <algorithm>

namespace velmora {

namespace {

// Looks up one member without copying it, and gives a shared empty object when the parent is no
// object or lacks the key, so lookups can be chained: a document without ui_state yields an empty
// object, and asking that for timeline_track_heights yields an empty object again. A key that is
// present comes back whatever its type, null included, so callers still test is_object(). The
// result may point into the argument, which must outlive it.
const Json &member_or_empty(const Json &object, const char *key) {
    static const Json empty = Json::object();
    if (!object.is_object()) return empty;
    const auto it = object.find(key);
    return it == object.end() ? empty : *it;
}

// The load transaction's view of the live window.
class MainWindowProjectLoadHost : public ProjectLoadHost {
public:
    explicit MainWindowProjectLoadHost(MainWindow &window) : w(window) {}

    void show_load_error(const QString &text) override {
        w.document()->show_message(DocumentMessage::Critical, PROJECT_LOAD_ERROR_TITLE, text);
    }
    QString translate(const QString &source_template, const QStringList &arguments) const override {
        return tr_format_values(source_template, arguments);
    }

    void validate_document(const Json &document) override {
        validate_project_document(document, export_queue_entry_reader());
    }
    void resolve_document_sources(Json &document, const QString &project_path) override {
        media::resolve_project_document_sources(document, project_path);
    }
    // Both tools are needed for a yes here, while tear_down_for_reference_probe asks only for
    // ffprobe, the one tool the probe worker is given.
    bool engines_available() const override { return w._engines->ffmpeg_path() && w._engines->ffprobe_path(); }
    void check_engines() override { w._engines->check_dependencies(); }
    bool reference_probe_running() const override { return w._reference_probe_running(); }
    bool media_import_busy() const override { return w._media_import_busy(); }
    bool loading_project() const override { return w._document->loading_project(); }
    // The labels are dropped only when loading ends, so they stay up for as long as the load runs.
    // restore_editing_state sets the flag on the document directly, passes by this method and
    // therefore clears the labels itself.
    void set_loading_project(bool loading) override {
        w._document->set_loading_project(loading);
        // What the offline road showed gives way to the project's own labels.
        if (!loading) w._export_road->set_load_source_labels(std::nullopt);
    }

    // Takes the values restore_editing_state puts back and changes nothing in the window. The two
    // methods are a pair: a field added here has no effect on a rollback until it is also written
    // back there.
    void capture_editing_state(ProjectLoadCheckpoint &c) override {
        c.snapshot = w._editable_snapshot();
        c.output_settings = w._output_settings_dict();
        c.video_info = w.video_info;
        c.input_path = w.input_path;
        c.project_path = w._document->project_path();
        // The two lengths are read back only for a window that had no video_info; in the other
        // case the rollback leaves them to the rebuild from the snapshot.
        c.project_duration_ms = w.project_model()->state().project_duration_ms;
        c.sequence_duration_floor_ms = w.project_model()->state().sequence_duration_floor_ms;
        c.project_position_ms = w.project_model()->project_position_ms();
        c.in_ms = w._export_road->in_ms();
        c.out_ms = w._export_road->out_ms();
        c.target_track_id = w.target_track_id;
        c.target_track_explicit = w._target_track_state_explicit;
        c.timeline_track_heights = w.timeline_track_heights;
        c.empty_sequence_settings_touched = w._empty_sequence_settings_touched;
        c.source_references = w.media_import->references;
        c.changed_sources = w.media_import->changed_sources();
        c.source_caches = w.media_import->caches();
        c.preview_audio_sync_offset_cache = w._preview->audio_sync_offset_cache();
        const AutosaveController &autosave = w._document->autosave();
        c.manual_dirty = autosave.manual_save_dirty();
        c.autosave_dirty = autosave.autosave_dirty();
        c.autosave_revision = autosave.revision();
        c.autosave_recovery_source = autosave.recovery_source();
        // A window without a history stores an empty checkpoint here instead of a null pointer.
        c.history = w._history ? w._history->capture_checkpoint() : std::make_shared<HistoryCheckpoint>();
        c.save = w._document->save().capture_checkpoint();
        c.restricted_signature = w._engines->restricted_warning_signature();
    }

    // Rolls the window back in a fixed order: tear down what the load built, put back the plain
    // members, rebuild the clips from the snapshot, then write again whatever the rebuild may have
    // changed. History, dirty marks and save state follow the rebuild for the same reason, and the
    // loading flag goes off near the end.
    void restore_editing_state(const ProjectLoadCheckpoint &c) override {
        w._pause_playback_for_document();
        w._preview->stop_window_player();
        // This clears the track heights, the target track and its explicit flag, and resets the
        // media import for a new document, so it must run before the saved values are assigned
        // below. Run later, it would wipe them.
        w._clear_layers();

        // The caches first, so that the rebuild finds its probe results.
        w.media_import->caches() = c.source_caches;
        w._preview->restore_audio_sync_offset_cache(c.preview_audio_sync_offset_cache);
        w._document->set_project_path(c.project_path);
        w.input_path = c.input_path;
        w.video_info = c.video_info;
        w.media_import->references = c.source_references;
        w.media_import->changed_sources() = c.changed_sources;
        w.timeline_track_heights = c.timeline_track_heights;
        w._empty_sequence_settings_touched = c.empty_sequence_settings_touched;
        w.target_track_id = c.target_track_id;
        w._target_track_state_explicit = c.target_track_explicit;
        if (c.output_settings.is_object()) w._apply_output_settings_dict(c.output_settings);

        // No video_info in the checkpoint means the window had no reference media. Such a window
        // gets placeholder info for the length of the rebuild, and the second was_empty branch
        // takes it away again.
        const bool was_empty = !c.video_info;
        w._document->set_loading_project(true);
        const Json snapshot = c.snapshot.to_json();
        // The snapshot is wrapped under its own key because placeholder_info expects the shape of
        // a whole document, as clear_for_offline_restore passes it.
        if (was_empty) w.video_info = placeholder_info(Json{{"snapshot", snapshot}});
        restore_snapshot(snapshot, c.source_references.forced_offline_paths, false);
        // The rebuild may have chosen its own target track; the saved one wins.
        w.target_track_id = c.target_track_id;
        w._target_track_state_explicit = c.target_track_explicit;
        if (was_empty) {
            w.video_info.reset();
            w.input_path = c.input_path;
            // The lengths are set after the rebuild so that the saved ones stand, and negative
            // values are raised to zero: a saved -1 becomes 0, while 90000 stays 90000.
            w._follow_timing([&c](SequenceTiming &timing) {
                timing.project_duration_ms = std::max<qint64>(0, c.project_duration_ms);
                timing.duration_floor_ms = std::max<qint64>(0, c.sequence_duration_floor_ms);
            });
            w._update_empty_project_state();
        }
        // What the failed load's offline road showed gives way to the
        // restored project's own source (none, for an empty window).
        w._export_road->set_load_source_labels(std::nullopt);
        w._refresh_export_ui_summary();

        w._export_road->set_marks(c.in_ms, c.out_ms);
        // The playhead returns exactly where it was, and the rebuilt players
        // are put there with their whole state pushed.
        w._follow_playhead(c.project_position_ms);
        w._update_project_position_ui();
        // The position is read back from the model, so the players are put where the model's
        // playhead now stands, not at a second copy of the saved number.
        w._sync_overlay_players(w.project_model()->project_position_ms(), true);
        // Export needs at least one clip and known media info. Both are settled only after the
        // rebuild and the was_empty branch, so the test has to come after them.
        w._set_export_enabled(!w.layers.isEmpty() && w.video_info.has_value());

        if (w._history) w._history->restore_checkpoint(c.history);
        // The four autosave values go back together and after the rebuild, so a project that was
        // clean or dirty before the load has the same marks afterwards, whatever the rebuild did
        // to them.
        w._document->autosave().restore_state(c.manual_dirty, c.autosave_dirty, c.autosave_revision,
                                              c.autosave_recovery_source);
        w._engines->set_restricted_warning_signature(c.restricted_signature);
        w._document->save().restore_checkpoint(c.save);
        w._document->set_loading_project(false);
        w._refresh_header_project_label();
    }

    // Leaves an empty window that no longer names a project file or a reference. The path and the
    // media members go first, because the calls after them may throw. Each of those has its own
    // try block, so a failure while clearing the clips still lets export be switched off, and
    // neither exception reaches the caller.
    void clear_after_failed_rollback() override {
        w._document->set_project_path(std::nullopt);
        w.input_path.reset();
        w.video_info.reset();
        try {
            w._clear_layers();
        } catch (...) {
        }
        try {
            w._set_export_enabled(false);
        } catch (...) {
        }
    }

    // Moving the generation on also makes a running probe's result stale:
    // start_reference_probe_worker remembers the number at its start and drops a result that
    // arrives under another one.
    void advance_project_generation() override { w.document()->advance_generation(); }
    void add_forced_offline_path(const QString &canonical_path) override {
        w.media_import->references.forced_offline_paths.insert(canonical_path);
    }
    // Replaces the whole set instead of adding to it, so sources that an earlier project missed do
    // not linger.
    void set_missing_sources(const QStringList &missing) override {
        w.media_import->references.missing_sources.clear();
        for (const QString &source : missing) w.media_import->references.missing_sources.insert(source);
    }
    void clear_pending_media_drops() override { w.media_import->clear_pending_jobs(); }

    // The ffprobe check comes before the first change, so a false return leaves the present
    // project untouched. After a true return the clips are gone, the path names the new reference
    // and video_info stays empty until the probe delivers it.
    bool tear_down_for_reference_probe(const QString &path) override {
        if (!w._engines->ffprobe_path()) return false;
        w._pause_playback_for_document();
        w._preview->stop_window_player();
        w._clear_layers();
        w.input_path = path;
        w.video_info.reset();
        // The marks belong to the project being replaced (a rollback puts
        // them back with the rest of it).
        w._export_road->set_marks(std::nullopt, std::nullopt);
        return true;
    }
    // The load's part of opening a reference video: the transaction has
    // cleared the project and made the video the reference; its probe
    // starts here.  Opening a video outside a load (and its waiting dialog)
    // is the media code.
    void start_reference_probe_worker(const QString &path) override {
        // The callbacks run after this method has returned, so they capture the window pointer and
        // not the host. The window is also the context object of each connection, which Qt removes
        // when the window is destroyed.
        MainWindow *window = &w;
        // The ffprobe path is dereferenced unchecked, so a caller must have had true from
        // tear_down_for_reference_probe first.
        auto *worker = new media::ProbeWorker(*w._engines->ffprobe_path(), path, window);
        // Adoption comes before the start, because the check below compares the sender with the
        // import queue's current probe worker.
        w.media_import->adopt_project_load_probe(worker, path);
        w._mark_worker_started(worker, QStringLiteral("probe"), QStringLiteral("path=") + QFileInfo(path).fileName());
        const qint64 generation = w._document->generation();
        // A result counts only if this worker is still the current probe and the document
        // generation has not moved. If the probe started at generation 4 and the document is now
        // at 5, its success or failure is ignored.
        const auto current = [window, worker, generation] {
            return window->media_import->reference_probe_worker() == worker &&
                   generation == window->_document->generation();
        };
        QObject::connect(worker, &media::ProbeWorker::succeeded, window, [window, current](const VideoInfo &info) {
            if (!current()) return;
            // During a load the sequence settings come from the document,
            // not from the probe.
            window->video_info = info;
            // Goes on with the load only now that video_info holds the probe's result.
            window->_project_load()->restore_after_reference_probe();
        });
        // A probe that fails does not end the load by itself: the transaction gets the message
        // with a request to go on offline.
        QObject::connect(worker, &media::ProbeWorker::failed, window, [window, current](const QString &message) {
            if (current()) window->_project_load()->request_offline_fallback(message);
        });
        // This handler does not ask whether the worker is current, since a replaced worker must
        // still be recorded as finished. The transaction hears of the end only when the import
        // queue confirms the release of this worker.
        QObject::connect(worker, &QThread::finished, window, [window, worker] {
            window->_record_worker_finished(worker, QStringLiteral("finished"));
            if (!window->media_import->release_reference_probe(worker)) return;
            window->_project_load()->on_reference_probe_finished();
        });
        // The thread starts last, when every handler is connected, so no early signal is lost.
        worker->start();
    }
    std::optional<QString> reference_path() const override { return w.input_path; }

    // Prepares a restore without a probe: the project is emptied, and placeholder info made from
    // the document stands in for the media info. The kept path becomes the reference path and may
    // be empty, which leaves the window without one.
    void clear_for_offline_restore(const Json &document, const std::optional<QString> &kept) override {
        w.media_import->clear_pending_jobs();
        w._pause_playback_for_document();
        w._preview->stop_window_player();
        w._clear_layers();

        // The timing is cleared before placeholder_info runs, because that reads the frame rate
        // from the model's state.
        w.project_model()->follow_timing(cleared_sequence_timing(w.project_model()->state()));
        w.input_path = kept;
        w.video_info = placeholder_info(document);
        w._export_road->set_marks(std::nullopt, std::nullopt);
        w._refresh_range_table();
    }
    void set_export_enabled(bool enabled) override { w._set_export_enabled(enabled); }
    void show_source_labels(const QString &name, bool name_is_file, const QString &info) override {
        w._export_road->set_load_source_labels(ExportSummarySource{name, name_is_file, info});
    }

    // Applies the parts of the document that lie outside its snapshot. A missing or malformed
    // output_settings is applied as an empty object, so that step is never skipped.
    void apply_document_settings(const Json &document) override {
        w.media_import->install_source_reference_manifest(document);
        const Json &output_settings = member_or_empty(document, "output_settings");
        w._apply_output_settings_dict(output_settings.is_object() ? output_settings : Json::object());
        const Json &ui_state = member_or_empty(document, "ui_state");
        w._restore_target_track_from_ui_state(ui_state);
        const Json &heights = member_or_empty(ui_state, "timeline_track_heights");
        // A document without stored heights arrives here as an empty object and still replaces the
        // present heights. Only a value of another type, such as a list, leaves them as they are.
        if (heights.is_object()) w.timeline_track_heights = track_heights_from_ui_state(heights);
    }
    // The records are moved on to the rebuild, so the caller's handle is used up. They come second
    // here but last in restore_snapshot.
    void restore_document_snapshot(const Json &snapshot, std::shared_ptr<SnapshotRecords> records,
                                   const QSet<QString> &forced_offline_paths,
                                   bool allow_full_source_duration_migration) override {
        restore_snapshot(snapshot, forced_offline_paths, allow_full_source_duration_migration, std::move(records));
    }
    // Without a reference path the sequence info has to come from the project itself, and a single
    // clip is enough to enable export. With a reference, this method leaves the export state
    // alone.
    void finish_document_restore() override {
        w._ensure_default_target_track();
        if (!w.input_path) {
            w._sync_independent_sequence_info();
            if (!w.layers.isEmpty()) w._set_export_enabled(true);
        }
    }
    void reset_history() override { w._reset_history(); }
    QString error_kind_name(const std::exception &error) const override { return velmora::error_kind_name(error); }

    std::optional<QString> project_path() const override { return w._document->project_path(); }
    void set_project_path(const std::optional<QString> &path) override { w._document->set_project_path(path); }
    void set_autosave_recovery_source(const QString &path) override { w._document->autosave().set_recovery_source(path); }
    void discard_current_autosave() override { w.document()->discard_current_autosave(); }
    void discard_recovery_source() override { w.document()->discard_recovery_source(); }
    void clear_restricted_warning_signature() override { w._engines->reset_restricted_warning(); }
    void mark_project_dirty() override { w.document()->mark_project_dirty(); }
    void set_manual_save_dirty(bool dirty) override { w.document()->set_manual_save_dirty(dirty); }
    void remember_recent_project(const QString &path) override { w._remember_recent_project(path); }
    void schedule_missing_source_recovery_prompt() override { w._schedule_missing_source_recovery_prompt(); }
    void warn_if_project_uses_unavailable_restricted_features() override {
        w._engines->warn_if_project_uses_unavailable_restricted_features();
    }
    void start_next_media_drop_job() override { w.media_import->start_next_job(); }

private:
    // The document's placeholder reference at the model's frame rate.
    VideoInfo placeholder_info(const Json &document) const {
        const ProjectState &state = w.project_model()->state();
        // The rate is passed as numerator and denominator, so a fractional rate such as 30000/1001
        // stays exact.
        return placeholder_reference_info(document, state.sequence_fps_num, state.sequence_fps_den);
    }
    // The full rebuild of a load, through the tests' seam when one is set.
    void restore_snapshot(const Json &snapshot, const QSet<QString> &forced_offline_paths,
                          bool allow_full_source_duration_migration, std::shared_ptr<SnapshotRecords> records = nullptr) {
        // Both the load and the rollback come through here, so the seam replaces the rebuild for
        // either. It is not given the records.
        if (w._document->document_snapshot_restore) {
            w._document->document_snapshot_restore(snapshot, forced_offline_paths, allow_full_source_duration_migration);
            return;
        }
        w._restore_snapshot(snapshot, forced_offline_paths, allow_full_source_duration_migration, std::move(records));
    }

    // Held by reference, so the host must not outlive its window.
    MainWindow &w;
};

}  // namespace

// The host class is local to this file, so the set-up code gets it through this factory and hands
// it to the document controller.
std::unique_ptr<ProjectLoadHost> MainWindow::_make_project_load_host() {
    return std::make_unique<MainWindowProjectLoadHost>(*this);
}

}  // namespace velmora
