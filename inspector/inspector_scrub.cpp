// The inspector controller, value drag part: dragging a value label beside
// a spin box.  The label writes each new value into its spin box; here a
// drag previews the boxes on its clip at most once per
// SCRUB_PREVIEW_PERIOD_MS, through the project model without an undo step
// (the canvas item, the player and the rows follow the model), and its end
// records one undo step for the clip.
// The two families (basic transform, effect values) keep separate state.
// The rules live in value_scrub.*.

#include "inspector/inspector_controller.h"

#include "canvas/canvas_edits.h"
#include "core/clip_evaluation.h"
#include "core/model.h"
#include "core/numeric.h"
#include "inspector/control_access.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_volume.h"
#include "inspector/value_scrub.h"
#include "shell/widget_kit.h"

#include <QTimer>

namespace velmora::inspector {

void InspectorController::connect_scrub_labels() {
    InspectorPage *p = page_;
    if (!p) return;
    for (qsizetype i = 0; i < p->basic_transform_scrub_labels.size(); ++i) {
        ScrubbableValueLabel *label = p->basic_transform_scrub_labels[i];
        const QString field = p->basic_transform_scrub_fields.value(i);
        if (!label) continue;
        connect(label, &ScrubbableValueLabel::scrub_started, this, [this, field] { begin_basic_transform_scrub(field); });
        connect(label, &ScrubbableValueLabel::scrub_changed, this, [this] { queue_basic_transform_scrub_preview(); });
        connect(label, &ScrubbableValueLabel::scrub_finished, this, [this] { finish_basic_transform_scrub(); });
    }
    for (const auto &[group, labels] : p->effect_value_scrub_groups) {
        const QString key = group;
        for (ScrubbableValueLabel *label : labels) {
            if (!label) continue;
            connect(label, &ScrubbableValueLabel::scrub_started, this, [this, key] { begin_effect_value_scrub(key); });
            connect(label, &ScrubbableValueLabel::scrub_changed, this,
                    [this, key] { queue_effect_value_scrub_preview(key); });
            connect(label, &ScrubbableValueLabel::scrub_finished, this, [this, key] { finish_effect_value_scrub(key); });
        }
    }
}

void InspectorController::finish_scrub_on(const QString &layer_id, const QString &label) {
    // The previews already reached the model; the step is taken from the
    // clip as it holds it.  The controls show what was stored (also the last valid corners after a
    // refused shape); the fill refreshes both keyframe tables.
    load_controls();
    // A click without movement changed nothing: the step records nothing.
    host_.commit_history_for_clips(label, {layer_id});
}

// ---- Basic transform ---------------------------------------------------------------

void InspectorController::begin_basic_transform_scrub(const QString &field) {
    const LayerState *clip = host_.selected_clip();
    if (!clip || !services_.has_sequence() || host_.track_locked(clip->track_id)) {
        basic_scrub_layer_id_.reset();
        basic_scrub_field_.reset();
        basic_scrub_start_geometry_.reset();
        return;
    }
    basic_scrub_layer_id_ = clip->layer_id;
    basic_scrub_field_ = field;
    const ClipGeometry g = _interpolated_geometry(*clip, double(host_.playhead_ms()));
    basic_scrub_start_geometry_ = QRectF(g.x, g.y, g.width, g.height);
}

void InspectorController::queue_basic_transform_scrub_preview() {
    if (basic_scrub_preview_pending_) return;
    basic_scrub_preview_pending_ = true;
    QTimer::singleShot(SCRUB_PREVIEW_PERIOD_MS, this, [this] { flush_basic_transform_scrub_preview(); });
}

void InspectorController::flush_basic_transform_scrub_preview() {
    basic_scrub_preview_pending_ = false;
    if (!basic_scrub_layer_id_ || !page_) return;
    const QString layer_id = *basic_scrub_layer_id_;
    const LayerState *clip = host_.clip(layer_id);
    const LayerState *selected = host_.selected_clip();
    if (!clip || !selected || selected->layer_id != layer_id || host_.updating_controls()) return;
    if (host_.track_locked(clip->track_id) || !clip->has_visual()) return;
    InspectorPage *p = page_;
    BasicScrubControls controls;
    controls.rect = QRectF(p->layer_x_spin->value(), p->layer_y_spin->value(), p->layer_width_spin->value(),
                           p->layer_height_spin->value());
    controls.opacity_percent = p->layer_opacity_spin->value();
    controls.rotation = p->layer_rotation_spin->value();
    controls.aspect_locked = p->aspect_lock_checkbox->isChecked();
    controls.anchor_x_percent = p->anchor_x_spin->value();
    controls.anchor_y_percent = p->anchor_y_spin->value();
    const std::int64_t playhead = host_.playhead_ms();
    QRectF previous;
    if (basic_scrub_start_geometry_) {
        previous = *basic_scrub_start_geometry_;
    } else {
        const ClipGeometry g = _interpolated_geometry(*clip, double(playhead));
        previous = QRectF(g.x, g.y, g.width, g.height);
    }
    const BasicScrubField field = basic_scrub_field_of(basic_scrub_field_.value_or(QString()));
    const std::pair<std::int64_t, std::int64_t> source = host_.selected_source_dimensions();
    QRectF written;
    const bool shown = host_.preview_clip(layer_id, [&](LayerState &record) {
        written = apply_basic_transform_scrub(record, field, controls, previous, source, playhead);
        return true;
    });
    if (!shown) return;
    if (field == BasicScrubField::Width || field == BasicScrubField::Height) {
        // The position boxes follow the anchor compensation during the drag.
        set_blocked<::QSpinBox, int>(p->layer_x_spin, &::QSpinBox::setValue, int(round_half_even_int(written.x())));
        set_blocked<::QSpinBox, int>(p->layer_y_spin, &::QSpinBox::setValue, int(round_half_even_int(written.y())));
    }
    ++scrub_preview_count_;
}

void InspectorController::finish_basic_transform_scrub() {
    if (basic_scrub_preview_pending_) flush_basic_transform_scrub_preview();
    const std::optional<QString> layer_id = basic_scrub_layer_id_;
    basic_scrub_layer_id_.reset();
    basic_scrub_field_.reset();
    basic_scrub_start_geometry_.reset();
    if (!layer_id || !host_.clip(*layer_id)) return;
    finish_scrub_on(*layer_id, BASIC_SCRUB_LABEL);
}

// ---- Effect values ------------------------------------------------------------------

void InspectorController::begin_effect_value_scrub(const QString &group) {
    const LayerState *clip = host_.selected_clip();
    const bool supported = clip && !host_.track_locked(clip->track_id) &&
                           scrub_group_supported(scrub_group_of(group), *clip, host_.clip_has_audio_stream(clip->layer_id));
    if (!supported) {
        effect_scrub_kind_.reset();
        effect_scrub_layer_id_.reset();
        return;
    }
    effect_scrub_kind_ = group;
    effect_scrub_layer_id_ = clip->layer_id;
    effect_scrub_invalid_ = false;
}

void InspectorController::queue_effect_value_scrub_preview(const QString &group) {
    // A label of another group (or of a refused drag) queues nothing.
    if (!effect_scrub_kind_ || *effect_scrub_kind_ != group) return;
    if (effect_scrub_preview_pending_) return;
    effect_scrub_preview_pending_ = true;
    QTimer::singleShot(SCRUB_PREVIEW_PERIOD_MS, this, [this] { flush_effect_value_scrub_preview(); });
}

void InspectorController::flush_effect_value_scrub_preview() {
    effect_scrub_preview_pending_ = false;
    if (!effect_scrub_kind_ || !effect_scrub_layer_id_ || !page_) return;
    const QString layer_id = *effect_scrub_layer_id_;
    const LayerState *clip = host_.clip(layer_id);
    const LayerState *selected = host_.selected_clip();
    if (!clip || !selected || selected->layer_id != layer_id || host_.updating_controls()) return;
    if (host_.track_locked(clip->track_id)) return;
    const auto preview = [&](const std::function<bool(LayerState &)> &edit) { return host_.preview_clip(layer_id, edit); };
    InspectorPage *p = page_;
    switch (scrub_group_of(*effect_scrub_kind_)) {
    case ScrubGroup::Crop: {
        if (!canvas::is_croppable_kind(clip->kind)) return;
        const auto [width, height] = host_.selected_source_dimensions();
        // The boxes keep the dragged values until the drag ends; the clip
        // keeps 2 source pixels on each axis.
        const int left = p->crop_left_spin->value(), top = p->crop_top_spin->value();
        const int right = p->crop_right_spin->value(), bottom = p->crop_bottom_spin->value();
        if (!preview([&](LayerState &record) {
                apply_crop_geometry_change(record, width, height, left, top, right, bottom);
                return true;
            }))
            return;
        // The crop overlay follows the item the model's announcement updated.
        break;
    }
    case ScrubGroup::Perspective: {
        if (!canvas::is_transformable_kind(clip->kind)) return;
        if (!engine_features().perspective) {
            host_.show_restricted_notice(QStringLiteral("perspective"));
            load_controls();
            return;
        }
        std::array<int, 8> percents{};
        for (int i = 0; i < 8; ++i) percents[std::size_t(i)] = p->perspective_spins[i]->value();
        bool valid = true;
        const bool shown = preview([&](LayerState &record) { return valid = apply_perspective_scrub(record, percents); });
        if (!valid) {
            // The clip and its item keep their last valid shape.
            effect_scrub_invalid_ = true;
            return;
        }
        if (!shown) return;
        effect_scrub_invalid_ = false;
        set_blocked<::QAbstractButton, bool>(p->perspective_checkbox, &::QAbstractButton::setChecked, true);
        break;
    }
    case ScrubGroup::AudioVolume: {
        const double gain = _db_to_linear(p->audio_volume_spin->value());
        const std::int64_t playhead = host_.playhead_ms();
        bool changed = false;
        if (!preview([&](LayerState &record) {
                changed = apply_volume_control_value(record, gain, playhead);
                return true;
            }))
            return;
        // The player takes the level as the model now holds it.
        if (changed) host_.reapply_clip_audio(layer_id);
        break;
    }
    case ScrubGroup::Fades: {
        const bool audio = host_.clip_has_audio_stream(layer_id);
        const FadeScrubValues boxes_now{p->visual_fade_in_spin->value(), p->visual_fade_out_spin->value(),
                                        p->audio_fade_in_spin->value(), p->audio_fade_out_spin->value()};
        FadeScrubValues shown;
        if (!preview([&](LayerState &record) {
                shown = apply_fade_scrub(record, boxes_now, audio);
                return true;
            }))
            return;
        const std::pair<::QDoubleSpinBox *, double> boxes[] = {{p->visual_fade_in_spin, shown.visual_in},
                                                               {p->visual_fade_out_spin, shown.visual_out},
                                                               {p->audio_fade_in_spin, shown.audio_in},
                                                               {p->audio_fade_out_spin, shown.audio_out}};
        for (const auto &[box, value] : boxes) set_blocked<::QDoubleSpinBox, double>(box, &::QDoubleSpinBox::setValue, value);
        // A clip without a canvas item is not pushed by the model's
        // followers: its player takes the new fades here.
        if (clip->has_audio_source() && audio) host_.reapply_clip_audio(layer_id);
        break;
    }
    case ScrubGroup::ShapeStyle:
        if (clip->kind != ClipKind::Shape) return;
        if (!preview([&, stroke = p->shape_stroke_width_spin->value(), radius = p->shape_corner_radius_spin->value()](
                         LayerState &record) {
                apply_shape_style_scrub(record, stroke, radius);
                return true;
            }))
            return;
        break;
    case ScrubGroup::Other: return;
    }
    ++scrub_preview_count_;
}

void InspectorController::finish_effect_value_scrub(const QString &group) {
    // Another group's label, or the end of a refused drag (no group).
    if (!effect_scrub_kind_ || *effect_scrub_kind_ != group) return;
    if (effect_scrub_preview_pending_) flush_effect_value_scrub_preview();
    const std::optional<QString> layer_id = effect_scrub_layer_id_;
    const bool invalid = effect_scrub_invalid_;
    effect_scrub_kind_.reset();
    effect_scrub_layer_id_.reset();
    effect_scrub_invalid_ = false;
    const LayerState *clip = layer_id ? host_.clip(*layer_id) : nullptr;
    if (!clip) return;
    const ScrubGroup kind = scrub_group_of(group);
    if ((kind == ScrubGroup::Crop || kind == ScrubGroup::Fades || kind == ScrubGroup::Perspective) && clip->has_visual())
        host_.schedule_paused_stills();
    finish_scrub_on(*layer_id, scrub_group_label(kind));
    if (invalid) services_.show_status(SCRUB_INVALID_CORNERS_MESSAGE, {}, SCRUB_INVALID_CORNERS_MESSAGE_MS);
}

}  // namespace velmora::inspector
