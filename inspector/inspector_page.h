#pragma once
// The effects page of the right panel: the selection bar, the effect preset
// bar and the fourteen collapsible sections with every control of the layer
// inspector, plus the hidden transition and text groups.  The page is built
// once and never rebuilt; it only holds controls.  The inspector controller
// fills them from the selected clip and connects their signals; the page
// itself connects only what stays inside it (value labels of the sliders).
//
// Every control carries its member name as object name, so that the engine
// feature gating and tests find it; the eight corner spins and their drag
// labels are "perspective_spin_0".."7" and "perspective_scrub_label_0".."7".
// Every combo and spin box is a wheel-safe one; `audit_wheel_safe_controls`
// checks a whole window for strays.

#include "core/ordered_map.h"
#include "i18n/localized_qt.h"
#include "shell/widget_kit.h"

#include <QPointer>
#include <QString>

class QFormLayout;
class QSlider;
class QVBoxLayout;

namespace velmora::inspector {

// The deinterlace modes (label, mode) in combo order.
const QList<std::pair<QString, QString>> &DEINTERLACE_MODES();
// The text dialog's preset font sizes.
const QList<int> &FONT_SIZE_PRESETS();

class InspectorPage : public ui::QWidget {
public:
    explicit InspectorPage(::QWidget *parent = nullptr);

    // Whether a field holds text the user typed since the page last set it
    // (line edits and spin boxes keep a modified mark that every programmatic
    // setText clears).  A page that was filled before its clip changed is
    // stale but unmodified, so nothing it shows is written back.
    bool has_typed_edits() const;

    // Sections by key in building order (the page shows the display order).
    OrderedMap<QString, QPointer<InspectorSection>> sections;
    QPointer<::QVBoxLayout> page_layout;

    // Selection bar and effect preset bar.
    QPointer<ui::QLabel> layer_name_label;
    QPointer<WheelSafeComboBox> effect_user_preset_combo;
    QPointer<ui::QPushButton> effect_user_preset_apply_button;
    QPointer<ui::QPushButton> effect_user_preset_save_button;
    QPointer<ui::QPushButton> effect_user_preset_delete_button;

    // Transform.
    QPointer<WheelSafeSpinBox> layer_x_spin, layer_y_spin, layer_width_spin, layer_height_spin, layer_opacity_spin;
    QPointer<WheelSafeDoubleSpinBox> layer_rotation_spin, anchor_x_spin, anchor_y_spin;
    QPointer<ui::QCheckBox> aspect_lock_checkbox;
    QPointer<ui::QPushButton> reset_anchor_button, rotate_left_button, rotate_right_button, flip_horizontal_button,
        flip_vertical_button, reset_transform_button, fit_layer_button;
    QList<QPointer<ScrubbableValueLabel>> basic_transform_scrub_labels;  // X, Y, W, H, anchor X, Y, opacity, rotation
    QStringList basic_transform_scrub_fields;                            // the field word of each label

    // Crop.
    QPointer<WheelSafeSpinBox> crop_left_spin, crop_top_spin, crop_right_spin, crop_bottom_spin;
    QPointer<ui::QPushButton> reset_crop_button;
    QPointer<ScrubbableValueLabel> crop_left_scrub_label, crop_right_scrub_label, crop_top_scrub_label,
        crop_bottom_scrub_label;

    // Perspective.
    QPointer<ui::QCheckBox> perspective_checkbox;
    QPointer<ui::QPushButton> perspective_top_button, perspective_bottom_button, perspective_left_button,
        perspective_right_button, perspective_reset_button;
    QList<QPointer<WheelSafeSpinBox>> perspective_spins;
    QList<QPointer<ScrubbableValueLabel>> perspective_scrub_labels;
    QPointer<ui::QLabel> perspective_license_note;

    // Timing.
    QPointer<ui::QLineEdit> layer_start_edit, layer_end_edit, source_in_edit, source_out_edit;
    QPointer<WheelSafeDoubleSpinBox> playback_rate_spin;
    QPointer<ui::QPushButton> apply_playback_rate_button, reset_playback_rate_button;

    // Photo zoom and pan.
    QPointer<WheelSafeComboBox> ken_burns_combo;
    QPointer<ui::QPushButton> apply_ken_burns_button, clear_ken_burns_button;

    // Transform keyframes.
    QPointer<ui::QTableWidget> keyframe_table;
    QPointer<ui::QPushButton> add_keyframe_button, delete_keyframe_button;

    // Colour adjustment.
    QPointer<ui::QSlider> color_brightness_slider, color_contrast_slider, color_saturation_slider,
        color_temperature_slider, color_tint_slider;
    QPointer<ui::QLabel> color_brightness_label, color_contrast_label, color_saturation_label,
        color_temperature_label, color_tint_label;
    QPointer<ui::QPushButton> reset_color_adjustments_button;
    QPointer<ui::QLabel> color_adjustment_license_note;

    // Chroma key.
    QPointer<ui::QCheckBox> chroma_key_checkbox;
    QPointer<WheelSafeComboBox> chroma_key_preset_combo;
    QPointer<ui::QPushButton> chroma_key_color_button;
    QPointer<ui::QSlider> chroma_similarity_slider, chroma_smoothness_slider, chroma_spill_slider;
    QPointer<ui::QLabel> chroma_similarity_label, chroma_smoothness_label, chroma_spill_label;
    QPointer<ui::QPushButton> reset_chroma_key_button;

    // Background blur fill.
    QPointer<ui::QCheckBox> background_blur_checkbox;
    QPointer<ui::QSlider> background_blur_strength_slider;
    QPointer<ui::QLabel> background_blur_strength_label, background_blur_license_note;

    // Drop shadow.
    QPointer<ui::QCheckBox> drop_shadow_checkbox;
    QPointer<ui::QSlider> drop_shadow_opacity_slider, drop_shadow_blur_slider;
    QPointer<ui::QLabel> drop_shadow_opacity_label, drop_shadow_blur_label, drop_shadow_license_note;
    QPointer<WheelSafeSpinBox> drop_shadow_offset_x_spin, drop_shadow_offset_y_spin;
    QPointer<ui::QPushButton> reset_drop_shadow_button;

    // Deinterlace.
    QPointer<WheelSafeComboBox> deinterlace_combo;

    // Audio and fades.
    QPointer<ui::QCheckBox> audio_enabled_checkbox;
    QPointer<WheelSafeComboBox> audio_stream_combo;
    QPointer<WheelSafeDoubleSpinBox> audio_volume_spin;
    QPointer<ui::QPushButton> apply_audio_volume_selected_button, add_audio_keyframe_button,
        delete_audio_keyframe_button;
    QPointer<ui::QTableWidget> audio_keyframe_table;
    QPointer<WheelSafeDoubleSpinBox> audio_fade_in_spin, audio_fade_out_spin, visual_fade_in_spin,
        visual_fade_out_spin;
    QPointer<ScrubbableValueLabel> audio_volume_scrub_label, audio_fade_in_scrub_label, audio_fade_out_scrub_label,
        visual_fade_in_scrub_label, visual_fade_out_scrub_label;

    // Shape.
    QPointer<WheelSafeComboBox> shape_type_combo;
    QPointer<ui::QCheckBox> shape_fill_enabled_checkbox, shape_stroke_enabled_checkbox;
    QPointer<ui::QPushButton> shape_fill_color_button, shape_stroke_color_button;
    QPointer<WheelSafeDoubleSpinBox> shape_stroke_width_spin, shape_corner_radius_spin;
    QPointer<ScrubbableValueLabel> shape_stroke_width_scrub_label, shape_corner_radius_scrub_label;

    // Colour matte.
    QPointer<ui::QPushButton> color_matte_button;

    // Hidden transition group.
    QPointer<ui::QGroupBox> hidden_transition_group;
    QPointer<WheelSafeComboBox> transition_combo;
    QPointer<WheelSafeDoubleSpinBox> transition_duration_spin;

    // Hidden text group.
    QPointer<ui::QGroupBox> hidden_effect_text_group;
    QPointer<ui::QPlainTextEdit> text_edit;
    QPointer<ui::QPushButton> apply_text_button, font_color_button, text_background_color_button;
    QPointer<WheelSafeComboBox> font_family_combo, font_size_preset_combo, text_alignment_combo,
        text_vertical_alignment_combo;
    QPointer<WheelSafeSpinBox> font_size_spin;
    QPointer<ui::QSlider> text_background_opacity_slider;
    QPointer<ui::QLabel> text_background_opacity_label;

    // Drag labels of the effect value groups ("crop", "perspective",
    // "audio_volume", "fades", "shape_style"), in this order.
    OrderedMap<QString, QList<QPointer<ScrubbableValueLabel>>> effect_value_scrub_groups;

    // A control of the page by object name (null when absent).
    ::QWidget *control(const QString &name) const;

private:
    InspectorSection *add_inspector_section(const QString &key, ::QWidget *content);
    void build_selection_bar();
    void build_preset_bar();
    void build_transform();
    void build_perspective();
    void build_timing();
    void build_ken_burns();
    void build_color();
    void build_chroma();
    void build_background_blur();
    void build_drop_shadow();
    void build_deinterlace();
    void build_crop();
    void build_audio();
    void build_hidden_groups();
    void build_shape();
    void build_color_matte();
    void build_keyframes();
    void reorder_sections();
    void normalise_rows();
};

// Fails with "All pull-down controls must use WheelSafeComboBox" when any
// combo box under the root is a plain one, else with "All numeric controls
// must use click-first wheel-safe spin boxes" for a plain spin box.
void audit_wheel_safe_controls(const ::QWidget *root);

}  // namespace velmora::inspector
