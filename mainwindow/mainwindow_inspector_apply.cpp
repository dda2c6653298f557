// Layer inspector glue, second half: the inspector commands that need the
// window's timeline, playback and media state: committing the property
// fields as one undo step and the playback rate.  The inspector controller
// asks for them through its signals; the crop reset, deinterlace and the
// shape and colour matte commands are the controller's and forward here.  The rules and the edits live in inspector/inspector_apply.*;
// this file gathers the controls into a request, runs the edit on the live
// project through mainwindow/layer_edit_road.h and records one undo step.
// The clip's canvas item, its row of the clip list and its timeline track
// follow the project model's change; what is left here is the work the
// model does not know about (media requests, players, the controls).

#include "mainwindow/app.h"

#include "canvas/canvas_view.h"
#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "export/effect_filters.h"
#include "export/export_timing.h"
#include "i18n/localization.h"
#include "inspector/control_access.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"
#include "inspector/layer_page.h"
#include "mainwindow/layer_edit_road.h"
#include "media/media_values.h"
#include "timeline/layer_table.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>

namespace velmora {

namespace {

using namespace inspector;

bool has_source_range_kind(ClipKind kind) {
    return kind == ClipKind::Base || kind == ClipKind::Audio || kind == ClipKind::Video;
}

}  // namespace

// ---------------------------------------------------------------------------
// Applying all fields.

void MainWindow::apply_selected_layer_properties(ApplyTrigger trigger) {
    if (_updating_layer_ui || !inspector_page) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !video_info) return;
    InspectorPage *p = inspector_page;
    if (_layer_is_locked(runtime->state.layer_id)) {
        _show_locked_layer_message();
        _load_selected_layer_into_controls();
        return;
    }
    const LayerState &s = runtime->state;
    const QString layer_id = s.layer_id;

    InspectorFields fields;
    try {
        fields.start_ms = _parse_project_time(p->layer_start_edit->text());
        fields.end_ms = _parse_project_time(p->layer_end_edit->text());
        if (has_source_range_kind(s.kind)) {
            fields.source_in_ms = media::parse_timecode(p->source_in_edit->text());
            fields.source_out_ms = media::parse_timecode(p->source_out_edit->text());
        } else {
            fields.source_in_ms = s.source_in_ms;
            fields.source_out_ms = s.source_out_ms;
        }
    } catch (const std::exception &error) {
        _show_warning(QStringLiteral("時刻設定"), QString::fromUtf8(error.what()));
        return;
    }
    fields.source_in_text = p->source_in_edit->text();
    fields.source_out_text = p->source_out_edit->text();
    fields.x = p->layer_x_spin->value();
    fields.y = p->layer_y_spin->value();
    fields.width = p->layer_width_spin->value();
    fields.height = p->layer_height_spin->value();
    fields.opacity_percent = p->layer_opacity_spin->value();
    fields.rotation_degrees = p->layer_rotation_spin->value();
    fields.aspect_locked = p->aspect_lock_checkbox->isChecked();
    fields.anchor_x_percent = p->anchor_x_spin->value();
    fields.anchor_y_percent = p->anchor_y_spin->value();
    fields.visual_fade_in_seconds = p->visual_fade_in_spin->value();
    fields.visual_fade_out_seconds = p->visual_fade_out_spin->value();
    for (int i = 0; i < 8; ++i) fields.perspective_percent[i] = p->perspective_spins[i]->value();
    fields.perspective_checked = p->perspective_checkbox->isChecked();
    fields.crop_left = p->crop_left_spin->value();
    fields.crop_top = p->crop_top_spin->value();
    fields.crop_right = p->crop_right_spin->value();
    fields.crop_bottom = p->crop_bottom_spin->value();
    fields.audio_enabled = p->audio_enabled_checkbox->isChecked();
    fields.audio_stream_data = p->audio_stream_combo->currentData();
    fields.audio_fade_in_seconds = p->audio_fade_in_spin->value();
    fields.audio_fade_out_seconds = p->audio_fade_out_spin->value();
    fields.text = p->text_edit->toPlainText();
    fields.font_size = p->font_size_spin->value();
    fields.font_family = p->font_family_combo->currentText();
    fields.text_background_opacity_percent = p->text_background_opacity_slider->value();
    fields.text_alignment = p->text_alignment_combo->currentData().toString();
    fields.text_vertical_alignment = p->text_vertical_alignment_combo->currentData().toString();
    fields.trigger = trigger;

    ApplyContext context;
    context.playhead_ms = _project_model->project_position_ms();
    std::tie(context.source_width, context.source_height) = _source_dimensions(*runtime);
    const std::int64_t source_ms = effective_source_duration_ms(runtime->state, runtime->video_info);
    context.source_bound_ms =
        std::max<std::int64_t>(1, source_ms > 0 ? source_ms : _project_model->state().project_duration_ms);
    context.has_audio_streams = runtime->video_info && !runtime->video_info->audio_streams.isEmpty();
    context.perspective_available = _inspector->engine_features().perspective;
    context.default_text = velmora::tr(QStringLiteral("テキスト"));
    context.minimum_text_height = [](const QString &text, int size, const QString &family, double width) {
        return _minimum_text_box_height(text, size, family, width);
    };

    // The clip as stored: whether the players need their pass is read from
    // it after the edit.
    const LayerState stored = s;
    const FieldsApplyResult applied = run_inspector_edit(*this, [&](canvas::LayerRecords &records) {
        return apply_inspector_fields(records, layer_id, fields, context);
    });
    const ApplyOutcome &outcome = applied.outcome;
    if (outcome.refused) {
        _show_warning(outcome.warning_title, outcome.warning_values.isEmpty()
                                                 ? outcome.warning_text
                                                 : tr_format_values(outcome.warning_text, outcome.warning_values));
        if (outcome.reload_controls) _load_selected_layer_into_controls();
        return;
    }
    if (outcome.compensated_position) {
        set_blocked<::QSpinBox, int>(p->layer_x_spin, &::QSpinBox::setValue,
                                     int(round_half_even_int(outcome.compensated_position->x())));
        set_blocked<::QSpinBox, int>(p->layer_y_spin, &::QSpinBox::setValue,
                                     int(round_half_even_int(outcome.compensated_position->y())));
    }
    if (outcome.fades_fitted) {
        const std::pair<::QDoubleSpinBox *, std::int64_t> fades[] = {{p->audio_fade_in_spin, s.fade_in_ms},
                                                                     {p->audio_fade_out_spin, s.fade_out_ms},
                                                                     {p->visual_fade_in_spin, s.visual_fade_in_ms},
                                                                     {p->visual_fade_out_spin, s.visual_fade_out_ms}};
        for (const auto &[spin, ms] : fades)
            set_blocked<::QDoubleSpinBox, double>(spin, &::QDoubleSpinBox::setValue, double(ms) / 1000.0);
        statusBar()->showMessage(velmora::tr(QStringLiteral("フェード時間をクリップ尺内に自動調整しました。")), 3500);
    }
    if (!applied.edit.changed()) return;

    // The clip's canvas item, its row of the clip list and its track on the
    // timeline follow the project model's change.  Media: the clip's
    // waveform follows its audio stream; the thumbnail of a moved in point
    // is dropped.
    media_import->request_layer_waveform(layer_id);
    if ((s.kind == ClipKind::Base || s.kind == ClipKind::Video) && s.source_in_ms != stored.source_in_ms) {
        media_import->drop_thumbnail_request_for_layer(s.layer_id);
        media_import->clear_thumbnail_binding(s.layer_id);
        runtime->thumbnail_cache_key.reset();
    }
    _recalculate_project_duration();
    _inspector->refresh_keyframe_table();
    _load_selected_layer_into_controls();
    // A move or resize alone is drawn by the canvas item; the players' pass
    // over every clip runs only when something they read moved.
    if (player_pass_needed(stored, s)) _sync_overlay_players(_project_model->project_position_ms(), true);
    // Only this clip changed: the step is taken from it alone.
    _commit_history_for_layer_ids(applied.edit.label, {layer_id});
}

void MainWindow::reset_selected_crop() { _inspector->reset_selected_crop(); }

// ---------------------------------------------------------------------------
// Deinterlace.

void MainWindow::set_selected_deinterlace_mode(const QString &requested) {
    _inspector->set_selected_deinterlace_mode(requested);
}

// ---------------------------------------------------------------------------
// Playback rate.

void MainWindow::apply_selected_playback_rate(std::optional<double> explicit_rate) {
    const double started = _now();
    if (_updating_layer_ui) return;
    QStringList ids(_project_model->selected_layer_ids());
    const std::optional<QString> primary = _project_model->selected_layer_id();
    if (ids.isEmpty() && primary && !primary->isEmpty()) ids = {*primary};
    const QStringList unlocked = _unlocked_layer_ids(ids);
    if (unlocked.isEmpty() && !ids.isEmpty() && std::any_of(ids.cbegin(), ids.cend(), [this](const QString &id) {
            return layers.contains(id) && _layer_is_locked(id);
        })) {
        _show_locked_layer_message();
        return;
    }
    QList<std::shared_ptr<LayerRuntime>> targets;
    for (const QString &id : unlocked)
        if (const auto runtime = layers.value(id); runtime && has_source_range_kind(runtime->state.kind)) targets << runtime;
    if (targets.isEmpty()) {
        statusBar()->showMessage(velmora::tr(QStringLiteral("速度を変更できる動画または音声クリップを選択してください。")), 3500);
        return;
    }
    double rate = explicit_rate.value_or(inspector_page ? inspector_page->playback_rate_spin->value() : 1.0);
    rate = std::clamp(std::isfinite(rate) ? rate : 1.0, 0.25, 4.0);
    QStringList target_ids;
    for (const auto &runtime : targets) target_ids << runtime->state.layer_id;
    const LayerEditResult result = run_inspector_edit(
        *this, [&](canvas::LayerRecords &records) { return apply_playback_rate(records, target_ids, rate); });
    const qsizetype changed = result.changed_ids.size();
    for (const auto &runtime : targets)
        if (result.changed_ids.contains(runtime->state.layer_id)) _preview->reset_preview_playback_rate(runtime);
    if (changed == 0) return;
    // The clip list and the timeline follow the model's change (the new
    // lengths are patched in, or the rows rebuilt when they must be).
    _validate_timeline_state();
    _recalculate_project_duration();
    _load_selected_layer_into_controls();
    _sync_overlay_players(_project_model->project_position_ms(), true);
    const QString shown_rate = QString::number(rate, 'f', 2);
    // Only the changed clips moved: the step is taken from them alone.
    _commit_history_for_layer_ids(result.label, result.changed_ids);
    _record_operation_metric(QStringLiteral("speed-change"), started,
                             QStringLiteral("clips=%1 rate=%2").arg(changed).arg(rate, 0, 'f', 4), 8.0);
    statusBar()->showMessage(tr_format(QStringLiteral("{0}クリップを{1}倍へ変更しました。"), changed, shown_rate), 4000);
}

// ---------------------------------------------------------------------------
// Shape and colour matte clips.

void MainWindow::edit_shape_layer(const std::optional<QString> &layer_id) { _inspector->edit_shape_layer(layer_id); }

void MainWindow::edit_color_matte_layer(const std::optional<QString> &layer_id) {
    _inspector->edit_color_matte_layer(layer_id);
}

}  // namespace velmora
