/*
 * Turns a clip's kind, stored fields and engine features into what the layer inspector shows and
 * allows, and turns control values back into clip fields. For enabling, clip_flags and
 * clip_switches first reduce the clip to plain booleans, and inspector_enable_states then combines
 * those with the kind and features into one map from control name to enabled state. For editing,
 * effect_preview_verdict decides whether an effect may be previewed, and the apply functions write
 * integer control positions into a LayerState that the caller owns. The resets mostly reuse the
 * preview functions with default control values. Apart from constant tables nothing is kept
 * between calls, so results depend on the arguments.
 */
#include "inspector/inspector_rules.h"

#include "core/numeric.h"
#include "i18n/localization.h"

#include <algorithm>
#include <cmath>

namespace velmora::inspector {

namespace {

bool kind_in(ClipKind kind, std::initializer_list<ClipKind> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Compares exactly and with case, so "Line" does not match "line". QLatin1String wraps the literal
// without allocating a QString for each candidate.
bool word_in(const QString &word, std::initializer_list<const char *> words) {
    for (const char *w : words)
        if (word == QLatin1String(w)) return true;
    return false;
}

// Format 'f' never switches to an exponent, so the metric details below keep a fixed number of
// decimals: 0.25 with 3 decimals gives "0.250".
QString fixed(double value, int decimals) { return QString::number(value, 'f', decimals); }

}  // namespace

// Built on the first call and kept for the life of the program, so callers may hold the reference.
// Only "transform" starts expanded. The keys have to match those in INSPECTOR_DISPLAY_ORDER, which
// lists the same fourteen in another order.
const QList<SectionSpec> &INSPECTOR_SECTIONS() {
    static const QList<SectionSpec> sections = {
        {QStringLiteral("transform"), QStringLiteral("基本変形"), true},
        {QStringLiteral("perspective"), QStringLiteral("4点変形"), false},
        {QStringLiteral("timing"), QStringLiteral("時間・速度"), false},
        {QStringLiteral("ken_burns"), QStringLiteral("写真のズーム・パン"), false},
        {QStringLiteral("color"), QStringLiteral("カラー調整"), false},
        {QStringLiteral("chroma"), QStringLiteral("クロマキー"), false},
        {QStringLiteral("background_blur"), QStringLiteral("背景ぼかし埋め"), false},
        {QStringLiteral("drop_shadow"), QStringLiteral("ドロップシャドウ"), false},
        {QStringLiteral("deinterlace"), QStringLiteral("インターレース解除"), false},
        {QStringLiteral("crop"), QStringLiteral("クロップ"), false},
        {QStringLiteral("audio"), QStringLiteral("音声・フェード"), false},
        {QStringLiteral("shape"), QStringLiteral("図形"), false},
        {QStringLiteral("color_matte"), QStringLiteral("カラーマット"), false},
        {QStringLiteral("keyframes"), QStringLiteral("変形キーフレーム"), false},
    };
    return sections;
}

// A permutation of the section keys above, not a subset: a section added there needs its key here
// too. Crop, for example, is built tenth but shown second.
const QStringList &INSPECTOR_DISPLAY_ORDER() {
    static const QStringList order = {
        QStringLiteral("transform"),       QStringLiteral("crop"),        QStringLiteral("perspective"),
        QStringLiteral("color"),           QStringLiteral("chroma"),      QStringLiteral("background_blur"),
        QStringLiteral("drop_shadow"),     QStringLiteral("deinterlace"), QStringLiteral("timing"),
        QStringLiteral("ken_burns"),       QStringLiteral("audio"),       QStringLiteral("shape"),
        QStringLiteral("color_matte"),     QStringLiteral("keyframes")};
    return order;
}

// Text is the kind that separates visual from transformable: it has a position, size and opacity,
// but gets no rotation, anchor or flip controls. has_audio comes from the caller and is not
// derived from the kind, so an audio clip without a detected stream keeps its audio controls
// disabled.
ClipFlags clip_flags(ClipKind kind, bool has_audio, bool locked) {
    ClipFlags flags;
    flags.locked = locked;
    flags.visual = kind_in(kind, {ClipKind::Base, ClipKind::Video, ClipKind::Image, ClipKind::Text, ClipKind::Color, ClipKind::Shape});
    flags.has_source_range = kind_in(kind, {ClipKind::Base, ClipKind::Audio, ClipKind::Video});
    flags.has_audio = has_audio;
    flags.transformable = kind_in(kind, {ClipKind::Base, ClipKind::Video, ClipKind::Image, ClipKind::Color, ClipKind::Shape});
    flags.frame_effects = has_frame_effects(kind);
    return flags;
}

// Copies the fields as stored. shape_type may still be empty or unknown here, because
// shape_control_states normalises it when it is used.
ClipSwitches clip_switches(const LayerState &state) {
    ClipSwitches s;
    s.perspective_enabled = state.perspective_enabled;
    s.chroma_key_enabled = state.chroma_key_enabled;
    s.background_blur_enabled = state.background_blur_enabled;
    s.drop_shadow_enabled = state.drop_shadow_enabled;
    s.shape_type = state.shape_type;
    s.shape_fill_enabled = state.shape_fill_enabled;
    s.shape_stroke_enabled = state.shape_stroke_enabled;
    return s;
}

namespace {

// Gives "perspective_spin_0" to "perspective_spin_7", two per corner for four corners. Both the
// control set and the enable rules call this, so the names cannot drift apart.
QStringList perspective_spin_names() {
    QStringList names;
    for (int i = 0; i < 8; ++i) names << QStringLiteral("perspective_spin_%1").arg(i);
    return names;
}

// Controls that follow flags.visual, text included. Unlike most lists below, this one is not
// spliced into INSPECTOR_CONTROL_SET, which spells out the same names itself. A name added only
// here would be missing from that set, and the lock pass would then not disable it.
const QStringList TRANSFORM_VISUAL = {
    "layer_x_spin", "layer_y_spin", "layer_width_spin", "layer_height_spin", "aspect_lock_checkbox",
    "layer_opacity_spin", "fit_layer_button", "visual_fade_in_spin", "visual_fade_out_spin", "add_keyframe_button",
    "delete_keyframe_button"};
// Kept apart from TRANSFORM_VISUAL because these follow flags.transformable, which is false for
// text.
const QStringList TRANSFORMABLE = {"layer_rotation_spin", "anchor_x_spin", "anchor_y_spin", "reset_anchor_button",
                                   "rotate_left_button", "rotate_right_button", "flip_horizontal_button",
                                   "flip_vertical_button", "reset_transform_button"};
// These need the clip's perspective switch as well as the feature. The checkbox that turns the
// switch on is left out, since it has to stay usable while the switch is off.
const QStringList PERSPECTIVE_BUTTONS = {"perspective_reset_button", "perspective_top_button",
                                         "perspective_bottom_button", "perspective_left_button",
                                         "perspective_right_button"};
const QStringList SOURCE_RANGE = {"source_in_edit", "source_out_edit", "playback_rate_spin",
                                  "apply_playback_rate_button", "reset_playback_rate_button"};
const QStringList CROP = {"crop_left_spin", "crop_top_spin", "crop_right_spin", "crop_bottom_spin",
                          "reset_crop_button"};
const QStringList AUDIO = {"audio_enabled_checkbox", "audio_stream_combo", "audio_volume_spin",
                           "apply_audio_volume_selected_button", "add_audio_keyframe_button",
                           "delete_audio_keyframe_button", "audio_keyframe_table", "audio_fade_in_spin",
                           "audio_fade_out_spin"};
const QStringList TEXT_GROUP = {"text_edit", "apply_text_button", "font_family_combo", "font_size_spin",
                                "font_size_preset_combo", "font_color_button", "text_background_color_button",
                                "text_background_opacity_slider", "text_alignment_combo",
                                "text_vertical_alignment_combo"};
const QStringList SHAPE = {"shape_type_combo", "shape_fill_enabled_checkbox", "shape_fill_color_button",
                           "shape_stroke_enabled_checkbox", "shape_stroke_color_button", "shape_stroke_width_spin",
                           "shape_corner_radius_spin"};
const QStringList KEN_BURNS = {"ken_burns_combo", "apply_ken_burns_button", "clear_ken_burns_button"};
// The colour sliders are split in two because each group depends on its own engine feature: one
// can be enabled while the other is not.
const QStringList COLOR_MAIN = {"color_brightness_slider", "color_contrast_slider", "color_saturation_slider"};
const QStringList COLOR_TT = {"color_temperature_slider", "color_tint_slider"};
// Enabled only while the chroma key is switched on. The checkbox and the reset button are handled
// separately, so a disabled key can still be turned on or reset.
const QStringList CHROMA_DEPENDENT = {"chroma_key_preset_combo", "chroma_key_color_button",
                                      "chroma_similarity_slider", "chroma_smoothness_slider", "chroma_spill_slider"};
// Follows the drop shadow switch. The blur slider in this list gets a further exception for text
// clips in inspector_enable_states.
const QStringList SHADOW_DEPENDENT = {"drop_shadow_opacity_slider", "drop_shadow_blur_slider",
                                      "drop_shadow_offset_x_spin", "drop_shadow_offset_y_spin"};

}  // namespace

// The first call reads the namespace-scope lists above, so it must not come from another file's
// static initialiser, which could run before those lists are filled. After that the set is fixed,
// and its order becomes the key order of the enable map.
const QStringList &INSPECTOR_CONTROL_SET() {
    static const QStringList set = [] {
        QStringList s = {"layer_x_spin", "layer_y_spin", "layer_width_spin", "layer_height_spin",
                         "aspect_lock_checkbox", "layer_opacity_spin"};
        s << TRANSFORMABLE << QStringLiteral("fit_layer_button") << QStringLiteral("perspective_checkbox")
          << PERSPECTIVE_BUTTONS << perspective_spin_names() << QStringLiteral("layer_start_edit")
          << QStringLiteral("layer_end_edit") << SOURCE_RANGE << CROP << AUDIO
          << QStringLiteral("visual_fade_in_spin") << QStringLiteral("visual_fade_out_spin") << TEXT_GROUP
          << QStringLiteral("color_matte_button") << SHAPE << KEN_BURNS << COLOR_MAIN << COLOR_TT
          << QStringLiteral("reset_color_adjustments_button") << QStringLiteral("chroma_key_checkbox")
          << CHROMA_DEPENDENT << QStringLiteral("reset_chroma_key_button") << QStringLiteral("background_blur_checkbox")
          << QStringLiteral("background_blur_strength_slider") << QStringLiteral("drop_shadow_checkbox")
          << SHADOW_DEPENDENT << QStringLiteral("reset_drop_shadow_button") << QStringLiteral("deinterlace_combo")
          << QStringLiteral("add_keyframe_button") << QStringLiteral("delete_keyframe_button");
        // Keeps the first occurrence of a name, so a control listed in two groups holds its
        // earliest position and appears once.
        s.removeDuplicates();
        return s;
    }();
    return set;
}

// Does not normalise its argument. An empty or unknown type gives false, which agrees with the
// rectangle that normalized_shape_type falls back to.
bool is_line_like_shape(const QString &shape_type) {
    return shape_type == QLatin1String("line") || shape_type == QLatin1String("arrow");
}

QString normalized_shape_type(const QString &shape_type) {
    return word_in(shape_type, {"rectangle", "rounded_rectangle", "ellipse", "line", "arrow"})
               ? shape_type
               : QStringLiteral("rectangle");
}

// Normalises first, so an unknown type behaves as a rectangle. For "arrow" with both switches off,
// the fill controls and both checkboxes are disabled while the stroke colour and width are
// enabled, since a line without a stroke would show nothing. For "rectangle" with only fill on,
// the fill colour is enabled and the stroke colour and width are not.
OrderedMap<QString, bool> shape_control_states(const QString &shape_type, bool fill_checked, bool stroke_checked) {
    const QString key = normalized_shape_type(shape_type);
    const bool line_like = is_line_like_shape(key);
    const bool stroke_on = line_like || stroke_checked;
    OrderedMap<QString, bool> states;
    states.insert(QStringLiteral("shape_fill_enabled_checkbox"), !line_like);
    states.insert(QStringLiteral("shape_fill_color_button"), !line_like && fill_checked);
    states.insert(QStringLiteral("shape_stroke_enabled_checkbox"), !line_like);
    states.insert(QStringLiteral("shape_stroke_color_button"), stroke_on);
    states.insert(QStringLiteral("shape_stroke_width_spin"), stroke_on);
    states.insert(QStringLiteral("shape_stroke_width_scrub_label"), stroke_on);
    // Only the rounded rectangle has an adjustable radius; the plain rectangle does not enable
    // this box.
    states.insert(QStringLiteral("shape_corner_radius_spin"), key == QLatin1String("rounded_rectangle"));
    states.insert(QStringLiteral("shape_corner_radius_scrub_label"), key == QLatin1String("rounded_rectangle"));
    return states;
}

// Works by overwriting: each later insert replaces the earlier value for the same name, so the
// general group rules come before their exceptions and the lock comes last. Moving a rule changes
// the result. For an image clip with no engine features, the transform, crop, Ken Burns and chroma
// key checkbox controls are on, while the colour sliders, background blur and drop shadow stay
// off.
OrderedMap<QString, bool> inspector_enable_states(ClipKind kind, const ClipFlags &flags,
                                                  const EngineFeatures &features, const ClipSwitches &switches) {
    OrderedMap<QString, bool> states;
    // Seeding the whole set with false fixes the key order and leaves a control that no rule
    // mentions disabled.
    for (const QString &name : INSPECTOR_CONTROL_SET()) states.insert(name, false);
    const auto set = [&states](const QStringList &names, bool enabled) {
        for (const QString &name : names) states.insert(name, enabled);
    };
    set(TRANSFORM_VISUAL, flags.visual);
    set(TRANSFORMABLE, flags.transformable);
    // The checkbox depends on the kind and the feature alone; the buttons and corner spins below
    // also need the clip's own switch.
    states.insert(QStringLiteral("perspective_checkbox"), flags.transformable && features.perspective);
    set(PERSPECTIVE_BUTTONS + perspective_spin_names(),
        flags.transformable && features.perspective && switches.perspective_enabled);
    set(KEN_BURNS, kind == ClipKind::Image);
    set(COLOR_TT, flags.frame_effects && features.temperature_tint);
    // One button resets both colour groups, so either feature is enough to enable it.
    // apply_color_reset then touches only the groups that are available.
    states.insert(QStringLiteral("reset_color_adjustments_button"),
        flags.frame_effects && (features.color_adjust || features.temperature_tint));
    set(COLOR_MAIN, flags.frame_effects && features.color_adjust);
    // No engine feature is asked for here, unlike the blur, shadow and colour controls.
    states.insert(QStringLiteral("chroma_key_checkbox"), flags.frame_effects);
    states.insert(QStringLiteral("reset_chroma_key_button"), flags.frame_effects);
    set(CHROMA_DEPENDENT, flags.frame_effects && switches.chroma_key_enabled);
    states.insert(QStringLiteral("background_blur_checkbox"), flags.frame_effects && features.background_blur);
    states.insert(QStringLiteral("background_blur_strength_slider"),
        flags.frame_effects && features.background_blur && switches.background_blur_enabled);
    // Uses flags.visual rather than frame_effects, so text, colour and shape clips can have a
    // shadow too.
    const bool shadow_supported = flags.visual && features.drop_shadow;
    states.insert(QStringLiteral("drop_shadow_checkbox"), shadow_supported);
    states.insert(QStringLiteral("reset_drop_shadow_button"), shadow_supported);
    set(SHADOW_DEPENDENT, shadow_supported && switches.drop_shadow_enabled);
    // Text shadows are drawn without blur so that many subtitles stay light.
    if (kind == ClipKind::Text) states.insert(QStringLiteral("drop_shadow_blur_slider"), false);
    // Narrower than frame_effects: an image has no interlaced fields to remove.
    states.insert(QStringLiteral("deinterlace_combo"), kind_in(kind, {ClipKind::Base, ClipKind::Video}));
    // Start and end on the timeline apply to each kind of clip, so only the lock can disable them.
    states.insert(QStringLiteral("layer_start_edit"), true);
    states.insert(QStringLiteral("layer_end_edit"), true);
    set(SOURCE_RANGE, flags.has_source_range);
    set(CROP, flags.frame_effects);
    set(AUDIO, flags.has_audio);
    set(TEXT_GROUP, kind == ClipKind::Text);
    states.insert(QStringLiteral("color_matte_button"), kind == ClipKind::Color);
    set(SHAPE, kind == ClipKind::Shape);
    // Refines the blanket enable of the shape group just above using the type and the fill and
    // stroke switches. shape_control_states also returns two scrub labels that are not in the
    // control set; the contains test drops them so that the map holds only set members.
    if (kind == ClipKind::Shape) {
        for (const auto &[name, enabled] : shape_control_states(switches.shape_type, switches.shape_fill_enabled,
                                                                 switches.shape_stroke_enabled))
            if (states.contains(name)) states.insert(name, enabled);
    }
    // Has to remain the last rule, because it overrides everything above, including the start and
    // end edits that were enabled unconditionally.
    if (flags.locked) set(INSPECTOR_CONTROL_SET(), false);
    return states;
}

// A clip with a saved perspective keeps the section visible even when the engine lacks the
// feature, but inspector_enable_states still leaves its controls disabled in that case.
bool perspective_section_visible(bool transformable, bool feature_available, bool clip_has_saved_perspective) {
    return transformable && (feature_available || clip_has_saved_perspective);
}

// Text is tested first, so its explanation is returned whether or not shadows are supported. It
// matches the slider, which is disabled for text in either case.
std::optional<QString> drop_shadow_blur_tooltip(ClipKind kind, bool shadow_supported) {
    if (kind == ClipKind::Text) return TEXT_SHADOW_BLUR_TOOLTIP;
    if (shadow_supported) return SHADOW_BLUR_TOOLTIP;
    return std::nullopt;
}

// Requires lo <= hi, as std::clamp does. With 0..1, a value of 0.125 becomes 12.5 and rounds to
// 12, 0.375 becomes 37.5 and rounds to 38, and 1.7 is clamped to 100.
int unit_to_percent(double value, double lo, double hi) {
    // std::clamp returns NaN unchanged, and a NaN has no defined integer value. Zero is still
    // clamped afterwards, so the result stays within lo..hi.
    if (std::isnan(value)) value = 0.0;
    return int(round_half_even_int(std::clamp(value, lo, hi) * 100.0));
}

// QString::number writes the minus sign itself but no plus sign, so only positive values need a
// prefix.
QString signed_value_label(int value) {
    if (value == 0) return QStringLiteral("0");
    return value > 0 ? QStringLiteral("+") + QString::number(value) : QString::number(value);
}

QString value_with_suffix(int value, const QString &suffix) { return QString::number(value) + suffix; }

QString opacity_label(int value) { return QString::number(value) + QStringLiteral(" %"); }


// The comparisons rely on the normal form being lower-case "#rrggbb". A near match such as
// "#00fe00" is "custom".
QString chroma_preset_for_color(const QString &value) {
    const QString name = normalized_chroma_color(value);
    if (name == QLatin1String("#00ff00")) return QStringLiteral("green");
    if (name == QLatin1String("#0000ff")) return QStringLiteral("blue");
    return QStringLiteral("custom");
}

// QColor::name() yields "#rrggbb", so any alpha is dropped from the button. A dark grey #404040
// has lightness 64 and gets white text.
QString colour_button_style(const QColor &colour) {
    const QString text_colour = colour.lightness() < 128 ? QStringLiteral("#ffffff") : QStringLiteral("#000000");
    return QStringLiteral("background:") + colour.name().toLower() + QStringLiteral("; color:") + text_colour +
           QStringLiteral(";");
}

// Leaves at least two source pixels: a side of 1920 allows 1918, and a side of 0 or 1 gives 0
// instead of a negative maximum. The upper bound fits an int, so the cast cannot overflow.
int crop_maximum(qint64 source_side) { return int(std::clamp<qint64>(source_side - 2, 0, 1'000'000'000)); }

QString selection_name_text(const QString &name, bool locked) {
    return locked ? QStringLiteral("🔒 ") + name : name;
}

// Empty fields are skipped, so no doubled separators appear. Ordinal 0 with language "jpn", no
// title, codec "aac" and 2 channels reads "音声 1 / jpn / aac / 2ch" in the source language.
QString audio_stream_display_label(const AudioStreamInfo &stream) {
    QStringList parts = {velmora::tr_format(QStringLiteral("音声 {0}"), QString::number(stream.ordinal + 1))};
    for (const QString &part : {stream.language, stream.title, stream.codec})
        if (!part.isEmpty()) parts << part;
    // A channel count of zero is treated as unknown and left out.
    if (stream.channels != 0) parts << QString::number(stream.channels) + QStringLiteral("ch");
    return parts.join(QStringLiteral(" / "));
}

// With three streams, a stored 7 selects 2 and a stored -4 selects 0. Clamping is done in 64 bits
// before narrowing, so a huge stored value cannot wrap into a valid index.
int clamped_stream_index(qint64 selected, int count) {
    // Must come before the clamp, whose upper bound would otherwise be below its lower one. For a
    // QComboBox, -1 means no current item.
    if (count <= 0) return -1;
    return int(std::clamp<qint64>(selected, 0, count - 1));
}

// clip_flags uses this same test for frame_effects, so the enabled controls and a preview guard
// built on it agree about the kinds.
bool has_frame_effects(ClipKind kind) { return kind_in(kind, {ClipKind::Base, ClipKind::Video, ClipKind::Image}); }
// Lists the same kinds as flags.visual in clip_flags; a new visual kind has to be added in both
// places.
bool has_picture(ClipKind kind) { return kind_in(kind, {ClipKind::Base, ClipKind::Video, ClipKind::Image, ClipKind::Text, ClipKind::Color, ClipKind::Shape}); }

// The order of the tests decides which refusal the caller learns of. With no clip and the feature
// missing, the result is FeatureMissing if feature_checked_first is set and NoClip otherwise. On a
// locked track with the feature missing, it is FeatureMissing or TrackLocked in the same way.
EffectPreviewVerdict effect_preview_verdict(const EffectPreviewGuard &guard, const LayerState *clip, bool track_locked) {
    if (guard.feature_checked_first && !guard.feature_available) return EffectPreviewVerdict::FeatureMissing;
    // The null test has to come first, as the kind is read through the pointer. takes_effect
    // defaults to null, so a guard must set it before a clip is passed.
    if (!clip || !guard.takes_effect(clip->kind)) return EffectPreviewVerdict::NoClip;
    if (track_locked) return EffectPreviewVerdict::TrackLocked;
    if (!guard.feature_available) return EffectPreviewVerdict::FeatureMissing;
    return EffectPreviewVerdict::Allowed;
}

// Sliders hold hundredths, so 25 is stored as 0.25. Dividing by 100.0 rather than 100 avoids
// integer division, which would turn that into 0.
void apply_color_preview(LayerState &state, const ColorSliders &sliders, const EngineFeatures &features) {
    if (features.color_adjust) {
        state.color_brightness = clamp_color_adjustment(sliders.brightness / 100.0);
        state.color_contrast = clamp_color_adjustment(sliders.contrast / 100.0);
        state.color_saturation = clamp_color_adjustment(sliders.saturation / 100.0);
    }
    if (features.temperature_tint) {
        state.color_temperature = clamp_color_adjustment(sliders.temperature / 100.0);
        state.color_tint = clamp_color_adjustment(sliders.tint / 100.0);
    }
}

bool color_reset_is_noop(const LayerState &state, const EngineFeatures &features) {
    QList<double> values;
    if (features.color_adjust) values << state.color_brightness << state.color_contrast << state.color_saturation;
    if (features.temperature_tint) values << state.color_temperature << state.color_tint;
    // Values are clamped before the test, as they are when written. The tolerance is half of the
    // last digit color_metric_detail prints: 0.0004 counts as zero, 0.001 does not.
    return std::all_of(values.begin(), values.end(),
                       [](double v) { return std::abs(clamp_color_adjustment(v)) <= 0.0005; });
}

// Default ColorSliders are all zero, so a reset is a preview of centred sliders and follows the
// same feature rules.
void apply_color_reset(LayerState &state, const EngineFeatures &features) {
    apply_color_preview(state, ColorSliders{}, features);
}

// Writes all five fields together, whether or not the key is enabled, so the slider positions
// survive switching it off.
void apply_chroma_preview(LayerState &state, const ChromaControls &controls) {
    state.chroma_key_enabled = controls.enabled;
    state.chroma_key_color = normalized_chroma_color(controls.color);
    state.chroma_key_similarity = clamp_chroma_value(controls.similarity / 100.0, CHROMA_SIMILARITY_DEFAULT);
    state.chroma_key_smoothness = clamp_chroma_value(controls.smoothness / 100.0, CHROMA_SMOOTHNESS_DEFAULT);
    state.chroma_key_spill = clamp_chroma_value(controls.spill / 100.0, CHROMA_SPILL_DEFAULT);
}

// The exact comparisons suit values that came from the default sliders: 40 / 100.0 is the same
// double as the literal 0.4, and likewise for 8 and 10. The stored colour is normalised before
// comparing, so the default constant must itself be in normal form.
bool chroma_is_default(const LayerState &state) {
    return !state.chroma_key_enabled && normalized_chroma_color(state.chroma_key_color) == CHROMA_COLOR_DEFAULT &&
           state.chroma_key_similarity == CHROMA_SIMILARITY_DEFAULT &&
           state.chroma_key_smoothness == CHROMA_SMOOTHNESS_DEFAULT && state.chroma_key_spill == CHROMA_SPILL_DEFAULT;
}

// Writes the constants directly instead of going through ChromaControls, whose defaults of 40, 8
// and 10 express the same values in hundredths. A changed default has to be changed in both.
void apply_chroma_reset(LayerState &state) {
    state.chroma_key_enabled = false;
    state.chroma_key_color = CHROMA_COLOR_DEFAULT;
    state.chroma_key_similarity = CHROMA_SIMILARITY_DEFAULT;
    state.chroma_key_smoothness = CHROMA_SMOOTHNESS_DEFAULT;
    state.chroma_key_spill = CHROMA_SPILL_DEFAULT;
}

// A strength of 35 is stored as 0.35; positions outside 0..100 end at 0.0 or 1.0. The strength is
// kept when enabled is false.
void apply_background_blur_preview(LayerState &state, bool enabled, int strength) {
    state.background_blur_enabled = enabled;
    state.background_blur_strength = std::clamp(strength / 100.0, 0.0, 1.0);
}

// Only opacity is a percentage. Blur and offsets are stored unscaled and are not limited here, so
// their range is whatever the controls allow.
void apply_drop_shadow_preview(LayerState &state, const ShadowControls &controls) {
    state.drop_shadow_enabled = controls.enabled;
    state.drop_shadow_opacity = std::clamp(controls.opacity / 100.0, 0.0, 1.0);
    state.drop_shadow_blur = controls.blur;
    state.drop_shadow_offset_x = controls.offset_x;
    state.drop_shadow_offset_y = controls.offset_y;
}

// The values come from the member defaults of ShadowControls: shadow off, opacity 0.5, blur 12 and
// both offsets 8. Changing those defaults changes the reset as well.
void apply_drop_shadow_reset(LayerState &state) { apply_drop_shadow_preview(state, ShadowControls{}); }

// The multi-argument arg() fills all the places in one pass, so a layer id that contains something
// like "%2" is not replaced a second time. The other metric details rely on this too.
QString color_metric_detail(const LayerState &s) {
    return QStringLiteral("layer=%1 brightness=%2 contrast=%3 saturation=%4 temperature=%5 tint=%6")
        .arg(s.layer_id, fixed(s.color_brightness, 3), fixed(s.color_contrast, 3), fixed(s.color_saturation, 3),
             fixed(s.color_temperature, 3), fixed(s.color_tint, 3));
}

// Logs the colour in normal form rather than as stored, so the same colour written differently
// gives the same text.
QString chroma_metric_detail(const LayerState &s) {
    return QStringLiteral("layer=%1 enabled=%2 color=%3 similarity=%4 smoothness=%5 spill=%6")
        .arg(s.layer_id, s.chroma_key_enabled ? QStringLiteral("1") : QStringLiteral("0"),
             normalized_chroma_color(s.chroma_key_color), fixed(s.chroma_key_similarity, 3),
             fixed(s.chroma_key_smoothness, 3), fixed(s.chroma_key_spill, 3));
}

QString background_blur_metric_detail(const LayerState &s) {
    return QStringLiteral("layer=%1 enabled=%2 strength=%3")
        .arg(s.layer_id, s.background_blur_enabled ? QStringLiteral("1") : QStringLiteral("0"),
             fixed(s.background_blur_strength, 3));
}

// Blur and offsets get one decimal and opacity three, in line with their scales. Both offsets
// share one key: 8 and 8 give "offset=8.0,8.0".
QString drop_shadow_metric_detail(const LayerState &s) {
    return QStringLiteral("layer=%1 enabled=%2 opacity=%3 blur=%4 offset=%5,%6")
        .arg(s.layer_id, s.drop_shadow_enabled ? QStringLiteral("1") : QStringLiteral("0"),
             fixed(s.drop_shadow_opacity, 3), fixed(s.drop_shadow_blur, 1), fixed(s.drop_shadow_offset_x, 1),
             fixed(s.drop_shadow_offset_y, 1));
}

}  // namespace velmora::inspector
