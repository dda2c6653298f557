// Layer inspector glue: the window's answers to the inspector controller
// (inspector/inspector_controller.h), building the effects and layer pages
// into the right panel, and wiring the controller's requests and the
// timeline panel's keyframe buttons.  Filling the controls, the live effect
// controls, the colour and shape commands and the keyframe commands are the
// controller's; the field apply and the other commands that need the
// timeline and playback state are in mainwindow_inspector_apply.cpp.

#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "canvas/canvas_interface.h"
#include "core/numeric.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/layer_page.h"
#include "inspector/transform_keyframes.h"
#include "playback/preview_controller.h"

#include <QImageReader>
#include <QScrollArea>
#include <QStatusBar>

namespace velmora {

namespace {

using namespace inspector;

::QScrollArea *wrap_in_scroll(::QWidget *page) {
    auto *scroll = new ::QScrollArea();
    // With this set the page is stretched to the viewport's width; without it the page would keep
    // its own size and not follow the panel when it is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(::QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // setWidget makes the scroll area the page's owner, so the page is deleted together with it
    // and must not be freed elsewhere.
    scroll->setWidget(page);
    return scroll;
}

}  // namespace

// The inspector controller's questions, answered by the window.
class MainWindowInspectorHost final : public InspectorHost {
public:
    explicit MainWindowInspectorHost(MainWindow &window) : w(window) {}
    EngineFeatures detected_engine_features() const override {
        // Filled afresh on every call, so a change in what the engines report shows at the next
        // question. Perspective is asked through the restricted feature check, the other four
        // through the ffmpeg one.
        EngineFeatures f;
        f.perspective = w._engines->restricted_feature_available(QStringLiteral("perspective"));
        f.color_adjust = w._engines->ffmpeg_feature_available(QStringLiteral("color_adjust"));
        f.temperature_tint = w._engines->ffmpeg_feature_available(QStringLiteral("temperature_tint"));
        f.background_blur = w._engines->ffmpeg_feature_available(QStringLiteral("background_blur"));
        f.drop_shadow = w._engines->ffmpeg_feature_available(QStringLiteral("drop_shadow"));
        return f;
    }
    std::optional<QColor> ask_colour(const QString &title, const QColor &initial) override {
        const QColor colour = ui::QColorDialog::getColor(initial, &w, title);
        // An invalid colour means nothing was chosen. It becomes nullopt, so the caller can tell a
        // cancelled dialog from one where the initial colour was picked again.
        if (!colour.isValid()) return std::nullopt;
        return colour;
    }
    void show_locked_layer_message() override { w._show_locked_layer_message(); }
    void show_feature_notice(const QString &label) override { w._engines->show_common_feature_notice(label); }
    bool project_has_saved_perspective() const override { return w._engines->project_has_saved_perspective(); }

    const LayerState *selected_clip() const override {
        // The result points into the live runtime and is not a copy: it follows later edits and is
        // good only while that runtime exists, so ask again instead of storing it.
        const LayerRuntime *runtime = w._inspector_selected_runtime();
        return runtime ? &runtime->state : nullptr;
    }
    canvas::LayerItem *selected_item() const override {
        const LayerRuntime *runtime = w._inspector_selected_runtime();
        return runtime ? runtime->item.get() : nullptr;
    }
    const std::optional<VideoInfo> &selected_media() const override {
        // The method returns a reference, so the empty answer has to outlive the call, hence the
        // static. Both branches below name existing objects, so no temporary is bound to the
        // reference.
        static const std::optional<VideoInfo> none;
        const LayerRuntime *runtime = w._inspector_selected_runtime();
        return runtime ? runtime->video_info : none;
    }
    std::pair<std::int64_t, std::int64_t> selected_source_dimensions() const override {
        const LayerRuntime *runtime = w._inspector_selected_runtime();
        // 1 by 1 instead of 0 by 0, so that a ratio or scale worked out from the answer does not
        // divide by zero when nothing is selected.
        if (!runtime) return {1, 1};
        const auto [width, height] = w._source_dimensions(*runtime);
        return {width, height};
    }
    bool track_locked(const QString &track_id) const override {
        const TrackState *track = w.project_model()->state().tracks.find(track_id);
        // A track id that the model does not know counts as unlocked.
        return track && track->locked;
    }

    std::int64_t playhead_ms() const override { return w.project_model()->project_position_ms(); }
    std::int64_t quantize_sequence_ms(std::int64_t ms) const override { return w._quantize_sequence_ms(ms); }
    std::pair<std::int64_t, std::int64_t> sequence_fps() const override {
        const ProjectState &state = w.project_model()->state();
        // The rate stays a fraction, so one such as 30000/1001 reaches the controller without
        // rounding.
        return {state.sequence_fps_num, state.sequence_fps_den};
    }
    QString format_project_time(std::int64_t ms) const override { return w._format_project_time(ms); }
    void seek_to(std::int64_t ms) override { w.seek_to_position(ms); }

    canvas::LayerEditResult run_edit(const std::function<canvas::LayerEditResult(canvas::LayerRecords &)> &edit,
                                     canvas::LayerEditStep step) override {
        return run_inspector_edit(w, edit, step);
    }
    void apply_clip_to_item(const QString &layer_id) override {
        // value() gives an empty pointer for an id that is not in layers, and the call then does
        // nothing.
        if (const auto runtime = w.layers.value(layer_id)) w._apply_state_to_runtime(*runtime);
    }
    void sync_players() override { w._sync_overlay_players(w.project_model()->project_position_ms(), true); }
    void commit_history(const QString &label) override { w._commit_history(label); }
    void commit_history_for_clips(const QString &label, const QStringList &layer_ids) override {
        w._commit_history_for_layer_ids(label, layer_ids);
    }
    // The inspector's commands log past 8 ms.
    void mark_project_dirty() override { w.document()->mark_project_dirty(); }
    // The flag is the window's own field, not a copy in the controller, so window code and
    // controller code see the same state while the controls are being filled.
    bool updating_controls() const override { return w._updating_layer_ui; }
    void set_updating_controls(bool updating) override { w._updating_layer_ui = updating; }

    // ---- Volume and value drags ---------------------------------------------
    QStringList selected_clip_ids() const override {
        QStringList ids(w.project_model()->selected_layer_ids());
        const std::optional<QString> primary = w.project_model()->selected_layer_id();
        // The primary layer stands in only when the list is empty. An empty list with primary "a"
        // gives ["a"]; a list of ["b", "c"] is returned as it is, even if the primary is not in
        // it.
        if (ids.isEmpty() && primary && !primary->isEmpty()) ids.append(*primary);
        return ids;
    }
    QStringList unlocked_clip_ids(const QStringList &ids) const override { return w._unlocked_layer_ids(ids); }
    bool clip_has_audio_stream(const QString &layer_id) const override {
        const auto runtime = w.layers.value(layer_id);
        // All three must hold: the clip has an audio source, its media information is there, and
        // that information lists at least one audio stream. A clip without media information
        // therefore answers false.
        return runtime && runtime->state.has_audio_source() && runtime->video_info &&
               !runtime->video_info->audio_streams.isEmpty();
    }
    void reapply_clip_audio(const QString &layer_id) override {
        const auto runtime = w.layers.value(layer_id);
        // Without a loaded player there is nothing to apply the tracks to, so the call is skipped
        // and the clip's state is left alone.
        if (runtime && runtime->player) w._preview->apply_audio_track_selection(runtime, false, w.project_model()->project_position_ms());
    }
    bool preview_clip(const QString &layer_id, const std::function<bool(LayerState &)> &edit) override {
        // Only the clip's record is copied, however large the project: a
        // drag previews many times a second.  No undo step: the drag's end
        // records one.
        ScopedFlag keep(w._inspector->keeping_controls());
        // The callback's bool is translated for preview_clip_edit: true becomes nullopt, false
        // becomes an optional that holds an empty string. The two must stay distinct, so a refusal
        // cannot be shortened to an empty optional.
        const EditResult result = preview_clip_edit(w, layer_id, [&](LayerState &clip) -> std::optional<QString> {
            if (edit(clip)) return std::nullopt;
            return QString();
        });
        return result.applied;
    }
    bool ask_yes_no(const QString &title, const QString &text) override {
        // Title and text arrive as source strings and are translated here, so callers pass them
        // untranslated. The same holds for show_warning.
        return w._ask_question(velmora::tr(title), velmora::tr(text));
    }
    void show_warning(const QString &title, const QString &text) override {
        w._show_warning(velmora::tr(title), velmora::tr(text));
    }
    std::pair<double, double> canvas_size() const override {
        const ProjectState &state = w.project_model()->state();
        return {double(state.canvas_width), double(state.canvas_height)};
    }
    std::optional<std::pair<double, double>> sequence_picture_size() const override {
        // This is the window's video_info, which describes the sequence, not the video_info of the
        // selected clip that selected_media returns.
        if (!w.video_info) return std::nullopt;
        return std::make_pair(double(w.video_info->width), double(w.video_info->height));
    }
    void show_restricted_notice(const QString &feature) override { w._engines->show_restricted_feature_notice(feature); }
    void schedule_paused_stills() override { w._schedule_paused_high_res_stills(std::nullopt); }

    // ---- One-step clip commands -----------------------------------------------
    const LayerState *clip(const QString &layer_id) const override {
        const auto *found = w.layers.find(layer_id);
        // Two tests are needed: find gives null for an unknown id, and an entry that is present
        // may itself hold an empty pointer.
        return found && *found ? &(*found)->state : nullptr;
    }
    // The one id is passed both as the whole selection and as the primary layer, so an earlier
    // multiple selection is replaced.
    void select_clip(const QString &layer_id) override { w.select_layers({layer_id}, layer_id); }
    void show_inspector_section(const QString &key) override { w.workspace->show_inspector_section(key); }
    void restart_clip_preview(const QString &layer_id) override {
        // Held as a shared_ptr copy, so the runtime stays alive through the whole sequence even if
        // one of the calls removes its entry from layers.
        const std::shared_ptr<LayerRuntime> runtime = w.layers.value(layer_id);
        if (!runtime) return;
        // The loaded player goes (its fallback picture shows meanwhile), the
        // new proxy is queued, and the forced pass loads the clip again.
        if (runtime->media_loaded) w._preview->destroy_preview_player(runtime, true);
        // Cleared before the proxy is queued and before the forced pass, so neither of them finds
        // the old path.
        runtime->preview_source_path.reset();
        w._queue_preview_proxy(runtime);
        // The cancel has to come before the stills are scheduled at the end; the other way round
        // it could drop the new request too.
        w._preview->cancel_paused_still_requests(true);
        w._sync_overlay_players(w.project_model()->project_position_ms(), true);
        w._schedule_paused_high_res_stills(80);
    }

private:
    // Only a reference is kept, so the window must outlive this object.
    MainWindow &w;
};

std::unique_ptr<InspectorHost> MainWindow::_make_inspector_host(MainWindow &window) {
    // The constructor just stores the reference, so the host can be made before the model, the
    // engines or the preview exist. They must be in place by the time a question that uses them is
    // asked.
    return std::make_unique<MainWindowInspectorHost>(window);
}

// ---------------------------------------------------------------------------
// Construction.

void MainWindow::_build_composite_tab() {
    // Emptied first, so that a rebuild leaves no key pointing at a section of an earlier page.
    inspector_sections.clear();
    auto *page = new InspectorPage();
    inspector_page = page;
    for (const auto &[key, section] : page->sections) inspector_sections.insert(key, section);
    // The clip list table is the timeline editing code's; the layer page
    // hosts it.
    if (!layer_table) layer_table = _create_layer_table();
    // Needs the table from the step above, which reuses an existing one instead of making a
    // second.
    layer_page = new LayerPage(layer_table);
    _composite_scroll = wrap_in_scroll(page);
    layout_view->right_tabs->addTab(_composite_scroll, QStringLiteral("エフェクト"));
    // Only stored here; unlike the effects page, it is not added to right_tabs in this method.
    _layer_scroll_page = wrap_in_scroll(layer_page);
    // Both controllers are given the page before their signals are connected: connect_preset_bar
    // follows below, and connect_page runs later in _connect_inspector_signals.
    _inspector->set_page(page);
    _effect_transfer->set_page(page);
    _effect_transfer->connect_preset_bar();
    audit_wheel_safe_controls(this);
}

// Call this once, after _build_composite_tab. Without a page it returns and connects nothing. A
// second call would connect the lambdas again, and each request would then run its command twice.
void MainWindow::_connect_inspector_signals() {
    if (!inspector_page) return;
    _inspector->connect_page();
    // The commands that need the timeline, playback and media state.
    InspectorController *c = _inspector;
    // Passing this as the context object ends the connection when the window is destroyed, so a
    // lambda cannot run on a dead window. The connections below rely on the same.
    connect(c, &InspectorController::fields_apply_requested, this,
            [this](ApplyTrigger trigger) { apply_selected_layer_properties(trigger); });
    connect(c, &InspectorController::crop_reset_requested, this, [this] { reset_selected_crop(); });
    connect(c, &InspectorController::deinterlace_requested, this,
            [this](const QString &mode) { set_selected_deinterlace_mode(mode); });
    connect(c, &InspectorController::playback_rate_apply_requested, this, [this] { apply_selected_playback_rate(); });
    // Reset takes the same road as apply, with the rate fixed at 1.0, which is normal speed.
    connect(c, &InspectorController::playback_rate_reset_requested, this, [this] { apply_selected_playback_rate(1.0); });
    // The selected id is read when the signal arrives, not when it is connected, and is handed on
    // as it is, so it may be empty.
    connect(c, &InspectorController::matte_colour_requested, this, [this] { edit_color_matte_layer(_project_model->selected_layer_id()); });
    // F2 (the layer page's shortcut) is wired once, to the rename command,
    // in _connect_signals.
}

void MainWindow::add_or_update_audio_keyframe() { _inspector->add_or_update_audio_keyframe(); }

void MainWindow::_connect_keyframe_signals() {
    _inspector->connect_keyframe_controls();
    // Nothing is selected yet: the timeline buttons start disabled.
    _update_timeline_keyframe_buttons();
}

// Turns what the selection can carry, visual or audio keyframes, into enabled states. Nothing here
// watches the selection, so this has to be called again whenever it changes.
void MainWindow::_update_timeline_keyframe_buttons() {
    timeline::TimelinePanel *panel = timeline_panel;
    // The panel or its buttons may be absent; the states are then left untouched.
    if (!panel || !panel->timeline_keyframe_add_button || !panel->timeline_keyframe_delete_button) return;
    const auto [visual, audio] = _inspector->selected_keyframe_capabilities();
    const TimelineKeyframeControls controls = timeline_keyframe_controls({visual, audio});
    // Add and delete share one flag that comes from the two capabilities alone. Whether a keyframe
    // exists at the playhead plays no part here.
    panel->timeline_keyframe_add_button->setEnabled(controls.buttons);
    panel->timeline_keyframe_delete_button->setEnabled(controls.buttons);
    // data() hands out plain pointers that may be null, so each action is tested by itself and a
    // missing one does not keep the others from being updated.
    for (::QAction *action : {panel->timeline_add_transform_keyframe_action.data(),
                              panel->timeline_delete_transform_keyframe_action.data()})
        if (action) action->setEnabled(controls.transform_actions);
    for (::QAction *action : {panel->timeline_add_audio_keyframe_action.data(),
                              panel->timeline_delete_audio_keyframe_action.data()})
        if (action) action->setEnabled(controls.audio_actions);
}

// ---------------------------------------------------------------------------
// Services the fill uses.

LayerRuntime *MainWindow::_inspector_selected_runtime() const {
    // A field losing focus while the window's children are taken apart
    // asks after the model has gone.
    if (!_project_model) return nullptr;
    const std::optional<QString> selected = _project_model->selected_layer_id();
    // An engaged optional with an empty id counts as no selection, the same as no value.
    if (!selected || selected->isEmpty()) return nullptr;
    const auto *found = layers.find(*selected);
    // The pointer does not own the runtime; layers does. Callers use it at once and do not keep
    // it.
    return found && *found ? found->get() : nullptr;
}

// The first source that gives a size wins, from the clip's own kind down to the sequence and
// finally 1 by 1. The order matters, since each later step is a weaker guess at the clip's real
// size.
std::pair<qint64, qint64> MainWindow::_source_dimensions(const LayerRuntime &runtime) const {
    const LayerState &s = runtime.state;
    // A colour clip has no picture of its own, so it takes the canvas size.
    if (s.kind == ClipKind::Color) {
        const ProjectState &project = _project_model->state();
        return {std::max<qint64>(1, project.canvas_width), std::max<qint64>(1, project.canvas_height)};
    }
    // A shape's size is its own width and height, rounded with halves going to the even number:
    // 100.5 gives 100 and 101.5 gives 102. A width of 0.4 rounds to 0 and is then raised to 1.
    if (s.kind == ClipKind::Shape)
        return {std::max<qint64>(1, round_half_even_int(s.width)), std::max<qint64>(1, round_half_even_int(s.height))};
    if (runtime.video_info && runtime.video_info->width > 0) return {runtime.video_info->width, runtime.video_info->height};
    // Reached only when the image has no usable media information. The reader is asked for the
    // size alone, without the picture being loaded, but the file is still opened on each call.
    if (s.kind == ClipKind::Image && s.path && !s.path->isEmpty()) {
        const QSize size = QImageReader(*s.path).size();
        // isValid also accepts a width or height of 0, so the lower bound of 1 is still needed. If
        // the size cannot be read, control falls through to the sequence's size.
        if (size.isValid()) return {std::max(1, size.width()), std::max(1, size.height())};
    }
    if (video_info) return {std::max<qint64>(1, video_info->width), std::max<qint64>(1, video_info->height)};
    return {1, 1};
}

}  // namespace velmora
