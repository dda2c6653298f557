// Layer inspector glue: builds the effects and layer pages into the right
// panel, fills the controls from the selected clip, and runs the live effect
// controls (a preview pushes the sliders to the canvas item only; the end
// of the gesture stores them through the edit road and makes one undo
// step).  The rules (what applies to which clip, value conversions, the
// effect edits) live in inspector/inspector_rules.* and
// inspector/inspector_apply.*; the running state (features, colour
// question, queued slider commits) in inspector/inspector_controller.*.

#include "mainwindow/app.h"
#include "mainwindow/layer_edit_road.h"

#include "inspector/inspector_apply.h"

#include "core/clip_evaluation.h"
#include "core/numeric.h"
#include "i18n/localization.h"
#include "inspector/inspector_page.h"
#include "inspector/inspector_rules.h"
#include "inspector/layer_page.h"
#include "media/media_values.h"

#include <QImageReader>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

namespace velmora {

namespace {

using namespace inspector;

::QScrollArea *wrap_in_scroll(::QWidget *page) {
    auto *scroll = new ::QScrollArea();
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(::QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidget(page);
    return scroll;
}

// Sets a value with the control's signals held back.
template <typename W, typename V>
void set_blocked(W *widget, void (W::*setter)(V), V value) {
    const QSignalBlocker blocker(widget);
    (widget->*setter)(value);
}

int combo_index_for_data(const ::QComboBox *combo, const QString &data) {
    const int index = combo->findData(data);
    return index >= 0 ? index : 0;
}

// What the effect controls hold.
ColorSliders color_sliders_of(const InspectorPage &p) {
    return {p.color_brightness_slider->value(), p.color_contrast_slider->value(), p.color_saturation_slider->value(),
            p.color_temperature_slider->value(), p.color_tint_slider->value()};
}

ChromaControls chroma_controls_of(const InspectorPage &p) {
    return {p.chroma_key_checkbox->isChecked(), p.chroma_key_color_button->property("chromaColor").toString(),
            p.chroma_similarity_slider->value(), p.chroma_smoothness_slider->value(), p.chroma_spill_slider->value()};
}

ShadowControls shadow_controls_of(const InspectorPage &p) {
    return {p.drop_shadow_checkbox->isChecked(), p.drop_shadow_opacity_slider->value(), p.drop_shadow_blur_slider->value(),
            p.drop_shadow_offset_x_spin->value(), p.drop_shadow_offset_y_spin->value()};
}

}  // namespace

// The inspector controller's questions, answered by the window.
class MainWindowInspectorHost final : public InspectorHost {
public:
    explicit MainWindowInspectorHost(MainWindow &window) : w(window) {}
    EngineFeatures detected_engine_features() const override {
        EngineFeatures f;
        f.perspective = w._restricted_feature_available(QStringLiteral("perspective"));
        f.color_adjust = w._ffmpeg_feature_available(QStringLiteral("color_adjust"));
        f.temperature_tint = w._ffmpeg_feature_available(QStringLiteral("temperature_tint"));
        f.background_blur = w._ffmpeg_feature_available(QStringLiteral("background_blur"));
        f.drop_shadow = w._ffmpeg_feature_available(QStringLiteral("drop_shadow"));
        return f;
    }
    std::optional<QColor> ask_colour(const QString &title, const QColor &initial) override {
        const QColor colour = ui::QColorDialog::getColor(initial, &w, title);
        if (!colour.isValid()) return std::nullopt;
        return colour;
    }
    void show_status(const QString &source_text, int timeout_ms) override {
        w.statusBar()->showMessage(velmora::tr(source_text), timeout_ms);
    }

private:
    MainWindow &w;
};

std::unique_ptr<InspectorHost> MainWindow::_make_inspector_host(MainWindow &window) {
    return std::make_unique<MainWindowInspectorHost>(window);
}

// ---------------------------------------------------------------------------
// Construction.

void MainWindow::_build_composite_tab() {
    inspector_sections.clear();
    auto *page = new InspectorPage();
    inspector_page = page;
    for (const auto &[key, section] : page->sections) inspector_sections.insert(key, section);
    // The clip list table is the timeline editing code's; the layer page
    // hosts it.
    if (!layer_table) layer_table = _create_layer_table();
    layer_page = new LayerPage(layer_table);
    _composite_scroll = wrap_in_scroll(page);
    layout_view->right_tabs->addTab(_composite_scroll, QStringLiteral("エフェクト"));
    _layer_scroll_page = wrap_in_scroll(layer_page);
    // The effect presets fill their combo here once the preset code exists.
    audit_wheel_safe_controls(this);
}

void MainWindow::_connect_inspector_signals() {
    InspectorPage *p = inspector_page;
    if (!p) return;
    for (::QSlider *slider : {p->color_brightness_slider.data(), p->color_contrast_slider.data(),
                              p->color_saturation_slider.data(), p->color_temperature_slider.data(),
                              p->color_tint_slider.data()}) {
        connect(slider, &::QSlider::valueChanged, this, [this](int value) { _preview_selected_color_adjustments(value); });
        connect(slider, &::QSlider::sliderReleased, this, [this] { _commit_selected_color_adjustments(); });
        connect(slider, &::QSlider::actionTriggered, this, [this, slider](int) { _queue_color_adjustment_commit(slider); });
    }
    connect(p->reset_color_adjustments_button, &::QPushButton::clicked, this, [this] { reset_selected_color_adjustments(); });

    connect(p->chroma_key_checkbox, &::QCheckBox::toggled, this, [this](bool) { _commit_selected_chroma_key(); });
    connect(p->chroma_key_preset_combo, &::QComboBox::currentIndexChanged, this,
            [this](int index) { _apply_chroma_key_preset(index); });
    connect(p->chroma_key_color_button, &::QPushButton::clicked, this, [this] { choose_chroma_key_color(); });
    for (::QSlider *slider : {p->chroma_similarity_slider.data(), p->chroma_smoothness_slider.data(),
                              p->chroma_spill_slider.data()}) {
        connect(slider, &::QSlider::valueChanged, this, [this](int value) { _preview_selected_chroma_key(value); });
        connect(slider, &::QSlider::sliderReleased, this, [this] { _commit_selected_chroma_key(); });
        connect(slider, &::QSlider::actionTriggered, this, [this, slider](int) { _queue_chroma_key_commit(slider); });
    }
    connect(p->reset_chroma_key_button, &::QPushButton::clicked, this, [this] { reset_selected_chroma_key(); });

    connect(p->background_blur_checkbox, &::QCheckBox::toggled, this, [this](bool) { _commit_selected_background_blur(); });
    ::QSlider *strength = p->background_blur_strength_slider;
    connect(strength, &::QSlider::valueChanged, this, [this](int value) { _preview_selected_background_blur(value); });
    connect(strength, &::QSlider::sliderReleased, this, [this] { _commit_selected_background_blur(); });
    connect(strength, &::QSlider::actionTriggered, this,
            [this, strength](int) { _queue_slider_commit(strength, &MainWindow::_commit_selected_background_blur); });

    connect(p->drop_shadow_checkbox, &::QCheckBox::toggled, this, [this](bool) { _commit_selected_drop_shadow(); });
    for (::QSlider *slider : {p->drop_shadow_opacity_slider.data(), p->drop_shadow_blur_slider.data()}) {
        connect(slider, &::QSlider::valueChanged, this, [this](int value) { _preview_selected_drop_shadow(value); });
        connect(slider, &::QSlider::sliderReleased, this, [this] { _commit_selected_drop_shadow(); });
        connect(slider, &::QSlider::actionTriggered, this,
                [this, slider](int) { _queue_slider_commit(slider, &MainWindow::_commit_selected_drop_shadow); });
    }
    for (::QSpinBox *spin : {static_cast<::QSpinBox *>(p->drop_shadow_offset_x_spin.data()),
                             static_cast<::QSpinBox *>(p->drop_shadow_offset_y_spin.data())}) {
        connect(spin, &::QSpinBox::valueChanged, this, [this](int value) { _preview_selected_drop_shadow(value); });
        connect(spin, &::QSpinBox::editingFinished, this, [this] { _commit_selected_drop_shadow(); });
    }
    connect(p->reset_drop_shadow_button, &::QPushButton::clicked, this, [this] { reset_selected_drop_shadow(); });

    connect(p->text_background_opacity_slider, &::QSlider::valueChanged, this,
            [this](int value) { _update_text_background_opacity_label(value); });
    // The hidden transition setting belongs to the project: every change
    // marks it for saving.
    connect(p->transition_combo, &::QComboBox::currentTextChanged, this, [this] {
        _sync_transition_enabled();
        _mark_project_dirty();
    });
    connect(p->transition_duration_spin, &::QDoubleSpinBox::valueChanged, this, [this] { _mark_project_dirty(); });
    _sync_transition_enabled();
    // The property fields and the one-step controls (the layer page's
    // commands are wired with the other signals).  The volume, scrubbing and
    // preset controls are connected here by their own code as it arrives.
    _connect_inspector_apply_signals();
    // F2 (the layer page's shortcut) is wired once, to the rename command,
    // in _connect_signals.
}

// ---------------------------------------------------------------------------
// Services the fill uses.

LayerRuntime *MainWindow::_inspector_selected_runtime() const {
    if (!selected_layer_id || selected_layer_id->isEmpty()) return nullptr;
    const auto *found = layers.find(*selected_layer_id);
    return found && *found ? found->get() : nullptr;
}

bool MainWindow::_inspector_track_locked(const LayerState &state) const {
    const auto *track = tracks.find(state.track_id);
    return track && *track && (*track)->locked;
}

void MainWindow::_inspector_show_locked_message() { _inspector->show_locked_message(); }

EngineFeatures MainWindow::_inspector_engine_features() const { return _inspector->engine_features(); }

std::optional<QColor> MainWindow::_inspector_pick_colour(const QString &title, const QColor &initial) {
    return _inspector->pick_colour(title, initial);
}

std::pair<qint64, qint64> MainWindow::_source_dimensions(const LayerRuntime &runtime) const {
    const LayerState &s = runtime.state;
    if (s.kind == ClipKind::Color) return {std::max<qint64>(1, canvas_width), std::max<qint64>(1, canvas_height)};
    if (s.kind == ClipKind::Shape)
        return {std::max<qint64>(1, round_half_even_int(s.width)), std::max<qint64>(1, round_half_even_int(s.height))};
    if (runtime.video_info && runtime.video_info->width > 0) return {runtime.video_info->width, runtime.video_info->height};
    if (s.kind == ClipKind::Image && s.path && !s.path->isEmpty()) {
        const QSize size = QImageReader(*s.path).size();
        if (size.isValid()) return {std::max(1, size.width()), std::max(1, size.height())};
    }
    if (video_info) return {std::max<qint64>(1, video_info->width), std::max<qint64>(1, video_info->height)};
    return {1, 1};
}

// Audio volume and volume keyframes fill this table with their rows; until
// that code exists the table only follows the selection by emptying.
void MainWindow::_refresh_audio_keyframe_table() {
    if (inspector_page) inspector_page->audio_keyframe_table->setRowCount(0);
}

void MainWindow::_update_text_background_opacity_label(int value) {
    if (inspector_page) inspector_page->text_background_opacity_label->setRawText(opacity_label(value));
}

void MainWindow::_sync_transition_enabled() {
    if (!inspector_page) return;
    inspector_page->transition_duration_spin->setEnabled(inspector_page->transition_combo->currentText() !=
                                                         QStringLiteral("なし"));
}

void MainWindow::_update_chroma_color_button(const QString &colour) {
    if (!inspector_page) return;
    const QString name = normalized_chroma_color(colour);
    ui::QPushButton *button = inspector_page->chroma_key_color_button;
    _set_raw_property(button, "text", velmora::tr(QStringLiteral("キー色：")) + name);
    button->setProperty("chromaColor", name);
    button->setStyleSheet(colour_button_style(QColor(name)));
}

void MainWindow::_set_chroma_controls_enabled(bool supported) {
    InspectorPage *p = inspector_page;
    if (!p) return;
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

void MainWindow::_set_shape_color_button(::QPushButton *button, const QString &prefix, const QString &colour) {
    if (!button) return;
    QColor parsed(colour);
    if (!parsed.isValid()) parsed = QColor(QStringLiteral("#ffffff"));
    const QString name = parsed.name().toLower();
    _set_raw_property(button, "text", velmora::tr(prefix) + QStringLiteral("：") + name);
    button->setStyleSheet(colour_button_style(parsed));
}

void MainWindow::_update_shape_control_state(const std::optional<QString> &shape_type) {
    InspectorPage *p = inspector_page;
    if (!p) return;
    QString key = shape_type.value_or(p->shape_type_combo->currentData().toString());
    key = normalized_shape_type(key);
    if (is_line_like_shape(key)) set_blocked<::QAbstractButton, bool>(p->shape_stroke_enabled_checkbox, &::QAbstractButton::setChecked, true);
    for (const auto &[name, enabled] : shape_control_states(key, p->shape_fill_enabled_checkbox->isChecked(),
                                                             p->shape_stroke_enabled_checkbox->isChecked()))
        if (::QWidget *w = p->control(name)) w->setEnabled(enabled);
}

// ---------------------------------------------------------------------------
// Filling the controls.

void MainWindow::_load_selected_layer_into_controls() {
    InspectorPage *p = inspector_page;
    if (!p) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    _updating_layer_ui = true;
    const EngineFeatures features = _inspector_engine_features();
    const auto set_section_visible = [this](const char *key, bool visible) {
        if (auto *section = inspector_sections.find(QString::fromLatin1(key)); section && *section)
            (*section)->setVisible(visible);
    };
    if (!runtime) {
        p->layer_name_label->setText(QStringLiteral("未選択"));
        for (const QString &name : INSPECTOR_CONTROL_SET())
            if (::QWidget *w = p->control(name)) w->setEnabled(false);
        p->keyframe_table->setRowCount(0);
        p->audio_keyframe_table->setRowCount(0);
        set_section_visible("shape", false);
        set_section_visible("perspective", features.perspective || _project_has_saved_perspective());
        _updating_layer_ui = false;
        return;
    }
    const LayerState &s = runtime->state;
    const bool has_audio = runtime->video_info && !runtime->video_info->audio_streams.isEmpty();
    const ClipFlags flags = clip_flags(s.kind, has_audio, _inspector_track_locked(s));
    set_section_visible("shape", s.kind == ClipKind::Shape);
    set_section_visible("perspective", perspective_section_visible(flags.transformable, features.perspective,
                                                                   _state_has_saved_perspective(&s)));
    p->layer_name_label->setRawText(selection_name_text(s.name, flags.locked));

    // Transform at the playhead.
    const double position = double(project_position_ms);
    const ClipGeometry geometry = _interpolated_geometry(s, position);
    p->layer_x_spin->setValue(int(round_half_even_int(geometry.x)));
    p->layer_y_spin->setValue(int(round_half_even_int(geometry.y)));
    p->layer_width_spin->setValue(int(round_half_even_int(geometry.width)));
    p->layer_height_spin->setValue(int(round_half_even_int(geometry.height)));
    p->aspect_lock_checkbox->setChecked(s.aspect_locked);
    p->layer_opacity_spin->setValue(int(round_half_even_int(_interpolated_opacity(s, position) * 100.0)));
    p->layer_rotation_spin->setValue(_interpolated_rotation(s, position));
    p->anchor_x_spin->setValue(std::clamp(std::isnan(s.anchor_x) ? 0.5 : s.anchor_x, 0.0, 1.0) * 100.0);
    p->anchor_y_spin->setValue(std::clamp(std::isnan(s.anchor_y) ? 0.5 : s.anchor_y, 0.0, 1.0) * 100.0);
    set_blocked<::QAbstractButton, bool>(p->flip_horizontal_button, &::QAbstractButton::setChecked, s.flip_horizontal);
    set_blocked<::QAbstractButton, bool>(p->flip_vertical_button, &::QAbstractButton::setChecked, s.flip_vertical);
    set_blocked<::QAbstractButton, bool>(p->perspective_checkbox, &::QAbstractButton::setChecked, s.perspective_enabled);
    const auto corners = perspective_values(s);
    for (int i = 0; i < 8; ++i)
        set_blocked<::QSpinBox, int>(p->perspective_spins[i], &::QSpinBox::setValue, unit_to_percent(corners[i], 0.0, 1.0));

    // Timing.
    p->layer_start_edit->setText(_format_project_time(s.start_ms));
    p->layer_end_edit->setText(_format_project_time(s.end_ms));
    p->source_in_edit->setText(media::format_ms(double(s.source_in_ms)));
    p->source_out_edit->setText(media::format_ms(double(s.source_out_ms)));
    p->playback_rate_spin->setValue(s.playback_rate);

    // Colour adjustment.
    const std::pair<ui::QSlider *, double> colours[] = {{p->color_brightness_slider, s.color_brightness},
                                                        {p->color_contrast_slider, s.color_contrast},
                                                        {p->color_saturation_slider, s.color_saturation},
                                                        {p->color_temperature_slider, s.color_temperature},
                                                        {p->color_tint_slider, s.color_tint}};
    ui::QLabel *colour_labels[] = {p->color_brightness_label, p->color_contrast_label, p->color_saturation_label,
                                   p->color_temperature_label, p->color_tint_label};
    for (int i = 0; i < 5; ++i) {
        set_blocked<::QAbstractSlider, int>(colours[i].first, &::QAbstractSlider::setValue,
                                            unit_to_percent(colours[i].second, -1.0, 1.0));
        colour_labels[i]->setRawText(signed_value_label(colours[i].first->value()));
    }

    // Chroma key.
    set_blocked<::QAbstractButton, bool>(p->chroma_key_checkbox, &::QAbstractButton::setChecked, s.chroma_key_enabled);
    const QString key_colour = normalized_chroma_color(s.chroma_key_color);
    set_blocked<::QComboBox, int>(p->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->chroma_key_preset_combo, chroma_preset_for_color(key_colour)));
    _update_chroma_color_button(key_colour);
    const std::tuple<ui::QSlider *, ui::QLabel *, double, double> chroma[] = {
        {p->chroma_similarity_slider, p->chroma_similarity_label, s.chroma_key_similarity, CHROMA_SIMILARITY_DEFAULT},
        {p->chroma_smoothness_slider, p->chroma_smoothness_label, s.chroma_key_smoothness, CHROMA_SMOOTHNESS_DEFAULT},
        {p->chroma_spill_slider, p->chroma_spill_label, s.chroma_key_spill, CHROMA_SPILL_DEFAULT}};
    for (const auto &[slider, label, value, fallback] : chroma) {
        set_blocked<::QAbstractSlider, int>(slider, &::QAbstractSlider::setValue,
                                            unit_to_percent(clamp_chroma_value(value, fallback), 0.0, 1.0));
        label->setRawText(opacity_label(slider->value()));
    }
    _set_chroma_controls_enabled(flags.frame_effects);

    // Background blur and drop shadow.
    set_blocked<::QAbstractButton, bool>(p->background_blur_checkbox, &::QAbstractButton::setChecked, s.background_blur_enabled);
    set_blocked<::QAbstractSlider, int>(p->background_blur_strength_slider, &::QAbstractSlider::setValue,
                                        unit_to_percent(s.background_blur_strength, 0.0, 1.0));
    p->background_blur_strength_label->setRawText(opacity_label(p->background_blur_strength_slider->value()));
    set_blocked<::QAbstractButton, bool>(p->drop_shadow_checkbox, &::QAbstractButton::setChecked, s.drop_shadow_enabled);
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_opacity_slider, &::QAbstractSlider::setValue,
                                        unit_to_percent(s.drop_shadow_opacity, 0.0, 1.0));
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_blur_slider, &::QAbstractSlider::setValue,
                                        int(round_half_even_int(std::clamp(s.drop_shadow_blur, 0.0, 64.0))));
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_x_spin, &::QSpinBox::setValue,
                                 int(round_half_even_int(std::clamp(s.drop_shadow_offset_x, -500.0, 500.0))));
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_y_spin, &::QSpinBox::setValue,
                                 int(round_half_even_int(std::clamp(s.drop_shadow_offset_y, -500.0, 500.0))));
    p->drop_shadow_opacity_label->setRawText(opacity_label(p->drop_shadow_opacity_slider->value()));
    p->drop_shadow_blur_label->setRawText(value_with_suffix(p->drop_shadow_blur_slider->value(), QStringLiteral(" px")));

    // Deinterlace and crop.
    set_blocked<::QComboBox, int>(p->deinterlace_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->deinterlace_combo, s.deinterlace_mode));
    const auto [source_width, source_height] = _source_dimensions(*runtime);
    p->crop_left_spin->setMaximum(crop_maximum(source_width));
    p->crop_right_spin->setMaximum(crop_maximum(source_width));
    p->crop_top_spin->setMaximum(crop_maximum(source_height));
    p->crop_bottom_spin->setMaximum(crop_maximum(source_height));
    p->crop_left_spin->setValue(int(std::clamp<qint64>(s.crop_left, 0, INT_MAX)));
    p->crop_top_spin->setValue(int(std::clamp<qint64>(s.crop_top, 0, INT_MAX)));
    p->crop_right_spin->setValue(int(std::clamp<qint64>(s.crop_right, 0, INT_MAX)));
    p->crop_bottom_spin->setValue(int(std::clamp<qint64>(s.crop_bottom, 0, INT_MAX)));

    // Audio and fades.
    p->audio_enabled_checkbox->setChecked(s.audio_enabled && has_audio);
    const double gain = s.audio_keyframes.isEmpty() ? s.volume : _interpolated_volume(s, position);
    p->audio_volume_spin->setValue(round_half_even(_linear_to_db(gain) * 10.0) / 10.0);
    p->audio_fade_in_spin->setValue(double(s.fade_in_ms) / 1000.0);
    p->audio_fade_out_spin->setValue(double(s.fade_out_ms) / 1000.0);
    p->visual_fade_in_spin->setValue(double(s.visual_fade_in_ms) / 1000.0);
    p->visual_fade_out_spin->setValue(double(s.visual_fade_out_ms) / 1000.0);

    // The hidden text group.
    p->text_edit->setPlainText(s.text);
    p->font_size_spin->setValue(int(std::clamp<qint64>(s.font_size, 0, INT_MAX)));
    p->font_family_combo->setCurrentText(s.font_family.isEmpty() ? QStringLiteral("Meiryo") : s.font_family);
    p->text_background_opacity_slider->setValue(unit_to_percent(s.text_background_opacity, 0.0, 1.0));
    _update_text_background_opacity_label(p->text_background_opacity_slider->value());
    const QString horizontal = QStringList{"left", "right", "center"}.contains(s.text_alignment) ? s.text_alignment
                                                                                               : QStringLiteral("left");
    const QString vertical = QStringList{"top", "bottom", "center"}.contains(s.text_vertical_alignment)
                                 ? s.text_vertical_alignment
                                 : QStringLiteral("top");
    p->text_alignment_combo->setCurrentIndex(combo_index_for_data(p->text_alignment_combo, horizontal));
    p->text_vertical_alignment_combo->setCurrentIndex(combo_index_for_data(p->text_vertical_alignment_combo, vertical));

    // Colour buttons show the colour text as stored.
    const std::tuple<ui::QPushButton *, const char *, QString> buttons[] = {
        {p->font_color_button, "文字色：", s.font_color},
        {p->text_background_color_button, "背景色：", s.text_background_color},
        {p->color_matte_button, "色：", s.matte_color}};
    for (const auto &[button, prefix, colour] : buttons) {
        _set_raw_property(button, "text", velmora::tr(QString::fromUtf8(prefix)) + colour);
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
    _set_shape_color_button(p->shape_fill_color_button, QStringLiteral("塗り"), s.shape_fill_color);
    _set_shape_color_button(p->shape_stroke_color_button, QStringLiteral("線"), s.shape_stroke_color);
    _update_shape_control_state(s.shape_type);

    // Audio streams.
    p->audio_stream_combo->clear();
    if (has_audio) {
        for (const AudioStreamInfo &stream : runtime->video_info->audio_streams)
            p->audio_stream_combo->addRawItem(audio_stream_display_label(stream), qlonglong(stream.ordinal));
        p->audio_stream_combo->setCurrentIndex(clamped_stream_index(s.selected_audio_stream, p->audio_stream_combo->count()));
    } else {
        p->audio_stream_combo->addItem(QStringLiteral("音声なし"), -1);
    }

    // Enable by kind, features and switches, then the lock.
    ClipFlags unlocked = flags;
    unlocked.locked = false;
    const ClipSwitches switches = clip_switches(s);
    for (const auto &[name, enabled] : inspector_enable_states(s.kind, unlocked, features, switches))
        if (::QWidget *w = p->control(name)) w->setEnabled(enabled);
    if (const auto tooltip = drop_shadow_blur_tooltip(s.kind, flags.visual && features.drop_shadow))
        p->drop_shadow_blur_slider->setToolTip(*tooltip);
    if (flags.locked) {
        for (const QString &name : INSPECTOR_CONTROL_SET())
            if (::QWidget *w = p->control(name)) w->setEnabled(false);
        p->layer_name_label->setToolTip(LOCKED_LAYER_TOOLTIP);
    } else {
        p->layer_name_label->setToolTip(QString());
    }
    _refresh_keyframe_table();
    _updating_layer_ui = false;
}

// ---------------------------------------------------------------------------
// Effect controls.

void MainWindow::_queue_slider_commit(::QSlider *slider, void (MainWindow::*commit)()) {
    _inspector->queue_slider_commit(slider, [this, commit] { (this->*commit)(); });
}

bool MainWindow::_preview_selected_color_adjustments(int) {
    if (_updating_layer_ui || !inspector_page) return false;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind)) return false;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return false;
    }
    const EngineFeatures features = _inspector_engine_features();
    if (!features.color_adjust && !features.temperature_tint) {
        _show_common_ffmpeg_feature_notice(QStringLiteral("カラー調整"));
        return false;
    }
    // The item shows the sliders; the clip takes them when the commit runs.
    LayerState shown = runtime->state;
    apply_color_preview(shown, color_sliders_of(*inspector_page), features);
    _apply_color_adjustments_to_runtime(*runtime, &shown);
    return true;
}

void MainWindow::_commit_selected_color_adjustments() {
    const double started = _now();
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind)) return;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return;
    }
    if (_preview_selected_color_adjustments()) {
        const QString layer_id = runtime->state.layer_id;
        const ColorSliders sliders = color_sliders_of(*inspector_page);
        const EngineFeatures features = _inspector_engine_features();
        run_inspector_edit(*this, [&](canvas::LayerRecords &records) {
            return commit_color_adjustments(records, layer_id, sliders, features);
        });
    }
    _commit_history(COLOR_ADJUST_LABEL);
    _record_operation_metric(QStringLiteral("color-adjust"), started, color_metric_detail(runtime->state), 8.0);
}

void MainWindow::_queue_color_adjustment_commit(::QSlider *slider) {
    _queue_slider_commit(slider, &MainWindow::_commit_selected_color_adjustments);
}

void MainWindow::reset_selected_color_adjustments() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind) || !inspector_page) return;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return;
    }
    const EngineFeatures features = _inspector_engine_features();
    if (color_reset_is_noop(runtime->state, features)) return;
    const double started = _now();
    const QString layer_id = runtime->state.layer_id;
    run_inspector_edit(*this,
                   [&](canvas::LayerRecords &records) { return reset_color_adjustments(records, layer_id, features); });
    _apply_color_adjustments_to_runtime(*runtime);
    InspectorPage *p = inspector_page;
    QList<std::pair<ui::QSlider *, ui::QLabel *>> groups;
    if (features.color_adjust)
        groups << std::pair{p->color_brightness_slider.data(), p->color_brightness_label.data()}
               << std::pair{p->color_contrast_slider.data(), p->color_contrast_label.data()}
               << std::pair{p->color_saturation_slider.data(), p->color_saturation_label.data()};
    if (features.temperature_tint)
        groups << std::pair{p->color_temperature_slider.data(), p->color_temperature_label.data()}
               << std::pair{p->color_tint_slider.data(), p->color_tint_label.data()};
    for (const auto &[slider, label] : groups) {
        set_blocked<::QAbstractSlider, int>(slider, &::QAbstractSlider::setValue, 0);
        label->setRawText(signed_value_label(0));
    }
    _commit_history(COLOR_RESET_LABEL);
    _record_operation_metric(QStringLiteral("color-adjust-reset"), started,
                             QStringLiteral("layer=") + runtime->state.layer_id, 8.0);
}

bool MainWindow::_preview_selected_chroma_key(int) {
    if (_updating_layer_ui || !inspector_page) return false;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind)) return false;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return false;
    }
    LayerState shown = runtime->state;
    apply_chroma_preview(shown, chroma_controls_of(*inspector_page));
    _set_chroma_controls_enabled(true);
    _apply_chroma_key_to_runtime(*runtime, &shown);
    return true;
}

void MainWindow::_commit_selected_chroma_key() {
    const double started = _now();
    if (_updating_layer_ui) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind)) return;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return;
    }
    if (_preview_selected_chroma_key()) {
        const QString layer_id = runtime->state.layer_id;
        const ChromaControls controls = chroma_controls_of(*inspector_page);
        run_inspector_edit(*this,
                       [&](canvas::LayerRecords &records) { return commit_chroma_key(records, layer_id, controls); });
    }
    _commit_history(CHROMA_LABEL);
    _record_operation_metric(QStringLiteral("chroma-key"), started, chroma_metric_detail(runtime->state), 8.0);
}

void MainWindow::_queue_chroma_key_commit(::QSlider *slider) {
    _queue_slider_commit(slider, &MainWindow::_commit_selected_chroma_key);
}

void MainWindow::reset_selected_chroma_key() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind) || !inspector_page) return;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return;
    }
    if (chroma_is_default(runtime->state)) return;
    const QString layer_id = runtime->state.layer_id;
    run_inspector_edit(*this, [&](canvas::LayerRecords &records) { return reset_chroma_key(records, layer_id); });
    InspectorPage *p = inspector_page;
    set_blocked<::QAbstractButton, bool>(p->chroma_key_checkbox, &::QAbstractButton::setChecked, false);
    set_blocked<::QComboBox, int>(p->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(p->chroma_key_preset_combo, QStringLiteral("green")));
    _update_chroma_color_button(CHROMA_COLOR_DEFAULT);
    const std::tuple<ui::QSlider *, ui::QLabel *, int> sliders[] = {
        {p->chroma_similarity_slider, p->chroma_similarity_label, 40},
        {p->chroma_smoothness_slider, p->chroma_smoothness_label, 8},
        {p->chroma_spill_slider, p->chroma_spill_label, 10}};
    for (const auto &[slider, label, value] : sliders) {
        set_blocked<::QAbstractSlider, int>(slider, &::QAbstractSlider::setValue, value);
        label->setRawText(opacity_label(value));
    }
    _set_chroma_controls_enabled(true);
    _apply_chroma_key_to_runtime(*runtime);
    _commit_history(CHROMA_RESET_LABEL);
}

void MainWindow::_apply_chroma_key_preset(int index) {
    if (_updating_layer_ui || !inspector_page) return;
    QString preset = inspector_page->chroma_key_preset_combo->itemData(index).toString();
    if (preset.isEmpty()) preset = QStringLiteral("custom");
    if (preset == QLatin1String("custom")) return;
    _update_chroma_color_button(preset == QLatin1String("blue") ? QStringLiteral("#0000ff") : QStringLiteral("#00ff00"));
    set_blocked<::QAbstractButton, bool>(inspector_page->chroma_key_checkbox, &::QAbstractButton::setChecked, true);
    _commit_selected_chroma_key();
}

void MainWindow::choose_chroma_key_color() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind) || !inspector_page) return;
    const auto colour = _inspector_pick_colour(QStringLiteral("クロマキーのキー色"),
                                               QColor(normalized_chroma_color(runtime->state.chroma_key_color)));
    if (!colour) return;
    _update_chroma_color_button(colour->name());
    set_blocked<::QComboBox, int>(inspector_page->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(inspector_page->chroma_key_preset_combo, QStringLiteral("custom")));
    set_blocked<::QAbstractButton, bool>(inspector_page->chroma_key_checkbox, &::QAbstractButton::setChecked, true);
    _commit_selected_chroma_key();
}

void MainWindow::set_selected_chroma_key_preset(const QString &preset) {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind) || !inspector_page) return;
    if (preset == QLatin1String("custom")) {
        choose_chroma_key_color();
        return;
    }
    if (preset != QLatin1String("green") && preset != QLatin1String("blue")) return;
    _update_chroma_color_button(preset == QLatin1String("blue") ? QStringLiteral("#0000ff") : QStringLiteral("#00ff00"));
    set_blocked<::QComboBox, int>(inspector_page->chroma_key_preset_combo, &::QComboBox::setCurrentIndex,
                                  combo_index_for_data(inspector_page->chroma_key_preset_combo, preset));
    set_blocked<::QAbstractButton, bool>(inspector_page->chroma_key_checkbox, &::QAbstractButton::setChecked, true);
    _commit_selected_chroma_key();
}

bool MainWindow::_preview_selected_background_blur(int) {
    if (_updating_layer_ui || !inspector_page) return false;
    if (!_inspector_engine_features().background_blur) {
        _show_common_ffmpeg_feature_notice(QStringLiteral("背景ぼかし"));
        return false;
    }
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_frame_effects(runtime->state.kind)) return false;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return false;
    }
    InspectorPage *p = inspector_page;
    LayerState shown = runtime->state;
    apply_background_blur_preview(shown, p->background_blur_checkbox->isChecked(),
                                  p->background_blur_strength_slider->value());
    p->background_blur_strength_slider->setEnabled(shown.background_blur_enabled);
    _apply_background_blur_to_runtime(*runtime, &shown);
    return true;
}

void MainWindow::_commit_selected_background_blur() {
    const double started = _now();
    // The preview runs the guards in this effect's order; a refused preview
    // leaves nothing to record.
    if (!_preview_selected_background_blur()) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    const QString layer_id = runtime->state.layer_id;
    const bool enabled = inspector_page->background_blur_checkbox->isChecked();
    const int strength = inspector_page->background_blur_strength_slider->value();
    run_inspector_edit(*this, [&](canvas::LayerRecords &records) {
        return commit_background_blur(records, layer_id, enabled, strength);
    });
    _commit_history(BACKGROUND_BLUR_LABEL);
    _record_operation_metric(QStringLiteral("background-blur"), started, background_blur_metric_detail(runtime->state), 8.0);
}

bool MainWindow::_preview_selected_drop_shadow(int) {
    if (_updating_layer_ui || !inspector_page) return false;
    if (!_inspector_engine_features().drop_shadow) {
        _show_common_ffmpeg_feature_notice(QStringLiteral("ドロップシャドウ"));
        return false;
    }
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_picture(runtime->state.kind)) return false;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return false;
    }
    InspectorPage *p = inspector_page;
    LayerState shown = runtime->state;
    apply_drop_shadow_preview(shown, shadow_controls_of(*p));
    const bool on = shown.drop_shadow_enabled;
    p->drop_shadow_opacity_slider->setEnabled(on);
    p->drop_shadow_blur_slider->setEnabled(on && runtime->state.kind != ClipKind::Text);
    p->drop_shadow_offset_x_spin->setEnabled(on);
    p->drop_shadow_offset_y_spin->setEnabled(on);
    _apply_drop_shadow_to_runtime(*runtime, &shown);
    return true;
}

void MainWindow::_commit_selected_drop_shadow() {
    const double started = _now();
    if (_updating_layer_ui) return;
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_picture(runtime->state.kind)) return;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return;
    }
    const QString layer_id = runtime->state.layer_id;
    if (_preview_selected_drop_shadow()) {
        const ShadowControls controls = shadow_controls_of(*inspector_page);
        run_inspector_edit(*this,
                       [&](canvas::LayerRecords &records) { return commit_drop_shadow(records, layer_id, controls); });
    }
    _commit_history_for_layer_ids(DROP_SHADOW_LABEL, {layer_id});
    _record_operation_metric(QStringLiteral("drop-shadow"), started, drop_shadow_metric_detail(runtime->state), 8.0);
}

void MainWindow::reset_selected_drop_shadow() {
    LayerRuntime *runtime = _inspector_selected_runtime();
    if (!runtime || !has_picture(runtime->state.kind) || !inspector_page) return;
    if (_inspector_track_locked(runtime->state)) {
        _inspector_show_locked_message();
        return;
    }
    const QString layer_id = runtime->state.layer_id;
    run_inspector_edit(*this, [&](canvas::LayerRecords &records) { return reset_drop_shadow(records, layer_id); });
    InspectorPage *p = inspector_page;
    set_blocked<::QAbstractButton, bool>(p->drop_shadow_checkbox, &::QAbstractButton::setChecked, false);
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_opacity_slider, &::QAbstractSlider::setValue, 50);
    set_blocked<::QAbstractSlider, int>(p->drop_shadow_blur_slider, &::QAbstractSlider::setValue, 12);
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_x_spin, &::QSpinBox::setValue, 8);
    set_blocked<::QSpinBox, int>(p->drop_shadow_offset_y_spin, &::QSpinBox::setValue, 8);
    p->drop_shadow_opacity_label->setRawText(opacity_label(50));
    p->drop_shadow_blur_label->setRawText(value_with_suffix(12, QStringLiteral(" px")));
    for (::QWidget *w : {static_cast<::QWidget *>(p->drop_shadow_opacity_slider.data()),
                         static_cast<::QWidget *>(p->drop_shadow_blur_slider.data()),
                         static_cast<::QWidget *>(p->drop_shadow_offset_x_spin.data()),
                         static_cast<::QWidget *>(p->drop_shadow_offset_y_spin.data())})
        w->setEnabled(false);
    _apply_drop_shadow_to_runtime(*runtime);
    _commit_history_for_layer_ids(DROP_SHADOW_RESET_LABEL, {layer_id});
}

}  // namespace velmora
