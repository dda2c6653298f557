// The window's side of clip creation (timeline/clip_creation_controller.h):
// the host adapter that answers the controller from the project model and
// the members, runs its edits through the model (making the runtimes of the
// clips an edit adds) and opens the dialogs; the tracks the window makes
// for clips and restores; and the forwarders the menus, the media queue and
// the timeline call.

#include "mainwindow/app.h"
#include "mainwindow/runtime_teardown_host.h"
#include "project/sequence_timing.h"
#include "mainwindow/layer_edit_road.h"
#include "mainwindow/timeline_payload_options.h"

#include "canvas/text_renderer.h"
#include "i18n/localization.h"
#include "timeline/clip_creation_controller.h"
#include "timeline/text_edit_dialog.h"
#include "timeline/timeline_widget.h"
#include "timeline/track_editing.h"

#include <QImageReader>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

namespace velmora {

namespace {

// Carries clip-creation requests into the window and hands its answers back. The host class keeps
// no state but a reference to the window, so its queries read the live project and its commands
// act on that same project. Changes to tracks go through the window's project edits, while undo
// steps are committed by separate calls, so one step can cover several changes. Founding a new
// sequence has two endings, one that clears the half-made sequence and one that opens it for work.
// Below the class, the window's own methods build the host, ask for a line of text, make tracks
// and pass dropped paths on.
class MainWindowClipCreationHost final : public timeline::ClipCreationHost {
public:
    explicit MainWindowClipCreationHost(MainWindow &window) : w(window) {}

    bool has_probe_program() const override { return bool(w._engines->ffprobe_path()); }
    bool has_clips() const override { return !w.layers.isEmpty(); }
    std::int64_t playhead_ms() const override { return w.project_model()->project_position_ms(); }
    timeline::CreationFrame frame() const override {
        // The canvas size is widened to double and the duration stays in whole milliseconds: a
        // 1920 by 1080 canvas lasting one minute gives {1920.0, 1080.0, 60000}.
        const ProjectState &state = w.project_model()->state();
        return {double(state.canvas_width), double(state.canvas_height), state.project_duration_ms};
    }
    std::int64_t default_still_duration_ms() const override { return w._current_default_still_duration_ms(); }
    std::int64_t sequence_end_ms() const override { return w._sequence_end_ms(); }
    // Hands out a reference, not a copy, so a caller that needs values from before an edit must
    // copy them before applying it.
    const ProjectState &state() const override { return w._project_state(); }
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return w._apply_project_edit(label, edit, hint, record);
    }
    // The probe results the creation holds are the sources' own: the
    // model's admission of the new clip and the runtime made for it find
    // them in the probe cache instead of probing again.
    void remember_probe(const LayerState &clip, const VideoInfo &info) override {
        // A clip may have no path at all or an empty one; neither can key a probe result, so both
        // leave here before the path is dereferenced below.
        if (!clip.path || clip.path->isEmpty()) return;
        // Only these three kinds store a result; a clip of another kind is passed over silently,
        // even when it has a path.
        if (clip.kind == ClipKind::Video || clip.kind == ClipKind::Base || clip.kind == ClipKind::Audio)
            w.media_import->remember_probe_result(*clip.path, source_kind_for(clip.kind), info);
    }

    bool track_exists(const QString &track_id) const override {
        return w._project_state().tracks.contains(track_id);
    }
    bool track_locked(const QString &track_id) const override { return w._track_is_locked(track_id); }
    std::optional<TrackState> track(const QString &track_id) const override {
        // The lookup gives a pointer into the project state, or null for an unknown id. The track
        // is copied out, so the caller holds nothing that a later edit could move or remove.
        if (const TrackState *held = w._project_state().tracks.find(track_id)) return *held;
        return std::nullopt;
    }
    void rename_track(const QString &track_id, const QString &name) override {
        // The controller commits the step under its own label.
        w._apply_project_edit(
            QString(),
            [&](ProjectState &state) -> std::optional<QString> {
                // The track is looked up again inside the edit, in the state the edit is given,
                // because a pointer found beforehand would belong to another view of the project.
                TrackState *track = state.tracks.find(track_id);
                // A missing track returns an engaged optional holding an empty string, which
                // differs from the nullopt returned after a rename. The two outcomes stay distinct
                // although there is no text to show.
                if (!track) return QString();
                track->name = name;
                return std::nullopt;
            },
            nullptr, caller_records_step);
        // The edit's result is not examined, so the table, the track display and the add controls
        // are refreshed whether or not the track was found.
        w._refresh_layer_table();
        w._refresh_layer_tracks();
        w._refresh_layer_add_context();
    }
    void target_track(const QString &track_id) override { w._set_target_track_id(track_id, false, false); }
    std::optional<QString> layer_panel_target() override { return w._layer_panel_target_track_id(); }
    std::optional<QString> track_id_at_row(int row) const override { return w._track_id_from_table_row(row); }

    std::optional<VideoInfo> cached_probe(const QString &path, const QString &kind) override {
        return w.media_import->cached_probe_only(path, kind);
    }
    void queue_import(const QStringList &paths, std::int64_t start_ms, const std::optional<QString> &target,
                      media::ImportMode mode) override {
        w.media_import->queue_job(paths, start_ms, target, mode);
        // The zero timer starts the job only once control is back in the event loop, after the
        // calling code has unwound. The lambda captures the window and not this host, so it
        // doesn't depend on the host's lifetime; with the window as context object, Qt drops the
        // call if the window is destroyed first.
        QTimer::singleShot(0, &w, [window = &w] { window->media_import->start_next_job(); });
    }
    void start_initial_media(const QStringList &paths, std::int64_t start_ms, const std::optional<QString> &target,
                             media::ImportMode mode) override {
        w.media_import->start_initial_media(paths, start_ms, target, mode);
    }
    void load_file(const QString &path) override { w.media_import->load_file(path); }
    QSize image_size(const QString &path) override {
        // The file's identity is refreshed before its size is read, so the two describe the file
        // as it is now. QImageReader takes the size without decoding the pixels, and gives an
        // invalid QSize when it can't tell.
        w.media_import->refresh_media_identity(path);
        return QImageReader(path).size();
    }
    bool found_still_sequence(const QString &path, std::int64_t duration_ms) override {
        return w._initialize_independent_still_sequence(path, duration_ms);
    }
    void abandon_founding() override {
        // Undoes the visible and stored traces of a sequence whose founding didn't complete:
        // source info and path, timing, timeline length, slider and labels. The empty-project
        // refresh comes last so that it sees the cleared values.
        w.video_info.reset();
        w.input_path.reset();
        w.project_model()->follow_timing(cleared_sequence_timing(w.project_model()->state()));
        // The timeline is held under a more general type, so the cast yields null when it is
        // absent or another widget, and the reset is then skipped.
        if (auto *widget = qobject_cast<timeline::TimelineWidget *>(w.timeline.data())) widget->set_duration(0);
        // A range of 0 to 0 also forces the slider's value to 0, so no old position stays on show.
        if (w.transport_bar->position_slider) w.transport_bar->position_slider->setRange(0, 0);
        if (w.source_name_label) w.source_name_label->setText(QStringLiteral("未選択"));
        if (w.source_info_label) w.source_info_label->setText(QStringLiteral("－"));
        w._set_export_enabled(false);
        w._update_empty_project_state();
    }
    void finish_founding() override {
        // A fresh sequence has no target until the user chooses one.
        w.target_track_id.reset();
        // Marks the absence of a target as a deliberate state. It is set together with the cleared
        // id, before the UI sync that displays both.
        w._target_track_state_explicit = true;
        w._sync_target_track_ui();
        w._set_export_enabled(true);
        // History restarts once the sequence exists, so its founding becomes the starting point.
        // The project is still marked dirty afterwards, since a fresh history doesn't mean it was
        // saved.
        w._reset_history();
        w._set_project_position(0, true);
        w.document()->mark_project_dirty();
        w._update_empty_project_state();
        const ProjectState &state = w.project_model()->state();
        // The arguments fill the placeholders by position: for a 1920 by 1080 canvas, {0} is 1920
        // and {1} is 1080, then {2} takes the frame rate label and {3} the timecode mode. Keep
        // this order when changing the text or its translations.
        w.statusBar()->showMessage(velmora::tr_format(QStringLiteral("画像シーケンスを作成しました：{0}×{1} / {2} {3}"),
                                                      state.canvas_width, state.canvas_height,
                                                      ::velmora::_sequence_fps_label(state.sequence_fps_num, state.sequence_fps_den),
                                                      state.sequence_timecode_mode));
    }

    void sync_players() override { w._sync_overlay_players(w.project_model()->project_position_ms(), true); }
    void seek(std::int64_t ms) override { w.seek_to_position(ms); }
    void recalculate_duration() override { w._recalculate_project_duration(); }
    void show_inspector_section(const QString &key) override { w.workspace->show_inspector_section(key); }
    void commit(const QString &label) override { w._commit_history(label); }
    // Pairs with commit_from: take the snapshot before a change, keep it, and pass it back as the
    // earlier side of the step.
    SnapshotPtr snapshot() override { return make_snapshot(w._editable_snapshot()); }
    void commit_from(const QString &label, const SnapshotPtr &before) override {
        w._commit_history_from_snapshots(label, before);
    }

    std::optional<LayerState> clip(const QString &layer_id) const override {
        // Returns a copy of the runtime's state, so changing the result doesn't change the clip.
        // An unknown id gives a null runtime and therefore nullopt.
        if (const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id)) return runtime->state;
        return std::nullopt;
    }
    // Shares ownership of the runtime without exposing its type. A caller can compare handles to
    // see whether the same runtime is still in place, and holding one keeps that runtime alive; an
    // unknown id gives null.
    std::shared_ptr<const void> clip_handle(const QString &layer_id) const override { return w.layers.value(layer_id); }
    bool layer_locked(const QString &layer_id) const override { return w._layer_is_locked(layer_id); }
    std::optional<QString> selected_id() const override { return w.project_model()->selected_layer_id(); }
    void run_edit(const canvas::LayerEdit &edit) override { run_layer_edit(w, edit); }
    void commit_clips(const QString &label, const QStringList &layer_ids) override {
        w._commit_history_for_layer_ids(label, layer_ids);
    }
    void select_clip(const QString &layer_id) override {
        // The clip becomes the whole selection as well as its primary member, replacing what was
        // selected before; the canvas is then brought in line.
        w.select_layers({layer_id}, layer_id);
        w._sync_canvas_selection();
    }
    void edit_color_matte(const QString &layer_id) override { w.edit_color_matte_layer(layer_id); }

    void show_locked_message() override { w._show_locked_layer_message(); }
    void inform(const QString &title, const QString &text) override { box(::QMessageBox::Information, title, text); }
    void warn(const QString &title, const QString &text) override { box(::QMessageBox::Warning, title, text); }
    void fail(const QString &title, const QString &text) override { box(::QMessageBox::Critical, title, text); }
    QStringList ask_files(const QString &title, const QString &filter, bool many) override {
        if (many) return ui::QFileDialog::getOpenFileNames(&w, title, QString(), filter);
        // The single-file form always returns a list of one. If the user cancels, that entry is an
        // empty string, whereas the multiple form above returns an empty list.
        return {ui::QFileDialog::getOpenFileName(&w, title, QString(), filter)};
    }
    std::optional<QColor> ask_color(const QColor &initial, const QString &title) override {
        const QColor answer = ui::QColorDialog::getColor(initial, &w, title);
        // Qt reports a cancelled colour dialog as an invalid colour, which is turned into nullopt
        // here. Black is a valid colour and is passed through.
        if (answer.isValid()) return answer;
        return std::nullopt;
    }
    std::optional<TextStyle> ask_text_style(const TextStyle &initial,
                                                             const QString &title) override {
        timeline::TextEditDialog dialog(initial, &w, title);
        if (dialog.exec() != ::QDialog::Accepted) return std::nullopt;
        // The values are read after the dialog closes but while it still exists, since it lives on
        // this function's stack.
        return dialog.values();
    }
    std::optional<QString> ask_text(const QString &title, const QString &label, const QString &current) override {
        return w._ask_text_line(title, label, current);
    }

private:
    // The texts may name files (an SRT path, a refused folder): shown as
    // plain text, never read as markup.
    void box(::QMessageBox::Icon icon, const QString &title, const QString &text) {
        ::QMessageBox message(&w);
        message.setIcon(icon);
        message.setWindowTitle(_history_compatible_text(title));
        message.setTextFormat(Qt::PlainText);
        message.setText(_history_compatible_text(text));
        // Blocks the caller until the box is closed, but runs a nested event loop, so timers and
        // other queued work may run in the meantime.
        message.exec();
    }

    // Not owned: the window must outlive the host.
    MainWindow &w;
};

}  // namespace

std::unique_ptr<timeline::ClipCreationHost> MainWindow::_make_clip_creation_host(MainWindow &window) {
    return std::make_unique<MainWindowClipCreationHost>(window);
}

std::optional<QString> MainWindow::_ask_text_line(const QString &title, const QString &label, const QString &current) {
    // When a prompt function is set it replaces the dialog entirely, and its answer is returned
    // unchanged, nullopt included.
    if (_text_prompt) return _text_prompt(title, label, current);
    bool ok = false;
    const QString entry = ui::QInputDialog::getText(this, title, label, ::QLineEdit::Normal, current, &ok);
    // The flag separates cancelling from confirming an empty line: cancel gives nullopt, while OK
    // on an empty field gives an empty string.
    if (!ok) return std::nullopt;
    return entry;
}

// ------------------------------------------------------------------ tracks

std::optional<QString> MainWindow::_create_track(const QString &name, const QString &track_id,
                                                 std::optional<qint64> order) {
    // A track the model holds already (a restore's) is not made again.
    if (!track_id.isEmpty() && _project_state().tracks.contains(track_id)) return track_id;
    // The new record is worked out against the tracks already present, so they are gathered as a
    // plain list without their keys.
    QList<TrackState> existing;
    for (const auto &[id, held] : _project_state().tracks) existing << held;
    const TrackState made = timeline::new_track_record(existing, name, track_id, order);
    // Done before the early return below, so the index is marked stale on both routes.
    _preview->mark_timeline_activity_index_dirty();
    // Asked for by a clip's runtime made inside an edit: the edit's own
    // state holds the clip's track, and the model takes it with the edit.
    if (_project_model->applying()) return made.track_id;
    // Not an edit of its own: the step of the edit that puts a clip on it
    // records the track too.
    _apply_project_edit(
        QString(),
        [&made](ProjectState &state) -> std::optional<QString> {
            // Keyed by the id in the finished record, because the one passed in may be empty. The
            // record is captured by reference, so the edit must run before this method returns.
            state.tracks.insert_or_assign(made.track_id, made);
            return std::nullopt;
        },
        nullptr, caller_records_step);
    return made.track_id;
}

// ------------------------------------------------------------- forwarders

int MainWindow::_minimum_text_box_height(const QString &text, int font_size, const QString &family, double width) {
    return canvas::minimum_text_box_height(text, font_size, family, width);
}

void MainWindow::_add_paths_at_timeline_position(const QStringList &paths, qint64 start_ms,
                                                 const std::optional<QString> &target) {
    _clip_creation->add_paths_at(paths, start_ms, target);
}

}  // namespace velmora
