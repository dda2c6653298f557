// Relinking offline sources in the window: the relink controller
// (media/relink_controller.h) decides everything; this file answers its host
// from the project model and the window's players, runs the relink as one
// edit through the model and shows its dialogs.
#include "mainwindow/app.h"

#include "canvas/transform_layer_item.h"
#include "document/document_controller.h"
#include "media/relink_controller.h"
#include "playback/preview_controller.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStatusBar>

namespace velmora {

namespace {

// The key is the object's address, not the clip's id, so it is good only while that runtime lives.
// relink_clips hands it to runtime_retiring.
quintptr runtime_identity(const LayerRuntime *runtime) { return reinterpret_cast<quintptr>(runtime); }

// File names may contain markup characters: every text label of the box,
// the informative one included, shows plain text.
void show_plain_text(::QMessageBox &box) {
    box.setTextFormat(Qt::PlainText);
    // Only labels that exist at this moment are reached, so callers set the text and the
    // informative text first. The label holding the icon has a pixmap and is passed over.
    for (QLabel *label : box.findChildren<QLabel *>())
        if (label->pixmap().isNull()) label->setTextFormat(Qt::PlainText);
}

// Answers from live window state on each call and keeps no copy of it. The window owns this object
// through _relink_host, and the reference `w` points back to that owner.
class WindowRelinkHost : public media::RelinkHost {
public:
    explicit WindowRelinkHost(MainWindow &window) : w(window) {}

    std::optional<QString> ffprobe_path() override { return w._engines->ffprobe_path(); }
    std::optional<QString> selected_clip_id() override { return w.project_model()->selected_layer_id(); }
    // Walks the window's runtimes, not the model's clips: a clip without a runtime is not listed,
    // and neither is a runtime whose record has left the model.
    QList<media::RelinkClip> relink_clips() override {
        QList<media::RelinkClip> clips;
        const ProjectState &project = w._project_state();
        w.layers.for_each([&](const QString &layer_id, const std::shared_ptr<LayerRuntime> &runtime) {
            const LayerState *held = project.layers.find(layer_id);
            if (!runtime || !held) return;
            // Read from the model's record; a clip of an old project without
            // a reference is given its path's one here, never written back.
            LayerState state = *held;
            w._ensure_state_source_reference_id(state);
            const quintptr id = runtime_identity(runtime.get());
            const bool retiring = w._preview && w._preview->runtime_retiring(id);
            // Any one of the four player or output handles is enough to count the clip as holding
            // a player.
            clips.append({state, runtime->offline, runtime->video_info, bool(runtime->item),
                          runtime->player || runtime->audio_output || runtime->detached_audio_player ||
                              runtime->detached_audio_output,
                          retiring});
        });
        return clips;
    }
    void find_missing_sources() override { w.media_import->refresh_missing_sources(); }
    Json offline_source_descriptors() override { return w.media_import->source_descriptors(true); }
    std::optional<QString> project_path() override { return w._document->project_path(); }
    std::optional<QString> input_path() override { return w.input_path; }
    // The rate stays a fraction, so 30000/1001 reaches the controller exactly and not as a rounded
    // 29.97.
    std::pair<int, int> sequence_rate() override {
        const ProjectState &state = w.project_model()->state();
        return {int(state.sequence_fps_num), int(state.sequence_fps_den)};
    }

    void pause_playback() override { w._pause_project_playback(); }
    void retire_players(const QStringList &layer_ids) override {
        for (const QString &id : layer_ids) {
            const std::shared_ptr<LayerRuntime> runtime = w.layers.value(id);
            if (runtime) w._preview->destroy_preview_player(runtime, true);
        }
    }
    // The snapshot is taken now and the returned function commits against it later, so this must
    // be called before relink_clip_sources changes any record; afterwards "before" would already
    // hold the new paths. The function captures the window and the snapshot, not this host.
    std::function<void(const QString &)> begin_history_step() override {
        const SnapshotPtr before = make_snapshot(w._editable_snapshot());
        MainWindow *window = &w;
        return [window, before](const QString &label) { window->_commit_history_from_snapshots(label, before); };
    }
    // Resets the runtimes, edits the model, then refreshes the views, in that order. The runtimes'
    // `state` is deliberately left untouched in the first stage: _on_project_changed compares it
    // with the new record to decide whether a canvas item is redrawn, so writing the new path
    // there early would hide the change.
    void relink_clip_sources(const QList<media::ClipRelink> &relinks, const QString &label,
                             const std::function<void(const QString &)> &commit) override {
        // The runtimes' own bookkeeping first (what they loaded from the old
        // file), so that the announcement finds them ready for the new one.
        for (const media::ClipRelink &relink : relinks) {
            const std::shared_ptr<LayerRuntime> runtime = w.layers.value(relink.layer_id);
            if (!runtime) continue;
            runtime->offline = false;
            runtime->media_loaded = false;
            runtime->preview_source_path.reset();
            // A seek or a start still waiting for the old file's load must not carry over to the
            // new one.
            runtime->pending_seek_ms.reset();
            runtime->pending_play_after_load = false;
            runtime->paused_still_key.reset();
            runtime->thumbnail_cache_key.reset();
            runtime->detached_audio_source_path.reset();
            runtime->detached_audio_loaded = false;
            // A still image is decoded here straight from the new path. If it cannot be read, the
            // item keeps the picture it has.
            if (runtime->state.kind == ClipKind::Image && runtime->item) {
                const QPixmap picture(relink.path);
                if (!picture.isNull()) runtime->item->set_image(picture);
            }
            // Without a cached probe the runtime keeps its former video info, just as the record
            // below keeps its former source duration.
            if (relink.cached) runtime->video_info = relink.cached;
        }
        // Then the records change through the model as one step; the
        // runtimes and the views take them from its announcement.
        QStringList ids;
        // The hint is the address of `ids`, which is still empty when the call is made; the edit
        // fills it with the clips it really changed.
        w._apply_project_edit(
            label,
            [&](ProjectState &state) -> std::optional<QString> {
                for (const media::ClipRelink &relink : relinks) {
                    LayerState *clip = state.layers.find(relink.layer_id);
                    // Both the record and the runtime must exist, so no record is moved to a new
                    // file while its runtime was skipped by the reset above.
                    if (!clip || !w.layers.contains(relink.layer_id)) continue;
                    clip->path = relink.path;
                    clip->source_reference_id = relink.reference_id;
                    // The duration is held to at least 1 ms: a probe reporting 0 gives 1, one
                    // reporting 12345 stays 12345.
                    if (relink.cached) clip->source_duration_ms = std::max<std::int64_t>(1, relink.cached->duration_ms);
                    ids << relink.layer_id;
                }
                return std::nullopt;
            },
            &ids, [&](const QString &step, const ChangeSet &) {
                // Giving a recorder keeps the model's default one out of this edit: the history
                // step comes from `commit`, normally the function begin_history_step returned. An
                // empty `commit` records nothing here.
                if (commit) commit(step);
            });
        w.document()->mark_project_dirty();
        // The canvas items at the playhead, the players and the paused stills
        // follow the new sources the runtimes were reset to.
        w._refresh_canvas_materialization();
        w._sync_overlay_players(w.project_model()->project_position_ms(), true);
        w._schedule_paused_high_res_stills();
    }
    void set_reference_video_path(const QString &path) override {
        w.input_path = path;
        // The label may not exist yet. It shows the bare file name, so "/media/a/clip.mp4" reads
        // "clip.mp4", while input_path keeps the whole path.
        if (w.source_name_label) w.source_name_label->setRawText(QFileInfo(path).fileName());
    }
    void rebuild_source_manifest() override { w.media_import->refresh_source_reference_manifest(); }
    void queue_preview_proxies(const QString &reason) override { w._preview->queue_all_preview_proxies(reason); }
    void worker_started(QThread *worker, const QString &category, const QString &detail) override {
        w._mark_worker_started(worker, category, detail);
    }
    void worker_finished(QThread *worker) override { w._record_worker_finished(worker, QStringLiteral("finished")); }

private:
    MainWindow &w;
};

// The window's dialogs.  Boxes carrying file names or paths show plain text.
class WindowRelinkPrompts : public media::RelinkPrompts {
public:
    explicit WindowRelinkPrompts(MainWindow &window) : w(window) {}

    std::optional<QString> choose_file(const QString &title, const QString &folder, const QString &filter) override {
        const QString chosen = ui::QFileDialog::getOpenFileName(&w, title, folder, filter);
        // Qt returns an empty string when the user cancels; callers get nullopt instead and need
        // not test for it.
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    std::optional<QString> choose_folder(const QString &title, const QString &folder) override {
        const QString chosen = ui::QFileDialog::getExistingDirectory(&w, title, folder);
        if (chosen.isEmpty()) return std::nullopt;
        return chosen;
    }
    void message(media::MessageLevel level, const QString &title, const QString &text) override {
        const auto icon = level == media::MessageLevel::Information ? ::QMessageBox::Information
                          : level == media::MessageLevel::Warning   ? ::QMessageBox::Warning
                                                                    : ::QMessageBox::Critical;
        ui::QMessageBox box(icon, title, QString(), ::QMessageBox::Ok, &w);
        box.setText(text);
        show_plain_text(box);
        // exec() holds the caller but runs its own event loop, so timers and worker signals can
        // still be delivered before it returns.
        box.exec();
    }
    bool ask_yes_cancel(const QString &title, const QString &text) override {
        ui::QMessageBox box(::QMessageBox::Question, title, QString(), ::QMessageBox::Yes | ::QMessageBox::Cancel, &w);
        box.setText(text);
        show_plain_text(box);
        box.setDefaultButton(::QMessageBox::Cancel);
        // Cancel is the default and also what Esc gives, so only a deliberate Yes returns true.
        return box.exec() == ::QMessageBox::Yes;
    }
    bool confirm_warnings(const QString &title, const QString &text, const QString &informative,
                          const QString &details, const QString &accept_label, const QString &reject_label) override {
        ui::QMessageBox box(::QMessageBox::Warning, title, QString(), ::QMessageBox::NoButton, &w);
        box.setText(text);
        box.setInformativeText(informative);
        box.setDetailedText(details);
        show_plain_text(box);
        QPushButton *accept = box.addButton(accept_label, ::QMessageBox::AcceptRole);
        QPushButton *reject = box.addButton(reject_label, ::QMessageBox::RejectRole);
        box.setDefaultButton(reject);
        box.exec();
        // With buttons added by label, exec()'s return value does not identify the choice, so the
        // clicked button is compared. Esc counts as the reject button and gives false.
        return box.clickedButton() == accept;
    }
    media::RecoveryChoice offer_recovery(const QString &title, const QString &text, const QString &informative,
                                         const QString &details, bool project_folder_enabled) override {
        ui::QMessageBox box(::QMessageBox::Warning, title, QString(), ::QMessageBox::NoButton, &w);
        box.setText(text);
        box.setInformativeText(informative);
        box.setDetailedText(details);
        show_plain_text(box);
        QPushButton *project = box.addButton(QStringLiteral("プロジェクトフォルダーを検索"), ::QMessageBox::ActionRole);
        QPushButton *other = box.addButton(QStringLiteral("別のフォルダーを選択…"), ::QMessageBox::ActionRole);
        box.addButton(QStringLiteral("後で"), ::QMessageBox::RejectRole);
        project->setEnabled(project_folder_enabled);
        box.setDefaultButton(project);
        box.exec();
        if (box.clickedButton() == project && project_folder_enabled) return media::RecoveryChoice::ProjectFolder;
        if (box.clickedButton() == other) return media::RecoveryChoice::OtherFolder;
        // The third button and Esc both end here, which is why no pointer to that button is kept.
        return media::RecoveryChoice::Later;
    }
    // There is one dialog per kind of progress: opening a kind again first closes its former
    // dialog, without running that dialog's `cancelled`.
    void open_progress(media::RelinkProgress which, const QString &title, const QString &text,
                       const QString &cancel_label, std::function<void()> cancelled) override {
        close_progress(which);
        // A range of 0 to 0 makes Qt show a busy bar, as no total is given.
        auto *dialog = new ui::QProgressDialog(text, cancel_label, 0, 0, &w);
        dialog->setWindowTitle(title);
        dialog->setWindowModality(Qt::WindowModal);
        // Shows the dialog at once; by default Qt waits to see whether the work takes long enough.
        dialog->setMinimumDuration(0);
        dialog->setAutoClose(false);
        dialog->setAutoReset(false);
        // `cancelled` is called without a test, so it must not be empty. With the dialog as
        // context, the connection ends when the dialog is destroyed.
        QObject::connect(dialog, &::QProgressDialog::canceled, dialog, [cancelled] { cancelled(); });
        dialogs[int(which)] = dialog;
        dialog->show();
    }
    void set_progress_text(media::RelinkProgress which, const QString &text) override {
        // An empty slot, whether never opened, already closed or its dialog destroyed, makes this
        // do nothing.
        if (auto *dialog = dynamic_cast<ui::QProgressDialog *>(dialogs[int(which)].data())) dialog->setLabelText(text);
    }
    // The slot is emptied before the dialog closes, so a second call finds nothing to do. Signals
    // are blocked first because QProgressDialog emits canceled from its close event, which would
    // run `cancelled` as if the user had pressed the button.
    void close_progress(media::RelinkProgress which) override {
        const QPointer<QObject> dialog = dialogs[int(which)];
        dialogs[int(which)] = nullptr;
        auto *progress = qobject_cast<::QProgressDialog *>(dialog.data());
        if (!progress) return;
        progress->blockSignals(true);  // closing is no cancel
        progress->close();
        // Deletion waits for the event loop, since this may be running inside the dialog's own
        // canceled signal.
        progress->deleteLater();
    }

private:
    MainWindow &w;
    // Indexed by the RelinkProgress value, which must therefore be 0 or 1. The window is the
    // dialogs' parent and may delete them; QPointer then turns null and does not dangle.
    QPointer<QObject> dialogs[2];
};

}  // namespace

// Host and prompts are made first because the controller is built from them; _host_services and
// media_import must already be set, as both are dereferenced here.
void MainWindow::_create_relink_controller() {
    _relink_host = std::make_unique<WindowRelinkHost>(*this);
    _relink_prompts = std::make_unique<WindowRelinkPrompts>(*this);
    _relink = new media::RelinkController(*_relink_host, *_host_services, *_relink_prompts, *media_import, this);
}

// _create_relink_controller must have run before this, as _relink is used without a test.
void MainWindow::_schedule_missing_source_recovery_prompt() { _relink->schedule_missing_source_recovery_prompt(); }

}  // namespace velmora
