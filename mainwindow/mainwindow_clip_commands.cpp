// The clip and track commands on the main window: the host adapter of the
// clip command controller (timeline/clip_command_controller.h), which owns
// splitting, deletion, the clip and track context menus and the track
// controls, and of the ripple controller (timeline/ripple_controller.h);
// the window's forwarders to both; the timeline tools.
#include "canvas/canvas_edit_controller.h"
#include "canvas/canvas_view.h"
#include "document/autosave.h"
#include "engines/feature_gating.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "mainwindow/app.h"
#include "playback/preview_controller.h"
#include "media/media_values.h"
#include "shell/toolbar_icons.h"
#include "timeline/clip_command_controller.h"
#include "timeline/ripple_controller.h"
#include "timeline/timeline_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>

namespace velmora {

namespace {

// The format name under which clips lie on the clipboard. It is used below to tell whether there
// is something to paste, so it must match the name used when copying.
const QString CLIPS_MIME_TYPE = QStringLiteral("application/x-velmora-clips+json");

// The window holds the timeline as a plain QWidget. The result is null when the widget is gone or
// is of another class, so callers test it before use.
timeline::TimelineWidget *timeline_of(const QPointer<QWidget> &widget) {
    return qobject_cast<timeline::TimelineWidget *>(widget.data());
}

// The window as the host of the clip command controller.
class WindowClipCommandHost final : public timeline::ClipCommandHost {
public:
    explicit WindowClipCommandHost(MainWindow &window) : w_(window) {}

    bool edit_blocked() override { return w_._edit_operation_blocked(); }
    // This is a reference, not a copy. A caller that needs the state from before an edit takes it
    // through editable_snapshot first.
    const ProjectState &state() const override { return w_._project_state(); }
    // A split's right parts' runtimes reuse their left part's probe result
    // (the runtime factory finds it by the shared source): no new probe.
    EditResult apply(const QString &label, const ProjectEdit &edit, const EditHint &hint,
                     const EditRecorder &record) override {
        return w_._apply_project_edit(label, edit, hint, record);
    }
    void mark_edit_operation() override {
        // Starts a quiet period of EDIT_QUIET_MS in the document for the running edit. Without a
        // document the call has no effect.
        if (w_._document) w_._document->mark_edit_operation(EDIT_QUIET_MS);
    }
    SnapshotPtr structural_base() override { return w_._structural_history_base_for_live_graph(); }
    SnapshotPtr editable_snapshot() override { return make_snapshot(w_._editable_snapshot()); }
    void commit(const QString &label) override { w_._commit_history(label); }
    // The commit names the changed and the added clips beside the base snapshot, so the history is
    // told which clips the edit touched.
    void commit_targeted(const QString &label, const SnapshotPtr &base, const QStringList &changed_ids,
                         const QStringList &added_ids) override {
        w_._commit_targeted_structural_layer_history(label, base, changed_ids, added_ids);
    }
    // Goes to the history directly, because the removed ids are a further argument that the
    // window's own call in commit_targeted does not take. The changed and added lists stay empty,
    // and without a history nothing is recorded.
    void commit_removal(const QString &label, const SnapshotPtr &base, const QStringList &removed_ids) override {
        if (w_._history) w_._history->_commit_targeted_structural_layer_history(label, base, {}, {}, removed_ids);
    }
    void commit_from_base(const QString &label, const SnapshotPtr &base, const SnapshotCommitOptions &options) override {
        w_._commit_history_from_snapshots(label, base, nullptr, options);
    }
    // Reads the mode of the newest undo entry, so it describes a commit only when asked right
    // after it. No history or an empty undo stack gives an empty string.
    QString last_commit_mode() const override {
        if (!w_._history || w_._history->undo_stack().isEmpty()) return {};
        return w_._history->undo_stack().last()->mode;
    }
    bool restoring_snapshot() const override { return w_._document && w_._document->restoring_snapshot(); }
    void mark_project_dirty() override { w_.document()->mark_project_dirty(); }

    void show_message(const QString &text, int timeout_ms) override { w_.statusBar()->showMessage(text, timeout_ms); }
    void show_information(const QString &title, const QString &text) override {
        // When this callback is set it takes the message in place of the dialog, and the early
        // return keeps the modal box from opening.
        if (w_._information_shown) {
            w_._information_shown(title, text);
            return;
        }
        ui::QMessageBox::information(&w_, title, text);
    }
    bool ask(const QString &title, const QString &text) override { return w_._ask_question(title, text); }
    // Asks what to do when a track is switched on although its clips with sound are all off one by
    // one. The three buttons map to RestoreAll, TrackOnly and Cancel, and a preset answer callback
    // bypasses the dialog.
    timeline::TrackAudioChoice ask_track_audio_restore(const QString &track_name, int member_count) override {
        if (w_._track_audio_restore_answer) return w_._track_audio_restore_answer(track_name, member_count);
        ui::QMessageBox box(&w_);
        box.setIcon(::QMessageBox::Question);
        box.setWindowTitle(QStringLiteral("音声設定"));
        // The track name is the user's own text. Plain text format shows characters such as < as
        // typed instead of reading them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(tr_format(QStringLiteral("レイヤー「{0}」では、音声のある{1}件のクリップがすべて個別にOFFです。"),
                              track_name, member_count));
        box.setInformativeText(QStringLiteral(
            "旧バージョンでレイヤー全体をOFFにした設定が残っている可能性があります。\n音声と波形をまとめて復帰する場合は、全クリップの音声をONにしてください。"));
        ::QPushButton *all = box.addButton(QStringLiteral("全クリップの音声をON"), ::QMessageBox::AcceptRole);
        ::QPushButton *track_only = box.addButton(QStringLiteral("個別設定を保持してレイヤーだけON"), ::QMessageBox::ActionRole);
        ::QPushButton *cancel = box.addButton(QStringLiteral("キャンセル"), ::QMessageBox::RejectRole);
        // Enter picks the choice that keeps the clips' own settings, so the change to all clips
        // needs a deliberate click.
        box.setDefaultButton(track_only);
        // Escape and closing the window count as the cancel button.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == all) return timeline::TrackAudioChoice::RestoreAll;
        if (box.clickedButton() == track_only) return timeline::TrackAudioChoice::TrackOnly;
        // Whatever is neither of the two buttons above ends here, so a closed dialog changes
        // nothing.
        return timeline::TrackAudioChoice::Cancel;
    }
    void log_performance(const QString &line) override { w_._append_performance_log(line); }
    QString format_time(std::int64_t ms) const override { return media::format_ms(double(ms)); }

    std::int64_t playhead() const override { return w_.project_model()->project_position_ms(); }
    // Without a preview the answer is simply that nothing is playing.
    bool playing() const override { return w_._preview && w_._preview->playing(); }
    void pause_playback() override { w_._pause_project_playback(); }
    void sync_players(bool force_state) override { w_._sync_overlay_players(w_.project_model()->project_position_ms(), force_state); }
    void cancel_cut_visual_handoffs() override { w_._preview->cancel_cut_visual_handoffs(); }
    void cancel_cut_audio_crossfade() override { w_._preview->cancel_cut_audio_crossfade(); }
    void select_layer(const std::optional<QString> &layer_id) override { w_.select_layer(layer_id); }
    void select_layers(const QStringList &layer_ids, const std::optional<QString> &primary) override {
        w_.select_layers(layer_ids, primary);
    }
    // Lets the right part of a split take over what the left part has loaded: decoder, waveform
    // and thumbnails. Both runtimes must exist already, so it belongs after the edit that adds the
    // right part. The decoder moves only if the playhead lies in the right part, start included
    // and end excluded: with a split at 4000 and an end at 9000, 4000 and 8999 qualify but 9000
    // does not.
    void inherit_split_media(const QString &left_id, const QString &right_id, std::int64_t split_ms) override {
        const std::shared_ptr<LayerRuntime> left = w_.layers.value(left_id);
        const std::shared_ptr<LayerRuntime> right = w_.layers.value(right_id);
        if (!left || !right) return;
        // With the playhead in the right-hand piece, that piece plays on in
        // the left piece's live decoder, paused or not.
        if (left->player && split_ms <= w_.project_model()->project_position_ms() && w_.project_model()->project_position_ms() < right->state.end_ms)
            w_._preview->transfer_contiguous_preview_player(left, right, true);
        // The decoder handover above does not need the media import. The waveform and thumbnail
        // steps below do, so they are skipped without it.
        if (!w_.media_import) return;
        // Both parts play the same stream of the same file.
        const QString key = w_.media_import->waveforms.layer_keys.value(left_id);
        // A known key is shared at once. An empty one means that the left part has no waveform key
        // yet, so the right part makes its own request.
        if (!key.isEmpty()) w_.media_import->waveforms.layer_keys.insert_or_assign(right_id, key);
        else w_.media_import->request_layer_waveform(right_id);
        // The left part may have no thumbnails yet, and then the right part's key is left as it
        // is.
        if (left->thumbnail_cache_key) {
            // The key is handed on only when the cache returns a path for it, so the right part
            // does not take a key whose thumbnails cannot be applied.
            if (const std::optional<QString> path = w_.media_import->touch_thumbnail_cache(*left->thumbnail_cache_key)) {
                right->thumbnail_cache_key = left->thumbnail_cache_key;
                w_.media_import->apply_thumbnail_cache(right_id, *left->thumbnail_cache_key, *path);
            }
        }
    }
    // Gives a clip id only while crop mode is active, so an empty result also means that there is
    // no crop to finish.
    std::optional<QString> crop_layer_id() const override {
        canvas::CanvasInterface *quick = w_._canvas();
        if (!quick || !quick->crop_mode_active()) return std::nullopt;
        return quick->crop_layer_id();
    }
    // May be called at any time, since it does nothing outside crop mode. The flag tells the
    // canvas whether to accept or drop the crop.
    void finish_crop(bool accepted) override {
        if (canvas::CanvasInterface *quick = w_._canvas(); quick && quick->crop_mode_active())
            quick->finish_crop_mode(accepted);
    }
    // Starting goes through the canvas edit controller, whose host then reaches the canvas by
    // start_crop_mode. Finishing, above, speaks to the canvas directly.
    void start_crop(const QString &layer_id) override { w_.canvas_edits().start_crop(layer_id); }
    void fit_selected() override { w_.inspector_controller().fit_selected_layer(); }
    // The Text page follows the project model's announcement of the removal.
    void set_export_enabled(bool enabled) override { w_._set_export_enabled(enabled); }
    void schedule_memory_cleanup(const QString &reason) override { w_._schedule_memory_cleanup(reason); }

    // The left edge of the visible time range. It is empty without a timeline widget, which keeps
    // that case apart from a view starting at 0.
    std::optional<double> view_start_ms() const override {
        const auto *widget = timeline_of(w_.timeline);
        if (!widget) return std::nullopt;
        return widget->_visible_bounds().first;
    }
    void set_view_start_ms(std::int64_t start_ms) override {
        if (auto *widget = timeline_of(w_.timeline)) widget->set_view_start_ms(double(start_ms));
    }
    // Without a scroll area the offset is reported as 0.
    int vertical_scroll() const override {
        const ::QScrollBar *bar = rows_scroll_bar();
        return bar ? bar->value() : 0;
    }
    void set_vertical_scroll(int value) override {
        ::QScrollBar *bar = rows_scroll_bar();
        // An offset saved earlier can exceed the range once rows have gone: a saved 400 with a
        // maximum of 250 becomes 250.
        if (bar) bar->setValue(std::min(value, bar->maximum()));
    }
    void set_playhead_keeping_view(std::int64_t ms) override { w_._set_project_position(ms, true, true); }
    void reuse_waveform(const QString &, const QString &right_id) override {
        // The right part has its left part's probe result, so it asks for the
        // same stream's key: a cached waveform is taken at once, a pending
        // one joins the job already queued.
        if (w_.media_import) w_.media_import->request_layer_waveform(right_id);
    }

    // An empty optional means that no track is the target.
    std::optional<QString> target_track() const override { return w_.target_track_id; }
    void clear_target_track_quietly() override { w_._set_target_track_id(std::nullopt, false, false); }
    void toggle_target_track(const QString &track_id) override { w_._toggle_target_track_id(track_id); }
    void set_track_locked(const QString &track_id, bool locked) override { w_._set_track_locked(track_id, locked); }
    void add_empty_track() override { w_.clip_creation().add_empty_track(); }
    // Heights are kept by track id rather than by row, so they stay with their track when the
    // order changes. A later height replaces the earlier one.
    void store_track_height(const QString &track_id, int height_px) override {
        w_.timeline_track_heights.insert_or_assign(track_id, height_px);
    }
    // Answers whether the clip is known to have sound, so false also stands for not known yet.
    // Audio clips count at once, even when offline. Base and video clips need a runtime that is
    // online, has no source refresh pending and has media information reporting audio. Other kinds
    // are always false.
    bool known_audio(const LayerState &clip) const override {
        if (clip.kind == ClipKind::Audio) return true;
        if (clip.kind != ClipKind::Base && clip.kind != ClipKind::Video) return false;
        const std::shared_ptr<LayerRuntime> runtime = w_.layers.value(clip.layer_id);
        // A video whose media is not known yet cannot be told from a silent one.
        return runtime && !runtime->offline && !w_._runtime_source_refresh_pending(*runtime) && runtime->video_info &&
               runtime->video_info->has_audio;
    }
    // Requests only what is missing, so it can be called again with the same ids.
    void request_waveforms(const QStringList &layer_ids) override {
        if (!w_.media_import) return;
        for (const QString &id : layer_ids) {
            const QString key = w_.media_import->waveforms.layer_keys.value(id);
            // A key alone is not enough, since its waveform may not be there. A clip is passed
            // over only when it has both. For three clips of which one has both, two requests go
            // out.
            if (key.isEmpty() || !w_.media_import->layer_waveform(id)) w_.media_import->request_layer_waveform(id);
        }
    }

    // Shows the entries as a menu and returns the chosen command with its argument and checked
    // state. If the window has a chooser set, that picks the action. Otherwise exec blocks until
    // the user chooses or closes the menu.
    timeline::MenuChoice run_menu(const QList<timeline::MenuEntry> &entries, const QPoint &global_pos) override {
        const timeline::MenuRunner run = [this](::QMenu &menu, const QPoint &pos) {
            return w_._context_menu_chooser ? w_._context_menu_chooser(&menu, pos) : menu.exec(pos);
        };
        return timeline::run_menu_entries(&w_, entries, global_pos, run);
    }
    // Collects the facts that only the window knows. A clip without a runtime counts as neither
    // offline nor having a saved perspective.
    void fill_clip_menu_facts(const QString &layer_id, timeline::ClipMenuFacts &facts) const override {
        const std::shared_ptr<LayerRuntime> runtime = w_.layers.value(layer_id);
        // The clipboard keeps ownership of this data and may replace it, so the pointer is used at
        // once and not stored.
        const QMimeData *mime = QApplication::clipboard() ? QApplication::clipboard()->mimeData() : nullptr;
        facts.clipboard_has_clips = mime && mime->hasFormat(CLIPS_MIME_TYPE);
        facts.offline = runtime && runtime->offline;
        facts.perspective_available =
            w_._engines && w_._engines->restricted_feature_available(QStringLiteral("perspective"));
        // Kept apart from perspective_available, because a clip can carry a saved perspective
        // while the current engine does not offer the feature.
        facts.perspective_saved = runtime && engines::state_has_saved_perspective(&runtime->state);
        facts.effect_categories = w_.effect_transfer().category_entries(layer_id);
        facts.effects_payload = w_.effect_transfer().clipboard_payload().has_value();
        facts.paste_categories = w_.effect_transfer().paste_entries(layer_id);
    }
    void run_clip_menu_command(const QString &layer_id, const timeline::MenuChoice &choice) override;

private:
    ::QScrollBar *rows_scroll_bar() const {
        // Either the panel or its scroll area may be absent, and both scroll methods above handle
        // the null.
        if (!w_.timeline_panel || !w_.timeline_panel->timeline_scroll) return nullptr;
        return w_.timeline_panel->timeline_scroll->verticalScrollBar();
    }

    // The host stores nothing else, so every answer comes from the window as it is now. The window
    // must outlive the host.
    MainWindow &w_;
};

// Carries out the clip menu's choice. Only the text, colour matte and shape editors receive
// layer_id. The other commands are called without it and several act on the selection by name, so
// the clicked clip has to be selected before this runs. Checkable entries pass choice.checked, and
// entries with variants pass choice.argument.
void WindowClipCommandHost::run_clip_menu_command(const QString &layer_id, const timeline::MenuChoice &choice) {
    using C = timeline::MenuCommand;
    switch (choice.command) {
    case C::Copy: w_.copy_selected_clips(); break;
    case C::Paste: w_.paste_clips_at_playhead(); break;
    case C::Relink: w_._relink->relink_selected_offline_source(); break;
    case C::CopyEffects: w_.copy_selected_effects(choice.argument); break;
    case C::PasteEffects: w_.paste_effects_to_selected(choice.argument); break;
    case C::EditText: w_.clip_creation().edit_text(layer_id); break;
    case C::EditColorMatte: w_.edit_color_matte_layer(layer_id); break;
    case C::EditShape: w_.edit_shape_layer(layer_id); break;
    case C::ChromaEnabled:
        // commit_chroma_key takes no value, so the menu's state is first put into the inspector's
        // checkbox. The signal is blocked because the toggle could otherwise start a commit of its
        // own, and the blocker ends with this block, before the explicit commit.
        if (w_.inspector_page && w_.inspector_page->chroma_key_checkbox) {
            const QSignalBlocker blocker(w_.inspector_page->chroma_key_checkbox.data());
            w_.inspector_page->chroma_key_checkbox->setChecked(choice.checked);
        }
        w_.inspector_controller().commit_chroma_key();
        break;
    case C::ChromaPreset: w_.inspector_controller().set_chroma_key_preset(choice.argument); break;
    case C::ChromaDetails: w_.workspace->show_inspector_section(QStringLiteral("chroma")); break;
    case C::ChromaReset: w_.inspector_controller().reset_chroma_key(); break;
    case C::Deinterlace: w_.set_selected_deinterlace_mode(choice.argument); break;
    // The same quarter turns as the inspector's rotate buttons, with left negative and right
    // positive.
    case C::RotateLeft: w_.canvas_edits().rotate_selected_layer(-90); break;
    case C::RotateRight: w_.canvas_edits().rotate_selected_layer(90); break;
    case C::FlipHorizontal: w_.canvas_edits().set_selected_flip(QStringLiteral("horizontal"), choice.checked); break;
    case C::FlipVertical: w_.canvas_edits().set_selected_flip(QStringLiteral("vertical"), choice.checked); break;
    case C::ResetRotationFlip: w_.canvas_edits().reset_selected_rotation_flip(); break;
    case C::ResetAnchor: w_.canvas_edits().reset_selected_anchor(); break;
    case C::PerspectiveEnabled: w_.canvas_edits().toggle_selected_perspective(choice.checked); break;
    case C::PerspectivePreset: w_.canvas_edits().apply_perspective_preset(choice.argument); break;
    case C::PhotoMotion: w_.inspector_controller().apply_ken_burns_preset(choice.argument); break;
    case C::ClearPhotoMotion: w_.inspector_controller().clear_ken_burns_motion(); break;
    case C::ResetCrop: w_.reset_selected_crop(); break;
    // Menu commands without a case above have no effect here.
    default: break;
    }
}

}  // namespace

// Hands the host out through its interface, since the class is local to this source. The caller
// owns it.
std::unique_ptr<timeline::ClipCommandHost> MainWindow::_make_clip_command_host(MainWindow &window) {
    return std::make_unique<WindowClipCommandHost>(window);
}

// ---- Forwarders ---------------------------------------------------------------------

void MainWindow::split_selected_at_playhead() { _clip_commands->split_selected_at_playhead(); }
void MainWindow::split_all_at_playhead() { _clip_commands->split_all_at_playhead(); }
void MainWindow::split_clip_at(const QString &layer_id, qint64 ms) { _clip_commands->split_clip_at(layer_id, ms); }
void MainWindow::split_clips_at(const QStringList &layer_ids, qint64 ms) { _clip_commands->split_clips_at(layer_ids, ms); }
void MainWindow::delete_selected_layer() { _clip_commands->delete_selected_layer(); }
// Also opened from the crop overlay by the connections in _connect_canvas_edit_signals. The
// position is in screen coordinates, which the menu's exec expects.
void MainWindow::_show_layer_context_menu(const QString &layer_id, const QPoint &global_pos) {
    _clip_commands->show_layer_context_menu(layer_id, global_pos);
}
void MainWindow::_show_track_context_menu(const QString &track_id, const QPoint &global_pos) {
    _clip_commands->show_track_context_menu(track_id, global_pos);
}
void MainWindow::_on_timeline_track_toggle(const QString &track_id, const QString &channel) {
    _clip_commands->track_toggle(track_id, channel);
}
void MainWindow::_on_timeline_track_reorder(const QString &track_id, int row) { _clip_commands->track_reorder(track_id, row); }
void MainWindow::_on_layer_order_changed(const QStringList &layer_ids) { _clip_commands->table_order_changed(layer_ids); }
void MainWindow::ripple_delete_selected(const std::optional<QStringList> &) { _ripple->ripple_delete_selected(); }
void MainWindow::_on_timeline_ripple_delete_requested(const timeline::RippleDeleteRequest &request) {
    _ripple->on_request(request);
}

// ---- Timeline tools -----------------------------------------------------------------

void MainWindow::set_timeline_tool(const QString &tool) {
    // Any name other than razor selects the selection tool, so an unknown name falls back to it.
    const bool razor = tool == QStringLiteral("razor");
    if (timeline_panel) {
        if (timeline_panel->select_tool_button) {
            // The buttons only mirror the tool here. With the signal blocked, setting them cannot
            // trigger another tool change from inside this one.
            const QSignalBlocker blocker(timeline_panel->select_tool_button.data());
            timeline_panel->select_tool_button->setChecked(!razor);
        }
        if (timeline_panel->razor_tool_button) {
            const QSignalBlocker blocker(timeline_panel->razor_tool_button.data());
            timeline_panel->razor_tool_button->setChecked(razor);
        }
    }
    // The buttons and the status text are updated even when there is no timeline widget. Only the
    // mode itself needs one.
    auto *widget = timeline_of(timeline);
    if (widget) widget->set_razor_mode(razor);
    if (razor) {
        // The scope is read from the widget, so it must be set before this method runs, as
        // _set_razor_scope does. Without a widget the message names the ordinary cut tool.
        const bool all = widget && widget->razor_all_tracks;
        // The tool's name is translated by itself and then put in place of {0}. No timeout is
        // given, so the hint stays until another message replaces it or it is cleared.
        statusBar()->showMessage(
            tr_format(QStringLiteral("{0}：長押しで切替。端／再生ヘッドへ吸着し、Altで一時解除します。"),
                      velmora::tr(all ? QStringLiteral("全レイヤーカットツール") : QStringLiteral("カットツール"))));
    } else {
        _show_editing_status(QStringLiteral("選択ツール：再生ヘッドもクリップ端へ吸着します。"), 0);
    }
}

void MainWindow::_set_razor_scope(bool all_tracks) {
    // Comes first because set_timeline_tool, called at the end, reads the scope back from the
    // widget for its message.
    if (auto *widget = timeline_of(timeline)) widget->set_razor_all_tracks(all_tracks);
    if (timeline_panel) {
        // The two menu actions are set to opposite states, so exactly one is checked. Their
        // signals are blocked so that marking them does not choose a scope again.
        if (timeline_panel->razor_single_action) {
            const QSignalBlocker blocker(timeline_panel->razor_single_action.data());
            timeline_panel->razor_single_action->setChecked(!all_tracks);
        }
        if (timeline_panel->razor_all_action) {
            const QSignalBlocker blocker(timeline_panel->razor_all_action.data());
            timeline_panel->razor_all_action->setChecked(all_tracks);
        }
        if (timeline_panel->razor_tool_button) {
            // The button shows the scope that a click will use, so its icon and tooltip change
            // together with it.
            timeline_panel->razor_tool_button->setIcon(_toolbar_icon(all_tracks ? QStringLiteral("cut_all") : QStringLiteral("cut")));
            // Both parts are translated before they are joined, so the finished text goes in
            // through the raw setter.
            timeline_panel->razor_tool_button->setRawToolTip(
                velmora::tr(all_tracks ? QStringLiteral("全レイヤーカットツール") : QStringLiteral("カットツール")) +
                velmora::tr(QStringLiteral("（C）\n長押し：通常カット／全レイヤーカットを選択")));
        }
    }
    // Choosing a scope also turns the razor on, even if the selection tool was active, and this
    // call updates the buttons, the widget's mode and the status message.
    set_timeline_tool(QStringLiteral("razor"));
}

}  // namespace velmora
