// The inspector controller, first part: wiring the effects page, the small
// control helpers and filling every control from the selected clip.  The
// rules (what applies to which clip, value conversions) live in
// inspector_rules.*; the effect commands in inspector_effects.cpp; the
// field and one-step commands in inspector_commands.cpp; the keyframe
// commands in inspector_keyframe_commands.cpp.

#include "inspector/inspector_controller.h"

#include "canvas/text_renderer.h"
#include "core/clip_evaluation.h"
#include "core/model.h"
#include "core/numeric.h"
#include "engines/feature_gating.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/control_access.h"
#include "media/media_values.h"
#include "project/project_model.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QTableWidget>

#include <algorithm>
#include <climits>
#include <cmath>

namespace velmora::inspector {

// Connects the page's controls to this controller. The effect sliders share one pattern: a value
// change only previews, and the end of the gesture commits. It has to run once per page, because
// connections to lambdas cannot be recognised as duplicates and a second run would make each
// commit and preview fire twice. Only the page pointer is tested; the controls themselves must
// already exist.
void InspectorController::connect_page() {
    InspectorPage *p = page_;
    if (!p) return;
    for (::QSlider *slider : {p->color_brightness_slider.data(), p->color_contrast_slider.data(),
                              p->color_saturation_slider.data(), p->color_temperature_slider.data(),
                              p->color_tint_slider.data()}) {
        // A drag emits this for each step it passes through, so the handler only previews; the
        // commit waits for the release below.
        connect(slider, &::QSlider::valueChanged, this, [this](int) { preview_color_adjustments(); });
        connect(slider, &::QSlider::sliderReleased, this, [this] { commit_color_adjustments(); });
        // Key, page and wheel steps never emit sliderReleased, so they need their own way to a
        // commit. Qt emits actionTriggered before the slider's value is updated, so a commit
        // called directly here would still read the old value; queue_slider_commit takes it
        // instead. The slider is captured by value because the loop variable changes with each
        // round.
        connect(slider, &::QSlider::actionTriggered, this, [this, slider](int) { queue_slider_commit(slider, [this] { commit_color_adjustments(); }); });
    }
    connect(p->reset_color_adjustments_button, &::QPushButton::clicked, this, [this] { reset_color_adjustments(); });
    connect_photo_motion_controls();

    connect(p->chroma_key_checkbox, &::QCheckBox::toggled, this, [this](bool) { commit_chroma_key(); });
    // The signal also fires when code changes the index, which is why load_controls blocks it:
    // showing a clip's preset must not apply that preset to the clip.
    connect(p->chroma_key_preset_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) { apply_chroma_key_preset(index); });
    connect(p->chroma_key_color_button, &::QPushButton::clicked, this, [this] { choose_chroma_key_color(); });
    for (::QSlider *slider : {p->chroma_similarity_slider.data(), p->chroma_smoothness_slider.data(),
                              p->chroma_spill_slider.data()}) {
        connect(slider, &::QSlider::valueChanged, this, [this](int) { preview_chroma_key(); });
        connect(slider, &::QSlider::sliderReleased, this, [this] { commit_chroma_key(); });
        connect(slider, &::QSlider::actionTriggered, this, [this, slider](int) { queue_slider_commit(slider, [this] { commit_chroma_key(); }); });
    }
    connect(p->reset_chroma_key_button, &::QPushButton::clicked, this, [this] { reset_chroma_key(); });

    // Switching the effect on or off is a finished edit in itself, so the checkbox commits
    // straight away with no preview step.
    connect(p->background_blur_checkbox, &::QCheckBox::toggled, this, [this](bool) { commit_background_blur(); });
    ::QSlider *strength = p->background_blur_strength_slider;
    connect(strength, &::QSlider::valueChanged, this, [this](int) { preview_background_blur(); });
    connect(strength, &::QSlider::sliderReleased, this, [this] { commit_background_blur(); });
    connect(strength, &::QSlider::actionTriggered, this,
            [this, strength](int) { queue_slider_commit(strength, [this] { commit_background_blur(); }); });

    connect(p->drop_shadow_checkbox, &::QCheckBox::toggled, this, [this](bool) { commit_drop_shadow(); });
    for (::QSlider *slider : {p->drop_shadow_opacity_slider.data(), p->drop_shadow_blur_slider.data()}) {
        connect(slider, &::QSlider::valueChanged, this, [this](int) { preview_drop_shadow(); });
        connect(slider, &::QSlider::sliderReleased, this, [this] { commit_drop_shadow(); });
        connect(slider, &::QSlider::actionTriggered, this,
                [this, slider](int) { queue_slider_commit(slider, [this] { commit_drop_shadow(); }); });
    }
    // The casts give the two spin boxes one common pointer type, which the braced list needs for
    // the loop to compile.
    for (::QSpinBox *spin : {static_cast<::QSpinBox *>(p->drop_shadow_offset_x_spin.data()),
                             static_cast<::QSpinBox *>(p->drop_shadow_offset_y_spin.data())}) {
        connect(spin, &::QSpinBox::valueChanged, this, [this](int) { preview_drop_shadow(); });
        // Spin boxes have no release signal. Return or the loss of focus ends the edit, so typing
        // several digits previews several times but commits once.
        connect(spin, &::QSpinBox::editingFinished, this, [this] { commit_drop_shadow(); });
    }
    connect(p->reset_drop_shadow_button, &::QPushButton::clicked, this, [this] { reset_drop_shadow(); });

    // This slider only keeps its label in step while it moves; nothing is committed from this
    // connection.
    connect(p->text_background_opacity_slider, &::QSlider::valueChanged, this,
            [this](int value) { update_text_background_opacity_label(value); });
    // The hidden transition setting belongs to the project: every change
    // marks it for saving.
    connect(p->transition_combo, &::QComboBox::currentTextChanged, this, [this] {
        sync_transition_enabled();
        host_.mark_project_dirty();
    });
    connect(p->transition_duration_spin, &::QDoubleSpinBox::valueChanged, this, [this] { host_.mark_project_dirty(); });
    // No signal has come from the combo yet, so the duration field's first enabled state has to be
    // set by hand.
    sync_transition_enabled();
    // The property fields and the one-step controls (the layer page's
    // commands are wired with the other signals), the volume tools and the
    // value labels.  The preset controls are connected here by their own
    // code as it arrives.
    connect_apply_controls();
    connect_volume_controls();
    connect_scrub_labels();
    // F2 (the layer page's shortcut) is wired once, to the rename command,
    // in _connect_signals.
}


// ---------------------------------------------------------------------------
// Control helpers.

void InspectorController::update_text_background_opacity_label(int value) {
    // opacity_label supplies the finished text, so it goes in through the raw setter.
    if (page_) page_->text_background_opacity_label->setRawText(opacity_label(value));
}

// Reads the project's transition from the two controls, which are where this class keeps it.
// Without the page or either control the answer is no transition with 0.5 seconds, so callers
// always get a usable pair.
std::pair<QString, double> InspectorController::transition_setting() const {
    if (!page_ || !page_->transition_combo || !page_->transition_duration_spin) return {QStringLiteral("なし"), 0.5};
    return {page_->transition_combo->currentText(), page_->transition_duration_spin->value()};
}

// Puts a stored transition into the controls without counting as an edit. It is the counterpart of
// transition_setting.
void InspectorController::show_transition_setting(const QString &choice, double seconds) {
    if (!page_ || !page_->transition_combo || !page_->transition_duration_spin) return;
    {
        // With live signals, both setters would reach the handlers from connect_page and mark the
        // project as changed merely because its setting was shown.
        const QSignalBlocker combo_blocker(page_->transition_combo.data());
        const QSignalBlocker spin_blocker(page_->transition_duration_spin.data());
        const int index = page_->transition_combo->findText(choice);
        // A choice the combo does not list gives -1 from findText and falls back to the first
        // entry instead of leaving the combo without a selection.
        page_->transition_combo->setCurrentIndex(index >= 0 ? index : 0);
        page_->transition_duration_spin->setValue(seconds);
    }
    // The blocked combo could not trigger this itself, so the duration field would otherwise keep
    // the enabled state of the previous choice.
    sync_transition_enabled();
}

// The duration can be edited only while a transition is chosen. The test uses the combo's current
// text, the same word transition_setting returns as its fallback.
void InspectorController::sync_transition_enabled() {
    if (!page_) return;
    page_->transition_duration_spin->setEnabled(page_->transition_combo->currentText() !=
                                                         QStringLiteral("なし"));
}

// Shows the key colour in three places from one normalised name: the caption, the chromaColor
// property and the button's style. The property holds the bare colour, so it can be read without
// taking the translated caption apart.
void InspectorController::update_chroma_color_button(const QString &colour) {
    if (!page_) return;
    const QString name = normalized_chroma_color(colour);
    ui::QPushButton *button = page_->chroma_key_color_button;
    _set_raw_property(button, "text", velmora::tr(QStringLiteral("キー色：")) + name);
    button->setProperty("chromaColor", name);
    button->setStyleSheet(colour_button_style(QColor(name)));
}

// Works in two levels: the checkbox and the reset button follow the clip's support alone, while
// the detail controls also need the effect switched on. The checkbox stays usable when the effect
// is off, since it is the way to turn it on.
void InspectorController::set_chroma_controls_enabled(bool supported) {
    InspectorPage *p = page_;
    if (!p) return;
    // The checkbox is read here, so a caller that loads a clip has to set it first, as
    // load_controls does.
    const bool on = supported && p->chroma_key_checkbox->isChecked();
    p->chroma_key_checkbox->setEnabled(supported);
    p->reset_chroma_key_button->setEnabled(supported);
    for (::QWidget *w : {static_cast<::QWidget *>(p->chroma_key_preset_combo.data()),
                         static_cast<::QWidget *>(p->chroma_key_color_button.data()),
                         static_cast<::QWidget *>(p->chroma_similarity_slider.data()),
                         static_cast<::QWidget *>(p->chroma_smoothness_slider.data()),
                         static_cast<::QWidget *>(p->chroma_spill_slider.data())})
        w->setEnabled(on);
}

// Shows a shape colour as caption and button style. The stored text is parsed first, so a named
// colour such as "red" appears as "#ff0000", and text that is no colour appears as white; the
// clip's own value is not touched.
void InspectorController::set_shape_color_button(::QPushButton *button, const QString &prefix, const QString &colour) {
    if (!button) return;
    QColor parsed(colour);
    if (!parsed.isValid()) parsed = QColor(QStringLiteral("#ffffff"));
    const QString name = parsed.name().toLower();
    _set_raw_property(button, "text", velmora::tr(prefix) + velmora::tr(QStringLiteral("：")) + name);
    button->setStyleSheet(colour_button_style(parsed));
}

// Enables the shape controls that suit the given type. With no type passed, the combo's current
// entry is used, so the method serves both a clip being loaded and a choice just made on the page.
void InspectorController::update_shape_control_state(const std::optional<QString> &shape_type) {
    InspectorPage *p = page_;
    if (!p) return;
    QString key = shape_type.value_or(p->shape_type_combo->currentData().toString());
    key = normalized_shape_type(key);
    // The stroke box is ticked before shape_control_states reads it below; in the other order a
    // line-like shape with its stroke off would get the states for no stroke. Its signal is
    // blocked, so the forced tick is not taken for the user's edit.
    if (is_line_like_shape(key)) set_blocked<::QAbstractButton, bool>(p->shape_stroke_enabled_checkbox, &::QAbstractButton::setChecked, true);
    for (const auto &[name, enabled] : shape_control_states(key, p->shape_fill_enabled_checkbox->isChecked(),
                                                             p->shape_stroke_enabled_checkbox->isChecked()))
        if (::QWidget *w = p->control(name)) w->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Filling the controls.

void InspectorController::follow_project(const ProjectModel &model) {
    // A plain connection without a duplicate check, so following the same model twice would load
    // the controls twice for each change.
    connect(&model, &ProjectModel::changed, this, &InspectorController::on_project_changed);
}

void InspectorController::on_project_changed(const ChangeSet &changes) {
    // Derived timing moved no record; the inspector's own edit leaves the
    // controls as the user holds them.
    if (changes.derived_timing || keeping_controls_) return;
    const LayerState *clip = host_.selected_clip();
    if (!clip) return;
    // Only the selected clip's record is looked up: a change of other clips
    // in a large project costs the page nothing.
    if (!changes.changed_clips.contains(clip->layer_id) && !changes.added_clips.contains(clip->layer_id)) return;
    // One change set leads to at most one reload, however many clips it names, and the whole page
    // is filled again rather than single fields.
    load_controls();
}

void InspectorController::follow_engines(const engines::EngineController &engines) {
    connect(&engines, &engines::EngineController::features_changed, this, [this] {
        // The controls the gates enable are filled again; an audit ending
        // under the user's drag waits for its end.
        if (!host_.selected_clip()) return;
        // The selection is tested again inside because the reload may run later than the signal,
        // and the clip may have been deselected in the meantime.
        reload_when_idle([this] {
            if (host_.selected_clip()) load_controls();
        });
    });
}

// Fills the page from the selected clip, in an order that matters: values first, then enabled
// states, then the lock over them, then the keyframe table. With no clip it disables the controls
// and leaves early. The clip is read through a reference throughout, so nothing called from here
// may replace its record.
void InspectorController::load_controls() {
    InspectorPage *p = page_;
    if (!p) return;
    const LayerState *clip = host_.selected_clip();
    // Raised before the first control is touched, because many setters below run with live
    // signals. Both ways out of the method have to lower it again.
    host_.set_updating_controls(true);
    const EngineFeatures features = engine_features();
    // A key that is not in the section table, or whose section is gone, is skipped quietly.
    const auto set_section_visible = [p](const char *key, bool visible) {
        if (auto *section = p->sections.find(QString::fromLatin1(key)); section && *section)
            (*section)->setVisible(visible);
    };
    if (!clip) {
        p->layer_name_label->setText(QStringLiteral("未選択"));
        // The fields are only disabled here and keep the values of the clip shown last; the two
        // tables are emptied because their rows belong to that clip.
        for (const QString &name : INSPECTOR_CONTROL_SET())
            if (::QWidget *w = p->control(name)) w->setEnabled(false);
        p->keyframe_table->setRowCount(0);
        p->audio_keyframe_table->setRowCount(0);
        set_section_visible("shape", false);
        set_section_visible("perspective", features.perspective || host_.project_has_saved_perspective());
        host_.set_updating_controls(false);
        return;
    }
    const LayerState &s = *clip;
    const std::optional<VideoInfo> &media = host_.selected_media();
    // A clip without media, or with media that has no audio stream, counts as silent. Later code
    // relies on this flag before it reads through media.
    const bool has_audio = media && !media->audio_streams.isEmpty();
    const ClipFlags flags = clip_flags(s.kind, has_audio, host_.track_locked(s.track_id));
    set_section_visible("shape", s.kind == ClipKind::Shape);
    set_section_visible("perspective", perspective_section_visible(flags.transformable, features.perspective,
                                                                   engines::state_has_saved_perspective(&s)));
    // The clip's name is the user's own text and goes in raw, unlike the fixed word for no
    // selection above.
    p->layer_name_label->setRawText(selection_name_text(s.name, flags.locked));

    // Transform at the playhead.
    const double position = double(host_.playhead_ms());
    // Geometry, opacity and rotation are taken at the playhead, so a clip with keyframes shows its
    // value at that moment.
    const ClipGeometry geometry = _interpolated_geometry(s, position);
    // Halves go to the even neighbour: 10.5 shows as 10 and 11.5 as 12.
    p->layer_x_spin->setValue(int(round_half_even_int(geometry.x)));
    p->layer_y_spin->setValue(int(round_half_even_int(geometry.y)));
    p->layer_width_spin->setValue(int(round_half_even_int(geometry.width)));
    p->layer_height_spin->setValue(int(round_half_even_int(geometry.height)));
    p->aspect_lock_checkbox->setChecked(s.aspect_locked);
    p->layer_opacity_spin->setValue(int(round_half_even_int(_interpolated_opacity(s, position) * 100.0)));
    p->layer_rotation_spin->setValue(_interpolated_rotation(s, position));
    // NaN is tested first because std::clamp would hand it through unchanged. An anchor of 0.25
    // shows as 25, one of 1.4 as 100, and NaN as the centre, 50.
    p->anchor_x_spin->setValue(std::clamp(std::isnan(s.anchor_x) ? 0.5 : s.anchor_x, 0.0, 1.0) * 100.0);
    p->anchor_y_spin->setValue(std::clamp(std::isnan(s.anchor_y) ? 0.5 : s.anchor_y, 0.0, 1.0) * 100.0);
    set_blocked<::QAbstractButton, bool>(p->flip_horizontal_button, &::QAbstractButton::setChecked, s.flip_horizontal);
    set_blocked<::QAbstractButton, bool>(p->flip_vertical_button, &::QAbstractButton::setChecked, s.flip_vertical);
    set_blocked<::QAbstractButton, bool>(p->perspective_checkbox, &::QAbstractButton::setChecked, s.perspective_enabled);
    const auto corners = perspective_values(s);
    // The values and the spin boxes are matched by index alone, so both lists must keep the same
    // order.
    for (int i = 0; i < 8; ++i)
        set_blocked<::QSpinBox, int>(p->perspective_spins[i], &::QSpinBox::setValue, unit_to_percent(corners[i], 0.0, 1.0));

    // Timing.
    p->layer_start_edit->setText(host_.format_project_time(s.start_ms));
    p->layer_end_edit->setText(host_.format_project_time(s.end_ms));
    // The source points are positions in the media file, so they use the plain millisecond format
    // instead of the project's time format above.
    p->source_in_edit->setText(media::format_ms(double(s.source_in_ms)));
    p->source_out_edit->setText(media::format_ms(double(s.source_out_ms)));
    p->playback_rate_spin->setValue(s.playback_rate);

    // Colour adjustment.
    const std::pair<ui::QSlider *, double> colours[] = {{p->color_brightness_slider, s.color_brightness},
                                                        {p->color_contrast_slider, s.color_contrast},
                                                        {p->color_saturation_slider, s.color_saturation},
                                                        {p->color_temperature_slider, s.color_temperature},
                                                        {p->color_tint_slider, s.color_tint}};
    // Runs parallel to the slider list above; a slider added or moved there needs its label at the
    // same index here.
    ui::QLabel *colour_labels[] = {p->color_brightness_label, p->color_contrast_label, p->color_saturation_label,
                                   p->color_temperature_label, p->color_tint_label};
    for (int i = 0; i < 5; ++i) {
        set_blocked<::QAbstractSlider, int>(colours[i].first, &::QAbstractSlider::setValue,
                                            unit_to_percent(colours[i].second, -1.0, 1.0));
        // The blocked slider cannot update its label by signal. Reading the value back from the
        // slider makes the label agree with what the slider accepted within its range.
        colour_labels[i]->setRawText(signed_value_label(colours[i].first->value()));
    }

    // Chroma key.
    set_blocked<::QAbstractButton, bool>(p->chroma_key_checkbox, &::QAbstractButton::setChecked, s.chroma_key_enabled);
    const QString key_colour = normalized_chroma_color(s.chroma_key_color);
    // The preset is worked out from the key colour rather than read from the clip, so the two
    // cannot disagree on the page.
    set_blocked<::QComboBox, int>(p->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->chroma_key_preset_combo, chroma_preset_for_color(key_colour)));
    update_chroma_color_button(key_colour);
    const std::tuple<ui::QSlider *, ui::QLabel *, double, double> chroma[] = {
        {p->chroma_similarity_slider, p->chroma_similarity_label, s.chroma_key_similarity, CHROMA_SIMILARITY_DEFAULT},
        {p->chroma_smoothness_slider, p->chroma_smoothness_label, s.chroma_key_smoothness, CHROMA_SMOOTHNESS_DEFAULT},
        {p->chroma_spill_slider, p->chroma_spill_label, s.chroma_key_spill, CHROMA_SPILL_DEFAULT}};
    // Each row carries its own default, which clamp_chroma_value receives as the fallback for that
    // value.
    for (const auto &[slider, label, value, fallback] : chroma) {
        set_blocked<::QAbstractSlider, int>(slider, &::QAbstractSlider::setValue,
                                            unit_to_percent(clamp_chroma_value(value, fallback), 0.0, 1.0));
        label->setRawText(opacity_label(slider->value()));
    }
    set_chroma_controls_enabled(flags.frame_effects);

    // Background blur and drop shadow.
    set_blocked<::QAbstractButton, bool>(p->background_blur_checkbox, &::QAbstractButton::setChecked, s.background_blur_enabled);
    set_blocked<::QAbstractSlider, int>(p->background_blur_strength_slider, &::QAbstractSlider::setValue,
                                        unit_to_percent(s.background_blur_strength, 0.0, 1.0));
    p->background_blur_strength_label->setRawText(opacity_label(p->background_blur_strength_slider->value()));
    set_blocked<::QAbstractButton, bool>(p->drop_shadow_checkbox, &::QAbstractButton::setChecked, s.drop_shadow_enabled);
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_opacity_slider, &::QAbstractSlider::setValue,
                                        unit_to_percent(s.drop_shadow_opacity, 0.0, 1.0));
    // The blur is in pixels, not a share, so it is clamped and rounded directly: 80 shows as 64,
    // and 12.5 as 12.
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_blur_slider, &::QAbstractSlider::setValue,
                                        int(round_half_even_int(std::clamp(s.drop_shadow_blur, 0.0, 64.0))));
    // Offsets may be negative, so the range runs to both sides of zero: -620 shows as -500.
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_x_spin, &::QSpinBox::setValue,
                                 int(round_half_even_int(std::clamp(s.drop_shadow_offset_x, -500.0, 500.0))));
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_y_spin, &::QSpinBox::setValue,
                                 int(round_half_even_int(std::clamp(s.drop_shadow_offset_y, -500.0, 500.0))));
    p->drop_shadow_opacity_label->setRawText(opacity_label(p->drop_shadow_opacity_slider->value()));
    p->drop_shadow_blur_label->setRawText(value_with_suffix(p->drop_shadow_blur_slider->value(), QStringLiteral(" px")));

    // Deinterlace and crop.
    set_blocked<::QComboBox, int>(p->deinterlace_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->deinterlace_combo, s.deinterlace_mode));
    const auto [source_width, source_height] = host_.selected_source_dimensions();
    // The limits come before the values because a spin box cuts setValue to its current maximum.
    // After a small clip, a larger crop would otherwise be shortened to the old limit. Left and
    // right are bounded by the source width, top and bottom by its height.
    p->crop_left_spin->setMaximum(crop_maximum(source_width));
    p->crop_right_spin->setMaximum(crop_maximum(source_width));
    p->crop_top_spin->setMaximum(crop_maximum(source_height));
    p->crop_bottom_spin->setMaximum(crop_maximum(source_height));
    // The stored crop is 64-bit and is clamped before the cast, since a value such as 3000000000
    // does not fit an int. Negative values show as 0, and the maximum set above still applies
    // afterwards.
    p->crop_left_spin->setValue(int(std::clamp<qint64>(s.crop_left, 0, INT_MAX)));
    p->crop_top_spin->setValue(int(std::clamp<qint64>(s.crop_top, 0, INT_MAX)));
    p->crop_right_spin->setValue(int(std::clamp<qint64>(s.crop_right, 0, INT_MAX)));
    p->crop_bottom_spin->setValue(int(std::clamp<qint64>(s.crop_bottom, 0, INT_MAX)));

    // Audio and fades.
    p->audio_enabled_checkbox->setChecked(s.audio_enabled && has_audio);
    // Once there are volume keyframes they decide the level at the playhead, and the clip's plain
    // volume is used only without them.
    const double gain = s.audio_keyframes.isEmpty() ? s.volume : _interpolated_volume(s, position);
    // Rounds to a tenth of a decibel: -6.02 becomes -60.2, rounds to -60 and shows as -6.0.
    p->audio_volume_spin->setValue(round_half_even(_linear_to_db(gain) * 10.0) / 10.0);
    // Fades are stored in milliseconds and shown in seconds, so 1500 appears as 1.5.
    p->audio_fade_in_spin->setValue(double(s.fade_in_ms) / 1000.0);
    p->audio_fade_out_spin->setValue(double(s.fade_out_ms) / 1000.0);
    p->visual_fade_in_spin->setValue(double(s.visual_fade_in_ms) / 1000.0);
    p->visual_fade_out_spin->setValue(double(s.visual_fade_out_ms) / 1000.0);

    // The hidden text group.
    const TextStyle &t = s.text_style;
    p->text_edit->setPlainText(t.text);
    p->font_size_spin->setValue(int(std::clamp<qint64>(t.font_size, 0, INT_MAX)));
    // An empty family means none was chosen, so the field names the family the canvas uses by
    // default.
    p->font_family_combo->setCurrentText(t.font_family.isEmpty() ? canvas::default_text_family() : t.font_family);
    p->text_background_opacity_slider->setValue(unit_to_percent(t.text_background_opacity, 0.0, 1.0));
    // Called directly because the slider emits nothing when the new value equals the old one, and
    // the label must be right in that case too.
    update_text_background_opacity_label(p->text_background_opacity_slider->value());
    // The combos hold the alignments' words.
    const QString horizontal = text_alignment_word(t.text_alignment);
    const QString vertical = text_vertical_alignment_word(t.text_vertical_alignment);
    p->text_alignment_combo->setCurrentIndex(combo_index_for_data(p->text_alignment_combo, horizontal));
    p->text_vertical_alignment_combo->setCurrentIndex(combo_index_for_data(p->text_vertical_alignment_combo, vertical));

    // Colour buttons show the colour text as stored.
    const std::tuple<ui::QPushButton *, const char *, QString> buttons[] = {
        {p->font_color_button, "文字色：", t.font_color},
        {p->text_background_color_button, "背景色：", t.text_background_color},
        {p->color_matte_button, "色：", s.matte_color}};
    for (const auto &[button, prefix, colour] : buttons) {
        _set_raw_property(button, "text", velmora::tr(QString::fromUtf8(prefix)) + colour);
        // The caption is white on a dark colour and black on a light one, split at a lightness of
        // 128 out of 255.
        button->setStyleSheet(QStringLiteral("background:") + colour + QStringLiteral("; color:") +
                              (QColor(colour).lightness() < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000")) +
                              QStringLiteral(";"));
    }

    // Shape.
    set_blocked<::QComboBox, int>(p->shape_type_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->shape_type_combo, s.shape_type));
    set_blocked<::QAbstractButton, bool>(p->shape_fill_enabled_checkbox, &::QAbstractButton::setChecked, s.shape_fill_enabled);
    set_blocked<::QAbstractButton, bool>(p->shape_stroke_enabled_checkbox, &::QAbstractButton::setChecked, s.shape_stroke_enabled);
    set_blocked<::QDoubleSpinBox, double>(p->shape_stroke_width_spin, &::QDoubleSpinBox::setValue, s.shape_stroke_width);
    set_blocked<::QDoubleSpinBox, double>(p->shape_corner_radius_spin, &::QDoubleSpinBox::setValue, s.shape_corner_radius);
    set_shape_color_button(p->shape_fill_color_button, QStringLiteral("塗り"), s.shape_fill_color);
    set_shape_color_button(p->shape_stroke_color_button, QStringLiteral("線"), s.shape_stroke_color);
    // Comes after the fill and stroke boxes are set, because it reads both and may tick the stroke
    // box. The type is passed from the clip, so it does not depend on the combo having a matching
    // entry.
    update_shape_control_state(s.shape_type);

    // Audio streams.
    p->audio_stream_combo->clear();
    if (has_audio) {
        for (const AudioStreamInfo &stream : media->audio_streams)
            p->audio_stream_combo->addRawItem(audio_stream_display_label(stream), qlonglong(stream.ordinal));
        // Set after the entries are in, since the stored stream index is limited by their count.
        // The index picks a position in the list, while each entry's data holds the stream's
        // ordinal.
        p->audio_stream_combo->setCurrentIndex(clamped_stream_index(s.selected_audio_stream, p->audio_stream_combo->count()));
    } else {
        p->audio_stream_combo->addItem(QStringLiteral("音声なし"), -1);
    }

    // Enable by kind, features and switches, then the lock.
    ClipFlags unlocked = flags;
    // The lock is taken out of the copy so that this pass depends on kind, features and switches
    // only; the original flags apply the lock afterwards.
    unlocked.locked = false;
    const ClipSwitches switches = clip_switches(s);
    // Runs after the chroma and shape helpers above, so for a control named in both places this
    // state is the one that stays.
    for (const auto &[name, enabled] : inspector_enable_states(s.kind, unlocked, features, switches))
        if (::QWidget *w = p->control(name)) w->setEnabled(enabled);
    if (const auto tooltip = drop_shadow_blur_tooltip(s.kind, flags.visual && features.drop_shadow))
        p->drop_shadow_blur_slider->setToolTip(*tooltip);
    // The lock comes last and disables the whole control set, overriding whatever the pass above
    // enabled.
    if (flags.locked) {
        for (const QString &name : INSPECTOR_CONTROL_SET())
            if (::QWidget *w = p->control(name)) w->setEnabled(false);
        p->layer_name_label->setToolTip(LOCKED_LAYER_TOOLTIP);
    } else {
        // Clears the hint that a locked clip shown earlier would otherwise leave behind.
        p->layer_name_label->setToolTip(QString());
    }
    // Still inside the updating bracket, so filling the table counts as loading too.
    refresh_keyframe_table();
    host_.set_updating_controls(false);
}


}  // namespace velmora::inspector
