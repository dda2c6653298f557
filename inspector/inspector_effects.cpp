// The inspector controller, second part: the live effect controls.  A
// preview pushes the sliders to the clip's canvas item only; the end of the
// gesture (release, a step of the keyboard, a toggle) stores them through
// the host's edit road and makes one undo step; a reset stores the defaults
// and puts the controls back.  The effect edits themselves live in
// inspector_apply.*.

#include "inspector/inspector_controller.h"

#include "canvas/transform_layer_item.h"
#include "core/model.h"
#include "inspector/control_access.h"
#include "inspector/inspector_apply.h"
#include "inspector/inspector_page.h"

#include <QSlider>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace velmora::inspector {

namespace {

// What the effect controls hold.
ColorSliders color_sliders_of(const InspectorPage &p) {
    // The braces fill ColorSliders by position, so this order of brightness, contrast, saturation,
    // temperature and tint has to follow the struct's own field order.
    return {p.color_brightness_slider->value(), p.color_contrast_slider->value(), p.color_saturation_slider->value(),
            p.color_temperature_slider->value(), p.color_tint_slider->value()};
}

// The key colour lives in the button's dynamic property "chromaColor", not in a value of the
// control itself. Whoever changes the colour has to update the button before commit_chroma_key
// runs, because the commit reads it back through here. A button without the property gives an
// empty string.
ChromaControls chroma_controls_of(const InspectorPage &p) {
    return {p.chroma_key_checkbox->isChecked(), p.chroma_key_color_button->property("chromaColor").toString(),
            p.chroma_similarity_slider->value(), p.chroma_smoothness_slider->value(), p.chroma_spill_slider->value()};
}

ShadowControls shadow_controls_of(const InspectorPage &p) {
    return {p.drop_shadow_checkbox->isChecked(), p.drop_shadow_opacity_slider->value(), p.drop_shadow_blur_slider->value(),
            p.drop_shadow_offset_x_spin->value(), p.drop_shadow_offset_y_spin->value()};
}

}  // namespace

// ---------------------------------------------------------------------------
// Pushing the effect values to the canvas item.  Kinds outside an effect get
// it switched off, whatever the stored values say.

void push_color_adjustments(canvas::LayerItem &item, const LayerState &s) {
    // Such a kind gets five zeros, the same neutral value the colour reset puts on the sliders, so
    // nothing stored from before can still tint the item.
    if (!has_frame_effects(s.kind)) {
        item.set_color_adjustments(0.0, 0.0, 0.0, 0.0, 0.0);
        return;
    }
    // The clamping happens on the way out only: the item gets values in range while the layer
    // state, taken as const, keeps what it holds.
    item.set_color_adjustments(clamp_color_adjustment(s.color_brightness), clamp_color_adjustment(s.color_contrast),
                                clamp_color_adjustment(s.color_saturation), clamp_color_adjustment(s.color_temperature),
                                clamp_color_adjustment(s.color_tint));
}

void push_chroma_key(canvas::LayerItem &item, const LayerState &s) {
    // Only the switch depends on the kind. The colour and the three amounts are passed on even
    // when the key is off.
    item.set_chroma_key(s.chroma_key_enabled && has_frame_effects(s.kind), normalized_chroma_color(s.chroma_key_color),
                         clamp_chroma_value(s.chroma_key_similarity, CHROMA_SIMILARITY_DEFAULT),
                         clamp_chroma_value(s.chroma_key_smoothness, CHROMA_SMOOTHNESS_DEFAULT),
                         clamp_chroma_value(s.chroma_key_spill, CHROMA_SPILL_DEFAULT));
}

void push_background_blur(canvas::LayerItem &item, const LayerState &s) {
    // std::clamp hands a NaN straight through, since its comparisons are all false, so the finite
    // test has to come first. It also sends infinity to 0.0 rather than to the upper end: a
    // strength of 1.7 becomes 1.0, an infinite one 0.0.
    const double strength = std::isfinite(s.background_blur_strength) ? s.background_blur_strength : 0.0;
    item.set_background_blur(s.background_blur_enabled && has_frame_effects(s.kind), std::clamp(strength, 0.0, 1.0));
}

void push_drop_shadow(canvas::LayerItem &item, const LayerState &s) {
    // Same rule as for the blur strength, shared by the four shadow values: a blur of 80 is held
    // at 64, an offset of -700 at -500, and a value that is not finite becomes 0.0 whichever bound
    // it lies beyond.
    const auto held = [](double value, double lo, double hi) { return std::clamp(std::isfinite(value) ? value : 0.0, lo, hi); };
    // The shadow is gated by has_picture, where the other three effects use has_frame_effects.
    // This test has to agree with the guard in preview_drop_shadow, or a preview could be allowed
    // and then pushed as switched off.
    item.set_drop_shadow(s.drop_shadow_enabled && has_picture(s.kind), held(s.drop_shadow_opacity, 0.0, 1.0),
                          held(s.drop_shadow_blur, 0.0, 64.0), held(s.drop_shadow_offset_x, -500.0, 500.0),
                          held(s.drop_shadow_offset_y, -500.0, 500.0));
}

// ---------------------------------------------------------------------------
// Preview, commit and reset.

const LayerState *InspectorController::effect_preview_clip(const EffectPreviewGuard &guard, const QString &feature_label) {
    // While the host is filling the controls, their changes must not come back as previews. The
    // page test matters to the callers too: a clip returned from here means page_ is set, and they
    // dereference it without asking again.
    if (host_.updating_controls() || !page_) return nullptr;
    const LayerState *clip = host_.selected_clip();
    // The && keeps the lock lookup from reading a null clip. The verdict settles which refusal
    // comes first when several apply; a lock and a missing feature tell the user, a missing clip
    // stays silent.
    switch (effect_preview_verdict(guard, clip, clip && host_.track_locked(clip->track_id))) {
    case EffectPreviewVerdict::Allowed: return clip;
    case EffectPreviewVerdict::NoClip: return nullptr;
    case EffectPreviewVerdict::TrackLocked: show_locked_message(); return nullptr;
    case EffectPreviewVerdict::FeatureMissing: host_.show_feature_notice(feature_label); return nullptr;
    }
    // Reached only with a value outside the enumerators above; it refuses the preview.
    return nullptr;
}

// Serves both the live drag and the commit. It works on a copy of the clip, so dropping a preview
// leaves the stored values as they were; true means the guards passed, not that a canvas item was
// updated.
bool InspectorController::preview_color_adjustments() {
    const EngineFeatures features = engine_features();
    // One of the two engine features is enough to allow the preview. The features then go along to
    // apply_color_preview, so that it can tell the two groups of sliders apart.
    const LayerState *clip = effect_preview_clip({has_frame_effects, features.color_adjust || features.temperature_tint},
                                                 QStringLiteral("カラー調整"));
    if (!clip) return false;
    // The item shows the sliders; the clip takes them when the commit runs.
    LayerState shown = *clip;
    apply_color_preview(shown, color_sliders_of(*page_), features);
    // A selected clip may have no canvas item. The preview still counts as done then, and a commit
    // goes on to store the values.
    if (canvas::LayerItem *item = host_.selected_item()) push_color_adjustments(*item, shown);
    return true;
}

void InspectorController::commit_color_adjustments() {
    // Taken before any other work, so the metric covers the preview, the edit and the history step
    // together.
    const double started = services_.now();
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_frame_effects(clip->kind)) return;
    // The preview tests the lock as well, but a refused preview only skips the edit below. Without
    // this return a locked clip would still reach the history call.
    if (host_.track_locked(clip->track_id)) {
        show_locked_message();
        return;
    }
    // Run once more at the end of the gesture so that the item matches the final slider positions.
    // Its true result also vouches for page_, which is read next.
    if (preview_color_adjustments()) {
        const QString layer_id = clip->layer_id;
        const ColorSliders sliders = color_sliders_of(*page_);
        const EngineFeatures features = engine_features();
        // The inspector:: prefix is needed: a bare name would find this member function instead of
        // the free function of the same name. The lambda captures locals by reference, so it
        // relies on run_edit calling it before returning.
        host_.run_edit([&](canvas::LayerRecords &records) {
            return inspector::commit_color_adjustments(records, layer_id, sliders, features);
        });
    }
    host_.commit_history(COLOR_ADJUST_LABEL);
    services_.record_metric(QStringLiteral("color-adjust"), started, color_metric_detail(*clip),
                            EDIT_METRIC_THRESHOLD_MS);
}

void InspectorController::reset_color_adjustments() {
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_frame_effects(clip->kind) || !page_) return;
    if (host_.track_locked(clip->track_id)) {
        show_locked_message();
        return;
    }
    const EngineFeatures features = engine_features();
    // Values already at their defaults end the reset here, with no edit, no undo step and no
    // metric.
    if (color_reset_is_noop(*clip, features)) return;
    const double started = services_.now();
    const QString layer_id = clip->layer_id;
    host_.run_edit(
                   [&](canvas::LayerRecords &records) { return inspector::reset_color_adjustments(records, layer_id, features); });
    // Here the item is fed from the clip itself, not from a copy with slider values. That needs
    // the edit to have run already and the clip pointer to stay good across it.
    if (canvas::LayerItem *item = host_.selected_item()) push_color_adjustments(*item, *clip);
    InspectorPage *p = page_;
    QList<std::pair<ui::QSlider *, ui::QLabel *>> groups;
    // Only the sliders of features the engine has are put back. With temperature_tint alone the
    // list holds two pairs, and the brightness, contrast and saturation sliders stay where they
    // are.
    if (features.color_adjust)
        groups << std::pair{p->color_brightness_slider.data(), p->color_brightness_label.data()}
               << std::pair{p->color_contrast_slider.data(), p->color_contrast_label.data()}
               << std::pair{p->color_saturation_slider.data(), p->color_saturation_label.data()};
    if (features.temperature_tint)
        groups << std::pair{p->color_temperature_slider.data(), p->color_temperature_label.data()}
               << std::pair{p->color_tint_slider.data(), p->color_tint_label.data()};
    for (const auto &[slider, label] : groups) {
        // The label is written by hand beside its slider, so the shown text does not depend on the
        // slider's change signal.
        set_blocked<::QAbstractSlider, int>(slider, &::QAbstractSlider::setValue, 0);
        label->setRawText(signed_value_label(0));
    }
    host_.commit_history(COLOR_RESET_LABEL);
    services_.record_metric(QStringLiteral("color-adjust-reset"), started,
                             QStringLiteral("layer=") + clip->layer_id, EDIT_METRIC_THRESHOLD_MS);
}

bool InspectorController::preview_chroma_key() {
    // No engine feature is named for this effect, so the guard carries the kind test alone and no
    // feature label is passed.
    const LayerState *clip = effect_preview_clip({has_frame_effects});
    if (!clip) return false;
    LayerState shown = *clip;
    apply_chroma_preview(shown, chroma_controls_of(*page_));
    // The argument is true whatever the checkbox holds. The blur and shadow previews differ: they
    // enable their controls by the switch.
    set_chroma_controls_enabled(true);
    if (canvas::LayerItem *item = host_.selected_item()) push_chroma_key(*item, shown);
    return true;
}

void InspectorController::commit_chroma_key() {
    const double started = services_.now();
    // The preview has this test too, but its refusal would not stop the history and metric calls
    // at the end. Changes made while the controls are being loaded therefore have to be turned
    // away here.
    if (host_.updating_controls()) return;
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_frame_effects(clip->kind)) return;
    if (host_.track_locked(clip->track_id)) {
        show_locked_message();
        return;
    }
    if (preview_chroma_key()) {
        const QString layer_id = clip->layer_id;
        const ChromaControls controls = chroma_controls_of(*page_);
        host_.run_edit(
                       [&](canvas::LayerRecords &records) { return inspector::commit_chroma_key(records, layer_id, controls); });
    }
    host_.commit_history(CHROMA_LABEL);
    services_.record_metric(QStringLiteral("chroma-key"), started, chroma_metric_detail(*clip),
                            EDIT_METRIC_THRESHOLD_MS);
}

void InspectorController::reset_chroma_key() {
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_frame_effects(clip->kind) || !page_) return;
    if (host_.track_locked(clip->track_id)) {
        show_locked_message();
        return;
    }
    // A clip already at the defaults is left alone, controls included, and gains no undo step.
    if (chroma_is_default(*clip)) return;
    const QString layer_id = clip->layer_id;
    host_.run_edit([&](canvas::LayerRecords &records) { return inspector::reset_chroma_key(records, layer_id); });
    InspectorPage *p = page_;
    set_blocked<::QAbstractButton, bool>(p->chroma_key_checkbox, &::QAbstractButton::setChecked, false);
    // The entry is looked up by its item data, so the order and the shown text of the presets can
    // change without breaking the reset.
    set_blocked<::QComboBox, int>(p->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->chroma_key_preset_combo, QStringLiteral("green")));
    update_chroma_color_button(CHROMA_COLOR_DEFAULT);
    // These positions are written out here and not read back from the clip. If the stored defaults
    // change, the numbers have to be changed with them, or the sliders will disagree with the clip
    // after a reset.
    const std::tuple<ui::QSlider *, ui::QLabel *, int> sliders[] = {
        {p->chroma_similarity_slider, p->chroma_similarity_label, 40},
        {p->chroma_smoothness_slider, p->chroma_smoothness_label, 8},
        {p->chroma_spill_slider, p->chroma_spill_label, 10}};
    for (const auto &[slider, label, value] : sliders) {
        set_blocked<::QAbstractSlider, int>(slider, &::QAbstractSlider::setValue, value);
        label->setRawText(opacity_label(value));
    }
    set_chroma_controls_enabled(true);
    // As in the colour reset, the clip is read after the edit, so the item gets the stored values.
    if (canvas::LayerItem *item = host_.selected_item()) push_chroma_key(*item, *clip);
    host_.commit_history(CHROMA_RESET_LABEL);
}

void InspectorController::apply_chroma_key_preset(int index) {
    if (host_.updating_controls() || !page_) return;
    // An index without an entry, such as -1 for an empty selection, gives an empty string and is
    // treated as "custom", which changes nothing.
    QString preset = page_->chroma_key_preset_combo->itemData(index).toString();
    if (preset.isEmpty()) preset = QStringLiteral("custom");
    if (preset == QLatin1String("custom")) return;
    // Any other entry than "blue" ends up green here, whereas set_chroma_key_preset turns unknown
    // names away.
    update_chroma_color_button(preset == QLatin1String("blue") ? QStringLiteral("#0000ff") : QStringLiteral("#00ff00"));
    // Colour and checkbox have to be in place before the commit, which takes its values from the
    // controls and not from arguments. Choosing a preset thus also switches the key on.
    set_blocked<::QAbstractButton, bool>(page_->chroma_key_checkbox, &::QAbstractButton::setChecked, true);
    commit_chroma_key();
}

void InspectorController::choose_chroma_key_color() {
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_frame_effects(clip->kind) || !page_) return;
    // The picker opens on the clip's stored colour. An empty result means nothing was chosen, and
    // the function leaves before touching a control.
    const auto colour = pick_colour(QStringLiteral("クロマキーのキー色"),
                                               QColor(normalized_chroma_color(clip->chroma_key_color)));
    if (!colour) return;
    // name() gives the colour as #rrggbb without alpha, the same form as the preset strings.
    update_chroma_color_button(colour->name());
    set_blocked<::QComboBox, int>(page_->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(page_->chroma_key_preset_combo, QStringLiteral("custom")));
    set_blocked<::QAbstractButton, bool>(page_->chroma_key_checkbox, &::QAbstractButton::setChecked, true);
    commit_chroma_key();
}

void InspectorController::set_chroma_key_preset(const QString &preset) {
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_frame_effects(clip->kind) || !page_) return;
    // "custom" stands for no fixed colour, so the picker takes over and makes its own commit;
    // going on from here would commit twice.
    if (preset == QLatin1String("custom")) {
        choose_chroma_key_color();
        return;
    }
    // Unknown names stop before any control is changed, so button, combo and checkbox cannot end
    // up half set.
    if (preset != QLatin1String("green") && preset != QLatin1String("blue")) return;
    update_chroma_color_button(preset == QLatin1String("blue") ? QStringLiteral("#0000ff") : QStringLiteral("#00ff00"));
    set_blocked<::QComboBox, int>(page_->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(page_->chroma_key_preset_combo, preset));
    set_blocked<::QAbstractButton, bool>(page_->chroma_key_checkbox, &::QAbstractButton::setChecked, true);
    commit_chroma_key();
}

bool InspectorController::preview_background_blur() {
    const LayerState *clip =
        effect_preview_clip({has_frame_effects, engine_features().background_blur, true}, QStringLiteral("背景ぼかし"));
    if (!clip) return false;
    InspectorPage *p = page_;
    LayerState shown = *clip;
    apply_background_blur_preview(shown, p->background_blur_checkbox->isChecked(),
                                  p->background_blur_strength_slider->value());
    // The slider follows the switch as previewed, so it reacts at once and does not wait for the
    // commit.
    p->background_blur_strength_slider->setEnabled(shown.background_blur_enabled);
    if (canvas::LayerItem *item = host_.selected_item()) push_background_blur(*item, shown);
    return true;
}

void InspectorController::commit_background_blur() {
    const double started = services_.now();
    // The preview runs the guards in this effect's order; a refused preview
    // leaves nothing to record.
    if (!preview_background_blur()) return;
    // The preview reports only a bool, so the clip is fetched again. It needs no null test: the
    // preview has just accepted the same selection, and page_ with it.
    const LayerState *clip = host_.selected_clip();
    const QString layer_id = clip->layer_id;
    const bool enabled = page_->background_blur_checkbox->isChecked();
    const int strength = page_->background_blur_strength_slider->value();
    // Switch and strength were copied into locals first, so the edit works from plain values and
    // reads no widget while it changes the records.
    host_.run_edit([&](canvas::LayerRecords &records) {
        return inspector::commit_background_blur(records, layer_id, enabled, strength);
    });
    host_.commit_history(BACKGROUND_BLUR_LABEL);
    services_.record_metric(QStringLiteral("background-blur"), started, background_blur_metric_detail(*clip),
                            EDIT_METRIC_THRESHOLD_MS);
}

bool InspectorController::preview_drop_shadow() {
    const LayerState *clip =
        effect_preview_clip({has_picture, engine_features().drop_shadow, true}, QStringLiteral("ドロップシャドウ"));
    if (!clip) return false;
    InspectorPage *p = page_;
    LayerState shown = *clip;
    apply_drop_shadow_preview(shown, shadow_controls_of(*p));
    const bool on = shown.drop_shadow_enabled;
    p->drop_shadow_opacity_slider->setEnabled(on);
    // The blur slider stays off for text clips even with the shadow on: such a clip offers opacity
    // and both offsets only.
    p->drop_shadow_blur_slider->setEnabled(on && clip->kind != ClipKind::Text);
    p->drop_shadow_offset_x_spin->setEnabled(on);
    p->drop_shadow_offset_y_spin->setEnabled(on);
    if (canvas::LayerItem *item = host_.selected_item()) push_drop_shadow(*item, shown);
    return true;
}

void InspectorController::commit_drop_shadow() {
    const double started = services_.now();
    // Needed for the same reason as in commit_chroma_key: a refused preview does not end this
    // function.
    if (host_.updating_controls()) return;
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_picture(clip->kind)) return;
    if (host_.track_locked(clip->track_id)) {
        show_locked_message();
        return;
    }
    // Copied outside the preview block because the history call below needs the id whether or not
    // the edit ran.
    const QString layer_id = clip->layer_id;
    if (preview_drop_shadow()) {
        const ShadowControls controls = shadow_controls_of(*page_);
        host_.run_edit(
                       [&](canvas::LayerRecords &records) { return inspector::commit_drop_shadow(records, layer_id, controls); });
    }
    host_.commit_history_for_clips(DROP_SHADOW_LABEL, {layer_id});
    services_.record_metric(QStringLiteral("drop-shadow"), started, drop_shadow_metric_detail(*clip),
                            EDIT_METRIC_THRESHOLD_MS);
}

void InspectorController::reset_drop_shadow() {
    const LayerState *clip = host_.selected_clip();
    if (!clip || !has_picture(clip->kind) || !page_) return;
    if (host_.track_locked(clip->track_id)) {
        show_locked_message();
        return;
    }
    const QString layer_id = clip->layer_id;
    host_.run_edit([&](canvas::LayerRecords &records) { return inspector::reset_drop_shadow(records, layer_id); });
    InspectorPage *p = page_;
    set_blocked<::QAbstractButton, bool>(p->drop_shadow_checkbox, &::QAbstractButton::setChecked, false);
    // As with the chroma reset, these numbers and the two label texts are written by hand and have
    // to be kept in step with the defaults that inspector::reset_drop_shadow stores.
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_opacity_slider, &::QAbstractSlider::setValue, 50);
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_blur_slider, &::QAbstractSlider::setValue, 12);
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_x_spin, &::QSpinBox::setValue, 8);
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_y_spin, &::QSpinBox::setValue, 8);
    p->drop_shadow_opacity_label->setRawText(opacity_label(50));
    p->drop_shadow_blur_label->setRawText(value_with_suffix(12, QStringLiteral(" px")));
    // The preview does not run during a reset, so the four dependent controls are disabled here to
    // match the cleared checkbox. The casts give the sliders and spin boxes one common pointer
    // type for the list.
    for (::QWidget *w : {static_cast<::QWidget *>(p->drop_shadow_opacity_slider.data()),
                         static_cast<::QWidget *>(p->drop_shadow_blur_slider.data()),
                         static_cast<::QWidget *>(p->drop_shadow_offset_x_spin.data()),
                         static_cast<::QWidget *>(p->drop_shadow_offset_y_spin.data())})
        w->setEnabled(false);
    if (canvas::LayerItem *item = host_.selected_item()) push_drop_shadow(*item, *clip);
    host_.commit_history_for_clips(DROP_SHADOW_RESET_LABEL, {layer_id});
}

}  // namespace velmora::inspector
